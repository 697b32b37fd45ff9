#include "stitch/expander/internal/ChordBound.h"

#include "geometry/Geocmn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr float kTol = 1.0f;

// Every skipped vertex measured against the chord, as a growing run asks it.
bool PlainAllHold(const std::vector<CFPoint>& p, int i, int j, float tol) {
    const CFPointOnSeg onChord(p[size_t(i)], p[size_t(j)], tol);
    for (int k = i + 1; k < j; ++k)
        if (!onChord.Holds(p[size_t(k)]))
            return false;
    return true;
}

// The run grown chord by chord, every chord measured vertex by vertex: ChordRunEnd's answer.
template <class Stop>
int PlainRunEnd(const std::vector<CFPoint>& p, int i, int to, float tol, Stop stop) {
    for (int j = i + 2; j <= to; ++j)
        if (stop(j) || !PlainAllHold(p, i, j, tol))
            return j - 1;
    return -1;
}

int RunEnd(const std::vector<CFPoint>& p, int i, float tol = kTol) {
    return ChordRunEnd(p.data(), i, int(p.size()) - 1, tol, [](int) { return false; });
}

int PlainRunEnd(const std::vector<CFPoint>& p, int i, float tol = kTol) {
    return PlainRunEnd(p, i, int(p.size()) - 1, tol, [](int) { return false; });
}

struct Shape {
    const char* name;
    float step;     // along the run
    float jitter;   // across it, at random
    float drift;    // a steady bend per vertex, in radians
    float origin;   // where the run starts
    int bendEvery;  // a sharp turn every so many vertices (0: never)
};

const Shape kShapes[] = {
    {"straight rows", 15.0f, 0.0f, 0.0f, 100.0f, 0},
    {"rows off the axes", 15.0f, 1e-4f, 0.0f, -3000.0f, 0},
    {"jitter near the tolerance", 4.0f, 0.45f, 0.0f, 50.0f, 0},
    {"a slow curve", 6.0f, 0.05f, 0.004f, 0.0f, 0},
    {"a curve leaving the tolerance", 10.0f, 0.0f, 0.02f, 500.0f, 0},
    {"corners", 8.0f, 0.1f, 0.0f, 20.0f, 17},
    {"short steps", 0.3f, 0.02f, 0.0f, 10.0f, 0},
    {"far from the origin", 15.0f, 0.2f, 0.001f, 90000.0f, 0},
    {"beyond the usable coordinates", 15.0f, 0.2f, 0.0f, 2e5f, 0},
};

std::vector<CFPoint> MakePath(const Shape& shape, std::mt19937& random, int count = 120) {
    std::uniform_real_distribution<float> across(-shape.jitter, shape.jitter);
    std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
    double angle = turn(random);
    std::vector<CFPoint> p;
    double x = shape.origin, y = -shape.origin / 2;
    for (int i = 0; i < count; ++i) {
        if (shape.bendEvery > 0 && i > 0 && i % shape.bendEvery == 0)
            angle += 1.3;
        angle += shape.drift;
        const double nx = -std::sin(angle), ny = std::cos(angle);
        const float off = shape.jitter > 0 ? across(random) : 0.0f;
        p.push_back(CFPoint(float(x + nx * off), float(y + ny * off)));
        x += std::cos(angle) * shape.step;
        y += std::sin(angle) * shape.step;
    }
    return p;
}

// Runs grown from every vertex of nearly straight paths, each run's end compared with measuring
// every skipped vertex for every chord: the bound may only save measurements, never change an
// answer.
TEST(ChordBound, EndsRunsAsMeasuringEveryVertex) {
    std::mt19937 random(11);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        for (int trial = 0; trial < 20; ++trial) {
            const std::vector<CFPoint> p = MakePath(shape, random);
            for (int i = 0; i + 2 < int(p.size()); ++i)
                ASSERT_EQ(RunEnd(p, i), PlainRunEnd(p, i)) << "trial " << trial << ", run from " << i;
        }
    }
}

