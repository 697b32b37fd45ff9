#include "editor/model/io/stitchfiles/PcsFilter.h"

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/internal/Extents.h"
#include "editor/model/io/stitchfiles/internal/FileReader.h"
#include "editor/model/io/stitchfiles/internal/RunCollector.h"
#include "editor/model/io/stitchfiles/internal/PcsColors.h"

#include "charts/ColData.h"
#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int kFieldWidth = CPcsFilter::kFieldWidth; // 0.1 mm
constexpr int kFieldHeight = CPcsFilter::kFieldHeight;
constexpr int kMaxRecords = CPcsFilter::kMaxRecords;
constexpr size_t kRecordSize = 9;
// A colour change names its colour in one byte; the table machines know has 16 entries.
constexpr size_t kMaxColors = CPcsFilter::kMaxColors;
constexpr size_t kTableEntries = 16;
// Records after the counted ones are read only when they are this few bytes or less, and only
// with positions the design's coordinates hold.
constexpr size_t kMaxTrailingBytes = 9 * 1'000'000;
constexpr int kMaxTrailingCoordinate = 32767;
// Stitch records taken at once.
constexpr size_t kPcsBatch = 512;

enum PcsFlag : BYTE { kPcsStitch = 0, kPcsColorChange = 3, kPcsJump = 4 };

bool IsStitchFlag(BYTE f) {
    return f == 0 || f == 2 || f == 5 || f == 6;
}

int32_t Int32LE(const BYTE* p) {
    return int32_t(DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24);
}

// Fixed point to design units, halves away from zero.
int ToDesign(int32_t v) {
    const long long a = std::llabs((long long)v);
    const long long d = (a * 10 + 768) / 1536;
    return int(v < 0 ? -d : d);
}

void AppendInt32LE(std::vector<BYTE>& out, int32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE(DWORD(v) >> (8 * i)));
}

} // namespace

