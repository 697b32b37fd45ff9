/*
 * Runs a dialog that turns a picture into a grid of coloured crosses. The engine segments the
 * picture and supplies colours and regions, m_Form makes cells of them, and the preview paints
 * those cells. The first WM_PAINT starts the first segmentation; later OnApply compares colour
 * count, chart and cell size with the values last applied and reruns only the stages that depend
 * on what changed. Clicks in the preview or the colour list change cell states in m_Form without a
 * new conversion. OnOK applies a size still waiting and exports the cells.
 */
#include "editor/ui/image/cross/APunchCrossConvDlg.h"
#include "editor/ui/image/controls/PictureScroll.h"

#include "geometry/EMath.h"
#include "platform/core/base/UnitConversions.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cstdlib>

namespace {

void EnableControl(CWnd& dialog, UINT id, BOOL enable) {
    if (CWnd* control = dialog.GetDlgItem(int(id)))
        control->EnableWindow(enable);
}

// Null if the dialog has no such control, which callers test; the cast itself is unchecked, so the
// id must be a spin's.
CSpinButtonCtrl* Spin(CWnd& dialog, UINT id) {
    return static_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(int(id)));
}

// +1 at once, +5 after two seconds.
void SetCrossSpinSteps(CSpinButtonCtrl& spin) {
    UDACCEL steps[2] = {{0, 1}, {2, 5}};
    spin.SetAccel(2, steps);
}

CString ItemText(CWnd& dialog, UINT id) {
    char text[11] = {};
    dialog.GetDlgItemText(int(id), text, 10);
    return CString(text);
}

} // namespace

BEGIN_MESSAGE_MAP(CAPunchCrossConvDlg, CDialog)
    ON_BN_CLICKED(CAPunchCrossConvDlg::kBack, &CAPunchCrossConvDlg::OnBack)
    ON_BN_CLICKED(CAPunchCrossConvDlg::kApply, &CAPunchCrossConvDlg::OnApply)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_MESSAGE(WM_COLORLIST_TOGGLED, &CAPunchCrossConvDlg::OnColorToggled)
    ON_NOTIFY(UDN_DELTAPOS, CAPunchCrossConvDlg::kCellSpin, &CAPunchCrossConvDlg::OnDeltaposCellSizeSpin)
    ON_NOTIFY(UDN_DELTAPOS, CAPunchCrossConvDlg::kCountSpin, &CAPunchCrossConvDlg::OnDeltaposColorCountSpin)
    ON_CBN_SELCHANGE(CAPunchCrossConvDlg::kChart, &CAPunchCrossConvDlg::OnSelchangeChart)
    ON_EN_CHANGE(CAPunchCrossConvDlg::kColorCount, &CAPunchCrossConvDlg::OnChangeColorCount)
    ON_EN_CHANGE(CAPunchCrossConvDlg::kCellSize, &CAPunchCrossConvDlg::OnChangeCellSize)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CAPunchCrossConvDlg::CAPunchCrossConvDlg(CWnd* parent) : CDialog(IDD, parent) {}

// The way back from the conversion in OnInitDialog, rounded to the whole tenths that m_nCellSize
// holds.
int CAPunchCrossConvDlg::CellSizeOf(float shown, int inch) {
    return CEMath::round(float(Units::UnitToTenths(shown, inch != 0)));
}

