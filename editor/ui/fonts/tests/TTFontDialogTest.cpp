// The TrueType font dialog on the editor's layout: the face shown and kept, OK only after a style
// or script is picked, and the font chosen written back on OK only.
#include "editor/ui/fonts/TTFontDialog.h"

#include "platform/ui/app/WinApp.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Runs the action once, from inside the dialog's modal loop, when it shows.
class WhenDialogShows {
public:
    // DoModal blocks its caller, so this must be constructed first; the 10 ms timer then fires
    // inside the modal loop. `window` is held by reference and has to outlive this object.
    WhenDialogShows(CWnd& window, std::function<void()> action) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &window, action] {
            // The handle is null until DoModal creates the window, so early ticks do nothing.
            if (window.m_hWnd && window.IsWindowVisible()) {
                // Stopped before the action, because the action may process events and a further
                // tick would run it again.
                m_timer.stop();
                action();
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Makes the resource library current before a test constructs its dialog, since the dialog's
// constructor reads the resource handle.
class TTFontDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = LoadLibrary("deskres.dll");
        ASSERT_NE(m_library, nullptr);
        AfxSetResourceHandle(m_library);
    }
    void TearDown() override {
        // Pending events run while the library is still loaded; the program's own handle is put
        // back before the library is freed.
        UiTest::ProcessEvents();
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_library);
    }
    // The height of -13 differs from the dialog's 20, which shows whether the record was written.
    // Zeroing it first keeps the face name terminated.
    static LOGFONT Given() {
        LOGFONT lf{};
        lf.lfHeight = -13;
        lf.lfWeight = 700;
        std::strncpy(lf.lfFaceName, "DejaVu Sans", LF_FACESIZE - 1);
        return lf;
    }

    HINSTANCE m_library = nullptr;
};

TEST_F(TTFontDialogTest, AStylePickedComesBackInTheGivenRecordWithTheFaceKept) {
    LOGFONT given = Given();
    CTTFontDialog dialog(&given, CF_SCREENFONTS | CF_EFFECTS);
    EXPECT_EQ(dialog.GetInitialFaceName(), CString("DejaVu Sans"));
    bool okAtStart = true, okAfterChoice = false;
    // Each start value is the opposite of what is expected below, so an action that never ran
    // fails the test.
    UINT whyAtStart = 0, whyAfterChoice = 1;
    CString faceText, styleAfter;
    WhenDialogShows shown(dialog, [&] {
        okAtStart = dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        whyAtStart = dialog.m_Greyed.Why(dialog.GetDlgItem(IDOK));
        dialog.GetDlgItemText(CTTFontDialog::IDC_FACE_NAME, faceText);
        auto* box = static_cast<CComboBox*>(dialog.GetDlgItem(CTTFontDialog::IDC_STYLES));
        box->SetFocus();
        // One step down from the style matching weight 700 should give Bold Oblique, and the
        // change of selection is what enables OK.
        UiTest::Key(box, VK_DOWN);
        UiTest::ProcessEvents();
        box->GetLBText(box->GetCurSel(), styleAfter);
        okAfterChoice = dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        whyAfterChoice = dialog.m_Greyed.Why(dialog.GetDlgItem(IDOK));
        UiTest::Click(dialog.GetDlgItem(IDOK), CPoint(5, 5));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(okAtStart);
    EXPECT_EQ(whyAtStart, 9795u) << "a greyed OK says why";
    EXPECT_EQ(whyAfterChoice, 0u);
    EXPECT_EQ(faceText, CString("DejaVu Sans"));
    EXPECT_TRUE(okAfterChoice);
    EXPECT_EQ(styleAfter, CString("Bold Oblique"));
    EXPECT_STREQ(given.lfFaceName, "DejaVu Sans");
    EXPECT_EQ(given.lfHeight, 20);
    EXPECT_EQ(given.lfWeight, 700);
    EXPECT_EQ(given.lfItalic, 1);
}

TEST_F(TTFontDialogTest, CancelLeavesTheGivenRecordAlone) {
    LOGFONT given = Given();
    const LOGFONT before = given;
    CTTFontDialog dialog(&given, CF_SCREENFONTS | CF_EFFECTS);
    WhenDialogShows shown(dialog, [&] { UiTest::Click(dialog.GetDlgItem(IDCANCEL), CPoint(5, 5)); });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    // Comparing the whole record also shows that the constructor's height of 20 went into the
    // dialog's own copy.
    EXPECT_EQ(std::memcmp(&given, &before, sizeof given), 0);
}

} // namespace
