/*
 * Chooses by m_DivideType how an outline becomes segments of a figure: a run, a zigzag column, a
 * motif line, a fill or an inset underlay. The fills work on a private copy of the outline without
 * its closing point and go through MakeNaibuBlock, which turns the copy, divides it into areas,
 * pairs their sides into rungs, puts the blocks in order and turns the result back. When a fill
 * fails, the return value is 0 and m_nStatus holds the reason, while the caller's figure stays
 * untouched.
 */
#include "stitch/divider/Divider.h"

#include "stitch/lines/MotifLine.h"
#include "stitch/model/SewFig.h"
#include "stitch/underlay/ShrinkUndersewBlock.h"
#include "stitch/divider/internal/AreaDivider.h"
#include "stitch/divider/internal/Blocker.h"
#include "stitch/divider/internal/Chidori.h"
#include "stitch/divider/internal/DivideLineTbl.h"
#include "stitch/divider/internal/PutOrder.h"
#include "stitch/divider/internal/SmallAreaTbl.h"
#include "stitch/expander/internal/WalkLimits.h"

#include "geometry/AffineTrans.h"
#include "geometry/FRect.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <new>

CDivider::CDivider(DivideType type, int angle, int runTimes, int width, int openPath, const CTilePat* pattern,
                   int motif1, int motif2, int motif3, int motif4, MotifHArrange hArrange,
                   MotifVArrange vArrange, UnderRunRouteType route, SharpCornerType sharpCorner,
                   ZigzagBlockOutputType zigzagOutput)
    : m_DivideType(type), m_nSewAngle(angle), m_nRunTimes(runTimes), m_nWidth(width), m_bOpenPath(openPath),
      m_nMotif1(motif1), m_nMotif2(motif2), m_nMotif4(motif4), m_nMotif3(motif3), m_MotifHArrange(hArrange),
      m_MotifVArrange(vArrange), m_UnderRunRouteType(route), m_SharpCornerType(sharpCorner),
      m_ZigzagBlockOutputType(zigzagOutput) {
    // Without a pattern m_TilePat keeps its default state.
    if (pattern)
        m_TilePat = *pattern;
}

namespace {

// An index outside the outline's points counts as its first point.
int ClampIndex(int index, int count) {
    // An empty outline also gives 0, which is not a valid index there; MakeNaibuBlock refuses such
    // an outline before it reads a point.
    return index >= 0 && index < count ? index : 0;
}

} // namespace

// startIndex and endIndex matter to the fills, and startIndex also to the underlays; the other
// types follow the outline from its first point.
int CDivider::Divide(const CPolylineBufI& outline, CSewFig* fig, int startIndex, int endIndex) {
    switch (m_DivideType) {
    case DivideRun:
        MakeRunBlock(outline, fig);
        return 1;
    case DivideZigzag: {
        CChidori chidori(m_nWidth, m_SharpCornerType, m_ZigzagBlockOutputType);
        chidori.MakeChidoriBlock(outline, fig, m_bOpenPath);
        // Copied out because the CChidori object lives only for this case.
        m_bChidoriSwitched = chidori.GetIsSwitched();
        return 1;
    }
    case DivideMotifLine:
        // The fifth value, the run pitch along each motif, is the motif line's own 100.
        CMotifLine().MakeMotifLineBlock(outline, fig, &m_TilePat, m_nMotif1, m_nMotif2, m_nMotif3, m_nMotif4,
                                        100, m_MotifHArrange, m_MotifVArrange);
        return 1;
    case DivideFill:
    case DivideFillOneSweep: {
        CPolylineBufF working;
        if (!working.Reserve(outline.m_nCount - 1)) {
            m_nStatus = DividerOutOfMemory;
            return 0;
        }
        // The last point is dropped without a test, so an integer fill outline has to repeat its
        // first point at the end: a square comes in as 5 points and is worked on as 4.
        for (int i = 0; i + 1 < outline.m_nCount; ++i) {
            const CPoint& p = outline.m_pBuf[size_t(i)];
            if (!working.AddPoint(float(p.x), float(p.y))) {
                m_nStatus = DividerOutOfMemory;
                return 0;
            }
        }
        const int n = working.m_nCount;
        return MakeNaibuBlock(&working, ClampIndex(startIndex, n), ClampIndex(endIndex, n), fig, 0,
                              m_DivideType == DivideFillOneSweep);
    }
    case DivideFillUnderlay:
    case DivideEdgeUnderlay:
        return DivideInset(outline, fig, startIndex, nullptr);
    default:
        return 1;
    }
}

