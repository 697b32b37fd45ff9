/*
 * Translates between clipboard handles and QMimeData in both directions. Offer copies a handle's
 * data into a BlockMimeData twice over: as exact bytes for this program and, where a conversion
 * exists, as text, image, URLs or a type of our own for others. Offers, Formats and Take work on
 * any QMimeData; they look for a BlockMimeData first and then fall back to the common forms,
 * converting between the two text formats and the two picture formats. Sizes are compared with
 * kMaxForeignBlock or the pixel limit before a result block is allocated. Nothing here keeps a
 * caller's handle.
 */
#include "platform/ui/clipboard/internal/MimeFormats.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/core/strings/CodePage.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/imaging/PictureFiles.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/clipboard/internal/ClipboardFormats.h"
#include "platform/ui/dragdrop/internal/FileList.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

const QString kUriList = QStringLiteral("text/uri-list");

// The bytes of a block, all of them.
QByteArray MimeBlockBytes(HGLOBAL block) {
    const SIZE_T size = GlobalSize(block);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    // A block that cannot be locked also gives an empty array; Offer tells it from a block of no
    // bytes by asking for the size again.
    if (!bytes)
        return QByteArray();
    QByteArray copy(bytes, qsizetype(size));
    GlobalUnlock(block);
    return copy;
}

HGLOBAL MimeBlockOf(const char* bytes, size_t size) {
    if (size > kMaxForeignBlock)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return nullptr;
    // A block of no bytes is a valid answer and has nothing to copy, so it is not locked.
    if (size > 0) {
        std::memcpy(GlobalLock(block), bytes, size);
        GlobalUnlock(block);
    }
    return block;
}

HGLOBAL MimeBlockOf(const QByteArray& bytes) {
    return MimeBlockOf(bytes.constData(), size_t(bytes.size()));
}

// Text of a block up to its first zero, never past its end.
QString TextOfNarrow(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\0');
    const std::string_view text(bytes.constData(), size_t(end < 0 ? bytes.size() : end));
    const std::u16string wide = CodePage::ToUtf16Lossy(text);
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
}

QString TextOfWide(const QByteArray& bytes) {
    std::u16string wide;
    // Units are put together low byte first, which needs no alignment of the data. The condition
    // leaves out an odd last byte: 41 00 42 00 43 gives "AB".
    for (qsizetype at = 0; at + 1 < bytes.size(); at += 2) {
        const char16_t unit = char16_t(BYTE(bytes[at]) | BYTE(bytes[at + 1]) << 8);
        if (unit == 0)
            break;
        wide += unit;
    }
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
}

QImage PictureOfBitmap(HBITMAP bitmap) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // With no buffer, GetDIBits just fills in the header, which gives the size to allocate for the
    // real copy below.
    if (!GetDIBits(nullptr, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS))
        return QImage();
    const int width = info.bmiHeader.biWidth;
    const int height = info.bmiHeader.biHeight < 0 ? -info.bmiHeader.biHeight : info.bmiHeader.biHeight;
    if (width <= 0 || height <= 0)
        return QImage();
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return QImage();
    // At 32 bits a DIB row is exactly width * 4 bytes with no padding, the same as a line of
    // Format_RGB32, so the rows can be written straight into the picture's memory.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biHeight = -height; // rows from the top, as the picture keeps them
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biClrUsed = 0;
    // Fewer rows than asked for counts as failure, so a partly filled picture is not passed on.
    if (GetDIBits(nullptr, bitmap, 0, UINT(height), picture.bits(), &info, DIB_RGB_COLORS) != height)
        return QImage();
    return picture;
}

bool IsText(UINT format) {
    return format == CF_TEXT || format == CF_UNICODETEXT;
}

bool IsPicture(UINT format) {
    return format == CF_DIB || format == CF_BITMAP;
}

// The files of the data's URL list; none when the list is above the bound.
std::vector<std::string> FilesOf(const QMimeData& mime) {
    // The raw list is measured before it is parsed into URLs and paths.
    if (!mime.hasUrls() || mime.data(kUriList).size() > qsizetype(kMaxForeignBlock))
        return {};
    return FileList::FromUrls(mime.urls());
}

