// What the ribbon, the panes, the dialogs and the tools ask of the selection: the kinds of the
// selected objects, their common sewing, the letters of a text being point-edited (letter mode),
// groups and align units, fonts, thread charts and the frame of the group under the mouse.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "charts/ColData.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// A null pointer gives false, so callers may pass the result of a lookup that found nothing.
template <class Kind> bool QueryIs(CObject* object) {
    return dynamic_cast<Kind*>(object) != nullptr;
}

// The selection is not empty and every object passes.
template <class Test> BOOL QueryAll(const CObList& selection, Test test) {
    if (selection.IsEmpty())
        return false;
    // The cast is unchecked: a list given to these helpers must hold CEmbObj objects and nothing
    // else. The walk stops at the first object that fails.
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        if (!test(static_cast<CEmbObj*>(selection.GetNext(pos))))
            return false;
    return true;
}

// Every object passes; TRUE for an empty selection.
template <class Test> BOOL QueryEvery(const CObList& selection, Test test) {
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        if (!test(static_cast<CEmbObj*>(selection.GetNext(pos))))
            return false;
    return true;
}

// Some object passes exactly when not every object fails. An empty list gives FALSE, since
// QueryEvery answers TRUE for it.
template <class Test> BOOL QueryAny(const CObList& selection, Test test) {
    return !QueryEvery(selection, [&](CEmbObj* object) { return !test(object); });
}

bool QueryIsClosedPath(CEmbObj* object) {
    auto* path = dynamic_cast<CEmbPath*>(object);
    return path && !path->IsOpen();
}

// The font rule of the standard fonts: TrueType, or the built-in and monogram ranges without the
// two fonts that cannot be stitched as the others.
bool QueryIsStandardFont(int font) {
    // Id -1 stands for TrueType. Of the others, 0 to 94 and 400 to 599 pass except 24 and 28; ids
    // such as 95, 300 or 600 fail.
    if (font == -1)
        return true;
    const bool inRange = (font >= 0 && font <= 94) || (font >= 400 && font <= 599);
    return inRange && font != 24 && font != 28;
}

} // namespace

// Many of the kind queries below answer FALSE while one of these two tools is current, whatever is
// selected.
BOOL CHoopdeskView::IsStampToolCurrent() const {
    const int tool = m_pTools->m_nCurrentTool;
    return tool == TOOL_STAMP_SET || tool == TOOL_STAMP_EDIT;
}

// Null when nothing is being edited and also when the edited object is not a text, so a path under
// point editing does not count as letter mode.
CEmbText* CHoopdeskView::GetLetterModeText() const {
    return dynamic_cast<CEmbText*>(m_pEditObj);
}

// ---- object kinds ----

BOOL CHoopdeskView::SelectionIsAllStitchObjects() const {
    if (m_pTools->m_nCurrentTool == TOOL_SPLIT)
        return false;
    return QueryAll(m_SelectList, QueryIs<CEmbOne>);
}

BOOL CHoopdeskView::SelectionIsAllPaths() const {
    return !IsStampToolCurrent() && QueryAll(m_SelectList, QueryIs<CEmbPath>);
}

BOOL CHoopdeskView::SelectionIsAllClosedPaths() const {
    return !IsStampToolCurrent() && QueryAll(m_SelectList, QueryIsClosedPath);
}

// The closed-path test comes first because it also proves the type that the unchecked cast after
// it relies on.
BOOL CHoopdeskView::SelectionSupportsRegionColor2() const {
    return !IsStampToolCurrent() && QueryAll(m_SelectList, [](CEmbObj* object) {
        if (!QueryIsClosedPath(object))
            return false;
        const RegionSewKind kind = static_cast<CEmbPath*>(object)->GetRegionKind();
        return kind == REGION_SATIN || kind == REGION_FILL || kind == REGION_PROG;
    });
}

BOOL CHoopdeskView::SelectionIsAllPunch() const {
    return !IsStampToolCurrent() && QueryAll(m_SelectList, QueryIs<CEmbPunch>);
}

BOOL CHoopdeskView::SelectionHasLineKind(int kind) const {
    return QueryAll(m_SelectList, [kind](CEmbObj* object) {
        auto* path = dynamic_cast<CEmbPath*>(object);
        return path && int(path->GetLineKind()) == kind;
    });
}

