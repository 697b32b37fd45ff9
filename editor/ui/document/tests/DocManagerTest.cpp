// The editor's document manager over a real document: the save dialog's versions in the save
// folder, its name and version rules, the save prompt of a dropped file and whether New made a
// design. The dialog is answered by the test.
#include "editor/model/document/tests/NativeFileSupport.h"

#include "editor/model/document/NativeFileRules.h"
#include "editor/ui/document/MyDocManager.h"

#include "platform/core/base/Exceptions.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/messages/Ids.h"

namespace {

using namespace nativefile;

constexpr UINT kManagerSaveThread = 110;

// The dialog answered by the test: the name typed, the filter chosen, or Cancel.
class CScriptedDocManager : public CMyDocManager {
public:
    explicit CScriptedDocManager(CHoopdeskDoc& doc) : m_Doc(doc) {}
    INT_PTR RunSaveDialog(CFileDialog& dialog) override {
        const OPENFILENAME& ofn = dialog.m_ofn;
        m_Filter.clear();
        for (const char* p = ofn.lpstrFilter; p && *p; p += std::strlen(p) + 1)
            m_Filter.push_back(p);
        m_Folder = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "";
        m_DefaultExtension = ofn.lpstrDefExt ? ofn.lpstrDefExt : "";
        m_Proposed = ofn.lpstrFile;
        m_FirstFilter = int(ofn.nFilterIndex);
        if (!m_bConfirm)
            return IDCANCEL;
        std::snprintf(dialog.m_ofn.lpstrFile, dialog.m_ofn.nMaxFile, "%s", m_Name.c_str());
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

struct PromptFixture : NativeDocFixture {
    PromptFixture() {
        host.m_Strings[22000] = ".pes";
        for (const NativeFile::Version& v : NativeFile::kVersions)
            host.m_Strings[22000 + UINT(v.number)] = std::string("Version ") + v.text;
        host.WriteProfileString("Hoopdesk", "SaveDirectory", folder.Dir().string().c_str());
        Page(0, 3);
    }
    BOOL Prompt(CString& name) { return manager.DoPromptFileName(name, AFX_IDS_SAVEFILE, 0, FALSE, nullptr); }
    CScriptedDocManager manager{doc};
};

TEST_F(PromptFixture, TheDialogOffersThePagesVersionsInTheSaveFolder) {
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
    EXPECT_EQ(manager.m_Filter.size(), 10u);
    // A save folder that is no folder: the process's own.
    host.WriteProfileString("Hoopdesk", "SaveDirectory", folder.Path("missing").c_str());
    EXPECT_FALSE(Prompt(name));
    EXPECT_EQ(manager.m_Folder, std::filesystem::current_path().string());
}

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
        host.m_Messages.clear();
        host.m_Answers[8848] = c.answer;
        doc.m_nSaveVersion = 90;
        manager.m_Name = c.typed;
        manager.m_nFilter = c.filter;
        CString name = "rose.pes";
        EXPECT_EQ(Prompt(name), c.result);
        if (c.result) {
            EXPECT_EQ(std::string(name.GetString()), c.name);
        }
        EXPECT_EQ(doc.m_nSaveVersion, c.version);
        EXPECT_EQ(host.MessageIds(), c.messages);
    }
    // The folder of the choice is remembered, also when the question was cancelled.
    const std::string other = (folder.Dir() / "other").string();
    std::filesystem::create_directories(other);
    manager.m_Name = other + "/rose.pes";
    manager.m_nFilter = 4;
    host.m_Answers[8848] = IDCANCEL;
    CString name;
    EXPECT_FALSE(Prompt(name));
    EXPECT_EQ(host.GetProfileString("Hoopdesk", "SaveDirectory", ""), CString(other.c_str()));
    EXPECT_EQ(doc.m_strSaveDirectory, CString(other.c_str()));
}

// A file dropped on the view replaces the design only after the user was asked about a modified
// one: Cancel keeps the design, and a refused file then loses nothing.
TEST_F(PromptFixture, ADroppedFileAsksToSaveTheModifiedDesignFirst) {
    AddStitchObject(Row(kManagerSaveThread, 600, 800, 900));
    doc.SetModifiedFlag(TRUE);
    const std::string path = folder.Path("dropped.pes");
    WriteAll(path, ByteBuilder().Raw("#PES0094").U32(0).bytes);
    int asked = 0;
    SetMessageBoxAnswerer([&](const CString&, UINT) {
        ++asked;
        return IDCANCEL;
    });
    EXPECT_FALSE(doc.BaseOnOpenDocument(path.c_str()));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc.m_ObjList.GetCount(), 1);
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
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible) override {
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
    manager.OnFileNew();
    SetMessageBoxAnswerer(nullptr);
    EXPECT_EQ(shown.size(), 1u) << "no template: nothing can be made";
    EXPECT_EQ(host.m_nSewingOrderClears, 1);

    auto* refusing = new CNewDesignTemplate(nullptr);
    manager.AddDocTemplate(refusing);
    manager.OnFileNew();
    EXPECT_FALSE(manager.IsNewDesignCreated());
    EXPECT_EQ(refusing->m_Asked, (std::vector<std::pair<bool, BOOL>>{{true, FALSE}})) << "no path, not made visible";
    refusing->m_pMade = &doc;
    manager.OnFileNew();
    EXPECT_TRUE(manager.IsNewDesignCreated());
}

} // namespace
