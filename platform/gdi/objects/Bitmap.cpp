/*
 * Makes bitmaps and moves pixels between a QImage and the byte layouts that callers expect.
 * MakeBitmap and FromLoader keep the pixels as 32-bit colours whatever the depth, and bitsPixel
 * records the depth the bitmap reports; a DIB section may instead hold 24-bit pixels or be stored
 * bottom-up. ReadDdbRows and WriteDdbRows convert the 16-bit aligned rows of device-dependent
 * bitmaps, while Dib::Decode and Dib::Encode serve the DIB functions. Class methods pass the
 * finished data to AttachNew and free functions to GdiHandles::Register, after which it is found
 * again through its handle.
 */
#include "platform/gdi/objects/Bitmap.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/AtomicFile.h"
#include "platform/core/files/SystemPath.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/dc/internal/DCData.h"
#include "platform/gdi/objects/internal/Dib.h"
#include "platform/gdi/objects/internal/GdiData.h"
#include "platform/gdi/objects/internal/Hooks.h"

#include <QBuffer>
#include <QByteArray>

#include <cstring>

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

namespace GdiHooks {
// Returns a reference so that a loader can be assigned through it. The local static is built on
// first use, so the initialisation order of source files does not matter.
BitmapLoader& TheBitmapLoader() {
    static BitmapLoader loader;
    return loader;
}
} // namespace GdiHooks

namespace {

// Larger pictures are refused rather than allocated: half a gigabyte of pixels.
constexpr qsizetype kMaxPixels = qsizetype(1) << 27;

// Bytes per row, rounded up to whole 16-bit words. Three pixels at 24 bits are 72 bits: (72 + 15)
// / 16 = 5 words, so 10 bytes.
qsizetype DdbStride(int width, int bitsPixel) {
    return ((qsizetype(width) * bitsPixel + 15) / 16) * 2;
}

// Black or white by the plain sum of the channels, out of 765. Grey 128 sums to 384 and turns
// white; grey 127 sums to 381 and turns black.
QRgb MonoOf(QRgb p) {
    return qRed(p) + qGreen(p) + qBlue(p) >= 384 ? 0xffffffffu : 0xff000000u;
}

// Builds a black bitmap, or returns null when it is too large or the image cannot be allocated. A
// width or height of zero or less is no error: it yields a 1 x 1 monochrome bitmap, so callers
// must take the size from the result and not from their arguments.
std::shared_ptr<BitmapData> MakeBitmap(int width, int height, int bitsPixel) {
    if (width <= 0 || height <= 0) {
        width = height = 1;
        bitsPixel = 1;
    }
    if (qsizetype(width) * height > kMaxPixels)
        return nullptr;
    auto bitmap = std::make_shared<BitmapData>();
    bitmap->image = QImage(width, height, QImage::Format_RGB32);
    if (bitmap->image.isNull())
        return nullptr;
    // A new QImage has undefined contents, so the black must be written explicitly; the top byte
    // is the opaque alpha of a QRgb.
    bitmap->image.fill(0xff000000);
    bitmap->bitsPixel = bitsPixel == 1 ? 1 : bitsPixel;
    return bitmap;
}

// The bitmap's pixels top-down, as 32-bit colours.
QImage TopDown(const BitmapData& bitmap) {
    // An image already in RGB32 comes back sharing the bitmap's pixels, without a copy. The flip
    // reverses the rows only, not the columns.
    QImage image = bitmap.image.convertToFormat(QImage::Format_RGB32);
    return bitmap.bottomUp ? image.mirrored(false, true) : image;
}

// Decodes device-dependent rows into the image, which must be RGB32 because each pixel is stored
// as a QRgb. Only rows that lie wholly within bytes are read: with a stride of 4, 10 bytes fill
// two rows and the last 2 are ignored.
void ReadDdbRows(BitmapData& bitmap, const BYTE* bits, qsizetype bytes) {
    const int w = bitmap.image.width(), h = bitmap.image.height();
    const qsizetype stride = DdbStride(w, bitmap.bitsPixel);
    for (int y = 0; y < h && qsizetype(y + 1) * stride <= bytes; ++y) {
        const BYTE* row = bits + qsizetype(y) * stride;
        // Input row 0 is the top of the picture, which a bottom-up section keeps in its last scan
        // line.
        auto* out = reinterpret_cast<QRgb*>(bitmap.image.scanLine(bitmap.bottomUp ? h - 1 - y : y));
        for (int x = 0; x < w; ++x) {
            switch (bitmap.bitsPixel) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 tests byte 1 with 0x80 >> 2, that
                // is 0x20.
                out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 0xffffffffu : 0xff000000u;
                break;
            case 16: {
                // Low byte first, five bits per channel, top bit ignored. Scaling by 255 / 31
                // spreads the values over the full range: 31 becomes 255 and 16 becomes 131.
                const int v = row[2 * x] | (row[2 * x + 1] << 8);
                out[x] = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
                break;
            }
            case 24:
                out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                break;
            case 32:
                out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
                break;
            // A depth without a case leaves the image as it was.
            default:
                return;
            }
        }
    }
}

