#include "stitch/expander/RunSpacing.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"
#include "stitch/expander/internal/EqualIntervalRun.h"
#include "stitch/expander/internal/WalkLimits.h"

#include "stitch/model/internal/PointMath.h"

#include "geometry/EMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// The plain forms, as the equal-interval runs were sewn before their fast tests: every turn's
// cosine divided out, every distance from a stitch divided by its length, the points listed.
namespace Plain {

CFPoint Refine(const CFPoint& a, const CFPoint& b, const CFPoint* passed, int count, std::vector<CFPoint>& out,
               bool triple, double tolerance, int depth) {
    bool far = false;
    for (int i = 0; i < count && !far; ++i)
        far = DistanceFromLine(a, b, passed[i]) >= tolerance;
    if (!far || depth >= 64)
        return a;
    const auto corner = [&](int i) { return i == 0 ? a : i > count ? b : passed[i - 1]; };
    double total = 0;
    for (int i = 0; i <= count; ++i)
        total += Distance(corner(i), corner(i + 1));
    const double half = total / 2;
    double acc = 0;
    int before = -1;
    CFPoint middle;
    for (int i = 0; i <= count; ++i) {
        const double len = Distance(corner(i), corner(i + 1));
        if (acc + len > half) {
            middle = InterpolateFPoint(corner(i), corner(i + 1), float((half - acc) / len));
            before = i;
            break;
        }
        acc += len;
    }
    if (before < 0 || DistanceFromLine(a, b, middle) < tolerance)
        return a;
    const CFPoint start = Refine(a, middle, passed, before, out, triple, tolerance, depth + 1);
    out.push_back(middle);
    if (triple) {
        out.push_back(start);
        out.push_back(middle);
    }
    return Refine(middle, b, passed + before, count - before, out, triple, tolerance, depth + 1);
}

void EqualInterval(const CFPoint* p, int from, int to, float pitch, int bIncludeEnd, std::vector<CFPoint>& out,
                   bool triple, double tolerance) {
    pitch = WalkLimits::Pitch(pitch);
    double length = 0;
    for (int i = from; i < to; ++i)
        length += Distance(p[i], p[i + 1]);
    int n = CEMath::cell(float(length) / pitch);
    if (n < 1)
        n = 1;
    const double step = length / n;
    CFPoint prev = p[from], lastQ = p[from];
    double acc = 0;
    int k = 1;
    int passedBegin = from + 1, passedEnd = from + 1;
    for (int i = from; i < to; ++i) {
        const double len = Distance(p[i], p[i + 1]);
        while (k * step < acc + len) {
            const CFPoint q = InterpolateFPoint(p[i], p[i + 1], float((k * step - acc) / len));
            const CFPoint r = Refine(prev, q, p + passedBegin, passedEnd - passedBegin, out, triple, tolerance, 0);
            if (k != n || bIncludeEnd) {
                out.push_back(q);
                if (triple && r != q) {
                    out.push_back(r);
                    out.push_back(q);
                }
            }
            prev = lastQ = q;
            passedBegin = passedEnd = i + 1;
            ++k;
        }
        acc += len;
        passedEnd = i + 2;
    }
    if (k == n) {
        const CFPoint q = p[to];
        const CFPoint r = Refine(prev, q, p + passedBegin, passedEnd - passedBegin, out, triple, tolerance, 0);
        if (triple && r != q) {
            out.push_back(q);
            out.push_back(r);
        }
        if (bIncludeEnd)
            out.push_back(q);
    } else if (triple && !out.empty()) {
        const CFPoint tail = out.back();
        if (tail != lastQ) {
            out.push_back(lastQ);
            out.push_back(tail);
        }
    }
}

void PreferIntervalEquality(const CFPoint* p, int from, int to, float pitch, std::vector<CFPoint>& out, bool triple,
                            double tolerance) {
    pitch = WalkLimits::Pitch(pitch);
    std::vector<int> breaks{from};
    for (int i = from; i <= to - 2; ++i)
        if (EqualIntervalRun::KeptTurnMeasured(p[i], p[i + 1], p[i + 2]))
            breaks.push_back(i + 1);
    breaks.push_back(to);
    for (size_t k = 0; k + 1 < breaks.size(); ++k)
        EqualInterval(p, breaks[k], breaks[k + 1], pitch, k + 2 < breaks.size() ? 1 : 0, out, triple, tolerance);
}

} // namespace Plain

