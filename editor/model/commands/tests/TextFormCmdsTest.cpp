// Texts replaced by texts on a path and by deformed texts, and back: the replacement takes the
// old one's place in every list, group and selection, undo and redo give back the very objects
// with the same records, and each command holds exactly the object that is out of the design.
#include "editor/model/commands/tests/CommandsSupport.h"

#include "editor/model/commands/TextFormCmds.h"
#include "editor/model/commands/LetterCmds.h"
#include "editor/model/commands/TextCmds.h"
#include "editor/model/commands/TransformCmds.h"

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"

#include "platform/core/base/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace cmdtest;

namespace {

// Three rectangles and two texts round them: r0 t1 r2 t3 r4, and a line that texts are fitted to.
struct Lettering {
    Design d;
    std::vector<CEmbObj*> objects;
    CEmbLine* path = nullptr;
    Lettering() {
        for (int i = 0; i < 5; ++i)
            objects.push_back(i % 2 ? static_cast<CEmbObj*>(d.Add(d.NewText("HIO", 100 + 300 * i, 400)))
                                    : d.Add(d.NewRect(300 * i, 0)));
        path = d.Add(d.NewLine({CPoint(0, 800), CPoint(600, 700), CPoint(1200, 800)}, TRUE));
        initial = d.Objects();
    }
    std::vector<CEmbObj*> initial; // the five and the path
    CEmbText* Text(size_t i) const { return static_cast<CEmbText*>(objects[i]); }
    // Runs the command as one step.
    template <class Command> Command* Push(Command* command) {
        Design::Edit edit(d);
        edit.Run(command);
        edit.Push();
        return command;
    }
};

CDWordArray FormLetterIndexes(std::initializer_list<DWORD> indexes) {
    CDWordArray array;
    for (DWORD i : indexes)
        array.Add(i);
    return array;
}

} // namespace

// The text at the head of the list and one between two neighbours: the path text stands where the
// text stood, the path holds it, and undo puts the very text back between the same neighbours.
TEST(TextFormCmdsTest, FittingToAPathKeepsThePlaceInTheListsAndUndoRestoresTheText) {
    for (const bool atHead : {true, false}) {
        SCOPED_TRACE(atHead ? "head" : "middle");
        Lettering l;
        CEmbText* text = l.Text(1);
        if (atHead) {
            l.d.doc.m_ObjList.RemoveAt(l.d.doc.m_ObjList.Find(text));
            l.d.doc.m_ObjList.AddHead(text);
        }
        const std::vector<CEmbObj*> before = l.d.Objects();
        const std::string snapshot = Snapshot(l.d);
        const std::string order = l.d.Order();
        l.d.host.m_Selection.AddTail(text);

        auto* fit = l.Push(new CFitTextToPathCmd(text, l.path, CEmbAText::AlignStart, 0, 0, FALSE, l.d.doc.m_ObjList));
        std::vector<CEmbObj*> after = l.d.Objects();
        const size_t at = size_t(std::find(before.begin(), before.end(), text) - before.begin());
        auto* pathText = dynamic_cast<CEmbAText*>(after[at]);
        ASSERT_NE(pathText, nullptr);
        after[at] = text;
        EXPECT_EQ(after, before);
        EXPECT_EQ(fit->GetHeld(), text);
        EXPECT_EQ(l.path->GetFittedText(), static_cast<CFittedText*>(pathText));
        EXPECT_EQ(pathText->GetPath(), l.path);
        EXPECT_EQ(l.d.Order(), order); // the sewing order follows the replacement
        EXPECT_EQ(l.d.Selected(), std::vector<CEmbObj*>{pathText});
        const std::string done = Snapshot(l.d);

        for (int round = 0; round < 2; ++round) {
            l.d.Undo();
            EXPECT_EQ(l.d.Objects(), before);
            EXPECT_EQ(l.path->GetFittedText(), nullptr);
            EXPECT_EQ(fit->GetHeld(), pathText);
            EXPECT_EQ(Snapshot(l.d), snapshot);
            l.d.Redo();
            EXPECT_EQ(l.d.Objects()[at], pathText);
            EXPECT_EQ(Snapshot(l.d), done);
        }
    }
}

