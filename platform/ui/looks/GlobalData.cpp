/*
 * Builds the shared colours, brushes and fonts on the first GetGlobalData call and hands out the
 * same object from then on. The colours are read before the brushes, which are made from them.
 */
#include "platform/ui/looks/GlobalData.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/SysColors.h"

AFX_GLOBAL_DATA::AFX_GLOBAL_DATA() {
    UpdateSysColors();
    LOGFONT font{};
    if (!::GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font)) {
        font.lfHeight = -12;
        font.lfWeight = FW_NORMAL;
    }
    fontRegular.CreateFontIndirect(&font);
    LOGFONT bold = font;
    bold.lfWeight = FW_BOLD;
    fontBold.CreateFontIndirect(&bold);
    LOGFONT small = font;
    // One unit smaller whatever the sign of lfHeight: -12 becomes -11, 12 becomes 11.
    small.lfHeight = font.lfHeight < 0 ? font.lfHeight + 1 : font.lfHeight - 1;
    fontSmall.CreateFontIndirect(&small);

    CDC dc;
    if (dc.CreateCompatibleDC(nullptr)) {
        CFont* old = dc.SelectObject(&fontRegular);
        TEXTMETRIC metrics{};
        // m_textHeight keeps its default of 13 when the font cannot be measured.
        if (dc.GetTextMetrics(&metrics) && metrics.tmHeight > 0)
            m_textHeight = int(metrics.tmHeight);
        dc.SelectObject(old);
    }
}

void AFX_GLOBAL_DATA::UpdateSysColors() {
    clrBtnFace = GetSysColor(COLOR_BTNFACE);
    clrBtnShadow = GetSysColor(COLOR_BTNSHADOW);
    clrBtnDkShadow = GetSysColor(COLOR_3DDKSHADOW);
    clrBtnLight = GetSysColor(COLOR_3DLIGHT);
    clrBtnHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    clrBtnText = GetSysColor(COLOR_BTNTEXT);
    clrGrayedText = GetSysColor(COLOR_GRAYTEXT);
    clrWindow = GetSysColor(COLOR_WINDOW);
    clrWindowText = GetSysColor(COLOR_WINDOWTEXT);
    clrHilite = GetSysColor(COLOR_HIGHLIGHT);
    clrTextHilite = GetSysColor(COLOR_HIGHLIGHTTEXT);
    clrBarFace = clrBtnFace;
    clrBarShadow = clrBtnShadow;
    clrBarText = clrBtnText;

    const auto remake = [](CBrush& brush, COLORREF color) {
        // The old brush goes first, so the CBrush is empty when it takes the new one; the CBrush
        // object itself stays, and pointers to it keep working.
        brush.DeleteObject();
        brush.CreateSolidBrush(color);
    };
    remake(brBtnFace, clrBtnFace);
    remake(brBtnShadow, clrBtnShadow);
    remake(brBtnHilite, clrBtnHilite);
    remake(brWindow, clrWindow);
    remake(brHilite, clrHilite);
    remake(brBarFace, clrBarFace);
}

AFX_GLOBAL_DATA* GetGlobalData() {
    static AFX_GLOBAL_DATA data;
    return &data;
}
