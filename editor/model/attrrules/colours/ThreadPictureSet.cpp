/*
 * Loads digit glyphs and brand pictures once, in the constructor, and builds a thread's picture
 * from them on request. In memory a set bit is ink, rows run top down and the leftmost pixel is
 * the highest bit; the files have the opposite ink value and row order, which the two readers
 * convert. GetThreadPicture picks or composes a picture in that form and reverses the bits of each
 * byte as its last step. FormatBitmap writes the file form that the readers accept.
 */
#include "editor/model/attrrules/colours/ThreadPictureSet.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The special keys; the brand keys are the brand texts of our charts (CColData::GetBrand).
const std::array<CThreadPictureSet::Entry, 9> kThreadPictureEntries = {{
    {"NotDefined", "bimnd.bml"},
    {"AppliqueMat", "bimam.bml"},
    {"AppliquePos", "bimap.bml"},
    {"AppliqueSew", "bimas.bml"},
    {"Custom", "bimct.bml"},
    {"EMBROIDERY", "bim01.bml"},
    {"COUNTRY", "bim02.bml"},
    {"Flesh Tone(EMBROIDERY)", "bim01.bml"},
    {"WRENFIELD", "bim03.bml"},
}};

// Assembles the value byte by byte, low byte first, so neither the alignment of p nor the byte
// order of the host matters.
uint32_t PictureU32(const BYTE* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The pixel rows of a bottom-up 1-bit bitmap of width x height, or null when the bytes are not
// one or hold fewer rows than it announces.
const BYTE* PictureRows(const BYTE* data, size_t size, int width, int height, size_t stride) {
    constexpr size_t kHeaders = 14 + 40;
    if (!data || size < kHeaders || data[0] != 'B' || data[1] != 'M')
        return nullptr;
    // Width and height are read as signed, so a top-down bitmap, which stores a negative height,
    // fails the comparison below.
    const int32_t w = int32_t(PictureU32(data + 18));
    const int32_t h = int32_t(PictureU32(data + 22));
    const unsigned bits = unsigned(data[28]) | unsigned(data[29]) << 8;
    if (w != width || h != height || bits != 1)
        return nullptr;
    const size_t offset = PictureU32(data + 10);
    // The offset is tested first so that size - offset cannot wrap; dividing by the stride avoids
    // a product that might overflow.
    if (offset > size || (size - offset) / stride < size_t(height))
        return nullptr;
    return data + offset;
}

std::vector<BYTE> ReadPictureFile(const CString& path) {
    std::vector<BYTE> bytes;
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead))
            return bytes;
        // The largest file we expect is well below this; anything longer is not ours.
        constexpr ULONGLONG kLimit = 1 << 16;
        // The length is tested as a 64-bit value before it is narrowed for the buffer and the
        // read.
        const ULONGLONG length = file.GetLength();
        if (length > kLimit)
            return bytes;
        bytes.resize(size_t(length));
        // A short read discards what did arrive, so callers get the whole file or an empty vector.
        if (!bytes.empty() && file.Read(bytes.data(), UINT(bytes.size())) != bytes.size())
            bytes.clear();
    } catch (CFileException&) {
        bytes.clear();
    }
    return bytes;
}

void PicturePut(std::vector<BYTE>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(BYTE(v >> (8 * i)));
}

} // namespace

