// The design rectangle of the partial hoop that sews a hoop part of a custom page or of hoop 19.
#pragma once

#include "platform/core/base/Rect.h"

class CHoopdeskDoc;

// The partial-hoop rectangle with the part's cell number; the framework's invalid-argument
// exception when the part or its cell does not exist.
CRect GetHoopPartRect(const CHoopdeskDoc& doc, int part);
