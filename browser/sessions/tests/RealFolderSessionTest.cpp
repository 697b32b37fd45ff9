// The design browser with what a real folder and real machines bring: designs of 200,000
// stitches for the link program and one that no machine class holds; a conversion in which
// three designs do not fit the format, and one into a folder that takes no file; a folder whose
// symbolic links run in circles; the browser and the link program writing to one machine at
// once, and the editor and the browser queueing for the link program while it sends; and what
// the user sees: the reason Convert is not offered, columns that hold their texts, the grid's
// keys, one question for many collisions, folder names edited in place, F5 that keeps the open
// branches, the save dialogs' first folder.
#include "browser/sessions/VaultSession.h"

#include "browser/app/DesignvaultApp.h"
#include "browser/ids/VaultIds.h"
#include "browser/catalogues/CatalogueHost.h"
#include "browser/convert/ui/ConvertCommands.h"
#include "browser/convert/ConvertDesigns.h"
#include "browser/files/DesignListBlock.h"
#include "browser/files/ui/FileCommands.h"
#include "browser/formats/DesignReading.h"
#include "browser/formats/tests/FormatsSupport.h"
#include "browser/frame/MainFrame.h"
#include "browser/handoff/EditorHandOff.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/writepanel/WritePanel.h"

#include "editor/model/io/converters/formats/MachineFormats.h"
#include "editor/model/io/drives/MachineDrives.h"
#include "editor/model/io/linkfolders/LinkFolders.h"

#include "platform/framework/Ids.h"
#include "platform/framework/Keys.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/commondialogs/CommonDialog.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/testing/CompanionProgram.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace realfolder {

namespace fs = std::filesystem;
using FormatsTest::Bytes;

constexpr UINT ConvertCommand = 32777;
constexpr UINT CsvCommand = 32787;
constexpr UINT HtmlCommand = 32786;
constexpr UINT PrintSetupCommand = 57606;
constexpr UINT ImportCommand = 32784;
constexpr UINT OpenCommand = 32783;
constexpr UINT RenameDesignCommand = 32902;
constexpr UINT RemoveFromPanelCommand = 32789;
constexpr int WriteButton = 182;
constexpr int ExpandButton = 183;
constexpr int AddButton = 185;
constexpr int RemoveButton = 187;
constexpr int DestinationCombo = 206;

// A DST of the stitches in colour runs, a zigzag over width x height tenths of a millimetre whose
// stitches are step long across the rows.
Bytes ZigzagDst(int stitches, int colours, int width, int height, int step) {
    CSew sew;
    const int perColour = std::max(1, stitches / std::max(1, colours));
    int x = 0, y = 0, direction = 1;
    for (int c = 0; c < colours; ++c) {
        CPoints points;
        points.Add(CPoint(x, y));
        for (int i = 0; i < perColour; ++i) {
            x += direction * step;
            if (x > width || x < 0) {
                x = std::clamp(x, 0, width);
                direction = -direction;
                y = (y + 4) % height;
            }
            points.Add(CPoint(x, y + (i & 1)));
        }
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, UINT(1 + c % 9), points, 1));
    }
    CMorvSew design;
    CMask mask;
    mask.SetMask(0, 0, width, height + 1, 0, 0, 0, 0);
    design.SetSewAndMask(sew, mask);
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        CDstFilter dst;
        dst.Export(ar, &design);
        ar.Close();
    }
    Bytes bytes(std::size_t(memory.GetLength()));
    memory.SeekToBegin();
    memory.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

void Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> PesOn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".PES")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Makes a folder refuse new files, for root too (the immutable flag); false when it cannot.
bool Freeze(const fs::path& folder, bool on) {
    if (::geteuid() != 0)
        return ::chmod(folder.c_str(), on ? 0555 : 0700) == 0;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

class RealFolderSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CVaultSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        m_designs = fs::path(S().DocumentsFolder()) / "Designs";
        fs::create_directories(m_designs);
        m_simulator = S().Folder() + "/machines";
    }
    void TearDown() override {
        for (const fs::path& folder : m_frozen)
            Freeze(folder, false);
        m_pSession.reset();
        ::unsetenv(MachineSimulatorVariable);
    }
    CVaultSession& S() { return *m_pSession; }
    std::string Designs() const { return m_designs.string() + "/"; }
    std::string MachineE() const { return m_simulator + "/E"; }

    // Simulated machine E, ready; the programs started after this see it.
    void MachineEReady() {
        fs::create_directories(MachineE());
        std::ofstream(MachineE() + "/" + MachineStatusFileName, std::ios::binary) << std::string(76, '\0');
        ::setenv(MachineSimulatorVariable, m_simulator.c_str(), 1);
    }
    // The browser with the simulated machines only, and no start of the link program of its own.
    bool StartWithMachines() {
        return S().Start(Designs(), [](FrameParts& parts) {
            parts.writePanel = [](WritePanelSources& sources) {
                sources.drives = [] { return CMountedDrives(); };
                sources.start = [](const std::string&, const std::string&, const std::vector<std::string>&) { return 33; };
            };
        });
    }
    void SelectByName(const std::vector<std::string>& names) {
        bool first = true;
        const auto shown = S().Column(1);
        for (const std::string& name : names)
            for (std::size_t i = 0; i < shown.size(); ++i)
                if (shown[i] == name) {
                    S().Click(S().Thumbs(), S().CellCentre(int(i)), UiTest::Button::Left, first ? 0 : MK_CONTROL);
                    first = false;
                }
    }
    // Every design of the list selected, in the grid.
    void SelectAll() {
        S().Click(S().Thumbs(), S().CellCentre(0));
        S().Command(VaultIds::SelectAll);
    }
    // The write panel, expanded, its destination the row of the kind chosen in its list.
    CWriteDlg* Panel(int kind) {
        CWriteDlg* panel = S().Frame()->WritePanel();
        if (!S().Check(panel != nullptr, "there is no write panel"))
            return nullptr;
        if (!panel->m_bExpanded)
            S().ClickControl(*panel, ExpandButton);
        const auto& rows = panel->Destinations();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.kind == kind; });
        if (!S().Check(row != rows.end(), "the panel offers no destination of kind " + std::to_string(kind)))
            return nullptr;
        S().Step("the destination chosen in its list", [&] {
            CString text;
            static_cast<CComboBox*>(panel->GetDlgItem(DestinationCombo))->GetLBText(int(row - rows.begin()), text);
            S().ChooseControlItem(*panel, DestinationCombo, text.GetString());
        });
        S().Check(panel->DestinationKind() == kind, "the destination is not of kind " + std::to_string(kind));
        return panel;
    }
    // The text the list's column shows for a key in a row, and the room the column gives it.
    bool FitsItsColumn(int row, int key) {
        auto* view = qobject_cast<QTreeView*>(WidgetOfWindow(&S().List()->List()));
        if (!view)
            return false;
        const int column = key - (S().List()->HasFolderColumn() ? 1 : 2);
        const QString text = QString::fromStdString(S().Rows()[std::size_t(row)][std::size_t(key - 1)]);
        return view->columnWidth(column) >= view->fontMetrics().horizontalAdvance(text) + 6;
    }

    fs::path m_designs;
    std::string m_simulator;
    std::vector<fs::path> m_frozen;
    std::unique_ptr<CVaultSession> m_pSession;
};

