#include "makerlibs/fillgeometry/FillRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using fillgeometry::CleanRegion;
using fillgeometry::Pt;
using fillgeometry::RegionIndex;
using fillgeometry::Ring;

Ring Square(double left, double top, double size) {
    return {{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}};
}

// 100 by 100 with a 40 by 40 hole in the middle.
RegionIndex Doughnut() {
    std::vector<Ring> rings;
    EXPECT_TRUE(CleanRegion(Square(0, 0, 100), {Square(30, 30, 40)}, rings));
    return RegionIndex(rings);
}

TEST(FillRegion, CleanRegionTurnsOuterOutlinesOneWayAndHolesTheOther) {
    Ring clockwise = Square(0, 0, 100);
    std::reverse(clockwise.begin(), clockwise.end());
    std::vector<Ring> rings;
    ASSERT_TRUE(CleanRegion(clockwise, {Square(30, 30, 40)}, rings));
    ASSERT_EQ(rings.size(), 2u);
    int outer = 0, holes = 0;
    for (const Ring& ring : rings)
        (fillgeometry::RingArea2(ring) > 0 ? outer : holes)++;
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(holes, 1);
}

TEST(FillRegion, CleanRegionRefusesBrokenOutlines) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Ring outer;
        std::vector<Ring> holes;
    } cases[] = {
        {"two points", {{0, 0}, {10, 0}}, {}},
        {"repeated points only", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {}},
        {"not finite", {{0, 0}, {nan, 0}, {10, 10}}, {}},
        {"beyond the limit", {{0, 0}, {2e7, 0}, {10, 10}}, {}},
        {"hole not finite", Square(0, 0, 10), {{{1, 1}, {2, nan}, {1, 2}}}},
        {"hole covers all", Square(0, 0, 10), {Square(-5, -5, 20)}},
    };
    for (const Case& c : cases) {
        std::vector<Ring> rings;
        EXPECT_FALSE(CleanRegion(c.outer, c.holes, rings)) << c.name;
    }
}

TEST(FillRegion, HoleOutsideIsIgnoredAndHoleAcrossCutsApart) {
    std::vector<Ring> rings;
    ASSERT_TRUE(CleanRegion(Square(0, 0, 10), {Square(20, 20, 5), {{1, 1}, {2, 1}}}, rings));
    EXPECT_EQ(rings.size(), 1u);
    ASSERT_TRUE(CleanRegion(Square(0, 0, 10), {{{4, -1}, {6, -1}, {6, 11}, {4, 11}}}, rings));
    EXPECT_EQ(rings.size(), 2u);
}

