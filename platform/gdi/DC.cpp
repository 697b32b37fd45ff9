// CDC: creation and handles, drawing objects, attributes, mapping, clipping, printing.
#include "platform/gdi/DC.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SystemPath.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Rgn.h"
#include "platform/gdi/internal/DCData.h"
#include "platform/gdi/internal/PrinterJob.h"
#include "platform/gdi/internal/Regions.h"

#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CDC, CObject)

using Raster::Coord;

namespace {

// Mapped coordinates are computed in the wider Coord type and saturate here, so a result beyond 32
// bits stops at the nearest limit instead of wrapping: 3000000000 becomes 2147483647.
LONG ClampLong(Coord v) {
    return LONG(std::clamp<Coord>(v, INT32_MIN, INT32_MAX));
}

// Logical units per inch of the metric and English mapping modes.
struct MetricMode {
    int mode;
    int unitsPerInch;
};
// An inch is 25.4 mm, so tenths of a millimetre give 254 units and hundredths give 2540.
// SetMapMode uses the figure as the window extent and the context's dpi as the viewport extent.
// The text, isotropic and anisotropic modes are not in the table because their extents do not
// follow from a physical unit.
constexpr MetricMode kMetricModes[] = {
    {MM_LOMETRIC, 254}, {MM_HIMETRIC, 2540}, {MM_LOENGLISH, 100}, {MM_HIENGLISH, 1000}, {MM_TWIPS, 1440},
};

// Isotropic mode keeps one scale on both axes: the viewport extent shrinks in the direction
// where the scale would be larger.
void AdjustIsotropic(Mapping& m, const DeviceCaps& caps) {
    if (m.mode != MM_ISOTROPIC)
        return;
    const Coord wx = std::abs(Coord(m.windowExt.cx)), wy = std::abs(Coord(m.windowExt.cy));
    const Coord vx = std::abs(Coord(m.viewportExt.cx)), vy = std::abs(Coord(m.viewportExt.cy));
    // A zero extent has no scale to compare and would become a divisor below.
    if (wx == 0 || wy == 0 || vx == 0 || vy == 0)
        return;
    // Compare vx / (wx dpiX) with vy / (wy dpiY), the inches per logical unit.
    const __int128 lhs = static_cast<__int128>(vx) * wy * caps.dpiY;
    // Cross-multiplying compares the two scales without rounding, and 128 bits leave room for two
    // extents and a dpi. With a 100 by 100 window, a 200 by 100 viewport and equal dpi, the left
    // side is twice the right, so the viewport width shrinks to 100.
    const __int128 rhs = static_cast<__int128>(vy) * wx * caps.dpiX;
    if (lhs < rhs) {
        // Doubling the numerator and adding the plain divisor before dividing by twice the divisor
        // rounds to the nearest pixel instead of down.
        const Coord adjusted = Coord((static_cast<__int128>(2) * wy * vx * caps.dpiY + wx * caps.dpiX) /
                                     (static_cast<__int128>(2) * wx * caps.dpiX));
        // The magnitude was worked out from absolute values; the old sign is put back so that a
        // flipped axis stays flipped.
        m.viewportExt.cy = LONG(m.viewportExt.cy < 0 ? -adjusted : adjusted);
    } else if (rhs < lhs) {
        const Coord adjusted = Coord((static_cast<__int128>(2) * wx * vy * caps.dpiX + wy * caps.dpiY) /
                                     (static_cast<__int128>(2) * wy * caps.dpiY));
        m.viewportExt.cx = LONG(m.viewportExt.cx < 0 ? -adjusted : adjusted);
    }
}

// Maps a logical rectangle to device pixels. The edges are put in order after mapping, because a
// negative extent can swap them even when the caller passed them in order.
QRect DeviceRect(const DCData& d, const RECT& r) {
    Coord l = d.DX(r.left), t = d.DY(r.top), rr = d.DX(r.right), b = d.DY(r.bottom);
    if (l > rr)
        std::swap(l, rr);
    if (t > b)
        std::swap(t, b);
    l = Raster::ClampCoord(l);
    t = Raster::ClampCoord(t);
    rr = Raster::ClampCoord(rr);
    b = Raster::ClampCoord(b);
    // A QRect built from two points includes its bottom-right point, while a RECT excludes its
    // right and bottom edges. Device edges 0 and 10 therefore become pixels 0 to 9, and equal
    // edges give an empty QRect.
    return QRect(QPoint(int(l), int(t)), QPoint(int(rr) - 1, int(b) - 1));
}

int ClipType(DCData& d) {
    return Regions::TypeOf(d.EffectiveClip());
}

// Changes the clip of one context only, with the region in device units. Callers that serve a CDC
// with separate output and attribute contexts must call it for both.
int SelectClip(DCData& d, const QRegion* region, int mode) {
    if (mode == RGN_COPY) {
        // Null with RGN_COPY removes the clip, which differs from selecting an empty region: that
        // one keeps hasClip set and lets nothing through.
        d.s.hasClip = region != nullptr;
        d.s.clip = region ? *region : QRegion();
    } else {
        if (!region)
            return ERROR;
        // The combining modes start from CurrentClip, not from s.clip, so they also work when no
        // clip has been selected yet.
        const QRegion current = d.CurrentClip();
        switch (mode) {
        case RGN_AND:
            d.s.clip = current.intersected(*region);
            break;
        case RGN_OR:
            d.s.clip = current.united(*region);
            break;
        case RGN_XOR:
            d.s.clip = current.xored(*region);
            break;
        case RGN_DIFF:
            d.s.clip = current.subtracted(*region);
            break;
        default:
            // An unknown mode leaves before hasClip or the stored region has been touched.
            return ERROR;
        }
        // A combined result counts as a selected clip from here on, even when it is empty.
        d.s.hasClip = true;
    }
    // Must come after the state is written and before ClipType asks for the effective clip, so
    // that the returned type describes the new clip.
    d.ClipChanged();
    return ClipType(d);
}

} // namespace

