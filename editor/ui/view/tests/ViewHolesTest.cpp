// Holes in regions through the view on a real document: which selections form a doughnut, the
// point limit of outlines sewn by the satin generator, making and releasing holes as one undo
// step each, and the commands' messages.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/objects/base/PathAttributes.h"

#include "platform/ui/messages/CmdUI.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace {

class ViewHoles : public EditStepFixture {
protected:
    // Undo steps go first, then the ties between outlines and their holes, and only then does the
    // base class take the design down, so that no outline still refers to a hole by that time.
    void TearDown() override {
        doc->m_UndoManager.Clear();
        for (POSITION pos = doc->m_ObjList.GetHeadPosition(); pos;) {
            auto* path = dynamic_cast<CEmbPath*>(doc->m_ObjList.GetNext(pos));
            if (!path)
                continue;
            CObList holes;
            path->GetDoughnutHoles(holes);
            if (!holes.IsEmpty())
                path->ClearDoughnut(holes);
        }
        EditStepFixture::TearDown();
    }
    // A closed outline of n corners on a circle, in the design.
    CEmbLine* Ring(int cx, int cy, int r, int n = 12) {
        CPoints points;
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * 3.14159265358979 * i / n;
            // Rounding to the nearest unit keeps the corners on the circle: with r = 100 and n =
            // 12 the second one lies (87, 50) from the centre, where a plain cast would cut 86.6
            // to 86.
            points.Add(CPoint(cx + int(std::lround(r * std::cos(a))), cy + int(std::lround(r * std::sin(a)))));
        }
        auto* line = new CEmbLine(Services(), CRect(cx - r, cy - r, cx + r, cy + r), points, FALSE);
        line->UpdateShapeRect();
        line->SetRegionSew(TRUE, FALSE);
        return Add(line);
    }
    static void SetSatinGenerator(CEmbLine* line, int value) {
        // Works on a copy of the current attributes; the set passed along with it names just the
        // one that was changed.
        CPathAttributes values = line->GetAttributes();
        values.SetInt(PathAttr::RegionDirectionType, value);
        line->SetSewAttributes(values, CPathAttrSet().Set(PathAttr::RegionDirectionType));
    }
    static void MakeHoles(CEmbLine* outer, std::initializer_list<CEmbLine*> holes) {
        // Ties the holes to the outline directly instead of through the view's command, so no undo
        // step is counted and a test can still count its own from zero.
        CObList list;
        for (CEmbLine* hole : holes)
            list.AddTail(hole);
        outer->SetDoughnut(list);
    }
    static std::vector<CObject*> Holes(CEmbLine* outer) {
        // The list's order is kept, so comparing the result with an expected vector checks the
        // order of the holes too.
        CObList list;
        outer->GetDoughnutHoles(list);
        std::vector<CObject*> holes;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            holes.push_back(list.GetNext(pos));
        return holes;
    }
};

