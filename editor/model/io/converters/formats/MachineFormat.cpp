#include "editor/model/io/converters/formats/MachineFormat.h"

#include "editor/model/io/converters/GNFileConverter.h"

#include "charts/ColorDistance.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/AtomicFile.h"
#include "platform/core/files/RegularFile.h"
#include "platform/core/files/SystemPath.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace machineformat {

namespace {

// The EXP writer's cut of a long move: pieces of 127 along the longer axis, the shorter axis in
// proportion (truncated towards zero), each a jump; then the rest as the move's own kind.
template <class Emit>
void CutMove(Kind kind, int dx, int dy, Emit&& emit) {
    const int ax = std::abs(dx), ay = std::abs(dy);
    if (ax <= 127 && ay <= 127) {
        emit(kind, dx, dy);
        return;
    }
    const bool xLonger = ax >= ay;
    const long long longer = xLonger ? dx : dy;
    const long long shorter = xLonger ? dy : dx;
    const long long length = xLonger ? ax : ay;
    const long long sign = longer < 0 ? -1 : 1;
    const long long pieces = (length - 128) / 127 + 1;
    long long atLong = 0, atShort = 0;
    for (long long k = 1; k <= pieces; ++k) {
        const long long toLong = sign * 127 * k;
        const long long toShort = ax == ay ? (shorter < 0 ? -1 : 1) * 127 * k : (127 * shorter * k) / length;
        const int stepLong = int(toLong - atLong), stepShort = int(toShort - atShort);
        emit(Kind::Jump, xLonger ? stepLong : stepShort, xLonger ? stepShort : stepLong);
        atLong = toLong;
        atShort = toShort;
    }
    const int restLong = int(longer - atLong), restShort = int(shorter - atShort);
    emit(kind, xLonger ? restLong : restShort, xLonger ? restShort : restLong);
}

void AppendExp(BYTE* out, std::size_t& size, Kind kind, int dx, int dy) {
    switch (kind) {
    case Kind::Stitch:
        out[size] = BYTE(dx), out[size + 1] = BYTE(dy);
        size += 2;
        break;
    case Kind::Jump:
        out[size] = 0x80, out[size + 1] = 0x04, out[size + 2] = BYTE(dx), out[size + 3] = BYTE(dy);
        size += 4;
        break;
    case Kind::ColorChange:
        out[size] = 0x80, out[size + 1] = 0x01, out[size + 2] = 0x00, out[size + 3] = 0x00;
        size += 4;
        break;
    case Kind::Trim:
        break;
    }
}

std::string StemOf(const CString& path) {
    return std::filesystem::path(ToSystemPath(path)).stem().string();
}

} // namespace

std::optional<std::vector<Record>> RecordsFromExp(std::span<const BYTE> exp) {
    Summary summary;
    return RecordsFromExp(exp, summary);
}

namespace {

// The position and extents of EXP moves as they are read.
struct ExpReach : Reach {
    std::size_t jumps = 0, colorChanges = 0;
};

#if defined(__SSE2__)
// Positions along a run of moves in 16-bit lanes (x, y), relative to where the sums started,
// and the least and largest of them; folded into the reach before they could leave the lanes'
// range (kMoves moves of at most 128).
struct LaneSums {
    static constexpr unsigned kMoves = 248;
    __m128i at = _mm_setzero_si128(), low = _mm_setzero_si128(), high = _mm_setzero_si128();
    unsigned moves = 0;

    // Four (dx, dy) moves, a 16-bit lane each coordinate.
    void Add(__m128i four) {
        four = _mm_add_epi16(four, _mm_slli_si128(four, 4));
        four = _mm_add_epi16(_mm_add_epi16(four, _mm_slli_si128(four, 8)), at);
        low = _mm_min_epi16(low, four);
        high = _mm_max_epi16(high, four);
        at = _mm_shuffle_epi32(four, 0xFF);
        moves += 4;
    }
    void Fold(Reach& reach) {
        if (moves == 0)
            return;
        low = _mm_min_epi16(low, _mm_shuffle_epi32(low, 0x4E));
        low = _mm_min_epi16(low, _mm_shuffle_epi32(low, 0xB1));
        high = _mm_max_epi16(high, _mm_shuffle_epi32(high, 0x4E));
        high = _mm_max_epi16(high, _mm_shuffle_epi32(high, 0xB1));
        const auto lane = [](__m128i v, int which) {
            return which == 0 ? std::int16_t(_mm_extract_epi16(v, 0)) : std::int16_t(_mm_extract_epi16(v, 1));
        };
        reach.minX = std::min(reach.minX, reach.x + lane(low, 0));
        reach.minY = std::min(reach.minY, reach.y + lane(low, 1));
        reach.maxX = std::max(reach.maxX, reach.x + lane(high, 0));
        reach.maxY = std::max(reach.maxY, reach.y + lane(high, 1));
        reach.x += lane(at, 0);
        reach.y += lane(at, 1);
        *this = LaneSums{};
    }
};
#endif

} // namespace

#if defined(__SSE2__)
// The records are written and read sixteen bytes at a time in this layout.
static_assert(sizeof(Record) == 12 && offsetof(Record, dx) == 4 && offsetof(Record, dy) == 8 &&
              std::is_standard_layout_v<Record> && std::is_trivially_copyable_v<Record> &&
              int(Kind::Stitch) == 0);

// Eight EXP pairs (dx, dy), sign-extended to 16 bits in two registers, as eight stitch
// records, their padding zero.
inline void PutEightStitches(__m128i low, __m128i high, Record* to) {
    const __m128i keep0 = _mm_setr_epi32(0, -1, -1, 0), keep1 = _mm_setr_epi32(-1, -1, 0, -1),
                  keep2 = _mm_setr_epi32(-1, 0, -1, -1);
    BYTE* out = reinterpret_cast<BYTE*>(to);
    for (int half = 0; half < 2; ++half) {
        const __m128i words = half == 0 ? low : high;
        const __m128i wordSign = _mm_cmpgt_epi16(_mm_setzero_si128(), words);
        // Two stitches a register, then three registers for four records: (0 dx dy)(0 dx dy)...
        const __m128 first = _mm_castsi128_ps(_mm_unpacklo_epi16(words, wordSign));
        const __m128 second = _mm_castsi128_ps(_mm_unpackhi_epi16(words, wordSign));
        const __m128i r0 = _mm_and_si128(_mm_slli_si128(_mm_castps_si128(first), 4), keep0);
        const __m128i r1 =
            _mm_and_si128(_mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(0, 0, 3, 2))), keep1);
        const __m128i r2 =
            _mm_and_si128(_mm_castps_si128(_mm_shuffle_ps(second, second, _MM_SHUFFLE(3, 2, 1, 1))), keep2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 48 * half), r0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 48 * half + 16), r1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 48 * half + 32), r2);
    }
}
#endif

