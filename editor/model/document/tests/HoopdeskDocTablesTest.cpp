/*
 * Checks how the document gathers the patterns its objects use into tables, writes the tables to
 * an archive and reads them back. New paths take their sewing from the document's current
 * settings, collection turns their patterns into numbered entries, and a serial context sets the
 * record forms on the archive for as long as it lives. The forms depend on the file version, so
 * older versions lose the pattern size and reading fills in a standard one. When the context ends,
 * also through an exception, the archive gets its earlier forms back.
 */
#include "editor/model/document/DesignSerialContext.h"
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"
#include "platform/core/files/MemFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// A single line from (0, 0) to (x, 10). Two patterns made with the same x and size compare equal,
// and a different x is enough to make a separate table entry.
CTilePat TablesPattern(int x, WORD size) {
    CPoints line;
    line.Add(CPoint(0, 0));
    line.Add(CPoint(x, 10));
    CTilePat pattern;
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    pattern.Add(piece);
    pattern.m_wSize = size;
    return pattern;
}

struct TablesFixture : ::testing::Test {
    TablesFixture() { doc.SetDesignServices(windowless.Services()); }
    // The document's destructor does not delete the objects in its lists, so the paths are freed
    // here, while the services they were created with still exist.
    ~TablesFixture() override { doc.DeleteContents(); }
    // The path picks up its region kind and fill from the document's settings when it is
    // constructed, so these must be set before the new. Later changes to the settings leave
    // earlier paths as they are.
    CEmbPath* AddPath(int regionKind, const CTilePat& fill) {
        doc.m_PathSewing.m_bRegionSew = TRUE;
        doc.m_PathSewing.m_RegionKind = RegionSewKind(regionKind);
        doc.m_PathSewing.m_Attr.Get<PathAttr::RegionTilePat>() = fill;
        auto* path = new CEmbPath(windowless.Services(), CRect(0, 0, 200, 200), FALSE);
        doc.m_ObjList.AddTail(path);
        return path;
    }
    // The services are built from the document and the colour data, so they must be declared after
    // both.
    CColData colData;
    CHoopdeskDoc doc;
    CWindowlessServices windowless{doc, 1033, colData};
};

TEST_F(TablesFixture, FillTableCollectionRules) {
    AddPath(REGION_PROG, TablesPattern(5, 750));
    AddPath(REGION_PROG, TablesPattern(5, 750)); // equal: no second entry
    AddPath(REGION_PROG, CTilePat());             // empty: none
    AddPath(REGION_FILL, TablesPattern(7, 750));  // not a programmable fill: none
    CEmbPath* stamped = AddPath(REGION_PROG, TablesPattern(9, 750));
    CTilePat stampPattern = TablesPattern(11, 750);
    stamped->InsertStamp(CStampInfo(&stampPattern, 100, 100, 50, 50, 0), 0);
    doc.CollectTilePats();
    // Five paths and one stamp give three entries: 5 from the first path, 9 from the stamped one
    // and 11 from its stamp. An entry's position is its id.
    ASSERT_EQ(doc.m_TilePatArray.GetSize(), 3);
    EXPECT_EQ(doc.GetTilePatID(TablesPattern(5, 750)), 0);
    EXPECT_EQ(doc.GetTilePatID(TablesPattern(9, 750)), 1);
    // The stamp's pattern comes after the object's own.
    EXPECT_EQ(doc.GetTilePatID(stampPattern), 2);
}