// The reverse of ReadDdbRows; returns the bytes written. Unlike reading, writing may stop inside a
// row: with a stride of 4, room for 10 bytes takes two full rows and half of the third.
qsizetype WriteDdbRows(const BitmapData& bitmap, BYTE* bits, qsizetype bytes) {
    if (bitmap.bitsPixel != 1 && bitmap.bitsPixel != 16 && bitmap.bitsPixel != 24 && bitmap.bitsPixel != 32)
        return 0;
    const QImage image = TopDown(bitmap);
    const int w = image.width(), h = image.height();
    const qsizetype stride = DdbStride(w, bitmap.bitsPixel);
    std::vector<BYTE> row(static_cast<size_t>(stride));
    qsizetype written = 0;
    for (int y = 0; y < h && written < bytes; ++y) {
        // The monochrome case only sets bits and no case writes the padding, so without this the
        // previous row would show through.
        std::fill(row.begin(), row.end(), BYTE(0));
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = in[x];
            switch (bitmap.bitsPixel) {
            case 1:
                if (MonoOf(p) == 0xffffffffu)
                    row[size_t(x >> 3)] |= BYTE(0x80 >> (x & 7));
                break;
            case 16: {
                // Keeps the top five bits of each channel: 255 >> 3 = 31, so white becomes 0x7FFF.
                const int v = ((qRed(p) >> 3) << 10) | ((qGreen(p) >> 3) << 5) | (qBlue(p) >> 3);
                row[size_t(2 * x)] = BYTE(v);
                row[size_t(2 * x + 1)] = BYTE(v >> 8);
                break;
            }
            case 24:
                row[size_t(3 * x)] = BYTE(qBlue(p));
                row[size_t(3 * x + 1)] = BYTE(qGreen(p));
                row[size_t(3 * x + 2)] = BYTE(qRed(p));
                break;
            default:
                row[size_t(4 * x)] = BYTE(qBlue(p));
                row[size_t(4 * x + 1)] = BYTE(qGreen(p));
                row[size_t(4 * x + 2)] = BYTE(qRed(p));
                row[size_t(4 * x + 3)] = 0;
                break;
            }
        }
        const qsizetype n = std::min(stride, bytes - written);
        std::memcpy(bits + written, row.data(), size_t(n));
        written += n;
    }
    return written;
}

// Also false for a handle that names no device context, in which case CreateDIBitmap makes a
// 32-bit bitmap.
bool CompatibleIsMono(HDC dc) {
    std::shared_ptr<DCData> data = DCHandles::Find(dc);
    return data && data->mono;
}

// Null when no loader is registered, the loader returns no image or the picture is too large;
// AttachNew turns that null into FALSE.
std::shared_ptr<BitmapData> FromLoader(UINT id, const char* name) {
    GdiHooks::BitmapLoader& loader = GdiHooks::TheBitmapLoader();
    if (!loader)
        return nullptr;
    QImage image = loader(id, name);
    if (image.isNull() || qsizetype(image.width()) * image.height() > kMaxPixels)
        return nullptr;
    auto bitmap = std::make_shared<BitmapData>();
    // Asked of the loaded image, because after the conversion below it is RGB32 and its original
    // depth can no longer be told.
    const bool mono = image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
    bitmap->image = image.convertToFormat(QImage::Format_RGB32);
    bitmap->bitsPixel = mono ? 1 : 32;
    return bitmap;
}

} // namespace

CBitmap* CBitmap::FromHandle(HBITMAP handle) {
    return static_cast<CBitmap*>(CGdiObject::FromHandle(handle));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits) {
    if (planes != 1 || bitsPixel == 0 || bitsPixel > 32)
        return FALSE;
    auto bitmap = MakeBitmap(width, height, int(bitsPixel));
    if (!bitmap)
        return FALSE;
    // The byte count follows the bitmap that was made, not the arguments: a width of 0 gives a 1 x
    // 1 monochrome bitmap, for which 2 bytes are read.
    if (bits)
        ReadDdbRows(*bitmap, static_cast<const BYTE*>(bits),
                    DdbStride(bitmap->image.width(), bitmap->bitsPixel) * bitmap->image.height());
    return AttachNew(bitmap);
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bitmap) {
    return bitmap ? CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel,
                                 bitmap->bmBits)
                  : FALSE;
}

