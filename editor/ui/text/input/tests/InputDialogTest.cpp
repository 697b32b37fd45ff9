// The text and monogram input dialogs in the text attribute tab, over a real document and editing
// view with the shipped fonts: the text tools' click reaching the right dialog through the frame,
// typed text becoming one new text in one undo step where the placement flag puts it, edits of
// the selected text's letters, line breaks, the monogram's rules, and the character matrices.
#include "editor/ui/attributes/textattr/TabTextAttr.h"
#include "editor/model/attrrules/text/tests/TextAttrFakes.h"
#include "editor/model/fonts/FontServices.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/services/WindowlessServices.h"
#include "editor/ui/text/input/EditMonogramDlg.h"
#include "editor/ui/text/input/EditTextDlg.h"
#include "editor/ui/view/tests/ViewFixture.h"
#include "editor/ui/view/tools/EmbTool.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWndEx.h"
#include "platform/ui/windows/Styles.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// The program's side of the dialogs: the fixture's view; the frame's select tool refreshes the
// tab as the main frame's panes refresh.
class TestInputHost : public ITextInputHost {
public:
    CHoopdeskView* View() override { return view; }
    void SelectTool() override {
        view->Tools().m_nCurrentTool = TOOL_SELECT;
        if (tab)
            tab->UpdateForTool();
    }
    void SelectionChanged() override { ++selectionChanges; }
    void ReportGlyphFailure() override { ++glyphFailures; }
    void Beep() override { ++beeps; }

    CHoopdeskView* view = nullptr;
    CTabTextAttr* tab = nullptr;
    int selectionChanges = 0, glyphFailures = 0, beeps = 0;
};

// The form's host with the view's tool.
class ViewToolHost : public TextAttrFakeHost {
public:
    int CurrentTool() override { return view ? view->Tools().m_nCurrentTool : 0; }
    CHoopdeskView* view = nullptr;
};

// The frame's side of the view's seam as the program answers the text tools: by way of the tab.
class TabFrame : public CRecordingViewFrame {
public:
    void StartTextInput(CPoint at, int kind, BOOL placement) override {
        CRecordingViewFrame::StartTextInput(at, kind, placement);
        tab->StartTextInput(at, kind, placement);
    }
    void StartMonogramInput(CPoint at) override {
        CRecordingViewFrame::StartMonogramInput(at);
        tab->StartMonogramInput(at);
    }
    void DrawTextInputPreview(CDC* dc) override { tab->DrawInputPreview(dc); }
    CTabTextAttr* tab = nullptr;
};

class InputDialogTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        ASSERT_TRUE(fontFolder.isValid());
        fonts = std::make_unique<CFontServices>(QCoreApplication::applicationDirPath().toUtf8().constData(),
                                                fontFolder.path().toUtf8().constData());
        // The design's services as the program gives them: the view, an application, the fonts.
        application = std::make_unique<CWindowlessApplication>(0, colors);
        doc->SetDesignServices(CDesignServices{doc.get(), view, application.get(), fonts.get()});
        doc->m_TextDefaults.m_nFontType[0] = 0;
        doc->m_TextDefaults.m_nFontType[2] = 400;

        auto toolHost = std::make_unique<ViewToolHost>();
        toolHost->view = view;
        formHost = toolHost.get();
        tab = std::make_unique<CTabTextAttr>(std::move(toolHost), TextAttrEnvironment{}, 0);
        auto input = std::make_unique<TestInputHost>();
        host = input.get();
        host->view = view;
        host->tab = tab.get();
        tab->SetTextInputHost(std::move(input));
        paneFrame = new CFrameWndEx;
        ASSERT_TRUE(paneFrame->Create(nullptr, "Panes", WS_OVERLAPPEDWINDOW, CRect(700, 0, 1100, 700)));
        paneFrame->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(tab->Create("Text Attributes", paneFrame, TRUE, CTabTextAttr::IDD,
                                WS_CHILD | WS_VISIBLE | CBRS_RIGHT | CBRS_FLOAT_MULTI, 59404));
        tab->EnableDocking(CBRS_ALIGN_RIGHT);
        paneFrame->DockPane(tab.get());
        paneFrame->ShowWindow(SW_SHOW);
        tab->CreateChildren();
        tabFrame.tab = tab.get();
        view->SetViewFrame(&tabFrame);
        UiTest::ProcessEvents();
    }
    void TearDown() override {
        view->SetViewFrame(&frame);
        tab.reset();
        if (paneFrame)
            paneFrame->DestroyWindow();
        UiTest::ProcessEvents();
        ViewFixture::TearDown();
    }

    CEditTextDlg& TextDlg() { return *tab->GetTextDialog(); }
    CEditMonogramDlg& MonogramDlg() { return *tab->GetMonogramDialog(); }

    // A click of the tool in the view at a device point; the design point it stands for.
    CPoint ClickWith(void (CHoopdeskView::*tool)(), CPoint device) {
        // Choosing a tool sends the focus to the view first, which ends a running input.
        view->SetFocus();
        if (TextDlg().IsInputPhase())
            TextDlg().OnKillFocusText();
        if (MonogramDlg().IsInputPhase())
            MonogramDlg().OnKillFocusText();
        (view->*tool)();
        tab->UpdateForTool();
        UiTest::Click(view, device);
        view->MapDeviceToLogical(device);
        return device;
    }
    // What the user does in the edit: the input phase starts, the text arrives at the caret (as
    // typing or pasting does), and Enter ends the phase.
    template <class Dialog> void Focus(Dialog& dialog) { dialog.OnSetFocusText(); }
    template <class Dialog> void Type(Dialog& dialog, const std::u16string& text) {
        dialog.Edit().SetWideText(CStringW(text), TRUE);
    }
    template <class Dialog> void Select(Dialog& dialog, LONG from, LONG to) {
        CHARRANGE range{from, to};
        dialog.Edit().SetSel(range);
    }
    template <class Dialog> void Enter(Dialog& dialog) { dialog.FilterKey(VK_RETURN, FALSE); }

    std::u16string Codes(const CEmbText& text) {
        std::u16string codes;
        for (const auto& letter : text.GetLetters())
            codes += char16_t(letter->m_Code);
        return codes;
    }
    void Undo() {
        view->ClearSelection();
        doc->m_UndoManager.Undo(view->m_SelectList, view->m_SelectGroupList, *doc);
    }
    CEmbText* OnlyText() {
        return doc->m_ObjList.GetCount() == 1 ? dynamic_cast<CEmbText*>(doc->m_ObjList.GetHead()) : nullptr;
    }

    QTemporaryDir fontFolder;
    std::unique_ptr<CFontServices> fonts;
    CColData colors;
    std::unique_ptr<CWindowlessApplication> application;
    ViewToolHost* formHost = nullptr;
    TestInputHost* host = nullptr;
    std::unique_ptr<CTabTextAttr> tab;
    CFrameWndEx* paneFrame = nullptr;
    TabFrame tabFrame;
};

TEST_F(InputDialogTest, TheToolsClickReachesTheDialogThatFitsThroughTheFrame) {
    const CPoint at = ClickWith(&CHoopdeskView::SetToolMonogram, CPoint(200, 150));
    EXPECT_FALSE(tab->IsTextDialogShown());
    EXPECT_TRUE(MonogramDlg().IsWindowVisible());
    EXPECT_EQ(MonogramDlg().m_ptBase, at);
    EXPECT_EQ(MonogramDlg().m_nMode, CEditMonogramDlg::MONOGRAM_MODE_NEW);
    EXPECT_TRUE(MonogramDlg().Edit().IsWindowEnabled());

    const CPoint small = ClickWith(&CHoopdeskView::SetToolSmallText, CPoint(250, 180));
    EXPECT_TRUE(tab->IsTextDialogShown());
    EXPECT_TRUE(TextDlg().IsWindowVisible());
    EXPECT_FALSE(MonogramDlg().IsWindowVisible());
    EXPECT_EQ(TextDlg().m_ptBase, small);
    EXPECT_EQ(TextDlg().m_nMode, CEditTextDlg::TEXT_MODE_SMALL_TEXT);
    EXPECT_EQ(doc->m_ObjList.GetCount(), 0) << "a click makes no text";
}

