// Talk between the suite's programs, with a small peer program (talkpeer/): found by its window
// class, a posted and a sent registered message with bytes, a sent message that the peer answers
// by sending back first, a reply that does not come in time, a frame beyond the bound refused
// while the peer goes on, a close asked from here, and a program started twice whose second copy
// ends and brings the first forward. Each test has a runtime folder of its own, so nothing reaches
// the user's programs.
#include "platform/ui/tests/TestSupport.h"

#include "platform/os/talk/TalkFrame.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/system/Programs.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/tests/talkpeer/TalkPeerMessages.h"
#include "platform/ui/windows/WndClass.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QUrl>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// This test program's main window: it answers the peer's callback with the number of bytes the
// callback brought + 1000 and keeps them.
class CallbackWnd : public CWnd {
public:
    std::string m_bytes;
    // Read as the programs read a hand-off: the message's block of exactly the bytes.
    LRESULT OnCallback(WPARAM wParam, LPARAM lParam) {
        const std::vector<std::uint8_t> bytes = TakeMessageBlock(wParam);
        m_bytes.assign(bytes.begin(), bytes.end());
        ++m_calls;
        return LRESULT(1000 + bytes.size()) + lParam;
    }
    int m_calls = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CallbackWnd, CWnd)
    ON_REGISTERED_MESSAGE(g_talkCallback, &CallbackWnd::OnCallback)
END_MESSAGE_MAP()

class TalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_runtime.isValid());
        const char* previous = std::getenv("XDG_RUNTIME_DIR");
        m_previousRuntime = previous ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit().constData(), 1);
        m_app = std::make_unique<CWinApp>("TalkTest");
        ASSERT_TRUE(m_main.CreateEx(0, nullptr, "talk test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, 0));
        m_app->m_pMainWnd = &m_main;
    }
    void TearDown() override {
        for (auto& peer : m_peers) {
            if (peer->state() != QProcess::NotRunning) {
                peer->terminate();
                if (!peer->waitForFinished(10000))
                    peer->kill();
                peer->waitForFinished(10000);
            }
        }
        m_main.DestroyWindow();
        m_app->m_pMainWnd = nullptr;
        m_app.reset();
        if (m_previousRuntime)
            ::setenv("XDG_RUNTIME_DIR", m_previousRuntime->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    // Starts the peer with the arguments; the first line it prints ("ready" or "taken"). It runs
    // headless unless it shares this program's window system.
    std::string StartPeer(const QStringList& arguments, bool sameWindowSystem = false) {
        auto peer = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        if (!sameWindowSystem)
            environment.insert("QT_QPA_PLATFORM", "offscreen");
        peer->setProcessEnvironment(environment);
        peer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer->start(TALK_PEER_PATH, arguments);
        QElapsedTimer clock;
        clock.start();
        std::string line;
        while (clock.elapsed() < 30000) {
            if (peer->canReadLine()) {
                line = peer->readLine().trimmed().toStdString();
                break;
            }
            if (!peer->waitForReadyRead(100) && peer->state() == QProcess::NotRunning)
                break;
        }
        m_peers.push_back(std::move(peer));
        return line;
    }
    QProcess& Peer(size_t index) { return *m_peers.at(index); }

    HWND FindPeer(const char* cls) {
        HWND found = ::FindWindow(cls, nullptr);
        EXPECT_NE(found, nullptr) << cls;
        return found;
    }

    QTemporaryDir m_runtime;
    std::optional<std::string> m_previousRuntime;
    std::unique_ptr<CWinApp> m_app;
    CallbackWnd m_main;
    std::vector<std::unique_ptr<QProcess>> m_peers;
};

TEST_F(TalkTest, APostedAndASentMessageArriveWithTheirBytes) {
    ASSERT_EQ(StartPeer({"TraceforgeClass"}), "ready");
    const HWND tracer = FindPeer("TraceforgeClass");
    ASSERT_TRUE(::IsWindow(tracer));
    EXPECT_EQ(::FindWindow("traceforgeclass", nullptr), tracer);
    // No title leads to another program.
    EXPECT_EQ(::FindWindow("TraceforgeClass", "Talk peer"), nullptr);

    std::vector<std::uint8_t> design(2 * 1024 * 1024 + 3);
    for (size_t i = 0; i < design.size(); ++i)
        design[i] = std::uint8_t(i ^ (i >> 9));
    EXPECT_EQ(std::uint64_t(SendMessageWithData(tracer, g_talkSum, design.data(), design.size(), 77)),
              TalkPeerSum(design) ^ 77);

    const char path[] = "C:\\designs\\rose garden.pes";
    const std::span<const std::uint8_t> pathBytes(reinterpret_cast<const std::uint8_t*>(path), sizeof path - 1);
    ASSERT_TRUE(PostMessageWithData(tracer, g_talkKeep, path, sizeof path - 1, 3));
    // A posted message is handled from the peer's loop, after the messages sent to it.
    EXPECT_TRUE(UiTest::WaitFor(
        [&] { return std::uint64_t(::SendMessage(tracer, g_talkLastPosted)) == (TalkPeerSum(pathBytes) ^ 3); }, 10000));
    // An empty payload arrives as no block.
    EXPECT_EQ(std::uint64_t(SendMessageWithData(tracer, g_talkSum, nullptr, 0, 0)), TalkPeerSum({}));
    // A message the peer never registered is dropped there and answers 0.
    EXPECT_EQ(::SendMessage(tracer, RegisterWindowMessage("Talk.Test.NobodyKnowsMe"), 1, 2), 0);
    // Messages that are not registered do not travel.
    EXPECT_FALSE(::PostMessage(tracer, WM_USER + 1, 0, 0));
}

TEST_F(TalkTest, APeerThatSendsBackBeforeItRepliesIsServedMeanwhile) {
    ASSERT_EQ(StartPeer({"HoopdeskClass"}), "ready");
    const HWND editor = FindPeer("HoopdeskClass");
    // The peer answers to the window in wParam: it arrives there as a handle of this program.
    const LRESULT answer = ::SendMessage(editor, g_talkAskBack, reinterpret_cast<WPARAM>(m_main.m_hWnd), 0);
    EXPECT_EQ(m_main.m_bytes, "from the peer");
    EXPECT_EQ(answer, 1000 + 13 + 5 + 1);
}

TEST_F(TalkTest, AReplyThatDoesNotComeInTimeGivesZero) {
    ASSERT_EQ(StartPeer({"FillsmithClass"}), "ready");
    const HWND fillsmith = FindPeer("FillsmithClass");
    DWORD_PTR result = 99;
    EXPECT_EQ(SendMessageTimeout(fillsmith, g_talkSlow, 0, 0, SMTO_NORMAL, 200, &result), 0);
    EXPECT_EQ(result, 0u);
    // The peer is still there; its late answer is dropped and the next one is its own.
    EXPECT_EQ(SendMessageTimeout(fillsmith, g_talkState, 0, 0, SMTO_NORMAL, 20000, &result), TRUE);
    EXPECT_EQ(result & ~DWORD_PTR(kTalkPeerIconic | kTalkPeerActive), 0u);
}

TEST_F(TalkTest, AFrameBeyondTheBoundIsRefusedAndThePeerGoesOn) {
    ASSERT_EQ(StartPeer({"GlyphwrightClass"}), "ready");
    const std::string path = m_runtime.path().toStdString() + "/suite-talk/GlyphwrightClass";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    TalkFrame hello;
    hello.kind = TalkKind::Hello;
    std::vector<std::uint8_t> bytes = *WriteTalkFrame(hello);
    const std::uint32_t beyond = std::uint32_t(kTalkMaxBody + 1);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(std::uint8_t(beyond >> (8 * i)));
    ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    timeval timeout{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    char buffer[256];
    ssize_t n;
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
    }
    EXPECT_EQ(n, 0) << "the peer closes the connection";
    ::close(fd);
    const HWND glyph = FindPeer("GlyphwrightClass");
    const std::uint8_t one = 1;
    EXPECT_EQ(std::uint64_t(SendMessageWithData(glyph, g_talkSum, &one, 1, 0)), TalkPeerSum({&one, 1}));
    // Nothing above the bound leaves this program either.
    EXPECT_EQ(SendMessageWithData(glyph, g_talkSum, &one, size_t(kTalkMaxPayload) + 1, 0), 0);
}

// Another program's message that carries no block hands over a plain number; handles count up,
// so the number may well name a live block of this program, or one given to another message. Only
// a block made for the message is taken and freed.
TEST_F(TalkTest, ANumberInPlaceOfABlockFreesNothing) {
    WNDCLASS wc{};
    wc.lpszClassName = "HoopcastClass";
    ASSERT_TRUE(AfxRegisterClass(&wc));
    CWnd served;
    ASSERT_TRUE(served.CreateEx(0, "HoopcastClass", "link", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0));
    HGLOBAL mine = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(mine, nullptr);

    const std::string path = m_runtime.path().toStdString() + "/suite-talk/HoopcastClass";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const auto send = [&](const TalkFrame& frame) {
        const std::optional<std::vector<std::uint8_t>> bytes = WriteTalkFrame(frame);
        ASSERT_TRUE(bytes);
        ASSERT_EQ(::send(fd, bytes->data(), bytes->size(), MSG_NOSIGNAL), ssize_t(bytes->size()));
    };
    TalkFrame hello;
    hello.kind = TalkKind::Hello;
    send(hello);
    TalkFrame named;
    named.kind = TalkKind::Post;
    named.name = "Talk.Test.Callback";
    named.wParam = reinterpret_cast<std::uint64_t>(mine);
    send(named);
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_main.m_calls == 1; }, 10000));
    EXPECT_EQ(m_main.m_bytes, "");
    EXPECT_EQ(GlobalSize(mine), 16u) << "the block is still this program's";

    // A message that carries bytes gets a block of them, which its handler takes.
    TalkFrame carrying = named;
    carrying.flags = kTalkBlock;
    carrying.wParam = 0;
    carrying.payload = {'o', 'k'};
    send(carrying);
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_main.m_calls == 2; }, 10000));
    EXPECT_EQ(m_main.m_bytes, "ok");
    ::close(fd);
    EXPECT_EQ(GlobalFree(mine), nullptr);
    served.DestroyWindow();
}

