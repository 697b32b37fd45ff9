// The edit commands in their steps: deletes and pastes undone in order, merged moves, vertex
// deletions restored in place, area changes undone with their set points, and a step's remake of
// the areas run after its lines are restored.
#include "patternmaker/commands/UndoManager.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

struct Commands : ::testing::Test {
    CLine* NewLine(std::initializer_list<CPoint> list) {
        CPoints points;
        for (CPoint p : list)
            points.Add(p);
        return new CLine(points);
    }
    // Lines added as one step, as a paste adds them.
    void AddLines(std::initializer_list<CLine*> lines) {
        CEditStep step(doc);
        for (CLine* line : lines)
            step.Run(std::make_unique<CNewCmd>(line));
        step.Push();
    }
    CLine* Square(int left, int top, int right, int bottom) {
        CLine* line = NewLine({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
        AddLines({line});
        return line;
    }
    std::vector<CLine*> Lines() const {
        std::vector<CLine*> out;
        for (POSITION pos = doc.m_LineList.GetHeadPosition(); pos;)
            out.push_back(static_cast<CLine*>(doc.m_LineList.GetNext(pos)));
        return out;
    }
    std::vector<CLine*> Selected() const {
        std::vector<CLine*> out;
        for (POSITION pos = selection.GetHeadPosition(); pos;)
            out.push_back(static_cast<CLine*>(selection.GetNext(pos)));
        return out;
    }
    CArea* Area(int i) const { return static_cast<CArea*>(doc.m_AreaList.GetAt(doc.m_AreaList.FindIndex(i))); }
    void Undo() { CUndoManager(doc).Undo(selection); }
    void Redo() { CUndoManager(doc).Redo(selection); }

    CFillsmithDoc doc;
    CObList selection;
};

} // namespace

TEST_F(Commands, DeletedNeighboursComeBackInOrder) {
    CLine *a = NewLine({{0, 0}, {1, 1}}), *b = NewLine({{2, 2}, {3, 3}}), *c = NewLine({{4, 4}, {5, 5}});
    AddLines({a, b, c});
    {
        CEditStep step(doc);
        step.Run(std::make_unique<CDeleteCmd>(doc.m_LineList, a));
        step.Run(std::make_unique<CDeleteCmd>(doc.m_LineList, b));
        ASSERT_TRUE(step.Push());
    }
    EXPECT_EQ(Lines(), (std::vector<CLine*>{c}));
    Undo();
    EXPECT_EQ(Lines(), (std::vector<CLine*>{a, b, c}));
    EXPECT_EQ(Selected(), (std::vector<CLine*>{a, b}));
    Redo();
    EXPECT_EQ(Lines(), (std::vector<CLine*>{c}));
    EXPECT_TRUE(selection.IsEmpty()); // deletes are not selected after redo
    // A line not in the list cannot be deleted.
    std::unique_ptr<CLine> stranger(NewLine({{9, 9}}));
    EXPECT_THROW(CDeleteCmd(doc.m_LineList, stranger.get()), CException);
    // The deleted lines are the step's: a new step discards the redo list, and the store frees
    // them with the undo step when the document clears it.
    doc.DeleteContents();
    EXPECT_EQ(doc.GetUndoStore().UndoCount(), 0u);
}

TEST_F(Commands, UndoingAPasteOfThreeRemovesTheLastThree) {
    CLine* first = NewLine({{0, 0}, {1, 1}});
    AddLines({first});
    CLine *p1 = NewLine({{1, 0}, {2, 0}}), *p2 = NewLine({{3, 0}, {4, 0}}), *p3 = NewLine({{5, 0}, {6, 0}});
    AddLines({p1, p2, p3});
    EXPECT_EQ(Lines().size(), 4u);
    Undo();
    EXPECT_EQ(Lines(), (std::vector<CLine*>{first}));
    EXPECT_TRUE(selection.IsEmpty()); // new lines are not selected after undo
    Redo();
    EXPECT_EQ(Lines(), (std::vector<CLine*>{first, p1, p2, p3}));
    EXPECT_EQ(Selected(), (std::vector<CLine*>{p1, p2, p3}));
    // Undone and then dropped by a new step: the redo side frees the three lines.
    Undo();
    AddLines({NewLine({{7, 7}, {8, 8}})});
    EXPECT_EQ(doc.GetUndoStore().RedoCount(), 0u);
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(Commands, MergedNudgesUndoByTheirSum) {
    CLine* line = NewLine({{100, 100}, {200, 100}});
    AddLines({line});
    {
        CEditStep step(doc);
        step.Run(std::make_unique<CMoveCmd>(line, 1, 0));
        step.Push();
    }
    for (int i = 0; i < 4; ++i) {
        CEditStep step(doc);
        step.Run(std::make_unique<CMoveCmd>(line, 1, 2));
        step.MergeMove(1, 2);
    }
    EXPECT_EQ(line->GetRect(), CRect(105, 108, 205, 108));
    EXPECT_EQ(doc.GetUndoStore().UndoCount(), 2u);
    Undo();
    EXPECT_EQ(line->GetRect(), CRect(100, 100, 200, 100));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Commands, VertexEdits) {
    CLine* line = NewLine({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}});
    AddLines({line});
    const CPoints before = line->GetPoints();
    CWordArray indices;
    for (WORD i : {5, 2, 7})
        indices.Add(i);
    {
        CEditStep step(doc);
        auto* command = step.Run(std::make_unique<CDeletePointCmd>(line, indices));
        ASSERT_EQ(command->Indices().GetSize(), 3);
        EXPECT_EQ(command->Indices()[0], 2);
        EXPECT_EQ(command->Indices()[1], 5);
        EXPECT_EQ(command->Indices()[2], 7);
        step.Push();
    }
    EXPECT_EQ(line->m_Points.GetSize(), 6);
    Undo();
    EXPECT_EQ(line->GetPoints(), before);
    EXPECT_EQ(Selected(), (std::vector<CLine*>{line}));
    // A vertex added between 3 and 4, and taken away again.
    {
        CEditStep step(doc);
        step.Run(std::make_unique<CAddPointCmd>(line, 4, CPoint(3, 5), CPoint(3, 0), CPoint(4, 0)));
        step.Push();
    }
    CPoint p;
    line->m_Points.GetAt(4, &p);
    EXPECT_EQ(p, CPoint(3, 5));
    EXPECT_EQ(line->m_Points.GetSize(), 10);
    Undo();
    EXPECT_EQ(line->GetPoints(), before);
    Redo();
    EXPECT_EQ(line->m_Points.GetSize(), 10);
    // A motif's end follows in y only.
    CWordArray middle;
    middle.Add(0);
    {
        CEditStep step(doc);
        step.Run(std::make_unique<CMovePointCmd>(5, 7, line, middle, FALSE, TRUE));
        step.Push();
    }
    line->m_Points.GetAt(0, &p);
    EXPECT_EQ(p, CPoint(5, 7));
    line->m_Points.GetAt(line->m_Points.GetSize() - 1, &p);
    EXPECT_EQ(p, CPoint(8, 7));
    Undo();
    line->m_Points.GetAt(line->m_Points.GetSize() - 1, &p);
    EXPECT_EQ(p, CPoint(8, 0));
}

TEST_F(Commands, TransformsUndoExactlyEnough) {
    CLine* line = NewLine({{100, 100}, {300, 200}});
    AddLines({line});
    {
        CEditStep step(doc);
        step.Run(std::make_unique<CScaleCmd>(line, CFPoint(100, 100), 2.0, -1.0, TRUE));
        step.Run(std::make_unique<CRotateCmd>(line, 100, 100, 90.0f));
        step.Push();
    }
    Undo();
    EXPECT_EQ(line->GetRect(), CRect(100, 100, 300, 200));
    CPoint first;
    line->m_Points.GetAt(0, &first);
    EXPECT_EQ(first, CPoint(100, 100)); // reversed twice
}

TEST_F(Commands, AreaStepsRebuildAfterTheLines) {
    CLine* outer = Square(100, 100, 900, 900);
    {
        CEditStep step(doc);
        auto* set = step.Run(std::make_unique<CSetAreaCmd>(doc, CPoint(200, 200), 1));
        EXPECT_FALSE(set->GetNewAreaRect().IsRectNull());
        step.Push();
    }
    ASSERT_EQ(doc.m_AreaList.GetCount(), 1);
    EXPECT_EQ(Area(0)->GetPolygonCount(), 1);
    // A line added in the area: the step remakes the areas, the line now a hole's edge.
    CLine* inner = NewLine({{300, 300}, {700, 300}, {700, 700}, {300, 700}, {300, 300}});
    {
        CEditStep step(doc);
        step.Run(std::make_unique<CNewCmd>(inner));
        step.RemakeAreas();
        step.Push();
    }
    ASSERT_EQ(doc.m_AreaList.GetCount(), 1);
    EXPECT_EQ(Area(0)->GetPolygonCount(), 2);
    // Moving the outer square off: the remake finds its region open and drops the area.
    {
        CEditStep step(doc);
        step.Run(std::make_unique<CDeleteCmd>(doc.m_LineList, outer));
        step.RemakeAreas();
        step.Push();
    }
    EXPECT_EQ(doc.m_AreaList.GetCount(), 0);
    // Undo restores the square first, then rebuilds from the set points taken before the change.
    Undo();
    ASSERT_EQ(doc.m_AreaList.GetCount(), 1);
    EXPECT_EQ(Area(0)->GetPolygonCount(), 2);
    EXPECT_EQ(Area(0)->m_nSetX, 200);
    EXPECT_EQ(Selected(), (std::vector<CLine*>{outer}));
    Undo();
    EXPECT_EQ(Area(0)->GetPolygonCount(), 1);
    Undo();
    EXPECT_EQ(doc.m_AreaList.GetCount(), 0); // the set-area undone
    Redo();
    EXPECT_EQ(doc.m_AreaList.GetCount(), 1);
}

TEST_F(Commands, AreaKindChangesUndoWithTheirSetPoint) {
    Square(100, 100, 900, 900);
    {
        CEditStep step(doc);
        step.Run(std::make_unique<CSetAreaCmd>(doc, CPoint(500, 500), 1));
        step.Push();
    }
    {
        CEditStep step(doc);
        step.Run(std::make_unique<CResetAreaCmd>(doc, CPoint(500, 500), 1, CPoint(200, 300), 2));
        step.Push();
    }
    EXPECT_EQ(Area(0)->m_nType, 2);
    EXPECT_EQ(Area(0)->m_nSetX, 200);
    Undo();
    EXPECT_EQ(Area(0)->m_nType, 1);
    EXPECT_EQ(Area(0)->m_nSetX, 500);
    EXPECT_EQ(Area(0)->m_nSetY, 500);
    // Cleared and brought back from the set point.
    {
        CEditStep step(doc);
        step.Run(std::make_unique<CClearAreaCmd>(doc, CPoint(500, 500), 1));
        step.Push();
    }
    EXPECT_EQ(doc.m_AreaList.GetCount(), 0);
    Undo();
    ASSERT_EQ(doc.m_AreaList.GetCount(), 1);
    EXPECT_EQ(Area(0)->m_nType, 1);
    // A region of one pixel makes no area through the command: nothing is left behind.
    Square(10, 10, 12, 12);
    CSetAreaCmd tiny(doc, CPoint(11, 11), 1);
    tiny.Do(doc.m_LineList);
    EXPECT_TRUE(tiny.GetNewAreaRect().IsRectNull());
    EXPECT_EQ(doc.m_AreaList.GetCount(), 1);
    // A command that matches no area does nothing.
    CResetAreaCmd nothing(doc, CPoint(1, 1), 2, CPoint(2, 2), 1);
    nothing.Do(doc.m_LineList);
    EXPECT_EQ(Area(0)->m_nType, 1);
}

TEST_F(Commands, TheStoreIsUnbounded) {
    EXPECT_EQ(doc.GetUndoStore().Maximum(), 2147483647);
    CLine* line = NewLine({{0, 0}, {1, 1}});
    AddLines({line});
    for (int i = 0; i < 50; ++i) {
        CEditStep step(doc);
        step.Run(std::make_unique<CMoveCmd>(line, 1, 0));
        step.Push();
    }
    EXPECT_EQ(doc.GetUndoStore().UndoCount(), 51u);
    // A step without commands is not pushed.
    CEditStep empty(doc);
    EXPECT_FALSE(empty.Push());
}