// Three designs of 200,000 stitches, 80 x 80 mm in 10 colours, go to the link folder; one whose
// stitch data no machine class takes is named, with its reason, in one summary and stays on the
// panel; the panel's copies are added, written and removed as the user does it.
TEST_F(RealFolderSession, BigDesignsGoToTheLinkProgramAndTheOneThatNoClassHoldsIsNamed) {
    for (int i = 1; i <= 3; ++i)
        Write(m_designs / ("big" + std::to_string(i) + ".dst"), ZigzagDst(200000, 10, 800, 800, 40));
    // Long stitches: its stitch data (about 1 MB) is more than the largest class takes.
    Write(m_designs / "huge.dst", ZigzagDst(340000, 10, 800, 800, 110));
    MachineEReady();
    ASSERT_TRUE(StartWithMachines());
    CWriteDlg* panel = Panel(0);
    ASSERT_NE(panel, nullptr);
    S().Command(VaultIds::LargeThumbnails);
    SelectAll();
    S().Step("the four designs onto the panel", [&] { S().ClickControl(*panel, AddButton); });
    S().Check(panel->ItemCount() == 4, "the panel does not hold the four designs");
    S().Step("the same files again: their rows are selected, no copy is added", [&] {
        S().ClickControl(*panel, AddButton);
        S().Check(panel->ItemCount() == 4 && panel->List().GetSelectedCount() == 4, "the same files were added twice");
    });
    S().TakeMessages();
    S().AnswerMessage("could not be written", IDOK);
    const auto startedAt = std::chrono::steady_clock::now();
    S().Step("Write to the link program", [&] { S().ClickControl(*panel, WriteButton); });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
    std::printf("three designs of 200,000 stitches and one refused written to the link folder in %.1f s\n", seconds);
    RecordProperty("bigDesignsSeconds", std::to_string(seconds));
    const fs::path queue = (GetLinkFolder(FALSE) + "1234567890/").GetString();
    std::string held;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(GetLinkFolder(FALSE).GetString(), error))
        held += " " + entry.path().string();
    S().Check(PesOn(queue) == std::vector<std::string>{"big1.PES", "big2.PES", "big3.PES"},
              "the link folder does not hold the three designs:" + held + " / " + std::string(panel->LastSummary().GetString()));
    CStringArray listed;
    ReadFileList(CString((queue.string() + "/").c_str()), listed);
    S().Check(listed.GetSize() == 3, "the list does not name the three designs");
    const std::vector<std::string> messages = S().TakeMessages();
    S().Check(messages.size() == 1, "not one summary but " + std::to_string(messages.size()) + " messages");
    S().Check(!messages.empty() && messages[0].find("huge.dst") != std::string::npos &&
                  messages[0].find("more than the largest machine class takes") != std::string::npos,
              "the summary does not name the design and its reason: " + (messages.empty() ? std::string() : messages[0]));
    S().Check(panel->ItemCount() == 1 && panel->Item(0)->m_strFileName == "huge.dst" &&
                  !panel->Item(0)->m_strWriteReason.IsEmpty(),
              "the panel does not keep the design that was not written, with its reason");
    S().SavePicture("panel-after-write");
    S().Step("the design left on the panel is removed", [&] {
        S().Click(panel->Thumbs(), panel->Thumbs()->CellRect(0).CenterPoint());
        S().ClickControl(*panel, RemoveButton);
        S().Check(panel->ItemCount() == 0, "the panel still holds a design");
    });
}

// 50 designs to JEF, three of them larger than every JEF hoop: the run goes past them, 47 files
// are written, the three are listed with their reason and the status bar says so. Into a folder
// that takes no file, the run ends at the first, and the rest are listed.
TEST_F(RealFolderSession, AConversionGoesPastTheDesignsThatDoNotFitAndEndsWithItsList) {
    // The converters of the further formats, as the program's main links them in.
    const CMachineFormatConverters converters;
    for (int i = 0; i < 47; ++i)
        Write(m_designs / ("d" + std::to_string(100 + i) + ".dst"), FormatsTest::DstFile(300 + i, 1));
    for (int i = 0; i < 3; ++i)
        Write(m_designs / ("wide" + std::to_string(i) + ".dst"), FormatsTest::DstFile(1600, 1));
    ASSERT_TRUE(S().Start(Designs()));
    S().Command(VaultIds::LargeThumbnails);
    SelectAll();
    S().Check(S().List()->List().GetSelectedCount() == 50, "the 50 designs are not selected");
    const fs::path out = fs::path(S().Folder()) / "jef";
    fs::create_directories(out);
    const auto convert = [&](const fs::path& folder) {
        S().OnNextDialog([&](CWnd& dialog) {
            CString jef;
            static_cast<CComboBox*>(dialog.GetDlgItem(1061))->GetLBText(7, jef);
            S().ChooseControlItem(dialog, 1061, jef.GetString());
            S().ClickControl(dialog, 1066);
            S().TypeIntoControl(dialog, 1067, folder.c_str());
            S().ClickControl(dialog, IDOK);
        });
        S().Command(ConvertCommand);
    };
    S().AnswerMessage("were not converted", IDOK);
    S().Step("all 50 converted to JEF into a folder", [&] { convert(out); });
    int written = 0;
    for (const auto& entry : fs::directory_iterator(out))
        written += entry.path().extension() == ".JEF" ? 1 : 0;
    S().Check(written == 47, std::to_string(written) + " of the 50 written, not 47");
    std::vector<std::string> messages = S().TakeMessages();
    S().Check(messages.size() == 1, "not one list at the end but " + std::to_string(messages.size()) + " messages");
    if (!messages.empty())
        for (const char* name : {"wide0.dst", "wide1.dst", "wide2.dst"}) {
            S().Check(messages[0].find(name) != std::string::npos, std::string("the list does not name ") + name);
            const std::string why = std::string(name) + ": it is larger than the format's largest hoop of ";
            S().Check(messages[0].find(why) != std::string::npos, std::string("the list does not say why of ") + name +
                                                                      ": " + messages[0]);
        }
    const CString status = S().Frame()->ConvertCommands()->LastStatus();
    S().Check(status.Left(34) == "47 of 50 designs converted to JEF ", "the status line says " + std::string(status.GetString()));
    CString shown;
    if (CWnd* bar = S().Frame()->GetMessageBar())
        bar->GetWindowText(shown);
    S().Check(shown == status, "the status bar shows " + std::string(shown.GetString()));
    S().SavePicture("converted");

    const fs::path closed = fs::path(S().Folder()) / "closed";
    fs::create_directories(closed);
    if (!Freeze(closed, true))
        GTEST_SKIP() << "this system cannot make a folder take no file";
    m_frozen.push_back(closed);
    S().AnswerMessage("were not converted", IDOK);
    S().Step("into a folder that takes no file", [&] { convert(closed); });
    messages = S().TakeMessages();
    S().Check(messages.size() == 1 && messages[0].find("50 of 50") != std::string::npos &&
                  messages[0].find("the run ended before it") != std::string::npos,
              "the end is not listed: " + (messages.empty() ? std::string() : messages[0]));
    S().Check(fs::is_empty(closed), "a file was written");
}

