// CRgn: an area of device pixels made from rectangles, ellipses and polygons (alternate or winding
// fill), combined with and, or, xor and difference. A region holds exactly the pixels that the
// matching filled figure covers with a null pen: right and bottom edges are outside.
#pragma once

#include "platform/gdi/objects/GdiObject.h"

class CDC;

class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    static CRgn* FromHandle(HRGN handle);
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT rect);
    BOOL CreatePolygonRgn(const POINT* points, int count, int polyFillMode);
    BOOL CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygonCount, int polyFillMode);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight);
    // The area of dc's closed path, which the call ends.
    BOOL CreateFromPath(CDC* dc);

    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT rect);
    // This region becomes source1 combined with source2 (source1 alone for RGN_COPY); this region
    // must exist and may be one of the sources. Returns the region type or ERROR.
    int CombineRgn(const CRgn* source1, const CRgn* source2, int mode);
    int CopyRgn(const CRgn* source);
    BOOL EqualRgn(const CRgn* other) const;
    int OffsetRgn(int x, int y);
    int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
    int GetRgnBox(LPRECT rect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    BOOL RectInRegion(LPCRECT rect) const;
};

HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
HRGN CreatePolygonRgn(const POINT* points, int count, int polyFillMode);
HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2);
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
int GetRgnBox(HRGN region, LPRECT rect);
BOOL PtInRegion(HRGN region, int x, int y);
