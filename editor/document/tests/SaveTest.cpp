// Saving a design: the versions the save dialog offers, its name and version rules, the save of a
// copy, and the safe save, which never touches the previous file when anything fails.
#include "NativeFileSupport.h"

#include "editor/document/MyDocManager.h"
#include "editor/document/NativeFileRules.h"

#include "platform/core/base/Exceptions.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/messages/Ids.h"

#include <sys/stat.h>

namespace {

using namespace nativefile;

constexpr UINT kSaveThread = 110;

// Of the page's settings only custom, sheet and partial vary between the cases; all the other
// arguments of SetSheet stay fixed. The expected lists are compared as vectors, so their order
// counts as well: newest version first. Cutwork narrows the choice to a single version: hoop 0 has
// nine without it and only 92 with it.
TEST(SaveVersions, OfferedByPageCutworkAndEdition) {
    struct Case {
        const char* what;
        int custom;
        // With custom at 1 the sheet number stays 0 and the partial hoop decides: partial 6 gives
        // {90, 80}, just as hoop 6 does, and partial 0 gives {90, 80, 70, 60} where the plain hoop
        // 0 gives all nine.
        int sheet;
        int partial;
        BOOL cutwork;
        BOOL japanese;
        std::vector<int> offered;
    };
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
        CWrkSheet sheet;
        sheet.SetSheet(c.custom, c.sheet, UserHoopInfo(), 0, 400, 400, c.partial, 10.0f, 7, 19);
        EXPECT_EQ(NativeFile::OfferedSaveVersions(sheet, c.cutwork, c.japanese), c.offered) << c.what;
    }
}

// The dialog answered by the test: the name typed, the filter chosen, or Cancel.
class CScriptedDocManager : public CMyDocManager {
public:
    // The document is held by reference and must outlive the manager.
    explicit CScriptedDocManager(CHoopdeskDoc& doc) : m_Doc(doc) {}
    // Plays the user's part on the dialog's OPENFILENAME. What the manager filled in is recorded
    // before the answer is given, so a test can cancel and still look at the filters, the folder
    // and the proposed name.
    INT_PTR RunSaveDialog(CFileDialog& dialog) override {
        const OPENFILENAME& ofn = dialog.m_ofn;
        m_Filter.clear();
        // The filter is a run of null-terminated strings closed by an empty one, with a name and a
        // pattern for each version. The step of strlen + 1 passes over a string's terminator; two
        // versions therefore give four entries.
        for (const char* p = ofn.lpstrFilter; p && *p; p += std::strlen(p) + 1)
            m_Filter.push_back(p);
        m_Folder = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "";
        m_DefaultExtension = ofn.lpstrDefExt ? ofn.lpstrDefExt : "";
        // Has to be copied before the answer below, which overwrites this same buffer with the
        // typed name.
        m_Proposed = ofn.lpstrFile;
        m_FirstFilter = int(ofn.nFilterIndex);
        if (!m_bConfirm)
            return IDCANCEL;
        // The name goes into the caller's buffer, cut to nMaxFile with its terminator, because
        // that is where a file dialog leaves its result.
        std::snprintf(dialog.m_ofn.lpstrFile, dialog.m_ofn.nMaxFile, "%s", m_Name.c_str());
        // Filter indexes count from 1 and count pairs, not strings: 4 is the fourth version
        // offered.
        dialog.m_ofn.nFilterIndex = DWORD(m_nFilter);
        return IDOK;
    }
    CHoopdeskDoc* ActiveDocument() const override { return &m_Doc; }

    CHoopdeskDoc& m_Doc;
    bool m_bConfirm = true;
    std::string m_Name;
    int m_nFilter = 1;
    std::vector<std::string> m_Filter;
    std::string m_Folder, m_DefaultExtension, m_Proposed;
    int m_FirstFilter = 0;
};

