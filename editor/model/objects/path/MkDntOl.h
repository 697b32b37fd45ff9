// CMkDntOl: joins an outline and the holes inside it into one closed outline that covers the
// region with the holes cut out. Each hole gets a straight bridge from one of its points, in +y,
// to the nearest outline below it (the outer outline or another hole); the walk follows the outer
// outline, leaves it at each bridge, goes round the hole and comes back over the same bridge.
// CDntL is one bridge and CDntLTbl the bridges of one join. Two instances exist: on integer and
// on float points.
#pragma once

#include "geometry/PolylineBuf.h"

#include "platform/core/base/Object.h"

#include <memory>
#include <vector>

class IDesignApplication;

// One bridge: from the hole's start point (first end) to the crossing on its target (second end).
template <class TPoint, class TLine> class CDntL : public CObject {
public:
    TLine m_Line;
    int m_nHole = 0;
    int m_nTarget = -1; // -1 the outer outline, else the index of the hole it ends on
    TPoint m_ptTargetSegStart;
    int m_bUsed = 0;
};

// The bridges, bridge i belonging to hole i.
template <class TPoint, class TLine> class CDntLTbl {
public:
    using Bridge = CDntL<TPoint, TLine>;

    void Add(const Bridge& bridge) { m_Bridges.push_back(std::make_unique<Bridge>(bridge)); }
    int GetSize() const { return int(m_Bridges.size()); }
    const Bridge& GetAt(int i) const { return *m_Bridges[size_t(i)]; }
    void SetUsed(int i) { m_Bridges[size_t(i)]->m_bUsed = 1; }
    // The first bridge not taken yet that ends on the target's segment starting at s; -1 when
    // none does.
    int FindUntaken(int target, const TPoint& s) const;
    // Of the candidate and the later bridges not taken yet that end on the same target segment,
    // the one whose crossing lies nearest s in x (the first on ties); marks it taken.
    int ChooseNearestOnSegment(int candidate, const TPoint& s);

private:
    std::vector<std::unique_ptr<Bridge>> m_Bridges;
};

template <class TPoint, class TCoord, class TRect, class TLine> class CMkDntOl {
public:
    using Polyline = CPolylineBuf<TPoint, TCoord, TRect, TLine>;

    // Copies the outer outline and takes the holes' buffers, which it turns and reorders in
    // place; the caller keeps them alive until Make has run. The outer outline is turned to run
    // in the sense ChkPolyRot calls 1 (its entry and exit indexes follow) and the holes the other
    // way. lowestPointMode starts each hole at its lowest point instead of its rightmost. The
    // application, when there is one, tells the user when memory runs out.
    CMkDntOl(const Polyline& outer, const std::vector<Polyline*>& holes, int entryIndex, int exitIndex,
             BOOL lowestPointMode, IDesignApplication* application = nullptr);
    virtual ~CMkDntOl() = default;

    // Appends the joined outline to out and gives the entry and exit indexes in it. FALSE when a
    // hole has no outline below it, when the walk never reaches a hole's bridge (holes on one
    // another) or a point cannot be appended; out may then hold a part.
    BOOL Make(Polyline* out, int* newEntryIndex, int* newExitIndex);

private:
    using Bridge = CDntL<TPoint, TLine>;
    using Table = CDntLTbl<TPoint, TLine>;
    using Crossing = CNrtP<TPoint>;

    BOOL MakeBridge(int hole, const std::vector<TRect>& rects, Table& table);
    void RestartAt(int hole, int k);
    // The crossings of the outer outline's segments with the vertical through p.
    std::vector<Crossing> CrossingsBelow(const TPoint& p) const;
    // The crossings of the bridge with the segments of a hole, the closing one included.
    std::vector<Crossing> CrossingsOfBridge(const TLine& bridge, int hole) const;
    BOOL Compose(Polyline* out, Table& table);

    Polyline m_Outer;
    std::vector<Polyline*> m_Holes;
    int m_nEntry;
    int m_nExit;
    int m_nNewEntry = 0;
    int m_nNewExit = 0;
    BOOL m_bLowestPoint;
    IDesignApplication* m_pApplication; // borrowed
};

using CMkDntOlI = CMkDntOl<CPoint, int, CRect, CLLine>;
using CMkDntOlF = CMkDntOl<CFPoint, float, CFRect, CFLine>;

extern template class CDntLTbl<CPoint, CLLine>;
extern template class CDntLTbl<CFPoint, CFLine>;
extern template class CMkDntOl<CPoint, int, CRect, CLLine>;
extern template class CMkDntOl<CFPoint, float, CFRect, CFLine>;
