// Saving a design: the versions the save dialog offers, the save of a copy, and the safe save,
// which never touches the previous file when anything fails. The save dialog itself is the
// document manager's (editor/ui/document/tests/DocManagerTest.cpp).
#include "FailingCalls.h"
#include "NativeFileSupport.h"

#include "editor/model/document/NativeFileRules.h"

#include "platform/core/base/Exceptions.h"
#include "platform/framework/FileDialogFlags.h"
#include "platform/framework/Ids.h"

#include <sys/stat.h>

namespace {

using namespace nativefile;

constexpr UINT kSaveThread = 110;

TEST(SaveVersions, OfferedByPageCutworkAndEdition) {
    struct Case {
        const char* what;
        int custom;
        int sheet;
        int partial;
        BOOL cutwork;
        BOOL japanese;
        std::vector<int> offered;
    };
    // Each row lists the complete answer in order, highest version first, since whole vectors are
    // compared. The rows come in pairs that differ in one input: hoop 0 offers nine versions, and
    // the Japanese edition of it drops 30 and 20. Cutwork leaves a single version, 92 on hoop 0
    // and 93 on hoop 27.
    const Case cases[] = {
        {"hoop 0", 0, 0, 0, FALSE, FALSE, {90, 80, 70, 60, 50, 40, 30, 20, 10}},
        {"hoop 0, Japanese edition", 0, 0, 0, FALSE, TRUE, {90, 80, 70, 60, 50, 40, 10}},
        {"cutwork on hoop 27", 0, 27, 7, TRUE, FALSE, {93}},
        {"cutwork on hoop 0", 0, 0, 0, TRUE, FALSE, {92}},
        {"hoop 26", 0, 26, 0, FALSE, FALSE, {91}},
        {"hoop 17", 0, 17, 7, FALSE, FALSE, {90}},
        {"hoop 17, Japanese edition", 0, 17, 7, FALSE, TRUE, {91}},
        {"a user hoop", 0, 254, 0, FALSE, FALSE, {90}},
        {"hoop 6", 0, 6, 0, FALSE, FALSE, {90, 80}},
        {"hoop 6, Japanese edition", 0, 6, 0, FALSE, TRUE, {90}},
        {"a custom page on partial hoop 5", 1, 0, 5, FALSE, FALSE, {90}},
        {"a custom page on partial hoop 6", 1, 0, 6, FALSE, FALSE, {90, 80}},
        {"hoop 10", 0, 10, 7, FALSE, FALSE, {90, 80, 71}},
        {"hoop 4", 0, 4, 0, FALSE, FALSE, {90, 80, 70, 60}},
        {"a custom page on partial hoop 0", 1, 0, 0, FALSE, FALSE, {90, 80, 70, 60}},
        {"a custom page, Japanese edition", 1, 0, 0, FALSE, TRUE, {90, 80, 70}},
        {"hoop 8", 0, 8, 7, FALSE, FALSE, {90, 80, 70, 60, 56}},
        {"hoop 7", 0, 7, 7, FALSE, FALSE, {90, 80, 70, 60, 55}},
        {"hoop 3", 0, 3, 0, FALSE, FALSE, {90, 80, 70, 60, 50, 40}},
        {"hoop 12", 0, 12, 0, FALSE, FALSE, {90, 80, 70, 60, 50, 40, 30, 25}},
        {"hoop 13, Japanese edition", 0, 13, 0, FALSE, TRUE, {90, 80, 70, 60, 50, 40}},
        {"hoop 1", 0, 1, 0, FALSE, FALSE, {90, 80, 70, 60, 50, 40, 30, 20, 10}},
    };
    for (const Case& c : cases) {
        // A new sheet for each row, so that no setting of one case carries over to the next.
        CWrkSheet sheet;
        sheet.SetSheet(c.custom, c.sheet, UserHoopInfo(), 0, 400, 400, c.partial, 10.0f, 7, 19);
        EXPECT_EQ(NativeFile::OfferedSaveVersions(sheet, c.cutwork, c.japanese), c.offered) << c.what;
    }
}

// A document whose new files fail once the given number of bytes has been written.
class CFailingFile : public CFile {
public:
    explicit CFailingFile(long long limit) : m_nLimit(limit) {}
    void Write(const void* buffer, UINT count) override {
        // The check comes before the write, so a block that would cross the limit fails whole and
        // leaves none of its bytes in the file. Reaching the limit exactly is allowed: with a
        // limit of 12, blocks of 8 and 4 bytes pass and one more byte throws.
        if (m_nWritten + count > m_nLimit)
            AfxThrowFileException(CFileException::diskFull, 28, m_strFileName);
        // Counts the bytes handed to Write, not the length of the file: bytes written again after
        // a seek back count a second time.
        m_nWritten += count;
        CFile::Write(buffer, count);
    }

private:
    long long m_nLimit;
    long long m_nWritten = 0;
};

// Puts the limited file under the document's own save code by overriding GetFile. The limit is
// read when a file is opened, so a test sets m_nLimit before the save it is meant for.
class CFailingSaveDoc : public CHoopdeskDoc {
public:
    CFile* GetFile(LPCTSTR path, UINT flags, CFileException* error) override {
        // The unique_ptr deletes the file object when Open fails, with the cause left in error. On
        // success release hands it to the caller, who then owns it.
        auto file = std::make_unique<CFailingFile>(m_nLimit);
        if (!file->Open(path, flags, error))
            return nullptr;
        return file.release();
    }
    // 2 to the power of 40 bytes, far more than a test design needs, so by default no save fails
    // for lack of room.
    long long m_nLimit = 1LL << 40;
};

// A document with one row of stitches, and a folder that holds a previous file at the path the
// tests save to. The members' order matters: windowless is built from doc and colData, and path
// from folder, so those must be declared before them.
struct SafeSaveFixture : ::testing::Test {
    SafeSaveFixture() {
        int error = 0;
        colData.InitColorDB(CString(SHAREDBASE_COLOR_DIR), error);
        doc.SetDocServices(host);
        doc.SetDesignServices(windowless.Services());
        doc.DeleteContents();
        CSew sew = NativeDocFixture::Row(kSaveThread, 600, 1400, 1000);
        CMask mask;
        // The mask gets the same 600, 1400 and 1000 as the row of stitches above; change them
        // together.
        mask.SetMask(600, 1000, 1400, 1000, 0, 0, 0, 0);
        auto* one = new CEmbOne(doc.GetDesignServices(), sew, mask, 1);
        doc.m_ObjList.AddTail(one);
        one->AppendSewOrderElements(doc.m_SewOrderList);
        WriteAll(path, old);
    }
    // Emptied in the destructor's body, while the services the document was given are still alive;
    // the members are destroyed only after it.
    ~SafeSaveFixture() override { doc.DeleteContents(); }
    // The previous file as it was, and nothing else beside it.
    void ExpectUntouched() {
        EXPECT_EQ(ReadAll(path), old);
        // The exact list also catches a temporary file left behind by a failed save. For the same
        // reason this check can't be used once a test has put a second file in the folder.
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"design.pes"});
        EXPECT_EQ(doc.m_bSerializing, 0);
    }

    CColData colData;
    stitchdata::CRecordingDocServices host;
    CFailingSaveDoc doc;
    CWindowlessServices windowless{doc, 1033, colData};
    TempFolder folder;
    const std::string path = folder.Path("design.pes");
    const Bytes old{'t', 'h', 'e', ' ', 'o', 'l', 'd', ' ', 'd', 'e', 's', 'i', 'g', 'n'};
};

