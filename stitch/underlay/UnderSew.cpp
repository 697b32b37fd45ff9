// The underlays of satin columns and the run path of line underlays.
#include "stitch/underlay/UnderSew.h"

#include "stitch/expander/Expander2.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"
#include "stitch/underlay/internal/UnderSewColumn.h"

#include "geometry/Points.h"
#include "stitch/model/internal/PointMath.h"

#include <cmath>
#include <vector>

namespace {

// Parallel runs per 100 units of width by density (0 to 2; others take the last).
constexpr int parallelRuns[] = {7, 5, 3};
// The line underlay's lines keep this share of 5 units per unit of width from the rails.
constexpr double lineMargin = 5.0;
// A line underlay lays one pair of lines per this much width.
constexpr int lineSpacing = 20;
// Trims of a line underlay's start beyond the first, when asked.
constexpr int extraStartTrims = 4;

// The numbers are segment types as GetType returns them; a kind other than 2 or 3 is treated as
// entering on rail 2.
bool EntersOnRail1(int kind) {
    return kind == 2 || kind == 3;
}

// The entry point: the first point of the entry rail.
CPoint Entry(const Column& column, int kind) {
    // The column must hold at least one pair.
    return EntersOnRail1(kind) ? column.front().a : column.front().b;
}

// from + (to - from) f, the offset truncated.
CPoint Along(const CPoint& from, const CPoint& to, double f) {
    // Truncation is toward zero, so direction matters: halfway from 0 to 25 is 12, but halfway
    // from 25 to 0 is 13.
    return CPoint(from.x + int((double(to.x) - from.x) * f), from.y + int((double(to.y) - from.y) * f));
}

// The segments of the underlay, in sewing order.
class Emitter {
public:
    // Keeps a reference to the figure, which must outlive the emitter.
    Emitter(CSewFig& fig, UINT color) : m_Fig(fig), m_nColor(color) {}

    void Run(const std::vector<CPoint>& points) {
        // Callers may pass a path that came to a single point, such as a lone pinch; it is dropped
        // here.
        if (points.size() < 2)
            return;
        m_Fig.Add(CSewFigSeg(SewFigRun, ToPoints(points), m_nColor));
    }
    // A zigzag block of pairs; one of fewer than two pairs has no rows to lay.
    void Block(SewFigSegType kind, const Column& pairs) {
        if (pairs.size() < 2)
            return;
        std::vector<CPoint> points;
        // The points alternate between rail 1 and rail 2, the same layout ColumnFromPoints reads.
        for (const ColumnPair& p : pairs) {
            points.push_back(p.a);
            points.push_back(p.b);
        }
        m_Fig.Add(CSewFigSeg(kind, ToPoints(points), m_nColor));
    }

private:
    static CPoints ToPoints(const std::vector<CPoint>& points) {
        CPoints out;
        for (const CPoint& p : points)
            out.Add(p);
        return out;
    }

