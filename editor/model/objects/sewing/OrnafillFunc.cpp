#include "editor/model/objects/sewing/OrnafillFunc.h"
#include "editor/model/objects/sewing/internal/ShortWork.h"

#include "editor/model/services/DesignServices.h"

#include "makerlibs/ornafill/Ornafill.h"

#include "stitch/expander/Expander2.h"

#include "geometry/Geocmn.h"
#include "geometry/Points.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/base/Hypot.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Travels up to this long are sewn as runs.
constexpr float kSatinTravel = 50.0f;
constexpr float kRadialTravel = 50.0f;
constexpr float kCrossTravel = 0.0f;
constexpr float kSpiralTravel = 10.0f;
// The library's own settings that the outline objects leave at these values.
constexpr float kRadialMaxRays = 1000.0f;
constexpr float kRingSmoothing = 20.0f;
// A zigzag turn: an acute corner whose arms lie closer to each other than this.
constexpr double kTurnReach = 20.0;
// The most a region may ask of the library for its rings, rays or spiral to count as likely short:
// the length of stitch line that fills its bounding box at the spacing (design units; 100 x 100
// mm at 1 mm spacing is a third of it, about 1.5 ms on a loaded machine), outline points, holes,
// and spacings from the centre to the farthest outline point.
constexpr double kShortLines = 300'000.0;
constexpr int kShortPoints = 1024;
constexpr int kShortHoles = 8;
constexpr double kShortRings = 2000.0;

float LineSpacing(float density) { return 200.0f / density; }

tagOFPoint OF(const CFPoint& p) { return tagOFPoint(p.x, p.y); }

tagOFCrossParam CrossParam(int size, int repeat, const CFPoint& first, const CFPoint& second, const CFPoint& third,
                           float minArm, float minCover) {
    tagOFCrossParam param;
    param.pt1 = OF(first);
    param.pt2 = OF(second);
    param.pt3 = OF(third);
    param.nCrossSize = size;
    param.nCrossRepeat = repeat;
    param.fMinArm = minArm;
    param.fMinCover = minCover;
    return param;
}

// The points of one polygon without its closing repeat and without repeated points.
void FillPath(const CPolylineBufF& polygon, tagOFPath& path) {
    int n = polygon.m_nCount;
    const CFPoint* p = polygon.m_pBuf.get();
    if (n > 0 && p[n - 1].x == p[0].x && p[n - 1].y == p[0].y)
        --n;
    std::vector<tagOFPoint> kept;
    for (int i = 0; i < n; ++i) {
        if (!kept.empty() && kept.back().x == p[i].x && kept.back().y == p[i].y)
            continue;
        if (i == n - 1 && !kept.empty() && kept.front().x == p[i].x && kept.front().y == p[i].y)
            continue;
        kept.push_back(OF(p[i]));
    }
    path.nPointCount = std::int32_t(kept.size());
    path.pPoints = kept.empty() ? nullptr : new tagOFPoint[kept.size()];
    std::copy(kept.begin(), kept.end(), path.pPoints);
}

void FillRegion(const CPolylineBufFArray& polygons, tagOFRegion& region) {
    if (polygons.empty())
        AfxThrowInvalidArgException();
    FillPath(polygons[0], region.outer);
    const size_t holes = polygons.size() - 1;
    if (holes == 0)
        return;
    region.pHoles = new tagOFPath[holes];
    region.nHoleCount = std::int32_t(holes);
    for (size_t i = 0; i < holes; ++i)
        FillPath(polygons[i + 1], region.pHoles[i]);
}

// Float coordinates below this in size are those below 2147483646, which round as
// CEMath::round's first case does (no float lies between 2147483520 and this).
constexpr float kRoundedRange = 2147483648.0f;
// Pieces shorter than this are rounded point by point: the one pass pays only over more.
constexpr int kRoundedAtOnce = 8;

// A library point rounded (CEMath::round) and then held in 16 bits, as a point list holds it.
CPoint RoundedPoint(const tagOFPoint& p) {
    LONG x = 0, y = 0;
    CPoints::Unpack(CPoints::Pack(CEMath::round(p.x), CEMath::round(p.y)), &x, &y);
    return CPoint(x, y);
}

