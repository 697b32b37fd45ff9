// A letter's line stitches: every outline contour sewn by a temporary outline object with the
// letter's line attributes, its ends chosen by the connection type, lock stitches only where one
// contour ends more than 1 mm from where the next begins; and the letter's zigzag line figure.
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/lettering/internal/LetterPoints.h"

#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/shapes/EmbLine.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "stitch/divider/Divider.h"
#include "stitch/expander/FastenStitch.h"
#include "stitch/underlay/UnderSew.h"

#include "platform/core/base/Exceptions.h"

#include <cmath>

namespace {

// Contour ends farther apart than this (1 mm) are a jump that needs lock stitches.
constexpr double kLetterLineGap = 10.0;

double LetterLinePointDistance(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

CPoints LetterLinePoints(const CPolylineBufI& line) {
    CPoints points;
    for (int i = 0; i < line.m_nCount; ++i)
        points.Add(line.m_pBuf[i]);
    return points;
}

} // namespace

// Packs the letter's line and region fields into the attribute form that path objects use.
// MakeLineStitches copies the line part of it to each contour's temporary object, so a new line
// field has to be added here to reach the stitches.
CLetterSewing CLetter::GetOutlineSewing() const {
    CLetterSewing sewing;
    sewing.m_bHMirror = m_RegionTileMirrorX;
    sewing.m_bVMirror = m_RegionTileMirrorY;
    CPathSewing& s = sewing.m_Sewing;
    s.m_bLineSew = m_LineSew;
    s.m_LineKind = LineSewKind(m_LineKind);
    s.m_nLineColor = m_LineColor;
    s.m_bRegionSew = m_RegionSew;
    s.m_RegionKind = RegionSewKind(m_RegionKind);
    s.m_nRegionColor = m_RegionColor;
    CPathAttributes& a = s.m_Attr;
    a.SetInt(PathAttr::LineUndersew, m_LineUndersew);
    a.SetInt(PathAttr::LineZigzagWidth, m_LineZigzagWidth);
    a.SetInt(PathAttr::LineZigzagDensity, m_LineZigzagDensity);
    a.SetInt(PathAttr::LineRunPitch, m_LineRunPitch);
    a.SetInt(PathAttr::LineRunTime, m_LineRunTime);
    a.SetInt(PathAttr::LineTriplePitch, m_LineTriplePitch);
    a.SetInt(PathAttr::LineHalfStitch, m_LineHalfStitch);
    a.SetInt(PathAttr::LineSharpCornerType, m_LineZigzagSharpCornerType);
    a.GetPattern(PathAttr::LineMotifPat) = m_LineMotifPat;
    a.SetInt(PathAttr::LineMotifWidth, m_LineMotifWidth);
    a.SetInt(PathAttr::LineMotifHeight, m_LineMotifHeight);
    a.SetInt(PathAttr::LineMotifHArrange, m_LineMotifHArrange);
    a.SetInt(PathAttr::LineMotifVArrange, m_LineMotifVArrange);
    a.SetInt(PathAttr::LineMotifOffset, m_LineMotifOffset);
    a.SetInt(PathAttr::LineMotifInterval, m_LineMotifInterval);
    a.SetInt(PathAttr::LineMotifRunPitch, m_LineMotifRunPitch);
    a.SetInt(PathAttr::LineMotifStartEnd, m_LineMotifStartEnd);
    a.SetInt(PathAttr::LineEV, m_LineEV);
    a.SetInt(PathAttr::LineEVInterval, m_LineEVInterval);
    a.SetInt(PathAttr::LineEVStroke, m_LineEVStroke);
    a.SetInt(PathAttr::LineEVPitch, m_LineEVPitch);
    a.SetInt(PathAttr::LineEVRunTime, m_LineEVRunTime);
    a.SetInt(PathAttr::LineEVStrokeTime, m_LineEVStrokeTime);
    a.SetInt(PathAttr::LineEVArrange, m_LineEVArrange);
    a.SetInt(PathAttr::LineStemWidth, m_LineStemWidth);
    a.SetInt(PathAttr::LineStemSpace, m_LineStemSpace);
    a.SetInt(PathAttr::LineStemAngle, m_LineStemAngle);
    a.SetInt(PathAttr::LineStemType, m_LineStemType);
    a.SetInt(PathAttr::LineStemStartEnd, m_LineStemStartEnd);
    a.SetInt(PathAttr::LineCandleDensity, m_LineCandleDensity);
    a.SetInt(PathAttr::LineCandleSize, m_LineCandleSize);
    a.SetInt(PathAttr::LineCandleSpace, m_LineCandleSpace);
    a.SetInt(PathAttr::LineCandleStartEnd, m_LineCandleStartEnd);
    a.SetInt(PathAttr::RegionUndersew, m_RegionUndersew);
    a.SetInt(PathAttr::RegionUndersewType, m_RegionUndersewType);
    a.SetInt(PathAttr::RegionUndersewDens, m_RegionUndersewDens);
    a.SetInt(PathAttr::RegionDensity, m_RegionDensity);
    a.SetInt(PathAttr::RegionFillPitch, m_RegionFillPitch);
    a.SetInt(PathAttr::RegionFillFrequency, m_RegionFillFrequency);
    a.SetInt(PathAttr::RegionFillTurningType, m_RegionFillTurningType);
    a.SetInt(PathAttr::RegionHalfStitch, m_RegionHalfStitch);
    a.GetPattern(PathAttr::RegionTilePat) = m_RegionTilePat;
    a.SetInt(PathAttr::RegionTileWidth, m_RegionTileWidth);
    a.SetInt(PathAttr::RegionTileHeight, m_RegionTileHeight);
    a.SetInt(PathAttr::RegionTileOffsetDir, m_RegionTileOffsetDir);
    a.SetInt(PathAttr::RegionTileRowOffset, m_RegionTileRowOffset);
    a.SetInt(PathAttr::RegionTileColumnOffset, m_RegionTileColumnOffset);
    a.SetInt(PathAttr::RegionTileDirection, m_RegionTileDir);
    a.SetInt(PathAttr::RegionPullCompensation, m_RegionPullCompensation);
    return sewing;
}

// Refills the outline from scratch. ConnectLineTo reads it without refilling, so this has to run
// first on both letters it joins.
void CLetter::PrepareLineOutline() {
    m_DesignOutline.clear();
    GetDesignOutline(m_DesignOutline);
}

// Rebuilds the line stitches unless the valid flag and the buffer are both set. Contours are sewn
// in outline order, each one's exit being chosen together with the next one's entry.
void CLetter::MakeLineStitches() {
    if (m_bLineSewValid && m_pLineStitches)
        return;
    m_pLineStitches = std::make_unique<CSew>();
    // A letter with no line to sew still gets an empty buffer marked valid, so GetLineStitches
    // returns a usable pointer and later calls stop at the first test.
    if (!m_LineSew || !IsLineFont()) {
        m_bLineSewValid = TRUE;
        return;
    }
    PrepareLineOutline();
    const CLetterSewing sewing = GetOutlineSewing();
    const int n = int(m_DesignOutline.size());
    const int connectType = m_pText ? m_pText->GetLineConnectionPointType() : 0;
    // These carry the entry point found for the following contour from one pass of the loop to the
    // next.
    int nextEntryIndex = 0;
    float nextEntryPos = 0.0f;
    for (int i = 0; i < n; ++i) {
        const CPolylineBufI& line = m_DesignOutline[size_t(i)];
        if (line.m_nCount < 2) {
            // A contour that collapsed to a point has nothing to sew; its neighbours connect past it.
            continue;
        }
        CRect rect;
        line.GetBoundRect(&rect);
        CEmbLine path(Services(), rect, LetterLinePoints(line), 0);
        // The temporary object sews its line only; its region is switched off.
        path.SetRegionSew(0, 1);
        path.SetLineSew(m_LineSew, 1);
        path.SetLineColor(m_LineColor);
        path.SetLineKind(LineSewKind(m_LineKind));

        int arrange = m_LineEVArrange;
        // The contour's direction decides whether the arrange value is kept: TrueType outlines are
        // measured, others use the stored direction, and a missing entry counts as not kept. A
        // contour that isn't kept swaps 0 for 1 and any other value for 0, so rings running
        // opposite ways get opposite values.
        const bool keep = IsTrueType() ? CGeocmn::ChkPolyRot(line.m_pBuf.get(), UINT(line.m_nCount)) == 0
                                       : (i < m_FigOutlineDirs.GetSize() && m_FigOutlineDirs[i] == 1);
        if (!keep)
            arrange = arrange == 0 ? 1 : 0;
        CPathAttributes values = path.GetAttributes();
        CPathAttrSet apply;
        const CPathAttributes& from = sewing.m_Sewing.m_Attr;
        // The loop walks the enum by number, so it relies on the line attributes lying together
        // between these two. Inserting or moving one changes what is copied. The apply set marks
        // the same range, and the rest keep the object's own values.
        for (int k = int(PathAttr::LineUndersew); k <= int(PathAttr::LineCandleStartEnd); ++k) {
            values.CopyFrom(from, PathAttr(k));
            apply.Set(PathAttr(k));
        }
        // Set after the loop, which would otherwise put the letter's unswapped value back.
        values.SetInt(PathAttr::LineEVArrange, arrange);
        path.SetSewAttributes(values, apply);

        int exitIndex = 0, entryOfNext = 0;
        float exitPos = 0.0f, entryPosOfNext = 0.0f;
        // The last contour has no successor, so these stay 0; its exit comes from the letter's own
        // fields below.
        if (i + 1 < n) {
            const CPolylineBufI& next = m_DesignOutline[size_t(i + 1)];
            FindLineConnection(line.m_pBuf.get(), line.m_nCount, next.m_pBuf.get(), next.m_nCount, connectType,
                               &exitIndex, &exitPos, &entryOfNext, &entryPosOfNext);
        }
        // The letter's outer ends, the first contour's entry and the last one's exit, come from
        // fields that ConnectLineTo fills in from the neighbouring letters. Inner ends come from
        // the connection search.
        if (i == 0)
            path.SetLineEntryPos(m_LineEntryIndex, m_LineEntryPos);
        else
            path.SetLineEntryPos(nextEntryIndex, nextEntryPos);
        if (i == n - 1)
            path.SetLineExitPos(m_LineExitIndex, m_LineExitPos);
        else
            path.SetLineExitPos(exitIndex, exitPos);
        // Saved before the empty-stitch test below, so a contour that yields no stitches still
        // passes the entry on.
        nextEntryIndex = entryOfNext;
        nextEntryPos = entryPosOfNext;

        CSew* made = path.GetLineStitches(1);
        if (!made || made->GetSize() == 0)
            continue;
        const CSew stitches(*made);
        const CPolylineBufI* before = i > 0 ? &m_DesignOutline[size_t(i - 1)] : nullptr;
        const CPolylineBufI* after = i < n - 1 ? &m_DesignOutline[size_t(i + 1)] : nullptr;
        // The gap runs from the previous contour's last point to this one's first. Exactly 10
        // units is not a jump: from (0,0) to (8,6) is 10 and gets no lock, while to (9,6) is about
        // 10.8 and does. The first contour has nothing before it and gets no start lock.
        const bool startLock = before && before->m_nCount > 0 &&
                               LetterLinePointDistance(before->m_pBuf[before->m_nCount - 1], line.m_pBuf[0]) >
                                   kLetterLineGap;
        const bool endLock = after && after->m_nCount > 0 &&
                             LetterLinePointDistance(after->m_pBuf[0], line.m_pBuf[line.m_nCount - 1]) > kLetterLineGap;
        // A letter with a single contour has no neighbours on either side, so it ends up with
        // StopNone.
        const STOP_PATTERN stop = startLock && endLock ? StopBothEnds
                                  : startLock          ? StopStartOnly
                                  : endLock            ? StopEndOnly
                                                       : StopNone;
        CSew startLocks, endLocks;
        CalcFastenStitch(stitches, stop, stitches.GetStartPoint(), stitches.GetEndPoint(), 0, 0, startLocks, endLocks,
                         nullptr);
        // The order of the three appends is the sewing order: start locks, the contour, end locks.
        // The locks are empty where the stop pattern asks for none.
        CSew piece;
        piece.AppendWithDecision(startLocks, 0);
        piece.AppendWithDecision(stitches, 0);
        piece.AppendWithDecision(endLocks, 0);
        m_pLineStitches->Append(piece);
    }
    m_bLineSewValid = TRUE;
}

// The letter keeps ownership. A rebuild replaces the buffer, so the pointer must not be held past
// the moment the stitches become invalid.
CSew* CLetter::GetLineStitches() {
    MakeLineStitches();
    return m_pLineStitches.get();
}

// Chooses where this letter's last contour is left and where the next letter's first one is
// entered, writing to both letters. Both outlines must be filled, or it throws. The stitches read
// these fields only while being built, so the letters are connected before that.
void CLetter::ConnectLineTo(CLetter* next, BOOL unconnected) {
    if (!next || m_DesignOutline.empty() || next->m_DesignOutline.empty())
        AfxThrowInvalidArgException();
    const CPolylineBufI& a = m_DesignOutline.back();
    const CPolylineBufI& b = next->m_DesignOutline.front();
    // Unconnected letters use type 0, which leaves the exit and the entry at index 0 of their
    // contours.
    const int type = unconnected ? 0 : (m_pText ? m_pText->GetLineConnectionPointType() : 0);
    FindLineConnection(a.m_pBuf.get(), a.m_nCount, b.m_pBuf.get(), b.m_nCount, type, &m_LineExitIndex, &m_LineExitPos,
                       &next->m_LineEntryIndex, &next->m_LineEntryPos);
}

// Picks the exit on a and the entry on b. Type 0 takes the first point of each and type 1 the
// nearest pair of points. Type 2 enters b at its point nearest to a and leaves a at its first
// vertex, or at a far one when that vertex is close to the entry.
void CLetter::FindLineConnection(const CPoint* a, int countA, const CPoint* b, int countB, int type, int* indexA,
                                 float* paramA, int* indexB, float* paramB) {
    *indexA = 0;
    *paramA = 0.0f;
    *indexB = 0;
    *paramB = 0.0f;
    if (countA <= 0 || countB <= 0 || !a || !b)
        return;
    // Type 2 gives way in two cases: contours that cross use the nearest points, and a b whose
    // first point lies inside a uses the start points. Crossing is tested first, so it wins when
    // both hold.
    if (type == 2) {
        if (CGeocmn::ChkPolyPolyCross(a, UINT(countA), b, UINT(countB)))
            type = 1;
        else if (CGeocmn::ChkPointInPoly(b[0], a, UINT(countA)))
            type = 0;
    }
    if (type == 1) {
        CGeocmn::GetPolyPolyNearestPoint(a, UINT(countA), b, UINT(countB), *indexA, *paramA, *indexB, *paramB);
        return;
    }
    if (type == 2) {
        int ia = 0;
        float ta = 0.0f;
        // Only b's half of the nearest pair is kept; a's goes into locals and is dropped, because
        // a's exit is chosen separately below.
        CGeocmn::GetPolyPolyNearestPoint(a, UINT(countA), b, UINT(countB), ia, ta, *indexB, *paramB);
        // Both indexes are clamped to the last vertex. There the segment has no length and p is
        // simply that vertex.
        const int j = std::min(*indexB, countB - 1);
        const CPoint p = PointOnSegment(b[j], b[std::min(j + 1, countB - 1)], *paramB);
        // The limit of 100 is 10 mm on the scale of kLetterLineGap. When a's first point is nearer
        // than that to the entry, the exit moves to the vertex farthest from it; otherwise it
        // stays at index 0.
        if (LetterLinePointDistance(p, a[0]) < 100.0)
            FindFarthestVertex(a, countA, p.x, p.y, indexA);
        *paramA = 0.0f;
    }
}

// Starting from -1 lets the first vertex win even at distance 0, and the strict comparison keeps
// the earliest of equals. With no points the index is 0 and the result -1.
double CLetter::FindFarthestVertex(const CPoint* points, int count, int x, int y, int* index) {
    double best = -1.0;
    *index = 0;
    for (int i = 0; i < count; ++i) {
        const double d = LetterLinePointDistance(points[i], CPoint(x, y));
        if (d > best) {
            best = d;
            *index = i;
        }
    }
    return best;
}

// Blends the two ends by t and rounds to whole units: from x 10 to x 30 with t 0.25 gives 15.
CPoint CLetter::PointOnSegment(CPoint a, CPoint b, float t) {
    return CPoint(CEMath::round(float(a.x) * (1.0f - t) + float(b.x) * t),
                  CEMath::round(float(a.y) * (1.0f - t) + float(b.y) * t));
}

// Makes the zigzag figure contour by contour, underlay before top stitching, then the rectangle
// that encloses it. The two dividers differ only in their last argument, the purpose of the
// zigzag.
void CLetter::BuildLineFigure(const CPolylineBufArray& outlines) {
    CDivider main(DivideZigzag, 0, m_LineRunTime, m_LineZigzagWidth, 0, nullptr, 0, 0, 0, 0, MotifHArrange(0),
                  MotifVArrange(0), UnderRunStraight, SharpCornerType(m_LineZigzagSharpCornerType), ZigzagForSatin);
    CDivider under(DivideZigzag, 0, m_LineRunTime, m_LineZigzagWidth, 0, nullptr, 0, 0, 0, 0, MotifHArrange(0),
                   MotifVArrange(0), UnderRunStraight, SharpCornerType(m_LineZigzagSharpCornerType),
                   ZigzagForUnderSew);
    CSewFig result;
    for (const CPolylineBufI& line : outlines) {
        if (line.m_nCount < 2)
            continue;
        // Becomes 1 only once an underlay was really appended, and is then passed on when the main
        // figure is appended after it. A contour without underlay appends its main figure with 0.
        int joint = 0;
        if (m_LineUndersew) {
            CSewFig underFig;
            under.Divide(line, &underFig, 0, 0);
            if (CreateLineUnderSew(underFig, m_LineZigzagWidth, 0, 0)) {
                result.Append(underFig, 0);
                joint = 1;
            }
        }
        CSewFig mainFig;
        main.Divide(line, &mainFig, 0, 0);
        if (mainFig.GetSize() > 0)
            result.Append(mainFig, joint);
    }
    m_LineFig = result;
    // Starting from the letter's own bounds means the points can only widen the rectangle, and a
    // letter whose figure is empty still has a frame.
    m_LineFigRect = GetBoundRect();
    for (int i = 0; i < m_LineFig.GetSize(); ++i) {
        const CPoints& points = m_LineFig.GetAt(i).GetPoints();
        for (int k = 0; k < points.GetSize(); ++k) {
            const CPoint p = LetterPointAt(points, k);
            m_LineFigRect.left = std::min(m_LineFigRect.left, p.x);
            m_LineFigRect.top = std::min(m_LineFigRect.top, p.y);
            m_LineFigRect.right = std::max(m_LineFigRect.right, p.x);
            m_LineFigRect.bottom = std::max(m_LineFigRect.bottom, p.y);
        }
    }
}

// The outline has to be refreshed first, since the figure and its rectangle are built from it.
CRect CLetter::UpdateFrameRect() {
    PrepareLineOutline();
    BuildLineFigure(m_DesignOutline);
    return m_LineFigRect;
}
