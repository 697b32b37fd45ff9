// The commands of the object, group and sewing-order lists, through the store.
#include "editor/model/commands/tests/CommandsSupport.h"

#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/commands/TransformCmds.h"

#include "platform/core/base/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

using namespace cmdtest;

namespace {

// One wanted sewing-order entry. The trim value defaults to 1, which Design::Order() prints with
// no suffix; 0 prints as "/" and 2 as "~", so only the entries with another flag need to name it.
struct Entry {
    CEmbObj* object;
    int part;
    int trim = 1;
};

// Replaces the whole sewing order with the given entries, in their order. A part that is left out
// has no entry afterwards, so a test must list each part it wants sewn, also those that
// Design::Add had entered.
void SetOrder(Design& design, std::initializer_list<Entry> entries) {
    CSewOrderList& order = design.doc.GetSewOrderList();
    order.RemoveAll();
    for (const Entry& e : entries) {
        CSewOrderElement element(e.object, e.part);
        // The flag is set on the local element before AddTail, because the list keeps its own
        // copy.
        element.m_bThreadCut = e.trim;
        order.AddTail(element);
    }
}

// A name-drop text showing another name: its letters replaced, and its sewing-order entries made
// again from them where its region part 0 and its line part 1 stand, as a name field is laid out.
void ShowName(Design& design, CEmbNText* text, const char* name) {
    // The letters change first, since the loop below takes its number of parts from
    // GetLetterCount(). Letter i has region part 2 * i and line part 2 * i + 1.
    text->SetLetters(design.Letters(name), CLineStarts{}, TRUE);
    CSewOrderList& order = design.doc.GetSewOrderList();
    // The entries are collected in a second list and assigned at the end, so the walk over the old
    // order never meets an entry it has just made.
    CSewOrderList rebuilt;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement e = order.GetNext(pos);
        if (e.m_pObject != text) {
            rebuilt.AddTail(e);
            continue;
        }
        // Parts above 1 are dropped, as the entries of parts 0 and 1 each grow into a full block
        // below. A text whose part 0 or part 1 has no entry therefore ends without that block.
        if (e.m_nPart > 1)
            continue;
        // Part 0 becomes 0, 2, 4 for "HIO" and part 1 becomes 1, 3, 5, each copy with the flag of
        // the entry it replaces. The same loop shortens the blocks when the new name has fewer
        // letters.
        for (int i = 0; i < text->GetLetterCount(); ++i) {
            CSewOrderElement part(text, 2 * i + e.m_nPart);
            part.m_bThreadCut = e.m_bThreadCut;
            rebuilt.AddTail(part);
        }
    }
    order = rebuilt;
}

// A name field of the names with its frame letters, showing the name of the index.
CEmbNText* NameField(Design& design, int x, int index) {
    // The text is returned outside the object list: the caller hands it to Design::Add or to a
    // CNewCmd. It is built with the letters "HI", from which MakeFrameLetters runs before the
    // names are set, and "HI" is not among the names, so a test can tell a shown name from the
    // starting letters.
    CEmbNText* text = design.NewText("HI", x, 0);
    text->SetFrame(TRUE);
    text->MakeFrameLetters();
    text->SetNames({u"IO", u"OHIO", u"I"});
    text->SetNameIndex(index);
    return text;
}

// Each code is narrowed to a char, which is enough for the ASCII letters of these tests.
std::string CodesOf(const CEmbText& text) {
    std::string codes;
    for (int i = 0; i < text.GetLetterCount(); ++i)
        codes += char(text.GetLetter(i)->m_Code);
    return codes;
}

} // namespace