TEST_F(InputDialogTest, TypedTextBecomesOneNewTextInOneUndoStep) {
    const CPoint at = ClickWith(&CHoopdeskView::SetToolText, CPoint(200, 150));
    Focus(TextDlg());
    Type(TextDlg(), u"ab");
    Type(TextDlg(), u"c");
    EXPECT_EQ(TextDlg().Letters().Count(), 3);
    ASSERT_NE(TextDlg().WorkingText(), nullptr) << "the typed letters are previewed";
    EXPECT_EQ(view->GetActiveTextDialog(), &TextDlg());
    EXPECT_EQ(doc->m_ObjList.GetCount(), 0);
    const int stepsBefore = doc->m_UndoManager.GetUndoCount();

    Enter(TextDlg());
    CEmbText* text = OnlyText();
    ASSERT_NE(dynamic_cast<CEmbNText*>(text), nullptr);
    EXPECT_EQ(Codes(*text), u"abc");
    EXPECT_EQ(text->GetBasePoint(), at);
    EXPECT_EQ(doc->m_UndoManager.GetUndoCount(), stepsBefore + 1);
    EXPECT_EQ(view->GetActiveTextDialog(), nullptr);
    // The new text is selected with the select tool, and the dialog edits it.
    EXPECT_EQ(view->Tools().m_nCurrentTool, TOOL_SELECT);
    EXPECT_EQ(view->GetSelection().GetCount(), 1);
    EXPECT_EQ(TextDlg().m_nMode, CEditTextDlg::TEXT_MODE_EDIT);
    EXPECT_EQ(TextDlg().Text(), u"abc");

    Undo();
    EXPECT_EQ(doc->m_ObjList.GetCount(), 0);
}

TEST_F(InputDialogTest, AnInputWithoutTypingMakesNothingAndKeepsTheTool) {
    ClickWith(&CHoopdeskView::SetToolText, CPoint(200, 150));
    Focus(TextDlg());
    Enter(TextDlg());
    EXPECT_EQ(doc->m_ObjList.GetCount(), 0);
    EXPECT_EQ(view->Tools().m_nCurrentTool, TOOL_TEXT);
}

TEST_F(InputDialogTest, ThePlacementFlagLaysTheTextOutAcrossOrDown) {
    struct Case {
        BOOL placement;
        bool vertical;
    };
    for (const Case c : {Case{FALSE, false}, Case{TRUE, true}}) {
        doc->m_bNewTextPlacement = c.placement;
        const CPoint at = ClickWith(&CHoopdeskView::SetToolText, CPoint(200, 150));
        EXPECT_EQ(TextDlg().m_bVertical, c.placement);
        Focus(TextDlg());
        Type(TextDlg(), u"HH");
        Enter(TextDlg());
        auto* text = dynamic_cast<CEmbNText*>(view->GetSelection().IsEmpty() ? nullptr : view->GetSelection().GetHead());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->IsVertical() != FALSE, c.vertical);
        const CPoint first = text->GetLetter(0)->GetCentrePoint();
        const CPoint second = text->GetLetter(1)->GetCentrePoint();
        if (c.vertical) {
            // A column down from the point, centred on it.
            EXPECT_NEAR(first.x, at.x, 2);
            EXPECT_NEAR(second.x, at.x, 2);
            EXPECT_GT(second.y, first.y);
        } else {
            // A line along the point, the letters standing on it.
            EXPECT_NEAR(first.y, second.y, 2);
            EXPECT_GT(second.x, first.x);
            EXPECT_LT(first.y, at.y);
        }
        view->ClearSelection();
    }
}

