/*
 * Shows and edits a cross stitch grid whose cells, edges and diagonals each hold an index into the
 * grid's thread list, or 0xFFFF for none. Painting runs from the area control's callback through
 * DrawGrid, which lays picture, crosses, grid lines, stitch lines and frame over one another.
 * Mouse messages are mapped into the area control, then ApplyTool turns the point into unzoomed
 * grid pixels and ApplyToolAt changes one element and redraws it with DrawCell. Drawing and hit
 * testing both depend on the same grid rectangle, slider zoom and scroll positions, so a change to
 * that mapping must be made in both. The current colour, the tool, the pick mode and the last node
 * of a line stroke carry over from one message to the next.
 */
#include "editor/ui/image/cross/APunchCrossEditDlg.h"
#include "editor/ui/image/controls/PictureScroll.h"

#include "charts/ColData.h"
#include "editor/ui/attributes/colours/ColourListDlg.h"
#include "shared/image/PaintWholeDIB.h"

#include "geometry/EMath.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/tooltips/PromptAndTip.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kGridLine = RGB(200, 200, 200), kFifthLine = RGB(128, 128, 128);
// Marks an element without a stitch. It can't clash with a colour index, because SelectColor stops
// adding threads long before the list gets that long.
constexpr WORD kNoValue = 0xFFFF;

// LineTo leaves out the end pixel, so a line covers its start point but not its last one.
void Line(CDC* dc, int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

} // namespace

BEGIN_MESSAGE_MAP(CAPunchCrossEditDlg, CDialog)
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_BN_CLICKED(CAPunchCrossEditDlg::kCellTool, &CAPunchCrossEditDlg::OnCellTool)
    ON_BN_CLICKED(CAPunchCrossEditDlg::kLineTool, &CAPunchCrossEditDlg::OnLineTool)
    ON_BN_CLICKED(CAPunchCrossEditDlg::kPick, &CAPunchCrossEditDlg::OnPickColor)
    ON_BN_CLICKED(CAPunchCrossEditDlg::kThread, &CAPunchCrossEditDlg::OnColorList)
    ON_BN_CLICKED(CAPunchCrossEditDlg::kShowImage, &CAPunchCrossEditDlg::OnShowImage)
    ON_BN_CLICKED(CAPunchCrossEditDlg::kShowFrame, &CAPunchCrossEditDlg::OnShowFrame)
    ON_CBN_SELCHANGE(CAPunchCrossEditDlg::kCrossPasses, &CAPunchCrossEditDlg::OnCrossPassesChange)
    ON_CBN_SELCHANGE(CAPunchCrossEditDlg::kLinePasses, &CAPunchCrossEditDlg::OnLinePassesChange)
    ON_BN_CLICKED(CAPunchCrossEditDlg::kBack, &CAPunchCrossEditDlg::OnBack)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CAPunchCrossEditDlg::OnToolTipNotify)
END_MESSAGE_MAP()

CAPunchCrossEditDlg::CAPunchCrossEditDlg(CWnd* parent) : CDialog(IDD, parent) {}

// The dialog owns the picture handle that LoadFadedImage obtained and frees it here.
CAPunchCrossEditDlg::~CAPunchCrossEditDlg() {
    if (m_hImageDib)
        GlobalFree(m_hImageDib);
}

void CAPunchCrossEditDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
}

BOOL CAPunchCrossEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Slider.SubclassDlgItem(kZoom, this);
    m_VScroll.SubclassDlgItem(kVScroll, this);
    m_HScroll.SubclassDlgItem(kHScroll, this);
    m_CellButton.SubclassDlgItem(kCellTool, this);
    m_LineButton.SubclassDlgItem(kLineTool, this);
    m_PickButton.SubclassDlgItem(kPick, this);
    // The one pixel taken off each side matches Area(), so the grid is painted and hit tested in
    // the same rectangle.
    m_AreaWnd.paint = [this](CDC* dc, const CRect& client) {
        CRect area = client;
        area.DeflateRect(1, 1);
        DrawGrid(dc, area);
    };
    m_AreaWnd.SubclassDlgItem(kArea, this);
    // Position 10 is the unzoomed end of the slider; OnVScroll treats it as zoom 1 and hides the
    // scroll bars.
    m_Slider.SetRange(1, 10);
    m_Slider.SetPos(10);
    // The same state that OnVScroll restores at position 10: hidden and at 0, so that the view
    // transform starts without an offset.
    for (CScrollBar* bar : {&m_VScroll, &m_HScroll}) {
        bar->ShowScrollBar(FALSE);
        bar->SetScrollRange(0, 1);
        bar->SetScrollPos(0);
    }
    const HINSTANCE resources = AfxGetResourceHandle();
    m_CellButton.SetImage(::LoadIcon(resources, MAKEINTRESOURCE(1605)));
    m_LineButton.SetImage(::LoadIcon(resources, MAKEINTRESOURCE(1606)));
    m_PickButton.SetImage(::LoadIcon(resources, MAKEINTRESOURCE(1607)));
    m_nTool = 0;
    UpdateToolButtons();
    m_ColorInfo.SubclassDlgItem(kColour, this);
    m_ColorInfo.SetPalette(m_pPalette);
    // Starts with the last thread of the list. An empty list gives -1, which means that no colour
    // is selected.
    m_nCurColor = int(m_Grid.colours.GetSize()) - 1;
    if (m_nCurColor >= 0 && m_pColData)
        m_ColorInfo.SetColorInfo(*m_pColData, UINT(m_Grid.colours[m_nCurColor]), m_nLanguage);
    m_bPickColor = 0;
    m_dZoom = 1.0;
    // -1 in both means that no line stroke has begun; ApplyToolAt tests for exactly this pair.
    m_nLastNodeX = m_nLastNodeY = -1;
    LoadFadedImage();
    // Registers each direct child window as a tool; the texts are supplied on demand by
    // OnToolTipNotify.
    if (m_ToolTips.Create(this)) {
        for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT))
            m_ToolTips.AddTool(child);
        m_ToolTips.Activate(TRUE);
    }
    // The three entries stand for 2, 4 and 6 passes. A stored 4 selects entry 4 / 2 - 1 = 1, and
    // the change handlers turn entry 1 back into 2 * 1 + 2 = 4.
    for (UINT list : {kCrossPasses, kLinePasses})
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(int(list))))
            for (UINT text : {390u, 391u, 392u})
                combo->AddString(AfxLoadString(text));
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kCrossPasses)))
        combo->SetCurSel(m_nCrossPasses / 2 - 1);
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kLinePasses)))
        combo->SetCurSel(m_nLinePasses / 2 - 1);
    CheckDlgButton(kShowImage, m_bShowImage ? 1 : 0);
    CheckDlgButton(kShowFrame, m_bShowFrame);
    return TRUE;
}