// The piece's points rounded (CEMath::round) and then held in 16 bits, as a point list holds them
// (CPoints::Pack). When every coordinate of a longer piece (a ring, a spiral) lies in the range the
// library's do, the points take one pass without a branch per point; the others go the general way.
void RoundPiece(const tagOFPoint* from, int count, CPoint* to) {
    int outside = 0; // not a number, or too large
    if (count >= kRoundedAtOnce)
        for (int k = 0; k < count; ++k)
            outside |= int(!(std::fabs(from[k].x) < kRoundedRange)) | int(!(std::fabs(from[k].y) < kRoundedRange));
    if (count >= kRoundedAtOnce && outside == 0) {
        for (int k = 0; k < count; ++k) {
            const double x = from[k].x, y = from[k].y;
            to[k] = CPoint(SHORT(int(x + std::copysign(0.5, x))), SHORT(int(y + std::copysign(0.5, y))));
        }
        return;
    }
    for (int k = 0; k < count; ++k)
        to[k] = RoundedPoint(from[k]);
}

// The piece's points as RoundPiece rounds them, as floats, read backward when asked: when every
// coordinate lies in the library's range (as a ring's or a spiral's do), in one pass without a
// branch a point, after a pass that looks at them all; else point by point the general way.
void RoundPieceInto(const tagOFPoint* from, int count, bool backward, CFPoint* to) {
#if defined(__SSE2__)
    // Two points at a time, their range looked at in the same pass: each coordinate widened to
    // double, the half with its sign added, truncated, held in 16 bits and made a float again, as
    // `rounded` below makes it. A piece with a coordinate out of range is done again the general
    // way.
    static_assert(sizeof(tagOFPoint) == 2 * sizeof(float) && sizeof(CFPoint) == 2 * sizeof(float));
    if (count >= 2) {
        const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)), range = _mm_set1_ps(kRoundedRange);
        const __m128d sign = _mm_set1_pd(-0.0), half = _mm_set1_pd(0.5);
        const auto rounded = [&](__m128d v) {
            return _mm_cvttpd_epi32(_mm_add_pd(v, _mm_or_pd(_mm_and_pd(v, sign), half)));
        };
        __m128 out = _mm_setzero_ps();
        int k = 0;
        for (; k + 1 < count; k += 2) {
            __m128 both = _mm_loadu_ps(&from[backward ? count - 2 - k : k].x);
            if (backward)
                both = _mm_shuffle_ps(both, both, _MM_SHUFFLE(1, 0, 3, 2));
            out = _mm_or_ps(out, _mm_cmpnlt_ps(_mm_and_ps(both, magnitude), range));
            const __m128i whole = _mm_unpacklo_epi64(rounded(_mm_cvtps_pd(both)),
                                                     rounded(_mm_cvtps_pd(_mm_movehl_ps(both, both))));
            _mm_storeu_ps(&to[k].x, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_slli_epi32(whole, 16), 16)));
        }
        if (k < count) {
            const tagOFPoint& p = from[backward ? 0 : k];
            const __m128 one = _mm_setr_ps(p.x, p.y, 0.0f, 0.0f);
            out = _mm_or_ps(out, _mm_cmpnlt_ps(_mm_and_ps(one, magnitude), range));
            const __m128i whole = rounded(_mm_cvtps_pd(one));
            const __m128 made = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_slli_epi32(whole, 16), 16));
            _mm_storel_pi(reinterpret_cast<__m64*>(&to[k].x), made);
        }
        if (_mm_movemask_ps(out) == 0)
            return;
    }
