/*
 * Lets programs of one user find each other through socket files in a private folder and exchange
 * framed messages. Serve claims a name and opens a listener, Find connects to names that others
 * serve, and both kinds of connection go through Adopt, which checks the peer and queues a Hello.
 * Incoming bytes reach Handle through ReadFrom and TakeFrames, driven by a socket notifier in the
 * event loop or by PumpUntil, the poll loop that blocking calls run. Sent messages are answered on
 * the spot; posted ones collect in a queue that the event loop empties once no wait runs.
 */
#include "platform/os/talk/TalkEndpoint.h"

#include "platform/os/talk/RuntimeFolder.h"
#include "platform/os/talk/internal/LocalSockets.h"

#include <QObject>
#include <QSocketNotifier>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <deque>
#include <map>
#include <set>
#include <vector>

#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TalkClock = std::chrono::steady_clock;

// One stream to a peer, whichever side made it. It is shared, so code that still holds it after a
// nested wait may find it closed but not destroyed.
struct TalkConnection {
    TalkPeer id = 0;
    int fd = -1;
    // Set by the peer's Hello. Before that, a frame of another kind closes the connection, and
    // Post and Send turn it down.
    bool greeted = false;
    // A closed connection stays in the map until Reap, so that Close may run inside a loop over
    // the map.
    bool closed = false;
    std::string peerClass;
    std::uint64_t peerInstance = 0; // the process id in the high half, the endpoint's number in the low
    TalkFrameReader reader;
    // Frames not fully sent yet, oldest first; outOffset counts the bytes of the front one that
    // have gone out.
    std::deque<std::vector<std::uint8_t>> out;
    std::size_t outOffset = 0;
    QSocketNotifier* readNotifier = nullptr;
    QSocketNotifier* writeNotifier = nullptr;
    // Answers by serial number, each kept until the Send that waits for it takes it out. Nested
    // waits can have several here.
    std::map<std::uint32_t, std::int64_t> replies;
};
using TalkConnectionPtr = std::shared_ptr<TalkConnection>;

// The socket file a program serves on. Each accepted descriptor is handed over as it is: the
// endpoint reads and writes its connections itself, so that a wait can serve them all. The file
// goes with the listener.
class TalkListener {
public:
    TalkListener(int descriptor, std::string path, QObject* anchor, std::function<void(int)> adopt)
        : m_descriptor(descriptor), m_path(std::move(path)), m_adopt(std::move(adopt)),
          m_notifier(qintptr(descriptor), QSocketNotifier::Read) {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, anchor, [this] { AcceptWaiting(); });
    }
    ~TalkListener() {
        // Switched off before the descriptor is closed, since the system may give the same number
        // to another file.
        m_notifier.setEnabled(false);
        ::close(m_descriptor);
        ::unlink(m_path.c_str());
    }
    TalkListener(const TalkListener&) = delete;
    TalkListener& operator=(const TalkListener&) = delete;

    int Descriptor() const { return m_descriptor; }
    void AcceptWaiting() {
        // One signal can stand for several waiting connections, so all are taken until Accept
        // gives a negative number.
        for (int fd = LocalSockets::Accept(m_descriptor); fd >= 0; fd = LocalSockets::Accept(m_descriptor))
            m_adopt(fd);
    }

private:
    int m_descriptor;
    std::string m_path;
    std::function<void(int)> m_adopt;
    QSocketNotifier m_notifier;
};

