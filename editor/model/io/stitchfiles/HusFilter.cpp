#include "editor/model/io/stitchfiles/HusFilter.h"

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/internal/Extents.h"
#include "editor/model/io/stitchfiles/internal/FileReader.h"
#include "editor/model/io/stitchfiles/internal/HusColors.h"
#include "editor/model/io/stitchfiles/internal/LongMoves.h"
#include "editor/model/io/stitchfiles/internal/Needle.h"
#include "editor/model/io/stitchfiles/internal/RunCollector.h"

#include "charts/BasicColors.h"
#include "charts/ColData.h"
#include "platform/compress/HusBlock.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"
#include "editor/model/io/stitchfiles/internal/RecordValues.h"

#include <algorithm>
#include <new>

namespace {

constexpr size_t kHusHeaderSize = 42;
constexpr BYTE kMagic[4] = {0x5D, 0xFC, 0xC8, 0x00};
constexpr WORD kMagicWord = 0x00C8; // at offset 2, all the reader checks
constexpr int kBlocks = 3;          // commands, x, y
constexpr int kMaxColorEntries = 0x7FFF; // the header counts them in 16 signed bits

constexpr int kStitchStep = 120;
constexpr int kJumpStep = 80;

enum Command : BYTE {
    kNoCommand = 0,
    kStitch = 0x80,
    kJump = 0x81,
    kIgnored = 0x82,
    kColorChange = 0x84,
    kTrim = 0x88,
    kEnd = 0x90,
};

bool IsCommand(BYTE c) {
    return c == kStitch || c == kJump || c == kIgnored || c == kColorChange || c == kTrim || c == kEnd;
}

DWORD U32(const BYTE* p) {
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}
WORD U16(const BYTE* p) {
    return WORD(p[0] | p[1] << 8);
}
void PutU32(BYTE* p, DWORD v) {
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(v >> (8 * i));
}
void PutU16(BYTE* p, int v) {
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
}

// ---- Reading ----

class HusReader : public CRunCollector {
public:
    HusReader(CMorvSew& target, const std::vector<WORD>& colorIndices)
        : CRunCollector(target, 0, CNeedle()), m_colorIndices(colorIndices) {
        m_color = BlockColor();
    }

    // The run so far is sewn as stitches, whichever kind it was collected as.
    void ColorChange() {
        if (m_run.Size() >= 2) {
            m_target.AppendCoordinateStitches(SewSegStitch, m_color, m_run.Points(), m_run.Size(), nullptr,
                                              0);
            m_run.Keep(1, 0);
        }
        m_color = BlockColor();
    }

private:
    // The colour of the next block; the counter is a byte and wraps after 255.
    UINT BlockColor() {
        const size_t b = m_block++;
        return UINT(b < m_colorIndices.size() ? HusColors::ReadingColor(m_colorIndices[b])
                                              : HusColors::Reading.back());
    }

    const std::vector<WORD>& m_colorIndices;
    BYTE m_block = 0;
};

std::vector<BYTE> ReadWholeFile(const char* path) {
    CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
    CFileReader in(file);
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    if (!in.ReadExactly(bytes.data(), UINT(bytes.size())))
        bytes.resize(0);
    return bytes;
}

// The records of the three expanded blocks into stitches; records past the shortest block are
// not there, as if the file ended. The end of the records ends the design as the end record does:
// the run being collected is in the file too. The needle's status when it refused a record.
CodingStatus DecodeRecords(const std::vector<BYTE> (&blocks)[kBlocks], const std::vector<WORD>& colorIndices,
                           CMorvSew& target) {
    const std::vector<BYTE>& commands = blocks[0];
    const std::vector<BYTE>& xs = blocks[1];
    const std::vector<BYTE>& ys = blocks[2];
    const size_t records = std::min({commands.size(), xs.size(), ys.size()});
    HusReader reader(target, colorIndices);
    BYTE kind = kNoCommand;
    for (size_t i = 0; i < records; ++i) {
        // An unknown command repeats the kind before it; as the first it does nothing.
        if (IsCommand(commands[i]))
            kind = commands[i];
        // The file's y points up.
        const int dx = Signed(xs[i]), dy = -Signed(ys[i]);
        bool stepped = true;
        switch (kind) {
        case kStitch:
            stepped = reader.Stitch(dx, dy);
            break;
        case kJump:
            stepped = reader.Jump(dx, dy);
            break;
        case kColorChange:
            reader.ColorChange();
            break;
        case kEnd:
            reader.End();
            return CodingStatus::Ok;
        default:
            break;
        }
        if (!stepped)
            return reader.Status();
    }
    reader.End();
    return CodingStatus::Ok;
}

// ---- Writing ----

struct HusImage {
    std::vector<BYTE> blocks[kBlocks]; // commands, x, y
    std::vector<WORD> colorIndices;
    int maxX = 0, maxY = 0, minX = 0, minY = 0;
};

class HusWriter {
public:
    explicit HusWriter(HusImage& image) : m_image(image) {
        for (std::vector<BYTE>& block : m_image.blocks)
            block.reserve(10000);
    }