// The tooltip control needs to see the mouse messages, so they are relayed before the base class
// can consume them. The handle test covers messages that arrive while the tooltip window doesn't
// exist.
BOOL CAPunchCrossEditDlg::PreTranslateMessage(MSG* msg) {
    if (m_ToolTips.GetSafeHwnd())
        m_ToolTips.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

// Frees the previous handle before asking for a new one, so it can be called again. Without a
// fadedPicture callback the handle stays null and the drawing methods leave the picture out.
void CAPunchCrossEditDlg::LoadFadedImage() {
    if (m_hImageDib) {
        GlobalFree(m_hImageDib);
        m_hImageDib = nullptr;
    }
    if (fadedPicture)
        m_hImageDib = fadedPicture();
}

// While OnVScroll handles a slider move, this already returns the new factor and m_dZoom still
// holds the old one; the recentring there relies on that difference.
double CAPunchCrossEditDlg::Zoom() const {
    // Without its window (a grid drawn elsewhere) the factor last applied.
    return m_Slider.GetSafeHwnd() ? ZoomOfPosition(m_Slider.GetPos()) : m_dZoom;
}

// Without the control the rectangle is empty. No point lies in it, so InArea then turns down every
// mouse position.
CRect CAPunchCrossEditDlg::Area() const {
    CRect area(0, 0, 0, 0);
    if (CWnd* control = GetDlgItem(kArea)) {
        control->GetClientRect(&area);
        area.DeflateRect(1, 1);
    }
    return area;
}

// p receives the edge of a cell in unzoomed pixels, the unit in which the drawing methods and hit
// tests work. Columns and rows are raised to at least 1, so an empty grid still yields a usable
// geometry.
CRect CAPunchCrossEditDlg::GetGridRect(const CRect& area, int& p) const {
    CrossGrid::Geometry geometry;
    geometry.cellSize = m_Grid.cellSize;
    geometry.columns = std::max(1, m_Grid.columns);
    geometry.rows = std::max(1, m_Grid.rows);
    return CrossGrid::GridRect(area, geometry, p);
}

// Scales the picture by the same factor as the cells and centres it on the grid. With cell size 25
// and p = 5 the factor is 0.2: a picture 1000 units wide becomes 200 pixels, and around a grid
// centre of 150 it runs from 50 to 250.
CRect CAPunchCrossEditDlg::PictureRect(const CRect& grid, int p) const {
    const double k = double(p) / std::max(1, m_Grid.cellSize);
    const int w = m_rcImage.Width(), h = m_rcImage.Height();
    const int gx = (grid.left + grid.right) / 2, gy = (grid.top + grid.bottom) / 2;
    CRect rect;
    rect.left = gx - CEMath::round(w * k / 2);
    rect.right = rect.left + CEMath::round(w * k);
    rect.top = gy - CEMath::round(h * k / 2);
    rect.bottom = rect.top + CEMath::round(h * k);
    return rect;
}

// Makes the logical unit an unzoomed pixel, with the scroll positions as the logical origin. At
// zoom 2 and scroll position 30, logical x 50 lands (50 - 30) * 2 = 40 pixels right of the area's
// left edge. The mapping mode has to come first, since GDI ignores extents in the fixed modes.
void CAPunchCrossEditDlg::SetViewTransform(CDC* dc, const CRect& area) const {
    const double z = Zoom();
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg(m_HScroll.GetSafeHwnd() ? m_HScroll.GetScrollPos() : 0,
                     m_VScroll.GetSafeHwnd() ? m_VScroll.GetScrollPos() : 0);
    dc->SetWindowExt(area.Width(), area.Height());
    dc->SetViewportOrg(area.left, area.top);
    dc->SetViewportExt(int(z * area.Width()), int(z * area.Height()));
}

// Goes from an element's index to the thread id in the grid's list and from there to the chart's
// colour. Without a chart, or with an index past the list, it gives black.
COLORREF CAPunchCrossEditDlg::ThreadColour(WORD index) const {
    if (!m_pColData || index >= m_Grid.colours.GetSize())
        return RGB(0, 0, 0);
    return m_pColData->GetColor(UINT(m_Grid.colours[index]));
}

// x and y must lie inside the grid and the cell array must be filled, as the index isn't checked
// here; DrawGrid tests the array's size and DrawCell the position before calling.
void CAPunchCrossEditDlg::DrawCross(CDC* dc, const CRect& grid, int p, int x, int y, int width) {
    const WORD value = m_Grid.cells[y * m_Grid.columns + x];
    if (value == kNoValue)
        return;
    CPen pen(PS_SOLID, width, ThreadColour(value));
    // The old pen has to be selected again before the local pen is destroyed, because GDI can't
    // delete a pen that is still selected.
    CPen* old = dc->SelectObject(&pen);
    const int left = grid.left + x * p, top = grid.top + y * p;
    Line(dc, left, top, left + p, top + p);
    Line(dc, left, top + p, left + p, top);
    dc->SelectObject(old);
}

// The line elements that start at node (x, y): its vertical and horizontal edge, and with cellToo
// the cell's two diagonals.
void CAPunchCrossEditDlg::DrawLines(CDC* dc, const CRect& grid, int p, int x, int y, int width, bool cellToo) {
    const int C = m_Grid.columns, R = m_Grid.rows;
    const int left = grid.left + x * p, top = grid.top + y * p;
    const auto draw = [&](WORD value, int x1, int y1, int x2, int y2) {
        if (value == kNoValue)
            return;
        CPen pen(PS_SOLID, width, ThreadColour(value));
        CPen* old = dc->SelectObject(&pen);
        Line(dc, x1, y1, x2, y2);
        dc->SelectObject(old);
    };
    // Vertical edges have C + 1 entries a row and horizontal edges have R + 1 rows, so the index
    // strides differ. With 10 columns, the right border's edge in row 2 is entry 2 * 11 + 10 = 32.
    // The range tests let callers pass x == C or y == R, where just the one border edge exists.
    if (x >= 0 && x <= C && y >= 0 && y < R)
        draw(m_Grid.vertical[y * (C + 1) + x], left, top, left, top + p);
    if (x >= 0 && x < C && y >= 0 && y <= R)
        draw(m_Grid.horizontal[y * C + x], left, top, left + p, top);
    if (cellToo && x >= 0 && x < C && y >= 0 && y < R) {
        draw(m_Grid.backslash[y * C + x], left, top, left + p, top + p);
        draw(m_Grid.slash[y * C + x], left, top + p, left + p, top);
    }
}

void CAPunchCrossEditDlg::DrawGrid(CDC* dc, const CRect& area) {
    CGdiObject* oldPen = dc->SelectStockObject(WHITE_PEN);
    CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
    // Drawn before the view transform is set, so the white ground fills the whole area whatever
    // the zoom and scroll positions.
    dc->Rectangle(&area);
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&area);
    SetViewTransform(dc, area);
    int p = 1;
    const CRect grid = GetGridRect(area, p);
    const CRect picture = PictureRect(grid, p);
    const int width = GetLineWidth(p, Zoom());
    const int C = m_Grid.columns, R = m_Grid.rows;
    if (m_bShowImage && m_hImageDib)
        PaintWholeDIB(dc, m_hImageDib, picture);
    // The arrays are drawn once they are long enough for the grid's dimensions; otherwise the
    // crosses are skipped and the empty grid still appears.
    if (m_Grid.cells.GetSize() >= C * R)
        for (int y = 0; y < R; ++y)
            for (int x = 0; x < C; ++x)
                DrawCross(dc, grid, p, x, y, width);
    {
        // Width 0 gives a pen of one device pixel at any zoom, unlike the stitch and frame pens,
        // whose widths are in logical units and grow with the zoom.
        CPen light(PS_SOLID, 0, kGridLine), dark(PS_SOLID, 0, kFifthLine);
        CPen* old = dc->SelectObject(&light);
        for (int y = 0; y <= R; ++y)
            Line(dc, grid.left, grid.top + y * p, grid.right, grid.top + y * p);
        for (int x = 0; x <= C; ++x)
            Line(dc, grid.left + x * p, grid.top, grid.left + x * p, grid.bottom);
        // Drawn after the light lines so that each fifth one, counted from the left and top edges,
        // covers the light line beneath it.
        dc->SelectObject(&dark);
        for (int y = 0; y <= R; y += 5)
            Line(dc, grid.left, grid.top + y * p, grid.right, grid.top + y * p);
        for (int x = 0; x <= C; x += 5)
            Line(dc, grid.left + x * p, grid.top, grid.left + x * p, grid.bottom);
        dc->SelectObject(old);
    }
    if (m_Grid.vertical.GetSize() >= (C + 1) * R && m_Grid.horizontal.GetSize() >= C * (R + 1) &&
        m_Grid.backslash.GetSize() >= C * R && m_Grid.slash.GetSize() >= C * R) {
        // Each node draws the edges to its right and below it, so the cells alone would leave out
        // the grid's right and bottom borders. The two loops that follow add them, without
        // diagonals, since no cell starts there.
        for (int y = 0; y < R; ++y)
            for (int x = 0; x < C; ++x)
                DrawLines(dc, grid, p, x, y, width, true);
        for (int y = 0; y < R; ++y)
            DrawLines(dc, grid, p, C, y, width, false);
        for (int x = 0; x < C; ++x)
            DrawLines(dc, grid, p, x, R, width, false);
    }
    dc->SelectObject(oldBrush);
    // The frame comes last, so it lies over the stitches and the grid lines.
    if (m_bShowFrame) {
        CPen frame(PS_SOLID, 5, m_crFrame);
        CPen* old = dc->SelectObject(&frame);
        const int mode = dc->SetROP2(R2_COPYPEN);
        const int L = picture.left, T = picture.top, W = picture.Width(), H = picture.Height();
        if (!m_pFrameShape || m_pFrameShape->GetSize() == 0) {
            dc->MoveTo(L, T);
            dc->LineTo(L + W - 1, T);
            dc->LineTo(L + W - 1, T + H - 1);
            dc->LineTo(L, T + H - 1);
            dc->LineTo(L, T);
        } else {
            // Shape points are in thousandths of the picture's width and height: x = 500 in a
            // picture 200 pixels wide lies 100 pixels right of its left edge. The closing LineTo
            // after the loop joins the last point to the first.
            const auto at = [&](int i) {
                const CFPoint f = m_pFrameShape->GetAt(i);
                const float x = float(W * f.x / 1000.0f), y = float(H * f.y / 1000.0f);
                return CPoint(int(x) + L, int(y) + T);
            };
            dc->MoveTo(at(0));
            for (int i = 1; i < m_pFrameShape->GetSize(); ++i)
                dc->LineTo(at(i));
            dc->LineTo(at(0));
        }
        dc->SetROP2(mode);
        dc->SelectObject(old);
    }
    dc->RestoreDC(saved);
    dc->SelectObject(oldPen);
}

