#include "SewTables.h"

#include "stitch/model/Sew.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

class SewArchive : public ::testing::Test {
protected:
    void SetUp() override { form.m_pEmbThreadColArray = &threads; }
    // Archives on the medium carrying the form the test sets.
    ArchiveBytes IO(Medium medium) const { return WithForms(medium, form); }
    CEmbThreadColArray threads = ThreadList({300, 301});
    CSewSeg::SerialForm form;
};

// Archives over memory freed and handed out again while they are open; CTest runs this group again
// with the sanitizer's freed-memory quarantine off.
class SewArchiveAddressReuse : public SewArchive {};

} // namespace

TEST(Sew, CopiesShareUntilEitherChanges) {
    CSew original = List({{S, 1, {{0, 0}, {1, 0}}}, {S, 2, {{1, 0}, {2, 0}}}});
    CSew copy(original);
    EXPECT_EQ(copy.GetAt(0).GetRep(), original.GetAt(0).GetRep());

    CSewSeg changed = copy.GetAt(0);
    changed.SetColor(9);
    copy.SetAt(0, changed);
    copy.RemoveAt(1);
    EXPECT_EQ(Dump(original), (std::vector<SegDef>{{S, 1, {{0, 0}, {1, 0}}}, {S, 2, {{1, 0}, {2, 0}}}}));
    EXPECT_EQ(Dump(copy), (std::vector<SegDef>{{S, 9, {{0, 0}, {1, 0}}}}));
    // The untouched segment still shares its points with the original's.
    EXPECT_EQ(original.GetAt(1).GetRep(), CSew(original).GetAt(1).GetRep());

    CSew cleared(original);
    cleared.RemoveAll();
    EXPECT_EQ(cleared.GetSize(), 0);
    EXPECT_EQ(original.GetSize(), 2);
    original.OffsetSewPoints(5, 5);
    EXPECT_EQ(copy.GetAt(0).GetStartPoint(), CPoint(0, 0));
}

TEST(Sew, BadIndexesRaise) {
    CSew sew = List({{S, 1, {{0, 0}}}});
    EXPECT_THROW(sew.GetAt(1), CInvalidArgException);
    EXPECT_THROW(sew.GetAt(-1), CInvalidArgException);
    EXPECT_THROW(sew.SetAt(1, CSewSeg()), CInvalidArgException);
    EXPECT_THROW(sew.RemoveAt(1), CInvalidArgException);
    EXPECT_THROW(sew.InsertAt(2, CSewSeg()), CInvalidArgException);
    EXPECT_THROW(CSew().GetStartPoint(), CInvalidArgException);
    EXPECT_THROW(CSew().GetEndPoint(), CInvalidArgException);
    EXPECT_EQ(sew.GetSize(), 1);
}

TEST(Sew, JoinsOfTheAppendingOperations) {
    enum Op { Add, AddKept, Add2, AddSpecial };
    const SegDef last{S, 4, {{-5, 0}, {0, 0}}};
    const SegDef lastUncut{S, 4, {{-5, 0}, {0, 0}}, 0};
    const struct {
        const char* name;
        Op op;
        SegDef added;
        std::vector<SegDef> expected; // after the list's first segment
        int result;
    } cases[] = {
        {"touching: no join", Add, {S, 7, {{0, 0}, {3, 0}}}, {last, {S, 7, {{0, 0}, {3, 0}}}}, 1},
        {"gap: a feed in the new colour", Add, {S, 7, {{4, 0}, {9, 0}}},
         {last, {F, 7, {{0, 0}, {4, 0}}}, {S, 7, {{4, 0}, {9, 0}}}}, 2},
        {"kept, touching: no join", AddKept, {S, 7, {{0, 0}, {3, 0}}}, {last, {S, 7, {{0, 0}, {3, 0}}}}, 1},
        {"kept, gap: a feed in the new colour", AddKept, {S, 7, {{4, 0}, {9, 0}}},
         {last, {F, 7, {{0, 0}, {4, 0}}}, {S, 7, {{4, 0}, {9, 0}}}}, 2},
        {"gap before satin: no feed", AddSpecial, {SewSegSatin12, 7, {{4, 0}, {4, 5}}},
         {last, {SewSegSatin12, 7, {{4, 0}, {4, 5}}}}, 1},
        {"gap between stitches: a feed", AddSpecial, {S, 7, {{4, 0}, {9, 0}}},
         {last, {F, 7, {{0, 0}, {4, 0}}}, {S, 7, {{4, 0}, {9, 0}}}}, 2},
        {"feed of exactly 10 after stitches is sewn", Add2, {F, 4, {{0, 0}, {6, 8}}},
         {lastUncut, {S, 4, {{0, 0}, {6, 8}}}}, 1},
        {"feed reaching past 10 stays", Add2, {F, 4, {{0, 0}, {6, 9}}}, {last, {F, 4, {{0, 0}, {6, 9}}}}, 1},
        {"short feed of another colour stays", Add2, {F, 5, {{0, 0}, {6, 8}}},
         {last, {F, 5, {{0, 0}, {6, 8}}}}, 1},
        {"gap of 10 between stitches of one colour is sewn", Add2, {S, 4, {{10, 0}, {20, 0}}},
         {lastUncut, {S, 4, {{0, 0}, {10, 0}}}, {S, 4, {{10, 0}, {20, 0}}}}, 2},
        {"gap of 11 is a feed", Add2, {S, 4, {{11, 0}, {20, 0}}},
         {last, {F, 4, {{0, 0}, {11, 0}}}, {S, 4, {{11, 0}, {20, 0}}}}, 2},
        {"short gap to another colour is a feed", Add2, {S, 6, {{3, 4}, {9, 9}}},
         {last, {F, 6, {{0, 0}, {3, 4}}}, {S, 6, {{3, 4}, {9, 9}}}}, 2},
        {"stitches continuing in one colour", Add2, {S, 4, {{0, 0}, {2, 0}}}, {lastUncut, {S, 4, {{0, 0}, {2, 0}}}}, 1},
        {"satin continuing", Add2, {SewSegSatin12, 4, {{0, 0}, {0, 5}}},
         {last, {SewSegSatin12, 4, {{0, 0}, {0, 5}}}}, 1},
    };
    for (const auto& c : cases) {
        CSew sew = List({last});
        const CSewSeg seg = Make(c.added);
        const int result = c.op == Add       ? sew.Add(seg)
                           : c.op == AddKept ? sew.Add(std::make_unique<CSewSeg>(seg))
                           : c.op == Add2    ? sew.Add2(seg)
                                             : sew.Add_FeedCheckSpecial(seg);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(Dump(sew), c.expected) << c.name;
        // The segment added is the one kept, sharing the argument's data.
        if (c.op == Add || c.op == AddKept) {
            EXPECT_EQ(sew.GetAt(result).GetRep(), seg.GetRep()) << c.name;
        }
    }
    CSew empty;
    EXPECT_EQ(empty.Add2(Make({F, 1, {{1, 1}, {2, 2}}})), 0);
    EXPECT_THROW(empty.Add(std::unique_ptr<CSewSeg>()), CInvalidArgException);
    EXPECT_EQ(empty.GetSize(), 1);
}

