/*
 * Runs a dialog whose previews, sliders and clicks all work from m_outline, m_nTurns and m_nShape.
 * The handlers change the members first and then force a repaint, in which each preview control
 * draws itself through PaintSample with a curve from the cache. ArrangeMode switches between the
 * eight swatches and the free slider and keeps the current shape value. OK doesn't use the preview
 * curves but generates the result anew at a finer spacing. The caller has to set m_outline before
 * the dialog opens, as the setup already tests it.
 */
#include "editor/ui/attributes/panels/FloralLineDlg.h"

#include "geometry/EMath.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cstdio>

// ---- the previews' curves ----

bool CFloralPreviewCache::SameOutline(const FloralPolyline& a, const FloralPolyline& b) {
    if (a.m_nCount != b.m_nCount)
        return false;
    for (int i = 0; i < a.m_nCount; ++i)
        if (a.m_pBuf[i] != b.m_pBuf[i])
            return false;
    return true;
}

void CFloralPreviewCache::Clear() {
    m_entries.clear();
    m_outline.RemoveAll();
}

const CFloralPreviewCache::Entry& CFloralPreviewCache::Get(const FloralPolyline& outline, int turns, int shape,
                                                           int spacing) {
    // The returned reference holds until a later call empties the map, for a new outline or
    // spacing or because 64 curves are held. Adding an entry alone doesn't move the others.
    if (spacing != m_nSpacing || !SameOutline(outline, m_outline)) {
        m_entries.clear();
        m_outline = outline;
        m_nSpacing = spacing;
    }
    const auto key = std::make_pair(turns, shape);
    auto found = m_entries.find(key);
    if (found != m_entries.end())
        return found->second;
    if (m_entries.size() >= kMaxEntries)
        m_entries.clear();
    Entry& entry = m_entries[key];
    ++m_nGenerated;
    // A refusal is stored too, so an outline without a curve isn't tried again at each repaint.
    entry.made = MakeFloralLine(outline, &entry.curve, turns, shape, spacing, &entry.bounds);
    if (!entry.made)
        entry.curve.RemoveAll();
    return entry;
}

BEGIN_MESSAGE_MAP(CFloralLineDlg, CDialog)
ON_BN_CLICKED(CFloralLineDlg::IDC_MODE, &CFloralLineDlg::OnModeButton)
ON_WM_LBUTTONUP()
ON_WM_HSCROLL()
ON_WM_PAINT()
END_MESSAGE_MAP()

CFloralLineDlg::CFloralLineDlg(CWnd* parent) : CDialog(IDD, parent) {}

CFloralLineDlg::~CFloralLineDlg() = default;

BOOL CFloralLineDlg::OnInitDialog() {
    // ArrangeMode flips the mode, so starting from 0 opens with the swatches. Turns and shape set
    // by the caller are overwritten below.
    m_bSwatchMode = 0;
    m_swatchIds = kSwatchIds;
    m_nSwatch = 0;
    m_nTurns = 6;
    m_nShape = 251;
    m_turns.SubclassDlgItem(IDC_TURNS, this);
    m_shape.SubclassDlgItem(IDC_SHAPE, this);
    m_turns.SetRange(floral::kMinTurns, floral::kMaxTurns);
    m_turns.SetPageSize(1);
    m_turns.SetPos(m_nTurns);
    m_shape.SetRange(floral::kMinShape, floral::kMaxShape);
    m_shape.SetTicFreq(25);
    m_shape.SetPageSize(25);
    // The slider runs against the shape value: position = 251 - shape, so shape 251 sits at 0.
    m_shape.SetPos(0);
    ArrangeMode();
    CDialog::OnInitDialog();
    for (size_t i = 0; i < m_previewControls.size(); ++i) {
        const UINT id = i < 8 ? m_swatchIds[i] : IDC_FREE_PREVIEW;
        if (!m_previewControls[i].SubclassDlgItem(id, this))
            continue;
        // Only the id is captured; shape and mark are looked up at each paint and so follow the
        // current state.
        m_previewControls[i].m_Paint = [this, id](CDC* dc) {
            int shape = 0;
            bool selected = false;
            SampleOf(id, &shape, &selected);
            PaintSample(dc, id, shape, selected);
        };
    }
    // An outline of no length has no curve to offer.
    FloralPolyline probe;
    CRect bounds;
    // Three turns at a spacing of 3000 units keep this test cheap. OnOK tests again at spacing 5,
    // where the point limit is reached sooner.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(MakeFloralLine(m_outline, &probe, floral::kMinTurns, 151, kPreviewSpacing * 100, &bounds));
    return TRUE;
}

