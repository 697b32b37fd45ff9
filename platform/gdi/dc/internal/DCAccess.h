// What the device context's sources share: reaching the output and the attribute context at
// once, the data behind a drawing object, and device coordinates brought back into LONG range.
// Internal to the drawing layer.
#pragma once

#include "platform/gdi/objects/GdiObject.h"
#include "platform/gdi/dc/internal/DCData.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace DCAccess {

inline LONG ClampLong(Raster::Coord v) {
    return LONG(std::clamp<Raster::Coord>(v, INT32_MIN, INT32_MAX));
}

// The object's data when it is a live object of the type, else null.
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
    if (attr && attr != out)
        f(*attr);
}

} // namespace DCAccess
