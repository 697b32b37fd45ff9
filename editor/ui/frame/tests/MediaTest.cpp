// Removable drives and the link folders: the drive slots, the design's name, the folder a send
// goes to, and the frame's scan, save and send against fake volumes in the test's folder.
#include "editor/ui/frame/media/MediaRules.h"
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/model/io/linkfolders/LinkFolders.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonButton.h"
#include "platform/ui/testing/UiTest.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Binary mode keeps line ends as they are, so the "\r\n" in the file list is compared exactly. A
// file that cannot be opened reads as an empty string, so a missing file fails a comparison with
// real content.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes the mount folder for real, because saves and status files are written into it; the file
// system, device and disk details exist only in the returned record.
VolumeInfo FakeVolume(const std::string& mountPoint, const std::string& label, bool removable, bool usb,
                      const std::string& vendor = "Generic", const std::string& model = "Flash") {
    std::filesystem::create_directories(mountPoint);
    VolumeInfo volume;
    volume.mount.mountPoint = mountPoint;
    volume.mount.fsType = "vfat";
    volume.mount.source = "/dev/sdz1";
    volume.label = label;
    volume.disk.known = true;
    volume.disk.removable = removable;
    volume.disk.usb = usb;
    volume.disk.vendor = vendor;
    volume.disk.model = model;
    return volume;
}

TEST(MediaRulesTest, TheDesignsFileName) {
    // An extension already there counts in either case and is left as typed. The title "pes" has
    // no dot, so it is a plain name and gets the extension, and an empty title gives the extension
    // alone.
    const std::pair<const char*, const char*> cases[] = {
        {"rose", "rose.PES"}, {"rose.pes", "rose.pes"}, {"rose.Pes", "rose.Pes"}, {"pes", "pes.PES"}, {"", ".PES"}};
    for (const auto& [title, name] : cases)
        EXPECT_EQ(MediaFileName(title), name) << title;
}

TEST(MediaRulesTest, LinkTargetByMachineCount) {
    // No machine gives no folder, one machine gives the folder named by its id, and a second one
    // moves the target to the shared Distributor folder.
    CStringArray ids;
    EXPECT_TRUE(LinkTargetFolder("/l/", ids).IsEmpty());
    ids.Add("MACHINE01");
    EXPECT_EQ(LinkTargetFolder("/l/", ids), "/l/MACHINE01/");
    ids.Add("MACHINE02");
    EXPECT_EQ(LinkTargetFolder("/l/", ids), "/l/Distributor/");
    EXPECT_EQ(SimulatedMachineFolderName('E'), "1234567890");
    EXPECT_EQ(SimulatedMachineFolderName('N'), "1234567899");
}

TEST(MediaRulesTest, FullFoldersSendElsewhereOrRefuse) {
    struct Case {
        const char* target;
        int machine, distributor;
        const char* folder;
        UINT message;
    };
    // The counts sit on both sides of the limits: a machine's folder takes a design at 99 files
    // and not at 100, the shared one at 499 and not at 500. With both full the message depends on
    // where the send began: 9370 from a machine's folder, 9369 from the shared one.
    const Case cases[] = {
        {"/l/M/", 99, 0, "/l/M/", 0},
        {"/l/M/", 100, 0, "/l/Distributor/", 0},
        {"/l/M/", 100, 499, "/l/Distributor/", 0},
        {"/l/M/", 100, 500, "", 9370},
        {"/l/Distributor/", 0, 499, "/l/Distributor/", 0},
        {"/l/Distributor/", 0, 500, "", 9369},
    };
    for (const Case& c : cases) {
        // The callback stands in for counting files on disk, so the limits are tried without
        // making any; it tells the shared folder from the machine's by path alone.
        const CSendTarget chosen = ChooseSendFolder(c.target, "/l/", [&](const CString& folder) {
            return folder == "/l/Distributor/" ? c.distributor : c.machine;
        });
        EXPECT_EQ(chosen.folder, c.folder) << c.target << " " << c.machine << " " << c.distributor;
        EXPECT_EQ(chosen.message, c.message) << c.target << " " << c.machine << " " << c.distributor;
    }
}

