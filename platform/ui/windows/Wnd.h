// CWnd: a window. It owns one widget of the window system and receives that widget's input,
// painting, sizing, focus and timer events as the framework's messages, through its class's
// message map and WindowProc, with the framework's argument conventions (client coordinates,
// key flags, virtual-key codes). Messages between windows go the same way (SendMessage runs the
// handler at once, PostMessage queues it). A window is named by its handle (m_hWnd), which stays
// valid until the window is destroyed.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/messages/CmdTarget.h"

#include <memory>

class CDC;
class CFont;
class CRgn;
class CBrush;
class CMenu;
class CScrollBar;
class CFrameWnd;
class CDocument;
class CDocTemplate;
class CView;
class CDataExchange;
struct WindowState;

// What a frame passes down while it creates its view (and a template while it creates a frame).
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    bool operator==(const CWnd& other) const { return m_hWnd == other.m_hWnd; }
    bool operator!=(const CWnd& other) const { return m_hWnd != other.m_hWnd; }

    // The object of a live window handle, or null.
    static CWnd* FromHandle(HWND handle);
    static CWnd* FromHandlePermanent(HWND handle);
    // Places for SetWindowPos's insert-after argument.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    // Makes this object receive the messages of an existing window (a dialog's control); the
    // object that received them before lets go of it.
    BOOL SubclassWindow(HWND handle);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();
    BOOL Attach(HWND handle) { return SubclassWindow(handle); }
    HWND Detach() { return UnsubclassWindow(); }

    // ---- creation and destruction ----
    // className: a registered class (WndClass.h), a control's class ("BUTTON", "EDIT", ...), or
    // null for the framework's plain window class. For a child, rect is in the parent's client
    // coordinates and id its control id; for a top-level window, rect is in screen coordinates
    // (CW_USEDEFAULT lets the system place it) and parent its owner.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, CCreateContext* context = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, UINT id, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, LPVOID param = nullptr);
    // Sends WM_DESTROY, destroys the owned and child windows, then WM_NCDESTROY.
    virtual BOOL DestroyWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow() {}
    // After the window is gone (WM_NCDESTROY); windows that delete themselves do it here.
    virtual void PostNcDestroy() {}
    virtual void CalcWindowRect(LPRECT clientRect, UINT adjustType = 0);

    // ---- messages ----
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // What the window system does with a message no handler took.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Looks the message up in the map; FALSE when no handler took it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // WM_COMMAND: reflects a control's notification to the control, then routes the command.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A message this control sent its parent, offered back to the control first.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);
    // Sees input and posted messages before they are dispatched; TRUE keeps them from their
    // window. The framework offers them to the window they are for, then to its parents (and a
    // top-level window's owner) up to the main window.
    virtual BOOL PreTranslateMessage(MSG* msg);
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
    // The default handling of the message being handled, with its own arguments.
    LRESULT Default();
    static const MSG* GetCurrentMessage();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE,
                                  BOOL onlyPermanent = FALSE) const;

    // ---- relations ----
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* newParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner);
    CWnd* GetTopLevelParent() const;
    CWnd* GetTopLevelOwner() const;
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    // The window a modal dialog or message box should belong to: the parent's top-level window,
    // else the main window.
    static CWnd* GetSafeOwner(CWnd* parent = nullptr, HWND* topWindow = nullptr);
    CWnd* GetWindow(UINT command) const;
    CWnd* GetNextWindow(UINT direction = 2) const;
    CWnd* GetTopWindow() const;
    CWnd* GetDescendantWindow(int id, BOOL onlyPermanent = FALSE) const;
    BOOL IsChild(const CWnd* window) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    CWnd* GetDlgItem(int id) const;
    static CWnd* GetActiveWindow();
    CWnd* SetActiveWindow();
    static CWnd* GetForegroundWindow();
    BOOL SetForegroundWindow();
    void BringWindowToTop();
    // A top-level window of this program by class name and/or title (null matches any).
    static CWnd* FindWindow(LPCTSTR className, LPCTSTR windowName);
    static CWnd* WindowFromPoint(POINT screenPoint);
    CWnd* ChildWindowFromPoint(POINT clientPoint) const;

    // ---- state ----
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    // The previous visibility.
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    // The previous disabled state (TRUE when it was disabled).
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void SetWindowText(LPCTSTR text);
    int GetWindowText(LPTSTR buffer, int maxCount) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;
    // Files dropped on the window come as WM_DROPFILES (the WS_EX_ACCEPTFILES style).
    void DragAcceptFiles(BOOL accept = TRUE);
    // The clipboard, opened for this window (clipboard/Clipboard.h).
    BOOL OpenClipboard();

    // ---- geometry ----
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
    void MapWindowPoints(CWnd* to, LPRECT rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    void CenterWindow(CWnd* alternateOwner = nullptr);

    // ---- painting ----
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void InvalidateRgn(CRgn* region, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rect);
    void ValidateRgn(CRgn* region);
    // Paints the invalid area now (WM_PAINT before the call returns).
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rectUpdate = nullptr, CRgn* rgnUpdate = nullptr, UINT flags = 0x0105);
    BOOL GetUpdateRect(LPRECT rect, BOOL erase = FALSE);
    int GetUpdateRgn(CRgn* region, BOOL erase = FALSE);
    // The window shows and takes input only inside the region (window coordinates; for a
    // top-level window its client area, the window system keeping its frame); null lifts it. The
    // window takes the region over: the handle is ended, as the system owns it. 0 on failure.
    int SetWindowRgn(HRGN region, BOOL redraw);
    // Copies the window's region into region (which must exist); ERROR when it has none.
    int GetWindowRgn(HRGN region) const;
    // A context of the client area; give it back with ReleaseDC.
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* dc);
    CDC* BeginPaint(PAINTSTRUCT* paint);
    void EndPaint(const PAINTSTRUCT* paint);
    void SetRedraw(BOOL redraw = TRUE);
    // Moves the client area's pixels (and, without a scroll rectangle, the child windows) by
    // (dx, dy) and invalidates what it uncovers.
    void ScrollWindow(int dx, int dy, LPCRECT scrollRect = nullptr, LPCRECT clipRect = nullptr);

    // ---- scroll bars of the window (SB_HORZ, SB_VERT) or of a scroll bar control (SB_CTL) ----
    int GetScrollPos(int bar) const;
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
    void GetScrollRange(int bar, LPINT minPos, LPINT maxPos) const;
    void SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = 0x17) const;
    BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE);
    int GetScrollLimit(int bar) const;
    void ShowScrollBar(UINT bar, BOOL show = TRUE);
    BOOL EnableScrollBar(int bar, UINT arrows = 0);
    virtual CScrollBar* GetScrollBarCtrl(int bar) const;
    void EnableScrollBarCtrl(int bar, BOOL enable = TRUE);

    // ---- input ----
    // The window that had the focus.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    // WM_TIMER with id every elapse milliseconds (or the procedure); a second call with the same
    // id restarts it. Returns id, 0 on failure.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // ---- dialog items ----
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId);
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, LPTSTR buffer, int maxCount) const;
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;
    // Dialog units of this dialog's font to pixels.
    void MapDialogRect(LPRECT rect) const;
    // Exchanges the members with the controls (DoDataExchange); FALSE when a value failed its
    // check (the user has been told).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);
    // Enables, checks and labels the child controls by the update handlers of their ids.
    void UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler);
    // A modal loop on this window until EndModalLoop.
    int RunModalLoop(DWORD flags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int result);

    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = 0);

