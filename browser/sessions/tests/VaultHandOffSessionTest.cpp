// The design browser's designs handed to the suite's other programs, each real and in a process
// of its own, in one user's folders: a DST imported into an editor that runs and into one the
// browser starts for it (HoopdeskSessionRunner, as the installation's "Hoopdesk"), a PES opened in
// an editor the browser starts with its path, designs of the
// write panel through the link folders to the running link program, which sends them to its
// simulated machine, and onto a card in the simulated card writer, which the browser then reads
// back. Each hand-off completes within 5 s.
#include "browser/sessions/VaultSession.h"

#include "browser/app/DesignvaultApp.h"
#include "browser/ids/VaultIds.h"
#include "browser/convert/ConvertDesigns.h"
#include "browser/formats/DesignReading.h"
#include "browser/formats/tests/FormatsSupport.h"
#include "browser/frame/MainFrame.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/writepanel/WritePanel.h"

#include "editor/model/io/cards/CardSession.h"
#include "editor/model/io/drives/MachineDrives.h"
#include "editor/model/io/linkfolders/LinkFolders.h"
#include "editor/model/io/tests/CardWriterSim.h"

#include "platform/ui/testing/CompanionProgram.h"

#include "platform/ui/controls/ComboBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vaulthandoff {

namespace fs = std::filesystem;

constexpr long long kHandOffMs = 5000;
constexpr UINT OpenCommand = 32783;
constexpr UINT ImportCommand = 32784;
constexpr int WriteButton = 182;
constexpr int AddButton = 185;
constexpr int ExpandButton = 183;
constexpr int DestinationCombo = 206;

class VaultHandOffSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession =
            std::make_unique<CVaultSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        m_designs = fs::path(S().DocumentsFolder()) / "Designs";
        fs::create_directories(m_designs);
        WriteDesigns(200);
    }
    // Rose and tulip, squares of the side (tenths of a millimetre).
    void WriteDesigns(int side) {
        for (const char* name : {"rose.dst", "tulip.dst"}) {
            const FormatsTest::Bytes bytes = FormatsTest::DstFile(side, 1);
            std::ofstream(m_designs / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    }
    void TearDown() override { m_pSession.reset(); }
    CVaultSession& S() { return *m_pSession; }
    std::string Designs() const { return m_designs.string() + "/"; }

    // The grid's cells of the names, clicked (Ctrl after the first).
    void SelectByName(const std::vector<std::string>& names) {
        bool first = true;
        const auto shown = S().Column(1);
        for (const std::string& name : names)
            for (std::size_t i = 0; i < shown.size(); ++i)
                if (shown[i] == name) {
                    S().Click(S().Thumbs(), S().CellCentre(int(i)), UiTest::Button::Left,
                              first ? 0 : MK_CONTROL);
                    first = false;
                }
    }
    void ImportRose() {
        S().Command(VaultIds::LargeThumbnails);
        SelectByName({"rose.dst"});
        S().Check(S().IsCommandEnabled(ImportCommand), "import is not offered");
        m_handedAt = UiTest::SteadyMilliseconds();
        S().Step("the DST imported into the editor", [&] { S().Command(ImportCommand); });
    }
    // The editor's design holds the DST's stitch object, which came within the time.
    void CheckTheEditorsDesign() {
        const std::string objects = UiTest::CompanionLine(S().Folder() + "/editor-objects");
        S().Check(objects == "1 stitches", "the editor's design holds " + objects);
        const std::string arrived = UiTest::CompanionLine(S().Folder() + "/editor-arrived");
        Took(arrived.empty() ? -1 : std::stoll(arrived) - m_handedAt, "the design");
    }
    void Took(long long milliseconds, const std::string& what) {
        RecordProperty("handOffMilliseconds", std::to_string(milliseconds));
        std::printf("the hand-off took %lld ms\n", milliseconds);
        S().Check(milliseconds >= 0 && milliseconds <= kHandOffMs,
                  what + " took " + std::to_string(milliseconds) + " ms");
    }
    // The two designs put on the write panel, its destination the row of that kind, chosen with
    // the keys in its list.
    CWriteDlg* TwoDesignsOnThePanel(int destinationKind) {
        CWriteDlg* panel = S().Frame()->WritePanel();
        if (!S().Check(panel != nullptr, "there is no write panel"))
            return nullptr;
        if (!panel->m_bExpanded)
            S().ClickControl(*panel, ExpandButton);
        S().Command(VaultIds::LargeThumbnails);
        SelectByName({"rose.dst", "tulip.dst"});
        S().Step("the two designs onto the panel", [&] { S().ClickControl(*panel, AddButton); });
        S().Check(panel->ItemCount() == 2, "the panel does not hold the two designs");
        CWnd* destinations = panel->GetDlgItem(DestinationCombo);
        const auto& rows = panel->Destinations();
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.kind == destinationKind; });
        if (!S().Check(destinations && row != rows.end(),
                       "the panel offers no destination of kind " + std::to_string(destinationKind)))
            return nullptr;
        S().Step("the destination chosen in its list", [&] {
            CString text;
            static_cast<CComboBox*>(destinations)->GetLBText(int(row - rows.begin()), text);
            S().ChooseControlItem(*panel, DestinationCombo, text.GetString());
        });
        S().Check(panel->DestinationKind() == destinationKind,
                  "the panel's destination is of kind " + std::to_string(panel->DestinationKind()));
        return panel;
    }

    fs::path m_designs;
    long long m_handedAt = 0;
    std::unique_ptr<CVaultSession> m_pSession;
};

