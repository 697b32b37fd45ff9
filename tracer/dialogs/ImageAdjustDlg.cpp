/*
 * Turns the source picture into a filtered 8-bit working picture, displays it, and collects the
 * palette colours the user picks from it. The path runs from m_source through ApplyImageOperations
 * to m_working and then m_bitmap, which PaintPicture draws. Clicks read palette indices from
 * m_working into m_candidates, and UpdateSelection condenses the checked ones into m_selected for
 * the view. Zoom is in thousandths, and m_scroll counts zoomed pixels, so painting and picking
 * both divide by the zoom to get back to picture pixels. The view is reached through window
 * messages, and most steps also work without one.
 */
#include "tracer/dialogs/ImageAdjustDlg.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/imaging/PictureColours.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CAdjustArea, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CAdjustArea::OnPaint() {
    // The paint context is created even when no callback is set, because it validates the window;
    // without it the system would keep asking for a repaint.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_Paint)
        m_Paint(&dc, client);
}

// Reporting the background as erased avoids flicker, since the paint callbacks fill the whole
// client area themselves.
BOOL CAdjustArea::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CAdjustArea::OnLButtonDown(UINT, CPoint point) {
    if (m_Click)
        m_Click(point);
}

BOOL CAdjustArea::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    // Only a control with a click callback gets this cursor, so the colour fields, which have just
    // a paint callback, keep the default one.
    if (m_Click && hitTest == HTCLIENT) {
        // The pick cursor over the picture.
        HCURSOR pick = ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(105), nullptr), MAKEINTRESOURCE(105));
        ::SetCursor(pick ? pick : ::LoadCursor(nullptr, IDC_CROSS));
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

BEGIN_MESSAGE_MAP(CCtImgDlg, CDialog)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_CONTROL_RANGE(BN_CLICKED, 131, 140, &CCtImgDlg::OnCheck)
    ON_BN_CLICKED(CCtImgDlg::kBorders, &CCtImgDlg::OnBorders)
    ON_BN_CLICKED(CCtImgDlg::kPreview, &CCtImgDlg::OnPreviewButton)
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CCtImgDlg::CCtImgDlg(const QImage& source, CWnd* parent) : CDialog(IDD, parent), m_source(source) {}

CCtImgDlg::~CCtImgDlg() = default;

// Before the frame control is attached the size is 0 by 0.
CSize CCtImgDlg::FrameSize() const {
    CRect client(0, 0, 0, 0);
    if (m_frame.GetSafeHwnd())
        m_frame.GetClientRect(&client);
    return client.Size();
}

BOOL CCtImgDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_frame.SubclassDlgItem(kFrame, this);
    m_frame.m_Paint = [this](CDC* dc, const CRect& client) { PaintPicture(dc, client); };
    m_frame.m_Click = [this](CPoint point) { PickAt(point); };
    for (int i = 0; i < 5; ++i) {
        m_fieldAreas[i].SubclassDlgItem(UINT(kFields[i]), this);
        m_fieldAreas[i].m_Paint = [this, i](CDC* dc, const CRect& client) { PaintField(i, dc, client); };
    }
    CenterWindow();
    // This runs before the zoom is set up, because the restore message it sends can make the view
    // replace m_source, whose size is used below.
    ApplyImageOperations();
    // Posted, not sent, so the view handles it from the message loop later on and not in the
    // middle of this set-up.
    if (m_pView)
        m_pView->PostMessage(kTakePicture, 2, 0);
    const CSize frame = FrameSize();
    m_zoomSetup = ImageAdjustRules::SetUpZoom(frame.cx, frame.cy, m_source.width(), m_source.height());
    m_nZoom = m_zoomSetup.fitZoom;
    if (auto* zoom = static_cast<CSliderCtrl*>(GetDlgItem(kZoomSlider))) {
        if (m_zoomSetup.enabled) {
            zoom->SetRange(0, 20);
            zoom->SetPos(20);
            zoom->SetTicFreq(5);
        } else {
            zoom->SetRange(0, 1);
            zoom->SetPos(1);
            zoom->EnableWindow(FALSE);
        }
    }
    UpdateScrollBars();
    if (auto* colours = static_cast<CSliderCtrl*>(GetDlgItem(kColourSlider))) {
        colours->SetRange(0, 18);
        colours->SetPos(m_nColourStep);
    }
    if (auto* filter = static_cast<CSliderCtrl*>(GetDlgItem(kFilterSlider))) {
        filter->SetRange(0, 20);
        filter->SetPos(m_nFilterLevel);
    }
    // The border choice starts afresh each time the dialog opens, while the colour step and the
    // filter level keep the values their members hold.
    m_nTraceBorders = 0;
    CheckDlgButton(kBorders, 0);
    // This takes the checks from the boxes and sets the state of OK and Preview, so it follows the
    // reset of the border box.
    UpdateSelection();
    m_nActivated = 1;
    return TRUE;
}

