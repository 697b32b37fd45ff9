// Copy, cut and paste of design objects through the desktop's clipboard inside one editor.
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/document/HoopdeskDoc.h"
#include "editor/objects/base/EmbObj.h"
#include "editor/services/FrameIds.h"

#include <string>

namespace clipboardsession {

const CRect kRectangle(700, 800, 1300, 1200);
constexpr UINT kUndoCommand = 57643;

// What the objects of the design are, in drawing order: their classes and frames.
std::vector<std::string> Outline(CEditorSession& s) {
    std::vector<std::string> objects;
    for (int i = 0; i < s.ObjectCount(); ++i) {
        CEmbObj* object = s.Object(i);
        const CRect frame = *object->GetShapeRect();
        objects.push_back(std::string(object->GetRuntimeClass()->m_lpszClassName) + " " + std::to_string(frame.left) +
                          "," + std::to_string(frame.top) + " " + std::to_string(frame.Width()) + "x" +
                          std::to_string(frame.Height()));
    }
    return objects;
}

class Session9 : public EditorSessionTest {};

// The drawn rectangle copied and pasted: a second one in its place, selected, with the same
// stitches, and one undo step; cut, it leaves the design and comes back with a paste.
TEST_F(Session9, CopiedCutAndPastedInsideOneEditor) {
    S().Step("choose the rectangle", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("drag the rectangle", [&] { S().DragOnView(kRectangle.TopLeft(), kRectangle.BottomRight()); });
    ASSERT_EQ(S().ObjectCount(), 1);
    ASSERT_EQ(S().SelectionCount(), 1);
    const std::vector<std::string> one = Outline(S());
    const int stitches = filesteps::DesignStitches(S()).GetStitchCount();
    ASSERT_GT(stitches, 100);

    S().Step("copy", [&] { S().Command(CHoopdeskDoc::ID_EDIT_COPY); });
    S().Step("paste", [&] { S().Command(CHoopdeskDoc::ID_EDIT_PASTE); });
    ASSERT_EQ(S().ObjectCount(), 2);
    EXPECT_EQ(Outline(S()), std::vector<std::string>({one[0], one[0]}));
    EXPECT_EQ(S().SelectionCount(), 1);
    EXPECT_EQ(S().Selection()->GetHead(), S().Object(1)) << "the pasted object is not the one selected";
    EXPECT_EQ(filesteps::DesignStitches(S()).GetStitchCount(), 2 * stitches);
    S().Step("a second paste", [&] { S().Command(CHoopdeskDoc::ID_EDIT_PASTE); });
    EXPECT_EQ(S().ObjectCount(), 3) << "the clipboard did not keep its objects";
    S().Step("undo both pastes", [&] {
        S().Command(kUndoCommand);
        S().Command(kUndoCommand);
    });
    EXPECT_EQ(Outline(S()), one);

    S().Step("select the rectangle", [&] { S().ClickAt(kRectangle.TopLeft()); });
    ASSERT_EQ(S().SelectionCount(), 1);
    S().Step("cut", [&] { S().Command(CHoopdeskDoc::ID_EDIT_CUT); });
    EXPECT_EQ(S().ObjectCount(), 0);
    S().Step("paste what was cut", [&] { S().Command(CHoopdeskDoc::ID_EDIT_PASTE); });
    EXPECT_EQ(Outline(S()), one);
    S().Step("the pasted rectangle is drawn", [&] {
        CRect inside = kRectangle;
        inside.DeflateRect(40, 40);
        S().Check(S().CountPixels(inside, S().ThreadColor(filesteps::ColorBlocks(filesteps::DesignStitches(S())).front())) >
                      200,
                  "the pasted rectangle is not drawn");
    });
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace clipboardsession
