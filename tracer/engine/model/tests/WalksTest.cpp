// The walks over junction chains, trees and colour runs, re-rooting and the bounds.
#include "EngineFixture.h"

namespace {

// Lines made through L are handed to FreeItem in TearDown, before the base class is torn down. The
// colour can be set here because the colour run tests depend on it.
class WalksTest : public EngineTest {
protected:
    void TearDown() override {
        for (LineItem* l : m_lines)
            model.FreeItem(l);
        EngineTest::TearDown();
    }
    LineItem* L(std::initializer_list<CFPoint> points, int colour = 0) {
        LineItem* l = Line(points);
        l->colour = colour;
        m_lines.push_back(l);
        return l;
    }
    std::vector<LineItem*> m_lines;
};

TEST_F(WalksTest, ASingleLineIsItsOwnTree) {
    LineItem* line = L({{0, 0}, {10, 0}});
    BYTE end = 7;
    // The end is passed by reference. An assignment yields the variable itself, so this sets it to
    // 0 and still lets the call write to it.
    EXPECT_EQ(model.NextInTree(line, 0, end = 0, line), nullptr);
    EXPECT_EQ(model.FindTreeHead(line, end), line);
    EXPECT_EQ(end, 0);
    // The start value of -1 shows that JunctionChain writes the count itself, even when no other
    // end is there.
    int count = -1;
    end = 1;
    EXPECT_EQ(model.JunctionChain(line, end, count), line);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(model.JunctionNeighbourPoints(line, 0, false), nullptr);
    end = 9;
    EXPECT_EQ(model.NextInTree(line, 0, end, line), nullptr) << "an end value outside 0-3 stops at once";
}

// The link from b back to a is a closing one and does not make b the parent of a. That leaves a as
// the head and lets a tree walk end after two lines instead of going round.
TEST_F(WalksTest, ALoopOfTwoLinesIsWalkedOnceEach) {
    LineItem* a = L({{0, 0}, {100, 0}, {100, 100}});
    LineItem* b = L({{100, 100}, {0, 100}, {0, 0}});
    Link(a, 1, b, 0);
    Link(b, 1, a, 0, true);
    BYTE end = 0;
    EXPECT_EQ(model.FindTreeHead(b, end), a);
    std::vector<LineItem*> met = TreeOf(b);
    EXPECT_EQ(met, (std::vector<LineItem*>{a, b}));
    // The chain at a's start holds b's end through the closing link.
    int count = 0;
    // Seen from a's start, the other end is b's, and the end comes back as LINK_END_CLOSING and
    // not as a plain 1, so a caller can tell how it was reached.
    end = 0;
    EXPECT_EQ(model.JunctionChain(a, end, count), b);
    EXPECT_EQ(end, LINK_END_CLOSING);
    EXPECT_EQ(count, 1);
}

// One junction holds a's end, b's start and c's start, linked in that order. Asked from the
// middle, JunctionChain goes back to the first element, a, and counts the ends on both sides of b:
// two. A forward walk from a takes two steps to reach c.
TEST_F(WalksTest, JunctionChainCountsTheOtherEndsBothWays) {
    LineItem* a = L({{0, 0}, {50, 50}});
    LineItem* b = L({{50, 50}, {100, 0}});
    LineItem* c = L({{50, 50}, {50, 100}});
    Link(a, 1, b, 0);
    Link(b, 0, c, 0);
    int count = 0;
    BYTE end = 0;
    EXPECT_EQ(model.JunctionChain(b, end, count), a);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(count, 2);
    int steps = 0;
    end = 1;
    EXPECT_EQ(model.Walk(WalkWay::Forward, a, false, steps, end), c);
    EXPECT_EQ(steps, 2);
    auto neighbours = model.JunctionNeighbourPoints(b, 0, false);
    ASSERT_NE(neighbours, nullptr);
    // Asserted, because the lines below index the vector.
    ASSERT_EQ(neighbours->size(), 3u);
    // b's own end point, then a's point next to the junction, then c's, all in b's frame.
    auto world = [&](const CFPoint& p) {
        CFPoint w;
        CGeocore::ItemToWorld(b, w, p.x, p.y);
        return CPoint(CGeocore::Round(w.x), CGeocore::Round(w.y));
    };
    EXPECT_EQ(world((*neighbours)[0]), CPoint(50, 50));
    EXPECT_EQ(world((*neighbours)[1]), CPoint(0, 0));
    EXPECT_EQ(world((*neighbours)[2]), CPoint(50, 100));
    EXPECT_EQ(model.JunctionNeighbourPoints(b, 0, true)->size(), 2u);
    EXPECT_EQ(model.JunctionNeighbourPoints(b, 1, false), nullptr) << "b's end is free";
}

TEST_F(WalksTest, TheWalkGoesEitherWayAlongAChainAndStopsAtItsClosingLink) {
    // One junction: a's end, b's start and c's start, c's start linked back to a's end by a
    // closing link.
    LineItem* a = L({{0, 0}, {50, 50}});
    LineItem* b = L({{50, 50}, {100, 0}});
    LineItem* c = L({{50, 50}, {50, 100}});
    Link(a, 1, b, 0);
    Link(b, 0, c, 0);
    Link(c, 0, a, 1, true);
    // A row gives the starting line and end, then the line, end and step count that Walk must
    // deliver. A walk that cannot move returns its starting line with the end unchanged and 0
    // steps, so callers must look at the steps and not for a null.
    struct Case {
        const char* name;
        WalkWay way;
        LineItem* from;
        BYTE end;
        LineItem* reached;
        BYTE reachedEnd;
        int steps;
    };
    const Case cases[] = {
        {"forward from the first element", WalkWay::Forward, a, 1, c, 0, 2},
        {"back from the last element", WalkWay::Back, c, 0, a, 1, 2},
        {"forward from the middle", WalkWay::Forward, b, 0, c, 0, 1},
        {"back from the middle", WalkWay::Back, b, 0, a, 1, 1},
        {"back from the first element, before the closing link", WalkWay::Back, a, 1, a, 1, 0},
        {"forward from the last element, before the closing link", WalkWay::Forward, c, 0, c, 0, 0},
        {"forward from a free end", WalkWay::Forward, a, 0, a, 0, 0},
        {"back from a free end", WalkWay::Back, c, 1, c, 1, 0},
    };
    for (const Case& k : cases) {
        int steps = 0;
        BYTE end = k.end;
        EXPECT_EQ(model.Walk(k.way, k.from, false, steps, end), k.reached) << k.name;
        EXPECT_EQ(end, k.reachedEnd) << k.name;
        EXPECT_EQ(steps, k.steps) << k.name;
    }
    // A loop of two lines: p's start and q's end meet through a closing link, which a walk
    // follows only when asked, either way.
    LineItem* p = L({{0, 200}, {100, 200}, {100, 300}});
    LineItem* q = L({{100, 300}, {0, 300}, {0, 200}});
    Link(p, 1, q, 0);
    Link(q, 1, p, 0, true);
    // When followed, the closing link counts as one step, and the end comes back as the link's
    // closing kind. Without the flag the same start yields no step.
    const Case closing[] = {
        {"back into the closing link", WalkWay::Back, p, 0, q, LINK_END_CLOSING, 1},
        {"forward into the closing link", WalkWay::Forward, q, 1, p, LINK_START_CLOSING, 1},
    };
    for (const Case& k : closing) {
        int steps = 0;
        BYTE end = k.end;
        EXPECT_EQ(model.Walk(k.way, k.from, true, steps, end), k.reached) << k.name;
        EXPECT_EQ(end, k.reachedEnd) << k.name;
        EXPECT_EQ(steps, k.steps) << k.name;
        // The walk above has changed both values, so they are set again for the second one.
        steps = 0;
        end = k.end;
        EXPECT_EQ(model.Walk(k.way, k.from, false, steps, end), k.from) << k.name << ", not followed";
        EXPECT_EQ(steps, 0) << k.name << ", not followed";
    }
}

TEST_F(WalksTest, AColourRunPassesOverOtherColoursAndNeverAlongThem) {
    // One junction: red a, blue b, red c; beyond blue b a red d, beyond red c a red e.
    const int red = 1, blue = 2;
    LineItem* a = L({{0, 0}, {50, 0}}, red);
    LineItem* b = L({{50, 0}, {100, 0}}, blue);
    LineItem* c = L({{50, 0}, {50, 50}}, red);
    LineItem* d = L({{100, 0}, {150, 0}}, red);
    LineItem* e = L({{50, 50}, {50, 100}}, red);
    Link(a, 1, b, 0);
    Link(b, 0, c, 0);
    Link(b, 1, d, 0);
    Link(c, 1, e, 0);
    BYTE end = 0;
    // Blue b stands between a and c in the chain. It is stepped over at the junction itself, but
    // its far end is not explored, so red d beyond it never joins the run.
    EXPECT_EQ(model.SameColour(WalkWay::Forward, a, false, end = 1, red), c);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(model.SameColour(WalkWay::Back, c, false, end = 0, red), a);
    EXPECT_EQ(end, 1);
    // From e the search goes up to c and past b to a. It also sets the end that ForEachInColourRun
    // is given next.
    LineItem* head = model.FindColourRunHead(e, false, end);
    EXPECT_EQ(head, a);
    std::vector<LineItem*> run;
    model.ForEachInColourRun(head, end, false, [&run](LineItem* l, BYTE) { run.push_back(l); });
    EXPECT_EQ(run, (std::vector<LineItem*>{a, c, e}));
    // Without a line kind c is passed over when only sewn lines count.
    c->lineSew.kind = 0;
    EXPECT_EQ(model.SameColour(WalkWay::Forward, a, true, end = 1, red), nullptr);
    RECT bounds;
    // The bounds still take in c. Its frame has no width at x = 50, so it is counted as 50 to 51,
    // which gives the 51 on the right.
    model.ColourRunFrameBounds(0, a, bounds);
    EXPECT_EQ(CRect(bounds), CRect(0, 0, 51, 100)) << "a, c and e; an empty width widened to 1";
}

// The route is driven by state: it starts at 1, and a line returned with state 2 is one to sew.
// Other returned lines are passed over here.
TEST_F(WalksTest, TheSewingRouteReturnsEachLineOfTheRunOnce) {
    LineItem* a = L({{0, 0}, {50, 0}}, 3);
    LineItem* b = L({{50, 0}, {100, 0}}, 3);
    LineItem* c = L({{50, 0}, {50, 50}}, 3);
    Link(a, 1, b, 0);
    Link(b, 0, c, 0);
    std::vector<LineItem*> sewn;
    LineItem* line = a;
    BYTE end = 0;
    int state = 1;
    // The guard ends the loop after 20 steps if the route should never return null.
    for (int guard = 0; guard < 20 && line; ++guard) {
        line = model.NextInSewingRoute(line, end, a, 0, state);
        if (line && state == 2)
            sewn.push_back(line);
    }
    EXPECT_EQ(state, 0);
    // The order of sewing is not tested, so both lists are sorted by address. A line returned
    // twice would still make them differ.
    std::sort(sewn.begin(), sewn.end());
    std::vector<LineItem*> expected{a, b, c};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sewn, expected);
    int other = 5;
    // An unknown state gives no line and is set to 3, not to the 0 of a finished route.
    EXPECT_EQ(model.NextInSewingRoute(a, end, a, 0, other), nullptr);
    EXPECT_EQ(other, 3);
}

