// The lettering sessions: "Hello" placed with the text tool in a built-in font and typed into the
// text input, its letters' stitches drawn, and its size changed from the ribbon; a TrueType face
// chosen in the ribbon's font list, its style chosen in the TrueType font dialog, and a text typed
// in it.
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/fonts/FontCatalogue.h"
#include "editor/model/fonts/FontServices.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "shared/letters/FontFile.h"
#include "shared/letters/OneLetter.h"

#include "platform/core/files/File.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/text/input/EditTextDlg.h"
#include "editor/ui/fonts/TTFontDialog.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/ui/print/sewingorder/FilmDialog.h"
#include "editor/ui/print/sewingorder/FilmSubWnd.h"
#include "editor/ui/print/sewingorder/FilmWindow.h"
#include "editor/model/services/FrameIds.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"
#include "platform/ui/testing/CompanionProgram.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr UINT kTextSizeCombo = 1122;
constexpr UINT kFontCombo = 302;
constexpr UINT kChooseTrueTypeFont = 32844;

// The pixels inside the object's rectangle that differ between the two pictures.
int Changed(CEditorSession& s, const QImage& before, const QImage& after, const CRect& design) {
    if (before.size() != after.size())
        return 0;
    const CRect area = s.ToView(design);
    int changed = 0;
    for (int y = std::max(0, int(area.top)); y < std::min(after.height(), int(area.bottom)); ++y)
        for (int x = std::max(0, int(area.left)); x < std::min(after.width(), int(area.right)); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    return changed;
}

CMFCRibbonComboBox* RibbonCombo(CEditorSession& s, UINT id) {
    CMFCRibbonElementArray elements;
    s.Frame()->GetRibbonBar().GetElementsByID(id, elements);
    return elements.GetSize() > 0 ? dynamic_cast<CMFCRibbonComboBox*>(elements[0]) : nullptr;
}

// While a text is typed its font and size are greyed; their tips tell how to get at them.
void CheckGreyedFontAndSizeSayPressEnter(CEditorSession& s) {
    for (const UINT box : {kFontCombo, kTextSizeCombo}) {
        const std::string tip = s.GreyedRibbonTip(s.Frame()->GetRibbonBar(), box);
        s.Check(tip.find("press Enter") != std::string::npos,
                "the greyed box " + std::to_string(box) + " says \"" + tip + "\"");
    }
}

} // namespace

class Session3 : public EditorSessionTest {};

TEST_F(Session3, HelloTypedWithTheTextToolThenResizedFromTheRibbon) {
    const QImage empty = S().Picture();
    S().Step("choose the text tool", [&] { S().ChooseGalleryItem(FrameIds::TextGallery, 0); });
    S().Step("click the page where the text goes", [&] { S().ClickAt(CPoint(1000, 1000)); });
    S().Step("type Hello", [&] { S().TypeText("Hello"); });
    CheckGreyedFontAndSizeSayPressEnter(S());
    S().Step("Enter places the text", [&] { S().KeyToFocus(VK_RETURN); });
    ASSERT_EQ(S().ObjectCount(), 1);
    auto* text = dynamic_cast<CEmbText*>(S().Object(0));
    ASSERT_NE(text, nullptr);
    S().Check(text->GetLetterCount() == 5, "the text has " + std::to_string(text->GetLetterCount()) + " letters");
    const CRect first = *text->GetBoundRect();
    S().Step("the letters' stitches are drawn", [&] {
        S().Check(Changed(S(), empty, S().Picture(), first) > 200, "the letters are not drawn");
    });

    // The largest size the list offers.
    CMFCRibbonElementArray elements;
    S().Frame()->GetRibbonBar().GetElementsByID(kTextSizeCombo, elements);
    auto* sizes = elements.GetSize() > 0 ? dynamic_cast<CMFCRibbonComboBox*>(elements[0]) : nullptr;
    ASSERT_TRUE(sizes != nullptr && sizes->GetCount() > 1);
    const std::string largest = sizes->GetItem(int(sizes->GetCount() - 1));
    S().Step("choose the size " + largest + " on the ribbon", [&] { S().ChooseComboItem(kTextSizeCombo, largest); });
    const CRect resized = *text->GetBoundRect();
    S().Check(resized.Height() > first.Height(), "the text's height went from " + std::to_string(first.Height()) + " to " +
                                                     std::to_string(resized.Height()));
    S().Step("the larger letters are drawn", [&] {
        S().Check(Changed(S(), empty, S().Picture(), resized) > 400, "the larger letters are not drawn");
    });
}