#endif
    int outside = 0; // not a number, or too large
    for (int k = 0; k < count; ++k)
        outside |=
            int(!(std::fabs(from[k].x) < kRoundedRange)) | int(!(std::fabs(from[k].y) < kRoundedRange));
    const auto rounded = [](float v) {
        const double d = v;
        return float(SHORT(int(d + std::copysign(0.5, d))));
    };
    if (outside == 0) {
        if (backward)
            for (int k = 0; k < count; ++k)
                to[k] = CFPoint(rounded(from[count - 1 - k].x), rounded(from[count - 1 - k].y));
        else
            for (int k = 0; k < count; ++k)
                to[k] = CFPoint(rounded(from[k].x), rounded(from[k].y));
        return;
    }
    for (int k = 0; k < count; ++k) {
        const CPoint p = RoundedPoint(from[backward ? count - 1 - k : k]);
        to[k] = CFPoint(float(p.x), float(p.y));
    }
}

double DistanceToLine(const CPoint& p, const CPoint& a, const CPoint& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len = std::hypot(dx, dy);
    if (len == 0.0)
        return std::hypot(double(p.x) - a.x, double(p.y) - a.y);
    return std::fabs(dx * (double(p.y) - a.y) - dy * (double(p.x) - a.x)) / len;
}

// The point moved by `by` away from q, along the stitch between them.
void AwayFrom(const CPoint& p, const CPoint& q, int by, double& x, double& y) {
    const double dx = double(p.x) - q.x, dy = double(p.y) - q.y, len = std::hypot(dx, dy);
    x = p.x;
    y = p.y;
    if (len == 0.0)
        return;
    x += dx * by / len;
    y += dy * by / len;
}

// The turns of the zigzags pushed out by the compensation, so that the pulled thread ends where
// the outline is.
CPoints CompensatePull(const CPoints& run, int by) {
    const int n = run.GetSize();
    std::vector<CPoint> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        run.GetAt(i, &p[size_t(i)]);
    std::vector<int> flags(size_t(n), 0);
    for (int i = 1; i + 1 < n; ++i) {
        const CPoint& a = p[size_t(i - 1)];
        const CPoint& b = p[size_t(i)];
        const CPoint& c = p[size_t(i + 1)];
        const LONGLONG dot = LONGLONG(a.x - b.x) * (c.x - b.x) + LONGLONG(a.y - b.y) * (c.y - b.y);
        if (dot > 0 && DistanceToLine(c, a, b) < kTurnReach && DistanceToLine(a, c, b) < kTurnReach) {
            flags[size_t(i - 1)] |= 2;
            flags[size_t(i)] |= 3;
            flags[size_t(i + 1)] |= 1;
        }
    }
    CPoints out;
    for (int i = 0; i < n; ++i) {
        double x = p[size_t(i)].x, y = p[size_t(i)].y;
        if (flags[size_t(i)] != 0) {
            if (i == 0) {
                AwayFrom(p[0], p[1], by, x, y);
            } else if (i == n - 1) {
                AwayFrom(p[size_t(i)], p[size_t(i - 1)], by, x, y);
            } else if (flags[size_t(i)] == 1) {
                AwayFrom(p[size_t(i)], p[size_t(i - 1)], by, x, y);
            } else if (flags[size_t(i)] == 2) {
                AwayFrom(p[size_t(i)], p[size_t(i + 1)], by, x, y);
            } else {
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                AwayFrom(p[size_t(i)], p[size_t(i - 1)], by, x1, y1);
                AwayFrom(p[size_t(i)], p[size_t(i + 1)], by, x2, y2);
                x = (x1 + x2) / 2;
                y = (y1 + y2) / 2;
            }
        }
        out.Add(CPoint(CEMath::round(x), CEMath::round(y)));
    }
    return out;
}

} // namespace

const COrnafillCalls& COrnafillCalls::Library() {
    static const COrnafillCalls library{&SatinStitchGeneration,   &CrossStitchGeneration,
                                        &RadialStitchGeneration,  &CCircleStitchGeneration,
                                        &SpiralStitchGeneration,  &CreateOffsetPathsFromRegion,
                                        &CrossStitchGeneration};
    return library;
}

