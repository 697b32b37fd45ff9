/*
 * Checks the document's own state through its life: the values after construction, the hoop chosen
 * when the contents are cleared, opening a file, the thread list and its stored block, and the
 * deletion of objects on closing. The tests run without windows; a host object stands for the
 * application and counts the calls the document makes to it. Clearing the contents is what frees
 * the objects, so a test that adds objects must clear the document before it ends or delete them
 * itself.
 */
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Counts its own deletions in a counter the test owns.
class CCountedObj : public CEmbObj {
public:
    // The counter is held by reference and written in the destructor, so it must outlive the
    // object.
    explicit CCountedObj(int& deletions) : m_Deletions(deletions) {}
    ~CCountedObj() override { ++m_Deletions; }

private:
    int& m_Deletions;
};

struct DocFixture : ::testing::Test {
    DocFixture() {
        colData.InitColorDB_Glyphwright();
        doc.SetDocServices(host);
        doc.SetDesignServices(windowless.Services());
    }
    // Of the values GetSheet fills in, this returns the sheet and stores two more, so lastPartial
    // and lastOverlap are current only after a call.
    int SheetId() {
        int custom = 0, sheet = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
        UserHoopInfo hoop;
        CSize size;
        float overlap = 0;
        doc.m_WrkSheet.GetSheet(&custom, &sheet, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
        lastPartial = partial;
        lastOverlap = overlap;
        return sheet;
    }
    CColData colData;
    // Declared before the document, so it is still there when the document is destroyed.
    CWindowlessDocServices host;
    CHoopdeskDoc doc;
    CWindowlessServices windowless{doc, 1033, colData};
    int lastPartial = 0;
    float lastOverlap = 0;
};

TEST_F(DocFixture, ConstructionValues) {
    EXPECT_EQ(doc.m_nSaveVersion, 90);
    EXPECT_EQ(doc.m_nLoadVersion, 90);
    EXPECT_EQ(doc.m_nCurrentPart, -1);
    EXPECT_EQ(doc.m_nSaveMode, 101);
    // The three flags start at 1, so the first drawing builds everything it keeps.
    EXPECT_EQ(doc.m_bRebuildDisplay + doc.m_bRebuildHoop + doc.m_bRebuildSelection, 3);
    EXPECT_EQ(doc.m_TilePatArray.GetSize() + doc.m_MotifPatArray.GetSize() + doc.m_FeatherPatArray.GetSize(), 0);
    EXPECT_TRUE(doc.IsKindOf(RUNTIME_CLASS(CDocument)));
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CHoopdeskDoc)->CreateObject());
    EXPECT_NE(dynamic_cast<CHoopdeskDoc*>(made.get()), nullptr);
}

TEST_F(DocFixture, FirstStartOnMultiNeedleMachineTakesFamilyHoop) {
    // Set before DeleteContents, because clearing the contents is the step that chooses the sheet.
    host.m_nDefaultMachineKind = 1;
    doc.DeleteContents();
    EXPECT_EQ(SheetId(), 15);
    EXPECT_EQ(lastPartial, 7);
}

TEST_F(DocFixture, StoredUserHoopKeepsStoredPage) {
    host.m_nDefaultMachineKind = 1;
    // The machine kind is the same as in the test above, so it is the stored user hoop that makes
    // the document keep the stored page.
    host.WriteProfileInt("Hoopdesk", "UHWMM", 100);
    host.WriteProfileInt("Hoopdesk", "SheetID", 2);
    host.WriteProfileInt("Hoopdesk", "OverlapLength", 105);
    doc.DeleteContents();
    EXPECT_EQ(SheetId(), 2);
    // The overlap is stored in tenths: 105 reads back as 10.5.
    EXPECT_FLOAT_EQ(lastOverlap, 10.5f);
}

