// Controls tell their parent what the user did (WM_COMMAND and WM_NOTIFY, or the control itself
// when it takes its notification back), and owner-drawn ones are drawn by the parent.
#include "platform/ui/tests/TestSupport.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/controls/TreeCtrl.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QString>
#include <QtGlobal>

#include <string>
#include <utility>
#include <vector>

namespace {

using Notes = std::vector<std::pair<UINT, UINT>>; // (control id, code)

constexpr COLORREF kOwnerRed = RGB(200, 20, 20);

// Parent window for the controls under test. It records what reaches it: OnCmdMsg fills m_notes
// and the list and spin fields, while the message map leads drawing, measuring and wheel messages
// to the handlers that count them. The tests act on a control and then read these members, or set
// m_vetoSpin and m_measureHeight beforehand to choose the host's answer.
class ControlHost : public CWnd {
public:
    BOOL Make() { return CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0); }
    // Notifications in order of arrival, emptied by ControlsTest::Take. A vetoed UDN_DELTAPOS is
    // recorded here too, because the entry is made before the answer is given.
    Notes m_notes;
    // The answer to UDN_DELTAPOS: TRUE keeps the spin button where it is.
    LRESULT m_vetoSpin = FALSE;
    // Signed step of the latest UDN_DELTAPOS: 1 for an up arrow and -1 for a down arrow at the
    // default rate, larger when the spin button has accelerations. It changes even when the step
    // is vetoed.
    int m_lastDelta = 0;
    // Copies of the LVN_ITEMCHANGED structures. The pointer that comes with a notification is good
    // only during the call, so the structure itself is kept.
    std::vector<NMLISTVIEW> m_listChanges;
    std::vector<int> m_columnClicks;
    int m_drawn = 0;
    // The height the host answers WM_MEASUREITEM with (0: the one offered), and how often.
    UINT m_measureHeight = 0;
    // Counts each WM_MEASUREITEM, including those where m_measureHeight is 0 and the offered
    // height stays.
    int m_measured = 0;
    std::vector<short> m_wheels;

protected:
    // The notifications that reach the parent's handlers, after the control had its chance
    // to take them back.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        // A non-null info means the caller is only looking up a handler, so nothing is recorded
        // then. For WM_NOTIFY the high word of code holds the message number and extra points to
        // an AFX_NOTIFY; the cast below relies on both.
        if (!info && HIWORD(UINT(code)) == WM_NOTIFY) {
            const AFX_NOTIFY& notify = *static_cast<AFX_NOTIFY*>(extra);
            const NMHDR* header = notify.pNMHDR;
            // The full code is taken from the header, as the code parameter has room for its low
            // 16 bits only. UDN_DELTAPOS and its like are negative numbers held in a UINT and
            // would not compare equal once cut short.
            m_notes.emplace_back(id, header->code);
            if (header->code == UDN_DELTAPOS) {
                // The structure starts with its NMHDR, which makes the cast valid. Returning TRUE
                // below ends the routing with m_vetoSpin as the result: nonzero refuses the step,
                // zero allows it.
                m_lastDelta = reinterpret_cast<const NMUPDOWN*>(header)->iDelta;
                *notify.pResult = m_vetoSpin;
                return TRUE;
            }
            if (header->code == LVN_ITEMCHANGED)
                m_listChanges.push_back(*reinterpret_cast<const NMLISTVIEW*>(header));
            // In a column click the column number is in iSubItem; iItem names no row.
            if (header->code == LVN_COLUMNCLICK)
                m_columnClicks.push_back(reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem);
        } else if (!info && HIWORD(UINT(code)) == 0) {
            // A high word of 0 marks a WM_COMMAND notification, whose code fits in 16 bits;
            // BN_CLICKED, for instance, is 0 altogether. The command-UI update code, -1, has its
            // high word set and is not recorded.
            m_notes.emplace_back(id, UINT(code));
        }
        // Recording does not consume the notification: apart from UDN_DELTAPOS, the normal routing
        // goes on from here and its result is returned.
        return CWnd::OnCmdMsg(id, code, extra, info);
    }
    // Fills the whole item with one flat colour through the device context the message brings, so
    // a single pixel inside the item is enough to show that the parent drew it.
    void OnDrawItem(int, LPDRAWITEMSTRUCT item) {
        ++m_drawn;
        CDC* dc = CDC::FromHandle(item->hDC);
        dc->FillSolidRect(&item->rcItem, kOwnerRed);
    }
    // Leaving itemHeight alone accepts the height the control offered, which is what happens while
    // m_measureHeight is 0.
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT item) {
        ++m_measured;
        if (m_measureHeight)
            item->itemHeight = m_measureHeight;
    }
    // TRUE marks the wheel as handled. The delta keeps its sign: -120 is one notch towards the
    // user, which scrolls down.
    BOOL OnMouseWheel(UINT, short delta, CPoint) {
        m_wheels.push_back(delta);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// Only window messages are mapped. Control notifications have no entries here because the OnCmdMsg
// override sees them first.
BEGIN_MESSAGE_MAP(ControlHost, CWnd)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

// An edit that takes its own change notification; the parent never sees it.
class SelfishEdit : public CEdit {
public:
    int m_changes = 0;

protected:
    // A reflected handler without a return value counts as having handled the notification, so it
    // goes no further than the control.
    void OnChange() { ++m_changes; }
    DECLARE_MESSAGE_MAP()
};

// EN_CHANGE alone is reflected. EN_UPDATE, which an edit sends just before it, has no entry and
// still reaches the parent.
BEGIN_MESSAGE_MAP(SelfishEdit, CEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, &SelfishEdit::OnChange)
END_MESSAGE_MAP()

// A spin button that decides its own steps: it refuses to go below 3.
class FloorSpin : public CSpinButtonCtrl {
protected:
    // iPos is the position before the step, so the sum is where the step would lead, and a nonzero
    // result refuses it. From 4 with delta -1 the sum is 3 and the step is allowed; from 3 it is
    // 2, the result is 1 and the position stays.
    void OnDeltaPos(NMHDR* header, LRESULT* result) {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
        *result = change->iPos + change->iDelta < 3;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FloorSpin, CSpinButtonCtrl)
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, &FloorSpin::OnDeltaPos)
END_MESSAGE_MAP()

// An edit that looks at its text and caret right after the default handling of a key.
class WatchingEdit : public CEdit {
public:
    std::vector<CString> m_textsAfterChar;
    std::vector<int> m_caretsAfterKey;

protected:
    // The base call has to come first: the test expects the new character to be in the text by the
    // time that call returns. Reading earlier would give "" and "a" for a typed "ab" instead of
    // "a" and "ab".
    void OnChar(UINT ch, UINT repeat, UINT flags) {
        CEdit::OnChar(ch, repeat, flags);
        CString text;
        GetWindowText(text);
        m_textsAfterChar.push_back(text);
    }
    // With no selection, start and end are both the caret position. Keys that type a character can
    // add entries here as well, so a test should look at the last entries rather than count from
    // the front.
    void OnKeyDown(UINT key, UINT repeat, UINT flags) {
        CEdit::OnKeyDown(key, repeat, flags);
        int start = 0, end = 0;
        GetSel(start, end);
        m_caretsAfterKey.push_back(end);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WatchingEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

// Controls with a WM_PAINT of their own that paint a mark, let the control paint itself, and
// paint another: the first is covered, the second shows over the control.
constexpr COLORREF kBeforeDefaultBlue = RGB(20, 20, 220), kAfterDefaultRed = RGB(220, 20, 20);

// To be called from a WM_PAINT handler only, since Default carries on with the message being
// handled. The marks differ in size on purpose: pixel (0, 0) lies in both and shows the later one,
// while (5, 5) lies only in the 8 by 8 one and shows whether the control painted over it.
void PaintAroundDefault(CWnd* control, int& paints) {
    ++paints;
    {
        // The inner scope ends this device context before the control paints itself, so the two do
        // not overlap in time.
        CClientDC before(control);
        before.FillSolidRect(0, 0, 8, 8, kBeforeDefaultBlue);
    }
    control->Default();
    CClientDC after(control);
    after.FillSolidRect(0, 0, 2, 2, kAfterDefaultRed);
}

class SelfPaintedList : public CListCtrl {
public:
    int m_paints = 0;

protected:
    void OnPaint() { PaintAroundDefault(this, m_paints); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfPaintedList, CListCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class SelfPaintedButton : public CButton {
public:
    int m_paints = 0;

protected:
    void OnPaint() { PaintAroundDefault(this, m_paints); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfPaintedButton, CButton)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// What the window system says about painting while it lives.
class PaintWarnings {
public:
    // The handler is global to the process and s_previous is shared, so at most one object may
    // live at a time: a second would store Handle as its own predecessor, and forwarding would
    // then call itself.
    PaintWarnings() { s_previous = qInstallMessageHandler(&PaintWarnings::Handle); }
    ~PaintWarnings() { qInstallMessageHandler(s_previous); }
    PaintWarnings(const PaintWarnings&) = delete;
    PaintWarnings& operator=(const PaintWarnings&) = delete;
    // The list is a static that outlives the object and carries over from one use to the next, so
    // a test has to clear it before it starts to watch.
    static std::vector<QString>& Seen() {
        static std::vector<QString> seen;
        return seen;
    }

private:
    // Messages about painting are collected and not passed on; others go to the handler that was
    // installed before.
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.contains(QLatin1String("Recursive repaint")) || message.contains(QLatin1String("paintEngine")) ||
            message.startsWith(QLatin1String("QPainter::")))
            Seen().push_back(message);
        else if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

// Gives each test a fresh host window. Controls are locals of the test body, so they are gone
// before TearDown destroys their parent.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fatal form of the check stops the test here if there is no window, because the
        // controls need it as their parent.
        ASSERT_TRUE(m_host.Make());
        UiTest::ProcessEvents();
    }
    void TearDown() override { m_host.DestroyWindow(); }
    // Returns the notes and leaves the list empty, so each check covers just what happened since
    // the last call. Calling it and ignoring the result discards what the setup reported.
    Notes Take() { return std::exchange(m_host.m_notes, {}); }
    ControlHost m_host;
};

TEST_F(ControlsTest, ButtonsClickCheckAndKeepTheirGroup) {
    CButton check, first, second;
    ASSERT_TRUE(check.Create("Grid", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(5, 5, 100, 25), &m_host, 11));
    // WS_GROUP starts the radio group, and the next button, which lacks the style, belongs to it.
    // Checking the second therefore unchecks the first, and that unchecking adds no note of its
    // own: three clicks give three notes.
    ASSERT_TRUE(first.Create("A", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(5, 30, 100, 50), &m_host, 12));
    ASSERT_TRUE(second.Create("B", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(5, 55, 100, 75), &m_host, 13));

    UiTest::Click(&check, CPoint(5, 5));
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    UiTest::Click(&first, CPoint(5, 5));
    UiTest::Click(&second, CPoint(5, 5));
    EXPECT_EQ(first.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(second.GetCheck(), BST_CHECKED);
    EXPECT_EQ(Take(), (Notes{{11, BN_CLICKED}, {12, BN_CLICKED}, {13, BN_CLICKED}}));

    // What the program sets is not the user's doing: no notification.
    check.SetCheck(BST_UNCHECKED);
    EXPECT_EQ(Take(), Notes{});
    // A disabled button takes no clicks.
    check.EnableWindow(FALSE);
    UiTest::Click(&check, CPoint(5, 5));
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Take(), Notes{});
}

// The wheel over a control that has no use for it goes on to the window the control sits in, as
// a pane of buttons scrolls with the wheel over any of them; a list that scrolls keeps it.
TEST_F(ControlsTest, TheWheelOverAButtonReachesItsParentAndAListKeepsIt) {
    CButton button;
    ASSERT_TRUE(button.Create("Fill", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 100, 25), &m_host, 17));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, CRect(5, 40, 150, 90), &m_host, 18));
    // Thirty lines in a box 50 pixels high leave plenty to scroll; a list whose lines all fit
    // would have no use for the wheel.
    for (int i = 0; i < 30; ++i)
        list.AddString(("line " + std::to_string(i)).c_str());
    UiTest::ProcessEvents();
    UiTest::Wheel(&button, CPoint(10, 10), -120);
    EXPECT_EQ(m_host.m_wheels, std::vector<short>{-120});
    UiTest::Wheel(&list, CPoint(10, 10), -120);
    // Still the one entry that came from the button, so the list passed nothing on. The top index
    // checked next shows that it moved its own lines instead.
    EXPECT_EQ(m_host.m_wheels.size(), 1u) << "the list scrolled itself";
    EXPECT_GT(list.GetTopIndex(), 0);
}

// A wide check box or radio takes a click on its empty part past the text, as a dialog's
// "&Size" radio 100 units wide is clicked in its middle.
TEST_F(ControlsTest, AClickPastTheTextOfAWideButtonStillTakesIt) {
    CButton check, first, second;
    ASSERT_TRUE(check.Create("K", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(5, 5, 205, 25), &m_host, 14));
    ASSERT_TRUE(first.Create("A", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(5, 30, 205, 50), &m_host, 15));
    ASSERT_TRUE(second.Create("B", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(5, 55, 205, 75), &m_host, 16));
    // Checked by the program, which sends no notification. The first button can thus only lose its
    // mark through the click on the second, and id 15 must not appear in the notes.
    first.SetCheck(BST_CHECKED);
    UiTest::ProcessEvents();
    for (CButton* button : {&check, &second}) {
        CRect client;
        button->GetClientRect(&client);
        // The buttons are 200 wide and their text is one letter, so a point 10 from the right edge
        // is far from both mark and text.
        UiTest::Click(button, CPoint(client.right - 10, client.CenterPoint().y));
    }
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(first.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(second.GetCheck(), BST_CHECKED);
    EXPECT_EQ(Take(), (Notes{{14, BN_CLICKED}, {16, BN_CLICKED}}));
}

TEST_F(ControlsTest, EditReportsEachChangeAndItsLimit) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 200, 30), &m_host, 21));
    edit.SetFocus();
    // Discards what creation and the change of focus reported, so the exact comparison below sees
    // the typing alone.
    Take();
    UiTest::Type(&edit, "ab");
    EXPECT_EQ(Take(), (Notes{{21, EN_UPDATE}, {21, EN_CHANGE}, {21, EN_UPDATE}, {21, EN_CHANGE}}));

    edit.SetWindowText("xyz");
    // Replacing the whole text is one change, however many characters it has. An edit reports it
    // although the program made it, unlike a button's SetCheck.
    EXPECT_EQ(Take(), (Notes{{21, EN_UPDATE}, {21, EN_CHANGE}}));

    // The text "xyz" holds three characters, so "1" fills the limit of four and "2" is refused:
    // one EN_CHANGE for the first and one EN_MAXTEXT for the second. Codes are counted below
    // because EN_UPDATE is among the notes as well.
    edit.LimitText(4);
    edit.SetSel(-1, -1);
    UiTest::Type(&edit, "12");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString("xyz1"));
    const Notes notes = Take();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), std::make_pair(21u, EN_MAXTEXT)), 1);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), std::make_pair(21u, EN_CHANGE)), 1);
}

