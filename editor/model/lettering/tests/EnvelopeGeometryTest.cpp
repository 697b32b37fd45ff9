// The envelope of deformed text: the straight kinds' corners, the curved kinds' control points,
// the forward mapping and its inverse, the patch solver, and the boxes without width or height.
#include "editor/model/lettering/EnvelopeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A box from x 100 to 500 (inner and outer alike) and y 0 to 200: W 400, H 200, m 300.
CDeformEnvelope Box(int kind, float rate) {
    CDeformEnvelope e;
    e.m_InnerLeft = e.m_OuterLeft = 100.0f;
    e.m_InnerRight = e.m_OuterRight = 500.0f;
    e.m_EnvelopeTop = 0.0f;
    e.m_EnvelopeBottom = 200.0f;
    e.Build(kind, rate);
    return e;
}

void ExpectNear(const CFPoint& got, float x, float y, float tol, const char* what) {
    EXPECT_NEAR(got.x, x, tol) << what;
    EXPECT_NEAR(got.y, y, tol) << what;
}

std::vector<CFPoint> Grid() {
    std::vector<CFPoint> points;
    for (float x : {100.0f, 180.0f, 300.0f, 430.0f, 500.0f})
        for (float y : {0.0f, 60.0f, 100.0f, 200.0f})
            points.emplace_back(x, y);
    return points;
}

} // namespace

TEST(EnvelopeGeometry, RateZeroLeavesEveryKindUndeformed) {
    for (int kind = 0; kind <= 23; ++kind) {
        CDeformEnvelope e = Box(kind, 0.0f);
        for (const CFPoint& p : Grid()) {
            ExpectNear(e.Deform(p), p.x, p.y, 0.05f, "kind forward");
            if (kind <= 11) {
                CFPoint q = p;
                e.MapPointLinear(kind, 0.0f, q);
                EXPECT_EQ(q.x, p.x) << kind;
                EXPECT_EQ(q.y, p.y) << kind;
            }
        }
        ExpectNear(e.m_TopCurve.GetPointAtRatio(0.0f), 100, 0, 1e-3f, "top start");
        ExpectNear(e.m_TopCurve.GetPointAtRatio(1.0f), 500, 0, 1e-3f, "top end");
        ExpectNear(e.m_BottomCurve.GetPointAtRatio(0.0f), 100, 200, 1e-3f, "bottom start");
        ExpectNear(e.m_BottomCurve.GetPointAtRatio(1.0f), 500, 200, 1e-3f, "bottom end");
    }
}

// Rate 50 on the box: where the corners go (top-left, top-right, bottom-left, bottom-right), as
// each kind's description says, and where the rate handle starts.
struct StraightCase {
    int kind;
    CFPoint corners[4];
    CFPoint handle;
};

TEST(EnvelopeGeometry, StraightKindsMoveTheCornersTheirDescriptionsSay) {
    const StraightCase cases[] = {
        {0, {{100, 100}, {500, 0}, {100, 200}, {500, 200}}, {100, 100}}, // left shortened from the top
        {1, {{100, 0}, {500, 100}, {100, 200}, {500, 200}}, {500, 100}},
        {2, {{100, 0}, {500, 0}, {100, 200}, {500, 100}}, {500, 100}},
        {3, {{100, 0}, {500, 0}, {100, 100}, {500, 200}}, {100, 100}},
        {4, {{100, 50}, {500, 0}, {100, 150}, {500, 200}}, {100, 50}}, // towards the middle line
        {5, {{100, 0}, {500, 50}, {100, 200}, {500, 150}}, {500, 50}},
        {6, {{200, 0}, {400, 0}, {100, 200}, {500, 200}}, {200, 0}}, // top narrowed
        {7, {{100, 0}, {500, 0}, {200, 200}, {400, 200}}, {200, 200}},
        {8, {{100, 100}, {500, 0}, {100, 200}, {500, 100}}, {100, 100}}, // vertical shear
        {9, {{100, 0}, {500, 100}, {100, 100}, {500, 200}}, {500, 100}},
        {10, {{300, 0}, {500, 0}, {100, 200}, {300, 200}}, {300, 0}}, // horizontal shear
        {11, {{100, 0}, {300, 0}, {300, 200}, {500, 200}}, {300, 0}},
    };
    const CFPoint box[4] = {{100, 0}, {500, 0}, {100, 200}, {500, 200}};
    for (const StraightCase& c : cases) {
        SCOPED_TRACE(c.kind);
        CDeformEnvelope e = Box(c.kind, 50.0f);
        for (int i = 0; i < 4; ++i) {
            CFPoint p = box[i];
            e.MapPointLinear(c.kind, 50.0f, p);
            ExpectNear(p, c.corners[i].x, c.corners[i].y, 1e-3f, "mapped corner");
            // The curves run through the mapped corners, so the forward mapping agrees.
            ExpectNear(e.Deform(box[i]), c.corners[i].x, c.corners[i].y, 1e-3f, "forward corner");
        }
        ExpectNear(e.m_RateHandle, c.handle.x, c.handle.y, 1e-3f, "handle");
        // Inside the box the forward mapping is the formula itself.
        for (const CFPoint& p : Grid()) {
            CFPoint q = p;
            e.MapPointLinear(c.kind, 50.0f, q);
            ExpectNear(e.Deform(p), q.x, q.y, 0.01f, "forward inside");
        }
    }
}

