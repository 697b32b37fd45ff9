/*
 * Turns messages into length-prefixed, little-endian frames and back, and refuses those that break
 * the rules for their kind. The writer checks a frame first, then lays out a 4-byte length, a
 * fixed header, the name and the payload in one buffer. The reader works in steps: bytes go into
 * the span from Room, Commit counts them, and Next hands over the frame once its body is complete;
 * Feed does the first two steps for bytes already in memory. A reader holds one frame at a time,
 * so Next must take it before more bytes are accepted, and after a refusal it accepts none.
 */
#include "platform/os/talk/TalkFrame.h"

#include <algorithm>
#include <cstring>

namespace {

// Lowest byte first on any host: 300 in 2 bytes becomes 0x2C, 0x01. Higher bytes that do not fit
// are dropped silently, so sizes must be checked before they come here.
void PutLE(std::uint8_t* at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = std::uint8_t(value >> (8 * i));
}

// Each byte is widened to 64 bits before its shift; as a plain int, the upper bytes of an 8-byte
// field would be shifted out of range.
std::uint64_t GetLE(const std::uint8_t* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint64_t(at[i]) << (8 * i);
    return value;
}

// Printable ASCII only. An empty name passes, so each kind decides for itself whether it needs
// one.
bool NameBytesOk(std::string_view name) {
    if (name.size() > kTalkMaxName)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// The rules a frame of each kind keeps, shared by the writer and the reader so that what one
// writes the other takes.
TalkRefusal CheckFrameRules(TalkKind kind, std::uint8_t flags, std::uint32_t serial, std::uint64_t wParam,
                            std::int64_t lParam, std::string_view name, std::uint64_t payloadSize) {
    if (payloadSize > kTalkMaxPayload)
        return TalkRefusal::TooLarge;
    if (!NameBytesOk(name))
        return TalkRefusal::BadName;
    switch (kind) {
    case TalkKind::Hello:
        // A greeting may leave the name empty, but a given one must have the table's exact
        // spelling: the lookup ignores case, the comparison with its result does not.
        if (!name.empty() && TalkProgramClass(name) != name)
            return TalkRefusal::BadName;
        if (flags != 0)
            return TalkRefusal::BadFlags;
        if (serial != 0 || payloadSize != 0)
            return TalkRefusal::BadFields;
        return TalkRefusal::None;
    case TalkKind::Post:
    case TalkKind::Send:
        if (name.empty())
            return TalkRefusal::BadName;
        if ((flags & ~kTalkKnownFlags) != 0)
            return TalkRefusal::BadFlags;
        // A block stands in wParam itself, so wParam cannot also name the sender.
        if ((flags & kTalkBlock) && (flags & kTalkSenderWindow))
            return TalkRefusal::BadFlags;
        if (!(flags & kTalkBlock) && payloadSize != 0)
            return TalkRefusal::BadFields;
        if ((flags & kTalkBlock) && wParam != 0)
            return TalkRefusal::BadFields;
        // A Send needs a nonzero serial and a Post must have zero: a Post with serial 5 gives
        // false != true and is refused.
        if ((kind == TalkKind::Send) != (serial != 0))
            return TalkRefusal::BadFields;
        return TalkRefusal::None;
    case TalkKind::Reply:
        if (!name.empty())
            return TalkRefusal::BadName;
        if (flags != 0)
            return TalkRefusal::BadFlags;
        // lParam is left unchecked because it is the one value a reply can carry besides its
        // serial.
        if (serial == 0 || wParam != 0 || payloadSize != 0)
            return TalkRefusal::BadFields;
        return TalkRefusal::None;
    case TalkKind::ComeForward:
        if (!name.empty())
            return TalkRefusal::BadName;
        if (flags != 0)
            return TalkRefusal::BadFlags;
        if (serial != 0 || wParam != 0 || lParam != 0 || payloadSize != 0)
            return TalkRefusal::BadFields;
        return TalkRefusal::None;
    }
    // Catches a kind without a case above. The writer depends on this, since only the reader asks
    // KnownKind first.
    return TalkRefusal::BadKind;
}

// Tests the raw byte as a range, so it holds only while the kinds are numbered without gaps from
// Hello to ComeForward.
bool KnownKind(std::uint8_t kind) {
    return kind >= std::uint8_t(TalkKind::Hello) && kind <= std::uint8_t(TalkKind::ComeForward);
}

} // namespace

// Returns the table's own spelling, not the caller's, or an empty view when nothing matches. Only
// A to Z are folded, so the locale has no influence.
std::string_view TalkProgramClass(std::string_view name) {
    for (std::string_view known : kTalkProgramClasses) {
        if (known.size() == name.size() &&
            std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
                auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
                return lower(a) == lower(b);
            }))
            return known;
    }
    return {};
}

