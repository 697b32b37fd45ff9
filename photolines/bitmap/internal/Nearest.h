// The nearest entry of a colour table by squared RGB distance, the first of equally near entries
// winning, for the per-pixel searches of the dithering. A channel difference that alone reaches
// the best distance so far ends the entry early, which changes no result: only a strictly
// smaller distance replaces the best.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

#include <vector>

namespace toneplot {

class NearestEntry {
public:
    NearestEntry(const RGBQUAD* table, int count) {
        m_rgb.reserve(size_t(count) * 3);
        for (int i = 0; i < count; ++i) {
            m_rgb.push_back(table[i].rgbRed);
            m_rgb.push_back(table[i].rgbGreen);
            m_rgb.push_back(table[i].rgbBlue);
        }
    }

    // The index, or -1 when no entry is nearer than start.
    int Find(int red, int green, int blue, int start) const {
        int best = start, found = -1;
        const int* e = m_rgb.data();
        const int count = int(m_rgb.size() / 3);
        for (int i = 0; i < count; ++i, e += 3) {
            const int dr = red - e[0];
            int d = dr * dr;
            if (d >= best)
                continue;
            const int dg = green - e[1];
            d += dg * dg;
            if (d >= best)
                continue;
            const int db = blue - e[2];
            d += db * db;
            if (d < best) {
                best = d;
                found = i;
            }
        }
        return found;
    }

    int Red(int i) const { return m_rgb[size_t(i) * 3]; }
    int Green(int i) const { return m_rgb[size_t(i) * 3 + 1]; }
    int Blue(int i) const { return m_rgb[size_t(i) * 3 + 2]; }

private:
    std::vector<int> m_rgb;
};

} // namespace toneplot
