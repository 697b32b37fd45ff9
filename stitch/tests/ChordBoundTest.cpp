#include "stitch/expander/internal/ChordBound.h"

#include "geometry/Geocmn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr float kTol = 1.0f;

// Every skipped vertex measured against the chord, as a growing run asks it.
bool PlainAllHold(const std::vector<CFPoint>& p, int first, int last, const CFPoint& b) {
    const CFPointOnSeg onChord(p[size_t(first - 1)], b, kTol);
    for (int k = first; k < last; ++k)
        if (!onChord.Holds(p[size_t(k)]))
            return false;
    return true;
}

struct Shape {
    const char* name;
    float step;     // along the run
    float jitter;   // across it, at random
    float drift;    // a steady bend per vertex, in radians
    float origin;   // where the run starts
    int bendEvery;  // a sharp turn every so many vertices (0: never)
};

// Runs grown from every vertex of nearly straight paths, each answer compared with measuring
// every skipped vertex: the bound may only save measurements, never change an answer.
TEST(ChordBound, AnswersAsMeasuringEveryVertexOnGrowingRuns) {
    const Shape shapes[] = {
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
    std::mt19937 random(11);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        for (int trial = 0; trial < 20; ++trial) {
            std::uniform_real_distribution<float> across(-shape.jitter, shape.jitter);
            std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
            double angle = turn(random);
            std::vector<CFPoint> p;
            double x = shape.origin, y = -shape.origin / 2;
            for (int i = 0; i < 120; ++i) {
                if (shape.bendEvery > 0 && i > 0 && i % shape.bendEvery == 0)
                    angle += 1.3;
                angle += shape.drift;
                const double nx = -std::sin(angle), ny = std::cos(angle);
                const float off = shape.jitter > 0 ? across(random) : 0.0f;
                p.push_back(CFPoint(float(x + nx * off), float(y + ny * off)));
                x += std::cos(angle) * shape.step;
                y += std::sin(angle) * shape.step;
            }
            for (int i = 0; i + 2 < int(p.size()); ++i) {
                CChordBound bound(p[size_t(i)], kTol);
                for (int j = i + 2; j < int(p.size()); ++j) {
                    const bool expected = PlainAllHold(p, i + 1, j, p[size_t(j)]);
                    ASSERT_EQ(bound.AllHold(p.data(), i + 1, j, p[size_t(j)]), expected)
                        << "trial " << trial << ", run from " << i << " to " << j;
                    if (!expected)
                        break;
                }
            }
        }
    }
}

// A chord that ends where it starts holds no vertex; one that comes back over its vertices does
// not keep a bound made for the way out.
TEST(ChordBound, ChordsThatTurnBackOrCloseAreMeasured) {
    const std::vector<CFPoint> p = {CFPoint(0, 0),  CFPoint(10, 0), CFPoint(20, 0),
                                    CFPoint(30, 0), CFPoint(15, 0), CFPoint(0, 0)};
    CChordBound bound(p[0], kTol);
    for (int j = 2; j < int(p.size()); ++j)
        EXPECT_EQ(bound.AllHold(p.data(), 1, j, p[size_t(j)]), PlainAllHold(p, 1, j, p[size_t(j)])) << j;
}

// Vertices exactly at the tolerance from the chord, and the floats beside them, on chords along
// the axes and across them: the answers come out as measuring gives them where the cross product
// leaves no margin.
TEST(ChordBound, VerticesOnTheToleranceAreMeasured) {
    for (const float step : {1.0f, 7.0f, 15.0f, 100.0f})
        for (const float off : {kTol, std::nextafter(kTol, 0.0f), std::nextafter(kTol, 2.0f), 0.6f * kTol}) {
            for (const bool diagonal : {false, true}) {
                std::vector<CFPoint> p;
                for (int i = 0; i < 12; ++i) {
                    const float along = float(i) * step, across = i % 2 ? off : 0.0f;
                    p.push_back(diagonal ? CFPoint(along * 0.6f - across * 0.8f, along * 0.8f + across * 0.6f)
                                         : CFPoint(along, across));
                }
                // The chord to a point on the line of the even vertices.
                for (int j = 2; j < int(p.size()); j += 2) {
                    CChordBound bound(p[0], kTol);
                    for (int k = 2; k <= j; ++k)
                        ASSERT_EQ(bound.AllHold(p.data(), 1, k, p[size_t(k)]), PlainAllHold(p, 1, k, p[size_t(k)]))
                            << step << " " << off << " " << diagonal << " " << k;
                }
            }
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
                    CChordBound bound(p[0], kTol);
                    ASSERT_EQ(bound.AllHold(p.data(), 1, 2, p[2]), PlainAllHold(p, 1, 2, p[2]))
                        << scale << " " << along << " " << diagonal << " " << off;
                    off = nudge < 8 ? std::nextafter(off, 2.0f) : (nudge == 8 ? std::nextafter(off0, 0.0f)
                                                                              : std::nextafter(off, 0.0f));
                }
            }
}

} // namespace
