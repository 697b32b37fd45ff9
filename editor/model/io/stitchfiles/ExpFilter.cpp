#include "editor/model/io/stitchfiles/ExpFilter.h"

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/internal/Extents.h"
#include "editor/model/io/stitchfiles/internal/FileReader.h"
#include "editor/model/io/stitchfiles/internal/LongMoves.h"
#include "editor/model/io/stitchfiles/internal/Needle.h"
#include "editor/model/io/stitchfiles/internal/RunCollector.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "editor/model/io/stitchfiles/internal/RecordValues.h"

#include <algorithm>
#include <new>

namespace {

constexpr int kMaxStep = 127;
// Stitch records taken at once.
constexpr size_t kExpBatch = 512;

bool IsJumpCode(BYTE c) {
    return c >= 0x02 && c <= 0x0E && c % 2 == 0;
}
bool IsColorCode(BYTE c) {
    return c >= 0x01 && c <= 0x0F && c % 2 == 1;
}
// Trims whose two following bytes belong to them only when both are zero.
bool IsShortTrimCode(BYTE c) {
    return c == 0x14 || c == 0xA0 || c == 0xA1;
}
// Trims that always take two bytes more.
bool IsLongTrimCode(BYTE c) {
    return c == 0x80 || c == 0xA4;
}

// What 80 02 records are in the data from the reader's position on. The writer of this program
// writes plain stitches and 80 02 jumps; one other writer writes its stitches as 80 02 records and
// its jumps with another code. Data that holds another jump code, or no plain stitch at all, has
// 80 02 stitches; any other data has 80 02 jumps. The reader is left where the data ends.
bool TwoIsStitch(CFileReader& in) {
    bool plain = false, otherJump = false, twos = false;
    BYTE r[2];
    bool pending = false;
    while (pending || in.ReadExactly(r, 2)) {
        pending = false;
        if (r[0] != 0x80) {
            plain = true;
            continue;
        }
        const BYTE c = r[1];
        if (c == 0x10)
            break;
        if (c == 0x00 || IsJumpCode(c) || IsLongTrimCode(c)) {
            twos = twos || c == 0x02;
            otherJump = otherJump || (IsJumpCode(c) && c != 0x02);
            if (!in.ReadExactly(r, 2))
                break;
            continue;
        }
        if (!IsColorCode(c) && !IsShortTrimCode(c))
            break;
        if (!in.ReadExactly(r, 2))
            break;
        pending = r[0] != 0 || r[1] != 0;
    }
    return twos && (otherJump || !plain);
}

// The records of a design, its box centred on the origin.
class ExpWriter {
public:
    ExpWriter() { m_bytes.reserve(10000); }

    void Move(const CPoint& to, bool jump) {
        const LongMove pieces = SplitLongMove(m_position, to, kMaxStep, MoveRest::UpToStep,
                                              [&](int dx, int dy) { Record(true, dx, dy); });
        Record(jump, to.x - pieces.reached.x, to.y - pieces.reached.y);
        m_position = to;
        // The reader turns y over again.
        m_inRange = m_inRange && InCoordinateRange(to.x, -LONGLONG(to.y));
    }
    // Whether the reader takes the records back: each stitch and jump steps its needle once.
    bool TooMany() const { return m_steps > CMorvSew::kMaxDesignPoints; }
    CodingStatus Readable() const {
        if (TooMany())
            return CodingStatus::TooLarge;
        return m_inRange ? CodingStatus::Ok : CodingStatus::OutOfRange;
    }
    void ColorChange() { m_bytes.insert(m_bytes.end(), {0x80, 0x01, 0x00, 0x00}); }
    void SetPosition(const CPoint& p) { m_position = p; }
    const CPoint& Position() const { return m_position; }
    std::vector<BYTE>& Bytes() { return m_bytes; }

private:
    void Record(bool jump, int dx, int dy) {
        ++m_steps;
        if (jump) {
            m_bytes.push_back(0x80);
            m_bytes.push_back(0x02);
        }
        m_bytes.push_back(BYTE(dx));
        m_bytes.push_back(BYTE(dy));
    }

    std::vector<BYTE> m_bytes;
    CPoint m_position{0, 0};
    LONGLONG m_steps = 0;
    bool m_inRange = true;
};

// Invalid for a design without segments, TooLarge or OutOfRange for one the reader would refuse.
CodingStatus BuildExp(const CMorvSew& sew, std::vector<BYTE>& out) {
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
    ExpWriter writer;
    for (int s = 0; s < list.GetSize(); ++s) {
        const CSewSeg seg = list.GetAt(s);
        const CPoints& points = seg.GetRep()->m_Points;
        if (s > 0 && seg.GetColor() != list.GetAt(s - 1).GetColor())
            writer.ColorChange();
        if (points.GetSize() == 0)
            continue;
        if (s == 0 && point(points, 0) != CPoint(0, 0))
            writer.Move(point(points, 0), true);
        writer.SetPosition(point(points, 0));
        const bool feed = seg.GetType() == SewSegFeed;
        for (int i = 1; i < points.GetSize() && !writer.TooMany(); ++i)
            writer.Move(point(points, i), feed);
    }
    if (writer.Position() != CPoint(0, 0))
        writer.Move(CPoint(0, 0), true);
    const CodingStatus readable = writer.Readable();
    if (readable == CodingStatus::Ok)
        out = std::move(writer.Bytes());
    return readable;
}

} // namespace

