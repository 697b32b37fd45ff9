// Editing sessions: objects selected with the Select tool's clicks, moved by dragging, rotated and
// scaled with the selection's handles, every step undone and redone from the quick-access toolbar,
// a new design given while objects are selected, layout copies placed with the mouse, and points
// deleted with the Point Edit tool.
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/ui/view/HoopdeskView.h"
#include "editor/model/services/FrameIds.h"
#include "editor/ui/view/tools/EmbTool.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/model/services/ToolIds.h"

#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonEdit.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"

#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"

#include <cmath>
#include <cstdlib>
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

// The selection frame's handles as the view draws them, in points of the view's window: the
// rotation handle 15 pixels above the top side's middle, the sizing handles at the corners.
CRect SelectionFrameOnView(CEditorSession& session) {
    return session.ToView(session.View()->GetSelectionFrameRect());
}

CPoint RotationHandle(CEditorSession& session) {
    const CRect frame = SelectionFrameOnView(session);
    return CPoint((frame.left + frame.right) / 2, frame.top - 15);
}

int Width(const CRect& r) { return r.right - r.left; }

int Object0Top(CEditorSession& session) { return session.Object(0)->GetBoundRect()->top; }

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

// Rotating with the rotation handle and scaling with a corner handle, in rounds with a move, to
// twenty steps; then twenty undos back to the empty page and twenty redos, each step's layout
// equal to the one it had.
TEST_F(Session4, RotateAndScaleWithTheHandlesThenTwentyUndosAndRedos) {
    std::vector<std::vector<CRect>> layouts{Layout(S())};
    for (const CRect& rect : {kLeft, kRight}) {
        S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
        S().Step("drag a rectangle on the page", [&] { S().DragOnView(rect.TopLeft(), rect.BottomRight()); });
        layouts.push_back(Layout(S()));
    }
    ASSERT_EQ(S().ObjectCount(), 2);
    S().Step("Escape ends the rectangle tool", [&] { S().KeyOnView(VK_ESCAPE); });
    S().Step("click the left rectangle's edge with Select", [&] { S().ClickAt(CPoint(kLeft.left, kLeft.CenterPoint().y)); });
    ASSERT_EQ(S().SelectionCount(), 1);

    const auto stepChanged = [&](const std::string& what) {
        layouts.push_back(Layout(S()));
        S().Check(layouts.back() != layouts[layouts.size() - 2], what + " changed nothing");
        S().Check(layouts.back()[1] == layouts[2][1], what + " changed the other rectangle");
    };
    for (int round = 0; round < 6; ++round) {
        const CRect before = *S().Object(0)->GetBoundRect();
        const CPoint centre = before.CenterPoint();
        // The handle dragged to the upper right of the centre, Shift held: 45 degrees exactly.
        S().Step("drag the rotation handle a quarter turn's half clockwise, with Shift", [&] {
            const CPoint to = S().ToView(centre + CSize(200, -200));
            S().Drag(S().View(), RotationHandle(S()), to, 8, UiTest::Button::Left, MK_SHIFT);
        });
        stepChanged("the rotation");
        const CRect rotated = *S().Object(0)->GetBoundRect();
        // A square's bounds grow by the square root of two from its straight position, and shrink
        // by as much back to it.
        const double ratio = double(Width(rotated)) / Width(before);
        S().Check(round % 2 == 0 ? ratio > 1.3 && ratio < 1.5 : ratio > 0.66 && ratio < 0.77,
                  "a rotation by 45 degrees changed the width from " + std::to_string(Width(before)) + " to " +
                      std::to_string(Width(rotated)));
        S().Check(std::abs(rotated.CenterPoint().x - centre.x) <= 3 && std::abs(rotated.CenterPoint().y - centre.y) <= 3,
                  "the rotation moved the centre");

        // The lower right corner handle dragged out by 5 mm, or back in by as much.
        const int by = round % 2 == 0 ? 50 : -50;
        S().Step("drag the lower right handle", [&] {
            const CRect frame = SelectionFrameOnView(S());
            const CPoint corner = frame.BottomRight();
            const CPoint to = S().ToView(S().View()->GetSelectionFrameRect().BottomRight() + CSize(by, by));
            S().Drag(S().View(), corner, to);
        });
        stepChanged("the scaling");
        const CRect scaled = *S().Object(0)->GetBoundRect();
        S().Check(std::abs(Width(scaled) - Width(rotated) - by) <= 6,
                  "the corner dragged by " + std::to_string(by) + " changed the width from " + std::to_string(Width(rotated)) +
                      " to " + std::to_string(Width(scaled)));
        S().Check(std::abs(scaled.left - rotated.left) <= 3 && std::abs(scaled.top - rotated.top) <= 3,
                  "the scaling moved the opposite corner");

        const CPoint grab = scaled.CenterPoint();
        S().Step("drag the selected rectangle 5 mm down by its middle", [&] { S().DragOnView(grab, grab + CSize(0, 50)); });
        stepChanged("the move");
        S().Check(Object0Top(S()) - scaled.top >= 45, "the drag by 5 mm moved the rectangle by " +
                                                           std::to_string(Object0Top(S()) - scaled.top));
    }
    ASSERT_EQ(layouts.size(), 21u);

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

namespace {

CPoint Centre(const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

std::string DescribeRect(const CRect& r) { return Describe(std::vector<CRect>{r}); }

} // namespace

// The layout copies as the user makes them: a mirror image across a line through the pointer,
// placed with a click, and a ring of copies in place of the selection, dragged, turned and clicked;
// each is one step that Undo takes back.
TEST_F(Session4, AMirrorCopyAndARingOfCopiesPlacedWithTheMouse) {
    S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("drag a rectangle on the page", [&] { S().DragOnView(kLeft.TopLeft(), kLeft.BottomRight()); });
    ASSERT_EQ(S().SelectionCount(), 1);
    CEmbObj* source = S().Object(0);
    const CRect sourceRect = *source->GetBoundRect();

    S().Step("Copy with Kind, Mirror Copy Left and Right",
             [&] { S().ChooseGalleryItem(FrameIds::LayoutCopyKindGallery, 0); });
    S().Check(S().CurrentTool() == TOOL_LAYOUT_COPY, "the gallery item did not start the layout copy");
    const CPoint axis(1000, 950);
    S().Step("move the pointer to the right of the rectangle and click", [&] {
        S().MoveTo(axis - CSize(20, 0));
        S().MoveTo(axis);
        S().ClickAt(axis);
    });
    ASSERT_EQ(S().ObjectCount(), 2);
    const CRect mirrored = *S().Object(1)->GetBoundRect();
    const CPoint expected(2 * axis.x - Centre(sourceRect).x, Centre(sourceRect).y);
    S().Check(std::abs(Centre(mirrored).x - expected.x) <= 10 && std::abs(Centre(mirrored).y - expected.y) <= 10 &&
                  std::abs(Width(mirrored) - Width(sourceRect)) <= 10,
              "the mirror copy lies at " + DescribeRect(mirrored) + " across x = 1000 from " + DescribeRect(sourceRect));
    S().Check(S().CurrentTool() == TOOL_SELECT, "the placed copy did not end the tool");
    S().Step("Undo", [&] { S().Command(kUndo); });
    S().Check(S().ObjectCount() == 1 && S().Object(0) == source, "Undo did not take the mirror copy back");

    S().Step("click the rectangle's edge with Select", [&] { S().ClickAt(CPoint(kLeft.left, kLeft.CenterPoint().y)); });
    ASSERT_EQ(S().SelectionCount(), 1);
    S().Step("Layout Copy", [&] { S().Command(FrameIds::LayoutCopyPlain); });
    {
        // The distance field shows the gap the copies are laid out with.
        CMFCRibbonElementArray elements;
        S().Frame()->GetRibbonBar().GetElementsByID(FrameIds::LayoutCopyValueEdit, elements);
        auto* distance = elements.GetSize() > 0 ? dynamic_cast<CMFCRibbonEdit*>(elements[0]) : nullptr;
        S().Check(distance && distance->GetEditText() == CString("0.5"),
                  "the distance field shows " + std::string(distance ? distance->GetEditText().GetString() : "nothing"));
    }
    const CPoint ringCentre(1100, 1000);
    const int radius = 300;
    S().Step("drag the ring, turn its direction to the right, click", [&] {
        S().DragOnView(ringCentre - CSize(radius, radius), ringCentre + CSize(radius, radius));
        S().MoveTo(ringCentre + CSize(150, 20));
        S().MoveTo(ringCentre + CSize(200, 0));
        S().ClickAt(ringCentre + CSize(200, 0));
    });
    const std::vector<CRect> ring = Layout(S());
    S().Check(ring.size() >= 4, "the ring holds " + Describe(ring));
    for (int i = 0; i < S().ObjectCount(); ++i) {
        S().Check(S().Object(i) != source, "the ring of copies kept the rectangle it was made from");
        const CPoint c = Centre(ring[size_t(i)]);
        const double distance = std::hypot(double(c.x - ringCentre.x), double(c.y - ringCentre.y));
        S().Check(std::abs(distance - radius) <= 30, "copy " + std::to_string(i) + " lies off the ring: " + DescribeRect(ring[size_t(i)]));
    }
    S().Check(S().SelectionCount() == S().ObjectCount(), "the ring's copies are not the selection");
    S().Check(S().CurrentTool() == TOOL_SELECT, "the placed ring did not end the tool");
    S().Step("Undo", [&] { S().Command(kUndo); });
    S().Check(S().ObjectCount() == 1 && *S().Object(0)->GetBoundRect() == sourceRect,
              "Undo of the ring gave " + Describe(Layout(S())));
}

namespace {

constexpr UINT kPointEditItem = 1;

// The selected points of the point-edit target.
int SelectedPoints(CEditorSession& session) { return int(session.View()->m_SelectPointArray.GetSize()); }

} // namespace

// An outline drawn with the curve tool, which stays current, and the status bar tells the design's
// size and stitches. With the Point Edit tool a click on the outline's edge picks it, adding no
// point; the Delete key takes the selected point of the outline and of a punched run, as the
// context menu's Delete Points does: the view and the status bar show the object without it at
// once, and Ctrl+Z brings it back.
TEST_F(Session4, PointsDeletedWithTheDeleteKeyAndBroughtBackWithCtrlZ) {
    const CPoint corners[] = {CPoint(700, 700), CPoint(1100, 700), CPoint(1100, 1100), CPoint(700, 1100)};
    S().Step("draw a closed outline of straight lines", [&] {
        S().ChooseGalleryItem(FrameIds::CurveGallery, 0);
        for (const CPoint& corner : corners)
            S().ClickAt(corner);
        S().KeyOnView(VK_RETURN);
    });
    ASSERT_EQ(S().ObjectCount(), 1);
    const auto status = [&] { return std::string(S().Frame()->GetStatusBar().GetInformation().GetString()); };
    S().Check(status().starts_with("Design: ") && status().find("Stitches: ") != std::string::npos,
              "the status bar shows \"" + status() + "\" beside the outline just drawn");
    // An edit of the points puts a changed copy in the object's place.
    const auto outlinePoints = [&] { return S().Object(0)->GetPointCount(); };
    ASSERT_EQ(outlinePoints(), 4);
    // The corner's stitches lie beyond the triangle that is left without it.
    const CRect corner(1000, 1000, 1080, 1080);
    const auto cornerIsBare = [&] {
        S().Settle();
        const CRect area = S().ToView(corner);
        return S().CountPixels(corner, RGB(255, 255, 255), 8) == area.Width() * area.Height();
    };
    ASSERT_FALSE(cornerIsBare());

    S().Step("choose Point Edit with nothing selected, click the outline's edge", [&] {
        S().ChooseGalleryItem(FrameIds::SelectGallery, 0);
        S().ClickAt(CPoint(1000, 1400));
        S().ChooseGalleryItem(FrameIds::SelectGallery, kPointEditItem);
        S().ClickAt(CPoint(900, 700));
    });
    S().Check(S().View()->m_pEditObj == S().Object(0), "the click did not pick the outline");
    S().Check(outlinePoints() == 4, "the click that picked the outline added a point to it");
    S().Step("click the third corner", [&] { S().ClickAt(corners[2]); });
    ASSERT_EQ(SelectedPoints(S()), 1);
    S().Check(S().IsCommandEnabled(CHoopdeskDoc::ID_EDIT_DELETE), "Delete is greyed");
    const std::string before = status();
    S().Step("press Delete", [&] { S().KeyOnView(VK_DELETE); });
    S().Check(status() != before, "the status bar still shows \"" + before + "\" of the outline before");
    S().Check(outlinePoints() == 3, "the outline has " + std::to_string(outlinePoints()) + " points");
    S().Check(SelectedPoints(S()) == 0, "the deleted point is still selected");
    S().Check(cornerIsBare(), "the view still shows the deleted corner's stitches");
    S().Step("Ctrl+Z", [&] { S().KeyOnView('Z', MK_CONTROL); });
    S().Check(outlinePoints() == 4, "Ctrl+Z did not bring the point back");

    S().Step("draw a punched run", [&] {
        S().ChooseGalleryItem(FrameIds::PunchGallery, 3);
        for (const CPoint& point : {CPoint(1200, 750), CPoint(1350, 900)})
            S().ClickAt(point);
        S().DoubleClickAt(CPoint(1200, 1050));
    });
    ASSERT_EQ(S().ObjectCount(), 2);
    const auto runPoints = [&] { return S().Object(1)->GetPointCount(); };
    const int drawn = runPoints();
    S().Step("choose Point Edit and click the run's middle point", [&] {
        S().ChooseGalleryItem(FrameIds::SelectGallery, kPointEditItem);
        S().ClickAt(CPoint(1350, 900));
    });
    ASSERT_EQ(SelectedPoints(S()), 1);
    S().Step("press Delete", [&] { S().KeyOnView(VK_DELETE); });
    S().Check(runPoints() < drawn, "Delete left the run's " + std::to_string(drawn) + " points");
    S().Step("Ctrl+Z", [&] { S().KeyOnView('Z', MK_CONTROL); });
    S().Check(runPoints() == drawn, "Ctrl+Z did not bring the run's point back");
}
