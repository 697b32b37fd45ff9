// Committing the pane's values: converted into stored units, held to their ranges, written to the
// document's defaults of the target class and applied, as one undo step, to the selected objects.
#include "editor/model/attrrules/sewing/SewAttrPaneCore.h"

#include "editor/model/attrrules/sewing/MotifSpacing.h"

#include <algorithm>
#include <cstdint>

namespace {

using F = SewAttrField;

// A motif's spacing values along its line.
struct HorizontalGroup {
    // CommitHorizontal reads the first three and writes only the interval and the offset.
    F pattern, width, height, interval, offset;
};
constexpr HorizontalGroup kHorizontalGroups[] = {
    {F::LineMotifPat, F::LineMotifWidth, F::LineMotifHeight, F::LineMotifInterval, F::LineMotifOffset},
    {F::RegionMotif1Pat, F::RegionMotif1Width, F::RegionMotif1Height, F::RegionMotif1HInterval,
     F::RegionMotif1HOffset},
    {F::RegionMotif2Pat, F::RegionMotif2Width, F::RegionMotif2Height, F::RegionMotif2HInterval,
     F::RegionMotif2HOffset},
    {F::RegionStipplingMotifPat, F::RegionStipplingMotifWidth, F::RegionStipplingMotifHeight,
     F::RegionStipplingMotifInterval, F::RegionStipplingMotifOffset},
};

} // namespace

// The state of one commit. Each value goes from its display into stored tenths, then into the
// document's default and into the pair list of the current target. CommitValues hands that one
// list to the selection at the end.
struct CSewAttrPaneCore::CommitRun {
    CommitRun(CSewAttrPaneCore& p, ISewAttrDefaults* d, AttrSetClass c, bool i)
        : pane(p), defaults(d), cls(c), inch(i) {}

    CSewAttrPaneCore& pane;
    // May be null; then only the pair lists are filled.
    ISewAttrDefaults* defaults;
    AttrSetClass cls;
    bool inch;
    // Set when direction type 1 was refused, and makes Commit pass over that one field.
    bool refuseDirection = false;
    SewAttrPathPairs path;
    SewAttrTextPairs text;
    SewAttrPunchPairs punch;

    CSewAttrValues& values() { return pane.SewAttrValues; }
    bool Defined(F f) const { return pane.SewAttrDefined[f] != 0; }
    // A field counts only if the target has an attribute for it, 0 meaning none, and if its
    // condition holds for the line and region panes now shown.
    bool InForce(F f) const {
        const SewAttrFieldInfo& info = SewAttrFieldInfoOf(f);
        return info.AttrOf(pane.Target) != 0 &&
               info.WhenOf(pane.Target).Holds(pane.LinePaneCode, pane.RegionPaneCode);
    }

    int Clamp(F f, int value) const {
        int low, high;
        SewAttrRange(f, pane.Target, &low, &high);
        // A range with low above high sets no limit. std::clamp must not be called with such
        // bounds.
        return low <= high ? std::clamp(value, low, high) : value;
    }
    // A measure's display into its stored value.
    int Convert(F f) {
        // Only returns the stored value; the caller limits it before keeping it.
        return SewAttrUnits::ToTenths(values().Measure(f).display, SewAttrFieldInfoOf(f).kind, inch);
    }
    void ShowStored(F f) {
        SewAttrMeasure& m = values().Measure(f);
        m.display = SewAttrUnits::ToDisplay(m.tenths, SewAttrFieldInfoOf(f).kind, inch);
    }

    // An ordinary value: converted, held to its range, written.
    void Commit(F f) {
        const SewAttrFieldInfo& info = SewAttrFieldInfoOf(f);
        // A field that is not defined is left out altogether, so the objects keep their own values
        // for it.
        if (!InForce(f) || !Defined(f) || (f == F::RegionDirectionType && refuseDirection))
            return;
        // Only measures and plain integers are limited here. Patterns and the other kinds are
        // written as they stand.
        if (info.IsMeasure())
            values().Measure(f).tenths = Clamp(f, Convert(f));
        else if (info.kind == SewAttrKind::Int)
            values().Number(f) = Clamp(f, values().Number(f));
        Write(f);
    }

