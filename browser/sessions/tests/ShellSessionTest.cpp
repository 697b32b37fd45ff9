// The design browser's shell windows in sessions of the program: the splash window while the frame
// is built, the About box laid out on its picture, the wait dialog while a card is read from the
// writer, and a look chosen now that shows at the next start.
#include "browser/sessions/VaultSession.h"

#include "browser/app/AboutDlg.h"
#include "browser/app/DesignvaultApp.h"
#include "browser/ids/VaultIds.h"
#include "browser/formats/DesignReading.h"

#include "shared/appinfo/VersionTexts.h"

#include "editor/model/io/cards/CardSession.h"
#include "editor/model/io/tests/CardDesigns.h"
#include "editor/model/io/tests/CardWriterSim.h"

#include "platform/os/usb/UsbTransport.h"
#include "platform/ui/controls/MFCLinkCtrl.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

namespace {

// Each test drives one session of its own through S(). The tests end it with Stop(), so the look
// test can start the same session a second time.
class ShellSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The session's name joins suite and test, as in
        // "ShellSession.ACardIsReadUnderTheWaitDialog", so no two tests here share one.
        m_pSession = std::make_unique<CVaultSession>(std::string(test->test_suite_name()) + "." + test->name());
        // ADD_FAILURE marks the test as failed but lets it run on. A step that needs a pointer
        // therefore has to branch on what Check returns instead of relying on the test to stop.
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    // GoogleTest runs this after a failed ASSERT too, so the session is destroyed even when the
    // test never reached Stop().
    void TearDown() override { m_pSession.reset(); }
    CVaultSession& S() { return *m_pSession; }

    std::unique_ptr<CVaultSession> m_pSession;
};

// The writer's bus, noting at every opening whether the frame shows its wait dialog then.
class WatchedBus final : public IUsbBus {
public:
    // Only a reference is kept, so the writer has to outlive the bus.
    explicit WatchedBus(CSimCardWriter& writer) : m_writer(writer) {}
    // The dialog's state is noted before the call is passed on, so an opening that fails leaves an
    // entry too. A main window that is missing or of another class counts as no dialog shown.
    UsbOpenResult Open(uint16_t vendor, uint16_t product, std::unique_ptr<IUsbDevice>& device) override {
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        waitShown.push_back(frame && frame->WaitDialog() && frame->WaitDialog()->IsWindowVisible());
        return m_writer.Open(vendor, product, device);
    }
    // One entry for each opening, in order: front() is the first opening, back() the latest.
    std::vector<bool> waitShown;

private:
    CSimCardWriter& m_writer;
};

} // namespace

TEST_F(ShellSession, TheSplashShowsItsVersionOverItsPictureAndClosesByItself) {
    S().ShowSplash(true);
    ASSERT_TRUE(S().Start());
    CSplashDlg* splash = S().Frame()->Splash();
    // Fatal, because the steps below use the pointer without testing it again.
    ASSERT_NE(splash, nullptr);
    S().Step("the splash is up with the program's picture", [&] {
        CBitmap picture;
        picture.LoadBitmap(VaultSplash.pictureId);
        const CSize size = BitmapSize(picture);
        S().Check(size.cx > 0 && splash->IsWindowVisible(), "the splash is shown");
        CRect window;
        splash->GetWindowRect(&window);
        S().Check(window.Size() == size, "as large as the picture");
        CWnd* control = splash->GetDlgItem(int(VaultSplash.pictureControlId));
        CRect area;
        if (S().Check(control != nullptr, "the picture control")) {
            control->GetWindowRect(&area);
            S().Check(area.Size() == size, "the picture control covers the window");
        }
        // The second half matters: two empty strings would be equal and pass without any version
        // having been read.
        S().Check(splash->m_strProductVersion == g_strProductVersion && !g_strProductVersion.IsEmpty(),
                  "the product version from the installation's version file");
        S().Check(splash->m_bStandardBrand == 1 && splash->m_bJapanese == 0, "the maker's own brand");
    });
    S().Step("after three seconds it is gone, the frame stays", [&] {
        // Up to 80 waits of 50 ms make 4 s, which leaves about a second beyond the expected three.
        // The loop ends as soon as the window handle is gone.
        for (int i = 0; i < 80 && splash->GetSafeHwnd(); ++i)
            UiTest::Wait(50);
        S().Check(!splash->GetSafeHwnd(), "the splash closed itself");
        S().Check(S().Frame()->IsWindowVisible() != FALSE, "the frame is shown");
    });
    S().Stop();
}

