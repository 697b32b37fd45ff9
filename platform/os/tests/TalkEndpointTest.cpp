// Two ends of the program talk in one process: the peer's end runs on a thread of its own with an
// event loop, as another program would. Posted and sent messages with payloads; a sent message
// that the receiver answers by sending back first; a reply that does not come in time; peers of
// another user and peers that break the frame rules closed; one program per class when it asks
// to be alone, and the stale socket of a program that died.
#include "platform/os/talk/TalkEndpoint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Runs the main thread's event loop until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Another program's end: an endpoint made, used and ended on a thread with its own event loop.
class PeerThread {
public:
    struct Record {
        std::mutex lock;
        std::vector<TalkMessage> posted;
        std::vector<TalkMessage> sent;
        int comeForward = 0;
    };

    PeerThread(std::string folder, PeerUidSource uid = {}) {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        Run([this, folder, uid] {
            TalkEndpoint::Handlers handlers;
            handlers.sent = [this](TalkPeer from, TalkMessage&& message) -> std::int64_t {
                std::int64_t result = std::int64_t(message.payload.size()) * 1000 + message.lParam;
                if (message.name == "Test.Slow")
                    std::this_thread::sleep_for(600ms);
                if (message.name == "Test.AskThird" && m_third)
                    result = m_third();
                if (message.name == "Test.PostBack") {
                    // Posted back while the sender still waits for this answer.
                    m_endpoint->Post(from, {"Test.Back", 0, 0, 0, {}});
                    std::this_thread::sleep_for(200ms);
                }
                if (message.name == "Test.AskBack") {
                    // The nested send: this end asks the sender something before it answers.
                    TalkMessage back;
                    back.name = "Test.Question";
                    back.lParam = 41;
                    result = m_endpoint->Send(from, back, 5s).value_or(-1) + 1;
                }
                std::lock_guard<std::mutex> guard(m_seen.lock);
                m_seen.sent.push_back(std::move(message));
                return result;
            };
            handlers.posted = [this](TalkPeer, TalkMessage&& message) {
                std::lock_guard<std::mutex> guard(m_seen.lock);
                m_seen.posted.push_back(std::move(message));
            };
            handlers.comeForward = [this] {
                std::lock_guard<std::mutex> guard(m_seen.lock);
                ++m_seen.comeForward;
            };
            TalkEndpoint::Options options;
            options.folder = folder;
            options.peerUid = uid;
            m_endpoint = std::make_unique<TalkEndpoint>(std::move(handlers), std::move(options));
        });
    }
    ~PeerThread() {
        Run([this] { m_endpoint.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    void Run(const std::function<void()>& action) {
        QMetaObject::invokeMethod(&m_context, action, Qt::BlockingQueuedConnection);
    }
    TalkEndpoint::Claim Serve(const char* cls, bool alone) {
        TalkEndpoint::Claim claim{};
        Run([&] { claim = m_endpoint->Serve(cls, alone); });
        return claim;
    }
    int Refusals() {
        int n = 0;
        Run([&] { n = m_endpoint->Refusals(); });
        return n;
    }
    // What this end does, on its own thread, when asked "Test.AskThird".
    std::function<std::int64_t()> m_third;
    TalkEndpoint& Endpoint() { return *m_endpoint; }
    template <typename F>
    auto Seen(F f) {
        std::lock_guard<std::mutex> guard(m_seen.lock);
        return f(m_seen);
    }

private:
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<TalkEndpoint> m_endpoint;
    Record m_seen;
};

class TalkEndpointTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string Folder() const { return m_dir.path().toStdString(); }

    // This test's own end; it answers the peer's questions with the question's lParam + 1.
    std::unique_ptr<TalkEndpoint> Own(PeerUidSource uid = {}) {
        TalkEndpoint::Handlers handlers;
        handlers.sent = [this](TalkPeer, TalkMessage&& message) -> std::int64_t {
            ++m_questions;
            return message.lParam + 1;
        };
        TalkEndpoint::Options options;
        options.folder = Folder();
        options.peerUid = std::move(uid);
        return std::make_unique<TalkEndpoint>(std::move(handlers), std::move(options));
    }

    // A connection made by hand, to send what no endpoint would.
    int RawConnect(const std::string& name) const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = Folder() + "/" + name;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return fd;
    }
    // Whether the other end closed the connection (reads what it sent until the end).
    static bool ClosedByPeer(int fd) {
        timeval timeout{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n == 0)
                return true;
            if (n < 0)
                return false;
        }
    }

