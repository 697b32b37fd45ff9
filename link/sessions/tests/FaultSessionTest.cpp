// The link program with machines that fail, as its user meets them: a machine unplugged in the
// middle of a copy, a full drive, a status file that changes while a design is copied, a failure
// whose reason stays on its row, a name that the machine holds already. No design is lost or
// misdirected, no temporary of ours stays on a machine, and every queued design says why it waits.
// What the machine does (it is unplugged, its status file changes, its drive fills) has no user
// path in the program: the session does it to the simulated machine's folder.
#include "link/sessions/LinkSession.h"

#include "link/app/HoopcastApp.h"
#include "link/app/HoopcastIds.h"
#include "link/app/LinkFrame.h"
#include "link/app/LinkPanel.h"
#include "link/station/LinkStation.h"

#include "editor/model/io/drives/MachineDrives.h"

#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace linkfaults {

namespace fs = std::filesystem;

// A design of the size given, bytes of its own.
std::string DesignBytes(std::size_t size, unsigned seed) {
    std::string bytes = "#PES0001";
    bytes.resize(size);
    std::mt19937 random(seed);
    for (std::size_t i = 8; i < bytes.size(); ++i)
        bytes[i] = char(random() & 0xFF);
    return bytes;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HoopcastFaultSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CLinkSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override {
        if (m_pSession)
            m_pSession->Stop();
        if (!m_mounted.empty())
            ::umount2(m_mounted.c_str(), MNT_DETACH);
        m_pSession.reset();
    }
    CLinkSession& S() { return *m_pSession; }

    // The design queued for machine E, its file and its line, as the editor queues one.
    std::string QueueForE(const std::string& name, std::size_t size, unsigned seed = 1) {
        const std::string folder = S().QueueFolder('E');
        ::mkdir(folder.c_str(), 0700);
        const std::string bytes = DesignBytes(size, seed);
        std::ofstream(folder + name, std::ios::binary) << bytes;
        std::ofstream(folder + "FileList.txt", std::ios::binary | std::ios::app) << name << "\r\n";
        return bytes;
    }
    std::vector<std::string> TemporariesOnE() {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(S().MachineRoot('E'), error))
            if (entry.path().filename().string().rfind("~HC", 0) == 0)
                names.push_back(entry.path().filename().string());
        return names;
    }
    // The state text of the design's queued row ("" when it shows none).
    std::string StateOf(const std::string& design) {
        for (const auto& row : S().ShownQueue())
            if (row[1] == design && row[3].rfind("Sent to", 0) != 0)
                return row[3];
        return std::string();
    }
    // The design is queued still, its file and its line.
    void CheckQueued(const std::string& design) {
        S().Check(S().DesignsIn(S().QueueFolder('E')) == std::vector<std::string>{design}, "the design file left its queue");
        S().Check(S().ListOf(S().QueueFolder('E')) == std::vector<std::string>{design}, "the design's line left its list");
        S().Check(TemporariesOnE().empty(), "a temporary of the send is left on the machine");
    }
    // Machine E's status file: its name in bytes 3 to 12, another field at byte 40.
    void WriteStatus(const std::string& name, int size, char field = '\0') {
        std::string bytes(std::size_t(size), '\0');
        for (std::size_t i = 0; i < name.size() && 3 + i < bytes.size(); ++i)
            bytes[3 + i] = name[i];
        if (bytes.size() > 40)
            bytes[40] = field;
        std::ofstream(S().MachineRoot('E') + "/" + MachineStatusFileName, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::unique_ptr<CLinkSession> m_pSession;
    std::string m_mounted;
};

// A machine unplugged while a 50 MB design is copied to it: the design stays queued with its line,
// nothing of it stays on the machine, its row says why; plugged in again, it gets the design once.
TEST_F(HoopcastFaultSession, AMachineUnpluggedMidCopyGetsTheDesignOnceWhenItIsBack) {
    ASSERT_TRUE(S().Start());
    const std::string bytes = QueueForE("big.PES", 50u << 20);
    S().Step("machine E is plugged in", [&] { S().MakeMachineReady('E'); });
    S().WaitUntil("the copy to E has begun", [&] { return !TemporariesOnE().empty(); }, 10000);
    // no user path: the machine is unplugged
    S().Step("machine E is unplugged during the copy", [&] { fs::remove_all(S().MachineRoot('E')); });
    S().WaitUntil("the row names why the design was not sent",
                  [&] { return StateOf("big.PES").find("last try at") != std::string::npos || StateOf("big.PES").rfind("Failed at", 0) == 0; },
                  10000);
    S().SavePicture("unplugged");
    CheckQueued("big.PES");
    const std::string state = StateOf("big.PES");
    S().Check(state.find("no longer connected") != std::string::npos || state.find("machine changed") != std::string::npos,
              "the reason is not the machine's: " + state);
    S().Step("machine E is plugged in again", [&] { S().MakeMachineReady('E'); });
    S().WaitUntil("E holds the design and its queue is empty",
                  [&] { return S().DesignsOn('E').size() == 1 && S().ListOf(S().QueueFolder('E')).empty(); }, 20000);
    S().Check(S().DesignsOn('E') == std::vector<std::string>{"big.PES"}, "E does not hold the design once");
    S().Check(Read(S().MachineRoot('E') + "/big.PES") == bytes, "E's copy is not the design");
    S().Check(S().DesignsIn(S().QueueFolder('E')).empty(), "the design is still queued");
    S().SavePicture("back");
    S().Stop();
}

// A drive too full for the design: the design waits with its reason and nothing of it stays on the
// drive; once space is freed there and the user presses Send now, it goes out once. The drive is
// a tmpfs of 3 MB mounted as machine E (where the system lets this test mount one), 2 MB of it
// taken by a file of the machine's, and the design is 2 MB.
TEST_F(HoopcastFaultSession, AFullDriveKeepsTheDesignUntilSpaceIsFreedAndSendNowIsPressed) {
    const std::string root = S().MachineRoot('E');
    fs::create_directories(root);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", root.c_str(), "tmpfs", 0, "size=3m,mode=0700") != 0)
        GTEST_SKIP() << "drive full: mounting a tmpfs is refused here (" << std::strerror(errno) << ")";
    m_mounted = root;
    std::ofstream(root + "/filler.dat", std::ios::binary) << std::string(2u << 20, 'f');
    ASSERT_TRUE(S().Start());
    QueueForE("wide.PES", 2u << 20, 7);
    S().Step("machine E is ready", [&] { S().MakeMachineReady('E'); });
    S().WaitUntil("the row says the drive is full", [&] { return StateOf("wide.PES").find("full") != std::string::npos; },
                  10000);
    S().SavePicture("full");
    CheckQueued("wide.PES");
    S().Check(!fs::exists(root + "/wide.PES"), "a part of the design is on the drive");
    // no user path: space is freed on the machine's drive
    S().Step("space is freed on the drive", [&] { fs::remove(root + "/filler.dat"); });
    S().Step("Send now", [&] { S().ClickControl(*S().Panel(), HoopcastIds::SendNowButton); });
    S().WaitUntil("E holds the design and its queue is empty",
                  [&] { return S().DesignsOn('E').size() == 1 && S().ListOf(S().QueueFolder('E')).empty(); }, 20000);
    S().Check(S().DesignsOn('E') == std::vector<std::string>{"wide.PES"}, "E does not hold the design once");
    S().Check(TemporariesOnE().empty(), "a temporary is left on the drive");
    S().Stop();
}

// The status file changes while the copy runs: cut below a machine's size, or another machine's,
// the design stops and stays queued ("the machine changed during the send"); another field of the
// same machine's file lets it through.
struct StatusChange {
    const char* what;
    int size;
    const char* name;
    char field;
    bool sent;
};

class HoopcastStatusSession : public HoopcastFaultSession, public ::testing::WithParamInterface<StatusChange> {};

TEST_P(HoopcastStatusSession, TheStatusFileChangesDuringTheCopy) {
    const StatusChange& c = GetParam();
    ASSERT_TRUE(S().Start());
    const std::string bytes = QueueForE("big.PES", 50u << 20, 3);
    S().Step("machine E is ready", [&] {
        fs::create_directories(S().MachineRoot('E'));
        WriteStatus("SIM", 76);
    });
    S().WaitUntil("the copy to E has begun", [&] { return !TemporariesOnE().empty(); }, 10000);
    // no user path: the machine writes its status file
    S().Step(std::string("the status file: ") + c.what, [&] { WriteStatus(c.name, c.size, c.field); });
    if (c.sent) {
        S().WaitUntil("E holds the design and its queue is empty",
                      [&] { return S().DesignsOn('E').size() == 1 && S().ListOf(S().QueueFolder('E')).empty(); }, 20000);
        S().Check(Read(S().MachineRoot('E') + "/big.PES") == bytes, "E's copy is not the design");
    } else {
        S().WaitUntil("the row says the machine changed",
                      [&] { return StateOf("big.PES").find("the machine changed during the send") != std::string::npos; }, 20000);
        CheckQueued("big.PES");
        S().Check(S().DesignsOn('E').empty(), "the design went to the machine that took E's place");
    }
    S().Stop();
}

INSTANTIATE_TEST_SUITE_P(Changes, HoopcastStatusSession,
                         ::testing::Values(StatusChange{"cut to 75 bytes", 75, "SIM", '\0', false},
                                           StatusChange{"another machine's", 76, "OTHER", '\0', false},
                                           StatusChange{"one other field", 76, "SIM", 'x', true}),
                         [](const ::testing::TestParamInfo<StatusChange>& info) { return "Case" + std::to_string(info.index); });

// A failure's reason stays on its row past the minute of its retry wait: two minutes later on the
// program's clock, the row still names it. The clock is the test's; the machine went away during
// the send (its status file cut), so nothing is tried again meanwhile.
TEST_F(HoopcastFaultSession, AFailuresReasonStaysOnItsRow) {
    std::atomic<std::uint64_t> now{100'000'000};
    bool cut = false;
    // no user path: the program's clock and the machine's status file are the outside world's
    S().SetStationHooks([&](CStationConfig& config) {
        config.clock = [&now] { return now.load(); };
        config.hooks.fault = [&](ESendStep step) {
            if (step == ESendStep::Placing && !cut) {
                cut = true;
                WriteStatus("SIM", 75);
            }
            return 0;
        };
    });
    ASSERT_TRUE(S().Start());
    QueueForE("rose.PES", 4000);
    S().Step("machine E is ready", [&] {
        fs::create_directories(S().MachineRoot('E'));
        WriteStatus("SIM", 76);
    });
    S().WaitUntil("the row names the failure",
                  [&] { return StateOf("rose.PES").find("the machine changed during the send") != std::string::npos; }, 10000);
    S().Step("two minutes pass", [&] { now += 2 * 60 * 1000; });
    // Two polls of the window on the clock moved on.
    UiTest::Wait(2500);
    const std::string after = StateOf("rose.PES");
    S().Check(after.find("last try at") != std::string::npos && after.find("the machine changed during the send") != std::string::npos,
              "two minutes later the row no longer names the failure: " + after);
    S().SavePicture("reason-kept");
    S().Stop();
}

// A queued "x(2).PES" reaches a machine that holds that name as "x(3).PES", not "x(2)(2).PES";
// a note saved under a design's name beside it stays, and its row says why.
TEST_F(HoopcastFaultSession, ANumberedNameCountsOn) {
    S().MakeMachineReady('E');
    std::ofstream(S().MachineRoot('E') + "/x(2).PES", std::ios::binary) << "on the machine";
    ASSERT_TRUE(S().Start());
    S().Step("a note under a design's name in E's folder", [&] {
        ::mkdir(S().QueueFolder('E').c_str(), 0700);
        std::ofstream(S().QueueFolder('E') + "notes.PES", std::ios::binary) << "thread to buy";
    });
    const std::string bytes = QueueForE("x(2).PES", 3000, 5);
    S().WaitUntil("the design is sent", [&] { return S().ListOf(S().QueueFolder('E')).empty(); }, 10000);
    S().Check(S().DesignsOn('E') == std::vector<std::string>{"x(2).PES", "x(3).PES"}, "E does not hold x(2) and x(3)");
    S().Check(Read(S().MachineRoot('E') + "/x(3).PES") == bytes, "x(3).PES is not the design");
    S().Check(Read(S().MachineRoot('E') + "/x(2).PES") == "on the machine", "the machine's own x(2).PES changed");
    S().WaitUntil("the window says it was sent as x(3).PES",
                  [&] { return S().ShownRow("x(2).PES", "Sent to 1234567890 as x(3).PES") >= 0; }, 5000);
    S().Check(S().ShownRow("notes.PES", "Never sent: the queued file is not an embroidery design") >= 0,
              "the note's row does not say it is no design: " + StateOf("notes.PES"));
    S().Check(S().DesignsIn(S().QueueFolder('E')) == std::vector<std::string>{"notes.PES"}, "the note left E's folder");
    S().Check(!S().Panel()->GetDlgItem(HoopcastIds::SendNowButton)->IsWindowEnabled(),
              "Send now is offered with only the note, which is never sent, left");
    S().Stop();
}

} // namespace linkfaults
