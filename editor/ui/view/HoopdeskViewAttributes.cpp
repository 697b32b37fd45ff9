// The sewing switches, kinds, colours, fonts and heights of the selected objects as the ribbon,
// the colour pane and the sewing-attribute pane read and change them: outlines, punched and
// stitch-data objects first, then texts, monograms and small texts, whose selected letters stand
// for the selection while a text is point-edited.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/AttributeCmds.h"
#include "editor/model/commands/EditCmd.h"
#include "editor/model/commands/LetterCmds.h"
#include "editor/model/commands/SewOrderCmds.h"
#include "editor/model/commands/TextCmds.h"
#include "editor/model/commands/TransformCmds.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/FontServices.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/print/sewingorder/PartChanges.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// ---- outlines, punched and stitch-data objects

// The common value of the selected objects of one class, the last in sewing order first; other
// classes never decide.
template <class Object, class Value, class Read> BOOL AttrCommonOf(const CObList& selection, Value& out, Read read) {
    // The walk runs from the tail, so the first match writes out and each later match is only
    // compared with it. With values 3, 7, 5 in list order, out becomes 5, then 7 differs and the
    // result is FALSE with out still 5. A caller must therefore not take an unchanged out as the
    // sign of disagreement.
    bool first = true;
    for (POSITION pos = selection.GetTailPosition(); pos;) {
        auto* object = dynamic_cast<Object*>(selection.GetPrev(pos));
        if (!object)
            continue;
        // Converting to the type of out before the comparison keeps both sides of the inequality
        // below in one type, whatever the read returned.
        const Value value = Value(read(*object));
        if (first) {
            out = value;
            first = false;
        } else if (value != out) {
            return FALSE;
        }
    }
    // Also reached when no selected object is of the class: the answer is then TRUE and out keeps
    // what the caller put there, so callers that care must preset it.
    return TRUE;
}

// A doughnut's hole sews no region of its own: while its owner is selected too, the owner's
// region stands for it in the region queries.
bool HeldHole(CEmbPath& path, const CObList& selection) {
    // The owner is asked for only once the path is known to be a hole. A hole whose owner is
    // missing or not selected is not held, so it then counts with its own region.
    if (!path.IsDoughnutHole())
        return false;
    CEmbPath* owner = path.GetDoughnutOwner();
    return owner && selection.Find(owner) != nullptr;
}

// Same rule as AttrCommonOf with held holes left out. With a ring of region colour 4 selected
// together with its hole of colour 9, only 4 is read and the answer is TRUE; with the hole
// selected alone, 9 is read.
template <class Value, class Read> BOOL RegionCommonOf(const CObList& selection, Value& out, Read read) {
    bool first = true;
    for (POSITION pos = selection.GetTailPosition(); pos;) {
        auto* path = dynamic_cast<CEmbPath*>(selection.GetPrev(pos));
        // The hole test searches the whole selection for the owner, so it comes after the cheap
        // class test and runs for outlines only.
        if (!path || HeldHole(*path, selection))
            continue;
        const Value value = Value(read(*path));
        if (first) {
            out = value;
            first = false;
        } else if (value != out) {
            return FALSE;
        }
    }
    return TRUE;
}

// The ribbon's sew types while parts are selected in the sewing-order window: the window appends
// one command per selected part it accepts (a text's per letter) to a new step, pushed with its
// frames kept. FALSE when no present part is selected there and the view's selection decides.
BOOL AttrFilmKindStep(CHoopdeskView& view, SewOrderKindOperation operation, int kind) {
    // The window test stands first so that the part mask is asked for only while the window
    // exists.
    if (!view.Frame().HasSewingOrderWindow() || view.Frame().GetSewingOrderSelectedPartMask(FALSE) == 0)
        return FALSE;
    auto step = std::make_unique<CAge>();
    view.Frame().AppendSewingOrderKindCommands(operation, kind, *step);
    // The step goes out even when the window accepted none of the parts, and TRUE still tells the
    // caller to stop, so a kind chosen for window parts does not also change the objects selected
    // in the view.
    view.PushEditStep(std::move(step), TRUE, FALSE, TRUE);
    return TRUE;
}

// The setter pattern: every selected object of the class from the head; make appends the
// commands of one object.
template <class Object, class Make> void AttrSetEach(CHoopdeskView& view, Make make) {
    // One CAge collects the commands of all the objects, so the whole selection changes as a
    // single edit step. Objects of other classes are passed over, and a selection without a match
    // hands over an empty step.
    auto step = std::make_unique<CAge>();
    for (POSITION pos = view.m_SelectList.GetHeadPosition(); pos;)
        if (auto* object = dynamic_cast<Object*>(view.m_SelectList.GetNext(pos)))
            make(*step, *object);
    view.PushEditStep(std::move(step));
}

// ---- texts, monograms and small texts

bool AttrIsText(CObject* object) {
    return dynamic_cast<CEmbText*>(object) != nullptr;
}
bool AttrIsMonogram(CObject* object) {
    return dynamic_cast<CEmbMText*>(object) != nullptr;
}
bool AttrIsSmallText(CObject* object) {
    // A CEmbSText qualifies by its class alone, while a text on a path qualifies only when it
    // reports that it was made from a small text. Both tests accept a null object and answer
    // false, since dynamic_cast of null gives null.
    if (dynamic_cast<CEmbSText*>(object))
        return true;
    auto* pathText = dynamic_cast<CEmbAText*>(object);
    return pathText && pathText->IsFromSmallText();
}
using AttrTextClass = bool (*)(CObject*);

// The letter-mode text of the class with letters selected; null otherwise.
CEmbText* AttrLetterTarget(const CHoopdeskView& view, AttrTextClass inClass) {
    // Null covers three cases: the edited object is no text, it is a text of another class, or no
    // letter is selected. The text getters then answer FALSE and the setters add no command.
    auto* text = dynamic_cast<CEmbText*>(view.m_pEditObj);
    if (!text || !inClass(text) || view.m_SelectPointArray.IsEmpty())
        return nullptr;
    return text;
}

