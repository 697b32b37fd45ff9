// The design property dialogs over a real document: the figures of a small design, the switch to
// the selected objects, the colour limit, the five texts stored on OK and left on Cancel, the
// stored window rectangle, and the stepping through the positions of a multi-position hoop.
#include "editor/ui/dialogs/DesignPropertyDlg.h"

#include "editor/model/document/tests/StitchDataSupport.h"

#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QToolTip>

#include <utime.h>

#include <cstdio>
#include <ctime>

#include <string>
#include <vector>

namespace {

using namespace stitchdata;

// The view as the dialogs see it: a selection count, a unit, and the marks and repaints recorded.
class CDesPropRecordingView : public IDesignPropertyView {
public:
    // The count is a plain number that a test sets. It isn't derived from the host's selection
    // list, so a test that wants a selection has to fill both.
    int GetSelectedCount() const override { return m_nSelected; }
    // The tests use two values: 0 gives millimetres with the unit text 841, 1 gives inches with
    // the text 842.
    int GetUnit() const override { return m_nUnit; }
    // Each call is appended instead of overwriting the last, so a test can read the newest state
    // from the back of the list.
    void SetPositionMarks(BOOL customPage, BOOL multiPosition, BOOL show) override {
        m_Marks.push_back({customPage, multiPosition, show});
    }
    void MarkPictureStale() override { ++m_nStale; }
    void RepaintNow() override { ++m_nRepaints; }

    struct Mark {
        BOOL customPage, multiPosition, show;
    };
    int m_nSelected = 0;
    int m_nUnit = 0;
    std::vector<Mark> m_Marks;
    // This count and the repaint count are checked only as lower bounds, so a dialog may refresh
    // more often without failing a test.
    int m_nStale = 0;
    int m_nRepaints = 0;
};

// Each test gets its own view and object pointers, while the resource library is shared by the
// whole suite.
struct DesignProperty : StitchDocFixture {
    // Runs once before the suite's first test. The dialog templates and the texts come from this
    // library, so without it neither Create nor Text would find what the tests need.
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    // Points the resource lookup back at the program itself, so that suites running later in the
    // same process don't go on reading from this library.
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    static std::string Field(CWnd& dialog, UINT id) {
        CString text;
        dialog.GetDlgItemText(int(id), text);
        return text.GetString();
    }
    // A control that doesn't exist also reads as disabled, so a false answer alone doesn't prove
    // that the control is there.
    static bool Enabled(CWnd& dialog, UINT id) {
        CWnd* item = dialog.GetDlgItem(int(id));
        return item && item->IsWindowEnabled();
    }
    // Sends the button's command straight to the dialog instead of simulating the mouse. The
    // handler is therefore reached even when the button is greyed, which the stepping test uses.
    // The ASSERT leaves only this helper; the calling test carries on.
    static void Click(CWnd& dialog, UINT id) {
        CWnd* item = dialog.GetDlgItem(int(id));
        ASSERT_NE(item, nullptr);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(item->GetSafeHwnd()));
    }
    // The state is set before the command is sent, because the command message alone doesn't
    // toggle the box and a handler reading it would find the old state.
    static void Check(CWnd& dialog, UINT id, bool on) {
        dialog.CheckDlgButton(int(id), on ? BST_CHECKED : BST_UNCHECKED);
        Click(dialog, id);
    }
    // Expected unit names and labels are loaded from the resources, so the tests don't depend on
    // the wording stored there.
    static std::string Text(UINT id) { return AfxLoadString(id).GetString(); }

    // A zigzag of 1251 points 30 units across and 1 down, colour 5 (1250 stitches of 120 ms and
    // 3000 ms: 153,000 ms), then a 10-unit stitch of colour 7 (3090 ms): 156,090 ms, 3 minutes.
    void SmallDesign() {
        std::vector<CPoint> zigzag;
        // Even points lie at x 100 and odd ones at x 130, while y runs from 100 to 1350.
        for (int k = 0; k <= 1250; ++k)
            zigzag.push_back(CPoint(k % 2 ? 130 : 100, 100 + k));
        zigzagObject = &AddStitchData(SewOf({{SewSegStitch, 5, zigzag}}));
        // Ends at x 210, which makes this stitch, not the zigzag, the right edge of the design.
        // The pointer is kept so that a test can select this object alone.
        stitchObject = &AddStitchData(SewOf({{SewSegStitch, 7, {{200, 100}, {210, 100}}}}));
    }

