// The sample in its feature-pack frame, headless: the ribbon with its categories, the contextual
// category, the gallery and the quick-access toolbar, the ribbon status bar, and the docking
// panes (two tabbed on the right, one at the bottom), all following the sketch.
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/docking/DockingManager.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/docking/TabbedPane.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"
#include "platform/ui/tests/sample/SketchRibbon.h"

#include <QTimer>

#include <vector>

namespace {

class SketchRibbonTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_app = std::make_unique<CSketchApp>();
        m_app->m_bRibbonFrame = TRUE;
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = dynamic_cast<CSketchRibbonFrame*>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        m_frame->MoveWindow(0, 0, 1024, 720);
        m_view = static_cast<CSketchView*>(m_frame->GetActiveView());
        ASSERT_NE(m_view, nullptr);
        m_doc = m_view->GetDocument();
        UiTest::ProcessEvents();
    }
    void TearDown() override {
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app->ExitInstance();
        m_app.reset();
        // The look is the process's: the next tests find the classic one.
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManager));
        UiTest::ProcessEvents();
    }
    CRect InFrame(CWnd* window) const {
        CRect r;
        window->GetWindowRect(&r);
        m_frame->ScreenToClient(&r);
        return r;
    }
    std::vector<UINT> QuickAccess() const {
        CList<UINT, UINT> list;
        m_frame->m_wndRibbonBar.GetQuickAccessCommands(list);
        std::vector<UINT> ids;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            ids.push_back(list.GetNext(pos));
        return ids;
    }
    CString StatusText(UINT id) const {
        CMFCRibbonBaseElement* pane = m_frame->m_wndStatusBar.FindByID(id);
        return pane ? CString(pane->GetText()) : CString();
    }

    ScopedSettingsFolder m_settings;
    std::unique_ptr<CSketchApp> m_app;
    CSketchRibbonFrame* m_frame = nullptr;
    CSketchView* m_view = nullptr;
    CSketchDoc* m_doc = nullptr;
};

} // namespace

TEST_F(SketchRibbonTest, TheFrameShowsTheRibbonTheStatusBarAndThePanesAroundTheSketch) {
    CMFCRibbonBar& bar = m_frame->m_wndRibbonBar;
    // Two categories and a contextual one, hidden while the sketch is empty.
    EXPECT_EQ(bar.GetCategoryCount(), 3);
    EXPECT_TRUE(m_frame->m_pHome->IsVisible());
    EXPECT_TRUE(m_frame->m_pView->IsVisible());
    EXPECT_FALSE(m_frame->m_pStitches->IsVisible());
    EXPECT_EQ(bar.GetActiveCategory(), m_frame->m_pHome);
    EXPECT_NE(bar.FindByID(ID_PEN_GALLERY), nullptr);
    EXPECT_EQ(QuickAccess(), (std::vector<UINT>{ID_FILE_NEW, ID_FILE_SAVE, ID_SKETCH_CLEAR}));

    CRect client;
    m_frame->GetClientRect(&client);
    const CRect ribbon = InFrame(&bar);
    const CRect status = InFrame(&m_frame->m_wndStatusBar);
    const CRect view = InFrame(m_view);
    EXPECT_EQ(ribbon.top, 0);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_GE(view.top, ribbon.bottom);
    EXPECT_LE(view.bottom, status.top);

    // The points and the pen tabbed together at the right edge, the messages along the bottom.
    CTabbedPane* group = m_frame->m_wndPointsPane.GetParentTabbedPane();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(m_frame->m_wndPenPane.GetParentTabbedPane(), group);
    const CRect right = InFrame(group);
    EXPECT_EQ(right.right, client.right);
    EXPECT_GE(right.left, view.right);
    const CRect bottom = InFrame(&m_frame->m_wndMessagesPane);
    EXPECT_GE(bottom.top, view.bottom);
    EXPECT_LE(bottom.bottom, status.top);
    EXPECT_GT(bottom.Height(), 20);
    EXPECT_TRUE(m_frame->m_wndPointsPane.IsVisible());
    EXPECT_TRUE(m_frame->m_wndMessagesPane.IsVisible());
}