// The getter rule of texts: letter mode reads the selected letters; otherwise every selected
// object must be of the class (the small-text readers pass by a text on a path that was not made
// from a small text), the last in sewing order first. read(text, letters or null, value) answers
// whether the letters agree; same(common, other) whether another object agrees, and may take
// something of it.
template <class Value, class Read, class Same>
BOOL AttrTextCommon(const CHoopdeskView& view, AttrTextClass inClass, bool skipOtherPathTexts, Value& out, Read read,
                    Same same) {
    // While something is being edited the object list is not looked at, even if the edited object
    // is of the wrong class. Falling through to the list here would report values of whole objects
    // during letter editing.
    if (view.m_pEditObj) {
        CEmbText* text = AttrLetterTarget(view, inClass);
        return text ? read(*text, &view.m_SelectPointArray, out) : FALSE;
    }
    bool any = false;
    for (POSITION pos = view.m_SelectList.GetTailPosition(); pos;) {
        CObject* object = view.m_SelectList.GetPrev(pos);
        if (skipOtherPathTexts && dynamic_cast<CEmbAText*>(object) && !AttrIsSmallText(object))
            continue;
        // A foreign object ends the query with FALSE, whereas AttrCommonOf passes it by. A text
        // selected together with an outline thus has no common text colour, though the outline
        // still has a common line colour.
        if (!inClass(object))
            return FALSE;
        // The cast is unchecked and relies on inClass accepting nothing but CEmbText objects. A
        // new class test passed to this template has to keep that rule.
        auto& text = *static_cast<CEmbText*>(object);
        if (!any) {
            any = true;
            // The letters of a single text can already disagree, and this ends the query. The read
            // may have written out by then, so a FALSE answer does not leave out as the caller set
            // it.
            if (!read(text, nullptr, out))
                return FALSE;
            continue;
        }
        // The copy starts from the common value, so anything the read leaves unwritten compares as
        // equal instead of as garbage.
        Value other = out;
        if (!read(text, nullptr, other) || !same(out, other))
            return FALSE;
    }
    // An empty selection, or one where every object was passed by, gives FALSE. This is the
    // opposite of the outline, punched and stitch queries, which answer TRUE when nothing matched.
    return any;
}

// A letter field through the text's GetAll and GetSel accessors, as an int.
template <class Field, class Value>
auto AttrLetterReader(BOOL (CEmbText::*all)(Field*) const, BOOL (CEmbText::*sel)(const CDWordArray&, Field*) const) {
    // The two accessors are captured as member pointers, so one lambda serves both modes: a null
    // letters means the whole text, otherwise only the listed letters are asked.
    return [all, sel](const CEmbText& text, const CDWordArray* letters, Value& value) {
        Field field{};
        const BOOL same = letters ? (text.*sel)(*letters, &field) : (text.*all)(&field);
        // The value is stored whether or not the letters agree; the returned flag alone tells if
        // it holds for all of them.
        value = Value(field);
        return same;
    };
}

// Field is deduced from the accessor pair and Value from out, so both accessors must deliver the
// same type, while out may be another type it converts to, such as an int taking an unsigned
// colour.
template <class Value, class Field>
BOOL AttrTextField(const CHoopdeskView& view, AttrTextClass inClass, bool skipOtherPathTexts, Value& out,
                   BOOL (CEmbText::*all)(Field*) const, BOOL (CEmbText::*sel)(const CDWordArray&, Field*) const) {
    return AttrTextCommon(view, inClass, skipOtherPathTexts, out, AttrLetterReader<Field, Value>(all, sel),
                          [](const Value& a, const Value& b) { return a == b; });
}

// A font id with its TrueType face.
struct AttrFont {
    // The face takes part in comparisons only for the id -1, which stands for a TrueType font
    // throughout this file; for other ids the id alone decides.
    int id = 0;
    LOGFONT face{};
};
// How two TrueType fonts, both with id -1, are compared. For the faces "Arial" and "@Arial",
// IgnoringVerticalMark and IdOnly find them equal and Exactly finds them different. In Windows the
// leading @ names the variant of a face for vertical writing.
enum class AttrFaceRule { IgnoringVerticalMark, Exactly, IdOnly };

// Returns a pointer into the given LOGFONT, not a copy, so the result must not outlive that
// structure.
const char* AttrFaceWithoutMark(const LOGFONT& face) {
    return face.lfFaceName[0] == '@' ? face.lfFaceName + 1 : face.lfFaceName;
}

BOOL AttrTextFont(const CHoopdeskView& view, AttrTextClass inClass, bool skipOtherPathTexts, AttrFaceRule rule,
                  int& font, LOGFONT& face) {
    // Starting from the caller's font and face means that both come back unchanged when no text is
    // read.
    AttrFont common{font, face};
    const auto read = [](const CEmbText& text, const CDWordArray* letters, AttrFont& value) {
        return letters ? text.GetSelFont(*letters, &value.id, &value.face) : text.GetAllFont(&value.id, &value.face);
    };
    // Takes its first argument by reference because a match also updates the common font, as the
    // block at its end does.
    const auto same = [rule](AttrFont& a, const AttrFont& b) {
        bool equal = a.id == b.id;
        if (equal && a.id == -1 && rule == AttrFaceRule::IgnoringVerticalMark)
            equal = std::strcmp(AttrFaceWithoutMark(a.face), AttrFaceWithoutMark(b.face)) == 0;
        else if (equal && a.id == -1 && rule == AttrFaceRule::Exactly)
            equal = std::strncmp(a.face.lfFaceName, b.face.lfFaceName, LF_FACESIZE) == 0;
        // On a match the face of the text just read replaces the common one. If the last text in
        // the list has "Arial" and the one before it "@Arial", the rule that ignores the mark
        // accepts both and "@Arial" is reported. The next text is compared with that newer face.
        if (equal)
            a.face = b.face;
        return equal;
    };
    // The result is kept aside so that font and face can be copied back first. They are written on
    // FALSE too and then hold whatever had been read up to the disagreement.
    const BOOL result = AttrTextCommon(view, inClass, skipOtherPathTexts, common, read, same);
    font = common.id;
    face = common.face;
    return result;
}