    CDesPropRecordingView view;
    CEmbOne* zigzagObject = nullptr;
    CEmbOne* stitchObject = nullptr;
    static inline HINSTANCE s_library = nullptr;
};

TEST_F(DesignProperty, FiguresOfTheWholeDesign) {
    SmallDesign();
    // Shown with a point before the last digit: 93 becomes "9.3".
    doc.m_nLoadVersion = 93;
    CDesignPropertyDlg dialog(&doc, &view);
    // Create opens the dialog without a modal loop, so the fields can be read directly afterwards;
    // the test then has to destroy the window itself.
    ASSERT_TRUE(dialog.Create(CDesignPropertyDlg::IDD, nullptr));
    const std::string mm = Text(841);
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::WidthId), "11.00 " + mm) << "x 100 to 210";
    // Ten units make a millimetre: y 100 to 1350 is 1250 units, so 125.00.
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::HeightId), "125.00 " + mm);
    // Stitches are counted, not points: 1251 points give 1250 stitches and the two points of the
    // second object give one more.
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::StitchCountId), "1251");
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::SewingTimeId), "3 " + Text(848));
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::ColorCountId), "2");
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::VersionId), "9.3");
    ASSERT_EQ(dialog.m_ThreadList.GetItemCount(), 2);
    EXPECT_EQ(dialog.m_ThreadList.GetThreadItem(0)->drawingId, 5);
    EXPECT_EQ(dialog.m_ThreadList.GetThreadItem(1)->drawingId, 7);
    // The row index starts at 0, the number shown at 1.
    EXPECT_EQ(dialog.m_ThreadList.GetThreadItem(1)->number, CString("2"));
    EXPECT_FALSE(Enabled(dialog, IDOK)) << "nothing changed yet";
    EXPECT_FALSE(Enabled(dialog, CDesignPropertyDlg::SelectionCheckId)) << "nothing selected";
    dialog.DestroyWindow();
}

TEST_F(DesignProperty, ALongTitleIsShortenedWithAnEllipsis) {
    doc.SetTitle("Rose");
    {
        CDesignPropertyDlg dialog(&doc, &view);
        ASSERT_TRUE(dialog.Create(CDesignPropertyDlg::IDD, nullptr));
        EXPECT_EQ(Field(dialog, CDesignPropertyDlg::TitleId), "Rose");
        dialog.DestroyWindow();
    }
    // Wide letters in this quantity are meant to overflow the field whatever its font, without
    // fixing how many of them fit.
    const std::string longTitle(400, 'W');
    doc.SetTitle(longTitle.c_str());
    CDesignPropertyDlg dialog(&doc, &view);
    ASSERT_TRUE(dialog.Create(CDesignPropertyDlg::IDD, nullptr));
    const std::string shown = Field(dialog, CDesignPropertyDlg::TitleId);
    // Must stop the test here: with fewer than three characters the subtraction below would wrap
    // around and substr would throw.
    ASSERT_GT(shown.size(), 3u);
    EXPECT_LT(shown.size(), longTitle.size());
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ(shown.substr(0, shown.size() - 3), longTitle.substr(0, shown.size() - 3));
    dialog.DestroyWindow();
}

TEST_F(DesignProperty, TheFileDateIsTheDesignFilesModificationDay) {
    const std::string path = ::testing::TempDir() + "desprop-date.hds";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("design", file);
    std::fclose(file);
    struct tm day {};
    // Months count from 0, so this is 5 March 2024. Noon keeps the day clear of midnight, and -1
    // lets mktime work out whether summer time applies.
    day.tm_year = 2024 - 1900, day.tm_mon = 2, day.tm_mday = 5, day.tm_hour = 12, day.tm_isdst = -1;
    const time_t when = std::mktime(&day);
    const struct utimbuf times{when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
    char expected[31] = {};
    struct tm local {};
    ASSERT_NE(localtime_r(&when, &local), nullptr);
    // %x is the date format of the current locale, so the expected text follows the locale the
    // test runs under.
    std::strftime(expected, sizeof expected, "%x", &local);

    doc.SetPathName(path.c_str(), FALSE);
    {
        CDesignPropertyDlg dialog(&doc, &view);
        ASSERT_TRUE(dialog.Create(CDesignPropertyDlg::IDD, nullptr));
        EXPECT_EQ(Field(dialog, CDesignPropertyDlg::DateId), expected);
        dialog.DestroyWindow();
    }
    // The document keeps its path, so the second dialog is asked for the date of a file that no
    // longer exists.
    std::remove(path.c_str());
    CDesignPropertyDlg dialog(&doc, &view);
    ASSERT_TRUE(dialog.Create(CDesignPropertyDlg::IDD, nullptr));
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::DateId), "") << "a file that is gone leaves the field alone";
    dialog.DestroyWindow();
}

