#include "link/station/tests/StationFixture.h"

#include "editor/model/io/linkfolders/LinkFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Names = std::vector<std::string>;

// The routes of a poll over simulated machines: who is ready, what is queued where, and what
// each machine's root and each queue hold once the sends have ended.
struct RouteCase {
    const char* what;
    int statusE;             // bytes of E's status file (-1: none)
    int statusF;
    Names queuedE;           // listed in E's folder, in this order
    Names unlistedE;         // design files of E's folder that no line names
    Names distributor;       // listed in the Distributor folder
    Names onE;               // E's root afterwards
    Names onF;
    Names leftE;             // E's list afterwards
    Names leftDistributor;
    Names sentInOrder;
};

class StationRoutes : public StationFixture, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(StationRoutes, DesignsReachTheirMachines) {
    const RouteCase& c = GetParam();
    const fs::path e = SimulatedMachine('E', c.statusE);
    const fs::path f = SimulatedMachine('F', c.statusF);
    Queue(SimulatedQueue('E'), c.queuedE);
    Queue(SimulatedQueue('E'), c.unlistedE, false);
    Queue(Distributor(), c.distributor);
    CLinkStation station(Config(true));
    Drain(station);
    EXPECT_EQ(DesignsIn(e), c.onE);
    EXPECT_EQ(DesignsIn(f), c.onF);
    EXPECT_EQ(ListOf(SimulatedQueue('E')), c.leftE);
    EXPECT_EQ(ListOf(Distributor()), c.leftDistributor);
    EXPECT_EQ(SentInOrder(station), c.sentInOrder);
    // Whatever went out is in Clip, byte for byte what the machine got.
    for (const std::string& name : c.onE)
        EXPECT_EQ(Read(e / name), Contents(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Polls, StationRoutes,
    ::testing::Values(
        RouteCase{"one ready machine takes its folder in list order",
                  76, -1, {"b.PES", "a.PES", "c.PES"}, {}, {},
                  {"a.PES", "b.PES", "c.PES"}, {}, {}, {}, {"b.PES", "a.PES", "c.PES"}},
        RouteCase{"a status file of 75 bytes sends nothing",
                  75, -1, {"a.PES"}, {}, {"d.PES"},
                  {}, {}, {"a.PES"}, {"d.PES"}, {}},
        RouteCase{"the one ready machine takes the Distributor's designs after its own",
                  76, -1, {"a.PES"}, {}, {"d.PES", "e.PES"},
                  {"a.PES", "d.PES", "e.PES"}, {}, {}, {}, {"a.PES", "d.PES", "e.PES"}},
        RouteCase{"two ready machines leave the Distributor's designs waiting",
                  76, 76, {"a.PES"}, {}, {"d.PES", "e.PES"},
                  {"a.PES"}, {}, {}, {"d.PES", "e.PES"}, {"a.PES"}},
        RouteCase{"an unlisted design is adopted after the listed ones, by name",
                  76, -1, {"b.PES"}, {"z.PES", "m.PEC"}, {},
                  {"b.PES", "m.PEC", "z.PES"}, {}, {}, {}, {"b.PES", "m.PEC", "z.PES"}},
        RouteCase{"a machine that is not ready keeps its folder",
                  -1, 76, {"a.PES"}, {}, {},
                  {}, {}, {"a.PES"}, {}, {}}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return "Case" + std::to_string(info.index); });

using StationTest = StationFixture;

TEST_F(StationTest, TheChosenMachineTakesTheDistributorsDesigns) {
    SimulatedMachine('E', 76);
    const fs::path f = SimulatedMachine('F', 76);
    Queue(Distributor(), {"d.PES", "e.PES", "g.PES"});
    CLinkStation station(Config(true));
    station.Poll();
    ASSERT_TRUE(station.NeedsMachineChoice());
    ASSERT_NE(RowOf(station, "d.PES"), nullptr);
    EXPECT_EQ(RowOf(station, "d.PES")->state, ERowState::ChooseMachine);
    EXPECT_FALSE(station.ChooseMachine({"d.PES"}, Text(m_simulator / "G")));
    ASSERT_TRUE(station.ChooseMachine({"d.PES", "e.PES"}, Text(f)));
    Drain(station);
    EXPECT_EQ(DesignsIn(f), (Names{"d.PES", "e.PES"}));
    EXPECT_EQ(ListOf(Distributor()), (Names{"g.PES"}));
    EXPECT_EQ(RowOf(station, "g.PES")->state, ERowState::ChooseMachine);
}

TEST_F(StationTest, AMachineDriveGetsTheFolderOfItsName) {
    m_volumes.push_back(MachineVolume("stick", "SEWER01"));
    // A machine whose name cannot name a folder has none, but takes the Distributor's designs.
    m_volumes.push_back(MachineVolume("odd", "..", 76));
    m_volumes.back().disk.vendor = "Other";
    m_volumes.back().label = "LINK6243";
    m_volumes.push_back(MachineVolume("waking", "SEWER02", 20));
    Queue(LinkFolder("SEWER01"), {"a.PES"});
    CLinkStation station(Config(false));
    station.Poll();
    ASSERT_EQ(station.Machines().size(), 3u);
    EXPECT_EQ(station.Machines()[0].name, "SEWER01");
    EXPECT_TRUE(station.Machines()[0].ready);
    EXPECT_TRUE(station.Machines()[1].name.IsEmpty());
    EXPECT_TRUE(station.Machines()[1].queueFolder.IsEmpty());
    EXPECT_FALSE(station.Machines()[2].ready);
    Drain(station);
    EXPECT_EQ(DesignsIn(m_tmp / "volumes" / "stick"), (Names{"a.PES"}));
    Names folders;
    for (const auto& entry : fs::directory_iterator(m_link))
        folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (Names{"Clip", "Distributor", "SEWER01"}));
}

TEST_F(StationTest, AReadOnlyMachineKeepsTheDesignQueuedAndSaysWhy) {
    const fs::path e = SimulatedMachine('E', 76);
    Queue(SimulatedQueue('E'), {"a.PES", "b.PES"});
    if (!MakeReadOnly(e))
        GTEST_SKIP() << "this system cannot make a folder read-only for this user";
    m_frozen.push_back(e);
    CLinkStation station(Config(true));
    Drain(station);
    EXPECT_EQ(DesignsIn(SimulatedQueue('E')), (Names{"a.PES", "b.PES"}));
    EXPECT_EQ(ListOf(SimulatedQueue('E')), (Names{"a.PES", "b.PES"}));
    ASSERT_NE(RowOf(station, "a.PES"), nullptr);
    EXPECT_EQ(RowOf(station, "a.PES")->state, ERowState::Failed);
    EXPECT_EQ(RowOf(station, "a.PES")->failure.failure, ESendFailure::ReadOnly);
    // The design behind it says that its machine waits after the failure.
    ASSERT_NE(RowOf(station, "b.PES"), nullptr);
    EXPECT_EQ(RowOf(station, "b.PES")->state, ERowState::Waiting);
    EXPECT_TRUE(RowOf(station, "b.PES")->machinePaused);
    // The machine waits a minute before it is tried again, then gets its designs.
    MakeWritable(e);
    m_now += SendRetryWait - 1;
    Drain(station);
    EXPECT_TRUE(DesignsIn(e).empty());
    m_now += 1;
    Drain(station);
    EXPECT_EQ(DesignsIn(e), (Names{"a.PES", "b.PES"}));
    EXPECT_TRUE(ListOf(SimulatedQueue('E')).empty());
}

TEST_F(StationTest, AStopAfterTheCheckedCopyLosesNothingAndTheNextSendTakesASecondName) {
    const fs::path e = SimulatedMachine('E', 76);
    Queue(SimulatedQueue('E'), {"rose.PES"});
    CStationConfig config = Config(true);
    int stops = 1;
    config.hooks.stopAt = [&stops](ESendStep step) { return step == ESendStep::CopyChecked && stops-- > 0; };
    CLinkStation station(config);
    Drain(station);
    EXPECT_EQ(DesignsIn(e), (Names{"rose.PES"}));
    EXPECT_EQ(DesignsIn(SimulatedQueue('E')), (Names{"rose.PES"}));
    EXPECT_EQ(ListOf(SimulatedQueue('E')), (Names{"rose.PES"}));
    EXPECT_EQ(RowOf(station, "rose.PES")->state, ERowState::Failed);
    station.SendNow();
    Drain(station);
    EXPECT_EQ(DesignsIn(e), (Names{"rose(2).PES", "rose.PES"}));
    EXPECT_EQ(Read(e / "rose(2).PES"), Contents("rose.PES"));
    EXPECT_TRUE(DesignsIn(SimulatedQueue('E')).empty());
    EXPECT_TRUE(ListOf(SimulatedQueue('E')).empty());
    EXPECT_EQ(DesignsIn(Clip()), (Names{"rose.PES"}));
}

TEST_F(StationTest, ADesignReplacedWhileItIsSentStaysQueued) {
    const fs::path e = SimulatedMachine('E', 76);
    Queue(SimulatedQueue('E'), {"rose.PES"});
    CStationConfig config = Config(true);
    const fs::path queued = SimulatedQueue('E') / "rose.PES";
    bool replaced = false;
    config.hooks.stopAt = [&](ESendStep) {
        if (!replaced) {
            std::ofstream(SimulatedQueue('E') / ".new", std::ios::binary) << "#PES a newer rose";
            fs::rename(SimulatedQueue('E') / ".new", queued);
            replaced = true;
        }
        return false;
    };
    CLinkStation station(config);
    station.Poll();
    Drain(station);
    // The old rose went out, then the new one under a second name.
    EXPECT_EQ(DesignsIn(e), (Names{"rose(2).PES", "rose.PES"}));
    EXPECT_EQ(Read(e / "rose.PES"), Contents("rose.PES"));
    EXPECT_EQ(Read(e / "rose(2).PES"), "#PES a newer rose");
    EXPECT_TRUE(ListOf(SimulatedQueue('E')).empty());
}

TEST_F(StationTest, AnEditorAppendingWhileSendsRewriteTheListLosesNoLine) {
    SimulatedMachine('E', 76);
    Names designs;
    for (int i = 0; i < 30; ++i)
        designs.push_back("d" + std::to_string(i) + ".PES");
    Queue(SimulatedQueue('E'), designs);
    constexpr int appended = 150;
    const pid_t editor = ::fork();
    ASSERT_GE(editor, 0);
    if (editor == 0) {
        // Lines of designs whose files the editor has not written yet: they stay in the list.
        int failures = 0;
        for (int i = 0; i < appended; ++i) {
            CStringArray names;
            names.Add(("later" + std::to_string(i) + ".PES").c_str());
            failures += AppendToFileList(Text(SimulatedQueue('E')), names) ? 0 : 1;
        }
        ::_exit(failures);
    }
    CLinkStation station(Config(true));
    Drain(station);
    int status = 0;
    ASSERT_EQ(::waitpid(editor, &status, 0), editor);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Drain(station);
    EXPECT_EQ(SentInOrder(station).size(), designs.size());
    const Names left = ListOf(SimulatedQueue('E'));
    ASSERT_EQ(left.size(), std::size_t(appended));
    for (int i = 0; i < appended; ++i)
        EXPECT_EQ(left[std::size_t(i)], "later" + std::to_string(i) + ".PES");
}

TEST_F(StationTest, ClipKeepsTheLastHundredSentDesigns) {
    SimulatedMachine('E', 76);
    for (int i = 0; i < ClipHistoryLimit; ++i) {
        const fs::path old = Clip() / ("old" + std::to_string(1000 + i) + ".PES");
        std::ofstream(old) << "x";
        const timespec times[2] = {{1000 + i, 0}, {1000 + i, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, old.c_str(), times, 0), 0);
    }
    Queue(SimulatedQueue('E'), {"a.PES", "b.PES", "c.PES"});
    CLinkStation station(Config(true));
    Drain(station);
    const Names clip = DesignsIn(Clip());
    ASSERT_EQ(clip.size(), std::size_t(ClipHistoryLimit));
    EXPECT_EQ(clip.front(), "a.PES");
    EXPECT_EQ(clip[3], "old1003.PES"); // old1000 to old1002 went
}

TEST_F(StationTest, NoRegularFileIsNeverSent) {
    const fs::path e = SimulatedMachine('E', 76);
    fs::create_directories(SimulatedQueue('E'));
    std::ofstream(m_tmp / "secret.txt") << "not a design";
    fs::create_symlink(m_tmp / "secret.txt", SimulatedQueue('E') / "link.PES");
    ASSERT_EQ(::mkfifo((SimulatedQueue('E') / "pipe.PES").c_str(), 0600), 0);
    Queue(SimulatedQueue('E'), {"ok.PES"});
    CStringArray lines;
    lines.Add("link.PES");
    lines.Add("pipe.PES");
    ASSERT_TRUE(AppendToFileList(Text(SimulatedQueue('E')), lines));
    CLinkStation station(Config(true));
    Drain(station);
    EXPECT_EQ(DesignsIn(e), (Names{"ok.PES"}));
    ASSERT_NE(RowOf(station, "link.PES"), nullptr);
    EXPECT_EQ(RowOf(station, "link.PES")->state, ERowState::Refused);
    EXPECT_EQ(RowOf(station, "pipe.PES")->state, ERowState::Refused);
    // Removing the link removes the link, not what it names.
    EXPECT_EQ(station.Remove(Text(SimulatedQueue('E')), "link.PES"), ERemoveResult::Removed);
    EXPECT_TRUE(fs::exists(m_tmp / "secret.txt"));
    EXPECT_EQ(ListOf(SimulatedQueue('E')), (Names{"pipe.PES"}));
}

// A file that bears a design's name but does not begin as one reaches no machine and says why.
TEST_F(StationTest, AFileThatIsNoDesignIsNeverSent) {
    struct Case {
        const char* name;
        std::string bytes;
        bool sent;
    };
    const Case cases[] = {
        {"notes.PES", "some notes, no design", false}, {"short.PES", "#PE", false},
        {"empty.PES", "", false},                       {"swapped.PEC", "#PES0001", false},
        {"rose.PES", "#PES0001 rose", true},            {"lower.pes", "#PES0060 lower", true},
        {"block.PEC", "#PEC0001 block", true},          {"other.PEN", "a kind taken as it is", true},
    };
    const fs::path e = SimulatedMachine('E', 76);
    fs::create_directories(SimulatedQueue('E'));
    CStringArray lines;
    for (const Case& c : cases) {
        std::ofstream(SimulatedQueue('E') / c.name, std::ios::binary) << c.bytes;
        lines.Add(c.name);
    }
    ASSERT_TRUE(AppendToFileList(Text(SimulatedQueue('E')), lines));
    CLinkStation station(Config(true));
    Drain(station);
    const Names on = DesignsIn(e);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::find(on.begin(), on.end(), c.name) != on.end(), c.sent);
        if (c.sent)
            continue;
        const CQueueRow* row = RowOf(station, c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->state, ERowState::Refused);
        EXPECT_EQ(row->failure.failure, ESendFailure::NotADesign);
    }
    // The send looks again itself: a file that stopped being a design after the queue was read.
    std::ofstream(SimulatedQueue('E') / "late.PES", std::ios::binary) << "overwritten";
    const std::atomic<bool> cancel{false};
    const CSendResult late = SendDesign(
        CSendOrder{Text(SimulatedQueue('E')), "late.PES", Text(e), Text(Clip())}, cancel);
    EXPECT_EQ(late.failure, ESendFailure::NotADesign);
    EXPECT_FALSE(fs::exists(e / "late.PES"));
}

