// The frame's export and decorative pattern seams as the document asks them: each shows its
// dialog and answers what was chosen there.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/model/document/HoopdeskDoc.h"

#include "platform/ui/commondialogs/CommonDialog.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

namespace {

// Asks the document's services for an export file name and for a decorative pattern, and checks
// both the dialog shown and the answer handed back. Each request blocks until its dialog closes,
// so WhenShown starts a timer, runs the request and lets the timer call the test's callback once a
// window with the given control is visible. The callback records what it sees and ends the dialog;
// the expectations follow after the request has returned.
class ExportSeamTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        CEditorParts parts = FakeParts();
        parts.pDocClass = RUNTIME_CLASS(CHoopdeskDoc);
        ASSERT_TRUE(Start(parts));
        folder = Dir() + "/exports";
        std::filesystem::create_directories(folder);
    }
    IHoopdeskDocServices& Services() {
        return dynamic_cast<CHoopdeskDoc*>(Frame()->GetActiveDocument())->DocServices();
    }
    // Runs ask; act gets the first window other than the frame that shows with the control
    // marker (null never).
    static void WhenShown(int marker, const std::function<void(CWnd*)>& act, const std::function<void()>& ask) {
        QTimer poll;
        poll.setInterval(10);
        bool acted = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            CWnd* active = CWnd::GetActiveWindow();
            if (!active || !active->IsWindowVisible() || !active->GetDlgItem(marker))
                return;
            // Stopped first, since the callback may process events and a further tick would run it
            // again.
            poll.stop();
            acted = true;
            act(active);
        });
        poll.start();
        ask();
        poll.stop();
        EXPECT_TRUE(acted);
    }

    std::string folder;
};

} // namespace

TEST_F(ExportSeamTest, TheExportSeamShowsTheExportDialogInTheFolderOnTheStoredFormat) {
    const CString title = Frame()->GetActiveDocument()->GetTitle();
    CString caption, proposed, path;
    // Goes in as the stored format and must come back as 3 after OK.
    int filterIndex = 3;
    BOOL chosen = FALSE;
    WhenShown(
        cmb13,
        [&](CWnd* dialog) {
            // The texts are copied out here because the dialog is gone by the time they are
            // compared.
            dialog->GetWindowText(caption);
            dialog->GetDlgItemText(cmb13, proposed);
            // Typed without an extension: "rose" comes back as "rose.PCS" in the folder.
            dialog->GetDlgItem(cmb13)->SetWindowText("rose");
            UiTest::ProcessEvents();
            dialog->SendMessage(WM_COMMAND, IDOK, 0);
        },
        [&] { chosen = Services().PromptExportFileName(CString(folder.c_str()), path, filterIndex); });
    EXPECT_EQ(caption, AfxLoadString(1133));
    // Both sides are lowered, so the proposed name is compared without regard to case.
    EXPECT_EQ(proposed.MakeLower(), (title + ".pcs").MakeLower());
    ASSERT_TRUE(chosen);
    // The name the export writes.
    EXPECT_EQ(path, CString((folder + "/rose.PCS").c_str()));
    EXPECT_EQ(filterIndex, 3);
}

TEST_F(ExportSeamTest, ThePatternSeamShowsThePatternDialogAndCancelAnswersNothing) {
    // The starting values are the opposite of what Cancel should give: chosen begins as TRUE and
    // must turn FALSE, while the path must keep its text.
    CString path = "unchanged";
    BOOL keepAspect = TRUE;
    BOOL chosen = TRUE;
    bool aspectShown = false;
    WhenShown(
        1958,
        [&](CWnd* dialog) {
            aspectShown = dialog->GetDlgItem(1652) != nullptr;
            dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        [&] { chosen = Services().RunDecorativePatternDialog(path, keepAspect); });
    EXPECT_TRUE(aspectShown);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(path, CString("unchanged"));
}