// Alt+Backspace is a text box's undo: it takes the typing back and deletes no character.
TEST_F(ControlsTest, AltBackspaceUndoesInAnEditAndARichEdit) {
    CEdit edit;
    CRichEditCtrl rich;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 200, 30), &m_host, 22));
    ASSERT_TRUE(rich.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 40, 200, 65), &m_host, 23));
    // Both boxes are handled as plain CWnd, which is why the selection is set with a message
    // instead of a class's own method.
    for (CWnd* box : {static_cast<CWnd*>(&edit), static_cast<CWnd*>(&rich)}) {
        box->SetWindowText("ab");
        box->SetFocus();
        box->SendMessage(EM_SETSEL, 2, 2);
        UiTest::Type(box, "cd");
        CString text;
        box->GetWindowText(text);
        ASSERT_EQ(text, CString("abcd"));
        UiTest::Key(box, VK_BACK, UiTest::kAlt);
        box->GetWindowText(text);
        // How much one undo takes back is left open, within limits. "abc" would mean that
        // Backspace simply deleted a character, the first two must survive because they were set
        // and not typed, and a length below 4 shows that something was undone. "ab" passes all
        // three.
        EXPECT_NE(text, CString("abc"));
        EXPECT_EQ(text.Left(2), CString("ab"));
        EXPECT_LT(text.GetLength(), 4);
    }
}

