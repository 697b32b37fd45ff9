/*
 * Filters typed characters before the base edit control sees them: the character handler asks one
 * predicate, which reads two flags the owner may set, and a refused character is simply not passed
 * on.
 */
#include "editor/ui/dialogs/NumEdit.h"

#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"

BEGIN_MESSAGE_MAP(CNumEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CNumEdit::SetAllowedChars(BOOL minus, BOOL point) {
    m_bMinus = minus ? 1 : 0;
    m_bPoint = point ? 1 : 0;
}

BOOL CNumEdit::IsAllowedChar(UINT ch) const {
    if (ch >= '0' && ch <= '9')
        return TRUE;
    if (ch == '-')
        return m_bMinus != 0;
    if (ch == '.')
        return m_bPoint != 0;
    return ch == 8 || ch == 127;
}

void CNumEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    // A dropped key never reaches the edit's own handling.
    if (IsAllowedChar(ch))
        CEdit::OnChar(ch, repeat, flags);
}