TEST_F(VaultHandOffSession, ADstGoesIntoTheRunningEditor) {
    ASSERT_TRUE(S().Start(Designs()));
    UiTest::CompanionProgram editor;
    ASSERT_TRUE(editor.Start("HoopdeskSessionRunner", {"--folder", S().Folder(), "--wait", "20000"}));
    ASSERT_TRUE(editor.WaitForFile(S().Folder() + "/editor-ready", 120000)) << "the editor is not up";
    ImportRose();
    S().Check(editor.WaitForExit(60000) == 0, "the editor's session failed");
    CheckTheEditorsDesign();
}

TEST_F(VaultHandOffSession, ADstGoesIntoAnEditorTheBrowserStarts) {
    const UiTest::SessionInstall install(
        S().Folder(),
        {{"Hoopdesk",
          {{S().ProgramBeside("HoopdeskSessionRunner"), "--folder", S().Folder(), "--wait", "20000", "--"},
           {}}}});
    ASSERT_FALSE(install.Folder().empty());
    S().UseProductFolder(install.ProductFolder());
    ASSERT_TRUE(S().Start(Designs()));
    ImportRose();
    S().Check(install.WaitForExit("Hoopdesk", 60000) == 0, "the editor's session failed");
    S().Check(UiTest::CompanionLine(S().Folder() + "/editor-started-with") == "VeldImportDataFromDV",
              "the editor was not started for an import");
    CheckTheEditorsDesign();
}

// A PES design opened from the browser starts an editor with its path, which opens it. The PES
// is the browser's own, written by its PES writer from rose.dst.
TEST_F(VaultHandOffSession, APesOpensInAnEditorTheBrowserStarts) {
    const UiTest::SessionInstall install(
        S().Folder(),
        {{"Hoopdesk",
          {{S().ProgramBeside("HoopdeskSessionRunner"), "--folder", S().Folder(), "--wait", "20000", "--"},
           {}}}});
    ASSERT_FALSE(install.Folder().empty());
    S().UseProductFolder(install.ProductFolder());
    ASSERT_TRUE(S().Start(Designs()));
    {
        auto* rose = new DesignListItem;
        rose->m_strFolder = Designs().c_str();
        rose->m_strFileName = "rose.dst";
        rose->m_strExt = "DST";
        DesignReadSettings reading;
        reading.colData = &S().App()->ColorData();
        ASSERT_TRUE(ReadDesignFile(*rose, reading));
        Convert::Planned planned;
        planned.item = rose;
        planned.target = (Designs() + "rose.PES").c_str();
        planned.format = "PES";
        planned.action = Convert::Action::Write;
        Convert::EncodeSettings writing;
        writing.colData = reading.colData;
        const Convert::Encoded pes = Convert::Encode(planned, writing);
        FreeDesignListItem(rose);
        ASSERT_EQ(pes.failure, 0u);
        std::ofstream(m_designs / "rose.PES", std::ios::binary)
            .write(reinterpret_cast<const char*>(pes.bytes.data()), std::streamsize(pes.bytes.size()));
    }
    S().Step("refresh the folder", [&] { S().Command(VaultIds::Refresh); });
    S().Command(VaultIds::LargeThumbnails);
    SelectByName({"rose.PES"});
    S().Check(S().IsCommandEnabled(OpenCommand), "open is not offered for the PES");
    m_handedAt = UiTest::SteadyMilliseconds();
    S().Step("the PES opened in the editor", [&] { S().Command(OpenCommand); });
    S().Check(install.WaitForExit("Hoopdesk", 60000) == 0, "the editor's session failed");
    S().Check(UiTest::CompanionLine(S().Folder() + "/editor-started-with") ==
                  (m_designs / "rose.PES").string(),
              "the editor was not started with the design's path");
    CheckTheEditorsDesign();
}

