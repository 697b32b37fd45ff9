// The engine's item lists: growth, insertion, iteration, selection and reordering.
#include "EngineFixture.h"

namespace {

class ObjlstTest : public EngineTest {
protected:
    void TearDown() override {
        for (TraceItem* item : m_items)
            model.FreeItem(item);
        EngineTest::TearDown();
    }
    LineItem* L(float x) {
        LineItem* l = Line({{x, 0}, {x + 10, 0}});
        m_items.push_back(l);
        return l;
    }
    AreaItem* A(float x) {
        AreaItem* a = Area({{x, 0}, {x + 10, 0}, {x + 10, 10}});
        m_items.push_back(a);
        return a;
    }
    std::vector<TraceItem*> Items(const CObjlst& list) {
        std::vector<TraceItem*> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list.Entry(i).item);
        return out;
    }
    std::vector<int> States(const CObjlst& list) {
        std::vector<int> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list.Entry(i).state);
        return out;
    }
    std::vector<TraceItem*> m_items;
};

TEST_F(ObjlstTest, TheListGrowsIn64EntryBlocksKeepingItsEntries) {
    CObjlst list;
    EXPECT_EQ(list.GetCapacity(), 64);
    std::vector<TraceItem*> items;
    for (int i = 0; i < 65; ++i) {
        items.push_back(L(float(i)));
        list.AppendEntry(0, 0, items.back(), nullptr, i % 3, nullptr);
    }
    EXPECT_EQ(list.GetCapacity(), 128);
    EXPECT_EQ(Items(list), items);
    EXPECT_EQ(list.Entry(64).state, 64 % 3);
}

TEST_F(ObjlstTest, InsertionAtTheCountAppendsAndBeyondItDoesNothing) {
    CObjlst list;
    LineItem *a = L(0), *b = L(20), *c = L(40);
    list.InsertEntry(a, nullptr, 0, 0, nullptr, 0, 0);
    list.InsertEntry(b, nullptr, 1, 0, nullptr, 0, 0);
    list.InsertEntry(c, nullptr, 3, 0, nullptr, 0, 0);
    EXPECT_EQ(Items(list), (std::vector<TraceItem*>{a, b}));
    list.InsertEntry(c, nullptr, 0, 1, nullptr, 9, 1);
    EXPECT_EQ(Items(list), (std::vector<TraceItem*>{c, a, b}));
    int forward = 0, back = 0;
    BYTE flags = 0;
    list.GetEntryHistory(0, forward, back, flags);
    EXPECT_EQ(forward, 9);
    EXPECT_EQ(back, 0) << "a new entry's back kind";
    // SetEntryAtCursor writes at the cursor and grows the list at its end.
    list.SetCursor(3);
    list.SetEntryAtCursor(a, 2);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetCursor(), 4);
    list.SetCursor(0);
    list.SetEntryAtCursor(b, 1);
    EXPECT_EQ(Items(list), (std::vector<TraceItem*>{b, a, b, a}));
    EXPECT_EQ(list.Entry(0).forwardKind, 0) << "a fresh entry";
}

