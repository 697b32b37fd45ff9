/*
 * Holds one picture as a QImage and moves it between files, packed DIBs, a scanner and other
 * holders, with turning, resampling, fading and colour operations in between. Incoming pictures
 * are decoded or converted into a local image first and replace the held one only once the checks
 * have passed, so a refused input leaves the old picture in place. An indexed picture takes a byte
 * per pixel in memory whatever its nominal depth, so that depth is kept in a separate field, set
 * when a picture is taken in and read again when a DIB is written. The pixel loops know three
 * layouts: one-byte indexes, 24-bit RGB rows and 32-bit words.
 */
#include "platform/imaging/ImagingControl.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/base/UnitConversions.h"
#include "platform/core/files/SystemPath.h"
#include "platform/imaging/PictureFiles.h"
#include "platform/imaging/ScannerSource.h"

#include <QBuffer>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// An empty path and a path that cannot be converted both come back as an empty string, so callers
// need a single test before they answer kBadArgument.
QString ImagingSystemName(const CString& path) {
    if (path.IsEmpty())
        return QString();
    try {
        return QString::fromStdString(ToSystemPath(static_cast<LPCTSTR>(path)));
    } catch (const CFileException&) {
        return QString();
    }
}

int ImagingReadFault(PictureFiles::Fault fault) {
    switch (fault) {
    case PictureFiles::Fault::None:
        return CImagingControl::kOk;
    case PictureFiles::Fault::TooLarge:
        return CImagingControl::kTooLarge;
    case PictureFiles::Fault::NotAPicture:
        return CImagingControl::kNotAPicture;
    // Any fault without a case of its own is reported as damage, so an unexpected value never
    // passes for success.
    default:
        return CImagingControl::kDamaged;
    }
}

// Resolutions are kept in a short, where a larger value would not fit. Negative input becomes 0,
// which Save and GetDIB take as no resolution stated.
short ImagingClampDpi(int dpi) {
    return short(std::clamp(dpi, 0, 32767));
}

} // namespace

// Setting the low bit keeps the result nonzero even where the 64-bit cache key is cut to 32 bits.
// The value is a token, not a handle that can be freed or drawn with.
std::uintptr_t CImagingControl::GetBitmap() const {
    // Any nonzero value will do: callers only test it and copy it between holders.
    return m_picture.isNull() ? 0 : std::uintptr_t(m_picture.cacheKey() | 1);
}

void CImagingControl::SetBitmapFrom(const CImagingControl& other) {
    m_picture = other.m_picture; // implicitly shared: written only through a detaching copy
    m_xRes = other.m_xRes;
    m_yRes = other.m_yRes;
}

// Only the image goes; the resolution and the other fields keep their values until something sets
// them again.
void CImagingControl::ClearBitmap() {
    m_picture = QImage();
}

short CImagingControl::GetBitmapBits() const {
    if (m_picture.isNull())
        return 0;
    // QImage would report 8 for any indexed picture, even one that came from a 4-bit file, hence
    // the separate field.
    return IsIndexed() ? m_nIndexedBits : short(m_picture.depth());
}

namespace {

// The depth a packed DIB writes for an indexed picture of the given bits.
int ImagingDibBits(int bits) {
    return bits <= 1 ? 1 : bits <= 4 ? 4 : 8;
}

// The least depth whose table holds the colours.
short ImagingBitsForColours(qsizetype colours) {
    // For example, 3 colours need 4 bits and 17 need 8; the steps are the depths a packed DIB can
    // write.
    return colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
}

} // namespace

// The bytes must be those the picture was decoded from, because the depth is read from their
// header. The picture is stored first since IsIndexed looks at the member.
void CImagingControl::TakeDecoded(QImage picture, const QByteArray& bytes) {
    m_picture = std::move(picture);
    if (IsIndexed()) {
        const int depth = PictureFiles::ReadDepth(bytes);
        // A stated depth outside 1 to 8 cannot describe a table of at most 256 colours, so the
        // table's length decides instead: 5 colours give 4 bits.
        m_nIndexedBits = depth >= 1 && depth <= 8 ? short(depth) : ImagingBitsForColours(m_picture.colorCount());
    }
}

