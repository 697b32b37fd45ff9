// The pattern maker's scripted sessions: the real Fillsmith started headless; a fill pattern drawn
// with the line tool, an area made between its lines, a line moved with the select tool with the
// area following, undone and redone, the pattern saved into the user's "Pattern" folder and opened
// again; a motif whose first point is raised; a second start; the mode and placement after a
// restart; the built program started as scripts/run starts it.
#include "patternmaker/sessions/FillsmithSession.h"

#include "patternmaker/app/FillsmithApp.h"
#include "patternmaker/parts/SmithIds.h"
#include "patternmaker/frame/MainFrame.h"
#include "patternmaker/frame/OpenDialog.h"
#include "patternmaker/frame/PatternBrowser.h"
#include "patternmaker/view/PreviewDlg.h"
#include "patternmaker/frame/SaveDialog.h"
#include "patternmaker/model/FillsmithDoc.h"
#include "patternmaker/view/FillsmithView.h"

#include "shared/shell/SplashDlg.h"
#include "stitch/patterns/PatternFile.h"

#include "platform/framework/Keys.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/commondialogs/CommonDialog.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/sheets/PropertySheet.h"
#include "platform/ui/testing/CompanionProgram.h"
#include "platform/ui/testing/Hand.h"
#include "platform/ui/testing/ShownWhile.h"
#include "platform/ui/testing/UiTest.h"
#include "testsupport/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

// POSIX leaves it to the program to declare this variable. It is passed to posix_spawn so that a
// second Fillsmith gets the same environment as the test process.
extern char** environ;

using namespace SmithIds;

namespace {

// Gives each test a session of its own but does not start it, because some tests set something
// first (the splash) and one uses only the session's folder. A test that needs the program asserts
// Start before it touches the frame, view or document, which are null until then.
class FillsmithSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name together keep the sessions apart, also for the alias suite further
        // down that shares this fixture.
        m_pSession = std::make_unique<CFillsmithSession>(std::string(test->test_suite_name()) + "." + test->name());
        // A failed Check becomes a non-fatal test failure, so the script goes on; a test uses
        // ASSERT where the following lines could not run without the result.
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { m_pSession.reset(); }
    CFillsmithSession& S() { return *m_pSession; }

    // Positions in the scripts are tile units, the tile running from 0 to 1024 on both axes. The
    // view is asked at each call, so a script stays right when the window's size or scale differs.
    CPoint Device(CPoint tile) { return S().View()->TileToDevice(tile); }

    // A closed polyline through the tile points: clicks, the last one a double click.
    void DrawClosed(const std::vector<CPoint>& corners) {
        // The corners are clicked once each and the first one is then double-clicked, so four
        // corners give a polyline of five vertices whose last equals its first. The list must not
        // be empty, since front() is read.
        for (const CPoint& p : corners)
            S().Click(S().View(), Device(p));
        S().DoubleClick(S().View(), Device(corners.front()));
    }

    // Whether a colour near the one asked for lies within the radius of the device point.
    static bool ColourAround(const QImage& picture, CPoint at, int radius, int r, int g, int b, int tolerance = 30) {
        // Looks at a square of (2 * radius + 1) pixels a side, so radius 0 tests a single pixel
        // and radius 6 up to 169. One match is enough, which suits hatching with gaps; it also
        // means that a negated call demands that no pixel of the square matches.
        for (int y = at.y - radius; y <= at.y + radius; ++y)
            for (int x = at.x - radius; x <= at.x + radius; ++x) {
                // A square that reaches over the picture's edge is cut there; one wholly outside
                // finds nothing and gives false.
                if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
                    continue;
                // The tolerance holds for each channel by itself and includes its limit: with 30,
                // a red of 225 still passes for 255.
                const QColor c = picture.pixelColor(x, y);
                if (std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance &&
                    std::abs(c.blue() - b) <= tolerance)
                    return true;
            }
        return false;
    }

    std::unique_ptr<CFillsmithSession> m_pSession;
};

// The name box of the file dialogs.
constexpr int kNameBox = 1148;

// A file of the file dialog's list clicked, as the user picks it there.
void ClickListedFile(CFillsmithSession& s, CWnd& dialog, const char* name) {
    auto* list = dynamic_cast<CListCtrl*>(dialog.GetDlgItem(lst1));
    // Check reports the message and returns the condition, so the helper can leave before it uses
    // a null list.
    if (!s.Check(list != nullptr, "the file dialog shows no list of files"))
        return;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        // The whole text of the first column must match, upper and lower case included.
        if (list->GetItemText(i, 0) != name)
            continue;
        // The label's rectangle is asked for, so that the click lands on the name and not on an
        // empty part of the row.
        CRect row;
        list->GetItemRect(i, &row, LVIR_LABEL);
        s.ClickControlAt(dialog, lst1, row.CenterPoint());
        // Confirms that the click really selected the row; otherwise a later check on the dialog
        // would fail with a misleading message.
        s.Check(list->GetItemState(i, LVIS_SELECTED) != 0,
                std::string("the click did not pick ") + name + " in the list");
        return;
    }
    s.Fail(std::string("the file dialog does not list ") + name);
}

// The save dialog's own panel: the parent of its size field.
CWnd* SizePanel(CWnd& dialog) {
    // The size controls sit in a panel inside the file dialog and are addressed through that
    // panel, while the name box and OK are addressed through the dialog itself. The panel is found
    // by its field's id; null means that the dialog has no such field.
    CWnd* field = CFillsmithSession::FindWindowBelow(
        &dialog, [](CWnd& window) { return window.GetDlgCtrlID() == CFSSaveDlg::kValueField; });
    return field ? field->GetParent() : nullptr;
}

// Gives an empty string when the field is missing, so a comparison with an expected size fails
// instead of crashing.
std::string FieldText(CWnd& sizes) {
    CString text;
    if (CWnd* field = sizes.GetDlgItem(CFSSaveDlg::kValueField))
        field->GetWindowText(text);
    return std::string(text.GetString());
}

// A file that cannot be opened reads as an empty string; callers that need to tell the two apart
// test for the file first.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The line "name=..." of the settings a program started beside the session keeps with the user's
// configuration; empty when none has it.
std::string ConfigValue(const std::string& folder, const std::string& name) {
    // With the error code, a missing config folder makes the loop run zero times instead of
    // throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder + "/config", error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".ini")
            continue;
        // rfind with position 0 compares only the start of the line: "Rect" finds "Rect=..." but
        // not "OldRect=...". The first match in any .ini file wins, and a line with nothing after
        // the sign gives the same empty result as no line.
        std::istringstream lines(ReadText(entry.path().string()));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(name + "=", 0) == 0)
                return line.substr(name.size() + 1);
    }
    return {};
}

CPoint FirstPoint(const CLine* line) {
    CPoint p;
    line->GetPoints().GetAt(0, &p);
    return p;
}

} // namespace