// The stop asked for each chord, in order, once, before the chord is measured, and ending the run
// where it says so: as a run that also limits its length asks it.
TEST(ChordBound, AsksTheStopOnceForEachChordInTurn) {
    std::mt19937 random(5);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        for (int trial = 0; trial < 10; ++trial) {
            const std::vector<CFPoint> p = MakePath(shape, random, 60);
            const int to = int(p.size()) - 1;
            for (int i = 0; i + 2 <= to; ++i)
                for (const int limit : {3, 7, 12, 40, 1000}) {
                    std::vector<int> asked, plainAsked;
                    const int end = ChordRunEnd(p.data(), i, to, kTol, [&](int j) {
                        asked.push_back(j);
                        return j - i > limit;
                    });
                    const int plain = PlainRunEnd(p, i, to, kTol, [&](int j) {
                        plainAsked.push_back(j);
                        return j - i > limit;
                    });
                    ASSERT_EQ(end, plain) << "trial " << trial << ", run from " << i << ", limit " << limit;
                    ASSERT_EQ(asked, plainAsked) << "trial " << trial << ", run from " << i << ", limit " << limit;
                }
        }
    }
}

// Long runs whose vertices wander across the chord close to the tolerance, turn slowly, come near
// the start or behind it, repeat a point or lie near the end of the usable coordinates, at
// tolerances from below the least that the slopes take to far above the path's scale: every run
// ends where measuring ends it.
TEST(ChordBound, LongRunsNearTheToleranceEndAsMeasured) {
    struct Case {
        const char* name;
        float tol;
        float step;
        float wander; // across the run, as a fraction of the tolerance
        float bend;   // per vertex, in radians
        float origin;
    };
    const Case cases[] = {
        {"at the tolerance", 1.0f, 5.0f, 0.999f, 0.0f, 0.0f},
        {"just inside it", 1.0f, 5.0f, 0.98f, 0.0f, 700.0f},
        {"bending", 1.0f, 3.0f, 0.3f, 0.002f, -400.0f},
        {"steps shorter than the tolerance", 1.0f, 0.4f, 0.5f, 0.0f, 10.0f},
        {"near the usable limit", 1.0f, 20.0f, 0.9f, 0.0005f, 99000.0f},
        {"a small tolerance", 0.0625f, 1.0f, 0.99f, 0.0f, 30.0f},
        {"below the least tolerance taken", 0.01f, 1.0f, 0.99f, 0.0f, 30.0f},
        {"a wide tolerance", 100.0f, 40.0f, 0.99f, 0.01f, 0.0f},
    };
    std::mt19937 random(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uniform_real_distribution<float> across(-c.wander * c.tol, c.wander * c.tol);
        std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
        std::uniform_int_distribution<int> odd(0, 9);
        for (int trial = 0; trial < 30; ++trial) {
            double angle = turn(random), x = c.origin, y = c.origin / 3;
            std::vector<CFPoint> p;
            for (int i = 0; i < 80; ++i) {
                const double nx = -std::sin(angle), ny = std::cos(angle);
                const float off = across(random);
                CFPoint q(float(x + nx * off), float(y + ny * off));
                const int kind = odd(random);
                if (kind == 0 && !p.empty())
                    q = p.back(); // a repeated point
                else if (kind == 1 && p.size() >= 2)
                    q = CFPoint(p[p.size() - 2].x + (p.back().x - p[p.size() - 2].x) * 0.1f,
                                p[p.size() - 2].y + (p.back().y - p[p.size() - 2].y) * 0.1f); // back near the one before
                p.push_back(q);
                angle += c.bend;
                x += std::cos(angle) * c.step;
                y += std::sin(angle) * c.step;
            }
            for (int i = 0; i + 2 < int(p.size()); ++i)
                ASSERT_EQ(RunEnd(p, i, c.tol), PlainRunEnd(p, i, c.tol)) << "trial " << trial << ", run from " << i;
        }
    }
}

