/*
 * Checks chains of line and Bezier sections: the point at a fraction of the chain's length, the
 * length measured along a curve, the smooth curve laid through three points, and who owns the
 * sections after a copy. Each test builds its own small chains with results that can be worked out
 * by hand. They share only the point check, which allows 1e-4 on each coordinate.
 */
#include "editor/model/objects/shapes/CurveSect.h"

#include <gtest/gtest.h>

namespace {

void ExpectPoint(const CFPoint& p, float x, float y, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-4) << what;
    EXPECT_NEAR(p.y, y, 1e-4) << what;
}

TEST(CurveSectTest, PointAtALengthFraction) {
    CCurveSectArray one;
    one.AddLine(CFPoint(0, 0), CFPoint(10, 0));
    // Lengths 4 and 6 make 10 in all. Ratio 0.4 therefore falls on the joint, and 0.7 is 7 along,
    // 3 into the second section, at (4, 3).
    CCurveSectArray two;
    two.AddLine(CFPoint(0, 0), CFPoint(4, 0));
    two.AddLine(CFPoint(4, 0), CFPoint(4, 6));
    struct Case {
        const char* what;
        CCurveSectArray* chain;
        float ratio;
        float x, y;
    } cases[] = {
        {"below 0 is the start", &one, -1.0f, 0, 0},
        {"above 1 is the end", &one, 2.0f, 10, 0},
        {"inside a section", &one, 0.25f, 2.5f, 0},
        {"a section's end is the next one's start", &two, 0.4f, 4, 0},
        {"inside the second section", &two, 0.7f, 4, 3},
        {"the end of the last", &two, 1.0f, 4, 6},
    };
    for (const Case& c : cases)
        ExpectPoint(c.chain->GetPointAtRatio(c.ratio), c.x, c.y, c.what);
    EXPECT_FLOAT_EQ(two.GetLength(), 10.0f);
    // A chain without sections has no length to divide by; it must give the origin instead of
    // failing.
    CCurveSectArray empty;
    ExpectPoint(empty.GetPointAtRatio(0.5f), 0, 0, "empty");
}

TEST(CurveSectTest, BezierLengthFollowsTheCurveNotItsControlPolygon) {
    CBezSect straight(CFPoint(0, 0), CFPoint(1, 0), CFPoint(2, 0), CFPoint(3, 0));
    EXPECT_NEAR(straight.GetLength(), 3.0f, 1e-5);
    // The control polygon is 10 + 10 + 10 = 30 long, while the curve itself measures 20, so a
    // length taken from the control points would fail here.
    CBezSect arch(CFPoint(0, 0), CFPoint(0, 10), CFPoint(10, 10), CFPoint(10, 0));
    EXPECT_NEAR(arch.GetLength(), 20.0f, 0.001f);
    ExpectPoint(arch.GetPointAt(0.5f), 5.0f, 7.5f, "middle of the arch");
}

TEST(CurveSectTest, SmoothCurveThroughEvenlySpacedPointsIsStraight) {
    CCurveSectArray chain;
    chain.AddSmoothCurve(CFPoint(0, 0), CFPoint(3, 0), CFPoint(6, 0));
    ASSERT_EQ(chain.GetSize(), 2);
    const float expected[2][4] = {{0, 1, 2, 3}, {3, 4, 5, 6}};
    for (int s = 0; s < 2; ++s) {
        const auto* bez = dynamic_cast<CBezSect*>(chain.GetAt(s));
        ASSERT_NE(bez, nullptr);
        for (int k = 0; k < 4; ++k)
            ExpectPoint(bez->GetControlPoint(k), expected[s][k], 0, "control point");
    }
    // Index 2 is one past the last section: it must throw, not give a null pointer.
    EXPECT_THROW(chain.GetAt(2), CInvalidArgException);

    // Bent at the middle point, the tangent there runs parallel to the chord of the ends.
    CCurveSectArray bent;
    bent.AddSmoothCurve(CFPoint(0, 0), CFPoint(3, 3), CFPoint(6, 0));
    const auto* first = dynamic_cast<CBezSect*>(bent.GetAt(0));
    const auto* second = dynamic_cast<CBezSect*>(bent.GetAt(1));
    ASSERT_TRUE(first && second);
    // A level tangent at (3, 3) puts the neighbouring control points of both halves at y = 3, one
    // on each side of x = 3.
    EXPECT_NEAR(first->GetControlPoint(2).y, 3.0f, 1e-5);
    EXPECT_NEAR(second->GetControlPoint(1).y, 3.0f, 1e-5);
    EXPECT_LT(first->GetControlPoint(2).x, 3.0f);
    EXPECT_GT(second->GetControlPoint(1).x, 3.0f);
}

TEST(CurveSectTest, CopiesOwnTheirSectionsAndKeepTheLengths) {
    auto copy = std::make_unique<CCurveSectArray>();
    CCurveSectArray source;
    source.AddSmoothCurve(CFPoint(0, 0), CFPoint(3, 3), CFPoint(6, 0));
    source.AddLine(CFPoint(6, 0), CFPoint(6, 5));
    const float length = source.GetLength();
    *copy = source;
    EXPECT_FLOAT_EQ(copy->GetLength(), length);
    // Different pointers show that the sections were duplicated, not shared.
    EXPECT_NE(copy->GetAt(0), source.GetAt(0));
    // The copy goes first, so shared sections would already be freed when the source is read
    // below.
    copy.reset();
    EXPECT_FLOAT_EQ(source.GetLength(), length);
    ExpectPoint(source.GetPointAtRatio(1.0f), 6, 5, "source after the copy is gone");
    const CCurveSectArray& same = source;
    source = same; // assigning a chain to itself keeps its sections
    EXPECT_EQ(source.GetSize(), 3);
}

} // namespace
