// The realistic-stitches target's input: the output width and height (16-bit words, low byte
// first), a control byte (& 1: shadow, & 2: sheen, the rest: the brightness), the thread thickness
// and contrast (16-bit words), the background index (a byte), the extent's left, top, right and
// bottom (32-bit, low byte first), then runs to the end: each a colour (32-bit), a point count
// (32-bit, taken as given) and as many points as the bytes hold (32-bit x and y).
#pragma once

#include "makerlibs/truerender/Truerender.h"

#include "platform/core/base/Types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace RealisticStitchesLayout {

constexpr int kHeadBytes = 26;

struct Run {
    std::uint32_t color = 0;
    std::int32_t count = 0;
    std::vector<TR_Point> points;
};

struct Input {
    int width = 0, height = 0, control = 0, thickness = 50, contrast = 50, background = 19;
    std::int32_t extent[4] = {0, 0, 0, 0};
    std::vector<Run> runs;
};

inline void Put16(std::vector<BYTE>& b, int v) {
    b.push_back(BYTE(v & 0xFF));
    b.push_back(BYTE((v >> 8) & 0xFF));
}
inline void Put32(std::vector<BYTE>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(BYTE(v >> (8 * i)));
}

inline std::vector<BYTE> Write(const Input& in) {
    std::vector<BYTE> b;
    Put16(b, in.width);
    Put16(b, in.height);
    b.push_back(BYTE(in.control));
    Put16(b, in.thickness);
    Put16(b, in.contrast);
    b.push_back(BYTE(in.background));
    for (std::int32_t v : in.extent)
        Put32(b, std::uint32_t(v));
    for (const Run& r : in.runs) {
        Put32(b, r.color);
        Put32(b, std::uint32_t(r.count));
        for (TR_Point p : r.points) {
            Put32(b, std::uint32_t(p.x));
            Put32(b, std::uint32_t(p.y));
        }
    }
    return b;
}

// False when the input is shorter than the head. A run's points are those its count names, as
// far as the bytes hold them.
inline bool Read(std::span<const BYTE> bytes, Input& in) {
    if (bytes.size() < size_t(kHeadBytes))
        return false;
    size_t at = 0;
    auto get16 = [&] {
        const int v = int(bytes[at]) | int(bytes[at + 1]) << 8;
        at += 2;
        return v;
    };
    auto get32 = [&] {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(bytes[at + size_t(i)]) << (8 * i);
        at += 4;
        return v;
    };
    in.width = get16();
    in.height = get16();
    in.control = bytes[at++];
    in.thickness = get16();
    in.contrast = get16();
    in.background = bytes[at++];
    for (std::int32_t& v : in.extent)
        v = std::int32_t(get32());
    while (bytes.size() - at >= 8) {
        Run r;
        r.color = get32();
        r.count = std::int32_t(get32());
        for (std::int32_t k = 0; k < r.count && bytes.size() - at >= 8; ++k) {
            const std::int32_t x = std::int32_t(get32());
            r.points.push_back({x, std::int32_t(get32())});
        }
        in.runs.push_back(std::move(r));
    }
    return true;
}

} // namespace RealisticStitchesLayout