TEST_F(StationTest, RemoveTakesTheFileAndItsLine) {
    Queue(Distributor(), {"a.PES", "b.PES"});
    CLinkStation station(Config(true));
    station.Poll();
    EXPECT_EQ(RowOf(station, "a.PES")->state, ERowState::NoMachine);
    EXPECT_EQ(station.Remove(Text(Distributor()), "a.PES"), ERemoveResult::Removed);
    EXPECT_EQ(DesignsIn(Distributor()), (Names{"b.PES"}));
    EXPECT_EQ(ListOf(Distributor()), (Names{"b.PES"}));
    EXPECT_EQ(station.Remove(Text(Distributor()), "../b.PES"), ERemoveResult::Failed);
}

TEST_F(StationTest, CancellingACopyLeavesNothingOnTheMachine) {
    const fs::path e = SimulatedMachine('E', 76);
    fs::create_directories(SimulatedQueue('E'));
    {
        std::ofstream big(SimulatedQueue('E') / "big.PES", std::ios::binary);
        const std::string block = "#PES0001" + std::string((1 << 20) - 8, 'x');
        for (int i = 0; i < 64; ++i)
            big << block;
    }
    CLinkStation station(Config(true));
    station.Poll();
    ASSERT_TRUE(station.IsSending());
    station.Shutdown();
    EXPECT_FALSE(station.IsSending());
    for (const auto& entry : fs::directory_iterator(e))
        EXPECT_TRUE(entry.path().filename() == "M2P.DAT" || entry.path().filename() == "big.PES")
            << entry.path().filename();
    EXPECT_TRUE(fs::exists(SimulatedQueue('E') / "big.PES"));
}