// A folder whose links run in circles (a link to a subfolder, and in it a link to its parent) is
// searched to its end, each design found once. The time is printed, not held to a bound: a
// session on a busy machine is no measure of speed.
TEST_F(RealFolderSession, ASearchThroughLinksThatRunInCirclesEndsAndFindsEachDesignOnce) {
    const fs::path loops = m_designs / "loops";
    fs::create_directories(loops / "sub" / "deeper");
    for (const char* name : {"a.dst", "sub/b.dst", "sub/deeper/c.dst"})
        Write(loops / name, FormatsTest::DstFile(200, 1));
    fs::create_directory_symlink("sub", loops / "dirlink");
    fs::create_directory_symlink("..", loops / "sub" / "up");
    fs::create_directory_symlink("../..", loops / "sub" / "deeper" / "top");
    ASSERT_TRUE(S().Start(Designs()));
    double seconds = -1;
    S().Step("search every design below the design folder", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            // Every name with a dot: every design.
            S().ClickControl(dialog, 1024);
            S().TypeIntoControl(dialog, 1025, ".");
            S().ClickControl(dialog, IDOK);
        });
        // The walk runs once the dialog is closed, until the command returns.
        const auto start = std::chrono::steady_clock::now();
        S().Command(32780);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    std::printf("the search through the link loops took %.3f s\n", seconds);
    RecordProperty("searchSeconds", std::to_string(seconds));
    S().Check(seconds >= 0, "the search did not end");
    std::vector<std::string> names = S().Column(1);
    std::sort(names.begin(), names.end());
    S().Check(names == std::vector<std::string>{"a.dst", "b.dst", "c.dst"}, "each design is not listed once");
}

