// The tracing program's keys: every key of its table pressed into the focus window with the state
// its command needs (a traced picture's figures for the figure keys, a saved outline design for
// Open), and what it did.
#include "tracer/sessions/ForgeSession.h"

#include "tracer/app/TraceforgeApp.h"
#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/ImageAdjustDlg.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/engine/model/Items.h"
#include "tracer/engine/top/Othc.h"
#include "tracer/frame/MainFrame.h"
#include "tracer/view/TraceforgeView.h"

#include "platform/imaging/PictureFiles.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/KeyTable.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using UiTest::KeyRow;

// Gives each test a session of its own, built in SetUp and named after the running test, here
// "ForgeKeysSession.EveryKeyOfTheTableDoesItsCommand". S() and Engine() dereference without a
// check, so they hold only between SetUp and TearDown, and Engine() also needs an open document.
class ForgeKeysSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CForgeSession>(std::string(test->test_suite_name()) + "." + test->name());
        // ADD_FAILURE marks the test failed without leaving it, so a reported message does not by
        // itself stop the run.
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    // gtest calls this after a failed ASSERT in the test body too, so the session is released on
    // that path as well.
    void TearDown() override { m_pSession.reset(); }
    CForgeSession& S() { return *m_pSession; }
    COthc& Engine() { return S().Doc()->Engine(); }
    // Counts the lines of the current step. Entries flagged as deleted can still stand in the
    // list, so GetCount alone would not show that Delete or Cut worked.
    int Lines() {
        int n = 0;
        for (int i = 0; i < Engine().CurrentStep().GetCount(); ++i)
            n += !Engine().CurrentStep().Entry(i).IsDeleted() && AsLine(Engine().CurrentStep().Entry(i).item);
        return n;
    }

    std::unique_ptr<CForgeSession> m_pSession;
};

