// Messages between windows: sent at once (also from inside a handler), posted in order, by
// registered name; timers under the event loop; a modal dialog's loop ended by a posted message.
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/internal/Dispatch.h"

#include <QElapsedTimer>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr UINT WM_OUTER = WM_USER + 1;
constexpr UINT WM_INNER = WM_USER + 2;
constexpr UINT WM_ECHO = WM_USER + 3;
constexpr UINT WM_FINISH = WM_APP + 5;

UINT g_namedMessage = RegisterWindowMessage("Suite.Test.Named");

// A plain window that records what reaches it.
class RecorderWnd : public CWnd {
public:
    BOOL Make(CWnd* parent = nullptr) {
        return CreateEx(0, nullptr, "recorder", parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW,
                        CRect(0, 0, 200, 150), parent, 0);
    }
    std::vector<UINT> m_seen;
    std::vector<WPARAM> m_posted;
    // What Default() and GetCurrentMessage() said after the inner message returned.
    UINT m_currentAfterInner = 0;
    WPARAM m_currentWParamAfterInner = 0;
    LRESULT m_innerResult = 0;
    int m_depth = 0;
    int m_deepest = 0;
    std::vector<qint64> m_ticks;
    QElapsedTimer m_clock;
    int m_namedSeen = 0;

protected:
    LRESULT OnOuter(WPARAM wParam, LPARAM) {
        m_seen.push_back(WM_OUTER);
        m_innerResult = SendMessage(WM_INNER, wParam + 1);
        const MSG* current = GetCurrentMessage();
        m_currentAfterInner = current->message;
        m_currentWParamAfterInner = current->wParam;
        return m_innerResult * 10;
    }
    LRESULT OnInner(WPARAM wParam, LPARAM) {
        m_seen.push_back(WM_INNER);
        return LRESULT(wParam) + 100;
    }
    // Sends itself the same message again down to a depth of wParam.
    LRESULT OnEcho(WPARAM wParam, LPARAM) {
        ++m_depth;
        m_deepest = std::max(m_deepest, m_depth);
        const LRESULT below = wParam > 0 ? SendMessage(WM_ECHO, wParam - 1) : 0;
        --m_depth;
        return below + 1;
    }
    LRESULT OnPosted(WPARAM wParam, LPARAM) {
        m_posted.push_back(wParam);
        return 0;
    }
    LRESULT OnNamed(WPARAM, LPARAM) {
        ++m_namedSeen;
        return 42;
    }
    void OnTimer(UINT_PTR id) {
        if (id == 7)
            m_ticks.push_back(m_clock.elapsed());
    }
    // WM_SETTEXT goes through the default handling with the arguments of the message.
    LRESULT OnSetText(WPARAM, LPARAM) {
        m_seen.push_back(WM_SETTEXT);
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecorderWnd, CWnd)
    ON_MESSAGE(WM_OUTER, &RecorderWnd::OnOuter)
    ON_MESSAGE(WM_INNER, &RecorderWnd::OnInner)
    ON_MESSAGE(WM_ECHO, &RecorderWnd::OnEcho)
    ON_MESSAGE(WM_APP + 1, &RecorderWnd::OnPosted)
    ON_MESSAGE(WM_SETTEXT, &RecorderWnd::OnSetText)
    ON_REGISTERED_MESSAGE(g_namedMessage, &RecorderWnd::OnNamed)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class MessageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_wnd.Make()); }
    void TearDown() override {
        if (m_wnd.m_hWnd)
            m_wnd.DestroyWindow();
    }
    RecorderWnd m_wnd;
};

TEST_F(MessageTest, SendFromInsideAHandlerRunsAtOnceAndReturnsToTheOuterMessage) {
    EXPECT_EQ(m_wnd.SendMessage(WM_OUTER, 5), (5 + 1 + 100) * 10);
    EXPECT_EQ(m_wnd.m_seen, (std::vector<UINT>{WM_OUTER, WM_INNER}));
    EXPECT_EQ(m_wnd.m_currentAfterInner, WM_OUTER);
    EXPECT_EQ(m_wnd.m_currentWParamAfterInner, WPARAM(5));

    // Deep re-entry unwinds level by level.
    EXPECT_EQ(m_wnd.SendMessage(WM_ECHO, 20), 21);
    EXPECT_EQ(m_wnd.m_deepest, 21);
    EXPECT_EQ(m_wnd.m_depth, 0);
}

TEST_F(MessageTest, DefaultHandlesTheCurrentMessageWithItsOwnArguments) {
    m_wnd.SetWindowText("Stitches");
    EXPECT_EQ(m_wnd.m_seen, std::vector<UINT>{WM_SETTEXT});
    CString text;
    m_wnd.GetWindowText(text);
    EXPECT_EQ(text, CString("Stitches"));
}

