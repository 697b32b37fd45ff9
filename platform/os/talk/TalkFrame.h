// The frames in which the suite's programs talk to each other over a local socket. A frame is a
// 32-bit little-endian length followed by that many bytes:
//
//   kind (8 bits), flags (8), name length (16), serial (32), wParam (64), lParam (64, signed),
//   payload length (64), the name, the payload
//
// A registered message travels by name, because each program numbers its registered messages on
// its own. Everything a peer sends is outside input: the reader refuses a frame that announces
// more than the bound before it holds a byte of it, and a frame whose fields disagree with its
// length, instead of guessing.
#pragma once

#include "platform/core/memory/GlobalMemory.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The largest payload one message carries (a traced design handed to the editor fits many times):
// the bound of every block another program hands over.
constexpr std::uint64_t kTalkMaxPayload = kMaxForeignBlock;
constexpr std::size_t kTalkMaxName = 255;
constexpr std::size_t kTalkHeaderSize = 32;
constexpr std::uint64_t kTalkMaxBody = kTalkHeaderSize + kTalkMaxName + kTalkMaxPayload;

enum class TalkKind : std::uint8_t {
    Hello = 1,       // the first frame each side sends: the class it serves (may be empty); in wParam its
                     // process id (high half) and the number of its endpoint there (low half)
    Post = 2,        // a posted message; no answer
    Send = 3,        // a sent message; answered by a Reply with the same serial
    Reply = 4,       // the result of a sent message in lParam
    ComeForward = 5, // restore, raise and activate your last active window
};

// What a message's wParam and payload stand for, between programs of the window layer.
enum TalkFlag : std::uint8_t {
    kTalkSenderWindow = 0x01, // wParam was the sender's own window: the receiver puts a handle of the sender there
    kTalkBlock = 0x02,        // the payload arrives as a memory block in wParam
};
constexpr std::uint8_t kTalkKnownFlags = kTalkSenderWindow | kTalkBlock;

struct TalkFrame {
    TalkKind kind = TalkKind::Post;
    std::uint8_t flags = 0;
    std::uint32_t serial = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
    std::string name;
    std::vector<std::uint8_t> payload;

    bool operator==(const TalkFrame&) const = default;
};

// Why a frame was refused.
enum class TalkRefusal {
    None,
    TooLarge,    // the length announces more than the bound
    TooShort,    // fewer bytes than the header
    BadKind,
    BadFlags,
    BadName,     // too long, a byte outside printable ASCII, or missing/present where the kind says otherwise
    SizeMismatch, // the payload length disagrees with the frame's length
    BadFields,   // a field the kind does not use is not zero, or a serial is missing
};

// The frame with its length prefix; nothing when it breaks a bound or its kind's rules (the
// writer keeps to what the reader accepts).
std::optional<std::vector<std::uint8_t>> WriteTalkFrame(const TalkFrame& frame);

// The frame of a body (the bytes after the length prefix); takes the body's storage for the
// payload. Nothing, with the reason, when the body breaks a rule.
std::optional<TalkFrame> ReadTalkFrameBody(std::vector<std::uint8_t>&& body, TalkRefusal* why = nullptr);

// Reads frames from a byte stream as it arrives. Room() is where the next bytes go: never past
// the frame being read, so a read into it takes nothing of the next frame; Commit(n) says how
// many arrived there. A frame's storage grows with its bytes, not with its announced length.
class TalkFrameReader {
public:
    enum class Status { NeedMore, Frame, Refused };

    std::span<std::uint8_t> Room();
    void Commit(std::size_t count);
    // Copies bytes in through Room and Commit, up to the end of the frame being read; the number
    // taken (fewer than given once a frame is whole: take it with Next, then feed the rest).
    std::size_t Feed(std::span<const std::uint8_t> bytes);
    // The next whole frame. After a refusal the reader stays refused: the stream has lost its
    // frame boundaries.
    Status Next(TalkFrame& frame);
    TalkRefusal Refusal() const { return m_refusal; }
    // Bytes of a frame begun but not finished.
    bool InFrame() const { return m_prefixHave > 0; }

private:
    std::uint8_t m_prefix[4] = {};
    std::size_t m_prefixHave = 0;
    std::vector<std::uint8_t> m_body;
    std::size_t m_bodyLength = 0;
    std::size_t m_bodyHave = 0;
    bool m_bodyReady = false;
    TalkRefusal m_refusal = TalkRefusal::None;
};

// The window classes of the suite's six programs: the only names a program serves and looks up.
constexpr std::string_view kTalkProgramClasses[] = {
    "HoopdeskClass", "TraceforgeClass", "MorvaneDesignvaultClass", "FillsmithClass", "GlyphwrightClass", "HoopcastClass",
};
// The table's spelling of a class name (compared ignoring case, as the window system compares
// class names); empty when it is none of the six.
std::string_view TalkProgramClass(std::string_view name);
