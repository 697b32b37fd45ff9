// The motif fill and the net fill of a region: the motif fill generator covers the region with
// rows of motifs, or, fed a straight line as its motif, with families of parallel lines.
#include "editor/model/objects/path/EmbPath.h"

#include "editor/model/objects/sewing/MotifInput.h"

#include "stitch/expander/Expander2.h"
#include "stitch/motiffill/MotifStitch.h"
#include "stitch/patterns/PatData.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The net fill's families of lines: the angles added to its direction, by its pattern.
constexpr int kNetSquare[] = {0, 90};
// Used for pattern 1. Each angle becomes one generator run in MakeNetFillStitches, so these three
// entries give three families lying 60 degrees apart.
constexpr int kNetTriangles[] = {0, 60, 120};
// Laid after the square net for patterns other than 0 and 1, with a closer spacing of their own.
constexpr int kNetDiagonals[] = {45, 135};

// Deletes the paths the generator handed over, on every way out.
struct OwnedPaths {
    // Holds raw pointers that the destructor deletes. Whoever moves them into another array has to
    // empty this one with RemoveAll, or each path would be deleted twice.
    CMFOpenPathArray paths;
    ~OwnedPaths() {
        for (INT_PTR i = 0; i < paths.GetSize(); ++i)
            delete paths[i];
    }
};

// Builds a tile with a single piece, a level line from x 0 to 1024 at y 512. Passed to the
// generator where a motif is expected, it makes the rows of motifs come out as plain lines.
CTilePat StraightLinePattern() {
    CPoints line;
    line.Add(CPoint(0, 512));
    line.Add(CPoint(1024, 512));
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    CTilePat pattern;
    pattern.Add(piece);
    return pattern;
}