TEST_F(DesignProperty, InchesAndThePageSizeOnAPageWithoutMask) {
    SmallDesign();
    view.m_nUnit = 1;
    // With mask type 0 the size fields show the sheet. The stitches alone would be 110 units wide,
    // or 0.43 inch.
    doc.m_nMaskType = 0;
    const CRect page = doc.m_WrkSheet.GetSheetRect();
    CDesignPropertyDlg dialog(&doc, &view);
    ASSERT_TRUE(dialog.Create(CDesignPropertyDlg::IDD, nullptr));
    CString expected;
    // Units to millimetres, then to inches. A width of 1000 units is 100 mm, and 100 / 25.4 gives
    // 3.94.
    expected.Format("%3.2f %s", double(float(page.Width()) / 10.0f / 25.4f), AfxLoadString(842).GetString());
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::WidthId), expected.GetString()) << "the page's, not the stitches'";
    // The literal figure holds just for a sheet 1000 units wide; for other sheets the computed
    // text above is the whole check.
    if (page.Width() == 1000) {
        EXPECT_EQ(Field(dialog, CDesignPropertyDlg::WidthId), "3.94 " + Text(842));
    }
    dialog.DestroyWindow();
}

TEST_F(DesignProperty, TheSelectionSwitchChoosesBetweenTheSelectedObjectsAndTheDesign) {
    SmallDesign();
    host.m_Selection.AddTail(stitchObject);
    view.m_nSelected = 1;
    CDesignPropertyDlg dialog(&doc, &view);
    ASSERT_TRUE(dialog.Create(CDesignPropertyDlg::IDD, nullptr));
    EXPECT_TRUE(Enabled(dialog, CDesignPropertyDlg::SelectionCheckId));
    EXPECT_EQ(dialog.IsDlgButtonChecked(CDesignPropertyDlg::SelectionCheckId), UINT(BST_CHECKED)) << "default on";
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::StitchCountId), "1");
    // The single stitch takes 3090 ms, about a twentieth of a minute, yet shows as 1 and not as 0.
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::SewingTimeId), "1 " + Text(848));
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::WidthId), "1.00 " + Text(841));
    EXPECT_EQ(dialog.m_ThreadList.GetItemCount(), 1);

    Check(dialog, CDesignPropertyDlg::SelectionCheckId, false);
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::StitchCountId), "1251");
    EXPECT_EQ(dialog.m_ThreadList.GetItemCount(), 2);
    // The default passed here is 1, so reading 0 proves that the dialog stored the switch.
    EXPECT_EQ(host.GetProfileInt("Hoopdesk", "DesPropAbtSel", 1), 0);
    dialog.DestroyWindow();

    // The switch is remembered for the next opening.
    CDesignPropertyDlg again(&doc, &view);
    // The object is still selected, so the whole design's count can come only from the stored
    // switch.
    ASSERT_TRUE(again.Create(CDesignPropertyDlg::IDD, nullptr));
    EXPECT_EQ(Field(again, CDesignPropertyDlg::StitchCountId), "1251");
    again.DestroyWindow();
}

TEST_F(DesignProperty, AnEmptyDesignShowsNoFigures) {
    CDesignPropertyDlg dialog(&doc, &view);
    ASSERT_TRUE(dialog.Create(CDesignPropertyDlg::IDD, nullptr));
    for (UINT id : {CDesignPropertyDlg::WidthId, CDesignPropertyDlg::HeightId, CDesignPropertyDlg::StitchCountId,
                    CDesignPropertyDlg::SewingTimeId, CDesignPropertyDlg::ColorCountId})
        EXPECT_EQ(Field(dialog, id), "") << id;
    EXPECT_EQ(dialog.m_ThreadList.GetItemCount(), 0);
    dialog.DestroyWindow();
}

