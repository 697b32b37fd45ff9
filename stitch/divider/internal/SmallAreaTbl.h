// The small areas of an interior division. Each is bounded by two chains that run from its
// leftmost to its rightmost point; after block building the chains are rails whose point k lies on
// one vertical rung. The areas also carry the sewing tree that the order search builds over them.
#pragma once

#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"

#include <memory>
#include <utility>
#include <vector>

class CDivideLineTbl;

// A chain holding the points, its array allocated at once (in the buffer's steps of 50 points)
// rather than grown point by point. Raises the memory exception when it cannot be had.
std::unique_ptr<CPolylineBufF> NewChain(const std::vector<CFPoint>& points);

// Done flags: the chain was scanned and needs no cut.
enum : int { AreaSide1Done = 16, AreaSide2Done = 1 };

// A chain's points by x, for finding a point equal to a given one without a walk over the whole
// chain: the sides of a long area are asked for many points.
class CChainPoints {
public:
    explicit CChainPoints(const CPolylineBufF& chain);
    // As chain.FindPoint(p): the first index of an equal point, or the chain's count.
    int Find(const CPolylineBufF& chain, const CFPoint& p) const;

private:
    std::vector<std::pair<float, int>> m_ByX; // (x, index), ascending
};

class CSmallArea {
public:
    CSmallArea() = default;
    virtual ~CSmallArea() = default;

    int m_nParent = -1;
    std::unique_ptr<CPolylineBufF> m_pSide1;
    std::unique_ptr<CPolylineBufF> m_pSide2;
    int m_nDoneFlags = 0;
    int m_bPlaced = 0;
    int m_nNextChild = 0;        // the next child a tree walk visits
    std::vector<int> m_Children; // in the order they were found
    // The points each chain's scan passed on its way, in order (side 2 first); a scan after a cut
    // that left the chain's beginning as it was goes on from the last of them still in it.
    std::vector<int> m_ScanTrail[2];
    // The chains' points by x, made when a long chain is searched more than a few times (side 2
    // first), and how often each was searched without them.
    mutable std::unique_ptr<CChainPoints> m_Points[2];
    mutable int m_nWalks[2] = {0, 0};
};

class CSmallAreaTbl {
public:
    virtual ~CSmallAreaTbl() = default;

    // Every accessor raises the invalid-argument exception for an index outside the table.
    int GetSize() const { return int(m_Areas.size()); }
    // Appends an area with the two chains; its index.
    int AddArea(std::unique_ptr<CPolylineBufF> side1, std::unique_ptr<CPolylineBufF> side2);
    void RemoveAll() { m_Areas.clear(); }

    const CPolylineBufF& GetSide1(int i) const { return *At(i).m_pSide1; }
    const CPolylineBufF& GetSide2(int i) const { return *At(i).m_pSide2; }
    // Side 1 when bSide1 is non-zero, else side 2 (the rails' numbering in the order search).
    const CPolylineBufF& GetSide(int i, int bSide1) const { return bSide1 ? GetSide1(i) : GetSide2(i); }
    void SetSides(int i, std::unique_ptr<CPolylineBufF> side1, std::unique_ptr<CPolylineBufF> side2);
    void SetSide(int i, int bSide1, std::unique_ptr<CPolylineBufF> side);
    // SetSide with the side's points strictly between from and to (from < to) replaced by p: in
    // place when the chain has room, as a cut that keeps both ends of the chain makes it.
    void ReplaceBetween(int i, int bSide1, int from, int to, const CFPoint& p);

    int GetParent(int i) const { return At(i).m_nParent; }
    void SetParent(int i, int parent) { At(i).m_nParent = parent; }
    int GetDoneFlags(int i) const { return At(i).m_nDoneFlags; }
    // Adding 0 clears every flag.
    void AddDoneFlags(int i, int bits);
    int IsPlaced(int i) const { return At(i).m_bPlaced; }
    void SetPlaced(int i, int placed) { At(i).m_bPlaced = placed; }
    int GetNextChild(int i) const { return At(i).m_nNextChild; }
    void SetNextChild(int i, int next) { At(i).m_nNextChild = next; }

    // The indexes where the last scan of the chain stopped to look (see CSmallArea).
    std::vector<int>& ScanTrail(int i, int bSide1) { return At(i).m_ScanTrail[bSide1 ? 1 : 0]; }
    // The first index of the side's point equal to p, or the side's count (as its FindPoint).
    int FindPoint(int i, int bSide1, const CFPoint& p) const;

    // The first unplaced area with the point on either side; the area count when there is none.
    int FindAreaOfPoint(const CFPoint& p) const;
    // Whether the point lies within the x range of area i's sides, where HasPoint can find it.
    bool MayHold(int i, const CFPoint& p) const;
    // The point's index on side 1 (*pbOnSide1 1, *pbOnBoth whether side 2 holds it at the same
    // index), else on side 2 (both flags 0). 0 when neither side holds it.
    int FindPointOnSides(int i, const CFPoint& p, int* pIndex, int* pbOnSide1, int* pbOnBoth) const;
    // When both sides hold the point, the smaller index (*pbOnSide1 1 when side 1's is not
    // larger); else the index on the side that holds it. 0 when neither does.
    int FindPointLowIndex(int i, const CFPoint& p, int* pIndex, int* pbOnSide1) const;

    // Sets the parent, then makes every area across one of the divide lines (indexes into lines,
    // ascending) of i, except the parent, a child.
    void SetParentAndChildren(int i, int parent, const CDivideLineTbl& lines,
                              const std::vector<int>& linesOfArea);
    int GetChildCount(int i) const { return int(At(i).m_Children.size()); }
    int GetChild(int i, int k) const;

private:
    const CSmallArea& At(int i) const;
    CSmallArea& At(int i) { return const_cast<CSmallArea&>(static_cast<const CSmallAreaTbl*>(this)->At(i)); }

    std::vector<std::unique_ptr<CSmallArea>> m_Areas;
};
