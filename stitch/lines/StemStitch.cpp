/*
 * Turns a line into slanted strokes joined by runs along its centre, leading from a start vertex
 * to an end vertex. The line is first walked into a list of records holding a centre, two stroke
 * ends, flags for the halves to sew and a start or end mark. The open or closed routine then
 * passes over that list several times, writing bare centres for travel and strokes for the visible
 * stitch, with the marks deciding where a pass begins or stops. Attributes, winding and direction
 * live in members that MakeStemStitchPolyline sets first, and the geometry and path methods depend
 * on them.
 */
#include "stitch/lines/StemStitch.h"

#include "stitch/lines/internal/LineWalk.h"

#include "geometry/FLine.h"
#include "geometry/Geocmn.h"

#include <cmath>
#include <numbers>
#include <vector>

using namespace linewalk;

namespace {

constexpr double kNoCorner = 0.3490658503988659;    // 20 degrees
constexpr double kSharpCorner = 1.0471975511965976; // 60 degrees
// Offset to each side of the drawn stroke, so a doubled stroke is 1.5 units apart.
constexpr float kDoubleStrokeGap = 0.75f;

// Corners of either kind split the line into stretches with their own spacing; a vertex with
// NoCorner is walked over and gets no record of its own.
enum Corner : int { NoCorner = 0, BisectorCorner = 1, SharpCorner = 2 };

bool EndMark(int mark) {
    return mark == StemMarkEnd || mark == StemMarkBoth;
}

} // namespace

void CStemStitch::MakeStemStitchPolyline(const CPolylineBufI& line, int start, int end, Stem_Attr attr,
                                         CPolylineBufI* out) {
    m_Attr = attr;
    // The winding only affects closed lines, where it picks the side to which strokes lean; the
    // count test keeps an empty line away from the rotation check.
    m_bTurning = line.m_nCount > 0 && CGeocmn::ChkPolyRot(line.m_pBuf.get(), UINT(line.m_nCount)) == 0;
    m_bReverse = end < start;
    m_bShortWay = !attr.bOpen && IsShortWay(line, start, end);
    // Copies, because dropping repeated points can renumber the two vertices; m_bReverse and
    // m_bShortWay are taken from the caller's indexes.
    int s = start, e = end;
    const CFPoints p = WithoutRepeats(line, &s, &e);
    // A line that never leaves its first point has nothing to walk along.
    if (p.GetSize() < 2) {
        out->Append(line);
        return;
    }
    StemList list;
    MakeStemDataList(p, s, e, &list);
    if (attr.bOpen)
        MakeStemPolyOpenPath(list, out);
    else
        MakeStemPolyClosePath(list, out);
}

// The lean away from square to the line, in radians: 90 degrees gives 0, 60 gives minus 30
// degrees.
float CStemStitch::Slant() const {
    return float(m_Attr.nAngle * std::numbers::pi / 180.0 - std::numbers::pi / 2.0);
}

// Edge1 and Edge2 lie opposite each other at equal distance from c. Dividing by the cosine
// lengthens a leaning stroke so that its reach across the line stays nWidth: with width 20 and
// angle 45, h is 14.14, which still reaches 10 to each side.
void CStemStitch::GetStemEdgePoint(const CFPoint& c, float a, CFPoint* edge1, CFPoint* edge2) const {
    const double x = Slant();
    const double h = m_Attr.nAngle == 90 ? m_Attr.nWidth / 2.0 : m_Attr.nWidth / std::cos(x) / 2.0;
    const double theta = !m_Attr.bOpen && !m_bTurning ? a + x : a - x;
    const double sn = std::sin(theta), cs = std::cos(theta);
    *edge1 = CFPoint(float(c.x - h * sn), float(c.y + h * cs));
    *edge2 = CFPoint(float(c.x + h * sn), float(c.y - h * cs));
}

