// The zigzag (satin) line's sewing figure: a hidden travel run from the entry to where the satin
// starts, the satin column with its optional under-sewing, and, on an open line whose exit lies
// inside, a second travel run and satin piece that meet the first at the exit through a joint.
#include "editor/model/objects/path/EmbPath.h"

#include "stitch/divider/Divider.h"
#include "stitch/underlay/UnderSew.h"

#include "geometry/Geocmn.h"

#include <cmath>
#include <vector>

namespace {

using Points = std::vector<CPoint>;

// Returns a copy. Changes to it reach the segment only through SetPointsOf.
Points PointsOf(const CSewFigSeg& seg) {
    const CPoints& list = seg.GetPoints();
    Points points(size_t(list.GetSize()));
    for (int i = 0; i < list.GetSize(); ++i)
        list.GetAt(i, &points[size_t(i)]);
    return points;
}

void SetPointsOf(CSewFigSeg& seg, const Points& points) {
    CPoints list;
    for (const CPoint& p : points)
        list.Add(p);
    seg.SetPoints(list);
}

CPolylineBufI Buf(const Points& points) {
    CPolylineBufI buf;
    for (const CPoint& p : points)
        buf.AddPoint(p);
    return buf;
}

// The length along the line between two point indices, both included, with from not above to;
// equal indices give 0. Coordinates are widened to double before they are subtracted.
double Length(const CPolylineBufI& p, int from, int to) {
    double sum = 0.0;
    for (int i = from + 1; i <= to; ++i) {
        const CPoint& a = p.m_pBuf[size_t(i - 1)];
        const CPoint& b = p.m_pBuf[size_t(i)];
        sum += std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    }
    return sum;
}

// The settings of the divisions of the zigzag line.
struct ZigzagDivision {
    int width;
    int runTimes;
    SharpCornerType corner;

    // For the hidden travel runs: an open line sewn once, whatever run count and corner style are
    // set for the satin.
    CDivider Run() const {
        return CDivider(DivideType(0), 0, 1, width, 1, nullptr, 0, 0, 0, 0, MotifHArrange(0),
                        MotifVArrange(0), UnderRunRouteType(0), SharpCornerType(0), ZigzagBlockOutputType(0));
    }
    // Called with output 1 for the column that under-sewing is made from and with output 0 for the
    // satin itself.
    CDivider Satin(int open, ZigzagBlockOutputType output) const {
        return CDivider(DivideType(1), 0, runTimes, width, open, nullptr, 0, 0, 0, 0, MotifHArrange(0),
                        MotifVArrange(0), UnderRunRouteType(0), corner, output);
    }
};

// Divides a polyline that takes part (more than one point) into its own figure.
void Divide(CDivider divider, const CPolylineBufI& line, CSewFig& fig) {
    // A line of one point or none leaves the figure empty, which is how a piece that was not
    // needed drops out of the result.
    if (line.m_nCount > 1)
        divider.Divide(line, &fig, 0, 0);
}

} // namespace

