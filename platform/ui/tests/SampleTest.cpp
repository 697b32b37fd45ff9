// The sample program as a whole: what its frame shows, how the view takes the mouse, the wheel
// and the keys, and how its bars follow the commands at idle.
#include "platform/ui/tests/DialogTestSupport.h"
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/resources/Resources.h"

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 250);
constexpr COLORREF kInk = RGB(30, 60, 160);

TEST_F(SketchTest, OpensAFrameWithAScrollViewAndAModelessDialog) {
    EXPECT_TRUE(m_frame->IsWindowVisible());
    EXPECT_TRUE(m_view->IsKindOf(RUNTIME_CLASS(CScrollView)));
    EXPECT_TRUE(m_view->IsWindowVisible());
    EXPECT_EQ(m_view->GetDlgCtrlID(), int(AFX_IDW_PANE_FIRST));
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_EQ(title, CString("Untitled - Sketch"));

    // The modeless dialog shows beside the frame, owned by it, and the frame stays usable.
    ASSERT_TRUE(::IsWindow(m_frame->m_penDialog.m_hWnd));
    EXPECT_TRUE(m_frame->m_penDialog.IsWindowVisible());
    EXPECT_EQ(m_frame->m_penDialog.GetOwner(), m_frame);
    EXPECT_TRUE(m_frame->IsWindowEnabled());
    EXPECT_EQ(m_frame->m_penDialog.GetDlgItemInt(IDC_PEN_WIDTH), 2u);

    // The bars lie above and below the view, which fills the rest.
    CRect frameClient, view, bar, status;
    m_frame->GetClientRect(&frameClient);
    m_view->GetWindowRect(&view);
    m_frame->m_commandBar.GetWindowRect(&bar);
    m_frame->m_statusBar.GetWindowRect(&status);
    m_frame->ScreenToClient(&view);
    m_frame->ScreenToClient(&bar);
    m_frame->ScreenToClient(&status);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(view.top, bar.bottom);
    EXPECT_EQ(view.bottom, status.top);
    EXPECT_EQ(status.bottom, frameClient.bottom);
    EXPECT_EQ(view.Width(), frameClient.Width());
}

TEST_F(SketchTest, StatusBarShowsReadyAndTheIndicatorAtIdle) {
    EXPECT_EQ(m_frame->m_statusBar.GetPaneText(0), CString("Ready"));
    EXPECT_EQ(m_frame->m_statusBar.GetPaneText(1), CString("Stitches: 0"));
    m_doc->AddPoint(CPoint(5, 5));
    UiTest::ProcessEvents();
    EXPECT_EQ(m_frame->m_statusBar.GetPaneText(1), CString("Stitches: 1"));
    // A command's prompt while it is chosen, then Ready again.
    m_frame->SetMessageText(ID_SKETCH_CLEAR);
    EXPECT_EQ(m_frame->m_statusBar.GetPaneText(0), CString("Clears the sketch"));
    m_frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(m_frame->m_statusBar.GetPaneText(0), CString("Ready"));
}

TEST_F(SketchTest, ViewCountsPaintsAndMouseMessages) {
    const int paints = m_view->m_paints;
    UiTest::Press(m_view, CPoint(40, 30));
    UiTest::Move(m_view, CPoint(60, 30), MK_LBUTTON);
    UiTest::Move(m_view, CPoint(80, 50), MK_LBUTTON);
    UiTest::Release(m_view, CPoint(80, 50));
    EXPECT_EQ(m_view->m_mouseMessages, 4);
    ASSERT_EQ(m_doc->m_points.size(), 3u);
    EXPECT_EQ(m_doc->m_points[1], CPoint(60, 30));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // The changes are painted together when the loop comes round, not once per change.
    EXPECT_EQ(m_view->m_paints, paints);
    UiTest::ProcessEvents();
    EXPECT_EQ(m_view->m_paints, paints + 1);
    EXPECT_EQ(UiTest::Pixel(m_view, 50, 30), kInk);
    EXPECT_EQ(UiTest::Pixel(m_view, 50, 45), kPaper);

    // A move without a button pressed reaches the view but draws nothing.
    UiTest::Move(m_view, CPoint(100, 100));
    EXPECT_EQ(m_view->m_mouseMessages, 5);
    EXPECT_EQ(m_doc->m_points.size(), 3u);
}

TEST_F(SketchTest, WheelScrollsAndDrawingUsesTheScrolledPosition) {
    // A frame smaller than the sketch scrolls it.
    m_frame->MoveWindow(0, 0, 300, 250);
    UiTest::ProcessEvents();
    EXPECT_EQ(m_view->GetScrollPosition(), CPoint(0, 0));
    UiTest::Wheel(m_view, CPoint(50, 50), -120);
    const CPoint scrolled = m_view->GetScrollPosition();
    EXPECT_GT(scrolled.y, 0);
    EXPECT_EQ(scrolled.x, 0);
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), scrolled.y);

    UiTest::Click(m_view, CPoint(10, 10));
    ASSERT_EQ(m_doc->m_points.size(), 1u);
    EXPECT_EQ(m_doc->m_points[0], CPoint(10, 10 + scrolled.y));

    // Scrolled to the end and no further.
    m_view->SendMessage(WM_VSCROLL, SB_BOTTOM);
    CRect client;
    m_view->GetClientRect(&client);
    EXPECT_EQ(m_view->GetScrollPosition().y, 600 - client.Height());
}