void CExpFilter::SetColorTable(const UINT* table, int count) {
    m_pColorTable = table;
    m_nColorCount = table ? count : 0;
    m_bUseColorTable = TRUE;
}

BOOL CExpFilter::Import(CArchive& ar, CMorvSew* sew) {
    const bool useTable = m_bUseColorTable && m_nColorCount > 0;
    int tableIndex = 0;
    m_Status = CodingStatus::Invalid;
    sew->m_Sew.RemoveAll();
    try {
        ar.Flush();
        CFile& file = *ar.GetFile();
        const ULONGLONG start = file.GetPosition();
        bool twoIsStitch = false;
        {
            CFileReader scan(file);
            twoIsStitch = TwoIsStitch(scan);
        }
        file.Seek(LONGLONG(start), CFile::begin);
        CFileReader in(file);
        // The file's y points up.
        CRunCollector reader(*sew, useTable ? m_pColorTable[0] : 1, CNeedle());
        auto stitch = [&](const BYTE* d) { return reader.Stitch(Signed(d[0]), -Signed(d[1])); };
        auto jump = [&](const BYTE* d) { return reader.Jump(Signed(d[0]), -Signed(d[1])); };
        BYTE r[2];
        // The two bytes after a colour change or a short trim belong to it only when both are
        // zero; otherwise they are the next record.
        bool pending = false;
        bool going = true;
        // Plain stitch records go to the collector in batches straight from the read-ahead.
        struct Step {
            int dx, dy;
        };
        Step steps[kExpBatch];
        while (going) {
            if (!pending) {
                size_t available = 0;
                const BYTE* ahead = in.Ahead(available);
                size_t n = 0;
                while (n < kExpBatch && 2 * n + 1 < available && ahead[2 * n] != 0x80) {
                    steps[n] = {Signed(ahead[2 * n]), -Signed(ahead[2 * n + 1])};
                    ++n;
                }
                if (n > 0) {
                    in.Skip(2 * n);
                    going = reader.StitchBatch(steps, n);
                    continue;
                }
            }
            if (!pending && !in.ReadExactly(r, 2))
                break;
            pending = false;
            if (r[0] != 0x80) {
                going = stitch(r);
                continue;
            }
            const BYTE c = r[1];
            if (c == 0x10)
                break;
            if (c == 0x00 || IsJumpCode(c) || IsLongTrimCode(c)) {
                BYTE d[2];
                if (!in.ReadExactly(d, 2))
                    return FALSE;
                if (c == 0x00 || (c == 0x02 && twoIsStitch))
                    going = stitch(d);
                else if (IsJumpCode(c))
                    going = jump(d);
                continue;
            }
            if (!IsColorCode(c) && !IsShortTrimCode(c))
                return FALSE;
            if (IsColorCode(c)) {
                UINT next = NextBasicColor(reader.Color());
                if (useTable) {
                    tableIndex = std::min(tableIndex + 1, m_nColorCount - 1);
                    next = m_pColorTable[tableIndex];
                }
                reader.FlushAndRestart();
                reader.SetColor(next);
            }
            if (!in.ReadExactly(r, 2))
                return FALSE;
            pending = r[0] != 0 || r[1] != 0;
        }
        if (reader.Status() != CodingStatus::Ok) {
            m_Status = reader.Status();
            return FALSE;
        }
        reader.End();
    } catch (const CMemoryException&) {
        m_Status = CodingStatus::OutOfMemory;
        return FALSE;
    } catch (const CException&) {
        return FALSE;
    } catch (const std::bad_alloc&) {
        m_Status = CodingStatus::OutOfMemory;
        return FALSE;
    }

    CRect box;
    sew->m_Sew.GetMinRect(&box, m_bUseColorTable ? 0 : 1);
    sew->m_Mask = extents::OfRect(box.left, box.top, box.right, box.bottom);
    sew->m_Sew.AddTFDSpecTransaction();
    m_Status = CodingStatus::Ok;
    return TRUE;
}

BOOL CExpFilter::Export(CArchive& ar, const CMorvSew* sew) {
    m_Status = CodingStatus::Invalid;
    try {
        std::vector<BYTE> bytes;
        m_Status = BuildExp(*sew, bytes);
        if (m_Status != CodingStatus::Ok)
            return FALSE;
        ar.Flush();
        WriteAll(*ar.GetFile(), bytes);
        return TRUE;
    } catch (const CFileException&) {
        throw; // the cause is the caller's to tell
    } catch (const CException&) {
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

BOOL CExpFilter::ExportExpToBytes(const CMorvSew& sew, CByteArray& bytes) {
    m_Status = CodingStatus::Invalid;
    try {
        std::vector<BYTE> built;
        m_Status = BuildExp(sew, built);
        if (m_Status != CodingStatus::Ok)
            return FALSE;
        CByteArray copy;
        copy.SetSize(INT_PTR(built.size()));
        std::copy(built.begin(), built.end(), copy.GetData());
        bytes.Copy(copy);
        return TRUE;
    } catch (const CException&) {
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}
