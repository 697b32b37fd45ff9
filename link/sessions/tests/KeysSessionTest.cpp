// The link program's keys: every key of its table pressed into the focus window with the state
// its command needs (a queued design selected in the queue), and what it did.
#include "link/sessions/LinkSession.h"

#include "link/app/HoopcastIds.h"
#include "link/app/LinkFrame.h"

#include "platform/framework/Keys.h"
#include "platform/ui/testing/KeyTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

using UiTest::KeyRow;

// Gives each test a session of its own, named after suite and test, whose failures are passed on
// to the test framework.
class HoopcastKeysSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CLinkSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    // Destroying the session also stops the program, even when an ASSERT has ended the test early.
    void TearDown() override { m_pSession.reset(); }
    CLinkSession& S() { return *m_pSession; }

    std::unique_ptr<CLinkSession> m_pSession;
};

TEST_F(HoopcastKeysSession, EveryKeyOfTheTableDoesItsCommand) {
    ASSERT_TRUE(S().Start());
    // The folder is known only once the program has started.
    const std::string distributor = S().DistributorFolder();
    // Each row holds a key, its command, a step that prepares the state and a step that checks the
    // outcome.
    const std::vector<KeyRow> rows = {
        {{VK_DELETE, 0}, HoopcastIds::RemoveButton,
         [&] {
             // The design is written before the list that names it, as the running program may
             // read the folder in between.
             std::ofstream(distributor + "rose.PES", std::ios::binary) << "#PES0001 rose";
             std::ofstream(distributor + "FileList.txt", std::ios::binary) << "rose.PES\r\n";
             S().WaitUntil("the window shows rose waiting", [&] { return S().ShownRow("rose.PES") >= 0; }, 3000);
             S().ClickRow(S().ShownRow("rose.PES"));
             // The answer is set up before the key is pressed, because the question appears while
             // the key is handled.
             S().AnswerMessage("Remove rose.PES from the queue?", IDYES);
         },
         [&] {
             S().Check(S().DesignsIn(distributor).empty() && S().ShownRow("rose.PES") < 0,
                       "Delete did not remove the selected design from the queue");
         }},
    };
    UiTest::PressKeyTable(S(), *S().Frame(), rows);
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace
