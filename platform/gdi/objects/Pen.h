// CPen: cosmetic pens (width 0: one device pixel at any scale, with the framework's dash styles)
// and geometric pens (a width in logical units, end caps and joins, optional dash styles).
#pragma once

#include "platform/gdi/objects/GdiObject.h"

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color);
    CPen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);

    static CPen* FromHandle(HPEN handle);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    // A pen of the classic kind: a styled line while its device width is one pixel, a solid line
    // with round ends and joins when wider.
    BOOL CreatePen(int style, int width, COLORREF color);
    // An extended pen: PS_COSMETIC (width 1, any style incl. PS_ALTERNATE and PS_USERSTYLE) or
    // PS_GEOMETRIC with end cap, join and the brush's colour or hatch.
    BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0,
                   const DWORD* styles = nullptr);
    BOOL CreatePenIndirect(const LOGPEN* logPen);

    int GetLogPen(LOGPEN* logPen) const;
    int GetExtLogPen(EXTLOGPEN* logPen) const;
};

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* logPen);
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles);