BOOL CAPunchCrossConvDlg::OnInitDialog() {
    // Must precede the base call, which runs DoDataExchange and writes this value into the edit
    // box.
    m_fCellSize = float(Units::TenthsToUnit(m_nCellSize, m_bInch != 0));
    CDialog::OnInitDialog();
    m_slider.SubclassDlgItem(kZoom, this);
    m_vScroll.SubclassDlgItem(kVScroll, this);
    m_hScroll.SubclassDlgItem(kHScroll, this);
    m_colorList.SubclassDlgItem(kColorList, this);
    m_editColorCount.SubclassDlgItem(kColorCount, this);
    m_editCellSize.SubclassDlgItem(kCellSize, this);
    // Set before the control is subclassed, so its first paint finds the function. The area is
    // shrunk by one pixel as in PreviewArea, so painting and clicks use the same rectangle.
    m_PreviewWnd.paint = [this](CDC* dc, const CRect& client) {
        CRect area = client;
        area.DeflateRect(1, 1);
        PaintPreview(dc, area);
    };
    m_PreviewWnd.SubclassDlgItem(kPreview, this);
    m_slider.SetRange(1, 10);
    m_slider.SetPos(10);
    // The hidden bars must stand at 0, because painting and hit testing read their positions even
    // when the picture isn't zoomed.
    for (CScrollBar* bar : {&m_vScroll, &m_hScroll}) {
        bar->ShowScrollBar(FALSE);
        bar->SetScrollRange(0, 1);
        bar->SetScrollPos(0);
    }
    m_nLastChart = m_nChart, m_nLastColorCount = m_nColorCount, m_nLastCellSize = m_nCellSize;
    m_dZoom = 1.0;
    LoadChartColors();
    if (CSpinButtonCtrl* spin = Spin(*this, kCellSpin)) {
        SetCrossSpinSteps(*spin);
        if (m_bInch) {
            // Spins count in whole numbers: hundredths in inches, tenths otherwise. 6 to 20 is
            // 0.06 to 0.20 and 15 to 50 is 1.5 to 5.0, the limits that DoDataExchange clamps to.
            spin->SetRange32(6, 20);
            spin->SetPos32(int(m_fCellSize * 100));
            SetDlgItemText(kUnit, AfxLoadString(kInchLabel));
        } else {
            spin->SetRange32(15, 50);
            spin->SetPos32(int(m_fCellSize * 10));
        }
    }
    if (CSpinButtonCtrl* spin = Spin(*this, kCountSpin)) {
        SetCrossSpinSteps(*spin);
        spin->SetRange32(2, 50);
        spin->SetPos32(8);
    }
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kChart))) {
        for (int i = 0; i < m_astrCharts.GetSize(); ++i)
            combo->AddString(m_astrCharts[i]);
        combo->SetCurSel(m_nChart);
    }
    m_Greyed.Enable(GetDlgItem(kApply), FALSE, kCountShown);
    if (!m_bBackAllowed)
        if (CWnd* back = GetDlgItem(kBack))
            back->ShowWindow(SW_HIDE);
    if (!m_bFirstPaint) {
        // A later visit: the list's items went with the old window.
        RefillColorList();
        m_nColorCount = m_nLastColorCount = int(m_Form.m_ColorList.size());
    }
    UpdateData(FALSE);
    return TRUE;
}

void CAPunchCrossConvDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kColorCount, m_nColorCount);
    // On saving, a count outside 2 to 50 ends the exchange here: the cell size isn't read, and
    // UpdateData returns FALSE, which stops OnApply.
    DDV_MinMaxInt(dx, m_nColorCount, 2, 50);
    if (dx->m_bSaveAndValidate) {
        CString text;
        GetDlgItemText(kCellSize, text);
        // These are texts on the way to a number. Read as 0 they would be clamped to the smallest
        // size, so a middle value is taken instead.
        if (text.IsEmpty() || text == "." || text == "-" || text == "-.")
            m_fCellSize = m_bInch ? 0.1f : 2.5f;
        else
            m_fCellSize = float(std::atof(text.GetString()));
    }
    // Runs in both directions, so saving also corrects the box: a typed 7 is clamped to 5 and
    // shown as 5.0.
    CString shown;
    if (m_bInch) {
        m_fCellSize = std::clamp(m_fCellSize, 0.06f, 0.2f);
        shown.Format("%.2f", double(m_fCellSize));
    } else {
        m_fCellSize = std::clamp(m_fCellSize, 1.5f, 5.0f);
        shown.Format("%.1f", double(m_fCellSize));
    }
    CString current;
    GetDlgItemText(kCellSize, current);
    if (current != shown) {
        // The program's own text starts no wait: only what the user types or spins does.
        m_bSettingCellText = TRUE;
        // EN_CHANGE arrives during this call, so OnChangeCellSize sees the flag set and returns.
        SetDlgItemText(kCellSize, shown);
        m_bSettingCellText = FALSE;
    }
}

void CAPunchCrossConvDlg::LoadChartColors() {
    if (m_pEngine)
        m_pEngine->LoadChartColors(m_nChart);
}

void CAPunchCrossConvDlg::LoadSegmentedColors(int markBackground) {
    if (!m_pEngine)
        return;
    const int kind = m_nWizardType == 10 ? 0 : 2;
    m_Form.m_SegColors = m_pEngine->SegmentedColors(kind, markBackground && !m_pEngine->HasMask());
    m_Form.m_ColorList.clear();
    // Each colour comes in uncrossed, so what the user had crossed out is lost on a reload.
    for (const COLORREF colour : m_Form.m_SegColors)
        m_Form.AddColor(colour, 0);
    RefillColorList();
}