struct VectorSink {
    std::vector<CFPoint>* out;
    void Add(const CFPoint& p) { out->push_back(p); }
    bool Last(CFPoint& p) const {
        if (out->empty())
            return false;
        p = out->back();
        return true;
    }
};

// Bit for bit, so that a negative zero or a NaN in the wrong place shows.
void ExpectSameBits(const std::vector<CFPoint>& got, const std::vector<CFPoint>& expected, const char* what) {
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(std::memcmp(&got[i], &expected[i], sizeof(CFPoint)), 0)
            << what << " point " << i << ": " << got[i].x << "," << got[i].y << " vs " << expected[i].x << ","
            << expected[i].y;
}

// Turns at random and at the tie: cosines a few floats either side of -0.5 at many scales, edges of
// no length, infinite and NaN coordinates.
TEST(EqualIntervalRun, KeptTurnAnswersAsTheMeasuredCosine) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-2000.0f, 2000.0f);
    for (int trial = 0; trial < 200000; ++trial) {
        const CFPoint a(coordinate(random), coordinate(random)), b(coordinate(random), coordinate(random)),
            c(coordinate(random), coordinate(random));
        ASSERT_EQ(EqualIntervalRun::KeptTurn(a, b, c), EqualIntervalRun::KeptTurnMeasured(a, b, c)) << trial;
    }
    const double pi = 3.141592653589793;
    int ties = 0;
    for (const float scale : {1e-30f, 1e-3f, 0.7f, 1.0f, 13.0f, 1000.0f, 1e5f, 1e15f, 1e30f})
        for (int turn = 0; turn < 400; ++turn) {
            // The angle at b of 120 degrees, turned and stretched, its far point nudged float by float.
            const double base = turn * 0.0157;
            const float lu = scale * (1.0f + float(turn % 7)), lv = scale * (1.0f + float(turn % 5) * 0.37f);
            const CFPoint b(scale * 3.0f, -scale * 2.0f);
            const CFPoint a(b.x + lu * float(std::cos(base)), b.y + lu * float(std::sin(base)));
            CFPoint c(b.x + lv * float(std::cos(base + 2 * pi / 3)), b.y + lv * float(std::sin(base + 2 * pi / 3)));
            for (int nudge = 0; nudge < 40; ++nudge) {
                const bool kept = EqualIntervalRun::KeptTurnMeasured(a, b, c);
                ASSERT_EQ(EqualIntervalRun::KeptTurn(a, b, c), kept) << scale << " " << turn << " " << nudge;
                ties += kept ? 1 : 0;
                c.x = std::nextafter(c.x, nudge % 2 ? -HUGE_VALF : HUGE_VALF);
                if (nudge % 3 == 0)
                    c.y = std::nextafter(c.y, HUGE_VALF);
            }
        }
    EXPECT_GT(ties, 0);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float odd[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-45f, 3e38f, -3e38f, inf, -inf, nan};
    for (const float ax : odd)
        for (const float cy : odd)
            for (const float by : {0.0f, 1.0f, 1e-45f}) {
                const CFPoint a(ax, 1.0f), b(0.0f, by), c(-1.0f, cy);
                EXPECT_EQ(EqualIntervalRun::KeptTurn(a, b, c), EqualIntervalRun::KeptTurnMeasured(a, b, c))
                    << ax << " " << by << " " << cy;
                EXPECT_EQ(EqualIntervalRun::KeptTurn(a, b, a), EqualIntervalRun::KeptTurnMeasured(a, b, a));
                EXPECT_EQ(EqualIntervalRun::KeptTurn(b, b, c), EqualIntervalRun::KeptTurnMeasured(b, b, c));
            }
}

