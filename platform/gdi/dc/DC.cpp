// CDC: creation and handles, saved states and device capabilities. Drawing objects and
// attributes, mapping, clipping and printing have sources of their own.
#include "platform/gdi/dc/DC.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/base/UnitConversions.h"
#include "platform/core/files/SystemPath.h"
#include "platform/gdi/dc/internal/DCData.h"
#include "platform/gdi/dc/internal/PrinterJob.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CDC, CObject)

CDC::CDC() = default;

// A temporary wrapper only refers to a context and is itself held by that context's data, so it
// must not delete the handle.
CDC::~CDC() {
    if (!m_isTemporary && m_hDC)
        DeleteDC();
}

CDC* CDC::FromHandle(HDC handle) {
    std::shared_ptr<DCData> data = DCHandles::Find(handle);
    if (!data)
        return nullptr;
    // The owning CDC comes first, so callers get the object that really holds the context; a
    // temporary wrapper is made once and then reused for the same handle.
    if (data->owner)
        return data->owner;
    if (!data->temporary) {
        auto dc = std::make_unique<CDC>();
        dc->m_isTemporary = true;
        dc->m_hDC = dc->m_hAttribDC = handle;
        // Plain pointers only: filling m_keepOut or m_keepAttr here would make the data and its
        // own wrapper keep each other alive for ever.
        dc->m_pOut = dc->m_pAttr = data.get();
        dc->m_bPrinting = data->kind == DCData::Kind::Printer;
        data->temporary = std::move(dc);
    }
    return data->temporary.get();
}

BOOL CDC::Attach(HDC handle) {
    if (m_hDC || m_isTemporary)
        return FALSE;
    std::shared_ptr<DCData> data = DCHandles::Find(handle);
    if (!data)
        return FALSE;
    m_hDC = m_hAttribDC = handle;
    m_keepOut = m_keepAttr = data;
    m_pOut = m_pAttr = data.get();
    // The first CDC to attach stays the owner. A second one shares the data, but FromHandle goes
    // on returning the first.
    if (!data->owner)
        data->owner = this;
    return TRUE;
}

HDC CDC::Detach() {
    HDC handle = m_hDC;
    // Ownership is given up before ReleaseOutputDC clears m_pOut. The handle stays registered, so
    // the caller must attach it again or delete it.
    if (m_pOut && m_pOut->owner == this)
        m_pOut->owner = nullptr;
    ReleaseAttribDC();
    ReleaseOutputDC();
    return handle;
}

// Replaces only the measuring side and leaves the owner alone; a handle that is not found leaves
// the attribute side null.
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

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (m_hDC)
        return FALSE;
    auto data = std::make_shared<DCData>(DCData::Kind::Memory);
    // The measures come from the attribute side of dc, so a preview that measures on a printer
    // yields a context with the printer's resolution.
    data->caps = dc && dc->m_pAttr ? dc->m_pAttr->caps : ScreenCaps();
    data->BindBitmap(nullptr);
    return Attach(DCHandles::Register(data));
}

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
        try {
            data->job->defaultOutput = QString::fromStdString(ToSystemPath(output));
        } catch (const CException&) {
            // Nothing has been registered yet, so a path that cannot be converted leaves no handle
            // behind.
            return FALSE;
        }
    }
    double widthMm, heightMm;
    // Fills in the resolution as well as the page size, so it must run before the sizes in dots
    // are worked out: 210 mm at 600 dpi gives 4961 dots.
    PrinterJob::PageOf(data->job->mode, widthMm, heightMm, data->caps.dpiX, data->caps.dpiY);
    data->caps.width = int(std::lround(Units::MmToDots(widthMm, data->caps.dpiX)));
    data->caps.height = int(std::lround(Units::MmToDots(heightMm, data->caps.dpiY)));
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
    return CreateDC(driver, device, output, mode);
}

BOOL CDC::DeleteDC() {
    if (!m_hDC || m_isTemporary)
        return FALSE;
    // Detach runs first and empties this object, so its destructor will not delete the handle
    // again.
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
    // Separate attribute and output contexts are saved together, but the level returned is the
    // output's depth: 1 after the first save.
    if (m_pAttr && m_pAttr != m_pOut)
        m_pAttr->saved.push_back(m_pAttr->s);
    m_pOut->saved.push_back(m_pOut->s);
    return int(m_pOut->saved.size());
}