// The browser writes a design to machine E's drive while the link program (running in a process
// of its own) places a design of the same name there: both stay, under two names, each the one
// its writer wrote.
TEST_F(RealFolderSession, TheBrowserAndTheLinkProgramWritingOneNameToOneMachineKeepBoth) {
    Write(m_designs / "rose.dst", FormatsTest::DstFile(300, 2));
    MachineEReady();
    ASSERT_TRUE(StartWithMachines());
    // The link program's design: 50 MB, so that its copy is under way while the browser writes.
    const fs::path linkQueue = (GetLinkFolder(FALSE) + "1234567890").GetString();
    fs::create_directories(linkQueue);
    std::string big = "#PES0001";
    big.resize(50u << 20);
    std::mt19937 random(9);
    for (std::size_t i = 8; i < big.size(); ++i)
        big[i] = char(random() & 0xFF);
    std::ofstream(linkQueue / "rose.PES", std::ios::binary) << big;
    std::ofstream(linkQueue / "FileList.txt", std::ios::binary) << "rose.PES\r\n";
    UiTest::CompanionProgram hoopcast;
    ASSERT_TRUE(hoopcast.Start("Hoopcast", {}, {std::string(MachineSimulatorVariable) + "=" + m_simulator}));
    CWriteDlg* panel = Panel(2);
    ASSERT_NE(panel, nullptr);
    S().Command(VaultIds::LargeThumbnails);
    SelectByName({"rose.dst"});
    S().Step("rose onto the panel", [&] { S().ClickControl(*panel, AddButton); });
    const auto copying = [&] {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(MachineE(), error))
            if (entry.path().filename().string().rfind("~HC", 0) == 0)
                return true;
        return false;
    };
    // Usually the copy is under way when the browser writes; should it have ended already, the
    // browser's design takes the next name all the same.
    S().WaitUntil("the link program's copy to E is under way",
                  [&] { return copying() || fs::exists(fs::path(MachineE()) / "rose.PES"); }, 120000);
    S().Step("Write to machine E's drive", [&] { S().ClickControl(*panel, WriteButton); });
    S().WaitUntil("E holds both designs", [&] { return PesOn(MachineE()).size() == 2 && !copying(); }, 60000);
    const std::vector<std::string> onE = PesOn(MachineE());
    S().Check(onE == std::vector<std::string>{"rose(2).PES", "rose.PES"}, "E does not hold rose and rose(2)");
    // Each the one its writer wrote: the link program's 50 MB, the browser's PES of rose.dst.
    int big1 = 0, browsers = 0;
    for (const std::string& name : onE) {
        const std::string bytes = Read(fs::path(MachineE()) / name);
        big1 += bytes == big ? 1 : 0;
        browsers += bytes.size() < 1000000 && bytes.rfind("#PES", 0) == 0 ? 1 : 0;
    }
    S().Check(big1 == 1 && browsers == 1, "the two files are not the two designs");
    EXPECT_EQ(hoopcast.CloseMainWindowAndWait("HoopcastClass", 60000), 0) << "the link program did not end by its close";
}

// The editor (a program of its own) sends its design to the link program 20 times while the
// browser writes 20 designs for it, and the link program (a program of its own) sends them all to
// machine E: each arrives once and the lists are empty.
TEST_F(RealFolderSession, TheEditorAndTheBrowserQueueingTogetherHaveEachDesignSentOnce) {
    for (int i = 0; i < 20; ++i)
        Write(m_designs / ("q" + std::to_string(10 + i) + ".dst"), FormatsTest::DstFile(200 + 3 * i, 1));
    MachineEReady();
    const std::string machines = std::string(MachineSimulatorVariable) + "=" + m_simulator;
    UiTest::CompanionProgram hoopcast;
    ASSERT_TRUE(hoopcast.Start("Hoopcast", {}, {machines}));
    ASSERT_TRUE(StartWithMachines());
    UiTest::CompanionProgram editor;
    ASSERT_TRUE(editor.Start("HoopcastEditorRunner", {"--folder", S().Folder(), "--sends", "20"}, {machines}));
    ASSERT_TRUE(editor.WaitForFile(S().Folder() + "/editor-sent-1", 180000)) << "the editor did not send";
    CWriteDlg* panel = Panel(0);
    ASSERT_NE(panel, nullptr);
    S().Command(VaultIds::LargeThumbnails);
    SelectAll();
    S().Step("the 20 designs onto the panel and written to the link program", [&] {
        S().ClickControl(*panel, AddButton);
        S().ClickControl(*panel, WriteButton);
    });
    S().Check(editor.WaitForExit(180000) == 0, "the editor's session failed");
    const CString queue = GetLinkFolder(FALSE) + "1234567890/";
    const auto empty = [&] {
        CStringArray names;
        ReadFileList(queue, names);
        return names.GetSize() == 0 && PesOn(queue.GetString()).empty();
    };
    S().WaitUntil("every design is sent and the list is empty", [&] { return PesOn(MachineE()).size() >= 40 && empty(); },
                  120000);
    const std::vector<std::string> onE = PesOn(MachineE());
    S().Check(onE.size() == 40, std::to_string(onE.size()) + " designs on E, not 40");
    for (int i = 0; i < 20; ++i) {
        const std::string name = "q" + std::to_string(10 + i) + ".PES";
        S().Check(std::count(onE.begin(), onE.end(), name) == 1, name + " is not on E once");
    }
    EXPECT_EQ(hoopcast.CloseMainWindowAndWait("HoopcastClass", 60000), 0) << "the link program did not end by its close";
}

