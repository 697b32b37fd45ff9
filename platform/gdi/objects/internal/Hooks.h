// What the layers above hand to the drawing layer: the loader of resource bitmaps. Internal.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

#include <QImage>

#include <functional>

namespace GdiHooks {

// Loads a bitmap resource by number (name null) or by name; a null image when there is none.
using BitmapLoader = std::function<QImage(UINT id, const char* name)>;
BitmapLoader& TheBitmapLoader();

} // namespace GdiHooks
