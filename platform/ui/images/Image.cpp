/*
 * Keeps one bitmap together with its size, depth and, where its rows can be reached, the address
 * of the top row and the step to the next. A new bitmap comes in through TakeBitmap or TakeFrom,
 * which first let go of the old one, and leaves through Detach or Destroy. Pixels are read and
 * written in memory when there is a row address, else through a memory context that GetDC and
 * ReleaseDC share by counting. The drawing overloads all lead to Blit or Blend. Load and
 * LoadFromResource fill a second picture and take it over only when it is complete.
 */
#include "platform/ui/images/Image.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SystemPath.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/images/internal/PictureDrawing.h"
#include "platform/imaging/PictureFiles.h"
#include "platform/ui/resources/Resources.h"

#include <cerrno>

#include <utility>

namespace {

// The pixel bound holds for Create as well as for Load, so a picture too large to load cannot be
// created either.
constexpr qsizetype kImageMaxPixels = PictureFiles::kMaxPixels;
constexpr qint64 kImageMaxFileBytes = PictureFiles::kMaxFileBytes;

// Load answers kFileNotFound for a missing folder too; kPathNotFound comes from Save only.
constexpr HRESULT kFileNotFound = HRESULT_FROM_WIN32(2);
constexpr HRESULT kPathNotFound = HRESULT_FROM_WIN32(3);
constexpr HRESULT kAccessDenied = HRESULT_FROM_WIN32(5);
constexpr HRESULT kWriteFault = HRESULT_FROM_WIN32(29);

// The system's name for a file, or empty when the code page's name cannot be converted.
QString SystemName(LPCTSTR fileName) {
    // A missing name and one that cannot be converted look the same to the callers: Load and Save
    // answer E_INVALIDARG to both.
    if (!fileName || !*fileName)
        return QString();
    try {
        return QString::fromStdString(ToSystemPath(fileName));
    } catch (const CFileException&) {
        return QString();
    }
}

// The picture's rows as a 32-bit image (alpha kept when it has an alpha channel).
QImage RowsAsImage(const CImage& image, bool alpha) {
    const int width = image.GetWidth(), height = image.GetHeight();
    QImage out(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (out.isNull())
        return out;
    for (int y = 0; y < height; ++y) {
        // Needs a picture with a row address, as GetPixelAddress gives null without one. It counts
        // y from the top whatever the order in memory, so no flipping is needed here.
        const auto* row = static_cast<const BYTE*>(image.GetPixelAddress(0, y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (image.GetBPP() == 24) {
                // The bytes lie as blue, green, red: pixel 2 of a 24-bit row has its blue at byte
                // 6 and its red at byte 8.
                line[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            } else {
                const BYTE* p = row + 4 * x;
                line[x] = qRgba(p[2], p[1], p[0], alpha ? p[3] : 255);
            }
        }
    }
    return out;
}

// The picture's pixels, whatever bitmap it holds.
QImage PictureOf(const CImage& image, bool alpha) {
    if (image.IsNull())
        return QImage();
    if (image.IsDIBSection())
        return RowsAsImage(image, alpha);
    // Without reachable rows the pixels come from the bitmap object. The alpha argument has no
    // effect on this way; the result is opaque.
    CBitmap* bitmap = CBitmap::FromHandle(static_cast<HBITMAP>(image));
    const QImage* pixels = bitmap ? BitmapImage(*bitmap) : nullptr;
    return pixels ? pixels->convertToFormat(QImage::Format_RGB32) : QImage();
}

} // namespace

CImage::~CImage() {
    Destroy();
}

// A positive height stores the rows bottom-up, a negative one top-down. The current picture is
// replaced only at the end, so a refused size or a failed allocation leaves it as it was.
BOOL CImage::Create(int width, int height, int bpp, DWORD flags) {
    const int rows = height < 0 ? -height : height;
    // The product is taken in qsizetype, since width times rows can exceed an int before it is
    // compared with the bound.
    if (width <= 0 || rows <= 0 || (bpp != 24 && bpp != 32) || qsizetype(width) * rows > kImageMaxPixels)
        return FALSE;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = WORD(bpp);
    info.bmiHeader.biCompression = BI_RGB;
    void* rowsStart = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &rowsStart, nullptr, 0);
    if (!bitmap)
        return FALSE;
    // Rows are padded to whole 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes of which 15 are used.
    const int stride = ((width * bpp + 31) / 32) * 4;
    // The alpha flag counts only at 32 bits; a 24-bit picture has no byte for it.
    TakeBitmap(bitmap, width, rows, bpp, rowsStart, stride, height > 0, bpp == 32 && (flags & createAlphaChannel));
    return TRUE;
}

void CImage::TakeBitmap(HBITMAP bitmap, int width, int height, int bpp, void* rows, int stride, bool bottomUp,
                        bool alpha) {
    // Must come before the fields are set: it deletes the bitmap they still name and then clears
    // them all. From here on this object owns the new bitmap.
    Destroy();
    m_hBitmap = bitmap;
    m_nWidth = width;
    m_nHeight = height;
    m_nBPP = bpp;
    m_bHasAlphaChannel = alpha;
    if (rows) {
        // The top row comes last in memory when the rows are stored bottom-up.
        m_pBits = bottomUp ? static_cast<BYTE*>(rows) + qsizetype(height - 1) * stride : rows;
        // With 3 rows of 16 bytes stored bottom-up, the top row starts at byte 32 and the pitch is
        // -16, so row 2 is found at byte 0. Address plus y times pitch thus works for both orders.
        m_nPitch = bottomUp ? -stride : stride;
    } else {
        // Without a row address GetPixelAddress gives null, and GetPixel and SetPixelRGB go
        // through a context.
        m_pBits = nullptr;
        m_nPitch = ((width * bpp + 31) / 32) * 4;
    }
}

void CImage::TakeFrom(CImage& other) {
    Destroy();
    // Takes the bitmap out of the other picture's context before it changes hands. Contexts still
    // borrowed from the other picture end here, however often GetDC was called.
    while (other.m_nDCRefCount > 0)
        other.ReleaseDC();
    // The other picture is left empty, so its destructor does not delete the bitmap that now
    // belongs here.
    m_hBitmap = std::exchange(other.m_hBitmap, nullptr);
    m_nWidth = std::exchange(other.m_nWidth, 0);
    m_nHeight = std::exchange(other.m_nHeight, 0);
    m_nBPP = std::exchange(other.m_nBPP, 0);
    m_nPitch = std::exchange(other.m_nPitch, 0);
    m_pBits = std::exchange(other.m_pBits, nullptr);
    m_bHasAlphaChannel = std::exchange(other.m_bHasAlphaChannel, false);
}

void CImage::Attach(HBITMAP bitmap, DIBOrientation orientation) {
    BITMAP record{};
    // A null or unknown handle changes nothing; the current picture stays.
    if (!bitmap || !GetObject(bitmap, sizeof record, &record))
        return;
    // Only sections of whole bytes per pixel are reached row by row.
    void* rows = (record.bmBitsPixel == 24 || record.bmBitsPixel == 32) ? record.bmBits : nullptr;
    // Each orientation other than DIBOR_TOPDOWN counts as bottom-up. Alpha is off even at 32 bits,
    // so Draw copies an attached bitmap without blending it.
    TakeBitmap(bitmap, record.bmWidth, record.bmHeight, record.bmBitsPixel, rows, record.bmWidthBytes,
               orientation != DIBOR_TOPDOWN, false);
}

HBITMAP CImage::Detach() {
    // The bitmap has to leave the shared context first, as GDI does not select a bitmap into two
    // contexts at once, nor delete one that is still selected. The caller then owns the handle.
    while (m_nDCRefCount > 0)
        ReleaseDC();
    const HBITMAP bitmap = m_hBitmap;
    m_hBitmap = nullptr;
    m_nWidth = m_nHeight = m_nBPP = m_nPitch = 0;
    m_pBits = nullptr;
    m_bHasAlphaChannel = false;
    return bitmap;
}

void CImage::Destroy() {
    // Detach has cleared the fields and freed the bitmap from its context. An empty picture gives
    // null, so calling this twice does no harm.
    if (HBITMAP bitmap = Detach())
        DeleteObject(bitmap);
}

void* CImage::GetPixelAddress(int x, int y) {
    // as_const picks the const overload below; without it this method would call itself.
    return const_cast<void*>(std::as_const(*this).GetPixelAddress(x, y));
}

const void* CImage::GetPixelAddress(int x, int y) const {
    if (!m_pBits || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return nullptr;
    // The pitch may be negative: with -16 and 24 bits, pixel (2, 1) lies at -16 + 6 = -10 from the
    // top row's start.
    return static_cast<const BYTE*>(m_pBits) + qsizetype(y) * m_nPitch + qsizetype(x) * (m_nBPP / 8);
}

COLORREF CImage::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return CLR_INVALID;
    // The address is null here only when the rows cannot be reached, since the position has been
    // checked above.
    if (const auto* p = static_cast<const BYTE*>(GetPixelAddress(x, y)))
        return RGB(p[2], p[1], p[0]);
    // The context is borrowed for one pixel and given back; if the caller already holds one, both
    // share it.
    const COLORREF color = CDC::FromHandle(GetDC())->GetPixel(x, y);
    ReleaseDC();
    return color;
}

void CImage::SetPixel(int x, int y, COLORREF color) {
    SetPixelRGB(x, y, GetRValue(color), GetGValue(color), GetBValue(color));
}

void CImage::SetPixelRGB(int x, int y, BYTE r, BYTE g, BYTE b) {
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return;
    // A position outside the picture has been ignored above, so null means that the rows are out
    // of reach and the context has to do it.
    if (auto* p = static_cast<BYTE*>(GetPixelAddress(x, y))) {
        p[0] = b;
        p[1] = g;
        p[2] = r;
        // A colour set this way is fully opaque; a zero left here would make the pixel invisible
        // when Draw blends the picture.
        if (m_nBPP == 32)
            p[3] = 255;
        return;
    }
    CDC::FromHandle(GetDC())->SetPixelV(x, y, RGB(r, g, b));
    ReleaseDC();
}

// Each call that gives a context needs its own ReleaseDC. The first one makes the context and
// selects the bitmap, later ones only count up and give the same handle. An empty picture gives
// null and is not counted.
HDC CImage::GetDC() const {
    if (!m_hBitmap)
        return nullptr;
    if (m_nDCRefCount++ == 0) {
        m_pDC = std::make_unique<CDC>();
        m_pDC->CreateCompatibleDC(nullptr);
        m_hOldBitmap = m_pDC->SelectObject(static_cast<HGDIOBJ>(m_hBitmap));
    }
    return m_pDC->m_hDC;
}

void CImage::ReleaseDC() const {
    // A call too many is ignored, and only the last of several releases goes on to drop the
    // context.
    if (m_nDCRefCount <= 0 || --m_nDCRefCount > 0)
        return;
    // The old bitmap goes back in before the context is destroyed, which leaves the picture's own
    // bitmap selected nowhere.
    m_pDC->SelectObject(m_hOldBitmap);
    m_pDC.reset();
    m_hOldBitmap = nullptr;
}

BOOL CImage::Blit(HDC dest, const CRect& destRect, const CRect& srcRect, DWORD rop) const {
    CDC* target = CDC::FromHandle(dest);
    if (!target || IsNull())
        return FALSE;
    // Borrowed only after the checks, so that the early return has nothing to release.
    CDC* source = CDC::FromHandle(GetDC());
    BOOL done;
    // Equal sizes are copied pixel by pixel; only a real change of size is stretched.
    if (destRect.Size() == srcRect.Size())
        done = target->BitBlt(destRect.left, destRect.top, destRect.Width(), destRect.Height(), source,
                              srcRect.left, srcRect.top, rop);
    else
        done = target->StretchBlt(destRect.left, destRect.top, destRect.Width(), destRect.Height(), source,
                                  srcRect.left, srcRect.top, srcRect.Width(), srcRect.Height(), rop);
    ReleaseDC();
    return done;
}

BOOL CImage::Blend(HDC dest, const CRect& destRect, const CRect& srcRect) const {
    // The whole picture is copied on each call, even for a small source part. The rows must be
    // reachable, which Draw tests before it comes here.
    const QImage picture = RowsAsImage(*this, true);
    const QRect source(srcRect.left, srcRect.top, srcRect.Width(), srcRect.Height());
    return PictureDrawing::Blend(CDC::FromHandle(dest), picture, destRect, source) ? TRUE : FALSE;
}

BOOL CImage::Draw(HDC dest, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight) const {
    // Positions and sizes become edges: x 10 with width 5 gives left 10 and right 15. The other
    // Draw overloads end in this one.
    const CRect destRect(xDest, yDest, xDest + destWidth, yDest + destHeight);
    const CRect srcRect(xSrc, ySrc, xSrc + srcWidth, ySrc + srcHeight);
    // Only pictures made with an alpha channel are blended; others overwrite what is underneath.
    if (m_bHasAlphaChannel && m_pBits)
        return Blend(dest, destRect, srcRect);
    return Blit(dest, destRect, srcRect, SRCCOPY);
}
BOOL CImage::Draw(HDC dest, const RECT& destRect, const RECT& srcRect) const {
    return Draw(dest, destRect.left, destRect.top, destRect.right - destRect.left, destRect.bottom - destRect.top,
                srcRect.left, srcRect.top, srcRect.right - srcRect.left, srcRect.bottom - srcRect.top);
}
BOOL CImage::Draw(HDC dest, int xDest, int yDest) const {
    // The whole picture at its own size, which makes Blit copy without stretching.
    return Draw(dest, xDest, yDest, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight);
}
BOOL CImage::Draw(HDC dest, const POINT& destPoint) const {
    return Draw(dest, destPoint.x, destPoint.y);
}
BOOL CImage::Draw(HDC dest, int xDest, int yDest, int destWidth, int destHeight) const {
    return Draw(dest, xDest, yDest, destWidth, destHeight, 0, 0, m_nWidth, m_nHeight);
}
BOOL CImage::Draw(HDC dest, const RECT& destRect) const {
    return Draw(dest, destRect.left, destRect.top, destRect.right - destRect.left, destRect.bottom - destRect.top);
}

BOOL CImage::BitBlt(HDC dest, int xDest, int yDest, DWORD rop) const {
    return BitBlt(dest, xDest, yDest, m_nWidth, m_nHeight, 0, 0, rop);
}
BOOL CImage::BitBlt(HDC dest, const POINT& destPoint, DWORD rop) const {
    return BitBlt(dest, destPoint.x, destPoint.y, rop);
}
BOOL CImage::BitBlt(HDC dest, int xDest, int yDest, int width, int height, int xSrc, int ySrc, DWORD rop) const {
    // Both rectangles get the same width and height, so Blit takes its copying branch. Alpha plays
    // no part in the BitBlt and StretchBlt methods: the raster operation alone decides.
    return Blit(dest, CRect(xDest, yDest, xDest + width, yDest + height), CRect(xSrc, ySrc, xSrc + width, ySrc + height),
                rop);
}
BOOL CImage::BitBlt(HDC dest, const RECT& destRect, const POINT& srcPoint, DWORD rop) const {
    return BitBlt(dest, destRect.left, destRect.top, destRect.right - destRect.left, destRect.bottom - destRect.top,
                  srcPoint.x, srcPoint.y, rop);
}

BOOL CImage::StretchBlt(HDC dest, int xDest, int yDest, int destWidth, int destHeight, DWORD rop) const {
    return StretchBlt(dest, xDest, yDest, destWidth, destHeight, 0, 0, m_nWidth, m_nHeight, rop);
}
BOOL CImage::StretchBlt(HDC dest, const RECT& destRect, DWORD rop) const {
    return StretchBlt(dest, destRect.left, destRect.top, destRect.right - destRect.left,
                      destRect.bottom - destRect.top, rop);
}
BOOL CImage::StretchBlt(HDC dest, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                        int srcWidth, int srcHeight, DWORD rop) const {
    // The two sizes may differ here; where they happen to be equal, Blit copies instead of
    // stretching.
    return Blit(dest, CRect(xDest, yDest, xDest + destWidth, yDest + destHeight),
                CRect(xSrc, ySrc, xSrc + srcWidth, ySrc + srcHeight), rop);
}
BOOL CImage::StretchBlt(HDC dest, const RECT& destRect, const RECT& srcRect, DWORD rop) const {
    return StretchBlt(dest, destRect.left, destRect.top, destRect.right - destRect.left,
                      destRect.bottom - destRect.top, srcRect.left, srcRect.top, srcRect.right - srcRect.left,
                      srcRect.bottom - srcRect.top, rop);
}

HRESULT CImage::Load(LPCTSTR fileName) {
    const QString name = SystemName(fileName);
    if (name.isEmpty())
        return E_INVALIDARG;
    QByteArray bytes;
    // ReadFile answers with an errno value, 0 for success. A file above the byte bound (EFBIG) is
    // reported as lack of memory, like a picture with too many pixels below.
    switch (PictureFiles::ReadFile(name, kImageMaxFileBytes, bytes)) {
    case 0:
        break;
    case EACCES:
    case EPERM:
        return kAccessDenied;
    case ENOENT:
    case ENOTDIR:
        return kFileNotFound;
    case EFBIG:
        return E_OUTOFMEMORY;
    default:
        return E_FAIL;
    }

    QImage picture;
    switch (PictureFiles::Read(bytes, kImageMaxPixels, picture)) {
    case PictureFiles::Fault::None:
        break;
    case PictureFiles::Fault::TooLarge:
        return E_OUTOFMEMORY;
    default:
        return E_FAIL;
    }
    // Into a new picture first, so that a failure leaves this one as it was.
    const bool alpha = picture.hasAlphaChannel();
    CImage loaded;
    // Made bottom-up because the height is positive. An opaque picture takes 3 bytes per pixel,
    // and Draw then copies it instead of blending.
    if (!loaded.Create(picture.width(), picture.height(), alpha ? 32 : 24, alpha ? createAlphaChannel : 0))
        return E_OUTOFMEMORY;
    for (int y = 0; y < picture.height(); ++y) {
        // Each source pixel is read as a QRgb, so the decoded picture has to have 32 bits per
        // pixel.
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* row = static_cast<BYTE*>(loaded.GetPixelAddress(0, y));
        for (int x = 0; x < picture.width(); ++x) {
            // Pixel 5 starts at byte 15 without alpha and at byte 20 with it.
            BYTE* p = row + qsizetype(x) * (alpha ? 4 : 3);
            p[0] = BYTE(qBlue(line[x]));
            p[1] = BYTE(qGreen(line[x]));
            p[2] = BYTE(qRed(line[x]));
            if (alpha)
                p[3] = BYTE(qAlpha(line[x]));
        }
    }
    TakeFrom(loaded);
    return S_OK;
}

void CImage::LoadFromResource(HINSTANCE module, UINT id) {
    // The number travels in the pointer's place, which is how resource functions tell it from a
    // name.
    LoadFromResource(module, MAKEINTRESOURCE(id));
}

void CImage::LoadFromResource(HINSTANCE module, LPCTSTR name) {
    // There is no result to tell of a failure: when the resource cannot be loaded, the picture
    // simply stays what it was.
    auto* bitmap = static_cast<HBITMAP>(LoadImage(module, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    if (!bitmap)
        return;
    CBitmap* loaded = CBitmap::FromHandle(bitmap);
    const QImage* pixels = loaded ? BitmapImage(*loaded) : nullptr;
    CImage picture;
    // Always 24 bits, so any alpha in the resource is dropped and the picture is drawn opaque.
    if (pixels && picture.Create(pixels->width(), pixels->height(), 24)) {
        for (int y = 0; y < pixels->height(); ++y)
            for (int x = 0; x < pixels->width(); ++x) {
                const QRgb p = pixels->pixel(x, y);
                picture.SetPixelRGB(x, y, BYTE(qRed(p)), BYTE(qGreen(p)), BYTE(qBlue(p)));
            }
        TakeFrom(picture);
    }
    // Only now, as the loop above still reads the bitmap's pixels. TakeFrom took the copy, so this
    // bitmap is no longer needed in either case.
    DeleteObject(bitmap);
}

HRESULT CImage::Save(LPCTSTR fileName, REFGUID fileType) const {
    if (IsNull())
        return E_FAIL;
    const QString name = SystemName(fileName);
    if (name.isEmpty())
        return E_INVALIDARG;
    // A known type decides whatever the file's name says. Only GUID_NULL lets the name choose, and
    // another type stays Unknown and fails before anything is written.
    PictureFiles::Kind kind = PictureFiles::Kind::Unknown;
    if (fileType == ImageFormatBMP)
        kind = PictureFiles::Kind::Bmp;
    else if (fileType == ImageFormatPNG)
        kind = PictureFiles::Kind::Png;
    else if (fileType == ImageFormatJPEG)
        kind = PictureFiles::Kind::Jpeg;
    else if (fileType == GUID_NULL)
        kind = PictureFiles::KindOfName(name);
    if (kind == PictureFiles::Kind::Unknown)
        return E_FAIL;
    // Alpha is passed on only for pictures that carry it; otherwise the fourth byte of a 32-bit
    // pixel is ignored and the file is opaque.
    const QImage picture = PictureOf(*this, m_bHasAlphaChannel);
    if (picture.isNull())
        return E_OUTOFMEMORY;
    // The file itself need not exist yet, so ENOENT is reported as a missing path. A read-only
    // file system counts as denied access, and whatever else goes wrong as a write fault.
    switch (PictureFiles::WriteFile(picture, kind, name)) {
    case 0:
        return S_OK;
    case EACCES:
    case EPERM:
    case EROFS:
        return kAccessDenied;
    case ENOENT:
    case ENOTDIR:
        return kPathNotFound;
    default:
        return kWriteFault;
    }
}
