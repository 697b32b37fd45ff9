// Anchor positions of the outline object: (anchor segment, fraction of its length) and their
// conversions to design points, outline segments and indexes and back, shifting along the
// outline, and the four entry and exit positions.
#include "editor/model/objects/path/EmbPath.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "geometry/LLine.h"

#include "platform/core/base/Exceptions.h"

#include <cmath>

namespace {

// Slack for lengths measured along the outline, in the outline's own units.
constexpr float kPosTolerance = 1e-5f;
// Two fractions closer than this are the same position.
constexpr float kSameFraction = 1e-6f;

// The subtraction is done in double, so that far apart integer coordinates cannot overflow.
float Dist(const CPoint& a, const CPoint& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return float(std::sqrt(dx * dx + dy * dy));
}

float Dist(const CFPoint& a, const CFPoint& b) { return float(std::hypot(double(b.x) - a.x, double(b.y) - a.y)); }

bool NearZero(float v) { return CEMath::equal(v, 0.0f, kPosTolerance); }

// A running length reaches the target when within the tolerance of it or beyond.
bool Reaches(float s, float target) {
    // Float sums can end a hair short of the target; without the slack a walk would step past the
    // point where the position lies.
    return CEMath::equal(s, target, kPosTolerance) || CEMath::graterthan(s, target, kPosTolerance);
}

// The ends of anchor segment k in a polyline; an anchor segment the list does not hold, or one
// that names points the polyline does not have, raises the invalid-argument exception.
template <class Buf> void Span(const Buf& polyline, const CWordArray& anchors, int k, int& start, int& end) {
    // An anchor entry is the index of its segment's last point, which is also the first point of
    // the next segment. With anchors 3, 5, 9 segment 1 runs from point 3 to point 5.
    end = anchors.GetAt(k);
    start = k == 0 ? 0 : anchors.GetAt(k - 1);
    if (end >= polyline.m_nCount || start > end)
        AfxThrowInvalidArgException();
}

template <class Buf> float Length(const Buf& polyline, int start, int end) {
    float s = 0.0f;
    for (int j = start + 1; j <= end; ++j)
        s += Dist(polyline.m_pBuf[size_t(j - 1)], polyline.m_pBuf[size_t(j)]);
    return s;
}

// The walk along anchor segment k to f times its length.
struct Walk {
    // ZeroLength takes precedence over the other two; j then still tells whether a step reached
    // the target, since a step's end point is at least 1 and 0 means none.
    enum Result { ZeroLength, Reached, NotReached } result = NotReached;
    int start = 0;
    int end = 0;
    int j = 0;         // the point whose step reached the target
    float s = 0.0f;    // the length before that step
    float d = 0.0f;    // that step's length
    float target = 0.0f;
};

template <class Buf> Walk WalkAnchor(const Buf& polyline, const CWordArray& anchors, int k, float f) {
    Walk w;
    Span(polyline, anchors, k, w.start, w.end);
    const float len = Length(polyline, w.start, w.end);
    w.target = len * f;
    // The walk goes on even without length, because GetOutlineIndexAt needs the j it finds.
    if (NearZero(len))
        w.result = Walk::ZeroLength;
    for (int j = w.start + 1; j <= w.end; ++j) {
        const float d = Dist(polyline.m_pBuf[size_t(j - 1)], polyline.m_pBuf[size_t(j)]);
        if (Reaches(w.s + d, w.target)) {
            if (w.result != Walk::ZeroLength)
                w.result = Walk::Reached;
            w.j = j;
            w.d = d;
            return w;
        }
        w.s += d;
    }
    if (w.result != Walk::ZeroLength)
        w.result = Walk::NotReached;
    return w;
}

template <class Buf> void SegmentAt(const Buf& polyline, const CWordArray& anchors, int k, float f, int& i, float& t) {
    const Walk w = WalkAnchor(polyline, anchors, k, f);
    if (w.result == Walk::ZeroLength) {
        i = w.start;
        t = 0.0f;
    } else if (w.result == Walk::Reached) {
        i = w.j - 1;
        // Repeated points make a step of length 0, which must not be divided by.
        t = w.d > 0.0f ? (w.target - w.s) / w.d : 0.0f;
        // A negative fraction would give t below 0, and the tolerance in Reaches can let t come
        // out slightly above 1.
        t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    } else {
        // A segment of a single point has no length and was answered above, so end - 1 does not
        // fall before the start.
        i = w.end - 1;
        t = 1.0f;
    }
}

} // namespace