// What the user sees.
TEST_F(RealFolderSession, ConvertSaysWhyItIsNotOfferedAndTheColumnsHoldTheirTexts) {
    Write(m_designs / "rose.dst", FormatsTest::DstFile(300, 1));
    Write(m_designs / "Rose.DST", FormatsTest::DstFile(250, 1));
    Write(m_designs / "tulip.dst", FormatsTest::DstFile(200, 1));
    // A design of nearly a million stitches (the most a design file may hold), last changed at
    // the end of a year.
    Write(m_designs / "million.dst", ZigzagDst(990'000, 2, 900, 900, 30));
    std::tm end{};
    end.tm_year = 126;
    end.tm_mon = 11;
    end.tm_mday = 30;
    end.tm_hour = 18;
    end.tm_min = 45;
    end.tm_isdst = -1;
    const std::time_t when = std::mktime(&end);
    const timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, (m_designs / "million.dst").c_str(), times, 0);
    ASSERT_TRUE(S().Start(Designs()));
    S().Command(VaultIds::LargeThumbnails);
    SelectByName({"rose.dst", "Rose.DST"});
    S().Step("two designs of one name: Convert is not offered, and its prompt and tip say why", [&] {
        S().Check(!S().IsCommandEnabled(ConvertCommand), "Convert is offered");
        CString prompt;
        S().Frame()->GetMessageString(ConvertCommand, prompt);
        S().Check(prompt.Find("rose.dst") >= 0 && prompt.Find("Rose.DST") >= 0, "the prompt says " + std::string(prompt.GetString()));
        S().Check(S().Frame()->GetMenuItemTip(ConvertCommand) == prompt, "the tip does not say it too");
        // The other greyed commands on the chosen designs say why too, an offered one nothing.
        struct Case {
            UINT command;
            const char* tip;
        };
        for (const Case& c : {Case{RenameDesignCommand, "Choose just one design: this works on one at a time."},
                              Case{OpenCommand, "Choose just one design: this works on one at a time."},
                              Case{RemoveFromPanelCommand, "Choose designs in the write panel's list first."},
                              Case{ID_EDIT_COPY, ""}})
            S().Check(std::string(S().Frame()->GetMenuItemTip(c.command).GetString()) == c.tip,
                      "the tip of " + std::to_string(c.command) + " says \"" +
                          S().Frame()->GetMenuItemTip(c.command).GetString() + "\"");
        // So do the write panel's greyed buttons while it holds nothing.
        if (CWriteDlg* panel = S().Frame()->WritePanel())
            for (const auto& [button, tip] : std::vector<std::pair<int, std::string>>{
                     {RemoveButton, "Choose designs in the write panel's list first."},
                     {WriteButton, "Add designs to the write panel first: it holds nothing to write."}})
                S().Check(S().TipOver(*panel, button) == tip, "the greyed button " + std::to_string(button) + " does not say why");
    });
    SelectByName({"tulip.dst"});
    SelectByName({"rose.dst"});
    S().Step("one design: offered, the prompt is the command's", [&] {
        S().Check(S().IsCommandEnabled(ConvertCommand), "Convert is not offered");
        S().Check(S().Frame()->GetMenuItemTip(ConvertCommand).IsEmpty(), "a tip for an offered command");
        S().Check(!S().IsCommandEnabled(OpenCommand) &&
                      S().Frame()->GetMenuItemTip(OpenCommand) ==
                          "Only PES designs open in the editor: import this design into it instead.",
                  "a DST's Open in the editor does not say only PES designs open");
    });
    S().Command(VaultIds::Details);
    S().Step("a 6-digit count and a date fit their columns", [&] {
        const auto rows = S().Rows();
        const auto million = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r[0] == "million.dst"; });
        if (!S().Check(million != rows.end(), "the design is not listed"))
            return;
        const int row = int(million - rows.begin());
        S().Check((*million)[2].size() == 6, "the count is " + (*million)[2]);
        S().Check(FitsItsColumn(row, 3), "the count does not fit its column");
        S().Check(FitsItsColumn(row, 8), "the date does not fit its column: " + (*million)[7]);
    });
    S().SavePicture("columns");
}

