/*
 * Turns a pasted picture into 1-bit line images, keeps these in an undo ring, paints them and
 * prepares them for tracing. A picked colour list or an 8-bit picture yields the line image in the
 * current slot; before tracing that slot is expanded to one byte a pixel and passed to the ink
 * plane maker. The ring positions and the flag word are the shared state: most operations work on
 * the current slot, and the flags tell which stages exist. An edit that is to be undoable needs a
 * push onto the ring first, because drawing changes the current slot in place.
 */
#include "tracer/engine/image/Xprp.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/dc/StretchSpan.h"
#include "platform/gdi/objects/Palette.h"
#include "tracer/engine/TraceProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// A DIB starts with the size of its own header, so these two sizes also tell the two layouts
// apart: 40 is BITMAPINFOHEADER, 12 the older BITMAPCOREHEADER.
constexpr DWORD kInfoHeader = 40;
constexpr DWORD kCoreHeader = 12;

// DIB fields are little-endian. Putting them together byte by byte asks no alignment of the
// pointer, and widening each byte first keeps the shift by 24 out of signed arithmetic.
DWORD ReadDword(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }
WORD ReadWord(const BYTE* p) { return WORD(p[0] | p[1] << 8); }

// Entries of the DIB's colour table (0 for 24 bits without one).
int TableEntries(const BYTE* dib) {
    // The core header has its bit count at offset 10 and no count of used colours. The info header
    // has the bits at 14 and the used colours at 32, where 0 means the full table: 8 bits with 0
    // used gives 256 entries.
    const DWORD header = ReadDword(dib);
    if (header == kCoreHeader) {
        const int bits = ReadWord(dib + 10);
        return bits == 24 ? 0 : 1 << bits;
    }
    const int bits = ReadWord(dib + 14);
    const DWORD used = ReadDword(dib + 32);
    // A count that is given wins even at 24 bits, since such a table still lies between the header
    // and the pixels and has to be skipped to reach them.
    if (used)
        return int(used);
    return bits == 24 ? 0 : 1 << bits;
}

// The slots form a circle of six: after 5 comes 0, and before 0 comes 5.
int RingNext(int i) { return i == CXprpImage::kRingSlots - 1 ? 0 : i + 1; }
int RingPrev(int i) { return i == 0 ? CXprpImage::kRingSlots - 1 : i - 1; }

// The line image of the slot with every pixel paper.
bool AllocLineImage(CI2bin& slot, int width, int height) {
    slot.FreeLineImage();
    if (width <= 0 || height <= 0)
        return false;
    RGBQUAD black{0, 0, 0, 0}, white{255, 255, 255, 0};
    if (slot.AllocBinBMP(width, height, &black, &white) == 0) {
        slot.FreeLineImage();
        return false;
    }
    // Paper is a set bit, so the rows start full of ones and ink is made by clearing bits. The
    // size is computed as size_t so that a large image does not overflow int.
    std::memset(slot.FindBitmapBits(), 0xFF, size_t(slot.GetStride()) * height);
    return true;
}

// Ink at pixel x of stored row y of a line image: its bit cleared.
inline void InkBit(BYTE* rows, int stride, int x, int y) { rows[size_t(y) * stride + (x >> 3)] &= BYTE(~(0x80 >> (x & 7))); }

// Packs a colour into one byte as BBGGGRRR, so that 24-bit pixels can be looked up in a table of
// 256 like palette indices. Red 200, green 100, blue 50 give 6, 3 and 0, hence 0 + 24 + 6 = 30.
BYTE ColourCode(BYTE red, BYTE green, BYTE blue) { return BYTE((blue >> 6) << 6 | (green >> 5) << 3 | (red >> 5)); }

} // namespace

// --- CImgfio ---------------------------------------------------------------------------------------

CImgfio::~CImgfio() { FreeImage(); }

// A result of 1 means there was a colour table, not that the palette exists: when creation fails
// the state stays as it was and the pointer is null, which ColorCodeToRGB allows for.
int CImgfio::CreateDIBPalette() {
    BYTE* dib = GetDIB();
    if (m_nImageState == 0 || !dib)
        return 0;
    const int entries = TableEntries(dib);
    if (entries <= 0)
        return 0;
    const DWORD header = ReadDword(dib);
    // The core header is followed by 3-byte entries, the info header by 4-byte ones. Both store
    // blue, green, red, hence the reversed order when the palette entries are filled below.
    const int entrySize = header == kCoreHeader ? 3 : 4;
    // LOGPALETTE is a 4-byte head followed by 4 bytes for each entry, so the block covers it with
    // a little to spare: 256 entries take 1032 bytes.
    std::vector<BYTE> block(size_t(entries) * 4 + 8, 0);
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = WORD(entries);
    const BYTE* table = dib + header;
    for (int i = 0; i < entries; ++i) {
        const BYTE* e = table + size_t(i) * entrySize;
        log->palPalEntry[i] = PALETTEENTRY{e[2], e[1], e[0], 0};
    }
    m_pImagePalette = std::make_unique<CPalette>();
    if (m_pImagePalette->CreatePalette(log))
        m_nImageState = 2;
    else
        m_pImagePalette.reset();
    return 1;
}

// The bitmap is freed only when the state says a picture is held. FreeLineImage, in contrast,
// frees without looking at the state, so a slot's line image does not depend on that field.
void CImgfio::FreeImage() {
    if (m_nImageState != 0) {
        m_pImagePalette.reset();
        FreeBMP();
        m_nImageState = 0;
    }
    m_pPastedDIB = nullptr;
}

// --- CI2bin ----------------------------------------------------------------------------------------

CI2bin::~CI2bin() {
    // The byte image is a bitmap of its own that FreeLineImage leaves alone, so it has to be freed
    // separately here.
    FreeLineImage();
    m_work.FreeBMP();
}

void CI2bin::FreeLineImage() {
    FreeBMP();
    m_pImagePalette.reset();
}

// --- Free functions ----------------------------------------------------------------------------------

BYTE* GetDIBBitsAndSize(CPoint& out, CBitmapEx& image) {
    BYTE* dib = image.GetDIB();
    if (!dib) {
        out = CPoint(0, 0);
        return nullptr;
    }
    out = CPoint(int(image.DIBWidth()), int(image.DIBHeight()));
    const DWORD header = ReadDword(dib);
    // The pixels follow the header and the colour table. A 1-bit image with a 40-byte header and
    // two 4-byte entries has its first row at 40 + 8 = 48 bytes.
    return dib + header + size_t(TableEntries(dib)) * (header == kCoreHeader ? 3 : 4);
}

// The old byte image goes first, so after a failure no stale one is left to be traced. This also
// ends the life of any pointer GetLineImageBytes returned earlier for the slot.
int LineImageToByteImage(CI2bin& slot) {
    slot.m_work.FreeBMP();
    if (!slot.HasLineImage())
        return 0;
    const int width = slot.GetWidth(), height = slot.GetHeight();
    // Rows are widened to a multiple of 4, and the work bitmap is given that as its width: a line
    // image 10 wide yields one 12 wide. The copy below still writes only the first 10 columns.
    const int bytesWidth = (width + 3) & ~3;
    RGBQUAD table[2] = {{255, 255, 255, 0}, {0, 0, 0, 0}};
    if (slot.m_work.AllocBMP8(bytesWidth, height, table, 2, 0) == 0) {
        slot.m_work.FreeBMP();
        return 0;
    }
    const BYTE* from = slot.FindBitmapBits();
    BYTE* to = slot.m_work.FindBitmapBits();
    const int fromStride = slot.GetStride(), toStride = slot.m_work.GetStride();
    for (int y = 0; y < height; ++y) {
        const BYTE* src = from + size_t(y) * fromStride;
        BYTE* dst = to + size_t(y) * toStride;
        // The sense is turned round: a clear bit, ink in the line image, becomes 1, and a set bit
        // becomes 0. Rows keep their stored order.
        for (int x = 0; x < width; ++x)
            dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 0 : 1;
    }
    return 1;
}

