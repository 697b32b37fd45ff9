/*
 * Lets the user drag the image, with the design box if shown, to its print offset. OnInitDialog
 * turns the offsets from design units into canvas pixels, the mouse handlers work in pixels, and
 * OnOK turns them back, so the same members change units while the dialog is open. During a drag
 * just an inverted frame moves; the stored offset changes on release, and the repaint then draws
 * the layout there.
 */
#include "editor/ui/print/ImagePrintPosSetup.h"

#include "editor/ui/print/ImagePrintLayout.h"

#include "geometry/EMath.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Wnd.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CImagePrintPosSetup, CDialog)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CImagePrintPosSetup::CImagePrintPosSetup(CWnd* parent, CHoopdeskView* view) : CDialog(IDD, parent), m_pView(view) {}

BOOL CImagePrintPosSetup::OnInitDialog() {
    CDialog::OnInitDialog();
    CWnd* canvas = m_Canvas.SubclassDlgItem(IDC_CANVAS, this) ? &m_Canvas : GetDlgItem(IDC_CANVAS);
    if (canvas)
        canvas->GetClientRect(&m_rcCanvas);
    // Reads the members at paint time, so a repaint after a drag shows the new offset.
    m_Canvas.m_Paint = [this](CDC* dc) {
        DrawImagePrintLayout(dc, m_pView, m_rcCanvas, m_rcSquare, m_rcPaperPx, m_rcImagePx, m_rcImage, m_rcDesign,
                             m_nOffsetX, m_nOffsetY, m_hImageDIB, TRUE, m_bShowDesign);
    };
    m_rcSquare = ImageLayoutSquare(m_rcCanvas);
    const int side = Side();
    m_rcPaperPx = ImageLayoutCentred(m_rcCanvas, ImageLayoutPixels(side, m_nPaperWidth),
                                     ImageLayoutPixels(side, m_nPaperHeight));
    m_rcImagePx = ImageLayoutCentred(m_rcCanvas, ImageLayoutPixels(side, m_rcImage.Width()),
                                     ImageLayoutPixels(side, m_rcImage.Height()));
    m_nOffsetX = ImageLayoutPixels(side, m_nOffsetX);
    m_nOffsetY = ImageLayoutPixels(side, m_nOffsetY);
    m_rcDesignPx.SetRectEmpty();
    if (m_bShowDesign && canvas && side > 0) {
        CClientDC dc(canvas);
        // Declared after dc so that it restores the context before dc is released. The box is
        // measured without the offset, which DragFrameAt adds.
        CImageLayoutMapping mapping(&dc, m_rcCanvas, side, m_rcImage);
        m_rcDesignPx = m_rcDesign;
        dc.LPtoDP(&m_rcDesignPx);
        m_rcDesignPx.NormalizeRect();
    }
    return TRUE;
}

void CImagePrintPosSetup::OnOK() {
    const int side = Side();
    // A canvas of no size leaves the offsets as they came.
    if (side > 0) {
        // Results come in whole-pixel steps: at side 440, 73 units become 7 pixels on opening and
        // 70 units here, even without a drag.
        const double unitsPerPixel = double(kImageLayoutSpan) / double(side);
        m_nOffsetX = CEMath::round(unitsPerPixel * m_nOffsetX);
        m_nOffsetY = CEMath::round(unitsPerPixel * m_nOffsetY);
    }
    CDialog::OnOK();
}

void CImagePrintPosSetup::OnPaint() {
    CPaintDC paint(this);
    // The canvas draws the layout as it repaints.
    if (m_Canvas.GetSafeHwnd())
        m_Canvas.Invalidate(TRUE);
}

CRect CImagePrintPosSetup::DragFrameAt(CPoint offset) const {
    CRect frame = m_rcImagePx;
    if (m_bShowDesign && !m_rcDesignPx.IsRectEmpty())
        frame.UnionRect(m_rcImagePx, m_rcDesignPx);
    frame.OffsetRect(offset);
    return frame;
}

// DrawFocusRect inverts pixels, so a second call with the same offset erases the frame; calls must
// pair up.
void CImagePrintPosSetup::InvertDragFrame(CPoint offset) {
    CWnd* canvas = GetDlgItem(IDC_CANVAS);
    if (!canvas)
        return;
    CClientDC dc(canvas);
    const CRect frame = DragFrameAt(offset);
    dc.DrawFocusRect(&frame);
}

// Differences of mouse points need no conversion from dialog to canvas coordinates: offset 7,
// pressed at 100, now at 130 gives 37.
CPoint CImagePrintPosSetup::DragOffset(CPoint point) const {
    return CPoint(point.x - m_ptDown.x + m_nOffsetX, point.y - m_ptDown.y + m_nOffsetY);
}

// Limits the offset, not the pointer: a canvas 300 pixels wide accepts -149 to 149, keeping the
// image centre on it.
BOOL CImagePrintPosSetup::IsWithinCanvas(CPoint point) const {
    const CPoint offset = DragOffset(point);
    return std::abs(offset.x) < m_rcCanvas.Width() / 2.0 && std::abs(offset.y) < m_rcCanvas.Height() / 2.0;
}

void CImagePrintPosSetup::OnLButtonDown(UINT, CPoint point) {
    m_ptDown = m_ptLast = point;
    m_bDragging = TRUE;
    InvertDragFrame(CPoint(m_nOffsetX, m_nOffsetY));
    // Brings the release here even when the pointer has left the dialog.
    SetCapture();
}

void CImagePrintPosSetup::OnMouseMove(UINT flags, CPoint point) {
    // Only a drag that began in this dialog moves the frame: without its press there is no frame
    // drawn to erase.
    if (!(flags & MK_LBUTTON) || !m_bDragging)
        return;
    if (!IsWithinCanvas(point))
        return;
    InvertDragFrame(DragOffset(m_ptLast));
    m_ptLast = point;
    InvertDragFrame(DragOffset(m_ptLast));
}

void CImagePrintPosSetup::OnLButtonUp(UINT, CPoint point) {
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    // Erased before m_ptLast or the offsets change, since DragOffset uses both. A release beyond
    // the limit keeps the last accepted point.
    InvertDragFrame(DragOffset(m_ptLast));
    if (IsWithinCanvas(point))
        m_ptLast = point;
    m_nOffsetX += m_ptLast.x - m_ptDown.x;
    m_nOffsetY += m_ptLast.y - m_ptDown.y;
    ReleaseCapture();
    Invalidate(TRUE);
}