TEST_F(DesignProperty, ColourBlocksBeyondTheMachinesLimitEndInOneRow) {
    Hoop(0);
    CSew sew;
    // Colours 7 and 5 alternate, so no two neighbouring runs share a colour and the design has 150
    // colour blocks.
    for (int i = 0; i < 150; ++i) {
        CPoints run;
        run.Add(CPoint(100 + i * 2, 100));
        run.Add(CPoint(100 + i * 2, 120));
        // Inserting at the current size appends, which keeps the runs in sewing order.
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, UINT(i % 2 ? 5 : 7), run, 1));
    }
    AddStitchData(sew);
    CDesignPropertyDlg dialog(&doc, &view);
    ASSERT_TRUE(dialog.Create(CDesignPropertyDlg::IDD, nullptr));
    // 63 numbered rows plus one closing row stand for all 150 blocks.
    ASSERT_EQ(dialog.m_ThreadList.GetItemCount(), 64);
    const ThreadItemData* last = dialog.m_ThreadList.GetThreadItem(63);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->threadName, AfxLoadString(906));
    EXPECT_TRUE(last->number.IsEmpty());
    EXPECT_EQ(dialog.m_ThreadList.GetThreadItem(62)->number, CString("63"));
    // The field names the limit, not the real number of blocks.
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::ColorCountId), Text(1632) + " 63");
    dialog.DestroyWindow();

    const struct {
        int sizeClass, limit;
    } limits[] = {{0, 63}, {1, 63}, {2, 99}, {3, 99}, {4, 99}, {5, 127}};
    for (const auto& l : limits)
        EXPECT_EQ(CDesignPropertyDlg::ColorLimitOfSizeClass(l.sizeClass), l.limit) << l.sizeClass;
}

TEST_F(DesignProperty, OkStoresTheFiveTextsAndMarksTheDocument) {
    SmallDesign();
    doc.m_strDesignProperty[0] = "Rose";
    doc.SetModifiedFlag(FALSE);
    CDesignPropertyDlg dialog(&doc, &view);
    bool okWasOff = false, okCameOn = false;
    // Queued before DoModal, since DoModal doesn't return until the dialog closes. The callback
    // runs inside its message loop and records what it sees in the two flags, which are checked
    // afterwards.
    UiTest::After(20, [&] {
        if (!UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); }))
            return;
        okWasOff = !Enabled(dialog, IDOK);
        // Greyed, OK says why; the pointer resting on it shows that.
        CWnd* ok = dialog.GetDlgItem(IDOK);
        // Why answers with the text number of the reason a control is greyed, or 0 if there is
        // none to show.
        EXPECT_EQ(dialog.m_Greyed.Why(ok), 9803u);
        UiTest::RestOn(&dialog, ok);
        EXPECT_TRUE(UiTest::TipShows(AfxLoadString(9803)))
            << "the tip shows \"" << UiTest::ShownTip() << "\"";
        // Takes the tip down again so that it isn't still showing during the steps that follow.
        QToolTip::hideText();
        EXPECT_EQ(Field(dialog, CDesignPropertyDlg::PropertyFirstId), "Rose");
        const char* texts[] = {"Tulip", "Flowers", "Anna", "spring", "two colours"};
        // The five edit fields have consecutive ids, in the same order as the document's array; a
        // gap in the ids would break this loop.
        for (int i = 0; i < 5; ++i)
            dialog.SetDlgItemText(int(CDesignPropertyDlg::PropertyFirstId) + i, texts[i]);
        okCameOn = Enabled(dialog, IDOK);
        EXPECT_EQ(dialog.m_Greyed.Why(ok), 0u) << "a live OK has no tip";
        Click(dialog, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(okWasOff);
    EXPECT_TRUE(okCameOn);
    const char* expected[] = {"Tulip", "Flowers", "Anna", "spring", "two colours"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(std::string(doc.m_strDesignProperty[i].GetString()), expected[i]) << i;
    EXPECT_TRUE(doc.IsModified());
    // The default is an empty text, so a non-empty answer means that closing the dialog wrote the
    // rectangle.
    EXPECT_FALSE(host.GetProfileString("Hoopdesk", "DesPropDlgRect", "").IsEmpty()) << "the rectangle kept";
    EXPECT_GE(view.m_nStale, 1);
}

TEST_F(DesignProperty, CancelLeavesTheDocumentAsItWas) {
    SmallDesign();
    doc.m_strDesignProperty[2] = "Anna";
    // Clears whatever the setup left in the flag, so that the check at the end reflects the dialog
    // alone.
    doc.SetModifiedFlag(FALSE);
    CDesignPropertyDlg dialog(&doc, &view);
    UiTest::After(20, [&] {
        if (!UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); }))
            return;
        // Offset 2 is the field of the third text, the one set to "Anna" above.
        dialog.SetDlgItemText(int(CDesignPropertyDlg::PropertyFirstId) + 2, "Someone else");
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(std::string(doc.m_strDesignProperty[2].GetString()), "Anna");
    EXPECT_FALSE(doc.IsModified());
}

