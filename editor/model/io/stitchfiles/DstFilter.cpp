#include "editor/model/io/stitchfiles/DstFilter.h"

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/internal/DstRecords.h"
#include "editor/model/io/stitchfiles/internal/Extents.h"
#include "editor/model/io/stitchfiles/internal/FileReader.h"
#include "editor/model/io/stitchfiles/internal/LongMoves.h"
#include "editor/model/io/stitchfiles/internal/RunCollector.h"

#include "platform/core/strings/Numbers.h"
#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "editor/model/io/stitchfiles/internal/RecordValues.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr int kHeaderSize = 512;
// The reader places a design from the top-left corner of its box, so the box may span no more than
// the coordinates the point lists hold.
constexpr int kDstMaxSpan = INT16_MAX;

// ---- Reading ----

// One of the header's extents: five characters read as a decimal number.
bool ReadExtent(CFileReader& in, ULONGLONG offset, int& value) {
    char text[6] = {};
    in.Seek(offset);
    if (!in.ReadExactly(text, 5))
        return false;
    value = std::abs(LeadingInt(text));
    return true;
}

// Stitch records taken at once.
constexpr size_t kDstBatch = 512;

class DstReader : public CRunCollector {
public:
    // The start is relative to the top-left corner of the header's box, placed at the extents'.
    DstReader(CMorvSew& target, int importJumpTrim, CPoint start)
        : CRunCollector(target, 1, CNeedle(start, CPoint(target.m_Mask.Left(), target.m_Mask.Top()))),
          m_importJumpTrim(importJumpTrim) {}

    enum class Next { Going, Ended, Refused };
    Next Take(const DstRecord& r) {
        switch (r.kind) {
        case DstKind::Stitch:
        case DstKind::Sequin:
            return Stitch(r.dx, r.dy) ? Next::Going : Next::Refused;
        case DstKind::Jump:
            return Jump(r.dx, r.dy) ? Next::Going : Next::Refused;
        case DstKind::ColorChange:
            FlushAndRestart();
            if (!m_needle.Step(r.dx, r.dy))
                return Next::Refused;
            m_color = NextBasicColor(m_color);
            return Next::Going;
        case DstKind::End:
            End();
            return Next::Ended;
        }
        return Next::Ended;
    }

private:
    // Unlike the other formats, jumps before a stitch may be a long stitch cut into pieces.
    void StitchTo(const CPoint& p) override {
        if (!m_run.jumping) {
            CRunCollector::StitchTo(p);
            return;
        }
        if (m_run.Size() == 1) {
            m_run.Append(p, 0);
        } else if (m_run.Size() - 1 >= m_importJumpTrim) {
            // Enough jumps in a row stand for a trimmed move.
            const CPoint feed[2] = {m_run.First(), m_run.Last()};
            m_target.AppendCoordinateStitches(SewSegFeed, m_color, feed, 2, nullptr, 0);
            m_run.Reset(feed[1], 0);
            m_run.Append(p, 0);
        } else {
            // A few jumps before a stitch are a long stitch that a writer had to split.
            const CPoint stitch[2] = {m_run.First(), p};
            m_target.AppendCoordinateStitches(SewSegStitch, m_color, stitch, 2, nullptr, 0);
            m_run.Reset(p, 0);
        }
        m_run.jumping = false;
    }

    int m_importJumpTrim;
};

// ---- Writing ----

class DstWriter {
public:
    DstWriter(int exportJumpTrim, CPoint origin) : m_exportJumpTrim(exportJumpTrim), m_origin(origin) {}

    // Room for the records a design is expected to make, so that a large one is not copied over
    // and over while it grows.
    void Expect(LONGLONG records) {
        const LONGLONG most = CMorvSew::kMaxDesignPoints + 2;
        m_records.resize(size_t(3 * std::clamp<LONGLONG>(records, 0, most)));
    }

    void Start(const CPoint& first) {
        m_min = m_max = first;
        for (int i = 0; i < 3; ++i)
            Record(DstKind::Jump, 0, 0);
        m_position = m_origin;
        if (first != m_origin)
            Move(first, DstKind::Jump, false);
    }
    void ColorChange() {
        Record(DstKind::ColorChange, 0, 0);
        ++m_colorChanges;
    }
    void SetPosition(const CPoint& p) { m_position = p; }
    const CPoint& Position() const { return m_position; }

    // A move of any length: pieces of 121 along the longer axis as jumps, then the rest in the
    // move's own kind. A trimmed jump is announced by enough jumps in a row.
    void Move(const CPoint& to, DstKind kind, bool trim) {
        Widen(to);
        const LongMove pieces = SplitLongMove(m_position, to, kDstMaxStep, MoveRest::UpToStep,
                                              [&](int dx, int dy) { Record(DstKind::Jump, dx, dy); });
        if (kind == DstKind::Jump && trim)
            for (int i = 0; i < m_exportJumpTrim - 1 - pieces.pieces; ++i)
                Record(DstKind::Jump, 0, 0);
        Record(kind, to.x - pieces.reached.x, to.y - pieces.reached.y);
        m_position = to;
    }

