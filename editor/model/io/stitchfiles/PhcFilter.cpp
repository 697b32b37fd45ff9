/*
 * Walks the file's sections and their blocks through Fields, decodes each block into a CMorvSew of
 * its own and gathers the results in a collector. Only when all blocks have been read does the
 * collector reach the caller's design, repeated over the header's columns and rows, turned by its
 * angle and given a mask around the final box. The lengths stored in the file set where the next
 * section or block begins, so they are checked before they are followed. Point totals and
 * coordinates are tested before the step that would exceed them, and m_Status tells the reason for
 * a failure.
 */
#include "editor/model/io/stitchfiles/PhcFilter.h"

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/internal/Extents.h"
#include "editor/model/io/stitchfiles/internal/FileReader.h"
#include "editor/model/io/stitchfiles/internal/Needle.h"

#include "charts/ColData.h"
#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Sections and blocks shorter than their fixed fields would let a file walk in place.
constexpr DWORD kSectionFixed = 42;
// The sums of the fields read below: 4 + 4 + 2 + 1 + 9 + 4 + 41 + 4 + 4 + 12 + 2 + 3 = 90 for a
// block, and likewise 42 for a section.
constexpr DWORD kBlockFixed = 90;

// Little-endian fields read one by one; a short read is a failure.
class Fields {
public:
    explicit Fields(CFileReader& in) : m_in(in) {}

    // Failure sticks: after one short read no further read or seek touches the file and the number
    // readers return 0. Callers can therefore read a run of fields and ask Ok once at the end.
    bool Bytes(void* out, UINT n) { return m_ok = m_ok && m_in.ReadExactly(out, n); }
    int Byte() {
        BYTE b = 0;
        Bytes(&b, 1);
        return b;
    }
    int Short() {
        BYTE b[2] = {};
        Bytes(b, 2);
        // The cast brings back the sign: the bytes FE FF give -2 here but 65534 from Word.
        return SHORT(b[0] | b[1] << 8);
    }
    int Word() {
        BYTE b[2] = {};
        Bytes(b, 2);
        return b[0] | b[1] << 8;
    }
    DWORD Dword() {
        BYTE b[4] = {};
        Bytes(b, 4);
        return DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24;
    }
    void Skip(ULONGLONG n) { Seek(m_in.GetPosition() + n); }
    void Seek(ULONGLONG position) {
        if (m_ok)
            m_in.Seek(position);
    }
    ULONGLONG Position() const { return m_in.GetPosition(); }
    bool Ok() const { return m_ok; }

private:
    CFileReader& m_in;
    bool m_ok = true;
};

struct ThreadEntry {
    BYTE chart;
    int code;
};

// A thread table: a byte length, then entries of a chart byte and a 16-bit thread code.
bool ReadThreadTable(Fields& f, std::vector<ThreadEntry>& table) {
    // Bytes beyond the last full entry are not read here: a length of 7 gives 2 entries. The loop
    // ends at the first failed read, so an excessive length cannot grow the table past the file's
    // data.
    const DWORD entries = f.Dword() / 3;
    for (DWORD i = 0; i < entries && f.Ok(); ++i) {
        const BYTE chart = BYTE(f.Byte());
        const int code = f.Word();
        if (f.Ok())
            table.push_back({chart, code});
    }
    return f.Ok();
}

// Slightly below pi, so converted degrees come out slightly high: a quarter turn becomes 90.00008,
// which BlockAngle cuts to 90 and not to 89.
constexpr double kPi = 3.14159;

double AsinDegrees(double v) {
    // The fixed-point ratios can pass 1, as 16385 / 16384 does, and asin would then return NaN;
    // hence the clamp.
    return std::asin(std::clamp(v, -1.0, 1.0)) * 180.0 / kPi;
}
double AcosDegrees(double v) {
    return std::acos(std::clamp(v, -1.0, 1.0)) * 180.0 / kPi;
}

// Whether the box, turned by the angle about (cx, cy), stays within the coordinates; a unit of
// room for the rounding of the turned points.
bool TurnedBoxFits(const CRect& box, int angle, int cx, int cy) {
    const double a = angle * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    // All four corners are needed, since at an arbitrary angle each of them can become the
    // outermost one.
    for (const CPoint& p : {box.TopLeft(), box.BottomRight(), CPoint(box.left, box.bottom),
                            CPoint(box.right, box.top)}) {
        const double x = cx + (p.x - cx) * c - (p.y - cy) * s, y = cy + (p.x - cx) * s + (p.y - cy) * c;
        if (!InCoordinateRange((long long)std::floor(x) - 1, (long long)std::floor(y) - 1) ||
            !InCoordinateRange((long long)std::ceil(x) + 1, (long long)std::ceil(y) + 1))
            return false;
    }
    return true;
}

} // namespace