void CCtImgDlg::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CDialog::OnActivate(state, other, minimized);
    // Back from another window: the view's palette again, and the dialog painted with it.
    if (state != WA_INACTIVE && m_nActivated == 0 && m_pView) {
        m_pView->SendMessage(VmRealizePalette, WPARAM(m_pView->GetSafeHwnd()), 0);
        Invalidate(FALSE);
    }
    m_nActivated = 0;
}

void CCtImgDlg::ApplyImageOperations() {
    // The picture as it was before any adjustment; without it the dialog shows what it has.
    if (m_pView && m_pView->SendMessage(kRestorePicture, 0, 0) == 0 && !m_working.isNull())
        return;
    CWaitCursor wait;
    // Filter and reduction start from m_source, not from the last result, so moving a slider back
    // and forth does not add up losses.
    const QImage filtered = PictureColours::Filter(m_source, m_nFilterLevel);
    int n = PictureColours::ColoursOfStep(m_nColourStep);
    // If the step asks for 64 colours and the filtered picture has 40, there is nothing to reduce
    // and n becomes 0. The same happens from 256 on, the most an 8-bit palette can hold.
    if (PictureColours::CountColours(filtered) < n || n >= 256)
        n = 0;
    m_nReducedTo = n;
    m_working = PictureColours::ReduceTo8Bits(filtered, n);
    RebuildBitmap();
}

void CCtImgDlg::RebuildBitmap() {
    // The old bitmap goes first. If no packed DIB can be made, GetDIB should have nothing to offer
    // and PaintPicture stops after the white background. The handle is owned here and freed after
    // the paste.
    m_bitmap.FreeBMP();
    if (HGLOBAL dib = PictureColours::PackedDib(m_working)) {
        m_bitmap.PasteDIB(dib);
        GlobalFree(dib);
    }
}

void CCtImgDlg::UpdateScrollBars() {
    CSize inner = FrameSize();
    // The two pixels are the one-pixel border on both sides, which PaintPicture leaves free as
    // well.
    inner.cx -= 2;
    inner.cy -= 2;
    const int zoomedW = int(std::int64_t(m_nZoom) * m_source.width() / 1000);
    const int zoomedH = int(std::int64_t(m_nZoom) * m_source.height() / 1000);
    auto set = [this](int id, int zoomed, int visible, int& position) {
        auto* bar = static_cast<CScrollBar*>(GetDlgItem(id));
        if (!bar)
            return;
        // A picture 400 wide at zoom 1500 is 600 wide; with 300 visible the range is 0 to 300. An
        // excess of one pixel gets no bar. Where the bar is hidden the position returns to 0, so a
        // picture that fits is not drawn shifted. The position is a reference into m_scroll.
        if (zoomed - visible >= 2) {
            bar->SetScrollRange(0, zoomed - visible, FALSE);
            position = std::clamp(position, 0, zoomed - visible);
            bar->SetScrollPos(position);
            bar->ShowScrollBar(TRUE);
        } else {
            bar->SetScrollRange(0, 0, FALSE);
            bar->ShowScrollBar(FALSE);
            position = 0;
        }
    };
    set(kHScroll, zoomedW, inner.cx, m_scroll.x);
    set(kVScroll, zoomedH, inner.cy, m_scroll.y);
}

