// CThreadPictureSet: the small one-bit thread pictures that the machine stitch block carries for
// each thread colour: a 48 x 24 picture of the thread's brand, or of an applique or not-defined
// entry, with the thread's code stamped into its top left in 7 x 11 digit glyphs.
//
// The pictures and glyphs are 1-bit bitmap files in the installation's "color" folder, ours,
// written at build time (tools/ThreadPicturesMain.cpp). A file that is missing, short or not the
// expected bitmap leaves its picture or glyph blank; the set stays usable.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

class CThreadPictureSet {
public:
    static constexpr int kWidth = 48;
    static constexpr int kHeight = 24;
    static constexpr int kRowBytes = kWidth / 8;
    static constexpr int kBytes = kRowBytes * kHeight;
    static constexpr int kGlyphWidth = 7;
    static constexpr int kGlyphHeight = 11;
    using Picture = std::array<BYTE, kBytes>;
    // One byte per row, bit 7 the leftmost pixel; bits 7 to 1 are used.
    using Glyph = std::array<BYTE, kGlyphHeight>;

    // The picture entries: key (a brand text of the colour database, or a special key) and file.
    struct Entry {
        const char* key;
        const char* file;
    };
    static const std::array<Entry, 9>& Entries();
    static CString GlyphFileName(int digit); // "fig<digit>.bml"

    // Loads the glyphs and pictures from installFolder\color\.
    explicit CThreadPictureSet(const CString& installFolder);

    // The picture of a thread, least significant bit first: pixel x of a row is bit x % 8 of
    // byte x / 8. Ids 100-102 the applique pictures, -1, 96-99 and 103 the not-defined picture,
    // every other id the brand's picture (Custom when the brand has none) with the code's digits.
    void GetThreadPicture(UINT id, const CString& brand, const CString& code, BYTE out[kBytes]) const;

    // The readers of one file's bytes; FALSE (and a blank result) unless the bytes are a 1-bit
    // bitmap of the size with all its rows present.
    static bool ReadDigitGlyph(const BYTE* data, size_t size, Glyph& glyph);
    static bool ReadPicture(const BYTE* data, size_t size, Picture& picture);

    // Our form of a picture file (the build writes them, the seeds of the reader too): bottom-up
    // rows, 1 bit per pixel, colour 0 the ink. pixels[y][x] set: inked; all rows as long as the first.
    using Pixels = std::vector<std::vector<bool>>;
    static std::vector<BYTE> FormatBitmap(const Pixels& pixels);

private:
    void ComposePicture(const CString& brand, const CString& code, BYTE out[kBytes]) const;
    void CopyPicture(const char* key, BYTE out[kBytes]) const;

    std::array<Glyph, 10> m_Glyphs{};
    std::map<std::string, Picture> m_Pictures;
};