TEST(MediaRulesTest, TheExistingFileQuestionsAnswers) {
    // The first argument says whether the question was confirmed, the second which choice was
    // made. Choice 0 overwrites only when confirmed; unconfirmed, the same 0 stops.
    EXPECT_EQ(ExistingFileAction(TRUE, 0), EExistingFileAction::Overwrite);
    EXPECT_EQ(ExistingFileAction(TRUE, 2), EExistingFileAction::NewName);
    EXPECT_EQ(ExistingFileAction(TRUE, 1), EExistingFileAction::Stop);
    EXPECT_EQ(ExistingFileAction(FALSE, 0), EExistingFileAction::Stop);
}

TEST(MediaRulesTest, AVolumeKeepsItsSlotWhileMounted) {
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    const VolumeInfo a = FakeVolume(base + "/a", "STICK A", true, true);
    const VolumeInfo b = FakeVolume(base + "/b", "", true, true);
    const VolumeInfo c = FakeVolume(base + "/c", "", false, false);
    CDriveTable table;
    table.Assign(CMountedDrives({a, b}), FALSE);
    EXPECT_EQ(table.Slots()[0].caption, "STICK A");
    EXPECT_EQ(table.Slots()[0].kind, DRIVE_KIND_USB);
    // This volume has no label, so its caption is the last part of its mount point.
    EXPECT_EQ(table.Slots()[1].caption, "b");
    // The first volume has gone and a fixed disk has come: the newcomer is in slot 0, which the
    // first one left, while the volume at "/b" is still in slot 1.
    table.Assign(CMountedDrives({c, b}), FALSE);
    EXPECT_EQ(table.Slots()[1].root, CString((base + "/b/").c_str()));
    EXPECT_EQ(table.Slots()[0].root, CString((base + "/c/").c_str()));
    EXPECT_EQ(table.Slots()[0].kind, DRIVE_KIND_FIXED);
    // Command ids run with the slots: 1250 is slot 0, so 1251 is slot 1. 1276 is the entry shown
    // in an empty list and belongs to no slot.
    EXPECT_EQ(table.SlotOf(1251), &table.Slots()[1]);
    EXPECT_EQ(table.SlotOf(1276), nullptr);
}

// Runs a real frame over drives the test makes up. A test changes the volumes, then sends device
// event 0x8000 to have the frame look at them; changing the list alone does nothing to the frame.
class MediaTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        CEditorParts parts = FakeParts();
        // Answers the question about an existing file without a dialog and notes the name asked
        // about. It reads the members at the time of the call, so a test sets them just before the
        // save.
        parts.askExistingFile = [this](CWnd*, const CString& name, int& choice) {
            asked.push_back(name.GetString());
            choice = answer;
            return confirmed;
        };
        // The parts are moved into the start, so the callback has to be in place by now. If the
        // start fails, the assertion leaves here and the test body does not run.
        ASSERT_TRUE(Start(std::move(parts)));
        // The vector is read anew at each call, so volumes added later are seen by the next scan.
        Frame()->SetDriveSource([this] { return CMountedDrives(volumes); });
        Fake().designObjects = 1;
    }
    // Gives each entry as its id, a space and its text, for instance "1250 STICK". A menu or list
    // that is not found comes back as "no list", so the test fails on a readable mismatch instead
    // of a null pointer.
    std::vector<std::string> MediaCaptions(UINT list) {
        std::vector<std::string> captions;
        auto* menu = Frame()->GetRibbonBar().FindByID(8967, TRUE);
        auto* button = menu ? dynamic_cast<CMFCRibbonButton*>(menu->FindByID(list)) : nullptr;
        if (!button)
            return {"no list"};
        for (CMFCRibbonBaseElement* item : button->GetSubItems())
            captions.push_back(std::to_string(item->GetID()) + " " + item->GetText());
        return captions;
    }
    std::string ListTip(UINT list) {
        auto* menu = Frame()->GetRibbonBar().FindByID(8967, TRUE);
        CMFCRibbonBaseElement* button = menu ? menu->FindByID(list) : nullptr;
        return button ? button->GetToolTipText().GetString() : "no list";
    }
    std::string Stick() const { return Dir() + "/media/stick"; }
    // The root ends with a slash, so callers append a folder name directly; the stick's path above
    // has none and needs one added.
    std::string LinkRoot() const { return GetLinkFolder(FALSE).GetString(); }

    std::vector<VolumeInfo> volumes;
    std::vector<std::string> asked;
    // The choice handed back: 0 overwrites, 1 stops, 2 asks for a new name.
    int answer = 0;
    // When FALSE, the save stops whatever the choice is.
    BOOL confirmed = TRUE;
};