TEST(Sew, ContinuingAppendMergesRunsOfOneKindAndColour) {
    const struct {
        const char* name;
        SegDef added;
        std::vector<SegDef> expected;
    } cases[] = {
        {"continues without repeating", {S, 3, {{5, 5}, {9, 9}}, 0}, {{S, 3, {{0, 0}, {5, 5}, {9, 9}}, 0}}},
        {"continues from elsewhere", {S, 3, {{6, 6}, {9, 9}}}, {{S, 3, {{0, 0}, {5, 5}, {6, 6}, {9, 9}}}}},
        {"another colour", {S, 4, {{5, 5}}}, {{S, 3, {{0, 0}, {5, 5}}}, {S, 4, {{5, 5}}}}},
        {"another kind", {F, 3, {{5, 5}, {7, 7}}}, {{S, 3, {{0, 0}, {5, 5}}}, {F, 3, {{5, 5}, {7, 7}}}}},
        {"no points", {S, 3, {}}, {{S, 3, {{0, 0}, {5, 5}}}, {S, 3, {}}}},
    };
    for (const auto& c : cases) {
        CSew sew = List({{S, 3, {{0, 0}, {5, 5}}}});
        const CSew before(sew);
        sew.Append(Make(c.added));
        EXPECT_EQ(Dump(sew), c.expected) << c.name;
        EXPECT_EQ(Dump(before), (std::vector<SegDef>{{S, 3, {{0, 0}, {5, 5}}}})) << c.name;
    }
    // A segment merged into itself.
    CSew self = List({{S, 3, {{0, 0}, {5, 5}}}});
    self.Append(self.GetAt(0));
    EXPECT_EQ(Dump(self), (std::vector<SegDef>{{S, 3, {{0, 0}, {5, 5}, {0, 0}, {5, 5}}}}));
}

TEST(Sew, AppendingWholeLists) {
    const CSew other = List({{S, 4, {{5, 0}, {9, 0}}, 0}, {S, 4, {{9, 0}, {9, 20}}}});

    CSew sewn = List({{S, 4, {{-5, 0}, {0, 0}}}});
    sewn.AppendWithDecision(other, 1);
    EXPECT_EQ(Dump(sewn), (std::vector<SegDef>{{S, 4, {{-5, 0}, {0, 0}, {5, 0}, {9, 0}, {9, 20}}}}));

    CSew jumped = List({{S, 4, {{-5, 0}, {0, 0}}}});
    jumped.AppendWithDecision(other, 0);
    EXPECT_EQ(Dump(jumped), (std::vector<SegDef>{{S, 4, {{-5, 0}, {0, 0}}},
                                               {F, 4, {{0, 0}, {5, 0}}, 0},
                                               {S, 4, {{5, 0}, {9, 0}, {9, 20}}}}));

    // Append joins with Add2: the 5-unit gap in one colour is sewn.
    CSew joined = List({{S, 4, {{-5, 0}, {0, 0}}}});
    joined.Append(other);
    EXPECT_EQ(Dump(joined), (std::vector<SegDef>{{S, 4, {{-5, 0}, {0, 0}}, 0},
                                               {S, 4, {{0, 0}, {5, 0}}},
                                               {S, 4, {{5, 0}, {9, 0}}, 0},
                                               {S, 4, {{9, 0}, {9, 20}}}}));

    CSew doubled = other;
    doubled.Append(doubled);
    EXPECT_EQ(doubled.GetSize(), 5);
    CSew untouched = other;
    untouched.AppendWithDecision(CSew(), 1);
    EXPECT_EQ(untouched.GetSize(), 2);
}