// A second copy of a program that allows one serves under its class and its process id.
bool IsSecondCopyName(const std::string& entry, std::string_view cls) {
    // For class "Chart", "Chart.4711" passes; "Chart." is too short, and the lock file
    // "Chart.lock" fails at the digits.
    if (entry.size() <= cls.size() + 1 || entry.compare(0, cls.size(), cls) != 0 || entry[cls.size()] != '.')
        return false;
    return std::all_of(entry.begin() + std::ptrdiff_t(cls.size() + 1), entry.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

TalkFrame ComeForwardFrame() {
    TalkFrame frame;
    frame.kind = TalkKind::ComeForward;
    return frame;
}

} // namespace

struct TalkEndpoint::Impl {
    Handlers handlers;
    Options options;
    QObject anchor;
    std::map<TalkPeer, TalkConnectionPtr> connections;
    // Starts at 1 because Find returns 0 for no peer.
    TalkPeer nextPeer = 1;
    std::uint32_t nextSerial = 0;
    // Serials of the Sends that wait now. A reply with another number is dropped, so a late answer
    // to a Send that timed out leaves nothing behind.
    std::set<std::uint32_t> pending;
    std::unique_ptr<TalkListener> listener;
    // The class served, empty while there is none. For a second copy it differs from socketName:
    // "Chart" here, "Chart.4711" there.
    std::string served;
    std::string socketName;
    bool alone = false;
    // A Post or ComeForward kept for FlushDeferred; message stays empty for the latter.
    struct Deferred {
        TalkPeer from = 0;
        bool comeForward = false;
        TalkMessage message;
    };
    std::deque<Deferred> deferred;
    bool flushScheduled = false;
    // Waits that run now (nested ones inside), and whether the program's own serving runs.
    int waits = 0;
    bool servingWhileWaiting = false;
    bool findable = true;
    int refusals = 0;
    // Tells this endpoint from others, also from another one in the same process.
    std::uint64_t instance = 0;

    Impl(Handlers h, Options o) : handlers(std::move(h)), options(std::move(o)) {
        static std::atomic<std::uint32_t> endpoints{0};
        // The third endpoint of process 5 gets 0x0000000500000003. Peers learn it from the Hello,
        // and Find uses it to recognise itself and a program it is already connected to.
        instance = (std::uint64_t(std::uint32_t(::getpid())) << 32) | ++endpoints;
    }

    // The connections are marked closed as well as closed, because a shared pointer elsewhere may
    // outlive the map.
    ~Impl() {
        listener.reset();
        for (auto& [id, c] : connections) {
            delete c->readNotifier;
            delete c->writeNotifier;
            c->readNotifier = c->writeNotifier = nullptr;
            if (c->fd >= 0)
                ::close(c->fd);
            c->fd = -1;
            c->closed = true;
        }
    }

    // A folder given in the options is checked but not made; without one, TalkRuntimeFolder makes
    // its own when needed.
    std::optional<std::string> Folder() {
        if (options.folder.empty())
            return TalkRuntimeFolder();
        if (!IsPrivateFolder(options.folder))
            return std::nullopt;
        return options.folder;
    }

    // The notifier slots keep a peer id instead of a connection and look it up here, so a signal
    // for one already erased finds nothing.
    TalkConnectionPtr Get(TalkPeer peer) const {
        auto it = connections.find(peer);
        return it == connections.end() ? nullptr : it->second;
    }

    void Reap() {
        for (auto it = connections.begin(); it != connections.end();)
            it = it->second->closed ? connections.erase(it) : std::next(it);
    }

    void Close(TalkConnection& c, bool refused) {
        // A second call does nothing, so the descriptor is closed once and a refusal is counted
        // once.
        if (c.closed)
            return;
        c.closed = true;
        if (refused)
            ++refusals;
        // The notifiers may be the ones whose signal runs now.
        for (QSocketNotifier* n : {c.readNotifier, c.writeNotifier}) {
            if (n) {
                // Disabled at once because the descriptor is closed below; the event loop deletes
                // the object later.
                n->setEnabled(false);
                n->deleteLater();
            }
        }
        c.readNotifier = c.writeNotifier = nullptr;
        ::close(c.fd);
        c.fd = -1;
        c.out.clear();
        c.outOffset = 0;
    }

    void Flush(TalkConnection& c) {
        while (!c.closed && !c.out.empty()) {
            // MSG_NOSIGNAL makes a write to a peer that has gone fail with an error instead of
            // raising SIGPIPE, which by default ends the process.
            std::vector<std::uint8_t>& bytes = c.out.front();
            const ssize_t n = ::send(c.fd, bytes.data() + c.outOffset, bytes.size() - c.outOffset,
                                     MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0) {
                // The socket may take only part of a frame: after 60 of 100 bytes the next send
                // starts at offset 60.
                c.outOffset += std::size_t(n);
                if (c.outOffset == bytes.size()) {
                    c.out.pop_front();
                    c.outOffset = 0;
                }
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            Close(c, false);
            return;
        }
        // On only while bytes are left: a socket with room counts as writable all the time and
        // would keep waking the event loop.
        if (c.writeNotifier)
            c.writeNotifier->setEnabled(!c.out.empty());
    }

    // False when the connection is closed, the frame cannot be written or the flush closes the
    // connection. True does not mean sent: bytes may still wait in out.
    bool Queue(TalkConnection& c, const TalkFrame& frame) {
        if (c.closed)
            return false;
        std::optional<std::vector<std::uint8_t>> bytes = WriteTalkFrame(frame);
        if (!bytes)
            return false;
        c.out.push_back(std::move(*bytes));
        Flush(c);
        return !c.closed;
    }

    TalkFrame Hello() const {
        TalkFrame hello;
        hello.kind = TalkKind::Hello;
        // A program that may not be found yet says no class: the other side looks again later.
        hello.name = findable ? served : std::string();
        hello.wParam = instance;
        return hello;
    }

    // A new connection, accepted or made: its peer is checked before anything of it is read.
    TalkConnectionPtr Adopt(int fd) {
        // From here fd belongs to the endpoint. If the peer is refused it is closed below, and the
        // caller gets null and must not close it again.
        LocalSockets::MakeNonBlocking(fd);
        if (!IsOwnUserPeer(fd, options.peerUid)) {
            ::close(fd);
            ++refusals;
            return nullptr;
        }
        auto c = std::make_shared<TalkConnection>();
        c->id = nextPeer++;
        c->fd = fd;
        const TalkPeer id = c->id;
        c->readNotifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, &anchor);
        QObject::connect(c->readNotifier, &QSocketNotifier::activated, &anchor, [this, id] {
            if (TalkConnectionPtr conn = Get(id))
                ReadFrom(conn);
            Reap();
        });
        c->writeNotifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Write, &anchor);
        c->writeNotifier->setEnabled(false);
        QObject::connect(c->writeNotifier, &QSocketNotifier::activated, &anchor, [this, id] {
            if (TalkConnectionPtr conn = Get(id))
                Flush(*conn);
            Reap();
        });
        connections.emplace(id, c);
        // Each side greets unasked, so neither waits for the other to begin. The write notifier
        // must exist by now, as a flush that cannot finish switches it on.
        Queue(*c, Hello());
        return c;
    }

    // Reads what has arrived and handles each whole frame; a peer that breaks the frame rules,
    // or ends in the middle of a frame, is refused.
    void ReadFrom(const TalkConnectionPtr& c) {
        while (!c->closed) {
            std::span<std::uint8_t> room = c->reader.Room();
            // Frames are taken out first when there is no room: a recv of zero bytes would return
            // 0 and look like the end of the stream.
            if (room.empty()) {
                if (!TakeFrames(c))
                    return;
                continue;
            }
            const ssize_t n = ::recv(c->fd, room.data(), room.size(), MSG_DONTWAIT);
            if (n > 0) {
                c->reader.Commit(std::size_t(n));
                if (!TakeFrames(c))
                    return;
                continue;
            }
            if (n == 0) {
                Close(*c, c->reader.InFrame());
                return;
            }
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                Close(*c, false);
            return;
        }
    }

    // True means that more bytes are needed; false means that the connection is closed and the
    // caller must stop reading.
    bool TakeFrames(const TalkConnectionPtr& c) {
        for (;;) {
            TalkFrame frame;
            switch (c->reader.Next(frame)) {
            case TalkFrameReader::Status::NeedMore:
                return true;
            case TalkFrameReader::Status::Refused:
                Close(*c, true);
                return false;
            case TalkFrameReader::Status::Frame:
                Handle(c, std::move(frame));
                // Handling a frame can close the connection, through a misplaced greeting or a
                // wait that a handler started.
                if (c->closed)
                    return false;
                break;
            }
        }
    }

    void Handle(const TalkConnectionPtr& c, TalkFrame&& frame) {
        // Entered by the first frame and by each Hello; only a Hello that is also the first frame
        // gets through.
        if (!c->greeted || frame.kind == TalkKind::Hello) {
            // Exactly one greeting, and it comes first.
            if (c->greeted || frame.kind != TalkKind::Hello) {
                Close(*c, true);
                return;
            }
            c->greeted = true;
            c->peerClass = frame.name;
            c->peerInstance = frame.wParam;
            return;
        }
        switch (frame.kind) {
        case TalkKind::Reply:
            if (pending.count(frame.serial))
                c->replies[frame.serial] = frame.lParam;
            return;
        case TalkKind::Send: {
            // Stays 0 without a handler or when it throws, so that the sender gets an answer
            // instead of waiting for its timeout.
            std::int64_t result = 0;
            if (handlers.sent) {
                try {
                    result = handlers.sent(c->id, ToMessage(std::move(frame)));
                } catch (...) {
                    result = 0;
                }
            }
            TalkFrame reply;
            reply.kind = TalkKind::Reply;
            // ToMessage moved the name and the payload out of the frame, but the serial is a plain
            // number and still holds.
            reply.serial = frame.serial;
            reply.lParam = result;
            // If the connection closed while the handler ran, Queue drops the reply.
            Queue(*c, reply);
            return;
        }
        case TalkKind::Post:
            // Only the peer's id is kept, so the handler may get the message after that connection
            // has closed.
            deferred.push_back({c->id, false, ToMessage(std::move(frame))});
            ScheduleFlush();
            return;
        case TalkKind::ComeForward:
            deferred.push_back({c->id, true, {}});
            ScheduleFlush();
            return;
        case TalkKind::Hello:
            return;
        }
    }

    static TalkMessage ToMessage(TalkFrame&& frame) {
        TalkMessage message;
        message.name = std::move(frame.name);
        message.wParam = frame.wParam;
        message.lParam = frame.lParam;
        message.flags = frame.flags;
        message.payload = std::move(frame.payload);
        return message;
    }

    void ScheduleFlush() {
        if (flushScheduled)
            return;
        flushScheduled = true;
        // Queued, so that the handlers run from the event loop with no reading code below them on
        // the stack. With anchor as the context, the call is dropped if the endpoint is destroyed
        // first.
        QMetaObject::invokeMethod(&anchor, [this] { FlushDeferred(); }, Qt::QueuedConnection);
    }

    void FlushDeferred() {
        flushScheduled = false;
        // The event loop of the program's own serving inside a wait runs this too: the posted
        // messages wait for the end of the wait (EndWait schedules them again).
        if (waits > 0)
            return;
        while (!deferred.empty()) {
            // Taken out of the queue before the handler runs, because a handler that starts a wait
            // can cause new entries to be added.
            Deferred d = std::move(deferred.front());
            deferred.pop_front();
            try {
                if (d.comeForward) {
                    if (handlers.comeForward)
                        handlers.comeForward();
                } else if (handlers.posted) {
                    handlers.posted(d.from, std::move(d.message));
                }
            } catch (...) {
            }
        }
    }

    // How long one poll of a wait lasts while the program serves its window system between.
    static constexpr auto kServingSlice = std::chrono::milliseconds(5);

    void EndWait() {
        // Only the end of the outermost wait schedules: an inner one brings the count from 2 to 1
        // and leaves the messages queued.
        if (--waits == 0 && !deferred.empty())
            ScheduleFlush();
    }

    // Serves every connection and the listener until done() holds or the time is up. Sent
    // messages that arrive meanwhile are handled at once; posted ones wait for the event loop.
    // While a sent message waits for its answer (serveProgram), the program serves what else it
    // must between polls (whileWaiting): the peer may be asking something of it meanwhile. The
    // short waits for a greeting do not, since lookups run anywhere, also while windows go.
    bool PumpUntil(const std::function<bool()>& done, TalkClock::time_point deadline, bool serveProgram = false) {
        ++waits;
        // Runs EndWait on every way out of the function, the early returns included.
        struct Ending {
            Impl& impl;
            ~Ending() { impl.EndWait(); }
        } ending{*this};
        // Asked before the clock, so a condition that already holds counts even when the deadline
        // has passed.
        while (!done()) {
            const auto now = TalkClock::now();
            if (now >= deadline)
                return false;
            // Built anew each round, since handlers can add and close connections. owners runs
            // parallel to fds, with null for the listener, and keeps each connection alive until
            // its entry is handled.
            std::vector<pollfd> fds;
            std::vector<TalkConnectionPtr> owners;
            if (listener) {
                fds.push_back({listener->Descriptor(), POLLIN, 0});
                owners.push_back(nullptr);
            }
            for (auto& [id, c] : connections) {
                if (c->closed)
                    continue;
                // POLLOUT is asked for only with bytes to send; otherwise poll would return at
                // once in nearly every round.
                fds.push_back({c->fd, short(POLLIN | (c->out.empty() ? 0 : POLLOUT)), 0});
                owners.push_back(c);
            }
            // The flag keeps whileWaiting from being entered again when it starts a Send of its
            // own.
            const bool serve = serveProgram && handlers.whileWaiting && !servingWhileWaiting;
            // Rounded up: 0.4 ms left would otherwise become a timeout of 0, and the loop would
            // spin until the deadline. With 200 ms left and serving on, the poll lasts 5 ms.
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
            if (serve)
                left = std::min<std::chrono::milliseconds>(left, kServingSlice);
            const int result = ::poll(fds.data(), fds.size(), int(std::min<long long>(left.count(), INT_MAX)));
            if (result < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            for (std::size_t i = 0; i < fds.size(); ++i) {
                if (!fds[i].revents)
                    continue;
                if (!owners[i]) {
                    if (listener)
                        listener->AcceptWaiting();
                    continue;
                }
                // A nested wait in an earlier handler may have read or closed this connection
                // since the poll. Flush and ReadFrom test closed first and do not block, so an
                // outdated event does no harm.
                if (fds[i].revents & POLLOUT)
                    Flush(*owners[i]);
                // POLLHUP and POLLERR are reported unasked; the read then meets the end or the
                // error and closes the connection.
                if (fds[i].revents & (POLLIN | POLLHUP | POLLERR))
                    ReadFrom(owners[i]);
            }
            // Asked again, so that an answer which has just arrived is not held up by the
            // program's own serving.
            if (serve && !done()) {
                servingWhileWaiting = true;
                try {
                    handlers.whileWaiting();
                } catch (...) {
                }
                servingWhileWaiting = false;
            }
        }
        return true;
    }

    // Whether the peer is still there: a peer that went away leaves an end of stream behind.
    bool StillOpen(TalkConnection& c) {
        if (c.closed)
            return false;
        // Peeks at one byte without taking it, so a waiting frame stays whole. Nothing to read yet
        // means open; 0 bytes means that the peer has ended the stream.
        std::uint8_t byte;
        const ssize_t n = ::recv(c.fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)))
            return true;
        Close(c, false);
        return false;
    }

    // Null when the connection fails, the peer is refused or no Hello comes within
    // greetingTimeout. Sent messages of other peers are handled during the wait.
    TalkConnectionPtr ConnectAndGreet(const std::string& path, int* error) {
        const int fd = LocalSockets::Connect(path, error);
        if (fd < 0)
            return nullptr;
        TalkConnectionPtr c = Adopt(fd);
        if (!c)
            return nullptr;
        PumpUntil([&] { return c->greeted || c->closed; }, TalkClock::now() + options.greetingTimeout);
        if (!c->greeted) {
            Close(*c, false);
            return nullptr;
        }
        return c;
    }

    // A socket file is removed only when a connection to it fails under the class's lock, so
    // that a program that has just claimed the name keeps it.
    void RemoveStale(const std::string& folder, const std::string& name, std::string_view cls) {
        // The lock belongs to the class, not to the socket file: for Chart.4711 it is Chart.lock,
        // which Serve holds while it makes a socket.
        LocalSockets::FileLock lock(folder + "/" + std::string(cls) + ".lock");
        if (!lock.Held())
            return;
        int error = 0;
        const int fd = LocalSockets::Connect(folder + "/" + name, &error);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
        if (error == ECONNREFUSED)
            ::unlink((folder + "/" + name).c_str());
    }

    // InUse is kept apart from Failed because Serve goes on from it and tests whether the holder
    // of the name still lives.
    enum class Listened { Ok, InUse, Failed };
    Listened Listen(const std::string& folder, const std::string& name) {
        const std::string path = folder + "/" + name;
        if (!LocalSockets::FitsAddress(path))
            return Listened::Failed;
        int error = 0;
        const int fd = LocalSockets::Listen(path, &error);
        if (fd < 0)
            return error == EADDRINUSE ? Listened::InUse : Listened::Failed;
        // The folder already keeps others out; the socket says so as well.
        ::chmod(path.c_str(), 0600);
        listener = std::make_unique<TalkListener>(fd, path, &anchor, [this](int accepted) { Adopt(accepted); });
        socketName = name;
        return Listened::Ok;
    }

    std::vector<std::string> SecondCopies(const std::string& folder, std::string_view cls) const {
        std::vector<std::string> names;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (IsSecondCopyName(name, cls))
                    names.push_back(name);
            }
            ::closedir(dir);
        }
        // readdir promises no order; sorting makes lookups try the copies in the same one each
        // time. The order is that of text, so Chart.10 comes before Chart.9.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TalkEndpoint::TalkEndpoint(Handlers handlers) : TalkEndpoint(std::move(handlers), Options{}) {}

