#include "makerlibs/meanderfill/Meanderfill.h"

#include "makerlibs/fillgeometry/FillRegion.h"
#include "makerlibs/meanderfill/internal/CellGrid.h"
#include "makerlibs/meanderfill/internal/Smoothing.h"
#include "makerlibs/meanderfill/internal/Walks.h"

#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <random>

namespace {

using fillgeometry::Distance;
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

constexpr DWORD kProgressBegin = 0x1401, kProgressRange = 0x1402, kProgressPosition = 0x1403, kProgressEnd = 0x1404;

Ring ToRing(const CPolylineBufF& buf) {
    Ring ring;
    if (!buf.m_pBuf)
        return ring;
    ring.reserve(size_t(std::max(buf.m_nCount, 0)));
    for (int i = 0; i < buf.m_nCount; ++i)
        ring.push_back({double(buf.m_pBuf[size_t(i)].x), double(buf.m_pBuf[size_t(i)].y)});
    return ring;
}

bool Finite(const CFPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= fillgeometry::kCoordinateLimit &&
           std::fabs(p.y) <= fillgeometry::kCoordinateLimit;
}

int Round(double v) { return int(std::lround(v)); }

} // namespace

CMeanderfill::CMeanderfill() = default;
CMeanderfill::~CMeanderfill() = default;

int CMeanderfill::MakeMeanderfill() {
    m_Lines.RemoveAll();
    m_Paths.RemoveAll();
    m_nLastPercent = -1;
    if ((m_nOutputForm != kOutputLines && m_nOutputForm != kOutputPaths) || m_nSpacing < kMinSpacing ||
        !Finite(m_ptEntry) || !Finite(m_ptExit))
        return 0;
    std::vector<Ring> holes;
    for (const CPolylineBufF& hole : m_Holes)
        holes.push_back(ToRing(hole));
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
    // The grid laid the way that fits the most coarse cells into the region.
    std::unique_ptr<meanderfill::CellGrid> fitted;
    for (const Pt shift : kGridShifts) {
        auto grid = std::make_unique<meanderfill::CellGrid>(region, spacing, kMargin * spacing, shift);
        if (!fitted || grid->Fit() > fitted->Fit())
            fitted = std::move(grid);
    }
    const meanderfill::CellGrid& grid = *fitted;
    Report(kProgressPosition, 20, 0);
    std::mt19937 random(kSeed);
    std::vector<meanderfill::Walk> walks = meanderfill::BuildWalks(grid, random);
    Report(kProgressPosition, 50, 0);

    const Pt entry{m_ptEntry.x, m_ptEntry.y}, exit{m_ptExit.x, m_ptExit.y};
    const auto nearestCell = [&](const meanderfill::Walk& walk, Pt p) {
        double best = std::numeric_limits<double>::max();
        for (int cell : walk.cells)
            best = std::min(best, Distance(grid.Centre(cell), p));
        return best;
    };
    // The walk nearest the exit goes last; from the entry on, each next walk is the nearest to
    // where the one before ended.
    size_t last = 0;
    for (size_t w = 1; w < walks.size(); ++w)
        if (nearestCell(walks[w], exit) < nearestCell(walks[last], exit))
            last = w;
    std::vector<std::vector<Pt>> paths;
    std::vector<char> done(walks.size(), 0);
    std::vector<int> scratch(size_t(grid.CellCount()), -1);
    const double merge = std::min(std::max(m_nPitch, 0) / 4.0, spacing / 8);
    Pt at = entry;
    size_t points = 0;
    for (size_t n = 0; n < walks.size(); ++n) {
        size_t pick = last;
        if (n + 1 < walks.size()) {
            double best = std::numeric_limits<double>::max();
            for (size_t w = 0; w < walks.size(); ++w)
                if (!done[w] && w != last)
                    if (const double d = nearestCell(walks[w], at); d < best) {
                        best = d;
                        pick = w;
                    }
        }
        done[pick] = 1;
        std::vector<int> cells = meanderfill::OpenWalk(walks[pick], grid, at, exit);
        meanderfill::DrawEndToward(cells, grid, exit, scratch, random);
        std::vector<Pt> centres;
        centres.reserve(cells.size());
        for (int cell : cells)
            centres.push_back(grid.Centre(cell));
        std::vector<Pt> path = meanderfill::RoundCorners(centres, spacing, merge);
        // The path reaches out to the entry and the exit themselves where it can do so straight,
        // inside the region and without crossing itself.
        if (n == 0 && region.SegmentInside(entry, path.front()) && !meanderfill::CrossesPath(path, entry, path.front()))
            path.insert(path.begin(), entry);
        if (n + 1 == walks.size() && region.SegmentInside(path.back(), exit) &&
            !meanderfill::CrossesPath(path, path.back(), exit))
            path.push_back(exit);
        points += path.size();
        if (points > size_t(kMaxMeanderPoints)) {
            Report(kProgressEnd, 1, 0);
            return 0;
        }
        at = path.back();
        paths.push_back(std::move(path));
        Report(kProgressPosition, DWORD(50 + 45 * (n + 1) / walks.size()), 0);
    }

    // Paths whose end sees the next one's start, inside the region and clear of every path,
    // become one.
    for (size_t i = 0; i + 1 < paths.size();) {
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

    for (const std::vector<Pt>& path : paths) {
        if (m_nOutputForm == kOutputLines) {
            CPolylineBufI line;
            for (const Pt& p : path) {
                const CPoint q(Round(p.x), Round(p.y));
                if (line.m_nCount > 0 && line.m_pBuf[size_t(line.m_nCount) - 1] == q)
                    continue;
                if (!line.AddPoint(q))
                    throw std::bad_alloc();
            }
            m_Lines.Add(line);
            continue;
        }
        CAnchorPoints anchors;
        for (size_t i = 0; i < path.size(); ++i) {
            CAnchorPoint a;
            a.x = Round(path[i].x);
            a.y = Round(path[i].y);
            if (anchors.GetSize() > 0 && anchors[anchors.GetSize() - 1] == a)
                continue;
            a.m_ctrl1 = a.m_ctrl2 = CCtrlPnt(a.x, a.y);
            if (m_nSwitch1 && i > 0 && i + 1 < path.size()) {
                // Handles along the line through both neighbours, a sixth of their distance long.
                const Pt t = (path[i + 1] - path[i - 1]) * (1.0 / 6);
                a.m_ctrl1 = CCtrlPnt(Round(path[i].x - t.x), Round(path[i].y - t.y));
                a.m_ctrl2 = CCtrlPnt(Round(path[i].x + t.x), Round(path[i].y + t.y));
                a.m_nFlags = CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;
            }
            anchors.Add(a);
        }
        m_Paths.Add(anchors);
    }
    Report(kProgressPosition, 100, 0);
    Report(kProgressEnd, 1, 0);
    return paths.empty() ? 0 : 1;
}

void CMeanderfill::Report(DWORD message, DWORD wParam, DWORD lParam) {
    if (!m_nSwitch2 || !m_pProgress)
        return;
    if (message == kProgressPosition) {
        if (int(wParam) == m_nLastPercent)
            return;
        m_nLastPercent = int(wParam);
    }
    DWORD words[3] = {message, wParam, lParam};
    m_pProgress(m_pWnd, words);
}
