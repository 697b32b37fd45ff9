// The stitch blocks of PHC files: machine stitch codes placed by the block's own transform, whose
// satin columns are sewn out here from their rails.
#include "editor/model/io/stitchfiles/MorvSew.h"

#include "editor/model/io/stitchfiles/internal/Needle.h"
#include "editor/model/io/stitchfiles/internal/NeedleRun.h"

#include "charts/StitchCodes.h"
#include "geometry/AffineTrans.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// A block's codes are bounded, but a satin pair may ask for any number of needle points, and its
// placement may take them anywhere: a block that would make more points than a design holds, or
// place one outside the coordinates, is refused rather than filling memory or wrapping.
struct BlockRefused {
    CodingStatus status;
};

class PhcDecoder {
public:
    PhcDecoder(CMorvSew& target, const CStitchCodeView& view, const int& pos, const int* colors,
               int colorCount, const PhcRecord& record, const CAffineTrans& transform)
        : m_target(target), m_view(view), m_pos(pos), m_colors(colors), m_colorCount(colors ? colorCount : 0),
          m_record(record), m_transform(transform) {
        m_color = m_colorCount > 0 ? UINT(m_colors[0]) : CMorvSew::kNoListColor;
        m_run.Reset(Placed(0, 0), m_attribute);
    }

    // The block's own codes step the needle in the block's frame; the placement takes the point
    // into the design, where it must fit the coordinates too.

    enum class Step { Going, Done, BadColor };

    Step Take(const StitchCode& code) {
        const bool first = m_firstCode;
        m_firstCode = false;
        switch (code.kind) {
        case StitchCodeKind::Stitch:
            Stitch(code.a, code.b);
            break;
        case StitchCodeKind::Move:
            Jump(code.a, code.b);
            break;
        case StitchCodeKind::Attribute:
            Attribute(code.a);
            break;
        case StitchCodeKind::Mode:
            Mode(code.a);
            break;
        case StitchCodeKind::ColorMark:
            break;
        case StitchCodeKind::ColorChange:
            return ColorChange(code.a) ? Step::Going : Step::BadColor;
        case StitchCodeKind::End:
            End(first);
            return Step::Done;
        }
        return Step::Going;
    }

private:
    CPoint Placed(int x, int y) const {
        int ox = 0, oy = 0;
        m_transform.TransformRoundCut(x, y, &ox, &oy);
        if (!InCoordinateRange(ox, oy))
            throw BlockRefused{CodingStatus::OutOfRange};
        return CPoint(ox, oy);
    }
    CPoint Stepped(int dx, int dy) {
        if (!m_needle.Step(dx, dy))
            throw BlockRefused{m_needle.Status()};
        return Placed(m_needle.Position().x, m_needle.Position().y);
    }
    bool Satin() const { return m_mode == 1 && !m_run.jumping; }
    // The size from which a run is handed on: running stitches need two points, a satin column
    // more than its first pair.
    bool RunReady() const { return m_mode == 0 ? m_run.Size() > 1 : m_run.Size() > 3; }
    void KeepAfterRun() { m_run.Keep(m_mode == 1 ? 2 : 1, m_attribute); }

    void Add(const CPoint& p) {
        if (++m_made > CMorvSew::kMaxDesignPoints)
            throw BlockRefused{CodingStatus::TooLarge};
        m_list.push_back(p);
    }

    // The run into the point list: running stitches point by point, a satin column sewn out.
    void RunToList(bool satin) {
        if (satin) {
            SewSatin();
            return;
        }
        for (int i = 0; i < m_run.Size(); ++i)
            if (i > 0 || m_list.empty())
                Add(m_run.Points()[i]);
    }
    void EmitList(int kind) {
        if (m_output && m_list.size() > 1)
            m_target.AppendCoordinateStitches(kind, m_color, m_list.data(), int(m_list.size()), nullptr, 0);
        m_list.clear();
    }

    void OpenImplicitBlock() {
        if (m_block == 0) {
            m_block = 1;
            m_implicit = true;
        }
    }

    void Stitch(int dx, int dy) {
        OpenImplicitBlock();
        const CPoint p = Stepped(dx, dy);
        if (m_run.Size() == 1 && m_list.empty()) {
            m_run.Append(p, m_attribute);
        } else if (!m_run.jumping) {
            if (m_run.Full()) {
                RunToList(Satin());
                KeepAfterRun();
            }
            m_run.Append(p, m_attribute);
        } else {
            RunToList(false);
            EmitList(SewSegFeed);
            KeepAfterRun();
            m_run.Append(p, m_attribute);
        }
        m_run.jumping = false;
    }

