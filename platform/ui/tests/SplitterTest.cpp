// A static splitter of one row and two columns in a frame's view area, its panes a tree view and
// a list view made from their run-time classes, as the design browser's frame has them.
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/docking/DockingManager.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/docview/ListView.h"
#include "platform/ui/docview/TreeView.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/splitter/SplitterWnd.h"
#include "platform/ui/windows/FrameWndEx.h"

#include <memory>

namespace {

constexpr UINT IDR_SPLIT_BROWSER = 128;

// Empty on purpose: the template needs a document class it can create from its run-time class, and
// the tests only compare which document the panes point to.
class BrowserDoc : public CDocument {
    DECLARE_DYNCREATE(BrowserDoc)
};
IMPLEMENT_DYNCREATE(BrowserDoc, CDocument)

class FolderView : public CTreeView {
    DECLARE_DYNCREATE(FolderView)
public:
    CString m_selected;
    // Null until OnInitialUpdate fills the tree; kept so that a test can select this item without
    // searching for it.
    HTREEITEM m_flowers = nullptr;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        // Styles go in before the window exists, so the control is created with them.
        cs.style |= TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS;
        return CTreeView::PreCreateWindow(cs);
    }
    void OnInitialUpdate() override {
        CTreeCtrl& tree = GetTreeCtrl();
        // Three items in all, the root and two children, which is the count the first test
        // expects. The root is expanded last because an item without children has nothing to
        // expand.
        const HTREEITEM root = tree.InsertItem("Designs");
        m_flowers = tree.InsertItem("Flowers", root);
        tree.InsertItem("Letters", root);
        tree.Expand(root, TVE_EXPAND);
    }

protected:
    // The control sends this notification to its parent; the reflect entry in the message map
    // hands it back to the view. The header is the first member of NMTREEVIEW, hence the cast.
    void OnSelChanged(NMHDR* header, LRESULT* result) {
        auto* change = reinterpret_cast<NMTREEVIEW*>(header);
        m_selected = GetTreeCtrl().GetItemText(change->itemNew.hItem);
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(FolderView, CTreeView)
BEGIN_MESSAGE_MAP(FolderView, CTreeView)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, &FolderView::OnSelChanged)
END_MESSAGE_MAP()

class DesignList : public CListView {
    DECLARE_DYNCREATE(DesignList)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        // The column added in OnInitialUpdate is displayed only in report style.
        cs.style |= LVS_REPORT | LVS_SHOWSELALWAYS;
        return CListView::PreCreateWindow(cs);
    }
    void OnInitialUpdate() override {
        CListCtrl& list = GetListCtrl();
        list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
        list.InsertItem(0, "rose.pes");
        list.InsertItem(1, "tulip.pes");
    }
};
IMPLEMENT_DYNCREATE(DesignList, CListView)

class SplitBrowserFrame : public CFrameWndEx {
    DECLARE_DYNCREATE(SplitBrowserFrame)
public:
    CSplitterWnd m_splitter;
    // The cast yields null if the pane is of another class, so the tests assert the pointer before
    // using it.
    FolderView* GetLeftPane() { return dynamic_cast<FolderView*>(m_splitter.GetPane(0, 0)); }
    DesignList* GetRightPane() { return dynamic_cast<DesignList*>(m_splitter.GetPane(0, 1)); }

protected:
    // Replaces the default single view: the template's view class is not used here, since each
    // pane names its own. Passing the same context to both CreateView calls ties both views to one
    // document.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override {
        if (!m_splitter.CreateStatic(this, 1, 2))
            return FALSE;
        // The panes are children of the splitter, so CreateStatic has to come first. If the second
        // view fails, destroying the splitter also removes the first, and FALSE makes the frame's
        // creation fail.
        if (!m_splitter.CreateView(0, 0, RUNTIME_CLASS(FolderView), CSize(300, 100), context) ||
            !m_splitter.CreateView(0, 1, RUNTIME_CLASS(DesignList), CSize(100, 100), context)) {
            m_splitter.DestroyWindow();
            return FALSE;
        }
        // Replaces the width of 100 given at creation by an ideal 300 with a minimum of 100; the
        // narrow-frame test relies on that minimum.
        m_splitter.SetColumnInfo(1, 300, 100);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(SplitBrowserFrame, CFrameWndEx)

class SplitBrowserApp : public CWinAppEx {
public:
    SplitBrowserApp() { m_pszAppName = "Browser"; }
    BOOL InitInstance() override {
        m_resources = LoadLibrary("panesres");
        // Must precede OnFileNew, which creates the frame and loads its resources by the
        // template's id.
        AfxSetResourceHandle(m_resources);
        AddDocTemplate(new CSingleDocTemplate(IDR_SPLIT_BROWSER, RUNTIME_CLASS(BrowserDoc), RUNTIME_CLASS(SplitBrowserFrame),
                                              RUNTIME_CLASS(FolderView)));
        OnFileNew();
        // OnFileNew's result is not looked at; a main window that is still null is what marks
        // failure, here and in the return value.
        if (m_pMainWnd) {
            m_pMainWnd->MoveWindow(20, 20, 700, 400);
            m_pMainWnd->ShowWindow(SW_SHOW);
        }
        return m_pMainWnd != nullptr;
    }
    int ExitInstance() override {
        // The resource handle is switched back before the library is freed, so no later lookup
        // goes to an unloaded module.
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_resources);
        return CWinAppEx::ExitInstance();
    }
    HINSTANCE m_resources = nullptr;
};

