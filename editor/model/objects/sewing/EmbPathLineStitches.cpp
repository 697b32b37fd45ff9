// The line part's stitches: each line kind hands the outline, with its entry and exit, to its
// generator and expands what comes back with the stitch expander.
#include "editor/model/objects/path/EmbPath.h"

#include "stitch/lines/CandleWickStitch.h"
#include "stitch/lines/CutworkNeedleLines.h"
#include "stitch/lines/EVStitch.h"
#include "stitch/expander/Expander2.h"
#include "stitch/lines/MotifLine.h"
#include "stitch/lines/StemStitch.h"

#include "editor/model/objects/sewing/internal/FigureColor.h"
#include "geometry/Points.h"

namespace {

// The cutwork needles in the order of the needle arrays A to D.
constexpr UINT kCutNeedles[4] = {96, 97, 98, 99};
constexpr float kCutPitch = 3.0f;

// Copies the first m_nCount entries, whatever the buffer behind them holds, so a point cut off by
// lowering m_nCount (as the motif case does) stays out of the copy.
CPoints PointsOf(const CPolylineBufI& polyline) {
    CPoints points;
    for (int i = 0; i < polyline.m_nCount; ++i)
        points.Add(polyline.m_pBuf[size_t(i)]);
    return points;
}

// The segment has no colour of its own: kNoColor leaves the thread to the colour that was set on
// the expander.
CSewFigSeg FigSeg(SewFigSegType type, const CPoints& points) {
    return CSewFigSeg(type, points, kNoColor);
}

CSewFigSeg FeedSeg(const CPoint& from, const CPoint& to) {
    CPoints points;
    points.Add(from);
    points.Add(to);
    return FigSeg(SewFigFeed, points);
}

// The generators' entry and exit as the whole-line rule leaves them, with the feeds to and from
// the ends of the line.
struct Route {
    // Both are indices into the points of the polyline that the generator gets, so they hold only
    // as long as that polyline's points stay as they are.
    int entry = 0;
    int exit = 0;
    // The feeds stay empty where the needle is already at the right end.
    CSewFig opening;
    CSewFig closing;
};

// With the start-end attribute 0 the line is sewn from end to end (a closed one all round from
// the exit), feeds carrying the needle from the entry to where it starts and from where it ends
// to the exit.
Route WholeLine(const CPolylineBufI& p, BOOL open, int entry, int exit, int startEnd) {
    // With any other start-end value the generator sews just from the entry to the exit, and no
    // feeds are added.
    Route r{entry, exit, {}, {}};
    if (startEnd != 0)
        return r;
    const int n = p.m_nCount;
    const CPoint* q = p.m_pBuf.get();
    if (!open) {
        // Entry 2 and exit 5 give a feed from point 2 to point 5, and the generator then gets 5
        // for both. Equal indices stand for the full round, which ends at the exit, so no closing
        // feed is needed.
        if (entry != exit) {
            r.opening.Add(FeedSeg(q[entry], q[exit]));
            r.entry = exit;
        }
    } else if (entry < exit) {
        // With 10 points, entry 3 and exit 7, the needle feeds from 3 to 0, the line is sewn from
        // 0 to 9, and a feed goes back from 9 to 7.
        if (entry > 0)
            r.opening.Add(FeedSeg(q[entry], q[0]));
        if (exit < n - 1)
            r.closing.Add(FeedSeg(q[n - 1], q[exit]));
        r.entry = 0;
        r.exit = n - 1;
    } else {
        // The same in the other direction: with 10 points, entry 7 and exit 3, a feed goes from 7
        // to 9, the line is sewn from 9 to 0, and a feed goes from 0 to 3. An open line whose
        // entry equals its exit also comes here and is sewn from its last point to its first.
        if (entry < n - 1)
            r.opening.Add(FeedSeg(q[entry], q[n - 1]));
        if (exit > 0)
            r.closing.Add(FeedSeg(q[0], q[exit]));
        r.entry = n - 1;
        r.exit = 0;
    }
    return r;
}

// The generator's needle points as one run between the route's feeds; nothing when it made
// fewer than two points, so that the part falls back to its placeholder.
void ExpandGenerated(CExpander2& expander, const Route& route, const CPolylineBufI& needle, CSew& work) {
    // Tested before the feeds are added, because feeds without a run between them would still
    // leave something in the list.
    if (needle.m_nCount < 2)
        return;
    CSewFig fig;
    // The segments are put in sewing order: opening feed, run, closing feed.
    fig.Append(route.opening, 1);
    fig.Add(FigSeg(SewFigRun, PointsOf(needle)));
    for (int i = 0; i < route.closing.GetSize(); ++i)
        fig.Add(route.closing.GetAt(i));
    expander.Expand(fig, &work);
}

void SetGeneratedLine(CExpander2& expander, UINT color, int runPitch, RUN_TYPE runType) {
    expander.SetSewColor(color);
    expander.SetRunPitch(runPitch);
    expander.SetRunType(runType);
    expander.SetUseRunBlock(0);
}

} // namespace

