// The text-on-path settings dialog on the editor's layout: the defaults, the members shown, each
// change taken at once, and OK, when it starts off, enabled by the first change for good.
#include "editor/ui/lettering/FitTextAttrDlg.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Runs the action once, from inside the dialog's modal loop, when it shows.
class WhenFitDialogShows {
public:
    // The watcher is made before DoModal, and its timer can fire only once the modal loop
    // dispatches events. It keeps a reference to the window, so the window must outlive it.
    WhenFitDialogShows(CWnd& window, std::function<void()> action) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &window, action] {
            // The handle is tested first because the dialog has no window until DoModal creates
            // it.
            if (window.m_hWnd && window.IsWindowVisible()) {
                // Stopped before the action runs, since an action may process events itself and a
                // later tick would start it a second time.
                m_timer.stop();
                action();
            }
        });
        m_timer.start();
    }

private:
    // Destroying the timer drops its connection, so the captured this is not used after the
    // watcher is gone.
    QTimer m_timer;
};

class FitTextAttrDlgTest : public ::testing::Test {
protected:
    // The dialog's template and pictures are looked up through the resource handle, so the library
    // is set before a test body runs. A failed load ends SetUp, and the body is then skipped.
    void SetUp() override {
        m_library = LoadLibrary("deskres.dll");
        ASSERT_NE(m_library, nullptr);
        AfxSetResourceHandle(m_library);
    }
    // Pending events are handled while the library is still loaded, and the handle is turned back
    // before the library is freed.
    void TearDown() override {
        UiTest::ProcessEvents();
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_library);
    }
    static bool OkEnabled(CFitTextAttrDlg& dialog) { return dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }

    HINSTANCE m_library = nullptr;
};

// What the dialog shows once it runs.
struct Shown {
    // The starting values are ones the tests don't expect from a running dialog, such as index -1
    // and check state 2, so a look that never happened fails the comparisons.
    int hAlign = -1, vAlign = -1, orientation = -1;
    UINT reverse = 2;
    bool ok = false;
    int counts[3] = {0, 0, 0};
    std::string firstNames[3];
    int bitmapWidth = 0, bitmapHeight = 0;
};

// Must run inside the modal loop, as the controls it reads exist only while the dialog's window
// does.
Shown Look(CFitTextAttrDlg& dialog) {
    Shown s;
    s.hAlign = dialog.m_HAlignList.GetCurSel();
    s.vAlign = dialog.m_VAlignList.GetCurSel();
    s.orientation = dialog.m_OrientationList.GetCurSel();
    s.reverse = dialog.IsDlgButtonChecked(CFitTextAttrDlg::IDC_REVERSE);
    s.ok = dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
    const CBmpComboBox* lists[3] = {&dialog.m_HAlignList, &dialog.m_VAlignList, &dialog.m_OrientationList};
    for (int i = 0; i < 3; ++i) {
        s.counts[i] = lists[i]->GetCount();
        // The first item's data pointer is read as its picture name; a null pointer leaves the
        // string empty.
        if (const auto* name = static_cast<const char*>(lists[i]->GetItemDataPtr(0)))
            s.firstNames[i] = name;
    }
    // Read from the vertical list, although the size comes from the first horizontal picture,
    // which shows that the size reached another list.
    s.bitmapWidth = dialog.m_VAlignList.GetBitmapWidth();
    s.bitmapHeight = dialog.m_VAlignList.GetBitmapHeight();
    return s;
}

TEST_F(FitTextAttrDlgTest, RunWithoutValuesShowsTheDefaults) {
    CFitTextAttrDlg dialog;
    Shown shown;
    WhenFitDialogShows when(dialog, [&] {
        shown = Look(dialog);
        UiTest::Click(dialog.GetDlgItem(IDCANCEL), CPoint(5, 5));
    });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown.hAlign, 1);
    EXPECT_EQ(shown.vAlign, 0);
    EXPECT_EQ(shown.orientation, 0);
    EXPECT_EQ(shown.reverse, UINT(BST_UNCHECKED));
    EXPECT_TRUE(shown.ok);
    EXPECT_EQ(shown.counts[0], 5);
    EXPECT_EQ(shown.counts[1], 3);
    EXPECT_EQ(shown.counts[2], 2);
    EXPECT_EQ(shown.firstNames[0], "ATHA_LEFT_BMP");
    EXPECT_EQ(shown.firstNames[1], "ATVA_HBOTTOM_BMP");
    EXPECT_EQ(shown.firstNames[2], "ATO_LEANED_BMP");
    // Every list takes the size of the first picture.
    EXPECT_EQ(shown.bitmapWidth, 64);
    EXPECT_EQ(shown.bitmapHeight, 15);
}

TEST_F(FitTextAttrDlgTest, TheCallersValuesAreShownAndComeBackOnOK) {
    CFitTextAttrDlg dialog;
    // Each value is the last index of its list (4 of five, 2 of three, 1 of two), so all differ
    // from the defaults and a list one item short would show up.
    dialog.m_nHAlign = 4;
    dialog.m_nVAlign = 2;
    dialog.m_nOrientation = 1;
    dialog.m_bReverse = 1;
    Shown shown;
    WhenFitDialogShows when(dialog, [&] {
        shown = Look(dialog);
        UiTest::Click(dialog.GetDlgItem(IDOK), CPoint(5, 5));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown.hAlign, 4);
    EXPECT_EQ(shown.vAlign, 2);
    EXPECT_EQ(shown.orientation, 1);
    EXPECT_EQ(shown.reverse, UINT(BST_CHECKED));
    // No control was touched, so the members must still hold what was set before the run.
    EXPECT_EQ(dialog.m_nHAlign, 4);
    EXPECT_EQ(dialog.m_nVAlign, 2);
    EXPECT_EQ(dialog.m_nOrientation, 1);
    EXPECT_EQ(dialog.m_bReverse, 1);
}

// Opened on a text already on a path: OK waits for the first change of any control, which the
// member takes at once, and stays on even when the value is changed back.
TEST_F(FitTextAttrDlgTest, OkIsEnabledByTheFirstChangeOfEachControlAndStaysOn) {
    // The pointer to member lets one loop read a different field for each control.
    struct Case {
        UINT control;
        int CFitTextAttrDlg::*member;
        int changed;
    };
    // The expected values are one step from the defaults: horizontal 1 to 2, vertical and
    // orientation 0 to 1, and the reverse flag 0 to 1.
    const Case cases[] = {
        {CFitTextAttrDlg::IDC_HALIGN, &CFitTextAttrDlg::m_nHAlign, 2},
        {CFitTextAttrDlg::IDC_VALIGN, &CFitTextAttrDlg::m_nVAlign, 1},
        {CFitTextAttrDlg::IDC_ORIENTATION, &CFitTextAttrDlg::m_nOrientation, 1},
        {CFitTextAttrDlg::IDC_REVERSE, &CFitTextAttrDlg::m_bReverse, 1},
    };
    // Each case gets its own dialog, so OK enabled by one control can't carry over to the next.
    for (const Case& c : cases) {
        CFitTextAttrDlg dialog;
        dialog.m_nDisableOK = 1;
        // Each flag starts opposite to its expected result, so the checks fail if the action never
        // runs.
        bool okAtStart = true, okAfterChange = false, okAfterBack = false;
        int afterChange = -1;
        WhenFitDialogShows when(dialog, [&] {
            okAtStart = OkEnabled(dialog);
            CWnd* control = dialog.GetDlgItem(int(c.control));
            const bool box = c.control == CFitTextAttrDlg::IDC_REVERSE;
            control->SetFocus();
            if (box)
                UiTest::Click(control, CPoint(3, 3));
            else
                UiTest::Key(control, VK_DOWN);
            // Lets queued input reach the handlers before the member and the OK button are read.
            UiTest::ProcessEvents();
            // Read while the dialog is still open, which proves that the member changes at once
            // and not on OK.
            afterChange = dialog.*c.member;
            okAfterChange = OkEnabled(dialog);
            if (box)
                UiTest::Click(control, CPoint(3, 3));
            else
                UiTest::Key(control, VK_UP);
            UiTest::ProcessEvents();
            okAfterBack = OkEnabled(dialog);
            UiTest::Click(dialog.GetDlgItem(IDOK), CPoint(5, 5));
        });
        // The control's id is added to each message to tell which case failed.
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.control;
        EXPECT_FALSE(okAtStart) << c.control;
        EXPECT_EQ(afterChange, c.changed) << c.control;
        EXPECT_TRUE(okAfterChange) << c.control;
        EXPECT_TRUE(okAfterBack) << c.control;
        // Changed back: the value the dialog was opened with.
        EXPECT_EQ(dialog.*c.member, CFitTextAttrDlg().*c.member) << c.control;
    }
}

} // namespace
