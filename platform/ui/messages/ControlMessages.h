// The messages and records of the controls, with the framework's values: the control classes
// send them, and programs may send them to a control directly.
#pragma once

#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/UiTypes.h"

// Buttons.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT BM_GETIMAGE = 0x00F6;
constexpr UINT BM_SETIMAGE = 0x00F7;
// Statics.
constexpr UINT STM_SETICON = 0x0170;
constexpr UINT STM_GETICON = 0x0171;
constexpr UINT STM_SETIMAGE = 0x0172;
constexpr UINT STM_GETIMAGE = 0x0173;
// Dialogs.
constexpr UINT DM_GETDEFID = WM_USER + 0;
// Numbers from WM_USER up are private to a window class, and the groups here overlap: WM_USER + 1
// is also TBM_GETRANGEMIN, PBM_SETRANGE and TTM_ACTIVATE. The receiving window decides the
// meaning, and one switch cannot take two of them.
constexpr UINT DM_SETDEFID = WM_USER + 1;
// High word of DM_GETDEFID's answer, with the button's ID in the low word: ID 1 comes back as
// 0x534B0001, so an answer of 0 means no default button.
constexpr WORD DC_HASDEFID = 0x534B;

// Edits (and rich edits in plain text use).
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_LINESCROLL = 0x00B6;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_LINEINDEX = 0x00BB;
constexpr UINT EM_LINELENGTH = 0x00C1;
constexpr UINT EM_REPLACESEL = 0x00C2;
// The first WORD of the buffer gives its capacity before the call, and the copied line has no
// terminating zero, so the caller ends it at the returned length.
constexpr UINT EM_GETLINE = 0x00C4;
constexpr UINT EM_LIMITTEXT = 0x00C5;
// A second name for the same number, so a switch can have a case for only one of the two.
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_UNDO = 0x00C7;
constexpr UINT EM_LINEFROMCHAR = 0x00C9;
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_SETMARGINS = 0x00D3;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr DWORD ENM_CHANGE = 0x00000001;
constexpr DWORD ENM_UPDATE = 0x00000002;
// Rich edits' own: the selection and the text in UTF-16 units, a paragraph mark ('\r') one unit.
constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_GETTEXTEX = WM_USER + 94;
constexpr UINT EM_SETTEXTEX = WM_USER + 97;
constexpr DWORD GT_DEFAULT = 0;
constexpr DWORD ST_DEFAULT = 0;
constexpr DWORD ST_SELECTION = 2;
constexpr UINT CP_UTF16 = 1200;
// cpMax lies one past the last unit, so equal ends are a caret. In "a\rb" the range 1 to 2 is the
// paragraph mark alone; 0 to -1 stands for the whole text.
struct CHARRANGE {
    LONG cpMin;
    LONG cpMax;
};
// Only code page 1200 is offered: the buffer is UTF-16, cb its size in bytes.
struct GETTEXTEX {
    DWORD cb;
    DWORD flags;
    UINT codepage;
    const char* lpDefaultChar;
    BOOL* lpUsedDefChar;
};
struct SETTEXTEX {
    DWORD flags;
    UINT codepage;
};
// Character formats of a rich edit: of the selection's first character (get), of the selection or
// the text typed next (set, SCF_SELECTION), or of the whole field's default (SCF_DEFAULT). The
// members that dwMask names are read or written; yHeight in twips.
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr WPARAM SCF_DEFAULT = 0x0000;
constexpr WPARAM SCF_SELECTION = 0x0001;
// A CFM_ bit says that the matching member or effect counts, a CFE_ bit gives the effect's value.
// To turn bold off, set CFM_BOLD in dwMask and leave CFE_BOLD out of dwEffects; without the mask
// bit, bold stays as it was.
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_WEIGHT = 0x00400000;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x00000001;
constexpr DWORD CFE_ITALIC = 0x00000002;
constexpr int kFaceNameLength = 32;
struct CHARFORMAT2A {
    UINT cbSize = sizeof(CHARFORMAT2A);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    // Twenty twips make a point, so 10 points are 200.
    LONG yHeight = 0;
    LONG yOffset = 0;
    COLORREF crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    char szFaceName[kFaceNameLength] = {};
    WORD wWeight = 0;
};

// Combo boxes.
constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_SETEDITSEL = 0x0142;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
// The message carries no buffer size, so ask CB_GETLBTEXTLEN first and allow one byte more for the
// terminating zero.
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
// Matches the beginning of an item, while CB_FINDSTRINGEXACT wants the whole text; the search
// starts after the index in wParam, so -1 starts it at the top.
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_SETITEMHEIGHT = 0x0153;
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;
// Stands for a failure and, from CB_GETCURSEL, for no selection. Item data of -1 cannot be told
// from it either.
constexpr int CB_ERR = -1;
constexpr int CB_OKAY = 0;