// Copies the list in m_Form, the master, into the control. OnColorToggled uses one index for both,
// so the colours in m_Form must be distinct: the control skips a repeat, and later items would
// then shift by one.
void CAPunchCrossConvDlg::RefillColorList() {
    if (!m_colorList.GetSafeHwnd())
        return;
    m_colorList.RemoveAll();
    for (const CrossColourEntry& entry : m_Form.m_ColorList)
        m_colorList.AddColor(entry.colour, entry.crossed);
    m_colorList.Invalidate();
}

// Step 0 segments anew and goes on as step 1, which reads colours and regions from the present
// segmentation and builds the cells. Step 2 builds the cells alone from the regions already held.
void CAPunchCrossConvDlg::UpdateConversion(int step) {
    if (!m_pEngine)
        return;
    if (step == 0) {
        if (setProgressKind)
            setProgressKind(kProgressConversion);
        m_pEngine->Segment(m_nColorCount);
        ++m_nSegmentations;
    }
    if (step == 2) {
        BuildCellGrid();
        return;
    }
    LoadSegmentedColors(1);
    m_regions.clear();
    m_bgRegions.clear();
    m_pEngine->Regions(m_regions, m_bgRegions);
    BuildCellGrid();
}

void CAPunchCrossConvDlg::BuildCellGrid() {
    m_Form.m_rcWork = m_rcWork;
    m_Form.m_nCellSize = m_nCellSize;
    m_Form.BuildCellGrid(m_regions, m_bgRegions, m_pEngine && m_pEngine->HasMask());
    RefillColorList();
    // The number of colours found replaces the number asked for. If 8 were asked for and the list
    // holds 6, the box shows 6, and with both fields at 6 the next OnApply sees no change.
    m_nColorCount = m_nLastColorCount = int(m_Form.m_ColorList.size());
    if (GetSafeHwnd())
        UpdateData(FALSE);
}

void CAPunchCrossConvDlg::OnApply() {
    CWaitCursor wait;
    if (!UpdateData(TRUE))
        return;
    m_nCellSize = CellSizeOf(m_fCellSize, m_bInch);
    // The count asks for a new segmentation whatever else changed with it.
    const bool chart = m_nChart != m_nLastChart, count = m_nColorCount != m_nLastColorCount,
               size = m_nCellSize != m_nLastCellSize;
    if (chart)
        LoadChartColors();
    // The stages nest, so only the earliest one needed is run. If chart and size changed together,
    // step 1 is enough, since it ends in BuildCellGrid with the new size.
    if (count) {
        UpdateConversion(0);
        // Has to follow the conversion: a new count written to the box raises EN_CHANGE, and
        // OnChangeColorCount then enables the button.
        m_Greyed.Enable(GetDlgItem(kApply), FALSE, kCountShown);
    } else if (chart) {
        UpdateConversion(1);
    } else if (size) {
        UpdateConversion(2);
    }
    if (chart || count || size)
        InvalidatePreview();
    // Taken at the end because BuildCellGrid may have replaced m_nColorCount.
    m_nLastChart = m_nChart, m_nLastColorCount = m_nColorCount, m_nLastCellSize = m_nCellSize;
}

void CAPunchCrossConvDlg::OnBack() {
    // The dialog closes as if cancelled; this flag is what tells going back from cancelling.
    m_bBack = 1;
    OnCancel();
}

void CAPunchCrossConvDlg::OnOK() {
    // A size typed within the wait is what the user asked for: the grid is rebuilt for it first,
    // so the cells handed on are the ones of the size shown.
    if (m_bCellSizePending) {
        KillTimer(kCellSizeTimer);
        m_bCellSizePending = false;
        OnApply();
        EnableControl(*this, kColorList, TRUE);
    }
    // Colours become thread ids of the chart chosen now; without an engine each id is 0.
    m_Form.ExportCellGrid(m_awCells, m_adwColorIds, [this](COLORREF colour) {
        return m_pEngine ? m_pEngine->NearestThread(m_nChart, colour) : DWORD(0);
    });
    CDialog::OnOK();
}

// ---- the preview