TEST(FillRegion, ContainsKeepsOutOfTheHole) {
    const RegionIndex region = Doughnut();
    struct Case {
        Pt p;
        bool inside;
    } cases[] = {{{10, 10}, true}, {{50, 50}, false},  {{50, 20}, true},  {{-1, 50}, false},
                 {{99, 99}, true}, {{101, 50}, false}, {{31, 69}, false}, {{29, 69}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(region.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(FillRegion, ClipCutsASegmentAtTheOutlineAndTheHole) {
    const RegionIndex region = Doughnut();
    const auto pieces = region.Clip({-10, 50}, {110, 50});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[0].first * 120 - 10, 0, 1e-9);
    EXPECT_NEAR(pieces[0].second * 120 - 10, 30, 1e-9);
    EXPECT_NEAR(pieces[1].first * 120 - 10, 70, 1e-9);
    EXPECT_NEAR(pieces[1].second * 120 - 10, 100, 1e-9);
    // Touching a corner of the hole does not split the piece.
    EXPECT_EQ(region.Clip({20, 40}, {40, 20}).size(), 1u);
}

// The clips of a sweep's chords take only the edges whose offsets across the chords' direction
// reach theirs: the pieces must be those of the plain clip to the last bit, for chords through
// vertices and along edges as well, and a segment that does not run that way is clipped as any.
TEST(FillRegion, ClipAlongADirectionGivesThePlainClipsPieces) {
    std::vector<Ring> rings;
    Ring star;
    for (int i = 0; i < 14; ++i) {
        const double angle = 3.14159265358979 * i / 7, radius = i % 2 ? 40 : 95;
        star.push_back(
            {100 + std::round(radius * std::cos(angle)), 100 + std::round(radius * std::sin(angle))});
    }
    ASSERT_TRUE(CleanRegion(star, {Square(80, 80, 30), {{60, 110}, {75, 105}, {70, 125}}}, rings));
    const RegionIndex region(rings);
    std::vector<Pt> through;
    for (const Ring& ring : region.Rings())
        through.insert(through.end(), ring.begin(), ring.end());
    for (int i = 0; i < 200; ++i)
        through.push_back({10 + 180 * std::fmod(i * 0.618034, 1.0), 10 + 180 * std::fmod(i * 0.414214, 1.0)});
    std::vector<std::pair<double, double>> along, plain;
    int pieces = 0;
    for (const double angle : {0.0, 0.5, 0.7853981633974483, 1.5707963267948966, 2.0, 3.0}) {
        const Pt dir{std::cos(angle), -std::sin(angle)};
        const RegionIndex::Along edges = region.EdgesAlong(dir);
        // Also lines on the sides between the bands and a hair either side, whose segments' ends
        // fall in two bands.
        std::vector<Pt> points = through;
        const Pt across{-dir.y, dir.x};
        for (int k = 1; k < edges.bands; ++k)
            for (const double hair : {-1e-9, 0.0, 1e-9}) {
                const double offset = edges.low + k / edges.scale + hair;
                points.push_back(across * offset + dir * fillgeometry::Dot(dir, Pt{100, 100}));
            }
        for (const Pt& p : points) {
            const Pt a = p - dir * 400.0, b = p + dir * 250.0;
            region.Clip(edges, a, b, 0.0, along);
            region.Clip(a, b, 0.0, plain);
            EXPECT_EQ(along, plain) << angle << " through " << p.x << "," << p.y;
            pieces += int(plain.size());
            // The one piece reaching into a window, found alone, is the first of the clip's that
            // does: windows about the middle, wide ones, the ends and the pieces' own ends.
            std::vector<std::pair<double, double>> windows{
                {0.5 - 1e-9, 0.5 + 1e-9}, {0.2, 0.3}, {0.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}, {0.61, 0.62}};
            for (const auto& [t0, t1] : plain)
                windows.insert(windows.end(), {{t0, t0}, {t1, t1}, {t1 + 1e-13, t1 + 1e-13}});
            for (const auto& window : windows) {
                const double lo = window.first, hi = window.second;
                const auto expected = std::find_if(plain.begin(), plain.end(), [&](const auto& piece) {
                    return piece.first <= hi && piece.second >= lo;
                });
                std::pair<double, double> piece{-1, -1};
                const bool found = region.PieceMeeting(edges, a, b, lo, hi, piece);
                ASSERT_EQ(found, expected != plain.end())
                    << angle << " through " << p.x << "," << p.y << " " << lo;
                if (found) {
                    EXPECT_EQ(piece, *expected) << angle << " through " << p.x << "," << p.y << " " << lo;
                }
            }
            // Across the direction.
            region.Clip(edges, p, p + Pt{-dir.y, dir.x} * 70.0, 1.0, along);
            region.Clip(p, p + Pt{-dir.y, dir.x} * 70.0, 1.0, plain);
            EXPECT_EQ(along, plain) << angle << " across at " << p.x << "," << p.y;
        }
    }
    EXPECT_GT(pieces, 1000);
}

// What the sweep's turn test leans on: the piece of a chord through a point that holds the point
// reaches the outline on either side, so it is never shorter than twice the reach within which
// NearOutline finds no edge, whatever the chord's direction.
TEST(FillRegion, AChordThroughAPointIsAtLeastTwiceItsWayToTheOutline) {
    std::vector<Ring> rings;
    Ring star;
    for (int i = 0; i < 18; ++i) {
        const double angle = 3.14159265358979 * i / 9, radius = i % 2 ? 55 : 95;
        star.push_back({100 + radius * std::cos(angle), 100 + radius * std::sin(angle)});
    }
    ASSERT_TRUE(CleanRegion(star, {Square(85, 85, 30)}, rings));
    const RegionIndex region(rings);
    const double reach = region.Bounds().Width() + region.Bounds().Height() + 1.0;
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        const Pt p{10 + 180 * std::fmod(i * 0.618034, 1.0), 10 + 180 * std::fmod(i * 0.414214, 1.0)};
        const Pt q = region.NearestOutlinePoint(p);
        const double way = fillgeometry::Distance(p, q);
        // Just short of the way: no edge that near.
        const double r = way * (1 - 1e-7);
        if (r <= 0 || region.NearOutline(p, r))
            continue;
        for (int k = 0; k < 16; ++k) {
            const double angle = 0.1 + 3.14159265358979 * k / 16;
            const Pt dir{std::cos(angle), -std::sin(angle)};
            const RegionIndex::Along edges = region.EdgesAlong(dir);
            std::pair<double, double> piece;
            if (!region.PieceMeeting(edges, p - dir * reach, p + dir * reach, 0.5 - 1e-9, 0.5 + 1e-9, piece))
                continue;
            EXPECT_GE((piece.second - piece.first) * 2 * reach, 2 * r) << p.x << "," << p.y << " " << angle;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST(FillRegion, SegmentInside) {
    const RegionIndex region = Doughnut();
    EXPECT_TRUE(region.SegmentInside({5, 5}, {95, 5}));
    EXPECT_TRUE(region.SegmentInside({0, 10}, {30, 40})); // end points on the outline
    EXPECT_FALSE(region.SegmentInside({10, 50}, {90, 50}));
    EXPECT_FALSE(region.SegmentInside({-10, 5}, {10, 5}));
    EXPECT_FALSE(region.SegmentInside({50, 40}, {50, 60}));
}

// The inside test of a segment stops at its first crossing away from its ends: the answer is the
// one that all its crossings give, for segments ending on the outline, through vertices, along
// edges, crossing many edges or none, and for every end slack.
TEST(FillRegion, SegmentInsideAsAllItsCrossingsSay) {
    Ring star;
    for (int i = 0; i < 14; ++i) {
        const double a = 3.14159265358979 * i / 7 + 0.1, r = i % 2 ? 30 : 70;
        star.push_back({100 + r * std::cos(a), 100 + r * std::sin(a)});
    }
    std::vector<Ring> rings;
    ASSERT_TRUE(CleanRegion(star, {Square(90, 90, 20), Square(60, 110, 8)}, rings));
    const RegionIndex region(rings);
    std::vector<Pt> points;
    for (const Ring& ring : rings)
        for (size_t i = 0; i < ring.size(); ++i) {
            points.push_back(ring[i]);
            points.push_back(fillgeometry::Lerp(ring[i], ring[(i + 1) % ring.size()], 0.5));
        }
    for (int i = 0; i < 40; ++i)
        points.push_back({20 + 4.0 * i, 15 + 3.7 * ((i * 7) % 45)});
    int inside = 0, outside = 0;
    std::vector<double> ts;
    for (const double slack : {1e-3, 0.5, 5.0})
        for (const Pt& a : points)
            for (const Pt& b : points) {
                const double len = fillgeometry::Distance(a, b);
                bool expected = false;
                if (len <= slack) {
                    expected = region.Contains(fillgeometry::Lerp(a, b, 0.5)) || region.NearOutline(a, slack);
                } else {
                    region.Crossings(a, b, ts);
                    expected =
                        std::none_of(ts.begin(), ts.end(),
                                     [&](double t) { return t > slack / len && t < 1.0 - slack / len; }) &&
                        region.Contains(fillgeometry::Lerp(a, b, 0.5));
                }
                const bool got = region.SegmentInside(a, b, slack);
                ASSERT_EQ(got, expected)
                    << a.x << "," << a.y << " to " << b.x << "," << b.y << " slack " << slack;
                (got ? inside : outside)++;
            }
    EXPECT_GT(inside, 1000);
    EXPECT_GT(outside, 1000);
}

TEST(FillRegion, LineCrossingsGiveTheIntervalsInside) {
    const RegionIndex region = Doughnut();
    std::vector<double> xs;
    region.LineCrossings(50, xs);
    EXPECT_EQ(xs, (std::vector<double>{0, 30, 70, 100}));
    region.LineCrossings(10, xs);
    EXPECT_EQ(xs, (std::vector<double>{0, 100}));
    region.LineCrossings(120, xs);
    EXPECT_TRUE(xs.empty());
}

TEST(FillRegion, NearOutline) {
    const RegionIndex region = Doughnut();
    EXPECT_TRUE(region.NearOutline({15, 50}, 15.5));
    EXPECT_FALSE(region.NearOutline({15, 50}, 14.5));
    EXPECT_TRUE(region.NearOutline({50, 50}, 20.5));
    const Pt q = region.NearestOutlinePoint({50, 45});
    EXPECT_NEAR(q.x, 50, 1e-9);
    EXPECT_NEAR(q.y, 30, 1e-9);
}

// A comb of many tall teeth files each edge in fewer bands and its cells along the comb's length
// beyond 256: every query answers as a walk over every edge does.
TEST(FillRegion, ALongCombAnswersAsEveryEdgeTestedInTurn) {
    for (const int teeth : {40, 300}) {
        SCOPED_TRACE(teeth);
        Ring comb{{0, 0}};
        for (int i = 0; i < teeth; ++i) {
            const double x = i * 200.0;
            comb.push_back({x, -600});
            comb.push_back({x + 150, -600});
            comb.push_back({x + 150, 0});
            if (i + 1 < teeth)
                comb.push_back({x + 200, 0});
        }
        comb.push_back({teeth * 200.0 - 50, 200});
        comb.push_back({0, 200});
        std::vector<Ring> rings;
        ASSERT_TRUE(CleanRegion(comb, {}, rings));
        const RegionIndex region(rings);
        struct Edge {
            Pt a, b;
        };
        std::vector<Edge> edges;
        for (const Ring& ring : rings)
            for (size_t i = 0; i < ring.size(); ++i)
                edges.push_back({ring[i], ring[(i + 1) % ring.size()]});
        const auto contains = [&](Pt p) {
            bool inside = false;
            for (const Edge& e : edges)
                if ((e.a.y <= p.y) != (e.b.y <= p.y) &&
                    e.a.x + (p.y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y) > p.x)
                    inside = !inside;
            return inside;
        };
        const auto nearOutline = [&](Pt p, double r) {
            return std::any_of(edges.begin(), edges.end(), [&](const Edge& e) {
                // An edge whose box lies farther than r cannot be nearer.
                const double left = e.a.x < e.b.x ? e.a.x : e.b.x, right = e.a.x < e.b.x ? e.b.x : e.a.x;
                const double top = e.a.y < e.b.y ? e.a.y : e.b.y, bottom = e.a.y < e.b.y ? e.b.y : e.a.y;
                const double dx = p.x < left ? left - p.x : p.x > right ? p.x - right : 0.0;
                const double dy = p.y < top ? top - p.y : p.y > bottom ? p.y - bottom : 0.0;
                if (dx * dx + dy * dy > r * r)
                    return false;
                const Pt q = fillgeometry::NearestOnSegment(p, e.a, e.b);
                return fillgeometry::Dot(p - q, p - q) <= r * r;
            });
        };
        std::vector<double> xs, expected;
        for (double y = -590; y < 200; y += 113.1) {
            region.LineCrossings(y, xs);
            expected.clear();
            for (const Edge& e : edges)
                if ((e.a.y > y) != (e.b.y > y))
                    expected.push_back(e.a.x + (y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y));
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(xs, expected) << y;
            for (double x = -30; x < teeth * 200.0 + 30; x += 97.3) {
                const Pt p{x, y};
                ASSERT_EQ(region.Contains(p), contains(p)) << x << "," << y;
                ASSERT_EQ(region.NearOutline(p, 25), nearOutline(p, 25)) << x << "," << y;
            }
        }
        // Segments across several teeth and along them, clear of the corners: as many crossings
        // as edges they meet.
        std::vector<double> ts;
        for (double x = 10.37; x < teeth * 200.0; x += 611.3) {
            for (const auto& [a, b] : {std::pair(Pt{x, -300.3}, Pt{x + 900.1, -250.7}),
                                       std::pair(Pt{x, -650.1}, Pt{x + 40.3, 150.9})}) {
                region.Crossings(a, b, ts);
                int crossing = 0;
                for (const Edge& e : edges) {
                    const Pt r = b - a, s = e.b - e.a;
                    const double d = fillgeometry::Cross(r, s);
                    if (d == 0)
                        continue;
                    const double t = fillgeometry::Cross(e.a - a, s) / d,
                                 u = fillgeometry::Cross(e.a - a, r) / d;
                    if (t > 1e-9 && t < 1 - 1e-9 && u > 1e-9 && u < 1 - 1e-9)
                        ++crossing;
                }
                ASSERT_EQ(int(ts.size()), crossing) << x;
                ASSERT_TRUE(std::is_sorted(ts.begin(), ts.end()));
            }
        }
    }
}

} // namespace
