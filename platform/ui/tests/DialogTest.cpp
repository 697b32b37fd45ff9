// Dialogs from layouts of the resource library: their controls by id, data exchange with its
// checks, and the keys of a dialog.
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/Hand.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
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

// While a modal dialog runs no other window of the program takes input: a click of the mouse on
// the view beside the dialog, or an event handed to the view's widget itself, reaches the view not;
// a second copy of the dialog is refused while the first is open; closed, it gives the view back.
TEST_F(SketchTest, AModalDialogBlocksTheOtherWindowsAndIsOpenedOnce) {
    CSizeDialog dialog(m_frame);
    QPoint beside;
    int before = 0, clicked = 0, handed = 0;
    INT_PTR second = -1;
    WhenOpen whenOpen(dialog, [&] {
        CRect shown;
        dialog.GetWindowRect(&shown);
        CRect client;
        m_view->GetClientRect(&client);
        // A point of the view that the dialog does not cover.
        for (const CPoint& corner : {client.TopLeft() + CSize(3, 3), CPoint(client.right - 3, client.bottom - 3)}) {
            const QPoint at = UiTest::Hand::ToScreen(m_view, corner);
            if (!shown.PtInRect(CPoint(at.x(), at.y())))
                beside = at;
        }
        ASSERT_FALSE(beside.isNull());
        before = m_view->m_mouseMessages;
        UiTest::Hand::Click(beside);
        UiTest::ProcessEvents();
        clicked = m_view->m_mouseMessages;
        UiTest::Click(m_view, CPoint(3, 3));
        handed = m_view->m_mouseMessages;
        CSizeDialog copy(m_frame);
        second = copy.DoModal();
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(clicked, before) << "the view took a click past the modal dialog";
    EXPECT_EQ(handed, before) << "the view took an event handed to its widget past the modal dialog";
    EXPECT_EQ(second, IDCANCEL) << "a second copy of the open dialog ran";
    UiTest::Hand::Click(beside);
    UiTest::ProcessEvents();
    EXPECT_GT(m_view->m_mouseMessages, handed) << "the view takes no click after the dialog closed";
}

// The window that had the focus before a modal dialog has it again when the dialog closes, as
// the window system gives it back: commands that follow the focus (a view's) stay where they were.
TEST_F(SketchTest, AModalDialogGivesTheFocusBackToTheWindowThatHadIt) {
    CEdit field;
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 100, 25), m_view, 77));
    for (CWnd* had : {static_cast<CWnd*>(&field), static_cast<CWnd*>(m_view)}) {
        had->SetFocus();
        UiTest::ProcessEvents();
        ASSERT_EQ(CWnd::GetFocus(), had);
        for (const UINT key : {UINT(VK_ESCAPE), UINT(VK_RETURN)}) {
            CSizeDialog dialog(m_frame);
            WhenOpen whenOpen(dialog, [&] { UiTest::Key(CWnd::GetFocus(), key); });
            dialog.DoModal();
            UiTest::ProcessEvents();
            EXPECT_EQ(CWnd::GetFocus(), had) << key;
        }
    }
    field.DestroyWindow();
}

// Data exchange with the controls of a plain window: an edit, a group of three radio buttons
// (the first with the group style) and after it a group of two.
class ExchangeTest : public ::testing::Test {
protected:
    enum { kEdit = 30, kRadioA = 41, kRadioB, kRadioC, kOtherA, kOtherB };

    void SetUp() override {
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 100, 25), &m_host, kEdit));
        const DWORD radio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
        const struct {
            CButton* button;
            UINT id;
            DWORD group;
        } buttons[] = {{&m_a, kRadioA, WS_GROUP},
                       {&m_b, kRadioB, 0},
                       {&m_c, kRadioC, 0},
                       {&m_otherA, kOtherA, WS_GROUP},
                       {&m_otherB, kOtherB, 0}};
        int y = 30;
        for (const auto& b : buttons) {
            ASSERT_TRUE(b.button->Create("r", radio | b.group, CRect(5, y, 100, y + 20), &m_host, b.id));
            y += 22;
        }
    }
    void TearDown() override { m_host.DestroyWindow(); }

    // Runs the exchange; false when it refused the value.
    template <class Exchange> bool Run(BOOL save, Exchange exchange) {
        CDataExchange dx(&m_host, save);
        try {
            exchange(dx);
        } catch (const CUserException&) {
            return false;
        }
        return true;
    }
    std::vector<int> Checks() {
        std::vector<int> checks;
        for (CButton* b : {&m_a, &m_b, &m_c, &m_otherA, &m_otherB})
            checks.push_back(b->GetCheck());
        return checks;
    }

    CWnd m_host;
    CEdit m_edit;
    CButton m_a, m_b, m_c, m_otherA, m_otherB;
};