// ---- handles ----

CDC::CDC() = default;

CDC::~CDC() {
    // A temporary wrapper is owned by the context data it points to, so its end must not delete
    // the context. Other wrappers take their context with them unless Detach was called first.
    if (!m_isTemporary && m_hDC)
        DeleteDC();
}

// Prefers the CDC that attached the handle, so a program gets its own object back. Otherwise one
// temporary wrapper is made on first use and kept in the context data, and later calls return the
// same pointer. The caller must not delete it or keep it longer than the context.
CDC* CDC::FromHandle(HDC handle) {
    std::shared_ptr<DCData> data = DCHandles::Find(handle);
    if (!data)
        return nullptr;
    if (data->owner)
        return data->owner;
    if (!data->temporary) {
        auto dc = std::make_unique<CDC>();
        dc->m_isTemporary = true;
        dc->m_hDC = dc->m_hAttribDC = handle;
        // Only raw pointers are set. The data owns this wrapper, so filling m_keepOut or
        // m_keepAttr here would make a cycle of shared pointers and the context would never be
        // freed.
        dc->m_pOut = dc->m_pAttr = data.get();
        dc->m_bPrinting = data->kind == DCData::Kind::Printer;
        data->temporary = std::move(dc);
    }
    return data->temporary.get();
}

BOOL CDC::Attach(HDC handle) {
    // A CDC holds one context at a time: Detach or DeleteDC must come before another Attach.
    // Refusing here keeps the first handle from being lost.
    if (m_hDC || m_isTemporary)
        return FALSE;
    std::shared_ptr<DCData> data = DCHandles::Find(handle);
    if (!data)
        return FALSE;
    m_hDC = m_hAttribDC = handle;
    m_keepOut = m_keepAttr = data;
    m_pOut = m_pAttr = data.get();
    // The first CDC attached stays the owner. A second one can draw through the same handle, but
    // FromHandle goes on returning the first.
    if (!data->owner)
        data->owner = this;
    return TRUE;
}

HDC CDC::Detach() {
    // The handle is read first because ReleaseOutputDC clears it. The context stays registered,
    // and whoever receives the handle becomes responsible for deleting it.
    HDC handle = m_hDC;
    // Done while m_pOut is still set, and only for the CDC that is the owner, so detaching a
    // second wrapper does not disturb the first.
    if (m_pOut && m_pOut->owner == this)
        m_pOut->owner = nullptr;
    ReleaseAttribDC();
    ReleaseOutputDC();
    return handle;
}

// Redirects only the side that is read for mapping, attributes and device capabilities; drawing
// state stays with the output context. An unknown handle leaves this side empty, after which
// GetDeviceCaps returns 0 and LPtoDP changes nothing.
void CDC::SetAttribDC(HDC handle) {
    std::shared_ptr<DCData> data = DCHandles::Find(handle);
    m_hAttribDC = data ? handle : nullptr;
    m_keepAttr = data;
    m_pAttr = data.get();
}

void CDC::SetOutputDC(HDC handle) {
    std::shared_ptr<DCData> data = DCHandles::Find(handle);
    m_hDC = data ? handle : nullptr;
    m_keepOut = data;
    m_pOut = data.get();
}

void CDC::ReleaseAttribDC() {
    m_hAttribDC = nullptr;
    m_pAttr = nullptr;
    m_keepAttr.reset();
}

void CDC::ReleaseOutputDC() {
    m_hDC = nullptr;
    m_pOut = nullptr;
    m_keepOut.reset();
}

CWnd* CDC::GetWindow() const {
    return m_pOut ? m_pOut->window : nullptr;
}

// Makes a memory context with the capabilities of the given one, or of the screen when dc is null
// or has no attribute context. This CDC must be empty on entry.
BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (m_hDC)
        return FALSE;
    auto data = std::make_shared<DCData>(DCData::Kind::Memory);
    data->caps = dc && dc->m_pAttr ? dc->m_pAttr->caps : ScreenCaps();
    data->BindBitmap(nullptr);
    return Attach(DCHandles::Register(data));
}