TEST_F(TalkTest, StartedTwiceTheSecondCopyEndsAndTheFirstComesForward) {
    ASSERT_EQ(StartPeer({"MorvaneDesignvaultClass", "--alone", "--minimized"}), "ready");
    const HWND browser = FindPeer("MorvaneDesignvaultClass");
    EXPECT_EQ(::SendMessage(browser, g_talkState) & kTalkPeerIconic, kTalkPeerIconic);

    EXPECT_EQ(StartPeer({"MorvaneDesignvaultClass", "--alone"}), "taken");
    EXPECT_TRUE(Peer(1).waitForFinished(30000));
    EXPECT_EQ(Peer(1).exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(UiTest::WaitFor([&] { return (::SendMessage(browser, g_talkState) & kTalkPeerIconic) == 0; }, 10000))
        << "the first copy is restored";
    EXPECT_EQ(Peer(0).state(), QProcess::Running);

    // This program asks it as well (as the tracing program brings the editor forward).
    ::PostMessage(browser, g_talkQuit);
    EXPECT_TRUE(Peer(0).waitForFinished(30000));
    EXPECT_FALSE(::IsWindow(browser));
    EXPECT_EQ(::FindWindow("MorvaneDesignvaultClass", nullptr), nullptr);
}

TEST_F(TalkTest, AClosePostedOrSentToAnotherProgramClosesItsMainWindow) {
    ASSERT_EQ(StartPeer({"MorvaneDesignvaultClass"}), "ready");
    ASSERT_EQ(StartPeer({"HoopcastClass"}), "ready");
    const HWND browser = FindPeer("MorvaneDesignvaultClass");
    const HWND link = FindPeer("HoopcastClass");
    EXPECT_TRUE(::PostMessage(browser, WM_CLOSE, 0, 0));
    // Sent, it is answered at once and closes from the peer's event loop.
    EXPECT_EQ(::SendMessage(link, WM_CLOSE, 0, 0), 1);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(Peer(i).waitForFinished(30000)) << i;
        EXPECT_EQ(Peer(i).exitStatus(), QProcess::NormalExit) << i;
    }
    EXPECT_EQ(::FindWindow("MorvaneDesignvaultClass", nullptr), nullptr);
}