bool CImagingControl::MakeDepthUniform() {
    if (m_picture.isNull())
        return false;
    const int bits = GetBitmapBits();
    // For a picture without a palette these are the bits in memory, so a picture held as 32-bit
    // words is converted whatever depth its file had.
    if (bits == 16 || bits == 32)
        return ColorRes(24, 0, 0, 0) == kOk;
    if (!IsIndexed() || (bits != 2 && bits != 3 && (bits < 5 || bits > 7)))
        return false;
    // The table grows to what the new depth holds; the added entries are black and unused.
    const int entries = bits <= 3 ? 16 : 256;
    // New entries go after the existing ones, so the pixel indexes keep their meaning and no pixel
    // is rewritten. A 3-bit picture with 8 colours gains 8 entries.
    QList<QRgb> colours = m_picture.colorTable();
    while (colours.size() < entries)
        colours.append(qRgb(0, 0, 0));
    m_picture.setColorTable(colours);
    m_nIndexedBits = short(bits <= 3 ? 4 : 8);
    return true;
}

int CImagingControl::SetPicture(const QImage& picture, short xRes, short yRes) {
    if (picture.isNull())
        return kNoPicture;
    // Both sides and the area are limited: 8192 x 8192 is exactly 2^26 pixels and passes, 8193 x
    // 8192 does not.
    if (picture.width() > kMaxSide || picture.height() > kMaxSide ||
        std::int64_t(picture.width()) * picture.height() > kMaxPixels)
        return kTooLarge;
    // The layouts the operations work on: 24-bit RGB rows, 32-bit words with or without alpha,
    // and (when asked for) colour-table indexes.
    const bool indexed = m_bKeepPalette && (picture.format() == QImage::Format_Indexed8 ||
                                            picture.format() == QImage::Format_Mono ||
                                            picture.format() == QImage::Format_MonoLSB) &&
                         !picture.hasAlphaChannel();
    // A picture already in a working layout is shared, not copied. A colour table with
    // transparency does not count as indexed here and becomes 32-bit words with alpha, so the
    // transparency survives.
    const QImage converted =
        picture.format() == QImage::Format_RGB888 || picture.format() == QImage::Format_RGB32 ||
                picture.format() == QImage::Format_ARGB32
            ? picture
        : indexed ? picture.convertToFormat(QImage::Format_Indexed8)
                  : picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (converted.isNull())
        return kNoMemory;
    // Nothing of the holder changes before this point. The indexed depth is worked out after the
    // assignment because it counts the colours of the stored picture.
    m_picture = converted;
    if (indexed)
        m_nIndexedBits = ImagingBitsForColours(m_picture.colorCount());
    m_xRes = xRes;
    m_yRes = yRes;
    // The picture did not come from a file, so the reduction and file depth of an earlier Load
    // must not linger.
    m_nReducedBy = 1;
    m_nFileBits = 0;
    return kOk;
}

int CImagingControl::Load(const CString& path) {
    const QString name = ImagingSystemName(path);
    if (name.isEmpty())
        return kBadArgument;
    // Only a regular file, and no more than the limit even when the file grows meanwhile.
    QByteArray bytes;
    // The result is an errno value, zero for success; only EFBIG is told apart from the other
    // failures.
    if (const int error = PictureFiles::ReadFile(name, kMaxFileBytes, bytes))
        return error == EFBIG ? kTooLarge : kFileError;
    // A picture over the limit comes reduced; its stated resolution with it, so that it is placed
    // at the same size.
    QImage picture;
    int factor = 1;
    // Decodes into a local image, and the factor comes back with it. The return below therefore
    // leaves both picture and resolution untouched on a fault.
    const int fault = ImagingReadFault(PictureFiles::ReadWithin(bytes, qsizetype(kMaxPixels), PictureFiles::kReducedPixels,
                                                                picture, factor, m_bKeepPalette));
    if (fault != kOk)
        return fault;
    const PictureFiles::Density density = PictureFiles::ReadDensity(bytes);
    TakeDecoded(std::move(picture), bytes);
    // Adding half the factor before dividing rounds to the nearest value: 200 dpi reduced by 3
    // gives 201 / 3 = 67, where plain division would give 66.
    m_xRes = ImagingClampDpi((density.x + factor / 2) / factor);
    m_yRes = ImagingClampDpi((density.y + factor / 2) / factor);
    m_nReducedBy = factor;
    // Taken from the file's bytes, not from the decoded image, whose depth may differ from the one
    // the file states.
    m_nFileBits = short(PictureFiles::ReadDepth(bytes));
    return kOk;
}

int CImagingControl::Check(const CString& path) const {
    const QString name = ImagingSystemName(path);
    if (name.isEmpty())
        return kBadArgument;
    QByteArray bytes;
    // The same size limit and error mapping as in Load, so the two agree on files that cannot be
    // read. The held picture plays no part.
    if (const int error = PictureFiles::ReadFile(name, kMaxFileBytes, bytes))
        return error == EFBIG ? kTooLarge : kFileError;
    return ImagingReadFault(PictureFiles::Check(bytes));
}

int CImagingControl::Save(const CString& path, int format, int /*bits*/, int quality) {
    if (m_picture.isNull())
        return kNoPicture;
    PictureFiles::Kind kind = PictureFiles::Kind::Unknown;
    if (format == kFormatBmp)
        kind = PictureFiles::Kind::Bmp;
    else if (format == kFormatJpeg)
        kind = PictureFiles::Kind::Jpeg;
    else
        return kUnsupported;
    const QString name = ImagingSystemName(path);
    if (name.isEmpty())
        return kBadArgument;
    // The resolution is set on a copy, which detaches when written to, so saving does not alter
    // the held picture.
    QImage out = m_picture;
    // The file carries the resolution, so that the picture reads back at its size.
    if (m_xRes > 0)
        out.setDotsPerMeterX(int(std::lround(Units::PerInchToPerMetre(m_xRes))));
    // A resolution of 0 means that none is known, and the image then keeps whatever value it
    // already carries.
    if (m_yRes > 0)
        out.setDotsPerMeterY(int(std::lround(Units::PerInchToPerMetre(m_yRes))));
    // The old scale ran from 2 (finest) to 255 (coarsest); 128 is the middle of both.
    const int writerQuality = kind == PictureFiles::Kind::Jpeg ? std::clamp(100 - quality * 100 / 256, 0, 100) : -1;
    // For JPEG, quality 2 has become 100, 128 has become 50 and 255 has become 1; BMP has no such
    // scale and passes -1. Any nonzero result of the writer is reported as a file error.
    return PictureFiles::WriteFile(out, kind, name, writerQuality) == 0 ? kOk : kFileError;
}

