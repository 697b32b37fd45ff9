/*
 * Lets the user choose a mask shape and edit it on a zoomable preview of the picture. Kinds other
 * than 1 keep the mask as m_rcMask in picture pixels and drag it with codes 1 to 9; kind 1 keeps
 * m_FreeOutline in thousandths of the picture and goes through the Free methods with codes 10 to
 * 12. PaintPreview sets m_fScale and the visible corner, and the mapping methods and hit tests
 * work with these values of the last paint. Zoom and scroll changes run through SetUpScrollBars
 * and then redraw the preview.
 */
#include "editor/ui/image/mask/SketchMaskDlg.h"

#include "editor/ui/image/autopunch/FullAuto.h"
#include "editor/ui/image/mask/FreeOutline.h"
#include "editor/ui/image/mask/MaskDrawing.h"
#include "editor/ui/image/mask/MaskGeometry.h"
#include "editor/ui/image/photo/SketchImageTuneDlg.h"

#include "geometry/EMath.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/windows/Styles.h"
#include "photolines/bitmap/BitmapEx.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kFreeSelectedBitmap = 1161, kFreeNormalBitmap = 1162, kFreeCursor = 1160;

} // namespace

BEGIN_MESSAGE_MAP(CSketchMaskDlg, CDialog)
    ON_BN_CLICKED(CSketchMaskDlg::kBack, &CSketchMaskDlg::OnBack)
    ON_BN_CLICKED(CSketchMaskDlg::kTune, &CSketchMaskDlg::OnTune)
    ON_BN_CLICKED(CSketchMaskDlg::kAutoOutline, &CSketchMaskDlg::OnAutoOutline)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CSketchMaskDlg::CSketchMaskDlg(CWnd* parent) : CDialog(IDD, parent) {}

// The tuning dialog's object is filled and asked for its effect without being opened. OnInitDialog
// needs this for the first paint, and OnTune to undo a cancelled try.
void CSketchMaskDlg::ApplyTune() {
    CSketchImageTuneDlg tune(this);
    tune.m_nWidth = m_nWidth;
    tune.m_nHeight = m_nHeight;
    tune.m_pSource = m_pPicture;
    tune.m_pControl = m_pControl;
    tune.m_nSharpness = m_nSharpness;
    tune.m_nTone1 = m_nTone1;
    tune.m_nTone2 = m_nTone2;
    tune.ApplyTune();
}

BOOL CSketchMaskDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ApplyTune();
    if (m_nWindowWidth != 0)
        SetWindowPos(nullptr, m_nWindowX, m_nWindowY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_Preview.paint = [this](CDC* dc, const CRect& client) { PaintPreview(dc, client); };
    m_Preview.SubclassDlgItem(kPreview, this);
    m_ShapeList.paint = [this](CDC* dc, const CRect& client) { PaintShapeList(dc, client); };
    m_ShapeList.SubclassDlgItem(kShapeList, this);
    m_HScroll.SubclassDlgItem(kHScroll, this);
    m_VScroll.SubclassDlgItem(kVScroll, this);
    m_ShapeScroll.SubclassDlgItem(kShapeScroll, this);
    m_ZoomSlider.SubclassDlgItem(kZoom, this);
    m_FreeSelected.LoadBitmap(kFreeSelectedBitmap);
    m_FreeNormal.LoadBitmap(kFreeNormalBitmap);
    CRect client;
    m_Preview.GetClientRect(&client);
    m_rcPreview = client;
    m_rcPreview.DeflateRect(1, 1);
    m_nFitZoom = MaskGeometry::FitZoom(client.Width(), client.Height(), m_nWidth, m_nHeight);
    m_nZoom = m_nFitZoom;
    // Position 50 stands for the fit zoom and 0 for kMaxZoom. When the fit zoom already reaches
    // kMaxZoom there is nothing to choose, and SetZoomPosition ignores the disabled slider.
    if (MaskGeometry::kMaxZoom > m_nFitZoom) {
        m_ZoomSlider.SetRange(0, 50);
        m_ZoomSlider.SetPos(50);
        m_ZoomSlider.SetTicFreq(10);
    } else {
        m_ZoomSlider.SetRange(0, 1);
        m_ZoomSlider.SetPos(1);
        m_Greyed.Enable(&m_ZoomSlider, FALSE, kLargestZoom);
    }
    // Needs m_nZoom and m_rcPreview, both set above.
    SetUpScrollBars();
    // For the free outline m_rcMask spans the whole picture; the rectangle in use before waits in
    // m_rcSaved until ChangeKind leaves kind 1.
    if (m_nKind == 1) {
        m_rcSaved = m_rcMask;
        m_rcMask = CRect(0, 0, m_nWidth, m_nHeight);
    }
    // The index of the last page at six shapes a page: 12 shapes give 1, 13 give 2. Kind 7 opens
    // page 1, so the chosen shape is in view.
    const int pages = std::max(0, (m_nShapes - 1) / 6);
    m_nShapePage = std::clamp(m_nKind / 6, 0, pages);
    m_ShapeScroll.SetScrollRange(0, std::max(pages, 1), FALSE);
    m_ShapeScroll.SetScrollPos(m_nShapePage);
    if (pages < 1)
        m_ShapeScroll.ShowWindow(SW_HIDE);
    ShowShapeTips();
    if (!m_bShowBack)
        if (CWnd* back = GetDlgItem(kBack))
            back->ShowWindow(SW_HIDE);
    Invalidate(FALSE);
    return TRUE;
}

