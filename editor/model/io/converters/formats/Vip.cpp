// VIP: a header with the record count, colours and box, the colours scrambled with a published
// table, the design's name, and three compressed streams (attributes, x, y) of one byte per
// record; y up.
#include "editor/model/io/converters/formats/MachineFormats.h"

#include "platform/compress/HusBlock.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace machineformat::vip {

namespace {

// The table the colour bytes are mixed with (published as data only).
constexpr std::array<BYTE, 400> kTable = {
    0x2E, 0x82, 0xE4, 0x6F, 0x38, 0xA9, 0xDC, 0xC6, 0x7B, 0xB6, 0x28, 0xAC, 0xFD, 0xAA, 0x8A, 0x4E,
    0x76, 0x2E, 0xF0, 0xE4, 0x25, 0x1B, 0x8A, 0x68, 0x4E, 0x92, 0xB9, 0xB4, 0x95, 0xF0, 0x3E, 0xEF,
    0xF7, 0x40, 0x24, 0x18, 0x39, 0x31, 0xBB, 0xE1, 0x53, 0xA8, 0x1F, 0xB1, 0x3A, 0x07, 0xFB, 0xCB,
    0xE6, 0x00, 0x81, 0x50, 0x0E, 0x40, 0xE1, 0x2C, 0x73, 0x50, 0x0D, 0x91, 0xD6, 0x0A, 0x5D, 0xD6,
    0x8B, 0xB8, 0x62, 0xAE, 0x47, 0x00, 0x53, 0x5A, 0xB7, 0x80, 0xAA, 0x28, 0xF7, 0x5D, 0x70, 0x5E,
    0x2C, 0x0B, 0x98, 0xE3, 0xA0, 0x98, 0x60, 0x47, 0x89, 0x9B, 0x82, 0xFB, 0x40, 0xC9, 0xB4, 0x00,
    0x0E, 0x68, 0x6A, 0x1E, 0x09, 0x85, 0xC0, 0x53, 0x81, 0xD1, 0x98, 0x89, 0xAF, 0xE8, 0x85, 0x4F,
    0xE3, 0x69, 0x89, 0x03, 0xA1, 0x2E, 0x8F, 0xCF, 0xED, 0x91, 0x9F, 0x58, 0x1E, 0xD6, 0x84, 0x3C,
    0x09, 0x27, 0xBD, 0xF4, 0xC3, 0x90, 0xC0, 0x51, 0x1B, 0x2B, 0x63, 0xBC, 0xB9, 0x3D, 0x40, 0x4D,
    0x62, 0x6F, 0xE0, 0x8C, 0xF5, 0x5D, 0x08, 0xFD, 0x3D, 0x50, 0x36, 0xD7, 0xC9, 0xC9, 0x43, 0xE4,
    0x2D, 0xCB, 0x95, 0xB6, 0xF4, 0x0D, 0xEA, 0xC2, 0xFD, 0x66, 0x3F, 0x5E, 0xBD, 0x69, 0x06, 0x2A,
    0x03, 0x19, 0x47, 0x2B, 0xDF, 0x38, 0xEA, 0x4F, 0x80, 0x49, 0x95, 0xB2, 0xD6, 0xF9, 0x9A, 0x75,
    0xF4, 0xD8, 0x9B, 0x1D, 0xB0, 0xA4, 0x69, 0xDB, 0xA9, 0x21, 0x79, 0x6F, 0xD8, 0xDE, 0x33, 0xFE,
    0x9F, 0x04, 0xE5, 0x9A, 0x6B, 0x9B, 0x73, 0x83, 0x62, 0x7C, 0xB9, 0x66, 0x76, 0xF2, 0x5B, 0xC9,
    0x5E, 0xFC, 0x74, 0xAA, 0x6C, 0xF1, 0xCD, 0x93, 0xCE, 0xE9, 0x80, 0x53, 0x03, 0x3B, 0x97, 0x4B,
    0x39, 0x76, 0xC2, 0xC1, 0x56, 0xCB, 0x70, 0xFD, 0x3B, 0x3E, 0x52, 0x57, 0x81, 0x5D, 0x56, 0x8D,
    0x51, 0x90, 0xD4, 0x76, 0xD7, 0xD5, 0x16, 0x02, 0x6D, 0xF2, 0x4D, 0xE1, 0x0E, 0x96, 0x4F, 0xA1,
    0x3A, 0xA0, 0x60, 0x59, 0x64, 0x04, 0x1A, 0xE4, 0x67, 0xB6, 0xED, 0x3F, 0x74, 0x20, 0x55, 0x1F,
    0xFB, 0x23, 0x92, 0x91, 0x53, 0xC8, 0x65, 0xAB, 0x9D, 0x51, 0xD6, 0x73, 0xDE, 0x01, 0xB1, 0x80,
    0xB7, 0xC0, 0xD6, 0x80, 0x1C, 0x2E, 0x3C, 0x83, 0x63, 0xEE, 0xBC, 0x33, 0x25, 0xE2, 0x0E, 0x7A,
    0x67, 0xDE, 0x3F, 0x71, 0x14, 0x49, 0x9C, 0x92, 0x93, 0x0D, 0x26, 0x9A, 0x0E, 0xDA, 0xED, 0x6F,
    0xA4, 0x89, 0x0C, 0x1B, 0xF0, 0xA1, 0xDF, 0xE1, 0x9E, 0x3C, 0x04, 0x78, 0xE4, 0xAB, 0x6D, 0xFF,
    0x9C, 0xAF, 0xCA, 0xC7, 0x88, 0x17, 0x9C, 0xE5, 0xB7, 0x33, 0x6D, 0xDC, 0xED, 0x8F, 0x6C, 0x18,
    0x1D, 0x71, 0x06, 0xB1, 0xC5, 0xE2, 0xCF, 0x13, 0x77, 0x81, 0xC5, 0xB7, 0x0A, 0x14, 0x0A, 0x6B,
    0x40, 0x26, 0xA0, 0x88, 0xD1, 0x62, 0x6A, 0xB3, 0x50, 0x12, 0xB9, 0x9B, 0xB5, 0x83, 0x9B, 0x37,
};

constexpr BYTE kMagic[4] = {0x5D, 0xFC, 0x90, 0x01};
// Size of the fixed header and also the offset where the scrambled colours start: Write begins its
// output with this many zero bytes, and Read refuses a shorter file.
constexpr std::size_t kColors = 0x2E;
// Each colour takes four table bytes, so 400 bytes cover 100 colours. A larger colour limit would
// let the scrambling loops stop at the table's end with colours still to do.
static_assert(kMaxColors == kTable.size() / 4);
// The per-colour value of unknown meaning most writers put.
constexpr std::uint32_t kColorValue = 1;
constexpr std::size_t kMaxName = 64;

// Values of the attribute stream, one per record; the byte at the same index in the x and y
// streams holds that record's move.
enum : BYTE { kStitch = 0x80, kJump = 0x81, kColorChange = 0x84, kTrim = 0x88, kEnd = 0x90 };

} // namespace