std::optional<std::vector<Record>> RecordsFromExp(std::span<const BYTE> exp, Summary& summary) {
    std::vector<Record> records;
    // Every record takes two bytes or more.
    records.reserve(exp.size() / 2);
    // The summary as the records are made: runs of stitches straight from their bytes, the
    // other records one by one.
    ExpReach reach;
    RecordAppender appender(records);
    std::size_t pos = 0;
    const std::size_t size = exp.size();
    // After a colour change and some trims two zero bytes belong to the record.
    const auto skipZeroPair = [&] {
        if (pos + 2 <= size && exp[pos] == 0 && exp[pos + 1] == 0)
            pos += 2;
    };
    while (pos + 2 <= size) {
        // A run of plain stitches in a loop of its own, as far as the record limit allows.
        const std::size_t room = 2 * (kMaxRecords + 1 - std::min(appender.Size(), kMaxRecords + 1));
        const std::size_t runEnd = size - pos > room ? pos + room : size;
#if defined(__SSE2__)
        // Eight pairs at a time while none of them starts with the control byte.
        const __m128i control = _mm_set1_epi8(char(0x80));
        LaneSums sums;
        while (pos + 16 <= runEnd) {
            const __m128i pairs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(exp.data() + pos));
            if ((_mm_movemask_epi8(_mm_cmpeq_epi8(pairs, control)) & 0x5555) != 0)
                break;
            const __m128i sign = _mm_cmpgt_epi8(_mm_setzero_si128(), pairs);
            const __m128i low = _mm_unpacklo_epi8(pairs, sign), high = _mm_unpackhi_epi8(pairs, sign);
            PutEightStitches(low, high, appender.Room(8));
            appender.Added(8);
            sums.Add(low);
            sums.Add(high);
            if (sums.moves == LaneSums::kMoves)
                sums.Fold(reach);
            pos += 16;
        }
        sums.Fold(reach);
#endif
        while (pos + 2 <= runEnd && exp[pos] != 0x80) {
            appender.Add(Kind::Stitch, S8(exp[pos]), S8(exp[pos + 1]));
            reach.Move(S8(exp[pos]), S8(exp[pos + 1]));
            pos += 2;
        }
        if (appender.Size() > kMaxRecords)
            return std::nullopt;
        if (pos + 2 > size)
            break;
        const BYTE a = exp[pos], b = exp[pos + 1];
        pos += 2;
        if (a != 0x80) {
            appender.Add(Kind::Stitch, S8(a), S8(b));
            reach.Move(S8(a), S8(b));
        } else if (b == 0x00 || (b <= 0x0E && b % 2 == 0)) {
            if (pos + 2 > size)
                return std::nullopt;
            appender.Add(b == 0 ? Kind::Stitch : Kind::Jump, S8(exp[pos]), S8(exp[pos + 1]));
            reach.Move(S8(exp[pos]), S8(exp[pos + 1]));
            reach.jumps += b != 0;
            pos += 2;
        } else if (b <= 0x0F && b % 2 == 1) {
            if (pos + 2 > size)
                return std::nullopt;
            appender.Add(Kind::ColorChange, 0, 0);
            ++reach.colorChanges;
            skipZeroPair();
        } else if (b == 0x14 || b == 0xA0 || b == 0xA1) {
            if (pos + 2 > size)
                return std::nullopt;
            skipZeroPair();
        } else if (b == 0x80 || b == 0xA4) {
            if (pos + 2 > size)
                return std::nullopt;
            pos += 2;
        } else if (b == 0x10) {
            break;
        } else {
            return std::nullopt;
        }
        if (appender.Size() > kMaxRecords)
            return std::nullopt;
    }
    appender.Take();
    summary = Summary{};
    summary.box = reach.Extents();
    summary.stitches = records.size() - reach.jumps - reach.colorChanges;
    summary.jumps = reach.jumps;
    summary.colorChanges = reach.colorChanges;
    summary.blocks = 1 + reach.colorChanges;
    return records;
}

Box Reach::Extents() const {
    const auto clamp = [](long long v) { return int(std::clamp<long long>(v, INT_MIN / 4, INT_MAX / 4)); };
    return {clamp(minX), clamp(minY), clamp(maxX), clamp(maxY)};
}

namespace {

// PutStitchPairs and PutStitchPairsYDown: four records a step while all four are short stitches;
// the step that meets another record, and the last few records, one by one.
template <bool kYDown> std::size_t PutPairs(std::span<const Record> records, BYTE* to, Reach* reach) {
    const Record* const all = records.data();
    const std::size_t count = records.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The kind bytes of four records in the three registers they fill (the padding masked).
    const __m128i kindsA = _mm_setr_epi32(0xFF, 0, 0, 0xFF), kindsB = _mm_setr_epi32(0, 0, 0xFF, 0),
                  kindsC = _mm_setr_epi32(0, 0xFF, 0, 0);
    const __m128i top = _mm_set1_epi16(127), bottom = _mm_set1_epi16(-127);
    const __m128i flip = _mm_setr_epi16(0, -1, 0, -1, 0, -1, 0, -1);
    LaneSums sums;
    for (; count - i >= 4; i += 4) {
        const BYTE* p = reinterpret_cast<const BYTE*>(all + i);
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
        const __m128i kinds = _mm_or_si128(_mm_or_si128(_mm_and_si128(a, kindsA), _mm_and_si128(b, kindsB)),
                                           _mm_and_si128(c, kindsC));
        // (dx dy dx dy) of the first two records and of the last two, then all eight in 16 bits,
        // saturated: a move past the range stays past it.
        const __m128 bc = _mm_shuffle_ps(_mm_castsi128_ps(b), _mm_castsi128_ps(c), _MM_SHUFFLE(0, 0, 3, 3));
        const __m128i first =
            _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(1, 0, 2, 1)));
        const __m128i second = _mm_castps_si128(_mm_shuffle_ps(bc, _mm_castsi128_ps(c), _MM_SHUFFLE(3, 2, 2, 0)));
        const __m128i moves = _mm_packs_epi32(first, second);
        const __m128i bad =
            _mm_or_si128(kinds, _mm_or_si128(_mm_cmpgt_epi16(moves, top), _mm_cmplt_epi16(moves, bottom)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(bad, zero)) != 0xFFFF)
            break;
        const __m128i put = kYDown ? _mm_sub_epi16(_mm_xor_si128(moves, flip), flip) : moves;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + 2 * i), _mm_packs_epi16(put, put));
        if constexpr (kYDown) {
            sums.Add(moves);
            if (sums.moves == LaneSums::kMoves)
                sums.Fold(*reach);
        }
    }
    if constexpr (kYDown)
        sums.Fold(*reach);
#endif
    for (; i < count; ++i) {
        const Record& r = all[i];
        if (r.kind != Kind::Stitch || std::abs(r.dx) > 127 || std::abs(r.dy) > 127)
            break;
        to[2 * i] = BYTE(r.dx);
        to[2 * i + 1] = BYTE(kYDown ? -r.dy : r.dy);
        if constexpr (kYDown)
            reach->Move(r.dx, r.dy);
    }
    return i;
}

} // namespace

std::size_t PutStitchPairs(std::span<const Record> records, BYTE* to) {
    return PutPairs<false>(records, to, nullptr);
}

std::size_t PutStitchPairsYDown(std::span<const Record> records, BYTE* to, Reach& reach) {
    return PutPairs<true>(records, to, &reach);
}

bool ExpFromRecords(const std::vector<Record>& records, CByteArray& exp) {
    // Straight into the array, at most six bytes a record (a colour change and its zero record);
    // only a cut move can need more, and then the array grows to keep six bytes for each record
    // after it.
    constexpr std::size_t kMostPerRecord = 6;
    std::size_t capacity = kMostPerRecord * records.size() + 16, size = 0, count = 0;
    exp.SetSize(INT_PTR(capacity));
    BYTE* out = exp.GetData();
    const auto put4 = [&](BYTE a, BYTE b, BYTE c, BYTE d) {
        out[size] = a, out[size + 1] = b, out[size + 2] = c, out[size + 3] = d;
        size += 4;
    };
    // The records' ends are kept apart: the bytes written could be anything to the compiler, the
    // list's own fields too, which it would then fetch again at every record.
    const Record* const all = records.data();
    const std::size_t total = records.size();
    const auto shortStitch = [](const Record& r) {
        return r.kind == Kind::Stitch && unsigned(r.dx) + 127u <= 254u && unsigned(r.dy) + 127u <= 254u;
    };
    // The program takes the data apart by the seam's rules, which drop a zero record after each
    // colour change and make a first stitch a jump: both were meant for records a converter adds
    // on its own. The data carries those records, so that every record of the file comes through:
    // a jump that does not move before a first stitch, and a zero record after each colour change.
    const auto firstKept = std::find_if(all, all + total, [](const Record& r) { return r.kind != Kind::Trim; });
    if (firstKept != all + total && firstKept->kind == Kind::Stitch)
        put4(0x80, 0x04, 0x00, 0x00);
    for (std::size_t i = 0; i < total; ++i) {
        const Record& r = all[i];
        if (shortStitch(r)) {
            // A run of stitches, two bytes each, in a loop of its own.
            BYTE* to = out + size;
            std::size_t end = i;
            do {
                to[0] = BYTE(all[end].dx), to[1] = BYTE(all[end].dy);
                to += 2;
            } while (++end < total && shortStitch(all[end]));
            count += end - i;
            size = std::size_t(to - out);
            i = end - 1;
            if (count > kMaxRecords)
                break;
            continue;
        }
        const bool plain = r.kind == Kind::ColorChange || r.kind == Kind::Trim ||
                           (std::abs(r.dx) <= 127 && std::abs(r.dy) <= 127);
        if (plain) {
            if (++count > kMaxRecords)
                break;
            switch (r.kind) {
            case Kind::Stitch:
                out[size] = BYTE(r.dx), out[size + 1] = BYTE(r.dy);
                size += 2;
                break;
            case Kind::Jump:
                put4(0x80, 0x04, BYTE(r.dx), BYTE(r.dy));
                break;
            case Kind::ColorChange:
                put4(0x80, 0x01, 0x00, 0x00);
                out[size] = 0x00, out[size + 1] = 0x00;
                size += 2;
                break;
            case Kind::Trim:
                break;
            }
            continue;
        }
        const std::size_t after = kMostPerRecord * (total - i - 1) + 16;
        CutMove(r.kind, r.dx, r.dy, [&](Kind kind, int dx, int dy) {
            if (++count > kMaxRecords)
                return;
            if (size + kMostPerRecord + after > capacity) {
                capacity = std::max(2 * capacity, size + kMostPerRecord + after);
                exp.SetSize(INT_PTR(capacity));
                out = exp.GetData();
            }
            AppendExp(out, size, kind, dx, dy);
        });
        if (count > kMaxRecords)
            break;
    }
    if (count > kMaxRecords) {
        exp.RemoveAll();
        return false;
    }
    exp.SetSize(INT_PTR(size));
    return true;
}