// The turns found four and two vertices at a time are those found one by one, in order and
// marked alike: over gentle paths with a sharp turn at each vertex of a four, a stippling's
// rounded corners in whole units, turns at the tie of 120 degrees, edges of no length,
// coordinates huge, tiny, infinite and not numbers, from each of four starts.
TEST(EqualIntervalRun, QuickTurnsAsOneByOne) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<CFPoint> gentle;
    double x = 100, y = -50, angle = 0.3;
    for (int i = 0; i < 300; ++i) {
        gentle.push_back(CFPoint(float(x), float(y)));
        angle += i % 37 == 36 ? 2.4 : (unit(random) - 0.5) * 0.5;
        x += std::cos(angle) * (1 + unit(random) * 20);
        y += std::sin(angle) * (1 + unit(random) * 20);
    }
    // Bent by 120 degrees at b, nudged float by float about the tie.
    std::vector<CFPoint> ties;
    for (int k = 0; k < 60; ++k) {
        const CFPoint b(float(10 * k), 0.0f);
        ties.push_back(CFPoint(b.x - 4.0f, 0.0f));
        ties.push_back(b);
        ties.push_back(CFPoint(std::nextafter(b.x + 2.0f, k % 2 ? -HUGE_VALF : HUGE_VALF),
                               std::nextafter(3.4641016f, k % 3 ? HUGE_VALF : 0.0f)));
    }
    // Straight stretches along the axes joined by corners cut in steps of a few units, some
    // corners sharp, in all directions.
    std::vector<CFPoint> corners;
    int cx = 700, cy = -300;
    const int steps[][2] = {{7, 3}, {7, 7}, {3, 7}, {6, 3}, {3, 6}};
    for (int i = 0; i < 400; ++i) {
        corners.push_back(CFPoint(float(cx), float(cy)));
        const int sx = unit(random) < 0.5 ? -1 : 1, sy = unit(random) < 0.5 ? -1 : 1;
        if (i % 4 == 0) {
            (i % 8 == 0 ? cx : cy) += sx * (17 + 50 * int(unit(random) * 4));
        } else {
            const int* d = steps[int(unit(random) * 5)];
            cx += sx * d[0];
            cy += sy * d[1];
        }
    }
    const struct {
        const char* name;
        std::vector<CFPoint> points;
    } cases[] = {
        {"a gentle path with sharp turns", gentle},
        {"a stippling's corners", corners},
        {"turns about the tie", ties},
        {"edges of no length", {{0, 0}, {0, 0}, {5, 1}, {10, 1}, {10, 1}, {10, 1}, {15, 2}, {20, 2}, {20, 2}}},
        {"huge and tiny", {{0, 0}, {3e38f, 1}, {-3e38f, 2}, {1e-45f, 0}, {2e-45f, 1e-45f}, {1e19f, 1e19f}, {0, 1}}},
        {"not finite", {{0, 0}, {1, 0}, {inf, 0}, {3, 1}, {4, nan}, {5, 1}, {6, 1}, {-inf, inf}, {8, 2}, {9, 2}}},
        {"straight", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
        {"large and small steps",
         {{0, 0}, {1e9f, 1}, {2e9f, 0}, {3e9f, 1}, {4e9f, 0}, {4e9f, 1e-30f}, {4e9f, 2e-30f}, {4e9f, 3e-30f},
          {4e9f, 4e-30f}, {4e9f, 5e-30f}, {4e9f, 6e-30f}}},
    };
    for (const auto& c : cases)
        for (int from = 0; from < 4; ++from) {
            const int to = int(c.points.size()) - 1;
            if (to - from < 2)
                continue;
            std::vector<int> expected;
            double lu2 = EqualIntervalRun::EdgeSquare(c.points[size_t(from)], c.points[size_t(from) + 1]);
            for (int i = from; i <= to - 2; ++i) {
                double lv2 = 0;
                const int quick = EqualIntervalRun::KeptTurnQuick(c.points[size_t(i)], c.points[size_t(i) + 1],
                                                                  c.points[size_t(i) + 2], lu2, lv2);
                if (quick != 0)
                    expected.push_back(quick > 0 ? i + 1 : -(i + 1));
                lu2 = lv2;
            }
            std::vector<int> got(c.points.size());
            got.resize(size_t(EqualIntervalRun::QuickTurns(c.points.data(), from, to, got.data())));
            EXPECT_EQ(got, expected) << c.name << " from " << from;
        }
}