TEST_F(ExchangeTest, AByteFieldTakesZeroTo255Only) {
    const struct {
        const char* text;
        bool taken;
        BYTE value;
    } cases[] = {
        {"0", true, 0}, {" 255 ", true, 255}, {"256", false, 0}, {"-1", false, 0}, {"1e2", false, 0}};
    for (const auto& c : cases) {
        UiTest::MessageBoxes boxes;
        m_edit.SetWindowText(c.text);
        BYTE value = 77;
        EXPECT_EQ(Run(TRUE, [&](CDataExchange& dx) { DDX_Text(&dx, kEdit, value); }), c.taken) << c.text;
        EXPECT_EQ(value, c.taken ? c.value : 77) << c.text;
        if (c.taken) {
            EXPECT_TRUE(boxes.Texts().empty()) << c.text;
        } else {
            ASSERT_EQ(boxes.Texts().size(), 1u) << c.text;
            EXPECT_EQ(boxes.Texts()[0], CString("Please enter an integer between 0 and 255.")) << c.text;
        }
    }
    BYTE shown = 200;
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange& dx) { DDX_Text(&dx, kEdit, shown); }));
    CString text;
    m_edit.GetWindowText(text);
    EXPECT_EQ(text, CString("200"));
}

TEST_F(ExchangeTest, RadioGroupIsReadAndWrittenUpToTheNextGroup) {
    m_otherA.SetCheck(BST_CHECKED);
    int value = 1;
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange& dx) { DDX_Radio(&dx, kRadioA, value); }));
    EXPECT_EQ(Checks(),
              (std::vector<int>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}));

    m_b.SetCheck(BST_UNCHECKED);
    m_c.SetCheck(BST_CHECKED);
    value = 0;
    EXPECT_TRUE(Run(TRUE, [&](CDataExchange& dx) { DDX_Radio(&dx, kRadioA, value); }));
    EXPECT_EQ(value, 2);
    // The next group is a group of its own.
    EXPECT_TRUE(Run(TRUE, [&](CDataExchange& dx) { DDX_Radio(&dx, kOtherA, value); }));
    EXPECT_EQ(value, 0);

    // None checked reads as -1, and -1 checks none.
    m_c.SetCheck(BST_UNCHECKED);
    EXPECT_TRUE(Run(TRUE, [&](CDataExchange& dx) { DDX_Radio(&dx, kRadioA, value); }));
    EXPECT_EQ(value, -1);
    m_a.SetCheck(BST_CHECKED);
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange& dx) { DDX_Radio(&dx, kRadioA, value); }));
    EXPECT_EQ(Checks(),
              (std::vector<int>{BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}));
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

namespace {

// Answers the next message box from inside its loop: ticks its check box if asked, then presses
// the button.
class AnswerCheckBox {
public:
    AnswerCheckBox(bool tick, QMessageBox::StandardButton button) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, tick, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            m_timer.stop();
            m_hadCheckBox = box->checkBox() != nullptr;
            if (tick && box->checkBox())
                box->checkBox()->setChecked(true);
            box->button(button)->click();
        });
        m_timer.start();
    }
    bool HadCheckBox() const { return m_hadCheckBox; }

private:
    QTimer m_timer;
    bool m_hadCheckBox = false;
};

class CheckBoxApp : public CWinApp {
public:
    CheckBoxApp() : CWinApp("Hoopdesk") { SetRegistryKey("Morvane\\Veldora NEXT"); }
};

TEST(MessageBoxCheckTest, ATickedAnswerKeepsTheBoxAwayFromThenOn) {
    ScopedSettingsFolder folder;
    {
        CheckBoxApp app;
        {
            // Cancel with the tick remembers nothing.
            AnswerCheckBox answer(true, QMessageBox::Cancel);
            EXPECT_EQ(SHMessageBoxCheck(nullptr, "Ten", "Hoopdesk", MB_OKCANCEL, IDOK, "Notice"), IDCANCEL);
            EXPECT_TRUE(answer.HadCheckBox());
        }
        {
            AnswerCheckBox answer(false, QMessageBox::Ok);
            EXPECT_EQ(SHMessageBoxCheck(nullptr, "Ten", "Hoopdesk", MB_OKCANCEL, IDCANCEL, "Notice"), IDOK);
        }
        {
            AnswerCheckBox answer(true, QMessageBox::Ok);
            EXPECT_EQ(SHMessageBoxCheck(nullptr, "Ten", "Hoopdesk", MB_OK, 3, "Notice"), IDOK);
        }
        UiTest::MessageBoxes boxes;
        EXPECT_EQ(SHMessageBoxCheck(nullptr, "Ten", "Hoopdesk", MB_OK, 3, "Notice"), 3);
        EXPECT_TRUE(boxes.Texts().empty());
        // Another value name is asked again, and the tick survives a restart of the program.
        EXPECT_EQ(SHMessageBoxCheck(nullptr, "Eleven", "Hoopdesk", MB_OK, 3, "Other"), IDOK);
        EXPECT_EQ(boxes.Texts().size(), 1u);
    }
    UiTest::MessageBoxes boxes;
    CheckBoxApp restarted;
    EXPECT_EQ(SHMessageBoxCheck(nullptr, "Ten", "Hoopdesk", MB_OK, 3, "Notice"), 3);
}

TEST(MessageBoxCheckTest, WithoutAValueNameItIsAPlainBox) {
    ScopedSettingsFolder folder;
    CheckBoxApp app;
    AnswerCheckBox answer(true, QMessageBox::Ok);
    EXPECT_EQ(SHMessageBoxCheck(nullptr, "Plain", "Hoopdesk", MB_OK, 3, nullptr), IDOK);
    EXPECT_FALSE(answer.HadCheckBox());
}

} // namespace
