// Imports into the open design through the editing view: the reader by the extension, the
// placement, the sizes of a stitch block file, the fit into a target, the sewing order, the object
// check, and files cut short that leave the design as it was.
#include "DocImportSupport.h"

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/stitchfiles/HusFilter.h"
#include "editor/model/io/stitchfiles/PcsFilter.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "charts/MExeEmb.h"

#include "platform/core/files/MemFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include <filesystem>
#include <sys/stat.h>

namespace {

using docimport::Bytes;
using docimport::ImportFixture;

// Adds makers of input files to the shared fixture. Each gives the path of a file in the test's
// own folder, ready for Import.
class DocImport : public ImportFixture {
protected:
    // A DST file of a row of stitches from the filter's own writer.
    std::string DstFile(const std::string& name, int width = 200) {
        const std::string path = Path(name);
        CDstFilter dst;
        // A non-fatal check, because the fatal ones of GoogleTest can't be used in a function that
        // returns a value.
        EXPECT_TRUE(ExportStitchFile(dst, path.c_str(),
                                     docimport::BoxedDesign(docimport::RowStitches(20, 0, width, 0))));
        return path;
    }
    // A native file of version 0090 holding one closed square of the size at the origin; the
    // design is empty afterwards.
    std::string SquareFile(const std::string& name, int size = 100) {
        // The square is first built in the open document, since the native writer stores whatever
        // design the document holds.
        Line({CPoint(0, 0), CPoint(size, 0), CPoint(size, size), CPoint(0, size)}, FALSE, Thread(1));
        const std::string path = Path(name);
        WriteNative(path, 90);
        // Must come after the write; it also clears the undo steps, so a test can count objects
        // and steps from zero.
        EmptyDesign();
        return path;
    }
    // The file's image frame and its flag set, as other writers store them (ours keeps 0): the
    // picture block is the first placement of the header, an empty path and the identity.
    static void SetImageFrame(Bytes& file, int left, int right, int top, int bottom) {
        const Bytes identity = nativefile::ByteBuilder().Identity().bytes;
        // Takes the first match behind the first 12 bytes, so the header's placement is found
        // before any equal transform further back in the file.
        const auto at = std::search(file.begin() + 12, file.end(), identity.begin(), identity.end());
        // A failure here leaves only this helper; the calling test goes on with the bytes
        // unpatched.
        ASSERT_NE(at, file.end());
        const size_t transform = size_t(at - file.begin());
        // Stores the low 16 bits of the value, low byte first: 100 becomes 0x64 0x00. A larger
        // value would be cut without notice.
        auto put = [&](size_t offset, int value) {
            file[offset] = BYTE(value & 0xFF);
            file[offset + 1] = BYTE((value >> 8) & 0xFF);
        };
        put(transform - 3, 1); // the flag, before the empty path's length byte
        // The four sides follow the 24 bytes of the transform, two bytes each, in the order left,
        // right, top, bottom. That is not the order of CRect, so callers must pass the sides one
        // by one.
        put(transform + 24, left);
        put(transform + 26, right);
        put(transform + 28, top);
        put(transform + 30, bottom);
    }
};

// A good read adds one object and one undo step. A failure adds neither and is told once, either
// as a report or, for a newer version, as message 323.
TEST_F(DocImport, TheReaderGoesByTheLastThreeCharactersInAnyCase) {
    const std::string dst = DstFile("design.Dst");
    // Sound DST data under the name of another format: if the reader were chosen by content, this
    // import and that of the .txt file would succeed.
    nativefile::WriteAll(Path("stitches.pes"), nativefile::ReadAll(dst));
    // A proper tag with a version that is not accepted, so this case gets past the tag and stops
    // at the version.
    nativefile::WriteAll(Path("newer.pes"), nativefile::ByteBuilder().Raw("#PES0999").U32(0).bytes);
    nativefile::WriteAll(Path("notes.txt"), nativefile::ReadAll(dst));
    struct Case {
        std::string name;
        int added;
        size_t reports;
        std::vector<UINT> messages;
    };
    for (const Case& c :
         {Case{"design.Dst", 1, 0, {}}, Case{"stitches.pes", 0, 1, {}}, Case{"newer.pes", 0, 0, {323}},
          Case{"notes.txt", 0, 1, {}}, Case{"missing.dst", 0, 1, {}}}) {
        SCOPED_TRACE(c.name);
        // Takes away the object and the undo step of the case before, so both counts belong to
        // this case alone.
        EmptyDesign();
        ForgetMessages();
        Import(Path(c.name));
        EXPECT_EQ(ObjectCount(), c.added);
        EXPECT_EQ(UndoCount(), c.added);
        EXPECT_EQ(Reports(), c.reports);
        if (c.reports)
            EXPECT_EQ(Host().m_Reports[0].defaultPromptId, AFX_IDP_FAILED_TO_OPEN_DOC);
        EXPECT_EQ(Messages(), c.messages);
        // The wait cursor must be released on the failing paths too, not just after a good read.
        EXPECT_EQ(Host().m_nWaitDepth, 0);
    }
}

TEST_F(DocImport, EveryStitchFormatIsReadByItsOwnReader) {
    // One row 300 wide goes out in every format, so the same width check fits each case.
    const CMorvSew design = docimport::BoxedDesign(docimport::RowStitches(20, 0, 300, 0));
    CExpFilter exp;
    CPcsFilter pcs(&colData);
    ASSERT_TRUE(ExportStitchFile(exp, Path("design.exp").c_str(), design));
    ASSERT_TRUE(ExportStitchFile(pcs, Path("design.pcs").c_str(), design));
    ASSERT_TRUE(CHusFilter(&colData).ExportHus(Path("design.hus").c_str(), &design));
    nativefile::WriteAll(Path("design.pec"), PecFile({design}));
    // The converter formats through a converter of the format, which hands over EXP data.
    docimport::FakeConverterLog log;
    // The fake converter reads its answers through this global pointer, so it must be set before
    // the first import that uses the converter.
    docimport::g_importConverterLog = &log;
    CByteArray expBytes;
    ASSERT_TRUE(exp.ExportExpToBytes(design, expBytes));
    log.importBytes.assign(expBytes.GetData(), expBytes.GetData() + expBytes.GetSize());
    // The fake's colour count is the size of this list, so the reader is told of one colour.
    log.importColors = {"1,255,0,0"};
    CDesignConverterRegistration jef("JEF", docimport::MakeFakeImportConverter);
    // The content doesn't matter, as the fake ignores the path and hands over importBytes; the
    // file only has to exist.
    nativefile::WriteAll(Path("design.jef"), {0});
    // No converter is registered here for this format, so the import ends with message 9132 and
    // adds nothing.
    nativefile::WriteAll(Path("design.vip"), {0});
    struct Case {
        std::string name;
        int added;
        std::vector<UINT> messages;
    };
    for (const Case& c :
         {Case{"design.exp", 1, {}}, Case{"design.pcs", 1, {}}, Case{"design.hus", 1, {}},
          Case{"design.pec", 1, {}}, Case{"design.jef", 1, {}}, Case{"design.vip", 0, {9132}}}) {
        SCOPED_TRACE(c.name);
        EmptyDesign();
        ForgetMessages();
        Import(Path(c.name));
        EXPECT_EQ(ObjectCount(), c.added);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(Reports(), 0u);
        // The tolerance of 2 leaves room for rounding in the formats' own units.
        if (c.added)
            EXPECT_NEAR(LastObject()->GetShapeRect()->Width(), 300, 2);
        EXPECT_EQ(Host().m_nWaitDepth, 0);
    }
    // The log is a local of this test, so the pointer is taken back before the log goes away.
    docimport::g_importConverterLog = nullptr;
}

// Something is already in the design, so the test can tell the new object from the old one in the
// selection and after the undo.
TEST_F(DocImport, AnImportedStitchObjectIsSelectedAndUndoneAsOneStep) {
    CEmbOne* existing = Stitches(0, 0);
    Import(DstFile("design.dst"));
    ASSERT_EQ(ObjectCount(), 2);
    auto* added = dynamic_cast<CEmbOne*>(LastObject());
    ASSERT_NE(added, nullptr);
    // Exactly one entry, the new object: what was there before is not selected along with it.
    EXPECT_EQ(view->m_SelectList.GetCount(), 1);
    EXPECT_EQ(view->m_SelectList.GetHead(), added);
    EXPECT_GE(Host().m_nBackToSelects, 1);
    // The file's first colour block became a colour id of the database.
    EXPECT_EQ(added->GetColorList().front().m_nColor, colData.ConvToSewID(1));
    // One undo must remove the whole import and leave the earlier object as it was.
    Undo();
    EXPECT_EQ(ObjectCount(), 1);
    EXPECT_EQ(doc->m_ObjList.GetHead(), existing);
}

// A filter that gives the stitches it was made with.
class CScriptedStitchFilter : public CStitchFilter {
public:
    // Takes the design by value and moves it in, so the filter owns its stitches and can be used
    // after the caller's copy is gone.
    explicit CScriptedStitchFilter(CMorvSew design) : m_Design(std::move(design)) {}
    // Never reads the archive, so tests can pass one over an empty memory file. It reports success
    // whatever the design holds, even no stitches.
    BOOL Import(CArchive&, CMorvSew* sew) override {
        *sew = m_Design;
        return TRUE;
    }

private:
    CMorvSew m_Design;
};

// Half of the box's size, cut to a whole number, is taken off the target point: 5 / 2 = 2, so a
// drop at (100, 200) gives (98, 198). The second box has the same size left of and above the
// origin and must land on the same spot; moving its truncated centre, -5 / 2 = -2, onto the drop
// point would give 97 instead.
TEST_F(DocImport, TheMaskIsCentredOnTheDropPointOrThePageTruncatingTowardZero) {
    const CRect page = doc->m_WrkSheet.GetSheetRect();
    struct Case {
        CRect box;
        bool drop;
        CPoint expectedTopLeft;
    };
    // Whole-number division again, so the expected centre is cut in the same way for a page of odd
    // size.
    const CPoint pageCentre((page.left + page.right) / 2, (page.top + page.bottom) / 2);
    for (const Case& c :
         {Case{CRect(0, 0, 5, 5), true, CPoint(98, 198)}, Case{CRect(-5, -5, 0, 0), true, CPoint(98, 198)},
          Case{CRect(0, 0, 5, 5), false, pageCentre - CPoint(2, 2)}}) {
        SCOPED_TRACE(c.box.left);
        EmptyDesign();
        CSew sew;
        CPoints points;
        // Two opposite corners are enough: the box around these two needle points is the box of
        // the case.
        points.Add(c.box.TopLeft());
        points.Add(c.box.BottomRight());
        sew.InsertAt(0, CSewSeg(SewSegStitch, 20, points, 1));
        CScriptedStitchFilter filter(docimport::BoxedDesign(sew));
        CMemFile none;
        CArchive ar(&none, CArchive::load);
        CPoint drop(100, 200);
        // Calls the step behind the choice of reader directly, so no file or extension is
        // involved. A null drop point stands for the page's centre.
        ASSERT_TRUE(doc->ImportWithFilter(ar, &filter, c.drop ? &drop : nullptr));
        auto* added = dynamic_cast<CEmbOne*>(LastObject());
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetShapeRect()->TopLeft(), c.expectedTopLeft);
    }
}