// A list given up is appended as a copy of it would be; its segments are taken over (sharing
// their points as before), and a list another one shares is copied and only let go of.
TEST(Sew, AppendingAListGivenUp) {
    const std::vector<SegDef> start{{S, 4, {{-5, 0}, {0, 0}}}};
    const struct {
        const char* name;
        std::vector<SegDef> target, other;
    } cases[] = {
        {"joined by a sewn stitch", start, {{S, 4, {{5, 0}, {9, 0}}, 0}, {S, 4, {{9, 0}, {9, 20}}}}},
        {"a short feed sewn in its place", start, {{F, 4, {{0, 0}, {6, 8}}}, {S, 4, {{6, 8}, {9, 9}}}}},
        {"a feed to another colour", start, {{S, 6, {{30, 0}, {40, 0}}}, {F, 6, {{40, 0}, {50, 0}}}}},
        {"into an empty list", {}, {{S, 4, {{5, 0}, {9, 0}}}, {F, 4, {{9, 0}, {90, 0}}}}},
        {"an empty list", start, {}},
    };
    for (const auto& c : cases) {
        for (const bool shared : {false, true}) {
            CSew expected = List(c.target), moved = List(c.target);
            CSew other = List(c.other);
            const CSew sharer = shared ? other : CSew();
            expected.Append(other);
            std::vector<const CSewSegRep*> reps;
            for (int i = 0; i < other.GetSize(); ++i)
                reps.push_back(other.GetAt(i).GetRep());
            moved.Append(std::move(other));
            EXPECT_EQ(Dump(moved), Dump(expected)) << c.name << shared;
            EXPECT_EQ(other.GetSize(), 0) << c.name << shared;
            if (shared) {
                EXPECT_EQ(Dump(sharer), c.other) << c.name;
            }
            // The other list's segments kept are its own, sharing their points, as the copies are.
            for (int i = 0; i < std::min(moved.GetSize(), expected.GetSize()); ++i)
                if (std::find(reps.begin(), reps.end(), expected.GetAt(i).GetRep()) != reps.end()) {
                    EXPECT_EQ(moved.GetAt(i).GetRep(), expected.GetAt(i).GetRep()) << c.name << shared << i;
                }
        }
    }
    CSew self = List({{S, 4, {{5, 0}, {9, 0}}}, {S, 4, {{9, 0}, {9, 20}}}}), copied = self;
    copied.Append(copied);
    self.Append(std::move(self));
    EXPECT_EQ(Dump(self), Dump(copied));
}

// Segments made one by one into an appender give the list that adding them to a list of their
// own and appending that to an empty list gives: feeds before segments that start elsewhere,
// short feeds after stitches sewn in their place, short gaps between stitches of one colour sewn,
// the cut flags of stitches sewn on cleared; colours changing, feeds in a row, the same point
// again. Handed to a list that is not empty, they go to its end as they are.
TEST(Sew, AppenderMakesTheAppendedList) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> pick(0, 9), near(-8, 8), far(-200, 200), points(2, 4);
    for (int trial = 0; trial < 300; ++trial) {
        CSew added;
        CSewAppender appender;
        CPoint at(far(random), far(random));
        const int n = 1 + int(random() % 10);
        for (int i = 0; i < n; ++i) {
            const int r = pick(random);
            if (r >= 4) // otherwise the segment starts where the last one ended
                at = r < 7 ? CPoint(at.x + near(random), at.y + near(random)) : CPoint(far(random), far(random));
            const SewSegType type = pick(random) < 3 ? F : S;
            const UINT color = pick(random) < 8 ? 4 : 6;
            SegDef def{type, color, {at}};
            for (int k = points(random); k > 1; --k) {
                at = pick(random) < 6 ? CPoint(at.x + near(random), at.y + near(random)) : CPoint(far(random), far(random));
                def.points.push_back(at);
            }
            added.Add(Make(def));
            appender.Add(std::make_unique<CSewSeg>(Make(def)), def.points.front(), def.points.back());
        }
        CSew expected, made;
        expected.Append(std::move(added));
        appender.MoveInto(made);
        ASSERT_EQ(Dump(made), Dump(expected)) << "trial " << trial;
        // The count the appender gives the list is the one counted over its segments.
        ASSERT_EQ(made.GetStitchCount(), expected.GetStitchCount()) << "trial " << trial;
        made.RemoveAt(0);
        expected.RemoveAt(0);
        ASSERT_EQ(made.GetStitchCount(), expected.GetStitchCount()) << "trial " << trial;
    }
    CSewAppender appender;
    appender.Add(std::make_unique<CSewSeg>(Make({S, 4, {{50, 0}, {60, 0}}})), CPoint(50, 0), CPoint(60, 0));
    CSew list = List({{S, 4, {{0, 0}, {5, 0}}}});
    appender.MoveInto(list);
    EXPECT_EQ(Dump(list), (std::vector<SegDef>{{S, 4, {{0, 0}, {5, 0}}}, {S, 4, {{50, 0}, {60, 0}}}}));
    EXPECT_EQ(list.GetStitchCount(), 2);
    appender.MoveInto(list);
    EXPECT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetStitchCount(), 2);
    EXPECT_THROW(appender.Add(nullptr, CPoint(), CPoint()), CInvalidArgException);
}