// Each kind is expanded into the local list first and then appended, so what lineStitches already
// holds is kept. The stop pattern and forced division set here apply to the one expander that all
// cases share; each case adds its own settings before it expands.
void CEmbPath::GenerateLineStitches(int stopPattern, CSew& lineStitches) {
    CSew work;
    CExpander2 expander;
    expander.SetStopPattern(STOP_PATTERN(stopPattern));
    expander.SetUseForcedDivision(ForcedDivision());
    const CPathAttributes& a = m_Sewing.m_Attr;
    const UINT color = GetLineColor(FALSE);
    const LineSewKind kind = m_Sewing.m_LineKind;

    // For the generators that work on points: the entry and exit come back as indices into p.
    // Whether they had to be inserted is not needed, since p is a temporary copy and the object's
    // outline is not used with these indices.
    auto entryExit = [&](CPolylineBufI& p, int& entry, int& exit) {
        int entryInserted = 0, exitInserted = 0;
        MakeEntryExitPolyline(p, entry, exit, entryInserted, exitInserted, 1);
    };
    // For the kinds that expand m_Outline itself: the entry and exit are given as a segment and a
    // position within it, so no points have to be inserted.
    auto runPositions = [&](int& ei, float& et, int& xi, float& xt) {
        GetOutlineSegmentAt(m_LineEntry.seg, m_LineEntry.frac, ei, et);
        GetOutlineSegmentAt(m_LineExit.seg, m_LineExit.frac, xi, xt);
    };

    switch (kind) {
    case LINE_ZIGZAG: {
        // A valid figure is expanded again without being rebuilt, so a change to what the figure
        // is made from shows in the stitches only if m_bLineFigValid is cleared.
        if (!m_bLineFigValid)
            MakeZigzagLineFigure();
        expander.SetSewColor(color);
        expander.SetRunPitch(20);
        expander.SetRunType(RUN_TYPE(2));
        // Only the density and the half stitch follow the line's attributes; the other settings of
        // this kind are fixed.
        expander.SetThreadDensity(a.Get<PathAttr::LineZigzagDensity>());
        expander.SetUseGrad(0);
        expander.SetUseTatami(0);
        expander.SetTurningPattern(TURNING_PATTERN(1));
        expander.SetPullCompLength(0);
        expander.SetUseHalfStitch(a.Get<PathAttr::LineHalfStitch>());
        expander.SetUseTile(0);
        expander.SetUseFeatherTop(0);
        expander.SetUseFeatherBot(0);
        expander.SetUseStamp(0);
        expander.SetUseBlockSewDir(1);
        expander.SetUseRadial(1);
        expander.SetUseRunBlock(0);
        expander.Expand(m_LineFig, &work);
        // Has to come before the append: it changes the first and last segments of this list,
        // which in lineStitches could belong to earlier stitches.
        FixZigzagEnds(work);
        lineStitches.Append(work);
        break;
    }
    case LINE_MOTIF: {
        CPolylineBufI p;
        int entry = 0, exit = 0;
        entryExit(p, entry, exit);
        // The indices are passed along so that they can follow their points when repeated ones are
        // taken out.
        RemoveRepeatedPoints(p, &entry, &exit);
        // A closed line must not hold its first point twice. With 6 points where point 5 equals
        // point 0, the count drops to 5, and an entry or exit at 5 moves to 0, which is the same
        // place.
        if (!m_bOpen && p.m_nCount > 1 && p.m_pBuf[0] == p.m_pBuf[size_t(p.m_nCount - 1)]) {
            const int last = p.m_nCount - 1;
            --p.m_nCount;
            if (entry == last)
                entry = 0;
            if (exit == last)
                exit = 0;
        }
        // Taken only after the points are final, because the route's indices and feeds are derived
        // from the point count.
        const Route route = WholeLine(p, m_bOpen, entry, exit, a.Get<PathAttr::LineMotifStartEnd>());
        CMotifLine motif;
        motif.SetUseOffsetBaseline(0);
        CPolylineBufI needle;
        motif.MakeMotifPolyline(p, m_bOpen, route.entry, route.exit, &a.Get<PathAttr::LineMotifPat>(),
                                a.Get<PathAttr::LineMotifWidth>(), a.Get<PathAttr::LineMotifHeight>(),
                                a.Get<PathAttr::LineMotifOffset>(), a.Get<PathAttr::LineMotifInterval>(),
                                a.Get<PathAttr::LineMotifRunPitch>(),
                                MotifHArrange(a.Get<PathAttr::LineMotifHArrange>()),
                                MotifVArrange(a.Get<PathAttr::LineMotifVArrange>()), &needle);
        SetGeneratedLine(expander, color, a.Get<PathAttr::LineMotifRunPitch>(), RUN_TYPE(3));
        ExpandGenerated(expander, route, needle, work);
        lineStitches.Append(work);
        break;
    }
    case LINE_EV: {
        CPolylineBufI p, needle;
        int entry = 0, exit = 0;
        entryExit(p, entry, exit);
        EV_Attr ev;
        ev.nForm = a.Get<PathAttr::LineEV>();
        ev.nInterval = a.Get<PathAttr::LineEVInterval>();
        ev.nStroke = a.Get<PathAttr::LineEVStroke>();
        ev.nPitch = a.Get<PathAttr::LineEVPitch>();
        ev.nRunTime = a.Get<PathAttr::LineEVRunTime>();
        ev.nStrokeTime = a.Get<PathAttr::LineEVStrokeTime>();
        ev.nArrange = a.Get<PathAttr::LineEVArrange>();
        CEVStitch().MakeEVStitchPolyline(p, entry, exit, ev, &needle);
        SetGeneratedLine(expander, color, 127, RUN_TYPE(0));
        // This kind has no start-end attribute, so the route carries no feeds and the run goes in
        // alone.
        ExpandGenerated(expander, Route{entry, exit, {}, {}}, needle, work);
        lineStitches.Append(work);
        break;
    }
    case LINE_TRIPLE: {
        int ei = 0, xi = 0;
        float et = 0.0f, xt = 0.0f;
        runPositions(ei, et, xi, xt);
        expander.ExpandTriple(PointsOf(m_Outline), m_bOpen, ei, et, xi, xt, RUN_TYPE(5),
                              float(a.Get<PathAttr::LineTriplePitch>()), STOP_PATTERN(stopPattern), color,
                              &work);
        lineStitches.Append(work);
        break;
    }
    case LINE_STEM: {
        CPolylineBufI p, needle;
        int entry = 0, exit = 0;
        entryExit(p, entry, exit);
        // The generator gets the route's entry and exit, not the original ones; the feeds that
        // make up the difference are added around its run by ExpandGenerated.
        const Route route = WholeLine(p, m_bOpen, entry, exit, a.Get<PathAttr::LineStemStartEnd>());
        Stem_Attr stem;
        stem.nType = a.Get<PathAttr::LineStemType>();
        stem.nWidth = a.Get<PathAttr::LineStemWidth>();
        stem.nSpace = a.Get<PathAttr::LineStemSpace>();
        stem.nAngle = a.Get<PathAttr::LineStemAngle>();
        stem.nStartEnd = a.Get<PathAttr::LineStemStartEnd>();
        stem.bOpen = m_bOpen;
        CStemStitch().MakeStemStitchPolyline(p, route.entry, route.exit, stem, &needle);
        SetGeneratedLine(expander, color, 127, RUN_TYPE(0));
        ExpandGenerated(expander, route, needle, work);
        lineStitches.Append(work);
        break;
    }
    case LINE_CANDLE: {
        CPolylineBufI p, needle;
        int entry = 0, exit = 0;
        entryExit(p, entry, exit);
        const Route route = WholeLine(p, m_bOpen, entry, exit, a.Get<PathAttr::LineCandleStartEnd>());
        Candle_Attr candle;
        candle.nDensity = a.Get<PathAttr::LineCandleDensity>();
        candle.nSize = a.Get<PathAttr::LineCandleSize>();
        // The space is the gap added to the size, not the whole step: size 20 and space 5 give a
        // pitch of 25.
        candle.nPitch = a.Get<PathAttr::LineCandleSize>() + a.Get<PathAttr::LineCandleSpace>();
        candle.bOpen = m_bOpen;
        CCandleWickStitch().MakeCandleWickStitchPolyline(p, route.entry, route.exit, candle, &needle);
        SetGeneratedLine(expander, color, 127, RUN_TYPE(0));
        ExpandGenerated(expander, route, needle, work);
        lineStitches.Append(work);
        break;
    }
    case LINE_CUT:
        // Appends to lineStitches itself and uses the cutwork needles instead of the line colour.
        GenerateCutworkLines(expander, lineStitches);
        break;
    // Any kind without a case of its own is sewn as a plain run along the outline.
    default: {
        int ei = 0, xi = 0;
        float et = 0.0f, xt = 0.0f;
        runPositions(ei, et, xi, xt);
        expander.ExpandRun(PointsOf(m_Outline), m_bOpen, ei, et, xi, xt, RUN_TYPE(GetRunType()),
                           GetRunParam(), a.Get<PathAttr::LineRunTime>(), STOP_PATTERN(stopPattern), color,
                           &work);
        lineStitches.Append(work);
        break;
    }
    }
}

