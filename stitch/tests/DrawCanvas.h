// A small 32-bit bitmap in a memory context for the drawing tests, with a mapping of a whole
// number of pixels per design unit, and its pixels as rows of characters: '.' white, '#' black,
// 'x' the colour under test, '?' any other.
#pragma once

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/dc/DC.h"

#include <string>
#include <vector>

class DrawCanvas {
public:
    DrawCanvas(int width, int height, int pixelsPerUnit = 1);
    ~DrawCanvas();

    CDC dc;
    COLORREF Pixel(int x, int y) const;
    // Rows of characters; `colour` shows as 'x'.
    std::vector<std::string> Rows(COLORREF colour) const;
    // How many pixels have the colour.
    int Count(COLORREF colour) const;
    bool IsBlank() const { return Count(RGB(255, 255, 255)) == m_width * m_height; }

private:
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
    int m_width, m_height;
};

// Rows on their own lines, for failure messages.
std::string Picture(const std::vector<std::string>& rows);
