// The pattern maker's scripted sessions: the real Fillsmith started headless; a fill pattern drawn
// with the line tool, an area made between its lines, a line moved with the select tool with the
// area following, undone and redone, the pattern saved into the user's "Pattern" folder and opened
// again; a motif whose first point is raised; a second start; the mode and placement after a
// restart; the built program started as scripts/run starts it.
#include "patternmaker/sessions/FillsmithSession.h"

#include "patternmaker/app/FillsmithApp.h"
#include "patternmaker/app/SmithIds.h"
#include "patternmaker/frame/MainFrame.h"
#include "patternmaker/frame/OpenDialog.h"
#include "patternmaker/frame/PatternBrowser.h"
#include "patternmaker/frame/PreviewDlg.h"
#include "patternmaker/frame/SaveDialog.h"
#include "patternmaker/model/FillsmithDoc.h"
#include "patternmaker/view/FillsmithView.h"

#include "stitch/patterns/PatternFile.h"

#include "platform/framework/Keys.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

using namespace SmithIds;

namespace {

class FillsmithSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CFillsmithSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { m_pSession.reset(); }
    CFillsmithSession& S() { return *m_pSession; }

    CPoint Device(CPoint tile) { return S().View()->TileToDevice(tile); }

    // A closed polyline through the tile points: clicks, the last one a double click.
    void DrawClosed(const std::vector<CPoint>& corners) {
        for (const CPoint& p : corners)
            S().Click(S().View(), Device(p));
        S().DoubleClick(S().View(), Device(corners.front()));
    }

    // Whether a colour near the one asked for lies within the radius of the device point.
    static bool ColourAround(const QImage& picture, CPoint at, int radius, int r, int g, int b, int tolerance = 30) {
        for (int y = at.y - radius; y <= at.y + radius; ++y)
            for (int x = at.x - radius; x <= at.x + radius; ++x) {
                if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
                    continue;
                const QColor c = picture.pixelColor(x, y);
                if (std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance &&
                    std::abs(c.blue() - b) <= tolerance)
                    return true;
            }
        return false;
    }

    std::unique_ptr<CFillsmithSession> m_pSession;
};

// The save dialog's own panel: the parent of its size field.
CWnd* SizePanel(CWnd& dialog) {
    CWnd* field = CFillsmithSession::FindWindowBelow(
        &dialog, [](CWnd& window) { return window.GetDlgCtrlID() == CFSSaveDlg::kValueField; });
    return field ? field->GetParent() : nullptr;
}

std::string FieldText(CWnd& sizes) {
    CString text;
    if (CWnd* field = sizes.GetDlgItem(CFSSaveDlg::kValueField))
        field->GetWindowText(text);
    return std::string(text.GetString());
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

CPoint FirstPoint(const CLine* line) {
    CPoint p;
    line->GetPoints().GetAt(0, &p);
    return p;
}

} // namespace