TEST_F(DocImport, AStitchReadWithoutStitchesAddsNothingAndIsNoFailure) {
    // The braces matter: with parentheses this line would declare a function taking a function,
    // not a filter.
    CScriptedStitchFilter filter{CMorvSew()};
    CMemFile none;
    CArchive ar(&none, CArchive::load);
    // TRUE although nothing was added: the return value tells whether the read failed, not whether
    // the design changed.
    EXPECT_TRUE(doc->ImportWithFilter(ar, &filter, nullptr));
    EXPECT_EQ(ObjectCount(), 0);
    EXPECT_EQ(UndoCount(), 0);
}

// A file that holds no design is told so the same way whether it is opened or imported: an empty
// file, 2 GB of nothing called DST, a named pipe (which is never waited on). A DST file whose
// header and end record hold no stitch is no failure.
TEST_F(DocImport, FilesThatHoldNoDesignAreToldAsOpeningTellsThem) {
    const std::string empty = Path("empty.dst");
    nativefile::WriteAll(empty, {});
    const std::string sparse = Path("sparse.dst");
    nativefile::WriteAll(sparse, {});
    // 2 << 30 is 2147483648, one more than a signed 32-bit length can hold. Growing the file this
    // way writes no data, so it costs little space where the file system supports sparse files.
    std::filesystem::resize_file(sparse, std::uintmax_t(2) << 30);
    const std::string pipe = Path("pipe.dst");
    // A plain open for reading of a pipe without a writer blocks, so an import that opened it that
    // way would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Archive exceptions all tell "not in a form this program can read", and so does a file
    // exception of an invalid file.
    const auto notADesign = [](const CWindowlessDocServices::Report& r) {
        // A cause of -1 means that no archive exception was reported; then only the file exception
        // for an invalid file counts.
        return r.archiveCause != -1 || r.fileCause == CFileException::invalidFile;
    };
    for (const std::string& path : {empty, sparse, pipe}) {
        SCOPED_TRACE(path);
        EmptyDesign();
        ForgetMessages();
        doc->OnOpenDocument(path.c_str());
        ASSERT_EQ(Reports(), 1u);
        EXPECT_TRUE(notADesign(Host().m_Reports[0])) << Host().m_Reports[0].what;
        // Opening and importing each start from an empty design and an empty log, so each has to
        // give its own single report.
        EmptyDesign();
        ForgetMessages();
        Import(path);
        EXPECT_EQ(ObjectCount(), 0);
        ASSERT_EQ(Reports(), 1u);
        EXPECT_TRUE(notADesign(Host().m_Reports[0])) << Host().m_Reports[0].what;
        // Checked for the import alone: it uses the prompt for a document that failed to open.
        EXPECT_EQ(Host().m_Reports[0].defaultPromptId, AFX_IDP_FAILED_TO_OPEN_DOC);
        EXPECT_EQ(Host().m_nWaitDepth, 0);
    }
    // A header of 512 blanks followed by the three bytes of the end record, with no stitch between
    // them.
    std::vector<BYTE> nothing(512, ' ');
    nothing.insert(nothing.end(), {0x00, 0x00, 0xF3});
    nativefile::WriteAll(Path("nothing.dst"), nothing);
    ForgetMessages();
    Import(Path("nothing.dst"));
    EXPECT_EQ(Reports(), 0u);
    EXPECT_EQ(ObjectCount(), 0);
}

