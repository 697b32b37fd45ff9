// Stitch lists into machine stitch codes.
#include "editor/model/io/stitchfiles/MorvSew.h"

#include "editor/model/io/stitchfiles/internal/Needle.h"

#include "charts/ColData.h"
#include "charts/StitchCodes.h"
#include "platform/core/base/Exceptions.h"

#include <new>

namespace {

// Whether the decoders take the codes back: no more needle steps, nor needle points of the design
// they make, than a design holds. Each step takes two bytes or more and the decoded design has
// at most one point more per step, so codes shorter than the largest design need no look.
CodingStatus Readable(const std::vector<BYTE>& codes, const std::vector<BYTE>& colors) {
    if (LONGLONG(codes.size()) < CMorvSew::kMaxDesignPoints)
        return CodingStatus::Ok;
    CMorvSew back;
    CodingStatus status = CodingStatus::Ok;
    if (!back.DecodePecBytes(codes.data(), int(codes.size()), 1, colors.data(), int(colors.size()), &status))
        return status == CodingStatus::Ok ? CodingStatus::Invalid : status;
    return DesignPoints(back.m_Sew) > CMorvSew::kMaxDesignPoints ? CodingStatus::TooLarge : CodingStatus::Ok;
}

bool IsPlain(SewSegType type) {
    return type == SewSegStitch || type == SewSegFeed;
}

class PecEncoder {
public:
    PecEncoder(CStitchCodeBuffer& out, int left, int top) : m_out(out), m_left(left), m_top(top) {}

    void Segment(const CSewSeg& seg, bool first) {
        const SewSegType type = seg.GetType();
        const CPoints& points = seg.GetRep()->m_Points;
        if (first) {
            Write({StitchCodeKind::Mode, IsPlain(type) ? 0 : 1, 0, FALSE});
            ColorChange();
            m_color = seg.GetColor();
            if (points.GetSize() > 0) {
                const CPoint start = Placed(points, 0);
                MoveTo(start, m_cut);
            }
            m_cut = seg.GetCut();
        } else {
            if (IsPlain(type) && !IsPlain(m_type))
                Write({StitchCodeKind::Mode, 0, 0, FALSE});
            else if (!IsPlain(type) && IsPlain(m_type))
                Write({StitchCodeKind::Mode, 1, 0, FALSE});
            if (seg.GetColor() != m_color) {
                Write({StitchCodeKind::ColorMark, 0, 0, FALSE});
                ColorChange();
                m_color = seg.GetColor();
                m_cut = 0;
            }
        }
        m_type = type;

        const int n = points.GetSize();
        if (type == SewSegStitch) {
            if (n > 0) {
                const CPoint q = Placed(points, 0);
                if (q != m_last)
                    MoveTo(q, m_cut);
            }
            if (n > 1)
                WriteTo(StitchCodeKind::Stitch, FALSE, points.GetPacked() + 1, n - 1);
            m_cut = seg.GetCut();
        } else if (type == SewSegFeed) {
            if (n > 0)
                m_last = Placed(points, 0);
            // The cut asked for before the feed goes with its first move, the feed's own with the
            // rest; a feed of one point leaves the cut as it was.
            if (n > 1) {
                WriteTo(StitchCodeKind::Move, m_cut ? TRUE : FALSE, points.GetPacked() + 1, 1);
                m_cut = seg.GetCut();
                if (n > 2)
                    WriteTo(StitchCodeKind::Move, m_cut ? TRUE : FALSE, points.GetPacked() + 2, n - 2);
            }
        }
    }

private:
    CPoint Placed(const CPoints& points, int i) const {
        CPoint p;
        points.GetAt(i, &p);
        return CPoint(p.x - m_left, p.y - m_top);
    }
    void Write(const StitchCode& code) { WriteStitchCode(m_out, code); }
    // Codes from the last needle point to each of the packed points in turn. The batch writer
    // takes the points as the list holds them, so the needle goes into the list's frame and back.
    void WriteTo(StitchCodeKind kind, BOOL trim, const DWORD* packed, int count) {
        CPoint from(m_last.x + m_left, m_last.y + m_top);
        WriteStitchesTo(m_out, kind, trim, packed, size_t(count), from);
        m_last = CPoint(from.x - m_left, from.y - m_top);
    }
    void MoveTo(const CPoint& q, int trim) {
        Write({StitchCodeKind::Move, q.x - m_last.x, q.y - m_last.y, trim ? TRUE : FALSE});
        m_last = q;
    }
    // The machines tell colour blocks apart by the alternating value.
    void ColorChange() {
        Write({StitchCodeKind::ColorChange, (m_changes % 2) + 1, 0, FALSE});
        ++m_changes;
    }

    CStitchCodeBuffer& m_out;
    int m_left, m_top;
    int m_cut = 0;
    int m_changes = 0;
    UINT m_color = 0;
    SewSegType m_type = SewSegStitch;
    CPoint m_last{0, 0};
};

} // namespace

BOOL CMorvSew::EncodePecStitches(std::vector<BYTE>& codes, int& unitsFlag, std::vector<BYTE>& colors,
                                 const CColData& colData, CodingStatus* status) const {
    try {
        CStitchCodeBuffer out;
        out.Reserve(size_t(m_Sew.GetStitchCount()) * 4 + 256);
        out.AppendByte(0xF0);
        out.AppendWordLE(WORD(m_Mask.FWidth()));
        out.AppendWordLE(WORD(m_Mask.FHeight()));

        PecEncoder encoder(out, m_Mask.Left(), m_Mask.Top());
        for (int i = 0; i < m_Sew.GetSize(); ++i)
            encoder.Segment(m_Sew.GetAt(i), i == 0);
        WriteStitchCode(out, {StitchCodeKind::End, 0, 0, FALSE});

        // One entry per colour block, as CSew::GetColor counts them.
        std::vector<BYTE> list;
        for (int i = 0; i < m_Sew.GetSize(); ++i) {
            const UINT color = m_Sew.GetAt(i).GetColor();
            if (i == 0 || color != m_Sew.GetAt(i - 1).GetColor())
                list.push_back(BYTE(colData.ConvToBasicColor(color)));
        }
        out.ShrinkToFit();
        std::vector<BYTE> built = out.Detach();
        const CodingStatus readable = Readable(built, list);
        if (readable != CodingStatus::Ok) {
            ReportStatus(status, readable);
            return FALSE;
        }
        codes = std::move(built);
        colors = std::move(list);
        unitsFlag = 1;
        ReportStatus(status, CodingStatus::Ok);
        return TRUE;
    } catch (const CMemoryException&) {
        ReportStatus(status, CodingStatus::OutOfMemory);
        return FALSE;
    } catch (const std::bad_alloc&) {
        ReportStatus(status, CodingStatus::OutOfMemory);
        return FALSE;
    }
}
