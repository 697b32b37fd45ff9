// One design as the browser lists it (a file of a folder or a design of a card) and what a PES
// file or a card block tells beyond its stitches. A row of the list owns its item; copies made by
// assignment share the stitch data and the PES information with their source, so only the row's
// owner frees them (FreeDesignListItem), in the order the list needs: stitches, blocks, info, item.
#pragma once

#include "charts/MExeEmb.h"
#include "editor/io/stitchfiles/MorvSew.h"

#include "platform/core/base/Point.h"
#include "platform/core/strings/String.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <memory>

class PesDesignInfo {
public:
    PesDesignInfo() = default;
    PesDesignInfo(const PesDesignInfo&) = default;
    // Member by member, the block pointer included: the write panel replaces it by its own copy.
    PesDesignInfo& operator=(const PesDesignInfo& other) = default;

    CMExeEmb* m_pMachineBlocks = nullptr; // array new; one per hoop part or section
    int m_nMachineBlocks = 0;
    // 0 one hoop, 1 hoop entry 12 or 13, 2 sections on a grid of hoops, 3 a two-part layout.
    int m_nLayoutKind = 0;
    CSize m_sizeHoop{0, 0};
    int m_nRotated = 0;
    CSize m_sizeHeader{0, 0};
    CSize m_sizeSectionHoop{0, 0};
    CSize m_sizeGrid{0, 0};
    int m_nOverlap = 0; // tenths of a millimetre
    std::array<CString, 5> m_strDesignText;
    int m_bHasDesignTexts = 0;
    CString m_strVersion; // "9.3"
    unsigned int m_nFlags = 0;

    // The sums the list shows for a design with machine blocks.
    int TotalColors() const;
    int TotalStitches() const;
};

// The last-write time as the list keeps it: 100 ns units since 1601-01-01 UTC (0 when unknown).
using DesignFileTime = std::uint64_t;

class DesignListItem {
public:
    DesignListItem() = default;
    ~DesignListItem() = default;
    DesignListItem(const DesignListItem&) = delete;
    // Member by member with shared stitch data and PES information; the cached picture is not
    // taken along. Nothing happens for the item itself.
    DesignListItem& operator=(const DesignListItem& other);

    CString FullPath() const { return m_strFolder + m_strFileName; }

    CString m_strFolder;   // ends with "/"; empty for a card design
    CString m_strFileName;
    int m_nStitchCount = -1;
    int m_nColorCount = -1;
    int m_nWidth = -1;  // tenths of a millimetre
    int m_nHeight = -1;
    CString m_strExt;   // "PES", upper case
    DesignFileTime m_ftLastWrite = 0;
    int m_bRead = 0;
    CMorvSew* m_pSew = nullptr;
    PesDesignInfo* m_pPesInfo = nullptr;
    std::unique_ptr<QImage> m_pThumbnail; // 300 x 300, made on first paint
    int m_nWriteLevel = -1;
};

// What a row's owner does when the row goes: the stitches, the blocks, the info, the item.
void FreeDesignListItem(DesignListItem* item);

// The thirteen types of the list, in the order of their icons and of a folder's scan.
constexpr int DesignTypeCount = 13;
extern const char* const DesignTypes[DesignTypeCount];
// The index of a type text (any case), -1 for none.
int DesignTypeIndex(const CString& ext);
