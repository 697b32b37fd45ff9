// A letter's region stitches: which letters sew their region, the plain satin route with block
// under-sewing and lock stitches, and the branched route through the letter's column set, with
// lock stitches only where a jump interrupts the routed path.
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/StampList.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/lettering/internal/LetterPoints.h"

#include "branching/FKColumnSet.h"
#include "branching/FKSew.h"
#include "geometry/EMath.h"
#include "stitch/expander/Expander2.h"
#include "stitch/expander/FastenStitch.h"
#include "stitch/underlay/UnderSew.h"

#include <cmath>

namespace {

// Turns a letter's design segments into the stitch list m_pRegionStitches, which m_bRegionSewValid
// marks as up to date. MakeRegionStitches picks the route: the satin one converts the segments to
// a figure and expands it piece by piece in the given order, while the branched one lets
// m_pColumnSet route the columns first and then expands the result. The branched route needs a
// column set made beforehand by MakeColumnSet, and falls back to satin without one. Entry and exit
// points bring the stitches up to date before answering; the figure getters convert the design
// afresh and leave the stitch list alone.
constexpr UINT kLetterFigureColor = 103;
// A jump at most this long (1 mm) needs no lock stitches at either side.
constexpr double kLetterShortFeed = 10.0;

// The casts come before the subtraction, so the difference of two far-apart coordinates cannot
// overflow an int.
double LetterPointDistance(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

CSew LetterOneSegment(const CSewSeg& seg) {
    CSew one;
    one.Append(seg);
    return one;
}

} // namespace

// An id of -1 is settled by refuseTrueType alone. Among the others the limits are inclusive: 299
// and 400 can branch, 300, 399 and 600 cannot.
BOOL CLetter::IsBranchableFont(int fontId, BOOL refuseTrueType) {
    if (fontId == -1)
        return refuseTrueType ? FALSE : TRUE;
    if (fontId == 24 || fontId == 28)
        return FALSE;
    if (fontId >= 300 && fontId <= 399)
        return FALSE;
    if (fontId >= 600)
        return FALSE;
    return TRUE;
}

// Asked when m_RegionSew is off: TRUE means the region is sewn all the same. Ids 0 to 94 and 400
// to 599 obey the switch, so 94 gives FALSE and 95 gives TRUE.
BOOL CLetter::SewsRegionWhenOff(int fontId) {
    if (fontId == -1)
        return FALSE;
    // Both ids lie inside the 0 to 94 range refused below, so this test has to stay ahead of it.
    if (fontId == 24 || fontId == 28)
        return TRUE;
    if ((fontId >= 0 && fontId <= 94) || (fontId >= 400 && fontId <= 599))
        return FALSE;
    return TRUE;
}

// The region goes in before the lines, so the lines are sewn over it. The region list is cached
// but the appending is not: each call adds the letter to the whole-text list once more.
void CLetter::MakeStitches() {
    MakeRegionStitches();
    MakeLineStitches();
    if (m_pText) {
        if (CSew* whole = m_pText->WholeTextStitches()) {
            whole->Append(*m_pRegionStitches);
            whole->Append(*m_pLineStitches);
        }
    }
}

// Does nothing while the list exists and its flag is set, so a change to the letter shows only
// after the flag is cleared. On return m_pRegionStitches is never null.
void CLetter::MakeRegionStitches() {
    if (m_bRegionSewValid && m_pRegionStitches)
        return;
    m_pRegionStitches = std::make_unique<CSew>();
    // A letter that sews no region, or has an empty box, still gets an empty list marked valid;
    // callers can dereference it, and the next call returns at once.
    if ((!m_RegionSew && !SewsRegionWhenOff(m_FontID)) || HasEmptyBox()) {
        m_bRegionSewValid = TRUE;
        return;
    }
    if (m_pColumnSet && CanBranch(TRUE))
        MakeBranchedRegionStitches();
    else
        MakeSatinRegionStitches();
    m_bRegionSewValid = TRUE;
}

CSew* CLetter::GetRegionStitches() {
    MakeRegionStitches();
    return m_pRegionStitches.get();
}

// Stitch segments that touch are gathered into one run: (0,0)-(10,0) followed by (10,0)-(20,0)
// gives a single run of three points. Everything gets the placeholder colour kLetterFigureColor,
// which callers that need the region colour overwrite. With joinWithFeeds each piece goes through
// the figure's Append instead of a bare Add.
void CLetter::SegmentsToSewFig(const CSew& segments, CSewFig& figure, BOOL joinWithFeeds) {
    CPoints run;
    auto emit = [&figure, joinWithFeeds](const CSewFigSeg& seg) {
        if (!joinWithFeeds) {
            figure.Add(seg);
            return;
        }
        CSewFig one;
        one.Add(seg);
        figure.Append(one, 0);
    };
    auto emitRun = [&run, &emit]() {
        if (run.GetSize() > 0)
            emit(CSewFigSeg(SewFigRun, run, kLetterFigureColor));
        run.RemoveAll();
    };
    for (int i = 0; i < segments.GetSize(); ++i) {
        const CSewSeg seg = segments.GetAt(i);
        const CPoints points = seg.GetPoints();
        switch (seg.GetType()) {
        case SewSegStitch:
            if (run.GetSize() == 0) {
                run = points;
            } else if (points.GetSize() > 0 && LetterPointAt(run, run.GetSize() - 1) == LetterPointAt(points, 0)) {
                // Starts at 1 because point 0 is already the last point of the run.
                for (int k = 1; k < points.GetSize(); ++k)
                    run.Add(LetterPointAt(points, k));
            } else {
                // An empty stitch segment also lands here: it closes the run and leaves an empty
                // one, which emitRun later skips.
                emitRun();
                run = points;
            }
            break;
        // A feed does not close the run by itself. If the next stitch segment starts where the run
        // stopped, they are merged across the feed; otherwise the differing points close the run.
        case SewSegFeed:
            break;
        // The pending run goes out first to keep the sewing order. The cast below relies on the
        // column types having the same numbers in SewSegType and SewFigSegType.
        default:
            emitRun();
            // A column needs a point on each rail; a lone rail point makes no block.
            if (points.GetSize() >= 2)
                emit(CSewFigSeg(SewFigSegType(int(seg.GetType())), points, kLetterFigureColor));
            break;
        }
    }
    emitRun();
}

void CLetter::GetSewFigure(CSewFig& figure) const {
    CSew segments;
    GetDesignSegments(segments);
    SegmentsToSewFig(segments, figure, TRUE);
}

// Gives both routes the same fill settings from the letter's fields; the branched route differs in
// its run type and in switching piping off. The stop pattern starts as StopNone: the satin route
// sets it anew for each segment, the branched one adds its locks after expansion.
void CLetter::SetUpRegionExpander(CExpander2& expander, BOOL branched) const {
    // Kind 1 is a tatami fill; kind 2 is a tile fill, which uses the tatami settings only when its
    // own switch is on.
    const bool tatami = m_RegionKind == 1 || (m_RegionKind == 2 && m_RegionTileUseStepPitchFrequency != 0);
    expander.SetSewColor(m_RegionColor);
    expander.SetRunPitch(20);
    expander.SetRunType(branched ? RunEqualInterval : RunPreferVertex);
    expander.SetThreadDensity(m_RegionDensity);
    expander.SetUseGrad(0);
    expander.SetUseTatami(tatami ? 1 : 0);
    expander.SetTatamiDeviation(m_RegionFillFrequency);
    expander.SetTatamiPitch(m_RegionFillPitch);
    // Turning is off only for a tatami fill with turning type 0; a region without tatami gets
    // TurningConstDir whatever the field holds.
    expander.SetTurningPattern(!tatami || m_RegionFillTurningType != 0 ? TurningConstDir : TurningOff);
    expander.SetPullCompLength(m_RegionPullCompensation);
    expander.SetUseHalfStitch(m_RegionHalfStitch);
    expander.SetStopPattern(StopNone);
    expander.SetUseTile(m_RegionKind == 2 ? 1 : 0);
    expander.SetTilePattern(&m_RegionTilePat);
    expander.SetTileHight(m_RegionTileHeight);
    expander.SetTileWidth(m_RegionTileWidth);
    expander.SetTileColumnShift(m_RegionTileOffsetDir);
    // One shift value serves both directions, so the offset direction decides which of the two
    // stored offsets is passed.
    expander.SetTileShiftPercent(m_RegionTileOffsetDir != 0 ? m_RegionTileColumnOffset : m_RegionTileRowOffset);
    // The angle is passed in the opposite sense: a stored 30 becomes 330, and a stored 0 becomes
    // 360.
    expander.SetTileDirection(360 - m_RegionTileDir);
    expander.SetTileMirror(m_RegionTileMirrorX, m_RegionTileMirrorY);
    const CRect bound = GetBoundRect();
    const CPoint base(bound.left, bound.top);
    expander.SetTileBasePoint(&base);
    expander.SetUseFeatherTop(0);
    expander.SetUseFeatherBot(0);
    GiveStampsToExpander(expander, m_pText ? m_pText->GetStamps() : CStampList{});
    expander.SetUseBlockSewDir(1);
    expander.SetUseRadial(1);
    // A letter with no text or no document counts as not multi-needle, so forced division stays on
    // for it.
    BOOL multiNeedle = FALSE;
    if (m_pText && m_pText->GetServices().pDocument)
        multiNeedle = m_pText->GetServices().pDocument->IsMultiNeedleHoop();
    expander.SetUseForcedDivision(multiNeedle ? 0 : 1);
    expander.SetUseRunBlock(0);
    if (branched)
        expander.SetUsePiping(0);
}

namespace {

// A figure segment starts free when nothing sewn leads into it.
bool LetterSegmentStartsFree(const CSewFig& figure, int i) {
    auto isFeed = [&figure](int k) { return figure.GetAt(k).GetType() == SewFigFeed; };
    return !isFeed(i) &&
           (i == 0 || isFeed(i - 1) || figure.GetAt(i - 1).GetEndPoint() != CPoint(figure.GetAt(i).GetStartPoint()));
}

} // namespace

// The first segment gets no start lock and the last no end lock, so the letter's two outer ends
// are left without locks here. In between, an end is locked where the neighbour does not touch it.
// A feed segment gets StopNone, since it neither starts nor ends free.
STOP_PATTERN CLetter::SatinStopPattern(const CSewFig& figure, int i, BOOL underSewn) {
    const int n = figure.GetSize();
    auto isFeed = [&figure](int k) { return figure.GetAt(k).GetType() == SewFigFeed; };
    const CSewFigSeg& seg = figure.GetAt(i);
    const bool feed = isFeed(i);
    const bool startsFree = LetterSegmentStartsFree(figure, i);
    const bool endsFree = !feed && (i == n - 1 || isFeed(i + 1) ||
                                    figure.GetAt(i + 1).GetStartPoint() != CPoint(seg.GetEndPoint()));
    // Under-sewing already begins at this free start and was asked for the lock there, so the
    // block above it takes none.
    const bool startLock = startsFree && i > 0 && !underSewn;
    const bool endLock = endsFree && i < n - 1;
    return startLock && endLock ? StopBothEnds
           : startLock          ? StopStartOnly
           : endLock            ? StopEndOnly
                                : StopNone;
}

// Each segment is expanded alone, because under-sewing and the stop pattern are decided per
// segment from its neighbours in the figure.
void CLetter::MakeSatinRegionStitches() {
    CSew segments;
    GetDesignSegments(segments);
    CSewFig figure;
    SegmentsToSewFig(segments, figure, FALSE);
    CExpander2 expander;
    SetUpRegionExpander(expander, FALSE);
    const int n = figure.GetSize();
    for (int i = 0; i < n; ++i) {
        CSewFigSeg seg = figure.GetAt(i);
        seg.SetColor(m_RegionColor);
        const bool startsFree = LetterSegmentStartsFree(figure, i);
        bool underSewn = false;
        // Under-sewing is written straight into the region list before the block's own stitches
        // are appended, which puts it beneath them. Runs get none. The result tells
        // SatinStopPattern whether the start lock has been taken over.
        if (m_RegionUndersew && CSewFigSeg::IsBlock(seg.GetType()))
            underSewn = CreateUnderSew(seg, m_RegionUndersewType, m_RegionUndersewDens, startsFree && i > 0 ? 1 : 0,
                                       m_pRegionStitches.get()) != 0;
        expander.SetStopPattern(SatinStopPattern(figure, i, underSewn ? TRUE : FALSE));
        CSewFig one;
        one.Add(seg);
        CSew stitches;
        expander.Expand(one, &stitches);
        m_pRegionStitches->Append(stitches);
    }
}

// A negative pattern set means the letter keeps its own patterns; a letter without a text uses set
// 0.
void CLetter::ApplyDocumentPatterns(const IDesignDocument& document) {
    const int set = m_pText ? m_pText->GetLetterPatternSet() : 0;
    if (set < 0)
        return;
    CTilePat fill, motif;
    document.GetLetterPatterns(set == 1 ? TRUE : FALSE, &fill, &motif);
    // Kind 2 is the one that sews the tile pattern, so a letter already using its own keeps it and
    // only an idle pattern is replaced. The line pattern follows the same rule.
    if (m_RegionKind != 2)
        m_RegionTilePat = fill;
    if (m_LineKind != 2)
        m_LineMotifPat = motif;
}

// Recolours the letter's shape as well as the field. Region stitches already made are not touched;
// they take the colour when next rebuilt.
void CLetter::SetRegionColor(UINT color) {
    m_RegionColor = color;
    m_LetterSew.m_Sew.SetColor(color, 0, m_LetterSew.m_Sew.GetSize());
}

// The shape is copied first and recoloured after, so the colours that came with the data are
// replaced by the letter's region colour.
void CLetter::SetShape(WORD code, int fontId, const CMorvSew& data) {
    m_Code = code;
    m_FontID = fontId;
    m_LetterSew = data;
    m_LetterSew.m_Sew.SetColor(m_RegionColor, 0, m_LetterSew.m_Sew.GetSize());
}

// ---- Branching.

void CLetter::SewToColumnSew(const CSew& segments, CFKSew& out) {
    for (int i = 0; i < segments.GetSize(); ++i) {
        const CSewSeg seg = segments.GetAt(i);
        DWORD flags = 0;
        switch (seg.GetType()) {
        case SewSegStitch:
            flags = FKSEG_RUN;
            break;
        case SewSegFeed:
            continue;
        case SewSegSatin11:
            flags = FKSEG_COLUMN | FKSEG_ENTRY_RAIL1 | FKSEG_EXIT_RAIL1;
            break;
        case SewSegSatin12:
            flags = FKSEG_COLUMN | FKSEG_ENTRY_RAIL1 | FKSEG_EXIT_RAIL2;
            break;
        case SewSegSatin21:
            flags = FKSEG_COLUMN | FKSEG_ENTRY_RAIL2 | FKSEG_EXIT_RAIL1;
            break;
        // Any type not named above is taken as a column entered and left on rail 2.
        default:
            flags = FKSEG_COLUMN | FKSEG_ENTRY_RAIL2 | FKSEG_EXIT_RAIL2;
            break;
        }
        CFKSewSeg fk;
        fk.m_Flags = flags;
        const CPoints points = seg.GetPoints();
        for (int k = 0; k < points.GetSize(); ++k) {
            const CPoint p = LetterPointAt(points, k);
            fk.m_Points.Add(CFKFPoint(float(p.x), float(p.y)));
        }
        out.AddCopy(fk);
    }
}

// The colour is not a thread here but a mark for MakeBranchedRegionStitches: 0 for underlay, 2 for
// the regular columns. A run has no mark of its own and takes that of the column before it; runs
// ahead of the first column get 0.
void CLetter::ColumnSewToSewFig(const CFKSew& in, CSewFig& out) {
    UINT lastColumnColor = 0;
    for (INT_PTR i = 0; i < in.GetSize(); ++i) {
        const CFKSewSeg* seg = in.GetAt(i);
        CPoints points;
        for (INT_PTR k = 0; k < seg->m_Points.GetSize(); ++k)
            points.Add(CPoint(CEMath::round(seg->m_Points[k].x), CEMath::round(seg->m_Points[k].y)));
        if (seg->GetKind() != FKSEG_COLUMN) {
            if (points.GetSize() > 0)
                out.Add(CSewFigSeg(SewFigRun, points, lastColumnColor));
            continue;
        }
        SewFigSegType type = SewFigBlock22;
        // Entry rails are numbered 0 and 1, exit rails 2 and 3, so entry 0 with exit 3 is a column
        // from rail 1 to rail 2, SewFigBlock12.
        const DWORD entry = seg->GetEntryRail(), exit = seg->GetExitRail();
        if (entry == 0 && exit == 2)
            type = SewFigBlock11;
        else if (entry == 0 && exit == 3)
            type = SewFigBlock12;
        else if (entry == 1 && exit == 2)
            type = SewFigBlock21;
        lastColumnColor = seg->IsUnderlay() ? 0 : 2;
        if (points.GetSize() >= 2)
            out.Add(CSewFigSeg(type, points, lastColumnColor));
    }
}

DWORD CLetter::UnderlayKindFor(int undersew, int type, int density) {
    if (!undersew)
        return 0;
    DWORD kinds = 0;
    switch (type) {
    case 0:
        kinds = FKUNDER_CONTOUR;
        break;
    case 1:
        kinds = FKUNDER_INSET;
        break;
    case 2:
        kinds = FKUNDER_CONTOUR | FKUNDER_INSET;
        break;
    case 3:
        kinds = FKUNDER_PASSES;
        break;
    default:
        kinds = FKUNDER_INSET | FKUNDER_PASSES;
        break;
    }
    // Density matters only to the passes and travels in the same word: 0 adds nothing, 1 adds 8,
    // any other value adds 16. Type 3 at density 1 gives FKUNDER_PASSES with 8; type 0 gives the
    // contour bit at every density.
    if (kinds & FKUNDER_PASSES)
        kinds |= density == 0 ? 0u : density == 1 ? 8u : 16u;
    return kinds;
}

BOOL CLetter::UsesFeedMixedRun(int fontId) { return (fontId >= 0 && fontId <= 34) || fontId == 72; }

// Builds the set from the current design segments, so it has to be made again when the shape
// changes. It does not clear m_bRegionSewValid.
void CLetter::MakeColumnSet() {
    m_pColumnSet = std::make_unique<CFKColumnSet>();
    CSew segments;
    GetDesignSegments(segments);
    CFKSew columns;
    SewToColumnSew(segments, columns);
    // The scale is the mask height over 100: a letter 300 high gives 3.0.
    m_pColumnSet->SetScale(double(m_LetterSew.m_Mask.FHeight()) / 100.0);
    FKConnectType type = FKCONNECT_DEFAULT;
    if (m_pText && m_pText->CanConnectLetters(TRUE)) {
        const int wanted = m_pText->GetRegionConnectionPointType();
        type = wanted == 1 ? FKCONNECT_CLOSEST : wanted == 2 ? FKCONNECT_FURTHEST : FKCONNECT_DEFAULT;
    }
    m_pColumnSet->SetConnectType(type);
    m_pColumnSet->SetIsUseFeedMixedRun(UsesFeedMixedRun(m_FontID) ? 1 : 0);
    // If the set refuses the segments it is dropped, and the null pointer sends the letter down
    // the satin route.
    if (!m_pColumnSet->InputSew(columns))
        m_pColumnSet.reset();
}

void CLetter::DeleteColumnSet() { m_pColumnSet.reset(); }

// Takes the index in the list with its feeds still present. A feed of up to kLetterShortFeed drops
// the lock on the side it touches: a jump from (0,0) to (6,8) is exactly 10 and needs none, one to
// (6,9) keeps it. Beside a neighbour that is no feed the lock stays on, and JoinRoutedStitches
// leaves it out where the two meet.
STOP_PATTERN CLetter::DecideStopPattern(CSew stitches, int index) {
    const int n = stitches.GetSize();
    const CSewSeg seg = stitches.GetAt(index);
    bool startLock = index != 0;
    if (startLock) {
        const CSewSeg before = stitches.GetAt(index - 1);
        if (before.GetType() == SewSegFeed &&
            LetterPointDistance(before.GetStartPoint(), seg.GetStartPoint()) <= kLetterShortFeed)
            startLock = false;
    }
    bool endLock = index != n - 1;
    if (endLock) {
        const CSewSeg after = stitches.GetAt(index + 1);
        if (after.GetType() == SewSegFeed &&
            LetterPointDistance(after.GetEndPoint(), seg.GetEndPoint()) <= kLetterShortFeed)
            endLock = false;
    }
    return startLock && endLock ? StopBothEnds : startLock ? StopStartOnly : endLock ? StopEndOnly : StopNone;
}

void CLetter::MakeBranchedRegionStitches() {
    // Set before every Convert, because GetOutlineSewFigure leaves the same set with underlay kind
    // 0.
    m_pColumnSet->SetUnderlayKind(UnderlayKindFor(m_RegionUndersew, m_RegionUndersewType, m_RegionUndersewDens));
    CFKSew routed;
    m_pColumnSet->Convert(&routed);
    CSewFig figure;
    ColumnSewToSewFig(routed, figure);

    CExpander2 regular;
    SetUpRegionExpander(regular, TRUE);
    CExpander2 underlay;
    underlay.SetSewColor(m_RegionColor);
    underlay.SetRunPitch(20);
    underlay.SetRunType(RunEqualInterval);
    // Lower settings give a larger value: undersew density 0 becomes 7, 1 becomes 5, anything else
    // 3.
    underlay.SetThreadDensity(m_RegionUndersewDens == 0 ? 7 : m_RegionUndersewDens == 1 ? 5 : 3);
    underlay.SetUseGrad(0);
    underlay.SetUseTatami(1);
    underlay.SetTatamiDeviation(30);
    underlay.SetTatamiPitch(40);
    underlay.SetTurningPattern(TurningOff);
    underlay.SetPullCompLength(0);
    underlay.SetUseHalfStitch(0);
    underlay.SetStopPattern(StopNone);
    underlay.SetUseTile(0);
    underlay.SetUseStamp(0);
    underlay.SetUseFeatherTop(0);
    underlay.SetUseFeatherBot(0);
    underlay.SetUseRadial(0);
    underlay.SetUseBlockSewDir(1);
    underlay.SetUseRunBlock(0);
    underlay.SetUsePiping(0);
    underlay.SetUseForcedDivision(0);

    CSew expanded;
    for (int i = 0; i < figure.GetSize(); ++i) {
        CSewFigSeg seg = figure.GetAt(i);
        // The colour mark has to be read before the next line overwrites it with the real thread
        // colour; swapped, underlay would be expanded with the wrong settings.
        CExpander2& expander = seg.GetColor() == 0 ? underlay : regular;
        seg.SetColor(m_RegionColor);
        CSewFig one;
        one.Add(seg);
        CSew stitches;
        expander.Expand(one, &stitches);
        expanded.AppendWithDecision(stitches, 0);
    }

    JoinRoutedStitches(expanded, *m_pRegionStitches);
}

// Writes the locks late: a segment's end locks are held in previousEndLocks until the next sewn
// segment shows whether it continues from the same point. If it does, neither the held end locks
// nor the new start locks are written, and the path runs on unbroken.
void CLetter::JoinRoutedStitches(const CSew& expanded, CSew& out) {
    const int n = expanded.GetSize();
    CSew previousEndLocks;
    CPoint previousLast;
    bool havePrevious = false;
    for (int i = 0; i < n; ++i) {
        const CSewSeg seg = expanded.GetAt(i);
        // Feeds are left out of the result but still count in i and n, as DecideStopPattern needs
        // them as neighbours.
        if (seg.GetType() == SewSegFeed)
            continue;
        const CSew one = LetterOneSegment(seg);
        CSew startLocks, endLocks;
        CalcFastenStitch(one, DecideStopPattern(expanded, i), seg.GetStartPoint(), seg.GetEndPoint(), 0, 0,
                         startLocks, endLocks, nullptr);
        const bool joins = havePrevious && seg.GetStartPoint() == previousLast;
        CSew piece;
        if (i == 0) {
            piece.AppendWithDecision(startLocks, 0);
            piece.AppendWithDecision(one, 0);
            if (i == n - 1)
                piece.AppendWithDecision(endLocks, 0);
        } else if (i == n - 1) {
            // Order matters: the locks that finish the previous segment come before those that
            // begin this one.
            if (!joins) {
                piece.AppendWithDecision(previousEndLocks, 0);
                piece.AppendWithDecision(startLocks, 0);
            }
            piece.AppendWithDecision(one, 0);
            piece.AppendWithDecision(endLocks, 0);
        } else {
            if (!joins) {
                piece.AppendWithDecision(previousEndLocks, 0);
                piece.AppendWithDecision(startLocks, 0);
            }
            piece.AppendWithDecision(one, 0);
        }
        out.Append(piece);
        previousEndLocks = endLocks;
        previousLast = seg.GetEndPoint();
        havePrevious = true;
    }
}

// The shape as routed but without underlay, or the plain figure when the letter does not branch.
void CLetter::GetOutlineSewFigure(CSewFig& out) {
    if (m_pColumnSet && CanBranch(TRUE)) {
        m_pColumnSet->SetUnderlayKind(0);
        CFKSew routed;
        m_pColumnSet->Convert(&routed);
        ColumnSewToSewFig(routed, out);
    } else {
        CSew segments;
        GetDesignSegments(segments);
        SegmentsToSewFig(segments, out, TRUE);
    }
    // Replaces the underlay marks and the placeholder colour alike. It covers all of the figure,
    // including segments the caller had put there before.
    for (int i = 0; i < out.GetSize(); ++i)
        out.GetAt(i).SetColor(m_RegionColor);
}

CPoint CLetter::GetEntryPoint(BOOL line) {
    if (line) {
        MakeLineStitches();
        if (m_pLineStitches && m_pLineStitches->GetSize() > 0)
            return m_pLineStitches->GetStartPoint();
    } else {
        MakeRegionStitches();
        // The column set's point wins over the stitch list, even when the region is switched off
        // and that list is empty.
        if (m_pColumnSet) {
            const CFKFPoint p = m_pColumnSet->GetEntryPoint();
            return CPoint(CEMath::round(p.x), CEMath::round(p.y));
        }
        if (m_pRegionStitches && m_pRegionStitches->GetSize() > 0)
            return m_pRegionStitches->GetStartPoint();
    }
    // With nothing sewn, the untransformed shape's start is moved to the letter's place; an empty
    // shape gives (0,0).
    const CSew& own = m_LetterSew.m_Sew;
    if (own.GetSize() == 0)
        return CPoint(0, 0);
    const CPoint p = own.GetStartPoint();
    return TransformPoint(p.x, p.y);
}

// Rebuilt when out of date, as the entry point is: the design's fasten and jump decisions read
// this end, and an old list would give the end of the geometry before the change.
CPoint CLetter::GetExitPoint(BOOL line) {
    if (line) {
        MakeLineStitches();
        if (m_pLineStitches && m_pLineStitches->GetSize() > 0)
            return m_pLineStitches->GetEndPoint();
    } else {
        MakeRegionStitches();
        // Same precedence as for the entry point, so both ends come from the same source.
        if (m_pColumnSet) {
            const CFKFPoint p = m_pColumnSet->GetExitPoint();
            return CPoint(CEMath::round(p.x), CEMath::round(p.y));
        }
        if (m_pRegionStitches && m_pRegionStitches->GetSize() > 0)
            return m_pRegionStitches->GetEndPoint();
    }
    const CSew& own = m_LetterSew.m_Sew;
    if (own.GetSize() == 0)
        return CPoint(0, 0);
    const CPoint p = own.GetEndPoint();
    return TransformPoint(p.x, p.y);
}