int CPhcFilter::BlockAngle(int sine, int cosine) {
    // Both values count 16384 as 1. The signs choose the quadrant, and the mean of the asin and
    // acos angles, cut to whole degrees, gives the position in it. The result runs from 0
    // downwards: (0, 16384) gives 0, (-16384, 0) gives -90, (0, -16384) gives -180 and (16384, 0)
    // gives -270.
    const double s = sine / 16384.0, c = cosine / 16384.0;
    auto t = [](double v) { return int(std::trunc(v)); };
    if (s <= 0 && c > 0)
        return -t((AsinDegrees(-s) + AcosDegrees(c)) / 2);
    if (s < 0 && c <= 0)
        return t((AsinDegrees(-s) + AcosDegrees(-c)) / 2) - 180;
    if (s >= 0 && c < 0)
        return -t((AsinDegrees(s) + AcosDegrees(-c)) / 2) - 180;
    return t((AsinDegrees(s) + AcosDegrees(c)) / 2) - 360;
}

namespace {

// The defaults describe a header that ends early: one copy, not turned.
struct Design {
    int scaleByte = 0;
    int x1 = 0, y2 = 0;
    int columns = 1, rows = 1;
    int columnGap = 0, rowGap = 0;
    int angle = 0;
    ULONGLONG firstSection = 0;
};

bool ReadHeader(Fields& f, Design& d) {
    char signature[4];
    f.Seek(0);
    if (!f.Bytes(signature, 4) || std::memcmp(signature, "#PHC", 4) != 0)
        return false;
    f.Seek(48);
    // The stored offset counts from byte 44, so a value of 100 means position 144.
    d.firstSection = 44 + ULONGLONG(f.Dword());
    f.Seek(58);
    d.scaleByte = f.Byte();
    f.Seek(60);
    d.x1 = f.Short();
    f.Short();
    f.Short();
    d.y2 = f.Short();
    f.Seek(72);
    const int a = f.Short(), b = f.Short();
    f.Skip(1);
    // The picture's size follows from these three: a 48, b 40 and c 2 make 2 + 6 * 40 * 2 = 482
    // bytes. A negative result skips nothing.
    const int c = f.Short();
    if (!f.Ok())
        return false;
    // A picture whose size the reader does not need; the header may end after it, after the block
    // of length D, or after the four bytes behind that.
    f.Skip(ULONGLONG(std::max(0LL, c + (long long)(a / 8) * b * c)));
    if (f.Position() != d.firstSection) {
        // The length is read before Skip takes the position, so the step counts from behind the
        // length field.
        f.Skip(f.Dword());
        if (f.Position() != d.firstSection) {
            f.Skip(4);
            if (f.Position() != d.firstSection) {
                f.Skip(32);
                d.columns = f.Byte();
                d.rows = f.Byte();
                d.columnGap = f.Short();
                d.rowGap = f.Short();
                f.Skip(6);
                d.angle = f.Short();
            }
        }
    }
    f.Seek(d.firstSection);
    return f.Ok();
}

struct Section {
    int mirrorX = 0, mirrorY = 0;
    int kind = 0;
    int x = 0, y = 0;
    int angle = 0;
};

bool ReadSection(Fields& f, Section& s) {
    const ULONGLONG start = f.Position();
    const DWORD length = f.Dword();
    f.Skip(6);
    const int flags = f.Byte();
    f.Skip(1);
    s.mirrorX = flags & 0x01;
    s.mirrorY = (flags & 0x04) ? 1 : 0;
    s.kind = f.Byte();
    s.x = f.Short();
    s.y = f.Short();
    f.Skip(11);
    s.angle = f.Short();
    f.Skip(12);
    if (!f.Ok() || length < kSectionFixed)
        return false;
    // Reading one byte proves that the file goes on behind the fixed fields, which the seek below
    // would not show.
    if (length > kSectionFixed)
        f.Byte();
    f.Seek(start + length);
    return f.Ok();
}

} // namespace

