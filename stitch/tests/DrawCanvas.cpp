/*
 * Draws through a memory context into a white bitmap, then reads the bitmap's pixels back as
 * characters or counts.
 */
#include "DrawCanvas.h"

#include "platform/gdi/qt/QtBridge.h"

DrawCanvas::DrawCanvas(int width, int height, int pixelsPerUnit) : m_width(width), m_height(height) {
    dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    m_old = dc.SelectObject(&m_bitmap);
    // Filled before the mapping is set, while width and height still mean pixels.
    dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    // With 4 pixels per unit, x = 3 in design units lands on pixel 12.
    dc.SetViewportExt(pixelsPerUnit, pixelsPerUnit);
}

// Members are destroyed in reverse order, m_bitmap before dc, so the bitmap must be deselected
// first.
DrawCanvas::~DrawCanvas() { dc.SelectObject(m_old); }

COLORREF DrawCanvas::Pixel(int x, int y) const { return FromQColor(BitmapImage(m_bitmap)->pixelColor(x, y)); }

std::vector<std::string> DrawCanvas::Rows(COLORREF colour) const {
    std::vector<std::string> rows;
    for (int y = 0; y < m_height; ++y) {
        std::string row;
        for (int x = 0; x < m_width; ++x) {
            const COLORREF c = Pixel(x, y);
            // White is tested first, so a white `colour` shows '.', while a black one shows 'x',
            // not '#'.
            row += c == RGB(255, 255, 255) ? '.' : c == (colour & 0xFFFFFF) ? 'x' : c == 0 ? '#' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

int DrawCanvas::Count(COLORREF colour) const {
    int n = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            n += Pixel(x, y) == (colour & 0xFFFFFF);
    return n;
}

std::string Picture(const std::vector<std::string>& rows) {
    std::string s = "\n";
    for (const std::string& r : rows)
        s += r + "\n";
    return s;
}