TEST_F(FillsmithSession, TheUserDrawsAFillPatternAndAMotifAndSavesThem) {
    // 1. The start: the frame in fill mode with the line tool and the preview window.
    ASSERT_TRUE(S().Start());
    ASSERT_TRUE(S().Doc() && S().View());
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
        S().Check(preview->TileSize() == 32 && area.Size() == CSize(174, 174), "the preview is not 5 x 5 tiles of 32");
    }
    S().Check(S().Doc()->m_nGrid == 1, "the first grid is not level 1");

    // 2. A square and a diamond inside it, each a closed polyline.
    S().Step("draw the square", [&] { DrawClosed({{128, 128}, {896, 128}, {896, 896}, {128, 896}}); });
    S().Step("draw the diamond", [&] { DrawClosed({{512, 256}, {768, 512}, {512, 768}, {256, 512}}); });
    ASSERT_EQ(S().Doc()->m_LineList.GetCount(), 2);
    S().Check(S().Doc()->GetUndoStore().UndoCount() == 2, "two lines did not make two steps");
    S().Check(static_cast<CLine*>(S().Doc()->m_LineList.GetHead())->GetPoints().GetSize() == 5,
              "the square does not close on its first point");

    // 3. The red area tool between the two: a hatched area, one step, light red in the preview.
    S().Step("the red area between the lines", [&] {
        S().Command(314);
        S().Click(S().View(), Device(CPoint(192, 512)));
    });
    ASSERT_EQ(S().Doc()->m_AreaList.GetCount(), 1);
    S().Check(S().Doc()->GetUndoStore().UndoCount() == 3, "the area did not make one step");
    S().Settle();
    S().Check(ColourAround(S().Picture(), Device(CPoint(192, 320)), 6, 255, 0, 0, 60), "the area is not hatched red");
    if (preview) {
        const QImage tiles = UiTest::Grab(preview->GetDlgItem(PreviewArea));
        // The middle of the ring in the first and the last tile.
        for (int tile : {0, 4}) {
            const int x = 10 + tile * preview->TileSize() + 1 + preview->TileSize() * 192 / 1024;
            const int y = 10 + tile * preview->TileSize() + 1 + preview->TileSize() * 512 / 1024;
            S().Check(ColourAround(tiles, CPoint(x, y), 1, 255, 100, 100, 20),
                      "tile " + std::to_string(tile) + " of the preview is not light red");
        }
    }
    S().Step("a click where no area forms", [&] { S().Click(S().View(), Device(CPoint(40, 40))); });
    S().Check(S().Doc()->GetUndoStore().UndoCount() == 3, "a click outside every region made a step");

    // 4. The select tool drags the diamond; the area follows; undo and redo.
    auto* diamond = static_cast<CLine*>(S().Doc()->m_LineList.GetTail());
    const CRect areaBefore = static_cast<CArea*>(S().Doc()->m_AreaList.GetHead())->GetRect();
    S().Step("drag the diamond to the right", [&] {
        S().Command(CmdSelectTool);
        S().Drag(S().View(), Device(CPoint(512, 256)), Device(CPoint(576, 256)));
    });
    S().Check(FirstPoint(diamond) == CPoint(576, 256), "the diamond did not move by 64");
    S().Check(S().Doc()->m_AreaList.GetCount() == 1, "the area did not follow the lines");
    S().Step("undo", [&] { S().Command(ID_EDIT_UNDO); });
    S().Check(FirstPoint(diamond) == CPoint(512, 256), "undo did not bring the diamond back");
    S().Check(static_cast<CArea*>(S().Doc()->m_AreaList.GetHead())->GetRect() == areaBefore,
              "undo did not bring the area back");
    S().Step("redo", [&] { S().Command(ID_EDIT_REDO); });
    S().Check(FirstPoint(diamond) == CPoint(576, 256), "redo did not move the diamond again");

    // 5. Save As "Star" into the user's pattern folder.
    const std::string folder = S().App()->GetPatternFolder().GetString();
    ASSERT_FALSE(folder.empty());
    const std::string star = folder + "/Star.vfp";
    S().OnNextDialog([&](CWnd& dialog) {
        CWnd* sizes = SizePanel(dialog);
        if (!S().Check(sizes != nullptr, "the save dialog has no size"))
            return;
        S().Check(FieldText(*sizes) == "7.5", "the size does not show 7.5 mm but " + FieldText(*sizes));
        S().ClickControl(*sizes, CFSSaveDlg::kInches);
        S().Check(FieldText(*sizes) == "0.29", "7.5 mm in inches is not 0.29 but " + FieldText(*sizes));
        S().ClickControl(*sizes, CFSSaveDlg::kMillimetres);
        S().Check(FieldText(*sizes) == "7.5", "back in millimetres the size is not 7.5 but " + FieldText(*sizes));
        CWnd* name = dialog.GetDlgItem(1148);
        if (!S().Check(name != nullptr, "the save dialog has no name box"))
            return;
        name->SetWindowText("");
        name->SetFocus();
        UiTest::Type(name, (folder + "/Star").c_str());
        UiTest::ProcessEvents();
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Save As Star at 7.5 mm", [&] { S().Command(ID_FILE_SAVE_AS); });
    ASSERT_TRUE(std::filesystem::is_regular_file(star)) << star;
    const std::string text = ReadText(star);
    S().Check(text.find("20000") != std::string::npos, "Star.vfp is not of version 20000");
    S().Check(text.find("TILEAREA") != std::string::npos, "Star.vfp holds no area");
    S().Check(!S().Doc()->IsModified(), "the saved pattern is still modified");
    S().Check(S().Doc()->m_wFillSize == 750, "the saved size is not 7.5 mm");

    // 6. New, then Open: the lines and the area come back.
    S().Step("New", [&] { S().Command(ID_FILE_NEW); });
    S().Check(S().Doc()->m_LineList.IsEmpty() && S().Doc()->m_AreaList.IsEmpty(), "New kept the pattern");
    S().OnNextDialog([&](CWnd& dialog) {
        auto* open = dynamic_cast<COFileDialog*>(
            CFillsmithSession::FindWindowBelow(&dialog, [](CWnd& w) { return dynamic_cast<COFileDialog*>(&w) != nullptr; }));
        if (!S().Check(open != nullptr, "the open dialog has no preview panel"))
            return;
        CWnd* name = dialog.GetDlgItem(1148);
        name->SetWindowText("");
        name->SetFocus();
        UiTest::Type(name, "*.vfp");
        UiTest::ProcessEvents();
        S().Check(!open->PreviewValid() && open->PreviewMessage().IsEmpty(), "*.vfp left a preview or a message");
        name->SetWindowText("");
        UiTest::Type(name, "Star.vfp");
        UiTest::ProcessEvents();
        S().Check(open->PreviewValid(), "Star.vfp shows no preview");
        const int reads = open->ReadCount();
        name->SetWindowText("Star.vfp");
        UiTest::ProcessEvents();
        S().Check(open->ReadCount() == reads, "the same file was read twice");
        S().OnNextDialog([&](CWnd& browser) {
            auto* browse = dynamic_cast<CBrowseDlg*>(&browser);
            if (!S().Check(browse != nullptr && !browse->m_names.empty(), "the browser lists no pattern"))
                return;
            S().Check(browse->m_names.front() == "Star.vfp", "the browser does not list Star first");
            UiTest::ProcessEvents();
            CWnd* area = browse->GetDlgItem(CBrowseDlg::kArea);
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
        S().Check(area.Size() == CSize(174, 35), "the motif preview is not 174 x 35");
    }
    ASSERT_EQ(S().Doc()->m_LineList.GetCount(), 1);
    auto* motif = static_cast<CLine*>(S().Doc()->m_LineList.GetHead());
    S().Step("raise the first point", [&] {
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
    S().Step("Save As Wave", [&] { S().AnswerFileDialog(ID_FILE_SAVE_AS, folder + "/Wave.VFP"); });
    S().Check(std::filesystem::is_regular_file(wave), "a motif saved as Wave.VFP did not become Wave.vmp");
}

TEST_F(FillsmithSession, ADoubleClickOffTheTileDoesNotFinishAndOnePointMakesNoLine) {
    ASSERT_TRUE(S().Start());
    S().Step("a point and a double click on the margin", [&] {
        S().Click(S().View(), Device(CPoint(256, 256)));
        S().DoubleClick(S().View(), Device(CPoint(-60, 512)));
    });
    S().Check(S().View()->LineInProgress(), "a double click off the tile finished the line");
    S().Check(!S().IsCommandEnabled(ID_EDIT_UNDO), "undo is offered while a line is drawn");
    S().Step("Backspace twice", [&] {
        S().Key(S().View(), VK_BACK);
        S().Key(S().View(), VK_BACK);
        S().Key(S().View(), VK_BACK);
    });
    S().Check(!S().View()->LineInProgress(), "Backspace did not take the points back");
    S().Step("a one-point line", [&] { S().DoubleClick(S().View(), Device(CPoint(256, 256))); });
    S().Check(S().Doc()->m_LineList.IsEmpty(), "a line of one point was added");
    S().Step("Shift on an equal diagonal", [&] {
        S().Click(S().View(), Device(CPoint(256, 256)));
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
    first.length = sizeof(first);
    S().Frame()->GetWindowPlacement(&first);
    S().Check(CRect(first.rcNormalPosition) == CRect(10, 0, 700, 700), "the first start is not at (10, 0)-(700, 700)");
    S().Check(S().Frame()->Look() == DefaultLook, "the first look is not 2215");
    S().Step("start Fillsmith again", [&] {
        std::string program = CFillsmithSession::ProgramBeside("Fillsmith");
        char* argv[] = {program.data(), nullptr};
        pid_t second = 0;
        if (!S().Check(::posix_spawn(&second, program.c_str(), nullptr, nullptr, argv, environ) == 0,
                       "Fillsmith could not be started"))
            return;
        int status = 0;
        S().WaitUntil("the second start ends", [&] { return ::waitpid(second, &status, WNOHANG) == second; }, 30000);
        S().Check(WIFEXITED(status), "the second start did not end by itself");
        S().Check(S().Frame()->GetSafeHwnd() && ::IsWindowVisible(S().Frame()->GetSafeHwnd()), "the first window is gone");
    });
    const CRect moved(60, 40, 800, 760);
    S().Step("motif mode, grid entry 0 and a move", [&] {
        S().Command(CmdMotifMode);
        S().ChooseComboItem(ComboGrid, "None");
        S().Frame()->SetWindowPos(nullptr, moved.left, moved.top, moved.Width(), moved.Height(), SWP_NOZORDER);
    });
    S().Check(S().Doc()->m_nGrid == 3, "grid entry 0 is not level 3");
    const std::string folder = S().Folder();
    S().Stop();
    CFillsmithSession again("ASecondStartEndsAndARestartKeepsModeAndPlacement.again", folder);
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
        dialog.GetDlgItem(1148)->SetWindowText((folder + "/Big").c_str());
        S().AllowMessages(true);
        S().TypeIntoControl(*sizes, CFSSaveDlg::kValueField, "10.1");
        S().ClickControl(dialog, IDOK);
        refused = CWnd::FromHandle(dialog.GetSafeHwnd()) && ::IsWindowVisible(dialog.GetSafeHwnd());
        S().Check(!S().TakeMessages().empty(), "10.1 mm was not refused with a message");
        S().ClickControl(*sizes, CFSSaveDlg::kInches);
        S().TypeIntoControl(*sizes, CFSSaveDlg::kValueField, "0.39");
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Save As Big at 10.1 mm, then 0.39 inch", [&] { S().Command(ID_FILE_SAVE_AS); });
    S().Check(refused, "the dialog closed on 10.1 mm");
    S().Check(std::filesystem::is_regular_file(folder + "/Big.vfp"), "Big.vfp was not saved");
    S().Check(S().Doc()->m_wFillSize == 991, "0.39 inch is not 991 hundredths of a millimetre but " +
                                                 std::to_string(S().Doc()->m_wFillSize));
    S().Check(S().App()->GetProfileInt(Sysenv, "DefaultSizeUnit", 0) == 1, "the inch unit was not kept");
}