namespace {

bool Restore(DCData& d, int level) {
    const int count = int(d.saved.size());
    // With three saved states, -1 gives index 2 and level 2 gives index 1; level 0 gives -1 and is
    // refused.
    const int index = level < 0 ? count + level : level - 1;
    if (index < 0 || index >= count)
        return false;
    const DCState& back = d.saved[size_t(index)];
    // Held figures wait for their pixels and their clip alone: a restore that brings back the
    // same ones (a figure drawn with pens and brushes of its own) leaves them waiting.
    const bool sameClip = back.hasClip == d.s.hasClip && (!back.hasClip || back.clip == d.s.clip);
    // Kept from before the state is replaced, to tell afterwards whether the bitmap changed.
    const std::shared_ptr<BitmapData> bound = d.s.bitmap;
    if (!sameClip || back.bitmap != bound)
        d.DrawHeld(); // before the state that held figures go to is replaced
    // Copied before the resize, which destroys the element that back refers to. The resize drops
    // the restored state and every later one, so a level can be restored only once.
    d.s = back;
    d.saved.resize(size_t(index));
    if (d.kind == DCData::Kind::Memory && d.s.bitmap != bound)
        d.BindBitmap(d.s.bitmap);
    if (sameClip)
        d.ClipRestored();
    else
        d.ClipChanged();
    return true;
}

} // namespace

BOOL CDC::RestoreDC(int savedDC) {
    if (!m_pOut)
        return FALSE;
    // The attribute context follows along, but only the output's result is reported.
    if (m_pAttr && m_pAttr != m_pOut)
        Restore(*m_pAttr, savedDC);
    return Restore(*m_pOut, savedDC) ? TRUE : FALSE;
}

void WillDrawEveryPixel(CDC* dc) {
    if (DCData* out = dc ? dc->Output() : nullptr)
        // The caller's word that it covers every pixel is not the figures' own: the spare pixels
        // hold an earlier picture, never memory that nothing drew.
        out->WillCover(-Raster::kCoordLimit, -Raster::kCoordLimit, Raster::kCoordLimit, Raster::kCoordLimit, false);
}

CDrawBatch::CDrawBatch(CDC* dc) {
    DCData* out = dc ? dc->Output() : nullptr;
    // An inner batch leaves m_data null, so its destructor does nothing and the outer batch keeps
    // holding.
    if (!out || out->holding != DCData::Holding::Off)
        return;
    // Shared ownership keeps the data alive until the batch ends, even if the CDC deletes its
    // handle first.
    m_data = DCHandles::Find(dc->m_hDC);
    if (m_data.get() != out) {
        m_data.reset();
        return;
    }
    m_data->holding = DCData::Holding::On;
}

void CDrawBatch::DrawAhead() const {
    if (m_data && m_data->holding == DCData::Holding::On)
        m_data->DrawHeldAhead();
}

CDrawBatch::~CDrawBatch() {
    if (!m_data)
        return;
    // What still waits is drawn before holding is switched off, also when holding has already
    // stopped by itself.
    m_data->DrawHeld();
    m_data->holding = DCData::Holding::Off;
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
        // Derived from dots and resolution: 1920 dots at 96 dpi give 508 mm.
        return int(std::lround(Units::DotsToMmMultipliedFirst(c.width, c.dpiX)));
    case VERTSIZE:
        return int(std::lround(Units::DotsToMmMultipliedFirst(c.height, c.dpiY)));
    case HORZRES:
    case DESKTOPHORZRES:
        return c.width;
    case VERTRES:
    case DESKTOPVERTRES:
        return c.height;
    case BITSPIXEL:
        // A monochrome context overrides the depth in its caps, in step with the colour count of 2
        // below.
        return m_pAttr->mono ? 1 : c.bitsPixel;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
        return m_pAttr->mono ? 2 : -1;
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        // The diagonal of the 36 by 36 aspect above: the square root of 2592, about 50.9, rounded.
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
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
               RC_STRETCHDIB;
    case PHYSICALWIDTH:
        return c.physicalWidth ? c.physicalWidth : 0;
    case PHYSICALHEIGHT:
        return c.physicalHeight ? c.physicalHeight : 0;
    case PHYSICALOFFSETX:
        return c.offsetX;
    case PHYSICALOFFSETY:
        return c.offsetY;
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