TEST_F(InputDialogTest, EditingTheSelectedTextChangesItsLettersInOneStep) {
    ClickWith(&CHoopdeskView::SetToolText, CPoint(200, 150));
    Focus(TextDlg());
    Type(TextDlg(), u"abcd");
    Enter(TextDlg());
    CEmbText* text = OnlyText();
    ASSERT_NE(text, nullptr);
    text->GetLetter(1)->m_RegionColor = 5; // b
    tab->UpdateForTool();
    const int stepsBefore = doc->m_UndoManager.GetUndoCount();

    // Select "bc", type x; then a line break after it.
    Focus(TextDlg());
    Select(TextDlg(), 1, 3);
    TextDlg().ClearSelectionForInput();
    Type(TextDlg(), u"x");
    TextDlg().FilterKey(VK_RETURN, TRUE);
    EXPECT_EQ(TextDlg().Text(), u"ax\rd");
    Enter(TextDlg());

    EXPECT_EQ(Codes(*text), u"axd");
    EXPECT_EQ(text->GetLetter(1)->m_RegionColor, 5u) << "x takes the replaced letter's attributes";
    EXPECT_EQ(text->GetLineStarts(), (CLineStarts{2}));
    EXPECT_EQ(doc->m_UndoManager.GetUndoCount(), stepsBefore + 1);
    Undo();
    EXPECT_EQ(Codes(*OnlyText()), u"abcd");
}

TEST_F(InputDialogTest, DeletingEveryLetterDeletesTheTextInOneStep) {
    ClickWith(&CHoopdeskView::SetToolText, CPoint(200, 150));
    Focus(TextDlg());
    Type(TextDlg(), u"ab");
    Enter(TextDlg());
    ASSERT_NE(OnlyText(), nullptr);
    Focus(TextDlg());
    Select(TextDlg(), 0, -1);
    TextDlg().Edit().SetWideText(CStringW(u""), TRUE);
    Enter(TextDlg());
    EXPECT_EQ(doc->m_ObjList.GetCount(), 0);
    EXPECT_TRUE(view->GetSelection().IsEmpty());
    Undo();
    EXPECT_EQ(doc->m_ObjList.GetCount(), 1);
}

TEST_F(InputDialogTest, TheMatrixTypesTheClickedCharacter) {
    ClickWith(&CHoopdeskView::SetToolText, CPoint(200, 150));
    if (!TextDlg().m_bShowMatrix)
        TextDlg().OnToggleMatrix();
    Focus(TextDlg());
    Type(TextDlg(), u"a");
    // The built-in font shows 'B' in row 2, column 2 (code 66 - 32 = 34).
    ASSERT_EQ(TextDlg().Matrix().Cell(2, 2), 'B');
    CWnd* grid = TextDlg().GetDlgItem(CEditTextDlg::IDC_MATRIX);
    CRect r;
    grid->GetWindowRect(&r);
    TextDlg().ScreenToClient(&r);
    TextDlg().ClickMatrixCell(CPoint(r.left + 2 * 15 + 7, r.top + 2 * 15 + 7));
    EXPECT_EQ(TextDlg().Text(), u"aB");
    ASSERT_EQ(TextDlg().Letters().Count(), 2);
    EXPECT_EQ(TextDlg().Letters().Letters()[1]->m_Code, 'B');
    EXPECT_EQ(TextDlg().Letters().Letters()[1]->m_FontID, 0);
}

// The matrix's tip has one tool per visible cell with a character, none once the matrix is hidden.
TEST_F(InputDialogTest, TheMatrixTipCoversEachVisibleCharacter) {
    ClickWith(&CHoopdeskView::SetToolText, CPoint(200, 150));
    if (!TextDlg().m_bShowMatrix)
        TextDlg().OnToggleMatrix();
    Focus(TextDlg());
    Type(TextDlg(), u"a");
    ASSERT_NE(TextDlg().m_toolTip.GetSafeHwnd(), nullptr);
    EXPECT_EQ(TextDlg().m_toolTip.GetOwnerKind(), 0);
    int cells = 0;
    for (int v = 0; v < CTextCharMatrix::kVisibleRows; ++v)
        for (int c = 0; c < CTextCharMatrix::kColumns; ++c)
            cells += TextDlg().Matrix().VisibleCell(v, c) != 0 ? 1 : 0;
    EXPECT_GT(cells, 50);
    EXPECT_EQ(TextDlg().m_toolTip.GetToolCount(), cells);
    TextDlg().OnToggleMatrix();
    EXPECT_EQ(TextDlg().m_toolTip.GetToolCount(), 0);
}