// Points at the tolerance from a stitch and the floats beside them, at random and on lines of no
// length, with tolerances in and out of the range the squares are trusted in.
TEST(EqualIntervalRun, LineDistanceAnswersAsDistanceFromLine) {
    std::mt19937 random(9);
    std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const double tolerance : {2.0, 100.0, 0.5, 1e-40, 1e40, 0.0, -1.0}) {
        for (int trial = 0; trial < 20000; ++trial) {
            const CFPoint a(coordinate(random), coordinate(random));
            CFPoint b(coordinate(random), coordinate(random));
            if (trial % 50 == 0)
                b = a;
            const EqualIntervalRun::LineDistance line(a, b, tolerance);
            // A point along the line, set off across it by about the tolerance.
            const double t = unit(random), length = Distance(a, b);
            const double nx = length > 0 ? -(double(b.y) - a.y) / length : 0, ny = length > 0 ? (double(b.x) - a.x) / length : 1;
            const double off = tolerance * (trial % 3 ? 1.0 : unit(random) * 2);
            CFPoint c(float(a.x + t * (double(b.x) - a.x) + nx * off), float(a.y + t * (double(b.y) - a.y) + ny * off));
            for (int nudge = 0; nudge < 6; ++nudge) {
                const double d = DistanceFromLine(a, b, c);
                ASSERT_EQ(line.Far(c), d >= tolerance) << tolerance << " " << trial << " " << nudge;
                ASSERT_EQ(line.Near(c), d < tolerance) << tolerance << " " << trial << " " << nudge;
                c.x = std::nextafter(c.x, nudge % 2 ? -inf : inf);
            }
        }
        for (const CFPoint c : {CFPoint(nan, 0), CFPoint(inf, 1), CFPoint(0, -inf), CFPoint(3e38f, 3e38f)})
            for (const CFPoint b : {CFPoint(10, 0), CFPoint(3e38f, -3e38f), CFPoint(1e-45f, 0), CFPoint(0, 0)}) {
                const EqualIntervalRun::LineDistance line(CFPoint(0, 0), b, tolerance);
                const double d = DistanceFromLine(CFPoint(0, 0), b, c);
                EXPECT_EQ(line.Far(c), d >= tolerance);
                EXPECT_EQ(line.Near(c), d < tolerance);
            }
    }
}

// Wherever the quick test finds no skipped vertex far, the refinement finds none either: it adds
// nothing and gives the stitch's start. Vertices just inside and outside half the tolerance of the
// start, stitches down to a float's step and of no length, hairpins (the vertices off to the side
// of a stitch that comes back near its start), coordinates near 0 and near 2^24, and points not
// finite.
TEST(EqualIntervalRun, NoneFarOnlyWhereRefineAddsNothing) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    int quick = 0;
    for (const double tolerance : {2.0, 100.0, 0.5, 1e-30, 1e30, 0.0}) {
        const EqualIntervalRun::NearBounds bounds(tolerance);
        for (int trial = 0; trial < 20000; ++trial) {
            const double scale = trial % 4 == 0 ? 1e-6 : trial % 4 == 1 ? 16777216.0 : 1000.0;
            const CFPoint a(float((unit(random) - 0.5) * scale), float((unit(random) - 0.5) * scale));
            // The stitch's end: a float's step or two away, about the tolerance, or at the start.
            const int kind = trial % 5;
            const double reach = kind == 0 ? 0.0 : kind == 1 ? 1e-6 : tolerance * unit(random);
            CFPoint b(float(a.x + (unit(random) - 0.5) * reach), float(a.y + (unit(random) - 0.5) * reach));
            if (kind == 1)
                b = CFPoint(std::nextafter(a.x, inf), a.y);
            std::vector<CFPoint> passed;
            const int count = 1 + int(random() % 4);
            for (int i = 0; i < count; ++i) {
                // Around half the tolerance from the start, in any direction.
                const double r = tolerance * 0.5 * (0.98 + 0.04 * unit(random)), angle = unit(random) * 6.2832;
                passed.emplace_back(float(a.x + r * std::cos(angle)), float(a.y + r * std::sin(angle)));
            }
            if (trial % 97 == 0)
                passed.back() = trial % 2 ? CFPoint(nan, a.y) : CFPoint(a.x, inf);
            if (!EqualIntervalRun::NoneFar(a, b, passed.data(), count, bounds))
                continue;
            ++quick;
            std::vector<CFPoint> out;
            VectorSink sink{&out};
            const CFPoint r = EqualIntervalRun::Refine<false>(a, b, passed.data(), count, sink, tolerance, 0);
            ASSERT_TRUE(out.empty()) << tolerance << " " << trial;
            ASSERT_EQ(std::memcmp(&r, &a, sizeof r), 0) << tolerance << " " << trial;
        }
    }
    EXPECT_GT(quick, 10000); // the quick test does answer, not only refuse
}

