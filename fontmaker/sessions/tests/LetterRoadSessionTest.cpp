// The font maker's road of letters: a TrueType face chosen and shown behind "A", converted into a
// figure, letters picked from the popup and typed into it, the letter set edited in the character
// map, letters browsed, the figures reordered in the sewing-order dialog, and the font saved into
// the user's "MyFont" for the editor (CTest runs it with the editor's half on the same home).
#include "fontmaker/sessions/GlyphSession.h"

#include "fontmaker/parts/GlyphIds.h"
#include "fontmaker/app/GlyphwrightApp.h"
#include "fontmaker/commands/EditCmds.h"
#include "fontmaker/frame/EditMapDlg.h"
#include "fontmaker/view/FilmDialog.h"
#include "fontmaker/frame/LetterBrowser.h"
#include "fontmaker/frame/MainFrame.h"
#include "fontmaker/frame/SelLetterDlg.h"
#include "fontmaker/view/SelectTtfDlg.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/model/tests/FontMakerTestSupport.h"
#include "fontmaker/view/GlyphwrightView.h"

#include "shared/letters/FntObj.h"
#include "shared/letters/FontFile.h"
#include "shared/letters/OneLetter.h"

#include "platform/core/files/File.h"
#include "platform/resources/ResourceStrings.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/testing/CompanionProgram.h"
#include "platform/ui/testing/Hand.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QToolTip>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace GlyphIds;