namespace {

// Whether the bytes are whole records of the form the format has, each one a reader takes: a
// known flag, a colour change naming a colour of the file with nothing else set, and a needle
// position the design's coordinates hold.
bool AreWholeRecords(const std::vector<BYTE>& bytes, int colorCount) {
    if (bytes.empty() || bytes.size() % kRecordSize != 0)
        return false;
    for (size_t at = 0; at < bytes.size(); at += kRecordSize) {
        const BYTE* r = bytes.data() + at;
        const BYTE flag = r[8];
        if (flag == kPcsColorChange) {
            if (r[0] >= colorCount || std::any_of(r + 1, r + 8, [](BYTE b) { return b != 0; }))
                return false;
        } else if (!IsStitchFlag(flag) && flag != kPcsJump) {
            return false;
        } else if (std::abs(ToDesign(Int32LE(r))) > kMaxTrailingCoordinate ||
                   std::abs(ToDesign(Int32LE(r + 4))) > kMaxTrailingCoordinate) {
            return false;
        }
    }
    return true;
}

int StitchAndJumpRecords(const std::vector<BYTE>& bytes) {
    int count = 0;
    for (size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
        count += bytes[at + 8] != kPcsColorChange;
    return count;
}

} // namespace

BOOL CPcsFilter::Import(CArchive& ar, CMorvSew* sew) {
    m_Status = CodingStatus::Invalid;
    try {
        ar.Flush();
        CFile& file = *ar.GetFile();
        CFileReader in(file);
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
            m_ColorMap.Add(DWORD(RGB(c[0], c[1], c[2])));
        }

        sew->m_Sew.RemoveAll();
        if (!in.ReadExactly(head, 2))
            return FALSE;
        int remaining = head[0] | head[1] << 8;
        // Records give the needle's place itself; the design begins with the first of them.
        CRunCollector reader(*sew, 1, CNeedle(), CRunCollector::Start::Empty);
        // The colour a block takes: a thread of exactly the file's colour, never the one of the
        // block before (a colour change stays one); without the database the nearest basic
        // machine colour.
        const auto blockColor = [&](BYTE index) {
            const COLORREF rgb = COLORREF(m_ColorMap[index]);
            if (m_pColData)
                if (const UINT id = m_pColData->MatchFileColor(rgb, reader.Color()))
                    return id;
            return UINT(PcsColors::NearestReadingEntry({GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)}) + 1);
        };
        BYTE r[kRecordSize];
        // The count is of stitches and jumps; colour changes come on top of it. A file that ends
        // early ends the design.
        // Stitch records go to the collector in batches straight from the read-ahead, as steps
        // from the needle's place; other records go the one-record way.
        struct Step {
            long long dx, dy;
        };
        std::vector<Step> steps(kPcsBatch);
        const auto readRecords = [&]() -> bool {
            for (;;) {
                if (remaining <= 0)
                    return true;
                size_t available = 0;
                const BYTE* ahead = in.Ahead(available);
                const CPoint from = reader.NeedlePosition();
                long long px = from.x, py = from.y;
                size_t n = 0;
                const size_t most = std::min(kPcsBatch, size_t(remaining));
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
                    in.Skip(kRecordSize * n);
                    if (!reader.StitchBatch(steps.data(), n)) {
                        m_Status = reader.Status();
                        return false;
                    }
                    remaining -= int(n);
                    continue;
                }
                if (!in.ReadExactly(r, kRecordSize))
                    return true;
                const BYTE flag = r[8];
                if (flag == kPcsColorChange) {
                    if (r[0] >= m_ColorMap.GetSize())
                        return false;
                    reader.FlushAndRestart();
                    reader.SetColor(blockColor(r[0]));
                    continue;
                }
                if (!IsStitchFlag(flag) && flag != kPcsJump)
                    return false;
                const long long x = ToDesign(Int32LE(r)), y = -ToDesign(Int32LE(r + 4));
                if (!(flag == kPcsJump ? reader.JumpAt(x, y) : reader.StitchAt(x, y))) {
                    m_Status = reader.Status();
                    return false;
                }
                --remaining;
            }
        };
        if (!readRecords())
            return FALSE;
        // Some writers count fewer records than they write. When what follows the counted records
        // is nothing but whole records up to the end of the file, they are the design's too; any
        // other data after them is not, and the count holds.
        const ULONGLONG counted = in.GetPosition(), length = file.GetLength();
        if (remaining == 0 && length > counted && length - counted <= ULONGLONG(kMaxTrailingBytes)) {
            std::vector<BYTE> rest(size_t(length - counted));
            if (in.ReadExactly(rest.data(), UINT(rest.size())) && AreWholeRecords(rest, int(m_ColorMap.GetSize()))) {
                in.Seek(counted);
                remaining = StitchAndJumpRecords(rest);
                if (!readRecords())
                    return FALSE;
            }
        }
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
    m_Refusal = Refusal::None;
    const CSew& list = sew->m_Sew;
    if (list.GetSize() == 0 || !m_pColData)
        return FALSE;
    const CMask& mask = sew->m_Mask;
    const int left = mask.Left(), bottom = mask.Bottom(), width = mask.Width(), height = mask.Height();
    if (width > kFieldWidth || height > kFieldHeight) {
        m_Refusal = Refusal::TooLarge;
        return FALSE;
    }
    try {
        // The design is centred in the machine's field, whose lower left corner is the origin.
        const long long offsetX = (kFieldWidth - width) / 2, offsetY = (kFieldHeight - height) / 2;
        std::vector<BYTE> records;
        records.reserve(30000);
        // Each colour of the design keeps its own RGB value: one table entry per colour id, in
        // the order the blocks first take them, and a colour change wherever the id changes.
        std::vector<UINT> colors;
        int counted = 0;
        bool first = true;
        CPoint last;
        for (int s = 0; s < list.GetSize(); ++s) {
            const CSewSeg seg = list.GetAt(s);
            const UINT id = seg.GetColor();
            if (s == 0 || id != list.GetAt(s - 1).GetColor()) {
                auto entry = std::find(colors.begin(), colors.end(), id);
                if (entry == colors.end()) {
                    if (colors.size() == kMaxColors) {
                        m_Refusal = Refusal::TooManyColors;
                        return FALSE;
                    }
                    entry = colors.insert(colors.end(), id);
                }
                const BYTE change[kRecordSize] = {BYTE(entry - colors.begin()), 0, 0, 0, 0, 0, 0, 0, kPcsColorChange};
                records.insert(records.end(), change, change + kRecordSize);
            }
            const CPoints& points = seg.GetRep()->m_Points;
            for (int i = 0; i < points.GetSize(); ++i) {
                CPoint p;
                points.GetAt(i, &p);
                // A segment starts where the one before it ends: that point is written once.
                if (i == 0 && !first && p == last)
                    continue;
                if (++counted > kMaxRecords) {
                    m_Status = CodingStatus::TooLarge;
                    m_Refusal = Refusal::TooManyRecords;
                    return FALSE;
                }
                AppendInt32LE(records, int32_t((p.x - left + offsetX) * 1536 / 10));
                AppendInt32LE(records, int32_t((bottom - p.y + offsetY) * 1536 / 10));
                records.push_back(seg.GetType() == SewSegFeed ? kPcsJump : kPcsStitch);
                first = false;
                last = p;
            }
        }

        // At least the 16 entries machines know the table by; those beyond the colours are black.
        const size_t entries = std::max<size_t>(colors.size(), kTableEntries);
        std::vector<BYTE> out = {'2', 3, BYTE(entries), BYTE(entries >> 8)};
        for (size_t i = 0; i < entries; ++i) {
            const COLORREF c = i < colors.size() ? m_pColData->GetRGBValue(colors[i]) : RGB(0, 0, 0);
            out.insert(out.end(), {GetRValue(c), GetGValue(c), GetBValue(c), 0});
        }
        out.push_back(BYTE(counted));
        out.push_back(BYTE(counted >> 8));
        out.insert(out.end(), records.begin(), records.end());
        ar.Flush();
        WriteAll(*ar.GetFile(), out);
        m_Status = CodingStatus::Ok;
        return TRUE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}