bool IsShortOrnafillWork(const tagOFRegion& region, float spacing, const CFPoint* centre) {
    if (!(spacing > 0.0f) || region.nHoleCount > kShortHoles)
        return false;
    int points = region.outer.nPointCount;
    for (int i = 0; i < region.nHoleCount; ++i)
        points += region.pHoles[i].nPointCount;
    if (points > kShortPoints || region.outer.nPointCount < 3 || !region.outer.pPoints)
        return false;
    OutlineBox box;
    if (!FiniteOutlineBox(region.outer.pPoints, region.outer.nPointCount, box))
        return false;
    double reach = 0.0;
    if (centre)
        for (int i = 0; i < region.outer.nPointCount; ++i) {
            const tagOFPoint& p = region.outer.pPoints[i];
            reach = std::max(reach, std::hypot(double(p.x) - centre->x, double(p.y) - centre->y));
        }
    return box.Area() / spacing <= kShortLines && reach / spacing <= kShortRings;
}

void OrnafillResultToFigure(const tagOFStitches& result, UINT color, float travelLimit, int pullCompensation,
                            CSewFig* out, bool backward) {
    std::vector<CPoint> points;
    // Without compensation (which reads a piece forward) a backward piece is laid turned round
    // as it is read.
    const bool readTurned = backward && pullCompensation <= 0;
    for (int n = 0; n < result.nItemCount; ++n) {
        const tagOFStitchItem& item = result.pItems[backward ? result.nItemCount - 1 - n : n];
        // A piece of fewer than two points moves the needle nowhere, and the expander would stop
        // at it.
        if (item.nPointCount < 2 || !item.pPoints)
            continue;
        // Rounded and then held in 16 bits, as a point list holds them.
        const int count = item.nPointCount;
        points.resize(size_t(count));
        CPoint* to = points.data();
        RoundPiece(item.pPoints, count, to);
        if (readTurned)
            std::reverse(to, to + count);
        SewFigSegType type = SewFigRun;
        if (item.nKind != tagOFStitchItem::kRun) {
            const CPoint a = points.front(), b = points.back();
            if (Hypot(double(b.x) - a.x, double(b.y) - a.y) > travelLimit)
                type = SewFigFeed;
        }
        const bool compensate = pullCompensation > 0 && type == SewFigRun && points.size() > 2;
        if (!compensate) {
            // Straight into the figure, turned round when it runs backward: most pieces (every
            // cross stitch, every ring) take this way.
            if (backward && !readTurned)
                std::reverse(points.begin(), points.end());
            out->AddNew(type, points.data(), int(points.size()), color);
            continue;
        }
        CPoints list;
        list.SetPoints(points.data(), int(points.size()));
        if (compensate)
            list = CompensatePull(list, pullCompensation);
        if (backward) {
            points.resize(size_t(list.GetSize()));
            for (int k = 0; k < list.GetSize(); ++k)
                list.GetAt(k, &points[points.size() - 1 - size_t(k)]);
            list.SetPoints(points.data(), int(points.size()));
        }
        out->Add(std::make_unique<CSewFigSeg>(type, list, color));
    }
}

void OrnafillResultToPieces(const tagOFStitches& result, float travelLimit, std::vector<CFPoint>& points,
                            std::vector<CExpander2Piece>& pieces, bool backward) {
    size_t total = points.size(), kept = pieces.size();
    for (int n = 0; n < result.nItemCount; ++n)
        if (result.pItems[n].nPointCount >= 2 && result.pItems[n].pPoints) {
            total += size_t(result.pItems[n].nPointCount);
            ++kept;
        }
    size_t next = points.size();
    points.resize(total);
    pieces.reserve(kept);
    for (int n = 0; n < result.nItemCount; ++n) {
        const tagOFStitchItem& item = result.pItems[backward ? result.nItemCount - 1 - n : n];
        // As in the figure: a piece of fewer than two points moves the needle nowhere.
        if (item.nPointCount < 2 || !item.pPoints)
            continue;
        const size_t first = next;
        CFPoint* to = points.data() + first;
        const int count = item.nPointCount;
        RoundPieceInto(item.pPoints, count, backward, to);
        next += size_t(count);
        bool feed = false;
        if (item.nKind != tagOFStitchItem::kRun) {
            const CFPoint a = to[0], b = to[count - 1];
            // Without a limit every travel that goes anywhere is a feed: no length to measure.
            feed = travelLimit == 0.0f ? a != b : Hypot(double(b.x) - a.x, double(b.y) - a.y) > travelLimit;
        }
        pieces.push_back({feed, int(first), count});
    }
}

