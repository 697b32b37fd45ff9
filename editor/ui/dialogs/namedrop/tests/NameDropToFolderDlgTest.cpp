// The output folder question of the name drop: the base name proposed from the title, the folder
// kept in the settings (written at once when missing, on OK only when changed, never on Cancel),
// the joined result and the names it refuses.
#include "editor/ui/dialogs/namedrop/NameDropToFolderDlg.h"

#include "editor/model/document/DocumentServices.h"

#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stands in for the folder picker so that Browse can be pressed without a user. A test sets
// m_Choice first; left empty, it acts as a picker that was cancelled.
class CScriptedToFolderDlg : public CNameDropToFolderDlg {
public:
    using CNameDropToFolderDlg::CNameDropToFolderDlg;
    CString m_Choice;

protected:
    // On FALSE the caller's folder is left as it was; only a set choice is copied into it.
    BOOL ChooseFolder(CString& folder) override {
        if (m_Choice.IsEmpty())
            return FALSE;
        folder = m_Choice;
        return TRUE;
    }
};

// gtest builds a new fixture for each test, so each starts with its own services object and writes
// the settings it needs itself. Only the library handle is shared by the suite.
struct NameDropToFolder : ::testing::Test {
    // The resource handle must be set before any Create, since the dialog's template is looked up
    // by its IDD through it. TearDownTestSuite puts the program's own handle back for the suites
    // that run later.
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    // The folder the dialog falls back to when the settings hold none.
    NameDropToFolder() { services.m_strDocumentsFolder = "/home/u/Documents/Hoopdesk"; }

    std::string Stored() {
        return services.GetProfileString("Sysenv", "ToFolderDirectory", "<none>").GetString();
    }
    // Sends the WM_COMMAND that a click on the button would send. An id without a control still
    // sends its command, with a null window handle.
    static void Press(CWnd& dialog, UINT id) {
        CWnd* item = dialog.GetDlgItem(int(id));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(item ? item->GetSafeHwnd() : nullptr));
    }

    static HINSTANCE s_library;
    CWindowlessDocServices services;
};
HINSTANCE NameDropToFolder::s_library = nullptr;

TEST_F(NameDropToFolder, TheBaseNameIsTheTitleBeforeItsFirstPes) {
    EXPECT_EQ(std::string(CNameDropToFolderDlg::BaseNameOf("Test.pes").GetString()), "Test");
    // The extension is matched with its case, so ".PES" stays part of the base name.
    EXPECT_EQ(std::string(CNameDropToFolderDlg::BaseNameOf("Test.PES").GetString()), "Test.PES");
    EXPECT_EQ(std::string(CNameDropToFolderDlg::BaseNameOf("Untitled").GetString()), "Untitled");
    // A separator is added only if the folder does not already end in one, and both the backslash
    // and the slash count. An empty name still gets the separator: "/out" and "" give "/out/".
    EXPECT_EQ(std::string(CNameDropToFolderDlg::JoinFolder("C:\\Out\\", "A").GetString()), "C:\\Out\\A");
    EXPECT_EQ(std::string(CNameDropToFolderDlg::JoinFolder("/out/", "A").GetString()), "/out/A");
    EXPECT_EQ(std::string(CNameDropToFolderDlg::JoinFolder("/out", "A").GetString()), "/out/A");
    EXPECT_EQ(std::string(CNameDropToFolderDlg::JoinFolder("/out", "").GetString()), "/out/");
    for (const char* bad : {"a\\b", "a/b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b"})
        EXPECT_FALSE(CNameDropToFolderDlg::IsValidBaseName(bad)) << bad;
    EXPECT_TRUE(CNameDropToFolderDlg::IsValidBaseName("Party 2024"));
}

TEST_F(NameDropToFolder, AMissingFolderIsTheDocumentsFolderWrittenAtOnceEvenOnCancel) {
    // This dialog is never created as a window: constructing it is enough to write the missing
    // entry.
    CScriptedToFolderDlg dialog(nullptr, services, "Test.pes");
    EXPECT_EQ(Stored(), "/home/u/Documents/Hoopdesk");
    // A value unlike both the documents folder and the later choice, so that any write by the
    // second dialog would show.
    services.WriteProfileString("Sysenv", "ToFolderDirectory", "/kept");
    CScriptedToFolderDlg again(nullptr, services, "Test.pes");
    ASSERT_TRUE(again.Create(CNameDropToFolderDlg::IDD, nullptr));
    CString name;
    again.GetDlgItemText(int(CNameDropToFolderDlg::NameId), name);
    EXPECT_EQ(std::string(name.GetString()), "Test");
    again.m_Choice = "/chosen";
    Press(again, CNameDropToFolderDlg::BrowseId);
    // Browse changes the dialog's own folder only. Cancel then drops "/chosen", and the stored
    // "/kept" stays.
    EXPECT_EQ(std::string(again.m_Folder.GetString()), "/chosen");
    Press(again, IDCANCEL);
    EXPECT_EQ(Stored(), "/kept");
    EXPECT_TRUE(again.m_Result.IsEmpty());
}

TEST_F(NameDropToFolder, OKJoinsFolderAndNameAndKeepsAChangedFolder) {
    services.WriteProfileString("Sysenv", "ToFolderDirectory", "/out");
    CScriptedToFolderDlg dialog(nullptr, services, "Party.pes");
    ASSERT_TRUE(dialog.Create(CNameDropToFolderDlg::IDD, nullptr));
    dialog.SetDlgItemText(int(CNameDropToFolderDlg::NameId), "A");
    Press(dialog, IDOK);
    EXPECT_EQ(std::string(dialog.m_Result.GetString()), "/out/A");
    EXPECT_EQ(Stored(), "/out");

    CScriptedToFolderDlg changed(nullptr, services, "Party.pes");
    ASSERT_TRUE(changed.Create(CNameDropToFolderDlg::IDD, nullptr));
    // The slash at the end is deliberate: the join adds no second one, giving "/elsewhere/Party",
    // while the settings keep the folder just as it was chosen.
    changed.m_Choice = "/elsewhere/";
    Press(changed, CNameDropToFolderDlg::BrowseId);
    Press(changed, IDOK);
    EXPECT_EQ(std::string(changed.m_Result.GetString()), "/elsewhere/Party");
    EXPECT_EQ(Stored(), "/elsewhere/");
}

TEST_F(NameDropToFolder, AnInvalidNameKeepsTheDialogOpenAndWritesNothing) {
    services.WriteProfileString("Sysenv", "ToFolderDirectory", "/out");
    CScriptedToFolderDlg dialog(nullptr, services, "Party.pes");
    ASSERT_TRUE(dialog.Create(CNameDropToFolderDlg::IDD, nullptr));
    // The folder is changed before the bad name is entered. Otherwise the stored "/out" would look
    // the same whether or not the refused OK had written it.
    dialog.m_Choice = "/new";
    Press(dialog, CNameDropToFolderDlg::BrowseId);
    dialog.SetDlgItemText(int(CNameDropToFolderDlg::NameId), "a?b");
    // Made before OK is pressed, so that the box of the refusal is counted.
    UiTest::MessageBoxes boxes;
    Press(dialog, IDOK);
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(dialog.m_Result.IsEmpty());
    EXPECT_NE(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(Stored(), "/out");
}

} // namespace