int CImagingControl::SetDIB(HGLOBAL dib) {
    if (!dib)
        return kBadArgument;
    const SIZE_T size = GlobalSize(dib);
    const void* bytes = GlobalLock(dib);
    // 12 bytes is the shortest header accepted below, and the size field read from it needs the
    // first four of them. A block that was locked must be unlocked on this way out as well.
    if (!bytes || size < 12) {
        if (bytes)
            GlobalUnlock(dib);
        return kDamaged;
    }
    if (std::int64_t(size) > kMaxFileBytes) {
        GlobalUnlock(dib);
        return kTooLarge;
    }
    // A packed DIB is a bitmap file without its 14-byte file header: put one in front and read it
    // as a file, through the same checks. The header says where the rows begin.
    QByteArray file(14, '\0');
    file.append(static_cast<const char*>(bytes), qsizetype(size));
    // The bytes are copied by now, so the block is released here and the later returns need not
    // care about it.
    GlobalUnlock(dib);
    // Put together byte by byte, low byte first, because the header starts at offset 14, which is
    // not aligned for 32-bit reads. The inner casts stop a negative char from spreading its sign
    // into the higher bits.
    const auto word = [&](qsizetype at) {
        return std::uint32_t(std::uint8_t(file[at])) | std::uint32_t(std::uint8_t(file[at + 1])) << 8 |
               std::uint32_t(std::uint8_t(file[at + 2])) << 16 | std::uint32_t(std::uint8_t(file[at + 3])) << 24;
    };
    const auto put = [&](qsizetype at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    const std::uint32_t headerSize = word(14);
    std::int64_t tableBytes = 0;
    // The old 12-byte header has its bit count at offset 10 and table entries of three bytes, so 8
    // bits mean 256 * 3 = 768 bytes of table.
    if (headerSize == 12) {
        const int bitCount = std::uint8_t(file[14 + 10]) | std::uint8_t(file[14 + 11]) << 8;
        tableBytes = bitCount <= 8 ? (std::int64_t(1) << bitCount) * 3 : 0;
    } else if (headerSize >= 40 && std::int64_t(headerSize) <= std::int64_t(size)) {
        const int bitCount = std::uint8_t(file[14 + 14]) | std::uint8_t(file[14 + 15]) << 8;
        const std::uint32_t compression = word(14 + 16);
        const std::uint32_t used = word(14 + 32);
        // A stated colour count wins, also above 8 bits, where a table may still stand before the
        // rows. Zero means the full table: 4 bits give 16 entries, or 64 bytes.
        const std::int64_t colours = used ? std::int64_t(used) : (bitCount <= 8 ? std::int64_t(1) << bitCount : 0);
        tableBytes = colours * 4;
        // Longer headers hold the masks within themselves, so only the 40-byte one needs the extra
        // 12 bytes.
        if (headerSize == 40 && compression == 3) // bit fields: three masks after the header
            tableBytes += 12;
    } else {
        return kDamaged;
    }
    // Summed in 64 bits because the colour count comes from the block and, times four, can exceed
    // 32 bits. A 40-byte header with a full 8-bit table puts the rows at 14 + 40 + 1024 = 1078.
    const std::int64_t rowsAt = 14 + std::int64_t(headerSize) + tableBytes;
    if (rowsAt > std::int64_t(file.size()))
        return kDamaged;
    file[0] = 'B';
    file[1] = 'M';
    // The size fits the 32-bit field, since blocks over kMaxFileBytes (2^30) were refused above.
    put(2, std::uint32_t(file.size()));
    put(10, std::uint32_t(rowsAt));
    QImage picture;
    // Unlike in Load, no reduction factor comes back, so the resolution is taken undivided and the
    // factor is set to 1.
    const int fault = ImagingReadFault(PictureFiles::Read(file, qsizetype(kMaxPixels), picture, m_bKeepPalette));
    if (fault != kOk)
        return fault;
    const PictureFiles::Density density = PictureFiles::ReadDensity(file);
    TakeDecoded(std::move(picture), file);
    m_xRes = ImagingClampDpi(density.x);
    m_yRes = ImagingClampDpi(density.y);
    m_nReducedBy = 1;
    m_nFileBits = 0;
    return kOk;
}

HGLOBAL CImagingControl::GetDIB() const {
    if (m_picture.isNull())
        return nullptr;
    const int width = m_picture.width(), height = m_picture.height();
    if (IsIndexed()) {
        const int bits = ImagingDibBits(m_nIndexedBits);
        const int entries = 1 << bits;
        // DIB rows are padded to a multiple of four bytes: 10 pixels at 4 bits are 40 bits and
        // take 8 bytes.
        const std::int64_t rowBytes = ((std::int64_t(width) * bits + 31) / 32) * 4;
        const std::int64_t tableAt = 40, rowsAt = tableAt + 4 * entries;
        // The zero fill is relied on: the pixels are OR-ed in below, and the row padding, the
        // unused table entries and the header fields not written must be zero.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(rowsAt + rowBytes * height));
        auto* out = block ? static_cast<std::uint8_t*>(GlobalLock(block)) : nullptr;
        if (!out) {
            if (block)
                GlobalFree(block);
            return nullptr;
        }
        const auto put = [out](std::int64_t at, std::uint32_t value) {
            for (int i = 0; i < 4; ++i)
                out[at + i] = std::uint8_t(value >> (8 * i));
        };
        put(0, 40);
        put(4, std::uint32_t(width));
        put(8, std::uint32_t(height));
        // One plane, then the bit count. Both are 16-bit fields whose high bytes stay zero from
        // the allocation.
        out[12] = 1;
        out[14] = std::uint8_t(bits);
        put(20, std::uint32_t(rowBytes * height));
        put(24, m_xRes > 0 ? std::uint32_t(std::lround(Units::PerInchToPerMetre(m_xRes))) : 0);
        put(28, m_yRes > 0 ? std::uint32_t(std::lround(Units::PerInchToPerMetre(m_yRes))) : 0);
        const QList<QRgb> colours = m_picture.colorTable();
        const int used = int(std::min<qsizetype>(colours.size(), entries));
        put(32, 0); // the whole table, as many entries as the depth holds
        // Table entries are stored blue, green, red and a reserved byte that stays zero.
        for (int i = 0; i < used; ++i) {
            out[tableAt + 4 * i] = std::uint8_t(qBlue(colours[i]));
            out[tableAt + 4 * i + 1] = std::uint8_t(qGreen(colours[i]));
            out[tableAt + 4 * i + 2] = std::uint8_t(qRed(colours[i]));
        }
        const int mask = entries - 1;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* src = m_picture.constScanLine(y);
            // A positive height means bottom-up rows, so the top row of the picture goes last in
            // the block.
            std::uint8_t* dst = out + rowsAt + rowBytes * (height - 1 - y);
            for (int x = 0; x < width; ++x) {
                // An index the table does not hold shows its first colour.
                const int index = src[x] < used ? (src[x] & mask) : 0;
                const std::int64_t bit = std::int64_t(x) * bits;
                // The leftmost pixel takes the highest bits of its byte. At 4 bits, x = 0 is
                // shifted by 4 and x = 1 by 0; at 1 bit, x = 3 is shifted by 4.
                dst[bit / 8] |= std::uint8_t(index << (8 - bits - bit % 8));
            }
        }
        GlobalUnlock(block);
        return block;
    }
    // The same four-byte padding: 5 pixels are 120 bits and take 16 bytes instead of 15.
    const std::int64_t stride = ((std::int64_t(width) * 24 + 31) / 32) * 4;
    const std::int64_t bytes = 40 + stride * height;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(bytes));
    if (!block)
        return nullptr;
    auto* out = static_cast<std::uint8_t*>(GlobalLock(block));
    if (!out) {
        GlobalFree(block);
        return nullptr;
    }
    const auto put32 = [out](int at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = std::uint8_t(value >> (8 * i));
    };
    put32(0, 40);
    put32(4, std::uint32_t(width));
    put32(8, std::uint32_t(height)); // bottom-up rows
    out[12] = 1;
    out[14] = 24;
    put32(20, std::uint32_t(stride * height));
    put32(24, m_xRes > 0 ? std::uint32_t(std::lround(Units::PerInchToPerMetre(m_xRes))) : 0);
    put32(28, m_yRes > 0 ? std::uint32_t(std::lround(Units::PerInchToPerMetre(m_yRes))) : 0);
    if (m_picture.format() == QImage::Format_RGB888) {
        // The working layout: the rows only change their byte order and direction.
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* src = m_picture.constScanLine(y);
            std::uint8_t* dst = out + 40 + stride * (height - 1 - y);
            for (int x = 0; x < width; ++x) {
                // Format_RGB888 stores red first, while a 24-bit DIB stores blue first, so the
                // outer two bytes change places.
                dst[3 * x] = src[3 * x + 2];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x];
            }
        }
        GlobalUnlock(block);
        return block;
    }
    // Transparent parts show white paper, as when the picture is converted to 24 bits.
    QImage opaque = m_picture;
    // Without an alpha channel the copy merely shares the held pixels, and nothing is painted.
    if (m_picture.hasAlphaChannel()) {
        opaque = QImage(m_picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        // Drawing blends by alpha, so a half transparent black pixel comes out mid-grey.
        QPainter painter(&opaque);
        painter.drawImage(0, 0, m_picture);
    }
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        std::uint8_t* dst = out + 40 + stride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            dst[3 * x] = std::uint8_t(qBlue(row[x]));
            dst[3 * x + 1] = std::uint8_t(qGreen(row[x]));
            dst[3 * x + 2] = std::uint8_t(qRed(row[x]));
        }
    }
    // The block is handed over unlocked, and from here on the caller has to free it.
    GlobalUnlock(block);
    return block;
}

