/*
 * Holds the values of the sewing-attribute pane and moves them between the document, the panels
 * behind View and the attribute sets. UpdateFromSelection brings values in: stored tenths are
 * read, converted to the shown unit and pushed to the panels. Edits go back through OnAttrChanged,
 * which marks them in Dirty and commits them at once or when a timer fires. Pushing and Applying
 * keep notices raised during a push or a commit from starting another one. View may be null, so
 * each use of it is guarded.
 */
#include "editor/model/attrrules/sewing/SewAttrPaneCore.h"

#include "editor/model/attrsets/AttrSetFile.h"
#include "editor/model/objects/base/PathAttributes.h"

#include <vector>

namespace {

using F = SewAttrField;

// The order in which the values reach the panels: the line root's, then (after its kind) the
// region root's; the two region motif switches travel together.
const std::vector<F>& LineRootOrder() {
    // LineConnectionPointType is not listed, because push and pull handle it on its own after the
    // region root. Both directions walk this same list, so a line value added to the pane has to
    // be entered here to reach the panels and be read back.
    static const std::vector<F> order = {
        F::LineUndersew, F::LineZigzagWidth, F::LineZigzagDensity, F::LineRunPitch, F::LineRunTime,
        F::LineTriplePitch, F::LineHalfStitch, F::LineSharpCornerType,
        // the motif line group
        F::LineMotifRunPitch, F::LineMotifPat, F::LineMotifWidth, F::LineMotifHeight, F::LineMotifHArrange,
        F::LineMotifVArrange, F::LineMotifOffset, F::LineMotifInterval, F::LineMotifStartEnd,
        // E/V, stem, candlewicking, cut
        F::LineEV, F::LineEVInterval, F::LineEVStroke, F::LineEVPitch, F::LineEVRunTime, F::LineEVStrokeTime,
        F::LineEVArrange, F::LineStemWidth, F::LineStemSpace, F::LineStemAngle, F::LineStemType,
        F::LineStemStartEnd, F::LineCandleDensity, F::LineCandleSize, F::LineCandleSpace,
        F::LineCandleStartEnd, F::LineCutRestType, F::LineCutNeedle};
    return order;
}

// Depends on the six feather values standing together in the enum. A value inserted between them
// would be taken for a feather field and be skipped by the loop in RegionRootOrder.
bool IsFeatherField(F f) {
    return f >= F::BlockFeatherTop && f <= F::BlockFeatherBotMaxLen;
}

const std::vector<F>& RegionRootOrder() {
    // Built once, on the first call, mostly from the enum's own order. A value added between
    // RegionUndersew and RegionStipplingSpace joins by itself; one added after
    // RegionStipplingSpace must be appended by hand below.
    static const std::vector<F> order = [] {
        std::vector<F> fields;
        for (int i = int(F::RegionUndersew); i <= int(F::RegionStipplingSpace); ++i) {
            const F f = F(i);
            // Each value skipped here travels by another route: the connection point type after
            // both roots, the second motif switch together with the first, the feather values at
            // the end of this list, and the tile direction just ahead of the offset direction.
            if (f == F::RegionConnectionPointType || f == F::RegionMotif2Use || IsFeatherField(f) ||
                f == F::RegionTileDirection)
                continue;
            if (f == F::RegionTileOffsetDir)
                fields.push_back(F::RegionTileDirection);
            fields.push_back(f);
        }
        for (F f : {F::RegionPipingDirection,
                    F::RegionPipingDensity,
                    F::RegionPipingPitch,
                    F::RegionPipingFrequency,
                    F::RegionPipingUseMotif,
                    F::RegionStipplingMotifUse,
                    F::RegionStipplingMotifPat,
                    F::RegionStipplingMotifWidth,
                    F::RegionStipplingMotifHeight,
                    F::RegionStipplingMotifHArrange,
                    F::RegionStipplingMotifVArrange,
                    F::RegionStipplingMotifOffset,
                    F::RegionStipplingMotifInterval,
                    F::RegionStipplingMotifRunPitch,
                    F::BlockFeatherTop,
                    F::BlockFeatherBot,
                    F::BlockFeatherTopPat,
                    F::BlockFeatherBotPat,
                    F::BlockFeatherTopMaxLen,
                    F::BlockFeatherBotMaxLen})
            fields.push_back(f);
        return fields;
    }();
    return order;
}

const F kNetFillGroup[] = {F::RegionNetFillPattern, F::RegionNetFillInterval, F::RegionNetFillDirection};

} // namespace

