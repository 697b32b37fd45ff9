/*
 * Draws into a 32-bit bitmap selected into dc and reads its pixels back directly.
 */
#include "editor/model/print/worksheet/tests/PrintCanvas.h"

#include "platform/gdi/qt/QtBridge.h"

#include <QImage>

CPrintCanvas::CPrintCanvas(int width, int height) : m_nWidth(width), m_nHeight(height) {
    dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    m_pOld = dc.SelectObject(&m_bitmap);
    dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
}

CPrintCanvas::~CPrintCanvas() {
    // m_bitmap is destroyed before dc, so it has to be selected out first.
    dc.SelectObject(m_pOld);
}

void CPrintCanvas::SetPrintMapping(float scale, int dotsPerInch) {
    dc.SetMapMode(MM_ISOTROPIC);
    const int extent = int(scale * 254);
    // An isotropic mapping needs the window extent set before the viewport extent. Scale 0.5 gives
    // 127 units per inch.
    dc.SetWindowExt(extent, extent);
    dc.SetViewportExt(dotsPerInch, dotsPerInch);
}

// x and y are bitmap pixels; the mapping does not apply to them.
COLORREF CPrintCanvas::Pixel(int x, int y) const {
    return FromQColor(BitmapImage(m_bitmap)->pixelColor(x, y));
}

int CPrintCanvas::Count(COLORREF colour) const {
    const QImage* image = BitmapImage(m_bitmap);
    int n = 0;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            n += FromQColor(image->pixelColor(x, y)) == colour;
    return n;
}

int CPrintCanvas::CountInk() const {
    return m_nWidth * m_nHeight - Count(RGB(255, 255, 255));
}