TEST_F(TablesFixture, OldFilesReadStandardSizesAndFeatherTableOfNoPunches) {
    AddPath(REGION_PROG, TablesPattern(5, 123));
    // Set before the motif path is added, because the new path takes its motif from these
    // settings.
    doc.m_PathSewing.m_Attr.Get<PathAttr::RegionMotif1Pat>() = TablesPattern(6, 321);
    AddPath(REGION_MOTIF, CTilePat());
    // A disk file: memory files always carry the size.
    const std::string path = ::testing::TempDir() + "old-tables.bin";
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
    ULONGLONG featherStart = 0;
    {
        CArchive out(&file, CArchive::store);
        CDesignSerialContext context(doc, out, DesignTransfer::NativeFile, 60, SewSegVersionThreadList,
                                     StampVersionMirrors);
        doc.WriteTilePatTable(out);
        doc.WriteMotifPatTable(out);
        // The archive buffers its output, so without the flush the file length would miss bytes of
        // the first two tables and the feather table would seem too large.
        out.Flush();
        featherStart = file.GetLength();
        doc.WriteFeatherPatTable(out);
    }
    // A table without patterns is its 16-bit count and nothing more.
    EXPECT_EQ(file.GetLength() - featherStart, 2u);
    EXPECT_EQ(doc.m_TilePatArray.GetSize() + doc.m_MotifPatArray.GetSize(), 0) << "emptied after the file";
    file.SeekToBegin();
    {
        CArchive in(&file, CArchive::load);
        CDesignSerialContext context(doc, in, DesignTransfer::NativeFile, 60, SewSegVersionThreadList,
                                     StampVersionMirrors);
        // The tables must be read in the order in which they were written.
        doc.ReadTilePatTable(in);
        doc.ReadMotifPatTable(in);
        doc.ReadFeatherPatTable(in);
        ASSERT_EQ(doc.m_TilePatArray.GetSize(), 1);
        ASSERT_EQ(doc.m_MotifPatArray.GetSize(), 1);
        // Version 60 records carry no size, so the 123 and 321 set above are lost and each kind of
        // pattern gets its own standard size.
        EXPECT_EQ(doc.m_TilePatArray[0].m_wSize, 750);
        EXPECT_EQ(doc.m_MotifPatArray[0].m_wSize, 500);
        EXPECT_EQ(doc.m_FeatherPatArray.GetSize(), 0);
    }
    file.Close();
    std::remove(path.c_str());
}

// The sized form begins exactly at 90, as 89 still gives the full form. The lines-only form still
// holds at 56 and the full one at 60; the versions between are not pinned here.
TEST(DesignSerialContextForms, TileVersionByFileVersion) {
    struct Case { int file; TileFormatVersion form; } cases[] = {
        {10, TileVersionLinesOnly}, {56, TileVersionLinesOnly}, {60, TileVersionFull},
        {80, TileVersionFull}, {89, TileVersionFull}, {90, TileVersionSized}, {93, TileVersionSized}};
    for (const Case& c : cases)
        EXPECT_EQ(CDesignSerialContext::TileVersionFor(c.file), c.form) << c.file;
}

TEST_F(TablesFixture, ContextRestoresFormsAfterAnExceptionMidRead) {
    CMemFile file;
    file.Write("\x05\x00", 2); // five patterns promised, none there
    file.SeekToBegin();
    CArchive in(&file, CArchive::load);
    // These forms differ from the ones the context sets, so finding them again afterwards proves a
    // restore.
    CSewSeg::Serial(in).m_Version = SewSegVersionBasic;
    CTilePat::Serial(in).m_Version = TileVersionSized;
    CStampInfo::Serial(in).m_Version = StampVersionPlain;
    CEmbThreadCol pasted;
    doc.m_EmbThreadColArray.Add(pasted);
    // The read runs out of data at the first pattern. The exception then destroys the context, and
    // that has to put the archive's forms back.
    EXPECT_ANY_THROW({
        CDesignSerialContext context(doc, in, DesignTransfer::NativeFile, 50, SewSegVersionThreadList,
                                     StampVersionMirrors);
        EXPECT_EQ(CTilePat::Serial(in).m_Version, TileVersionLinesOnly);
        EXPECT_EQ(CSewSeg::Serial(in).m_pEmbThreadColArray, &doc.m_EmbThreadColArray);
        doc.ReadTilePatTable(in);
    });
    EXPECT_EQ(CSewSeg::Serial(in).m_Version, SewSegVersionBasic);
    EXPECT_EQ(CSewSeg::Serial(in).m_pEmbThreadColArray, nullptr);
    EXPECT_EQ(CTilePat::Serial(in).m_Version, TileVersionSized);
    EXPECT_EQ(CStampInfo::Serial(in).m_Version, StampVersionPlain);
    EXPECT_EQ(CStampInfo::Serial(in).m_pTilePatArray, nullptr);
    EXPECT_TRUE(CDesignServices::Of(in).IsEmpty());
    EXPECT_EQ(doc.m_TilePatArray.GetSize(), 0);
    // A native file context also empties the thread list when it ends, including the entry added
    // before it; a clipboard context leaves the list alone.
    EXPECT_EQ(doc.m_EmbThreadColArray.GetSize(), 0);
}

TEST_F(TablesFixture, ClipboardKeepsThreadList) {
    CMemFile file;
    CArchive out(&file, CArchive::store);
    CEmbThreadCol pasted;
    doc.m_EmbThreadColArray.Add(pasted);
    { CDesignSerialContext context(doc, out, DesignTransfer::Clipboard, 90, SewSegVersionThreadList, StampVersionMirrors); }
    EXPECT_EQ(doc.m_EmbThreadColArray.GetSize(), 1);
}

} // namespace
