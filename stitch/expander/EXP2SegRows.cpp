// The stitch rows of fills: making a row and sewing a segment's rows into needle points.
#include "stitch/expander/internal/EXP2Seg.h"

#include "stitch/expander/Expander2.h"
#include "stitch/expander/RunSpacing.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"
#include "stitch/expander/internal/LineSeg.h"
#include "stitch/expander/internal/StraightRun.h"
#include "stitch/expander/internal/WalkLimits.h"
#include "stitch/patterns/internal/TransStamp.h"
#include "stitch/patterns/internal/TransStampIndex.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "stitch/model/internal/PointMath.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// No needle of a row lies closer than this to a row end, and none closer than a unit to another.
constexpr double rowEndMargin = 3.0;
// Rows this short or shorter get no needles inside.
constexpr double shortRow = 15.0;
// A turn shorter than this gets no needle at the row end (turning rows).
constexpr double turnNeedleMin = 5.0;
// Lead candidates near the way into (out of) a row within these are left out.
constexpr float leadNear = 5.0f;
constexpr float leadClose = 2.0f;
// The margins are compared in units with this to spare, so that float rounding does not decide a
// needle that lies exactly on one: a crossing exactly 3 units from a row end is kept, a placed
// needle exactly 3 units inside a piece is not (it must lie more than 3 inside).
constexpr double marginSlack = 1e-3;
// Before a row this far away every lead-in candidate is kept.
constexpr double leadInFar = 100.0;
// The closing stitches after the last row are divided when longer than the tatami pitch plus this.
constexpr double closingSlack = 10.0;
// Refining tolerance of the lead-in and lead-out runs.
constexpr double leadTolerance = 2.0;
// Rows up to this long have their float needle parameters within 2^-23 of a unit's share of the
// row: the needles they place lie within an eighth of a unit of the pitch apart.
constexpr double kNearRowLength = 0x1p20;

// Equal to the last bit (the points' == allows a tolerance).
bool SameCoordinates(const CFPoint& a, const CFPoint& b) { return a.x == b.x && a.y == b.y; }

// Points the same once rounded: found so at once when they are one (as a run block's first row
// starts where the needle stands, and its last ends at the segment's end).
bool SameRounded(const CFPoint& a, const CFPoint& b) {
    return SameCoordinates(a, b) || (RoundNeedleCoordinate(a.x) == RoundNeedleCoordinate(b.x) &&
           RoundNeedleCoordinate(a.y) == RoundNeedleCoordinate(b.y));
}

