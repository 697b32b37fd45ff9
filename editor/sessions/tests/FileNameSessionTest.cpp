// Names and files that once stopped a user: designs whose names hold a newline, bytes that are no
// UTF-8, characters beyond the program's code page or a backslash, opened from the command line,
// again from the recent files and imported through the import dialog; a named pipe and a folder
// named like designs, which are refused at once with what they are, never waited on.
#include "editor/sessions/tests/DesignFiles.h"
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/StitchFilter.h"
#include "editor/ui/io/ImportDlg.h"
#include "editor/model/services/FrameIds.h"

#include "platform/core/files/SystemPath.h"
#include "platform/core/strings/CodePage.h"
#include "platform/framework/Ids.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/docview/Document.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace filesteps;

const CRect kDrawnRectangle(700, 700, 1100, 1000);

// The names as the system holds them, and as the user reads them.
struct OddName {
    const char* what;
    std::string stem;
    std::u16string shown;
};
const OddName kOddNames[] = {
    {"a newline", "two\nlines", u"two\nlines"},
    {"bytes that are no UTF-8", "rose\xFF\xFE", u"rose\uFFFD\uFFFD"},
    {"characters beyond the code page", "\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
    {"a backslash", "left\\right", u"left\\right"},
};

std::u16string Shown(const CString& text) {
    return ShownText(text.Std());
}

// The document's name as the user reads it in the title.
std::u16string ShownTitle(CEditorSession& s) {
    CDocument* document = s.Frame() ? s.Frame()->GetActiveDocument() : nullptr;
    return document ? Shown(document->GetTitle()) : std::u16string();
}

std::string SystemPathOfDocument(CEditorSession& s) {
    CDocument* document = s.Frame() ? s.Frame()->GetActiveDocument() : nullptr;
    return document ? ToSystemPath(document->GetPathName()) : std::string();
}

std::string Utf8(const std::u16string& text) {
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? std::string(1, char(c)) : "\\u" + std::to_string(unsigned(c));
    return out;
}

// The design the import dialog's list shows under the name, imported with its Import button. The
// list's text is read back in the program's code page, which shows what it cannot hold as "?".
void ImportShownName(CEditorSession& s, CImportDlg& dialog, const std::u16string& shown) {
    const CString wanted(CodePage::FromUtf16Lossy(shown));
    CListCtrl& list = dialog.m_List;
    int row = -1;
    for (int i = 0; i < list.GetItemCount() && row < 0; ++i)
        if (list.GetItemText(i, 0) == wanted)
            row = i;
    if (!s.Check(row >= 0, "the import dialog does not list " + Utf8(shown)))
        return;
    list.EnsureVisible(row, FALSE);
    CRect cell;
    list.GetItemRect(row, &cell, LVIR_BOUNDS);
    s.Click(&list, cell.CenterPoint());
    s.ClickControl(dialog, IDOK);
}

} // namespace

class SessionOddNames : public ::testing::Test {};

// A design saved once, then copied under every odd name: each opens from the command line with
// its name in the title and its path kept; the recent files of those starts open them again.
TEST_F(SessionOddNames, OpenFromTheCommandLineAndTheRecentFiles) {
    CEditorSession first("SessionOddNames.save");
    first.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(first.Start());
    const std::string folder = first.DocumentsFolder() + "/odd";
    fs::create_directories(folder);
    const std::string plain = folder + "/plain.pes";
    first.Step("draw a rectangle", [&] {
        first.ChooseGalleryItem(FrameIds::ShapeGallery, 0);
        first.DragOnView(kDrawnRectangle.TopLeft(), kDrawnRectangle.BottomRight());
    });
    first.Step("save it as plain.pes", [&] { SaveAsThroughDialog(first, 0, plain); });
    ASSERT_TRUE(fs::is_regular_file(plain));
    first.Stop();
    for (const OddName& name : kOddNames)
        fs::copy_file(plain, folder + "/" + name.stem + ".pes");

    for (const OddName& name : kOddNames) {
        SCOPED_TRACE(name.what);
        const std::string path = folder + "/" + name.stem + ".pes";
        CEditorSession s(std::string("SessionOddNames.") + name.what, first.Folder());
        s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        ASSERT_TRUE(s.Start(false, {path}));
        s.Check(s.ObjectCount() == 1, std::string("the design named with ") + name.what + " did not open");
        s.Check(ShownTitle(s) == name.shown + u".pes", "the title shows " + Utf8(ShownTitle(s)));
        s.Check(SystemPathOfDocument(s) == path, "the design's path is not the file's");
        s.Stop();
    }

    // The recent files, newest first, as the last starts left them.
    CEditorSession again("SessionOddNames.recent", first.Folder());
    again.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(again.Start());
    const size_t count = std::size(kOddNames);
    for (size_t i = 0; i < count; ++i) {
        const OddName& name = kOddNames[count - 1 - i];
        const std::string path = folder + "/" + name.stem + ".pes";
        again.Step(std::string("open the recent file named with ") + name.what, [&] {
            again.AnswerMessage("Save changes", IDNO);
            again.Command(ID_FILE_MRU_FILE1 + UINT(i));
        });
        again.Check(SystemPathOfDocument(again) == path, std::string("recent file ") + std::to_string(i + 1) +
                                                             " is not the design named with " + name.what);
        again.Check(ShownTitle(again) == name.shown + u".pes", "the title shows " + Utf8(ShownTitle(again)));
        again.Check(again.ObjectCount() == 1, "the recent design did not open");
        // Opening moves it to the front of the list: the next one is still at its own place.
        again.Step("a new design", [&] { again.Command(kNewCommand); });
    }
    again.Stop();
}

