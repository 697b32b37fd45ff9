// The pane's window: its layout, the hint and beginner switches, the keys and private messages of
// the apply cycle, the buttons' enabling, tooltips, the set dialog's results and the profile.
#include "editor/ui/attributes/pane/TabSewAttr.h"
#include "editor/model/attrrules/sewing/tests/SewAttrFakes.h"

#include "platform/ui/controls/Static.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWndEx.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

namespace {

using F = SewAttrField;

class PaneWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    explicit PaneWindow(SewAttrPaneVariant variant = SewAttrPaneVariant::Editor()) {
        auto owned = std::make_unique<CFakeHost>();
        host = owned.get();
        host->defaults = &defaults;
        host->view = &view;
        pane = std::make_unique<CTabSewAttr>(std::move(owned), std::move(variant));
        frame = new CFrameWndEx;
        EXPECT_TRUE(frame->Create(nullptr, "Panes", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 700)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        EXPECT_TRUE(pane->Create("Sewing Attributes", frame, TRUE, CTabSewAttr::IDD,
                                 WS_CHILD | WS_VISIBLE | CBRS_RIGHT | CBRS_FLOAT_MULTI, 59403));
        pane->EnableDocking(CBRS_ALIGN_RIGHT);
        frame->DockPane(pane.get());
        frame->ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
    }
    ~PaneWindow() override {
        if (viewWindow.GetSafeHwnd())
            viewWindow.DestroyWindow();
        frame->DestroyWindow();
        UiTest::ProcessEvents();
    }
    // A selected shape with a run line, so that the pane shows panels.
    void SelectShape() {
        view.selected = TRUE;
        view.objects = {{SewAttrObjectClass::Shape, TRUE, 1, FALSE, 0, TRUE, TRUE}};
        view.paths = {CPathAttributes()};
    }
    // The attribute view as a window of the pane at the top.
    void GiveView() {
        viewWindow.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), pane.get(), 4100);
        panels.window = &viewWindow;
        pane->SetView(&panels);
    }
    CRect InPane(UINT id) const {
        CRect r;
        pane->GetDlgItem(int(id))->GetWindowRect(&r);
        pane->ScreenToClient(&r);
        return r;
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
HINSTANCE PaneWindow::s_library = nullptr;

class TracingPaneWindow : public PaneWindow {
protected:
    TracingPaneWindow() : PaneWindow(SewAttrPaneVariant::Tracing()) {}
};

} // namespace

// The buttons 5 pixels above the bottom, the hint area 5 above them, the view down to 5 above
// the hint area, or above the buttons while the hint is hidden.
TEST_F(PaneWindow, Layout) {
    GiveView();
    ASSERT_TRUE(pane->Initialize());
    CRect client;
    pane->GetClientRect(&client);
    for (UINT id :
         {CTabSewAttr::IDC_HINT_BUTTON, CTabSewAttr::IDC_BEGINNER_BUTTON, CTabSewAttr::IDC_SETS_BUTTON})
        EXPECT_EQ(InPane(id).bottom, client.bottom - 5) << id;
    const CRect hint = InPane(CTabSewAttr::IDC_HINT_AREA);
    EXPECT_EQ(hint.bottom, InPane(CTabSewAttr::IDC_HINT_BUTTON).top - 5);
    CRect view;
    viewWindow.GetWindowRect(&view);
    pane->ScreenToClient(&view);
    EXPECT_EQ(view.bottom, hint.top - 5);
    EXPECT_EQ(view.Width(), client.Width());

    pane->OnToggleHint();
    EXPECT_FALSE(pane->GetDlgItem(CTabSewAttr::IDC_HINT_AREA)->IsWindowVisible());
    viewWindow.GetWindowRect(&view);
    pane->ScreenToClient(&view);
    EXPECT_EQ(view.bottom, InPane(CTabSewAttr::IDC_BEGINNER_BUTTON).top - 5);
    CString text;
    pane->GetDlgItem(CTabSewAttr::IDC_HINT_BUTTON)->GetWindowText(text);
    EXPECT_EQ(text, "5040"); // the fake host's strings are their ids
}

TEST_F(PaneWindow, ButtonsFollowThePanelGroups) {
    ASSERT_TRUE(pane->Initialize());
    pane->OnUpdateCmdUI(frame, TRUE);
    EXPECT_FALSE(pane->GetDlgItem(CTabSewAttr::IDC_SETS_BUTTON)->IsWindowEnabled());
    SelectShape();
    pane->UpdateFromSelection(FALSE, TRUE);
    pane->OnUpdateCmdUI(frame, TRUE);
    for (UINT id :
         {CTabSewAttr::IDC_HINT_BUTTON, CTabSewAttr::IDC_BEGINNER_BUTTON, CTabSewAttr::IDC_SETS_BUTTON})
        EXPECT_TRUE(pane->GetDlgItem(int(id))->IsWindowEnabled()) << id;
    CString text;
    pane->GetDlgItem(CTabSewAttr::IDC_BEGINNER_BUTTON)->GetWindowText(text);
    EXPECT_EQ(text, "7044");
    pane->OnToggleBeginner();
    pane->GetDlgItem(CTabSewAttr::IDC_BEGINNER_BUTTON)->GetWindowText(text);
    EXPECT_EQ(text, "7043");
}