// (a - o) x (b - o).
double Cross(const CFPoint& o, const CFPoint& a, const CFPoint& b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// The single step that brings a phase (percent of the pitch) back toward 0 to 100. Without a
// branch where the vector unit can choose: which way a phase falls changes from row to row, and a
// wrong guess costs more than both sums.
double IntoRange(double phase) {
#if defined(__SSE2__)
    const __m128d hundred = _mm_set_sd(100.0);
    __m128d p = _mm_set_sd(phase);
    const __m128d below = _mm_cmplt_sd(p, _mm_setzero_pd());
    p = _mm_or_pd(_mm_andnot_pd(below, p), _mm_and_pd(below, _mm_add_sd(p, hundred)));
    const __m128d above = _mm_cmpgt_sd(p, hundred);
    p = _mm_or_pd(_mm_andnot_pd(above, p), _mm_and_pd(above, _mm_sub_sd(p, hundred)));
    return _mm_cvtsd_f64(p);
#else
    if (phase < 0)
        phase += 100;
    if (phase > 100)
        phase -= 100;
    return phase;
#endif
}

// Needles from the phase on at the pitch, none within 3 units of the row end, each handed to
// place as its row parameter; the phase of the first needle that did not fit.
template <class Place>
[[gnu::always_inline]] inline double WalkAlongRow(double length, double pitch, double phase, Place place) {
    if (length <= shortRow)
        return length * 100 / pitch - phase;
    const double offset = phase / 100 * pitch;
    double t = (offset < rowEndMargin ? rowEndMargin : offset) / length;
    for (int k = 1; (1 - t) * length > rowEndMargin; ++k) {
        place(float(t));
        t = (k * pitch + offset) / length;
    }
    return (1 - t) * 100 * length / pitch;
}

[[gnu::always_inline]] inline double PlaceAlongRow(double length, double pitch, double phase,
                                                   std::vector<float>& out) {
    return WalkAlongRow(length, pitch, phase, [&out](float t) { out.push_back(t); });
}

// Whether WalkAlongRow hands over its needles in order: all but the first lie a pitch apart,
// and the first, kept 3 units off the row start, lies before the second unless the pitch is
// below 3 units.
bool WalksInOrder(double length, double pitch, double phase) {
    if (length <= shortRow)
        return true;
    const double offset = phase / 100 * pitch;
    return (offset < rowEndMargin ? rowEndMargin : offset) <= pitch + offset;
}

// The projection of v - s on the direction from s to t, whose length Distance(s, t) the caller
// has measured already.
double Projection(const CFPoint& v, const CFPoint& s, const CFPoint& t, double length) {
    const double dx = double(t.x) - s.x, dy = double(t.y) - s.y;
    return ((double(v.x) - s.x) * dx + (double(v.y) - s.y) * dy) / length;
}

// The needle placement along one row by one pitch, carried from row to row or anchored to the
// design.
struct RowPlacement {
    const CExpander2Settings& settings;
    const CLineSeg& row;
    double length;
    CFPoint previousEnd; // where the needle stood before the row

    // Carried: the phase goes on from the row before, shifted by the deviation.
    void Carried(double pitch, double deviation, double& carried, std::vector<float>& out) const {
        carried = IntoRange(PlaceAlongRow(length, pitch, CarriedPhase(pitch, deviation, carried), out));
    }
    // The phase of the row's first needle when carried. A row that starts where the needle stands
    // (each edge of a run block) projects it to nothing: its share, a zero, is not worked out.
    double CarriedPhase(double pitch, double deviation, double carried) const {
        double phase = carried + deviation;
        if (settings.m_bUseTatami && settings.m_TurningPattern == TurningConstDir &&
            row.m_ptStart != row.m_ptEnd && !SameCoordinates(previousEnd, row.m_ptStart))
            phase +=
                std::fmod(Projection(previousEnd, row.m_ptStart, row.m_ptEnd, length), pitch) * 100 / pitch;
        return IntoRange(phase);
    }

    // Anchored: the phase follows from the row number and the row's place in the design, so rows
    // of neighbouring blocks line up.
    void Anchored(double pitch, double deviation, std::vector<float>& out) const {
        double phase = 0;
        if (row.m_ptStart != row.m_ptEnd) {
            const double a = settings.m_nConstSewDir * std::numbers::pi / 180;
            const double dx = double(row.m_ptEnd.x) - row.m_ptStart.x,
                         dy = double(row.m_ptEnd.y) - row.m_ptStart.y;
            if (std::cos(-a) * dx + std::sin(-a) * dy < 0)
                deviation = -deviation;
            const double w = Projection(CFPoint(0, 0), row.m_ptStart, row.m_ptEnd, length);
            phase = std::fmod(row.m_nIndex * deviation / 100 * pitch + w, pitch) * 100 / pitch;
        }
        PlaceAlongRow(length, pitch, IntoRange(phase), out);
    }
};

// A new stamp piece [from, to] joins the row's pieces, which tile the row in order: it stays out
// of the pieces of stamps already merged and takes over the plain pieces it covers.
void MergeStampPiece(CLineSubSegArray& parts, CLineSubSeg piece, CLineSubSegArray& scratch) {
    const auto byFrom = [](float v, const CLineSubSeg& part) { return v < part.m_fFrom; };
    // Out of the stamp pieces that hold its ends.
    auto p = std::upper_bound(parts.begin(), parts.end(), piece.m_fFrom, byFrom);
    for (p = p == parts.begin() ? p : p - 1;
         p != parts.end() && p->m_nKind != 0 && p->m_fFrom <= piece.m_fFrom && piece.m_fFrom < p->m_fTo; ++p)
        piece.m_fFrom = p->m_fTo;
    auto q = std::lower_bound(parts.begin(), parts.end(), piece.m_fTo,
                              [](const CLineSubSeg& part, float v) { return part.m_fFrom < v; });
    while (q != parts.begin()) {
        --q;
        if (q->m_nKind == 0 || !(q->m_fFrom < piece.m_fTo && piece.m_fTo <= q->m_fTo))
            break;
        piece.m_fTo = q->m_fFrom;
    }
    if (!(piece.m_fFrom < piece.m_fTo))
        return;

    // The pieces it overlaps, [first, last).
    const auto first = std::upper_bound(parts.begin(), parts.end(), piece.m_fFrom,
                                        [](float v, const CLineSubSeg& part) { return v < part.m_fTo; });
    const auto last = std::lower_bound(first, parts.end(), piece.m_fTo,
                                       [](const CLineSubSeg& part, float v) { return part.m_fFrom < v; });
    scratch.clear();
    for (auto r = first; r != last; ++r) {
        if (r->m_nKind != 0) {
            scratch.push_back(*r);
            continue;
        }
        if (r->m_fFrom < piece.m_fFrom)
            scratch.push_back({r->m_fFrom, piece.m_fFrom, 0, 0});
        scratch.push_back({std::max(r->m_fFrom, piece.m_fFrom), std::min(r->m_fTo, piece.m_fTo),
                           piece.m_nKind, piece.m_nPriority});
        if (r->m_fTo > piece.m_fTo)
            scratch.push_back({piece.m_fTo, r->m_fTo, 0, 0});
    }
    const auto at = parts.erase(first, last);
    parts.insert(at, scratch.begin(), scratch.end());
}

// Where the row's line crosses the closed outlines of an area stamp, as row parameters. A vertex
// the line only touches gives no crossing.
void AreaCrossings(const CTransStamp& stamp, const CFPoint& s, const CFPoint& t, std::vector<float>& out) {
    for (const CFPoints& outline : stamp.m_Polylines) {
        const int n = int(outline.GetSize());
        const CFPoint* p = outline.GetData();
        for (int e = 0; e < n; ++e) {
            const CFPoint &e0 = p[e], &e1 = p[(e + 1) % n];
            if (e0 == e1)
                continue;
            float rowParam = 0, edgeParam = 0;
            if (!CGeocmn::GetSegSegCrossParam(s, t, e0, e1, &rowParam, &edgeParam))
                continue;
            if (edgeParam < 0 || edgeParam >= 1)
                continue;
            if (edgeParam == 0) {
                const CFPoint& before = p[(e + n - 1) % n];
                if (before == e0 || Cross(s, t, before) * Cross(s, t, e1) > 0)
                    continue;
            }
            out.push_back(rowParam);
        }
    }
}

// The row's pieces: plain, or inside the area stamps it meets (the last stamp first), which Near
// lists last first.
void RowParts(const CTransStampArray& stamps, const std::vector<int>& near, const CFPoint& s,
              const CFPoint& t, CLineSubSegArray& parts) {
    parts.clear();
    parts.push_back({0.0f, 1.0f, 0, 0});
    if (near.empty())
        return;
    std::vector<float> crossings;
    CLineSubSegArray scratch;
    for (int i : near) {
        const CTransStamp& stamp = stamps[size_t(i)];
        if (stamp.m_Type == PolyTypeLine)
            continue;
        crossings.clear();
        AreaCrossings(stamp, s, t, crossings);
        if (crossings.empty() || crossings.size() % 2 != 0)
            continue;
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const float t1 = crossings[k], t2 = crossings[k + 1];
            if ((t1 > 0 || t2 > 0) && (t1 < 1 || t2 < 1))
                MergeStampPiece(parts,
                                {std::max(t1, 0.0f), std::min(t2, 1.0f), stamp.m_Type == PolyTypeArea ? 1 : 2,
                                 stamp.m_nStampNumber},
                                scratch);
        }
    }
}