    QTemporaryDir m_dir;
    int m_questions = 0;
};

TEST_F(TalkEndpointTest, PostedAndSentMessagesArriveWithTheirPayloads) {
    PeerThread peer(Folder());
    ASSERT_EQ(peer.Serve("TraceforgeClass", true), TalkEndpoint::Claim::Serving);
    auto own = Own();
    const TalkPeer tracer = own->Find("traceforgeclass");
    ASSERT_NE(tracer, 0u);
    EXPECT_EQ(own->PeerClass(tracer), "TraceforgeClass");
    EXPECT_EQ(own->PeerProcess(tracer), std::int64_t(::getpid()));
    // Looked up again, the same program keeps its connection.
    EXPECT_EQ(own->Find("TraceforgeClass"), tracer);

    TalkMessage posted{"Test.Posted", 0, -3, kTalkBlock, {'p', 'a', 't', 'h'}};
    ASSERT_TRUE(own->Post(tracer, posted));
    std::vector<std::uint8_t> big(3 * 1024 * 1024);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = std::uint8_t(i * 7 + i / 4099);
    const std::optional<std::int64_t> answer = own->Send(tracer, {"Test.Sent", 0, 5, kTalkBlock, big}, 10s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::int64_t(big.size()) * 1000 + 5);
    ASSERT_TRUE(WaitUntil([&] { return peer.Seen([](auto& s) { return s.posted.size(); }) == 1; }));
    peer.Seen([&](auto& s) {
        EXPECT_EQ(s.posted[0].name, "Test.Posted");
        EXPECT_EQ(s.posted[0].lParam, -3);
        EXPECT_EQ(s.posted[0].flags, kTalkBlock);
        EXPECT_EQ(s.posted[0].payload, posted.payload);
        EXPECT_EQ(s.sent.size(), 1u);
        EXPECT_TRUE(!s.sent.empty() && s.sent[0].payload == big);
        return 0;
    });
}

TEST_F(TalkEndpointTest, AReceiverThatSendsBackBeforeItRepliesIsServedMeanwhile) {
    PeerThread peer(Folder());
    ASSERT_EQ(peer.Serve("HoopdeskClass", false), TalkEndpoint::Claim::Serving);
    auto own = Own();
    const TalkPeer editor = own->Find("HoopdeskClass");
    ASSERT_NE(editor, 0u);
    // The peer asks this end (lParam 41, answered with 42) and answers 42 + 1.
    EXPECT_EQ(own->Send(editor, {"Test.AskBack", 0, 0, 0, {}}, 10s), 43);
    EXPECT_EQ(m_questions, 1);
}

TEST_F(TalkEndpointTest, AWaitServesAThirdProgramThatConnectsMeanwhile) {
    auto own = Own();
    ASSERT_EQ(own->Serve("HoopdeskClass", false), TalkEndpoint::Claim::Serving);
    PeerThread tracer(Folder());
    ASSERT_EQ(tracer.Serve("TraceforgeClass", true), TalkEndpoint::Claim::Serving);
    PeerThread browser(Folder());
    // While this end waits for the tracer, the tracer has the browser connect to this end for
    // the first time and ask it something.
    tracer.Run([&] {
        tracer.m_third = [&] {
            std::int64_t answer = -1;
            browser.Run([&] {
                const TalkPeer editor = browser.Endpoint().Find("HoopdeskClass");
                answer = browser.Endpoint().Send(editor, {"Test.Question", 0, 99, 0, {}}, 5s).value_or(-1);
            });
            return answer;
        };
    });
    const TalkPeer tracerPeer = own->Find("TraceforgeClass");
    ASSERT_NE(tracerPeer, 0u);
    EXPECT_EQ(own->Send(tracerPeer, {"Test.AskThird", 0, 0, 0, {}}, 10s), 100);
    EXPECT_EQ(m_questions, 1);
}