// Resize comes first, as the loop writes straight into pPoints by index and needs room for every
// point.
void SetPoints(tagMFOpenPath& path, const std::vector<CFPoint>& points) {
    path.Resize(UINT(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        path.pPoints[i] = tagMFPoint{points[i].x, points[i].y};
}

} // namespace

// The region part of the generator's input: the outline with the entry and exit put in as its
// corners, the holes, and the grid's base point. False for an outline of fewer than three points.
bool CEmbPath::FillMotifRegion(tagInData& in) {
    // Brings m_OutlineF up to date before it is measured and read below.
    UpdateOutline();
    // The last buffered point is left out, because a closed outline ends on its first point again.
    // A triangle is buffered as four points and gives m = 3, the smallest outline accepted.
    const int m = m_OutlineF.m_nCount - 1;
    if (m < 3)
        return false;
    // The entry and exit are stored as a segment and a fraction of the object's path. Here they
    // become a segment of m_OutlineF with a position on it; the positions matter only when both
    // points fall on the same segment.
    int entrySeg = 0, exitSeg = 0;
    float entryT = 0, exitT = 0;
    GetOutlineSegmentAtF(m_RegionEntry.seg, m_RegionEntry.frac, entrySeg, entryT);
    GetOutlineSegmentAtF(m_RegionExit.seg, m_RegionExit.frac, exitSeg, exitT);
    const CFPoint E = GetRegionEntryPointF(), X = GetRegionExitPointF();

    // For corners A B C D with the entry on AB and the exit on BC, the loop builds A E B X C D and
    // leaves entryCorner = 1 and exitCorner = 3.
    std::vector<CFPoint> points;
    int entryCorner = 0, exitCorner = 0;
    // Adds the point unless it equals the one before, and notes its index either way, so an entry
    // lying exactly on a corner shares that corner. It reads points.back(), so the list must not
    // be empty; the loop adds the segment's corner first.
    auto put = [&](const CFPoint& p, int& corner) {
        if (!(p == points.back()))
            points.push_back(p);
        corner = int(points.size()) - 1;
    };
    for (int i = 0; i < m; ++i) {
        const CFPoint& p = m_OutlineF.m_pBuf[size_t(i)];
        // The test for i == 0 keeps back() from being called on the empty list. Repeated corners
        // are dropped, so the indices noted by put count the points kept, not the outline's own.
        if (i == 0 || !(p == points.back()))
            points.push_back(p);
        if (i == entrySeg && i == exitSeg) {
            // With both on one segment the nearer one goes in first, so that the outline does not
            // double back. An exit at 0.25 and an entry at 0.75 give X, then E. At equal positions
            // E and X are the same point and put folds them into one corner.
            if (exitT < entryT) {
                put(X, exitCorner);
                put(E, entryCorner);
            } else {
                put(E, entryCorner);
                put(X, exitCorner);
            }
        } else if (i == entrySeg) {
            put(E, entryCorner);
        } else if (i == exitSeg) {
            put(X, exitCorner);
        }
    }
    // An entry or exit at the very end of the last segment repeats the first corner. That copy is
    // dropped, and an index that pointed at it moves to 0: with four corners and the exit put in
    // as point 4, exitCorner goes from 4 to 0.
    if (points.size() > 1 && points.back() == points.front()) {
        const int dropped = int(points.size()) - 1;
        points.pop_back();
        if (entryCorner == dropped)
            entryCorner = 0;
        if (exitCorner == dropped)
            exitCorner = 0;
    }
    SetPoints(in.outline, points);
    // These are indices into the outline just set, so they hold only together with exactly this
    // list of points.
    in.wStart = WORD(entryCorner);
    in.wEnd = WORD(exitCorner);

    // The usable holes are collected first, because their number must be known before the array
    // for the generator is allocated.
    std::vector<std::vector<CFPoint>> holes;
    for (POSITION pos = m_Holes.GetHeadPosition(); pos;) {
        CEmbPath* hole = static_cast<CEmbPath*>(m_Holes.GetNext(pos));
        CPolylineBufF outline;
        hole->GetOutlineF(outline);
        const int n = outline.m_nCount - 1;
        if (n < 3)
            continue;
        // A hole whose points all lie on one upright or level line encloses nothing and is left
        // out, like one of fewer than three points.
        CFRect r;
        outline.GetBoundRect(&r);
        if (r.Width() == 0.0f || r.Height() == 0.0f)
            continue;
        holes.emplace_back(outline.m_pBuf.get(), outline.m_pBuf.get() + n);
    }
    in.nHoles = int(holes.size());
    in.pHoles = holes.empty() ? nullptr : new tagMFOpenPath[holes.size()];
    for (size_t i = 0; i < holes.size(); ++i)
        SetPoints(in.pHoles[i], holes[i]);
    // The grid hangs on the top left of the shape's rectangle, not on the entry or exit, so moving
    // those two leaves the base point where it is.
    in.base = tagMFPoint{float(m_rcShape.left), float(m_rcShape.top)};
    in.bLinkEnds = 1;
    return true;
}

// Returns 0 without touching m_pRegionSew when the region is too small or the generator yields no
// path. The dispatcher ignores the result; MakeRegionStitches looks at the list itself and adds a
// placeholder if it is empty.
int CEmbPath::MakeMotifFillStitches(int stopPattern) {
    tagInData in;
    if (!FillMotifRegion(in))
        return 0;
    const CPathAttributes& a = m_Sewing.m_Attr;
    in.fRowOffset = float(a.Get<PathAttr::RegionMotifRowOffset>());
    in.fAngle = float(a.Get<PathAttr::RegionMotifDirection>());
    in.fShapePitch = float(a.Get<PathAttr::RegionMotifRunPitch>());
    in.fIntervalPitch = 20.0f;

    // A slot whose motif is switched off takes the other motif.
    const bool use1 = a.Get<PathAttr::RegionMotif1Use>() != 0, use2 = a.Get<PathAttr::RegionMotif2Use>() != 0;
    // Loads motif 1 or motif 2 into one of the generator's two slots, with size, arrangement,
    // offsets and intervals taken from the same motif, so that a slot does not mix the two.
    auto fill = [&](int slot, bool first) {
        const size_t k = size_t(slot);
        if (first) {
            SetMotifInput(a.Get<PathAttr::RegionMotif1Pat>(), a.Get<PathAttr::RegionMotif1Width>(),
                          a.Get<PathAttr::RegionMotif1Height>(), a.Get<PathAttr::RegionMotif1HArrange>(),
                          a.Get<PathAttr::RegionMotif1VArrange>(), in.nVArrange[k], in.nHArrange[k], in.motif[k]);
            in.fHOffset[k] = float(a.Get<PathAttr::RegionMotif1HOffset>());
            in.fVOffset[k] = float(a.Get<PathAttr::RegionMotif1VOffset>());
            in.fHInterval[k] = float(a.Get<PathAttr::RegionMotif1HInterval>());
            in.fVInterval[k] = float(a.Get<PathAttr::RegionMotif1VInterval>());
        } else {
            SetMotifInput(a.Get<PathAttr::RegionMotif2Pat>(), a.Get<PathAttr::RegionMotif2Width>(),
                          a.Get<PathAttr::RegionMotif2Height>(), a.Get<PathAttr::RegionMotif2HArrange>(),
                          a.Get<PathAttr::RegionMotif2VArrange>(), in.nVArrange[k], in.nHArrange[k], in.motif[k]);
            in.fHOffset[k] = float(a.Get<PathAttr::RegionMotif2HOffset>());
            in.fVOffset[k] = float(a.Get<PathAttr::RegionMotif2VOffset>());
            in.fHInterval[k] = float(a.Get<PathAttr::RegionMotif2HInterval>());
            in.fVInterval[k] = float(a.Get<PathAttr::RegionMotif2VInterval>());
        }
    };
    // The second argument means "take motif 1". With only motif 2 in use both calls load motif 2,
    // with only motif 1 both load motif 1, and with both in use slot 0 gets motif 1 and slot 1
    // gets motif 2.
    fill(0, use1);
    fill(1, !use2);

    // Declared before the generator runs and alive until the return, so the paths outlast
    // AssembleMotifPaths, which only reads them.
    OwnedPaths out;
    CreateMotifStitch(&in, &out.paths, use1, use2);
    if (out.paths.GetSize() == 0)
        return 0;
    CExpander2 expander;
    expander.SetSewColor(m_Sewing.m_nRegionColor);
    expander.SetRunPitch(a.Get<PathAttr::RegionMotifRunPitch>());
    expander.SetRunType(RunPreferVertex2);
    expander.SetStopPattern(STOP_PATTERN(RegionStopPattern(stopPattern)));
    expander.SetUseForcedDivision(ForcedDivision());
    expander.SetUseRunBlock(0);
    AssembleMotifPaths(out.paths, expander);
    return 1;
}

// Runs the generator once per family of lines with a changed angle, gathers the paths in the order
// made and expands them as one figure, so that the stop pattern is applied to the net as a whole.
int CEmbPath::MakeNetFillStitches(int stopPattern) {
    tagInData in;
    if (!FillMotifRegion(in))
        return 0;
    const CPathAttributes& a = m_Sewing.m_Attr;
    in.fRowOffset = 0.0f;
    in.fAngle = 0.0f;
    in.fShapePitch = 20.0f;
    in.fIntervalPitch = 20.0f;
    const CTilePat line = StraightLinePattern();
    const int interval = a.Get<PathAttr::RegionNetFillInterval>();
    // The interval serves as both width and height of the line motif and so sets the spacing of
    // the lines. Both slots are filled alike, though the generator is told to use just the first.
    for (int k = 0; k < 2; ++k)
        SetMotifInput(line, interval, interval, 0, 0, in.nVArrange[k], in.nHArrange[k], in.motif[k]);

    OwnedPaths combined;
    bool first = true;
    // Changes the shared input, so the calls depend on their order. With entry corner 1 and exit
    // corner 3 the first family goes from 1 to 3 and the later ones from 3 back to 3.
    auto family = [&](int angle) {
        if (!first)
            in.wStart = in.wEnd; // each family starts where the one before ended
        first = false;
        in.fAngle = float(a.Get<PathAttr::RegionNetFillDirection>() + angle);
        OwnedPaths paths;
        CreateMotifStitch(&in, &paths.paths, 1, 0);
        for (INT_PTR i = 0; i < paths.paths.GetSize(); ++i)
            combined.paths.Add(paths.paths[i]);
        // The pointers now belong to combined. Emptying the array keeps the destructor of paths
        // from deleting them a second time.
        paths.paths.RemoveAll();
    };
    const int pattern = a.Get<PathAttr::RegionNetFillPattern>();
    if (pattern == 0) {
        for (int angle : kNetSquare)
            family(angle);
    } else {
        // Shifts the lines by half their spacing. The division is done in float, so an interval of
        // 25 gives 12.5 and not 12. Only slot 0 needs it, as the other is switched off.
        in.fVOffset[0] = float(interval) / 2.0f;
        if (pattern == 1) {
            for (int angle : kNetTriangles)
                family(angle);
        } else {
            for (int angle : kNetSquare)
                family(angle);
            // The diagonals pass through the crossings of the square net.
            const float d = float(interval) * std::sqrt(2.0f) / 2.0f;
            // In a square net the diagonals through neighbouring crossings lie interval / sqrt(2)
            // apart: an interval of 40 gives d = 28.28 and an offset of 14.14. The float version
            // of the setter is needed, since a spacing rounded to 28 would drift off the crossings
            // line by line.
            for (int k = 0; k < 2; ++k)
                SetMotifInputF(line, d, d, 0, 0, in.nVArrange[k], in.nHArrange[k], in.motif[k]);
            in.fVOffset[0] = d / 2.0f;
            for (int angle : kNetDiagonals)
                family(angle);
        }
    }
    if (combined.paths.GetSize() == 0)
        return 0;
    CExpander2 expander;
    expander.SetSewColor(m_Sewing.m_nRegionColor);
    expander.SetRunPitch(20);
    expander.SetRunType(RunPreferVertex);
    expander.SetStopPattern(STOP_PATTERN(stopPattern));
    expander.SetUseForcedDivision(ForcedDivision());
    expander.SetUseRunBlock(0);
    AssembleMotifPaths(combined.paths, expander);
    return 1;
}

// Makes one figure of a travel run from the entry to the first path, a run per path and a travel
// run from the last path to the exit, then expands it in a single call and appends it to the
// region list. The paths stay the caller's.
void CEmbPath::AssembleMotifPaths(CMFOpenPathArray& paths, CExpander2& expander) {
    const UINT color = m_Sewing.m_nRegionColor;
    const CPoint S = GetRegionEntryPoint(), T = GetRegionExitPoint();
    auto rounded = [](const tagMFPoint& p) { return CPoint(CEMath::round(p.x), CEMath::round(p.y)); };
    const INT_PTR n = paths.GetSize();
    // F and G start as the entry and exit themselves, so without usable paths both comparisons
    // below fail and no travel run is added.
    CPoint F = S, G = T;
    if (n > 0 && paths[0]->nCount > 0)
        F = rounded(paths[0]->pPoints[0]);
    if (n > 0 && paths[n - 1]->nCount > 0)
        G = rounded(paths[n - 1]->pPoints[paths[n - 1]->nCount - 1]);
    auto run = [&](const CPoint& from, const CPoint& to) {
        CPoints points;
        points.Add(from);
        points.Add(to);
        return CSewFigSeg(SewFigRun, points, color);
    };

    CSewFig fig;
    // Compared after rounding, so a path that starts within rounding of the entry gets no run of
    // zero length.
    if (F != S)
        fig.Add(run(S, F));
    // The rounded points of each path go into the segment's list in one call.
    std::vector<CPoint> buffer;
    for (INT_PTR i = 0; i < n; ++i) {
        const tagMFOpenPath& path = *paths[i];
        // A single point makes no run.
        if (path.nCount < 2)
            continue;
        buffer.clear();
        for (UINT k = 0; k < path.nCount; ++k)
            buffer.push_back(rounded(path.pPoints[k]));
        CPoints points;
        points.SetPoints(buffer.data(), int(buffer.size()));
        fig.Add(CSewFigSeg(SewFigRun, points, color));
    }
    if (G != T)
        fig.Add(run(G, T));
    CSew work;
    expander.Expand(fig, &work);
    m_pRegionSew->Append(work);
    // Looks at the region list, not at work. If nothing at all was sewn, one stitch from the entry
    // to F keeps the list from being empty; F equals the entry when there was no path to start
    // from.
    if (m_pRegionSew->GetSize() == 0) {
        CPoints points;
        points.Add(S);
        points.Add(F);
        m_pRegionSew->Add(CSewSeg(SewSegStitch, color, points, 1));
    }
}