TEST(Sew, ColourBlocksAndCounts) {
    CSew sew = List({{S, 3, {{0, 0}, {1, 0}}}, {F, 3, {{1, 0}, {5, 0}}}, {S, 5, {{7, 7}, {8, 8}}}, {S, 3, {{2, 2}}}});
    EXPECT_EQ(sew.GetColorCount(), 3);
    const struct {
        int block;
        UINT color;
        int index;
    } cases[] = {{0, 3, 0}, {1, 5, 2}, {2, 3, 3}, {3, 3, 4}, {7, 3, 4}};
    for (const auto& c : cases) {
        int index = -1;
        EXPECT_EQ(sew.GetColor(c.block, &index), c.color) << c.block;
        EXPECT_EQ(index, c.index) << c.block;
    }
    EXPECT_EQ(sew.GetNthColorStartPoint(1), CPoint(7, 7));
    EXPECT_EQ(sew.GetNthColorStartPoint(3), CPoint(0, 0));
    int index = -1;
    EXPECT_EQ(CSew().GetColor(0, &index), 103u);
    EXPECT_EQ(index, 0);

    sew.SetColor(5, 0, 2);
    EXPECT_EQ(sew.GetColorCount(), 2);
    EXPECT_EQ(sew.GetAt(3).GetColor(), 3u);

    CSew counted = List({{F, 1, {{0, 0}, {9, 9}}}, {S, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
                         {SewSegSatin12, 1, {{0, 0}, {0, 5}, {5, 0}, {5, 5}}}, {S, 1, {}}});
    EXPECT_EQ(counted.GetStitchCount(), 9);
    EXPECT_TRUE(counted.HasStitchMoves());
    // Feeds, satin columns and stitch segments of one point or none make no needle move.
    const CSew none = List({{F, 1, {{0, 0}, {9, 9}}},
                            {S, 1, {{4, 4}}},
                            {SewSegSatin12, 1, {{0, 0}, {0, 5}, {5, 0}, {5, 5}}},
                            {S, 1, {}}});
    EXPECT_EQ(none.GetStitchCount(), 0);
    EXPECT_FALSE(none.HasStitchMoves());
    EXPECT_FALSE(CSew().HasStitchMoves());
}

// The shown count, the stitch count (and with it whether there are needle moves) and the box with
// feeds are kept once found: every change afterwards, to the list or to a copy sharing it, gives
// what finding them on the list anew gives.
TEST(Sew, ShownCountFollowsEveryChange) {
    const auto anew = [](const CSew& sew) {
        CSew copy;
        for (int i = 0; i < sew.GetSize(); ++i)
            copy.InsertAt(i, sew.GetAt(i));
        return copy;
    };
    const auto fresh = [&](const CSew& sew) { return anew(sew).GetShownStitchCount(); };
    const auto box = [](const CSew& sew) {
        CRect rect;
        sew.GetMinRect(&rect, 1);
        return rect;
    };
    // What the list keeps, asked for so that it is kept, against the same found anew.
    const auto agrees = [&](const CSew& sew, const char* change) {
        const CSew copy = anew(sew);
        EXPECT_EQ(sew.GetShownStitchCount(), copy.GetShownStitchCount()) << change;
        EXPECT_EQ(sew.GetStitchCount(), copy.GetStitchCount()) << change;
        EXPECT_EQ(sew.HasStitchMoves(), copy.HasStitchMoves()) << change;
        EXPECT_EQ(box(sew), box(copy)) << change;
    };
    const CSew base =
        List({{S, 1, {{0, 0}, {1, 0}, {1, 0}, {2, 0}}}, {F, 1, {{2, 0}, {9, 0}}}, {S, 2, {{9, 0}, {9, 5}}}});
    const struct {
        const char* change;
        void (*apply)(CSew&);
    } cases[] = {
        {"SetAt", [](CSew& s) { s.SetAt(2, List({{S, 2, {{9, 0}, {9, 5}, {9, 9}}}}).GetAt(0)); }},
        {"InsertAt", [](CSew& s) { s.InsertAt(0, List({{S, 3, {{5, 5}, {6, 6}}}}).GetAt(0)); }},
        {"RemoveAt", [](CSew& s) { s.RemoveAt(0); }},
        {"RemoveAll", [](CSew& s) { s.RemoveAll(); }},
        {"Add2", [](CSew& s) { s.Add2(List({{S, 2, {{9, 6}, {9, 7}}}}).GetAt(0)); }},
        {"Append", [](CSew& s) { s.Append(List({{S, 2, {{9, 5}, {4, 4}, {3, 3}}}})); }},
        {"SetColor", [](CSew& s) { s.SetColor(1, 0, 2); }},
        {"OffsetSewPoints", [](CSew& s) { s.OffsetSewPoints(5, -7); }},
        {"RotateSewPoints", [](CSew& s) { s.RotateSewPoints(90, 0, 0); }},
        {"RemoveAt stitches", [](CSew& s) {
             s.RemoveAt(2);
             s.RemoveAt(0);
         }},
    };
    for (const auto& c : cases) {
        CSew sew = base;
        CSew sharing = sew;
        EXPECT_EQ(sew.GetShownStitchCount(), 3) << c.change;
        agrees(sew, c.change);
        agrees(sharing, c.change);
        c.apply(sew);
        EXPECT_EQ(sew.GetShownStitchCount(), fresh(sew)) << c.change;
        agrees(sew, c.change);
        EXPECT_EQ(sharing.GetShownStitchCount(), 3) << c.change;
        EXPECT_EQ(box(sharing), CRect(0, 0, 9, 5)) << c.change;
        c.apply(sharing);
        EXPECT_EQ(sharing.GetShownStitchCount(), fresh(sharing)) << c.change;
        agrees(sharing, c.change);
        // A list of its own is changed where it is.
        CSew own = anew(base);
        agrees(own, c.change);
        c.apply(own);
        agrees(own, c.change);
    }
    EXPECT_EQ(CSew().GetShownStitchCount(), 0);
}

TEST(Sew, BoundsMovesAndTurns) {
    CSew sew = List({{S, 1, {{10, 20}, {30, -5}}}, {F, 1, {{30, -5}, {100, 100}}}, {SewSegSatin12, 1, {{0, 0}, {0, 2}}}});
    CRect rect;
    sew.GetMinRect(&rect, 0);
    EXPECT_EQ(rect, CRect(0, -5, 30, 20));
    sew.GetMinRect(&rect, 1);
    EXPECT_EQ(rect, CRect(0, -5, 100, 100));
    CSew().GetMinRect(&rect, 1);
    EXPECT_EQ(rect, CRect(0, 0, 0, 0));
    // The quick answer to "is the box the empty one at the origin" agrees with the box.
    EXPECT_FALSE(sew.IsMinRectAtOrigin(0));
    EXPECT_TRUE(CSew().IsMinRectAtOrigin(1));
    const CSew atOrigin = List({{S, 1, {{0, 0}, {0, 0}}}, {F, 1, {{0, 0}, {5, 0}}}});
    EXPECT_TRUE(atOrigin.IsMinRectAtOrigin(0));
    EXPECT_FALSE(atOrigin.IsMinRectAtOrigin(1));
    atOrigin.GetMinRect(&rect, 0);
    EXPECT_EQ(rect, CRect(0, 0, 0, 0));

    sew.OffsetSewPoints(-10, 5);
    EXPECT_EQ(AsVector(sew.GetAt(0).GetPoints()), (std::vector<CPoint>{{0, 25}, {20, 0}}));

    // Turned points are truncated, not rounded: 15 units at 45 degrees reach 10.6.
    CSew turned = List({{S, 1, {{15, 0}, {0, -10}}}});
    turned.RotateSewPoints(45, 0, 0);
    EXPECT_EQ(AsVector(turned.GetAt(0).GetPoints()), (std::vector<CPoint>{{10, 10}, {7, -7}}));
}

TEST(Sew, DesignBoxAgainstHoopAndPage) {
    const CRect hoop(0, 0, 1000, 1000);
    const struct {
        const char* name;
        CSew sew;
        int fits;
        CRect box; // with the design-box flag
    } cases[] = {
        {"no stitches: a square about the hoop's centre", CSew(), 1, CRect(450, 450, 550, 550)},
        {"only feeds", List({{F, 1, {{-50, -50}, {2000, 0}}}}), 1, CRect(450, 450, 550, 550)},
        {"inside", List({{S, 1, {{10, 10}, {990, 500}}}}), 1, CRect(10, 10, 990, 500)},
        {"on the edge", List({{S, 1, {{0, 0}, {1000, 1000}}}}), 1, CRect(0, 0, 1000, 1000)},
        {"feed leaving the hoop", List({{S, 1, {{10, 10}, {20, 20}}}, {F, 1, {{20, 20}, {1200, 20}}}}), 0,
         CRect(10, 10, 1200, 20)},
        {"a flat line outside", List({{S, 1, {{1100, 10}, {1100, 500}}}}), 0, CRect(1100, 10, 1110, 500)},
        {"a single point inside", List({{S, 1, {{20, 30}, {20, 30}}}}), 1, CRect(20, 30, 30, 40)},
    };
    for (const auto& c : cases) {
        CRect out;
        EXPECT_EQ(c.sew.ComputeMaskRect(hoop, 1, &out), c.fits) << c.name;
        EXPECT_EQ(out, c.box) << c.name;
        EXPECT_EQ(c.sew.ComputeMaskRect(hoop, 0, &out), c.fits) << c.name;
        EXPECT_EQ(out, hoop) << c.name;
        EXPECT_EQ(c.sew.ComputeMaskRectForCustomDesignPage(hoop, &out), c.fits) << c.name;
        EXPECT_EQ(out, hoop) << c.name;
    }
}

TEST(Sew, ContainsAnySegment) {
    const CSew sew = List({{F, 1, {{0, 0}, {50, 0}}}, {S, 1, {{50, 0}, {50, 50}}}});
    EXPECT_EQ(sew.Contains(CPoint(51, 20)), 1);
    EXPECT_EQ(sew.Contains(CPoint(20, 0)), 0);
}

TEST_F(SewArchive, ByteFormOfASmallList) {
    CSew sew = List({{S, 300, {{1, 2}, {3, 4}}}, {F, 301, {{3, 4}}}});
    const Bytes expected = Words({2}) + NewClassTag("CSewSeg") + Words({0, 0, 2, 1, 2, 3, 4}) +
                           Words({0x8001, 1, 1, 1, 3, 4});
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        const ArchiveBytes io = IO(medium);
        EXPECT_EQ(io.StoreObject(sew), expected);
        CSew loaded = List({{S, 9, {{9, 9}}}});
        io.LoadObject(loaded, expected);
        EXPECT_EQ(Dump(loaded), Dump(sew));
    }
}

