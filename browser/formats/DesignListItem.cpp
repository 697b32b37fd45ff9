/*
 * Looks types up in the one table whose order gives a type its index, sums a PES design's blocks
 * for the list, and frees the item a row owned.
 */
#include "browser/formats/DesignListItem.h"

const char* const DesignTypes[DesignTypeCount] = {"PES", "PHC", "DST", "EXP", "PCS", "HUS", "VIP",
                                                  "SHV", "JEF", "SEW", "CSD", "XXX", "PEN"};

int DesignTypeIndex(const CString& ext) {
    // "pes" gives 0, the first entry, and "PEN" gives 12, the last.
    for (int i = 0; i < DesignTypeCount; ++i)
        if (ext.CompareNoCase(DesignTypes[i]) == 0)
            return i;
    return -1;
}

int PesDesignInfo::TotalColors() const {
    int total = 0;
    for (const CMExeEmb& block : m_MachineBlocks)
        total += block.GetColorCount();
    return total;
}

int PesDesignInfo::TotalStitches() const {
    int total = 0;
    for (const CMExeEmb& block : m_MachineBlocks)
        total += block.GetStitchCount();
    return total;
}

void FreeDesignListItem(DesignListItem* item) {
    delete item;
}