// The text and monogram boxes' context menu: Select All, Cut and Paste from it edit the typed
// letters, and the object placed afterwards has the pasted letters.
TEST_F(Session3, TheTextBoxesContextMenuCutsAndPastesTheTypedLetters) {
    struct Tool {
        int galleryItem;
        const char* name;
        const char* typed;
    } tools[] = {{0, "text", "Hi"}, {2, "monogram", "AB"}};
    for (const Tool& tool : tools) {
        const int before = S().ObjectCount();
        CWnd* box = nullptr;
        S().Step(std::string("the ") + tool.name + " tool, a click on the page, type " + tool.typed, [&] {
            S().ChooseGalleryItem(FrameIds::TextGallery, tool.galleryItem);
            S().ClickAt(CPoint(1000, before == 0 ? 700 : 1300));
            S().TypeText(tool.typed);
            box = CWnd::GetFocus();
        });
        if (!S().Check(box != nullptr, "no box has the focus"))
            continue;
        const auto boxText = [&] {
            CString text;
            box->GetWindowText(text);
            return std::string(text.GetString());
        };
        const auto fromMenu = [&](UINT command) {
            S().OnNextMenu(command);
            S().Click(box, CPoint(6, 6), UiTest::Button::Right);
        };
        S().Step("Select All from the box's menu", [&] { fromMenu(ID_EDIT_SELECT_ALL); });
        S().Step("Cut from the box's menu", [&] { fromMenu(ID_EDIT_CUT); });
        S().Check(boxText().empty(), "Cut left \"" + boxText() + "\"");
        S().Step("Paste from the box's menu", [&] { fromMenu(ID_EDIT_PASTE); });
        S().Check(boxText() == tool.typed, "Paste gave \"" + boxText() + "\"");
        S().Step("Enter places it", [&] { S().KeyToFocus(VK_RETURN); });
        auto* text = S().ObjectCount() == before + 1 ? dynamic_cast<CEmbText*>(S().Object(before)) : nullptr;
        S().Check(text && text->GetLetterCount() == 2,
                  std::string("the placed ") + tool.name + " has not the two pasted letters");
        S().Step("Escape", [&] { S().KeyOnView(VK_ESCAPE); });
    }
    EXPECT_EQ(S().FailureCount(), 0);
}

// The character matrix shown under the text box: the mouse resting on a cell shows the tip with
// that cell's character.
TEST_F(Session3, TheMatrixShowsACellsCharacterInItsTip) {
    CEditTextDlg* dialog = nullptr;
    S().Step("the text tool, a click on the page, type a", [&] {
        S().ChooseGalleryItem(FrameIds::TextGallery, 0);
        S().ClickAt(CPoint(1000, 1000));
        S().TypeText("a");
        CWnd* box = CWnd::GetFocus();
        dialog = box ? dynamic_cast<CEditTextDlg*>(box->GetParent()) : nullptr;
    });
    ASSERT_NE(dialog, nullptr);
    S().Step("Show Characters", [&] {
        if (!dialog->m_bShowMatrix)
            S().ClickControl(*dialog, CEditTextDlg::IDC_TOGGLE_MATRIX);
        S().Check(dialog->m_bShowMatrix != FALSE, "the matrix is not shown");
    });
    S().Step("the mouse rests on the cell of B", [&] {
        CWnd* grid = dialog->GetDlgItem(CEditTextDlg::IDC_MATRIX);
        const CPoint cell(2 * 15 + 7, 2 * 15 + 7);
        S().Move(grid, cell);
        S().Move(grid, cell + CPoint(1, 0));
        S().WaitUntil("the tip shows", [&] { return dialog->m_toolTip.IsWindowVisible() != FALSE; }, 3000);
        S().Check(dialog->GetMatrixCharAtCursor() == 'B', "the tip does not stand on B");
    });
    S().SavePicture("matrix-tip");
    EXPECT_EQ(S().FailureCount(), 0);
}

