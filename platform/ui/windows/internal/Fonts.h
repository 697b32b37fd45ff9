// Fonts of windows: the Qt font of a logical font, and the default font of windows and dialogs.
// Internal.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

#include <QFont>

namespace Fonts {
QFont ToQFont(HFONT font);
// The font a window uses when none was set (the stock GUI font).
HFONT DefaultGuiFont();
} // namespace Fonts