CRect CAPunchCrossConvDlg::PreviewArea() const {
    // Stays empty if the control is missing, so no click can fall inside it. The coordinates are
    // the preview control's own.
    CRect area(0, 0, 0, 0);
    if (CWnd* control = GetDlgItem(kPreview)) {
        control->GetClientRect(&area);
        area.DeflateRect(1, 1);
    }
    return area;
}

// Painting and hit testing both take the grid rectangle and the cell side p from here, so a click
// meets the cell that was drawn.
CRect CAPunchCrossConvDlg::PreviewGrid(const CRect& area, int& p) const {
    return CrossGrid::GridRect(area, m_Form.m_Grid, p);
}

void CAPunchCrossConvDlg::OnPaint() {
    CPaintDC paint(this);
    if (!m_pEngine)
        return;
    if (m_bFirstPaint) {
        // Cleared before the long conversion, so a paint that arrives meanwhile doesn't start a
        // second one.
        m_bFirstPaint = 0;
        CWaitCursor wait;
        UpdateConversion(0);
        InvalidatePreview();
    }
}

void CAPunchCrossConvDlg::PaintPreview(CDC* dc, const CRect& area) {
    CGdiObject* oldPen = dc->SelectStockObject(WHITE_PEN);
    CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
    dc->Rectangle(&area);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    // Before there are any cells, the preview is an empty white rectangle.
    if (!m_pEngine || m_Form.m_abCellState.GetSize() == 0)
        return;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&area);
    const double z = ZoomOfPosition(m_slider.GetSafeHwnd() ? m_slider.GetPos() : 10);
    // The extents take effect only in this mode, so it is set first. They scale by z, and the
    // scroll position becomes the logical origin. In an area 200 wide at zoom 2 and scroll 50,
    // logical 50 lies at the left edge and 150 lies 200 pixels further right.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg(m_hScroll.GetScrollPos(), m_vScroll.GetScrollPos());
    dc->SetWindowExt(area.Width(), area.Height());
    dc->SetViewportOrg(area.left, area.top);
    dc->SetViewportExt(int(z * area.Width()), int(z * area.Height()));
    int p = 1;
    const CRect grid = PreviewGrid(area, p);
    const CrossGrid::Geometry& g = m_Form.m_Grid;
    // Width 0 stays one pixel at any zoom, while the cross pen's width of 1 is logical and grows
    // with the picture.
    CPen white(PS_SOLID, 0, RGB(255, 255, 255)), cross(PS_SOLID, 1, RGB(200, 200, 200));
    CPen* old = dc->SelectObject(&white);
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.columns; ++x) {
            // Cells are stored row by row; OnLButtonDown computes the same index.
            const int i = y * g.columns + x;
            const CRect cell(grid.left + x * p, grid.top + y * p, grid.left + (x + 1) * p, grid.top + (y + 1) * p);
            const BYTE state = m_Form.m_abCellState[i];
            const COLORREF colour = m_Form.CellColor(i);
            if (state == CrossGrid::kOn) {
                dc->FillSolidRect(&cell, colour);
                // Only the left and top edges are drawn, so neighbouring cells share one line. The
                // pen is selected again because a crossed cell leaves the grey one in place.
                dc->SelectObject(&white);
                dc->MoveTo(cell.left, cell.bottom);
                dc->LineTo(cell.left, cell.top);
                dc->LineTo(cell.right, cell.top);
            } else if (state == CrossGrid::kOff) {
                // Halving and adding 128 fades a colour towards white: 0 becomes 128, 200 becomes
                // 228 and 255 stays 255.
                dc->FillSolidRect(&cell, RGB(GetRValue(colour) / 2 + 128, GetGValue(colour) / 2 + 128,
                                             GetBValue(colour) / 2 + 128));
                dc->SelectObject(&cross);
                dc->MoveTo(cell.left, cell.top);
                dc->LineTo(cell.right, cell.bottom);
                dc->MoveTo(cell.left, cell.bottom);
                dc->LineTo(cell.right, cell.top);
            } else {
                dc->FillSolidRect(&cell, RGB(255, 255, 255));
            }
        }
    // The two pens are local, so neither may remain selected when they are destroyed.
    dc->SelectObject(old);
    dc->RestoreDC(saved);
}

void CAPunchCrossConvDlg::InvalidatePreview() {
    if (CWnd* control = GetDlgItem(kPreview))
        control->Invalidate(TRUE);
}