TEST(TextFormCmdsTest, AGroupedTextIsReplacedInItsGroup) {
    Lettering l;
    auto* group = new CGroupObject;
    l.d.doc.m_GroupList.AddTail(group);
    CObList* members = nullptr;
    CObList* groups = nullptr;
    group->GetMemberLists(&members, &groups);
    for (size_t i : {0u, 1u, 2u}) {
        members->AddTail(l.objects[i]);
        l.objects[i]->SetGroup(group);
    }
    CEmbText* text = l.Text(1);
    auto* fit = l.Push(new CFitTextToPathCmd(text, l.path, CEmbAText::AlignCentre, 1, 0, TRUE, l.d.doc.m_ObjList));
    CEmbObj* pathText = fit->GetTarget();
    auto memberList = [&] {
        std::vector<CObject*> list;
        for (POSITION pos = members->GetHeadPosition(); pos;)
            list.push_back(members->GetNext(pos));
        return list;
    };
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(memberList(), (std::vector<CObject*>{l.objects[0], pathText, l.objects[2]}));
        EXPECT_EQ(pathText->GetGroup(), group);
        EXPECT_EQ(text->GetGroup(), nullptr);
        l.d.Undo();
        EXPECT_EQ(memberList(), (std::vector<CObject*>{l.objects[0], text, l.objects[2]}));
        EXPECT_EQ(text->GetGroup(), group);
        EXPECT_EQ(pathText->GetGroup(), nullptr);
        l.d.Redo();
    }
}

// A small text fitted and released comes back a small text; undoing the release fits the same path
// text to the same path again.
TEST(TextFormCmdsTest, ReleasingAPathTextMadeFromASmallTextGivesASmallText) {
    Lettering l;
    auto* small = new Counted<CEmbSText>(&l.d.deaths, l.d.Services(), l.d.Letters("HI"), CLineStarts{}, 200, 300, 0,
                                         100, 0, FALSE);
    small->RecalcLayout();
    l.d.Add(small);
    auto* fit = l.Push(new CFitTextToPathCmd(small, l.path, CEmbAText::AlignStart, 0, 0, FALSE, l.d.doc.m_ObjList));
    auto* pathText = static_cast<CEmbAText*>(fit->GetTarget());
    EXPECT_TRUE(pathText->IsFromSmallText());
    const std::string fitted = Snapshot(l.d);

    auto* release = l.Push(new CReleaseTextFromPathCmd(pathText, l.d.doc.m_ObjList));
    EXPECT_STREQ(release->GetTarget()->GetRuntimeClass()->m_lpszClassName, "CEmbSText");
    EXPECT_EQ(l.d.Objects().back(), release->GetTarget());
    EXPECT_EQ(l.path->GetFittedText(), nullptr);
    EXPECT_EQ(release->GetHeld(), pathText);
    l.d.Undo();
    EXPECT_EQ(l.d.Objects().back(), pathText);
    EXPECT_EQ(l.path->GetFittedText(), static_cast<CFittedText*>(pathText));
    EXPECT_EQ(Snapshot(l.d), fitted);
}

TEST(TextFormCmdsTest, AFitAttributeChangeIsUndoneExactly) {
    Lettering l;
    auto* fit = l.Push(new CFitTextToPathCmd(l.Text(3), l.path, CEmbAText::AlignStart, 0, 0, FALSE,
                                             l.d.doc.m_ObjList));
    auto* pathText = static_cast<CEmbAText*>(fit->GetTarget());
    pathText->SetFitAttributes(CEmbAText::AlignStart, 0, 0, FALSE, 0.25f);
    const std::string before = Snapshot(l.d);
    CAffineTrans placement;
    float spacing = 0.0f;
    pathText->GetPlacement(placement, spacing);
    l.Push(new CFitTextToPathAttrCmd(pathText, CEmbAText::AlignSpaced, 2, 1, TRUE, 0.5f));
    EXPECT_EQ(pathText->GetHAlign(), CEmbAText::AlignSpaced);
    EXPECT_FLOAT_EQ(pathText->GetOffset(), 0.5f);
    EXPECT_TRUE(pathText->IsReverse());
    const std::string done = Snapshot(l.d);
    for (int round = 0; round < 2; ++round) {
        l.d.Undo();
        EXPECT_EQ(Snapshot(l.d), before);
        EXPECT_FLOAT_EQ(pathText->GetOffset(), 0.25f);
        CAffineTrans again;
        float spacingAgain = -1.0f;
        pathText->GetPlacement(again, spacingAgain);
        EXPECT_EQ(spacingAgain, spacing);
        l.d.Redo();
        EXPECT_EQ(Snapshot(l.d), done);
    }
}

