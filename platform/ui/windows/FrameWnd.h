// CFrameWnd: the top-level window around a view: its title, its bars (laid out by RecalcLayout
// around the view), its status text, its accelerators, and the route of commands: the active
// view (and its document) first, then the frame, then the application.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

class CCmdUI;
class CView;
class CDocument;
struct CPrintPreviewState;

// What a bar answers when the frame lays itself out (WM_SIZEPARENT): the bar takes its share of
// rect and moves itself there.
struct AFX_SIZEPARENTPARAMS {
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
    BOOL bQuery; // only measure, do not move
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2 };

    CFrameWnd();
    ~CFrameWnd() override;

    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCTSTR menuName = nullptr, DWORD exStyle = 0,
                CCreateContext* context = nullptr);
    // The frame of a resource id: title from its string (up to the first '\n'), icon and
    // accelerators of that id; the view comes from the context.
    virtual BOOL LoadFrame(UINT resourceId, DWORD defaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame() { return this; }

    // Places the bars along the edges and the view (AFX_IDW_PANE_FIRST) in what is left.
    virtual void RecalcLayout(BOOL notify = TRUE);
    void RepositionBars(UINT first, UINT last, UINT leftOver, UINT flags = reposDefault, LPRECT param = nullptr,
                        LPCRECT client = nullptr, BOOL stretch = TRUE);
    void DelayRecalcLayout(BOOL notify = TRUE);
    // -1: show as it was (restoring a minimised frame), else the show command.
    virtual void ActivateFrame(int cmdShow = -1);
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    // "name - title" (":n" after the name for the frame's window number above 0).
    void UpdateFrameTitleForDocument(LPCTSTR documentName);
    void DelayUpdateFrameTitle();
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR title) { m_strTitle = title ? title : ""; }

    // The status bar's message pane.
    void SetMessageText(LPCTSTR text);
    void SetMessageText(UINT id);
    // The prompt of a command: its resource string up to the first '\n'.
    virtual void GetMessageString(UINT id, CString& message) const;
    // The tip a menu item of the frame's menus shows under the mouse (why a command is not
    // offered, say); empty for none.
    virtual CString GetMenuItemTip(UINT id) const;
    CWnd* GetMessageBar();
    virtual BOOL LoadAccelTable(LPCTSTR resourceName);
    // Whether a print preview has the frame (CView::DoPrintPreview).
    virtual BOOL IsPrintPreview() { return m_printPreviewState != nullptr; }
    // The preview takes the frame over (preview TRUE): its bars but the status bar and its view
    // hide, the view's id is kept in state; FALSE gives them back (printing/FramePreview.cpp).
    virtual void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // A frame deletes itself when its window is gone.
    void PostNcDestroy() override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

    BOOL m_bAutoMenuEnable = TRUE;
    // The frame's menu (the menu resource named at creation, null without one). The frames of
    // this layer have no menu row of the window system's: a menu bar (CMFCMenuBar) shows it.
    HMENU m_hMenuDefault = nullptr;
    CString m_strTitle;
    int m_nWindow = -1;
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg LRESULT OnSetMessageString(WPARAM id, LPARAM text);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* cmdUI);
    afx_msg BOOL OnBarCheck(UINT id);
    afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);
    // Each dropped file is opened through the application's OpenDocumentFile.
    afx_msg void OnDropFiles(HDROP drop);

    CView* m_pViewActive = nullptr;
    CPrintPreviewState* m_printPreviewState = nullptr;
    bool m_layoutDue = false;
    bool m_titleDue = false;

    DECLARE_MESSAGE_MAP()
};
