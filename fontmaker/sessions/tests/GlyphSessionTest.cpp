// The font maker's scripted sessions: the real Glyphwright started headless; a new font with "A"
// on its page, the letters changed, a template picture loaded, moved and lightened, the zoom
// tools, the wheel and the pan, the grid, the stitch preview, the font saved into the user's
// "MyFont" folder and opened again from the recent list; a second start; the placement after a
// restart; the built program started as scripts/run starts it and closed.
#include "fontmaker/sessions/GlyphSession.h"

#include <chrono>
#include <cmath>

#include "fontmaker/parts/GlyphIds.h"
#include "fontmaker/app/GlyphwrightApp.h"
#include "fontmaker/frame/MainFrame.h"
#include "fontmaker/frame/PreviewWindow.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/view/GlyphwrightView.h"
#include "fontmaker/rules/ViewRules.h"
#include "fontmaker/model/tests/FontMakerTestSupport.h"
#include "fontmaker/tools/PointEditTool.h"
#include "fontmaker/tools/PunchTool.h"

#include "shared/letters/FntPunch.h"
#include "shared/letters/FontFile.h"
#include "shared/letters/OneLetter.h"
#include "shared/shell/SplashDlg.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"
#include "platform/framework/Keys.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"
#include "platform/ui/testing/CompanionProgram.h"
#include "platform/ui/testing/ShownWhile.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/WndClass.h"

#include "testsupport/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

using namespace GlyphIds;

namespace {

class GlyphSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CGlyphSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override {
        // The picture windows of the steps reach the session through this fixture, which holds
        // none while the session closes (and keeps its last step pictures).
        if (m_pSession)
            m_pSession->SetPictureWindow(nullptr);
        m_pSession.reset();
    }
    CGlyphSession& S() { return *m_pSession; }

    // The colour the view shows at a letter point.
    QColor At(CPoint letter) {
        CGlyphwrightView* view = S().View();
        view->LogicalToDevicePoint(letter);
        const QImage picture = S().Picture();
        if (letter.x < 0 || letter.y < 0 || letter.x >= picture.width() || letter.y >= picture.height())
            return QColor();
        return picture.pixelColor(letter.x, letter.y);
    }

    // Our picture of a letter: a dark red "A"-like wedge on white.
    std::string WriteLetterPicture(const std::string& name) {
        QImage picture(200, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.fillRect(40, 40, 120, 120, QColor(180, 20, 20));
        painter.end();
        const std::string path = S().Folder() + "/" + name;
        EXPECT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
        return path;
    }

    // The quick access toolbar's menu opened with its arrow, and its "More Commands..." clicked.
    void QuickAccessMoreCommands() {
        CMFCRibbonBar& ribbon = S().Frame()->Ribbon();
        const CRect arrow = ribbon.GetQuickAccessToolbar().GetCustomizeButton().GetRect();
        S().Click(&ribbon, arrow.CenterPoint());
        CMFCRibbonPanelMenuBar* menu = ribbon.GetActivePopup();
        if (!S().Check(menu != nullptr, "the quick access toolbar's arrow opened no menu"))
            return;
        for (int i = 0; i < menu->GetElementCount(); ++i)
            if (CMFCRibbonBaseElement* item = menu->GetElement(i);
                item && std::string(item->GetText()) == "More Commands...") {
                S().Click(menu, item->GetRect().CenterPoint());
                return;
            }
        S().Fail("the quick access toolbar's menu has no \"More Commands...\"");
        S().KeyToFocus(VK_ESCAPE);
    }

    std::unique_ptr<CGlyphSession> m_pSession;
};

// The settings file below the session's folder that holds the text, empty when none does.
std::filesystem::path IniFileWith(const std::string& folder, const std::string& text) {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".ini")
            continue;
        std::ifstream in(entry.path());
        const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (all.find(text) != std::string::npos)
            return entry.path();
    }
    return {};
}

// The stored value's text as an outside hand edits it: the line "name=value".
bool SetStoredValue(const std::filesystem::path& file, const std::string& name, const std::string& value) {
    std::ifstream in(file);
    std::string line, out;
    bool found = false;
    while (std::getline(in, line)) {
        if (line.rfind(name + "=", 0) == 0) {
            line = name + "=" + value;
            found = true;
        }
        out += line + "\n";
    }
    in.close();
    const auto written = std::filesystem::last_write_time(file);
    std::ofstream(file, std::ios::trunc) << out;
    // The settings layer keeps a file it has read while its time and size stay the same; an edit
    // of equal length within one tick of the file clock would go unseen by the next start.
    std::error_code error;
    std::filesystem::last_write_time(file, written + std::chrono::seconds(2), error);
    return found && !error;
}

// The settings of this session's program and those of a program started beside it, which keeps
// them with the user's configuration.
std::filesystem::path SettingsFileWith(const std::string& folder, const std::string& text) {
    return IniFileWith(folder + "/settings", text);
}
std::filesystem::path ConfigFileWith(const std::string& folder, const std::string& text) {
    return IniFileWith(folder + "/config", text);
}

std::string StoredValue(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name + "=", 0) == 0)
            return line.substr(name.size() + 1);
    return {};
}

bool Near(const QColor& c, int r, int g, int b, int tolerance = 12) {
    return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance && std::abs(c.blue() - b) <= tolerance;
}

} // namespace

TEST_F(GlyphSession, AStitchPreviewLeftOpenOpensAgainOnceTheFrameShows) {
    ASSERT_TRUE(S().Start());
    S().Step("Stitch Preview", [&] { S().Command(CmdPreview); });
    S().Check(S().Frame()->Preview() != nullptr, "the stitch preview did not open");
    const std::string folder = S().Folder();
    // Closed with the preview open: the next start opens it again, after the splash's pause.
    S().Stop();
    CGlyphSession again("AStitchPreviewLeftOpenOpensAgainOnceTheFrameShows.again", folder);
    again.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    again.ShowSplash(true);
    UiTest::ShownWhile previewDuringPause(
        [&]() -> CWnd* { return again.Frame() ? again.Frame()->Preview() : nullptr; },
        [&] {
            CSplashDlg* splash = again.Frame() ? again.Frame()->Splash() : nullptr;
            return splash && splash->GetSafeHwnd() && splash->IsWindowVisible() && splash->Pausing();
        });
    ASSERT_TRUE(again.Start());
    again.Check(previewDuringPause.Seen() == 0, "the stitch preview showed over the splash during its pause");
    again.Settle();
    CPreviewWindow* preview = again.Frame()->Preview();
    again.Check(preview != nullptr && preview->IsWindowVisible(), "the preview left open did not open again");
    again.Stop();
}

