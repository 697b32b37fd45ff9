// Dialogs from layouts of the resource library: their controls by id, data exchange with its
// checks, and the keys of a dialog.
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"

#include <QTimer>

namespace {

// Runs the action once, from inside the modal dialog's loop, when the dialog shows.
class WhenOpen {
public:
    WhenOpen(CDialog& dialog, std::function<void()> action) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &dialog, action] {
            if (dialog.m_hWnd && dialog.IsWindowVisible()) {
                m_timer.stop();
                action();
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

TEST_F(SketchTest, UpdateDataRejectsAnOutOfRangeValueAndTheDialogStaysOpen) {
    UiTest::MessageBoxes boxes;
    CSizeDialog dialog(m_frame);
    dialog.m_width = 300;
    bool stayedOpen = false;
    bool focusOnField = false;
    WhenOpen whenOpen(dialog, [&] {
        EXPECT_EQ(dialog.GetDlgItemInt(IDC_SIZE_WIDTH), 300u);
        dialog.SetDlgItemText(IDC_SIZE_WIDTH, "5");
        dialog.SendMessage(WM_COMMAND, IDOK);
        stayedOpen = ::IsWindow(dialog.m_hWnd) && dialog.IsWindowVisible();
        focusOnField = CWnd::GetFocus() == dialog.GetDlgItem(IDC_SIZE_WIDTH);
        dialog.SetDlgItemText(IDC_SIZE_WIDTH, "450");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(focusOnField);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], CString("Please enter an integer between 10 and 4000."));
    EXPECT_EQ(dialog.m_width, 450);
    EXPECT_EQ(dialog.m_height, 600);
}

TEST_F(SketchTest, UpdateDataRejectsTextWhereANumberBelongs) {
    UiTest::MessageBoxes boxes;
    CSizeDialog dialog(m_frame);
    WhenOpen whenOpen(dialog, [&] {
        dialog.SetDlgItemText(IDC_SIZE_HEIGHT, "tall");
        dialog.SendMessage(WM_COMMAND, IDOK);
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], CString("Please enter an integer."));
    // Cancel leaves the members as they were.
    EXPECT_EQ(dialog.m_height, 600);
}

TEST_F(SketchTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    const struct {
        UINT key;
        INT_PTR result;
    } cases[] = {{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}};
    for (const auto& c : cases) {
        CSizeDialog dialog(m_frame);
        dialog.m_width = 123;
        WhenOpen whenOpen(dialog, [&] {
            CWnd* field = dialog.GetDlgItem(IDC_SIZE_WIDTH);
            // The first field that takes the focus has it.
            EXPECT_EQ(CWnd::GetFocus(), field);
            UiTest::Key(field, c.key);
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.key;
        EXPECT_EQ(dialog.m_width, 123);
    }
}

TEST_F(SketchTest, TabMovesAmongTheControlsThatTakeIt) {
    CSizeDialog dialog(m_frame);
    std::vector<int> visited;
    WhenOpen whenOpen(dialog, [&] {
        for (int i = 0; i < 5; ++i) {
            CWnd* focus = CWnd::GetFocus();
            visited.push_back(focus ? focus->GetDlgCtrlID() : 0);
            UiTest::Key(focus, VK_TAB);
        }
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(visited, (std::vector<int>{int(IDC_SIZE_WIDTH), int(IDC_SIZE_HEIGHT), IDOK, IDCANCEL,
                                         int(IDC_SIZE_WIDTH)}));
}

TEST_F(SketchTest, DialogItemsByIdFromTheLayout) {
    CPenDialog& pen = m_frame->m_penDialog;
    CString caption;
    pen.GetWindowText(caption);
    EXPECT_EQ(caption, CString("Pen"));
    const struct {
        UINT id;
        const char* text;
    } items[] = {{IDC_PEN_GRID, "Show the &grid"}, {IDOK, "Apply"}};
    for (const auto& item : items) {
        CString text;
        pen.GetDlgItemText(int(item.id), text);
        EXPECT_EQ(text, CString(item.text));
    }
    EXPECT_EQ(pen.GetDlgItem(4242), nullptr);

    pen.SetDlgItemInt(IDC_PEN_WIDTH, 12);
    BOOL ok = FALSE;
    EXPECT_EQ(pen.GetDlgItemInt(IDC_PEN_WIDTH, &ok), 12u);
    EXPECT_TRUE(ok);
    pen.CheckDlgButton(IDC_PEN_GRID, BST_UNCHECKED);
    EXPECT_EQ(pen.IsDlgButtonChecked(IDC_PEN_GRID), UINT(BST_UNCHECKED));
    EXPECT_TRUE(pen.UpdateData(TRUE));
    EXPECT_EQ(pen.m_width, 12);
    EXPECT_FALSE(pen.m_grid);

    // Dialog units follow the dialog's font: a wider layout is wider on screen.
    CRect narrow(0, 0, 50, 14), wide(0, 0, 100, 14);
    pen.MapDialogRect(&narrow);
    pen.MapDialogRect(&wide);
    EXPECT_GT(narrow.Width(), 50);
    EXPECT_NEAR(wide.Width(), 2 * narrow.Width(), 1);
}

} // namespace
