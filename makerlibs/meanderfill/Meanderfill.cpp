#include "makerlibs/meanderfill/Meanderfill.h"

#include "makerlibs/fillgeometry/FillRegion.h"
#include "makerlibs/meanderfill/internal/CellGrid.h"
#include "makerlibs/meanderfill/internal/Smoothing.h"
#include "makerlibs/meanderfill/internal/Walks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <random>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using fillgeometry::Pt;
using fillgeometry::Ring;

constexpr int kMinSpacing = 2;
// The path's cells keep this share of the spacing from the outline, a little more than the
// corner cuts reach.
constexpr double kMargin = 0.35;
// A fixed seed: the same region and settings give the same stitches every time.
constexpr std::mt19937::result_type kSeed = 0x5eed1e;

// Shifts of the grid tried, in spacings.
constexpr Pt kGridShifts[] = {{0, 0}, {0.5, 0}, {0, 0.5}, {0.5, 0.5}};

constexpr std::uint32_t kProgressBegin = 0x1401, kProgressRange = 0x1402, kProgressPosition = 0x1403,
                        kProgressEnd = 0x1404;

Ring ToRing(const tagMeanderPath& path) {
    Ring ring;
    if (!path.pPoints || path.nPointCount <= 0)
        return ring;
    ring.reserve(size_t(path.nPointCount));
    for (std::int32_t i = 0; i < path.nPointCount; ++i)
        ring.push_back({double(path.pPoints[i].x), double(path.pPoints[i].y)});
    return ring;
}

bool Finite(const tagMeanderPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= fillgeometry::kCoordinateLimit &&
           std::fabs(p.y) <= fillgeometry::kCoordinateLimit;
}

bool Raised(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// std::lround's rounding (halves away from zero) without the call, for the values here, which lie
// well within the coordinate limit: the part cut off by truncation is exact.
std::int32_t Round(double v) {
    const std::int64_t whole = std::int64_t(v);
    const double part = v - double(whole);
    return std::int32_t(whole + (part >= 0.5) - (part <= -0.5));
}

// Round of both coordinates of every point, into `out` (x, y, x, y, ...). Within the coordinate
// limit (far below 2^31) a 32-bit truncation is the 64-bit one, so a point's two coordinates are
// rounded together where the processor can.
void RoundPoints(const std::vector<Pt>& points, std::vector<std::int32_t>& out) {
    static_assert(fillgeometry::kCoordinateLimit < 0x1p30);
    out.resize(2 * points.size());
#if defined(__SSE2__)
    const __m128d half = _mm_set1_pd(0.5), minusHalf = _mm_set1_pd(-0.5);
    for (size_t i = 0; i < points.size(); ++i) {
        const __m128d v = _mm_loadu_pd(&points[i].x);
        const __m128i whole = _mm_cvttpd_epi32(v);
        const __m128d part = _mm_sub_pd(v, _mm_cvtepi32_pd(whole));
        // All ones (-1) in each lane where the part reaches a half, as 32-bit words in the low two.
        const __m128i up = _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmpge_pd(part, half)), _MM_SHUFFLE(3, 3, 2, 0));
        const __m128i down = _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmple_pd(part, minusHalf)), _MM_SHUFFLE(3, 3, 2, 0));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out.data() + 2 * i), _mm_add_epi32(_mm_sub_epi32(whole, up), down));
    }
#else
    for (size_t i = 0; i < points.size(); ++i) {
        out[2 * i] = Round(points[i].x);
        out[2 * i + 1] = Round(points[i].y);
    }
#endif
}

} // namespace

CMeanderfill::CMeanderfill() = default;
CMeanderfill::~CMeanderfill() = default;

void CMeanderfill::ReleaseOutputs() {
    delete[] m_Lines.pLines;
    m_Lines.pLines = nullptr;
    m_Lines.nLineCount = 0;
    delete[] m_Paths.pPaths;
    m_Paths.pPaths = nullptr;
    m_Paths.nPathCount = 0;
}

