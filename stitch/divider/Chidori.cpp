/*
 * Turns a polyline into a zigzag column: each segment gets two parallel rails, and the points
 * collect in m_Current as pairs, one point from each rail. MakeChidoriBlock walks the segments and
 * leaves each vertex to chidori_exec, which crosses the old rails with the new ones or hands a
 * sharp corner to a special treatment. A swap flag travels with the walk and tells which side
 * counts as rail 1 from there on. Finished pieces wait in m_Produced and reach the figure together
 * at the end, in sewing order. MakeReducedOutline stands apart from this and offsets an outline to
 * one side.
 */
#include "stitch/divider/internal/Chidori.h"

#include "stitch/model/SewFig.h"
#include "stitch/divider/internal/ZigzagGeometry.h"

#include "geometry/Geocmn.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

using namespace zigzag;

namespace {

// Rail crossings at least 1.8 widths apart make a wide joint.
std::int64_t WideLimit(int width) {
    // Compared with squared distances, so no root is taken: width 10 gives 100 * 324 / 100 = 324,
    // which is 18 squared. The multiplication is done in 64 bits and before the division, so only
    // the final result is truncated.
    return std::int64_t(width) * width * 18 * 18 / 100;
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// The point width units beyond p along the line, in the integer steps the fallback corner has
// always taken: the direction's components truncated, the x step from the slope.
CPoint StepBeyond(const CPoint& p, const CFLine& line, int width) {
    const auto truncated = [](float v) { return v >= 0 ? CEMath::floor(v) : CEMath::cell(v); };
    const int dx = truncated(line.m_ptEnd.x - line.m_ptStart.x),
              dy = truncated(line.m_ptEnd.y - line.m_ptStart.y);
    if (dx != 0 && dy != 0) {
        const double k = double(dy) / double(dx);
        // For width 10 along (3, 4) the slope is 4/3, so stepX is the root of 100 / 2.78, which is
        // 6, and the y step is 8.
        const int stepX = CEMath::round(std::sqrt(double(width) * width / (k * k + 1)));
        // On a steep line stepX can round to 0; the whole width then goes into y below.
        if (stepX != 0)
            return CPoint(p.x + Sign(dx) * stepX, p.y + Sign(dy) * std::abs(CEMath::round(stepX * k)));
    }
    // A direction truncated to (0, 0) also ends here, and as its sign is 0, p comes back
    // unchanged.
    if (dx == 0 || dy != 0)
        return CPoint(p.x, p.y + Sign(dy) * width);
    return CPoint(p.x + Sign(dx) * width, p.y);
}

} // namespace

// Without bSwap rail 1 is the right-hand rail. Both rails keep the segment's own direction and
// length, which lets the joints use their start and end points as the square ends of the column.
void CChidori::get_both_side_line(const CFLine& seg, int bSwap, CFLine* rail1, CFLine* rail2) const {
    CFPoint plus, minus;
    PointsAtDistance(Perpendicular(seg), double(m_nWidth / 2), &plus, &minus);
    const CFPoint& right = RightOf(seg, plus) ? plus : minus;
    const CFPoint& left = RightOf(seg, plus) ? minus : plus;
    const float dx = seg.m_ptEnd.x - seg.m_ptStart.x, dy = seg.m_ptEnd.y - seg.m_ptStart.y;
    const CFLine r(right, CFPoint(right.x + dx, right.y + dy)), l(left, CFPoint(left.x + dx, left.y + dy));
    *rail1 = bSwap ? l : r;
    *rail2 = bSwap ? r : l;
}

// Emptying m_Current matters: the points added next belong to a new piece.
void CChidori::CloseBlock(SewFigSegType kind) {
    m_Produced.push_back({kind, m_Current});
    m_Current.RemoveAll();
}

// A closed line (bOpen 0) must repeat its first point at the end, because the closing joint takes
// the last vertex as the start of the first segment.
void CChidori::MakeChidoriBlock(const CPolylineBufI& polyline, CSewFig* fig, int bOpen) {
    m_Current.RemoveAll();
    m_Produced.clear();
    m_bSwitched = 0;
    const int n = polyline.m_nCount;
    const CPoint* v = polyline.m_pBuf.get();
    int next = 1;
    while (next < n && v[next] == v[0])
        ++next;
    // With no two different points there is no direction to offset from, and the figure is left as
    // it was.
    if (next >= n)
        return;

    int swap = 0;
    CPoint segStart = v[0], segEnd = v[next];
    CFLine seg = Line(segStart, segEnd), rail1, rail2;
    get_both_side_line(seg, swap, &rail1, &rail2);
    AddPair(Round(rail1.m_ptStart), Round(rail2.m_ptStart));
    // Kept for the closing joint, since the walk overwrites segEnd and the rails.
    const CPoint firstEnd = segEnd;
    CFLine first1 = rail1, first2 = rail2;

    const auto joint = [&](const CPoint& newEnd, const CFLine& new1, const CFLine& new2) {
        Joint j;
        j.prevStart = segStart;
        j.vertex = segEnd;
        j.newEnd = newEnd;
        j.prevSeg = seg;
        j.newSeg = Line(segEnd, newEnd);
        j.p1 = rail1;
        j.p2 = rail2;
        j.n1 = new1;
        j.n2 = new2;
        // May exchange j.n1 and j.n2 and flip swap together; the rails taken back from j therefore
        // match the flag that get_both_side_line receives for the next segment.
        chidori_exec(j, &swap);
        rail1 = j.n1;
        rail2 = j.n2;
    };
    for (int i = next + 1; i < n; ++i) {
        // A repeated point would make a segment without direction.
        if (v[i] == segEnd)
            continue;
        CFLine new1, new2;
        get_both_side_line(Line(segEnd, v[i]), swap, &new1, &new2);
        joint(v[i], new1, new2);
        segStart = segEnd;
        segEnd = v[i];
        seg = Line(segStart, segEnd);
    }
    // Holds the state at the end of the walk; a flip in the closing joint below no longer changes
    // it.
    m_bSwitched = swap;
    AddPair(Round(rail1.m_ptEnd), Round(rail2.m_ptEnd));

    if (!bOpen) {
        // The square end pair just added gives way to the pair or pairs of the closing joint.
        m_Current.RemoveAt(m_Current.GetSize() - 1);
        m_Current.RemoveAt(m_Current.GetSize() - 1);
        if (swap)
            std::swap(first1, first2);
        // The closing joint turns from the last segment into the first, which the walk began with.
        joint(firstEnd, first1, first2);
        // The last pair of the closing joint also replaces the opening pair, so that the column
        // starts where it ends.
        CPoint a, b;
        m_Current.GetAt(m_Current.GetSize() - 2, &a);
        m_Current.GetAt(m_Current.GetSize() - 1, &b);
        // The opening pair was laid with swap 0, so after an odd number of flips the closing pair
        // goes in crosswise.
        if (m_Produced.empty()) {
            m_Current.SetAt(0, swap ? b : a);
            m_Current.SetAt(1, swap ? a : b);
        } else {
            // The first piece is always a block: a run follows the block it leaves.
            m_Produced.front().points.SetAt(0, a);
            m_Produced.front().points.SetAt(1, b);
        }
    }
    CloseBlock(SewFigBlock12);
    for (const Piece& piece : m_Produced)
        fig->Add(CSewFigSeg(piece.kind, piece.points, 103));
    m_Produced.clear();
}

// Two cases add their own points and return; the others settle x1 and x2 and share the AddPair at
// the end. The width test uses the plain crossings, before any exchange.
void CChidori::chidori_exec(Joint& j, int* pSwap) {
    j.x1 = RoundedCross(j.p1, j.n1);
    j.x2 = RoundedCross(j.p2, j.n2);
    const bool wide = SquaredDistance(j.x1, j.x2) >= WideLimit(m_nWidth);
    const float angle = CGeocmn::Angle(j.vertex, j.prevStart, j.newEnd);

    if (j.p1.check_same_katamuki(j.n1) && !j.p1.check_same_direction(j.n1)) {
        // The line turns straight back: the zigzag goes on from the other rail.
        std::swap(j.x1, j.x2);
        std::swap(j.n1, j.n2);
        *pSwap = !*pSwap;
    } else if (m_SharpCornerType == SharpCornerCrossOver && wide) {
        // Here each old rail meets the new rail of the other side. If rail 1's crossing lies
        // within 1.8 widths of its end, the rails change sides; otherwise the fallback corner is
        // sewn and the sides stay.
        j.x1 = RoundedCross(j.p1, j.n2);
        j.x2 = RoundedCross(j.p2, j.n1);
        if (SquaredDistance(j.x1, Round(j.p1.m_ptEnd)) < WideLimit(m_nWidth)) {
            std::swap(j.n1, j.n2);
            *pSwap = !*pSwap;
        } else {
            chidori_expert_revise(j);
        }
    } else if (m_SharpCornerType == SharpCornerCut && wide && m_nWidth < 60 && (angle < 10 || angle > 350)) {
        // The angle test catches a spike on either hand: 5 and 355 degrees both count as very
        // sharp.
        VerySharpCorner(j);
        return;
    } else if (m_SharpCornerType == SharpCornerCut && wide) {
        CornerCut(j);
        return;
    }
    AddPair(j.x1, j.x2);
}

// Adds two pairs itself and leaves the third in x1 and x2 for the AddPair of chidori_exec, so it
// must be followed by that call.
void CChidori::chidori_expert_revise(Joint& j) {
    const CPoint x1 = Round(j.p1.m_ptEnd);
    AddPoint(x1);
    AddPoint(Round(j.p2.m_ptEnd));
    AddPoint(x1);
    AddPoint(StepBeyond(x1, j.p1, m_nWidth));
    j.x1 = x1;
    j.x2 = Round(j.n2.m_ptStart);
}

void CChidori::MakeReducedOutline(const CPolylineBufI& outline, CPolylineBufI* out) const {
    const int n = outline.m_nCount;
    const CPoint* v = outline.m_pBuf.get();
    const std::int64_t limit = std::int64_t(m_nWidth) * m_nWidth;
    int first = 0;
    // Starts at the first segment longer than the width. If there is none, out gets no points.
    while (first + 1 < n && SquaredDistance(v[first], v[first + 1]) <= limit)
        ++first;
    if (first + 1 >= n)
        return;
    const bool rightSide = CGeocmn::ChkPolyRot(v, UINT(n)) == 1;
    const auto offsetLine = [&](int i) {
        const CFLine seg = Line(v[i], v[i + 1]);
        CFPoint plus, minus;
        PointsAtDistance(Perpendicular(seg), double(m_nWidth), &plus, &minus);
        const CFPoint& p = RightOf(seg, plus) == rightSide ? plus : minus;
        return CFLine(
            p, CFPoint(p.x + (seg.m_ptEnd.x - seg.m_ptStart.x), p.y + (seg.m_ptEnd.y - seg.m_ptStart.y)));
    };
    const CFLine firstLine = offsetLine(first);
    CFLine current = firstLine;
    // The first corner needs the last offset line, so its slot is reserved now and filled at the
    // end.
    const int placeholder = out->m_nCount;
    out->AddPoint(CPoint(0, 0));
    std::int64_t sum = 0;
    for (int i = first + 1; i + 1 < n; ++i) {
        // Squared lengths are summed, not lengths: at width 10 the limit is 100, so two segments
        // of 8 (64 + 64) pass at the second, while two of 7 (49 + 49) are still skipped.
        sum += SquaredDistance(v[i], v[i + 1]);
        if (sum <= limit)
            continue;
        // Shorter segments on the way are bridged by the next long enough stretch.
        sum = 0;
        const CFLine line = offsetLine(i);
        out->AddPoint(RoundedCross(current, line));
        current = line;
    }
    const CPoint closing = RoundedCross(current, firstLine);
    // Written at both ends, which makes the result a closed outline. The check below covers a
    // placeholder that could not be added.
    out->AddPoint(closing);
    if (placeholder < out->m_nCount)
        out->m_pBuf[size_t(placeholder)] = closing;
}