    // The value into the document's default and the pair list, with its apply flag.
    void Write(F f) {
        const SewAttrFieldInfo& info = SewAttrFieldInfoOf(f);
        // Done whether or not anything is selected, so an edit without a selection still changes
        // the defaults.
        WriteDefault(info);
        const int attr = info.AttrOf(pane.Target);
        switch (pane.Target) {
        case SewAttrTargetShape:
            // The region colour has its own flag and value in the list, so it must be caught
            // before SetPathValue casts the attribute to PathAttr. The text target's two
            // connection point types are split off below in the same way.
            if (attr == kSewAttrRegionColor) {
                path.applyRegionColor = TRUE;
                path.regionColor = values().Number(f);
            } else {
                SetPathValue(path.values, path.apply, info, attr);
            }
            break;
        case SewAttrTargetText:
            if (attr == kAttrLineConnectionPointType) {
                text.applyLineConnectionPoint = TRUE;
                text.lineConnectionPointType = values().Number(f);
            } else if (attr == kAttrRegionConnectionPointType) {
                text.applyRegionConnectionPoint = TRUE;
                text.regionConnectionPointType = values().Number(f);
            } else {
                SetPathValue(text.values, text.apply, info, attr);
            }
            break;
        case SewAttrTargetPunch: {
            const PunchAttr a = PunchAttr(attr);
            if (IsPunchFeatherAttr(a))
                punch.values.GetFeatherPattern(a) = values().FeatherPat(f);
            else if (IsPunchTileAttr(a))
                punch.values.GetTilePattern(a) = values().TilePat(f);
            else
                punch.values.SetInt(a, values().Stored(f));
            // Value and flag are always set together, so a flagged attribute carries a value from
            // this commit.
            punch.apply.Set(a);
            break;
        }
        default:
            break;
        }
    }

    // Shared by the shape and text lists, which both hold path attributes. The pattern and
    // gradation tests come first, as only the rest are stored as integers.
    void SetPathValue(CPathAttributes& record, CPathAttrSet& apply, const SewAttrFieldInfo& info, int attr) {
        const PathAttr a = PathAttr(attr);
        if (IsPatternAttr(a))
            record.GetPattern(a) = values().TilePat(info.field);
        else if (IsGradationAttr(a))
            record.GetGradation() = values().GradPat();
        else
            record.SetInt(a, values().Stored(info.field));
        apply.Set(a);
    }

    void WriteDefault(const SewAttrFieldInfo& info) {
        if (!defaults)
            return;
        // The two region colours have a setter of their own and need no key.
        if (info.field == F::RegionColor || info.field == F::RegionColor2) {
            defaults->SetRegionColor(info.field == F::RegionColor2, values().Number(info.field));
            return;
        }
        // No key means that this class keeps no default for the field. The value still reaches the
        // pair list, which Write fills separately.
        const AttrSetKey* key = SewAttrKeyOf(info.field, cls);
        if (!key)
            return;
        switch (info.kind) {
        case SewAttrKind::TilePat:
            defaults->SetPattern(*key, values().TilePat(info.field));
            break;
        case SewAttrKind::FeatherPat:
            defaults->SetWordList(*key, values().FeatherPat(info.field));
            break;
        case SewAttrKind::GradPat:
            defaults->SetGradation(values().GradPat());
            break;
        default: {
            const int value = values().Stored(info.field);
            // The view remembers the shapes' sharp-corner kind for the lines it makes.
            if (info.field == F::LineSharpCornerType && pane.Target == SewAttrTargetShape &&
                defaults->GetNumber(*key) != value)
                pane.m_Host.SetViewSharpCornerType(value);
            // Must follow the comparison above, which needs the old default to see whether the
            // corner type changes.
            defaults->SetNumber(*key, value);
            break;
        }
        }
    }

