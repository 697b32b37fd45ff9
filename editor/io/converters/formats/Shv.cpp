// SHV: a notice, the design's name, a 4-bit picture, the colour count and box, one entry per
// colour block (length, code, start), then big-endian records running to the end of the file;
// y down, moves of any length.
#include "editor/io/converters/formats/MachineFormats.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>

namespace machineformat::shv {

namespace {

constexpr COLORREF Hex(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

struct Thread {
    COLORREF color;
    bool known; // codes whose colour no source gives are never written
};
constexpr std::array<Thread, 43> kThreads = {{
    {Hex(0x000000), true}, //  0  Black
    {Hex(0x0000FF), true}, //  1  Blue
    {Hex(0x33CC66), true}, //  2  Green
    {Hex(0xFF0000), true}, //  3  Red
    {Hex(0xFF00FF), true}, //  4  Purple
    {Hex(0xFFFF00), true}, //  5  Yellow
    {Hex(0x7F7F7F), true}, //  6  Gray
    {Hex(0x339AFF), true}, //  7  Light Blue
    {Hex(0x00FF00), true}, //  8  Light Green
    {Hex(0xFF7F00), true}, //  9  Orange
    {Hex(0xFFA0B4), true}, //  10  Pink
    {Hex(0x994B00), true}, //  11  Brown
    {Hex(0xFFFFFF), true}, //  12  White
    {Hex(0x000000), false}, //  13  unknown
    {Hex(0x000000), false}, //  14  unknown
    {Hex(0x000000), false}, //  15  unknown
    {Hex(0x000000), false}, //  16  unknown
    {Hex(0x000000), false}, //  17  unknown
    {Hex(0x000000), false}, //  18  unknown
    {Hex(0xFF7F7F), true}, //  19  Light Red
    {Hex(0xFF7FFF), true}, //  20  Light Purple
    {Hex(0xFFFF99), true}, //  21  Light Yellow
    {Hex(0xC0C0C0), true}, //  22  Light Gray
    {Hex(0x000000), false}, //  23  unknown
    {Hex(0x000000), false}, //  24  unknown
    {Hex(0xFFA541), true}, //  25  Light Orange
    {Hex(0xFFCCCC), true}, //  26  Light Pink
    {Hex(0xAF5A0A), true}, //  27  Light Brown
    {Hex(0x000000), false}, //  28  unknown
    {Hex(0x000000), false}, //  29  unknown
    {Hex(0x000000), false}, //  30  unknown
    {Hex(0x000000), false}, //  31  unknown
    {Hex(0x000000), false}, //  32  unknown
    {Hex(0x00007F), true}, //  33  Dark Blue
    {Hex(0x007F00), true}, //  34  Dark Green
    {Hex(0x7F0000), true}, //  35  Dark Red
    {Hex(0x7F007F), true}, //  36  Dark Purple
    {Hex(0xC8C800), true}, //  37  Dark Yellow
    {Hex(0x3C3C3C), true}, //  38  Dark Gray
    {Hex(0x000000), false}, //  39  unknown
    {Hex(0x000000), false}, //  40  unknown
    {Hex(0xE83F00), true}, //  41  Dark Orange
    {Hex(0xFF667A), true}, //  42  Dark Pink
}};

std::array<COLORREF, 43> Colors() {
    std::array<COLORREF, 43> colors{};
    for (std::size_t i = 0; i < kThreads.size(); ++i)
        colors[i] = kThreads[i].color;
    return colors;
}
const std::array<COLORREF, 43> kColors = Colors();

constexpr std::size_t kNoticeSize = 0x56;
constexpr char kNotice[] = "Embroidery design";
constexpr std::size_t kMaxName = 12;
constexpr std::size_t kEntrySize = 14;
// Fixed bytes every file has after the colour count.
constexpr BYTE kFixed[6] = {0xC4, 0x28, 0x00, 0x30, 0x00, 0x00};
// The largest hoop the program offers for SHV, in 0.1 mm.
constexpr int kLargestWidth = 1500, kLargestHeight = 2400;

void AppendI16BE(Bytes& out, int v) {
    out.push_back(BYTE((unsigned(v) >> 8) & 0xFF));
    out.push_back(BYTE(unsigned(v) & 0xFF));
}

} // namespace

std::span<const COLORREF> ThreadColors() {
    return kColors;
}

bool IsKnownCode(int code) {
    return code >= 0 && code < int(kThreads.size()) && kThreads[std::size_t(code)].known;
}

std::optional<Bytes> Write(const Design& design, const WriteOptions& options) {
    // The records with their trims and each run of jumps merged into one, in one walk straight
    // into a buffer of the data (at most eight bytes a record: six for a jump, two for the trim
    // that may come before it or before a colour change), which goes after the header once the
    // walk has given the extents, the blocks and their lengths and starts.
    const std::size_t bound = 8 * design.records.size() + 8;
    const std::unique_ptr<BYTE[]> data(new BYTE[bound]);
    BYTE* at = data.get();
    const auto putI16BE = [&](int v) {
        at[0] = BYTE((unsigned(v) >> 8) & 0xFF), at[1] = BYTE(unsigned(v) & 0xFF);
        at += 2;
    };
    struct Entry {
        std::uint32_t units = 0;
        int x = 0, y = 0; // start, file coordinates
    };
    std::vector<Entry> entries(1);
    long long x = 0, y = 0, minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool fits = true;
    const auto put = [&](const Record& r) {
        Entry& entry = entries.back();
        switch (r.kind) {
        case Kind::Stitch:
            if (std::abs(r.dx) > 127 || std::abs(r.dy) > 127)
                fits = false;
            at[0] = BYTE(r.dx), at[1] = BYTE(-r.dy);
            at += 2;
            entry.units += 1;
            break;
        case Kind::Jump:
            if (r.dx < SHRT_MIN || r.dx > SHRT_MAX || -r.dy < SHRT_MIN || -r.dy > SHRT_MAX)
                fits = false;
            at[0] = 0x80, at[1] = 0x01;
            at += 2;
            putI16BE(r.dx);
            putI16BE(-r.dy);
            at[0] = 0x80, at[1] = 0x02;
            at += 2;
            entry.units += 4;
            break;
        case Kind::Trim:
            at[0] = 0x80, at[1] = 0x03;
            at += 2;
            entry.units += 1;
            break;
        case Kind::ColorChange:
            entries.push_back({0, int(x), int(-y)});
            break;
        }
        x += r.dx;
        y += r.dy;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    Record pending{Kind::Jump, 0, 0};
    bool moving = false;
    ForEachWithTrims(design.records, {.beforeLongMove = true, .beforeColorChange = true}, [&](const Record& r) {
        if (r.kind == Kind::Jump) {
            pending.dx += r.dx;
            pending.dy += r.dy;
            moving = true;
            return;
        }
        if (moving)
            put(pending);
        pending = {Kind::Jump, 0, 0};
        moving = false;
        put(r);
    }, [&](std::span<const Record> run) {
        if (moving)
            put(pending);
        pending = {Kind::Jump, 0, 0};
        moving = false;
        // The state in locals over the run: the records' bytes, the units and the extents.
        BYTE* to = at;
        long long px = x, py = y, lowX = minX, lowY = minY, highX = maxX, highY = maxY;
        int largest = 0;
        for (const Record& r : run) {
            largest = std::max({largest, std::abs(r.dx), std::abs(r.dy)});
            to[0] = BYTE(r.dx), to[1] = BYTE(-r.dy);
            to += 2;
            px += r.dx;
            py += r.dy;
            lowX = std::min(lowX, px);
            highX = std::max(highX, px);
            lowY = std::min(lowY, py);
            highY = std::max(highY, py);
        }
        if (largest > 127)
            fits = false;
        at = to;
        entries.back().units += std::uint32_t(run.size());
        x = px, y = py, minX = lowX, minY = lowY, maxX = highX, maxY = highY;
    });
    if (moving)
        put(pending);
    if (!fits)
        return std::nullopt;
    const std::size_t blocks = entries.size();
    const auto clamp = [](long long v) { return int(std::clamp<long long>(v, INT_MIN / 4, INT_MAX / 4)); };
    const Box box{clamp(minX), clamp(minY), clamp(maxX), clamp(maxY)};
    if (blocks > 255)
        return std::nullopt;
    const int maxWidth = options.hoopWidthMm > 0 ? options.hoopWidthMm * 10 : kLargestWidth;
    const int maxHeight = options.hoopHeightMm > 0 ? options.hoopHeightMm * 10 : kLargestHeight;
    if (box.Width() > maxWidth || box.Height() > maxHeight || box.minX < SHRT_MIN || box.maxX > SHRT_MAX ||
        box.minY < SHRT_MIN || box.maxY > SHRT_MAX)
        return std::nullopt;
    const int lines = std::max(1, (box.Width() + 9) / 10), pixels = std::max(1, (box.Height() + 9) / 10);
    if (lines > 255 || pixels > 255)
        return std::nullopt;

    const std::size_t dataSize = std::size_t(at - data.get());
    Bytes out(kNoticeSize, 0);
    out.reserve(kNoticeSize + 1 + kMaxName + 6 + std::size_t(lines) * std::size_t(pixels + 1) / 2 + 19 +
                kEntrySize * blocks + dataSize);
    std::memcpy(out.data(), kNotice, sizeof kNotice - 1);
    std::string name = options.name.substr(0, kMaxName);
    for (char& c : name)
        if (c < 0x20 || c > 0x7E)
            c = '_';
    out.push_back(BYTE(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), {BYTE(lines), BYTE(pixels), BYTE(lines / 2), BYTE(pixels / 2), BYTE(lines / 2),
                           BYTE(pixels / 2)});
    // The picture: line k is column k, its pixels from the bottom up, two to a byte.
    const std::size_t lineBytes = std::size_t(pixels + 1) / 2;
    const std::size_t picture = out.size();
    out.resize(picture + std::size_t(lines) * lineBytes, 0);
    out.push_back(BYTE(blocks));
    out.insert(out.end(), std::begin(kFixed), std::end(kFixed));
    AppendI16BE(out, box.maxX);
    AppendI16BE(out, box.maxY);
    AppendI16BE(out, box.minX);
    AppendI16BE(out, box.minY);
    // The data's unit count, then the block table.
    const std::size_t unitCount = out.size();
    const std::size_t table = unitCount + 4;
    out.resize(table + kEntrySize * blocks, 0);
    out.insert(out.end(), data.get(), data.get() + dataSize);
    PutU32BE(out, unitCount, std::uint32_t(dataSize / 2));
    for (std::size_t b = 0; b < blocks; ++b) {
        const COLORREF color = b < design.colors.size() ? design.colors[b] : RGB(0, 0, 0);
        const int code = NearestEntry(color, kColors, -1, [](int i) { return IsKnownCode(i); });
        const std::size_t e = table + kEntrySize * b;
        PutU32BE(out, e, entries[b].units);
        out[e + 4] = BYTE(code);
        PutU16BE(out, e + 10, unsigned(entries[b].x) & 0xFFFF);
        PutU16BE(out, e + 12, unsigned(entries[b].y) & 0xFFFF);
    }
    std::vector<Picture> drawn = {{-1, lines, pixels, Picture::Layout::Columns, out.data() + picture, lineBytes}};
    // Only stitches draw, from and to positions the merged records reach too: the records as
    // given draw the same picture at the merged records' extents.
    DrawStitches(design.records, box, drawn);
    return out;
}

std::optional<Design> Read(std::span<const BYTE> file) {
    const Reader in(file);
    std::size_t pos = kNoticeSize;
    if (!in.Has(pos, 1))
        return std::nullopt;
    pos += 1 + in.U8(pos);
    if (!in.Has(pos, 6))
        return std::nullopt;
    const unsigned lines = in.U8(pos), pixels = in.U8(pos + 1);
    // The large-picture form is described nowhere we could read: refused.
    if (lines == 0xFF && pixels == 0xFF && in.U8(pos + 2) == 0x01)
        return std::nullopt;
    pos += 6 + std::size_t(lines) * ((pixels + 1) / 2);
    if (!in.Has(pos, 19))
        return std::nullopt;
    const unsigned colors = in.U8(pos);
    pos += 19;
    if (!in.Has(pos, kEntrySize * colors))
        return std::nullopt;
    Design design;
    std::vector<std::uint64_t> lengths;
    std::uint64_t total = 0;
    for (unsigned b = 0; b < colors; ++b) {
        const std::size_t at = pos + kEntrySize * b;
        const unsigned code = in.U8(at + 4);
        if (code >= kThreads.size())
            return std::nullopt;
        lengths.push_back(in.U32BE(at));
        total += lengths.back();
        design.colors.push_back(kThreads[code].color);
    }
    pos += kEntrySize * colors;
    // One writer's lengths are a unit or two off its data; more than that is a file cut short.
    const std::uint64_t units = (in.Size() - pos) / 2;
    if (total > units + 2)
        return std::nullopt;
    design.records.reserve(std::size_t(units));
    RecordAppender records(design.records);
    std::size_t block = 0;
    std::uint64_t boundary = colors > 0 ? lengths[0] : UINT64_MAX, done = 0;
    bool moving = false;
    while (pos < in.Size()) {
        while (block + 1 < colors && done >= boundary) {
            records.Add(Kind::ColorChange, 0, 0);
            boundary += lengths[++block];
        }
        if (!in.Has(pos, 2))
            return std::nullopt;
        const BYTE a = file[pos], b = file[pos + 1];
        if (a != 0x80) {
            records.Add(moving ? Kind::Jump : Kind::Stitch, S8(a), -S8(b));
            pos += 2;
            done += 1;
            continue;
        }
        if (b == 0x01) {
            if (!in.Has(pos, 6))
                return std::nullopt;
            records.Add(Kind::Jump, in.I16BE(pos + 2), -in.I16BE(pos + 4));
            moving = true;
            pos += 6;
            done += 3;
        } else if (b == 0x02 || b == 0x03) {
            if (b == 0x02)
                moving = false;
            pos += 2;
            done += 1;
        } else {
            return std::nullopt;
        }
        if (records.Size() > kMaxRecords)
            return std::nullopt;
    }
    records.Take();
    return design;
}

} // namespace machineformat::shv