// Fills the edges only for BisectorCorner; for the other two results they are left untouched.
int CStemStitch::CalcEdgeAngle(const CFPoint& p, const CFPoint& q, const CFPoint& r, CFPoint* edge1,
                               CFPoint* edge2) const {
    const double turn = TurnAngle(p, q, r);
    if (std::fabs(turn) < kNoCorner)
        return NoCorner;
    if (std::fabs(turn) >= kSharpCorner)
        return SharpCorner;
    const double theta = std::atan2(double(q.y) - p.y, double(q.x) - p.x);
    const double x = !m_Attr.bOpen && !m_bTurning ? Slant() : -Slant();
    const double h =
        m_Attr.nAngle == 90 ? m_Attr.nWidth / 2.0 : m_Attr.nWidth / std::cos(double(Slant())) / 2.0;
    // The stroke lies on the bisector of the corner, then leans by x. With a turn of 30 degrees
    // and no slant, phi is 150, beta1 is 105 and beta2 is minus 75: opposite directions, halfway
    // between the perpendiculars of the two segments. The sign of x must match GetStemEdgePoint,
    // or corner strokes would lean against their neighbours.
    const double phi = std::numbers::pi - turn;
    const double beta1 = std::numbers::pi - phi / 2.0 + x, beta2 = -phi / 2.0 + x;
    *edge1 = CFPoint(float(q.x + h * std::cos(theta + beta1)), float(q.y + h * std::sin(theta + beta1)));
    *edge2 = CFPoint(float(q.x + h * std::cos(theta + beta2)), float(q.y + h * std::sin(theta + beta2)));
    return BisectorCorner;
}

// Clears the mark on the stored copy, so that Mark alone decides which records are start or end.
void CStemStitch::AddStemdata(StemList* list, const CStemData& data) const {
    CStemData added = data;
    added.m_nMark = StemMarkNone;
    list->Add(added);
}

// A start or end vertex that has no record of its own marks the record before it.
void CStemStitch::Mark(StemList* list, int index, int start, int end) const {
    // Needs a list that already has a record. When start and end fall on the same record the marks
    // merge into StemMarkBoth, so neither is lost.
    int& mark = list->GetAt(list->GetUpperBound()).m_nMark;
    if (index == start && index == end)
        mark = StemMarkBoth;
    else if (index == start && (mark == StemMarkNone || mark == StemMarkEnd))
        mark = mark == StemMarkNone ? StemMarkStart : StemMarkBoth;
    else if (index == end && (mark == StemMarkNone || mark == StemMarkStart))
        mark = mark == StemMarkNone ? StemMarkEnd : StemMarkBoth;
}

// Needs at least two points, which the caller checks. Distances are measured along the line, not
// as chords, and start afresh at each corner.
void CStemStitch::MakeStemDataList(const CFPoints& p, int start, int end, StemList* list) {
    const int m = int(p.GetSize());
    CFPoint e1, e2;
    GetStemEdgePoint(p[0], Direction(p[0], p[1]), &e1, &e2);
    AddStemdata(list, CStemData(p[0], e1, e2, 1, 1, StemMarkNone));
    Mark(list, 0, start, end);

    std::vector<StemAnglePoint> corners; // in vertex order
    std::vector<int> cornerIndexes;
    for (int i = 1; i + 1 < m; ++i) {
        StemAnglePoint corner;
        const int kind = CalcEdgeAngle(p[i - 1], p[i], p[i + 1], &corner.Edge1, &corner.Edge2);
        if (kind == NoCorner)
            continue;
        corner.nIndex = i;
        corner.bSharp = kind == SharpCorner;
        corners.push_back(corner);
        cornerIndexes.push_back(i);
    }
    // Indexed by stretch, which rises by one at each corner, so one more entry than there are
    // corners is read.
    const std::vector<double> spacing = StretchSpacings(p, cornerIndexes, m_Attr.nSpace);

    size_t stretch = 0;
    CFPoint pos = p[0];
    int k = 0;
    while (k < m - 1) {
        // rem is the distance still to go to the next record, seg what is left of the current
        // segment. With spacing 10 and segments of 25 and 20 without a corner between them,
        // records fall at 10 and 20, then 5 into the second segment.
        double rem = spacing[stretch];
        double seg = Distance(pos, p[k + 1]);
        for (;;) {
            const float a = Direction(p[k], p[k + 1]);
            // A step ending within 0.01 of the vertex counts as reaching it, so a corner or the
            // line's end does not get a second record almost on top of its own.
            if (rem < seg && !CEMath::equal(seg, rem, 0.01) &&
                (Moves(pos, rem, a) || rem < spacing[stretch])) {
                pos = Advance(pos, rem, a);
                GetStemEdgePoint(pos, a, &e1, &e2);
                AddStemdata(list, CStemData(pos, e1, e2, 1, 1, StemMarkNone));
                break;
            }
            pos = p[k + 1];
            rem -= seg;
            ++k;
            if (k >= m - 1)
                break;
            seg = Distance(p[k], p[k + 1]);
            if (stretch < corners.size() && corners[stretch].nIndex == k) {
                const StemAnglePoint& corner = corners[stretch];
                // Both flags 0 make a sharp corner a bare centre point: the needle passes through
                // the vertex without a stroke.
                if (corner.bSharp)
                    AddStemdata(list, CStemData(p[k], CFPoint(), CFPoint(), 0, 0, StemMarkNone));
                else
                    AddStemdata(list, CStemData(p[k], corner.Edge1, corner.Edge2, 1, 1, StemMarkNone));
                ++stretch;
                Mark(list, k, start, end);
                break;
            }
            Mark(list, k, start, end);
        }
    }

    GetStemEdgePoint(p[m - 1], Direction(p[m - 2], p[m - 1]), &e1, &e2);
    // A ring ends with the half stroke of its closing point; the other half is the first record's.
    AddStemdata(list, CStemData(p[m - 1], e1, e2, 1, m_Attr.bOpen ? 1 : 0, StemMarkNone));
    // The extra centre record brings the needle back from the stroke's edge to the line, and as
    // the last record it takes the mark of the final vertex.
    if (m_Attr.bOpen)
        AddStemdata(list, CStemData(p[m - 1], CFPoint(), CFPoint(), 0, 0, StemMarkNone));
    Mark(list, m - 1, start, end);
}

