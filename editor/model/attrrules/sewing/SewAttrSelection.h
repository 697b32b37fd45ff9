// ISewAttrSelection: what the sewing-attribute pane reads of a selection and how it applies its
// values to it. Two sources implement it, each by an adapter: the editing view (its selected
// objects) and the sewing-order window (the objects of its selected parts that exist and are
// sewn). The pane asks the view first and the window when the view has no selection.
//
// Values travel as the objects' own attribute records: an outline's 109 attributes
// (CPathAttributes), a punched object's 50 (CPunchAttributes), and a text's letters, which sew as
// outlines, as outline attributes with the text's two connection-point types.
#pragma once

#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/punch/PunchAttributes.h"

#include "platform/core/base/Rect.h"

#include <array>
#include <vector>

// The object classes of a selection, as the pane tells them apart.
enum class SewAttrObjectClass : unsigned char {
    Shape, // an outline object
    Punch, // a punched object
    Text,  // a plain text
    Monogram,
    PathText, // a text on a path or a small text
    Other,    // anything else (stitch data, images)
};

// One selected object's kinds and switches, in selection order (the view's side).
struct SewAttrObjectKinds {
    SewAttrObjectClass cls = SewAttrObjectClass::Other;
    BOOL lineSew = FALSE;
    int lineKind = 0;
    BOOL regionSew = FALSE;
    int regionKind = 0; // the block kind for a punched object
    BOOL closed = TRUE;
    BOOL standardFont = TRUE; // texts and monograms
};

// What the selected objects of one class have in common. A query sets a field's flag to 1 when
// every object it visits holds the first one's value, and to 0 where one differs (patterns compared
// whole); the values are the first object's. A query that finds no object of its class leaves
// every flag at 0, so that no unfilled value is taken as common.
template <class Record, int N> struct SewAttrCommon {
    Record values;
    std::array<int, N> defined{};
};
using SewAttrPathCommon = SewAttrCommon<CPathAttributes, kPathAttrCount>;
using SewAttrPunchCommon = SewAttrCommon<CPunchAttributes, kPunchAttrCount>;
struct SewAttrTextCommon : SewAttrCommon<CPathAttributes, kPathAttrCount> {
    int lineConnectionPointType = 0;
    int regionConnectionPointType = 0;
    int lineConnectionPointDefined = 0;
    int regionConnectionPointDefined = 0;
};

// The combining rule of the queries, for their implementations: each call adds one object (or one
// letter of a text) in selection order. A text's connection-point types are the first text's.
void AddToCommon(SewAttrPathCommon& common, const CPathAttributes& object, bool first);
void AddToCommon(SewAttrPunchCommon& common, const CPunchAttributes& object, bool first);
void AddToCommon(SewAttrTextCommon& common, const CPathAttributes& letters, int lineConnectionPoint,
                 int regionConnectionPoint, bool first);

// The pair lists: the values to apply, with one apply flag per attribute. An attribute whose flag
// is clear is left as each object has it.
struct SewAttrPathPairs {
    CPathAttributes values;
    CPathAttrSet apply;
    // The region colour goes to a region-colour command of its own, executed first.
    BOOL applyRegionColor = FALSE;
    int regionColor = 0;
};
struct SewAttrTextPairs {
    CPathAttributes values;
    CPathAttrSet apply;
    BOOL applyLineConnectionPoint = FALSE;
    int lineConnectionPointType = 0;
    BOOL applyRegionConnectionPoint = FALSE;
    int regionConnectionPointType = 0;
};
struct SewAttrPunchPairs {
    CPunchAttributes values;
    CPunchAttrSet apply;
};

class ISewAttrSelection {
public:
    virtual ~ISewAttrSelection() = default;

    // Whether anything is selected: the view's selected objects; the window's selected parts
    // that exist and are sewn.
    virtual BOOL HasSelection() = 0;

    // ---- what the selection is (the pane's panel groups) ----
    // The view: one record per selected object. The window: none.
    virtual void GetSelectedObjects(std::vector<SewAttrObjectKinds>& objects) = 0;
    // The view: the layout-copy tool is showing a copy. The window: FALSE.
    virtual BOOL IsLayoutCopyShown() = 0;
    // The window: the mask of the selected parts that exist and are sewn (1 text line, 2 text
    // region, 4 monogram line, 8 monogram region, 16 small text, 32 punched object, 64 outline
    // line, 128 outline region, 0x100 second region colour, 0x200 stitch object). The view: 0.
    virtual int GetSelectedPartMask() = 0;
    // The window: the selected parts' common line kind (line) or region kind (the block kind of
    // punched objects); FALSE when they differ. The view: FALSE.
    virtual BOOL GetCommonSewKind(BOOL line, int* kind) = 0;

    // ---- the values the selection has in common ----
    // The selected outlines' common region colour: TRUE with it, FALSE at the first that differs;
    // TRUE without writing when no outline is selected.
    virtual BOOL GetSelectionPathRegionColor(int* color) = 0;
    virtual void GetSelectionPathSewAttrs(SewAttrPathCommon& common) = 0;
    virtual void GetSelectionPunchSewAttrs(SewAttrPunchCommon& common) = 0;
    // While the view edits a text, the selected letters of that text.
    virtual void GetSelectionTextSewAttrs(SewAttrTextCommon& common) = 0;

    // ---- applying ----
    // Whether an outline of the selection whose region kind is satin, fill or programmable fill
    // and whose own direction type is 0 has 2000 outline points or more (holes counted); such an
    // outline cannot take direction type 1.
    virtual BOOL HasDirectionPointLimitOutline() = 0;
    // Each builds one undo step over the selected objects of its class and pushes it; an empty
    // step (no object of the class) is dropped.
    virtual void ApplySewAttrsToPaths(const SewAttrPathPairs& pairs) = 0;
    virtual void ApplySewAttrsToPunch(const SewAttrPunchPairs& pairs) = 0;
    virtual void ApplySewAttrsToTexts(const SewAttrTextPairs& pairs) = 0;
    // The device rectangle of the selected objects (the view); empty for the window.
    virtual CRect GetSelectionDeviceRect() = 0;
    // After an edit: the window hands its selected objects to the view and refreshes its frames;
    // the view does nothing.
    virtual void AfterApply() = 0;

protected:
    ISewAttrSelection() = default;
    ISewAttrSelection(const ISewAttrSelection&) = default;
    ISewAttrSelection& operator=(const ISewAttrSelection&) = default;
};