// Each stored byte is the plain byte XORed with its table byte and with the stored byte before it,
// so a change to one colour alters the bytes after it too.
Bytes ScrambleColors(std::span<const BYTE> plain) {
    Bytes stored(plain.size());
    BYTE previous = 0;
    for (std::size_t i = 0; i < plain.size() && i < kTable.size(); ++i) {
        stored[i] = BYTE(plain[i] ^ kTable[i] ^ previous);
        previous = stored[i];
    }
    return stored;
}

// Undoes ScrambleColors: XOR with the same two values cancels them. The value carried along must
// be the stored byte, not the plain one just recovered, because that is what the scrambling mixed
// in.
Bytes UnscrambleColors(std::span<const BYTE> stored) {
    Bytes plain(stored.size());
    BYTE previous = 0;
    for (std::size_t i = 0; i < stored.size() && i < kTable.size(); ++i) {
        plain[i] = BYTE(stored[i] ^ kTable[i] ^ previous);
        previous = stored[i];
    }
    return plain;
}

std::optional<Bytes> Write(const Design& design, const WriteOptions& options) {
    return Write(design, Summarize(design.records), options);
}

// The summary must describe these same records: the block count, the box and the buffer size are
// all taken from it. Gives nullopt for too many blocks, a box beyond 16 bits or a move that does
// not fit a byte.
std::optional<Bytes> Write(const Design& design, const Summary& summary, const WriteOptions& options) {
    const std::size_t blocks = summary.blocks;
    if (blocks > kMaxColors)
        return std::nullopt;
    const Box& box = summary.box;
    // The box goes into the header as signed 16-bit values, masked to their low half: -5 is stored
    // as 0xFFFB. Without this check a larger extent would be cut silently.
    if (box.minX < SHRT_MIN || box.maxX > SHRT_MAX || box.minY < SHRT_MIN || box.maxY > SHRT_MAX)
        return std::nullopt;
    // One byte a record in each stream and the end record, in one buffer that the loop below
    // fills before anything reads it.
    const std::size_t bound = design.records.size() + summary.AddedTrimsBound() + 1;
    const std::unique_ptr<BYTE[]> buffer = std::make_unique_for_overwrite<BYTE[]>(3 * bound);
    // The three streams lie end to end, so an index reaching bound in one would write into the
    // next.
    BYTE *const attributes = buffer.get(), *const xs = attributes + bound, *const ys = xs + bound;
    std::size_t count = 0;
    bool fits = true;
    // A move fits a byte when it is within -127..127.
    const auto outside = [](int d) { return unsigned(d) + 127u > 254u; };
    // Single records come to the first callback and whole runs of stitches to the second; both
    // append at count, which keeps the three streams in step. In the range test 127 gives 254 and
    // passes, -127 gives 0 and passes, and -128 wraps to a huge unsigned value and is refused.
    ForEachWithTrims(design.records, {.beforeLongMove = true, .beforeColorChange = true}, [&](const Record& r) {
        if (outside(r.dx) || outside(r.dy)) {
            fits = false;
            return;
        }
        attributes[count] = r.kind == Kind::Stitch        ? kStitch
                            : r.kind == Kind::Jump        ? kJump
                            : r.kind == Kind::ColorChange ? kColorChange
                                                          : kTrim;
        xs[count] = BYTE(r.dx);
        ys[count] = BYTE(r.dy);
        ++count;
    }, [&](std::span<const Record> run) {
        std::fill_n(attributes + count, run.size(), BYTE(kStitch));
        BYTE *x = xs + count, *y = ys + count;
        // Collected over the whole run instead of leaving at the first wide move. The truncated
        // bytes written meanwhile do no harm, as a false fits discards the buffer.
        bool wide = false;
        for (std::size_t i = 0; i < run.size(); ++i) {
            wide |= outside(run[i].dx);
            wide |= outside(run[i].dy);
            x[i] = BYTE(run[i].dx);
            y[i] = BYTE(run[i].dy);
        }
        fits = fits && !wide;
        count += run.size();
    });
    if (!fits)
        return std::nullopt;
    // Takes the extra byte allowed for in bound. The count in the header includes it: ten stitches
    // with no trims give 11.
    attributes[count] = kEnd;
    xs[count] = 0;
    ys[count] = 0;
    ++count;

    std::u16string name;
    for (char c : options.name.substr(0, kMaxName))
        name.push_back(BYTE(c) >= 0x20 && BYTE(c) < 0x7F ? char16_t(c) : u'_');
    Bytes out(kColors, 0);
    std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
    PutU32(out, 0x04, std::uint32_t(count));
    PutU32(out, 0x08, std::uint32_t(blocks));
    PutU16(out, 0x0C, unsigned(box.maxX) & 0xFFFF);
    PutU16(out, 0x0E, unsigned(box.maxY) & 0xFFFF);
    PutU16(out, 0x10, unsigned(box.minX) & 0xFFFF);
    PutU16(out, 0x12, unsigned(box.minY) & 0xFFFF);
    // Offset just past the colour section, where the name's length stands: four scrambled bytes
    // and a four-byte value per block. Three blocks give 46 + 24 = 70.
    PutU32(out, 0x2A, std::uint32_t(kColors + 8 * blocks));
    Bytes plain;
    for (std::size_t b = 0; b < blocks; ++b) {
        // The block count decides how many colours are written: missing ones become black and
        // surplus ones are left out.
        const COLORREF c = b < design.colors.size() ? design.colors[b] : RGB(0, 0, 0);
        plain.insert(plain.end(), {GetRValue(c), GetGValue(c), GetBValue(c), 0});
    }
    const Bytes stored = ScrambleColors(plain);
    out.insert(out.end(), stored.begin(), stored.end());
    for (std::size_t b = 0; b < blocks; ++b)
        AppendU32(out, kColorValue);
    // The length counts the closing zero unit: a four-letter name stores 5, then five 16-bit
    // units.
    AppendU32(out, std::uint32_t(name.size() + 1));
    for (char16_t c : name)
        AppendU16(out, c);
    AppendU16(out, 0);
    const std::span<const BYTE> streams[3] = {{attributes, count}, {xs, count}, {ys, count}};
    const std::vector<std::vector<BYTE>> packed = HusBlock::CompressEach(streams);
    out.reserve(out.size() + packed[0].size() + packed[1].size() + packed[2].size());
    for (std::size_t s = 0; s < 3; ++s) {
        // The offset is the file's size before the stream is appended, written over a zero left in
        // the header. The order attributes, x, y is what Read relies on.
        PutU32(out, 0x14 + 4 * s, std::uint32_t(out.size()));
        out.insert(out.end(), packed[s].begin(), packed[s].end());
    }
    return out;
}

