// The tracing program and the editor, both real and each in a process of its own, in one user's
// folders: the traced design sent to an editor that runs (HoopdeskSessionRunner, started by the
// session) and to one that the tracing program starts itself (the same runner as the installation's
// "Hoopdesk"); and, as the editor's companion, the tracing program that takes the editor's picture
// (ThePictureArrives, run by the editor's sessions). Each hand-off completes within 5 s.
#include "tracer/sessions/ForgeSession.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/ConvertObjectDlg.h"
#include "tracer/dialogs/ImageAdjustDlg.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/frame/MainFrame.h"
#include "tracer/stitches/DesignStitches.h"
#include "tracer/view/TraceforgeView.h"

#include "platform/imaging/PictureFiles.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/CompanionProgram.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace forgehandoff {

// The time a hand-off may take, from the user's step to the design or picture in the other
// program.
constexpr long long kHandOffMs = 5000;

// A red disc on white, 400 x 300 pixels.
std::string WriteDisc(CForgeSession& s) {
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(255, 255, 255));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 20, 20));
    painter.drawEllipse(QPoint(200, 150), 90, 90);
    painter.end();
    const std::string path = s.Folder() + "/disc.png";
    EXPECT_EQ(PictureFiles::WriteFile(picture, PictureFiles::Kind::Png, QString::fromStdString(path)), 0);
    return path;
}

// The disc traced and sewn: its picture opened, its red made the line image, traced, and the
// region tool's click into it in the sewing-attribute stage.
void TraceTheDisc(CForgeSession& s) {
    const std::string png = WriteDisc(s);
    s.Step("File Open the disc", [&] { s.AnswerFileDialog(ID_FILE_OPEN, png); });
    ASSERT_EQ(s.Stage(), 1);
    s.OnNextDialog([&](CWnd& dialog) {
        auto* adjust = dynamic_cast<CCtImgDlg*>(&dialog);
        if (!s.Check(adjust != nullptr, "To Line Image opened another dialog"))
            return;
        const int zoom = adjust->m_nZoom;
        s.ClickControlAt(dialog, CCtImgDlg::kFrame, CPoint(200 * zoom / 1000, 150 * zoom / 1000));
        s.ClickControl(dialog, IDOK);
    });
    s.Step("To Line Image, click into the red, OK", [&] { s.Command(ForgeIds::CmdToLineImage); });
    ASSERT_EQ(s.Stage(), 3);
    s.OnNextDialog([&](CWnd& dialog) {
        s.Check(dynamic_cast<CCvObjDlg*>(&dialog) != nullptr, "the trace opened another dialog");
        s.ClickControl(dialog, IDOK);
    });
    s.Step("Trace, OK", [&] { s.Command(ForgeIds::CmdToSewAttr); });
    ASSERT_EQ(s.Stage(), 5);
    s.Step("To sewing attributes", [&] { s.Command(ForgeIds::CmdToFigure); });
    ASSERT_EQ(s.Stage(), 6);
    RECT lines{};
    ASSERT_TRUE(s.Doc()->Engine().GetLineBoundRect(&lines));
    const int zoom = s.View()->Zoom();
    const CPoint scroll = s.View()->GetDeviceScrollPosition();
    const CPoint disc(int((lines.left + lines.right) / 2 * std::int64_t(zoom) / 1000) - scroll.x,
                      int((lines.top + lines.bottom) / 2 * std::int64_t(zoom) / 1000) - scroll.y);
    s.Step("the region tool into the disc", [&] { s.Click(s.View(), disc); });
    ASSERT_TRUE(s.IsCommandEnabled(ForgeIds::CmdSend)) << "the traced disc cannot be sent";
}

