// CSD: every byte scrambled by its offset with two tables from one generator; underneath, a
// header with the record count, a palette of 16 RGB entries and the blocks' order, then 3-byte
// records of flags and magnitudes; y up.
#include "editor/model/io/converters/formats/MachineFormats.h"

#include <algorithm>
#include <array>

namespace machineformat::csd {

namespace {

constexpr std::size_t kSubtractSize = 479, kXorSize = 501;
constexpr std::uint32_t kSeed = 0x0C;

struct Tables {
    std::array<BYTE, kSubtractSize> subtract{};
    std::array<BYTE, kXorSize> exclusive{};
};

// S from the generator's states 1 to 479, X from 480 to 980: bits 16 to 23 of each.
constexpr Tables MakeTables() {
    Tables t;
    std::uint32_t state = kSeed;
    for (std::size_t i = 0; i < kSubtractSize; ++i) {
        state = state * 0x41C64E6Du + 0x3039u;
        t.subtract[i] = BYTE(state >> 16);
    }
    for (std::size_t i = 0; i < kXorSize; ++i) {
        state = state * 0x41C64E6Du + 0x3039u;
        t.exclusive[i] = BYTE(state >> 16);
    }
    return t;
}
constexpr Tables kTables = MakeTables();

constexpr std::size_t kHeaderSize = 0x48;
constexpr BYTE kIdentifier[4] = {0x55, 0x01, 0x48, 0x00};
constexpr std::size_t kPalette = 0x08, kPaletteSize = 16, kOrder = 0x3A, kOrderSize = 14;
static_assert(kMaxColors == kOrderSize);

enum : BYTE { kFlag = 0x80, kNegativeY = 0x40, kNegativeX = 0x20, kJumpBits = 0x10, kChangeBits = 0x05,
              kStartBits = 0x0A, kEndFlags = 0x87 };

} // namespace

namespace {

// In place, the tables' offsets counted along instead of divided out per byte.
void ScrambleInPlace(std::span<BYTE> bytes) {
    std::size_t s = 0, x = 0;
    for (BYTE& b : bytes) {
        b = BYTE(BYTE(b + kTables.subtract[s]) ^ kTables.exclusive[x]);
        s = s + 1 == kSubtractSize ? 0 : s + 1;
        x = x + 1 == kXorSize ? 0 : x + 1;
    }
}

} // namespace

Bytes Scramble(std::span<const BYTE> plain) {
    Bytes stored(plain.begin(), plain.end());
    ScrambleInPlace(stored);
    return stored;
}

namespace {

// Undoes the scrambling from the start of the file, a byte or a run of bytes at a time, so a
// reader can take the records as it decodes them instead of first making a plain copy of the
// whole file.
class CsdUnscrambler {
public:
    BYTE Next(BYTE stored) {
        const BYTE b = BYTE(BYTE(stored ^ kTables.exclusive[m_x]) - kTables.subtract[m_s]);
        m_s = m_s + 1 == kSubtractSize ? 0 : m_s + 1;
        m_x = m_x + 1 == kXorSize ? 0 : m_x + 1;
        return b;
    }
    // The next count bytes: in runs up to where either table starts again, each run one plain
    // loop over both tables that the compiler takes many bytes at a time.
    void Take(const BYTE* stored, BYTE* plain, std::size_t count) {
        while (count > 0) {
            const std::size_t run = std::min({count, kSubtractSize - m_s, kXorSize - m_x});
            const BYTE* subtract = kTables.subtract.data() + m_s;
            const BYTE* exclusive = kTables.exclusive.data() + m_x;
            for (std::size_t k = 0; k < run; ++k)
                plain[k] = BYTE(BYTE(stored[k] ^ exclusive[k]) - subtract[k]);
            stored += run, plain += run, count -= run;
            m_s = m_s + run == kSubtractSize ? 0 : m_s + run;
            m_x = m_x + run == kXorSize ? 0 : m_x + run;
        }
    }

private:
    std::size_t m_s = 0, m_x = 0;
};

} // namespace

Bytes Unscramble(std::span<const BYTE> stored) {
    Bytes plain(stored.size());
    CsdUnscrambler().Take(stored.data(), plain.data(), stored.size());
    return plain;
}

std::optional<Bytes> Write(const Design& design, const WriteOptions& options) {
    return Write(design, Summarize(design.records), options);
}

std::optional<Bytes> Write(const Design& design, const Summary& summary, const WriteOptions&) {
    // No trim record is known for CSD.
    const std::size_t blocks = summary.blocks;
    if (blocks > kMaxColors)
        return std::nullopt;
    const std::size_t kept = summary.stitches + summary.jumps + summary.colorChanges;
    Bytes plain(kHeaderSize + 3 * kept + 6, 0);
    std::copy(std::begin(kIdentifier), std::end(kIdentifier), plain.begin());
    for (std::size_t b = 0; b < blocks; ++b) {
        const COLORREF c = b < design.colors.size() ? design.colors[b] : RGB(0, 0, 0);
        plain[kPalette + 3 * b] = GetRValue(c);
        plain[kPalette + 3 * b + 1] = GetGValue(c);
        plain[kPalette + 3 * b + 2] = GetBValue(c);
    }
    plain[0x38] = 0x7F;
    plain[0x39] = 0x7F;
    for (std::size_t k = 0; k < kOrderSize; ++k)
        plain[kOrder + k] = BYTE(k);
    BYTE* at = plain.data() + kHeaderSize;
    at[0] = BYTE(kFlag | kStartBits), at[1] = 0, at[2] = 0;
    at += 3;
    for (const Record& r : design.records) {
        if (r.kind == Kind::Trim)
            continue;
        if (std::abs(r.dx) > 127 || std::abs(r.dy) > 127)
            return std::nullopt;
        if (r.kind == Kind::ColorChange) {
            at[0] = BYTE(kFlag | kChangeBits), at[1] = 0, at[2] = 0;
        } else {
            const BYTE bits = r.kind == Kind::Jump ? kJumpBits : 0;
            at[0] = BYTE(kFlag | bits | (r.dy < 0 ? kNegativeY : 0) | (r.dx < 0 ? kNegativeX : 0));
            at[1] = BYTE(std::abs(r.dy));
            at[2] = BYTE(std::abs(r.dx));
        }
        at += 3;
    }
    at[0] = kEndFlags, at[1] = 0, at[2] = 0;
    PutU32(plain, 0x04, std::uint32_t((plain.size() - kHeaderSize) / 3));
    ScrambleInPlace(plain);
    return plain;
}

std::optional<Design> Read(std::span<const BYTE> file) {
    if (file.size() < kHeaderSize || (file.size() - kHeaderSize) % 3 != 0)
        return std::nullopt;
    // Only the kind every file seen is of; the other kind's remapping is unverified.
    if (file[0] != 0x7C && file[2] != 0xC3)
        return std::nullopt;
    CsdUnscrambler unscrambler;
    std::array<BYTE, kHeaderSize> header{};
    for (std::size_t k = 0; k < kHeaderSize; ++k)
        header[k] = unscrambler.Next(file[k]);
    Design design;
    design.records.reserve((file.size() - kHeaderSize) / 3);
    RecordAppender records(design.records);
    std::size_t block = 0;
    bool ended = false;
    // The records a chunk at a time, unscrambled into a buffer and decoded from there.
    constexpr std::size_t kChunk = 3 * 512;
    BYTE chunk[kChunk];
    for (std::size_t pos = kHeaderSize; pos < file.size() && !ended; pos += kChunk) {
        const std::size_t count = std::min(kChunk, file.size() - pos);
        unscrambler.Take(file.data() + pos, chunk, count);
        for (std::size_t k = 0; k < count; k += 3) {
            const BYTE flags = chunk[k];
            if (flags == kEndFlags) {
                ended = true;
                break;
            }
            const BYTE y = chunk[k + 1], x = chunk[k + 2];
            const int dy = (flags & kNegativeY) ? -int(y) : int(y);
            const int dx = (flags & kNegativeX) ? -int(x) : int(x);
            if (!(flags & kFlag))
                return std::nullopt;
            switch (flags & 0x1F) {
            case 0:
                records.Add(Kind::Stitch, dx, dy);
                break;
            case kJumpBits:
                records.Add(Kind::Jump, dx, dy);
                break;
            case kChangeBits:
                if (++block >= kOrderSize)
                    return std::nullopt;
                records.Add(Kind::ColorChange, 0, 0);
                if (dx != 0 || dy != 0)
                    records.Add(Kind::Jump, dx, dy);
                break;
            case kStartBits:
                if (dx != 0 || dy != 0)
                    records.Add(Kind::Jump, dx, dy);
                break;
            default:
                return std::nullopt;
            }
        }
    }
    // Every file ends with the end record: without it the file was cut short.
    if (!ended)
        return std::nullopt;
    records.Take();
    for (std::size_t b = 0; b <= block; ++b) {
        const std::size_t entry = header[kOrder + b];
        if (entry >= kPaletteSize)
            return std::nullopt;
        const std::size_t at = kPalette + 3 * entry;
        design.colors.push_back(RGB(header[at], header[at + 1], header[at + 2]));
    }
    return design;
}

} // namespace machineformat::csd