void CAPunchCrossConvDlg::OnLButtonDown(UINT flags, CPoint point) {
    CWnd* control = GetDlgItem(kPreview);
    if (control) {
        MapWindowPoints(control, &point, 1);
        const CRect area = PreviewArea();
        if (area.PtInRect(point) && m_Form.m_abCellState.GetSize() > 0) {
            const double z = ZoomOfPosition(m_slider.GetPos());
            // Takes zoom and scroll out of the point: 100 at zoom 2 and scroll 50 is logical 100.
            const double x = point.x / z + m_hScroll.GetScrollPos(), y = point.y / z + m_vScroll.GetScrollPos();
            int p = 1;
            const CRect grid = PreviewGrid(area, p);
            const int column = int((x - grid.left) / p), row = int((y - grid.top) / p);
            const CrossGrid::Geometry& g = m_Form.m_Grid;
            if (column >= 0 && row >= 0 && column < g.columns && row < g.rows) {
                const BYTE state = m_Form.m_abCellState[row * g.columns + column];
                if (state != CrossGrid::kOutside) {
                    // The clicked cell decides the direction: if it is on, the fill sets off, and
                    // the other way round. Cells outside the shape don't react.
                    m_Form.FillCellArea(column, row, state == CrossGrid::kOn ? CrossGrid::kOff : CrossGrid::kOn);
                    InvalidatePreview();
                }
            }
        }
    }
    CDialog::OnLButtonDown(flags, point);
}

LRESULT CAPunchCrossConvDlg::OnColorToggled(WPARAM index, LPARAM) {
    const size_t i = size_t(index);
    if (i < m_Form.m_ColorList.size()) {
        // The control has already flipped its flag when this message arrives. Copying it into
        // m_Form keeps the crossing when RefillColorList next rebuilds the control.
        m_Form.m_ColorList[i].crossed = m_colorList.IsCrossed(int(i)) ? 1 : 0;
        m_Form.SetColorCellsState(m_Form.m_ColorList[i].colour,
                                  m_Form.m_ColorList[i].crossed ? CrossGrid::kOff : CrossGrid::kOn);
        InvalidatePreview();
    }
    return 0;
}

// ---- zoom, scrolling and the spins

void CAPunchCrossConvDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    // Both spins, the zoom slider and the vertical bar report through this one message, so the
    // sender is told by its window handle.
    CSpinButtonCtrl* cellSpin = Spin(*this, kCellSpin);
    CSpinButtonCtrl* countSpin = Spin(*this, kCountSpin);
    const HWND from = bar ? bar->GetSafeHwnd() : nullptr;
    if (cellSpin && from == cellSpin->GetSafeHwnd()) {
        const int pos = cellSpin->GetPos32();
        CString text;
        if (m_bInch)
            m_fCellSize = float(pos / 100.0), text.Format("%.2f", double(m_fCellSize));
        else
            m_fCellSize = float(pos / 10.0), text.Format("%.1f", double(m_fCellSize));
        // Written without m_bSettingCellText, so the resulting EN_CHANGE starts the wait and the
        // timer applies the new size. A new count, in the next branch, waits for the Apply button
        // instead.
        SetDlgItemText(kCellSize, text);
    } else if (countSpin && from == countSpin->GetSafeHwnd()) {
        m_nColorCount = countSpin->GetPos32();
        CString text;
        text.Format("%d", m_nColorCount);
        SetDlgItemText(kColorCount, text);
        m_Greyed.Enable(GetDlgItem(kApply), TRUE, 0);
    } else if (from && from == m_slider.GetSafeHwnd()) {
        const CRect area = PreviewArea();
        const int pos = m_slider.GetPos();
        // Position 10 is the whole picture at zoom 1, with nothing to scroll.
        if (pos == 10) {
            for (CScrollBar* scroll : {&m_hScroll, &m_vScroll}) {
                scroll->ShowScrollBar(FALSE);
                scroll->SetScrollRange(0, 1);
                scroll->SetScrollPos(0);
            }
            m_dZoom = 1.0;
        } else {
            m_hScroll.ShowScrollBar(TRUE);
            m_vScroll.ShowScrollBar(TRUE);
            // f is the share of the picture out of view. At zoom 2 it is one half, so an area 200
            // wide gets a scroll range of 0 to 100.
            const double z = ZoomOfPosition(pos), f = (z - 1) / z;
            const int hMax = int(area.Width() * f + 0.5), vMax = int(area.Height() * f + 0.5);
            // Read before the ranges are set, since a smaller range can pull the positions in.
            const int sx = m_hScroll.GetScrollPos(), sy = m_vScroll.GetScrollPos();
            m_hScroll.SetScrollRange(0, hMax);
            m_vScroll.SetScrollRange(0, vMax);
            // Keeps the centre of the view in place. m_dZoom still holds the old zoom here and may
            // change only after both bars are set. From zoom 1 to 2 with a width of 200 and scroll
            // 0, the centre is at 100, half the new view is 50, and the bar goes to 50.
            m_hScroll.SetScrollPos(std::clamp(int(area.Width() / 2.0 / m_dZoom + sx - area.Width() / 2.0 / z + 0.5), 0, hMax));
            m_vScroll.SetScrollPos(std::clamp(int(area.Height() / 2.0 / m_dZoom + sy - area.Height() / 2.0 / z + 0.5), 0, vMax));
            m_dZoom = z;
        }
        InvalidatePreview();
    } else if (from && from == m_vScroll.GetSafeHwnd()) {
        ScrollBarMoved(m_vScroll, code, position);
    }
    CDialog::OnVScroll(code, position, bar);
}

void CAPunchCrossConvDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    if (bar && bar->GetSafeHwnd() == m_hScroll.GetSafeHwnd())
        ScrollBarMoved(m_hScroll, code, position);
    CDialog::OnHScroll(code, position, bar);
}

void CAPunchCrossConvDlg::ScrollBarMoved(CScrollBar& bar, UINT code, UINT position) {
    if (StepPictureScrollBar(bar, code, position) != PictureScrollStep::None)
        InvalidatePreview();
}

void CAPunchCrossConvDlg::OnDeltaposCellSizeSpin(NMHDR*, LRESULT* result) {
    // The notification comes before the spin moves, so the spin is first set to the typed value
    // and steps on from there: 2.5 becomes position 25. Text that gives 0 leaves the spin where it
    // was.
    const double value = std::atof(ItemText(*this, kCellSize).GetString());
    const int position = m_bInch ? int(value * 100 + 0.5) : int(value * 10);
    if (position != 0)
        if (CSpinButtonCtrl* spin = Spin(*this, kCellSpin))
            spin->SetPos32(position);
    *result = 0;
}

void CAPunchCrossConvDlg::OnDeltaposColorCountSpin(NMHDR*, LRESULT* result) {
    // As for the cell size, the step starts from the typed count, and 0 is ignored.
    const int position = std::atoi(ItemText(*this, kColorCount).GetString());
    if (position != 0)
        if (CSpinButtonCtrl* spin = Spin(*this, kCountSpin))
            spin->SetPos32(position);
    *result = 0;
}

void CAPunchCrossConvDlg::OnSelchangeChart() {
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kChart)))
        m_nChart = combo->GetCurSel();
    // Colours and list follow the new chart at once. m_nLastChart stays as it was, so the next
    // OnApply still finds the chart changed and rebuilds regions and cells.
    LoadChartColors();
    LoadSegmentedColors(0);
    RedrawWindow();
}

void CAPunchCrossConvDlg::OnChangeColorCount() {
    // Until the first conversion starts, text set while the dialog is being prepared doesn't
    // enable the button.
    if (!m_bFirstPaint)
        m_Greyed.Enable(GetDlgItem(kApply), TRUE, 0);
}

void CAPunchCrossConvDlg::OnChangeCellSize() {
    if (m_bSettingCellText)
        return;
    // Each further change restarts the wait, so the grid is rebuilt once after the last one. The
    // colour list is disabled meanwhile, which keeps the user from toggling colours on cells about
    // to be replaced.
    KillTimer(kCellSizeTimer);
    EnableControl(*this, kColorList, FALSE);
    SetTimer(kCellSizeTimer, kCellSizeWait);
    m_bCellSizePending = true;
}

void CAPunchCrossConvDlg::OnTimer(UINT_PTR id) {
    if (id != kCellSizeTimer) {
        CDialog::OnTimer(id);
        return;
    }
    // A timer repeats until it is killed, so it goes before the work starts. With the pending flag
    // cleared too, a later OnOK doesn't apply the size again.
    KillTimer(kCellSizeTimer);
    m_bCellSizePending = false;
    OnApply();
    // Enabled again even if OnApply stopped early at an invalid count.
    EnableControl(*this, kColorList, TRUE);
}
