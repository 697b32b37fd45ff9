/*
 * Decodes PNG and BMP bytes held in memory straight into a picture shrunk by a whole factor,
 * without ever holding the full-size picture. Each reader checks the headers, allocates the small
 * picture, then turns one file row at a time into four bytes a pixel and hands it to BoxRows,
 * which averages boxes of factor x factor pixels and writes a reduced row whenever a row of boxes
 * is complete. The factor is a divisor throughout, so it must be at least 1. The caller's image is
 * assigned only after the last row has gone in; on every fault it keeps its old content.
 * Fault::TooLarge also stands for memory that cannot be had and for forms that cannot be read row
 * by row.
 */
#include "platform/imaging/internal/ReducedPictures.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using PictureFiles::Fault;
using Bytes = const unsigned char*;

std::uint32_t ReducedBig32(Bytes p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t ReducedLittle32(Bytes p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint32_t ReducedLittle16(Bytes p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8);
}

// The sums of one row of boxes: rows of the picture (4 bytes a pixel, red, green, blue, alpha)
// come in from the top, and each finished row of boxes becomes a row of the reduced picture.
// With alpha the colours are summed weighted by it, so transparent pixels give no colour.
class BoxRows {
public:
    // The image is held by reference and written in place, so it must outlive this object, be
    // 32-bit and have at least ReducedWidth() x ReducedHeight() pixels.
    BoxRows(int width, int height, int factor, bool alpha, QImage& image)
        : m_nWidth(width), m_nHeight(height), m_nFactor(factor), m_bAlpha(alpha), m_image(image),
          m_sums(size_t(ReducedWidth()) * 4, 0) {}

    // Rounded up, so a partial box at the edge still gets a pixel: width 10 with factor 4 gives 13
    // / 4 = 3 boxes, of 4, 4 and 2 columns. ReducedImage must round the same way, or rows would be
    // written past its end.
    int ReducedWidth() const { return (m_nWidth + m_nFactor - 1) / m_nFactor; }
    int ReducedHeight() const { return (m_nHeight + m_nFactor - 1) / m_nFactor; }
    bool Done() const { return m_nRow >= m_nHeight; }

    // Takes the picture's rows strictly from the top, since the row count alone decides which
    // boxes they fall into. It must not be called once Done() is true: the reduced picture has no
    // row left for it.
    void AddRow(Bytes rgba) {
        const int k = m_nFactor;
        std::uint64_t* sum = m_sums.data();
        for (int x0 = 0; x0 < m_nWidth; x0 += k, sum += 4) {
            const int x1 = std::min(m_nWidth, x0 + k);
            std::uint64_t r = 0, g = 0, b = 0, a = 0;
            Bytes p = rgba + size_t(x0) * 4;
            if (m_bAlpha) {
                for (int x = x0; x < x1; ++x, p += 4) {
                    // Colour times alpha reaches 65025 a pixel, so a 258 x 258 box of opaque white
                    // would already overflow 32 bits; hence the 64-bit sums.
                    r += std::uint32_t(p[0]) * p[3];
                    g += std::uint32_t(p[1]) * p[3];
                    b += std::uint32_t(p[2]) * p[3];
                    a += p[3];
                }
            } else {
                for (int x = x0; x < x1; ++x, p += 4) {
                    r += p[0];
                    g += p[1];
                    b += p[2];
                }
            }
            sum[0] += r;
            sum[1] += g;
            sum[2] += b;
            sum[3] += a;
        }
        ++m_nRow;
        // The second test flushes the last row of boxes when the height is no multiple of the
        // factor; without it the bottom reduced row would stay unwritten.
        if (m_nRow % k == 0 || m_nRow == m_nHeight)
            FlushBoxes();
    }

private:
    void FlushBoxes() {
        const int k = m_nFactor;
        // m_nRow already counts the row just added, hence the minus 1. With height 10 and factor 4
        // the last flush comes at m_nRow 10: boxRow is 9 / 4 = 2 and rows is 10 - 8 = 2, so the
        // mean is taken over the two rows really there.
        const int boxRow = (m_nRow - 1) / k;
        const int rows = m_nRow - boxRow * k;
        auto* out = reinterpret_cast<QRgb*>(m_image.scanLine(boxRow));
        const std::uint64_t* sum = m_sums.data();
        for (int bx = 0; bx < ReducedWidth(); ++bx, sum += 4) {
            const std::uint64_t columns = std::uint64_t(std::min(m_nWidth, (bx + 1) * k) - bx * k);
            const std::uint64_t count = columns * std::uint64_t(rows);
            if (m_bAlpha) {
                const std::uint64_t weight = sum[3];
                // A box of wholly transparent pixels has no colour to average, and the division
                // below would be by zero.
                if (weight == 0) {
                    out[bx] = qRgba(0, 0, 0, 0);
                    continue;
                }
                // Colours are divided by the alpha sum and alpha by the pixel count, which gives
                // the unpremultiplied values that Format_ARGB32 holds; adding half the divisor
                // rounds to nearest. Red 200 at alpha 255 beside red 100 at alpha 0: red is (51000
                // + 127) / 255 = 200, alpha is (255 + 1) / 2 = 128.
                out[bx] = qRgba(int((sum[0] + weight / 2) / weight), int((sum[1] + weight / 2) / weight),
                                int((sum[2] + weight / 2) / weight), int((weight + count / 2) / count));
            } else {
                out[bx] = qRgb(int((sum[0] + count / 2) / count), int((sum[1] + count / 2) / count),
                               int((sum[2] + count / 2) / count));
            }
        }
        // The sums are reused for the next row of boxes and must start from zero again.
        std::fill(m_sums.begin(), m_sums.end(), 0);
    }

    int m_nWidth;
    int m_nHeight;
    int m_nFactor;
    bool m_bAlpha;
    QImage& m_image;
    // Four sums a box: red, green, blue, alpha. Its size is computed through ReducedWidth() in the
    // constructor, so it has to be declared after m_nWidth and m_nFactor, which must be set by
    // then.
    std::vector<std::uint64_t> m_sums;
    int m_nRow = 0;
};

// The reduced picture's rows, allocated once the size is known; a null image when the memory
// cannot be had.
QImage ReducedImage(int width, int height, int factor, bool alpha) {
    const int w = (width + factor - 1) / factor, h = (height + factor - 1) / factor;
    // QImage leaves its pixels uninitialised, so the result may be handed out only once every row
    // has been written.
    return QImage(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// ---- PNG ----

struct PngHeader {
    // The zeros double as "no header seen": ReadPng refuses a width or height of 0, which also
    // catches a file without an IHDR chunk.
    int width = 0;
    int height = 0;
    int depth = 0;
    int colour = 0;
    int interlace = 0;
    int channels = 0;
};

// Must hold before a row is expanded: PngExpandRow divides by the depth and picks its sample
// layout from these pairs alone.
bool PngDepthFits(int colour, int depth) {
    switch (colour) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

int PngChannels(int colour) {
    switch (colour) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// Picks whichever of left (a), above (b) and corner (c) lies nearest to a + b - c. The order on
// ties, a then b then c, is part of the format, and changing it would garble rows. With a = 100, b
// = 110, c = 105 the estimate is 105, the distances are 5, 5 and 0, and c is taken.
std::uint8_t PngPaeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return std::uint8_t(a);
    return std::uint8_t(pb <= pc ? b : c);
}

// Undoes the row's filter against the row above; false for a filter type that does not exist.
bool PngUnfilter(unsigned type, std::uint8_t* row, const std::uint8_t* above, size_t length, size_t step) {
    // Works in place from left to right, because row[i - step] must already be restored when it is
    // used. Step is the distance in bytes to the same sample of the pixel before; bytes left of
    // the row count as zero, which is why type 1 can start at step.
    switch (type) {
    case 0:
        return true;
    case 1:
        for (size_t i = step; i < length; ++i)
            row[i] = std::uint8_t(row[i] + row[i - step]);
        return true;
    case 2:
        for (size_t i = 0; i < length; ++i)
            row[i] = std::uint8_t(row[i] + above[i]);
        return true;
    case 3:
        for (size_t i = 0; i < length; ++i) {
            const int left = i >= step ? row[i - step] : 0;
            // The sum is formed in int, so its carry survives the halving: 200 and 100 give 150.
            // Only the final addition wraps to a byte.
            row[i] = std::uint8_t(row[i] + ((left + above[i]) >> 1));
        }
        return true;
    case 4:
        for (size_t i = 0; i < length; ++i) {
            const int left = i >= step ? row[i - step] : 0;
            const int corner = i >= step ? above[i - step] : 0;
            row[i] = std::uint8_t(row[i] + PngPaeth(left, above[i], corner));
        }
        return true;
    default:
        return false;
    }
}

// What turns a row of the file's samples into colours.
struct PngColours {
    // Red, green and blue come from PLTE with alpha 255; a tRNS chunk then replaces the alpha of
    // the leading entries.
    std::array<QRgb, 256> palette{};
    int paletteSize = 0;
    // tRNS: one transparent grey or colour (16-bit samples as the file gives them).
    bool hasKey = false;
    std::uint32_t keyGrey = 0;
    std::uint32_t keyRed = 0, keyGreen = 0, keyBlue = 0;
};

// Writes all four bytes of every pixel, so the buffer can be reused from row to row. The row must
// already be unfiltered and come without its filter byte. A palette index past the table becomes
// opaque black.
void PngExpandRow(const PngHeader& h, const PngColours& colours, const std::uint8_t* row, std::uint8_t* rgba) {
    const int w = h.width;
    auto put = [&](int x, int r, int g, int b, int a) {
        std::uint8_t* p = rgba + size_t(x) * 4;
        p[0] = std::uint8_t(r);
        p[1] = std::uint8_t(g);
        p[2] = std::uint8_t(b);
        p[3] = std::uint8_t(a);
    };
    if (h.depth < 8) {
        // Grey levels or palette indexes packed from the most significant bit.
        const int perByte = 8 / h.depth;
        const unsigned mask = (1u << h.depth) - 1;
        // Spreads the levels over the full byte: the factor is 255, 85 or 17 for 1, 2 or 4 bits,
        // so the highest level is 255 each time.
        const int scale = 255 / int(mask);
        for (int x = 0; x < w; ++x) {
            // At depth 2, pixel 1 is shifted by 8 - 2 * 2 = 4, which brings bits 5 and 4 down to
            // the bottom.
            const unsigned value = (row[x / perByte] >> (8 - h.depth * (x % perByte + 1))) & mask;
            if (h.colour == 3) {
                const QRgb c = int(value) < colours.paletteSize ? colours.palette[value] : qRgba(0, 0, 0, 255);
                put(x, qRed(c), qGreen(c), qBlue(c), qAlpha(c));
            } else {
                const int grey = int(value) * scale;
                // The key is compared with the level as stored, before scaling: at depth 2 a key
                // of 1 matches level 1, which is drawn as 85.
                put(x, grey, grey, grey, colours.hasKey && value == colours.keyGrey ? 0 : 255);
            }
        }
        return;
    }
    const int bytes = h.depth / 8; // 1 or 2 a sample; of 16 bits the high byte stands
    const int stride = h.channels * bytes;
    auto sample = [&](const std::uint8_t* p, int channel) { return p[channel * bytes]; };
    // The key is matched on the full sample although only the high byte is drawn. 0x1234 and
    // 0x1235 both show as 0x12, yet a key of 0x1234 makes just the first transparent.
    auto wide = [&](const std::uint8_t* p, int channel) {
        return bytes == 2 ? (std::uint32_t(p[channel * 2]) << 8) | p[channel * 2 + 1] : std::uint32_t(p[channel]);
    };
    const std::uint8_t* p = row;
    switch (h.colour) {
    case 0:
        for (int x = 0; x < w; ++x, p += stride) {
            const int grey = sample(p, 0);
            put(x, grey, grey, grey, colours.hasKey && wide(p, 0) == colours.keyGrey ? 0 : 255);
        }
        return;
    case 2:
        if (bytes == 1 && !colours.hasKey) {
            for (int x = 0; x < w; ++x, p += 3) {
                std::uint8_t* q = rgba + size_t(x) * 4;
                q[0] = p[0];
                q[1] = p[1];
                q[2] = p[2];
                q[3] = 255;
            }
            return;
        }
        for (int x = 0; x < w; ++x, p += stride) {
            const bool key = colours.hasKey && wide(p, 0) == colours.keyRed && wide(p, 1) == colours.keyGreen &&
                             wide(p, 2) == colours.keyBlue;
            put(x, sample(p, 0), sample(p, 1), sample(p, 2), key ? 0 : 255);
        }
        return;
    case 3:
        for (int x = 0; x < w; ++x, ++p) {
            const QRgb c = *p < colours.paletteSize ? colours.palette[*p] : qRgba(0, 0, 0, 255);
            put(x, qRed(c), qGreen(c), qBlue(c), qAlpha(c));
        }
        return;
    case 4:
        for (int x = 0; x < w; ++x, p += stride) {
            const int grey = sample(p, 0);
            put(x, grey, grey, grey, sample(p, 1));
        }
        return;
    default: // 6
        for (int x = 0; x < w; ++x, p += stride)
            put(x, sample(p, 0), sample(p, 1), sample(p, 2), sample(p, 3));
        return;
    }
}

// The zlib stream of the data chunks, freed on every way out.
class PngInflater {
public:
    // The stream is zeroed by its initialiser, which makes zlib use its own allocator. The
    // destructor ends the stream only if this succeeded.
    PngInflater() { m_bReady = inflateInit(&m_stream) == Z_OK; }
    ~PngInflater() {
        if (m_bReady)
            inflateEnd(&m_stream);
    }
    // zlib's internal state points back to its z_stream, so a copy would not be usable and would
    // free the same state twice.
    PngInflater(const PngInflater&) = delete;
    PngInflater& operator=(const PngInflater&) = delete;
    bool Ready() const { return m_bReady; }
    z_stream& Stream() { return m_stream; }

private:
    z_stream m_stream{};
    bool m_bReady = false;
};

} // namespace

namespace ReducedPictures {

// Goes over the chunks twice: first for the header, palette and transparency up to the first IDAT,
// then from there to inflate the data. The 8 signature bytes are skipped, not compared.
Fault ReadPng(const unsigned char* data, qsizetype size, int factor, QImage& image) {
    PngHeader h;
    PngColours colours;
    bool transparency = false;
    // The header and the chunks that say what the samples mean, up to the first data chunk.
    qsizetype at = 8;
    qsizetype firstData = -1;
    while (at + 12 <= size) {
        const std::uint32_t length = ReducedBig32(data + at);
        // The 12 bytes are the chunk's length, type and checksum fields. Subtracting from the
        // bytes left, which the loop condition keeps from going negative, avoids adding a length
        // of up to 2^32 - 1 to the position.
        if (qsizetype(length) > size - at - 12)
            return Fault::Damaged;
        Bytes type = data + at + 4;
        Bytes body = data + at + 8;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            // One header, the first chunk: the size the file was walked and reduced by is the one
            // read here; a second header is damage.
            if (at != 8 || length != 13)
                return Fault::Damaged;
            const std::uint32_t width = ReducedBig32(body), height = ReducedBig32(body + 4);
            // Compared while still unsigned, so values above the int range are caught before the
            // conversion below.
            if (width > 32767 || height > 32767)
                return Fault::TooLarge;
            h.width = int(width);
            h.height = int(height);
            h.depth = body[8];
            h.colour = body[9];
            if (body[10] != 0 || body[11] != 0)
                return Fault::Damaged;
            h.interlace = body[12];
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            if (length % 3 != 0 || length > 3 * 256)
                return Fault::Damaged;
            colours.paletteSize = int(length / 3);
            for (int i = 0; i < colours.paletteSize; ++i)
                colours.palette[size_t(i)] = qRgba(body[3 * i], body[3 * i + 1], body[3 * i + 2], 255);
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            transparency = true;
            if (h.colour == 3) {
                // Entries beyond the chunk's length keep the alpha of 255 that PLTE gave them.
                for (std::uint32_t i = 0; i < length && i < 256; ++i) {
                    const QRgb c = colours.palette[i];
                    colours.palette[i] = qRgba(qRed(c), qGreen(c), qBlue(c), body[i]);
                }
            } else if (h.colour == 0 && length >= 2) {
                colours.hasKey = true;
                colours.keyGrey = (std::uint32_t(body[0]) << 8) | body[1];
            } else if (h.colour == 2 && length >= 6) {
                colours.hasKey = true;
                colours.keyRed = (std::uint32_t(body[0]) << 8) | body[1];
                colours.keyGreen = (std::uint32_t(body[2]) << 8) | body[3];
                colours.keyBlue = (std::uint32_t(body[4]) << 8) | body[5];
            }
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            firstData = at;
            break;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + qsizetype(length);
    }
    if (h.width <= 0 || h.height <= 0 || !PngDepthFits(h.colour, h.depth) || firstData < 0)
        return Fault::Damaged;
    if (h.interlace != 0)
        return Fault::TooLarge; // its rows come in seven passes: only the whole picture holds them
    if (h.colour == 3 && colours.paletteSize == 0)
        return Fault::Damaged;
    h.channels = PngChannels(h.colour);
    // An 8-bit sample's 16-bit key, as the samples are compared.
    if (h.depth == 8)
        colours.keyGrey &= 0xFF, colours.keyRed &= 0xFF, colours.keyGreen &= 0xFF, colours.keyBlue &= 0xFF;
    const bool alpha = h.colour == 4 || h.colour == 6 || transparency;

    // Rounded up to whole bytes, since each row starts on a byte: 10 pixels of 1 bit take (10 + 7)
    // / 8 = 2.
    const size_t rowBytes = (size_t(h.width) * size_t(h.channels) * size_t(h.depth) + 7) / 8;
    // At least 1, because samples packed several to a byte are filtered against the byte before.
    // 16-bit colour with alpha gives 4 * 16 / 8 = 8.
    const size_t step = std::max<size_t>(1, size_t(h.channels) * size_t(h.depth) / 8);
    QImage reduced = ReducedImage(h.width, h.height, factor, alpha);
    if (reduced.isNull())
        return Fault::TooLarge;
    // The row above starts as zeros, which is what the filters expect for the first row. The
    // current row has one byte more, for the filter type in front.
    std::vector<std::uint8_t> above(rowBytes, 0), row(rowBytes + 1, 0), rgba(size_t(h.width) * 4, 0);
    BoxRows boxes(h.width, h.height, factor, alpha, reduced);

    PngInflater inflater;
    if (!inflater.Ready())
        return Fault::TooLarge;
    z_stream& z = inflater.Stream();
    // Kept outside the chunk loop, because chunk borders fall anywhere in the zlib stream: a row
    // begun in one IDAT is completed from the next.
    size_t filled = 0;
    bool ended = false;
    for (at = firstData; at + 12 <= size && !boxes.Done() && !ended;) {
        const std::uint32_t length = ReducedBig32(data + at);
        if (qsizetype(length) > size - at - 12)
            return Fault::Damaged;
        Bytes type = data + at + 4;
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            z.next_in = const_cast<Bytef*>(data + at + 8);
            z.avail_in = uInt(length);
            // Until the chunk is used up and the stream holds back nothing more of it.
            while (!boxes.Done()) {
                const uInt inBefore = z.avail_in;
                z.next_out = row.data() + filled;
                // Room is offered only up to the end of the current row, so each inflate call
                // yields at most one row. It is never zero, as a full row resets filled below.
                z.avail_out = uInt(row.size() - filled);
                const int result = inflate(&z, Z_NO_FLUSH);
                // Z_BUF_ERROR only means no progress was possible with the input at hand; the next
                // IDAT may bring more.
                if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                    return Fault::Damaged;
                const size_t produced = row.size() - filled - z.avail_out;
                filled += produced;
                if (filled == row.size()) {
                    if (!PngUnfilter(row[0], row.data() + 1, above.data(), rowBytes, step))
                        return Fault::Damaged;
                    PngExpandRow(h, colours, row.data() + 1, rgba.data());
                    boxes.AddRow(rgba.data());
                    // Must come after unfiltering: the next row's filter refers to the restored
                    // bytes, not to the stored ones.
                    std::memcpy(above.data(), row.data() + 1, rowBytes);
                    filled = 0;
                }
                if (result == Z_STREAM_END) {
                    ended = true;
                    break;
                }
                // Used-up input alone is no reason to stop, as inflate may still hold output that
                // did not fit in the row. Only a call that neither consumed nor produced anything
                // ends the chunk.
                if (produced == 0 && z.avail_in == inBefore)
                    break; // the next chunk's bytes are needed
            }
        }
        at += 12 + qsizetype(length);
    }
    // The data ended before the last row was whole: never part of a picture.
    if (!boxes.Done())
        return Fault::Damaged;
    image = std::move(reduced);
    return Fault::None;
}

Fault ReadBmp(const unsigned char* data, qsizetype size, int factor, QImage& image) {
    // The 14-byte file header plus the smallest info header, 12 bytes; this covers every field
    // read in the core branch below.
    if (size < 14 + 12)
        return Fault::Damaged;
    const qsizetype offBits = ReducedLittle32(data + 10);
    const std::uint32_t headerSize = ReducedLittle32(data + 14);
    qint64 width = 0, height = 0;
    std::uint32_t bitCount = 0, compression = 0, used = 0;
    const bool core = headerSize == 12;
    if (core) {
        width = ReducedLittle16(data + 18);
        height = ReducedLittle16(data + 20);
        bitCount = ReducedLittle16(data + 24);
    } else if (headerSize >= 40 && qsizetype(headerSize) <= size - 14) {
        width = std::int32_t(ReducedLittle32(data + 18));
        height = std::int32_t(ReducedLittle32(data + 22));
        bitCount = ReducedLittle16(data + 28);
        compression = ReducedLittle32(data + 30);
        used = ReducedLittle32(data + 46);
    } else {
        return Fault::Damaged;
    }
    // A negative height marks rows stored from the top; otherwise the bottom row comes first.
    // Height is 64-bit, so even the lowest 32-bit value can be negated.
    const bool topDown = height < 0;
    if (height < 0)
        height = -height;
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return Fault::Damaged;
    if (compression == 1 || compression == 2)
        return Fault::TooLarge; // runs that may skip rows: only the whole picture holds them
    if (compression != 0 && compression != 3 && compression != 6)
        return Fault::Damaged;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return Fault::Damaged;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits give (120 + 31) / 32 = 4
    // words, 16 bytes.
    const qint64 stride = ((width * bitCount + 31) / 32) * 4;
    // Proves that all rows lie within the file, so the row loop needs no further bounds check. The
    // earlier test for a height of 0 keeps this division valid.
    if (offBits < 14 + qsizetype(headerSize) || offBits > size || stride > (size - offBits) / height)
        return Fault::Damaged;

    // The colour table of an indexed picture, within the file.
    std::array<QRgb, 256> table{};
    if (bitCount <= 8) {
        const qsizetype entryBytes = core ? 3 : 4;
        // A count of 0, or one above what the bits can address, means the full table: 4 bits with
        // used 0 gives 16 entries.
        const qsizetype entries = std::min<qsizetype>(used && used <= (1u << bitCount) ? used : (1u << bitCount), 256);
        const qsizetype tableAt = 14 + qsizetype(headerSize);
        // The table is also cut off where the pixels begin. Entries not present stay zero and come
        // out black, and since the array has 256 places no index of up to 8 bits can leave it.
        const qsizetype present = std::max<qsizetype>(0, std::min<qsizetype>(entries, (offBits - tableAt) / entryBytes));
        for (qsizetype i = 0; i < present; ++i) {
            Bytes e = data + tableAt + i * entryBytes;
            table[size_t(i)] = qRgb(e[2], e[1], e[0]);
        }
    }
    // The masks of 16 and 32 bits: as the header gives them, else 5-5-5 and 8-8-8.
    std::uint32_t masks[3] = {0, 0, 0};
    if (bitCount == 16)
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    else if (bitCount == 32)
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if ((compression == 3 || compression == 6) && (bitCount == 16 || bitCount == 32)) {
        // The same place serves both layouts: after a 40-byte header the masks follow directly,
        // and in a longer one they are the fields at that offset.
        const qsizetype maskAt = 14 + 40;
        if (maskAt + 12 > size)
            return Fault::Damaged;
        for (int i = 0; i < 3; ++i)
            masks[i] = ReducedLittle32(data + maskAt + 4 * i);
    }
    int shifts[3] = {0, 0, 0};
    std::uint32_t maxima[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // A zero mask has no lowest bit to find, so the loop below would not end; its channel
        // reads as 0.
        if (masks[i] == 0)
            continue;
        while (!((masks[i] >> shifts[i]) & 1))
            ++shifts[i];
        maxima[i] = masks[i] >> shifts[i];
    }
    // A channel of up to 8 bits is moved up to the top of the byte, as the whole reading does (5
    // bits: 0 to 248); a wider one is scaled down.
    auto channel = [&](std::uint32_t pixel, int i) {
        if (maxima[i] == 0)
            return 0;
        const std::uint32_t value = (pixel & masks[i]) >> shifts[i];
        // A 6-bit channel is multiplied by 256 / 64 = 4, so 63 becomes 252, and an 8-bit one by 1.
        // A 10-bit channel takes the line below instead, where 1023 becomes 255.
        if (maxima[i] < 256)
            return int(value * (256 / (maxima[i] + 1)));
        return int(std::uint64_t(value) * 255 / maxima[i]);
    };

    QImage reduced = ReducedImage(int(width), int(height), factor, false);
    if (reduced.isNull())
        return Fault::TooLarge;
    // The fourth byte is filled once and not touched again; with alpha off BoxRows does not read
    // it, so a fourth channel in 32-bit pixels is dropped.
    std::vector<std::uint8_t> rgba(size_t(width) * 4, 255);
    BoxRows boxes(int(width), int(height), factor, false, reduced);
    for (qint64 y = 0; y < height; ++y) {
        // BoxRows needs rows from the top, so a bottom-up file is read backwards: with height 10,
        // y = 0 takes stored row 9.
        Bytes row = data + offBits + stride * (topDown ? y : height - 1 - y);
        std::uint8_t* out = rgba.data();
        switch (bitCount) {
        case 1:
        case 4:
        case 8: {
            const int perByte = 8 / int(bitCount);
            const unsigned mask = (1u << bitCount) - 1;
            for (qint64 x = 0; x < width; ++x, out += 4) {
                const unsigned index = (row[x / perByte] >> (8 - bitCount * unsigned(x % perByte + 1))) & mask;
                const QRgb c = table[index];
                out[0] = std::uint8_t(qRed(c));
                out[1] = std::uint8_t(qGreen(c));
                out[2] = std::uint8_t(qBlue(c));
            }
            break;
        }
        case 24:
            for (qint64 x = 0; x < width; ++x, out += 4, row += 3) {
                // The file stores blue, green, red; BoxRows expects red first.
                out[0] = row[2];
                out[1] = row[1];
                out[2] = row[0];
            }
            break;
        default: { // 16 or 32 bits through the masks
            const int bytes = int(bitCount) / 8;
            for (qint64 x = 0; x < width; ++x, out += 4, row += bytes) {
                const std::uint32_t pixel = bytes == 2 ? ReducedLittle16(row) : ReducedLittle32(row);
                out[0] = std::uint8_t(channel(pixel, 0));
                out[1] = std::uint8_t(channel(pixel, 1));
                out[2] = std::uint8_t(channel(pixel, 2));
            }
            break;
        }
        }
        boxes.AddRow(rgba.data());
    }
    image = std::move(reduced);
    return Fault::None;
}

} // namespace ReducedPictures
