#include "makerlibs/meanderfill/Meanderfill.h"

#include "makerlibs/fillgeometry/FillRegion.h"
#include "makerlibs/meanderfill/tests/TestShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using namespace meandertest;

void SetPath(tagMeanderPath& path, const Ring& ring, bool closeIt = true) {
    delete[] path.pPoints;
    path.nPointCount = std::int32_t(ring.size() + (closeIt ? 1 : 0));
    path.pPoints = new tagMeanderPoint[size_t(path.nPointCount)];
    for (size_t i = 0; i < ring.size(); ++i)
        path.pPoints[i] = {float(ring[i].x), float(ring[i].y)};
    if (closeIt)
        path.pPoints[ring.size()] = path.pPoints[0];
}

void SetHoles(tagMeanderPaths& paths, const std::vector<Ring>& holes) {
    delete[] paths.pPaths;
    paths.pPaths = holes.empty() ? nullptr : new tagMeanderPath[holes.size()];
    paths.nPathCount = std::int32_t(holes.size());
    for (size_t i = 0; i < holes.size(); ++i)
        SetPath(paths.pPaths[i], holes[i]);
}

// 300 by 300 with a 100 by 100 hole, entry on the left edge and exit on the right.
void Doughnut(CMeanderfill& fill, int spacing = 20) {
    SetPath(fill.m_Outline, Square(0, 0, 300));
    SetHoles(fill.m_Holes, {Square(100, 100, 100)});
    fill.m_nSpacing = spacing;
    fill.m_nPitch = 20;
    fill.m_nSwitch1 = 0;
    fill.m_nSwitch2 = 1;
    fill.m_ptEntry = {0, 50};
    fill.m_ptExit = {300, 250};
}

fillgeometry::RegionIndex DoughnutRegion() {
    return Region(Square(0, 0, 300), {Square(100, 100, 100)});
}

std::vector<std::vector<Pt>> PathsOf(const CMeanderfill& fill) {
    std::vector<std::vector<Pt>> paths;
    for (std::int32_t k = 0; k < fill.m_Paths.nPathCount; ++k) {
        const tagMeanderAnchorPath& anchors = fill.m_Paths.pPaths[k];
        std::vector<Pt> path;
        for (std::int32_t i = 0; i < anchors.nAnchorCount; ++i)
            path.push_back({double(anchors.pAnchors[i].x), double(anchors.pAnchors[i].y)});
        paths.push_back(path);
    }
    for (std::int32_t k = 0; k < fill.m_Lines.nLineCount; ++k) {
        const tagMeanderLine& line = fill.m_Lines.pLines[k];
        std::vector<Pt> path;
        for (std::int32_t i = 0; i < line.nPointCount; ++i)
            path.push_back({double(line.pPoints[i].x), double(line.pPoints[i].y)});
        paths.push_back(path);
    }
    return paths;
}

