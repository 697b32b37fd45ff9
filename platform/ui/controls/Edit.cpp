/*
 * Gives the EDIT window class a C++ face: each method packs its arguments into an EM_ or clipboard
 * message, sends it and casts the answer back. Text, selection, limit and undo state live in the
 * control, so the calls need a created window but keep nothing here.
 */
#include "platform/ui/controls/Edit.h"

#include "platform/ui/messages/ControlMessages.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("EDIT", nullptr, style, rect, parent, id);
}
DWORD CEdit::GetSel() const {
    return DWORD(SendMessage(EM_GETSEL));
}
// Passes two full DWORDs for the control to fill, so positions are not squeezed into the 16-bit
// halves that the packed form returns.
void CEdit::GetSel(int& start, int& end) const {
    DWORD s = 0, e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = int(s);
    end = int(e);
}
void CEdit::SetSel(int start, int end, BOOL noScroll) {
    SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end));
    if (!noScroll)
        SendMessage(EM_SCROLLCARET);
}
void CEdit::SetSel(DWORD selection, BOOL noScroll) {
    // The casts to short carry the sign: a packed 0xFFFF0000 gives start 0 and end -1, which
    // selects everything.
    SetSel(short(LOWORD(selection)), short(HIWORD(selection)), noScroll);
}
void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo) {
    SendMessage(EM_REPLACESEL, WPARAM(canUndo), reinterpret_cast<LPARAM>(text));
}
void CEdit::LimitText(int maxChars) {
    SendMessage(EM_LIMITTEXT, WPARAM(maxChars));
}
UINT CEdit::GetLimitText() const {
    return UINT(SendMessage(EM_GETLIMITTEXT));
}
BOOL CEdit::SetReadOnly(BOOL readOnly) {
    return BOOL(SendMessage(EM_SETREADONLY, WPARAM(readOnly)));
}
int CEdit::GetLineCount() const {
    return int(SendMessage(EM_GETLINECOUNT));
}
int CEdit::LineIndex(int line) const {
    return int(SendMessage(EM_LINEINDEX, WPARAM(line)));
}
int CEdit::LineLength(int charIndex) const {
    return int(SendMessage(EM_LINELENGTH, WPARAM(charIndex)));
}
int CEdit::LineFromChar(int charIndex) const {
    return int(SendMessage(EM_LINEFROMCHAR, WPARAM(charIndex)));
}
int CEdit::GetLine(int index, LPTSTR buffer, int maxLength) const {
    // The buffer doubles as input: its first WORD tells the control how many characters fit, so it
    // needs at least two bytes. A maxLength of 70000 is sent as 65535.
    if (!buffer || maxLength < 2)
        return 0;
    const WORD size = WORD(std::min(maxLength, 0xFFFF));
    std::memcpy(buffer, &size, sizeof size);
    return int(SendMessage(EM_GETLINE, WPARAM(index), reinterpret_cast<LPARAM>(buffer)));
}
void CEdit::LineScroll(int lines, int chars) {
    // The message takes the horizontal amount first, the reverse of the parameters.
    SendMessage(EM_LINESCROLL, WPARAM(chars), LPARAM(lines));
}
BOOL CEdit::GetModify() const {
    return BOOL(SendMessage(EM_GETMODIFY));
}
void CEdit::SetModify(BOOL modified) {
    SendMessage(EM_SETMODIFY, WPARAM(modified));
}
BOOL CEdit::CanUndo() const {
    return BOOL(SendMessage(EM_CANUNDO));
}
BOOL CEdit::Undo() {
    return BOOL(SendMessage(EM_UNDO));
}
void CEdit::EmptyUndoBuffer() {
    SendMessage(EM_EMPTYUNDOBUFFER);
}
void CEdit::Cut() {
    SendMessage(WM_CUT);
}
void CEdit::Copy() {
    SendMessage(WM_COPY);
}
void CEdit::Paste() {
    SendMessage(WM_PASTE);
}
void CEdit::Clear() {
    SendMessage(WM_CLEAR);
}
void CEdit::SetPasswordChar(TCHAR ch) {
    // Going through BYTE stops a character above 127 from being sign-extended into a huge WPARAM.
    SendMessage(EM_SETPASSWORDCHAR, WPARAM(BYTE(ch)));
}
void CEdit::SetMargins(UINT left, UINT right) {
    SendMessage(EM_SETMARGINS, 3, MAKELPARAM(WORD(left), WORD(right)));
}
