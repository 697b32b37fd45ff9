/*
 * Packs thread colour ids into the 16-bit words of the archive forms and unpacks them again.
 * StoreColor and LoadColor mirror each other, so both need the same form and, for list indexes, a
 * thread list in the same order. Outside the basic colour forms, a value that does not fit ends in
 * Refuse, which throws instead of letting a wrapped word be returned.
 */
#include "stitch/model/internal/StoreForms.h"

#include "charts/BasicColors.h"
#include "charts/ColData.h"
#include "charts/EmbThreadColArray.h"
#include "platform/core/files/MemFile.h"

#include <string>

namespace StoreForms {

namespace {

// Called only for the basic forms, so callers storing or loading the other forms may pass a null
// database.
const CColData& Database(const CColData* colData) {
    if (!colData)
        Refuse("the basic colour form needs the thread colour database");
    return *colData;
}

} // namespace

bool IsMemoryArchive(const CArchive& ar) {
    const CFile* file = ar.GetFile();
    return file && file->IsKindOf(RUNTIME_CLASS(CMemFile));
}

void Refuse(const char* reason) {
    throw CArchiveException(CArchiveException::genericException, CString(reason));
}

WORD Signed16(LONGLONG value, const char* what) {
    if (value < -32768 || value > 32767)
        Refuse((std::string(what) + " " + std::to_string(value) + " does not fit its 16-bit field").c_str());
    // A negative value keeps its two's complement bits, -1 becoming 0xFFFF, so the reader has to
    // take the word as signed.
    return WORD(value);
}

WORD Unsigned16(LONGLONG value, const char* what) {
    if (value < 0 || value > 0xFFFF)
        Refuse((std::string(what) + " " + std::to_string(value) + " does not fit its 16-bit field").c_str());
    return WORD(value);
}

INT_PTR ThreadListIndex(const CEmbThreadColArray* threads, UINT id) {
    if (!threads)
        return 0;
    for (INT_PTR i = 0; i < threads->GetSize(); ++i) {
        if (threads->GetAt(i).GetID() == id)
            return i;
    }
    return threads->GetSize();
}

UINT ThreadIdAt(const CEmbThreadColArray* threads, INT_PTR index) {
    if (!threads || index < 0 || index >= threads->GetSize())
        return BasicColors::NotDefinedID;
    return threads->GetAt(index).GetID();
}

WORD StoreColor(ColorForm form, UINT id, const CColData* colData, const CEmbThreadColArray* threads) {
    switch (form) {
    case ColorForm::ThreadList: {
        // With five threads, a "not defined" id that no thread carries gives index 5; on loading,
        // ThreadIdAt finds 5 past the end and returns "not defined" again.
        const INT_PTR index = ThreadListIndex(threads, id);
        // An index past the list reads back as "not defined"; any other colour would be lost.
        if (id != BasicColors::NotDefinedID && index == (threads ? threads->GetSize() : 0))
            Refuse(("colour id " + std::to_string(id) + " is not in the design's thread list").c_str());
        return Unsigned16(index, "thread list index");
    }
    case ColorForm::Basic:
    case ColorForm::BasicTwice:
        // "None" (0xFFFFFFFF) keeps its 16-bit form, which reads back as not defined.
        return WORD(Database(colData).ConvToBasicColor(id));
    case ColorForm::Id:
        // The id widens as an unsigned number, so 0xFFFFFFFF arrives as 4294967295 and is refused,
        // not stored as -1.
        return Unsigned16(id, "colour id");
    }
    return 0;
}

UINT LoadColor(ColorForm form, WORD stored, const CColData* colData, const CEmbThreadColArray* threads) {
    switch (form) {
    case ColorForm::ThreadList:
        return ThreadIdAt(threads, stored);
    case ColorForm::Basic:
        return Database(colData).ConvToSewID(stored);
    case ColorForm::BasicTwice: {
        const CColData& db = Database(colData);
        return db.ConvToSewID(WORD(db.ConvToBasicColor(stored)));
    }
    case ColorForm::Id:
        return stored;
    }
    return BasicColors::NotDefinedID;
}

} // namespace StoreForms
