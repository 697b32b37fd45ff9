/*
 * Stores an object array as a count followed by its objects, and loads it by replacing the
 * contents; the other arrays here only get their runtime class definitions.
 */
#include "platform/core/collections/TypedArrays.h"

#include "platform/core/archive/internal/ObjectRecords.h"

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
    // Cleared only once the count has been read; the undo step empties the array again.
    RemoveAll();
    ReadObjectRecords(
        ar, this, count, [&](CObject* object) { Add(object); }, [&] { RemoveAll(); });
}
