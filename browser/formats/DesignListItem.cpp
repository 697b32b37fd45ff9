#include "browser/formats/DesignListItem.h"

const char* const DesignTypes[DesignTypeCount] = {"PES", "PHC", "DST", "EXP", "PCS", "HUS", "VIP",
                                                  "SHV", "JEF", "SEW", "CSD", "XXX", "PEN"};

int DesignTypeIndex(const CString& ext) {
    for (int i = 0; i < DesignTypeCount; ++i)
        if (ext.CompareNoCase(DesignTypes[i]) == 0)
            return i;
    return -1;
}

int PesDesignInfo::TotalColors() const {
    int total = 0;
    for (int i = 0; i < m_nMachineBlocks; ++i)
        total += m_pMachineBlocks[i].GetColorCount();
    return total;
}

int PesDesignInfo::TotalStitches() const {
    int total = 0;
    for (int i = 0; i < m_nMachineBlocks; ++i)
        total += m_pMachineBlocks[i].GetStitchCount();
    return total;
}

DesignListItem& DesignListItem::operator=(const DesignListItem& other) {
    if (&other == this)
        return *this;
    m_strFolder = other.m_strFolder;
    m_strFileName = other.m_strFileName;
    m_nStitchCount = other.m_nStitchCount;
    m_nColorCount = other.m_nColorCount;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_strExt = other.m_strExt;
    m_ftLastWrite = other.m_ftLastWrite;
    m_bRead = other.m_bRead;
    m_pSew = other.m_pSew;
    m_pPesInfo = other.m_pPesInfo;
    m_pThumbnail.reset();
    m_nWriteLevel = other.m_nWriteLevel;
    return *this;
}

void FreeDesignListItem(DesignListItem* item) {
    if (!item)
        return;
    delete item->m_pSew;
    item->m_pSew = nullptr;
    if (item->m_pPesInfo) {
        delete[] item->m_pPesInfo->m_pMachineBlocks;
        item->m_pPesInfo->m_pMachineBlocks = nullptr;
        delete item->m_pPesInfo;
        item->m_pPesInfo = nullptr;
    }
    delete item;
}