// Built on QueryEvery, so an empty selection answers TRUE, as it does in SelectionHasPunchKind;
// SelectionHasLineKind answers FALSE there. To test fewer than three kinds, repeat one, as
// SelectionHasRegionKind does.
BOOL CHoopdeskView::SelectionHasAnyRegionKind(int kind1, int kind2, int kind3) const {
    return QueryEvery(m_SelectList, [=](CEmbObj* object) {
        if (!QueryIsClosedPath(object))
            return false;
        const int kind = int(static_cast<CEmbPath*>(object)->GetRegionKind());
        return kind == kind1 || kind == kind2 || kind == kind3;
    });
}

BOOL CHoopdeskView::SelectionHasRegionKind(int kind) const {
    return SelectionHasAnyRegionKind(kind, kind, kind);
}

BOOL CHoopdeskView::SelectionHasPunchKind(int kind) const {
    return QueryEvery(m_SelectList, [kind](CEmbObj* object) {
        auto* punch = dynamic_cast<CEmbPunch*>(object);
        return punch && punch->GetBlockKind() == kind;
    });
}

// ---- texts ----

// The letter-mode rule (the target and its selected letters) or the selection rule of a text
// query; the stamp tools answer FALSE.
template <class LetterTest, class ObjectTest>
BOOL CHoopdeskView::QueryTexts(LetterTest letterTest, ObjectTest objectTest) const {
    // The order decides who answers: stamp tools first, then the text being edited, then the
    // selection. In letter mode the selection list is not consulted, and the point array holds
    // indexes of letters within the text.
    if (IsStampToolCurrent())
        return false;
    if (CEmbText* target = GetLetterModeText())
        return letterTest(target, m_SelectPointArray);
    return QueryAll(m_SelectList, objectTest);
}

BOOL CHoopdeskView::SelectionTextHasLineKind(int kind) const {
    return QueryTexts(
        [kind](CEmbText* text, const CDWordArray& letters) {
            // The value counts only after the getter succeeds, so the starting 0 cannot pass for a
            // real answer when kind 0 is asked for.
            int value = 0;
            return !letters.IsEmpty() && text->GetSelLineKind(letters, &value) && value == kind;
        },
        [kind](CEmbObj* object) {
            // Each text is asked separately, so several texts pass only if every one of them
            // reports the wanted kind; an object that is not a text fails the whole query.
            auto* text = dynamic_cast<CEmbText*>(object);
            int value = 0;
            return text && text->GetAllLineKind(&value) && value == kind;
        });
}

BOOL CHoopdeskView::SelectionTextHasRegionKind(int kind) const {
    return QueryTexts(
        [kind](CEmbText* text, const CDWordArray& letters) {
            int value = 0;
            return !letters.IsEmpty() && text->GetSelRegionKind(letters, &value) && value == kind;
        },
        [kind](CEmbObj* object) {
            auto* text = dynamic_cast<CEmbText*>(object);
            int value = 0;
            return text && text->GetAllRegionKind(&value) && value == kind;
        });
}

BOOL CHoopdeskView::SelectionTextLineSewOn() const {
    return QueryTexts(
        [](CEmbText* text, const CDWordArray& letters) {
            // Two things must hold: the getter succeeds and the flag it delivers is on. A failed
            // read therefore gives the same FALSE as sewing that is switched off.
            BOOL on = FALSE;
            return !letters.IsEmpty() && text->GetSelLineSew(letters, &on) && on;
        },
        [](CEmbObj* object) {
            auto* text = dynamic_cast<CEmbText*>(object);
            BOOL on = FALSE;
            return text && text->GetAllLineSew(&on) && on;
        });
}

BOOL CHoopdeskView::SelectionTextRegionSewOn() const {
    return QueryTexts(
        [](CEmbText* text, const CDWordArray& letters) {
            BOOL on = FALSE;
            return !letters.IsEmpty() && text->GetSelRegionSew(letters, &on) && on;
        },
        [](CEmbObj* object) {
            auto* text = dynamic_cast<CEmbText*>(object);
            BOOL on = FALSE;
            return text && text->GetAllRegionSew(&on) && on;
        });
}

// In letter mode the target is already known to be a text, so it is enough that at least one
// letter is selected.
BOOL CHoopdeskView::SelectionIsAllText() const {
    return QueryTexts([](CEmbText*, const CDWordArray& letters) { return !letters.IsEmpty(); },
                      QueryIs<CEmbText>);
}

// CEmbSText passes the CEmbText test as well, so it has to be ruled out explicitly in both rules.
BOOL CHoopdeskView::SelectionIsAllPlainText() const {
    return QueryTexts([](CEmbText* text, const CDWordArray& letters) { return !letters.IsEmpty() && !QueryIs<CEmbSText>(text); },
                      [](CEmbObj* object) { return QueryIs<CEmbText>(object) && !QueryIs<CEmbSText>(object); });
}

