// The options sheet: its first custom category, the customise request refused while the editor
// is drawing, and the sheet opened on the customisation page with the program's option pages.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/sheets/PropertySheet.h"
#include "platform/ui/testing/UiTest.h"

#include <QTimer>

namespace {

TEST(OptionsSheet, TheFirstCategoryListsTheFourteenCommandsInOrder) {
    EXPECT_EQ(CMainFrame::OptionsFirstCategory(),
              (std::vector<UINT>{8964, 57600, 57601, 57603, 57609, 57606, 57643, 57644, 32902, 8400, 8401, 8402, 471,
                                 32769}));
}

class OptionsSheetTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        // The option pages come with the editor's dialogs: the customisation page alone.
        ASSERT_TRUE(Start(FakeParts()));
    }
    // Opens the sheet through the message and notes what showed before closing it.
    bool CustomiseShowsASheet(int* activePage = nullptr, int* pages = nullptr) {
        bool shown = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            CWnd* active = CWnd::GetActiveWindow();
            auto* sheet = active ? dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(active->m_hWnd)) : nullptr;
            if (!sheet || !sheet->IsWindowVisible())
                return;
            poll.stop();
            shown = true;
            if (activePage)
                *activePage = sheet->GetActiveIndex();
            if (pages)
                *pages = sheet->GetPageCount();
            sheet->EndDialog(IDCANCEL);
        });
        poll.start();
        // The sheet's own loop runs inside; without a sheet the poll ends with the wait.
        Frame()->SendMessage(AFX_WM_ON_RIBBON_CUSTOMIZE);
        UiTest::Wait(50);
        poll.stop();
        return shown;
    }
};

TEST_F(OptionsSheetTest, TheCustomiseRequestOpensTheFirstPage) {
    int active = -1, pages = 0;
    ASSERT_TRUE(CustomiseShowsASheet(&active, &pages));
    EXPECT_EQ(active, 0);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(Fake().Heard("simulator.Disable"));
    EXPECT_TRUE(Fake().Heard("simulator.Enable"));
}

TEST_F(OptionsSheetTest, NothingOpensWhileACurveIsDrawn) {
    Fake().curveDrawing = TRUE;
    EXPECT_FALSE(Frame()->CanShowOptionsNow());
    EXPECT_FALSE(CustomiseShowsASheet());
    Fake().curveDrawing = FALSE;
    EXPECT_TRUE(Frame()->CanShowOptionsNow());
}

} // namespace
