/*
 * Translates between packed bitmap memory and 32-bit QImages. Parse comes first: it checks the
 * header and fills a Format with size, depth, masks, stride and the place of the colour table,
 * which HeaderSize, Decode and Encode then rely on without checking again. Format.colors points
 * into the caller's header, so that memory must outlive the Format. Both row converters number
 * scans in stored order and flip them for bottom-up bitmaps, so the QImage is top-down either way.
 */
#include "platform/gdi/objects/internal/Dib.h"

#include <bit>
#include <cstring>

namespace Dib {
namespace {

constexpr int kMaxSide = 1 << 16;
// Bounds the area as well as the sides: at the full width of 65536 no more than 2048 rows pass. At
// four bytes a pixel the largest image takes 512 MiB.
constexpr qsizetype kMaxPixels = qsizetype(1) << 27;

// The position of the mask's lowest set bit: 0x03E0 gives 5, and MaskBits then counts 5 bits.
int MaskShift(DWORD mask) {
    return mask ? std::countr_zero(mask) : 0;
}
int MaskBits(DWORD mask) {
    return mask ? std::popcount(mask >> MaskShift(mask)) : 0;
}

BYTE Channel(DWORD value, DWORD mask) {
    const int bits = MaskBits(mask);
    if (bits == 0)
        return 0;
    const DWORD v = (value & mask) >> MaskShift(mask);
    const DWORD max = (DWORD(1) << bits) - 1;
    // Scales a field of any small width to 0..255, adding half the divisor to round to nearest.
    // With five bits max is 31: 31 gives 255, and 16 gives (4080 + 15) / 31 = 132.
    return BYTE((v * 255 + max / 2) / max);
}

} // namespace

bool Parse(const BITMAPINFO* info, Format& out) {
    if (!info)
        return false;
    // Starts from defaults so that nothing is left from an earlier use. After a false return the
    // fields may be partly filled and must not be used.
    out = Format();
    DWORD size;
    // The first field of either header is its own size, which tells the two layouts apart.
    std::memcpy(&size, info, sizeof(size));
    const BYTE* base = reinterpret_cast<const BYTE*>(info);
    if (size == sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER h;
        std::memcpy(&h, info, sizeof(h));
        out.core = true;
        out.width = h.bcWidth;
        out.height = h.bcHeight;
        out.bitCount = h.bcBitCount;
        if (h.bcPlanes != 1)
            return false;
    } else if (size >= sizeof(BITMAPINFOHEADER) && size <= 1024) {
        const BITMAPINFOHEADER& h = info->bmiHeader;
        out.width = h.biWidth;
        // A positive height means the bottom row is stored first, a negative one the top row. The
        // sign is kept in bottomUp, and height holds the row count. Core headers keep the default,
        // bottom-up.
        out.bottomUp = h.biHeight > 0;
        out.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
        out.bitCount = h.biBitCount;
        out.compression = h.biCompression;
        if (h.biPlanes != 1 || h.biHeight == INT32_MIN)
            return false;
        // Zero used colours means a full table, and larger claims are cut to what the depth can
        // index: at 4 bits, 0 and 500 both give 16, while 10 stays 10.
        if (out.bitCount <= 8)
            out.colorCount =
                h.biClrUsed ? int(std::min<DWORD>(h.biClrUsed, DWORD(1) << out.bitCount)) : 1 << out.bitCount;
    } else {
        return false;
    }
    if (out.width <= 0 || out.height <= 0 || out.width > kMaxSide || out.height > kMaxSide ||
        qsizetype(out.width) * out.height > kMaxPixels)
        return false;
    switch (out.bitCount) {
    case 1:
    case 4:
    case 8:
        // A core header has no field for the number of colours, so its table has the full size for
        // the depth.
        if (out.core)
            out.colorCount = 1 << out.bitCount;
        [[fallthrough]];
    case 24:
        if (out.compression != BI_RGB)
            return false;
        break;
    case 16:
    case 32:
        if (out.compression == BI_BITFIELDS) {
            // The masks start 40 bytes in for both layouts: after a plain info header, or as
            // fields inside a longer one.
            std::memcpy(out.masks, base + sizeof(BITMAPINFOHEADER), sizeof(out.masks));
            if (!out.masks[0] || !out.masks[1] || !out.masks[2])
                return false;
        } else if (out.compression == BI_RGB) {
            if (out.bitCount == 16) {
                // Without explicit masks, 16-bit rows hold five bits for each colour, with the top
                // bit unused.
                out.masks[0] = 0x7C00;
                out.masks[1] = 0x03E0;
                out.masks[2] = 0x001F;
            } else {
                out.masks[0] = 0x00FF0000;
                out.masks[1] = 0x0000FF00;
                out.masks[2] = 0x000000FF;
            }
        } else {
            return false;
        }
        break;
    default:
        return false;
    }
    out.stride = Stride(out.width, out.bitCount);
    // The colour table follows the header, except that a 40-byte header with bit fields has three
    // separate masks in between, which puts the table at 40 + 12 = 52. Longer headers count the
    // masks in their own size.
    qsizetype tableOffset = size;
    if (!out.core && out.compression == BI_BITFIELDS && size == sizeof(BITMAPINFOHEADER))
        tableOffset += 3 * sizeof(DWORD);
    out.colors = base + tableOffset;
    return true;
}

qsizetype HeaderSize(const BITMAPINFO* info, const Format& format, UINT usage) {
    // Palette indices take 2 bytes, core entries 3 and the others 4. An 8-bit bitmap with a
    // 40-byte header and 256 colours has its rows at 40 + 1024 = 1064, or at 552 with palette
    // indices.
    const qsizetype entry = usage == DIB_PAL_COLORS ? 2 : (format.core ? 3 : 4);
    return (format.colors - reinterpret_cast<const BYTE*>(info)) + entry * format.colorCount;
}

QImage Decode(const Format& f, const void* bits, UINT usage, const std::vector<PALETTEENTRY>& palette,
              int startScan, int scanCount) {
    QImage image(f.width, f.height, QImage::Format_RGB32);
    // A null image tells the caller that it could not be allocated; negative scan arguments give a
    // black image instead.
    if (image.isNull())
        return image;
    image.fill(0xff000000);
    std::vector<QRgb> table(size_t(f.colorCount), 0xff000000);
    for (int i = 0; i < f.colorCount; ++i) {
        if (usage == DIB_PAL_COLORS) {
            WORD index;
            std::memcpy(&index, f.colors + 2 * i, 2);
            if (!palette.empty()) {
                // An index past the end of the palette takes entry 0. With an empty palette the
                // table stays black.
                const PALETTEENTRY& e = palette[index < palette.size() ? index : 0];
                table[size_t(i)] = qRgb(e.peRed, e.peGreen, e.peBlue);
            }
        } else if (f.core) {
            const BYTE* c = f.colors + 3 * i;
            table[size_t(i)] = qRgb(c[2], c[1], c[0]);
        } else {
            const BYTE* c = f.colors + 4 * i;
            table[size_t(i)] = qRgb(c[2], c[1], c[0]);
        }
    }
    // The table may be shorter than the depth allows, so a pixel can hold an index beyond it; such
    // pixels become black.
    auto lookup = [&](unsigned index) { return index < table.size() ? table[index] : 0xff000000u; };
    const BYTE* src = static_cast<const BYTE*>(bits);
    if (startScan < 0 || scanCount < 0)
        return image;
    // Both come from callers as they please; the sum is taken wide.
    const int last = int(std::min<qsizetype>(f.height, qsizetype(startScan) + scanCount));
    for (int scan = startScan; scan < last; ++scan) {
        const BYTE* row = src + qsizetype(scan - startScan) * f.stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(f.bottomUp ? f.height - 1 - scan : scan));
        // 32-bit rows of the standard masks are colour words already: only the alpha is set.
        if (f.bitCount == 32 && f.masks[0] == 0x00FF0000 && f.masks[1] == 0x0000FF00 && f.masks[2] == 0x000000FF) {
            for (int x = 0; x < f.width; ++x) {
                DWORD v;
                std::memcpy(&v, row + 4 * x, 4);
                out[x] = 0xff000000u | (v & 0x00FFFFFFu);
            }
            continue;
        }
        for (int x = 0; x < f.width; ++x) {
            switch (f.bitCount) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
                out[x] = lookup((row[x >> 3] >> (7 - (x & 7))) & 1);
                break;
            case 4:
                // The left pixel of a pair is in the high half of the byte: x = 5 reads the low
                // half of byte 2.
                out[x] = lookup((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F);
                break;
            case 8:
                out[x] = lookup(row[x]);
                break;
            case 16: {
                const DWORD v = DWORD(row[2 * x]) | (DWORD(row[2 * x + 1]) << 8);
                out[x] = qRgb(Channel(v, f.masks[0]), Channel(v, f.masks[1]), Channel(v, f.masks[2]));
                break;
            }
            case 24:
                out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                break;
            default: {
                DWORD v;
                std::memcpy(&v, row + 4 * x, 4);
                out[x] = qRgb(Channel(v, f.masks[0]), Channel(v, f.masks[1]), Channel(v, f.masks[2]));
                break;
            }
            }
        }
    }
    return image;
}