int CImagingControl::Flip() {
    if (m_picture.isNull())
        return kNoPicture;
    // The arguments are horizontal, then vertical: rows change places and columns stay. The
    // resolution is not affected.
    m_picture = m_picture.mirrored(false, true);
    return kOk;
}

int CImagingControl::Rotate(long hundredths, int /*flags*/, COLORREF /*fill*/) {
    if (m_picture.isNull())
        return kNoPicture;
    if (hundredths % 9000 != 0)
        return kBadArgument;
    // The remainder of a negative number is negative in C++, hence the added 4: -9000 gives -1 and
    // then 3, the same as 27000. A full turn and more wraps as well: 45000 gives 1.
    const long quarter = ((hundredths / 9000) % 4 + 4) % 4;
    if (quarter == 0)
        return kOk;
    // Qt turns whole quarters exactly, without resampling.
    const QImage turned = m_picture.transformed(QTransform().rotate(90.0 * double(quarter)));
    if (turned.isNull())
        return kNoMemory;
    m_picture = turned;
    // After an odd number of quarters the old rows are columns, so the two resolutions must change
    // places to keep the printed proportions.
    if (quarter % 2 == 1)
        std::swap(m_xRes, m_yRes);
    return kOk;
}

int CImagingControl::Size(float width, float height, short flags) {
    if (m_picture.isNull())
        return kNoPicture;
    // The negated tests refuse NaN, and the upper limits are checked while the values are still
    // floats, so the casts below stay in range. Fractions are cut off: 100.9 becomes 100.
    if (!(width >= 1.0f) || !(height >= 1.0f) || width > float(kMaxSide) || height > float(kMaxSide))
        return kBadArgument;
    const int w = int(width), h = int(height);
    if (std::int64_t(w) * h > kMaxPixels)
        return kTooLarge;
    if (!(flags & kResizeSmooth)) {
        // The nearest pixel, in the picture's own layout: indexes stay indexes.
        QImage scaled(w, h, m_picture.format());
        if (scaled.isNull())
            return kNoMemory;
        scaled.setColorTable(m_picture.colorTable());
        scaled.setDotsPerMeterX(m_picture.dotsPerMeterX());
        scaled.setDotsPerMeterY(m_picture.dotsPerMeterY());
        // Whole bytes per pixel (1, 3 or 4 in the working layouts), which lets one loop copy them
        // all without looking at colours.
        const int bytes = m_picture.depth() / 8;
        const int pw = m_picture.width(), ph = m_picture.height();
        // The source column is the same for each row, so it is worked out once. Doubling keeps the
        // pixel centre in whole numbers: from 4 columns to 2, x = 0 takes column 4 / 4 = 1 and x =
        // 1 takes 12 / 4 = 3. The result stays below the source width, since 2x + 1 is less than
        // 2w.
        std::vector<int> columns(static_cast<size_t>(w));
        for (int x = 0; x < w; ++x)
            columns[size_t(x)] = int((std::int64_t(x) * 2 + 1) * pw / (std::int64_t(w) * 2));
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* in = m_picture.constScanLine(int((std::int64_t(y) * 2 + 1) * ph / (std::int64_t(h) * 2)));
            std::uint8_t* out = scaled.scanLine(y);
            for (int x = 0; x < w; ++x)
                std::memcpy(out + x * bytes, in + columns[size_t(x)] * bytes, size_t(bytes));
        }
        m_picture = std::move(scaled);
        return kOk;
    }
    // Averaging indexes would give unrelated colours, so an indexed picture becomes colour words
    // first and does not return to a palette.
    QImage source = IsIndexed() ? m_picture.convertToFormat(QImage::Format_RGB32) : m_picture;
    const QImage scaled = source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return kNoMemory;
    // Smooth scaling may answer in another format, such as premultiplied alpha, which the pixel
    // loops elsewhere would misread. The stored resolution stays as it was.
    m_picture = scaled.format() == source.format() ? scaled : scaled.convertToFormat(source.format());
    return kOk;
}

