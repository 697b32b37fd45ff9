// CNumEdit: an edit control that lets only the keys of a number through: digits, backspace and
// delete always, the minus sign and the decimal point when allowed (both are at first). It looks
// neither at the caret nor at what the text holds, and pasted text passes unfiltered; the owning
// dialog's range check has the last word.
#pragma once

#include "platform/ui/controls/Edit.h"

class CNumEdit : public CEdit {
public:
    CNumEdit() = default;

    void SetAllowedChars(BOOL minus, BOOL point);
    // Whether the filter lets the character through.
    BOOL IsAllowedChar(UINT ch) const;

    BYTE m_bMinus = 1;
    BYTE m_bPoint = 1;

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
};