std::size_t BlockCount(const std::vector<Record>& records) {
    return 1 + std::size_t(std::count_if(records.begin(), records.end(),
                                         [](const Record& r) { return r.kind == Kind::ColorChange; }));
}

Box Extents(const std::vector<Record>& records) {
    Box box;
    long long x = 0, y = 0;
    long long minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Record& r : records) {
        x += r.dx;
        y += r.dy;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const auto clamp = [](long long v) { return int(std::clamp<long long>(v, INT_MIN / 4, INT_MAX / 4)); };
    box.minX = clamp(minX);
    box.minY = clamp(minY);
    box.maxX = clamp(maxX);
    box.maxY = clamp(maxY);
    return box;
}

bool IsLongMove(const std::vector<Record>& records, std::size_t from, std::size_t to) {
    long long sx = 0, sy = 0;
    bool allFull = true;
    for (std::size_t i = from; i < to; ++i) {
        sx += records[i].dx;
        sy += records[i].dy;
        allFull = allFull && std::max(std::abs(records[i].dx), std::abs(records[i].dy)) == 127;
    }
    // Full jumps followed by a stitch are the pieces of one long stitch: no trim inside an object.
    if (allFull && to < records.size() && records[to].kind == Kind::Stitch)
        return false;
    return std::max(std::llabs(sx), std::llabs(sy)) > 127;
}

Summary Summarize(const std::vector<Record>& records) {
    Summary summary;
    long long x = 0, y = 0;
    long long minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Counts in locals (a count in memory, one record after the other, waits on its own store),
    // of the other kinds only: nearly every record is a stitch.
    std::size_t jumps = 0, colorChanges = 0, trims = 0;
    for (const Record& r : records) {
        x += r.dx;
        y += r.dy;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        if (r.kind != Kind::Stitch) {
            jumps += r.kind == Kind::Jump;
            colorChanges += r.kind == Kind::ColorChange;
            trims += r.kind == Kind::Trim;
        }
    }
    const auto clamp = [](long long v) { return int(std::clamp<long long>(v, INT_MIN / 4, INT_MAX / 4)); };
    summary.box = {clamp(minX), clamp(minY), clamp(maxX), clamp(maxY)};
    summary.stitches = records.size() - jumps - colorChanges - trims;
    summary.jumps = jumps;
    summary.colorChanges = colorChanges;
    summary.trims = trims;
    summary.blocks = 1 + summary.colorChanges;
    return summary;
}

int NearestEntry(COLORREF color, std::span<const COLORREF> table, int skip, const std::function<bool(int)>& usable) {
    return ColorDistance::Nearest(color, table, skip, usable);
}

void PutU16(Bytes& out, std::size_t at, unsigned value) {
    out[at] = BYTE(value);
    out[at + 1] = BYTE(value >> 8);
}
void PutU32(Bytes& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = BYTE(value >> (8 * i));
}
void PutU16BE(Bytes& out, std::size_t at, unsigned value) {
    out[at] = BYTE(value >> 8);
    out[at + 1] = BYTE(value);
}
void PutU32BE(Bytes& out, std::size_t at, std::uint32_t value) {
    PutU16BE(out, at, value >> 16);
    PutU16BE(out, at + 2, value & 0xFFFF);
}
void AppendU16(Bytes& out, unsigned value) {
    out.push_back(BYTE(value));
    out.push_back(BYTE(value >> 8));
}
void AppendU32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE(value >> (8 * i)));
}