// OK remembers the window's place for a later opening; Back ends without storing it.
void CSketchMaskDlg::OnOK() {
    CRect window;
    GetWindowRect(&window);
    m_nWindowX = window.left;
    m_nWindowY = window.top;
    m_nWindowWidth = window.Width();
    m_nWindowHeight = window.Height();
    EndDialog(IDOK);
}

void CSketchMaskDlg::OnBack() {
    EndDialog(kBackResult);
}

BOOL CSketchMaskDlg::PreTranslateMessage(MSG* msg) {
    // Delete removes the free outline's selected points, which its editing brings; nothing else
    // of the dialog takes the key.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE) {
        DeleteSelectedPoints();
        return TRUE;
    }
    // The shape list lets the mouse through to the dialog: its rows' tips see it here.
    if (m_Tips.GetSafeHwnd())
        m_Tips.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

void CSketchMaskDlg::OnTune() {
    CSketchImageTuneDlg tune(this);
    tune.m_nWidth = m_nWidth;
    tune.m_nHeight = m_nHeight;
    tune.m_pSource = m_pPicture;
    tune.m_pControl = m_pControl;
    tune.m_nSharpness = m_nSharpness;
    tune.m_nTone1 = m_nTone1;
    tune.m_nTone2 = m_nTone2;
    if (tune.DoModal() == IDOK) {
        m_nSharpness = tune.m_nSharpness;
        m_nTone1 = tune.m_nTone1;
        m_nTone2 = tune.m_nTone2;
    } else {
        // The tuning dialog works on the same m_pControl, so a cancelled try may have left its
        // values there; this puts the stored ones back.
        ApplyTune();
    }
    m_Preview.Invalidate(FALSE);
}

void CSketchMaskDlg::OnAutoOutline() {
    AutoOutline();
}

// Turns to kind 1 before looking at the picture, so the mode changes even when no outline is found
// and the old m_FreeOutline then stays. The rectangle is saved just on the change; a second call
// would otherwise overwrite it with the whole picture.
void CSketchMaskDlg::AutoOutline() {
    if (m_nKind != 1) {
        m_rcSaved = m_rcMask;
        m_rcMask = CRect(0, 0, m_nWidth, m_nHeight);
        m_nKind = 1;
        m_ShapeList.Invalidate(FALSE);
    }
    const int W = m_nWidth, H = m_nHeight;
    // Two pixels are cut from each side, so a side of 4 or less would leave nothing to analyse.
    if (!m_pPicture || W <= 4 || H <= 4 || m_nDesignWidth <= 0 || m_nDesignHeight <= 0) {
        m_Preview.Invalidate(FALSE);
        return;
    }
    const float dw = float(m_nDesignWidth), dh = float(m_nDesignHeight);
    CFullAuto analysis(1);
    // Tells the analysis where the trimmed picture lies in the design, so that points come back in
    // design units of the whole picture. With W = 400 and a design width of 1000 the trimmed part
    // runs from 5 to 995.
    analysis.SetImageRealRect(2.0f / W * dw, 2.0f / H * dh, float(W - 2) / W * dw, float(H - 2) / H * dh);
    // The picture without its two outer pixels all round.
    CBitmapEx trimmed;
    trimmed.ResamplingImage(*m_pPicture, W - 4, H - 4, CRect(2, 2, W - 2, H - 2), nullptr, nullptr);
    APElementList regions;
    if (trimmed.GetDIB()) {
        CWaitCursor wait;
        analysis.ExtractBackground(trimmed.GetDIB(), trimmed.GetBlockSize(), regions, 64);
    }
    if (!regions.empty() && regions[0]->m_Polylines.GetSize() > 0) {
        // The first region's outline, joined into one path (one ring: itself).
        const CPolylineBufI& line = regions[0]->m_Polylines[0];
        std::vector<std::vector<CPoint>> outlines(1);
        for (int k = 0; k < line.m_nCount; ++k)
            outlines[0].push_back(line.m_pBuf[k]);
        const std::vector<CPoint> path = FreeOutline::Join(outlines);
        // Fewer than three points make no area, and the old outline is kept. On a change the
        // selection goes as well, since its indices belong to the old points. A point at 250 of a
        // design width of 500 becomes 500 thousandths.
        if (path.size() > 2) {
            m_FreeOutline.RemoveAll();
            for (const CPoint& p : path)
                m_FreeOutline.Add(CFPoint(1000.0f * p.x / dw, 1000.0f * p.y / dh));
            m_Selected.RemoveAll();
        }
    }
    m_Preview.Invalidate(FALSE);
}

void CSketchMaskDlg::DeleteSelectedPoints() {
    if (m_nKind != 1)
        return;
    if (FreeOutline::DeleteSelected(m_FreeOutline, m_Selected))
        m_Preview.Invalidate(FALSE);
}

