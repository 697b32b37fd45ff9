// What a window made from a dialog layout keeps: its font and the dialog units it measures in,
// its default button and, while it is a modal dialog, its result. Internal.
#pragma once

#include "platform/gdi/objects/Font.h"
#include "platform/ui/windows/UiTypes.h"

#include <memory>

struct DialogState {
    std::unique_ptr<CFont> font; // the layout's font, when it names one
    int baseX = 6;               // pixels per 4 horizontal dialog units
    int baseY = 13;              // pixels per 8 vertical dialog units
    UINT defaultId = 1;          // IDOK
};
