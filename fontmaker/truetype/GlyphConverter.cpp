/*
 * Turns one character of an installed face into the runs and satin blocks of a letter figure.
 * ConvertGlyph drives the steps in a fixed order: measuring stores the black box and origin in
 * members, tracing collects contours relative to the traced origin, BuildStitches uses the stored
 * measurements to scale those contours into m_Sew, and BuildSewFig regroups m_Sew into the
 * caller's figure. Measuring must come before tracing, since the scale and offsets are read from
 * the members it fills. The figure is touched only after a successful trace.
 */
#include "fontmaker/truetype/GlyphConverter.h"

#include "shared/letters/TTFontList.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Compares with a tolerance because the coordinates are floats out of curve flattening, where
// equal corners may differ in the last digits.
bool Near(const CFPoint& a, const CFPoint& b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }

// Widens before subtracting so that large coordinates cannot overflow int. The result stays
// squared, to be compared with kMaxRungStepSquared without a root.
long long SquaredDistance(const CPoint& a, const CPoint& b) {
    const long long dx = static_cast<long long>(a.x) - b.x, dy = static_cast<long long>(a.y) - b.y;
    return dx * dx + dy * dy;
}

CPoint At(const CPoints& points, INT_PTR i) {
    CPoint p;
    points.GetAt(int(i), &p);
    return p;
}

} // namespace

CFontTTFSew::CFontTTFSew(CTTFontList* faces, std::chrono::milliseconds waitLimit, IGenerationHost* application)
    : m_Requests(faces, waitLimit, application) {}

// Weight and italic of the face are overwritten, not kept: a face stored as bold comes back with
// weight 0 for style 0. A style outside 1 to 3 gives the regular font.
LOGFONTA CFontTTFSew::StyledFont(const LOGFONTA& face, int style) {
    LOGFONTA font = face;
    font.lfWeight = (style == 2 || style == 3) ? 700 : 0;
    font.lfItalic = (style == 1 || style == 3) ? 1 : 0;
    return font;
}

// Clears m_Sew first, so one converter can serve several characters in turn. The figure itself is
// not emptied; new segments are appended to it.
BOOL CFontTTFSew::ConvertGlyph(const LOGFONTA& face, WORD character, int style, CSewFig& figure) {
    m_Sew.RemoveAll();
    LOGFONTA font = StyledFont(face, style);
    // The code in the face's code page picks the character set; the tracer reads the UTF-16
    // character itself, which the round trip showed to be the same letter.
    m_Requests.GetGlyphCode(font, character);
    if (!MeasureGlyph(font, character))
        return FALSE;
    const BOOL result = TraceGlyph(font, character);
    if (result)
        BuildSewFig(figure);
    return result;
}

// The members change only on success; after a failure they still hold the previous character's
// values, so the result must be checked before they are used.
BOOL CFontTTFSew::MeasureGlyph(LOGFONTA& font, WORD character) {
    const auto metrics = m_Requests.MeasureGlyph(font, character, TRUE);
    if (!metrics)
        return FALSE;
    m_Mask = metrics->extent;
    m_BlackBoxX = metrics->blackBoxX;
    m_BlackBoxY = metrics->blackBoxY;
    m_OriginX = metrics->originX;
    m_OriginY = metrics->originY;
    return TRUE;
}

BOOL CFontTTFSew::TraceGlyph(const LOGFONTA& font, WORD character) {
    CTypeAndPointsArray contours;
    BOOL success = TRUE;
    const auto traced = m_Requests.TraceStrokeElements(font, character);
    if (!traced) {
        success = FALSE;
    } else {
        for (const glyphtrace::StrokeElement& element : traced->elements) {
            // Only the low 16 bits tell the kind, so 0x10001 counts as kind 1.
            const uint16_t kind = uint16_t(element.kind & 0xFFFF);
            if (kind == 0) {
                AddPlainContour(element.run, traced->originX, traced->originY, contours);
            } else if (kind == 1) {
                AddStrokeContour(element.strokes, traced->originX, traced->originY, contours);
            } else {
                // One unknown element rejects the whole glyph: contours gathered before it are not
                // stitched, and m_Sew gets nothing from them.
                success = FALSE;
                break;
            }
        }
        if (success)
            BuildStitches(contours);
    }
    if (!contours.empty())
        return success;
    // Nothing traced: one stitch of no length at the box's corner.
    CPoints corner;
    corner.Add(CPoint(m_Mask.Left(), m_Mask.Top()));
    corner.Add(CPoint(m_Mask.Left(), m_Mask.Top()));
    m_Sew.Add(CSewSeg(SewSegStitch, kColor, corner, 1));
    return success;
}