// The frame is the whole picture in preview pixels and may reach beyond the preview when zoomed.
// With a left of 1 and a width of 800, x = 250 lands on 201. PaintPreview uses the same formula,
// so clicks hit the points where they are drawn.
std::vector<CPoint> CSketchMaskDlg::FreeOutlineInPreview() const {
    std::vector<CPoint> points;
    const CRect frame = RectToPreview(CRect(0, 0, m_nWidth, m_nHeight));
    for (int i = 0; i < m_FreeOutline.GetSize(); ++i)
        points.push_back(CPoint(CEMath::round(frame.left + frame.Width() * m_FreeOutline[i].x / 1000.0),
                                CEMath::round(frame.top + frame.Height() * m_FreeOutline[i].y / 1000.0)));
    return points;
}

CPoint CSketchMaskDlg::FreeOffset(CPoint point) const {
    // The offset in picture pixels, cut so that every selected point stays on the picture.
    std::vector<CPoint> picture;
    for (int i = 0; i < m_FreeOutline.GetSize(); ++i)
        picture.push_back(CPoint(CEMath::round(m_FreeOutline[i].x * m_nWidth / 1000.0),
                                 CEMath::round(m_FreeOutline[i].y * m_nHeight / 1000.0)));
    // Both ends are mapped before subtracting, so the scroll position cancels out and the offset
    // is in picture pixels whatever the zoom.
    const CPoint a = PreviewToPicture(m_ptAnchor), b = PreviewToPicture(point);
    return FreeOutline::LimitOffset(picture, m_Selected, CPoint(b.x - a.x, b.y - a.y), CSize(m_nWidth, m_nHeight));
}

void CSketchMaskDlg::FreeButtonDown(CPoint point, UINT flags) {
    m_bShift = (flags & MK_SHIFT) != 0;
    const std::vector<CPoint> points = FreeOutlineInPreview();
    SetCapture();
    m_ptAnchor = m_ptLast = point;
    // A point wins over an edge and an edge over empty ground. The codes are 10 for dragging
    // points, 11 for a point just inserted and 12 for a selection band.
    const int hit = FreeOutline::HitPoint(points, point);
    if (hit >= 0) {
        m_Selected.Select(DWORD(hit), m_bShift, TRUE);
        m_nDrag = 10;
    } else if (const int at = FreeOutline::HitEdge(points, point); at >= 0) {
        const CPoint p = PreviewToPicture(point);
        // Inserting at 3 turns a selection of 1 and 4 into 1 and 5; the new index is selected
        // after that, or it would be moved up too. Pixel 100 of a width of 400 is stored as 250.
        m_FreeOutline.InsertAt(at, CFPoint(1000.0f * p.x / m_nWidth, 1000.0f * p.y / m_nHeight));
        // The indices behind the new point move up by one.
        for (INT_PTR k = 0; k < m_Selected.GetSize(); ++k)
            if (int(m_Selected[k]) >= at)
                m_Selected[k] = m_Selected[k] + 1;
        m_Selected.Select(DWORD(at), m_bShift, TRUE);
        m_nDrag = 11;
    } else {
        if (!m_bShift)
            m_Selected.RemoveAll();
        m_nDrag = 12;
        m_rcFeedback = CRect(point, point);
    }
    m_Preview.Invalidate(FALSE);
}

void CSketchMaskDlg::FreeMouseMove(CPoint point) {
    // The outline itself stays untouched until the button is released; PaintPreview works out the
    // dotted edges from m_ptLast.
    m_ptLast = point;
    if (m_nDrag == 12)
        m_rcFeedback = CRect(std::min(m_ptAnchor.x, point.x), std::min(m_ptAnchor.y, point.y),
                             std::max(m_ptAnchor.x, point.x), std::max(m_ptAnchor.y, point.y));
    m_Preview.Invalidate(FALSE);
}

void CSketchMaskDlg::FreeButtonUp(CPoint point) {
    if (m_nDrag == 10 || m_nDrag == 11) {
        // Taken once before the loop, because FreeOffset reads the same points that the loop
        // moves.
        const CPoint offset = FreeOffset(point);
        for (INT_PTR k = 0; k < m_Selected.GetSize(); ++k) {
            const INT_PTR i = INT_PTR(m_Selected[k]);
            if (i >= m_FreeOutline.GetSize())
                continue;
            // Points move in whole picture pixels: with a width of 400, 250 is pixel 100, an
            // offset of 20 makes it 120, and 300 is stored.
            const int x = CEMath::round(m_FreeOutline[i].x * m_nWidth / 1000.0) + offset.x;
            const int y = CEMath::round(m_FreeOutline[i].y * m_nHeight / 1000.0) + offset.y;
            m_FreeOutline[i] = CFPoint(1000.0f * x / m_nWidth, 1000.0f * y / m_nHeight);
        }
    } else if (m_nDrag == 12) {
        // PtInRect leaves out the right and bottom edges, so 1 is added: a band from 10 to 20 also
        // catches a point at 20, and a click without movement still covers one pixel.
        const CRect band(std::min(m_ptAnchor.x, point.x), std::min(m_ptAnchor.y, point.y),
                         std::max(m_ptAnchor.x, point.x) + 1, std::max(m_ptAnchor.y, point.y) + 1);
        const std::vector<CPoint> points = FreeOutlineInPreview();
        for (std::size_t i = 0; i < points.size(); ++i)
            if (band.PtInRect(points[i]))
                m_Selected.Select(DWORD(i), TRUE, TRUE);
    }
    m_nDrag = 0;
    m_Preview.Invalidate(FALSE);
}