TEST_F(Session3, TrueTypeFaceChosenOnTheRibbonThenItsStyleInTheFontDialog) {
    const QImage empty = S().Picture();
    S().Step("choose the text tool", [&] { S().ChooseGalleryItem(FrameIds::TextGallery, 0); });
    S().Check(!S().IsCommandEnabled(kChooseTrueTypeFont), "the TrueType font dialog is offered for a built-in font");

    // The font list holds the installed TrueType faces after the built-in fonts.
    CMFCRibbonComboBox* fonts = RibbonCombo(S(), kFontCombo);
    ASSERT_NE(fonts, nullptr);
    std::string face;
    for (int i = 0; i < int(fonts->GetCount()) && face.empty(); ++i) {
        VeldFontInfo info;
        ParseFontInfoText(fonts->GetItem(i), info);
        if (info.id == fontid::TrueType)
            face = fonts->GetItem(i);
    }
    ASSERT_FALSE(face.empty()) << "the font list offers no TrueType face";
    S().Step("choose a TrueType face in the font list", [&] { S().ChooseComboItem(kFontCombo, face); });

    bool styled = false;
    S().Step("TrueType Font...: a style chosen, then OK", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            CWnd* styles = dialog.GetDlgItem(CTTFontDialog::IDC_STYLES);
            S().Check(styles != nullptr, "the dialog has no style list");
            CWnd* ok = dialog.GetDlgItem(IDOK);
            S().Check(ok && !ok->IsWindowEnabled(), "OK is on before anything was changed");
            // The style below the one shown, picked from the list.
            if (auto* box = static_cast<CComboBox*>(styles))
                sessions::ChooseLine(S(), dialog, CTTFontDialog::IDC_STYLES, box->GetCurSel() + 1);
            styled = ok && ok->IsWindowEnabled();
            S().ClickControl(dialog, IDOK);
        });
        S().Command(kChooseTrueTypeFont);
    });
    S().Check(styled, "choosing a style did not switch OK on");

    S().Step("click the page where the text goes", [&] { S().ClickAt(CPoint(1000, 1000)); });
    S().Step("type Hi and Enter", [&] {
        S().TypeText("Hi");
        S().KeyToFocus(VK_RETURN);
    });
    ASSERT_EQ(S().ObjectCount(), 1);
    auto* text = dynamic_cast<CEmbText*>(S().Object(0));
    ASSERT_NE(text, nullptr);
    CString used;
    S().Check(text->GetAllTTFFaceName(used) && !used.IsEmpty(), "the text is not in a TrueType face");
    S().Check(text->GetLetterCount() == 2, "the text has " + std::to_string(text->GetLetterCount()) + " letters");
    S().Step("the TrueType letters' stitches are drawn", [&] {
        S().Check(Changed(S(), empty, S().Picture(), *text->GetBoundRect()) > 100, "the letters are not drawn");
    });
}

namespace {

// The user font "Session" with one letter, A (a placeholder box), in the session's MyFont: the
// session's data folder is the XDG data folder, the standard edition's key path below it.
void WriteSessionFont(CEditorSession& s) {
    const std::string folder = s.Folder() + "/data/Morvane Industries, Ltd./Veldora/9.0/MyFont";
    std::filesystem::create_directories(folder);
    COneLetter space, a;
    a.MakePlaceholderBox();
    fontfile::UserFontHeader header;
    header.currentCode = 'A';
    const std::vector<BYTE> bytes =
        fontfile::MakeUserFontBytes(fontfile::kUserFormat80, header, fontfile::UserFontTemplate{}, {{32, &space}, {'A', &a}});
    CFile file((folder + "/Session.vgf").c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes.data(), UINT(bytes.size()));
}

// The started editor lists the user font "Session" and reads its letter A.
void CheckSessionUserFont(CEditorSession& s) {
    auto* fonts = dynamic_cast<CFontServices*>(s.App()->GetFontServices());
    ASSERT_NE(fonts, nullptr);
    CString entry;
    bool listed = false;
    int id = 0;
    for (int i = 0; fonts->Catalogue().GetUserFontEntry(i, entry); ++i)
        if (entry.Find(",Session,") >= 0) {
            listed = true;
            id = atoi(entry.GetString());
        }
    s.Check(listed, "the font maker's font is not among the user fonts");
    COneLetter read;
    s.Check(listed && fonts->LoadFontLetter('A', id, &read), "the user font's letter A is not read");
}

} // namespace

// A font the font maker saved into the user's "MyFont" folder (the edition's user data folder) is
// among the editor's user fonts at its next start, and its letter is read.
TEST(UserFontSession, AFontOfTheFontMakerIsAmongTheUserFonts) {
    CEditorSession s("UserFontSession.AFontOfTheFontMakerIsAmongTheUserFonts");
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    WriteSessionFont(s);
    ASSERT_TRUE(s.Start());
    CheckSessionUserFont(s);
}

// The editor runs with the user font "Session" of one letter, A; the font maker, running beside
// it, adds B to that font and saves it. The running editor's text in Session then has the font
// maker's B: the editor reads each letter from the font's file when it needs it, within 5 s of
// the save. (A font new to MyFont is listed at the editor's next start, as above.)
TEST(UserFontSession, ALetterTheFontMakerAddsReachesTheRunningEditor) {
    CEditorSession s("UserFontSession.ALetterTheFontMakerAddsReachesTheRunningEditor");
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    WriteSessionFont(s);
    ASSERT_TRUE(s.Start());
    CheckSessionUserFont(s);
    auto* services = dynamic_cast<CFontServices*>(s.App()->GetFontServices());
    ASSERT_NE(services, nullptr);
    const int id = services->Catalogue().FindUserFontId("Session.vgf");
    COneLetter none;
    ASSERT_FALSE(services->LoadFontLetter('B', id, &none)) << "the font has a B before the font maker made one";

    const UiTest::PeerSession peer = UiTest::PeerSessionOf(
        "GlyphwrightSessionTests", "DISABLED_BesideTheEditor.ALetterIsAddedToTheEditorsFont", s.Folder());
    UiTest::CompanionProgram maker;
    ASSERT_TRUE(maker.Start(peer.command.front(), {peer.command.begin() + 1, peer.command.end()}, peer.environment));
    ASSERT_EQ(maker.WaitForExit(120000), 0) << "the font maker's session failed";
    long long saved = -1;
    std::ifstream(s.Folder() + "/font-saved") >> saved;
    ASSERT_GT(saved, 0) << "the font maker did not save";

    s.Step("choose the text tool", [&] { s.ChooseGalleryItem(FrameIds::TextGallery, 0); });
    CMFCRibbonComboBox* fonts = RibbonCombo(s, kFontCombo);
    ASSERT_NE(fonts, nullptr);
    std::string session;
    for (int i = 0; i < int(fonts->GetCount()) && session.empty(); ++i)
        if (std::string(fonts->GetItem(i)).find("Session") != std::string::npos)
            session = fonts->GetItem(i);
    ASSERT_FALSE(session.empty()) << "the font list does not offer Session";
    s.Step("choose the font Session in the font list", [&] { s.ChooseComboItem(kFontCombo, session); });
    s.Step("click the page where the text goes", [&] { s.ClickAt(CPoint(1000, 1000)); });
    s.Step("type AB and Enter", [&] {
        s.TypeText("AB");
        s.KeyToFocus(VK_RETURN);
    });
    const long long took = UiTest::SteadyMilliseconds() - saved;
    ASSERT_EQ(s.ObjectCount(), 1);
    auto* text = dynamic_cast<CEmbText*>(s.Object(0));
    ASSERT_NE(text, nullptr);
    s.Check(text->GetLetterCount() == 2, "the text has " + std::to_string(text->GetLetterCount()) + " letters");
    COneLetter b;
    s.Check(services->LoadFontLetter('B', id, &b), "the font maker's B is not read from the font");
    s.Check(text->GetSew() && text->GetSew()->GetStitchCount() > 0, "the letters have no stitches");
    std::printf("the hand-off took %lld ms\n", took);
    s.Check(took <= 5000, "the font maker's letter took " + std::to_string(took) + " ms to be typed in the editor");
    s.SavePicture("user-font-B-from-the-font-maker");
}

// The editor's half of a home shared with the font maker: CTest runs it after the font maker's
// session saved "Session" into the user's "MyFont" of the home SESSION_SHARED_HOME names.
TEST(DISABLED_ForTheFontMaker, TheFontMakersFontIsAmongTheUserFonts) {
    const char* home = std::getenv("SESSION_SHARED_HOME");
    if (!home || !*home)
        GTEST_SKIP() << "run by CTest with SESSION_SHARED_HOME";
    CEditorSession s("ForTheFontMaker", home);
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(std::filesystem::is_regular_file(s.Folder() + "/data/Morvane Industries, Ltd./Veldora/9.0/MyFont/Session.vgf"))
        << "the font maker's session saved no font into this home";
    ASSERT_TRUE(s.Start());
    CheckSessionUserFont(s);
    // The text tool in the font "Session" places "AB": both letters' stitches drawn.
    const QImage empty = s.Picture();
    s.Step("choose the text tool", [&] { s.ChooseGalleryItem(FrameIds::TextGallery, 0); });
    CMFCRibbonComboBox* fonts = RibbonCombo(s, kFontCombo);
    ASSERT_NE(fonts, nullptr);
    std::string session;
    for (int i = 0; i < int(fonts->GetCount()) && session.empty(); ++i)
        if (std::string(fonts->GetItem(i)).find("Session") != std::string::npos)
            session = fonts->GetItem(i);
    ASSERT_FALSE(session.empty()) << "the font list does not offer the font maker's font";
    s.Step("choose the font Session in the font list", [&] { s.ChooseComboItem(kFontCombo, session); });
    s.Step("click the page where the text goes", [&] { s.ClickAt(CPoint(1000, 1000)); });
    s.Step("type AB and Enter", [&] {
        s.TypeText("AB");
        s.KeyToFocus(VK_RETURN);
    });
    ASSERT_EQ(s.ObjectCount(), 1);
    auto* text = dynamic_cast<CEmbText*>(s.Object(0));
    ASSERT_NE(text, nullptr);
    s.Check(text->GetLetterCount() == 2, "the text has " + std::to_string(text->GetLetterCount()) + " letters");
    CSew* sew = text->GetSew();
    s.Check(sew && sew->GetStitchCount() > 0, "the letters have no stitches");
    const CRect box = *text->GetBoundRect();
    s.Step("the letters' stitches are drawn", [&] {
        s.Check(Changed(s, empty, s.Picture(), CRect(box.left, box.top, (box.left + box.right) / 2, box.bottom)) > 50,
                "the first letter is not drawn");
        s.Check(Changed(s, empty, s.Picture(), CRect((box.left + box.right) / 2, box.top, box.right, box.bottom)) > 50,
                "the second letter is not drawn");
    });
    s.SavePicture("user-font-AB");
    s.Stop();
}

