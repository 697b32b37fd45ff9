// The link program's sessions: Hoopcast with simulated machines, the real editor queueing designs
// for it from a program of its own, and the user at Hoopcast's window.
#include "link/sessions/LinkSession.h"

#include "link/app/HoopcastApp.h"
#include "link/app/HoopcastIds.h"
#include "link/app/LinkFrame.h"
#include "link/app/LinkPanel.h"

#include "platform/core/base/RectText.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QToolTip>
#include <QWidget>

#include <filesystem>
#include <fstream>

#include <spawn.h>
#include <sys/wait.h>

// Handed to the second Hoopcast, so that it runs with the same environment as this session, the
// simulator folder included.
extern char** environ;

namespace {

// Simulated machine E's and F's names as the link folders call them.
const std::string MachineE = "1234567890";
const std::string MachineF = "1234567891";

// Builds a session named after the running test and turns its failures into test failures.
// Starting is left to each test, so that it can prepare machines first.
class HoopcastSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CLinkSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    // The session's destructor stops the program, so a test that returns early leaves nothing
    // running.
    void TearDown() override { m_pSession.reset(); }
    CLinkSession& S() { return *m_pSession; }

    // Gives 0 while there is no window, so it can be polled in a wait.
    int MachinesShown() {
        return S().Panel() ? S().Panel()->MachineList().GetItemCount() : 0;
    }

    // The tip that shows while the pointer rests on the panel's button.
    std::string TipOver(UINT button) {
        // The window must be shown by now: neither the panel nor the button is tested for null.
        CLinkPanel* panel = S().Panel();
        CRect rect;
        panel->GetDlgItem(int(button))->GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates, while the moves below are given in the panel's
        // own.
        panel->ScreenToClient(&rect);
        std::string tip;
        S().Step("rest the pointer on button " + std::to_string(button), [&] {
            CPoint screen = rect.CenterPoint();
            panel->ClientToScreen(&screen);
            ::SetCursorPos(int(screen.x), int(screen.y));
            S().Move(panel, rect.CenterPoint());
            S().WaitUntil("the tooltip shows", [] { return QToolTip::isVisible(); }, 3000);
            // Read while the tip is up, since Qt gives an empty text once none is visible. If no
            // tip came, the caller's comparison therefore fails as well.
            tip = QToolTip::text().toStdString();
        });
        // Away from the buttons, so the next tip is shown afresh.
        S().Move(panel, CPoint(rect.left, 4));
        // The result is not checked: a tip that lingers for two seconds is no failure in itself.
        UiTest::WaitFor([] { return !QToolTip::isVisible(); }, 2000);
        return tip;
    }

    std::unique_ptr<CLinkSession> m_pSession;
};