namespace {

// A drop-down list's item chosen as the user chooses it: the list dropped down, the item clicked.
void ChooseListItem(CGlyphSession& s, CWnd& dialog, int id, int index) {
    s.ChooseControlItem(dialog, id, index);
}

// Finds where a face stands in the picker's list by comparing the names stored as item data; an
// item with null data is passed over. The result goes to ChooseListItem as a list position without
// a check in between, so callers need the face to be installed: -1 means that no item carries the
// name.
int FaceIndex(CSelectTtfDlg& dialog, const CString& face) {
    for (int i = 0; i < dialog.m_FontPicker.GetCount(); ++i)
        if (const auto* name = static_cast<const CString*>(dialog.m_FontPicker.GetItemDataPtr(i)); name && *name == face)
            return i;
    return -1;
}

// Finds the cell number of a letter in the grid's present order, which is what CellCentre and
// Letters() take. The number holds until letters are added or removed, so look it up again after
// an edit. -1 means the grid does not show the letter; of two equal codes the first would win.
int LetterIndex(CLetterGridDlg& grid, WORD code) {
    for (size_t i = 0; i < grid.Letters().size(); ++i)
        if (grid.Letters()[i].code == code)
            return int(i);
    return -1;
}

// Dark pixels of the view's picture inside the letter rectangle.
int DarkPixels(CGlyphSession& s, CRect letter) {
    // The rectangle comes in logical units, while the picture is made of device pixels, so both
    // corners are converted with the view's present zoom and scroll before counting.
    CPoint a = letter.TopLeft(), b = letter.BottomRight();
    s.View()->LogicalToDevicePoint(a);
    s.View()->LogicalToDevicePoint(b);
    const QImage picture = s.Picture();
    int dark = 0;
    // The bounds are clamped to the picture, so a rectangle partly out of view counts just its
    // visible part, and one wholly outside gives 0. The right and bottom edges are excluded. A
    // pixel is dark when its grey value is below 80.
    for (int y = std::max(0, a.y); y < std::min(picture.height(), b.y); ++y)
        for (int x = std::max(0, a.x); x < std::min(picture.width(), b.x); ++x)
            if (qGray(picture.pixel(x, y)) < 80)
                ++dark;
    return dark;
}

// The window's own picture beside the session's (a dialog is a window of its own).
void SaveWindowPicture(CGlyphSession& s, CWnd* window, const std::string& name) {
    // A null window is skipped, so a caller may pass what it looked up without testing it first.
    if (window)
        UiTest::Grab(window).save(QString::fromStdString(s.OutputFolder() + "/" + name + ".png"));
}

// The whole road; the font is saved as "Session" into the user's MyFont.
void DriveTheRoad(CGlyphSession& s) {
    // ASSERT_TRUE returns from this function alone, not from the test that called it, so the
    // caller still goes on to stop the session. The later s.Check calls report and carry on,
    // except where a handler returns early.
    ASSERT_TRUE(s.Doc());
    CGlyphwrightView* view = s.View();
    CGlyphwrightDoc* doc = s.Doc();
    // Every conversion and picture below needs this face. Without it FaceIndex would give -1 and
    // the road would fail at many later steps, so it ends here with the real reason.
    ASSERT_TRUE(view->TrueTypeFonts().FindFace("DejaVu Sans")) << "DejaVu Sans is not installed";

    // 1. The template face: DejaVu Sans, bold.
    s.OnNextDialog([&](CWnd& dialog) {
        // The handler is set before the command in the step below, because that command opens the
        // dialog the handler works on. A dialog of another type makes the cast null; the early
        // return then keeps picker from being used.
        auto* picker = dynamic_cast<CSelectTtfDlg*>(&dialog);
        if (!s.Check(picker != nullptr, "the TrueType dialog did not open"))
            return;
        s.Check(picker->m_FontPicker.GetCount() == int(view->TrueTypeFonts().FaceList().size()), "the picker does not list every face");
        // Windows gives the vertical variant of a font a name that starts with "@". Such faces
        // would draw turned glyphs, so the list must not contain them.
        for (int i = 0; i < picker->m_FontPicker.GetCount(); ++i)
            if (const auto* name = static_cast<const CString*>(picker->m_FontPicker.GetItemDataPtr(i)))
                s.Check(name->Left(1) != "@", "the picker offers a vertical face");
        ChooseListItem(s, dialog, CSelectTtfDlg::kFacePicker, FaceIndex(*picker, "DejaVu Sans"));
        // The style box is chosen by position: 0 is regular, 1 italic and 2 bold, as the checks of
        // TemplateStyle in this file expect.
        ChooseListItem(s, dialog, CSelectTtfDlg::kStyleBox, 2);
        SaveWindowPicture(s, &dialog, "truetype-dialog");
        s.ClickControl(dialog, IDOK);
    });
    s.Step("Choose TrueType Template", [&] { s.Command(CmdTemplateFont); });
    s.Check(view->IsTrueTypeTemplate() && view->TemplateFace() == "DejaVu Sans" && view->TemplateStyle() == 2,
            "the bold DejaVu Sans is not the template");
    s.Check(view->TemplateMode() == 0, "the glyph is not shown black");
    s.Settle();
    // Points at the letter that is current now. Step 3 moves on to B, so the pointer is fetched
    // again before it is used in the second half.
    COneLetter* a = doc->GetCurrentLetter();
    // A new letter starts with its limits at 300 and 600. One of the two moving is enough here,
    // since a glyph could by chance end exactly on the other.
    s.Check(a->m_Left != 300 || a->m_Right != 600, "the limits did not follow the glyph");
    // The page centre is 450, halfway between 300 and 600. The left limit must lie between 150 and
    // 450 and the right one between 450 and 750, which is wide enough for the width of a bold A
    // without fixing exact font metrics.
    s.Check(a->m_Left < 450 && a->m_Right > 450 && a->m_Left > 150 && a->m_Right < 750, "the glyph's limits are not around the centre");
    s.Check(DarkPixels(s, CRect(300, 300, 600, 600)) > 200, "the glyph is not drawn behind the letter");
    s.SavePicture("truetype-template-A");

    // 2. The conversion: one figure in the band, one undo step.
    s.Step("Convert TrueType Letter", [&] { s.Command(CmdConvertTrueType); });
    s.Check(a->GetFigures().size() == 1, "the conversion did not add one figure");
    // The count is absolute, not compared with an earlier one, so it also shows that choosing the
    // template face left no undo step of its own.
    s.Check(doc->GetUndoStore().UndoCount() == 1, "the conversion is not one undo step");
    // The check above reports a missing figure but does not stop, so front() is guarded against an
    // empty list.
    if (!a->GetFigures().empty()) {
        // The y axis grows downward here, so bottom is the larger value and lies near the base
        // line at 600. For the centre, a box from 330 to 560 has its middle at 445, 5 away from
        // 450 and well within the 60 allowed.
        const CRect box = *a->GetFigures().front()->GetBoundRect();
        s.Check(box.bottom <= 620 && box.bottom >= 560 && box.top >= 250 && box.top < 400, "the figure does not sit in the band");
        s.Check(std::abs((box.left + box.right) / 2 - 450) < 60, "the figure is not centred on the page");
        s.Check(view->Selection().size() == 1, "the new figure is not selected");
    }
    s.Settle();
    s.SavePicture("truetype-converted-A");

    // 3. The popup: "B" picked and converted; a typed letter added, an existing one refused.
    s.PickLetter('B');
    s.Step("Convert TrueType Letter (B)", [&] { s.Command(CmdConvertTrueType); });
    s.Check(doc->GetCurrentLetter()->GetFigures().size() == 1, "B was not converted");
    // The same command opens the popup when it is closed and closes it when it is open, so the
    // number of ElementLetter commands decides the state the later steps find.
    s.Step("the letter control opens the popup again", [&] { s.Command(ElementLetter); });
    // The pointer is good while the popup is open. After the closing step below, the frame is
    // asked again and popup itself is not touched.
    CSelLetterDlg* popup = s.Frame()->LetterPopup();
    if (s.Check(popup != nullptr, "the popup did not open again")) {
        // Each shown letter needs a tool tip of its own, so the two counts have to agree.
        s.Check(popup->ToolCount() == int(popup->Letters().size()), "not every shown letter has its tip");
        s.Settle();
        SaveWindowPicture(s, popup, "letter-popup");
        s.Step("type \u00c4 and add it", [&] {
            s.TypeIntoControl(*popup, CLetterGridDlg::kEdit, "\u00c4x");
            s.ClickControl(*popup, CLetterGridDlg::kAdd);
        });
        s.Check(doc->HasCode(0xC4), "the typed letter was not added");
        s.Check(popup->Letters().size() == 64, "the popup does not show the added letter");
        // The answer is prepared before the step, because the message comes up during the click on
        // Add and has to be answered while that click is still being handled.
        s.AnswerMessage("already", IDOK);
        s.Step("type A, which the font has", [&] {
            s.TypeIntoControl(*popup, CLetterGridDlg::kEdit, "A");
            s.ClickControl(*popup, CLetterGridDlg::kAdd);
        });
        s.Check(s.TakeMessages().size() == 1, "no message for a letter the font has");
        // The popup closes when another window is activated, as the preview does in a later test.
        // Its own message box is also another window, so this shows that it is excepted.
        s.Check(s.Frame()->LetterPopup() == popup, "the popup closed over its own message");
        s.Step("the letter control closes the popup", [&] { s.Command(ElementLetter); });
        s.Check(s.Frame()->LetterPopup() == nullptr, "the popup is still open");
    }

    // 4. The character map: three letters typed and added, "0" marked and removed.
    s.OnNextDialog([&](CWnd& dialog) {
        auto* map = dynamic_cast<CEditMapDlg*>(&dialog);
        if (!s.Check(map != nullptr, "the character map did not open"))
            return;
        // "0" marked and removed; the space is never marked.
        s.Click(&map->Grid(), map->CellCentre(LetterIndex(*map, '0')));
        // The index is looked up for each use instead of being kept, since the removal further
        // down shifts the cells after "0".
        s.Click(&map->Grid(), map->CellCentre(LetterIndex(*map, 32)));
        s.Check(!map->Letters()[size_t(LetterIndex(*map, 32))].marked, "the space was marked");
        // "0" is still marked after the click on the space, so Remove must be enabled; had the
        // second click replaced the mark, it would be disabled.
        s.Check(dialog.GetDlgItem(CEditMapDlg::kRemove)->IsWindowEnabled(), "Remove is disabled with a letter marked");
        s.Settle();
        SaveWindowPicture(s, &dialog, "character-map");
        s.ClickControl(dialog, CEditMapDlg::kRemove);
        s.Check(LetterIndex(*map, '0') < 0, "the marked letter was not removed");
        // Three letters typed and added after the others, marked as new.
        s.TypeIntoControl(dialog, CLetterGridDlg::kEdit, "\u00c5\u00c6\u00c7");
        s.ClickControl(dialog, CLetterGridDlg::kAdd);
        // The popup showed 64 letters. One is removed and three are added, so 64 - 1 + 3 = 66.
        s.Check(map->Letters().size() == 66, "the three letters were not added");
        // The new letters come at the end in the order typed, not sorted in, so the last one is
        // 0xC7, the third character of the typed text.
        s.Check(map->Letters().back().code == 0xC7 && map->Letters().back().marked, "the added letters are not appended and marked");
        s.ClickControl(dialog, IDOK);
    });
    s.Step("Edit Letter Set", [&] { s.Command(CmdLetterSet); });
    // Looked at after OK has closed the dialog: the edits were made on the map's own list of
    // letters, and this shows that they reached the document.
    s.Check(doc->HasCode(0xC5) && doc->HasCode(0xC6) && doc->HasCode(0xC7), "the character map's letters are not in the font");
    s.Check(!doc->HasCode('0'), "the removed letter is still in the font");

    // 5. The browser: a double click on "A" makes it current.
    s.OnNextDialog([&](CWnd& dialog) {
        auto* browser = dynamic_cast<CBrowseDlg*>(&dialog);
        if (!s.Check(browser != nullptr && browser->m_nEntries >= 3, "the letter browser did not open with the letters"))
            return;
        int entry = -1;
        for (int i = 0; i < browser->m_nEntries; ++i)
            if (browser->m_pEntries[i].code == 'A')
                entry = i;
        // The cell's rectangle is in the coordinates of the browser's area, so the double click
        // below goes to Area() and not to the dialog. An empty rectangle would mean that the cell
        // is not on view and cannot be hit.
        const CRect cell = browser->CellOf(entry);
        s.Check(!cell.IsRectEmpty(), "A's cell is not drawn");
        s.Settle();
        SaveWindowPicture(s, &dialog, "letter-browser");
        // No button is clicked in this handler: the double click by itself has to choose the
        // letter and end the dialog.
        s.DoubleClick(&browser->Area(), cell.CenterPoint());
    });
    s.Step("Browse Letters", [&] { s.Command(CmdBrowseLetters); });
    s.Check(doc->GetCurrentCode() == 'A', "the double click did not go to A");

    // Two more conversions add after the figure and extend the selection.
    s.Step("Convert TrueType Letter twice", [&] {
        s.Command(CmdConvertTrueType);
        s.Command(CmdConvertTrueType);
    });
    a = doc->GetCurrentLetter();
    s.Check(a->GetFigures().size() == 3, "the conversions did not add after the figure");
    // Three figures now exist and two of them are selected. The first conversion of the pair
    // starts a new selection and the second adds to it, so the figure from step 2 stays out.
    s.Check(view->Selection().size() == 2, "the second conversion did not extend the selection");

    // 6. The sewing order: frame 2 to the start, one undo step.
    std::vector<CFntObj*> before;
    // Plain pointers to the figures in their old order; the letter keeps ownership. Comparing
    // addresses afterwards shows that the same objects were moved, not copies put in their place,
    // so the pointers are compared and not followed.
    for (const auto& f : a->GetFigures())
        before.push_back(f.get());
    // Taken just before the dialog, since the conversions above have added steps of their own;
    // afterwards the count must be larger by exactly one.
    const size_t steps = doc->GetUndoStore().UndoCount();
    s.OnNextDialog([&](CWnd& dialog) {
        auto* film = dynamic_cast<CFilmDialog*>(&dialog);
        if (!s.Check(film != nullptr && film->Strip() && film->Strip()->FrameCount() == 3, "the sewing-order dialog has not three frames"))
            return;
        CFilmWindow& strip = *film->Strip();
        // Frames are 60 wide with a gap of 10, so frame i starts at 10 + 70 * i: index 1 starts at
        // 80 and ends at 140. Three frames make a strip of 10 + 3 * 70 = 220.
        s.Check(strip.VisibleRect(1) == CRect(80, 10, 140, 70) && strip.TotalWidth() == 220, "the frames are not laid out");
        s.Check(!dialog.GetDlgItem(IDOK)->IsWindowEnabled(), "OK is enabled before a move");
        // Frame() counts from 0, so this is the frame the messages call frame 2. Its point is
        // relative to the frame itself, and 30, 30 is its middle.
        s.Click(strip.Frame(1), CPoint(30, 30));
        s.Check(view->HighlightOutlines().size() == 1, "the view does not outline the selected figure");
        s.Settle();
        SaveWindowPicture(s, &dialog, "sewing-order");
        s.SavePicture("sewing-order-view");
        s.ClickControl(dialog, CFilmDialog::kToStart);
        s.Check(dialog.GetDlgItem(IDOK)->IsWindowEnabled(), "OK is not enabled after a move");
        s.ClickControl(dialog, IDOK);
    });
    s.Step("Sewing Order", [&] { s.Command(CmdSewingOrder); });
    // Moving the second of three to the start gives the old positions 2, 1, 3, hence before[1]
    // first and before[0] after it.
    s.Check(a->GetFigures().size() == 3 && a->GetFigures()[0].get() == before[1] && a->GetFigures()[1].get() == before[0],
            "frame 2 did not go to the start");
    s.Check(doc->GetUndoStore().UndoCount() == steps + 1, "the new order is not one undo step");
    // The mode and its outlines belong to the open dialog, so closing it has to clear both.
    s.Check(!view->IsSewingOrderMode() && view->HighlightOutlines().empty(), "the view stayed in the sewing-order mode");

    // 7. Saved as "Session" into the user's MyFont.
    const std::string saved = std::string(s.App()->MyFontFolder().GetString()) + "/Session.vgf";
    // No separate command is sent: AnswerFileDialog is given the command's id together with the
    // path to answer with.
    s.Step("Save As Session.vgf", [&] { s.AnswerFileDialog(ID_FILE_SAVE_AS, saved); });
    s.Check(std::filesystem::is_regular_file(saved), "the font was not saved into MyFont");
}

} // namespace