    // Interval before offset. An offset is committed only when it is defined itself: a mixed offset
    // stays each object's own, whatever changed beside it.
    void CommitHorizontal(const HorizontalGroup& g) {
        // The interval's condition decides for the offset as well.
        if (!InForce(g.interval))
            return;
        // The minimum depends on pattern, width and height together. If one of them is undefined
        // there is no single motif to measure, and only the field's range applies.
        const bool shaped = Defined(g.pattern) && Defined(g.width) && Defined(g.height);
        const auto minimum = [&] {
            return GetMotifMinSpacing(&values().TilePat(g.pattern), values().Measure(g.width).tenths,
                                      values().Measure(g.height).tenths);
        };
        if (Defined(g.interval)) {
            SewAttrMeasure& interval = values().Measure(g.interval);
            interval.tenths = Convert(g.interval);
            if (shaped)
                interval.tenths = std::max(interval.tenths, minimum());
            // Limited after the raise, so the range has the last word even over the minimum.
            interval.tenths = Clamp(g.interval, interval.tenths);
            // The value may have been raised, so the panel must show what was stored.
            if (shaped)
                ShowStored(g.interval);
            Write(g.interval);
        }
        if (Defined(g.offset)) {
            SewAttrMeasure& offset = values().Measure(g.offset);
            // Uses the interval just stored above, which is why it goes first. Interval 20 and
            // width 50 make a period of 70, so an offset of 150 becomes 10 and one of -20 becomes
            // 50. The sum is formed in 64 bits so that it cannot overflow.
            const int64_t period =
                int64_t(values().Measure(g.interval).tenths) + values().Measure(g.width).tenths;
            offset.tenths = ReduceIntoPeriod(Convert(g.offset), period);
            if (shaped)
                offset.tenths = std::max(offset.tenths, minimum());
            offset.tenths = Clamp(g.offset, offset.tenths);
            // The display follows the stored value, reduced or raised.
            ShowStored(g.offset);
            Write(g.offset);
        }
    }

    void CommitVertical() {
        // The first motif's vertical interval stands for the whole group: if it is not in force,
        // no vertical interval or offset is committed.
        if (!InForce(F::RegionMotif1VInterval))
            return;
        const int use1 = values().Number(F::RegionMotif1Use);
        const int use2 = values().Number(F::RegionMotif2Use);
        const int height1 = values().Measure(F::RegionMotif1Height).tenths;
        const int height2 = values().Measure(F::RegionMotif2Height).tenths;
        const bool sized = Defined(F::RegionMotif1Use) && Defined(F::RegionMotif2Use) &&
                           Defined(F::RegionMotif1Height) && Defined(F::RegionMotif2Height);
        // With both motifs used and heights of 30 and 40 this is 10 - 35 = -25. It is applied only
        // when sized is set.
        const int minimum = GetTwoMotifMinSpacing(use1, use2, height1, height2);
        // Both intervals are settled before any offset, since each period below may need the two
        // of them.
        for (F f : {F::RegionMotif1VInterval, F::RegionMotif2VInterval}) {
            if (!Defined(f))
                continue;
            SewAttrMeasure& interval = values().Measure(f);
            interval.tenths = Convert(f);
            if (sized)
                interval.tenths = std::max(interval.tenths, minimum);
            interval.tenths = Clamp(f, interval.tenths);
            if (sized)
                ShowStored(f);
            Write(f);
        }
        const int64_t period1 = int64_t(values().Measure(F::RegionMotif1VInterval).tenths) + height1;
        const int64_t period2 = int64_t(values().Measure(F::RegionMotif2VInterval).tenths) + height2;
        // With both motifs in use the pattern repeats after both rows, so the periods add up:
        // intervals 10 and 20 with heights 30 and 40 give 40 + 60 = 100, and an offset of 130
        // becomes 30. An unused motif gets 0, which ReduceIntoPeriod takes as no reduction.
        const auto period = [&](F offset) -> int64_t {
            if (use1 && use2)
                return period1 + period2;
            if (use1)
                return offset == F::RegionMotif1VOffset ? period1 : 0;
            if (use2)
                return offset == F::RegionMotif2VOffset ? period2 : 0;
            return 0;
        };
        for (F f : {F::RegionMotif1VOffset, F::RegionMotif2VOffset}) {
            if (!Defined(f))
                continue;
            SewAttrMeasure& offset = values().Measure(f);
            offset.tenths = ReduceIntoPeriod(Convert(f), period(f));
            if (sized)
                offset.tenths = std::max(offset.tenths, minimum);
            // Reduced, then raised, then limited; in another order the result could leave the
            // range again.
            offset.tenths = Clamp(f, offset.tenths);
            // Shown even when not sized, because the reduction alone can change the number.
            ShowStored(f);
            Write(f);
        }
    }
};