namespace {

// A picture is drawn on a canvas of a byte a pixel, rows top first, 0 where no line passes and
// else the value of the last line drawn through: plain stores, where setting bits and nibbles in
// place would make every pixel wait for the one before it in the same byte. The canvas goes
// into the picture's bytes once all is drawn.
//
// The line's pixels are those of the error-stepping loop below, which moves along the longer axis
// at every step and along the shorter one, at step j of n, to floor((2 * shorter * j + n) / (2 * n)).
// Lines of up to kShort steps (nearly all: most stitches span a few pixels) take their pixels from
// a table of that, always the same stores (the end pixel again after the end), so that neither
// the steps nor the loop's end wait on a guess.

// A canvas pixel: not a character type, so that the compiler knows a pixel's store changes no
// table, pointer or count the drawing reads (a byte store could be any of them).
enum class Ink : std::uint8_t {};

constexpr int kShort = 7;
struct ShortSteps {
    BYTE along[kShort + 1][kShort + 1][kShort + 1]{}; // [n][shorter][j]: the shorter axis's offset
    constexpr ShortSteps() {
        for (int n = 1; n <= kShort; ++n)
            for (int shorter = 0; shorter <= n; ++shorter)
                for (int j = 0; j <= kShort; ++j) {
                    const int k = std::min(j, n);
                    along[n][shorter][j] = BYTE((2 * shorter * k + n) / (2 * n));
                }
    }
};
constexpr ShortSteps kShortSteps;

// The kShort + 1 stores of every short line on a canvas of one width, as offsets from the line's
// first pixel, by the line's steps (dc, dr): a line is then one look-up and its stores.
class ShortLines {
public:
    static constexpr int kSide = 2 * kShort + 1;
    explicit ShortLines(int width) : m_offsets(std::size_t(kSide * kSide * (kShort + 1))) {
        for (int dc = -kShort; dc <= kShort; ++dc)
            for (int dr = -kShort; dr <= kShort; ++dr) {
                const int n = std::max(std::abs(dc), std::abs(dr));
                const bool columnsLonger = std::abs(dc) >= std::abs(dr);
                const int sc = dc > 0 ? 1 : -1, rowStep = (dr > 0 ? 1 : -1) * width;
                const int longStep = columnsLonger ? sc : rowStep, shortStep = columnsLonger ? rowStep : sc;
                const BYTE* along = kShortSteps.along[n][columnsLonger ? std::abs(dr) : std::abs(dc)];
                int* offsets = &m_offsets[Index(dc, dr)];
                for (int j = 0; j <= kShort; ++j)
                    offsets[j] = std::min(j, n) * longStep + along[j] * shortStep;
            }
    }
    static bool Fits(int dc, int dr) {
        return unsigned(dc + kShort) <= unsigned(2 * kShort) && unsigned(dr + kShort) <= unsigned(2 * kShort);
    }
    const int* Of(int dc, int dr) const { return &m_offsets[Index(dc, dr)]; }

private:
    static std::size_t Index(int dc, int dr) {
        return std::size_t(((dc + kShort) * kSide + dr + kShort) * (kShort + 1));
    }
    std::vector<int> m_offsets;
};

// A line longer than ShortLines takes.
void DrawLongLine(Ink* canvas, int width, int c0, int r0, int c1, int r1, Ink value) {
    Ink* at = canvas + std::ptrdiff_t(r0) * width + c0;
    const int dc = std::abs(c1 - c0), dr = -std::abs(r1 - r0);
    const int sc = c0 < c1 ? 1 : -1, sr = r0 < r1 ? 1 : -1;
    const std::ptrdiff_t rowStep = sr * std::ptrdiff_t(width);
    const int n = std::max(dc, -dr);
    int error = dc + dr;
    // The steps are taken without branches (which axis moves is a coin toss to the processor),
    // as many as the longer axis has pixels.
    for (int left = n; left > 0; --left) {
        *at = value;
        const int e2 = 2 * error;
        const int alongC = -int(e2 >= dr), alongR = -int(e2 <= dc);
        error += (dr & alongC) + (dc & alongR);
        at += (sc & alongC) + (rowStep & std::ptrdiff_t(alongR));
    }
    *at = value;
}

void PutCanvas(const Picture& picture, const Ink* canvas) {
    for (int r = 0; r < picture.height; ++r)
        for (int c = 0; c < picture.width; ++c) {
            const BYTE value = BYTE(canvas[std::size_t(r) * std::size_t(picture.width) + std::size_t(c)]);
            if (value == 0)
                continue;
            if (picture.layout == Picture::Layout::Rows) {
                picture.bytes[std::size_t(r) * picture.stride + std::size_t(c / 8)] |= BYTE(0x80 >> (c % 8));
            } else {
                const int up = picture.height - 1 - r;
                BYTE& cell = picture.bytes[std::size_t(c) * picture.stride + std::size_t(up / 2)];
                cell = up % 2 == 0 ? BYTE((cell & 0x0F) | value << 4) : BYTE((cell & 0xF0) | value);
            }
        }
}

struct PicturePixel {
    int c, r;
};

// One picture a stitch of a block is drawn into.
struct PictureTarget {
    Ink* canvas;
    PicturePixel* last; // the picture's last pixel drawn, where the picture keeps values
};

// The stitches drawn into the pictures of one size: targets[first[b], first[b + 1]) are the
// pictures of block b, the last list those of the blocks past every picture's own block.
template <class PixelOf>
void DrawOneSize(const std::vector<Record>& records, PixelOf&& pixelOf, int width,
                 const std::vector<PictureTarget>& targets, const std::vector<std::size_t>& first) {
    const ShortLines shortLines(width);
    const std::size_t lists = first.size() - 1;
    long long x = 0, y = 0;
    PicturePixel at{0, 0};
    // Whether `at` is the pixel of the current position: positions between stitches (a run of
    // jumps) may lie outside the box and are never looked up.
    bool known = false;
    std::size_t current = 0;
    const PictureTarget* begin = targets.data() + first[0];
    const PictureTarget* end = targets.data() + first[std::min<std::size_t>(1, lists)];
    for (const Record& r : records) {
        if (r.kind != Kind::Stitch) {
            x += r.dx;
            y += r.dy;
            if (r.dx != 0 || r.dy != 0)
                known = false;
            if (r.kind == Kind::ColorChange) {
                ++current;
                const std::size_t list = std::min(current, lists - 1);
                begin = targets.data() + first[list];
                end = targets.data() + first[list + 1];
            }
            continue;
        }
        if (!known)
            at = pixelOf(x, y);
        x += r.dx;
        y += r.dy;
        const PicturePixel to = pixelOf(x, y);
        known = true;
        const Ink value = Ink(1 + int(current % 15));
        for (const PictureTarget* t = begin; t != end; ++t) {
            // Most stitches are shorter than a pixel: one already set is not set again. Where a
            // pixel is a bit (no last value to keep), setting it again changes nothing and costs
            // less than the guess whether to.
            if (t->last != nullptr) {
                PicturePixel& lastPixel = *t->last;
                if (at.c == to.c && at.r == to.r && at.c == lastPixel.c && at.r == lastPixel.r)
                    continue;
                lastPixel = to;
            }
            if (ShortLines::Fits(to.c - at.c, to.r - at.r)) {
                Ink* from = t->canvas + std::ptrdiff_t(at.r) * width + at.c;
                const int* offsets = shortLines.Of(to.c - at.c, to.r - at.r);
                for (int j = 0; j <= kShort; ++j)
                    from[offsets[j]] = value;
            } else {
                DrawLongLine(t->canvas, width, at.c, at.r, to.c, to.r, value);
            }
        }
        at = to;
    }
}

// A layer of pictures of one size drawn in one walk: canvasOf[list] is the canvas of the blocks
// of the list (as DrawOneSize's lists), a scratch canvas where the layer has no picture of those
// blocks. A layer that keeps values is one picture of the whole design, with its last pixel. A
// layer of 1-bit pictures also has each list's picture (none for the scratch canvas), which
// DrawBitsInLanes sets without the canvas.
struct PictureLayer {
    const int* columns; // by x - box.minX
    const int* rows;    // by box.maxY - y
    int width, height;
    const ShortLines* shortLines;
    std::vector<Ink*> canvasOf;
    PicturePixel* last = nullptr;
    std::vector<const Picture*> pictureOf;
};

// Pictures drawn in one walk, each stitch setting the pixels at its ends at once and the longer
// lines, a list of a chunk at a time, drawn after in full. 1-bit pictures (kValues false), where
// the order of the lines does not matter, take only the end pixel (the stitch before set the
// start). Pictures that keep values take both ends and the rule of DrawOneSize, their list drawn
// before each colour change: within a block every line leaves the same value, so that the last
// line through a pixel leaves it as drawing in sewing order would. kLayers: the layer count,
// known to the compiler for the usual few (0: any).
template <std::size_t kLayers, bool kValues>
void DrawLayers(const std::vector<Record>& records, const Box& box, const std::vector<PictureLayer>& layers) {
    const std::size_t count = kLayers > 0 ? kLayers : layers.size(), lists = layers.front().canvasOf.size();
    struct Longer {
        Ink* from;
        std::uint32_t layer;
        int dc, dr;
    };
    constexpr std::size_t kChunk = 128;
    std::vector<Longer> longer(kChunk + count);
    std::size_t pending = 0;
    std::size_t block = 0;
    Ink value = Ink(1);
    const auto drawLonger = [&] {
        for (std::size_t i = 0; i < pending; ++i) {
            const Longer& l = longer[i];
            if (ShortLines::Fits(l.dc, l.dr)) {
                const int* offsets = layers[l.layer].shortLines->Of(l.dc, l.dr);
                for (int j = 1; j < kShort; ++j)
                    l.from[offsets[j]] = value;
            } else {
                DrawLongLine(l.from, layers[l.layer].width, 0, 0, l.dc, l.dr, value);
            }
        }
        pending = 0;
    };
    struct Pen {
        Ink* canvas;
        int c, r; // the pixel of the current position
    };
    std::conditional_t<kLayers == 0, std::vector<Pen>, std::array<Pen, kLayers>> pens{};
    if constexpr (kLayers == 0)
        pens.resize(count);
    for (std::size_t k = 0; k < count; ++k)
        pens[k].canvas = layers[k].canvasOf[0];
    long long x = 0, y = 0;
    // Whether the pens hold the current position's pixels (for 1-bit pictures: set in the
    // current block's canvases).
    bool known = false;
    for (const Record& r : records) {
        if (r.kind != Kind::Stitch) {
            x += r.dx;
            y += r.dy;
            if (r.dx != 0 || r.dy != 0)
                known = false;
            if (r.kind == Kind::ColorChange) {
                if constexpr (kValues)
                    drawLonger();
                ++block;
                value = kValues ? Ink(1 + block % 15) : Ink(1);
                for (std::size_t k = 0; k < count; ++k)
                    pens[k].canvas = layers[k].canvasOf[std::min(block, lists - 1)];
                known = false;
            }
            continue;
        }
        if (!known) {
            for (std::size_t k = 0; k < count; ++k) {
                Pen& pen = pens[k];
                pen.c = layers[k].columns[x - box.minX];
                pen.r = layers[k].rows[box.maxY - y];
                if constexpr (!kValues)
                    pen.canvas[std::ptrdiff_t(pen.r) * layers[k].width + pen.c] = value;
            }
            known = true;
        }
        x += r.dx;
        y += r.dy;
        const std::size_t atX = std::size_t(x - box.minX), atY = std::size_t(box.maxY - y);
        for (std::size_t k = 0; k < count; ++k) {
            const PictureLayer& layer = layers[k];
            Pen& pen = pens[k];
            const int c = layer.columns[atX], row = layer.rows[atY];
            const int dc = c - pen.c, dr = row - pen.r;
            Ink* from = pen.canvas + std::ptrdiff_t(pen.r) * layer.width + pen.c;
            bool drawn = true;
            if constexpr (kValues) {
                PicturePixel& last = *layer.last;
                drawn = !(dc == 0 && dr == 0 && pen.c == last.c && pen.r == last.r);
                if (drawn) {
                    last = {c, row};
                    from[0] = value;
                    from[std::ptrdiff_t(dr) * layer.width + dc] = value;
                }
            } else {
                from[std::ptrdiff_t(dr) * layer.width + dc] = value;
            }
            longer[pending] = {from, std::uint32_t(k), dc, dr};
            // Without a branch: whether a line is longer is a coin toss at the larger sizes.
            pending += std::size_t(drawn && std::max(std::abs(dc), std::abs(dr)) > 1);
            pen.c = c;
            pen.r = row;
        }
        if (pending >= kChunk)
            drawLonger();
    }
    drawLonger();
}

#if defined(__SSE2__)
// The 1-bit layers drawn at once, up to eight, in the 16-bit lanes of a register (DrawBitsInLanes).
constexpr std::size_t kLanes = 8;

// A line of at most kShort steps lies in a box of 8 x 8 pixels from its least column and row:
// its pixels there, for each of the 8 columns of a strip of 8 the box can start at, as the box's
// rows in the pairs of strips of BitStrips (two bytes a row: the part in the box's first strip,
// bit c its column c, and the part in the strip to the right). Its pixels are those of
// ShortLines. The last entry draws nothing.
struct alignas(16) StripShape {
    BYTE rows[16]{};
};
struct StripShapes {
    static constexpr int kSide = 2 * kShort + 1;
    static constexpr std::size_t kNone = std::size_t(kSide * kSide * 8);
    StripShape shapes[kNone + 1]{};
    constexpr StripShapes() {
        for (int dc = -kShort; dc <= kShort; ++dc)
            for (int dr = -kShort; dr <= kShort; ++dr) {
                const int ac = dc < 0 ? -dc : dc, ar = dr < 0 ? -dr : dr;
                const int n = std::max(ac, ar);
                const bool columnsLonger = ac >= ar;
                const int sc = dc > 0 ? 1 : -1, sr = dr > 0 ? 1 : -1;
                for (int j = 0; j <= n; ++j) {
                    const int across = kShortSteps.along[n][columnsLonger ? ar : ac][j];
                    const int c = (columnsLonger ? j : across) * sc - std::min(dc, 0);
                    const int r = (columnsLonger ? across : j) * sr - std::min(dr, 0);
                    for (int first = 0; first < 8; ++first) {
                        StripShape& shape = shapes[Index(dc, dr) + std::size_t(first)];
                        const int at = c + first;
                        shape.rows[2 * r + at / 8] |= BYTE(1 << (at % 8));
                    }
                }
            }
    }
    static constexpr std::size_t Index(int dc, int dr) {
        return std::size_t(((dc + kShort) * kSide + dr + kShort) * 8);
    }
};
constexpr StripShapes kStripShapes;

// Each strip byte as eight bytes of 0xFF where its bits are set, bit c byte c; and as a byte of a
// 1-bit picture's row, leftmost pixel in the highest bit.
struct StripBytes {
    std::uint64_t of[256]{};
    BYTE reversed[256]{};
    constexpr StripBytes() {
        for (unsigned bits = 0; bits < 256; ++bits)
            for (unsigned c = 0; c < 8; ++c)
                if ((bits >> c) & 1) {
                    of[bits] |= std::uint64_t(0xFF) << (8 * c);
                    reversed[bits] |= BYTE(0x80 >> c);
                }
    }
};
constexpr StripBytes kStripBytes;

// A 1-bit canvas as DrawBitsInLanes draws it: strips of 8 columns, a byte a row (bit c the strip's
// column c), in pairs of strips, one from each strip, that hold a row in two bytes side by side
// (the strip's and the next one's), so that a short line is the 16 bytes of its box's rows in the
// pair of its first strip; 8 rows more than the canvas for the box of a line at the bottom edge.
// Copies (two or four), taken by turns stitch by stitch: a line's bytes overlap some of the last
// lines', and the processor then waits for those lines' stores to be done before it reads. The
// bytes are the caller's, SizeOf of them, cleared, and 16 more past them that the strips may read.
class BitStrips {
public:
    BitStrips(int width, int height, int copies, BYTE* bytes)
        : m_width(width), m_height(height), m_copies(copies), m_pairBytes(2 * (height + 8)),
          m_copyBytes(StripsOf(width) * m_pairBytes), m_bytes(bytes) {}
    static long long SizeOf(int width, int height, int copies) {
        return (long long)copies * StripsOf(width) * 2 * (height + 8);
    }
    int PairBytes() const { return m_pairBytes; }
    int CopyBytes() const { return m_copyBytes; }
    // A line longer than StripShapes takes: the pixels of DrawLongLine. Out of the drawing loops,
    // which it would crowd out of the registers.
    [[gnu::noinline]] void DrawLongLine(int c, int r, int c1, int r1) {
        const int dc = std::abs(c1 - c), dr = -std::abs(r1 - r);
        const int sc = c < c1 ? 1 : -1, sr = r < r1 ? 1 : -1;
        int error = dc + dr;
        for (int left = std::max(dc, -dr);; --left) {
            m_bytes[std::size_t((c >> 3) * m_pairBytes + 2 * r)] |= BYTE(1 << (c & 7));
            if (left == 0)
                break;
            const int e2 = 2 * error;
            if (e2 >= dr)
                error += dr, c += sc;
            if (e2 <= dc)
                error += dc, r += sr;
        }
    }
    // The pixels set given the value in a canvas of a byte a pixel, rows top first; taken out of
    // the strips when `clear`.
    void PutInto(Ink* canvas, Ink value, bool clear) {
        const std::uint64_t fill = std::uint64_t(value) * 0x0101010101010101u;
        for (int strip = 0; strip * 8 < m_width; ++strip) {
            const int columns = std::min(8, m_width - strip * 8);
            for (int row = 0; row < m_height; ++row) {
                unsigned bits = Bits(strip, row);
                Ink* to = canvas + std::ptrdiff_t(row) * m_width + strip * 8;
                if (columns == 8) {
                    // The strip's eight pixels at once, without a guess per pixel.
                    const std::uint64_t mask = kStripBytes.of[bits];
                    std::uint64_t pixels;
                    std::memcpy(&pixels, to, sizeof pixels);
                    pixels = (pixels & ~mask) | (fill & mask);
                    std::memcpy(to, &pixels, sizeof pixels);
                } else {
                    for (int c = 0; bits != 0 && c < columns; ++c, bits >>= 1)
                        if (bits & 1)
                            to[c] = value;
                }
            }
        }
        if (clear)
            Clear();
    }
    void Clear() { std::fill(m_bytes, m_bytes + SizeOf(m_width, m_height, m_copies), BYTE(0)); }
    // The pixels set into a 1-bit picture of the strips' size, without a canvas.
    void PutRows(const Picture& picture) const {
        for (int strip = 0; strip * 8 < m_width; ++strip) {
            const unsigned inside = (1u << std::min(8, m_width - strip * 8)) - 1;
            for (int row = 0; row < m_height; ++row)
                picture.bytes[std::size_t(row) * picture.stride + std::size_t(strip)] |=
                    kStripBytes.reversed[Bits(strip, row) & inside];
        }
    }

private:
    static int StripsOf(int width) { return (width + 7) / 8; }
    // A row of a strip: its bits in both copies, in the pair of the strip and the one before.
    unsigned Bits(int strip, int row) const {
        unsigned bits = 0;
        for (int copy = 0; copy < m_copies; ++copy) {
            const BYTE* at = m_bytes + copy * m_copyBytes + strip * m_pairBytes + 2 * row;
            bits |= at[0] | (strip > 0 ? at[1 - m_pairBytes] : 0);
        }
        return bits;
    }
    int m_width, m_height, m_copies, m_pairBytes, m_copyBytes;
    BYTE* m_bytes;
};

// The strips of each layer, one after the other in one run of bytes, with four copies where they
// fit the lanes' offsets; at[k] the offset of layer k's. A layer's strips are set into the canvas
// of its list (or its 1-bit picture; nothing for a scratch canvas) when the list changes, and
// cleared.
struct LayerStrips {
    std::span<const PictureLayer> layers;
    std::vector<BitStrips> strips;
    std::vector<std::size_t> at;
    std::vector<BYTE> bytes;
    LayerStrips(std::span<const PictureLayer> of, int copies) : layers(of) {
        std::size_t size = 0;
        for (const PictureLayer& l : layers) {
            at.push_back(size);
            size += std::size_t(BitStrips::SizeOf(l.width, l.height, copies));
        }
        bytes.assign(size + 16, 0);
        for (std::size_t k = 0; k < layers.size(); ++k)
            strips.emplace_back(layers[k].width, layers[k].height, copies, bytes.data() + at[k]);
    }
    // The copies the layers' strips take (0: too many bytes for the lanes' offsets). The pixels'
    // columns and rows take signed 16-bit lanes.
    static int CopiesFor(std::span<const PictureLayer> layers) {
        if (layers.empty() || layers.size() > kLanes)
            return 0;
        long long size = 0;
        for (const PictureLayer& l : layers) {
            if (l.width <= 0 || l.height <= 0 || l.width > 0x7FFF || l.height > 0x7FFF)
                return 0;
            size += BitStrips::SizeOf(l.width, l.height, 1);
        }
        return 4 * size <= 0xFFFF ? 4 : 2 * size <= 0xFFFF ? 2 : 0;
    }
    // Layer k's strips into the list's canvas or picture, with the value where it keeps values.
    void Put(std::size_t k, std::size_t list, Ink value) {
        const PictureLayer& l = layers[k];
        if (l.pictureOf.empty())
            strips[k].PutInto(l.canvasOf[list], value, false);
        else if (l.pictureOf[list] != nullptr)
            strips[k].PutRows(*l.pictureOf[list]);
        strips[k].Clear();
    }
};

// Puts a line's 16 bytes of StripShapes at its box in the strips.
inline void OrStripShape(const BYTE* shape, BYTE* at) {
    const __m128i words = _mm_load_si128(reinterpret_cast<const __m128i*>(shape));
    __m128i* to = reinterpret_cast<__m128i*>(at);
    _mm_storeu_si128(to, _mm_or_si128(_mm_loadu_si128(to), words));
}

// The lanes of a coordinate's entry in DrawBitsInLanes's tables: a lane a layer, the layers
// rounded up to a power of two, so that a register takes the entries of several stitches.
constexpr std::size_t LaneWidthOf(std::size_t layers) {
    return layers <= 1 ? 1 : layers <= 2 ? 2 : layers <= 4 ? 4 : kLanes;
}

// The bits of _mm_movemask_epi8 of the first `lanes` lanes that hold a layer, two a lane.
constexpr int LayerLaneBits(std::size_t width, std::size_t layers, std::size_t lanes) {
    int bits = 0;
    for (std::size_t j = 0; j < lanes; ++j)
        if (j % width < layers)
            bits |= 3 << (2 * j);
    return bits;
}

// The entries at[0, kCount) of a table of kWidth lanes an entry, side by side from the lowest
// lane; the lanes above them 0.
template <std::size_t kWidth, std::size_t kCount>
[[gnu::always_inline]] inline __m128i LoadLaneEntries(const std::array<std::int16_t, kWidth>* table, const std::ptrdiff_t* at) {
    static_assert(kWidth * kCount <= kLanes);
    if constexpr (kWidth == kLanes) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(table[at[0]].data()));
    } else if constexpr (kWidth == 4) {
        const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(table[at[0]].data()));
        if constexpr (kCount == 1)
            return low;
        else
            return _mm_unpacklo_epi64(low, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(table[at[1]].data())));
    } else if constexpr (kWidth == 2) {
        const auto word = [&](std::size_t s) {
            std::int32_t both;
            std::memcpy(&both, table[at[s]].data(), sizeof both);
            return _mm_cvtsi32_si128(both);
        };
        if constexpr (kCount == 1)
            return word(0);
        else
            return _mm_unpacklo_epi64(_mm_unpacklo_epi32(word(0), word(1)), _mm_unpacklo_epi32(word(2), word(3)));
    } else {
        __m128i lanes = _mm_cvtsi32_si128(std::uint16_t(table[at[0]][0]));
        [&]<std::size_t... s>(std::index_sequence<s...>) {
            ((lanes = _mm_insert_epi16(lanes, table[at[s + 1]][0], int(s + 1))), ...);
        }(std::make_index_sequence<kCount - 1>{});
        return lanes;
    }
}