TEST_F(MediaTest, AStickAppearsOnArrivalAndNotOnOtherEvents) {
    // A scan that finds no volume still fills the lists, each with the single entry 1276.
    Frame()->OnDeviceChange(0x8000, 0);
    const std::string none = "1276 " + std::string(AfxLoadString(1277).GetString());
    EXPECT_EQ(MediaCaptions(8295), std::vector<std::string>{none});
    EXPECT_EQ(MediaCaptions(8296), std::vector<std::string>{none});
    // Greyed for want of a drive, the lists' tips say so.
    EXPECT_EQ(ListTip(8295), AfxLoadString(1278).GetString());
    EXPECT_EQ(ListTip(8296), AfxLoadString(1279).GetString());
    EXPECT_EQ(ListTip(8298), AfxLoadString(1280).GetString());
    volumes.push_back(FakeVolume(Stick(), "STICK", true, true));
    // The volume is already there to be found, but event 7 starts no scan, so the frame goes on
    // reporting no media until 0x8000 comes.
    Frame()->OnDeviceChange(7, 0);
    EXPECT_FALSE(Frame()->IsMediaPresent());
    Frame()->OnDeviceChange(0x8000, 0);
    EXPECT_TRUE(Frame()->IsMediaPresent());
    EXPECT_EQ(MediaCaptions(8295), std::vector<std::string>{"1250 STICK"});
    EXPECT_EQ(ListTip(8295), AfxLoadString(8529).GetString());
    EXPECT_EQ(ListTip(8296), AfxLoadString(1279).GetString());
    // A plain stick needs no second look; the timer is for a machine, as the next test shows.
    EXPECT_FALSE(Frame()->IsRescanTimerRunning());
}

TEST_F(MediaTest, AMachineRescansOnceMore) {
    // Apart from its mount folder this volume differs from the stick only in its label, so the
    // label is what puts it in list 8296.
    volumes.push_back(FakeVolume(Dir() + "/media/machine", "SEW6243", true, true));
    Frame()->OnDeviceChange(0x8000, 0);
    EXPECT_TRUE(Frame()->IsMachinePresent());
    EXPECT_EQ(MediaCaptions(8296), std::vector<std::string>{"1250 SEW6243"});
    EXPECT_TRUE(Frame()->IsRescanTimerRunning());
    // The tick is delivered by hand, so the test does not wait for it. One rescan ends the timer
    // and the machine stays present.
    Frame()->OnTimer(1);
    EXPECT_FALSE(Frame()->IsRescanTimerRunning());
    EXPECT_TRUE(Frame()->IsMachinePresent());
}