// Reads the outline as it stands; callers bring it up to date first, or the indexes would belong
// to an older shape.
void CEmbPath::AnchorSpan(int k, int& start, int& end) { Span(m_Outline, m_OutlineAnchors, k, start, end); }

void CEmbPath::AnchorSpanF(int k, int& start, int& end) { Span(m_OutlineF, m_OutlineAnchorsF, k, start, end); }

float CEmbPath::SpanLength(int start, int end) const { return Length(m_Outline, start, end); }

// The answer is -1 when the outline has no anchors.
int CEmbPath::GetLastAnchorSegment() {
    UpdateOutline();
    return int(m_OutlineAnchors.GetSize()) - 1;
}

float CEmbPath::GetAnchorSegmentLength(int k) {
    UpdateOutline();
    int start = 0, end = 0;
    AnchorSpan(k, start, end);
    return SpanLength(start, end);
}

float CEmbPath::GetAnchorSegmentLengthF(int k) {
    UpdateOutline();
    int start = 0, end = 0;
    AnchorSpanF(k, start, end);
    return Length(m_OutlineF, start, end);
}

// The point is left unrounded. The two sides differ: a fraction below 0 runs on backwards past the
// start, while one above 1 stops at the segment's end.
void CEmbPath::GetPointAtAnchorPos(int k, float f, float& x, float& y) {
    UpdateOutline();
    const Walk w = WalkAnchor(m_Outline, m_OutlineAnchors, k, f);
    const CPoint* p = m_Outline.m_pBuf.get();
    if (w.result == Walk::ZeroLength) {
        x = float(p[w.start].x);
        y = float(p[w.start].y);
    } else if (w.result == Walk::Reached) {
        // A negative fraction lies on the extension back beyond the segment's start.
        const float u = w.d > 0.0f ? (w.target - w.s) / w.d : 0.0f;
        const CPoint& a = p[w.j - 1];
        const CPoint& b = p[w.j];
        x = float(a.x) + u * float(b.x - a.x);
        y = float(a.y) + u * float(b.y - a.y);
    } else {
        x = float(p[w.end].x);
        y = float(p[w.end].y);
    }
}

void CEmbPath::GetOutlineSegmentAt(int k, float f, int& i, float& t) {
    UpdateOutline();
    SegmentAt(m_Outline, m_OutlineAnchors, k, f, i, t);
}

void CEmbPath::GetOutlineSegmentAtF(int k, float f, int& i, float& t) {
    UpdateOutline();
    SegmentAt(m_OutlineF, m_OutlineAnchorsF, k, f, i, t);
}

// Answers the outline point behind which the position belongs, as MakeEntryExitPolyline needs it
// for inserting. For a segment from point 3 to point 5, f = 0 gives 3 and f = 1 gives 5.
void CEmbPath::GetOutlineIndexAt(int k, float f, int& i) {
    UpdateOutline();
    Walk w = WalkAnchor(m_Outline, m_OutlineAnchors, k, f);
    // Without the zero-length shortcut: the walk decides.
    if (w.result == Walk::ZeroLength)
        w.result = w.j > 0 ? Walk::Reached : Walk::NotReached;
    // Only a fraction of exactly 1 takes the far point of the step; anything less belongs behind
    // the near point, even when it lies very close to the far one.
    if (w.result == Walk::Reached)
        i = f == 1.0f && w.j < m_Outline.m_nCount ? w.j : w.j - 1;
    else
        i = w.end;
}

