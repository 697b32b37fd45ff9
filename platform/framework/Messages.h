// Window messages and the notification codes of the controls, with the framework's values: the
// Parts and the programs of the suite exchange them by number.
#pragma once

#include "platform/framework/UiTypes.h"

// Names the window messages by number, and beside them the values that travel in a message's
// parameters or come back as its answer. These are compile-time constants with no state, so a
// changed value reaches every sender and receiver built with it and must agree on both sides. Many
// groups start again from 0 or 1, so a code has meaning only together with its message and the
// kind of control that sent it. Controls notify in two ways: small positive codes travel with
// WM_COMMAND, while the WM_NOTIFY codes count down from zero in unsigned arithmetic.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_DELETEITEM = 0x002D;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_COMPAREITEM = 0x0039;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
// The list is not strictly in numeric order: this 0x0218 stands among the 0x00xx messages. Search
// for the value, not the place, before giving a number to a new message.
constexpr UINT WM_POWERBROADCAST = 0x0218;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_CONTEXTMENU = 0x007B;
// wParam: GWL_STYLE or GWL_EXSTYLE; lParam: the STYLESTRUCT (its new style may be changed while
// changing).
constexpr UINT WM_STYLECHANGING = 0x007C;
constexpr UINT WM_STYLECHANGED = 0x007D;
constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_GETDLGCODE = 0x0087;
// A range bound, not a message of its own: it equals WM_KEYDOWN, so a switch cannot have a case
// for both. A test from here to WM_KEYLAST takes in the plain and the Alt (SYS) key messages
// alike.
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_ENTERIDLE = 0x0121;
// The one map entry of the WM_CTLCOLOR... messages (ON_WM_CTLCOLOR).
constexpr UINT WM_CTLCOLOR = 0x0019;
// The seven messages from here to WM_CTLCOLORSTATIC are consecutive and in the order of the
// CTLCOLOR_ kinds, so the kind is the message minus this one: 0x0138 - 0x0132 = 6,
// CTLCOLOR_STATIC. Keep both lists in step.
constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
// The lower bound of the mouse range, equal to WM_MOUSEMOVE. The range ends with the wheel at
// 0x020A, so WM_CAPTURECHANGED (0x0215) and WM_MOUSELEAVE (0x02A3) fall outside a range test and
// need their own.
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELAST = 0x020A;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_DEVICECHANGE = 0x0219;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTECHANGED = 0x0311;
constexpr UINT WM_USER = 0x0400;
// Reflected messages lie above this base too: WM_COMMAND reflected is 0xBC00 + 0x0111 = 0xBD11. A
// program's own messages numbered from here should stay below WM_REFLECT_BASE to keep clear of
// them.
constexpr UINT WM_APP = 0x8000;