// A picture file of another program, decoded only when its size, read from its header first, is
// within the pixels every picture from outside may have; none when it is larger or damaged.
QImage BoundedPicture(const QByteArray& bytes, const QByteArray& format) {
    if (bytes.size() > qsizetype(kMaxForeignBlock))
        return QImage();
    QImage picture;
    switch (PictureFiles::Read(bytes, PictureFiles::kMaxPixels, picture)) {
    case PictureFiles::Fault::None:
        return picture;
    case PictureFiles::Fault::NotAPicture:
        break; // another kind than our reader's: Qt's reader of it, bounded the same way
    default:
        return QImage();
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    // The product is taken in 64 bits: 65536 by 65536 would not fit an int and could slip under
    // the limit.
    if (!size.isValid() || size.width() <= 0 || size.height() <= 0 ||
        qint64(size.width()) * size.height() > qint64(PictureFiles::kMaxPixels))
        return QImage();
    // The decoded size must match the header's, since the limit was applied to the header's.
    if (!reader.read(&picture) || picture.width() != size.width() || picture.height() != size.height())
        return QImage();
    return picture;
}

QImage PictureOf(const QMimeData& mime) {
    // Sources are tried from most to least exact. The cast succeeds for data this process put out
    // itself, and then no picture file needs decoding: the bitmap as offered comes first, then the
    // DIB's own bytes.
    if (const auto* ours = dynamic_cast<const MimeFormats::BlockMimeData*>(&mime)) {
        if (const QImage* picture = ours->ExactPicture())
            return *picture;
        if (const QByteArray* dib = ours->Exact(CF_DIB))
            return MimeFormats::PictureOfPackedDib(*dib);
    }
    // Another program's picture comes as the bytes of a picture file: read with a bound, never
    // by the decoder whatever it holds.
    const QStringList formats = mime.formats();
    // The first type found decides: if its bytes cannot be read the answer is a null picture, and
    // the next type is not tried. Dropping the six characters of "image/" leaves the format name
    // for Qt's reader, such as "png".
    for (const char* preferred : {"image/png", "image/bmp", "image/x-bmp", "image/jpeg"})
        if (formats.contains(QLatin1String(preferred)))
            return BoundedPicture(mime.data(QLatin1String(preferred)), QByteArray(preferred).mid(6));
    for (const QString& format : formats)
        if (format.startsWith(QLatin1String("image/")))
            return BoundedPicture(mime.data(format), format.mid(6).toLatin1());
    // A picture of this process handed over as an image already made.
    if (!mime.hasImage())
        return QImage();
    const QImage picture = qvariant_cast<QImage>(mime.imageData());
    if (qint64(picture.width()) * picture.height() > qint64(PictureFiles::kMaxPixels))
        return QImage();
    return picture;
}

// Bytes a picture takes as 32-bit pixels, the most any of its forms needs.
qint64 PictureBytes(const QImage& picture) {
    // Worked out in 64 bits for the same reason as the pixel count. A picture of 1000 by 1000
    // counts as 4,000,064 bytes.
    return qint64(picture.width()) * picture.height() * 4 + 64;
}

// Writes the low byte first, as the BMP file header needs on any machine: 1078 (0x436) becomes 36
// 04 00 00.
void PutWord(QByteArray& out, DWORD value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char(BYTE(value >> shift)));
}

// Does no range check: the caller must know that four bytes exist from the position on.
DWORD DibWord(const QByteArray& bytes, qsizetype at) {
    return DWORD(BYTE(bytes[at])) | DWORD(BYTE(bytes[at + 1])) << 8 | DWORD(BYTE(bytes[at + 2])) << 16 |
           DWORD(BYTE(bytes[at + 3])) << 24;
}

} // namespace

