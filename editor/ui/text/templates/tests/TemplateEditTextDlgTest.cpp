/*
 * Runs the text editing dialog on a real document and checks what its buttons and keys do to the
 * texts. Most tests fill the document with name fields of hand-made letters through AddField; two
 * open a shipped template instead. Inside the modal loop a test either sets m_Strings directly or
 * types into the cells, then ends the dialog by a command or a key. The letters, frames and sewing
 * order are compared after the loop has returned, since only OK may change them.
 */
#include "TemplateTestSupport.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/tests/TextSupport.h"
#include "editor/model/services/WindowlessServices.h"
#include "editor/ui/text/templates/TemplateEditTextDlg.h"
#include "editor/ui/text/templates/TemplatePreview.h"

#include "charts/ColData.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr UINT kEditRegion = 5;

class TemplateEditTextDialog : public ::testing::Test {
protected:
    TemplateEditTextDialog() {
        templatetest::UseEditorResources();
        int error = 0;
        colData.InitColorDB(CString(SHAREDBASE_COLOR_DIR), error);
        colData.SetDefaultColorNames();
        // Shapes are filed under font 7 and the letter's code. The blank needs one as well,
        // because an erased text is relettered to a single blank.
        fonts.m_Shapes[{7, 'H'}] = lettertest::ShapeH();
        fonts.m_Shapes[{7, 'I'}] = lettertest::ShapeI();
        fonts.m_Shapes[{7, 'O'}] = lettertest::ShapeO();
        fonts.m_Shapes[{7, ' '}] = lettertest::ShapeI();
        // The services are set before anything else touches the document; AddField takes them from
        // it for each new text.
        doc.SetDesignServices(windowless.Services());
        doc.DeleteContents();
    }
    // Emptied here, while the services, the fonts and the colours the document was set up with are
    // still alive.
    ~TemplateEditTextDialog() override { doc.DeleteContents(); }

    CLetterList Letters(const char* codes) const {
        CLetterList letters;
        for (const char* c = codes; *c; ++c) {
            // The lookup throws for a code without a shape, so a test can build its texts only
            // from H, I, O and the blank.
            const COneLetter shape = fonts.m_Shapes.at({7, WORD(*c)});
            letters.push_back(lettertest::FontLetter(7, WORD(*c), 300, shape, kEditRegion));
        }
        return letters;
    }
    // A name field showing the name, in the design's sewing order and name drop.
    CEmbNText* AddField(const char* name, int y) {
        auto* field = new CEmbNText(doc.GetDesignServices(), Letters(name), CLineStarts(), 1000, y, 10, 100,
                                    0, FALSE, 0, 0, TRUE, FALSE, 1, 1);
        field->RecalcLayout();
        field->MakeFrameLetters();
        // Each char is widened to one UTF-16 unit, which is right for the plain ASCII names used
        // here.
        field->SetNames({std::u16string(name, name + std::char_traits<char>::length(name))});
        doc.m_ObjList.AddTail(field);
        // The parts enter the sewing order as 0, 1, 2 and so on, the plain order that PartsOf
        // compares with after a relettering.
        for (int part = 0; part < field->GetPartCount(90); ++part)
            doc.m_SewOrderList.AddTail(CSewOrderElement(field, part));
        field->SetNameDropText(field, 0);
        field->UpdateFrame(nullptr);
        // The dialog's rows follow this list, so the first field added is row 0 and the next one
        // row 1.
        doc.m_NameDropList.AddTail(field);
        return field;
    }
    static std::string Codes(const CEmbText& text) {
        std::string codes;
        for (int i = 0; i < text.GetLetterCount(); ++i)
            codes += char(text.GetLetter(i)->m_Code);
        return codes;
    }
    std::vector<int> PartsOf(const CEmbObj* object) const {
        std::vector<int> parts;
        for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;) {
            const CSewOrderElement& element = doc.m_SewOrderList.GetNext(pos);
            if (element.m_pObject == object)
                parts.push_back(element.m_nPart);
        }
        return parts;
    }

    CColData colData;
    lettertest::FakeFonts fonts;
    CHoopdeskDoc doc;
    // Declared last because it holds on to the document, the colours and the fonts: members are
    // built in the order of their declaration and destroyed in reverse.
    CWindowlessServices windowless{doc, 1033, colData, &fonts};
};

} // namespace