// Handles the fills and underlays only; for the other types it returns 1 and adds nothing.
int CDivider::Divide(const CPolylineBufF& outline, CSewFig* fig, int startIndex, int endIndex) {
    switch (m_DivideType) {
    case DivideFill:
    case DivideFillOneSweep: {
        // MakeNaibuBlock turns its outline in place, hence the copy. A copy constructor has no
        // return value, so a shortage of memory is recognised by the differing point count.
        CPolylineBufF working(outline);
        if (working.m_nCount != outline.m_nCount) {
            m_nStatus = DividerOutOfMemory;
            return 0;
        }
        // Unlike the integer version, this one accepts an open outline and drops the last point
        // only if it equals the first.
        if (working.m_nCount > 1 && working.m_pBuf[0] == working.m_pBuf[size_t(working.m_nCount - 1)])
            --working.m_nCount;
        // Counted after the drop: on a closed square of 5 points index 4 is now out of range and
        // becomes 0, which is the same corner.
        const int n = working.m_nCount;
        return MakeNaibuBlock(&working, ClampIndex(startIndex, n), ClampIndex(endIndex, n), fig, 0,
                              m_DivideType == DivideFillOneSweep);
    }
    case DivideFillUnderlay:
    case DivideEdgeUnderlay: {
        // The inset is searched on the outline truncated to whole units (held to the integer
        // range, so that no float is out of reach).
        const auto toward0 = [](float v) { return v >= 0 ? CEMath::floor(v) : CEMath::cell(v); };
        // Truncation goes toward zero on both sides: 12.7 becomes 12 and -12.7 becomes -12.
        CPolylineBufI truncated;
        for (int i = 0; i < outline.m_nCount; ++i) {
            const CFPoint& p = outline.m_pBuf[size_t(i)];
            if (!truncated.AddPoint(toward0(p.x), toward0(p.y))) {
                m_nStatus = DividerOutOfMemory;
                return 0;
            }
        }
        // The untruncated outline goes along as well, so its fractions are still at hand.
        return DivideInset(truncated, fig, startIndex, &outline);
    }
    default:
        return 1;
    }
}

// The passes go back and forth over the line: points A B C with three passes give A B C B A B C.
// An odd number of passes ends at the last point, an even number at the first.
void CDivider::MakeRunBlock(const CPolylineBufI& outline, CSewFig* fig) const {
    const int n = outline.m_nCount;
    const auto at = [&](int i) { return outline.m_pBuf[size_t(i)]; };
    CPoints points;
    // The cap bounds the size of the list, which grows with passes times points.
    const int passes = std::min(m_nRunTimes, WalkLimits::MaxPasses);
    if (n > 0 && passes > 0) {
        for (int i = 0; i < n; ++i)
            points.Add(at(i));
        // Each pass turns where the last ended, without repeating that point.
        for (int pass = 1; pass < passes; ++pass) {
            // Starting at n - 2 or at 1 leaves out the turning point; with a single point neither
            // loop adds anything.
            if (pass % 2)
                for (int i = n - 2; i >= 0; --i)
                    points.Add(at(i));
            else
                for (int i = 1; i < n; ++i)
                    points.Add(at(i));
        }
    }
    // Added even when the list is empty, so a run always yields one segment.
    fig->Add(CSewFigSeg(SewFigRun, points, 103));
}

// Changes the outline it is given, and both indices must lie within it. With bShrink set, the
// blocks are also passed through ShrinkUndersewBlock.
int CDivider::MakeNaibuBlock(CPolylineBufF* outline, int startIndex, int endIndex, CSewFig* fig, int bShrink,
                             int bSecondOrder) {
    const int n = outline->m_nCount;
    if (n == 0) {
        m_nStatus = DividerFillFailed;
        return 0;
    }
    // Turned about the outline's centre so that the sewing direction becomes the vertical.
    CFRect bounds;
    outline->GetBoundRect(&bounds);
    const float cx = (bounds.left + bounds.right) / 2, cy = (bounds.top + bounds.bottom) / 2;
    // Keeps the angle from going negative for sewing angles of 0 and up: 120 gives 30, while 30
    // would give -60 and becomes 300.
    const int angle = m_nSewAngle - 90 < 0 ? m_nSewAngle + 270 : m_nSewAngle - 90;
    CAffineTrans turn;
    // The order counts: the centre is moved to the origin, the turn is made there, and the centre
    // is moved back.
    turn.Translate(-cx, -cy);
    turn.Rotate(float(angle));
    turn.Translate(cx, cy);
    for (int i = 0; i < n; ++i)
        turn.Transform(&outline->m_pBuf[size_t(i)].x, &outline->m_pBuf[size_t(i)].y);

    // Built apart and added only when whole, so that a failure leaves the caller's figure as it was.
    CSewFig blocks;
    try {
        CSmallAreaTbl areas;
        CDivideLineTbl lines;
        if (!CAreaDivider(&areas, &lines).Divide(outline)) {
            m_nStatus = DividerFillFailed;
            return 0;
        }
        // Must come after the division, which fills the areas, and before the ordering: it
        // replaces the two sides of an area by rails with equal point counts, so that one index
        // names a rung on both.
        CBlocker(&areas).MakeBlocks();
        // The start and end points are read from the turned outline, so they share the frame of
        // the areas.
        CPutOrder order(outline->m_pBuf[size_t(startIndex)], outline->m_pBuf[size_t(endIndex)], &areas,
                        &lines, m_UnderRunRouteType, bSecondOrder);
        if (!order.MakeOrder(&blocks)) {
            m_nStatus = DividerFillFailed;
            return 0;
        }
        // Done while the blocks are still in the turned frame, where the sewing direction is
        // vertical.
        if (bShrink)
            ShrinkUndersewBlock(&blocks);
        // Brings the blocks back to the caller's frame with the same transform that turned the
        // outline.
        for (int i = 0; i < blocks.GetSize(); ++i)
            blocks.GetAt(i).InverseTransformSides(turn);
    } catch (const CInvalidArgException&) {
        // An index past a table's end: the division is refused rather than sewn from a wrong place.
        m_nStatus = DividerFillFailed;
        return 0;
    } catch (const CMemoryException&) {
        // Memory can run out in two ways, as the platform's own exception or as the standard
        // library's; both end in the same status.
        m_nStatus = DividerOutOfMemory;
        return 0;
    } catch (const std::bad_alloc&) {
        m_nStatus = DividerOutOfMemory;
        return 0;
    }
    // Reached only when every step has succeeded.
    fig->TakeAll(blocks);
    return 1;
}
