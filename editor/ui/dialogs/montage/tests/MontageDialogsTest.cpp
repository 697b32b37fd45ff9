// The montage's sheet, page and chooser as a user works them.
#include "editor/ui/dialogs/montage/MontageView.h"
#include "editor/ui/dialogs/montage/PtObjProperty.h"
#include "editor/ui/dialogs/montage/tests/MontageHostFake.h"

#include "platform/framework/Ids.h"
#include "platform/framework/Keys.h"
#include "platform/framework/Styles.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The resource library is loaded once for the suite, while each test gets its own host and so
// starts with an empty profile and panel list.
class MontageDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        // A fatal check, so a library that failed to load never reaches the resource handle.
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    // The resource handle is shared by the whole process, so the program's own is put back for
    // suites that run later.
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    // Runs the face's montage with the actions once the sheet shows; they end it.
    BOOL RunMontage(CMontageObj& face, HGLOBAL& picture, const std::function<void(CPtObjProperty&)>& actions) {
        // The actions are queued before the sheet opens because RunMontageDialog returns only when
        // the sheet ends; they run from inside its message loop. The captured references stay
        // valid because this function is still waiting below.
        UiTest::After(20, [&] {
            CPtObjProperty* sheet = nullptr;
            UiTest::WaitFor([&] {
                // The cast gives null both for no active window and for a window of another class,
                // so the wait goes on until the sheet itself is in front.
                sheet = dynamic_cast<CPtObjProperty*>(CWnd::GetActiveWindow());
                return sheet != nullptr && sheet->IsWindowVisible();
            });
            if (sheet)
                actions(*sheet);
        });
        return face.RunMontageDialog(&picture);
    }
    static CWnd* Page(CPtObjProperty& sheet) { return &sheet.MontagePage(); }
    // Sends the page the message a scroll bar sends its parent: the code in the low word, and the
    // bar's handle in LPARAM to tell the page which bar moved.
    static void Scroll(CWnd* page, UINT bar, UINT code, int times) {
        CWnd* control = page->GetDlgItem(bar);
        for (int i = 0; i < times; ++i)
            page->SendMessage(WM_HSCROLL, MAKEWPARAM(code, 0), LPARAM(control->GetSafeHwnd()));
    }
    static void Choose(CWnd* page, UINT id, int line) {
        auto* combo = static_cast<CComboBox*>(page->GetDlgItem(id));
        // CB_SETCURSEL raises no CBN_SELCHANGE, so the notification is sent by hand on the next
        // line; without it the page would not learn of the choice.
        combo->SetCurSel(line);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo->GetSafeHwnd()));
    }

    static inline HINSTANCE s_library = nullptr;
    CMontageHostFake host;
};

TEST_F(MontageDialogs, DragsFollowTheKindsRulesAndTheKeys) {
    // Every drag starts at (100, 100). With Shift, kind 12 turns a move of (10, 14) into the
    // diagonal (10, 10) and a move of (3, 14) into the vertical (0, 14); without Shift it moves
    // freely. Kind 0 stays put, and kind 3 keeps its x.
    struct Case {
        int kind;
        UINT keys;
        CPoint to, expected;
    } cases[] = {
        {12, MK_SHIFT, {110, 114}, {110, 110}}, {12, MK_SHIFT, {103, 114}, {100, 114}},
        {12, 0, {103, 114}, {103, 114}},        {0, 0, {130, 140}, {100, 100}},
        {1, MK_CONTROL, {130, 140}, {130, 140}}, {3, 0, {130, 140}, {100, 140}},
    };
    for (const Case& c : cases) {
        // ConstrainDrag changes the point in place, so it works on a copy of the table's entry.
        CPoint point = c.to;
        CPtObjProperty::ConstrainDrag(c.kind, c.keys, CPoint(100, 100), point);
        EXPECT_EQ(point, c.expected) << c.kind << " " << c.keys;
    }
}

TEST_F(MontageDialogs, ThePageChangesTheFaceAndOkGivesThePicture) {
    CMontageObj face(&host);
    // Five steps from 105 would reach 110 if nothing stopped them, so the scroll below has to meet
    // the limit.
    face.m_layout.m_partNo[4] = 105;
    HGLOBAL picture = nullptr;
    int afterScroll = 0, pairAfterScroll = 0, brows = 0;
    // The two flags and the brows' tip start at the opposite of what is expected, so a step that
    // did not run shows up as a failure.
    BOOL sizeBarForHair = TRUE, sizeBarForBrows = FALSE;
    UINT tipForHair = 0, tipForBrows = 1;
    bool rectsReset = false;
    const BOOL done = RunMontage(face, picture, [&](CPtObjProperty& sheet) {
        CWnd* page = Page(sheet);
        CMontageObj& working = sheet.WorkingFace();
        const int nose = working.m_layout.m_partNo[8];
        // Moves the rectangle away from its loaded place first. A match with face type 2's own
        // rectangle then shows that the choice reloaded it, while the part number has to survive.
        working.m_layout.m_partRect[8].left -= 30;
        Choose(page, CMontageDlg::kFaceTypes, 2);
        RECT wide{};
        FaceLayout::GetFaceTypeRect(2, 8, wide);
        rectsReset = CRect(working.m_layout.m_partRect[8]) == CRect(wide) && working.m_layout.m_partNo[8] == nose;

        Choose(page, CMontageDlg::kKinds, 4);
        Scroll(page, CMontageDlg::kPartBar, SB_LINEDOWN, 5);
        afterScroll = working.m_layout.m_partNo[4];
        // Entry 5 is read although only kind 4 was scrolled: the two are a pair and have to change
        // together.
        pairAfterScroll = working.m_layout.m_partNo[5];
        Choose(page, CMontageDlg::kKinds, 1);
        sizeBarForHair = page->GetDlgItem(CMontageDlg::kSizeBar)->IsWindowEnabled();
        tipForHair = sheet.MontagePage().m_Greyed.Why(page->GetDlgItem(CMontageDlg::kSizeBar));
        Choose(page, CMontageDlg::kKinds, 3);
        sizeBarForBrows = page->GetDlgItem(CMontageDlg::kSizeBar)->IsWindowEnabled();
        tipForBrows = sheet.MontagePage().m_Greyed.Why(page->GetDlgItem(CMontageDlg::kSizeBar));
        // The chooser's first cell for the brows is part 0: no brows.
        sheet.MontagePage().runChooser = [](CMontageView& chooser) {
            // The chooser is modal inside the modal sheet, so its closing steps are queued before
            // DoModal, just as RunMontage does for the sheet.
            UiTest::After(20, [&chooser] {
                // The handle is tested first because the timer may fire before the window exists.
                UiTest::WaitFor([&] { return chooser.GetSafeHwnd() && chooser.IsWindowVisible(); });
                chooser.Cells().SetCurCell(0);
                chooser.SendMessage(WM_COMMAND, IDOK, 0);
            });
            return chooser.DoModal();
        };
        // Returns only after the chooser has closed, so the next line reads the finished result.
        sheet.MontagePage().OnChooseParts();
        brows = working.m_layout.m_partNo[3];
        sheet.PressButton(PSBTN_OK);
    });
    // Fatal, because the picture and the face's new layout are there to check only after OK.
    ASSERT_TRUE(done);
    EXPECT_TRUE(rectsReset);
    EXPECT_EQ(afterScroll, 107); // stops at the highest
    EXPECT_EQ(pairAfterScroll, 107);
    EXPECT_FALSE(sizeBarForHair);
    EXPECT_TRUE(sizeBarForBrows);
    // Greyed, the size bar says the part keeps its size; live, it has no tip.
    EXPECT_EQ(tipForHair, CMontageDlg::kFixedSize);
    EXPECT_EQ(tipForBrows, 0u);
    EXPECT_EQ(brows, 0);
    // The earlier value came from the sheet's working face; this one shows that OK carried it back
    // to the caller's.
    EXPECT_EQ(face.m_layout.m_partNo[3], 0);

    ASSERT_NE(picture, nullptr);
    // A row of 390 pixels at 3 bytes takes 1170 bytes, padded to 1172 for the 4-byte row alignment
    // of a DIB; 390 rows make 457080, after a header of 40.
    EXPECT_EQ(GlobalSize(picture), 40u + 457080u);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(picture));
    EXPECT_EQ(header->biSize, 40u);
    EXPECT_EQ(header->biWidth, 390);
    EXPECT_EQ(header->biHeight, 390);
    EXPECT_EQ(header->biBitCount, 24);
    EXPECT_EQ(header->biXPelsPerMeter, 3937);
    GlobalUnlock(picture);
    // The picture belongs to the caller once the dialog returns, and it is unlocked before it is
    // freed.
    GlobalFree(picture);

    // A new face keeps its result as the next montage's start.
    EXPECT_EQ(face.m_rect, CRect(-720, -720, 720, 720));
    auto* panel = dynamic_cast<CMontagePanel*>(face.GetPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_layout.m_partNo[3], 0);
    EXPECT_EQ(panel->m_layout.m_faceType, 2);
}