// The checks run in a handler while the box is open. They compare positions with the picture's
// size and the client area, so another picture needs no new numbers here.
TEST_F(ShellSession, TheAboutBoxLaysItsTextsLinkAndButtonOutOnThePicture) {
    ASSERT_TRUE(S().Start(std::string(), [](FrameParts& parts) { parts.showSplash = FALSE; }));
    bool seen = false;
    // The handler has to be in place before the About command below brings the box up. It ends by
    // clicking OK, which closes the box.
    S().OnNextDialog([&](CWnd& dialog) {
        seen = true;
        // Shown and framed by the window system first.
        UiTest::Wait(50);
        CBitmap picture;
        picture.LoadBitmap(VaultIds::AboutPicture);
        const CSize size = BitmapSize(picture);
        CRect client, window;
        dialog.GetClientRect(&client);
        dialog.GetWindowRect(&window);
        S().Check(client.Width() == size.cx, "the client area is as wide as the picture");
        // Height is measured on the whole window, width on the client area. A picture 300 pixels
        // tall asks for a window of 450, and the client area is lower than that by caption and
        // borders.
        S().Check(window.Height() == size.cy + 150,
                  "the window is 150 pixels taller than the picture: " + std::to_string(window.Height()) + " for " +
                      std::to_string(size.cy) + ", client " + std::to_string(client.Height()));
        CRect ok;
        dialog.GetDlgItem(IDOK)->GetWindowRect(&ok);
        // GetWindowRect gives screen coordinates; the expected rectangle is counted from the
        // client area's corner.
        dialog.ScreenToClient(&ok);
        // The button is 80 by 21 pixels, 13 from the right edge and 7 from the bottom. In a client
        // area of 400 by 400 it runs from (307, 372) to (387, 393).
        S().Check(ok == CRect(client.right - 93, client.bottom - 28, client.right - 13, client.bottom - 7),
                  "OK at the bottom right");
        S().Check(::GetFocus() == dialog.GetDlgItem(IDOK)->GetSafeHwnd(), "OK has the focus");
        auto* link = dynamic_cast<CMFCLinkCtrl*>(dialog.GetDlgItem(int(VaultIds::AboutLink)));
        if (S().Check(link != nullptr, "the link")) {
            CRect at;
            link->GetWindowRect(&at);
            dialog.ScreenToClient(&at);
            // The same 28 pixels from the bottom as the button, so the tops of the two line up.
            S().Check(at.left == 12 && at.top == client.bottom - 28, "the link at the bottom left");
            S().Check(at.right <= ok.left, "the whole address before the button");
            CString text;
            link->GetWindowText(text);
            S().Check(text == AfxLoadString(VaultIds::EditionAddress) && link->GetURL() == text,
                      "the edition's address as text and target");
        }
        // The texts: the program's version on the picture, then the program line, the product
        // version and the copyright below it, each below the one before.
        auto& about = static_cast<CAboutDlg&>(dialog);
        // RDW_UPDATENOW paints before the call returns, so the bottoms read next come from a
        // finished paint.
        about.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const int* bottom = about.m_nDrawnBottom;
        // With a picture 300 pixels tall the version's lower edge has to lie from 274 to 300, near
        // the picture's bottom but not past it.
        S().Check(bottom[0] > size.cy - 27 && bottom[0] <= size.cy, "the version on the picture");
        S().Check(bottom[1] > size.cy + 10 && bottom[2] > size.cy + 30, "the program line and product version");
        S().Check(bottom[3] > bottom[2] + 7 && bottom[3] < ok.top, "the copyright below them, above the button");
        S().ClickControl(dialog, IDOK);
    });
    S().Command(VaultIds::About);
    // Without this check the test would pass if no dialog ever came up, since all the layout
    // checks sit in the handler.
    S().Step("the About box was shown", [&] { S().Check(seen, "a dialog came up"); });
    S().Stop();
}