// Before the call a is the head, with b and d below it and c below b. Rooting the tree at c's free
// end turns the links on the way to a, while d has to stay attached at the junction it shares with
// a and b.
TEST_F(WalksTest, ReRootingTurnsTheTreeAndKeepsItWhole) {
    LineItem* a = L({{0, 0}, {100, 0}});
    LineItem* b = L({{100, 0}, {200, 0}});
    LineItem* c = L({{200, 0}, {300, 0}});
    LineItem* d = L({{100, 0}, {100, 100}});
    Link(a, 1, b, 0);
    Link(b, 0, d, 0);
    Link(b, 1, c, 0);
    Add({a, b, c, d});
    LineItem* root = model.ReRootTree(c, 1);
    EXPECT_EQ(root, c);
    BYTE end = 0;
    EXPECT_EQ(model.FindTreeHead(a, end), c);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(NetworkFault(), "");
    // The walk from the new root enters every line by its tree back link's end.
    model.ForEachInTree(c, 1, [](LineItem* l, BYTE e) {
        // The root has no back link at either end and is left out of the check.
        if (l->startPrev || l->endPrev)
            EXPECT_NE(BackLink(l, e), nullptr);
    });
    // The current step is emptied before TearDown frees the lines.
    model.CurrentStep().Empty();
}