// A child window that records where WM_MOVE says it is.
class MoveRecorder : public CWnd {
public:
    std::vector<CPoint> m_moves;

protected:
    void OnMove(int x, int y) { m_moves.emplace_back(x, y); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MoveRecorder, CWnd)
ON_WM_MOVE()
END_MESSAGE_MAP()

TEST_F(MessageTest, OnMoveReceivesTheNewPositionXThenY) {
    m_wnd.ShowWindow(SW_SHOW);
    MoveRecorder child;
    ASSERT_TRUE(
        child.CreateEx(0, nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(30, 70, 90, 100), &m_wnd, 5));
    ASSERT_FALSE(child.m_moves.empty());
    EXPECT_EQ(child.m_moves.back(), CPoint(30, 70));
    child.MoveWindow(12, 45, 60, 30);
    UiTest::ProcessEvents();
    EXPECT_EQ(child.m_moves.back(), CPoint(12, 45));
    child.DestroyWindow();
}

TEST_F(MessageTest, PostedMessagesArriveLaterInTheirOrder) {
    for (WPARAM i = 1; i <= 3; ++i)
        EXPECT_TRUE(m_wnd.PostMessage(WM_APP + 1, i));
    EXPECT_TRUE(m_wnd.m_posted.empty());
    UiTest::ProcessEvents();
    EXPECT_EQ(m_wnd.m_posted, (std::vector<WPARAM>{1, 2, 3}));

    // A message posted to a window that is gone is dropped; its handle names nothing any more.
    const HWND handle = m_wnd.m_hWnd;
    m_wnd.PostMessage(WM_APP + 1, 4);
    m_wnd.DestroyWindow();
    UiTest::ProcessEvents();
    EXPECT_EQ(m_wnd.m_posted.size(), 3u);
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_EQ(::SendMessage(handle, WM_OUTER, 0, 0), 0);
    EXPECT_FALSE(::PostMessage(handle, WM_APP + 1, 0, 0));
}

// Threads post while the window thread takes input (a worker's posts carry the time and place of
// the last input): every message arrives, each thread's in its order, and each carries an input's
// whole place, never half of one and half of another.
TEST_F(MessageTest, MessagesPostedFromEightThreadsWhileInputComesAllArrive) {
    constexpr int Threads = 8;
    constexpr int Each = 200;
    std::atomic<bool> go{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < Threads; ++t)
        posters.emplace_back([&, t] {
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < Each; ++i)
                EXPECT_TRUE(m_wnd.PostMessage(WM_APP + 1, WPARAM(t * Each + i)));
        });
    go = true;
    for (int i = 0; i < 2000; ++i)
        Dispatch::NoteInput(nullptr, QPoint(i, -i));
    for (std::thread& poster : posters)
        poster.join();
    const POINT last = Dispatch::MessagePos();
    EXPECT_EQ(last.x, 1999);
    EXPECT_EQ(last.y, -1999);
    UiTest::ProcessEvents();
    ASSERT_EQ(m_wnd.m_posted.size(), std::size_t(Threads * Each));
    std::vector<int> next(Threads, 0);
    for (const WPARAM value : m_wnd.m_posted) {
        const int t = int(value) / Each;
        EXPECT_EQ(int(value) % Each, next[std::size_t(t)]++) << "thread " << t << " out of order";
    }
}

TEST_F(MessageTest, RegisteredMessagesAreNumberedByName) {
    EXPECT_GE(g_namedMessage, 0xC000u);
    EXPECT_LE(g_namedMessage, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage("suite.test.NAMED"), g_namedMessage);
    EXPECT_NE(RegisterWindowMessage("Suite.Test.Other"), g_namedMessage);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(m_wnd.SendMessage(g_namedMessage), 42);
    EXPECT_EQ(m_wnd.m_namedSeen, 1);
}

TEST_F(MessageTest, TimerFiresAtItsPeriodUntilKilled) {
    m_wnd.m_clock.start();
    EXPECT_EQ(m_wnd.SetTimer(7, 40), UINT_PTR(7));
    UiTest::WaitFor([&] { return m_wnd.m_ticks.size() >= 6; }, 3000);
    ASSERT_GE(m_wnd.m_ticks.size(), 6u);
    EXPECT_TRUE(m_wnd.KillTimer(7));
    // Not early, and not much late on average. A loaded machine may delay single ticks, and the
    // next one then comes sooner, so each tick is held against its place in the schedule (less
    // the coarse timer's 5 %), not against the tick before it.
    for (size_t i = 0; i < m_wnd.m_ticks.size(); ++i)
        EXPECT_GE(m_wnd.m_ticks[i], qint64(i + 1) * 38) << i;
    const double average = double(m_wnd.m_ticks.back() - m_wnd.m_ticks.front()) / double(m_wnd.m_ticks.size() - 1);
    EXPECT_LT(average, 80.0);

    const size_t count = m_wnd.m_ticks.size();
    UiTest::Wait(120);
    EXPECT_EQ(m_wnd.m_ticks.size(), count);
    EXPECT_FALSE(m_wnd.KillTimer(7));
}

// A modal dialog that a timer ends through a posted message.
class TimedDialog : public CDialog {
public:
    explicit TimedDialog(CWnd* parent) : CDialog(IDD_SKETCH_SIZE, parent) {}
    BOOL m_ownerEnabledWhileOpen = TRUE;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetTimer(1, 30);
        return TRUE;
    }
    void OnTimer(UINT_PTR) {
        KillTimer(1);
        m_ownerEnabledWhileOpen = GetOwner() && GetOwner()->IsWindowEnabled();
        PostMessage(WM_FINISH, 77);
    }
    LRESULT OnFinish(WPARAM code, LPARAM) {
        EndDialog(int(code));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TimedDialog, CDialog)
    ON_WM_TIMER()
    ON_MESSAGE(WM_FINISH, &TimedDialog::OnFinish)
END_MESSAGE_MAP()

TEST_F(SketchTest, ModalDialogEndsByAPostedMessageFromATimer) {
    TimedDialog dialog(m_frame);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(dialog.DoModal(), 77);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(dialog.m_ownerEnabledWhileOpen);
    EXPECT_TRUE(m_frame->IsWindowEnabled());
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

} // namespace