    CSewFig& m_Fig;
    UINT m_nColor;
};

// A closed loop from the entry point: b0 to bn, then an back to a0, with the entry point added in
// front when it is a0 or at the end when it is b0. Ending where it began lets the next part follow
// without a jump.
void EdgeRun(const Column& column, int kind, Emitter& emit) {
    std::vector<CPoint> run;
    if (EntersOnRail1(kind))
        run.push_back(column.front().a);
    for (const ColumnPair& p : column)
        run.push_back(p.b);
    for (auto p = column.rbegin(); p != column.rend(); ++p)
        run.push_back(p->a);
    if (!EntersOnRail1(kind))
        run.push_back(column.front().b);
    emit.Run(run);
}

// A centre run to the column's end, then a zigzag back to its start, cut at pinches where the
// needle runs through.
void CentreAndZigzag(const Column& column, int kind, Emitter& emit) {
    // The centre run ends on rail 2 of the last pair because both block kinds used for the zigzag
    // enter on side 2.
    std::vector<CPoint> centre{Entry(column, kind)};
    for (const ColumnPair& p : column)
        centre.push_back(Middle(p.a, p.b));
    centre.push_back(column.back().b);
    emit.Run(centre);

    // The zigzag leaves on side 2 for kinds 4 and 5 and on side 1 for the others, which brings
    // kinds 2 to 5 back to their entry point.
    const SewFigSegType blockKind = kind == 4 || kind == 5 ? SewFigBlock22 : SewFigBlock21;
    Column block;
    std::vector<CPoint> run;
    for (auto p = column.rbegin(); p != column.rend(); ++p) {
        // Walking back over wide, wide, pinch, pinch, wide, wide gives a block closed at the first
        // pinch, a run between the two pinches, and a block that opens at the second. NarrowColumn
        // makes such pairs too, wherever the column is 10 units wide or less.
        if (p->a == p->b) {
            if (!block.empty()) {
                block.push_back(*p);
                emit.Block(blockKind, block);
                block.clear();
                run.clear();
            }
            run.push_back(p->a);
            continue;
        }
        if (!run.empty()) {
            emit.Run(run);
            // The new block starts from the pinch itself, so it joins the point where the run
            // stopped.
            block.push_back(ColumnPair{run.back(), run.back()});
            run.clear();
        }
        block.push_back(*p);
    }
    // No block is pending when the walk ended on pinches; the last stretch is then sewn as a run.
    if (!block.empty())
        emit.Block(blockKind, block);
    else
        emit.Run(run);
}

void ParallelRuns(const Column& column, int kind, int density, Emitter& emit) {
    // The narrowest pair sets the number of runs for the whole column; -1 means that none has been
    // measured yet.
    double width = -1;
    for (const ColumnPair& p : column) {
        const double w = std::hypot(double(p.b.x) - p.a.x, double(p.b.y) - p.a.y);
        if (width < 0 || w < width)
            width = w;
    }
    const int count = ParallelRunCount(width, density);
    std::vector<CPoint> path;
    const int n = int(column.size());
    for (int k = 0; k < count; ++k) {
        for (int m = 0; m < n; ++m) {
            // Even runs go out and odd ones come back. The count is even, so the path starts at
            // the first pair's a and ends at its b.
            const ColumnPair& p = column[size_t(k % 2 == 0 ? m : n - 1 - m)];
            // The outer runs take the rail points as they are, free of the truncation in Along.
            if (k == 0)
                path.push_back(p.a);
            else if (k == count - 1)
                path.push_back(p.b);
            else
                path.push_back(Along(p.a, p.b, double(k) / (count - 1)));
        }
    }
    if (path.size() < 2)
        return;
    // One added point turns the path into a loop at the entry: a0 at the end for a rail 1 entry,
    // b0 at the front for rail 2.
    if (EntersOnRail1(kind))
        path.push_back(column.front().a);
    else
        path.insert(path.begin(), column.front().b);
    emit.Run(path);
}

} // namespace

int ParallelRunCount(double width, int density) {
    const int perWidth = density >= 0 && density <= 2 ? parallelRuns[density] : parallelRuns[2];
    // Width 60 at density 0 gives 4 + 1 = 5, lowered to 4; width 10 at density 2 gives 0 + 1 = 1,
    // lowered to 0 and then raised to 2. An even count is what brings ParallelRuns back to the
    // column's start.
    int count = int(std::floor(width * perWidth / 100)) + 1;
    if (count % 2 != 0)
        --count;
    return count == 0 ? 2 : count;
}

