// Machine stitch codes into stitch lists.
#include "editor/model/io/stitchfiles/MorvSew.h"

#include "editor/model/io/stitchfiles/internal/Extents.h"
#include "editor/model/io/stitchfiles/internal/Needle.h"
#include "editor/model/io/stitchfiles/internal/NeedleRun.h"

#include "charts/StitchCodes.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <new>

BOOL CMorvSew::ReadStitchHeader(const CStitchCodeView& view, int& pos, int unitsFlag) {
    StitchHeader h;
    if (!::ReadStitchHeader(view, pos, h))
        return FALSE;
    const int factor = unitsFlag ? 1 : 10;
    extents::Values v = extents::Of(m_Mask);
    v.width = h.width * factor;
    v.height = h.height * factor;
    v.leftMargin = h.left * factor;
    v.topMargin = h.top * factor;
    v.rightMargin = h.right * factor;
    v.bottomMargin = h.bottom * factor;
    m_Mask = extents::Make(v);
    return TRUE;
}

BOOL CMorvSew::DecodePecCodes(const BYTE* codes, int length, int unitsFlag, const int* colors, int colorCount,
                              int satinMode, CodingStatus* status) {
    CWordArray starts;
    return DecodeWithHeader(codes, length, unitsFlag, colors, colorCount, starts, satinMode, status);
}

BOOL CMorvSew::DecodePecCodesWithColors(const BYTE* codes, int length, int unitsFlag, const int* colors,
                                        int colorCount, CWordArray& colorStarts, CodingStatus* status) {
    return DecodeWithHeader(codes, length, unitsFlag, colors, colorCount, colorStarts, 0, status);
}

BOOL CMorvSew::DecodePecBytes(const BYTE* codes, int length, int unitsFlag, const BYTE* colors, int colorCount,
                              CodingStatus* status) {
    std::vector<int> wide(colors && colorCount > 0 ? size_t(colorCount) : 0);
    for (size_t i = 0; i < wide.size(); ++i)
        wide[i] = colors[i];
    return DecodePecCodes(codes, length, unitsFlag, wide.data(), int(wide.size()), 0, status);
}

BOOL CMorvSew::DecodeWithHeader(const BYTE* codes, int length, int unitsFlag, const int* colors, int colorCount,
                                CWordArray& colorStarts, int satinMode, CodingStatus* status) {
    m_Sew.RemoveAll();
    const CStitchCodeView view(codes, length);
    int pos = 0;
    if (!ReadStitchHeader(view, pos, unitsFlag)) {
        ReportStatus(status, CodingStatus::Invalid);
        return FALSE;
    }
    return DecodeStitches(view, pos, colors, colorCount, colorStarts, satinMode, status);
}

BOOL CMorvSew::StitchFollowsAttributes(const CStitchCodeView& view, int pos) {
    while (view.Has(pos, 1) && view.ByteAt(pos) == 0xC0)
        pos += 2;
    return view.Has(pos, 1) && (view.ByteAt(pos) >> 4) <= 8;
}

namespace {

// One decoding pass: the needle, the run being collected and the colour blocks.
class PecDecoder {
public:
    PecDecoder(CMorvSew& target, const int* colors, int colorCount, CWordArray& colorStarts, int satinMode)
        : m_target(target), m_colors(colors), m_colorCount(colors ? colorCount : 0),
          m_colorStarts(colorStarts), m_satinMode(satinMode),
          m_needle(CPoint(0, 0), CPoint(target.m_Mask.Left(), target.m_Mask.Top())) {
        m_color = m_colorCount > 0 ? UINT(m_colors[0]) : CMorvSew::kNoListColor;
        m_colorStarts.SetSize(m_colorCount);
        if (m_colorCount > 0)
            m_colorStarts[0] = 0;
        m_run.Reset(m_needle.Placed(), m_attribute);
    }

    enum class Step { Going, Done, Invalid, BadColor, Refused };

