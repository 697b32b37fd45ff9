// The punched figure turned into stitches: one expander set up for the whole figure, each segment
// expanded on its own with the fasten stitches its place in the figure asks for, blocks after
// their under-sewing.
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/base/StampList.h"

#include "stitch/expander/Expander2.h"
#include "stitch/underlay/UnderSew.h"

#include "geometry/AffineTrans.h"

namespace {

// Where a segment lies among the figure's n segments, as the stop-pattern rows tell them apart.
enum class SegmentPlace { Any, Only, First, Middle, Last, NotFirst, NotLast };

// One row: the case it covers and the segment's pattern for each figure stop pattern 0 to 3.
struct StopPatternRow {
    // These three flags must equal the segment's own before its place is looked at; starts and
    // ends refer to a stretch, an unbroken run of segments between feeds, not to the whole figure.
    bool underSewn;
    bool starts;
    bool ends;
    SegmentPlace place;
    STOP_PATTERN byStop[4];
};

using enum SegmentPlace;
constexpr STOP_PATTERN S0 = StopBothEnds, S1 = StopNone, S2 = StopStartOnly, S3 = StopEndOnly;

// The first row that matches decides. An under-sewn block never fastens its start (its
// under-sewing did); the figure's stop pattern reaches only its first start and its last end.
constexpr StopPatternRow kStopPatternRows[] = {
    {true, false, false, Any, {S1, S1, S1, S1}},
    {true, true, false, Any, {S1, S1, S1, S1}},
    {true, false, true, Last, {S3, S1, S1, S3}},
    {true, true, true, Last, {S3, S1, S1, S3}},
    {true, false, true, NotLast, {S3, S3, S3, S3}},
    {true, true, true, NotLast, {S3, S3, S3, S3}},
    {false, true, true, Only, {S0, S1, S2, S3}},
    {false, true, true, Middle, {S0, S0, S0, S0}},
    {false, true, true, First, {S0, S3, S0, S3}},
    {false, true, true, Last, {S0, S2, S2, S0}},
    {false, true, false, First, {S2, S1, S2, S1}},
    {false, true, false, NotFirst, {S2, S2, S2, S2}},
    {false, false, true, Last, {S3, S1, S1, S3}},
    {false, false, true, NotLast, {S3, S3, S3, S3}},
    {false, false, false, Any, {S1, S1, S1, S1}},
};

// Only, First, Middle and Last exclude one another. A single segment (i = 0, n = 1) matches Only
// and Any but none of the others, not even NotFirst or NotLast.
bool PlaceMatches(SegmentPlace place, int i, int n) {
    switch (place) {
    case Any:
        return true;
    case Only:
        return n == 1;
    case First:
        return i == 0 && n > 1;
    case Middle:
        return i > 0 && i < n - 1;
    case Last:
        return i == n - 1 && i > 0;
    case NotFirst:
        return i != 0;
    case NotLast:
        return i != n - 1;
    }
    return false;
}

// Last for an under-sewn block means the figure's last segment, the only one included.
bool UnderSewnPlaceMatches(SegmentPlace place, int i, int n) {
    // Drops the i > 0 condition, because the under-sewn rows have no Only case: a figure of one
    // under-sewn block has to find its row through Last.
    if (place == Last)
        return i == n - 1;
    return PlaceMatches(place, i, n);
}

bool PunchKindTakesUnderSew(int kind) { return kind == REGION_SATIN || kind == REGION_FILL || kind == REGION_PROG; }

} // namespace

// In column 1, a figure of block, feed, block without under-sewing gives StopEndOnly, StopNone and
// StopStartOnly: the thread is fastened on both sides of the feed while the figure's outer ends
// stay loose.
STOP_PATTERN PunchSegmentStopPattern(STOP_PATTERN stop, int i, int n, bool startsStretch, bool endsStretch,
                                     bool underSewn) {
    // Patterns outside 0 to 3 fasten nowhere, as the expander treats them.
    const int column = stop >= 0 && stop <= 3 ? int(stop) : int(StopNone);
    for (const StopPatternRow& row : kStopPatternRows) {
        if (row.underSewn != underSewn || row.starts != startsStretch || row.ends != endsStretch)
            continue;
        if (underSewn ? UnderSewnPlaceMatches(row.place, i, n) : PlaceMatches(row.place, i, n))
            return row.byStop[column];
    }
    // Reached when a lone segment without under-sewing is said to start a stretch but not end it,
    // or the reverse. MakeStitches does not produce that, since a lone segment either does both or
    // is a feed and does neither.
    return StopNone;
}

