// One design as the browser lists it (a file of a folder or a design of a card) and what a PES
// file or a card block tells beyond its stitches. A row of the list owns its item. The stitch
// data, the PES information and the cached picture are not changed once read, and copies of an
// item (the write panel's) share them: each goes with the last item that holds it.
#pragma once

#include "charts/MExeEmb.h"
#include "editor/model/io/stitchfiles/MorvSew.h"

#include "platform/core/base/Point.h"
#include "platform/core/strings/String.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class PesDesignInfo {
public:
    std::vector<CMExeEmb> m_MachineBlocks; // one per hoop part or section
    int MachineBlockCount() const { return int(m_MachineBlocks.size()); }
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
    std::shared_ptr<const CMorvSew> m_pSew;
    std::shared_ptr<const PesDesignInfo> m_pPesInfo;
    std::shared_ptr<const QImage> m_pThumbnail; // 300 x 300, made on first paint
    int m_nWriteLevel = -1;
    // The write panel's copy: why its last write left it on the panel (empty when none failed).
    CString m_strWriteReason;
};

// What a row's owner does when the row goes.
void FreeDesignListItem(DesignListItem* item);

// The thirteen types of the list, in the order of their icons and of a folder's scan.
constexpr int DesignTypeCount = 13;
extern const char* const DesignTypes[DesignTypeCount];
// The index of a type text (any case), -1 for none.
int DesignTypeIndex(const CString& ext);
