// CEdit: single- and multi-line text fields. Positions count bytes of the code page. A change
// of the text sends EN_UPDATE and EN_CHANGE to the parent (also when the program sets it).
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/windows/Wnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    ~CEdit() override = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    DWORD GetSel() const;
    void GetSel(int& start, int& end) const;
    // end -1 selects to the end; start -1 removes the selection.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void SetSel(DWORD selection, BOOL noScroll = FALSE);
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    // 0: no limit but the control's own.
    void LimitText(int maxChars = 0);
    void SetLimitText(UINT maxChars) { LimitText(int(maxChars)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    int GetLineCount() const;
    int LineIndex(int line = -1) const;
    int LineLength(int charIndex = -1) const;
    int LineFromChar(int charIndex = -1) const;
    int GetLine(int index, LPTSTR buffer, int maxLength) const;
    void LineScroll(int lines, int chars = 0);
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    BOOL CanUndo() const;
    BOOL Undo();
    void EmptyUndoBuffer();
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    void SetPasswordChar(TCHAR ch);
    void SetMargins(UINT left, UINT right);
};
