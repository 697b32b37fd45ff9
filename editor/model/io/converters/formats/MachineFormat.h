// What the six machine-format converters share: the design as records between the seam's EXP
// data and each format's bytes, the thread tables' nearest colour, the trims the exporters derive,
// bounded reading of little- and big-endian fields, the stitch pictures some formats carry, and
// the converter object that the registry hands out.
#pragma once

#include "editor/model/io/converters/DesignConverter.h"

#include "platform/core/base/Types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace machineformat {

enum class Kind : std::uint8_t { Stitch, Jump, ColorChange, Trim };

// One record of a design: a displacement in 0.1 mm, y up, relative to the position before it.
// Colour changes and trims do not move. Trivial, so that lists of them are copied and grown as
// plain memory (Record{} is a stitch that does not move).
struct Record {
    Kind kind;
    int dx;
    int dy;
    bool operator==(const Record&) const = default;
};
static_assert(std::is_trivial_v<Record>);

// A design as a converter reads or writes it: the records from the start point and one colour
// per colour block, in sewing order.
struct Design {
    std::vector<Record> records;
    std::vector<COLORREF> colors;
};

// What an export knows besides the design: the hoop the program chose (0 when none), the design's
// name (the file's stem) and the time it is written.
struct WriteOptions {
    int hoopWidthMm = 0;
    int hoopHeightMm = 0;
    std::string name;
    std::tm time{};
};

// Readers answer nothing for a file they cannot read; writers nothing for a design the format
// cannot hold (too large, too many colours).
using Bytes = std::vector<BYTE>;

// Designs whose records would exceed this are refused, read or written: no format holds more
// than the program's largest design, and a few bytes of a long move must not become gigabytes.
constexpr std::size_t kMaxRecords = 2'000'000;

struct Box {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    int Width() const { return maxX - minX; }
    int Height() const { return maxY - minY; }
    bool operator==(const Box&) const = default;
};
// What the writers need to know of the records before they write them, in one pass: the
// extents, the blocks and the count of each kind. Trims do not move, so the records with the
// trims of ForEachWithTrims have the same extents and blocks.
struct Summary {
    Box box;
    std::size_t blocks = 1;
    std::size_t stitches = 0, jumps = 0, colorChanges = 0, trims = 0;
    // The most trims ForEachWithTrims adds: one before each run of jumps, two at a colour change.
    std::size_t AddedTrimsBound() const { return jumps + 2 * colorChanges; }
    bool operator==(const Summary&) const = default;
};
Summary Summarize(const std::vector<Record>& records);

// The seam's EXP data as the program writes it (stitches, 80 02 jumps, 80 01 colour changes;
// the other forms the EXP reader takes are taken too). Nothing for invalid data.
std::optional<std::vector<Record>> RecordsFromExp(std::span<const BYTE> exp);
// The same with the records' summary worked out while they are made: the writers that need one
// take it with the records instead of walking them again. Set only when records are given.
std::optional<std::vector<Record>> RecordsFromExp(std::span<const BYTE> exp, Summary& summary);
// The records as the seam's EXP data: plain stitches, 80 04 jumps, 80 01 00 00 colour changes
// each followed by a zero record, and a jump that does not move before a first stitch (the
// program's reading of the data takes out those two forms); trims dropped; a move past 127 units
// cut as the EXP writer cuts it (jumps, then the rest as the move's own kind). FALSE past
// kMaxRecords.
bool ExpFromRecords(const std::vector<Record>& records, CByteArray& exp);

// Appends records to a design's list a batch at a time: the list's own append, per record, is a
// call the readers' loops cannot inline and costs more than the decoding. Take() before the list
// is used.
class RecordAppender {
public:
    explicit RecordAppender(std::vector<Record>& to) : m_to(to) {}
    RecordAppender(const RecordAppender&) = delete;
    RecordAppender& operator=(const RecordAppender&) = delete;
    void Add(Kind kind, int dx, int dy) {
        if (m_count == kBatch)
            Take();
        m_batch[m_count++] = Record{kind, dx, dy};
    }
    std::size_t Size() const { return m_to.size() + m_count; }
    void Take() {
        m_to.insert(m_to.end(), m_batch, m_batch + m_count);
        m_count = 0;
    }
    // Room for n records (at most kBatch) at the batch's end, for a loop that writes several at
    // once; Added(k) then counts the k of them it wrote.
    Record* Room(std::size_t n) {
        if (m_count + n > kBatch)
            Take();
        return m_batch + m_count;
    }
    void Added(std::size_t k) { m_count += k; }

private:
    static constexpr std::size_t kBatch = 512;
    std::vector<Record>& m_to;
    Record m_batch[kBatch];
    std::size_t m_count = 0;
};