TEST_F(SewArchive, LongSegmentsAreDividedWhenStored) {
    CSew sew;
    sew.InsertAt(0, CSewSeg(S, 300, Line(130001), 1));
    sew.InsertAt(1, CSewSeg(SewSegSatin12, 301, Line(65001), 1));
    const CSew shared(sew);
    CSew loaded;
    IO(Medium::Disk).LoadObject(loaded, IO(Medium::Disk).StoreObject(sew));

    const struct {
        SewSegType type;
        int count, first;
    } expected[] = {{S, 65000, 0}, {S, 65000, 64999}, {S, 3, 129998}, {SewSegSatin12, 65000, 0},
                    {SewSegSatin12, 3, 64998}};
    ASSERT_EQ(loaded.GetSize(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(loaded.GetAt(i).GetType(), expected[i].type) << i;
        EXPECT_EQ(loaded.GetAt(i).GetPoints(), Line(expected[i].count, expected[i].first)) << i;
    }
    // The division is made in the stored list's own copy; a list that shared it keeps what it
    // held. The stitches are the same.
    EXPECT_EQ(sew.GetSize(), 5);
    EXPECT_EQ(shared.GetSize(), 2);
    EXPECT_EQ(sew.GetStitchCount(), 130000);
    EXPECT_EQ(shared.GetStitchCount(), 130000);
}

// A design that holds a copied object stores a list and its copy (and a list holding segments of
// another) into one archive: each list writes its own segment records, none refers back to
// another list's, and all of them read back.
TEST_F(SewArchive, ListsSharingTheirDataStoreApartAndReadBack) {
    const CSew original = List({{S, 300, {{1, 2}, {3, 4}}}, {F, 301, {{3, 4}, {9, 9}}}});
    const Bytes first = Words({2}) + NewClassTag("CSewSeg") + Words({0, 0, 2, 1, 2, 3, 4}) +
                        Words({0x8001, 1, 1, 2, 3, 4, 9, 9});
    const Bytes again = Words({2, 0x8001, 0, 0, 2, 1, 2, 3, 4}) + Words({0x8001, 1, 1, 2, 3, 4, 9, 9});
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        CSew list(original), copy(original), borrowing;
        borrowing.InsertAt(0, original.GetAt(0));
        borrowing.InsertAt(1, original.GetAt(1));
        const ArchiveBytes io = IO(medium);
        const Bytes bytes = io.Store([&](CArchive& ar) {
            list.Serialize(ar);
            copy.Serialize(ar);
            borrowing.Serialize(ar);
        });
        EXPECT_EQ(bytes, first + again + again) << medium;
        CSew loaded[3];
        io.Load(bytes, [&](CArchive& ar) {
            for (CSew& l : loaded)
                l.Serialize(ar);
        });
        for (const CSew& l : loaded)
            EXPECT_EQ(Dump(l), Dump(original)) << medium;
        EXPECT_EQ(Dump(copy), Dump(original));
    }
}

