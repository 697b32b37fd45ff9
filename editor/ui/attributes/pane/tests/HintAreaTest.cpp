// The hint area of the pane's window: when it paints, what it reads, and the figure it shows for
// the hint id in force.
#include "editor/ui/attributes/hints/HintIllustrations.h"
#include "editor/ui/attributes/pane/TabSewAttr.h"
#include "editor/model/attrrules/sewing/tests/SewAttrFakes.h"

#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWndEx.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

namespace {

using F = SewAttrField;
using K = HintOp::Kind;

// Docks a real CTabSewAttr pane in a frame window and feeds it from a fake host, selection,
// defaults and panels. A typical test turns the hint on, sets the core's HintId and a panel value,
// and calls DrawHint or forces a window paint. It then checks HintsPainted, the ops recorded in
// LastHintFigure, or the pixels of the hint window. The fakes are declared before the pane, so the
// pane is destroyed first and the pointers handed to it stay valid for its whole life.
class HintArea : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        // Has to happen before a fixture is built: dialog templates and bitmaps are looked up
        // through this handle. TearDownTestSuite sets it back to the program's own.
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    HintArea() {
        auto owned = std::make_unique<CFakeHost>();
        // The pane takes ownership of the host below, so this plain pointer is for access alone
        // and is valid as long as the pane lives.
        host = owned.get();
        host->defaults = &defaults;
        host->view = &view;
        pane = std::make_unique<CTabSewAttr>(std::move(owned));
        frame = new CFrameWndEx;
        EXPECT_TRUE(frame->Create(nullptr, "Panes", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 700)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        EXPECT_TRUE(pane->Create("Sewing Attributes", frame, TRUE, CTabSewAttr::IDD,
                                 WS_CHILD | WS_VISIBLE | CBRS_RIGHT | CBRS_FLOAT_MULTI, 59403));
        pane->EnableDocking(CBRS_ALIGN_RIGHT);
        frame->DockPane(pane.get());
        frame->ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
        // The view window is a child of the pane, so it can be created only after the pane has its
        // own window.
        viewWindow.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), pane.get(), 4100);
        panels.window = &viewWindow;
        pane->SetView(&panels);
        view.selected = TRUE;
        view.objects = {{SewAttrObjectClass::Shape, TRUE, 1, FALSE, 0, TRUE, TRUE}};
        view.paths = {CPathAttributes()};
        EXPECT_TRUE(pane->Initialize());
    }
    ~HintArea() override {
        viewWindow.DestroyWindow();
        // No delete for the frame: a frame window deletes its own object once its window is
        // destroyed. The pane object is released later, with the members.
        frame->DestroyWindow();
        UiTest::ProcessEvents();
    }
    // The caption is the last text op of the most recent figure, or null when that figure has no
    // text. It points at the recorded op, so fetch it again after another DrawHint.
    const HintOp* Caption() const {
        const auto texts = pane->LastHintFigure().Of(K::Text);
        return texts.empty() ? nullptr : texts.back();
    }
    static HINSTANCE s_library;
    CFakeDefaults defaults;
    CFakeSelection view;
    CFakeHost* host = nullptr;
    CFakePanels panels;
    CStatic viewWindow;
    std::unique_ptr<CTabSewAttr> pane;
    CFrameWndEx* frame = nullptr;
};
HINSTANCE HintArea::s_library = nullptr;

TEST_F(HintArea, HiddenHintPaintsNothingAndReadsNoPanel) {
    // OnToggleHint flips the state, so the current one is tested first; the test then works
    // whichever way the pane starts.
    if (pane->Core().ShowHint)
        pane->OnToggleHint();
    pane->Core().HintId = 3;
    // The core holds 2.0 and the panel 4.0. Had a paint read the panel, the core's display value
    // would no longer be 2.0 at the end.
    pane->Core().SewAttrValues.Measure(F::LineRunPitch).display = 2.0f;
    panels.measures[F::LineRunPitch] = 4.0f;
    const int before = pane->HintsPainted();
    pane->Invalidate();
    pane->UpdateWindow();
    pane->DrawHint();
    EXPECT_EQ(pane->HintsPainted(), before);
    EXPECT_EQ(pane->Core().SewAttrValues.Measure(F::LineRunPitch).display, 2.0f);
}

TEST_F(HintArea, NothingIsDrawnWhileThePanePushesAndTheIdSurvivesThePush) {
    if (!pane->Core().ShowHint)
        pane->OnToggleHint();
    pane->Core().HintId = 39;
    // Imitates a push in progress. It must go back to 0 before the real push below, or the last
    // DrawHint would be refused as well.
    pane->Core().Pushing = 1;
    const int before = pane->HintsPainted();
    pane->DrawHint();
    EXPECT_EQ(pane->HintsPainted(), before);
    pane->Core().Pushing = 0;
    pane->Core().PushValuesToPanels();
    EXPECT_EQ(pane->Core().HintId, 39);
    // Counted anew after the push, so that the expected single step comes from the DrawHint call
    // alone, whatever the push itself painted.
    const int afterPush = pane->HintsPainted();
    pane->DrawHint();
    EXPECT_EQ(pane->HintsPainted(), afterPush + 1);
    EXPECT_EQ(pane->LastHintFigure().Of(K::Text).back()->text, "5010");
}