// The framework's private messages.
constexpr UINT WM_SIZEPARENT = 0x0361;
// These private numbers lie below WM_USER, so a window class that numbers its own messages from
// WM_USER upwards does not collide with them.
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
constexpr UINT WM_INITIALUPDATE = 0x0364;
constexpr UINT WM_COMMANDHELP = 0x0365;
constexpr UINT WM_KICKIDLE = 0x036A;
constexpr UINT WM_POPMESSAGESTRING = 0x0375;
// A control's own handling of what it sent its parent: the parent's message plus this base.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// WM_SIZE kinds.
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;
// WM_ACTIVATE states.
constexpr UINT WA_INACTIVE = 0;
// The state is the low word of wParam; the high word tells whether the window is minimized, so the
// whole wParam must not be compared with these. Both active states are nonzero.
constexpr UINT WA_ACTIVE = 1;
constexpr UINT WA_CLICKACTIVE = 2;
// WM_MOUSEACTIVATE answers.
constexpr int MA_ACTIVATE = 1;
// The EAT answers discard the mouse click that caused the question, so the window does not get its
// button message. Whether the window is activated is the separate choice between the two pairs.
constexpr int MA_ACTIVATEANDEAT = 2;
constexpr int MA_NOACTIVATE = 3;
constexpr int MA_NOACTIVATEANDEAT = 4;
// Hit-test codes.
constexpr int HTERROR = -2;
// Negative codes mean the result of a hit test must be kept in a signed type. This one passes the
// test on to a window underneath.
constexpr int HTTRANSPARENT = -1;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTHSCROLL = 6;
constexpr int HTVSCROLL = 7;
// The eight sizing edges and corners run without a gap from 10 to 17, so a range from HTLEFT to
// HTBOTTOMRIGHT covers them all.
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;
// WM_SETICON sizes.
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;
// Power events of WM_POWERBROADCAST.
constexpr WPARAM PBT_APMRESUMESUSPEND = 7;
// WM_GETDLGCODE answers.
constexpr UINT DLGC_WANTARROWS = 0x0001;
// The answers are bits and may be joined: arrows and Tab together are 0x0001 | 0x0002 = 0x0003.
// Keys not asked for stay with the dialog's own keyboard navigation.
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;
// The same bit as DLGC_WANTALLKEYS, so the answer cannot tell the two names apart.
constexpr UINT DLGC_WANTMESSAGE = 0x0004;
constexpr UINT DLGC_HASSETSEL = 0x0008;
constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr UINT DLGC_RADIOBUTTON = 0x0040;
constexpr UINT DLGC_WANTCHARS = 0x0080;
constexpr UINT DLGC_STATIC = 0x0100;
constexpr UINT DLGC_BUTTON = 0x2000;
// WM_CTLCOLOR kinds (the framework's OnCtlColor nCtlColor).
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// Scroll codes of WM_HSCROLL and WM_VSCROLL.
constexpr UINT SB_LINEUP = 0;
// Horizontal and vertical names share their values, so the message, WM_HSCROLL or WM_VSCROLL,
// gives the direction.
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
// Sent repeatedly while the thumb is dragged, whereas SB_THUMBPOSITION comes when it is let go. A
// view that handles just the latter does not move during the drag.
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;
// Trackbar codes (the same messages).
constexpr UINT TB_LINEUP = 0;
// The trackbar codes have the numbers of the matching SB_ codes, up to 8 for the end of the
// action. A handler shared by scroll bars and sliders must look at the sending control to know
// which it has.
constexpr UINT TB_LINEDOWN = 1;
constexpr UINT TB_PAGEUP = 2;
constexpr UINT TB_PAGEDOWN = 3;
constexpr UINT TB_THUMBPOSITION = 4;
constexpr UINT TB_THUMBTRACK = 5;
constexpr UINT TB_TOP = 6;
constexpr UINT TB_BOTTOM = 7;
constexpr UINT TB_ENDTRACK = 8;

// Command notifications (the high word of WM_COMMAND's wParam).
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_PAINT = 1;
constexpr UINT BN_DBLCLK = 5;
constexpr UINT BN_DOUBLECLICKED = BN_DBLCLK;
constexpr UINT BN_SETFOCUS = 6;
constexpr UINT BN_KILLFOCUS = 7;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
// EN_UPDATE comes before the edit control shows the altered text, EN_CHANGE after, although their
// numbers run the other way.
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT EN_MAXTEXT = 0x0501;
constexpr UINT EN_HSCROLL = 0x0601;
constexpr UINT EN_VSCROLL = 0x0602;
// Combo box and list box codes overlap with different meanings: 4 is CBN_KILLFOCUS but
// LBN_SETFOCUS, and 5 is CBN_EDITCHANGE but LBN_KILLFOCUS. The control's id has to be matched
// along with the code.
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_EDITUPDATE = 6;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT CBN_SELENDOK = 9;
constexpr UINT CBN_SELENDCANCEL = 10;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT LBN_SELCANCEL = 3;
constexpr UINT LBN_SETFOCUS = 4;
constexpr UINT LBN_KILLFOCUS = 5;
constexpr UINT STN_CLICKED = 0;
constexpr UINT STN_DBLCLK = 1;
constexpr UINT STN_ENABLE = 2;
constexpr UINT STN_DISABLE = 3;

