// The GDI+ subset in one include.
#pragma once

#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusPath.h"
#include "platform/gdi/GdiplusPen.h"
#include "platform/gdi/GdiplusTypes.h"
