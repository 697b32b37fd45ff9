// The run segments of a sewing figure: an open polyline the needle follows as a running stitch
// (CEXP2Runs), a triple run (CEXP2Triples), or straight pieces sewn as fill rows (CEXP2RunBlocks).
// They share their points, start and end, lock stitches and joins.
#pragma once

#include "stitch/expander/internal/EXP2Seg.h"

class CEXP2Blocks;
class CEXP2PointBuffer;
class CFastenSteps;
struct CExpander2Settings;

// The steps of a run on its points (last + 1 of them, last >= 1), into the needle points: shared by
// the run segments and the expander's walk over plain pieces (CExpander2::ExpandPieces).
namespace EXP2RunSteps {
// Every point after the first, each edge cut by the run pitch (the run type RunEveryEdge).
void EveryEdge(const CFPoint* points, int last, const CExpander2Settings& settings, CEXP2PointBuffer& buffer);
// The lock stitches before the start point, and after the end point; a walk over thousands of
// pieces keeps the steps of the directions met (CFastenSteps).
void FirstFasten(const CFPoint* points, int last, const CExpander2Settings& settings, CEXP2PointBuffer& buffer,
                 CFastenSteps* steps = nullptr);
void LastFasten(const CFPoint* points, int last, int bNoStitchBefore, const CExpander2Settings& settings,
                CEXP2PointBuffer& buffer, CFastenSteps* steps = nullptr);
} // namespace EXP2RunSteps

class CEXP2Runs : public CEXP2Seg {
public:
    // The figure segment must have two points.
    CEXP2Runs(CExpander2* owner, const CSewFigSeg& seg);

    void Expand() override;
    void AddFirstFastenStitch(int bNoStitchAfter) override;
    void AddLastFastenStitch(int bNoStitchBefore) override;
    CFPoint GetEndPoint() const override { return Points()[m_nLast]; }
    CFPoint GetStartPoint() const override { return Points()[0]; }
    int ConnectNext(CEXP2Seg* next, int* pRemoveThis, int* pRemoveNext) override;

    // The straight piece from point i to point i + 1.
    void GetSubSegment(int i, CFPoint& first, CFPoint& second) const;
    // A copy of the points.
    CFPoints GetPoints() const;

protected:
    // Appends the points, then the end point.
    void AppendWithEnd(const CFPoints& inner);
    // The points, m_nLast + 1 of them.
    const CFPoint* Points() const { return m_bMany ? m_Many.GetData() : m_Few; }
    // The points as one list, for the run spacing: the run's own when it has one, else a copy in
    // the expander's scratch list, valid until the next run asks.
    const CFPoints& PointList() const;
    void RemovePoint(int i);
    void AddPoint(const CFPoint& point);

    int m_nLast; // the index of the last point

private:
    // Most runs (every arm of a cross stitch) have a few points: those are kept here, without a
    // heap block, and only longer runs in a list.
    static constexpr int fewPoints = 6;
    bool m_bMany;
    CFPoint m_Few[fewPoints];
    CFPoints m_Many;

    friend class CEXP2Blocks; // a block before the run may take the run's first piece
};

class CEXP2Triples : public CEXP2Runs {
public:
    using CEXP2Runs::CEXP2Runs;
    // Every stitch forward, back and forward, whatever the expander's run type.
    void Expand() override;
};

class CEXP2RunBlocks : public CEXP2Runs {
public:
    using CEXP2Runs::CEXP2Runs;
    // Every straight piece is one row of a fill.
    void Expand() override;
};