// The recent files and the start-up wizard after a run that did not end: the editor killed.
class KilledEditor : public ::testing::Test {};

constexpr const char* kKilledEditorFolder = "HOOPDESK_KILLED_EDITOR_FOLDER";
const char* const kKilledEditorDesigns[] = {"Flower.pes", "Squares.pes", "Hello.pes"};

// The editor that is killed: started by the test below in a process of its own, in its folders,
// it opens three designs and is killed before it ends.
TEST_F(KilledEditor, OpensThreeDesignsAndIsKilled) {
    const char* folder = std::getenv(kKilledEditorFolder);
    if (!folder || !*folder)
        GTEST_SKIP() << "the editor that the session of a killed editor kills";
    CEditorSession s("KilledEditor.killed", folder);
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    // The first start: its wizard left with Cancel; "Show at start-up" stays on.
    s.OnNextDialog([&](CWnd& wizard) { s.ClickControl(wizard, IDCANCEL); });
    ASSERT_TRUE(s.Start(true));
    for (const char* name : kKilledEditorDesigns) {
        s.AllowMessages(true);
        s.AnswerMessage("Save changes", IDNO);
        s.Step(std::string("open ") + name, [&] {
            OpenThroughDialog(s, s.DocumentsFolder() + "/Veldora NEXT/" + name);
        });
        ASSERT_TRUE(s.ObjectCount() > 0) << name;
    }
    // No user path: the program killed from outside, as a crash or the task manager ends it.
    std::raise(SIGKILL);
}

// The next start after the kill lists the three designs in the wizard it shows, newest first.
TEST_F(KilledEditor, KeepsItsRecentDesignsAndTheNextStartShowsTheWizard) {
    if (std::getenv(kKilledEditorFolder))
        GTEST_SKIP();
    CEditorSession s("KilledEditor");
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    QProcess killed;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kKilledEditorFolder), QString::fromStdString(s.Folder()));
    // The killed editor cannot remove its own temporary folders: they go inside this session's,
    // which this process removes.
    const std::string temporary = s.Folder() + "/tmp";
    fs::create_directories(temporary);
    environment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(temporary));
    killed.setProcessEnvironment(environment);
    killed.setProcessChannelMode(QProcess::ForwardedChannels);
    killed.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=KilledEditor.OpensThreeDesignsAndIsKilled")});
    ASSERT_TRUE(killed.waitForStarted(10000));
    ASSERT_TRUE(killed.waitForFinished(240000)) << "the editor to be killed did not end";
    ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit) << "the editor ended by itself: " << killed.exitCode();

    std::vector<std::string> listed;
    bool shown = false;
    s.OnNextDialog([&](CWnd& wizard) {
        shown = true;
        if (CWnd* list = UiTest::ProgramSession::FindWindowBelow(
                &wizard, [](CWnd& window) { return dynamic_cast<CListBox*>(&window) != nullptr; })) {
            auto* box = static_cast<CListBox*>(list);
            for (int i = 0; i < box->GetCount(); ++i) {
                CString line;
                box->GetText(i, line);
                listed.push_back(line.GetString());
            }
        }
        s.ClickControl(wizard, IDCANCEL);
    });
    ASSERT_TRUE(s.Start(true));
    EXPECT_TRUE(shown) << "the start after the kill showed no wizard";
    ASSERT_EQ(listed.size(), std::size(kKilledEditorDesigns)) << "the wizard's recent designs";
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_NE(listed[i].find(fs::path(kKilledEditorDesigns[std::size(kKilledEditorDesigns) - 1 - i]).stem().string()),
                  std::string::npos)
            << listed[i];
    s.Stop();
    EXPECT_EQ(s.FailureCount(), 0);
}