// The stitches the preview shows of the design at the scale the editor asks for by default.
long PreviewedStitches(CForgeSession& s) {
    s.Step("Stitch preview", [&] { s.Command(ForgeIds::CmdStitchPreview); });
    CDesignStitches* stitches = s.View()->Stitches();
    const long count = stitches && stitches->BuildDesignSew(500, nullptr)
                           ? stitches->BuildDesignSew(500, nullptr)->GetStitchCount()
                           : -1;
    s.Step("Escape", [&] { s.Key(s.View(), VK_ESCAPE); });
    s.Check(s.Stage() == 6, "Escape did not return to the sewing attributes");
    return count;
}

long long NumberIn(const std::string& path) {
    const std::string text = UiTest::CompanionLine(path);
    return text.empty() ? -1 : std::stoll(text);
}

class DesignToEditorSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession =
            std::make_unique<CForgeSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { m_pSession.reset(); }
    CForgeSession& S() { return *m_pSession; }

    // The design the editor took: one stitch object with the traced stitches (as many as the
    // preview shows, when asked), within the time of the step that sent it.
    void CheckTheEditorsDesign(long long sentAt, long previewed = -1) {
        const std::string objects = UiTest::CompanionLine(S().Folder() + "/editor-objects");
        S().Check(objects == "1 stitches", "the editor's design holds " + objects);
        const std::string stitches = UiTest::CompanionLine(S().Folder() + "/editor-objects", 1);
        S().Check(!stitches.empty() && std::stol(stitches) > 100,
                  "the editor holds " + stitches + " stitches");
        S().Check(previewed < 0 || stitches == std::to_string(previewed),
                  "the editor holds " + stitches + " stitches, the preview shows " +
                      std::to_string(previewed));
        const long long arrived = NumberIn(S().Folder() + "/editor-arrived");
        RecordProperty("handOffMilliseconds", std::to_string(arrived - sentAt));
        std::printf("the hand-off took %lld ms\n", arrived - sentAt);
        S().Check(arrived >= sentAt && arrived - sentAt <= kHandOffMs,
                  "the design took " + std::to_string(arrived - sentAt) + " ms to reach the editor");
    }

    std::unique_ptr<CForgeSession> m_pSession;
};

TEST_F(DesignToEditorSession, TheTracedDesignGoesToTheRunningEditor) {
    ASSERT_TRUE(S().Start());
    TraceTheDisc(S());
    if (HasFatalFailure())
        return;
    const long previewed = PreviewedStitches(S());
    UiTest::CompanionProgram hoopdesk;
    ASSERT_TRUE(hoopdesk.Start("HoopdeskSessionRunner",
                               {"--folder", S().Folder(), "--wait", "20000", "--ok-dialog"}));
    // The editor's own start is not the hand-off's.
    ASSERT_TRUE(hoopdesk.WaitForFile(S().Folder() + "/editor-ready", 120000)) << "the editor is not up";
    const long long sentAt = UiTest::SteadyMilliseconds();
    S().Step("Send to the running editor", [&] { S().Command(ForgeIds::CmdSend); });
    S().Check(hoopdesk.WaitForExit(60000) == 0, "the editor's session failed");
    CheckTheEditorsDesign(sentAt, previewed);
}

TEST_F(DesignToEditorSession, TheTracedDesignGoesToAnEditorItStarts) {
    // The installation's editor is the runner, which starts the editor with the command line it is
    // given.
    const UiTest::SessionInstall install(S().Folder(),
                                         {{"Hoopdesk",
                                           {{S().ProgramBeside("HoopdeskSessionRunner"), "--folder",
                                             S().Folder(), "--wait", "20000", "--ok-dialog", "--"},
                                            {}}}});
    ASSERT_FALSE(install.Folder().empty());
    S().UseProductFolder(install.ProductFolder());
    ASSERT_TRUE(S().Start());
    TraceTheDisc(S());
    if (HasFatalFailure())
        return;
    const long long sentAt = UiTest::SteadyMilliseconds();
    S().Step("Send, with no editor running", [&] { S().Command(ForgeIds::CmdSend); });
    S().Check(install.WaitForExit("Hoopdesk", 60000) == 0, "the editor's session failed");
    S().Check(UiTest::CompanionLine(S().Folder() + "/editor-started-with") == "VeldImportDataFromTF",
              "the editor was not started for an import: " +
                  UiTest::CompanionLine(S().Folder() + "/editor-started-with"));
    CheckTheEditorsDesign(sentAt);
}

