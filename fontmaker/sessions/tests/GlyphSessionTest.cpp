// The font maker's scripted sessions: the real Glyphwright started headless; a new font with "A"
// on its page, the letters changed, a template picture loaded, moved and lightened, the zoom
// tools, the wheel and the pan, the grid, the stitch preview, the font saved into the user's
// "MyFont" folder and opened again from the recent list; a second start; the placement after a
// restart.
#include "fontmaker/sessions/GlyphSession.h"

#include "fontmaker/app/GlyphIds.h"
#include "fontmaker/app/GlyphwrightApp.h"
#include "fontmaker/frame/MainFrame.h"
#include "fontmaker/frame/PreviewWindow.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/view/GlyphwrightView.h"

#include "shared/controls/MyRibbonSlider.h"
#include "shared/letters/FontFile.h"
#include "shared/letters/OneLetter.h"
#include "shared/shell/SplashDlg.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"
#include "platform/framework/Keys.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/WndClass.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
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
    void TearDown() override { m_pSession.reset(); }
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

    std::unique_ptr<CGlyphSession> m_pSession;
};

bool Near(const QColor& c, int r, int g, int b, int tolerance = 12) {
    return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance && std::abs(c.blue() - b) <= tolerance;
}

} // namespace

TEST_F(GlyphSession, TheUserMakesAFontWithATemplateAndSavesIt) {
    // 1. The start: the splash, the frame, a new font with "A" on its page.
    ASSERT_TRUE(S().Start());
    S().Check(S().Frame()->Splash() != nullptr, "no splash window at the start");
    ASSERT_TRUE(S().Doc());
    S().Check(S().Doc()->GetCurrentCode() == 'A', "the new font does not show A");
    S().Check(S().Frame()->RibbonLetterText() == "U+0041", "the letter control does not show A");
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
    S().Step("template slider to 1", [&] {
        auto* slider = dynamic_cast<CMyMFCRibbonSlider*>(S().Frame()->Ribbon().FindByID(SliderTemplate, FALSE));
        if (!S().Check(slider != nullptr, "no template slider"))
            return;
        slider->SetPosAndRemember(1, TRUE);
        S().Command(SliderTemplate);
    });
    S().Check(image.GetDisplayMode() == 3, "slider position 1 is not display mode 3");
    S().Settle();
    const QColor light = At(CPoint(430, 420));
    S().Check(light.green() > 120, "the picture is not lighter at slider position 1");

    // 4. Zoom: the gallery's zoom-in click, a rectangle, Ctrl+wheel, zoom to page, the pan.
    S().Step("zoom in from the gallery", [&] { S().ChooseGalleryItem(GalleryZoom, 0); });
    S().Check(S().App()->Values().currentToolId == 2, "the zoom gallery did not take the zoom-in tool");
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
    S().Step("Ctrl+wheel away", [&] { UiTest::Wheel(S().View(), client.CenterPoint(), 120, MK_CONTROL); });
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

    // Reopened from the recent list after a new font, the picture is back.
    S().Step("New", [&] { S().Command(ID_FILE_NEW); });
    S().Check(S().View()->TemplateImage().IsEmpty(), "a new font kept the template picture");
    S().Step("the first recent font", [&] { S().Command(ID_FILE_MRU_FILE1); });
    S().Check(std::string(S().Doc()->GetPathName().GetString()) == saved, "the recent font was not opened");
    S().Check(!S().View()->TemplateImage().IsEmpty(), "the template picture did not come back with the font");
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

TEST_F(GlyphSession, ThePlacementComesBackAfterARestart) {
    ASSERT_TRUE(S().Start());
    WINDOWPLACEMENT first{};
    first.length = sizeof(first);
    S().Frame()->GetWindowPlacement(&first);
    S().Check(CRect(first.rcNormalPosition) == CRect(50, 0, 910, 700), "the first start is not at (50, 0)-(910, 700)");
    const CRect moved(60, 40, 1000, 760);
    S().Step("move the window", [&] {
        S().Frame()->SetWindowPos(nullptr, moved.left, moved.top, moved.Width(), moved.Height(), SWP_NOZORDER);
    });
    const std::string folder = S().Folder();
    S().Stop();
    {
        CGlyphSession again("ThePlacementComesBackAfterARestart.again", folder);
        again.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        ASSERT_TRUE(again.Start());
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        again.Frame()->GetWindowPlacement(&placement);
        again.Check(CRect(placement.rcNormalPosition) == moved, "the window did not come back where it was");
        again.Stop();
    }
    {
        CGlyphSession third("ThePlacementComesBackAfterARestart.third", folder);
        third.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        ASSERT_TRUE(third.Start());
        // The frame writes its placement as it closes: "max" 1 from the maximised window.
        third.Frame()->ShowWindow(SW_SHOWMAXIMIZED);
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
    S().Check(S().View()->GetScrollPosition() == CPoint(0, 0), "fully zoomed out the view is scrolled");
    {
        UiTest::Beeps beeps;
        S().Step("Ctrl+wheel toward the user", [&] { UiTest::Wheel(S().View(), client.CenterPoint(), -120, MK_CONTROL); });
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
    S().Doc()->SetModifiedFlag(FALSE);
    auto slide = [&](int position) {
        auto* slider = dynamic_cast<CMyMFCRibbonSlider*>(S().Frame()->Ribbon().FindByID(SliderTemplate, FALSE));
        if (!S().Check(slider != nullptr, "no template slider"))
            return;
        slider->SetPosAndRemember(position, TRUE);
        S().Command(SliderTemplate);
    };
    S().Step("slider to 4 with the template hidden", [&] { slide(4); });
    S().Check(S().View()->TemplateMode() == 0 && !S().Doc()->IsModified(), "mode 0 from hidden marked the font");
    S().Step("slider to 0", [&] { slide(0); });
    S().Check(S().View()->TemplateMode() == 4 && S().Doc()->IsModified(), "mode 4 from a shown template did not mark the font");
    // The space letter has no punching and no point editing.
    S().Check(S().IsCommandEnabled(CmdPointEdit) && S().IsCommandEnabled(GalleryPunch), "A has no point edit or punch");
    S().Step("go to the space letter", [&] { S().Doc()->GoToSpaceLetter(); });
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
    // The frame's smallest size.
    MINMAXINFO info{};
    S().Frame()->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    S().Check(info.ptMinTrackSize.x == 650 && info.ptMinTrackSize.y == 550, "the frame's smallest size is not 650 x 550");
    // The About box and the customisation sheet with the style page open and close.
    bool aboutShown = false;
    S().OnNextDialog([&](CWnd& dialog) {
        aboutShown = true;
        S().ClickControl(dialog, IDOK);
    });
    S().Step("About", [&] { S().Command(ID_APP_ABOUT); });
    S().Check(aboutShown, "the About box did not open");
    bool sheetShown = false;
    S().OnNextDialog([&](CWnd& sheet) {
        sheetShown = true;
        S().ClickControl(sheet, IDCANCEL);
    });
    S().Step("Customise", [&] { S().Command(CmdCustomise); });
    S().Check(sheetShown, "the customisation sheet did not open");
    // A waiting command says so plainly.
    S().AnswerMessage("later version", IDOK);
    S().Step("Sewing Order", [&] { S().Command(CmdLetterSet); });
    S().Check(!S().Messages().empty(), "the waiting command said nothing");
}

TEST_F(GlyphSession, AFontOnTheCommandLineOpensAfterTheNewOne) {
    // A font of ours with the letters 32 and 'K', 'K' current.
    COneLetter space, k;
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