TEST_F(ShellSession, ACardIsReadUnderTheWaitDialog) {
    CSimCardWriter writer;
    CVirtualClock clock;
    CTestHandshake handshake;
    writer.InsertBlankCard(0x100000, {0x00, 0x00}, {0x00, 0xD5});
    {
        // Two designs put on the card by a program of the suite.
        std::vector<std::unique_ptr<CMExeEmb>> owned;
        CardDesigns designs;
        for (int i = 0; i < 2; ++i) {
            // The first design gets two colours and the second one, each with a seed of its own,
            // so the card holds two different designs.
            owned.push_back(MakeCardDesign({.colours = i % 2 ? 1 : 2, .width = 1200, .display = true, .codes = true, .seed = i}));
            // The list holds bare pointers; owned keeps the designs alive until WriteCard has
            // returned.
            designs.push_back(owned.back().get());
        }
        CCardSession writing(SimSetup(writer, clock, &handshake));
        writing.Init(FALSE, {"Veldora", true, "9, 0, 2"});
        ASSERT_EQ(writing.WriteCard(designs, nullptr, nullptr, nullptr), CardResult::Success);
    }
    WatchedBus bus(writer);
    // Only the writer ids are taken from the simulator's setup. The session built below gets the
    // watched bus in place of the writer, with the same clock and handshake.
    const std::vector<CardWriterId> ids = SimSetup(writer, clock, &handshake).ids;
    ASSERT_TRUE(S().Start(std::string(), [&](FrameParts& parts) {
        parts.showSplash = FALSE;
        // The factory refers to locals of this test, so they must still exist whenever the browser
        // makes a card session.
        parts.makeCardSession = [&] {
            return std::make_unique<CCardSession>(CardWriterSetup{&bus, ids, &clock, &handshake});
        };
    }));

    S().Command(VaultIds::ReadCard);
    S().Step("the card's designs are listed, read under the wait dialog", [&] {
        // Two openings are needed for the next checks to mean anything: with a single entry, front
        // and back would be the same one and could not differ.
        S().Check(bus.waitShown.size() >= 2, "the writer was opened for the check and the read");
        S().Check(!bus.waitShown.empty() && !bus.waitShown.front(), "no wait dialog for the check");
        S().Check(!bus.waitShown.empty() && bus.waitShown.back(), "the wait dialog while the card is read");
        S().Check(S().Frame()->WaitDialog() == nullptr, "the wait dialog is gone afterwards");
        S().Check(S().List()->RowCount() == 2, "two card designs");
        S().Check(!S().Tree()->IsFolderMode(), "the tree shows the card");
    });

    // The frame's own messages drive the dialog: shown, advanced by percent, ended. The card
    // reading sends them; a person has no way to.
    S().Step("the wait dialog's messages", [&] {
        // no user path: the card reading's own message, sent as the reading sends it
        S().Check(S().Frame()->SendMessage(VaultIds::ShowWaitDialogMessage) == 1, "shown");
        CWaitDlg* wait = S().Frame()->WaitDialog();
        // The return leaves only this step; Stop() below still runs.
        if (!S().Check(wait && wait->IsWindowVisible(), "the wait dialog is up"))
            return;
        // SendMessage returns after the frame has handled the message, so the bar's position can
        // be read at once.
        S().Frame()->SendMessage(VaultIds::WaitProgressMessage, 40); // no user path: the reading's progress
        S().Check(wait->SendDlgItemMessage(int(VaultIds::CardWaitProgress), PBM_GETPOS) == 40, "40 percent");
        // no user path: the card reading's own message, sent as the reading sends it
        S().Check(S().Frame()->SendMessage(VaultIds::HideWaitDialogMessage) == 1 && !S().Frame()->WaitDialog(),
                  "ended");
        // Sent when the dialog is already gone, as the check above has found. Nothing is checked
        // afterwards; the frame just has to get through it.
        S().Frame()->SendMessage(VaultIds::WaitProgressMessage, 60); // no user path: the reading's progress
    });
    S().Stop();
}