// Redraws what belongs to node (x, y) while a tool is working. x may be C and y may be R for an
// edge on the right or bottom border; then nothing is erased and just the border edge is drawn,
// under the transform the caller has set.
void CAPunchCrossEditDlg::DrawCell(CDC* dc, const CRect& grid, int p, int x, int y) {
    const int C = m_Grid.columns, R = m_Grid.rows;
    const double z = Zoom();
    const int sx = m_HScroll.GetSafeHwnd() ? m_HScroll.GetScrollPos() : 0;
    const int sy = m_VScroll.GetSafeHwnd() ? m_VScroll.GetScrollPos() : 0;
    const CRect cell(grid.left + x * p, grid.top + y * p, grid.left + (x + 1) * p, grid.top + (y + 1) * p);
    CGdiObject* oldPen = dc->SelectStockObject(WHITE_PEN);
    CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
    const bool inside = x >= 0 && x < C && y >= 0 && y < R;
    const int width = GetLineWidth(p, z);
    if (inside) {
        // The clip is in device units of the area; the transform's origin is the area's corner.
        const CRect area = Area();
        // At zoom 2 and scroll position 30, a cell whose left is 50 starts at device x 40 plus the
        // area's offset. The right and bottom are rounded up with a pixel to spare, so the cell's
        // far edges aren't cut off.
        CRect device(int(z * (cell.left - sx)), int(z * (cell.top - sy)), int(z * (cell.right - sx) + 0.5) + 1,
                     int(z * (cell.bottom - sy) + 0.5) + 1);
        device.OffsetRect(area.left, area.top);
        // IntersectClipRect takes logical coordinates, so the transform is reset to plain pixels
        // for the clip and then set again. The clip stays on the DC and narrows with each call for
        // an inside cell, so a DC serves one such call; ApplyTool makes a new one each time and
        // ApplyToolAt redraws at most once.
        dc->SetMapMode(MM_TEXT);
        dc->SetWindowOrg(0, 0);
        dc->SetViewportOrg(0, 0);
        dc->IntersectClipRect(&device);
        SetViewTransform(dc, area);
        dc->Rectangle(&cell);
        // The whole picture is painted, but the clip confines it to this cell.
        if (m_bShowImage && m_hImageDib)
            PaintWholeDIB(dc, m_hImageDib, PictureRect(grid, p));
        DrawCross(dc, grid, p, x, y, width);
    }
    {
        // Just the light pen is used here, also where a fifth line runs; the dark lines return
        // with the next DrawGrid.
        CPen light(PS_SOLID, 0, kGridLine);
        CPen* old = dc->SelectObject(&light);
        if (x >= 0 && x <= C && y >= 0 && y < R)
            Line(dc, cell.left, cell.top, cell.left, cell.bottom);
        if (x >= 0 && x < C && y >= 0 && y <= R)
            Line(dc, cell.left, cell.top, cell.right, cell.top);
        dc->SelectObject(old);
    }
    DrawLines(dc, grid, p, x, y, width, inside);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// Invalidates the control and also the dialog's surface around it, with a margin of 3 pixels. The
// control's rectangle comes in screen coordinates and is converted for the dialog's own call.
void CAPunchCrossEditDlg::InvalidateGrid() {
    CWnd* control = GetDlgItem(kArea);
    if (!control)
        return;
    CRect rect;
    control->GetWindowRect(&rect);
    ScreenToClient(&rect);
    rect.InflateRect(3, 3);
    InvalidateRect(&rect, TRUE);
    control->Invalidate(TRUE);
}

void CAPunchCrossEditDlg::UpdateToolButtons() {
    if (!m_CellButton.GetSafeHwnd())
        return;
    m_CellButton.SetCheck(m_nTool == 1 ? 0 : 1);
    m_LineButton.SetCheck(m_nTool == 1 ? 1 : 0);
}

// Pick mode takes precedence over the tool. An id of 0 leaves the cursor to the default handling
// in OnSetCursor.
void CAPunchCrossEditDlg::UpdateCursorId() {
    if (m_bPickColor)
        m_nCursorId = int(kPickCursor);
    else
        m_nCursorId = m_nTool == 0 ? int(kCellCursor) : m_nTool == 1 ? int(kLineCursor) : 0;
}

// Reuses the entry of a thread already in the list and otherwise appends it, so choosing a thread
// twice doesn't add it twice. If the list is full, a new thread is turned down and the current
// colour stays as it was.
void CAPunchCrossEditDlg::SelectColor(UINT threadId) {
    int found = -1;
    for (int i = 0; i < m_Grid.colours.GetSize() && found < 0; ++i)
        if (m_Grid.colours[i] == threadId)
            found = i;
    // The stitches keep 12 bits of a colour index: the list stays below 4095 entries.
    if (found < 0 && m_Grid.colours.GetSize() >= 4094)
        return;
    if (found < 0)
        found = int(m_Grid.colours.Add(threadId));
    m_nCurColor = found;
    if (m_pColData && m_ColorInfo.GetSafeHwnd())
        m_ColorInfo.SetColorInfo(*m_pColData, threadId, m_nLanguage);
}

// ---- the tools

WORD* CAPunchCrossEditDlg::HitTestAt(double u, double v, int p, int mode, int fallback, int& column, int& row) {
    // u and v are unzoomed pixels from the grid's corner. Mode 0 finds the cell, mode 1 the
    // nearest edge or diagonal. With fallback 0 an empty edge gives way to the diagonal and an
    // empty diagonal to the other one, which suits picking a colour; with any other value the
    // position alone decides. The element returned may still be empty.
    p = std::max(1, p);
    const int C = m_Grid.columns, R = m_Grid.rows;
    column = int(u / p);
    row = int(v / p);
    if (column < 0 || row < 0 || column >= C || row >= R)
        return nullptr;
    const int cellIndex = row * C + column;
    if (mode == 0)
        return cellIndex < m_Grid.cells.GetSize() ? &m_Grid.cells[cellIndex] : nullptr;
    if (mode != 1)
        return nullptr;
    // Offsets within the cell; the outer quarter on each side is the band that belongs to the
    // edges. With p = 20 the limits are 5 and 15: (3, 8) lies in the band and, as dy > dx, takes
    // the left edge, while (8, 8) is in the middle and takes a diagonal.
    const double dx = u - double(p) * column, dy = v - double(p) * row;
    const int h = p / 2, q = p / 4, t = 3 * p / 4;
    const bool left = dx < h, top = dy < h;
    bool band;
    if (top)
        band = left ? (dx < q || dy < q) : (dx > t || dy < q);
    else
        band = left ? (dx < q || dy > t) : (dx > t || dy > t);
    WORD* backslash = &m_Grid.backslash[cellIndex];
    WORD* slash = &m_Grid.slash[cellIndex];
    // The backslash crosses the upper left and lower right quarters, the slash the other two.
    WORD* diagonal = left == top ? backslash : slash;
    WORD* other = left == top ? slash : backslash;
    if (band) {
        // Within a quarter the nearer side wins. With p = 20, the point (17, 2) is 3 from the
        // right side and 2 from the top, so it takes the top edge. Right and bottom sides are
        // stored under the next node, so column or row moves on by one and may reach C or R, which
        // DrawCell accepts.
        WORD* side;
        int sideColumn = column, sideRow = row;
        const auto vertical = [&](int x) { return &m_Grid.vertical[row * (C + 1) + x]; };
        const auto horizontal = [&](int y) { return &m_Grid.horizontal[y * C + column]; };
        if (top && left) {
            side = dy > dx ? vertical(column) : horizontal(row);
        } else if (top) {
            if (p - dx < dy)
                side = vertical(column + 1), sideColumn = column + 1;
            else
                side = horizontal(row);
        } else if (left) {
            if (p - dy > dx)
                side = vertical(column);
            else
                side = horizontal(row + 1), sideRow = row + 1;
        } else if (dy > dx) {
            side = horizontal(row + 1), sideRow = row + 1;
        } else {
            side = vertical(column + 1), sideColumn = column + 1;
        }
        // column and row still name the cell here, as a diagonal needs; they move to the side's
        // node just when the side itself is returned.
        if (fallback == 0 && *side == kNoValue)
            return diagonal;
        column = sideColumn, row = sideRow;
        return side;
    }
    if (fallback == 0 && *diagonal == kNoValue)
        return other;
    return diagonal;
}

WORD* CAPunchCrossEditDlg::HitTest(CPoint point, const CRect& grid, int p, int mode, int fallback, int& column,
                                    int& row) {
    // Takes zoom and scroll out of a point in the area control: x 40 at zoom 2, scroll position 30
    // and grid left 10 gives 40 / 2 + 30 - 10 = 40.
    const double z = Zoom();
    const int sx = m_HScroll.GetSafeHwnd() ? m_HScroll.GetScrollPos() : 0;
    const int sy = m_VScroll.GetSafeHwnd() ? m_VScroll.GetScrollPos() : 0;
    const double u = point.x / z + sx - grid.left, v = point.y / z + sy - grid.top;
    return HitTestAt(u, v, p, mode, fallback, column, row);
}

// Sets one element to the current colour, or clears it when paint is 0. A null dc changes the data
// without drawing.
void CAPunchCrossEditDlg::ApplyToolAt(double u, double v, int p, int paint, UINT flags, CDC* dc, const CRect& grid) {
    p = std::max(1, p);
    const int C = m_Grid.columns, R = m_Grid.rows;
    // With no colour selected, -1 becomes 0xFFFF, which equals kNoValue, so painting then leaves
    // the element empty.
    const WORD colour = WORD(m_nCurColor);
    const auto redraw = [&](int x, int y) {
        if (dc)
            DrawCell(dc, grid, p, x, y);
    };
    if (m_nTool == 0) {
        const int x = int(u / p), y = int(v / p);
        if (x < 0 || y < 0 || x >= C || y >= R)
            return;
        WORD& cell = m_Grid.cells[y * C + x];
        if (!paint) {
            cell = kNoValue;
            redraw(x, y);
        } else if (cell != colour) {
            cell = colour;
            redraw(x, y);
        }
        return;
    }
    if (m_nTool != 1)
        return;
    // The line tool works on the grid's nodes, the corners of the cells, so C and R are valid here
    // although they aren't valid cell positions.
    const int nx = CEMath::round(u / p), ny = CEMath::round(v / p);
    if (nx < 0 || nx > C || ny < 0 || ny > R)
        return;
    // No stroke has begun yet. With a button held this is the start of a drag, so just the node is
    // remembered. Without one it is the release of a plain click, whose flags no longer include
    // the released button, and the element nearest to the point is set.
    if (m_nLastNodeX == -1 && m_nLastNodeY == -1) {
        if (!(flags & (MK_LBUTTON | MK_RBUTTON))) {
            int column = 0, row = 0;
            WORD* element = HitTestAt(u, v, p, 1, 1, column, row);
            if (!element)
                return;
            *element = paint ? colour : kNoValue;
            redraw(column, row);
        } else {
            m_nLastNodeX = nx, m_nLastNodeY = ny;
        }
        return;
    }
    const int a = m_nLastNodeX, b = m_nLastNodeY;
    if (nx == a && ny == b)
        return;
    // The pointer must come at least 0.9 of a cell away from the last node on one axis. With p =
    // 10 and the last node at 30, u = 36 already rounds to the next node but is still ignored.
    // This gives a diagonal move time to reach its node instead of being taken for a straight one
    // halfway.
    if (std::fabs(u - double(p) * a) < 0.9 * p && std::fabs(v - double(p) * b) < 0.9 * p)
        return;
    // An element is stored under the upper left corner of its cell, or under the upper or left end
    // of its edge, so the direction decides which node gives the index. From (3, 3) to (2, 3) it
    // is the horizontal edge at (2, 3); from (3, 3) to (4, 2) it is the slash of cell (3, 2). cx
    // and cy are that position for the redraw.
    WORD* element;
    int cx, cy;
    if (nx < a && ny < b)
        element = &m_Grid.backslash[ny * C + nx], cx = nx, cy = ny;
    else if (nx == a && ny < b)
        element = &m_Grid.vertical[ny * (C + 1) + nx], cx = nx, cy = ny;
    else if (nx > a && ny < b)
        element = &m_Grid.slash[ny * C + nx - 1], cx = nx - 1, cy = ny;
    else if (nx < a && ny == b)
        element = &m_Grid.horizontal[ny * C + nx], cx = nx, cy = ny;
    else if (nx > a && ny == b)
        element = &m_Grid.horizontal[b * C + a], cx = a, cy = b;
    else if (nx < a && ny > b)
        element = &m_Grid.slash[(ny - 1) * C + nx], cx = nx, cy = ny - 1;
    else if (nx == a && ny > b)
        element = &m_Grid.vertical[b * (C + 1) + a], cx = a, cy = b;
    else
        element = &m_Grid.backslash[b * C + a], cx = a, cy = b;
    if (!paint) {
        *element = kNoValue;
        redraw(cx, cy);
    } else if (*element != colour) {
        *element = colour;
        redraw(cx, cy);
    }
    // The next segment of the drag continues from this node.
    m_nLastNodeX = nx, m_nLastNodeY = ny;
}

void CAPunchCrossEditDlg::ApplyTool(const CRect& area, CPoint point, int paint, UINT flags) {
    int p = 1;
    const CRect grid = GetGridRect(area, p);
    const double z = Zoom();
    const int sx = m_HScroll.GetSafeHwnd() ? m_HScroll.GetScrollPos() : 0;
    const int sy = m_VScroll.GetSafeHwnd() ? m_VScroll.GetScrollPos() : 0;
    const double u = point.x / z + sx - grid.left, v = point.y / z + sy - grid.top;
    CWnd* control = GetDlgItem(kArea);
    if (!control) {
        ApplyToolAt(u, v, p, paint, flags, nullptr, grid);
        return;
    }
    // Gets the same clip and view transform as DrawGrid, so that the single element lands exactly
    // where the full painting puts it.
    CClientDC dc(control);
    dc.IntersectClipRect(&area);
    SetViewTransform(&dc, area);
    ApplyToolAt(u, v, p, paint, flags, &dc, grid);
}

// Looks for a stitched line element first and then for the cell's cross, since lines are drawn
// over crosses. Returns the index into the grid's thread list, or -1 outside the area or where
// neither has a stitch.
int CAPunchCrossEditDlg::HitColor(CPoint point) {
    const CPoint at = ToArea(point);
    if (!InArea(at))
        return -1;
    int p = 1, column = 0, row = 0;
    const CRect grid = GetGridRect(Area(), p);
    if (const WORD* element = HitTest(at, grid, p, 1, 0, column, row); element && *element < kNoValue)
        return *element;
    const WORD* cell = HitTest(at, grid, p, 0, 0, column, row);
    return cell && *cell != kNoValue ? *cell : -1;
}

CPoint CAPunchCrossEditDlg::ToArea(CPoint dialogPoint) {
    if (CWnd* control = GetDlgItem(kArea))
        MapWindowPoints(control, &dialogPoint, 1);
    return dialogPoint;
}

bool CAPunchCrossEditDlg::InArea(CPoint areaPoint) const {
    return Area().PtInRect(areaPoint) != FALSE;
}

// ---- the mouse

void CAPunchCrossEditDlg::OnButtonDown(UINT flags, CPoint point) {
    // In pick mode the press chooses the colour under the pointer, and an empty spot leaves the
    // colour unchanged. For the line tool the press forgets the last node, so a new stroke never
    // connects to one whose button was let go outside the area.
    if (m_bPickColor) {
        UpdateCursorId();
        const int i = HitColor(point);
        if (i != -1 && i < m_Grid.colours.GetSize())
            SelectColor(UINT(m_Grid.colours[i]));
    } else if (m_nTool == 1) {
        m_nLastNodeX = m_nLastNodeY = -1;
    }
    Default();
    (void)flags;
}

// Either button let go: the left applies the tool with paint on, the right with it off.
void CAPunchCrossEditDlg::OnButtonUp(UINT flags, CPoint point, int paint) {
    m_nCursorId = 0;
    const CPoint at = ToArea(point);
    if (InArea(at)) {
        // The release ends pick mode without painting. A release outside the area leaves it on, so
        // the user can try again.
        if (m_bPickColor) {
            m_bPickColor = 0;
        } else {
            // This call is what makes a click without any movement take effect, since the press
            // itself paints nothing. The full repaint after it also restores what DrawCell drew
            // over at the neighbouring cells.
            ApplyTool(Area(), at, paint, flags);
            InvalidateGrid();
            if (m_nTool == 1)
                m_nLastNodeX = m_nLastNodeY = -1;
        }
    }
    Default();
}

void CAPunchCrossEditDlg::OnMouseMove(UINT flags, CPoint point) {
    // Cleared first, so that the tool's cursor doesn't stay when the pointer leaves the area.
    m_nCursorId = 0;
    const CPoint at = ToArea(point);
    if (!InArea(at))
        return;
    UpdateCursorId();
    if (!(flags & (MK_LBUTTON | MK_RBUTTON)))
        return;
    // With both buttons held the left one wins, so the drag paints rather than erases.
    ApplyTool(Area(), at, (flags & MK_LBUTTON) ? 1 : 0, flags);
}

BOOL CAPunchCrossEditDlg::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (window == this && hitTest == HTCLIENT && m_nCursorId != 0) {
        if (HCURSOR cursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(m_nCursorId))) {
            ::SetCursor(cursor);
            // TRUE ends the handling; passing the message on would let the default set another
            // cursor.
            return TRUE;
        }
    }
    return CDialog::OnSetCursor(window, hitTest, message);
}