BOOL CHoopdeskView::SelectionIsAllNonMonogramText() const {
    return QueryTexts([](CEmbText* text, const CDWordArray& letters) { return !letters.IsEmpty() && !QueryIs<CEmbMText>(text); },
                      [](CEmbObj* object) { return QueryIs<CEmbText>(object) && !QueryIs<CEmbMText>(object); });
}

BOOL CHoopdeskView::SelectionIsAllMonogram() const {
    return QueryTexts([](CEmbText* text, const CDWordArray& letters) { return !letters.IsEmpty() && QueryIs<CEmbMText>(text); },
                      QueryIs<CEmbMText>);
}

BOOL CHoopdeskView::SelectionIsAllPathOrShapeText() const {
    // One test serves both rules: a CEmbSText qualifies directly, a CEmbAText only when it reports
    // that it came from a small text.
    const auto isShapeText = [](CEmbObj* object) {
        if (QueryIs<CEmbSText>(object))
            return true;
        auto* pathText = dynamic_cast<CEmbAText*>(object);
        return pathText && pathText->IsFromSmallText();
    };
    return QueryTexts([&](CEmbText* text, const CDWordArray& letters) { return !letters.IsEmpty() && isShapeText(text); },
                      isShapeText);
}

BOOL CHoopdeskView::SelectionUsesStandardFonts() const {
    const auto allLetters = [](CEmbObj* object) {
        auto* text = dynamic_cast<CEmbText*>(object);
        if (!text)
            return false;
        for (int i = 0; i < text->GetLetterCount(); ++i)
            if (!QueryIsStandardFont(text->GetLetter(i)->m_FontID))
                return false;
        return true;
    };
    // Letter mode checks just the selected letters, and with none selected it answers TRUE, unlike
    // the text queries above. Outside letter mode every letter of every selected text is checked,
    // and an empty selection answers FALSE.
    return QueryTexts(
        [](CEmbText* text, const CDWordArray& letters) {
            for (INT_PTR i = 0; i < letters.GetSize(); ++i)
                if (!QueryIsStandardFont(text->GetLetter(int(letters[i]))->m_FontID))
                    return false;
            return true;
        },
        allLetters);
}

// Text to outlines needs letters that sew something: a letter with neither sewing on would leave
// its text with nothing to become.
BOOL CHoopdeskView::SelectionIsAllConvertibleText() const {
    // Any object under editing blocks the conversion, not just a text.
    if (m_pEditObj)
        return false;
    return QueryAll(m_SelectList, [](CEmbObj* object) {
        auto* text = dynamic_cast<CEmbText*>(object);
        if (!text || QueryIs<CEmbSText>(text))
            return false;
        // One letter with its region or line sewn is enough for the text to pass. A text without
        // letters falls through to false.
        for (int i = 0; i < text->GetLetterCount(); ++i) {
            const CLetter* letter = text->GetLetter(i);
            if (letter && (letter->m_RegionSew || letter->m_LineSew))
                return true;
        }
        return false;
    });
}

// Letter mode judges the edited text alone, even with no letter selected; the selection list
// counts only outside it.
BOOL CHoopdeskView::SelectionIsAllNText() const {
    if (GetLetterModeText())
        return QueryIs<CEmbNText>(m_pEditObj);
    return QueryAll(m_SelectList, QueryIs<CEmbNText>);
}

BOOL CHoopdeskView::SelectionTextsHaveSewnLetters() const {
    if (GetLetterModeText())
        return false;
    return QueryAll(m_SelectList, [](CEmbObj* object) {
        auto* text = dynamic_cast<CEmbText*>(object);
        return text && !QueryIs<CEmbSText>(object) && text->HasSewnLetter();
    });
}

BOOL CHoopdeskView::SelectionHasNoSpecialText() const {
    // Objects that are not texts count as plain too, so a selection of paths passes. An empty
    // selection still fails, through QueryAll.
    const auto plain = [](CEmbObj* object) {
        return !QueryIs<CEmbAText>(object) && !QueryIs<CEmbMText>(object) && !QueryIs<CEmbSText>(object);
    };
    if (GetLetterModeText())
        return plain(m_pEditObj);
    return QueryAll(m_SelectList, plain);
}

// A single path text with this alignment is enough; the other selected objects may be of any kind.
BOOL CHoopdeskView::SelectionHasPathTextFit(int alignment) const {
    if (GetLetterModeText())
        return false;
    return QueryAny(m_SelectList, [alignment](CEmbObj* object) {
        auto* text = dynamic_cast<CEmbAText*>(object);
        return text && text->GetHAlign() == alignment;
    });
}