// The first flag counts 2 and the second 1, and a value other than 0 counts as set, negative ones
// too: (5, 0) gives 2 and (1, -1) gives 3. Going back, the codes 7 and -1, outside 0 to 3, read as
// both set.
TEST(HoopdeskDocFlags, PairCodes) {
    struct Case { int a, b, code; } cases[] = {{0, 0, 0}, {0, 4, 1}, {5, 0, 2}, {1, -1, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(CHoopdeskDoc::PackFlagPair(c.a, c.b), c.code);
    struct Back { int code, a, b; } backs[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 1, 1}, {7, 1, 1}, {-1, 1, 1}};
    for (const Back& c : backs) {
        // Neither value can come out of a code, so an output left unwritten would show.
        int a = -5, b = -5;
        CHoopdeskDoc::UnpackFlagPair(c.code, &a, &b);
        EXPECT_EQ(a, c.a) << c.code;
        EXPECT_EQ(b, c.b) << c.code;
    }
}

TEST_F(DocFixture, OpeningRefusedWhileDrawingIsUnfinished) {
    // Pointers to the host's flags let one loop set each state alone; the flag is cleared again
    // before the next turn.
    BOOL CWindowlessDocServices::*flags[] = {&CWindowlessDocServices::m_bPunchDrawing,
                                            &CWindowlessDocServices::m_bCurveDrawing,
                                            &CWindowlessDocServices::m_bLayoutCopyDragging,
                                            &CWindowlessDocServices::m_bSplitMode};
    auto* object = new CEmbPath(windowless.Services(), CRect(0, 0, 100, 100), FALSE);
    doc.m_ObjList.AddTail(object);
    for (auto flag : flags) {
        host.*flag = TRUE;
        EXPECT_FALSE(doc.OnOpenDocument("/nonexistent/design.pes"));
        // A refusal must leave the open design as it was, with its object still in the list and
        // the view not reset.
        EXPECT_EQ(doc.m_ObjList.GetCount(), 1);
        EXPECT_EQ(host.m_nViewResets, 0);
        host.*flag = FALSE;
    }
    doc.DeleteContents();
    EXPECT_TRUE(doc.m_ObjList.IsEmpty());
}

TEST_F(DocFixture, ThreadListOfTwoOutlinesInFirstUseOrder) {
    // Fixed threads: the database knows them without any chart.
    const UINT a = 97, b = 98, c = 99;
    ASSERT_NE(a, b);
    ASSERT_NE(b, c);
    auto* first = new CEmbPath(windowless.Services(), CRect(0, 0, 100, 100), FALSE);
    // Within an object the region colours come before the line colour. The first path gives 97
    // once and then 98; the second adds only 99, as its other two are already listed.
    first->SetRegionColor(a);
    first->SetRegionColor2(a);
    first->SetLineColor(b);
    auto* second = new CEmbPath(windowless.Services(), CRect(0, 0, 100, 100), FALSE);
    second->SetRegionColor(c);
    second->SetRegionColor2(a);
    second->SetLineColor(b);
    doc.m_ObjList.AddTail(first);
    doc.m_ObjList.AddTail(second);
    doc.BuildThreadList(FALSE);
    ASSERT_EQ(doc.m_EmbThreadColArray.GetSize(), 3);
    EXPECT_EQ(doc.GetThreadID(0), a);
    EXPECT_EQ(doc.GetThreadID(1), b);
    EXPECT_EQ(doc.GetThreadID(2), c);
    // An index past the end gives 103, the "not defined" colour, while a negative one throws. An
    // id that is not in the list gets the list's size as its index, here 3, which leads back to
    // 103.
    EXPECT_EQ(doc.GetThreadID(3), 103u);
    EXPECT_EQ(doc.GetThreadIndex(0xFFFFu), 3);
    EXPECT_THROW(doc.GetThreadID(-1), CInvalidArgException);
    doc.DeleteContents();
}

TEST_F(DocFixture, ThreadListBlockEdgeCases) {
    CEmbThreadCol kept = colData.GetEmbThreadCol(100);
    doc.m_EmbThreadColArray.Add(kept);
    // Count 0 (after a paste) keeps the list.
    {
        CMemFile file;
        { CArchive out(&file, CArchive::store); out << WORD(0); }
        file.SeekToBegin();
        CArchive in(&file, CArchive::load);
        doc.ReadThreadList(in);
        EXPECT_EQ(doc.m_EmbThreadColArray.GetSize(), 1);
    }
    // A block that promises more records than it holds leaves the list as it was.
    {
        CMemFile file;
        {
            CArchive out(&file, CArchive::store);
            // One record follows a count of 30000, so the read fails after it has already taken in
            // a valid record. The list may therefore be replaced only once the whole block has
            // been read.
            out << WORD(30000);
            kept.Serialize(out);
        }
        file.SeekToBegin();
        CArchive in(&file, CArchive::load);
        EXPECT_THROW(doc.ReadThreadList(in), CArchiveException);
        ASSERT_EQ(doc.m_EmbThreadColArray.GetSize(), 1);
        EXPECT_EQ(doc.GetThreadID(0), kept.GetID());
    }
    // A written list reads back to the same ids.
    {
        CMemFile file;
        { CArchive out(&file, CArchive::store); doc.WriteThreadList(out, FALSE); }
        // Cleared so that the entry found afterwards can come only from the block just written.
        doc.ClearThreadList();
        file.SeekToBegin();
        CArchive in(&file, CArchive::load);
        doc.ReadThreadList(in);
        ASSERT_EQ(doc.m_EmbThreadColArray.GetSize(), 1);
        EXPECT_EQ(doc.GetThreadID(0), kept.GetID());
    }
}

// A fixed-colour record names its id by its code. Codes that name a fixed colour or a thread of the
// database keep it; any other code would leave the design a colour that no save can list again,
// and reads as "not defined".
TEST_F(DocFixture, FixedThreadRecordsNamingNoColourReadAsNotDefined) {
    // The last row is a number too large for an id: it must read as not defined and not wrap round
    // to some other colour. The empty code and the negative one are treated the same way.
    struct Case {
        const char* code;
        UINT id;
    } cases[] = {{"97", 97},  {"103", 103}, {"104", 104}, {"120", 120}, {"65", 103},         {"0", 103},
                 {"95", 103}, {"105", 103}, {"-3", 103},  {"", 103},    {"99999999999", 103}};
    CMemFile file;
    {
        CArchive out(&file, CArchive::store);
        out << WORD(std::size(cases));
        for (const Case& c : cases)
            CEmbThreadCol(c.code, 0, "", ThreadFixed, "", "", 0).Serialize(out);
    }
    file.SeekToBegin();
    CArchive in(&file, CArchive::load);
    doc.ReadThreadList(in);
    // A record with an unknown code still takes its place in the list, since dropping it would
    // shift the index of every colour after it.
    ASSERT_EQ(doc.m_EmbThreadColArray.GetSize(), INT_PTR(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(doc.GetThreadID(int(i)), cases[i].id) << '"' << cases[i].code << '"';
    // Written again, the list names the colours the design now has.
    CMemFile again;
    {
        CArchive out(&again, CArchive::store);
        doc.WriteThreadList(out, FALSE);
    }
    again.SeekToBegin();
    // The first read filled the list with the expected ids, so without clearing it the second
    // check could pass on old entries.
    doc.ClearThreadList();
    CArchive back(&again, CArchive::load);
    doc.ReadThreadList(back);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(doc.GetThreadID(int(i)), cases[i].id) << '"' << cases[i].code << '"';
}

TEST(HoopdeskDocLifecycle, ClosingDeletesEachObjectOnceAndTheDestructorNone) {
    // Declared first, so the counter is still there when the last object is deleted.
    int deletions = 0;
    CWindowlessDocServices host;
    auto doc = std::make_unique<CHoopdeskDoc>();
    doc->SetDocServices(host);
    for (int i = 0; i < 3; ++i)
        doc->m_ObjList.AddTail(new CCountedObj(deletions));
    doc->m_GroupList.AddTail(new CCountedObj(deletions));
    // The name drop list and the sewing order refer to an object that the object list already
    // holds. Closing must empty them without deleting through them: three objects and one group
    // make 4 deletions, and a fifth would mean an object was deleted twice.
    doc->m_NameDropList.AddTail(doc->m_ObjList.GetHead());
    doc->m_SewOrderList.AddTail(CSewOrderElement(static_cast<CEmbObj*>(doc->m_ObjList.GetHead()), 0));
    doc->DeleteContents();
    EXPECT_EQ(deletions, 4);
    EXPECT_TRUE(doc->m_NameDropList.IsEmpty());
    EXPECT_TRUE(doc->m_SewOrderList.IsEmpty());
    EXPECT_EQ(host.m_nMarkerClears, 1);
    EXPECT_EQ(host.m_nPrintPositionResets, 1);
    doc->m_ObjList.AddTail(new CCountedObj(deletions));
    // The pointer is taken out beforehand, because the list is gone with the document. The count
    // still being 4 after the reset shows that the destructor left the object alone, so the test
    // has to delete it.
    CObject* kept = doc->m_ObjList.GetHead();
    doc.reset(); // the framework empties the design before it destroys the document

    EXPECT_EQ(deletions, 4);
    delete kept;
}

TEST_F(DocFixture, OpeningReportsAndReturnsToSelect) {
    // The smallest design file: version "0001", the small hoop, mask type 1, no objects.
    const std::string path = ::testing::TempDir() + "empty-design.pes";
    const unsigned char smallest[] = {'#', 'P', 'E', 'S', '0', '0', '0', '1', 20, 0, 0, 0,
                                      0,   0,   1,   0,   0,   0,   0,   0,   0,  0};
    // Written and closed before the document opens it, so all the bytes are on disk by then.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(smallest, 1, sizeof(smallest), out);
    std::fclose(out);
    EXPECT_TRUE(doc.OnOpenDocument(path.c_str()));
    // A successful open does each of these steps exactly once; the refused ones above reset no
    // view.
    EXPECT_EQ(host.m_nViewResets, 1);
    EXPECT_EQ(host.m_nSelectionChanges, 1);
    EXPECT_EQ(host.m_nBackToSelects, 1);
    EXPECT_STREQ(doc.m_strReadPath, path.c_str());
    std::remove(path.c_str());
}

TEST_F(DocFixture, EmptyDesignWritesCountZero) {
    CMemFile file;
    { CArchive out(&file, CArchive::store); doc.WriteThreadList(out, FALSE); }
    // The two bytes are the 16-bit count, which is written even for an empty list because the
    // reader starts with it.
    EXPECT_EQ(file.GetLength(), 2u);
}

} // namespace
