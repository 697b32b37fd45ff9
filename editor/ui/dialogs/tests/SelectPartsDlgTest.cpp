// The hoop part selection for the card: the card kind of the hoop, where each part's stitches go in
// the picture, and the cells under clicks: selecting and deselecting, a choice too large for the
// card, cells without a part, a card that cannot be asked, OK and Cancel.
#include "editor/ui/dialogs/SelectPartsDlg.h"

#include "charts/MExeEmb.h"

#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <QToolTip>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A part of the grid at (column, row): one short run of stitches in a 10 x 10 box.
std::unique_ptr<CMExeEmb> GridPart(int column, int row) {
    auto part = std::make_unique<CMExeEmb>();
    part->m_Header38 = column;
    part->m_Header39 = row;
    part->SetSewData(0, std::vector<BYTE>{0xF0, 10, 0, 10, 0, 0xE0, 0x01, 0xB0, 0x01, 1, 1, 0xFF});
    part->SetColorData(0, std::vector<BYTE>{5});
    return part;
}

class SelectPartsDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    // A 2 x 2 grid on the 100 x 100 mm hoop without a part at the top right: parts at cells 0, 2
    // and 3. The card holds 1000 bytes, each chosen part takes 300; a choice of more than
    // `capacity` parts does not fit; the card's answer is `answer` unless it fits.
    void SetUp() override {
        parts.push_back(GridPart(0, 0));
        parts.push_back(GridPart(0, 1));
        parts.push_back(GridPart(1, 1));
    }
    CSelectPartsDlg::CapacityCheck Check() {
        return [this](const CardDesigns& chosen, int& cardSize, int& usedSize, int cardKind) {
            checks.push_back(chosen);
            kinds.push_back(cardKind);
            if (answer != CardResult::Success)
                return answer;
            if (int(chosen.size()) > capacity)
                return int(CardResult::DoesNotFit);
            cardSize = 1000;
            usedSize = 300 * int(chosen.size());
            return int(CardResult::Success);
        };
    }
    void Fill(CSelectPartsDlg& dialog) const {
        dialog.m_cellState = {1, 0, 1, 1};
        dialog.m_columns = 2;
        dialog.m_rows = 2;
        dialog.m_hoopWidth = 100;
        dialog.m_hoopHeight = 100;
        dialog.m_overlap = 100;
        dialog.m_parts = &parts;
    }
    // Runs the dialog with the actions taken once it shows; unless they answer that they closed
    // it, Cancel does.
    static INT_PTR Run(CSelectPartsDlg& dialog, const std::function<bool()>& actions) {
        bool ran = false;
        UiTest::After(20, [&] {
            ran = UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); });
            if (!ran)
                return;
            UiTest::ProcessEvents();
            if (!actions())
                dialog.EndDialog(IDCANCEL);
        });
        const INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(ran);
        return result;
    }
    static bool OkEnabled(CDialog& dialog) { return dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }
    static COLORREF BarPixel(CDialog& dialog) {
        CWnd* bar = dialog.GetDlgItem(CSelectPartsDlg::CapacityBarId);
        CRect client;
        bar->GetClientRect(&client);
        return UiTest::Pixel(bar, 2, client.Height() / 2);
    }

    std::vector<std::unique_ptr<CMExeEmb>> parts;
    std::vector<CardDesigns> checks;
    std::vector<int> kinds;
    int capacity = 3;
    int answer = CardResult::Success;
    static inline HINSTANCE s_library = nullptr;
};