int CreateUnderSew(CSewFigSeg seg, int punchType, int density, int bStartLock, CSew* out) {
    const int kind = seg.GetType();
    const UINT color = seg.GetColor();
    Column column = ColumnFromPoints(seg.GetPoints());
    if (column.empty())
        return 0;
    // Taken before the column is changed, so the first and last runs link the column's own entry
    // point to the entry of the prepared one.
    const CPoint s = Entry(column, kind);
    PinchCrossings(column);
    ChamferFolds(column);
    if (!TrimColumnStart(column) || !TrimColumnEnd(column))
        return 0;
    // Narrowing comes last, so the trims measure along the full-width rails and the closed pairs
    // it makes do not reach the fold and crossing checks.
    NarrowColumn(column);
    const CPoint e = Entry(column, kind);

    CSewFig fig;
    Emitter emit(fig, color);
    emit.Run({s, e});
    if (punchType == UndersewEdge || punchType == UndersewEdgeCenter)
        EdgeRun(column, kind, emit);
    if (punchType == UndersewCenterZigzag || punchType == UndersewEdgeCenter ||
        punchType == UndersewCenterParallel)
        CentreAndZigzag(column, kind, emit);
    if (punchType == UndersewParallel || punchType == UndersewCenterParallel)
        ParallelRuns(column, kind, density, emit);
    emit.Run({e, s});

    CExpander2 expander;
    expander.SetSewColor(color);
    expander.SetRunPitch(20);
    expander.SetRunType(RunPreferVertex);
    if (density >= 0 && density <= 2)
        expander.SetThreadDensity(parallelRuns[density]);
    expander.SetUseGrad(0);
    expander.SetUseTatami(1);
    expander.SetTatamiDeviation(30);
    expander.SetTatamiPitch(40);
    expander.SetTurningPattern(TurningOff);
    expander.SetPullCompLength(0);
    expander.SetUseHalfStitch(0);
    expander.SetStopPattern(bStartLock ? StopStartOnly : StopNone);
    expander.SetUseTile(0);
    expander.SetUseStamp(0);
    expander.SetUseFeatherTop(0);
    expander.SetUseFeatherBot(0);
    expander.SetUseRadial(1);
    expander.SetUseBlockSewDir(1);
    expander.SetUseRunBlock(0);
    expander.SetUsePiping(0);
    expander.SetUseForcedDivision(0);
    CSew sew;
    expander.Expand(fig, &sew);
    // The output is touched only here, after the returns of 0, so a column that is too short
    // leaves it as it was.
    out->Append(sew);
    return 1;
}

int CreateLineUnderSew(CSewFig& fig, int width, int bOddCount, int bStartTrim) {
    if (fig.GetSize() == 0)
        return 0;
    // Colour and points are copied out first, since the figure is emptied before the path is
    // added.
    const UINT color = fig.GetAt(0).GetColor();
    Column column = ColumnFromPoints(fig.GetAt(0).GetPoints());
    const auto fail = [&] {
        fig.RemoveAll();
        return 0;
    };
    ChamferFolds(column);
    if (!TrimColumnStart(column) || !TrimColumnEnd(column))
        return fail();
    // Each trim takes 5 units along the rails, so with the first one the start moves back by about
    // 25.
    if (bStartTrim)
        for (int k = 0; k < extraStartTrims; ++k)
            if (!TrimColumnStart(column))
                return fail();

    int lines = 0;
    // Width 50 gives 60 / 20 * 2 + 1 = 7 lines when odd and 50 / 20 * 2 = 4 when even. The narrow
    // cases are set apart so that there is never less than one line, or one pair of lines.
    if (bOddCount)
        lines = width >= lineSpacing ? (width + lineSpacing / 2) / lineSpacing * 2 + 1 : 1;
    else
        lines = width >= 2 * lineSpacing ? width / lineSpacing * 2 : 2;

    CPoints path;
    const auto pass = [&](int j, bool backward) {
        const int n = int(column.size());
        for (int m = 0; m < n; ++m) {
            const ColumnPair& p = column[size_t(backward ? n - 1 - m : m)];
            // A single line follows the middles; the spacing below would divide by lines - 1,
            // which is zero here.
            if (lines == 1) {
                path.Add(Middle(p.a, p.b));
                continue;
            }
            const double length = std::hypot(double(p.a.x) - p.b.x, double(p.a.y) - p.b.y);
            // A closed pair has no direction to place lines along, and its length is a divisor
            // below.
            if (length == 0) {
                path.Add(p.a);
                continue;
            }
            // A column given no width keeps no margin.
            const double margin = width > 0 ? length / width * lineMargin : 0.0;
            // Measured from rail 2. At width 40 with 4 lines, a pair 40 long puts them at 5, 15,
            // 25 and 35; a pair 20 long halves the margin and the gaps alike.
            path.Add(Along(p.b, p.a, (margin + (length - 2 * margin) * j / (lines - 1)) / length));
        }
    };
    // Lines are sewn in pairs, out and back. An odd count skips the last return, so the path stops
    // at the column's end.
    for (int k = 0; k < lines; k += 2) {
        pass(k, false);
        if (!(bOddCount && k >= lines - 1))
            pass(k + 1, true);
    }
    fig.RemoveAll();
    fig.Add(CSewFigSeg(SewFigRun, path, color));
    return 1;
}
