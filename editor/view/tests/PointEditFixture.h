// The point-edit tool's tests: the tool current on a view over a real document, a clock the tests
// advance, and helpers between design and device points and for the selected points.
#pragma once

#include "editor/view/tests/EditStepFixture.h"

#include "editor/tools/PointEditTool.h"

#include "platform/ui/testing/UiTest.h"

#include <vector>

class PointEditFixture : public EditStepFixture {
protected:
    UiTest::TickClock clock{5000};

    void SetUp() override {
        EditStepFixture::SetUp();
        view->SetToolPointEdit();
        // The tools were stamped when the view was made; a user's first press comes later.
        clock.Advance(1000);
    }
    CSelpntTool& Tool(int id = TOOL_POINT_EDIT) { return *static_cast<CSelpntTool*>(view->Tools().Find(id)); }
    CPoint Dev(CPoint design) const {
        view->LogicalToDevicePoint(design);
        return design;
    }
    CPoint Anchor(CEmbObj* object, int index) const {
        CPoint p;
        object->GetPointPos(index, p);
        return p;
    }
    void Target(CEmbObj* object) {
        Select({object});
        view->m_pEditObj = object;
    }
    int GetMode() { return Tool().GetMode(); }
    CPoint Design(CPoint device) const {
        view->MapDeviceToLogical(device);
        return device;
    }
    std::vector<int> Selected() const {
        std::vector<int> out;
        for (INT_PTR i = 0; i < view->m_SelectPointArray.GetSize(); ++i)
            out.push_back(int(view->m_SelectPointArray[i]));
        return out;
    }
    // An open zigzag of n anchors, far enough apart that each has its own marker.
    CEmbLine* Zigzag(int n) {
        CPoints points;
        for (int i = 0; i < n; ++i)
            points.Add(CPoint(i * 400, (i % 2) * 400));
        auto* line = new CEmbLine(Services(), CRect(0, 0, 100, 100), points, TRUE);
        line->UpdateShapeRect();
        line->SetLineSew(TRUE, FALSE);
        line->SetLineColor(kBlue);
        return Add(line);
    }
};
