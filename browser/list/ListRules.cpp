/*
 * Decides which designs the list shows and which may go to the write panel, and builds list items
 * from a card's blocks. Acceptance looks at the file type and whatever design info has been read;
 * sending is stricter and also needs a known stitch count, except for PEN. A selection is sendable
 * only if each of its designs passes the test for the panel's destination kind. Card items get
 * their hoop from the same size table that other callers can use.
 */
#include "browser/list/ListRules.h"

#include "browser/formats/PesInfoReader.h"

#include "charts/ColData.h"

#include <algorithm>

namespace {

bool IsType(const DesignListItem& item, const char* type) {
    return item.m_strExt.CompareNoCase(type) == 0;
}

// True when either of the two lowest bits is set: 6 passes through its bit 1, while 4 does not.
bool FlagsSet(const PesDesignInfo& info) {
    return (info.m_nFlags & 3u) != 0;
}

// The highest count among the machine blocks, as one design may hold several. Without design info
// the decoded stitches' count serves, and with neither it is 0.
int LargestColourCount(const DesignListItem& item) {
    if (!item.m_pPesInfo)
        return item.m_pSew ? item.m_pSew->m_Sew.GetColorCount() : 0;
    int largest = 0;
    for (int i = 0; i < item.m_pPesInfo->MachineBlockCount(); ++i)
        largest = std::max(largest, item.m_pPesInfo->m_MachineBlocks[i].GetColorCount());
    return largest;
}

} // namespace

