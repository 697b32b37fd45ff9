/*
 * Keeps a bitmap selected into a memory context for the object's lifetime. Drawing goes through
 * dc, but Pixel, on which Rows and Pixels build, reads the bitmap directly by device pixel,
 * whatever mapping or clip dc has. Picture joins rows into one text.
 */
#include "Canvas.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/qt/QtBridge.h"

Canvas::Canvas(int width, int height, COLORREF background) : m_width(width), m_height(height) {
    dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    m_old = dc.SelectObject(&m_bitmap);
    dc.FillSolidRect(0, 0, width, height, background);
    // FillSolidRect leaves its colour as the background colour, so white is put back here.
    dc.SetBkColor(RGB(255, 255, 255));
}

Canvas::~Canvas() {
    // m_bitmap is declared after dc and so destroyed first; it must be deselected by then.
    dc.SelectObject(m_old);
}

COLORREF Canvas::Pixel(int x, int y) const {
    return FromQColor(BitmapImage(m_bitmap)->pixelColor(x, y));
}

std::vector<std::string> Canvas::Rows() const {
    std::vector<std::string> rows;
    for (int y = 0; y < m_height; ++y) {
        std::string row;
        for (int x = 0; x < m_width; ++x) {
            switch (Pixel(x, y)) {
            case RGB(255, 255, 255):
                row += '.';
                break;
            case RGB(0, 0, 0):
                row += '#';
                break;
            case RGB(255, 0, 0):
                row += 'r';
                break;
            case RGB(0, 255, 0):
                row += 'g';
                break;
            case RGB(0, 0, 255):
                row += 'b';
                break;
            default:
                row += '?';
                break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<COLORREF> Canvas::Pixels() const {
    std::vector<COLORREF> all;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            all.push_back(Pixel(x, y));
    return all;
}

void Canvas::FillTexture() {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            dc.SetPixel(x, y, RGB(BYTE(x * 37 + y * 11), BYTE(x * 5 + y * 71), BYTE((x ^ y) * 29)));
}

std::string Picture(const std::vector<std::string>& rows) {
    // Starts the first row on its own line, aligned with the rest.
    std::string s = "\n";
    for (const std::string& r : rows)
        s += r + "\n";
    return s;
}