    void Jump(int dx, int dy) {
        OpenImplicitBlock();
        const CPoint p = Stepped(dx, dy);
        if (m_run.Size() == 1 && m_list.empty()) {
            m_run.Append(p, m_attribute);
        } else if (m_run.jumping) {
            m_run.AppendOrReplaceLast(p, m_attribute);
        } else {
            if (RunReady()) {
                RunToList(Satin());
                KeepAfterRun();
            }
            EmitList(SewSegStitch);
            m_run.Append(p, m_attribute);
        }
        m_run.jumping = true;
    }

    void Attribute(int value) {
        if (m_mode == 1 && !m_run.jumping && m_run.Size() > 3 && m_output) {
            SewSatin();
            m_run.Keep(2, m_attribute);
        }
        m_attribute = value;
    }

    void Mode(int mode) {
        if (mode == m_mode)
            return;
        const bool satin = Satin();
        m_mode = mode;
        if (mode == 0) {
            if (m_output && m_run.Size() == 3) {
                m_run.DropFirst();
                RunToList(false);
            } else if (m_output && m_run.Size() >= 4) {
                RunToList(satin);
            }
            m_run.Keep(1, m_attribute);
        } else {
            if (m_run.Size() > 1)
                RunToList(false);
            m_run.Keep(2, m_attribute);
        }
    }

    bool ColorChange(int value) {
        bool newBlock = false;
        if (m_block == 0) {
            m_block = 1;
            m_remembered = value;
        } else if (m_implicit || ((value ^ m_remembered) & 1)) {
            newBlock = true;
        }
        m_implicit = false;
        if (newBlock) {
            ++m_block;
            m_remembered = value;
            const int kind = m_run.jumping ? SewSegFeed : SewSegStitch;
            if (RunReady()) {
                RunToList(Satin());
                KeepAfterRun();
            }
            EmitList(kind);
        }
        if (m_colorCount > 0) {
            if (m_block > m_colorCount)
                return false;
            m_color = UINT(m_colors[m_block - 1]);
        }
        if (value == 3 || value == 4) {
            if (m_output)
                m_resume = m_run.Last();
            m_output = false;
        } else if (!m_output) {
            m_list.clear();
            const CPoint jump[2] = {m_resume, m_run.Last()};
            m_target.AppendCoordinateStitches(SewSegFeed, m_color, jump, 2, nullptr, 0);
            m_run.Keep(1, m_attribute);
            m_output = true;
        }
        return true;
    }

    void End(bool firstCode) {
        if (firstCode) {
            // An empty block still shows where it sits: a jump to its bottom centre and a zero stitch.
            const int width = m_record[0] + m_record[1] + m_record[2];
            const int height = m_record[3] + m_record[4] + m_record[5];
            const CPoint centre = Placed(width / 2, height);
            const CPoint jump[2] = {Placed(0, 0), centre};
            const CPoint stay[2] = {centre, centre};
            m_target.AppendCoordinateStitches(SewSegFeed, m_color, jump, 2, nullptr, 0);
            m_target.AppendCoordinateStitches(SewSegStitch, m_color, stay, 2, nullptr, 0);
            return;
        }
        const int kind = m_run.jumping ? SewSegFeed : SewSegStitch;
        if (RunReady())
            RunToList(Satin());
        EmitList(kind);
    }

    // Needle points across one zigzag step of a satin column.
    int SatinCount(int attribute, const CPoint& from, const CPoint& to) const {
        long long n = 0;
        if (attribute != 0) {
            const long long v = (long long)attribute * m_record[14] * m_record[13];
            n = v / 40000 + (v % 40000 >= 20000 ? 1 : 0);
        } else {
            const double d = m_record[13] * std::hypot(double(to.x - from.x), double(to.y - from.y));
            n = (long long)(d / 125) + ((long long)d % 125 >= 62 ? 1 : 0);
        }
        // At least one point, so that the rails are never divided by zero.
        return int(std::clamp<long long>(n, 1, CMorvSew::kMaxDesignPoints));
    }

