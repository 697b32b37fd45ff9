/*
 * Stores an object list as a count followed by its objects from head to tail; loading appends to
 * what the list holds.
 */
#include "platform/core/collections/TypedLists.h"

#include "platform/core/archive/internal/ObjectRecords.h"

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
    // A failed load leaves the list as it was.
    const INT_PTR kept = GetCount();
    ReadObjectRecords(
        ar, this, count, [&](CObject* object) { AddTail(object); },
        [&] {
            // New objects only join at the tail: with 2 kept and 3 added, three removals restore
            // the list.
            while (GetCount() > kept)
                RemoveTail();
        });
}