// The layers as DrawLayers draws them onto BitStrips, several at once in the lanes of a register:
// a position's pixels in every layer come from one look-up in a table of columns and one of rows,
// and each stitch's line in every layer, its two ends and what lies between, is the two words of
// StripShapes that its steps and first column choose, put at the byte of its box without a
// branch. The rare longer line is drawn at once, pixel by pixel. Where the layers leave lanes
// free, a register takes consecutive stitches of a run side by side (the pen's pixels before each
// the pixels after the one before), each of them into the next copy of the strips. Layers that keep values (kValues) draw a block's lines into their strips and put them
// into the canvas with the block's value at its end (within a block every line leaves the same
// value), and skip a stitch as DrawLayers does: one that stays on the pixel of the last line
// drawn. That takes the stitches one by one; but once a single layer has drawn a line in the
// block, a stitch it would skip sets a bit of the block's strips that is set already, so that the
// rest of its run goes as 1-bit layers go.
template <std::size_t kLayers, bool kValues>
void DrawBitsInLanes(const std::vector<Record>& records, const Box& box, const std::vector<PictureLayer>& layers) {
    constexpr std::size_t kWidth = LaneWidthOf(kLayers);
    constexpr std::size_t kSide = kValues && kLayers > 1 ? 1 : kLanes / kWidth; // stitches a register takes
    const std::size_t lists = layers.front().canvasOf.size();
    using Entry = std::array<std::int16_t, kWidth>;
    const auto table = [&](std::size_t size, auto&& of) {
        std::vector<Entry> entries(size);
        for (std::size_t i = 0; i < size; ++i)
            for (std::size_t k = 0; k < kLayers; ++k)
                entries[i][k] = std::int16_t(of(layers[k], i));
        return entries;
    };
    const std::vector<Entry> columns =
        table(std::size_t(box.Width()) + 1, [](const PictureLayer& l, std::size_t i) { return l.columns[i]; });
    const std::vector<Entry> rows =
        table(std::size_t(box.Height()) + 1, [](const PictureLayer& l, std::size_t i) { return l.rows[i]; });

    const int copies = LayerStrips::CopiesFor(layers);
    LayerStrips all(layers, copies);
    // Each lane's sizes and strips: those of its layer; the copy of the stitch it holds, in turns
    // by the steps of kSide stitches.
    alignas(16) std::int16_t pairLanes[kLanes] = {}, copyLanes[kLanes] = {}, baseLanes[kLanes] = {},
                             slotLanes[2][kLanes] = {};
    for (std::size_t j = 0; j < kLanes; ++j) {
        const std::size_t k = j % kWidth;
        if (k >= kLayers)
            continue;
        const BitStrips& strips = all.strips[k];
        pairLanes[j] = std::int16_t(strips.PairBytes());
        copyLanes[j] = std::int16_t(strips.CopyBytes());
        baseLanes[j] = std::int16_t(all.at[k]);
        for (std::size_t turn = 0; turn < 2; ++turn)
            slotLanes[turn][j] =
                std::int16_t(((j / kWidth + turn * kSide) % std::size_t(copies)) * std::size_t(strips.CopyBytes()));
    }
    const BYTE* shapes = reinterpret_cast<const BYTE*>(kStripShapes.shapes);
    BYTE* into = all.bytes.data();
    const __m128i bases = _mm_load_si128(reinterpret_cast<const __m128i*>(baseLanes));
    const __m128i slotCopies = _mm_add_epi16(bases, _mm_load_si128(reinterpret_cast<const __m128i*>(slotLanes[0])));
    const __m128i otherSlots = _mm_xor_si128(
        slotCopies, _mm_add_epi16(bases, _mm_load_si128(reinterpret_cast<const __m128i*>(slotLanes[1]))));
    __m128i slots = slotCopies;
    std::size_t block = 0;

    const __m128i pairSizes = _mm_load_si128(reinterpret_cast<const __m128i*>(pairLanes));
    const __m128i copySizes = _mm_load_si128(reinterpret_cast<const __m128i*>(copyLanes));
    const __m128i seven = _mm_set1_epi16(7);
    // Byte offsets into the shapes, 16 an entry.
    const __m128i shapeColumn = _mm_set1_epi16(std::int16_t(sizeof(StripShape) * 8 * StripShapes::kSide));
    const __m128i shapeCentre = _mm_set1_epi16(std::int16_t(sizeof(StripShape) * StripShapes::Index(0, 0)));
    const __m128i none = _mm_set1_epi16(std::int16_t(sizeof(StripShape) * StripShapes::kNone));
    // The pen's pixels in the lowest lanes; the last line's end in each layer (kValues).
    __m128i penC = _mm_setzero_si128(), penR = _mm_setzero_si128(), single = _mm_setzero_si128();
    __m128i lastC = _mm_set1_epi16(-1), lastR = _mm_set1_epi16(-1);
    // The position as the tables take it: x - box.minX, box.maxY - y.
    std::ptrdiff_t atX = -std::ptrdiff_t(box.minX), atY = box.maxY;
    const Record* r = records.data();
    const Record* const end = r + records.size();
    // The next kCount stitches; with kSkip (one stitch) as DrawLayers skips: whether it stayed.
    const auto step = [&](auto count, auto skipping) {
        constexpr std::size_t kCount = decltype(count)::value;
        constexpr bool kSkip = decltype(skipping)::value;
        static_assert(!kSkip || kCount == 1);
        std::ptrdiff_t xs[kCount], ys[kCount];
        for (std::size_t s = 0; s < kCount; ++s) {
            atX += r[s].dx;
            atY -= r[s].dy;
            xs[s] = atX;
            ys[s] = atY;
        }
        r += kCount;
        const __m128i c1 = LoadLaneEntries<kWidth, kCount>(columns.data(), xs);
        const __m128i r1 = LoadLaneEntries<kWidth, kCount>(rows.data(), ys);
        __m128i c0 = penC, r0 = penR, copy; // copy: each lane's strips and copy in the bytes
        if constexpr (kCount > 1) {
            c0 = _mm_or_si128(_mm_slli_si128(c1, 2 * kWidth), penC);
            r0 = _mm_or_si128(_mm_slli_si128(r1, 2 * kWidth), penR);
            penC = _mm_srli_si128(c1, 16 - 2 * kWidth);
            penR = _mm_srli_si128(r1, 16 - 2 * kWidth);
            copy = slots;
            slots = _mm_xor_si128(slots, otherSlots);
        } else {
            penC = c1;
            penR = r1;
            single = _mm_xor_si128(single, copySizes);
            copy = _mm_add_epi16(bases, single);
        }
        const __m128i dc = _mm_sub_epi16(c1, c0), dr = _mm_sub_epi16(r1, r0);
        const __m128i zero = _mm_setzero_si128();
        const __m128i steps = _mm_max_epi16(_mm_max_epi16(dc, _mm_sub_epi16(zero, dc)),
                                            _mm_max_epi16(dr, _mm_sub_epi16(zero, dr)));
        const __m128i far = _mm_cmpgt_epi16(steps, seven);
        const __m128i firstColumn = _mm_min_epi16(c0, c1), firstRow = _mm_min_epi16(r0, r1);
        const __m128i byteAt = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(firstColumn, 3), pairSizes),
                                             _mm_add_epi16(_mm_add_epi16(firstRow, firstRow), copy));
        const __m128i shape =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(dc, shapeColumn), _mm_slli_epi16(dr, 7)),
                          _mm_add_epi16(_mm_slli_epi16(_mm_and_si128(firstColumn, seven), 4), shapeCentre));
        __m128i skip = far;
        int stayed = 0;
        if constexpr (kSkip) {
            const __m128i stays = _mm_and_si128(
                _mm_cmpeq_epi16(steps, zero), _mm_and_si128(_mm_cmpeq_epi16(c0, lastC), _mm_cmpeq_epi16(r0, lastR)));
            lastC = _mm_or_si128(_mm_and_si128(stays, lastC), _mm_andnot_si128(stays, c1));
            lastR = _mm_or_si128(_mm_and_si128(stays, lastR), _mm_andnot_si128(stays, r1));
            skip = _mm_or_si128(skip, stays);
            stayed = _mm_movemask_epi8(stays);
        }
        alignas(16) std::uint16_t shapeWords[kLanes], byteWords[kLanes];
        _mm_store_si128(reinterpret_cast<__m128i*>(shapeWords),
                        _mm_or_si128(_mm_andnot_si128(skip, shape), _mm_and_si128(skip, none)));
        _mm_store_si128(reinterpret_cast<__m128i*>(byteWords), byteAt);
        [&]<std::size_t... j>(std::index_sequence<j...>) {
            ((j % kWidth < kLayers ? OrStripShape(shapes + shapeWords[j], into + byteWords[j]) : void()),
             ...);
        }(std::make_index_sequence<kCount * kWidth>{});
        constexpr int kLaneBits = LayerLaneBits(kWidth, kLayers, kCount * kWidth);
        if (const int longer = _mm_movemask_epi8(far) & kLaneBits; longer != 0) [[unlikely]] {
            alignas(16) std::int16_t ends[4][kLanes];
            _mm_store_si128(reinterpret_cast<__m128i*>(ends[0]), c0);
            _mm_store_si128(reinterpret_cast<__m128i*>(ends[1]), r0);
            _mm_store_si128(reinterpret_cast<__m128i*>(ends[2]), c1);
            _mm_store_si128(reinterpret_cast<__m128i*>(ends[3]), r1);
            for (std::size_t j = 0; j < kCount * kWidth; ++j)
                if ((longer >> (2 * j)) & 1)
                    all.strips[j % kWidth].DrawLongLine(ends[0][j], ends[1][j], ends[2][j], ends[3][j]);
        }
        return stayed;
    };
    using One = std::integral_constant<std::size_t, 1>;
    using Side = std::integral_constant<std::size_t, kSide>;
    using Skipping = std::true_type;
    using Drawing = std::false_type;
    bool known = false; // as in DrawLayers
    bool fresh = true;  // no line drawn in the block yet (kValues)
    while (r != end) {
        if (r->kind != Kind::Stitch) {
            atX += r->dx;
            atY -= r->dy;
            if (r->dx != 0 || r->dy != 0)
                known = false;
            if (r->kind == Kind::ColorChange) {
                const std::size_t list = std::min(block, lists - 1), next = std::min(block + 1, lists - 1);
                for (std::size_t k = 0; k < kLayers; ++k)
                    if (kValues || layers[k].canvasOf[list] != layers[k].canvasOf[next])
                        all.Put(k, list, Ink(1 + block % 15));
                ++block;
                fresh = true;
            }
            ++r;
            continue;
        }
        if (!known) {
            penC = LoadLaneEntries<kWidth, 1>(columns.data(), &atX);
            penR = LoadLaneEntries<kWidth, 1>(rows.data(), &atY);
            known = true;
        }
        const auto stitch = [&] { return r != end && r->kind == Kind::Stitch; };
        if constexpr (kValues && kLayers > 1) {
            while (stitch())
                step(One{}, Skipping{});
            continue;
        } else if constexpr (kValues) {
            while (fresh && stitch())
                fresh = (step(One{}, Skipping{}) & 1) != 0;
        }
        // Whether the next kSide records are stitches (Kind::Stitch is 0).
        const auto side = [&]<std::size_t... s>(std::index_sequence<s...>) {
            return end - r >= std::ptrdiff_t(kSide) && (unsigned(r[s].kind) | ...) == 0;
        };
        while (side(std::make_index_sequence<kSide>{}))
            step(Side{}, Drawing{});
        while (stitch())
            step(One{}, Drawing{});
        if constexpr (kValues) {
            lastC = penC;
            lastR = penR;
        }
    }
    for (std::size_t k = 0; k < kLayers; ++k)
        all.Put(k, std::min(block, lists - 1), Ink(1 + block % 15));
}

