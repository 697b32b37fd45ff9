// Talk between two programs of the suite, as a user waits for it: a traced design of 100 MB handed
// from one program to another (it must arrive well under a second), and the round trip of a
// posted message (under a millisecond). The other program is the talk tests' peer.
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/tests/talkpeer/TalkPeerMessages.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

class EchoWnd : public CWnd {
public:
    int m_echoes = 0;
    LRESULT OnEchoed(WPARAM, LPARAM) {
        ++m_echoes;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EchoWnd, CWnd)
    ON_REGISTERED_MESSAGE(g_talkEchoed, &EchoWnd::OnEchoed)
END_MESSAGE_MAP()

// The peer program in a runtime folder of the benchmark's own, with this process's main window.
class PeerSession {
public:
    explicit PeerSession(const char* cls) : m_app("TalkBench") {
        ::setenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit().constData(), 1);
        m_window.CreateEx(0, nullptr, "talk bench", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0);
        m_app.m_pMainWnd = &m_window;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        m_peer.setProcessEnvironment(environment);
        m_peer.start(QStringLiteral(TALK_PEER_PATH), {QString::fromLatin1(cls)});
        while (!m_peer.canReadLine() && m_peer.waitForReadyRead(10000)) {
        }
        if (m_peer.readLine().startsWith("ready"))
            m_handle = ::FindWindow(cls, nullptr);
    }
    ~PeerSession() {
        ::PostMessage(m_handle, g_talkQuit);
        if (!m_peer.waitForFinished(10000))
            m_peer.kill();
        m_window.DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }
    HWND Handle() const { return m_handle; }
    EchoWnd& Window() { return m_window; }

private:
    QTemporaryDir m_runtime;
    CWinApp m_app;
    EchoWnd m_window;
    QProcess m_peer;
    HWND m_handle = nullptr;
};

void BM_HandOff100MegabytesToAnotherProgram(benchmark::State& state) {
    PeerSession session("TraceforgeClass");
    if (!session.Handle()) {
        state.SkipWithError("the peer did not start");
        return;
    }
    std::vector<std::uint8_t> design(100u * 1000 * 1000);
    for (size_t i = 0; i < design.size(); i += 4096)
        design[i] = std::uint8_t(i >> 12);
    for (auto _ : state) {
        const LRESULT arrived = SendMessageWithData(session.Handle(), g_talkSize, design.data(), design.size());
        if (size_t(arrived) != design.size()) {
            state.SkipWithError("the design did not arrive whole");
            return;
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(design.size()));
}
BENCHMARK(BM_HandOff100MegabytesToAnotherProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PostedMessageRoundTrip(benchmark::State& state) {
    PeerSession session("FillsmithClass");
    if (!session.Handle()) {
        state.SkipWithError("the peer did not start");
        return;
    }
    EchoWnd& window = session.Window();
    for (auto _ : state) {
        const int before = window.m_echoes;
        ::PostMessage(session.Handle(), g_talkEcho, reinterpret_cast<WPARAM>(window.m_hWnd), 0);
        while (window.m_echoes == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
BENCHMARK(BM_PostedMessageRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