// The row's crossings with line stamps that fall into a piece they may sew.
void LineStampCrossings(const CTransStampArray& stamps, const std::vector<int>& near, const CFPoint& s,
                        const CFPoint& t, float unit, const CLineSubSegArray& parts,
                        std::vector<float>& out) {
    // The crossing test in double, as the float form makes it, with the row's ends widened once
    // for all its edges rather than for each.
    const double sx = s.x, sy = s.y, tx = t.x, ty = t.y;
    for (int i : near) {
        const CTransStamp& stamp = stamps[size_t(i)];
        if (stamp.m_Type != PolyTypeLine)
            continue;
        for (const CFPoints& line : stamp.m_Polylines) {
            const CFPoint* p = line.GetData();
            // Read once: the list being filled could otherwise be taken to change it.
            const INT_PTR points = line.GetSize();
            for (INT_PTR e = 0; e + 1 < points; ++e) {
                double rowAt = 0, edgeAt = 0;
                if (!CGeocmn::GetSegSegCrossParam(sx, sy, tx, ty, p[e].x, p[e].y, p[e + 1].x, p[e + 1].y, &rowAt,
                                                  &edgeAt))
                    continue;
                const float rowParam = float(rowAt), edgeParam = float(edgeAt);
                if (rowParam < 0 || rowParam > 1 || edgeParam < 0 || edgeParam >= 1)
                    continue;
                for (const CLineSubSeg& p : parts) {
                    if (p.m_fFrom - unit < rowParam && rowParam < p.m_fTo + unit &&
                        (p.m_nKind == 0 || p.m_nPriority <= stamp.m_nStampNumber)) {
                        out.push_back(rowParam);
                        break;
                    }
                }
            }
        }
    }
}