// Sets what all segments share, so MakeStitches needs it once, before its loop. The stop pattern
// given here is only a starting value, replaced before each expansion.
void CEmbPunch::SetUpExpander(CExpander2& expander) {
    const CPunchAttributes& a = m_Sewing.m_Attr;
    const int kind = m_Sewing.m_BlockKind;
    // A REGION_PROG figure always uses tiles, but has tatami beneath them only when UseTileTatami
    // is set.
    const bool fill = kind == REGION_FILL || (kind == REGION_PROG && a.Get<PunchAttr::UseTileTatami>() != 0);
    const bool motifs = kind == REGION_MOTIF || (kind == REGION_PIPE && a.Get<PunchAttr::UsePipingMotif>() != 0);

    expander.SetSewColor(m_Sewing.m_nColor);
    expander.SetRunPitch(a.Get<PunchAttr::RunPitch>());
    expander.SetRunType(RunPreferVertex);
    expander.SetThreadDensity(a.Get<PunchAttr::ThreadDensity>());
    expander.SetUseGrad(0);
    expander.SetUseTatami(fill);
    expander.SetTatamiDeviation(a.Get<PunchAttr::TatamiDeviation>());
    expander.SetTatamiPitch(a.Get<PunchAttr::TatamiPitch>());
    // Turning is switched off only for a fill whose UseTurningPattern is 0; the other kinds get
    // TurningConstDir whatever that attribute says.
    expander.SetTurningPattern(fill && a.Get<PunchAttr::UseTurningPattern>() == 0 ? TurningOff : TurningConstDir);
    expander.SetPullCompLength(a.Get<PunchAttr::PullCompLength>());
    expander.SetUseHalfStitch(a.Get<PunchAttr::UseHalfStitch>());
    expander.SetStopPattern(StopNone);
    expander.SetUseTile(kind == REGION_PROG);
    expander.SetTilePattern(&a.Get<PunchAttr::TilePat>());
    expander.SetTileHight(a.Get<PunchAttr::TileHeight>());
    expander.SetTileWidth(a.Get<PunchAttr::TileWidth>());
    // One direction value also selects which percentage applies: 0 takes the row offset, anything
    // else the column offset. The offset not selected has no effect.
    const int offsetDir = a.Get<PunchAttr::TileOffsetDir>();
    expander.SetTileColumnShift(offsetDir);
    expander.SetTileShiftPercent(offsetDir != 0 ? a.Get<PunchAttr::TileColumnOffset>()
                                                : a.Get<PunchAttr::TileRowOffset>());
    // The stored angle is turned to the opposite sense: 90 becomes 270, and 0 becomes 360 rather
    // than 0.
    expander.SetTileDirection(360 - a.Get<PunchAttr::TileDirection>());
    expander.SetTileMirror(GetHMirror(), GetVMirror());
    // Tiles are anchored to the top left corner of the figure's rectangle, so the pattern's origin
    // follows the figure.
    const CPoint base(m_rcShape.left, m_rcShape.top);
    expander.SetTileBasePoint(&base);
    GiveStampsToExpander(expander, m_Stamps);
    expander.SetUseFeatherTop(a.Get<PunchAttr::UseFeatherTop>());
    expander.SetUseFeatherBot(a.Get<PunchAttr::UseFeatherBot>());
    expander.SetFeatherTopMaxLen(a.Get<PunchAttr::FeatherTopMaxLen>());
    expander.SetFeatherBotMaxLen(a.Get<PunchAttr::FeatherBotMaxLen>());
    expander.SetFeatherTopPat(&a.Get<PunchAttr::FeatherTopPat>());
    expander.SetFeatherBotPat(&a.Get<PunchAttr::FeatherBotPat>());
    expander.SetUseRadial(1);
    expander.SetUseBlockSewDir(1);
    expander.SetUseRunBlock(0);
    expander.SetUsePiping(kind == REGION_PIPE);
    expander.SetPipingDensity(a.Get<PunchAttr::PipingDensity>());
    expander.SetPipingPitch(a.Get<PunchAttr::PipingPitch>());
    expander.SetPipingDeviation(a.Get<PunchAttr::PipingDeviation>());
    // The kind has to be tested as well, because UseMotif1 is 1 by default and would otherwise be
    // on for satin and fill figures too.
    expander.SetUseMotif1(motifs && a.Get<PunchAttr::UseMotif1>() != 0);
    expander.SetMotif1Pat(a.Get<PunchAttr::Motif1Pat>());
    expander.SetMotif1Width(a.Get<PunchAttr::Motif1Width>());
    expander.SetMotif1Height(a.Get<PunchAttr::Motif1Height>());
    expander.SetMotif1HArrange(MotifHArrange(a.Get<PunchAttr::Motif1HArrange>()));
    expander.SetMotif1VArrange(MotifVArrange(a.Get<PunchAttr::Motif1VArrange>()));
    expander.SetMotif1HOffset(a.Get<PunchAttr::Motif1HOffset>());
    expander.SetMotif1VOffset(a.Get<PunchAttr::Motif1VOffset>());
    expander.SetMotif1HInterval(a.Get<PunchAttr::Motif1HInterval>());
    expander.SetMotif1VInterval(a.Get<PunchAttr::Motif1VInterval>());
    expander.SetUseMotif2(motifs && a.Get<PunchAttr::UseMotif2>() != 0);
    expander.SetMotif2Pat(a.Get<PunchAttr::Motif2Pat>());
    expander.SetMotif2Width(a.Get<PunchAttr::Motif2Width>());
    expander.SetMotif2Height(a.Get<PunchAttr::Motif2Height>());
    expander.SetMotif2HArrange(MotifHArrange(a.Get<PunchAttr::Motif2HArrange>()));
    expander.SetMotif2VArrange(MotifVArrange(a.Get<PunchAttr::Motif2VArrange>()));
    expander.SetMotif2HOffset(a.Get<PunchAttr::Motif2HOffset>());
    expander.SetMotif2VOffset(a.Get<PunchAttr::Motif2VOffset>());
    expander.SetMotif2HInterval(a.Get<PunchAttr::Motif2HInterval>());
    expander.SetMotif2VInterval(a.Get<PunchAttr::Motif2VInterval>());
    expander.SetMotifRunPitch(a.Get<PunchAttr::MotifRunPitch>());
    expander.SetMotifRowOffset(a.Get<PunchAttr::MotifRowOffset>());
    expander.SetUseForcedDivision(!Document().IsMultiNeedleHoop());
}

