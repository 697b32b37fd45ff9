// Icons and cursors behind their handles: a picture (with a hot spot for cursors) or one of the
// system's standard cursor shapes. Shared ones (the standard cursors, those loaded from the
// resource modules with LoadCursor) are never destroyed. Internal.
#pragma once

#include "platform/ui/windows/UiTypes.h"

#include <QCursor>
#include <QIcon>
#include <QImage>

namespace Icons {

struct Data {
    QImage image;
    QPoint hotSpot;
    bool cursor = false;
    int shape = -1; // a standard cursor's Qt shape
    bool shared = false;
};

HICON Register(Data data);
const Data* Find(HICON handle);
bool Destroy(HICON handle);
// A standard cursor by its IDC_ number; null for one that does not exist.
HCURSOR StandardCursor(UINT number);
QIcon ToQIcon(HICON handle);
QCursor ToQCursor(HCURSOR handle);
QImage ToImage(HICON handle);

} // namespace Icons
