// What the ribbon, the panes, the dialogs and the tools ask of the selection: the kinds of the
// selected objects, their common sewing, the letters of a text being point-edited (letter mode),
// groups and align units, fonts, thread charts and the frame of the group under the mouse.
#include "editor/view/HoopdeskView.h"

#include "editor/document/HoopdeskDoc.h"
#include "editor/lettering/EmbAText.h"
#include "editor/lettering/EmbDText.h"
#include "editor/lettering/EmbMText.h"
#include "editor/lettering/EmbNText.h"
#include "editor/lettering/EmbText.h"
#include "editor/lettering/Letter.h"
#include "editor/objects/base/EmbObj.h"
#include "editor/objects/path/EmbPath.h"
#include "editor/objects/punch/EmbPunch.h"
#include "editor/objects/stitchdata/EmbOne.h"

namespace {

// Derived classes count as the kind too, and a null object gives false, so callers may pass a
// pointer that can be null.
template <class Kind> bool QueryIs(CObject* object) {
    return dynamic_cast<Kind*>(object) != nullptr;
}

// The selection is not empty and every object passes.
template <class Test> BOOL QueryAll(const CObList& selection, Test test) {
    // Without this test the loop would let an empty selection pass, and a query would answer TRUE
    // with nothing selected.
    if (selection.IsEmpty())
        return false;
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

// Some object passes exactly when not every object fails. For an empty selection QueryEvery gives
// TRUE, so this gives FALSE.
template <class Test> BOOL QueryAny(const CObList& selection, Test test) {
    return !QueryEvery(selection, [&](CEmbObj* object) { return !test(object); });
}

// False for anything that is not a path, so a caller that gets true may static_cast the object to
// CEmbPath.
bool QueryIsClosedPath(CEmbObj* object) {
    auto* path = dynamic_cast<CEmbPath*>(object);
    return path && !path->IsOpen();
}

// The font rule of the standard fonts: TrueType, or the built-in and monogram ranges without the
// two fonts that cannot be stitched as the others.
bool QueryIsStandardFont(int font) {
    if (font == -1)
        return true;
    // Both ends of each range count: 94 and 400 pass, 95 and 399 do not. 24 and 28 lie inside the
    // first range and are taken out again below.
    const bool inRange = (font >= 0 && font <= 94) || (font >= 400 && font <= 599);
    return inRange && font != 24 && font != 28;
}

} // namespace

BOOL CHoopdeskView::IsStampToolCurrent() const {
    const int tool = m_pTools->m_nCurrentTool;
    return tool == TOOL_STAMP_SET || tool == TOOL_STAMP_EDIT;
}

// Null means no letter mode: either no object is being edited or the edited one is not a text. The
// text queries below use this to choose between the selected letters and the selected objects.
CEmbText* CHoopdeskView::GetLetterModeText() const {
    return dynamic_cast<CEmbText*>(m_pEditObj);
}

// ---- object kinds ----

BOOL CHoopdeskView::SelectionIsAllStitchObjects() const {
    // With the split tool the answer is FALSE whatever is selected.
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

BOOL CHoopdeskView::SelectionSupportsRegionColor2() const {
    return !IsStampToolCurrent() && QueryAll(m_SelectList, [](CEmbObj* object) {
        // This test must come first, as the static_cast below relies on the object being a path.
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
    // An object that is not a path fails the whole query, and so does an empty selection.
    return QueryAll(m_SelectList, [kind](CEmbObj* object) {
        auto* path = dynamic_cast<CEmbPath*>(object);
        return path && int(path->GetLineKind()) == kind;
    });
}

BOOL CHoopdeskView::SelectionHasAnyRegionKind(int kind1, int kind2, int kind3) const {
    // Uses QueryEvery, so an empty selection answers TRUE, unlike SelectionHasLineKind. A caller
    // that needs an object must check for one itself. Open paths fail whatever their region kind.
    return QueryEvery(m_SelectList, [=](CEmbObj* object) {
        if (!QueryIsClosedPath(object))
            return false;
        const int kind = int(static_cast<CEmbPath*>(object)->GetRegionKind());
        return kind == kind1 || kind == kind2 || kind == kind3;
    });
}

BOOL CHoopdeskView::SelectionHasRegionKind(int kind) const {
    // Passing one kind three times reduces the three-way test to a single comparison.
    return SelectionHasAnyRegionKind(kind, kind, kind);
}

BOOL CHoopdeskView::SelectionHasPunchKind(int kind) const {
    // As with the region kinds, an empty selection answers TRUE.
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
    // The order decides which rule applies: a stamp tool wins over letter mode, and letter mode
    // wins over the selection. While a text is being edited, m_SelectList is not looked at, and
    // m_SelectPointArray is read as that text's selected letters.
    if (IsStampToolCurrent())
        return false;
    if (CEmbText* target = GetLetterModeText())
        return letterTest(target, m_SelectPointArray);
    return QueryAll(m_SelectList, objectTest);
}

BOOL CHoopdeskView::SelectionTextHasLineKind(int kind) const {
    return QueryTexts(
        [kind](CEmbText* text, const CDWordArray& letters) {
            int value = 0;
            // The value counts only if the getter succeeds, hence the order of the tests. With
            // kind 0 the initial 0 would otherwise match after a failed call. No selected letters
            // means FALSE.
            return !letters.IsEmpty() && text->GetSelLineKind(letters, &value) && value == kind;
        },
        [kind](CEmbObj* object) {
            auto* text = dynamic_cast<CEmbText*>(object);
            int value = 0;
            return text && text->GetAllLineKind(&value) && value == kind;
        });
}

BOOL CHoopdeskView::SelectionTextHasRegionKind(int kind) const {
    return QueryTexts(
        [kind](CEmbText* text, const CDWordArray& letters) {
            int value = 0;
            // Same order as for the line kind: letters present, getter successful, then the
            // comparison.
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
            BOOL on = FALSE;
            // Two separate answers are needed here: the getter must succeed, and the flag it fills
            // in must be on.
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
            // An edited text with no letter selected answers FALSE, even if its regions are sewn.
            return !letters.IsEmpty() && text->GetSelRegionSew(letters, &on) && on;
        },
        [](CEmbObj* object) {
            auto* text = dynamic_cast<CEmbText*>(object);
            BOOL on = FALSE;
            return text && text->GetAllRegionSew(&on) && on;
        });
}

BOOL CHoopdeskView::SelectionIsAllText() const {
    // The target is already known to be a text, so in letter mode it is enough that a letter is
    // selected.
    return QueryTexts([](CEmbText*, const CDWordArray& letters) { return !letters.IsEmpty(); },
                      QueryIs<CEmbText>);
}

BOOL CHoopdeskView::SelectionIsAllPlainText() const {
    // Plain here means any text class except CEmbSText; monograms and path texts pass.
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

// Accepts CEmbSText objects, and CEmbAText objects whose IsFromSmallText holds. One test serves
// both modes, so letter mode adds just the need for a selected letter.
BOOL CHoopdeskView::SelectionIsAllPathOrShapeText() const {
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
        // One letter outside the standard fonts rejects the text; a text without letters passes.
        for (int i = 0; i < text->GetLetterCount(); ++i)
            if (!QueryIsStandardFont(text->GetLetter(i)->m_FontID))
                return false;
        return true;
    };
    return QueryTexts(
        [](CEmbText* text, const CDWordArray& letters) {
            // The array entries are letter indexes into the target. Unlike the other letter-mode
            // tests, this one answers TRUE when no letter is selected.
            for (INT_PTR i = 0; i < letters.GetSize(); ++i)
                if (!QueryIsStandardFont(text->GetLetter(int(letters[i]))->m_FontID))
                    return false;
            return true;
        },
        allLetters);
}

BOOL CHoopdeskView::SelectionIsAllNText() const {
    // In letter mode the edited text alone decides, whether or not letters are selected. The stamp
    // tools are not checked here.
    if (GetLetterModeText())
        return QueryIs<CEmbNText>(m_pEditObj);
    return QueryAll(m_SelectList, QueryIs<CEmbNText>);
}

BOOL CHoopdeskView::SelectionTextsHaveSewnLetters() const {
    if (GetLetterModeText())
        return false;
    // CEmbSText objects are refused before HasSewnLetter is asked, so one of them in the selection
    // makes the answer FALSE.
    return QueryAll(m_SelectList, [](CEmbObj* object) {
        auto* text = dynamic_cast<CEmbText*>(object);
        return text && !QueryIs<CEmbSText>(object) && text->HasSewnLetter();
    });
}

BOOL CHoopdeskView::SelectionHasNoSpecialText() const {
    // Tests for the absence of three kinds, so objects that are not texts, such as paths, pass
    // too. An empty selection still fails, through QueryAll.
    const auto plain = [](CEmbObj* object) {
        return !QueryIs<CEmbAText>(object) && !QueryIs<CEmbMText>(object) && !QueryIs<CEmbSText>(object);
    };
    if (GetLetterModeText())
        return plain(m_pEditObj);
    return QueryAll(m_SelectList, plain);
}

BOOL CHoopdeskView::SelectionHasPathTextFit(int alignment) const {
    if (GetLetterModeText())
        return false;
    // One path text with this alignment is enough; other objects in the selection do not spoil the
    // answer.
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
    // Null unless exactly one object is selected and the select tool is current. The three queries
    // below pass the result straight to a dynamic_cast, which turns null into FALSE.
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
    // A single object must be a path text. Two objects must be a path text and the very path it is
    // fitted to, so a path text next to some other path answers FALSE.
    const INT_PTR count = m_SelectList.GetCount();
    if (count == 1)
        return QueryIs<CEmbAText>(m_SelectList.GetHead());
    if (count != 2)
        return false;
    CObject* first = m_SelectList.GetHead();
    CObject* second = m_SelectList.GetTail();
    // The selection order is not fixed, so both are tried: the first turn takes the head as the
    // text and the tail as the path, the second swaps them.
    for (int turn = 0; turn < 2; ++turn, std::swap(first, second)) {
        auto* text = dynamic_cast<CEmbAText*>(first);
        auto* path = dynamic_cast<CEmbPath*>(second);
        if (text && path && path->GetFittedText() && path->GetFittedText()->GetTextObject() == text)
            return true;
    }
    return false;
}

BOOL CHoopdeskView::CanFitNTextToPath() const {
    // Here the path must still be free: a CEmbNText and a path, in either order, pass only if the
    // path has no fitted text yet. CanFitTextToPath needs the opposite for its pair, a path that
    // already carries the text.
    if (m_SelectList.GetCount() != 2)
        return false;
    CObject* first = m_SelectList.GetHead();
    CObject* second = m_SelectList.GetTail();
    for (int turn = 0; turn < 2; ++turn, std::swap(first, second)) {
        auto* path = dynamic_cast<CEmbPath*>(second);
        if (QueryIs<CEmbNText>(first) && path && !path->GetFittedText())
            return true;
    }
    return false;
}