bool ProperCross(Pt a, Pt b, Pt c, Pt d) {
    const auto side = [](Pt p, Pt q, Pt r) { return fillgeometry::Cross(q - p, r - p); };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// A segment of the paths with its bounding box.
struct BoxedSegment {
    Pt a, b;
    double left, top, right, bottom;
};

std::vector<BoxedSegment> BoxedSegments(const std::vector<std::vector<Pt>>& paths) {
    std::vector<BoxedSegment> segments;
    for (const auto& path : paths)
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const Pt a = path[i], b = path[i + 1];
            segments.push_back({a, b, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        }
    return segments;
}

// Whether two segments of the paths cross or overlap (collinear and sharing more than a point).
// Only pairs whose boxes come within a unit of each other are compared: the paths' points are
// floats, so an overlap's tolerance stays far below that.
size_t Crossings(const std::vector<std::vector<Pt>>& paths) {
    constexpr double kMargin = 1.0;
    std::vector<BoxedSegment> segments = BoxedSegments(paths);
    std::sort(segments.begin(), segments.end(),
              [](const BoxedSegment& l, const BoxedSegment& r) { return l.left < r.left; });
    size_t crossings = 0;
    for (size_t i = 0; i < segments.size(); ++i)
        for (size_t j = i + 1; j < segments.size() && segments[j].left <= segments[i].right + kMargin; ++j) {
            if (segments[j].top > segments[i].bottom + kMargin || segments[j].bottom < segments[i].top - kMargin)
                continue;
            const Pt a = segments[i].a, b = segments[i].b, c = segments[j].a, d = segments[j].b;
            if (ProperCross(a, b, c, d)) {
                ++crossings;
                continue;
            }
            // Overlapping pieces of one line.
            if (std::fabs(fillgeometry::Cross(b - a, c - a)) < 1e-9 &&
                std::fabs(fillgeometry::Cross(b - a, d - a)) < 1e-9) {
                const Pt u = b - a;
                const double len2 = fillgeometry::Dot(u, u);
                if (len2 <= 0)
                    continue;
                const double t0 = fillgeometry::Dot(c - a, u) / len2, t1 = fillgeometry::Dot(d - a, u) / len2;
                if (std::min(1.0, std::max(t0, t1)) - std::max(0.0, std::min(t0, t1)) > 1e-6)
                    ++crossings;
            }
        }
    return crossings;
}

// The largest distance from a point of the region, `inset` or more inside, to the nearest path
// (sampled every 5 units). A segment whose box lies farther than the nearest one found so far is
// not measured; the search starts at the segment nearest to the sample before.
double WorstGap(const fillgeometry::RegionIndex& region, const std::vector<std::vector<Pt>>& paths,
                double inset) {
    const std::vector<BoxedSegment> segments = BoxedSegments(paths);
    const fillgeometry::Box& box = region.Bounds();
    double worst = 0;
    size_t last = 0;
    for (double y = box.top + 2.5; y < box.bottom; y += 5)
        for (double x = box.left + 2.5; x < box.right; x += 5) {
            if (!region.Contains({x, y}) || region.NearOutline({x, y}, inset))
                continue;
            const Pt p{x, y};
            const auto distance = [&](const BoxedSegment& s) {
                return fillgeometry::Distance(p, fillgeometry::NearestOnSegment(p, s.a, s.b));
            };
            double nearest = std::numeric_limits<double>::max();
            if (last < segments.size())
                nearest = distance(segments[last]);
            for (size_t i = 0; i < segments.size(); ++i) {
                const BoxedSegment& s = segments[i];
                const double dx = x < s.left ? s.left - x : x > s.right ? x - s.right : 0.0;
                const double dy = y < s.top ? s.top - y : y > s.bottom ? y - s.bottom : 0.0;
                if (dx * dx + dy * dy >= nearest * nearest)
                    continue;
                const double d = distance(s);
                if (d < nearest) {
                    nearest = d;
                    last = i;
                }
            }
            worst = std::max(worst, nearest);
        }
    return worst;
}

TEST(Meanderfill, OnePathInsideCoveringNeverCrossingFromEntryToExit) {
    for (int form : {CMeanderfill::kOutputPaths, CMeanderfill::kOutputLines}) {
        SCOPED_TRACE(form);
        CMeanderfill fill;
        Doughnut(fill);
        fill.m_nOutputForm = form;
        ASSERT_NE(fill.MakeMeanderfill(), 0);
        const auto paths = PathsOf(fill);
        ASSERT_EQ(paths.size(), 1u);
        const std::vector<Pt>& path = paths.front();
        EXPECT_LT(fillgeometry::Distance(path.front(), {0, 50}), 1e-9);
        EXPECT_LT(fillgeometry::Distance(path.back(), {300, 250}), 1e-9);
        EXPECT_EQ(Crossings(paths), 0u);

        const fillgeometry::RegionIndex region = DoughnutRegion();
        for (size_t i = 0; i + 1 < path.size(); ++i)
            EXPECT_TRUE(region.SegmentInside(path[i], path[i + 1], 0.5)) << i;
        // Every point of the region half a spacing or more inside lies within the spacing of the
        // path (the path keeps a little away from the outline, so the corners lie farther).
        EXPECT_LE(WorstGap(region, paths, 10), 20.0);
    }
}

// Combs with holes in the spine and in teeth: teeth wide enough for the path to run up and down
// them, and teeth so narrow that each gets a path of its own.
TEST(Meanderfill, CombsAreCoveredInsideWithoutCrossingsOrHoles) {
    struct Case {
        const char* name;
        double width, gap;
        int spacing;
        int form;
    } cases[] = {
        {"wide teeth", 60, 30, 10, CMeanderfill::kOutputPaths},
        {"narrow teeth", 16, 16, 10, CMeanderfill::kOutputLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr int kTeeth = 6;
        const Ring outline = Comb(kTeeth, c.width, c.gap, 150, 80);
        const double right = kTeeth * (c.width + c.gap) - c.gap;
        const std::vector<Ring> holes = {Square(right / 2 - 20, 20, 40), Square(c.width / 2 - 5, -100, 10)};
        CMeanderfill fill;
        SetPath(fill.m_Outline, outline);
        SetHoles(fill.m_Holes, holes);
        fill.m_nSpacing = c.spacing;
        fill.m_nOutputForm = c.form;
        fill.m_ptEntry = {0, 40};
        fill.m_ptExit = {float(right), 40};
        ASSERT_NE(fill.MakeMeanderfill(), 0);
        const auto paths = PathsOf(fill);
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(Crossings(paths), 0u);
        const fillgeometry::RegionIndex region = Region(outline, holes);
        for (const std::vector<Pt>& path : paths)
            for (size_t i = 0; i + 1 < path.size(); ++i)
                EXPECT_TRUE(region.SegmentInside(path[i], path[i + 1], 0.5)) << path[i].x << "," << path[i].y;
        EXPECT_LE(WorstGap(region, paths, c.spacing / 2.0), c.spacing);
    }
}

TEST(Meanderfill, ThinPartsGetPathsOfTheirOwnThatStayApart) {
    // Two 60 x 60 squares joined by a bar 8 high: too narrow for the path to pass twice.
    CMeanderfill fill;
    SetPath(fill.m_Outline, {{0, 0},
                             {60, 0},
                             {60, 26},
                             {140, 26},
                             {140, 0},
                             {200, 0},
                             {200, 60},
                             {140, 60},
                             {140, 34},
                             {60, 34},
                             {60, 60},
                             {0, 60}});
    fill.m_nSpacing = 10;
    fill.m_ptEntry = {0, 30};
    fill.m_ptExit = {200, 30};
    ASSERT_NE(fill.MakeMeanderfill(), 0);
    const auto paths = PathsOf(fill);
    ASSERT_GE(paths.size(), 1u);
    EXPECT_EQ(Crossings(paths), 0u);
    EXPECT_LT(fillgeometry::Distance(paths.front().front(), {0, 30}), 15);
    EXPECT_LT(fillgeometry::Distance(paths.back().back(), {200, 30}), 15);
}

TEST(Meanderfill, SameInputSameStitches) {
    CMeanderfill a, b;
    Doughnut(a);
    Doughnut(b);
    ASSERT_NE(a.MakeMeanderfill(), 0);
    ASSERT_NE(b.MakeMeanderfill(), 0);
    const auto first = PathsOf(a);
    const auto second = PathsOf(b);
    ASSERT_EQ(first.size(), second.size());
    for (size_t k = 0; k < first.size(); ++k) {
        ASSERT_EQ(first[k].size(), second[k].size());
        for (size_t i = 0; i < first[k].size(); ++i)
            EXPECT_TRUE(first[k][i].x == second[k][i].x && first[k][i].y == second[k][i].y) << k << " " << i;
    }
    // A second run of one object replaces its output, of either form; a failed one empties it.
    ASSERT_NE(a.MakeMeanderfill(), 0);
    EXPECT_EQ(a.m_Paths.nPathCount, 1);
    a.m_nOutputForm = CMeanderfill::kOutputLines;
    ASSERT_NE(a.MakeMeanderfill(), 0);
    EXPECT_EQ(a.m_Paths.nPathCount, 0);
    EXPECT_EQ(a.m_Paths.pPaths, nullptr);
    EXPECT_EQ(a.m_Lines.nLineCount, 1);
    a.m_nSpacing = 1;
    EXPECT_EQ(a.MakeMeanderfill(), 0);
    EXPECT_EQ(a.m_Lines.nLineCount, 0);
    EXPECT_EQ(a.m_Lines.pLines, nullptr);
}

TEST(Meanderfill, RoundedCornersGetHandles) {
    CMeanderfill fill;
    Doughnut(fill);
    fill.m_nSwitch1 = 1;
    ASSERT_NE(fill.MakeMeanderfill(), 0);
    ASSERT_EQ(fill.m_Paths.nPathCount, 1);
    const tagMeanderAnchorPath& anchors = fill.m_Paths.pPaths[0];
    ASSERT_GT(anchors.nAnchorCount, 2);
    EXPECT_EQ(anchors.pAnchors[1].nFlags, tagMeanderAnchor::kCtrl1 | tagMeanderAnchor::kCtrl2);
    EXPECT_EQ(anchors.pAnchors[0].nFlags, 0);
    EXPECT_EQ(anchors.pAnchors[0].ctrl1.x, anchors.pAnchors[0].x);
    EXPECT_EQ(anchors.pAnchors[0].ctrl2.y, anchors.pAnchors[0].y);
}

std::vector<std::array<std::uint32_t, 3>> g_messages;
void* g_window = nullptr;

std::intptr_t Record(void* window, std::uint32_t* message) {
    g_window = window;
    g_messages.push_back({message[0], message[1], message[2]});
    return 0;
}

TEST(Meanderfill, ReportsProgressThroughTheCallback) {
    g_messages.clear();
    CMeanderfill fill;
    Doughnut(fill);
    int window = 0;
    fill.m_pProgress = Record;
    fill.m_pWnd = &window;
    ASSERT_NE(fill.MakeMeanderfill(), 0);
    ASSERT_GE(g_messages.size(), 4u);
    EXPECT_EQ(g_window, &window);
    EXPECT_EQ(g_messages.front(), (std::array<std::uint32_t, 3>{0x1401, 0, 0}));
    EXPECT_EQ(g_messages[1], (std::array<std::uint32_t, 3>{0x1402, 0, 100}));
    EXPECT_EQ(g_messages.back(), (std::array<std::uint32_t, 3>{0x1404, 1, 0}));
    std::uint32_t last = 0;
    for (size_t i = 2; i + 1 < g_messages.size(); ++i) {
        EXPECT_EQ(g_messages[i][0], 0x1403u);
        EXPECT_GT(g_messages[i][1], last);
        last = g_messages[i][1];
    }
    // Without the second switch nothing is reported.
    g_messages.clear();
    fill.m_nSwitch2 = 0;
    ASSERT_NE(fill.MakeMeanderfill(), 0);
    EXPECT_TRUE(g_messages.empty());
}

// The progress callback raises the cancel flag at a chosen message, so the flag goes up at a
// known point of the work.
struct CancelAt {
    std::uint32_t message = 0, position = 0;
    std::atomic<bool> flag{false};
    std::vector<std::array<std::uint32_t, 3>> seen;
};

std::intptr_t RaiseAt(void* window, std::uint32_t* message) {
    auto& at = *static_cast<CancelAt*>(window);
    at.seen.push_back({message[0], message[1], message[2]});
    if (message[0] == at.message && (at.message != 0x1403 || message[1] >= at.position))
        at.flag = true;
    return 0;
}

TEST(Meanderfill, ARaisedCancelFlagEndsTheWorkWithNothing) {
    // A comb with many narrow teeth: the grid, the walks and each tooth's path are separate steps.
    const Ring comb = Comb(40, 16, 16, 150, 60);
    struct Case {
        const char* name;
        std::uint32_t message, position;
    } cases[] = {
        {"before the grid", 0x1402, 0},
        {"after the grid", 0x1403, 20},
        {"after the walks", 0x1403, 50},
        {"among the paths", 0x1403, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CancelAt at;
        at.message = c.message;
        at.position = c.position;
        CMeanderfill fill;
        SetPath(fill.m_Outline, comb);
        fill.m_nSpacing = 10;
        fill.m_ptEntry = {0, 30};
        fill.m_ptExit = {1264, 30};
        fill.m_pProgress = RaiseAt;
        fill.m_pWnd = &at;
        EXPECT_EQ(fill.MakeMeanderfill(&at.flag), 0);
        EXPECT_EQ(fill.m_Paths.nPathCount, 0);
        EXPECT_EQ(fill.m_Paths.pPaths, nullptr);
        // The work stops at its next look: after the message that raised the flag only the end
        // follows.
        ASSERT_GE(at.seen.size(), 2u);
        const auto& raised = at.seen[at.seen.size() - 2];
        EXPECT_EQ(raised[0], c.message);
        if (c.message == 0x1403) {
            EXPECT_GE(raised[1], c.position);
        }
        EXPECT_EQ(at.seen.back(), (std::array<std::uint32_t, 3>{0x1404, 1, 0}));
    }
    // A flag that stays down changes nothing.
    std::atomic<bool> down{false};
    CMeanderfill fill;
    SetPath(fill.m_Outline, comb);
    fill.m_nSpacing = 10;
    EXPECT_EQ(fill.MakeMeanderfill(&down), 1);
}

TEST(Meanderfill, RefusesWhatItCannotFill) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Ring outline;
        int spacing;
        int form;
        tagMeanderPoint entry;
    } cases[] = {
        {"two points", {{0, 0}, {100, 0}}, 20, 4, {}},
        {"not finite", {{0, 0}, {nan, 0}, {100, 100}}, 20, 4, {}},
        {"spacing too small", Square(0, 0, 100), 1, 4, {}},
        {"unknown form", Square(0, 0, 100), 20, 3, {}},
        {"entry not finite", Square(0, 0, 100), 20, 4, {nan, 0}},
        {"smaller than the spacing", Square(0, 0, 10), 20, 4, {}},
    };
    for (const Case& c : cases) {
        CMeanderfill fill;
        SetPath(fill.m_Outline, c.outline, false);
        fill.m_nSpacing = c.spacing;
        fill.m_nOutputForm = c.form;
        fill.m_ptEntry = c.entry;
        EXPECT_EQ(fill.MakeMeanderfill(), 0) << c.name;
        EXPECT_EQ(fill.m_Paths.nPathCount, 0) << c.name;
        EXPECT_EQ(fill.m_Lines.nLineCount, 0) << c.name;
    }
    // No outline at all, and a count without points.
    CMeanderfill empty;
    EXPECT_EQ(empty.MakeMeanderfill(), 0);
    empty.m_Outline.nPointCount = 5;
    EXPECT_EQ(empty.MakeMeanderfill(), 0);
}

} // namespace

namespace {

// The anchors of a stippling of a comb at the editor's spacing, hashed (FNV-1a over their bytes).
std::uint64_t CombStipplingHash(int teeth, float width, float gap, long* anchors) {
    const Ring comb = Comb(teeth, width, gap, 600, 200);
    CMeanderfill fill;
    SetPath(fill.m_Outline, comb, false);
    fill.m_nSpacing = 50;
    fill.m_nPitch = 20;
    fill.m_ptEntry = {0, 100};
    fill.m_ptExit = {float(comb[comb.size() - 2].x), 100};
    EXPECT_NE(fill.MakeMeanderfill(), 0);
    std::uint64_t h = 1469598103934665603ull;
    *anchors = 0;
    for (std::int32_t i = 0; i < fill.m_Paths.nPathCount; ++i)
        for (std::int32_t k = 0; k < fill.m_Paths.pPaths[i].nAnchorCount; ++k) {
            const auto* b = reinterpret_cast<const unsigned char*>(&fill.m_Paths.pPaths[i].pAnchors[k]);
            for (size_t j = 0; j < sizeof(tagMeanderAnchor); ++j) {
                h ^= b[j];
                h *= 1099511628211ull;
            }
            ++*anchors;
        }
    return h;
}

} // namespace

// The region's bands and cells were made to stay in proportion to the edges of long combs; the
// stippling is the one the earlier index gave (hashes taken from it).
TEST(Meanderfill, CombsOfManyTeethStippleAsBefore) {
    struct Case {
        int teeth;
        float width, gap;
        long anchors;
        std::uint64_t hash;
    };
    for (const Case& c :
         {Case{100, 150, 50, 13515, 0xee355703b6e17467ull}, Case{400, 60, 40, 5072, 0x00442b024ca60107ull}}) {
        SCOPED_TRACE(c.teeth);
        long anchors = 0;
        EXPECT_EQ(CombStipplingHash(c.teeth, c.width, c.gap, &anchors), c.hash);
        EXPECT_EQ(anchors, c.anchors);
    }
}
