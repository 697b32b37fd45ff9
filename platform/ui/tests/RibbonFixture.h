// The ribbon tests' program: an application with a frame whose ribbon is built through the
// framework's calls (two categories, a contextual category, an application menu, the
// quick-access toolbar and an element on the tabs), a status bar, and command and update
// handlers that record what reaches them.
#pragma once

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/docking/DockablePane.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/ribbon/RibbonProgressBar.h"
#include "platform/ui/ribbon/RibbonSlider.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"
#include "platform/ui/tests/TestSupport.h"
#include "platform/ui/windows/FrameWndEx.h"

#include <memory>
#include <vector>

namespace RibbonIds {
constexpr UINT kSmallStrip = 200;
constexpr UINT kLargeStrip = 201;
constexpr UINT kGalleryBitmap = 202;
constexpr UINT kGroupBitmap = 203;
constexpr UINT kAppBitmap = 204;
constexpr UINT kTabsMenu = 210;

constexpr UINT kPaste = 40001;
constexpr UINT kCut = 40002;
constexpr UINT kCopy = 40003;
constexpr UINT kColor = 40004;
constexpr UINT kGallery = 40010;
constexpr UINT kGalleryMore = 40011;
constexpr UINT kMenu = 40012;
constexpr UINT kSub1 = 40013;
constexpr UINT kSub2 = 40014;
constexpr UINT kLaunch = 40015;
constexpr UINT kZoom = 40020;
constexpr UINT kCheck = 40030;
constexpr UINT kCombo = 40031;
constexpr UINT kEdit = 40032;
constexpr UINT kSlider = 40033;
constexpr UINT kGroup1 = 40034;
constexpr UINT kGroup2 = 40035;
constexpr UINT kShape = 40040;
constexpr UINT kUndo = 40050;
constexpr UINT kRedo = 40051;
constexpr UINT kNew = 40060;
constexpr UINT kPrintMenu = 40061;
constexpr UINT kPrint = 40062;
constexpr UINT kOptions = 40063;
constexpr UINT kOwnEdit = 40070;
constexpr UINT kOwnCombo = 40071;
constexpr UINT kContext = 9001;
constexpr UINT kInfoPane = 120;
constexpr UINT kZoomPane = 8201;
constexpr UINT kZoomSlider = 8200;
constexpr UINT kProgress = 8911;
} // namespace RibbonIds

// A button of the program's own that keeps a colour in every copy.
class CTestColorRibbonButton : public CMFCRibbonButton {
    DECLARE_DYNCREATE(CTestColorRibbonButton)
public:
    CTestColorRibbonButton() = default;
    CTestColorRibbonButton(UINT id, LPCTSTR text, int smallImage) : CMFCRibbonButton(id, text, smallImage, -1) {}
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    COLORREF m_color = RGB(1, 2, 3);
    int m_copies = 0; // CopyFrom calls this object saw
};

// A button that works on the ribbon but may not go on the quick-access toolbar.
class CTestUnlistedRibbonButton : public CMFCRibbonButton {
    DECLARE_DYNCREATE(CTestUnlistedRibbonButton)
public:
    CTestUnlistedRibbonButton() = default;
    CTestUnlistedRibbonButton(UINT id, LPCTSTR text, int smallImage) : CMFCRibbonButton(id, text, smallImage, -1) {}
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    int AddToListBox(CMFCRibbonCommandsListBox*, BOOL) override { return -1; }
};

// An edit box that makes its edit window itself, as the programs' numeric edits do.
class CTestOwnEdit : public CMFCRibbonEdit {
    DECLARE_DYNCREATE(CTestOwnEdit)
public:
    CTestOwnEdit() = default;
    CTestOwnEdit(UINT id, int width, LPCTSTR label) : CMFCRibbonEdit(id, width, label) {}
    CMFCRibbonRichEditCtrl* CreateEdit(CWnd* parent, DWORD style) override {
        ++m_edits;
        return CMFCRibbonEdit::CreateEdit(parent, style);
    }
    void OnAfterChangeRect(CDC* dc) override {
        ++m_layouts;
        CMFCRibbonEdit::OnAfterChangeRect(dc);
    }
    int m_edits = 0;
    int m_layouts = 0;
};