// A list stored twice into one archive writes its segments the second time as references to the
// first; a list naming one of its own segments twice is written by hand. Each reference reads back
// as a segment of the list's own that shares the data of the one named, as a copy of the list
// would: nothing has two owners, and a change to one list leaves the other as it was.
TEST_F(SewArchive, ReferencesToSegmentsReadBeforeBecomeSegmentsOfTheListsOwn) {
    const CSew original = List({{S, 300, {{1, 2}, {3, 4}}}, {F, 301, {{3, 4}, {9, 9}}}});
    const Bytes first = Words({2}) + NewClassTag("CSewSeg") + Words({0, 0, 2, 1, 2, 3, 4}) +
                        Words({0x8001, 1, 1, 2, 3, 4, 9, 9});
    CSew twice = original;
    const Bytes bytes = IO(Medium::Disk).Store([&](CArchive& ar) {
        twice.Serialize(ar);
        twice.Serialize(ar);
    });
    ASSERT_EQ(bytes, first + Words({2, 0x0002, 0x0003}));
    auto loaded = std::make_unique<CSew>();
    CSew second;
    IO(Medium::Disk).Load(bytes, [&](CArchive& ar) {
        loaded->Serialize(ar);
        second.Serialize(ar);
    });
    EXPECT_EQ(Dump(*loaded), Dump(original));
    EXPECT_EQ(Dump(second), Dump(original));
    EXPECT_EQ(second.GetAt(1).GetRep(), loaded->GetAt(1).GetRep());
    second.SetAt(0, Make({S, 301, {{5, 5}, {6, 6}}}));
    EXPECT_EQ(Dump(*loaded), Dump(original));
    loaded.reset();
    EXPECT_EQ(Dump(second)[1], Dump(original)[1]);

    // One segment twice in one list.
    CSew own;
    IO(Medium::Disk).LoadObject(own, Words({2}) + NewClassTag("CSewSeg") + Words({0, 0, 2, 1, 2, 3, 4}) + Words({2}));
    ASSERT_EQ(own.GetSize(), 2);
    EXPECT_EQ(Dump(own)[0], Dump(original)[0]);
    EXPECT_EQ(own.GetAt(1).GetRep(), own.GetAt(0).GetRep());
}