// A writer's position as it walks the records, and the extents of every position it took.
struct Reach {
    long long x = 0, y = 0, minX = 0, minY = 0, maxX = 0, maxY = 0;
    void Move(long long dx, long long dy) {
        x += dx;
        y += dy;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // The extents, each clamped far inside int so that sizes taken from them cannot overflow.
    Box Extents() const;
};

// The byte pairs (dx, dy) of the plain stitches at the start of records, at to, up to the first
// record that is not a stitch or moves more than 127 units along an axis: the count written.
std::size_t PutStitchPairs(std::span<const Record> records, BYTE* to);
// The same with y down (dx, -dy), moving the reach by each stitch.
std::size_t PutStitchPairsYDown(std::span<const Record> records, BYTE* to, Reach& reach);

// Number of colour blocks of the records: colour changes + 1.
std::size_t BlockCount(const std::vector<Record>& records);

// The extents of every position the records reach, the start point included.
Box Extents(const std::vector<Record>& records);

// Where the exporters put trims, which the seam does not carry.
struct TrimRule {
    bool beforeLongMove = false;    // before a move of more than 12.7 mm (not a long stitch's pieces)
    bool beforeColorChange = false; // before every colour change that follows sewing
    bool afterColorChange = false;  // right after every colour change
};
// Whether the jumps records[from, to) are a move of more than 12.7 mm that is not a long
// stitch's pieces.
bool IsLongMove(const std::vector<Record>& records, std::size_t from, std::size_t to);

// The records with the rule's trims put in, handed to fn one by one rather than put in a list;
// each run of stitches to stitches at once, so that a writer's loop over them keeps its state at
// hand. stitches takes the run as a span, or the index of its first record and then returns the
// index past the run (past the records to end the walk), so that its own loop finds the run's
// end as it goes.
template <class Fn, class Stitches>
void ForEachWithTrims(const std::vector<Record>& records, TrimRule rule, Fn&& fn, Stitches&& stitches) {
    bool sewnSinceTrim = false;
    const auto trim = [&] {
        if (sewnSinceTrim)
            fn(Record{Kind::Trim, 0, 0});
        sewnSinceTrim = false;
    };
    for (std::size_t i = 0; i < records.size();) {
        const Record& r = records[i];
        if (r.kind == Kind::Jump) {
            std::size_t end = i;
            while (end < records.size() && records[end].kind == Kind::Jump)
                ++end;
            if (rule.beforeLongMove && IsLongMove(records, i, end))
                trim();
            for (; i < end; ++i)
                fn(records[i]);
            continue;
        }
        if (r.kind == Kind::Stitch) {
            sewnSinceTrim = true;
            if constexpr (std::is_invocable_r_v<std::size_t, Stitches&, std::size_t>) {
                i = std::max(stitches(i), i + 1);
            } else {
                std::size_t end = i + 1;
                while (end < records.size() && records[end].kind == Kind::Stitch)
                    ++end;
                stitches(std::span<const Record>(records.data() + i, end - i));
                i = end;
            }
            continue;
        }
        if (r.kind == Kind::ColorChange) {
            if (rule.beforeColorChange)
                trim();
            fn(r);
            if (rule.afterColorChange)
                fn(Record{Kind::Trim, 0, 0});
            sewnSinceTrim = false;
        } else {
            fn(r);
            sewnSinceTrim = false;
        }
        ++i;
    }
}

template <class Fn>
void ForEachWithTrims(const std::vector<Record>& records, TrimRule rule, Fn&& fn) {
    ForEachWithTrims(records, rule, fn, [&](std::span<const Record> run) {
        for (const Record& r : run)
            fn(r);
    });
}

// Index of the entry nearest to the colour as the eye sees it (CIE76, the first of equals), skipping
// the entry `skip` (-1: none) and entries for which usable is false.
int NearestEntry(COLORREF color, std::span<const COLORREF> table, int skip = -1,
                 const std::function<bool(int)>& usable = {});

// Bounded reading: every accessor checks the span; callers check Has before a run of fields.
class Reader {
public:
    explicit Reader(std::span<const BYTE> bytes) : m_bytes(bytes) {}
    std::size_t Size() const { return m_bytes.size(); }
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    BYTE U8(std::size_t at) const { return Has(at, 1) ? m_bytes[at] : 0; }
    unsigned U16(std::size_t at) const { return Has(at, 2) ? unsigned(m_bytes[at]) | unsigned(m_bytes[at + 1]) << 8 : 0; }
    std::uint32_t U32(std::size_t at) const {
        return Has(at, 4) ? std::uint32_t(m_bytes[at]) | std::uint32_t(m_bytes[at + 1]) << 8 |
                                std::uint32_t(m_bytes[at + 2]) << 16 | std::uint32_t(m_bytes[at + 3]) << 24
                          : 0;
    }
    int I16(std::size_t at) const { return int(std::int16_t(std::uint16_t(U16(at)))); }
    std::int32_t I32(std::size_t at) const { return std::int32_t(U32(at)); }
    unsigned U16BE(std::size_t at) const { return Has(at, 2) ? unsigned(m_bytes[at]) << 8 | unsigned(m_bytes[at + 1]) : 0; }
    std::uint32_t U32BE(std::size_t at) const { return std::uint32_t(U16BE(at)) << 16 | U16BE(at + 2); }
    int I16BE(std::size_t at) const { return int(std::int16_t(std::uint16_t(U16BE(at)))); }
    std::span<const BYTE> Span() const { return m_bytes; }

private:
    std::span<const BYTE> m_bytes;
};

void PutU16(Bytes& out, std::size_t at, unsigned value);
void PutU32(Bytes& out, std::size_t at, std::uint32_t value);
void PutU16BE(Bytes& out, std::size_t at, unsigned value);
void PutU32BE(Bytes& out, std::size_t at, std::uint32_t value);
void AppendU16(Bytes& out, unsigned value);
void AppendU32(Bytes& out, std::uint32_t value);
inline signed char S8(BYTE b) { return static_cast<signed char>(b); }

// Stitch pictures: the stitches (of one block, or of all when block is -1) scaled into width x
// height pixels keeping the design's proportions, y up, into the picture's bytes. Rows: 1 bit a
// pixel, rows top first, stride bytes a row, leftmost pixel in the highest bit, 1 = thread.
// Columns: 4 bits a pixel, a column of stride bytes per x, pixels from the bottom up, high nibble
// first, the value 1 + block mod 15. All pictures are drawn in one walk over the records.
struct Picture {
    enum class Layout { Rows, Columns };
    int block = -1;
    int width = 0;
    int height = 0;
    Layout layout = Layout::Rows;
    BYTE* bytes = nullptr;
    std::size_t stride = 0;
};
void DrawStitches(const std::vector<Record>& records, std::vector<Picture>& pictures);
// The same with the records' extents already known.
void DrawStitches(const std::vector<Record>& records, const Box& box, std::vector<Picture>& pictures);

// The converter of one format, as the registry hands it out: it keeps the colours and hoop the
// program puts and the colours of the last import, and turns the format's reader and writer into
// the seam's import and export. Exports go through the one atomic writer.
class CFormatConverter : public IDesignConverter {
public:
    using ReadFn = std::optional<Design> (*)(std::span<const BYTE>);
    using WriteFn = std::optional<Bytes> (*)(const Design&, const Summary&, const WriteOptions&);
    // colorLimit: the most colour blocks the format holds, 0 for no limit.
    CFormatConverter(ReadFn read, WriteFn write, std::size_t colorLimit = 0)
        : m_read(read), m_write(write), m_colorLimit(colorLimit) {}
    int GetColorLimit() override { return int(m_colorLimit); }

    short GetColorCount() override { return short(m_colors.size()); }
    void SetColorCount(short count) override;
    CString GetColorText(short index) override;
    void SetColorText(short index, const CString& text) override;
    void SetHoopWidth(short mm) override { m_hoopWidth = mm; }
    void SetHoopHeight(short mm) override { m_hoopHeight = mm; }
    void SetExportMode(short) override {}
    void SetExportFlag(BOOL) override {}
    void SetImportFlag(BOOL) override {}
    BOOL ExportExp(const CString& path, const CByteArray& exp) override;
    BOOL ImportExp(const CString& path, CByteArray& exp) override;

private:
    ReadFn m_read;
    WriteFn m_write;
    std::size_t m_colorLimit;
    std::vector<COLORREF> m_colors;
    int m_hoopWidth = 0;
    int m_hoopHeight = 0;
};

// The largest file a converter reads: far above any design the formats hold.
constexpr std::size_t kMaxFileSize = 64u << 20;

} // namespace machineformat