namespace ListRules {

CSize HoopClassForSize(int width, int height) {
    struct Class {
        int maxWidth, maxHeight;
        CSize hoop;
    };
    // The first row that holds both sides wins, so the order matters. Limits are inclusive and the
    // design is not turned: 1200 x 1500 fails the first row on width and gets 130 x 180; 2500 x
    // 1900 fits only the last; 2000 x 2500 fits none.
    static const Class classes[] = {{1000, 1000, CSize(100, 100)},
                                    {1300, 1800, CSize(130, 180)},
                                    {1600, 2600, CSize(160, 260)},
                                    {1800, 3000, CSize(180, 300)},
                                    {3000, 2000, CSize(300, 200)}};
    for (const Class& c : classes)
        if (width <= c.maxWidth && height <= c.maxHeight)
            return c.hoop;
    return CSize(0, 0);
}

BOOL AcceptListItem(const DesignListItem& item, BOOL partnerEdition, int destinationKind) {
    if (partnerEdition && IsType(item, "PEN"))
        return FALSE;
    // Only destination kind 1 narrows the list any further.
    if (destinationKind != 1)
        return TRUE;
    if (IsType(item, "DST") || IsType(item, "EXP") || IsType(item, "PHC"))
        return FALSE;
    if (!IsType(item, "PES") && !IsType(item, "PEN"))
        return TRUE;
    // A PES or PEN whose info is not there yet is accepted.
    if (const PesDesignInfo* info = item.m_pPesInfo.get()) {
        if (info->m_nLayoutKind == 3 || info->m_nLayoutKind == 2 || info->m_sizeHoop == CSize(350, 350) ||
            FlagsSet(*info))
            return FALSE;
    }
    return TRUE;
}

BOOL AcceptForJapaneseEdition(const DesignListItem& item) {
    return !(IsType(item, "PEN") && item.m_pPesInfo && FlagsSet(*item.m_pPesInfo));
}

BOOL CanSendDesign(const DesignListItem& item, int kind, UINT button182State, const IWritePanel* panel) {
    const bool pen = IsType(item, "PEN");
    // A count of -1 means the stitches are not known. PEN is exempt because its items carry -1
    // even when complete, as CardItem sets it.
    const bool stitchesKnown = item.m_nStitchCount != -1 || pen;
    switch (kind) {
    case 0:
        if (IsType(item, "PHC") || !stitchesKnown)
            return FALSE;
        if (const PesDesignInfo* info = item.m_pPesInfo.get())
            if (info->m_nLayoutKind == 3 || FlagsSet(*info) || (pen && info->m_nLayoutKind != 0))
                return FALSE;
        return TRUE;
    case 2:
    case 3:
        return button182State == 0 && stitchesKnown;
    case 1:
        if (button182State != 0 || IsType(item, "PHC") || IsType(item, "DST") || IsType(item, "EXP") || !stitchesKnown)
            return FALSE;
        if (const PesDesignInfo* info = item.m_pPesInfo.get())
            if (info->m_nLayoutKind == 3 || FlagsSet(*info))
                return FALSE;
        // 127 colours still pass; 128 do not.
        if (LargestColourCount(item) >= 128)
            return FALSE;
        // A PES needs the panel's own check as well, so without a panel it is refused.
        if (IsType(item, "PES") && !(panel && panel->CheckPesDesign(item)))
            return FALSE;
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CanSendSelection(const std::vector<const DesignListItem*>& selected, const IWritePanel* panel,
                      const CString& currentPath) {
    if (!panel)
        return FALSE;
    const int kind = panel->DestinationKind();
    if (kind == 2 || kind == 3) {
        // A row "[/media/card/] label" names the drive's mount root; the list showing that root is
        // no source.
        const CString row = panel->DestinationRow();
        // For "[/media/card/] label" the brackets are at 0 and 13, and the 12 characters between
        // them are compared with the path. Missing or empty brackets skip the comparison. Only the
        // root itself matches, so a folder below it can still be a source.
        const int open = row.Find('[');
        const int close = open >= 0 ? row.Find(']', open + 1) : -1;
        if (close > open + 1 && row.Mid(open + 1, close - open - 1) == currentPath)
            return FALSE;
    }
    if (selected.empty())
        return FALSE;
    const UINT button = panel->Button182State();
    // One unsuitable design refuses the whole selection.
    for (const DesignListItem* item : selected)
        if (!CanSendDesign(*item, kind, button, panel))
            return FALSE;
    return TRUE;
}

// The caller owns the returned item. Until release the unique_ptr holds it, so a failed decode
// frees it on the way out.
DesignListItem* CardItem(const CMExeEmb& block, const CColData* colData, const CString& name) {
    auto item = std::make_unique<DesignListItem>();
    item->m_strFileName = name;
    auto sew = std::make_shared<CMorvSew>();
    auto info = std::make_shared<PesDesignInfo>();
    info->m_MachineBlocks.resize(1);
    info->m_MachineBlocks[0].CopyMExeEmb(block);
    // The item shares these objects from the start, so what is decoded or set below shows up in
    // it.
    item->m_pSew = sew;
    item->m_pPesInfo = info;
    const BYTE* codes = block.GetSewData();
    const int length = block.GetSewLength();
    const int colours = block.GetColorCount();
    if (IsPenCardBlock(codes, std::size_t(std::max(0, length)), colours)) {
        item->m_strExt = "PEN";
        item->m_nColorCount = colours;
        item->m_nStitchCount = -1;
        // The sizes are stored low byte first: bytes 0xE8 and 0x03 give 232 + 768 = 1000.
        item->m_nWidth = codes[1] | (codes[2] << 8);
        item->m_nHeight = codes[3] | (codes[4] << 8);
        info->m_sizeHoop = HoopClassForSize(item->m_nWidth, item->m_nHeight);
        return item.release();
    }
    // The block's colour indices, or the thread database's ids where it names threads.
    std::vector<int> ids(block.GetColorData(), block.GetColorData() + colours);
    if (colData && block.m_bThreadCode)
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // When the thread code lists are shorter than the colour list, the remaining colours
            // keep the block's own indices, as does a thread for which the database returns 0.
            if (INT_PTR(i) >= block.m_ThreadCodeBytes.GetSize() || INT_PTR(i) >= block.m_ThreadCodeWords.GetSize())
                break;
            if (const UINT id = colData->GetID(BYTE(block.m_ThreadCodeBytes[INT_PTR(i)]),
                                               int(block.m_ThreadCodeWords[INT_PTR(i)])))
                ids[i] = int(id);
        }
    if (!sew->DecodePecCodes(codes, length, 0, ids.data(), colours, 0))
        return nullptr;
    if (colData)
        sew->ConvertColorsToSewIDs(*colData);
    item->m_nColorCount = colours;
    // Count and size can be read only now, because decoding is what fills the stitches and the
    // mask.
    item->m_nStitchCount = int(sew->m_Sew.GetShownStitchCount());
    item->m_nWidth = sew->m_Mask.Width();
    item->m_nHeight = sew->m_Mask.Height();
    info->m_sizeHoop = HoopClassForSize(item->m_nWidth, item->m_nHeight);
    return item.release();
}

} // namespace ListRules