// List boxes.
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
// For lists with multiple selection: wParam is on or off and lParam the index, -1 for all rows.
// LB_SETCURSEL serves single selection and takes the index in wParam.
constexpr UINT LB_SETSEL = 0x0185;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_GETSELCOUNT = 0x0190;
constexpr UINT LB_GETSELITEMS = 0x0191;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMRECT = 0x0198;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr UINT LB_ITEMFROMPOINT = 0x01A9;
constexpr int LB_ERR = -1;
constexpr int LB_OKAY = 0;

// Scroll bar controls.
constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

// Trackbars (sliders).
constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETTIC = WM_USER + 4;
constexpr UINT TBM_SETPOS = WM_USER + 5;
// Packs the minimum in the low word and the maximum in the high word of lParam, so each has 16
// bits; wider limits go through TBM_SETRANGEMIN and TBM_SETRANGEMAX.
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TBM_CLEARTICS = WM_USER + 9;
constexpr UINT TBM_SETTICFREQ = WM_USER + 20;
constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
constexpr UINT TBM_GETLINESIZE = WM_USER + 24;

// Up-down (spin) controls.
constexpr UINT UDM_SETRANGE = WM_USER + 101;
// The 16-bit range packs the maximum in the low word and the minimum in the high word, the reverse
// of a trackbar's range.
constexpr UINT UDM_GETRANGE = WM_USER + 102;
constexpr UINT UDM_SETPOS = WM_USER + 103;
constexpr UINT UDM_GETPOS = WM_USER + 104;
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETACCEL = WM_USER + 107;
constexpr UINT UDM_GETACCEL = WM_USER + 108;
constexpr UINT UDM_SETBASE = WM_USER + 109;
constexpr UINT UDM_GETBASE = WM_USER + 110;
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;
constexpr int UD_MAXVAL = 0x7FFF;
// This is -32767, not -32768, so the 16-bit range is symmetric about 0; the messages ending in 32
// go beyond it.
constexpr int UD_MINVAL = -UD_MAXVAL;
// From nSec seconds of holding an arrow down, each step moves by nInc.
struct UDACCEL {
    // With the entries {0, 1} and {2, 5} an arrow held down moves by ones for two seconds and by
    // fives from then on.
    UINT nSec;
    UINT nInc;
};
using LPUDACCEL = UDACCEL*;
// Describes a change not yet made: iPos is the value still in force and iDelta the proposed step,
// so iPos 7 and iDelta -1 lead to 6.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;

// Progress bars.
constexpr UINT PBM_SETRANGE = WM_USER + 1;
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_DELTAPOS = WM_USER + 3;
constexpr UINT PBM_SETSTEP = WM_USER + 4;
// Advances by the amount of PBM_SETSTEP and starts again from the low end once past the high one.
constexpr UINT PBM_STEPIT = WM_USER + 5;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETRANGE = WM_USER + 7;
constexpr UINT PBM_GETPOS = WM_USER + 8;
constexpr UINT PBM_SETBARCOLOR = WM_USER + 9;
struct PBRANGE {
    int iLow;
    int iHigh;
};