int CImagingControl::Fade(short amount) {
    if (m_picture.isNull())
        return kNoPicture;
    if (amount < 0 || amount > 1000)
        return kBadArgument;
    if (amount == 0)
        return kOk;
    std::uint8_t table[256];
    // Whole-number division cuts the fraction off, so the result can be one lower than Brightness
    // gives: 100 at amount 500 becomes 100 + 77 = 177 here and 178 there. At 1000 every value
    // becomes 255.
    for (int c = 0; c < 256; ++c)
        table[c] = std::uint8_t(c + (255 - c) * amount / 1000);
    // For an indexed picture the table alone changes, so the pixels and the number of entries stay
    // the same.
    if (IsIndexed()) {
        QList<QRgb> colours = m_picture.colorTable();
        for (QRgb& c : colours)
            c = qRgba(table[qRed(c)], table[qGreen(c)], table[qBlue(c)], qAlpha(c));
        m_picture.setColorTable(colours);
        return kOk;
    }
    if (m_picture.format() == QImage::Format_RGB888) {
        for (int y = 0; y < m_picture.height(); ++y) {
            std::uint8_t* row = m_picture.scanLine(y);
            for (int i = 0; i < m_picture.width() * 3; ++i)
                row[i] = table[row[i]];
        }
        return kOk;
    }
    // 32-bit words keep their alpha; only the three colour channels are lightened.
    for (int y = 0; y < m_picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_picture.scanLine(y));
        for (int x = 0; x < m_picture.width(); ++x)
            row[x] = qRgba(table[qRed(row[x])], table[qGreen(row[x])], table[qBlue(row[x])], qAlpha(row[x]));
    }
    return kOk;
}

