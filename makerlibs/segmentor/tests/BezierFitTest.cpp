/*
 * Feeds whole-unit strokes to CSegmentor::ConvertToBezier and checks the section count, the end
 * points and how far the stroke lies from the fit. The strokes come from known cubic chains,
 * sampled and rounded, or from plain formulas. For the distance checks the result is first
 * truncated to whole units and then measured with LargestDistanceToChain, so the 3-unit limit
 * covers the fit and the truncation together. Corners, straight lines, inputs without a fit and a
 * very long stroke on one spot have tests of their own.
 */
#include "makerlibs/segmentor/BezierFit.h"
#include "makerlibs/segmentor/Segmentor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using segmentor::BezierSection;
using segmentor::FitPoint;

// The four weights sum to 1; t = 0 gives p0 and t = 1 gives p1, so sections that share an end also
// share that sample.
FitPoint CubicAt(const BezierSection& b, double t) {
    const double u = 1.0 - t;
    return {u * u * u * b.p0.x + 3 * u * u * t * b.c1.x + 3 * u * t * t * b.c2.x + t * t * t * b.p1.x,
            u * u * u * b.p0.y + 3 * u * u * t * b.c1.y + 3 * u * t * t * b.c2.y + t * t * t * b.p1.y};
}

// Whole-unit points one unit apart along the chain, as a hand-drawn stroke arrives.
std::vector<CPoint> Rasterise(const std::vector<BezierSection>& chain) {
    std::vector<CPoint> out;
    for (const BezierSection& s : chain)
        for (int k = 0; k <= 400; ++k) {
            const FitPoint p = CubicAt(s, k / 400.0);
            const CPoint q(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
            // Neighbouring samples often round to the same point, and a joint is sampled by both
            // of its sections; each such repeat is dropped.
            if (out.empty() || !(out.back() == q))
                out.push_back(q);
        }
    return out;
}

std::vector<FitPoint> AsFit(const std::vector<CPoint>& pts) {
    std::vector<FitPoint> out;
    for (const CPoint& p : pts)
        out.push_back({double(p.x), double(p.y)});
    return out;
}

// The fitted polygon read back the way the tools read it: anchors truncated toward zero.
std::vector<BezierSection> ReadTruncated(const CGTPolygon& poly) {
    std::vector<BezierSection> chain;
    // Truncation moves a coordinate by less than 1, so a point on the curve by less than 1.42.
    // Added to the fit tolerance of 1.5 that stays below the 3 units the tests allow.
    auto t = [](float v) { return static_cast<double>(static_cast<int>(v)); };
    for (int i = 0; i < poly.m_nCount; ++i) {
        const CGTLine& l = poly.m_lines[size_t(i)];
        // EXPECT, because googletest's ASSERT macros need a function that returns void.
        EXPECT_EQ(l.m_nKind, 1);
        if (i > 0) {
            // Each section starts where the one before ends.
            EXPECT_EQ(l.m_fStartX, poly.m_lines[size_t(i - 1)].m_fEndX);
            EXPECT_EQ(l.m_fStartY, poly.m_lines[size_t(i - 1)].m_fEndY);
        }
        chain.push_back({{t(l.m_fStartX), t(l.m_fStartY)}, {t(l.m_fCtrl1X), t(l.m_fCtrl1Y)},
                         {t(l.m_fCtrl2X), t(l.m_fCtrl2Y)}, {t(l.m_fEndX), t(l.m_fEndY)}});
    }
    return chain;
}

struct ChainCase {
    const char* name;
    std::vector<BezierSection> chain;
    // Counts nodes, not sections: a chain of n sections has n + 1 nodes, so the arch's 4 allow at
    // most 3 sections.
    int maxNodes;
};

TEST(BezierFit, KnownSmoothChainsAreFittedWithinThreeUnitsWithFewNodes) {
    const std::vector<ChainCase> cases = {
        {"one arch", {{{0, 0}, {100, 150}, {300, 150}, {400, 0}}}, 4},
        {"s-curve",
         {{{0, 0}, {80, 120}, {200, 120}, {250, 0}}, {{250, 0}, {300, -120}, {420, -120}, {500, 0}}},
         6},
        {"loop-free wave",
         {{{0, 0}, {60, 60}, {140, 60}, {200, 0}},
          {{200, 0}, {260, -60}, {340, -60}, {400, 0}},
          {{400, 0}, {460, 60}, {540, 60}, {600, 0}}},
         8},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CPoint> stroke = Rasterise(c.chain);
        CGTPolygon poly;
        const int n = CSegmentor().ConvertToBezier(stroke.data(), static_cast<int>(stroke.size()), &poly);
        EXPECT_EQ(n, poly.m_nCount);
        // Stops here on an empty fit, since front() and back() below need at least one section.
        ASSERT_GE(n, 1);
        EXPECT_LE(n, c.maxNodes - 1);
        EXPECT_EQ(poly.m_lines.front().m_fStartX, stroke.front().x);
        EXPECT_EQ(poly.m_lines.back().m_fEndX, stroke.back().x);
        EXPECT_LE(segmentor::LargestDistanceToChain(AsFit(stroke), ReadTruncated(poly)), 3.0);
    }
}

TEST(BezierFit, RightAngleKeepsANodeAtTheCorner) {
    std::vector<CPoint> stroke;
    for (int x = 0; x <= 100; ++x)
        stroke.emplace_back(x, 0);
    // Starts at 1 because the corner (100, 0) is already the last point of the first leg.
    for (int y = 1; y <= 100; ++y)
        stroke.emplace_back(100, y);
    CGTPolygon poly;
    // Exactly two sections leave a single inner node, which the checks below place on the corner.
    ASSERT_EQ(CSegmentor().ConvertToBezier(stroke.data(), static_cast<int>(stroke.size()), &poly), 2);
    EXPECT_EQ(poly.m_lines[0].m_fEndX, 100.0f);
    EXPECT_EQ(poly.m_lines[0].m_fEndY, 0.0f);
    EXPECT_EQ(poly.m_lines[1].m_fStartX, 100.0f);
    EXPECT_LE(segmentor::LargestDistanceToChain(AsFit(stroke), ReadTruncated(poly)), 3.0);
}

TEST(BezierFit, StraightLineIsTwoNodesWithControlsOnTheLine) {
    std::vector<CPoint> stroke;
    for (int i = 0; i <= 300; ++i)
        stroke.emplace_back(i, i / 3);
    CGTPolygon poly;
    ASSERT_EQ(CSegmentor().ConvertToBezier(stroke.data(), static_cast<int>(stroke.size()), &poly), 1);
    const CGTLine& a = poly.m_lines[0];
    // The controls lie on the line from (0, 0) to (300, 100), within the fit tolerance.
    EXPECT_NEAR(a.m_fCtrl1Y, a.m_fCtrl1X / 3.0f, 1.5f);
    EXPECT_NEAR(a.m_fCtrl2Y, a.m_fCtrl2X / 3.0f, 1.5f);
    EXPECT_EQ(a.m_fEndX, 300.0f);
    EXPECT_EQ(a.m_fEndY, 100.0f);
}

TEST(BezierFit, FewerThanTwoDistinctPointsGiveNoFit) {
    const CPoint one[] = {{5, 5}};
    const CPoint same[] = {{5, 5}, {5, 5}, {5, 5}};
    CGTPolygon poly;
    // A stale count shows that a call without a fit resets the result to 0 instead of leaving it
    // alone.
    poly.m_nCount = 7;
    EXPECT_EQ(CSegmentor().ConvertToBezier(one, 1, &poly), 0);
    EXPECT_EQ(poly.m_nCount, 0);
    EXPECT_EQ(CSegmentor().ConvertToBezier(same, 3, &poly), 0);
    EXPECT_EQ(CSegmentor().ConvertToBezier(nullptr, 3, &poly), 0);
    EXPECT_EQ(CSegmentor().ConvertToBezier(same, 3, nullptr), 0);
    // The smallest input that has a fit: two distinct points give one section.
    const CPoint two[] = {{0, 0}, {9, 0}};
    EXPECT_EQ(CSegmentor().ConvertToBezier(two, 2, &poly), 1);
}

TEST(BezierFit, NoisyFreehandCircleStaysWithinToleranceWithFewNodes) {
    std::vector<CPoint> stroke;
    // The last step comes back to the angle of the first, so the stroke closes on its starting
    // point (200, 0).
    for (int k = 0; k <= 1200; ++k) {
        const double a = k * 2.0 * 3.14159265358979 / 1200.0;
        const double wobble = 3.0 * std::sin(7.0 * a); // a hand's slow sway
        stroke.emplace_back(static_cast<int>(std::lround((200 + wobble) * std::cos(a))),
                            static_cast<int>(std::lround((200 + wobble) * std::sin(a))));
    }
    CGTPolygon poly;
    const int n = CSegmentor().ConvertToBezier(stroke.data(), static_cast<int>(stroke.size()), &poly);
    ASSERT_GE(n, 2);
    // Seven sways make fourteen half-waves, so the limit allows about one section for each.
    EXPECT_LE(n, 15);
    EXPECT_LE(segmentor::LargestDistanceToChain(AsFit(stroke), ReadTruncated(poly)), 3.0);
}

TEST(BezierFit, ScribbleOnOneSpotIsFittedWithLinearWork) {
    // A long stroke spent jiggling within a few units: the fitter's windows along the path must
    // not grow with it (with windows reaching to the path's end this takes minutes, not moments).
    std::vector<CPoint> stroke;
    // The points cycle through all 20 cells of a 5 by 4 grid, 1000 times over: (0, 0), (2, 3), (4,
    // 2) and so on. No check measures time; work that grows faster than the stroke shows as a very
    // long run.
    for (int i = 0; i < 20000; ++i)
        stroke.emplace_back((i * 7) % 5, (i * 3) % 4);
    CGTPolygon poly;
    const int n = CSegmentor().ConvertToBezier(stroke.data(), static_cast<int>(stroke.size()), &poly);
    ASSERT_GE(n, 1);
    // The stroke ends on (3, 1), away from its start at (0, 0), so this proves that the fit
    // reaches the last point.
    EXPECT_EQ(poly.m_lines.back().m_fEndX, stroke.back().x);
    EXPECT_EQ(poly.m_lines.back().m_fEndY, stroke.back().y);
}

} // namespace
