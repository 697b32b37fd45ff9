// CFKSewSeg and CFKSew: the stitch segments in which the host hands a letter's satin columns in and
// receives the routed path back.
#pragma once

#include "branching/FKFPoint.h"

// Bits of CFKSewSeg::m_Flags.
inline constexpr DWORD FKSEG_KIND = 0x3;   // FKSEG_RUN or FKSEG_COLUMN
inline constexpr DWORD FKSEG_RUN = 0x0;    // the points are one needle path
inline constexpr DWORD FKSEG_COLUMN = 0x1; // even points on rail 1, odd points on rail 2
inline constexpr DWORD FKSEG_ENTRY = 0xC;  // entry rail of a column: 0 rail 1, 1 rail 2
inline constexpr int FKSEG_ENTRY_SHIFT = 2;
inline constexpr DWORD FKSEG_EXIT = 0x30; // exit rail of a column: 2 rail 1, 3 rail 2
inline constexpr int FKSEG_EXIT_SHIFT = 4;
inline constexpr DWORD FKSEG_UNDERLAY = 0x40; // an output column that belongs to the underlay

inline constexpr DWORD FKSEG_ENTRY_RAIL1 = 0u << FKSEG_ENTRY_SHIFT;
inline constexpr DWORD FKSEG_ENTRY_RAIL2 = 1u << FKSEG_ENTRY_SHIFT;
inline constexpr DWORD FKSEG_EXIT_RAIL1 = 2u << FKSEG_EXIT_SHIFT;
inline constexpr DWORD FKSEG_EXIT_RAIL2 = 3u << FKSEG_EXIT_SHIFT;

class CFKSewSeg {
public:
    CFKSewSeg() = default;
    CFKSewSeg(const CFKSewSeg&) = default;
    CFKSewSeg& operator=(const CFKSewSeg&) = default;
    virtual ~CFKSewSeg() = default;

    DWORD GetKind() const { return m_Flags & FKSEG_KIND; }
    DWORD GetEntryRail() const { return (m_Flags & FKSEG_ENTRY) >> FKSEG_ENTRY_SHIFT; }
    DWORD GetExitRail() const { return (m_Flags & FKSEG_EXIT) >> FKSEG_EXIT_SHIFT; }
    BOOL IsUnderlay() const { return (m_Flags & FKSEG_UNDERLAY) != 0; }

    CFKFPoints m_Points;
    DWORD m_Flags = 0;
};

// An array of segments that it owns: RemoveAll, RemoveAt and the destructor delete them, and a
// copy copies them.
class CFKSew : public CArray<CFKSewSeg*, CFKSewSeg*> {
    DECLARE_DYNAMIC(CFKSew)
public:
    CFKSew() = default;
    CFKSew(const CFKSew& other);
    CFKSew& operator=(const CFKSew& other);
    ~CFKSew() override;

    void RemoveAll();
    void RemoveAt(INT_PTR index, INT_PTR count = 1);
    // Appends a copy of the segment.
    INT_PTR AddCopy(const CFKSewSeg& seg);
};
