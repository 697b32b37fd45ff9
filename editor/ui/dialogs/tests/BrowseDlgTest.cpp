// The design browse dialog over a folder on disk: what it shows and leaves out, the opener's
// file selected, what OK and a double click hand back, the stored rectangle, and the thumbnails.
#include "editor/ui/dialogs/BrowseDlg.h"

#include "editor/ui/dialogs/tests/ForeignPes.h"

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/ui/io/DesignThumbnails.h"

#include "charts/MExeEmb.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// A DST design of a square.
void WriteDst(const std::filesystem::path& path, int side) {
    // The square is given by its four corners as one stitch segment, then exported through the
    // real DST filter, so the browse dialog reads a file of the genuine format.
    CSew sew;
    CPoints points;
    for (CPoint p : {CPoint(0, 0), CPoint(side, 0), CPoint(side, side), CPoint(0, side)})
        points.Add(p);
    sew.InsertAt(0, CSewSeg(SewSegStitch, 1, points, 1));
    CMorvSew design;
    design.SetSewAndMask(sew, CMask(0, side, side, side, 0, 0, 0, 0));
    CFile file(path.string().c_str(), CFile::modeCreate | CFile::modeWrite);
    // The archive buffers what is written, so it is closed while the file beneath it is still
    // open.
    CArchive ar(&file, CArchive::store);
    ASSERT_TRUE(CDstFilter().Export(ar, &design));
    ar.Close();
}

// Every test works on a folder of its own, holding two good PES files, a DST file, a damaged PES
// file and a FIFO, and passes the names to the dialog as an opener would. Run shows the dialog
// modally and carries out the test's actions from inside its message loop. What a test wants to
// know of the controls is copied out by those actions, because the window is gone once Run
// returns; the dialog's own members can still be read afterwards.
class BrowseDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        // The dialog's template and texts are looked up through this handle, so it must be set
        // before a dialog is made. The end of the suite points it back at the program, so that
        // later suites do not look into this library.
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    void SetUp() override {
        app.SetRegistryKey("Suite Tests");
        // A null value deletes the entry, so a rectangle stored by an earlier test cannot place
        // this dialog.
        app.WriteProfileString("Hoopdesk", "BrowseDlgRect", nullptr);
        m_folder = std::filesystem::temp_directory_path() /
                   ("browsedlg-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(m_folder);
        WriteForeignPes(m_folder / "a.pes");
        WriteForeignPes(m_folder / "b.pes");
        WriteDst(m_folder / "c.dst", 100);
        // The file has the right extension and begins like a PES file, so it can be turned down
        // only by reading on.
        std::ofstream(m_folder / "bad.pes") << "#PES0090 cut short";
        // Opening a FIFO for reading waits for a writer, and none ever comes: a dialog that opened
        // it would hang.
        ASSERT_EQ(::mkfifo((m_folder / "pipe.pes").c_str(), 0600), 0);
    }
    void TearDown() override {
        std::error_code ignored;
        // The form with an error code does not throw, so a failed removal does not fail the test.
        std::filesystem::remove_all(m_folder, ignored);
    }
    CString Folder() const { return CString((m_folder.string() + "/").c_str()); }
    // All five names are handed over, the unreadable ones included; leaving those out is the
    // dialog's work.
    static std::vector<CString> AllNames() { return {"a.pes", "b.pes", "bad.pes", "c.dst", "pipe.pes"}; }

    // Runs the dialog with the actions taken once it shows; unless they answer that they closed
    // it, Cancel does.
    static INT_PTR Run(CBrowseDlg& dialog, const std::function<bool()>& actions) {
        bool ran = false;
        // DoModal does not return until the dialog ends, so the actions are scheduled before it is
        // called and run from its message loop.
        UiTest::After(20, [&] {
            ran = UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); });
            if (!ran)
                return;
            if (!actions())
                dialog.EndDialog(IDCANCEL);
        });
        const INT_PTR result = dialog.DoModal();
        // If the dialog never showed, the actions did not run and the test's variables still hold
        // their starting values; this makes that cause visible.
        EXPECT_TRUE(ran);
        return result;
    }
    static std::vector<CString> Shown(CBrowseDlg& dialog) {
        std::vector<CString> names;
        for (int i = 0; i < dialog.List().GetItemCount(); ++i)
            names.push_back(dialog.List().GetItemText(i, 0));
        return names;
    }

    CWinApp app{"BrowseDlgTest"};
    std::filesystem::path m_folder;
    static inline HINSTANCE s_library = nullptr;
};

} // namespace