// The way back from GetOutlineSegmentAt: outline segment i and fraction t become an anchor segment
// and a fraction of its length. The first anchor segment ending after i is taken, so with anchors
// 3, 5, 9 point 3 belongs to segment 1, at its start, and point 9 to the last, at its end.
void CEmbPath::AnchorPosFromOutlinePos(int i, float t, int& k, float& f) {
    const int last = int(m_OutlineAnchors.GetSize()) - 1;
    k = last;
    for (int a = 0; a <= last; ++a) {
        if (int(m_OutlineAnchors.GetAt(a)) > i) {
            k = a;
            break;
        }
    }
    int start = 0, end = 0;
    AnchorSpan(k, start, end);
    if (i < start || i >= m_Outline.m_nCount)
        AfxThrowInvalidArgException();
    const CPoint* p = m_Outline.m_pBuf.get();
    float s = SpanLength(start, i);
    // The last point has no segment behind it, so t is ignored there.
    if (i + 1 < m_Outline.m_nCount) {
        const double px = (1.0 - t) * p[i].x + double(t) * p[i + 1].x;
        const double py = (1.0 - t) * p[i].y + double(t) * p[i + 1].y;
        s += float(std::hypot(px - p[i].x, py - p[i].y));
    }
    const float len = SpanLength(start, end);
    f = len != 0.0f ? s / len : 0.0f;
}

// Moves a position by a length along the outline, backwards when distance is negative. With
// segments of 10, 20 and 30, starting at (0, 0.5) and going 15 gives p = 20; taking off the first
// 10 leaves 10 in segment 1, so the answer is (1, 0.5). Going -15 on a closed outline gives p =
// -10, then 20 in segment 2, a fraction of two thirds.
void CEmbPath::OffsetAnchorPos(int k, float f, float distance, int& k2, float& f2) {
    UpdateOutline();
    const int last = int(m_OutlineAnchors.GetSize()) - 1;
    auto lengthOf = [&](int seg) {
        int start = 0, end = 0;
        AnchorSpan(seg, start, end);
        return SpanLength(start, end);
    };
    float len = lengthOf(k);
    float p = len * f + distance;
    k2 = k;
    f2 = 0.0f;
    // An infinite or undefined length would not end the walk, so the start of segment k is
    // answered.
    if (!std::isfinite(p))
        return;

    // The walk below steps one anchor segment at a time. A shift of many laps, or a closed
    // outline of no length, would make it run on and on: after two laps the rest of the way is
    // taken modulo a lap, and an outline without length answers the start of the segment.
    const int maxSteps = 2 * (last + 1) + 2;
    int steps = 0;
    auto tooFar = [&]() {
        if (++steps <= maxSteps)
            return false;
        const float lap = SpanLength(0, m_OutlineAnchors.GetAt(last));
        if (NearZero(lap))
            return true;
        // fmod keeps the sign, so a backward walk stays backward: with a lap of 60, -250 becomes
        // -10. The counter is set far below zero to leave room for the rest of the way.
        p = std::fmod(p, lap);
        steps = -maxSteps * 2;
        return false;
    };

    if (distance < 0.0f) {
        for (;;) {
            // Without this a rounding error just below 0 would send the position into the previous
            // segment.
            if (NearZero(p))
                p = 0.0f;
            if (p >= 0.0f)
                break;
            if (k == 0) {
                if (m_bOpen) {
                    k2 = 0;
                    f2 = 0.0f;
                    return;
                }
                k = last;
            } else {
                --k;
            }
            // The length must follow the new k before p is changed, since p counts from the start
            // of segment k.
            len = lengthOf(k);
            p += len;
            if (tooFar()) {
                k2 = k;
                return;
            }
        }
    } else {
        for (;;) {
            if (NearZero(p))
                p = 0.0f;
            // The end of a segment does not count as inside it, so a position there becomes the
            // start of the next one, and segments without length are passed over.
            if (CEMath::graterthan(len, p, kPosTolerance))
                break;
            p -= len;
            if (k == last) {
                // An open outline has nothing beyond its ends, so the position stops at the last
                // one.
                if (m_bOpen) {
                    k2 = last;
                    f2 = 1.0f;
                    return;
                }
                k = 0;
            } else {
                ++k;
            }
            len = lengthOf(k);
            if (tooFar()) {
                k2 = k;
                return;
            }
        }
    }
    k2 = k;
    f2 = len != 0.0f ? p / len : 0.0f;
}

