#include "ObjectsSupport.h"

#include "platform/gdi/qt/QtBridge.h"

COLORREF Canvas::Pixel(int x, int y) const { return FromQColor(BitmapImage(m_bitmap)->pixelColor(x, y)); }
