/*
 * Recognises BMP, PNG and JPEG data by its first bytes, walks its records and decodes it only if
 * the walk reached a proper end. Sniff chooses the walker, the walker fills a PictureShape with
 * size and fault, and the readers hold that size against their limits before any decoding starts.
 * Read decodes at full size, while ReadWithin turns to a reduced decoding for a picture with too
 * many pixels. ReadDepth and ReadDensity look at header records alone and need no walk first.
 * Write and WriteFile encode in the other direction, and ReadFile fetches the bytes that the
 * readers take.
 */
#include "platform/imaging/PictureFiles.h"

#include "platform/imaging/internal/ReducedPictures.h"

#include "platform/core/base/UnitConversions.h"
#include "platform/core/files/AtomicFile.h"
#include "platform/core/files/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using Bytes = const unsigned char*;

// None of these four helpers checks a length; the caller must know that the bytes are there. PNG
// and JPEG store numbers high byte first, BMP low byte first.
std::uint32_t BigEndian32(Bytes p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t BigEndian16(Bytes p) {
    return (std::uint32_t(p[0]) << 8) | p[1];
}
std::uint32_t LittleEndian32(Bytes p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint32_t LittleEndian16(Bytes p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8);
}

// What the walk of a file's records found: its size, or why it cannot be decoded.
struct PictureShape {
    // Damaged is the starting value, so each early return of a walk reports it without more ado.
    // Width and height may already be filled in then and count only with None.
    PictureFiles::Fault fault = PictureFiles::Fault::Damaged;
    qint64 width = 0;
    qint64 height = 0;
};

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Chunks from the header to the end chunk, each within the file.
PictureShape WalkPng(Bytes data, qsizetype size) {
    PictureShape shape;
    qsizetype at = 8;
    bool first = true;
    // Twelve bytes are the least a chunk takes: length, type and checksum around no data. The
    // checksum is stepped over, not compared.
    while (at + 12 <= size) {
        const std::uint32_t length = BigEndian32(data + at);
        // Comparing with the space left, instead of adding the length to the position, keeps a
        // huge length from overflowing.
        if (length > 0x7FFFFFFFu || qsizetype(length) > size - at - 12)
            return shape;
        Bytes type = data + at + 4;
        if (first) {
            // The header chunk must come first with exactly 13 bytes, so the reads of width and
            // height below stay inside it.
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                return shape;
            shape.width = BigEndian32(data + at + 8);
            shape.height = BigEndian32(data + at + 12);
            first = false;
        }
        // Success needs the end chunk; a file cut off earlier falls out of the loop as Damaged.
        // Bytes after the end chunk are ignored.
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (shape.width > 0 && shape.height > 0)
                shape.fault = PictureFiles::Fault::None;
            return shape;
        }
        at += 12 + qsizetype(length);
    }
    return shape;
}

// A run-length coded bitmap's records up to its end-of-bitmap record.
bool WalkBmpRuns(Bytes data, qsizetype size, qsizetype at, bool fourBits) {
    // Each record starts with two bytes. A skip past the end of the data is harmless, since this
    // test then ends the loop with false.
    while (at + 2 <= size) {
        const unsigned count = data[at], value = data[at + 1];
        at += 2;
        if (count != 0)
            continue; // a run of one value
        if (value == 1)
            return true; // end of the bitmap
        if (value == 0)
            continue; // end of a line
        if (value == 2) {
            // The two bytes skipped are the move's distances right and down.
            at += 2; // a move
            continue;
        }
        // value pixels given one by one, padded to a word
        const qsizetype bytes = fourBits ? (qsizetype(value) + 1) / 2 : qsizetype(value);
        // Five 4-bit pixels take 3 bytes and are padded to 4; three 8-bit pixels also take 4.
        at += (bytes + 1) & ~qsizetype(1);
    }
    return false;
}