// The depth stays 32 without a context or when its handle is not found. If MakeBitmap fails, its
// null reaches AttachNew, which answers FALSE.
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    const HDC handle = dc ? dc->GetSafeHdc() : nullptr;
    int bitsPixel = 32;
    if (handle) {
        if (CompatibleIsMono(handle))
            bitsPixel = 1;
        else if (std::shared_ptr<DCData> data = DCHandles::Find(handle))
            bitsPixel = data->caps.bitsPixel;
    }
    return AttachNew(MakeBitmap(width, height, bitsPixel));
}

// The loader takes both an id and a name: this overload passes a null name, the one below passes
// id 0.
BOOL CBitmap::LoadBitmap(UINT resourceId) {
    return AttachNew(FromLoader(resourceId, nullptr));
}

BOOL CBitmap::LoadBitmap(LPCTSTR resourceName) {
    return resourceName ? AttachNew(FromLoader(0, resourceName)) : FALSE;
}

int CBitmap::GetBitmap(BITMAP* bitmap) const {
    return bitmap ? GetObject(int(sizeof(BITMAP)), bitmap) : 0;
}

DWORD CBitmap::GetBitmapBits(DWORD count, LPVOID bits) const {
    auto bitmap = GdiHandles::FindAs<BitmapData>(m_hObject, OBJ_BITMAP);
    if (!bitmap || !bits)
        return 0;
    return DWORD(WriteDdbRows(*bitmap, static_cast<BYTE*>(bits), qsizetype(count)));
}

DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) {
    auto bitmap = GdiHandles::FindAs<BitmapData>(m_hObject, OBJ_BITMAP);
    // ReadDdbRows writes QRgb values, so a 24-bit section, whose image is BGR888, is refused here.
    if (!bitmap || !bits || bitmap->image.format() != QImage::Format_RGB32)
        return 0;
    const qsizetype full = DdbStride(bitmap->image.width(), bitmap->bitsPixel) * bitmap->image.height();
    ReadDdbRows(*bitmap, static_cast<const BYTE*>(bits), std::min<qsizetype>(count, full));
    return DWORD(std::min<qsizetype>(count, full));
}

// The dimension is a pair of numbers kept beside the pixels; setting it does not resize the image.
CSize CBitmap::SetBitmapDimension(int width, int height) {
    auto bitmap = GdiHandles::FindAs<BitmapData>(m_hObject, OBJ_BITMAP);
    if (!bitmap)
        return CSize(0, 0);
    const CSize old(bitmap->dimension);
    bitmap->dimension = SIZE{width, height};
    return old;
}

CSize CBitmap::GetBitmapDimension() const {
    auto bitmap = GdiHandles::FindAs<BitmapData>(m_hObject, OBJ_BITMAP);
    return bitmap ? CSize(bitmap->dimension) : CSize(0, 0);
}

BOOL CBitmap::SaveAsPng(const CString& path) const {
    auto bitmap = GdiHandles::FindAs<BitmapData>(m_hObject, OBJ_BITMAP);
    if (!bitmap)
        return FALSE;
    std::string systemPath;
    // A path that cannot be converted is reported as FALSE, so callers need not expect the
    // exception.
    try {
        systemPath = ToSystemPath(path);
    } catch (const CException&) {
        return FALSE;
    }
    // Encoding into memory first means that a failed encoding never reaches the file.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!TopDown(*bitmap).save(&buffer, "PNG"))
        return FALSE;
    return WriteFileAtomically(systemPath, encoded.constData(), size_t(encoded.size())) == 0 ? TRUE : FALSE;
}

// Allocates the pixel memory, wraps a QImage around it without copying and gives the caller the
// same address, so writes through *bits change the image directly. That requires a layout QImage
// can use as it stands: uncompressed 24-bit, or 32-bit with the masks tested below. Other formats,
// core headers and a non-null section give null.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE section, DWORD) {
    // Cleared first so that each failure below leaves the caller with a null pointer.
    if (bits)
        *bits = nullptr;
    Dib::Format format;
    if (section || !Dib::Parse(info, format) || format.core)
        return nullptr;
    const bool standard32 = format.bitCount == 32 && format.masks[0] == 0x00FF0000 &&
                            format.masks[1] == 0x0000FF00 && format.masks[2] == 0x000000FF;
    if (!(format.bitCount == 24 && format.compression == BI_RGB) && !standard32)
        return nullptr;
    auto bitmap = std::make_shared<BitmapData>();
    const qsizetype bytes = format.stride * format.height;
    // The trailing parentheses zero the memory, so a new section starts black; nothrow makes a
    // failed allocation a null that is tested next.
    bitmap->dibStorage.reset(new (std::nothrow) uchar[size_t(bytes)]());
    if (!bitmap->dibStorage)
        return nullptr;
    bitmap->image = QImage(bitmap->dibStorage.get(), format.width, format.height, format.stride,
                           format.bitCount == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
    if (bitmap->image.isNull())
        return nullptr;
    bitmap->dibBits = bitmap->dibStorage.get();
    bitmap->dibStride = int(format.stride);
    // The rows stay in the order the header asked for; TopDown and ReadDdbRows consult this flag
    // to turn them.
    bitmap->bottomUp = format.bottomUp;
    bitmap->bitsPixel = format.bitCount;
    if (bits)
        *bits = bitmap->dibBits;
    return static_cast<HBITMAP>(GdiHandles::Register(bitmap));
}