// Enter applies the pending edit at once; the private messages and the apply timer reach the
// apply cycle; Escape is swallowed.
TEST_F(PaneWindow, KeysAndMessagesOfTheApplyCycle) {
    GiveView();
    SelectShape();
    ASSERT_TRUE(pane->Initialize());
    const auto type = [&](float pitch) {
        panels.Edit(F::LineRunPitch, pitch);
        pane->Core().OnAttrChanged(TRUE);
    };
    type(3.0f);
    UiTest::Key(&viewWindow, VK_RETURN);
    UiTest::ProcessEvents();
    EXPECT_EQ(view.pathSteps.size(), 1u);
    type(3.5f);
    UiTest::Key(&viewWindow, VK_ESCAPE);
    UiTest::ProcessEvents();
    EXPECT_EQ(pane->Core().Dirty, 1);
    EXPECT_EQ(pane->SendMessage(13360), 0);
    EXPECT_EQ(view.pathSteps.size(), 1u);
    type(4.0f);
    EXPECT_EQ(pane->SendMessage(13325), 1);
    EXPECT_EQ(view.pathSteps.size(), 2u);
    type(4.5f);
    pane->SendMessage(WM_TIMER, CSewAttrPaneCore::kApplyTimerId);
    EXPECT_EQ(view.pathSteps.size(), 3u);
    EXPECT_EQ(view.pathSteps.back().values.GetInt(PathAttr::LineRunPitch), 45);
}

TEST_F(TracingPaneWindow, TheTracingProgramsMessages) {
    GiveView();
    SelectShape();
    ASSERT_TRUE(pane->Initialize());
    panels.Edit(F::LineRunPitch, 3.0f);
    pane->Core().OnAttrChanged(TRUE);
    EXPECT_EQ(pane->SendMessage(13325), 0); // not this program's
    EXPECT_EQ(view.pathSteps.size(), 0u);
    EXPECT_EQ(pane->SendMessage(17427), 1);
    EXPECT_EQ(view.pathSteps.size(), 1u);
    pane->DestroyWindow();
    EXPECT_EQ(host->profile.count("Sysenv/SADlgShowHint"), 1u);
}

// A control's tooltip is its string; controls 0 to 2 get none, and a long text is cut to the
// notification's 80 characters.
TEST_F(PaneWindow, ToolTips) {
    ASSERT_TRUE(pane->Initialize());
    host->strings[CTabSewAttr::IDC_SETS_BUTTON] = CString(std::string(100, 'x'));
    // The notification comes from a tooltip window, of id 0.
    CStatic tooltip;
    ASSERT_TRUE(tooltip.Create("", WS_CHILD, CRect(0, 0, 1, 1), pane.get(), 0));
    const auto ask = [&](CWnd* control) {
        TOOLTIPTEXT tip{};
        tip.hdr.hwndFrom = tooltip.GetSafeHwnd();
        tip.hdr.idFrom = UINT_PTR(control->GetSafeHwnd());
        tip.hdr.code = TTN_NEEDTEXTA;
        tip.uFlags = TTF_IDISHWND;
        const LRESULT handled = pane->SendMessage(WM_NOTIFY, 0, LPARAM(&tip));
        return std::pair(handled, CString(tip.lpszText ? tip.lpszText : ""));
    };
    EXPECT_EQ(ask(pane->GetDlgItem(CTabSewAttr::IDC_HINT_BUTTON)).second, "4007");
    EXPECT_EQ(ask(pane->GetDlgItem(CTabSewAttr::IDC_SETS_BUTTON)).second.GetLength(), 79);
    CStatic two; // controls 0 to 2 get no text from the pane
    ASSERT_TRUE(two.Create("", WS_CHILD, CRect(0, 0, 1, 1), pane.get(), 2));
    EXPECT_EQ(ask(&two).first, 0);
    two.DestroyWindow();
    tooltip.DestroyWindow();
}

// OK loads the chosen set into the stored set and the document and remembers it; otherwise the
// name is remembered only while it is still a set.
TEST_F(PaneWindow, TheSetDialogsResults) {
    ASSERT_TRUE(pane->Initialize());
    CString offered;
    pane->SetSetDialogRunner([&](CSewAttrPaneCore&, CWnd*, CString& name) {
        offered = name;
        name = "Gone";
        return INT_PTR(IDCANCEL);
    });
    host->profile["Hoopdesk/SADVTableName"] = "Before";
    pane->OnLoadSaveSet();
    EXPECT_EQ(offered, "Before");
    EXPECT_EQ(host->profile["Hoopdesk/SADVTableName"], "Standard");
    pane->SetSetDialogRunner([&](CSewAttrPaneCore&, CWnd*, CString& name) {
        name = "Standard";
        return INT_PTR(IDOK);
    });
    pane->OnLoadSaveSet();
    EXPECT_EQ(host->selectionClears, 1);
    EXPECT_EQ(defaults.loadedSets, std::vector<int>{0});
    EXPECT_EQ(host->profile["Hoopdesk/SADVTableName"], "Standard");
    EXPECT_EQ(host->sharpCorners, std::vector<int>{0});
}

TEST_F(PaneWindow, JoinsTheColourAndTextPanes) {
    struct CTabColor : CDockablePane {};
    CDockablePane other;
    EXPECT_FALSE(pane->CanAcceptPane(&other));
    EXPECT_FALSE(pane->CanAcceptPane(nullptr));
}