class SessionOddFiles : public EditorSessionTest {};

// The import dialog on a folder of designs with odd names, named pipes and a folder named like
// designs: it lists the designs under the names the user reads and imports each; the pipes and
// the folder are passed over, not waited on.
TEST_F(SessionOddFiles, TheImportDialogListsAndImportsThemAndPassesOverPipes) {
    const std::string folder = S().DocumentsFolder() + "/import";
    fs::create_directories(folder);
    const CMorvSew design = sessionfiles::TwoColourDesign(2, 5);
    for (const OddName& name : kOddNames) {
        CDstFilter dst;
        ASSERT_TRUE(ExportStitchFile(dst, FromSystemPath(folder + "/" + name.stem + ".dst"), design))
            << name.what;
    }
    ASSERT_EQ(::mkfifo((folder + "/pipe.jef").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder + "/pipe.dst").c_str(), 0600), 0);
    fs::create_directory(folder + "/folder.pes");

    CImportDlg* dialog = nullptr;
    S().Step("the import dialog on the folder", [&] { dialog = ShowImportFolder(S(), folder); });
    ASSERT_NE(dialog, nullptr);
    int imported = 0;
    for (const OddName& name : kOddNames) {
        S().Step(std::string("import the design named with ") + name.what,
                 [&] { ImportShownName(S(), *dialog, name.shown + u".dst"); });
        S().Check(S().ObjectCount() == ++imported,
                  std::string("the design named with ") + name.what + " was not imported");
    }
    // The pipes and the folder read as no design: they are not listed (and the list was made,
    // which a reader waiting on a pipe never lets happen).
    for (int i = 0; i < dialog->m_List.GetItemCount(); ++i) {
        const std::string listed = dialog->m_List.GetItemText(i, 0).GetString();
        S().Check(listed.find("pipe") == std::string::npos && listed.find("folder") == std::string::npos,
                  "the import dialog lists " + listed);
    }
    S().Check(dialog->m_List.GetItemCount() == int(std::size(kOddNames)),
              "the import dialog lists " + std::to_string(dialog->m_List.GetItemCount()) + " designs");
    S().Step("close the import dialog", [&] { S().ClickControl(*dialog, IDCANCEL); });
    EXPECT_EQ(S().FailureCount(), 0);
}

// A named pipe and a folder named like designs, on the command line: each is refused at once with
// what it is, and the editor starts with a new design.
TEST(SessionOddStart, APipeOrAFolderOnTheCommandLineIsRefusedAtOnce) {
    struct Case {
        const char* what;
        std::string name;
        std::string told; // a part of the message
    };
    const Case cases[] = {
        {"a pipe named like a converter's design", "pipe.jef", "pipe.jef"},
        {"a pipe named like a native design", "pipe.pes", "pipe.pes"},
        {"a folder named like a design", "folder.pes", "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEditorSession s(std::string("SessionOddStart.") + c.name);
        s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        const std::string path = s.DocumentsFolder() + "/" + c.name;
        fs::create_directories(s.DocumentsFolder());
        if (c.name.find("folder") == 0)
            fs::create_directory(path);
        else
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        s.AllowMessages(true);
        ASSERT_TRUE(s.Start(false, {path}));
        const std::vector<std::string> told = s.TakeMessages();
        s.AllowMessages(false);
        bool named = false;
        for (const std::string& message : told)
            named = named || message.find(c.told) != std::string::npos;
        s.Check(named, std::string("the start did not tell about ") + c.what);
        s.Check(s.ObjectCount() == 0, "something was opened");
        s.Stop();
    }
}