// A rich edit's characters keep formats of their own: a face and italics given to the selection
// stay with its characters, the others keep the default; formats change no text and notify nothing.
TEST_F(ControlsTest, ARichEditsCharactersKeepTheirOwnFormats) {
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, CRect(5, 5, 300, 60), &m_host, 24));
    edit.SetWindowText("abc");
    CHARFORMAT2A standard;
    // dwMask names the fields that count; the others are ignored when the format is applied.
    standard.dwMask = CFM_FACE | CFM_SIZE;
    std::snprintf(standard.szFaceName, sizeof standard.szFaceName, "%s", "DejaVu Sans");
    // Heights are in twips, twentieths of a point, so 300 is 15 points.
    standard.yHeight = 300;
    ASSERT_TRUE(edit.SetDefaultCharFormat(standard));
    Take();
    // The range runs from the first position up to but not including the second, so {1, 2} selects
    // just the "b".
    CHARRANGE second{1, 2};
    edit.SetSel(second);
    CHARFORMAT2A own;
    own.dwMask = CFM_FACE | CFM_ITALIC | CFM_WEIGHT;
    own.dwEffects = CFE_ITALIC;
    own.wWeight = 700;
    std::snprintf(own.szFaceName, sizeof own.szFaceName, "%s", "DejaVu Serif");
    ASSERT_TRUE(edit.SetSelectionCharFormat(own));
    EXPECT_TRUE(Take().empty());
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString("abc"));
    struct Case {
        LONG at;
        const char* face;
        bool italic, bold;
    } cases[] = {{0, "DejaVu Sans", false, false}, {1, "DejaVu Serif", true, true}, {2, "DejaVu Sans", false, false}};
    for (const Case& c : cases) {
        CHARRANGE one{c.at, c.at + 1};
        edit.SetSel(one);
        CHARFORMAT2A shown;
        // Each query covers a single character, so the selection has one face and the mask must
        // report it as valid.
        EXPECT_NE(edit.GetSelectionCharFormat(shown) & CFM_FACE, 0u);
        EXPECT_STREQ(shown.szFaceName, c.face) << c.at;
        EXPECT_EQ((shown.dwEffects & CFE_ITALIC) != 0, c.italic) << c.at;
        EXPECT_EQ(shown.wWeight >= 600, c.bold) << c.at;
        // The format given to "b" leaves CFM_SIZE out of its mask, so that character keeps the
        // default height along with its neighbours.
        EXPECT_EQ(shown.yHeight, 300) << c.at;
    }
}