// The file header, the bitmap header and every row (or run record) within the file.
PictureShape WalkBmp(Bytes data, qsizetype size) {
    PictureShape shape;
    // The least is the 14-byte file header with the old 12-byte bitmap header.
    if (size < 14 + 12)
        return shape;
    const qsizetype offBits = LittleEndian32(data + 10);
    const std::uint32_t headerSize = LittleEndian32(data + 14);
    qint64 width = 0, height = 0;
    std::uint32_t planes = 0, bitCount = 0, compression = 0;
    // The 12-byte header holds 16-bit sizes and no compression field, so compression stays 0.
    if (headerSize == 12) {
        width = LittleEndian16(data + 18);
        height = LittleEndian16(data + 20);
        planes = LittleEndian16(data + 22);
        bitCount = LittleEndian16(data + 24);
    } else if (headerSize >= 40 && qsizetype(headerSize) <= size - 14) {
        // The sizes are signed here: a negative height marks rows stored top-down, and a negative
        // width is refused below.
        width = std::int32_t(LittleEndian32(data + 18));
        height = std::int32_t(LittleEndian32(data + 22));
        planes = LittleEndian16(data + 26);
        bitCount = LittleEndian16(data + 28);
        compression = LittleEndian32(data + 30);
    } else {
        return shape;
    }
    // In 64 bits even the lowest 32-bit value can be negated.
    if (height < 0)
        height = -height;
    // The pixel data may not begin inside the headers or past the end, so size - offBits below
    // cannot be negative.
    if (width <= 0 || height <= 0 || planes != 1 || offBits < 14 + qsizetype(headerSize) || offBits > size)
        return shape;
    switch (compression) {
    case 0: // rows as they are
    case 3: // rows with bit fields
    case 6: {
        if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
            return shape;
        // Ten pixels of 1 bit need 2 bytes but take a stride of 4. The next test divides the space
        // left by the height, because stride times height could overflow with extreme sizes.
        const qint64 stride = ((width * bitCount + 31) / 32) * 4;
        if (stride > (size - offBits) / height)
            return shape;
        break;
    }
    case 1: // runs of 8-bit pixels
    case 2: // runs of 4-bit pixels
        // Run coding 1 goes only with 8 bits and coding 2 only with 4. The runs must reach their
        // end record, but their pixels are not counted against the width and height.
        if (bitCount != (compression == 1 ? 8u : 4u) || !WalkBmpRuns(data, size, offBits, compression == 2))
            return shape;
        break;
    default:
        return shape;
    }
    shape.width = width;
    shape.height = height;
    shape.fault = PictureFiles::Fault::None;
    return shape;
}

// Marker segments from the start to the end marker; the coded data of each scan is skipped up to
// the marker after it.
PictureShape WalkJpeg(Bytes data, qsizetype size) {
    PictureShape shape;
    // Sniff has already matched the two-byte start marker.
    qsizetype at = 2;
    bool frame = false;
    while (at < size) {
        if (data[at] != 0xFF)
            return shape;
        // Any number of 0xFF bytes may stand before the marker code.
        while (at < size && data[at] == 0xFF) // fill bytes
            ++at;
        if (at >= size)
            return shape;
        const unsigned marker = data[at++];
        if (marker == 0xD9) {
            // An end marker counts only after a frame header with a size above zero.
            if (frame && shape.width > 0 && shape.height > 0)
                shape.fault = PictureFiles::Fault::None;
            return shape;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        if (at + 2 > size)
            return shape;
        const qsizetype length = qsizetype(BigEndian16(data + at));
        // The length includes its own two bytes, so anything below 2 is invalid and would not move
        // past the field.
        if (length < 2 || length > size - at)
            return shape;
        // C4, C8 and CC lie in the frame range but carry Huffman tables, an extension and
        // arithmetic coding settings.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Eight bytes reach from the length field through precision, height and width to the
            // component count.
            if (length < 8)
                return shape;
            shape.height = BigEndian16(data + at + 3);
            shape.width = BigEndian16(data + at + 5);
            frame = true;
        }
        at += length;
        if (marker == 0xDA) {
            // Coded data: a 0xFF in it is followed by 0 (a stuffed byte) or a restart marker.
            while (at + 1 < size && !(data[at] == 0xFF && data[at + 1] != 0 && (data[at + 1] < 0xD0 || data[at + 1] > 0xD7)))
                ++at;
            // The search must stop on a real marker, where the outer loop resumes; that also lets
            // a progressive file have several scans.
            if (at + 1 >= size)
                return shape;
        }
    }
    return shape;
}

// Null for an unknown kind is what makes Write refuse it.
const char* FormatName(PictureFiles::Kind kind) {
    switch (kind) {
    case PictureFiles::Kind::Bmp:
        return "bmp";
    case PictureFiles::Kind::Png:
        return "png";
    case PictureFiles::Kind::Jpeg:
        return "jpeg";
    default:
        return nullptr;
    }
}


using PictureFiles::Fault;
using PictureFiles::Kind;