// The offer is the number of extra blocks: none for one size, so no question is asked and the
// answer 2 is ignored; 1 for two sizes, 2 for three. An answer past the last block takes the last
// one, so 2 with two blocks gives index 1.
TEST_F(DocImport, AStitchBlockFileOffersItsSizesAndTakesTheChosenOne) {
    const std::vector<CMorvSew> sizes = {docimport::BoxedDesign(docimport::RowStitches(20, 0, 100, 0)),
                                         docimport::BoxedDesign(docimport::RowStitches(20, 0, 200, 0)),
                                         docimport::BoxedDesign(docimport::RowStitches(20, 0, 300, 0))};
    struct Case {
        int blocks;
        int choice;
        int taken;
        std::vector<int> offered;
    };
    for (const Case& c : {Case{1, 2, 0, {}}, Case{2, 0, 0, {1}}, Case{2, 2, 1, {1}}, Case{3, 0, 0, {2}},
                          Case{3, 1, 1, {2}}, Case{3, 2, 2, {2}}}) {
        SCOPED_TRACE(std::to_string(c.blocks) + " blocks, choice " + std::to_string(c.choice));
        EmptyDesign();
        // Without this the offers of earlier cases would still be in the list that is compared.
        Host().m_SizeChoices.clear();
        Host().m_nSizeChoiceAnswer = c.choice;
        nativefile::WriteAll(Path("sizes.pec"),
                             PecFile(std::vector<CMorvSew>(sizes.begin(), sizes.begin() + c.blocks)));
        Import(Path("sizes.pec"));
        EXPECT_EQ(Host().m_SizeChoices, c.offered);
        ASSERT_EQ(ObjectCount(), 1);
        auto* added = dynamic_cast<CEmbOne*>(LastObject());
        ASSERT_NE(added, nullptr);
        // The width tells which block was read: index 0 is 100 wide, index 1 is 200 and index 2 is
        // 300.
        EXPECT_NEAR(added->GetShapeRect()->Width(), 100 * (c.taken + 1), 2);
        EXPECT_EQ(Host().m_nWaitDepth, 0);
    }
}