// A full stroke goes from b to a. Sewing backward swaps the edges, as does an angle above 90, so
// the two together cancel out.
void CStemStitch::AddStemStitch(const CStemData& data, int bBackward, CPolylineBufI* out) const {
    const bool swap = (m_Attr.nAngle > 90) != (bBackward != 0);
    const CFPoint& a = swap ? data.m_Edge2 : data.m_Edge1;
    const CFPoint& b = swap ? data.m_Edge1 : data.m_Edge2;
    if (data.m_bEdge1 && data.m_bEdge2) {
        if (m_Attr.nType != 1) {
            WritePoint(b, out);
            WritePoint(a, out);
            return;
        }
        // Two strokes beside the one drawn, each from the B side to the A side.
        const CFLine stroke(a, b);
        CFLine normal;
        stroke.setup_vertical_line(&normal);
        const double nx = double(normal.m_ptEnd.x) - normal.m_ptStart.x;
        const double ny = double(normal.m_ptEnd.y) - normal.m_ptStart.y;
        CFPoint pp, qq;
        const double len = std::sqrt(nx * nx + ny * ny);
        // A normal without length cannot be scaled, and one with almost no x part gives no left
        // and right to sort by, so the offsets are set straight up and down.
        if (len == 0 || std::fabs(nx) < 1e-12) {
            pp = CFPoint(a.x, a.y + kDoubleStrokeGap);
            qq = CFPoint(a.x, a.y - kDoubleStrokeGap);
        } else {
            const float dx = float(nx / len * kDoubleStrokeGap), dy = float(ny / len * kDoubleStrokeGap);
            pp = CFPoint(a.x + dx, a.y + dy);
            qq = CFPoint(a.x - dx, a.y - dy);
            if (pp.x < qq.x)
                std::swap(pp, qq);
        }
        // Chooses which parallel stroke comes first. For a at (0, 0), b at (0, -10) and pp at
        // (0.75, 0), side is 0 and the stroke through qq leads.
        int side = 0;
        if (pp == a || pp == b)
            side = 1;
        else if (b.x < a.x)
            side = !stroke.judge_place_of_point(pp);
        else if (b.x == a.x)
            side = b.y <= a.y ? pp.x <= a.x : pp.x >= a.x;
        else
            side = stroke.judge_place_of_point(pp);
        CFLine first, second;
        stroke.setup_point_line(side ? pp : qq, &first);
        stroke.setup_point_line(side ? qq : pp, &second);
        const CFLine& m1 = m_Attr.nAngle < 91 ? first : second;
        const CFLine& m2 = m_Attr.nAngle < 91 ? second : first;
        WritePoint(m1.m_ptEnd, out);
        WritePoint(m1.m_ptStart, out);
        WritePoint(m2.m_ptEnd, out);
        WritePoint(m2.m_ptStart, out);
    } else if (data.m_bEdge1) {
        WritePoint(data.m_Center, out);
        WritePoint(a, out);
    } else if (data.m_bEdge2) {
        WritePoint(b, out);
        WritePoint(data.m_Center, out);
    } else {
        WritePoint(data.m_Center, out);
    }
}