// Needs no fixture: the function is static and works on a text and two rectangles, without a
// window or a document.
TEST(DesignPropertyRect, AStoredRectangleIsFittedIntoTheWorkArea) {
    const CRect work(0, 0, 1280, 1024);
    CRect r;
    EXPECT_FALSE(CDesignPropertyDlg::FitStoredRect("", work, &r));
    // The numbers are left, top, right and bottom. The right edge passes 1280 by 620, so the
    // rectangle moves and keeps its width of 400.
    ASSERT_TRUE(CDesignPropertyDlg::FitStoredRect("1500 0100 1900 0500", work, &r));
    EXPECT_EQ(r, CRect(880, 100, 1280, 500)) << "moved left by 620";
    // Top 1000 and bottom 700 are swapped first. Then left -50 is moved to 0, which takes the
    // right edge from 300 to 350.
    ASSERT_TRUE(CDesignPropertyDlg::FitStoredRect("-050 1000 0300 0700", work, &r));
    EXPECT_EQ(r, CRect(0, 700, 350, 1000)) << "normalised, then the top-left edges win";
    // Only the left edge is read, as 12, and the others stay 0. Normalising then swaps left and
    // right.
    ASSERT_TRUE(CDesignPropertyDlg::FitStoredRect("12", work, &r)) << "a short text reads no further than it goes";
    EXPECT_EQ(r, CRect(0, 0, 12, 0));
}

