/*
 * Brings sent and posted messages to a window's WindowProc and keeps the state around that. Send
 * goes straight to Call, or has the window thread make the call while the sender waits. Post wraps
 * the message in a Qt event for the one PostOffice object, which pre-translates it before Call, or
 * keeps it while a PostedMessagesWait lives. Call links a record on its own stack frame into the
 * chain that Top and Matching read. The counters, the activity flag and the waiting quit are plain
 * variables without a lock; only the last input's time and place are atomic.
 */
#include "platform/ui/messages/internal/Dispatch.h"

#include "platform/core/base/Exceptions.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/HandlerFaults.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/windows/internal/DefaultProc.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>

namespace Dispatch {

namespace {

// Head of the chain of records that live in the stack frames of Call. A message sent from another
// thread is recorded in the window thread's chain, since its Call runs there.
thread_local Current* g_top = nullptr;
int g_bypass = 0;
bool g_activity = true;
// The time and place of the last input: written by the window thread, read by any thread that
// posts (a posted message carries them), so each is one atomic word; the place's two halves are
// written together.
std::atomic<DWORD> g_time{0};
std::atomic<std::uint64_t> g_pos{0};

// Each half goes through 32 unsigned bits first, so that a negative x does not spill into y's
// half: (-1, 2) packs to 0x00000002FFFFFFFF.
std::uint64_t PackPoint(int x, int y) {
    return std::uint64_t(std::uint32_t(x)) | (std::uint64_t(std::uint32_t(y)) << 32);
}

// Starts at its first use, the first input noted, so message times count from there.
QElapsedTimer& Clock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock;
}

constexpr QEvent::Type kPostedType = QEvent::Type(QEvent::User + 0x5A1);

struct PostedMessage : QEvent {
    explicit PostedMessage(const MSG& m) : QEvent(kPostedType), msg(m) {}
    MSG msg;
};

// The posted messages kept while PostedMessagesWait lives (the window thread's only).
int g_postedWaits = 0;
std::deque<MSG>& KeptPosted() {
    static std::deque<MSG> kept;
    return kept;
}

// Receives the posted messages on the window thread.
class PostOffice : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() != kPostedType)
            return QObject::event(event);
        MSG msg = static_cast<PostedMessage*>(event)->msg;
        if (g_postedWaits > 0 || !KeptPosted().empty()) {
            // Kept behind the ones already waiting, so that their order holds.
            KeptPosted().push_back(msg);
            return true;
        }
        NoteActivity();
        if (PreTranslate(msg))
            return true;
        // The window may have gone since the message was posted; then there is no state and the
        // message is dropped.
        if (std::shared_ptr<WindowState> state = WindowTable::Keep(msg.hwnd))
            Call(*state, msg.message, msg.wParam, msg.lParam);
        return true;
    }
};

// The first use may come from any thread, so the object is moved to the application's thread,
// where its events must be handled.
PostOffice* Office() {
    static PostOffice* office = [] {
        auto* o = new PostOffice;
        if (QCoreApplication::instance())
            o->moveToThread(QCoreApplication::instance()->thread());
        return o;
    }();
    return office;
}

// The kept messages queued again, in their order, once no wait keeps them.
void ReleaseKeptPosted() {
    std::deque<MSG> kept;
    // Emptied before queueing: event() keeps whatever comes up while this list still holds
    // something.
    kept.swap(KeptPosted());
    for (const MSG& msg : kept)
        QCoreApplication::postEvent(Office(), new PostedMessage(msg));
}

LRESULT ReportHandlerException(const std::exception& e, UINT message, WPARAM wParam) {
    // -1 makes the window's creation fail, so the fault is not reported here as well.
    if (message == WM_CREATE)
        return -1;
    HandlerFaults::Report(e, message, wParam);
    return 0;
}

} // namespace

std::vector<HWND>& ModalStack() {
    static std::vector<HWND> stack;
    return stack;
}

HWND& NotifyLockout() {
    static HWND lockout = nullptr;
    return lockout;
}

Current* Top() {
    return g_top;
}

Current* Matching(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Current* c = g_top;
    if (c && c->msg.hwnd == window && c->msg.message == message && c->msg.wParam == wParam &&
        c->msg.lParam == lParam)
        return c;
    return nullptr;
}