// The ribbon's fields are one-line rich edits hardly taller than their line: the whole line shows.
TEST_F(ControlsTest, AOneLineRichEditAsHighAsItsLineShowsAllOfIt) {
    for (const DWORD multi : {DWORD(0), DWORD(ES_MULTILINE)}) {
        CRichEditCtrl edit;
        // The line's height is known only once the widget and its font exist, so the control
        // starts one pixel high and is resized below to the font's height plus 2.
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | multi, CRect(5, 5, 60, 6), &m_host, 25));
        auto* text = qobject_cast<QPlainTextEdit*>(WindowTable::Find(edit.GetSafeHwnd())->widget.data());
        ASSERT_NE(text, nullptr);
        edit.MoveWindow(5, 5, 55, text->fontMetrics().height() + 2);
        edit.SetWindowText("0.0");
        UiTest::ProcessEvents();
        // The line shows in full when the caret's rectangle ends above the bottom of the viewport.
        // The multi-line pass is the counter-case: at the same height its line is expected not to
        // fit.
        const bool shown = text->cursorRect().bottom() < text->viewport()->height();
        EXPECT_EQ(shown, multi == 0) << "multi-line " << multi;
        edit.DestroyWindow();
    }
}

TEST_F(ControlsTest, AControlCanTakeItsOwnNotificationBack) {
    SelfishEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 200, 30), &m_host, 22));
    Take();
    edit.SetWindowText("mine");
    EXPECT_EQ(edit.m_changes, 1);
    EXPECT_EQ(Take(), (Notes{{22, EN_UPDATE}}));
}

