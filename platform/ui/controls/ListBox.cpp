/*
 * Puts a C++ class over the LISTBOX window: calls become LB_ messages, and strings, selection and
 * item data stay in the control. Indexes come from the control's current order, so inserting or
 * deleting items can make stored ones stale. Owner-draw notifications come the other way, through
 * OnChildNotify, before the base class sees them.
 */
#include "platform/ui/controls/ListBox.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/controls/internal/ItemBoxes.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("LISTBOX", nullptr, style, rect, parent, id);
}
int CListBox::GetCount() const {
    return int(SendMessage(LB_GETCOUNT));
}
int CListBox::GetCurSel() const {
    return int(SendMessage(LB_GETCURSEL));
}
int CListBox::SetCurSel(int index) {
    return int(SendMessage(LB_SETCURSEL, WPARAM(index)));
}
int CListBox::GetSel(int index) const {
    return int(SendMessage(LB_GETSEL, WPARAM(index)));
}
int CListBox::SetSel(int index, BOOL select) {
    // The message wants the state first and the index second, the reverse of the parameters and of
    // LB_GETSEL, where the index comes first.
    return int(SendMessage(LB_SETSEL, WPARAM(select), LPARAM(index)));
}
int CListBox::GetSelCount() const {
    return int(SendMessage(LB_GETSELCOUNT));
}
int CListBox::GetSelItems(int maxItems, LPINT items) const {
    // The caller's array must have room for maxItems ints; the control writes straight into it.
    return int(SendMessage(LB_GETSELITEMS, WPARAM(maxItems), reinterpret_cast<LPARAM>(items)));
}
int CListBox::GetTopIndex() const {
    return int(SendMessage(LB_GETTOPINDEX));
}
int CListBox::SetTopIndex(int index) {
    return int(SendMessage(LB_SETTOPINDEX, WPARAM(index)));
}
DWORD_PTR CListBox::GetItemData(int index) const {
    return DWORD_PTR(SendMessage(LB_GETITEMDATA, WPARAM(index)));
}
int CListBox::SetItemData(int index, DWORD_PTR data) {
    return int(SendMessage(LB_SETITEMDATA, WPARAM(index), LPARAM(data)));
}
void* CListBox::GetItemDataPtr(int index) const {
    return reinterpret_cast<void*>(GetItemData(index));
}
// The pointer travels as a plain number and no ownership goes with it, so the caller must keep the
// object alive while the item refers to it.
int CListBox::SetItemDataPtr(int index, void* data) {
    return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
}
int CListBox::GetText(int index, LPTSTR buffer) const {
    // No size is sent, so the buffer must already hold the whole string and its terminator;
    // GetTextLen gives the length to allow for.
    return int(SendMessage(LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer)));
}
void CListBox::GetText(int index, CString& text) const {
    // This form hands over the length message too, so the caller need not size anything.
    ItemBoxes::ItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, index, text);
}
int CListBox::GetTextLen(int index) const {
    return int(SendMessage(LB_GETTEXTLEN, WPARAM(index)));
}
int CListBox::AddString(LPCTSTR text) {
    return int(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
int CListBox::InsertString(int index, LPCTSTR text) {
    return int(SendMessage(LB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(text)));
}
int CListBox::DeleteString(UINT index) {
    return int(SendMessage(LB_DELETESTRING, index));
}
void CListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT);
}
int CListBox::FindString(int startAfter, LPCTSTR text) const {
    // A startAfter of -1 searches from the top, as in Win32; other values begin after that item.
    return int(SendMessage(LB_FINDSTRING, WPARAM(startAfter), reinterpret_cast<LPARAM>(text)));
}
int CListBox::FindStringExact(int startAfter, LPCTSTR text) const {
    return int(SendMessage(LB_FINDSTRINGEXACT, WPARAM(startAfter), reinterpret_cast<LPARAM>(text)));
}
// Unlike the two find calls, this also changes the selection to the item it finds.
int CListBox::SelectString(int startAfter, LPCTSTR text) {
    return int(SendMessage(LB_SELECTSTRING, WPARAM(startAfter), reinterpret_cast<LPARAM>(text)));
}
int CListBox::GetItemRect(int index, LPRECT rect) const {
    return int(SendMessage(LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(rect)));
}
int CListBox::SetItemHeight(int index, UINT height) {
    return int(SendMessage(LB_SETITEMHEIGHT, WPARAM(index), LPARAM(height)));
}
int CListBox::GetItemHeight(int index) const {
    return int(SendMessage(LB_GETITEMHEIGHT, WPARAM(index)));
}
UINT CListBox::ItemFromPoint(CPoint point, BOOL& outside) const {
    // The point goes out as two 16-bit halves and the answer comes back the same way: 0x00010005
    // means item 5 is nearest but the point lies outside.
    const DWORD result = DWORD(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(WORD(point.x), WORD(point.y))));
    outside = HIWORD(result) != 0;
    return LOWORD(result);
}
// These three do nothing by themselves, so a list with no drawing, measuring or clean-up of its
// own can leave them as they are.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // A notification taken here stops at the list box and leaves result unwritten; the rest go on
    // to the base class.
    if (ItemBoxes::ReflectOwnerDraw(*this, message, lParam))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}