namespace MimeFormats {

// Formats may be offered in either order with the same result for others: wide text replaces
// narrow text and a bitmap replaces a DIB's picture, but not the other way round. When it answers
// false, the format is not added to the order.
bool BlockMimeData::Offer(UINT format, HANDLE data) {
    if (!data)
        return false;
    if (format == CF_BITMAP) {
        const QImage picture = PictureOfBitmap(static_cast<HBITMAP>(data));
        if (picture.isNull())
            return false;
        m_picture = picture;
        setImageData(picture);
    } else {
        auto* block = static_cast<HGLOBAL>(data);
        const QByteArray bytes = MimeBlockBytes(block);
        // Empty bytes from a block that has a size mean it could not be read. A block of size zero
        // is accepted as it is.
        if (bytes.isEmpty() && GlobalSize(block) != 0)
            return false;
        // Kept even when no form for other programs can be made below, so a taker in this program
        // still gets the data. Offering the format again replaces the bytes.
        m_exact[format] = bytes;
        if (format == CF_TEXT) {
            if (!m_exact.count(CF_UNICODETEXT))
                setText(TextOfNarrow(bytes));
        } else if (format == CF_UNICODETEXT) {
            setText(TextOfWide(bytes));
        } else if (format == CF_DIB) {
            const QImage picture = PictureOfPackedDib(bytes);
            if (!picture.isNull() && m_picture.isNull())
                setImageData(picture);
        } else if (format == CF_HDROP) {
            if (auto files = FileList::Read(std::string_view(bytes.constData(), size_t(bytes.size()))))
                setUrls(FileList::ToUrls(files->paths));
        } else if (auto name = ClipboardFormats::Name(format)) {
            setData(ClipboardFormats::MimeTypeOf(*name), bytes);
        }
    }
    // A format offered twice keeps its first place.
    if (std::find(m_order.begin(), m_order.end(), format) == m_order.end())
        m_order.push_back(format);
    return true;
}

// The pointer leads into the map and is good while this object lives. CF_BITMAP is not found here,
// because its picture is held in m_picture.
const QByteArray* BlockMimeData::Exact(UINT format) const {
    auto it = m_exact.find(format);
    return it == m_exact.end() ? nullptr : &it->second;
}

bool Offers(const QMimeData& mime, UINT format) {
    if (const auto* ours = dynamic_cast<const BlockMimeData*>(&mime))
        if (std::find(ours->Offered().begin(), ours->Offered().end(), format) != ours->Offered().end())
            return true;
    // Reached also for our own data, because a format not offered directly may still come from a
    // conversion: CF_TEXT alone also answers for CF_UNICODETEXT. Pictures are not decoded here, so
    // Take can still answer null after a yes.
    if (IsText(format))
        return mime.hasText();
    if (IsPicture(format))
        return mime.hasImage();
    if (format == CF_HDROP)
        return !FilesOf(mime).empty();
    if (auto name = ClipboardFormats::Name(format))
        return mime.hasFormat(ClipboardFormats::MimeTypeOf(*name));
    return false;
}

std::vector<UINT> Formats(const QMimeData& mime) {
    std::vector<UINT> formats;
    // Drops 0 and repeats, so the first mention fixes a format's place. Our own data offering just
    // CF_TEXT lists CF_TEXT first, and its text/plain then adds CF_UNICODETEXT.
    auto add = [&formats](UINT format) {
        if (format && std::find(formats.begin(), formats.end(), format) == formats.end())
            formats.push_back(format);
    };
    if (const auto* ours = dynamic_cast<const BlockMimeData*>(&mime))
        for (UINT format : ours->Offered())
            add(format);
    for (const QString& type : mime.formats()) {
        // This look-up can register a name, so listing the formats is enough to give a number to
        // one that another program of the suite offers.
        if (UINT registered = ClipboardFormats::FormatOfMimeType(type)) {
            add(registered);
        } else if (type == kUriList) {
            if (!FilesOf(mime).empty())
                add(CF_HDROP);
        } else if (type.startsWith(QLatin1String("text/plain"))) {
            // Either type stands for both formats of its pair, since Take converts to whichever is
            // asked for.
            add(CF_UNICODETEXT);
            add(CF_TEXT);
        } else if (type.startsWith(QLatin1String("image/")) || type == QLatin1String("application/x-qt-image")) {
            add(CF_DIB);
            add(CF_BITMAP);
        }
    }
    return formats;
}

HANDLE Take(const QMimeData& mime, UINT format) {
    // Our own data goes back byte for byte, including whatever followed a closing zero. CF_BITMAP
    // has no exact bytes and goes on to the picture branch.
    if (const auto* ours = dynamic_cast<const BlockMimeData*>(&mime))
        if (const QByteArray* exact = ours->Exact(format))
            return MimeBlockOf(*exact);
    if (IsText(format)) {
        if (!mime.hasText())
            return nullptr;
        const QString text = mime.text();
        // Two bytes a character at most, in either form, and the closing zero.
        if (qint64(text.size()) * 2 + 2 > qint64(kMaxForeignBlock))
            return nullptr;
        if (format == CF_UNICODETEXT) {
            // The size counts bytes, not characters: "AB" takes four, and the closing zero makes
            // six.
            QByteArray wide(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            wide.append(2, '\0');
            return MimeBlockOf(wide);
        }
        std::string narrow = CodePage::FromUtf16Lossy(std::u16string_view(
            reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
        // Added to the string itself so that size() counts it: "AB" gives a block of three bytes.
        narrow += '\0';
        return MimeBlockOf(narrow.data(), narrow.size());
    }
    if (IsPicture(format)) {
        const QImage picture = PictureOf(mime);
        // Tested before the bitmap or the DIB is made, so an oversized picture is not copied again
        // first.
        if (picture.isNull() || PictureBytes(picture) > qint64(kMaxForeignBlock))
            return nullptr;
        if (format == CF_BITMAP)
            return CreateBitmapFromImage(picture);
        return MimeBlockOf(PackedDibOfPicture(picture));
    }
    if (format == CF_HDROP) {
        const std::vector<std::string> paths = FilesOf(mime);
        if (paths.empty())
            return nullptr;
        FileList::Files files;
        files.paths = paths;
        return FileList::MakeBlock(files);
    }
    if (auto name = ClipboardFormats::Name(format)) {
        const QString type = ClipboardFormats::MimeTypeOf(*name);
        if (!mime.hasFormat(type))
            return nullptr;
        const QByteArray bytes = mime.data(type);
        return MimeBlockOf(bytes); // refused above the bound
    }
    return nullptr;
}

// Works out where the rows begin, puts a file header in front and lets Qt's BMP reader do the
// rest.
QImage PictureOfPackedDib(const QByteArray& dib) {
    // A picture file of the reader's own kind is the block with a 14-byte file header in front,
    // which says where the rows begin: after the header, its colour masks and its colour table.
    if (dib.size() < 12)
        return QImage();
    const DWORD headerSize = DibWord(dib, 0);
    qint64 tableBytes = 0;
    // The old 12-byte header has no colour count, and its table entries take three bytes. At 4
    // bits that is 16 * 3 = 48 bytes, so the rows begin at 14 + 12 + 48 = 74.
    if (headerSize == 12) {
        const int bitCount = BYTE(dib[10]) | BYTE(dib[11]) << 8;
        tableBytes = bitCount <= 8 ? (qint64(1) << bitCount) * 3 : 0;
    } else if (headerSize >= 40 && qint64(headerSize) <= dib.size()) {
        const int bitCount = BYTE(dib[14]) | BYTE(dib[15]) << 8;
        const DWORD compression = DibWord(dib, 16);
        const DWORD used = DibWord(dib, 32);
        // A count of zero means a full table for up to 8 bits and none above. An 8-bit DIB then
        // has 256 * 4 = 1024 bytes of table, and its rows begin at 14 + 40 + 1024 = 1078.
        const qint64 colours = used ? qint64(used) : (bitCount <= 8 ? qint64(1) << bitCount : 0);
        tableBytes = colours * 4;
        // The three masks follow a 40-byte header as separate words; longer headers hold them
        // inside, already counted in headerSize.
        if (headerSize == 40 && compression == BI_BITFIELDS)
            tableBytes += 12;
    } else {
        return QImage();
    }
    // The sum is 64-bit because the colour count comes from the data and four times it may not fit
    // 32 bits. A table reaching past the end is refused below.
    const qint64 rowsAt = 14 + qint64(headerSize) + tableBytes;
    if (rowsAt > 14 + qint64(dib.size()))
        return QImage();
    // The 14 bytes are "BM", the file's size, a reserved zero word and the offset of the rows.
    QByteArray file("BM");
    PutWord(file, DWORD(14 + dib.size()));
    PutWord(file, 0);
    PutWord(file, DWORD(rowsAt));
    file.append(dib);
    return QImage::fromData(file, "BMP");
}

QByteArray PackedDibOfPicture(const QImage& picture) {
    QImage opaque;
    if (picture.hasAlphaChannel()) {
        // What shows through a transparent pixel is white paper, not black.
        opaque = QImage(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        // The painter ends with this block, before the picture is saved.
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    } else {
        opaque = picture.convertToFormat(QImage::Format_RGB32);
    }
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    if (!opaque.save(&buffer, "BMP") || file.size() <= 14)
        return QByteArray();
    // A BMP file without its 14-byte file header is a packed DIB, the reverse of what
    // PictureOfPackedDib does.
    return file.mid(14);
}

} // namespace MimeFormats