TEST_F(SketchRibbonTest, TheContextualCategoryPanesAndStatusBarFollowTheSketch) {
    CMFCRibbonBar& bar = m_frame->m_wndRibbonBar;
    EXPECT_EQ(StatusText(ID_INDICATOR_STITCHES), CString("Stitches: 0"));
    m_doc->AddPoint(CPoint(10, 20));
    m_doc->AddPoint(CPoint(30, 40));
    UiTest::ProcessEvents();
    EXPECT_TRUE(m_frame->m_pStitches->IsVisible());
    EXPECT_EQ(bar.GetActiveCategory(), m_frame->m_pHome);
    EXPECT_TRUE(bar.ActivateContextCategory(ID_CONTEXT_STITCHES));
    EXPECT_EQ(bar.GetActiveCategory(), m_frame->m_pStitches);
    EXPECT_EQ(StatusText(ID_INDICATOR_STITCHES), CString("Stitches: 2"));
    CListBox& points = m_frame->m_wndPointsPane.m_list;
    ASSERT_EQ(points.GetCount(), 2);
    CString line;
    points.GetText(1, line);
    EXPECT_EQ(line, CString("30, 40"));
    CListBox& messages = m_frame->m_wndMessagesPane.m_list;
    ASSERT_GT(messages.GetCount(), 0);
    messages.GetText(messages.GetCount() - 1, line);
    EXPECT_EQ(line, CString("The sketch has 2 stitches."));

    // The quick-access Clear empties the sketch: the contextual category goes again.
    m_frame->SendMessage(WM_COMMAND, ID_SKETCH_CLEAR);
    UiTest::ProcessEvents();
    EXPECT_FALSE(m_frame->m_pStitches->IsVisible());
    EXPECT_EQ(bar.GetActiveCategory(), m_frame->m_pHome);
    EXPECT_EQ(points.GetCount(), 0);
    EXPECT_EQ(StatusText(ID_INDICATOR_STITCHES), CString("Stitches: 0"));
}

TEST_F(SketchRibbonTest, APenWidthChosenInTheGalleryReachesTheSketchAndItsPane) {
    CMFCRibbonBar& bar = m_frame->m_wndRibbonBar;
    auto* gallery = dynamic_cast<CMFCRibbonGallery*>(bar.FindByID(ID_PEN_GALLERY));
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->GetCount(), 6);
    UiTest::Click(&bar, gallery->GetRect().CenterPoint());
    CMFCRibbonPanelMenuBar* popup = bar.GetActivePopup();
    ASSERT_NE(popup, nullptr);
    CMFCRibbonGalleryIcon* item = nullptr;
    for (int i = 0; i < popup->GetElementCount(); ++i)
        if (auto* icon = dynamic_cast<CMFCRibbonGalleryIcon*>(popup->GetElement(i)); icon && icon->GetIndex() == 4)
            item = icon;
    ASSERT_NE(item, nullptr);
    UiTest::Click(popup, item->GetRect().CenterPoint());
    UiTest::ProcessEvents();
    EXPECT_EQ(m_doc->m_penWidth, 5);
    EXPECT_EQ(m_frame->m_wndPenPane.GetDlgItemInt(IDC_PANE_WIDTH), 5u);
    EXPECT_EQ(StatusText(ID_INDICATOR_PEN), CString("Pen: 5"));

    // The pen pane's grid box and the ribbon's check box are one command (the pane's controls
    // follow the handlers while its tab is in front).
    m_frame->m_wndPenPane.ShowPane(TRUE, FALSE, TRUE);
    UiTest::ProcessEvents();
    CWnd* grid = m_frame->m_wndPenPane.GetDlgItem(ID_VIEW_GRID);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->SendMessage(BM_GETCHECK), LRESULT(BST_CHECKED));
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_GRID);
    UiTest::ProcessEvents();
    EXPECT_FALSE(m_view->m_grid);
    EXPECT_EQ(grid->SendMessage(BM_GETCHECK), LRESULT(BST_UNCHECKED));
}