TEST(EnvelopeGeometry, KindEightAtFullRateCollapsesOntoOneLine) {
    CDeformEnvelope e = Box(8, 100.0f);
    for (const CFPoint& p : Grid()) {
        // The line from (IL, Y1) to (IR, Y0).
        const float lineY = 200.0f - 200.0f * (p.x - 100.0f) / 400.0f;
        CFPoint q = p;
        e.MapPointLinear(8, 100.0f, q);
        ExpectNear(q, p.x, lineY, 1e-3f, "formula");
        ExpectNear(e.Deform(p), p.x, lineY, 1e-3f, "forward");
    }
}

TEST(EnvelopeGeometry, KindSixteenAtFullRateMeetsInTheMiddle) {
    CDeformEnvelope e = Box(16, 100.0f);
    ExpectNear(e.m_TopCurve.GetPointAtRatio(0.0f), 100, 100, 1e-3f, "top left end");
    ExpectNear(e.m_BottomCurve.GetPointAtRatio(0.0f), 100, 100, 1e-3f, "bottom left end");
    ExpectNear(e.m_TopCurve.GetPointAtRatio(1.0f), 500, 100, 1e-3f, "top right end");
    // Where the curves meet every height maps onto that one point.
    for (float y : {0.0f, 77.0f, 200.0f})
        ExpectNear(e.Deform(CFPoint(100, y)), 100, 100, 1e-3f, "left side");
}

// Rate 40 on the box (d 80, e 40): the curves' ends and middles and the rate handle.
struct CurvedCase {
    int kind;
    float topEnds, topMiddle, bottomEnds, bottomMiddle;
    CFPoint handle;
};

TEST(EnvelopeGeometry, CurvedKindsFollowTheirControlPoints) {
    const CurvedCase cases[] = {
        {12, 0, 80, 200, 200, {300, 80}},   {13, 0, 0, 200, 120, {300, 120}}, {14, 80, 0, 200, 200, {100, 80}},
        {15, 0, 0, 120, 200, {100, 120}},   {16, 40, 0, 160, 200, {100, 40}}, {17, 0, 40, 200, 160, {300, 40}},
        {18, 80, 0, 200, 120, {100, 80}},   {19, 0, 80, 120, 200, {300, 80}}, {20, 40, 40, 160, 160, {100, 40}},
        {21, 40, 40, 160, 160, {100, 40}},  {22, 40, 80, 160, 200, {100, 40}}, {23, 40, 0, 160, 120, {100, 40}},
    };
    for (const CurvedCase& c : cases) {
        SCOPED_TRACE(c.kind);
        CDeformEnvelope e = Box(c.kind, 40.0f);
        ExpectNear(e.m_TopCurve.GetPointAtRatio(0.0f), 100, c.topEnds, 1e-3f, "top left");
        ExpectNear(e.m_TopCurve.GetPointAtRatio(1.0f), 500, c.topEnds, 1e-3f, "top right");
        ExpectNear(e.m_TopCurve.GetPointAtRatio(0.5f), 300, c.topMiddle, 0.05f, "top middle");
        ExpectNear(e.m_BottomCurve.GetPointAtRatio(0.0f), 100, c.bottomEnds, 1e-3f, "bottom left");
        ExpectNear(e.m_BottomCurve.GetPointAtRatio(1.0f), 500, c.bottomEnds, 1e-3f, "bottom right");
        ExpectNear(e.m_BottomCurve.GetPointAtRatio(0.5f), 300, c.bottomMiddle, 0.05f, "bottom middle");
        // The handle of the curved kinds is the named point itself, not mapped.
        ExpectNear(e.m_RateHandle, c.handle.x, c.handle.y, 1e-3f, "handle");
    }
}

TEST(EnvelopeGeometry, UpperCurvePointAtHalfMapsBackToTheTopMiddle) {
    for (int kind = 12; kind <= 23; ++kind) {
        SCOPED_TRACE(kind);
        CDeformEnvelope e = Box(kind, 50.0f);
        CFPoint p = e.m_TopCurve.GetPointAtRatio(0.5f);
        ASSERT_TRUE(e.Undeform(kind, p));
        // Within one of the 128 strips.
        ExpectNear(p, 300, 0, 400.0f / 128, "back");
    }
}

TEST(EnvelopeGeometry, ForwardThenInverseGivesThePointBackForEveryKind) {
    for (int kind = 0; kind <= 23; ++kind) {
        SCOPED_TRACE(kind);
        CDeformEnvelope e = Box(kind, 35.0f);
        for (const CFPoint& p : {CFPoint(150, 30), CFPoint(300, 100), CFPoint(470, 170), CFPoint(222, 150)}) {
            CFPoint q = e.Deform(p);
            ASSERT_TRUE(e.Undeform(kind, q));
            // Straight kinds are one exact patch; curved ones are read through chords of strips.
            const float tol = kind <= 11 ? 0.01f : 400.0f / 128;
            ExpectNear(q, p.x, p.y, tol, "round trip");
        }
    }
}

