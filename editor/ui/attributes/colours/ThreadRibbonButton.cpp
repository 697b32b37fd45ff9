/*
 * Paints a colour swatch over the image of a ribbon button, either plain or split by a slanting
 * line into two colours. The setters store the colours and redraw; DrawImage lets the base class
 * draw first and then covers the inner part of the image. While the button is disabled both parts
 * turn grey, but the stored colours are kept for when it is enabled again.
 */
#include "editor/ui/attributes/colours/ThreadRibbonButton.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/looks/GlobalData.h"

IMPLEMENT_DYNCREATE(CThreadRibbonButton, CMFCRibbonButton)

namespace {

// The grey of the shared colour table that a button shows before it has a colour, and disabled.
COLORREF ThreadButtonGrey() {
    const AFX_GLOBAL_DATA* data = GetGlobalData();
    return data ? data->clrBtnShadow : RGB(128, 128, 128);
}

} // namespace

CThreadRibbonButton::CThreadRibbonButton() : m_crColor1(ThreadButtonGrey()), m_crColor2(ThreadButtonGrey()) {}

CThreadRibbonButton::CThreadRibbonButton(UINT id, LPCTSTR text, int smallImage, int largeImage,
                                         BOOL alwaysShowDescription)
    : CMFCRibbonButton(id, text, smallImage, largeImage, alwaysShowDescription), m_crColor1(ThreadButtonGrey()),
      m_crColor2(ThreadButtonGrey()) {}

CThreadRibbonButton::~CThreadRibbonButton() = default;

// The second colour keeps its old value and is merely not drawn; GetColor2 still returns it.
void CThreadRibbonButton::SetColor(COLORREF color) {
    m_crColor1 = color;
    m_bTwoColors = FALSE;
    Redraw();
}

void CThreadRibbonButton::SetColors(COLORREF first, COLORREF second) {
    m_crColor1 = first;
    m_crColor2 = second;
    m_bTwoColors = TRUE;
    Redraw();
}

CRect CThreadRibbonButton::SwatchRect(RibbonImageType type, const CRect& image) {
    CRect swatch = image;
    // A 16 x 16 small image leaves a 10 x 10 swatch, and a 32 x 32 large one leaves 16 x 16.
    const int inset = type == RibbonImageSmall ? 3 : 8;
    swatch.DeflateRect(inset, inset);
    return swatch;
}

void CThreadRibbonButton::SecondColorPolygon(const CRect& swatch, POINT out[4]) {
    // With a height of 16 the offset is 5 (5.28 cut off), so the line rises from 5 above the
    // bottom left corner to 5 below the top right one.
    const int offset = int(swatch.Height() * 0.33);
    out[0] = {swatch.right, swatch.top + offset};
    out[1] = {swatch.left, swatch.bottom - offset};
    out[2] = {swatch.left, swatch.bottom};
    out[3] = {swatch.right, swatch.bottom};
}

void CThreadRibbonButton::DrawImage(CDC* dc, RibbonImageType type, CRect rectImage) {
    CMFCRibbonButton::DrawImage(dc, type, rectImage);
    if (!dc)
        return;
    const COLORREF grey = ThreadButtonGrey();
    const CRect swatch = SwatchRect(type, rectImage);
    CBrush first(PALETTERGB(GetRValue(IsDisabled() ? grey : m_crColor1), GetGValue(IsDisabled() ? grey : m_crColor1),
                            GetBValue(IsDisabled() ? grey : m_crColor1)));
    dc->FillRect(&swatch, &first);
    if (!m_bTwoColors)
        return;
    POINT polygon[4];
    SecondColorPolygon(swatch, polygon);
    const COLORREF second = IsDisabled() ? grey : m_crColor2;
    CBrush brush(second);
    CBrush* old = dc->SelectObject(&brush);
    // Polygon alone would also draw an outline with the current pen; filling it as a path uses
    // only the brush.
    dc->BeginPath();
    dc->Polygon(polygon, 4);
    dc->EndPath();
    dc->FillPath();
    dc->SelectObject(old);
}

void CThreadRibbonButton::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonButton::CopyFrom(source);
    // A source of another class has no colours to give, so the present ones stay.
    if (const auto* other = dynamic_cast<const CThreadRibbonButton*>(&source)) {
        m_crColor1 = other->m_crColor1;
        m_crColor2 = other->m_crColor2;
        m_bTwoColors = other->m_bTwoColors;
    }
}
