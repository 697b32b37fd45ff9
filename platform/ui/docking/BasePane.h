// CBasePane: a pane of a frame's layout (the feature pack's bars: ribbon, status bar, toolbars,
// rulers, docking panes). A pane belongs to its frame's docking manager, which places it: a
// fixed pane along an edge (its thickness from CalcFixedLayout), a docking pane in the docking
// area around the view. What the user may do with a pane (float, close, auto-hide, resize) is
// its control-bar style; where it may dock, its enabled alignment.
#pragma once

#include "platform/ui/windows/ControlBar.h"
#include "platform/ui/windows/Styles.h"

class CFrameWnd;
class CDockingManager;

// What the user may do with a pane (the controlBarStyle of Create).
constexpr DWORD AFX_CBRS_FLOAT = 0x0001;
constexpr DWORD AFX_CBRS_AUTOHIDE = 0x0002;
constexpr DWORD AFX_CBRS_RESIZE = 0x0004;
constexpr DWORD AFX_CBRS_CLOSE = 0x0008;
constexpr DWORD AFX_CBRS_AUTO_ROLLUP = 0x0010;
// The tabs a docking pane gets when others are docked onto it (tabbedStyle of Create).
constexpr DWORD AFX_CBRS_REGULAR_TABS = 0x0020;
constexpr DWORD AFX_CBRS_OUTLOOK_TABS = 0x0040;
constexpr DWORD AFX_DEFAULT_PANE_STYLE = AFX_CBRS_FLOAT | AFX_CBRS_CLOSE;
constexpr DWORD AFX_DEFAULT_DOCKING_PANE_STYLE = AFX_CBRS_FLOAT | AFX_CBRS_CLOSE | AFX_CBRS_RESIZE | AFX_CBRS_AUTOHIDE;

// The bar-style bits of a window style (CBRS_...); the rest is the window's own style.
constexpr DWORD CBRS_ALL = 0x0040FFFF;
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;

// How a pane came to be docked or attached (AttachToTabWnd, FloatPane).
enum AFX_DOCK_METHOD { DM_UNKNOWN, DM_MOUSE, DM_DBL_CLICK, DM_SHOW, DM_RECT, DM_STANDARD };

class CBasePane : public CControlBar {
    DECLARE_DYNAMIC(CBasePane)
public:
    CBasePane();
    ~CBasePane() override;

    // Makes the pane's window as a child of parent. The CBRS_ bits of style become the pane
    // style (its edge), the rest the window's style; controlBarStyle is what the user may do
    // with it (AFX_CBRS_...). A pane made as a child of a feature-pack frame joins that frame's
    // layout at once: a fixed pane at its edge, outside the docking area when docking is not
    // yet enabled, inside it (next to the view) afterwards.
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id, DWORD controlBarStyle = 0, CCreateContext* context = nullptr);

    // Shows or hides the pane in its frame's layout. delay: the frame lays itself out at idle,
    // not now; activate: a pane in a tab group comes to the front.
    virtual void ShowPane(BOOL show, BOOL delay, BOOL activate);
    // The pane takes part in the layout (shown; a docking pane also while auto-hidden or behind
    // another tab of its group).
    virtual BOOL IsVisible() const;

    virtual void SetPaneStyle(DWORD style) { m_dwStyle = style; }
    virtual DWORD GetPaneStyle() const { return m_dwStyle; }
    DWORD GetControlBarStyle() const { return m_dwControlBarStyle; }
    void SetControlBarStyle(DWORD style) { m_dwControlBarStyle = style; }

    // The edges the pane may dock at (CBRS_ALIGN_...).
    virtual void EnableDocking(DWORD alignment);
    DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    // The edge the pane sits at now (CBRS_ALIGN_...; 0 while it floats).
    virtual DWORD GetCurrentAlignment() const;
    virtual BOOL IsHorizontal() const;

    virtual BOOL CanFloat() const { return (m_dwControlBarStyle & AFX_CBRS_FLOAT) != 0; }
    virtual BOOL CanBeClosed() const { return (m_dwControlBarStyle & AFX_CBRS_CLOSE) != 0; }
    virtual BOOL CanAutoHide() const { return (m_dwControlBarStyle & AFX_CBRS_AUTOHIDE) != 0; }
    virtual BOOL CanBeResized() const { return (m_dwControlBarStyle & AFX_CBRS_RESIZE) != 0; }
    virtual BOOL IsDocked() const;
    virtual BOOL IsFloating() const { return FALSE; }
    virtual BOOL IsAutoHideMode() const { return FALSE; }
    virtual BOOL IsTabbed() const { return FALSE; }
    // Whether another pane may join this one (as a tab); the dragged or attached pane asks.
    virtual BOOL CanAcceptPane(const CBasePane* pane) const;
    // Whether this pane may be docked onto the target (a pane or a tab group).
    virtual BOOL CanBeDocked(CBasePane* target) const;
    // Whether a fixed pane hides while the frame shows a print preview.
    virtual BOOL HideInPrintPreviewMode() const { return TRUE; }

    // The pane's own state in the settings, below the application's registry base: the
    // section "BasePane-<id>" (visibility); derived panes keep more. profileName: a section
    // between the base and the pane's ("" none); index: kept for the framework's callers;
    // id: the pane's id when -1.
    virtual BOOL LoadState(LPCTSTR profileName = nullptr, int index = -1, UINT id = UINT(-1));
    virtual BOOL SaveState(LPCTSTR profileName = nullptr, int index = -1, UINT id = UINT(-1));

    // The frame whose layout the pane belongs to (the frame it docks in, also while floating).
    CFrameWnd* GetDockSiteFrameWnd() const;
    // Lays the pane's inside out again after its size changed.
    virtual void RecalcLayout() {}
    // Paints the pane's face (the look's pane colour); panes that draw themselves override it.
    virtual void DoPaint(CDC* dc);
    // Every message the frame pre-translates, offered first to its panes; TRUE keeps it from
    // the frame (a bar's keyboard tips, a pane's own keys).
    virtual BOOL PreTranslateFrameMessage(MSG* msg);

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    // The pane's section of the settings: "<kind>-<id>", below profileName when given.
    CString StateSection(LPCTSTR kind, LPCTSTR profileName, UINT id) const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    // The pane leaves its frame's layout with its window.
    afx_msg void OnDestroy();
    // A frame of the feature pack places its panes itself; a plain frame's layout message
    // still places the pane as a bar.
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);

    DWORD m_dwControlBarStyle = 0;
    DWORD m_dwEnabledAlignment = 0;

    DECLARE_MESSAGE_MAP()
};