TEST_F(TalkTest, ThisProgramServesTheClassOfItsTopLevelWindowsWhileItHasThem) {
    WNDCLASS wc{};
    wc.lpszClassName = "HoopcastClass";
    ASSERT_TRUE(AfxRegisterClass(&wc));
    const std::string socket = m_runtime.path().toStdString() + "/suite-talk/HoopcastClass";
    {
        CWnd window;
        ASSERT_TRUE(window.CreateEx(0, "HoopcastClass", "link", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0));
        EXPECT_EQ(::access(socket.c_str(), F_OK), 0);
        // Found here, it is this program's own window.
        EXPECT_EQ(::FindWindow("HoopcastClass", nullptr), window.m_hWnd);
        window.DestroyWindow();
    }
    EXPECT_NE(::access(socket.c_str(), F_OK), 0);
    EXPECT_EQ(::FindWindow("HoopcastClass", nullptr), nullptr);
}

// A window that notes what it gets, in order: its paints and a posted message.
class NotingWnd : public CWnd {
public:
    std::vector<std::string> m_log;

protected:
    void OnPaint() {
        CPaintDC dc(this);
        m_log.push_back("paint");
    }
    LRESULT OnNote(WPARAM, LPARAM) {
        m_log.push_back("posted");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

constexpr UINT kNoteMessage = WM_USER + 0x51;

BEGIN_MESSAGE_MAP(NotingWnd, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(kNoteMessage, &NotingWnd::OnNote)
END_MESSAGE_MAP()

// While this program waits for a slow answer it paints its windows (the window system is served:
// a peer may be asking it something, such as the clipboard's data); what was posted to it waits
// for the answer, in its order, as a thread blocked in a send handles only sent messages.
TEST_F(TalkTest, AProgramWaitingForAnAnswerPaintsAndKeepsItsPostedMessagesForAfterwards) {
    ASSERT_EQ(StartPeer({"FillsmithClass"}), "ready");
    const HWND peer = FindPeer("FillsmithClass");
    NotingWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "noting", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 120, 80, nullptr, 0));
    UiTest::ProcessEvents();
    window.m_log.clear();
    window.InvalidateRect(nullptr);
    ::PostMessage(window.m_hWnd, kNoteMessage, 1, 0);
    ::PostMessage(window.m_hWnd, kNoteMessage, 2, 0);
    EXPECT_EQ(::SendMessage(peer, g_talkSlow), 7);
    window.m_log.push_back("answered");
    UiTest::ProcessEvents();
    EXPECT_EQ(window.m_log, (std::vector<std::string>{"paint", "answered", "posted", "posted"}));
    window.DestroyWindow();
}

// A program that claims its class early in its start is found only once its window exists: what
// another program sent it before would reach no window.
TEST_F(TalkTest, AProgramThatClaimedItsClassIsFoundOnceItHasItsWindow) {
    ASSERT_EQ(StartPeer({"GlyphwrightClass", "--alone", "--window-after", "1500"}), "claimed");
    EXPECT_EQ(::FindWindow("GlyphwrightClass", nullptr), nullptr);
    QElapsedTimer clock;
    clock.start();
    HWND found = nullptr;
    ASSERT_TRUE(UiTest::WaitFor([&] { return (found = ::FindWindow("GlyphwrightClass", nullptr)) != nullptr; }, 20000));
    EXPECT_GE(clock.elapsed(), 500) << "found before its window was made";
    EXPECT_EQ(::SendMessage(found, g_talkSlow), 7);
}

// This program owns the desktop's clipboard and waits for the peer, which reads the clipboard
// while it answers: the clipboard's request is served meanwhile, so the peer reads the text at
// once instead of waiting for this program until the window system gives up. Needs an X server:
// run through scripts/with-xvfb.
TEST_F(TalkTest, TheClipboardOfAProgramThatWaitsIsReadMeanwhile) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server: run through scripts/with-xvfb";
    // The clipboard is taken before the peer starts: the window system refuses a request whose
    // time is older than the owner's claim, and a peer that has seen no event since its start
    // asks with the time of its start.
    const char text[] = "a path to a design";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    std::memcpy(GlobalLock(block), text, sizeof text);
    GlobalUnlock(block);
    ASSERT_TRUE(::OpenClipboard(m_main.m_hWnd));
    ::EmptyClipboard();
    ASSERT_NE(::SetClipboardData(CF_TEXT, block), nullptr);
    ::CloseClipboard();
    ASSERT_EQ(StartPeer({"HoopcastClass"}, true), "ready");
    const HWND peer = FindPeer("HoopcastClass");
    // A program that did not serve its clipboard while it waited leaves the peer's read to time
    // out empty.
    EXPECT_EQ(::SendMessage(peer, g_talkReadClipboard), LRESULT(sizeof text - 1));
}