// Closing the window lets the copy that runs end; a list lock another program keeps does not
// hold the close, and the design then stays queued with its line (the machine has its copy).
TEST_F(StationTest, ClosingTheWindowLetsTheCopyEnd) {
    for (const bool lockHeld : {false, true}) {
        SCOPED_TRACE(lockHeld ? "another program keeps the list locked" : "the list is free");
        const fs::path e = SimulatedMachine('E', 76);
        fs::create_directories(SimulatedQueue('E'));
        {
            std::ofstream big(SimulatedQueue('E') / "big.PES", std::ios::binary);
            const std::string block = "#PES0001" + std::string((1 << 20) - 8, 'y');
            for (int i = 0; i < 16; ++i)
                big << block;
        }
        ASSERT_TRUE(AppendToFileList(Text(SimulatedQueue('E')), [] {
            CStringArray names;
            names.Add("big.PES");
            return names;
        }()));
        std::optional<CFileListLock> other;
        if (lockHeld)
            other.emplace(Text(SimulatedQueue('E')));
        CLinkStation station(Config(true));
        station.Poll();
        ASSERT_TRUE(station.IsSending());
        station.FinishSends();
        EXPECT_FALSE(station.IsSending());
        other.reset();
        EXPECT_EQ(DesignsIn(e), (Names{"big.PES"}));
        EXPECT_EQ(fs::file_size(e / "big.PES"), std::uintmax_t(16) << 20);
        EXPECT_EQ(DesignsIn(SimulatedQueue('E')), lockHeld ? Names{"big.PES"} : Names{});
        EXPECT_EQ(ListOf(SimulatedQueue('E')), lockHeld ? Names{"big.PES"} : Names{});
        EXPECT_EQ(DesignsIn(Clip()), lockHeld ? Names{} : Names{"big.PES"});
        fs::remove_all(e);
        fs::remove_all(SimulatedQueue('E'));
        fs::remove_all(Clip());
    }
}

} // namespace

