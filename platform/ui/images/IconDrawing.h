// Icons as pictures: the two bitmaps an icon is made of, and icons drawn on a context, plain or
// in the embossed look of a disabled control.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/windows/UiTypes.h"

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    // White where the icon lets the background through, black where it covers it.
    HBITMAP hbmMask;
    // The icon's colours; the caller deletes both bitmaps.
    HBITMAP hbmColor;
};
using PICONINFO = ICONINFO*;

BOOL GetIconInfo(HICON icon, PICONINFO info);

constexpr UINT DI_NORMAL = 0x0003;
// The icon at (x, y), stretched to width x height (0: its own size); what it lets through stays.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flicker,
                UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

using DRAWSTATEPROC = BOOL (*)(HDC dc, LPARAM data, WPARAM wData, int cx, int cy);
constexpr UINT DST_ICON = 0x0003;
constexpr UINT DST_BITMAP = 0x0004;
constexpr UINT DSS_NORMAL = 0x0000;
constexpr UINT DSS_DISABLED = 0x0020;
// An icon (data: HICON) or bitmap (data: HBITMAP) at (x, y), at cx x cy or its own size for 0;
// with DSS_DISABLED embossed: its dark shape in the 3-D highlight colour a pixel down and to the
// right, and over it in the shadow colour. Other kinds of image are not drawn (FALSE).
BOOL DrawState(HDC dc, HBRUSH brush, DRAWSTATEPROC proc, LPARAM data, WPARAM wData, int x, int y, int cx,
               int cy, UINT flags);