void CCtImgDlg::PaintPicture(CDC* dc, const CRect& client) {
    CBrush white(RGB(255, 255, 255));
    dc->FillRect(&client, &white);
    // The zoom is a divisor below, so it must be above 0.
    if (!m_bitmap.GetDIB() || m_nZoom <= 0)
        return;
    CRect dest = client;
    dest.DeflateRect(1, 1);
    // A picture smaller than the frame shrinks the target and sits at the top left with white
    // around it.
    dest.right = std::min(dest.right, dest.left + int(std::int64_t(m_nZoom) * m_source.width() / 1000));
    dest.bottom = std::min(dest.bottom, dest.top + int(std::int64_t(m_nZoom) * m_source.height() / 1000));
    // At zoom 500 a scroll of 100 starts at picture column 200, and a target 300 wide covers 600
    // columns.
    const int srcX = int(std::int64_t(m_scroll.x) * 1000 / m_nZoom);
    const int srcY = int(std::int64_t(m_scroll.y) * 1000 / m_nZoom);
    CRect source(srcX, srcY, std::min(m_source.width(), srcX + int(std::int64_t(dest.Width()) * 1000 / m_nZoom)),
                 std::min(m_source.height(), srcY + int(std::int64_t(dest.Height()) * 1000 / m_nZoom)));
    // COLORONCOLOR drops pixels when shrinking and does not blend them, so no colours appear that
    // the palette lacks.
    m_bitmap.PaintDIB(dc->GetSafeHdc(), &dest, &source, SRCCOPY, COLORONCOLOR);
}

void CCtImgDlg::PaintField(int field, CDC* dc, const CRect& client) {
    CBrush white(RGB(255, 255, 255));
    dc->FillRect(&client, &white);
    // A candidate's index can lie beyond the colour table after a new reduction, so it is checked
    // against the current picture before use.
    if (field < m_candidates.count && m_candidates.index[size_t(field)] >= 0 &&
        m_candidates.index[size_t(field)] < int(m_working.colorCount())) {
        const QRgb c = m_working.color(m_candidates.index[size_t(field)]);
        // QRgb and COLORREF store red and blue in opposite order, so the colour is put together
        // from its parts.
        CBrush brush(RGB(qRed(c), qGreen(c), qBlue(c)));
        CRect inner = client;
        inner.DeflateRect(1, 1);
        dc->FillRect(&inner, &brush);
        return;
    }
    // An empty field: a cross from corner to corner.
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(client.left, client.top);
    dc->LineTo(client.right, client.bottom);
    dc->MoveTo(client.right, client.top);
    dc->LineTo(client.left, client.bottom);
    // The pen must be out of the device context before it is destroyed at the end of the method.
    dc->SelectObject(old);
}

void CCtImgDlg::PickAt(CPoint point) {
    if (m_working.isNull() || m_nZoom <= 0)
        return;
    const int w = m_working.width(), h = m_working.height();
    // At zoom 2000, a scroll of 100 and a click at 60 give picture column 80.
    const int px = std::clamp(int(std::int64_t(m_scroll.x + point.x) * 1000 / m_nZoom), 0, w - 1);
    const int py = std::clamp(int(std::int64_t(m_scroll.y + point.y) * 1000 / m_nZoom), 0, h - 1);
    // The clamped values cannot show that a click missed the picture, so the unclamped ones are
    // tested; a click on the white beyond its right or lower edge picks nothing.
    if (int64_t(m_scroll.x + point.x) * 1000 / m_nZoom >= w || int64_t(m_scroll.y + point.y) * 1000 / m_nZoom >= h)
        return;
    // A 5 x 5 block around the point, moved inside the picture near its edges.
    const int left = std::clamp(px - 2, 0, std::max(0, w - 5));
    const int top = std::clamp(py - 2, 0, std::max(0, h - 5));
    // A picture under 5 pixels either way has no full block, and reading one would run past its
    // rows or columns.
    if (w < 5 || h < 5)
        return;
    // m_working has one byte per pixel, so the block holds palette indices, not colours.
    unsigned char block[25];
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            block[y * 5 + x] = m_working.constScanLine(top + y)[left + x];
    const std::vector<int> dominant = ImageAdjustRules::DominantColours(block);
    if (dominant.empty())
        return;
    m_candidates = ImageAdjustRules::Merge(m_candidates, dominant);
    // The boxes must be set from the merged candidates before UpdateSelection, which reads the
    // checks back from the boxes.
    for (int i = 0; i < 5; ++i)
        CheckDlgButton(kChecks[i], m_candidates.checked[size_t(i)] ? 1 : 0);
    UpdateSelection();
    Invalidate(FALSE);
    for (CAdjustArea& area : m_fieldAreas)
        area.Invalidate(FALSE);
}

