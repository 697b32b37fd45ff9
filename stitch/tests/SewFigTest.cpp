/*
 * Checks sewing segments and the figures that own them by building each from literal points or
 * anchors and comparing what it reads back. A segment keeps its geometry as one or two sides of
 * anchors; GetPoints turns these into a plain point list, which for a block alternates between
 * side 1 and side 2. The figure tests follow ownership through copying, appending, taking over and
 * removal, often destroying the source before reading the result. The archive tests compare stored
 * bytes with hand-written words and load them again; they share a fixture whose form has to be set
 * before IO is called.
 */
#include "StitchSupport.h"

#include "stitch/model/SewFig.h"

#include "platform/core/base/Exceptions.h"
#include "geometry/AffineTrans.h"
#include "geometry/PolylineBuf.h"

#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

using testsupport::Anchor;
using testsupport::Anchors;

// Slices the anchor down to its CPoint base, so that comparisons look at x and y and leave handles
// and flags aside.
CPoint Position(const CAnchorPoint& a) {
    return static_cast<const CPoint&>(a);
}

// Order and repeats are kept, so an expected vector has to match the side anchor for anchor.
std::vector<CPoint> Positions(const CAnchorPoints& side) {
    std::vector<CPoint> out;
    for (const CAnchorPoint& a : side)
        out.push_back(Position(a));
    return out;
}

// The form points at the fixture's own thread list, so a test can assign new colours to threads
// and the form sees them. Version and colour data are set on form directly, before the IO call
// that is to use them.
class SewFigArchive : public ::testing::Test {
protected:
    void SetUp() override { form.m_pEmbThreadColArray = &threads; }
    // Archives on the medium carrying the form the test sets.
    ArchiveBytes IO(Medium medium) const { return WithForms(medium, form); }
    // Colours are stored as positions in this list: 300 is written as 0 and 301 as 1. A colour
    // that is not listed cannot be stored in this form.
    CEmbThreadColArray threads = ThreadList({300, 301});
    CSewFigSeg::SerialForm form;
};

// The archive form of anchors made from plain points: position, then zero handles and flags.
Bytes AnchorWords(std::initializer_list<CPoint> points) {
    // An anchor takes seven words after the leading count: two for the position, four for the two
    // handles, one for the flags. An empty side is therefore the single word 0, which is what a
    // run writes for its side 2.
    Bytes bytes = Words({int(points.size())});
    for (const CPoint& p : points)
        bytes = bytes + Words({p.x, p.y, 0, 0, 0, 0, 0});
    return bytes;
}

} // namespace

// A plain point list is dealt out by type: a block takes its points alternately for side 1 and
// side 2, a run keeps them all on side 1. The type also decides where the segment starts and ends.
TEST(SewFigSeg, DefaultsSidesFromPointsAndEnds) {
    const CSewFigSeg fresh;
    EXPECT_EQ(fresh.GetType(), SewFigRun);
    EXPECT_EQ(fresh.GetColor(), 103u);
    EXPECT_EQ(fresh.GetPointsCount(), 0);

    const CPoints four = Pts({{0, 0}, {0, 10}, {10, 0}, {10, 10}});
    // Points 0 and 2 go to side 1 and points 1 and 3 to side 2, so GetPoints on a block and this
    // constructor use the same alternating order.
    const CSewFigSeg block(SewFigBlock12, four, 5);
    EXPECT_EQ(Positions(block.GetPoints1()), (std::vector<CPoint>{{0, 0}, {10, 0}}));
    EXPECT_EQ(Positions(block.GetPoints2()), (std::vector<CPoint>{{0, 10}, {10, 10}}));
    const CSewFigSeg run(SewFigRun, four, 5);
    EXPECT_EQ(Positions(run.GetPoints1()), AsVector(four));
    EXPECT_EQ(run.GetPoints2().GetSize(), 0);
    EXPECT_EQ(run.GetPoints(), four);
    EXPECT_EQ(run.GetPointsCount(), 4);

    // The first digit of a block type names the side it is entered on, the second the side it is
    // left on. With side 1 from (0,0) to (10,0) and side 2 from (0,10) to (10,10), Block21 starts
    // at (0,10) and ends at (10,0). A feed uses side 1 for both ends, even when side 2 is filled.
    const struct {
        SewFigSegType type;
        CPoint entry, exit;
    } ends[] = {{SewFigFeed, {0, 0}, {10, 0}},    {SewFigBlock11, {0, 0}, {10, 0}}, {SewFigBlock12, {0, 0}, {10, 10}},
                {SewFigBlock21, {0, 10}, {10, 0}}, {SewFigBlock22, {0, 10}, {10, 10}}, {SewFigSegType(6), {0, 0}, {0, 0}}};
    for (const auto& e : ends) {
        // SetType changes only how the ends are chosen; the sides copied from the block stay, so
        // each row reads the same geometry.
        CSewFigSeg seg(block);
        seg.SetType(e.type);
        EXPECT_EQ(Position(seg.GetStartPoint()), e.entry) << e.type;
        EXPECT_EQ(Position(seg.GetEndPoint()), e.exit) << e.type;
    }
}