TEST_F(SafeSaveFixture, AFailureAtAnyByteKeepsThePreviousFile) {
    doc.m_nLimit = 1LL << 40;
    doc.m_nSaveVersion = 93;
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const size_t whole = ReadAll(path).size();
    // The successful save above replaced the previous file; without putting it back,
    // ExpectUntouched would fail in the first round.
    WriteAll(path, old);
    // The limits run from a failure at the first byte to one just before the end. The flag and the
    // reports are reset in each round, so that each round's checks speak for that save alone.
    for (long long limit : {0LL, 1LL, 12LL, 100LL, 1000LL, (long long)whole / 2, (long long)whole - 1}) {
        SCOPED_TRACE(limit);
        doc.m_nLimit = limit;
        doc.SetModifiedFlag(TRUE);
        host.m_Reports.clear();
        EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
        ExpectUntouched();
        EXPECT_TRUE(doc.IsModified());
        ASSERT_EQ(host.m_Reports.size(), 1u);
        EXPECT_TRUE(host.m_Reports[0].saving);
        EXPECT_EQ(host.m_Reports[0].fileCause, CFileException::diskFull);
    }
    // The machine section's offset is written twice: as 0 first, then in its place.
    doc.m_nLimit = (long long)whole + 4;
    // The four bytes written a second time count again in CFailingFile, so a limit of whole would
    // not be enough. The file itself still comes out whole bytes long.
    EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(ReadAll(path).size(), whole);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(SafeSaveFixture, RefusedMachineDataAndAReadOnlyTargetKeepThePreviousFile) {
    // Stitches outside the hoop, and No to the question.
    doc.m_WrkSheet.SetSheet(0, 14, UserHoopInfo(), 0, 200, 200, 7, 10.0f, 7, 19);
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(host.MessageIds(), std::vector<UINT>{646});
    ExpectUntouched();

    // Back to hoop 0, so that the question about the hoop doesn't come up again and the list below
    // can hold 761 alone.
    doc.m_WrkSheet.SetSheet(0, 0, UserHoopInfo(), 0, 200, 200, 0, 10.0f, 7, 19);
    host.m_Messages.clear();
    ::chmod(path.c_str(), 0444);
    // Renaming over a file needs write permission on its folder, not on the file, so the read-only
    // mode would not by itself stop a save that ends in a rename. The refusal has to come from the
    // save's own check.
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(host.MessageIds(), std::vector<UINT>{761});
    ExpectUntouched();
}

TEST_F(SafeSaveFixture, SaveCopyAsKeepsTheDocumentAsItWas) {
    doc.SetPathName(path.c_str(), FALSE);
    // Set after the path, because SetPathName also makes the title from the file's name.
    doc.SetTitle("Rose");
    doc.SetModifiedFlag(TRUE);
    const std::string copy = folder.Path("copy.pes");
    EXPECT_TRUE(doc.SaveCopyAs(copy.c_str()));
    EXPECT_EQ(std::string(doc.GetPathName().GetString()), path);
    EXPECT_EQ(doc.GetTitle(), CString("Rose"));
    EXPECT_TRUE(doc.IsModified());
    // The save mode and the two flags below belong to the document and would steer the next save,
    // so a copy's save must leave them at their ordinary values.
    EXPECT_EQ(doc.m_nSaveMode, 101);
    EXPECT_EQ(doc.m_bSavingCopy, 0);
    EXPECT_EQ(doc.m_bNoRecentFile, 0);
    EXPECT_TRUE(host.m_Prompts.empty());
    EXPECT_GT(ReadAll(copy).size(), 512u);
    // A copy needs stitches: without them nothing is written and the document stays the same.
    doc.DeleteContents();
    doc.SetPathName(path.c_str(), FALSE);
    doc.SetModifiedFlag(TRUE);
    const std::string empty = folder.Path("empty.pes");
    EXPECT_FALSE(doc.SaveCopyAs(empty.c_str()));
    // The messages were not cleared in between, so this list also shows that the successful copy
    // above gave none.
    EXPECT_EQ(host.MessageIds(), std::vector<UINT>{654});
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_nSaveMode, 101);
}

