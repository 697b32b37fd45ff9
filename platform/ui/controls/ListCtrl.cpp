/*
 * Turns method calls into LVM_ messages to a SysListView32 window, so the control, not the C++
 * object, holds the items, columns and selection. Item methods pass a zeroed LVITEM and set its
 * mask where the message reads one; the text forms of InsertItem and the item data methods build
 * on the LVITEM forms. CHeaderCtrl sends its HDM_ messages to the same window. A walk over the
 * selection carries its place in a POSITION between GetFirstSelectedItemPosition and
 * GetNextSelectedItem.
 */
#include "platform/ui/controls/ListCtrl.h"

#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ImageList.h"

#include <vector>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

int CHeaderCtrl::GetItemCount() const {
    // The header message goes to the list's own window, which therefore has to answer HDM_
    // messages itself.
    return int(m_list.SendMessage(HDM_GETITEMCOUNT));
}
BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const {
    return BOOL(m_list.SendMessage(HDM_GETITEM, WPARAM(index), reinterpret_cast<LPARAM>(item)));
}
BOOL CHeaderCtrl::SetItem(int index, HDITEM* item) {
    return BOOL(m_list.SendMessage(HDM_SETITEM, WPARAM(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("SysListView32", nullptr, style, rect, parent, id);
}
int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem) {
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_FMT;
    c.fmt = format;
    c.pszText = const_cast<LPSTR>(heading);
    // A width or subItem of -1 leaves its mask bit clear, so the control ignores that member and
    // uses its own default.
    if (width != -1) {
        c.mask |= LVCF_WIDTH;
        c.cx = width;
    }
    if (subItem != -1) {
        c.mask |= LVCF_SUBITEM;
        c.iSubItem = subItem;
    }
    return int(SendMessage(LVM_INSERTCOLUMN, WPARAM(column), reinterpret_cast<LPARAM>(&c)));
}
BOOL CListCtrl::DeleteColumn(int column) {
    return BOOL(SendMessage(LVM_DELETECOLUMN, WPARAM(column)));
}
BOOL CListCtrl::SetColumnWidth(int column, int width) {
    return BOOL(SendMessage(LVM_SETCOLUMNWIDTH, WPARAM(column), LPARAM(width)));
}
int CListCtrl::GetColumnWidth(int column) const {
    return int(SendMessage(LVM_GETCOLUMNWIDTH, WPARAM(column)));
}
int CListCtrl::InsertItem(int index, LPCTSTR text) {
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text);
    return InsertItem(&item);
}
int CListCtrl::InsertItem(int index, LPCTSTR text, int image) {
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text);
    item.iImage = image;
    return InsertItem(&item);
}
int CListCtrl::InsertItem(const LVITEM* item) {
    return int(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CListCtrl::SetItem(const LVITEM* item) {
    return BOOL(SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CListCtrl::GetItem(LVITEM* item) const {
    return BOOL(SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CListCtrl::SetItemText(int index, int subItem, LPCTSTR text) {
    LVITEM item{};
    // LVM_SETITEMTEXT takes the row from wParam and the column from iSubItem, so neither mask nor
    // iItem is filled in.
    item.iSubItem = subItem;
    item.pszText = const_cast<LPSTR>(text);
    return BOOL(SendMessage(LVM_SETITEMTEXT, WPARAM(index), reinterpret_cast<LPARAM>(&item)));
}
CString CListCtrl::GetItemText(int index, int subItem) const {
    // Longer texts are read again into a buffer large enough.
    for (int size = 256;; size *= 4) {
        std::vector<char> buffer(size_t(size), '\0');
        LVITEM item{};
        item.iSubItem = subItem;
        item.pszText = buffer.data();
        item.cchTextMax = size;
        const int length = int(SendMessage(LVM_GETITEMTEXT, WPARAM(index), reinterpret_cast<LPARAM>(&item)));
        // A length of size - 1 may mean a cut text, so it is read again: 255 characters in the 256
        // byte buffer lead to a second pass with 1024. Sizes grow to 1048576 at the seventh pass,
        // which returns whatever it got and so ends the loop.
        if (length < size - 1 || size >= (1 << 20))
            return CString(buffer.data(), length);
    }
}
BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = LPARAM(data);
    return SetItem(&item);
}
DWORD_PTR CListCtrl::GetItemData(int index) const {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // 0 stands both for a failed read and for stored data of 0; a caller that must tell them apart
    // uses GetItem.
    return GetItem(&item) ? DWORD_PTR(item.lParam) : 0;
}
// Only the state bits set in mask change; the others keep their value.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    LVITEM item{};
    item.state = state;
    item.stateMask = mask;
    return BOOL(SendMessage(LVM_SETITEMSTATE, WPARAM(index), reinterpret_cast<LPARAM>(&item)));
}
UINT CListCtrl::GetItemState(int index, UINT mask) const {
    return UINT(SendMessage(LVM_GETITEMSTATE, WPARAM(index), LPARAM(mask)));
}
BOOL CListCtrl::DeleteItem(int index) {
    return BOOL(SendMessage(LVM_DELETEITEM, WPARAM(index)));
}
BOOL CListCtrl::DeleteAllItems() {
    return BOOL(SendMessage(LVM_DELETEALLITEMS));
}
int CListCtrl::GetItemCount() const {
    return int(SendMessage(LVM_GETITEMCOUNT));
}
int CListCtrl::GetNextItem(int start, int flags) const {
    return int(SendMessage(LVM_GETNEXTITEM, WPARAM(start), LPARAM(flags)));
}
UINT CListCtrl::GetSelectedCount() const {
    return UINT(SendMessage(LVM_GETSELECTEDCOUNT));
}
// A position is the selected item's index plus one.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    const int first = GetNextItem(-1, LVNI_SELECTED);
    // The added one keeps item 0 apart from the null that ends the walk: index 0 becomes position
    // 1.
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(UINT_PTR(first + 1));
}
// Returns the item pos stands for and moves pos to the next selected one. With items 2 and 5
// selected, pos goes 3, 6, null while 2 and 5 are returned. Since pos holds an index, deleting an
// item during the walk shifts the later rows away from it. pos must not be null on entry.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    const int index = int(reinterpret_cast<UINT_PTR>(pos)) - 1;
    const int next = GetNextItem(index, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(UINT_PTR(next + 1));
    return index;
}
BOOL CListCtrl::EnsureVisible(int index, BOOL partialOK) {
    return BOOL(SendMessage(LVM_ENSUREVISIBLE, WPARAM(index), LPARAM(partialOK)));
}
CImageList* CListCtrl::SetImageList(CImageList* images, int kind) {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(
        LVM_SETIMAGELIST, WPARAM(kind), reinterpret_cast<LPARAM>(images ? images->m_hImageList : nullptr))));
}
CImageList* CListCtrl::GetImageList(int kind) const {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, WPARAM(kind))));
}
// The zero wParam is the style mask, and zero means that every extended style is replaced. To add
// one style, combine it with GetExtendedStyle first.
DWORD CListCtrl::SetExtendedStyle(DWORD style) {
    return DWORD(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(style)));
}
DWORD CListCtrl::GetExtendedStyle() const {
    return DWORD(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}
int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    LVHITTESTINFO info{};
    info.pt = point;
    const int index = int(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags)
        *flags = info.flags;
    return index;
}
BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
    if (!rect)
        return FALSE;
    // LVM_GETITEMRECT reads which part of the item is wanted from left, then overwrites the whole
    // rectangle with the answer.
    rect->left = LONG(code);
    return BOOL(SendMessage(LVM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(rect)));
}
CSize CListCtrl::SetIconSpacing(int cx, int cy) {
    // Both distances travel as 16-bit halves of one value. For (-1, -1) both halves are 0xFFFF,
    // which together make the -1 that asks for the default spacing.
    const auto old = DWORD(SendMessage(LVM_SETICONSPACING, 0, LPARAM(MAKELONG(WORD(cx), WORD(cy)))));
    return CSize(LOWORD(old), HIWORD(old));
}
CSize CListCtrl::SetIconSpacing(CSize size) {
    return SetIconSpacing(size.cx, size.cy);
}
BOOL CListCtrl::Arrange(UINT code) {
    return BOOL(SendMessage(LVM_ARRANGE, WPARAM(code), 0));
}
BOOL CListCtrl::SetBkColor(COLORREF color) {
    return BOOL(SendMessage(LVM_SETBKCOLOR, 0, LPARAM(color)));
}
COLORREF CListCtrl::GetBkColor() const {
    return COLORREF(SendMessage(LVM_GETBKCOLOR));
}
BOOL CListCtrl::SetTextColor(COLORREF color) {
    return BOOL(SendMessage(LVM_SETTEXTCOLOR, 0, LPARAM(color)));
}
BOOL CListCtrl::SetTextBkColor(COLORREF color) {
    return BOOL(SendMessage(LVM_SETTEXTBKCOLOR, 0, LPARAM(color)));
}
BOOL CListCtrl::RedrawItems(int first, int last) {
    return BOOL(SendMessage(LVM_REDRAWITEMS, WPARAM(first), LPARAM(last)));
}
int CListCtrl::GetTopIndex() const {
    return int(SendMessage(LVM_GETTOPINDEX));
}
CEdit* CListCtrl::EditLabel(int item) {
    SetFocus();
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_EDITLABEL, WPARAM(item)))));
}
CEdit* CListCtrl::GetEditControl() const {
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL))));
}
BOOL CListCtrl::CancelEditLabel() {
    // Index -1 names no item, and the control takes it as the request to end the edit. The result
    // is TRUE whether or not a label was being edited.
    SendMessage(LVM_EDITLABEL, WPARAM(-1));
    return TRUE;
}