std::optional<std::vector<std::uint8_t>> WriteTalkFrame(const TalkFrame& frame) {
    if (CheckFrameRules(frame.kind, frame.flags, frame.serial, frame.wParam, frame.lParam, frame.name,
                        frame.payload.size()) != TalkRefusal::None)
        return std::nullopt;
    // The announced length leaves out its own 4 bytes: a 5-byte name and a 10-byte payload give
    // the header size plus 15.
    const std::uint64_t body = kTalkHeaderSize + frame.name.size() + frame.payload.size();
    std::vector<std::uint8_t> bytes(4 + body);
    std::uint8_t* p = bytes.data();
    PutLE(p, body, 4);
    p += 4;
    p[0] = std::uint8_t(frame.kind);
    p[1] = frame.flags;
    PutLE(p + 2, frame.name.size(), 2);
    PutLE(p + 4, frame.serial, 4);
    PutLE(p + 8, frame.wParam, 8);
    PutLE(p + 16, std::uint64_t(frame.lParam), 8);
    PutLE(p + 24, frame.payload.size(), 8);
    std::memcpy(p + kTalkHeaderSize, frame.name.data(), frame.name.size());
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!frame.payload.empty())
        std::memcpy(p + kTalkHeaderSize + frame.name.size(), frame.payload.data(), frame.payload.size());
    return bytes;
}

std::optional<TalkFrame> ReadTalkFrameBody(std::vector<std::uint8_t>&& body, TalkRefusal* why) {
    auto refuse = [why](TalkRefusal reason) -> std::optional<TalkFrame> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (body.size() > kTalkMaxBody)
        return refuse(TalkRefusal::TooLarge);
    if (body.size() < kTalkHeaderSize)
        return refuse(TalkRefusal::TooShort);
    const std::uint8_t* p = body.data();
    if (!KnownKind(p[0]))
        return refuse(TalkRefusal::BadKind);
    const std::size_t nameSize = std::size_t(GetLE(p + 2, 2));
    const std::uint64_t payloadSize = GetLE(p + 24, 8);
    // Both sizes are checked against what the frame holds before either is used.
    if (nameSize > kTalkMaxName || nameSize > body.size() - kTalkHeaderSize)
        return refuse(TalkRefusal::BadName);
    // The check above keeps this subtraction from wrapping. Equality is required, so surplus bytes
    // after the payload are refused as well as missing ones.
    if (payloadSize != body.size() - kTalkHeaderSize - nameSize)
        return refuse(TalkRefusal::SizeMismatch);
    TalkFrame frame;
    frame.kind = TalkKind(p[0]);
    frame.flags = p[1];
    frame.serial = std::uint32_t(GetLE(p + 4, 4));
    frame.wParam = GetLE(p + 8, 8);
    frame.lParam = std::int64_t(GetLE(p + 16, 8));
    frame.name.assign(reinterpret_cast<const char*>(p + kTalkHeaderSize), nameSize);
    // The size is passed separately because frame.payload is still empty here.
    const TalkRefusal rule =
        CheckFrameRules(frame.kind, frame.flags, frame.serial, frame.wParam, frame.lParam, frame.name, payloadSize);
    if (rule != TalkRefusal::None)
        return refuse(rule);
    // Has to follow every read through p, which points into the storage that is shifted and given
    // away here.
    if (payloadSize > 0) {
        // The payload keeps the body's storage: a large block is moved down once, never copied.
        body.erase(body.begin(), body.begin() + std::ptrdiff_t(kTalkHeaderSize + nameSize));
        frame.payload = std::move(body);
    }
    if (why)
        *why = TalkRefusal::None;
    return frame;
}

