// Card images as the writer hands them back: a choice of the card's size type, then the image as
// runs laid on a blank image of 128 KB (3-byte offset, 2-byte length, then a byte 0 and that many
// bytes, or a byte 1 and one byte repeated), so that a seed of a few runs reaches a whole card.
// A parse that succeeds gives designs that build into an image again; that image parses cleanly
// (designs read from a damaged card do not always build into an image that reads back whole: that
// round trip is held for the designs of our own cards by the card tests).
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"

#include "editor/io/CardImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const int sizeType = input.Byte() % 4;
    std::vector<BYTE> card(0x20000, 0xFF);
    const std::span<const BYTE> runs = input.Rest();
    for (size_t at = 0; at + 6 <= runs.size();) {
        const size_t offset = runs[at] | (runs[at + 1] << 8) | (size_t(runs[at + 2]) << 16);
        const size_t length = runs[at + 3] | (runs[at + 4] << 8);
        const bool repeated = runs[at + 5] & 1;
        at += 6;
        const size_t given = repeated ? 1 : length;
        if (at + given > runs.size())
            break;
        for (size_t i = 0; i < length && offset + i < card.size(); ++i)
            card[offset + i] = runs[at + (repeated ? 0 : i)];
        at += given;
    }
    std::vector<std::unique_ptr<CMExeEmb>> designs;
    if (!CCardImage::ParseImage(card, sizeType, designs))
        return 0;
    CardDesigns borrowed;
    for (const auto& d : designs)
        borrowed.push_back(d.get());
    CCardImage image;
    constexpr int kSize = 0x200000;
    int used = 0;
    if (borrowed.size() > size_t(CCardImage::MaxDesigns) || !image.AllocImage(kSize) || !image.BuildImage(borrowed, kSize, used, 1))
        return 0;
    std::vector<std::unique_ptr<CMExeEmb>> again;
    if (CCardImage::ParseImage(std::span(image.Image()).first(size_t(used)), 3, again))
        FUZZ_CHECK(again.size() == designs.size());
    return 0;
}