// ---- zoom and scrolling

void CSketchMaskDlg::SetUpScrollBars() {
    const MaskGeometry::ScrollAxis x = MaskGeometry::SetUpScrollAxis(m_nWidth, m_nZoom, m_rcPreview.Width());
    const MaskGeometry::ScrollAxis y = MaskGeometry::SetUpScrollAxis(m_nHeight, m_nZoom, m_rcPreview.Height());
    // The value 1 marks a hidden horizontal bar and 2 a hidden vertical one; zooming and painting
    // then count the position as 0.
    m_nScrollHidden = (x.hidden ? 1 : 0) | (y.hidden ? 2 : 0);
    struct Axis {
        const MaskGeometry::ScrollAxis& a;
        CScrollBar& bar;
        int& position;
        int& line;
        int& page;
    };
    for (Axis axis : {Axis{x, m_HScroll, m_nScrollX, m_nLineX, m_nPageX}, Axis{y, m_VScroll, m_nScrollY, m_nLineY, m_nPageY}}) {
        if (axis.a.hidden) {
            axis.position = 0;
            if (axis.bar.GetSafeHwnd()) {
                axis.bar.SetScrollRange(0, 1, FALSE);
                axis.bar.ShowWindow(SW_HIDE);
            }
            continue;
        }
        axis.line = axis.a.line;
        axis.page = axis.a.pageStep;
        // Callers may set a position out of range and rely on this limit: with range 999 and page
        // 300 the last position is 699.
        axis.position = std::clamp(axis.position, 0, std::max(0, axis.a.range - axis.a.page));
        if (axis.bar.GetSafeHwnd()) {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = 0;
            info.nMax = axis.a.range;
            info.nPage = UINT(axis.a.page);
            info.nPos = axis.position;
            axis.bar.SetScrollInfo(&info, TRUE);
            axis.bar.ShowWindow(SW_SHOW);
        }
    }
}

// The part of the preview that the picture covers at a zoom in thousandths: 1000 pixels at 2500
// take 2500, cut at the preview's edge. The product is formed in 64 bits, as 500000 pixels times
// 5000 exceeds an int.
CRect CSketchMaskDlg::PictureArea(int zoom) const {
    CRect area(m_rcPreview.left, m_rcPreview.top, m_rcPreview.left + int(std::int64_t(m_nWidth) * zoom / 1000),
               m_rcPreview.top + int(std::int64_t(m_nHeight) * zoom / 1000));
    area.right = std::min(area.right, m_rcPreview.right);
    area.bottom = std::min(area.bottom, m_rcPreview.bottom);
    return area;
}

void CSketchMaskDlg::SetZoomPosition(int position) {
    if (!m_ZoomSlider.IsWindowEnabled())
        return;
    m_ZoomSlider.SetPos(position);
    const int z0 = m_nZoom, z1 = MaskGeometry::ZoomOfSlider(position, m_nFitZoom);
    if (z1 == z0)
        return;
    const CRect a0 = PictureArea(z0), a1 = PictureArea(z1);
    // The mask's middle stays in sight: the part of it inside the old area.
    const CRect box = MaskBoxInPreview();
    CRect seen;
    // When the mask is out of sight, the middle of the old area takes its place.
    const bool any = seen.IntersectRect(a0, box);
    const double cx = (a0.left + a0.right) / 2.0, cy = (a0.top + a0.bottom) / 2.0;
    const double mx = any ? (seen.left + seen.right) / 2.0 : cx, my = any ? (seen.top + seen.bottom) / 2.0 : cy;
    m_nZoom = z1;
    const int maxX = int(std::int64_t(m_nWidth) * z1 / 1000) - 1, maxY = int(std::int64_t(m_nHeight) * z1 / 1000) - 1;
    // m_nScrollHidden still describes the old zoom here, so a hidden axis starts from 0 whatever
    // is stored; SetUpScrollBars afterwards renews it and limits the new positions.
    m_nScrollX = MaskGeometry::ZoomedScrollPosition((m_nScrollHidden & 1) ? 0 : m_nScrollX, a0.Width(), a1.Width(), cx, mx, z0,
                                                    z1, maxX);
    m_nScrollY = MaskGeometry::ZoomedScrollPosition((m_nScrollHidden & 2) ? 0 : m_nScrollY, a0.Height(), a1.Height(), cy, my,
                                                    z0, z1, maxY);
    SetUpScrollBars();
    m_Preview.Invalidate(FALSE);
}