namespace {

// What the machine does at the step of a send: the system fails there, or the machine changes.
enum class EMachineChange { None, StatusCut, OtherMachine, OtherField, Removed };

struct FaultCase {
    const char* what;
    ESendStep step;
    int error;
    EMachineChange change;
    ESendFailure expected; // None: the design goes out
};

class StationFaults : public StationFixture, public ::testing::WithParamInterface<FaultCase> {};

std::vector<std::string> TemporariesOn(const fs::path& root) {
    std::vector<std::string> names;
    if (fs::exists(root))
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().filename().string().rfind("~HC", 0) == 0)
                names.push_back(entry.path().filename().string());
    return names;
}

void WriteStatus(const fs::path& root, const std::string& name, int size, char field = '\0') {
    std::string bytes(std::size_t(size), '\0');
    for (std::size_t i = 0; i < name.size() && 3 + i < bytes.size(); ++i)
        bytes[3 + i] = name[i];
    if (bytes.size() > 40)
        bytes[40] = field;
    // Written beside and renamed over the old one, as a whole: the fault comes on the send's thread
    // while the test polls, and a poll that found the file half written would take the machine
    // for gone and come back, which is tried again at once, without the retry's wait.
    const fs::path written = root / "M2P.DAT.new";
    std::ofstream(written, std::ios::binary | std::ios::trunc) << bytes;
    fs::rename(written, root / "M2P.DAT");
}

} // namespace

