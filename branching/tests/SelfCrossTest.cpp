#include "Letters.h"
#include "Support.h"

TEST(FKSelfCross, OnlyFoldedColumnsAreMarked) {
    EXPECT_FALSE(Upright(10, Heights(100, 10)).TestFlag(FKCOL_SELF_CROSSING));
    TestColumn slanted({{0, 0}, {20, 50}, {20, 100}}, {{10, 0}, {30, 50}, {30, 100}});
    EXPECT_FALSE(slanted.TestFlag(FKCOL_SELF_CROSSING));
    TestSet set;
    ASSERT_EQ(set.InputSew(letters::LetterLoop()), 1);
    EXPECT_TRUE(set.Column(0)->TestFlag(FKCOL_SELF_CROSSING));
    CFKCoPoint cut;
    EXPECT_EQ(Upright(10, Heights(100, 10)).DecideSelfCrossingPoint(cut), 0);
}

TEST(FKSelfCross, ACollapsedRungIsAFold) {
    TestColumn pinched({{0, 0}, {0, 10}, {5, 20}, {0, 30}, {0, 40}},
                       {{10, 0}, {10, 10}, {5, 20}, {10, 30}, {10, 40}});
    ASSERT_TRUE(pinched.TestFlag(FKCOL_SELF_CROSSING));
    CFKCoPoint cut;
    ASSERT_EQ(pinched.DecideSelfCrossingPoint(cut), 1);
    ExpectCoPoint(cut, 2, 0, 0);
}

TEST(FKSelfCross, ALoopIsCutIntoPlainPiecesJoinedOnTop) {
    TestSet set;
    ASSERT_EQ(set.InputSew(letters::LetterLoop()), 1);
    CFKColumn* loop = set.Column(0);
    CFKCoPoint cut;
    ASSERT_EQ(loop->DecideSelfCrossingPoint(cut), 1);
    CFKColumn* last = loop->ResolveHonuiSelfCrossing(&set, nullptr);
    EXPECT_TRUE(loop->TestFlag(FKCOL_DONE));
    ASSERT_EQ(set.GetColumns().size(), 3u);
    EXPECT_EQ(last, set.Column(1));
    CFKColumn* first = set.Column(1);
    CFKColumn* second = set.Column(2);
    EXPECT_FALSE(first->TestFlag(FKCOL_SELF_CROSSING));
    EXPECT_FALSE(second->TestFlag(FKCOL_SELF_CROSSING));
    EXPECT_EQ(first->GetRungCount() + second->GetRungCount(), loop->GetRungCount() + 1);
    // The pieces meet on the cut rung without overlap, joined by a connected top-stitch link.
    EXPECT_TRUE(first->m_Rail1.Last() == second->m_Rail1[0]);
    const CFKLink& joint = *set.GetLinks().back();
    EXPECT_EQ(joint.GetKind(), FKLINK_TOP);
    EXPECT_TRUE(joint.IsForward());
    EXPECT_TRUE(joint.IsConnected());
    EXPECT_EQ(joint.GetColumn1LP(), first->LastPosition());
    EXPECT_EQ(joint.GetColumn2LP(), second->FirstPosition());
}

// Top-stitch links that lead round in a circle, as links read from a letter may: the walk over the
// children visits each column once and ends.
TEST(FKSelfCross, ResolvingEndsOnLinksThatLeadRoundInACircle) {
    TestColumn a = Upright(10, Heights(40, 10)), b = Upright(10, Heights(40, 10));
    TestSet set;
    ASSERT_EQ(set.InputSew(letters::LetterLoop()), 1);
    CFKColumn* loop = set.Column(0);
    // loop -> a -> b -> loop, every link forward and connected.
    const auto link = [&](CFKColumn* parent, CFKColumn* child) {
        auto l = std::make_unique<CFKLink>();
        l->SetKind(FKLINK_TOP);
        l->SetFlag(FKLINKF_FORWARD | FKLINKF_CONNECTED, TRUE);
        l->SetColumn1LP(CFKCoPoint(child, 0.0f, 0, 0.0f));
        l->SetColumn2LP(parent->LastPosition());
        set.AddLink(l.release());
    };
    link(loop, &a);
    link(&a, &b);
    link(&b, loop);
    loop->ResolveHonuiSelfCrossing(&set, nullptr);
    // The loop's fold is still cut once, into two plain pieces.
    EXPECT_TRUE(loop->TestFlag(FKCOL_DONE));
    ASSERT_EQ(set.GetColumns().size(), 3u);
    EXPECT_FALSE(set.Column(1)->TestFlag(FKCOL_SELF_CROSSING));
    EXPECT_FALSE(set.Column(2)->TestFlag(FKCOL_SELF_CROSSING));
}