// While a send waits, the program's own serving runs again and again (here its event loop, as the
// window layer's does); a message posted to it meanwhile still waits for the end of the wait.
TEST_F(TalkEndpointTest, AWaitServesTheProgramAndPostedMessagesWaitForItsEnd) {
    PeerThread peer(Folder());
    ASSERT_EQ(peer.Serve("TraceforgeClass", true), TalkEndpoint::Claim::Serving);
    std::vector<std::string> log;
    int served = 0;
    TalkEndpoint::Handlers handlers;
    handlers.posted = [&](TalkPeer, TalkMessage&& message) { log.push_back(message.name); };
    handlers.whileWaiting = [&] {
        ++served;
        QCoreApplication::processEvents();
    };
    TalkEndpoint::Options options;
    options.folder = Folder();
    TalkEndpoint own(std::move(handlers), std::move(options));
    const TalkPeer tracer = own.Find("TraceforgeClass");
    ASSERT_NE(tracer, 0u);
    served = 0;
    EXPECT_EQ(own.Send(tracer, {"Test.PostBack", 0, 4, 0, {}}, 10s), 4);
    log.push_back("answered");
    EXPECT_GT(served, 10) << "the program was not served while it waited 200 ms";
    ASSERT_TRUE(WaitUntil([&] { return log.size() == 2; }));
    EXPECT_EQ(log, (std::vector<std::string>{"answered", "Test.Back"}));
}

// A program that may not be found yet (its window is still to come) greets without its class.
TEST_F(TalkEndpointTest, AProgramThatMayNotBeFoundYetIsFoundOnceItSaysSo) {
    PeerThread peer(Folder());
    peer.Run([&] { peer.Endpoint().SetFindable(false); });
    ASSERT_EQ(peer.Serve("GlyphwrightClass", true), TalkEndpoint::Claim::Serving);
    auto own = Own();
    EXPECT_EQ(own->Find("GlyphwrightClass"), 0u);
    peer.Run([&] { peer.Endpoint().SetFindable(true); });
    const TalkPeer found = own->Find("GlyphwrightClass");
    ASSERT_NE(found, 0u);
    EXPECT_EQ(own->Send(found, {"Test.Quick", 0, 2, 0, {}}, 10s), 2);
}

TEST_F(TalkEndpointTest, AReplyThatComesTooLateGivesNothingAndIsDropped) {
    PeerThread peer(Folder());
    ASSERT_EQ(peer.Serve("FillsmithClass", true), TalkEndpoint::Claim::Serving);
    auto own = Own();
    const TalkPeer fillsmith = own->Find("FillsmithClass");
    ASSERT_NE(fillsmith, 0u);
    EXPECT_EQ(own->Send(fillsmith, {"Test.Slow", 0, 0, 0, {}}, 100ms), std::nullopt);
    // The late reply is dropped; the next exchange gets its own answer.
    EXPECT_EQ(own->Send(fillsmith, {"Test.Quick", 0, 9, 0, {}}, 10s), 9);
    EXPECT_EQ(own->Refusals(), 0);
}

