// Reading the pane's values: the object class and panel groups, the document's defaults and what
// the selection has in common.
#include "editor/model/attrrules/sewing/SewAttrPaneCore.h"

#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/punch/PunchAttributes.h"

namespace {

using F = SewAttrField;

// One value of an attribute record into the pane's field (a measure's stored value).
void TakePathValue(CSewAttrValues& values, const SewAttrFieldInfo& info, int attr,
                   const CPathAttributes& record) {
    // Attribute numbers are passed in apart from info because one field can be read under its
    // outline number (pathAttr) or its letter number (letterAttr), both in the same record type.
    // The gradation has no index: a record holds just one.
    const PathAttr a = PathAttr(attr);
    if (IsPatternAttr(a))
        values.TilePat(info.field) = record.GetPattern(a);
    else if (IsGradationAttr(a))
        values.GradPat() = record.GetGradation();
    else
        values.SetStored(info.field, record.GetInt(a));
}

// The pane's value of a field into an attribute record: the reverse of TakePathValue.
void PutPathValue(CSewAttrValues& values, const SewAttrFieldInfo& info, int attr, CPathAttributes& record) {
    // GetPattern and GetGradation are assigned through here, so they write into the record itself.
    // Taking the value back under the same number gives the pane's value again, which the seeding
    // in ReadSelectionValues relies on.
    const PathAttr a = PathAttr(attr);
    if (IsPatternAttr(a))
        record.GetPattern(a) = values.TilePat(info.field);
    else if (IsGradationAttr(a))
        record.GetGradation() = values.GradPat();
    else
        record.SetInt(a, values.Stored(info.field));
}

// The number comes from info.punchAttr, which the caller has checked to be above 0. Feather and
// tile patterns sit behind separate accessors, so both tests come before the plain integer read.
void TakePunchValue(CSewAttrValues& values, const SewAttrFieldInfo& info, const CPunchAttributes& record) {
    const PunchAttr a = PunchAttr(info.punchAttr);
    if (IsPunchFeatherAttr(a))
        values.FeatherPat(info.field) = record.GetFeatherPattern(a);
    else if (IsPunchTileAttr(a))
        values.TilePat(info.field) = record.GetTilePattern(a);
    else
        values.SetStored(info.field, record.GetInt(a));
}

// Empties a pattern field in place. Fields of other kinds are left alone, so a number or gradation
// keeps its value here.
void EmptyPattern(CSewAttrValues& values, const SewAttrFieldInfo& info) {
    if (info.kind == SewAttrKind::TilePat) {
        // The size is saved and put back around RemoveAll, so an emptied tile pattern keeps the
        // size it had.
        const WORD size = values.TilePat(info.field).m_wSize;
        values.TilePat(info.field).RemoveAll();
        values.TilePat(info.field).m_wSize = size;
    } else if (info.kind == SewAttrKind::FeatherPat) {
        values.FeatherPat(info.field).RemoveAll();
    }
}

} // namespace

// ---- object class and panel groups ----

int CSewAttrPaneCore::KindToPaneCode(int kind, BOOL isLine) const {
    // The answer depends on the current Target, so ReadSelectionKinds has to have set it first.
    return SewAttrPaneCodeRules::KindToPaneCode(kind, isLine, Target);
}

// Callers need viewSelection as well as the pointer, because the two sources answer different
// queries: the window returns no object records, and the view returns a part mask of 0. The result
// is null, with the flag false, when neither has a selection.
ISewAttrSelection* CSewAttrPaneCore::SelectionSource(bool* viewSelection) {
    *viewSelection = false;
    ISewAttrSelection* view = m_Host.GetViewSelection();
    if (view && view->HasSelection()) {
        *viewSelection = true;
        return view;
    }
    ISewAttrSelection* window = m_Host.GetWindowSelection();
    return window && window->HasSelection() ? window : nullptr;
}