// The placed needles that lie more than 3 units inside a piece of the kind. The pieces follow
// each other along the row.
void KeepInside(const std::vector<float>& placed, const CLineSubSegArray& parts, int kind, double length,
                std::vector<float>& out) {
    for (float t : placed) {
        auto p = std::upper_bound(parts.begin(), parts.end(), t,
                                  [](float v, const CLineSubSeg& part) { return v < part.m_fFrom; });
        if (p == parts.begin())
            continue;
        --p;
        if (p->m_nKind == kind && (t - p->m_fFrom) * length > rowEndMargin + marginSlack &&
            (p->m_fTo - t) * length > rowEndMargin + marginSlack)
            out.push_back(t);
    }
}

// The needle points of the rows sewn without stamps, gathered and put into the buffer a batch at
// a time (CEXP2PointBuffer::AddNeedlePoints puts each as AppendNeedlePoint would): the rays and
// rows of a few dozen stitches pay the buffer's bookkeeping and the moves' checks per batch, two
// points at a time, instead of per stitch.
class RowNeedleBatch {
public:
    RowNeedleBatch(CEXP2PointBuffer* buffer, int forced) : m_pBuffer(buffer), m_nForced(forced) {}
    RowNeedleBatch(const RowNeedleBatch&) = delete;
    RowNeedleBatch& operator=(const RowNeedleBatch&) = delete;
    ~RowNeedleBatch() = default;

    [[gnu::always_inline]] void Add(const CFPoint& p) {
        new (Slot()) CFPoint(p);
        if (++m_nCount == kRoom)
            Flush();
    }
    // The row's ends, for AddAlong.
    void SetRow(const CFPoint& start, const CFPoint& end) {
#if defined(__SSE2__)
        m_Start = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&start))));
        m_End = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&end))));
#else
        m_StartPoint = start;
        m_EndPoint = end;
#endif
    }
    // The point at t along the row, as InterpolateFPoint makes it (both coordinates at once).
    [[gnu::always_inline]] void AddAlong(float t) {
#if defined(__SSE2__)
        static_assert(sizeof(CFPoint) == 2 * sizeof(float));
        const double u = t;
        const __m128d p = _mm_add_pd(_mm_mul_pd(_mm_set1_pd(1.0 - u), m_Start), _mm_mul_pd(_mm_set1_pd(u), m_End));
        alignas(8) float xy[2];
        _mm_storel_pi(reinterpret_cast<__m64*>(xy), _mm_cvtpd_ps(p));
        new (Slot()) CFPoint(xy[0], xy[1]);
        if (++m_nCount == kRoom)
            Flush();
#else
        Add(InterpolateFPoint(m_StartPoint, m_EndPoint, t));
#endif
    }
    void Flush() {
        if (m_nCount > 0)
            m_pBuffer->AddNeedlePoints(std::launder(reinterpret_cast<const CFPoint*>(m_Room)), m_nCount, m_nForced);
        m_nCount = 0;
    }

private:
    static constexpr int kRoom = 256;
    // The room is left as it is until a point is put there: a row of a few stitches would
    // otherwise pay for setting all of it.
    CFPoint* Slot() { return reinterpret_cast<CFPoint*>(m_Room) + m_nCount; }
    CEXP2PointBuffer* m_pBuffer;
    int m_nForced;
    int m_nCount = 0;
#if defined(__SSE2__)
    __m128d m_Start = _mm_setzero_pd(), m_End = _mm_setzero_pd();
#else
    CFPoint m_StartPoint, m_EndPoint;
#endif
    alignas(CFPoint) unsigned char m_Room[kRoom * sizeof(CFPoint)];
};

// Coordinates within this of 0 are floats a quarter unit apart at most.
constexpr float kNearRange = 0x1p21f;
bool InNearRange(const CFPoint& p) { return std::fabs(p.x) <= kNearRange && std::fabs(p.y) <= kNearRange; }