TEST_F(TalkEndpointTest, APeerOfAnotherUserIsClosedUnread) {
    // The server sees another user at the other end.
    {
        PeerThread peer(Folder(), [](int) { return std::optional<uid_t>(::geteuid() + 1); });
        ASSERT_EQ(peer.Serve("GlyphwrightClass", true), TalkEndpoint::Claim::Serving);
        auto own = Own();
        EXPECT_EQ(own->Find("GlyphwrightClass"), 0u);
        EXPECT_EQ(peer.Refusals(), 1);
        EXPECT_EQ(peer.Seen([](auto& s) { return s.sent.size() + s.posted.size(); }), 0u);
    }
    // The one who connects sees another user at the other end; a peer that does not say is
    // refused as well.
    for (PeerUidSource uid : {PeerUidSource([](int) { return std::optional<uid_t>(::geteuid() + 1); }),
                              PeerUidSource([](int) { return std::optional<uid_t>(); })}) {
        PeerThread peer(Folder());
        ASSERT_EQ(peer.Serve("GlyphwrightClass", true), TalkEndpoint::Claim::Serving);
        auto own = Own(uid);
        EXPECT_EQ(own->Find("GlyphwrightClass"), 0u);
        EXPECT_EQ(own->Refusals(), 1);
    }
}

TEST_F(TalkEndpointTest, FramesBeyondTheBoundCutShortOrOutOfOrderCloseTheConnection) {
    PeerThread peer(Folder());
    ASSERT_EQ(peer.Serve("HoopcastClass", true), TalkEndpoint::Claim::Serving);
    const std::vector<std::uint8_t> hello = *WriteTalkFrame([] {
        TalkFrame f;
        f.kind = TalkKind::Hello;
        return f;
    }());
    TalkFrame post;
    post.kind = TalkKind::Post;
    post.name = "Test.Posted";
    const std::vector<std::uint8_t> message = *WriteTalkFrame(post);

    const std::uint32_t beyond = std::uint32_t(kTalkMaxBody + 1);
    std::vector<std::uint8_t> tooLarge(hello);
    for (int i = 0; i < 4; ++i)
        tooLarge.push_back(std::uint8_t(beyond >> (8 * i)));
    std::vector<std::uint8_t> mismatch(hello);
    mismatch.insert(mismatch.end(), message.begin(), message.end());
    mismatch[hello.size() + 4 + 24] = 1; // a payload length the frame does not hold
    std::vector<std::uint8_t> noHello(message);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool endEarly; // this side ends the connection after sending
    };
    std::vector<Case> cases{{"beyond the bound", tooLarge, false},
                            {"announced size unlike the frame", mismatch, false},
                            {"a message before the greeting", noHello, false},
                            {"cut short", std::vector<std::uint8_t>(message.begin(), message.end() - 3), true}};
    int refusals = 0;
    for (const Case& c : cases) {
        const int fd = RawConnect("HoopcastClass");
        std::vector<std::uint8_t> bytes = c.bytes;
        if (c.endEarly)
            bytes.insert(bytes.begin(), hello.begin(), hello.end());
        ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
        if (c.endEarly)
            ::shutdown(fd, SHUT_WR);
        EXPECT_TRUE(ClosedByPeer(fd)) << c.what;
        ::close(fd);
        EXPECT_TRUE(WaitUntil([&] { return peer.Refusals() == refusals + 1; })) << c.what;
        refusals = peer.Refusals();
    }
    EXPECT_EQ(peer.Seen([](auto& s) { return s.posted.size() + s.sent.size(); }), 0u);
    // The program goes on serving well-behaved peers.
    auto own = Own();
    const TalkPeer link = own->Find("HoopcastClass");
    ASSERT_NE(link, 0u);
    EXPECT_EQ(own->Send(link, {"Test.Sent", 0, 2, 0, {}}, 10s), 2);
}

TEST_F(TalkEndpointTest, AProgramThatIsAloneMakesASecondStartAskItToComeForward) {
    PeerThread first(Folder());
    ASSERT_EQ(first.Serve("MorvaneDesignvaultClass", true), TalkEndpoint::Claim::Serving);
    auto second = Own();
    EXPECT_EQ(second->Serve("MorvaneDesignvaultClass", true), TalkEndpoint::Claim::Taken);
    EXPECT_TRUE(WaitUntil([&] { return first.Seen([](auto& s) { return s.comeForward; }) == 1; }));
    EXPECT_EQ(second->ServedClass(), "");
}