// The boxes decide, and m_candidates.checked follows them. Checked colours are packed to the
// front: if the first and third boxes are checked with indices 7 and 12, m_selected is 7, 12, -1,
// -1, -1 and m_nSelected is 2.
void CCtImgDlg::UpdateSelection() {
    m_nSelected = 0;
    m_selected.fill(-1);
    for (int i = 0; i < 5; ++i) {
        const bool offered = i < m_candidates.count;
        if (CWnd* check = GetDlgItem(kChecks[i]))
            check->EnableWindow(offered);
        if (!offered) {
            CheckDlgButton(kChecks[i], 0);
            m_candidates.checked[size_t(i)] = false;
            continue;
        }
        m_candidates.checked[size_t(i)] = IsDlgButtonChecked(kChecks[i]) != 0;
        if (m_candidates.checked[size_t(i)])
            m_selected[size_t(m_nSelected++)] = m_candidates.index[size_t(i)];
    }
    // The borders alone are enough for a line image, so no colour has to be picked then.
    const bool any = m_nSelected > 0 || m_nTraceBorders == 1;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(any);
    if (CWnd* preview = GetDlgItem(kPreview))
        preview->EnableWindow(any);
}

void CCtImgDlg::OnCheck(UINT id) {
    // The message map passes on every id from 131 to 140, but only those in kChecks are colour
    // boxes.
    const int* at = std::find(std::begin(kChecks), std::end(kChecks), int(id));
    if (at == std::end(kChecks))
        return;
    if (int(at - std::begin(kChecks)) >= m_candidates.count) {
        CheckDlgButton(int(id), 0);
        return;
    }
    UpdateSelection();
}

void CCtImgDlg::OnBorders() {
    m_nTraceBorders = IsDlgButtonChecked(kBorders) ? 1 : 0;
    UpdateSelection();
}

void CCtImgDlg::OnPreviewButton() {
    // The record lives on the stack and points into m_selected, so the message has to be sent and
    // not posted: the view must be done with it before this method returns.
    ApplyRecord record{m_selected.data(), m_nTraceBorders, m_nColourStep, m_nFilterLevel};
    if (m_pView)
        m_pView->SendMessage(m_nApplyMessage, WPARAM(m_nSelected), reinterpret_cast<LPARAM>(&record));
    Invalidate(FALSE);
}

void CCtImgDlg::OnOK() {
    // Read before the base class ends the dialog, since afterwards only the member is left to ask.
    m_nTraceBorders = IsDlgButtonChecked(kBorders) ? 1 : 0;
    CDialog::OnOK();
}