// Custom drawing (NM_CUSTOMDRAW).
struct NMCUSTOMDRAW {
    // Stands first, here and in the other notification records, so that a pointer to NMHDR can be
    // cast to the full record once the notification's code is known.
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    DWORD_PTR dwItemSpec;
    UINT uItemState;
    LPARAM lItemlParam;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

// Tab controls.
constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETIMAGELIST = TCM_FIRST + 2;
constexpr UINT TCM_SETIMAGELIST = TCM_FIRST + 3;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_GETITEM = TCM_FIRST + 5;
constexpr UINT TCM_SETITEM = TCM_FIRST + 6;
constexpr UINT TCM_INSERTITEM = TCM_FIRST + 7;
constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
// TRUE in wParam turns a display area into the window rectangle that surrounds it; FALSE goes from
// window to display area.
constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
// The value is 0x0008 here, but 0x0004 for LVIF_PARAM and TVIF_PARAM, so the mask bits of one
// control do not fit another's record.
constexpr UINT TCIF_PARAM = 0x0008;
struct TCITEM {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

// List views.
constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_GETBKCOLOR = LVM_FIRST + 0;
constexpr UINT LVM_SETBKCOLOR = LVM_FIRST + 1;
constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
constexpr UINT LVM_GETITEM = LVM_FIRST + 5;
constexpr UINT LVM_SETITEM = LVM_FIRST + 6;
constexpr UINT LVM_INSERTITEM = LVM_FIRST + 7;
constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
// The search begins after the item in wParam, so -1 starts it; feeding each answer back with
// LVNI_SELECTED walks the selection until -1 comes.
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
constexpr UINT LVM_REDRAWITEMS = LVM_FIRST + 21;
constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 25;
constexpr UINT LVM_SETCOLUMN = LVM_FIRST + 26;
constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 27;
constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
constexpr UINT LVM_SETTEXTCOLOR = LVM_FIRST + 36;
constexpr UINT LVM_SETTEXTBKCOLOR = LVM_FIRST + 38;
constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
constexpr UINT LVM_GETITEMTEXT = LVM_FIRST + 45;
constexpr UINT LVM_SETITEMTEXT = LVM_FIRST + 46;
constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
constexpr UINT LVM_SETICONSPACING = LVM_FIRST + 53;
constexpr UINT LVM_ARRANGE = LVM_FIRST + 22;
constexpr UINT LVM_EDITLABEL = LVM_FIRST + 23;
constexpr UINT LVM_GETEDITCONTROL = LVM_FIRST + 24;
// How LVM_ARRANGE lays out the icons: along the top edge (rows) or along the left edge (columns).
constexpr UINT LVA_DEFAULT = 0x0000;
constexpr UINT LVA_ALIGNLEFT = 0x0001;
constexpr UINT LVA_ALIGNTOP = 0x0002;
// Contains LVA_ALIGNLEFT's bit (0x0005 & 0x0001 is 1), so these values are compared for equality,
// not tested as flags.
constexpr UINT LVA_SNAPTOGRID = 0x0005;
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;
constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;
// Three bits together, of which a hit may set just one: test with & for non-zero, not with ==.
// TVHT_ONITEM, 0x0046, works the same way.
constexpr UINT LVHT_ONITEM = 0x000E;
constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
struct LVITEM {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    // Names the bits of state that count: state 0 with LVIS_SELECTED here deselects and leaves the
    // focus mark alone.
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
};
struct LVCOLUMN {
    UINT mask;
    int fmt;
    int cx;
    LPSTR pszText;
    int cchTextMax;
    int iSubItem;
};
struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    // An item has just become selected when LVIS_SELECTED is in uNewState and not in uOldState.
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using NMITEMACTIVATE = NMLISTVIEW;
// A label edit's begin and end (LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT): item.pszText is the text
// typed, null when the edit was cancelled.
struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;
};
struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iSubItem;
};

// Column headings of a report list view (header notifications, NMHEADER).
constexpr UINT HDI_WIDTH = 0x0001;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
// The format's alignment (as the column's LVCFMT_) and the arrow of the column the rows are
// sorted by: up for ascending, down for descending.
constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
// Alignment is a number in two bits, the sort arrows are flags: 0x0402 & 0x0003 gives 2, centred,
// with HDF_SORTUP set. To change the arrow, read fmt, swap the sort bits and write it back, or the
// alignment is lost.
constexpr int HDF_JUSTIFYMASK = 0x0003;
constexpr int HDF_SORTDOWN = 0x0200;
constexpr int HDF_SORTUP = 0x0400;
constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
constexpr UINT HDM_GETITEM = HDM_FIRST + 11;
constexpr UINT HDM_SETITEM = HDM_FIRST + 12;
struct HDITEM {
    UINT mask;
    int cxy;
    LPSTR pszText;
    HBITMAP hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
    int iImage;
    int iOrder;
};
struct NMHEADER {
    NMHDR hdr;
    int iItem;
    int iButton; // 0 left, 1 right, 2 middle
    // Optional: it may be null, and otherwise its mask tells which members hold values.
    HDITEM* pitem;
};

