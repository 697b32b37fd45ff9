// The GDI+ subset: results, colours, points, rectangles and the choices the drawing calls take.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

namespace Gdiplus {

using REAL = float;
using ARGB = DWORD;
using UINT32 = std::uint32_t;

// Ok is zero, so a status used as a condition is true on failure.
enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};

// The order matters: Graphics::SetPageUnit checks a range that ends at UnitMillimeter, and refuses
// UnitWorld.
enum Unit { UnitWorld, UnitDisplay, UnitPixel, UnitPoint, UnitInch, UnitDocument, UnitMillimeter };

// Graphics::SetSmoothingMode accepts the values from Default to AntiAlias8x8, so a mode added
// outside that range would be refused.
enum SmoothingMode {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
    // Shares its value with SmoothingModeAntiAlias, so a test for that one covers both.
    SmoothingModeAntiAlias8x4 = SmoothingModeAntiAlias,
    SmoothingModeAntiAlias8x8 = 5,
};

enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };

// The anchor shapes start at 0x10; the pen draws the round and square ones as plain round and
// square caps.
enum LineCap {
    LineCapFlat = 0,
    LineCapSquare = 1,
    LineCapRound = 2,
    LineCapTriangle = 3,
    LineCapNoAnchor = 0x10,
    LineCapSquareAnchor = 0x11,
    LineCapRoundAnchor = 0x12,
    LineCapDiamondAnchor = 0x13,
    LineCapArrowAnchor = 0x14,
    LineCapCustom = 0xff,
};

// The values match the LineCap entries of the same shape, which lets the pen translate both enums
// with one function. Keep them equal.
enum DashCap { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };

enum DashStyle {
    DashStyleSolid,
    DashStyleDash,
    DashStyleDot,
    DashStyleDashDot,
    DashStyleDashDotDot,
    DashStyleCustom
};

enum FillMode { FillModeAlternate, FillModeWinding };

enum WrapMode { WrapModeTile, WrapModeTileFlipX, WrapModeTileFlipY, WrapModeTileFlipXY, WrapModeClamp };

enum LinearGradientMode {
    LinearGradientModeHorizontal,
    LinearGradientModeVertical,
    LinearGradientModeForwardDiagonal,
    LinearGradientModeBackwardDiagonal,
};

enum BrushType {
    BrushTypeSolidColor,
    BrushTypeHatchFill,
    BrushTypeTextureFill,
    BrushTypePathGradient,
    BrushTypeLinearGradient
};

// A colour packed into 32 bits, with alpha in the top byte, then red, green and blue.
class Color {
public:
    Color() = default;
    Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}
    // Explicit, so a plain number does not turn into a colour unnoticed.
    explicit Color(ARGB argb) : m_argb(argb) {}

    // The cast to BYTE drops the higher channels: for 0xFF008000, GetG shifts by 8 to 0xFF0080 and
    // keeps 0x80, which is 128.
    BYTE GetA() const { return BYTE(m_argb >> 24); }
    BYTE GetR() const { return BYTE(m_argb >> 16); }
    BYTE GetG() const { return BYTE(m_argb >> 8); }
    BYTE GetB() const { return BYTE(m_argb); }
    BYTE GetAlpha() const { return GetA(); }
    BYTE GetRed() const { return GetR(); }
    BYTE GetGreen() const { return GetG(); }
    BYTE GetBlue() const { return GetB(); }
    ARGB GetValue() const { return m_argb; }
    void SetValue(ARGB argb) { m_argb = argb; }
    // A COLORREF holds red in its low byte and has no alpha, so the channels are reordered and the
    // colour becomes opaque.
    void SetFromCOLORREF(COLORREF c) { m_argb = MakeARGB(255, GetRValue(c), GetGValue(c), GetBValue(c)); }
    // Alpha is lost here, so a half-transparent colour comes back opaque after a round trip.
    COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }

    static constexpr ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
        // The casts come before the shifts because a BYTE is promoted to int, where 255 << 24 does
        // not fit. MakeARGB(255, 0, 128, 0) gives 0xFF008000, the value of Green.
        return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
    }
    static constexpr ARGB Black = 0xFF000000;
    static constexpr ARGB White = 0xFFFFFFFF;
    static constexpr ARGB Red = 0xFFFF0000;
    static constexpr ARGB Green = 0xFF008000;
    static constexpr ARGB Blue = 0xFF0000FF;
    // Alpha is zero while the colour channels are white, so dropping alpha turns it into white.
    static constexpr ARGB Transparent = 0x00FFFFFF;

private:
    // A default colour is opaque black, not transparent.
    ARGB m_argb = Black;
};

struct Point {
    INT X = 0;
    INT Y = 0;
    Point() = default;
    Point(INT x, INT y) : X(x), Y(y) {}
};

struct PointF {
    REAL X = 0;
    REAL Y = 0;
    PointF() = default;
    PointF(REAL x, REAL y) : X(x), Y(y) {}
    // Left implicit because the integer overloads of paths and graphics build their PointF vectors
    // through it. A float holds whole numbers exactly up to 16,777,216; larger ones may be
    // rounded.
    PointF(const Point& p) : X(REAL(p.X)), Y(REAL(p.Y)) {}
};

struct Rect {
    INT X = 0, Y = 0, Width = 0, Height = 0;
    Rect() = default;
    Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
};

struct RectF {
    REAL X = 0, Y = 0, Width = 0, Height = 0;
    RectF() = default;
    RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
    // Also implicit, so a Rect can be passed where a RectF is expected, such as to
    // GraphicsPath::AddEllipse.
    RectF(const Rect& r) : X(REAL(r.X)), Y(REAL(r.Y)), Width(REAL(r.Width)), Height(REAL(r.Height)) {}
};

struct GdiplusStartupInput {
    // GdiplusStartup accepts 1 to 3 and reads no other field of this struct.
    UINT32 GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

// A successful start resets a supplied output to these null hooks, so there is no hook for the
// caller to run.
struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

// The programs start and stop the subset once; drawing does not depend on it here.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// Accepts any token, since the value is not looked at.
void GdiplusShutdown(ULONG_PTR token);

} // namespace Gdiplus
