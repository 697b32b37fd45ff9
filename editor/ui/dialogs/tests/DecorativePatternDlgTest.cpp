// The decorative pattern dialog over a small design library on disk: the categories it offers,
// the designs it lists, the path and aspect choice it hands back, and Cancel.
#include "editor/ui/dialogs/DecorativePatternDlg.h"

#include "editor/ui/dialogs/tests/ForeignPes.h"

#include "charts/MExeEmb.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <QToolTip>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// The tests share a small installation built anew for each of them: a design library with two
// known category folders, a third folder, and one design lying directly in the library. Tests set
// the stored category, aspect choice or rectangle first, then construct the dialog and drive it
// through Run. Anything read from a control is copied out while the dialog is open; the chosen
// path, the category and the stored settings are checked after it has closed.
class DecorativePatternDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        // The category names and tips are loaded through this handle as well as the dialog itself,
        // so it has to be in place before Borders or Monogram is called.
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    void SetUp() override {
        app.SetRegistryKey("Suite Tests");
        // Null deletes each entry, so every test begins as a first use, whatever the test before
        // it stored.
        for (const char* key : {"DP_ImportCategory", "DecorativePatternDlgRect", "DP_AspectRatio"})
            app.WriteProfileString("Hoopdesk", key, nullptr);
        m_install = std::filesystem::temp_directory_path() /
                    ("patterndlg-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        const std::filesystem::path library = m_install / "Design Library";
        std::filesystem::create_directories(library / "Borders & Banners");
        std::filesystem::create_directories(library / "monogram decoration");
        // This folder is not one of the known categories, so neither its name nor its design may
        // turn up.
        std::filesystem::create_directories(library / "Other");
        WriteForeignPes(library / "Borders & Banners" / "b.pes");
        // Written after b.pes, so that the expected order, A before b, has to come from sorting.
        WriteForeignPes(library / "Borders & Banners" / "A.pes");
        // Two files that must not be listed: one with the right extension but damaged, and one of
        // another type.
        std::ofstream(library / "Borders & Banners" / "bad.pes") << "#PES0090 cut short";
        std::ofstream(library / "Borders & Banners" / "c.dst") << "not read";
        WriteForeignPes(library / "monogram decoration" / "m.pes");
        WriteForeignPes(library / "Other" / "o.pes");
        // Lies outside any category and is what the list shows as long as none has been chosen.
        WriteForeignPes(library / "r.pes");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_install, ignored);
    }
    CString Install() const { return CString(m_install.string().c_str()); }
    CString Library() const { return Install() + "/Design Library"; }
    // The names come from the resources, so the tests compare with whatever text the dialog itself
    // would load.
    static CString Borders() { return AfxLoadString(2024); }
    static CString Monogram() { return AfxLoadString(2037); }

    // Runs the dialog with the actions taken once it shows; unless they answer that they closed
    // it, Cancel does.
    static INT_PTR Run(CDecorativePatternDlg& dialog, const std::function<bool()>& actions) {
        bool ran = false;
        // The call is queued ahead of DoModal, which blocks, and is carried out by the dialog's
        // own message loop once the window is visible.
        UiTest::After(20, [&] {
            ran = UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); });
            if (!ran)
                return;
            if (!actions())
                dialog.EndDialog(IDCANCEL);
        });
        const INT_PTR result = dialog.DoModal();
        // Tells a dialog that never appeared from one that showed the wrong content.
        EXPECT_TRUE(ran);
        return result;
    }
    // The texts in the order of the box, which the tests do not take for granted: they sort them
    // or ask for the first one.
    static std::vector<CString> Categories(CDecorativePatternDlg& dialog) {
        auto* box = static_cast<CComboBox*>(dialog.GetDlgItem(CDecorativePatternDlg::CategoryComboId));
        std::vector<CString> texts;
        for (int i = 0; i < box->GetCount(); ++i) {
            CString text;
            box->GetLBText(i, text);
            texts.push_back(text);
        }
        return texts;
    }
    static bool OkEnabled(CDialog& dialog) { return dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }

    CWinApp app{"DecorativePatternDlgTest"};
    std::filesystem::path m_install;
    static inline HINSTANCE s_library = nullptr;
};

