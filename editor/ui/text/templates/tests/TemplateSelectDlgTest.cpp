/*
 * Checks the template selection dialog and the naming helpers behind it against a small library
 * built in a temporary folder. The dialog turns the library's subfolders into categories, lists
 * the readable designs of the current one and hands back a path and an extent. The current
 * category is kept as a profile string, so tests seed that value before opening the dialog and
 * read it afterwards. The last test opens the dialog on the program's own library folder instead.
 */
#include "TemplateTestSupport.h"

#include "editor/ui/text/templates/TemplateLibrary.h"
#include "editor/ui/text/templates/TemplateSelectDlg.h"

#include "platform/ui/app/WinApp.h"
#include "platform/ui/controls/ComboBox.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class TemplateSelectDialog : public ::testing::Test {
protected:
    void SetUp() override {
        templatetest::UseEditorResources();
        // Keeps the profile values under a key of the tests' own. A null value deletes the entry
        // that follows, so each test starts without a stored category.
        app.SetRegistryKey("Suite Tests");
        app.WriteProfileString("Hoopdesk", "TP_ImportCategory", nullptr);
        m_install =
            std::filesystem::temp_directory_path() /
            ("templatedlg-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_install);
        const std::filesystem::path library = m_install / "Template Library";
        std::filesystem::create_directories(library / "sample");
        std::filesystem::create_directories(library / "Flowers");
        // Written out of name order and with one upper-case extension, so that the listing has to
        // sort and to accept both spellings.
        for (const char* name : {"b.pes", "A.pes", "c.PES"})
            templatetest::WriteDesignPes(library / "sample" / name);
        // Has the right extension but stops inside its header; the next file has another
        // extension. Neither may appear in a list.
        std::ofstream(library / "sample" / "bad.pes") << "#PES0090 cut short";
        std::ofstream(library / "sample" / "d.dst") << "not read";
        templatetest::WriteDesignPes(library / "Flowers" / "rose.pes");
        // Lies beside the category folders, not in one, and must neither be listed nor make a
        // category.
        templatetest::WriteDesignPes(library / "root.pes");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_install, ignored);
    }
    CString Install() const { return CString(m_install.string().c_str()); }
    static std::vector<std::string> Categories(CTemplateSelectDlg& dialog) {
        auto* box = static_cast<CComboBox*>(dialog.GetDlgItem(CTemplateSelectDlg::CategoryComboId));
        std::vector<std::string> texts;
        for (int i = 0; i < box->GetCount(); ++i) {
            CString text;
            box->GetLBText(i, text);
            texts.emplace_back(text.GetString());
        }
        return texts;
    }
    static std::vector<std::string> Listed(CTemplateSelectDlg& dialog) {
        // Reads the dialog's own name list, not the list control; tests compare the control's item
        // count separately.
        std::vector<std::string> names;
        for (const CString& name : dialog.m_FileNames)
            names.emplace_back(name.GetString());
        return names;
    }

    // A member, so the application object exists before SetUp writes profile values and lasts
    // until after TearDown.
    CWinApp app{"TemplateSelectDlgTest"};
    std::filesystem::path m_install;
};

} // namespace

TEST(TemplateLibraryTest, KnownFoldersShowTheirStringsAndOthersAStar) {
    templatetest::UseEditorResources();
    EXPECT_EQ(templatelibrary::DisplayNameOf("sample"), AfxLoadString(2180));
    EXPECT_EQ(templatelibrary::DisplayNameOf("Table Linens"), AfxLoadString(2194));
    EXPECT_EQ(templatelibrary::DisplayNameOf("Flowers"), "*Flowers");
    // The two functions undo each other: the star marks a folder that has no string of its own and
    // is taken off again on the way back.
    EXPECT_EQ(templatelibrary::FolderNameOf("*Flowers"), "Flowers");
    EXPECT_EQ(templatelibrary::FolderNameOf(AfxLoadString(2183)), "Shirts_Center back");
    CString upper = AfxLoadString(2191);
    // The way back from a known string to its folder ignores case.
    upper.MakeUpper();
    EXPECT_EQ(templatelibrary::FolderNameOf(upper), "Bath Robes");
    // Text that has no star and matches no known string is returned as it is.
    EXPECT_EQ(templatelibrary::FolderNameOf("Unknown"), "Unknown");
}

TEST(TemplateLibraryTest, CaptionsGiveTheSizeInMillimetresOrInches) {
    templatetest::UseEditorResources();
    // Extents are in tenths of a millimetre: 1334 - 100 = 1234 gives 123.4 mm, and 767 - 200 = 567
    // gives 56.7 mm. In inches, 123.4 / 25.4 is 4.858, shown as 4.86, and 56.7 / 25.4 is 2.232,
    // shown as 2.23.
    const CRect extent(100, 200, 1334, 767); // 1234 x 567
    EXPECT_EQ(templatelibrary::ItemCaption("a.pes", extent, 0),
              "a.pes\n123.4 " + AfxLoadString(9186) + "56.7 " + AfxLoadString(841));
    EXPECT_EQ(templatelibrary::ItemCaption("a.pes", extent, 1),
              "a.pes\n4.86 " + AfxLoadString(9186) + "2.23 " + AfxLoadString(842));
}

