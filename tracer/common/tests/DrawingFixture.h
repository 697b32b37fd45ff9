// A 32-bit bitmap in a memory device context, white, for reading drawn pixels back.
#pragma once

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

class SheetCanvas {
public:
    SheetCanvas(int width, int height) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    ~SheetCanvas() { dc.SelectObject(old); }
    SheetCanvas(const SheetCanvas&) = delete;
    SheetCanvas& operator=(const SheetCanvas&) = delete;
    // A pixel by its logical coordinates.
    COLORREF Pixel(int x, int y) const { return dc.GetPixel(x, y); }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};