TEST_F(DecorativePatternDialog, FirstUseOffersTheTwoKnownCategoriesAndListsTheLibraryItself) {
    CDecorativePatternDlg dialog(nullptr, Install(), nullptr);
    std::vector<CString> categories;
    // GetCurSel answers -1 when nothing is selected, so -2 marks a value that was never read.
    int selected = -2;
    std::vector<CString> names;
    Run(dialog, [&] {
        categories = Categories(dialog);
        selected = static_cast<CComboBox*>(dialog.GetDlgItem(CDecorativePatternDlg::CategoryComboId))->GetCurSel();
        names = dialog.m_FileNames;
        return false;
    });
    std::sort(categories.begin(), categories.end());
    std::vector<CString> known = {Borders(), Monogram()};
    std::sort(known.begin(), known.end());
    EXPECT_EQ(categories, known);
    // The box shows its first entry although no category is in force: the category member stays
    // empty and the list holds the library's own design.
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(dialog.m_strCategory.IsEmpty());
    EXPECT_EQ(names, std::vector<CString>{"r.pes"});
}

TEST_F(DecorativePatternDialog, AStoredCategoryListsItsReadableDesignsSortedAndAMissingOneTakesTheFirst) {
    const struct {
        CString stored;
        bool takesFirst;
    } cases[] = {{Borders(), false}, {Monogram(), false}, {"Gone Category", true}};
    // The first two cases name existing categories and must keep them. The third names a folder
    // that does not exist, so the dialog falls back on the first entry of the box, whichever that
    // is.
    for (const auto& c : cases) {
        app.WriteProfileString("Hoopdesk", "DP_ImportCategory", c.stored);
        CDecorativePatternDlg dialog(nullptr, Install(), nullptr);
        CString first;
        std::vector<CString> names;
        int items = -1;
        Run(dialog, [&] {
            first = Categories(dialog).front();
            names = dialog.m_FileNames;
            items = dialog.m_List.GetItemCount();
            return false;
        });
        const CString shown = c.takesFirst ? first : c.stored;
        EXPECT_EQ(dialog.m_strCategory, shown) << c.stored;
        // Either known category may be the first, so the expected names follow from the one shown.
        // Of the four files in the borders folder only the two readable designs count.
        const std::vector<CString> wanted =
            shown == Borders() ? std::vector<CString>{"A.pes", "b.pes"} : std::vector<CString>{"m.pes"};
        EXPECT_EQ(names, wanted) << c.stored;
        EXPECT_EQ(items, int(wanted.size())) << c.stored;
        // The category taken instead is stored at once: the entry has changed even though Run
        // ended this dialog with Cancel.
        EXPECT_EQ(app.GetProfileString("Hoopdesk", "DP_ImportCategory", ""), shown);
    }
}

TEST_F(DecorativePatternDialog, OkHandsBackTheChosenDesignsPathAndTheAspectChoice) {
    app.WriteProfileString("Hoopdesk", "DP_ImportCategory", Borders());
    CDecorativePatternDlg dialog(nullptr, Install(), nullptr);
    bool okBefore = true, okAfter = false;
    int aspectBefore = -1;
    const INT_PTR result = Run(dialog, [&] {
        okBefore = OkEnabled(dialog);
        // The pointer resting on the greyed OK shows why, in the dialog's own tip.
        UiTest::RestOn(&dialog, dialog.GetDlgItem(IDOK));
        EXPECT_TRUE(UiTest::TipShows(AfxLoadString(9785))) << "the tip shows \"" << UiTest::ShownTip() << "\"";
        // The tip is put away so that it does not stand over the dialog during the steps that
        // follow.
        QToolTip::hideText();
        aspectBefore = dialog.IsDlgButtonChecked(CDecorativePatternDlg::AspectCheckId);
        // Index 1 is b.pes, as the sorted list is A.pes, b.pes. Events are processed before OK is
        // read again, so that the selection has taken effect.
        dialog.m_List.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        UiTest::ProcessEvents();
        okAfter = OkEnabled(dialog);
        CWnd* check = dialog.GetDlgItem(CDecorativePatternDlg::AspectCheckId);
        CRect box;
        check->GetClientRect(&box);
        // The click lands 4 pixels from the left edge at half height, on the box of the check
        // control, and turns it off.
        UiTest::Click(check, CPoint(4, box.CenterPoint().y));
        UiTest::ProcessEvents();
        dialog.SendMessage(WM_COMMAND, IDOK);
        return true;
    });
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    // Nothing was stored, so this is the default: the aspect ratio is kept.
    EXPECT_EQ(aspectBefore, 1);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_strResultPath, Library() + "/Borders & Banners/b.pes");
    EXPECT_EQ(dialog.m_bAspectRatio, 0);
    // The fallback is 1, so a missing entry fails here instead of passing for the stored 0.
    EXPECT_EQ(int(app.GetProfileInt("Hoopdesk", "DP_AspectRatio", 1)), 0);
    // Four numbers of four digits and three spaces between them: 4 * 4 + 3 = 19.
    EXPECT_EQ(app.GetProfileString("Hoopdesk", "DecorativePatternDlgRect", "").GetLength(), 19);
}

