/*
 * Runs the image analysis dialogs, in which a CSegmentor splits a picture into coloured regions
 * and lines that the user marks, thins and segments again. The settings dialog owns the sheet with
 * the segmentation and the reference page, and all of them share one engine that they do not own.
 * Sliders and the count take effect through Apply, which segments, refills the page's colour lists
 * and redraws. Painting and clicking use the same fit and zoom, so a click lands on what is drawn.
 * Engine, analysis and chart names have to be set before the settings dialog opens.
 */
#include "editor/ui/image/autopunch/APunchDialogs.h"

#include "editor/ui/image/autopunch/FullAuto.h"
#include "editor/ui/image/controls/PictureScroll.h"

#include "geometry/EMath.h"
#include "geometry/FPoint.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/TabCtrl.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"
#include "platform/framework/CommandMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AutoPunch {

// Fits the raster into the area with its proportions kept, by width if the resulting height fits,
// otherwise by height. For the area (1, 1, 203, 103), 200 x 100 inside, a raster of 400 x 100 gets
// hh = 50 and becomes (1, 25, 203, 75); one of 100 x 100 would need 200, so it takes ww = 100 and
// becomes (50, 1, 150, 103). An empty raster gets the whole area, which also avoids dividing by
// zero.
CRect FitRaster(const CRect& area, CSize raster) {
    if (raster.cx <= 0 || raster.cy <= 0)
        return area;
    const int innerW = area.Width() - 2, innerH = area.Height() - 2;
    const int hh = int(double(raster.cy) * innerW / raster.cx);
    const int ww = int(double(raster.cx) * innerH / raster.cy);
    if (hh <= innerH) {
        const int top = (innerH - hh) / 2;
        return CRect(area.left, top, area.right, top + hh);
    }
    const int left = (innerW - ww) / 2;
    return CRect(left, area.top, left + ww, area.bottom);
}

// Undoes the mapping of BeginPaint, then scales from the fitted rectangle to the picture. With
// zoom 2, hPos 50 and point.x 100, x is 100; for a fitted left of 1, a width of 200 and a picture
// 400 wide, that is pixel 200.
CPoint FrameToPixel(CPoint point, double zoom, int hPos, int vPos, const CRect& fitted, CSize picture) {
    const double x = point.x / zoom + hPos, y = point.y / zoom + vPos;
    const int px = fitted.Width() > 0 ? int((x - fitted.left + 1) * picture.cx / fitted.Width()) : 0;
    // Picture rows count from the bottom, so y is turned over: with y = 30, a fitted top of 1, a
    // height of 100 and 200 rows, the row is 200 - 60 = 140. A point beside the fitted picture
    // gives a pixel outside it.
    const int py = fitted.Height() > 0 ? int(picture.cy - (y - fitted.top + 1) * picture.cy / fitted.Height()) : 0;
    return CPoint(px, py);
}

// Finds a colour that none of the regions has, for marking pixels during thinning. It starts at
// white and lowers red in steps of 16 down to 15, then green, then blue: if white is taken,
// RGB(239, 255, 255) is next. That makes 46 candidates; when all are taken the result is white
// again.
COLORREF MarkerColour(const std::vector<COLORREF>& regionColours) {
    int r = 255, g = 255, b = 255;
    auto taken = [&] { return std::find(regionColours.begin(), regionColours.end(), RGB(BYTE(r), BYTE(g), BYTE(b))) != regionColours.end(); };
    while (taken()) {
        if (r > 15)
            r -= 16;
        else if (g > 15)
            g -= 16;
        else if (b > 15)
            b -= 16;
        else
            return RGB(255, 255, 255);
    }
    return RGB(BYTE(r), BYTE(g), BYTE(b));
}

// Binds the four controls of a page or dialog to this view and sets it to unzoomed. The controls
// must exist already, and the caller then sets m_Frame.paint, which does the drawing.
void CZoomedFrame::SetUp(CWnd* page, UINT frame, UINT zoom, UINT vertical, UINT horizontal) {
    m_Frame.SubclassDlgItem(frame, page);
    m_Zoom.SubclassDlgItem(zoom, page);
    m_VScroll.SubclassDlgItem(vertical, page);
    m_HScroll.SubclassDlgItem(horizontal, page);
    // The slider runs backwards: position 10 is the plain view and position 1 the tenfold one, as
    // OnZoom takes 11 - position for the factor.
    m_Zoom.SetRange(1, 10);
    m_Zoom.SetPos(10);
    for (CScrollBar* bar : {&m_VScroll, &m_HScroll}) {
        bar->SetScrollRange(0, 1, FALSE);
        bar->SetScrollPos(0);
        bar->ShowWindow(SW_HIDE);
    }
    m_fZoom = 1.0;
}

CRect CZoomedFrame::Area() const {
    CRect client;
    if (m_Frame.GetSafeHwnd())
        m_Frame.GetClientRect(&client);
    // Leaves a border of one pixel. The paint callbacks deflate their client rectangle in the same
    // way, so painting and hit testing work on the same area.
    client.DeflateRect(1, 1);
    return client;
}