TEST_F(InputDialogTest, TheMonogramTakesThreeCapitalsAndLaysThemOut) {
    ClickWith(&CHoopdeskView::SetToolMonogram, CPoint(200, 150));
    Focus(MonogramDlg());
    Type(MonogramDlg(), u"k");
    Type(MonogramDlg(), u"1");
    EXPECT_EQ(MonogramDlg().Text(), u"K");
    EXPECT_EQ(host->beeps, 1);
    Type(MonogramDlg(), u"mr");
    EXPECT_EQ(MonogramDlg().Text(), u"KMR");
    Type(MonogramDlg(), u"Q"); // a fourth letter never comes
    EXPECT_EQ(MonogramDlg().Text(), u"KMR");
    EXPECT_EQ(MonogramDlg().Letters().Count(), 3);
    Enter(MonogramDlg());

    auto* monogram = dynamic_cast<CEmbMText*>(OnlyText());
    ASSERT_NE(monogram, nullptr);
    EXPECT_EQ(Codes(*monogram), (std::u16string{u'K', char16_t('M' + 32), char16_t('R' + 64)}));
    const float middle = monogram->GetLetter(1)->GetHeight();
    EXPECT_FLOAT_EQ(monogram->GetLetter(0)->GetHeight(), float(double(middle) * 8.0 / 11.0));
    // Selected, and the dialog edits it with its base codes.
    EXPECT_EQ(MonogramDlg().m_nMode, CEditMonogramDlg::MONOGRAM_MODE_EDIT);
    EXPECT_EQ(MonogramDlg().Text(), u"KMR");
    EXPECT_FALSE(tab->IsTextDialogShown());

    // Two letters left: left and right variants, both of the monogram's height.
    Focus(MonogramDlg());
    Select(MonogramDlg(), 1, 2);
    MonogramDlg().Edit().SetWideText(CStringW(u""), TRUE);
    Enter(MonogramDlg());
    EXPECT_EQ(Codes(*monogram), (std::u16string{u'K', char16_t('R' + 64)}));
    EXPECT_FLOAT_EQ(monogram->GetLetter(0)->GetHeight(), middle);
    EXPECT_FLOAT_EQ(monogram->GetLetter(1)->GetHeight(), middle);
}

// A changed text or monogram tells the frame that the selection changed, so that the ribbon's
// font, size and sewing boxes show the changed object again instead of standing empty.
TEST_F(InputDialogTest, EditingTheSelectedTextOrMonogramRefreshesTheFrame) {
    const auto editAndCount = [&](auto& dialog, void (CHoopdeskView::*tool)(), CPoint at, const std::u16string& typed) {
        ClickWith(tool, at);
        Focus(dialog);
        Type(dialog, typed);
        Enter(dialog);
        EXPECT_NE(OnlyText(), nullptr);
        const int before = host->selectionChanges;
        Focus(dialog);
        Select(dialog, 1, 2);
        dialog.ClearSelectionForInput();
        Type(dialog, u"D");
        Enter(dialog);
        EXPECT_NE(dialog.Text(), typed) << "the edit changed nothing";
        const int changes = host->selectionChanges - before;
        // The edit and the new object undone, the next case begins on an empty design.
        Undo();
        Undo();
        tab->UpdateForTool();
        return changes;
    };
    EXPECT_GE(editAndCount(MonogramDlg(), &CHoopdeskView::SetToolMonogram, CPoint(200, 150), u"ABC"), 1)
        << "the monogram";
    EXPECT_GE(editAndCount(TextDlg(), &CHoopdeskView::SetToolText, CPoint(300, 300), u"ABC"), 1) << "the text";
}

