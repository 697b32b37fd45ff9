// SHV: a notice, the design's name, a 4-bit picture, the colour count and box, one entry per
// colour block (length, code, start), then big-endian records running to the end of the file;
// y down, moves of any length.
#include "editor/model/io/converters/formats/MachineFormats.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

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

} // namespace

std::span<const COLORREF> ThreadColors() {
    return kColors;
}

bool IsKnownCode(int code) {
    return code >= 0 && code < int(kThreads.size()) && kThreads[std::size_t(code)].known;
}

std::optional<Bytes> Write(const Design& design, const WriteOptions& options) {
    return Write(design, Summarize(design.records), options);
}

std::optional<Bytes> Write(const Design& design, const Summary& summary, const WriteOptions& options) {
    std::string name = options.name.substr(0, kMaxName);
    for (char& c : name)
        if (c < 0x20 || c > 0x7E)
            c = '_';
    const std::size_t blocks = summary.blocks;
    if (blocks > kMaxColors)
        return std::nullopt;
    // The header's size for a box: the picture's size follows from it.
    const auto lineBytesOf = [](int pixels) { return std::size_t(pixels + 1) / 2; };
    const auto headerSize = [&](int lines, int pixels) {
        return kNoticeSize + 1 + name.size() + 6 + std::size_t(lines) * lineBytesOf(pixels) + 1 +
               sizeof kFixed + 8 + 4 + kEntrySize * blocks;
    };
    const auto linesOf = [](int width) { return std::max(1, (width + 9) / 10); };

    // The records with their trims and each run of jumps merged into one, in one walk straight
    // into the file's bytes after the header (at most two bytes a stitch or trim, eight a run of jumps:
    // its move between two markers).
    // The merged records reach only positions the records reach, mostly the same extents: the
    // data goes where the records' extents put it, and moves only if the merged ones differ.
    const std::size_t guess =
        headerSize(std::min(linesOf(summary.box.Width()), 255), std::min(linesOf(summary.box.Height()), 255));
    const std::size_t bound =
        2 * summary.stitches + 8 * summary.jumps + 2 * (summary.trims + summary.AddedTrimsBound());
    Bytes out(guess + bound, 0);
    BYTE* const data = out.data() + guess;
    BYTE* at = data;
    struct Entry {
        std::uint32_t units = 0;
        int x = 0, y = 0; // start, file coordinates
    };
    std::vector<Entry> entries;
    entries.reserve(blocks);
    entries.emplace_back();
    Reach reach;
    bool fits = true;
    const auto putI16BE = [&](long long v) {
        at[0] = BYTE((unsigned(v) >> 8) & 0xFF), at[1] = BYTE(unsigned(v) & 0xFF);
        at += 2;
    };
    // A run of jumps as one: its sum, which may pass int over a long run.
    long long pendingX = 0, pendingY = 0;
    bool moving = false;
    const auto flush = [&] {
        if (!moving)
            return;
        if (pendingX < SHRT_MIN || pendingX > SHRT_MAX || -pendingY < SHRT_MIN || -pendingY > SHRT_MAX)
            fits = false;
        at[0] = 0x80, at[1] = 0x01;
        at += 2;
        putI16BE(pendingX);
        putI16BE(-pendingY);
        at[0] = 0x80, at[1] = 0x02;
        at += 2;
        entries.back().units += 4;
        reach.Move(pendingX, pendingY);
        pendingX = pendingY = 0;
        moving = false;
    };
    const std::vector<Record>& records = design.records;
    ForEachWithTrims(
        records, {.beforeLongMove = true, .beforeColorChange = true},
        [&](const Record& r) {
            switch (r.kind) {
            case Kind::Jump:
                pendingX += r.dx;
                pendingY += r.dy;
                moving = true;
                return;
            case Kind::Stitch: // runs come whole to the loop below
                break;
            case Kind::Trim:
                flush();
                at[0] = 0x80, at[1] = 0x03;
                at += 2;
                entries.back().units += 1;
                break;
            case Kind::ColorChange:
                flush();
                entries.push_back({0, int(reach.x), int(-reach.y)});
                break;
            }
        },
        [&](std::size_t from) {
            flush();
            // The run straight into the file's bytes; a stitch it stops at moves too far.
            const std::size_t made =
                PutStitchPairsYDown(std::span<const Record>(records).subspan(from), at, reach);
            at += 2 * made;
            entries.back().units += std::uint32_t(made);
            const std::size_t end = from + made;
            if (end < records.size() && records[end].kind == Kind::Stitch) {
                fits = false;
                return records.size();
            }
            return end;
        });
    flush();
    if (!fits || entries.size() != blocks)
        return std::nullopt;
    const Box box = reach.Extents();
    const int maxWidth = options.hoopWidthMm > 0 ? options.hoopWidthMm * 10 : kLargestWidth;
    const int maxHeight = options.hoopHeightMm > 0 ? options.hoopHeightMm * 10 : kLargestHeight;
    if (box.Width() > maxWidth || box.Height() > maxHeight || box.minX < SHRT_MIN || box.maxX > SHRT_MAX ||
        box.minY < SHRT_MIN || box.maxY > SHRT_MAX)
        return std::nullopt;
    const int lines = linesOf(box.Width()), pixels = linesOf(box.Height());
    if (lines > 255 || pixels > 255)
        return std::nullopt;

    const std::size_t dataSize = std::size_t(at - data);
    const std::size_t header = headerSize(lines, pixels);
    if (header != guess) {
        if (header > guess)
            out.resize(header + dataSize);
        std::memmove(out.data() + header, out.data() + guess, dataSize);
        std::fill(out.begin(), out.begin() + std::ptrdiff_t(header), BYTE(0));
    }
    out.resize(header + dataSize);
    BYTE* h = out.data();
    std::memcpy(h, kNotice, sizeof kNotice - 1);
    std::size_t pos = kNoticeSize;
    h[pos++] = BYTE(name.size());
    std::memcpy(h + pos, name.data(), name.size());
    pos += name.size();
    for (const int v : {lines, pixels, lines / 2, pixels / 2, lines / 2, pixels / 2})
        h[pos++] = BYTE(v);
    // The picture: line k is column k, its pixels from the bottom up, two to a byte.
    const std::size_t lineBytes = lineBytesOf(pixels);
    const std::size_t picture = pos;
    pos += std::size_t(lines) * lineBytes;
    h[pos++] = BYTE(blocks);
    std::memcpy(h + pos, kFixed, sizeof kFixed);
    pos += sizeof kFixed;
    for (const int v : {box.maxX, box.maxY, box.minX, box.minY}) {
        PutU16BE(out, pos, unsigned(v) & 0xFFFF);
        pos += 2;
    }
    // The data's unit count, then the block table.
    PutU32BE(out, pos, std::uint32_t(dataSize / 2));
    const std::size_t table = pos + 4;
    // Adjacent blocks never share a code: the block entries are all that tells the colours apart,
    // and a reader takes two blocks of one code for one colour.
    int previous = -1;
    for (std::size_t b = 0; b < blocks; ++b) {
        const COLORREF color = b < design.colors.size() ? design.colors[b] : RGB(0, 0, 0);
        const int code = NearestEntry(color, kColors, previous, [](int i) { return IsKnownCode(i); });
        previous = code;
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
