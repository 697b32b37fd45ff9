// The tracing program's ribbon as a new user meets it: every command with its picture and tooltip.
#include "tracer/sessions/ForgeSession.h"

#include "tracer/frame/MainFrame.h"

#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/testing/RibbonPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The contact sheet of the ribbon's pictures is written beside the session's pictures.
TEST(ForgePictures, EveryCommandShowsItsOwnPictureAndTooltip) {
    CForgeSession s("ForgePictures.EveryCommandShowsItsOwnPictureAndTooltip");
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(s.Start());
    const std::string sheet = s.OutputFolder() + "/traceforge-pictures.png";
    // One picture by design: the picture menu and its first item, and pasting and copying a picture.
    const std::vector<std::pair<UINT, UINT>> onePicture = {{3402, 3803}, {274, 275}};
    const UiTest::RibbonPictureCheck check = UiTest::CheckRibbonPictures(s.Frame()->Ribbon(), sheet, onePicture);
    std::printf("%d elements, %d pictures; contact sheet %s\n", check.elements, check.pictures, sheet.c_str());
    for (const std::string& fault : check.faults)
        ADD_FAILURE() << fault;
    s.Stop();
}