    Step Take(const StitchCode& code) {
        switch (code.kind) {
        case StitchCodeKind::Stitch:
            if (!m_needle.Step(code.a, code.b))
                return Step::Refused;
            m_moved = true;
            Stitch(m_needle.Placed());
            return Step::Going;
        case StitchCodeKind::Move:
            if (!m_needle.Step(code.a, code.b))
                return Step::Refused;
            m_moved = true;
            Jump(m_needle.Placed());
            return Step::Going;
        case StitchCodeKind::Attribute:
            m_attribute = code.a;
            return Step::Going;
        case StitchCodeKind::Mode:
            Mode(code.a);
            return Step::Going;
        case StitchCodeKind::ColorMark:
            return Step::Going;
        case StitchCodeKind::ColorChange:
            return ColorChange(code.a) ? Step::Going : Step::BadColor;
        case StitchCodeKind::End:
            FlushRemaining();
            return Step::Done;
        }
        return Step::Invalid;
    }
    // Consecutive stitch codes, nearly all of a block. The first is taken as any code; after it
    // the run is stitching, so each further stitch only steps the needle and joins the run. A
    // stitch that finds the run full goes through Take, which hands the run on once the needle
    // has taken the step.
    Step TakeStitches(const StitchStep* steps, size_t count) {
        size_t i = 0;
        while (i < count) {
            if (i == 0 || m_run.Full()) {
                const Step step = Take({StitchCodeKind::Stitch, steps[i].dx, steps[i].dy, FALSE});
                if (step != Step::Going)
                    return step;
                ++i;
                continue;
            }
            const int room = int(std::min(count - i, size_t(CMorvSew::kMaxRun - m_run.Size())));
            const int before = m_run.Size();
            CPoint* placed = m_run.Extend(room, m_attribute);
            const int taken = int(m_needle.StepThrough(steps + i, size_t(room), placed));
            if (taken < room) {
                m_run.Truncate(before + taken);
                return Step::Refused;
            }
            i += size_t(room);
        }
        return Step::Going;
    }
    // Why the needle refused a code.
    CodingStatus NeedleStatus() const { return m_needle.Status(); }

private:
    void Flush(int kind) {
        if (m_output)
            m_target.AppendCoordinateStitches(kind, m_color, m_run.Points(), m_run.Size(), m_run.Attributes(),
                                              m_satinMode);
    }
    int PlainKind() const { return m_run.jumping ? SewSegFeed : SewSegStitch; }

    void Stitch(const CPoint& p) {
        if (m_run.Size() == 1) {
            m_run.Append(p, m_attribute);
        } else if (!m_run.jumping) {
            if (m_run.Full()) {
                Flush(m_mode == 1 ? SewSegSatin22 : SewSegStitch);
                m_run.Keep(m_mode == 1 ? 2 : 1, m_attribute);
            }
            m_run.Append(p, m_attribute);
        } else {
            Flush(SewSegFeed);
            m_run.Keep(m_mode == 1 ? 2 : 1, m_attribute);
            m_run.Append(p, m_attribute);
        }
        m_run.jumping = false;
    }

    void Jump(const CPoint& p) {
        if (m_run.Size() == 1) {
            m_run.Append(p, m_attribute);
        } else if (m_run.jumping) {
            m_run.AppendOrReplaceLast(p, m_attribute);
        } else {
            FlushBlock(SewSegStitch);
            m_run.Append(p, m_attribute);
        }
        m_run.jumping = true;
    }

    // The flush before a jump, a new colour block and the end: running stitches leave one point
    // behind, satin columns their last pair.
    void FlushBlock(int plainKind) {
        if (m_mode == 0) {
            if (m_run.Size() > 1) {
                Flush(plainKind);
                m_run.Keep(1, m_attribute);
            }
        } else if (m_run.Size() > 3) {
            Flush(SewSegSatin22);
            m_run.Keep(2, m_attribute);
        }
    }

    void Mode(int mode) {
        if (mode == m_mode)
            return;
        m_mode = mode;
        if (mode == 0) {
            if (m_output && m_run.Size() == 3) {
                m_run.DropFirst();
                Flush(PlainKind());
            } else if (m_output && m_run.Size() >= 4) {
                Flush(m_run.jumping ? SewSegFeed : SewSegSatin22);
            }
            m_run.Keep(1, m_attribute);
        } else {
            if (m_run.Size() > 1)
                Flush(PlainKind());
            m_run.Keep(2, m_attribute);
        }
    }

