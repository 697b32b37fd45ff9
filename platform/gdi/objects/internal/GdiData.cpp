/*
 * Keeps the process-wide link between drawing object handles, their data and the CGdiObject
 * wrappers around them. Register puts data in the table, Find hands out shared references, and
 * Remove ends the handle while leaving the data to whoever still holds it. Each data object knows
 * at most one owner wrapper and may also hold one temporary wrapper; both are touched under a
 * single lock. Stock objects and the default bitmap are built once on first use, and Remove leaves
 * them in place.
 */
#include "platform/gdi/objects/internal/GdiData.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/Palette.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"

#include "platform/gdi/objects/internal/HandleTable.h"

#include <cstring>
#include <mutex>

GdiData::~GdiData() = default;
BitmapData::~BitmapData() = default;

// Lets the handle table make temporary wrappers.
struct GdiHandlesAccess {
    // The wrapper keeps a plain pointer back to the data. That works because the data owns the
    // wrapper, so the wrapper does not outlive it.
    static void MakeTemporary(CGdiObject* wrapper, GdiData* data) {
        wrapper->m_hObject = data->handle;
        wrapper->m_temporaryOf = data;
    }
};

namespace GdiHandles {
namespace {

HandleTable<GdiData, HGDIOBJ>& TheTable() {
    // Never destroyed: handles may be released by static objects of other libraries at exit.
    static auto* table = new HandleTable<GdiData, HGDIOBJ>(0x10000);
    return *table;
}

// Guards every owner and the making of temporary wrappers.
std::mutex& WrapperLock() {
    // This mutex is not recursive: code that runs while it is held, such as the wrapper
    // constructors called in Wrapper, must not call back into a function that takes it.
    static std::mutex lock;
    return lock;
}

std::shared_ptr<PenData> MakePen(UINT style, COLORREF color) {
    auto pen = std::make_shared<PenData>();
    pen->style = style;
    pen->color = color;
    return pen;
}

std::shared_ptr<BrushData> MakeBrush(UINT style, COLORREF color) {
    auto brush = std::make_shared<BrushData>();
    brush->style = style;
    brush->color = color;
    return brush;
}

std::shared_ptr<FontData> MakeFont(LONG height, LONG weight, BYTE pitch, const char* face) {
    auto font = std::make_shared<FontData>();
    font->logFont.lfHeight = height;
    font->logFont.lfWeight = weight;
    font->logFont.lfCharSet = DEFAULT_CHARSET;
    font->logFont.lfPitchAndFamily = pitch;
    // Copies at most LF_FACESIZE - 1 characters; the LOGFONT started out zeroed, so the last byte
    // remains as terminator.
    std::strncpy(font->logFont.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// Returns null for an index that has no object, such as the gap at 9 between the pens and the
// fonts. Stock passes that null on to its caller.
std::shared_ptr<GdiData> MakeStock(int index) {
    switch (index) {
    case WHITE_BRUSH:
        return MakeBrush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return MakeBrush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH:
        return MakeBrush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return MakeBrush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH:
        return MakeBrush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH:
        return MakeBrush(BS_NULL, 0);
    case WHITE_PEN:
        return MakePen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN:
        return MakePen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN:
        return MakePen(PS_NULL, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        return MakeFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
    case ANSI_VAR_FONT:
        return MakeFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        return MakeFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    case DEFAULT_GUI_FONT:
        // A negative height asks for that character height, while the positive heights above
        // include the internal leading.
        return MakeFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
    case DEFAULT_PALETTE: {
        auto palette = std::make_shared<PaletteData>();
        palette->entries = DefaultPaletteEntries();
        return palette;
    }
    case DC_BRUSH: {
        auto brush = MakeBrush(BS_SOLID, RGB(255, 255, 255));
        // One brush object serves every device context, so a colour chosen for one context cannot
        // be stored in it; the flag marks that the colour comes from the context.
        brush->followsDC = true;
        return brush;
    }
    case DC_PEN: {
        auto pen = MakePen(PS_SOLID, RGB(0, 0, 0));
        pen->followsDC = true;
        return pen;
    }
    default:
        return nullptr;
    }
}

} // namespace

// The data must not be null. The handle is also written back into the data, where Wrapper finds it
// when it makes a temporary.
HGDIOBJ Register(const std::shared_ptr<GdiData>& data) {
    data->handle = TheTable().Register(data);
    return data->handle;
}

std::shared_ptr<GdiData> Find(HGDIOBJ handle) {
    return TheTable().Find(handle);
}

bool Remove(HGDIOBJ handle) {
    // This reference is declared before the lock guard and so is released after it. If it is the
    // last one, the data and its temporary wrapper are destroyed with the lock already free.
    std::shared_ptr<GdiData> data = Find(handle);
    if (!data)
        return false;
    // Deleting a stock object reports success but changes nothing, so its handle stays valid.
    if (data->stock)
        return true;
    // From here on Find no longer resolves the handle, but shared references held elsewhere keep
    // the data alive.
    TheTable().Take(handle);
    std::lock_guard<std::mutex> guard(WrapperLock());
    data->owner = nullptr;
    return true;
}

void SetOwner(GdiData& data, CGdiObject* wrapper) {
    std::lock_guard<std::mutex> guard(WrapperLock());
    data.owner = wrapper;
}

void AdoptOwner(GdiData& data, CGdiObject* wrapper) {
    std::lock_guard<std::mutex> guard(WrapperLock());
    // The first owner stays: a second wrapper for the same handle does not displace it.
    if (!data.owner)
        data.owner = wrapper;
}

void DropOwner(GdiData& data, const CGdiObject* wrapper) {
    std::lock_guard<std::mutex> guard(WrapperLock());
    // A wrapper that is no longer the owner must not clear the entry of the one that replaced it.
    if (data.owner == wrapper)
        data.owner = nullptr;
}

CGdiObject* Wrapper(const std::shared_ptr<GdiData>& data) {
    if (!data)
        return nullptr;
    // The lock covers both the check and the creation, so two threads asking at once get the same
    // temporary wrapper.
    std::lock_guard<std::mutex> guard(WrapperLock());
    // An owner takes precedence even if a temporary was made earlier; that temporary is kept,
    // since callers may still hold its address.
    if (data->owner)
        return data->owner;
    if (!data->temporary) {
        std::unique_ptr<CGdiObject> wrapper;
        // The class has to match the data type because callers cast the result down, as
        // CRgn::FromHandle does.
        switch (data->type) {
        case OBJ_PEN:
            wrapper = std::make_unique<CPen>();
            break;
        case OBJ_BRUSH:
            wrapper = std::make_unique<CBrush>();
            break;
        case OBJ_FONT:
            wrapper = std::make_unique<CFont>();
            break;
        case OBJ_BITMAP:
            wrapper = std::make_unique<CBitmap>();
            break;
        case OBJ_REGION:
            wrapper = std::make_unique<CRgn>();
            break;
        case OBJ_PAL:
            wrapper = std::make_unique<CPalette>();
            break;
        default:
            wrapper = std::make_unique<CGdiObject>();
            break;
        }
        GdiHandlesAccess::MakeTemporary(wrapper.get(), data.get());
        data->temporary = std::move(wrapper);
    }
    // The result is a plain pointer that the caller must not delete; a temporary is valid while
    // the data lives.
    return data->temporary.get();
}

std::shared_ptr<GdiData> Stock(int index) {
    constexpr int kCount = DC_PEN + 1;
    // Initialising a function-local static runs once even with several threads, so the whole set
    // is built and registered on the first call, and later calls just index it. The array is never
    // freed, which keeps stock objects usable during exit.
    static std::shared_ptr<GdiData>* stock = [] {
        auto* all = new std::shared_ptr<GdiData>[kCount];
        for (int i = 0; i < kCount; ++i) {
            all[i] = MakeStock(i);
            if (all[i]) {
                // Marked before registration, so that the handle cannot be found and removed while
                // the flag is still unset.
                all[i]->stock = true;
                Register(all[i]);
            }
        }
        return all;
    }();
    return index >= 0 && index < kCount ? stock[index] : nullptr;
}

std::shared_ptr<BitmapData> DefaultBitmap() {
    static std::shared_ptr<BitmapData>* bitmap = [] {
        auto b = std::make_shared<BitmapData>();
        b->image = QImage(1, 1, QImage::Format_RGB32);
        b->image.fill(0xff000000);
        // Stored as 32-bit pixels like other bitmaps; this depth value is what makes Mono() report
        // it as monochrome.
        b->bitsPixel = 1;
        b->stock = true;
        Register(b);
        return new std::shared_ptr<BitmapData>(b);
    }();
    return *bitmap;
}

const std::vector<PALETTEENTRY>& DefaultPaletteEntries() {
    // Order matters, since palette indices refer to positions here. Entry 0 is black, and it is
    // also what Dib::Decode uses for an index out of range when it is given this palette.
    static const std::vector<PALETTEENTRY> entries = {
        {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
        {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
        {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
        {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
    };
    return entries;
}

} // namespace GdiHandles
