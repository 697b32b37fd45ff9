// CGdiObject: the base of pens, brushes, fonts, bitmaps, regions and palettes. It wraps a handle;
// the object behind the handle lives until DeleteObject (the destructor calls it), and a device
// context that still holds it selected keeps it drawable until it selects something else.
#pragma once

#include "platform/core/base/Object.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <memory>

struct GdiData;

class CGdiObject : public CObject {
    DECLARE_DYNCREATE(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // The wrapper of a live handle: the object that owns it, else a temporary one that stays
    // valid while the handle does. Null for an unknown handle.
    static CGdiObject* FromHandle(HGDIOBJ handle);

    BOOL Attach(HGDIOBJ handle);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    BOOL CreateStockObject(int index);
    // Copies the object's record (LOGPEN, LOGBRUSH, LOGFONT, BITMAP, palette entry count) into
    // buffer; with no buffer, the size needed. 0 on failure.
    int GetObject(int count, LPVOID buffer) const;
    UINT GetObjectType() const;
    BOOL UnrealizeObject() { return m_hObject != nullptr; }

    bool operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }
    bool operator!=(const CGdiObject& other) const { return m_hObject != other.m_hObject; }

    // For the drawing layer: the object's data, or null.
    std::shared_ptr<GdiData> Data() const;

protected:
    // Takes a freshly made object: registers a handle for it and becomes its owner. FALSE when
    // this wrapper already holds a handle.
    BOOL AttachNew(const std::shared_ptr<GdiData>& data);

private:
    friend struct GdiHandlesAccess;
    // Set on temporaries only: the data that owns this wrapper.
    GdiData* m_temporaryOf = nullptr;
};

// Ends a handle made by this layer; FALSE for an unknown handle. Stock objects stay.
BOOL DeleteObject(HGDIOBJ handle);
HGDIOBJ GetStockObject(int index);
int GetObject(HGDIOBJ handle, int count, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ handle);
