// CThreadPictureBuilder: the picture a machine shows for a thread of a machine stitch block: a
// 48 x 24 one-bit image (144 bytes, rows of 6 bytes, pixel x in bit x % 8 from the least
// significant bit) of a frame with the thread's code text in a small built-in font. The same
// thread always gives the same bytes; a picture made once is kept by its chart and code for the
// builder's life (one block).
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

#include <array>
#include <map>
#include <string>

class CThreadPictureBuilder {
public:
    static constexpr int kWidth = 48;
    static constexpr int kHeight = 24;
    static constexpr int kBytes = kWidth / 8 * kHeight;
    using Picture = std::array<BYTE, kBytes>;

    // Fills the 144 bytes of buffer with the thread's picture. The colour id does not change the
    // picture: the code text and the chart name stand for the thread.
    void Build(UINT colorId, const CString& chartName, const CString& codeText, BYTE* buffer);

    // The picture of a text alone, for the tests and the cache.
    static Picture Draw(const CString& codeText);

private:
    std::map<std::string, Picture> m_Pictures;
};
