/*
 * Fills a block of stitching with motifs by working in a flat strip and mapping the result back
 * onto the block. ExpandMotifBlock develops the strip, has FillStripWithMotifs add open paths to a
 * shared array, then passes that array to SewMotifPaths, which spaces needle points along each
 * path, maps them between the two sides and hands them to the sink. The array holds raw pointers
 * to heap paths, and sewing consumes them: it is empty afterwards, even when sewing ends early or
 * throws.
 */
#include "stitch/motiffill/internal/MotifBlock.h"

#include "stitch/expander/RunSpacing.h"
#include "stitch/divider/internal/BlockStrip.h"

#include <cmath>
#include <memory>

namespace {

constexpr float kShortStrip = 5.0f;
constexpr double kBorderStep = 30.0;     // steps along a strip border are cut this fine
constexpr double kMinSquaredStep = 9.01; // needle points 3 units or closer are left out
// Side of the square that motif shapes are drawn in: a coordinate of 1024 lands on the full width
// or height of the motif.
constexpr float kBox = 1024.0f;

// Owns the generator's paths until they are sewn, whatever way the sewing ends.
class PathOwner {
public:
    explicit PathOwner(CMFOpenPathArray* paths) : m_paths(paths) {}
    ~PathOwner() {
        for (tagMFOpenPath* p : *m_paths)
            delete p;
        // Emptying the array lets two owners watch the same one: whichever ends second finds
        // nothing left to delete.
        m_paths->RemoveAll();
    }
    PathOwner(const PathOwner&) = delete;
    PathOwner& operator=(const PathOwner&) = delete;

private:
    CMFOpenPathArray* m_paths;
};

// The entry and exit corner of the strip by the block's kind: corners 0 and 1 lie on rail 1,
// 2 and 3 on rail 2; 0 and 3 on the first rung.
void Corners(SewFigSegType kind, WORD* entry, WORD* exit) {
    *entry = kind == SewFigBlock21 || kind == SewFigBlock22 ? 3 : 0;
    *exit = kind == SewFigBlock12 || kind == SewFigBlock22 ? 2 : 1;
}

int Code(int arrange) {
    return arrange == 1 || arrange == 2 ? arrange : 0;
}

} // namespace

void LoadMotifSlot(const CTilePat& pattern, int width, int height, int hArrange, int vArrange, int* vCode,
                   int* hCode, tagMFMotif* slot) {
    *hCode = Code(hArrange);
    *vCode = Code(vArrange);
    slot->fWidth = float(width);
    slot->fHeight = float(height);
    CPoints shape;
    // Only a pattern of exactly one piece supplies a shape; with none or several the shape stays
    // empty and the straight line below stands in.
    if (pattern.GetSize() == 1)
        shape = pattern[0].GetPolyAt(0); // a piece without a polyline raises the invalid-argument exception
    if (shape.GetSize() == 0) {
        shape.Add(0, 512);
        shape.Add(1024, 512);
    }
    const float fx = float(width) / kBox, fy = float(height) / kBox;
    slot->shape.Resize(UINT(shape.GetSize()));
    for (int i = 0; i < shape.GetSize(); ++i) {
        CPoint p;
        shape.GetAt(i, &p);
        slot->shape.pPoints[i] = tagMFPoint{float(p.x) * fx, float(p.y) * fy};
    }
}

void FillStripWithMotifs(const CExpander2Settings& settings, SewFigSegType kind, const CFPoints& strip1,
                         const CFPoints& strip2, CMFOpenPathArray* paths) {
    if (strip1.GetSize() == 0 || strip2.GetSize() == 0)
        return;
    const CFPoint& first1 = strip1[0];
    const CFPoint& last1 = strip1[strip1.GetUpperBound()];
    const float y2 = strip2[0].y;
    // The strip is taken as a rectangle: its length comes from the ends of rail 1, and each rail's
    // height from its first point alone.
    const tagMFPoint corners[4] = {{first1.x, first1.y}, {last1.x, first1.y}, {last1.x, y2}, {first1.x, y2}};
    tagInData in;
    in.outline.Resize(4);
    for (int i = 0; i < 4; ++i)
        in.outline.pPoints[i] = corners[i];
    Corners(kind, &in.wStart, &in.wEnd);

    // A strip too short for motifs gets one straight path from the entry corner to the exit
    // corner, so the block is still crossed.
    if (std::fabs(corners[1].x - corners[0].x) < kShortStrip) {
        auto path = std::make_unique<tagMFOpenPath>();
        path->Resize(2);
        path->pPoints[0] = corners[in.wStart];
        path->pPoints[1] = corners[in.wEnd];
        // The pointer is released only after Add has returned, so a failing Add still frees the
        // path.
        paths->Add(path.get());
        path.release();
        return;
    }
    in.base = corners[0];
    in.bLinkEnds = 1;
    in.fAngle = settings.m_bUsePiping ? 0.0f : 90.0f;
    in.fRowOffset = float(settings.m_nMotifRowOffset);
    // With one motif switched on, both slots hold it.
    const bool on[2] = {settings.m_Motif[0].m_bUse != 0, settings.m_Motif[1].m_bUse != 0};
    for (int k = 0; k < 2; ++k) {
        // With only motif 1 on, slot 0 takes index 1 - 0 = 1 and slot 1 keeps its own. The
        // original switches still go to CreateMotifStitch below.
        const CExpander2Motif& m = settings.m_Motif[on[k] ? k : 1 - k];
        LoadMotifSlot(m.m_Pat, m.m_nWidth, m.m_nHeight, m.m_HArrange, m.m_VArrange, &in.nVArrange[k],
                      &in.nHArrange[k], &in.motif[k]);
        in.fHOffset[k] = float(m.m_nHOffset);
        in.fVOffset[k] = float(m.m_nVOffset);
        in.fHInterval[k] = float(m.m_nHInterval);
        in.fVInterval[k] = float(m.m_nVInterval);
    }
    CreateMotifStitch(&in, paths, settings.m_Motif[0].m_bUse, settings.m_Motif[1].m_bUse);
}

