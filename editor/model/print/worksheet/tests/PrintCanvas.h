// A white bitmap in a memory context for the painters' pixel checks, with an optional printer
// mapping: design units (0.1 mm) at the given scale and resolution, y downward.
#pragma once

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

#include <vector>

class CPrintCanvas {
public:
    CPrintCanvas(int width, int height);
    ~CPrintCanvas();
    CPrintCanvas(const CPrintCanvas&) = delete;
    CPrintCanvas& operator=(const CPrintCanvas&) = delete;

    // MM_ISOTROPIC with 254 x scale units per inch at dotsPerInch pixels per inch.
    void SetPrintMapping(float scale, int dotsPerInch);
    COLORREF Pixel(int x, int y) const;
    // How many pixels have the colour.
    int Count(COLORREF colour) const;
    // Pixels that are not white.
    int CountInk() const;
    int Width() const { return m_nWidth; }

    CDC dc;

private:
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
    int m_nWidth;
    int m_nHeight;
};