    // Whether the reader takes the records back: as many needle steps as a design holds (every
    // record steps the needle, colour changes too), and a box the coordinates hold.
    bool TooMany() const { return LONGLONG(m_used / 3) > CMorvSew::kMaxDesignPoints; }
    CodingStatus Readable() const {
        if (TooMany())
            return CodingStatus::TooLarge;
        if (LONGLONG(m_max.x) - m_min.x > kDstMaxSpan || LONGLONG(m_max.y) - m_min.y > kDstMaxSpan)
            return CodingStatus::OutOfRange;
        return CodingStatus::Ok;
    }

    // The 512-byte header, then the records with the end record.
    std::vector<BYTE> Finish(const CString& label) {
        Record(DstKind::End, 0, 0);
        std::vector<BYTE> out(kHeaderSize, ' ');
        char* h = reinterpret_cast<char*>(out.data());
        auto put = [&](int offset, const std::string& text) {
            std::memcpy(h + offset, text.data(), text.size());
        };
        const int records = int(m_used / 3);
        char name[17];
        std::snprintf(name, sizeof name, "%-16.16s", label.GetString());
        put(0, "LA:");
        put(3, name);
        put(20, "ST:" + Digits(records, 7));
        put(31, "CO:" + Digits(m_colorChanges, 3));
        put(38, "+X:" + Digits(m_max.x - m_origin.x, 5));
        put(47, "-X:" + Digits(m_origin.x - m_min.x, 5));
        put(56, "+Y:" + Digits(m_origin.y - m_min.y, 5));
        put(65, "-Y:" + Digits(m_max.y - m_origin.y, 5));
        // The writer ends at its origin: the centre of the box, measured from its top-left corner.
        put(74, (m_origin.x >= 0 ? "AX:+" : "AX:-") + Digits(std::abs(m_origin.x), 5));
        put(84, (m_origin.y >= 0 ? "AY:+" : "AY:-") + Digits(std::abs(m_origin.y), 5));
        put(94, "MX:+    0");
        put(104, "MY:+    0");
        put(114, "PD:******");
        for (int cr : {19, 30, 37, 46, 55, 64, 73, 83, 93, 103, 113, 123})
            h[cr] = 0x0D;
        h[124] = 0x1A;
        out.insert(out.end(), m_records.begin(), m_records.begin() + std::ptrdiff_t(m_used));
        return out;
    }

private:
    // A number right-aligned in its field; a longer one keeps its leading characters.
    static std::string Digits(int value, int width) {
        char text[32];
        std::snprintf(text, sizeof text, "%*d", width, value);
        return std::string(text).substr(0, size_t(width));
    }

    void Widen(const CPoint& p) {
        m_min.x = std::min(m_min.x, p.x);
        m_min.y = std::min(m_min.y, p.y);
        m_max.x = std::max(m_max.x, p.x);
        m_max.y = std::max(m_max.y, p.y);
    }
    void Record(DstKind kind, int dx, int dy) {
        if (m_used + 3 > m_records.size())
            m_records.resize(std::max<size_t>(2 * m_records.size(), 3 * 1024));
        PutDstRecord(m_records.data() + m_used, kind, dx, dy);
        m_used += 3;
    }

    int m_exportJumpTrim;
    CPoint m_origin;
    CPoint m_position;
    CPoint m_min, m_max;
    int m_colorChanges = 0;
    std::vector<BYTE> m_records; // the records written are the first `m_used` bytes
    size_t m_used = 0;
};

} // namespace