// The image must have exactly the size in the Format and 32-bit pixels, since its lines are read
// as QRgb. The buffer needs room for each row written, at the full stride. Depths of 4 and 8 bits
// are refused before any row is written.
bool Encode(const QImage& image, const Format& f, BITMAPINFO* info, void* bits, int startScan,
            int scanCount) {
    if (image.width() != f.width || image.height() != f.height || startScan < 0 || scanCount < 0)
        return false;
    if (f.bitCount == 1) {
        // The table is written through the Format into the caller's header, which must therefore
        // be writable and have room for two entries.
        RGBQUAD* colors = reinterpret_cast<RGBQUAD*>(const_cast<BYTE*>(f.colors));
        colors[0] = RGBQUAD{0, 0, 0, 0};
        colors[1] = RGBQUAD{255, 255, 255, 0};
    } else if (f.bitCount != 16 && f.bitCount != 24 && f.bitCount != 32) {
        return false;
    }
    (void)info;
    BYTE* dst = static_cast<BYTE*>(bits);
    const int last = int(std::min<qsizetype>(f.height, qsizetype(startScan) + scanCount));
    for (int scan = startScan; scan < last; ++scan) {
        BYTE* row = dst + qsizetype(scan - startScan) * f.stride;
        // Clears the padding at the row's end, and gives 1-bit rows their black background,
        // because below only white bits are set.
        std::memset(row, 0, size_t(f.stride));
        const auto* in =
            reinterpret_cast<const QRgb*>(image.constScanLine(f.bottomUp ? f.height - 1 - scan : scan));
        for (int x = 0; x < f.width; ++x) {
            const QRgb p = in[x];
            switch (f.bitCount) {
            case 1:
                // The limit is an average of 128 over the three channels: grey 128 sums to 384 and
                // turns white, grey 127 sums to 381 and stays black.
                if (qRed(p) + qGreen(p) + qBlue(p) >= 384)
                    row[x >> 3] |= BYTE(0x80 >> (x & 7));
                break;
            case 16: {
                // Each channel loses its low three bits: 200 is stored as 25, and 255 as 31.
                const WORD v = WORD(((qRed(p) >> 3) << 10) | ((qGreen(p) >> 3) << 5) | (qBlue(p) >> 3));
                row[2 * x] = BYTE(v & 0xFF);
                row[2 * x + 1] = BYTE(v >> 8);
                break;
            }
            case 24:
                row[3 * x] = BYTE(qBlue(p));
                row[3 * x + 1] = BYTE(qGreen(p));
                row[3 * x + 2] = BYTE(qRed(p));
                break;
            default: {
                // Built from the channels so that the fourth byte is zero instead of the image's
                // alpha.
                const DWORD v = (DWORD(qRed(p)) << 16) | (DWORD(qGreen(p)) << 8) | DWORD(qBlue(p));
                std::memcpy(row + 4 * x, &v, 4);
                break;
            }
            }
        }
    }
    return true;
}

} // namespace Dib