// The single entry to the walkers; data without a known signature is NotAPicture, not Damaged.
PictureShape WalkPicture(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<Bytes>(bytes.constData());
    switch (PictureFiles::Sniff(bytes)) {
    case Kind::Png:
        return WalkPng(data, bytes.size());
    case Kind::Bmp:
        return WalkBmp(data, bytes.size());
    case Kind::Jpeg:
        return WalkJpeg(data, bytes.size());
    default: {
        PictureShape shape;
        shape.fault = Fault::NotAPicture;
        return shape;
    }
    }
}

// The decoder's own limit, in whole megabytes, above what the size check let through.
int DecoderLimit(qint64 width, qint64 height) {
    // Four bytes a pixel plus 2 MB of room: 1000 x 1000 gives 3 + 2 = 5. The result is never 0,
    // which Qt would take as no limit.
    return int(std::min<qint64>(width * height * 4 / (1024 * 1024) + 2, 4096));
}

// A picture whose records were walked, decoded whole.
Fault DecodeWalked(const QByteArray& bytes, const PictureShape& shape, QImage& image, bool keepPalette) {
    const Kind kind = PictureFiles::Sniff(bytes);
    QByteArray copy = bytes; // shared, never written
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, FormatName(kind));
    // Turning the picture by its orientation mark could swap the sides and fail the comparison
    // with the walked size.
    reader.setAutoTransform(false);
    reader.setAllocationLimit(DecoderLimit(shape.width, shape.height));
    QImage decoded;
    // The limits were checked against the walked size, so a decoder that arrives at another size
    // is not accepted.
    if (!reader.read(&decoded) || decoded.isNull() || decoded.width() != shape.width ||
        decoded.height() != shape.height)
        return Fault::Damaged;
    const QImage::Format read = decoded.format();
    const bool indexed = read == QImage::Format_Indexed8 || read == QImage::Format_Mono ||
                         read == QImage::Format_MonoLSB || read == QImage::Format_Grayscale8;
    // A palette survives only on request, without alpha and when the file itself has at most 8
    // bits a pixel. Grey and 1-bit pictures also become Indexed8, so callers meet one palette
    // format; the rest end as RGB32 or ARGB32.
    if (keepPalette && indexed && !decoded.hasAlphaChannel() && PictureFiles::ReadDepth(bytes) <= 8)
        decoded = decoded.convertToFormat(QImage::Format_Indexed8);
    else
        decoded = decoded.convertToFormat(decoded.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (decoded.isNull())
        return Fault::Damaged;
    image = std::move(decoded);
    return Fault::None;
}

// A JPEG through the decoder's own scaled decoding: it decodes at an eighth, a quarter or a half
// of the size where that is near, and what is left is a smooth scaling of that.
Fault ReadJpegScaled(const QByteArray& bytes, const PictureShape& shape, int factor, QImage& image) {
    // Rounded up as in ReductionFactor, so the result keeps within the pixel count found there:
    // 1001 at factor 4 gives 251.
    const int w = int((shape.width + factor - 1) / factor), h = int((shape.height + factor - 1) / factor);
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    reader.setScaledSize(QSize(w, h));
    // The decoder's picture before its last scaling is at most twice the size asked for each way.
    reader.setAllocationLimit(DecoderLimit(2 * qint64(w) + 16, 2 * qint64(h) + 16));
    QImage decoded;
    if (!reader.read(&decoded) || decoded.isNull() || decoded.width() != w || decoded.height() != h)
        return Fault::Damaged;
    decoded = decoded.convertToFormat(QImage::Format_RGB32);
    if (decoded.isNull())
        return Fault::Damaged;
    image = std::move(decoded);
    return Fault::None;
}

} // namespace

namespace PictureFiles {

// Looks at the leading bytes alone, so a match promises nothing about the rest. Empty data is
// Unknown.
Kind Sniff(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<Bytes>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0)
        return Kind::Png;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return Kind::Jpeg;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return Kind::Bmp;
    return Kind::Unknown;
}

// Judges by the suffix in any letter case, without opening the file; Sniff judges by content.
Kind KindOfName(const QString& name) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return Kind::Png;
    if (suffix == QLatin1String("bmp") || suffix == QLatin1String("dib"))
        return Kind::Bmp;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpe") ||
        suffix == QLatin1String("jfif"))
        return Kind::Jpeg;
    return Kind::Unknown;
}

Fault Read(const QByteArray& bytes, qsizetype maxPixels, QImage& image, bool keepPalette) {
    const PictureShape shape = WalkPicture(bytes);
    if (shape.fault != Fault::None)
        return shape.fault;
    // The sides are tested first, so the product is formed only from values up to 32767 and cannot
    // overflow.
    if (shape.width > 32767 || shape.height > 32767 || shape.width * shape.height > maxPixels)
        return Fault::TooLarge;
    return DecodeWalked(bytes, shape, image, keepPalette);
}