// The driver and device names are ignored: every call makes a printer context with its own job.
// With no mode given, the page is A4 portrait.
BOOL CDC::CreateDC(LPCTSTR, LPCTSTR, LPCTSTR output, const DEVMODE* mode) {
    if (m_hDC)
        return FALSE;
    auto data = std::make_shared<DCData>(DCData::Kind::Printer);
    data->job = std::make_unique<PrinterJob>();
    if (mode) {
        data->job->mode = *mode;
    } else {
        data->job->mode.dmPaperSize = DMPAPER_A4;
        data->job->mode.dmOrientation = DMORIENT_PORTRAIT;
    }
    if (output) {
        // The path conversion can throw. Nothing has been registered yet, so returning here just
        // drops the half-built data.
        try {
            data->job->defaultOutput = QString::fromStdString(ToSystemPath(output));
        } catch (const CException&) {
            return FALSE;
        }
    }
    double widthMm, heightMm;
    // PageOf fills in the page size in millimetres and the dpi, so it must run before the pixel
    // sizes below. A width of 210 mm at 600 dpi gives 210 / 25.4 * 600, rounded to 4961 pixels.
    PrinterJob::PageOf(data->job->mode, widthMm, heightMm, data->caps.dpiX, data->caps.dpiY);
    data->caps.width = int(std::lround(widthMm / 25.4 * data->caps.dpiX));
    data->caps.height = int(std::lround(heightMm / 25.4 * data->caps.dpiY));
    // The physical page equals the drawable one, which agrees with GetDeviceCaps reporting
    // physical offsets of 0.
    data->caps.physicalWidth = data->caps.width;
    data->caps.physicalHeight = data->caps.height;
    data->caps.technology = DT_RASPRINTER;
    data->caps.bitsPixel = 24;
    data->surfaceRect = QRect(0, 0, data->caps.width, data->caps.height);
    if (!Attach(DCHandles::Register(data)))
        return FALSE;
    m_bPrinting = TRUE;
    return TRUE;
}

BOOL CDC::CreateIC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const DEVMODE* mode) {
    // An information context is a full printer context here, with a job that StartDoc accepts.
    return CreateDC(driver, device, output, mode);
}

BOOL CDC::DeleteDC() {
    if (!m_hDC || m_isTemporary)
        return FALSE;
    // Detach empties this object and hands over the handle, and only then is the context removed
    // from the table. The CDC can be used for another context afterwards.
    return ::DeleteDC(Detach());
}

BOOL DeleteDC(HDC dc) {
    return DCHandles::Remove(dc) ? TRUE : FALSE;
}

BOOL GdiFlush() {
    return TRUE;
}

int CDC::SaveDC() {
    if (!m_pOut)
        return 0;
    // A separate attribute context is saved too, so that both stacks grow together and one level
    // number fits both in RestoreDC.
    if (m_pAttr && m_pAttr != m_pOut)
        m_pAttr->saved.push_back(m_pAttr->s);
    m_pOut->saved.push_back(m_pOut->s);
    // The depth after the push is the number to give to RestoreDC: the first save returns 1.
    return int(m_pOut->saved.size());
}

namespace {

bool Restore(DCData& d, int level) {
    const int count = int(d.saved.size());
    // A positive level is a number returned by SaveDC; a negative one counts back from the latest
    // save. With three saved states, 2 selects index 1 and -1 selects index 2, while 0 gives index
    // -1 and is refused.
    const int index = level < 0 ? count + level : level - 1;
    if (index < 0 || index >= count)
        return false;
    // Holds the bitmap in use across the copy below, both to compare it with the restored one and
    // to keep it alive until the other is bound.
    const std::shared_ptr<BitmapData> bound = d.s.bitmap;
    d.s = d.saved[size_t(index)];
    // Drops the restored state and those saved after it, so a level can be restored only once.
    d.saved.resize(size_t(index));
    // Copying the state changes only the recorded bitmap; BindBitmap makes a memory context work
    // on it. The call is skipped when the bitmap did not change.
    if (d.kind == DCData::Kind::Memory && d.s.bitmap != bound)
        d.BindBitmap(d.s.bitmap);
    d.ClipChanged();
    return true;
}

} // namespace

BOOL CDC::RestoreDC(int savedDC) {
    if (!m_pOut)
        return FALSE;
    if (m_pAttr && m_pAttr != m_pOut)
        Restore(*m_pAttr, savedDC);
    // Only the output context decides the result; what happens on a separate attribute context is
    // not reported.
    return Restore(*m_pOut, savedDC) ? TRUE : FALSE;
}

int CDC::GetDeviceCaps(int index) const {
    if (!m_pAttr)
        return 0;
    const DeviceCaps& c = m_pAttr->caps;
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return c.technology;
    case HORZSIZE:
        // Derived from pixels and dpi, so it always agrees with HORZRES and LOGPIXELSX: 1920
        // pixels at 96 dpi give 508 mm.
        return int(std::lround(c.width * 25.4 / c.dpiX));
    case VERTSIZE:
        return int(std::lround(c.height * 25.4 / c.dpiY));
    case HORZRES:
    case DESKTOPHORZRES:
        return c.width;
    case VERTRES:
    case DESKTOPVERTRES:
        return c.height;
    case BITSPIXEL:
        return m_pAttr->mono ? 1 : c.bitsPixel;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
        // -1 stands for more colours than can be counted; a monochrome context has two.
        return m_pAttr->mono ? 2 : -1;
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        // The diagonal that belongs to the two aspect values above: the square root of 36 * 36 +
        // 36 * 36 is 50.9, rounded to 51.
        return 51;
    case LOGPIXELSX:
        return c.dpiX;
    case LOGPIXELSY:
        return c.dpiY;
    case SIZEPALETTE:
    case NUMRESERVED:
        return 0;
    case COLORRES:
        return 24;
    case RASTERCAPS:
        // RC_PALETTE is not among the flags, in line with SIZEPALETTE answering 0.
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
               RC_STRETCHDIB;
    case PHYSICALWIDTH:
        return c.physicalWidth ? c.physicalWidth : 0;
    case PHYSICALHEIGHT:
        return c.physicalHeight ? c.physicalHeight : 0;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
    case SCALINGFACTORX:
    case SCALINGFACTORY:
        return 0;
    case VREFRESH:
        return c.technology == DT_RASDISPLAY ? 60 : 0;
    case BLTALIGNMENT:
        return 0;
    default:
        return 0;
    }
}

