// An independent reader of the native file's machine section, written only from the byte layouts
// of the machine stitch block (its 512-byte control part, sew block and thumbnails, and its
// per-colour extra blocks) and of the machine stitch codes, as another program would read it: it
// takes nothing from the suite's own block or stitch-code classes.
#pragma once

#include "platform/core/base/Types.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace machinesection {

using Bytes = std::vector<BYTE>;

struct Block {
    std::string label;
    bool displayData = false;
    bool allIncluded = false;
    int extraBlocks = 0;
    int thumbWidth = 0;
    int thumbHeight = 0;
    std::array<int, 5> header{}; // bytes 36 to 40
    int word41 = 0;
    int word43 = 0;
    bool threadCodes = false;
    std::vector<BYTE> colors;
    bool unitsFlag = false;
    Bytes codes;
    std::vector<Bytes> thumbnails;
    Bytes colorCodes;
    std::vector<Bytes> displayImages;
    std::vector<uint32_t> rgb;
    std::vector<std::pair<BYTE, int>> threadCodeValues;
    // From the stitch codes.
    int width = 0;
    int height = 0;
    int stitches = 0;
    int colorChanges = 0;
};

struct Section {
    std::vector<Block> blocks;
    bool previews = false;
    int previewRuns = 0;
    std::vector<Bytes> runImages;
    std::vector<uint32_t> runColors;
    Bytes wholeImage;
    int designWidth = 0;
    int designHeight = 0;
    Bytes largeImage;
};

class Cursor {
public:
    Cursor(const Bytes& bytes, size_t at) : m_bytes(bytes), m_at(at) {}
    BYTE Byte() {
        Need(1);
        return m_bytes[m_at++];
    }
    int Word() {
        const int low = Byte();
        return low | Byte() << 8;
    }
    Bytes Take(size_t count) {
        Need(count);
        Bytes out(m_bytes.begin() + std::ptrdiff_t(m_at), m_bytes.begin() + std::ptrdiff_t(m_at + count));
        m_at += count;
        return out;
    }
    size_t At() const { return m_at; }

private:
    void Need(size_t count) const {
        if (m_at + count > m_bytes.size())
            throw std::runtime_error("the machine section ends early");
    }
    const Bytes& m_bytes;
    size_t m_at;
};

// The stitch codes: the 0xF0 header, then stitches (one or two bytes for x, then for y), moves of
// four bytes (high nibble 9 or 0xA), two-byte codes 0xB0 (colour change), 0xC0, 0xE0 and 0xE2, the
// one-byte 0xFE, and 0xFF at the end.
inline void DecodeCodes(Block& block) {
    const Bytes& c = block.codes;
    if (c.size() < 5 || c[0] != 0xF0)
        throw std::runtime_error("no 0xF0 header");
    block.width = c[1] | c[2] << 8;
    block.height = c[3] | c[4] << 8;
    size_t i = 5;
    for (;;) {
        if (i >= c.size())
            throw std::runtime_error("the codes end without their end code");
        const BYTE b = c[i];
        const int nibble = b >> 4;
        if (b == 0xFF)
            return;
        if (b == 0xFE) {
            i += 1;
        } else if (b == 0xB0) {
            ++block.colorChanges;
            i += 2;
        } else if (b == 0xC0 || b == 0xE0 || b == 0xE2) {
            i += 2;
        } else if (nibble == 9 || nibble == 0xA) {
            i += 4;
        } else if (nibble <= 8) {
            i += nibble <= 7 ? 1 : 2;
            if (i >= c.size())
                throw std::runtime_error("a stitch without its y part");
            i += (c[i] >> 4) <= 7 ? 1 : 2;
            ++block.stitches;
        } else {
            throw std::runtime_error("a byte that starts no code");
        }
    }
}

inline Block ReadBlock(Cursor& in) {
    Block b;
    const Bytes control = in.Take(512);
    if (control[0] != 'L' || control[1] != 'A' || control[2] != ':' || control[19] != 0x0D)
        throw std::runtime_error("no control part");
    for (int i = 3; i < 19 && control[size_t(i)] != ' '; ++i)
        b.label += char(control[size_t(i)]);
    b.displayData = control[31] == 0xFF;
    b.allIncluded = control[32] == 0xFF;
    b.extraBlocks = control[33];
    b.thumbWidth = control[34];
    b.thumbHeight = control[35];
    for (int i = 0; i < 5; ++i)
        b.header[size_t(i)] = control[size_t(36 + i)];
    b.word41 = control[41] | control[42] << 8;
    b.word43 = control[43] | control[44] << 8;
    b.threadCodes = control[45] == 0xFF;
    if (control[48] != 0xFF)
        b.colors.assign(control.begin() + 49, control.begin() + 49 + control[48] + 1);
    // The sew block: two zero bytes, the 24-bit length of the block, "1", the flag, the codes.
    const Bytes head = in.Take(7);
    if (head[0] != 0 || head[1] != 0 || head[5] != '1')
        throw std::runtime_error("no sew block");
    const size_t length = size_t(head[2] | head[3] << 8 | head[4] << 16);
    if (length < 7)
        throw std::runtime_error("a sew block shorter than its header");
    b.unitsFlag = head[6] == 0xFF;
    b.codes = in.Take(length - 7);
    for (size_t t = 0; t < b.colors.size() + 1; ++t)
        b.thumbnails.push_back(in.Take(size_t(b.thumbWidth) * size_t(b.thumbHeight)));
    DecodeCodes(b);
    return b;
}

// The machine section of a file of the version with that many blocks, from the offset in bytes
// 8 to 11; it must end where the file ends.
inline Section ReadSection(const Bytes& file, int version, int parts) {
    if (file.size() < 12)
        throw std::runtime_error("no header");
    const size_t offset = size_t(file[8] | file[9] << 8 | file[10] << 16 | uint32_t(file[11]) << 24);
    Cursor in(file, offset);
    Section s;
    const int count = version <= 20 ? 1 : parts;
    for (int i = 0; i < count; ++i)
        s.blocks.push_back(ReadBlock(in));
    if (version >= 40)
        for (Block& b : s.blocks)
            b.colorCodes = in.Take(128);
    if (version >= 50) {
        for (Block& b : s.blocks)
            for (size_t c = 0; c < b.colors.size(); ++c)
                b.displayImages.push_back(in.Take(144));
        for (Block& b : s.blocks)
            for (size_t c = 0; c < b.colors.size(); ++c) {
                const Bytes v = in.Take(3);
                b.rgb.push_back(uint32_t(v[0]) | uint32_t(v[1]) << 8 | uint32_t(v[2]) << 16);
            }
    }
    if (version >= 60) {
        s.previewRuns = in.Word();
        s.previews = s.previewRuns > 0;
        if (s.previews) {
            for (int r = 0; r < s.previewRuns; ++r)
                s.runImages.push_back(in.Take(759));
            for (int r = 0; r < s.previewRuns; ++r) {
                const Bytes v = in.Take(3);
                s.runColors.push_back(uint32_t(v[0]) | uint32_t(v[1]) << 8 | uint32_t(v[2]) << 16);
            }
            s.wholeImage = in.Take(759);
            s.designWidth = in.Word();
            s.designHeight = in.Word();
            s.largeImage = in.Take(13680);
        }
        for (Block& b : s.blocks)
            for (size_t c = 0; c < b.colors.size(); ++c) {
                const BYTE chart = in.Byte();
                b.threadCodeValues.emplace_back(chart, in.Word());
            }
    }
    if (in.At() != file.size())
        throw std::runtime_error("bytes after the machine section");
    return s;
}

} // namespace machinesection
