// The pattern document: new documents by mode, opening and saving pattern files with their size
// words and grid, the saves that are refused or fail (the previous file stays whole), and the
// values the Save As dialog gets and gives back.
#include "patternmaker/model/FillsmithDoc.h"

#include "stitch/patterns/PatternFile.h"

#include "platform/core/base/Exceptions.h"

#include "FailingCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct TestHost : IFillsmithHost {
    bool HasMainFrame() override { return true; }
    int GetEditMode() override { return mode; }
    void SwitchEditMode(int m) override { mode = m, ++switches; }
    void SetRibbonState(int state) override { ribbon = state; }
    void SetGridSlider(int position) override { slider = position; }
    void SendNewCommand() override {
        ++newCommands;
        if (doc)
            doc->OnNewDocument();
    }
    void Message(UINT id) override { messages.push_back(id); }
    void ReportSaveLoad(LPCTSTR, const CException* e, BOOL saving, UINT prompt) override {
        reports.push_back(prompt), lastSaving = saving;
        const auto* file = dynamic_cast<const CFileException*>(e);
        lastCause = file ? file->m_cause : -1;
    }
    CString LoadString(UINT id) override { return id == kStrMotifFilter ? "Motifs" : "Fills"; }
    bool RunSaveDialog(PatternSaveValues& values) override {
        shown = values;
        if (chosen.IsEmpty())
            return false;
        values.path = chosen;
        values.unit = unit;
        values.sizeMM = sizeMM;
        values.sizeInch = sizeInch;
        return true;
    }
    CString GetProfileString(LPCTSTR, LPCTSTR key, LPCTSTR def) override {
        return CString(key) == "SaveDirectory" && !saveDirectory.IsEmpty() ? saveDirectory : CString(def);
    }
    void WriteProfileString(LPCTSTR, LPCTSTR key, LPCTSTR value) override {
        if (CString(key) == "SaveDirectory")
            saveDirectory = value;
    }
    void WriteProfileInt(LPCTSTR, LPCTSTR key, int value) override {
        if (CString(key) == "DefaultSizeUnit")
            storedUnit = value;
    }
    CString GetPatternFolder() override { return patternFolder; }

    CFillsmithDoc* doc = nullptr;
    int mode = 0, switches = 0, ribbon = -1, slider = -1, newCommands = 0;
    std::vector<UINT> messages, reports;
    BOOL lastSaving = FALSE;
    int lastCause = -1; // the file exception's cause of the last report, -1 for none
    PatternSaveValues shown;
    CString chosen, saveDirectory, patternFolder;
    int unit = 0, sizeMM = 0, sizeInch = 0, storedUnit = -1;
};

struct PatternDocument : ::testing::Test {
    PatternDocument() {
        std::string pattern = (std::filesystem::temp_directory_path() / "patterndocXXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
        host.doc = &doc;
        doc.SetHost(&host);
    }
    ~PatternDocument() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string Path(const char* name) const { return dir + "/" + name; }
    std::string Put(const char* name, const std::string& text) {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }
    std::string Bytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    CLine* AddLine(std::initializer_list<CPoint> list) {
        CPoints points;
        for (CPoint p : list)
            points.Add(p);
        auto* line = new CLine(points);
        doc.m_LineList.AddTail(line);
        return line;
    }
    void AddArea(CPoint set, std::initializer_list<CPoint> list) {
        auto* area = new CArea;
        CPoints points;
        for (CPoint p : list)
            points.Add(p);
        area->m_Polygons.Add(points);
        area->m_nSetX = set.x;
        area->m_nSetY = set.y;
        doc.m_AreaList.AddTail(area);
    }

    std::string dir;
    TestHost host;
    CFillsmithDoc doc;
};

} // namespace

TEST_F(PatternDocument, NewDocumentsByMode) {
    host.mode = 1;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_EQ(doc.m_LineList.GetCount(), 1);
    CPoints expected;
    expected.Add(CPoint(0, 512));
    expected.Add(CPoint(1024, 512));
    EXPECT_EQ(static_cast<CLine*>(doc.m_LineList.GetHead())->GetPoints(), expected);
    EXPECT_EQ(host.ribbon, 1);
    host.mode = 0;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.m_LineList.IsEmpty());
    EXPECT_TRUE(doc.m_AreaList.IsEmpty());
    EXPECT_EQ(host.ribbon, 0);
    EXPECT_EQ(doc.GetGridStep(), 64);
    doc.m_nGrid = 0;
    EXPECT_EQ(doc.GetGridStep(), 128);
    doc.m_nGrid = 3;
    EXPECT_EQ(doc.GetGridStep(), 1);
}