int CMeanderfill::MakeMeanderfill(const std::atomic<bool>* cancel) {
    ReleaseOutputs();
    m_nLastPercent = -1;
    if ((m_nOutputForm != kOutputLines && m_nOutputForm != kOutputPaths) || m_nSpacing < kMinSpacing ||
        !Finite(m_ptEntry) || !Finite(m_ptExit))
        return 0;
    std::vector<Ring> holes;
    if (m_Holes.pPaths)
        for (std::int32_t i = 0; i < m_Holes.nPathCount; ++i)
            holes.push_back(ToRing(m_Holes.pPaths[i]));
    std::vector<Ring> rings;
    if (!fillgeometry::CleanRegion(ToRing(m_Outline), holes, rings))
        return 0;
    const fillgeometry::RegionIndex region(std::move(rings));
    const double spacing = m_nSpacing;
    const fillgeometry::Box& box = region.Bounds();
    if ((box.Width() / spacing + 2) * (box.Height() / spacing + 2) > double(kMaxMeanderPoints))
        return 0;

    Report(kProgressBegin, 0, 0);
    Report(kProgressRange, 0, 100);
    const auto fail = [&] {
        Report(kProgressEnd, 1, 0);
        return 0;
    };
    std::vector<std::vector<Pt>> paths;
    {
        // The grid, the walks and their scratch space end here, before the output takes its room.
        // The grid laid the way that fits the most coarse cells into the region.
        const std::optional<meanderfill::CellGrid> fitted =
            meanderfill::CellGrid::Fitted(region, spacing, kMargin * spacing, kGridShifts, cancel);
        if (!fitted)
            return fail();
        const meanderfill::CellGrid& grid = *fitted;
        Report(kProgressPosition, 20, 0);
        std::mt19937 random(kSeed);
        std::vector<meanderfill::Walk> walks = meanderfill::BuildWalks(grid, random);
        if (Raised(cancel))
            return fail();
        Report(kProgressPosition, 50, 0);

        const Pt entry{m_ptEntry.x, m_ptEntry.y}, exit{m_ptExit.x, m_ptExit.y};
        // Each cell's walk while the walk is still to be picked (walks share no cell). The walk
        // nearest the exit goes last; from the entry on, each next walk is the nearest to where
        // the one before ended. A single walk (as most regions give) is both, and is sewn
        // without the cells being marked.
        std::vector<int> owner;
        size_t last = 0;
        if (walks.size() > 1) {
            owner.assign(size_t(grid.CellCount()), -1);
            for (size_t w = 0; w < walks.size(); ++w)
                for (int cell : walks[w].cells)
                    owner[size_t(cell)] = int(w);
            if (const int nearest = meanderfill::NearestWalk(grid, owner, exit); nearest >= 0)
                last = size_t(nearest);
            for (int cell : walks[last].cells)
                owner[size_t(cell)] = -1;
        }
        meanderfill::RotationScratch scratch(grid);
        const double merge = std::min(std::max(int(m_nPitch), 0) / 4.0, spacing / 8);
        Pt at = entry;
        size_t points = 0;
        for (size_t n = 0; n < walks.size(); ++n) {
            if (Raised(cancel))
                return fail();
            size_t pick = last;
            if (n + 1 < walks.size())
                if (const int nearest = meanderfill::NearestWalk(grid, owner, at); nearest >= 0)
                    pick = size_t(nearest);
            // (The last walk's cells were let go before the loop.)
            if (pick != last)
                for (int cell : walks[pick].cells)
                    owner[size_t(cell)] = -1;
            std::vector<int> cells = meanderfill::OpenWalk(std::move(walks[pick]), grid, at, exit, &scratch);
            meanderfill::DrawEndToward(cells, grid, exit, scratch, random, cancel);
            if (Raised(cancel))
                return fail();
            // The first path is rounded with room for the entry before it.
            std::vector<Pt> path = meanderfill::RoundCorners(cells, grid, spacing, merge, n == 0);
            // The path reaches out to the entry and the exit themselves where it can do so straight,
            // inside the region and without crossing itself.
            if (n == 0) {
                const std::span<const Pt> rounded(path.data() + 1, path.size() - 1);
                if (!rounded.empty() && region.SegmentInside(entry, rounded.front()) &&
                    !meanderfill::CrossesPath(rounded, entry, rounded.front()))
                    path.front() = entry;
                else
                    path.erase(path.begin());
            }
            if (n + 1 == walks.size() && region.SegmentInside(path.back(), exit) &&
                !meanderfill::CrossesPath(path, path.back(), exit))
                path.push_back(exit);
            points += path.size();
            if (points > size_t(kMaxMeanderPoints))
                return fail();
            at = path.back();
            paths.push_back(std::move(path));
            Report(kProgressPosition, std::uint32_t(50 + 45 * (n + 1) / walks.size()), 0);
        }
    }

    // Paths whose end sees the next one's start, inside the region and clear of every path,
    // become one.
    for (size_t i = 0; i + 1 < paths.size();) {
        if (Raised(cancel))
            return fail();
        const Pt a = paths[i].back(), b = paths[i + 1].front();
        bool clear = region.SegmentInside(a, b);
        for (size_t k = 0; clear && k < paths.size(); ++k)
            clear = !meanderfill::CrossesPath(paths[k], a, b);
        if (!clear) {
            ++i;
            continue;
        }
        paths[i].insert(paths[i].end(), paths[i + 1].begin(), paths[i + 1].end());
        paths.erase(paths.begin() + std::ptrdiff_t(i) + 1);
    }

    // The output is built aside and handed over whole, so a failed allocation leaves it empty.
    if (m_nOutputForm == kOutputLines) {
        std::unique_ptr<tagMeanderLine[]> lines(paths.empty() ? nullptr : new tagMeanderLine[paths.size()]);
        for (size_t k = 0; k < paths.size(); ++k) {
            // Written in place: an array as long as the path, of which the points kept are counted.
            tagMeanderIntPoint* line = lines[k].pPoints =
                paths[k].empty() ? nullptr : new tagMeanderIntPoint[paths[k].size()];
            // Counted aside: the count as a member would be one of the points' own type, read
            // back after every point written.
            std::int32_t count = 0;
            for (const Pt& p : paths[k]) {
                const tagMeanderIntPoint q{Round(p.x), Round(p.y)};
                if (count > 0 && line[count - 1].x == q.x && line[count - 1].y == q.y)
                    continue;
                line[count++] = q;
            }
            lines[k].nPointCount = count;
        }
        m_Lines.pLines = lines.release();
        m_Lines.nLineCount = std::int32_t(paths.size());
    } else {
        std::unique_ptr<tagMeanderAnchorPath[]> anchorPaths(paths.empty() ? nullptr : new tagMeanderAnchorPath[paths.size()]);
        std::vector<std::int32_t> rounded;
        for (size_t k = 0; k < paths.size(); ++k) {
            const std::vector<Pt>& path = paths[k];
            // Written in place, as the lines are.
            tagMeanderAnchor* anchors = anchorPaths[k].pAnchors =
                path.empty() ? nullptr : new tagMeanderAnchor[path.size()];
            std::int32_t count = 0; // counted aside, as the lines' points are
            // The points rounded first, all of them, so that the roundings overlap; the repeats
            // are then dropped against the last kept point, held aside.
            RoundPoints(path, rounded);
            std::int32_t lastX = 0, lastY = 0;
            for (size_t i = 0; i < path.size(); ++i) {
                tagMeanderAnchor a;
                a.x = rounded[2 * i];
                a.y = rounded[2 * i + 1];
                if (count > 0 && lastX == a.x && lastY == a.y)
                    continue;
                lastX = a.x;
                lastY = a.y;
                a.ctrl1 = a.ctrl2 = {a.x, a.y};
                if (m_nSwitch1 && i > 0 && i + 1 < path.size()) {
                    // Handles along the line through both neighbours, a sixth of their distance long.
                    const Pt t = (path[i + 1] - path[i - 1]) * (1.0 / 6);
                    a.ctrl1 = {Round(path[i].x - t.x), Round(path[i].y - t.y)};
                    a.ctrl2 = {Round(path[i].x + t.x), Round(path[i].y + t.y)};
                    a.nFlags = tagMeanderAnchor::kCtrl1 | tagMeanderAnchor::kCtrl2;
                }
                anchors[count++] = a;
            }
            anchorPaths[k].nAnchorCount = count;
        }
        m_Paths.pPaths = anchorPaths.release();
        m_Paths.nPathCount = std::int32_t(paths.size());
    }
    Report(kProgressPosition, 100, 0);
    Report(kProgressEnd, 1, 0);
    return paths.empty() ? 0 : 1;
}

void CMeanderfill::Report(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) {
    if (!m_nSwitch2 || !m_pProgress)
        return;
    if (message == kProgressPosition) {
        if (int(wParam) == m_nLastPercent)
            return;
        m_nLastPercent = int(wParam);
    }
    std::uint32_t words[3] = {message, wParam, lParam};
    m_pProgress(m_pWnd, words);
}