// GoogleTest leaves out a suite whose name starts with DISABLED_ unless disabled tests are asked
// for, so an ordinary run passes it by. Asked for without the shared folder, it skips. The saved
// font stays in that folder after the session stops, for the editor's half to open.
TEST(DISABLED_ForTheEditor, TheUsersTrueTypeLettersAreSavedIntoMyFont) {
    const char* home = std::getenv("SESSION_SHARED_HOME");
    if (!home || !*home)
        GTEST_SKIP() << "run by CTest with SESSION_SHARED_HOME";
    // The folder is removed with all it holds and made anew, so that no font or setting of an
    // earlier run is found. The variable must therefore name a folder meant for these runs alone.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    CGlyphSession s("ForTheEditor", home);
    // Turns what the session reports into GoogleTest failures. ADD_FAILURE does not leave the
    // function, so one failed check still lets the following steps run.
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(s.Start());
    DriveTheRoad(s);
    s.Stop();
}

namespace {

// Gives each test a session of its own, made but not yet started: the tests call Start themselves,
// because one of them first has to write a font file and pass its path.
class LetterDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The name is made of suite and test, for example
        // "LetterDialogs.PopupBrowserAndSewingOrderAtTheirEdges", so each test of the fixture has
        // a different one.
        m_pSession = std::make_unique<CGlyphSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    CGlyphSession& S() { return *m_pSession; }

    // The template face chosen in the dialog (regular).
    void ChooseFace(const CString& face, int style) {
        S().OnNextDialog([&, face, style](CWnd& dialog) {
            auto* picker = dynamic_cast<CSelectTtfDlg*>(&dialog);
            if (!S().Check(picker != nullptr, "the TrueType dialog did not open"))
                return;
            ChooseListItem(S(), dialog, CSelectTtfDlg::kFacePicker, FaceIndex(*picker, face));
            ChooseListItem(S(), dialog, CSelectTtfDlg::kStyleBox, style);
            // OK is disabled when the choice equals the template already set. A click on a
            // disabled button would leave the dialog open, so Cancel closes it; the template is
            // then the wanted one anyway.
            if (dialog.GetDlgItem(IDOK)->IsWindowEnabled())
                S().ClickControl(dialog, IDOK);
            else
                S().ClickControl(dialog, IDCANCEL);
        });
        S().Step("Choose TrueType Template", [&] { S().Command(CmdTemplateFont); });
    }

    // Made in SetUp, where the name of the running test is known, and destroyed with the fixture
    // object, so no test of this fixture stops its session itself.
    std::unique_ptr<CGlyphSession> m_pSession;
};

} // namespace