// Cuts the outline, with the entry and exit put in, into travel runs and satin pieces. The walks
// append, so the four lines must come in empty. A closed outline fills run1 and satin1 alone; an
// outline without points fills none.
void CEmbPath::SplitZigzagLine(CPolylineBufI& run1, CPolylineBufI& satin1, CPolylineBufI& run2,
                               CPolylineBufI& satin2, int& entry, int& exit) {
    CPolylineBufI p;
    int entryInserted = 0, exitInserted = 0;
    entry = 0;
    exit = 0;
    MakeEntryExitPolyline(p, entry, exit, entryInserted, exitInserted, 1);
    const int n = p.m_nCount;
    if (n == 0)
        return;
    const int e = entry, x = exit;
    const CPoint* P = p.m_pBuf.get();

    // Satin piece 1 leaves out an inserted entry point, which is no corner, unless the walk
    // meets it at a place it needs.
    int keep = -1;
    // Copies the points from one index to another, both included, going up or down as the two
    // require. An inserted entry is skipped in satin piece 1 unless it is also the exit or sits at
    // keep, the index where a walk needs it as its start or at the seam.
    auto walk = [&](CPolylineBufI& out, int from, int to, bool isSatin1) {
        const int step = from <= to ? 1 : -1;
        for (int i = from;; i += step) {
            if (!(isSatin1 && entryInserted && i == e && e != x && e != keep))
                out.AddPoint(P[i]);
            if (i == to)
                break;
        }
    };

    // On a closed outline point n - 1 repeats point 0, so a walk that reaches the seam goes on at
    // 1 or n - 2 and does not add that point twice.
    if (!m_bOpen) {
        const double whole = Length(p, 0, n - 1);
        const double forward = Length(p, std::min(e, x), std::max(e, x));
        // The travel run takes the shorter way round. With a length of 100 and 30 between entry
        // and exit it goes directly; with 70 it crosses the seam and covers the other 30. A tie
        // goes directly.
        const bool shortWay = forward <= whole / 2.0;
        if (e >= x && shortWay) {
            keep = n - 1;
            walk(run1, e, x, false);
            walk(satin1, x, n - 1, true);
            walk(satin1, 1, x, true);
        } else if (e >= x) {
            keep = n - 2;
            walk(run1, e, n - 1, false);
            walk(run1, 1, x, false);
            walk(satin1, x, 0, true);
            walk(satin1, n - 2, x, true);
        } else if (shortWay) {
            // The satin sets off from the exit back over the travel run and then all the way
            // round, so the run ends up covered. With n = 7, entry 1 and exit 3, run1 is 1 2 3 and
            // satin1 is 3 2 1 0 5 4 3, less the 1 if the entry was inserted. The other three cases
            // mirror this.
            keep = 0;
            walk(run1, e, x, false);
            walk(satin1, x, 0, true);
            walk(satin1, n - 2, x, true);
        } else {
            keep = 1;
            walk(run1, e, 0, false);
            walk(run1, n - 2, x, false);
            walk(satin1, x, n - 1, true);
            walk(satin1, 1, x, true);
        }
    } else if (e >= x) {
        // Run to the end on the entry's side, satin back to the exit, then the same from the other
        // end. With n = 6, entry 4 and exit 2: run1 4 5, satin1 5 4 3 2, run2 2 1 0, satin2 0 1 2.
        // With the exit at 0, run2 and satin2 are single points and drop out.
        keep = n - 1;
        walk(run1, e, n - 1, false);
        walk(satin1, n - 1, x, true);
        walk(run2, x, 0, false);
        walk(satin2, 0, x, false);
    } else {
        keep = 0;
        walk(run1, e, 0, false);
        walk(satin1, 0, x, true);
        walk(run2, x, n - 1, false);
        walk(satin2, n - 1, x, false);
    }
    // An inserted entry or exit can coincide with a corner, so equal neighbours are taken out
    // before the lines are divided.
    for (CPolylineBufI* line : {&run1, &satin1, &run2, &satin2})
        RemoveRepeatedPoints(*line, nullptr, nullptr);
}

// Divides the three-point joint as an open satin into fig and returns the divider's switched
// state, which JoinZigzagPieces compares with that of piece 2. The two points are set only if the
// last segment holds at least four; otherwise they keep the caller's values.
int CEmbPath::DivideZigzagJoint(const CPolylineBufI& joint, CPoint& third, CPoint& fourth, CSewFig& fig) {
    const CPathAttributes& a = m_Sewing.m_Attr;
    const ZigzagDivision division{a.Get<PathAttr::LineZigzagWidth>(), a.Get<PathAttr::LineRunTime>(),
                                  SharpCornerType(a.Get<PathAttr::LineSharpCornerType>())};
    CDivider divider = division.Satin(1, ZigzagBlockOutputType(0));
    divider.Divide(joint, &fig, 0, 0);
    if (fig.GetSize() > 0) {
        const Points last = PointsOf(fig.GetAt(fig.GetSize() - 1));
        if (last.size() >= 4) {
            third = last[last.size() - 4];
            fourth = last[last.size() - 3];
        }
    }
    return divider.GetIsChidoriSwitched();
}

// Splits the line, divides each piece, joins the satins at the exit, adds the under-sewing and
// stores the whole in m_LineFig. The joining has to wait until run2 is divided, because it moves
// that run's first point.
void CEmbPath::MakeZigzagLineFigure() {
    const CPathAttributes& a = m_Sewing.m_Attr;
    const ZigzagDivision division{a.Get<PathAttr::LineZigzagWidth>(), a.Get<PathAttr::LineRunTime>(),
                                  SharpCornerType(a.Get<PathAttr::LineSharpCornerType>())};
    UpdateOutline();
    CPolylineBufI r1, z1, r2, z2;
    int entry = 0, exit = 0;
    SplitZigzagLine(r1, z1, r2, z2, entry, exit);

    const bool piece1 = z1.m_nCount > 1, piece2 = z2.m_nCount > 1;
    const bool undersew = a.Get<PathAttr::LineUndersew>() != 0;
    bool under1 = piece1 && undersew, under2 = piece2 && undersew;
    // A closed outline's single satin piece is a closed column.
    const int open = m_bOpen || piece2 ? 1 : 0;

    CSewFig run1, underFig1, satin1, run2, underFig2, satin2;
    Divide(division.Run(), r1, run1);
    Divide(division.Run(), r2, run2);
    if (under1)
        Divide(division.Satin(open, ZigzagBlockOutputType(1)), z1, underFig1);
    // Each satin division reports whether its sides came out switched. The join needs this to put
    // the two points of a rung in the right order.
    int s1 = 0, s2 = 0;
    if (piece1) {
        CDivider divider = division.Satin(open, ZigzagBlockOutputType(0));
        divider.Divide(z1, &satin1, 0, 0);
        s1 = divider.GetIsChidoriSwitched();
    }
    if (under2)
        Divide(division.Satin(1, ZigzagBlockOutputType(1)), z2, underFig2);
    if (piece2) {
        CDivider divider = division.Satin(1, ZigzagBlockOutputType(0));
        divider.Divide(z2, &satin2, 0, 0);
        s2 = divider.GetIsChidoriSwitched();
    }

    if (piece1 && piece2)
        JoinZigzagPieces(z1, z2, s1, s2, satin1, satin2, run2);

    if (under1 && under2) {
        // One under-sewing over the whole line: piece 1, then piece 2 back from the exit.
        Points joined(z1.m_pBuf.get(), z1.m_pBuf.get() + z1.m_nCount);
        for (int i = z2.m_nCount - 1; i >= 0; --i)
            if (joined.empty() || joined.back() != z2.m_pBuf[size_t(i)])
                joined.push_back(z2.m_pBuf[size_t(i)]);
        underFig1.RemoveAll();
        Divide(division.Satin(1, ZigzagBlockOutputType(1)), Buf(joined), underFig1);
        underFig2.RemoveAll();
        // The joined column already covers piece 2, so its own under-sewing must not be made as
        // well.
        under2 = false;
    }
    if (under1)
        CreateLineUnderSew(underFig1, division.width, 0, 0);
    if (under2)
        CreateLineUnderSew(underFig2, division.width, 0, 0);

    DWORD ends = 0;
    // A bit is set only when the satin is the outermost part on that side of the figure: 2
    // requires that nothing follows it, 1 that nothing comes before it. The rotation is taken
    // without the last point, which repeats the first on a closed piece.
    if (!m_bOpen && satin1.GetSize() > 0) {
        const int rot = CGeocmn::ChkPolyRot(z1.m_pBuf.get(), UINT(z1.m_nCount - 1));
        if (rot == 0 && run2.GetSize() == 0 && underFig2.GetSize() == 0 && satin2.GetSize() == 0)
            ends |= 2;
        if (rot == 1 && run1.GetSize() == 0 && underFig1.GetSize() == 0)
            ends |= 1;
    }

    // The order of sewing: for each piece the travel run, then the under-sewing, then the satin on
    // top of both.
    CSewFig figure;
    for (const CSewFig* part : {&run1, &underFig1, &satin1, &run2, &underFig2, &satin2})
        figure.Append(*part, 1);
    m_LineFig = figure;
    m_nZigzagEnds = ends;
    m_bLineFigValid = TRUE;
    // Reads m_LineFig, so the figure has to be stored first.
    GetZigzagFigureRect(m_rcBound);
}

// Divides a short satin round the corner at the exit and fits its end rungs to both pieces, so
// that they meet without a gap or overlap. A rung is a pair of neighbouring points in a segment's
// list. Does nothing if either piece has fewer than two points.
void CEmbPath::JoinZigzagPieces(const CPolylineBufI& z1, const CPolylineBufI& z2, int s1, int s2,
                                CSewFig& satin1, CSewFig& satin2, CSewFig& run2) {
    if (z1.m_nCount < 2 || z2.m_nCount < 2)
        return;
    // The last stretch of piece 1 up to the exit, then the point before the exit on piece 2.
    // Pieces ending (0,0) (10,0) and (20,5) (10,0) give the joint (0,0) (10,0) (20,5).
    CPolylineBufI joint;
    joint.AddPoint(z1.m_pBuf[size_t(z1.m_nCount - 2)]);
    joint.AddPoint(z1.m_pBuf[size_t(z1.m_nCount - 1)]);
    joint.AddPoint(z2.m_pBuf[size_t(z2.m_nCount - 2)]);
    CSewFig jointFig;
    CPoint third, fourth;
    const int sJ = DivideZigzagJoint(joint, third, fourth, jointFig);
    // A joint, piece or figure too short to hold the two points each step reads or writes is
    // left as its division made it.
    if (jointFig.GetSize() == 0)
        return;

    // The joint's end rungs lie on the pieces' last rungs: they go.
    CSewFigSeg& lastJoint = jointFig.GetAt(jointFig.GetSize() - 1);
    Points last = PointsOf(lastJoint);
    if (last.size() >= 2)
        last.resize(last.size() - 2);
    // Written back before the first segment is read. If the joint has one segment both names mean
    // the same one, and the second trim must start from the already shortened list.
    SetPointsOf(lastJoint, last);
    CSewFigSeg& firstJoint = jointFig.GetAt(0);
    Points first = PointsOf(firstJoint);
    first.erase(first.begin(), first.begin() + std::min<size_t>(2, first.size()));
    // A joint of one segment is trimmed at both ends.
    if (jointFig.GetSize() == 1)
        last = first;
    // A segment left with a single rung or less is no satin and goes. first and last are copies,
    // so their rungs can still be used below.
    if (first.size() > 2)
        SetPointsOf(firstJoint, first);
    else
        jointFig.RemoveAt(0);

    // The first satin piece ends on the joint's first rung.
    if (first.size() >= 2 && satin1.GetSize() > 0) {
        CSewFigSeg& seg = satin1.GetAt(satin1.GetSize() - 1);
        Points s = PointsOf(seg);
        if (s.size() >= 2) {
            // Piece 1 runs in the joint's direction, so the rung is taken as it stands and turned
            // round only if the piece's sides were switched.
            s[s.size() - 2] = s1 ? first[1] : first[0];
            s[s.size() - 1] = s1 ? first[0] : first[1];
            SetPointsOf(seg, s);
        }
    }
    // The second ends on the joint's last rung, and the second travel run starts at its middle.
    if (satin2.GetSize() > 0) {
        CSewFigSeg& seg = satin2.GetAt(satin2.GetSize() - 1);
        Points s = PointsOf(seg);
        if (last.size() >= 2 && s.size() >= 2) {
            const CPoint c = last[last.size() - 2], d = last[last.size() - 1];
            // Piece 2 runs towards the exit against the joint's direction, so equal switch states
            // mean that the sides are opposite and the rung is turned round: states 0 and 0 give
            // d, c, and states 0 and 1 give c, d.
            const CPoint x1 = sJ == s2 ? d : c, x2 = sJ == s2 ? c : d;
            s[s.size() - 2] = x1;
            s[s.size() - 1] = x2;
            SetPointsOf(seg, s);
            if (run2.GetSize() > 0) {
                CSewFigSeg& run = run2.GetAt(0);
                Points r = PointsOf(run);
                if (!r.empty()) {
                    // Keeps the start of the run in the middle of the satin: a rung from (10,0) to
                    // (10,20) puts it at (10,10).
                    r[0] = CPoint((x1.x + x2.x) / 2, (x1.y + x2.y) / 2);
                    SetPointsOf(run, r);
                }
            }
        }
    }
    // Appended last, because the step above looks for piece 1's final rung in the last segment of
    // satin1. Being part of satin1, the joint is sewn before run2.
    satin1.Append(jointFig, 1);
}

// Starts from the shape's rectangle and only widens it, so the result contains the shape even when
// the figure has no blocks.
void CEmbPath::GetZigzagFigureRect(CRect& rect) {
    rect = m_rcShape;
    for (int s = 0; s < m_LineFig.GetSize(); ++s) {
        const CSewFigSeg& seg = m_LineFig.GetAt(s);
        // Only blocks have the two sides read below; the travel runs do not count towards the
        // rectangle.
        if (!CSewFigSeg::IsBlock(seg.GetType()))
            continue;
        for (const CAnchorPoints* side : {&seg.GetPoints1(), &seg.GetPoints2()}) {
            for (const CAnchorPoint& p : *side) {
                rect.left = std::min<LONG>(rect.left, p.x);
                rect.top = std::min<LONG>(rect.top, p.y);
                rect.right = std::max<LONG>(rect.right, p.x);
                rect.bottom = std::max<LONG>(rect.bottom, p.y);
            }
        }
    }
}