TEST_F(SafeSaveFixture, SaveAskingForTheName) {
    doc.SetTitle("Rose:2");
    host.m_strPromptAnswer.Empty();
    EXPECT_FALSE(doc.DoSave(nullptr, TRUE));
    ASSERT_EQ(host.m_Prompts.size(), 1u);
    EXPECT_EQ(host.m_Prompts[0].titleId, UINT(AFX_IDS_SAVEFILE));
    EXPECT_EQ(host.m_Prompts[0].flags, DWORD(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST));
    EXPECT_EQ(host.m_Prompts[0].name, "Rose") << "the title up to its first ':'";
    ExpectUntouched();

    // The name chosen becomes the document's path; a failed save removes nothing.
    host.m_strPromptAnswer = path.c_str();
    // Enough for the save to begin but not to finish, so the failure comes after the name has been
    // chosen. The document had no path before and must have none afterwards.
    doc.m_nLimit = 40;
    EXPECT_FALSE(doc.DoSave(nullptr, TRUE));
    ExpectUntouched();
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    doc.m_nLimit = 1LL << 40;
    EXPECT_TRUE(doc.DoSave(nullptr, TRUE));
    EXPECT_EQ(std::string(doc.GetPathName().GetString()), path);
    EXPECT_EQ(doc.GetTitle(), CString("design.pes"));

    // A background picture that came from no file may be kept: then nothing is saved.
    host.m_bDropPicture = FALSE;
    // The save just above succeeded and replaced the old bytes, which ExpectUntouched compares
    // with.
    WriteAll(path, old);
    EXPECT_FALSE(doc.DoSave(path.c_str(), TRUE));
    ExpectUntouched();
}