TalkEndpoint::TalkEndpoint(Handlers handlers, Options options)
    : m_impl(std::make_unique<Impl>(std::move(handlers), std::move(options))) {}

TalkEndpoint::~TalkEndpoint() = default;

// Claims the plain class name or, when a living program holds it and alone is not asked for, the
// name with this process's id. Taken is returned only to a claim with alone.
TalkEndpoint::Claim TalkEndpoint::Serve(std::string_view className, bool alone) {
    Impl& d = *m_impl;
    const std::string cls(TalkProgramClass(className));
    // An endpoint serves one class at a time; a claim for a different one fails until StopServing
    // has cleared the first.
    if (cls.empty() || (!d.served.empty() && d.served != cls))
        return Claim::Failed;
    // Serving already is enough, except for a second copy that now wants to be alone: it goes on
    // to try for the plain name.
    if (!d.served.empty() && (!alone || d.socketName == cls)) {
        d.alone = d.alone || alone;
        return Claim::Serving;
    }
    const std::optional<std::string> folder = d.Folder();
    if (!folder)
        return Claim::Failed;
    // Held until Serve returns, so that no other program using the lock can claim the name between
    // the test for a living holder, the removal of a dead file and the new listen.
    LocalSockets::FileLock lock(*folder + "/" + cls + ".lock");
    if (!lock.Held())
        return Claim::Failed;
    const std::string path = *folder + "/" + cls;
    if (d.served.empty()) {
        const Impl::Listened first = d.Listen(*folder, cls);
        if (first == Impl::Listened::Failed)
            return Claim::Failed;
        if (first == Impl::Listened::Ok) {
            d.served = cls;
            d.alone = alone;
            return Claim::Serving;
        }
    }
    // The name is taken, or was: a living program answers on it, a dead one leaves a socket
    // nobody listens on.
    int error = 0;
    const int fd = LocalSockets::Connect(path, &error);
    // ECONNREFUSED means a file without a listener, which must go before the name can be bound
    // again; ENOENT means that there is no file. Either way the name is free.
    if (fd < 0 && (error == ECONNREFUSED || error == ENOENT)) {
        if (error == ECONNREFUSED)
            ::unlink(path.c_str());
        // A second copy that claims the name now that the first is gone moves over to it.
        d.listener.reset();
        // Cleared before Listen: the old listener is gone, so if the new one fails the endpoint
        // must not appear to serve.
        d.served.clear();
        d.socketName.clear();
        if (d.Listen(*folder, cls) != Impl::Listened::Ok)
            return Claim::Failed;
        d.served = cls;
        d.alone = alone;
        return Claim::Serving;
    }
    // The holder is asked to come forward, with at most one greetingTimeout for its Hello and one
    // for sending the request. The result is Taken whether or not that works.
    if (alone) {
        if (fd >= 0) {
            if (TalkConnectionPtr c = d.Adopt(fd)) {
                d.PumpUntil([&] { return c->greeted || c->closed; }, TalkClock::now() + d.options.greetingTimeout);
                // Waits until the request has left the queue, since a caller that ends on Taken
                // runs no event loop to send the rest.
                if (c->greeted && c->peerClass == cls && d.Queue(*c, ComeForwardFrame()))
                    d.PumpUntil([&] { return c->out.empty() || c->closed; },
                                TalkClock::now() + d.options.greetingTimeout);
            }
        }
        return Claim::Taken;
    }
    if (fd >= 0)
        ::close(fd);
    if (!d.served.empty())
        return Claim::Serving;
    if (d.Listen(*folder, cls + "." + std::to_string(::getpid())) != Impl::Listened::Ok)
        return Claim::Failed;
    d.served = cls;
    d.alone = false;
    return Claim::Serving;
}

