// The region part's stitches: the generator of each region kind, the under-sewing in front of
// them, and the satin, fill, programmable fill and piping made by dividing the region into blocks.
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/base/StampList.h"

#include "stitch/divider/Divider.h"
#include "stitch/expander/Expander2.h"

#include <array>

namespace {

// The editor's strings for a refused division and for the idle status bar.
constexpr UINT kFillFailedMessage = 640;
constexpr UINT kOutOfMemoryMessage = 8850;
constexpr UINT kIdleStatusText = 57345;

// The under-sewing's thread density by its density attribute (0, 1, anything else).
constexpr std::array<int, 3> kUndersewDensity = {7, 5, 3};

} // namespace

// Picks the generator by region kind. The results are appended to m_pRegionSew, which
// MakeRegionStitches has renewed beforehand. The makers' return values are dropped, as the caller
// judges by whether the list is empty.
void CEmbPath::GenerateRegionStitches(int stopPattern) {
    // Consulted for satin, fill and programmable fill alone; the other kinds come out the same
    // whatever the direction type.
    const bool turning = m_Sewing.m_Attr.Get<PathAttr::RegionDirectionType>() == 1;
    switch (m_Sewing.m_RegionKind) {
    case REGION_SATIN:
    case REGION_FILL:
    case REGION_PROG:
        if (turning)
            MakeTurningRegionStitches(stopPattern);
        else
            MakeDividedRegionStitches(stopPattern);
        break;
    case REGION_MOTIF:
        MakeMotifFillStitches(stopPattern);
        break;
    case REGION_CROSS:
    case REGION_CCS:
    case REGION_RADIAL:
    case REGION_SPIRAL:
        MakeAdapterRegionStitches(stopPattern);
        break;
    case REGION_PIPE:
        MakePipingStitches(stopPattern);
        break;
    case REGION_STIPP:
        MakeStipplingStitches(stopPattern);
        break;
    case REGION_NETFILL:
        MakeNetFillStitches(stopPattern);
        break;
    // A kind without a case of its own is sewn as a divided region, even when the turning
    // direction is set.
    default:
        MakeDividedRegionStitches(stopPattern);
        break;
    }
}

// Depends on the under-sewing being made before the region's stitches and kept until they are
// done, which is the order in MakeRegionStitches. With under-sewing present StopBothEnds becomes
// StopEndOnly and StopStartOnly becomes StopNone; without it the pattern comes back unchanged.
int CEmbPath::RegionStopPattern(int stopPattern) const {
    if (!m_pUnderSew || m_pUnderSew->GetSize() == 0)
        return stopPattern;
    // No start lock after the under-sewing.
    switch (stopPattern) {
    case StopBothEnds:
        return StopEndOnly;
    case StopStartOnly:
        return StopNone;
    default:
        return stopPattern;
    }
}

// Off for a multi-needle hoop, on for the others. Every expander set up here gets this value.
int CEmbPath::ForcedDivision() const {
    return Document().IsMultiNeedleHoop() ? 0 : 1;
}