void CSketchMaskDlg::ScrollAxis(bool horizontal, UINT code, UINT position) {
    // The position may leave its range here; SetUpScrollBars brings it back. The horizontal codes
    // have the same values as the vertical ones, so one switch serves both bars. Codes not listed
    // change nothing.
    int& at = horizontal ? m_nScrollX : m_nScrollY;
    const int line = horizontal ? m_nLineX : m_nLineY, page = horizontal ? m_nPageX : m_nPageY;
    switch (code) {
    case SB_LINEUP: at -= line; break;
    case SB_LINEDOWN: at += line; break;
    case SB_PAGEUP: at -= page; break;
    case SB_PAGEDOWN: at += page; break;
    case SB_THUMBTRACK: at = int(position); break;
    default: return;
    }
    SetUpScrollBars();
    m_Preview.Invalidate(FALSE);
}

void CSketchMaskDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    if (bar && bar->GetSafeHwnd() == m_HScroll.GetSafeHwnd())
        ScrollAxis(true, code, position);
}

void CSketchMaskDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    const HWND from = bar ? bar->GetSafeHwnd() : nullptr;
    // The zoom slider reports through WM_VSCROLL too. Its place is asked with GetPos, since
    // position holds a value just for the thumb codes.
    if (from && from == m_ZoomSlider.GetSafeHwnd()) {
        SetZoomPosition(m_ZoomSlider.GetPos());
    } else if (from && from == m_VScroll.GetSafeHwnd()) {
        ScrollAxis(false, code, position);
    } else if (from && from == m_ShapeScroll.GetSafeHwnd()) {
        int page = m_nShapePage;
        if (code == SB_LINEUP || code == SB_PAGEUP)
            --page;
        else if (code == SB_LINEDOWN || code == SB_PAGEDOWN)
            ++page;
        else if (code == SB_THUMBTRACK)
            page = int(position);
        else
            return;
        m_nShapePage = std::clamp(page, 0, m_nShapes / 6);
        m_ShapeScroll.SetScrollPos(m_nShapePage);
        // The rows now stand for other kinds, so their tips follow; the chosen kind stays as it
        // is, even when it is off the page.
        ShowShapeTips();
        m_ShapeList.Invalidate(FALSE);
    }
}

// ---- mapping

CPoint CSketchMaskDlg::PictureToPreview(CPoint p) const {
    // With a visible left of 100, a scale of 2.5 and the preview's left at 1, pixel 140 lands on
    // 101. PreviewToPicture is the inverse, but both round: below scale 1 several picture pixels
    // share one preview pixel and the way back is not exact.
    return CPoint(m_rcPreview.left + CEMath::round((p.x - m_fVisibleLeft) * m_fScale),
                  m_rcPreview.top + CEMath::round((p.y - m_fVisibleTop) * m_fScale));
}

CPoint CSketchMaskDlg::PreviewToPicture(CPoint p) const {
    return CPoint(CEMath::round((p.x - m_rcPreview.left) / m_fScale + m_fVisibleLeft),
                  CEMath::round((p.y - m_rcPreview.top) / m_fScale + m_fVisibleTop));
}

CRect CSketchMaskDlg::RectToPreview(const CRect& r) const {
    const CPoint a = PictureToPreview(r.TopLeft()), b = PictureToPreview(r.BottomRight());
    return CRect(a.x, a.y, b.x, b.y);
}

CRect CSketchMaskDlg::RectToPicture(const CRect& r) const {
    const CPoint a = PreviewToPicture(r.TopLeft()), b = PreviewToPicture(r.BottomRight());
    return CRect(a.x, a.y, b.x, b.y);
}