TEST_F(ObjlstTest, SetEntryHistoryKeepsTheForwardSideWhenAskedTo) {
    CObjlst list;
    LineItem* a = L(0);
    auto* first = new EditRecord(EDIT_MOVE);
    list.AppendEntry(ENTRY_FORWARD_VALID, EDIT_MOVE, a, first, 0, nullptr);
    list.SetEntryHistory(0, ENTRY_BACK_VALID, -1, 1, nullptr, nullptr, EDIT_ROTATE);
    int forward = 0, back = 0;
    BYTE flags = 0;
    list.GetEntryHistory(0, forward, back, flags);
    EXPECT_EQ(forward, EDIT_MOVE);
    EXPECT_EQ(back, EDIT_ROTATE);
    EXPECT_EQ(flags, ENTRY_FORWARD_VALID | ENTRY_BACK_VALID);
    EXPECT_EQ(list.Entry(0).edit, first);
    EXPECT_EQ(list.Entry(0).state, 1);
    auto* second = new EditRecord(EDIT_ROTATE);
    list.SetEntryHistory(0, ENTRY_FORWARD_VALID, EDIT_ROTATE, 0, second, nullptr, 0);
    EXPECT_EQ(list.Entry(0).edit, second);
    EXPECT_EQ(list.Entry(0).flags, ENTRY_FORWARD_VALID);
    delete first;
    EXPECT_EQ(list.GetEntryHistory(5, forward, back, flags), nullptr);
    list.RemoveEntry(0); // frees second
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ObjlstTest, ADeletedEntryIsInvisibleToTheIteratorsButNotToReadEntry) {
    CObjlst list;
    LineItem *a = L(0), *b = L(20), *c = L(40);
    EditRecord deleted(EDIT_DELETED);
    list.AppendEntry(0, 0, a, nullptr, 0, nullptr);
    list.AppendEntry(0, 0, b, &deleted, 0, nullptr);
    list.AppendEntry(0, 0, c, nullptr, 0, nullptr);
    EXPECT_EQ(list.IndexOfItem(b), -1);
    EXPECT_EQ(list.IndexOfItem(c), 2);
    std::vector<TraceItem*> objects;
    list.SetCursor(0);
    while (TraceItem* item = list.GetNextObject())
        objects.push_back(item);
    EXPECT_EQ(objects, (std::vector<TraceItem*>{a, c}));
    std::vector<TraceItem*> read;
    list.SetCursor(0);
    int state = 0, index = 0;
    EditRecord* edit = nullptr;
    while (TraceItem* item = list.ReadEntry(state, edit, index))
        read.push_back(item);
    EXPECT_EQ(read, (std::vector<TraceItem*>{a, b, c}));
    EXPECT_EQ(index, 2);
    list.SetCursor(1);
    EXPECT_EQ(list.IndexOfItem(a), 0);
    EXPECT_EQ(list.GetCursor(), 1) << "the cursor is kept";
    list.DetachEntry(1); // the record is this test's
}