// KeepInside's test for a row that is one plain piece from end to end, as every row away from
// stamps is.
[[gnu::always_inline]] inline bool InsidePlainRow(float t, double length) {
    return t * length > rowEndMargin + marginSlack && (1.0f - t) * length > rowEndMargin + marginSlack;
}

void KeepInsidePlainRow(const std::vector<float>& placed, double length, std::vector<float>& out) {
    for (float t : placed)
        if (InsidePlainRow(t, length))
            out.push_back(t);
}

} // namespace

void CEXP2Seg::MakeRow(const CFPoint& prev, const CFPoint& start, const CFPoint& end, int bNoTurnEndNeedle,
                       int bNoTurnStartNeedle, int nRow, int nRows, int nRowIndex, const CFPoints& leadIn,
                       const CFPoints& leadOut, CLineSegArray& rows) {
    const CExpander2Settings& s = Settings();
    // The segment's end, asked for only by the rows that need it: the last row, and those with a
    // way out.
    const auto segmentEnd = [this] { return GetEndPoint(); };
    // Made in its place: a row moved in and the one left behind would each make and let go of
    // two point lists.
    CLineSeg& row = rows.emplace_back();
    CLineSeg* const before = rows.size() > 1 ? &rows[rows.size() - 2] : nullptr;
    if (s.m_TurningPattern == TurningConstDir) {
        row.m_ptStart = start;
        row.m_ptEnd = end;
        if (nRow == 1) {
            row.m_bStartNeedle = !SameRounded(prev, start);
            row.m_bEndNeedle = !SameRounded(prev, end);
        } else if (nRow == nRows) {
            const CFPoint last = segmentEnd();
            row.m_bEndNeedle = !SameRounded(last, end);
            row.m_bStartNeedle = !SameRounded(last, start);
        } else if (nRow % 2 != 0) {
            row.m_bStartNeedle = 1;
            row.m_bEndNeedle = 1;
        } else {
            row.m_bEndNeedle = 0;
            row.m_bStartNeedle =
                s.m_bUseTatami && !bNoTurnStartNeedle && DistanceAtLeast(prev, start, turnNeedleMin);
        }
        if (nRow % 2 != 0 && before)
            before->m_bEndNeedle =
                s.m_bUseTatami && !bNoTurnEndNeedle && DistanceAtLeast(before->m_ptEnd, start, turnNeedleMin);
        if (prev != start && leadIn.GetSize() > 0) { // most rows have no candidates to measure
            const bool far = DistanceAtLeast(prev, start, leadInFar);
            for (const CFPoint& q : leadIn) {
                if (q == prev || q == start)
                    continue;
                if (far || !CGeocmn::ChkPointOnSeg(q, prev, start, leadNear) ||
                    (!CGeocmn::ChkPointOnSeg(q, prev, start, leadClose) &&
                     Cross(prev, start, q) * Cross(prev, start, end) > 0))
                    row.m_LeadIn.Add(q);
            }
        }
        if (leadOut.GetSize() > 0 && end != segmentEnd()) {
            const CFPoint last = segmentEnd();
            for (const CFPoint& q : leadOut) {
                if (q == end || q == last)
                    continue;
                if (!CGeocmn::ChkPointOnSeg(q, end, last, leadNear) ||
                    (!CGeocmn::ChkPointOnSeg(q, end, last, leadClose) &&
                     Cross(end, last, q) * Cross(end, last, start) > 0))
                    row.m_LeadOut.Add(q);
            }
        }
    } else {
        row.m_ptStart = prev;
        row.m_ptEnd = end;
        row.m_bStartNeedle = 0;
        row.m_bEndNeedle = nRow == nRows ? !SameRounded(segmentEnd(), end) : 1;
        if (leadIn.GetSize() > 0) {
            row.m_bStartNeedle = 1;
            row.m_LeadIn = leadIn;
        }
    }
    row.m_nIndex = nRowIndex;
}

void CEXP2Seg::SewLeadOut(const CLineSeg& row) {
    CFPoints path, out;
    path.Add(row.m_ptEnd);
    for (const CFPoint& p : row.m_LeadOut)
        path.Add(p);
    path.Add(GetEndPoint());
    ExpandLinePartToRun_PreferIntervalEquality(path, 0, int(path.GetSize()) - 1,
                                               float(Settings().m_nRunPitch), &out, 0, leadTolerance);
    for (const CFPoint& p : out)
        AddNeedlePoint(p);
}