void CZoomedFrame::OnZoom() {
    const CRect area = Area();
    const int position = m_Zoom.GetPos();
    // The plain view needs no scrolling, so the bars are hidden and set to 0; a leftover position
    // would still shift the drawing in BeginPaint.
    if (position == 10) {
        for (CScrollBar* bar : {&m_VScroll, &m_HScroll}) {
            bar->ShowWindow(SW_HIDE);
            bar->SetScrollRange(0, 1, FALSE);
            bar->SetScrollPos(0);
        }
        m_fZoom = 1.0;
    } else {
        const double z = 11 - position, z0 = m_fZoom;
        // The point under the frame's centre stays where it is.
        const double halfW = area.Width() / 2.0, halfH = area.Height() / 2.0;
        // Read before the new ranges are set, since a smaller range can move a bar's position.
        const int oldH = m_HScroll.GetScrollPos(), oldV = m_VScroll.GetScrollPos();
        // Scroll positions count in unzoomed pixels, so the range is the part that does not fit.
        // In an area 200 wide at zoom 4, 50 are visible and the range is 150.
        m_HScroll.SetScrollRange(0, int(area.Width() * (z - 1) / z + 0.5), FALSE);
        m_VScroll.SetScrollRange(0, int(area.Height() * (z - 1) / z + 0.5), FALSE);
        // Old centre minus half of the newly visible width. From zoom 1 to 4 at width 200: 100 + 0
        // - 25 = 75, so 75 to 125 is visible and the centre stays at 100.
        m_HScroll.SetScrollPos(int(halfW / z0 + oldH - halfW / z + 0.5));
        m_VScroll.SetScrollPos(int(halfH / z0 + oldV - halfH / z + 0.5));
        m_HScroll.ShowWindow(SW_SHOW);
        m_VScroll.ShowWindow(SW_SHOW);
        m_fZoom = z;
    }
    Redraw(5, true);
}

// Gives true just for a step that moved the bar. The end of a scroll repaints with erasing yet
// returns false, and so does a null or foreign bar, which is left alone. Steps in between are
// drawn without erasing, which flickers less.
bool CZoomedFrame::OnScroll(CScrollBar* bar, UINT code, UINT position) {
    if (bar != &m_HScroll && bar != &m_VScroll)
        return false;
    switch (StepPictureScrollBar(*bar, code, position)) {
    case PictureScrollStep::Ended: Redraw(5, true); return false;
    case PictureScrollStep::Moved: Redraw(5, false); return true;
    case PictureScrollStep::None: break;
    }
    return false;
}

// Sets the mapping so that callers can draw in unzoomed coordinates: the scroll positions become
// the origin, and the ratio of viewport to window extent is the zoom. The area starts at 1, so the
// viewport origin is 0, which FrameToPixel relies on.
void CZoomedFrame::BeginPaint(CDC* dc, const CRect& area) const {
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg(m_HScroll.GetScrollPos(), m_VScroll.GetScrollPos());
    dc->SetWindowExt(area.Width() + 1, area.Height() + 1);
    dc->SetViewportOrg(area.left - 1, area.top - 1);
    dc->SetViewportExt(int((area.Width() + 1) * m_fZoom), int((area.Height() + 1) * m_fZoom));
}

// Turns a click in page coordinates into a picture pixel, or returns false if it misses the
// frame's inner area; the pixel is then left unset.
bool CZoomedFrame::PagePointToPixel(CWnd* page, CPoint point, const CSegmentor& engine, CPoint* pixel) const {
    if (!m_Frame.GetSafeHwnd())
        return false;
    // The point is a copy, so the caller's own stays in page coordinates.
    page->MapWindowPoints(const_cast<CWizardPreviewArea*>(&m_Frame), &point, 1);
    const CRect area = Area();
    if (!area.PtInRect(point))
        return false;
    // The fit uses the output size, as the painting does, while the pixel is counted in the
    // bitmap's size; the two sizes may differ.
    const CRect fitted = FitRaster(area, engine.GetOutputSize());
    *pixel = FrameToPixel(point, m_fZoom, m_HScroll.GetScrollPos(), m_VScroll.GetScrollPos(), fitted,
                          engine.GetDIBSize());
    return true;
}

void CZoomedFrame::Redraw(int grow, bool erase) {
    if (!m_Frame.GetSafeHwnd())
        return;
    // Callers pass 5 to include the border round the area and 0 to leave it alone. UpdateWindow
    // paints at once, so a drag or a long operation shows its result without waiting for the
    // message queue.
    CRect area = Area();
    area.InflateRect(grow, grow);
    m_Frame.InvalidateRect(&area, erase);
    m_Frame.UpdateWindow();
}

} // namespace AutoPunch

namespace {

// Also clips later drawing to the area, so that a zoomed picture cannot paint over the border.
// Call it before BeginPaint: the rectangle is in plain pixels and would be scaled and shifted
// under the zoomed mapping.
void ApFillWhite(CDC* dc, const CRect& area) {
    CBrush white(RGB(255, 255, 255));
    dc->FillRect(&area, &white);
    dc->IntersectClipRect(&area);
}

std::vector<COLORREF> ApColours(const CSegmentor& engine, BYTE mode) {
    short count = 0;
    COLORREF* colours = nullptr;
    engine.GetColorList(&count, &colours, mode);
    // The engine hands over an array that has to be freed with delete[], so the colours are copied
    // first. A negative count is taken as an empty list.
    std::vector<COLORREF> list(colours, colours + std::max<short>(count, 0));
    delete[] colours;
    return list;
}

std::vector<COLORREF> ApLineColours(const CSegmentor& engine, int mode) {
    short count = 0;
    COLORREF* colours = nullptr;
    engine.GetLineColorList(&count, &colours, mode);
    std::vector<COLORREF> list(colours, colours + std::max<short>(count, 0));
    delete[] colours;
    return list;
}

} // namespace

// ---- the segmentation page

IMPLEMENT_DYNCREATE(CAPunchSegImageDlg, CPropertyPage)

BEGIN_MESSAGE_MAP(CAPunchSegImageDlg, CPropertyPage)
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_MESSAGE(WM_COLORLIST_TOGGLED, &CAPunchSegImageDlg::OnColorListToggled)
ON_BN_CLICKED(CAPunchSegImageDlg::kThinning, &CAPunchSegImageDlg::OnThinning)
ON_BN_CLICKED(CAPunchSegImageDlg::kFrameOutline, &CAPunchSegImageDlg::OnFrameOutline)
ON_CBN_SELCHANGE(CAPunchSegImageDlg::kChart, &CAPunchSegImageDlg::OnChartChange)
END_MESSAGE_MAP()