// Pulls the panels' values, commits them to the defaults and pair lists, applies the target's list
// to the selection and pushes the results back to the panels. Storing only skips the check of the
// direction type.
void CSewAttrPaneCore::CommitValues(BOOL storing) {
    ISewAttrSelection* view = m_Host.GetViewSelection();
    ISewAttrSelection* window = m_Host.GetWindowSelection();
    const bool viewSelection = view && view->HasSelection();
    const bool windowSelection = window && window->HasSelection();
    const BOOL monogram = m_Host.GetContextFlags().monogram;
    // The class chooses which set of defaults is written; the monogram flag matters only for the
    // text target.
    CommitRun run(*this, m_Host.GetDefaults(),
                  Target == SewAttrTargetPunch  ? AttrSetClass::Punch
                  : Target == SewAttrTargetText ? (monogram ? AttrSetClass::Monogram : AttrSetClass::Text)
                                                : AttrSetClass::Path,
                  InchUnit != 0);

    // Has to come before any value is read. The run refers to the pane and holds no copy, so it
    // sees what is pulled here.
    PullValuesFromPanels();
    // Direction type 1 on a large outline is refused alone: the panel goes back to type 0 and the
    // other values of the edit are committed.
    if (!storing && SewAttrDefined[F::RegionDirectionType] &&
        SewAttrValues.Number(F::RegionDirectionType) == 1) {
        // The window's selection is asked first, then the view's. With neither there is no outline
        // to check and type 1 is accepted.
        ISewAttrSelection* checked = windowSelection ? window : viewSelection ? view : nullptr;
        if (checked && checked->HasDirectionPointLimitOutline()) {
            run.refuseDirection = true;
            // This 0 is only for the panel. Because of refuseDirection it is written neither to
            // the defaults nor to the objects.
            SewAttrValues.Number(F::RegionDirectionType) = 0;
            if (View)
                View->SetDirectionType(0);
            m_Host.ShowMessage(IDS_DIRECTION_POINT_LIMIT);
        }
    }

    // Relies on the three targets being consecutive, with text between shape and punch. For
    // another target nothing is committed, but the panels are still refreshed below.
    if (Target >= SewAttrTargetShape && Target <= SewAttrTargetPunch) {
        // Fields without the spacing flag go first, since the spacing rules measure motifs by the
        // tenths that Commit stores. Flagged fields are left to the two group commits, which know
        // their order.
        for (const SewAttrFieldInfo& info : SewAttrFields())
            if (!info.spacing)
                run.Commit(info.field);
        for (const HorizontalGroup& group : kHorizontalGroups)
            run.CommitHorizontal(group);
        run.CommitVertical();
    }

    if (viewSelection || windowSelection) {
        // The view's selection wins when both exist, and only this one receives the values.
        ISewAttrSelection* source = viewSelection ? view : window;
        // Taken before the apply, because new sewing values can change the area that the objects
        // cover.
        const CRect before = viewSelection ? view->GetSelectionDeviceRect() : CRect();
        switch (Target) {
        case SewAttrTargetShape:
            source->ApplySewAttrsToPaths(run.path);
            m_Host.UpdateRegionSewControlsFromSelection(window && window->GetSelectedPartMask() == 64);
            m_Host.InvalidateView(TRUE, nullptr);
            break;
        case SewAttrTargetPunch:
            source->ApplySewAttrsToPunch(run.punch);
            break;
        case SewAttrTargetText:
            source->ApplySewAttrsToTexts(run.text);
            break;
        default:
            break;
        }
        // If the view has no selection the window must have one, as the outer condition shows, so
        // the pointer is not null in the else branch.
        CRect after;
        if (viewSelection)
            after = view->GetSelectionDeviceRect();
        else
            window->AfterApply();
        // The union covers the old and the new area, so what the objects no longer cover is
        // repainted as well.
        const CRect both = before | after;
        m_Host.InvalidateView(FALSE, &both);
    }

    // Kept across the push, so that the current hint survives whatever refreshing the panels does
    // to it.
    const int hint = HintId;
    PushValuesToPanels();
    HintId = hint;
    m_Window.RepaintNow();
}