TEST_F(TalkEndpointTest, ASecondCopyOfAProgramThatAllowsOneServesUnderItsOwnName) {
    PeerThread first(Folder());
    ASSERT_EQ(first.Serve("HoopdeskClass", false), TalkEndpoint::Claim::Serving);
    auto second = Own();
    EXPECT_EQ(second->Serve("HoopdeskClass", false), TalkEndpoint::Claim::Serving);
    EXPECT_EQ(first.Seen([](auto& s) { return s.comeForward; }), 0);
    EXPECT_EQ(access((Folder() + "/HoopdeskClass." + std::to_string(::getpid())).c_str(), F_OK), 0);
    // A third program finds one of them, not itself.
    auto third = Own();
    const TalkPeer editor = third->Find("HoopdeskClass");
    ASSERT_NE(editor, 0u);
    EXPECT_EQ(third->PeerClass(editor), "HoopdeskClass");
    // Alone, the second copy is not the first.
    EXPECT_EQ(second->Serve("HoopdeskClass", true), TalkEndpoint::Claim::Taken);
    // A program serves one class.
    EXPECT_EQ(second->Serve("TraceforgeClass", false), TalkEndpoint::Claim::Failed);
    EXPECT_EQ(third->Serve("NotAProgram", false), TalkEndpoint::Claim::Failed);
}

TEST_F(TalkEndpointTest, TheSocketOfAProgramThatDiedIsTakenOverOnlyAfterAFailedConnection) {
    // A socket file nobody listens on, as a program that crashed leaves it.
    const std::string path = Folder() + "/TraceforgeClass";
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    auto own = Own();
    EXPECT_EQ(own->Find("TraceforgeClass"), 0u);
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "the stale socket goes once a connection to it failed";

    {
        PeerThread again(Folder());
        EXPECT_EQ(again.Serve("TraceforgeClass", true), TalkEndpoint::Claim::Serving);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // A living program's socket is never removed: the next claim finds it answering.
        auto third = Own();
        EXPECT_EQ(third->Serve("TraceforgeClass", true), TalkEndpoint::Claim::Taken);
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_TRUE(WaitUntil([&] { return again.Seen([](auto& s) { return s.comeForward; }) == 1; }));
    }
    // The program that ends takes its socket with it.
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST_F(TalkEndpointTest, ANameBeyondTheBoundOrAGonePeerGivesNothing) {
    PeerThread peer(Folder());
    ASSERT_EQ(peer.Serve("GlyphwrightClass", true), TalkEndpoint::Claim::Serving);
    auto own = Own();
    const TalkPeer glyph = own->Find("GlyphwrightClass");
    ASSERT_NE(glyph, 0u);
    EXPECT_FALSE(own->Post(glyph, {std::string(256, 'n'), 0, 0, 0, {}}));
    EXPECT_EQ(own->Send(glyph, {"", 0, 0, 0, {}}, 1s), std::nullopt);
    EXPECT_TRUE(own->IsAlive(glyph));
    peer.Run([] {}); // the peer still answers
    EXPECT_FALSE(own->Post(12345, {"Test.Posted", 0, 0, 0, {}}));
    EXPECT_FALSE(own->IsAlive(12345));
}

TEST_F(TalkEndpointTest, APeerThatEndsIsNoLongerAlive) {
    auto own = Own();
    TalkPeer glyph = 0;
    {
        PeerThread peer(Folder());
        ASSERT_EQ(peer.Serve("GlyphwrightClass", true), TalkEndpoint::Claim::Serving);
        glyph = own->Find("GlyphwrightClass");
        ASSERT_NE(glyph, 0u);
        EXPECT_TRUE(own->IsAlive(glyph));
    }
    EXPECT_FALSE(own->IsAlive(glyph));
    EXPECT_EQ(own->Send(glyph, {"Test.Sent", 0, 0, 0, {}}, 1s), std::nullopt);
    EXPECT_EQ(own->Find("GlyphwrightClass"), 0u);
}

} // namespace
