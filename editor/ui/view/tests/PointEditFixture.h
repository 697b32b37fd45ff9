// The point-edit tool's tests: the tool current on a view over a real document, a clock the tests
// advance, and helpers between design and device points and for the selected points.
#pragma once

#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/ui/view/tools/PointEditTool.h"

#include "platform/ui/testing/UiTest.h"

#include <utility>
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

    // A stitch object of the segments (type and points each, one colour), in the design.
    CEmbOne* StitchObject(const std::vector<std::pair<int, std::vector<CPoint>>>& segments) {
        CSew sew;
        for (const auto& [type, list] : segments) {
            CPoints points;
            for (const CPoint& p : list)
                points.Add(p);
            sew.InsertAt(sew.GetSize(), CSewSeg(SewSegType(type), 5, points, 1));
        }
        CRect box;
        sew.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        return Add(new CEmbOne(Services(), sew, mask, 1));
    }
    // A stitch object of one part holding the segments as they are, feeds and satin segments
    // too, as a loaded design or an edit leaves them.
    CEmbOne* ImportedStitchObject(const std::vector<std::pair<int, std::vector<CPoint>>>& segments) {
        CEmbOne* stitches = StitchObject({{SewSegStitch, {{0, 0}, {1, 0}}}});
        CSew part;
        for (const auto& [type, list] : segments) {
            CPoints points;
            for (const CPoint& p : list)
                points.Add(p);
            part.InsertAt(part.GetSize(), CSewSeg(SewSegType(type), 5, points, 1));
        }
        CRect box;
        part.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        stitches->RestoreParts({part}, CColorList{{0, 5}}, mask);
        stitches->UpdateMask();
        return stitches;
    }
    // Two stitch runs with a jump between them (the object keeps it as the gap between its
    // segments): points 0 (0, 0), 1 (1200, 0), 2 (1200, 1200), then 3 (2400, 1200), 4 (3600, 1200).
    CEmbOne* StitchRuns() {
        return StitchObject({{SewSegStitch, {{0, 0}, {1200, 0}, {1200, 1200}}},
                             {SewSegFeed, {{1200, 1200}, {2400, 1200}}},
                             {SewSegStitch, {{2400, 1200}, {3600, 1200}}}});
    }
    CPoint StitchPoint(CEmbOne* stitches, int index) const {
        CPoint p;
        stitches->GetStitchPoint(index, p);
        return p;
    }
    // How many pixels around the device point (a square of 2 r + 1) differ between two pictures
    // of the view: the feedback drawn on the live window.
    static int ChangedAround(const QImage& before, const QImage& after, CPoint at, int r = 2) {
        int changed = 0;
        for (int y = at.y - r; y <= at.y + r; ++y)
            for (int x = at.x - r; x <= at.x + r; ++x)
                if (before.valid(x, y) && after.valid(x, y) && before.pixel(x, y) != after.pixel(x, y))
                    ++changed;
        return changed;
    }
};
