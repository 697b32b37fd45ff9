/*
 * Paints a preview control through a callback and draws a stitch design scaled into a rectangle.
 * On each paint the control hands its device context and client rectangle to m_Paint, so the owner
 * decides what appears. Such a painter can call DrawStitchPreview, which takes scale and origin
 * from MapStitchPreview and falls back to a centred message when there is nothing to draw.
 */
#include "editor/ui/io/PreviewArea.h"

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/previews/PreviewHelpers.h"
#include "editor/ui/io/PreviewRules.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

namespace {

constexpr COLORREF PreviewWhite = RGB(255, 255, 255);
constexpr UINT PreviewNoStitchesText = 654;
constexpr UINT PreviewUnreadableText = 3000;

} // namespace

BEGIN_MESSAGE_MAP(CPreviewArea, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CPreviewArea::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_Paint)
        m_Paint(&dc, client);
}

BOOL CPreviewArea::OnEraseBkgnd(CDC*) {
    // The painter fills the whole area.
    return TRUE;
}

BOOL DrawStitchPreview(CDC* dc, const CRect& client, const CMorvSew& design, CColData* colData, int margin,
                       BOOL outline) {
    if (design.m_Sew.GetSize() == 0) {
        dc->FillSolidRect(&client, PreviewWhite);
        DrawCenteredMessage(dc, AfxLoadString(PreviewNoStitchesText), client, PreviewWhite);
        return FALSE;
    }
    const CMask& mask = design.m_Mask;
    const StitchPreviewMapping m =
        MapStitchPreview(client.Width(), client.Height(), mask.Left(), mask.Top(), mask.Width(), mask.Height(), margin);
    // v is zero or less when the side that limits the scale is no larger than the margin; the
    // message is drawn before the mapping is touched.
    if (m.e <= 0 || m.v <= 0) {
        dc->FillSolidRect(&client, PreviewWhite);
        DrawCenteredMessage(dc, AfxLoadString(PreviewUnreadableText), client, PreviewWhite);
        return FALSE;
    }
    const int savedDc = dc->SaveDC();
    // The mode comes first because extents set under a fixed mode are ignored, and under
    // MM_ISOTROPIC the window extent has to precede the viewport extent.
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(m.e, m.e);
    dc->SetViewportExt(m.v, m.v);
    // The mapping centres the design in a rectangle at the origin; this one may lie anywhere.
    dc->SetViewportOrg(client.left, client.top);
    dc->SetWindowOrg(m.x0, m.y0);
    dc->FillSolidRect(mask.Left(), mask.Top(), mask.Width(), mask.Height(), PreviewWhite);
    design.m_Sew.Draw(dc, FALSE, FALSE, FALSE, colData, FALSE, 1.0f, 0, 0, FALSE, 0);
    if (outline)
        mask.Draw(dc);
    dc->RestoreDC(savedDc);
    return TRUE;
}