// The link program runs (started as its user starts it) with machine E ready; the browser writes
// two designs into the link folder of the one machine and starts the link program, which brings
// the running one forward: that one sends both to E.
TEST_F(VaultHandOffSession, DesignsOfTheWritePanelReachTheMachineThroughTheRunningLinkProgram) {
    const std::string simulator = S().Folder() + "/machines";
    fs::create_directories(simulator + "/E");
    std::ofstream(simulator + "/E/" + MachineStatusFileName, std::ios::binary) << std::string(76, '\0');
    const std::string simulatorEntry = std::string(MachineSimulatorVariable) + "=" + simulator;
    UiTest::CompanionProgram hoopcast;
    ASSERT_TRUE(hoopcast.Start("Hoopcast", {}, {simulatorEntry}));
    ::setenv(MachineSimulatorVariable, simulator.c_str(), 1);
    const bool up = S().Start(Designs(), [&](FrameParts& parts) {
        // Only the simulated machine: the drives of the machine that runs the test stay out.
        parts.writePanel = [](WritePanelSources& sources) {
            sources.drives = [] { return CMountedDrives(); };
        };
    });
    ::unsetenv(MachineSimulatorVariable);
    ASSERT_TRUE(up);
    ASSERT_TRUE(UiTest::WaitFor([] { return ::FindWindow("HoopcastClass", nullptr) != nullptr; }, 120000))
        << "the link program is not up";
    CWriteDlg* panel = TwoDesignsOnThePanel(0);
    ASSERT_NE(panel, nullptr);
    auto onE = [&] {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(simulator + "/E", error))
            if (entry.path().extension() == ".PES")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    // Sent: on E, and out of the machine's list in its link folder.
    const CString queue = GetLinkFolder(FALSE) + "1234567890/";
    auto listed = [&] {
        CStringArray names;
        ReadFileList(queue, names);
        return names.GetSize();
    };
    const long long writtenAt = UiTest::SteadyMilliseconds();
    S().Step("Write to the link program", [&] { S().ClickControl(*panel, WriteButton); });
    long long arrived = -1;
    if (S().WaitUntil(
            "both designs are on machine E and out of its list",
            [&] { return onE().size() == 2 && listed() == 0; }, 30000))
        arrived = UiTest::SteadyMilliseconds();
    S().Check(onE() == std::vector<std::string>{"rose.PES", "tulip.PES"},
              "machine E does not hold rose and tulip");
    Took(arrived < 0 ? -1 : arrived - writtenAt, "the designs");
    EXPECT_EQ(hoopcast.CloseMainWindowAndWait("HoopcastClass", 60000), 0)
        << "the link program did not end by its close";
}

// The simulated card writer holds a blank card; the write panel writes the two designs onto it,
// and the browser's Read Card lists them from the card. The designs are 120 mm wide: the smallest
// machines' card class (designs of 100 mm and less) is one this system cannot write.
TEST_F(VaultHandOffSession, DesignsOfTheWritePanelGoOntoTheCard) {
    WriteDesigns(1200);
    CSimCardWriter writer;
    CVirtualClock clock;
    CTestHandshake handshake;
    writer.InsertBlankCard(0x100000, {0x00, 0x00}, {0x00, 0xD5});
    ASSERT_TRUE(S().Start(Designs(), [&](FrameParts& parts) {
        parts.makeCardSession = [&] {
            return std::make_unique<CCardSession>(SimSetup(writer, clock, &handshake));
        };
        parts.writePanel = [](WritePanelSources& sources) {
            sources.drives = [] { return CMountedDrives(); };
        };
    }));
    CWriteDlg* panel = TwoDesignsOnThePanel(1);
    ASSERT_NE(panel, nullptr);
    const long long writtenAt = UiTest::SteadyMilliseconds();
    S().Step("Write to the card", [&] { S().ClickControl(*panel, WriteButton); });
    S().Check(writer.cardWrites > 0, "nothing was written to the card");
    S().Step("Read Card", [&] { S().Command(VaultIds::ReadCard); });
    S().Check(S().List()->RowCount() == 2,
              "the card holds " + std::to_string(S().List()->RowCount()) + " designs");
    Took(UiTest::SteadyMilliseconds() - writtenAt, "the designs");
}

} // namespace vaulthandoff