    // Sews the satin run out along its two rails (points 2k and 2k + 1), switching sides from one
    // zigzag step to the next.
    void SewSatin() {
        const CPoint* p = m_run.Points();
        const int* attributes = m_run.Attributes();
        const int n = m_run.Size();
        if (m_list.empty())
            Add(m_side ? p[0] : p[1]);
        const bool stitchFollows = CMorvSew::StitchFollowsAttributes(m_view, m_pos);
        // Only whole pairs: a run of odd length leaves its last point alone.
        for (int i = 0; i + 3 < n; i += 2) {
            const CPoint a = p[i], b = p[i + 1], c = p[i + 2], d = p[i + 3];
            const int attribute = attributes[i + 2];
            const CPoint from((a.x + b.x) / 2, (a.y + b.y) / 2), to((c.x + d.x) / 2, (c.y + d.y) / 2);
            const int count = (a == b && attribute == 1) ? 1 : SatinCount(attribute, from, to);
            const CPoint pStart = m_side ? a : b, pEnd = m_side ? c : d;
            const CPoint qStart = m_side ? b : a, qEnd = m_side ? d : c;
            auto along = [count](const CPoint& s, const CPoint& e, int k) {
                return CPoint(int(s.x + (long long)(e.x - s.x) * k / count),
                              int(s.y + (long long)(e.y - s.y) * k / count));
            };
            int k = 0;
            bool endedOnQ = false;
            for (;;) {
                Add(along(qStart, qEnd, k));
                if (++k >= count) {
                    endedOnQ = true;
                    break;
                }
                Add(along(pStart, pEnd, k));
                if (++k >= count)
                    break;
            }
            const bool lastAlone = n < i + 5 && !stitchFollows;
            if (endedOnQ) {
                if (lastAlone) {
                    Add(pEnd);
                    if (m_side)
                        Add(qEnd);
                }
                if (!(lastAlone && !m_side))
                    m_side = !m_side;
            } else if (lastAlone) {
                if (m_side) {
                    Add(qEnd);
                    m_side = false;
                } else {
                    Add(c);
                    Add(d);
                }
            }
        }
    }

    CMorvSew& m_target;
    const CStitchCodeView& m_view;
    const int& m_pos; // the reader's position, for the look-ahead
    const int* m_colors;
    int m_colorCount;
    const PhcRecord& m_record;
    const CAffineTrans& m_transform;

    CNeedle m_needle;
    UINT m_color = CMorvSew::kNoListColor;
    int m_attribute = 1;
    int m_mode = 1;
    bool m_output = true;
    int m_block = 0;
    bool m_implicit = false;
    int m_remembered = 0;
    bool m_firstCode = true;
    bool m_side = false;
    long long m_made = 0;
    CPoint m_resume;
    CNeedleRun m_run;
    std::vector<CPoint> m_list;
};

} // namespace

BOOL CMorvSew::DecodePhcBlock(const BYTE* codes, int length, const int* colors, int colorCount,
                              PhcRecord& record, CodingStatus* status) {
    m_Sew.RemoveAll();
    const CStitchCodeView view(codes, length);
    int pos = 0;
    StitchHeader h;
    if (!::ReadStitchHeader(view, pos, h)) {
        ReportStatus(status, CodingStatus::Invalid);
        return FALSE;
    }
    record[0] = h.width;
    record[3] = h.height;
    record[1] = h.left;
    record[4] = h.top;
    record[2] = h.right;
    record[5] = h.bottom;

    CAffineTrans transform;
    transform.Translate(float(-(h.width / 2) - h.left), float(-((h.height + 1) / 2) - h.top));
    if (record[6])
        transform.Scale(-1.0f, 1.0f);
    if (record[7])
        transform.Scale(1.0f, -1.0f);
    transform.Scale(float(record[9]) / 50.0f, float(record[10]) / 50.0f);
    transform.Rotate(float(record[8]));
    transform.Translate(float(record[11]), float(record[12]));

    try {
        PhcDecoder decoder(*this, view, pos, colors, colorCount, record, transform);
        // The decoder looks ahead from the byte after the code it takes, so the block keeps where
        // each code ends and pos follows the codes as they are taken.
        StitchCodeBlock block;
        DecodeStitchCodes(view, pos, block, StitchEnds::Keep);
        PhcDecoder::Step step = PhcDecoder::Step::Going;
        ForEachStitchCode(block, [&](const StitchCode& code, int end) {
            pos = end;
            step = decoder.Take(code);
            return step == PhcDecoder::Step::Going;
        });
        switch (step) {
        case PhcDecoder::Step::Going:
            // The codes ran out before the end code.
            m_Sew.RemoveAll();
            ReportStatus(status, CodingStatus::Invalid);
            return FALSE;
        case PhcDecoder::Step::Done:
            ReportStatus(status, CodingStatus::Ok);
            return TRUE;
        case PhcDecoder::Step::BadColor:
            ReportStatus(status, CodingStatus::BadColorBlock);
            return FALSE;
        }
        return FALSE;
    } catch (const BlockRefused& refused) {
        ReportStatus(status, refused.status);
        return FALSE;
    } catch (const CMemoryException&) {
        ReportStatus(status, CodingStatus::OutOfMemory);
        return FALSE;
    } catch (const std::bad_alloc&) {
        ReportStatus(status, CodingStatus::OutOfMemory);
        return FALSE;
    }
}