TEST_F(ObjlstTest, TreeSelectionMarksAndClearsWholeTrees) {
    LineItem *a = L(0), *b = L(10), *c = L(20), *lone = L(100);
    Link(a, 1, b, 0);
    Link(b, 1, c, 0);
    AreaItem* area = A(200);
    CObjlst list;
    for (TraceItem* item : std::initializer_list<TraceItem*>{a, b, lone, c, area})
        list.AppendEntry(0, 0, item, nullptr, 0, nullptr);
    list.SelectEntry(model, true, 1);
    EXPECT_EQ(States(list), (std::vector<int>{1, 1, 0, 1, 0}));
    list.SelectEntry(model, true, 4);
    EXPECT_EQ(list.Entry(4).state, 0) << "an area entry is left as it is";
    list.SelectEntry(model, false, 2);
    EXPECT_EQ(list.Entry(2).state, 1);
    list.PickEntry(0, b);
    EXPECT_EQ(list.Entry(0).state, 2);
    list.DeselectEntry(model, 3);
    EXPECT_EQ(States(list), (std::vector<int>{0, 0, 1, 0, 0})) << "the picked line of the tree too";
    list.PickEntry(4, area);
    EXPECT_EQ(list.Entry(4).state, 0) << "picking an area changes nothing";
    EXPECT_EQ(list.GetPickedItem(), b);
    TraceItem* picked = nullptr;
    EditRecord* edit = nullptr;
    int index = -1;
    EXPECT_EQ(list.GetPicked(picked, edit, index), nullptr);
    list.PickEntry(3, c);
    EXPECT_EQ(list.GetPicked(picked, edit, index), c);
    EXPECT_EQ(index, 3);
    list.ClearPick();
    list.ClearSelection();
    EXPECT_EQ(States(list), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(list.GetPickedItem(), nullptr);
}

TEST_F(ObjlstTest, NextEntryPassesOverTheRestOfATree) {
    LineItem *a = L(0), *b = L(10), *c = L(20), *d = L(100);
    Link(a, 1, b, 0);
    Link(b, 1, c, 0);
    CObjlst list;
    for (TraceItem* item : std::initializer_list<TraceItem*>{a, b, c, d})
        list.AppendEntry(0, 0, item, nullptr, 0, nullptr);
    int state = 0;
    std::vector<TraceItem*> trees{list.FirstEntry(state)};
    while (TraceItem* item = list.NextEntry(model, state, true))
        trees.push_back(item);
    EXPECT_EQ(trees, (std::vector<TraceItem*>{a, d}));
    std::vector<TraceItem*> all{list.FirstEntry(state)};
    while (TraceItem* item = list.NextEntry(model, state, false))
        all.push_back(item);
    EXPECT_EQ(all.size(), 4u);
    // Lines not in another list, and selected items not in it.
    CObjlst done;
    done.AppendEntry(0, 0, b, nullptr, 0, nullptr);
    list.SetCursor(0);
    EditRecord* edit = nullptr;
    std::vector<TraceItem*> notDone;
    while (LineItem* line = list.NextLineNotIn(done, state, edit))
        notDone.push_back(line);
    EXPECT_EQ(notDone, (std::vector<TraceItem*>{a, c, d}));
    list.Entry(1).state = 1;
    list.Entry(3).state = 1;
    list.SetCursor(-1);
    EXPECT_EQ(list.NextSelectedNotIn(done), d);
    EXPECT_EQ(list.NextSelectedNotIn(done), nullptr);
}

TEST_F(ObjlstTest, AreasInABoxAreSelectedWhenFewItemsAreSelectedAlready) {
    LineItem *a = L(100), *b = L(150);
    AreaItem *inside = A(120), *outside = A(900);
    CObjlst list;
    for (TraceItem* item : std::initializer_list<TraceItem*>{a, b, inside, outside})
        list.AppendEntry(0, 0, item, nullptr, 1, nullptr);
    list.Entry(2).state = 0;
    list.Entry(3).state = 0;
    // Two lines inside, two entries selected: 2 < 2 x 2.
    list.SelectAreasInBox(CRect(100, 0, 160, 10));
    EXPECT_EQ(list.Entry(2).state, 1);
    EXPECT_EQ(list.Entry(3).state, 0);
    // Three selected against one line inside: no.
    list.Entry(2).state = 0;
    CObjlst other;
    for (TraceItem* item : std::initializer_list<TraceItem*>{a, b, inside, outside})
        other.AppendEntry(0, 0, item, nullptr, 1, nullptr);
    other.Entry(2).state = 0;
    other.SelectAreasInBox(CRect(90, -20, 112, 30));
    EXPECT_EQ(other.Entry(2).state, 0);
}

TEST_F(ObjlstTest, EntriesAndTreesMoveToTheEnd) {
    LineItem *a = L(0), *b = L(10), *c = L(100), *d = L(200);
    Link(a, 1, b, 0);
    CObjlst list;
    for (TraceItem* item : std::initializer_list<TraceItem*>{a, c, b, d})
        list.AppendEntry(0, 0, item, nullptr, 0, nullptr);
    list.MoveEntryToEnd(1, list.GetCount());
    EXPECT_EQ(Items(list), (std::vector<TraceItem*>{a, b, d, c}));
    list.MoveTreeToEnd(model, a, 0);
    EXPECT_EQ(Items(list), (std::vector<TraceItem*>{d, c, a, b}));
    list.MoveEntryToEnd(0, 2);
    EXPECT_EQ(Items(list), (std::vector<TraceItem*>{c, d, a, b}));
}

} // namespace