LRESULT Call(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, QObject* receiver, QEvent* event,
             bool* defaulted) {
    // A handler may destroy its own window; this reference keeps the state alive until the call is
    // over.
    std::shared_ptr<WindowState> keep = state.shared_from_this();
    Current current;
    current.msg = MSG{state.hwnd, message, wParam, lParam, MessageTime(), MessagePos()};
    current.receiver = receiver;
    current.event = event;
    current.previous = g_top;
    g_top = &current;
    // Stays 0 when a CUserException ends the handler.
    LRESULT result = 0;
    try {
        if (CWnd* wnd = state.wnd)
            result = wnd->WindowProc(message, wParam, lParam);
        else
            result = DefaultProc::Run(state, message, wParam, lParam);
    } catch (const CUserException&) {
        // the user has been told already
    } catch (const std::exception& e) {
        // The failed message leaves the chain while its fault is reported, so messages handled
        // meanwhile see the outer one beneath them. It is put back so that the common exit below
        // unlinks it.
        g_top = current.previous;
        result = ReportHandlerException(e, message, wParam);
        g_top = &current;
    }
    g_top = current.previous;
    if (defaulted)
        *defaulted = current.defaulted;
    return result;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    QCoreApplication* app = QCoreApplication::instance();
    // A blocking queued call made on the receiver's own thread would deadlock, so the window
    // thread takes the direct path below. The lambda may refer to locals because this frame waits
    // for it.
    if (app && QThread::currentThread() != app->thread()) {
        LRESULT result = 0;
        QMetaObject::invokeMethod(
            Office(),
            [&] {
                if (std::shared_ptr<WindowState> state = WindowTable::Keep(window))
                    result = Call(*state, message, wParam, lParam);
            },
            Qt::BlockingQueuedConnection);
        return result;
    }
    std::shared_ptr<WindowState> state = WindowTable::Keep(window);
    return state ? Call(*state, message, wParam, lParam) : 0;
}

bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!QCoreApplication::instance())
        return false;
    // Only the window thread looks the window up here. A post from another thread is accepted, and
    // an unknown window shows when the message comes up.
    if (window && QThread::currentThread() == QCoreApplication::instance()->thread() && !WindowTable::Find(window))
        return false;
    // Pre-translation sees this time and place, those of the last input before the post; Call
    // stamps its own record afresh.
    QCoreApplication::postEvent(Office(), new PostedMessage(MSG{window, message, wParam, lParam, MessageTime(), MessagePos()}));
    return true;
}

PostedMessagesWait::PostedMessagesWait() {
    ++g_postedWaits;
}

PostedMessagesWait::~PostedMessagesWait() {
    // Waits nest: only the end of the outermost one releases the messages.
    if (--g_postedWaits == 0 && !KeptPosted().empty())
        ReleaseKeptPosted();
}

namespace {
bool g_loopRunning = false;
std::optional<int> g_pendingQuit;
} // namespace

void PostQuit(int exitCode) {
    // Qt's exit outside its loop would end every later loop at once (a modal dialog's too), so
    // the quit waits for the loop when none runs.
    if (!g_loopRunning) {
        // A second quit before the loop starts replaces the first one's code.
        g_pendingQuit = exitCode;
        return;
    }
    // Queued, so that events already waiting for the application object's thread come first.
    QMetaObject::invokeMethod(
        qApp, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

std::optional<int> TakePendingQuit() {
    std::optional<int> quit = g_pendingQuit;
    g_pendingQuit.reset();
    return quit;
}

int RunMessageLoop() {
    // A waiting quit is used up here and its code returned without entering Qt's loop.
    if (g_pendingQuit) {
        const int code = *g_pendingQuit;
        g_pendingQuit.reset();
        return code;
    }
    g_loopRunning = true;
    const int code = QApplication::exec();
    g_loopRunning = false;
    return code;
}

bool PreTranslate(MSG& msg) {
    if (CWinApp* app = AfxGetApp())
        return app->PreTranslateMessage(&msg);
    CWnd* main = AfxGetMainWnd();
    return CWnd::WalkPreTranslateTree(main ? main->GetSafeHwnd() : nullptr, &msg);
}

void NoteInput(const QEvent* event, QPoint screenPosition) {
    (void)event;
    g_time.store(DWORD(Clock().elapsed()), std::memory_order_relaxed);
    g_pos.store(PackPoint(screenPosition.x(), screenPosition.y()), std::memory_order_relaxed);
    g_activity = true;
}

DWORD MessageTime() {
    return g_time.load(std::memory_order_relaxed);
}

POINT MessagePos() {
    const std::uint64_t packed = g_pos.load(std::memory_order_relaxed);
    // The way back through 32 signed bits restores the sign: a low half of 0xFFFFFFFF is x = -1
    // again.
    return POINT{LONG(std::int32_t(std::uint32_t(packed))), LONG(std::int32_t(std::uint32_t(packed >> 32)))};
}

void NoteActivity() {
    g_activity = true;
}

// Reading clears the flag, so one burst of activity is reported once. It starts out set, so the
// first call reports activity.
bool TakeActivity() {
    const bool was = g_activity;
    g_activity = false;
    return was;
}

Bypass::Bypass() {
    ++g_bypass;
}

Bypass::~Bypass() {
    --g_bypass;
}

bool Bypass::Active() {
    return g_bypass > 0;
}

// Sets the count to zero instead of lowering it by one, so that routing resumes however deeply
// bypasses are nested. The saved count is written back whole, so a Bypass made meanwhile must end
// before this object does.
Bypass::Suspend::Suspend() : m_nSaved(g_bypass) {
    g_bypass = 0;
}

Bypass::Suspend::~Suspend() {
    g_bypass = m_nSaved;
}

} // namespace Dispatch