// A block is valid with both sides filled or both empty, never with just one. A single plain point
// breaks this too, since it goes to side 1 and leaves nothing for side 2.
TEST(SewFigSeg, ABlockNeedsAnchorsOnBothSides) {
    const CAnchorPoints some = Anchors({Anchor({0, 0}), Anchor({9, 0})}), none;
    EXPECT_THROW(CSewFigSeg(SewFigBlock11, some, 1), CInvalidArgException);
    EXPECT_THROW(CSewFigSeg(SewFigBlock11, none, some, 1), CInvalidArgException);
    EXPECT_THROW(CSewFigSeg(SewFigBlock22, Pts({{1, 1}}), 1), CInvalidArgException);
    EXPECT_NO_THROW(CSewFigSeg(SewFigBlock11, none, none, 1));
    EXPECT_NO_THROW(CSewFigSeg(SewFigRun, some, 1));

    // The refusal must leave the segment usable: side 1 still has its two anchors after the throw,
    // so a caller may catch the exception and go on.
    CSewFigSeg block(SewFigBlock12, some, some, 1);
    EXPECT_THROW(block.SetPoints(none), CInvalidArgException);
    EXPECT_EQ(block.GetPoints1().GetSize(), 2); // left as it was
}

// Between straight sides, anchor i of side 1 is paired with anchor i of side 2 by index alone, and
// the result lists side 1 before side 2 in each pair.
TEST(SewFigSeg, MatchedBlockPointsPairFacingAnchors) {
    // In the second case (50,0) is paired with (30,20), though one lies halfway along its side and
    // the other at three tenths. In the third, side 2 runs out after two anchors, so (200,0) gets
    // (100,20) again.
    const struct {
        const char* name;
        CAnchorPoints side1, side2;
        std::vector<CPoint> expected;
    } cases[] = {
        {"one span", Anchors({Anchor({0, 0}), Anchor({100, 0})}), Anchors({Anchor({0, 20}), Anchor({100, 20})}),
         {{0, 0}, {0, 20}, {100, 0}, {100, 20}}},
        {"anchors face each other whatever the span lengths",
         Anchors({Anchor({0, 0}), Anchor({50, 0}), Anchor({100, 0})}),
         Anchors({Anchor({0, 20}), Anchor({30, 20}), Anchor({100, 20})}),
         {{0, 0}, {0, 20}, {50, 0}, {30, 20}, {100, 0}, {100, 20}}},
        {"sides of different lengths repeat the shorter one's last anchor",
         Anchors({Anchor({0, 0}), Anchor({100, 0}), Anchor({200, 0})}), Anchors({Anchor({0, 20}), Anchor({100, 20})}),
         {{0, 0}, {0, 20}, {100, 0}, {100, 20}, {200, 0}, {100, 20}}},
    };
    for (const auto& c : cases) {
        const CSewFigSeg block(SewFigBlock11, c.side1, c.side2, 1);
        EXPECT_EQ(AsVector(block.GetPoints()), c.expected) << c.name;
    }
}

// Where spans meet, or a span has no length, pairs repeat; each run of equal pairs keeps its first,
// compared as the list stores them (16 bits), but the last pair always stays.
TEST(SewFigSeg, MatchedBlockPointsDropRepeatedPairs) {
    // Both sides are made from the same rail, shifted by y, so a repeated rail point repeats the
    // whole pair and not just one half of it.
    const auto side = [](const std::vector<CPoint>& points, int y) {
        CAnchorPoints out;
        for (const CPoint& p : points) {
            CAnchorPoint a = Anchor({p.x, p.y + y});
            out.Add(a);
        }
        return out;
    };
    // In "equal once stored", 65636 is 65536 + 100 and becomes 100 in 16 bits, so its pair equals
    // the one before and is dropped. With three equal points the first pair stays as the start of
    // its run and the third as the last pair, which leaves two pairs out of three.
    const struct {
        const char* name;
        std::vector<CPoint> rail;
        std::vector<CPoint> expected;
    } cases[] = {
        {"a span without length in the middle",
         {{0, 0}, {100, 0}, {100, 0}, {200, 0}},
         {{0, 0}, {0, 20}, {100, 0}, {100, 20}, {200, 0}, {200, 20}}},
        {"the last pair stays though it repeats",
         {{0, 0}, {100, 0}, {100, 0}},
         {{0, 0}, {0, 20}, {100, 0}, {100, 20}, {100, 0}, {100, 20}}},
        {"equal once stored",
         {{0, 0}, {100, 0}, {65636, 0}, {200, 0}},
         {{0, 0}, {0, 20}, {100, 0}, {100, 20}, {200, 0}, {200, 20}}},
        {"nothing but one point", {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 20}, {0, 0}, {0, 20}}},
    };
    for (const auto& c : cases) {
        const CSewFigSeg block(SewFigBlock11, side(c.rail, 0), side(c.rail, 20), 1);
        EXPECT_EQ(AsVector(block.GetPoints()), c.expected) << c.name;
    }
}

// Straight sides are paired without flattening them; a handle lying on its anchor makes a curve
// that flattens to the same straight step, which takes the flattening walk: both give the same
// pairs, repeated pairs, sides of different lengths and wrapped coordinates among them.
TEST(SewFigSeg, StraightSidesPairAsTheFlatteningWalkDoes) {
    // The fixed seed makes a failing round repeatable. Coordinates come from just four values per
    // axis, so neighbouring anchors often coincide and repeated pairs turn up by themselves.
    std::mt19937 random(9);
    // At least two anchors are needed: the choice of the curved anchor below divides by n1 - 1,
    // which must not be zero.
    std::uniform_int_distribution<int> coordinate(0, 3), length(2, 24), wrap(0, 9);
    for (int round = 0; round < 400; ++round) {
        const auto side = [&](int n, int y) {
            CAnchorPoints out;
            for (int i = 0; i < n; ++i) {
                // About one anchor in ten gets 65536 added to x, a different int that is the same
                // coordinate once cut to 16 bits.
                CAnchorPoint a = Anchor({coordinate(random) * 10 + (wrap(random) == 0 ? 65536 : 0),
                                         coordinate(random) * 10 + y});
                out.Add(a);
            }
            return out;
        };
        // Every fourth round draws the second length on its own, so sides of unequal length are
        // tried as well; the other rounds use equal lengths.
        const int n1 = length(random), n2 = round % 4 == 0 ? length(random) : n1;
        const CAnchorPoints side1 = side(n1, 0), side2 = side(n2, 100);
        CAnchorPoints curved1 = side1;
        // The index runs from 0 to n1 - 2 and so never picks the last anchor. The second handle
        // shapes the span that leaves an anchor, and no span leaves the last one.
        CAnchorPoint& handle = curved1[round % (n1 - 1)];
        // The handle lies on the anchor itself and adds no bend; it is the flag set next that
        // marks the span as a curve.
        handle.m_ctrl2 = CCtrlPnt(handle.x, handle.y);
        handle.m_nFlags = CAnchorPoint::FlagCtrl2;
        const CSewFigSeg straight(SewFigBlock12, side1, side2, 1), walked(SewFigBlock12, curved1, side2, 1);
        ASSERT_EQ(AsVector(straight.GetPoints()), AsVector(walked.GetPoints())) << "round " << round;
    }
}

// Against a curved side every flattened vertex of the curve gets a partner on the straight side
// at the same share of the span's length.
TEST(SewFigSeg, MatchedPointsFollowACurvedSide) {
    // The handles pull the curve from y 200 towards 800 and back, while side 1 is one straight
    // span. Partners on side 1 must therefore be worked out, as there are no anchors between its
    // ends.
    const CAnchorPoints straight = Anchors({Anchor({0, 0}), Anchor({1000, 0})});
    const CAnchorPoints curved = Anchors({Anchor({0, 200}, CAnchorPoint::FlagCtrl2, {}, {0, 800}),
                                       Anchor({1000, 200}, CAnchorPoint::FlagCtrl1, {1000, 800}, {})});
    const CSewFigSeg block(SewFigBlock11, straight, curved, 1);
    CPolylineBufI flat;
    // Flattened here separately from the block, to know which vertices to expect on side 2.
    ASSERT_EQ(curved.MakePolyline(1, &flat), 1);
    const std::vector<CPoint> curve(flat.m_pBuf.get(), flat.m_pBuf.get() + flat.m_nCount);
    // Makes sure the curve really gave vertices between its ends; with only the two end points the
    // check of the shares would prove nothing.
    ASSERT_GT(curve.size(), 4u);

    // Running length up to each vertex, starting at 0; the last entry is the whole length of the
    // flattened curve.
    std::vector<double> along{0};
    for (size_t i = 1; i < curve.size(); ++i)
        along.push_back(along.back() + std::hypot(curve[i].x - curve[i - 1].x, curve[i].y - curve[i - 1].y));
    const std::vector<CPoint> pairs = AsVector(block.GetPoints());
    ASSERT_EQ(pairs.size(), 2 * curve.size());
    for (size_t i = 0; i < curve.size(); ++i) {
        EXPECT_EQ(pairs[2 * i + 1], curve[i]) << i;
        // A vertex a quarter of the way along the curve is faced by (250,0). The share is measured
        // along the flattened line and rounded to whole units, not taken from the curve's
        // parameter or from x.
        EXPECT_EQ(pairs[2 * i], CPoint(int(std::lround(1000 * along[i] / along.back())), 0)) << i;
    }
}

