// The framework's shared colour table: the system colours that bars, panes and ribbon elements
// draw with (button faces, shadows, grey text), a solid brush of each and the bars' fonts. One
// table for the process, as the programs expect; UpdateSysColors reads the colours again.
#pragma once

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"

struct AFX_GLOBAL_DATA {
    AFX_GLOBAL_DATA();
    AFX_GLOBAL_DATA(const AFX_GLOBAL_DATA&) = delete;
    AFX_GLOBAL_DATA& operator=(const AFX_GLOBAL_DATA&) = delete;

    COLORREF clrBtnFace = 0;
    COLORREF clrBtnShadow = 0;
    COLORREF clrBtnDkShadow = 0;
    COLORREF clrBtnLight = 0;
    COLORREF clrBtnHilite = 0;
    COLORREF clrBtnText = 0;
    COLORREF clrGrayedText = 0;
    COLORREF clrWindow = 0;
    COLORREF clrWindowText = 0;
    COLORREF clrHilite = 0;
    COLORREF clrTextHilite = 0;
    COLORREF clrBarFace = 0;
    COLORREF clrBarShadow = 0;
    COLORREF clrBarText = 0;

    CBrush brBtnFace;
    CBrush brBtnShadow;
    CBrush brBtnHilite;
    CBrush brWindow;
    CBrush brHilite;
    CBrush brBarFace;

    // The bars' text: regular, bold, and the small one of status panes.
    CFont fontRegular;
    CFont fontBold;
    CFont fontSmall;

    // Reads the system colours again and remakes the brushes.
    void UpdateSysColors();
    // How much larger than their own size the ribbon draws its pictures (and so its element
    // widths): the pictures are drawn at their own size here.
    double GetRibbonImageScale() const { return 1.0; }
    // The height of a line of the regular font, in pixels.
    int GetTextHeight() const { return m_textHeight; }

private:
    int m_textHeight = 13;
};

AFX_GLOBAL_DATA* GetGlobalData();