// Sets Target and the pane codes from one of three inputs: the view's object records, the window's
// part mask with its common kinds, or, with nothing selected, the context. DefaultClassOf,
// ReadsField and ReadSelectionValues all work from these members, so this has to run before values
// are loaded or read.
void CSewAttrPaneCore::ReadSelectionKinds() {
    const BOOL focusInside = m_Window.HasFocusInside();
    bool viewSelection = false;
    ISewAttrSelection* source = SelectionSource(&viewSelection);
    SewAttrPaneCodes codes;
    if (source && viewSelection) {
        std::vector<SewAttrObjectKinds> objects;
        source->GetSelectedObjects(objects);
        codes = SewAttrPaneCodeRules::FromObjects(objects, source->IsLayoutCopyShown());
    } else if (source) {
        // The validity results travel with the kinds, so a kind of 0 left by differing parts can
        // be told from a common kind that is 0.
        int lineKind = 0, regionKind = 0;
        const BOOL lineValid = source->GetCommonSewKind(TRUE, &lineKind);
        const BOOL regionValid = source->GetCommonSewKind(FALSE, &regionKind);
        codes = SewAttrPaneCodeRules::FromParts(source->GetSelectedPartMask(), lineValid, lineKind,
                                                regionValid, regionKind);
    } else {
        // Without a document, default-constructed kinds stand in, so the codes are still set.
        ISewAttrDefaults* defaults = m_Host.GetDefaults();
        codes = SewAttrPaneCodeRules::FromContext(m_Host.GetContextFlags(),
                                                  defaults ? defaults->GetKinds() : SewAttrDefaultKinds());
    }
    Target = codes.target;
    LinePaneCode = codes.lineCode;
    RegionPaneCode = codes.regionCode;
    MonogramTarget = codes.monogram;
    // The focus must not stay in panels that are being hidden.
    if (focusInside && LinePaneCode == 0 && RegionPaneCode == 0)
        m_Host.SetFocusToView();
}

// ---- the document's defaults ----

AttrSetClass CSewAttrPaneCore::DefaultClassOf(const SewAttrFieldInfo& info, BOOL monogram) const {
    // The target's own class wins when the field has an attribute there. Otherwise the outline
    // default is used: with a punched target, a field that has a pathAttr but no punchAttr
    // resolves to Path.
    const AttrSetClass letters = monogram ? AttrSetClass::Monogram : AttrSetClass::Text;
    if (Target == SewAttrTargetPunch && info.punchAttr)
        return AttrSetClass::Punch;
    if (Target == SewAttrTargetText && info.letterAttr)
        return letters;
    if (info.pathAttr)
        return AttrSetClass::Path;
    // Without a shape key: the connection points are the letters', the feathers the punched
    // blocks', the blocks' undersew type the letters' for texts and the punched blocks' else.
    return info.punchAttr ? AttrSetClass::Punch : letters;
}

void CSewAttrPaneCore::LoadValuesFromDocument(BOOL keepColours) {
    // Without a document the values stay as they are, but the displays are still derived and the
    // flags still set below.
    if (ISewAttrDefaults* defaults = m_Host.GetDefaults()) {
        const BOOL monogram = m_Host.GetContextFlags().monogram;
        for (const SewAttrFieldInfo& info : SewAttrFields()) {
            // Region colours are fetched by a first/second switch and not through a key, so they
            // are handled before the key lookup.
            if (info.field == F::RegionColor || info.field == F::RegionColor2) {
                if (!keepColours)
                    SewAttrValues.Number(info.field) =
                        defaults->GetRegionColor(info.field == F::RegionColor2);
                continue;
            }
            const AttrSetClass cls = DefaultClassOf(info, monogram);
            const AttrSetKey* key = SewAttrKeyOf(info.field, cls);
            // A field with no key in the chosen class keeps its present value.
            if (!key)
                continue;
            switch (info.kind) {
            case SewAttrKind::TilePat:
                SewAttrValues.TilePat(info.field) = defaults->GetPattern(*key);
                break;
            case SewAttrKind::FeatherPat:
                SewAttrValues.FeatherPat(info.field) = defaults->GetWordList(*key);
                break;
            case SewAttrKind::GradPat:
                SewAttrValues.GradPat() = defaults->GetGradation();
                break;
            default:
                SewAttrValues.SetStored(info.field, defaults->GetNumber(*key));
                break;
            }
        }
    }
    // The loop fills stored values only, so the displays must be derived after it.
    ConvertUnits();
    // A default is a single value and cannot be mixed. ReadSelectionValues later replaces the
    // flags of the target's own fields.
    SetAllDefinedFlags(TRUE);
}

// ---- the selection ----

bool CSewAttrPaneCore::ReadsField(const SewAttrFieldInfo& info) const {
    // The punched run's code shows the run pitch on a shape too.
    if (Target == SewAttrTargetShape && info.field == F::LineRunPitch && LinePaneCode == 9)
        return true;
    return info.WhenOf(Target).Holds(LinePaneCode, RegionPaneCode);
}

