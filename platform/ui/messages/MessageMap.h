// Message maps: a class says which messages and commands it handles, in its source:
//
//     BEGIN_MESSAGE_MAP(CMyView, CScrollView)
//         ON_WM_LBUTTONDOWN()
//         ON_COMMAND(ID_EDIT_COPY, &CMyView::OnEditCopy)
//         ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CMyView::OnUpdateEditCopy)
//     END_MESSAGE_MAP()
//
// and DECLARE_MESSAGE_MAP() in its body. Each entry holds a small invoker that unpacks the
// message for the handler's signature, so a handler of the wrong signature does not compile.
// Window-message handlers have the framework's names (OnLButtonDown for ON_WM_LBUTTONDOWN);
// command and notification handlers are given as pointers to members. The map itself and its
// command entries are the windowless framework's (platform/framework/CommandMap.h); the window
// messages, control notifications and reflected messages are added here.
#pragma once

#include "platform/framework/CommandMap.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/windows/Wnd.h"

class CScrollBar;

// Unpacking the arguments of the window messages.
namespace AfxArgs {
inline CPoint Point(LPARAM l) { return CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)); }
inline CWnd* Wnd(UINT_PTR handle) { return CWnd::FromHandle(reinterpret_cast<HWND>(handle)); }
inline CDC* Dc(UINT_PTR handle) { return CDC::FromHandle(reinterpret_cast<HDC>(handle)); }
// The framework hands any control that scrolls (a slider, a spin button) over as a scroll bar;
// handlers cast it back to what they know it is.
inline CScrollBar* ScrollBar(LPARAM handle) { return reinterpret_cast<CScrollBar*>(Wnd(UINT_PTR(handle))); }
} // namespace AfxArgs

// One entry for a window message; the statements see the object as p_ and the call as c_.
#define AFX_WM_ENTRY(message, ...)                                                                         \
    {message, 0, 0, 0, nullptr,                                                                            \
     [](CCmdTarget* t_, [[maybe_unused]] AFX_MSGCALL& c_) -> BOOL {                                        \
         [[maybe_unused]] auto* p_ = static_cast<ThisClass*>(t_);                                          \
         __VA_ARGS__;                                                                                      \
         return TRUE;                                                                                      \
     }},

#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, c_.result = p_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c_.lParam)))
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, p_->OnDestroy())
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, p_->OnNcDestroy())
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, p_->OnClose())
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, p_->OnSize(UINT(c_.wParam), LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, p_->OnMove(GET_X_LPARAM(c_.lParam), GET_Y_LPARAM(c_.lParam)))
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, p_->OnPaint())
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, c_.result = p_->OnEraseBkgnd(AfxArgs::Dc(c_.wParam)))
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, p_->OnTimer(UINT_PTR(c_.wParam)))
#define ON_WM_HSCROLL()                                                                                    \
    AFX_WM_ENTRY(WM_HSCROLL, p_->OnHScroll(LOWORD(c_.wParam), UINT(short(HIWORD(c_.wParam))),               \
                                           AfxArgs::ScrollBar(c_.lParam)))
#define ON_WM_VSCROLL()                                                                                    \
    AFX_WM_ENTRY(WM_VSCROLL, p_->OnVScroll(LOWORD(c_.wParam), UINT(short(HIWORD(c_.wParam))),               \
                                           AfxArgs::ScrollBar(c_.lParam)))
#define AFX_MOUSE_ENTRY(message, handler)                                                                  \
    AFX_WM_ENTRY(message, p_->handler(UINT(c_.wParam), AfxArgs::Point(c_.lParam)))
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEWHEEL()                                                                                 \
    AFX_WM_ENTRY(WM_MOUSEWHEEL, c_.result = p_->OnMouseWheel(GET_KEYSTATE_WPARAM(c_.wParam),                \
                                                             GET_WHEEL_DELTA_WPARAM(c_.wParam),             \
                                                             AfxArgs::Point(c_.lParam)))
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY(WM_MOUSELEAVE, p_->OnMouseLeave())
#define AFX_KEY_ENTRY(message, handler)                                                                    \
    AFX_WM_ENTRY(message, p_->handler(UINT(c_.wParam), LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, p_->OnSetFocus(AfxArgs::Wnd(c_.wParam)))
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, p_->OnKillFocus(AfxArgs::Wnd(c_.wParam)))
#define ON_WM_SETCURSOR()                                                                                  \
    AFX_WM_ENTRY(WM_SETCURSOR, c_.result = p_->OnSetCursor(AfxArgs::Wnd(c_.wParam), LOWORD(c_.lParam),      \
                                                           HIWORD(c_.lParam)))