// Bit 1 of m_nZigzagEnds asks for the start and bit 2 for the end. An end is changed only where
// the figure has a SewFigBlock12 segment there and the list has a stitch segment of at least two
// points; otherwise it stays as it is.
void CEmbPath::FixZigzagEnds(CSew& work) const {
    if (work.GetSize() == 0 || m_LineFig.GetSize() == 0)
        return;
    // The column's start (end) is fixed by sewing its first (last) stitch once more.
    if ((m_nZigzagEnds & 1) && m_LineFig.GetAt(0).GetType() == SewFigBlock12) {
        // The segment is changed as a copy, so it takes effect only through the SetAt below.
        CSewSeg seg = work.GetAt(0);
        CPoints points = seg.GetPoints();
        if (seg.GetType() == SewSegStitch && points.GetSize() >= 2) {
            CPoint second;
            points.GetAt(1, &second);
            CPoints fixed;
            // Points A B C become B A B C: the needle starts at B, goes back to A and then sews
            // the column as before.
            fixed.Add(second);
            for (int i = 0; i < points.GetSize(); ++i) {
                CPoint q;
                points.GetAt(i, &q);
                fixed.Add(q);
            }
            seg.SetPoints(fixed);
            work.SetAt(0, seg);
        }
    }
    if ((m_nZigzagEnds & 2) && m_LineFig.GetAt(m_LineFig.GetSize() - 1).GetType() == SewFigBlock12) {
        const int last = work.GetSize() - 1;
        // Read after the start has been written back, because a list of one segment gets both
        // changes: A B C becomes B A B C and then B A B C B.
        CSewSeg seg = work.GetAt(last);
        CPoints points = seg.GetPoints();
        if (seg.GetType() == SewSegStitch && points.GetSize() >= 2) {
            CPoint q;
            points.GetAt(points.GetSize() - 2, &q);
            points.Add(q);
            seg.SetPoints(points);
            work.SetAt(last, seg);
        }
    }
}