BOOL CPhcFilter::Import(CArchive& ar, CMorvSew* sew) {
    m_Status = CodingStatus::Invalid;
    try {
        // From here on the file is read directly and by absolute position, so the archive must
        // give up its buffer first.
        ar.Flush();
        CFile& file = *ar.GetFile();
        CFileReader in(file);
        Fields f(in);
        sew->m_Sew.RemoveAll();
        // Keeps blocks already decoded out of sew, whose stitches stay empty if a later block
        // fails.
        CMorvSew collector;
        long long points = 0; // of the collector, feeds included

        Design design;
        if (!ReadHeader(f, design))
            return FALSE;
        const int sections = f.Short();
        for (int si = 0; si < sections; ++si) {
            Section section;
            if (!ReadSection(f, section))
                return FALSE;
            const int blocks = f.Short();
            for (int bi = 0; bi < blocks; ++bi) {
                // Block header.
                const ULONGLONG p = f.Position();
                const DWORD headerLength = f.Dword();
                const DWORD blockLength = f.Dword();
                f.Skip(2);
                const bool extraData = (f.Byte() & 0x08) != 0;
                f.Skip(1 + 8);
                const int scaleX = f.Short(), scaleY = f.Short();
                f.Skip(41);
                const int blockX = f.Short(), blockY = f.Short();
                const int sine = f.Short(), cosine = f.Short();
                f.Skip(12);
                const int blockValue = f.Short();
                f.Skip(3);
                // Both lengths count from p. With these limits the data lies behind the fixed
                // fields and the next block behind this one, so the walk moves forward each time.
                if (!f.Ok() || headerLength < kBlockFixed || blockLength < headerLength)
                    return FALSE;
                const int blockAngle = section.kind >= 1 && section.kind <= 4 ? BlockAngle(sine, cosine) : 0;
                std::vector<ThreadEntry> table1, table2;
                const ULONGLONG dataStart = p + headerLength;
                // Two pieces with a length in front, then two thread tables; a header may stop
                // after any of them, hence the position test before each.
                for (int skip = 0; skip < 2 && f.Position() < dataStart; ++skip)
                    f.Skip(f.Dword());
                if (f.Position() < dataStart && !ReadThreadTable(f, table1))
                    return FALSE;
                if (f.Position() < dataStart && !ReadThreadTable(f, table2))
                    return FALSE;
                f.Seek(dataStart);

                // Block data.
                const DWORD length1 = f.Dword();
                if (extraData) {
                    if (length1 < 4)
                        return FALSE;
                    f.Skip(length1 - 4 + 4);
                }
                f.Skip(2);
                const int scaleAddend = f.Byte();
                f.Skip(6);
                const int stitchValue = f.Byte();
                const int colorCount = f.Byte();
                std::vector<BYTE> colorBytes(static_cast<size_t>(colorCount));
                f.Bytes(colorBytes.data(), UINT(colorCount));
                const DWORD length3 = f.Dword();
                f.Skip(4);
                // Tested before the vector is made, so a false length cannot ask for more memory
                // than the file has bytes left. The min keeps the subtraction from wrapping when
                // the position lies past the end. A length3 of 104 means 100 code bytes.
                if (!f.Ok() || length3 < 4 ||
                    length3 - 4 > file.GetLength() - std::min(file.GetLength(), f.Position()))
                    return FALSE;
                std::vector<BYTE> codes(length3 - 4);
                if (!f.Bytes(codes.data(), UINT(codes.size())))
                    return FALSE;

                // A thread named by table 2, else by table 1, stands in for the machine colour.
                std::vector<int> colors(colorBytes.begin(), colorBytes.end());
                for (size_t i = 0; i < colors.size() && m_pColData; ++i) {
                    for (const std::vector<ThreadEntry>* table : {&table2, &table1}) {
                        if (i < table->size()) {
                            const UINT id = m_pColData->GetID((*table)[i].chart, (*table)[i].code);
                            if (id != 0) {
                                colors[i] = int(id);
                                break;
                            }
                        }
                    }
                }

                PhcRecord record{};
                record[6] = section.mirrorX;
                record[7] = section.mirrorY;
                // Kind 0 takes the section's angle and kinds 1 to 4 the block's; for the others
                // the angle is 0.
                record[8] = section.kind == 6 ? 0 : section.kind == 0 ? section.angle : blockAngle;
                record[9] = scaleAddend + scaleX;
                record[10] = scaleAddend + scaleY;
                record[11] = section.x + blockX - design.x1;
                record[12] = section.y + blockY - design.y2;
                const int v = (design.scaleByte - 4) * stitchValue * 5;
                // Changes the value by 5 percent for each step of scaleByte away from 4. With
                // scaleByte 5 and a value of 30, v is 150 and the result 30 + 1 + 1 = 32, the half
                // being rounded up. A negative v is cut towards zero: scaleByte 3 gives 30 - 1 =
                // 29.
                record[13] = stitchValue + v / 100 + (v % 100 >= 50 ? 1 : 0);
                record[14] = blockValue;

                CMorvSew decoded;
                CodingStatus status = CodingStatus::Ok;
                if (!decoded.DecodePhcBlock(codes.data(), int(codes.size()), colors.data(),
                                            int(colors.size()), record, &status)) {
                    m_Status = status;
                    return FALSE;
                }
                decoded.m_Sew.AddPhcSpecTransaction();
                points += DesignPoints(decoded.m_Sew);
                if (points > CMorvSew::kMaxDesignPoints) {
                    m_Status = CodingStatus::TooLarge;
                    return FALSE;
                }
                collector.m_Sew.Append(decoded.m_Sew);
                f.Seek(p + blockLength);
            }
        }
        // A section or block count that could not be read comes back as 0 and ends its loop
        // quietly; this turns it into a failure.
        if (!f.Ok())
            return FALSE;

        if (design.columns == 1 && design.rows == 1) {
            *sew = collector;
        } else {
            // Every copy makes the collector's segments and points again, feeds and all.
            const long long copies = (long long)design.columns * design.rows;
            if (copies * points > CMorvSew::kMaxDesignPoints ||
                copies * collector.m_Sew.GetSize() > CMorvSew::kMaxDesignPoints) {
                m_Status = CodingStatus::TooLarge;
                return FALSE;
            }
            CRect box;
            collector.m_Sew.GetMinRect(&box, 1);
            const int w = box.Width(), h = box.Height();
            // A gap more negative than the box is wide makes the copies run the other way, so the
            // range test takes the min and max of both offsets.
            const long long across = (long long)(w + design.columnGap) * (design.columns - 1);
            const long long down = (long long)(h + design.rowGap) * (design.rows - 1);
            if (!InCoordinateRange(box.left + std::min(0LL, across), box.top - std::max(0LL, down)) ||
                !InCoordinateRange(box.right + std::max(0LL, across), box.bottom - std::min(0LL, down))) {
                m_Status = CodingStatus::OutOfRange;
                return FALSE;
            }
            // Odd rows run back from right to left.
            for (int r = 0; r < design.rows; ++r) {
                for (int k = 0; k < design.columns; ++k) {
                    CSew copy(collector.m_Sew);
                    // Row 0 lies farthest up, at the smallest y. A box of 100 by 50 with gaps of
                    // 10, in 3 columns and 2 rows, is copied at x offsets 0, 110, 220 with y -60,
                    // then at 220, 110, 0 with y 0.
                    const int column = r % 2 == 0 ? k : design.columns - 1 - k;
                    copy.OffsetSewPoints((w + design.columnGap) * column,
                                         -(h + design.rowGap) * (design.rows - 1 - r));
                    sew->m_Sew.Append(copy);
                }
            }
        }
        if (design.angle != 0) {
            // About the centre of the design's box, so that turning leaves it where it was. The
            // point half the box's width and height from the origin would be that centre only for
            // a box whose corner is the origin, and would carry any other design away.
            CRect box;
            sew->m_Sew.GetMinRect(&box, 1);
            const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
            if (!TurnedBoxFits(box, design.angle, cx, cy)) {
                m_Status = CodingStatus::OutOfRange;
                return FALSE;
            }
            sew->m_Sew.RotateSewPoints(design.angle, cx, cy);
        }
        // Measured again, since both the copying and the turning move the outline.
        CRect box;
        sew->m_Sew.GetMinRect(&box, 1);
        sew->m_Mask = extents::OfRect(box.left, box.top, box.right, box.bottom);
        m_Status = CodingStatus::Ok;
        return TRUE;
    } catch (const CMemoryException&) {
        // Must stand before the CException handler, which would catch it as well and leave the
        // status at Invalid. The standard containers report the same shortage as std::bad_alloc,
        // handled last.
        m_Status = CodingStatus::OutOfMemory;
        return FALSE;
    } catch (const CException&) {
        return FALSE;
    } catch (const std::bad_alloc&) {
        m_Status = CodingStatus::OutOfMemory;
        return FALSE;
    }
}