template <bool kValues>
void DrawBitsInLanes(const std::vector<Record>& records, const Box& box, const std::vector<PictureLayer>& layers) {
    switch (layers.size()) {
    case 1:
        return DrawBitsInLanes<1, kValues>(records, box, layers);
    case 2:
        return DrawBitsInLanes<2, kValues>(records, box, layers);
    case 3:
        return DrawBitsInLanes<3, kValues>(records, box, layers);
    case 4:
        return DrawBitsInLanes<4, kValues>(records, box, layers);
    case 5:
        return DrawBitsInLanes<5, kValues>(records, box, layers);
    case 6:
        return DrawBitsInLanes<6, kValues>(records, box, layers);
    case 7:
        return DrawBitsInLanes<7, kValues>(records, box, layers);
    default:
        return DrawBitsInLanes<8, kValues>(records, box, layers);
    }
}
#endif

template <bool kValues>
void DrawLayers(const std::vector<Record>& records, const Box& box, const std::vector<PictureLayer>& layers) {
    switch (layers.size()) {
    case 0:
        break;
    case 1:
        DrawLayers<1, kValues>(records, box, layers);
        break;
    case 2:
        DrawLayers<2, kValues>(records, box, layers);
        break;
    case 3:
        DrawLayers<3, kValues>(records, box, layers);
        break;
    case 4:
        DrawLayers<4, kValues>(records, box, layers);
        break;
    default:
        DrawLayers<0, kValues>(records, box, layers);
    }
}

} // namespace

