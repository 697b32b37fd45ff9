/*
 * Keeps the pixels in one zero-filled byte vector of stride times height bytes; GetPixel and
 * SetPixel reach a pixel by the same byte and bit arithmetic, and CopyBits hands out the same
 * layout.
 */
#include "editor/model/io/previews/MonoBitmap.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <new>

CMonoBitmap::CMonoBitmap(int width, int height, const BYTE* source)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)) {
    try {
        m_bits.assign(size_t(GetStride()) * size_t(m_height), 0);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    // Unused bits at the end of a row are taken over as source has them.
    if (source && !m_bits.empty())
        std::memcpy(m_bits.data(), source, m_bits.size());
}

BOOL CMonoBitmap::GetPixel(int x, int y) const {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height)
        return FALSE;
    // In an image 10 pixels wide (stride 2), the point (9, 3) is bit 1 of byte 3 * 2 + 1 = 7.
    return (m_bits[size_t(y) * size_t(GetStride()) + size_t(x / 8)] >> (x % 8)) & 1;
}

void CMonoBitmap::SetPixel(BOOL value, int x, int y) {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height)
        return;
    BYTE& b = m_bits[size_t(y) * size_t(GetStride()) + size_t(x / 8)];
    const BYTE mask = BYTE(1u << (x % 8));
    b = value ? BYTE(b | mask) : BYTE(b & ~mask);
}

std::unique_ptr<BYTE[]> CMonoBitmap::CopyBits(int& size) const {
    size = int(m_bits.size());
    std::unique_ptr<BYTE[]> copy(new (std::nothrow) BYTE[m_bits.size() + 1]);
    if (!copy)
        AfxThrowMemoryException();
    std::copy(m_bits.begin(), m_bits.end(), copy.get());
    return copy;
}
