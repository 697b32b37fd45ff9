// The simulator session: the Stitch Simulator pane plays the selected object, then the whole
// design, to its end; its stitch total follows the design.
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/print/simulator/StitchSimulatorDlg.h"
#include "editor/model/services/FrameIds.h"

#include "platform/ui/docking/PaneDialog.h"
#include "platform/ui/messages/Keys.h"

#include <string>

class Session5 : public EditorSessionTest {
protected:
    CStitchSimulatorDlg* Simulator() { return dynamic_cast<CStitchSimulatorDlg*>(S().Frame()->GetSimulatorPane()); }

    // Play from the start, then on to the end: the needle stands on the last stitch of the total.
    int PlayToTheEnd(const std::string& what) {
        CStitchSimulatorDlg* simulator = Simulator();
        S().Step("play " + what + " in the Stitch Simulator", [&] {
            S().ClickControl(*simulator, CStitchSimulatorDlg::IDC_PLAY);
            S().ClickControl(*simulator, CStitchSimulatorDlg::IDC_TO_END);
        });
        const int total = simulator->GetTotalStitches();
        S().Check(total > 0, "the simulator has no stitches of " + what);
        S().Check(simulator->GetStitch() == total, "the simulator stopped at stitch " + std::to_string(simulator->GetStitch()) +
                                                       " of " + std::to_string(total) + " of " + what);
        S().Step("stop the simulator", [&] { S().ClickControl(*simulator, CStitchSimulatorDlg::IDC_STOP); });
        return total;
    }
};

TEST_F(Session5, TheSelectedObjectThenTheWholeDesignPlayedToTheEnd) {
    ASSERT_NE(Simulator(), nullptr);
    S().Step("show the Stitch Simulator", [&] { S().ShowPane(Simulator()); });
    for (const CRect& rect : {CRect(600, 800, 900, 1100), CRect(1100, 800, 1400, 1200)}) {
        S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
        S().Step("drag a rectangle on the page", [&] { S().DragOnView(rect.TopLeft(), rect.BottomRight()); });
    }
    S().Step("Escape ends the rectangle tool", [&] { S().KeyOnView(VK_ESCAPE); });
    ASSERT_EQ(S().SelectionCount(), 1);
    const int selected = PlayToTheEnd("the selected rectangle");

    S().Step("click the empty page with Select", [&] { S().ClickAt(CPoint(1000, 500)); });
    ASSERT_EQ(S().SelectionCount(), 0);
    const int whole = PlayToTheEnd("the whole design");
    S().Check(whole > selected, "the whole design has " + std::to_string(whole) + " stitches, its larger rectangle " +
                                    std::to_string(selected));

    S().Step("undo the second rectangle", [&] { S().Command(57643); });
    const int after = PlayToTheEnd("the design of one rectangle");
    S().Check(after < whole, "the simulator kept the old total " + std::to_string(whole) + " (now " + std::to_string(after) + ")");
}

// A design saved, a new one begun, the saved one opened through the Open dialog: the simulator
// is enabled at once with the opened design's stitches, not with those of the design before.
TEST_F(Session5, AnOpenedDesignIsPlayedWithItsOwnTotal) {
    S().Step("show the Stitch Simulator", [&] { S().ShowPane(Simulator()); });
    S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("drag a rectangle on the page", [&] { S().DragOnView(CPoint(600, 800), CPoint(1300, 1200)); });
    S().Step("Escape ends the rectangle tool", [&] { S().KeyOnView(VK_ESCAPE); });
    S().Step("click the empty page with Select", [&] { S().ClickAt(CPoint(1000, 500)); });
    const int drawn = PlayToTheEnd("the drawn rectangle");
    const std::string path = S().DocumentsFolder() + "/played.pes";
    S().Step("save the design", [&] { filesteps::SaveAsThroughDialog(S(), 0, path); });
    S().AnswerMessage("", IDNO);
    S().Step("begin a new design", [&] { S().Command(filesteps::kNewCommand); });
    S().Step("draw a smaller rectangle", [&] {
        S().ChooseGalleryItem(FrameIds::ShapeGallery, 0);
        S().DragOnView(CPoint(900, 900), CPoint(1000, 1000));
        S().KeyOnView(VK_ESCAPE);
        S().ClickAt(CPoint(1000, 500));
    });
    const int small = PlayToTheEnd("the smaller rectangle");
    ASSERT_LT(small, drawn);
    S().AnswerMessage("", IDNO);
    S().Step("open the saved design", [&] { filesteps::OpenThroughDialog(S(), path); });
    ASSERT_EQ(S().ObjectCount(), 1);
    // Its buttons are clicked as the user clicks them: a disabled one fails the step.
    const int opened = PlayToTheEnd("the opened design");
    S().Check(opened == drawn, "the simulator plays " + std::to_string(opened) + " stitches of the opened design, which has " +
                                   std::to_string(drawn));
}