// Fills m_pUnderSew, which MakeRegionUnderlay renews just before. The direction attribute is
// changed for a while, because MakeDoughnutOutlineF takes the direction from there and not as an
// argument.
void CEmbPath::GenerateRegionUnderlay() {
    CPathAttributes& a = m_Sewing.m_Attr;
    const int saved = a.Get<PathAttr::RegionDirectionAngle>();
    const int passes = a.Get<PathAttr::RegionUndersewType>() == 1 ? 2 : 1;
    // With two passes the lines cross the region's own direction at 45 degrees on either side. A
    // direction of 30 becomes 75 here, and the loop makes passes at 165 and 75. A single pass
    // skips this and runs at 120, square to the region.
    if (passes == 2)
        a.Get<PathAttr::RegionDirectionAngle>() += 45;
    // What a pass needs later: its angle, and its outline with the entry and exit as indices into
    // it. When built is false the rest is not to be used.
    struct Pass {
        int angle = 0;
        BOOL built = FALSE;
        CPolylineBufF outline;
        int entry = 0;
        int exit = 0;
    };
    std::array<Pass, 2> pass;
    // Each pass turns the direction by a further right angle; the joined outline is made in the
    // frame of the pass's direction.
    for (int k = 0; k < passes; ++k) {
        // A reference, so the turned angle is what MakeDoughnutOutlineF sees and what the next
        // pass turns further. Taking it modulo 180 loses nothing, as a line looks the same after
        // half a turn.
        int& angle = a.Get<PathAttr::RegionDirectionAngle>();
        angle = (angle + 90) % 180;
        pass[size_t(k)].angle = angle;
        pass[size_t(k)].built =
            MakeDoughnutOutlineF(pass[size_t(k)].outline, pass[size_t(k)].entry, pass[size_t(k)].exit, 1);
    }
    // The user's direction must be back before the region's own stitches are made. There is no
    // return between the change above and this line; one added there would leave the attribute
    // turned.
    a.Get<PathAttr::RegionDirectionAngle>() = saved;

    CExpander2 expander;
    expander.SetSewColor(m_Sewing.m_nRegionColor);
    expander.SetRunPitch(20);
    expander.SetRunType(RunPreferVertex);
    const int density = a.Get<PathAttr::RegionUndersewDens>();
    expander.SetThreadDensity(kUndersewDensity[size_t(density == 0 ? 0 : density == 1 ? 1 : 2)]);
    // The under-sewing is a plain tatami with fixed pitch. The region's gradation, pull
    // compensation, tiles, feathering and stamps are kept out of it.
    expander.SetUseGrad(0);
    expander.SetUseTatami(1);
    expander.SetTatamiDeviation(30);
    expander.SetTatamiPitch(40);
    expander.SetTurningPattern(TurningConstDir);
    expander.SetPullCompLength(0);
    expander.SetUseHalfStitch(0);
    expander.SetUseTile(0);
    expander.SetUseFeatherTop(0);
    expander.SetUseFeatherBot(0);
    expander.SetUseStamp(0);
    expander.SetUseBlockSewDir(0);
    expander.SetUseForcedDivision(ForcedDivision());
    expander.SetUseRunBlock(0);

    // Divides one pass and appends its stitches. When the divider refuses, nothing is appended and
    // false is returned. Unlike for the region itself, OnDivisionRefused is not called, so the
    // region simply goes without that piece.
    auto sew = [&](const Pass& p, DivideType type) {
        CDivider divider(type, p.angle, 1, 10, 0, nullptr, 0, 0, 0, 0, MotifHArrange(0), MotifVArrange(0),
                         UnderRunRouteType(0), SharpCornerType(0), ZigzagBlockOutputType(0));
        // A copy, since the pass is constant here and its outline serves the edge run as well as
        // the inside.
        CPolylineBufF outline = p.outline;
        CSewFig fig;
        if (!divider.Divide(outline, &fig, p.entry, p.exit))
            return false;
        // Only the under-sewing's first piece locks its start; nothing locks its end.
        expander.SetStopPattern(m_pUnderSew->GetSize() == 0 ? StopStartOnly : StopNone);
        expander.SetConstSewDir(p.angle);
        CSew work;
        expander.Expand(fig, &work);
        m_pUnderSew->AppendWithDecision(work, 1);
        return true;
    };
    // One edge run, at the first pass that can have it; then the inside of every pass.
    for (int k = 0; k < passes; ++k)
        if (pass[size_t(k)].built && sew(pass[size_t(k)], DivideEdgeUnderlay))
            break;
    for (int k = 0; k < passes; ++k)
        if (pass[size_t(k)].built)
            sew(pass[size_t(k)], DivideFillUnderlay);
}

// Sets what satin, fill and programmable fill have in common from the region's attributes. The
// figure passed to the expander has to be divided along the same RegionDirectionAngle that goes in
// as the constant sewing direction.
void CEmbPath::SetDividedFillExpander(CExpander2& expander, int stopPattern) {
    const CPathAttributes& a = m_Sewing.m_Attr;
    const RegionSewKind kind = m_Sewing.m_RegionKind;
    expander.SetSewColor(m_Sewing.m_nRegionColor);
    expander.SetRunPitch(20);
    expander.SetRunType(RunEqualInterval);
    expander.SetThreadDensity(a.Get<PathAttr::RegionDensity>());
    expander.SetUseGrad(a.Get<PathAttr::RegionGradation>());
    expander.SetGradPat(&a.Get<PathAttr::RegionGradationPat>());
    expander.SetGrad2ndColor(UINT(a.Get<PathAttr::RegionColor2>()));
    // A fill is sewn as tatami, a programmable fill only when its base sewing is on, and a satin
    // not at all.
    expander.SetUseTatami(kind == REGION_FILL || (kind == REGION_PROG && a.Get<PathAttr::RegionTileBaseSew>() != 0));
    expander.SetTatamiDeviation(a.Get<PathAttr::RegionFillFrequency>());
    expander.SetTatamiPitch(a.Get<PathAttr::RegionFillPitch>());
    expander.SetTurningPattern(a.Get<PathAttr::RegionFillTurningType>() != 0 ? TurningConstDir : TurningOff);
    expander.SetPullCompLength(a.Get<PathAttr::RegionPullCompensation>());
    expander.SetUseHalfStitch(0);
    expander.SetStopPattern(STOP_PATTERN(RegionStopPattern(stopPattern)));
    SetTileExpander(expander);
    expander.SetUseFeatherTop(0);
    expander.SetUseFeatherBot(0);
    expander.SetUseBlockSewDir(0);
    expander.SetConstSewDir(a.Get<PathAttr::RegionDirectionAngle>());
    expander.SetUseRadial(0);
    expander.SetUseForcedDivision(ForcedDivision());
    expander.SetUseRunBlock(0);
    // The first expansion makes the main colour. MakeDividedRegionStitches switches this on
    // afterwards for the second one.
    expander.SetGetGrad2ndColor(0);
}

