/*
 * Shows a thread as three lines of window text with a colour swatch painted over the blanks that
 * start the first line. ShowThread stores the colour and sets the text; OnPaint reads the text
 * back and measures the swatch in the label's own font. SetColorInfo is the way in from the
 * database and ends in ShowThread.
 */
#include "editor/ui/image/controls/StaticColInfo.h"

#include "charts/ColData.h"
#include "editor/model/attrrules/colours/ChartNames.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/Palette.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/gdi/dc/ClientDC.h"

BEGIN_MESSAGE_MAP(CStaticColInfo, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CString CStaticColInfo::LabelText(const CString& code, const CString& name, const CString& chart) {
    return CString("       ") + code + "\n" + name + "\n" + chart;
}

void CStaticColInfo::SetColorInfo(const CColData& colours, UINT threadId, int languageId) {
    CString code, chart, description, name;
    int status = 0;
    const COLORREF colour = colours.GetData(threadId, &code, &chart, &description, &name, &status);
    // The status filled in by GetData is an input here, so the lookup has to come first.
    if (languageId == 1041)
        LocalizeChartNames(status, chart, name);
    ShowThread(colour, code, name, chart);
}

void CStaticColInfo::ShowThread(COLORREF colour, const CString& code, const CString& name, const CString& chart) {
    m_Color = colour;
    SetWindowText(LabelText(code, name, chart));
    // Two threads can have equal texts and differ in colour alone, so the repaint is asked for
    // here.
    Invalidate(TRUE);
}

void CStaticColInfo::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    CFont* font = GetFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    CString text;
    GetWindowText(text);
    const UINT format = DT_LEFT | DT_TOP | DT_NOPREFIX;
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &client, format);
    CPalette* oldPalette = m_pPalette ? dc.SelectPalette(m_pPalette, TRUE) : nullptr;
    if (m_pPalette)
        dc.RealizePalette();
    // The swatch covers six blanks, so it stands before the code even when the code is empty.
    CRect swatch(client.left, client.top, client.left, client.top);
    // Measures without drawing: the empty rectangle grows to the size of six blanks, so the font
    // must still be selected. The text starts with seven, which leaves one as a gap before the
    // code.
    dc.DrawText(CString("      "), &swatch, format | DT_CALCRECT);
    swatch.left += 1;
    swatch.top += 1;
    swatch.right -= 1;
    swatch.bottom -= 2;
    // A palette index has a meaning only in a context where that palette is selected, hence the
    // selection above.
    const COLORREF colour = m_pPalette ? PALETTEINDEX(WORD(m_pPalette->GetNearestPaletteIndex(m_Color))) : m_Color;
    CBrush brush(colour);
    dc.FillRect(&swatch, &brush);
    dc.MoveTo(swatch.left, swatch.top);
    dc.LineTo(swatch.right, swatch.top);
    dc.LineTo(swatch.right, swatch.bottom);
    dc.LineTo(swatch.left, swatch.bottom);
    dc.LineTo(swatch.left, swatch.top);
    // The palette and the font belong to others and are taken out before the context ends.
    if (oldPalette)
        dc.SelectPalette(oldPalette, TRUE);
    if (oldFont)
        dc.SelectObject(oldFont);
}