BOOL CHoopdeskView::SelectionHasPathTextFit4() const {
    return SelectionHasPathTextFit(CEmbAText::AlignSpaced);
}

BOOL CHoopdeskView::SelectionHasPathTextFit3() const {
    return SelectionHasPathTextFit(CEmbAText::AlignScaled);
}

// ---- one selected object with the select tool ----

CEmbObj* CHoopdeskView::GetOnlySelectedWithSelectTool() const {
    // Null unless exactly one object is selected and the select tool is current. The callers feed
    // the result to a dynamic cast, which turns null into a plain FALSE.
    if (m_SelectList.GetCount() != 1 || m_pTools->m_nCurrentTool != TOOL_SELECT)
        return nullptr;
    return static_cast<CEmbObj*>(m_SelectList.GetHead());
}

BOOL CHoopdeskView::SelectionIsOneTextWithoutEnvelope() const {
    auto* text = dynamic_cast<CEmbText*>(GetOnlySelectedWithSelectTool());
    return text && !text->IsFrame();
}

BOOL CHoopdeskView::SelectionIsOneShapeText() const {
    return QueryIs<CEmbSText>(GetOnlySelectedWithSelectTool());
}

BOOL CHoopdeskView::SelectionIsOneMonogram() const {
    return QueryIs<CEmbMText>(GetOnlySelectedWithSelectTool());
}

// ---- text on a path ----

BOOL CHoopdeskView::CanFitTextToPath() const {
    // A path text alone qualifies. Of two objects, one must be a path text and the other the very
    // path that it is already fitted to; any other count fails.
    const INT_PTR count = m_SelectList.GetCount();
    if (count == 1)
        return QueryIs<CEmbAText>(m_SelectList.GetHead());
    if (count != 2)
        return false;
    CObject* first = m_SelectList.GetHead();
    CObject* second = m_SelectList.GetTail();
    // The list order depends on how the objects were selected, so the second turn tries the same
    // pair with the roles exchanged.
    for (int turn = 0; turn < 2; ++turn, std::swap(first, second)) {
        auto* text = dynamic_cast<CEmbAText*>(first);
        auto* path = dynamic_cast<CEmbPath*>(second);
        if (text && path && path->GetFittedText() && path->GetFittedText()->GetTextObject() == text)
            return true;
    }
    return false;
}

BOOL CHoopdeskView::CanFitNTextToPath() const {
    if (m_SelectList.GetCount() != 2)
        return false;
    CObject* first = m_SelectList.GetHead();
    CObject* second = m_SelectList.GetTail();
    for (int turn = 0; turn < 2; ++turn, std::swap(first, second)) {
        auto* path = dynamic_cast<CEmbPath*>(second);
        // The reverse condition of CanFitTextToPath: here the path must not carry a text yet.
        if (QueryIs<CEmbNText>(first) && path && !path->GetFittedText())
            return true;
    }
    return false;
}

// ---- deformed texts, groups and align units ----

BOOL CHoopdeskView::GetSelectionDeformKind(int& kind) const {
    // The output is written only on success; on FALSE the caller's variable keeps its old value.
    if (m_SelectList.IsEmpty())
        return FALSE;
    // The -1 means that no text has been read yet. With deform kinds 2, 2 and 3 the first sets the
    // common kind, the second agrees and the third ends the walk with FALSE.
    int common = -1;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* text = dynamic_cast<CEmbDText*>(m_SelectList.GetNext(pos));
        if (!text || (common != -1 && text->GetDeformKind() != common))
            return FALSE;
        common = text->GetDeformKind();
    }
    kind = common;
    return TRUE;
}

namespace {

// Comparing root groups makes members of different nested subgroups count as one group. Both a
// null object and an ungrouped one give null.
CGroupObject* QueryRootGroupOf(CEmbObj* object) {
    CGroupObject* group = object ? object->GetGroup() : nullptr;
    return group ? group->GetRootGroup() : nullptr;
}

// The object that stands for the object when the selection is aligned: an outline in a doughnut
// its root, a text on a path its path's root, any other object itself.
CEmbObj* QueryAlignUnitOf(CEmbObj* object) {
    // A path text without a path stands for itself, as does a path outside any doughnut.
    if (auto* text = dynamic_cast<CEmbAText*>(object))
        return text->GetPath() ? text->GetPath()->GetDoughnutRoot() : object;
    if (auto* path = dynamic_cast<CEmbPath*>(object))
        return path->IsInDoughnut() ? path->GetDoughnutRoot() : object;
    return object;
}

} // namespace

