// The design browser's sessions: Designvault opened on a folder of designs made by our writers,
// and the user browsing it: sorting, thumbnails, selecting, renaming and making folders,
// refreshing, reading a card and starting again.
#include "browser/sessions/VaultSession.h"

#include "browser/app/DesignvaultApp.h"
#include "browser/ids/VaultIds.h"
#include "browser/formats/tests/FormatsSupport.h"
#include "browser/handoff/EditorHandOff.h"

#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/stitchfiles/HusFilter.h"
#include "editor/model/io/stitchfiles/PcsFilter.h"

#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/messages/Keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace FormatsTest;

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

CMorvSew Square(int side, UINT colour) {
    CMorvSew design;
    CPoints points;
    for (const CPoint& p : {CPoint(0, 0), CPoint(side, 0), CPoint(side, side), CPoint(0, side), CPoint(0, 0)})
        points.Add(p);
    CSew sew;
    sew.InsertAt(0, CSewSeg(SewSegStitch, colour, points, 1));
    CMask mask;
    mask.SetMask(0, 0, side, side, 0, 0, 0, 0);
    design.SetSewAndMask(sew, mask);
    return design;
}

Bytes Exported(CStitchFilter& filter, const CMorvSew& design) {
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        filter.Export(ar, &design);
        ar.Close();
    }
    Bytes bytes(std::size_t(memory.GetLength()));
    memory.SeekToBegin();
    memory.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

class DesignvaultSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CVaultSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        m_designs = fs::path(S().DocumentsFolder()) / "Designs";
        fs::create_directories(m_designs);
    }
    void TearDown() override { m_pSession.reset(); }
    CVaultSession& S() { return *m_pSession; }
    std::string Folder() const { return m_designs.string() + "/"; }

    // The folder the user keeps designs in: every format we write, and a text file.
    void MakeDesigns() {
        Header90 texts;
        texts.texts = {"Rose", "Ann", "garden", "", ""};
        WriteFile(m_designs / "rose.PES", PesFile("0093", texts, {Block({5, 6, 7})}));
        Header90 sections;
        sections.parts = 3;
        sections.custom = 1;
        sections.customW = 300;
        sections.customH = 100;
        WriteFile(m_designs / "border.pes",
                  PesFile("0093", sections, {Block({1}, 0xFF, 0, 0), Block({2}, 0xFF, 1, 0), Block({3}, 0xFF, 2, 0)}));
        WriteFile(m_designs / "square.dst", DstFile(300, 1));
        CExpFilter exp;
        WriteFile(m_designs / "wave.EXP", Exported(exp, Square(150, 1)));
        CColData colours;
        int error = 0;
        colours.InitColorDB(CString((fs::read_symlink("/proc/self/exe").parent_path() / "color").c_str()), error);
        CPcsFilter pcs(&colours);
        WriteFile(m_designs / "box.pcs", Exported(pcs, Square(120, 1)));
        // A folder of the default name is there already.
        fs::create_directories(m_designs / "New folder");
        WriteFile(m_designs / "notes.txt", {'h', 'i'});
    }

    fs::path m_designs;
    std::unique_ptr<CVaultSession> m_pSession;
};

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST_F(DesignvaultSession, BrowsingAFolderOfDesigns) {
    MakeDesigns();
    // The editor's starts, as the system would be asked for them.
    std::vector<std::vector<std::string>> starts;
    ASSERT_TRUE(S().Start(Folder(), [&](FrameParts& parts) {
        parts.editorLink = [&](std::function<CString()> install) {
            EditorLink link;
            link.installFolder = std::move(install);
            link.start = [&](const std::string&, const std::string&, const std::vector<std::string>& args) {
                starts.push_back(args);
                return StartOutcome(kStartStarted);
            };
            return link;
        };
    }));
    S().Step("the tree opens at the design folder", [&] {
        S().Check(std::string(S().Tree()->GetCurrentPath().GetString()) == Folder(), "the tree's path");
        S().Check(S().Rows().size() == 5, "five designs are listed (no text file)");
        S().Check(Sorted(S().Column(7)) == std::vector<std::string>{"DST", "EXP", "PCS", "PES", "PES"}, "the types");
        S().Check(S().Column(1) == std::vector<std::string>{"border.pes", "box.pcs", "rose.PES", "square.dst", "wave.EXP"},
                  "sorted by name");
        S().Check(!S().List()->HasFolderColumn(), "no folder column for a folder");
        const auto rows = S().Rows();
        for (const auto& row : rows)
            if (row[0] == "square.dst")
                S().Check(row[2] != "---" && row[4] == "30.0" && row[7].size() > 5, "the DST's numbers and date");
    });

    S().Command(VaultIds::Details);
    // Column clicks: the name column again sorts descending, then ascending; the colour column
    // (the third without the folder column) sorts by colours. The sorted column's heading shows
    // which way, and it alone.
    const auto arrows = [&] {
        CHeaderCtrl* header = S().List()->List().GetHeaderCtrl();
        std::vector<int> shown;
        for (int column = 0; column < header->GetItemCount(); ++column) {
            HDITEM item{};
            item.mask = HDI_FORMAT;
            header->GetItem(column, &item);
            shown.push_back(item.fmt & (HDF_SORTUP | HDF_SORTDOWN));
        }
        return shown;
    };
    S().Step("the names ascend at first", [&] {
        S().Check(arrows() == std::vector<int>{HDF_SORTUP, 0, 0, 0, 0, 0, 0, 0}, "the name column's arrow up");
    });
    S().ClickColumnHeader(0);
    S().Step("the names descend", [&] {
        S().Check(S().List()->SortKey() == -1, "key -1");
        S().Check(S().Column(1).front() == "wave.EXP", "the last name first");
        S().Check(arrows() == std::vector<int>{HDF_SORTDOWN, 0, 0, 0, 0, 0, 0, 0}, "the name column's arrow down");
    });
    S().ClickColumnHeader(0);
    S().Step("the names ascend", [&] { S().Check(S().Column(1).front() == "border.pes", "the first name first"); });
    // The detail list takes a design to the editor as the grid does: a double click on its row, or Enter.
    S().Step("a double click on the rose's row opens it in the editor, Enter on the border's too", [&] {
        CListCtrl& list = S().List()->List();
        CRect rect;
        list.GetItemRect(2, &rect, LVIR_LABEL);
        S().DoubleClick(&list, CPoint(rect.left + 8, rect.CenterPoint().y));
        S().Check(starts == std::vector<std::vector<std::string>>{{Folder() + "rose.PES"}},
                  "the double click did not open rose.PES in the editor");
        list.GetItemRect(0, &rect, LVIR_LABEL);
        S().Click(&list, CPoint(rect.left + 8, rect.CenterPoint().y));
        S().KeyToFocus(VK_RETURN);
        S().Check(starts.size() == 2 && starts.back() == std::vector<std::string>{Folder() + "border.pes"},
                  "Enter did not open border.pes in the editor");
        S().Check(list.GetEditControl() == nullptr, "the name opened for editing");
    });
    S().ClickColumnHeader(2);
    S().Step("sorted by colours", [&] {
        S().Check(S().List()->SortKey() == 4, "key 4");
        S().Check(arrows() == std::vector<int>{0, 0, HDF_SORTUP, 0, 0, 0, 0, 0}, "the colour column's arrow up alone");
        const auto colours = S().Column(4);
        S().Check(colours.back() == "3", "the three-colour designs last");
    });

    // Large thumbnails: the cells show the designs in their thread colours.
    S().Command(VaultIds::LargeThumbnails);
    S().Step("the grid shows the designs", [&] {
        S().Check(S().Thumbs()->IsWindowVisible() != FALSE, "the grid is shown");
        const QImage grid = S().Thumbs()->PaintImage();
        int coloured = 0;
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x) {
                const QColor c = grid.pixelColor(x, y);
                coloured += c != QColor(255, 255, 255) && c.saturation() > 60;
            }
        S().Check(coloured > 200, "thread colours in the cells");
        S().Check(S().Thumbs()->RenderedCount() >= 5, "every visible design has its picture");
    });

    // Ctrl and Shift clicks on the grid select list rows; a band selects what it crosses.
    S().Click(S().Thumbs(), S().CellCentre(0));
    S().Click(S().Thumbs(), S().CellCentre(2), UiTest::Button::Left, MK_CONTROL);
    S().Step("Ctrl adds a row", [&] { S().Check(S().List()->List().GetSelectedCount() == 2, "two rows selected"); });
    S().Click(S().Thumbs(), S().CellCentre(1), UiTest::Button::Left, MK_SHIFT);
    S().Step("Shift selects from the anchor", [&] {
        S().Check(S().List()->List().GetSelectedCount() == 2, "the rows from the anchor to the click");
    });
    CRect client;
    S().Thumbs()->GetClientRect(&client);
    S().Drag(S().Thumbs(), CPoint(client.right - 2, client.bottom - 2), S().CellCentre(0));
    S().Step("the band selects", [&] {
        S().Check(S().List()->List().GetSelectedCount() >= 1, "rows under the band");
    });

    // A touched design is read again by a refresh.
    WriteFile(m_designs / "square.dst", DstFile(500, 1));
    fs::last_write_time(m_designs / "square.dst", fs::file_time_type::clock::now() + std::chrono::seconds(5));
    S().Command(VaultIds::Details);
    // The refresh is the list's: a click on its first row gives it the focus.
    CRect firstRow;
    S().List()->List().GetItemRect(0, &firstRow, LVIR_LABEL);
    S().Click(&S().List()->List(), firstRow.CenterPoint());
    S().Command(VaultIds::Refresh);
    S().Step("the touched design is new", [&] {
        bool found = false;
        for (const auto& row : S().Rows())
            if (row[0] == "square.dst")
                found = row[4] == "50.0";
        S().Check(found, "the refreshed width");
    });

    // New folders in the tree, numbered past the names taken; then the design folder renamed,
    // which the list follows.
    S().Command(VaultIds::NewFolder);
    S().Step("a new folder is made and shown, its name open for editing", [&] {
        S().Check(fs::is_directory(m_designs / "New folder (2)"), "the folder");
        S().Check(std::string(S().Tree()->GetCurrentPath().GetString()) == Folder() + "New folder (2)/", "it is selected");
        S().Check(S().Tree()->LabelEdit() != nullptr, "its name is not open for editing");
    });
    S().Step("Escape keeps its name", [&] {
        S().KeyToFocus(VK_ESCAPE);
        S().Check(S().Tree()->LabelEdit() == nullptr, "the name editor is still open");
        S().Check(fs::is_directory(m_designs / "New folder (2)"), "the folder lost its name");
    });
    const HTREEITEM secondItem = S().Tree()->Tree().GetSelectedItem();
    const HTREEITEM designsItem = S().Tree()->Tree().GetParentItem(secondItem);
    S().ClickTreeItem(designsItem);
    S().Step("back in the design folder", [&] { S().Check(S().Rows().size() == 5, "the designs again"); });
    S().Command(VaultIds::NewFolder);
    S().Step("the next one is numbered", [&] {
        S().Check(fs::is_directory(m_designs / "New folder (3)"), "(3)");
        S().KeyToFocus(VK_ESCAPE);
    });
    // A folder gone since the tree showed it: the list is empty, and the message says why.
    fs::remove(m_designs / "New folder (2)");
    S().AnswerMessage("cannot be read", IDOK);
    S().ClickTreeItem(secondItem);
    S().Step("a folder gone from the disk", [&] {
        const auto messages = S().TakeMessages();
        S().Check(std::any_of(messages.begin(), messages.end(),
                              [](const std::string& m) {
                                  return m.find("New folder (2)/ cannot be read: No such file or directory") != std::string::npos;
                              }),
                  "the empty list of a folder gone does not say why");
        S().Check(S().Rows().empty(), "rows of a folder gone");
    });
    S().ClickTreeItem(designsItem);
    // A name taken by a folder beside it is refused, and the message says so.
    fs::create_directories(m_designs.parent_path() / "Taken");
    S().Command(VaultIds::RenameFolder);
    S().Step("a taken name and Enter: the message says why, the name stays open", [&] {
        if (!S().Check(S().Tree()->LabelEdit() != nullptr, "the name is not open for editing"))
            return;
        S().AnswerMessage("exists already", IDOK);
        S().TypeToFocus("Taken");
        S().KeyToFocus(VK_RETURN);
        const auto messages = S().TakeMessages();
        S().Check(std::any_of(messages.begin(), messages.end(),
                              [](const std::string& m) { return m.find("named \"Taken\" exists already") != std::string::npos; }),
                  "the refusal does not say the name is taken");
        S().Check(S().Tree()->LabelEdit() != nullptr, "the name editor did not open again");
        S().Check(fs::is_directory(m_designs), "the folder kept its name");
        S().KeyToFocus(VK_ESCAPE);
    });
    S().Command(VaultIds::RenameFolder);
    S().Step("its name opens for editing in place; a new name and Enter rename it", [&] {
        if (!S().Check(S().Tree()->LabelEdit() != nullptr, "the name is not open for editing"))
            return;
        S().TypeToFocus("Kept");
        S().KeyToFocus(VK_RETURN);
    });
    S().Step("the folder has its new name and the list follows", [&] {
        const std::string renamed = m_designs.parent_path().string() + "/Kept/";
        S().Check(fs::is_directory(renamed), "renamed on disk");
        S().Check(std::string(S().Tree()->GetCurrentPath().GetString()) == renamed, "the tree's path");
        S().Check(S().Rows().size() == 5 && std::string(S().List()->Row(0)->m_strFolder.GetString()) == renamed,
                  "the rows' folder");
    });

    // The card: without a card writer the user is told so.
    S().AnswerMessage("No card writer was found", IDOK);
    S().Command(VaultIds::ReadCard);
    S().Step("the card message", [&] { S().Check(!S().TakeMessages().empty(), "a message was shown"); });

    // A second start of the program ends at once, leaving this one running.
    S().Step("a second start", [&] {
        const std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / "Designvault").string();
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        pid_t child = 0;
        if (!S().Check(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) == 0, "started"))
            return;
        int status = 0;
        pid_t done = 0;
        for (int i = 0; i < 200 && done == 0; ++i) {
            UiTest::ProcessEvents();
            done = ::waitpid(child, &status, WNOHANG);
            if (done == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (done == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        S().Check(done == child && WIFEXITED(status), "the second start ended by itself");
        S().Check(S().Frame() && S().Frame()->IsWindowVisible(), "the first still runs");
    });

    // A look change says it applies later.
    S().AnswerMessage("next time", IDOK);
    S().Command(2216);

    // Closing and starting again opens the same folder.
    S().Stop();
    ASSERT_TRUE(S().Start());
    S().Step("the same folder again", [&] {
        const std::string renamed = m_designs.parent_path().string() + "/Kept/";
        S().Check(std::string(S().Tree()->GetCurrentPath().GetString()) == renamed, "the restored path");
        S().Check(S().Rows().size() == 5, "its designs");
    });
    S().Stop();
}