void OrnafillResultToPieces(const tagOFFlatStitches& result, float travelLimit, std::vector<CFPoint>& points,
                            std::vector<CExpander2Piece>& pieces) {
    // Every point of the array rounded as the item form's are, in one pass, and each piece left
    // where it lies in it: a point of a piece passed over is rounded for nothing.
    const size_t base = points.size(), total = size_t(std::max(result.nPointCount, 0));
    points.resize(base + total);
    CFPoint* to = points.data() + base;
    // Two at a time, as a ring's points are (the array's count is an int's).
    if (total > 0)
        RoundPieceInto(result.pPoints, int(total), false, to);
    size_t kept = pieces.size();
    for (int n = 0; n < result.nItemCount; ++n)
        kept += result.pItems[n].nPointCount >= 2 ? 1 : 0;
    pieces.reserve(kept);
    for (int n = 0; n < result.nItemCount; ++n) {
        const tagOFFlatItem& item = result.pItems[n];
        // As in the item form: a piece of fewer than two points moves the needle nowhere; one
        // that does not lie within the array is none of the library's.
        if (item.nPointCount < 2 || item.nFirst < 0 || size_t(item.nFirst) + size_t(item.nPointCount) > total)
            continue;
        const int count = item.nPointCount;
        const CFPoint* at = to + item.nFirst;
        bool feed = false;
        if (item.nKind != tagOFStitchItem::kRun) {
            // Whole points differ by a unit at least when they differ at all: compared as they are.
            const CFPoint a = at[0], b = at[count - 1];
            feed = travelLimit == 0.0f ? (a.x != b.x) | (a.y != b.y)
                                       : Hypot(double(b.x) - a.x, double(b.y) - a.y) > travelLimit;
        }
        pieces.push_back({feed, int(base) + item.nFirst, count});
    }
}

template <class Param, class Result, class Convert>
bool COrnafillFunc::Generate(int (*call)(const tagOFRegion*, const Param*, Result*, COrnafillCalls::Cancel),
                             const tagOFRegion& region, const Param& param, CSewFig& fig, Convert convert,
                             bool here) {
    int made = 0;
    m_bLastFinished = false;
    const std::function<void(CSewFig&)> finish = std::exchange(m_Finish, {});
    const std::function<void()> meanwhile = std::exchange(m_Meanwhile, {});
    CGenerationRunner runner(m_TimeLimit, m_pApplication);
    // Short work is tried on the calling thread first, where the result is made, turned into the
    // figure and finished at once; only when that took longer than its budget (the result is then
    // dropped before anything is made of it) does the work go to the worker.
    if (here) {
        Result result;
        int quick = 0;
        if (runner.TryHere([&](const std::atomic<bool>* cancel) { quick = call(&region, &param, &result, cancel); })) {
            if (meanwhile)
                meanwhile();
            m_bLastFinished = quick != 0;
            if (m_bLastFinished) {
                convert(result, fig);
                if (finish)
                    finish(fig);
            }
            return m_bLastFinished;
        }
    }
    // With the caller's finish the result is turned into the figure, finished and let go of on
    // the worker that made it, while it is still in that worker's cache and its memory is that
    // thread's own to free; without one it comes back and is turned into the figure here.
    Result back;
    const CGenerationRunner::End end = runner.Run([&](const std::atomic<bool>* cancel) {
        if (!finish) {
            made = call(&region, &param, &back, cancel);
            return;
        }
        Result result;
        made = call(&region, &param, &result, cancel);
        if (made != 0 && !(cancel && cancel->load())) {
            convert(result, fig);
            finish(fig);
        }
    }, meanwhile);
    if (!finish && end == CGenerationRunner::End::Finished && made != 0)
        convert(back, fig);
    m_bLastFinished = end == CGenerationRunner::End::Finished && made != 0;
    return m_bLastFinished;
}