// The size comes from header and the pixels from info; when both are used they must agree, or no
// bitmap is created. The result is monochrome for a monochrome context and 32-bit otherwise,
// whatever the depth of the DIB.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (!header)
        return nullptr;
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    auto bitmap = MakeBitmap(header->biWidth, height, CompatibleIsMono(dc) ? 1 : 32);
    if (!bitmap)
        return nullptr;
    if ((init & CBM_INIT) && bits && info) {
        Dib::Format format;
        if (!Dib::Parse(info, format) || format.width != bitmap->image.width() ||
            format.height != bitmap->image.height())
            return nullptr;
        std::shared_ptr<DCData> data = DCHandles::Find(dc);
        const auto& palette =
            data && data->s.palette ? data->s.palette->entries : GdiHandles::DefaultPaletteEntries();
        bitmap->image = Dib::Decode(format, bits, usage, palette, 0, format.height);
        // Decoding gives full colours, while a monochrome bitmap must hold only black and white.
        if (bitmap->Mono())
            for (int y = 0; y < bitmap->image.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(bitmap->image.scanLine(y));
                for (int x = 0; x < bitmap->image.width(); ++x)
                    row[x] = MonoOf(row[x]);
            }
    }
    return static_cast<HBITMAP>(GdiHandles::Register(bitmap));
}

// Works in three ways. A biBitCount of 0 asks for a description and fills in the header; a given
// format with null bits sets only biSizeImage; otherwise the rows are encoded into bits. The first
// two return the full height.
int GetDIBits(HDC, HBITMAP handle, UINT start, UINT count, void* bits, BITMAPINFO* info, UINT) {
    auto bitmap = GdiHandles::FindAs<BitmapData>(handle, OBJ_BITMAP);
    if (!bitmap || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    const int w = bitmap->image.width(), ht = bitmap->image.height();
    if (h.biBitCount == 0) {
        h.biWidth = w;
        h.biHeight = ht;
        h.biPlanes = 1;
        h.biBitCount = WORD(bitmap->bitsPixel == 1 ? 1 : (bitmap->bitsPixel == 24 ? 24 : 32));
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(Dib::Stride(w, h.biBitCount) * ht);
        h.biClrUsed = 0;
        return ht;
    }
    Dib::Format format;
    if (!Dib::Parse(info, format) || format.width != w || format.height != ht)
        return 0;
    h.biSizeImage = DWORD(format.stride * format.height);
    if (!bits)
        return ht;
    // Tested before the unsigned subtraction below, which would wrap. Of 10 rows, start 8 and
    // count 5 give min(5, 2) = 2.
    if (start >= UINT(ht))
        return 0;
    const int rows = int(std::min<UINT>(count, UINT(ht) - start));
    return Dib::Encode(TopDown(*bitmap), format, info, bits, int(start), rows) ? rows : 0;
}

int SetDIBits(HDC dc, HBITMAP handle, UINT start, UINT count, const void* bits, const BITMAPINFO* info,
              UINT usage) {
    auto bitmap = GdiHandles::FindAs<BitmapData>(handle, OBJ_BITMAP);
    Dib::Format format;
    if (!bitmap || !bits || !Dib::Parse(info, format) || format.width != bitmap->image.width() ||
        format.height != bitmap->image.height() || bitmap->image.format() != QImage::Format_RGB32)
        return 0;
    if (start >= UINT(format.height))
        return 0;
    const int rows = int(std::min<UINT>(count, UINT(format.height) - start));
    std::shared_ptr<DCData> data = DCHandles::Find(dc);
    const auto& palette =
        data && data->s.palette ? data->s.palette->entries : GdiHandles::DefaultPaletteEntries();
    const QImage decoded = Dib::Decode(format, bits, usage, palette, int(start), rows);
    for (int scan = int(start); scan < int(start) + rows; ++scan) {
        // Scans count from the first row of the DIB, while the decoded image is top-down: in a
        // bottom-up DIB of height 10, scan 2 is picture row 7.
        const int y = format.bottomUp ? format.height - 1 - scan : scan;
        const auto* in = reinterpret_cast<const QRgb*>(decoded.constScanLine(y));
        auto* out =
            reinterpret_cast<QRgb*>(bitmap->image.scanLine(bitmap->bottomUp ? format.height - 1 - y : y));
        for (int x = 0; x < format.width; ++x)
            out[x] = bitmap->Mono() ? MonoOf(in[x]) : in[x];
    }
    return rows;
}