namespace {

// Lettering typed across the hoop's edge: the status bar says that part of the design is outside
// the hoop, with no box to answer; once the text is undone, the hint goes.
TEST_F(Session3, TextAcrossTheHoopEdgePutsAHintInTheStatusBar) {
    const CRect page = S().Document()->m_WrkSheet.GetSheetRect();
    const auto status = [&] { return std::string(S().Frame()->GetStatusBar().GetInformation().GetString()); };
    S().Step("choose the text tool", [&] { S().ChooseGalleryItem(FrameIds::TextGallery, 0); });
    S().Step("click near the page's right edge", [&] { S().ClickAt(CPoint(page.right - 60, 1000)); });
    S().Step("type Hello and Enter", [&] {
        S().TypeText("Hello");
        S().KeyToFocus(VK_RETURN);
    });
    ASSERT_EQ(S().ObjectCount(), 1);
    ASSERT_GT(S().Object(0)->GetBoundRect()->right, page.right) << "the text does not cross the edge";
    S().Check(status().find("outside the hoop") != std::string::npos, "the status bar shows \"" + status() + "\"");
    S().Check(S().TakeMessages().empty(), "a box was shown");
    S().Step("undo the text", [&] { S().Command(57643); });
    S().Check(status().find("outside the hoop") == std::string::npos, "the hint stays: \"" + status() + "\"");
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace

namespace {

// Hello in a TrueType face whose Windows ascent and descent lie far beyond its em (its leading
// outgrows its ascent): the letters stand upright (the l reaches above the e), run left to right
// inside the text's frame, and with the text selected the font box names the face.
TEST_F(Session3, HelloInAFaceOfHugeLeadingIsUprightAndNamedInTheFontBox) {
    S().Step("choose the text tool", [&] { S().ChooseGalleryItem(FrameIds::TextGallery, 0); });
    CMFCRibbonComboBox* fonts = RibbonCombo(S(), kFontCombo);
    ASSERT_NE(fonts, nullptr);
    std::string face;
    for (int i = 0; i < int(fonts->GetCount()) && face.empty(); ++i) {
        VeldFontInfo info;
        ParseFontInfoText(fonts->GetItem(i), info);
        if (info.id == fontid::TrueType && std::string(fonts->GetItem(i)).find("DejaVu Math TeX Gyre") != std::string::npos)
            face = fonts->GetItem(i);
    }
    if (face.empty())
        GTEST_SKIP() << "the face is not installed";
    S().Step("choose the face in the font list", [&] { S().ChooseComboItem(kFontCombo, face); });
    S().Step("click the page where the text goes", [&] { S().ClickAt(CPoint(900, 1000)); });
    S().Step("type Hello", [&] { S().TypeText("Hello"); });
    CheckGreyedFontAndSizeSayPressEnter(S());
    S().Step("Enter places the text", [&] { S().KeyToFocus(VK_RETURN); });
    ASSERT_EQ(S().ObjectCount(), 1);
    auto* text = dynamic_cast<CEmbText*>(S().Object(0));
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetLetterCount(), 5);
    const CRect frame = *text->GetBoundRect();
    std::vector<CRect> boxes;
    for (int i = 0; i < 5; ++i) {
        CRect box;
        if (CSew* sew = text->GetLetter(i)->GetRegionStitches())
            sew->GetMinRect(&box, 0);
        boxes.push_back(box);
        S().Check(box.Width() > 0 && box.Height() > 0, "letter " + std::to_string(i) + " has no stitches");
        CRect within;
        S().Check(within.IntersectRect(box, frame) && within == box,
                  "letter " + std::to_string(i) + " lies outside the text's frame");
    }
    for (int i = 1; i < 5; ++i)
        S().Check(boxes[size_t(i)].CenterPoint().x > boxes[size_t(i - 1)].CenterPoint().x,
                  "letter " + std::to_string(i) + " is not right of the one before");
    // Upright: the l's stem reaches above the e's top, and both stand on one line.
    S().Check(boxes[2].top < boxes[1].top - 20, "the l does not reach above the e: the letters are turned");
    S().Check(std::abs(boxes[2].bottom - boxes[1].bottom) < 20, "the l and the e do not stand on one line");
    // Selected: the font box names the face.
    if (S().SelectionCount() != 1)
        S().Step("click the text", [&] { S().ClickAt(frame.CenterPoint()); });
    S().Check(S().SelectionCount() == 1, "the text is not selected");
    S().Settle();
    fonts = RibbonCombo(S(), kFontCombo);
    ASSERT_NE(fonts, nullptr);
    const int chosen = fonts->GetCurSel();
    S().Check(chosen >= 0 && std::string(fonts->GetItem(chosen)).find("DejaVu Math TeX Gyre") != std::string::npos,
              "the font box shows " + std::string(chosen >= 0 ? fonts->GetItem(chosen) : "nothing"));

    // The text's part selected in the sewing-order window instead: the font box names it too.
    S().Step("View > Sewing Order", [&] { S().Command(32768); });
    auto* order = dynamic_cast<CFilmDialog*>(S().Frame()->GetSewingOrderWindow());
    ASSERT_TRUE(order && order->IsWindowVisible() && order->Strip()->FrameCount() > 0);
    S().Step("click the empty page", [&] { S().ClickAt(CPoint(600, 650)); });
    S().Check(S().SelectionCount() == 0, "the click on the empty page kept the selection");
    // New texts take a built-in font now: the box must show the part's face, not the default.
    S().Step("choose the text tool", [&] { S().ChooseGalleryItem(FrameIds::TextGallery, 0); });
    fonts = RibbonCombo(S(), kFontCombo);
    ASSERT_NE(fonts, nullptr);
    std::string builtIn;
    for (int i = 0; i < int(fonts->GetCount()) && builtIn.empty(); ++i) {
        VeldFontInfo info;
        ParseFontInfoText(fonts->GetItem(i), info);
        if (info.id != fontid::TrueType)
            builtIn = fonts->GetItem(i);
    }
    ASSERT_FALSE(builtIn.empty());
    S().Step("choose a built-in font for new texts", [&] { S().ChooseComboItem(kFontCombo, builtIn); });
    S().Step("click the text's frame in the sewing order", [&] {
        S().Click(order->Strip()->Frame(0), CPoint(30, 30));
    });
    S().Settle();
    fonts = RibbonCombo(S(), kFontCombo);
    const int partFont = fonts ? fonts->GetCurSel() : -1;
    S().Check(partFont >= 0 && std::string(fonts->GetItem(partFont)).find("DejaVu Math TeX Gyre") != std::string::npos,
              "with the part selected the font box shows " +
                  std::string(partFont >= 0 ? fonts->GetItem(partFont) : "nothing"));
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace
