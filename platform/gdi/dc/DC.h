// CDC: the device context through which everything is drawn: a bitmap selected into a memory
// context, a window (ClientDC.h), an image or painter handed over by the window layer, or a
// printer page written to PDF. Coordinates are logical and go through the mapping mode; the
// pixel rules are the platform's: a line excludes its end point, Rectangle and Ellipse exclude
// their right and bottom edges, FillRect fills [left, right) x [top, bottom), and exclusive-or
// drawing repeated restores every pixel.
//
// The context keeps its state behind its handle (m_hDC); an output and an attribute handle may
// differ (print preview draws on one and measures on the other).
#pragma once

#include "platform/core/base/Object.h"
#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"
#include "platform/core/strings/StringW.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <memory>

class CGdiObject;
class CPen;
class CBrush;
class CFont;
class CBitmap;
class CRgn;
class CPalette;
class CWnd;
struct DCData;

class CDC : public CObject {
    DECLARE_DYNCREATE(CDC)
public:
    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    // The wrapper of a live context handle (a temporary one when no CDC owns it), or null.
    static CDC* FromHandle(HDC handle);
    static void DeleteTempMap() {}
    BOOL Attach(HDC handle);
    HDC Detach();
    virtual void SetAttribDC(HDC handle);
    virtual void SetOutputDC(HDC handle);
    virtual void ReleaseAttribDC();
    virtual void ReleaseOutputDC();
    CWnd* GetWindow() const;

    // A memory context compatible with dc (the screen when null), holding a 1 x 1 monochrome
    // bitmap until another is selected.
    BOOL CreateCompatibleDC(CDC* dc);
    // A printer context that writes PDF: output is the file (or DOCINFO's), mode the page
    // settings (A4 portrait at 600 dpi when null). driver and device are not interpreted.
    BOOL CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const DEVMODE* mode);
    BOOL CreateIC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const DEVMODE* mode);
    BOOL DeleteDC();
    BOOL IsPrinting() const { return m_bPrinting; }

    int SaveDC();
    // level > 0 restores that saved state, level < 0 the one that many saves back.
    BOOL RestoreDC(int savedDC);
    int GetDeviceCaps(int index) const;

    // Drawing objects. Each returns the object selected before, to be selected back.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    virtual CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Selects a copy of the region as clip region; returns the region type.
    int SelectObject(CRgn* region);
    CGdiObject* SelectObject(CGdiObject* object);
    HGDIOBJ SelectObject(HGDIOBJ object);
    virtual CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();
    COLORREF SetDCBrushColor(COLORREF color);
    COLORREF SetDCPenColor(COLORREF color);

    // Colours and modes.
    COLORREF GetBkColor() const;
    virtual COLORREF SetBkColor(COLORREF color);
    int GetBkMode() const;
    int SetBkMode(int mode);
    COLORREF GetTextColor() const;
    virtual COLORREF SetTextColor(COLORREF color);
    int GetROP2() const;
    int SetROP2(int mode);
    int GetPolyFillMode() const;
    int SetPolyFillMode(int mode);
    int GetStretchBltMode() const;
    int SetStretchBltMode(int mode);
    UINT GetTextAlign() const;
    UINT SetTextAlign(UINT flags);
    int GetTextCharacterExtra() const;
    int SetTextCharacterExtra(int extra);
    int GetArcDirection() const;
    int SetArcDirection(int direction);
    // The longest mitred join of a geometric pen, as a multiple of its width (10 at first).
    BOOL SetMiterLimit(float limit, float* old = nullptr);
    BOOL GetMiterLimit(float* limit) const;
    CPoint GetBrushOrg() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
    COLORREF GetNearestColor(COLORREF color) const;

    // Mapping.
    int GetMapMode() const;
    virtual int SetMapMode(int mode);
    CPoint GetViewportOrg() const;
    virtual CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    virtual CPoint OffsetViewportOrg(int dx, int dy);
    CSize GetViewportExt() const;
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CPoint GetWindowOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint OffsetWindowOrg(int dx, int dy);
    CSize GetWindowExt() const;
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    // Conversions through the attribute context, rounded to the nearest unit (halves away from 0).
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT rect) const;
    void LPtoDP(LPSIZE size) const;
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;
    void DPtoLP(LPSIZE size) const;

    // Clipping. Clip regions are in device coordinates; the results are region types.
    virtual int GetClipBox(LPRECT rect) const;
    virtual int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    virtual int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT rect);
    virtual int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT rect);
    virtual int OffsetClipRgn(int x, int y);
    virtual BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
    virtual BOOL RectVisible(LPCRECT rect) const;
    // Copies the clip region into region (which must exist); 0 when there is none, -1 on error.
    int GetClipRgn(CRgn* region) const;

    // Lines and curves with the current pen.
    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT* points, int count);
    BOOL PolylineTo(const POINT* points, int count);
    BOOL PolyPolyline(const POINT* points, const DWORD* counts, int polylineCount);
    BOOL PolyBezier(const POINT* points, int count);
    BOOL PolyBezierTo(const POINT* points, int count);
    BOOL PolyDraw(const POINT* points, const BYTE* types, int count);
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(LPCRECT rect, POINT start, POINT end);
    BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

    // Filled figures: outlined with the pen, filled with the brush.
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT rect);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int width, int height);
    BOOL RoundRect(LPCRECT rect, POINT ellipse);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT rect);
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Chord(LPCRECT rect, POINT start, POINT end);
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Pie(LPCRECT rect, POINT start, POINT end);
    BOOL Polygon(const POINT* points, int count);
    BOOL PolyPolygon(const POINT* points, const INT* counts, int polygonCount);

    // Rectangles drawn without the pen.
    void FillRect(LPCRECT rect, CBrush* brush);
    // FillRect of each rectangle in turn, the brush looked up once.
    void FillRects(const RECT* rects, int count, CBrush* brush);
    // FillRects of the rectangle `around` moved by each point: (x + left, y + top) to
    // (x + right, y + bottom); the sums must fit in 32 bits (the needle marks of a stitch run,
    // their sides looked up in the mapping's tables).
    void FillRectsAround(const POINT* points, int count, const RECT& around, CBrush* brush);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void InvertRect(LPCRECT rect);
    // Fills with the colour, which also becomes the background colour.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);
    // Inverts a dotted frame; drawing it again removes it.
    void DrawFocusRect(LPCRECT rect);
    // Inverts the frame of rect (thickness size) with a halftone brush, removing the frame of
    // lastRect drawn before; pass null lastRect for the first frame.
    void DrawDragRect(LPCRECT rect, SIZE size, LPCRECT lastRect, SIZE lastSize, CBrush* brush = nullptr,
                      CBrush* lastBrush = nullptr);
    static CBrush* GetHalftoneBrush();

    // Regions (device coordinates).
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height);
    BOOL InvertRgn(CRgn* region);
    BOOL PaintRgn(CRgn* region);

    // Pixels and block transfers.
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT point, COLORREF color) { return SetPixel(point.x, point.y, color); }
    BOOL SetPixelV(int x, int y, COLORREF color);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);
    BOOL MaskBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, CBitmap& mask,
                 int xMask, int yMask, DWORD rop);
    // Copies the source, leaving out its pixels of the transparent colour.
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                        int srcHeight, UINT transparent);

    // Text in the selected font and the text colour; the bytes are in the font's code page.
    BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text);
    BOOL TextOut(int x, int y, const WCHAR* text, int count);
    virtual BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT dx);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const WCHAR* text, UINT count, LPINT dx);
    // Draws or (DT_CALCRECT) measures formatted text; returns the text height.
    virtual int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format);
    int DrawText(const WCHAR* text, int count, LPRECT rect, UINT format);
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    CSize GetTextExtent(const WCHAR* text, int count) const;
    CSize GetOutputTextExtent(LPCTSTR text, int count) const;
    CSize GetOutputTextExtent(const CString& text) const;
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;
    BOOL GetOutputTextMetrics(LPTEXTMETRIC metrics) const;
    int GetTextFace(int count, LPTSTR faceName) const;
    int GetTextFace(CString& faceName) const;
    BOOL GetCharWidth(UINT firstChar, UINT lastChar, LPINT buffer) const;
    BOOL GetCharABCWidths(UINT firstChar, UINT lastChar, ABC* abc) const;

    // Paths, recorded in device coordinates between BeginPath and EndPath.
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();
    BOOL StrokePath();
    BOOL FillPath();
    BOOL StrokeAndFillPath();
    BOOL FlattenPath();
    // The path's points in logical coordinates; with count 0 the number of points.
    int GetPath(LPPOINT points, LPBYTE types, int count) const;
    BOOL SelectClipPath(int mode);

    // Printing.
    int StartDoc(LPDOCINFO docInfo);
    int StartDoc(LPCTSTR docName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();

    // For the drawing layer.
    DCData* Output() const { return m_pOut; }
    DCData* Attributes() const { return m_pAttr; }

private:
    DCData* m_pOut = nullptr;
    DCData* m_pAttr = nullptr;
    bool m_isTemporary = false;
    std::shared_ptr<DCData> m_keepOut;
    std::shared_ptr<DCData> m_keepAttr;
};