// ---- zoom and scrolling

void CAPunchCrossEditDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    // A vertical slider reports through WM_VSCROLL just as a scroll bar does, so the sender's
    // handle tells them apart.
    if (bar && bar->GetSafeHwnd() == m_Slider.GetSafeHwnd()) {
        const CRect area = Area();
        const int pos = m_Slider.GetPos();
        if (pos != 10) {
            m_HScroll.ShowScrollBar(TRUE);
            m_VScroll.ShowScrollBar(TRUE);
            const int sx = m_HScroll.GetScrollPos(), sy = m_VScroll.GetScrollPos();
            // k is the share of the area that zooming pushes out of view. At zoom 2.5 it is 0.6,
            // so an area 200 wide shows 80 units and scrolls over 0 to 120.
            const double z = ZoomOfPosition(pos), k = (z - 1.0) / z;
            const int hMax = int(area.Width() * k + 0.5), vMax = int(area.Height() * k + 0.5);
            m_HScroll.SetScrollRange(0, hMax);
            m_VScroll.SetScrollRange(0, vMax);
            // Keeps the point in the middle of the view where it is: the old middle, found with
            // m_dZoom, less half of the new visible width. From zoom 1 at position 0 to zoom 2.5
            // with width 200 this is 100 - 40 = 60, the middle of the range. So m_dZoom may change
            // only after both positions are computed.
            const int nx = int((area.Width() / 2.0) / m_dZoom + sx - (area.Width() / 2.0) / z + 0.5);
            const int ny = int((area.Height() / 2.0) / m_dZoom + sy - (area.Height() / 2.0) / z + 0.5);
            m_HScroll.SetScrollPos(std::clamp(nx, 0, hMax));
            m_VScroll.SetScrollPos(std::clamp(ny, 0, vMax));
            m_dZoom = z;
        } else {
            for (CScrollBar* scroll : {&m_HScroll, &m_VScroll}) {
                scroll->ShowScrollBar(FALSE);
                scroll->SetScrollRange(0, 1);
                scroll->SetScrollPos(0);
            }
            m_dZoom = 1.0;
        }
        InvalidateGrid();
    } else if (bar && bar->GetSafeHwnd() == m_VScroll.GetSafeHwnd()) {
        ScrollBarMoved(m_VScroll, code, position);
    }
    CDialog::OnVScroll(code, position, bar);
}

void CAPunchCrossEditDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    if (bar && bar->GetSafeHwnd() == m_HScroll.GetSafeHwnd())
        ScrollBarMoved(m_HScroll, code, position);
    CDialog::OnHScroll(code, position, bar);
}

void CAPunchCrossEditDlg::ScrollBarMoved(CScrollBar& bar, UINT code, UINT position) {
    if (StepPictureScrollBar(bar, code, position) != PictureScrollStep::None)
        InvalidateGrid();
}

// ---- buttons and lists

void CAPunchCrossEditDlg::OnCellTool() {
    m_nTool = 0;
    UpdateToolButtons();
}

void CAPunchCrossEditDlg::OnLineTool() {
    m_nTool = 1;
    UpdateToolButtons();
}

void CAPunchCrossEditDlg::OnColorList() {
    // With no colour yet the list opens without a preset thread.
    UINT thread = m_nCurColor >= 0 && m_nCurColor < m_Grid.colours.GetSize() ? UINT(m_Grid.colours[m_nCurColor])
                                                                              : CColourListDlg::kNoColor;
    BOOL chosen;
    // A chooseThread callback, when set, takes the place of the modal colour list.
    if (chooseThread) {
        chosen = chooseThread(thread);
    } else {
        CColourListDlg dialog(nullptr, m_pColData, m_nLanguage);
        dialog.m_bSelection = TRUE;
        dialog.m_nColorId = thread;
        chosen = dialog.DoModal() == IDOK;
        thread = dialog.m_nColorId;
    }
    // Cancelling, or confirming without a thread, keeps the current colour.
    if (chosen && thread != CColourListDlg::kNoColor)
        SelectColor(thread);
}