// Only the listener and its socket file go; open connections stay. A class claimed with alone is
// kept.
void TalkEndpoint::StopServing() {
    Impl& d = *m_impl;
    if (d.alone)
        return;
    d.listener.reset();
    d.served.clear();
    d.socketName.clear();
}

const std::string& TalkEndpoint::ServedClass() const {
    return m_impl->served;
}

// Changes the greetings sent from now on; a peer greeted earlier keeps the class it was told until
// it connects again.
void TalkEndpoint::SetFindable(bool findable) {
    m_impl->findable = findable;
}

// Looks through the open connections first, then tries the plain name, then the second copies. It
// can block for up to greetingTimeout for each name tried, and returns 0 when nobody fits.
TalkPeer TalkEndpoint::Find(std::string_view className) {
    Impl& d = *m_impl;
    d.Reap();
    const std::string cls(TalkProgramClass(className));
    if (cls.empty())
        return 0;
    for (auto& [id, c] : d.connections)
        if (!c->closed && c->greeted && c->peerClass == cls && d.StillOpen(*c))
            return id;
    const std::optional<std::string> folder = d.Folder();
    if (!folder)
        return 0;
    std::vector<std::string> names{cls};
    for (std::string& name : d.SecondCopies(*folder, cls))
        names.push_back(std::move(name));
    for (const std::string& name : names) {
        if (name == d.socketName)
            continue;
        int error = 0;
        TalkConnectionPtr c = d.ConnectAndGreet(*folder + "/" + name, &error);
        if (!c) {
            // A refused connection only suggests a dead program; RemoveStale tries once more under
            // the lock before the file goes.
            if (error == ECONNREFUSED)
                d.RemoveStale(*folder, name, cls);
            continue;
        }
        // The class is empty when the other program does not want to be found yet. An equal
        // instance means that the connection led back to this endpoint.
        if (c->peerClass != cls || c->peerInstance == d.instance) {
            d.Close(*c, false);
            continue;
        }
        // One connection per program: a program that reached us first keeps its handle.
        for (auto& [otherId, other] : d.connections) {
            if (other != c && !other->closed && other->greeted && other->peerInstance == c->peerInstance) {
                // The older connection may have been greeted before the other program had a class
                // to tell, so it takes the one just learned.
                other->peerClass = cls;
                d.Close(*c, false);
                return otherId;
            }
        }
        return c->id;
    }
    return 0;
}