void COrnafillFunc::MakeSatinStitch(const CPolylineBufFArray& polygons, float density, int option1, int option2,
                                    int pullCompensation, UINT color, const CFPoint& start, const CFPoint& end,
                                    CSewFig* out) {
    if (polygons.empty())
        AfxThrowInvalidArgException();
    if (!(density > 0.0f))
        return;
    // Whatever goes wrong in the library, the region is then sewn another way.
    try {
        tagOFRegion region;
        FillRegion(polygons, region);
        tagOFSatinParam param;
        param.fLineSpacing = LineSpacing(density);
        param.ptStart = OF(start);
        param.ptEnd = OF(end);
        param.nOption1 = option1;
        param.nOption2 = option2;
        CSewFig fig;
        if (!Generate(m_Calls.satin, region, param, fig, [&](const tagOFStitches& result, CSewFig& made) {
                OrnafillResultToFigure(result, color, kSatinTravel, pullCompensation, &made);
            }))
            return;
        out->Append(fig, 0);
    } catch (...) {
    }
}

void COrnafillFunc::MakeCrossStitch(const CPolylineBufFArray& polygons, int size, int repeat, UINT color,
                                    const CFPoint& first, const CFPoint& second, const CFPoint& third, CSewFig* out,
                                    float minArm, float minCover) {
    tagOFRegion region;
    FillRegion(polygons, region);
    const tagOFCrossParam param = CrossParam(size, repeat, first, second, third, minArm, minCover);
    CSewFig fig;
    if (Generate(m_Calls.cross, region, param, fig, [&](const tagOFStitches& result, CSewFig& made) {
            OrnafillResultToFigure(result, color, kCrossTravel, 0, &made);
        }))
        out->TakeAll(fig);
}

template <class Param, class Result>
bool COrnafillFunc::GeneratePieces(int (*call)(const tagOFRegion*, const Param*, Result*, COrnafillCalls::Cancel),
                                   const tagOFRegion& region, const Param& param, float travelLimit, bool backward,
                                   const PiecesUse& use, bool here) {
    // Turned into pieces and used on the thread that made the result, while it is in that
    // thread's cache, and let go of there, where its many small blocks were taken: the pieces
    // first, before the result's blocks lie free for the large free to gather up.
    CSewFig unused;
    m_Finish = [](CSewFig&) {};
    return Generate(
        call, region, param, unused,
        [&](const Result& result, CSewFig&) {
            std::vector<CFPoint> points;
            std::vector<CExpander2Piece> pieces;
            if constexpr (std::is_same_v<Result, tagOFFlatStitches>)
                OrnafillResultToPieces(result, travelLimit, points, pieces);
            else
                OrnafillResultToPieces(result, travelLimit, points, pieces, backward);
            use(points, pieces);
        },
        here);
}

namespace {

// The pieces into the caller's lists, emptied when the generation does not count.
struct PiecesInto {
    std::vector<CFPoint>& points;
    std::vector<CExpander2Piece>& pieces;
    COrnafillFunc::PiecesUse Use() {
        points.clear();
        pieces.clear();
        return [this](const std::vector<CFPoint>& p, const std::vector<CExpander2Piece>& q) {
            points = p;
            pieces = q;
        };
    }
    bool Kept(bool made) {
        if (!made) {
            points.clear();
            pieces.clear();
        }
        return made;
    }
};

} // namespace

bool COrnafillFunc::MakeCrossPieces(const CPolylineBufFArray& polygons, int size, int repeat, const CFPoint& first,
                                    const CFPoint& second, const CFPoint& third, float minArm, float minCover,
                                    std::vector<CFPoint>& points, std::vector<CExpander2Piece>& pieces) {
    PiecesInto into{points, pieces};
    return into.Kept(MakeCrossPieces(polygons, size, repeat, first, second, third, minArm, minCover, into.Use()));
}

