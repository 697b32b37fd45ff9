// JEF: a header with the colour count, the stitch list's length, the hoop and the design's box,
// the thread codes of a fixed chart, and 2-byte stitch records with 80-prefixed control records;
// y up, no record longer than 127 units.
#include "editor/model/io/converters/formats/MachineFormats.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace machineformat::jef {

namespace {

constexpr COLORREF Hex(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The chart of codes 1 to 78 (the file stores only the codes).
constexpr std::array<COLORREF, 78> kThreads = {
        Hex(0x000000), // Black
        Hex(0xFFFFFF), // White
        Hex(0xFFFF17), // Yellow
        Hex(0xFF6600), // Orange
        Hex(0x2F5933), // Olive Green
        Hex(0x237336), // Green
        Hex(0x65C2C8), // Sky
        Hex(0xAB5A96), // Purple
        Hex(0xF669A0), // Pink
        Hex(0xFF0000), // Red
        Hex(0xB1704E), // Brown
        Hex(0x0B2F84), // Blue
        Hex(0xE4C35D), // Gold
        Hex(0x481A05), // Dark Brown
        Hex(0xAC9CC7), // Pale Violet
        Hex(0xFCF294), // Pale Yellow
        Hex(0xF999B7), // Pale Pink
        Hex(0xFAB381), // Peach
        Hex(0xC9A480), // Beige
        Hex(0x970533), // Wine Red
        Hex(0xA0B8CC), // Pale Sky
        Hex(0x7FC21C), // Yellow Green
        Hex(0xE5E5E5), // Silver Gray
        Hex(0x889B9B), // Gray
        Hex(0x98D6BD), // Pale Aqua
        Hex(0xB2E1E3), // Baby Blue
        Hex(0x368BA0), // Powder Blue
        Hex(0x4F83AB), // Bright Blue
        Hex(0x386A91), // Slate Blue
        Hex(0x071650), // Navy Blue
        Hex(0xF999A2), // Salmon Pink
        Hex(0xF9676B), // Coral
        Hex(0xE3311F), // Burnt Orange
        Hex(0xE2A188), // Cinnamon
        Hex(0xB59474), // Umber
        Hex(0xE4CF99), // Blond
        Hex(0xFFCB00), // Sunflower
        Hex(0xE1ADD4), // Orchid Pink
        Hex(0xC3007E), // Peony Purple
        Hex(0x80004B), // Burgundy
        Hex(0x540571), // Royal Purple
        Hex(0xB10525), // Cardinal Red
        Hex(0xCAE0C0), // Opal Green
        Hex(0x899856), // Moss Green
        Hex(0x5C941A), // Meadow Green
        Hex(0x003114), // Dark Green
        Hex(0x5DAE94), // Aquamarine
        Hex(0x4CBF8F), // Emerald Green
        Hex(0x007772), // Peacock Green
        Hex(0x595B61), // Dark Gray
        Hex(0xFFFFF2), // Ivory White
        Hex(0xB15818), // Hazel
        Hex(0xCB8A07), // Toast
        Hex(0x986C80), // Salmon
        Hex(0x98692D), // Cocoa Brown
        Hex(0x4D3419), // Sienna
        Hex(0x4C330B), // Sepia
        Hex(0x33200A), // Dark Sepia
        Hex(0x523A97), // Violet Blue
        Hex(0x0D217E), // Blue Ink
        Hex(0x1E77AC), // Sola Blue
        Hex(0xB2DD53), // Green Dust
        Hex(0xF33689), // Crimson
        Hex(0xDE649E), // Floral Pink
        Hex(0x984161), // Wine
        Hex(0x4C5612), // Olive Drab
        Hex(0x4C881F), // Meadow
        Hex(0xE4DE79), // Mustard
        Hex(0xCB8A1A), // Yellow Ocher
        Hex(0xCBA21C), // Old Gold
        Hex(0xFF9805), // Honey Dew
        Hex(0xFCB257), // Tangerine
        Hex(0xFFE505), // Canary Yellow
        Hex(0xF0331F), // Vermilion
        Hex(0x1A842D), // Bright Green
        Hex(0x386CAE), // Ocean Blue
        Hex(0xE3C4B4), // Beige Gray
        Hex(0xE3AC81), // Bamboo
};

constexpr std::size_t kHeaderSize = 0x74;
// Unknown flags: the value of the maker family's writer and of one public writer.
constexpr std::uint32_t kFlags = 0x14;
// The per-block value every file carries.
constexpr std::uint32_t kThreadType = 13;

// The hoops whose codes the sources agree on, smallest first: code, width, height (mm).
struct Hoop {
    int code, width, height;
};
constexpr Hoop kHoops[] = {{1, 50, 50}, {0, 110, 110}, {3, 126, 110}, {2, 140, 200}};

int FittingHoop(int widthMm, int heightMm) {
    for (const Hoop& hoop : kHoops)
        if (hoop.width >= widthMm && hoop.height >= heightMm)
            return hoop.code;
    return -1;
}

void PutRect(Bytes& out, std::size_t at, const int (&values)[4]) {
    const bool fits = std::all_of(std::begin(values), std::end(values), [](int v) { return v >= 0; });
    for (int i = 0; i < 4; ++i)
        PutU32(out, at + 4 * std::size_t(i), std::uint32_t(fits ? values[i] : -1));
}

} // namespace

std::span<const COLORREF> ThreadColors() {
    return kThreads;
}

int HoopCode(int widthMm, int heightMm) {
    return FittingHoop(widthMm, heightMm);
}

std::optional<Bytes> Write(const Design& design, const WriteOptions& options) {
    return Write(design, Summarize(design.records), options);
}

std::optional<Bytes> Write(const Design& design, const Summary& summary, const WriteOptions& options) {
    // Trims as two writers mark them after every colour change, and as another before long moves.
    const TrimRule rule{.beforeLongMove = true, .afterColorChange = true};
    const Box& box = summary.box;
    const int left = -box.minX, top = box.maxY, right = box.maxX, bottom = -box.minY;
    // The design about its start point, the hoop's centre.
    const int needWidth = (2 * std::max(left, right) + 9) / 10, needHeight = (2 * std::max(top, bottom) + 9) / 10;
    const int hoop = FittingHoop(std::max(needWidth, options.hoopWidthMm), std::max(needHeight, options.hoopHeightMm));
    if (hoop < 0)
        return std::nullopt;
    const std::size_t blocks = summary.blocks;
    const std::size_t stitchOffset = kHeaderSize + 8 * blocks;

    // Straight into the file's bytes: two a stitch, four any other record, and the end record.
    const std::size_t others = summary.jumps + summary.colorChanges + summary.trims + summary.AddedTrimsBound();
    Bytes out(stitchOffset + 2 * summary.stitches + 4 * others + 2, 0);
    BYTE* at = out.data() + stitchOffset;
    bool fits = true;
    ForEachWithTrims(design.records, rule, [&](const Record& r) {
        if (r.kind == Kind::ColorChange) {
            at[0] = 0x80, at[1] = 0x01, at[2] = 0x00, at[3] = 0x00;
            at += 4;
            return;
        }
        if (std::abs(r.dx) > 127 || std::abs(r.dy) > 127) {
            fits = false;
            return;
        }
        if (r.kind == Kind::Stitch) {
            at[0] = BYTE(r.dx), at[1] = BYTE(r.dy);
            at += 2;
        } else {
            at[0] = 0x80, at[1] = 0x02, at[2] = BYTE(r.dx), at[3] = BYTE(r.dy);
            at += 4;
        }
    });
    if (!fits)
        return std::nullopt;
    at[0] = 0x80, at[1] = 0x10;
    out.resize(std::size_t(at + 2 - out.data()));

    PutU32(out, 0x00, std::uint32_t(stitchOffset));
    PutU32(out, 0x04, kFlags);
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d%02d%02d%02d", (options.time.tm_year + 1900) % 10000,
                  (options.time.tm_mon + 1) % 100, options.time.tm_mday % 100, options.time.tm_hour % 100,
                  options.time.tm_min % 100, options.time.tm_sec % 100);
    std::copy(date, date + 14, out.begin() + 0x08);
    PutU32(out, 0x18, std::uint32_t(blocks));
    PutU32(out, 0x1C, std::uint32_t((out.size() - stitchOffset) / 2));
    PutU32(out, 0x20, std::uint32_t(hoop));
    const int extents[4] = {left, top, right, bottom};
    for (int i = 0; i < 4; ++i)
        PutU32(out, 0x24 + 4 * std::size_t(i), std::uint32_t(extents[i]));
    PutRect(out, 0x34, {550 - left, 550 - top, 550 - right, 550 - bottom});
    PutRect(out, 0x44, {250 - left, 250 - top, 250 - right, 250 - bottom});
    PutRect(out, 0x54, {700 - left, 1000 - top, 700 - right, 1000 - bottom});
    PutRect(out, 0x64, {700 - left, 1000 - top, 700 - right, 1000 - bottom});
    // Adjacent blocks never share a code: the machines would sew on through the change.
    int previous = -1;
    for (std::size_t b = 0; b < blocks; ++b) {
        const COLORREF color = b < design.colors.size() ? design.colors[b] : RGB(0, 0, 0);
        const int index = NearestEntry(color, kThreads, previous);
        PutU32(out, kHeaderSize + 4 * b, std::uint32_t(index + 1));
        PutU32(out, kHeaderSize + 4 * (blocks + b), kThreadType);
        previous = index;
    }
    return out;
}