// The returned rows belong to the slot's work bitmap, so the caller must not free them. On failure
// stride and height are zeroed along with the null result.
BYTE* GetLineImageBytes(int& stride, int& height, CI2bin& slot) {
    if (!LineImageToByteImage(slot)) {
        stride = height = 0;
        return nullptr;
    }
    stride = slot.m_work.GetStride();
    height = slot.m_work.GetHeight();
    return slot.m_work.FindBitmapBits();
}

// A null picture, or one that is not 8-bit, is no failure: the slot is left as blank paper and the
// result is 1. NewBlankLineImage relies on this.
int MakeLineImageFromIndexImage(CI2bin& slot, CImgfio* picture, int width, int height) {
    slot.m_nEdited = 0;
    if (!AllocLineImage(slot, width, height))
        return 0;
    if (picture && picture->GetDIB() && picture->GetBitCount() == 8) {
        // Only the area common to both sizes is read. Rows are matched in stored order, so a
        // smaller picture fills the low stored rows and the rest stays paper.
        const int w = std::min(width, picture->GetWidth()), h = std::min(height, picture->GetHeight());
        const BYTE* from = picture->FindBitmapBits();
        BYTE* to = slot.FindBitmapBits();
        for (int y = 0; y < h; ++y) {
            const BYTE* row = from + size_t(y) * picture->GetStride();
            for (int x = 0; x < w; ++x)
                if (row[x])
                    InkBit(to, slot.GetStride(), x, y);
        }
    }
    return 1;
}

void FillRectInLineImage(CI2bin& slot, RECT& rect, int ink) {
    if (!slot.HasLineImage())
        return;
    const int width = slot.GetWidth(), height = slot.GetHeight();
    // Clamping each edge keeps the loops inside the image, and the caller gets the clipped
    // rectangle back. An inverted or outside rectangle leaves the loops empty, yet the slot is
    // still marked edited.
    rect.left = std::clamp<LONG>(rect.left, 0, width);
    rect.right = std::clamp<LONG>(rect.right, 0, width);
    rect.top = std::clamp<LONG>(rect.top, 0, height);
    rect.bottom = std::clamp<LONG>(rect.bottom, 0, height);
    BYTE* rows = slot.FindBitmapBits();
    const int stride = slot.GetStride();
    for (int y = rect.top; y < rect.bottom; ++y) {
        // The rectangle counts from the top while the rows are stored from the bottom up: in an
        // image 720 high, y = 0 is stored row 719.
        BYTE* row = rows + size_t(height - 1 - y) * stride;
        for (int x = rect.left; x < rect.right; ++x) {
            const BYTE mask = BYTE(0x80 >> (x & 7));
            if (ink)
                row[x >> 3] &= BYTE(~mask);
            else
                row[x >> 3] |= mask;
        }
    }
    slot.m_nEdited = 1;
}

// Without a rectangle the image is painted at one logical unit a pixel. The result says only that
// there was a device context; what PaintDIB answered is not passed on.
int PaintBitmapEx(const RECT* rect, HDC dc, CBitmapEx& image) {
    if (!dc)
        return 0;
    RECT whole{0, 0, image.GetWidth(), image.GetHeight()};
    RECT target = rect ? *rect : whole;
    image.PaintDIB(dc, &target, &whole, SRCCOPY, COLORONCOLOR);
    return 1;
}

