// XXX: a 256-byte header with the record count, colour count, size and extents, records of 2
// bytes with 7F-prefixed control records and 5-byte long forms, an end record, and a trailer of
// RGB colour slots; y up.
#include "editor/model/io/converters/formats/MachineFormats.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace machineformat::xxx {

namespace {

constexpr std::size_t kHeaderSize = 0x100;
constexpr std::size_t kSlots = 22;
// The last slot holds white after the colours.
static_assert(kMaxColors == kSlots - 1);
// Plain records keep the x byte off the control bytes 7D to 7F.
constexpr int kPlainLimit = 124;
// The end record and the header value of the writers that write it.
constexpr BYTE kEnd[4] = {0x7F, 0x7F, 0x02, 0x14};
constexpr unsigned kHeaderF2 = 0x0020;

bool IsColorChange(BYTE code) {
    return (code >= 0x08 && code <= 0x17) || code == 0x1A;
}

// The needle a colour change goes to: 08 + k for needle k, 08 itself for none (the next colour).
int NeedleOf(BYTE code) {
    return code - 0x08;
}

// The colours of the needles for a file that names needles and gives no colours (the machine's
// needles carry them): clearly different colours, so that every change of needle stays a change
// of colour. Entry k - 1 for needle k.
constexpr COLORREF kNeedleColors[] = {
    RGB(230, 25, 75),   RGB(60, 180, 75),   RGB(255, 225, 25),  RGB(67, 99, 216),   RGB(245, 130, 49),
    RGB(145, 30, 180),  RGB(66, 212, 244),  RGB(240, 50, 230),  RGB(191, 239, 69),  RGB(250, 190, 212),
    RGB(70, 153, 144),  RGB(220, 190, 255), RGB(154, 99, 36),   RGB(255, 250, 200), RGB(128, 0, 0),
    RGB(170, 255, 195), RGB(128, 128, 0),   RGB(0, 0, 117),
};

bool FitsI16(long long v) {
    return v >= SHRT_MIN && v <= SHRT_MAX;
}

} // namespace

std::optional<Bytes> Write(const Design& design, const WriteOptions& options) {
    return Write(design, Summarize(design.records), options);
}

std::optional<Bytes> Write(const Design& design, const Summary& summary, const WriteOptions&) {
    const std::size_t blocks = summary.blocks;
    if (blocks > kMaxColors)
        return std::nullopt;
    const Box& box = summary.box;
    if (!FitsI16(box.minX) || !FitsI16(box.maxX) || !FitsI16(box.minY) || !FitsI16(box.maxY) ||
        !FitsI16(box.Width()) || !FitsI16(box.Height()))
        return std::nullopt;

    // Straight into the file's bytes: at most five a record; the end and trailer follow.
    const std::size_t bound = design.records.size() + summary.AddedTrimsBound();
    Bytes out(kHeaderSize + 5 * bound, 0);
    BYTE* at = out.data() + kHeaderSize;
    const auto putLong = [&](BYTE kind, int dx, int dy) {
        at[0] = kind, at[1] = BYTE(dx), at[2] = BYTE(unsigned(dx) >> 8), at[3] = BYTE(dy), at[4] = BYTE(unsigned(dy) >> 8);
        at += 5;
    };
    const auto put4 = [&](BYTE a, BYTE b, BYTE c, BYTE d) {
        at[0] = a, at[1] = b, at[2] = c, at[3] = d;
        at += 4;
    };
    long long x = 0, y = 0;
    std::size_t count = 0;
    bool fits = true;
    ForEachWithTrims(design.records, {.beforeLongMove = true, .beforeColorChange = true}, [&](const Record& r) {
        const bool plain = std::abs(r.dx) <= kPlainLimit && std::abs(r.dy) <= kPlainLimit;
        if (!FitsI16(r.dx) || !FitsI16(r.dy)) {
            fits = false;
            return;
        }
        ++count;
        switch (r.kind) {
        case Kind::Stitch:
            if (plain) {
                at[0] = BYTE(r.dx), at[1] = BYTE(r.dy);
                at += 2;
            } else {
                putLong(0x7D, r.dx, r.dy);
            }
            break;
        case Kind::Jump:
            if (plain)
                put4(0x7F, 0x01, BYTE(r.dx), BYTE(r.dy));
            else
                putLong(0x7E, r.dx, r.dy);
            break;
        case Kind::Trim:
            put4(0x7F, 0x03, 0x00, 0x00);
            break;
        case Kind::ColorChange:
            put4(0x7F, 0x08, 0x00, 0x00);
            break;
        }
        x += r.dx;
        y += r.dy;
    });
    if (!fits)
        return std::nullopt;
    out.resize(std::size_t(at - out.data()));
    out.reserve(out.size() + 8 + 4 * kSlots);
    const std::size_t endOffset = out.size();
    out.insert(out.end(), std::begin(kEnd), std::end(kEnd));
    out.insert(out.end(), {0x00, 0x00});
    for (std::size_t s = 0; s < kSlots; ++s) {
        const COLORREF c = s < blocks ? (s < design.colors.size() ? design.colors[s] : RGB(0, 0, 0))
                           : s + 1 == kSlots ? RGB(255, 255, 255)
                                             : RGB(0, 0, 0);
        const bool used = s < blocks || s + 1 == kSlots;
        out.insert(out.end(), {0x00, BYTE(used ? GetRValue(c) : 0), BYTE(used ? GetGValue(c) : 0),
                               BYTE(used ? GetBValue(c) : 0)});
    }
    out.insert(out.end(), {0x00, 0x01});

    PutU32(out, 0x17, std::uint32_t(count));
    PutU16(out, 0x27, unsigned(blocks));
    PutU16(out, 0x2D, unsigned(box.Width()) & 0xFFFF);
    PutU16(out, 0x2F, unsigned(box.Height()) & 0xFFFF);
    PutU16(out, 0x31, unsigned(x) & 0xFFFF);
    PutU16(out, 0x33, unsigned(y) & 0xFFFF);
    PutU16(out, 0x35, unsigned(-box.minX) & 0xFFFF);
    PutU16(out, 0x37, unsigned(-box.minY) & 0xFFFF);
    PutU16(out, 0xF2, kHeaderF2);
    PutU32(out, 0xFC, std::uint32_t(endOffset));
    return out;
}