// ---- drawing objects ----

namespace {

// The type tag is checked before the static cast, so an object of another kind gives null instead
// of a wrongly typed pointer. An empty wrapper also gives null, and the callers treat that as a
// refusal.
template <class T> std::shared_ptr<T> DataOf(CGdiObject* object, UINT type) {
    if (!object)
        return nullptr;
    std::shared_ptr<GdiData> data = object->Data();
    return data && data->type == type ? std::static_pointer_cast<T>(data) : nullptr;
}

// Sets a member on the output context and, when it is another one, on the attribute context.
template <class F> void Both(DCData* out, DCData* attr, F f) {
    if (out)
        f(*out);
    // When one context serves both sides, the change must run once. OffsetClipRgn, for one, would
    // otherwise move the clip twice.
    if (attr && attr != out)
        f(*attr);
}

} // namespace

namespace {

// Selects a pen, brush, font or palette into both contexts; gives back the wrapper of the object
// it replaces, which the output context keeps alive until its next selection of that kind.
template <class Wrapper, class Data>
Wrapper* Select(DCData* out, DCData* attr, CGdiObject* object, UINT type,
                std::shared_ptr<Data> DCState::*member, int slot) {
    auto data = DataOf<Data>(object, type);
    // A refused object leaves both contexts as they were. The null returned then looks the same as
    // having no previous object to name.
    if (!data || !out)
        return nullptr;
    std::shared_ptr<Data> previous = out->s.*member;
    // The lambda captures the shared pointer, so each context holds its own reference and the
    // object's data outlives its wrapper while it is selected.
    Both(out, attr, [&](DCData& d) { d.s.*member = data; });
    out->replaced[slot] = previous;
    return static_cast<Wrapper*>(GdiHandles::Wrapper(previous));
}

} // namespace

// The last argument is the slot that keeps the replaced object alive: 0 pen, 1 brush, 2 font, 3
// bitmap, 4 palette. Each kind needs its own, or selecting a brush could release the pen that the
// caller still means to put back.
CPen* CDC::SelectObject(CPen* pen) {
    return Select<CPen>(m_pOut, m_pAttr, pen, OBJ_PEN, &DCState::pen, 0);
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return Select<CBrush>(m_pOut, m_pAttr, brush, OBJ_BRUSH, &DCState::brush, 1);
}

CFont* CDC::SelectObject(CFont* font) {
    return Select<CFont>(m_pOut, m_pAttr, font, OBJ_FONT, &DCState::font, 2);
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    auto data = DataOf<BitmapData>(bitmap, OBJ_BITMAP);
    // Only memory contexts take a bitmap. This overload does not use Select because the bitmap has
    // to be bound with BindBitmap, not just stored in the state.
    if (!data || !m_pOut || m_pOut->kind != DCData::Kind::Memory)
        return nullptr;
    std::shared_ptr<BitmapData> previous = m_pOut->s.bitmap;
    m_pOut->BindBitmap(data);
    m_pOut->replaced[3] = previous;
    if (m_pAttr && m_pAttr != m_pOut && m_pAttr->kind == DCData::Kind::Memory)
        m_pAttr->BindBitmap(data);
    return static_cast<CBitmap*>(GdiHandles::Wrapper(previous));
}

// Returns the type of the resulting clip, not the previous region, so there is nothing to select
// back afterwards.
int CDC::SelectObject(CRgn* region) {
    return SelectClipRgn(region);
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    std::shared_ptr<GdiData> data = object ? object->Data() : nullptr;
    if (!data)
        return nullptr;
    // Dispatches on the type tag of the data, because a wrapper found from a bare handle may be
    // known only as a CGdiObject.
    switch (data->type) {
    case OBJ_PEN:
        return SelectObject(static_cast<CPen*>(object));
    case OBJ_BRUSH:
        return SelectObject(static_cast<CBrush*>(object));
    case OBJ_FONT:
        return SelectObject(static_cast<CFont*>(object));
    case OBJ_BITMAP:
        return SelectObject(static_cast<CBitmap*>(object));
    case OBJ_REGION:
        SelectClipRgn(static_cast<CRgn*>(object));
        // A region replaces no object, so null here does not mean failure. The HGDIOBJ overload
        // passes the same null on.
        return nullptr;
    case OBJ_PAL:
        return SelectPalette(static_cast<CPalette*>(object), FALSE);
    default:
        return nullptr;
    }
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
    CGdiObject* previous = SelectObject(CGdiObject::FromHandle(object));
    return previous ? previous->m_hObject : nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) {
    std::shared_ptr<GdiData> data = GdiHandles::Stock(index);
    return data ? SelectObject(GdiHandles::Wrapper(data)) : nullptr;
}

