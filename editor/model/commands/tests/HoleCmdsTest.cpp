// Holes made and released: the outer path's hole list and every path's owner link after each
// run, undo and redo, including paths that already were holes and paths that were none.
#include "editor/model/commands/tests/CommandsSupport.h"

#include "editor/model/commands/HoleCmds.h"
#include "editor/model/commands/ObjectListCmds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace cmdtest;

namespace {

// A design with one large rectangle and five smaller ones side by side within it, the first three
// of which are its holes. Tests name the paths by letter: List turns letters into the object list
// a command takes, and State turns the links back into letters, so each expectation is a short
// string. Each case builds its own, so no undo steps carry over.
struct Outline {
    Design d;
    CEmbRect* outer = nullptr;
    std::vector<CEmbRect*> paths; // a, b, c holes of outer; d and e none
    Outline() {
        outer = d.Add(d.NewRect(0, 0, 600));
        for (int i = 0; i < 5; ++i)
            paths.push_back(d.Add(d.NewRect(20 + 110 * i, 50, 60)));
        CObList holes;
        for (int i = 0; i < 3; ++i)
            holes.AddTail(paths[size_t(i)]);
        // Linked directly rather than through an edit, so the store is still empty and the first
        // Undo in a test takes back the step under test.
        outer->SetDoughnut(holes);
    }
    CObList List(const std::string& names) const {
        CObList list;
        // A letter is an index from 'a', so "d" gives paths[3]; only a to e are valid, as nothing
        // checks the range. The order of the letters is kept.
        for (char c : names)
            list.AddTail(paths[size_t(c - 'a')]);
        return list;
    }
    // The holes by name, then "|" and the names of the paths whose owner is the outer path.
    std::string State() const {
        std::string text;
        CObList holes;
        outer->GetDoughnutHoles(holes);
        for (POSITION pos = holes.GetHeadPosition(); pos;) {
            const CObject* hole = holes.GetNext(pos);
            for (size_t i = 0; i < paths.size(); ++i)
                if (paths[i] == hole)
                    text += char('a' + i);
        }
        text += "|";
        // This half runs in path order, not hole order: after "ebd" is set the state is
        // "abced|abcde". A "?" marks an owner other than the outer path.
        for (size_t i = 0; i < paths.size(); ++i)
            if (paths[i]->GetDoughnutOwner() == outer)
                text += char('a' + i);
            else if (paths[i]->GetDoughnutOwner())
                text += "?";
        return text;
    }
};

} // namespace

TEST(HoleCmdsTest, HolesMadeAndReleasedComeBackInTheirOrder) {
    struct Case {
        const char* name;
        bool set;
        std::string listed;
        std::string done;
    };
    // Setting "ebd" leaves b at its place and appends e, then d. Releasing "cab" must still undo
    // to "abc", so the old order cannot be taken from the command's list.
    const std::vector<Case> cases = {
        {"a new hole", true, "d", "abcd|abcd"},
        {"two new holes and an old one", true, "ebd", "abced|abcde"},
        {"a hole a hole again", true, "b", "abc|abc"},
        {"a hole from the middle released", false, "b", "ac|ac"},
        {"all holes released", false, "cab", "|"},
        {"a path that is no hole released", false, "d", "abc|abc"},
        {"a hole and a path that is none released", false, "ae", "bc|bc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outline o;
        const std::string before = o.State();
        ASSERT_EQ(before, "abc|abc");
        const std::string snapshot = Snapshot(o.d);
        Design::Edit edit(o.d);
        if (c.set)
            edit.Run(new CSetDoughnutCmd(o.outer, o.List(c.listed)));
        else
            edit.Run(new CClearDoughnutCmd(o.outer, o.List(c.listed)));
        edit.Push();
        EXPECT_EQ(o.State(), c.done);
        const std::string done = Snapshot(o.d);
        // The second round shows that a redone step can be undone again with the same result.
        for (int round = 0; round < 2; ++round) {
            o.d.Undo();
            EXPECT_EQ(o.State(), before);
            EXPECT_EQ(Snapshot(o.d), snapshot);
            o.d.Redo();
            EXPECT_EQ(o.State(), c.done);
            EXPECT_EQ(Snapshot(o.d), done);
        }
    }
}

TEST(HoleCmdsTest, UndoSelectsTheOuterPathUnlessTheStepMadeAnObject) {
    for (const bool withNew : {false, true}) {
        SCOPED_TRACE(withNew);
        Outline o;
        Design::Edit edit(o.d);
        if (withNew)
            edit.Run(new CNewCmd(o.d.NewRect(900, 900)));
        edit.Run(new CSetDoughnutCmd(o.outer, o.List("d")));
        edit.Push();
        o.d.Undo();
        const std::vector<CEmbObj*> selected = o.d.Selected();
        // Counting, rather than searching, also fails if the outer path is selected twice.
        EXPECT_EQ(std::count(selected.begin(), selected.end(), o.outer), withNew ? 0 : 1);
    }
}

TEST(HoleCmdsTest, ADeletedHoleComesBackAtItsPlaceAmongTheHoles) {
    Outline o;
    Design::Edit edit(o.d);
    edit.Run(new CDeleteCmd(o.paths[1], o.d.doc.m_ObjList));
    edit.Push();
    // State still reads the owner of b here, so the deleted object must stay alive while its step
    // is in the store.
    EXPECT_EQ(o.State(), "ac|ac");
    o.d.Undo();
    EXPECT_EQ(o.State(), "abc|abc");
}