// A chord that ends where it starts holds no vertex; one that comes back over its vertices, or
// turns back past the start, does not keep slopes made for the way out.
TEST(ChordBound, ChordsThatTurnBackOrCloseAreMeasured) {
    std::vector<std::vector<CFPoint>> paths = {
        {CFPoint(0, 0), CFPoint(10, 0), CFPoint(20, 0), CFPoint(30, 0), CFPoint(15, 0), CFPoint(0, 0)},
        {CFPoint(0, 0), CFPoint(10, 0), CFPoint(20, 0), CFPoint(0, 0), CFPoint(-10, 0), CFPoint(-20, 0)},
    };
    // A long straight run out and back again, past the vertices measured one by one.
    std::vector<CFPoint> outAndBack;
    for (int i = 0; i <= 12; ++i)
        outAndBack.push_back(CFPoint(float(i) * 5.0f, 0.0f));
    for (int i = 11; i >= -6; --i)
        outAndBack.push_back(CFPoint(float(i) * 5.0f, 0.5f));
    paths.push_back(outAndBack);
    for (size_t n = 0; n < paths.size(); ++n)
        for (int i = 0; i + 2 < int(paths[n].size()); ++i)
            EXPECT_EQ(RunEnd(paths[n], i), PlainRunEnd(paths[n], i)) << "path " << n << ", run from " << i;
}

// Vertices exactly at the tolerance from the chord, and the floats beside them, on chords along
// the axes and across them, in runs short and long: the answers come out as measuring gives them
// where the cross product leaves no margin.
TEST(ChordBound, VerticesOnTheToleranceAreMeasured) {
    for (const float step : {1.0f, 7.0f, 15.0f, 100.0f})
        for (const float off : {kTol, std::nextafter(kTol, 0.0f), std::nextafter(kTol, 2.0f), 0.6f * kTol})
            for (const bool diagonal : {false, true})
                for (const int count : {12, 30}) {
                    std::vector<CFPoint> p;
                    for (int i = 0; i < count; ++i) {
                        const float along = float(i) * step, across = i % 2 ? off : 0.0f;
                        p.push_back(diagonal ? CFPoint(along * 0.6f - across * 0.8f, along * 0.8f + across * 0.6f)
                                             : CFPoint(along, across));
                    }
                    for (int i = 0; i + 2 < count; ++i)
                        ASSERT_EQ(RunEnd(p, i), PlainRunEnd(p, i))
                            << step << " " << off << " " << diagonal << " " << count << " " << i;
                }
}

// Short chords (measured vertex by vertex through the squares) of every scale, from far below a
// unit to far beyond the coordinates in use, with a vertex at the tolerance across them and the
// floats beside it: the squares decide only where they are trusted.
TEST(ChordBound, ShortChordsOfEveryScaleAnswerAsMeasuring) {
    for (const float scale : {1e-30f, 1e-20f, 1e-6f, 0.01f, 1.0f, 300.0f, 1e6f, 1e20f, 1e30f})
        for (const float along : {0.25f, 0.5f, 0.9f})
            for (const bool diagonal : {false, true}) {
                const float off0 = kTol;
                float off = off0;
                for (int nudge = 0; nudge < 16; ++nudge) {
                    const float x = scale * along, y = off;
                    const std::vector<CFPoint> p = {
                        CFPoint(0, 0), diagonal ? CFPoint(x * 0.6f - y * 0.8f, x * 0.8f + y * 0.6f) : CFPoint(x, y),
                        diagonal ? CFPoint(scale * 0.6f, scale * 0.8f) : CFPoint(scale, 0)};
                    ASSERT_EQ(RunEnd(p, 0), PlainRunEnd(p, 0)) << scale << " " << along << " " << diagonal << " " << off;
                    off = nudge < 8 ? std::nextafter(off, 2.0f) : (nudge == 8 ? std::nextafter(off0, 0.0f)
                                                                              : std::nextafter(off, 0.0f));
                }
            }
}

// Points that are not numbers or are infinite end the run as measuring ends it, wherever they lie.
TEST(ChordBound, PointsOutOfRangeAreMeasured) {
    const float nan = std::nanf(""), inf = INFINITY;
    for (const CFPoint bad : {CFPoint(nan, 0), CFPoint(0, nan), CFPoint(inf, 0), CFPoint(-inf, inf)})
        for (int at = 0; at < 14; ++at) {
            std::vector<CFPoint> p;
            for (int i = 0; i < 14; ++i)
                p.push_back(i == at ? bad : CFPoint(float(i) * 3.0f, float(i % 2) * 0.3f));
            for (int i = 0; i + 2 < int(p.size()); ++i)
                ASSERT_EQ(RunEnd(p, i), PlainRunEnd(p, i)) << "bad point at " << at << ", run from " << i;
        }
}

} // namespace