// A combo box that paints its list's rows itself, each twice as high.
class CTestOwnCombo : public CMFCRibbonComboBox {
    DECLARE_DYNCREATE(CTestOwnCombo)
public:
    CTestOwnCombo() = default;
    CTestOwnCombo(UINT id, int width) : CMFCRibbonComboBox(id, FALSE, width) {}
    BOOL OnDrawDropListItem(CDC* dc, int index, CMFCToolBarMenuButton* item, BOOL) override {
        dc->FillSolidRect(item->Rect(), index % 2 ? RGB(0, 0, 255) : RGB(0, 255, 0));
        ++m_rowsDrawn;
        return TRUE;
    }
    CSize OnGetDropListItemSize(CDC*, int, CMFCToolBarMenuButton*, CSize size) override {
        return CSize(size.cx, 40);
    }
    // The font it would write its box's text in, as a program's own box does without choosing one.
    void OnDraw(CDC* dc) override {
        CMFCRibbonComboBox::OnDraw(dc);
        m_drawnFont = dc->GetCurrentFont() ? dc->GetCurrentFont()->GetSafeHandle() : nullptr;
    }
    int m_rowsDrawn = 0;
    HGDIOBJ m_drawnFont = nullptr;
};

class CRibbonTestFrame : public CFrameWndEx {
    DECLARE_DYNCREATE(CRibbonTestFrame)
public:
    CMFCRibbonBar m_wndRibbonBar;
    CMFCRibbonApplicationButton m_MainButton;
    CMFCRibbonStatusBar m_wndStatusBar;
    // Made only when the application asks for it (the looks' tests).
    CDockablePane m_wndPane;
    std::vector<UINT> m_commands;
    BOOL m_colorDisabled = FALSE;
    BOOL m_pasteDisabled = FALSE;
    BOOL m_zoomChecked = FALSE;
    int m_customizeRequests = 0;
    // The request handled as a modal sheet handles it: in a loop of its own, which also lets the
    // closed ribbon menus go.
    bool m_customizeRunsLoop = false;
    int m_colorUpdates = 0;

    CMFCRibbonCategory* m_pHome = nullptr;
    CMFCRibbonCategory* m_pView = nullptr;
    CMFCRibbonCategory* m_pShapes = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnCommandRange(UINT id);
    afx_msg void OnUpdateColor(CCmdUI* cmdUI);
    afx_msg void OnUpdatePaste(CCmdUI* cmdUI);
    afx_msg void OnUpdateZoom(CCmdUI* cmdUI);
    afx_msg LRESULT OnRibbonCustomize(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void BuildRibbon();
};

class CRibbonTestApp : public CWinAppEx {
public:
    CRibbonTestApp();
    BOOL InitInstance() override;
    int ExitInstance() override;
    CRibbonTestFrame* Frame() const { return static_cast<CRibbonTestFrame*>(m_pMainWnd); }
    // The frame gets a docking pane at its right edge.
    bool m_withPane = false;

private:
    HINSTANCE m_resources = nullptr;
};

// The application started for a test and ended after it; Restart ends and starts it again with
// the same settings.
class RibbonTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    // Starts with a docking pane in the frame (after ending the application running).
    void StartWithPane();
    void TearDown() override { Stop(); }
    void Start();
    void Stop();
    void Restart() {
        Stop();
        Start();
    }
    CRibbonTestFrame* Frame() const { return m_app->Frame(); }
    CMFCRibbonBar& Ribbon() const { return Frame()->m_wndRibbonBar; }
    // Resizes the frame's client area and lets the layout follow.
    void ResizeFrame(int width, int height);
    // The centre of an element in its window.
    static CPoint Centre(const CMFCRibbonBaseElement* element) { return element->GetRect().CenterPoint(); }

    ScopedSettingsFolder m_settings;
    std::unique_ptr<CRibbonTestApp> m_app;
};
