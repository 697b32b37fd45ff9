// The frames another program of the suite sends: any bytes, in any pieces, give whole frames that
// keep their kind's rules, or a refusal after which nothing more is taken; never more bytes than
// arrived, never a read past them. Each frame taken is written again and reads back the same.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"

#include "fuzz/layouts/TalkFramesLayout.h"

#include "platform/os/talk/TalkFrame.h"

#include <cstdint>
#include <vector>

namespace {

void CheckRoundTrip(const TalkFrame& frame) {
    const std::optional<std::vector<std::uint8_t>> bytes = WriteTalkFrame(frame);
    FUZZ_CHECK(bytes.has_value());
    TalkFrameReader again;
    FUZZ_CHECK(again.Feed(*bytes) == bytes->size());
    TalkFrame read;
    FUZZ_CHECK(again.Next(read) == TalkFrameReader::Status::Frame);
    FUZZ_CHECK(read == frame);
    FUZZ_CHECK(!again.InFrame());
}

} // namespace

int FuzzTalkFrames(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const std::size_t piece = TalkFramesLayout::PieceSize(input.Byte());
    std::span<const std::uint8_t> bytes = input.Rest();

    TalkFrameReader reader;
    std::size_t framed = 0; // bytes of the frames taken, with their length prefixes
    bool refused = false;
    while (!bytes.empty() && !refused) {
        std::span<const std::uint8_t> chunk = bytes.first(std::min(piece, bytes.size()));
        bytes = bytes.subspan(chunk.size());
        while (!chunk.empty()) {
            const std::size_t taken = reader.Feed(chunk);
            FUZZ_CHECK(taken <= chunk.size());
            chunk = chunk.subspan(taken);
            TalkFrame frame;
            TalkFrameReader::Status status;
            while ((status = reader.Next(frame)) == TalkFrameReader::Status::Frame) {
                FUZZ_CHECK(frame.payload.size() <= kTalkMaxPayload);
                FUZZ_CHECK(frame.name.size() <= kTalkMaxName);
                framed += 4 + kTalkHeaderSize + frame.name.size() + frame.payload.size();
                CheckRoundTrip(frame);
            }
            if (status == TalkFrameReader::Status::Refused) {
                FUZZ_CHECK(reader.Refusal() != TalkRefusal::None);
                FUZZ_CHECK(reader.Room().empty());
                refused = true;
                break;
            }
            FUZZ_CHECK(taken > 0 || chunk.empty());
        }
    }
    FUZZ_CHECK(framed <= size);

    // The same bytes taken as one body.
    TalkRefusal why = TalkRefusal::None;
    std::vector<std::uint8_t> body(input.Rest().begin(), input.Rest().end());
    if (std::optional<TalkFrame> frame = ReadTalkFrameBody(std::move(body), &why))
        CheckRoundTrip(*frame);
    else
        FUZZ_CHECK(why != TalkRefusal::None);
    return 0;
}