TEST_F(GlyphSession, TheUserMakesAFontWithATemplateAndSavesIt) {
    // 1. The start: the splash, the frame, a new font with "A" on its page.
    S().ShowSplash(true);
    // The frame stays off the screen while the splash pauses, and is on it after the pause (a start
    // slower than the pause leaves nothing to look at).
    UiTest::ShownWhile frameDuringPause([&]() -> CWnd* { return S().Frame(); }, [&] {
        CSplashDlg* splash = S().Frame() ? S().Frame()->Splash() : nullptr;
        return splash && splash->GetSafeHwnd() && splash->IsWindowVisible() && splash->Pausing();
    });
    ASSERT_TRUE(S().Start());
    S().Check(S().Frame()->Splash() != nullptr, "no splash window at the start");
    S().Check(frameDuringPause.Seen() == 0, "the frame showed over the splash during its pause");
    S().Check(S().Frame()->IsWindowVisible() != FALSE, "the frame is not shown after the pause");
    ASSERT_TRUE(S().Doc());
    S().Check(S().Doc()->GetCurrentCode() == 'A', "the new font does not show A");
    S().Check(S().Frame()->RibbonLetterText() == "A", "the letter control does not show A");
    S().Settle();
    S().Check(Near(At(CPoint(420, 330)), 245, 245, 245), "the letter band is not drawn");
    S().Check(Near(At(CPoint(100, 200)), 255, 255, 255), "the page is not white");
    S().Check(Near(At(CPoint(300, 100)), 255, 0, 0, 40), "the left width line is not red");
    S().Check(Near(At(CPoint(100, 150)), 0, 0, 255, 40), "the first guide line is not blue");

    // 2. The next and the previous letter.
    S().Step("next letter", [&] { S().Command(CmdNextLetter); });
    S().Check(S().Doc()->GetCurrentCode() == 'B', "next letter did not bring B");
    S().Step("previous letter", [&] { S().Command(CmdPrevLetter); });
    S().Check(S().Doc()->GetCurrentCode() == 'A', "previous letter did not bring A back");

    // 3. The template picture: centred behind the page, adjusted, moved by the arrows, lighter.
    const std::string png = WriteLetterPicture("letter.png");
    S().Step("Load Template Picture", [&] { S().AnswerFileDialog(CmdLoadTemplate, png); });
    CEmbImage& image = S().View()->TemplateImage();
    S().Check(!image.IsEmpty(), "the template picture was not loaded");
    S().Check(image.IsShown() != 0, "the loaded picture is not being adjusted");
    S().Check(image.GetDisplayMode() == 0, "the loaded picture is not shown as it is");
    const CRect placed = image.GetPlacedRect();
    S().Check(std::abs((placed.left + placed.right) / 2 - 450) <= 1, "the picture is not centred on the page");
    S().Settle();
    S().Check(Near(At(CPoint(430, 420)), 180, 20, 20, 30), "the picture is not drawn behind the page");
    S().Step("Right and Down", [&] {
        S().Key(S().View(), VK_RIGHT);
        S().Key(S().View(), VK_DOWN);
    });
    S().Check(image.GetPlacedRect() == CRect(placed.left + 1, placed.top + 1, placed.right + 1, placed.bottom + 1),
              "the arrows did not move the picture by one unit");
    S().Check(S().Doc()->GetUndoStore().UndoCount() == 0, "moving the picture made an undo step");
    S().Step("template slider to 1", [&] { S().MoveRibbonSlider(SliderTemplate, 1); });
    S().Check(image.GetDisplayMode() == 3, "slider position 1 is not display mode 3");
    S().Settle();
    const QColor light = At(CPoint(430, 420));
    S().Check(light.green() > 120, "the picture is not lighter at slider position 1");

    // 4. Zoom: the gallery's zoom-in click, a rectangle, Ctrl+wheel, zoom to page, the pan.
    S().Step("zoom in from the gallery", [&] { S().ChooseGalleryItem(GalleryZoom, 0); });
    S().Check(S().App()->Values().currentToolId == 2, "the zoom gallery did not take the zoom-in tool");
    auto zoomImage = [&] {
        auto* gallery = dynamic_cast<CMFCRibbonGallery*>(S().Frame()->Ribbon().FindByID(GalleryZoom, FALSE));
        return gallery ? gallery->GetImageIndex(FALSE) : -1;
    };
    S().Check(zoomImage() == 9, "the zoom gallery does not show the zoom-in image");
    CRect client;
    S().View()->GetClientRect(&client);
    const int before = S().View()->ZoomX();
    S().Step("click on the view", [&] { S().Click(S().View(), client.CenterPoint()); });
    S().Check(S().View()->ZoomX() == before / 2, "a zoom click did not halve the extent");
    S().Step("zoom to page", [&] { S().Command(CmdZoomPage); });
    S().Check(S().View()->ZoomX() == 950 && S().View()->ZoomY() == 950, "zoom to page is not 950 x 950");
    S().Step("zoom in from the gallery, drag a rectangle", [&] {
        S().ChooseGalleryItem(GalleryZoom, 0);
        S().Drag(S().View(), client.CenterPoint() - CPoint(60, 60), client.CenterPoint() + CPoint(60, 60));
    });
    S().Check(S().View()->ZoomX() < 950 && S().View()->ZoomX() >= 100, "the rectangle did not zoom in");
    const int dragged = S().View()->ZoomX();
    S().Step("Ctrl+wheel away", [&] { S().Wheel(S().View(), client.CenterPoint(), 120, MK_CONTROL); });
    S().Check(S().View()->ZoomX() == std::max(dragged / 2, 100), "Ctrl+wheel did not zoom in");
    S().Step("zoom to page", [&] { S().Command(CmdZoomPage); });
    S().Step("pan there and back", [&] {
        S().Command(CmdPan);
        const CPoint centre = S().View()->ClientCentreInLetter();
        const CPoint from = client.CenterPoint();
        S().Press(S().View(), from);
        S().Move(S().View(), from + CPoint(40, 30), MK_LBUTTON);
        const CPoint moved = S().View()->ClientCentreInLetter();
        S().Check(moved != centre, "the pan did not move the view");
        S().Move(S().View(), from, MK_LBUTTON);
        S().Release(S().View(), from);
        const CPoint back = S().View()->ClientCentreInLetter();
        S().Check(std::abs(back.x - centre.x) <= 2 && std::abs(back.y - centre.y) <= 2,
                  "a pan back to its start did not restore the centre");
    });

    // 5. The grid as lines.
    S().Step("Show Grid, Grid Lines", [&] {
        S().Command(CmdSelect);
        S().Command(CmdShowGrid);
        S().Command(CmdGridAxes);
    });
    S().Settle();
    S().Check(Near(At(CPoint(480, 40)), 192, 192, 192, 20), "the grid line at x = 480 is not drawn");

    // 6. The stitch preview opens and closes.
    S().Step("Stitch Preview", [&] { S().Command(CmdPreview); });
    S().Check(S().Frame()->Preview() != nullptr, "the stitch preview did not open");
    S().Step("Stitch Preview again", [&] {
        S().Command(CmdPreview);
        S().Settle();
    });
    S().Check(S().Frame()->Preview() == nullptr, "the stitch preview did not close");

    // 7. Save As into the user's MyFont folder, then the file read back as the editor reads it.
    const CString folder = S().App()->MyFontFolder();
    ASSERT_FALSE(folder.IsEmpty());
    // The editor lists the user fonts of the same folder (its session of the same file).
    S().Check(std::string(folder.GetString()) == S().Folder() + "/data/Morvane Industries, Ltd./Veldora/9.0/MyFont",
              "the fonts are not saved where the editor lists user fonts");
    const std::string saved = std::string(folder.GetString()) + "/Session.vgf";
    S().Step("Save As Session.vgf", [&] { S().AnswerFileDialog(ID_FILE_SAVE_AS, saved); });
    ASSERT_TRUE(std::filesystem::is_regular_file(saved));
    S().Check(fontfile::IsVgfFontFile(saved.c_str()) != 0, "the saved font is not a user font file");
    {
        CFile file(saved.c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        fontfile::UserFontContents contents;
        S().Check(fontfile::ReadUserFont(ar, contents) == fontfile::UserFontRead::Read, "the saved font cannot be read");
        S().Check(contents.header.showGrid == 1 && contents.header.showGridAxes == 1 && contents.header.gridInterval == 1,
                  "the grid settings are not in the file's header");
        S().Check(contents.hasTemplate && std::string(contents.tmpl.path.GetString()) == png,
                  "the template picture's path is not in the file");
    }
    // The editor's catalogue lists the letters of every font file in MyFont by their codes.
    {
        CFile file(saved.c_str(), CFile::modeRead);
        CWordArray codes;
        S().Check(fontfile::ReadFontLetterCodes(file, codes) && codes.GetSize() > 0, "the letter directory is not read");
    }

    // Reopened from the recent list after a new font, the picture is back where it was, as light.
    const CRect savedPlace = S().View()->TemplateImage().GetPlacedRect();
    const int savedMode = S().View()->TemplateImage().GetDisplayMode();
    S().Step("New", [&] { S().Command(ID_FILE_NEW); });
    S().Check(S().View()->TemplateImage().IsEmpty(), "a new font kept the template picture");
    S().Step("the first recent font", [&] { S().Command(ID_FILE_MRU_FILE1); });
    S().Check(std::string(S().Doc()->GetPathName().GetString()) == saved, "the recent font was not opened");
    S().Check(!S().View()->TemplateImage().IsEmpty(), "the template picture did not come back with the font");
    S().Check(S().View()->TemplateImage().GetPlacedRect() == savedPlace, "the reopened picture is not where it was");
    S().Check(S().View()->TemplateImage().GetDisplayMode() == savedMode, "the reopened picture is not shown as it was");
}

// The font maker's half of a home shared with the editor: CTest runs it first, in the folder that
// SESSION_SHARED_HOME names, and the editor's session on the same home reads what it saved. A font
// with a letter A (written by the shared font writer: the tool that punches letters is still to
// come) is opened from the command line and saved as "Session" into the user's "MyFont".
TEST(DISABLED_ForTheEditor, AFontOpenedFromTheCommandLineIsSavedIntoMyFont) {
    const char* home = std::getenv("SESSION_SHARED_HOME");
    if (!home || !*home)
        GTEST_SKIP() << "run by CTest with SESSION_SHARED_HOME";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const std::string incoming = std::string(home) + "/incoming.vgf";
    {
        COneLetter space, a;
        a.MakePlaceholderBox();
        fontfile::UserFontHeader header;
        header.currentCode = 'A';
        const std::vector<BYTE> bytes = fontfile::MakeUserFontBytes(fontfile::kUserFormat80, header,
                                                                    fontfile::UserFontTemplate{}, {{32, &space}, {'A', &a}});
        CFile file(incoming.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), UINT(bytes.size()));
    }
    CGlyphSession s("ForTheEditor", home);
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(s.Start({incoming}));
    s.Check(std::string(s.Doc()->GetPathName().GetString()) == incoming, "the command-line font was not opened");
    s.Check(s.Doc()->GetCurrentCode() == 'A', "the opened font does not show A");
    const std::string saved = std::string(s.App()->MyFontFolder().GetString()) + "/Session.vgf";
    s.Step("Save As Session.vgf", [&] { s.AnswerFileDialog(ID_FILE_SAVE_AS, saved); });
    s.Check(std::filesystem::is_regular_file(saved), "the font was not saved into MyFont");
    s.Stop();
}