void CFontTTFSew::AddPlainContour(const std::vector<glyphtrace::Point>& points, float x0, float y0,
                                  CTypeAndPointsArray& contours) {
    if (points.empty())
        return;
    CTypeAndPoints contour;
    contour.m_Type = kPlain;
    for (const glyphtrace::Point& p : points)
        contour.m_Points.push_back(CFPoint(p.x - x0, p.y - y0));
    // A lone point is doubled so that the contour has a start and an end, which the join test in
    // BuildStitches needs (at least two points).
    if (contour.m_Points.size() == 1)
        contour.m_Points.push_back(contour.m_Points.front());
    contours.push_back(std::move(contour));
}

void CFontTTFSew::AddStrokeContour(const std::vector<glyphtrace::Stroke>& pieces, float x0, float y0,
                                   CTypeAndPointsArray& contours) {
    std::vector<CFPoint> joined;
    for (const glyphtrace::Stroke& piece : pieces) {
        if (piece.rail1.empty() || piece.rail2.empty())
            continue;
        // The points alternate between the rails, so two neighbours from an even index make one
        // rung, and whatever is dropped below goes in twos.
        std::vector<CFPoint> rungs;
        glyphgeom::PairRails(rungs, glyphgeom::FlattenContour(piece.rail1), glyphgeom::FlattenContour(piece.rail2));
        for (CFPoint& p : rungs) {
            p.x -= x0;
            p.y -= y0;
        }
        const size_t n = joined.size();
        // Needs more than one rung, so that dropping the shared one still leaves something of the
        // piece.
        if (n >= 2 && rungs.size() > 2) {
            if (Near(rungs[0], joined[n - 2]) && Near(rungs[1], joined[n - 1])) {
                rungs.erase(rungs.begin(), rungs.begin() + 2);
            } else if (rungs.size() > 3) {
                // Reversing point by point also swaps the rails. With rungs a0 b0 a1 b1 a2 b2,
                // skipping two from the end leaves b1 a1 b0 a0.
                std::vector<CFPoint> backwards(rungs.rbegin() + 2, rungs.rend());
                rungs = std::move(backwards);
            }
        } else if (n == 1 && rungs.size() > 3) {
            std::vector<CFPoint> backwards(rungs.rbegin() + 2, rungs.rend());
            rungs = std::move(backwards);
        }
        joined.insert(joined.end(), rungs.begin(), rungs.end());
    }
    if (joined.empty())
        return;
    CTypeAndPoints contour;
    contour.m_Type = kSatin;
    contour.m_Points = std::move(joined);
    contours.push_back(std::move(contour));
}