// Whole runs over meandering, cornered and noisy paths, single and triple, at both tolerances and
// several pitches: the needle points are the plain form's, bit for bit.
TEST(EqualIntervalRun, RunsAsThePlainForm) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 600; ++trial) {
        std::vector<CFPoint> path;
        double x = unit(random) * 4000 - 2000, y = unit(random) * 4000 - 2000, angle = unit(random) * 6.283;
        const int kind = trial % 4;
        const int count = 2 + int(unit(random) * (trial % 10 == 0 ? 400 : 60));
        for (int i = 0; i < count; ++i) {
            path.push_back(CFPoint(float(x), float(y)));
            const double stepLength = kind == 0 ? 0.5 + unit(random) * 3 : kind == 1 ? 5 + unit(random) * 40 : 2.0;
            if (kind == 2 && i % 9 == 8)
                angle += 2.2; // a corner
            else if (kind == 3)
                angle += (unit(random) - 0.5) * 3.0; // a tangle
            else
                angle += (unit(random) - 0.5) * 0.4;
            if (kind == 3 && i % 13 == 0)
                continue; // a repeated point: an edge of no length
            x += std::cos(angle) * stepLength;
            y += std::sin(angle) * stepLength;
        }
        const int last = int(path.size()) - 1;
        for (const float pitch : {0.0f, 6.0f, 25.0f, 40.0f})
            for (const double tolerance : {2.0, 100.0})
                for (const bool triple : {false, true}) {
                    std::vector<CFPoint> expected, got;
                    Plain::PreferIntervalEquality(path.data(), 0, last, pitch, expected, triple, tolerance);
                    VectorSink sink{&got};
                    if (triple)
                        EqualIntervalRun::PreferIntervalEquality<true>(path.data(), 0, last, pitch, sink, tolerance);
                    else
                        EqualIntervalRun::PreferIntervalEquality<false>(path.data(), 0, last, pitch, sink, tolerance);
                    SCOPED_TRACE(testing::Message() << "trial " << trial << " pitch " << pitch << " tolerance "
                                                    << tolerance << " triple " << triple);
                    ExpectSameBits(got, expected, "run");
                    // The listed form that the part runners use gives the same points.
                    CFPoints listed;
                    CFPoints list;
                    for (const CFPoint& p : path)
                        list.Add(p);
                    ExpandLinePartToRun_PreferIntervalEquality(list, 0, last, pitch, &listed, triple ? 1 : 0, tolerance);
                    ExpectSameBits(std::vector<CFPoint>(listed.GetData(), listed.GetData() + listed.GetSize()),
                                   expected, "listed run");
                }
    }
}

// A sink that takes a stretch's points together too, as the walk's batch does.
struct BulkSink : VectorSink {
    void AddAll(const CFPoint* points, int count) { out->insert(out->end(), points, points + count); }
};