// Same walk and side limit as Read, but no decoding and no limit on the number of pixels.
Fault Check(const QByteArray& bytes) {
    const PictureShape shape = WalkPicture(bytes);
    if (shape.fault == Fault::None && (shape.width > 32767 || shape.height > 32767))
        return Fault::TooLarge;
    return shape.fault;
}

int ReductionFactor(qint64 width, qint64 height, qsizetype reducedPixels) {
    // At a factor of the longer side the picture is one pixel: the search ends there.
    const qint64 longest = std::max(width, height);
    // The smallest factor that fits wins: 10000 x 8000 with room for 20000000 pixels fails at 1
    // and fits at 2 as 5000 x 4000.
    for (qint64 k = 1; k < longest; ++k) {
        if (((width + k - 1) / k) * ((height + k - 1) / k) <= reducedPixels)
            return int(k);
    }
    return int(std::max<qint64>(longest, 1));
}

Fault ReadWithin(const QByteArray& bytes, qsizetype maxPixels, qsizetype reducedPixels, QImage& image, int& factor,
                 bool keepPalette) {
    // The factor stays 1 for a full-size decoding and for each failure; it changes only together
    // with the image at the end.
    factor = 1;
    const PictureShape shape = WalkPicture(bytes);
    if (shape.fault != Fault::None)
        return shape.fault;
    if (shape.width > 32767 || shape.height > 32767)
        return Fault::TooLarge;
    if (shape.width * shape.height <= maxPixels)
        return DecodeWalked(bytes, shape, image, keepPalette);
    // At least one pixel is allowed, so the search has a reachable goal even for a limit of 0 or
    // less. From here on keepPalette has no effect.
    const int k = ReductionFactor(shape.width, shape.height, std::max<qsizetype>(1, reducedPixels));
    const auto* data = reinterpret_cast<Bytes>(bytes.constData());
    QImage reduced;
    Fault fault = Fault::Damaged;
    switch (Sniff(bytes)) {
    case Kind::Png:
        fault = ReducedPictures::ReadPng(data, bytes.size(), k, reduced);
        break;
    case Kind::Bmp:
        fault = ReducedPictures::ReadBmp(data, bytes.size(), k, reduced);
        break;
    case Kind::Jpeg:
        fault = ReadJpegScaled(bytes, shape, k, reduced);
        break;
    default:
        return Fault::NotAPicture;
    }
    if (fault != Fault::None)
        return fault;
    image = std::move(reduced);
    factor = k;
    return Fault::None;
}

bool Write(const QImage& image, Kind kind, QIODevice& out, int quality) {
    const char* format = FormatName(kind);
    if (!format || image.isNull())
        return false;
    QImageWriter writer(&out, format);
    // A negative quality leaves the writer's default in force.
    if (quality >= 0)
        writer.setQuality(std::min(quality, 100));
    // The one case that keeps a palette in the file; an indexed picture of another kind is
    // converted to full colour below.
    if (kind == Kind::Png && image.format() == QImage::Format_Indexed8)
        return writer.write(image);
    // Pictures without alpha are written as plain colour rows (24 bits in a bitmap file).
    const QImage picture = image.hasAlphaChannel() && kind != Kind::Jpeg
                               ? image.convertToFormat(QImage::Format_ARGB32)
                               : image.convertToFormat(QImage::Format_RGB32);
    return writer.write(picture);
}

// Gives bits per pixel as the file states them, or 0 when the header is too short or unknown. It
// checks its own bounds, so it also accepts data that has not been walked.
int ReadDepth(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    switch (Sniff(bytes)) {
    case Kind::Bmp: {
        if (size < 18)
            return 0;
        const std::uint32_t header = data[14] | data[15] << 8 | data[16] << 16 | std::uint32_t(data[17]) << 24;
        // The bit count lies at byte 24 after the 12-byte header and at 28 after the longer ones.
        const qsizetype at = header == 12 ? 14 + 10 : 14 + 14;
        return size >= at + 2 ? data[at] | data[at + 1] << 8 : 0;
    }
    case Kind::Png: {
        // The first chunk is the header: depth at byte 24, colour type at 25.
        if (size < 26)
            return 0;
        const int depth = data[24];
        // The colour type sets the samples per pixel: three for colour, two for grey with alpha,
        // four for colour with alpha. A depth of 8 with type 6 gives 32; a palette picture counts
        // its index bits.
        switch (data[25]) {
        case 0: return depth;
        case 2: return depth * 3;
        case 3: return depth;
        case 4: return depth * 2;
        case 6: return depth * 4;
        default: return 0;
        }
    }
    case Kind::Jpeg: {
        // The frame header (SOF0 to SOF15 but the DHT, JPG and DAC markers): precision, height,
        // width, components.
        qsizetype at = 2;
        while (at + 4 <= size) {
            if (data[at] != 0xFF)
                return 0;
            const int marker = data[at + 1];
            // A fill byte: one step on, the second 0xFF may itself begin the marker.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            const qsizetype length = data[at + 2] << 8 | data[at + 3];
            // Precision times components: 8 bits with 3 components give 24.
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
                return at + 9 < size ? data[at + 4] * data[at + 9] : 0;
            // A scan or the end before any frame header leaves the depth unknown, and a length
            // below 2 is invalid.
            if (marker == 0xD9 || marker == 0xDA || length < 2)
                return 0;
            at += 2 + length;
        }
        return 0;
    }
    default:
        return 0;
    }
}