TEST(SelectPartsCardKind, HoopSizesGiveTheirCardKinds) {
    const struct {
        int width, height, kind;
    } cases[] = {{100, 100, 0}, {130, 180, 1}, {160, 260, 2}, {180, 300, 3}, {200, 200, 4}, {180, 130, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(CSelectPartsDlg::CardKindForHoop(c.width, c.height), c.kind) << c.width << " x " << c.height;
}

TEST_F(SelectPartsDialog, EachPartsStitchesLieInItsOwnCellOfThePicture) {
    // The same part at column 0, row 0 and at column 1, row 1: one pitch (900 - 100) apart.
    const auto boxOf = [&](int column, int row) {
        std::vector<std::unique_ptr<CMExeEmb>> one;
        one.push_back(GridPart(column, row));
        CSelectPartsDlg dialog(nullptr, nullptr, Check());
        Fill(dialog);
        dialog.m_parts = &one;
        dialog.BuildPicture();
        EXPECT_EQ(dialog.m_sew.m_Mask.Left(), 0);
        EXPECT_EQ(dialog.m_sew.m_Mask.Top(), -1700);
        EXPECT_EQ(dialog.m_sew.m_Mask.Right(), 1700);
        EXPECT_EQ(dialog.m_sew.m_Mask.Bottom(), 0);
        CRect box;
        dialog.m_sew.m_Sew.GetMinRect(&box, 1);
        EXPECT_GT(dialog.m_sew.m_Sew.GetSize(), 0);
        return box;
    };
    const CRect topLeft = boxOf(0, 0), bottomRight = boxOf(1, 1), topRight = boxOf(1, 0);
    EXPECT_EQ(bottomRight.left - topLeft.left, 800);
    EXPECT_EQ(bottomRight.top - topLeft.top, 800);
    EXPECT_EQ(topRight.left - topLeft.left, 800);
    EXPECT_EQ(topRight.top, topLeft.top);
}

TEST_F(SelectPartsDialog, ChoosingPartsFillsTheBarByTheirShareAndEnablesOk) {
    CSelectPartsDlg dialog(nullptr, nullptr, Check());
    Fill(dialog);
    bool okAtStart = true, okChosen = false, okAllDeselected = true;
    UINT whyAtStart = 0, whyChosen = 1, whyAllDeselected = 0;
    COLORREF barAtStart = 0, barChosen = 0;
    float ratioTwo = 0.0f;
    Run(dialog, [&] {
        const auto why = [&] { return dialog.m_Greyed.Why(dialog.GetDlgItem(IDOK)); };
        okAtStart = OkEnabled(dialog);
        whyAtStart = why();
        barAtStart = BarPixel(dialog);
        dialog.ToggleCell(0, 1);
        okChosen = OkEnabled(dialog);
        whyChosen = why();
        UiTest::ProcessEvents();
        barChosen = BarPixel(dialog);
        dialog.ToggleCell(1, 1);
        ratioTwo = dialog.m_ratio;
        dialog.ToggleCell(0, 1);
        dialog.ToggleCell(1, 1);
        okAllDeselected = OkEnabled(dialog);
        whyAllDeselected = why();
        return false;
    });
    EXPECT_FALSE(okAtStart);
    // Greyed, OK says to click parts; live, it has no tip.
    EXPECT_EQ(whyAtStart, CSelectPartsDlg::kNothingChosen);
    EXPECT_EQ(whyChosen, 0u);
    EXPECT_EQ(whyAllDeselected, CSelectPartsDlg::kNothingChosen);
    EXPECT_EQ(barAtStart, RGB(255, 255, 255));
    EXPECT_TRUE(okChosen);
    EXPECT_EQ(barChosen, RGB(0, 0, 255));
    EXPECT_FLOAT_EQ(ratioTwo, 0.6f);
    EXPECT_FALSE(okAllDeselected);
    EXPECT_FLOAT_EQ(dialog.m_ratio, 0.0f);
    // The chosen parts go to the card in part order, under the hoop's card kind; an empty choice
    // is not asked.
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0], (CardDesigns{parts[1].get()}));
    EXPECT_EQ(checks[1], (CardDesigns{parts[1].get(), parts[2].get()}));
    EXPECT_EQ(checks[2], (CardDesigns{parts[2].get()}));
    EXPECT_EQ(kinds, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(dialog.m_cellState, (std::vector<BYTE>{1, 0, 1, 1}));
}

TEST_F(SelectPartsDialog, AChoiceTooLargeStaysRedAndBlocksFurtherChoicesUntilAPartIsDeselected) {
    capacity = 1;
    CSelectPartsDlg dialog(nullptr, nullptr, Check());
    Fill(dialog);
    std::vector<BYTE> over;
    bool okOver = true, okBack = false;
    UINT whyOver = 0, whyBack = 1;
    COLORREF barOver = 0;
    std::size_t checksWhileOver = 0;
    Run(dialog, [&] {
        dialog.ToggleCell(0, 0);
        dialog.ToggleCell(0, 1); // too large: kept chosen, the bar red
        over = dialog.m_cellState;
        okOver = OkEnabled(dialog);
        whyOver = dialog.m_Greyed.Why(dialog.GetDlgItem(IDOK));
        // The pointer resting on the greyed OK shows why.
        UiTest::RestOn(&dialog, dialog.GetDlgItem(IDOK));
        EXPECT_TRUE(UiTest::TipShows(AfxLoadString(CSelectPartsDlg::kOverTheCard)))
            << "the tip shows \"" << UiTest::ShownTip() << "\"";
        QToolTip::hideText();
        UiTest::ProcessEvents();
        barOver = BarPixel(dialog);
        checksWhileOver = checks.size();
        dialog.ToggleCell(1, 1); // ignored
        EXPECT_EQ(checks.size(), checksWhileOver);
        dialog.ToggleCell(0, 0); // deselected: the rest fits again
        okBack = OkEnabled(dialog);
        whyBack = dialog.m_Greyed.Why(dialog.GetDlgItem(IDOK));
        return false;
    });
    EXPECT_EQ(whyOver, CSelectPartsDlg::kOverTheCard);
    EXPECT_EQ(whyBack, 0u);
    EXPECT_EQ(over, (std::vector<BYTE>{2, 0, 2, 1}));
    EXPECT_FALSE(okOver);
    EXPECT_EQ(barOver, RGB(255, 0, 0));
    EXPECT_EQ(dialog.m_cellState, (std::vector<BYTE>{1, 0, 2, 1}));
    EXPECT_FALSE(dialog.m_over);
    EXPECT_TRUE(okBack);
}

TEST_F(SelectPartsDialog, ATooLargeSinglePartDeselectedOpensTheChoiceAgain) {
    capacity = 0;
    CSelectPartsDlg dialog(nullptr, nullptr, Check());
    Fill(dialog);
    Run(dialog, [&] {
        dialog.ToggleCell(0, 0);
        EXPECT_TRUE(dialog.m_over);
        dialog.ToggleCell(0, 0);
        EXPECT_FALSE(dialog.m_over);
        capacity = 1;
        dialog.ToggleCell(1, 1);
        return false;
    });
    EXPECT_EQ(dialog.m_cellState, (std::vector<BYTE>{1, 0, 1, 2}));
}

TEST_F(SelectPartsDialog, CellsWithoutAPartAndACardThatCannotBeAskedChangeNothing) {
    CSelectPartsDlg dialog(nullptr, nullptr, Check());
    Fill(dialog);
    bool ok = true;
    Run(dialog, [&] {
        dialog.ToggleCell(1, 0); // no part there
        dialog.ToggleCell(2, 0); // beyond the grid
        answer = CardResult::NoCard;
        dialog.ToggleCell(0, 0);
        ok = OkEnabled(dialog);
        return false;
    });
    EXPECT_EQ(checks.size(), 1u) << "only the click on a part asked the card";
    EXPECT_EQ(dialog.m_cellState, (std::vector<BYTE>{1, 0, 1, 1})) << "the unanswered click is taken back";
    EXPECT_FALSE(ok);
    EXPECT_FALSE(dialog.m_over);
}

TEST_F(SelectPartsDialog, ClicksOnThePictureHitTheCellUnderThemAndOkKeepsTheChoice) {
    CSelectPartsDlg dialog(nullptr, nullptr, Check());
    Fill(dialog);
    std::vector<BYTE> beforeOk;
    const INT_PTR result = Run(dialog, [&] {
        CWnd* picture = dialog.GetDlgItem(CSelectPartsDlg::PictureId);
        CRect client;
        picture->GetClientRect(&client);
        const CSelectPartsDlg::Layout layout = dialog.PictureLayout(client);
        const auto centre = [&](int column, int row) {
            return CPoint(layout.grid.left + column * layout.cell.cx + layout.cell.cx / 2,
                          layout.grid.top + row * layout.cell.cy + layout.cell.cy / 2);
        };
        UiTest::Click(picture, centre(1, 1));
        UiTest::Click(picture, centre(1, 0)); // crossed out: no part
        UiTest::ProcessEvents();
        beforeOk = dialog.m_cellState;
        dialog.SendMessage(WM_COMMAND, IDOK);
        return true;
    });
    EXPECT_EQ(beforeOk, (std::vector<BYTE>{1, 0, 1, 2}));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_cellState, (std::vector<BYTE>{1, 0, 1, 2}));

    CSelectPartsDlg cancelled(nullptr, nullptr, Check());
    Fill(cancelled);
    EXPECT_EQ(Run(cancelled, [] { return false; }), IDCANCEL);
}

} // namespace
