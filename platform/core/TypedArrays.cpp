#include "platform/core/TypedArrays.h"

#include <vector>

IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)

void CObArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(GetSize()));
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ar.WriteObject(GetAt(i));
        return;
    }
    const DWORD_PTR count = ar.ReadCount();
    RemoveAll();
    // The array does not own its elements, so when a later record fails, the objects made so far
    // would be lost with it: they are freed here, the ones it merely refers to are not.
    std::vector<CObject*> made;
    try {
        for (DWORD_PTR i = 0; i < count; ++i) {
            bool created = false;
            CObject* object = ar.ReadObject(nullptr, &created);
            if (created)
                made.push_back(object);
            Add(object);
        }
    } catch (...) {
        RemoveAll();
        for (CObject* object : made)
            ar.DeleteLoadedObject(object);
        throw;
    }
    ar.NoteMadeElements(this, std::move(made));
}