CPen* CDC::GetCurrentPen() const {
    return m_pOut ? static_cast<CPen*>(GdiHandles::Wrapper(m_pOut->s.pen)) : nullptr;
}
CBrush* CDC::GetCurrentBrush() const {
    return m_pOut ? static_cast<CBrush*>(GdiHandles::Wrapper(m_pOut->s.brush)) : nullptr;
}
CFont* CDC::GetCurrentFont() const {
    return m_pOut ? static_cast<CFont*>(GdiHandles::Wrapper(m_pOut->s.font)) : nullptr;
}
CBitmap* CDC::GetCurrentBitmap() const {
    return m_pOut && m_pOut->s.bitmap ? static_cast<CBitmap*>(GdiHandles::Wrapper(m_pOut->s.bitmap))
                                      : nullptr;
}
CPalette* CDC::GetCurrentPalette() const {
    return m_pOut ? static_cast<CPalette*>(GdiHandles::Wrapper(m_pOut->s.palette)) : nullptr;
}

// The background flag is ignored; the palette is selected in the same way for either value.
CPalette* CDC::SelectPalette(CPalette* palette, BOOL) {
    return Select<CPalette>(m_pOut, m_pAttr, palette, OBJ_PAL, &DCState::palette, 4);
}

UINT CDC::RealizePalette() {
    // Reports the number of entries in the selected palette and changes nothing in the context.
    return m_pOut && m_pOut->s.palette ? UINT(m_pOut->s.palette->entries.size()) : 0;
}

COLORREF CDC::SetDCBrushColor(COLORREF color) {
    if (!m_pOut)
        return CLR_INVALID;
    // Read before Both overwrites it. The old colour comes from the output context even when the
    // attribute context is a different one.
    const COLORREF old = m_pOut->s.dcBrushColor;
    Both(m_pOut, m_pAttr, [&](DCData& d) { d.s.dcBrushColor = color; });
    return old;
}

COLORREF CDC::SetDCPenColor(COLORREF color) {
    if (!m_pOut)
        return CLR_INVALID;
    const COLORREF old = m_pOut->s.dcPenColor;
    Both(m_pOut, m_pAttr, [&](DCData& d) { d.s.dcPenColor = color; });
    return old;
}

// ---- attributes ----

#define SUITE_DC_ATTRIBUTE(Getter, Setter, Type, member, valid, failure)                                     \
    Type CDC::Getter() const {                                                                               \
        return m_pAttr ? m_pAttr->s.member : (m_pOut ? m_pOut->s.member : failure);                          \
    }                                                                                                        \
    Type CDC::Setter(Type value) {                                                                           \
        DCData* d = m_pOut ? m_pOut : m_pAttr;                                                               \
        if (!d || !(valid))                                                                                  \
            return failure;                                                                                  \
        const Type old = d->s.member;                                                                        \
        Both(m_pOut, m_pAttr, [&](DCData& x) { x.s.member = value; });                                       \
        return old;                                                                                          \
    }

// Each use makes a getter and a setter. The getter reads the attribute context first and the
// output context if there is none; the setter takes the old value from the output context first
// and writes to both. The condition may use the setter's parameter, value. When it is false
// nothing changes and the last argument is returned: SetBkMode(5) gives 0.
SUITE_DC_ATTRIBUTE(GetBkColor, SetBkColor, COLORREF, bkColor, true, CLR_INVALID)
SUITE_DC_ATTRIBUTE(GetTextColor, SetTextColor, COLORREF, textColor, true, CLR_INVALID)
SUITE_DC_ATTRIBUTE(GetBkMode, SetBkMode, int, bkMode, value == TRANSPARENT || value == OPAQUE, 0)
SUITE_DC_ATTRIBUTE(GetROP2, SetROP2, int, rop2, value >= R2_BLACK && value <= R2_WHITE, 0)
SUITE_DC_ATTRIBUTE(GetPolyFillMode, SetPolyFillMode, int, fillMode, value == ALTERNATE || value == WINDING, 0)
SUITE_DC_ATTRIBUTE(GetStretchBltMode, SetStretchBltMode, int, stretchMode,
                   value >= BLACKONWHITE && value <= HALFTONE, 0)
SUITE_DC_ATTRIBUTE(GetTextAlign, SetTextAlign, UINT, textAlign, true, GDI_ERROR)
SUITE_DC_ATTRIBUTE(GetTextCharacterExtra, SetTextCharacterExtra, int, charExtra, true, int(0x80000000))
SUITE_DC_ATTRIBUTE(GetArcDirection, SetArcDirection, int, arcDirection,
                   value == AD_COUNTERCLOCKWISE || value == AD_CLOCKWISE, 0)

#undef SUITE_DC_ATTRIBUTE

CPoint CDC::GetBrushOrg() const {
    return m_pOut ? CPoint(m_pOut->s.brushOrg) : CPoint();
}

CPoint CDC::SetBrushOrg(int x, int y) {
    if (!m_pOut)
        return CPoint();
    const CPoint old(m_pOut->s.brushOrg);
    Both(m_pOut, m_pAttr, [&](DCData& d) { d.s.brushOrg = POINT{x, y}; });
    return old;
}

