/*
 * Wraps the standard COMBOBOX window class: the items, their data and the selection live in the
 * window, and the methods turn calls into CB_ messages. Owner-draw requests come back through
 * OnChildNotify, where ItemBoxes passes them to the virtual item methods.
 */
#include "platform/ui/controls/ComboBox.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/controls/internal/ItemBoxes.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("COMBOBOX", nullptr, style, rect, parent, id);
}
int CComboBox::GetCount() const {
    return int(SendMessage(CB_GETCOUNT));
}
int CComboBox::GetCurSel() const {
    // CB_ERR (-1) when nothing is selected, so check it before using it as an index.
    return int(SendMessage(CB_GETCURSEL));
}
int CComboBox::SetCurSel(int index) {
    // An index of -1 clears the selection, and the reply is then CB_ERR although nothing failed.
    return int(SendMessage(CB_SETCURSEL, WPARAM(index)));
}
DWORD_PTR CComboBox::GetItemData(int index) const {
    // A bad index gives CB_ERR, which looks the same as stored data of -1.
    return DWORD_PTR(SendMessage(CB_GETITEMDATA, WPARAM(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
    return int(SendMessage(CB_SETITEMDATA, WPARAM(index), LPARAM(data)));
}
void* CComboBox::GetItemDataPtr(int index) const {
    return reinterpret_cast<void*>(GetItemData(index));
}
int CComboBox::SetItemDataPtr(int index, void* data) {
    return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
}
int CComboBox::GetLBText(int index, LPTSTR buffer) const {
    // The buffer needs room for GetLBTextLen(index) + 1 characters, as the message carries no size
    // to stop at.
    return int(SendMessage(CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer)));
}
void CComboBox::GetLBText(int index, CString& text) const {
    ItemBoxes::ItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text);
}
int CComboBox::GetLBTextLen(int index) const {
    return int(SendMessage(CB_GETLBTEXTLEN, WPARAM(index)));
}
int CComboBox::AddString(LPCTSTR text) {
    return int(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
int CComboBox::InsertString(int index, LPCTSTR text) {
    // Unlike AddString this does not sort, even in a sorted box; an index of -1 appends.
    return int(SendMessage(CB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::DeleteString(UINT index) {
    // Returns the number of items left, not an index; the items after the deleted one move up by
    // one.
    return int(SendMessage(CB_DELETESTRING, index));
}
void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}
int CComboBox::FindString(int startAfter, LPCTSTR text) const {
    // The search wraps round: with five items and startAfter 2 it tries 3, 4, 0, 1 and then 2.
    return int(SendMessage(CB_FINDSTRING, WPARAM(startAfter), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const {
    return int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(startAfter), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::SelectString(int startAfter, LPCTSTR text) {
    return int(SendMessage(CB_SELECTSTRING, WPARAM(startAfter), reinterpret_cast<LPARAM>(text)));
}
void CComboBox::ShowDropDown(BOOL show) {
    SendMessage(CB_SHOWDROPDOWN, WPARAM(show));
}
BOOL CComboBox::GetDroppedState() const {
    return BOOL(SendMessage(CB_GETDROPPEDSTATE));
}
int CComboBox::SetItemHeight(int index, UINT height) {
    // Index -1 means the selection field instead of a list item.
    return int(SendMessage(CB_SETITEMHEIGHT, WPARAM(index), LPARAM(height)));
}
int CComboBox::GetItemHeight(int index) const {
    return int(SendMessage(CB_GETITEMHEIGHT, WPARAM(index)));
}
BOOL CComboBox::LimitText(int maxChars) {
    return BOOL(SendMessage(CB_LIMITTEXT, WPARAM(maxChars)));
}
DWORD CComboBox::GetEditSel() const {
    // The start is in the low word and the end in the high word: a selection from 2 to 5 reads
    // 0x00050002.
    return DWORD(SendMessage(CB_GETEDITSEL));
}
BOOL CComboBox::SetEditSel(int start, int end) {
    // Both positions travel as 16-bit halves of one parameter, so -1 arrives as 0xFFFF; as the end
    // it selects through to the end of the text.
    return BOOL(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(WORD(start), WORD(end))));
}
int CComboBox::SetDroppedWidth(UINT width) {
    return int(SendMessage(CB_SETDROPPEDWIDTH, width));
}
int CComboBox::GetDroppedWidth() const {
    return int(SendMessage(CB_GETDROPPEDWIDTH));
}
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // What ItemBoxes does not take as an owner-draw message goes on to the base class.
    if (ItemBoxes::ReflectOwnerDraw(*this, message, lParam))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}
