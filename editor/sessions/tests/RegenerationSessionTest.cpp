// A whole design's stitches made anew on all cores after a change of every object's attributes:
// the status bar shows the progress with a Cancel button; Cancel stops the work and leaves every
// object's stitches unmade, the display shows the outlines and says so, and the next change makes
// them all.
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/services/FrameIds.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/ribbon/RibbonBaseElement.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"
#include "platform/ui/testing/UiTest.h"

#include "stitch/expander/Expander2Enums.h"

#include <QTimer>

#include <string>

namespace regeneration {

constexpr UINT kRegionKindCombo = 314;
constexpr int kColumns = 4;
constexpr int kRows = 4;

class SessionRegeneration : public EditorSessionTest {
protected:
    // A grid of filled rectangles over the page.
    void DrawRectangles() {
        S().Step("zoom out to see the whole grid", [&] { S().ShowOnView(CRect(250, 250, 1850, 1850)); });
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                S().Step("draw rectangle " + std::to_string(row * kColumns + column + 1), [&] {
                    S().ChooseGalleryItem(FrameIds::ShapeGallery, 0);
                    const CPoint from(250 + column * 400, 250 + row * 400);
                    S().DragOnView(from, from + CPoint(300, 300));
                });
    }
    int ObjectsWithRegionStitches() {
        int made = 0;
        for (int i = 0; i < S().ObjectCount(); ++i)
            if (auto* path = dynamic_cast<CEmbPath*>(S().Object(i)); path && path->IsRegionStitchesValid())
                ++made;
        return made;
    }
    CMFCRibbonBaseElement* CancelButton() {
        return S().Frame()->GetStatusBar().FindElement(FrameIds::ProgressCancel);
    }
};

TEST_F(SessionRegeneration, CancelStopsTheWholeDesignAndTheNextChangeMakesItAll) {
    DrawRectangles();
    const int objects = kColumns * kRows;
    ASSERT_EQ(S().ObjectCount(), objects);
    ASSERT_EQ(ObjectsWithRegionStitches(), objects);
    S().Step("select everything", [&] { S().Command(ID_EDIT_SELECT_ALL); });

    // The user clicks Cancel as soon as it shows, while the stitches are being made.
    int seen = 0;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        CMFCRibbonBaseElement* cancel = CancelButton();
        if (!cancel || seen++ > 0)
            return;
        S().Click(&S().Frame()->GetStatusBar(), cancel->GetRect().CenterPoint());
    });
    watcher.start();
    S().Step("choose Satin for every inside", [&] { S().ChooseComboItem(kRegionKindCombo, "Satin"); });
    watcher.stop();
    EXPECT_GT(seen, 0) << "no Cancel beside the progress";
    EXPECT_EQ(CancelButton(), nullptr) << "Cancel stays after the work";
    for (int i = 0; i < objects; ++i)
        EXPECT_EQ(static_cast<CEmbPath*>(S().Object(i))->GetRegionKind(), REGION_SATIN) << "the change itself stays";
    EXPECT_EQ(ObjectsWithRegionStitches(), 0) << "a stopped run leaves every object as it was";
    S().Step("the view and the status bar after the stop", [&] {
        S().View()->InvalidateAll();
        S().Settle();
        S().Check(ObjectsWithRegionStitches() == 0, "a repaint made the stitches after all");
        const CString status = S().Frame()->GetStatusBar().GetInformation();
        S().Check(std::string(status.GetString()).find("was stopped") != std::string::npos,
                  "the status bar does not say that the making was stopped: \"" + std::string(status.GetString()) +
                      "\"");
    });

    // The next change makes the stitches of every object, without a stop.
    S().Step("choose Fill for every inside", [&] { S().ChooseComboItem(kRegionKindCombo, "Fill"); });
    EXPECT_EQ(ObjectsWithRegionStitches(), objects);
}

} // namespace regeneration