CAPunchSegImageDlg::CAPunchSegImageDlg() : CPropertyPage(IDD) {}

namespace {

// The control's rectangle in page coordinates, or an empty one if the page has no such control.
CRect ApPlaceOf(CWnd* page, UINT id) {
    CRect rect;
    if (CWnd* control = page->GetDlgItem(int(id))) {
        control->GetWindowRect(&rect);
        page->ScreenToClient(&rect);
    }
    return rect;
}

// Takes edges instead of a size; where the layout leaves no room, the size becomes 0 rather than
// negative.
void ApPlace(CWnd* page, UINT id, int left, int top, int right, int bottom) {
    if (CWnd* control = page->GetDlgItem(int(id)))
        control->MoveWindow(left, top, std::max(0, right - left), std::max(0, bottom - top), TRUE);
}

} // namespace

// The page's controls arranged around a frame sized from the settings dialog's placeholder.
void CAPunchSegImageDlg::Arrange() {
    // The settings dialog must have set m_pSetup before the page is created. Without it, or
    // without the placeholder, the controls stay where the template puts them.
    CWnd* placeholder = m_pSetup ? m_pSetup->GetDlgItem(CAPunchSetupAPunchDlg::kPlaceholder) : nullptr;
    if (!placeholder)
        return;
    CRect holder;
    placeholder->GetWindowRect(&holder);
    const CRect old = ApPlaceOf(this, kFrame);
    // A placeholder 350 high gives a frame of 300 x 250. The frame keeps its top left corner, and
    // the other controls are placed from it directly or through each other, so the order of the
    // steps below matters.
    const int height = CEMath::round(holder.Height() / 1.4), width = height + 50;
    const CRect frame(old.left, old.top, old.left + width, old.top + height);
    ApPlace(this, kFrame, frame.left, frame.top, frame.right, frame.bottom);
    ApPlace(this, kHScroll, frame.left, frame.bottom, frame.right, frame.bottom + 20);
    ApPlace(this, kVScroll, frame.right, frame.top, frame.right + 20, frame.bottom);
    ApPlace(this, kFrameOutline, frame.left, frame.bottom + 25, frame.right, frame.bottom + 39);
    const CRect slider(frame.right + 25, frame.top + 40, frame.right + 60, frame.bottom - 40);
    ApPlace(this, kZoom, slider.left, slider.top, slider.right, slider.bottom);
    const CRect large(slider.left, slider.top - 32, slider.left + 32, slider.top);
    const CRect small(slider.left, slider.bottom, slider.left + 32, slider.bottom + 32);
    ApPlace(this, 1243, large.left, large.top, large.right, large.bottom);
    ApPlace(this, 1242, small.left, small.top, small.right, small.bottom);
    const CRect colours(large.right + 10, large.top - 5, large.right + 100, large.top + 34);
    ApPlace(this, 1244, colours.left, colours.top, colours.right, colours.bottom);
    const CRect regions(colours.left, colours.bottom, colours.left + 60, small.bottom - 15);
    ApPlace(this, kRegionList, regions.left, regions.top, regions.right, regions.bottom);
    const CRect lines(colours.right + 6, colours.top, colours.right + 96, colours.bottom);
    ApPlace(this, 9252, lines.left, lines.top, lines.right, lines.bottom);
    const CRect lineList(lines.left, lines.bottom, lines.left + 60, small.bottom - 50);
    ApPlace(this, kLineList, lineList.left, lineList.top, lineList.right, lineList.bottom);
    // Ends level with the region list, 15 above the bottom of the lower picture beside the slider.
    // The line list is shorter by 35 to leave room for this button.
    ApPlace(this, kThinning, lines.left - 10, lineList.bottom + 5, lines.right - 10, small.bottom - 15);
    ApPlace(this, 1238, regions.left, regions.bottom + 10, regions.left + 186, regions.bottom + 26);
    // The height of 120 includes the list that drops down, as is usual for a combo box.
    ApPlace(this, kChart, regions.left, regions.bottom + 27, regions.left + 186, regions.bottom + 147);
}

namespace {

// Both image pages, their controls and the sheet's tabs: the dialog's font with the face and
// height the pages were laid out for.
void ApSetPageFont(CPropertyPage* page, CFont& font) {
    // The dialog's own font supplies the remaining attributes; without one they stay zero, which
    // are valid defaults.
    LOGFONT logFont{};
    if (CFont* dialogFont = page->GetFont())
        dialogFont->GetLogFont(&logFont);
    logFont.lfHeight = 12;
    std::strncpy(logFont.lfFaceName, "MS Sans Serif", sizeof logFont.lfFaceName - 1);
    logFont.lfFaceName[sizeof logFont.lfFaceName - 1] = 0;
    // If the font cannot be made, the controls keep the one they have.
    if (!font.CreateFontIndirect(&logFont))
        return;
    // The windows refer to the font without owning it, so it has to be a member that lives as long
    // as they do. The sheet's tabs depend on it too and end with the font of the page initialised
    // last.
    page->SetFont(&font, FALSE);
    for (CWnd* child = page->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        child->SetFont(&font, FALSE);
    if (auto* sheet = dynamic_cast<CPropertySheet*>(page->GetParent()))
        if (CTabCtrl* tabs = sheet->GetTabControl())
            tabs->SetFont(&font, FALSE);
}

} // namespace

BOOL CAPunchSegImageDlg::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    ApSetPageFont(this, m_Font);
    // Has to follow the font, so that the final places are not set before the page has its text
    // size, and comes before the view takes over the frame and the bars.
    Arrange();
    m_View.SetUp(this, kFrame, kZoom, kVScroll, kHScroll);
    // The callback reads m_pEngine when it paints, so the engine may be set or changed after this
    // point.
    m_View.m_Frame.paint = [this](CDC* dc, const CRect& client) { PaintFrame(dc, client); };
    m_RegionList.SubclassDlgItem(kRegionList, this);
    m_LineList.SubclassDlgItem(kLineList, this);
    return TRUE;
}