// Append bridges the gap between the end of one figure and the start of the next with a segment of
// its own, and leaves it out where the two already touch.
TEST(SewFig, CopiesAreDeepAndAppendJoins) {
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigRun, Pts({{0, 0}, {10, 0}}), 4));
    const CSewFig copy(fig);
    fig.GetAt(0).SetColor(9);
    EXPECT_EQ(copy.GetAt(0).GetColor(), 4u);

    CSewFig other;
    other.Add(CSewFigSeg(SewFigBlock12, Pts({{15, 0}, {15, 5}, {20, 0}, {20, 5}}), 7));
    // The flag chooses the type of the joining segment. It runs from (10,0) to (15,0) and takes
    // colour 7 from the segment it leads to, not 4 from the one before.
    const struct {
        int flag;
        SewFigSegType join;
    } joins[] = {{0, SewFigFeed}, {1, SewFigRun}};
    for (const auto& j : joins) {
        CSewFig joined(copy);
        joined.Append(other, j.flag);
        ASSERT_EQ(joined.GetSize(), 3);
        EXPECT_EQ(joined.GetAt(1).GetType(), j.join);
        EXPECT_EQ(joined.GetAt(1).GetColor(), 7u);
        EXPECT_EQ(Positions(joined.GetAt(1).GetPoints1()), (std::vector<CPoint>{{10, 0}, {15, 0}}));
        // The appended Block12 is left on side 2, so the figure ends at (20,5) and not at (20,0).
        EXPECT_EQ(joined.GetEndPoint(), CPoint(20, 5));
    }
    CSewFig touching(copy), self(copy);
    // Moves the start of other onto (10,0), where copy ends, so that no join is needed and the
    // sizes add up to two.
    other.GetAt(0).SetPoints(Pts({{10, 0}, {10, 5}, {20, 0}, {20, 5}}));
    touching.Append(other, 0);
    EXPECT_EQ(touching.GetSize(), 2);
    // The figure ends at (10,0) and starts at (0,0), so appending it to itself gives the segment,
    // a join and one copy. The segments being added must not be read again as part of the source.
    self.Append(self, 0);
    EXPECT_EQ(self.GetSize(), 3);
    // Removing the join leaves two segments and the insertion makes three again, so index 3 is the
    // first one out of range.
    self.RemoveAt(1);
    self.InsertAt(0, other.GetAt(0));
    EXPECT_EQ(self.GetStartPoint(), CPoint(10, 0));
    EXPECT_THROW(self.GetAt(3), CInvalidArgException);
    EXPECT_THROW(CSewFig().GetStartPoint(), CInvalidArgException);
}

// Taken over rather than copied: the segments themselves go, made in the other figure's room or
// on their own, and outlive the figure they came from; a segment moved in keeps its sides.
TEST(SewFig, TakeAllMovesTheSegmentsThemselves) {
    auto from = std::make_unique<CSewFig>();
    from->AddNew(SewFigRun, Anchors({Anchor({0, 0}), Anchor({5, 0})}), 3);
    from->Add(CSewFigSeg(SewFigBlock12, Pts({{5, 0}, {5, 5}, {9, 0}, {9, 5}}), 4));
    // The address is kept to tell moving from copying: after TakeAll the same object has to sit in
    // the other figure, behind the feed that was there already.
    const CSewFigSeg* first = &from->GetAt(0);
    CSewFig into;
    into.Add(CSewFigSeg(SewFigFeed, Pts({{-3, 0}, {0, 0}}), 2));
    into.TakeAll(*from);
    into.TakeAll(into); // itself: nothing changes
    EXPECT_EQ(from->GetSize(), 0);
    // The source is destroyed before the segments are read, so they may not lean on memory that
    // goes with it.
    from.reset();
    ASSERT_EQ(into.GetSize(), 3);
    EXPECT_EQ(&into.GetAt(1), first);
    EXPECT_EQ(Positions(into.GetAt(1).GetPoints1()), (std::vector<CPoint>{{0, 0}, {5, 0}}));
    EXPECT_EQ(into.GetAt(2).GetType(), SewFigBlock12);
    EXPECT_EQ(into.GetAt(2).GetColor(), 4u);
    EXPECT_EQ(into.GetAt(2).GetPoints(), Pts({{5, 0}, {5, 5}, {9, 0}, {9, 5}}));
}