// A red disc on white, opened, turned into a line image and traced: the figure stage.
TEST_F(ForgeKeysSession, EveryKeyOfTheTableDoesItsCommand) {
    ASSERT_TRUE(S().Start());
    QImage picture(300, 240, QImage::Format_RGB32);
    picture.fill(QColor(255, 255, 255));
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 20, 20));
    painter.drawEllipse(QPoint(150, 120), 60, 60);
    painter.end();
    const std::string path = S().Folder() + "/disc.png";
    ASSERT_EQ(PictureFiles::WriteFile(picture, PictureFiles::Kind::Png, QString::fromStdString(path)), 0);
    S().Step("File Open our picture", [&] { S().AnswerFileDialog(ID_FILE_OPEN, path); });
    S().OnNextDialog([&](CWnd& dialog) {
        auto* adjust = dynamic_cast<CCtImgDlg*>(&dialog);
        if (!S().Check(adjust != nullptr, "To Line Image opened another dialog"))
            return;
        const int zoom = adjust->m_nZoom;
        // The zoom is in thousandths: at 500 the disc's centre (150, 120) lies at (75, 60) in the
        // frame. The division rounds down, which a disc of radius 60 easily absorbs.
        S().ClickControlAt(dialog, CCtImgDlg::kFrame, CPoint(150 * zoom / 1000, 120 * zoom / 1000));
        S().ClickControl(dialog, IDOK);
    });
    S().Step("To Line Image, click into the red, OK", [&] { S().Command(ForgeIds::CmdToLineImage); });
    S().OnNextDialog([&](CWnd& dialog) { S().ClickControl(dialog, IDOK); });
    S().Step("Trace, OK", [&] { S().Command(ForgeIds::CmdToSewAttr); });
    ASSERT_EQ(S().Stage(), 5);
    const int traced = Lines();
    // With no lines, checks such as Lines() == 2 * traced would pass without anything having been
    // pasted.
    ASSERT_GT(traced, 0);
    S().Step("click the view", [&] { S().Click(S().View(), CPoint(4, 4)); });

    // Made before the keys are pressed and kept to the end, because the F1 row reads what it
    // gathered.
    UiTest::OpenedAddresses opened;
    // Filled by the Ctrl+S row and read by the New and Open rows. The lambdas hold it by
    // reference, so it must outlive the table's run.
    std::string saved;
    // The order matters, as rows build on the state left by earlier ones. With 3 traced lines the
    // counts after the keys run 3, 3, 6, 3, 6, 0, 0, 6, 0, 6 from Ctrl+A to Ctrl+O. A row moved or
    // added in between shifts what later ones expect.
    const std::vector<KeyRow> rows = {
        {{'A', MK_CONTROL}, ForgeIds::CmdSelectAll, nullptr,
         [&] { S().Check(Engine().GetHitState() == HIT_SELECTION, "the figures are not framed"); }},
        {{'C', MK_CONTROL}, ID_EDIT_COPY, nullptr,
         [&] {
             S().Check(Lines() == traced, "the copy changed the figures");
             S().Check(S().IsCommandEnabled(ID_EDIT_PASTE), "nothing to paste after the copy");
         }},
        {{'V', MK_CONTROL}, ID_EDIT_PASTE, nullptr,
         [&] { S().Check(Lines() == 2 * traced, "the copied figures were not pasted"); }},
        {{'Z', MK_CONTROL}, ID_EDIT_UNDO, nullptr,
         [&] { S().Check(Lines() == traced, "the paste was not taken back"); }},
        {{'Y', MK_CONTROL}, ID_EDIT_REDO, nullptr,
         [&] { S().Check(Lines() == 2 * traced, "the paste did not come again"); }},
        {{VK_DELETE, 0}, ForgeIds::CmdDelete, [&] { S().Command(ForgeIds::CmdSelectAll); },
         [&] { S().Check(Lines() == 0, "the framed figures were not deleted"); }},
        {{'X', MK_CONTROL}, ID_EDIT_CUT,
         [&] {
             // Brings back what the Delete row removed. The figures are then framed again, since
             // the cut takes the framed ones.
             S().Command(ID_EDIT_UNDO);
             S().Command(ForgeIds::CmdSelectAll);
             S().Check(Lines() == 2 * traced, "the deletion was not taken back");
         },
         [&] {
             S().Check(Lines() == 0, "the framed figures were not cut");
             S().Check(S().IsCommandEnabled(ID_EDIT_PASTE), "the cut figures cannot be pasted");
         }},
        {{'S', MK_CONTROL}, ID_FILE_SAVE, [&] { S().Command(ID_EDIT_UNDO); },
         [&] {
             // The cut was undone before this save, so the file should hold the doubled figures
             // that the Open row counts.
             saved = S().Doc()->GetPathName().GetString();
             // The existence test comes first because file_size throws for a path that is not
             // there.
             S().Check(std::filesystem::exists(saved) && std::filesystem::file_size(saved) > 0,
                       "the outline design was not written: \"" + saved + "\"");
             S().Check(!S().Doc()->IsModified(), "the design is still changed");
         }},
        // The line image of the picture was changed and not saved (Save wrote the figures).
        {{'N', MK_CONTROL}, ID_FILE_NEW, [&] { S().AnswerMessage("Save changes", IDNO); },
         [&] { S().Check(S().Doc()->GetPathName().GetString() != saved && Lines() == 0, "no new design began"); }},
        {{'O', MK_CONTROL}, ID_FILE_OPEN, nullptr,
         [&] {
             S().Check(std::string(S().Doc()->GetPathName().GetString()) == saved, "the saved design is not open");
             // Ctrl+N left no lines, so this count has to come from the file just opened.
             S().Check(S().Stage() == 5 && Lines() == 2 * traced, "the saved figures are not shown");
         },
         [&](CWnd& dialog) {
             // Read when the dialog comes up; while the table is being built the path is still
             // empty.
             S().TypeIntoControl(dialog, 1148, saved.c_str());
             S().ClickControl(dialog, IDOK);
         }},
        {{VK_F1, 0}, ForgeIds::CmdManual, nullptr,
         [&] {
             // The size test guards the index, and also fails if an earlier key opened an address.
             S().Check(opened.Addresses().size() == 1 &&
                           std::string(opened.Addresses()[0].GetString()).ends_with("/Manual/InstructionManual.pdf"),
                       "the manual was not opened");
         }},
    };
    UiTest::PressKeyTable(S(), *S().Frame(), rows);
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace
