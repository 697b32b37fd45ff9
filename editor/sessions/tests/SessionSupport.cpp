/*
 * Runs an editor session around a test and gives the tests shared ways to work it with the mouse
 * and keys. The fixture builds the session, turns its reports into test failures and starts it
 * before the test body, then stops and frees it afterwards. The helpers borrow that running
 * session by reference, send input through it and report through its checks, so a failed check
 * marks the test without ending it. Points given to the view's helpers are in the drawing's
 * coordinates, so an area has to be brought into view before it is drawn on.
 */
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/model/services/FrameIds.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/TabCtrl.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/sheets/PropertySheet.h"
#include "platform/ui/messages/Keys.h"

#include <cmath>
#include <initializer_list>
#include <string>

// The reporter is set before Start, so that a failure while starting already reaches the test. A
// failed ASSERT here makes GoogleTest skip the test body but still run TearDown.
void EditorSessionTest::SetUp() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_pSession = std::make_unique<CEditorSession>(std::string(test->test_suite_name()) + "." + test->name());
    m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(m_pSession->Start());
}

void EditorSessionTest::TearDown() {
    // The program ends while the session is whole: a failure of the end reads the session.
    if (m_pSession)
        m_pSession->Stop();
    m_pSession.reset();
}

namespace {

// The last point is clicked and then double-clicked: {A, B, C} gives clicks at A, B and C and a
// double click at C. The list must not be empty, as its last element is read through end() - 1.
void ClickThenDoubleClick(CEditorSession& s, std::initializer_list<CPoint> points) {
    for (const CPoint& point : points)
        s.ClickAt(point);
    s.DoubleClickAt(*(points.end() - 1));
}

} // namespace

namespace sessions {

void ClickSheetTab(CEditorSession& s, CPropertySheet& sheet, int page) {
    // The sheet's list of pages beside them, when it shows one in place of the tabs.
    constexpr int kPageList = 0x3022;
    // Page numbers count from 0. Both controls are looked up because the sheet may lack either; a
    // control that is missing, hidden or without a rectangle for the page falls through to the
    // next case.
    CTabCtrl* tabs = sheet.GetTabControl();
    auto* list = static_cast<CListBox*>(sheet.GetDlgItem(kPageList));
    CRect item;
    if (tabs && tabs->IsWindowVisible() && tabs->GetItemRect(page, &item))
        s.Click(tabs, item.CenterPoint());
    else if (list && list->IsWindowVisible() && list->GetItemRect(page, &item) != LB_ERR)
        s.Click(list, item.CenterPoint());
    else
        s.Check(false, "the sheet shows no tab or list line of page " + std::to_string(page));
    s.Check(sheet.GetActiveIndex() == page, "the click on tab " + std::to_string(page) + " did not bring its page up");
}

void ChooseLine(CEditorSession& s, CWnd& dialog, int comboId, int line) {
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(comboId));
    // The null test comes first, so GetCount is not called on a missing combo box. Lines run from
    // 0 to GetCount() - 1.
    if (!s.Check(combo != nullptr && line >= 0 && line < combo->GetCount(),
                 "combo box " + std::to_string(comboId) + " has no line " + std::to_string(line)))
        return;
    CString text;
    combo->GetLBText(line, text);
    // The line is picked by its text, not its index; the check after it compares the index, which
    // also catches a second line of the same text.
    s.ChooseControlItem(dialog, comboId, text.GetString());
    s.Check(combo->GetCurSel() == line, "combo box " + std::to_string(comboId) + " does not show line " +
                                            std::to_string(line));
}

void DrawEveryKind(CEditorSession& s) {
    // The drawing reaches past the page: the view is zoomed out until it shows all of it.
    s.Step("zoom out to see the whole drawing", [&] { s.ShowOnView(CRect(200, 200, 1800, 1700)); });
    s.Step("draw a rectangle", [&] {
        s.ChooseGalleryItem(FrameIds::ShapeGallery, 0);
        s.DragOnView(CPoint(300, 300), CPoint(700, 600));
    });
    s.Step("draw a circle", [&] {
        s.ChooseGalleryItem(FrameIds::ShapeGallery, 1);
        s.DragOnView(CPoint(800, 300), CPoint(1200, 700));
    });
    s.Step("draw a special shape", [&] {
        s.ChooseGalleryItem(FrameIds::SpecialShapeGallery, 0);
        s.DragOnView(CPoint(1300, 300), CPoint(1700, 700));
    });
    s.Step("draw a curve", [&] {
        s.ChooseGalleryItem(FrameIds::CurveGallery, 0);
        ClickThenDoubleClick(s, {CPoint(300, 900), CPoint(700, 900), CPoint(700, 1200), CPoint(300, 1200)});
    });
    s.Step("draw a freehand curve", [&] {
        s.ChooseGalleryItem(FrameIds::CurveGallery, 3);
        s.PressAt(CPoint(800, 900));
        // At i = 1 the pointer goes to (830, 971), as int(150 * sin 0.5) is 71. At i = 12 it
        // reaches (1160, 859), the very point of the release below.
        for (int i = 1; i <= 12; ++i)
            s.MoveTo(CPoint(800 + 30 * i, 900 + int(150.0 * std::sin(i / 2.0))), MK_LBUTTON);
        s.ReleaseAt(CPoint(1160, 900 + int(150.0 * std::sin(6.0))));
    });
    s.Step("punch a run", [&] {
        s.ChooseGalleryItem(FrameIds::PunchGallery, 3);
        ClickThenDoubleClick(s, {CPoint(1300, 900), CPoint(1700, 1000), CPoint(1400, 1200)});
    });
    s.Step("place a text", [&] {
        s.ChooseGalleryItem(FrameIds::TextGallery, 0);
        s.ClickAt(CPoint(1000, 1500));
        s.TypeText("Hello");
        s.KeyToFocus(VK_RETURN);
    });
    s.Step("select everything", [&] { s.Command(ID_EDIT_SELECT_ALL); });
}

} // namespace sessions