// Mapped in place, the sides are what SetPoints with mapped copies gives: a block's both sides, a
// run's one (plain positions too), and the point cache made before the change is forgotten.
TEST(SewFigSeg, SidesMappedInPlaceAsMappedCopies) {
    // A turn about a point away from the origin, so that the map has both a rotation and a shift.
    CAffineTrans turn;
    turn.Translate(-50, -20);
    turn.Rotate(27);
    turn.Translate(50, 20);
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigBlock21, Pts({{0, 0}, {0, 40}, {30, 3}, {31, 44}, {70, -2}, {69, 41}}), 5));
    fig.AddNew(SewFigRun, std::vector<CPoint>{{1, 2}, {40, 7}, {80, 9}}.data(), 3, 6);
    CAnchorPoints curved = Anchors({Anchor({0, 0}), Anchor({40, 10}), Anchor({90, 0})});
    // The middle anchor has both handles, since mapping the positions alone would bend the curve
    // differently.
    curved[1].m_ctrl1 = CCtrlPnt(20, 30);
    curved[1].m_ctrl2 = CCtrlPnt(60, -10);
    curved[1].m_nFlags = CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;
    fig.Add(CSewFigSeg(SewFigRun, curved, 7));
    for (int i = 0; i < fig.GetSize(); ++i) {
        CSewFigSeg& seg = fig.GetAt(i);
        // This has to come before the change: only a filled cache can show that the mapping in
        // place discards it.
        const CPoints before = seg.GetPoints(); // fills the cache
        CAnchorPoints side1 = seg.GetPoints1(), side2 = seg.GetPoints2();
        turn.InverseTransform(&side1);
        turn.InverseTransform(&side2);
        CSewFigSeg expected(seg);
        // A block is given both sides at once, as it may not have one side without the other; a
        // run has only the first.
        if (CSewFigSeg::IsBlock(seg.GetType()))
            expected.SetPoints(side1, side2);
        else
            expected.SetPoints(side1);
        seg.InverseTransformSides(turn);
        EXPECT_EQ(seg.GetPoints(), expected.GetPoints()) << i;
        EXPECT_NE(seg.GetPoints(), before) << i;
        // For a run the second pair compares two empty sides, so the size check is all that
        // applies to it.
        for (const auto& [got, want] : {std::pair{&seg.GetPoints1(), &expected.GetPoints1()},
                                        std::pair{&seg.GetPoints2(), &expected.GetPoints2()}}) {
            ASSERT_EQ(got->GetSize(), want->GetSize()) << i;
            for (INT_PTR k = 0; k < got->GetSize(); ++k) {
                EXPECT_EQ(Position((*got)[k]), Position((*want)[k])) << i;
                EXPECT_EQ(CPoint((*got)[k].m_ctrl1), CPoint((*want)[k].m_ctrl1)) << i;
                EXPECT_EQ(CPoint((*got)[k].m_ctrl2), CPoint((*want)[k].m_ctrl2)) << i;
                EXPECT_EQ((*got)[k].m_nFlags, (*want)[k].m_nFlags) << i;
            }
        }
    }
}

// Segments made in the figure's room are whole segments of their own: equal to those added as
// copies, changed, copied, removed and outliving the figure one by one (the sanitizers watch the
// blocks); a refused one leaves the figure as it was.
TEST(SewFig, SegmentsMadeInTheFiguresRoom) {
    auto made = std::make_unique<CSewFig>();
    CSewFig added;
    for (int i = 0; i < 300; ++i) {
        // The coordinates depend on i, so a segment that ended up in the wrong place would differ
        // from its neighbour.
        const CAnchorPoints side =
            Anchors({Anchor({i, 0}), Anchor({i, 10}), Anchor({i + 1, 10}), Anchor({i + 1, 0})});
        const SewFigSegType type = i % 2 ? SewFigFeed : SewFigRun;
        // AddNew is given a copy to take over, because side is still needed for the figure filled
        // through Add.
        CAnchorPoints given(side);
        EXPECT_EQ(made->AddNew(type, std::move(given), UINT(i)), i);
        added.Add(CSewFigSeg(type, side, UINT(i)));
    }
    const CAnchorPoints one = Anchors({Anchor({0, 0}), Anchor({9, 0})});
    CAnchorPoints refused(one);
    // One side alone is not enough for a block. The size comparison that follows shows that the
    // refused segment left no entry behind.
    EXPECT_THROW(made->AddNew(SewFigBlock11, std::move(refused), 1), CInvalidArgException);
    ASSERT_EQ(made->GetSize(), added.GetSize());
    for (int i = 0; i < added.GetSize(); ++i) {
        EXPECT_EQ(made->GetAt(i).GetType(), added.GetAt(i).GetType());
        EXPECT_EQ(made->GetAt(i).GetColor(), added.GetAt(i).GetColor());
        EXPECT_EQ(made->GetAt(i).GetPoints(), added.GetAt(i).GetPoints()) << i;
    }
    // Changed before the copies are made, so both have to carry the new side at index 5.
    made->GetAt(5).SetPoints(one);
    const CSewFig copy(*made);
    CSewFig assigned;
    assigned = *made;
    // Removes every second segment from the back. The size shrinks by one each time while i / 2
    // grows by one, so the index drops by two: 299, 297, 295 and so on to 101, where 100 segments
    // are gone and the loop ends.
    for (int i = 0; i < made->GetSize(); i += 2)
        made->RemoveAt(made->GetSize() - 1 - i / 2);
    // Adds once more after the removals, then drops the figure; the copies must still have all 300
    // segments, including number 299, which was removed from the original.
    made->AddNew(SewFigRun, CAnchorPoints(one), 3);
    made.reset();
    const CSewFig* const kept[] = {&copy, &assigned};
    for (const CSewFig* fig : kept) {
        ASSERT_EQ(fig->GetSize(), 300);
        EXPECT_EQ(Positions(fig->GetAt(5).GetPoints1()), Positions(one));
        EXPECT_EQ(fig->GetAt(299).GetPoints(), added.GetAt(299).GetPoints());
    }
}

