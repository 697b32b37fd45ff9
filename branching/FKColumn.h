// CFKColumn: one satin column of a letter, two rails of equal length whose rungs (point pairs)
// bound a strip of quads. Quad i lies between rungs i and i + 1. The column builds its own runs,
// blocks and underlay, walks the link trees it belongs to, and finds the folds of a looping
// stroke.
#pragma once

#include "branching/FKLink.h"

#include <list>
#include <unordered_set>

// Bits of CFKColumn::m_Flags.
inline constexpr DWORD FKCOL_DONE = 0x1;          // expanded, or retired by a split
inline constexpr DWORD FKCOL_NO_UNDERLAY = 0x2;   // needs no visit in the no-underlay walk
inline constexpr DWORD FKCOL_SELF_CROSSING = 0x4; // the outline crosses itself
inline constexpr int FKCOL_NUMBER_SHIFT = 3;      // 16 bits of the column's number
inline constexpr DWORD FKCOL_NUMBER = 0xFFFFu << FKCOL_NUMBER_SHIFT;

class CFKColumnSet;

class CFKColumn {
    friend class CFKCoPoint;
    friend class CFKColumnSet;

public:
    // Done and no-underlay set, no number.
    CFKColumn() = default;
    CFKColumn(const CFKColumn&) = default;
    CFKColumn& operator=(const CFKColumn&) = default;
    virtual ~CFKColumn() = default;

    int GetRungCount() const { return int(m_Rail1.GetSize()); }
    int GetLastQuad() const { return GetRungCount() - 2; }
    BOOL TestFlag(DWORD flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(DWORD flag, BOOL on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag); }
    int GetNumber() const { return int((m_Flags & FKCOL_NUMBER) >> FKCOL_NUMBER_SHIFT); }
    void SetNumber(int number) {
        m_Flags = (m_Flags & ~FKCOL_NUMBER) | ((DWORD(number) & 0xFFFFu) << FKCOL_NUMBER_SHIFT);
    }

    // The corners: 1 and 2 on the first rung (rail 1, rail 2), 3 and 4 on the last.
    CFKCoPoint GetVertex1();
    CFKCoPoint GetVertex2();
    CFKCoPoint GetVertex3();
    CFKCoPoint GetVertex4();
    CFKCoPoint FirstPosition(float across = 0.0f) { return CFKCoPoint(this, across, 0, 0.0f); }
    CFKCoPoint LastPosition(float across = 0.0f) { return CFKCoPoint(this, across, GetLastQuad(), 1.0f); }

    // 1 when a coordinate on this column can be found for the point (every point).
    int ChkPointIn(CFKFPoint p);
    int ChkPointsIn(const CFKFPoints& points);
    // The outline as an open list: rail 1 up, rail 2 back; with a cut, only the piece before it
    // (before nonzero) or after it. Consecutive equal points are merged, the last with the first.
    void GetBoundary(CFKFPoints& out, const CFKCoPoint* cut, int before) const;
    // 1 when p lies within the tolerance of a rail or an end rung (tested in that order), with its
    // coordinate; snap moves a point on an end rung onto the nearer rail.
    int IsPointOnBoundary(CFKFPoint p, CFKCoPoint& out, double tolerance, int snap);
    // The real point at a quad and along value on rail 1 (across 0) to rail 2 (across 1).
    CFKFPoint PointAt(int quad, double along, double across) const;
    // The coordinate of a point that should lie on this column; when none is found, that of the
    // nearest outline point, so the result is always a position on this column.
    CFKCoPoint Locate(const CFKFPoint& p, int fromEnd);

    // Runs, blocks and underlay; each appends to out.
    void CreateBlock(CFKCoPoint from, CFKCoPoint to, CFKSew* out);
    // The column shortened by 5 at each end and narrowed by 5 on each side; 0 when nothing is
    // left of it.
    int CreateReducedBlock(CFKFPoints& rail1, CFKFPoints& rail2);
    void CreateUnderlay(CFKCoPoint from, CFKCoPoint to, CFKSew* out, FKUnderlayKind kind);

    // Link trees.
    void ResetTree(FKLinkKind kind, CFKLink* from, int onlyConnected);
    CFKColumn* FindParent(CFKLink** link, FKLinkKind kind, int onlyConnected);
    CFKColumn* FindChild(CFKLink** link, FKLinkKind kind, int onlyConnected);
    CFKColumn* FindRoot(FKLinkKind kind, int onlyConnected);
    CFKColumn* FindLeaf(FKLinkKind kind, int onlyConnected);
    CFKColumn* FindHonParent(CFKLink* except, CFKLink** link);
    void Tree2List(FKLinkKind kind, int onlyConnected, std::list<CFKColumn*>& out);
    void PrintTree(FKLinkKind kind, int depth, int onlyConnected, int flags);
    void ChangeToConnectedTree(FKLinkKind kind, CFKColumnSet* set, std::list<CFKLink*>& unconnected);
    void ChangeToUnderTreeRootColumn(CFKLink* from, int onlyConnected);
    void SetNoUnderlayFlag();
    void ExpandTree(CFKColumnSet* set, CFKLink* in, CFKLink* out, CFKSew* sew, FKLinkKind kind);

    // Self-crossing columns.
    void SetSelfCrossFlag();
    int DecideSelfCrossingPoint(CFKCoPoint& cut);
    CFKColumn* ResolveHonuiSelfCrossing(CFKColumnSet* set, CFKLink* link);

    CFKFPoints m_Rail1;
    CFKFPoints m_Rail2;
    CFKLinks m_Links[3]; // by FKLinkKind
    DWORD m_Flags = FKCOL_DONE | FKCOL_NO_UNDERLAY;

protected:
    void CreateRun(CFKCoPoint from, CFKCoPoint to, CFKSew* out);
    void CreatePointsAlongEdge(CFKCoPoint from, CFKCoPoint to, CFKFPoints* points);
    void CreatePointsToSide(CFKCoPoint from, CFKCoPoint to, double distance, CFKFPoints* points);
    void ReplaceToNearPair(CFKCoPoint from, CFKCoPoint to, CFKCoPoint& from2, CFKCoPoint& to2);
    void CreateRunAlongEdge(CFKCoPoint from, CFKCoPoint to, CFKSew* out, int nearPair);
    void CreateRunToSide(CFKCoPoint from, CFKCoPoint to, CFKSew* out, int nearPair);
    void DecideChildrenExpandOrder(CFKColumnSet* set, CFKLink* in, CFKLink* out, FKLinkKind kind,
                                   int onlyConnected, CFKLinks& order, CFKCoPoint& nearEnd,
                                   CFKCoPoint& farEnd);

private:
    // ResolveHonuiSelfCrossing below the columns already seen, which a cycle of links leads back to.
    CFKColumn* ResolveHonuiSelfCrossing(CFKColumnSet* set, CFKLink* link, std::unordered_set<CFKColumn*>& seen);
    // The middle line between two positions (the middle of each rung on the way).
    void MiddleLine(const CFKCoPoint& from, const CFKCoPoint& to, CFKFPoints& line) const;
};