// The added field's own index counts only when it is alone. With a first text at index 1 it shows
// "OHIO" although its own index is -1; with a first text at -1 it shows name 0, "IO", and not its
// own name 2; alone it keeps index 2 and shows "I".
TEST(ObjectListCmdsTest, ANewNameFieldShowsTheNameTheFirstTextShows) {
    struct Case {
        const char* name;
        int firstIndex; // -2: no text in the name drop before
        int ownIndex;
        const char* shown;
        int storedIndex;
    };
    for (const Case& c : {Case{"first shows a name", 1, -1, "OHIO", 1}, Case{"first shows none yet", -1, 2, "IO", 0},
                          Case{"alone in the name drop", -2, 2, "I", 2}}) {
        SCOPED_TRACE(c.name);
        Design design;
        // The first text is put into the name-drop list by hand, so the list is in its starting
        // state without any command in the store.
        if (c.firstIndex != -2)
            design.doc.m_NameDropList.AddTail(design.Add(NameField(design, 0, c.firstIndex)));
        // The field is not added to the design here, because CNewCmd itself has to put it into the
        // object list, the sewing order and the name-drop list.
        CEmbNText* added = NameField(design, 600, c.ownIndex);
        {
            Design::Edit edit(design);
            edit.Run(new CNewCmd(added));
            edit.Push();
        }
        ASSERT_EQ(design.doc.m_NameDropList.GetTail(), added);
        EXPECT_EQ(CodesOf(*added), c.shown);
        EXPECT_EQ(added->GetNameIndex(), c.storedIndex);
        // Its sewing-order entries are those of the letters it shows, regions before lines.
        int regions = 0, lines = 0;
        // Even parts are regions and odd parts are lines. The field was built with two letters, so
        // for "OHIO" the entries must number four and four; two and two would be those of the
        // letters "HI".
        for (POSITION pos = design.doc.GetSewOrderList().GetHeadPosition(); pos;) {
            const CSewOrderElement& e = design.doc.GetSewOrderList().GetNext(pos);
            if (e.m_pObject == added)
                ++(e.m_nPart % 2 ? lines : regions);
        }
        EXPECT_EQ(regions, added->GetLetterCount());
        EXPECT_EQ(lines, added->GetLetterCount());
        design.Undo();
        EXPECT_FALSE(design.doc.m_NameDropList.Find(added));
        design.doc.m_NameDropList.RemoveAll();
    }
}

// A deleted name field comes back showing the name the list's first text shows by then, itself
// included when it was the first.
TEST(ObjectListCmdsTest, AnUndoneDeletionShowsTheFirstTextsNameOfThen) {
    for (const bool deleteFirst : {false, true}) {
        SCOPED_TRACE(deleteFirst);
        Design design;
        CEmbNText* a = design.Add(NameField(design, 0, 0));
        CEmbNText* b = design.Add(NameField(design, 600, 0));
        design.doc.m_NameDropList.AddTail(a);
        design.doc.m_NameDropList.AddTail(b);
        CEmbNText* deleted = deleteFirst ? a : b;
        CEmbNText* kept = deleteFirst ? b : a;
        {
            Design::Edit edit(design);
            edit.Run(new CDeleteCmd(deleted, design.doc.m_ObjList));
            edit.Push();
        }
        // The kept field moves to name 1 outside the store, so the undo below has no step of its
        // own for this change and must read the name from the list.
        kept->SetNameIndex(1);
        design.Undo();
        // The head is a in both rounds. When a itself was deleted it returns to the front, yet it
        // takes index 1 from b, which was the first text until then, and does not impose its old
        // index 0 on the list.
        EXPECT_EQ(design.doc.m_NameDropList.GetHead(), a);
        EXPECT_EQ(CodesOf(*deleted), "OHIO");
        EXPECT_EQ(deleted->GetNameIndex(), 1);
        design.doc.m_NameDropList.RemoveAll();
    }
}