// Gives the manager the resource strings, the save folder and the page that its dialog is built
// from. A version's name sits at 22000 plus its number, so 0090 is found at 22090.
struct PromptFixture : NativeDocFixture {
    PromptFixture() {
        host.m_Strings[22000] = ".pes";
        for (const NativeFile::Version& v : NativeFile::kVersions)
            host.m_Strings[22000 + UINT(v.number)] = std::string("Version ") + v.text;
        host.WriteProfileString("Hoopdesk", "SaveDirectory", folder.Dir().string().c_str());
        // The tests below expect the six versions that the table above lists for hoop 3, 0090 down
        // to 0040. That makes 12 filter strings, and filter index 4 means 0060.
        Page(0, 3);
    }
    BOOL Prompt(CString& name) { return manager.DoPromptFileName(name, AFX_IDS_SAVEFILE, 0, FALSE, nullptr); }
    // doc belongs to the base fixture, so it is built before the manager that refers to it and
    // destroyed after it.
    CScriptedDocManager manager{doc};
};

TEST_F(PromptFixture, TheDialogOffersThePagesVersionsInTheSaveFolder) {
    // The folder in this name differs from the save folder on purpose: the dialog must open in the
    // save folder and propose the bare file name.
    CString name = "/somewhere/else/rose.pes";
    manager.m_bConfirm = false;
    EXPECT_FALSE(Prompt(name));
    EXPECT_EQ(manager.m_Filter, (std::vector<std::string>{"Version 0090", "*.pes", "Version 0080", "*.pes", "Version 0070",
                                                           "*.pes", "Version 0060", "*.pes", "Version 0050", "*.pes",
                                                           "Version 0040", "*.pes"}));
    EXPECT_EQ(manager.m_FirstFilter, 1);
    EXPECT_EQ(manager.m_DefaultExtension, "pes");
    EXPECT_EQ(manager.m_Proposed, "rose.pes") << "the name without its folder";
    EXPECT_EQ(manager.m_Folder, folder.Dir().string());
    // A version whose name the resources lack is not offered.
    host.m_Strings.erase(22080);
    EXPECT_FALSE(Prompt(name));
    // Five of the six versions are left, each with a name and a pattern.
    EXPECT_EQ(manager.m_Filter.size(), 10u);
    // A save folder that is no folder: the process's own.
    host.WriteProfileString("Hoopdesk", "SaveDirectory", folder.Path("missing").c_str());
    EXPECT_FALSE(Prompt(name));
    EXPECT_EQ(manager.m_Folder, std::filesystem::current_path().string());
}

