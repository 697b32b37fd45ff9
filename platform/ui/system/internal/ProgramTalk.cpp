#include "platform/ui/system/internal/ProgramTalk.h"

#include "platform/os/talk/TalkEndpoint.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/messages/internal/RegisteredMessages.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/system/internal/HandoffBlocks.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

#include <cstring>

namespace ProgramTalk {

namespace {

// Local windows have handles that are multiples of four; another program's handle is its
// connection's number with 2 in the low bits.
constexpr std::uintptr_t kProgramTag = 2;

HWND HandleOfPeer(TalkPeer peer) {
    return peer ? reinterpret_cast<HWND>((std::uintptr_t(peer) << 2) | kProgramTag) : nullptr;
}

TalkPeer PeerOfHandle(HWND window) {
    const auto value = reinterpret_cast<std::uintptr_t>(window);
    return (value & 3) == kProgramTag ? TalkPeer(value >> 2) : 0;
}

CWnd* LastActivePopup(CWnd* window) {
    // The innermost modal window stands for its owner, as the window it would bring forward.
    const std::vector<HWND>& modal = Dispatch::ModalStack();
    for (auto it = modal.rbegin(); it != modal.rend(); ++it)
        if (CWnd* popup = CWnd::FromHandle(*it))
            if (popup->GetTopLevelOwner() == window || popup->GetTopLevelParent() == window)
                return popup;
    return window;
}

// Restores the main window when it is minimised and brings its last active window forward. A
// window system that keeps the focus for the user's current program (Wayland) may only mark the
// window as asking for attention; nothing system-wide is changed for it.
void ComeForward() {
    CWnd* main = AfxGetMainWnd();
    WindowState* state = main ? StateOf(main) : nullptr;
    QWidget* top = state && state->widget ? state->widget->window() : nullptr;
    if (!top)
        return;
    if (top->isMinimized())
        top->setWindowState((top->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    top->show();
    CWnd* last = LastActivePopup(main);
    WindowState* lastState = StateOf(last);
    QWidget* front = lastState && lastState->widget ? lastState->widget->window() : top;
    front->raise();
    front->activateWindow();
    if (!front->isActiveWindow())
        QApplication::alert(front);
}

// WM_CLOSE travels too, as another program asks a window to close; by a name in capitals, which
// no registered (case-folded) name equals.
constexpr const char* kCloseName = "WM_CLOSE";

// What a peer's message becomes here: its number by name, the sender's handle or the block in
// wParam, and the main window that gets it. Unknown names are dropped.
struct Incoming {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HANDLE block = nullptr;
    HWND target = nullptr;
};

bool Receive(TalkPeer from, TalkMessage&& m, Incoming& in) {
    CWnd* main = AfxGetMainWnd();
    in.target = main ? main->GetSafeHwnd() : nullptr;
    if (m.name == kCloseName) {
        // Closed as the user closes it: the program may still ask to save or refuse.
        in.message = WM_CLOSE;
        return in.target != nullptr;
    }
    in.message = RegisteredMessages::Find(CString(m.name.c_str()));
    if (!in.message || !in.target)
        return false;
    in.lParam = LPARAM(m.lParam);
    in.wParam = WPARAM(m.wParam);
    // A number that names a block given to some message does not become one by being sent: only a
    // message that carries a block gets one, made for it.
    if (GlobalBlocks::MessageBlockSender(reinterpret_cast<HGLOBAL>(in.wParam)) != 0)
        in.wParam = 0;
    if (m.flags & kTalkSenderWindow)
        in.wParam = reinterpret_cast<WPARAM>(HandleOfPeer(from));
    if (m.flags & kTalkBlock) {
        in.block = m.payload.empty() ? nullptr : HandoffBlocks::Make(std::move(m.payload), UINT_PTR(from));
        in.wParam = reinterpret_cast<WPARAM>(in.block);
    }
    return true;
}

class TalkHost : public QObject {
public:
    explicit TalkHost(QObject* parent) : QObject(parent), endpoint(Handlers()) {}

    TalkEndpoint endpoint;
    // The top-level windows of the served class that exist.
    int servedWindows = 0;

private:
    static TalkEndpoint::Handlers Handlers() {
        TalkEndpoint::Handlers handlers;
        handlers.sent = [](TalkPeer from, TalkMessage&& m) -> std::int64_t {
            Incoming in;
            if (!Receive(from, std::move(m), in))
                return 0;
            // A close asked from outside waits for the event loop, never inside another wait.
            if (in.message == WM_CLOSE)
                return Dispatch::Post(in.target, in.message, 0, 0) ? 1 : 0;
            const bool live = ::IsWindow(in.target);
            const LRESULT result = live ? ::SendMessage(in.target, in.message, in.wParam, in.lParam) : 0;
            if (!live)
                HandoffBlocks::Free(in.block);
            return std::int64_t(result);
        };
        handlers.posted = [](TalkPeer from, TalkMessage&& m) {
            Incoming in;
            if (Receive(from, std::move(m), in) && !Dispatch::Post(in.target, in.message, in.wParam, in.lParam))
                HandoffBlocks::Free(in.block);
        };
        handlers.comeForward = [] { ComeForward(); };
        // A program that waits for another's answer keeps painting its windows and answering the
        // window system's requests (the clipboard's, which the other program may be making of
        // this one); the user's input waits, as under the wait cursor, and so do timers and posted
        // messages (PostedMessagesWait, around every talk of the program).
        handlers.whileWaiting = [] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                            QEventLoop::X11ExcludeTimers);
        };
        return handlers;
    }
};

// Made on the application's thread, as the application object's child: it ends with it.
TalkHost* Host() {
    static QPointer<TalkHost> host;
    QCoreApplication* app = QCoreApplication::instance();
    if (!host && app) {
        auto make = [app] { host = new TalkHost(app); };
        if (QThread::currentThread() == app->thread())
            make();
        else
            QMetaObject::invokeMethod(app, make, Qt::BlockingQueuedConnection);
    }
    return host;
}

// Runs the action on the application's thread, where the talk lives, and waits for it. The
// window messages posted meanwhile wait for its end: a program waiting in a talk handles only
// what other programs send it, as a thread blocked in a send does.
template <typename Action>
void OnAppThread(Action&& action) {
    TalkHost* host = Host();
    if (!host)
        return;
    auto run = [&] {
        Dispatch::PostedMessagesWait wait;
        action(*host);
    };
    if (QThread::currentThread() == host->thread()) {
        run();
        return;
    }
    QMetaObject::invokeMethod(host, run, Qt::BlockingQueuedConnection);
}

bool IsOwnTopLevelWindow(WPARAM wParam) {
    WindowState* state = WindowTable::Find(reinterpret_cast<HWND>(wParam));
    return state && !state->IsChild() && !state->destroying;
}

// The message as it travels, or false when it cannot.
bool Outgoing(UINT message, WPARAM wParam, LPARAM lParam, const Data* data, TalkMessage& out) {
    if (message == WM_CLOSE) {
        if (data)
            return false;
        out.name = kCloseName;
        return true;
    }
    const CString name = RegisteredMessages::NameOf(message);
    if (name.IsEmpty())
        return false;
    out.name = name.GetString();
    out.lParam = std::int64_t(lParam);
    if (data) {
        // Checked before a byte is copied.
        if (data->size > kTalkMaxPayload || (data->size > 0 && !data->bytes))
            return false;
        out.flags = kTalkBlock;
        const auto* bytes = static_cast<const std::uint8_t*>(data->bytes);
        out.payload.assign(bytes, bytes + data->size);
        return true;
    }
    out.wParam = std::uint64_t(wParam);
    if (IsOwnTopLevelWindow(wParam))
        out.flags = kTalkSenderWindow;
    return true;
}

} // namespace

bool IsProgramHandle(HWND window) {
    return PeerOfHandle(window) != 0;
}

HWND FindProgram(LPCTSTR className) {
    if (!className)
        return nullptr;
    HWND found = nullptr;
    OnAppThread([&](TalkHost& host) { found = HandleOfPeer(host.endpoint.Find(className)); });
    return found;
}

bool IsAlive(HWND program) {
    const TalkPeer peer = PeerOfHandle(program);
    bool alive = false;
    if (peer)
        OnAppThread([&](TalkHost& host) { alive = host.endpoint.IsAlive(peer); });
    return alive;
}

LRESULT Send(HWND program, UINT message, WPARAM wParam, LPARAM lParam, const Data* data, UINT timeout,
             bool* answered) {
    if (answered)
        *answered = false;
    const TalkPeer peer = PeerOfHandle(program);
    TalkMessage out;
    if (!peer || !Outgoing(message, wParam, lParam, data, out))
        return 0;
    std::optional<std::int64_t> result;
    OnAppThread([&](TalkHost& host) {
        result = host.endpoint.Send(peer, std::move(out), std::chrono::milliseconds(timeout));
    });
    if (answered)
        *answered = result.has_value();
    return LRESULT(result.value_or(0));
}

bool Post(HWND program, UINT message, WPARAM wParam, LPARAM lParam, const Data* data) {
    const TalkPeer peer = PeerOfHandle(program);
    TalkMessage out;
    if (!peer || !Outgoing(message, wParam, lParam, data, out))
        return false;
    bool posted = false;
    OnAppThread([&](TalkHost& host) { posted = host.endpoint.Post(peer, std::move(out)); });
    return posted;
}

bool AskToComeForward(HWND program) {
    const TalkPeer peer = PeerOfHandle(program);
    bool asked = false;
    if (peer)
        OnAppThread([&](TalkHost& host) { asked = host.endpoint.AskToComeForward(peer); });
    return asked;
}

bool Claim(LPCTSTR className) {
    TalkEndpoint::Claim claim = TalkEndpoint::Claim::Failed;
    if (className)
        OnAppThread([&](TalkHost& host) {
            // The claim comes before the main window: others find the program once it has one,
            // since what they send it before would reach no window.
            host.endpoint.SetFindable(host.servedWindows > 0);
            claim = host.endpoint.Serve(className, true);
        });
    return claim != TalkEndpoint::Claim::Taken;
}

void TopLevelWindowMade(const CString& className) {
    if (TalkProgramClass(className.GetString()).empty())
        return;
    OnAppThread([&](TalkHost& host) {
        if (host.endpoint.Serve(className.GetString(), false) == TalkEndpoint::Claim::Serving &&
            TalkProgramClass(className.GetString()) == host.endpoint.ServedClass()) {
            ++host.servedWindows;
            host.endpoint.SetFindable(true);
        }
    });
}

void TopLevelWindowGone(const CString& className) {
    const std::string_view cls = TalkProgramClass(className.GetString());
    if (cls.empty())
        return;
    OnAppThread([&](TalkHost& host) {
        if (cls != host.endpoint.ServedClass() || host.servedWindows == 0)
            return;
        if (--host.servedWindows == 0) {
            host.endpoint.SetFindable(false);
            host.endpoint.StopServing();
        }
    });
}

} // namespace ProgramTalk