SewAttrPaneVariant SewAttrPaneVariant::Editor() {
    return {"Hoopdesk",           13325, 13360, CAttrSetKeySet::PaneReader(), CAttrSetKeySet::None(),
            CAttrSetKeySet::All()};
}

SewAttrPaneVariant SewAttrPaneVariant::Tracing() {
    return {"Sysenv",
            17427,
            17444,
            CAttrSetKeySet::TracingReader(),
            CAttrSetKeySet::TracingKeptFromFile(),
            CAttrSetKeySet::TracingStoreOver()};
}

CSewAttrPaneCore::CSewAttrPaneCore(ISewAttrPaneHost& host, ISewAttrPaneWindow& window,
                                   SewAttrPaneVariant variant)
    : m_Host(host), m_Window(window), m_Variant(std::move(variant)) {}

// ---- life cycle ----

void CSewAttrPaneCore::InitValues() {
    // Reduced to 0 or 1, because OnUnitChanged compares it with a value reduced in the same way to
    // see whether the unit has really changed.
    InchUnit = m_Host.GetViewUnit() != 0;
    Target = LinePaneCode = RegionPaneCode = 0;
    LoadValuesFromDocument(FALSE);
    JapaneseUI = m_Host.GetLanguageID() == kJapaneseLanguageID;
}

void CSewAttrPaneCore::Initialize() {
    // Must come first: it sets InchUnit, which is handed to the view below, and loads the
    // document's defaults, which is why UpdateFromSelection is then called without reloading them.
    InitValues();
    ShowHint = m_Host.GetProfileInt(m_Variant.profileSection, "SADlgShowHint", 1);
    Beginner = m_Host.GetProfileInt(m_Variant.profileSection, "SADlgBeginner", 1);
    if (View) {
        View->SetExpertMode(!Beginner);
        View->SetInchUnit(InchUnit);
    }
    UpdateFromSelection(FALSE, TRUE);
    // Fills SewAttrSet only. The remembered set is not applied to the document here; that takes
    // ApplySetToDocument.
    LoadSet(FindSetIndex(m_Host.GetProfileString(m_Variant.profileSection, "SADVTableName")));
}

void CSewAttrPaneCore::SaveProfile() {
    m_Host.WriteProfileInt(m_Variant.profileSection, "SADlgShowHint", ShowHint);
    m_Host.WriteProfileInt(m_Variant.profileSection, "SADlgBeginner", Beginner);
}

// The order matters. Defaults are loaded before the selection's values, so that what the selection
// supplies replaces them and not the reverse. Units are converted before the push, because the
// panels receive the display figure and not the tenths.
void CSewAttrPaneCore::UpdateFromSelection(BOOL reloadDefaults, BOOL clearDirty) {
    ReadSelectionKinds();
    if (reloadDefaults)
        LoadValuesFromDocument(FALSE);
    ReadSelectionValues();
    ConvertUnits();
    PushValuesToPanels();
    AnyPaneShown = LinePaneCode != 0 || RegionPaneCode != 0;
    HintId = -1;
    m_Window.RepaintNow();
    // Without clearDirty an edit that was already marked stays marked, and a later
    // ApplyPendingChange still commits.
    if (clearDirty)
        Dirty = 0;
    m_Window.InvalidatePane();
}