TEST_F(GlyphSession, ASecondStartEndsAndTheFirstStays) {
    ASSERT_TRUE(S().Start());
    S().Step("start Glyphwright again", [&] {
        std::string program = CGlyphSession::ProgramBeside("Glyphwright");
        char* argv[] = {program.data(), nullptr};
        pid_t second = 0;
        if (!S().Check(::posix_spawn(&second, program.c_str(), nullptr, nullptr, argv, environ) == 0,
                       "Glyphwright could not be started"))
            return;
        int status = 0;
        S().WaitUntil("the second start ends", [&] { return ::waitpid(second, &status, WNOHANG) == second; }, 30000);
        S().Check(WIFEXITED(status), "the second start did not end by itself");
        S().Check(S().Frame()->GetSafeHwnd() && ::IsWindowVisible(S().Frame()->GetSafeHwnd()), "the first window is gone");
    });
}

// Started as scripts/run starts it (no arguments, the session's home, the headless window
// system): the frame comes up, takes the close the user gives it, stores its placement and the
// program ends with 0.
// A suite of its own, so that CTest runs it in a process of its own: a session's program keeps its
// class claimed for the rest of the test process, and the built program would find it running.
using GlyphProgram = GlyphSession;

TEST_F(GlyphProgram, TheBuiltProgramShowsItsFrameAndEndsWhenClosed) {
    UiTest::CompanionProgram program;
    ASSERT_TRUE(program.Start("Glyphwright", {}));
    EXPECT_EQ(program.CloseMainWindowAndWait(ClassName, 60000), 0);
    const std::filesystem::path settings = ConfigFileWith(S().Folder(), "Rect=");
    ASSERT_FALSE(settings.empty()) << "the frame stored no placement";
    EXPECT_FALSE(StoredValue(settings, "Rect").empty());
}

TEST_F(GlyphSession, ThePlacementComesBackAfterARestart) {
    ASSERT_TRUE(S().Start());
    WINDOWPLACEMENT first{};
    first.length = sizeof(first);
    S().Frame()->GetWindowPlacement(&first);
    S().Check(CRect(first.rcNormalPosition) == CRect(50, 0, 910, 700), "the first start is not at (50, 0)-(910, 700)");
    const CRect moved(60, 40, 1000, 760);
    S().Step("move the window", [&] {
        // no user path: no title bar on the headless screen; the window system moves the window
        WidgetOfWindow(S().Frame())->setGeometry(moved.left, moved.top, moved.Width(), moved.Height());
    });
    const std::string folder = S().Folder();
    S().Stop();
    // A grid interval out of range in the stored settings (5) reads as 1 and is written back as 1.
    const std::filesystem::path settings = SettingsFileWith(folder, "GridInterval=");
    ASSERT_FALSE(settings.empty());
    ASSERT_TRUE(SetStoredValue(settings, "GridInterval", "5"));
    {
        CGlyphSession again("ThePlacementComesBackAfterARestart.again", folder);
        again.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        ASSERT_TRUE(again.Start());
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        again.Frame()->GetWindowPlacement(&placement);
        again.Check(CRect(placement.rcNormalPosition) == moved, "the window did not come back where it was");
        again.Check(again.View()->GridIndex() == 1, "a stored grid interval of 5 did not read as 1");
        again.Stop();
    }
    EXPECT_EQ(StoredValue(settings, "GridInterval"), "1");
    {
        CGlyphSession third("ThePlacementComesBackAfterARestart.third", folder);
        third.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        ASSERT_TRUE(third.Start());
        // The frame writes its placement as it closes: "max" 1 from the maximised window.
        // no user path: no maximise button on the headless screen; the window system maximises
        WidgetOfWindow(third.Frame())->showMaximized();
        third.Settle();
        third.Stop();
    }
    CGlyphSession fourth("ThePlacementComesBackAfterARestart.fourth", folder);
    fourth.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(fourth.Start());
    fourth.Check(fourth.Frame()->IsZoomed() != 0, "a stored \"max\" of 1 did not open the window maximised");
    fourth.Stop();
}