// The closing back link from y belongs to the chain's first element. When a takes that place, the
// link moves to a's start, and y's forward kind changes from an end to a start to match. The old
// first element x comes last, reached from b at its end.
TEST_F(WalksTest, RotatingAChainMovesItsClosingLinksAlong) {
    // Chain x -> a -> b at one junction, with a closing link from y onto x's end.
    LineItem* x = L({{0, 0}, {50, 50}});
    LineItem* a = L({{50, 50}, {100, 50}});
    LineItem* b = L({{50, 50}, {50, 100}});
    LineItem* y = L({{50, 0}, {50, 50}});
    Link(x, 1, a, 0);
    Link(a, 0, b, 0);
    Link(y, 1, x, 1, true);
    model.RotateJunctionChain(a, 0);
    // Now a -> b -> x, and the closing back link sits on a.
    EXPECT_EQ(a->startPrev, y);
    EXPECT_EQ(a->startPrevKind, LINK_END_CLOSING);
    EXPECT_EQ(y->endNext, a);
    EXPECT_EQ(y->endNextKind, LINK_START_CLOSING);
    EXPECT_EQ(b->startNext, x);
    EXPECT_EQ(b->startNextKind, LINK_END);
    EXPECT_EQ(x->endPrev, b);
    EXPECT_EQ(x->endNext, nullptr);
}