void CSewAttrPaneCore::OnUnitChanged() {
    if (!View || !View->GetWindow())
        return;
    const int inch = m_Host.GetViewUnit() != 0;
    const bool switched = inch != InchUnit;
    InchUnit = inch;
    View->SetInchUnit(InchUnit);
    // A repeated notice of the same unit must not convert twice.
    if (!switched)
        return;
    for (const SewAttrFieldInfo& info : SewAttrFields())
        if (info.IsMeasure()) {
            // Converts the displayed figure and does not start again from the tenths:
            // PullValuesFromPanels writes only display, so going back to the tenths would lose a
            // pulled edit that has not been stored yet.
            SewAttrMeasure& m = SewAttrValues.Measure(info.field);
            m.display = SewAttrUnits::SwitchUnit(m.display, info.kind, InchUnit != 0);
        }
}

void CSewAttrPaneCore::ConvertUnits() {
    for (const SewAttrFieldInfo& info : SewAttrFields())
        if (info.IsMeasure()) {
            // Overwrites whatever display held, so it belongs after a fresh read of the stored
            // values. A stored length of 25 tenths is shown as 2.5 in millimetres.
            SewAttrMeasure& m = SewAttrValues.Measure(info.field);
            m.display = SewAttrUnits::ToDisplay(m.tenths, info.kind, InchUnit != 0);
        }
}

// ---- panels ----

void CSewAttrPaneCore::PushValuesToPanels() {
    if (!View)
        return;
    // Setting a panel can raise a change notice. While this flag is set OnAttrChanged ignores such
    // notices, so filling the panels is not mistaken for an edit and committed to the selection.
    Pushing = 1;
    const auto push = [this](F f) {
        int* defined = SewAttrDefined.Address(f);
        switch (SewAttrFieldInfoOf(f).kind) {
        case SewAttrKind::Length:
        case SewAttrKind::Density:
            View->PushMeasure(f, SewAttrValues.Measure(f).display, defined);
            break;
        case SewAttrKind::Int:
            // The only place where RegionMotif2Use reaches the panels, as RegionRootOrder leaves
            // it out.
            if (f == F::RegionMotif1Use)
                View->PushMotifUses(SewAttrValues.Number(F::RegionMotif1Use), defined,
                                    SewAttrValues.Number(F::RegionMotif2Use),
                                    SewAttrDefined.Address(F::RegionMotif2Use));
            else
                View->PushNumber(f, SewAttrValues.Number(f), defined);
            break;
        case SewAttrKind::TilePat:
            View->PushTilePat(f, SewAttrValues.TilePat(f), defined);
            break;
        case SewAttrKind::FeatherPat:
            View->PushFeatherPat(f, SewAttrValues.FeatherPat(f), defined);
            break;
        case SewAttrKind::GradPat:
            View->PushGradPat(SewAttrValues.GradPat(), defined);
            break;
        }
    };
    for (F f : LineRootOrder())
        push(f);
    // Sent after the line values, so that the panels of this kind already hold their figures when
    // they are chosen. The region kind below follows its values for the same reason.
    View->SetLineKind(LinePaneCode);
    for (F f : RegionRootOrder())
        push(f);
    push(F::LineConnectionPointType);
    push(F::RegionConnectionPointType);
    for (F f : kNetFillGroup)
        push(f);
    // Comes after the connection point types and the net fill group, which are not part of
    // RegionRootOrder. The layout is then updated once, with both kinds known.
    View->SetRegionKind(RegionPaneCode);
    View->UpdateLayout();
    Pushing = 0;
}