void SewMotifPaths(CMFOpenPathArray* paths, const CFPoints& side1, const CFPoints& side2,
                   const CFPoints& strip1, const CFPoints& strip2, float runPitch,
                   const NeedlePointSink& addNeedlePoint) {
    // Stands before the early return so that the paths are freed on that way out too.
    const PathOwner owner(paths);
    if (paths->GetSize() == 0 || strip1.GetSize() == 0 || strip2.GetSize() == 0)
        return;
    // A strip of one rung has no border to follow.
    const CFPoint a0 = strip1[0], a1 = strip1.GetSize() > 1 ? strip1[1] : a0;
    const CFPoint b0 = strip2[0], b1 = strip2.GetSize() > 1 ? strip2[1] : b0;
    // Both ends must lie on the same border; a step crossing from one rail to the other does not
    // count. A border whose two points coincide gives no line to test against and is skipped.
    const auto alongBorder = [&](const CFPoint& q, const CFPoint& p) {
        if (a0 != a1 && IsOnLine(a0, a1, q) && IsOnLine(a0, a1, p))
            return true;
        return b0 != b1 && IsOnLine(b0, b1, q) && IsOnLine(b0, b1, p);
    };
    CFPoint lastEmitted;
    for (const tagMFOpenPath* path : *paths) {
        // Besides dropping paths without a step, this guarantees that list has a last point when
        // it is spaced below.
        if (path->nCount < 2)
            continue;
        CFPoints list;
        for (UINT j = 0; j < path->nCount; ++j) {
            const CFPoint p(path->pPoints[j].x, path->pPoints[j].y);
            if (j > 0) {
                const CFPoint q(path->pPoints[j - 1].x, path->pPoints[j - 1].y);
                if (p != q && alongBorder(q, p)) {
                    const double length = std::hypot(double(p.x) - q.x, double(p.y) - q.y);
                    // A step of 75 gives floor(2.5) + 1 = 3 parts of 25, so two points go in
                    // between; p itself is added after the branch. A step of exactly 30 is halved.
                    const int parts = int(std::floor(length / kBorderStep)) + 1;
                    for (int k = 1; k < parts; ++k)
                        list.Add(CFPoint(q.x + (p.x - q.x) * float(k) / float(parts),
                                         q.y + (p.y - q.y) * float(k) / float(parts)));
                }
            }
            list.Add(p);
        }
        CFPoints spaced;
        ExpandLinePartToRun_PreferVertex2(list, 0, int(list.GetUpperBound()), runPitch, &spaced);
        // Adds the path's end explicitly; if the spacing already gave that point, the distance
        // test below drops the repeat.
        spaced.Add(list[list.GetUpperBound()]);
        for (INT_PTR i = 0; i < spaced.GetSize(); ++i) {
            CFPoint m;
            // The run pitch was applied in strip coordinates, so stitch lengths on the block can
            // differ from it; the minimum distance is therefore tested on the mapped points.
            MapStripPoint(side1, side2, strip1, strip2, spaced[i], &m);
            const double dx = double(m.x) - lastEmitted.x, dy = double(m.y) - lastEmitted.y;
            // Distance counts from the last point sent, not the last one looked at: with points at
            // 0, 2 and 4 along a line, 2 is dropped (4 is under 9.01) and 4 is kept (16). The
            // first point of a path is sent however close it lies to the previous path's end.
            if (i == 0 || dx * dx + dy * dy > kMinSquaredStep) {
                addNeedlePoint(m);
                lastEmitted = m;
            }
        }
    }
}

void ExpandMotifBlock(const CExpander2Settings& settings, SewFigSegType kind, const CFPoints& side1,
                      const CFPoints& side2, const CFPoints& rung1, const CFPoints& rung2,
                      const NeedlePointSink& addNeedlePoint) {
    CFPoints strip1, strip2;
    DevelopStrip(side1, side2, rung1, rung2, settings.m_bUseBlockSewDir, settings.m_nConstSewDir, &strip1,
                 &strip2);
    CMFOpenPathArray paths;
    // Declared after paths, so it is destroyed first, while the array still exists.
    const PathOwner owner(&paths); // should the fill stop half way; the sewing releases them otherwise
    FillStripWithMotifs(settings, kind, strip1, strip2, &paths);
    SewMotifPaths(&paths, side1, side2, strip1, strip2, float(settings.m_nMotifRunPitch), addNeedlePoint);
}