TEST(ShellTest, OnlyOpeningAnExistingDocumentOrAnAddressReachesTheDesktop) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string manual = dir.path().toStdString() + "/Manual/InstructionManual.pdf";
    QDir(dir.path()).mkdir("Manual");
    QFile(QString::fromStdString(manual)).open(QIODevice::WriteOnly);
    std::string backslashed = manual;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    auto result = [](HINSTANCE h) { return int(reinterpret_cast<std::uintptr_t>(h)); };

    struct Case {
        const char* what;
        const char* operation;
        std::string file;
        const char* parameters;
        int refusal; // 0: handed to the desktop
    };
    const Case cases[] = {
        {"a missing document", "open", dir.path().toStdString() + "/Manual/Missing.pdf", nullptr, SE_ERR_FNF},
        {"another operation", "print", manual, nullptr, SE_ERR_NOASSOC},
        {"parameters", "open", manual, "/s /v", SE_ERR_NOASSOC},
        {"no file", "open", "", nullptr, SE_ERR_NOASSOC},
        {"a document", "open", manual, nullptr, 0},
        {"a document named with backslashes, no operation", nullptr, backslashed, "", 0},
        {"an address", "open", "https://example.com/manual", nullptr, 0},
    };
    for (const Case& c : cases) {
        const int answer = result(ShellExecute(nullptr, c.operation, c.file.c_str(), c.parameters, nullptr, SW_SHOWNORMAL));
        if (c.refusal) {
            EXPECT_EQ(answer, c.refusal) << c.what;
        } else {
            // The headless window system has no program to open anything with; it says no
            // instead of the desktop's program opening the document.
            EXPECT_TRUE(answer > 32 || answer == SE_ERR_NOASSOC) << c.what << " " << answer;
        }
    }

    // While a test takes what the desktop would open, it hears the documents as file addresses.
    UiTest::OpenedAddresses opened;
    for (const Case& c : cases)
        ShellExecute(nullptr, c.operation, c.file.c_str(), c.parameters, nullptr, SW_SHOWNORMAL);
    const CString document = CString(QUrl::fromLocalFile(QString::fromStdString(manual)).toEncoded().constData());
    EXPECT_EQ(opened.Addresses(), (std::vector<CString>{document, document, "https://example.com/manual"}));
}

} // namespace