TEST_F(GlyphSession, TheViewsLimitsAndItsCommands) {
    ASSERT_TRUE(S().Start());
    CRect client;
    S().View()->GetClientRect(&client);
    // Zoomed fully out with the zoom-out tool, Ctrl+wheel toward the user only beeps.
    S().Step("zoom out three times", [&] {
        S().ChooseGalleryItem(GalleryZoom, 1);
        for (int i = 0; i < 3; ++i)
            S().Click(S().View(), client.CenterPoint());
    });
    S().Check(S().View()->ZoomX() == 4500 && S().View()->ZoomY() == 4500, "three zoom-out clicks did not reach 4500");
    {
        auto* gallery = dynamic_cast<CMFCRibbonGallery*>(S().Frame()->Ribbon().FindByID(GalleryZoom, FALSE));
        S().Check(gallery && gallery->GetImageIndex(FALSE) == 10 && gallery->GetImageIndex(TRUE) == 10,
                  "the zoom gallery does not show the zoom-out image");
    }
    S().Check(S().View()->GetScrollPosition() == CPoint(0, 0), "fully zoomed out the view is scrolled");
    {
        UiTest::Beeps beeps;
        S().Step("Ctrl+wheel toward the user",
                 [&] { S().Wheel(S().View(), client.CenterPoint(), -120, MK_CONTROL); });
        S().Check(beeps.Count() == 1, "Ctrl+wheel at 4500 did not beep");
        S().Check(S().View()->ZoomX() == 4500, "Ctrl+wheel at 4500 changed the zoom");
    }
    // The grid interval list follows the grid and the snapping.
    S().Check(!S().IsCommandEnabled(ComboGridInterval), "the interval list is enabled without grid or snapping");
    S().Step("Snap to Grid", [&] { S().Command(CmdSnapGrid); });
    S().Check(S().IsCommandEnabled(ComboGridInterval), "snapping did not enable the interval list");
    // The template slider: showing the hidden template does not mark the font, hiding it does.
    const std::string png = WriteLetterPicture("letter.png");
    S().Step("Load Template Picture, hide it", [&] {
        S().AnswerFileDialog(CmdLoadTemplate, png);
        S().Command(CmdTemplateMode4);
    });
    // Saved, so that the font is no longer modified.
    S().Step("Save As Hidden.vgf",
             [&] { S().AnswerFileDialog(ID_FILE_SAVE_AS, S().Folder() + "/Hidden.vgf"); });
    S().Check(!S().Doc()->IsModified(), "the saved font is still modified");
    S().Step("slider to 4 with the template hidden", [&] { S().MoveRibbonSlider(SliderTemplate, 4); });
    S().Check(S().View()->TemplateMode() == 0 && !S().Doc()->IsModified(), "mode 0 from hidden marked the font");
    S().Step("slider to 0", [&] { S().MoveRibbonSlider(SliderTemplate, 0); });
    S().Check(S().View()->TemplateMode() == 4 && S().Doc()->IsModified(), "mode 4 from a shown template did not mark the font");
    // The space letter has no punching and no point editing.
    S().Check(S().IsCommandEnabled(CmdPointEdit) && S().IsCommandEnabled(GalleryPunch), "A has no point edit or punch");
    S().PickLetter(32);
    S().Check(!S().IsCommandEnabled(CmdPointEdit) && !S().IsCommandEnabled(GalleryPunch),
              "the space letter offers point edit or punch");
    // The stitch preview: Enter does nothing, Escape closes it through the frame.
    S().Step("Stitch Preview, Enter", [&] {
        S().Command(CmdPreview);
        if (CPreviewWindow* preview = S().Frame()->Preview())
            S().Key(preview, VK_RETURN);
        S().Settle();
    });
    S().Check(S().Frame()->Preview() != nullptr, "Enter closed the stitch preview");
    S().Step("Escape", [&] {
        if (CPreviewWindow* preview = S().Frame()->Preview())
            S().Key(preview, VK_ESCAPE);
        S().Settle();
    });
    S().Check(S().Frame()->Preview() == nullptr, "Escape did not close the stitch preview");
    // The frame's smallest size, as the window system holds the frame's edges to it.
    const QWidget* frame = WidgetOfWindow(S().Frame());
    S().Check(frame && frame->minimumSize() == QSize(650, 550), "the frame's smallest size is not 650 x 550");
    // The About box and the customisation sheet with the style page open and close.
    bool aboutShown = false;
    S().OnNextDialog([&](CWnd& dialog) {
        aboutShown = true;
        S().ClickControl(dialog, IDOK);
    });
    S().Step("About", [&] {
        // no user path: no ribbon element, menu or key gives About; sent as a menu sends it
        S().Frame()->PostMessage(WM_COMMAND, ID_APP_ABOUT);
    });
    S().Check(aboutShown, "the About box did not open");
    bool sheetShown = false;
    S().OnNextDialog([&](CWnd& sheet) {
        sheetShown = true;
        S().ClickControl(sheet, IDCANCEL);
    });
    S().Step("Customise", [&] { S().Command(CmdCustomise); });
    S().Check(sheetShown, "the customisation sheet did not open");
    // The ribbon's own request (its quick access menu's "More Commands...") opens the same sheet,
    // except while an outline is being punched.
    bool requestShown = false;
    S().OnNextDialog([&](CWnd& sheet) {
        requestShown = true;
        S().ClickControl(sheet, IDCANCEL);
    });
    S().Step("the quick access menu's More Commands", [&] { QuickAccessMoreCommands(); });
    S().Check(requestShown, "the ribbon's customisation request opened no sheet");
    S().PickLetter('A');
    S().Step("zoom to page, the punch tool, a first point", [&] {
        S().Command(CmdZoomPage);
        S().ChooseGalleryItem(GalleryPunch, 0);
        S().Click(S().View(), client.CenterPoint());
    });
    S().Check(S().App()->Values().punchInProgress != 0, "the first point did not start an outline");
    bool shownWhilePunching = false;
    auto armed = std::make_shared<bool>(true);
    S().Step("the request while punching", [&] {
        // A sheet that opens all the same is seen and closed with Escape.
        UiTest::After(200, [&, armed] {
            if (!*armed)
                return;
            if (UiTest::ProgramSession::ModalWindow()) {
                shownWhilePunching = true;
                S().KeyToFocus(VK_ESCAPE);
            }
        });
        QuickAccessMoreCommands();
        UiTest::Wait(300);
        S().Settle();
        *armed = false;
    });
    S().Check(!shownWhilePunching, "the customisation request was not ignored while punching");
    S().Step("Backspace takes the point back", [&] { S().Key(S().View(), VK_BACK); });
    S().Check(!S().App()->Values().punchInProgress, "Backspace on the only point did not end the outline");
}

TEST_F(GlyphSession, AFontOnTheCommandLineOpensAfterTheNewOne) {
    // A font of ours with the letters 32 and 'K', 'K' current; K has a tall figure 40 x 300 and a
    // flat one 5 units high.
    COneLetter space, k;
    k.AddFigure(TestFigure(CRect(400, 300, 440, 600)));
    k.AddFigure(TestFigure(CRect(300, 700, 600, 705)));
    fontfile::UserFontHeader header;
    header.currentCode = 'K';
    const std::vector<BYTE> bytes =
        fontfile::MakeUserFontBytes(fontfile::kUserFormat80, header, fontfile::UserFontTemplate{}, {{32, &space}, {'K', &k}});
    const std::string path = S().Folder() + "/Given.vgf";
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), UINT(bytes.size()));
    }
    ASSERT_TRUE(S().Start({path}));
    S().Check(std::string(S().Doc()->GetPathName().GetString()) == path, "the font of the command line was not opened");
    S().Check(S().Doc()->GetCurrentCode() == 'K', "the font's current letter is not shown");

    // Select All, then the next figure: the first, the second, and round to the first again.
    CGlyphwrightView* view = S().View();
    const auto& figures = S().Doc()->GetCurrentLetter()->GetFigures();
    ASSERT_EQ(figures.size(), 2u);
    auto selected = [&](size_t i) { return view->Selection().size() == 1 && view->Selection().front() == figures[i].get(); };
    S().Step("Select All", [&] { S().Command(CmdSelectAll); });
    S().Check(view->Selection().size() == 2, "Select All did not select both figures");
    S().Step("Select Next", [&] { S().Command(CmdSelectNext); });
    S().Check(selected(0), "Select Next from all did not take the first figure");
    S().Step("Select Next", [&] { S().Command(CmdSelectNext); });
    S().Check(selected(1), "Select Next did not take the second figure");
    S().Step("Select Next", [&] { S().Command(CmdSelectNext); });
    S().Check(selected(0), "Select Next did not wrap round to the first figure");
    S().Step("Select Previous", [&] { S().Command(CmdSelectPrev); });
    S().Check(selected(1), "Select Previous did not wrap round to the last figure");

    // The flat figure has handles at the middle of its left and right sides only.
    S().Settle();
    auto device = [&](CPoint p) {
        view->LogicalToDevicePoint(p);
        return p;
    };
    const CPoint flatLeft = device(CPoint(300, 702)), flatTop = device(CPoint(450, 700));
    S().Check(Near(At(CPoint(300, 702)), 0, 0, 0, 40), "the flat figure has no handle at its left side");
    S().Check(view->HitTestHandles(flatLeft) == 9, "the flat figure's left handle is not the left handle");
    S().Check(view->HitTestHandles(device(CPoint(600, 702))) == 5, "the flat figure's right handle is not the right handle");
    S().Check(view->HitTestHandles(flatTop) == 1, "the flat figure's top middle does not move it");

    // The tall figure: eight handles, the rotation handle above them, the pointers over them.
    S().Step("Select Next", [&] { S().Command(CmdSelectNext); });
    S().Settle();
    const CPoint topLeft = device(CPoint(400, 300));
    S().Check(Near(At(CPoint(400, 300)), 0, 0, 0, 40), "the tall figure has no handle at its top left");
    S().Check(view->HitTestHandles(topLeft) == 2, "the top-left handle is not hit");
    S().Check(view->HitTestHandles(device(CPoint(440, 600))) == 6, "the bottom-right handle is not hit");
    S().Check(view->HitTestHandles(device(CPoint(420, 300)) - CPoint(0, 15)) == 10, "the rotation handle is not hit");
    S().Check(view->HitTestHandles(device(CPoint(420, 450))) == 1, "a point on the figure does not move it");
    S().Check(view->HitTestHandles(device(CPoint(150, 150))) == 0, "a point far from the figure hits it");
    CWinApp* app = AfxGetApp();
    S().Check(view->GetHandleCursor(false, 2) == app->LoadStandardCursor(IDC_SIZENWSE) &&
                  view->GetHandleCursor(false, 13) == app->LoadStandardCursor(IDC_SIZENS) &&
                  view->GetHandleCursor(false, 0) == app->LoadStandardCursor(IDC_ARROW),
              "the pointers over the handles are not the sizing ones");
    S().Check(view->GetHandleCursor(false, 1) == app->LoadCursor(183) && app->LoadCursor(183) != nullptr &&
                  view->GetHandleCursor(true, 1) == app->LoadCursor(1023) && app->LoadCursor(1023) != nullptr &&
                  view->GetHandleCursor(false, 10) == app->LoadCursor(181) && app->LoadCursor(181) != nullptr,
              "the move, copy and rotation pointers are not the program's own");
    // The grips of the width lines below the page and of the guide lines right of it.
    const COneLetter* letter = S().Doc()->GetCurrentLetter();
    S().Check(view->HitTestGuideGrips(device(CPoint(letter->m_Left, 900)) + CPoint(0, 5)) == 11,
              "the left width line's grip is not hit");
    S().Check(view->HitTestGuideGrips(device(CPoint(letter->m_Right, 900)) + CPoint(0, 5)) == 12,
              "the right width line's grip is not hit");
    S().Check(view->HitTestGuideGrips(device(CPoint(900, S().Doc()->GetGuide(2))) + CPoint(5, 0)) == 15,
              "the third guide line's grip is not hit");
    S().Check(view->HitTestGuideGrips(device(CPoint(450, 450))) == 0, "the page's middle is a grip");

    // Zoom to the 40 x 300 selection: the extents 100 x 350.
    S().Step("Zoom to Selection", [&] { S().Command(CmdZoomSelection); });
    S().Check(view->ZoomX() == 100 && view->ZoomY() == 350, "zoom to a 40 x 300 selection is not 100 x 350");
    S().Stop();
    // A folder on the command line is no font: the new font stays and the user is told.
    CGlyphSession folder("AFontOnTheCommandLineOpensAfterTheNewOne.folder");
    folder.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    folder.AnswerMessage("cannot be read", IDOK);
    ASSERT_TRUE(folder.Start({folder.Folder()}));
    folder.Check(folder.Doc()->GetPathName().IsEmpty() && folder.Doc()->GetCurrentCode() == 'A',
                 "a folder on the command line replaced the new font");
    folder.Check(!folder.Messages().empty(), "a folder on the command line was refused silently");
    folder.Stop();
}

