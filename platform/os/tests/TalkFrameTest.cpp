// The frames of the program talk: what the writer makes the reader takes back whole, in any
// pieces; a frame cut short is never taken; a frame announcing more than the bound is refused
// on its length alone; fields that disagree with the frame or its kind are refused.
#include "platform/os/talk/TalkFrame.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds a frame that already fits the rules of its kind, so a test that expects a refusal changes
// just the one thing it is about.
TalkFrame Message(TalkKind kind, std::string name, std::vector<std::uint8_t> payload = {}, std::uint8_t flags = 0) {
    TalkFrame frame;
    frame.kind = kind;
    frame.name = std::move(name);
    frame.flags = flags;
    frame.payload = std::move(payload);
    // Sent messages and replies carry a serial that pairs them; a posted message with a serial is
    // refused as BadFields, so the other kinds keep the default.
    if (kind == TalkKind::Send || kind == TalkKind::Reply)
        frame.serial = 7;
    return frame;
}

// When the writer refuses the frame, this records a failure and hands back an empty vector, so the
// calling test runs on instead of reading an empty optional.
std::vector<std::uint8_t> Bytes(const TalkFrame& frame) {
    std::optional<std::vector<std::uint8_t>> bytes = WriteTalkFrame(frame);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// Writes the lowest byte first: 0x01020304 becomes 04 03 02 01. The four bytes from `at` on must
// exist already, because the vector is not grown.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = std::uint8_t(value >> (8 * i));
}

TEST(TalkFrameTest, WhatIsWrittenReadsBackInAnyPieces) {
    TalkFrame hello = Message(TalkKind::Hello, "TraceforgeClass");
    // The value needs more than 32 bits, so a wParam cut to 32 bits on its way would fail the
    // comparison below.
    hello.wParam = 0x1234'0000'0001ull;
    TalkFrame posted = Message(TalkKind::Post, "WM_USER_HD_DV_IMPORTFILE",
                               {'C', ':', '\\', 'r', ' ', 'o', 's', 'e', '.', 'p', 'e', 's'}, kTalkBlock);
    // A negative value shows that the sign survives the trip as well.
    posted.lParam = -5;
    TalkFrame sent = Message(TalkKind::Send, "WM_USER_VELDORA_GETHANDLE", {}, kTalkSenderWindow);
    sent.wParam = 0x10010;
    sent.lParam = (600 << 16) | 800;
    TalkFrame reply = Message(TalkKind::Reply, "");
    reply.lParam = -1;
    const std::vector<TalkFrame> frames{hello, posted, sent, reply, Message(TalkKind::ComeForward, "")};

    std::vector<std::uint8_t> stream;
    for (const TalkFrame& frame : frames) {
        const std::vector<std::uint8_t> bytes = Bytes(frame);
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    // One byte at a time splits every field, 3 and 33 let the cuts drift across the frame borders,
    // and the last size hands over all five frames at once.
    for (std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(33), stream.size()}) {
        TalkFrameReader reader;
        std::vector<TalkFrame> read;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            std::span<const std::uint8_t> bytes = std::span(stream).subspan(at, std::min(piece, stream.size() - at));
            // Feed may take fewer bytes than it is offered. Taking out the finished frames before
            // offering the rest lets the reader go on.
            while (!bytes.empty()) {
                const std::size_t taken = reader.Feed(bytes);
                bytes = bytes.subspan(taken);
                TalkFrame frame;
                bool any = false;
                while (reader.Next(frame) == TalkFrameReader::Status::Frame) {
                    read.push_back(frame);
                    any = true;
                }
                // Without this exit a reader that takes nothing and yields nothing would keep the
                // loop running for ever, since `bytes` would no longer shrink.
                if (taken == 0 && !any)
                    break; // refused: nothing more is taken
            }
        }
        EXPECT_EQ(read, frames) << "pieces of " << piece;
        // After the last whole frame no started one may be left over.
        EXPECT_FALSE(reader.InFrame());
    }
}

TEST(TalkFrameTest, AFrameCutShortAtAnyByteIsNeverTaken) {
    const std::vector<std::uint8_t> bytes = Bytes(Message(TalkKind::Post, "Suite.Test", {1, 2, 3, 4, 5}, kTalkBlock));
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        TalkFrameReader reader;
        reader.Feed(std::span(bytes).first(cut));
        TalkFrame frame;
        EXPECT_EQ(reader.Next(frame), TalkFrameReader::Status::NeedMore) << cut;
        // A frame counts as begun from its first byte, while the length prefix itself is still
        // incomplete; only the cut at 0 leaves the reader between frames.
        EXPECT_EQ(reader.InFrame(), cut > 0) << cut;
    }
}

TEST(TalkFrameTest, ALengthBeyondTheBoundIsRefusedBeforeItsBytesArrive) {
    // The bound itself, the first value above it, and the largest length that four bytes can
    // announce.
    for (std::uint64_t length : {kTalkMaxBody, kTalkMaxBody + 1, std::uint64_t(0xFFFFFFFF)}) {
        std::vector<std::uint8_t> prefix(4);
        PutU32(prefix, 0, std::uint32_t(length));
        TalkFrameReader reader;
        reader.Feed(prefix);
        TalkFrame frame;
        if (length <= kTalkMaxBody) {
            // The largest allowed frame waits for its bytes, holding room for a first piece only.
            EXPECT_EQ(reader.Next(frame), TalkFrameReader::Status::NeedMore);
            EXPECT_GT(reader.Room().size(), 0u);
            // The room offered at this point stays within 64 KiB, however large the announced body
            // is.
            EXPECT_LE(reader.Room().size(), 64u * 1024);
        } else {
            EXPECT_EQ(reader.Next(frame), TalkFrameReader::Status::Refused) << length;
            EXPECT_EQ(reader.Refusal(), TalkRefusal::TooLarge);
            EXPECT_TRUE(reader.Room().empty());
        }
    }
    // A body shorter than the header is refused on its length too.
    std::vector<std::uint8_t> tiny(4);
    // One less than the header is the largest length that is still too short.
    PutU32(tiny, 0, std::uint32_t(kTalkHeaderSize - 1));
    TalkFrameReader reader;
    reader.Feed(tiny);
    TalkFrame frame;
    EXPECT_EQ(reader.Next(frame), TalkFrameReader::Status::Refused);
    EXPECT_EQ(reader.Refusal(), TalkRefusal::TooShort);
}

