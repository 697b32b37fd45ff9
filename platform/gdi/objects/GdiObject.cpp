/*
 * Ties C++ wrapper objects to entries in the GDI handle table and answers queries about them. A
 * CGdiObject either owns its handle, gained through AttachNew or Attach and given up through
 * Detach or DeleteObject, or is a temporary wrapper marked by m_temporaryOf, which never deletes
 * and refuses a new handle. The free functions work on bare handles, and the methods of the same
 * names forward to them.
 */
#include "platform/gdi/objects/GdiObject.h"

#include "platform/gdi/objects/internal/GdiData.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

CGdiObject::~CGdiObject() {
    // A temporary wrapper only refers to its object, so its end must not delete the object.
    if (!m_temporaryOf)
        DeleteObject();
}

// A temporary wrapper reaches its data directly, without a lookup in the handle table.
std::shared_ptr<GdiData> CGdiObject::Data() const {
    if (m_temporaryOf)
        return m_temporaryOf->shared_from_this();
    return GdiHandles::Find(m_hObject);
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) {
    return GdiHandles::Wrapper(GdiHandles::Find(handle));
}

// Refuses an object that already holds a handle, so the old one is not lost; it must be deleted or
// detached first. Null data also gives FALSE, which lets creators pass on a failed result
// unchecked.
BOOL CGdiObject::AttachNew(const std::shared_ptr<GdiData>& data) {
    if (m_hObject || m_temporaryOf || !data)
        return FALSE;
    m_hObject = GdiHandles::Register(data);
    GdiHandles::SetOwner(*data, this);
    return TRUE;
}

BOOL CGdiObject::Attach(HGDIOBJ handle) {
    if (m_hObject || m_temporaryOf)
        return FALSE;
    std::shared_ptr<GdiData> data = GdiHandles::Find(handle);
    if (!data)
        return FALSE;
    m_hObject = handle;
    GdiHandles::AdoptOwner(*data, this);
    return TRUE;
}

// The handle stays valid and becomes the caller's to delete. A temporary wrapper just reports its
// handle and keeps it.
HGDIOBJ CGdiObject::Detach() {
    if (m_temporaryOf)
        return m_hObject;
    HGDIOBJ handle = m_hObject;
    if (std::shared_ptr<GdiData> data = GdiHandles::Find(handle))
        GdiHandles::DropOwner(*data, this);
    m_hObject = nullptr;
    return handle;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject || m_temporaryOf)
        return FALSE;
    // Detaching first clears m_hObject, so the wrapper never keeps a deleted handle, even if the
    // removal reports failure.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index) {
    std::shared_ptr<GdiData> data = GdiHandles::Stock(index);
    return data ? Attach(data->handle) : FALSE;
}

int CGdiObject::GetObject(int count, LPVOID buffer) const {
    return ::GetObject(m_hObject, count, buffer);
}

UINT CGdiObject::GetObjectType() const {
    return ::GetObjectType(m_hObject);
}

BOOL DeleteObject(HGDIOBJ handle) {
    return GdiHandles::Remove(handle) ? TRUE : FALSE;
}

HGDIOBJ GetStockObject(int index) {
    std::shared_ptr<GdiData> data = GdiHandles::Stock(index);
    return data ? data->handle : nullptr;
}

DWORD GetObjectType(HGDIOBJ handle) {
    std::shared_ptr<GdiData> data = GdiHandles::Find(handle);
    if (!data)
        return 0;
    // Both kinds of pen share one internal type, and only the flag tells them apart.
    if (data->type == OBJ_PEN && static_cast<const PenData&>(*data).extended)
        return OBJ_EXTPEN;
    return data->type;
}

int GetObject(HGDIOBJ handle, int count, LPVOID buffer) {
    std::shared_ptr<GdiData> data = GdiHandles::Find(handle);
    if (!data)
        return 0;
    // Shared by the fixed-size records: a null buffer asks for the size, and a buffer that is too
    // small gets nothing and returns 0.
    auto copy = [&](const void* record, int size) {
        if (!buffer)
            return size;
        if (count < size)
            return 0;
        std::memcpy(buffer, record, size_t(size));
        return size;
    };
    switch (data->type) {
    case OBJ_PEN: {
        const auto& pen = static_cast<const PenData&>(*data);
        if (!pen.extended) {
            const LOGPEN record{pen.style, {pen.width, 0}, pen.color};
            return copy(&record, int(sizeof(record)));
        }
        const int entries = int(pen.userStyle.size());
        // EXTLOGPEN declares one style entry, so room for at least one is reported even when the
        // pen has none.
        const int size = int(offsetof(EXTLOGPEN, elpStyleEntry)) + int(sizeof(DWORD)) * std::max(entries, 1);
        if (!buffer)
            return size;
        if (count < int(offsetof(EXTLOGPEN, elpStyleEntry)))
            return 0;
        EXTLOGPEN head{pen.style, DWORD(pen.width), pen.brushStyle, pen.color, pen.hatch, DWORD(entries),
                       {0}};
        // Copies only the fixed part, leaving out the placeholder entry at the end of head.
        std::memcpy(buffer, &head, offsetof(EXTLOGPEN, elpStyleEntry));
        // Style entries may be cut short, unlike the other records: with 3 entries and room for
        // the fixed part plus 8 bytes, 2 are copied and the return value counts just those.
        const int room = (count - int(offsetof(EXTLOGPEN, elpStyleEntry))) / int(sizeof(DWORD));
        auto* styles = reinterpret_cast<BYTE*>(buffer) + offsetof(EXTLOGPEN, elpStyleEntry);
        const int copied = std::min(room, entries);
        if (copied > 0)
            std::memcpy(styles, pen.userStyle.data(), sizeof(DWORD) * size_t(copied));
        return int(offsetof(EXTLOGPEN, elpStyleEntry)) + int(sizeof(DWORD)) * copied;
    }
    case OBJ_BRUSH: {
        const auto& brush = static_cast<const BrushData&>(*data);
        // One field serves two purposes: the hatch index for hatched brushes, otherwise the
        // recorded source of the pattern.
        const ULONG_PTR hatch = brush.style == BS_HATCHED ? ULONG_PTR(brush.hatch) : brush.patternSource;
        const LOGBRUSH record{brush.style, brush.color, hatch};
        return copy(&record, int(sizeof(record)));
    }
    case OBJ_FONT:
        return copy(&static_cast<const FontData&>(*data).logFont, int(sizeof(LOGFONTA)));
    case OBJ_BITMAP: {
        const auto& bitmap = static_cast<const BitmapData&>(*data);
        BITMAP record{};
        record.bmWidth = bitmap.image.width();
        record.bmHeight = bitmap.image.height();
        record.bmPlanes = 1;
        record.bmBitsPixel = WORD(bitmap.bitsPixel);
        // Only a DIB section exposes its pixel address and real stride. For others bmBits stays
        // null and the row size is worked out as in DdbStride: 10 monochrome pixels give 2 bytes.
        if (bitmap.dibBits) {
            record.bmWidthBytes = bitmap.dibStride;
            record.bmBits = bitmap.dibBits;
        } else {
            record.bmWidthBytes = ((record.bmWidth * bitmap.bitsPixel + 15) / 16) * 2;
        }
        return copy(&record, int(sizeof(record)));
    }
    // For a palette the record is just the number of entries, as a WORD.
    case OBJ_PAL: {
        const WORD entries = WORD(static_cast<const PaletteData&>(*data).entries.size());
        return copy(&entries, int(sizeof(entries)));
    }
    default:
        return 0;
    }
}