BOOL CHoopdeskView::SelectionIsOneGroup() const {
    if (m_SelectList.GetCount() < 2)
        return FALSE;
    CGroupObject* root = QueryRootGroupOf(static_cast<CEmbObj*>(m_SelectList.GetHead()));
    // The root must exist: without that test, several ungrouped objects would all share a null
    // root and pass as a group.
    return root && QueryAll(m_SelectList, [root](CEmbObj* object) { return QueryRootGroupOf(object) == root; });
}

// Tells whether the object belongs with what is already selected. An empty selection accepts
// anything, while any entry in the group list refuses.
BOOL CHoopdeskView::SelectionInOneGroup(CEmbObj* object) const {
    if (m_SelectList.IsEmpty())
        return TRUE;
    if (!m_SelectGroupList.IsEmpty())
        return FALSE;
    // A null root is allowed here, unlike in SelectionIsOneGroup: an ungrouped object matches a
    // selection made up of ungrouped objects.
    CGroupObject* root = QueryRootGroupOf(object);
    return QueryEvery(m_SelectList, [root](CEmbObj* selected) { return QueryRootGroupOf(selected) == root; });
}

// An outline, another outline of the same doughnut and a text on either one share a root and count
// as one unit. An empty selection and a single object answer TRUE.
BOOL CHoopdeskView::SelectionHasOneAlignUnit() const {
    CEmbObj* first = nullptr;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        CEmbObj* unit = QueryAlignUnitOf(static_cast<CEmbObj*>(m_SelectList.GetNext(pos)));
        if (!first)
            first = unit;
        else if (unit != first)
            return FALSE;
    }
    return TRUE;
}

// Starts from the object's own bounds and widens them by the selected members of its align unit,
// so that aligned parts are measured together.
void CHoopdeskView::GetAlignUnitRect(CRect& rect, CEmbObj* object) const {
    rect = *object->GetBoundRect();
    if (!dynamic_cast<CEmbPath*>(object) && !dynamic_cast<CEmbAText*>(object))
        return;
    // Null for a path text that has no path, because its unit is then the text itself; its own
    // bounds stand.
    auto* root = dynamic_cast<CEmbPath*>(QueryAlignUnitOf(object));
    if (!root)
        return;
    const auto widen = [&](CEmbObj* member) {
        // Members that are not selected are left out, so the result can be smaller than the whole
        // doughnut.
        if (member && IsSelected(member))
            rect.UnionRect(rect, *member->GetBoundRect());
    };
    const auto textOf = [](CEmbPath* path) -> CEmbObj* {
        return path->GetFittedText() ? path->GetFittedText()->GetTextObject() : nullptr;
    };
    // The root and its text are added by hand, then each member with its own text. Adding the same
    // rectangle twice would not change the union.
    widen(root);
    widen(textOf(root));
    CObList members;
    root->GetDoughnutMembers(members);
    for (POSITION pos = members.GetHeadPosition(); pos;) {
        auto* member = static_cast<CEmbPath*>(members.GetNext(pos));
        widen(member);
        widen(textOf(member));
    }
}

// ---- fonts and letters ----

BOOL CHoopdeskView::SelectionUsesOneTrueTypeFont() const {
    // The current tool decides what is asked: the selected texts, the selected letters of the
    // edited text, or the default font for a text still to be typed. Other tools answer FALSE.
    switch (m_pTools->m_nCurrentTool) {
    case TOOL_SELECT: {
        CString first;
        bool any = false;
        return QueryAll(m_SelectList, [&](CEmbObj* object) {
                   auto* text = dynamic_cast<CEmbText*>(object);
                   CString face;
                   if (!text || !text->GetAllTTFFaceName(face))
                       return false;
                   // The first text sets the face to compare with. Each text must first report one
                   // face for all its letters, so a text for which that fails ends the query.
                   if (!any) {
                       first = face;
                       any = true;
                   }
                   return face == first;
               });
    }
    case TOOL_POINT_EDIT:
    case TOOL_POINT_EDIT_FROM_SELECT: {
        CEmbText* text = GetLetterModeText();
        return text && !m_SelectPointArray.IsEmpty() && text->IsSelSameTTFFace(m_SelectPointArray);
    }
    case TOOL_TEXT:
    case TOOL_MONOGRAM: {
        const CHoopdeskDoc* document = GetHoopdeskDoc();
        // In the document's text defaults, index 0 belongs to the text tool and index 2 to the
        // monogram tool; a font type of -1 means TrueType.
        const int kind = m_pTools->m_nCurrentTool == TOOL_TEXT ? 0 : 2;
        return document && document->m_TextDefaults.m_nFontType[kind] == -1;
    }
    default:
        return FALSE;
    }
}