BOOL CDstFilter::Import(CArchive& ar, CMorvSew* sew) {
    m_Status = CodingStatus::Invalid;
    try {
        ar.Flush();
        CFileReader in(*ar.GetFile());
        int plusX = 0, minusX = 0, plusY = 0, minusY = 0;
        if (!ReadExtent(in, 41, plusX) || !ReadExtent(in, 50, minusX) || !ReadExtent(in, 59, plusY) ||
            !ReadExtent(in, 68, minusY))
            return FALSE;
        in.Seek(kHeaderSize);
        // A box wider or higher than the coordinates hold is none a writer could have measured,
        // and kept it would place the stitches where no file written from them reads back: the
        // extents then come from the stitches alone.
        if (plusX + minusX > kDstMaxSpan || plusY + minusY > kDstMaxSpan)
            plusX = minusX = plusY = minusY = 0;

        extents::Values v = extents::Of(sew->m_Mask);
        v.width = plusX + minusX;
        v.height = plusY + minusY;
        v.leftMargin = v.topMargin = v.rightMargin = v.bottomMargin = 0;
        sew->m_Mask = extents::Make(v);
        sew->m_Sew.RemoveAll();

        // The end record ends the design, and so does the end of the file: the stitches before
        // it are in the file, a missing end record is no reason to lose them. A broken record
        // ends it too, the run it was part of lost.
        DstReader reader(*sew, m_nImportJumpTrim, CPoint(minusX, plusY));
        BYTE bytes[3];
        DstRecord record;
        DstReader::Next next = DstReader::Next::Going;
        bool taken = false;
        // Stitch records go to the collector in batches straight from the read-ahead; any other
        // record, a broken one and the last bytes of the read-ahead go the one-record way.
        struct Step {
            int dx, dy;
        };
        Step steps[kDstBatch];
        while (next == DstReader::Next::Going) {
            size_t available = 0;
            const BYTE* ahead = in.Ahead(available);
            size_t n = 0;
            for (; n < kDstBatch && 3 * n + 2 < available; ++n) {
                if (!DecodeDstRecord(ahead + 3 * n, record) ||
                    (record.kind != DstKind::Stitch && record.kind != DstKind::Sequin))
                    break;
                steps[n] = {record.dx, record.dy};
            }
            if (n > 0) {
                in.Skip(3 * n);
                taken = true;
                if (!reader.StitchBatch(steps, n))
                    next = DstReader::Next::Refused;
                continue;
            }
            if (!in.ReadExactly(bytes, 3)) {
                reader.End();
                break;
            }
            if (!DecodeDstRecord(bytes, record)) {
                // Records broken from the first on are no DST file (a file of zeros, say): the
                // reader says so rather than giving an empty design.
                if (!taken)
                    return FALSE;
                break;
            }
            taken = true;
            next = reader.Take(record);
        }
        if (reader.Status() != CodingStatus::Ok) {
            m_Status = reader.Status();
            return FALSE;
        }
        sew->m_Sew.AddTFDSpecTransaction();
        CRect box;
        sew->m_Sew.GetMinRect(&box, 1);
        const CMask& m = sew->m_Mask;
        if (box.left < m.Left() || box.right > m.Right() || box.top < m.Top() || box.bottom > m.Bottom())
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

BOOL CDstFilter::Export(CArchive& ar, const CMorvSew* sew) {
    m_Status = CodingStatus::Invalid;
    if (sew->m_Sew.GetSize() == 0)
        return FALSE;
    try {
        // Runs of one kind and colour are joined first, so that the records follow the needle.
        CSew work;
        for (int i = 0; i < sew->m_Sew.GetSize(); ++i)
            work.Append(sew->m_Sew.GetAt(i));

        const CMask& mask = sew->m_Mask;
        const int left = mask.Left(), top = mask.Top();
        auto point = [&](const CPoints& points, int i) {
            CPoint p;
            points.GetAt(i, &p);
            return CPoint(p.x - left, p.y - top);
        };

        const CPoint origin(mask.Width() / 2, mask.Height() / 2);
        DstWriter writer(m_nExportJumpTrim, origin);
        // The records the moves will make: one a stitch, one more for each full step of a long one,
        // the jumps that announce a trim, the start, the colour changes and the end.
        LONGLONG expected = 8;
        for (int s = 0; s < work.GetSize(); ++s) {
            const CPoints& points = work.GetAt(s).GetRep()->m_Points;
            expected += 1 + m_nExportJumpTrim;
            for (int i = 1; i < points.GetSize(); ++i) {
                CPoint a, b;
                points.GetAt(i - 1, &a);
                points.GetAt(i, &b);
                expected += 1 + std::max(std::llabs(LONGLONG(b.x) - a.x), std::llabs(LONGLONG(b.y) - a.y)) / kDstMaxStep;
            }
        }
        writer.Expect(expected);
        bool cut = false;
        for (int s = 0; s < work.GetSize(); ++s) {
            const CSewSeg seg = work.GetAt(s);
            const CPoints& points = seg.GetRep()->m_Points;
            if (s == 0)
                writer.Start(points.GetSize() > 0 ? point(points, 0) : origin);
            else if (seg.GetColor() != work.GetAt(s - 1).GetColor())
                writer.ColorChange();
            if (points.GetSize() == 0)
                continue;
            writer.SetPosition(point(points, 0));
            if (seg.GetType() == SewSegFeed) {
                writer.Move(point(points, points.GetSize() - 1), DstKind::Jump, cut);
                cut = false;
            } else {
                for (int i = 1; i < points.GetSize() && !writer.TooMany(); ++i)
                    writer.Move(point(points, i), DstKind::Stitch, false);
                cut = seg.GetCut() != 0;
            }
        }
        if (writer.Position() != origin)
            writer.Move(origin, DstKind::Jump, cut);

        m_Status = writer.Readable();
        if (m_Status != CodingStatus::Ok)
            return FALSE;
        const std::vector<BYTE> bytes = writer.Finish(ar.GetFile()->GetFileTitle());
        ar.Flush();
        WriteAll(*ar.GetFile(), bytes);
        m_Status = CodingStatus::Ok;
        return TRUE;
    } catch (const CFileException&) {
        throw; // the cause is the caller's to tell
    } catch (const CException&) {
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}
