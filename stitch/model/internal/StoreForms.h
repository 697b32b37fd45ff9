// What the archive forms of the stitch classes share: the memory-archive test, the 16-bit fields
// every form writes, the thread colour forms, and reading the element records of a list.
#pragma once

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <memory>

class CColData;
class CEmbThreadColArray;

namespace StoreForms {

// Copy and paste and the hand-off between programs go through memory files; they always carry
// the full forms, whatever the static versions say.
bool IsMemoryArchive(const CArchive& ar);

// A value for a 16-bit field. A value that would read back as another raises the archive
// exception (naming `what`) instead of being written wrapped.
WORD Signed16(LONGLONG value, const char* what);
WORD Unsigned16(LONGLONG value, const char* what);
// Raises the archive exception for data that cannot be written or was read damaged.
[[noreturn]] void Refuse(const char* reason);

// How a colour id is written.
enum class ColorForm {
    ThreadList, // index into the design's thread list
    Basic,      // machine basic colour number, read back through ConvToSewID
    BasicTwice, // as Basic; the word is read back through ConvToBasicColor first
    Id          // the colour id itself
};
WORD StoreColor(ColorForm form, UINT id, const CColData* colData, const CEmbThreadColArray* threads);
UINT LoadColor(ColorForm form, WORD stored, const CColData* colData, const CEmbThreadColArray* threads);

// Index of the first thread with the id; the list's size when none has it. A null list is empty.
INT_PTR ThreadListIndex(const CEmbThreadColArray* threads, UINT id);
// Id of the thread at the index; 103 (not defined) beyond the list.
UINT ThreadIdAt(const CEmbThreadColArray* threads, INT_PTR index);

// Reads one element of a list of T, which the list owns. A record that refers back to an element
// read before (a list stored twice, or lists sharing elements, write such references) gives a
// copy of it, as copying a list does, so that no element has two owners. The archive takes only
// a reference to an element that still lives, of class T. A null record is damaged data.
template <class T> std::unique_ptr<T> ReadElement(CArchive& ar) {
    bool created = false;
    // The archive clears the object's index again when its record fails, so that no later
    // record can name the freed object.
    CObject* object = ar.ReadObject(T::GetThisClass(), &created);
    if (!object)
        Refuse("an element record is missing");
    if (!created)
        return std::make_unique<T>(*static_cast<const T*>(object));
    return std::unique_ptr<T>(static_cast<T*>(object));
}

} // namespace StoreForms