TEST_F(ViewHoles, TheSelectionFormsADoughnutOnlyWhenTheHolesLieInsideAndApart) {
    struct Case {
        const char* name;
        // Builds the design and selects; answers the outline expected as the outer one (null
        // when refused).
        std::function<CEmbLine*()> build;
    };
    // The builders run inside the loop, each on a fresh document. Outlines made here already would
    // belong to the document that the first TearDown closes.
    const Case cases[] = {
        {"two concentric circles",
         [this] {
             CEmbLine* big = Ring(0, 0, 500);
             Select({big, Ring(0, 0, 100)});
             return big;
         }},
        {"two concentric circles, the small one selected first",
         [this] {
             CEmbLine* small = Ring(0, 0, 100);
             CEmbLine* big = Ring(0, 0, 500);
             Select({small, big});
             return big;
         }},
        {"three circles in a row",
         [this] {
             Select({Ring(0, 0, 100), Ring(300, 0, 100), Ring(600, 0, 100)});
             return nullptr;
         }},
        {"a hole inside another hole",
         [this] {
             // The outer circle holds both others, but the one of radius 200 also holds the one of
             // 100, and holes may not be nested.
             Select({Ring(0, 0, 500), Ring(0, 0, 200), Ring(0, 0, 100)});
             return nullptr;
         }},
        {"crossing outlines",
         [this] {
             // The small circle reaches from 350 to 550 along x and so crosses the big one's edge
             // at 500.
             Select({Ring(0, 0, 500), Ring(450, 0, 100)});
             return nullptr;
         }},
        {"a new hole overlapping an old one",
         [this] {
             CEmbLine* outer = Ring(0, 0, 500);
             // The old hole covers -250 to 50 along x and the new one -50 to 250, so they share
             // the strip from -50 to 50.
             MakeHoles(outer, {Ring(-100, 0, 150)});
             Select({outer, Ring(100, 0, 150)});
             return nullptr;
         }},
        {"a new hole apart from the old one",
         [this] {
             CEmbLine* outer = Ring(0, 0, 500);
             MakeHoles(outer, {Ring(-200, 0, 100)});
             Select({outer, Ring(200, 0, 100)});
             return outer;
         }},
        {"a hole of another doughnut",
         [this] {
             CEmbLine* other = Ring(2000, 0, 500);
             CEmbLine* hole = Ring(0, 0, 100);
             // By its place the hole would fit the ring selected with it; it is refused because it
             // already belongs to the other one.
             MakeHoles(other, {hole});
             Select({Ring(0, 0, 500), hole});
             return nullptr;
         }},
        {"an open outline",
         [this] {
             CEmbLine* open = Ring(0, 0, 100);
             open->SetOpen(TRUE);
             Select({Ring(0, 0, 500), open});
             return nullptr;
         }},
        {"one outline", [this] {
             Select({Ring(0, 0, 500)});
             return nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has run SetUp before the body and runs TearDown after it, so each
        // round closes first and then opens, leaving one open document at the end.
        TearDown();
        SetUp();
        CEmbLine* expected = c.build();
        POSITION outer = nullptr;
        const BOOL can = view->CanMakeDoughnut(outer);
        EXPECT_EQ(can, expected != nullptr);
        if (expected) {
            // GetAt needs a valid position, so a null one has to end the test here.
            ASSERT_NE(outer, nullptr);
            EXPECT_EQ(view->m_SelectList.GetAt(outer), expected);
        }
        // Drops what was recorded while building, so that the messages checked below come from the
        // command alone.
        frame.Forget();
        view->OnMakeHoles();
        const std::vector<UINT> messages = expected ? std::vector<UINT>{} : std::vector<UINT>{642};
        EXPECT_EQ(frame.messages, messages);
        EXPECT_EQ(UndoCount(), expected ? 1 : 0);
    }
}

TEST_F(ViewHoles, MadeHolesComeBackOutWithOneUndo) {
    CEmbLine* outer = Ring(0, 0, 500);
    CEmbLine* a = Ring(-200, 0, 100);
    CEmbLine* b = Ring(200, 0, 100);
    // The owner stands between its holes, so it has to be found by its geometry and not by its
    // place in the selection. The holes keep their selection order.
    Select({a, outer, b});
    view->OnMakeHoles();
    EXPECT_EQ(Holes(outer), (std::vector<CObject*>{a, b}));
    EXPECT_EQ(a->GetDoughnutOwner(), outer);
    ASSERT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_TRUE(Holes(outer).empty());
    EXPECT_FALSE(a->IsDoughnutHole());
}

TEST_F(ViewHoles, OutlinesOfTheSatinGeneratorHoldAtMost1999Points) {
    struct Case {
        int generator;
        int holePoints;
        bool made;
    };
    // The points of both outlines count together: 1990 + 10 = 2000 is one too many, 1990 + 9 =
    // 1999 just fits, and with attribute 0 the 2000 are accepted.
    for (const Case& c : {Case{1, 10, false}, Case{1, 9, true}, Case{0, 10, true}}) {
        SCOPED_TRACE(testing::Message() << "attribute " << c.generator << ", hole of " << c.holePoints);
        TearDown();
        SetUp();
        // At this radius the corners lie about 16 units apart, so rounding to whole units does not
        // make neighbours coincide.
        CEmbLine* outer = Ring(0, 0, 5000, 1990);
        SetSatinGenerator(outer, c.generator);
        CEmbLine* hole = Ring(0, 0, 100, c.holePoints);
        Select({outer, hole});
        view->OnMakeHoles();
        EXPECT_EQ(hole->GetDoughnutOwner() == outer, c.made);
        // The point limit reports its own message, 2256, ahead of the general refusal 642.
        const std::vector<UINT> expected = c.made ? std::vector<UINT>{} : std::vector<UINT>{2256, 642};
        EXPECT_EQ(frame.messages, expected);
    }
}

TEST_F(ViewHoles, ReleasingFreesAllHolesOfASelectedOwnerOrOneSelectedHole) {
    CEmbLine* outer = Ring(0, 0, 500);
    CEmbLine* a = Ring(-200, 0, 100);
    CEmbLine* b = Ring(200, 0, 100);
    MakeHoles(outer, {a, b});
    Select({b});
    EXPECT_TRUE(view->SelectionHasDoughnut());
    view->OnReleaseHoles();
    EXPECT_EQ(Holes(outer), (std::vector<CObject*>{a}));
    EXPECT_FALSE(b->IsDoughnutHole());

    Select({outer});
    view->OnReleaseHoles();
    EXPECT_TRUE(Holes(outer).empty());
    EXPECT_FALSE(a->IsDoughnutHole());
    EXPECT_EQ(UndoCount(), 2);
    Undo();
    EXPECT_EQ(Holes(outer), (std::vector<CObject*>{a}));
    // Undoing the first release puts b back in second place, not just back into the list.
    Undo();
    EXPECT_EQ(Holes(outer), (std::vector<CObject*>{a, b}));

    // Nothing in a doughnut: no step.
    Select({Ring(2000, 0, 100)});
    EXPECT_FALSE(view->SelectionHasDoughnut());
    view->OnReleaseHoles();
    // Both steps were undone above, so the count was already 0 and a release without holes must
    // not raise it.
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ViewHoles, TheUpdateRulesFollowTheSelectionAndTheTools) {
    CEmbLine* outer = Ring(0, 0, 500);
    CEmbLine* hole = Ring(0, 0, 100);
    // Overriding Enable catches the handler's answer. The flag starts as FALSE, so a handler that
    // does not call Enable reads as disabled.
    struct Probe : CCmdUI {
        BOOL on = FALSE;
        void Enable(BOOL enable) override { on = enable; }
    };
    auto rule = [&](void (CHoopdeskView::*update)(CCmdUI*)) {
        Probe probe;
        (view->*update)(&probe);
        return probe.on;
    };
    Select({outer});
    EXPECT_FALSE(rule(&CHoopdeskView::OnUpdateMakeHoles)) << "one outline";
    EXPECT_FALSE(rule(&CHoopdeskView::OnUpdateHoles));
    Select({outer, hole});
    EXPECT_TRUE(rule(&CHoopdeskView::OnUpdateMakeHoles));
    EXPECT_FALSE(rule(&CHoopdeskView::OnUpdateReleaseHoles));
    // The general command is on when either of the two is possible: here making, further down
    // releasing.
    EXPECT_TRUE(rule(&CHoopdeskView::OnUpdateHoles));
    Select({outer, Stitches(0, 0)});
    EXPECT_FALSE(rule(&CHoopdeskView::OnUpdateMakeHoles)) << "a stitch-data object";
    MakeHoles(outer, {hole});
    Select({hole});
    EXPECT_TRUE(rule(&CHoopdeskView::OnUpdateReleaseHoles));
    EXPECT_TRUE(rule(&CHoopdeskView::OnUpdateHoles));
    // The same selection allowed a release just before, so it is the drawing flag that turns the
    // command off.
    view->Tools().m_bCurveDrawing = TRUE;
    EXPECT_FALSE(rule(&CHoopdeskView::OnUpdateReleaseHoles)) << "while an outline is drawn";
    view->Tools().m_bCurveDrawing = FALSE;
}

} // namespace