// The direction is that of the polyline step holding the position; exactly on a corner it is the
// step leading into it. Without length, or past the end, the angle is 0.
float CEmbPath::GetAnchorSegmentAngle(int k, float f) {
    UpdateOutline();
    const Walk w = WalkAnchor(m_Outline, m_OutlineAnchors, k, f);
    if (w.result != Walk::Reached)
        return 0.0f;
    return CLLine(m_Outline.m_pBuf[size_t(w.j - 1)], m_Outline.m_pBuf[size_t(w.j)]).GetAngle();
}

// ---- The four positions

BOOL CEmbPath::SetPosition(AnchorPos& pos, int k, float f) {
    // A change too small to count keeps the old value and answers FALSE, which spares the setters
    // from throwing away valid stitches.
    if (pos.seg == k && CEMath::equal(pos.frac, f, kSameFraction))
        return FALSE;
    pos = AnchorPos{k, f};
    return TRUE;
}

// A line position drops the line figure, the line stitches and the under-sewing, whereas the
// region setters below invalidate all stitches.
void CEmbPath::SetLineEntryPos(int k, float f) {
    if (SetPosition(m_LineEntry, k, f)) {
        InvalidateLineFigure();
        m_bLineSewValid = FALSE;
        m_bUnderSewValid = FALSE;
    }
}

void CEmbPath::SetLineExitPos(int k, float f) {
    if (SetPosition(m_LineExit, k, f)) {
        InvalidateLineFigure();
        m_bLineSewValid = FALSE;
        m_bUnderSewValid = FALSE;
    }
}

void CEmbPath::SetRegionEntryPos(int k, float f) {
    if (SetPosition(m_RegionEntry, k, f)) {
        InvalidateLineFigure();
        InvalidateAllStitches();
    }
}

void CEmbPath::SetRegionExitPos(int k, float f) {
    if (SetPosition(m_RegionExit, k, f)) {
        InvalidateLineFigure();
        InvalidateAllStitches();
    }
}

// Both region parts share one position; any other part value falls to the line's.
void CEmbPath::GetEntryPos(int part, int& k, float& f) const {
    Unpack(part == EMB_PART_REGION || part == EMB_PART_REGION2 ? m_RegionEntry : m_LineEntry, k, f);
}

void CEmbPath::GetExitPos(int part, int& k, float& f) const {
    Unpack(part == EMB_PART_REGION || part == EMB_PART_REGION2 ? m_RegionExit : m_LineExit, k, f);
}

void CEmbPath::SetEntryPos(int part, int k, float f) {
    if (part == EMB_PART_REGION || part == EMB_PART_REGION2)
        SetRegionEntryPos(k, f);
    else
        SetLineEntryPos(k, f);
}

void CEmbPath::SetExitPos(int part, int k, float f) {
    if (part == EMB_PART_REGION || part == EMB_PART_REGION2)
        SetRegionExitPos(k, f);
    else
        SetLineExitPos(k, f);
}

namespace {

// Rounding also absorbs the float error of the walk, so a position on an outline point compares
// equal to it in MakeEntryExitPolyline.
CPoint Rounded(float x, float y) { return CPoint(CEMath::round(x), CEMath::round(y)); }

} // namespace

