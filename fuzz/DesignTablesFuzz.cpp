// The tables ahead of a design's objects as the document reads them: the fill, motif and feather
// pattern tables and the thread list, under the serialisation context of one design-file version.
// A refused read leaves the thread list as it was, and the context always ends with the archive
// forms restored and the tables empty.
//
// Input: a medium byte, a version byte (an index into the design-file versions), then the tables.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/Media.h"

#include "editor/model/document/DesignSerialContext.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"

#include <array>

int FuzzDesignTables(const uint8_t* data, size_t size) {
    static constexpr std::array<int, 16> kVersions = {10, 20, 25, 30, 40, 50, 55, 56, 60, 70, 71, 80, 90, 91, 92, 93};
    CFuzzInput input(data, size);
    const auto medium = input.Choice<Medium>(kMediumCount);
    const int version = kVersions[input.Byte() % kVersions.size()];

    CColData colData;
    colData.InitColorDB_Glyphwright();
    CHoopdeskDoc doc;
    CWindowlessServices services(doc, 1033, colData);
    doc.SetDesignServices(services.Services());
    CEmbThreadCol before("1", 0, "", 0, "", "", 97);
    doc.m_EmbThreadColArray.Add(before);

    INT_PTR threadsBefore = 0;
    bool threadsRead = false;
    LoadFrom(medium, input.Rest(), [&](CArchive& ar) {
        CDesignSerialContext context(doc, ar, DesignTransfer::Clipboard, version, SewSegVersionThreadList,
                                     StampVersionMirrors);
        doc.ReadTilePatTable(ar);
        doc.ReadMotifPatTable(ar);
        doc.ReadFeatherPatTable(ar);
        threadsBefore = doc.m_EmbThreadColArray.GetSize();
        doc.ReadThreadList(ar);
        threadsRead = true;
    });
    if (!threadsRead && threadsBefore)
        FUZZ_CHECK(doc.m_EmbThreadColArray.GetSize() == threadsBefore);
    for (INT_PTR i = 0; i < doc.m_EmbThreadColArray.GetSize(); ++i)
        FUZZ_CHECK(doc.GetThreadIndex(doc.GetThreadID(int(i))) <= i);
    doc.ClearPatternTables();
    return 0;
}