TEST_F(SewFigArchive, ByteFormOfASmallFigure) {
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigRun, Pts({{1, 2}, {3, 4}}), 301));
    fig.Add(CSewFigSeg(SewFigBlock12, Pts({{0, 0}, {0, -5}, {10, 0}, {10, -5}}), 300));
    // The figure writes its segment count, then for each segment a class tag, type, colour
    // position and both sides. The first tag introduces the class; 0x8001 then refers back to it
    // as entry 1 of the archive, with the top bit marking a class. Run is stored as 1 and Block12
    // as 3.
    const Bytes expected = Words({2}) + NewClassTag("CSewFigSeg") + Words({1, 1}) + AnchorWords({{1, 2}, {3, 4}}) +
                           AnchorWords({}) + Words({0x8001, 3, 0}) + AnchorWords({{0, 0}, {10, 0}}) +
                           AnchorWords({{0, -5}, {10, -5}});
    // Both media must give the same bytes for this form, and loading starts from the expected
    // bytes rather than from what was just stored.
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        const ArchiveBytes io = IO(medium);
        EXPECT_EQ(io.StoreObject(fig), expected);
        CSewFig loaded;
        io.LoadObject(loaded, expected);
        ASSERT_EQ(loaded.GetSize(), 2);
        EXPECT_EQ(loaded.GetAt(1).GetType(), SewFigBlock12);
        EXPECT_EQ(loaded.GetAt(1).GetColor(), 300u);
        EXPECT_EQ(loaded.GetAt(1).GetPoints(), fig.GetAt(1).GetPoints());
    }
}

// A figure stored twice into one archive writes its segments the second time as references; each
// reads back as a copy of the segment named, so that both figures own their own.
TEST_F(SewFigArchive, AFigureStoredTwiceReadsBackTwice) {
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigRun, Pts({{1, 2}, {3, 4}}), 301));
    // Both calls have to use one archive, since the archive itself remembers which objects it has
    // written. The class is entry 1 and the segment entry 2, so the second figure is just its
    // count and the reference 0x0002.
    const Bytes bytes = IO(Medium::Disk).Store([&](CArchive& ar) {
        fig.Serialize(ar);
        fig.Serialize(ar);
    });
    EXPECT_EQ(bytes, Words({1}) + NewClassTag("CSewFigSeg") + Words({1, 1}) + AnchorWords({{1, 2}, {3, 4}}) +
                         AnchorWords({}) + Words({1, 0x0002}));
    auto first = std::make_unique<CSewFig>();
    CSewFig second;
    IO(Medium::Disk).Load(bytes, [&](CArchive& ar) {
        first->Serialize(ar);
        second.Serialize(ar);
    });
    ASSERT_EQ(second.GetSize(), 1);
    EXPECT_NE(&second.GetAt(0), &first->GetAt(0));
    // With the first figure gone, the second can only be read if it owns a segment of its own.
    first.reset();
    EXPECT_EQ(second.GetAt(0).GetColor(), 301u);
    EXPECT_EQ(second.GetAt(0).GetPoints(), fig.GetAt(0).GetPoints());
}

