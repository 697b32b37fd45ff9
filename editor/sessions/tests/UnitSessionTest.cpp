// The unit session: the display unit switched between millimetres and inches with the ruler's
// corner (the view's commands), and every unit display of the frame following it.
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/ui/attributes/pane/TabSewAttr.h"
#include "editor/ui/attributes/ribbon/FloatRibbonEdit.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/frame/rulers/RulerBar.h"
#include "editor/model/services/FrameIds.h"
#include "editor/ui/view/HoopdeskView.h"

#include <string>

namespace {

// The unit each display shows: 1 for inches, 0 for millimetres, -1 where a display is missing.
struct UnitDisplays {
    // A display that cannot be found keeps its -1, which equals neither unit, so a missing display
    // fails the comparison instead of passing unnoticed.
    int view = -1, horizontalRuler = -1, verticalRuler = -1, gridEdit = -1, layoutCopyEdit = -1, sewAttrPane = -1;
};

// Several ribbon elements can carry the same id, so their units are folded into one value: -1 when
// no float edit has the id, -2 when the edits disagree.
int RibbonEditUnit(CMainFrame& frame, UINT id) {
    CMFCRibbonElementArray elements;
    frame.GetRibbonBar().GetElementsByID(id, elements);
    int unit = -1;
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        if (auto* edit = dynamic_cast<CFloatRibbonEdit*>(elements[i])) {
            const int own = edit->IsMetric() ? 0 : 1;
            // Once -2 is reached it stays, since it matches neither 0 nor 1: edits showing 0, 1, 1
            // give 0, then -2, then -2.
            unit = unit == -1 || unit == own ? own : -2;
        }
    return unit;
}

// Reads the displays as they stand at the call, so it has to be called again after each switch.
// Without a frame or a view all six stay -1.
UnitDisplays Displays(CEditorSession& s) {
    UnitDisplays d;
    CMainFrame* frame = s.Frame();
    if (!frame || !s.View())
        return d;
    d.view = s.View()->GetUnit();
    if (auto* ruler = dynamic_cast<CRulerBar*>(frame->GetRuler(TRUE)))
        d.horizontalRuler = ruler->GetUnit();
    if (auto* ruler = dynamic_cast<CRulerBar*>(frame->GetRuler(FALSE)))
        d.verticalRuler = ruler->GetUnit();
    d.gridEdit = RibbonEditUnit(*frame, FrameIds::GridIntervalEdit);
    d.layoutCopyEdit = RibbonEditUnit(*frame, FrameIds::LayoutCopyValueEdit);
    if (auto* pane = dynamic_cast<CTabSewAttr*>(frame->GetSewAttrPane()))
        d.sewAttrPane = pane->Core().InchUnit;
    return d;
}

std::string Describe(const UnitDisplays& d) {
    return "view " + std::to_string(d.view) + ", rulers " + std::to_string(d.horizontalRuler) + "/" +
           std::to_string(d.verticalRuler) + ", ribbon edits " + std::to_string(d.gridEdit) + "/" +
           std::to_string(d.layoutCopyEdit) + ", Sewing Attributes " + std::to_string(d.sewAttrPane);
}

} // namespace

class Session11 : public EditorSessionTest {};

TEST_F(Session11, EveryUnitDisplayFollowsTheSwitch) {
    S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("drag a rectangle on the page", [&] { S().DragOnView(CPoint(700, 800), CPoint(1300, 1200)); });
    struct Switch {
        int unit;
        const char* name;
    };
    // Going there, back and there again tests both directions. The session has to begin in
    // millimetres, and it ends in inches.
    for (const Switch& to : {Switch{1, "inches"}, Switch{0, "millimetres"}, Switch{1, "inches"}}) {
        const int unit = to.unit;
        const char* name = to.name;
        // The horizontal ruler's corner shows the unit; a click switches to the other one.
        S().Step(std::string("switch to ") + name + " with the ruler's corner", [&] {
            auto* ruler = dynamic_cast<CRulerBar*>(S().Frame()->GetRuler(TRUE));
            // This return leaves only the step; the comparison after it still runs and shows the
            // ruler as -1.
            if (!S().Check(ruler != nullptr, "there is no horizontal ruler"))
                return;
            // The click toggles, so from the wanted unit it would lead away from it.
            S().Check(ruler->GetUnit() != unit, "the ruler shows " + std::string(name) + " already");
            S().Click(ruler, CPoint(8, 8));
        });
        const UnitDisplays d = Displays(S());
        // One message gives all six values: "ribbon edits 1/-2" after a switch to inches means the
        // layout copy edits disagree among themselves.
        S().Check(d.view == unit && d.horizontalRuler == unit && d.verticalRuler == unit && d.gridEdit == unit &&
                      d.layoutCopyEdit == unit && d.sewAttrPane == unit,
                  std::string("not every display shows ") + name + ": " + Describe(d));
    }
}