void CAPunchCrossEditDlg::OnShowImage() {
    m_bShowImage = m_bShowImage ? 0 : 1;
    InvalidateGrid();
}

void CAPunchCrossEditDlg::OnShowFrame() {
    m_bShowFrame = m_bShowFrame ? 0 : 1;
    InvalidateGrid();
}

void CAPunchCrossEditDlg::OnCrossPassesChange() {
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kCrossPasses)))
        m_nCrossPasses = 2 * combo->GetCurSel() + 2;
}

void CAPunchCrossEditDlg::OnLinePassesChange() {
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kLinePasses)))
        m_nLinePasses = 2 * combo->GetCurSel() + 2;
}

void CAPunchCrossEditDlg::OnBack() {
    // Set before OnCancel closes the dialog; the flag is what distinguishes Back from a plain
    // cancel.
    m_bBack = 1;
    OnCancel();
}

BOOL CAPunchCrossEditDlg::OnToolTipNotify(UINT, NMHDR* header, LRESULT* result) {
    auto* text = reinterpret_cast<TOOLTIPTEXT*>(header);
    // Handles tools identified by window handle, where idFrom is the control's handle. From it
    // comes the control id, which is also the id of its string resource. The prompt part of that
    // string goes to the ribbon title, if a callback is set, and the tip part to the tooltip.
    if (!(text->uFlags & TTF_IDISHWND))
        return FALSE;
    const int id = ::GetDlgCtrlID(HWND(header->idFrom));
    if (id == 0)
        return FALSE;
    const PromptAndTip whole = SplitPromptAndTip(AfxLoadString(UINT(id)));
    if (setRibbonTitle)
        setRibbonTitle(whole.prompt);
    SetToolTipText(*text, whole.tip);
    *result = 0;
    return TRUE;
}