// Every case runs the whole prompt: the typed name gets its extension, the filter picks the
// version, and an older version needs the user's consent. A refusal must leave the document's save
// version at 90. In the last case the folder and the run of 'n' together make exactly 256
// characters, which is refused with message 8849 and without the question.
TEST_F(PromptFixture, NamesVersionsAndTheFolderOfTheChoice) {
    const std::string base = folder.Path("rose");
    struct Case {
        const char* what;
        std::string typed;
        int filter; // 1: 0090, 4: 0060
        int answer; // to the question of an older version
        BOOL result;
        std::string name;
        int version;
        std::vector<UINT> messages;
    };
    const Case cases[] = {
        {"the extension is added", base, 1, 0, TRUE, base + ".pes", 90, {}},
        {"an extension in capitals stays", base + ".PES", 1, 0, TRUE, base + ".PES", 90, {}},
        {"an older version asks first", base + ".pes", 4, IDOK, TRUE, base + ".pes", 60, {8848}},
        {"Cancel at the question saves nothing", base + ".pes", 4, IDCANCEL, FALSE, "", 90, {8848}},
        {"a name of 256 characters without extension", folder.Path(std::string(256 - folder.Path("").size(), 'n')), 1,
         0, FALSE, "", 90, {8849}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one host and one document, so messages, answer and version are set back
        // each time. Without the reset to 90, the 60 accepted in the third case would still be
        // there when the fourth checks that Cancel changed nothing.
        host.m_Messages.clear();
        // An answer of 0 belongs to the cases in which no question may appear; their empty message
        // list proves that none did.
        host.m_Answers[8848] = c.answer;
        doc.m_nSaveVersion = 90;
        manager.m_Name = c.typed;
        manager.m_nFilter = c.filter;
        CString name = "rose.pes";
        EXPECT_EQ(Prompt(name), c.result);
        // For a refused prompt the table's empty name is only a filler: what the string holds then
        // is not checked.
        if (c.result) {
            EXPECT_EQ(std::string(name.GetString()), c.name);
        }
        EXPECT_EQ(doc.m_nSaveVersion, c.version);
        EXPECT_EQ(host.MessageIds(), c.messages);
    }
    // The folder of the choice is remembered, also when the question was cancelled.
    const std::string other = (folder.Dir() / "other").string();
    // The folder has to exist, since a save folder that is missing gives way to the process's own.
    std::filesystem::create_directories(other);
    manager.m_Name = other + "/rose.pes";
    // Filter 4 is version 0060, older than the document's 90, so the question comes up and Cancel
    // refuses the save.
    manager.m_nFilter = 4;
    host.m_Answers[8848] = IDCANCEL;
    CString name;
    EXPECT_FALSE(Prompt(name));
    // The folder is kept in two places, the profile and the document, and both must follow the
    // choice.
    EXPECT_EQ(host.GetProfileString("Hoopdesk", "SaveDirectory", ""), CString(other.c_str()));
    EXPECT_EQ(doc.m_strSaveDirectory, CString(other.c_str()));
}

// A file dropped on the view replaces the design only after the user was asked about a modified
// one: Cancel keeps the design, and a refused file then loses nothing.
TEST_F(PromptFixture, ADroppedFileAsksToSaveTheModifiedDesignFirst) {
    AddStitchObject(Row(kSaveThread, 600, 800, 900));
    doc.SetModifiedFlag(TRUE);
    const std::string path = folder.Path("dropped.pes");
    // Twelve bytes: the eight of the signature and a 32-bit zero. That is enough to be recognised
    // and refused, with message 323 below.
    WriteAll(path, ByteBuilder().Raw("#PES0094").U32(0).bytes);
    int asked = 0;
    // The answerer captures a local by reference, so it is taken away again before the test ends.
    SetMessageBoxAnswerer([&](const CString&, UINT) {
        ++asked;
        return IDCANCEL;
    });
    EXPECT_FALSE(doc.BaseOnOpenDocument(path.c_str()));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc.m_ObjList.GetCount(), 1);
    // Without changes there is nothing to ask, so this second call goes on to the file itself. The
    // count stays at 1, and the single 323 at the end shows that the cancelled call never got as
    // far as reporting the file.
    doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(doc.BaseOnOpenDocument(path.c_str()));
    SetMessageBoxAnswerer(nullptr);
    EXPECT_EQ(asked, 1);
    // The refused file leaves the design as it was.
    EXPECT_EQ(doc.m_ObjList.GetCount(), 1);
    EXPECT_EQ(host.MessageIds(), std::vector<UINT>{323});
}

// A template that makes the document the test gives it (or none) and records how it was asked.
class CNewDesignTemplate : public CDocTemplate {
public:
    explicit CNewDesignTemplate(CDocument* made) : CDocTemplate(0, nullptr, nullptr, nullptr), m_pMade(made) {}
    POSITION GetFirstDocPosition() const override { return nullptr; }
    CDocument* GetNextDoc(POSITION&) const override { return nullptr; }
    using CDocTemplate::OpenDocumentFile;
    // The using declaration above keeps the base's other overloads of this name visible, which
    // this override would otherwise hide.
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible) override {
        // Stores whether the path was null, not the path: a new design is asked for with no path
        // at all.
        m_Asked.emplace_back(path == nullptr, makeVisible);
        return m_pMade;
    }
    void SetDefaultTitle(CDocument*) override {}
    CDocument* m_pMade;
    std::vector<std::pair<bool, BOOL>> m_Asked;
};

TEST_F(PromptFixture, NewTellsWhetherADesignWasMade) {
    std::vector<CString> shown;
    SetMessageBoxAnswerer([&](const CString& text, UINT) {
        shown.push_back(text);
        return IDOK;
    });
    // With no template registered, one message is shown, yet the sewing order is cleared all the
    // same.
    manager.OnFileNew();
    SetMessageBoxAnswerer(nullptr);
    EXPECT_EQ(shown.size(), 1u) << "no template: nothing can be made";
    EXPECT_EQ(host.m_nSewingOrderClears, 1);

    auto* refusing = new CNewDesignTemplate(nullptr);
    manager.AddDocTemplate(refusing);
    manager.OnFileNew();
    EXPECT_FALSE(manager.IsNewDesignCreated());
    EXPECT_EQ(refusing->m_Asked, (std::vector<std::pair<bool, BOOL>>{{true, FALSE}})) << "no path, not made visible";
    // The template stays registered, so changing what it hands out is enough to turn the next call
    // into a success. That call must also replace the FALSE remembered from the refusal.
    refusing->m_pMade = &doc;
    manager.OnFileNew();
    EXPECT_TRUE(manager.IsNewDesignCreated());
}