namespace {

// Our picture of an "A": two dark strokes and a bar on white, 300 x 300 pixels.
std::string WriteAPicture(const std::string& path) {
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(30, 30, 30), 36, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(70, 280, 150, 20);
    painter.drawLine(150, 20, 230, 280);
    painter.setPen(QPen(QColor(30, 30, 30), 24, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(100, 190, 200, 190);
    painter.end();
    picture.save(QString::fromStdString(path), "PNG");
    return path;
}

// Every figure's record of the current letter, in order.
std::vector<std::vector<BYTE>> LetterRecords(CGlyphwrightDoc& doc) {
    std::vector<std::vector<BYTE>> records;
    if (COneLetter* letter = doc.GetCurrentLetter())
        for (const auto& figure : letter->GetFigures())
            records.push_back(testsupport::StoreBytes(*figure));
    return records;
}

// Every figure's edit points where the letter shows them; a turn or a sizing undone may leave
// the placement a rounding away from the one before.
using LetterShape = std::vector<std::vector<CPoint>>;
LetterShape ShapeOf(CGlyphwrightDoc& doc) {
    LetterShape shape;
    if (COneLetter* letter = doc.GetCurrentLetter())
        for (const auto& figure : letter->GetFigures()) {
            std::vector<CPoint> points;
            for (int i = 0; i < figure->GetPointCount(); ++i) {
                CPoint p;
                figure->GetPointPos(i, p);
                points.push_back(p);
            }
            shape.push_back(points);
        }
    return shape;
}

bool SameShape(const LetterShape& a, const LetterShape& b) {
    if (a.size() != b.size())
        return false;
    for (size_t f = 0; f < a.size(); ++f) {
        if (a[f].size() != b[f].size())
            return false;
        for (size_t i = 0; i < a[f].size(); ++i)
            if (std::abs(a[f][i].x - b[f][i].x) > 1 || std::abs(a[f][i].y - b[f][i].y) > 1)
                return false;
    }
    return true;
}

} // namespace

TEST_F(GlyphSession, TheUserPunchesALetterEditsItAndSavesIt) {
    // 1. A new font with a template picture of an "A".
    ASSERT_TRUE(S().Start());
    S().Check(S().Frame()->StatusInfo() == AfxLoadString(57345),
              "the status bar of the new font reads \"" + std::string(S().Frame()->StatusInfo().GetString()) + "\"");
    const std::string png = WriteAPicture(S().Folder() + "/a.png");
    S().Step("Load Template Picture", [&] { S().AnswerFileDialog(CmdLoadTemplate, png); });
    CGlyphwrightView* view = S().View();
    CGlyphwrightDoc* doc = S().Doc();
    ASSERT_FALSE(view->TemplateImage().IsEmpty());
    S().Step("zoom to page", [&] { S().Command(CmdZoomPage); });
    const CRect placed = view->TemplateImage().GetPlacedRect();
    // A picture pixel in client pixels.
    auto at = [&](double px, double py) {
        CPoint p(placed.left + int(px * placed.Width() / 300), placed.top + int(py * placed.Height() / 300));
        view->LogicalToDevicePoint(p);
        return p;
    };
    auto figures = [&] { return doc->GetCurrentLetter()->GetFigures().size(); };
    std::vector<LetterShape> steps{ShapeOf(*doc)};
    auto stepDone = [&](const std::string& what) {
        steps.push_back(ShapeOf(*doc));
        S().Check(doc->GetUndoStore().UndoCount() == steps.size() - 1, what + " is not one undo step");
    };

    // 2. Satin column, straight: three rungs across the left stroke, Enter.
    S().Step("punch gallery item 0", [&] { S().ChooseGalleryItem(GalleryPunch, 0); });
    S().Check(S().App()->Values().currentToolId == 4, "the punch gallery did not take the punch tool");
    S().Step("six clicks along the left stroke, Enter", [&] {
        for (double t : {0.25, 0.5, 0.75}) {
            const double cx = 70 + 80 * (1 - t), cy = 280 - 260 * (1 - t);
            S().Click(view, at(cx - 14, cy));
            S().Click(view, at(cx + 14, cy));
        }
        S().Check(S().App()->Values().punchInProgress != 0, "punching is not in progress after the clicks");
        const std::string said = S().Frame()->StatusInfo().GetString();
        S().Check(said.starts_with("Punching: double-click or Enter ends the figure, Backspace takes back a point"),
                  "the status bar does not say how the punched figure ends: \"" + said + "\"");
        S().Key(view, VK_RETURN);
    });
    S().Check(figures() == 1, "the column did not become one figure");
    S().Check(!S().App()->Values().punchInProgress, "punching is still in progress after Enter");
    S().Check(S().Frame()->StatusInfo() == AfxLoadString(57345), "the status bar still speaks of punching after Enter");
    stepDone("the punched column");
    auto* column = dynamic_cast<CFntPunch*>(doc->GetCurrentLetter()->GetFigures()[0].get());
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->GetSewFig().GetSize(), 1);
    S().Check(column->GetSewFig().GetAt(0).GetPoints1().GetSize() == 3 && column->GetSewFig().GetAt(0).GetPoints2().GetSize() == 3,
              "the column has not three rungs");
    S().Step("Stitch Preview", [&] { S().Command(CmdPreview); });
    S().SetPictureWindow([&]() -> CWnd* { return S().Frame()->Preview(); });
    S().Settle();
    {
        const QImage preview = S().Picture();
        int dark = 0;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                dark += qGray(preview.pixel(x, y)) < 100;
        S().Check(dark > 20, "the preview shows no stitches of the column");
    }
    S().SetPictureWindow([&]() -> CWnd* { return S().View(); });
    S().Step("close the preview", [&] { S().Command(CmdPreview); });

    // 3. Curved clicks, edge clicks over the right stroke, a run, Enter.
    S().Step("X, curved clicks; C, edge clicks; V, a run; Enter", [&] {
        S().Key(view, 'X');
        for (double t : {0.2, 0.35}) {
            const double cx = 150 + 80 * t, cy = 20 + 260 * t;
            S().Click(view, at(cx - 16, cy));
            S().Click(view, at(cx + 16, cy));
        }
        S().Key(view, 'C');
        for (double t : {0.6}) {
            const double cx = 150 + 80 * t, cy = 20 + 260 * t;
            S().Click(view, at(cx - 20, cy));
            S().Click(view, at(cx + 20, cy));
        }
        S().Key(view, 'V');
        S().Click(view, at(260, 280));
        S().Key(view, VK_RETURN);
    });
    S().Check(figures() == 2, "the second outline did not become a figure");
    stepDone("the second outline");
    auto* second = dynamic_cast<CFntPunch*>(doc->GetCurrentLetter()->GetFigures()[1].get());
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->GetSewFig().GetSize(), 2);
    const CSewFigSeg& block = second->GetSewFig().GetAt(0);
    S().Check(CSewFigSeg::IsBlock(block.GetType()) && second->GetSewFig().GetAt(1).GetType() == SewFigRun,
              "the outline is not a column followed by a run");
    S().Check(block.GetPoints1().GetSize() == block.GetPoints2().GetSize() && block.GetPoints1().GetSize() > 2,
              "the edge clicks did not give both rails the same new anchors");
    S().Check((block.GetPoints1()[1].m_nFlags & CAnchorPoint::FlagCtrl1) != 0, "the curved clicks made no curve");
    {
        // The anchors the edge clicks added lie on the stroke's edges: dark and light pixels meet
        // beside them in the picture.
        const QImage picture(QString::fromStdString(png));
        int onEdge = 0, added = 0;
        for (const CAnchorPoints* rail : {&block.GetPoints1(), &block.GetPoints2()})
            for (INT_PTR i = 2; i < rail->GetSize(); ++i, ++added) {
                const int px = ((*rail)[i].x - placed.left) * 300 / std::max(1, placed.Width());
                const int py = ((*rail)[i].y - placed.top) * 300 / std::max(1, placed.Height());
                bool dark = false, light = false;
                for (int dy = -4; dy <= 4; ++dy)
                    for (int dx = -4; dx <= 4; ++dx)
                        if (picture.valid(px + dx, py + dy))
                            (qGray(picture.pixel(px + dx, py + dy)) < 128 ? dark : light) = true;
                onEdge += dark && light;
            }
        S().Check(added > 0 && onEdge * 4 >= added * 3, "the edge clicks' anchors do not lie on the stroke's edges");
    }