TEST_F(TemplateEditTextDialog, ATextsStringIsItsNameOrItsLettersWithTheirLineBreaks) {
    CEmbNText* field = AddField("HI", 300);
    EXPECT_EQ(CTemplateEditTextDlg::TextString(*field), u"HI");
    struct Case {
        CLineStarts starts;
        std::u16string string;
    } cases[] = {{{}, u"HIO"}, {{2}, u"HI\rO"}, {{1, 3}, u"H\rIO\r"}};
    for (const Case& c : cases) {
        CEmbNText plain(doc.GetDesignServices(), Letters("HIO"), c.starts, 0, 0, 10, 100, 0, FALSE, 0, 0,
                        FALSE, FALSE, 1, 1);
        EXPECT_EQ(CTemplateEditTextDlg::TextString(plain), c.string);
    }
}

TEST_F(TemplateEditTextDialog, RetypedTextsAreReletteredInTheirFirstLettersLookAndKeepTheirFrames) {
    CEmbNText* first = AddField("HI", 300);
    CEmbNText* second = AddField("IH", 900);
    // A listed text that is no name field keeps its letters.
    auto* plain = new CEmbNText(doc.GetDesignServices(), Letters("HI"), CLineStarts(), 1000, 1500, 10, 100, 0, FALSE,
                                0, 0, FALSE, FALSE, 1, 1);
    doc.m_ObjList.AddTail(plain);
    doc.m_SewOrderList.AddTail(CSewOrderElement(plain, 0));
    doc.m_SewOrderList.AddTail(CSewOrderElement(plain, 1));
    doc.m_NameDropList.AddTail(plain);
    // Taken before the dialog runs, to show below that four letters in place of two leave the
    // frame as it was.
    const CRect frame = first->GetFrameRect();
    CTemplateEditTextDlg dialog(nullptr, doc, 0, 1033);
    dialog.m_strTemplatePath = "/library/Sample/Name Tag.pes";
    const INT_PTR result = templatetest::Run(dialog, [&] {
        EXPECT_EQ(dialog.m_List.GetItemCount(), 3);
        EXPECT_EQ(dialog.m_List.GetItemText(1, 0), "IH");
        CString name;
        dialog.GetDlgItemText(CTemplateEditTextDlg::FileNameId, name);
        EXPECT_EQ(name, "Name Tag.pes");
        // One string for each row, set without going through the cell editor. The "O" of the third
        // row is there to be ignored, as that text is no name field.
        dialog.m_Strings = {u"OHIO", u"", u"O"};
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Codes(*first), "OHIO");
    EXPECT_TRUE(first->GetLineStarts().empty());
    // Font and region colour come from the old first letter and must reach all the new ones, also
    // those beyond the two the text had.
    for (int i = 0; i < first->GetLetterCount(); ++i) {
        EXPECT_EQ(first->GetLetter(i)->m_FontID, 7);
        EXPECT_EQ(first->GetLetter(i)->m_RegionColor, kEditRegion);
    }
    EXPECT_EQ(first->GetFrameRect(), frame);
    // The sewing order lists the region parts, then the line parts, of the four letters.
    EXPECT_EQ(PartsOf(first), (std::vector<int>{0, 2, 4, 6, 1, 3, 5, 7}));
    // An erased text becomes one blank.
    EXPECT_EQ(Codes(*second), " ");
    // Letter i has the region part 2i and the line part 2i + 1, so the single blank leaves just 0
    // and 1.
    EXPECT_EQ(PartsOf(second), (std::vector<int>{0, 1}));
    EXPECT_EQ(Codes(*plain), "HI");
    EXPECT_EQ(PartsOf(plain), (std::vector<int>{0, 1}));
}

// Typing on a chosen row retypes it from the first key, Enter goes on to the next row and ends on
// the last; a row whose string the font cannot sew shows red while it is not the chosen one.
TEST_F(TemplateEditTextDialog, TypingOnAChosenRowRetypesItFromTheFirstKeyAndUnsewableRowsShowRed) {
    CEmbNText* first = AddField("HI", 300);
    CEmbNText* second = AddField("IH", 900);
    CTemplateEditTextDlg dialog(nullptr, doc, 0, 1033);
    // The font of this test cannot sew an "O" in the second text.
    dialog.m_HasUnsewableChar = [&](CEmbText& text, const std::u16string& string) {
        // Tied to the second text, so that the "O" typed into the first row does not count as
        // unsewable.
        return BOOL(&text == second && string.find(u'O') != std::u16string::npos);
    };
    // The focus is asked for anew before each key, because the first key on a chosen row starts
    // the edit and the focus may move to the cell's editor.
    auto typeToFocus = [](const char* text) {
        for (const char* c = text; *c; ++c) {
            const char key[2] = {*c, 0};
            UiTest::Type(CWnd::GetFocus(), key);
        }
    };
    auto rowCentre = [&](int row) {
        CRect cell;
        dialog.m_List.GetItemRect(row, &cell, LVIR_LABEL);
        return cell.CenterPoint();
    };
    // Counts the pixels of pure red within the row's label cell. Blended edges of the glyphs do
    // not count, and parts of the cell outside the picture are skipped.
    auto redPixels = [&](int row) {
        const QImage picture = UiTest::Grab(&dialog.m_List);
        CRect cell;
        dialog.m_List.GetItemRect(row, &cell, LVIR_LABEL);
        int red = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                red += picture.rect().contains(x, y) && picture.pixel(x, y) == qRgb(255, 0, 0);
        return red;
    };
    // No count can be -1, so a measurement that was never made fails its check below.
    int redBefore = -1, redAfter = -1, redWhileChosen = -1;
    const INT_PTR result = templatetest::Run(dialog, [&] {
        redBefore = redPixels(1);
        const auto editWhy = [&] {
            return dialog.m_Greyed.Why(dialog.GetDlgItem(CTemplateEditTextDlg::EditButtonId));
        };
        // With no row chosen the Edit button is greyed and Why gives the number of its reason;
        // after the click on a row it gives 0.
        EXPECT_EQ(editWhy(), 9788u) << "a greyed Edit says why";
        UiTest::Click(&dialog.m_List, rowCentre(0));
        EXPECT_EQ(editWhy(), 0u);
        typeToFocus("OHIO");
        UiTest::Key(CWnd::GetFocus(), VK_RETURN);
        EXPECT_TRUE(dialog.IsEditing()) << "Enter on the first row goes on to the next";
        typeToFocus("HO");
        UiTest::Key(CWnd::GetFocus(), VK_RETURN);
        EXPECT_FALSE(dialog.IsEditing()) << "Enter on the last row ends the edit";
        // Pending paints are worked off first, or the picture could show the row as it was before.
        UiTest::ProcessEvents();
        redWhileChosen = redPixels(1);
        // Choosing the first row takes the choice away from the second, which may now show its
        // red.
        UiTest::Click(&dialog.m_List, rowCentre(0));
        UiTest::ProcessEvents();
        redAfter = redPixels(1);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_Strings, (std::vector<std::u16string>{u"OHIO", u"HO"}));
    EXPECT_EQ(Codes(*first), "OHIO");
    // Red does not hold OK back: the unsewable string is lettered into its text all the same.
    EXPECT_EQ(Codes(*second), "HO");
    EXPECT_EQ(redBefore, 0);
    EXPECT_EQ(redWhileChosen, 0);
    EXPECT_GT(redAfter, 100);
}

// Escape in a cell gives up that cell's typing and leaves the dialog open with the rows typed
// before; Escape with no cell in editing cancels the dialog.
TEST_F(TemplateEditTextDialog, EscapeInACellGivesUpItsTypingAndASecondOneCancels) {
    AddField("HI", 300);
    CEmbNText* second = AddField("IH", 900);
    CTemplateEditTextDlg dialog(nullptr, doc, 0, 1033);
    std::vector<std::u16string> afterFirstEscape;
    // Both start as the opposite of what is expected, so a loop that ends early cannot pass.
    bool openAfterFirstEscape = false, editingAfterFirstEscape = true;
    CString secondRowShown;
    const INT_PTR result = templatetest::Run(dialog, [&] {
        CRect cell;
        dialog.m_List.GetItemRect(0, &cell, LVIR_LABEL);
        UiTest::Click(&dialog.m_List, cell.CenterPoint());
        for (const char* key : {"O", "H"})
            UiTest::Type(CWnd::GetFocus(), key);
        // Enter keeps "OH" in the first row and opens the second, where "OO" is typed only to be
        // given up.
        UiTest::Key(CWnd::GetFocus(), VK_RETURN);
        for (const char* key : {"O", "O"})
            UiTest::Type(CWnd::GetFocus(), key);
        UiTest::Key(CWnd::GetFocus(), VK_ESCAPE);
        UiTest::ProcessEvents();
        // ContinueModal stays true until the dialog has been told to end.
        openAfterFirstEscape = dialog.ContinueModal() != FALSE;
        editingAfterFirstEscape = dialog.IsEditing() != FALSE;
        afterFirstEscape = dialog.m_Strings;
        secondRowShown = dialog.m_List.GetItemText(1, 0);
        UiTest::Key(CWnd::GetFocus(), VK_ESCAPE);
        // The dialog may end a little after the key, so up to two seconds are allowed for it.
        return UiTest::WaitFor([&] { return !dialog.ContinueModal(); }, 2000);
    });
    EXPECT_TRUE(openAfterFirstEscape);
    EXPECT_FALSE(editingAfterFirstEscape);
    // The first row keeps its "OH" in m_Strings. That is the dialog's own copy, which the second
    // Escape then drops.
    EXPECT_EQ(afterFirstEscape, (std::vector<std::u16string>{u"OH", u"IH"}));
    EXPECT_EQ(secondRowShown, CString("IH"));
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Codes(*second), "IH");
}

TEST_F(TemplateEditTextDialog, BackAndCancelLeaveTheTextsAndTheColourLimitFollowsTheHoop) {
    CEmbNText* field = AddField("HI", 300);
    // Back ends the dialog with 1182, which lets the caller tell it from Cancel.
    struct Case {
        int button;
        INT_PTR code;
    } cases[] = {{CTemplateEditTextDlg::BackId, 1182}, {IDCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        CTemplateEditTextDlg dialog(nullptr, doc, 0, 1033);
        const INT_PTR code = templatetest::Run(dialog, [&] {
            // A changed string makes the check meaningful: the field has to read "HI" afterwards
            // although the row said "O".
            dialog.m_Strings = {u"O"};
            dialog.SendMessage(WM_COMMAND, WPARAM(c.button), 0);
            return true;
        });
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(Codes(*field), "HI");
    }
    // Hoop class 5 allows 127 colours, 2 and 4 allow 99, and 1 and 6 allow 63. The class is added
    // to the message so that a failing row can be told from the others.
    struct Limit {
        int hoopClass, limit;
    } limits[] = {{5, 127}, {2, 99}, {4, 99}, {1, 63}, {6, 63}};
    for (const Limit& l : limits)
        EXPECT_EQ(CTemplateEditTextDlg::ColorLimit(l.hoopClass), l.limit) << l.hoopClass;
}

TEST_F(TemplateEditTextDialog, AShippedTemplateOpensWithItsNameFieldsAndIsReletteredInPlace) {
    const CString path = CString(HOOPDESK_PROGRAM_FOLDER) + "/Template Library/Sample/Two Lines.pes";
    ASSERT_TRUE(doc.BaseOnOpenDocument(path.GetString()));
    // These are assertions that stop the test, because the lines after them use the head of the
    // list and its letters.
    ASSERT_EQ(doc.m_NameDropList.GetCount(), 2);
    auto* first = dynamic_cast<CEmbText*>(doc.m_NameDropList.GetHead());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsFrame());
    // Noted before the dialog runs, because relettering replaces the letters it is read from.
    const int font = first->GetLetter(0)->m_FontID;
    CTemplateEditTextDlg dialog(nullptr, doc, 0, 1033);
    dialog.m_strTemplatePath = path;
    const INT_PTR result = templatetest::Run(dialog, [&] {
        EXPECT_EQ(dialog.m_List.GetItemText(0, 0), "FIRST");
        EXPECT_EQ(dialog.m_List.GetItemText(1, 0), "SECOND");
        CString stitches;
        dialog.GetDlgItemText(CTemplateEditTextDlg::StitchCountId, stitches);
        // Only a number above 0 is asked for, so the test does not depend on the exact stitch
        // count of the template.
        EXPECT_GT(atoi(stitches.GetString()), 0);
        dialog.m_Strings[0] = u"ANNA";
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Codes(*first), "ANNA");
    // The last letter is looked at to show that the font reached the end of the new string and not
    // just its first letter.
    EXPECT_EQ(first->GetLetter(3)->m_FontID, font);
}

TEST_F(TemplateEditTextDialog, TheTemplatesPreviewIsScaledToTheBoxOfItsStitches) {
    const CString path = CString(HOOPDESK_PROGRAM_FOLDER) + "/Template Library/Sample/Two Lines.pes";
    ASSERT_TRUE(doc.BaseOnOpenDocument(path.GetString()));
    const CMorvSew design = templatepreview::DesignOf(doc);
    // Without stitches the comparison of the boxes would prove nothing, so the test stops here.
    ASSERT_GT(design.m_Sew.GetStitchCount(), 0);
    CRect box;
    // Taken with the same second argument as in DesignOf, so that the mask is compared with the
    // very box it was set from.
    design.m_Sew.GetMinRect(&box, 1);
    EXPECT_GT(box.Width(), 0);
    EXPECT_GT(box.Height(), 0);
    const CMask& mask = design.m_Mask;
    EXPECT_EQ(CRect(mask.Left(), mask.Top(), mask.Right(), mask.Bottom()), box);
}