// The small-text font box's rule: the smaller id wins; ids of both sides of the fonts 303, 304
// and 311 make it mixed.
void AttrAddSmallFontId(int id, bool& first, int& font, BOOL& mixed) {
    // The first id is taken as it is, since font still holds the caller's value and must not enter
    // the minimum.
    if (first) {
        font = id;
        first = false;
        return;
    }
    // Repeated ids change neither the minimum nor the flag, so feeding the same letter twice does
    // no harm.
    if (id == font)
        return;
    // Ids 303 then 311 are both on the special side: font stays 303 and mixed is untouched. Ids
    // 303 then 5 are on different sides: mixed becomes TRUE and font 5. Comparing with the running
    // minimum is enough, because until mixed is set all ids seen so far are on one side.
    const auto special = [](int f) { return f == 303 || f == 304 || f == 311; };
    if (special(id) != special(font))
        mixed = TRUE;
    // Being the smallest, a TrueType id of -1 wins over any id from 0 up. The flag is set before
    // this line because the test above needs the previous minimum.
    font = std::min(font, id);
}

// The setter pattern of texts: the selected letters in letter mode, else every selected text of
// the class.
template <class Whole, class Letters>
void AttrTextSet(CHoopdeskView& view, AttrTextClass inClass, Whole whole, Letters letters) {
    // The caller supplies two command factories, one for a whole text and one for a list of
    // letters; exactly one of them is used per call, depending on whether an object is being
    // edited.
    auto step = std::make_unique<CAge>();
    if (view.m_pEditObj) {
        // Without a letter target no command is made and the step goes out empty; the selected
        // objects are not changed as a substitute.
        if (CEmbText* text = AttrLetterTarget(view, inClass))
            view.RunEditCommand(*step, letters(text, view.m_SelectPointArray));
    } else {
        for (POSITION pos = view.m_SelectList.GetHeadPosition(); pos;) {
            CObject* object = view.m_SelectList.GetNext(pos);
            // Objects outside the class are skipped and the rest still change, so a setter works
            // on a mixed selection for which the matching getter answers FALSE.
            if (inClass(object))
                view.RunEditCommand(*step, whole(static_cast<CEmbText*>(object)));
        }
    }
    view.PushEditStep(std::move(step));
}

// Command needs two constructors, one taking the text and the value and one taking the letter list
// as well. Value is deduced from the argument, which is why the colour setters convert to UINT
// before calling.
template <class Command, class Value>
void AttrTextSetValue(CHoopdeskView& view, AttrTextClass inClass, Value value) {
    AttrTextSet(
        view, inClass, [value](CEmbText* text) { return new Command(text, value); },
        [value](CEmbText* text, const CDWordArray& letters) { return new Command(text, value, letters); });
}

} // namespace

// ---- outline, punched and stitch-data objects: getters

BOOL CHoopdeskView::GetSelectionPathLineSew(BOOL& on) const {
    return AttrCommonOf<CEmbPath>(m_SelectList, on, [](CEmbPath& path) { return path.GetLineSew(); });
}

BOOL CHoopdeskView::GetSelectionPathLineKind(int& kind) const {
    return AttrCommonOf<CEmbPath>(m_SelectList, kind, [](CEmbPath& path) { return int(path.GetLineKind()); });
}

BOOL CHoopdeskView::GetSelectionPathLineColor(int& color) const {
    return AttrCommonOf<CEmbPath>(m_SelectList, color, [](CEmbPath& path) { return int(path.GetLineColor(FALSE)); });
}

// The region queries go through RegionCommonOf, so a doughnut and its hole selected together
// answer with the owner's region only.
BOOL CHoopdeskView::GetSelectionPathRegionSew(BOOL& on) const {
    return RegionCommonOf(m_SelectList, on, [](CEmbPath& path) { return path.GetRegionSew(); });
}

BOOL CHoopdeskView::GetSelectionPathRegionKind(int& kind) const {
    return RegionCommonOf(m_SelectList, kind, [](CEmbPath& path) { return int(path.GetRegionKind()); });
}

BOOL CHoopdeskView::GetSelectionPathRegionColor(int& color) const {
    return RegionCommonOf(m_SelectList, color, [](CEmbPath& path) { return int(path.GetRegionColor()); });
}

BOOL CHoopdeskView::GetSelectionPathRegionTwoColor(BOOL& twoColors) const {
    // Written out instead of using RegionCommonOf because the first path read also has to pass a
    // test of its region kind. That test looks at the last selected path in list order, and
    // failing it returns FALSE with twoColors untouched.
    bool first = true;
    for (POSITION pos = m_SelectList.GetTailPosition(); pos;) {
        auto* path = dynamic_cast<CEmbPath*>(m_SelectList.GetPrev(pos));
        if (!path || HeldHole(*path, m_SelectList))
            continue;
        if (first && path->GetRegionKind() > REGION_PROG)
            return FALSE;
        // Two colours count only when the gradation and the second colour are both on. The result
        // is reduced to 1 or 0, so two paths whose flags are different nonzero numbers still
        // compare as equal.
        const BOOL two = path->GetRegionGradation() && path->GetRegionUseColor2() ? 1 : 0;
        if (first) {
            twoColors = two;
            first = false;
        } else if (two != twoColors) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CHoopdeskView::GetSelectionPathRegionColor2(int& color) const {
    return RegionCommonOf(m_SelectList, color, [](CEmbPath& path) { return path.GetRegionColor2(); });
}

BOOL CHoopdeskView::GetSelectionPunchKind(int& kind) const {
    return AttrCommonOf<CEmbPunch>(m_SelectList, kind, [](CEmbPunch& punch) { return punch.GetBlockKind(); });
}

BOOL CHoopdeskView::GetSelectionPunchColor(int& color) const {
    return AttrCommonOf<CEmbPunch>(m_SelectList, color, [](CEmbPunch& punch) { return int(punch.GetColor()); });
}

BOOL CHoopdeskView::GetSelectionStitchColor(int& color) const {
    // The lambda shares one common colour between both loops below: the first call stores it, and
    // later calls only report whether they match.
    bool first = true;
    const auto add = [&](int value) {
        if (first) {
            color = value;
            first = false;
            return true;
        }
        return value == color;
    };
    // Selected parts take precedence over selected objects. If any part is selected the object
    // list is not read, even when none of those parts belongs to a stitch-data object; the answer
    // is then TRUE with color untouched.
    if (!m_SelectPartList.IsEmpty()) {
        for (POSITION pos = m_SelectPartList.GetHeadPosition(); pos;) {
            const CSewOrderElement& element = m_SelectPartList.GetNext(pos);
            // The class test comes first, so parts of other objects neither set the colour nor
            // cause a disagreement.
            if (dynamic_cast<CEmbOne*>(element.m_pObject) && !add(int(element.m_pObject->GetPartColor(element.m_nPart))))
                return FALSE;
        }
        return TRUE;
    }
    for (POSITION pos = m_SelectList.GetTailPosition(); pos;) {
        auto* stitches = dynamic_cast<CEmbOne*>(m_SelectList.GetPrev(pos));
        if (!stitches)
            continue;
        const CSewOrderList* parts = stitches->GetSewOrderList();
        // An object without a sewing-order list starts with a null position and contributes
        // nothing. Otherwise every part counts, so one object with parts of colours 2 and 6 is
        // enough for FALSE.
        for (POSITION part = parts ? parts->GetHeadPosition() : nullptr; part;)
            if (!add(int(stitches->GetPartColor(parts->GetNext(part).m_nPart))))
                return FALSE;
    }
    return TRUE;
}

// ---- outline, punched and stitch-data objects: setters

void CHoopdeskView::SetSelectionLineSew(BOOL on) {
    // The region test follows the line command because it reads the path as that command left it.
    // It does not depend on the value of on: switching the line off also ends the region of a cut
    // line.
    AttrSetEach<CEmbPath>(*this, [&](CAge& step, CEmbPath& path) {
        RunEditCommand(step, new CLineSewCmd(&path, on));
        // A cut line does not sew a region.
        if (path.GetRegionSew() && path.GetLineKind() == LINE_CUT)
            RunEditCommand(step, new CRegionSewCmd(&path, 0));
    });
}

void CHoopdeskView::SetSelectionLineKind(int kind) {
    // Parts selected in the sewing-order window come first; once they took the change, neither the
    // cut-line handling nor the selection below is touched.
    if (AttrFilmKindStep(*this, SewOrderKindOperation::Line, kind))
        return;
    auto step = std::make_unique<CAge>();
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        if (auto* path = dynamic_cast<CEmbPath*>(m_SelectList.GetNext(pos))) {
            // Both commands go into the same step, so the change to a cut line and the end of its
            // region belong together. The region command is added without asking whether the
            // region was sewing.
            RunEditCommand(*step, new CLineKindCmd(path, kind));
            if (kind == LINE_CUT)
                RunEditCommand(*step, new CRegionSewCmd(path, 0));
        }
    // A cut line has no entry or exit for the entry and exit tool to show.
    if (!step->IsEmpty() && kind == LINE_CUT && m_pTools->m_nCurrentTool == TOOL_ENTRY_EXIT)
        ClearSelection();
    // The selection may have been cleared just above. That does not affect the step, whose
    // commands were built from the selected paths beforehand.
    PushEditStep(std::move(step));
}

void CHoopdeskView::SetSelectionLineColor(int color) {
    AttrSetEach<CEmbPath>(*this, [&](CAge& step, CEmbPath& path) { RunEditCommand(step, new CLineColorCmd(&path, color)); });
}

void CHoopdeskView::SetSelectionRegionSew(BOOL on) {
    AttrSetEach<CEmbPath>(*this, [&](CAge& step, CEmbPath& path) { RunEditCommand(step, new CRegionSewCmd(&path, on)); });
}

void CHoopdeskView::SetSelectionRegionKind(int kind) {
    if (AttrFilmKindStep(*this, SewOrderKindOperation::Region, kind))
        return;
    AttrSetEach<CEmbPath>(*this, [&](CAge& step, CEmbPath& path) { RunEditCommand(step, new CRegionKindCmd(&path, kind)); });
}

// The region setters run over every selected path, held holes included, although the region
// getters pass those holes by. A doughnut's hole selected with its owner therefore receives the
// new colour as well.
void CHoopdeskView::SetSelectionRegionColor(int color) {
    AttrSetEach<CEmbPath>(*this, [&](CAge& step, CEmbPath& path) { RunEditCommand(step, new CRegionColorCmd(&path, color)); });
}

void CHoopdeskView::SetSelectionRegionColor2(int color) {
    AttrSetEach<CEmbPath>(*this, [&](CAge& step, CEmbPath& path) { RunEditCommand(step, new CRegion2ColorCmd(&path, color)); });
}

void CHoopdeskView::SetSelectionPunchKind(int kind) {
    if (AttrFilmKindStep(*this, SewOrderKindOperation::Punch, kind))
        return;
    AttrSetEach<CEmbPunch>(*this, [&](CAge& step, CEmbPunch& punch) { RunEditCommand(step, new CPunchBlockKindCmd(&punch, kind)); });
}

void CHoopdeskView::SetSelectionPunchColor(int color) {
    AttrSetEach<CEmbPunch>(*this, [&](CAge& step, CEmbPunch& punch) { RunEditCommand(step, new CPunchColorCmd(&punch, color)); });
}

void CHoopdeskView::SetSelectionStitchColor(int color) {
    auto step = std::make_unique<CAge>();
    // The same precedence as in GetSelectionStitchColor, so what is changed is what was shown:
    // selected parts alone if there are any, otherwise all parts of each selected stitch-data
    // object.
    if (!m_SelectPartList.IsEmpty()) {
        for (POSITION pos = m_SelectPartList.GetHeadPosition(); pos;) {
            const CSewOrderElement& element = m_SelectPartList.GetNext(pos);
            if (dynamic_cast<CEmbOne*>(element.m_pObject))
                RunEditCommand(*step, new CChangeColorCmd(element.m_pObject, element.m_nPart, UINT(color)));
        }
    } else {
        for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
            auto* stitches = dynamic_cast<CEmbOne*>(m_SelectList.GetNext(pos));
            const CSewOrderList* parts = stitches ? stitches->GetSewOrderList() : nullptr;
            // One command is made per part, as each part carries its own colour. An object of
            // another class has no list here and adds nothing.
            for (POSITION part = parts ? parts->GetHeadPosition() : nullptr; part;)
                RunEditCommand(*step, new CChangeColorCmd(stitches, parts->GetNext(part).m_nPart, UINT(color)));
        }
    }
    PushEditStep(std::move(step));
}

void CHoopdeskView::SetCircleShape(int kind, float start, float end) {
    auto* circle = dynamic_cast<CEmbCirc*>(m_pEditObj);
    // The shape can be set only while a circle is being edited and one of its points is selected;
    // in any other state the call does nothing.
    if (!circle || m_SelectPointArray.IsEmpty())
        return;
    // The limits are tested before any command exists, so a refused shape leaves the circle as it
    // was. The refusal drops the point selection and beeps, and no step is pushed.
    if (!circle->TestCircleShape(start, end)) {
        m_SelectPointArray.RemoveAll();
        m_pFrame->Beep();
        return;
    }
    auto step = std::make_unique<CAge>();
    RunEditCommand(*step, new CCircleShapeCmd(circle, kind, start, end));
    PushEditStep(std::move(step));
}

// ---- texts: setters

void CHoopdeskView::SetSelectionTextLineColor(int color) {
    // AttrIsText accepts monograms too, so the text setters reach them along with the plain texts;
    // the monogram setters use the narrower class and commands of their own.
    AttrTextSetValue<CTextLineColorCmd>(*this, AttrIsText, UINT(color));
}

void CHoopdeskView::SetSelectionMonogramLineColor(int color) {
    AttrTextSetValue<CMonogramLineColorCmd>(*this, AttrIsMonogram, UINT(color));
}

void CHoopdeskView::SetSelectionTextRegionColor(int color) {
    AttrTextSetValue<CTextColorCmd>(*this, AttrIsText, UINT(color));
}

void CHoopdeskView::SetSelectionSmallTextColor(int color) {
    // Uses the same command as the text region colour; only the class test differs, so larger
    // texts in the same selection keep their colour.
    AttrTextSetValue<CTextColorCmd>(*this, AttrIsSmallText, UINT(color));
}

void CHoopdeskView::SetSelectionMonogramRegionColor(int color) {
    AttrTextSetValue<CMonogramTextColorCmd>(*this, AttrIsMonogram, UINT(color));
}

void CHoopdeskView::SetSelectionTextLineSew(BOOL on) {
    AttrTextSetValue<CTextLineSewCmd>(*this, AttrIsText, on);
}

void CHoopdeskView::SetSelectionMonogramLineSew(BOOL on) {
    AttrTextSetValue<CMonogramLineSewCmd>(*this, AttrIsMonogram, on);
}

void CHoopdeskView::SetSelectionTextRegionSew(BOOL on) {
    AttrTextSetValue<CTextRegionSewCmd>(*this, AttrIsText, on);
}

void CHoopdeskView::SetSelectionMonogramRegionSew(BOOL on) {
    AttrTextSetValue<CMonogramRegionSewCmd>(*this, AttrIsMonogram, on);
}

void CHoopdeskView::SetSelectionTextRegionKind(int kind) {
    // Each kind setter passes its own operation to the window, and the parts the window accepts
    // depend on it. A wrong operation here would direct the kind at another sort of part.
    if (AttrFilmKindStep(*this, SewOrderKindOperation::TextRegion, kind))
        return;
    AttrTextSetValue<CTextKindCmd>(*this, AttrIsText, kind);
}

void CHoopdeskView::SetSelectionMonogramRegionKind(int kind) {
    if (AttrFilmKindStep(*this, SewOrderKindOperation::MonogramRegion, kind))
        return;
    AttrTextSetValue<CMonogramTextKindCmd>(*this, AttrIsMonogram, kind);
}

void CHoopdeskView::SetSelectionTextLineKind(int kind) {
    if (AttrFilmKindStep(*this, SewOrderKindOperation::TextLine, kind))
        return;
    AttrTextSetValue<CTextLineKindCmd>(*this, AttrIsText, kind);
}

void CHoopdeskView::SetSelectionTextFont(int font, const LOGFONT* face) {
    SetTrueTypeFontOf(font, face, FALSE);
}

void CHoopdeskView::SetSelectionMonogramFont(int font, const LOGFONT* face) {
    SetTrueTypeFontOf(font, face, TRUE);
}

void CHoopdeskView::SetTrueTypeFontOf(int font, const LOGFONT* face, BOOL monogramsOnly) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    // The font services may be absent. The change still goes ahead then, without any progress
    // shown, which is why both progress calls test the pointer.
    IFontServices* fonts = document->GetDesignServices().pFonts;
    // Each TrueType letter converts its glyph twice, once for its region and once for its outline.
    int letters = 0;
    // Only id -1 needs glyph conversion. Any other id leaves letters at 0, and neither progress
    // call below is made.
    if (font == -1) {
        if (m_pEditObj) {
            if (AttrLetterTarget(*this, AttrIsText))
                letters = int(m_SelectPointArray.GetSize());
        } else {
            for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
                if (auto* text = dynamic_cast<CEmbText*>(m_SelectList.GetNext(pos)))
                    letters += text->GetLetterCount();
        }
        // For two selected texts of 5 and 7 letters this opens a range of 24. It must be matched
        // by EndTrueTypeProgress under the same condition, so an early return between the two
        // would leave the progress open.
        if (letters > 0 && fonts)
            fonts->BeginTrueTypeProgress(letters * 2);
    }
    // The flag has to be reset before the first command runs, because the loop below reads it
    // after each text. A failure left over from an earlier change would otherwise stop this one
    // after its first text.
    SetTrueTypeConversionOK(TRUE);
    auto step = std::make_unique<CAge>();
    const AttrTextClass inClass = monogramsOnly ? AttrIsMonogram : AttrIsText;
    // The return type is spelled out because the two branches make different command classes. The
    // choice follows the actual object, so a monogram reached through the text setter still gets
    // the monogram command.
    const auto wholeCommand = [&](CEmbText* text) -> CEditCmd* {
        if (auto* monogram = dynamic_cast<CEmbMText*>(text))
            return new CMonogramTextFontCmd(monogram, font, face);
        return new CTextFontCmd(text, font, face);
    };
    if (m_pEditObj) {
        if (CEmbText* text = AttrLetterTarget(*this, inClass)) {
            auto* monogram = dynamic_cast<CEmbMText*>(text);
            // For single letters the monogram command is used only when the call is for monograms;
            // letters of a monogram changed through the text setter get the plain text command.
            RunEditCommand(*step, monogramsOnly && monogram
                                      ? new CMonogramTextFontCmd(monogram, font, face, m_SelectPointArray)
                                      : new CTextFontCmd(text, font, face, m_SelectPointArray));
        }
    } else {
        for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
            CObject* object = m_SelectList.GetNext(pos);
            if (!inClass(object))
                continue;
            RunEditCommand(*step, wholeCommand(static_cast<CEmbText*>(object)));
            // A glyph that could not be made ends the change here: what is done so far stays one
            // step, and the failed letter keeps its face.
            if (!IsTrueTypeConversionOK())
                break;
        }
    }
    // The loop leaves by break on a failed glyph, not by return, so that this call and the push
    // below still run.
    if (letters > 0 && fonts)
        fonts->EndTrueTypeProgress();
    PushEditStep(std::move(step));
}

void CHoopdeskView::SetSelectionSmallTextFont(int font, const LOGFONT* face) {
    // The shared setter is used here, so there is neither a progress range nor a stop between
    // texts: each selected small text gets its command.
    AttrTextSet(
        *this, AttrIsSmallText, [&](CEmbText* text) { return new CTextFontCmd(text, font, face); },
        [&](CEmbText* text, const CDWordArray& letters) { return new CTextFontCmd(text, font, face, letters); });
}

void CHoopdeskView::SetSelectionLetterHeight(int height) {
    auto step = std::make_unique<CAge>();
    // Selected letters receive the height directly, even in a monogram. Keeping the proportions
    // applies only to a monogram changed as a whole.
    if (m_pEditObj) {
        if (CEmbText* text = AttrLetterTarget(*this, AttrIsText))
            RunEditCommand(*step, new CTextHeightCmd(text, float(height), m_SelectPointArray));
    } else {
        for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
            auto* text = dynamic_cast<CEmbText*>(m_SelectList.GetNext(pos));
            // A text without letters has nothing to resize and would give an empty letter list
            // below.
            if (!text || text->GetLetterCount() == 0)
                continue;
            // The height command works on a list of letters, so a whole text is expressed as the
            // list of all its letters.
            CDWordArray all;
            text->SelectAllPoints(all);
            if (!dynamic_cast<CEmbMText*>(text)) {
                RunEditCommand(*step, new CTextHeightCmd(text, float(height), all));
                continue;
            }
            // A monogram keeps the proportions of its letters: it is scaled about its base point
            // so that its tallest letter gets the height.
            std::vector<float> heights;
            text->GetSelLetterHeights(all, heights);
            // Zero stands for no heights at all, and the test that follows skips such a monogram.
            // Without it the division for the factor could divide by zero.
            const float tallest = heights.empty() ? 0.0f : *std::max_element(heights.begin(), heights.end());
            if (tallest <= 0.0f)
                continue;
            // The wanted height is first converted to the text's own lengths, so that it can be
            // divided by a letter height. If it converts to 30 and the tallest letter measures 20,
            // the factor is 1.5, and a letter of 10 becomes 15.
            const float factor = text->DesignToLocalLengthY(float(height)) / tallest;
            const CPoint base = text->GetBasePoint();
            // Using one factor for both axes keeps the letter shapes, and scaling about the base
            // point leaves that point in place.
            RunEditCommand(*step, new CScaleCmd(text, base.x, base.y, factor, factor));
        }
    }
    PushEditStep(std::move(step));
}

// ---- texts: getters

BOOL CHoopdeskView::GetSelectionTextRegionColor(int& color) const {
    return AttrTextField(*this, AttrIsText, false, color, &CEmbText::GetAllRegionColor, &CEmbText::GetSelRegionColor);
}

BOOL CHoopdeskView::GetSelectionPathTextRegionColor(int& color) const {
    // The true lets other texts on a path be passed by instead of ending the query, so a selected
    // small text still shows its colour beside them. An outline in the selection still gives
    // FALSE.
    return AttrTextField(*this, AttrIsSmallText, true, color, &CEmbText::GetAllRegionColor, &CEmbText::GetSelRegionColor);
}

BOOL CHoopdeskView::GetSelectionMonogramRegionColor(int& color) const {
    return AttrTextField(*this, AttrIsMonogram, false, color, &CEmbText::GetAllRegionColor, &CEmbText::GetSelRegionColor);
}

BOOL CHoopdeskView::GetSelectionTextLineColor(int& color) const {
    return AttrTextField(*this, AttrIsText, false, color, &CEmbText::GetAllLineColor, &CEmbText::GetSelLineColor);
}

BOOL CHoopdeskView::GetSelectionMonogramLineColor(int& color) const {
    return AttrTextField(*this, AttrIsMonogram, false, color, &CEmbText::GetAllLineColor, &CEmbText::GetSelLineColor);
}

BOOL CHoopdeskView::GetSelectionTextRegionKind(int& kind) const {
    return AttrTextField(*this, AttrIsText, false, kind, &CEmbText::GetAllRegionKind, &CEmbText::GetSelRegionKind);
}

BOOL CHoopdeskView::GetSelectionMonogramRegionKind(int& kind) const {
    return AttrTextField(*this, AttrIsMonogram, false, kind, &CEmbText::GetAllRegionKind, &CEmbText::GetSelRegionKind);
}

BOOL CHoopdeskView::GetSelectionTextLineKind(int& kind) const {
    return AttrTextField(*this, AttrIsText, false, kind, &CEmbText::GetAllLineKind, &CEmbText::GetSelLineKind);
}

BOOL CHoopdeskView::GetSelectionMonogramLineKind(int& kind) const {
    return AttrTextField(*this, AttrIsMonogram, false, kind, &CEmbText::GetAllLineKind, &CEmbText::GetSelLineKind);
}

BOOL CHoopdeskView::GetSelectionTextLineSew(BOOL& on) const {
    return AttrTextField(*this, AttrIsText, false, on, &CEmbText::GetAllLineSew, &CEmbText::GetSelLineSew);
}

