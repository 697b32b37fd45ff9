// What a drawing object handle stands for, and the table that resolves handles. Internal to the
// drawing layer: other libraries see only the opaque handles of GdiTypes.h.
#pragma once

#include "platform/gdi/objects/GdiObject.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <QImage>
#include <QRegion>
#include <QString>

#include <memory>
#include <vector>

struct DCData;

struct GdiData : std::enable_shared_from_this<GdiData> {
    explicit GdiData(UINT objectType) : type(objectType) {}
    virtual ~GdiData();
    GdiData(const GdiData&) = delete;
    GdiData& operator=(const GdiData&) = delete;

    const UINT type;
    HGDIOBJ handle = nullptr;
    bool stock = false;
    // The wrapper that created or attached the handle, when it still exists. Read and written
    // only through GdiHandles (under its lock), as is the temporary wrapper.
    CGdiObject* owner = nullptr;
    // A wrapper handed out for the handle when no owner exists; it lives as long as the data.
    std::unique_ptr<CGdiObject> temporary;
};

struct PenData : GdiData {
    PenData() : GdiData(OBJ_PEN) {}
    UINT style = PS_SOLID; // with the type, end cap and join bits of an extended pen
    int width = 0;         // logical units
    COLORREF color = 0;
    bool extended = false; // made by ExtCreatePen
    UINT brushStyle = BS_SOLID;
    ULONG_PTR hatch = 0;
    std::vector<DWORD> userStyle;
    bool followsDC = false; // the DC_PEN stock pen: the context's pen colour

    UINT Kind() const { return style & PS_STYLE_MASK; }
    bool Geometric() const { return extended && (style & PS_TYPE_MASK) == PS_GEOMETRIC; }
};

struct BrushData : GdiData {
    BrushData() : GdiData(OBJ_BRUSH) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    // Pattern brushes keep their own copy of the pattern; a monochrome pattern draws its black
    // bits in the text colour and its white bits in the background colour.
    QImage pattern;
    bool monoPattern = false;
    ULONG_PTR patternSource = 0; // what GetObject reports as lbHatch
    bool followsDC = false;      // the DC_BRUSH stock brush: the context's brush colour
};

struct FontData : GdiData {
    FontData() : GdiData(OBJ_FONT) {}
    LOGFONTA logFont{};
};

struct BitmapData : GdiData {
    BitmapData() : GdiData(OBJ_BITMAP) {}
    ~BitmapData() override;
    // Pixels as 0xffRRGGBB; a monochrome bitmap holds only black and white.
    QImage image;
    // Pixels of the picture's size that nothing else holds, kept for the next time every pixel
    // is drawn again: a window that showed the picture's pixels gives its own back when it
    // takes the next picture's.
    QImage spare;
    int bitsPixel = 32;
    SIZE dimension{0, 0}; // SetBitmapDimension, tenths of a millimetre
    // A device-independent section: the caller reaches the pixels through dibBits; image wraps
    // the same memory, upside down for a bottom-up section.
    std::unique_ptr<uchar[]> dibStorage;
    void* dibBits = nullptr;
    bool bottomUp = false;
    int dibStride = 0;
    // The device context that has a painter open on the image; only one may.
    DCData* painterOwner = nullptr;

    bool Mono() const { return bitsPixel == 1; }
};

struct RgnData : GdiData {
    RgnData() : GdiData(OBJ_REGION) {}
    QRegion region; // device coordinates
};

struct PaletteData : GdiData {
    PaletteData() : GdiData(OBJ_PAL) {}
    std::vector<PALETTEENTRY> entries;
};

namespace GdiHandles {

// Gives the data a handle of its own and keeps it until DeleteObject.
HGDIOBJ Register(const std::shared_ptr<GdiData>& data);
// The data of a live handle, or null.
std::shared_ptr<GdiData> Find(HGDIOBJ handle);
template <class T> std::shared_ptr<T> FindAs(HGDIOBJ handle, UINT type) {
    std::shared_ptr<GdiData> d = Find(handle);
    return d && d->type == type ? std::static_pointer_cast<T>(d) : nullptr;
}
// Ends the handle; the data lives on while a device context still holds it selected.
bool Remove(HGDIOBJ handle);
// The wrapper for data: its owner, else a temporary of the matching class.
CGdiObject* Wrapper(const std::shared_ptr<GdiData>& data);
// Owners change under one lock with Wrapper: the stock objects are shared by every thread that
// draws, and drawing is not confined to the user-interface thread (glyphs are made on workers).
void SetOwner(GdiData& data, CGdiObject* wrapper);
// Makes the wrapper the owner when the data has none.
void AdoptOwner(GdiData& data, CGdiObject* wrapper);
// Clears the owner when it is that wrapper.
void DropOwner(GdiData& data, const CGdiObject* wrapper);

// Stock objects, made on first use and never deleted.
std::shared_ptr<GdiData> Stock(int index);
// The 1 x 1 monochrome bitmap that a new memory device context holds.
std::shared_ptr<BitmapData> DefaultBitmap();
// The twenty entries of the default palette.
const std::vector<PALETTEENTRY>& DefaultPaletteEntries();

} // namespace GdiHandles