// With a walk's scratch kept over many runs (the rooms grown and reused, the turns found first),
// single runs give the plain form's points bit for bit: over float paths, and over whole-unit
// paths that step in a few repeated differences (a stippling's rounded corners) with long
// straight stretches and sharp turns, at tolerances wide and narrow beside the steps.
TEST(EqualIntervalRun, WalkScratchRunsAsThePlainForm) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    EqualIntervalRun::RunScratch scratch;
    const int steps[][2] = {{7, 3}, {7, 7}, {3, 7}, {6, 3}, {3, 6}, {25, 25}};
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<CFPoint> path;
        const int count = 2 + int(unit(random) * (trial % 10 == 0 ? 600 : 80));
        if (trial % 2 == 0) {
            int x = int(unit(random) * 60000) - 30000, y = int(unit(random) * 60000) - 30000;
            for (int i = 0; i < count; ++i) {
                path.push_back(CFPoint(float(x), float(y)));
                const double pick = unit(random);
                const int sx = unit(random) < 0.5 ? -1 : 1, sy = unit(random) < 0.5 ? -1 : 1;
                if (pick < 0.3) { // a straight stretch along an axis
                    (unit(random) < 0.5 ? x : y) += sx * (20 + int(unit(random) * 150));
                } else if (pick < 0.95) { // a corner step
                    const int* d = steps[int(unit(random) * 6)];
                    x += sx * d[0];
                    y += sy * d[1];
                } // else a repeated point
            }
        } else {
            double x = unit(random) * 4000 - 2000, y = unit(random) * 4000 - 2000, angle = unit(random) * 6.283;
            for (int i = 0; i < count; ++i) {
                path.push_back(CFPoint(float(x), float(y)));
                angle += i % 7 == 6 ? 2.2 : (unit(random) - 0.5) * 0.6;
                const double stepLength = 1 + unit(random) * 30;
                x += std::cos(angle) * stepLength;
                y += std::sin(angle) * stepLength;
            }
        }
        const int last = int(path.size()) - 1;
        for (const float pitch : {0.0f, 6.0f, 20.0f, 40.0f, 90.0f})
            for (const double tolerance : {2.0, 100.0}) {
                std::vector<CFPoint> expected, got, bulk;
                Plain::PreferIntervalEquality(path.data(), 0, last, pitch, expected, false, tolerance);
                VectorSink sink{&got};
                EqualIntervalRun::PreferIntervalEquality<false>(path.data(), 0, last, pitch, sink, tolerance, scratch);
                BulkSink bulkSink{{&bulk}};
                EqualIntervalRun::PreferIntervalEquality<false>(path.data(), 0, last, pitch, bulkSink, tolerance,
                                                                scratch);
                SCOPED_TRACE(testing::Message() << "trial " << trial << " pitch " << pitch << " tolerance "
                                                << tolerance);
                ExpectSameBits(got, expected, "run with the scratch");
                ExpectSameBits(bulk, expected, "run with the scratch, taken together");
            }
    }
}

// A sink that puts the needle points into a point buffer as the walk's batch does, those that
// follow one another closely without their moves measured.
struct BufferSink {
    CEXP2PointBuffer* buffer;
    int forced;
    static constexpr double NearRange = CEXP2PointBuffer::NearRange;
    double MoveLimit() const {
        return forced > 0 ? CEXP2PointBuffer::ForcedMoveLimit : CEXP2PointBuffer::MachineMoveLimit;
    }
    void Add(const CFPoint& p) { AppendNeedlePoint(p, buffer, forced); }
    void AddAll(const CFPoint* points, int count) { buffer->AddNeedlePoints(points, count, forced); }
    void AddAllNear(const CFPoint* points, int count) { buffer->AddNearNeedlePoints(points, count, forced); }
};

std::vector<CPoint> BufferContents(const CEXP2PointBuffer& buffer) {
    std::vector<CPoint> out;
    for (int i = 0; i < buffer.GetSize(); ++i)
        out.push_back(buffer.GetAt(i));
    return out;
}