void CFloralLineDlg::OnOK() {
    // The generator appends, so an earlier curve must go first. When it refuses, the dialog stays
    // open.
    m_result.RemoveAll();
    CRect bounds;
    if (!MakeFloralLine(m_outline, &m_result, m_nTurns, m_nShape, kResultSpacing, &bounds)) {
        m_result.RemoveAll();
        return;
    }
    EndDialog(IDOK);
}

void CFloralLineDlg::OnCancel() { CDialog::OnCancel(); }

void CFloralLineDlg::OnModeButton() {
    ArrangeMode();
    Invalidate();
    RedrawPreviews();
}

void CFloralLineDlg::MoveBeside(UINT id, const CRect& guide, int top, int height) {
    if (CWnd* control = GetDlgItem(id))
        control->MoveWindow(guide.left, top, guide.Width(), height);
}

void CFloralLineDlg::ArrangeMode() {
    m_bSwatchMode = !m_bSwatchMode;
    CRect shape, label, text;
    auto rectOf = [this](UINT id, CRect& r) {
        if (CWnd* control = GetDlgItem(id)) {
            control->GetWindowRect(&r);
            ScreenToClient(&r);
        }
    };
    rectOf(IDC_SHAPE, shape);
    rectOf(IDC_SHAPE_LABEL, label);
    rectOf(IDC_SHAPE_TEXT, text);
    // The shape slider's row is the fixed mark and isn't moved, so repeated switching doesn't make
    // the turns row drift. With t = 160 that row goes to 150 in swatch mode and to 140 in free
    // mode.
    const int t = shape.top;
    int y0 = 0;
    const int swatchShow = m_bSwatchMode ? SW_SHOW : SW_HIDE;
    const int freeShow = m_bSwatchMode ? SW_HIDE : SW_SHOW;
    CString caption;
    if (m_bSwatchMode) {
        caption.LoadString(IDS_SWATCH_MODE);
        // A free value such as 240 matches no swatch; then none is marked and the value is kept.
        m_nSwatch = -1;
        for (int i = 0; i < 8; ++i)
            if (SwatchShape(i) == m_nShape) {
                m_nSwatch = i;
                break;
            }
        y0 = t - t / 16;
    } else {
        caption.LoadString(IDS_FREE_MODE);
        if (m_shape.GetSafeHwnd())
            m_shape.SetPos(floral::kMaxShape - m_nShape);
        y0 = t - t / 8;
    }
    SetDlgItemText(IDC_MODE, caption);
    for (UINT id : m_swatchIds)
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(swatchShow);
    for (UINT id : {IDC_FREE_PREVIEW, IDC_SHAPE_LABEL, IDC_SHAPE_TEXT, IDC_SHAPE})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(freeShow);
    MoveBeside(IDC_TURNS, shape, y0, shape.Height());
    MoveBeside(IDC_TURNS_LABEL, label, y0, label.Height());
    MoveBeside(IDC_TURNS_TEXT, text, y0 + label.Height(), text.Height());
}

// ---- painting ----

void CFloralLineDlg::OnPaint() {
    // Needed although nothing is drawn with it: it validates the update region, without which
    // WM_PAINT would keep coming.
    CPaintDC paint(this);
    CString text;
    if (!m_bSwatchMode) {
        text.Format("%3d", m_nShape);
        SetDlgItemText(IDC_SHAPE_TEXT, text);
    }
    text.Format("%2d", m_nTurns);
    SetDlgItemText(IDC_TURNS_TEXT, text);
}

void CFloralLineDlg::SampleOf(UINT id, int* shape, bool* selected) const {
    *shape = m_nShape;
    *selected = false;
    // The free preview's id matches no swatch, so it keeps the current shape and no mark.
    for (int i = 0; i < 8; ++i)
        if (m_swatchIds[size_t(i)] == id) {
            *shape = SwatchShape(i);
            *selected = i == m_nSwatch;
        }
}