BOOL CHoopdeskView::SelectionEdgeHasLineSew() const {
    // The first pass finds the outermost object on each side, the second asks whether any of these
    // has line sewing there. One such side is enough for TRUE.
    CEmbObj* edges[4] = {nullptr, nullptr, nullptr, nullptr}; // left, top, right, bottom
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(m_SelectList.GetNext(pos));
        const CRect bound = *object->GetBoundRect();
        // The first object takes all four sides, so later comparisons need no null checks. They
        // are strict: of two objects with the same left edge, the earlier one in the list keeps
        // the side.
        if (!edges[0]) {
            std::fill(std::begin(edges), std::end(edges), object);
            continue;
        }
        if (bound.left < edges[0]->GetBoundRect()->left)
            edges[0] = object;
        if (bound.top < edges[1]->GetBoundRect()->top)
            edges[1] = object;
        if (bound.right > edges[2]->GetBoundRect()->right)
            edges[2] = object;
        if (bound.bottom > edges[3]->GetBoundRect()->bottom)
            edges[3] = object;
    }
    for (int side = 0; side < 4; ++side) {
        CEmbObj* object = edges[side];
        // Reached only with an empty selection, since the first object fills every side.
        if (!object)
            return FALSE;
        if (auto* path = dynamic_cast<CEmbPath*>(object)) {
            if (path->GetLineSew())
                return TRUE;
        } else if (auto* text = dynamic_cast<CEmbText*>(object)) {
            int flags[4] = {0, 0, 0, 0};
            // The flags come back in the same order as the edges, left, top, right, bottom, so the
            // side index picks the right one. A text sewn on its left edge does not count if it is
            // outermost only on the right.
            text->GetEdgeLineSewFlags(&flags[0], &flags[1], &flags[2], &flags[3]);
            if (flags[side])
                return TRUE;
        }
    }
    return FALSE;
}

void CHoopdeskView::GetSelectedTextLetters(CWordArray& codes) const {
    // Cleared before any check, so that every early return leaves an empty list rather than the
    // caller's old codes.
    codes.RemoveAll();
    if (m_SelectList.GetCount() != 1)
        return;
    auto* text = dynamic_cast<CEmbText*>(m_SelectList.GetHead());
    if (!text)
        return;
    const int count = text->GetLetterCount();
    for (int i = 0; i < count; ++i) {
        const CLetter* letter = text->GetLetter(i);
        int code = letter->m_Code;
        // Monogram fonts keep their letters' codes shifted by their place in the monogram.
        if (letter->m_FontID >= 400 && letter->m_FontID <= 499) {
            // A lone letter is shifted back by 32. Of two letters the second loses 64; of three
            // the second loses 32 and the third 64, and the first letter of several keeps its
            // code. A stored 97 thus gives 65 for a lone letter, as does 129 in third place.
            if (count == 1)
                code -= 32;
            else if (i == 1)
                code -= count == 2 ? 64 : 32;
            else if (i > 1)
                code -= 64;
        }
        codes.Add(WORD(code));
    }
}

namespace {

// A font allows the region (kind 0) or the line (kind 1) of its letters to be sewn as one.
bool QueryFontAllowsPart(int font, int partKind) {
    if ((font >= 300 && font <= 399) || font == 24 || font == 28)
        return false;
    // TrueType is where the two kinds differ: font -1 may have its regions sewn as one, but the
    // line rule starts at 0 and refuses it.
    if (partKind == 0)
        return font == -1 || font < 600;
    return font >= 0 && font <= 599;
}

// The text's present parts of the kind follow each other in the sewing order, in one colour,
// and every letter's font allows the kind.
bool QueryTextPartsContiguous(CEmbText* text, const CSewOrderList& order, int partKind) {
    // Every letter's font is checked, including letters whose parts do not appear in the sewing
    // order.
    for (int i = 0; i < text->GetLetterCount(); ++i)
        if (!QueryFontAllowsPart(text->GetLetter(i)->m_FontID, partKind))
            return false;
    // The run begins at the first matching part and ends at the next element that does not match;
    // a matching part after that means a gap. Order X, T, T, X passes, T, X, T fails. A text with
    // no matching part passes.
    bool started = false, ended = false, coloured = false;
    UINT colour = 0;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        // Part numbers pair up by letter: even is the region, odd the line, so part 5 is the line
        // of letter 2. The text's other kind counts as foreign: for regions, order 0, 2, 1, 3
        // passes, while 0, 1, 2, 3 fails because part 1 interrupts.
        const bool ours =
            element.m_pObject == text && element.m_nPart % 2 == partKind && element.m_nPart / 2 < text->GetLetterCount() &&
            element.IsPresent();
        if (!ours) {
            ended = ended || started;
            continue;
        }
        if (ended)
            return false;
        started = true;
        const UINT partColour = text->GetPartColor(element.m_nPart);
        // The colour is compared with the previous matching part, so one change anywhere in the
        // run is enough to fail.
        if (coloured && partColour != colour)
            return false;
        colour = partColour;
        coloured = true;
    }
    return true;
}

} // namespace