COLORREF ColorCodeToRGB(int code, CImgfio& picture) {
    // Each band is represented by its middle, which undoes ColourCode to within half a band. Code
    // 30 has red 6, green 3 and blue 0 and gives 208, 112, 32.
    if (picture.m_nImageState != 0 && picture.GetBitCount() == 24)
        return RGB(BYTE((code & 7) << 5 | 0x10), BYTE(((code >> 3) & 7) << 5 | 0x10), BYTE(((code >> 6) & 3) << 6 | 0x20));
    // Black is the answer when there is no palette or the index lies outside it.
    PALETTEENTRY entry{0, 0, 0, 0};
    if (picture.GetImagePalette())
        picture.GetImagePalette()->GetPaletteEntries(UINT(code), 1, &entry);
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

// The caller supplies room for the clipped rectangle, one byte a pixel. Without a picture nothing
// is written although the result is 1, so out then holds what it held before.
int CopyImageRectToBytes(BYTE* out, CImgfio& picture, RECT rect) {
    BYTE* dib = picture.GetDIB();
    if (picture.m_nImageState == 0 || !dib)
        return 1;
    if (ReadDword(dib) == kInfoHeader) {
        // Values 1 and 2 are the run-length encodings BI_RLE8 and BI_RLE4. Their rows have no
        // fixed stride, so the pixel addressing below would not work on them.
        const DWORD compression = ReadDword(dib + 16);
        if (compression == 1 || compression == 2)
            return 0;
    }
    const int width = picture.GetWidth(), height = picture.GetHeight();
    rect.left = std::clamp<LONG>(rect.left, 0, width);
    // Right is clamped from the already clamped left, and bottom from top, so an inverted
    // rectangle becomes empty and copies nothing.
    rect.right = std::clamp<LONG>(rect.right, rect.left, width);
    rect.top = std::clamp<LONG>(rect.top, 0, height);
    rect.bottom = std::clamp<LONG>(rect.bottom, rect.top, height);
    const int bits = picture.GetBitCount();
    const BYTE* rows = picture.FindBitmapBits();
    const int stride = picture.GetStride();
    for (int y = rect.top; y < rect.bottom; ++y) {
        const BYTE* row = rows + size_t(y) * stride;
        for (int x = rect.left; x < rect.right; ++x) {
            BYTE v = 0;
            // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 5 is the low
            // half of byte 2; at 1 bit, x = 10 is byte 1 shifted right by 5. At 24 bits the bytes
            // run blue, green, red.
            switch (bits) {
            case 8: v = row[x]; break;
            case 1: v = (row[x >> 3] >> (7 - (x & 7))) & 1; break;
            case 4: v = (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4; break;
            case 24: v = ColourCode(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
            default: break;
            }
            *out++ = v;
        }
    }
    return 1;
}

// --- CXprpImage -------------------------------------------------------------------------------------------

CXprpImage::CXprpImage(CTraceProgress& progress) : m_ardi(progress), m_progress(progress) {}

CXprpImage::~CXprpImage() = default;

int CXprpImage::PasteDIB(HGLOBAL dib, int checkSize) {
    // The previous picture is given up before the new block is tried, so a refused block leaves no
    // picture at all.
    m_image.FreeImage();
    if (!dib || !m_image.CBitmapEx::PasteDIB(dib))
        return 1;
    // The state must be set before CreateDIBPalette is called below, since that gives up at once
    // while the state is 0.
    m_image.m_nImageState = 1;
    m_image.m_pPastedDIB = m_image.GetDIB();
    const int w = m_image.GetWidth(), h = m_image.GetHeight();
    // Both limits are inclusive: 64 x 1024 is taken, 63 x 500 is refused.
    if (checkSize && (w < 64 || w > 1024 || h < 64 || h > 1024)) {
        m_image.FreeImage();
        m_nImageFlags &= ~kHasPicture;
        return 3;
    }
    m_nImageFlags |= kHasPicture;
    // The result is ignored on purpose of the state: a 24-bit picture without a colour table stays
    // at state 1 and is still a valid picture.
    m_image.CreateDIBPalette();
    return 0;
}

void CXprpImage::ClearImage() {
    // Slots may go on pointing to m_image as their picture. It is a member, so the pointer stays
    // valid and merely leads to an empty picture.
    m_image.FreeImage();
    m_nImageFlags &= ~kHasPicture;
}

int CXprpImage::GetImageSize(CPoint& out) const {
    if (m_image.m_nImageState == 0)
        return 0;
    out = CPoint(m_image.GetWidth(), m_image.GetHeight());
    return 1;
}

int CXprpImage::GetImageBitCount() { return m_image.m_nImageState == 0 ? 0 : m_image.GetBitCount(); }

BYTE* CXprpImage::GetImageBits() { return (m_nImageFlags & kHasPicture) ? m_image.FindBitmapBits() : nullptr; }

int CXprpImage::SaveImage(Stage stage, const char* path, int* systemError) {
    // Cleared before any check, so that a refusal that never reached the file is not taken for a
    // system error.
    if (systemError)
        *systemError = 0;
    if (stage == Stage::Image)
        return m_image.m_nImageState != 0 && path && m_image.GetDIB() && ReadDword(m_image.GetDIB()) == kInfoHeader;
    CI2bin& slot = CurrentSlot();
    if (!slot.HasLineImage() || !path)
        return 0;
    // The byte image is rebuilt for each save, so rectangles inked or erased since the last one
    // are in the file.
    if (!LineImageToByteImage(slot))
        return 0;
    return slot.m_work.WriteBMP(path, systemError) ? 1 : 0;
}

int CXprpImage::MakeLineImageFromColors(int count, const uint32_t* picked, int edgeMode) {
    // A new choice of colours discards the whole ring, not just the current slot. The ring
    // positions stay, but undo and redo also ask whether the target slot holds an image, so they
    // cannot step to a freed one.
    if (m_nImageFlags & kHasLineImage)
        FreeLineImages();
    CI2bin& slot = CurrentSlot();
    const bool picture = (m_nImageFlags & kHasPicture) != 0;
    slot.m_pPicture = picture ? &m_image : nullptr;
    slot.m_nEdited = 0;
    const int width = m_image.m_nImageState ? m_image.GetWidth() : 0;
    const int height = m_image.m_nImageState ? m_image.GetHeight() : 0;
    // The bound matches the size of m_pickedColors, which is filled with count entries at the end.
    count = std::clamp(count, 0, kMaxPicked);
    // One flag for each possible pixel value makes the test per pixel a single lookup, whatever
    // the number of picked colours. Masking with 0xFF keeps the index inside the table.
    bool inList[256] = {};
    for (int i = 0; i < count; ++i)
        inList[picked[i] & 0xFF] = true;
    if (!picture || !m_image.GetDIB() || !AllocLineImage(slot, width, height)) {
        slot.FreeLineImage();
        m_nImageFlags &= ~kHasLineImage;
        return 0;
    }
    const BYTE* rows = m_image.FindBitmapBits();
    const int stride = m_image.GetStride();
    BYTE* line = slot.FindBitmapBits();
    const int lineStride = slot.GetStride();
    const int bits = m_image.GetBitCount();
    for (int y = 0; y < height; ++y) {
        m_progress.CountRowAndPump();
        const BYTE* row = rows + size_t(y) * stride;
        for (int x = 0; x < width; ++x) {
            bool ink = false;
            switch (bits) {
            case 8:
                // Edge mode also inks each pixel that differs from its left neighbour or from the
                // one below, and it works on 8-bit pictures only. In a row 3 3 7 7 just the first
                // 7 is inked, so a border comes out one pixel wide instead of two.
                if (edgeMode) {
                    const BYTE v = row[x];
                    // The previous stored row is the one below in a bottom-up picture. Testing y
                    // == 0 first keeps the read from going before the first row, as x == 0 does
                    // for the left neighbour.
                    const bool sameBelow = y == 0 || row[x - stride] == v;
                    const bool sameLeft = x == 0 || row[x - 1] == v;
                    ink = inList[v] || !sameBelow || !sameLeft;
                } else {
                    ink = inList[row[x]];
                }
                break;
            case 4: ink = inList[(x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4]; break;
            case 1: ink = inList[(row[x >> 3] >> (7 - (x & 7))) & 1]; break;
            case 24: ink = inList[ColourCode(row[3 * x + 2], row[3 * x + 1], row[3 * x])]; break;
            default: break;
            }
            if (ink)
                InkBit(line, lineStride, x, y);
        }
    }
    for (int i = 0; i < count; ++i)
        m_pickedColors[i] = ColorCodeToRGB(int(picked[i] & 0xFF), m_image);
    m_nImageFlags |= kHasLineImage;
    m_nPicked = count;
    return 1;
}

int CXprpImage::LineImageFromPicture() {
    if (!(m_nImageFlags & kHasPicture) || m_image.m_nImageState == 0 || m_image.GetBitCount() != 8)
        return 0;
    CI2bin& slot = CurrentSlot();
    slot.m_pPicture = &m_image;
    slot.m_nEdited = 0;
    if (!MakeLineImageFromIndexImage(slot, &m_image, m_image.GetWidth(), m_image.GetHeight())) {
        FreeLineImages();
        return 0;
    }
    // The flags are assigned, not added to, so the picture and ink plane bits drop. From then on
    // GetImageBits gives null and another call here gives 0, while m_image still holds its pixels
    // and GetImageBitCount still gives 8.
    m_nImageFlags = kHasLineImage;
    m_nPicked = 0;
    return 1;
}

int CXprpImage::NewBlankLineImage() {
    // The blank image replaces the one in the current slot without a ring step, so undo does not
    // bring the replaced image back.
    CI2bin& slot = CurrentSlot();
    slot.m_pPicture = nullptr;
    if (!MakeLineImageFromIndexImage(slot, nullptr, kBlankSide, kBlankSide)) {
        FreeLineImages();
        return 0;
    }
    m_nImageFlags = kHasLineImage;
    m_nPicked = 0;
    return 1;
}

void CXprpImage::ClearLineImage() {
    // Only the current slot is emptied; the other slots and the ring positions stay.
    CurrentSlot().FreeLineImage();
    m_nImageFlags &= ~kHasLineImage;
}

void CXprpImage::FreeLineImages() {
    for (CI2bin& slot : m_slots)
        slot.FreeLineImage();
    m_nImageFlags &= ~kHasLineImage;
}

BYTE* CXprpImage::GetLineImageBits(CPoint& out) {
    // Without the flag, out is left untouched. With the flag but an empty slot, GetDIBBitsAndSize
    // sets it to 0, 0.
    if (!(m_nImageFlags & kHasLineImage))
        return nullptr;
    return GetDIBBitsAndSize(out, CurrentSlot());
}

void CXprpImage::ResetLineImageRing(int freeImages) {
    if (freeImages)
        for (CI2bin& slot : m_slots)
            slot.FreeLineImage();
    // All three positions meet at slot 0, so nothing can be undone or redone until the next push.
    // With freeImages 0 the slots keep their images, and whatever slot 0 holds becomes the current
    // one.
    m_nCurrent = m_nNewest = m_nOldest = 0;
}

int CXprpImage::DropOtherLineImages() {
    for (int i = 0; i < kRingSlots; ++i)
        if (i != m_nCurrent)
            m_slots[i].FreeLineImage();
    m_nNewest = m_nOldest = m_nCurrent;
    return m_nCurrent;
}

// Steps to the next slot and duplicates the current line image there, so the slot left behind
// keeps the state before the coming edit. Making the new slot the newest also cuts off redo:
// images further on may still be in memory, but RedoLineImage stops at the newest position.
int CXprpImage::PushLineImage() {
    const int next = RingNext(m_nCurrent);
    CI2bin& to = m_slots[next];
    CI2bin& from = m_slots[m_nCurrent];
    to.FreeLineImage();
    to.CopyHandle(from);
    if (!to.HasLineImage()) {
        // When the copy cannot be made, the undo history is given up and the current image stays
        // current, now as the only one in the ring.
        DropOtherLineImages();
        return 0;
    }
    to.m_pPicture = from.m_pPicture;
    to.m_nEdited = from.m_nEdited;
    m_nCurrent = m_nNewest = next;
    // A full ring loses its oldest image. With the oldest at 0 and the current at 5, the push
    // reuses slot 0 and the oldest becomes 1, so at most five undo steps exist.
    if (next == m_nOldest)
        m_nOldest = RingNext(m_nOldest);
    return 1;
}

// Only the position moves; no pixels are copied. Ink planes prepared earlier are not rebuilt, so
// they still show the image that was current then.
int CXprpImage::UndoLineImage() {
    const int prev = RingPrev(m_nCurrent);
    if (m_nCurrent == m_nOldest || !m_slots[prev].HasLineImage())
        return 0;
    m_nCurrent = prev;
    return 1;
}

int CXprpImage::RedoLineImage() {
    const int next = RingNext(m_nCurrent);
    if (m_nCurrent == m_nNewest || !m_slots[next].HasLineImage())
        return 0;
    m_nCurrent = next;
    return 1;
}

int CXprpImage::PaintLineImage(int displayMode, const float rect[4], HDC dc, const RECT* clip, int viewScale) {
    CI2bin& slot = CurrentSlot();
    if (!slot.HasLineImage() || !dc)
        return 0;
    // A view scale of 1000 leaves the size as it is; at 500 an edge at 250.5 becomes 125.25 and
    // rounds to 125. Edges are rounded one by one rather than as widths, so rectangles sharing an
    // edge still meet after scaling.
    auto scaled = [viewScale](float v) { return LONG(std::lround(double(v) * viewScale / 1000.0)); };
    RECT dest{scaled(rect[0]), scaled(rect[1]), scaled(rect[2]), scaled(rect[3])};
    const int width = slot.GetWidth(), height = slot.GetHeight();
    RECT whole{0, 0, width, height};
    // The ink's colour: black as the image holds it, or a tint of the underlay.
    RGBQUAD ink{0, 0, 0, 0};
    // RGBQUAD lists blue, green, red. A mode that is none of the named ones falls through to the
    // lightest tint.
    if (displayMode == kTintDark)
        ink = RGBQUAD{100, 110, 100, 0};
    else if (displayMode == kTintMedium)
        ink = RGBQUAD{205, 220, 205, 0};
    else if (displayMode != kShowLineImage)
        ink = RGBQUAD{230, 240, 230, 0};
    if (!clip) {
        if (displayMode == kShowLineImage)
            return slot.PaintDIB(dc, &dest, &whole, SRCCOPY, BLACKONWHITE);
        // The image's own rows under a header whose colour table holds the tint: no copy of them.
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[2];
        } tinted{};
        // The slot's header is copied and only the colour table replaced, so the stored image
        // stays black and white. Entry 0 takes the tint because clear bits are ink.
        std::memcpy(&tinted.header, slot.GetDIB(), sizeof tinted.header);
        tinted.header.biClrUsed = 2;
        tinted.colours[0] = ink;
        tinted.colours[1] = RGBQUAD{255, 255, 255, 0};
        CDC* target = CDC::FromHandle(dc);
        if (!target)
            return 0;
        // This mode combines the pixels lost in shrinking with AND, so thin lines survive. It
        // suits the tints too, since a tint ANDed with white is the tint.
        target->SetStretchBltMode(BLACKONWHITE);
        return StretchDIBits(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, 0, 0, width,
                             height, slot.FindBitmapBits(), reinterpret_cast<const BITMAPINFO*>(&tinted),
                             DIB_RGB_COLORS, SRCCOPY) != 0;
    }
    return PaintLineImagePart(slot, dest, *clip, ink, dc);
}

int CXprpImage::PaintLineImagePart(CI2bin& slot, const RECT& dest, const RECT& clip, RGBQUAD ink, HDC dc) {
    CDC* target = CDC::FromHandle(dc);
    if (!target)
        return 0;
    // The device pixels of the destination that the clip leaves.
    RECT device = dest, shown = clip;
    target->LPtoDP(&device);
    target->LPtoDP(&shown);
    // Under a mapping mode whose axes run the other way, or with a mirrored rectangle, left can
    // exceed right after the conversion, so the edges are sorted before they are compared.
    const LONG dl = std::min(device.left, device.right), dr = std::max(device.left, device.right);
    const LONG dt = std::min(device.top, device.bottom), db = std::max(device.top, device.bottom);
    const LONG vl = std::max(dl, std::min(shown.left, shown.right)), vr = std::min(dr, std::max(shown.left, shown.right));
    const LONG vt = std::max(dt, std::min(shown.top, shown.bottom)), vb = std::min(db, std::max(shown.top, shown.bottom));
    // Nothing of the image shows through the clip. That counts as painted, not as a failure.
    if (vl >= vr || vt >= vb)
        return 1;
    // Each pixel takes what the whole image stretched onto the destination in black on white gives
    // it: the image's pixel under its centre, or, where the image shrinks, ink when any of the pixels
    // it covers is ink. The same pixels, from only the part of the image that shows.
    const int width = slot.GetWidth(), height = slot.GetHeight(), stride = slot.GetStride();
    // The spans are taken against the full destination size, not the visible part. With the
    // destination at 100 to 500 and the clip from 450, the first column is offset 350 of 400, so a
    // pixel gets the same source however the clip falls.
    const std::int64_t dw = dr - dl, dh = db - dt;
    const int pw = int(vr - vl), ph = int(vb - vt);
    std::vector<std::uint32_t> pixels(size_t(pw) * size_t(ph));
    // A 32-bit DIB pixel is 0x00RRGGBB as a number, unlike a COLORREF, which has red in the low
    // byte.
    const std::uint32_t inkColour = std::uint32_t(ink.rgbRed) << 16 | std::uint32_t(ink.rgbGreen) << 8 | ink.rgbBlue;
    const std::uint32_t paper = 0xFFFFFF;
    // The column spans are the same for every row, so they are worked out once before the row
    // loop.
    std::vector<std::pair<std::int64_t, std::int64_t>> columns(static_cast<size_t>(pw));
    for (int x = 0; x < pw; ++x)
        columns[size_t(x)] = GdiStretch::SourceSpan(vl + x - dl, dw, width);
    const BYTE* rows = slot.FindBitmapBits();
    for (int y = 0; y < ph; ++y) {
        const auto [top, bottom] = GdiStretch::SourceSpan(vt + y - dt, dh, height);
        // Stored bottom-up, as the header below says.
        std::uint32_t* out = pixels.data() + size_t(ph - 1 - y) * size_t(pw);
        for (int x = 0; x < pw; ++x) {
            bool inked = false;
            // Spans are half open, and both loops stop at the first ink pixel found, as one is
            // enough to ink the device pixel.
            for (std::int64_t fromTop = top; fromTop < bottom && !inked; ++fromTop) {
                const BYTE* row = rows + size_t(height - 1 - fromTop) * size_t(stride);
                for (std::int64_t sx = columns[size_t(x)].first; sx < columns[size_t(x)].second && !inked; ++sx)
                    inked = !(row[sx >> 3] & (0x80 >> (sx & 7)));
            }
            out[x] = inked ? inkColour : paper;
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = pw;
    // A positive height declares the rows bottom-up, which matches the way the buffer was filled:
    // with 50 rows, the top one went to row 49.
    info.bmiHeader.biHeight = ph;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Placed at device pixels: the mapping is set aside while the part is copied.
    const int saved = target->SaveDC();
    // One unit becomes one device pixel with the origin at 0, 0, so vl and vt can be used
    // directly. No return may come between here and RestoreDC, or the caller would be left with
    // this mapping.
    target->SetMapMode(MM_TEXT);
    target->SetWindowOrg(0, 0);
    target->SetViewportOrg(0, 0);
    const int copied = SetDIBitsToDevice(dc, int(vl), int(vt), DWORD(pw), DWORD(ph), 0, 0, 0, UINT(ph), pixels.data(),
                                         &info, DIB_RGB_COLORS);
    target->RestoreDC(saved);
    return copied != 0;
}

int CXprpImage::PrepareInkPlanes(const RECT& window, int thickness) {
    if (!(m_nImageFlags & kHasLineImage))
        return 0;
    // The product is taken in 64 bits, since a window of 70000 x 70000 would already overflow int.
    // The test comes before the byte image is built, so an oversized window costs no memory.
    if (int64_t(window.right - window.left) * int64_t(window.bottom - window.top) > CArdi::kMaxWindowPixels)
        return 0;
    int stride = 0, height = 0;
    const BYTE* bytes = GetLineImageBytes(stride, height, CurrentSlot());
    // The planes are made from the slot's current byte image, rebuilt just above. Any answer but 1
    // counts as a failure, and whatever planes were already made are freed.
    if (!bytes || m_ardi.Prepare(bytes, stride, height, window, thickness) != 1) {
        m_ardi.FreeSlots();
        return 0;
    }
    m_nImageFlags |= kHasInkPlanes;
    return 1;
}

void CXprpImage::FreeInkPlanes() {
    m_ardi.FreeSlots();
    m_nImageFlags &= ~kHasInkPlanes;
}