TEST_F(HintArea, NoIdShowsTheButtonFaceWithoutCaption) {
    if (!pane->Core().ShowHint)
        pane->OnToggleHint();
    // The update from the selection is what resets the id to -1; the test does not set it by hand.
    pane->UpdateFromSelection(FALSE, TRUE);
    EXPECT_EQ(pane->Core().HintId, -1);
    pane->DrawHint();
    const HintFigure& fig = pane->LastHintFigure();
    // The background is the figure's single op, which is why there is no text op for Caption to
    // find.
    ASSERT_EQ(fig.ops.size(), 1u);
    EXPECT_EQ(fig.ops[0].colour, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Caption(), nullptr);
}

TEST_F(HintArea, CaptionsOfMixedValuesStandAlone) {
    if (!pane->Core().ShowHint)
        pane->OnToggleHint();
    const struct {
        int id;
        F field;
        const char* mixed;
        const char* set;
    } cases[] = {{13, F::LineHalfStitch, "7054", "7054 5045"},
                 {82, F::RegionHalfStitch, "7054", "7054 5045"},
                 {37, F::RegionDirectionType, "305", "305 5071"}};
    for (const auto& c : cases) {
        pane->Core().HintId = c.id;
        // The panel's value stays 1 in both rounds, so the defined flag alone decides the caption.
        // For id 13, flag 0 gives "7054" and flag 1 gives "7054 5045".
        panels.numbers[c.field] = 1;
        pane->Core().SewAttrDefined[c.field] = 0;
        pane->DrawHint();
        ASSERT_NE(Caption(), nullptr);
        EXPECT_EQ(Caption()->text, c.mixed) << c.id;
        pane->Core().SewAttrDefined[c.field] = 1;
        pane->DrawHint();
        EXPECT_EQ(Caption()->text, c.set) << c.id;
        EXPECT_EQ(Caption()->x, 3);
        EXPECT_EQ(Caption()->y, 3);
    }
}

// A spin click sets the panel's value: the next paint shows it, before the apply timer runs.
TEST_F(HintArea, APanelsNewValueShowsBeforeItIsApplied) {
    if (!pane->Core().ShowHint)
        pane->OnToggleHint();
    pane->Core().HintId = 3;
    panels.measures[F::LineRunPitch] = 2.0f;
    pane->DrawHint();
    const auto first = pane->LastHintFigure().Of(K::Block);
    ASSERT_GE(first.size(), 2u);
    // The spacing is computed before the second DrawHint, because the vector holds pointers to
    // recorded ops, not copies. A pitch of 2.0 puts the blocks 10 apart and 4.0 puts them 20
    // apart.
    const int before = first[1]->x - first[0]->x;
    panels.Edit(F::LineRunPitch, 4.0f);
    // Marks the edit as pending. No messages are processed afterwards, so the apply timer cannot
    // fire before the figure is checked.
    pane->Core().OnAttrChanged(TRUE);
    pane->DrawHint();
    const auto second = pane->LastHintFigure().Of(K::Block);
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(before, 10);
    EXPECT_EQ(second[1]->x - second[0]->x, 20);
    EXPECT_EQ(pane->Core().Dirty, 1); // still pending
}

// What the hint window shows: the cut rest's red circle, and the button face for no id.
TEST_F(HintArea, TheHintWindowShowsThePicture) {
    if (!pane->Core().ShowHint)
        pane->OnToggleHint();
    CWnd* hint = pane->GetDlgItem(CTabSewAttr::IDC_HINT_AREA);
    pane->Core().HintId = 32;
    panels.numbers[F::LineCutRestType] = 1;
    pane->Invalidate();
    // Invalidate merely marks the window; UpdateWindow paints at once, so the pixels read next
    // belong to the id just set.
    pane->UpdateWindow();
    EXPECT_EQ(UiTest::Pixel(hint, 54, 54), RGB(255, 0, 0));
    EXPECT_EQ(UiTest::Pixel(hint, 150, 60), RGB(255, 255, 255));
    pane->Core().HintId = -1;
    pane->Invalidate();
    pane->UpdateWindow();
    EXPECT_EQ(UiTest::Pixel(hint, 54, 54), GetSysColor(COLOR_BTNFACE));
}

TEST_F(HintArea, TheFigureFitsTheHintWindow) {
    if (!pane->Core().ShowHint)
        pane->OnToggleHint();
    pane->Core().HintId = 33;
    pane->DrawHint();
    CRect r;
    pane->GetDlgItem(CTabSewAttr::IDC_HINT_AREA)->GetClientRect(&r);
    const HintFigure& fig = pane->LastHintFigure();
    ASSERT_FALSE(fig.ops.empty());
    // The first op is the background, so its far corner has to equal the client size for the
    // figure to cover the whole hint window.
    EXPECT_EQ(fig.ops[0].x2, r.Width());
    EXPECT_EQ(fig.ops[0].y2, r.Height());
    EXPECT_EQ(fig.Count(K::Bitmap), 1);
    // The needle bitmaps are in the resource library.
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadBitmap(fig.Of(K::Bitmap)[0]->id));
    for (UINT id : {2162u, 2163u, 2164u, 2165u, 2166u, 2176u, 2177u}) {
        CBitmap each;
        EXPECT_TRUE(each.LoadBitmap(id)) << id;
    }
}

} // namespace
