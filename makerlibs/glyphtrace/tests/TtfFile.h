// A TrueType file's own tables, read without the library, for tests that check what the Windows
// font engine makes of them.
#pragma once

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <array>
#include <cstdint>

namespace glyphtrace::test {

class TtfFile {
public:
    explicit TtfFile(const char* path) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            m_bytes = file.readAll();
    }
    bool Ok() const { return m_bytes.size() > 12; }
    int U16(int at) const { return (uint8_t(m_bytes[at]) << 8) | uint8_t(m_bytes[at + 1]); }
    int S16(int at) const { return int16_t(U16(at)); }
    long U32(int at) const { return (long(U16(at)) << 16) | U16(at + 2); }
    int Table(const char* tag) const {
        for (int i = 0; i < U16(4); ++i)
            if (m_bytes.mid(12 + 16 * i, 4) == QByteArray(tag))
                return int(U32(12 + 16 * i + 8));
        return -1;
    }
    int UnitsPerEm() const { return U16(Table("head") + 18); }
    int Advance(int glyph) const {
        const int count = U16(Table("hhea") + 34);
        return U16(Table("hmtx") + 4 * std::min(glyph, count - 1));
    }
    // xMin, yMin, xMax, yMax of the glyph's header.
    std::array<int, 4> Box(int glyph) const {
        const bool longLoca = S16(Table("head") + 50) != 0;
        const int loca = Table("loca");
        const long at = Table("glyf") + (longLoca ? U32(loca + 4 * glyph) : 2L * U16(loca + 2 * glyph));
        return {S16(int(at) + 2), S16(int(at) + 4), S16(int(at) + 6), S16(int(at) + 8)};
    }
    int WinAscent() const { return U16(Table("OS/2") + 74); }
    int WinDescent() const { return U16(Table("OS/2") + 76); }

private:
    QByteArray m_bytes;
};

} // namespace glyphtrace::test