void DrawStitches(const std::vector<Record>& records, std::vector<Picture>& pictures) {
    DrawStitches(records, Extents(records), pictures);
}

void DrawStitches(const std::vector<Record>& records, const Box& box, std::vector<Picture>& pictures) {
    const double spanX = std::max(1, box.Width()), spanY = std::max(1, box.Height());
    // Every position lies in the box: the pixel of each coordinate is worked out once per picture
    // size, not per stitch and picture. Boxes too large for a table (no writer draws one) are
    // worked out as they come, every picture in sewing order.
    constexpr long long kMaxTable = 1 << 20;
    const bool tabled = box.Width() < kMaxTable && box.Height() < kMaxTable;
    struct Scale {
        int width, height;
        double factor;
        std::vector<int> columns, rows; // by x - minX, by maxY - y
        std::vector<Ink> scratch;      // where a layer draws the blocks it has no picture of
        int Column(long long v, const Box& b) const {
            return std::clamp(int((v - b.minX) * factor + 0.5), 0, width - 1);
        }
        int Row(long long v, const Box& b) const {
            return std::clamp(int((b.maxY - v) * factor + 0.5), 0, height - 1);
        }
    };
    std::vector<Scale> scales;
    std::vector<std::size_t> scaleOf(pictures.size(), SIZE_MAX);
    int lastBlock = -1;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        if (p.width <= 0 || p.height <= 0)
            continue;
        lastBlock = std::max(lastBlock, p.block);
        for (std::size_t s = 0; s < scales.size(); ++s)
            if (scales[s].width == p.width && scales[s].height == p.height)
                scaleOf[i] = s;
        if (scaleOf[i] != SIZE_MAX)
            continue;
        scaleOf[i] = scales.size();
        scales.push_back({p.width, p.height, std::min((p.width - 1) / spanX, (p.height - 1) / spanY), {}, {}, {}});
    }
    if (scales.empty())
        return;
    std::vector<PicturePixel> last(pictures.size(), {-1, -1});
    std::vector<std::vector<Ink>> canvases(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (scaleOf[i] != SIZE_MAX)
            canvases[i].assign(std::size_t(pictures[i].width) * std::size_t(pictures[i].height), Ink(0));
    const std::size_t lists = std::size_t(lastBlock + 2);
    bool bitsDrawn = false; // whether the 1-bit pictures are set already
    const auto inList = [&](std::size_t i, std::size_t list) {
        return pictures[i].block < 0 || (list + 1 < lists && std::size_t(pictures[i].block) == list);
    };
    if (!tabled) {
        for (std::size_t s = 0; s < scales.size(); ++s) {
            std::vector<PictureTarget> targets;
            std::vector<std::size_t> first;
            for (std::size_t list = 0; list < lists; ++list) {
                first.push_back(targets.size());
                for (std::size_t i = 0; i < pictures.size(); ++i)
                    if (scaleOf[i] == s && inList(i, list))
                        targets.push_back({canvases[i].data(), pictures[i].layout == Picture::Layout::Rows ? nullptr : &last[i]});
            }
            first.push_back(targets.size());
            const Scale& scale = scales[s];
            DrawOneSize(
                records, [&](long long x, long long y) { return PicturePixel{scale.Column(x, box), scale.Row(y, box)}; },
                scale.width, targets, first);
        }
    } else {
        for (Scale& scale : scales) {
            scale.columns.resize(std::size_t(box.Width()) + 1);
            for (std::size_t k = 0; k < scale.columns.size(); ++k)
                scale.columns[k] = scale.Column(box.minX + (long long)k, box);
            scale.rows.resize(std::size_t(box.Height()) + 1);
            for (std::size_t k = 0; k < scale.rows.size(); ++k)
                scale.rows[k] = scale.Row(box.maxY - (long long)k, box);
        }
        // 1-bit pictures in layers: a whole design's picture a layer of its own, the blocks'
        // pictures together in the first layer of their size that has none for their block.
        // Pictures of the whole design that keep values are layers of their own too.
        std::vector<ShortLines> shortLines;
        shortLines.reserve(scales.size());
        for (const Scale& scale : scales)
            shortLines.emplace_back(scale.width);
        std::vector<PictureLayer> bitLayers, valueLayers;
        std::vector<std::size_t> layerScale;
        std::vector<bool> inOrder(pictures.size(), false);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (scaleOf[i] == SIZE_MAX)
                continue;
            Scale& scale = scales[scaleOf[i]];
            Ink* canvas = canvases[i].data();
            const PictureLayer shape{scale.columns.data(), scale.rows.data(), scale.width, scale.height,
                                     &shortLines[scaleOf[i]], {}, nullptr, {}};
            if (pictures[i].layout != Picture::Layout::Rows) {
                if (pictures[i].block >= 0) {
                    inOrder[i] = true;
                    continue;
                }
                valueLayers.push_back(shape);
                valueLayers.back().canvasOf.assign(lists, canvas);
                valueLayers.back().last = &last[i];
                continue;
            }
            if (pictures[i].block < 0) {
                bitLayers.push_back(shape);
                bitLayers.back().canvasOf.assign(lists, canvas);
                bitLayers.back().pictureOf.assign(lists, &pictures[i]);
                layerScale.push_back(SIZE_MAX);
                continue;
            }
            if (scale.scratch.empty())
                scale.scratch.assign(std::size_t(scale.width) * std::size_t(scale.height), Ink(0));
            const std::size_t list = std::size_t(pictures[i].block);
            std::size_t k = 0;
            while (k < bitLayers.size() &&
                   !(layerScale[k] == scaleOf[i] && bitLayers[k].canvasOf[list] == scale.scratch.data()))
                ++k;
            if (k == bitLayers.size()) {
                bitLayers.push_back(shape);
                bitLayers.back().canvasOf.assign(lists, scale.scratch.data());
                bitLayers.back().pictureOf.assign(lists, nullptr);
                layerScale.push_back(scaleOf[i]);
            }
            bitLayers[k].canvasOf[list] = canvas;
            bitLayers[k].pictureOf[list] = &pictures[i];
        }
#if defined(__SSE2__)
        // The lanes set the 1-bit pictures themselves.
        bitsDrawn = LayerStrips::CopiesFor(bitLayers) > 0;
        if (bitsDrawn)
            DrawBitsInLanes<false>(records, box, bitLayers);
        else
#endif
            DrawLayers<false>(records, box, bitLayers);
#if defined(__SSE2__)
        if (LayerStrips::CopiesFor(valueLayers) > 0)
            DrawBitsInLanes<true>(records, box, valueLayers);
        else
#endif
            DrawLayers<true>(records, box, valueLayers);
        // A block's own picture that keeps values (no writer draws one) in sewing order.
        for (std::size_t s = 0; s < scales.size(); ++s) {
            std::vector<PictureTarget> targets;
            std::vector<std::size_t> first;
            for (std::size_t list = 0; list < lists; ++list) {
                first.push_back(targets.size());
                for (std::size_t i = 0; i < pictures.size(); ++i)
                    if (scaleOf[i] == s && inOrder[i] && inList(i, list))
                        targets.push_back({canvases[i].data(), &last[i]});
            }
            first.push_back(targets.size());
            if (targets.empty())
                continue;
            const int* columns = scales[s].columns.data();
            const int* rows = scales[s].rows.data();
            const long long minX = box.minX, maxY = box.maxY;
            DrawOneSize(
                records, [=](long long x, long long y) { return PicturePixel{columns[x - minX], rows[maxY - y]}; },
                scales[s].width, targets, first);
        }
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (scaleOf[i] != SIZE_MAX && !(bitsDrawn && pictures[i].layout == Picture::Layout::Rows))
            PutCanvas(pictures[i], canvases[i].data());
}

