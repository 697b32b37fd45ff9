// Editing sessions: objects selected with the Select tool's clicks, moved by dragging, every step
// undone and redone from the quick-access toolbar, and a new design given while objects are
// selected.
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/objects/base/EmbObj.h"
#include "editor/services/FrameIds.h"
#include "editor/view/tools/EmbTool.h"

#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"

#include <vector>

namespace {

const CRect kLeft(600, 800, 900, 1100);
const CRect kRight(1100, 800, 1400, 1100);
constexpr UINT kUndo = 57643;
constexpr UINT kRedo = 57644;

// What the steps change: the objects and where they lie.
std::vector<CRect> Layout(CEditorSession& session) {
    std::vector<CRect> rects;
    for (int i = 0; i < session.ObjectCount(); ++i)
        rects.push_back(*session.Object(i)->GetBoundRect());
    return rects;
}

std::string Describe(const std::vector<CRect>& rects) {
    std::string text = std::to_string(rects.size()) + " object(s):";
    for (const CRect& r : rects)
        text += " (" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
                std::to_string(r.bottom) + ")";
    return text;
}

} // namespace

class Session4 : public EditorSessionTest {};

TEST_F(Session4, SelectMoveThenEveryStepUndoneAndRedone) {
    // The layouts after each step, the empty page first.
    std::vector<std::vector<CRect>> layouts{Layout(S())};
    for (const CRect& rect : {kLeft, kRight}) {
        S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
        S().Step("drag a rectangle on the page", [&] { S().DragOnView(rect.TopLeft(), rect.BottomRight()); });
        layouts.push_back(Layout(S()));
    }
    ASSERT_EQ(S().ObjectCount(), 2);

    S().Step("Escape ends the rectangle tool", [&] { S().KeyOnView(VK_ESCAPE); });
    S().Check(S().CurrentTool() == TOOL_SELECT, "the tool did not return to Select");
    S().Step("click the empty page with Select", [&] { S().ClickAt(CPoint(1000, 1500)); });
    S().Check(S().SelectionCount() == 0, "a click on the empty page left objects selected");
    S().Step("click the left rectangle's edge with Select", [&] { S().ClickAt(CPoint(kLeft.left, kLeft.CenterPoint().y)); });
    S().Check(S().SelectionCount() == 1 && S().Selection()->GetHead() == S().Object(0), "the click did not select the left rectangle");

    const CPoint grab(kLeft.left, kLeft.CenterPoint().y);
    for (int move = 0; move < 3; ++move) {
        const CPoint from(grab.x + 100 * move, grab.y);
        S().Step("drag the selected rectangle 10 mm to the right", [&] { S().DragOnView(from, from + CSize(100, 0)); });
        layouts.push_back(Layout(S()));
        S().Check(layouts.back() != layouts[layouts.size() - 2], "the drag did not move the rectangle");
    }
    S().Check(layouts.back()[0].left - layouts[2][0].left >= 280, "three drags of 10 mm moved the rectangle " +
                                                                      std::to_string(layouts.back()[0].left - layouts[2][0].left));
    S().Check(layouts.back()[1] == layouts[2][1], "the drags moved the other rectangle");

    // Back to the empty page one step at a time, and forward again.
    for (size_t step = layouts.size() - 1; step > 0; --step) {
        S().Step("Undo", [&] { S().Command(kUndo); });
        S().Check(Layout(S()) == layouts[step - 1],
                  "undo gave " + Describe(Layout(S())) + ", before the step " + Describe(layouts[step - 1]));
    }
    S().Check(!S().IsCommandEnabled(kUndo), "Undo stays enabled at the first step");
    for (size_t step = 1; step < layouts.size(); ++step) {
        S().Step("Redo", [&] { S().Command(kRedo); });
        S().Check(Layout(S()) == layouts[step], "redo gave " + Describe(Layout(S())) + ", after the step " + Describe(layouts[step]));
    }
    S().Check(!S().IsCommandEnabled(kRedo), "Redo stays enabled after the last step");
}

// Objects selected while the design is replaced: the view lets go of them before they are
// deleted and draws the new design.
TEST_F(Session4, NewDesignWhileObjectsAreSelected) {
    S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("drag a rectangle on the page", [&] { S().DragOnView(kLeft.TopLeft(), kLeft.BottomRight()); });
    // The new rectangle is the selection.
    ASSERT_EQ(S().SelectionCount(), 1);
    S().AnswerMessage("", IDNO);
    S().Step("File New, not saving the design", [&] { S().Command(ID_FILE_NEW); });
    S().Check(S().ObjectCount() == 0, "the new design holds objects");
    S().Check(S().SelectionCount() == 0, "the selection outlived its objects");
    S().Step("the new design is drawn", [&] { S().Check(!S().Picture().isNull(), "the view drew nothing"); });
}