// The import dialog's card designs: the block read from a card is added at the page's centre as
// one undo step and stays the dialog's; one whose stitch codes cannot be decoded is told.
TEST_F(DocImport, ACardDesignIsAddedAtThePageCentreAsOneStep) {
    Bytes file = PecFile({docimport::BoxedDesign(docimport::RowStitches(20, 0, 200, 0))});
    // Skips the 8 bytes of the tag that PecFile writes ahead of the block, since SerializePEC
    // reads the block alone. The memory file works on the bytes of the vector, which must
    // therefore outlive it.
    CMemFile memory(file.data() + 8, UINT(file.size() - 8));
    CMExeEmb card;
    {
        // The inner scope ends the archive before the card is used.
        CArchive ar(&memory, CArchive::load);
        card.SerializePEC(ar);
    }
    doc->ImportCardDesign(&card);
    ASSERT_EQ(ObjectCount(), 1);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(Host().m_nWaitDepth, 0);
    EXPECT_TRUE(Host().m_Reports.empty());
    auto* added = dynamic_cast<CEmbOne*>(LastObject());
    ASSERT_NE(added, nullptr);
    const CRect page = doc->m_WrkSheet.GetSheetRect();
    EXPECT_NEAR(added->GetShapeRect()->CenterPoint().x, (page.left + page.right) / 2, 2);
    EXPECT_NEAR(added->GetShapeRect()->Width(), 200, 2);
    EXPECT_GT(card.GetSewLength(), 0) << "the dialog keeps its design";

    CMExeEmb damaged;
    damaged.SetSewData(0, {0xF0, 0x10});
    damaged.SetColorData(0, {1});
    doc->ImportCardDesign(&damaged);
    // Still the one object of the first card: the damaged design adds nothing and leaves a single
    // report.
    EXPECT_EQ(ObjectCount(), 1);
    EXPECT_EQ(Host().m_Reports.size(), 1u);
    EXPECT_EQ(Host().m_nWaitDepth, 0);
}

