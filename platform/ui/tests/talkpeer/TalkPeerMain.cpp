// TalkPeer: another program of the suite for the talk tests. It shows a window of the class given
// on the command line and answers the tests' registered messages; it prints "ready" once its
// window exists, or "taken" when, started alone, another copy runs. With --window-after it claims
// its class, prints "claimed" and handles events for that many milliseconds before it makes its
// window (a program that claims its class early in its start).
//   TalkPeer <window class> [--alone] [--minimized] [--window-after <milliseconds>]
#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/system/internal/HandoffBlocks.h"
#include "platform/ui/tests/talkpeer/TalkPeerMessages.h"
#include "platform/ui/windows/Wnd.h"
#include "platform/ui/windows/WndClass.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The sum of the block's bytes, freed: the handler owns the block it was given.
std::uint64_t TakeBlock(WPARAM wParam) {
    const HANDLE block = reinterpret_cast<HANDLE>(wParam);
    const std::uint64_t sum = TalkPeerSum(HandoffBlocks::Bytes(block));
    HandoffBlocks::Free(block);
    return sum;
}

class CPeerWnd : public CWnd {
public:
    std::uint64_t m_lastPosted = 0;

protected:
    LRESULT OnSum(WPARAM wParam, LPARAM lParam) { return LRESULT(TakeBlock(wParam) ^ std::uint64_t(lParam)); }
    LRESULT OnKeep(WPARAM wParam, LPARAM lParam) {
        m_lastPosted = TakeBlock(wParam) ^ std::uint64_t(lParam);
        return 0;
    }
    LRESULT OnLastPosted(WPARAM, LPARAM) { return LRESULT(m_lastPosted); }
    // Sends back to the asking program before answering.
    LRESULT OnAskBack(WPARAM wParam, LPARAM) {
        const char text[] = "from the peer";
        return SendMessageWithData(reinterpret_cast<HWND>(wParam), g_talkCallback, text, sizeof text - 1, 5) + 1;
    }
    LRESULT OnSlow(WPARAM, LPARAM) {
        QThread::msleep(1500);
        return 7;
    }
    LRESULT OnState(WPARAM, LPARAM) {
        return (IsIconic() ? kTalkPeerIconic : 0) | (GetActiveWindow() == this ? kTalkPeerActive : 0);
    }
    LRESULT OnSize(WPARAM wParam, LPARAM) {
        const HANDLE block = reinterpret_cast<HANDLE>(wParam);
        const LRESULT size = LRESULT(HandoffBlocks::Bytes(block).size());
        HandoffBlocks::Free(block);
        return size;
    }
    LRESULT OnEcho(WPARAM wParam, LPARAM lParam) {
        ::PostMessage(reinterpret_cast<HWND>(wParam), g_talkEchoed, 0, lParam);
        return 0;
    }
    LRESULT OnReadClipboard(WPARAM, LPARAM) {
        LRESULT length = -1;
        if (::IsClipboardFormatAvailable(CF_TEXT) && ::OpenClipboard(m_hWnd)) {
            if (HANDLE text = ::GetClipboardData(CF_TEXT)) {
                const auto* bytes = static_cast<const char*>(GlobalLock(HGLOBAL(text)));
                length = bytes ? LRESULT(strnlen(bytes, GlobalSize(HGLOBAL(text)))) : -1;
                GlobalUnlock(HGLOBAL(text));
            }
            ::CloseClipboard();
        }
        return length;
    }
    LRESULT OnQuit(WPARAM, LPARAM) {
        PostQuitMessage(0);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPeerWnd, CWnd)
    ON_REGISTERED_MESSAGE(g_talkSum, &CPeerWnd::OnSum)
    ON_REGISTERED_MESSAGE(g_talkKeep, &CPeerWnd::OnKeep)
    ON_REGISTERED_MESSAGE(g_talkLastPosted, &CPeerWnd::OnLastPosted)
    ON_REGISTERED_MESSAGE(g_talkAskBack, &CPeerWnd::OnAskBack)
    ON_REGISTERED_MESSAGE(g_talkSlow, &CPeerWnd::OnSlow)
    ON_REGISTERED_MESSAGE(g_talkState, &CPeerWnd::OnState)
    ON_REGISTERED_MESSAGE(g_talkSize, &CPeerWnd::OnSize)
    ON_REGISTERED_MESSAGE(g_talkEcho, &CPeerWnd::OnEcho)
    ON_REGISTERED_MESSAGE(g_talkReadClipboard, &CPeerWnd::OnReadClipboard)
    ON_REGISTERED_MESSAGE(g_talkQuit, &CPeerWnd::OnQuit)
END_MESSAGE_MAP()

class CPeerApp : public CWinApp {
public:
    CPeerApp() : CWinApp("TalkPeer") {}
    const char* m_class = nullptr;
    bool m_alone = false;
    bool m_minimized = false;
    int m_windowAfter = 0;

    BOOL InitInstance() override {
        if (!m_class)
            return FALSE;
        if (m_alone && !ClaimProgramInstance(m_class)) {
            std::puts("taken");
            std::fflush(stdout);
            return FALSE;
        }
        if (m_windowAfter > 0) {
            std::puts("claimed");
            std::fflush(stdout);
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < m_windowAfter)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        WNDCLASS wc{};
        wc.lpszClassName = m_class;
        if (!AfxRegisterClass(&wc))
            return FALSE;
        auto* wnd = new CPeerWnd;
        m_window.reset(wnd);
        if (!wnd->CreateEx(0, m_class, "Talk peer", WS_OVERLAPPEDWINDOW, 40, 40, 320, 200, nullptr, 0))
            return FALSE;
        m_pMainWnd = wnd;
        wnd->ShowWindow(m_minimized ? SW_SHOWMINIMIZED : SW_SHOW);
        std::puts("ready");
        std::fflush(stdout);
        return TRUE;
    }
    int ExitInstance() override {
        if (m_pMainWnd)
            m_pMainWnd->DestroyWindow();
        m_pMainWnd = nullptr;
        return CWinApp::ExitInstance();
    }

private:
    std::unique_ptr<CPeerWnd> m_window;
};

} // namespace

int main(int argc, char** argv) {
    CPeerApp app;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--alone") == 0)
            app.m_alone = true;
        else if (std::strcmp(argv[i], "--minimized") == 0)
            app.m_minimized = true;
        else if (std::strcmp(argv[i], "--window-after") == 0 && i + 1 < argc)
            app.m_windowAfter = std::atoi(argv[++i]);
        else
            app.m_class = argv[i];
    }
    return AfxWinMain(argc, argv);
}