TEST_F(ControlsTest, ASpinButtonCanDecideItsOwnSteps) {
    CEdit buddy;
    FloorSpin spin;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 60, 27), &m_host, 43));
    // UDS_AUTOBUDDY takes the window before it in the z-order as buddy, so the edit has to be
    // created first. The empty rectangle is enough because UDS_ALIGNRIGHT places the spin button
    // at the buddy's right edge, and UDS_ARROWKEYS lets arrow keys in the buddy step it.
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY,
                            CRect(0, 0, 0, 0), &m_host, 44));
    // The range would allow positions down to 0, so it is FloorSpin's own handler that stops the
    // second key at 3.
    spin.SetRange32(0, 10);
    spin.SetPos32(4);
    buddy.SetFocus();
    Take();
    UiTest::Key(&buddy, VK_DOWN);
    EXPECT_EQ(spin.GetPos32(), 3);
    UiTest::Key(&buddy, VK_DOWN);
    EXPECT_EQ(spin.GetPos32(), 3);
    // The spin button took its notification: the parent saw none.
    for (const auto& note : Take())
        EXPECT_NE(note.second, UDN_DELTAPOS);
}

TEST_F(ControlsTest, DefaultKeyHandlingTakesEffectBeforeTheHandlerGoesOn) {
    WatchingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 200, 30), &m_host, 23));
    edit.SetFocus();
    UiTest::Type(&edit, "ab");
    EXPECT_EQ(edit.m_textsAfterChar, (std::vector<CString>{"a", "ab"}));
    UiTest::Key(&edit, VK_LEFT);
    UiTest::Key(&edit, VK_HOME);
    ASSERT_GE(edit.m_caretsAfterKey.size(), 2u);
    // After "ab" the caret is at 2: Left takes it to 1 and Home to 0. Each value is the one read
    // inside the handler, right after the default handling.
    EXPECT_EQ(edit.m_caretsAfterKey[edit.m_caretsAfterKey.size() - 2], 1);
    EXPECT_EQ(edit.m_caretsAfterKey.back(), 0);
}

TEST_F(ControlsTest, ComboReportsTheUsersChoiceOnly) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 5, 150, 200), &m_host, 31));
    for (const char* item : {"Satin", "Fill", "Running"})
        combo.AddString(item);
    // The data word is tied to the item, so it must still be there after the selection has moved
    // to that item.
    combo.SetItemData(2, 0xBEEF);
    EXPECT_EQ(combo.GetCount(), 3);
    combo.SetCurSel(1);
    EXPECT_EQ(Take(), Notes{});

    combo.SetFocus();
    Take();
    UiTest::Key(&combo, VK_DOWN);
    EXPECT_EQ(combo.GetCurSel(), 2);
    const Notes notes = Take();
    // Only the selection change is counted, as moving through a combo box can send other
    // notifications too.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), std::make_pair(31u, UINT(CBN_SELCHANGE))), 1);
    CString text;
    combo.GetLBText(combo.GetCurSel(), text);
    EXPECT_EQ(text, CString("Running"));
    EXPECT_EQ(combo.GetItemData(2), DWORD_PTR(0xBEEF));
}

TEST_F(ControlsTest, ListsAndCombosTakeTheItemHeightGivenThem) {
    CComboBox combo;
    CListBox list;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 5, 150, 200), &m_host, 32));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(160, 5, 300, 200), &m_host, 33));
    for (const char* item : {"Satin", "Fill", "Running"}) {
        combo.AddString(item);
        list.AddString(item);
    }
    // Success is CB_OKAY for the combo box and 0 for the list box; their failures are CB_ERR and
    // LB_ERR.
    EXPECT_EQ(combo.SetItemHeight(0, 30), CB_OKAY);
    EXPECT_EQ(list.SetItemHeight(0, 25), 0);
    UiTest::ProcessEvents();
    EXPECT_EQ(combo.GetItemHeight(0), 30);
    EXPECT_EQ(list.GetItemHeight(0), 25);
    // The rows of the dropped list and of the list box are as high as that.
    auto* box = qobject_cast<QComboBox*>(WidgetOfWindow(&combo));
    ASSERT_NE(box, nullptr);
    // Asks the Qt view of the drop-down directly, so the height is proved to reach the rows and
    // not just to be remembered and handed back.
    EXPECT_EQ(box->view()->sizeHintForRow(2), 30);
    CRect first, third;
    list.GetItemRect(0, &first);
    list.GetItemRect(2, &third);
    EXPECT_EQ(first.Height(), 25);
    // Two rows of 25 lie between the tops of the first and the third.
    EXPECT_EQ(third.top - first.top, 50);

    // Heights the system's boxes refuse leave the one set.
    for (int refused : {0, 256}) {
        EXPECT_EQ(combo.SetItemHeight(0, UINT(refused)), CB_ERR) << refused;
        EXPECT_EQ(list.SetItemHeight(0, UINT(refused)), LB_ERR) << refused;
    }
    EXPECT_EQ(combo.GetItemHeight(0), 30);
    EXPECT_EQ(list.GetItemHeight(0), 25);

    // -1: the closed box's selection field.
    EXPECT_EQ(combo.SetItemHeight(-1, 20), CB_OKAY);
    EXPECT_EQ(combo.GetItemHeight(-1), 20);
    EXPECT_EQ(combo.GetItemHeight(0), 30);
}

