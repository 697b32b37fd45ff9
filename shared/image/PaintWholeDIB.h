// PaintWholeDIB: a packed DIB in global memory drawn whole, stretched into a rectangle of a device
// context. The print dialogs draw the background image with it, and so may any window that shows a
// picture it holds as a DIB.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/memory/GlobalMemory.h"

class CDC;

// Nothing is drawn for a null handle or a block too short for its header.
void PaintWholeDIB(CDC* dc, HGLOBAL dib, CRect dest);