// A full disk, a network share or a stick pulled out makes the last steps of a save fail: the
// file is released once, the error is shown, the design stays open and unsaved and the previous
// file stays as it was. A failure as an opened file is closed is shown the same way.
TEST_F(SafeSaveFixture, FailuresOfTheLastStepsAreShownAndTheDesignStaysOpen) {
    // Each row fails one system call with an errno value and names the CFileException cause the
    // user's report must carry, for example ENOSPC at close as diskFull. These steps come after
    // the data has been written, so a byte limit can't reach them.
    const struct Case {
        const char* what;
        FailingCalls::Call call;
        int error;
        int cause;
    } cases[] = {
        {"fsync", FailingCalls::Fsync, EIO, CFileException::hardIO},
        {"close", FailingCalls::Close, ENOSPC, CFileException::diskFull},
        {"rename", FailingCalls::Rename, EROFS, CFileException::accessDenied},
    };
    doc.m_nSaveVersion = 93;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.SetModifiedFlag(TRUE);
        host.m_Reports.clear();
        FailingCalls calls;
        calls.Fail(c.call, 1, c.error);
        EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
        ASSERT_EQ(host.m_Reports.size(), 1u);
        EXPECT_TRUE(host.m_Reports[0].saving);
        EXPECT_EQ(host.m_Reports[0].fileCause, c.cause);
        ExpectUntouched();
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.m_ObjList.GetCount(), 1);
    }

    // A real design has to be at the path first: the old bytes are plain text, and opening them
    // could fail for another reason than the close.
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    host.m_Reports.clear();
    FailingCalls calls;
    calls.Fail(FailingCalls::Close, 1, EIO);
    EXPECT_FALSE(doc.BaseOnOpenDocument(path.c_str()));
    ASSERT_EQ(host.m_Reports.size(), 1u);
    EXPECT_FALSE(host.m_Reports[0].saving);
    EXPECT_EQ(host.m_Reports[0].fileCause, CFileException::hardIO);
}

// Services whose wait cursor fails the first time it is asked for while the machine data is
// built: an exception in the middle of a copy's save.
class CFailingWaitServices : public stitchdata::CRecordingDocServices {
public:
    explicit CFailingWaitServices(const CHoopdeskDoc& doc) : m_doc(doc) {}
    void BeginWaitCursor() override {
        // Wait cursors asked for outside the building of the machine data pass through to the base
        // class. The flag is cleared before the throw, so the failure happens once and later calls
        // work normally.
        if (m_bFail && m_doc.m_bBuildingMachineData) {
            m_bFail = FALSE;
            AfxThrowMemoryException();
        }
        CRecordingDocServices::BeginWaitCursor();
    }
    const CHoopdeskDoc& m_doc;
    BOOL m_bFail = TRUE;
};

TEST_F(SafeSaveFixture, ACopysSaveThatFailsByAnExceptionLeavesTheNextSaveOrdinary) {
    CFailingWaitServices failing(doc);
    doc.SetDocServices(failing);
    // Puts the fixture's services back even when an ASSERT leaves the test early. It is declared
    // after failing and so destroyed before it; otherwise the document would still refer to
    // destroyed services when the fixture empties it.
    struct Restore {
        CHoopdeskDoc& doc;
        IHoopdeskDocServices& host;
        ~Restore() { doc.SetDocServices(host); }
    } restore{doc, host};
    doc.SetPathName(path.c_str(), FALSE);
    doc.SetModifiedFlag(TRUE);
    const std::string copy = folder.Path("copy.pes");
    EXPECT_FALSE(doc.SaveCopyAs(copy.c_str()));
    ASSERT_EQ(failing.m_Reports.size(), 1u);
    EXPECT_TRUE(failing.m_Reports[0].saving);
    EXPECT_EQ(failing.m_nMachineDataFailures, 1);
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(doc.m_nSaveMode, 101);
    EXPECT_EQ(doc.m_bSavingCopy, 0);
    EXPECT_EQ(doc.m_bNoRecentFile, 0);
    // The exception left the building of the machine data halfway, so this flag is at 0 only if it
    // is reset on that way out too.
    EXPECT_EQ(doc.m_bBuildingMachineData, 0);
    EXPECT_EQ(std::string(doc.GetPathName().GetString()), path);
    EXPECT_TRUE(doc.IsModified());

    // An ordinary save then asks what an ordinary save asks.
    doc.SetDocServices(host);
    doc.m_WrkSheet.SetSheet(0, 14, UserHoopInfo(), 0, 200, 200, 7, 10.0f, 7, 19);
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(host.MessageIds(), std::vector<UINT>{646}) << "the ordinary save's question, not a copy's notice";
}

TEST_F(SafeSaveFixture, NameDropDesignsTellTheirNumber) {
    // The message text is a format taken from the string table; the 7 passed to the export must
    // fill its %d, giving "design 7 outside".
    host.m_Strings[9362] = "design %d outside";
    doc.m_WrkSheet.SetSheet(0, 14, UserHoopInfo(), 0, 200, 200, 7, 10.0f, 7, 19);
    EXPECT_FALSE(doc.ExportNameDropDesign(path.c_str(), 7, nullptr));
    ASSERT_EQ(host.m_Messages.size(), 1u);
    EXPECT_EQ(host.m_Messages[0].id, 9362u);
    EXPECT_EQ(host.m_Messages[0].text, CString("design 7 outside"));
    EXPECT_EQ(host.m_nMachineDataFailures, 1);
    EXPECT_EQ(doc.m_nSaveMode, 101);
    ExpectUntouched();
}

} // namespace