std::optional<Design> Read(std::span<const BYTE> file) {
    const Reader in(file);
    if (!in.Has(0, kHeaderSize))
        return std::nullopt;
    const std::uint32_t colors = in.U32(0x18);
    if (colors > (in.Size() - kHeaderSize) / 8)
        return std::nullopt;
    const std::size_t tablesEnd = kHeaderSize + 8 * std::size_t(colors);
    // Extra header data may stand between the tables and the stitches: the offset says where.
    const std::size_t offset = in.U32(0x00);
    if (offset < tablesEnd || offset > in.Size())
        return std::nullopt;
    if (in.U32(0x1C) > (in.Size() - offset) / 2)
        return std::nullopt;
    Design design;
    design.colors.reserve(colors);
    for (std::uint32_t b = 0; b < colors; ++b) {
        const std::int32_t code = in.I32(kHeaderSize + 4 * std::size_t(b));
        if (code < 0 || code > std::int32_t(kThreads.size()))
            return std::nullopt;
        // Code 0 is no thread: a stop, the block before's colour again.
        design.colors.push_back(code > 0                ? kThreads[std::size_t(code - 1)]
                                : design.colors.empty() ? RGB(0, 0, 0)
                                                        : design.colors.back());
    }
    design.records.reserve((in.Size() - offset) / 2);
    RecordAppender records(design.records);
    for (std::size_t pos = offset;;) {
        if (!in.Has(pos, 2))
            return std::nullopt; // no end record: the file is cut short
        const BYTE a = file[pos], b = file[pos + 1];
        if (a != 0x80) {
            records.Add(Kind::Stitch, S8(a), S8(b));
            pos += 2;
            continue;
        }
        if (b == 0x10)
            break;
        if (!in.Has(pos, 4))
            return std::nullopt;
        const int dx = S8(file[pos + 2]), dy = S8(file[pos + 3]);
        pos += 4;
        if (b == 0x01) {
            records.Add(Kind::ColorChange, 0, 0);
            if (dx != 0 || dy != 0)
                records.Add(Kind::Jump, dx, dy);
        } else if (b == 0x02) {
            // A jump that does not move is a trim mark, which the seam does not carry.
            if (dx != 0 || dy != 0)
                records.Add(Kind::Jump, dx, dy);
        } else {
            return std::nullopt;
        }
    }
    records.Take();
    return design;
}

} // namespace machineformat::jef