CPoint CEmbPath::GetLineEntryPoint() {
    float x = 0.0f, y = 0.0f;
    GetPointAtAnchorPos(m_LineEntry.seg, m_LineEntry.frac, x, y);
    return Rounded(x, y);
}

CPoint CEmbPath::GetLineExitPoint() {
    float x = 0.0f, y = 0.0f;
    GetPointAtAnchorPos(m_LineExit.seg, m_LineExit.frac, x, y);
    return Rounded(x, y);
}

CPoint CEmbPath::GetRegionEntryPoint() {
    float x = 0.0f, y = 0.0f;
    GetPointAtAnchorPos(m_RegionEntry.seg, m_RegionEntry.frac, x, y);
    return Rounded(x, y);
}

CPoint CEmbPath::GetRegionExitPoint() {
    float x = 0.0f, y = 0.0f;
    GetPointAtAnchorPos(m_RegionExit.seg, m_RegionExit.frac, x, y);
    return Rounded(x, y);
}

namespace {

CFPoint FloatPointAt(const CPolylineBufF& q, int i, float t) {
    const int n = q.m_nCount;
    const CFPoint& a = q.m_pBuf[size_t(i % n)];
    // The index wraps because a segment without length can answer the outline's last point, which
    // has no next one.
    const CFPoint& b = q.m_pBuf[size_t((i + 1) % n)];
    return CFPoint((1.0f - t) * a.x + t * b.x, (1.0f - t) * a.y + t * b.y);
}

} // namespace

CFPoint CEmbPath::GetRegionEntryPointF() {
    int i = 0;
    float t = 0.0f;
    GetOutlineSegmentAtF(m_RegionEntry.seg, m_RegionEntry.frac, i, t);
    // The call above has refreshed the float outline, so i and t fit the points read here.
    return FloatPointAt(m_OutlineF, i, t);
}

CFPoint CEmbPath::GetRegionExitPointF() {
    int i = 0;
    float t = 0.0f;
    GetOutlineSegmentAtF(m_RegionExit.seg, m_RegionExit.frac, i, t);
    return FloatPointAt(m_OutlineF, i, t);
}

// The nearest place comes back as a polyline segment and a fraction of it, and is turned into an
// anchor position, the form in which the four positions are stored.
CEmbPath::AnchorPos CEmbPath::NearestPosition(int x, int y) {
    int seg = 0;
    float t = 0.0f;
    CGeocmn::GetPolyPointNearestPoint(m_Outline.m_pBuf.get(), UINT(m_Outline.m_nCount), CPoint(x, y), seg, t);
    AnchorPos pos;
    AnchorPosFromOutlinePos(seg, t, pos.seg, pos.frac);
    return pos;
}

void CEmbPath::SetRegionEntryNear(int x, int y) {
    const AnchorPos pos = NearestPosition(x, y);
    SetRegionEntryPos(pos.seg, pos.frac);
}

void CEmbPath::SetRegionExitNear(int x, int y) {
    const AnchorPos pos = NearestPosition(x, y);
    SetRegionExitPos(pos.seg, pos.frac);
}

void CEmbPath::SetLineEntryNear(int x, int y) {
    const AnchorPos pos = NearestPosition(x, y);
    SetLineEntryPos(pos.seg, pos.frac);
}

void CEmbPath::SetLineExitNear(int x, int y) {
    const AnchorPos pos = NearestPosition(x, y);
    SetLineExitPos(pos.seg, pos.frac);
}

void CEmbPath::ResetOutlineParams() {
    // Asking for the last segment first also refreshes the outline, so the exits go to the end of
    // the current shape.
    const int last = GetLastAnchorSegment();
    SetLineEntryPos(0, 0.0f);
    SetLineExitPos(last, 1.0f);
    SetRegionEntryPos(0, 0.0f);
    SetRegionExitPos(last, 1.0f);
}