TEST_F(SketchTest, KeysOfTheAcceleratorTableBecomeCommands) {
    m_view->SetFocus();
    ASSERT_TRUE(m_view->m_grid);
    UiTest::Key(m_view, 'G', MK_CONTROL);
    EXPECT_FALSE(m_view->m_grid);
    // A disabled command is not sent: Del clears only when there is something.
    m_doc->AddPoint(CPoint(1, 1));
    UiTest::Key(m_view, VK_DELETE);
    EXPECT_TRUE(m_doc->m_points.empty());
}

// The frame's table takes the keys of its own windows: its bars as well as its view. A window
// of its own (the modeless pen dialog) keeps them, and so does every window while a modal dialog
// runs: the frame is disabled then, even for a key pressed on its view.
TEST_F(SketchTest, TheFramesKeysActInsideTheFrameAndNotWhileAModalDialogRuns) {
    CWnd* clear = m_frame->m_commandBar.GetDlgItem(ID_SKETCH_CLEAR);
    ASSERT_NE(clear, nullptr);
    clear->SetFocus();
    UiTest::Key(clear, 'G', MK_CONTROL);
    EXPECT_FALSE(m_view->m_grid) << "the bar's button";
    CWnd* penWidth = m_frame->m_penDialog.GetDlgItem(IDC_PEN_WIDTH);
    ASSERT_NE(penWidth, nullptr);
    UiTest::Key(penWidth, 'G', MK_CONTROL);
    EXPECT_FALSE(m_view->m_grid) << "the pen dialog, a window of its own";

    m_doc->AddPoint(CPoint(2, 2));
    CSizeDialog size(m_frame);
    bool ran = false;
    dialog_test::OnceShown shown(size, [&] {
        ran = true;
        EXPECT_FALSE(m_frame->IsWindowEnabled());
        UiTest::Key(size.GetDlgItem(IDC_SIZE_WIDTH), 'G', MK_CONTROL);
        UiTest::Key(m_view, 'G', MK_CONTROL);
        UiTest::Key(m_view, VK_DELETE);
        EXPECT_FALSE(m_view->m_grid);
        EXPECT_EQ(m_doc->m_points.size(), 1u);
        size.EndDialog(IDCANCEL);
    });
    size.DoModal();
    EXPECT_TRUE(ran);
    // Closed, the frame takes its keys again.
    UiTest::Key(m_view, 'G', MK_CONTROL);
    EXPECT_TRUE(m_view->m_grid);
    UiTest::Key(m_view, VK_DELETE);
    EXPECT_TRUE(m_doc->m_points.empty());
}

TEST_F(SketchTest, CommandBarFollowsTheUpdateHandlersAtIdle) {
    CWnd* clear = m_frame->m_commandBar.GetDlgItem(ID_SKETCH_CLEAR);
    CWnd* grid = m_frame->m_commandBar.GetDlgItem(ID_VIEW_GRID);
    ASSERT_NE(clear, nullptr);
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(clear->IsWindowEnabled());
    EXPECT_EQ(grid->SendMessage(BM_GETCHECK), BST_CHECKED);

    m_doc->AddPoint(CPoint(3, 3));
    UiTest::ProcessEvents();
    EXPECT_TRUE(clear->IsWindowEnabled());

    // Its buttons send their commands along the frame's route.
    UiTest::Click(clear, CPoint(5, 5));
    EXPECT_TRUE(m_doc->m_points.empty());
    UiTest::Click(grid, CPoint(5, 5));
    EXPECT_FALSE(m_view->m_grid);
    UiTest::ProcessEvents();
    EXPECT_EQ(grid->SendMessage(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_FALSE(clear->IsWindowEnabled());
}

TEST_F(SketchTest, PopupMenuItemsFollowTheUpdateHandlers) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_SKETCH_MENU));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetMenuItemCount(), 4);
    m_frame->SendMessage(WM_INITMENUPOPUP, WPARAM(popup->m_hMenu), 0);
    EXPECT_TRUE(popup->GetMenuState(ID_SKETCH_CLEAR, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(popup->GetMenuState(ID_SKETCH_SIZE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(popup->GetMenuState(ID_VIEW_GRID, MF_BYCOMMAND) & MF_CHECKED);
    CString text;
    popup->GetMenuString(ID_SKETCH_SIZE, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString("&Size..."));
}

TEST_F(SketchTest, PenDialogChangesTheSketchAsTheUserTypes) {
    CPenDialog& pen = m_frame->m_penDialog;
    CWnd* width = pen.GetDlgItem(IDC_PEN_WIDTH);
    ASSERT_NE(width, nullptr);
    width->SetFocus();
    width->SendMessage(EM_SETSEL, 0, -1);
    UiTest::Type(width, "7");
    EXPECT_EQ(m_doc->m_penWidth, 7);
    // The spin button steps its buddy, and the edit tells the dialog.
    UiTest::Key(width, VK_UP);
    EXPECT_EQ(pen.GetDlgItemInt(IDC_PEN_WIDTH), 8u);
    EXPECT_EQ(m_doc->m_penWidth, 8);
    // Letters do not go into a number field.
    UiTest::Type(width, "x");
    EXPECT_EQ(pen.GetDlgItemInt(IDC_PEN_WIDTH), 8u);

    UiTest::Click(pen.GetDlgItem(IDC_PEN_GRID), CPoint(3, 3));
    EXPECT_FALSE(m_view->m_grid);
    // Escape hides a modeless dialog; it stays alive.
    UiTest::Key(width, VK_ESCAPE);
    EXPECT_FALSE(pen.IsWindowVisible());
    EXPECT_TRUE(::IsWindow(pen.m_hWnd));
}

TEST_F(SketchTest, TheFrameTitleFollowsTheDocument) {
    m_doc->SetTitle("Roses");
    UiTest::ProcessEvents();
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_EQ(title, CString("Roses - Sketch"));
}

} // namespace
