// CMonoBitmap: a 1-bit image as machines and design files carry it: rows top first, each row
// (width + 7) / 8 bytes, pixel x in bit x % 8 counted from the least significant bit; 1 is drawn.
#pragma once

#include "platform/core/base/Types.h"

#include <memory>
#include <vector>

class CMonoBitmap {
public:
    // Copies stride * height bytes from source when given, else a blank image. Running out of
    // memory raises the memory exception.
    CMonoBitmap(int width, int height, const BYTE* source = nullptr);
    CMonoBitmap(const CMonoBitmap& other) = default;
    CMonoBitmap& operator=(const CMonoBitmap& other) = default;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetStride() const { return (m_width + 7) / 8; }

    // Points outside the image read as empty and are not drawn.
    BOOL GetPixel(int x, int y) const;
    void SetPixel(BOOL value, int x, int y);

    // A copy of all rows (stride * height bytes, in size): how callers store an image in a file.
    std::unique_ptr<BYTE[]> CopyBits(int& size) const;
    const std::vector<BYTE>& Bits() const { return m_bits; }

private:
    int m_width;
    int m_height;
    std::vector<BYTE> m_bits;
};