TEST_F(MediaTest, SavingToADrive) {
    volumes.push_back(FakeVolume(Stick(), "STICK", true, true));
    Frame()->OnDeviceChange(0x8000, 0);
    // Collects message texts from here on, so it must exist before the first save.
    UiTest::MessageBoxes boxes;
    Frame()->OnSaveToMedia(1250);
    EXPECT_EQ(ReadAll(Stick() + "/rose.PES"), "new design");
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], AfxLoadString(9325));
    EXPECT_TRUE(asked.empty());

    // The name is taken now, so the question is asked, and the answer 2 leads to the first free
    // number, which starts at 2.
    answer = 2;
    Frame()->OnSaveToMedia(1250);
    EXPECT_EQ(asked, std::vector<std::string>{"rose.PES"});
    EXPECT_EQ(ReadAll(Stick() + "/rose(2).PES"), "new design");

    // A failed overwrite leaves the old file as it was and nothing of its own.
    std::ofstream(Stick() + "/rose.PES", std::ios::trunc) << "old design";
    answer = 0;
    // The failure stays switched on until it is cleared, so it is reset before the next save.
    Fake().saveFails = TRUE;
    Frame()->OnSaveToMedia(1250);
    EXPECT_EQ(ReadAll(Stick() + "/rose.PES"), "old design");
    Fake().saveFails = FALSE;
    // The choice is still 0, overwrite, so only the missing confirmation keeps the old file.
    confirmed = FALSE;
    Frame()->OnSaveToMedia(1250);
    EXPECT_EQ(ReadAll(Stick() + "/rose.PES"), "old design");
    confirmed = TRUE;
    Frame()->OnSaveToMedia(1250);
    EXPECT_EQ(ReadAll(Stick() + "/rose.PES"), "new design");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Stick()))
        ++files;
    // The design and its "(2)" copy. A temporary file left by the failed save would make it three.
    EXPECT_EQ(files, 2u);
    // Five saves have run and three of them wrote a file, matching the three texts.
    EXPECT_EQ(boxes.Texts().size(), 3u);

    // A new name asked for where every numbered name is taken: said, nothing written.
    for (int n = 2; n <= 999; ++n)
        std::ofstream(Stick() + "/rose(" + std::to_string(n) + ").PES") << "x";
    answer = 2;
    Frame()->OnSaveToMedia(1250);
    CString noName;
    AfxFormatString1(noName, 9712, (Stick() + "/").c_str());
    ASSERT_EQ(boxes.Texts().size(), 4u);
    EXPECT_EQ(boxes.Texts().back(), noName);
    EXPECT_EQ(ReadAll(Stick() + "/rose.PES"), "new design");
}

class LinkTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        // The link program is built beside the tests; these sends find a folder without it.
        std::filesystem::create_directories(Dir() + "/programs");
        // The folder is empty, so starting the link program fails with a message the tests can
        // predict.
        Frame()->SetProgramFolder((Dir() + "/programs").c_str());
    }
    // Writes the status file that gives a link machine its id: "M2P", the id, then zero bytes up
    // to 76. For "MACHINE01" that is 12 characters and 64 zeros.
    VolumeInfo LinkMachine(const std::string& name, const std::string& id) {
        VolumeInfo volume = FakeVolume(Dir() + "/media/" + name, "LINK6243", true, true);
        std::string status = "M2P" + id;
        status.resize(76, '\0');
        std::ofstream(volume.mount.mountPoint + "/M2P.DAT", std::ios::binary) << status;
        return volume;
    }
    // The names d0, d1 and so on never clash with the design's own file. A second call writes the
    // same names again and does not add to the count.
    void Fill(const std::string& folder, int count) {
        std::filesystem::create_directories(folder);
        for (int i = 0; i < count; ++i)
            std::ofstream(folder + "/d" + std::to_string(i) + ".PES") << "x";
    }
};

TEST_F(LinkTest, OneMachineTakesTheDesignInItsFolder) {
    volumes.push_back(LinkMachine("m1", "MACHINE01"));
    Frame()->OnDeviceChange(0x8000, 0);
    EXPECT_TRUE(Frame()->IsLinkMachinePresent());
    EXPECT_EQ(ListTip(8298), AfxLoadString(8532).GetString());
    EXPECT_FALSE(Frame()->IsMediaPresent());
    const std::string folder = LinkRoot() + "MACHINE01/";
    struct stat info {};
    // Nothing has been sent yet, so the scan itself made the machine's folder, open to its owner
    // only.
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(Frame()->TransferToLinkFolder(), folder.c_str());

    // 99 is the last count at which the folder takes a design; the send below brings it to 100.
    Fill(folder, 99);
    UiTest::MessageBoxes boxes;
    Frame()->OnSendToLink();
    EXPECT_EQ(ReadAll(folder + "rose.PES"), "new design");
    EXPECT_EQ(ReadAll(folder + "FileList.txt"), "rose.PES\r\n");
    // The link program is not installed there: its start fails with its message.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], CString(("Hoopcast could not be started: " + Dir() + "/programs/Hoopcast is missing.").c_str()));

    // With 100 files the design goes to the shared folder.
    Frame()->OnSendToLink();
    EXPECT_EQ(ReadAll(LinkRoot() + "Distributor/rose.PES"), "new design");
}

