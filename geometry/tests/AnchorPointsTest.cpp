/*
 * Checks how an anchor path becomes a polyline, how flags and handles affect each other, what the
 * archive bytes are, and which of several coinciding anchors is drawn. Curved results are compared
 * with what CPolylineBufI makes of the same cubic, so the tests fix the choice of control points
 * and not the fineness of the curve. Each test builds its own path, mostly with the shared figure
 * helpers, and states flags as bit sets so that unrelated bits can be seen to survive.
 */
#include "geometry/AnchorPoints.h"

#include "testsupport/ArchiveBytes.h"
#include "testsupport/Figures.h"

#include "geometry/PolylineBuf.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

using testsupport::Anchor;
using testsupport::Anchors;
using testsupport::LoadBytes;
using testsupport::StoreBytes;

// Copies the points out, because the buffer and its storage end with this call.
std::vector<CPoint> Flatten(const CAnchorPoints& path, int bOpen) {
    CPolylineBufI buf;
    EXPECT_EQ(path.MakePolyline(bOpen, &buf), 1);
    return {buf.m_pBuf.get(), buf.m_pBuf.get() + buf.m_nCount};
}

// The polyline the buffer itself makes of one cubic.
std::vector<CPoint> Cubic(CPoint from, CPoint c1, CPoint c2, CPoint to) {
    CPolylineBufI buf;
    buf.MoveTo(from.x, from.y);
    buf.BezierTo(c1.x, c1.y, c2.x, c2.y, to.x, to.y);
    return {buf.m_pBuf.get(), buf.m_pBuf.get() + buf.m_nCount};
}

constexpr int ctrl1 = CAnchorPoint::FlagCtrl1, ctrl2 = CAnchorPoint::FlagCtrl2,
              corner = CAnchorPoint::FlagCorner;

// Exposes the representative choice of the drawing code.
class CRepresentatives : public CAnchorPoints {
public:
    std::vector<int> Chosen(const CDWordArray& selected) const {
        CAnchorPoints sorted;
        CDWordArray order;
        // The sorted copy and its index order are made once, and each anchor is then tested
        // against that same pair.
        SortByX(&sorted, &order);
        std::vector<int> chosen;
        for (INT_PTR i = 0; i < GetSize(); ++i)
            if (IsFirst(int(i), GetAt(i), &sorted, &order, selected))
                chosen.push_back(int(i));
        return chosen;
    }
};

} // namespace

TEST(AnchorPoints, PlainAnchorsGiveTheirPositions) {
    const CAnchorPoints two = Anchors({Anchor({0, 0}), Anchor({10, 5})});
    EXPECT_EQ(Flatten(two, 1), (std::vector<CPoint>{{0, 0}, {10, 5}}));
    // Closing the path adds no repeated first point, so two plain anchors give the same two points
    // open or closed.
    EXPECT_EQ(Flatten(two, 0), (std::vector<CPoint>{{0, 0}, {10, 5}}));
    const CAnchorPoints triangle = Anchors({Anchor({0, 0}), Anchor({10, 0}), Anchor({0, 10})});
    EXPECT_EQ(Flatten(triangle, 0), (std::vector<CPoint>{{0, 0}, {10, 0}, {0, 10}}));
    EXPECT_EQ(Flatten(Anchors({Anchor({4, 4})}), 0), (std::vector<CPoint>{{4, 4}}));

    // A path with no anchors is an invalid argument, not an empty polyline.
    CPolylineBufI buf;
    EXPECT_THROW(CAnchorPoints().MakePolyline(1, &buf), CInvalidArgException);
}

