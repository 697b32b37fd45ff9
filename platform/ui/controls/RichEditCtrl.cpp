/*
 * Drives a RichEdit20A window by messages; text, selection, limits and formats all live in that
 * window, and the class keeps no copy. Selections travel either as two longs or as a CHARRANGE.
 * GetWideText and SetWideText exchange UTF-16, while ReplaceSel passes an LPCTSTR. GetWideText
 * relies on GetTextLength for the size of its buffer.
 */
#include "platform/ui/controls/RichEditCtrl.h"

#include "platform/ui/messages/ControlMessages.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("RichEdit20A", nullptr, style, rect, parent, id);
}
void CRichEditCtrl::GetSel(long& start, long& end) const {
    // EM_GETSEL writes through DWORD pointers, hence the locals in between.
    DWORD s = 0, e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = long(s);
    end = long(e);
}
void CRichEditCtrl::SetSel(long start, long end) {
    // 0 and -1 select the whole text.
    SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end));
}
void CRichEditCtrl::GetSel(CHARRANGE& range) const {
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
}
void CRichEditCtrl::SetSel(CHARRANGE& range) {
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}
CStringW CRichEditCtrl::GetWideText() const {
    // Twice the text's length in bytes bounds its UTF-16 length, surrogate pairs included.
    const long bytes = GetTextLength();
    // A length of 10 gives 21 units, the last for the terminator. A negative length counts as 0,
    // so the buffer is never empty.
    std::u16string buffer(2 * size_t(std::max(0L, bytes)) + 1, u'\0');
    // The size is in bytes, not units: 21 units make 42. The two null pointers concern default
    // characters, which have no place in a UTF-16 request.
    GETTEXTEX request{DWORD(buffer.size() * sizeof(char16_t)), GT_DEFAULT, CP_UTF16, nullptr, nullptr};
    const LRESULT n = SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(buffer.data()));
    // The result counts the units copied without the terminator, so this cuts off the unused rest.
    buffer.resize(size_t(std::max<LRESULT>(0, n)));
    return CStringW(std::move(buffer));
}
void CRichEditCtrl::SetWideText(const CStringW& text, BOOL selectionOnly) {
    // ST_DEFAULT replaces the whole text, ST_SELECTION only what is selected.
    SETTEXTEX request{selectionOnly ? ST_SELECTION : ST_DEFAULT, CP_UTF16};
    SendMessage(EM_SETTEXTEX, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(text.GetString()));
}
void CRichEditCtrl::ReplaceSel(LPCTSTR text, BOOL canUndo) {
    SendMessage(EM_REPLACESEL, WPARAM(canUndo), reinterpret_cast<LPARAM>(text));
}
void CRichEditCtrl::LimitText(long maxChars) {
    SendMessage(EM_EXLIMITTEXT, 0, LPARAM(maxChars));
}
BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly) {
    return BOOL(SendMessage(EM_SETREADONLY, WPARAM(readOnly)));
}
int CRichEditCtrl::GetLineCount() const {
    return int(SendMessage(EM_GETLINECOUNT));
}
int CRichEditCtrl::LineIndex(int line) const {
    // Line -1 asks for the line that holds the caret.
    return int(SendMessage(EM_LINEINDEX, WPARAM(line)));
}
void CRichEditCtrl::LineScroll(int lines, int chars) {
    // The order turns round here: the message takes characters in WPARAM and lines in LPARAM.
    SendMessage(EM_LINESCROLL, WPARAM(chars), LPARAM(lines));
}
long CRichEditCtrl::GetTextLength() const {
    return long(SendMessage(WM_GETTEXTLENGTH));
}
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL systemColor, COLORREF color) {
    // With systemColor set, the control uses the system's window background and ignores color.
    return COLORREF(SendMessage(EM_SETBKGNDCOLOR, WPARAM(systemColor), LPARAM(color)));
}
DWORD CRichEditCtrl::SetEventMask(DWORD mask) {
    // Replaces the whole mask. To add one notification, combine its bit with GetEventMask first,
    // or the others stop.
    return DWORD(SendMessage(EM_SETEVENTMASK, 0, LPARAM(mask)));
}
DWORD CRichEditCtrl::GetEventMask() const {
    return DWORD(SendMessage(EM_GETEVENTMASK));
}
BOOL CRichEditCtrl::GetModify() const {
    return BOOL(SendMessage(EM_GETMODIFY));
}
void CRichEditCtrl::SetModify(BOOL modified) {
    SendMessage(EM_SETMODIFY, WPARAM(modified));
}
void CRichEditCtrl::Copy() {
    SendMessage(WM_COPY);
}
void CRichEditCtrl::Cut() {
    SendMessage(WM_CUT);
}
void CRichEditCtrl::Paste() {
    SendMessage(WM_PASTE);
}
void CRichEditCtrl::Clear() {
    SendMessage(WM_CLEAR);
}
BOOL CRichEditCtrl::Undo() {
    return BOOL(SendMessage(EM_UNDO));
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT2A& format) {
    // The caller fills in cbSize and dwMask; attributes not named in dwMask stay as they are.
    return SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)) != 0;
}
BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT2A& format) {
    return SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format)) != 0;
}
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2A& format) const {
    // cbSize must be set before the call; the control fills in the rest.
    return DWORD(const_cast<CRichEditCtrl*>(this)->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION,
                                                                reinterpret_cast<LPARAM>(&format)));
}