TEST_F(DesignvaultSession, TheAutomationSwitchShowsNoWindow) {
    CDesignvaultApp app;
    std::vector<std::string> words{"program", "-Embedding"};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    app.SetCommandLine(int(argv.size()), argv.data());
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(app.IsAutomationStart());
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

namespace {

// The middle of the part of one window that another covers, as a point of the first; false when
// they do not meet on the screen.
bool CoveredPoint(CWnd& under, CWnd& over, CPoint& point) {
    CRect below, above, both;
    under.GetWindowRect(&below);
    over.GetWindowRect(&above);
    if (!both.IntersectRect(below, above))
        return false;
    point = both.CenterPoint();
    under.ScreenToClient(&point);
    return true;
}

} // namespace

// A right click on a design gives the grid the focus, as a left click does: the context menu's
// commands for the selected design are offered though the tree had the focus before.
TEST_F(DesignvaultSession, ARightClickOnADesignOffersItsCommandsThoughTheTreeHadTheFocus) {
    MakeDesigns();
    ASSERT_TRUE(S().Start(Folder()));
    S().Command(VaultIds::LargeThumbnails);
    const HTREEITEM folder = S().Tree()->Tree().GetSelectedItem();
    ASSERT_NE(folder, nullptr);
    S().ClickTreeItem(folder);
    S().Step("the tree has the focus", [&] { S().Check(!S().Frame()->IsListFocused(), "the list has the focus"); });
    bool shown = false;
    S().Step("a right click on the second design, Properties... from its menu", [&] {
        S().OnNextDialog([&](CWnd&) {
            shown = true;
            S().KeyToFocus(VK_ESCAPE);
        });
        S().OnNextMenu("Properties...");
        S().Click(S().Thumbs(), S().CellCentre(1), UiTest::Button::Right);
    });
    S().Check(shown, "the design's properties did not show");
    S().Check(S().List()->List().GetSelectedCount() == 1, "the right-clicked design alone is selected");
    S().Stop();
}

// The harness sees what a person sees: under the DST settings dialog the thumbnails cannot be
// clicked (the click names the dialog in the way); the part of the tree beside the dialog takes no
// click while the dialog is open; Escape closes it, and the tree takes the click again.
TEST_F(DesignvaultSession, ADialogCoversAndBlocksTheWindowsBelowIt) {
    MakeDesigns();
    ASSERT_TRUE(S().Start(Folder()));
    const HTREEITEM computer = S().Tree()->Tree().GetNextSiblingItem(S().Tree()->Tree().GetRootItem());
    const std::string before = S().Tree()->GetCurrentPath().GetString();
    S().Step("the DST settings: the windows below it", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            CString title;
            dialog.GetWindowText(title);
            CPoint covered;
            if (S().Check(CoveredPoint(*S().Thumbs(), dialog, covered), "the dialog covers no thumbnail")) {
                const std::vector<std::string> failures = S().FailuresOf([&] { S().Click(S().Thumbs(), covered); });
                S().Check(failures.size() == 1 && failures[0].find(title.GetString()) != std::string::npos,
                          "the covered click does not name the dialog \"" + std::string(title.GetString()) + "\"" +
                              (failures.empty() ? std::string() : ": " + failures[0]));
            }
            CRect item;
            if (computer && S().Tree()->Tree().GetItemRect(computer, &item, TRUE)) {
                S().Click(&S().Tree()->Tree(), item.CenterPoint());
                S().Check(std::string(S().Tree()->GetCurrentPath().GetString()) == before,
                          "the tree took a click while the dialog was open");
            }
            S().KeyToFocus(VK_ESCAPE);
        });
        S().Command(32792);
    });
    S().Check(CVaultSession::ModalWindow() == nullptr, "Escape did not close the dialog");
    if (computer)
        S().ClickTreeItem(computer);
    S().Step("the tree takes the click again", [&] {
        S().Check(std::string(S().Tree()->GetCurrentPath().GetString()) != before, "the tree did not take the click");
    });
    S().Stop();
}
