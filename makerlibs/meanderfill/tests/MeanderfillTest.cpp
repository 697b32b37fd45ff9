#include "makerlibs/meanderfill/Meanderfill.h"

#include "makerlibs/fillgeometry/FillRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using fillgeometry::Pt;
using fillgeometry::Ring;

Ring Square(double left, double top, double size) {
    return {{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}};
}

CPolylineBufF Buf(const Ring& ring, bool closeIt = true) {
    CPolylineBufF buf;
    for (const Pt& p : ring)
        buf.AddPoint(float(p.x), float(p.y));
    if (closeIt)
        buf.AddPoint(float(ring.front().x), float(ring.front().y));
    return buf;
}

// 300 by 300 with a 100 by 100 hole, entry on the left edge and exit on the right.
void Doughnut(CMeanderfill& fill, int spacing = 20) {
    fill.m_Outline = Buf(Square(0, 0, 300));
    fill.m_Holes.Add(Buf(Square(100, 100, 100)));
    fill.m_nSpacing = spacing;
    fill.m_nPitch = 20;
    fill.m_nSwitch1 = 0;
    fill.m_nSwitch2 = 1;
    fill.m_ptEntry = CFPoint(0, 50);
    fill.m_ptExit = CFPoint(300, 250);
}

fillgeometry::RegionIndex DoughnutRegion() {
    std::vector<Ring> rings;
    EXPECT_TRUE(fillgeometry::CleanRegion(Square(0, 0, 300), {Square(100, 100, 100)}, rings));
    return fillgeometry::RegionIndex(rings);
}

std::vector<std::vector<Pt>> PathsOf(const CMeanderfill& fill) {
    std::vector<std::vector<Pt>> paths;
    for (const CAnchorPoints& anchors : fill.m_Paths) {
        std::vector<Pt> path;
        for (const CAnchorPoint& a : anchors)
            path.push_back({double(a.x), double(a.y)});
        paths.push_back(path);
    }
    for (const CPolylineBufI& line : fill.m_Lines) {
        std::vector<Pt> path;
        for (int i = 0; i < line.m_nCount; ++i)
            path.push_back({double(line.m_pBuf[size_t(i)].x), double(line.m_pBuf[size_t(i)].y)});
        paths.push_back(path);
    }
    return paths;
}

bool ProperCross(Pt a, Pt b, Pt c, Pt d) {
    const auto side = [](Pt p, Pt q, Pt r) { return fillgeometry::Cross(q - p, r - p); };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whether two segments of the paths cross or overlap (collinear and sharing more than a point).
size_t Crossings(const std::vector<std::vector<Pt>>& paths) {
    std::vector<std::pair<Pt, Pt>> segments;
    for (const auto& path : paths)
        for (size_t i = 0; i + 1 < path.size(); ++i)
            segments.push_back({path[i], path[i + 1]});
    size_t crossings = 0;
    for (size_t i = 0; i < segments.size(); ++i)
        for (size_t j = i + 1; j < segments.size(); ++j) {
            const auto [a, b] = segments[i];
            const auto [c, d] = segments[j];
            if (ProperCross(a, b, c, d)) {
                ++crossings;
                continue;
            }
            // Overlapping pieces of one line.
            if (std::fabs(fillgeometry::Cross(b - a, c - a)) < 1e-9 && std::fabs(fillgeometry::Cross(b - a, d - a)) < 1e-9) {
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
        double worst = 0;
        for (double y = 2.5; y < 300; y += 5)
            for (double x = 2.5; x < 300; x += 5) {
                if (!region.Contains({x, y}) || region.NearOutline({x, y}, 10))
                    continue;
                double nearest = std::numeric_limits<double>::max();
                for (size_t i = 0; i + 1 < path.size(); ++i)
                    nearest = std::min(nearest, fillgeometry::Distance({x, y}, fillgeometry::NearestOnSegment({x, y}, path[i], path[i + 1])));
                worst = std::max(worst, nearest);
            }
        EXPECT_LE(worst, 20.0);
    }
}

TEST(Meanderfill, ThinPartsGetPathsOfTheirOwnThatStayApart) {
    // Two 60 x 60 squares joined by a bar 8 high: too narrow for the path to pass twice.
    CMeanderfill fill;
    fill.m_Outline = Buf({{0, 0}, {60, 0}, {60, 26}, {140, 26}, {140, 0}, {200, 0}, {200, 60}, {140, 60},
                          {140, 34}, {60, 34}, {60, 60}, {0, 60}});
    fill.m_nSpacing = 10;
    fill.m_ptEntry = CFPoint(0, 30);
    fill.m_ptExit = CFPoint(200, 30);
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
    EXPECT_EQ(PathsOf(a).front().size(), PathsOf(b).front().size());
    // A second run of one object replaces its output.
    ASSERT_NE(a.MakeMeanderfill(), 0);
    EXPECT_EQ(a.m_Paths.GetSize(), 1);
}

TEST(Meanderfill, RoundedCornersGetHandles) {
    CMeanderfill fill;
    Doughnut(fill);
    fill.m_nSwitch1 = 1;
    ASSERT_NE(fill.MakeMeanderfill(), 0);
    const CAnchorPoints& anchors = fill.m_Paths[0];
    ASSERT_GT(anchors.GetSize(), 2);
    EXPECT_EQ(anchors[1].m_nFlags, CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2);
    EXPECT_EQ(anchors[0].m_nFlags, 0);
}

std::vector<std::array<DWORD, 3>> g_messages;
void* g_window = nullptr;

LONG_PTR Record(CWnd* window, DWORD* message) {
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
    fill.m_pWnd = reinterpret_cast<CWnd*>(&window);
    ASSERT_NE(fill.MakeMeanderfill(), 0);
    ASSERT_GE(g_messages.size(), 4u);
    EXPECT_EQ(g_window, &window);
    EXPECT_EQ(g_messages.front(), (std::array<DWORD, 3>{0x1401, 0, 0}));
    EXPECT_EQ(g_messages[1], (std::array<DWORD, 3>{0x1402, 0, 100}));
    EXPECT_EQ(g_messages.back(), (std::array<DWORD, 3>{0x1404, 1, 0}));
    DWORD last = 0;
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

TEST(Meanderfill, RefusesWhatItCannotFill) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Ring outline;
        int spacing;
        int form;
        CFPoint entry;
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
        fill.m_Outline = Buf(c.outline, false);
        fill.m_nSpacing = c.spacing;
        fill.m_nOutputForm = c.form;
        fill.m_ptEntry = c.entry;
        EXPECT_EQ(fill.MakeMeanderfill(), 0) << c.name;
        EXPECT_EQ(fill.m_Paths.GetSize(), 0) << c.name;
        EXPECT_EQ(fill.m_Lines.GetSize(), 0) << c.name;
    }
}

} // namespace