double CEXP2Seg::SewNearRow(const CFPoint& start, const CFPoint& end, double length, double pitch, double phase,
                            int forced) {
    // The caller sees to it that the needles, whole, lie less than the pitch and 2 apart (their
    // parameters err by a unit's eighth, their floats by a quarter unit, their rounding by half
    // a unit), and that no such move is divided: only the move to the first is looked at.
    CEXP2PointBuffer& buffer = *m_pBuffer;
    const int most = int(length / pitch) + 2; // needles the walk can place
    CPoint* to = nullptr;
    bool first = true;
#if defined(__SSE2__)
    const __m128d a = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&start))));
    const __m128d b = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&end))));
    const __m128d sign = _mm_set1_pd(-0.0), half = _mm_set1_pd(0.5);
#endif
    const double carried = WalkAlongRow(length, pitch, phase, [&](float t) {
        if (!InsidePlainRow(t, length))
            return;
#if defined(__SSE2__)
        // InterpolateFPoint's point, then each coordinate as RoundNeedleCoordinate rounds it:
        // widened, the half with its sign added, truncated.
        const double u = t;
        const __m128d p = _mm_cvtps_pd(
            _mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(_mm_set1_pd(1.0 - u), a), _mm_mul_pd(_mm_set1_pd(u), b))));
        const __m128i whole = _mm_cvttpd_epi32(_mm_add_pd(p, _mm_or_pd(_mm_and_pd(p, sign), half)));
        const CPoint point(_mm_cvtsi128_si32(whole), _mm_cvtsi128_si32(_mm_srli_si128(whole, 4)));
#else
        const CFPoint q = InterpolateFPoint(start, end, t);
        const CPoint point(RoundNeedleCoordinate(q.x), RoundNeedleCoordinate(q.y));
#endif
        if (first) { // the move to it may need dividing
            AppendNeedlePoint(point, &buffer, forced);
            to = buffer.Room(most);
            first = false;
        } else if (to) {
            *to++ = point;
        } else {
            buffer.Add(point);
        }
    });
    if (to)
        buffer.Commit(to);
    return carried;
}