TEST_F(MontageDialogs, ACancelledMontageChangesNothing) {
    CMontageObj face(&host);
    const FaceLayout before = face.m_layout;
    // A marker that is never used as a handle. It tells a picture left alone from one that was set
    // to null.
    HGLOBAL picture = reinterpret_cast<HGLOBAL>(1);
    const BOOL done = RunMontage(face, picture, [](CPtObjProperty& sheet) {
        // Gives Cancel a change to discard; the face itself has to keep its old part numbers.
        sheet.WorkingFace().m_layout.m_partNo[0] = 2;
        sheet.PressButton(PSBTN_CANCEL);
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(picture, reinterpret_cast<HGLOBAL>(1));
    EXPECT_EQ(face.m_layout.m_partNo, before.m_partNo);
    EXPECT_TRUE(face.m_rect.IsRectEmpty());
}

TEST_F(MontageDialogs, TheChooserStartsAtTheLowestPartAndOkWithoutACellGivesOneBelow) {
    CMontageView chooser(&host);
    chooser.m_kind = 0;
    chooser.m_obj.m_layout.m_partNo[0] = 3;
    int first = -1, none = 0;
    UiTest::After(20, [&] {
        UiTest::WaitFor([&] { return chooser.GetSafeHwnd() && chooser.IsWindowVisible(); });
        chooser.Cells().SetCurCell(0);
        // Stands in for the cell control's own notification of a choice. For kind 0 the first cell
        // is part 1, unlike the brows, whose first cell is part 0.
        chooser.SendMessage(WM_COMMAND, MAKEWPARAM(CMontageView::kCells, CMultiCell::NotifyChosen),
                            LPARAM(chooser.Cells().GetSafeHwnd()));
        first = chooser.m_obj.m_layout.m_partNo[0];
        // With no cells left there is no current one, so OK gives the number just below the lowest
        // part: 1 - 1 = 0.
        chooser.Cells().SetCellCount(0, 3, 2, FALSE);
        chooser.SendMessage(WM_COMMAND, IDOK, 0);
        none = chooser.m_obj.m_layout.m_partNo[0];
    });
    EXPECT_EQ(chooser.DoModal(), IDOK);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(none, 0);
}

TEST_F(MontageDialogs, TheComboFillsFromItsStringAndAMissingStringKeepsIt) {
    CMontageView chooser(&host);
    UiTest::After(20, [&] {
        UiTest::WaitFor([&] { return chooser.GetSafeHwnd() && chooser.IsWindowVisible(); });
        // The combo needs a live parent window, so the whole test runs while the chooser is open.
        CComboBox combo;
        combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &chooser, 4000);
        FillComboFromResource(&combo, 1306, '|');
        EXPECT_EQ(combo.GetCount(), 6);
        // No string has this number, so the six items from the call before have to stay.
        FillComboFromResource(&combo, 59999, '|');
        EXPECT_EQ(combo.GetCount(), 6);
        // An empty piece between two separators is an item of its own.
        SetStringResourceLoader([](UINT id, CString& out) {
            // Serves a single made-up string and reports failure for any other number.
            out = id == 59998 ? "a||c" : "";
            return id == 59998;
        });
        FillComboFromResource(&combo, 59998, '|');
        AfxSetResourceHandle(s_library);
        ASSERT_EQ(combo.GetCount(), 3);
        CString item;
        // "a||c" splits into "a", "" and "c", so the empty item is at index 1.
        combo.GetLBText(1, item);
        EXPECT_TRUE(item.IsEmpty());
        combo.GetLBText(2, item);
        EXPECT_EQ(item, "c");
        chooser.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    // The checks above run inside this call, which ends when they send IDCANCEL.
    chooser.DoModal();
}

} // namespace