// Bounds are whole numbers rounded outwards: 50.5 gives 51 and 0.4 gives 0. The right side is 101
// because b is upright at x = 100 and its zero width is widened by 1.
TEST_F(WalksTest, BoundsOfTreesAndItems) {
    LineItem* a = L({{0.4f, 0.6f}, {100, 0}});
    LineItem* b = L({{100, 0}, {100, 50.5f}});
    Link(a, 1, b, 0);
    RECT r;
    model.TreeFrameBounds(r, a, 0);
    EXPECT_EQ(CRect(r), CRect(0, 0, 101, 51));
    EXPECT_EQ(model.GetTreeFrameBounds(b, r), 1);
    EXPECT_EQ(CRect(r), CRect(0, 0, 101, 51));
    // The first argument chooses between the item alone and its whole tree. The extent adds 5
    // around the frame: 0.4 - 5 = -4.6 goes out to -5 and 0.6 + 5 = 5.6 to 6. With b included,
    // 50.5 + 5 = 55.5 gives 56.
    EXPECT_EQ(model.GetItemBounds(false, a, r), 1);
    EXPECT_EQ(CRect(r), CRect(-5, -5, 105, 6)) << "the extent, outwards";
    EXPECT_EQ(model.GetItemBounds(true, a, r), 1);
    EXPECT_EQ(CRect(r), CRect(-5, -5, 105, 56));
    ForeignItem foreign;
    // An item of an unknown kind returns 0, and the rectangle is reset to the empty bounds, so the
    // values of the call before do not linger.
    EXPECT_EQ(model.GetItemBounds(true, &foreign, r), 0);
    EXPECT_EQ(CRect(r), CTrnw::EmptyBounds());
    r = CTrnw::EmptyBounds();
    // A null item adds nothing. The empty bounds are a neutral start: adding b then gives exactly
    // b's own extent.
    model.AddItemBounds(false, nullptr, r);
    EXPECT_EQ(CRect(r), CTrnw::EmptyBounds());
    model.AddItemBounds(false, b, r);
    EXPECT_EQ(CRect(r), CRect(95, -5, 105, 56));
}

TEST_F(WalksTest, ADamagedNetworkStopsEveryWalk) {
    // Set first, because the walks below are meant to raise the fault count.
    m_expectWalkFaults = true;
    // Two lines whose tree links run round in a cycle: every line has a parent, none is a head.
    LineItem* a = L({{0, 0}, {10, 0}});
    LineItem* b = L({{10, 0}, {20, 0}});
    // Both links are tree links. The second lacks the closing flag that would let the walks stop
    // there.
    Link(a, 1, b, 0);
    Link(b, 1, a, 0);
    BYTE end = 0;
    model.FindTreeHead(a, end);
    EXPECT_GT(model.GetWalkFaults(), 0);
    const int faults = model.GetWalkFaults();
    int visited = 0;
    // A walk that had to be broken off returns false and raises the count. It may meet a line more
    // than once before that, so the visits are bounded and not fixed.
    EXPECT_FALSE(model.ForEachInTree(a, 0, [&visited](LineItem*, BYTE) { ++visited; }));
    EXPECT_LE(visited, 3);
    EXPECT_GT(model.GetWalkFaults(), faults);
    // A junction chain that runs round on itself.
    LineItem* c = L({{30, 0}, {40, 0}});
    LineItem* d = L({{30, 0}, {30, 10}});
    Link(c, 0, d, 0);
    Link(d, 0, c, 0);
    int count = 0;
    end = 0;
    model.JunctionChain(c, end, count);
    // The sum is 40, an upper bound on the steps in a circular chain and not an expected count.
    EXPECT_LE(count, 4 * 4 + 4 + 4 * 4 + 4);
    RECT r;
    // The rectangle is not looked at; what matters is that the call returns.
    model.TreeFrameBounds(r, a, 0);
    SUCCEED() << "every walk came back";
}

} // namespace