TEST_F(DocImport, AStitchBlockFileOfAnotherVersionIsRefusedWith323Only) {
    Bytes file = PecFile({docimport::BoxedDesign(docimport::RowStitches(20, 0, 100, 0))});
    // Overwrites the four digits behind "#PEC" in the tag and nothing else. The block stays whole,
    // so the version alone decides the refusal.
    std::memcpy(file.data() + 4, "0002", 4);
    nativefile::WriteAll(Path("newer.pec"), file);
    Import(Path("newer.pec"));
    EXPECT_EQ(Messages(), std::vector<UINT>{323});
    EXPECT_EQ(Reports(), 0u);
    EXPECT_EQ(ObjectCount(), 0);
}

// The target is 200 wide and 300 high, the frame 100 by 100, so the scales are 2 and 3. Mode 2
// uses the larger for both axes and gives 300 by 300, which reaches beyond the target's width;
// mode 1 scales each axis by itself to 200 by 300; mode 0 keeps the size.
TEST_F(DocImport, ANativeFileIsFittedIntoTheTargetByItsImageFrame) {
    const std::string path = SquareFile("square.pes");
    Bytes file = nativefile::ReadAll(path);
    struct Case {
        int fitMode;
        CRect frame; // left, top, right, bottom
        CSize size;
    };
    CRect target(1000, 1000, 1200, 1300);
    for (const Case& c :
         {Case{2, CRect(0, 0, 100, 100), CSize(300, 300)}, Case{1, CRect(0, 0, 100, 100), CSize(200, 300)},
          Case{0, CRect(0, 0, 100, 100), CSize(100, 100)},
          // A frame without extent gives no scale: the objects stay as read.
          Case{2, CRect(0, 0, 0, 100), CSize(100, 100)}}) {
        SCOPED_TRACE(c.fitMode);
        EmptyDesign();
        // Each case patches a fresh copy, so no frame carries over from the case before.
        Bytes framed = file;
        SetImageFrame(framed, c.frame.left, c.frame.right, c.frame.top, c.frame.bottom);
        nativefile::WriteAll(Path("framed.pes"), framed);
        Import(Path("framed.pes"), nullptr, c.fitMode, &target);
        ASSERT_EQ(ObjectCount(), 1);
        const CRect shape = *LastObject()->GetShapeRect();
        EXPECT_NEAR(shape.Width(), c.size.cx, 1);
        EXPECT_NEAR(shape.Height(), c.size.cy, 1);
        // The centre is checked only where a scale was applied: mode 0 and a frame of no width
        // don't fit the objects into the target.
        if (c.fitMode != 0 && c.frame.Width() != 0) {
            EXPECT_NEAR(shape.CenterPoint().x, target.CenterPoint().x, 2);
            EXPECT_NEAR(shape.CenterPoint().y, target.CenterPoint().y, 2);
        }
    }
}