int CImagingControl::ColorRes(int bits, int /*palette*/, int /*dither*/, int /*colors*/) {
    if (m_picture.isNull())
        return kNoPicture;
    if (bits != 24)
        return kUnsupported;
    // Already 24 bits, so there is nothing to flatten and the pixels are not copied again.
    if (m_picture.format() == QImage::Format_RGB888)
        return kOk;
    QImage opaque(m_picture.size(), QImage::Format_RGB32);
    if (opaque.isNull())
        return kNoMemory;
    opaque.fill(Qt::white);
    {
        // The inner block ends the painter before the image it paints on is read by the
        // conversion.
        QPainter painter(&opaque);
        painter.drawImage(0, 0, m_picture);
    }
    QImage converted = opaque.convertToFormat(QImage::Format_RGB888);
    if (converted.isNull())
        return kNoMemory;
    // The new image was made from scratch and does not carry the old one's resolution, so it is
    // copied over before the picture is replaced.
    converted.setDotsPerMeterX(m_picture.dotsPerMeterX());
    converted.setDotsPerMeterY(m_picture.dotsPerMeterY());
    m_picture = std::move(converted);
    return kOk;
}

long CImagingControl::GetColorCount() const {
    if (m_picture.isNull())
        return 0;
    // One bit for each of the 2^24 colours.
    std::vector<std::uint64_t> seen(std::size_t(1) << 18, 0);
    long count = 0;
    // The upper 18 bits pick the word and the lower 6 the bit in it: colour 65 is bit 1 of word 1.
    // The value must stay below 2^24, which is why the alpha byte is masked off wherever a QRgb is
    // passed.
    const auto note = [&](std::uint32_t rgb) {
        std::uint64_t& word = seen[rgb >> 6];
        const std::uint64_t bit = std::uint64_t(1) << (rgb & 63);
        if (!(word & bit)) {
            word |= bit;
            ++count;
        }
    };
    if (IsIndexed()) {
        // The colours of the indexes in use.
        const QList<QRgb> colours = m_picture.colorTable();
        // Marking indexes first means that table entries no pixel uses are not counted; two used
        // entries of the same colour still count once through the bit set.
        bool used[256] = {};
        for (int y = 0; y < m_picture.height(); ++y) {
            const std::uint8_t* row = m_picture.constScanLine(y);
            for (int x = 0; x < m_picture.width(); ++x)
                used[row[x]] = true;
        }
        // An index beyond the table shows its first colour, as the packed DIB writes it.
        for (int i = 0; i < 256; ++i)
            if (used[i])
                note(i < colours.size() ? colours[i] & 0xFFFFFFu : colours.isEmpty() ? 0u : colours[0] & 0xFFFFFFu);
        return count;
    }
    for (int y = 0; y < m_picture.height(); ++y) {
        if (m_picture.format() == QImage::Format_RGB888) {
            const std::uint8_t* row = m_picture.constScanLine(y);
            for (int x = 0; x < m_picture.width(); ++x)
                note(std::uint32_t(row[3 * x]) << 16 | std::uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2]);
        } else {
            // With alpha masked off, pixels that differ only in transparency count as one colour.
            const auto* row = reinterpret_cast<const QRgb*>(m_picture.constScanLine(y));
            for (int x = 0; x < m_picture.width(); ++x)
                note(row[x] & 0xFFFFFFu);
        }
    }
    return count;
}

BOOL CImagingControl::IsScannerAvailable() const {
    // The pointer is tested first, so a holder without a source simply answers no.
    return m_pScanner && m_pScanner->IsAvailable();
}

int CImagingControl::SelectSource() {
    return m_pScanner ? m_pScanner->SelectSource() : kUnsupported;
}

int CImagingControl::Acquire() {
    if (!m_pScanner)
        return kUnsupported;
    QImage picture;
    short xRes = 0, yRes = 0;
    // The scan goes into local variables, so a cancelled or failed one leaves the held picture and
    // its resolution alone; the source's own code is passed on.
    const int result = m_pScanner->Acquire(picture, xRes, yRes);
    if (result != kOk)
        return result;
    // What a device hands over is outside input like a file: held to the same limits.
    if (picture.isNull())
        return kDamaged;
    // SetPicture applies the size limits, converts to a working layout and resets the reduction
    // and file depth.
    return SetPicture(picture, xRes, yRes);
}