std::vector<BYTE> CThreadPictureSet::FormatBitmap(const Pixels& pixels) {
    const int h = int(pixels.size()), w = h ? int(pixels[0].size()) : 0;
    // Rows are padded to 4 bytes: a width of 7 gives 4 and a width of 48 gives 8, the strides the
    // two readers pass to PictureRows.
    const uint32_t stride = uint32_t((w + 31) / 32 * 4);
    // File header, info header and two 4-byte colour entries, so the pixels start at byte 62.
    const uint32_t offset = 14 + 40 + 8;
    std::vector<BYTE> out = {'B', 'M'};
    PicturePut(out, offset + stride * uint32_t(h), 4);
    PicturePut(out, 0, 4);
    PicturePut(out, offset, 4);
    PicturePut(out, 40, 4);
    PicturePut(out, uint32_t(w), 4);
    PicturePut(out, uint32_t(h), 4);
    PicturePut(out, 1, 2); // planes
    PicturePut(out, 1, 2); // bits per pixel
    PicturePut(out, 0, 4);
    PicturePut(out, stride * uint32_t(h), 4);
    PicturePut(out, 2835, 4);
    PicturePut(out, 2835, 4);
    PicturePut(out, 2, 4);
    PicturePut(out, 0, 4);
    PicturePut(out, 0x000000, 4); // colour 0: black, the ink
    PicturePut(out, 0xFFFFFF, 4);
    for (int y = h - 1; y >= 0; --y) {
        // Starting from 0xFF makes the paper and the padding colour 1; ink then clears single
        // bits.
        std::vector<BYTE> row(stride, 0xFF);
        for (int x = 0; x < w; ++x)
            if (pixels[size_t(y)][size_t(x)])
                row[size_t(x / 8)] &= BYTE(~(0x80 >> (x % 8)));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

const std::array<CThreadPictureSet::Entry, 9>& CThreadPictureSet::Entries() {
    return kThreadPictureEntries;
}

CString CThreadPictureSet::GlyphFileName(int digit) {
    CString name;
    name.Format("fig%d.bml", digit);
    return name;
}

bool CThreadPictureSet::ReadDigitGlyph(const BYTE* data, size_t size, Glyph& glyph) {
    // Blanked before the check, so a rejected file leaves an empty glyph and not old contents.
    glyph.fill(0);
    const BYTE* rows = PictureRows(data, size, kGlyphWidth, kGlyphHeight, 4);
    if (!rows)
        return false;
    // Colour index 0 inks; the eighth pixel of a row stays clear.
    for (int r = 0; r < kGlyphHeight; ++r)
        glyph[size_t(kGlyphHeight - 1 - r)] = BYTE(~(rows[r * 4] | 1));
    return true;
}

bool CThreadPictureSet::ReadPicture(const BYTE* data, size_t size, Picture& picture) {
    picture.fill(0);
    const BYTE* rows = PictureRows(data, size, kWidth, kHeight, 8);
    if (!rows)
        return false;
    // Steps over 8 stored bytes a row but copies the 6 that hold pixels, flipping the row order
    // and inverting the bits so that ink becomes 1.
    for (int r = 0; r < kHeight; ++r)
        for (int c = 0; c < kRowBytes; ++c)
            picture[size_t((kHeight - 1 - r) * kRowBytes + c)] = BYTE(~rows[r * 8 + c]);
    return true;
}

CThreadPictureSet::CThreadPictureSet(const CString& installFolder) {
    const CString folder = installFolder + "\\color\\";
    for (int d = 0; d < 10; ++d) {
        const std::vector<BYTE> bytes = ReadPictureFile(folder + GlyphFileName(d));
        // The result is ignored on purpose of the blank fallback: an empty vector has size 0,
        // which the reader refuses after clearing the glyph.
        ReadDigitGlyph(bytes.data(), bytes.size(), m_Glyphs[size_t(d)]);
    }
    for (const Entry& entry : kThreadPictureEntries) {
        const std::vector<BYTE> bytes = ReadPictureFile(folder + entry.file);
        Picture picture;
        ReadPicture(bytes.data(), bytes.size(), picture);
        // Stored even when the file was unusable. The key is then still found, so such a brand
        // shows a blank picture and does not fall back to Custom.
        m_Pictures[entry.key] = picture;
    }
}

// An unknown key leaves out untouched, which is why GetThreadPicture clears the buffer first.
void CThreadPictureSet::CopyPicture(const char* key, BYTE out[kBytes]) const {
    if (const auto it = m_Pictures.find(key); it != m_Pictures.end())
        std::memcpy(out, it->second.data(), kBytes);
}

void CThreadPictureSet::ComposePicture(const CString& brand, const CString& code, BYTE out[kBytes]) const {
    // The lookup is case-sensitive, since the keys are compared as std::string.
    if (m_Pictures.count(brand.GetString()))
        CopyPicture(brand.GetString(), out);
    else
        CopyPicture("Custom", out);
    // Rounds up to (48 + 6) / 7 = 7 glyphs. The seventh starts at x = 42 and its last column, x =
    // 48, is dropped by the bounds test below.
    const int digits = std::min(code.GetLength(), (kWidth + kGlyphWidth - 1) / kGlyphWidth);
    for (int i = 0; i < digits; ++i) {
        const char ch = code[i];
        // A character that is not a digit is drawn with the glyph of 0.
        const Glyph& glyph = m_Glyphs[size_t(ch >= '0' && ch <= '9' ? ch - '0' : 0)];
        for (int r = 0; r < kGlyphHeight; ++r)
            for (int k = 0; k < kGlyphWidth; ++k) {
                if (!(glyph[size_t(r)] & (0x80 >> k)))
                    continue;
                // The + 1 leaves the top pixel row free of digits, so glyphs cover rows 1 to 11.
                const int x = kGlyphWidth * i + k, y = r + 1;
                if (x >= kWidth || y >= kHeight)
                    continue;
                // Ink is added by OR, so the brand picture stays visible around the digits. Pixel
                // x = 9 is byte 1, mask 0x40.
                out[y * kRowBytes + x / 8] |= BYTE(0x80 >> (x % 8));
            }
    }
}

void CThreadPictureSet::GetThreadPicture(UINT id, const CString& brand, const CString& code, BYTE out[kBytes]) const {
    std::memset(out, 0, kBytes);
    switch (id) {
    case 100: CopyPicture("AppliqueMat", out); break;
    case 101: CopyPicture("AppliquePos", out); break;
    case 102: CopyPicture("AppliqueSew", out); break;
    // This is -1 passed as a UINT.
    case 0xFFFFFFFFu:
    case 96:
    case 97:
    case 98:
    case 99:
    case 103: CopyPicture("NotDefined", out); break;
    default: ComposePicture(brand, code, out); break;
    }
    // The machines read each byte's pixels from the least significant bit.
    for (int i = 0; i < kBytes; ++i) {
        // Reversal has to follow the composing, which places pixels from the highest bit: 0xC0,
        // the two leftmost pixels, becomes 0x03.
        BYTE b = out[i], reversed = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (b & (1 << bit))
                reversed |= BYTE(0x80 >> bit);
        out[i] = reversed;
    }
}
