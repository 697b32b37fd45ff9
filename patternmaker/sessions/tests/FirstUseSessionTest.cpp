// The pattern maker as a new user meets it: every command with its picture and tooltip, and each
// look shown at once.
#include "patternmaker/sessions/FillsmithSession.h"

#include "patternmaker/parts/SmithIds.h"
#include "patternmaker/frame/MainFrame.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/testing/RibbonPictures.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <memory>
#include <string>

using namespace SmithIds;

namespace {

class FillsmithFirstUse : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CFillsmithSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { m_pSession.reset(); }
    CFillsmithSession& S() { return *m_pSession; }

    std::unique_ptr<CFillsmithSession> m_pSession;
};

} // namespace

// The grid list on the Display tab shows each of its levels whole, not cut short with dots.
TEST_F(FillsmithFirstUse, TheGridListShowsEachLevelWhole) {
    ASSERT_TRUE(S().Start());
    for (const char* level : {"None", "Fine", "Medium", "Coarse"}) {
        S().Step(std::string("the grid ") + level, [&] { S().ChooseComboItem(SmithIds::ComboGrid, level); });
        CMFCRibbonBar& bar = S().Frame()->Ribbon();
        auto* grid = dynamic_cast<CMFCRibbonComboBox*>(bar.FindByID(SmithIds::ComboGrid, FALSE));
        if (!S().Check(grid != nullptr, "no grid list on the ribbon"))
            break;
        // The text's room as the list draws it: from the box's left to its drop button, 3 pixels in.
        const int room = grid->GetDropDownRect().left - grid->GetCommandRect().left - 6;
        CClientDC dc(&bar);
        CFont* old = dc.SelectObject(&GetGlobalData()->fontRegular);
        const int width = dc.GetTextExtent(CString(level)).cx;
        dc.SelectObject(old);
        S().Check(width <= room, std::string("the grid list cuts \"") + level + "\" short: " + std::to_string(width) +
                                     " pixels in " + std::to_string(room));
    }
    S().Stop();
}

// The contact sheet of the ribbon's pictures is written beside the session's pictures.
TEST_F(FillsmithFirstUse, EveryCommandShowsItsOwnPictureAndTooltip) {
    ASSERT_TRUE(S().Start());
    const std::string sheet = S().OutputFolder() + "/fillsmith-pictures.png";
    const UiTest::RibbonPictureCheck check = UiTest::CheckRibbonPictures(S().Frame()->Ribbon(), sheet);
    std::printf("%d elements, %d pictures; contact sheet %s\n", check.elements, check.pictures, sheet.c_str());
    for (const std::string& fault : check.faults)
        ADD_FAILURE() << fault;
    EXPECT_GT(check.pictures, 30);
    // Each button of the tabs says in its tip what it does, beyond its name.
    for (const std::string& fault : UiTest::ButtonsWithoutDescription(S().Frame()->Ribbon()))
        ADD_FAILURE() << fault;
    S().Stop();
}

// Each look chosen from the tab row's look menu shows at once, before any resize: the ribbon's
// background below its tabs changes with each.
TEST_F(FillsmithFirstUse, EachLookShowsAtOnce) {
    ASSERT_TRUE(S().Start());
    QRgb previous = 0;
    for (UINT look : {2216u, 2217u, 2218u, 2215u}) {
        S().Step("look " + std::to_string(look), [&] { S().Command(look); });
        const QImage ribbon = UiTest::Grab(&S().Frame()->Ribbon());
        const QRgb colour = ribbon.isNull() ? 0 : ribbon.pixel(ribbon.width() - 4, ribbon.height() - 6);
        S().Check(colour != previous, "look " + std::to_string(look) + " shows the colour of the look before");
        previous = colour;
    }
    S().Stop();
}