// A segment record that fails is freed, and its index is cleared: a later record naming it is
// refused instead of reaching freed memory.
TEST_F(SewArchive, AFailedSegmentLeavesNoIndexBehind) {
    // The list is object 2, its segment object 4; the segment claims 0x7FFF points and has none.
    const Bytes bytes = NewClassTag("CSew") + Words({1}) + NewClassTag("CSewSeg") + Words({0, 0, 0x7FFF}) + Words({4});
    IO(Medium::Memory).Load(bytes, [](CArchive& ar) {
        CObject* sew = nullptr;
        EXPECT_THROW(ar >> sew, CArchiveException);
        CObject* again = nullptr;
        try {
            ar >> again;
            ADD_FAILURE() << "the freed segment was handed out";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
    });
}

TEST_F(SewArchive, RoundTripsInBothForms) {
    form.m_Version = SewSegVersionColorID; // files carry ids, memory files thread-list indexes
    CSew sew = List({{S, 300, {{-32768, 32767}, {0, 0}}}, {F, 301, {{0, 0}, {5, 5}}},
                     {SewSegSatin22, 300, {{5, 5}, {5, 9}, {9, 5}, {9, 9}}}});
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        const CSew loaded = IO(medium).RoundTrip(sew);
        EXPECT_EQ(Dump(loaded), Dump(sew));
    }
}

TEST_F(SewArchive, DamagedListsAreRefused) {
    const Bytes segment = Words({0, 0, 0});
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"truncated", Words({2}) + NewClassTag("CSewSeg") + segment},
        {"another class", Words({1}) + NewClassTag("CPoints") + Words({0})},
        {"unknown class", Words({1}) + NewClassTag("CNoSuchThing")},
        {"null element", Words({1, 0})},
    };
    for (const auto& c : cases) {
        CSew loaded;
        EXPECT_THROW(IO(Medium::Disk).LoadObject(loaded, c.bytes), CArchiveException) << c.name;
    }
}

// A writer that stores temporary lists and segments, each freed before the next is made (as the
// stitch-data object stores its parts as one list made for the occasion), hands freed addresses
// to later segments. Each is still written whole: the bytes are those of the same lists kept
// alive. Read back the same way, into lists freed at once, every list is what was stored.
TEST_F(SewArchiveAddressReuse, TemporaryListsAndSegmentsStoredOneAfterAnother) {
    constexpr int kLists = 200;
    auto list = [](int i) {
        CSew sew;
        for (int k = 0; k <= i % 4; ++k)
            sew.InsertAt(k, Make({k % 2 ? F : S, k % 2 ? 301u : 300u, {{i, k}, {k, i}}}));
        return sew;
    };
    auto segment = [](int i) { return Make({S, 301, {{i, 1}, {1, i}}}); };
    std::vector<CSew> lists;
    std::vector<CSewSeg> segments;
    for (int i = 0; i < kLists; ++i) {
        lists.push_back(list(i));
        segments.push_back(segment(i));
    }
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        const ArchiveBytes io = IO(medium);
        const Bytes expected = io.Store([&](CArchive& ar) {
            for (int i = 0; i < kLists; ++i) {
                lists[size_t(i)].Serialize(ar);
                ar << &segments[size_t(i)];
            }
        });
        const Bytes bytes = io.Store([&](CArchive& ar) {
            for (int i = 0; i < kLists; ++i) {
                list(i).Serialize(ar);
                const CSewSeg seg = segment(i);
                ar << &seg;
            }
        });
        EXPECT_EQ(bytes, expected) << medium;
        io.Load(bytes, [&](CArchive& ar) {
            for (int i = 0; i < kLists; ++i) {
                CSew loaded;
                loaded.Serialize(ar);
                EXPECT_EQ(Dump(loaded), Dump(lists[size_t(i)])) << medium << " " << i;
                bool created = false;
                const std::unique_ptr<CObject> seg(ar.ReadObject(RUNTIME_CLASS(CSewSeg), &created));
                ASSERT_TRUE(created) << medium << " " << i;
                EXPECT_EQ(static_cast<CSewSeg*>(seg.get())->GetPoints(), segments[size_t(i)].GetPoints());
            }
        });
    }
}