TEST_F(ControlsTest, OwnerDrawnItemsAreAsHighAsTheirOwnerMeasuresThem) {
    // Set before the controls are created, because they may ask for the height at any time from
    // then on.
    m_host.m_measureHeight = 22;
    CComboBox combo;
    CListBox list;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(5, 5, 150, 200), &m_host, 34));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, CRect(160, 5, 300, 200),
                            &m_host, 35));
    for (const char* item : {"Satin", "Fill", "Running"}) {
        combo.AddString(item);
        list.AddString(item);
    }
    // Asked before anything was painted, the height is already the owner's.
    EXPECT_EQ(combo.GetItemHeight(0), 22);
    EXPECT_EQ(list.GetItemHeight(2), 22);
    // A variable item takes a height of its own; the others keep theirs.
    EXPECT_EQ(list.SetItemHeight(1, 40), 0);
    // There are three items, so index 7 names none and the call fails.
    EXPECT_EQ(list.SetItemHeight(7, 40), LB_ERR);
    UiTest::ProcessEvents();
    EXPECT_EQ(list.GetItemHeight(1), 40);
    EXPECT_EQ(list.GetItemHeight(0), 22);
    CRect second, third;
    list.GetItemRect(1, &second);
    list.GetItemRect(2, &third);
    EXPECT_EQ(second.Height(), 40);
    // The third row starts where the taller second one ends, so the layout follows the heights of
    // the single items.
    EXPECT_EQ(third.top, second.bottom);
    // Fixed items are measured once.
    const int measured = m_host.m_measured;
    EXPECT_EQ(combo.GetItemHeight(0), 22);
    EXPECT_EQ(m_host.m_measured, measured);
}

TEST_F(ControlsTest, AnOwnerDrawnComboWithoutStringsKeepsTheParameterAsItsData) {
    // Static storage matters here: the combo without strings keeps the pointer itself as item
    // data, and the checks compare addresses, not text.
    static const char* const names[] = {"first", "second"};
    CComboBox bare, texts;
    ASSERT_TRUE(bare.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CRect(5, 5, 150, 200),
                            &m_host, 36));
    ASSERT_TRUE(texts.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(160, 5, 300, 200), &m_host, 37));
    for (const char* name : names) {
        bare.AddString(name);
        texts.AddString(name);
    }
    EXPECT_EQ(bare.GetItemDataPtr(1), static_cast<const void*>(names[1]));
    EXPECT_EQ(bare.InsertString(0, names[1]), 0);
    EXPECT_EQ(bare.GetItemDataPtr(0), static_cast<const void*>(names[1]));
    // With strings the box keeps the text and the data word starts at 0.
    EXPECT_EQ(texts.GetItemDataPtr(1), nullptr);
    CString text;
    texts.GetLBText(1, text);
    EXPECT_EQ(text, CString("second"));
}

TEST_F(ControlsTest, SpinAsksItsParentBeforeItMovesItsBuddy) {
    CEdit buddy;
    CSpinButtonCtrl spin;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 60, 27), &m_host, 41));
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY,
                            CRect(0, 0, 0, 0), &m_host, 42));
    // No buddy was named; the spin button found the edit through UDS_AUTOBUDDY.
    EXPECT_EQ(spin.GetBuddy(), &buddy);
    spin.SetRange32(0, 10);
    spin.SetPos32(4);
    // UDS_SETBUDDYINT writes the position into the buddy as text, which the host reads back by the
    // edit's id.
    EXPECT_EQ(m_host.GetDlgItemInt(41), 4u);

    buddy.SetFocus();
    UiTest::Key(&buddy, VK_UP);
    EXPECT_EQ(m_host.m_lastDelta, 1);
    EXPECT_EQ(spin.GetPos32(), 5);
    EXPECT_EQ(m_host.GetDlgItemInt(41), 5u);

    m_host.m_vetoSpin = TRUE;
    UiTest::Key(&buddy, VK_DOWN);
    // The refused step was still offered to the parent, so the delta is recorded while the
    // position stays at 5.
    EXPECT_EQ(m_host.m_lastDelta, -1);
    EXPECT_EQ(spin.GetPos32(), 5);
}

