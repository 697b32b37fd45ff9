// The help menu's manuals and web pages: what cannot be opened says which document and why.
#include "editor/ui/frame/tests/FrameFixture.h"
#include "shared/shell/HelpDocuments.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST_F(HoopdeskTest, AManualOrPageThatCannotOpenNamesItselfAndTheCause) {
    ASSERT_TRUE(Start(FakeParts()));
    std::vector<CString> asked;
    SetUrlOpener([&](const CString& address) {
        asked.push_back(address);
        return FALSE;
    });
    UiTest::MessageBoxes boxes;
    App().OnOpenWebPage1682();
    CString install;
    App().GetInstallFolder(install);
    const CString manual = install + "/Manual/InstructionManual.pdf";
    ASSERT_TRUE(std::filesystem::exists(manual.GetString())) << "the build puts the manuals beside the program";
    App().OnOpenManual();
    SetUrlOpener(nullptr);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], AfxLoadString(1682));
    ASSERT_EQ(boxes.Texts().size(), 2u);
    CString page, noProgram;
    AfxFormatString1(page, 760, AfxLoadString(1682).GetString());
    AfxFormatString1(noProgram, 9920, manual.GetString());
    EXPECT_EQ(boxes.Texts()[0], page);
    EXPECT_EQ(boxes.Texts()[1], noProgram);
    // A manual that is not installed says so, with where it was looked for.
    const CString gone = install + "/Manual/NotInstalled.pdf";
    EXPECT_FALSE(OpenHelpManual(gone, 9921, 9920));
    ASSERT_EQ(boxes.Texts().size(), 3u);
    CString missing;
    AfxFormatString1(missing, 9921, gone.GetString());
    EXPECT_EQ(boxes.Texts()[2], missing);
    Stop();
}

} // namespace