BOOL CHoopdeskView::SelectionTextPartsContiguous(int partKind) const {
    const CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return FALSE;
    const CSewOrderList& order = document->m_SewOrderList;
    // An edited object takes precedence over the selection, and one that is not a text answers
    // FALSE. The whole text is judged here, not just its selected letters.
    if (m_pEditObj) {
        auto* text = dynamic_cast<CEmbText*>(m_pEditObj);
        return text && QueryTextPartsContiguous(text, order, partKind);
    }
    if (!m_SelectList.IsEmpty())
        return QueryEvery(m_SelectList, [&](CEmbObj* object) {
            auto* text = dynamic_cast<CEmbText*>(object);
            return text && QueryTextPartsContiguous(text, order, partKind);
        });
    // With nothing selected there are no parts to examine, so the default font of the text or
    // monogram tool decides alone.
    const int tool = m_pTools->m_nCurrentTool;
    if (tool != TOOL_TEXT && tool != TOOL_MONOGRAM)
        return FALSE;
    return QueryFontAllowsPart(document->m_TextDefaults.m_nFontType[tool == TOOL_TEXT ? 0 : 2], partKind);
}

// ---- texts with frames, line starts, cut lines, valid regions ----

BOOL CHoopdeskView::SelectionHasEnvelopeText() const {
    return QueryAny(m_SelectList, [](CEmbObj* object) {
        auto* text = dynamic_cast<CEmbText*>(object);
        return text && text->IsFrame();
    });
}

BOOL CHoopdeskView::SelectionHasFramedModeText() const {
    return QueryAny(m_SelectList, [](CEmbObj* object) {
        auto* text = dynamic_cast<CEmbText*>(object);
        // The frame mode is read only for a text that has a frame; one without fails before that.
        return text && text->IsFrame() && text->GetFrameMode();
    });
}

BOOL CHoopdeskView::SelectionHasLineStarts() const {
    return QueryAny(m_SelectList, [](CEmbObj* object) {
        auto* text = dynamic_cast<CEmbText*>(object);
        return text && !text->GetLineStarts().empty();
    });
}

BOOL CHoopdeskView::SelectionHasCutLine() const {
    return QueryAny(m_SelectList, [](CEmbObj* object) { return object->IsCutLine() != FALSE; });
}

BOOL CHoopdeskView::SelectionIsAllValidClosedPaths() const {
    return QueryAll(m_SelectList, [](CEmbObj* object) {
        // The region is asked for its validity only after the object has proved to be a closed
        // path, which the cast depends on.
        return QueryIsClosedPath(object) && !static_cast<CEmbPath*>(object)->IsRegionInvalid();
    });
}

// ---- thread charts ----

BOOL CHoopdeskView::ChartHoldsSelectionColors(const CColData& colors, int chart, int part) const {
    // Collects the thread ids in use for the given part, then requires the chart to contain each
    // of them. Duplicate ids do no harm and are simply looked up again.
    std::vector<UINT> wanted;
    const auto collect = [&](CEmbObj* object, int objectPart) {
        if (auto* text = dynamic_cast<CEmbText*>(object)) {
            // A text contributes the asked part of every letter, numbered 2 * letter + part: for
            // part 1, letter 3 gives part 7. Other objects contribute one colour.
            for (int i = 0; i < text->GetLetterCount(); ++i)
                wanted.push_back(text->GetPartColor(2 * i + part));
        } else {
            wanted.push_back(object->GetPartColor(objectPart));
        }
    };
    CSewOrderList frames;
    // The sources are ranked and not mixed: a selection in the sewing order window comes first,
    // then selected letters in letter mode, then the selected objects.
    if (m_pFrame->HasSewingOrderWindow())
        m_pFrame->GetSewingOrderSelection(frames);
    if (!frames.IsEmpty()) {
        for (POSITION pos = frames.GetHeadPosition(); pos;)
            if (CEmbObj* object = frames.GetNext(pos).m_pObject)
                collect(object, part);
    } else if (CEmbText* text = GetLetterModeText(); text && !m_SelectPointArray.IsEmpty()) {
        for (INT_PTR i = 0; i < m_SelectPointArray.GetSize(); ++i)
            wanted.push_back(text->GetPartColor(2 * int(m_SelectPointArray[i]) + part));
    } else {
        for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
            collect(static_cast<CEmbObj*>(m_SelectList.GetNext(pos)), part);
    }
    // Without this test an empty list would be held by every chart, and the search below would
    // settle on the first one it tried.
    if (wanted.empty())
        return FALSE;
    for (UINT id : wanted) {
        bool held = false;
        for (int t = 0; t < colors.GetThreadNum(chart) && !held; ++t)
            held = colors.GetID(chart, t) == id;
        if (!held)
            return FALSE;
    }
    return TRUE;
}

