#include "ObjectsSupport.h"

namespace {

class PathHolesTest : public HostTest {};

std::vector<CObject*> Items(const CObList& list) {
    std::vector<CObject*> out;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(list.GetNext(pos));
    return out;
}

TEST_F(PathHolesTest, HolesAreListedOnceAndKnowTheirOwner) {
    CTestShape owner = Square(design, 300), a = Square(design, 10, FALSE, 10, 10),
               b = Square(design, 10, FALSE, 50, 50);
    owner.SetRegionSew(TRUE, TRUE);
    owner.GetRegionStitches(0);
    CObList holes;
    holes.AddTail(&a);
    holes.AddTail(&b);
    owner.SetDoughnut(holes);
    owner.SetDoughnut(holes);
    CObList listed;
    owner.GetDoughnutHoles(listed);
    EXPECT_EQ(Items(listed), (std::vector<CObject*>{&a, &b}));
    EXPECT_EQ(a.GetDoughnutOwner(), &owner);
    EXPECT_TRUE(a.IsDoughnutHole());
    EXPECT_TRUE(owner.IsInDoughnut());
    EXPECT_FALSE(owner.IsDoughnutHole());
    EXPECT_FALSE(owner.IsRegionStitchesValid());
    // Asked again, the holes are appended again: the caller's list is not checked.
    owner.GetDoughnutHoles(listed);
    EXPECT_EQ(listed.GetCount(), 4);
}

TEST_F(PathHolesTest, ClearingReleasesEvenObjectsThatWereNotHoles) {
    CTestShape owner = Square(design, 300), a = Square(design, 10, FALSE, 10, 10),
               stranger = Square(design, 10, FALSE, 50, 50);
    CTestShape other = Square(design, 300);
    CObList holes;
    holes.AddTail(&a);
    owner.SetDoughnut(holes);
    CObList strangers;
    strangers.AddTail(&stranger);
    other.SetDoughnut(strangers);

    CObList clear;
    clear.AddTail(&a);
    clear.AddTail(&stranger);
    owner.ClearDoughnut(clear);
    EXPECT_FALSE(owner.HasDoughnutHoles());
    EXPECT_EQ(a.GetDoughnutOwner(), nullptr);
    EXPECT_EQ(stranger.GetDoughnutOwner(), nullptr);
    EXPECT_TRUE(other.HasDoughnutHoles()); // its list is its own
}

TEST_F(PathHolesTest, RootAndMembersOfANestedFamily) {
    CTestShape owner = Square(design, 300), a = Square(design, 100, FALSE, 10, 10),
               b = Square(design, 10, FALSE, 200, 200);
    CTestShape inner = Square(design, 10, FALSE, 20, 20);
    CObList top, nested;
    top.AddTail(&a);
    top.AddTail(&b);
    nested.AddTail(&inner);
    owner.SetDoughnut(top);
    a.SetDoughnut(nested);
    EXPECT_EQ(inner.GetDoughnutRoot(), &owner);
    EXPECT_EQ(owner.GetDoughnutRoot(), &owner);
    CObList members;
    members.AddTail(&b);
    owner.GetDoughnutMembers(members);
    EXPECT_EQ(Items(members), (std::vector<CObject*>{&b, &a, &inner}));
}

TEST_F(PathHolesTest, AFamilyThatLoopsBackDoesNotRunOnForever) {
    CTestShape a = Square(design, 100), b = Square(design, 10, FALSE, 10, 10);
    CObList one, two;
    one.AddTail(&b);
    two.AddTail(&a);
    a.SetDoughnut(one);
    b.SetDoughnut(two);
    CObList members;
    a.GetDoughnutMembers(members);
    EXPECT_EQ(Items(members), (std::vector<CObject*>{&b, &a}));
    EXPECT_NE(a.GetDoughnutRoot(), nullptr);
    a.SetDoughnutMarker(1);
    EXPECT_TRUE(b.GetMarker());
}

} // namespace