// One long script whose parts build on each other: the lines of part 2 bound the area of part 3,
// the drag of part 4 changes both, and part 6 opens what part 5 saved. The undo counts are running
// totals, so a step added in between shifts the later ones.
TEST_F(FillsmithSession, TheUserDrawsAFillPatternAndAMotifAndSavesThem) {
    // 1. The start: the splash, the frame in fill mode with the line tool and the preview window.
    S().ShowSplash(true);
    // The frame stays off the screen while the splash pauses, and is on it after the pause (a start
    // slower than the pause leaves nothing to look at).
    UiTest::ShownWhile frameDuringPause([&]() -> CWnd* { return S().Frame(); }, [&] {
        // This watch has to exist before Start, because the pause happens inside Start. Until the
        // frame and its splash exist the condition is false, hence the null tests.
        CSplashDlg* splash = S().Frame() ? S().Frame()->Splash() : nullptr;
        return splash && splash->GetSafeHwnd() && splash->IsWindowVisible() && splash->Pausing();
    });
    ASSERT_TRUE(S().Start());
    ASSERT_TRUE(S().Doc() && S().View());
    S().Check(S().Frame()->Splash() != nullptr, "no splash window at the start");
    S().Check(frameDuringPause.Seen() == 0, "the frame showed over the splash during its pause");
    S().Check(S().Frame()->IsWindowVisible() != FALSE, "the frame is not shown after the pause");
    S().Check(S().View()->EditMode() == 0, "the first start is not in fill mode");
    S().Check(S().Frame()->ModeText() == "Fill pattern", "the status bar does not say fill pattern");
    S().Check(S().View()->CurrentToolId() == ToolLine, "the first tool is not the line tool");
    auto* preview = dynamic_cast<CPreviewDlg*>(S().View()->Preview());
    S().Check(preview != nullptr, "the preview window is not open at the start");
    if (preview) {
        CRect window, area;
        preview->GetWindowRect(&window);
        preview->GetDlgItem(PreviewArea)->GetWindowRect(&area);
        S().Check(window.TopLeft() == CPoint(650, 300), "the preview does not start at (650, 300)");
        // Five tiles of 32 make 160 pixels; the remaining 14 of the 174 belong to the area but not
        // to the tiles.
        S().Check(preview->TileSize() == 32 && area.Size() == CSize(174, 174), "the preview is not 5 x 5 tiles of 32");
    }
    S().Check(S().Doc()->m_nGrid == 1, "the first grid is not level 1");

    // 2. A square and a diamond inside it, each a closed polyline.
    const auto status = [&] { return std::string(S().Frame()->StatusBar().GetInformation().GetString()); };
    S().Step("the square's first point", [&] { S().Click(S().View(), Device(CPoint(128, 128))); });
    S().Check(status().starts_with("Line: double-click or Enter ends it, Backspace takes back a point"),
              "the status bar does not say how the line ends: \"" + status() + "\"");
    // The right button takes back the only point, which must end the line and remove its prompt.
    // The square drawn next therefore starts with no vertex left over.
    S().Step("the square's first point taken back", [&] { S().Click(S().View(), Device(CPoint(128, 128)), UiTest::Button::Right); });
    S().Check(!status().starts_with("Line: "), "the prompt stayed after the line was taken back");
    S().Step("draw the square", [&] { DrawClosed({{128, 128}, {896, 128}, {896, 896}, {128, 896}}); });
    S().Check(!status().starts_with("Line: "), "the prompt stayed after the line ended");
    S().Step("draw the diamond", [&] { DrawClosed({{512, 256}, {768, 512}, {512, 768}, {256, 512}}); });
    // Fatal, because the lines below take the head and the tail of this list without testing them.
    ASSERT_EQ(S().Doc()->m_LineList.GetCount(), 2);
    S().Check(S().Doc()->GetUndoStore().UndoCount() == 2, "two lines did not make two steps");
    S().Check(static_cast<CLine*>(S().Doc()->m_LineList.GetHead())->GetPoints().GetSize() == 5,
              "the square does not close on its first point");

    // 3. The red area tool between the two: a hatched area, one step, light red in the preview.
    S().Step("the red area between the lines", [&] {
        // Command 314 is 310 plus tool id 4, ToolArea2. The click at x = 192 lies in the ring,
        // between the square's left edge at 128 and the diamond's left corner at 256.
        S().Command(314);
        S().Click(S().View(), Device(CPoint(192, 512)));
    });
    ASSERT_EQ(S().Doc()->m_AreaList.GetCount(), 1);
    S().Check(S().Doc()->GetUndoStore().UndoCount() == 3, "the area did not make one step");
    // Lets the view finish its work before the picture is taken. At (192, 320) the point is still
    // in the ring, and the radius of 6 allows for the gaps between the hatch lines.
    S().Settle();
    S().Check(ColourAround(S().Picture(), Device(CPoint(192, 320)), 6, 255, 0, 0, 60), "the area is not hatched red");
    if (preview) {
        const QImage tiles = UiTest::Grab(preview->GetDlgItem(PreviewArea));
        // The middle of the ring in the first and the last tile.
        for (int tile : {0, 4}) {
            // The ring's point (192, 512) scaled to a 32-pixel tile is (6, 16). Tile 0 is
            // therefore probed at (17, 27) and tile 4 at (145, 155): the same index moves right
            // and down, so the two are opposite corners of the 5 x 5 block.
            const int x = 10 + tile * preview->TileSize() + 1 + preview->TileSize() * 192 / 1024;
            const int y = 10 + tile * preview->TileSize() + 1 + preview->TileSize() * 512 / 1024;
            S().Check(ColourAround(tiles, CPoint(x, y), 1, 255, 100, 100, 20),
                      "tile " + std::to_string(tile) + " of the preview is not light red");
        }
    }
    // The point (40, 40) lies outside the square, which starts at 128. A refused click must leave
    // the undo count at 3 and give its reason in the status bar.
    S().Step("a click where no area forms", [&] { S().Click(S().View(), Device(CPoint(40, 40))); });
    S().Check(S().Doc()->GetUndoStore().UndoCount() == 3, "a click outside every region made a step");
    S().Check(status().starts_with("No area here: click inside a closed shape"),
              "the status bar does not say why no area formed: \"" + status() + "\"");
    S().Step("the clear-area tool outside every area", [&] {
        // Command 313 is 310 plus tool id 3, ToolClearArea. A miss must change neither the areas
        // nor the undo store.
        S().Command(313);
        S().Click(S().View(), Device(CPoint(40, 40)));
    });
    S().Check(S().Doc()->m_AreaList.GetCount() == 1 && S().Doc()->GetUndoStore().UndoCount() == 3,
              "a clear-area click outside every area changed the pattern");
    S().Check(status().starts_with("No area here to clear"), "the status bar does not say why nothing was cleared");
    // Repeats the click that worked before, to see that a success removes the refusal text. The
    // ring must still hold one area afterwards, which the check after the drag relies on.
    S().Step("the area tool again, on the ring", [&] {
        S().Command(314);
        S().Click(S().View(), Device(CPoint(192, 512)));
    });
    S().Check(!status().starts_with("No area here"), "the refusal stayed after the next change");

    // 4. The select tool drags the diamond; the area follows; undo and redo.
    auto* diamond = static_cast<CLine*>(S().Doc()->m_LineList.GetTail());
    // The diamond's pointer is kept through the drag, undo and redo, so these have to change the
    // same line object in place. The area is fetched from the list again each time, since it may
    // be made anew when the lines move.
    const CRect areaBefore = static_cast<CArea*>(S().Doc()->m_AreaList.GetHead())->GetRect();
    S().Step("drag the diamond to the right", [&] {
        S().Command(CmdSelectTool);
        // The drag starts on the diamond's first vertex and runs 64 units to the right, which is
        // one step of the grid used here.
        S().Drag(S().View(), Device(CPoint(512, 256)), Device(CPoint(576, 256)));
    });
    S().Check(FirstPoint(diamond) == CPoint(576, 256), "the diamond did not move by 64");
    S().Check(S().Doc()->m_AreaList.GetCount() == 1, "the area did not follow the lines");
    S().Step("undo", [&] { S().Command(ID_EDIT_UNDO); });
    S().Check(FirstPoint(diamond) == CPoint(512, 256), "undo did not bring the diamond back");
    // Undoing the move must bring back the area that belonged to the old lines as well; its
    // bounding rectangle stands for its shape.
    S().Check(static_cast<CArea*>(S().Doc()->m_AreaList.GetHead())->GetRect() == areaBefore,
              "undo did not bring the area back");
    S().Step("redo", [&] { S().Command(ID_EDIT_REDO); });
    S().Check(FirstPoint(diamond) == CPoint(576, 256), "redo did not move the diamond again");

    // 5. Save As "Star" into the user's pattern folder.
    const std::string folder = S().App()->GetPatternFolder().GetString();
    ASSERT_FALSE(folder.empty());
    const std::string star = folder + "/Star.vfp";
    // The handler is set before the command, because the command does not return until the dialog
    // is closed. Every dialog script in these tests keeps this order.
    S().OnNextDialog([&](CWnd& dialog) {
        CWnd* sizes = SizePanel(dialog);
        if (!S().Check(sizes != nullptr, "the save dialog has no size"))
            return;
        S().Check(FieldText(*sizes) == "7.5", "the size does not show 7.5 mm but " + FieldText(*sizes));
        S().ClickControl(*sizes, CFSSaveDlg::kInches);
        // 7.5 / 25.4 is 0.2953, and the field shows it cut to two decimals, not rounded to 0.30.
        S().Check(FieldText(*sizes) == "0.29", "7.5 mm in inches is not 0.29 but " + FieldText(*sizes));
        S().ClickControl(*sizes, CFSSaveDlg::kMillimetres);
        // Converting the shown 0.29 back would give 7.37, so this passes only if the exact size is
        // kept beside the text.
        S().Check(FieldText(*sizes) == "7.5", "back in millimetres the size is not 7.5 but " + FieldText(*sizes));
        // The name is typed without an extension; the file expected below ends in .vfp, so saving
        // has to add it.
        S().TypeIntoControl(dialog, kNameBox, (folder + "/Star").c_str());
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Save As Star at 7.5 mm", [&] { S().Command(ID_FILE_SAVE_AS); });
    ASSERT_TRUE(std::filesystem::is_regular_file(star)) << star;
    const std::string text = ReadText(star);
    S().Check(text.find("20000") != std::string::npos, "Star.vfp is not of version 20000");
    S().Check(text.find("TILEAREA") != std::string::npos, "Star.vfp holds no area");
    S().Check(!S().Doc()->IsModified(), "the saved pattern is still modified");
    // The document keeps the size in hundredths of a millimetre: 7.5 mm is 750.
    S().Check(S().Doc()->m_wFillSize == 750, "the saved size is not 7.5 mm");

    // 6. New, then Open: the lines and the area come back.
    S().Step("New fill pattern", [&] { S().Command(CmdFillMode); });
    S().Check(S().Doc()->m_LineList.IsEmpty() && S().Doc()->m_AreaList.IsEmpty(), "New kept the pattern");
    S().OnNextDialog([&](CWnd& dialog) {
        // The preview belongs to a panel inside the dialog, so the panel is searched for below it
        // by type.
        auto* open = dynamic_cast<COFileDialog*>(
            CFillsmithSession::FindWindowBelow(&dialog, [](CWnd& w) { return dynamic_cast<COFileDialog*>(&w) != nullptr; }));
        if (!S().Check(open != nullptr, "the open dialog has no preview panel"))
            return;
        // A wildcard is a filter and names no file, so it must neither preview anything nor count
        // as an unreadable file.
        S().TypeIntoControl(dialog, kNameBox, "*.vfp");
        S().Check(!open->PreviewValid() && open->PreviewMessage().IsEmpty(), "*.vfp left a preview or a message");
        // A file of this version cut short is damaged; only a version this kind does not take is another's.
        const struct {
            const char* name;
            const char* text;
            const char* said;
        } unreadable[] = {
            {"Cut.vfp", "@VERSION 20000 @TILE 2 @TILELINE 0 5 128 128 5", "it is damaged"},
            {"Newer.vfp", "@VERSION 40000 @TILE 0", "made by another version"},
        };
        for (const auto& u : unreadable) {
            // The temporary stream is closed at the end of this statement, so the whole text is on
            // the disk before the name is typed and the dialog reads the file.
            std::ofstream(folder + "/" + u.name, std::ios::binary) << u.text;
            S().TypeIntoControl(dialog, kNameBox, u.name);
            const std::string said = open->PreviewMessage().GetString();
            S().Check(!open->PreviewValid() && said.find(u.said) != std::string::npos,
                      std::string(u.name) + " does not say \"" + u.said + "\" but \"" + said + "\"");
            // Removed at once, because the browser opened below looks into the same folder and is
            // expected to list Star first.
            std::filesystem::remove(folder + "/" + u.name);
        }
        S().TypeIntoControl(dialog, kNameBox, "Star.vfp");
        S().Check(open->PreviewValid(), "Star.vfp shows no preview");
        // The file clicked in the list names the same file again: it is not read again.
        const int reads = open->ReadCount();
        ClickListedFile(S(), dialog, "Star.vfp");
        S().Check(open->ReadCount() == reads, "the same file was read twice");
        // Set from within the open dialog's handler, for the browser that the click on its Browse
        // button opens. The handlers nest just as the dialogs do.
        S().OnNextDialog([&](CWnd& browser) {
            auto* browse = dynamic_cast<CBrowseDlg*>(&browser);
            if (!S().Check(browse != nullptr && !browse->m_names.empty(), "the browser lists no pattern"))
                return;
            S().Check(browse->m_names.front() == "Star.vfp", "the browser does not list Star first");
            UiTest::ProcessEvents();
            CWnd* area = browse->GetDlgItem(CBrowseDlg::kArea);
            // A double click near the area's top left corner takes the first pattern listed.
            // Nothing here presses OK in the open dialog: the choice in the browser has to
            // complete the opening, which the path check after the step confirms.
            S().DoubleClick(area, CPoint(40, 40));
        });
        S().ClickControl(*open, COFileDialog::kBrowse);
    });
    S().Step("Open Star through the browser", [&] { S().Command(ID_FILE_OPEN); });
    S().Check(S().Doc()->m_LineList.GetCount() == 2, "Star did not open with its two lines");
    S().Check(S().Doc()->m_AreaList.GetCount() == 1, "Star did not open with its area");
    S().Check(std::string(S().Doc()->GetPathName().GetString()) == star, "the browser did not open Star");

    // 7. Motif mode: the point tool raises the first point, the last follows; Save As "Wave".
    S().Step("motif mode", [&] { S().Command(CmdMotifMode); });
    S().Check(S().View()->EditMode() == 1, "the motif command did not switch the mode");
    S().Check(S().Frame()->ModeText() == "Motif", "the status bar does not say motif");
    S().Check(S().View()->CurrentToolId() == ToolPointEdit, "motif mode did not choose the point tool");
    S().Check(!S().IsCommandEnabled(312), "the line tool is offered on a motif");
    if (preview) {
        CRect area;
        preview->GetDlgItem(PreviewArea)->GetWindowRect(&area);
        // A motif repeats in one direction only, so the width stays at 174 while the height
        // shrinks to one tile of 32 and 3 more pixels.
        S().Check(area.Size() == CSize(174, 35), "the motif preview is not 174 x 35");
    }
    // A new motif is not empty: it starts with one line, whose end points are edited from here on.
    ASSERT_EQ(S().Doc()->m_LineList.GetCount(), 1);
    auto* motif = static_cast<CLine*>(S().Doc()->m_LineList.GetHead());
    S().Step("raise the first point", [&] {
        // Moves the first point from y = 512 to 448 with x unchanged. The last point stays at x =
        // 1024 but must take the same height, since the two ends of a motif stay level.
        S().Press(S().View(), Device(CPoint(0, 512)));
        UiTest::Wait(120);
        S().Move(S().View(), Device(CPoint(0, 448)), MK_LBUTTON);
        S().Release(S().View(), Device(CPoint(0, 448)));
    });
    CPoint last;
    motif->GetPoints().GetAt(motif->GetPoints().GetSize() - 1, &last);
    S().Check(FirstPoint(motif) == CPoint(0, 448), "the first point was not raised by 64");
    S().Check(last == CPoint(1024, 448), "the last point did not follow the first");
    const std::string wave = folder + "/Wave.vmp";
    // The typed name carries the fill pattern's extension in capitals. A motif must replace it
    // with its own, not append to it, and must do so whatever the case.
    S().Step("Save As Wave", [&] { S().AnswerFileDialog(ID_FILE_SAVE_AS, folder + "/Wave.VFP"); });
    S().Check(std::filesystem::is_regular_file(wave), "a motif saved as Wave.VFP did not become Wave.vmp");
}

// A save the system refuses says which file and why; the pattern stays unsaved.
TEST_F(FillsmithSession, ASaveThatFailsNamesTheFileAndTheCause) {
    ASSERT_TRUE(S().Start());
    S().Step("draw the square", [&] { DrawClosed({{128, 128}, {896, 128}, {896, 896}, {128, 896}}); });
    const std::string folder = S().App()->GetPatternFolder().GetString();
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/Full.vfp";
    // The cause is built with strerror, the same text the system gives for a file that grows past
    // its limit, so the test does not depend on the wording of one platform.
    const std::string said = "The pattern " + path + " could not be saved: " + std::strerror(EFBIG) + ".";
    // Prepared before the save: the message box comes up while the command is still running.
    S().AnswerMessage(said, IDOK);
    S().OnNextDialog([&](CWnd& dialog) {
        S().TypeIntoControl(dialog, kNameBox, (folder + "/Full").c_str());
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Save As onto a full disk", [&] {
        // Writes stop at 16 bytes while the pattern is saved.
        CFileSizeLimit fullDisk(16);
        S().Command(ID_FILE_SAVE_AS);
    });
    // Exactly one message, with exactly this text; a second box about the same failure would fail
    // the test.
    S().Check(S().TakeMessages() == std::vector<std::string>{said}, "not said: " + said);
    S().Check(!std::filesystem::exists(path), "the failed save left a file");
    S().Check(S().Doc()->IsModified(), "the failed save counts as saved");
}

// Two rules of the line tool and a tie: a double click ends a line only on the tile, a line needs
// two vertices, and Shift has to choose an axis even when both distances are equal.
TEST_F(FillsmithSession, ADoubleClickOffTheTileDoesNotFinishAndOnePointMakesNoLine) {
    ASSERT_TRUE(S().Start());
    S().Step("a point and a double click on the margin", [&] {
        S().Click(S().View(), Device(CPoint(256, 256)));
        // x = -60 lies in the margin left of the tile, which starts at 0.
        S().DoubleClick(S().View(), Device(CPoint(-60, 512)));
    });
    S().Check(S().View()->LineInProgress(), "a double click off the tile finished the line");
    // Undo steps cover finished lines only; the points of a line being drawn are taken back with
    // Backspace instead.
    S().Check(!S().IsCommandEnabled(ID_EDIT_UNDO), "undo is offered while a line is drawn");
    S().Step("Backspace twice", [&] {
        S().Key(S().View(), VK_BACK);
        S().Key(S().View(), VK_BACK);
        S().Key(S().View(), VK_BACK);
    });
    S().Check(!S().View()->LineInProgress(), "Backspace did not take the points back");
    // Starts with no line underway, which the check before it assures. The double click gives a
    // single vertex and ends the line there, so nothing may reach the document.
    S().Step("a one-point line", [&] { S().DoubleClick(S().View(), Device(CPoint(256, 256))); });
    S().Check(S().Doc()->m_LineList.IsEmpty(), "a line of one point was added");
    S().Step("Shift on an equal diagonal", [&] {
        S().Click(S().View(), Device(CPoint(256, 256)));
        // From (256, 256) to (384, 384) both distances are 128. Shift keeps the line to one axis,
        // and the tie goes to the vertical: x stays 256 and the end is (256, 384).
        S().Click(S().View(), Device(CPoint(384, 384)), UiTest::Button::Left, MK_SHIFT);
        S().Key(S().View(), VK_RETURN);
    });
    ASSERT_EQ(S().Doc()->m_LineList.GetCount(), 1);
    CPoint end;
    static_cast<CLine*>(S().Doc()->m_LineList.GetHead())->GetPoints().GetAt(1, &end);
    S().Check(end == CPoint(256, 384), "Shift on an equal diagonal did not go vertical");
}

TEST_F(FillsmithSession, ASecondStartEndsAndARestartKeepsModeAndPlacement) {
    ASSERT_TRUE(S().Start());
    WINDOWPLACEMENT first{};
    // The structure's length is set before the call, as Win32 asks of its callers.
    first.length = sizeof(first);
    S().Frame()->GetWindowPlacement(&first);
    S().Check(CRect(first.rcNormalPosition) == CRect(10, 0, 700, 700), "the first start is not at (10, 0)-(700, 700)");
    S().Check(S().Frame()->Look() == DefaultLook, "the first look is not 2215");
    // The options sheet: the ribbon's customise page and the style page, whose switch here is the
    // status bar's.
    bool sheetShown = false;
    // sheetShown is carried through the handler and gathers each condition: the sheet has two
    // pages, and the second one is active after the click. Only then is the switch on that page
    // clicked.
    S().OnNextDialog([&](CWnd& dialog) {
        auto* sheet = dynamic_cast<CPropertySheet*>(&dialog);
        sheetShown = sheet && sheet->GetPageCount() == 2;
        // The second page picked in the list of pages at the left.
        auto* pages = dynamic_cast<CListBox*>(CFillsmithSession::FindWindowBelow(
            &dialog, [](CWnd& w) { return dynamic_cast<CListBox*>(&w) != nullptr; }));
        if (sheetShown && S().Check(pages != nullptr && pages->GetCount() == 2,
                                    "the options sheet lists not its two pages")) {
            CRect item;
            pages->GetItemRect(1, &item);
            S().ClickControlAt(dialog, pages->GetDlgCtrlID(), item.CenterPoint());
        }
        // The active page is tested before the click because the switch is looked up on that page;
        // on the first page the id would name something else or nothing.
        sheetShown = sheetShown && sheet->GetActiveIndex() == 1 && sheet->GetActivePage();
        if (sheetShown)
            S().ClickControl(*sheet->GetActivePage(), 2608);
        // The sheet is closed on either path. Without the Cancel after a failed check the command
        // would never return and the test would hang.
        S().ClickControl(dialog, sheetShown ? IDOK : IDCANCEL);
    });
    S().Step("Options, the status bar switched off", [&] { S().Command(CmdOptions); });
    S().Check(sheetShown, "the options sheet did not open with its two pages");
    S().Check(!S().Frame()->StatusBar().IsWindowVisible(), "the style page's switch left the status bar shown");
    S().Check(S().Frame()->Look() == DefaultLook, "the options sheet changed the look");
    S().Step("the status bar switched on again", [&] { S().Command(ID_VIEW_STATUS_BAR); });
    S().Check(S().Frame()->StatusBar().IsWindowVisible() != FALSE,
              "the status bar's switch did not show it again");
    S().Step("start Fillsmith again", [&] {
        // Not const and kept in a local string, because argv wants a writable char pointer that
        // stays valid during the call.
        std::string program = CFillsmithSession::ProgramBeside("Fillsmith");
        char* argv[] = {program.data(), nullptr};
        pid_t second = 0;
        if (!S().Check(::posix_spawn(&second, program.c_str(), nullptr, nullptr, argv, environ) == 0,
                       "Fillsmith could not be started"))
            return;
        int status = 0;
        // WNOHANG makes waitpid return at once while the second program still runs, so the wait
        // can poll and give up after 30 seconds instead of blocking this process for good.
        S().WaitUntil("the second start ends", [&] { return ::waitpid(second, &status, WNOHANG) == second; }, 30000);
        // Only a normal exit counts; a program ended by a signal fails here.
        S().Check(WIFEXITED(status), "the second start did not end by itself");
        S().Check(S().Frame()->GetSafeHwnd() && ::IsWindowVisible(S().Frame()->GetSafeHwnd()), "the first window is gone");
    });
    const CRect moved(60, 40, 800, 760);
    S().Step("motif mode, grid entry 0 and a move", [&] {
        // Three things are changed that the restart has to remember: the mode, the grid and the
        // window's place. Nothing was drawn before, so the mode command has no lines to ask about.
        S().Command(CmdMotifMode);
        S().ChooseComboItem(ComboGrid, "None");
        // no user path: no title bar on the headless screen; the window system moves the window
        WidgetOfWindow(S().Frame())->setGeometry(moved.left, moved.top, moved.Width(), moved.Height());
    });
    // The entry's index in the list is not the level: the entry "None", at index 0, stands for
    // level 3.
    S().Check(S().Doc()->m_nGrid == 3, "grid entry 0 is not level 3");
    // Copied before Stop, since the second session is started in the same folders and finds the
    // stored settings there.
    const std::string folder = S().Folder();
    // The first program has to end before the next one starts: a second start beside a running one
    // ends by itself, as the step above shows.
    S().Stop();
    CFillsmithSession again("ASecondStartEndsAndARestartKeepsModeAndPlacement.again", folder);
    // A session made by hand does not get the fixture's reporter, so it is given one here.
    again.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(again.Start());
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    again.Frame()->GetWindowPlacement(&placement);
    again.Check(CRect(placement.rcNormalPosition) == moved, "the window did not come back where it was");
    again.Check(again.View()->EditMode() == 1, "the restart did not come back in motif mode");
    again.Check(again.Doc()->m_nGrid == 3, "the restart did not keep the grid");
    again.Stop();
}

// Started as scripts/run starts it (no arguments, the session's home, the headless window
// system): the frame comes up, takes the close the user gives it, stores its placement and the
// program ends with 0.
// A suite of its own, so that CTest runs it in a process of its own: a session's program keeps its
// class claimed for the rest of the test process, and the built program would find it running.
using FillsmithProgram = FillsmithSession;

// The fixture's session is never started here; only its folder is used. The program under test is
// the built one in a process of its own, so the test can see just its window, its exit code and
// the settings it leaves behind.
TEST_F(FillsmithProgram, TheBuiltProgramShowsItsFrameAndEndsWhenClosed) {
    UiTest::CompanionProgram program;
    ASSERT_TRUE(program.Start("Fillsmith", {}));
    // Returns the program's exit code after the close; 0 within 60 seconds is required.
    EXPECT_EQ(program.CloseMainWindowAndWait(ClassName, 60000), 0);
    EXPECT_FALSE(ConfigValue(S().Folder(), "Rect").empty()) << "the frame stored no placement";
}

// Asks for too large a size first and then for an allowed one in the same dialog, so the refusal
// must leave the dialog open and usable.
TEST_F(FillsmithSession, TheSaveDialogTestsTheSizeAndKeepsInches) {
    ASSERT_TRUE(S().Start());
    S().Step("a line", [&] {
        S().Click(S().View(), Device(CPoint(128, 128)));
        S().DoubleClick(S().View(), Device(CPoint(640, 640)));
    });
    const std::string folder = S().App()->GetPatternFolder().GetString();
    bool refused = false;
    S().OnNextDialog([&](CWnd& dialog) {
        CWnd* sizes = SizePanel(dialog);
        if (!S().Check(sizes != nullptr, "the save dialog has no size"))
            return;
        S().TypeIntoControl(dialog, kNameBox, (folder + "/Big").c_str());
        // Lets the refusal's message box pass without counting as a failure; TakeMessages below
        // then proves that one appeared.
        S().AllowMessages(true);
        S().TypeIntoControl(*sizes, CFSSaveDlg::kValueField, "10.1");
        S().ClickControl(dialog, IDOK);
        // Read right after OK, while the handler is still running: the dialog must still have a
        // window and be visible. The result is checked after the step.
        refused = CWnd::FromHandle(dialog.GetSafeHwnd()) && ::IsWindowVisible(dialog.GetSafeHwnd());
        S().Check(!S().TakeMessages().empty(), "10.1 mm was not refused with a message");
        // The unit is switched before the number is typed, so that 0.39 is read as inches.
        S().ClickControl(*sizes, CFSSaveDlg::kInches);
        S().TypeIntoControl(*sizes, CFSSaveDlg::kValueField, "0.39");
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Save As Big at 10.1 mm, then 0.39 inch", [&] { S().Command(ID_FILE_SAVE_AS); });
    S().Check(refused, "the dialog closed on 10.1 mm");
    S().Check(std::filesystem::is_regular_file(folder + "/Big.vfp"), "Big.vfp was not saved");
    // 0.39 * 2540 is 990.6, which is rounded to 991, unlike the cut display in the field. It lies
    // just below the 10.1 mm refused above.
    S().Check(S().Doc()->m_wFillSize == 991, "0.39 inch is not 991 hundredths of a millimetre but " +
                                                 std::to_string(S().Doc()->m_wFillSize));
    // The unit chosen in the dialog goes into the application's settings, where 1 stands for
    // inches.
    S().Check(S().App()->GetProfileInt(Sysenv, "DefaultSizeUnit", 0) == 1, "the inch unit was not kept");
}

namespace {

CPoint PointAt(const CLine* line, int index) {
    CPoint p;
    line->GetPoints().GetAt(index, &p);
    return p;
}

// The items of the context menu that a right click at the device point opens, read off the
// screen; the menu is closed unchosen with Escape.
std::vector<std::string> ContextMenuItems(CFillsmithSession& s, CFillsmithView& view, CPoint device) {
    // The menu is handled from a timer, because the click that opens it may not return until it
    // closes. Every 10 milliseconds the timer looks for an open popup, notes its texts once and
    // presses Escape until it has gone.
    std::vector<std::string> items;
    bool read = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        // The timer can fire again before the menu has closed, so this flag keeps the items from
        // being added twice. Separators are left out, while the ampersands of the shortcuts stay
        // in the texts.
        if (!read)
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    items.push_back(action->text().toStdString());
        read = true;
        // Escape until the menu has gone.
        UiTest::Hand::Key(VK_ESCAPE);
    });
    // Started before the click, so that the timer is already running when the menu takes over.
    poll.start(10);
    s.Click(&view, device, UiTest::Button::Right);
    s.WaitUntil(
        "the context menu is read", [&] { return read; }, 3000);
    // Stopped before the result is returned; the timer's function refers to locals of this helper.
    poll.stop();
    s.Check(QApplication::activePopupWidget() == nullptr, "Escape did not close the context menu");
    return items;
}

// Gives null for an index past the end. Callers check the list's count first and then use the
// result directly.
CLine* LineAt(CFillsmithDoc& doc, int index) {
    POSITION pos = doc.m_LineList.FindIndex(index);
    return pos ? static_cast<CLine*>(doc.m_LineList.GetAt(pos)) : nullptr;
}

} // namespace

TEST_F(FillsmithSession, TheTemplatePictureIsLoadedFadedAndHidden) {
    ASSERT_TRUE(S().Start());
    const std::string picture = S().Folder() + "/template.png", broken = S().Folder() + "/broken.png";
    {
        // A dark blue picture in a 3 : 2 format: the colour is easy to tell from the white tile,
        // and the shape leaves free bands above and below, which show whether it was fitted or
        // stretched.
        QImage blue(300, 200, QImage::Format_RGB32);
        blue.fill(QColor(0, 0, 128));
        ASSERT_TRUE(blue.save(picture.c_str()));
        // Has a picture's extension but holds plain text, so the failure comes from reading it and
        // not from its name.
        std::ofstream(broken) << "this is no picture";
    }
    S().Check(!S().IsCommandEnabled(CmdNextTemplateLevel), "the template levels are offered without a picture");
    S().Step("open the template picture", [&] { S().AnswerFileDialog(CmdOpenTemplate, picture); });
    ASSERT_TRUE(S().View()->HasTemplate());
    S().Check(S().View()->TemplateShown() && S().View()->TemplateLevel() == 0, "the picture is not shown at level 0");
    S().Settle();
    // 300 x 200 fitted into the tile: the full width, 683 high in the middle; (500, 500) lies off the grid.
    S().Check(ColourAround(S().Picture(), Device(CPoint(500, 500)), 1, 0, 0, 128, 20), "the template is not drawn");
    // 200 * 1024 / 300 is 683, so the picture covers about y = 171 to 853. The point at y = 100
    // lies above it; had the picture been stretched over the whole tile, it would be blue.
    S().Check(!ColourAround(S().Picture(), Device(CPoint(500, 100)), 1, 0, 0, 128, 20), "the template is not fitted");
    S().Step("the slider to 1", [&] { S().MoveRibbonSlider(SliderTemplate, 1); });
    // The slider runs against the level: position = 4 - level, so position 1 is level 3 and
    // position 0 is level 4, which hides the picture.
    S().Check(S().View()->TemplateLevel() == 3, "slider 1 is not level 3");
    // The expected colour comes from moving each channel three quarters of the way to 255: 0
    // becomes 191, and 128 becomes 128 + 95 = 223.
    S().Settle();
    // Faded by 750 of 1000 toward white.
    S().Check(ColourAround(S().Picture(), Device(CPoint(500, 500)), 1, 191, 191, 223, 20), "level 3 is not faded");
    S().Step("hide it: the slider to 0", [&] { S().MoveRibbonSlider(SliderTemplate, 0); });
    // Hiding is not unloading: the picture has to stay in the view so that the next level can show
    // it again.
    S().Check(!S().View()->TemplateShown() && S().View()->HasTemplate(), "level 4 did not hide the picture and keep it");
    S().Settle();
    // Radius 0 and a small tolerance, so the one pixel tested must itself be white.
    S().Check(ColourAround(S().Picture(), Device(CPoint(500, 500)), 0, 255, 255, 255, 5), "the hidden picture is drawn");
    S().Step("next level", [&] {
        // no user path: no ribbon element, menu or key gives the next level; sent as a menu sends it
        S().Frame()->PostMessage(WM_COMMAND, CmdNextTemplateLevel);
    });
    S().Check(S().View()->TemplateShown() && S().View()->TemplateLevel() == 0, "next after 4 is not level 0");
    S().AnswerMessage("Save changes", IDNO);
    // A new pattern turns the template off but keeps the picture loaded, which the next step
    // needs: it must see an old picture go.
    S().Step("New fill pattern hides it", [&] { S().Command(CmdFillMode); });
    S().Check(!S().View()->TemplateShown() && S().View()->HasTemplate(), "New did not hide the picture and keep it");
    S().AllowMessages(true);
    S().Step("open a file that is no picture", [&] { S().AnswerFileDialog(CmdOpenTemplate, broken); });
    S().Check(!S().TakeMessages().empty(), "a failed template load gave no message");
    // A failed load drops the earlier picture as well, so the level commands must be disabled
    // again.
    S().Check(!S().View()->HasTemplate(), "a failed load kept the old picture");
    S().Check(!S().IsCommandEnabled(CmdTemplateLevel0), "the levels are offered after a failed load");
}

TEST_F(FillsmithSession, TheUserCopiesMirrorsScalesRotatesAndEditsPoints) {
    ASSERT_TRUE(S().Start());
    // The reference is used across "New fill pattern", so it holds only because that command
    // empties the same document object instead of making another.
    CFillsmithDoc& doc = *S().Doc();
    S().Step("an L of three points", [&] {
        // The L runs from (256, 256) over (512, 256) to (512, 512). Its box is 256 wide and high
        // with its centre at (384, 384), from which the mirror, scale and rotation results below
        // are worked out.
        S().Click(S().View(), Device(CPoint(256, 256)));
        S().Click(S().View(), Device(CPoint(512, 256)));
        S().DoubleClick(S().View(), Device(CPoint(512, 512)));
    });
    ASSERT_EQ(doc.m_LineList.GetCount(), 1);
    S().Check(!S().IsCommandEnabled(ID_EDIT_COPY), "copy is offered with nothing selected");

    // Copy, New, paste: the line comes over into the new pattern, one step.
    S().Step("select all and copy", [&] {
        S().Command(ID_EDIT_SELECT_ALL);
        S().Command(ID_EDIT_COPY);
    });
    S().Check(S().View()->CurrentToolId() == ToolSelect, "select all did not choose the select tool");
    // The drawn L was never saved, so the new pattern asks about it; No discards it while the copy
    // stays on the clipboard.
    S().AnswerMessage("Save changes", IDNO);
    S().Step("New fill pattern", [&] { S().Command(CmdFillMode); });
    ASSERT_TRUE(doc.m_LineList.IsEmpty());
    S().Command(CmdSelectTool);
    S().Check(S().IsCommandEnabled(ID_EDIT_PASTE), "paste is not offered with lines on the clipboard");
    // Both copies land on the very place of the original, without an offset, and so lie on top of
    // each other. The second is undone, because the following steps need one line only.
    S().Step("paste twice", [&] {
        S().Command(ID_EDIT_PASTE);
        S().Command(ID_EDIT_PASTE);
    });
    ASSERT_EQ(doc.m_LineList.GetCount(), 2);
    S().Check(PointAt(LineAt(doc, 1), 2) == CPoint(512, 512), "the pasted line is not where it was copied");
    S().Check(doc.GetUndoStore().UndoCount() == 2, "each paste is not one step");
    S().Step("undo the second paste", [&] { S().Command(ID_EDIT_UNDO); });
    ASSERT_EQ(doc.m_LineList.GetCount(), 1);
    // Kept for most of the test. The undos below have to restore this same object, since its
    // points are read after each of them.
    CLine* line = LineAt(doc, 0);

    // The select tool's menu: a selection's commands, or with none the paste and select all.
    S().Check(ContextMenuItems(S(), *S().View(), Device(CPoint(40, 40))) ==
                  std::vector<std::string>{"&Paste", "Select &all"},
              "the menu of an empty selection is not paste and select all");
    // Clicks the middle of the first segment, away from the vertices. The menu before it was
    // opened at (40, 40), where there is no line.
    S().Step("select the line", [&] { S().Click(S().View(), Device(CPoint(384, 256))); });
    S().Check(ContextMenuItems(S(), *S().View(), Device(CPoint(384, 256))) ==
                  std::vector<std::string>{"Cu&t", "&Copy", "&Duplicate", "De&lete"},
              "the menu of a selection is not cut, copy, duplicate and delete");

    // Mirror left to right about the selection's centre; in fill mode the order stays.
    S().Step("select the line and mirror it left to right", [&] {
        S().Click(S().View(), Device(CPoint(384, 256)));
        // Mirroring about x = 384 maps x to 768 - x: the first vertex goes from 256 to 512 and the
        // last from 512 to 256. The vertices keep their order, so index 0 is still the same
        // corner.
        S().Command(CmdMirrorLeftRight);
    });
    S().Check(PointAt(line, 0) == CPoint(512, 256) && PointAt(line, 2) == CPoint(256, 512),
              "mirror left to right did not turn the L about its centre");
    S().Step("mirror back", [&] { S().Command(CmdMirrorLeftRight); });
    S().Check(PointAt(line, 0) == CPoint(256, 256), "mirroring twice did not bring the line back");

    // Duplicate: one grid step (64) right and down.
    S().Step("duplicate", [&] { S().Command(CmdDuplicate); });
    ASSERT_EQ(doc.m_LineList.GetCount(), 2);
    S().Check(PointAt(LineAt(doc, 1), 0) == CPoint(320, 320), "the duplicate is not one grid step away");
    // Deletes the copy without choosing it first, so Duplicate must have moved the selection to
    // it. The original is therefore clicked again below.
    S().Step("delete the duplicate", [&] { S().Command(CmdDelete); });
    ASSERT_EQ(doc.m_LineList.GetCount(), 1);

    // The bottom-right handle doubles the L about its top-left corner; undo takes it back.
    S().Step("select the line and drag its bottom-right handle", [&] {
        S().Click(S().View(), Device(CPoint(384, 256)));
        S().Settle();
        S().Check(S().View()->HitTestHandles(Device(CPoint(512, 512))) == 6, "the bottom-right handle is not 6");
        // The box grows from 256 to 512 a side with the top left corner fixed, a factor of 2:
        // (512, 512) goes to (768, 768) and (256, 256) stays.
        S().Drag(S().View(), Device(CPoint(512, 512)), Device(CPoint(768, 768)));
    });
    S().Check(PointAt(line, 0) == CPoint(256, 256) && PointAt(line, 2) == CPoint(768, 768), "the handle did not scale by 2");
    S().Step("undo the scale", [&] { S().Command(ID_EDIT_UNDO); });
    S().Check(PointAt(line, 2) == CPoint(512, 512), "undo did not take the scale back");

    // The rotate handle 15 pixels above the top middle, dragged round to the right: 90 degrees.
    S().Check(S().View()->Selection().GetCount() == 1, "undo did not select the line again");
    S().Step("rotate by a quarter turn", [&] {
        S().Settle();
        const CRect sel = S().View()->TileRectToDevice(S().View()->GetSelectionRect());
        // Worked out in device pixels from the selection's rectangle, since the handle's distance
        // of 15 is in pixels and does not scale with the tile.
        const CPoint handle((sel.left + sel.right) / 2, sel.top - 15);
        S().Check(S().View()->HitTestHandles(handle) == 10, "no rotate handle above the selection");
        // The drag begins straight above the centre (384, 384) and ends level with it on the
        // right, a clockwise quarter turn. An offset (x, y) from the centre becomes (-y, x): the
        // first vertex's (-128, -128) turns into (128, -128), which is (512, 256).
        S().Drag(S().View(), handle, Device(CPoint(700, 384)), 8, UiTest::Button::Left, MK_SHIFT);
    });
    S().Check(PointAt(line, 0) == CPoint(512, 256) && PointAt(line, 2) == CPoint(256, 512),
              "the quarter turn did not turn the L about its centre");
    S().Step("undo the rotation", [&] { S().Command(ID_EDIT_UNDO); });
    S().Check(PointAt(line, 0) == CPoint(256, 256), "undo did not take the rotation back");

    // A held arrow key nudges by one grid step and leaves one undo step.
    const size_t steps = doc.GetUndoStore().UndoCount();
    S().Step("hold the right arrow", [&] {
        // One press and one repeat, each moving the line by 64: 256 becomes 384. Both belong to
        // one held key, so a single undo must take back the whole way.
        S().KeyHeld(VK_RIGHT, 1);
        S().Settle();
    });
    S().Check(PointAt(line, 0) == CPoint(384, 256), "a press and a repeat did not move by two grid steps");
    S().Check(doc.GetUndoStore().UndoCount() == steps + 1, "a held key made more than one step");
    S().Step("undo the nudges", [&] { S().Command(ID_EDIT_UNDO); });
    S().Check(PointAt(line, 0) == CPoint(256, 256), "undo did not take back the whole held nudge");

    // The point tool: a click on a segment inserts a point, Delete takes it out again.
    S().Step("the point tool and a click on the first segment", [&] {
        S().Command(CmdPointEditTool);
        // The point (448, 256) lies between vertices 0 and 1, so the new vertex takes index 1 and
        // the later ones move up by one. It becomes the selected point, which the Delete below
        // acts on.
        S().Click(S().View(), Device(CPoint(448, 256)));
    });
    ASSERT_EQ(line->GetPoints().GetSize(), 4);
    S().Check(PointAt(line, 1) == CPoint(448, 256), "the point was not inserted on the segment");
    if (auto* tool = dynamic_cast<fillsmith::CSelpntTool*>(S().View()->Tool(ToolPointEdit)))
        S().Check(tool->SelectedPoints().GetSize() == 1 && tool->SelectedPoints().GetAt(0) == 1,
                  "the inserted point is not the one selected");
    // The same command that deletes lines under the select tool deletes only the selected points
    // under the point tool.
    S().Step("delete the new point", [&] { S().Command(CmdDelete); });
    S().Check(line->GetPoints().GetSize() == 3, "Delete did not take the point out");
    S().Step("Ctrl+Right selects the first point, Delete with two of three deletes the line", [&] {
        // No point is selected after the deletion, so the first Ctrl+Right starts at point 0; the
        // next one steps on from there.
        S().Key(S().View(), VK_RIGHT, MK_CONTROL);
    });
    auto* points = dynamic_cast<fillsmith::CSelpntTool*>(S().View()->Tool(ToolPointEdit));
    ASSERT_NE(points, nullptr);
    S().Check(points->SelectedPoints().GetSize() == 1 && points->SelectedPoints().GetAt(0) == 0,
              "Ctrl+Right did not select point 0");
    S().Step("Delete with two of three points selected", [&] {
        S().Key(S().View(), VK_RIGHT, MK_CONTROL);
        // Holding Ctrl adds the last point to the one already selected. One vertex of three would
        // remain, too few for a line, so the whole line goes. Its pointer is not read after this.
        S().Click(S().View(), Device(CPoint(512, 512)), UiTest::Button::Left, MK_CONTROL);
        S().Command(CmdDelete);
    });
    S().Check(doc.m_LineList.IsEmpty(), "deleting two of three points in fill mode did not delete the line");

    // Undo that selects two lines again, with the line tool current, goes to the select tool.
    S().Step("two lines mirrored top to bottom, then the line tool", [&] {
        S().Command(312);
        S().Click(S().View(), Device(CPoint(128, 128)));
        S().DoubleClick(S().View(), Device(CPoint(384, 128)));
        S().Click(S().View(), Device(CPoint(128, 640)));
        S().DoubleClick(S().View(), Device(CPoint(384, 768)));
        S().Command(ID_EDIT_SELECT_ALL);
        S().Command(CmdMirrorTopBottom);
        // Choosing the line tool drops the selection. The undo below has to select the two
        // mirrored lines again, which that tool cannot hold, and so must change to the select
        // tool.
        S().Command(312);
    });
    S().Check(S().View()->CurrentToolId() == ToolLine && S().View()->Selection().IsEmpty(), "the line tool kept a selection");
    S().Step("undo the mirror", [&] { S().Command(ID_EDIT_UNDO); });
    S().Check(S().View()->CurrentToolId() == ToolSelect && S().View()->Selection().GetCount() == 2,
              "undo that chose two lines again did not go to the select tool");
}

// The pattern maker as the editor's companion, in the editor's session's folders: "Star", a
// pattern of crossing lines, drawn and saved into the user's "Pattern" folder, which the running
// editor's pattern browser lists; then it notes when it saved ("pattern-saved": the time in
// SteadyMilliseconds) and ends through its own exit. Run by the editor's sessions only.
TEST(DISABLED_BesideTheEditor, AStarIsSavedIntoThePatternFolder) {
    // The environment decides whether this runs: without the editor's folder the test skips
    // itself, even when disabled tests are asked for.
    const std::string home = UiTest::CompanionFolder();
    if (home.empty())
        GTEST_SKIP() << "run by the editor's sessions";
    // Built by hand and not by the fixture, since it has to work in the folders that the editor's
    // session already uses.
    CFillsmithSession s("BesideTheEditor.AStarIsSavedIntoThePatternFolder", home);
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(s.Start());
    auto device = [&](CPoint tile) { return s.View()->TileToDevice(tile); };
    s.Step("a star of three lines", [&] {
        // The horizontal and the two diagonals cross at (512, 512). Each is a line of two
        // vertices, ended by the double click.
        for (const auto& [from, to] : {std::pair{CPoint(0, 512), CPoint(1024, 512)}, {CPoint(0, 0), CPoint(1024, 1024)},
                                       {CPoint(0, 1024), CPoint(1024, 0)}}) {
            s.Click(s.View(), device(from));
            s.DoubleClick(s.View(), device(to));
        }
    });
    s.Check(s.Doc()->m_LineList.GetCount() == 3, "the star does not have three lines");
    const std::string folder = s.App()->GetPatternFolder().GetString();
    s.Step("Save As Star", [&] { s.AnswerFileDialog(ID_FILE_SAVE_AS, folder + "/Star"); });
    s.Check(std::filesystem::is_regular_file(folder + "/Star.vfp"), "Star.vfp was not saved into the pattern folder");
    // Written under another name and then renamed, so that whoever waits for "pattern-saved" finds
    // it complete or not at all. The temporary stream is closed before the rename.
    std::ofstream(home + "/pattern-saved.part") << UiTest::SteadyMilliseconds();
    std::filesystem::rename(home + "/pattern-saved.part", home + "/pattern-saved");
    s.Stop();
}

// The hand sees what a person sees: a click on the view where the preview window lies over it
// reaches neither window, and the session's report names the preview that is in the way.
TEST_F(FillsmithSession, AClickOnTheViewUnderThePreviewFailsWithThePreviewsName) {
    ASSERT_TRUE(S().Start());
    auto* preview = dynamic_cast<CPreviewDlg*>(S().View()->Preview());
    ASSERT_NE(preview, nullptr);
    CRect over, view, both;
    preview->GetWindowRect(&over);
    S().View()->GetWindowRect(&view);
    // The test rests on the two windows overlapping, so it stops here if they do not.
    ASSERT_TRUE(both.IntersectRect(over, view)) << "the preview does not lie over the view";
    CPoint covered = both.CenterPoint();
    // The overlap was worked out in screen coordinates, while the click takes a position in the
    // view.
    S().View()->ScreenToClient(&covered);
    std::vector<std::string> heard;
    // Collects the reports for this one step, where a failure is the expected result. The usual
    // reporter is put back right after it: the session outlives this function, and the collector
    // refers to a local vector.
    S().SetReporter([&](const std::string& message) { heard.push_back(message); });
    S().Step("a click on the view under the preview", [&] { S().Click(S().View(), covered); });
    S().SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    // Exactly one report is wanted, and the text checks below read the first entry.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("shows"), std::string::npos) << heard[0];
    EXPECT_NE(heard[0].find("\"Pattern Preview\""), std::string::npos) << heard[0];
    S().Check(!S().View()->LineInProgress(), "the covered click placed a point of a line");
    // Beside the preview the line tool takes the click.
    S().Step("a click on the view beside the preview",
             [&] { S().Click(S().View(), Device(CPoint(256, 256))); });
    S().Check(S().View()->LineInProgress(), "the click beside the preview placed no point");
    S().Step("Backspace takes the point back", [&] { S().Key(S().View(), VK_BACK); });
}

TEST_F(FillsmithSession, ThePreviewFollowsTheEdgeTheUserDrags) {
    ASSERT_TRUE(S().Start());
    auto* preview = dynamic_cast<CPreviewDlg*>(S().View()->Preview());
    ASSERT_NE(preview, nullptr);
    QWidget* window = WidgetOfWindow(preview);
    ASSERT_NE(window, nullptr);
    // Asks the window again on each call, so the size after each resize is compared and not an
    // earlier one.
    auto clientSize = [&] {
        CRect client;
        preview->GetClientRect(&client);
        return client.Size();
    };
    S().Step("drag the right edge to a client width of 306", [&] {
        // no user path: no window edges on the headless screen; the window system sizes the window
        window->resize(306, window->height());
        S().Settle();
    });
    // Five tiles of 57 take 285 of the 306 pixels; the other 21 are not tile. Only the width was
    // changed, and the height has to become equal to it because the preview shows as many rows as
    // columns.
    S().Check(preview->TileSize() == 57, "a width of 306 does not give tiles of 57 but " + std::to_string(preview->TileSize()));
    S().Check(clientSize() == CSize(306, 306), "the height did not follow the width: " + std::to_string(clientSize().cy));
    S().Step("motif mode and the bottom edge to a client height of 50", [&] {
        // In motif mode the height leads: 50 pixels leave a tile of 41, and the width has to
        // follow to 225, which is five tiles of 41 and 20 pixels more.
        S().Command(CmdMotifMode);
        // no user path: no window edges on the headless screen; the window system sizes the window
        window->resize(window->width(), 50);
        S().Settle();
    });
    S().Check(preview->TileSize() == 41, "a motif height of 50 does not give tiles of 41 but " + std::to_string(preview->TileSize()));
    S().Check(clientSize().cx == 5 * 50 - 31 + 6, "the width did not follow the motif's height: " + std::to_string(clientSize().cx));
}

// Edge cases of geometry and mode: a selection without height, a copy with no room to the right,
// and the motif's limits on its end points.
TEST_F(FillsmithSession, AFlatLineHasTwoHandlesAndAMotifKeepsItsRules) {
    ASSERT_TRUE(S().Start());
    CFillsmithDoc& doc = *S().Doc();
    S().Step("a horizontal line to the right edge, selected", [&] {
        S().Click(S().View(), Device(CPoint(512, 256)));
        S().DoubleClick(S().View(), Device(CPoint(1024, 256)));
        S().Command(CmdSelectTool);
        S().Click(S().View(), Device(CPoint(768, 256)));
    });
    ASSERT_EQ(S().View()->Selection().GetCount(), 1);
    const CPoint middle = Device(CPoint(768, 256));
    // The selection's box has no height, so corner and edge handles would fall together. Only the
    // two ends stay as handles (9 and 5), and the middle answers as a move (1).
    S().Check(S().View()->HitTestHandles(Device(CPoint(512, 256))) == 9, "the left end of a flat line is not handle 9");
    S().Check(S().View()->HitTestHandles(Device(CPoint(1024, 256))) == 5, "the right end of a flat line is not handle 5");
    S().Check(S().View()->HitTestHandles(middle) == 1, "the middle of a flat line does not move it");
    S().Check(S().View()->HitTestHandles(CPoint(middle.x, middle.y - 15)) == 10, "a flat line has no rotate handle");
    S().Step("duplicate at the right edge", [&] { S().Command(CmdDuplicate); });
    ASSERT_EQ(doc.m_LineList.GetCount(), 2);
    // A step of 64 to the right would put the end at 1088, beyond the tile's 1024. That part of
    // the offset is dropped, while the step down is kept: (512, 256) gives (512, 320).
    S().Check(PointAt(LineAt(doc, 1), 0) == CPoint(512, 320), "the duplicate at the right edge did not go straight down");

    S().AnswerMessage("Save changes", IDNO);
    S().Step("a new motif", [&] { S().Command(CmdMotifMode); });
    ASSERT_EQ(S().View()->EditMode(), 1);
    ASSERT_EQ(doc.m_LineList.GetCount(), 1);
    CLine* motif = LineAt(doc, 0);
    // Worked out once; none of the steps below adds or removes a vertex.
    const int last = motif->GetPoints().GetSize() - 1;
    S().Step("drag the last point far to the left", [&] {
        S().Press(S().View(), Device(PointAt(motif, last)));
        UiTest::Wait(120);
        // The pointer goes to x = 100, much nearer than a motif allows. The last point has to stop
        // 256 to the right of the first, which keeps the motif from collapsing or turning round.
        S().Move(S().View(), Device(CPoint(100, 512)), MK_LBUTTON);
        S().Release(S().View(), Device(CPoint(100, 512)));
    });
    S().Check(PointAt(motif, last).x == PointAt(motif, 0).x + 256, "the last point did not stop 256 right of the first");
    S().Step("both end points selected", [&] {
        // The dragged last point is selected: Ctrl+Left steps to the one before, the first.
        S().Key(S().View(), VK_LEFT, MK_CONTROL);
        S().Click(S().View(), Device(PointAt(motif, last)), UiTest::Button::Left, MK_CONTROL);
    });
    if (auto* points = dynamic_cast<fillsmith::CSelpntTool*>(S().View()->Tool(ToolPointEdit)))
        S().Check(points->SelectedPoints().GetSize() == 2, "Ctrl+Left and a Ctrl click did not select both ends");
    // The command must be disabled and not merely do nothing, since a motif needs both of its
    // ends.
    S().Check(!S().IsCommandEnabled(CmdDelete), "a motif's end points can be deleted");
    S().Step("mirror the motif left to right", [&] {
        S().Command(CmdSelectTool);
        // After the drag the motif is 256 wide, and x = 128 is the middle of it when it starts at
        // 0.
        S().Click(S().View(), Device(CPoint(128, 512)));
        S().Command(CmdMirrorLeftRight);
    });
    // Mirroring alone would leave the first vertex on the right and the last on the left. A motif
    // therefore also has its vertex order turned round, unlike the fill pattern's line above,
    // which keeps it.
    S().Check(PointAt(motif, 0).x < PointAt(motif, last).x, "mirror left to right did not keep the motif running left to right");
}