// Goes through one session in a fixed order, each part resting on the state left by the one
// before: no template, a picture, a face in place of the picture, another style, then the hidden
// and the shown glyph on letter B.
TEST_F(LetterDialogs, TheTrueTypeDialogWaitsForARealChange) {
    ASSERT_TRUE(S().Start());
    CGlyphwrightView* view = S().View();
    // A face that is not installed selects the first, which becomes the dialog's face.
    S().OnNextDialog([&](CWnd& dialog) {
        auto* picker = dynamic_cast<CSelectTtfDlg*>(&dialog);
        if (!S().Check(picker != nullptr, "the TrueType dialog did not open"))
            return;
        S().Check(picker->m_FontPicker.GetCurSel() == 0, "the first face is not selected");
        S().Check(picker->m_strFace == CString(view->TrueTypeFonts().FaceList().front().lfFaceName), "the first face is not the dialog's");
        // Without a template any face is a change, so OK is enabled at once. The later opening,
        // with a face already set, expects the opposite.
        S().Check(dialog.GetDlgItem(IDOK)->IsWindowEnabled(), "OK is disabled without a template");
        S().ClickControl(dialog, IDCANCEL);
    });
    S().Step("Choose TrueType Template", [&] { S().Command(CmdTemplateFont); });
    S().Check(!view->IsTrueTypeTemplate(), "Cancel set a template");

    // A picture shown: choosing a face removes it and shows the glyph in black.
    CEmbImage& image = view->TemplateImage();
    const std::string png = S().Folder() + "/grey.png";
    {
        QImage picture(120, 120, QImage::Format_RGB32);
        picture.fill(QColor(90, 90, 90));
        ASSERT_TRUE(picture.save(QString::fromStdString(png), "PNG"));
    }
    S().Step("Load Template Picture, the slider to 2", [&] {
        // The slider is moved away from 0 after the picture is loaded, so that the return to mode
        // 0 below can be put down to the choice of a face.
        S().AnswerFileDialog(CmdLoadTemplate, png);
        S().MoveRibbonSlider(SliderTemplate, 2);
    });
    S().Check(!image.IsEmpty() && image.GetDisplayMode() == 2, "the picture is not shown in mode 2");
    ChooseFace("DejaVu Sans", 0);
    // Face and picture exclude each other: setting the face has to empty the image as well as
    // change the mode. The image is a reference into the view, so it shows the new state without
    // being fetched again.
    S().Check(view->IsTrueTypeTemplate() && image.IsEmpty() && view->TemplateMode() == 0, "the face did not replace the picture");
    // With the face set, OK waits: the same face again keeps it disabled; a new style enables it.
    S().OnNextDialog([&](CWnd& dialog) {
        auto* picker = dynamic_cast<CSelectTtfDlg*>(&dialog);
        if (!S().Check(picker != nullptr, "the TrueType dialog did not open"))
            return;
        S().Check(!dialog.GetDlgItem(IDOK)->IsWindowEnabled(), "OK is enabled before a change");
        ChooseListItem(S(), dialog, CSelectTtfDlg::kFacePicker, FaceIndex(*picker, "DejaVu Sans"));
        S().Check(!dialog.GetDlgItem(IDOK)->IsWindowEnabled(), "the same face enabled OK");
        ChooseListItem(S(), dialog, CSelectTtfDlg::kStyleBox, 1);
        S().Check(dialog.GetDlgItem(IDOK)->IsWindowEnabled(), "a new style did not enable OK");
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Choose TrueType Template again", [&] { S().Command(CmdTemplateFont); });
    S().Check(view->TemplateStyle() == 1, "the italic style was not taken");
    // The sample text depends on the character set: a Japanese face shows kana and kanji beside
    // the Latin letters, while a Western one shows Latin letters alone.
    S().Check(CFontBmpComboBox::SampleOf(SHIFTJIS_CHARSET) == CStringW(u"Aaあぁアァ亜宇") &&
                  CFontBmpComboBox::SampleOf(ANSI_CHARSET) == CStringW(u"AaBbYyZz"),
              "the samples are not the face's");

    // Display mode 4: the glyph is not drawn, but the band is filled and the limits follow it:
    // the next letter, new with its limits at 300 and 600, takes its glyph's.
    S().Step("template hidden, the next letter", [&] {
        // The template is hidden before the move to the next letter. In the other order B would
        // get its limits while the glyph was still shown, and the hidden case would not be tried.
        S().Command(CmdTemplateMode4);
        S().Command(CmdNextLetter);
    });
    S().Settle();
    COneLetter* b = S().Doc()->GetCurrentLetter();
    ASSERT_TRUE(b);
    S().Check(S().Doc()->GetCurrentCode() == 'B', "the next letter is not B");
    // Both limits must have moved, unlike the check in DriveTheRoad, where one was enough.
    S().Check(b->m_Left != 300 && b->m_Right != 600, "the hidden template did not move the limits");
    // Inside the band between its lines.
    S().Check(DarkPixels(S(), CRect(b->m_Left + 5, 320, b->m_Right - 5, 440)) < 20,
              "the hidden glyph is drawn");
    // Limits the user set stay: the width lines dragged by their grips below the page.
    auto grip = [&](int x) {
        // The grip is found in two units: x and 900 are logical, so they follow the zoom, and the
        // 5 added after the conversion are device pixels downward.
        CPoint p(x, 900);
        view->LogicalToDevicePoint(p);
        return p + CPoint(0, 5);
    };
    S().Step("Select, the width lines dragged out to 280 and 620", [&] {
        S().Command(CmdSelect);
        // Both drags are worked out when they run, from the limits as they stand then, so the
        // right line is gripped where it is after the left one was moved.
        S().Drag(view, grip(b->m_Left), grip(280));
        S().Drag(view, grip(b->m_Right), grip(620));
    });
    // The mouse moves in whole device pixels, which convert back to logical units with some
    // rounding, so 3 units either way are allowed. m_bRead must be set too; from then on the
    // template is expected to leave these limits alone.
    S().Check(std::abs(b->m_Left - 280) <= 3 && std::abs(b->m_Right - 620) <= 3 && b->m_bRead,
              "the drags did not set the limits to 280 and 620");
    // The limits actually reached, which may differ from 280 and 620 by up to 3, so that the
    // comparison after showing the template can be exact.
    const int left = b->m_Left, right = b->m_Right;
    S().Step("template shown", [&] { S().Command(CmdTemplateMode0); });
    S().Settle();
    S().Check(b->m_Left == left && b->m_Right == right, "the template moved fixed limits");
    // The same kind of rectangle as for the hidden glyph: 5 units inside the width lines and
    // between the band's lines, so that no guide line is counted. Fewer than 20 dark pixels meant
    // hidden; more than 200 mean drawn.
    S().Check(DarkPixels(S(), CRect(left + 5, 320, right - 5, 440)) > 200, "the glyph is not drawn");
}

// The letter grids take a person's click on a cell: the popup picks the letter, the letter set
// marks a letter for removal and unmarks it again, and never the space.
TEST_F(LetterDialogs, TheLetterGridsTakeAClickOnACell) {
    ASSERT_TRUE(S().Start());
    CGlyphwrightDoc* doc = S().Doc();
    S().PickLetter('C');
    S().PickLetter(32);
    S().Check(S().Frame()->RibbonLetterText() == AfxLoadString(208),
              "the letter control does not name the picked space");
    S().PickLetter('A');
    // Set once the dialog has been recognised. "B" would be in the font even if the handler had
    // not run, so without this flag the last check could pass with nothing tried.
    bool shown = false;
    S().OnNextDialog([&](CWnd& dialog) {
        auto* map = dynamic_cast<CEditMapDlg*>(&dialog);
        if (!S().Check(map != nullptr, "the letter set did not open"))
            return;
        shown = true;
        CWnd* remove = dialog.GetDlgItem(CEditMapDlg::kRemove);
        // Both indexes can be kept here, because this test changes marks alone and leaves the list
        // of letters as it is.
        const int b = LetterIndex(*map, 'B'), space = LetterIndex(*map, 32);
        if (!S().Check(b >= 0 && space >= 0 && remove, "the letter set shows no B or no space"))
            return;
        S().Click(&map->Grid(), map->CellCentre(b));
        S().Check(map->Letters()[size_t(b)].marked && remove->IsWindowEnabled(),
                  "a click on B did not mark it");
        // A click toggles the mark. With B the one marked letter, taking its mark away leaves
        // nothing to remove, so the button has to be disabled again.
        S().Click(&map->Grid(), map->CellCentre(b));
        S().Check(!map->Letters()[size_t(b)].marked && !remove->IsWindowEnabled(),
                  "a second click on B did not unmark it");
        S().Click(&map->Grid(), map->CellCentre(space));
        S().Check(!map->Letters()[size_t(space)].marked, "a click marked the space");
        S().ClickControl(dialog, IDCANCEL);
    });
    S().Step("Edit Letter Set", [&] { S().Command(CmdLetterSet); });
    S().Check(shown && doc->HasCode('B'), "the letter set did not open, or its Cancel changed the font");
}

// The hand sees what a person sees: a click on the view where the letter popup lies over it
// reaches neither window, and the session's report names the popup's grid that is in the way.
TEST_F(LetterDialogs, AClickOnTheViewUnderThePopupFailsWithThePopupsName) {
    ASSERT_TRUE(S().Start());
    CGlyphwrightView* view = S().View();
    // The zoom tool is chosen so that a click which does reach the view has an effect that can be
    // measured; the test then reads ZoomX to tell whether it arrived.
    S().Step("the zoom-in tool", [&] { S().ChooseGalleryItem(GalleryZoom, 0); });
    const int zoom = view->ZoomX();
    S().Step("the letter control opens the popup", [&] { S().Command(ElementLetter); });
    CSelLetterDlg* popup = S().Frame()->LetterPopup();
    ASSERT_TRUE(popup);
    CRect grid, client;
    popup->Grid().GetWindowRect(&grid);
    // The middle of the popup's grid goes from screen to view coordinates. The check that it lies
    // inside the view's client area matters: outside it the click would fail for another reason,
    // and the test would prove nothing.
    CPoint covered = grid.CenterPoint();
    view->ScreenToClient(&covered);
    view->GetClientRect(&client);
    ASSERT_TRUE(client.PtInRect(covered)) << "the popup does not lie over the view";
    std::vector<std::string> heard;
    // For this one step a report is the expected result, so it is collected instead of failing the
    // test. The usual reporter is put back straight afterwards, since the collecting one refers to
    // the local vector and would swallow real failures.
    S().SetReporter([&](const std::string& message) { heard.push_back(message); });
    S().Step("a click on the view under the popup", [&] { S().Click(view, covered); });
    S().SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_EQ(heard.size(), 1u);
    const std::string inTheWay = UiTest::Hand::Describe(WidgetOfWindow(&popup->Grid()));
    EXPECT_NE(heard[0].find("shows " + inTheWay + " instead"), std::string::npos) << heard[0];
    EXPECT_NE(inTheWay.find("(id 221)"), std::string::npos) << inTheWay;
    S().Check(view->ZoomX() == zoom, "the covered click zoomed the view");
    S().Check(S().Frame()->LetterPopup() == popup && S().Doc()->GetCurrentCode() == 'A',
              "the covered click reached the popup");
    // Beside the popup the same click reaches the view.
    S().Step("the letter control closes the popup, a click on the view", [&] {
        // The popup is closed first and the same point is clicked again, so the popup is all that
        // differs between the two clicks.
        S().Command(ElementLetter);
        S().Click(view, covered);
    });
    // A smaller ZoomX means a closer view, so zooming in lowers the value.
    S().Check(view->ZoomX() < zoom, "the click on the uncovered view did not zoom it");
}

TEST_F(LetterDialogs, PopupBrowserAndSewingOrderAtTheirEdges) {
    ASSERT_TRUE(S().Start());
    CGlyphwrightDoc* doc = S().Doc();
    ChooseFace("DejaVu Sans", 0);
    S().Step("Convert four times", [&] {
        for (int i = 0; i < 4; ++i)
            S().Command(CmdConvertTrueType);
    });
    COneLetter* a = doc->GetCurrentLetter();
    ASSERT_EQ(a->GetFigures().size(), 4u);

    // The popup: a click past the last letter keeps it; another window's activation closes it.
    S().Step("the letter control opens the popup", [&] { S().Command(ElementLetter); });
    CSelLetterDlg* popup = S().Frame()->LetterPopup();
    ASSERT_TRUE(popup);
    // Three cells past the last letter: a place on the grid that belongs to no letter.
    S().Step("click past the last letter", [&] { S().Click(&popup->Grid(), popup->CellCentre(int(popup->Letters().size()) + 3)); });
    S().Check(S().Frame()->LetterPopup() == popup, "a click past the last letter closed the popup");
    S().Check(popup->GetMatrixCharAtCursor() == 0 || popup->GetMatrixCharAtCursor() >= 32, "the tip's letter is not checked");
    // Opening the preview takes activation away from the popup, which has to close it. The same
    // command sent again further down closes the preview.
    S().Step("the stitch preview window opens and becomes the active window",
             [&] { S().Command(CmdPreview); });
    S().Check(S().Frame()->Preview() != nullptr, "the stitch preview did not open");
    S().Check(S().Frame()->LetterPopup() == nullptr, "the popup stayed open after losing activation");
    S().Step("the stitch preview closed", [&] { S().Command(CmdPreview); });
    // The letter control names the two spaces by strings 208 and 209.
    const WORD code = doc->GetCurrentCode();
    S().PickLetter(32);
    S().Check(S().Frame()->RibbonLetterText() == AfxLoadString(208), "the space is not named");
    S().Step("the letter control opens the popup, the wide space typed and added", [&] {
        S().Command(ElementLetter);
        // The popup is asked for after the command that opens it, and nothing is typed if it did
        // not open. The second ElementLetter in this step closes it again.
        if (CSelLetterDlg* open = S().Frame()->LetterPopup()) {
            S().TypeIntoControl(*open, CLetterGridDlg::kEdit, "\u3000");
            S().ClickControl(*open, CLetterGridDlg::kAdd);
        }
        S().Command(ElementLetter);
    });
    // The wide space has to be in the font before the next line can pick it from the popup.
    S().Check(doc->HasCode(0x3000), "the wide space was not added");
    S().PickLetter(0x3000);
    S().Check(S().Frame()->RibbonLetterText() == AfxLoadString(209), "the wide space is not named");
    // Back to the letter the test began with: the figures held through a, which the sewing order
    // below rearranges, belong to that letter.
    S().PickLetter(code);

    // The browser: a click beside the cells clears the selection and disables OK.
    S().OnNextDialog([&](CWnd& dialog) {
        auto* browser = dynamic_cast<CBrowseDlg*>(&dialog);
        if (!S().Check(browser != nullptr, "the browser did not open"))
            return;
        S().Check(!browser->ScrollBarShown(), "the scroll bar is shown for one row");
        S().Click(&browser->Area(), browser->CellOf(0).CenterPoint());
        S().Check(browser->m_nSelected == 0 && dialog.GetDlgItem(IDOK)->IsWindowEnabled(), "the click did not select");
        CRect area;
        browser->Area().GetClientRect(&area);
        // The lower right corner, 20 pixels in from both edges, is free of cells as long as the
        // letters fill one short row.
        S().Click(&browser->Area(), CPoint(area.right - 20, area.bottom - 20));
        S().Check(browser->m_nSelected == -1 && !dialog.GetDlgItem(IDOK)->IsWindowEnabled(), "the click beside did not clear");
        S().ClickControl(dialog, IDCANCEL);
    });
    S().Step("Browse Letters", [&] { S().Command(CmdBrowseLetters); });

    // The sewing order: ranges and toggles, the ends disabling their buttons, a drag.
    CWinApp* app = AfxGetApp();
    // no user path: a stored width below any the dialog takes, as an outside edit leaves it
    app->WriteProfileInt(SysenvSection, "FilmDialogWidth", 50);
    // The order before the drag, kept as addresses to find each figure again afterwards.
    std::vector<CFntObj*> before;
    for (const auto& f : a->GetFigures())
        before.push_back(f.get());
    S().OnNextDialog([&](CWnd& dialog) {
        auto* film = dynamic_cast<CFilmDialog*>(&dialog);
        if (!S().Check(film != nullptr && film->Strip(), "the sewing-order dialog did not open"))
            return;
        CRect client, cancel;
        dialog.GetClientRect(&client);
        dialog.GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
        dialog.ScreenToClient(&cancel);
        // Cancel is the rightmost button, with 8 pixels to its right. The stored width of 50 is
        // smaller than that layout needs, so the dialog must open at the width of its controls
        // instead.
        S().Check(client.Width() == cancel.right + 8, "a small stored width did not open at the laid-out width");
        CFilmWindow& strip = *film->Strip();
        // Returns the selected frames as numbers from 1, as the user counts them, while Frame()
        // counts from 0: index 1 is reported as 2.
        auto selected = [&] {
            std::vector<int> out;
            for (int i = 0; i < strip.FrameCount(); ++i)
                if (strip.Frame(i)->IsSelected())
                    out.push_back(i + 1);
            return out;
        };
        S().Click(strip.Frame(1), CPoint(30, 30));
        // The plain click on frame 2 is where the range starts, and Shift on frame 4 takes in all
        // between: 2, 3, 4. Ctrl on frame 3 then takes out that one and leaves 2 and 4.
        S().Click(strip.Frame(3), CPoint(30, 30), UiTest::Button::Left, MK_SHIFT);
        S().Check(selected() == std::vector<int>({2, 3, 4}), "Shift+click did not select 2 to 4");
        S().Click(strip.Frame(2), CPoint(30, 30), UiTest::Button::Left, MK_CONTROL);
        S().Check(selected() == std::vector<int>({2, 4}), "Ctrl+click did not leave 2 and 4");
        S().Click(strip.Frame(0), CPoint(30, 30));
        S().Click(strip.Frame(1), CPoint(30, 30), UiTest::Button::Left, MK_CONTROL);
        // Frames 1 and 2 already stand at the start as a block, so moving them earlier would
        // change nothing; the two moves toward the end still would.
        S().Check(!dialog.GetDlgItem(CFilmDialog::kToStart)->IsWindowEnabled() &&
                      !dialog.GetDlgItem(CFilmDialog::kEarlier)->IsWindowEnabled() &&
                      dialog.GetDlgItem(CFilmDialog::kLater)->IsWindowEnabled() &&
                      dialog.GetDlgItem(CFilmDialog::kToEnd)->IsWindowEnabled(),
                  "frames 1 and 2 do not disable the moves to the start");
        // Frame 1 alone dragged just past frame 3's centre goes after frame 3.
        S().Click(strip.Frame(0), CPoint(30, 30), UiTest::Button::Left, MK_CONTROL);
        S().Click(strip.Frame(1), CPoint(30, 30), UiTest::Button::Left, MK_CONTROL);
        // The two Ctrl clicks have taken frames 1 and 2 out of the selection, so this plain click
        // starts from none and leaves frame 1 by itself for the drag.
        S().Click(strip.Frame(0), CPoint(30, 30));
        S().Check(selected() == std::vector<int>({1}), "frame 1 is not alone selected");
        // Above the frames, so that the strip itself has the pointer.
        const CPoint to(strip.VisibleRect(2).CenterPoint().x + 5, 5);
        // The drag begins on the frame with a first move of 15 pixels, and the further moves go to
        // the strip. With the strip unscrolled, frame 3 has its centre at 180, so the pointer
        // passes from 175 to 185 and crosses it before the release.
        S().Press(strip.Frame(0), CPoint(30, 30));
        S().Move(strip.Frame(0), CPoint(45, 30), MK_LBUTTON);
        S().Move(&strip, to - CPoint(10, 0), MK_LBUTTON);
        S().Move(&strip, to, MK_LBUTTON);
        S().Release(&strip, to);
        S().Check(dialog.GetDlgItem(IDOK)->IsWindowEnabled(), "the drag did not enable OK");
        // Resting on a button: its string's first line in the status bar, the second as the tip.
        CWnd* toStart = dialog.GetDlgItem(CFilmDialog::kToStart);
        // Two moves to slightly different points, as a hand makes them while coming to rest. The
        // tip appears after a delay, so it is waited for, up to 5 seconds.
        S().Move(toStart, CPoint(5, 5));
        S().Move(toStart, CPoint(6, 6));
        S().WaitUntil("the button's tip", [] { return QToolTip::isVisible(); }, 5000);
        S().Check(QToolTip::text() == "To the start", "the tip is not the string's second line");
        S().Check(std::string(S().Frame()->StatusInfo().GetString()) == "Move the selected figures to the start",
                  "the status bar does not show the string's first line");
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Sewing Order", [&] { S().Command(CmdSewingOrder); });
    // Frame 1 set down after frame 3 gives the old order 2, 3, 1, 4, so the old first figure is
    // now at index 2.
    S().Check(a->GetFigures()[2].get() == before[0] && a->GetFigures()[0].get() == before[1], "frame 1 was not dragged after frame 3");

    // Ten figures make the strip wider than the dialog: a rubber band from above the frames, then
    // one dragged past the right edge, which scrolls the strip while the mouse stays out there.
    S().Step("Convert six more", [&] {
        for (int i = 0; i < 6; ++i)
            S().Command(CmdConvertTrueType);
    });
    ASSERT_EQ(a->GetFigures().size(), 10u);
    S().OnNextDialog([&](CWnd& dialog) {
        auto* film = dynamic_cast<CFilmDialog*>(&dialog);
        if (!S().Check(film != nullptr && film->Strip(), "the sewing-order dialog did not open"))
            return;
        CFilmWindow& strip = *film->Strip();
        auto selected = [&] {
            std::vector<int> out;
            for (int i = 0; i < strip.FrameCount(); ++i)
                if (strip.Frame(i)->IsSelected())
                    out.push_back(i + 1);
            return out;
        };
        CRect client;
        strip.GetClientRect(&client);
        // Ten frames take 10 + 10 * 70 = 710 pixels. If the strip were as wide as that, nothing
        // could scroll and the rest of this handler would have no meaning.
        if (!S().Check(strip.TotalWidth() > client.Width(), "ten frames fit the strip"))
            return;
        const CPoint start(5, 5);
        // The band starts above and left of the first frame, which begins at 10, 10. It ends 2
        // pixels past frame 2, at 142, and below the frames, whose bottom is 70. Frame 3 starts at
        // 150 and is not touched.
        const CPoint band(strip.VisibleRect(1).right + 2, 75);
        S().Press(&strip, start);
        S().Move(&strip, band, MK_LBUTTON);
        S().Release(&strip, band);
        S().Check(selected() == std::vector<int>({1, 2}), "the band did not select frames 1 and 2");
        S().Check(strip.ScrollOffset() == 0, "a band inside the strip scrolled it");

        // Counts the frames whose centre is in view before any scrolling. The band that scrolls
        // must later select more than this number, which it can do just by reaching frames that
        // were out of view.
        int visible = 0;
        while (visible < strip.FrameCount() && strip.VisibleRect(visible).CenterPoint().x < client.right)
            ++visible;
        const CPoint outside(client.right + 20, 75);
        S().Press(&strip, start);
        S().Move(&strip, outside, MK_LBUTTON);
        // The pointer is not moved during the wait: the strip has to scroll by itself while the
        // button is held outside. The repeated move after it lets the band take in the place
        // scrolled to before the release.
        S().WaitUntil("the strip scrolls while the band is past its edge", [&] { return strip.ScrollOffset() > 0; }, 5000);
        S().Move(&strip, outside, MK_LBUTTON);
        S().Release(&strip, outside);
        const std::vector<int> chosen = selected();
        S().Check(strip.ScrollOffset() > 0, "the band past the edge did not scroll");
        S().Check(!chosen.empty() && chosen.front() == 1 && int(chosen.size()) > visible,
                  "the scrolled band did not reach from frame 1 past the frames first in view");

        // Frame 1 dragged past the right edge: the strip scrolls to its end under the held
        // pointer, and the frame goes after the last one, where the pointer now points.
        S().DragScrollThumb(&strip, false, 0);
        S().Settle();
        // The figure identifies what is dragged. After the move its frame stands at another index,
        // so the index alone could not tell where it went.
        CFntObj* first = strip.Frame(0)->Figure();
        S().Click(&strip, start); // an empty band clears the selection
        S().Click(strip.Frame(0), CPoint(30, 30));
        S().Check(selected() == std::vector<int>({1}), "frame 1 is not alone selected");
        S().Press(strip.Frame(0), CPoint(30, 30));
        S().Move(strip.Frame(0), CPoint(45, 30), MK_LBUTTON);
        S().Move(&strip, outside, MK_LBUTTON);
        // The furthest offset at which the strip's right end meets the window's right edge.
        const int end = strip.TotalWidth() - client.Width();
        S().WaitUntil("the strip scrolls to its end while the drag is past its edge",
                      [&] { return strip.ScrollOffset() >= end; }, 5000);
        // One pixel further, so that a real move arrives after the scrolling has ended and the
        // place to drop is worked out from the final offset.
        S().Move(&strip, outside + CPoint(1, 0), MK_LBUTTON);
        S().Release(&strip, outside + CPoint(1, 0));
        S().Check(strip.Frame(strip.FrameCount() - 1)->Figure() == first, "the frame dragged past the edge is not the last");
        S().Check(dialog.GetDlgItem(IDOK)->IsWindowEnabled(), "the drag past the edge did not enable OK");
        // Cancel: the new order was checked in the strip, and the letter's own figures are not
        // looked at afterwards.
        S().ClickControl(dialog, IDCANCEL);
    });
    S().Step("Sewing Order of ten", [&] { S().Command(CmdSewingOrder); });
}

TEST_F(LetterDialogs, ASewingOrderWiderThanTheScrollRange) {
    // A letter of 480 figures: its strip is 33,610 pixels wide, more than a scroll range holds.
    COneLetter wide;
    // The figures are 10 wide and step by 5 through 60 places, then start over: figure 0 spans 300
    // to 310, figure 59 spans 595 to 605, and figure 60 is at 300 again. So 480 figures stay
    // within an ordinary letter's area.
    for (int i = 0; i < 480; ++i)
        wide.AddFigure(TestFigure(CRect(300 + i % 60 * 5, 300, 310 + i % 60 * 5, 600)));
    fontfile::UserFontHeader header;
    // Makes W the letter the font opens with, so GetCurrentLetter below gives the wide one without
    // picking it.
    header.currentCode = 'W';
    const std::vector<BYTE> bytes =
        fontfile::MakeUserFontBytes(fontfile::kUserFormat80, header, fontfile::UserFontTemplate{}, {{'W', &wide}});
    const std::string path = S().Folder() + "/Wide.vgf";
    {
        // The inner block closes the file before the session opens it.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), UINT(bytes.size()));
    }
    ASSERT_TRUE(S().Start({path}));
    // A reference to the letter's own list, not a copy, so after OK it shows the new order. The
    // address of the last figure is kept beside it to recognise that figure at the front.
    const auto& figures = S().Doc()->GetCurrentLetter()->GetFigures();
    ASSERT_EQ(figures.size(), 480u);
    CFntObj* last = figures.back().get();
    const size_t steps = S().Doc()->GetUndoStore().UndoCount();

    S().OnNextDialog([&](CWnd& dialog) {
        auto* film = dynamic_cast<CFilmDialog*>(&dialog);
        if (!S().Check(film != nullptr && film->Strip() && film->Strip()->FrameCount() == 480,
                       "the sewing-order dialog has not 480 frames"))
            return;
        CFilmWindow& strip = *film->Strip();
        // 480 frames at 70 pixels each and the first gap: 480 * 70 + 10 = 33610.
        S().Check(strip.TotalWidth() == 33610, "the strip is not 33,610 pixels wide");
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        // 33610 is more than the 32767 a signed 16-bit value holds, so the scroll range must be
        // smaller than the strip, and thumb positions must be converted to pixel offsets.
        S().Check(strip.GetScrollInfo(SB_HORZ, &info, SIF_ALL) && info.nMax <= 32767, "the scroll range outgrew 16 bits");
        CRect client, inside, stripRect;
        strip.GetClientRect(&client);
        dialog.GetClientRect(&inside);
        strip.GetWindowRect(&stripRect);
        dialog.ScreenToClient(&stripRect);
        S().Check(stripRect.left == 5 && stripRect.right == inside.right - 5, "the strip does not fit the dialog's width");
        auto placed = [&](int i) {
            // Gives where a frame's window really is, in the strip's coordinates. VisibleRect
            // gives where the layout puts it; the two may differ for a frame far out of view.
            CRect r;
            strip.Frame(i)->GetWindowRect(&r);
            strip.ScreenToClient(&r);
            return r;
        };
        S().Check(placed(0) == CRect(10, 10, 70, 70), "the first frame is not at 10");
        // By the layout the last frame would start at 10 + 479 * 70 = 33540. Its window is kept
        // just 100 pixels beyond the edge instead, out of sight but at a small coordinate.
        S().Check(placed(479).left == client.Width() + 100, "a far frame is not parked beyond the right edge");

        // The thumb to the end: the last frame in view, the first parked before the left edge.
        S().DragScrollThumb(&strip, false, strip.GetScrollLimit(SB_HORZ));
        S().Settle();
        // One step of the thumb can stand for more than one pixel in a range this long, so the
        // offset may miss the exact end by up to 2.
        S().Check(std::abs(strip.ScrollOffset() - (33610 - client.Width())) <= 2, "the end of the range is not the strip's end");
        const CRect end = strip.VisibleRect(479);
        S().Check(placed(479) == end && end.right <= client.right && end.left > 0, "the last frame is not in view at the end");
        // A frame is 60 wide, so parked at -200 it ends at -140 and shows nothing.
        S().Check(placed(0).left == -200, "a far frame is not parked before the left edge");
        const QImage picture = UiTest::Grab(&strip);
        int dark = 0;
        // The number is drawn by the strip under the frame, so the rows searched begin at the
        // frame's bottom and go on for one text height, clamped to the picture.
        for (int y = end.bottom; y < std::min(picture.height(), end.bottom + film->TextHeight()); ++y)
            for (int x = std::max(0, end.left); x < std::min(picture.width(), end.right); ++x)
                dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
        S().Check(dark > 0, "the last frame's number is not drawn under it");
        SaveWindowPicture(S(), &dialog, "sewing-order-wide");

        // The last figure to the start, sewn first after OK.
        S().Click(strip.Frame(479), CPoint(30, 30));
        S().ClickControl(dialog, CFilmDialog::kToStart);
        // The strip stays scrolled to its end after the move, so the frame now in first place is
        // parked on the left like the first one before it.
        S().Check(strip.Frame(0)->Figure() == last && placed(0).left == -200, "the last frame did not go to the start");
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Sewing Order", [&] { S().Command(CmdSewingOrder); });
    S().Check(figures.front().get() == last, "the last figure is not sewn first");
    S().Check(S().Doc()->GetUndoStore().UndoCount() == steps + 1, "the new order is not one undo step");
}

// The font maker as the editor's companion, in the editor's session's folders: the user font
// "Session" of its MyFont (which the running editor lists) opened from the command line, its
// letter B made from the TrueType face and the font saved over it; then it notes when it saved
// ("font-saved": the time in SteadyMilliseconds) and ends through its own exit. Run by the
// editor's sessions only.
TEST(DISABLED_BesideTheEditor, ALetterIsAddedToTheEditorsFont) {
    const std::string folder = UiTest::CompanionFolder();
    if (folder.empty())
        GTEST_SKIP() << "run by the editor's sessions";
    CGlyphSession s("BesideTheEditor.ALetterIsAddedToTheEditorsFont", folder);
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    // The path is put together here because Start needs it on the command line, before there is an
    // application that could be asked for its MyFont folder.
    const std::string font = folder + "/data/Morvane Industries, Ltd./Veldora/9.0/MyFont/Session.vgf";
    ASSERT_TRUE(std::filesystem::is_regular_file(font)) << "the editor's font is not in MyFont";
    ASSERT_TRUE(s.Start({font}));
    s.Check(std::string(s.Doc()->GetPathName().GetString()) == font, "the editor's font was not opened");
    ASSERT_TRUE(s.View()->TrueTypeFonts().FindFace("DejaVu Sans")) << "DejaVu Sans is not installed";
    s.OnNextDialog([&](CWnd& dialog) {
        auto* picker = dynamic_cast<CSelectTtfDlg*>(&dialog);
        if (!s.Check(picker != nullptr, "the TrueType dialog did not open"))
            return;
        ChooseListItem(s, dialog, CSelectTtfDlg::kFacePicker, FaceIndex(*picker, "DejaVu Sans"));
        // No style is chosen, since OK is already enabled when no template was set before.
        s.ClickControl(dialog, IDOK);
    });
    s.Step("Choose TrueType Template", [&] { s.Command(CmdTemplateFont); });
    s.Step("the letter control opens the popup", [&] { s.Command(ElementLetter); });
    CSelLetterDlg* popup = s.Frame()->LetterPopup();
    ASSERT_TRUE(popup != nullptr) << "the letter popup did not open";
    // B has to be added to the font before PickLetter can choose it. The popup is closed in
    // between, because the letter control would otherwise find it open.
    s.Step("type B and add it", [&] {
        s.TypeIntoControl(*popup, CLetterGridDlg::kEdit, "B");
        s.ClickControl(*popup, CLetterGridDlg::kAdd);
    });
    s.Check(s.Doc()->HasCode('B'), "B was not added to the font");
    s.Step("the letter control closes the popup", [&] { s.Command(ElementLetter); });
    s.PickLetter('B');
    s.Step("Convert TrueType Letter (B)", [&] { s.Command(CmdConvertTrueType); });
    s.Check(s.Doc()->GetCurrentLetter()->GetFigures().size() == 1, "B was not converted");
    // Save goes without a file dialog, because the font was opened from its path and is written
    // back there.
    s.Step("Save", [&] { s.Command(ID_FILE_SAVE); });
    // The note is written under another name and then renamed, so that whoever waits for
    // "font-saved" finds it complete. The stream is a temporary that closes at the end of its
    // statement, before the rename. It comes after Save, so the file's presence means that the
    // save command has run.
    std::ofstream(folder + "/font-saved.part") << UiTest::SteadyMilliseconds();
    std::filesystem::rename(folder + "/font-saved.part", folder + "/font-saved");
    s.Stop();
}