    void Record(BYTE command, int dx, int dy) {
        m_image.blocks[0].push_back(command);
        m_image.blocks[1].push_back(BYTE(dx));
        m_image.blocks[2].push_back(BYTE(dy));
    }
    // Moves longer than a record takes go in even pieces along the longer axis, then the rest.
    void Move(const CPoint& to, bool jump) {
        const BYTE command = jump ? kJump : kStitch;
        const LongMove pieces =
            SplitLongMove(m_position, to, jump ? kJumpStep : kStitchStep, MoveRest::BelowStep,
                          [&](int dx, int dy) { Record(command, dx, dy); });
        Record(command, to.x - pieces.reached.x, to.y - pieces.reached.y);
        m_position = to;
        m_image.maxX = std::max(m_image.maxX, to.x);
        m_image.maxY = std::max(m_image.maxY, to.y);
        m_image.minX = std::min(m_image.minX, to.x);
        m_image.minY = std::min(m_image.minY, to.y);
        // The reader turns y over again.
        m_inRange = m_inRange && InCoordinateRange(to.x, -LONGLONG(to.y));
    }
    bool InRange() const { return m_inRange; }
    bool TooMany() const { return LONGLONG(m_image.blocks[0].size()) > CMorvSew::kMaxDesignPoints; }
    void SetPosition(const CPoint& p) { m_position = p; }

private:
    HusImage& m_image;
    CPoint m_position{0, 0};
    bool m_inRange = true;
};

// The colour a block's thread shows: a basic colour number by its table, any other id by the
// database.
COLORREF ThreadColor(const CColData& colData, UINT id) {
    if (id >= 1 && id <= UINT(BasicColors::TableSize))
        return BasicColors::Table[id - 1];
    return colData.GetRGBValue(id);
}

// Invalid for a design without segments or with too many colour blocks; TooLarge or OutOfRange
// for one the reader would refuse: it counts every record against the largest design before it
// expands the blocks.
CodingStatus BuildImage(const CMorvSew& sew, const CColData& colData, HusImage& image) {
    const CSew& list = sew.m_Sew;
    if (list.GetSize() == 0)
        return CodingStatus::Invalid;
    const CMask& mask = sew.m_Mask;
    const int cx = mask.Left() + mask.FWidth() / 2, cy = mask.Top() + mask.FHeight() / 2;
    auto point = [&](const CPoints& points, int i) {
        CPoint p;
        points.GetAt(i, &p);
        return CPoint(p.x - cx, cy - p.y);
    };
    HusWriter writer(image);
    bool jumped = false;
    // Every change of thread is a colour change, each block in the palette's index nearest to
    // its thread that does not read back as the block before.
    int previousBasic = -1;
    const auto blockIndex = [&](UINT id) {
        const int index = HusColors::NearestIndex(ThreadColor(colData, id), previousBasic);
        previousBasic = HusColors::ReadingColor(UINT(index));
        return WORD(index);
    };
    for (int s = 0; s < list.GetSize(); ++s) {
        const CSewSeg seg = list.GetAt(s);
        const CPoints& points = seg.GetRep()->m_Points;
        if (s == 0) {
            image.colorIndices.push_back(blockIndex(seg.GetColor()));
            if (points.GetSize() > 0 && point(points, 0) != CPoint(0, 0)) {
                writer.Move(point(points, 0), true);
                jumped = true;
            }
        } else if (seg.GetColor() != list.GetAt(s - 1).GetColor()) {
            writer.Record(kColorChange, 0, 0);
            image.colorIndices.push_back(blockIndex(seg.GetColor()));
        }
        if (jumped && seg.GetType() == SewSegStitch)
            writer.Record(kStitch, 0, 0);
        jumped = seg.GetType() == SewSegFeed;
        if (points.GetSize() == 0)
            continue;
        writer.SetPosition(point(points, 0));
        for (int i = 1; i < points.GetSize() && !writer.TooMany(); ++i)
            writer.Move(point(points, i), jumped);
    }
    writer.Record(kEnd, 0, 0);
    if (image.colorIndices.size() > size_t(kMaxColorEntries))
        return CodingStatus::Invalid;
    if (LONGLONG(image.blocks[0].size()) > CMorvSew::kMaxDesignPoints)
        return CodingStatus::TooLarge;
    return writer.InRange() ? CodingStatus::Ok : CodingStatus::OutOfRange;
}

} // namespace