void CFloralLineDlg::RedrawPreviews() {
    for (CPaintedStatic& preview : m_previewControls)
        if (preview.GetSafeHwnd() && preview.IsWindowVisible())
            preview.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

bool CFloralLineDlg::DrawSample(UINT id) {
    CWnd* control = GetDlgItem(id);
    if (!control)
        return false;
    // Paints through PaintSample, which fills the cache; the Get below makes the curve itself only
    // when no paint did.
    control->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    int shape = 0;
    bool selected = false;
    SampleOf(id, &shape, &selected);
    return m_previews.Get(m_outline, m_nTurns, shape, kPreviewSpacing).made;
}

bool CFloralLineDlg::PaintSample(CDC* dc, UINT id, int shape, bool selected) {
    CWnd* control = GetDlgItem(id);
    if (!control)
        return false;
    CRect r;
    control->GetClientRect(&r);
    dc->FillSolidRect(&r, RGB(255, 255, 255));
    r.DeflateRect(2, 2);
    // Both branches take 6 pixels off each side in all (2 + 2 + 2 or 2 + 4), so marking a swatch
    // doesn't resize its curve.
    if (selected) {
        dc->FillSolidRect(&r, RGB(0, 0, 0));
        r.DeflateRect(2, 2);
        dc->FillSolidRect(&r, RGB(255, 255, 255));
        r.DeflateRect(2, 2);
    } else {
        r.DeflateRect(4, 4);
    }
    const CFloralPreviewCache::Entry& preview = m_previews.Get(m_outline, m_nTurns, shape, kPreviewSpacing);
    if (!preview.made)
        return false;
    const FloralPolyline& curve = preview.curve;
    const CRect& bounds = preview.bounds;
    const double bw = bounds.Width(), bh = bounds.Height();
    const double sx = bw > 0 ? r.Width() / bw : 1.0, sy = bh > 0 ? r.Height() / bh : 1.0;
    // The smaller scale fits both ways: bounds of 200 x 200 in an area of 100 x 50 get 0.25 and
    // are drawn 50 wide, so centring adds 25 to offX.
    const double s = std::min(sx, sy);
    int offX = 4, offY = 4;
    if (sy <= sx)
        offX = CEMath::round((r.Width() - bw * s) / 2) + 4;
    else
        offY = CEMath::round((r.Height() - bh * s) / 2) + 4;
    // Both lines share one mapping and so keep their places relative to each other; the curve
    // comes second and covers the outline where they cross.
    DrawPolyline(dc, m_outline, m_rgbOutline, bounds, s, offX, offY);
    DrawPolyline(dc, curve, m_rgbFloral, bounds, s, offX, offY);
    return true;
}

void CFloralLineDlg::DrawPolyline(CDC* dc, const FloralPolyline& line, COLORREF colour, const CRect& bounds,
                                  double scale, int offX, int offY) const {
    if (line.m_nCount == 0)
        return;
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    auto map = [&](const CPoint& p) {
        return CPoint(CEMath::round((double(p.x) - bounds.left) * scale) + offX,
                      CEMath::round((double(p.y) - bounds.top) * scale) + offY);
    };
    // From the last point, so every polyline is drawn closed.
    dc->MoveTo(map(line.m_pBuf[line.m_nCount - 1]));
    for (int i = 0; i < line.m_nCount; ++i)
        dc->LineTo(map(line.m_pBuf[i]));
    // The pen must leave the context before its destructor deletes it.
    dc->SelectObject(old);
}

// ---- sliders and clicks ----

void CFloralLineDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    const int turns = m_turns.GetSafeHwnd() ? m_turns.GetPos() : m_nTurns;
    int shape = m_nShape;
    // In swatch mode the hidden slider isn't kept in step with m_nShape, so its position isn't
    // read.
    if (!m_bSwatchMode && m_shape.GetSafeHwnd())
        shape = floral::kMaxShape - m_shape.GetPos();
    if (turns != m_nTurns || shape != m_nShape) {
        m_nTurns = turns;
        m_nShape = shape;
        Invalidate();
        UpdateWindow();
        RedrawPreviews();
    }
    CDialog::OnHScroll(code, position, bar);
}

BOOL CFloralLineDlg::PointInControl(UINT id, CPoint point) const {
    CWnd* control = GetDlgItem(id);
    if (!control)
        return FALSE;
    // The two client areas have different origins, so the point goes from one to the other through
    // screen coordinates.
    ClientToScreen(&point);
    control->ScreenToClient(&point);
    CRect client;
    control->GetClientRect(&client);
    return client.PtInRect(point);
}

void CFloralLineDlg::OnLButtonUp(UINT flags, CPoint point) {
    if (!m_bSwatchMode)
        return;
    const int before = m_nSwatch;
    for (int i = 0; i < 8; ++i)
        if (PointInControl(m_swatchIds[size_t(i)], point)) {
            m_nSwatch = i;
            break;
        }
    // Redrawn after m_nSwatch has changed, so the old swatch loses its mark. A click beside all
    // swatches leaves the choice as it was.
    if (before >= 0)
        DrawSample(m_swatchIds[size_t(before)]);
    if (m_nSwatch >= 0) {
        m_nShape = SwatchShape(m_nSwatch);
        DrawSample(m_swatchIds[size_t(m_nSwatch)]);
    }
    CDialog::OnLButtonUp(flags, point);
}