    // 4. The select tool: click, drag, size, turn, Ctrl+drag copy, Delete.
    S().Step("Select", [&] { S().Command(CmdSelect); });
    auto rung = [&](CFntPunch* f) {
        const CSewFigSeg& s = f->GetSewFig().GetAt(0);
        CPoint p((s.GetPoints1()[1].x + s.GetPoints2()[1].x) / 2, (s.GetPoints1()[1].y + s.GetPoints2()[1].y) / 2);
        f->ObjectToDesign(p);
        view->LogicalToDevicePoint(p);
        return p;
    };
    S().Step("click the column", [&] { S().Click(view, rung(column)); });
    S().Check(view->Selection().size() == 1 && view->Selection().front() == column, "the click did not select the column");
    const CRect before = *column->GetShapeRect();
    S().Step("drag it right", [&] { S().Drag(view, rung(column), rung(column) + CPoint(20, 0)); });
    S().Check(column->GetShapeRect()->left > before.left && column->GetShapeRect()->top == before.top,
              "the drag did not move the column right");
    stepDone("the move");
    auto handle = [&](int code) {
        CRect f = view->GetSelectionBoundRect();
        view->LogicalToDeviceRect(f);
        return code == 6 ? f.BottomRight() : CPoint((f.left + f.right) / 2, f.top - 15);
    };
    const int width = column->GetShapeRect()->Width();
    S().Step("corner handle out", [&] { S().Drag(view, handle(6), handle(6) + CPoint(30, 30)); });
    S().Check(column->GetShapeRect()->Width() > width, "the corner handle did not size the column");
    stepDone("the sizing");
    S().Step("Shift+turn", [&] { S().Drag(view, handle(10), handle(10) + CPoint(60, 10), 8, UiTest::Button::Left, MK_SHIFT); });
    stepDone("the turn");
    S().Step("Ctrl+drag copy", [&] { S().Drag(view, rung(column), rung(column) + CPoint(40, 0), 8, UiTest::Button::Left, MK_CONTROL); });
    S().Check(figures() == 3 && view->Selection().size() == 1 && view->Selection().front() != column,
              "Ctrl+drag did not select a new copy");
    stepDone("the copy");
    S().Step("Delete", [&] { S().Command(32810); });
    S().Check(figures() == 2, "Delete did not remove the copy");
    stepDone("the delete");

    // 5. Point edit: a point dragged, a rung inserted, to curve.
    S().Step("click the column, Point Edit", [&] {
        S().Click(view, rung(column));
        S().Command(CmdPointEdit);
    });
    S().Check(view->PointEditTarget() == column, "the column is not the point-edit target");
    CPoint first;
    column->GetPointPos(0, first);
    view->LogicalToDevicePoint(first);
    // A hand's drag: longer than the 80 ms after which a press and a move are a drag.
    S().Step("drag point 0", [&] { S().Drag(view, first, first + CPoint(0, -16), 4); });
    S().Check(view->IsPointSelected(0), "the dragged point is not selected");
    stepDone("the point drag");
    const int pointsBefore = column->GetPointCount();
    CPoint side1, side2;
    column->GetPointPos(2, side1);
    column->GetPointPos(4, side2);
    CPoint middle((side1.x + side2.x) / 2, (side1.y + side2.y) / 2);
    view->LogicalToDevicePoint(middle);
    S().Step("click between two points of a side", [&] { S().Click(view, middle); });
    S().Check(column->GetPointCount() == pointsBefore + 2, "the click on the side did not insert a rung");
    stepDone("the inserted rung");
    S().Step("To Curve", [&] { S().Command(32781); });
    stepDone("to curve");

    // 6. Ten undos and ten redos give the letter of every step back.
    const size_t last = steps.size() - 1;
    for (size_t k = 1; k <= 10 && k <= last; ++k) {
        S().Step("Undo", [&] { S().Command(ID_EDIT_UNDO); });
        S().Check(SameShape(ShapeOf(*doc), steps[last - k]), "undo " + std::to_string(k) + " is not the letter before");
    }
    for (size_t k = std::min<size_t>(10, last); k >= 1; --k) {
        S().Step("Redo", [&] { S().Command(ID_EDIT_REDO); });
        S().Check(SameShape(ShapeOf(*doc), steps[last - k + 1]), "redo " + std::to_string(k) + " is not the letter after");
    }

    // 7. Copy, the next letter, paste.
    S().Step("Select, click the column, Copy", [&] {
        S().Command(CmdSelect);
        S().Click(view, rung(dynamic_cast<CFntPunch*>(doc->GetCurrentLetter()->GetFigures()[0].get())));
        S().Command(ID_EDIT_COPY);
    });
    const std::vector<BYTE> copied = testsupport::StoreBytes(*view->Selection().front());
    const WORD code = doc->GetCurrentCode();
    S().Step("next letter, Paste", [&] {
        S().Command(CmdNextLetter);
        S().Command(ID_EDIT_PASTE);
    });
    S().Check(doc->GetCurrentCode() != code, "no other letter");
    S().Check(figures() == 1 && testsupport::StoreBytes(*doc->GetCurrentLetter()->GetFigures()[0]) == copied,
              "the pasted figure is not the copied one");
    S().SavePicture("pasted");