// A design is never lost or misdirected, whatever fails or changes during its send: it stays
// queued (file and line), nothing of ours stays on the machine, and its row names the reason.
TEST_P(StationFaults, TheQueueStaysAndTheReasonIsKept) {
    const FaultCase& c = GetParam();
    const fs::path e = SimulatedMachine('E', 76);
    Queue(SimulatedQueue('E'), {"rose.PES"});
    CStationConfig config = Config(true);
    int faults = 1;
    config.hooks.fault = [&](ESendStep step) {
        if (step != c.step || faults-- <= 0)
            return 0;
        switch (c.change) {
        case EMachineChange::StatusCut:
            WriteStatus(e, "SIM", 75);
            break;
        case EMachineChange::OtherMachine:
            WriteStatus(e, "OTHER", 76);
            break;
        case EMachineChange::OtherField:
            WriteStatus(e, "SIM", 76, 'x');
            break;
        case EMachineChange::Removed:
            fs::remove_all(e);
            break;
        case EMachineChange::None:
            break;
        }
        return c.error;
    };
    CLinkStation station(config);
    Drain(station);
    EXPECT_TRUE(TemporariesOn(e).empty()) << c.what;
    if (c.expected == ESendFailure::None) {
        EXPECT_EQ(DesignsIn(e), (Names{"rose.PES"})) << c.what;
        EXPECT_TRUE(ListOf(SimulatedQueue('E')).empty()) << c.what;
        return;
    }
    EXPECT_EQ(DesignsIn(SimulatedQueue('E')), (Names{"rose.PES"})) << c.what;
    EXPECT_EQ(ListOf(SimulatedQueue('E')), (Names{"rose.PES"})) << c.what;
    EXPECT_TRUE(!fs::exists(e) || DesignsIn(e).empty()) << c.what;
    // Two minutes on, past the retry's wait, the row still says why the last try failed.
    m_now += 2 * 60 * 1000;
    station.Poll();
    const CQueueRow* row = RowOf(station, "rose.PES");
    ASSERT_NE(row, nullptr) << c.what;
    // A removed simulated machine's folder may be made again (empty) before the send looks at it:
    // gone or changed, the machine is not the one the send began with.
    if (c.change == EMachineChange::Removed)
        EXPECT_TRUE(row->lastTry.result.failure == ESendFailure::MachineGone ||
                    row->lastTry.result.failure == ESendFailure::MachineChanged)
            << c.what;
    else
        EXPECT_EQ(row->lastTry.result.failure, c.expected) << c.what;
    EXPECT_NE(row->lastTry.at, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Sends, StationFaults,
    ::testing::Values(
        FaultCase{"the drive is full", ESendStep::Writing, ENOSPC, EMachineChange::None, ESendFailure::Full},
        FaultCase{"the drive fails to write to disk", ESendStep::Syncing, EIO, EMachineChange::None, ESendFailure::MachineGone},
        FaultCase{"the rename finds no drive", ESendStep::Placing, ENOENT, EMachineChange::None, ESendFailure::MachineGone},
        FaultCase{"every name is taken at the rename", ESendStep::Placing, EEXIST, EMachineChange::None,
                  ESendFailure::NoFreeName},
        FaultCase{"the machine is removed mid-copy", ESendStep::Writing, 0, EMachineChange::Removed,
                  ESendFailure::MachineGone},
        FaultCase{"the status file is cut to 75 bytes", ESendStep::Placing, 0, EMachineChange::StatusCut,
                  ESendFailure::MachineChanged},
        FaultCase{"the status file is another machine's", ESendStep::Placing, 0, EMachineChange::OtherMachine,
                  ESendFailure::MachineChanged},
        FaultCase{"another field of the status file changes", ESendStep::Placing, 0, EMachineChange::OtherField,
                  ESendFailure::None}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return "Case" + std::to_string(info.index); });

// A machine that was removed during a send gets the design as soon as it is back, once.
TEST_F(StationTest, AMachineBackFromRemovalIsSentToAtOnce) {
    const fs::path e = SimulatedMachine('E', 76);
    Queue(SimulatedQueue('E'), {"rose.PES"});
    CStationConfig config = Config(true);
    bool removed = false;
    config.hooks.fault = [&](ESendStep step) {
        if (step == ESendStep::Writing && !removed) {
            removed = true;
            fs::remove_all(e);
        }
        return 0;
    };
    CLinkStation station(config);
    Drain(station);
    ASSERT_NE(RowOf(station, "rose.PES"), nullptr);
    EXPECT_TRUE(RowOf(station, "rose.PES")->lastTry.result.MachineSide());
    SimulatedMachine('E', 76);
    Drain(station); // no wait of a minute: the machine is back
    EXPECT_EQ(DesignsIn(e), (Names{"rose.PES"}));
    EXPECT_TRUE(DesignsIn(SimulatedQueue('E')).empty());
    Drain(station);
    EXPECT_EQ(DesignsIn(e), (Names{"rose.PES"})) << "sent once";
}

// Another sender's temporary is left alone while it writes it; a temporary nobody holds, or one
// an hour old, is a leftover.
TEST_F(StationTest, OnlyTemporariesNobodyWritesAreRemoved) {
    const fs::path e = SimulatedMachine('E', 76);
    const auto make = [&](const std::string& name) {
        std::ofstream(e / name) << "part of a design";
        return (e / name).string();
    };
    const int live = ::open(make("~HClive01.TMP").c_str(), O_RDWR);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    const int hung = ::open(make("~HChung01.TMP").c_str(), O_RDWR);
    ASSERT_EQ(::flock(hung, LOCK_EX), 0);
    const timespec old[2] = {{::time(nullptr) - 2 * StaleTemporarySeconds, 0}, {::time(nullptr) - 2 * StaleTemporarySeconds, 0}};
    ASSERT_EQ(::futimens(hung, old), 0);
    make("~HCleft01.TMP");
    EXPECT_EQ(RemoveStaleTemporaries(Text(e)), 2);
    EXPECT_TRUE(fs::exists(e / "~HClive01.TMP"));
    EXPECT_FALSE(fs::exists(e / "~HChung01.TMP"));
    EXPECT_FALSE(fs::exists(e / "~HCleft01.TMP"));
    // A send meanwhile leaves the live one alone too.
    Queue(SimulatedQueue('E'), {"rose.PES"});
    CLinkStation station(Config(true));
    Drain(station);
    EXPECT_EQ(DesignsIn(e), (Names{"rose.PES"}));
    EXPECT_TRUE(fs::exists(e / "~HClive01.TMP"));
    ::close(live);
    ::close(hung);
}

TEST_F(StationTest, ANumberedNameCountsOnFromItsNumber) {
    const fs::path e = SimulatedMachine('E', 76);
    for (const char* name : {"x.PES", "x(2).PES", "y(999).PES"})
        std::ofstream(e / name) << name;
    EXPECT_EQ(NextFreeName("x(2).PES", Text(e)), CString("x(3).PES"));
    EXPECT_EQ(NextFreeName("x.PES", Text(e)), CString("x(3).PES")) << "MakeUniqueFileName's first free number";
    EXPECT_EQ(NextFreeName("z(4).PES", Text(e)), CString("z(4).PES")) << "a free name stays";
    EXPECT_EQ(NextFreeName("y(999).PES", Text(e)), CString("y(999)(2).PES")) << "past the last number";
    // A queued "x(2).PES" arrives as "x(3).PES" on a machine that holds that name, and so it
    // goes into Clip when Clip holds one.
    std::ofstream(Clip() / "x(2).PES") << "sent before";
    Queue(SimulatedQueue('E'), {"x(2).PES"});
    CLinkStation station(Config(true));
    Drain(station);
    EXPECT_EQ(Read(e / "x(3).PES"), Contents("x(2).PES"));
    const auto sent = std::find_if(station.Rows().begin(), station.Rows().end(),
                                   [](const CQueueRow& row) { return row.state == ERowState::Sent; });
    ASSERT_NE(sent, station.Rows().end());
    EXPECT_EQ(sent->sentName, CString("x(3).PES"));
    EXPECT_TRUE(fs::exists(Clip() / "x(3).PES"));
}

// A send that gets no thread waits for the next poll and says why.
TEST_F(StationTest, ASendWithoutAThreadWaitsWithItsReason) {
    const fs::path e = SimulatedMachine('E', 76);
    Queue(SimulatedQueue('E'), {"rose.PES"});
    CStationConfig config = Config(true);
    bool refuse = true;
    config.refuseThread = [&refuse] { return refuse; };
    CLinkStation station(config);
    station.Poll();
    EXPECT_FALSE(station.IsSending());
    station.Poll();
    const CQueueRow* row = RowOf(station, "rose.PES");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->lastTry.result.failure, ESendFailure::NoThread);
    EXPECT_EQ(row->state, ERowState::Waiting);
    refuse = false;
    Drain(station);
    EXPECT_EQ(DesignsIn(e), (Names{"rose.PES"}));
}