// The monogram dialog's greyed letters box and pattern button say why, step by step as the user
// makes and edits a monogram; a live control has no tip.
TEST_F(InputDialogTest, TheMonogramDialogsGreyedControlsSayWhy) {
    using D = CEditMonogramDlg;
    struct Step {
        const char* state;
        std::function<void()> act;
        UINT edit, pattern;
    };
    const Step steps[] = {
        {"the tool chosen",
         [&] {
             view->SetFocus();
             view->SetToolMonogram();
             tab->UpdateForTool();
         },
         D::kClickToPlace, D::kPatternNeedsMonogram},
        // The click puts the caret in the box: the typing has begun.
        {"a click in the design", [&] { ClickWith(&CHoopdeskView::SetToolMonogram, CPoint(200, 150)); }, 0,
         D::kPatternWhileTyping},
        {"letters typed",
         [&] {
             Focus(MonogramDlg());
             Type(MonogramDlg(), u"km");
         },
         0, D::kPatternWhileTyping},
        {"Enter, the monogram made and selected", [&] { Enter(MonogramDlg()); }, 0, 0},
        {"its letters typed again",
         [&] {
             Focus(MonogramDlg());
             Type(MonogramDlg(), u"r");
         },
         0, D::kPatternWhileTyping},
        {"Enter again", [&] { Enter(MonogramDlg()); }, 0, 0},
        {"nothing selected with the select tool",
         [&] {
             view->SetToolSelect();
             view->ClearSelection();
             tab->UpdateForTool();
         },
         D::kSelectOrTool, D::kPatternNeedsMonogram},
    };
    for (const Step& step : steps) {
        step.act();
        CEditMonogramDlg& dialog = MonogramDlg();
        CWnd* pattern = dialog.GetDlgItem(D::IDC_PATTERN);
        EXPECT_EQ(dialog.Edit().IsWindowEnabled() != FALSE, step.edit == 0) << step.state;
        EXPECT_EQ(dialog.Greyed().Why(&dialog.Edit()), step.edit) << step.state;
        EXPECT_EQ(pattern->IsWindowEnabled() != FALSE, step.pattern == 0) << step.state;
        EXPECT_EQ(dialog.Greyed().Why(pattern), step.pattern) << step.state;
    }
}

TEST_F(InputDialogTest, TheMonogramMatrixTypesACapitalUntilThereAreThree) {
    ClickWith(&CHoopdeskView::SetToolMonogram, CPoint(200, 150));
    Focus(MonogramDlg());
    CWnd* grid = MonogramDlg().GetDlgItem(CEditMonogramDlg::IDC_MATRIX);
    CRect r;
    grid->GetWindowRect(&r);
    MonogramDlg().ScreenToClient(&r);
    // 'P' is row 1, column 2.
    const CPoint p(r.left + 2 * 16 + 8, r.top + 16 + 8);
    MonogramDlg().ClickMatrixCell(p);
    EXPECT_EQ(MonogramDlg().Text(), u"P");
    MonogramDlg().ClickMatrixCell(p);
    MonogramDlg().ClickMatrixCell(p);
    MonogramDlg().ClickMatrixCell(p);
    EXPECT_EQ(MonogramDlg().Text(), u"PPP");
    EXPECT_EQ(MonogramDlg().Letters().Count(), 3);
}

} // namespace

// The text box's context menu: cut, copy and delete with selected text, paste with text the box
// takes, select all always.
TEST(TextBoxContextMenu, ItsItemsFollowTheSelectionAndTheClipboard) {
    struct Case {
        BOOL selected, paste;
    } cases[] = {{FALSE, FALSE}, {TRUE, FALSE}, {FALSE, TRUE}, {TRUE, TRUE}};
    for (const Case& c : cases) {
        CMenu popup;
        ASSERT_TRUE(popup.CreatePopupMenu());
        for (const UINT command : {UINT(ID_EDIT_CUT), UINT(ID_EDIT_COPY), UINT(ID_EDIT_PASTE), CEditTextDlg::kCommandDelete,
                                   UINT(ID_EDIT_SELECT_ALL)})
            popup.AppendMenu(MF_STRING | MF_GRAYED, command, "item");
        CEditTextDlg::EnableContextMenu(popup, c.selected, c.paste);
        const auto enabled = [&](UINT command) { return (popup.GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED) == 0; };
        SCOPED_TRACE(std::to_string(c.selected) + " " + std::to_string(c.paste));
        EXPECT_EQ(enabled(ID_EDIT_CUT), bool(c.selected));
        EXPECT_EQ(enabled(ID_EDIT_COPY), bool(c.selected));
        EXPECT_EQ(enabled(CEditTextDlg::kCommandDelete), bool(c.selected));
        EXPECT_EQ(enabled(ID_EDIT_PASTE), bool(c.paste));
        EXPECT_TRUE(enabled(ID_EDIT_SELECT_ALL));
        popup.DestroyMenu();
    }
}