int WriteFile(const QImage& image, Kind kind, const QString& path, int quality) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    // Encoding goes to memory first, so a picture that cannot be encoded returns EINVAL before the
    // path is touched.
    if (!Write(image, kind, buffer, quality))
        return EINVAL;
    return WriteFileAtomically(QFile::encodeName(path).toStdString(), encoded.constData(), size_t(encoded.size()));
}

// Returns 0 or the error of the read; on an error bytes is emptied, so no earlier content remains.
// A negative limit counts as 0.
int ReadFile(const QString& path, qsizetype maxBytes, QByteArray& bytes) {
    std::string read;
    const int error = ReadRegularFile(QFile::encodeName(path).toStdString(), size_t(std::max<qsizetype>(0, maxBytes)), read);
    bytes = error == 0 ? QByteArray(read.data(), qsizetype(read.size())) : QByteArray();
    return error;
}

// A density that is absent, or given without a real unit, leaves the default Density.
Density ReadDensity(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<Bytes>(bytes.constData());
    const qsizetype size = bytes.size();
    const auto perMetre = [](std::uint32_t dots) {
        // Beyond any real picture; keeps the inch figure within an int.
        return dots > 100000000u ? 0 : Units::RoundHalfUp(Units::PerMetreToPerInch(double(dots)));
    };
    Density density;
    switch (Sniff(bytes)) {
    case Kind::Bmp:
        // The 12-byte header has no density fields; the longer ones hold them 24 and 28 bytes in.
        // A value of 2835 per metre is about 72 per inch.
        if (size >= 14 + 4 && LittleEndian32(data + 14) >= 40 && size >= 14 + 40) {
            density.x = perMetre(LittleEndian32(data + 38));
            density.y = perMetre(LittleEndian32(data + 42));
        }
        break;
    case Kind::Png: {
        qsizetype at = 8;
        while (at + 12 <= size) {
            const std::uint32_t length = BigEndian32(data + at);
            if (length > 0x7FFFFFFFu || qsizetype(length) > size - at - 12)
                break;
            Bytes type = data + at + 4;
            if (std::memcmp(type, "pHYs", 4) == 0 && length == 9) {
                // Unit 1 is the metre; any other value gives only the pixel's proportions, so the
                // density stays unset.
                if (data[at + 16] == 1) {
                    density.x = perMetre(BigEndian32(data + at + 8));
                    density.y = perMetre(BigEndian32(data + at + 12));
                }
                break;
            }
            // The density chunk must stand before the image data, so the search can end here.
            if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
                break;
            at += 12 + qsizetype(length);
        }
        break;
    }
    case Kind::Jpeg:
        // The JFIF segment comes first when there is one.
        if (size >= 2 + 2 + 14 && data[2] == 0xFF && data[3] == 0xE0 && BigEndian16(data + 4) >= 16 &&
            std::memcmp(data + 6, "JFIF", 5) == 0) {
            const int units = data[13];
            const std::uint32_t x = BigEndian16(data + 14);
            const std::uint32_t y = BigEndian16(data + 16);
            // Unit 1 is dots per inch and is taken as it is, unit 2 is dots per centimetre; with
            // unit 0 the numbers are only a ratio.
            if (units == 1) {
                density = {int(x), int(y)};
            } else if (units == 2) {
                density = {Units::RoundHalfUp(Units::PerCmToPerInch(double(x))),
                           Units::RoundHalfUp(Units::PerCmToPerInch(double(y)))};
            }
        }
        break;
    default:
        break;
    }
    return density;
}

} // namespace PictureFiles