COLORREF CDC::GetNearestColor(COLORREF color) const {
    return m_pAttr ? m_pAttr->FromRgb(m_pAttr->Rgb(color)) : CLR_INVALID;
}

// ---- mapping ----

int CDC::GetMapMode() const {
    return m_pAttr ? m_pAttr->s.map.mode : 0;
}

int CDC::SetMapMode(int mode) {
    // The range test relies on the mode numbers running without a gap from MM_TEXT to
    // MM_ANISOTROPIC.
    if (!m_pOut || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    const int old = m_pOut->s.map.mode;
    // Runs once for each context with that context's own dpi, so a printer output and a screen
    // attribute context get different extents for the same physical unit.
    Both(m_pOut, m_pAttr, [&](DCData& d) {
        Mapping& m = d.s.map;
        m.mode = mode;
        if (mode == MM_TEXT) {
            // One logical unit becomes one pixel. The origins are left alone here, as in the other
            // modes.
            m.windowExt = m.viewportExt = SIZE{1, 1};
        }
        for (const MetricMode& metric : kMetricModes)
            if (metric.mode == mode) {
                m.windowExt = SIZE{metric.unitsPerInch, metric.unitsPerInch};
                // The negative height makes y grow upwards. In MM_LOENGLISH at 96 dpi with both
                // origins at zero, logical y 100 maps to 100 * -96 / 100, which is -96.
                m.viewportExt = SIZE{d.caps.dpiX, -d.caps.dpiY};
            }
        // Has an effect only in isotropic mode, where the extents left by the previous mode are
        // kept and evened out. Anisotropic mode keeps them as they are.
        AdjustIsotropic(m, d.caps);
        d.ClipChanged();
    });
    return old;
}

namespace {

const DCData* Reader(const DCData* out, const DCData* attr) {
    return attr ? attr : out;
}

// The member pointer picks the window or the viewport origin, so one routine serves both setters.
// The old value comes from the attribute context if there is one, as in the getters.
CPoint SetOrigin(DCData* out, DCData* attr, POINT Mapping::*which, int x, int y) {
    const DCData* d = Reader(out, attr);
    const CPoint old = d ? CPoint(d->s.map.*which) : CPoint();
    Both(out, attr, [&](DCData& target) { target.s.map.*which = POINT{x, y}; });
    return old;
}

// Extents count only in the scalable modes; a zero extent is refused.
CSize SetExtent(DCData* out, DCData* attr, SIZE Mapping::*which, int cx, int cy) {
    const DCData* d = Reader(out, attr);
    const CSize old = d ? CSize(d->s.map.*which) : CSize();
    // The old extent is returned here too, so the result does not tell a caller whether the new
    // one was accepted.
    if (cx == 0 || cy == 0)
        return old;
    Both(out, attr, [&](DCData& target) {
        Mapping& m = target.s.map;
        // Checked for each context, since a separate attribute context may be in another mode.
        if (m.mode != MM_ISOTROPIC && m.mode != MM_ANISOTROPIC)
            return;
        m.*which = SIZE{cx, cy};
        // The viewport is evened out on every call, against the window extent in force at that
        // moment. In isotropic mode the window extent should therefore be set first; otherwise the
        // viewport is shrunk to fit the old one.
        AdjustIsotropic(m, target.caps);
    });
    return old;
}

CSize ScaleExtent(DCData* out, DCData* attr, SIZE Mapping::*which, int xNum, int xDenom, int yNum,
                  int yDenom) {
    const DCData* d = Reader(out, attr);
    const CSize old = d ? CSize(d->s.map.*which) : CSize();
    if (xDenom == 0 || yDenom == 0)
        return old;
    // Multiplying before dividing keeps the fraction: 100 scaled by 3 / 2 gives 150, where
    // dividing first would give 100. An extent of 1 scaled by 1 / 2 becomes 0, which SetExtent
    // refuses, so the extent stays 1.
    SetExtent(out, attr, which, ClampLong(Coord(old.cx) * xNum / xDenom),
              ClampLong(Coord(old.cy) * yNum / yDenom));
    return old;
}

} // namespace

CPoint CDC::GetViewportOrg() const {
    return m_pAttr ? CPoint(m_pAttr->s.map.viewportOrg) : CPoint();
}
CPoint CDC::SetViewportOrg(int x, int y) {
    return SetOrigin(m_pOut, m_pAttr, &Mapping::viewportOrg, x, y);
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    // The starting point is the attribute context's origin. Both contexts then receive the same
    // sum, even if their origins differed before.
    const CPoint old = GetViewportOrg();
    return SetViewportOrg(old.x + dx, old.y + dy);
}
CSize CDC::GetViewportExt() const {
    return m_pAttr ? CSize(m_pAttr->s.map.viewportExt) : CSize();
}
CSize CDC::SetViewportExt(int cx, int cy) {
    return SetExtent(m_pOut, m_pAttr, &Mapping::viewportExt, cx, cy);
}
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
    return ScaleExtent(m_pOut, m_pAttr, &Mapping::viewportExt, xNum, xDenom, yNum, yDenom);
}