// A feed or run made from plain positions keeps them in place of its anchors until they are asked
// for: until then and after, it reads, copies, moves, stores and changes as the segment with
// handle-less anchors at those positions, whether the positions fit in the segment or not.
TEST_F(SewFigArchive, PiecesMadeFromPlainPositionsActAsAnchoredOnes) {
    // Compares positions, both handles and flags. The inner lambda reduces anchors and handles
    // alike to a CPoint, so that only coordinates are compared.
    const auto same = [](const CAnchorPoints& a, const CAnchorPoints& b) {
        const auto at = [](const CPoint& p) { return p; };
        if (a.GetSize() != b.GetSize())
            return false;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            if (at(a[i]) != at(b[i]) || at(a[i].m_ctrl1) != at(b[i].m_ctrl1) || at(a[i].m_ctrl2) != at(b[i].m_ctrl2) ||
                a[i].m_nFlags != b[i].m_nFlags)
                return false;
        return true;
    };
    for (const int count : {1, 2, 5, 6, 7, 12}) {
        for (const SewFigSegType type : {SewFigFeed, SewFigRun}) {
            std::vector<CPoint> points;
            CAnchorPoints anchors;
            for (int i = 0; i < count; ++i) {
                points.push_back(CPoint(3 * i - 7, 1000 - 11 * i));
                CAnchorPoint anchor = Anchor(points.back());
                anchors.Add(anchor);
            }
            CSewFigSeg anchored(type, anchors, 301);
            CSewFig fig;
            fig.AddNew(type, points.data(), count, 301);
            // The order matters: the copies, the assignment and the move below are all taken while
            // the plain positions are still in place, before GetPoints1 asks for anchors.
            const CSewFig copied(fig); // before any anchors are made
            CSewFigSeg& made = fig.GetAt(0);
            const CSewFigSeg& copy = copied.GetAt(0);
            CSewFigSeg assigned;
            assigned = copy;
            // Moving from a separate copy leaves copy itself intact for the checks that follow.
            CSewFigSeg source(copy);
            const CSewFigSeg moved(std::move(source));
            const CSewFigSeg* const pieces[] = {&made, &copy, &assigned, &moved};
            for (const CSewFigSeg* seg : pieces) {
                EXPECT_EQ(seg->GetType(), type);
                EXPECT_EQ(seg->GetColor(), 301u);
                EXPECT_EQ(seg->GetPointsCount(), count);
                // Stops here on a wrong size, as the loop goes on to read positions by index.
                ASSERT_EQ(seg->GetSide1Size(), count);
                for (int i = 0; i < count; ++i)
                    EXPECT_EQ(seg->GetSide1Position(i), points[size_t(i)]) << count << " " << i;
                EXPECT_EQ(Position(seg->GetStartPoint()), points.front());
                EXPECT_EQ(Position(seg->GetEndPoint()), points.back());
                EXPECT_EQ(seg->GetStartPoint().m_nFlags, 0);
                EXPECT_EQ(seg->GetPoints(), anchored.GetPoints()) << count;
            }
            // A copy is stored, so that made goes on to the checks below without having been
            // through the archive code.
            CSewFigSeg stored(made);
            EXPECT_EQ(IO(Medium::Disk).StoreObject(stored), IO(Medium::Disk).StoreObject(anchored)) << count;
            EXPECT_TRUE(same(copy.GetPoints1(), anchors)) << count;
            EXPECT_TRUE(same(made.GetPoints1(), anchors)) << count;
            // Once made, the anchors are the side: a change through them is the segment's.
            made.GetPoints1()[0].x = 55;
            // Reading by position must now follow the anchors. If the old plain positions were
            // still consulted, x would be -7 here instead of 55.
            EXPECT_EQ(made.GetSide1Position(0), CPoint(55, points[0].y));
            EXPECT_EQ(Position(made.GetStartPoint()), CPoint(55, points[0].y));
            CSewFig second(copied);
            CSewFigSeg& reset = second.GetAt(0);
            // New points replace the old side entirely, whatever its length was: twelve positions
            // become two just as one does.
            reset.SetPoints(Pts({{4, 4}, {8, 8}}));
            EXPECT_EQ(reset.GetSide1Size(), 2);
            EXPECT_EQ(Positions(reset.GetPoints1()), (std::vector<CPoint>{{4, 4}, {8, 8}}));
        }
    }
    CSewFig fig;
    const CPoint two[] = {{0, 0}, {9, 0}};
    // Plain positions describe one side only, so a block cannot be made from them; a negative
    // count is refused as well, and neither attempt adds a segment.
    EXPECT_THROW(fig.AddNew(SewFigBlock11, two, 2, 1), CInvalidArgException);
    EXPECT_THROW(fig.AddNew(SewFigRun, two, -1, 1), CInvalidArgException);
    EXPECT_EQ(fig.GetSize(), 0);
}

