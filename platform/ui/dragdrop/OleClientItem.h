// COleClientItem: embedded documents of other programs. Nothing is embedded in the suite's
// programs; the one question asked of it is answered no, so callers take their other branches.
#pragma once

#include "platform/core/base/Types.h"

class COleDataObject;

class COleClientItem {
public:
    static BOOL CanCreateFromData(const COleDataObject* data);
};