std::optional<Design> Read(std::span<const BYTE> file) {
    const Reader in(file);
    if (!in.Has(0, kColors) || !std::equal(std::begin(kMagic), std::end(kMagic), file.begin()))
        return std::nullopt;
    const std::uint32_t recordCount = in.U32(0x04), colors = in.U32(0x08);
    // Once this holds, the colours, their values and the name's length can be read, and the
    // subtraction in the next check cannot wrap.
    if (colors > kMaxColors || recordCount > kMaxRecords || !in.Has(kColors, 8 * std::size_t(colors) + 4))
        return std::nullopt;
    const std::uint32_t nameUnits = in.U32(kColors + 8 * std::size_t(colors));
    // Dividing the remaining bytes avoids doubling an unchecked length, which could overflow. The
    // name is only checked for fit, not kept.
    if (nameUnits > (in.Size() - kColors - 8 * std::size_t(colors) - 4) / 2)
        return std::nullopt;
    const std::size_t offsets[3] = {in.U32(0x14), in.U32(0x18), in.U32(0x1C)};
    // Rising offsets keep the stream lengths below from wrapping; each stream ends where the next
    // starts, the last at the end of the file.
    if (!(offsets[0] < offsets[1] && offsets[1] < offsets[2] && offsets[2] <= in.Size()))
        return std::nullopt;
    HusBlock::ExpandJob jobs[3];
    for (int s = 0; s < 3; ++s) {
        const std::size_t end = s < 2 ? offsets[s + 1] : in.Size();
        jobs[s] = {file.subspan(offsets[s], end - offsets[s]), recordCount};
    }
    auto expanded = HusBlock::ExpandEach(jobs);
    std::vector<BYTE> streams[3];
    for (int s = 0; s < 3; ++s) {
        if (!expanded[std::size_t(s)])
            return std::nullopt;
        streams[s] = std::move(*expanded[std::size_t(s)]);
    }
    // Streams may expand to different lengths; only indexes present in all three are read.
    const std::size_t count = std::min({streams[0].size(), streams[1].size(), streams[2].size()});
    Design design;
    const Bytes plain = UnscrambleColors(file.subspan(kColors, 4 * std::size_t(colors)));
    for (std::size_t b = 0; b < colors; ++b)
        design.colors.push_back(RGB(plain[4 * b], plain[4 * b + 1], plain[4 * b + 2]));
    // Written in place: the records' list is not touched per record, so its ends and the
    // streams' starts stay in registers.
    design.records.resize(count);
    // At most one record is made per index, so made never passes i and the writes stay within
    // count.
    Record* to = design.records.data();
    const BYTE *kinds = streams[0].data(), *xs = streams[1].data(), *ys = streams[2].data();
    std::size_t made = 0;
    bool ended = false;
    for (std::size_t i = 0; i < count; ++i) {
        const int dx = S8(xs[i]), dy = S8(ys[i]);
        const BYTE kind = kinds[i];
        if (kind == kStitch) {
            to[made++] = Record{Kind::Stitch, dx, dy};
        } else if (kind == kJump) {
            to[made++] = Record{Kind::Jump, dx, dy};
        } else if (kind == kColorChange) {
            to[made++] = Record{Kind::ColorChange, 0, 0};
        } else if (kind == kEnd) {
            ended = true;
            break;
        } else if (kind != kTrim) {
            // Trims are accepted but add no record; any other unlisted attribute refuses the whole
            // file.
            return std::nullopt;
        }
    }
    // Drops the places left over by trims and the end record: 12 entries with one trim and the end
    // leave 10 records.
    design.records.resize(made);
    // Streams that stop short of the record count without the end record were cut.
    if (!ended && count < recordCount)
        return std::nullopt;
    return design;
}

} // namespace machineformat::vip