void CEXP2Seg::SewRows(CLineSegArray& rows, int nDeviationSign) {
    if (rows.empty()) {
        AddEdgeRun();
        return;
    }
    const CExpander2Settings& s = Settings();
    const CTransStampArray& stamps = m_pExpander->TransStamps();
    const CTransStampIndex& stampIndex = m_pExpander->TransStampIndex();
    CEXP2RowScratch& scratch = m_pExpander->RowScratch();
    std::vector<int>& near = scratch.near;
    CLineSubSegArray& parts = scratch.parts;
    const bool tatami = s.m_bUseTatami != 0;
    const double tatamiPitch = WalkLimits::Pitch(float(s.m_nTatamiPitch));
    const double stampPitch = WalkLimits::Pitch(float(s.m_nStampFillPitch));
    const bool anchored = !s.m_bUseBlockSewDir && s.m_TurningPattern == TurningConstDir;
    const double tatamiDeviation = s.m_nTatamiDeviation, stampDeviation = s.m_nStampFillDeviation;
    const int forced = s.m_bUseForcedDivision;
    const double moveLimit = forced > 0 ? CEXP2PointBuffer::ForcedMoveLimit : CEXP2PointBuffer::MachineMoveLimit;

    double d = tatamiDeviation, ds = stampDeviation;
    double tatamiPhase = 0, stampPhase = 0;
    CFPoint previousEnd = GetStartPoint();
    std::vector<float>&placed = scratch.placed, &positions = scratch.positions;
    CFPoints& lead = scratch.lead;
    const int count = int(rows.size());
    // The rows without stamps put their needles through the batch; it is emptied into the buffer
    // before anything else goes there.
    RowNeedleBatch batch(m_pBuffer, forced);
    // The rows' lengths first, all at once: each row's needle phase waits on the row before and
    // on its own length, which is then there already instead of being measured in the chain.
    std::vector<double>& lengths = scratch.lengths;
    lengths.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        lengths[size_t(i)] = Distance(rows[size_t(i)].m_ptStart, rows[size_t(i)].m_ptEnd);
    for (int i = 0; i < count; ++i) {
        const CLineSeg& row = rows[size_t(i)];
        if (row.m_ptStart == row.m_ptEnd && row.m_LeadIn.GetSize() == 0 && row.m_LeadOut.GetSize() == 0) {
            previousEnd = row.m_ptEnd;
            continue;
        }

        if (nDeviationSign == 0) {
            if (i + 1 < count) {
                const CLineSeg& next = rows[size_t(i) + 1];
                const double c =
                    (double(next.m_ptEnd.y) - row.m_ptEnd.y) * (double(row.m_ptEnd.x) - row.m_ptStart.x) -
                    (double(next.m_ptEnd.x) - row.m_ptEnd.x) * (double(row.m_ptEnd.y) - row.m_ptStart.y);
                d = c < 0 ? -tatamiDeviation : tatamiDeviation;
                ds = c < 0 ? -stampDeviation : stampDeviation;
            } else {
                d = -d;
                ds = -ds;
            }
        } else {
            const double sign = i % 2 == 0 ? nDeviationSign : -nDeviationSign;
            d = sign * tatamiDeviation;
            ds = sign * stampDeviation;
        }

        const CFPoint& start = row.m_ptStart;
        const CFPoint& end = row.m_ptEnd;
        const double length = lengths[size_t(i)];
        const RowPlacement placement{s, row, length, previousEnd};

        // The needle rule of a row that does not lie too near the one before, in order of the
        // row's parameter.
        float kept = 0;
        bool any = false;
        const auto sew = [&](float t) __attribute__((always_inline)) {
            const double along = t * length;
            if (along < rowEndMargin - marginSlack || length - along < rowEndMargin - marginSlack ||
                (any && (t - kept) * length < 1 - marginSlack))
                return;
            AppendNeedlePoint(InterpolateFPoint(start, end, t), m_pBuffer, forced);
            kept = t;
            any = true;
        };
        // Where no stamp lies and the tatami phase is carried, the needles are placed, kept and
        // sewn in one walk along the row, the lead-in run sewn before them as it is cut: the
        // rows the most stitches take, without the lists between.
        if (stamps.empty() && tatami && !anchored && row.m_LeadIn.GetSize() == 0) {
            const double phase = placement.CarriedPhase(tatamiPitch, d, tatamiPhase);
            const bool inOrder = WalksInOrder(length, tatamiPitch, phase);
            if (!inOrder) { // a pitch below 3 units: the needles are sorted first
                placed.clear();
                tatamiPhase = IntoRange(PlaceAlongRow(length, tatamiPitch, phase, placed));
                positions.clear();
                KeepInsidePlainRow(placed, length, positions);
                if (!std::is_sorted(positions.begin(), positions.end()))
                    std::sort(positions.begin(), positions.end());
            }
            // A row near the origin at a pitch of 2 or more whose moves need no dividing (as every
            // ray is) lays its needles straight into the buffer, and its ends with them.
            const bool near = inOrder && tatamiPitch >= 2 && length <= kNearRowLength &&
                              tatamiPitch + 2 <= moveLimit && InNearRange(start) && InNearRange(end);
            if (near) {
                batch.Flush();
                if (i >= 1)
                    EmitStraightRun(previousEnd, start, float(s.m_nRunPitch), 0,
                                    [this](const CFPoint& p) { AddNeedlePoint(p); });
                if (row.m_bStartNeedle)
                    AddNeedlePoint(start);
                tatamiPhase = IntoRange(SewNearRow(start, end, length, tatamiPitch, phase, forced));
                if (row.m_bEndNeedle)
                    AddNeedlePoint(end);
                if (row.m_LeadOut.GetSize() > 0)
                    SewLeadOut(row);
                previousEnd = end;
                continue;
            }
            if (i >= 1)
                EmitStraightRun(previousEnd, start, float(s.m_nRunPitch), 0,
                                [&batch](const CFPoint& p) { batch.Add(p); });
            if (row.m_bStartNeedle)
                batch.Add(start);
            batch.SetRow(start, end);
            // The sew rule above, its first test left out: a needle inside the plain row lies
            // more than 3 units from its start by the same product.
            const auto sewBatched = [&](float t) __attribute__((always_inline)) {
                const double along = t * length;
                if (length - along < rowEndMargin - marginSlack || (any && (t - kept) * length < 1 - marginSlack))
                    return;
                batch.AddAlong(t);
                kept = t;
                any = true;
            };
            if (inOrder && tatamiPitch >= 2 && length <= kNearRowLength) {
                // Needles a pitch of 2 or more apart along a row of this length: the sew rule's
                // tests after the row's own cannot fail (the float parameters err by a unit's
                // eighth at most), and each needle inside the row is sewn.
                tatamiPhase = IntoRange(WalkAlongRow(length, tatamiPitch, phase, [&](float t) {
                    if (InsidePlainRow(t, length))
                        batch.AddAlong(t);
                }));
            } else if (inOrder) {
                tatamiPhase = IntoRange(WalkAlongRow(length, tatamiPitch, phase, [&](float t) {
                    if (InsidePlainRow(t, length))
                        sewBatched(t);
                }));
            } else {
                for (float t : positions) // each inside the plain row, as above
                    sewBatched(t);
            }
            if (row.m_bEndNeedle)
                batch.Add(end);
            if (row.m_LeadOut.GetSize() > 0) {
                batch.Flush();
                SewLeadOut(row);
            }
            previousEnd = end;
            continue;
        }
        batch.Flush();

        positions.clear();
        // A row that no stamp comes near is one plain piece: only the tatami needles fall on it.
        near.clear();
        if (!stamps.empty())
            stampIndex.Near(start, end, near);
        const bool plain = near.empty();
        if (!plain)
            RowParts(stamps, near, start, end, parts);
        // Line stamps leave the row one plain piece, as no stamp near it does; and only pieces
        // of that kind keep the stamp needles.
        const bool onePiece = plain || (parts.size() == 1 && parts[0].m_nKind == 0 && parts[0].m_fFrom == 0.0f &&
                                                  parts[0].m_fTo == 1.0f);
        const bool stampPieces =
            !onePiece && std::any_of(parts.begin(), parts.end(), [](const CLineSubSeg& p) { return p.m_nKind == 2; });
        if (!stamps.empty()) {
            placed.clear();
            if (tatami && anchored) {
                if (stampPieces) // anchored needles carry nothing to the next row
                    placement.Anchored(stampPitch, stampDeviation, placed);
            } else {
                placement.Carried(stampPitch, ds, stampPhase, placed);
            }
            if (stampPieces) // the stamp phase goes on all the same
                KeepInside(placed, parts, 2, length, positions);
        }
        if (tatami) {
            placed.clear();
            if (anchored)
                placement.Anchored(tatamiPitch, tatamiDeviation, placed);
            else
                placement.Carried(tatamiPitch, d, tatamiPhase, placed);
            if (onePiece) // the one piece reaches from 0 to 1: KeepInside's test, without the search
                KeepInsidePlainRow(placed, length, positions);
            else
                KeepInside(placed, parts, 0, length, positions);
        }
        if (!plain) {
            const float unit = length > 0 ? float(1 / length) : 0.0f;
            LineStampCrossings(stamps, near, start, end, unit, parts, positions);
        }
        // The needles of one placement come in order; only mixed sources need sorting.
        if (!std::is_sorted(positions.begin(), positions.end()))
            std::sort(positions.begin(), positions.end());

        lead.RemoveAll();
        if (row.m_LeadIn.GetSize() > 0) {
            if (tatami) {
                CFPoints path;
                path.Add(previousEnd);
                for (const CFPoint& p : row.m_LeadIn)
                    path.Add(p);
                path.Add(start);
                ExpandLinePartToRun_PreferIntervalEquality(path, 0, int(path.GetSize()) - 1,
                                                           float(tatamiPitch), &lead, 0, leadTolerance);
            } else {
                for (const CFPoint& p : row.m_LeadIn)
                    lead.Add(p);
            }
        } else if (tatami && i >= 1) {
            ExpandStraightToRun(previousEnd, start, float(s.m_nRunPitch), 0, lead);
        }

        for (const CFPoint& p : lead)
            AddNeedlePoint(p);
        if (row.m_bStartNeedle)
            AddNeedlePoint(start);
        for (float t : positions)
            sew(t);
        if (row.m_bEndNeedle)
            AddNeedlePoint(end);
        if (row.m_LeadOut.GetSize() > 0)
            SewLeadOut(row);
        previousEnd = end;
    }

    batch.Flush();
    const CFPoint segmentEnd = GetEndPoint();
    CFPoint last;
    if (GetLastNeedlePoint(last) && tatami && Distance(last, segmentEnd) > tatamiPitch + closingSlack) {
        CFPoints between;
        ExpandStraightToRun(last, segmentEnd, float(tatamiPitch), 0, between);
        for (const CFPoint& p : between)
            AddNeedlePoint(p);
    }
    AddNeedlePoint(segmentEnd);
}