// The same session is started twice, and the look chosen in the first run has to be found by the
// second.
TEST_F(ShellSession, ALookChosenNowShowsAtTheNextStart) {
    auto noSplash = [](FrameParts& parts) { parts.showSplash = FALSE; };
    ASSERT_TRUE(S().Start(std::string(), noSplash));
    // The stored look of a first start: the blue one.
    S().Step("the blue look", [&] {
        S().Check(S().Frame()->ApplicationLook() == 2215, "look 2215");
        // The class is checked first because GetStyle is static and does not tell which visual
        // manager is in use.
        S().Check(CMFCVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CMFCVisualManagerOffice2007)) &&
                      CMFCVisualManagerOffice2007::GetStyle() == CMFCVisualManagerOffice2007::Office2007_LunaBlue,
                  "the 2007 look in blue");
        S().Check(S().Frame()->GetPanelBackgroundBrush()->GetSafeHandle() != nullptr, "the panel brush");
    });
    // Taken before the choice, to be compared with a picture of the second run.
    const QImage before = S().Picture();
    // Empties the record, so that the count below covers only what the look command brings up.
    S().TakeMessages();
    // The answer is set up before the command, whose message would otherwise find none waiting.
    S().AnswerMessage("next time", IDOK);
    S().Command(2216);
    S().Step("the black look waits for the next start", [&] {
        S().Check(S().TakeMessages().size() == 1, "message 2310 only");
        S().Check(CMFCVisualManagerOffice2007::GetStyle() == CMFCVisualManagerOffice2007::Office2007_LunaBlue,
                  "still blue");
        S().Check(S().IsCommandEnabled(2216), "the look command stays enabled");
    });
    S().Stop();
    ASSERT_TRUE(S().Start(std::string(), noSplash));
    S().Step("started again in black", [&] {
        S().Check(S().Frame()->ApplicationLook() == 2216, "look 2216");
        S().Check(CMFCVisualManagerOffice2007::GetStyle() == CMFCVisualManagerOffice2007::Office2007_ObsidianBlack,
                  "the 2007 look in black");
        // Zeroed, so a failed GetLogBrush leaves the colour 0, which does not match the expected
        // grey.
        LOGBRUSH brush{};
        S().Frame()->GetPanelBackgroundBrush()->GetLogBrush(&brush);
        S().Check(brush.lbColor == RGB(83, 83, 83), "the panel's black-look colour");
        const QImage after = S().Picture();
        // The menu bar, just below the frame's top edge, is painted in the new look.
        S().Check(!before.isNull() && !after.isNull() && before.pixelColor(4, 4) != after.pixelColor(4, 4),
                  "the menu bar in other colours");
    });
    S().Stop();
}

TEST_F(ShellSession, TheJapaneseNamesOfTheBuiltInChartsComeFromTheResourceLibrary) {
    ASSERT_TRUE(S().Start(std::string(), [](FrameParts& parts) { parts.showSplash = FALSE; }));
    struct Case {
        int status;
        const char* chart;
        const char* colour;
        CString shownChart;
        CString shownColour;
    };
    // Status and chart name have to match together: "EMBROIDERY" is translated under 10 but stays
    // under 0, and "COUNTRY" is translated under 11 but stays under 10. Colour numbers such as "5"
    // stay as they are, while the colour names under status 1 are translated too. The expected
    // texts are loaded after Start.
    for (const Case& c : {Case{10, "EMBROIDERY", "5", AfxLoadString(1439), "5"},
                          Case{11, "COUNTRY", "70", AfxLoadString(1441), "70"},
                          Case{1, "Flesh Tone(EMBROIDERY)", "BASE LIGHT", AfxLoadString(1443), AfxLoadString(1444)},
                          Case{1, "Flesh Tone(EMBROIDERY)", "HIGHLIGHT COCO", AfxLoadString(1443), AfxLoadString(1453)},
                          // A user's chart of the same name, and a chart name of another status, stay.
                          Case{0, "EMBROIDERY", "5", "EMBROIDERY", "5"},
                          Case{10, "COUNTRY", "70", "COUNTRY", "70"}}) {
        // Copies, because TranslateThreadNames changes its arguments in place and the case is
        // still needed for the comparison.
        CString chart = c.chart, colour = c.colour;
        TranslateThreadNames(c.status, chart, colour);
        // Guards the comparison below, where an empty expected name would match an empty result.
        EXPECT_FALSE(c.shownChart.IsEmpty()) << c.chart;
        EXPECT_EQ(chart, c.shownChart) << c.status << " " << c.chart;
        EXPECT_EQ(colour, c.shownColour) << c.status << " " << c.colour;
    }
    S().Stop();
}