protected:
    // ---- the handlers of the window messages; each does the default handling ----
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMButtonDown(UINT flags, CPoint point);
    afx_msg void OnMButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg void OnKillFocus(CWnd* newWindow);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    afx_msg void OnDeleteItem(int id, LPDELETEITEMSTRUCT item);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnEnable(BOOL enable);
    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnActivateApp(BOOL active, DWORD threadId);
    afx_msg UINT OnPowerBroadcast(UINT event, LPARAM data);
    afx_msg BOOL OnDeviceChange(UINT event, DWORD_PTR data);
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg void OnCaptureChanged(CWnd* window);
    afx_msg void OnDropFiles(HDROP drop);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* focusWindow);
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);

    int m_nModalResult = -1;
    BOOL m_bInModalLoop = FALSE;

    DECLARE_MESSAGE_MAP()

private:
    friend struct WindowAccess;
    // The places of the insert-after argument.
    explicit CWnd(HWND place);
    std::shared_ptr<WindowState> m_state;
};

// The window functions on handles. A handle that names no window does nothing and answers 0.
BOOL IsWindow(HWND window);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Ends the running message loop of the application with the exit code.
void PostQuitMessage(int exitCode);
// The number of a message known by name; the same name always gives the same number (0xC000 to
// 0xFFFF), so programs of the suite agree on it.
UINT RegisterWindowMessage(LPCTSTR name);
HWND GetParent(HWND window);
HWND GetFocus();
HWND SetFocus(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL ShowWindow(HWND window, int command);
BOOL DestroyWindow(HWND window);
int GetDlgCtrlID(HWND window);
HWND GetDlgItem(HWND dialog, int id);
BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
BOOL UpdateWindow(HWND window);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL GetWindowRect(HWND window, LPRECT rect);
// A top-level window of this program by class and/or title; else, by class alone, another
// program of the suite (system/Programs.h).
HWND FindWindow(LPCTSTR className, LPCTSTR windowName);
BOOL IsIconic(HWND window);
// The window's innermost modal window, or the window itself.
HWND GetLastActivePopup(HWND window);
// Activates the window; another program's is restored and brought forward by that program.
BOOL SetForegroundWindow(HWND window);
int GetClassName(HWND window, LPTSTR buffer, int maxCount);
HWND GetCapture();
BOOL ReleaseCapture();
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
DWORD GetMessageTime();
POINT GetMessagePos();
// Metrics of the screen and of window parts (SM_...).
int GetSystemMetrics(int index);
// SPI_GETWORKAREA alone: the primary screen less the desktop's panels, into the RECT at value.
constexpr UINT SPI_GETWORKAREA = 0x0030;
BOOL SystemParametersInfo(UINT action, UINT param, LPVOID value, UINT winIni);
BOOL IsChild(HWND parent, HWND window);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CXMAXIMIZED = 61;
constexpr int SM_CYMAXIMIZED = 62;
constexpr int SM_CXDRAG = 68;
constexpr int SM_CYDRAG = 69;
constexpr int SM_CMOUSEBUTTONS = 43;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;
