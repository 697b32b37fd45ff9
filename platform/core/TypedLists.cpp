#include "platform/core/TypedLists.h"

#include <vector>

IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)

void CObList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;)
            ar.WriteObject(GetNext(pos));
        return;
    }
    const DWORD_PTR count = ar.ReadCount();
    // The list does not own its elements: when a later record fails, the objects made so far are
    // freed and the list is left as it was.
    const INT_PTR kept = GetCount();
    std::vector<CObject*> made;
    try {
        for (DWORD_PTR i = 0; i < count; ++i) {
            bool created = false;
            CObject* object = ar.ReadObject(nullptr, &created);
            if (created)
                made.push_back(object);
            AddTail(object);
        }
    } catch (...) {
        while (GetCount() > kept)
            RemoveTail();
        for (CObject* object : made)
            ar.DeleteLoadedObject(object);
        throw;
    }
    ar.NoteMadeElements(this, std::move(made));
}