// WM_NOTIFY codes.
constexpr UINT NM_FIRST = 0u;
// Subtracting from an unsigned zero wraps, which the language defines: 0u - 1 is 0xFFFFFFFF, the
// bits of -1 in a 32-bit int. Compare these codes as UINT; a test such as "less than zero" is
// false for every one of them.
constexpr UINT NM_OUTOFMEMORY = NM_FIRST - 1;
constexpr UINT NM_CLICK = NM_FIRST - 2;
constexpr UINT NM_DBLCLK = NM_FIRST - 3;
constexpr UINT NM_RETURN = NM_FIRST - 4;
constexpr UINT NM_RCLICK = NM_FIRST - 5;
constexpr UINT NM_RDBLCLK = NM_FIRST - 6;
constexpr UINT NM_SETFOCUS = NM_FIRST - 7;
constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;
constexpr UINT NM_CUSTOMDRAW = NM_FIRST - 12;
constexpr UINT LVN_FIRST = 0u - 100u;
// The first code of a family is its base itself, here 0u - 100 = 0xFFFFFF9C. This one is sent
// before the item changes and its answer can refuse the change; LVN_ITEMCHANGED comes afterwards.
constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3;
constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4;
constexpr UINT LVN_BEGINLABELEDIT = LVN_FIRST - 5;
constexpr UINT LVN_ENDLABELEDIT = LVN_FIRST - 6;
constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;
constexpr UINT LVN_BEGINDRAG = LVN_FIRST - 9;
constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;
// A header control's (a report list's column headings); the list's owner hears them.
constexpr UINT HDN_FIRST = 0u - 300u;
constexpr UINT HDN_BEGINTRACKA = HDN_FIRST - 6;
// The A and W forms are different numbers, 0u - 306 and 0u - 326. The plain name below stands for
// the A form, so a handler for it does not match a W notification.
constexpr UINT HDN_BEGINTRACKW = HDN_FIRST - 26;
constexpr UINT HDN_BEGINTRACK = HDN_BEGINTRACKA;
constexpr UINT TVN_FIRST = 0u - 400u;
// Asked before the selection moves, and a nonzero answer keeps it where it is; TVN_SELCHANGED
// reports the move once made.
constexpr UINT TVN_SELCHANGING = TVN_FIRST - 1;
constexpr UINT TVN_SELCHANGED = TVN_FIRST - 2;
constexpr UINT TVN_ITEMEXPANDING = TVN_FIRST - 5;
constexpr UINT TVN_ITEMEXPANDED = TVN_FIRST - 6;
constexpr UINT TVN_DELETEITEM = TVN_FIRST - 9;
constexpr UINT TTN_FIRST = 0u - 520u;
constexpr UINT TTN_GETDISPINFO = TTN_FIRST - 0;
// Three names for one value: a single handler serves them all, and a second entry under another
// name would be a duplicate.
constexpr UINT TTN_NEEDTEXT = TTN_GETDISPINFO;
constexpr UINT TTN_NEEDTEXTA = TTN_GETDISPINFO;
constexpr UINT TTN_SHOW = TTN_FIRST - 1;
constexpr UINT TTN_POP = TTN_FIRST - 2;
constexpr UINT TCN_FIRST = 0u - 550u;
constexpr UINT TCN_KEYDOWN = TCN_FIRST - 0;
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
// Comes before TCN_SELCHANGE despite its later place: the current tab is still the old one, and a
// nonzero answer keeps it.
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;
constexpr UINT UDN_FIRST = 0u - 721u;
// Sent before the position changes, so the handler can alter the step or refuse it with a nonzero
// answer.
constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;

// Owner-drawn items (DRAWITEMSTRUCT).
constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_STATIC = 5;
constexpr UINT ODT_TAB = 101;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
// The actions and the ODS_ states are bits that can occur together, so test them with a mask
// rather than for equality.
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_DEFAULT = 0x0020;
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;
constexpr UINT ODS_HOTLIGHT = 0x0040;
constexpr UINT ODS_NOFOCUSRECT = 0x0200;

// The stages of custom drawing (NM_CUSTOMDRAW) and the answers.
constexpr DWORD CDDS_PREPAINT = 0x00000001;
constexpr DWORD CDDS_POSTPAINT = 0x00000002;
constexpr DWORD CDDS_ITEM = 0x00010000;
// A stage is a joined value, 0x00010000 | 0x00000001 = 0x00010001. Compare the whole stage:
// testing just the CDDS_PREPAINT bit would take an item's stage for that of the whole control.
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
// Joined to an item stage: a subitem before painting is CDDS_ITEMPREPAINT | CDDS_SUBITEM =
// 0x00030001.
constexpr DWORD CDDS_SUBITEM = 0x00020000;
constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
constexpr LRESULT CDRF_NEWFONT = 0x00000002;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x00000010;
// Answered at the control's CDDS_PREPAINT to be told of each item; without it the item stages do
// not come.
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x00000020;
// The same value as CDRF_NOTIFYITEMDRAW: the stage being answered tells them apart, and given for
// an item it asks for the item's subitems.
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x00000020;
constexpr UINT CDIS_SELECTED = 0x0001;
constexpr UINT CDIS_GRAYED = 0x0002;
constexpr UINT CDIS_DISABLED = 0x0004;
constexpr UINT CDIS_CHECKED = 0x0008;
constexpr UINT CDIS_FOCUS = 0x0010;

// Commands of the framework's routing (CCmdTarget::OnCmdMsg's nCode).
constexpr int CN_COMMAND = 0;
// Negative, so it cannot equal a notification code taken from the unsigned high word of wParam.
// CN_COMMAND is 0, as BN_CLICKED is, which lets a button's click and a menu choice be routed as
// the same command.
constexpr int CN_UPDATE_COMMAND_UI = -1;