// The result is kept until m_bValid is cleared, and it is not tied to the pattern it was made
// with: while it is valid, a call with another stop value changes nothing.
void CEmbPunch::MakeStitches(STOP_PATTERN stop) {
    if (m_bValid && m_pSew)
        return;
    m_pSew = std::make_unique<CSew>();
    CExpander2 expander;
    SetUpExpander(expander);

    const CPunchAttributes& a = m_Sewing.m_Attr;
    // The attribute may be set on a motif or piping figure, where it has no effect.
    const bool underSewing = a.Get<PunchAttr::UseUnderSew>() != 0 && PunchKindTakesUnderSew(m_Sewing.m_BlockKind);
    const int n = m_SewFig.GetSize();
    auto isFeed = [this](int i) { return m_SewFig.GetAt(i).GetType() == SewFigFeed; };
    for (int i = 0; i < n; ++i) {
        CSewFigSeg seg = m_SewFig.GetAt(i);
        seg.SetColor(m_Sewing.m_nColor);
        // For block, block, feed, block, starts is true for segments 0 and 3, and ends for 1 and
        // 3. The tests on i come before the neighbour is read, which keeps GetAt within 0 to n -
        // 1.
        const bool starts = !isFeed(i) && (i == 0 || isFeed(i - 1));
        const bool ends = !isFeed(i) && (i == n - 1 || isFeed(i + 1));
        CAnchorPoints side1 = seg.GetPoints1(), side2 = seg.GetPoints2();
        // The points are transformed before under-sewing and expansion, so that both work on the
        // same placed outline.
        m_Trans.Transform(&side1);
        m_Trans.Transform(&side2);
        seg.SetPoints(side1, side2);

        bool underSewn = false;
        if (underSewing && CSewFigSeg::IsBlock(seg.GetType())) {
            // Only the figure's very first start can be left loose by the stop pattern; a stretch
            // that begins after a feed is fastened whatever the pattern.
            const bool quietStart = i == 0 && (stop == StopNone || stop == StopEndOnly);
            const int startFasten = starts && !quietStart ? 1 : 0;
            // The under-sewing goes straight into m_pSew, ahead of the block's own stitches, which
            // are appended below. A result of 0 leaves underSewn false, so the block then fastens
            // its own start under the ordinary rows.
            underSewn = CreateUnderSew(seg, a.Get<PunchAttr::UnderSewType>(), a.Get<PunchAttr::UnderSewDensity>(),
                                       startFasten, m_pSew.get()) != 0;
        }
        expander.SetStopPattern(PunchSegmentStopPattern(stop, i, n, starts, ends, underSewn));
        // A figure holding just this segment lets the stop pattern set above apply to it alone.
        CSewFig one;
        one.Add(seg);
        CSew stitches;
        expander.Expand(one, &stitches);
        m_pSew->Append(stitches);
    }
    // Set last, so that a rebuild which began invalid and was broken off by an exception is done
    // afresh on the next call.
    m_bValid = TRUE;
}

// The object keeps ownership. The next rebuild replaces the CSew, so the pointer must not be held
// beyond that.
CSew* CEmbPunch::GetStitches(STOP_PATTERN stop) {
    MakeStitches(stop);
    return m_pSew.get();
}
