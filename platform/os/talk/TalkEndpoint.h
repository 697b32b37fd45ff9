// One program's end of the talk between the suite's programs. A program serves the window class
// of its main window as a local server in the talk folder (TalkRuntimeFolder), finds the others
// by their class, and sends them messages by name over one connection per pair of programs, in
// the frames of TalkFrame.h; either end of a connection may send.
//
// A sent message waits for its reply, up to a time-out, and meanwhile serves the sent messages
// that arrive for this program (the other program may send back before it replies) and, through
// the program's own handler, its window system (paint and the clipboard's requests), so that no
// request of the peer can wait for this program while it waits for the peer. Posted messages, and
// requests to come forward, are handled later from the event loop, never inside a wait.
// Connections whose peer is not this user's are closed unread.
//
// The endpoint lives on one thread with a Qt event loop; every call comes from that thread.
#pragma once

#include "platform/os/talk/PeerCheck.h"
#include "platform/os/talk/TalkFrame.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A connection to another program; 0 names none. Never reused while the endpoint lives.
using TalkPeer = std::uint64_t;

struct TalkMessage {
    std::string name;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
    std::uint8_t flags = 0; // TalkFlag
    std::vector<std::uint8_t> payload;
};

class TalkEndpoint {
public:
    struct Handlers {
        // A message sent by a peer; its result is the answer. Runs at once, also inside a wait.
        std::function<std::int64_t(TalkPeer from, TalkMessage&& message)> sent;
        // A message posted by a peer; runs from the event loop.
        std::function<void(TalkPeer from, TalkMessage&& message)> posted;
        // Another start of this program asked this one to come forward; runs from the event loop.
        std::function<void()> comeForward;
        // Runs again and again while a sent message waits for its answer (every few milliseconds):
        // what else the program must keep serving meanwhile. Never inside itself.
        std::function<void()> whileWaiting;
    };
    struct Options {
        // The talk folder; empty: TalkRuntimeFolder, checked on every use.
        std::string folder;
        // The peers' user ids; empty: the kernel's (SO_PEERCRED).
        PeerUidSource peerUid;
        std::chrono::milliseconds greetingTimeout{2000};
    };

    explicit TalkEndpoint(Handlers handlers);
    TalkEndpoint(Handlers handlers, Options options);
    ~TalkEndpoint();
    TalkEndpoint(const TalkEndpoint&) = delete;
    TalkEndpoint& operator=(const TalkEndpoint&) = delete;

    enum class Claim { Serving, Taken, Failed };
    // Serves one of the six program classes. Alone: the class's name is this program's lock;
    // when another program of the class answers on it, that one is asked to come forward and
    // the answer is Taken. Not alone (a program that allows a second copy): a second copy serves
    // under a name of its own. A socket whose program is gone is removed only after a connection
    // to it failed, and two programs that claim at once find one winner. A program serves one
    // class; asking for another gives Failed.
    Claim Serve(std::string_view className, bool alone);
    // Stops serving (the lock of Serve(alone) stays until the endpoint ends).
    void StopServing();
    const std::string& ServedClass() const;
    // Whether other programs find this one by its class (Find): a program that claims its class
    // as its lock before it has a window to take messages is found only once it says so, as a
    // window is found only once it exists. Found from the start unless told otherwise.
    void SetFindable(bool findable);

    // A living, greeted program of the class (connected now, or reused); 0 when none answers.
    TalkPeer Find(std::string_view className);
    bool IsAlive(TalkPeer peer);
    // What the peer said of itself.
    std::string PeerClass(TalkPeer peer) const;
    std::int64_t PeerProcess(TalkPeer peer) const;

    // false when the peer is gone or the message breaks a bound (its payload above
    // kTalkMaxPayload, a name too long).
    bool Post(TalkPeer peer, TalkMessage message);
    // The peer's answer; nothing when it did not come in time, the peer went away or the message
    // breaks a bound. A reply that comes after the time-out is dropped.
    std::optional<std::int64_t> Send(TalkPeer peer, TalkMessage message, std::chrono::milliseconds timeout);
    bool AskToComeForward(TalkPeer peer);

    // Connections ended because of what the peer sent or who it was (for tests and the log).
    int Refusals() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