TEST(TalkFrameTest, FieldsThatDisagreeWithTheFrameOrItsKindAreRefused) {
    const std::vector<std::uint8_t> good = Bytes(Message(TalkKind::Post, "Name", {9, 9}, kTalkBlock));
    struct Case {
        const char* what;
        // Counted without the four length bytes, so offset 24 here is byte 28 of the written
        // frame.
        std::size_t at; // offset in the body
        std::uint8_t value;
        TalkRefusal refusal;
    };
    // Each case overwrites one byte of a valid body. That body holds "Name" at offsets 32 to 35
    // and the payload at 36 and 37, so the payload length at 24 is 2, and writing 3 or 1 there no
    // longer matches the frame. Offset 31 is the top byte of the same eight-byte field: a 1 there
    // adds 2 to the power of 56.
    const Case cases[] = {
        {"kind 0", 0, 0, TalkRefusal::BadKind},
        {"kind 6", 0, 6, TalkRefusal::BadKind},
        {"unknown flag", 1, 0x80, TalkRefusal::BadFlags},
        {"block and sender window at once", 1, kTalkBlock | kTalkSenderWindow, TalkRefusal::BadFlags},
        {"a payload without the block flag", 1, 0, TalkRefusal::BadFields},
        {"name longer than the frame", 2, 200, TalkRefusal::BadName},
        {"payload length one more", 24, 3, TalkRefusal::SizeMismatch},
        {"payload length one less", 24, 1, TalkRefusal::SizeMismatch},
        {"payload length's high byte", 31, 1, TalkRefusal::SizeMismatch},
        {"a serial on a posted message", 4, 1, TalkRefusal::BadFields},
        {"a control character in the name", 32, '\n', TalkRefusal::BadName},
        {"a byte above ASCII in the name", 33, 0xC3, TalkRefusal::BadName},
        {"a reply with a name", 0, std::uint8_t(TalkKind::Reply), TalkRefusal::BadName},
        {"a hello naming no program", 0, std::uint8_t(TalkKind::Hello), TalkRefusal::BadName},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> body(good.begin() + 4, good.end());
        body[c.at] = c.value;
        TalkRefusal why = TalkRefusal::None;
        // The reader gets a copy, because the changed body is needed again for the stream below.
        EXPECT_FALSE(ReadTalkFrameBody(std::vector<std::uint8_t>(body), &why).has_value()) << c.what;
        EXPECT_EQ(why, c.refusal) << c.what;
        // The reader of a stream refuses it the same way, and stays refused.
        std::vector<std::uint8_t> stream(good.begin(), good.begin() + 4);
        // The good frame's length prefix still fits, as the change never alters the size of the
        // body.
        stream.insert(stream.end(), body.begin(), body.end());
        // An intact frame follows the bad one. The second Next must still answer Refused and not
        // pick up again at that frame.
        stream.insert(stream.end(), good.begin(), good.end());
        TalkFrameReader reader;
        reader.Feed(stream);
        TalkFrame frame;
        EXPECT_EQ(reader.Next(frame), TalkFrameReader::Status::Refused) << c.what;
        EXPECT_EQ(reader.Next(frame), TalkFrameReader::Status::Refused) << c.what;
    }
    // Starts with a wrong reason on purpose: the check for None passes only if a successful read
    // resets it.
    TalkRefusal why = TalkRefusal::TooLarge;
    EXPECT_TRUE(ReadTalkFrameBody(std::vector<std::uint8_t>(good.begin() + 4, good.end()), &why).has_value());
    EXPECT_EQ(why, TalkRefusal::None);
}

TEST(TalkFrameTest, TheWriterKeepsToTheRulesTheReaderChecks) {
    EXPECT_FALSE(WriteTalkFrame(Message(TalkKind::Post, "")));                      // a message needs a name
    EXPECT_FALSE(WriteTalkFrame(Message(TalkKind::Post, std::string(256, 'n'))));   // names end at 255 bytes
    EXPECT_TRUE(WriteTalkFrame(Message(TalkKind::Post, std::string(255, 'n'))));
    EXPECT_FALSE(WriteTalkFrame(Message(TalkKind::Post, "Name", {1})));             // bytes travel as a block
    EXPECT_FALSE(WriteTalkFrame(Message(TalkKind::Hello, "NotAProgramClass")));
    TalkFrame send = Message(TalkKind::Send, "Name");
    // The helper had set 7, with which a sent message is written; the zero alone causes the
    // refusal.
    send.serial = 0;
    EXPECT_FALSE(WriteTalkFrame(send)); // a sent message needs its serial for the reply
}

// The answer is the class in its own spelling, or an empty string when the whole text is not a
// known class. A suffix such as ".123", like the process number a second copy adds to its socket
// name, or a path in front is therefore no match.
TEST(TalkFrameTest, ProgramClassesCompareIgnoringCase) {
    EXPECT_EQ(TalkProgramClass("hoopdeskclass"), "HoopdeskClass");
    EXPECT_EQ(TalkProgramClass("MorvaneDesignvaultClass"), "MorvaneDesignvaultClass");
    EXPECT_EQ(TalkProgramClass("HoopdeskClass.123"), "");
    EXPECT_EQ(TalkProgramClass("../HoopdeskClass"), "");
    EXPECT_EQ(TalkProgramClass(""), "");
}

} // namespace
