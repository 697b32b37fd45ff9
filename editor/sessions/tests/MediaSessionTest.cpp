// The design sent out of the program: written to a card in a simulated card writer (whose
// handshake rule does not ship, so it refuses every transfer), read from the card through the
// import dialog, saved to a machine that mounts as a drive (an existing file: the copy question
// asked), and queued in a link folder for the link program.
#include "editor/sessions/EditorSession.h"

#include "editor/ui/dialogs/namedrop/CopyDlg.h"
#include "editor/ui/parts/EditorParts.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/frame/program/EditorAssembly.h"
#include "editor/model/io/cards/CardSession.h"
#include "editor/model/io/drives/MachineDrives.h"
#include "editor/model/io/linkfolders/LinkFolders.h"
#include "editor/model/io/tests/CardWriterSim.h"
#include "editor/ui/io/ImportDlg.h"
#include "editor/model/services/FrameIds.h"

#include "platform/os/devices/Volumes.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonButton.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace mediasession {

namespace fs = std::filesystem;

const CRect kRectangle(700, 800, 1300, 1200);
constexpr UINT kWriteToCardCommand = 32779;
constexpr UINT kImportCardPage = 8216;
constexpr UINT kFirstDriveCommand = 1250;
constexpr UINT kSendToLinkCommand = 8298;
// A device arrival, as the device monitor reports it.
constexpr UINT kDeviceArrival = 0x8000;

std::string Text(UINT id) {
    return AfxLoadString(id).GetString();
}