// Follows a design from the editor's command to the machine, first with one machine ready, then
// with two. With only E ready it goes to E's queue and on to E without a question; with F ready
// too, both designs wait in the Distributor until the user chooses. The order matters, because E
// has to be the only machine during the first send.
TEST_F(HoopcastSession, TheEditorsDesignsReachTheMachineTheyAreQueuedFor) {
    S().MakeMachineReady('E');
    ASSERT_TRUE(S().Start());
    S().Step("the window shows machine E ready", [&] {
        S().Check(MachinesShown() == 1, "the window does not show one machine");
        S().Check(S().Panel()->MachineList().GetItemText(0, 1).Std() == MachineE, "machine E is not shown by its name");
        S().Check(S().ShownPrompt() == "Ready: " + MachineE + ".", "the window does not say that E is ready");
    });

    // Sent: on E, out of E's list and folder, and shown so in the window.
    const auto arrivedOnE = [&] {
        // All four must hold at once, so a design that is already on E but still named in the list
        // does not count as arrived. The size is tested first because front() needs an element.
        const auto onE = S().DesignsOn('E');
        return onE.size() == 1 && S().ListOf(S().QueueFolder('E')).empty() &&
               S().DesignsIn(S().QueueFolder('E')).empty() &&
               S().ShownRow(onE.front(), "Sent to " + MachineE + " as " + onE.front()) >= 0;
    };
    long long arrived = -1;
    S().Step("the editor sends its design to the link program", [&] {
        // RunEditor returns only when the editor has closed, so the arrival is looked for while it
        // runs. Otherwise the time measured would include the editor's closing. Only the first
        // sighting is kept.
        S().RunEditor(1, [&] {
            if (arrived < 0 && arrivedOnE())
                arrived = CLinkSession::NowMs();
        });
    });
    S().Step("within 3 s the design is on E, its list is empty and the window shows it sent", [&] {
        // Needed when the editor closed before the design had arrived: the callback is no longer
        // called then.
        if (arrived < 0 && S().WaitUntil("the design is sent to E", arrivedOnE, 3000))
            arrived = CLinkSession::NowMs();
        const long long queued = S().EditorSentAt(1);
        // Queued at 5000 and seen at 7400 gives 2400 ms, which passes. The editor notes its time
        // after the command returns, so a very quick send can even give a negative difference,
        // which passes too. A missing note is -1 and fails.
        S().Check(queued > 0 && arrived >= 0 && arrived - queued <= 3000,
                  "the design took " + std::to_string(arrived - queued) + " ms from the editor's send to E");
    });
    S().Check(S().Frame()->RescanCount() >= 1, "the editor's start of Hoopcast did not reach this one");
    S().SavePicture("sent-to-E");

    // From here on two machines are ready, which is what sends the next designs to the
    // Distributor.
    S().Step("machine F becomes ready", [&] { S().MakeMachineReady('F'); });
    S().WaitUntil("the window shows two machines", [&] { return MachinesShown() == 2; }, 3000);
    S().Step("the editor sends its design twice, to the Distributor", [&] { S().RunEditor(2); });
    const std::string waiting = "Waiting for a machine to be chosen";
    // Both rows have to show the state; the row left from the first send is not counted, as its
    // folder is not the Distributor.
    S().WaitUntil("the window asks for the machine of both designs", [&] {
        const auto rows = S().ShownQueue();
        return std::count_if(rows.begin(), rows.end(), [&](const auto& row) {
                   return row[0] == "Distributor" && row[3].rfind(waiting, 0) == 0;
               }) == 2;
    }, 3000);
    S().Check(S().ShownPrompt().rfind("Several machines are ready", 0) == 0, "the window does not ask for the machine");
    S().Check(S().DesignsOn('F').empty(), "F got a design before it was chosen");
    // Kept as the reference for the rest of the test: the names select the rows and are later
    // compared with what F holds.
    const std::vector<std::string> queued = S().DesignsIn(S().DistributorFolder());
    // Both elements are used below, so the test cannot go on with fewer.
    if (!S().Check(queued.size() == 2, "the Distributor does not hold two designs"))
        return;
    S().SavePicture("choose-machine");

    S().Step("select both designs", [&] {
        // The state is part of the search because the design already sent to E may have a row
        // under the same name.
        S().ClickRow(S().ShownRow(queued[0], waiting));
        // The Ctrl click adds to the selection; a plain one would leave only the second design
        // selected.
        S().ClickRow(S().ShownRow(queued[1], waiting), true);
        S().Check(S().Panel()->QueueList().GetSelectedCount() == 2, "the two designs are not selected");
    });
    // Set up before the button is clicked, because the dialog opens during that click and has to
    // be answered there.
    S().OnNextDialog([&](CWnd& dialog) {
        // The cast gives null both when the control is missing and when it is no list box, so one
        // check covers both.
        auto* machines = dynamic_cast<CListBox*>(dialog.GetDlgItem(HoopcastIds::ChooseMachineList));
        if (!S().Check(machines && machines->GetCount() == 2, "the dialog does not offer the two machines"))
            return;
        // Item 1 is taken as machine F, the second of the two; the checks on F and E further down
        // would show a wrong order.
        CRect f;
        machines->GetItemRect(1, &f);
        S().Click(machines, f.CenterPoint());
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Send to... machine F", [&] { S().ClickControl(*S().Panel(), HoopcastIds::SendToButton); });
    // Both lists are sorted, so they compare directly. Equal lists mean that each design arrived
    // once and under its queued name.
    S().WaitUntil("F holds both designs and the Distributor's list is empty", [&] {
        return S().DesignsOn('F') == queued && S().ListOf(S().DistributorFolder()).empty();
    }, 3000);
    S().Check(S().DesignsIn(S().DistributorFolder()).empty(), "the Distributor still holds designs");
    S().Check(S().DesignsOn('E').size() == 1, "E got the Distributor's designs");
    S().WaitUntil("the window shows both sent to F", [&] {
        return S().ShownRow(queued[0], "Sent to " + MachineF) >= 0 && S().ShownRow(queued[1], "Sent to " + MachineF) >= 0;
    }, 3000);
    S().SavePicture("sent-to-F");
}

// Starts the real Hoopcast as a second process while the first runs in this one. The second has to
// end by itself, after asking the first to rescan, and the first must keep its window.
TEST_F(HoopcastSession, ASecondStartBringsTheFirstForwardAndEnds) {
    ASSERT_TRUE(S().Start());
    S().Step("start Hoopcast again", [&] {
        std::error_code error;
        // The program is expected beside the test's own executable, which Linux names through this
        // link.
        const std::string program =
            (std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "Hoopcast").string();
        // A copy of its own, because argv takes pointers to characters that may be written.
        std::string name = program;
        char* argv[] = {name.data(), nullptr};
        pid_t second = 0;
        if (!S().Check(::posix_spawn(&second, program.c_str(), nullptr, nullptr, argv, environ) == 0,
                       "Hoopcast could not be started"))
            return;
        int status = 0;
        // Polled without blocking, because the first Hoopcast lives in this process and must be
        // able to answer the second. The successful poll also collects the ended process.
        S().WaitUntil("the second start ends", [&] { return ::waitpid(second, &status, WNOHANG) == second; }, 30000);
        // One second start must bring exactly one request.
        S().WaitUntil("the first is asked to rescan", [&] { return S().Frame()->RescanCount() == 1; }, 3000);
        S().Check(S().Frame()->GetSafeHwnd() && ::IsWindowVisible(S().Frame()->GetSafeHwnd()),
                  "the first window is gone");
    });
}

// Walks the buttons through their states as a design arrives, is selected and is removed. Each tip
// is read in the state it describes, so the steps cannot be reordered freely.
TEST_F(HoopcastSession, TheUserRemovesAQueuedDesign) {
    ASSERT_TRUE(S().Start());
    const std::string distributor = S().DistributorFolder();
    // Send now has something to do only while a design waits.
    const auto sendNowEnabled = [&] { return S().Panel()->GetDlgItem(HoopcastIds::SendNowButton)->IsWindowEnabled() != FALSE; };
    S().Check(!sendNowEnabled(), "Send now is enabled with nothing queued");
    // Each button says what it does, and a disabled one why it is disabled.
    S().Check(TipOver(HoopcastIds::SendNowButton) == "Disabled: no design is waiting to be sent.",
              "the disabled Send now does not say why");
    S().Check(TipOver(HoopcastIds::CloseButton) == "Close Hoopcast; the queued designs stay in their link folders",
              "Close has no tip");
    S().Step("a design waits in the Distributor", [&] {
        // The file comes before its line in the list, so a poll in between does not find a name
        // without a design.
        std::ofstream(distributor + "rose.PES", std::ios::binary) << "#PES0001 rose";
        std::ofstream(distributor + "FileList.txt", std::ios::binary) << "rose.PES\r\n";
    });
    S().WaitUntil("the window shows it waiting for a machine",
                  [&] { return S().ShownRow("rose.PES", "Waiting for its machine") >= 0; }, 3000);
    S().Check(sendNowEnabled(), "Send now is disabled with a design waiting");
    S().Check(TipOver(HoopcastIds::SendNowButton) == "Try every waiting design again now",
              "Send now does not say what it does");
    S().Check(TipOver(HoopcastIds::RemoveButton) == "Disabled: select the queued designs to remove first.",
              "the disabled Remove does not say why");
    S().Check(TipOver(HoopcastIds::SendToButton) == "Disabled: select designs of the Distributor first.",
              "the disabled Send to... does not say why");
    // Selecting the design removes the first reason for Send to... being disabled and brings up
    // the next one, that no machine is ready.
    S().Step("select it", [&] { S().ClickRow(S().ShownRow("rose.PES")); });
    S().Check(TipOver(HoopcastIds::SendToButton) == "Disabled: no machine is ready to take the designs.",
              "Send to... with the Distributor's design selected does not say that no machine is ready");
    // The answer has to be waiting before the click, since the question opens while the click is
    // handled.
    S().AnswerMessage("Remove rose.PES from the queue?", IDNO);
    S().Step("Remove, and No to the question", [&] { S().ClickControl(*S().Panel(), HoopcastIds::RemoveButton); });
    S().Check(S().DesignsIn(distributor).size() == 1, "the design went although the user said No");
    S().AnswerMessage("Remove rose.PES from the queue?", IDYES);
    // The row is not selected again, so this also relies on the selection surviving the No.
    S().Step("Remove, and Yes", [&] { S().ClickControl(*S().Panel(), HoopcastIds::RemoveButton); });
    // Checked without waiting: the file, the line and the row must all be gone by the time the
    // click returns.
    S().Check(S().DesignsIn(distributor).empty(), "the design file is still queued");
    S().Check(S().ListOf(distributor).empty(), "the list still names the design");
    S().Check(S().ShownRow("rose.PES") < 0, "the window still shows the design");
    S().Check(!sendNowEnabled(), "Send now stays enabled once the queue is empty");
}

// The harness sees what a person sees: while the question to remove a design shows, the queue
// under it cannot be clicked (the click names the box in the way) and the window's buttons beside
// it take no click; No closes it, and the window works again.
TEST_F(HoopcastSession, AQuestionCoversAndBlocksTheWindowBelowIt) {
    ASSERT_TRUE(S().Start());
    const std::string distributor = S().DistributorFolder();
    S().Step("a design waits in the Distributor", [&] {
        std::ofstream(distributor + "rose.PES", std::ios::binary) << "#PES0001 rose";
        std::ofstream(distributor + "FileList.txt", std::ios::binary) << "rose.PES\r\n";
    });
    S().WaitUntil("the window shows it waiting for a machine",
                  [&] { return S().ShownRow("rose.PES", "Waiting for its machine") >= 0; }, 3000);
    S().Step("select it", [&] { S().ClickRow(S().ShownRow("rose.PES")); });
    // Counts how often the callback ran, that is, how often the question was shown and answered.
    int questions = 0;
    // The callback runs while the box is still open and No is given after it, so the checks inside
    // see the blocked window.
    S().AnswerMessage("Remove rose.PES from the queue?", IDNO, [&] {
        QWidget* box = QApplication::activeModalWidget();
        CListCtrl& queue = S().Panel()->QueueList();
        CRect list;
        queue.GetWindowRect(&list);
        // Both rectangles are in screen coordinates. A list at (10, 10) of 400 by 200 and a box at
        // (200, 100) of 300 by 150 share x 200 to 409 and y 100 to 209, and the click goes to
        // their centre, (304, 154). Without a box the overlap is empty and the check reports it.
        const QRect over = box ? box->frameGeometry() : QRect();
        const QRect both = over & QRect(list.left, list.top, list.Width(), list.Height());
        if (S().Check(!both.isEmpty(), "the question covers no part of the queue")) {
            CPoint covered(both.center().x(), both.center().y());
            // The click is given relative to the queue, so the screen point is converted first.
            queue.ScreenToClient(&covered);
            // This click is meant to fail. FailuresOf hands the failures back, so they can be
            // examined here and do not fail the test.
            const std::vector<std::string> failures = S().FailuresOf([&] { S().Click(&queue, covered); });
            S().Check(failures.size() == 1 && failures[0].find("QMessageBox") != std::string::npos,
                      "the covered click does not name the question" + (failures.empty() ? std::string() : ": " + failures[0]));
        }
        // The Remove button beside the box: blocked, it asks nothing a second time.
        S().ClickControl(*S().Panel(), HoopcastIds::RemoveButton);
        ++questions;
    });
    S().Step("Remove, the question, and No", [&] { S().ClickControl(*S().Panel(), HoopcastIds::RemoveButton); });
    // Looked at before the second question below, which would add a message of its own.
    S().Check(questions == 1 && S().Messages().size() == 1, "the blocked window asked again");
    S().Check(S().DesignsIn(distributor).size() == 1, "the design went although the user said No");
    // Shows that the block ended with the box: the same button asks again and now removes the
    // design.
    S().AnswerMessage("Remove rose.PES from the queue?", IDYES);
    S().Step("Remove works again, and Yes", [&] { S().ClickControl(*S().Panel(), HoopcastIds::RemoveButton); });
    S().Check(S().DesignsIn(distributor).empty(), "the design file is still queued");
    S().Stop();
}

} // namespace

TEST(HoopcastPlace, TheStoredPlaceIsFourNumbersWithinAScreen) {
    // Spaces around the numbers and negative values are accepted; a missing number, a fifth one or
    // a trailing letter is not. 4294967996 is 2^32 + 700, so cut to 32 bits it would pass for a
    // plausible 700; it has to be refused for its range.
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {"0100 0050 0900 0650", true},
        {" -20 10 880 610 ", true},
        {"0100 0050 0900", false},
        {"0100 0050 0900 0650 7", false},
        {"0100 0050 0900 0650x", false},
        // Beyond an int: sscanf's %d gave no defined value for these.
        {"0 0 4294967996 600", false},
        {"-9999999999999 0 800 600", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Starts with values that no case contains, so a refused text that still wrote to the
        // rectangle would show.
        CRect place(1, 2, 3, 4);
        EXPECT_EQ(CLinkFrame::ParsePlace(c.text, place), c.taken ? TRUE : FALSE) << '"' << c.text << '"';
        if (!c.taken)
            EXPECT_EQ(place, CRect(1, 2, 3, 4)) << "left as it was";
    }
    // What Format writes must be read back unchanged, here with a negative left edge.
    CRect place;
    ASSERT_TRUE(CLinkFrame::ParsePlace(RectText::Format(CRect(-20, 10, 880, 610)), place));
    EXPECT_EQ(place, CRect(-20, 10, 880, 610));
}
