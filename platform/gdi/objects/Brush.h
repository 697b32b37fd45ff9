// CBrush: solid, hatched, hollow and pattern brushes. A pattern brush keeps its own copy of the
// bitmap; a monochrome pattern draws in the text and background colours of the device context.
#pragma once

#include "platform/gdi/objects/GdiObject.h"

class CBitmap;

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF color);
    CBrush(int hatchIndex, COLORREF color);
    explicit CBrush(CBitmap* bitmap);

    static CBrush* FromHandle(HBRUSH handle);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int index, COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH* logBrush);
    BOOL CreatePatternBrush(CBitmap* bitmap);
    // A brush of a packed device-independent bitmap (header, colour table, rows).
    BOOL CreateDIBPatternBrush(const void* packedDib, UINT usage);
    BOOL CreateSysColorBrush(int index);

    int GetLogBrush(LOGBRUSH* logBrush) const;
};

HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int index, COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
