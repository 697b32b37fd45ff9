// The editor's ribbon as a new user meets it: every command with its picture and tooltip.
#include "editor/sessions/EditorSession.h"

#include "editor/ui/frame/mainframe/MainFrame.h"

#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/testing/RibbonPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The contact sheet of the ribbon's pictures is written beside the session's pictures.
TEST(EditorPictures, EveryCommandShowsItsOwnPictureAndTooltip) {
    CEditorSession s("EditorPictures.EveryCommandShowsItsOwnPictureAndTooltip");
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(s.Start());
    const std::string sheet = s.OutputFolder() + "/hoopdesk-pictures.png";
    // One picture by design: a menu button and its first item (Print, Group, Holes, Text on
    // Path), and the index a category's strip gives two of its elements (the layout copy kinds
    // and its select gallery, the picture menu and Cross Stitch, the two thread colours).
    const std::vector<std::pair<UINT, UINT>> onePicture = {
        {8211, 57607}, {8307, 8320}, {8308, 32807}, {8390, 32771}, {32900, 8959}, {32900, 8956}, {8959, 8956},
        {8960, 8957},  {8961, 8958}, {8968, 8410},  {313, 315}};
    const UiTest::RibbonPictureCheck check = UiTest::CheckRibbonPictures(s.Frame()->GetRibbonBar(), sheet, onePicture);
    std::printf("%d elements, %d pictures; contact sheet %s\n", check.elements, check.pictures, sheet.c_str());
    for (const std::string& fault : check.faults)
        ADD_FAILURE() << fault;
    s.Stop();
}
