/*
 * Reads a stitch file into a design through a run collector, and writes a design out from one
 * buffer. Reading goes from the colour table, kept in m_ColorMap, to the records, which name
 * colours by their place in it, and then takes the extents from the finished stitches. Writing
 * collects the records first, because their count stands in front of them and the limits must be
 * passed before the file is touched. Both directions turn y over and set m_Status to Ok only at
 * the very end.
 */
#include "editor/io/stitchfiles/PcsFilter.h"

#include "editor/io/stitchfiles/MorvSew.h"
#include "editor/io/stitchfiles/internal/Extents.h"
#include "editor/io/stitchfiles/internal/FileReader.h"
#include "editor/io/stitchfiles/internal/RunCollector.h"
#include "editor/io/stitchfiles/internal/PcsColors.h"

#include "charts/ColData.h"
#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int kFieldWidth = 1200; // 0.1 mm
constexpr int kFieldHeight = 1150;
constexpr int kMaxRecords = 65535;
constexpr size_t kRecordSize = 9;
// Stitch records taken at once.
constexpr size_t kPcsBatch = 512;

enum PcsFlag : BYTE { kPcsStitch = 0, kPcsColorChange = 3, kPcsJump = 4 };

// Reading takes four flag values as a stitch; writing uses only 0.
bool IsStitchFlag(BYTE f) {
    return f == 0 || f == 2 || f == 5 || f == 6;
}

// The bytes are widened to DWORD before shifting, so a top byte of 0x80 or more does not run into
// the sign bit of an int.
int32_t Int32LE(const BYTE* p) {
    return int32_t(DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24);
}

// Fixed point to design units, halves away from zero.
int ToDesign(int32_t v) {
    // 64 bits hold the absolute value of the lowest int32_t and the product by 10. Adding 768,
    // half of 1536, rounds: 76 gives 1528 / 1536 = 0, 77 gives 1538 / 1536 = 1, and -77 gives -1.
    const long long a = std::llabs((long long)v);
    const long long d = (a * 10 + 768) / 1536;
    return int(v < 0 ? -d : d);
}

void AppendInt32LE(std::vector<BYTE>& out, int32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE(DWORD(v) >> (8 * i)));
}

} // namespace