TEST_F(DocImport, ANativeFileIsCentredOnTheDropPointAndKeepsTheLoadVersion) {
    const std::string path = SquareFile("square.pes");
    // Differs from the 90 of the file, so a version left behind by the read would show.
    doc->m_nLoadVersion = 40;
    CPoint drop(700, 800);
    Import(path, &drop);
    ASSERT_EQ(ObjectCount(), 1);
    EXPECT_NEAR(LastObject()->GetShapeRect()->CenterPoint().x, 700, 2);
    EXPECT_NEAR(LastObject()->GetShapeRect()->CenterPoint().y, 800, 2);
    EXPECT_EQ(doc->m_nLoadVersion, 40);
    // The read's thread list must not stay in the document after the import.
    EXPECT_EQ(doc->m_EmbThreadColArray.GetSize(), 0);
    EXPECT_EQ(view->m_SelectList.GetCount(), 1);
}

TEST_F(DocImport, AFileOf0050KeepsItsSewingOrderAfterTheDesigns) {
    Line({CPoint(0, 0), CPoint(100, 0), CPoint(100, 100)}, TRUE, Thread(1));
    Line({CPoint(300, 0), CPoint(400, 0), CPoint(400, 100)}, TRUE, Thread(2));
    const std::string path = Path("old.pes");
    WriteNative(path, 50);
    EmptyDesign();
    CEmbOne* existing = Stitches(0, 500);
    // Counts order elements, not objects, as one object can have several parts in the sewing
    // order.
    const int before = int(doc->m_SewOrderList.GetCount());

    Import(path);

    ASSERT_GT(ObjectCount(), 1);
    std::vector<CEmbObj*> order;
    for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;)
        order.push_back(doc->m_SewOrderList.GetNext(pos).m_pObject);
    ASSERT_GT(int(order.size()), before);
    // The elements that were there keep their places at the front; the imported ones come after
    // them.
    for (int i = 0; i < before; ++i)
        EXPECT_EQ(order[size_t(i)], existing);
    // A set, because an object with more than one sewn part is met more than once.
    std::set<CEmbObj*> imported;
    for (size_t i = size_t(before); i < order.size(); ++i) {
        EXPECT_NE(order[i], existing);
        imported.insert(order[i]);
    }
    // Every imported object must be sewn at least once; the 1 taken off is the object that was
    // there before.
    EXPECT_EQ(int(imported.size()), ObjectCount() - 1);
    Undo();
    // The undo has to take the elements out of the sewing order as well as the objects out of the
    // design.
    EXPECT_EQ(int(doc->m_SewOrderList.GetCount()), before);
}

