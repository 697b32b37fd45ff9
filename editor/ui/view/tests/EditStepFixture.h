// The view's tests of edit steps: the view over a real document whose design services are the
// view itself, a fake application and fake fonts, with helpers that make outlines, stitch-data
// and punched objects in the design as a loaded design has them, and groups over them.
#pragma once

#include "editor/ui/view/tests/ViewFixture.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/UndoManager.h"
#include "editor/model/lettering/tests/TextSupport.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "stitch/model/Sew.h"

#include "testsupport/FakeDesignServices.h"

#include <initializer_list>
#include <string>
#include <vector>

class EditStepFixture : public ViewFixture {
protected:
    static constexpr UINT kBlue = 5;
    static constexpr UINT kRed = 9;

    testsupport::FakeDesignServices app;
    lettertest::FakeFonts fonts;

    void SetUp() override {
        ViewFixture::SetUp();
        doc->SetDesignServices(CDesignServices{doc.get(), view, &app, &fonts});
        doc->m_nOptimizeEntryExitPoint = 0;
        frame.Forget();
    }
    void TearDown() override {
        view->ClearSelection();
        view->m_SelectGroupList.RemoveAll();
        doc->DeleteContents();
        ViewFixture::TearDown();
    }

    const CDesignServices& Services() const { return doc->GetDesignServices(); }

    // Appended to the object list with its parts at the end of the sewing order.
    template <class Object> Object* Add(Object* object) {
        doc->m_ObjList.AddTail(object);
        doc->m_SewOrderList.AddTail(object->GetSewOrderList());
        return object;
    }
    // An outline sewn as a line of the colour (and, closed, as a region of it too); not yet in
    // the design.
    CEmbLine* MakeLine(std::initializer_list<CPoint> points, BOOL open, UINT color = kBlue) {
        CPoints list;
        for (const CPoint& p : points)
            list.Add(p);
        auto* line = new CEmbLine(Services(), CRect(0, 0, 100, 100), list, open);
        line->UpdateShapeRect();
        line->SetLineSew(TRUE, FALSE);
        line->SetLineColor(color);
        line->SetRegionSew(!open, FALSE);
        line->SetRegionColor(color);
        return line;
    }
    CEmbLine* Line(std::initializer_list<CPoint> points, BOOL open, UINT color = kBlue) {
        return Add(MakeLine(points, open, color));
    }
    // A stitch-data object of one colour part: a run of three stitches from (x, y).
    CEmbOne* Stitches(int x, int y, UINT color = kBlue) {
        CPoints points;
        for (const CPoint& p : {CPoint(x, y), CPoint(x + 30, y), CPoint(x + 30, y + 30), CPoint(x + 60, y + 30)})
            points.Add(p);
        CSew sew;
        sew.InsertAt(0, CSewSeg(SewSegStitch, color, points, 1));
        CRect box;
        sew.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        return Add(new CEmbOne(Services(), sew, mask, 1));
    }
    // A punched object of one satin block with three rungs; not yet in the design.
    CEmbPunch* MakePunch(int x, int y) {
        CSewFig figure;
        figure.Add(lettertest::Column({{CPoint(x, y), CPoint(x, y + 20)},
                                       {CPoint(x + 40, y), CPoint(x + 40, y + 20)},
                                       {CPoint(x + 80, y + 10), CPoint(x + 80, y + 30)}}));
        return new CEmbPunch(Services(), CRect(x, y, x + 80, y + 30), figure);
    }
    CEmbPunch* Punch(int x, int y) { return Add(MakePunch(x, y)); }
    // A group of the objects and sub-groups, in the design's group list.
    CGroupObject* Group(std::initializer_list<CEmbObj*> members, std::initializer_list<CGroupObject*> subGroups = {}) {
        auto* group = new CGroupObject;
        CObList objects, groups;
        for (CEmbObj* member : members)
            objects.AddTail(member);
        for (CGroupObject* sub : subGroups)
            groups.AddTail(sub);
        group->SetMembers(objects, groups);
        doc->m_GroupList.AddTail(group);
        return group;
    }

    std::vector<CObject*> ObjectList() const {
        std::vector<CObject*> list;
        for (POSITION pos = doc->m_ObjList.GetHeadPosition(); pos;)
            list.push_back(doc->m_ObjList.GetNext(pos));
        return list;
    }
    void Select(std::initializer_list<CEmbObj*> objects) {
        view->m_SelectList.RemoveAll();
        for (CEmbObj* object : objects)
            view->m_SelectList.AddTail(object);
    }
    void SelectPoints(std::initializer_list<int> indexes) {
        view->m_SelectPointArray.RemoveAll();
        for (int index : indexes)
            view->m_SelectPointArray.Add(DWORD(index));
    }
    int UndoCount() const { return doc->m_UndoManager.GetUndoCount(); }
    void Undo() { doc->m_UndoManager.Undo(view->m_SelectList, view->m_SelectGroupList, *doc); }
    void Redo() { doc->m_UndoManager.Redo(view->m_SelectList, view->m_SelectGroupList, *doc); }
};