BOOL CPcsFilter::Import(CArchive& ar, CMorvSew* sew) {
    // Set beforehand, so that a plain return of FALSE below reports a damaged file.
    m_Status = CodingStatus::Invalid;
    try {
        // The reader works on the file behind the archive, so the archive's own buffer has to be
        // settled first.
        ar.Flush();
        CFileReader in(*ar.GetFile());
        BYTE head[2];
        if (!in.ReadExactly(head, 2) || head[0] != '2')
            return FALSE;
        if (!in.ReadExactly(head, 2))
            return FALSE;
        const int colorCount = head[0] | head[1] << 8;
        m_ColorMap.RemoveAll();
        for (int i = 0; i < colorCount; ++i) {
            BYTE c[4];
            if (!in.ReadExactly(c, 4))
                return FALSE;
            // The table entry counts from 0 and basic colours from 1, hence the + 1. The fourth
            // byte of the colour is not used.
            m_ColorMap.Add(WORD(PcsColors::NearestReadingEntry({c[0], c[1], c[2]}) + 1));
        }

        // A refusal before this line leaves the design's stitches as they were; after it the old
        // ones are gone.
        sew->m_Sew.RemoveAll();
        if (!in.ReadExactly(head, 2))
            return FALSE;
        int remaining = head[0] | head[1] << 8;
        // Records give the needle's place itself; the design begins with the first of them.
        CRunCollector reader(*sew, 1, CNeedle(), CRunCollector::Start::Empty);
        BYTE r[kRecordSize];
        // The count is of stitches and jumps; colour changes come on top of it. A file that ends
        // early ends the design.
        // Stitch records go to the collector in batches straight from the read-ahead, as steps
        // from the needle's place; other records go the one-record way.
        struct Step {
            long long dx, dy;
        };
        std::vector<Step> steps(kPcsBatch);
        for (;;) {
            if (remaining <= 0)
                break;
            size_t available = 0;
            const BYTE* ahead = in.Ahead(available);
            // Each step is the difference of two rounded places, so rounding errors do not add up.
            // From 0, file places 77, 154 and 231 round to 1, 1 and 2, giving steps 1, 0 and 1;
            // rounding the three differences of 77 instead would end at 3.
            const CPoint from = reader.NeedlePosition();
            long long px = from.x, py = from.y;
            size_t n = 0;
            const size_t most = std::min(kPcsBatch, size_t(remaining));
            // A batch ends at its size limit, at the file's count, at the last whole record in the
            // read-ahead or at the first record that is no stitch.
            for (; n < most && kRecordSize * (n + 1) <= available; ++n) {
                const BYTE* q = ahead + kRecordSize * n;
                if (!IsStitchFlag(q[8]))
                    break;
                const long long x = ToDesign(Int32LE(q)), y = -ToDesign(Int32LE(q + 4));
                steps[n] = {x - px, y - py};
                px = x;
                py = y;
            }
            if (n > 0) {
                // Until here the records were only looked at. Just the n taken are passed over, so
                // the one that ended the batch is met again on the next turn.
                in.Skip(kRecordSize * n);
                if (!reader.StitchBatch(steps.data(), n)) {
                    m_Status = reader.Status();
                    return FALSE;
                }
                remaining -= int(n);
                continue;
            }
            if (!in.ReadExactly(r, kRecordSize))
                break;
            const BYTE flag = r[8];
            if (flag == kPcsColorChange) {
                if (r[0] >= m_ColorMap.GetSize())
                    return FALSE;
                // The run so far has to be handed over before the colour is set, or its stitches
                // would go to the design in the new colour.
                reader.FlushAndRestart();
                reader.SetColor(m_ColorMap[r[0]]);
                continue;
            }
            if (!IsStitchFlag(flag) && flag != kPcsJump)
                return FALSE;
            const long long x = ToDesign(Int32LE(r)), y = -ToDesign(Int32LE(r + 4));
            if (!(flag == kPcsJump ? reader.JumpAt(x, y) : reader.StitchAt(x, y))) {
                m_Status = reader.Status();
                return FALSE;
            }
            // Colour changes skip this line, and the loop stops at 0, so a colour change behind
            // the last counted record is not read.
            --remaining;
        }
        // No change of kind or colour follows the last run, so it is handed over here.
        reader.FlushAndRestart();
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
    sew->m_Sew.GetMinRect(&box, 1);
    sew->m_Mask = extents::OfRect(box.left, box.top, box.right, box.bottom);
    sew->m_Sew.AddTFDSpecTransaction4();
    m_Status = CodingStatus::Ok;
    return TRUE;
}

BOOL CPcsFilter::Export(CArchive& ar, const CMorvSew* sew) {
    m_Status = CodingStatus::Invalid;
    const CSew& list = sew->m_Sew;
    if (list.GetSize() == 0 || !m_pColData)
        return FALSE;
    const CMask& mask = sew->m_Mask;
    const int left = mask.Left(), bottom = mask.Bottom(), width = mask.Width(), height = mask.Height();
    if (width > kFieldWidth || height > kFieldHeight)
        return FALSE;
    try {
        // The design is centred in the machine's field, whose lower left corner is the origin.
        const long long offsetX = (kFieldWidth - width) / 2, offsetY = (kFieldHeight - height) / 2;
        std::vector<BYTE> records;
        records.reserve(30000);
        int counted = 0;
        UINT previous = 0;
        for (int s = 0; s < list.GetSize(); ++s) {
            const CSewSeg seg = list.GetAt(s);
            // Ids 96 to 99 have a conversion of their own; the other ids go through the colour
            // database.
            const UINT id = seg.GetColor();
            const UINT basic = id >= 96 && id <= 99 ? CColData::ConvCutworkToBasicColor(id)
                                                    : m_pColData->ConvToBasicColor(id);
            // Basic colours are compared, not ids, so two threads with the same basic colour share
            // one change record. The first segment needs its own test, as its basic colour could
            // equal the starting value 0.
            if (s == 0 || basic != previous) {
                const BYTE change[kRecordSize] = {
                    BYTE(PcsColors::WritingIndex(basic)), 0, 0, 0, 0, 0, 0, 0, kPcsColorChange};
                records.insert(records.end(), change, change + kRecordSize);
            }
            previous = basic;
            const CPoints& points = seg.GetRep()->m_Points;
            for (int i = 0; i < points.GetSize(); ++i) {
                // The count goes into two bytes, so it is checked before the point is added.
                // Colour change records are left out of it, as the reader expects.
                if (++counted > kMaxRecords) {
                    m_Status = CodingStatus::TooLarge;
                    return FALSE;
                }
                CPoint p;
                points.GetAt(i, &p);
                // A design 200 wide gets offsetX 500, so its leftmost point is written as 500 *
                // 1536 / 10 = 76800. The division drops the fraction, which the rounding in
                // ToDesign makes up for: 501 is written as 76953 and reads back as 501.
                AppendInt32LE(records, int32_t((p.x - left + offsetX) * 1536 / 10));
                AppendInt32LE(records, int32_t((bottom - p.y + offsetY) * 1536 / 10));
                records.push_back(seg.GetType() == SewSegFeed ? kPcsJump : kPcsStitch);
            }
        }

        // The bytes 16, 0 are the number of colours, low byte first, and must agree with the size
        // of PcsColors::Writing.
        std::vector<BYTE> out = {'2', 3, 16, 0};
        for (const PcsColors::Rgb& c : PcsColors::Writing)
            out.insert(out.end(), {c.r, c.g, c.b, 0});
        out.push_back(BYTE(counted));
        out.push_back(BYTE(counted >> 8));
        out.insert(out.end(), records.begin(), records.end());
        ar.Flush();
        WriteAll(*ar.GetFile(), out);
        // Reached only once the whole buffer is written. Exceptions other than std::bad_alloc pass
        // on to the caller, with the status still Invalid.
        m_Status = CodingStatus::Ok;
        return TRUE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}
