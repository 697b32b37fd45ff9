/*
 * Checks CAffineTrans through points with known images, through its elements, and through mappings
 * followed by their inverse. Small helpers build a transform from a single step or read one back,
 * and each test makes its own objects, so the tests share no state. Lists and anchor paths must
 * come out as if each point had been mapped alone, and a point well inside a polygon must stay
 * inside after both are rounded. The random tests use fixed seeds, so a failure can be repeated.
 */
#include "geometry/AffineTrans.h"
#include "geometry/AnchorPoints.h"
#include "geometry/Geocmn.h"
#include "geometry/Points.h"

#include "testsupport/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using testsupport::LoadBytes;
using testsupport::StoreBytes;

CPoint Map(const CAffineTrans& t, CPoint p) {
    t.Transform(&p.x, &p.y);
    return p;
}

std::vector<float> Elements(const CAffineTrans& t) {
    std::vector<float> m(6);
    t.Matrix(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
    return m;
}

CAffineTrans Scaled(float sx, float sy) {
    CAffineTrans t;
    t.Scale(sx, sy);
    return t;
}

CAffineTrans Translated(float tx, float ty) {
    CAffineTrans t;
    t.Translate(tx, ty);
    return t;
}

} // namespace

TEST(AffineTrans, IdentityFlagFollowsTheElements) {
    CAffineTrans t;
    EXPECT_EQ(t.IsIdentity(), 1);
    EXPECT_EQ(t == CAffineTrans(1, 0, 0, 1, 0, 0), 1);
    t.Translate(0, 0);
    EXPECT_EQ(t.IsIdentity(), 1);
    t.Translate(1, 0);
    EXPECT_EQ(t.IsIdentity(), 0);
    // Equality is asked from both sides, since either operand may be the identity. It is exact: a
    // shift of 1.0001 already differs from 1.
    EXPECT_EQ(t == CAffineTrans(), 0);
    EXPECT_EQ(CAffineTrans() == t, 0);
    EXPECT_EQ(t == CAffineTrans(1, 0, 0, 1, 1, 0), 1);
    EXPECT_EQ(t != CAffineTrans(1, 0, 0, 1, 1.0001f, 0), 1);
    // 0 + 1 - 1 is exactly 0 in floats, so the transform counts as the identity again although
    // several steps led there.
    t.Translate(-1, 0);
    EXPECT_EQ(t.IsIdentity(), 1);
    const CAffineTrans copy(Scaled(2, 2));
    EXPECT_EQ(copy.IsIdentity(), 0);
}