// The stored form has equally long sides for a block. The shorter one is filled up by repeating
// its last anchor, so (9,5) is written twice to match the three anchors of side 1.
TEST_F(SewFigArchive, StoringEvensOutACopyOfTheSides) {
    const CAnchorPoints three = Anchors({Anchor({0, 0}), Anchor({5, 0}), Anchor({9, 0})});
    const CAnchorPoints two = Anchors({Anchor({0, 5}), Anchor({9, 5})});
    CSewFigSeg block(SewFigBlock11, three, two, 300);
    const Bytes bytes = IO(Medium::Disk).StoreObject(block);
    EXPECT_EQ(bytes, Words({2, 0}) + AnchorWords({{0, 0}, {5, 0}, {9, 0}}) + AnchorWords({{0, 5}, {9, 5}, {9, 5}}));
    EXPECT_EQ(block.GetPoints2().GetSize(), 2); // the stored segment is left as it was

    CSewFigSeg loaded;
    // Loading evens out the sides as well: bytes with three anchors against two still give a
    // segment with three on each side.
    IO(Medium::Disk).LoadObject(loaded, Words({2, 0}) + AnchorWords({{0, 0}, {5, 0}, {9, 0}}) +
                                                      AnchorWords({{0, 5}, {9, 5}}));
    EXPECT_EQ(Positions(loaded.GetPoints2()), (std::vector<CPoint>{{0, 5}, {9, 5}, {9, 5}}));
}

// The older disk forms write type, colour, point count and then the points in the block's
// alternating order, without handles or flags. Reading back gives the same colour and points in
// each case.
TEST_F(SewFigArchive, OldFormsCarryPlainPointsAndBasicColours) {
    InstalledColors colors;
    ASSERT_TRUE(colors.Loaded());
    form.m_pColData = colors.Get();
    const CPoints pairs = Pts({{0, 0}, {0, 20}, {100, 0}, {100, 20}});
    CSewFigSeg block(SewFigBlock12, pairs, 109);

    // Versions 0 and 1 store a number of the basic colours, here 5, for colour 109. Version 3 and
    // the memory form store the position in the thread list, which is 2 for 109 once the list
    // below is in place.
    const struct {
        int version;
        Medium medium;
        Bytes stored;
    } cases[] = {
        {0, Medium::Disk, Words({3, 5, 4, 0, 0, 0, 20, 100, 0, 100, 20})},
        {1, Medium::Disk, Words({3, 5, 4, 0, 0, 0, 20, 100, 0, 100, 20})},
        // Any version past the known ones keeps thread-list colours with plain points.
        {3, Medium::Disk, Words({3, 2, 4, 0, 0, 0, 20, 100, 0, 100, 20})},
        // Memory files always carry the anchor form.
        {0, Medium::Memory,
         Words({3, 2}) + AnchorWords({{0, 0}, {100, 0}}) + AnchorWords({{0, 20}, {100, 20}})},
    };
    // Assigned into the fixture's member, so the pointer held by form stays valid and leads to the
    // new list.
    threads = ThreadList({300, 301, 109});
    for (const auto& c : cases) {
        form.m_Version = SewFigSegFormatVersion(c.version);
        const ArchiveBytes io = IO(c.medium);
        EXPECT_EQ(io.StoreObject(block), c.stored) << c.version;
        const CSewFigSeg loaded = io.RoundTrip(block);
        EXPECT_EQ(loaded.GetColor(), 109u) << c.version;
        EXPECT_EQ(loaded.GetPoints(), pairs) << c.version;
    }
}

// Coordinates are stored in 16 bits, from -32768 to 32767, so 40000 must be refused and not
// wrapped. A handle is checked even though its anchor's flags are 0, because its words are written
// anyway.
TEST_F(SewFigArchive, WhatTheFormCannotHoldIsRefused) {
    CSewFigSeg wide(SewFigRun, Anchors({Anchor({40000, 0}), Anchor({0, 0})}), 300);
    EXPECT_THROW(IO(Medium::Disk).StoreObject(wide), CArchiveException);
    CSewFigSeg handle(SewFigRun, Anchors({Anchor({0, 0}, 0, {}, {0, -40000}), Anchor({9, 0})}), 300);
    EXPECT_THROW(IO(Medium::Disk).StoreObject(handle), CArchiveException);
    // Colour 555 is not in the thread list, so there is no position to write for it.
    CSewFigSeg stray(SewFigRun, Anchors({Anchor({0, 0}), Anchor({9, 0})}), 555);
    EXPECT_THROW(IO(Medium::Disk).StoreObject(stray), CArchiveException);

    CSewFigSeg loaded;
    // The bytes describe a Block11 with one anchor on side 1 and none on side 2. Loading reports
    // this as an archive error, unlike the constructor, which throws CInvalidArgException.
    EXPECT_THROW(IO(Medium::Disk).LoadObject(loaded, Words({2, 0}) + AnchorWords({{0, 0}}) + AnchorWords({})),
                 CArchiveException);
    // In the basic form the same half-filled block is a single plain point, and it is refused too.
    form.m_Version = SewFigVersionBasic;
    EXPECT_THROW(IO(Medium::Disk).LoadObject(loaded, Words({2, 5, 1, 0, 0})), CArchiveException);
}