// The frame's keys act wherever the focus is inside it: on a pane's button, docked or floating,
// and in a pane's text box for the keys it does not edit with. Delete in the box deletes its
// text, not the sketch.
TEST_F(SketchRibbonTest, TheFramesKeysActInItsPanesAndATextBoxKeepsItsOwn) {
    CSketchPenPane& pane = m_frame->m_wndPenPane;
    pane.ShowPane(TRUE, FALSE, TRUE);
    m_doc->AddPoint(CPoint(4, 4));
    UiTest::ProcessEvents();
    CWnd* width = pane.GetDlgItem(IDC_PANE_WIDTH);
    CWnd* clear = pane.GetDlgItem(ID_SKETCH_CLEAR);
    ASSERT_NE(width, nullptr);
    ASSERT_NE(clear, nullptr);
    width->SetFocus();
    width->SetWindowText("12");
    width->SendMessage(EM_SETSEL, 0, 1);
    UiTest::Key(width, VK_DELETE);
    CString text;
    width->GetWindowText(text);
    EXPECT_EQ(text, CString("2"));
    EXPECT_EQ(m_doc->m_points.size(), 1u) << "Delete in the box cleared the sketch";
    UiTest::Key(width, 'G', MK_CONTROL);
    EXPECT_FALSE(m_view->m_grid) << "Ctrl+G in the box";

    clear->SetFocus();
    UiTest::Key(clear, VK_DELETE);
    EXPECT_TRUE(m_doc->m_points.empty()) << "Delete on the pane's button";

    ASSERT_TRUE(pane.FloatPane(CRect(300, 200, 500, 400)));
    UiTest::ProcessEvents();
    pane.GetDlgItem(ID_VIEW_GRID)->SetFocus();
    UiTest::Key(pane.GetDlgItem(ID_VIEW_GRID), 'G', MK_CONTROL);
    EXPECT_TRUE(m_view->m_grid) << "Ctrl+G in the floating pane";
}

// While a modal dialog is up over the frame, the frame hears none of the dialog's keys: Ctrl+G in
// its box toggles no grid, Alt shows no key tips on the ribbon behind it; Escape still cancels.
TEST_F(SketchRibbonTest, AModalDialogsKeysDoNotReachTheFrameBehindIt) {
    const BOOL grid = m_view->m_grid;
    CSizeDialog dialog(m_frame);
    bool tipsShown = true;
    bool ran = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!dialog.m_hWnd || !dialog.IsWindowVisible())
            return;
        timer.stop();
        ran = true;
        CWnd* field = dialog.GetDlgItem(IDC_SIZE_WIDTH);
        UiTest::Key(field, 'G', MK_CONTROL);
        UiTest::Key(field, VK_MENU);
        tipsShown = m_frame->m_wndRibbonBar.IsShowingKeyTips();
        UiTest::Key(field, VK_ESCAPE);
    });
    timer.start();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(ran);
    EXPECT_EQ(m_view->m_grid, grid) << "Ctrl+G in the dialog";
    EXPECT_FALSE(tipsShown) << "Alt in the dialog";
}

TEST_F(SketchRibbonTest, TheViewCategoryShowsAndHidesThePanes) {
    // Its check boxes follow the panes while the category shows.
    m_frame->m_wndRibbonBar.SetActiveCategory(m_frame->m_pView);
    UiTest::ProcessEvents();
    EXPECT_TRUE(m_frame->m_wndMessagesPane.IsVisible());
    const CRect before = m_frame->GetDockingManager()->GetClientAreaBounds();
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_MESSAGES_PANE);
    UiTest::ProcessEvents();
    EXPECT_FALSE(m_frame->m_wndMessagesPane.IsVisible());
    EXPECT_GT(m_frame->GetDockingManager()->GetClientAreaBounds().bottom, before.bottom);
    CMFCRibbonBaseElement* check = m_frame->m_wndRibbonBar.FindByID(ID_VIEW_MESSAGES_PANE);
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->IsChecked());
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_MESSAGES_PANE);
    UiTest::ProcessEvents();
    EXPECT_TRUE(m_frame->m_wndMessagesPane.IsVisible());
    EXPECT_TRUE(check->IsChecked());
    EXPECT_EQ(m_frame->GetDockingManager()->GetClientAreaBounds(), before);
}