CRect CSketchMaskDlg::MaskBoxInPreview() const {
    if (m_nKind != 1 || m_FreeOutline.GetSize() == 0)
        return RectToPreview(m_rcMask);
    // The reversed limits let the first point set all four sides. An outline without points has
    // already fallen back to m_rcMask, as the loop would leave the box inside out.
    CRect box(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    for (int i = 0; i < m_FreeOutline.GetSize(); ++i) {
        const CPoint p = PictureToPreview(CPoint(CEMath::round(m_FreeOutline[i].x * m_nWidth / 1000.0),
                                                 CEMath::round(m_FreeOutline[i].y * m_nHeight / 1000.0)));
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

// ---- painting

void CSketchMaskDlg::PaintPreview(CDC* dc, const CRect& client) {
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    if (!m_pControl || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    const int z = m_nZoom;
    // Scroll positions count zoomed pixels: 500 at a zoom of 2500 is picture pixel 200. A preview
    // 300 wide then shows 120 picture pixels, or fewer at the picture's end.
    const double left = (m_nScrollHidden & 1) ? 0 : CEMath::round(m_nScrollX * 1000.0 / z);
    const double top = (m_nScrollHidden & 2) ? 0 : CEMath::round(m_nScrollY * 1000.0 / z);
    const double visibleW = std::min(m_rcPreview.Width() * 1000.0 / z, m_nWidth - left);
    const double visibleH = std::min(m_rcPreview.Height() * 1000.0 / z, m_nHeight - top);
    const int drawnW = std::min(m_rcPreview.Width(), std::max(1, CEMath::round(visibleW * z / 1000.0)));
    const int drawnH = std::min(m_rcPreview.Height(), std::max(1, CEMath::round(visibleH * z / 1000.0)));
    m_fVisibleLeft = left;
    m_fVisibleTop = top;
    // Taken from the drawn size and not from m_nZoom, so the overlays follow the rounding of the
    // drawn picture. It must be set before the RectToPreview calls below, which use it.
    m_fScale = visibleW > 0 ? drawnW / visibleW : 1.0;
    m_pControl->SetDstRect(float(m_rcPreview.left), float(m_rcPreview.top), float(drawnW), float(drawnH));
    m_pControl->SetSrcRect(float(left), float(top), float(visibleW), float(visibleH));
    m_pControl->Render(dc, m_rcPreview.left, m_rcPreview.top, m_rcPreview.Width(), m_rcPreview.Height());

    // Black in this mode inverts what lies below, so the lines show on light and dark parts; the
    // null brush keeps the inside of the figures free.
    const int oldMode = dc->SetROP2(R2_NOTXORPEN);
    CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
    m_rcMaskPreview = RectToPreview(m_rcMask);
    if (m_nKind != 1) {
        CPen dashed(PS_DASH, 1, RGB(0, 0, 0));
        CPen* oldPen = dc->SelectObject(&dashed);
        MaskDrawing::ClippedRect(dc, m_rcPreview, m_rcMaskPreview);
        dc->SelectObject(oldPen);
        MaskDrawing::Handles(dc, m_rcPreview, m_rcMaskPreview);
        // Shape points are thousandths of the mask's box: with left 50 and width 200, x = 500
        // gives 150.
        if (m_nKind >= 2 && m_pShapes && m_nKind < m_nShapes) {
            const CFPoints& shape = m_pShapes[m_nKind];
            CArray<CPoint, CPoint> points;
            for (int i = 0; i < shape.GetSize(); ++i)
                points.Add(CPoint(CEMath::round(m_rcMaskPreview.left + m_rcMaskPreview.Width() * shape[i].x / 1000.0),
                                  CEMath::round(m_rcMaskPreview.top + m_rcMaskPreview.Height() * shape[i].y / 1000.0)));
            CPen solid(PS_SOLID, 2, RGB(0, 0, 0));
            oldPen = dc->SelectObject(&solid);
            MaskDrawing::ClippedPolygon(dc, m_rcPreview, points.GetData(), int(points.GetSize()));
            dc->SelectObject(oldPen);
        }
    } else {
        CArray<CPoint, CPoint> points;
        const CRect frame = RectToPreview(CRect(0, 0, m_nWidth, m_nHeight));
        for (int i = 0; i < m_FreeOutline.GetSize(); ++i)
            points.Add(CPoint(CEMath::round(frame.left + frame.Width() * m_FreeOutline[i].x / 1000.0),
                              CEMath::round(frame.top + frame.Height() * m_FreeOutline[i].y / 1000.0)));
        CPen solid(PS_SOLID, 2, RGB(0, 0, 0));
        CPen* oldPen = dc->SelectObject(&solid);
        MaskDrawing::ClippedPolygon(dc, m_rcPreview, points.GetData(), int(points.GetSize()));
        dc->SelectObject(oldPen);
        CPen thin(PS_SOLID, 1, RGB(0, 0, 0));
        oldPen = dc->SelectObject(&thin);
        CBrush black(RGB(0, 0, 0));
        for (int i = 0; i < points.GetSize(); ++i) {
            const CRect box(points[i].x - 5, points[i].y - 5, points[i].x + 5, points[i].y + 5);
            if (m_Selected.Find(DWORD(i)) >= 0) {
                CRect inside = box;
                // FillRect does not stop at the preview's inner edge by itself, so the square is
                // cut first.
                inside.IntersectRect(inside, m_rcPreview);
                dc->FillRect(&inside, &black);
            } else {
                MaskDrawing::ClippedRect(dc, m_rcPreview, box);
            }
        }
        dc->SelectObject(oldPen);
        if ((m_nDrag == 10 || m_nDrag == 11) && points.GetSize() > 1) {
            // The edges that touch selected points, at their moved places.
            const CPoint offset = FreeOffset(m_ptLast);
            // Mapping the offset and the origin and subtracting leaves the pure shift: at scale
            // 2.5, 10 picture pixels become about 25.
            const CPoint a = PictureToPreview(CPoint(0, 0)), b = PictureToPreview(offset);
            const CSize shift(b.x - a.x, b.y - a.y);
            CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
            oldPen = dc->SelectObject(&dotted);
            const int n = int(points.GetSize());
            auto at = [&](int i) { return m_Selected.Find(DWORD(i)) >= 0 ? points[i] + shift : points[i]; };
            for (int i = 0; i < n; ++i) {
                // The outline is closed, so the last point joins the first. Edges with neither end
                // selected do not move and are left out.
                const int j = (i + 1) % n;
                if (m_Selected.Find(DWORD(i)) < 0 && m_Selected.Find(DWORD(j)) < 0)
                    continue;
                dc->MoveTo(at(i));
                dc->LineTo(at(j));
            }
            dc->SelectObject(oldPen);
        }
    }
    if ((m_nDrag != 0 && m_nDrag < 10) || m_nDrag == 12) {
        CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
        CPen* oldPen = dc->SelectObject(&dotted);
        MaskDrawing::ClippedRect(dc, m_rcPreview, m_rcFeedback);
        dc->SelectObject(oldPen);
    }
    dc->SelectObject(oldBrush);
    dc->SetROP2(oldMode);
}

void CSketchMaskDlg::PaintShapeList(CDC* dc, const CRect& client) {
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    // Cells are square, limited by a sixth of the height and by the width. At h = 60 the frame is
    // 54 wide and a shape 48, starting 3 inside; at 12 or less nothing is left for the shape.
    const int h = std::min(client.Height() / 6, client.Width());
    if (h <= 12)
        return;
    for (int i = m_nShapePage * 6; i < std::min(m_nShapePage * 6 + 6, m_nShapes); ++i) {
        const CRect box(3, (i % 6) * h + 5, 3 + h - 6, (i % 6) * h + 5 + h - 6);
        const COLORREF frameColour = i == m_nKind ? RGB(255, 0, 0) : RGB(0, 0, 0);
        CPen framePen(PS_SOLID, 1, frameColour);
        CPen* oldPen = dc->SelectObject(&framePen);
        CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
        dc->Rectangle(&box);
        CRect inner = box;
        inner.DeflateRect(1, 1);
        if (i == 0) {
            CRect second = box;
            second.DeflateRect(2, 2);
            dc->Rectangle(&second);
        } else if (i == 1) {
            CBitmap& bitmap = m_nKind == 1 ? m_FreeSelected : m_FreeNormal;
            BITMAP info{};
            if (bitmap.GetSafeHandle() && bitmap.GetBitmap(&info)) {
                CDC memory;
                memory.CreateCompatibleDC(dc);
                CBitmap* old = memory.SelectObject(&bitmap);
                dc->StretchBlt(inner.left, inner.top, inner.Width(), inner.Height(), &memory, 0, 0, info.bmWidth,
                               info.bmHeight, SRCCOPY);
                // The bitmap is taken out of the memory context before that is destroyed, as it
                // belongs to the dialog and is selected again on later paints.
                memory.SelectObject(old);
            }
        } else if (m_pShapes) {
            CBrush hatch(HS_BDIAGONAL, RGB(128, 128, 128));
            // The hatch goes first and the white polygon over it, so the shape appears as a clear
            // opening in the covered area.
            dc->FillRect(&inner, &hatch);
            const CFPoints& shape = m_pShapes[i];
            CArray<CPoint, CPoint> points;
            for (int k = 0; k < shape.GetSize(); ++k)
                points.Add(CPoint(box.left + 3 + int(shape[k].x * (h - 12) / 1000.0), box.top + 3 + int(shape[k].y * (h - 12) / 1000.0)));
            CBrush white(RGB(255, 255, 255));
            dc->SelectObject(&white);
            dc->Polygon(points.GetData(), int(points.GetSize()));
        }
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
}

// ---- the shape list

void CSketchMaskDlg::ChangeKind(int kind) {
    // The same kind is refused, or a second click on kind 1 would save the whole picture's
    // rectangle over m_rcSaved. Numbers past the table come from clicks on empty rows of the last
    // page.
    if (kind == m_nKind || kind < 0 || kind >= m_nShapes)
        return;
    if (kind == 1) {
        m_rcSaved = m_rcMask;
        m_rcMask = CRect(0, 0, m_nWidth, m_nHeight);
    } else if (m_nKind == 1) {
        m_rcMask = m_rcSaved;
    }
    m_nKind = kind;
    m_Preview.Invalidate(FALSE);
    m_ShapeList.Invalidate(FALSE);
}

UINT CSketchMaskDlg::ShapeTip(int row) const {
    const int kind = m_nShapePage * 6 + row;
    if (row < 0 || row >= 6 || kind >= m_nShapes)
        return 0;
    return kind == 0 ? kRectangleTip : kind == 1 ? kFreeOutlineTip : kShapeTip;
}

void CSketchMaskDlg::ShowShapeTips() {
    if (!m_ShapeList.GetSafeHwnd())
        return;
    if (!m_Tips.GetSafeHwnd()) {
        if (!m_Tips.Create(this))
            return;
        m_Tips.Activate(TRUE);
    }
    // The rows as a click finds them (ClickShapeList), in the dialog's coordinates.
    CRect list;
    m_ShapeList.GetClientRect(&list);
    const int rowHeight = list.Height() / 6;
    for (int row = 0; row < 6; ++row) {
        const UINT_PTR tool = UINT_PTR(kShapeList) * 10 + UINT_PTR(row);
        // The tool number depends on the row alone, so the previous page's tip is removed first; a
        // row without a shape thus ends up with none.
        m_Tips.DelTool(this, tool);
        const UINT tip = ShapeTip(row);
        if (!tip || rowHeight <= 0)
            continue;
        CRect cell(list.left, list.top + row * rowHeight, list.right, list.top + (row + 1) * rowHeight);
        // The tips belong to the dialog, which relays its own messages, so the cells are converted
        // from list to dialog coordinates.
        m_ShapeList.MapWindowPoints(this, &cell);
        m_Tips.AddTool(this, tip, &cell, tool);
    }
}

void CSketchMaskDlg::ClickShapeList(CPoint point) {
    CRect list;
    m_ShapeList.GetClientRect(&list);
    const int rowHeight = list.Height() / 6;
    if (rowHeight <= 0 || !list.PtInRect(point))
        return;
    // On page 1 with rows 60 high, y = 130 is row 2 and chooses kind 8.
    ChangeKind(m_nShapePage * 6 + (point.y - list.top) / rowHeight);
}

// ---- the mouse

CPoint CSketchMaskDlg::ToPreviewCoordinates(CPoint point) const {
    MapWindowPoints(const_cast<CWizardPreviewArea*>(&m_Preview), &point, 1);
    return point;
}

void CSketchMaskDlg::PreviewButtonDown(CPoint point, UINT flags) {
    if (!PictureArea(m_nZoom).PtInRect(point))
        return;
    if (m_nKind == 1) {
        FreeButtonDown(point, flags);
        return;
    }
    const int code = MaskGeometry::HitHandle(m_rcMaskPreview, point);
    // Capture is taken even without a handle; PreviewButtonUp gives it back before it looks at
    // m_nDrag.
    SetCapture();
    if (code == 0)
        return;
    m_nDrag = code;
    m_ptAnchor = m_ptLast = point;
    m_rcDragStart = m_rcMask;
    m_rcFeedback = m_rcMaskPreview;
    m_Preview.Invalidate(FALSE);
}

void CSketchMaskDlg::PreviewMouseMove(CPoint point, UINT) {
    const CRect area = PictureArea(m_nZoom);
    m_nCursor = 0;
    m_bOverOutline = m_nKind == 1 && area.PtInRect(point);
    if (m_nDrag == 0) {
        if (m_nKind != 1 && area.PtInRect(point))
            m_nCursor = MaskGeometry::CursorOfHandle(MaskGeometry::HitHandle(m_rcMaskPreview, point));
        return;
    }
    if (m_nDrag >= 10) {
        FreeMouseMove(point);
        return;
    }
    m_nCursor = MaskGeometry::CursorOfHandle(m_nDrag);
    m_ptLast = point;
    // Each step starts from m_rcDragStart, so rounding does not build up. The box goes to picture
    // pixels and back, so the dotted frame moves in picture pixels and shows where DraggedRect
    // lets it go.
    const CRect moved = MaskGeometry::DraggedBox(m_nDrag, RectToPreview(m_rcDragStart), m_ptAnchor, point, false);
    m_rcFeedback = RectToPreview(MaskGeometry::DraggedRect(m_nDrag, RectToPicture(moved), CSize(m_nWidth, m_nHeight)));
    m_Preview.Invalidate(FALSE);
}

void CSketchMaskDlg::PreviewButtonUp(CPoint point, UINT) {
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_nDrag == 0)
        return;
    if (m_nDrag >= 10) {
        FreeButtonUp(point);
        return;
    }
    const CRect moved = MaskGeometry::DraggedBox(m_nDrag, RectToPreview(m_rcDragStart), m_ptAnchor, point, false);
    // DroppedRect takes unmoved sides from m_rcDragStart, which spares them the rounding of the
    // mapping.
    m_rcMask = MaskGeometry::DroppedRect(m_nDrag, m_rcDragStart, RectToPicture(moved), CSize(m_nWidth, m_nHeight));
    m_nDrag = 0;
    m_Preview.Invalidate(FALSE);
}

void CSketchMaskDlg::OnLButtonDown(UINT flags, CPoint point) {
    CRect list;
    m_ShapeList.GetWindowRect(&list);
    ScreenToClient(&list);
    // The list is tested first, in the dialog's coordinates; a press in it does not reach the
    // preview.
    if (list.PtInRect(point)) {
        CPoint inList = point;
        MapWindowPoints(&m_ShapeList, &inList, 1);
        ClickShapeList(inList);
        return;
    }
    PreviewButtonDown(ToPreviewCoordinates(point), flags);
}

void CSketchMaskDlg::OnLButtonUp(UINT flags, CPoint point) {
    PreviewButtonUp(ToPreviewCoordinates(point), flags);
}

void CSketchMaskDlg::OnMouseMove(UINT flags, CPoint point) {
    PreviewMouseMove(ToPreviewCoordinates(point), flags);
}

BOOL CSketchMaskDlg::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (window == this && hitTest == HTCLIENT) {
        if (m_bOverOutline) {
            if (HCURSOR cursor = AfxGetApp() ? AfxGetApp()->LoadCursor(kFreeCursor) : nullptr) {
                ::SetCursor(cursor);
                return TRUE;
            }
        } else if (m_nCursor != 0) {
            ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(m_nCursor)));
            return TRUE;
        }
    }
    return CDialog::OnSetCursor(window, hitTest, message);
}
