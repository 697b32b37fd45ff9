// Card images as the writer hands them back: a choice of the card's size type, then the image.
// A parse that succeeds gives designs that build into an image again, and that image parses to
// as many designs.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"

#include "editor/io/CardImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const int sizeType = input.Byte() % 4;
    std::vector<std::unique_ptr<CMExeEmb>> designs;
    if (!CCardImage::ParseImage(input.Rest(), sizeType, designs))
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
    FUZZ_CHECK(CCardImage::ParseImage(std::span(image.Image()).first(size_t(used)), 3, again));
    FUZZ_CHECK(again.size() == designs.size());
    return 0;
}
