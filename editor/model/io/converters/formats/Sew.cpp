// SEW: the colour count and twelve code slots of the JEF chart, per-slot values and block
// lengths, a chain of 1-bit pictures, padding to a fixed stitch offset, then JEF's records.
#include "editor/model/io/converters/formats/MachineFormats.h"

#include <algorithm>
#include <cmath>

namespace machineformat::sew {

namespace {

constexpr std::size_t kSlots = kMaxColors;
constexpr std::size_t kCodes = 0x02, kSlotValues = 0x1A, kLengths = 0x32, kPictures = 0x4A;
// The per-slot value of unknown meaning two writers put in the used slots.
constexpr unsigned kSlotValue = 7;
// The largest hoop the program offers for SEW, in 0.1 mm.
constexpr int kLargestWidth = 1220, kLargestHeight = 880;

// The 1-bit pictures of a chain, each its size bytes first, rows top first, leftmost pixel in the
// highest bit; drawn together once all are placed.
class PictureChain {
public:
    explicit PictureChain(Bytes& out) : m_out(out) {}
    // block -1 draws the whole design; blank leaves the picture empty (an unused slot). The
    // picture's offset in the chain.
    std::size_t Add(int block, int bytesPerRow, int rows, bool blank) {
        m_out.push_back(BYTE(bytesPerRow));
        m_out.push_back(BYTE(rows));
        const std::size_t at = m_out.size();
        m_out.resize(at + std::size_t(bytesPerRow) * std::size_t(rows), 0);
        if (!blank)
            m_places.push_back({block, bytesPerRow, rows, at});
        return at;
    }
    // A picture of the whole design that is the union of pictures of its size which together
    // draw every block (added with PartOf): set from them once drawn, not drawn itself.
    std::size_t AddUnion(int bytesPerRow, int rows) {
        m_unions.push_back({Add(-1, bytesPerRow, rows, true), std::size_t(bytesPerRow) * std::size_t(rows), {}});
        return m_unions.size() - 1;
    }
    void PartOf(std::size_t unionIndex, std::size_t at) { m_unions[unionIndex].parts.push_back(at); }
    void Draw(const std::vector<Record>& records, const Box& box) {
        std::vector<Picture> pictures;
        for (const Place& p : m_places)
            pictures.push_back({p.block, p.bytesPerRow * 8, p.rows, Picture::Layout::Rows, m_out.data() + p.at,
                                std::size_t(p.bytesPerRow)});
        DrawStitches(records, box, pictures);
        for (const Union& u : m_unions)
            for (const std::size_t part : u.parts)
                for (std::size_t k = 0; k < u.size; ++k)
                    m_out[u.at + k] |= m_out[part + k];
    }

private:
    struct Place {
        int block, bytesPerRow, rows;
        std::size_t at;
    };
    struct Union {
        std::size_t at, size;
        std::vector<std::size_t> parts;
    };
    Bytes& m_out;
    std::vector<Place> m_places;
    std::vector<Union> m_unions;
};

} // namespace

std::optional<Bytes> Write(const Design& design, const WriteOptions& options) {
    return Write(design, Summarize(design.records), options);
}

std::optional<Bytes> Write(const Design& design, const Summary& summary, const WriteOptions& options) {
    const std::size_t blocks = summary.blocks;
    if (blocks > kSlots)
        return std::nullopt;
    const Box& box = summary.box;
    const int maxWidth = options.hoopWidthMm > 0 ? options.hoopWidthMm * 10 : kLargestWidth;
    const int maxHeight = options.hoopHeightMm > 0 ? options.hoopHeightMm * 10 : kLargestHeight;
    if (box.Width() > maxWidth || box.Height() > maxHeight)
        return std::nullopt;

    // Straight into the file's bytes: two a stitch, four any other record, and the end record.
    const std::size_t others = summary.jumps + summary.colorChanges + summary.trims + summary.AddedTrimsBound();
    Bytes out(kStitchOffset + 2 * summary.stitches + 4 * others + 2, 0);
    BYTE* at = out.data() + kStitchOffset;
    std::vector<unsigned> lengths(blocks, 0);
    std::size_t block = 0;
    bool fits = true;
    const std::vector<Record>& records = design.records;
    ForEachWithTrims(records, {.beforeLongMove = true}, [&](const Record& r) {
        if (std::abs(r.dx) > 127 || std::abs(r.dy) > 127) {
            fits = false;
            return;
        }
        switch (r.kind) {
        case Kind::Stitch:
            at[0] = BYTE(r.dx), at[1] = BYTE(r.dy);
            at += 2;
            lengths[block] += 1;
            break;
        case Kind::Jump:
        case Kind::Trim:
            at[0] = 0x80, at[1] = 0x02, at[2] = BYTE(r.dx), at[3] = BYTE(r.dy);
            at += 4;
            lengths[block] += 2;
            break;
        case Kind::ColorChange:
            at[0] = 0x80, at[1] = 0x01, at[2] = 0x00, at[3] = 0x00;
            at += 4;
            ++block;
            break;
        }
    }, [&](std::size_t from) {
        // The run straight into the file's bytes; a stitch it stops at moves too far.
        const std::size_t made = PutStitchPairs(std::span<const Record>(records).subspan(from), at);
        at += 2 * made;
        lengths[block] += unsigned(made);
        const std::size_t end = from + made;
        if (end < records.size() && records[end].kind == Kind::Stitch) {
            fits = false;
            return records.size();
        }
        return end;
    });
    if (!fits)
        return std::nullopt;
    at[0] = 0x80, at[1] = 0x10;
    out.resize(std::size_t(at + 2 - out.data()));

    PutU16(out, 0, unsigned(blocks));
    int previous = -1;
    for (std::size_t b = 0; b < blocks; ++b) {
        const COLORREF color = b < design.colors.size() ? design.colors[b] : RGB(0, 0, 0);
        const int index = NearestEntry(color, jef::ThreadColors(), previous);
        previous = index;
        PutU16(out, kCodes + 2 * b, unsigned(index + 1));
        PutU16(out, kSlotValues + 2 * b, kSlotValue);
        PutU16(out, kLengths + 2 * b, std::min(lengths[b], 0xFFFFu));
    }

    // The picture chain every file carries: an overview, an icon per slot, the design and each
    // slot at 64 x 48, and a last picture in the design's proportions.
    Bytes pictures;
    PictureChain chain(pictures);
    chain.Add(-1, 6, 32, false);
    for (std::size_t s = 0; s < kSlots; ++s)
        chain.Add(int(s), 3, 22, s >= blocks);
    // The design at 64 x 48 is what its slots at that size draw together: every block has a slot.
    const std::size_t whole = chain.AddUnion(8, 48);
    for (std::size_t s = 0; s < kSlots; ++s) {
        const std::size_t at = chain.Add(int(s), 8, 48, s >= blocks);
        if (s < blocks)
            chain.PartOf(whole, at);
    }
    const double aspect = double(std::max(1, box.Width())) / double(std::max(1, box.Height()));
    int pixelsWide = 120, rows = 88;
    if (aspect >= 120.0 / 88.0)
        rows = std::clamp(int(std::lround(120.0 / aspect)), 1, 88);
    else
        pixelsWide = std::clamp(int(std::lround(88.0 * aspect)), 8, 120);
    chain.Add(-1, (pixelsWide + 7) / 8, rows, false);
    // The trims neither move nor draw: the records as given draw the same pictures.
    chain.Draw(design.records, box);
    pictures.insert(pictures.end(), {0x00, 0x00});
    std::copy(pictures.begin(), pictures.end(), out.begin() + kPictures);
    return out;
}

std::optional<Design> Read(std::span<const BYTE> file) {
    const Reader in(file);
    if (!in.Has(0, kStitchOffset))
        return std::nullopt;
    // More than twelve colours: the codes run on past the twelve slots (one writer's variant).
    const unsigned colors = in.U16(0);
    if (kCodes + 2 * std::size_t(colors) > kStitchOffset)
        return std::nullopt;
    Design design;
    for (unsigned b = 0; b < colors; ++b) {
        const unsigned code = in.U16(kCodes + 2 * std::size_t(b));
        if (code > jef::ThreadColors().size())
            return std::nullopt;
        design.colors.push_back(code > 0                ? jef::ThreadColors()[code - 1]
                                : design.colors.empty() ? RGB(0, 0, 0)
                                                        : design.colors.back());
    }
    design.records.reserve((in.Size() - kStitchOffset) / 2);
    RecordAppender records(design.records);
    // Two writers never write the end record: the end of the file ends the design too.
    for (std::size_t pos = kStitchOffset; pos < in.Size();) {
        if (!in.Has(pos, 2))
            return std::nullopt;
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
        if (b % 2 == 1) {
            records.Add(Kind::ColorChange, 0, 0);
            if (dx != 0 || dy != 0)
                records.Add(Kind::Jump, dx, dy);
        } else if (b == 0x02 || b == 0x04) {
            if (dx != 0 || dy != 0)
                records.Add(Kind::Jump, dx, dy);
        } else {
            return std::nullopt;
        }
    }
    records.Take();
    return design;
}

} // namespace machineformat::sew