// Saved flags are used up in the order in which the parts enter the sewing order, which for a
// rectangle is 0, 2, 1. With {0, 1} and setting 0, part 0 gets 0, part 2 gets 1, and part 1 finds
// no saved flag left and takes the setting.
TEST(ObjectListCmdsTest, ANewObjectTakesTheSavedTrimFlagsThenTheSetting) {
    struct Case {
        const char* name;
        std::vector<WORD> saved;
        int setting;
        const char* order;
    };
    const Case cases[] = {
        {"no saved flags, setting 0", {}, 0, "0#0/ 0#2/ 0#1/"},
        {"no saved flags, setting 1", {}, 1, "0#0 0#2 0#1"},
        {"two saved flags for three parts", {0, 1}, 0, "0#0/ 0#2 0#1/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Design design;
        design.host.m_nTrimSetting = c.setting;
        CWordArray saved;
        for (WORD w : c.saved)
            saved.Add(w);
        CEmbRect* rect = design.NewRect(0, 0);
        Design::Edit edit(design);
        // A null pointer stands for no saved flags, so the first two cases take the setting for
        // all three parts.
        edit.Run(new CNewCmd(rect, c.saved.empty() ? nullptr : &saved));
        edit.Push();
        EXPECT_EQ(design.Order(), c.order);
        design.Undo();
        EXPECT_EQ(design.Order(), "");
        EXPECT_TRUE(design.Objects().empty());
        // The redo must give the same flags as the first run, so the order is compared in full
        // again.
        design.Redo();
        EXPECT_EQ(design.Order(), c.order);
    }
}

// Undoing a new object takes that very object out, even when something outside the store has
// put another one after it meanwhile.
TEST(ObjectListCmdsTest, UndoingANewObjectTakesOutThatObject) {
    Design design;
    CEmbRect* added = design.NewRect(0, 0);
    Design::Edit edit(design);
    edit.Run(new CNewCmd(added));
    edit.Push();
    CEmbRect* stranger = design.Add(design.NewRect(300, 0));
    design.doc.m_NameDropList.AddTail(stranger);
    design.Undo();
    EXPECT_EQ(design.Objects(), std::vector<CEmbObj*>{stranger});
    EXPECT_EQ(design.doc.m_NameDropList.GetCount(), 1);
    // The remaining rectangle prints as object 0, since Order() numbers objects by their present
    // place in the object list.
    EXPECT_EQ(design.Order(), "0#0 0#2 0#1");
    design.doc.m_NameDropList.RemoveAll();
}

// The check is made in the constructor, so no command comes into being and no edit is opened. The
// rectangle still belongs to the unique_ptr after the throw.
TEST(ObjectListCmdsTest, ADeletionOfAnObjectNotInTheListIsRefused) {
    Design design;
    design.Add(design.NewRect(0, 0));
    std::unique_ptr<CEmbRect> outside(design.NewRect(300, 0));
    EXPECT_THROW(CDeleteCmd(outside.get(), design.doc.m_ObjList), CInvalidArgException);
}

// Deleting objects puts each back at its place in the object list and every sewing-order entry at
// the index it had, whatever stood between them; the trim flags come back as 0 or 1.
TEST(ObjectListCmdsTest, DeletedObjectsComeBackToTheirPlacesAndIndexes) {
    Design design;
    CEmbRect* first = design.Add(design.NewRect(0, 0));
    CEmbRect* target = design.Add(design.NewRect(200, 0));
    CEmbCirc* other = design.Add(design.NewCircle(400, 0));
    CEmbOne* stitches = design.Add(design.NewStitches(600, 0));
    // The entries of the four objects are interleaved on purpose, so that restoring an object's
    // parts as one block would show. The target carries the flags 0 and 2 as well as 1.
    SetOrder(design, {{first, 0}, {other, 0}, {target, 0, 0}, {first, 2}, {stitches, 0}, {target, 2, 2},
                      {other, 2}, {first, 1}, {stitches, 1}, {target, 1}, {other, 1}});
    const std::string order = design.Order();
    ASSERT_EQ(order, "0#0 2#0 1#0/ 0#2 3#0 1#2~ 2#2 0#1 3#1 1#1 2#1");
    {
        Design::Edit edit(design);
        // The second deletion finds an order that the first has already shortened, so its indexes
        // are valid only for that state. Undo has to run the two commands in reverse: target comes
        // back first, then first.
        edit.Run(new CDeleteCmd(first, design.doc.m_ObjList));
        edit.Run(new CDeleteCmd(target, design.doc.m_ObjList));
        edit.Push();
    }
    EXPECT_EQ(design.Objects(), (std::vector<CEmbObj*>{other, stitches}));
    EXPECT_EQ(design.Order(), "0#0 1#0 0#2 1#1 0#1");
    design.Undo();
    EXPECT_EQ(design.Objects(), (std::vector<CEmbObj*>{first, target, other, stitches}));
    // This differs from the starting order in one place: 1#2~ has become 1#2, because the flag 2
    // comes back as 1. The flag 0 of 1#0/ is kept.
    EXPECT_EQ(design.Order(), "0#0 2#0 1#0/ 0#2 3#0 1#2 2#2 0#1 3#1 1#1 2#1");
    design.Redo();
    EXPECT_EQ(design.Order(), "0#0 1#0 0#2 1#1 0#1");
    design.Undo();
    EXPECT_EQ(design.Objects(), (std::vector<CEmbObj*>{first, target, other, stitches}));
}

// A text of the name-drop list shown with a longer name since the deletion: the entries come
// back where they stood relative to the text's grown blocks; behind all of them, at their very
// indexes.
TEST(ObjectListCmdsTest, ADeletionUndoneAfterANameDropTextGrew) {
    Design design;
    CEmbNText* name = design.Add(design.NewText("HI", 0, 0));
    CEmbRect* target = design.Add(design.NewRect(200, 0));
    CEmbCirc* other = design.Add(design.NewCircle(400, 0));
    design.doc.m_NameDropList.AddTail(name);
    SetOrder(design, {{name, 0}, {name, 2}, {target, 0}, {name, 1}, {name, 3}, {target, 2}, {other, 0}, {other, 2},
                      {other, 1}, {target, 1}});
    ASSERT_EQ(design.Order(), "0#0 0#2 1#0 0#1 0#3 1#2 2#0 2#2 2#1 1#1");
    {
        Design::Edit edit(design);
        edit.Run(new CDeleteCmd(target, design.doc.m_ObjList));
        edit.Push();
    }
    EXPECT_EQ(design.Order(), "0#0 0#2 0#1 0#3 1#0 1#2 1#1");
    // The longer name is laid out while the target is still deleted, so the undo meets an order
    // that no command has recorded.
    ShowName(design, name, "HIO");
    ASSERT_EQ(design.Order(), "0#0 0#2 0#4 0#1 0#3 0#5 1#0 1#2 1#1");
    design.Undo();
    EXPECT_EQ(design.Order(), "0#0 0#2 0#4 1#0 0#1 0#3 0#5 1#2 2#0 2#2 2#1 1#1");
}

// Entries in front of the name-drop text keep their indexes, here 2 and 4, while the one between
// its region and line blocks moves from 7 to 8, as one region part has been added before it. The
// flag 0 of part 2 comes back too.
TEST(ObjectListCmdsTest, ADeletionBeforeTheNameDropTextsComesBackToItsIndexes) {
    Design design;
    CEmbCirc* other = design.Add(design.NewCircle(400, 0));
    CEmbRect* target = design.Add(design.NewRect(200, 0));
    CEmbNText* name = design.Add(design.NewText("HI", 0, 0));
    design.doc.m_NameDropList.AddTail(name);
    SetOrder(design, {{other, 0}, {other, 2}, {target, 0}, {other, 1}, {target, 2, 0}, {name, 0}, {name, 2},
                      {target, 1}, {name, 1}, {name, 3}});
    const std::string start = design.Order();
    ASSERT_EQ(start, "0#0 0#2 1#0 0#1 1#2/ 2#0 2#2 1#1 2#1 2#3");
    {
        Design::Edit edit(design);
        edit.Run(new CDeleteCmd(target, design.doc.m_ObjList));
        edit.Push();
    }
    ShowName(design, name, "HIO");
    design.Undo();
    EXPECT_EQ(design.Order(), "0#0 0#2 1#0 0#1 1#2/ 2#0 2#2 2#4 1#1 2#1 2#3 2#5");
}

// The middle text is the one deleted, since returning it to the head or the tail would then give a
// different list. The undo must put it back at index 1.
TEST(ObjectListCmdsTest, ADeletedNameDropTextReturnsToItsPlaceInTheNameDropList) {
    Design design;
    CEmbNText* a = design.Add(design.NewText("H", 0, 0));
    CEmbNText* b = design.Add(design.NewText("I", 200, 0));
    CEmbNText* c = design.Add(design.NewText("O", 400, 0));
    for (CEmbNText* text : {a, b, c})
        design.doc.m_NameDropList.AddTail(text);
    Design::Edit edit(design);
    edit.Run(new CDeleteCmd(b, design.doc.m_ObjList));
    edit.Push();
    ASSERT_EQ(design.doc.m_NameDropList.GetCount(), 2);
    design.Undo();
    ASSERT_EQ(design.doc.m_NameDropList.GetCount(), 3);
    EXPECT_EQ(design.doc.m_NameDropList.GetAt(design.doc.m_NameDropList.FindIndex(1)), b);
    design.doc.m_NameDropList.RemoveAll();
}

TEST(ObjectListCmdsTest, DeletedHolesOwnersAndCarriersGetTheirLinksBack) {
    // The order of the values matters: deleted >= Carrier below covers the two cases in which the
    // link between path and text is cut and the text has to be laid out again.
    enum Deleted { Hole, Owner, Carrier, PathTextOnIt };
    for (Deleted deleted : {Hole, Owner, Carrier, PathTextOnIt}) {
        SCOPED_TRACE(int(deleted));
        Design design;
        CEmbRect* owner = design.Add(design.NewRect(0, 0, 300));
        CEmbRect* hole = design.Add(design.NewRect(100, 100, 50));
        CEmbLine* carrier = design.Add(design.NewLine({{0, 400}, {300, 400}}, TRUE));
        PathText* text = design.Add(design.NewPathText("HI", 0, 400));
        CObList holes;
        holes.AddTail(hole);
        owner->SetDoughnut(holes);
        carrier->SetFittedText(text);
        CEmbObj* target = deleted == Hole ? static_cast<CEmbObj*>(hole)
                          : deleted == Owner ? static_cast<CEmbObj*>(owner)
                          : deleted == Carrier ? static_cast<CEmbObj*>(carrier)
                                               : static_cast<CEmbObj*>(text);
        const std::string start = Snapshot(design);
        Design::Edit edit(design);
        edit.Run(new CDeleteCmd(target, design.doc.m_ObjList));
        edit.Push();
        // The condition is part of the expectation, so this and the next line check something only
        // when the hole or its owner was deleted; in the two path cases they pass whatever the
        // links are. Deleting either end must clear the link at both, and the deleted object can
        // still be read here because the step keeps it.
        EXPECT_FALSE(hole->IsDoughnutHole() && (deleted == Hole || deleted == Owner));
        EXPECT_FALSE(owner->HasDoughnutHoles() && (deleted == Hole || deleted == Owner));
        EXPECT_EQ(carrier->GetFittedText() == nullptr, deleted == Carrier || deleted == PathTextOnIt);
        // The count is taken after the deletion, so a layout done by the deletion itself is not
        // charged to the undo.
        const int layouts = text->m_nLayouts;
        design.Undo();
        EXPECT_EQ(Snapshot(design), start);
        EXPECT_EQ(hole->GetDoughnutOwner(), owner);
        EXPECT_EQ(carrier->GetFittedText(), static_cast<CFittedText*>(text));
        EXPECT_EQ(text->m_nLayouts, layouts + (deleted >= Carrier ? 1 : 0)) << "the text is laid out again";
        // A second round shows that the redo cuts the links again and records them well enough for
        // another undo.
        design.Redo();
        design.Undo();
        EXPECT_EQ(Snapshot(design), start);
    }
}

// Reference part -1 puts one entry next to every entry of the reference, with its part and trim
// flag; an outline object put next to one part brings its other parts along as part, 2, 1.
TEST(ObjectListCmdsTest, InsertionsNextToTheReferencesEntries) {
    struct Case {
        const char* name;
        bool textReference;
        int referencePart;
        int part;
        BOOL before;
        const char* order;
    };
    // The first two orders are the same text with the object numbers swapped in meaning, so it is
    // the comparison of the object lists below that tells them apart. In the last case part 9
    // matches no entry: the rectangle still joins the object list, which makes the circle object
    // 2, but it gets no sewing-order entry.
    const Case cases[] = {
        // The inserted rectangle is object 1 after the reference, object 0 before it.
        {"every part of a path, after", false, -1, 0, FALSE, "0#0 1#0 0#2/ 1#2/ 2#0 0#1 1#1"},
        {"every part of a path, before", false, -1, 0, TRUE, "0#0 1#0 0#2/ 1#2/ 2#0 0#1 1#1"},
        {"after part 3 of a text", true, 3, 0, FALSE, "0#0 0#2 0#1 0#3/ 1#0/ 1#2/ 1#1/ 2#0"},
        {"after a text part that is not there", true, 9, 0, FALSE, "0#0 0#2 0#1 0#3/ 2#0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Design design;
        CEmbObj* reference = c.textReference ? static_cast<CEmbObj*>(design.Add(design.NewText("HI", 0, 0)))
                                             : static_cast<CEmbObj*>(design.Add(design.NewRect(0, 0)));
        CEmbCirc* other = design.Add(design.NewCircle(400, 0));
        if (c.textReference)
            SetOrder(design, {{reference, 0}, {reference, 2}, {reference, 1}, {reference, 3, 0}, {other, 0}});
        else
            SetOrder(design, {{reference, 0}, {reference, 2, 0}, {other, 0}, {reference, 1}});
        const std::string before = design.Order();
        CEmbRect* inserted = design.NewRect(200, 200);
        Design::Edit edit(design);
        edit.Run(new CInsertCmd(inserted, reference, c.referencePart, c.part, c.before));
        edit.Push();
        EXPECT_EQ(design.Objects(), (c.before ? std::vector<CEmbObj*>{inserted, reference, other}
                                              : std::vector<CEmbObj*>{reference, inserted, other}));
        EXPECT_EQ(design.Order(), c.order);
        design.Undo();
        EXPECT_EQ(design.Order(), before);
        EXPECT_EQ(design.Objects().size(), 2u);
    }
}

// The reference's one entry has flag 0, and a copied flag would print as 1#0/. The plain 1#0 shows
// that the flag 1 came from the command's arguments.
TEST(ObjectListCmdsTest, TheSecondFormGivesItsOwnTrimFlag) {
    Design design;
    CEmbCirc* reference = design.Add(design.NewCircle(0, 0));
    CEmbOne* stitches = design.NewStitches(200, 0);
    SetOrder(design, {{reference, 0, 0}});
    Design::Edit edit(design);
    edit.Run(new CInsert2Cmd(stitches, reference, -1, 1, 0, FALSE));
    edit.Push();
    EXPECT_EQ(design.Order(), "0#0/ 1#0");
}

// One object inserted twice in a step (its part 0, then one more entry) is owned by the first
// insertion only, which put it into the object list: discarding the undone step deletes it once.
TEST(ObjectListCmdsTest, AnObjectInsertedTwiceIsDeletedOnce) {
    for (int secondPart : {0, 1}) {
        Design design;
        CEmbCirc* reference = design.Add(design.NewCircle(0, 0));
        CEmbOne* stitches = design.NewStitches(200, 0);
        {
            Design::Edit edit(design);
            edit.Run(new CInsertCmd(stitches, reference, 0, 0, FALSE));
            edit.Run(new CInsertCmd(stitches, reference, 2, secondPart, FALSE));
            edit.Push();
        }
        EXPECT_EQ(design.Objects(), (std::vector<CEmbObj*>{reference, stitches}));
        design.Undo();
        EXPECT_EQ(design.Objects(), std::vector<CEmbObj*>{reference});
        // Pushing a new step after an undo discards the undone one, and that is when its commands
        // release what they own. The counter must then stand at exactly 1.
        Design::Edit edit(design);
        edit.Run(new CMoveCmd(reference, 1, 1));
        edit.Push();
        EXPECT_EQ(design.deaths, 1);
    }
}

// Grouping the objects at places 1, 4 and 6 of eight brings them together at the place of the
// last of them, after the untouched objects that stood before it; undo restores all eight.
TEST(ObjectListCmdsTest, GroupingBringsTheMembersTogetherAndUndoRestoresTheOrder) {
    Design design;
    std::vector<CEmbObj*> objects;
    for (int i = 0; i < 8; ++i)
        objects.push_back(design.Add(design.NewRect(200 * i, 0)));
    auto* group = new CGroupObject;
    CObList members, noGroups;
    // The members are handed over as 6, 1, 4, out of order, so the result 1, 4, 6 shows that they
    // are sorted by their places in the object list and not by the order of this list.
    for (int place : {6, 1, 4})
        members.AddTail(objects[size_t(place - 1)]);
    Design::Edit edit(design);
    edit.Run(new CGroupCmd(group, members, noGroups, design.doc.m_ObjList));
    edit.Push();
    // Places count from 1, as in the comment above the test, so o(1) is objects[0].
    const auto o = [&](int place) { return objects[size_t(place - 1)]; };
    EXPECT_EQ(design.Objects(), (std::vector<CEmbObj*>{o(2), o(3), o(5), o(1), o(4), o(6), o(7), o(8)}));
    EXPECT_EQ(o(4)->GetGroup(), group);
    ASSERT_EQ(design.doc.m_GroupList.GetCount(), 1);
    design.Undo();
    EXPECT_EQ(design.Objects(), objects);
    EXPECT_EQ(o(4)->GetGroup(), nullptr);
    EXPECT_TRUE(design.doc.m_GroupList.IsEmpty());
    design.Redo();
    EXPECT_EQ(design.Objects(), (std::vector<CEmbObj*>{o(2), o(3), o(5), o(1), o(4), o(6), o(7), o(8)}));
    EXPECT_EQ(o(1)->GetGroup(), group);
    design.Undo();
    // Discarding the undone grouping deletes the group, which is in no list any more.
    Design::Edit other(design);
    other.Run(new CMoveCmd(o(1), 1, 1));
    other.Push();
}

// The leaves stand at indexes 0 and 3 in the inner group and at 2 in the outer one. They end as 0,
// 2, 3, so the leaves of both groups are sorted together and the inner group's do not form a
// block. The last leaf stood at 3, hence object 1 comes first and object 4 stays last.
TEST(ObjectListCmdsTest, NestedGroupsOrderTheirLeavesByTheirPlaces) {
    Design design;
    std::vector<CEmbObj*> objects;
    for (int i = 0; i < 5; ++i)
        objects.push_back(design.Add(design.NewRect(200 * i, 0)));
    auto* inner = new CGroupObject;
    CObList innerMembers, none;
    innerMembers.AddTail(objects[3]);
    innerMembers.AddTail(objects[0]);
    inner->SetMembers(innerMembers, none);
    design.doc.m_GroupList.AddTail(inner);
    auto* outer = new CGroupObject;
    CObList members, subGroups;
    members.AddTail(objects[2]);
    subGroups.AddTail(inner);
    Design::Edit edit(design);
    edit.Run(new CGroupCmd(outer, members, subGroups, design.doc.m_ObjList));
    edit.Push();
    EXPECT_EQ(design.Objects(), (std::vector<CEmbObj*>{objects[1], objects[0], objects[2], objects[3], objects[4]}));
    EXPECT_EQ(inner->GetParentGroup(), outer);
    design.Undo();
    EXPECT_EQ(design.Objects(), objects);
    EXPECT_EQ(inner->GetParentGroup(), nullptr);
}

// The first of two groups is dissolved, so its return to the end shows: the list goes from
// groups[0], groups[1] to groups[1], groups[0]. The undo does not restore the group's old place.
TEST(ObjectListCmdsTest, AnUndoneUngroupingAppendsTheGroupToTheGroupList) {
    Design design;
    CEmbRect* a = design.Add(design.NewRect(0, 0));
    CEmbRect* b = design.Add(design.NewRect(200, 0));
    CGroupObject* groups[2];
    // The loop variable is a reference to the array element, so groups[0] is already set when it
    // is compared below: the first group takes a and the second takes b.
    for (CGroupObject*& group : groups) {
        group = new CGroupObject;
        CObList members, none;
        members.AddTail(group == groups[0] ? a : b);
        group->SetMembers(members, none);
        design.doc.m_GroupList.AddTail(group);
    }
    Design::Edit edit(design);
    edit.Run(new CUnGroupCmd(groups[0]));
    edit.Push();
    EXPECT_EQ(a->GetGroup(), nullptr);
    EXPECT_EQ(design.doc.m_GroupList.GetCount(), 1);
    design.Undo();
    EXPECT_EQ(a->GetGroup(), groups[0]);
    EXPECT_EQ(design.doc.m_GroupList.GetTail(), groups[0]);
    EXPECT_EQ(design.doc.m_GroupList.GetHead(), groups[1]);
    ASSERT_EQ(design.host.m_SelectedGroups.GetCount(), 1) << "the restored group is selected";
    design.Redo();
    // Discarding the done ungrouping deletes the dissolved group.
    design.store.Clear();
    EXPECT_EQ(design.doc.m_GroupList.GetCount(), 1);
}

// The group starts with the members old, kept. Taking old out leaves one; the single-object form
// brings the list to two and the list form to three, while a subgroup goes into the separate list
// of subgroups and leaves it at one.
TEST(ObjectListCmdsTest, AGroupMemberIsReplacedInEachOfTheThreeForms) {
    enum Form { SubGroup, Member, Members };
    for (Form form : {SubGroup, Member, Members}) {
        SCOPED_TRACE(int(form));
        Design design;
        CEmbRect* kept = design.Add(design.NewRect(0, 0));
        CEmbRect* old = design.Add(design.NewRect(200, 0));
        CEmbRect* fresh = design.Add(design.NewRect(400, 0));
        CEmbRect* fresh2 = design.Add(design.NewRect(600, 0));
        auto* group = new CGroupObject;
        auto* sub = new CGroupObject;
        design.doc.m_GroupList.AddTail(group);
        design.doc.m_GroupList.AddTail(sub);
        CObList members, none, freshMembers;
        members.AddTail(old);
        members.AddTail(kept);
        group->SetMembers(members, none);
        freshMembers.AddTail(fresh);
        freshMembers.AddTail(fresh2);
        sub->SetMembers(freshMembers, none);
        // SetMembers has tied both fresh rectangles to sub, which only the subgroup form needs.
        // The other forms need them without a group, and the undo is later expected to leave fresh
        // without one again.
        if (form != SubGroup) {
            fresh->SetGroup(nullptr);
            fresh2->SetGroup(nullptr);
        }
        // The type of the third argument picks the form: a group, a single object or a list of
        // objects.
        CEditCmd* command = form == SubGroup ? new CReplaceGroupMemberCmd(group, old, sub)
                            : form == Member ? new CReplaceGroupMemberCmd(group, old, static_cast<CEmbObj*>(fresh))
                                             : new CReplaceGroupMemberCmd(group, old, freshMembers);
        Design::Edit edit(design);
        edit.Run(command);
        edit.Push();
        CObList* list = nullptr;
        CObList* subGroups = nullptr;
        // The pointers are fetched once and read again after the undo, so they have to point at
        // the group's own lists and not at copies.
        group->GetMemberLists(&list, &subGroups);
        EXPECT_EQ(old->GetGroup(), nullptr);
        EXPECT_FALSE(list->Find(old));
        if (form == SubGroup) {
            EXPECT_EQ(sub->GetParentGroup(), group);
        } else {
            EXPECT_EQ(fresh->GetGroup(), group);
        }
        EXPECT_EQ(list->GetCount(), form == Members ? 3 : form == Member ? 2 : 1);
        design.Undo();
        EXPECT_EQ(old->GetGroup(), group);
        // The old member started at the head, so after an undo the group has the same members in
        // another order: kept, old.
        EXPECT_EQ(list->GetTail(), old) << "the old member goes to the end";
        EXPECT_EQ(list->GetCount(), 2);
        EXPECT_TRUE(subGroups->IsEmpty());
        EXPECT_EQ(design.doc.m_ReselectedGroups.size(), 1u);
        if (form != SubGroup) {
            EXPECT_EQ(fresh->GetGroup(), nullptr);
        }
    }
}

TEST(ObjectListCmdsTest, ATextMovesAlongItsPathAndBack) {
    Design design;
    PathText* text = design.Add(design.NewPathText("HI", 0, 0));
    Design::Edit edit(design);
    edit.Run(new CMoveOnPathCmd(text, 0.25f));
    edit.Push();
    // 0.25 has an exact binary form, so the offsets can be compared for equality without a
    // tolerance.
    EXPECT_EQ(text->m_fOffset, 0.25f);
    design.Undo();
    EXPECT_EQ(text->m_fOffset, 0.0f);
    EXPECT_EQ(design.Selected(), std::vector<CEmbObj*>{text});
    design.Redo();
    EXPECT_EQ(text->m_fOffset, 0.25f);
}

// Undoing a step that only added objects leaves nothing selected, also objects selected before.
TEST(ObjectListCmdsTest, UndoingNewObjectsSelectsNothing) {
    Design design;
    CEmbRect* old = design.Add(design.NewRect(0, 0));
    design.host.m_Selection.AddTail(old);
    Design::Edit edit(design);
    edit.Run(new CNewCmd(design.NewRect(200, 0)));
    edit.Push();
    design.Undo();
    EXPECT_TRUE(design.Selected().empty());
    design.Redo();
    EXPECT_EQ(design.Selected().size(), 1u);
}