// The runs whose needle points go into the buffer unmeasured, as close ones, put the points that
// the plain form's would put one by one, long moves divided: whole-unit paths in a stippling's
// steps and float paths, near the origin and toward 2^20 units out, at pitches up to a step a few
// units short of the forced division's limit, and past it.
TEST(EqualIntervalRun, CloseNeedlePointsAsOneByOne) {
    std::mt19937 random(13);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    EqualIntervalRun::RunScratch scratch;
    const int steps[][2] = {{7, 3}, {7, 7}, {3, 7}, {6, 3}, {3, 6}, {25, 25}};
    for (int trial = 0; trial < 120; ++trial) {
        std::vector<CFPoint> path;
        const int count = 2 + int(unit(random) * (trial % 6 == 0 ? 900 : 120));
        // Near the origin, a sixteen-bit figure's range out, or where the path's length takes
        // some runs past 2^20 units (their first point's coordinates and twice their length).
        const double from = trial % 3 == 0 ? 0.0 : trial % 3 == 1 ? 30000.0 : 1040000.0;
        const double down = from > 1e6 ? 0.0 : from;
        if (trial % 2 == 0) {
            int x = int(from + unit(random) * 2000), y = -int(down + unit(random) * 2000);
            for (int i = 0; i < count; ++i) {
                path.push_back(CFPoint(float(x), float(y)));
                const int sx = unit(random) < 0.5 ? -1 : 1, sy = unit(random) < 0.5 ? -1 : 1;
                if (unit(random) < 0.3) {
                    (unit(random) < 0.5 ? x : y) += sx * (20 + int(unit(random) * 150));
                } else {
                    const int* d = steps[int(unit(random) * 6)];
                    x += sx * d[0];
                    y += sy * d[1];
                }
            }
        } else {
            double x = from + unit(random) * 2000, y = -down - unit(random) * 2000, angle = unit(random) * 6.283;
            for (int i = 0; i < count; ++i) {
                path.push_back(CFPoint(float(x), float(y)));
                angle += i % 11 == 10 ? 2.2 : (unit(random) - 0.5) * 0.6;
                const double stepLength = 1 + unit(random) * 60;
                x += std::cos(angle) * stepLength;
                y += std::sin(angle) * stepLength;
            }
        }
        const int last = int(path.size()) - 1;
        for (const float pitch : {6.0f, 20.0f, 90.0f, 118.0f, 123.0f, 126.0f, 140.0f})
            for (const double tolerance : {100.0, 1000.0})
                for (const int forced : {1, 0}) {
                    std::vector<CFPoint> expected;
                    Plain::PreferIntervalEquality(path.data(), 0, last, pitch, expected, false, tolerance);
                    // After the run's first point, as a walk starts it.
                    CEXP2PointBuffer one, close;
                    AppendNeedlePoint(path[0], &one, forced);
                    AppendNeedlePoint(path[0], &close, forced);
                    for (const CFPoint& p : expected)
                        AppendNeedlePoint(p, &one, forced);
                    BufferSink sink{&close, forced};
                    EqualIntervalRun::PreferIntervalEquality<false>(path.data(), 0, last, pitch, sink, tolerance,
                                                                    scratch);
                    ASSERT_EQ(BufferContents(close), BufferContents(one))
                        << "trial " << trial << " pitch " << pitch << " tolerance " << tolerance << " forced "
                        << forced;
                }
    }
}

// The walk's scratch measures an edge as Distance does, bit for bit, whether its difference is
// met for the first time, again in another direction or order, or after other differences took
// its slot: whole and fractional steps, none, the smallest and largest floats, and steps that are
// not finite.
TEST(EqualIntervalRun, WalkScratchLengthsAreDistances) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max(), tiny = std::numeric_limits<float>::denorm_min();
    const float steps[][2] = {{7, 3},   {7, 7},       {6, 3},    {3, 7},     {0, 17},        {117, 0},
                              {0, 0},   {45, 43},     {0.5f, 0}, {1e-3f, 2}, {12.25f, 7.5f}, {big, big},
                              {big, 1}, {tiny, tiny}, {tiny, 0}, {inf, 3},   {nan, 1},       {inf, nan}};
    EqualIntervalRun::RunScratch scratch;
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int round = 0; round < 3; ++round)
        for (const auto& step : steps)
            for (const int signs : {0, 1, 2, 3})
                for (const bool swapped : {false, true}) {
                    const float dx = (signs & 1 ? -1 : 1) * step[swapped ? 1 : 0];
                    const float dy = (signs & 2 ? -1 : 1) * step[swapped ? 0 : 1];
                    // From a point where the step's float sum stays exact, and from the origin.
                    for (const CFPoint a : {CFPoint(0, 0), CFPoint(-1024, 2048)}) {
                        const CFPoint b(a.x + dx, a.y + dy);
                        EXPECT_TRUE(same(scratch(a, b), Distance(a, b)))
                            << "round " << round << " from (" << a.x << ", " << a.y << ") to (" << b.x << ", "
                            << b.y << "): " << scratch(a, b) << " against " << Distance(a, b);
                    }
                }
}

} // namespace
