// The thread list of a design (the thread records design files carry): read on either medium,
// each thread found in or registered with the colour database as a design load does, asked
// about, and stored again to read back the same.
//
// Input: a medium byte, then the thread list's record.
#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/Media.h"

#include "charts/EmbThreadColArray.h"

int FuzzThreadList(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto medium = input.Choice<Medium>(kMediumCount);

    CEmbThreadColArray threads;
    if (!LoadFrom(medium, input.Rest(), [&](CArchive& ar) { threads.Serialize(ar); }))
        return 0;

    CColData db = SystemColorDB();
    for (CEmbThreadCol& thread : threads) {
        db.FindAndRegisterID(thread, 0);
        CString code, chart, des, name;
        int status = 0;
        db.GetData(thread.GetID(), &code, &chart, &des, &name, &status);
        db.GetEmbThreadCol(thread.GetID());
        db.ConvToBasicColor(thread.GetID());
    }

    const auto stored = StoreOn(medium, [&](CArchive& ar) { threads.Serialize(ar); });
    FUZZ_CHECK(stored.has_value());
    CEmbThreadColArray back;
    FUZZ_CHECK(LoadFrom(medium, *stored, [&](CArchive& ar) { back.Serialize(ar); }));
    FUZZ_CHECK(back.GetSize() == threads.GetSize());
    for (INT_PTR i = 0; i < threads.GetSize(); ++i)
        FUZZ_CHECK(back[i] == threads[i]);
    return 0;
}