BOOL CHusFilter::ImportHus(const char* path, CMorvSew* sew) {
    m_Status = CodingStatus::Invalid;
    try {
        const std::vector<BYTE> file = ReadWholeFile(path);
        if (file.size() < kHusHeaderSize || U16(file.data() + 2) != kMagicWord)
            return FALSE;
        const DWORD records = U32(file.data() + 4);
        const int colorCount = int(static_cast<short>(U16(file.data() + 8)));
        if (colorCount < 0 || file.size() < kHusHeaderSize + 2 * size_t(colorCount))
            return FALSE;
        // Every record is one needle point at most; a few bytes of block can stand for megabytes,
        // so a header that declares more than a design holds is refused before anything expands.
        if (records > CMorvSew::kMaxDesignPoints) {
            m_Status = CodingStatus::TooLarge;
            return FALSE;
        }
        std::vector<WORD> colorIndices(static_cast<size_t>(colorCount));
        for (int i = 0; i < colorCount; ++i)
            colorIndices[size_t(i)] = U16(file.data() + kHusHeaderSize + 2 * size_t(i));

        HusBlock::ExpandJob jobs[kBlocks];
        for (int b = 0; b < kBlocks; ++b) {
            const DWORD offset = U32(file.data() + 20 + 4 * b);
            if (offset > file.size())
                return FALSE;
            jobs[b] = {std::span(file).subspan(offset), records};
        }
        auto expanded = HusBlock::ExpandEach(jobs);
        std::vector<BYTE> blocks[kBlocks];
        for (int b = 0; b < kBlocks; ++b) {
            if (!expanded[size_t(b)])
                return FALSE;
            blocks[b] = std::move(*expanded[size_t(b)]);
        }

        CMorvSew decoded;
        const CodingStatus status = DecodeRecords(blocks, colorIndices, decoded);
        if (status != CodingStatus::Ok) {
            m_Status = status;
            return FALSE;
        }
        CRect box;
        decoded.m_Sew.GetMinRect(&box, 1);
        decoded.m_Sew.AddHusSpecTransaction();
        sew->m_Sew = decoded.m_Sew;
        sew->m_Mask = extents::OfRect(box.left, box.top, box.right, box.bottom);
        m_Status = CodingStatus::Ok;
        return TRUE;
    } catch (const CMemoryException&) {
        m_Status = CodingStatus::OutOfMemory;
        return FALSE;
    } catch (const CException&) {
        return FALSE;
    } catch (const std::bad_alloc&) {
        m_Status = CodingStatus::OutOfMemory;
        return FALSE;
    }
}

BOOL CHusFilter::ExportHus(const char* path, const CMorvSew* sew) {
    m_Status = CodingStatus::Invalid;
    if (!m_pColData)
        return FALSE;
    try {
        HusImage image;
        m_Status = BuildImage(*sew, *m_pColData, image);
        if (m_Status != CodingStatus::Ok)
            return FALSE;
        std::span<const BYTE> blocks[kBlocks];
        for (int b = 0; b < kBlocks; ++b)
            blocks[b] = image.blocks[b];
        const std::vector<std::vector<BYTE>> packed = HusBlock::CompressEach(blocks);

        const size_t colorCount = image.colorIndices.size();
        std::vector<BYTE> out(kHusHeaderSize + 2 * colorCount);
        std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
        PutU32(&out[4], DWORD(image.blocks[0].size()));
        PutU16(&out[8], int(colorCount));
        PutU16(&out[12], image.maxX);
        PutU16(&out[14], image.maxY);
        PutU16(&out[16], image.minX);
        PutU16(&out[18], image.minY);
        for (size_t i = 0; i < colorCount; ++i)
            PutU16(&out[kHusHeaderSize + 2 * i], image.colorIndices[i]);
        for (int b = 0; b < kBlocks; ++b) {
            PutU32(&out[20 + 4 * size_t(b)], DWORD(out.size()));
            out.insert(out.end(), packed[b].begin(), packed[b].end());
        }

        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        WriteAll(file, out);
        file.Close();
        return TRUE;
    } catch (const CFileException&) {
        throw; // the cause is the caller's to tell
    } catch (const CException&) {
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}
