// CRichEditCtrl: a multi-line text field: its text, selection, limit, read-only state, background
// colour, change notifications and the characters' formats (face, size, weight, italic).
#pragma once

#include "platform/ui/controls/Edit.h"

#include "platform/core/strings/StringW.h"

struct CHARRANGE;
struct CHARFORMAT2A;

class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    CRichEditCtrl() = default;
    ~CRichEditCtrl() override = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void GetSel(long& start, long& end) const;
    void SetSel(long start, long end);
    // In UTF-16 units, a line break one unit.
    void GetSel(CHARRANGE& range) const;
    void SetSel(CHARRANGE& range);
    // The text in UTF-16, a line break as '\r'; set as a whole or in place of the selection.
    CStringW GetWideText() const;
    void SetWideText(const CStringW& text, BOOL selectionOnly = FALSE);
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    void LimitText(long maxChars = 0);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    int GetLineCount() const;
    int LineIndex(int line = -1) const;
    void LineScroll(int lines, int chars = 0);
    long GetTextLength() const;
    COLORREF SetBackgroundColor(BOOL systemColor, COLORREF color);
    DWORD SetEventMask(DWORD mask);
    DWORD GetEventMask() const;
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    void Copy();
    void Cut();
    void Paste();
    void Clear();
    BOOL Undo();
    // Character formats (CHARFORMAT2A): of the selection, the field's default, and the selection's
    // first character as it is.
    BOOL SetSelectionCharFormat(CHARFORMAT2A& format);
    BOOL SetDefaultCharFormat(CHARFORMAT2A& format);
    DWORD GetSelectionCharFormat(CHARFORMAT2A& format) const;
};
