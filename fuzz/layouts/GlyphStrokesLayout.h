// The glyph-strokes target's input: the options (byte & 1: in sewing order), the raster (50 +
// byte pixels to the cap height), then contours, each a segment count (one byte) and that many
// quadratic segments of six coordinates (16-bit, low byte first: start, control, end), in a
// face's units, y downwards. A contour cut short ends the outline.
#pragma once

#include "makerlibs/glyphtrace/Glyphtrace.h"

#include "platform/core/base/Types.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace GlyphStrokesLayout {

constexpr int kHeadBytes = 2;
constexpr int kSegmentBytes = 12;

inline void AppendContour(std::vector<BYTE>& bytes, const glyphtrace::Contour& contour) {
    bytes.push_back(BYTE(std::min<size_t>(contour.size(), 255)));
    for (size_t i = 0; i < std::min<size_t>(contour.size(), 255); ++i) {
        const glyphtrace::Quad& q = contour[i];
        for (const float v : {q.x0, q.y0, q.cx, q.cy, q.x1, q.y1}) {
            const auto word = uint16_t(int16_t(std::clamp(v, -32768.0f, 32767.0f)));
            bytes.push_back(BYTE(word & 0xFF));
            bytes.push_back(BYTE(word >> 8));
        }
    }
}

inline glyphtrace::Outline ReadOutline(std::span<const BYTE> bytes) {
    glyphtrace::Outline outline;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t count = bytes[at++];
        if (count == 0 || at + count * kSegmentBytes > bytes.size())
            break;
        glyphtrace::Contour contour;
        for (size_t i = 0; i < count; ++i) {
            float v[6];
            for (float& value : v) {
                value = float(int16_t(uint16_t(bytes[at] | bytes[at + 1] << 8)));
                at += 2;
            }
            contour.push_back(glyphtrace::Quad{v[0], v[1], v[2], v[3], v[4], v[5]});
        }
        outline.contours.push_back(std::move(contour));
    }
    if (outline.contours.empty())
        return outline;
    float* e = outline.extent;
    e[0] = e[1] = 1e30f;
    e[2] = e[3] = -1e30f;
    for (const glyphtrace::Contour& contour : outline.contours)
        for (const glyphtrace::Quad& q : contour)
            for (const auto& [x, y] : {std::pair{q.x0, q.y0}, {q.cx, q.cy}, {q.x1, q.y1}}) {
                e[0] = std::min(e[0], x);
                e[1] = std::min(e[1], y);
                e[2] = std::max(e[2], x);
                e[3] = std::max(e[3], y);
            }
    return outline;
}

} // namespace GlyphStrokesLayout