TEST(AnchorPoints, HandlesChooseTheCurveControls) {
    const CPoint a(0, 0), b(200, 0), ha(40, 120), hb(150, -90);
    const struct {
        CAnchorPoint from, to;
        std::vector<CPoint> expected;
    } cases[] = {
        // Only A's outgoing handle: both controls are that handle.
        {Anchor(a, ctrl2, {}, ha), Anchor(b), Cubic(a, ha, ha, b)},
        // Only B's incoming handle: both controls are that handle.
        {Anchor(a), Anchor(b, ctrl1, hb), Cubic(a, hb, hb, b)},
        {Anchor(a, ctrl2, {}, ha), Anchor(b, ctrl1, hb), Cubic(a, ha, hb, b)},
        // Inactive handles are ignored wherever they lie.
        {Anchor(a, ctrl1, ha, ha), Anchor(b, ctrl2, hb, hb), {a, b}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Flatten(Anchors({c.from, c.to}), 1), c.expected);
        EXPECT_GT(c.expected.size(), 0u);
    }
    // The closing segment follows the same rule and its repeated first point is dropped.
    std::vector<CPoint> closed = Cubic(b, hb, hb, a);
    // The cubic runs from b back to a. The straight first segment contributes a in front, and the
    // cubic's own last point, again a, is taken off.
    closed.insert(closed.begin(), a);
    closed.pop_back();
    EXPECT_EQ(Flatten(Anchors({Anchor(a), Anchor(b, ctrl2, {}, hb)}), 0), closed);
}

TEST(AnchorPoints, MoveCarriesOnlyActiveHandles) {
    CAnchorPoint a = Anchor({1, 1}, ctrl1, {2, 2}, {3, 3});
    // The flags hold only ctrl1, so that handle follows to (2 + 10, 2 + 20) = (12, 22) while the
    // second stays at (3, 3).
    a.Move(10, 20);
    EXPECT_EQ(CPoint(a), CPoint(11, 21));
    EXPECT_EQ(CPoint(a.m_ctrl1), CPoint(12, 22));
    EXPECT_EQ(CPoint(a.m_ctrl2), CPoint(3, 3));
}

TEST(AnchorPoints, HandleOnTheAnchorIsDeactivated) {
    CAnchorPoints path = Anchors({Anchor({5, 5}, ctrl1 | ctrl2 | corner | 0x40, {5, 5}, {6, 5}),
                               Anchor({0, 0}, ctrl1 | ctrl2, {1, 0}, {0, 0})});
    // In the first anchor the incoming handle lies on (5, 5) and loses its bit; the corner bit and
    // 0x40 must pass through untouched. The second anchor shows the same for the outgoing handle.
    path.CheckControlPointFlag();
    EXPECT_EQ(path[0].m_nFlags, ctrl2 | corner | 0x40);
    EXPECT_EQ(path[1].m_nFlags, ctrl1);
}

TEST(AnchorPoints, SmoothOrCornerFromTheHandles) {
    const struct {
        int flags;
        CPoint c1, c2;
        int after;
    } cases[] = {
        {ctrl1 | ctrl2, {-10, 0}, {10, 1}, ctrl1 | ctrl2},                   // 0.5 from the handle line
        {ctrl1 | ctrl2, {-10, 0}, {10, 10}, ctrl1 | ctrl2 | corner},         // 4.5 from it
        {ctrl1 | ctrl2, {-10, 0}, {10, 6}, ctrl1 | ctrl2},                   // 2.6: still within 3
        {ctrl1 | ctrl2, {-10, 0}, {-5, 0}, ctrl1 | ctrl2 | corner},          // both on one side
        {ctrl1 | ctrl2, {0, 0}, {10, 0}, ctrl1 | ctrl2 | corner},            // a handle on the anchor
        {ctrl1, {-10, 0}, {10, 10}, ctrl1},                                  // one handle: unchanged
        {ctrl1 | ctrl2 | corner, {-10, 0}, {10, 0}, ctrl1 | ctrl2 | corner}, // never cleared
    };
    // With both handles active, the corner bit is added when the anchor is too far from the line
    // through them or does not lie between them. For (-10, 0) and (10, 10) that line passes 5
    // above the anchor, about 4.5 away at right angles. The bit is only ever added, so a corner
    // that looks smooth stays a corner.
    for (const auto& c : cases) {
        CAnchorPoints path = Anchors({Anchor({0, 0}, c.flags, c.c1, c.c2)});
        path.SetControlPointTypeByTheirPosition();
        EXPECT_EQ(path[0].m_nFlags, c.after) << c.c1.x << "," << c.c1.y << " " << c.c2.x << "," << c.c2.y;
    }
}

TEST(AnchorPoints, ArchiveFormIsFourteenBytesPerAnchor) {
    CAnchorPoints path =
        Anchors({Anchor({1, -2}, ctrl1 | corner, {3, 4}, {-5, 6}), Anchor({-32768, 32767}, 0x8011)});
    // Each anchor is seven 16-bit values, low byte first: position, both handles, flags. So -2 is
    // stored as FE FF.
    const std::vector<BYTE> expected = {
        0x02, 0x00,                                                                         // count
        0x01, 0x00, 0xFE, 0xFF, 0x03, 0x00, 0x04, 0x00, 0xFB, 0xFF, 0x06, 0x00, 0x18, 0x00, // anchor 0
        0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11, 0x80, // anchor 1
    };
    EXPECT_EQ(StoreBytes(path), expected);

    CAnchorPoints loaded;
    LoadBytes(loaded, expected);
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(CPoint(loaded[0]), CPoint(1, -2));
    EXPECT_EQ(CPoint(loaded[0].m_ctrl1), CPoint(3, 4));
    EXPECT_EQ(CPoint(loaded[0].m_ctrl2), CPoint(-5, 6));
    EXPECT_EQ(loaded[0].m_nFlags, ctrl1 | corner);
    // 0x8011 comes back as -32751, so the flags no longer equal the int that was stored, but their
    // low 16 bits do and the bytes written again are the same.
    EXPECT_EQ(loaded[1].m_nFlags, int(SHORT(0x8011))); // read back as a signed 16-bit value
    EXPECT_EQ(StoreBytes(loaded), expected);

    // The count promises two anchors but the data ends after one coordinate; the load throws and
    // leaves the path empty.
    CAnchorPoints truncated;
    EXPECT_THROW(LoadBytes(truncated, {0x02, 0x00, 0x01, 0x00}), CArchiveException);
    EXPECT_EQ(truncated.GetSize(), 0);
}

TEST(AnchorPoints, OneRepresentativePerPosition) {
    CRepresentatives path;
    // Indices 0, 1 and 4 coincide at (5, 5). Index 3 shares only their x, so it must keep its own
    // representative even though the sort is by x.
    for (CPoint p : {CPoint(5, 5), CPoint(5, 5), CPoint(1, 1), CPoint(5, 6), CPoint(5, 5)}) {
        CAnchorPoint a = Anchor(p);
        path.Add(a);
    }
    const struct {
        std::vector<DWORD> selected;
        std::vector<int> chosen;
    } cases[] = {
        {{}, {0, 2, 3}},
        {{1}, {1, 2, 3}},    // the selected one at (5, 5) is drawn, not the first
        {{4, 1}, {1, 2, 3}}, // the lowest selected index there
        {{3}, {0, 2, 3}},
    };
    for (const auto& c : cases) {
        CDWordArray selected;
        for (DWORD s : c.selected)
            selected.Add(s);
        EXPECT_EQ(path.Chosen(selected), c.chosen);
    }
}

// Paths move without copying their anchors, also when a vector of them grows.
static_assert(std::is_nothrow_move_constructible_v<CAnchorPoints>);

TEST(AnchorPoints, PathsMoveWithoutCopyingTheirAnchors) {
    std::vector<CAnchorPoints> paths;
    paths.push_back(Anchors({Anchor({0, 0}), Anchor({5, 5})}));
    const CAnchorPoint* anchors = paths[0].GetData();
    // Asking for more than the capacity forces new storage, and the path inside is moved there. An
    // unchanged data pointer shows that the anchor array was handed over and not copied.
    paths.reserve(paths.capacity() + 10);
    EXPECT_EQ(paths[0].GetData(), anchors);
    EXPECT_EQ(paths[0].GetSize(), 2);
}
