// The font maker as a new user meets it, on a fresh home: the looks, the titles.
#include "fontmaker/sessions/GlyphSession.h"

#include "fontmaker/app/GlyphIds.h"
#include "fontmaker/app/GlyphwrightApp.h"
#include "fontmaker/frame/MainFrame.h"
#include "fontmaker/model/GlyphwrightDoc.h"

#include "platform/ui/controls/ListBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/testing/RibbonPictures.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace GlyphIds;

namespace {

class GlyphFirstUse : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CGlyphSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { m_pSession.reset(); }
    CGlyphSession& S() { return *m_pSession; }

    std::unique_ptr<CGlyphSession> m_pSession;
};

// The colour the ribbon shows below its tabs, left of every panel: its background.
QRgb RibbonColour(CGlyphSession& s) {
    const QImage ribbon = UiTest::Grab(&s.Frame()->Ribbon());
    return ribbon.isNull() ? 0 : ribbon.pixel(ribbon.width() - 4, ribbon.height() - 6);
}

} // namespace

// Each look from the tab row's look menu shows at once, before any resize.
TEST_F(GlyphFirstUse, EachLookShowsAtOnce) {
    ASSERT_TRUE(S().Start());
    std::map<UINT, QRgb> seen;
    for (UINT look : {2059u, 2060u, 2061u, 2058u, 2053u}) {
        S().Step("look " + std::to_string(look), [&] { S().Command(look); });
        seen[look] = RibbonColour(S());
        std::printf("look %u: %08x\n", look, seen[look]);
        S().SavePicture("look-" + std::to_string(look));
    }
}

TEST_F(GlyphFirstUse, TheLookPageShowsAtOnce) {
    ASSERT_TRUE(S().Start());
    S().Step("Silver from the look menu", [&] { S().Command(2060); });
    const QRgb silver = RibbonColour(S());
    S().Step("Blue from the look menu", [&] { S().Command(2058); });
    const QRgb blue = RibbonColour(S());
    S().OnNextDialog([&](CWnd& sheet) {
        auto* list = dynamic_cast<CListBox*>(sheet.GetDlgItem(0x3022));
        if (!S().Check(list != nullptr, "no list"))
            return;
        CRect item;
        list->GetItemRect(1, &item);
        S().ClickControlAt(sheet, 0x3022, item.CenterPoint());
        CWnd* page = UiTest::ProgramSession::FindDialogBelow(&sheet, 2070);
        if (!S().Check(page != nullptr, "no look page"))
            return;
        S().ChooseControlItem(*page, 2071, "Silver");
        S().ClickControl(sheet, IDOK);
    });
    S().Step("Options", [&] { S().Command(CmdCustomise); });
    const QRgb after = RibbonColour(S());
    std::printf("silver %08x blue %08x after %08x\n", silver, blue, after);
    S().SavePicture("after-look-page");
    S().Check(after == silver, "the ribbon does not show silver");
}

// Every command the ribbon shows has a picture of its own and a tooltip; the contact sheet of
// them is written beside the session's pictures.
TEST_F(GlyphFirstUse, EveryCommandShowsItsOwnPictureAndTooltip) {
    ASSERT_TRUE(S().Start());
    // A menu button shows the picture of its first item: Flip, Align, and Delete Points the
    // Delete picture.
    const std::vector<std::pair<UINT, UINT>> onePicture = {{2085, 32813}, {2065, 32815}, {32810, 32785}};
    const std::string sheet = S().OutputFolder() + "/glyphwright-pictures.png";
    const UiTest::RibbonPictureCheck check = UiTest::CheckRibbonPictures(S().Frame()->Ribbon(), sheet, onePicture);
    std::printf("%d elements, %d pictures; contact sheet %s\n", check.elements, check.pictures, sheet.c_str());
    for (const std::string& fault : check.faults)
        ADD_FAILURE() << fault;
    EXPECT_GT(check.pictures, 60);
}