// The tile settings are handed over for each kind, but SetUseTile turns them on for the
// programmable fill alone. The stamps are passed on whatever the kind.
void CEmbPath::SetTileExpander(CExpander2& expander) {
    const CPathAttributes& a = m_Sewing.m_Attr;
    expander.SetUseTile(m_Sewing.m_RegionKind == REGION_PROG);
    expander.SetTilePattern(&a.Get<PathAttr::RegionTilePat>());
    expander.SetTileHight(a.Get<PathAttr::RegionTileHeight>());
    expander.SetTileWidth(a.Get<PathAttr::RegionTileWidth>());
    const int offsetDir = a.Get<PathAttr::RegionTileOffsetDir>();
    expander.SetTileColumnShift(offsetDir);
    // One shift value serves both directions: direction 0 takes the row offset, any other the
    // column offset.
    expander.SetTileShiftPercent(offsetDir == 0 ? a.Get<PathAttr::RegionTileRowOffset>()
                                                : a.Get<PathAttr::RegionTileColumnOffset>());
    // The expander gets the angle counted the other way round: 30 is passed as 330, and 0 as 360.
    expander.SetTileDirection(360 - a.Get<PathAttr::RegionTileDirection>());
    expander.SetTileMirror(GetHMirror(), GetVMirror());
    const CPoint base(m_rcShape.left, m_rcShape.top);
    expander.SetTileBasePoint(&base);
    GiveStampsToExpander(expander, m_Stamps);
}

// Divides the joined outline into blocks and expands these into stitches. Returns 0, with nothing
// appended, if the outline cannot be made or is refused; only a refusal is reported.
int CEmbPath::MakeDividedRegionStitches(int stopPattern) {
    CPolylineBufF outline;
    int entry = 0, exit = 0;
    if (!MakeDoughnutOutlineF(outline, entry, exit, 0))
        return 0;
    const CPathAttributes& a = m_Sewing.m_Attr;
    CDivider divider(DivideFill, a.Get<PathAttr::RegionDirectionAngle>(), 0, 0, m_bOpen, nullptr, 0, 0, 0, 0,
                     MotifHArrange(0), MotifVArrange(0), UnderRunRouteType(a.Get<PathAttr::RegionRunningRouteType>()),
                     SharpCornerType(0), ZigzagBlockOutputType(0));
    CSewFig fig;
    if (!divider.Divide(outline, &fig, entry, exit)) {
        OnDivisionRefused(divider.GetStatus());
        return 0;
    }
    CExpander2 expander;
    SetDividedFillExpander(expander, stopPattern);
    CSew work;
    expander.Expand(fig, &work);
    m_pRegionSew->Append(work);
    // The same figure is expanded again with the same settings, this time for the second colour,
    // so the two lists come from the same blocks. Without both attributes m_pRegion2Sew stays as
    // the caller left it, empty.
    if (a.Get<PathAttr::RegionGradation>() && a.Get<PathAttr::RegionUseColor2>()) {
        expander.SetGetGrad2ndColor(1);
        CSew second;
        expander.Expand(fig, &second);
        m_pRegion2Sew->Append(second);
    }
    return 1;
}

