// Card images as the writer hands them back: a choice of the card's size type, then the image as
// runs laid on a blank image of 128 KB (3-byte offset, 2-byte length, then a byte 0 and that many
// bytes, or a byte 1 and one byte repeated), so that a seed of a few runs reaches a whole card.
// A parse that succeeds gives designs that either build into an image whose used bytes parse back
// to the same designs, or that the build refuses as designs a card cannot hold.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"

#include "editor/model/io/cards/CardImage.h"

namespace {

template <typename Array> bool CardFuzzSameArray(const Array& a, const Array& b) {
    if (a.GetSize() != b.GetSize())
        return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Everything a card keeps of a design.
bool CardFuzzSameDesign(const CMExeEmb& a, const CMExeEmb& b) {
    const CMExeEmb::SewBlock& sa = a.GetSewBlock(0);
    const CMExeEmb::SewBlock& sb = b.GetSewBlock(0);
    return a.m_ExtraBlocks == b.m_ExtraBlocks && sa.codes == sb.codes && sa.flag == sb.flag &&
           sa.colors == sb.colors && a.m_ThumbnailWidth == b.m_ThumbnailWidth &&
           a.m_ThumbnailHeight == b.m_ThumbnailHeight && a.m_Thumbnails == b.m_Thumbnails &&
           a.m_bDisplayData == b.m_bDisplayData && a.m_ThreadLCDData == b.m_ThreadLCDData &&
           CardFuzzSameArray(a.m_RGBValues, b.m_RGBValues) && a.m_bThreadCode == b.m_bThreadCode &&
           CardFuzzSameArray(a.m_ThreadCodeBytes, b.m_ThreadCodeBytes) &&
           CardFuzzSameArray(a.m_ThreadCodeWords, b.m_ThreadCodeWords) && a.m_Flag32 == b.m_Flag32 &&
           a.m_HostValues == b.m_HostValues;
}

} // namespace

int FuzzCardImage(const uint8_t* data, size_t size) {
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
    // Too many designs, too much for the card, or designs a card cannot hold: refused.
    if (!image.AllocImage(kSize) || !image.BuildImage(borrowed, kSize, used, 1))
        return 0;
    std::vector<std::unique_ptr<CMExeEmb>> again;
    FUZZ_CHECK(CCardImage::ParseImage(std::span(image.Image()).first(size_t(used)), 3, again));
    FUZZ_CHECK(again.size() == designs.size());
    for (size_t i = 0; i < designs.size(); ++i)
        FUZZ_CHECK(CardFuzzSameDesign(*again[i], *designs[i]));
    return 0;
}