// The library's point lists belong to this method from allocation to the frees at its end. A
// failed allocation or add only clears the ready flag, so that control still reaches those frees
// and no lines are added.
void CEmbPath::GenerateCutworkLines(CExpander2& expander, CSew& lineStitches) {
    const IDesignDocument& document = Document();
    const CPathAttributes& a = m_Sewing.m_Attr;
    cwPoints* outline = cwAllocPoints(unsigned(m_Outline.m_nCount));
    cwPointsArray* arrays[4] = {cwAllocPointsArray(), cwAllocPointsArray(), cwAllocPointsArray(),
                                cwAllocPointsArray()};
    bool ready = outline && arrays[0] && arrays[1] && arrays[2] && arrays[3];
    for (int i = 0; ready && i < m_Outline.m_nCount; ++i) {
        const CPoint& p = m_Outline.m_pBuf[size_t(i)];
        ready = cwAddPoints(outline, cwMakePoint(p.x, p.y)) != 0;
    }
    if (ready) {
        // The two attributes map in opposite ways: rest type 0 gives 1 and any other value 0,
        // while needle setting 0 gives mode 0 and any other value 2.
        const int rest = a.Get<PathAttr::LineCutRestType>() == 0 ? 1 : 0;
        const int mode = a.Get<PathAttr::LineCutNeedle>() != 0 ? 2 : 0;
        // On a page turned by 90 degrees the needles of the two angle pairs swap.
        if (document.IsDesignTurned90())
            cwMakeNeedleLines(outline, rest, mode, arrays[2], arrays[3], arrays[0], arrays[1]);
        else
            cwMakeNeedleLines(outline, rest, mode, arrays[0], arrays[1], arrays[2], arrays[3]);

        CSew work;
        // Array k is sewn with needle k of kCutNeedles, so the order of the arrays in the call
        // above decides the needle. On a turned page the library's first output lands in arrays[2]
        // and is sewn with 98 instead of 96.
        for (int k = 0; k < 4; ++k) {
            const cwPointsArray& lines = *arrays[k];
            for (unsigned j = 0; j < lines.nCount; ++j) {
                const cwPoints& line = *lines.ppPoints[j];
                CPoints points;
                for (unsigned i = 0; i < line.nCount; ++i)
                    points.Add(cwPointX(line.pPoints[i]), cwPointY(line.pPoints[i]));
                const int n = points.GetSize();
                // Each line is an open run from its first point to its last: the exit is index n -
                // 1 with fraction 0, so a line of two points ends at index 1.
                expander.ExpandRun(points, 1, 0, 0.0f, n - 1, 0.0f, RUN_TYPE(2), kCutPitch, 1,
                                   STOP_PATTERN(1), kCutNeedles[k], &work);
                lineStitches.Append(work);
                // Emptied for the next line, so that stitches already appended are not carried
                // into the list again.
                work.RemoveAll();
            }
        }
    }
    cwFreePoints(outline);
    for (cwPointsArray* array : arrays)
        cwFreePointsArray(array);
}