int CEmbPath::MakePipingStitches(int stopPattern) {
    CPolylineBufF outline;
    int entry = 0, exit = 0;
    if (!MakeDoughnutOutlineF(outline, entry, exit, 0))
        return 0;
    const CPathAttributes& a = m_Sewing.m_Attr;
    // The blocks are laid at a right angle to the piping direction. For the divider the sum is
    // brought back once: 300 gives 390 and is passed as 30, while 270 gives 360 and stays, as only
    // larger values are reduced.
    const int direction = a.Get<PathAttr::RegionPipingDirection>() + 90;
    CDivider divider(DivideFillOneSweep, direction > 360 ? direction - 360 : direction, 0, 0, m_bOpen, nullptr, 0,
                     0, 0, 0, MotifHArrange(0), MotifVArrange(0), UnderRunAlongRail, SharpCornerType(0),
                     ZigzagBlockOutputType(0));
    CSewFig fig;
    if (!divider.Divide(outline, &fig, entry, exit)) {
        OnDivisionRefused(divider.GetStatus());
        return 0;
    }
    CExpander2 expander;
    expander.SetSewColor(m_Sewing.m_nRegionColor);
    expander.SetRunPitch(20);
    expander.SetRunType(RunPreferVertex);
    expander.SetUseTatami(0);
    expander.SetStopPattern(STOP_PATTERN(RegionStopPattern(stopPattern)));
    expander.SetUsePiping(1);
    expander.SetPipingDensity(a.Get<PathAttr::RegionPipingDensity>());
    expander.SetPipingPitch(a.Get<PathAttr::RegionPipingPitch>());
    expander.SetPipingDeviation(a.Get<PathAttr::RegionPipingFrequency>());
    // The piping's own switch stands above those of the two motifs: with it off neither is used,
    // though their settings are handed over all the same.
    const bool motifs = a.Get<PathAttr::RegionPipingUseMotif>() != 0;
    expander.SetUseMotif1(motifs && a.Get<PathAttr::RegionMotif1Use>());
    expander.SetMotif1Pat(a.Get<PathAttr::RegionMotif1Pat>());
    expander.SetMotif1Width(a.Get<PathAttr::RegionMotif1Width>());
    expander.SetMotif1Height(a.Get<PathAttr::RegionMotif1Height>());
    expander.SetMotif1HArrange(MotifHArrange(a.Get<PathAttr::RegionMotif1HArrange>()));
    expander.SetMotif1VArrange(MotifVArrange(a.Get<PathAttr::RegionMotif1VArrange>()));
    expander.SetMotif1HOffset(a.Get<PathAttr::RegionMotif1HOffset>());
    expander.SetMotif1VOffset(a.Get<PathAttr::RegionMotif1VOffset>());
    expander.SetMotif1HInterval(a.Get<PathAttr::RegionMotif1HInterval>());
    expander.SetMotif1VInterval(a.Get<PathAttr::RegionMotif1VInterval>());
    expander.SetUseMotif2(motifs && a.Get<PathAttr::RegionMotif2Use>());
    expander.SetMotif2Pat(a.Get<PathAttr::RegionMotif2Pat>());
    expander.SetMotif2Width(a.Get<PathAttr::RegionMotif2Width>());
    expander.SetMotif2Height(a.Get<PathAttr::RegionMotif2Height>());
    expander.SetMotif2HArrange(MotifHArrange(a.Get<PathAttr::RegionMotif2HArrange>()));
    expander.SetMotif2VArrange(MotifVArrange(a.Get<PathAttr::RegionMotif2VArrange>()));
    expander.SetMotif2HOffset(a.Get<PathAttr::RegionMotif2HOffset>());
    expander.SetMotif2VOffset(a.Get<PathAttr::RegionMotif2VOffset>());
    expander.SetMotif2HInterval(a.Get<PathAttr::RegionMotif2HInterval>());
    expander.SetMotif2VInterval(a.Get<PathAttr::RegionMotif2VInterval>());
    expander.SetMotifRunPitch(a.Get<PathAttr::RegionMotifRunPitch>());
    expander.SetMotifRowOffset(a.Get<PathAttr::RegionMotifRowOffset>());
    expander.SetUseBlockSewDir(0);
    // Not brought back below 360: the expander takes the direction as it is.
    expander.SetConstSewDir(direction);
    expander.SetUseRadial(0);
    expander.SetUseForcedDivision(ForcedDivision());
    CSew work;
    expander.Expand(fig, &work);
    m_pRegionSew->Append(work);
    return 1;
}

// Either records the refusal for a caller that has set m_pHeldRefusal, or reports it to the user
// at once.
void CEmbPath::OnDivisionRefused(int errorCode) {
    // While refusals are held, the view and application are left alone. A stored 0 means none so
    // far, so the first code stays and later ones are dropped.
    if (m_pHeldRefusal) {
        if (*m_pHeldRefusal == 0)
            *m_pHeldRefusal = errorCode;
        return;
    }
    IDesignView& view = View();
    IDesignApplication& application = Application();
    view.SetDisplayMode(0);
    // Suppression silences the message alone; the selection and view below are still changed.
    // Codes other than these two show no message.
    if (!Document().IsDividerMessageSuppressed()) {
        if (errorCode == DividerFillFailed)
            application.ShowMessage(kFillFailedMessage);
        else if (errorCode == DividerOutOfMemory)
            application.ShowMessage(kOutOfMemoryMessage);
    }
    // Cleared first, so that the refused object ends up as the whole selection. The application is
    // told of the change once it is complete.
    view.ClearSelection();
    view.SelectObjectOrGroup(this);
    application.SetStatusText(kIdleStatusText);
    view.InvalidateView();
    application.OnSelectionChanged();
    application.BackToSelect();
}