TEST_F(LinkTest, FullAndRefusedSends) {
    volumes.push_back(LinkMachine("m1", "MACHINE01"));
    volumes.push_back(LinkMachine("m2", "MACHINE02"));
    Frame()->OnDeviceChange(0x8000, 0);
    EXPECT_EQ(Frame()->TransferToLinkFolder(), (LinkRoot() + "Distributor/").c_str());
    // The shared folder is the first target here, with nowhere else to go, so 500 files refuse the
    // send with 9369.
    Fill(LinkRoot() + "Distributor", 500);
    UiTest::MessageBoxes boxes;
    Frame()->OnSendToLink();
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], AfxLoadString(9369));
    EXPECT_FALSE(std::filesystem::exists(LinkRoot() + "Distributor/rose.PES"));

    // A failed save queues nothing and starts nothing.
    std::filesystem::remove(LinkRoot() + "Distributor/d0.PES");
    // Removing one file left 499, so the send gets past the limit and reaches the save that fails.
    Fake().saveFails = TRUE;
    Frame()->OnSendToLink();
    // Had the link program been started, its missing file would have added a second text.
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(LinkRoot() + "Distributor/FileList.txt"));
}

// A link folder the design cannot go into says which folder and why, and leaves nothing behind.
TEST_F(LinkTest, AFolderThatCannotTakeTheDesignNamesItselfAndTheCause) {
    volumes.push_back(LinkMachine("m1", "MACHINE01"));
    Frame()->OnDeviceChange(0x8000, 0);
    const std::string folder = LinkRoot() + "MACHINE01/";
    UiTest::MessageBoxes boxes;
    struct Case {
        const char* what;
        std::string blocked;
        UINT message;
        const char* cause;
    };
    // A directory standing where a file has to be opened for writing fails with the same cause for
    // any user, which removed permissions would not do for root.
    for (const Case& c : {Case{"the lock cannot be made", folder + FileListLockName, 9710, "Is a directory"},
                          Case{"the list cannot be written", folder + "FileList.txt", 9711, "Is a directory"}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(c.blocked);
        const std::size_t before = boxes.Texts().size();
        Frame()->OnSendToLink();
        CString expected;
        AfxFormatString2(expected, c.message, folder.c_str(), c.cause);
        ASSERT_EQ(boxes.Texts().size(), before + 1);
        EXPECT_EQ(boxes.Texts().back(), expected);
        EXPECT_FALSE(std::filesystem::exists(folder + "rose.PES"));
        // Without this the lock's directory would still be in the way in the second case, which
        // has to get as far as the list.
        std::filesystem::remove(c.blocked);
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "FileList.txt"));
}

TEST_F(LinkTest, SendIsEnabledOnlyForADesignTheLinkTakes) {
    volumes.push_back(LinkMachine("m1", "MACHINE01"));
    Frame()->OnDeviceChange(0x8000, 0);
    // Starts at FALSE, so an update that never calls Enable reads as disabled.
    struct CEnableProbe : CCmdUI {
        BOOL enabled = FALSE;
        void Enable(BOOL on) override { enabled = on; }
    };
    auto enabled = [this] {
        CEnableProbe ui;
        ui.m_nID = 8298;
        Frame()->OnUpdateSendToLink(&ui);
        return ui.enabled;
    };
    EXPECT_TRUE(enabled());
    // Each obstacle is cleared before the next is set, so every refusal has a single cause.
    Fake().cutworkLines = TRUE;
    EXPECT_FALSE(enabled());
    Fake().cutworkLines = FALSE;
    Fake().linkRefusedHoop = TRUE;
    EXPECT_FALSE(enabled());
    Fake().linkRefusedHoop = FALSE;
    Fake().designObjects = 0;
    EXPECT_FALSE(enabled());
}

} // namespace