TEST_F(DecorativePatternDialog, OkWithoutASelectionClosesWithAnEmptyPathAndCancelKeepsTheSettings) {
    CDecorativePatternDlg chosen(nullptr, Install(), nullptr);
    EXPECT_EQ(Run(chosen, [&] {
                  // OK is greyed without a selection, but the command can still reach the dialog
                  // when sent directly. The answer is then IDOK with an empty path, so a caller
                  // cannot go by the result alone.
                  chosen.SendMessage(WM_COMMAND, IDOK);
                  return true;
              }), IDOK);
    EXPECT_TRUE(chosen.m_strResultPath.IsEmpty());

    // Zero is the opposite of the default, so an unchecked box proves that the stored value was
    // read.
    app.WriteProfileInt("Hoopdesk", "DP_AspectRatio", 0);
    app.WriteProfileString("Hoopdesk", "DP_ImportCategory", Monogram());
    CDecorativePatternDlg cancelled(nullptr, Install(), nullptr);
    int aspect = -1;
    EXPECT_EQ(Run(cancelled, [&] {
                  aspect = cancelled.IsDlgButtonChecked(CDecorativePatternDlg::AspectCheckId);
                  return false;
              }),
              IDCANCEL);
    EXPECT_EQ(aspect, 0);
    EXPECT_TRUE(cancelled.m_strResultPath.IsEmpty());
    EXPECT_EQ(app.GetProfileString("Hoopdesk", "DP_ImportCategory", ""), Monogram());
}

TEST_F(DecorativePatternDialog, AStoredRectangleBeyondTheWorkAreaIsShiftedBack) {
    // The rectangle is 400 wide and its right edge lies 100 beyond the screen. On a screen 1920
    // wide it runs from 1620 to 2020 and has to come back to 1520, which is width - 400, with the
    // top unchanged.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    CString stored;
    stored.Format("%04d %04d %04d %04d", width - 300, 10, width + 100, 500);
    app.WriteProfileString("Hoopdesk", "DecorativePatternDlgRect", stored);
    CDecorativePatternDlg dialog(nullptr, Install(), nullptr);
    CRect placed;
    Run(dialog, [&] {
        dialog.GetWindowRect(&placed);
        return false;
    });
    EXPECT_EQ(placed.left, width - 400);
    EXPECT_EQ(placed.top, 10);
}

} // namespace

TEST_F(DecorativePatternDialog, PastAThousandDesignsTheListSwitchesToTheImagesOfTheRowsShown) {
    const std::filesystem::path category = m_install / "Design Library" / "monogram decoration";
    // A thousand copies and m.pes itself make 1001 designs, one more than an image list takes.
    // Their names sort after m.pes, so that one is item 0 and n0999.pes is item 1000.
    for (int i = 0; i < 1000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "n%04d.pes", i);
        std::filesystem::copy_file(category / "m.pes", category / name);
    }
    app.WriteProfileString("Hoopdesk", "DP_ImportCategory", Monogram());
    CDecorativePatternDlg dialog(nullptr, Install(), nullptr);
    int items = 0, firstImages = 0, secondImages = 0, lastImage = -1;
    Run(dialog, [&] {
        items = dialog.m_List.GetItemCount();
        firstImages = dialog.m_List.GetImageList(LVSIL_NORMAL)->GetImageCount();
        // Item 1000 has no picture in the first list, so bringing it into view calls for the
        // second one.
        dialog.m_List.EnsureVisible(1000, FALSE);
        UiTest::ProcessEvents();
        // The handler is called directly, so the switch does not depend on whether the window was
        // really painted.
        dialog.OnListPainted();
        secondImages = dialog.m_List.GetImageList(LVSIL_NORMAL)->GetImageCount();
        LVITEM entry{};
        // Only the image index is asked for. It counts within the list now in use, so item 1000
        // has image 1000 - 900 = 100.
        entry.mask = LVIF_IMAGE;
        entry.iItem = 1000;
        dialog.m_List.GetItem(&entry);
        lastImage = entry.iImage;
        return false;
    });
    EXPECT_EQ(items, 1001);
    EXPECT_EQ(firstImages, 1000) << "the list opens at the top with the first thousand";
    EXPECT_EQ(secondImages, 101) << "items 900 to 1000";
    EXPECT_EQ(lastImage, 100);
}