// Draws in layers: white ground, then either the traced outlines or, before there are any, the
// bitmap, and the frame outline on top. Without an engine nothing is painted; without picture data
// just the ground.
void CAPunchSegImageDlg::PaintFrame(CDC* dc, const CRect& client) {
    if (!m_pEngine)
        return;
    CRect area = client;
    area.DeflateRect(1, 1);
    ApFillWhite(dc, area);
    if (!m_pEngine->HasDIBData())
        return;
    m_View.BeginPaint(dc, area);
    const CRect fitted = AutoPunch::FitRaster(area, m_pEngine->GetOutputSize());
    if (m_pEngine->HasOutlines()) {
        m_pEngine->DrawPolygon(dc, fitted, 0, 0);
        m_pEngine->DrawThinLine(dc, fitted);
    } else {
        m_pEngine->DrawDIB(dc, fitted, 0);
    }
    if (m_pSetup && m_pSetup->m_nFrameOutline) {
        const AutoPunch::Host* host = m_pSetup->m_pAnalysis ? m_pSetup->m_pAnalysis->GetHost() : nullptr;
        // The width of 5 is in the zoomed mapping, so the line grows with the zoom. Without a host
        // the line is white.
        CPen pen(PS_SOLID, 5, host ? host->clothColour : RGB(255, 255, 255));
        CPen* old = dc->SelectObject(&pen);
        const int rop = dc->SetROP2(R2_COPYPEN);
        std::vector<POINT> points;
        if (host && host->outlineShape && host->outlineShape->GetSize() > 0) {
            const CFPoints& shape = *host->outlineShape;
            // The shape's points are thousandths of the fitted picture: x = 500 in a picture 200
            // wide that starts at 1 gives 101.
            for (int i = 0; i < shape.GetSize(); ++i)
                points.push_back({int(fitted.left + fitted.Width() * shape[i].x / 1000),
                                  int(fitted.top + fitted.Height() * shape[i].y / 1000)});
            if (!points.empty())
                points.push_back(points.front());
        } else {
            // Right and bottom lie just outside a rectangle, hence the - 1. Polyline does not
            // close a figure, so the first point is repeated, here and for the shape above.
            points = {{fitted.left, fitted.top}, {fitted.right - 1, fitted.top}, {fitted.right - 1, fitted.bottom - 1},
                      {fitted.left, fitted.bottom - 1}, {fitted.left, fitted.top}};
        }
        dc->Polyline(points.data(), int(points.size()));
        dc->SetROP2(rop);
        // The pen is destroyed at the end of this block and must no longer be selected in the
        // device context by then.
        dc->SelectObject(old);
    }
}

void CAPunchSegImageDlg::ClickPicture(CPoint pagePoint) {
    CPoint pixel;
    if (!m_pEngine || !m_View.PagePointToPixel(this, pagePoint, *m_pEngine, &pixel))
        return;
    // Lines go first: the region under the point is tried when no line was hit, so one click never
    // marks both.
    if (m_pEngine->MarkLine(pixel.x, pixel.y) || m_pEngine->MarkRegion(pixel.x, pixel.y, 0))
        m_View.Redraw(0, true);
}

void CAPunchSegImageDlg::OnLButtonDown(UINT flags, CPoint point) {
    ClickPicture(point);
    CPropertyPage::OnLButtonDown(flags, point);
}

void CAPunchSegImageDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    // The slider reports through the same scroll messages as the bars and is told apart by its id.
    // It is handled in both directions, so its orientation does not matter. Zooming waits for an
    // engine.
    if (bar && bar->GetDlgCtrlID() == int(kZoom)) {
        if (m_pEngine)
            m_View.OnZoom();
    } else {
        m_View.OnScroll(bar, code, position);
    }
    // The focus goes back to the settings dialog, as after the page's other controls.
    if (m_pSetup)
        m_pSetup->SetFocus();
}

void CAPunchSegImageDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    if (bar && bar->GetDlgCtrlID() == int(kZoom)) {
        if (m_pEngine)
            m_View.OnZoom();
    } else {
        m_View.OnScroll(bar, code, position);
    }
    if (m_pSetup)
        m_pSetup->SetFocus();
}

// Sent by both colour lists, with the item in wParam and the list's address in lParam. The colour
// passed on is the listed one, which RefreshLists has replaced by the nearest thread's, not the
// colour found in the picture.
LRESULT CAPunchSegImageDlg::OnColorListToggled(WPARAM index, LPARAM list) {
    if (!m_pEngine)
        return 0;
    auto* from = reinterpret_cast<CAPunchColorList*>(list);
    const int item = int(index);
    if (from == &m_RegionList)
        m_pEngine->MarkRegions(from->GetColor(item), from->IsCrossed(item), 0);
    else if (from == &m_LineList)
        m_pEngine->MarkLines(from->GetColor(item), from->IsCrossed(item));
    m_View.Redraw(5, true);
    if (m_pSetup)
        m_pSetup->SetFocus();
    return 0;
}

void CAPunchSegImageDlg::OnFrameOutline() {
    if (m_pSetup) {
        // The box's own state is not read: OnInitDialog of the settings dialog sets it from the
        // same flag, and afterwards both change with every click.
        m_pSetup->ToggleFrameOutline();
        m_pSetup->SetFocus();
    }
}

void CAPunchSegImageDlg::OnChartChange() {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(kChart));
    if (m_pSetup && combo) {
        m_pSetup->ChangeChart(combo->GetCurSel());
        m_pSetup->SetFocus();
    }
}