bool COrnafillFunc::MakeCrossPieces(const CPolylineBufFArray& polygons, int size, int repeat, const CFPoint& first,
                                    const CFPoint& second, const CFPoint& third, float minArm, float minCover,
                                    const PiecesUse& use) {
    tagOFRegion region;
    FillRegion(polygons, region);
    const tagOFCrossParam param = CrossParam(size, repeat, first, second, third, minArm, minCover);
    // A cross fills a cell of its size, as a line fills a strip of its spacing: the region is
    // judged as lines at that spacing.
    const bool here = IsShortOrnafillWork(region, float(size), nullptr);
    // The library's one point array read as it lies, and let go of in two blocks.
    if (m_Calls.crossFlat)
        return GeneratePieces(m_Calls.crossFlat, region, param, kCrossTravel, false, use, here);
    return GeneratePieces(m_Calls.cross, region, param, kCrossTravel, false, use, here);
}

void COrnafillFunc::MakeRadialStitch(const CPolylineBufFArray& polygons, float density, UINT color,
                                     const CFPoint& first, const CFPoint& second, const CFPoint& centre,
                                     CSewFig* out) {
    tagOFRegion region;
    FillRegion(polygons, region);
    if (!(density > 0.0f))
        return;
    tagOFRadialParam param;
    param.fLineSpacing = LineSpacing(density);
    param.fMaxRays = kRadialMaxRays;
    param.pt1 = OF(first);
    param.pt2 = OF(second);
    param.ptCenter = OF(centre);
    const bool here = IsShortOrnafillWork(region, param.fLineSpacing, &centre);
    CSewFig fig;
    if (Generate(
            m_Calls.radial, region, param, fig,
            [&](const tagOFStitches& result, CSewFig& made) {
                OrnafillResultToFigure(result, color, kRadialTravel, 0, &made);
            },
            here))
        out->TakeAll(fig);
}

namespace {

// The rings' parameters; false when the density makes none.
bool RingParam(const CPolylineBufFArray& polygons, float density, const CFPoint& first, const CFPoint& second,
               const CFPoint& centre, tagOFCCircleParam& param) {
    if (!(density > 0.0f))
        return false;
    // The reach of the region from the centre: the farthest outline point, less the way to the
    // outline when the centre lies outside.
    const CPolylineBufF& outer = polygons[0];
    double r0 = 0.1;
    for (int i = 0; i < outer.m_nCount; ++i)
        r0 = std::max(r0, std::hypot(double(outer.m_pBuf[size_t(i)].x) - centre.x,
                                     double(outer.m_pBuf[size_t(i)].y) - centre.y));
    double r = r0;
    if (outer.m_nCount > 0 && !CGeocmn::ChkPointInPoly(centre, outer.m_pBuf.get(), UINT(outer.m_nCount))) {
        CPolylineBufF closed = outer;
        ClosePolylineF(closed);
        int seg = 0;
        float t = 0;
        const double d = std::sqrt(CGeocmn::GetPolyPointNearestPoint(closed.m_pBuf.get(), UINT(closed.m_nCount),
                                                                     centre, seg, t));
        if (r0 - d > 0)
            r = r0 - d;
    }
    float spacing = LineSpacing(density);
    if (spacing >= 2 * r)
        spacing = float(2 * r - 1.0);

    param.fLineSpacing = spacing;
    param.fSmoothing = kRingSmoothing;
    param.pt1 = OF(second);
    param.pt2 = OF(first);
    param.ptCenter = OF(centre);
    return true;
}

} // namespace

void COrnafillFunc::MakeCCircleStitch(const CPolylineBufFArray& polygons, float density, UINT color,
                                      const CFPoint& first, const CFPoint& second, const CFPoint& centre,
                                      CSewFig* out) {
    tagOFRegion region;
    FillRegion(polygons, region);
    tagOFCCircleParam param;
    if (!RingParam(polygons, density, first, second, centre, param))
        return;
    // Rings come out from the second point to the first; a travel up to the spacing is sewn.
    CSewFig fig;
    if (Generate(m_Calls.ccircle, region, param, fig, [&](const tagOFStitches& result, CSewFig& made) {
            OrnafillResultToFigure(result, color, param.fLineSpacing, 0, &made, true);
        }))
        out->TakeAll(fig);
}

bool COrnafillFunc::MakeCCirclePieces(const CPolylineBufFArray& polygons, float density, const CFPoint& first,
                                      const CFPoint& second, const CFPoint& centre, std::vector<CFPoint>& points,
                                      std::vector<CExpander2Piece>& pieces) {
    PiecesInto into{points, pieces};
    return into.Kept(MakeCCirclePieces(polygons, density, first, second, centre, into.Use()));
}