// The same with lists made as a generation makes them, their segments in the blocks of a room
// and let go of a block at a time, with an archive open on the thread: each list's segments are
// still forgotten by it, and the next list's segments, in the blocks freed, are written whole.
TEST_F(SewArchiveAddressReuse, GeneratedListsStoredOneAfterAnother) {
    constexpr int kLists = 200;
    auto generated = [](int i) {
        CJointRoom room;
        CSewAppender appender;
        for (int k = 0; k <= 3 + i % 4; ++k) {
            const CPoint points[] = {{i + k, k}, {k, i + k}, {i, i}};
            appender.AddNew(&room, k % 2 ? SewSegFeed : SewSegStitch, k % 3 ? 300u : 301u, points, 2 + k % 2);
        }
        CSew sew;
        appender.MoveInto(sew);
        return sew;
    };
    std::vector<CSew> lists;
    for (int i = 0; i < kLists; ++i)
        lists.push_back(generated(i));
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        const ArchiveBytes io = IO(medium);
        const Bytes kept = io.Store([&](CArchive& ar) {
            for (CSew& list : lists)
                list.Serialize(ar);
        });
        const Bytes bytes = io.Store([&](CArchive& ar) {
            for (int i = 0; i < kLists; ++i)
                generated(i).Serialize(ar);
        });
        EXPECT_EQ(bytes, kept) << medium;
        // Read back, every list has the points and kinds it was stored with (the cut flags are
        // not stored).
        io.Load(bytes, [&](CArchive& ar) {
            for (int i = 0; i < kLists; ++i) {
                CSew loaded, stored = lists[size_t(i)];
                loaded.Serialize(ar);
                ASSERT_EQ(loaded.GetSize(), stored.GetSize()) << medium << " " << i;
                for (int k = 0; k < loaded.GetSize(); ++k) {
                    EXPECT_EQ(loaded.GetAt(k).GetType(), stored.GetAt(k).GetType()) << medium << " " << i;
                    EXPECT_EQ(loaded.GetAt(k).GetPoints(), stored.GetAt(k).GetPoints()) << medium << " " << i;
                }
            }
        });
    }
}

// A list naming a segment of a list that the reader has freed since is refused instead of reaching
// freed memory; while that list lives, the same file loads.
TEST_F(SewArchiveAddressReuse, AReferenceToASegmentFreedSinceIsRefused) {
    const Bytes bytes = Words({1}) + NewClassTag("CSewSeg") + Words({0, 0, 2, 1, 2, 3, 4}) + Words({1, 0x0002});
    for (const bool freed : {false, true}) {
        IO(Medium::Disk).Load(bytes, [&](CArchive& ar) {
            auto first = std::make_unique<CSew>();
            first->Serialize(ar);
            const auto held = Dump(*first);
            if (freed)
                first.reset();
            CSew second;
            try {
                second.Serialize(ar);
                EXPECT_FALSE(freed) << "a freed segment was read";
                EXPECT_EQ(Dump(second), held);
            } catch (const CArchiveException& e) {
                EXPECT_TRUE(freed);
                EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
            }
        });
    }
}

TEST(Sew, FeedsAfterStitchesAreSewnWhenNoLongerThanTen) {
    // A feed after stitches of its colour is sewn as a stitch exactly when its length by hypot is
    // at most 10, in every direction, and far ones (to the ends of the 16-bit range) stay feeds,
    // whether the list is added to or made by an appender.
    std::vector<CPoint> ends;
    for (int dx = -12; dx <= 12; ++dx)
        for (int dy = -12; dy <= 12; ++dy)
            ends.emplace_back(dx, dy);
    for (const CPoint& far : {CPoint(32767, 32767), CPoint(-32768, 0), CPoint(0, -32768), CPoint(32767, -32768)})
        ends.push_back(far);
    for (const CPoint& to : ends) {
        const SegDef last{S, 4, {{-5, 0}, {0, 0}}};
        const bool sewn = std::hypot(double(to.x), double(to.y)) <= 10.0;
        const SegDef feed{F, 4, {{0, 0}, {to.x, to.y}}};
        const std::vector<SegDef> expected =
            sewn ? std::vector<SegDef>{{S, 4, last.points, 0}, {S, 4, feed.points}} : std::vector<SegDef>{last, feed};
        CSew sew = List({last});
        sew.Add2(Make(feed));
        EXPECT_EQ(Dump(sew), expected) << to.x << ", " << to.y;
        CSew made;
        {
            CSewAppender appender;
            appender.Add(std::make_unique<CSewSeg>(Make(last)), CPoint(-5, 0), CPoint(0, 0));
            appender.Add(std::make_unique<CSewSeg>(Make(feed)), CPoint(0, 0), to);
            appender.MoveInto(made);
        }
        EXPECT_EQ(Dump(made), expected) << to.x << ", " << to.y << " appended";
    }
}