    // 8. Saved; the font reader gives the same figures.
    S().Step("previous letter", [&] { S().Command(CmdPrevLetter); });
    const std::vector<std::vector<BYTE>> letterA = LetterRecords(*doc);
    const std::string saved = std::string(S().App()->MyFontFolder().GetString()) + "/Punched.vgf";
    S().Step("Save As Punched.vgf", [&] { S().AnswerFileDialog(ID_FILE_SAVE_AS, saved); });
    CFile file;
    ASSERT_TRUE(file.Open(saved.c_str(), CFile::modeRead));
    CArchive ar(&file, CArchive::load);
    COneLetter read;
    ASSERT_TRUE(fontfile::LoadVgfLetter(ar, 'A', read));
    std::vector<std::vector<BYTE>> readRecords;
    for (const auto& figure : read.GetFigures())
        readRecords.push_back(testsupport::StoreBytes(*figure));
    S().Check(readRecords == letterA, "the saved letter A does not read back with the same figures");
}

// The punch tool's clicks, ends and take-backs over an empty page.
TEST_F(GlyphSession, ThePunchToolsColumnsEndsAndTakeBacks) {
    ASSERT_TRUE(S().Start());
    CGlyphwrightView* view = S().View();
    CGlyphwrightDoc* doc = S().Doc();
    S().Step("zoom to page", [&] { S().Command(CmdZoomPage); });
    auto dev = [&](int x, int y) {
        CPoint p(x, y);
        view->LogicalToDevicePoint(p);
        return p;
    };
    auto figures = [&] { return doc->GetCurrentLetter()->GetFigures().size(); };
    auto* punch = dynamic_cast<glyph::CPunchTool*>(view->Tools().FindTool(glyph::kToolPunch));
    ASSERT_NE(punch, nullptr);
    S().Step("punch gallery item 0", [&] { S().ChooseGalleryItem(GalleryPunch, 0); });

    // L1 R1 L2 R2 L3, Enter: rail 0 is cut to two; one column of two rungs.
    S().Step("L1 R1 L2 R2 L3, Enter", [&] {
        for (CPoint p : {dev(300, 320), dev(360, 320), dev(300, 420), dev(360, 420), dev(300, 520)})
            S().Click(view, p);
        S().Key(view, VK_RETURN);
    });
    ASSERT_EQ(figures(), 1u);
    {
        const CSewFigSeg& s = static_cast<CFntPunch&>(*doc->GetCurrentLetter()->GetFigures()[0]).GetSewFig().GetAt(0);
        S().Check(s.GetPoints1().GetSize() == 2 && s.GetPoints2().GetSize() == 2, "the column has not two rungs");
    }
    // L1 R1, Enter, and a first double click add nothing.
    S().Step("L1 R1, Enter", [&] {
        S().Click(view, dev(500, 320));
        S().Click(view, dev(560, 320));
        S().Key(view, VK_RETURN);
    });
    S().Step("a double click", [&] { S().DoubleClick(view, dev(500, 400)); });
    S().Check(figures() == 1, "a column of one rung or a double click made a figure");
    S().Check(!S().App()->Values().punchInProgress, "punching is still in progress");

    // Backspace on a single anchor ends the outline.
    S().Step("a click, Backspace", [&] {
        S().Click(view, dev(500, 320));
        S().Key(view, VK_BACK);
    });
    S().Check(!S().App()->Values().punchInProgress && punch->Rail(0).GetSize() == 0,
              "Backspace on a single anchor left the outline going");

    // V after two rungs closes the column and starts the run at rail 1's last anchor; a right
    // click opens the column again without that anchor, the next click goes to side 2.
    S().Step("two rungs, V", [&] {
        for (CPoint p : {dev(500, 320), dev(560, 320), dev(500, 420), dev(560, 420)})
            S().Click(view, p);
        S().Key(view, 'V');
    });
    S().Check(punch->Figure().GetSize() == 1 && punch->GetMode() == glyph::CPunchTool::kRun, "V did not close the column");
    S().Check(punch->Rail(0).GetSize() == 1 && CPoint(punch->Rail(0)[0]) == punch->Figure().GetAt(0).GetPoints2()[1],
              "the run does not start at the second rail's last anchor");
    S().Step("right click", [&] { S().Click(view, dev(600, 600), UiTest::Button::Right); });
    S().Check(punch->Figure().GetSize() == 0 && punch->GetMode() == glyph::CPunchTool::kStraight && punch->ClickState() == 3 &&
                  punch->Rail(0).GetSize() == 2 && punch->Rail(1).GetSize() == 1,
              "the right click did not open the column again without its last second-side point");
    S().Step("side 2, Enter", [&] {
        S().Click(view, dev(570, 430));
        S().Key(view, VK_RETURN);
    });
    S().Check(figures() == 2, "the reopened column was not finished");

    // Collinear curved clicks give handles at the thirds.
    S().Step("X, three rungs on straight rails, Enter", [&] {
        S().Key(view, 'X');
        for (int y : {320, 420, 520}) {
            S().Click(view, dev(650, y));
            S().Click(view, dev(700, y));
        }
        S().Key(view, VK_RETURN);
    });
    ASSERT_EQ(figures(), 3u);
    {
        const CAnchorPoints& rail = static_cast<CFntPunch&>(*doc->GetCurrentLetter()->GetFigures()[2]).GetSewFig().GetAt(0).GetPoints1();
        const CPoint a = rail[0], b = rail[1];
        const CPoint third(a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3);
        S().Check(std::abs(rail[0].m_ctrl2.x - third.x) <= 1 && std::abs(rail[0].m_ctrl2.y - third.y) <= 1,
                  "collinear curved clicks do not give the thirds");
    }
    // Curved clicks on two circles about (450, 450), radii 200 and 150: each piece's middle lies
    // on its circle (the thirds would put it at 141 and 106).
    S().Step("X, three rungs on two circles, Enter", [&] {
        S().Key(view, 'X');
        const CPoint clicks[] = {{250, 450}, {300, 450}, {450, 250}, {450, 300}, {650, 450}, {600, 450}};
        for (CPoint p : clicks)
            S().Click(view, dev(p.x, p.y));
        S().Key(view, VK_RETURN);
    });
    ASSERT_EQ(figures(), 4u);
    {
        const CSewFigSeg& seg = static_cast<CFntPunch&>(*doc->GetCurrentLetter()->GetFigures()[3]).GetSewFig().GetAt(0);
        const CAnchorPoints* rails[2] = {&seg.GetPoints1(), &seg.GetPoints2()};
        const double radii[2] = {200, 150};
        for (int side = 0; side < 2; ++side) {
            const CAnchorPoints& rail = *rails[side];
            ASSERT_EQ(rail.GetSize(), 3);
            for (int i = 0; i + 1 < 3; ++i) {
                const CPoint p0 = rail[i], p1 = rail[i + 1];
                const double mx = (p0.x + 3.0 * rail[i].m_ctrl2.x + 3.0 * rail[i + 1].m_ctrl1.x + p1.x) / 8;
                const double my = (p0.y + 3.0 * rail[i].m_ctrl2.y + 3.0 * rail[i + 1].m_ctrl1.y + p1.y) / 8;
                const double r = std::hypot(mx - 450, my - 450);
                S().Check(std::abs(r - radii[side]) <= 6, "a curved piece's middle is off its circle");
            }
        }
    }
    S().Check(doc->GetUndoStore().UndoCount() == 4, "each punched figure is not one undo step");

    // Scroll bars with an outline going: the rubber line comes off the screen before the picture
    // moves, so that the scrolled view equals a fresh painting with the rubber line drawn again.
    S().Step("Ctrl+wheel away", [&] {
        CRect client;
        view->GetClientRect(&client);
        S().Wheel(view, client.CenterPoint(), 120, MK_CONTROL);
    });
    S().Step("a click", [&] { S().Click(view, dev(420, 500)); });
    for (const int bar : {SB_VERT, SB_HORZ}) {
        const CPoint pointer = dev(470, 520);
        S().Step("a move", [&] { S().Move(view, pointer); });
        const int before = view->GetScrollPos(bar);
        S().Step("the scroll bar one line on", [&] { S().ClickScrollArrow(view, bar == SB_VERT, true); });
        S().Check(view->GetScrollPos(bar) > before, "the scroll bar did not scroll");
        S().Step("the same move", [&] { S().Move(view, pointer); });
        const QImage scrolled = S().Picture();
        S().Step("painted afresh, the same move", [&] {
            // no user path: the window system repaints the whole view, as when it is uncovered
            view->Invalidate(TRUE);
            view->UpdateWindow();
            S().Move(view, pointer);
        });
        S().Check(S().Picture() == scrolled, "the scroll carried the punch feedback along");
    }
    S().Step("Backspace", [&] { S().Key(view, VK_BACK); });
}