// The shipped Japanese table: 18 rows of 16 cells, the kana, letters and marks of the fonts 310
// and 311, with the dialog's captions for it.
TEST_F(InputDialogTest, TheJapaneseTableOfTheFonts310And311IsShipped) {
    CTextCharMatrix& matrix = TextDlg().Matrix();
    LOGFONTA face{};
    std::strcpy(face.lfFaceName, "Arial");
    matrix.Follow(310, face, FALSE);
    ASSERT_TRUE(matrix.IsJapaneseTable());
    int filled = 0;
    for (int r = 0; r < CTextCharMatrix::kJapaneseRows; ++r)
        for (int c = 0; c < CTextCharMatrix::kColumns; ++c)
            filled += matrix.Cell(r, c) != 0 ? 1 : 0;
    EXPECT_GT(filled, 250);
    EXPECT_EQ(matrix.Cell(0, 2), 0x3042); // hiragana a
    for (UINT id : {CEditTextDlg::kNoLettersCaption, CEditTextDlg::kJapaneseTableCaption})
        EXPECT_FALSE(AfxLoadString(id).IsEmpty()) << id;
}

// Each character of the box in its letter's look: a TrueType letter in its face, a letter of a
// built-in font in the box's default.
TEST_F(InputDialogTest, ATrueTypeLetterIsShownInItsFace) {
    const auto shown = [&](LONG at) {
        CHARRANGE one{at, at + 1};
        TextDlg().Edit().SetSel(one);
        CHARFORMAT2A format;
        TextDlg().Edit().GetSelectionCharFormat(format);
        return format;
    };
    ClickWith(&CHoopdeskView::SetToolText, CPoint(200, 150));
    Focus(TextDlg());
    Type(TextDlg(), u"a");
    EXPECT_STREQ(shown(0).szFaceName, TextDlg().DefaultCharFormat().szFaceName);
    Enter(TextDlg());

    ClickWith(&CHoopdeskView::SetToolText, CPoint(200, 250));
    Focus(TextDlg());
    // The template a TrueType face, as the ribbon's font box makes it.
    LOGFONTA face{};
    std::strcpy(face.lfFaceName, "DejaVu Serif");
    face.lfItalic = TRUE;
    face.lfWeight = 700;
    CLetterTemplate& letterTemplate = const_cast<CTypedLetters&>(TextDlg().Letters()).Template();
    letterTemplate.SetFontId(-1);
    letterTemplate.SetFace(face);
    Type(TextDlg(), u"b");
    ASSERT_EQ(TextDlg().Letters().Count(), 1);
    LOGFONTA given{};
    ASSERT_TRUE(TextDlg().Letters().Letters()[0]->GetTrueTypeFace(&given)) << "the letter is no TrueType letter";
    const CHARFORMAT2A format = shown(0);
    EXPECT_STREQ(format.szFaceName, "DejaVu Serif");
    EXPECT_TRUE(format.dwEffects & CFE_ITALIC);
    EXPECT_GE(format.wWeight, 600);
    EXPECT_EQ(TextDlg().Text(), u"b");
}

// The monogram's box too: its letters at the box's size, a TrueType letter in its face.
TEST_F(InputDialogTest, AMonogramsTrueTypeLetterIsShownInItsFace) {
    ClickWith(&CHoopdeskView::SetToolMonogram, CPoint(200, 150));
    Focus(MonogramDlg());
    LOGFONTA face{};
    std::strcpy(face.lfFaceName, "DejaVu Serif");
    face.lfWeight = 700;
    CLetterTemplate& letterTemplate = const_cast<CTypedLetters&>(MonogramDlg().Letters()).Template();
    letterTemplate.SetFontId(-1);
    letterTemplate.SetFace(face);
    Type(MonogramDlg(), u"B");
    ASSERT_EQ(MonogramDlg().Letters().Count(), 1);
    CHARRANGE one{0, 1};
    MonogramDlg().Edit().SetSel(one);
    CHARFORMAT2A format;
    MonogramDlg().Edit().GetSelectionCharFormat(format);
    EXPECT_STREQ(format.szFaceName, "DejaVu Serif");
    EXPECT_GE(format.wWeight, 600);
    EXPECT_EQ(format.yHeight, 650);
}