// A text in the name-drop list is replaced there too, at its place; undo puts the former text back
// at the same place in both lists.
TEST(TextFormCmdsTest, DeformingANameDropTextReplacesItInBothLists) {
    Lettering l;
    l.d.doc.m_NameDropList.AddTail(l.Text(3));
    l.d.doc.m_NameDropList.AddTail(l.Text(1));
    const std::string snapshot = Snapshot(l.d);
    auto* deform = l.Push(new CSetDeformTextCmd(l.Text(1), 3, 40.0f, l.d.doc.m_ObjList));
    auto* deformed = dynamic_cast<CEmbDText*>(deform->GetTarget());
    ASSERT_NE(deformed, nullptr);
    EXPECT_EQ(deformed->GetDeformKind(), 3);
    EXPECT_EQ(l.d.Objects()[1], deformed);
    EXPECT_EQ(l.d.doc.m_NameDropList.GetTail(), deformed);
    EXPECT_EQ(l.d.doc.m_NameDropList.GetHead(), l.Text(3));
    const std::string done = Snapshot(l.d);
    for (int round = 0; round < 2; ++round) {
        l.d.Undo();
        EXPECT_EQ(l.d.Objects(), l.initial);
        EXPECT_EQ(l.d.doc.m_NameDropList.GetTail(), l.Text(1));
        EXPECT_EQ(Snapshot(l.d), snapshot);
        l.d.Redo();
        EXPECT_EQ(Snapshot(l.d), done);
    }
}

// Deforming a deformed text works on a copy; clearing the deformation gives an ordinary text of
// the same letters; each undo gives back the former deformed text unchanged.
TEST(TextFormCmdsTest, ReDeformingAndClearingGiveBackTheFormerDeformedText) {
    Lettering l;
    auto* first = l.Push(new CSetDeformTextCmd(l.Text(3), 2, 30.0f, l.d.doc.m_ObjList));
    auto* deformed = static_cast<CEmbDText*>(first->GetTarget());
    const std::string once = Snapshot(l.d);

    auto* again = l.Push(new CSetDeformTextCmd(deformed, 5, 60.0f, l.d.doc.m_ObjList));
    auto* copy = dynamic_cast<CEmbDText*>(again->GetTarget());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, deformed);
    EXPECT_EQ(copy->GetDeformKind(), 5);
    EXPECT_EQ(copy->GetDeformRate(), 60.0f);
    EXPECT_EQ(deformed->GetDeformKind(), 2);
    l.d.Undo();
    EXPECT_EQ(Snapshot(l.d), once);

    auto* clear = l.Push(new CClearDeformTextCmd(deformed, l.d.doc.m_ObjList));
    EXPECT_STREQ(clear->GetTarget()->GetRuntimeClass()->m_lpszClassName, "CEmbNText");
    EXPECT_EQ(static_cast<CEmbText*>(clear->GetTarget())->GetLetters().size(), 3u);
    l.d.Undo();
    EXPECT_EQ(Snapshot(l.d), once);
    l.d.Undo();
    EXPECT_EQ(l.d.Objects(), l.initial);
}