TEST_F(ControlsTest, SpinAccelerationsPickTheStepByHowLongAnArrowIsHeld) {
    // Each entry is a time in seconds followed by a step, while heldMs counts milliseconds. The
    // entry {2, 5} therefore takes over at exactly 2000, and 1999 still steps by 1. An empty list
    // gives a step of 1.
    const std::vector<UDACCEL> twoRates{{0, 1}, {2, 5}};
    const struct {
        std::vector<UDACCEL> accels;
        qint64 heldMs;
        int step;
    } cases[] = {
        {twoRates, 0, 1},
        {twoRates, 1999, 1},
        {twoRates, 2000, 5},
        {twoRates, 60000, 5},
        {{{1, 3}}, 0, 3},  // before the first entry's time, its step still holds
        {{{0, 0}}, 5000, 1}, // a zero step would freeze the control
        {{}, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ControlProcs::SpinIncrement(c.accels, c.heldMs), c.step) << c.heldMs;
}

TEST_F(ControlsTest, SpinKeepsItsAccelerationsAndStepsByTheFirstOnAPress) {
    CEdit buddy;
    CSpinButtonCtrl spin;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 60, 27), &m_host, 45));
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY,
                            CRect(0, 0, 0, 0), &m_host, 46));
    spin.SetRange32(0, 100);
    spin.SetPos32(10);
    UDACCEL given[2] = {{0, 2}, {2, 5}};
    EXPECT_TRUE(spin.SetAccel(2, given));
    // A count of 0 is refused, and the two entries set before stay, as the next calls show.
    EXPECT_FALSE(spin.SetAccel(0, given));
    UDACCEL back[3] = {};
    // The buffer has room for three entries; the result is the number copied. With a count of 0
    // and no buffer, as further down, the call just tells how many entries there are.
    EXPECT_EQ(spin.GetAccel(3, back), 2u);
    EXPECT_EQ(back[1].nSec, 2u);
    EXPECT_EQ(back[1].nInc, 5u);
    EXPECT_EQ(spin.GetAccel(0, nullptr), 2u);

    CRect box;
    spin.GetClientRect(&box);
    // One pixel below the top edge is the up arrow. The press alone makes the step, by the first
    // entry's 2, so 10 becomes 12 and is checked before the button is released.
    UiTest::Press(&spin, CPoint(box.Width() / 2, 1));
    EXPECT_EQ(m_host.m_lastDelta, 2);
    EXPECT_EQ(spin.GetPos32(), 12);
    UiTest::Release(&spin, CPoint(box.Width() / 2, 1));
}

TEST_F(ControlsTest, ListReportsSelectionChangesWithItsItems) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(5, 5, 300, 200), &m_host, 51));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
    list.InsertColumn(1, "Stitches", LVCFMT_RIGHT, 80);
    for (int i = 0; i < 3; ++i) {
        CString name;
        name.Format("Design %d", i + 1);
        EXPECT_EQ(list.InsertItem(i, name), i);
        list.SetItemText(i, 1, "100");
        list.SetItemData(i, DWORD_PTR(1000 + i));
    }
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(2, 0), CString("Design 3"));
    EXPECT_EQ(list.GetItemText(2, 1), CString("100"));

    // Forgets what filling the list reported, so the last entry belongs to the selection below.
    m_host.m_listChanges.clear();
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_FALSE(m_host.m_listChanges.empty());
    // This refers to an element of the host's vector, which the next change may move, so it must
    // not be used after the second SetItemState. The data word set for row 1, 1000 + 1, comes
    // along as lParam.
    const NMLISTVIEW& change = m_host.m_listChanges.back();
    EXPECT_EQ(change.iItem, 1);
    EXPECT_TRUE(change.uNewState & LVIS_SELECTED);
    EXPECT_EQ(change.lParam, LPARAM(1001));
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), UINT(LVIS_SELECTED));

    // One selection at a time.
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), 0u);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
}