bool COrnafillFunc::MakeCCirclePieces(const CPolylineBufFArray& polygons, float density, const CFPoint& first,
                                      const CFPoint& second, const CFPoint& centre, const PiecesUse& use) {
    tagOFRegion region;
    FillRegion(polygons, region);
    tagOFCCircleParam param;
    m_bLastFinished = false;
    if (!RingParam(polygons, density, first, second, centre, param))
        return false;
    const bool here = IsShortOrnafillWork(region, param.fLineSpacing, &centre);
    return GeneratePieces(m_Calls.ccircle, region, param, param.fLineSpacing, true, use, here);
}

namespace {

// The spiral's parameters: it comes out from the second point to the first.
tagOFSpiralParam SpiralParam(float density, const CFPoint& first, const CFPoint& second) {
    tagOFSpiralParam param;
    param.fLineSpacing = LineSpacing(density);
    param.fSmoothing = kRingSmoothing;
    param.pt1 = OF(second);
    param.pt2 = OF(first);
    return param;
}

} // namespace

void COrnafillFunc::MakeSpiralStitch(const CPolylineBufFArray& polygons, float density, UINT color,
                                     const CFPoint& first, const CFPoint& second, CSewFig* out) {
    tagOFRegion region;
    FillRegion(polygons, region);
    if (!(density > 0.0f))
        return;
    const tagOFSpiralParam param = SpiralParam(density, first, second);
    const bool here = IsShortOrnafillWork(region, param.fLineSpacing, nullptr);
    CSewFig fig;
    if (Generate(
            m_Calls.spiral, region, param, fig,
            [&](const tagOFStitches& result, CSewFig& made) {
                OrnafillResultToFigure(result, color, kSpiralTravel, 0, &made, true);
            },
            here))
        out->TakeAll(fig);
}

bool COrnafillFunc::MakeSpiralPieces(const CPolylineBufFArray& polygons, float density, const CFPoint& first,
                                     const CFPoint& second, std::vector<CFPoint>& points,
                                     std::vector<CExpander2Piece>& pieces) {
    PiecesInto into{points, pieces};
    return into.Kept(MakeSpiralPieces(polygons, density, first, second, into.Use()));
}

bool COrnafillFunc::MakeSpiralPieces(const CPolylineBufFArray& polygons, float density, const CFPoint& first,
                                     const CFPoint& second, const PiecesUse& use) {
    tagOFRegion region;
    FillRegion(polygons, region);
    m_bLastFinished = false;
    if (!(density > 0.0f))
        return false;
    const tagOFSpiralParam param = SpiralParam(density, first, second);
    const bool here = IsShortOrnafillWork(region, param.fLineSpacing, nullptr);
    return GeneratePieces(m_Calls.spiral, region, param, kSpiralTravel, true, use, here);
}

void COrnafillFunc::MakeOffsetPaths(const std::vector<CPolylineBufI>& input, float distance, int option,
                                    std::vector<CPolylineBufI>& out) {
    CPolylineBufFArray polygons;
    for (const CPolylineBufI& p : input) {
        polygons.emplace_back();
        for (int i = 0; i < p.m_nCount; ++i)
            polygons.back().AddPoint(CFPoint(float(p.m_pBuf[size_t(i)].x), float(p.m_pBuf[size_t(i)].y)));
    }
    tagOFRegion region;
    FillRegion(polygons, region);
    tagOFOffsetPaths result;
    m_Calls.offset(&region, distance, option, &result);
    out.assign(size_t(std::max(result.nPathCount, 0)), CPolylineBufI());
    for (int i = 0; i < result.nPathCount; ++i) {
        const tagOFPath& path = result.pPaths[i];
        for (int k = 0; k < path.nPointCount; ++k)
            out[size_t(i)].AddPoint(
                CPoint(CEMath::round(path.pPoints[k].x), CEMath::round(path.pPoints[k].y)));
    }
}
