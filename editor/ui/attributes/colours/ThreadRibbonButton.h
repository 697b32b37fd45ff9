// CThreadRibbonButton: the ribbon button that shows one thread colour, or two (a graded region:
// the lower part, below a line rising from left to right, in the second colour). The frame's
// colour buttons are of this class; the tracing program has the same.
#pragma once

#include "platform/ui/ribbon/RibbonButton.h"

class CThreadRibbonButton : public CMFCRibbonButton {
    DECLARE_DYNCREATE(CThreadRibbonButton)
public:
    CThreadRibbonButton();
    CThreadRibbonButton(UINT id, LPCTSTR text, int smallImage = -1, int largeImage = -1,
                        BOOL alwaysShowDescription = FALSE);
    ~CThreadRibbonButton() override;

    void SetColor(COLORREF color);
    void SetColors(COLORREF first, COLORREF second);
    COLORREF GetColor1() const { return m_crColor1; }
    COLORREF GetColor2() const { return m_crColor2; }
    BOOL IsTwoColors() const { return m_bTwoColors; }

    void DrawImage(CDC* dc, RibbonImageType type, CRect rectImage) override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;

    // The swatch rectangle inside an image rectangle, and the second colour's polygon in it.
    static CRect SwatchRect(RibbonImageType type, const CRect& image);
    static void SecondColorPolygon(const CRect& swatch, POINT out[4]);

private:
    COLORREF m_crColor1;
    COLORREF m_crColor2;
    BOOL m_bTwoColors = FALSE;
};