void CFormatConverter::SetColorCount(short count) {
    m_colors.assign(std::size_t(std::max<short>(count, 0)), RGB(0, 0, 0));
}

CString CFormatConverter::GetColorText(short index) {
    if (index < 0 || std::size_t(index) >= m_colors.size())
        return CString();
    const COLORREF c = m_colors[std::size_t(index)];
    CString text;
    text.Format("%d,%d,%d,%d", index + 1, GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

void CFormatConverter::SetColorText(short index, const CString& text) {
    if (index < 0)
        return;
    if (std::size_t(index) >= m_colors.size())
        m_colors.resize(std::size_t(index) + 1, RGB(0, 0, 0));
    m_colors[std::size_t(index)] = CGNFileConverter::ParseColorText(text);
}

BOOL CFormatConverter::ExportExp(const CString& path, const CByteArray& exp) {
    Summary summary;
    auto records = RecordsFromExp(std::span<const BYTE>(exp.GetData(), std::size_t(exp.GetSize())), summary);
    if (!records || records->empty())
        return FALSE;
    Design design;
    design.records = std::move(*records);
    design.colors = m_colors;
    // Every block gets a colour: one the program did not give repeats the last (a stop).
    const std::size_t blocks = summary.blocks;
    design.colors.resize(blocks, design.colors.empty() ? RGB(0, 0, 0) : design.colors.back());
    WriteOptions options;
    options.hoopWidthMm = m_hoopWidth;
    options.hoopHeightMm = m_hoopHeight;
    options.name = StemOf(path);
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &options.time);
    const std::optional<Bytes> bytes = m_write(design, summary, options);
    if (!bytes)
        return FALSE;
    // A file that cannot be written is no conversion that failed: its cause goes to the caller.
    if (const int error = WriteFileAtomically(ToSystemPath(path), bytes->data(), bytes->size()))
        AfxThrowFileException(CFileException::OsErrorToCause(error), error, path);
    return TRUE;
}

BOOL CFormatConverter::ImportExp(const CString& path, CByteArray& exp) {
    m_colors.clear();
    // Through the checked open: a pipe or a device named like a design is refused, not waited on.
    std::string contents;
    if (ReadRegularFile(ToSystemPath(path), kMaxFileSize, contents) != 0 || contents.empty())
        return FALSE;
    const Bytes file(contents.begin(), contents.end());
    std::optional<Design> design = m_read(file);
    if (!design)
        return FALSE;
    const std::size_t blocks = BlockCount(design->records);
    design->colors.resize(blocks, design->colors.empty() ? RGB(0, 0, 0) : design->colors.back());
    if (!ExpFromRecords(design->records, exp))
        return FALSE;
    m_colors = std::move(design->colors);
    return exp.GetSize() > 0 ? TRUE : FALSE;
}

} // namespace machineformat
