// A small bitmap in a memory context, and its picture as rows of characters for pixel tables:
// '.' white, '#' black, 'r' red, 'g' green, 'b' blue, '?' any other colour.
#pragma once

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/dc/DC.h"

#include <string>
#include <vector>

class Canvas {
public:
    Canvas(int width, int height, COLORREF background = RGB(255, 255, 255));
    ~Canvas();

    CDC dc;
    std::vector<std::string> Rows() const;
    COLORREF Pixel(int x, int y) const;
    // All pixels, row by row, for comparing whole pictures.
    std::vector<COLORREF> Pixels() const;
    // Fills with a pattern of many colours, so that operations on every bit show.
    void FillTexture();
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
    int m_width, m_height;
};

// Pictures side by side on failure.
std::string Picture(const std::vector<std::string>& rows);