TEST(TextFormCmdsTest, RateAndArcRotationAreExchangedAndANonArcIsLeftAlone) {
    Lettering l;
    auto* envelope = static_cast<CEmbDText*>(
        l.Push(new CSetDeformTextCmd(l.Text(1), 4, 30.0f, l.d.doc.m_ObjList))->GetTarget());
    auto* arc = static_cast<CEmbDText*>(
        l.Push(new CSetDeformTextCmd(l.Text(3), CEmbDText::kArcUp, 30.0f, l.d.doc.m_ObjList))->GetTarget());
    const std::string before = Snapshot(l.d);
    const std::vector<BYTE> envelopeRecord = MemoryRecord(envelope, l.d.Services());

    l.Push(new CDeformArcRotateCmd(envelope, 25.0f));
    EXPECT_EQ(MemoryRecord(envelope, l.d.Services()), envelopeRecord);
    const float rotation = arc->GetArcRotation();
    l.Push(new CDeformArcRotateCmd(arc, 25.0f));
    EXPECT_FLOAT_EQ(arc->GetArcRotation(), rotation + 25.0f);
    l.Push(new CDeformRateCmd(envelope, 70.0f));
    EXPECT_EQ(envelope->GetDeformRate(), 70.0f);
    l.d.Undo();
    EXPECT_EQ(envelope->GetDeformRate(), 30.0f);
    l.d.Undo();
    EXPECT_FLOAT_EQ(arc->GetArcRotation(), rotation);
    l.d.Undo();
    EXPECT_EQ(Snapshot(l.d), before);
}

// A text that is not in the list makes no command; nothing is left behind.
TEST(TextFormCmdsTest, ATextOutsideTheListMakesNoCommand) {
    Lettering l;
    CEmbNText* stray = l.d.NewText("HI", 0, 0);
    CObList empty;
    EXPECT_THROW((void)CFitTextToPathCmd(stray, l.path, 0, 0, 0, FALSE, empty), CInvalidArgException);
    EXPECT_THROW((void)CSetDeformTextCmd(stray, 1, 30.0f, empty), CInvalidArgException);
    auto* deformed = new CEmbDText(*stray, 1, 30.0f);
    EXPECT_THROW((void)CClearDeformTextCmd(deformed, empty), CInvalidArgException);
    delete deformed;
    delete stray;
    EXPECT_EQ(l.d.deaths, 1);
}

// The held object goes with its command: discarding a done step deletes the replaced text, an
// undone one the replacement; nothing else.
TEST(TextFormCmdsTest, DiscardingAStepDeletesOnlyTheHeldObject) {
    for (const bool undone : {false, true}) {
        Design d(1);
        CEmbNText* text = d.Add(d.NewText("HIO", 0, 0));
        auto* deform = new CSetDeformTextCmd(text, 1, 30.0f, d.doc.m_ObjList);
        Design::Edit edit(d);
        edit.Run(deform);
        edit.Push();
        if (undone)
            d.Undo();
        EXPECT_EQ(d.deaths, 0);
        Design::Edit next(d);
        next.Run(new CMoveCmd(d.Objects().front(), 1, 1));
        next.Push();
        EXPECT_EQ(d.deaths, undone ? 0 : 1) << "the plain text is a counted object";
        EXPECT_EQ(d.Objects().size(), 1u);
    }
}

