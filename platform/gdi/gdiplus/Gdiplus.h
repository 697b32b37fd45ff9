// The GDI+ subset in one include.
#pragma once

#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusPath.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/GdiplusTypes.h"