TEST_F(PatternDocument, SizeWordsAsSavedAndRead) {
    struct Case {
        int mode;
        const char* name;
        WORD size;
        const char* firstLine;
        WORD readBack;
    } cases[] = {
        {0, "a.vfp", 750, "@VERSION 10000", 750},
        {0, "b.vfp", 762, "@VERSION 10000", 750},
        {0, "c.vfp", 763, "@VERSION 30000", 763},
        {1, "d.vmp", 500, "@VERSION 10000", 500},
        {1, "e.vmp", 508, "@VERSION 10000", 500},
        {1, "f.vmp", 640, "@VERSION 30000", 640},
    };
    for (const Case& c : cases) {
        host.mode = c.mode;
        doc.OnNewDocument();
        if (c.mode == 0)
            AddLine({{0, 0}, {1024, 1024}});
        (c.mode == 1 ? doc.m_wMotifSize : doc.m_wFillSize) = c.size;
        ASSERT_TRUE(doc.OnSaveDocument(Path(c.name).c_str())) << c.name;
        EXPECT_EQ(Bytes(Path(c.name)).substr(0, 14), c.firstLine) << c.name;
        host.mode = 1 - c.mode;
        ASSERT_TRUE(doc.OnOpenDocument(Path(c.name).c_str())) << c.name;
        EXPECT_EQ(host.mode, c.mode) << c.name; // the file's kind
        EXPECT_EQ(c.mode == 1 ? doc.m_wMotifSize : doc.m_wFillSize, c.readBack) << c.name;
        EXPECT_EQ(doc.m_LineList.GetCount(), 1) << c.name;
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(PatternDocument, OpeningFiles) {
    // The grid is read, one outside 0 to 3 becomes 1; the slider shows 3 - grid.
    ASSERT_TRUE(doc.OnOpenDocument(Put("g.vfp", "@VERSION 30000 @SYSENV 900 2 @TILE 0").c_str()));
    EXPECT_EQ(doc.m_nGrid, 2);
    EXPECT_EQ(host.slider, 1);
    EXPECT_EQ(doc.m_wFillSize, 900);
    ASSERT_TRUE(doc.OnOpenDocument(Put("h.vfp", "@VERSION 30000 @SYSENV 900 7 @TILE 0").c_str()));
    EXPECT_EQ(doc.m_nGrid, 1);
    // Lines and areas from their pieces; an unfilled piece is none.
    ASSERT_TRUE(doc.OnOpenDocument(
        Put("p.vfp", "@VERSION 20000 @SYSENV 0 @TILE 3 @TILELINE 0 2 0 0 9 9 @TILEAREA 2 1 5 6 1 3 0 0 9 0 0 9")
            .c_str()));
    EXPECT_EQ(doc.m_LineList.GetCount(), 1);
    ASSERT_EQ(doc.m_AreaList.GetCount(), 1);
    const auto* area = static_cast<CArea*>(doc.m_AreaList.GetHead());
    EXPECT_EQ(area->m_nType, 2);
    EXPECT_EQ(area->m_nSetX, 5);
    EXPECT_EQ(doc.m_nGrid, 0);
    // Refusals: a new document each time, and the message by the version read.
    struct Case {
        const char* name;
        const char* text;
        UINT message;
    } cases[] = {
        {"x.txt", "@VERSION 10000 @TILE 0", kMsgNotAPattern},
        {"v.vfp", "@VERSION 40000 @TILE 0", kMsgOtherVersion},
        {"w.vmp", "@VERSION 20000 @LINE 2 0 512 1024 512", kMsgOtherVersion},
        {"d.vfp", "@VERSION 30000 @TILE 1 @TILELINE 0 2 0 0 1025 0", kMsgNotAPattern},
        // Damaged files of the versions this kind takes are damaged, not of another version:
        // cut short, a count no file can hold, an area of 60000 points, no number, random bytes.
        {"t1.vfp", "@VERSION 10000 @TILE 2 @TILELINE 0 5 0 0 9", kMsgNotAPattern},
        {"t2.vfp", "@VERSION 20000 @TILE 99999999 @TILELINE 0 2 0 0 9 9", kMsgNotAPattern},
        {"t3.vfp", "@VERSION 30000 @SYSENV 750 1 @TILE 1 @TILEAREA 0 1 5 5 1 60000 0 0 9 0 0 9", kMsgNotAPattern},
        {"t4.vmp", "@VERSION 10000 @LINE 99999999 0 512", kMsgNotAPattern},
        {"t5.vfp", "@VERSION @TILE 0", kMsgNotAPattern},
        {"t6.vfp", "\x93\xff\x01garbage@@\x7f 12 -3", kMsgNotAPattern},
    };
    for (const Case& c : cases) {
        host.messages.clear();
        const int before = host.newCommands;
        EXPECT_FALSE(doc.OnOpenDocument(Put(c.name, c.text).c_str())) << c.name;
        EXPECT_EQ(host.newCommands, before + 1) << c.name;
        EXPECT_EQ(host.messages, std::vector<UINT>{c.message}) << c.name;
        EXPECT_TRUE(doc.m_LineList.IsEmpty()) << c.name;
    }
    // A file that cannot be opened is reported with its cause.
    host.messages.clear();
    EXPECT_FALSE(doc.OnOpenDocument(Path("missing.vfp").c_str()));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.reports, std::vector<UINT>{kPromptFailedToOpen});
    // A path without extension is a fill pattern.
    host.mode = 1;
    ASSERT_TRUE(doc.OnOpenDocument(Put("plain", "@VERSION 30000 @SYSENV 880 1 @TILE 0").c_str()));
    EXPECT_EQ(host.mode, 0);
    EXPECT_EQ(doc.m_wFillSize, 880);
}

TEST_F(PatternDocument, SavesThatAreRefusedOrFailKeepThePreviousFile) {
    const std::string path = Put("keep.vfp", "previous pattern");
    // A line one unit beyond the tile: message 703, nothing written.
    CLine* line = AddLine({{0, 0}, {1025, 10}});
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(host.messages, std::vector<UINT>{kMsgLineOffTile});
    EXPECT_EQ(Bytes(path), "previous pattern");
    // An area across the edge is no obstacle.
    line->m_Points.SetAt(1, 1024, 10);
    AddArea(CPoint(5, 5), {{-5, -5}, {1030, 0}, {0, 1030}});
    EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_NE(Bytes(path), "previous pattern");
    // A fill of areas alone has no file: the save fails and the file stays as it was.
    const std::string written = Bytes(path);
    doc.m_LineList.RemoveAll();
    delete line;
    host.messages.clear();
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(Bytes(path), written);
    EXPECT_EQ(host.reports, std::vector<UINT>{kPromptFailedToSave});
    EXPECT_TRUE(host.lastSaving);
}

// A save that fails says why: message 704 for a file that may not be written, else the report
// with the file's error, also when the disk fails the file at its end; the previous file stays.
TEST_F(PatternDocument, AFailedSaveNamesItsCause) {
    AddLine({{0, 0}, {1024, 10}});
    const std::string kept = Put("kept.vfp", "previous pattern");
    const std::string locked = Put("locked.vfp", "locked pattern");
    ::chmod(locked.c_str(), 0444);
    const bool root = ::geteuid() == 0; // the superuser writes any file
    const struct Case {
        const char* what;
        std::string path;
        FailingCalls::Call call; // fails with error when error is not 0
        int error;
        std::vector<UINT> messages;
        int cause;
    } cases[] = {
        // The text goes out through the C library's buffers: the disk's answer comes as the file
        // is put to disk and in its place.
        {"a full disk", kept, FailingCalls::Fsync, ENOSPC, {}, CFileException::diskFull},
        {"a hardware error", kept, FailingCalls::Fsync, EIO, {}, CFileException::hardIO},
        {"no new name in the folder", kept, FailingCalls::Rename, EACCES, {}, CFileException::accessDenied},
        {"no folder", dir + "/no/such/folder.vfp", FailingCalls::Close, 0, {}, CFileException::fileNotFound},
        {"a read-only file", locked, FailingCalls::Close, 0, {kMsgReadOnly}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (root && c.cause == -2)
            continue;
        const std::string before = Bytes(c.path);
        host.messages.clear();
        host.reports.clear();
        host.lastCause = -2;
        {
            FailingCalls calls;
            if (c.error)
                calls.Fail(c.call, 1, c.error, "vfp");
            EXPECT_FALSE(doc.OnSaveDocument(c.path.c_str()));
        }
        EXPECT_EQ(host.messages, c.messages);
        EXPECT_EQ(host.reports.size(), c.messages.empty() ? 1u : 0u);
        EXPECT_EQ(host.lastCause, c.cause);
        EXPECT_EQ(Bytes(c.path), before);
    }
}

TEST_F(PatternDocument, SaveAsAsksForTheSize) {
    struct Case {
        int mode;
        WORD size;
        int inch;
        const char* filter;
        const char* name;
    } cases[] = {
        {1, 500, 20, "Motifs|*.vmp||", "My.vmp"},
        {0, 750, 30, "Fills|*.vfp||", "My.vfp"},
        {0, 800, 31, "Fills|*.vfp||", "My.vfp"},
        {1, 750, 30, "Motifs|*.vmp||", "My.vmp"},
    };
    host.patternFolder = CString(dir.c_str()) + "/Pattern";
    for (const Case& c : cases) {
        host.mode = c.mode;
        doc.OnNewDocument();
        doc.SetTitle("My pattern");
        (c.mode ? doc.m_wMotifSize : doc.m_wFillSize) = c.size;
        host.chosen.Empty();
        EXPECT_FALSE(doc.DoSave(nullptr, TRUE));
        EXPECT_EQ(host.shown.sizeInch, c.inch) << c.size;
        EXPECT_EQ(host.shown.sizeMM, c.size);
        EXPECT_EQ(host.shown.filter, c.filter);
        EXPECT_EQ(host.shown.fileName, c.name); // the title up to its first blank
        EXPECT_EQ(host.shown.folder, host.patternFolder);
    }
    // A path saves without asking.
    host.mode = 0;
    doc.OnNewDocument();
    AddLine({{0, 0}, {10, 10}});
    host.shown = PatternSaveValues();
    EXPECT_TRUE(doc.DoSave(Path("direct.vfp").c_str(), TRUE));
    EXPECT_TRUE(host.shown.filter.IsEmpty());
    // Inches chosen: the size in hundredths of a millimetre, the unit and the folder remembered.
    host.chosen = Path("chosen.vfp").c_str();
    host.unit = 1;
    host.sizeInch = 35;
    EXPECT_TRUE(doc.DoSave(nullptr, TRUE));
    EXPECT_EQ(doc.m_wFillSize, 889); // 35 * 25.4 + 0.5
    EXPECT_EQ(host.storedUnit, 1);
    EXPECT_EQ(host.saveDirectory, CString(dir.c_str()));
    EXPECT_EQ(doc.GetPathName(), CString(Path("chosen.vfp").c_str()));
    CPatternFile file;
    CTilePat read;
    WORD size = 0;
    ASSERT_TRUE(ReadPatternFile(Path("chosen.vfp").c_str(), file, &read, &size, nullptr, nullptr, nullptr));
    EXPECT_EQ(size, 889);
    // The remembered folder is the dialog's next start.
    host.chosen.Empty();
    doc.DoSave(nullptr, TRUE);
    EXPECT_EQ(host.shown.folder, CString(dir.c_str()));
}

TEST_F(PatternDocument, CommandsWaitForTheLineTool) {
    struct Busy : TestHost {
        bool LineToolInProgress() override { return busy; }
        bool busy = false;
    } busyHost;
    doc.SetHost(&busyHost);
    doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(doc.CanSave());
    EXPECT_TRUE(doc.CanSaveAsOpenOrNew());
    doc.SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc.CanSave());
    busyHost.busy = true;
    EXPECT_FALSE(doc.CanSave());
    EXPECT_FALSE(doc.CanSaveAsOpenOrNew());
    doc.SetHost(&host);
}