TEST_F(RealFolderSession, TheGridTakesKeysAndEnterOpensTheDesign) {
    for (int i = 0; i < 30; ++i)
        Write(m_designs / ("k" + std::to_string(10 + i) + ".dst"), FormatsTest::DstFile(200 + i, 1));
    std::vector<std::vector<std::string>> starts;
    ASSERT_TRUE(S().Start(Designs(), [&](FrameParts& parts) {
        parts.editorLink = [&](std::function<CString()> install) {
            EditorLink link;
            link.installFolder = std::move(install);
            link.waitMilliseconds = 100;
            link.findEditor = []() -> HWND { return nullptr; };
            link.start = [&](const std::string&, const std::string&, const std::vector<std::string>& args) {
                starts.push_back(args);
                return 11;
            };
            return link;
        };
    }));
    S().Command(VaultIds::LargeThumbnails);
    CThumbView& grid = *S().Thumbs();
    const int columns = grid.Columns();
    const auto selected = [&] {
        std::vector<int> rows;
        for (int i = 0; i < S().List()->RowCount(); ++i)
            if (S().List()->List().GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
                rows.push_back(i);
        return rows;
    };
    S().Click(&grid, S().CellCentre(0));
    S().Step("Right moves a cell, Down a row", [&] {
        S().KeyToFocus(VK_RIGHT);
        S().Check(selected() == std::vector<int>{1}, "Right");
        S().KeyToFocus(VK_DOWN);
        S().Check(selected() == std::vector<int>{1 + columns}, "Down");
        S().KeyToFocus(VK_LEFT);
        S().KeyToFocus(VK_UP);
        S().Check(selected() == std::vector<int>{0}, "Left and Up");
    });
    S().Step("End and Home; the last cell scrolls into sight", [&] {
        S().KeyToFocus(VK_END);
        S().Check(selected() == std::vector<int>{29}, "End");
        CRect client;
        grid.GetClientRect(&client);
        const CRect last = grid.CellRect(29);
        S().Check(last.top >= 0 && last.bottom <= client.bottom, "the last cell is not in sight");
        S().KeyToFocus(VK_HOME);
        S().Check(selected() == std::vector<int>{0}, "Home");
    });
    S().Step("Page Down moves by the rows in sight; Shift+Right extends as Shift-click does", [&] {
        S().KeyToFocus(VK_NEXT);
        S().Check(selected().size() == 1 && selected()[0] > columns - 1 && selected()[0] % columns == 0, "Page Down");
        S().KeyToFocus(VK_PRIOR);
        S().Check(selected() == std::vector<int>{0}, "Page Up");
        S().KeyToFocus(VK_RIGHT, MK_SHIFT);
        S().KeyToFocus(VK_DOWN, MK_SHIFT);
        S().Check(selected() == std::vector<int>({0, 1, columns, columns + 1}), "Shift extends the grid's rectangle");
    });
    S().Step("Enter on one design imports it, as a double-click does", [&] {
        S().KeyToFocus(VK_HOME);
        S().AnswerMessage("could not be started", IDOK);
        S().AnswerMessage("did not answer", IDOK);
        S().KeyToFocus(VK_RETURN);
        S().Check(starts.size() == 1, "Enter did not hand the design to the editor");
    });
}

TEST_F(RealFolderSession, FiveCollisionsAskOnceAndANewFolderIsNamedInPlace) {
    fs::create_directories(m_designs / "Other");
    for (int i = 0; i < 5; ++i) {
        Write(m_designs / ("c" + std::to_string(i) + ".dst"), FormatsTest::DstFile(300, 1));
        Write(m_designs / "Other" / ("c" + std::to_string(i) + ".dst"), FormatsTest::DstFile(100, 1));
    }
    ASSERT_TRUE(S().Start(Designs()));
    S().Command(VaultIds::LargeThumbnails);
    SelectAll();
    S().Command(ID_EDIT_COPY);
    S().ClickTreeItem(S().Tree()->FindChild(S().Tree()->Tree().GetSelectedItem(), "Other"));
    // A second question would show a dialog the script does not answer: a failure of its own.
    int asked = 0;
    S().OnNextDialog([&](CWnd& dialog) {
        ++asked;
        S().ClickControl(dialog, 3114); // do this for the rest
        S().ClickControl(dialog, 3111); // replace
    });
    S().Step("the five designs pasted where their names are", [&] { S().Command(ID_EDIT_PASTE); });
    S().Check(asked == 1, "the collisions asked " + std::to_string(asked) + " times");
    for (int i = 0; i < 5; ++i)
        S().Check(fs::file_size(m_designs / "Other" / ("c" + std::to_string(i) + ".dst")) ==
                      fs::file_size(m_designs / ("c" + std::to_string(i) + ".dst")),
                  "c" + std::to_string(i) + " was not replaced");

    S().Command(VaultIds::NewFolder);
    S().Step("a new folder opens its name for editing; Enter names it", [&] {
        S().Check(S().Tree()->LabelEdit() != nullptr, "the name is not open for editing");
        S().TypeToFocus("Roses");
        S().KeyToFocus(VK_RETURN);
        S().Check(fs::is_directory(m_designs / "Other" / "Roses") && !fs::exists(m_designs / "Other" / "New folder"),
                  "the new folder is not named Roses");
        S().Check(std::string(S().Tree()->GetCurrentPath().GetString()) == Designs() + "Other/Roses/", "the tree follows");
    });
    S().Command(VaultIds::NewFolder);
    S().Step("Escape keeps New folder", [&] {
        S().TypeToFocus("Tulips");
        S().KeyToFocus(VK_ESCAPE);
        S().Check(fs::is_directory(m_designs / "Other" / "Roses" / "New folder"), "the folder lost its name");
    });
    S().Step("F5 keeps the open branches and the selection; a folder made elsewhere shows", [&] {
        fs::create_directories(m_designs / "Made elsewhere");
        CTreeCtrl& tree = S().Tree()->Tree();
        const CString selected = S().Tree()->GetCurrentPath();
        S().ClickTreeItem(tree.GetSelectedItem());
        S().KeyToFocus(VK_F5);
        S().Check(S().Tree()->GetCurrentPath() == selected, "the selection moved to " +
                                                                  std::string(S().Tree()->GetCurrentPath().GetString()));
        HTREEITEM item = tree.GetSelectedItem();
        HTREEITEM other = item ? tree.GetParentItem(tree.GetParentItem(item)) : nullptr;
        S().Check(other && (tree.GetItemState(other, TVIS_EXPANDED) & TVIS_EXPANDED), "the open branch was closed");
        HTREEITEM designs = other ? tree.GetParentItem(other) : nullptr;
        S().Check(designs && S().Tree()->FindChild(designs, "Made elsewhere") != nullptr, "the new folder does not show");
    });
}

// On a fresh home each save dialog (the CSV list, the HTML catalogue, a print to a file, the
// conversion's output folder) starts in the documents folder, not the program's working folder.
TEST_F(RealFolderSession, EverySaveDialogStartsInTheDocumentsFolder) {
    Write(m_designs / "rose.dst", FormatsTest::DstFile(300, 1));
    ASSERT_TRUE(S().Start(Designs()));
    const ICatalogueHost* host = S().App();
    ASSERT_NE(host, nullptr);
    const std::string expected = host->SaveFolder().GetString();
    S().Check(expected.rfind(S().DocumentsFolder(), 0) == 0, "the documents folder is " + expected);
    const auto folderShown = [&](CWnd& dialog) {
        auto* box = static_cast<CComboBox*>(dialog.GetDlgItem(cmb2));
        CString text;
        if (box && box->GetCurSel() >= 0)
            box->GetLBText(box->GetCurSel(), text);
        return std::string(text.GetString());
    };
    S().Command(VaultIds::LargeThumbnails);
    SelectByName({"rose.dst"});
    for (const UINT command : {CsvCommand, HtmlCommand}) {
        SelectByName({"rose.dst"});
        S().Step("the dialog of command " + std::to_string(command), [&] {
            std::string shown;
            S().OnNextDialog([&](CWnd& dialog) {
                shown = folderShown(dialog);
                S().ClickControl(dialog, IDCANCEL);
            });
            S().Command(command);
            S().Check(shown == expected, "it starts in " + shown + ", not " + expected);
        });
    }
    SelectByName({"rose.dst"});
    S().Step("the conversion's output folder", [&] {
        std::string shown;
        S().OnNextDialog([&](CWnd& dialog) {
            CString folder;
            dialog.GetDlgItemText(1067, folder);
            shown = folder.GetString();
            S().ClickControl(dialog, IDCANCEL);
        });
        // A stored folder that is gone.
        AfxGetApp()->WriteProfileString("Sysenv", "ConvDirectory", (S().Folder() + "/gone").c_str());
        S().Command(ConvertCommand);
        S().Check(shown == expected, "it starts in " + shown + ", not " + expected);
    });
    SelectByName({"rose.dst"});
    S().Step("a print to a file", [&] {
        std::string shown;
        S().OnNextDialog([&](CWnd& setup) {
            S().OnNextDialog([&](CWnd& print) {
                S().OnNextDialog([&](CWnd& names) {
                    shown = folderShown(names);
                    S().ClickControl(names, IDCANCEL);
                });
                S().ClickControl(print, IDOK);
            });
            S().ClickControl(setup, 5079);
        });
        S().Command(PrintSetupCommand);
        S().Check(shown == expected, "it starts in " + shown + ", not " + expected);
    });
}

} // namespace realfolder
