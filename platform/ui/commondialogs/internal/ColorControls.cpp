/*
 * Draws the colour controls and turns mouse and key input into a new index or a new hue, luminance
 * or saturation. The setters store values and repaint without telling the parent, so a dialog can
 * pass a change from one control to another without being called back. Input by the user stores
 * the new value first and then sends WM_COMMAND to the parent, which can read it through
 * GetCurrent or GetHls. ToHls and ToRgb round to whole numbers, so a colour need not survive the
 * trip there and back.
 */
#include "platform/ui/commondialogs/internal/ColorControls.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/WndClass.h"

#include <algorithm>

namespace ColorDialogInternal {

namespace {

constexpr int kRgbMax = 255;
// The hue given to greys, which have none: 240 * 2 / 3 = 160.
constexpr int kUndefinedHue = kHlsMax * 2 / 3;

// Gives one channel, 0 to 240, between the low level n1 and the high level n2: a rise up to hue
// 40, a plateau to 120, a fall to 160, then the floor. One wrap is enough because ToRgb passes a
// hue from 0 to 240 moved by at most 80.
int HueToRgb(int n1, int n2, int hue) {
    if (hue < 0)
        hue += kHlsMax;
    if (hue > kHlsMax)
        hue -= kHlsMax;
    if (hue < kHlsMax / 6)
        return n1 + (((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6));
    if (hue < kHlsMax / 2)
        return n2;
    if (hue < kHlsMax * 2 / 3)
        return n1 + (((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6));
    return n1;
}

// Tells the parent (the dialog) that the control changed what it shows.
void TellParent(CWnd& control, UINT code) {
    // SendMessage returns after the parent has handled the code, so the new value must be stored
    // before this call. The control id tells the field from the bar, which share kFieldMoved.
    if (CWnd* parent = control.GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(control.GetDlgCtrlID()), WORD(code)),
                            reinterpret_cast<LPARAM>(control.m_hWnd));
}

void FrameSunken(CDC& dc, CRect r) {
    dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

} // namespace

Hls ToHls(COLORREF color) {
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    Hls hls;
    // RGB(128, 128, 128) gives (256 * 240 + 255) / 510 = 120, which ToRgb turns into 127, so keep
    // the colour itself where the exact value matters.
    hls.l = ((high + low) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    if (high == low) {
        hls.s = 0;
        hls.h = kUndefinedHue;
        return hls;
    }
    const int span = high - low;
    // Neither divisor can be 0: the channels differ here, so they are not both 0 and not both 255.
    if (hls.l <= kHlsMax / 2)
        hls.s = (span * kHlsMax + (high + low) / 2) / (high + low);
    else
        hls.s = (span * kHlsMax + (2 * kRgbMax - high - low) / 2) / (2 * kRgbMax - high - low);
    // Distance of each channel from the highest, 0 to 40. RGB(255, 0, 128) gives 0, 40 and 20; red
    // is highest, so h = 20 - 40 = -20, which wraps to 220.
    const int rd = ((high - r) * (kHlsMax / 6) + span / 2) / span;
    const int gd = ((high - g) * (kHlsMax / 6) + span / 2) / span;
    const int bd = ((high - b) * (kHlsMax / 6) + span / 2) / span;
    if (r == high)
        hls.h = bd - gd;
    else if (g == high)
        hls.h = kHlsMax / 3 + rd - bd;
    else
        hls.h = 2 * kHlsMax / 3 + gd - rd;
    if (hls.h < 0)
        hls.h += kHlsMax;
    if (hls.h >= kHlsMax)
        hls.h -= kHlsMax;
    return hls;
}

COLORREF ToRgb(const Hls& hls) {
    const int h = std::clamp(hls.h, 0, kHlsMax), l = std::clamp(hls.l, 0, kHlsMax),
              s = std::clamp(hls.s, 0, kHlsMax);
    if (s == 0) {
        const int v = (l * kRgbMax) / kHlsMax;
        return RGB(BYTE(v), BYTE(v), BYTE(v));
    }
    // m2 is the strongest channel level and m1 the weakest. Pure red (h 0, l 120, s 240) gives 240
    // and 0: red reads hue 80 on the plateau, green hue 0 at the foot of the rise, and blue -80,
    // wrapped to 160, on the floor.
    const int m2 = l <= kHlsMax / 2 ? (l * (kHlsMax + s) + kHlsMax / 2) / kHlsMax
                                    : l + s - (l * s + kHlsMax / 2) / kHlsMax;
    const int m1 = 2 * l - m2;
    const auto channel = [&](int hue) {
        return BYTE(std::clamp((HueToRgb(m1, m2, hue) * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax));
    };
    return RGB(channel(h + kHlsMax / 3), channel(h), channel(h - kHlsMax / 3));
}

void RegisterClasses() {
    for (const char* name : {kCellsClass, kFieldClass, kLuminanceClass}) {
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &DefWindowProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // The platform takes a system colour as a class brush when 1 is added to its index.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(UINT_PTR(COLOR_BTNFACE + 1));
        wc.lpszClassName = name;
        AfxRegisterClass(&wc);
    }
}

// ---- cells ----

BEGIN_MESSAGE_MAP(ColorCells, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void ColorCells::SetColors(std::vector<COLORREF> colors, int columns) {
    m_colors = std::move(colors);
    // CellRect divides by the column count, so it must be at least 1.
    m_columns = std::max(columns, 1);
    if (m_current >= int(m_colors.size()))
        m_current = -1;
    if (m_hWnd)
        Invalidate();
}

void ColorCells::SetCurrent(int index) {
    m_current = index >= 0 && index < int(m_colors.size()) ? index : -1;
    if (m_hWnd)
        Invalidate();
}

COLORREF ColorCells::ColorAt(int index) const {
    return index >= 0 && index < int(m_colors.size()) ? m_colors[size_t(index)] : CLR_INVALID;
}

void ColorCells::SetColorAt(int index, COLORREF color) {
    if (index < 0 || index >= int(m_colors.size()))
        return;
    m_colors[size_t(index)] = color;
    if (m_hWnd)
        Invalidate();
}

int ColorCells::Find(COLORREF color) const {
    const auto it = std::find(m_colors.begin(), m_colors.end(), color);
    return it == m_colors.end() ? -1 : int(it - m_colors.begin());
}

CRect ColorCells::CellRect(int index) const {
    CRect client;
    GetClientRect(&client);
    // Rounds up: 10 colours in 8 columns make (10 + 7) / 8 = 2 rows. Cell sizes round down, and
    // the pixels left over at the right and bottom belong to no cell.
    const int rows = std::max(1, (int(m_colors.size()) + m_columns - 1) / m_columns);
    const int w = client.Width() / m_columns, h = client.Height() / rows;
    const int x = (index % m_columns) * w, y = (index / m_columns) * h;
    return CRect(x, y, x + w, y + h);
}

void ColorCells::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    for (int i = 0; i < int(m_colors.size()); ++i) {
        CRect cell = CellRect(i);
        CRect swatch = cell;
        swatch.DeflateRect(3, 3);
        if (i == m_current) {
            // The current cell in a black frame; the focus rectangle around it when focused.
            CRect frame = cell;
            frame.DeflateRect(1, 1);
            dc.Draw3dRect(&frame, RGB(0, 0, 0), RGB(0, 0, 0));
            if (GetFocus() == this)
                dc.DrawFocusRect(&cell);
        }
        FrameSunken(dc, swatch);
        swatch.DeflateRect(1, 1);
        dc.FillSolidRect(&swatch, m_colors[size_t(i)]);
    }
}

void ColorCells::Choose(int index) {
    if (index < 0 || index >= int(m_colors.size()))
        return;
    // Choosing the current cell again is reported to the parent too.
    m_current = index;
    Invalidate();
    TellParent(*this, kCellChosen);
}

void ColorCells::OnLButtonDown(UINT, CPoint point) {
    SetFocus();
    for (int i = 0; i < int(m_colors.size()); ++i)
        if (CellRect(i).PtInRect(point)) {
            Choose(i);
            return;
        }
}

void ColorCells::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    const int count = int(m_colors.size());
    // Without cells the modulo below would divide by 0.
    if (count == 0)
        return;
    // With no current cell the keys start from cell 0, so Space chooses 0 and Right chooses 1.
    int at = m_current < 0 ? 0 : m_current;
    switch (key) {
    case VK_LEFT:
        // Left and Right wrap at the ends: with 16 cells, Left from 0 gives 15. Up and Down stay
        // put at the edge.
        at = (at + count - 1) % count;
        break;
    case VK_RIGHT:
        at = (at + 1) % count;
        break;
    case VK_UP:
        at = at >= m_columns ? at - m_columns : at;
        break;
    case VK_DOWN:
        at = at + m_columns < count ? at + m_columns : at;
        break;
    case VK_HOME:
        at = 0;
        break;
    case VK_END:
        at = count - 1;
        break;
    case VK_SPACE:
        break;
    default:
        CWnd::OnKeyDown(key, repeat, flags);
        return;
    }
    Choose(at);
}

UINT ColorCells::OnGetDlgCode() {
    // Without this the dialog would take the arrow keys to move between its controls.
    return DLGC_WANTARROWS;
}

void ColorCells::OnSetFocus(CWnd*) {
    Invalidate();
}

void ColorCells::OnKillFocus(CWnd*) {
    Invalidate();
}

// ---- the field ----

BEGIN_MESSAGE_MAP(ColorField, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void ColorField::SetColor(COLORREF color, const Hls& hls) {
    // Neither value is derived from the other: the swatch paints the exact colour, and the cross
    // can stand at a hue that a grey cannot hold.
    m_color = color;
    m_hls = hls;
    if (m_hWnd)
        Invalidate();
}

void ColorField::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_swatch || client.Width() < 3 || client.Height() < 3) {
        FrameSunken(dc, client);
        client.DeflateRect(1, 1);
        dc.FillSolidRect(&client, m_color);
        return;
    }
    // Hue across, saturation down from full, at the middle luminance; made once per size.
    const int w = client.Width() - 2, h = client.Height() - 2;
    if (m_rainbow.width() != w || m_rainbow.height() != h) {
        m_rainbow = QImage(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The last column stops at hue 239, as 240 would be the red of 0 again. Saturation
                // runs from 240 in the top row to 0 in the bottom one. Hls is filled in the order
                // hue, luminance, saturation.
                const COLORREF c = ToRgb(Hls{x * (kHlsMax - 1) / std::max(w - 1, 1), kHlsMax / 2,
                                             kHlsMax - y * kHlsMax / std::max(h - 1, 1)});
                m_rainbow.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
    }
    FrameSunken(dc, client);
    // A copied QImage shares its pixels until one is written, so m_rainbow stays as made. The
    // device context is given a pointer to the copy and is deleted while the copy still exists.
    QImage picture = m_rainbow;
    CDC source;
    source.Attach(CreateImageDC(&picture));
    dc.BitBlt(1, 1, w, h, &source, 0, 0, SRCCOPY);
    source.DeleteDC();
    // A cross at the colour's hue and saturation.
    const int cx = 1 + m_hls.h * std::max(w - 1, 1) / (kHlsMax - 1);
    // Full saturation is at the top: in a picture 101 high, s 60 gives 1 + 180 * 100 / 240 = 76.
    const int cy = 1 + (kHlsMax - m_hls.s) * std::max(h - 1, 1) / kHlsMax;
    dc.FillSolidRect(cx - 7, cy - 1, 5, 3, RGB(0, 0, 0));
    dc.FillSolidRect(cx + 3, cy - 1, 5, 3, RGB(0, 0, 0));
    dc.FillSolidRect(cx - 1, cy - 7, 3, 5, RGB(0, 0, 0));
    dc.FillSolidRect(cx - 1, cy + 3, 3, 5, RGB(0, 0, 0));
}

void ColorField::Track(CPoint point) {
    CRect client;
    GetClientRect(&client);
    // Two pixels for the border and one more, so that x 1 gives hue 0 and the last picture column
    // 239. This is the inverse of the formulas in OnPaint, and the two must change together.
    const int w = std::max(client.Width() - 3, 1), h = std::max(client.Height() - 3, 1);
    m_hls.h = std::clamp((point.x - 1) * (kHlsMax - 1) / w, 0, kHlsMax - 1);
    m_hls.s = std::clamp(kHlsMax - (point.y - 1) * kHlsMax / h, 0, kHlsMax);
    Invalidate();
    TellParent(*this, kFieldMoved);
}

void ColorField::OnLButtonDown(UINT, CPoint point) {
    if (m_swatch)
        return;
    // The capture keeps moves coming when the drag leaves the control, and it marks the drag for
    // OnMouseMove. Points outside are clamped in Track.
    SetCapture();
    Track(point);
}

void ColorField::OnMouseMove(UINT, CPoint point) {
    if (GetCapture() == this)
        Track(point);
}

void ColorField::OnLButtonUp(UINT, CPoint) {
    if (GetCapture() == this)
        ReleaseCapture();
}

// ---- the luminance bar ----

BEGIN_MESSAGE_MAP(LuminanceBar, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void LuminanceBar::SetHls(const Hls& hls) {
    m_hls = hls;
    if (m_hWnd)
        Invalidate();
}

void LuminanceBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    // The bar at the left, the marker of the luminance at its right.
    const int barWidth = std::max(client.Width() - 6, 2);
    const int h = std::max(client.Height() - 2, 1);
    CRect bar(0, 0, barWidth, client.Height());
    FrameSunken(dc, bar);
    for (int y = 0; y < h; ++y)
        dc.FillSolidRect(1, 1 + y, barWidth - 2, 1,
                         ToRgb(Hls{m_hls.h, kHlsMax - y * kHlsMax / std::max(h - 1, 1), m_hls.s}));
    // The marker is five pixels high, centred on the luminance: with h 101, l 180 gives 1 + 60 *
    // 100 / 240 = 26.
    const int my = 1 + (kHlsMax - m_hls.l) * std::max(h - 1, 1) / kHlsMax;
    dc.FillSolidRect(barWidth + 1, my - 2, client.Width() - barWidth - 1, 5, RGB(0, 0, 0));
}

void LuminanceBar::Track(CPoint point) {
    CRect client;
    GetClientRect(&client);
    const int h = std::max(client.Height() - 3, 1);
    // In a control 103 high, y 1 gives 240 and y 101 gives 0, the same rows as in OnPaint. Hue and
    // saturation stay as SetHls left them.
    m_hls.l = std::clamp(kHlsMax - (point.y - 1) * kHlsMax / h, 0, kHlsMax);
    Invalidate();
    TellParent(*this, kFieldMoved);
}

void LuminanceBar::OnLButtonDown(UINT, CPoint point) {
    SetCapture();
    Track(point);
}

void LuminanceBar::OnMouseMove(UINT, CPoint point) {
    if (GetCapture() == this)
        Track(point);
}

void LuminanceBar::OnLButtonUp(UINT, CPoint) {
    if (GetCapture() == this)
        ReleaseCapture();
}

} // namespace ColorDialogInternal