bool TalkEndpoint::IsAlive(TalkPeer peer) {
    TalkConnectionPtr c = m_impl->Get(peer);
    return c && c->greeted && m_impl->StillOpen(*c);
}

// Still answers for a closed connection until Reap erases it.
std::string TalkEndpoint::PeerClass(TalkPeer peer) const {
    TalkConnectionPtr c = m_impl->Get(peer);
    return c ? c->peerClass : std::string();
}

std::int64_t TalkEndpoint::PeerProcess(TalkPeer peer) const {
    TalkConnectionPtr c = m_impl->Get(peer);
    // The upper half of the instance: 0x0000002A00000001 gives process 42. It is 0 before the
    // greeting.
    return c ? std::int64_t(c->peerInstance >> 32) : 0;
}

// True means queued, not that the peer has received or handled the message.
bool TalkEndpoint::Post(TalkPeer peer, TalkMessage message) {
    TalkConnectionPtr c = m_impl->Get(peer);
    if (!c || c->closed || !c->greeted)
        return false;
    TalkFrame frame;
    frame.kind = TalkKind::Post;
    frame.flags = message.flags;
    frame.wParam = message.wParam;
    frame.lParam = message.lParam;
    frame.name = std::move(message.name);
    frame.payload = std::move(message.payload);
    return m_impl->Queue(*c, frame);
}