#define ON_WM_CONTEXTMENU()                                                                                \
    AFX_WM_ENTRY(WM_CONTEXTMENU, p_->OnContextMenu(AfxArgs::Wnd(c_.wParam), AfxArgs::Point(c_.lParam)))
#define ON_WM_GETMINMAXINFO()                                                                              \
    AFX_WM_ENTRY(WM_GETMINMAXINFO, p_->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(c_.lParam)))
// One entry for all WM_CTLCOLOR... messages; the kind (CTLCOLOR_EDIT, CTLCOLOR_STATIC, ...) rides
// in the call's extra field.
#define ON_WM_CTLCOLOR()                                                                                   \
    AFX_WM_ENTRY(WM_CTLCOLOR, c_.result = reinterpret_cast<LRESULT>(p_->OnCtlColor(                         \
                                  AfxArgs::Dc(c_.wParam), AfxArgs::Wnd(UINT_PTR(c_.lParam)), \
                                  UINT(reinterpret_cast<UINT_PTR>(c_.pExtra)))))
#define ON_WM_DRAWITEM()                                                                                   \
    AFX_WM_ENTRY(WM_DRAWITEM, p_->OnDrawItem(int(c_.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(c_.lParam)))
#define ON_WM_MEASUREITEM()                                                                                \
    AFX_WM_ENTRY(WM_MEASUREITEM,                                                                           \
                 p_->OnMeasureItem(int(c_.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(c_.lParam)))
#define ON_WM_DELETEITEM()                                                                                 \
    AFX_WM_ENTRY(WM_DELETEITEM, p_->OnDeleteItem(int(c_.wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(c_.lParam)))
#define ON_WM_WINDOWPOSCHANGING()                                                                          \
    AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, p_->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(c_.lParam)))
#define ON_WM_WINDOWPOSCHANGED()                                                                           \
    AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, p_->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(c_.lParam)))
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, p_->OnShowWindow(BOOL(c_.wParam), UINT(c_.lParam)))
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, p_->OnEnable(BOOL(c_.wParam)))
#define ON_WM_MOUSEACTIVATE()                                                                              \
    AFX_WM_ENTRY(WM_MOUSEACTIVATE, c_.result = p_->OnMouseActivate(AfxArgs::Wnd(c_.wParam),                 \
                                                                   LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, c_.result = p_->OnNcHitTest(AfxArgs::Point(c_.lParam)))
#define ON_WM_ACTIVATE()                                                                                   \
    AFX_WM_ENTRY(WM_ACTIVATE, p_->OnActivate(LOWORD(c_.wParam), AfxArgs::Wnd(UINT_PTR(c_.lParam)),          \
                                             BOOL(HIWORD(c_.wParam))))
#define ON_WM_ACTIVATEAPP() AFX_WM_ENTRY(WM_ACTIVATEAPP, p_->OnActivateApp(BOOL(c_.wParam), DWORD(c_.lParam)))
#define ON_WM_POWERBROADCAST()                                                                             \
    AFX_WM_ENTRY(WM_POWERBROADCAST, c_.result = p_->OnPowerBroadcast(UINT(c_.wParam), c_.lParam))
#define ON_WM_DEVICECHANGE()                                                                               \
    AFX_WM_ENTRY(WM_DEVICECHANGE, c_.result = p_->OnDeviceChange(UINT(c_.wParam), DWORD_PTR(c_.lParam)))
#define ON_WM_HELPINFO() AFX_WM_ENTRY(WM_HELP, c_.result = p_->OnHelpInfo(reinterpret_cast<HELPINFO*>(c_.lParam)))
#define ON_WM_CAPTURECHANGED() AFX_WM_ENTRY(WM_CAPTURECHANGED, p_->OnCaptureChanged(AfxArgs::Wnd(UINT_PTR(c_.lParam))))
#define ON_WM_DROPFILES() AFX_WM_ENTRY(WM_DROPFILES, p_->OnDropFiles(reinterpret_cast<HDROP>(c_.wParam)))
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, c_.result = p_->OnGetDlgCode())
#define ON_WM_QUERYNEWPALETTE() AFX_WM_ENTRY(WM_QUERYNEWPALETTE, c_.result = p_->OnQueryNewPalette())
#define ON_WM_PALETTECHANGED() AFX_WM_ENTRY(WM_PALETTECHANGED, p_->OnPaletteChanged(AfxArgs::Wnd(c_.wParam)))
#define ON_WM_INITMENUPOPUP()                                                                              \
    AFX_WM_ENTRY(WM_INITMENUPOPUP, p_->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(c_.wParam)),   \
                                                       LOWORD(c_.lParam), BOOL(HIWORD(c_.lParam))))
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY(WM_SYSCOMMAND, p_->OnSysCommand(UINT(c_.wParam), c_.lParam))

