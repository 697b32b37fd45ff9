// The framework's pointer lists. They hold pointers they do not own.
#pragma once

#include "platform/core/collections/List.h"

class CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    // A count, then one object record per element.
    void Serialize(CArchive& ar) override;
};

class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
};
