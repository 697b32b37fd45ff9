// CStaticColInfo: a label showing one thread: a framed colour swatch before the code on the first
// line, the thread's name on the second and its chart's name on the third.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/ui/controls/Static.h"

class CColData;
class CPalette;

class CStaticColInfo : public CStatic {
public:
    CStaticColInfo() = default;
    ~CStaticColInfo() override = default;

    // The thread's colour and texts from the database; languageId 1041 translates the names.
    void SetColorInfo(const CColData& colours, UINT threadId, int languageId = 0);
    // The thread shown from its colour and texts.
    void ShowThread(COLORREF colour, const CString& code, const CString& name, const CString& chart);
    // The palette the swatch picks its nearest colour from (the main frame's; none: the colour).
    void SetPalette(CPalette* palette) { m_pPalette = palette; }
    COLORREF GetColor() const { return m_Color; }

    // The label as text: seven blanks, the code, a line break, the name, a line break, the chart.
    static CString LabelText(const CString& code, const CString& name, const CString& chart);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_Color = RGB(0, 0, 0);
    CPalette* m_pPalette = nullptr;
};