TEST(EnvelopeGeometry, FarLeftPointGoesBackThroughTheFirstFifth) {
    const int kind = 18;
    CDeformEnvelope e = Box(kind, 50.0f);
    const CFPoint far(-300.0f, 130.0f);
    CFPoint p = far;
    ASSERT_TRUE(e.Undeform(kind, p));
    EXPECT_LT(p.x, 100.0f);
    // The answer lies on the bilinear extension of the strip from ratio 0 to 0.2: mapped forward
    // through that patch it lands on the point again.
    CFPoint q[4], r[4];
    e.GetStrip(0.0f, 0.2f, q, r);
    const double u = (double(p.x) - 100.0) / 80.0, v = (double(p.y) - 0.0) / 200.0;
    const double x = (1 - v) * ((1 - u) * r[0].x + u * r[1].x) + v * ((1 - u) * r[2].x + u * r[3].x);
    const double y = (1 - v) * ((1 - u) * r[0].y + u * r[1].y) + v * ((1 - u) * r[2].y + u * r[3].y);
    EXPECT_NEAR(x, far.x, 0.05);
    EXPECT_NEAR(y, far.y, 0.05);
}

TEST(EnvelopeGeometry, PatchSolverFindsTheParametersOrSaysThereAreNone) {
    double u = 0, v = 0;
    // A skewed patch: forward at known parameters, then solved.
    const CFPoint A(10, 20), B(0, 220), C(410, 60), D(380, 250);
    for (const auto& [pu, pv] : std::vector<std::pair<double, double>>{{0.25, 0.5}, {0.9, 0.1}, {-0.3, 1.4}}) {
        const CFPoint P(float((1 - pv) * ((1 - pu) * A.x + pu * C.x) + pv * ((1 - pu) * B.x + pu * D.x)),
                        float((1 - pv) * ((1 - pu) * A.y + pu * C.y) + pv * ((1 - pu) * B.y + pu * D.y)));
        ASSERT_TRUE(SolveQuadParameters(P, A, B, C, D, &u, &v));
        EXPECT_NEAR(u, pu, 1e-4);
        EXPECT_NEAR(v, pv, 1e-4);
    }
    // A parallelogram has no quadratic term: one candidate.
    ASSERT_TRUE(SolveQuadParameters(CFPoint(30, 70), CFPoint(0, 0), CFPoint(0, 100), CFPoint(100, 0),
                                    CFPoint(100, 100), &u, &v));
    EXPECT_NEAR(u, 0.3, 1e-9);
    EXPECT_NEAR(v, 0.7, 1e-9);
    // A patch collapsed onto one point answers nothing, and the outputs stay.
    u = v = 42;
    EXPECT_FALSE(SolveQuadParameters(CFPoint(5, 5), CFPoint(1, 1), CFPoint(1, 1), CFPoint(1, 1), CFPoint(1, 1), &u, &v));
    EXPECT_EQ(u, 42);
    EXPECT_EQ(v, 42);
}

// Boxes that would make a mapping divide by 0 leave the point where it is.
TEST(EnvelopeGeometry, ZeroWidthOrHeightLeavesThePoint) {
    const CFPoint p(120.0f, 80.0f);
    {
        CDeformEnvelope e = Box(0, 50.0f);
        e.m_InnerRight = e.m_InnerLeft; // W 0
        CFPoint q = p;
        e.MapPointLinear(0, 50.0f, q);
        ExpectNear(q, p.x, p.y, 0.0f, "W 0");
    }
    {
        CDeformEnvelope e = Box(6, 50.0f);
        e.m_EnvelopeBottom = e.m_EnvelopeTop; // H 0
        CFPoint q = p;
        e.MapPointLinear(6, 50.0f, q);
        ExpectNear(q, p.x, p.y, 0.0f, "H 0");
    }
    {
        CDeformEnvelope e = Box(12, 50.0f);
        e.m_OuterRight = e.m_OuterLeft; // R - L 0
        ExpectNear(e.Deform(p), p.x, p.y, 0.0f, "R - L 0");
    }
    {
        CDeformEnvelope e = Box(12, 50.0f);
        e.m_EnvelopeBottom = e.m_EnvelopeTop; // Y1 - Y0 0 with curves apart
        ExpectNear(e.Deform(p), p.x, p.y, 0.0f, "Y1 - Y0 0");
    }
    {
        // Nothing built: the inverse answers FALSE and leaves the point.
        CDeformEnvelope e;
        CFPoint q = p;
        EXPECT_FALSE(e.Undeform(12, q));
        ExpectNear(q, p.x, p.y, 0.0f, "no envelope");
        ExpectNear(e.Deform(p), p.x, p.y, 0.0f, "no envelope forward");
    }
}
