#include "tracer/engine/model/tests/EngineFixture.h"

namespace {

class GapClosingTest : public EngineTest {};

bool Near(CFPoint a, CFPoint b, float tolerance = 0.01f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

} // namespace

// Two lines from one junction whose far ends stop 2 units apart: the first end treated moves onto
// the other and a closing link joins them, so the tree encloses a region.
TEST_F(GapClosingTest, TwoFreeEndsWithinTheBoxAreJoined) {
    LineItem* a = Line({{0, 0}, {100, 0}, {100, 100}});
    LineItem* b = Line({{0, 0}, {0, 100}, {98, 100}});
    Link(a, 0, b, 0);
    Add({a, b});
    ASSERT_EQ(model.CloseTreeGaps(a, 3.0f, 3.0f), 1);
    EXPECT_TRUE(Near(World(a, 2), World(b, 2)));
    EXPECT_TRUE(Near(World(a, 2), CFPoint(98, 100)));
    EXPECT_TRUE(IsClosingLink(a->endNextKind) || IsClosingLink(a->endPrevKind));
    EXPECT_TRUE(IsClosingLink(b->endNextKind) || IsClosingLink(b->endPrevKind));
    EXPECT_EQ(NetworkFault(), "");
}

TEST_F(GapClosingTest, FreeEndWithoutPartnerIsExtended) {
    LineItem* line = Line({{0, 0}, {50, 0}, {100, 0}});
    Add({line});
    ASSERT_EQ(model.CloseTreeGaps(line, 3.0f, 3.0f), 1);
    // (3 + 3 - 1) x 2 = 10 out on each end, plus 0.5 a coordinate.
    EXPECT_TRUE(Near(World(line, 2), CFPoint(110.5f, 0.5f))) << World(line, 2).x << ", " << World(line, 2).y;
    EXPECT_TRUE(Near(World(line, 0), CFPoint(-9.5f, 0.5f))) << World(line, 0).x << ", " << World(line, 0).y;
    EXPECT_EQ(line->startNext, nullptr);
}

TEST_F(GapClosingTest, OneLineRingClosesOntoItself) {
    LineItem* ring = Line({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {1, 2}});
    Add({ring});
    ASSERT_EQ(model.CloseTreeGaps(ring, 3.0f, 3.0f), 1);
    EXPECT_EQ(ring->startNext, ring);
    EXPECT_EQ(ring->startNextKind, LINK_END_CLOSING);
    EXPECT_EQ(ring->endPrev, ring);
    EXPECT_EQ(ring->endPrevKind, LINK_START_CLOSING);
    EXPECT_TRUE(Near(World(ring, 0), CFPoint(1, 2)));
}

TEST_F(GapClosingTest, TwoPointHeadIsNotClosedOntoItself) {
    LineItem* line = Line({{0, 0}, {2, 2}});
    Add({line});
    ASSERT_EQ(model.CloseTreeGaps(line, 3.0f, 3.0f), 1);
    EXPECT_EQ(line->startNext, nullptr);
    EXPECT_EQ(line->endPrev, nullptr);
    EXPECT_EQ(line->endNext, nullptr);
}

// The shared start of two lines holds another end: neither start is moved or linked again, and
// the head's start keeps its forward link to the other line.
TEST_F(GapClosingTest, EndWhoseJunctionHoldsAnotherEndIsLeftAlone) {
    LineItem* a = Line({{0, 0}, {100, 0}});
    LineItem* b = Line({{0, 0}, {0, 100}});
    LineItem* c = Line({{100, 0}, {200, 0}});
    Link(a, 0, b, 0);
    Link(a, 1, c, 0);
    Add({a, b, c});
    ASSERT_EQ(model.CloseTreeGaps(a, 3.0f, 3.0f), 1);
    EXPECT_EQ(a->startNext, b);
    EXPECT_TRUE(Near(World(a, 0), CFPoint(0, 0)));
    EXPECT_TRUE(Near(World(a, 1), CFPoint(100, 0)));
    EXPECT_EQ(NetworkFault(), "");
}

TEST_F(GapClosingTest, TreeWith600FreeEndsClosesThemAll) {
    // A comb: a spine of 600 segments, each joint carrying a tooth whose free end lies 2 units
    // from the next tooth's; pairs of teeth close onto each other.
    std::vector<LineItem*> spine, teeth;
    for (int i = 0; i < 600; ++i)
        spine.push_back(Line({{float(20 * i), 0}, {float(20 * i + 20), 0}}));
    for (int i = 0; i < 600; ++i)
        teeth.push_back(Line({{float(20 * i + 20), 0}, {float(20 * i + 20) + (i % 2 ? -9.0f : 9.0f), 50}}));
    for (int i = 0; i + 1 < 600; ++i)
        Link(spine[size_t(i)], 1, spine[size_t(i + 1)], 0);
    // Each joint's chain: the spine's end, the next spine line's start, the tooth's start.
    for (int i = 0; i + 1 < 600; ++i)
        Link(spine[size_t(i + 1)], 0, teeth[size_t(i)], 0);
    Link(spine[599], 1, teeth[599], 0);
    for (LineItem* l : spine)
        Add({l});
    for (LineItem* l : teeth)
        Add({l});
    ASSERT_EQ(model.CloseTreeGaps(spine[0], 3.0f, 3.0f), 1);
    int closed = 0;
    for (LineItem* t : teeth)
        closed += IsClosingLink(t->endNextKind) || IsClosingLink(t->endPrevKind);
    EXPECT_EQ(closed, 600);
}