// Three ways to fail, each of which could show something: a path without a file, a tag that isn't
// known and an extension without a reader.
TEST_F(DocImport, QuietImportsShowNothing) {
    nativefile::WriteAll(Path("bad.pes"), nativefile::ByteBuilder().Raw("#XYZ0090").bytes);
    doc->m_bQuietImport = 1;
    for (const char* name : {"missing.dst", "bad.pes", "none.abc"})
        Import(Path(name));
    EXPECT_EQ(Reports(), 0u);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DocImport, ANativeFileWithAnObjectWithoutShapeAddsNothingAndSays3000) {
    // Three equal points make an object without extent. The line after it is sound, yet is refused
    // along with it: the import takes all objects or none.
    Line({CPoint(0, 0), CPoint(0, 0), CPoint(0, 0)}, TRUE, Thread(1));
    Line({CPoint(0, 0), CPoint(100, 0), CPoint(100, 100)}, TRUE, Thread(1));
    const std::string path = Path("flat.pes");
    WriteNative(path, 90);
    EmptyDesign();
    CEmbOne* existing = Stitches(0, 0);
    Import(path);
    EXPECT_EQ(Messages(), std::vector<UINT>{3000});
    EXPECT_EQ(Reports(), 0u);
    ASSERT_EQ(ObjectCount(), 1);
    EXPECT_EQ(doc->m_ObjList.GetHead(), existing);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(view->m_SelectList.IsEmpty());
}

// The ids sit on both sides of each limit: 94 and 96 are kept but 95 is not, and the last id given
// out is kept but the next one is not. A colour that isn't kept becomes 65.
TEST_F(DocImport, TheObjectCheckRepairsStitchObjectsAndReplacesUndefinedColours) {
    const UINT next = colData.GetNextID();
    // The table needs 105 to be an id already given out; with a smaller chart the expectations
    // would not hold.
    ASSERT_GT(next, 105u);
    struct Case {
        UINT id;
        bool valid;
    };
    for (const Case& c :
         {Case{0, true}, Case{20, true}, Case{94, true}, Case{95, false}, Case{96, true}, Case{103, true},
          Case{104, true}, Case{105, true}, Case{next - 1, true}, Case{next, false}, Case{60000, false}}) {
        SCOPED_TRACE(c.id);
        ForgetMessages();
        CEmbLine* line = MakeLine({CPoint(0, 0), CPoint(100, 0), CPoint(100, 100)}, FALSE, c.id);
        CObList objects;
        objects.AddTail(line);
        // A replaced colour is a repair, not a refusal, so the check still returns TRUE.
        EXPECT_TRUE(doc->ValidateImportedObjects(&objects));
        EXPECT_EQ(line->GetLineColor(FALSE), c.valid ? c.id : 65u);
        EXPECT_EQ(line->GetRegionColor(), c.valid ? c.id : 65u);
        // Line and region both have the undefined colour, yet message 3001 is expected once.
        EXPECT_EQ(Messages(), c.valid ? std::vector<UINT>{} : std::vector<UINT>{3001});
        // The line was never put into the document, so the test has to free it.
        delete line;
    }

    ForgetMessages();
    CEmbOne* stitches = Stitches(0, 0);
    // Stitches puts its object into the document. Both lists are emptied, which frees nothing, so
    // that the test owns the object and can delete it without leaving a pointer in either list.
    doc->m_ObjList.RemoveAll();
    doc->m_SewOrderList.RemoveAll();
    // The box is wiped while the stitches stay, so the check has something to work it out from
    // again.
    stitches->GetShapeRect()->SetRect(0, 0, 0, 0);
    CObList objects;
    objects.AddTail(stitches);
    EXPECT_TRUE(doc->ValidateImportedObjects(&objects));
    EXPECT_NE(*stitches->GetShapeRect(), CRect(0, 0, 0, 0));
    delete stitches;
}