// Works in two passes: the first sets the flags and fills a copy, the second moves over just the
// values that are common and belong to a panel group in force. Fields not moved keep what the pane
// held before, such as the document's defaults. ConvertUnits is not called here.
void CSewAttrPaneCore::ReadSelectionValues() {
    bool viewSelection = false;
    ISewAttrSelection* source = SelectionSource(&viewSelection);
    if (!source || Target < SewAttrTargetShape || Target > SewAttrTargetPunch)
        return;
    // What the selection holds, taken into a copy of the values: a query that finds nothing
    // reports every value as mixed, so nothing unfilled is copied.
    CSewAttrValues read = SewAttrValues;
    if (Target == SewAttrTargetShape) {
        // Seeded with the pane's colour because the query returns TRUE without writing when no
        // outline is selected.
        int color = SewAttrValues.Number(F::RegionColor);
        const BOOL colorDefined = source->GetSelectionPathRegionColor(&color);
        SewAttrPathCommon common;
        source->GetSelectionPathSewAttrs(common);
        for (const SewAttrFieldInfo& info : SewAttrFields()) {
            if (info.pathAttr == kSewAttrRegionColor) {
                SewAttrDefined[info.field] = colorDefined;
                read.Number(info.field) = color;
            } else if (info.pathAttr > 0) {
                // Attribute numbers start at 1 and the flag array at 0, so attribute 1 is found in
                // defined[0] and attribute 109 in defined[108].
                SewAttrDefined[info.field] = common.defined[size_t(info.pathAttr - 1)];
                TakePathValue(read, info, info.pathAttr, common.values);
            }
        }
    } else if (Target == SewAttrTargetText) {
        SewAttrTextCommon common;
        // The sewing-order window's letters start from the pane's own values, all taken as
        // common: a reading without any letter leaves them as they are.
        if (!viewSelection) {
            for (const SewAttrFieldInfo& info : SewAttrFields()) {
                if (info.letterAttr == kAttrLineConnectionPointType) {
                    common.lineConnectionPointType = read.Number(info.field);
                    common.lineConnectionPointDefined = 1;
                } else if (info.letterAttr == kAttrRegionConnectionPointType) {
                    common.regionConnectionPointType = read.Number(info.field);
                    common.regionConnectionPointDefined = 1;
                } else if (info.letterAttr > 0) {
                    // Value and flag are seeded together, since a flag of 1 over an unfilled value
                    // would be copied to the pane as common.
                    PutPathValue(read, info, info.letterAttr, common.values);
                    common.defined[size_t(info.letterAttr - 1)] = 1;
                }
            }
        }
        source->GetSelectionTextSewAttrs(common);
        for (const SewAttrFieldInfo& info : SewAttrFields()) {
            if (info.letterAttr == kAttrLineConnectionPointType) {
                SewAttrDefined[info.field] = common.lineConnectionPointDefined;
                read.Number(info.field) = common.lineConnectionPointType;
            } else if (info.letterAttr == kAttrRegionConnectionPointType) {
                SewAttrDefined[info.field] = common.regionConnectionPointDefined;
                read.Number(info.field) = common.regionConnectionPointType;
            } else if (info.letterAttr > 0) {
                // Flags are set for every letter field, whether or not its panel is in force; the
                // codes only decide which values are copied below.
                SewAttrDefined[info.field] = common.defined[size_t(info.letterAttr - 1)];
                TakePathValue(read, info, info.letterAttr, common.values);
            }
        }
    } else {
        SewAttrPunchCommon common;
        source->GetSelectionPunchSewAttrs(common);
        for (const SewAttrFieldInfo& info : SewAttrFields()) {
            if (info.punchAttr > 0) {
                SewAttrDefined[info.field] = common.defined[size_t(info.punchAttr - 1)];
                TakePunchValue(read, info, common.values);
            }
        }
    }
    // With a shape target and line code 9, two outlines with run pitch 20 give flag 1 and the pane
    // takes 20. With 20 and 30 the flag is 0 and the pane keeps its earlier number.
    for (const SewAttrFieldInfo& info : SewAttrFields()) {
        if (info.AttrOf(Target) == 0 || !ReadsField(info))
            continue;
        if (!SewAttrDefined[info.field]) {
            // A mixed pattern is shown empty rather than as the first object's.
            if (info.clearedWhenMixed)
                EmptyPattern(SewAttrValues, info);
            continue;
        }
        switch (info.kind) {
        case SewAttrKind::TilePat:
            SewAttrValues.TilePat(info.field) = read.TilePat(info.field);
            break;
        case SewAttrKind::FeatherPat:
            SewAttrValues.FeatherPat(info.field) = read.FeatherPat(info.field);
            break;
        case SewAttrKind::GradPat:
            SewAttrValues.GradPat() = read.GradPat();
            break;
        default:
            // Copies the stored form, so a measure is not rounded through its display.
            SewAttrValues.SetStored(info.field, read.Stored(info.field));
            break;
        }
    }
}