// The letter's edit commands on the ribbon: duplicate, cut and paste, where paste is offered, a
// flip, Delete on an adjusted template picture, and undo back to the select tool.
TEST_F(GlyphSession, TheLettersEditCommands) {
    ASSERT_TRUE(S().Start());
    CGlyphwrightView* view = S().View();
    CGlyphwrightDoc* doc = S().Doc();
    S().Step("zoom to page", [&] { S().Command(CmdZoomPage); });
    auto dev = [&](int x, int y) {
        CPoint p(x, y);
        view->LogicalToDevicePoint(p);
        return p;
    };
    auto figures = [&] { return doc->GetCurrentLetter()->GetFigures().size(); };
    S().Step("punch two columns", [&] {
        S().ChooseGalleryItem(GalleryPunch, 0);
        for (int x : {300, 500}) {
            for (CPoint p : {dev(x, 320), dev(x + 50, 320), dev(x, 500), dev(x + 50, 520)})
                S().Click(view, p);
            S().Key(view, VK_RETURN);
        }
    });
    ASSERT_EQ(figures(), 2u);
    S().Step("Select, Select All, Duplicate", [&] {
        S().Command(CmdSelect);
        S().Command(CmdSelectAll);
        S().Command(32774);
    });
    S().Check(figures() == 4 && view->Selection().size() == 2 && view->Selection().front() == doc->GetCurrentLetter()->GetFigures()[2].get(),
              "Duplicate did not add and select two copies");
    const size_t steps = doc->GetUndoStore().UndoCount();
    S().Step("Undo", [&] { S().Command(ID_EDIT_UNDO); });
    S().Check(figures() == 2 && doc->GetUndoStore().UndoCount() == steps - 1, "one undo did not remove both copies");

    S().Step("Select All, Cut", [&] {
        S().Command(CmdSelectAll);
        S().Command(ID_EDIT_CUT);
    });
    S().Check(figures() == 0, "Cut left figures");
    S().Check(S().IsCommandEnabled(ID_EDIT_PASTE), "Paste is not offered after Cut");
    const size_t afterCut = doc->GetUndoStore().UndoCount();
    S().Step("Paste", [&] { S().Command(ID_EDIT_PASTE); });
    S().Check(figures() == 2 && view->Selection().size() == 2 && doc->GetUndoStore().UndoCount() == afterCut + 1,
              "Paste did not bring both figures back as one further step");
    S().Step("Point Edit", [&] { S().Command(CmdPointEdit); });
    S().Check(!S().IsCommandEnabled(ID_EDIT_PASTE), "Paste is offered with the point edit tool");
    S().Step("Select", [&] { S().Command(CmdSelect); });
    S().PickLetter(32);
    S().Check(!S().IsCommandEnabled(ID_EDIT_PASTE), "Paste is offered on the space letter");
    S().PickLetter('A');

    // A flip about the centre of the selection's shape box.
    CFntObj* first = doc->GetCurrentLetter()->GetFigures()[0].get();
    // Clicks on its first and last rungs, far enough apart not to make a double click.
    auto onRung = [&](int k) {
        CPoint a, b;
        first->GetPointPos(k, a);
        first->GetPointPos(k + 1, b);
        return dev((a.x + b.x) / 2, (a.y + b.y) / 2);
    };
    S().Step("click on empty space, click the first, Flip Vertically", [&] {
        S().Click(view, dev(820, 820));
        S().Click(view, onRung(0));
        S().Command(32813);
    });
    S().Check(view->Selection().size() == 1 && view->Selection().front() == first,
              "the click did not select the first figure alone");
    {
        const CRect box = *first->GetShapeRect();
        CPoint top;
        first->GetPointPos(0, top);
        S().Check(std::abs(top.y - box.bottom) <= 1, "the flip did not turn the column upside down about its centre");
    }

    // Undo with the punch tool current and a selection left: the select tool again.
    S().Step("punch tool, Undo", [&] {
        S().ChooseGalleryItem(GalleryPunch, 0);
        S().Command(ID_EDIT_UNDO);
    });
    S().Check(S().App()->Values().currentToolId == glyph::kToolSelect, "undo with the punch tool did not take the select tool");

    // Delete while the template picture is adjusted removes the picture alone.
    const std::string png = WriteLetterPicture("letter.png");
    S().Step("Load Template Picture, Delete", [&] {
        S().AnswerFileDialog(CmdLoadTemplate, png);
        S().Command(32810);
    });
    S().Check(view->TemplateImage().IsEmpty() && view->TemplateMode() == CEmbImage::kHidden, "Delete did not remove the picture");
    S().Check(figures() == 2, "Delete on the picture removed figures");

    // The select tool: empty space clears unless Ctrl; Ctrl press and release deselects; Shift
    // keeps a move horizontal.
    S().Step("Select All, Ctrl+click on empty space", [&] {
        S().Command(CmdSelectAll);
        S().Click(view, dev(820, 820), UiTest::Button::Left, MK_CONTROL);
    });
    S().Check(view->Selection().size() == 2, "a Ctrl+click on empty space changed the selection");
    S().Step("click on empty space", [&] { S().Click(view, dev(820, 820)); });
    S().Check(view->Selection().empty(), "a click on empty space kept the selection");
    S().Step("click the first, Ctrl+click it", [&] {
        S().Click(view, onRung(0));
        S().Click(view, onRung(2), UiTest::Button::Left, MK_CONTROL);
    });
    S().Check(view->Selection().empty(), "Ctrl+click on the selected figure did not deselect it");
    const CRect box = *first->GetShapeRect();
    S().Step("click the first, Shift+drag (10, 3)", [&] {
        S().Click(view, onRung(0));
        S().Drag(view, onRung(2), onRung(2) + CPoint(10, 3), 8, UiTest::Button::Left, MK_SHIFT);
    });
    S().Check(first->GetShapeRect()->top == box.top && first->GetShapeRect()->left > box.left,
              "a Shift+drag of (10, 3) did not move only horizontally");

    // With the grid snapping, a move puts one of the frame's sides on a grid line on each axis.
    S().Step("Snap to Grid, drag the first by (23, 17)", [&] {
        S().Command(CmdSnapGrid);
        S().Drag(view, onRung(2), onRung(2) + CPoint(23, 17));
    });
    {
        const int d = GlyphView::GridSpacing(view->GridIndex());
        const CRect r = *first->GetShapeRect();
        auto onX = [&](int x) { return (x - 450) % d == 0; };
        auto onY = [&](int y) { return (y - 600) % d == 0; };
        S().Check((onX(r.left) || onX(r.right)) && (onY(r.top) || onY(r.bottom)) && r.left > box.left,
                  "a snapped move did not bring the frame onto the grid");
        S().Check(r.Width() == box.Width() && r.Height() == box.Height(), "a snapped move changed the frame's size");
    }
    S().Step("Snap to Grid off", [&] { S().Command(CmdSnapGrid); });
    S().Check(!view->SnapGrid(), "snapping stayed on");

    // Point edit: a click that shakes by a pixel within 80 ms selects and does not move.
    S().Step("Point Edit", [&] { S().Command(CmdPointEdit); });
    CPoint p2;
    first->GetPointPos(2, p2);
    const CPoint at = dev(p2.x, p2.y);
    const size_t before = doc->GetUndoStore().UndoCount();
    // A quick hand: the press, the shake and the release follow each other within a few
    // milliseconds. The clock stands still through them, so a machine slowed by other work
    // does not stretch the hand's own timing past the 80 ms.
    S().Step("a shaking click on point 2", [&] {
        UiTest::TickClock quickHand;
        S().Press(view, at);
        S().Move(view, at + CPoint(1, 0), MK_LBUTTON);
        S().Release(view, at + CPoint(1, 0));
    });
    CPoint after;
    first->GetPointPos(2, after);
    S().Check(view->IsPointSelected(2) && after == p2 && doc->GetUndoStore().UndoCount() == before,
              "a quick click moved the point or did not select it");
}