void CSewAttrPaneCore::PullValuesFromPanels() {
    // A pull in the middle of a push would read panels that still hold old figures and write them
    // over values not yet sent.
    if (!View || Pushing)
        return;
    const auto pull = [this](F f) {
        switch (SewAttrFieldInfoOf(f).kind) {
        case SewAttrKind::Length:
        case SewAttrKind::Density:
            // Only the displayed figure changes here; the tenths keep the stored value.
            SewAttrValues.Measure(f).display = View->PullMeasure(f);
            break;
        case SewAttrKind::Int:
            SewAttrValues.Number(f) = View->PullNumber(f, Target);
            // Mirrors the joint push of the two motif switches: without this line the second one
            // would never be read back.
            if (f == F::RegionMotif1Use)
                SewAttrValues.Number(F::RegionMotif2Use) = View->PullNumber(F::RegionMotif2Use, Target);
            break;
        case SewAttrKind::TilePat:
            SewAttrValues.TilePat(f) = View->PullTilePat(f);
            break;
        case SewAttrKind::FeatherPat:
            SewAttrValues.FeatherPat(f) = View->PullFeatherPat(f);
            break;
        case SewAttrKind::GradPat:
            SewAttrValues.GradPat() = View->PullGradPat();
            break;
        }
    };
    for (F f : LineRootOrder())
        pull(f);
    for (F f : RegionRootOrder())
        pull(f);
    pull(F::LineConnectionPointType);
    pull(F::RegionConnectionPointType);
    for (F f : kNetFillGroup)
        pull(f);
    // The tile panel edits one offset; the direction says which of the two applies.
    SewAttrValues.Number(F::RegionTileColumnOffset) = SewAttrValues.Number(F::RegionTileRowOffset);
}

// ---- the apply cycle ----

void CSewAttrPaneCore::OnAttrChanged(BOOL delayed) {
    // The Applying test stops a notice raised by the commit itself from marking the values dirty
    // again and starting a second commit inside the first.
    if (Pushing || Applying)
        return;
    Dirty = 1;
    m_Window.RepaintNow();
    // HintId tells which control the edit concerns; for these two the view has dependent controls
    // to bring up to date before the value is committed.
    if (View && HintId == kHintDirectionType)
        View->UpdateFillEnabling();
    else if (View && HintId == kHintGradation)
        View->OnGradationChanged();
    // Stopping the running timer first restarts the delay with every edit, so a quick series of
    // changes is committed once, after the last of them. An immediate apply also leaves no timer
    // behind to fire later.
    m_Window.StopTimer(ApplyTimerId);
    if (delayed)
        ApplyTimerId = m_Window.StartTimer(ApplyTimerId, kApplyDelay);
    else
        ApplyPendingChange();
}

void CSewAttrPaneCore::ApplyPendingChange() {
    if (!Dirty)
        return;
    // Cleared before the work starts, so a nested call finds nothing to do. When ExchangeData
    // reports failure the commit is skipped and Dirty stays 0: nothing is tried again until the
    // next change.
    Dirty = 0;
    Applying = 1;
    if (!View || View->ExchangeData()) {
        // Drawing is held back while the commit changes the panels, then switched on and done in
        // one go.
        if (View)
            View->SetRedraw(FALSE);
        CommitValues(FALSE);
        if (View) {
            View->SetRedraw(TRUE);
            View->RedrawNow();
        }
    }
    Applying = 0;
}

BOOL CSewAttrPaneCore::OnTimer(UINT_PTR id) {
    // FALSE tells the caller that the timer belongs to someone else.
    if (id != ApplyTimerId)
        return FALSE;
    // Window timers repeat until stopped, so this makes the delay fire once. If a push is in
    // progress nothing is committed and Dirty stays set for a later apply.
    m_Window.StopTimer(ApplyTimerId);
    if (!Pushing)
        ApplyPendingChange();
    return TRUE;
}

int CSewAttrPaneCore::OnApplyNow() {
    m_Window.StopTimer(ApplyTimerId);
    ApplyPendingChange();
    return 1;
}

int CSewAttrPaneCore::OnDiscardPending() {
    if (Dirty && !Applying) {
        m_Window.StopTimer(ApplyTimerId);
        // Reloading the defaults and the selection is what undoes the edit: the edited figures are
        // overwritten and pushed back to the panels. Dirty is cleared on the way, so the return
        // value is then 0.
        UpdateFromSelection(TRUE, TRUE);
    }
    return Dirty;
}