void CCtImgDlg::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    // Sliders and scroll bar arrive through the same message and are told apart by the sending
    // control.
    CWnd* from = reinterpret_cast<CWnd*>(bar);
    if (from == GetDlgItem(kColourSlider) || from == GetDlgItem(kFilterSlider)) {
        auto* slider = static_cast<CSliderCtrl*>(from);
        const int position = slider->GetPos();
        const bool colours = from == GetDlgItem(kColourSlider);
        int& value = colours ? m_nColourStep : m_nFilterLevel;
        // A slider reports several times during one drag, so the costly rebuild runs only when its
        // position has really changed.
        if (position != value) {
            value = position;
            ApplyImageOperations();
            if (m_pView)
                m_pView->PostMessage(kTakePicture, 2, 0);
            if (colours) {
                // Other colours: the offered ones no longer name them.
                m_candidates = ImageAdjustRules::Candidates{};
                UpdateSelection();
            }
            if (m_pView)
                m_pView->SendMessage(kForgetConversion, 0, 0);
            m_frame.Invalidate(FALSE);
            for (CAdjustArea& area : m_fieldAreas)
                area.Invalidate(FALSE);
        }
        return;
    }
    if (from == GetDlgItem(kHScroll)) {
        const CSize frame = FrameSize();
        // The same limit as in UpdateScrollBars: the zoomed width less the visible width, and 0
        // when the picture fits. Line and page steps are a sixteenth and a half of it, at least
        // one pixel.
        const int max = std::max(0, int(std::int64_t(m_nZoom) * m_source.width() / 1000) - (frame.cx - 2));
        if (code == SB_LINELEFT)
            m_scroll.x -= std::max(1, max / 16);
        else if (code == SB_LINERIGHT)
            m_scroll.x += std::max(1, max / 16);
        else if (code == SB_PAGELEFT)
            m_scroll.x -= std::max(1, max / 2);
        else if (code == SB_PAGERIGHT)
            m_scroll.x += std::max(1, max / 2);
        else if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)
            m_scroll.x = int(pos);
        else
            return;
        m_scroll.x = std::clamp(m_scroll.x, 0, max);
        static_cast<CScrollBar*>(from)->SetScrollPos(m_scroll.x);
        m_frame.Invalidate(FALSE);
    }
}

void CCtImgDlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    CWnd* from = reinterpret_cast<CWnd*>(bar);
    if (from == GetDlgItem(kZoomSlider)) {
        if (!m_zoomSetup.enabled)
            return;
        const int position = static_cast<CSliderCtrl*>(from)->GetPos();
        const int old = m_nZoom;
        m_nZoom = ImageAdjustRules::ZoomOfPosition(m_zoomSetup, position);
        const CSize frame = FrameSize();
        auto keep = [&](int scroll, int visible, int size) {
            // The point in the middle of the frame stays there. Going from zoom 500 to 1000 with a
            // scroll of 100 and 200 visible, the centre moves from 200 to 400, and the new scroll
            // is 300.
            const double centre = double(m_nZoom) * (scroll + visible / 2.0) / old - visible / 2.0 + 0.5;
            return std::clamp(int(centre), 0, std::max(0, int(std::int64_t(m_nZoom) * size / 1000) - 1));
        };
        m_scroll = CPoint(keep(m_scroll.x, frame.cx, m_source.width()), keep(m_scroll.y, frame.cy, m_source.height()));
        // Called after the new scroll is set, because it narrows that value to the range the bars
        // allow at this zoom.
        UpdateScrollBars();
        m_frame.Invalidate(FALSE);
        return;
    }
    if (from == GetDlgItem(kVScroll)) {
        const CSize frame = FrameSize();
        const int max = std::max(0, int(std::int64_t(m_nZoom) * m_source.height() / 1000) - (frame.cy - 2));
        if (code == SB_LINEUP)
            m_scroll.y -= std::max(1, max / 16);
        else if (code == SB_LINEDOWN)
            m_scroll.y += std::max(1, max / 16);
        else if (code == SB_PAGEUP)
            m_scroll.y -= std::max(1, max / 2);
        else if (code == SB_PAGEDOWN)
            m_scroll.y += std::max(1, max / 2);
        else if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)
            m_scroll.y = int(pos);
        else
            return;
        // The position is limited before it goes to the bar, so the thumb and the painted part
        // agree.
        m_scroll.y = std::clamp(m_scroll.y, 0, max);
        static_cast<CScrollBar*>(from)->SetScrollPos(m_scroll.y);
        m_frame.Invalidate(FALSE);
    }
}