// A document whose new files fail once the given number of bytes has been written.
class CFailingFile : public CFile {
public:
    explicit CFailingFile(long long limit) : m_nLimit(limit) {}
    // A write that would pass the limit is refused whole, before any of its bytes reach the file.
    // With a limit of 12 and 8 bytes written, another 8 would make 16, so it throws and the file
    // keeps its 8. The total counts bytes passed to Write, not the file's length: bytes written
    // over earlier ones count again.
    void Write(const void* buffer, UINT count) override {
        if (m_nWritten + count > m_nLimit)
            AfxThrowFileException(CFileException::diskFull, 28, m_strFileName);
        m_nWritten += count;
        CFile::Write(buffer, count);
    }

private:
    long long m_nLimit;
    long long m_nWritten = 0;
};

class CFailingSaveDoc : public CHoopdeskDoc {
public:
    // The limit is copied into the file here, so a test must set m_nLimit before it starts the
    // save. If opening fails, the unique_ptr frees the file; otherwise release hands it to the
    // caller, who then owns it.
    CFile* GetFile(LPCTSTR path, UINT flags, CFileException* error) override {
        auto file = std::make_unique<CFailingFile>(m_nLimit);
        if (!file->Open(path, flags, error))
            return nullptr;
        return file.release();
    }
    // 2 to the power of 40 bytes, far more than any design here: in effect no limit.
    long long m_nLimit = 1LL << 40;
};

// A document with one stitched object and, at the path to be saved to, a 14-byte previous file
// whose bytes can be told apart from any real save. The document's type is the one that can fail,
// which is why the fixture builds its own design.
struct SafeSaveFixture : ::testing::Test {
    SafeSaveFixture() {
        int error = 0;
        colData.InitColorDB(CString(SHAREDBASE_COLOR_DIR), error);
        doc.SetDocServices(host);
        doc.SetDesignServices(windowless.Services());
        doc.DeleteContents();
        CSew sew = NativeDocFixture::Row(kSaveThread, 600, 1400, 1000);
        CMask mask;
        mask.SetMask(600, 1000, 1400, 1000, 0, 0, 0, 0);
        auto* one = new CEmbOne(doc.GetDesignServices(), sew, mask, 1);
        doc.m_ObjList.AddTail(one);
        // The object is entered in both the object list and the sewing order, so the two describe
        // the same design.
        one->AppendSewOrderElements(doc.m_SewOrderList);
        WriteAll(path, old);
    }
    // This body runs before the members are destroyed, so the objects go while the services they
    // were built with still exist.
    ~SafeSaveFixture() override { doc.DeleteContents(); }
    // The previous file as it was, and nothing else beside it.
    void ExpectUntouched() {
        EXPECT_EQ(ReadAll(path), old);
        // A temporary file left behind by a failed save would show up here as a second name.
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"design.pes"});
        EXPECT_EQ(doc.m_bSerializing, 0);
    }

    CColData colData;
    stitchdata::CRecordingDocServices host;
    CFailingSaveDoc doc;
    // Built from doc and colData, so it must be declared after both; in the same way path below
    // needs folder first.
    CWindowlessServices windowless{doc, 1033, colData};
    TempFolder folder;
    const std::string path = folder.Path("design.pes");
    const Bytes old{'t', 'h', 'e', ' ', 'o', 'l', 'd', ' ', 'd', 'e', 's', 'i', 'g', 'n'};
};