// Lets the user choose the regions to thin, then does the thinning. It needs traced outlines,
// because the dialog draws and marks those.
void CAPunchSegImageDlg::OnThinning() {
    if (!m_pEngine || !m_pEngine->HasOutlines())
        return;
    if (m_pSetup)
        m_pSetup->SetFocus();
    CAPunchThinningDlg dialog(this);
    dialog.m_pEngine = m_pEngine;
    CWordArray marks;
    // The dialog changes the marks in the engine directly, so they are saved here and put back if
    // it is cancelled.
    m_pEngine->StoreRegionsOnlyThinningFlag(marks);
    if (dialog.DoModal() != IDOK) {
        m_pEngine->SetRegionsOnlyThinningFlag(marks);
        return;
    }
    RunThinning();
}

// Thins the marked regions to lines, segments the resulting picture again and traces the lines. It
// needs at least two colours found. There is no return between Begin and End of the progress
// display, and an added one would have to call End.
void CAPunchSegImageDlg::RunThinning() {
    if (!m_pEngine || m_pEngine->m_nColorsFound < 2)
        return;
    // The page is painted before the long work starts, so that no trace of the closed dialog stays
    // on it.
    Invalidate();
    UpdateWindow();
    CWaitCursor wait;
    if (m_pEngine->m_pOwner)
        m_pEngine->m_pOwner->Begin(1);
    int lines = m_pEngine->SetLineColorList();
    // The thread list has to be built before the nearest colours are looked up in it.
    m_pEngine->SetNearestThreadLineColorList(m_pEngine->m_nListKind);
    m_LineList.RemoveAll();
    for (COLORREF colour : ApLineColours(*m_pEngine, 1)) {
        m_pEngine->GetNearestThreadLineColorFromList(&colour);
        m_LineList.AddColor(colour, 0);
    }
    // Thinning marks pixels with this colour, so it must differ from the region colours.
    const COLORREF marker = AutoPunch::MarkerColour(ApColours(*m_pEngine, 2));
    std::vector<BYTE> picture;
    std::vector<int> buffer;
    if (m_pEngine->MakeThinningTmpBitmap(&picture, &buffer)) {
        m_pEngine->ClearStoredRegions();
        // A colour for which ThinningAndFat returns 0 adds one to the count that DoSegmentation
        // gets.
        for (COLORREF colour : ApLineColours(*m_pEngine, 0))
            if (!m_pEngine->ThinningAndFat(&picture, &buffer, colour, marker))
                ++lines;
        // OnApply sees this flag later and then goes back to the original picture before it
        // segments again.
        m_pEngine->SetThinningFlag(1);
        m_pEngine->SetDIBData(picture.data(), picture.size());
        m_pEngine->DoSegmentation(lines, CDWordArray(), 1.5, 1, &buffer);
        if (m_pSetup)
            m_pSetup->RefreshLists(true);
        // An empty buffer after the segmentation means that there are no lines to trace. This has
        // to come after RefreshLists, which fills the line list anew.
        if (buffer.empty()) {
            m_LineList.RemoveAll();
            lines = 0;
        }
        if (lines > 0)
            m_pEngine->DoTraceThinningLine(buffer, picture, 0.85);
        // The thinned result can be segmented anew, so Apply is offered although no slider has
        // moved.
        if (m_pSetup)
            m_pSetup->m_Greyed.Enable(m_pSetup->GetDlgItem(CAPunchSetupAPunchDlg::kApply), TRUE, 0);
    }
    if (m_pEngine->m_pOwner)
        m_pEngine->m_pOwner->End();
    m_View.Redraw(5, true);
    if (m_pSetup) {
        m_pSetup->Invalidate();
        m_pSetup->UpdateWindow();
    }
}

// ---- the reference page

IMPLEMENT_DYNCREATE(CAPunchOriImageDlg, CPropertyPage)

CAPunchOriImageDlg::CAPunchOriImageDlg() : CPropertyPage(IDD) {}

// The frame gets the proportions of the segmentation page's frame, 50 wider than high. This page
// has no zoom and draws the bitmap with 1 as the last argument, where the other page passes 0.
BOOL CAPunchOriImageDlg::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    ApSetPageFont(this, m_Font);
    const CRect frame = ApPlaceOf(this, kFrame);
    ApPlace(this, kFrame, frame.left, frame.top, frame.left + frame.Height() + 50, frame.bottom);
    m_Frame.SubclassDlgItem(kFrame, this);
    m_Frame.paint = [this](CDC* dc, const CRect& client) {
        if (!m_pEngine)
            return;
        CRect area = client;
        area.DeflateRect(1, 1);
        ApFillWhite(dc, area);
        if (m_pEngine->HasDIBData())
            m_pEngine->DrawDIB(dc, AutoPunch::FitRaster(area, m_pEngine->GetOutputSize()), 1);
    };
    return TRUE;
}

// ---- the sheet

IMPLEMENT_DYNAMIC(CAPunchImageSheet, CPropertySheet)

CAPunchImageSheet::CAPunchImageSheet()
    : CPropertySheet("Image Analysis"), m_pSegPage(new CAPunchSegImageDlg), m_pOriPage(new CAPunchOriImageDlg) {
    // The first page added is the first tab. The sheet keeps pointers to the pages, and its
    // destructor deletes them.
    AddPage(m_pSegPage);
    AddPage(m_pOriPage);
}

CAPunchImageSheet::~CAPunchImageSheet() {
    delete m_pSegPage;
    delete m_pOriPage;
}

// The sheet does not own the engine. Null is allowed, as the pages test for it before use.
void CAPunchImageSheet::SetEngine(CSegmentor* engine) {
    m_pSegPage->m_pEngine = engine;
    m_pOriPage->m_pEngine = engine;
}

// ---- the settings dialog

