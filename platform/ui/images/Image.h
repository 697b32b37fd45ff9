// CImage: a device-independent picture of 24 or 32 bits per pixel that the program draws into
// through a device context (GetDC, ReleaseDC), draws onto other contexts (Draw, BitBlt,
// StretchBlt) and reads from or writes to BMP, PNG and JPEG files. Like any DIB section, one made
// with a positive height stores its rows bottom-up: GetBits is the top row and GetPitch negative.
// A picture file that is cut short or damaged makes Load fail and leaves the image as it was.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/windows/UiTypes.h"

#include <memory>

class CDC;

// The file kinds Save writes (without one, the file name's extension chooses).
inline constexpr GUID ImageFormatBMP{0xb96b3cab, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr GUID ImageFormatJPEG{0xb96b3cae, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr GUID ImageFormatPNG{0xb96b3caf, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

class CImage {
public:
    enum DIBOrientation { DIBOR_DEFAULT, DIBOR_BOTTOMUP, DIBOR_TOPDOWN };
    // Create's flag: the fourth byte of a 32-bit pixel is its opacity (Draw blends, PNG keeps it).
    static constexpr DWORD createAlphaChannel = 0x01;

    CImage() = default;
    ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    operator HBITMAP() const { return m_hBitmap; }

    // A black picture; a negative height stores its rows top-down. FALSE for sizes of 0 or
    // beyond the drawing layer's limit, and for other than 24 or 32 bits.
    BOOL Create(int width, int height, int bpp, DWORD flags = 0);
    // Takes over a bitmap (a DIB section reaches its rows through GetBits).
    void Attach(HBITMAP bitmap, DIBOrientation orientation = DIBOR_DEFAULT);
    HBITMAP Detach();
    // Deletes the bitmap; a context still out is ended first.
    void Destroy();

    bool IsNull() const { return m_hBitmap == nullptr; }
    bool IsDIBSection() const { return m_pBits != nullptr; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetBPP() const { return m_nBPP; }
    // Bytes from one row to the next one down; negative for bottom-up rows.
    int GetPitch() const { return m_nPitch; }
    // The first byte of the top row (DIB sections only; null otherwise).
    void* GetBits() { return m_pBits; }
    const void* GetBits() const { return m_pBits; }
    void* GetPixelAddress(int x, int y);
    const void* GetPixelAddress(int x, int y) const;
    // Pixels outside the picture read as CLR_INVALID and are not written.
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF color);
    void SetPixelRGB(int x, int y, BYTE r, BYTE g, BYTE b);

    // A memory context with the picture selected; calls nest, each ended by ReleaseDC.
    HDC GetDC() const;
    void ReleaseDC() const;

    // The picture (or its source part) onto the context, stretched to the destination; a picture
    // with an alpha channel is blended over what is there, others are copied.
    BOOL Draw(HDC dest, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
              int srcHeight) const;
    BOOL Draw(HDC dest, const RECT& destRect, const RECT& srcRect) const;
    BOOL Draw(HDC dest, int xDest, int yDest) const;
    BOOL Draw(HDC dest, const POINT& destPoint) const;
    BOOL Draw(HDC dest, int xDest, int yDest, int destWidth, int destHeight) const;
    BOOL Draw(HDC dest, const RECT& destRect) const;
    BOOL BitBlt(HDC dest, int xDest, int yDest, DWORD rop = 0x00CC0020) const;
    BOOL BitBlt(HDC dest, const POINT& destPoint, DWORD rop = 0x00CC0020) const;
    BOOL BitBlt(HDC dest, int xDest, int yDest, int width, int height, int xSrc, int ySrc,
                DWORD rop = 0x00CC0020) const;
    BOOL BitBlt(HDC dest, const RECT& destRect, const POINT& srcPoint, DWORD rop = 0x00CC0020) const;
    BOOL StretchBlt(HDC dest, int xDest, int yDest, int destWidth, int destHeight, DWORD rop = 0x00CC0020) const;
    BOOL StretchBlt(HDC dest, const RECT& destRect, DWORD rop = 0x00CC0020) const;
    BOOL StretchBlt(HDC dest, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop = 0x00CC0020) const;
    BOOL StretchBlt(HDC dest, const RECT& destRect, const RECT& srcRect, DWORD rop = 0x00CC0020) const;

    // Reads a BMP, PNG or JPEG file (by its content, whatever its name). S_OK, or a failure:
    // the file missing or unreadable (the system's error), not a picture or damaged (E_FAIL),
    // too large (E_OUTOFMEMORY), a name the system cannot take (E_INVALIDARG).
    HRESULT Load(LPCTSTR fileName);
    // A bitmap of the resource module as a 24-bit picture; the image stays null without one.
    void LoadFromResource(HINSTANCE module, UINT id);
    void LoadFromResource(HINSTANCE module, LPCTSTR name);
    // Writes the picture; the previous file stays until the new one is complete.
    HRESULT Save(LPCTSTR fileName, REFGUID fileType = GUID_NULL) const;

private:
    void TakeBitmap(HBITMAP bitmap, int width, int height, int bpp, void* rows, int stride, bool bottomUp,
                    bool alpha);
    // Takes over the other picture's bitmap; the other one is left null.
    void TakeFrom(CImage& other);
    BOOL Blit(HDC dest, const CRect& destRect, const CRect& srcRect, DWORD rop) const;
    BOOL Blend(HDC dest, const CRect& destRect, const CRect& srcRect) const;

    HBITMAP m_hBitmap = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBPP = 0;
    int m_nPitch = 0;
    void* m_pBits = nullptr;
    bool m_bHasAlphaChannel = false;
    mutable std::unique_ptr<CDC> m_pDC;
    mutable int m_nDCRefCount = 0;
    mutable HGDIOBJ m_hOldBitmap = nullptr;
};