CPoint CDC::GetWindowOrg() const {
    return m_pAttr ? CPoint(m_pAttr->s.map.windowOrg) : CPoint();
}
CPoint CDC::SetWindowOrg(int x, int y) {
    return SetOrigin(m_pOut, m_pAttr, &Mapping::windowOrg, x, y);
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    const CPoint old = GetWindowOrg();
    return SetWindowOrg(old.x + dx, old.y + dy);
}
CSize CDC::GetWindowExt() const {
    return m_pAttr ? CSize(m_pAttr->s.map.windowExt) : CSize();
}
CSize CDC::SetWindowExt(int cx, int cy) {
    return SetExtent(m_pOut, m_pAttr, &Mapping::windowExt, cx, cy);
}
CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
    return ScaleExtent(m_pOut, m_pAttr, &Mapping::windowExt, xNum, xDenom, yNum, yDenom);
}

// Converts the points in place with the attribute context's mapping. Without such a context they
// keep their logical values.
void CDC::LPtoDP(LPPOINT points, int count) const {
    if (!m_pAttr || !points)
        return;
    const Mapping& m = m_pAttr->s.map;
    for (int i = 0; i < count; ++i)
        points[i] = POINT{ClampLong(m.X(points[i].x)), ClampLong(m.Y(points[i].y))};
}

void CDC::LPtoDP(LPRECT rect) const {
    // A RECT is laid out as two points, left-top and right-bottom, so it can be converted as an
    // array of two. The edges are not put in order afterwards: with y growing upwards, top can end
    // up greater than bottom.
    if (rect)
        LPtoDP(reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::LPtoDP(LPSIZE size) const {
    if (!m_pAttr || !size)
        return;
    const Mapping& m = m_pAttr->s.map;
    // A size has no position, so the origins are left out, and the absolute extents keep a
    // positive size positive on a flipped axis. In MM_LOENGLISH at 96 dpi, 200 units become 200 *
    // 96 / 100 = 192 pixels.
    size->cx = MulDiv(size->cx, std::abs(m.viewportExt.cx), std::abs(m.windowExt.cx));
    size->cy = MulDiv(size->cy, std::abs(m.viewportExt.cy), std::abs(m.windowExt.cy));
}

void CDC::DPtoLP(LPPOINT points, int count) const {
    if (!m_pAttr || !points)
        return;
    const Mapping& m = m_pAttr->s.map;
    for (int i = 0; i < count; ++i)
        points[i] = POINT{ClampLong(m.InverseX(points[i].x)), ClampLong(m.InverseY(points[i].y))};
}

void CDC::DPtoLP(LPRECT rect) const {
    if (rect)
        DPtoLP(reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::DPtoLP(LPSIZE size) const {
    if (!m_pAttr || !size)
        return;
    const Mapping& m = m_pAttr->s.map;
    // The same ratio turned round: in MM_LOENGLISH at 96 dpi, 192 pixels give back 200 units.
    size->cx = MulDiv(size->cx, std::abs(m.windowExt.cx), std::abs(m.viewportExt.cx));
    size->cy = MulDiv(size->cy, std::abs(m.windowExt.cy), std::abs(m.viewportExt.cy));
}

// ---- clipping ----

int CDC::GetClipBox(LPRECT rect) const {
    if (!m_pOut || !rect)
        return ERROR;
    const QRegion& clip = m_pOut->EffectiveClip();
    // An empty clip has no box to map, so the rectangle is zeroed and not left with the caller's
    // old values.
    if (clip.isEmpty()) {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    const QRect box = clip.boundingRect();
    const Mapping& m = m_pOut->s.map;
    // The right and bottom of a QRect are its last pixels, so one is added to get the excluded
    // edges of a RECT. The widening to Coord comes first, so that the addition cannot overflow an
    // int.
    CRect r(ClampLong(m.InverseX(box.left())), ClampLong(m.InverseY(box.top())),
            ClampLong(m.InverseX(Coord(box.right()) + 1)), ClampLong(m.InverseY(Coord(box.bottom()) + 1)));
    // Mapping back through a negative extent swaps the edges; callers get left <= right and top <=
    // bottom.
    r.NormalizeRect();
    *rect = r;
    return Regions::TypeOf(clip);
}

int CDC::SelectClipRgn(CRgn* region) {
    return SelectClipRgn(region, RGN_COPY);
}

int CDC::SelectClipRgn(CRgn* region, int mode) {
    if (!m_pOut)
        return ERROR;
    std::shared_ptr<RgnData> data = region ? DataOf<RgnData>(region, OBJ_REGION) : nullptr;
    // A wrapper that holds no region is refused. Passed on as null, it would remove the whole clip
    // under RGN_COPY.
    if (region && !data)
        return ERROR;
    const QRegion* r = data ? &data->region : nullptr;
    // The separate attribute context is changed first and its result dropped; the type returned is
    // that of the output context.
    if (m_pAttr && m_pAttr != m_pOut)
        SelectClip(*m_pAttr, r, mode);
    return SelectClip(*m_pOut, r, mode);
}

int SelectClipRgn(HDC dc, HRGN region) {
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

// Works on the one context that the handle names. It does not look for a CDC, so a separate
// attribute context keeps its clip.
int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
    std::shared_ptr<DCData> data = DCHandles::Find(dc);
    if (!data)
        return ERROR;
    std::shared_ptr<RgnData> rgn = GdiHandles::FindAs<RgnData>(region, OBJ_REGION);
    if (region && !rgn)
        return ERROR;
    return SelectClip(*data, rgn ? &rgn->region : nullptr, mode);
}

int GetClipRgn(HDC dc, HRGN region) {
    std::shared_ptr<DCData> data = DCHandles::Find(dc);
    std::shared_ptr<RgnData> rgn = GdiHandles::FindAs<RgnData>(region, OBJ_REGION);
    if (!data || !rgn)
        return -1;
    // Three answers: -1 for a bad handle, 0 when no clip is selected, with the region left
    // untouched, and 1 when the clip has been copied, in device units.
    if (!data->s.hasClip)
        return 0;
    rgn->region = data->s.clip;
    return 1;
}

int CDC::GetClipRgn(CRgn* region) const {
    return region ? ::GetClipRgn(m_hDC, static_cast<HRGN>(region->m_hObject)) : -1;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
    if (!m_pOut)
        return ERROR;
    int type = ERROR;
    Both(m_pOut, m_pAttr, [&](DCData& d) {
        // The rectangle is mapped anew for each context, as each has its own mapping. In MM_TEXT
        // with the viewport origin at x 10, excluding 0 to 5 takes out pixels 10 to 14.
        const QRegion r(DeviceRect(d, RECT{x1, y1, x2, y2}));
        type = SelectClip(d, &r, RGN_DIFF);
    });
    return type;
}

int CDC::ExcludeClipRect(LPCRECT rect) {
    return rect ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    if (!m_pOut)
        return ERROR;
    int type = ERROR;
    Both(m_pOut, m_pAttr, [&](DCData& d) {
        const QRegion r(DeviceRect(d, RECT{x1, y1, x2, y2}));
        // Intersecting can only narrow the clip. To widen it again, restore a saved state or
        // select a region.
        type = SelectClip(d, &r, RGN_AND);
    });
    return type;
}

int CDC::IntersectClipRect(LPCRECT rect) {
    return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::OffsetClipRgn(int x, int y) {
    if (!m_pOut)
        return ERROR;
    Both(m_pOut, m_pAttr, [&](DCData& d) {
        // Without a selected clip there is nothing to move, and hasClip stays false.
        if (!d.s.hasClip)
            return;
        const Mapping& m = d.s.map;
        // The clip is stored in device units, so the logical offset is scaled by the extents, and
        // the origins play no part. The signs are kept: in MM_LOENGLISH at 96 dpi a y offset of
        // 100 moves the clip by -96 pixels.
        d.s.clip.translate(MulDiv(x, m.viewportExt.cx, m.windowExt.cx),
                           MulDiv(y, m.viewportExt.cy, m.windowExt.cy));
        d.ClipChanged();
    });
    return ClipType(*m_pOut);
}

BOOL CDC::PtVisible(int x, int y) const {
    return m_pOut && m_pOut->EffectiveClip().contains(m_pOut->D(POINT{x, y}));
}

BOOL CDC::RectVisible(LPCRECT rect) const {
    if (!m_pOut || !rect)
        return FALSE;
    const QRect r = DeviceRect(*m_pOut, *rect);
    // Partial overlap is enough. A rectangle that maps to no pixels is reported as not visible.
    return !r.isEmpty() && m_pOut->EffectiveClip().intersects(r);
}

// ---- printing ----

int CDC::StartDoc(LPDOCINFO docInfo) {
    // Only a context with a printer job can start a document, which rules out the memory contexts
    // made by CreateCompatibleDC.
    if (!m_pOut || !m_pOut->job)
        return SP_ERROR;
    // The output given to CreateDC is the default; lpszOutput in the document info takes its
    // place.
    QString output = m_pOut->job->defaultOutput;
    QString title;
    try {
        if (docInfo && docInfo->lpszOutput)
            output = QString::fromStdString(ToSystemPath(docInfo->lpszOutput));
    } catch (const CException&) {
        return SP_ERROR;
    }
    if (docInfo && docInfo->lpszDocName)
        title = QString::fromStdU16String(CodePage::ToUtf16Lossy(docInfo->lpszDocName));
    // Success is a plain 1, not a job number that could be used to find the job later.
    return m_pOut->job->Start(output, title) ? 1 : SP_ERROR;
}

int CDC::StartDoc(LPCTSTR docName) {
    DOCINFO info{int(sizeof(DOCINFO)), docName, nullptr, nullptr, 0};
    return StartDoc(&info);
}

int CDC::StartPage() {
    if (!m_pOut || !m_pOut->job || !m_pOut->job->NewPage())
        return SP_ERROR;
    m_pOut->ClipChanged();
    return 1;
}

int CDC::EndPage() {
    // Clearing inPage below makes a second EndPage in a row fail, so each one needs its own
    // StartPage.
    if (!m_pOut || !m_pOut->job || !m_pOut->job->inPage)
        return SP_ERROR;
    m_pOut->job->inPage = false;
    return 1;
}

int CDC::EndDoc() {
    return m_pOut && m_pOut->job && m_pOut->job->Finish() ? 1 : SP_ERROR;
}

int CDC::AbortDoc() {
    if (!m_pOut || !m_pOut->job)
        return SP_ERROR;
    m_pOut->job->Abort();
    // Once there is a job, aborting counts as success whatever state the document was in.
    return 1;
}