BEGIN_MESSAGE_MAP(CAPunchSetupAPunchDlg, CDialog)
ON_BN_CLICKED(CAPunchSetupAPunchDlg::kApply, &CAPunchSetupAPunchDlg::OnApply)
ON_BN_CLICKED(CAPunchSetupAPunchDlg::kBack, &CAPunchSetupAPunchDlg::OnBack)
ON_EN_CHANGE(CAPunchSetupAPunchDlg::kCount, &CAPunchSetupAPunchDlg::OnCountChange)
ON_WM_PAINT()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CAPunchSetupAPunchDlg::CAPunchSetupAPunchDlg(CWnd* parent) : CDialog(IDD, parent) {}

CAPunchSetupAPunchDlg::~CAPunchSetupAPunchDlg() {
    // The window goes first, while the sheet and its pages are still whole objects that can handle
    // the messages of its destruction.
    if (m_pSheet && m_pSheet->GetSafeHwnd())
        m_pSheet->DestroyWindow();
    delete m_pSheet;
}

void CAPunchSetupAPunchDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kCount, m_nColorCount);
    // Has to follow the exchange of the same field, so that a failure leads the user back to it.
    // The range equals that of the spin control.
    DDV_MinMaxUInt(dx, m_nColorCount, 1, 50);
}

BOOL CAPunchSetupAPunchDlg::OnInitDialog() {
    // Set before the base class call, which writes the count into its field.
    m_nColorCount = 10;
    m_nAppliedCount = 10;
    CDialog::OnInitDialog();
    m_pSheet = new CAPunchImageSheet;
    // Engine and back pointer are set before Create, because the page uses m_pSetup to arrange
    // itself while it is being created.
    m_pSheet->SetEngine(m_pEngine);
    m_pSheet->m_pSegPage->m_pSetup = this;
    m_pSheet->Create(this, WS_CHILD | WS_VISIBLE, 0);
    if (CWnd* placeholder = GetDlgItem(kPlaceholder)) {
        CRect area;
        placeholder->GetWindowRect(&area);
        ScreenToClient(&area);
        placeholder->ShowWindow(SW_HIDE);
        m_pSheet->SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(), SWP_NOZORDER);
    }
    m_Noise.SubclassDlgItem(kNoise, this);
    m_Sens.SubclassDlgItem(kSensitivity, this);
    m_Spin.SubclassDlgItem(kCountSpin, this);
    m_Noise.SetRange(0, 10);
    m_Noise.SetTicFreq(1);
    m_Noise.SetPageSize(1);
    m_Noise.SetPos(m_nNoiseLevel);
    m_Sens.SetRange(5, 95);
    m_Sens.SetTicFreq(10);
    m_Sens.SetPageSize(10);
    m_Sens.SetPos(m_nSensitivity);
    m_Spin.SetRange(1, 50);
    m_Spin.SetPos(int(m_nColorCount));
    CAPunchSegImageDlg* page = m_pSheet->m_pSegPage;
    if (page->GetSafeHwnd()) {
        if (auto* combo = static_cast<CComboBox*>(page->GetDlgItem(CAPunchSegImageDlg::kChart))) {
            int widest = 0;
            CClientDC dc(combo);
            CFont* font = combo->GetFont();
            // The names are measured in the combo's own font, since a fresh device context starts
            // with the system font.
            CFont* old = font ? dc.SelectObject(font) : nullptr;
            for (INT_PTR i = 0; i < m_ChartNames.GetSize(); ++i) {
                // The names go in by chart index, because the selected position is later handed to
                // ChangeChart as that index.
                combo->AddString(m_ChartNames[i]);
                widest = std::max(widest, int(dc.GetTextExtent(m_ChartNames[i]).cx));
            }
            if (old)
                dc.SelectObject(old);
            combo->SetCurSel(m_nChartIndex);
            CRect box;
            combo->GetWindowRect(&box);
            // The list is wide enough for the longest name plus a scroll bar: with a box of 186, a
            // name of 200 and a bar of 17 it becomes 227.
            combo->SetDroppedWidth(UINT(std::max(int(box.Width()), widest + ::GetSystemMetrics(SM_CXVSCROLL) + 10)));
        }
        if (auto* check = static_cast<CButton*>(page->GetDlgItem(CAPunchSegImageDlg::kFrameOutline)))
            check->SetCheck(m_nFrameOutline ? BST_CHECKED : BST_UNCHECKED);
    }
    // Nothing differs from the applied values yet, so Apply starts greyed.
    m_Greyed.Enable(GetDlgItem(kApply), FALSE, kApplied);
    if (!m_nShowBack)
        if (CWnd* back = GetDlgItem(kBack))
            back->ShowWindow(SW_HIDE);
    if (m_pAnalysis)
        m_pAnalysis->LoadChartColors(m_nChartIndex);
    return TRUE;
}

// The first analysis waits for the first paint, so the dialog is on the screen while it runs. The
// base class paints first.
void CAPunchSetupAPunchDlg::OnPaint() {
    CDialog::OnPaint();
    if (m_bFirstPaint)
        RunFirstAnalysis();
}

void CAPunchSetupAPunchDlg::RunFirstAnalysis() {
    if (!m_bFirstPaint || !m_pEngine)
        return;
    // Cleared before UpdateWindow, which may paint again and would otherwise start the analysis a
    // second time from within.
    m_bFirstPaint = 0;
    UpdateWindow();
    CWaitCursor wait;
    if (m_pEngine->m_pOwner)
        m_pEngine->m_pOwner->Begin(1);
    m_pEngine->SetSegmentationSensitivity(m_nSensitivity);
    m_pEngine->DoSegmentation(int(m_nColorCount), CDWordArray(), 1.0 + AutoPunch::kRadiusFactor / 2.0, 0, nullptr);
    RefreshLists(true);
    m_pEngine->CopyOutlines();
    if (m_pEngine->m_pOwner)
        m_pEngine->m_pOwner->End();
    Invalidate();
    if (m_pSheet && m_pSheet->m_pSegPage->GetSafeHwnd())
        m_pSheet->m_pSegPage->m_View.Redraw(5, true);
}