// Hoop 12 sewn in three 100 x 100 mm positions; the design uses the first and the third.
TEST_F(DesignProperty, TheMultiPositionDialogStepsThroughThePositions) {
    Hoop(12);
    CRect first, second, third;
    // The stitches below are placed relative to these rectangles, so each object falls inside the
    // position meant for it.
    ASSERT_TRUE(doc.m_WrkSheet.GetHoopPositionRects(&first, &second, &third));
    CStubPart& top = AddStub();
    CStubPart& bottom = AddStub();
    top.SetPart(0, SewOf({{SewSegStitch, 20, Line(first.left + 100, first.left + 300, first.top + 100)}}));
    // Twice as long as the line in the first position, so that the two stitch counts differ.
    bottom.SetPart(0, SewOf({{SewSegStitch, 21, Line(third.left + 100, third.left + 500, third.bottom - 100)}}));
    Order(top, 0);
    Order(bottom, 0);
    ASSERT_TRUE(doc.BuildHoopStitchData(nullptr));
    // The middle position holds no stitches and gets no entry, so index 1 is the hoop's third
    // position.
    ASSERT_EQ(doc.m_HoopSewArray.GetSize(), 2);
    const long firstCount = doc.m_HoopSewArray[0].GetStitchCount();
    const long secondCount = doc.m_HoopSewArray[1].GetStitchCount();
    // If both counts were equal, the count field couldn't show which position the dialog is on.
    ASSERT_NE(firstCount, secondCount);

    doc.m_nCurrentPart = 0;
    CDesignPropertyDlg2 dialog(&doc, &view);
    // Count and position are set before Create, which fills the label from them. The position
    // counts from 1, while the document's current part counts from 0.
    dialog.m_nPositionCount = 2;
    dialog.m_nCurrentPosition = 1;
    ASSERT_TRUE(dialog.Create(CDesignPropertyDlg2::IDD, nullptr));
    EXPECT_TRUE(dialog.m_bMultiPositionFlag);
    EXPECT_FALSE(dialog.m_bPageFlag);
    const std::string position = Text(1135);
    const std::string mm = Text(841);
    CString size;
    // The rectangle of the position is shown, although its stitches span just 200 units.
    size.Format("%3.2f %s", double(float(first.Width()) / 10.0f), mm.c_str());
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg2::PositionLabelId), position + " 1 / 2");
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::StitchCountId), std::to_string(firstCount));
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::WidthId), size.GetString()) << "the first position's rectangle";
    EXPECT_TRUE(Enabled(dialog, CDesignPropertyDlg2::NextId));
    EXPECT_FALSE(Enabled(dialog, CDesignPropertyDlg2::PreviousId));
    const auto why = [&](UINT id) { return dialog.m_Greyed.Why(dialog.GetDlgItem(int(id))); };
    EXPECT_EQ(why(CDesignPropertyDlg2::PreviousId), 0u)
        << "the first position is no cause the user can change";
    EXPECT_FALSE(Enabled(dialog, CDesignPropertyDlg::SelectionCheckId));
    EXPECT_EQ(why(CDesignPropertyDlg::SelectionCheckId), 9798u) << "nothing selected";
    // Guards the call to back() below, which is undefined on an empty list.
    ASSERT_FALSE(view.m_Marks.empty());
    EXPECT_TRUE(view.m_Marks.back().multiPosition && view.m_Marks.back().show);

    Click(dialog, CDesignPropertyDlg2::NextId);
    EXPECT_EQ(doc.m_nCurrentPart, 1);
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg2::PositionLabelId), position + " 2 / 2");
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::StitchCountId), std::to_string(secondCount));
    EXPECT_FALSE(Enabled(dialog, CDesignPropertyDlg2::NextId));
    EXPECT_TRUE(Enabled(dialog, CDesignPropertyDlg2::PreviousId));
    // Next is greyed by now, but Click still delivers the command, so the handler itself has to
    // refuse the step.
    Click(dialog, CDesignPropertyDlg2::NextId);
    EXPECT_EQ(doc.m_nCurrentPart, 1) << "no step past the last position";

    Click(dialog, CDesignPropertyDlg2::PreviousId);
    EXPECT_EQ(doc.m_nCurrentPart, 0);
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg::StitchCountId), std::to_string(firstCount));

    // With an object selected the figures are the selection's and the stepping stops.
    host.m_Selection.AddTail(&bottom);
    view.m_nSelected = 1;
    dialog.CheckDlgButton(CDesignPropertyDlg::SelectionCheckId, BST_CHECKED);
    Click(dialog, CDesignPropertyDlg::SelectionCheckId);
    EXPECT_FALSE(Enabled(dialog, CDesignPropertyDlg2::NextId));
    EXPECT_FALSE(Enabled(dialog, CDesignPropertyDlg2::PreviousId));
    EXPECT_FALSE(Enabled(dialog, CDesignPropertyDlg2::PositionLabelId));
    // Greyed by the selection, each step button says how to step again.
    EXPECT_EQ(why(CDesignPropertyDlg2::NextId), 9799u);
    // Dropping the selection wouldn't bring this button back while the first position is shown, so
    // it gives no reason.
    EXPECT_EQ(why(CDesignPropertyDlg2::PreviousId), 0u) << "the first position";
    EXPECT_FALSE(view.m_Marks.back().show) << "the view's marks are cleared";
    EXPECT_GE(view.m_nRepaints, 4);
    dialog.DestroyWindow();
}

TEST_F(DesignProperty, ASinglePositionShowsNoStepping) {
    SmallDesign();
    // Count and position are left at their initial values here, which is where the "0 / 0" comes
    // from.
    CDesignPropertyDlg2 dialog(&doc, &view);
    ASSERT_TRUE(dialog.Create(CDesignPropertyDlg2::IDD, nullptr));
    EXPECT_EQ(Field(dialog, CDesignPropertyDlg2::PositionLabelId), Text(1135) + " 0 / 0");
    EXPECT_FALSE(Enabled(dialog, CDesignPropertyDlg2::NextId));
    EXPECT_FALSE(Enabled(dialog, CDesignPropertyDlg2::PreviousId));
    dialog.DestroyWindow();
}

} // namespace
