// The frame's clip-art dialog as the document asks for it: the picture open dialog with its
// preview in the folder, with the document's title and filter, answering the chosen file and
// the preview switch.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/FontServices.h"
#include "editor/model/lettering/Letter.h"

#include "platform/ui/commondialogs/CommonDialog.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/testing/UiTest.h"

#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the picture open dialog through the document's services in a started frame and checks what
// comes back. SetUp starts the editor with font services that make nothing and fills a folder with
// one file the filter accepts and one it does not. The request returns only after the dialog
// closes, so Prompt drives it from a timer that hands the dialog's window to the test's callback.
// The callback must end the dialog with OK or Cancel.
class CClipArtNoFonts : public IFontServices {
public:
    BOOL LoadFontLetter(WORD, int, COneLetter*) override { return FALSE; }
    BOOL FontFileExists(int) override { return FALSE; }
    BOOL MakeTrueTypeGlyphRegion(const LOGFONTA*, WORD, UINT, CMorvSew*) override { return FALSE; }
    BOOL MakeTrueTypeGlyphOutline(const LOGFONTA*, WORD, UINT, CMorvSew*, CPolylineBufArray*,
                                  CPolylineBufArray*) override {
        return FALSE;
    }
    void BeginTrueTypeProgress(int) override {}
    void EndTrueTypeProgress() override {}
    const LOGFONTA* FindLogFont(const CString&) override { return nullptr; }
    CString GetVerticalFace(const CString&) override { return CString(); }
    std::unique_ptr<CLetter> MakeTrueTypeLetter(const CLetter&) override { return nullptr; }
    std::unique_ptr<CLetter> MakeUserFontLetter(const CLetter&) override { return nullptr; }
};

class ClipArtDialogTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        CEditorParts parts = FakeParts();
        // Services casts the active document to CHoopdeskDoc and dereferences the result
        // unchecked, so the editor has to be started with this class.
        parts.pDocClass = RUNTIME_CLASS(CHoopdeskDoc);
        parts.makeFontServices = [](const CString&, const CString&,
                                    IDesignApplication&) -> std::unique_ptr<IFontServices> {
            return std::make_unique<CClipArtNoFonts>();
        };
        ASSERT_TRUE(Start(parts));
        folder = Dir() + "/clip art";
        std::filesystem::create_directories(folder);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the dialog lists the folder.
        std::ofstream(folder + "/heart.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
        std::ofstream(folder + "/photo.png") << "not listed";
    }
    IHoopdeskDocServices& Services() {
        return dynamic_cast<CHoopdeskDoc*>(Frame()->GetActiveDocument())->DocServices();
    }
    // Runs the dialog; act gets its window once it shows (null when it never did).
    BOOL Prompt(BOOL* preview, CString* path, const std::function<void(CWnd*)>& act) {
        // The timer ticks inside the dialog's own event loop, the one place where the test can act
        // while the prompt below is still running.
        QTimer poll;
        poll.setInterval(10);
        bool acted = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            CWnd* active = CWnd::GetActiveWindow();
            // Waits through the ticks in which the frame is still active or the dialog has no
            // visible list yet.
            if (!active || active == Frame() || !active->IsWindowVisible() || !active->GetDlgItem(lst1))
                return;
            // Stopped before act runs, because act may process events and another tick would then
            // call it a second time.
            poll.stop();
            acted = true;
            act(active);
        });
        poll.start();
        const BOOL chosen = Services().PromptVectorImageFile(CString(folder.c_str()), "Import Vector Clip Art",
                                                             "Vector clip art (*.svg)|*.svg||", preview, path);
        poll.stop();
        // Without this a prompt that returned without showing its dialog could pass as a plain
        // Cancel.
        EXPECT_TRUE(acted);
        return chosen;
    }
    // Reads column 0 of each row. It must run while the dialog is open, since the list goes with
    // it.
    static std::vector<std::string> Rows(CWnd* dialog) {
        auto* list = static_cast<CListCtrl*>(dialog->GetDlgItem(lst1));
        std::vector<std::string> rows;
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows.emplace_back(list->GetItemText(i, 0).GetString());
        return rows;
    }

    // Held without a trailing slash; the tests append "/heart.svg" and the like.
    std::string folder;
};

} // namespace

TEST_F(ClipArtDialogTest, TheDialogShowsTheFoldersClipArtAndAnswersTheChoice) {
    BOOL preview = TRUE;
    CString path;
    CString title;
    std::vector<std::string> rows;
    EXPECT_FALSE(Prompt(&preview, &path, [&](CWnd* dialog) {
        dialog->GetWindowText(title);
        rows = Rows(dialog);
        dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ(title, CString("Import Vector Clip Art"));
    EXPECT_EQ(rows, std::vector<std::string>{"heart.svg"}) << "only the filter's files";
    EXPECT_TRUE(path.IsEmpty());

    // path is still empty from the cancelled run, so the name checked below can only come from
    // this one.
    EXPECT_TRUE(Prompt(&preview, &path, [&](CWnd* dialog) {
        CWnd* name = dialog->GetDlgItem(cmb13);
        name->SetWindowText("heart.svg");
        // Lets the dialog handle the typed name before OK arrives.
        UiTest::ProcessEvents();
        dialog->SendMessage(WM_COMMAND, IDOK, 0);
    }));
    EXPECT_EQ(path, CString((folder + "/heart.svg").c_str()));
    EXPECT_TRUE(preview);
}