TEST_F(SafeSaveFixture, AFailureAtAnyByteKeepsThePreviousFile) {
    doc.m_nLimit = 1LL << 40;
    doc.m_nSaveVersion = 93;
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    // An unlimited save gives the full length, from which the limits are derived; then the
    // previous file is put back.
    const size_t whole = ReadAll(path).size();
    WriteAll(path, old);
    // A complete file takes at least whole bytes of writing, so even whole - 1 must fail. The
    // limits range from the first byte to the last, to stop the save in different sections.
    for (long long limit : {0LL, 1LL, 12LL, 100LL, 1000LL, (long long)whole / 2, (long long)whole - 1}) {
        SCOPED_TRACE(limit);
        doc.m_nLimit = limit;
        // Set in each round, so that the check below shows that the failed save did not clear it.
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
    // Those four bytes count twice, so the save may pass whole + 4 bytes to Write while the file
    // is still whole bytes long. Reaching the limit exactly is allowed; only going beyond it
    // throws.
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

    // Back on hoop 0 the stitches no longer raise the question, so the next refusal can only come
    // from the file's mode.
    doc.m_WrkSheet.SetSheet(0, 0, UserHoopInfo(), 0, 200, 200, 0, 10.0f, 7, 19);
    host.m_Messages.clear();
    ::chmod(path.c_str(), 0444);
    // On POSIX, replacing a file by a rename needs no write permission on the file itself. The
    // test makes sure that a read-only target is respected all the same, with message 761.
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(host.MessageIds(), std::vector<UINT>{761});
    ExpectUntouched();
}

TEST_F(SafeSaveFixture, SaveCopyAsKeepsTheDocumentAsItWas) {
    doc.SetPathName(path.c_str(), FALSE);
    // Set after the path, because SetPathName makes the file's name the title.
    doc.SetTitle("Rose");
    doc.SetModifiedFlag(TRUE);
    const std::string copy = folder.Path("copy.pes");
    EXPECT_TRUE(doc.SaveCopyAs(copy.c_str()));
    EXPECT_EQ(std::string(doc.GetPathName().GetString()), path);
    EXPECT_EQ(doc.GetTitle(), CString("Rose"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_nSaveMode, 101);
    EXPECT_EQ(doc.m_bSavingCopy, 0);
    EXPECT_EQ(doc.m_bNoRecentFile, 0);
    // The path is given, so nobody is asked for a name.
    EXPECT_TRUE(host.m_Prompts.empty());
    EXPECT_GT(ReadAll(copy).size(), 512u);
    // A copy needs stitches: without them nothing is written and the document stays the same.
    doc.DeleteContents();
    doc.SetPathName(path.c_str(), FALSE);
    doc.SetModifiedFlag(TRUE);
    const std::string empty = folder.Path("empty.pes");
    EXPECT_FALSE(doc.SaveCopyAs(empty.c_str()));
    // The only message of the whole test: the successful copy before it showed none.
    EXPECT_EQ(host.MessageIds(), std::vector<UINT>{654});
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_nSaveMode, 101);
}

TEST_F(SafeSaveFixture, SaveAskingForTheName) {
    doc.SetTitle("Rose:2");
    // An empty answer stands for a cancelled prompt.
    host.m_strPromptAnswer.Empty();
    EXPECT_FALSE(doc.DoSave(nullptr, TRUE));
    ASSERT_EQ(host.m_Prompts.size(), 1u);
    EXPECT_EQ(host.m_Prompts[0].titleId, UINT(AFX_IDS_SAVEFILE));
    EXPECT_EQ(host.m_Prompts[0].flags, DWORD(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST));
    EXPECT_EQ(host.m_Prompts[0].name, "Rose") << "the title up to its first ':'";
    ExpectUntouched();

    // The name chosen becomes the document's path; a failed save removes nothing.
    host.m_strPromptAnswer = path.c_str();
    // The chosen name is that of the existing file, so a clean-up that deleted the target after a
    // failed save would destroy the previous design. The path must stay empty too, as nothing was
    // saved under it.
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
    // The successful save above replaced the file, so the old bytes are put back for the check
    // below.
    WriteAll(path, old);
    // The write limit is lifted by now, so it is the picture kept by the user that stops this
    // save.
    EXPECT_FALSE(doc.DoSave(path.c_str(), TRUE));
    ExpectUntouched();
}

// The same page that raises message 646 in an ordinary save must here give 9362 with the design's
// number filled in, count one machine data failure and leave the save mode at 101.
TEST_F(SafeSaveFixture, NameDropDesignsTellTheirNumber) {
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