// Takes the result of a segmentation into the dialog: the count, the background mark and both
// colour lists. It reads the engine, so it has to run after the segmentation and again after a
// change of chart.
void CAPunchSetupAPunchDlg::RefreshLists(bool markBackground) {
    if (!m_pEngine || !m_pSheet)
        return;
    const std::vector<COLORREF> colours = ApColours(*m_pEngine, 0);
    // The engine may find fewer colours than were asked for: with 10 asked and 7 found, the field
    // shows 7. The applied count is set before the field, because writing the field calls
    // OnCountChange, which compares with it.
    m_nColorCount = UINT(colours.size());
    m_nAppliedCount = m_nColorCount;
    if (GetSafeHwnd())
        SetDlgItemInt(kCount, m_nColorCount, FALSE);
    // The background is not marked when a mask exists or when the caller asks to leave the marks
    // alone, as ChangeChart does.
    if (markBackground && !m_pEngine->GetMaskBuf())
        m_pEngine->MarkBackground();
    CAPunchSegImageDlg* page = m_pSheet->m_pSegPage;
    page->m_RegionList.RemoveAll();
    m_pEngine->SetNearestThreadColorList(m_pEngine->m_nListKind);
    // The loop variable is a copy that the engine replaces with the nearest thread's colour.
    for (COLORREF colour : colours) {
        m_pEngine->GetNearestThreadColorFromList(&colour);
        page->m_RegionList.AddColor(colour, 0);
    }
    const std::vector<COLORREF> lines = ApLineColours(*m_pEngine, 0);
    page->m_LineList.RemoveAll();
    m_pEngine->SetNearestThreadLineColorList(m_pEngine->m_nListKind);
    if (page->m_LineList.GetSafeHwnd())
        page->m_LineList.EnableWindow(!lines.empty());
    for (COLORREF colour : lines) {
        m_pEngine->GetNearestThreadLineColorFromList(&colour);
        page->m_LineList.AddColor(colour, 0);
    }
}

// A new chart changes the threads shown and not the regions, so there is no segmentation. The
// chart's colours must be loaded before the lists are refilled from them.
void CAPunchSetupAPunchDlg::ChangeChart(int index) {
    m_nChartIndex = index;
    if (m_pAnalysis)
        m_pAnalysis->LoadChartColors(index);
    RefreshLists(false);
    if (m_pSheet)
        m_pSheet->m_pSegPage->m_View.Redraw(5, true);
}

void CAPunchSetupAPunchDlg::ToggleFrameOutline() {
    m_nFrameOutline = m_nFrameOutline ? 0 : 1;
    if (m_pSheet)
        m_pSheet->m_pSegPage->m_View.Redraw(5, true);
}

void CAPunchSetupAPunchDlg::UpdateApply() {
    CWnd* apply = GetDlgItem(kApply);
    if (!apply)
        return;
    // Compares with the values of the last segmentation, so moving a slider back to where it was
    // greys Apply again. The count is read from the spin control, into which OnCountChange copies
    // what is typed.
    const bool changed = m_Noise.GetPos() != m_nNoiseLevel || m_Sens.GetPos() != m_nSensitivity ||
                         UINT(m_Spin.GetPos()) != m_nAppliedCount;
    m_Greyed.Enable(apply, changed ? TRUE : FALSE, kApplied);
}

void CAPunchSetupAPunchDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    CDialog::OnHScroll(code, position, bar);
    UpdateApply();
}

void CAPunchSetupAPunchDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    if (bar && bar->GetDlgCtrlID() == int(kCountSpin)) {
        // The spin starts from what is typed.
        CString typed;
        // Done before the base class handles the message, so that the step is taken from the typed
        // number.
        GetDlgItemText(kCount, typed);
        if (typed.GetLength() <= 16)
            m_Spin.SetPos(std::atoi(typed.GetString()));
    }
    CDialog::OnVScroll(code, position, bar);
    UpdateApply();
}

void CAPunchSetupAPunchDlg::OnCountChange() {
    // The field already changes while the dialog is being set up, before the spin control is bound
    // and before anything has been analysed.
    if (m_bFirstPaint || !m_Spin.GetSafeHwnd())
        return;
    BOOL translated = FALSE;
    const UINT typed = GetDlgItemInt(kCount, &translated, FALSE);
    // Text that is not a number leaves the spin control at its last value.
    if (translated)
        m_Spin.SetPos(int(typed));
    UpdateApply();
}

// The work behind Apply. The caller must have tested m_pEngine and read the count into
// m_nColorCount. Noise level and sensitivity are stored as they are used, so UpdateApply then
// finds no difference.
void CAPunchSetupAPunchDlg::Segment(int progressKind, bool noise, bool thinning) {
    if (m_pEngine->m_pOwner)
        m_pEngine->m_pOwner->Begin(progressKind);
    if (noise) {
        m_nNoiseLevel = m_Noise.GetPos();
        // The slider's 0 to 10 become 0 to 1000; level 3 gives 300.
        m_pEngine->NoiseReduction(m_nNoiseLevel * 100.0);
    }
    m_nSensitivity = m_Sens.GetPos();
    m_pEngine->SetSegmentationSensitivity(m_nSensitivity);
    // Undoes an earlier thinning: its stored regions and lines go, the original picture comes back
    // and the flag is cleared, all before the new segmentation reads the data.
    if (thinning) {
        m_pEngine->ClearStoredRegions();
        m_pEngine->ClearThinResult();
        m_pEngine->CopyBMPData_OriginalToData();
        m_pEngine->SetThinningFlag(0);
    }
    m_pEngine->DoSegmentation(int(m_nColorCount), CDWordArray(), 1.0 + AutoPunch::kRadiusFactor / 2.0, 0, nullptr);
    RefreshLists(true);
    m_pEngine->CopyOutlines();
    if (m_pEngine->m_pOwner)
        m_pEngine->m_pOwner->End();
}