class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_app.InitInstance());
        m_frame = static_cast<SplitBrowserFrame*>(m_app.m_pMainWnd);
        UiTest::ProcessEvents();
    }
    void TearDown() override {
        // TearDown runs even when an assertion in SetUp failed, so there may be no window. It is
        // destroyed while the resource library is still loaded.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        m_app.ExitInstance();
        UiTest::ProcessEvents();
    }
    // Gives a pane's rectangle in the splitter's client coordinates, so expectations don't depend
    // on where the frame stands on the screen.
    CRect InSplitter(CWnd* pane) {
        CRect r;
        pane->GetWindowRect(&r);
        m_frame->m_splitter.ScreenToClient(&r);
        return r;
    }

    // Declared before m_app, so it is constructed earlier and destroyed later than the
    // application.
    ScopedSettingsFolder m_settings;
    SplitBrowserApp m_app;
    SplitBrowserFrame* m_frame = nullptr;
};

TEST_F(SplitterTest, HoldsATreeViewAndAListViewOfTheDocument) {
    CSplitterWnd& splitter = m_frame->m_splitter;
    EXPECT_EQ(splitter.GetDlgCtrlID(), int(AFX_IDW_PANE_FIRST));
    FolderView* tree = m_frame->GetLeftPane();
    DesignList* list = m_frame->GetRightPane();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(tree->GetDlgCtrlID(), splitter.IdFromRowCol(0, 0));
    EXPECT_EQ(list->GetDlgCtrlID(), splitter.IdFromRowCol(0, 1));
    EXPECT_EQ(tree->GetDocument(), m_frame->GetActiveDocument());
    EXPECT_EQ(list->GetDocument(), tree->GetDocument());
    EXPECT_EQ(m_frame->GetActiveView(), tree);

    // The views are the controls: what the program put in them is there.
    EXPECT_EQ(tree->GetTreeCtrl().GetCount(), 3u);
    EXPECT_EQ(list->GetListCtrl().GetItemCount(), 2);
    EXPECT_EQ(list->GetListCtrl().GetItemText(1, 0), CString("tulip.pes"));
    EXPECT_TRUE(tree->GetTreeCtrl().GetStyle() & TVS_HASLINES);
    // The tree's notifications come back to the view.
    ASSERT_TRUE(tree->GetTreeCtrl().SelectItem(tree->m_flowers));
    // No events are processed in between: the notification has to arrive during SelectItem itself.
    EXPECT_EQ(tree->m_selected, CString("Flowers"));

    // The splitter fills the view area; the left column has its initial width, the right the rest.
    CRect area;
    splitter.GetClientRect(&area);
    EXPECT_EQ(m_frame->GetDockingManager()->GetClientAreaBounds().Width(), area.Width());
    const CRect left = InSplitter(tree);
    const CRect right = InSplitter(list);
    EXPECT_EQ(left, CRect(0, 0, 300, area.bottom));
    EXPECT_EQ(right, CRect(300 + CSplitterWnd::kBarWidth, 0, area.right, area.bottom));
}

TEST_F(SplitterTest, ColumnsKeepTheirMinimumAndFollowTheBar) {
    CSplitterWnd& splitter = m_frame->m_splitter;
    // Narrower than both columns want: the right keeps its minimum.
    m_frame->MoveWindow(20, 20, 360, 300);
    UiTest::ProcessEvents();
    CRect area;
    splitter.GetClientRect(&area);
    int width = 0, minimum = 0;
    splitter.GetColumnInfo(1, width, minimum);
    EXPECT_EQ(minimum, 100);
    EXPECT_EQ(width, 100);
    splitter.GetColumnInfo(0, width, minimum);
    // The client area is at most 360 wide, so the left column gets no more than 260 less the bar,
    // below its ideal 300.
    EXPECT_EQ(width, area.Width() - 100 - CSplitterWnd::kBarWidth);

    // Wide again, the left column gets its width back; dragging the bar gives it another.
    m_frame->MoveWindow(20, 20, 700, 400);
    UiTest::ProcessEvents();
    splitter.GetColumnInfo(0, width, minimum);
    // Squeezing changed only the current width; the ideal 300 was kept and applies again.
    EXPECT_EQ(width, 300);
    // The bar starts at x = 300, so the press lands 2 pixels into it. Moving to 252 keeps that
    // offset: 252 - 2 = 250, the new left width.
    UiTest::Press(&splitter, CPoint(302, 50));
    EXPECT_EQ(CWnd::GetCapture(), &splitter);
    // The splitter holds the mouse: what follows comes to it wherever the mouse is.
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(252, 50));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(252, 50));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    splitter.GetColumnInfo(0, width, minimum);
    EXPECT_EQ(width, 250);
    // Checks that the pane window really moved, not just the stored width.
    EXPECT_EQ(InSplitter(m_frame->GetRightPane()).left, 250 + CSplitterWnd::kBarWidth);
}

} // namespace