void CFontTTFSew::BuildStitches(const CTypeAndPointsArray& contours) {
    const CFRect extent = glyphgeom::GetElementsExtent(contours);
    const float width = extent.right - extent.left, height = extent.bottom - extent.top;
    // A box without width or height would divide by zero: that axis keeps its scale.
    const float sx = width > 0 ? float(m_BlackBoxX) / width : 1.0f;
    const float sy = height > 0 ? float(m_BlackBoxY) / height : 1.0f;
    // Offsets apply only when positive. With an origin y of 500 and a box height of 400, oy is 100
    // and is subtracted from each y; with a height of 520 it stays 0.
    const float ox = m_OriginX > 0 ? float(m_OriginX) : 0.0f;
    const float oy = m_OriginY > m_BlackBoxY ? float(m_OriginY - m_BlackBoxY) : 0.0f;
    const auto place = [&](const CFPoint& p) {
        return CPoint(CEMath::round(double(p.x * sx + ox)), CEMath::round(double(p.y * sy - oy)));
    };
    for (const CTypeAndPoints& contour : contours) {
        CPoints points;
        const std::vector<CFPoint>& in = contour.m_Points;
        CPoint lastEven, lastOdd;
        for (size_t i = 0; i < in.size(); ++i) {
            const CPoint p = place(in[i]);
            // Checked at the first point of each rung after the first, and only if its partner
            // exists; an unpaired last point is added without filling.
            if (contour.m_Type == kSatin && i % 2 == 0 && i >= 2 && i + 1 < in.size()) {
                const CPoint next = place(in[i + 1]);
                // The rail that advances farther decides, so the outer side of a bend sets the
                // number of rungs.
                const long long d = std::max(SquaredDistance(p, lastEven), SquaredDistance(next, lastOdd));
                if (d > kMaxRungStepSquared) {
                    // For a step of 200 units, d is 40000 and 200 / 70.7 rounds up to 3 intervals,
                    // so n is 2 extra rungs.
                    const int n = int(std::ceil(std::sqrt(double(d)) / std::sqrt(double(kMaxRungStepSquared)))) - 1;
                    // Fixed copies of the previous rung are needed because lastEven and lastOdd
                    // are overwritten in the loop. Multiplying by r before dividing keeps rounding
                    // from adding up: from 0 to 200 in 3 intervals gives 66 and 133.
                    const CPoint e = lastEven, o = lastOdd;
                    for (int r = 1; r <= n; ++r) {
                        lastEven = CPoint(e.x + r * (p.x - e.x) / (n + 1), e.y + r * (p.y - e.y) / (n + 1));
                        lastOdd = CPoint(o.x + r * (next.x - o.x) / (n + 1), o.y + r * (next.y - o.y) / (n + 1));
                        points.Add(lastEven);
                        points.Add(lastOdd);
                    }
                }
            }
            points.Add(p);
            (i % 2 == 0 ? lastEven : lastOdd) = p;
        }
        const SewSegType type = contour.m_Type == kSatin ? SewSegSatin12 : SewSegStitch;
        // Joins depend on the segment added just before, so the order of the contours matters.
        if (m_Sew.GetSize() > 0 && points.GetSize() >= 2) {
            const CSewSeg last = m_Sew.GetAt(m_Sew.GetSize() - 1);
            const CPoints lastPoints = last.GetPoints();
            const INT_PTR k = lastPoints.GetSize();
            if (k >= 2 && last.GetType() == SewSegSatin12) {
                const CPoint end = At(lastPoints, k - 1), before = At(lastPoints, k - 2);
                const CPoint first = At(points, 0), second = At(points, 1);
                // The run starts on the far side of the column's last rung; its start is moved to
                // the point where the column ended, so the two connect.
                if (type == SewSegStitch && first != end && first == before) {
                    points.SetAt(0, end);
                } else if (type == SewSegSatin12 && end != first && (before == first || before == second || end == second)) {
                    // Both columns meet at a shared corner, but the next starts elsewhere than the
                    // last ended. Two identical rungs carry the stitching over: after a rung
                    // (10,0) (10,40), a column starting at (10,0) gets (10,40) (10,0) (10,40)
                    // (10,0) in between.
                    CPoints bridge;
                    for (const CPoint& q : {end, first, end, first})
                        bridge.Add(q);
                    m_Sew.Add(CSewSeg(SewSegSatin12, kColor, bridge, 1));
                }
            }
        }
        m_Sew.Add(CSewSeg(type, kColor, points, 1));
    }
}

// Consecutive stitch segments are gathered in run and written out when a gap, a block or the end
// of the list comes.
void CFontTTFSew::BuildSewFig(CSewFig& figure) const {
    CPoints run;
    const auto Emit = [&](SewFigSegType type, const CPoints& points) {
        CSewFig one;
        one.Add(CSewFigSeg(type, points, kColor));
        figure.Append(one, 0);
    };
    for (int i = 0; i < m_Sew.GetSize(); ++i) {
        const CSewSeg seg = m_Sew.GetAt(i);
        const CPoints points = seg.GetPoints();
        switch (seg.GetType()) {
        case SewSegStitch:
            if (run.GetSize() == 0) {
                run = points;
            } else if (points.GetSize() > 0 && At(points, 0) == At(run, run.GetSize() - 1)) {
                // Starts at 1 because the shared point is already in the run: A B C followed by C
                // D becomes A B C D.
                for (int j = 1; j < points.GetSize(); ++j)
                    run.Add(At(points, j));
            } else {
                Emit(SewFigRun, run);
                run = points;
            }
            break;
        // A feed is skipped without closing the run, so stitches on either side of it can still
        // join.
        case SewSegFeed:
            break;
        default:
            // The pending run goes out before the block, which keeps the sewing order.
            if (run.GetSize() > 0) {
                Emit(SewFigRun, run);
                run.RemoveAll();
            }
            // The cast relies on both enumerations giving a block type the same value.
            Emit(SewFigSegType(seg.GetType()), points);
            break;
        }
    }
    // A run that reaches the end of the list has no later segment to flush it.
    if (run.GetSize() > 0)
        Emit(SewFigRun, run);
}