void CAPunchSetupAPunchDlg::OnApply() {
    // UpdateData reads the count and refuses values outside 1 to 50; nothing is segmented then.
    if (!m_pEngine || !UpdateData(TRUE))
        return;
    {
        CWaitCursor wait;
        const bool thinning = m_pEngine->IsThinning() != 0;
        // A new noise level or a thinned picture takes the longer way through noise reduction. If
        // just the sensitivity or the count changed, say 50 to 60, the picture is segmented as it
        // is; with no change it is merely redrawn.
        if (m_Noise.GetPos() != m_nNoiseLevel || thinning)
            Segment(0, true, thinning);
        else if (m_Sens.GetPos() != m_nSensitivity || m_nColorCount != m_nAppliedCount)
            Segment(1, false, false);
    }
    m_Greyed.Enable(GetDlgItem(kApply), FALSE, kApplied);
    Invalidate();
    UpdateWindow();
    if (m_pSheet)
        m_pSheet->m_pSegPage->m_View.Redraw(5, true);
}

// Copies the positions into members while the controls exist, so the caller can read them after
// the dialog has closed. All three ways of closing do this, cancelling included.
void CAPunchSetupAPunchDlg::KeepSliders() {
    if (m_Noise.GetSafeHwnd())
        m_nNoiseLevel = m_Noise.GetPos();
    if (m_Sens.GetSafeHwnd())
        m_nSensitivity = m_Sens.GetPos();
}

void CAPunchSetupAPunchDlg::OnOK() {
    KeepSliders();
    // The dialog ends without the base class's OnOK, so the count field is neither read nor
    // checked here.
    EndDialog(IDOK);
}

void CAPunchSetupAPunchDlg::OnCancel() {
    KeepSliders();
    EndDialog(IDCANCEL);
}

void CAPunchSetupAPunchDlg::OnBack() {
    KeepSliders();
    // Back also ends with IDOK, so the caller has to look at m_bBack to tell the two apart.
    m_bBack = 1;
    EndDialog(IDOK);
}

// ---- the thinning dialog

BEGIN_MESSAGE_MAP(CAPunchThinningDlg, CDialog)
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_MESSAGE(WM_COLORLIST_TOGGLED, &CAPunchThinningDlg::OnColorListToggled)
END_MESSAGE_MAP()

CAPunchThinningDlg::CAPunchThinningDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CAPunchThinningDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The template uses the same control ids as the segmentation page.
    m_View.SetUp(this, CAPunchSegImageDlg::kFrame, CAPunchSegImageDlg::kZoom, CAPunchSegImageDlg::kVScroll,
                 CAPunchSegImageDlg::kHScroll);
    m_View.m_Frame.paint = [this](CDC* dc, const CRect& client) {
        if (!m_pEngine)
            return;
        CRect area = client;
        area.DeflateRect(1, 1);
        ApFillWhite(dc, area);
        if (!m_pEngine->HasDIBData())
            return;
        m_View.BeginPaint(dc, area);
        // The last argument is 1 here and 0 on the segmentation page, as in the calls that mark
        // regions: choosing what to thin uses a kind of its own.
        m_pEngine->DrawPolygon(dc, AutoPunch::FitRaster(area, m_pEngine->GetOutputSize()), 0, 1);
    };
    m_List.SubclassDlgItem(CAPunchSegImageDlg::kRegionList, this);
    if (m_pEngine) {
        // m_pEngine must be set before DoModal, or the list stays empty. The colours are listed as
        // the engine gives them, without the nearest threads that the page shows.
        const std::vector<COLORREF> colours = ApColours(*m_pEngine, 2);
        m_nColors = int(colours.size());
        for (COLORREF colour : colours)
            m_List.AddColor(colour, 1);
    }
    // OK stays greyed until the user clicks in the picture or toggles a colour.
    m_Greyed.Enable(GetDlgItem(IDOK), FALSE, kNothingThinned);
    return TRUE;
}

void CAPunchThinningDlg::ClickPicture(CPoint pagePoint) {
    CPoint pixel;
    if (!m_pEngine || !m_View.PagePointToPixel(this, pagePoint, *m_pEngine, &pixel))
        return;
    if (m_pEngine->MarkRegion(pixel.x, pixel.y, 1))
        m_View.Redraw(0, true);
    m_Greyed.Enable(GetDlgItem(IDOK), TRUE, 0);
}

void CAPunchThinningDlg::OnLButtonDown(UINT flags, CPoint point) {
    ClickPicture(point);
    CDialog::OnLButtonDown(flags, point);
}

void CAPunchThinningDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    if (bar && bar->GetDlgCtrlID() == int(CAPunchSegImageDlg::kZoom))
        m_View.OnZoom();
    else
        m_View.OnScroll(bar, code, position);
}

void CAPunchThinningDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    if (bar && bar->GetDlgCtrlID() == int(CAPunchSegImageDlg::kZoom))
        m_View.OnZoom();
    else
        m_View.OnScroll(bar, code, position);
}

// The dialog has one list, so the sender in lParam is not needed. OK is enabled here and is not
// greyed again when a colour is toggled back.
LRESULT CAPunchThinningDlg::OnColorListToggled(WPARAM index, LPARAM) {
    if (!m_pEngine)
        return 0;
    m_pEngine->MarkRegions(m_List.GetColor(int(index)), m_List.IsCrossed(int(index)), 1);
    m_View.Redraw(5, true);
    m_Greyed.Enable(GetDlgItem(IDOK), TRUE, 0);
    return 0;
}
