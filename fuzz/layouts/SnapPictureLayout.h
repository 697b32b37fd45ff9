// The snap-picture target's input: the picture's width and height, a click and a section's end
// (16-bit words, low byte first: width, height, click x, click y, end x, end y), a byte of options
// (& 1: fitted sections; the rest: the corridor's half-width), then the picture copy's bytes in the
// edge snapper's layout. The section runs from the click's snapped point to the end.
#pragma once

#include "platform/core/base/Types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace SnapPictureLayout {

constexpr int kHeadBytes = 13;

struct Head {
    int width = 0, height = 0;
    int clickX = 0, clickY = 0, endX = 0, endY = 0;
    int options = 0;
};

inline std::vector<BYTE> Write(const Head& head, std::span<const BYTE> picture) {
    std::vector<BYTE> bytes;
    for (const int v : {head.width, head.height, head.clickX, head.clickY, head.endX, head.endY}) {
        bytes.push_back(BYTE(uint16_t(v) & 0xFF));
        bytes.push_back(BYTE(uint16_t(v) >> 8));
    }
    bytes.push_back(BYTE(head.options));
    bytes.insert(bytes.end(), picture.begin(), picture.end());
    return bytes;
}

// False when the input is shorter than the head.
inline bool Read(std::span<const BYTE> bytes, Head& head, std::span<const BYTE>& picture) {
    if (bytes.size() < size_t(kHeadBytes))
        return false;
    int* fields[] = {&head.width, &head.height, &head.clickX, &head.clickY, &head.endX, &head.endY};
    for (int i = 0; i < 6; ++i)
        *fields[i] = int(bytes[2 * i]) | (int(bytes[2 * i + 1]) << 8);
    head.options = bytes[12];
    picture = bytes.subspan(kHeadBytes);
    return true;
}

} // namespace SnapPictureLayout