int CHoopdeskView::FindChartForSelectionColors(const CColData& colors, int part) const {
    // System charts occupy the indexes below this number. The current chart is tried first so that
    // a fitting one stays, then the other charts, then the system ones. With 10 system charts out
    // of 12 and chart 3 current, the order is 3, 10, 11, then 0 to 9.
    const int systemCharts = colors.GetSysChartNum();
    const int current = colors.GetCurrentChart();
    // The range test guards the chart lookup against a current index that names no chart.
    if (current >= 0 && current < colors.GetChartNum() && ChartHoldsSelectionColors(colors, current, part))
        return current;
    for (int c = systemCharts; c < colors.GetChartNum(); ++c)
        if (ChartHoldsSelectionColors(colors, c, part))
            return c;
    for (int c = 0; c < systemCharts; ++c)
        if (ChartHoldsSelectionColors(colors, c, part))
            return c;
    return -1;
}

int CHoopdeskView::FindChartForSelectionColors(int part) const {
    const CHoopdeskDoc* document = GetHoopdeskDoc();
    // Each link may be missing; a gap anywhere in the chain gives -1, the same answer as when no
    // chart fits.
    IDesignApplication* application = document ? document->GetDesignServices().pApplication : nullptr;
    const CColData* colors = application ? application->GetColData() : nullptr;
    return colors ? FindChartForSelectionColors(*colors, part) : -1;
}

// ---- the frame of the group under the mouse ----

void CHoopdeskView::InvalidateGroupFrame(CEmbObj* object) {
    // An object passed in is remembered as the hot one. Null means the mouse has left: the swap
    // fetches the remembered object, so its frame is repainted once more, and clears the member.
    CEmbObj* hot = object;
    if (object)
        m_pHotGroupObj = object;
    else
        std::swap(hot, m_pHotGroupObj);
    CGroupObject* root = QueryRootGroupOf(hot);
    // An ungrouped object has no frame to repaint, and without a window there is nothing to
    // invalidate. The hot object has been updated by then in either case.
    if (!root || !GetSafeHwnd())
        return;
    CRect frame = root->GetGroupRect();
    // The group rectangle is logical, but InvalidateRect expects client pixels, so it is converted
    // before the strips are built.
    LogicalToDeviceRect(frame);
    // Each side starts as a rectangle without thickness and is inflated into a thin strip, which
    // leaves the group's interior unpainted. A left side at x 100 from y 50 to 80 becomes 98 to
    // 102 by 49 to 81.
    const auto edge = [this](CRect rect, int dx, int dy) {
        rect.InflateRect(dx, dy);
        InvalidateRect(&rect, FALSE);
    };
    edge(CRect(frame.left, frame.top, frame.left, frame.bottom), 2, 1);
    edge(CRect(frame.right, frame.top, frame.right, frame.bottom), 2, 1);
    edge(CRect(frame.left, frame.top, frame.right, frame.top), 1, 2);
    edge(CRect(frame.left, frame.bottom, frame.right, frame.bottom), 1, 2);
}

// ---- What the frame's tool commands test.

BOOL CHoopdeskView::IsSingleStitchObjectSelected() const {
    return m_SelectList.GetCount() == 1 && QueryIs<CEmbOne>(m_SelectList.GetHead());
}

// Searches the document's whole object list, not the selection; a missing document and an empty
// design both answer FALSE.
BOOL CHoopdeskView::DesignHasStitchObject() const {
    const CHoopdeskDoc* doc = GetHoopdeskDoc();
    return doc && QueryAny(doc->m_ObjList, QueryIs<CEmbOne>);
}

BOOL CHoopdeskView::DesignHasStampableObject() const {
    const CHoopdeskDoc* doc = GetHoopdeskDoc();
    return doc && QueryAny(doc->m_ObjList, [](CEmbObj* object) { return object->CanHaveStamps() != FALSE; });
}
