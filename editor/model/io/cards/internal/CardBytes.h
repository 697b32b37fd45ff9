// Bounded byte access to a card image, shared by its builder and its parse.
#pragma once

#include "charts/StitchCodes.h"
#include "editor/model/io/cards/CardImage.h"

#include <algorithm>
#include <span>
#include <stdexcept>

// Writes into the image; a write that would leave it is dropped and remembered, so the build
// fails instead of writing outside.
struct CCardImage::Writer {
    std::span<BYTE> image;
    bool overflow = false;

    bool Fits(long long offset, long long length) const {
        return offset >= 0 && length >= 0 && offset + length <= (long long)image.size();
    }
    void Byte(int offset, int value) {
        if (Fits(offset, 1))
            image[size_t(offset)] = BYTE(value);
        else
            overflow = true;
    }
    void Word(int offset, int value) {
        Byte(offset, value & 0xFF);
        Byte(offset + 1, (value >> 8) & 0xFF);
    }
    // A 3-byte card address as it stands.
    void Address(int offset, DWORD address) {
        Byte(offset, int(address & 0xFF));
        Byte(offset + 1, int((address >> 8) & 0xFF));
        Byte(offset + 2, int((address >> 16) & 0xFF));
    }
    // A pointer to an image offset.
    void Pointer(int offset, int target) { Address(offset, CCardImage::CardBase + DWORD(target)); }
    void Bytes(int offset, std::span<const BYTE> bytes) {
        if (!Fits(offset, (long long)bytes.size())) {
            overflow = true;
            return;
        }
        std::copy(bytes.begin(), bytes.end(), image.begin() + offset);
    }
    void Fill(int offset, int length, BYTE value) {
        if (!Fits(offset, length)) {
            overflow = true;
            return;
        }
        std::fill_n(image.begin() + offset, length, value);
    }
    // Exactly length bytes: the source's first ones, zeros for what it lacks.
    void Padded(int offset, std::span<const BYTE> bytes, int length) {
        const size_t taken = std::min(bytes.size(), size_t(std::max(length, 0)));
        Bytes(offset, bytes.first(taken));
        Fill(offset + int(taken), length - int(taken), 0);
    }
};

namespace CardImageBytes {

// The parse's way out of a card it cannot understand.
struct CBadCard {};

// Reads from an image; anything outside it ends the parse.
struct Reader {
    std::span<const BYTE> image;

    void Need(long long offset, long long length) const {
        if (offset < 0 || length < 0 || offset + length > (long long)image.size())
            throw CBadCard{};
    }
    int Byte(long long offset) const {
        Need(offset, 1);
        return image[size_t(offset)];
    }
    int Word(long long offset) const { return Byte(offset) | (Byte(offset + 1) << 8); }
    // The image offset a pointer leads to; it must lie inside the image, or at its end: a table
    // of no entries (a card of no designs) ends the bytes the build uses. Every read from it is
    // checked as any other.
    int Pointer(long long offset) const {
        const long long address = Byte(offset) | (Byte(offset + 1) << 8) | (Byte(offset + 2) << 16);
        const long long target = address - CCardImage::CardBase;
        Need(target, 0);
        return int(target);
    }
    std::span<const BYTE> Bytes(long long offset, long long length) const {
        Need(offset, length);
        return image.subspan(size_t(offset), size_t(length));
    }
};

// The length of stitch data by walking its codes to the end code, as the parse tells a design's
// length; -1 when the codes break off or hold one that is not known. Code by code: the whole-block
// decoder sizes its arrays by the bytes it is given, which for the parse is the rest of the card.
inline int WalkedStitchLength(const BYTE* data, int size) {
    const CStitchCodeView view(data, size);
    int pos = 0;
    StitchHeader header;
    if (!ReadStitchHeader(view, pos, header))
        return -1;
    StitchCode code;
    do {
        if (!ReadStitchCode(view, pos, code))
            return -1;
    } while (code.kind != StitchCodeKind::End);
    return pos;
}

} // namespace CardImageBytes