TEST_F(TemplateSelectDialog, CategoriesAreTheLibrarysFoldersAndItsOwnFilesAreNotListed) {
    CTemplateSelectDlg dialog(nullptr, Install(), nullptr);
    templatetest::Run(dialog, [&] {
        EXPECT_EQ(Categories(dialog),
                  (std::vector<std::string>{"*Flowers", AfxLoadString(2180).GetString()}));
        // No stored category: the first is shown.
        EXPECT_EQ(Listed(dialog), std::vector<std::string>{"rose.pes"});
        return false;
    });
    // The run ends in Cancel, yet the category that was shown is stored.
    EXPECT_EQ(app.GetProfileString("Hoopdesk", "TP_ImportCategory", ""), "*Flowers");
}

TEST_F(TemplateSelectDialog, AStoredCategoryListsItsReadableDesignsInNameOrderAndOkHandsBackTheChoice) {
    // The profile holds the category's display name, not its folder name; for the sample folder
    // that is string 2180.
    app.WriteProfileString("Hoopdesk", "TP_ImportCategory", AfxLoadString(2180));
    CTemplateSelectDlg dialog(nullptr, Install(), nullptr);
    const INT_PTR result = templatetest::Run(dialog, [&] {
        EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"A.pes", "b.pes", "c.PES"}));
        EXPECT_EQ(dialog.m_List.GetItemCount(), 3);
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(IDOK)), 9784u) << "a greyed OK says why";
        // Selecting a row is what enables OK. Row 1 is b.pes, the second in name order.
        dialog.m_List.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(IDOK)), 0u);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(result, IDOK);
    // The path uses the real folder name, although the category was stored and shown by its
    // display name.
    EXPECT_EQ(dialog.m_strResultPath, Install() + "/Template Library/sample/b.pes");
    // The design's extent comes back with the path; the files written here hold one stitch in a 10
    // x 10 box.
    EXPECT_FALSE(dialog.m_rectResult.IsRectEmpty());
}

TEST_F(TemplateSelectDialog, AMissingStoredCategoryTakesTheFirstAndOkWithoutAChoiceGivesNoPath) {
    // Names a folder that the library does not have.
    app.WriteProfileString("Hoopdesk", "TP_ImportCategory", "*Gone");
    CTemplateSelectDlg dialog(nullptr, Install(), nullptr);
    const INT_PTR result = templatetest::Run(dialog, [&] {
        EXPECT_EQ(dialog.m_strCategory, "*Flowers");
        // Choosing the other category reads its folder.
        auto* box = static_cast<CComboBox*>(dialog.GetDlgItem(CTemplateSelectDlg::CategoryComboId));
        // Index 1 is the sample folder, after *Flowers. The handler is called directly because
        // setting the selection from code sends no change notification, as in Win32.
        box->SetCurSel(1);
        dialog.OnSelchangeCategory();
        EXPECT_EQ(Listed(dialog).size(), 3u);
        // Nothing is selected, but the command still closes the dialog with IDOK. A caller must
        // therefore test the result path for emptiness and not rely on the code alone.
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(dialog.m_strResultPath.IsEmpty());
    EXPECT_EQ(app.GetProfileString("Hoopdesk", "TP_ImportCategory", ""), AfxLoadString(2180));
}

TEST_F(TemplateSelectDialog, WithoutALibraryTheListsStayEmptyAndOkDisabled) {
    // The folder does not exist, so there is no library below it to read.
    CTemplateSelectDlg dialog(nullptr, Install() + "/nowhere", nullptr);
    templatetest::Run(dialog, [&] {
        EXPECT_TRUE(Categories(dialog).empty());
        EXPECT_EQ(dialog.m_List.GetItemCount(), 0);
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        return false;
    });
}

TEST_F(TemplateSelectDialog, TheShippedLibraryOffersItsDesignsByCategory) {
    // Tied to the contents of the program's library: adding or renaming a category, or a design in
    // this one, means changing the expected values here.
    app.WriteProfileString("Hoopdesk", "TP_ImportCategory", AfxLoadString(2180));
    CTemplateSelectDlg dialog(nullptr, CString(HOOPDESK_PROGRAM_FOLDER), nullptr);
    templatetest::Run(dialog, [&] {
        const std::vector<std::string> categories = Categories(dialog);
        EXPECT_EQ(categories.size(), 4u);
        EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"Name Tag.pes", "Two Lines.pes"}));
        EXPECT_EQ(dialog.m_List.GetItemCount(), 2);
        return false;
    });
}