// Before a drawing that sets every pixel of the context's surface again (a picture drawn anew
// over the whole of itself): pixels it shares with a window that it was copied onto whole are
// left to the window instead of being copied for it. Nothing when a clip is set.
void WillDrawEveryPixel(CDC* dc);

// Holds back a context's plain drawing while it lives (a whole design drawn at a zoom): copied
// one-pixel lines and plain fills within one clip rectangle on raster pixels wait, and are
// drawn a band of rows at a time when the batch ends, each band's pixels staying in the
// processor's cache meanwhile. Anything else drawn on the context, a read of its pixels through
// it, and a change of its clip or bitmap draw what waits first, so the pixels come out the same;
// they must not be read another way (through the bitmap, another context) while it lives. Where
// the figures turn out small, holding stops by itself. A batch within a batch adds nothing.
class CDrawBatch {
public:
    explicit CDrawBatch(CDC* dc);
    ~CDrawBatch();
    CDrawBatch(const CDrawBatch&) = delete;
    CDrawBatch& operator=(const CDrawBatch&) = delete;

    // What is held so far starts being drawn on the batch's threads while the caller goes on
    // drawing (a page, before the design over it); what comes after it is held as before and
    // drawn after it. Nothing when the held figures are too few to pay for threads.
    void DrawAhead() const;

private:
    std::shared_ptr<DCData> m_data; // held for the batch's life; null when it holds nothing
};

// Device-independent bitmaps drawn onto a context (free functions of the platform).
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop);
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);
BOOL DeleteDC(HDC dc);
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int GetClipRgn(HDC dc, HRGN region);
BOOL GdiFlush();