    bool ColorChange(int value) {
        // Stitches or jumps before any colour code are block 1 already (other programs' stitch
        // blocks begin so): the first colour code after them starts block 2.
        if (m_block == 0 && m_moved) {
            m_block = 1;
            m_remembered = value ^ 1;
        }
        if (m_block == 0) {
            m_block = 1;
            m_remembered = value;
        } else if ((value ^ m_remembered) & 1) {
            ++m_block;
            m_remembered = value;
            FlushBlock(PlainKind());
        }
        // Without a colour list every block keeps the list-less colour.
        if (m_colorCount > 0) {
            if (m_block > m_colorCount)
                return false;
            m_color = UINT(m_colors[m_block - 1]);
            if (m_block >= 2)
                m_colorStarts[m_block - 1] = WORD(m_target.m_Sew.GetSize());
        }
        if (value == 3 || value == 4) {
            if (m_output)
                m_resume = m_run.Last();
            m_output = false;
        } else if (!m_output) {
            const CPoint jump[2] = {m_resume, m_run.Last()};
            m_target.AppendCoordinateStitches(SewSegFeed, m_color, jump, 2, nullptr, m_satinMode);
            m_run.Keep(1, m_attribute);
            m_output = true;
        }
        return true;
    }

    void FlushRemaining() {
        if (m_mode == 0) {
            if (m_run.Size() > 1)
                Flush(PlainKind());
        } else if (m_run.Size() > 3) {
            Flush(SewSegSatin22);
        }
    }

    CMorvSew& m_target;
    const int* m_colors;
    int m_colorCount;
    CWordArray& m_colorStarts;
    int m_satinMode;
    CNeedle m_needle;

    UINT m_color = CMorvSew::kNoListColor;
    int m_attribute = 1;
    // Running stitches until a mode code says satin points follow: this program's codes always
    // begin with a mode code, other programs' stitch blocks carry none, and their stitches read
    // as satin points would be lost to every reader of plain stitches.
    int m_mode = 0;
    bool m_output = true;
    int m_block = 0;
    int m_remembered = 0;
    bool m_moved = false; // a stitch or jump was decoded
    CPoint m_resume;
    CNeedleRun m_run;
};

} // namespace

BOOL CMorvSew::DecodeStitches(const CStitchCodeView& view, int& pos, const int* colors, int colorCount,
                              CWordArray& colorStarts, int satinMode, CodingStatus* status) {
    m_Sew.RemoveAll();
    try {
        PecDecoder decoder(*this, colors, colorCount, colorStarts, satinMode);
        // Extents that place the start outside the coordinates refuse the block at once.
        if (decoder.NeedleStatus() != CodingStatus::Ok) {
            ReportStatus(status, decoder.NeedleStatus());
            return FALSE;
        }
        StitchCodeBlock block;
        DecodeStitchCodes(view, pos, block);
        // The codes in order: the stitches before each mark as one span, then the mark.
        PecDecoder::Step step = PecDecoder::Step::Going;
        size_t taken = 0;
        auto stitchesUpTo = [&](size_t end) {
            step = decoder.TakeStitches(block.stitches.data() + taken, end - taken);
            taken = end;
            return step == PecDecoder::Step::Going;
        };
        for (const StitchCodeBlock::Mark& mark : block.marks) {
            if (!stitchesUpTo(size_t(mark.stitches)))
                break;
            step = decoder.Take(mark.code);
            if (step != PecDecoder::Step::Going)
                break;
        }
        if (step == PecDecoder::Step::Going)
            stitchesUpTo(block.stitches.size());
        // Codes that run out before the end code, at a byte that starts no code or at the end of
        // the data, leave the block as unreadable as a bad code.
        if (step == PecDecoder::Step::Going)
            step = PecDecoder::Step::Invalid;
        switch (step) {
        case PecDecoder::Step::Going:
        case PecDecoder::Step::Invalid:
            m_Sew.RemoveAll();
            ReportStatus(status, CodingStatus::Invalid);
            return FALSE;
        case PecDecoder::Step::Done:
            ReportStatus(status, CodingStatus::Ok);
            return TRUE;
        case PecDecoder::Step::BadColor:
            ReportStatus(status, CodingStatus::BadColorBlock);
            return FALSE;
        case PecDecoder::Step::Refused:
            ReportStatus(status, decoder.NeedleStatus());
            return FALSE;
        }
        return FALSE;
    } catch (const CMemoryException&) {
        ReportStatus(status, CodingStatus::OutOfMemory);
        return FALSE;
    } catch (const std::bad_alloc&) {
        ReportStatus(status, CodingStatus::OutOfMemory);
        return FALSE;
    }
}