std::span<std::uint8_t> TalkFrameReader::Room() {
    if (m_refusal != TalkRefusal::None || m_bodyReady)
        return {};
    // The prefix gets a span of its own, so a read into it can never run on into the body.
    if (m_prefixHave < 4)
        return {m_prefix + m_prefixHave, 4 - m_prefixHave};
    // The body grows with what arrives, so a length that is announced and never sent costs
    // nothing; doubling keeps the copies of a large frame to about its own size.
    if (m_bodyHave == m_body.size()) {
        // A body of 200 KiB gets room for 64, then 128, then 200 KiB. Each resize really grows,
        // because a full body has already set m_bodyReady.
        constexpr std::size_t kFirstPiece = 64 * 1024;
        m_body.resize(std::min(m_bodyLength, std::max(kFirstPiece, 2 * m_bodyHave)));
    }
    return {m_body.data() + m_bodyHave, m_body.size() - m_bodyHave};
}

// The count must be what was written into the last span from Room; any excess is cut off, not
// carried over from prefix to body.
void TalkFrameReader::Commit(std::size_t count) {
    if (m_refusal != TalkRefusal::None || m_bodyReady || count == 0)
        return;
    if (m_prefixHave < 4) {
        m_prefixHave += std::min(count, 4 - m_prefixHave);
        if (m_prefixHave < 4)
            return;
        const std::uint64_t length = GetLE(m_prefix, 4);
        // Refused on the announcement alone: nothing of that size is ever allocated.
        if (length > kTalkMaxBody) {
            m_refusal = TalkRefusal::TooLarge;
            return;
        }
        if (length < kTalkHeaderSize) {
            m_refusal = TalkRefusal::TooShort;
            return;
        }
        m_bodyLength = std::size_t(length);
        m_body.clear();
        m_bodyHave = 0;
        return;
    }
    m_bodyHave += std::min(count, m_body.size() - m_bodyHave);
    if (m_bodyHave == m_bodyLength)
        m_bodyReady = true;
}

// May take less than it is given: with two 50-byte frames at once it stops at 50, and the caller
// must call Next before feeding the rest.
std::size_t TalkFrameReader::Feed(std::span<const std::uint8_t> bytes) {
    std::size_t taken = 0;
    while (taken < bytes.size()) {
        std::span<std::uint8_t> room = Room();
        if (room.empty())
            break;
        const std::size_t n = std::min(room.size(), bytes.size() - taken);
        std::memcpy(room.data(), bytes.data() + taken, n);
        Commit(n);
        taken += n;
    }
    return taken;
}

TalkFrameReader::Status TalkFrameReader::Next(TalkFrame& frame) {
    if (m_refusal != TalkRefusal::None)
        return Status::Refused;
    if (!m_bodyReady)
        return Status::NeedMore;
    // The body is moved out and the counters cleared before parsing, so the reader is ready for
    // the next prefix.
    std::vector<std::uint8_t> body = std::move(m_body);
    m_body = {};
    m_bodyReady = false;
    m_prefixHave = 0;
    m_bodyHave = 0;
    m_bodyLength = 0;
    TalkRefusal why = TalkRefusal::None;
    std::optional<TalkFrame> read = ReadTalkFrameBody(std::move(body), &why);
    if (!read) {
        // Kept, so that later calls also answer Refused; the caller's frame is left unchanged.
        m_refusal = why;
        return Status::Refused;
    }
    frame = std::move(*read);
    return Status::Frame;
}