TEST_F(BrowseDialog, TheOpenersFileComesUpSelectedAndOkReturnsIt) {
    CBrowseDlg dialog("Choose");
    dialog.m_strFolder = Folder();
    // The case differs from the b.pes on disk, so the selection must be found without regard to
    // case.
    dialog.m_strCurrentPath = Folder() + "B.PES";
    dialog.m_FileNames = AllNames();
    std::vector<CString> shown;
    // The starting values differ from the expected ones, so a value that was never read cannot
    // pass.
    int selected = -1, images = 0;
    BOOL previewEnabled = FALSE;
    UINT okWhy = 1, previewWhy = 1;
    const INT_PTR result = Run(dialog, [&] {
        shown = Shown(dialog);
        POSITION pos = dialog.List().GetFirstSelectedItemPosition();
        selected = pos ? dialog.List().GetNextSelectedItem(pos) : -1;
        previewEnabled = dialog.GetDlgItem(423)->IsWindowEnabled();
        okWhy = dialog.m_Greyed.Why(dialog.GetDlgItem(IDOK));
        previewWhy = dialog.m_Greyed.Why(dialog.GetDlgItem(423));
        images = dialog.List().GetImageList(LVSIL_NORMAL) ? dialog.List().GetImageList(LVSIL_NORMAL)->GetImageCount() : 0;
        // OK ends the dialog here, and the true answer keeps Run from cancelling it as well.
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(result, IDOK);
    // The damaged file and the FIFO are left out (the FIFO would block a reader).
    EXPECT_EQ(shown, (std::vector<CString>{"a.pes", "b.pes", "c.dst"}));
    // The names are both input and output: five go in, and the three left match the list item by
    // item.
    EXPECT_EQ(dialog.m_FileNames, shown);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(previewEnabled);
    EXPECT_EQ(okWhy, 0u) << "live buttons have no tip";
    EXPECT_EQ(previewWhy, 0u);
    EXPECT_EQ(images, 3);
    // For a selected item the result is the bare file name as it stands on disk, not the full path
    // that was passed in.
    EXPECT_EQ(dialog.m_strCurrentPath, "b.pes");
}

TEST_F(BrowseDialog, TheOpenDialogsOwnTextShowsOnlyNativeFiles) {
    // The caption decides what is listed: with this text c.dst is dropped, while the same folder
    // under another caption shows it. No current path is given, so nothing comes up selected.
    CBrowseDlg dialog(AfxLoadString(1126));
    dialog.m_strFolder = Folder();
    dialog.m_FileNames = AllNames();
    std::vector<CString> shown;
    BOOL okEnabled = TRUE, previewEnabled = TRUE;
    UINT okWhy = 0, previewWhy = 0;
    Run(dialog, [&] {
        shown = Shown(dialog);
        okEnabled = dialog.GetDlgItem(IDOK)->IsWindowEnabled();
        previewEnabled = dialog.GetDlgItem(423)->IsWindowEnabled();
        okWhy = dialog.m_Greyed.Why(dialog.GetDlgItem(IDOK));
        previewWhy = dialog.m_Greyed.Why(dialog.GetDlgItem(423));
        return false;
    });
    EXPECT_EQ(shown, (std::vector<CString>{"a.pes", "b.pes"}));
    EXPECT_FALSE(okEnabled) << "nothing selected";
    EXPECT_FALSE(previewEnabled);
    // Greyed, each says to select a design.
    EXPECT_EQ(okWhy, CBrowseDlg::kSelectFirst);
    EXPECT_EQ(previewWhy, CBrowseDlg::kSelectToPreview);
}

TEST_F(BrowseDialog, ADoubleClickWithoutSelectionKeepsTheOpenersPathAndTheRectangleIsKept) {
    // No such file is among the names, so no item is selected when the double click arrives.
    const CString opener = Folder() + "elsewhere.pes";
    CBrowseDlg dialog("Choose");
    dialog.m_strFolder = Folder();
    dialog.m_strCurrentPath = opener;
    dialog.m_FileNames = AllNames();
    const INT_PTR result = Run(dialog, [&] {
        dialog.MoveWindow(40, 50, 420, 330);
        // This is the notification a list sends its parent on a double click; sending it directly
        // leaves the selection untouched.
        NMHDR header{dialog.List().GetSafeHwnd(), 1958, UINT(NM_DBLCLK)};
        dialog.SendMessage(WM_NOTIFY, 1958, LPARAM(&header));
        return true;
    });
    EXPECT_EQ(result, IDOK);
    // Without a selection the full path stays as it was, and the dialog still ends with OK.
    EXPECT_EQ(dialog.m_strCurrentPath, opener);
    const CString stored = app.GetProfileString("Hoopdesk", "BrowseDlgRect", "");
    // The optional is checked first because the next line dereferences it.
    ASSERT_TRUE(ParseBrowseDlgRect(stored).has_value()) << stored.GetString();
    EXPECT_EQ(ParseBrowseDlgRect(stored)->Width(), 420);
}

TEST(BrowseDlgRect, MalformedTextsGiveTheDefaultPlacement) {
    // The four numbers are left, top, right and bottom.
    EXPECT_EQ(ParseBrowseDlgRect("0100 0100 0500 0400"), std::optional<CRect>(CRect(100, 100, 500, 400)));
    // In turn: no text, three numbers, one overlong number, five numbers, a letter among the
    // digits, and a left edge of 500 beyond a right edge of 100.
    for (const char* text : {"", "0100 0100 0500", "99999999999999999999", "0100 0100 0500 0400 0001", "01a0 0100 0500 0400",
                             "0500 0100 0100 0400"})
        EXPECT_FALSE(ParseBrowseDlgRect(text).has_value()) << text;
}

namespace {

// The columns and rows of a thumbnail that hold anything but white.
CRect InkedBox(CBitmap& picture, int side) {
    // Right and bottom are the last inked column and row themselves, so Width and Height are one
    // less than the number of pixels covered.
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* old = memory.SelectObject(&picture);
    // The box starts inside out. A picture that is white all over leaves it so, with right at -1
    // and left at side, and the test of the empty design relies on that.
    CRect box(side, side, -1, -1);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if ((memory.GetPixel(x, y) & 0xFFFFFF) != RGB(255, 255, 255)) {
                box.left = std::min(box.left, int(x));
                box.top = std::min(box.top, int(y));
                box.right = std::max(box.right, int(x));
                box.bottom = std::max(box.bottom, int(y));
            }
    // A bitmap can be selected into only one device context at a time, so it is released for the
    // caller's next use.
    memory.SelectObject(old);
    return box;
}

// A closed outline of the given size: the fifth point returns to the first, so all four sides are
// drawn.
CMorvSew Bar(int width, int height) {
    CSew sew;
    CPoints points;
    for (CPoint p : {CPoint(0, 0), CPoint(width, 0), CPoint(width, height), CPoint(0, height), CPoint(0, 0)})
        points.Add(p);
    sew.InsertAt(0, CSewSeg(SewSegStitch, 1, points, 1));
    CMorvSew design;
    design.SetSewAndMask(sew, CMask(0, height, width, height, 0, 0, 0, 0));
    return design;
}

} // namespace

TEST_F(BrowseDialog, AWideDesignFillsTheThumbnailCentredAndAnEmptyOneShowsText) {
    CBitmap wide;
    RenderDesignThumbnail(nullptr, Bar(300, 100), nullptr, wide);
    const CRect inked = InkedBox(wide, DesignThumbnailSide);
    // Up to two blank columns are allowed on either side; the last column is side - 1, hence the
    // side - 3 for the right edge.
    EXPECT_LE(inked.left, 2);
    EXPECT_GE(inked.right, DesignThumbnailSide - 3);
    // A third of the height, in the middle.
    EXPECT_NEAR((inked.top + inked.bottom) / 2, DesignThumbnailSide / 2, 3);
    // The design is three times as wide as high, so its height must not be stretched to fill the
    // square.
    EXPECT_LT(inked.Height(), DesignThumbnailSide / 2);

    CBitmap empty;
    RenderDesignThumbnail(nullptr, CMorvSew(), nullptr, empty);
    const CRect text = InkedBox(empty, DesignThumbnailSide);
    // This holds as soon as a single pixel is inked.
    EXPECT_GE(text.right, text.left) << "no text drawn";
}

namespace {

// The shape of image index of a list: wider than high or not.
bool DrawnWide(const CImageList& list, int index) {
    CBitmap picture;
    CClientDC screen(nullptr);
    // The bitmap is made from the screen's context because one made from a new memory context
    // would be monochrome.
    picture.CreateCompatibleBitmap(&screen, DesignThumbnailSide, DesignThumbnailSide);
    {
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CBitmap* old = memory.SelectObject(&picture);
        // InkedBox counts whatever is not white, and a new bitmap has no defined content, so the
        // ground is painted white first.
        memory.FillSolidRect(0, 0, DesignThumbnailSide, DesignThumbnailSide, RGB(255, 255, 255));
        const_cast<CImageList&>(list).Draw(&memory, index, CPoint(0, 0), ILD_NORMAL);
        memory.SelectObject(old);
    }
    const CRect box = InkedBox(picture, DesignThumbnailSide);
    return box.Width() > box.Height();
}

} // namespace

TEST_F(BrowseDialog, AnImageListTakesAThousandThumbnailsAndTheNextBeginsWithTheLastHundred) {
    CImageList full;
    full.Create(DesignThumbnailSide, DesignThumbnailSide, ILC_COLOR24 | ILC_MASK, 0, 1);
    // This sets the count without drawing 999 pictures, leaving room for exactly one more.
    full.SetImageCount(999);
    EXPECT_EQ(AddDesignThumbnail(nullptr, DesignThumbnailSide, Bar(300, 100), nullptr, full), 1);
    EXPECT_EQ(full.GetImageCount(), 1000);
    // A full list takes nothing: the answer is 0 and the count stays at 1000.
    EXPECT_EQ(AddDesignThumbnail(nullptr, DesignThumbnailSide, Bar(300, 100), nullptr, full), 0);
    EXPECT_EQ(full.GetImageCount(), 1000);

    // Even items wide, odd ones tall: the second list's pictures must be those of items 900 on.
    CListCtrl unshown;
    CDesignThumbnailLists lists;
    lists.Reset(unshown);
    const CMorvSew wide = Bar(300, 100), tall = Bar(100, 300);
    // Items 0 to 999 get their own number as image index. Item 1000 no longer fits, so a second
    // list is begun with items 900 to 999, and the new picture lands at 1000 - 900 = 100.
    for (int item = 0; item <= 1000; ++item)
        ASSERT_EQ(lists.Add(nullptr, item % 2 ? tall : wide, nullptr, item), item < 1000 ? item : 100) << item;
    const auto& links = lists.Chain().Links();
    ASSERT_EQ(links.size(), 2u);
    // The two ranges overlap by a hundred items, 900 to 999, which have a picture in both lists.
    EXPECT_EQ(links[0].last, 999);
    EXPECT_EQ(links[1].first, 900);
    EXPECT_EQ(lists.Current(), 1);
    ASSERT_EQ(lists.List(1)->GetImageCount(), 101);
    // Images 0 and 99 are the first and last of the repeated items, 900 (wide) and 999 (tall);
    // image 100 is the new item 1000 (wide).
    for (int image : {0, 1, 98, 99, 100})
        EXPECT_EQ(DrawnWide(*lists.List(1), image), (900 + image) % 2 == 0) << image;
}