// Tree views.
constexpr UINT TVM_FIRST = 0x1100;
constexpr UINT TVM_INSERTITEM = TVM_FIRST + 0;
constexpr UINT TVM_DELETEITEM = TVM_FIRST + 1;
constexpr UINT TVM_EXPAND = TVM_FIRST + 2;
constexpr UINT TVM_GETITEMRECT = TVM_FIRST + 4;
constexpr UINT TVM_GETCOUNT = TVM_FIRST + 5;
constexpr UINT TVM_GETIMAGELIST = TVM_FIRST + 8;
constexpr UINT TVM_SETIMAGELIST = TVM_FIRST + 9;
// wParam picks the relation (TVGN_) and lParam the item it starts from; TVGN_CHILD and then
// repeated TVGN_NEXT visit an item's children.
constexpr UINT TVM_GETNEXTITEM = TVM_FIRST + 10;
constexpr UINT TVM_SELECTITEM = TVM_FIRST + 11;
constexpr UINT TVM_GETITEM = TVM_FIRST + 12;
constexpr UINT TVM_SETITEM = TVM_FIRST + 13;
constexpr UINT TVM_HITTEST = TVM_FIRST + 17;
constexpr UINT TVM_SORTCHILDREN = TVM_FIRST + 19;
constexpr UINT TVM_ENSUREVISIBLE = TVM_FIRST + 20;
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIF_CHILDREN = 0x0040;
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_DROPHILITED = 0x0008;
constexpr UINT TVIS_EXPANDED = 0x0020;
// The state image's index sits in bits 12 to 15: image 2 is 2 << 12, or 0x2000. 0 means no image,
// which leaves 1 to 15.
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT TVGN_ROOT = 0x0000;
constexpr UINT TVGN_NEXT = 0x0001;
constexpr UINT TVGN_PREVIOUS = 0x0002;
constexpr UINT TVGN_PARENT = 0x0003;
constexpr UINT TVGN_CHILD = 0x0004;
constexpr UINT TVGN_DROPHILITE = 0x0008;
constexpr UINT TVGN_CARET = 0x0009;
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
// Equals TVE_COLLAPSE | TVE_EXPAND, so a test for TVE_EXPAND's bit alone also catches a toggle.
constexpr UINT TVE_TOGGLE = 0x0003;
constexpr UINT TVSIL_NORMAL = 0;
constexpr UINT TVHT_ONITEM = 0x0046;
constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;
// These four are marker values, not items, and must not be dereferenced. They are functions
// because reinterpret_cast cannot stand in a constant expression.
inline HTREEITEM TVI_ROOT() { return reinterpret_cast<HTREEITEM>(-0x10000); }
inline HTREEITEM TVI_FIRST() { return reinterpret_cast<HTREEITEM>(-0x0FFFF); }
inline HTREEITEM TVI_LAST() { return reinterpret_cast<HTREEITEM>(-0x0FFFE); }
inline HTREEITEM TVI_SORT() { return reinterpret_cast<HTREEITEM>(-0x0FFFD); }
struct TVITEM {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    // Non-zero claims children even before one is inserted, so that a branch can be filled when it
    // is first opened.
    int cChildren;
    LPARAM lParam;
};
struct TVINSERTSTRUCT {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    TVITEM item;
};
struct TVHITTESTINFO {
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
};
struct NMTREEVIEW {
    NMHDR hdr;
    // Holds a TVC_ value for a selection change and a TVE_ value for an expansion.
    UINT action;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};

// Tooltips.
constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
// hwnd and uId together identify a tool, so later messages about it must repeat both.
constexpr UINT TTM_ADDTOOL = WM_USER + 4;
constexpr UINT TTM_DELTOOL = WM_USER + 5;
constexpr UINT TTM_NEWTOOLRECT = WM_USER + 6;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
// TTM_GETTEXT: wParam the buffer's size (terminating zero included), lParam the TOOLINFO of the
// tool whose lpszText is the buffer. TTM_GETCURRENTTOOL fills the TOOLINFO of the tool under
// the mouse and answers FALSE when there is none.
constexpr UINT TTM_GETTEXT = WM_USER + 11;
constexpr UINT TTM_UPDATETIPTEXT = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_GETCURRENTTOOL = WM_USER + 15;
constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;
constexpr UINT TTM_GETTIPBKCOLOR = WM_USER + 22;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_POP = WM_USER + 28;
// The tip on show is measured and painted anew (after a new font, say).
constexpr UINT TTM_UPDATE = WM_USER + 29;
// uId is then a window's handle instead of a number, and the tool is that whole window.
constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_SUBCLASS = 0x0010;
constexpr UINT TTDT_AUTOMATIC = 0;
constexpr UINT TTDT_RESHOW = 1;
constexpr UINT TTDT_AUTOPOP = 2;
constexpr UINT TTDT_INITIAL = 3;
// A marker with all bits set, to be compared before the pointer is read as text; it makes the
// tooltip ask for the text by notification when it is needed.
inline LPSTR LPSTR_TEXTCALLBACK() { return reinterpret_cast<LPSTR>(-1); }
struct TOOLINFO {
    // Has no initialiser, unlike CHARFORMAT2A's cbSize, so the caller fills it in.
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
};
struct NMTTDISPINFO {
    NMHDR hdr;
    LPSTR lpszText;
    // Room for 79 bytes and a terminating zero. A handler with longer text points lpszText at
    // memory of its own, which must outlive the notification.
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using TOOLTIPTEXT = NMTTDISPINFO;