BOOL CHoopdeskView::GetSelectionMonogramLineSew(BOOL& on) const {
    return AttrTextField(*this, AttrIsMonogram, false, on, &CEmbText::GetAllLineSew, &CEmbText::GetSelLineSew);
}

BOOL CHoopdeskView::GetSelectionTextRegionSew(BOOL& on) const {
    return AttrTextField(*this, AttrIsText, false, on, &CEmbText::GetAllRegionSew, &CEmbText::GetSelRegionSew);
}

BOOL CHoopdeskView::GetSelectionMonogramRegionSew(BOOL& on) const {
    return AttrTextField(*this, AttrIsMonogram, false, on, &CEmbText::GetAllRegionSew, &CEmbText::GetSelRegionSew);
}

BOOL CHoopdeskView::GetSelectionTextHeight(int& height) const {
    // Heights are read in design units, the unit SetSelectionLetterHeight takes, so a height shown
    // can be passed back unchanged.
    const auto read = [](const CEmbText& text, const CDWordArray* letters, int& value) {
        return letters ? text.GetSelLetterHeightInDesign(*letters, &value) : text.GetAllLetterHeightInDesign(&value);
    };
    return AttrTextCommon(*this, AttrIsText, false, height, read, [](int a, int b) { return a == b; });
}

BOOL CHoopdeskView::GetSelectionTextFont(int& font, LOGFONT& face) const {
    // A horizontal and a vertical text in the same TrueType face count as one font here.
    return AttrTextFont(*this, AttrIsText, false, AttrFaceRule::IgnoringVerticalMark, font, face);
}

BOOL CHoopdeskView::GetSelectionSmallTextFont(int& font, LOGFONT& face) const {
    // Only the ids are compared, so two small texts with different TrueType faces agree on -1. The
    // face reported is that of the text read last, which is the one nearest the head of the list.
    return AttrTextFont(*this, AttrIsSmallText, true, AttrFaceRule::IdOnly, font, face);
}

BOOL CHoopdeskView::GetSelectionMonogramFont(int& font, LOGFONT& face) const {
    return AttrTextFont(*this, AttrIsMonogram, false, AttrFaceRule::Exactly, font, face);
}

BOOL CHoopdeskView::GetSelectionSmallTextFontId(int& font, BOOL& mixed) const {
    // Cleared up front because AttrAddSmallFontId only ever sets it; without this a value from an
    // earlier query would persist.
    mixed = FALSE;
    bool first = true;
    // Wider than AttrIsSmallText: while letters are edited, any text on a path is accepted,
    // whether or not it was made from a small text. The object loop below uses the narrower test.
    const auto isSmallOrPath = [](CObject* object) {
        return dynamic_cast<CEmbSText*>(object) || dynamic_cast<CEmbAText*>(object);
    };
    if (m_pEditObj) {
        auto* text = dynamic_cast<CEmbText*>(m_pEditObj);
        if (!text || !isSmallOrPath(text) || m_SelectPointArray.IsEmpty())
            return FALSE;
        // The selected points of an edited text are letter indices, and they are used without a
        // range check, so the array must match the text's current letters.
        for (INT_PTR i = 0; i < m_SelectPointArray.GetSize(); ++i)
            AttrAddSmallFontId(text->GetLetter(int(m_SelectPointArray[i]))->m_FontID, first, font, mixed);
        return TRUE;
    }
    if (m_SelectList.IsEmpty())
        return FALSE;
    for (POSITION pos = m_SelectList.GetTailPosition(); pos;) {
        CObject* object = m_SelectList.GetPrev(pos);
        // Any other object ends the query, including a text on a path that was not made from a
        // small text, which GetSelectionSmallTextFont would pass by.
        if (!AttrIsSmallText(object))
            return FALSE;
        auto* text = static_cast<CEmbText*>(object);
        // Looking at each letter and not at a common font lets a text with several fonts still
        // give an id. If no text has a letter, the answer is TRUE and font keeps the caller's
        // value.
        for (int i = 0; i < text->GetLetterCount(); ++i)
            AttrAddSmallFontId(text->GetLetter(i)->m_FontID, first, font, mixed);
    }
    return TRUE;
}

BOOL CHoopdeskView::GetSewOrderSelectionSmallTextFontId(int& font, BOOL& mixed) const {
    mixed = FALSE;
    CSewOrderList frames;
    // Without the window the list stays empty, and the test after it answers FALSE.
    if (m_pFrame->HasSewingOrderWindow())
        m_pFrame->GetSewingOrderSelection(frames);
    if (frames.IsEmpty())
        return FALSE;
    bool first = true;
    for (POSITION pos = frames.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = frames.GetNext(pos);
        if (!AttrIsSmallText(element.m_pObject))
            return FALSE;
        auto* text = static_cast<CEmbText*>(element.m_pObject);
        // Two consecutive parts belong to one letter: parts 6 and 7 both give letter 3. A letter
        // selected by both of its parts is added twice, which does not change the result.
        const int letter = element.m_nPart / 2;
        // Guards GetLetter against a part number beyond the text's letters; such a part is passed
        // over and does not end the query.
        if (letter >= 0 && letter < text->GetLetterCount())
            AttrAddSmallFontId(text->GetLetter(letter)->m_FontID, first, font, mixed);
    }
    return TRUE;
}

// ---- the ribbon's and the colour buttons' forms

BOOL CHoopdeskView::GetSelectionTextSew(BOOL monogram, BOOL region, BOOL& on) const {
    if (monogram)
        return region ? GetSelectionMonogramRegionSew(on) : GetSelectionMonogramLineSew(on);
    return region ? GetSelectionTextRegionSew(on) : GetSelectionTextLineSew(on);
}

void CHoopdeskView::SetSelectionTextSew(BOOL monogram, BOOL region, BOOL on) {
    if (monogram)
        region ? SetSelectionMonogramRegionSew(on) : SetSelectionMonogramLineSew(on);
    else
        region ? SetSelectionTextRegionSew(on) : SetSelectionTextLineSew(on);
}

BOOL CHoopdeskView::GetSelectionTextFont(BOOL monogram, int& font, LOGFONT& face) const {
    return monogram ? GetSelectionMonogramFont(font, face) : GetSelectionTextFont(font, face);
}