// The text commands work on the replacements as on any text: each undone gives back the very
// record of the text on a path and of the deformed text.
TEST(TextFormCmdsTest, TextCommandsOnTheReplacementsAreUndoneExactly) {
    using Factory = std::function<CEditCmd*(Lettering&, CEmbText*)>;
    const std::vector<std::pair<const char*, Factory>> commands = {
        {"colour", [](Lettering&, CEmbText* t) { return new CTextColorCmd(t, 40, FormLetterIndexes({0, 2})); }},
        {"kind", [](Lettering&, CEmbText* t) { return new CTextKindCmd(t, 2, FormLetterIndexes({1})); }},
        {"line kind", [](Lettering&, CEmbText* t) { return new CTextLineKindCmd(t, 3, FormLetterIndexes({0, 1, 2})); }},
        {"shift and angle",
         [](Lettering&, CEmbText* t) { return new CTextAttrCmd(t, FormLetterIndexes({1}), TRUE, 5.0f, TRUE, -7.0f, TRUE, 30.0f); }},
        {"contents in two lines",
         [](Lettering& l, CEmbText* t) { return new CEditTextCmd(t, l.d.Letters("IO"), CLineStarts{0, 1}); }},
        {"layout", [](Lettering&, CEmbText* t) {
             return new CTextAttrCmd(t, FALSE, 0, FALSE, 0, FALSE, 0, TRUE, 12.0f, TRUE, 90.0f, TRUE, TRUE, TRUE, 2);
         }},
    };
    // -1: a text on a path; else a deformation kind.
    for (const int kind : {-1, 0, 6, 13, 20, CEmbDText::kArcUp, CEmbDText::kArcDown}) {
        const bool deformed = kind >= 0;
        for (const auto& [name, make] : commands) {
            SCOPED_TRACE(std::string(name) + ", kind " + std::to_string(kind));
            Lettering l;
            CEditCmd* form = deformed ? static_cast<CEditCmd*>(new CSetDeformTextCmd(l.Text(1), kind, 40.0f, l.d.doc.m_ObjList))
                                      : new CFitTextToPathCmd(l.Text(1), l.path, CEmbAText::AlignCentre, 0, 0, FALSE,
                                                              l.d.doc.m_ObjList);
            l.Push(form);
            auto* text = static_cast<CEmbText*>(form->GetTarget());
            const std::string before = Snapshot(l.d);
            l.Push(make(l, text));
            const std::string done = Snapshot(l.d);
            EXPECT_NE(done, before);
            for (int round = 0; round < 2; ++round) {
                l.d.Undo();
                EXPECT_EQ(Snapshot(l.d), before);
                l.d.Redo();
                EXPECT_EQ(Snapshot(l.d), done);
            }
        }
    }
}

// A text on a path moves its path, and the path moves the text: the undo store clears the marks of
// both after every step, so that moves undone one after the other each reach the path.
TEST(TextFormCmdsTest, MovesOfATextOnAPathAreUndoneOneByOne) {
    Lettering l;
    auto* fit = l.Push(new CFitTextToPathCmd(l.Text(1), l.path, CEmbAText::AlignStart, 0, 0, FALSE,
                                             l.d.doc.m_ObjList));
    CEmbObj* pathText = fit->GetTarget();
    const std::string fitted = Snapshot(l.d);
    const CRect pathBefore = *l.path->GetShapeRect();
    l.Push(new CMoveCmd(pathText, 30, 10));
    l.Push(new CMoveCmd(l.path, -5, 20));
    l.Push(new CMoveCmd(pathText, 7, 7));
    EXPECT_EQ(*l.path->GetShapeRect(), pathBefore + CPoint(32, 37));
    const std::string moved = Snapshot(l.d);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i)
            l.d.Undo();
        EXPECT_EQ(*l.path->GetShapeRect(), pathBefore);
        EXPECT_EQ(Snapshot(l.d), fitted);
        for (int i = 0; i < 3; ++i)
            l.d.Redo();
        EXPECT_EQ(Snapshot(l.d), moved);
    }
}

// A line that grows keeps a text on a path aligned by moving its offset along the path; undo moves
// it back.
TEST(TextFormCmdsTest, TheShiftOfAPathTextMovesItsOffset) {
    Lettering l;
    auto* fit = l.Push(new CFitTextToPathCmd(l.Text(1), l.path, CEmbAText::AlignEnd, 0, 0, FALSE,
                                             l.d.doc.m_ObjList));
    auto* pathText = static_cast<CEmbAText*>(fit->GetTarget());
    const std::string before = Snapshot(l.d);
    const float offset = pathText->GetOffset();
    l.Push(new CTextShiftPosCmd(pathText, 40.0f));
    EXPECT_NE(pathText->GetOffset(), offset);
    l.d.Undo();
    EXPECT_FLOAT_EQ(pathText->GetOffset(), offset);
    EXPECT_EQ(Snapshot(l.d), before);
}