std::optional<Design> Read(std::span<const BYTE> file) {
    const Reader in(file);
    if (!in.Has(0, kHeaderSize))
        return std::nullopt;
    const unsigned colors = in.U16(0x27);
    if (colors > kSlots)
        return std::nullopt;
    Design design;
    design.records.reserve((in.Size() - kHeaderSize) / 2);
    RecordAppender records(design.records);
    std::size_t pos = kHeaderSize;
    std::optional<std::size_t> trailer;
    // The needle of each colour block: the first block is on needle 1 (the needle variant's
    // changes go to needles 2 to 9 and then back to 1); 0 for a block of a plain change.
    std::vector<int> needles = {1};
    bool namesNeedles = false;
    while (pos < in.Size()) {
        const BYTE a = file[pos];
        if (a == 0x7D || a == 0x7E) {
            if (!in.Has(pos, 5))
                return std::nullopt;
            records.Add(a == 0x7D ? Kind::Stitch : Kind::Jump, in.I16(pos + 1), in.I16(pos + 3));
            pos += 5;
            continue;
        }
        if (a != 0x7F) {
            if (!in.Has(pos, 2))
                return std::nullopt;
            records.Add(Kind::Stitch, S8(a), S8(file[pos + 1]));
            pos += 2;
            continue;
        }
        if (!in.Has(pos, 4))
            return std::nullopt;
        const BYTE code = file[pos + 1];
        const int dx = S8(file[pos + 2]), dy = S8(file[pos + 3]);
        pos += 4;
        if (code == 0x7F || code == 0x18) {
            // One writer follows the needle variant's end with the other end record.
            if (code == 0x18 && in.Has(pos, 4) && file[pos] == 0x7F && file[pos + 1] == 0x7F)
                pos += 4;
            trailer = pos;
            break;
        }
        if (code == 0x01) {
            records.Add(Kind::Jump, dx, dy);
        } else if (code == 0x03 || IsColorChange(code)) {
            if (code != 0x03) {
                records.Add(Kind::ColorChange, 0, 0);
                needles.push_back(NeedleOf(code));
                namesNeedles = namesNeedles || NeedleOf(code) > 0;
            }
            if (dx != 0 || dy != 0)
                records.Add(Kind::Jump, dx, dy);
        } else {
            return std::nullopt;
        }
    }
    records.Take();
    // The colours stand in the trailer after the end record; a file without it has none to give.
    const std::size_t blocks = BlockCount(design.records);
    const std::size_t listed = colors > 0 ? colors : std::min(blocks, kSlots);
    if (colors > 0 && (!trailer || !in.Has(*trailer, 2 + 4 * std::size_t(colors))))
        return std::nullopt;
    for (std::size_t s = 0; s < listed; ++s) {
        const std::size_t at = trailer ? *trailer + 2 + 4 * s : 0;
        if (!trailer || !in.Has(at, 4))
            break;
        design.colors.push_back(RGB(file[at + 1], file[at + 2], file[at + 3]));
    }
    // A file of the needle variant whose trailer holds no colours takes them from its needles,
    // and every change of needle stays a change of colour.
    const bool noColors = std::all_of(design.colors.begin(), design.colors.end(), [](COLORREF c) { return c == 0; });
    if (namesNeedles && noColors) {
        design.colors.clear();
        int needle = 1;
        for (const int named : needles) {
            needle = named > 0 ? named : needle % int(std::size(kNeedleColors)) + 1;
            design.colors.push_back(kNeedleColors[std::size_t(needle - 1) % std::size(kNeedleColors)]);
        }
    }
    return design;
}

} // namespace machineformat::xxx