void CSewAttrPaneCore::ToggleBeginner() {
    m_Window.StopTimer(ApplyTimerId);
    // Commits a pending edit before the panels are rearranged for the other mode.
    ApplyPendingChange();
    Beginner = !Beginner;
    if (View) {
        // Saved before the mode switch and restored after it, because showing or hiding the expert
        // controls can move the scroll position.
        const int position = View->GetScrollPosition();
        View->SetRedraw(FALSE);
        View->SetExpertMode(!Beginner);
        View->SetRedraw(TRUE);
        View->SetScrollPosition(position);
        View->RedrawNow();
    }
    HintId = -1;
}

// ---- attribute sets ----

CString CSewAttrPaneCore::SetFilePath(int index) {
    return CString(CAttrSetFile::SetFilePath(index, m_Host.GetInstallFolder(), m_Host.GetUserDataFolder()));
}

int CSewAttrPaneCore::FindSetIndex(const CString& name) {
    return CAttrSetFile::FindSetIndex(SetFilePath(1), name, DefaultSetName());
}

void CSewAttrPaneCore::LoadSet(int index) {
    SewAttrSet.LoadSet(SetFilePath(index), index, m_Variant.readerKeys);
}

void CSewAttrPaneCore::ConvertToStoredSet() {
    // Without document defaults the set keeps its former contents.
    if (ISewAttrDefaults* defaults = m_Host.GetDefaults())
        SewAttrSet.ConvertFrom(*defaults, JapaneseUI != 0);
}

void CSewAttrPaneCore::ApplySetToDocument(int index) {
    if (ISewAttrDefaults* defaults = m_Host.GetDefaults())
        defaults->LoadSet(index);
    // The corner type comes from SewAttrSet and not from the defaults just loaded, so LoadSet must
    // have run with the same index before; LoadChosenSet calls them in that order.
    m_Host.SetViewSharpCornerType(SewAttrSet.GetNumber("PathLineSharpCornerType"));
}

// The commit has to precede ConvertToStoredSet, which builds the set from the document's defaults
// and would otherwise store the figures from before the edit. Nothing is stored while a push is
// running.
void CSewAttrPaneCore::StoreCurrentAsSet() {
    if (Pushing)
        return;
    // Without panels nothing can be pending: the document's defaults are the attributes in force.
    if (View)
        CommitValues(TRUE);
    ConvertToStoredSet();
}

// Null oldLines means that there is no earlier section to respect, and all keys are written.
// Otherwise the old lines are parsed over a copy of the current set for the kept keys only: those
// keep the file's values, while the rest come from the pane. Working on a copy leaves SewAttrSet
// unchanged.
std::vector<std::string> CSewAttrPaneCore::StoredSetLines(const std::vector<std::string>* oldLines) const {
    if (!oldLines)
        return SetSectionLines(SewAttrSet, CAttrSetKeySet::All());
    CSewAttrSet merged = SewAttrSet;
    for (const std::string& line : *oldLines)
        merged.ParseSetLine(line, m_Variant.storeOverKeptKeys);
    return SetSectionLines(merged, m_Variant.storeOverWrittenKeys);
}

void CSewAttrPaneCore::LoadChosenSet(const CString& name) {
    m_Host.ClearSelectionAndRefresh();
    const int index = FindSetIndex(name);
    LoadSet(index);
    ApplySetToDocument(index);
    // Reads back the defaults that ApplySetToDocument has just changed; called any earlier, it
    // would show the previous set's values.
    LoadValuesFromDocument(TRUE);
    // The hint is put back after the push, so that refilling the panels does not change which hint
    // is in force.
    const int hint = HintId;
    PushValuesToPanels();
    HintId = hint;
    m_Host.WriteProfileString(m_Variant.profileSection, "SADVTableName", name);
    m_Window.InvalidatePane();
}

void CSewAttrPaneCore::RememberSetName(const CString& name) {
    // An empty name leaves the remembered one as it is. A name for which FindSetIndex returns 0 is
    // replaced by the default set's name, so the next Initialize does not look for a set that
    // cannot be found.
    if (name.IsEmpty())
        return;
    m_Host.WriteProfileString(m_Variant.profileSection, "SADVTableName",
                              FindSetIndex(name) != 0 ? name : DefaultSetName());
}