// How many of the messages hold the text of the string.
int Told(const std::vector<std::string>& messages, UINT id) {
    int told = 0;
    for (const std::string& message : messages)
        told += message.find(Text(id)) != std::string::npos ? 1 : 0;
    return told;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A volume mounted at the folder, on a USB disk that may be removed.
VolumeInfo UsbVolume(const std::string& mountPoint, const std::string& label) {
    fs::create_directories(mountPoint);
    VolumeInfo volume;
    volume.mount.mountPoint = mountPoint;
    volume.mount.fsType = "vfat";
    volume.mount.source = "/dev/sdz1";
    volume.label = label;
    volume.disk.known = true;
    volume.disk.removable = true;
    volume.disk.usb = true;
    volume.disk.vendor = "Generic";
    volume.disk.model = "Machine";
    return volume;
}

class Session10 : public ::testing::Test {
protected:
    void SetUp() override {
        writer->InsertBlankCard(0x100000);
        session.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        // The simulated writer on the bus in place of the machine's.
        ASSERT_TRUE(session.Start(false, {}, [this](CEditorParts& parts) {
            parts.makeCardSession = CardSessionsOver(writer, clock);
        }));
        // The writer's ids, as the user sets them in the program's settings.
        S().App()->WriteProfileString("CardWriter", "VendorID", "0x1234");
        S().App()->WriteProfileString("CardWriter", "ProductID", "0x0100");
        S().Frame()->SetDriveSource([this] { return CMountedDrives(volumes); });
        S().Step("choose the rectangle", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
        S().Step("drag the rectangle", [&] { S().DragOnView(kRectangle.TopLeft(), kRectangle.BottomRight()); });
        ASSERT_EQ(S().ObjectCount(), 1);
    }

    CEditorSession& S() { return session; }
    // The drive plugged in: the frame hears of the arrival and lists it.
    void PlugIn(const VolumeInfo& volume) {
        volumes.push_back(volume);
        S().Step("plug in " + volume.label, [&] {
            // no user path: the device monitor's report of a plugged-in drive, which no session can plug in
            S().Frame()->SendMessage(WM_DEVICECHANGE, kDeviceArrival, 0);
        });
    }

    CVirtualClock clock;
    std::shared_ptr<CSimCardWriter> writer = std::make_shared<CSimCardWriter>();
    std::vector<VolumeInfo> volumes;
    CEditorSession session{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// Every transfer of the writer is refused: the capacity check says so and offers a retry, which
// is refused again; the card holds what it held.
TEST_F(Session10, WritingToACardInTheSimulatedWriterIsRefusedWithItsMessage) {
    const std::vector<BYTE> card = writer->memory;
    S().AnswerMessage(Text(653), IDOK);
    S().AnswerMessage(Text(5307), IDRETRY);
    S().AnswerMessage(Text(5307), IDCANCEL);
    S().Step("write the design to the card", [&] { S().Command(kWriteToCardCommand); });
    const std::vector<std::string> messages = S().TakeMessages();
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(Told(messages, 653), 1);
    EXPECT_EQ(Told(messages, 5307), 2);
    EXPECT_GE(writer->opens, 2) << "the retry did not reach the writer again";
    EXPECT_EQ(writer->cardWrites, 0);
    EXPECT_EQ(writer->memory, card);

    S().AnswerMessage(Text(5307), IDCANCEL);
    S().Step("the import dialog's card page", [&] { S().Command(kImportCardPage); });
    CImportDlg* dialog = S().Frame()->GetImportDialog();
    ASSERT_TRUE(dialog && dialog->GetSafeHwnd());
    EXPECT_EQ(dialog->m_List.GetItemCount(), 0);
    EXPECT_EQ(Told(S().TakeMessages(), 5307), 1);
    EXPECT_EQ(writer->cardReads, 0);
    S().Step("close the import dialog", [&] { S().ClickControl(*dialog, IDCANCEL); });
    EXPECT_EQ(S().Frame()->GetImportDialog(), nullptr);
    EXPECT_EQ(S().FailureCount(), 0);
}

// Saved to a machine's drive, then again over the file there: the copy question offers to keep
// both under a new name.
TEST_F(Session10, SavedToAMachinesDriveAskingOverAnExistingFile) {
    const std::string drive = S().Folder() + "/media/machine";
    PlugIn(UsbVolume(drive, "SEW6243"));
    S().AnswerMessage(Text(9325), IDOK);
    S().Step("save to the drive", [&] { S().Command(kFirstDriveCommand); });
    const std::string saved = ReadAll(drive + "/Design.PES");
    ASSERT_GT(saved.size(), 100u) << "nothing was saved to the drive";
    EXPECT_EQ(saved.substr(0, 4), "#PES");

    bool asked = false;
    S().AnswerMessage(Text(9325), IDOK);
    S().Step("save to the drive again, keeping both", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            asked = true;
            CString message;
            dialog.GetDlgItemText(CCopyDlg::MessageId, message);
            S().Check(std::string(message.GetString()).find("Design.PES") != std::string::npos,
                      "the question does not name the file");
            // On the choice's words, as the user clicks it.
            CRect choice;
            dialog.GetDlgItem(int(CCopyDlg::FirstChoiceId + 2))->GetClientRect(&choice);
            S().ClickControlAt(dialog, int(CCopyDlg::FirstChoiceId + 2), CPoint(30, choice.CenterPoint().y));
            S().Check(dialog.IsDlgButtonChecked(int(CCopyDlg::FirstChoiceId + 2)) == BST_CHECKED,
                      "the click did not choose the new name");
            S().Check(dialog.IsDlgButtonChecked(int(CCopyDlg::FirstChoiceId)) == BST_UNCHECKED,
                      "the click left the first choice");
            S().ClickControl(dialog, IDOK);
        });
        S().Command(kFirstDriveCommand);
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadAll(drive + "/Design.PES"), saved);
    EXPECT_EQ(ReadAll(drive + "/Design(2).PES").substr(0, 4), "#PES");

    // Cancelled: nothing more is written.
    S().Step("save to the drive again, cancelled", [&] {
        S().OnNextDialog([&](CWnd& dialog) { S().ClickControl(dialog, IDCANCEL); });
        S().Command(kFirstDriveCommand);
    });
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(drive))
        ++files;
    EXPECT_EQ(files, 2u);
    EXPECT_EQ(S().FailureCount(), 0);
}

// A machine of the link plugged in: its folder is made and the design queued there with its line
// in the folder's list; the link program, missing from the program folder, cannot be started
// (the one built beside the tests would outlive the session).
TEST_F(Session10, QueuedForTheLinkProgram) {
    const std::string programs = S().Folder() + "/programs";
    fs::create_directories(programs);
    S().Frame()->SetProgramFolder(programs.c_str());
    VolumeInfo machine = UsbVolume(S().Folder() + "/media/link", "LINK6243");
    std::string status = "M2PMACHINE01";
    status.resize(76, '\0');
    std::ofstream(machine.mount.mountPoint + "/M2P.DAT", std::ios::binary) << status;
    PlugIn(machine);
    const std::string folder = std::string(GetLinkFolder(FALSE).GetString()) + "MACHINE01/";
    ASSERT_TRUE(fs::is_directory(folder)) << folder;

    // The start's failure names the program file it looked for.
    CString cannotStart;
    AfxFormatString1(cannotStart, 758, (programs + "/Hoopcast is missing").c_str());
    S().AnswerMessage(cannotStart.GetString(), IDOK);
    S().Step("send the design to the link", [&] { S().Command(kSendToLinkCommand); });
    EXPECT_EQ(ReadAll(folder + "Design.PES").substr(0, 4), "#PES");
    EXPECT_EQ(ReadAll(folder + "FileList.txt"), "Design.PES\r\n");
    const std::vector<std::string> told = S().TakeMessages();
    EXPECT_EQ(std::count(told.begin(), told.end(), std::string(cannotStart.GetString())), 1);
    EXPECT_EQ(S().FailureCount(), 0);
}

// The folder of simulated machines alone: its removable disk "Removable/STICK" and its machine
// drive "Machines/SEW" fill both lists, and its ready machine E takes the design that the link
// program, started by the editor, sends it.
class SimulatedDrives : public Session10 {
protected:
    void SetUp() override {
        machines = S().Folder() + "/machines";
        for (const std::string folder : {"", "/E", "/Removable", "/Removable/STICK", "/Machines", "/Machines/SEW"}) {
            fs::create_directories(machines + folder);
            fs::permissions(machines + folder, fs::perms::owner_all, fs::perm_options::replace);
        }
        std::string status = "M2P";
        status.resize(76, '\0');
        std::ofstream(machines + "/E/M2P.DAT", std::ios::binary) << status;
        if (const char* old = std::getenv(MachineSimulatorVariable))
            previous = old;
        ::setenv(MachineSimulatorVariable, machines.c_str(), 1);
        // The programs of this session meet in a talk folder of their own: the link program the
        // editor starts finds no other test's, and ours no other's.
        const std::string runtime = S().Folder() + "/runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            previousRuntime = old;
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        Session10::SetUp();
    }
    void TearDown() override {
        // The link program the editor started ends through its window's close.
        if (HWND link = ::FindWindow("HoopcastClass", nullptr)) {
            // no user path: the close box of another program's window, which no session's hand reaches
            ::PostMessage(link, WM_CLOSE, 0, 0);
            S().WaitUntil("the link program ended", [] { return ::FindWindow("HoopcastClass", nullptr) == nullptr; }, 15000);
        }
        for (const auto& [variable, value] : {std::pair<const char*, std::string&>{MachineSimulatorVariable, previous},
                                              std::pair<const char*, std::string&>{"XDG_RUNTIME_DIR", previousRuntime}}) {
            if (value.empty())
                ::unsetenv(variable);
            else
                ::setenv(variable, value.c_str(), 1);
        }
    }
    // The command of the list's entry that shows the caption, as the list shows it.
    UINT ListEntry(UINT list, const std::string& caption) {
        CMFCRibbonBaseElement* menu = S().Frame()->GetRibbonBar().FindByID(8967, TRUE);
        auto* button = menu ? dynamic_cast<CMFCRibbonButton*>(menu->FindByID(list)) : nullptr;
        if (button)
            for (CMFCRibbonBaseElement* item : button->GetSubItems())
                if (std::string(item->GetText()) == caption)
                    return item->GetID();
        ADD_FAILURE() << "no entry " << caption << " in the list " << list;
        return 0;
    }
    size_t FilesIn(const std::string& folder) {
        size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
            ++files;
        return files;
    }

    std::string machines;
    std::string previous;
    std::string previousRuntime;
};

TEST_F(SimulatedDrives, BothListsAndTheLinkTakeTheDesign) {
    S().Step("both lists and the link are offered", [&] {
        S().Check(S().IsCommandEnabled(8295), "To Removable Media is greyed");
        S().Check(S().IsCommandEnabled(8296), "To the Machine is greyed");
        S().Check(S().IsCommandEnabled(kSendToLinkCommand), "the link program is greyed");
    });
    const std::string stick = machines + "/Removable/STICK/Design.PES";
    const UINT stickEntry = ListEntry(8295, "STICK");
    const UINT sewEntry = ListEntry(8296, "SEW");
    S().AnswerMessage(Text(9325), IDOK);
    S().Step("save to STICK", [&] { S().Command(stickEntry); });
    const std::string saved = ReadAll(stick);
    EXPECT_EQ(saved.substr(0, 4), "#PES");
    bool asked = false;
    S().Step("save to STICK again: asked, cancelled", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            CString message;
            dialog.GetDlgItemText(CCopyDlg::MessageId, message);
            asked = std::string(message.GetString()).find("Design.PES") != std::string::npos;
            S().ClickControl(dialog, IDCANCEL);
        });
        S().Command(stickEntry);
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(FilesIn(machines + "/Removable/STICK"), 1u);
    EXPECT_EQ(ReadAll(stick), saved);

    S().AnswerMessage(Text(9325), IDOK);
    S().Step("save to the machine SEW", [&] { S().Command(sewEntry); });
    EXPECT_EQ(ReadAll(machines + "/Machines/SEW/Design.PES").substr(0, 4), "#PES");
    // The letter machine is no drive of either list.
    EXPECT_EQ(FilesIn(machines + "/E"), 1u);

    // Queued for the simulated machine E: the editor starts the link program, which sends the
    // design on to E.
    S().Step("send the design to the link", [&] { S().Command(kSendToLinkCommand); });
    EXPECT_EQ(Told(S().TakeMessages(), 758), 0) << "the link program was not started";
    S().WaitUntil("the link program sent the design to E", [&] {
        for (const auto& entry : fs::directory_iterator(machines + "/E"))
            if (entry.path().extension() == ".PES" && ReadAll(entry.path().string()).substr(0, 4) == "#PES")
                return true;
        return false;
    }, 20000);
    S().SavePicture("sent-to-E");
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace mediasession