// Blocks until the answer comes, the connection closes or the time is up; the last two give
// nothing, while 0 is an ordinary answer. Handlers for other messages can run meanwhile.
std::optional<std::int64_t> TalkEndpoint::Send(TalkPeer peer, TalkMessage message,
                                               std::chrono::milliseconds timeout) {
    Impl& d = *m_impl;
    TalkConnectionPtr c = d.Get(peer);
    if (!c || c->closed || !c->greeted)
        return std::nullopt;
    std::uint32_t serial = ++d.nextSerial;
    // When the counter wraps after 4294967295, 0 is skipped.
    if (serial == 0)
        serial = ++d.nextSerial;
    TalkFrame frame;
    frame.kind = TalkKind::Send;
    frame.flags = message.flags;
    frame.serial = serial;
    frame.wParam = message.wParam;
    frame.lParam = message.lParam;
    frame.name = std::move(message.name);
    frame.payload = std::move(message.payload);
    if (!d.Queue(*c, frame))
        return std::nullopt;
    // Early enough after Queue: replies are taken in by ReadFrom, which does not run before the
    // wait below.
    d.pending.insert(serial);
    d.PumpUntil([&] { return c->replies.count(serial) > 0 || c->closed; }, TalkClock::now() + timeout, true);
    d.pending.erase(serial);
    // The stored reply decides, not the result of the wait, so an answer that came just before the
    // connection closed still counts.
    auto it = c->replies.find(serial);
    if (it == c->replies.end())
        return std::nullopt;
    const std::int64_t result = it->second;
    c->replies.erase(it);
    return result;
}

bool TalkEndpoint::AskToComeForward(TalkPeer peer) {
    TalkConnectionPtr c = m_impl->Get(peer);
    if (!c || c->closed || !c->greeted)
        return false;
    // The request gets no answer; the peer acts on it later from its own event loop.
    return m_impl->Queue(*c, ComeForwardFrame());
}

// Counts peers of another user and those that broke the frame or greeting rules or ended inside a
// frame; a disconnect between frames does not count.
int TalkEndpoint::Refusals() const {
    return m_impl->refusals;
}