BOOL CHoopdeskView::GetSelectionSmallTextFont(int& font) const {
    // For callers that need only the id: the face is read into a local and dropped.
    LOGFONT face{};
    return GetSelectionSmallTextFont(font, face);
}

BOOL CHoopdeskView::GetSelectionTextKind(BOOL monogram, BOOL region, int& kind) const {
    if (monogram)
        return region ? GetSelectionMonogramRegionKind(kind) : GetSelectionMonogramLineKind(kind);
    return region ? GetSelectionTextRegionKind(kind) : GetSelectionTextLineKind(kind);
}

BOOL CHoopdeskView::GetSelectionTextSize(int& size) const {
    return GetSelectionTextHeight(size);
}

void CHoopdeskView::SetSelectionTextKind(BOOL monogram, BOOL region, int kind) {
    // The region switch is tested before the monogram one because the monogram choice matters only
    // for regions.
    if (!region)
        SetSelectionTextLineKind(kind); // monograms are texts here: one line kind command serves both
    else if (monogram)
        SetSelectionMonogramRegionKind(kind);
    else
        SetSelectionTextRegionKind(kind);
}

void CHoopdeskView::SetSelectionFont(int fontKind, int font) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    // Kind 1 is the small text and 2 the monogram; every other value falls to the plain text. The
    // face passed along is the document's current one for that kind, and only for id -1, since
    // other ids need none.
    switch (fontKind) {
    case 1:
        SetSelectionSmallTextFont(font, font == -1 ? &document->m_SmallTextLogFont : nullptr);
        break;
    case 2:
        SetSelectionMonogramFont(font, font == -1 ? &document->m_MonogramLogFont : nullptr);
        break;
    default:
        SetSelectionTextFont(font, font == -1 ? &document->m_TextLogFont : nullptr);
        break;
    }
}

void CHoopdeskView::SetSelectionTextSize(int size) {
    SetSelectionLetterHeight(size);
}

BOOL CHoopdeskView::GetSelectionColor(EColorPart part, int& color) const {
    // Each part goes to the query that knows its class, so the meaning of TRUE differs: for lines,
    // regions, punched objects and stitches it can also mean that nothing of the class was found,
    // while for texts at least one was read.
    switch (part) {
    case EColorPart::Line:
        return GetSelectionPathLineColor(color);
    case EColorPart::Region:
        return GetSelectionPathRegionColor(color);
    case EColorPart::Punch:
        return GetSelectionPunchColor(color);
    case EColorPart::TextRegion:
        return GetSelectionTextRegionColor(color);
    case EColorPart::SmallTextRegion:
        return GetSelectionPathTextRegionColor(color);
    case EColorPart::MonogramRegion:
        return GetSelectionMonogramRegionColor(color);
    case EColorPart::TextLine:
        return GetSelectionTextLineColor(color);
    case EColorPart::MonogramLine:
        return GetSelectionMonogramLineColor(color);
    case EColorPart::Stitch:
        return GetSelectionStitchColor(color);
    }
    return FALSE;
}

void CHoopdeskView::GetSelectionColors(EColorPart part, std::vector<int>& colors) const {
    // The vector is the caller's and may hold an earlier result, so it is emptied before anything
    // is added.
    colors.clear();
    const auto add = [&](int colour) {
        // The linear search keeps the order of first appearance, which a sorted set would lose.
        // Colours 4, 2, 4 met in this order give 4, 2.
        if (std::find(colors.begin(), colors.end(), colour) == colors.end())
            colors.push_back(colour);
    };
    for (POSITION pos = m_SelectList.GetTailPosition(); pos;) {
        CObject* object = m_SelectList.GetPrev(pos);
        if (auto* path = dynamic_cast<CEmbPath*>(object)) {
            // Held holes are left out as in GetSelectionPathRegionColor, so the list shows no
            // colour that the common query would ignore.
            if (part == EColorPart::Line)
                add(int(path->GetLineColor(FALSE)));
            else if (part == EColorPart::Region && !HeldHole(*path, m_SelectList))
                add(int(path->GetRegionColor()));
        } else if (auto* punch = dynamic_cast<CEmbPunch*>(object)) {
            if (part == EColorPart::Punch)
                add(int(punch->GetColor()));
        } else if (auto* stitches = dynamic_cast<CEmbOne*>(object)) {
            // The colours of its parts, as the common query reads them.
            const CSewOrderList* parts = stitches->GetSewOrderList();
            // The position starts as null unless stitch colours are wanted and the object has
            // parts, so the loop body is skipped for every other colour part.
            for (POSITION at = parts && part == EColorPart::Stitch ? parts->GetHeadPosition() : nullptr; at;)
                add(int(stitches->GetPartColor(parts->GetNext(at).m_nPart)));
        }
    }
    // The loop has no branch for texts, so their colours come from the common query: one entry
    // when they agree, none when they differ. Parts selected on their own, with no stitch-data
    // object in the list, are also answered here.
    if (colors.empty()) {
        int common = -1;
        if (GetSelectionColor(part, common))
            colors.push_back(common);
    }
}

void CHoopdeskView::SetSelectionColor(EColorPart part, int color, BOOL second) {
    switch (part) {
    case EColorPart::Line:
        SetSelectionLineColor(color);
        break;
    case EColorPart::Region:
        // The second colour exists for regions only; for every other part the flag has no effect.
        second ? SetSelectionRegionColor2(color) : SetSelectionRegionColor(color);
        break;
    case EColorPart::Punch:
        SetSelectionPunchColor(color);
        break;
    case EColorPart::TextRegion:
        SetSelectionTextRegionColor(color);
        break;
    case EColorPart::SmallTextRegion:
        SetSelectionSmallTextColor(color);
        break;
    case EColorPart::MonogramRegion:
        SetSelectionMonogramRegionColor(color);
        break;
    case EColorPart::TextLine:
        SetSelectionTextLineColor(color);
        break;
    case EColorPart::MonogramLine:
        SetSelectionMonogramLineColor(color);
        break;
    case EColorPart::Stitch:
        SetSelectionStitchColor(color);
        break;
    }
}