// The folder under a drag is drawn as the selection is, while the selection stays where it was;
// the highlight moves with the drag and goes with its item or when it is taken away.
TEST_F(ControlsTest, ATreesDropTargetIsDrawnAsTheSelectionAndMovesWithTheDrag) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(5, 5, 300, 200), &m_host, 52));
    HTREEITEM designs = tree.InsertItem("Designs");
    HTREEITEM fonts = tree.InsertItem("Fonts");
    HTREEITEM threads = tree.InsertItem("Threads");
    ASSERT_TRUE(tree.SelectItem(designs));
    UiTest::ProcessEvents();
    // A point of the row past its text: the row's own colour.
    const auto colour = [&](HTREEITEM item) {
        CRect r;
        // FALSE asks for the whole row and not just the text, so 4 pixels in from the right edge
        // is past the short names.
        EXPECT_TRUE(tree.GetItemRect(item, &r, FALSE));
        return UiTest::Pixel(&tree, int(r.right) - 4, int(r.CenterPoint().y));
    };
    // Both reference colours are read before there is any drop target. They must differ, or the
    // comparisons in the loop would prove nothing.
    const COLORREF selected = colour(designs), plain = colour(fonts);
    ASSERT_NE(selected, plain);
    EXPECT_EQ(tree.GetDropHilightItem(), nullptr);

    // The last round passes null, which takes the highlight away: no row is the target then, and
    // both rows must be back to the plain colour.
    for (HTREEITEM under : {fonts, threads, HTREEITEM(nullptr)}) {
        ASSERT_TRUE(tree.SelectDropTarget(under));
        UiTest::ProcessEvents();
        EXPECT_EQ(tree.GetDropHilightItem(), under);
        for (HTREEITEM item : {fonts, threads}) {
            const bool target = item == under;
            EXPECT_EQ(colour(item), target ? selected : plain);
            EXPECT_EQ(tree.GetItemState(item, TVIS_DROPHILITED), target ? TVIS_DROPHILITED : 0u);
        }
        EXPECT_EQ(tree.GetSelectedItem(), designs);
        EXPECT_EQ(colour(designs), selected);
    }

    // The state itself sets it as well; the item that goes takes its highlight with it.
    ASSERT_TRUE(tree.SetItemState(threads, TVIS_DROPHILITED, TVIS_DROPHILITED));
    EXPECT_EQ(tree.GetDropHilightItem(), threads);
    ASSERT_TRUE(tree.DeleteItem(threads));
    EXPECT_EQ(tree.GetDropHilightItem(), nullptr);
    // The handle of the deleted item is refused as a target.
    EXPECT_FALSE(tree.SelectDropTarget(threads));
    tree.DestroyWindow();
}

// A click on a report list's column header tells the owner which column, so it can sort by it.
TEST_F(ControlsTest, AHeaderClickReportsItsColumn) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(5, 5, 300, 200), &m_host, 52));
    list.InsertColumn(0, "Code", LVCFMT_LEFT, 120);
    list.InsertColumn(1, "Name", LVCFMT_LEFT, 120);
    list.InsertItem(0, "12");
    UiTest::ProcessEvents();
    auto* header = WidgetOfWindow(&list)->findChild<QHeaderView*>();
    ASSERT_NE(header, nullptr);
    // Going to column 1, then 0, then 1 again shows that each click reports its own column,
    // including a return to one clicked before.
    for (int column : {1, 0, 1}) {
        // The position is relative to the header's viewport, 10 pixels into the section, away from
        // the border where a press would start a resize.
        const QPointF at(header->sectionViewportPosition(column) + 10, header->height() / 2);
        const QPointF global = header->viewport()->mapToGlobal(at);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The buttons argument is the state after the event, so it still holds the left button
            // for a press and nothing for a release.
            QMouseEvent event(type, at, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &event);
        }
    }
    EXPECT_EQ(m_host.m_columnClicks, (std::vector<int>{1, 0, 1}));
}

TEST_F(ControlsTest, OwnerDrawnButtonIsDrawnByItsParent) {
    CButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 40), &m_host, 61));
    UiTest::ProcessEvents();
    // Grabbing the picture makes the button paint, so the count of WM_DRAWITEM messages is checked
    // after it.
    const QImage picture = UiTest::Grab(&button);
    EXPECT_GT(m_host.m_drawn, 0);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(UiTest::Pixel(&button, 25, 15), kOwnerRed);
}

TEST_F(ControlsTest, AControlPaintingItselfAroundTheDefaultPaintsOnceWithoutRecursion) {
    // Has to be alive while the controls paint, as only messages from that time are collected.
    PaintWarnings warnings;
    PaintWarnings::Seen().clear();
    SelfPaintedList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(5, 5, 200, 120), &m_host, 71));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
    list.InsertItem(0, "Design 1");
    SelfPaintedButton button;
    ASSERT_TRUE(button.Create("Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(210, 5, 300, 40), &m_host, 72));
    UiTest::ProcessEvents();

    const struct {
        CWnd* control;
        // A reference to the control's counter, so each read in the loop gives the current value.
        const int& paints;
        const char* what;
    } controls[] = {{&list, list.m_paints, "list"}, {&button, button.m_paints, "button"}};
    for (const auto& c : controls) {
        SCOPED_TRACE(c.what);
        // Brings the control up to date first, so that a paint still pending is not counted with
        // the one the grab causes.
        c.control->Invalidate();
        c.control->UpdateWindow();
        const int paints = c.paints;
        const QImage picture = UiTest::Grab(c.control);
        EXPECT_EQ(c.paints, paints + 1) << "one WM_PAINT for one picture";
        ASSERT_FALSE(picture.isNull());
        // Drawn after the default: over the control; drawn before: covered by it.
        EXPECT_EQ(picture.pixel(0, 0), QColor(220, 20, 20).rgb());
        // This point lies in the mark painted before the default and outside the one painted after
        // it, so the blue may not show here.
        EXPECT_NE(picture.pixel(5, 5), QColor(20, 20, 220).rgb());
    }
    EXPECT_GT(list.m_paints, 0);
    // The message is built only when the check fails, and the list then has a first entry to show.
    EXPECT_TRUE(PaintWarnings::Seen().empty()) << qPrintable(PaintWarnings::Seen().front());
}

} // namespace