// Every length short of the whole file: nothing added, no step, nothing selected, the read's
// state put back.
TEST_F(DocImport, EveryTruncationOfANativeAndAStitchBlockFileLeavesTheDesignUnchanged) {
    // Open and closed lines, a group and a stitch object, so the cuts fall into the data of
    // different kinds of object.
    CEmbLine* a = Line({CPoint(0, 0), CPoint(100, 0), CPoint(100, 100)}, TRUE, Thread(1));
    CEmbLine* b =
        Line({CPoint(200, 0), CPoint(300, 0), CPoint(300, 100), CPoint(200, 100)}, FALSE, Thread(2));
    Group({a, b});
    Stitches(0, 300, Thread(3));
    WriteNative(Path("whole.pes"), 90);
    const Bytes native = nativefile::ReadAll(Path("whole.pes"));
    EmptyDesign();
    const Bytes block = PecFile({docimport::BoxedDesign(docimport::RowStitches(20, 0, 100, 0)),
                                 docimport::BoxedDesign(docimport::RowStitches(20, 0, 200, 0))});
    CEmbOne* existing = Stitches(0, 0);
    doc->m_nLoadVersion = 90;

    for (const auto& [name, bytes] :
         {std::pair<std::string, const Bytes*>{"cut.pes", &native}, {"cut.pec", &block}}) {
        // Starts with an empty file and ends one byte short of the whole.
        for (size_t length = 0; length < bytes->size(); ++length) {
            SCOPED_TRACE(name + " " + std::to_string(length));
            nativefile::WriteAll(Path(name), Bytes(bytes->begin(), bytes->begin() + long(length)));
            Import(Path(name));
            // Fatal checks, since a design changed by one cut would make every later length fail
            // too.
            ASSERT_EQ(ObjectCount(), 1);
            ASSERT_EQ(doc->m_ObjList.GetHead(), existing);
            ASSERT_EQ(doc->m_GroupList.GetCount(), 0);
            ASSERT_EQ(UndoCount(), 0);
            ASSERT_TRUE(view->m_SelectList.IsEmpty());
            ASSERT_TRUE(view->m_SelectGroupList.IsEmpty());
            ASSERT_EQ(doc->m_nLoadVersion, 90);
            ASSERT_EQ(doc->m_EmbThreadColArray.GetSize(), 0);
            ASSERT_EQ(doc->m_TilePatArray.GetSize(), 0);
            ASSERT_EQ(Host().m_nWaitDepth, 0);
        }
        // The whole file is read.
        nativefile::WriteAll(Path(name), *bytes);
        Import(Path(name));
        EXPECT_GT(ObjectCount(), 1) << name;
        // Puts the design back to the one existing object; the undo list and the selections are
        // cleared as well, because the checks of the next file expect them empty.
        Undo();
        doc->m_UndoManager.Clear();
        view->ClearSelection();
        view->m_SelectGroupList.RemoveAll();
    }
}

} // namespace
