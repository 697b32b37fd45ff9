// CBitmap: device-dependent bitmaps (colour, compatible with a device context, or monochrome
// masks) and device-independent sections whose pixels the caller reaches directly. Any bitmap can
// be written to a PNG file.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* FromHandle(HBITMAP handle);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    // bitsPixel 1 makes a monochrome bitmap; bits (optional) hold rows padded to 16 bits.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits);
    BOOL CreateBitmapIndirect(const BITMAP* bitmap);
    // A bitmap of dc's colour format (monochrome when dc holds a monochrome bitmap), black.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL CreateDiscardableBitmap(CDC* dc, int width, int height) {
        return CreateCompatibleBitmap(dc, width, height);
    }
    // From the program's resource library, through the loader the resource layer registers.
    BOOL LoadBitmap(UINT resourceId);
    BOOL LoadBitmap(LPCTSTR resourceName);

    int GetBitmap(BITMAP* bitmap) const;
    // Rows as stored by a device-dependent bitmap (16-bit aligned); byte counts.
    DWORD GetBitmapBits(DWORD count, LPVOID bits) const;
    DWORD SetBitmapBits(DWORD count, const void* bits);
    CSize SetBitmapDimension(int width, int height);
    CSize GetBitmapDimension() const;

    // Writes the pixels as a PNG file; the previous file stays until the new one is complete.
    BOOL SaveAsPng(const CString& path) const;
};

// A device-independent section of 1, 4, 8, 16, 24 or 32 bits per pixel; *bits receives its
// pixel rows (bottom-up when the height is positive, as the header says).
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// A device-dependent bitmap from a DIB (init CBM_INIT: with its pixels).
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
// The rows [start, start + count) of the bitmap as a DIB in info's format; with null bits, only
// fills in info's header. Returns the rows copied, 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT count, void* bits, BITMAPINFO* info, UINT usage);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT count, const void* bits, const BITMAPINFO* info,
              UINT usage);