// Both marked records are included; an end mark met before the start mark is passed over.
void CStemStitch::RunStartToEnd(const StemList& list, int step, CPolylineBufI* out) const {
    const int n = int(list.GetSize());
    bool writing = false;
    for (int i = step > 0 ? 0 : n - 1; i >= 0 && i < n; i += step) {
        const CStemData& d = list[i];
        if (!writing && (d.m_nMark == StemMarkStart || d.m_nMark == StemMarkBoth))
            writing = true;
        if (!writing)
            continue;
        WritePoint(d.m_Center, out);
        if (EndMark(d.m_nMark))
            return;
    }
}

void CStemStitch::RunToEnd(const StemList& list, int step, CPolylineBufI* out) const {
    const int n = int(list.GetSize());
    for (int i = step > 0 ? 0 : n - 1; i >= 0 && i < n; i += step) {
        WritePoint(list[i].m_Center, out);
        if (EndMark(list[i].m_nMark))
            return;
    }
}

// Runs from the marked record to the end of the list in the direction of step. bFirst and bLast
// tell whether those two outer points are written, so that joined passes need not repeat a point.
void CStemStitch::RunFromMarked(const StemList& list, int wanted, int step, bool bFirst, bool bLast,
                                CPolylineBufI* out) const {
    const int n = int(list.GetSize());
    int from = -1;
    for (int i = step > 0 ? 0 : n - 1; i >= 0 && i < n; i += step)
        if (list[i].m_nMark == wanted || list[i].m_nMark == StemMarkBoth) {
            from = i;
            break;
        }
    if (from < 0)
        return;
    const int last = step > 0 ? n - 1 : 0;
    for (int i = from;; i += step) {
        if ((i != from || bFirst) && (i != last || bLast))
            WritePoint(list[i].m_Center, out);
        if (i == last)
            break;
    }
}

// Sews from one end of the list up to and including the end record. True means that records beyond
// it are still without strokes.
bool CStemStitch::MakeStemPolyPsPeToSewEnd(const StemList& list, bool forward, CPolylineBufI* out) const {
    const int n = int(list.GetSize());
    const int step = forward ? 1 : -1;
    for (int i = forward ? 0 : n - 1; i >= 0 && i < n; i += step) {
        AddStemStitch(list[i], !forward, out);
        if (EndMark(list[i].m_nMark))
            return forward ? i < n - 1 : i > 0;
    }
    return false;
}

// With ten records, start 3 and end 7, centres run 3 to 0, strokes go 0 to 7, centres run 8 to 9
// and strokes return 9 to 7. Both sides are thus covered and the needle stops at the end record.
void CStemStitch::MakeStemPolyOpenPath(const StemList& list, CPolylineBufI* out) const {
    const int away = m_bReverse ? 1 : -1; // from the start record away from the end record
    RunFromMarked(list, StemMarkStart, away, true, true, out);
    if (!MakeStemPolyPsPeToSewEnd(list, away < 0, out))
        return;
    RunFromMarked(list, StemMarkEnd, -away, false, true, out);
    MakeStemPolyPsPeToSewEnd(list, away > 0, out);
}

void CStemStitch::MakeStemPolyClosePath(const StemList& list, CPolylineBufI* out) const {
    const int forward = m_bReverse ? -1 : 1;
    if (m_bShortWay) {
        RunStartToEnd(list, forward, out);
    } else {
        // The long way crosses the ring's seam. With eight records, start 2 and end 5, centres run
        // 2, 1, then 7, 6, 5; record 0 is left out because record 7 stands for the seam.
        RunFromMarked(list, StemMarkStart, -forward, true, false, out);
        RunToEnd(list, -forward, out);
    }
    // The strokes once round the ring, from the end record on to the end record again.
    const int n = int(list.GetSize());
    int i = 0;
    while (i < n && !EndMark(list[i].m_nMark))
        ++i;
    for (int j = i; j < n; ++j)
        AddStemStitch(list[j], 0, out);
    // The end record is sewn a second time to bring the needle back there. Without an end mark the
    // loop above adds nothing and this one sews the whole list once.
    for (int j = 0; j < n; ++j) {
        AddStemStitch(list[j], 0, out);
        if (EndMark(list[j].m_nMark))
            break;
    }
}