// The installation's editor starts but never makes its window: after the editor's time the
// tracing program says that the editor does not answer; nothing was handed over.
TEST_F(DesignToEditorSession, AnEditorThatDoesNotComeIsSaid) {
    const UiTest::SessionInstall install(S().Folder(), {{"Hoopdesk", {{"/bin/true"}, {}}}});
    ASSERT_FALSE(install.Folder().empty());
    S().UseProductFolder(install.ProductFolder());
    ASSERT_TRUE(S().Start());
    TraceTheDisc(S());
    if (HasFatalFailure())
        return;
    S().AnswerMessage("does not answer", IDOK);
    S().Step("Send, and no editor comes", [&] { S().Command(ForgeIds::CmdSend); });
    S().Check(S().TakeMessages().size() == 1,
              "the tracing program did not say that the editor does not answer");
}

// A program of the suite that the installation lacks, or cannot run, is said with its file and
// the cause.
TEST_F(DesignToEditorSession, AProgramThatCannotStartIsSaidWithItsFileAndCause) {
    const UiTest::SessionInstall install(S().Folder(), {});
    ASSERT_FALSE(install.Folder().empty());
    // The installation links the build's programs: the pattern maker's is taken away, the
    // editor's replaced by a file nobody may run.
    const std::string editor = install.Folder() + "/Hoopdesk";
    std::filesystem::remove(install.Folder() + "/Fillsmith");
    std::filesystem::remove(editor);
    std::ofstream(editor) << "#!/bin/sh\n";
    ::chmod(editor.c_str(), 0644);
    S().UseProductFolder(install.ProductFolder());
    ASSERT_TRUE(S().Start());
    struct Case {
        UINT command;
        std::string said;
    };
    const Case cases[] = {
        {ForgeIds::CmdPatternMaker, "Fillsmith could not be started: " + install.Folder() + "/Fillsmith is missing."},
        {ForgeIds::CmdEditor, "Hoopdesk could not be started: " + editor + " is not an executable file."},
    };
    for (const Case& c : cases) {
        S().AnswerMessage(c.said, IDOK);
        S().Step("start " + std::to_string(c.command), [&] { S().Command(c.command); });
        S().Check(S().TakeMessages() == std::vector<std::string>{c.said}, "not said: " + c.said);
    }
}

} // namespace forgehandoff

// The tracing program as the editor's companion, in the editor's session's folders: started by
// that session or by the editor itself (with the editor's picture switch), it takes the picture
// the editor hands over and notes its size and the time it arrived ("tracer-picture": width and
// height, then the time in SteadyMilliseconds), then ends through its own exit. Run by the
// editor's sessions only.
TEST(DISABLED_BesideTheEditor, ThePictureArrives) {
    const std::string folder = UiTest::CompanionFolder();
    if (folder.empty())
        GTEST_SKIP() << "run by the editor's sessions";
    CForgeSession s("BesideTheEditor.ThePictureArrives", folder);
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    const std::vector<std::string> arguments = UiTest::CompanionStartArguments();
    ASSERT_TRUE(s.Start(arguments));
    {
        // Ready, with the command line it was started with, a word a line.
        std::ofstream ready(folder + "/tracer-ready");
        for (const std::string& word : arguments)
            ready << word << "\n";
    }
    CPoint size;
    const bool arrived = s.WaitUntil(
        "the editor's picture arrives",
        [&] { return s.Stage() == 1 && s.Doc()->Holder().GetImageSize(size); }, 30000);
    const long long at = UiTest::SteadyMilliseconds();
    {
        std::ofstream out(folder + "/tracer-picture.part");
        if (arrived)
            out << size.x << " " << size.y << "\n" << at << "\n";
    }
    std::filesystem::rename(folder + "/tracer-picture.part", folder + "/tracer-picture");
    s.Stop();
}