// Control notifications through WM_COMMAND (code in the high word).
#define ON_CONTROL(code, id, memberFxn) AFX_CMD_ENTRY(WM_COMMAND, code, id, id, (p_->*(memberFxn))(); return TRUE)
#define ON_CONTROL_RANGE(code, id, lastId, memberFxn)                                                      \
    AFX_CMD_ENTRY(WM_COMMAND, code, id, lastId, (p_->*(memberFxn))(c_.nID); return TRUE)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// Notifications through WM_NOTIFY: void (NMHDR*, LRESULT*) handlers; ranges and _EX forms take
// the control id first.
#define AFX_NOTIFY_ENTRY(message, code, id, lastId, ...)                                                   \
    AFX_CMD_ENTRY(message, WORD(code), id, lastId, auto* n_ = static_cast<AFX_NOTIFY*>(c_.pExtra);         \
                  __VA_ARGS__)
#define ON_NOTIFY(code, id, memberFxn)                                                                     \
    AFX_NOTIFY_ENTRY(WM_NOTIFY, code, id, id, (p_->*(memberFxn))(n_->pNMHDR, n_->pResult); return TRUE)
#define ON_NOTIFY_RANGE(code, id, lastId, memberFxn)                                                       \
    AFX_NOTIFY_ENTRY(WM_NOTIFY, code, id, lastId, (p_->*(memberFxn))(c_.nID, n_->pNMHDR, n_->pResult);     \
                     return TRUE)
#define ON_NOTIFY_EX(code, id, memberFxn)                                                                  \
    AFX_NOTIFY_ENTRY(WM_NOTIFY, code, id, id, return (p_->*(memberFxn))(c_.nID, n_->pNMHDR, n_->pResult))
#define ON_NOTIFY_EX_RANGE(code, id, lastId, memberFxn)                                                    \
    AFX_NOTIFY_ENTRY(WM_NOTIFY, code, id, lastId, return (p_->*(memberFxn))(c_.nID, n_->pNMHDR, n_->pResult))

// What a control sent its parent, handled by the control itself. The _EX forms answer FALSE to
// let the parent handle it too.
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, (p_->*(memberFxn))(); return TRUE)
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                                             \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, return (p_->*(memberFxn))())
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                 \
    AFX_NOTIFY_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, (p_->*(memberFxn))(n_->pNMHDR, n_->pResult); \
                     return TRUE)
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                              \
    AFX_NOTIFY_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, return (p_->*(memberFxn))(n_->pNMHDR, n_->pResult))
// HBRUSH CtlColor(CDC*, UINT kind): the control's own colours.
#define ON_WM_CTLCOLOR_REFLECT()                                                                           \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR,                                                            \
                 c_.result = reinterpret_cast<LRESULT>(p_->CtlColor(AfxArgs::Dc(c_.wParam), UINT(c_.lParam))))
// void HScroll(UINT code, UINT pos) and VScroll: a scrolling control's own scrolling.
#define ON_WM_HSCROLL_REFLECT()                                                                            \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, p_->HScroll(LOWORD(c_.wParam), UINT(short(HIWORD(c_.wParam)))))
#define ON_WM_VSCROLL_REFLECT()                                                                            \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, p_->VScroll(LOWORD(c_.wParam), UINT(short(HIWORD(c_.wParam)))))