TEST(AffineTrans, RotationAndItsAngle) {
    CAffineTrans r;
    r.Rotate(90);
    const CPoint p = Map(r, CPoint(10, 0));
    EXPECT_EQ(p, CPoint(0, 10));
    EXPECT_NEAR(r.RotateAngle(), 90, 1e-3);
    CAffineTrans back;
    back.Rotate(-90);
    EXPECT_NEAR(back.RotateAngle(), 270, 1e-3);

    // The angle is the direction of the first two elements, (m11, m12), brought into the range
    // from 0 up to 360: (1, -1) points at -45 degrees and reads 315. The shear in (3, 3, 0, 1)
    // does not disturb the 45. Two zeros have no direction and read 90.
    const struct {
        CAffineTrans t;
        float angle;
    } cases[] = {
        {CAffineTrans(0, -1, 1, 0, 0, 0), 270}, {CAffineTrans(0, 1, -1, 0, 0, 0), 90},
        {CAffineTrans(0, 0, 1, 1, 0, 0), 90},   {CAffineTrans(-1, 0, 0, 1, 0, 0), 180},
        {CAffineTrans(1, -1, 0, 1, 0, 0), 315}, {CAffineTrans(-2, -2, 0, 1, 0, 0), 225},
        {CAffineTrans(3, 3, 0, 1, 0, 0), 45},
        // No turn at all is 0, not 360: only a negative m12 adds the full turn.
        {CAffineTrans(), 0},                    {CAffineTrans(4, 0, 0, 1, 0, 0), 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.t.RotateAngle(), c.angle, 1e-3);
    CAffineTrans unturned;
    unturned.Rotate(0);
    EXPECT_NEAR(unturned.RotateAngle(), 0, 1e-3);
}

TEST(AffineTrans, CompositionOrder) {
    // Each step acts after those already in the transform: the origin moves to (5, 0) and the
    // scale doubles that to (10, 0). In the other order the scale leaves the origin in place and
    // it ends at (5, 0).
    CAffineTrans moveThenScale = Translated(5, 0);
    moveThenScale.Scale(2, 2);
    EXPECT_EQ(Map(moveThenScale, CPoint(0, 0)), CPoint(10, 0));
    CAffineTrans scaleThenMove = Scaled(2, 2);
    scaleThenMove.Translate(5, 0);
    EXPECT_EQ(Map(scaleThenMove, CPoint(0, 0)), CPoint(5, 0));

    // PreMultiply maps by its argument first, PostMultiply by it last.
    CAffineTrans pre = Scaled(2, 2);
    pre.PreMultiply(Translated(5, 0));
    EXPECT_EQ(pre, moveThenScale);
    CAffineTrans post = Scaled(2, 2);
    post.PostMultiply(Translated(5, 0));
    EXPECT_EQ(post, scaleThenMove);

    const CAffineTrans t(0.5f, 2, -1, 3, 7, -4);
    // One operand is the identity in both rounds, first the base and then the argument, so either
    // product must give t with no tolerance.
    for (const CAffineTrans& base : {CAffineTrans(), t}) {
        const CAffineTrans other = base.IsIdentity() ? t : CAffineTrans();
        CAffineTrans a = base, b = base;
        a.PreMultiply(other);
        b.PostMultiply(other);
        EXPECT_EQ(a, b);
        EXPECT_EQ(a, t);
    }

    // Composing a transform with itself reads the old elements throughout.
    CAffineTrans twice = Translated(3, 4);
    twice.PreMultiply(twice);
    EXPECT_EQ(twice, Translated(6, 8));
}

TEST(AffineTrans, IntegerMappingsRoundOrCut) {
    // Halves round away from zero on both sides: 1 maps to 0.5 and becomes 1, -5 maps to -2.5 and
    // becomes -3. TransformRoundCut drops the fraction instead, giving 0 and -2.
    const CAffineTrans half = Scaled(0.5f, 0.5f);
    const struct {
        CPoint in, rounded, cut;
    } cases[] = {
        {{1, 1}, {1, 1}, {0, 0}},
        {{-1, -1}, {-1, -1}, {0, 0}},
        {{3, -3}, {2, -2}, {1, -1}},
        {{4, -5}, {2, -3}, {2, -2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Map(half, c.in), c.rounded);
        CPoint cut;
        half.TransformRoundCut(c.in.x, c.in.y, &cut.x, &cut.y);
        EXPECT_EQ(cut, c.cut);
    }
    float x = 3, y = -1;
    half.Transform(&x, &y);
    EXPECT_FLOAT_EQ(x, 1.5f);
    EXPECT_FLOAT_EQ(y, -0.5f);
}

TEST(AffineTrans, InverseUndoesTheMapping) {
    // Powers of two have exact reciprocals in floats, so the inverted elements can be compared
    // without a tolerance.
    CAffineTrans s = Scaled(2, 4);
    s.Invert();
    EXPECT_EQ(Elements(s), (std::vector<float>{0.5f, 0, 0, 0.25f, 0, 0}));

    CAffineTrans t;
    t.Rotate(30);
    t.Scale(1.5f, 0.75f);
    t.Translate(-120, 45);
    ASSERT_EQ(t.Invertible(), 1);
    float x = 0, y = 0;
    t.Transform(12.5f, -7.25f, &x, &y);
    t.InverseTransform(&x, &y);
    EXPECT_NEAR(x, 12.5f, 1e-3);
    EXPECT_NEAR(y, -7.25f, 1e-3);
    // The integer trip rounds twice. The image is off by up to 0.5 on each axis; undoing the scale
    // makes that 0.33 and 0.67, and turning back mixes them to at most about 0.62 in x and 0.74 in
    // y. The last rounding can therefore land one unit away.
    int ix = 0, iy = 0;
    t.Transform(300, -200, &ix, &iy);
    t.InverseTransform(&ix, &iy);
    EXPECT_NEAR(ix, 300, 1);
    EXPECT_NEAR(iy, -200, 1);

    CAffineTrans inverse = t;
    inverse.Invert();
    CAffineTrans both = t;
    both.PostMultiply(inverse);
    const std::vector<float> m = Elements(both), identity = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(m[size_t(i)], identity[size_t(i)], 1e-4);
    // The determinant is 1 * 4 - 2 * 2 = 0: the plane collapses onto a line, which no inverse can
    // undo.
    EXPECT_EQ(CAffineTrans(1, 2, 2, 4, 0, 0).Invertible(), 0);
}

TEST(AffineTrans, ListsAndPaths) {
    CPoints pts;
    pts.Add(1, 1);
    pts.Add(-3, 2);
    const CPoints original = pts;
    const CAffineTrans t(2, 0, 0, 2, 10, 0);
    t.Transform(&pts);
    CPoint p;
    pts.GetAt(1, &p);
    EXPECT_EQ(p, CPoint(4, 4));
    original.GetAt(1, &p);
    EXPECT_EQ(p, CPoint(-3, 2));
    t.InverseTransform(&pts);
    EXPECT_EQ(pts, original);

    // The target has room for one point of the two. The call throws, yet the first image, (2 * 1 +
    // 10, 2 * 1) = (12, 2), is already written, so a caller that catches the exception holds a
    // partly mapped list.
    CPoints shorter;
    shorter.SetSize(1);
    EXPECT_THROW(t.Transform(original, &shorter), CInvalidArgException);
    shorter.GetAt(0, &p);
    EXPECT_EQ(p, CPoint(12, 2));

    CAnchorPoints path;
    CAnchorPoint a;
    a.x = 1;
    a.m_ctrl1 = CCtrlPnt(2, 0);
    a.m_ctrl2 = CCtrlPnt(0, 3);
    a.m_nFlags = 0x08; // neither handle active: both are mapped all the same
    path.Add(a);
    t.Transform(&path);
    EXPECT_EQ(CPoint(path[0]), CPoint(12, 0));
    EXPECT_EQ(CPoint(path[0].m_ctrl1), CPoint(14, 0));
    EXPECT_EQ(CPoint(path[0].m_ctrl2), CPoint(10, 6));
    EXPECT_EQ(path[0].m_nFlags, 0x08);
    t.InverseTransform(&path);
    EXPECT_EQ(CPoint(path[0].m_ctrl2), CPoint(0, 3));
}

// A path maps each handle that lies on its anchor or where the handle before it lay once: the
// result is that of mapping every point on its own, for any mix of handles.
TEST(AffineTrans, PathsMapEveryHandleAsItsOwnPoint) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> coordinate(-3000, 3000), pick(0, 3);
    CAnchorPoints path;
    CPoint previous(7, -7);
    for (int i = 0; i < 400; ++i) {
        CAnchorPoint a;
        a.x = coordinate(random);
        a.y = coordinate(random);
        // Reads a and previous by reference: the anchor's position must be set before the first
        // call, and previous must move on after each handle, so that an anchor's second handle can
        // repeat its first.
        const auto handle = [&]() {
            switch (pick(random)) {
            case 0:
                return CPoint(a); // on the anchor
            case 1:
                return previous; // where the handle before lay
            case 2:
                return CPoint(0, 0); // the unused handles of a straight path
            default:
                return CPoint(coordinate(random), coordinate(random));
            }
        };
        const CPoint c1 = handle();
        a.m_ctrl1 = CCtrlPnt(c1.x, c1.y);
        previous = c1;
        const CPoint c2 = handle();
        a.m_ctrl2 = CCtrlPnt(c2.x, c2.y);
        previous = c2;
        path.Add(a);
    }
    // A turn about (1000, 1000) rather than the origin, so that handles left at (0, 0) move too.
    CAffineTrans turn;
    turn.Translate(-1000, -1000);
    turn.Rotate(33);
    turn.Translate(1000, 1000);
    for (const bool inverse : {false, true}) {
        CAnchorPoints mapped = path;
        if (inverse)
            turn.InverseTransform(&mapped);
        else
            turn.Transform(&mapped);
        for (INT_PTR i = 0; i < path.GetSize(); ++i) {
            for (const auto& [from, to] : {std::pair<CPoint, CPoint>{path[i], mapped[i]},
                                           {path[i].m_ctrl1, mapped[i].m_ctrl1},
                                           {path[i].m_ctrl2, mapped[i].m_ctrl2}}) {
                // The reference goes through the integer overload for one point, so path and point
                // must agree exactly, rounding included.
                CPoint expected = from;
                if (inverse)
                    turn.InverseTransform(&expected.x, &expected.y);
                else
                    turn.Transform(&expected.x, &expected.y);
                ASSERT_EQ(to, expected) << "anchor " << i << (inverse ? " inverse" : "");
            }
        }
    }
}

TEST(AffineTrans, ArchiveFormIsSixFloats) {
    CAffineTrans t(1.5f, -2, 0.25f, 4, 100, -0.5f);
    const std::vector<BYTE> bytes = StoreBytes(t);
    // Six floats of four bytes leave no room for an identity flag. Loading has to derive it from
    // the elements, also when the target held another transform before, as loaded does below.
    ASSERT_EQ(bytes.size(), 24u);
    const float expected[] = {1.5f, -2, 0.25f, 4, 100, -0.5f};
    EXPECT_EQ(std::memcmp(bytes.data(), expected, 24), 0);

    CAffineTrans loaded;
    LoadBytes(loaded, bytes);
    EXPECT_EQ(loaded, t);
    EXPECT_EQ(loaded.IsIdentity(), 0);
    CAffineTrans identity;
    LoadBytes(loaded, StoreBytes(identity));
    EXPECT_EQ(loaded.IsIdentity(), 1);
}

// A point well inside a polygon stays inside when both are mapped, and again when both are
// mapped back, whatever the rounding does.
TEST(AffineTrans, PointInsideStaysInsideThroughMappingAndInverse) {
    std::mt19937 rng(20240517);
    std::uniform_real_distribution<float> angle(0, 360), scale(0.5f, 3), shift(-2000, 2000);
    std::uniform_int_distribution<int> coord(-400, 400);
    std::vector<CPoint> star;
    for (int k = 0; k < 12; ++k) {
        const double a = k * 3.14159265 / 6, r = k % 2 ? 150 : 400;
        star.emplace_back(int(std::lround(r * std::cos(a))), int(std::lround(r * std::sin(a))));
    }
    // Distance from p to the nearest edge. Repeating the first corner at the end brings in the
    // closing edge, and the root turns a squared distance into a length.
    const auto margin = [](const std::vector<CPoint>& poly, CPoint p) {
        std::vector<CPoint> closed = poly;
        closed.push_back(poly.front());
        int seg = 0;
        float t = 0;
        return std::sqrt(CGeocmn::GetPolyPointNearestPoint(closed.data(), UINT(closed.size()), p, seg, t));
    };
    int tested = 0;
    for (int round = 0; round < 200; ++round) {
        CAffineTrans t;
        t.Rotate(angle(rng));
        t.Scale(scale(rng), scale(rng));
        t.Translate(shift(rng), shift(rng));
        const CPoint p(coord(rng), coord(rng));
        // The scale is at least 0.5, so a margin of 4 leaves at least 2. Rounding shifts the point
        // and each corner by at most 0.71, together about 1.42, too little to carry the mapped
        // point over an edge.
        if (!CGeocmn::ChkPointInPoly(p, star.data(), UINT(star.size())) || margin(star, p) < 4)
            continue;
        ++tested;
        std::vector<CPoint> mapped = star, back = star;
        for (CPoint& q : mapped)
            t.Transform(&q.x, &q.y);
        const CPoint mp = Map(t, p);
        EXPECT_EQ(CGeocmn::ChkPointInPoly(mp, mapped.data(), UINT(mapped.size())), 1);
        for (size_t k = 0; k < back.size(); ++k)
            t.InverseTransform(mapped[k].x, mapped[k].y, &back[k].x, &back[k].y);
        CPoint bp;
        t.InverseTransform(mp.x, mp.y, &bp.x, &bp.y);
        EXPECT_EQ(CGeocmn::ChkPointInPoly(bp, back.data(), UINT(back.size())), 1);
    }
    // Skipped rounds check nothing, so enough of the 200 must get past the filter for the test to
    // mean anything.
    EXPECT_GT(tested, 40);
}
