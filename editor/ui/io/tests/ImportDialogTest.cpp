/*
 * Drives CImportDlg as a real window over a temporary folder: tests write small design files
 * there, open the dialog in folder, library or card mode and compare its list, controls and image
 * lists with what was written. Work that would leave the dialog goes through the Seams callbacks,
 * so imports and card reads are only counted or recorded. The fixture owns folder and dialog. The
 * dialog takes its folders and file type from members that must be set before Create, and events
 * are processed after showing or scrolling so that the checks see the settled window.
 */
#include "editor/model/io/converters/formats/MachineFormats.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/ui/io/ImportDlg.h"
#include "editor/ui/io/tests/DialogFixture.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/dragdrop/QtDragDrop.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "testsupport/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace {

// Adds a temporary folder and the dialog under test to the resource library of the base fixture.
// The dialog is held here so that it lasts until TearDown, even when a check ends the test early.
class ImportDialogTest : public IoDialogTest {
protected:
    void SetUp() override {
        IoDialogTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }
    // The dialog goes first: the base then processes pending events, resets the resource handle
    // and frees the library, and no window using those resources may still exist by then.
    void TearDown() override {
        m_dialog.reset();
        IoDialogTest::TearDown();
    }
    CString Folder(const char* sub = nullptr) const {
        return CString((sub ? QDir(m_dir.path()).filePath(sub) : m_dir.path()).toUtf8().constData());
    }
    // A small DST design of a square, size by side.
    void WriteDesign(const QString& path, int side) {
        // The four corners make an open run of three sides, which is enough for an extent of side
        // by side.
        CSew sew;
        CPoints points;
        for (CPoint p : {CPoint(0, 0), CPoint(side, 0), CPoint(side, side), CPoint(0, side)})
            points.Add(p);
        sew.InsertAt(0, CSewSeg(SewSegStitch, 1, points, 1));
        CMorvSew design;
        design.SetSewAndMask(sew, CMask(0, side, side, side, 0, 0, 0, 0));
        // Written plainly: the atomic save's two flushes to the disk for each of thousands of
        // fixtures would make the test wait on the disk.
        bool exported = false;
        // The flag is set inside the callback while Stored collects the bytes, so it can be
        // checked only after Stored has returned.
        const testsupport::ByteVector bytes =
            testsupport::Stored([&](CArchive& ar) { exported = CDstFilter().Export(ar, &design); });
        ASSERT_TRUE(exported);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())), qint64(bytes.size()));
    }
    // Bytes that are no design, under a name that may still end in .dst: a file the dialog has to
    // reject by its content.
    void WriteJunk(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("junk");
    }
    // Opens the dialog in the given mode, 0 for the library and 1 for the folder. The members are
    // set between construction and Create, since filling the list on creation depends on them. A
    // second call in one test would replace the first dialog and leave its reference dangling.
    CImportDlg& Open(int mode, CImportDlg::Seams seams = {}) {
        m_dialog = std::make_unique<CImportDlg>(nullptr, std::move(seams), mode);
        m_dialog->m_strFolder = Folder();
        m_dialog->m_strLibraryFolder = Folder("Design Library");
        m_dialog->m_nFilterIndex = 2; // DST stitch files
        // EXPECT, because an ASSERT returns without a value and cannot stand in a function that
        // returns a reference.
        EXPECT_TRUE(m_dialog->Create());
        m_dialog->ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
        return *m_dialog;
    }
    // The texts in list order, so that comparing with a vector checks the order as well as the
    // content.
    static std::vector<CString> Labels(CImportDlg& dlg) {
        std::vector<CString> labels;
        for (int i = 0; i < dlg.m_List.GetItemCount(); ++i)
            labels.push_back(dlg.m_List.GetItemText(i, 0));
        return labels;
    }
    static BOOL ImportEnabled(CImportDlg& dlg) { return dlg.GetDlgItem(IDOK)->IsWindowEnabled(); }

    QTemporaryDir m_dir;
    std::unique_ptr<CImportDlg> m_dialog;
};

TEST_F(ImportDialogTest, AFolderListsItsReadableDesignsInOrderAndImportsTheSelectedOne) {
    // The mixed case tells a sort that ignores case from a plain one: by character codes c.DST
    // would still come last, but a list in order of writing would start with b.dst.
    for (const char* name : {"b.dst", "A.dst", "c.DST"})
        WriteDesign(QDir(m_dir.path()).filePath(name), 100);
    WriteJunk(QDir(m_dir.path()).filePath("bad.dst"));
    std::vector<CString> imported;
    int backToSelect = 0;
    CImportDlg::Seams seams;
    // Both callbacks only note that they ran. They refer to locals of the test, which stay valid
    // through every call made below.
    seams.importFile = [&](const CString& path) { imported.push_back(path); };
    seams.backToSelect = [&] { ++backToSelect; };
    CImportDlg& dlg = Open(1, seams);
    EXPECT_EQ(Labels(dlg), (std::vector<CString>{"A.dst", "b.dst", "c.DST"}));
    EXPECT_EQ(dlg.m_FileNames.size(), 3u); // the unreadable one is left out
    EXPECT_FALSE(ImportEnabled(dlg));
    // Called directly, past the disabled button: the handler itself has to refuse when nothing is
    // selected.
    dlg.OnImport();
    EXPECT_TRUE(imported.empty());
    // Row 1 is b.dst in the sorted list, the path expected further down.
    dlg.m_List.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    UiTest::ProcessEvents();
    EXPECT_TRUE(ImportEnabled(dlg));
    // A tool entering an outline switches the dialog off, Import included.
    dlg.EnableControls(FALSE);
    EXPECT_FALSE(ImportEnabled(dlg));
    // The selection still stands, so this refusal comes from the switched-off state alone.
    // Switching on again must bring Import back without a new selection.
    dlg.OnImport();
    EXPECT_TRUE(imported.empty());
    dlg.EnableControls(TRUE);
    EXPECT_TRUE(ImportEnabled(dlg));
    dlg.OnImport();
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0], Folder() + "/b.dst");
    // One import, one return to the select tool callback; the two refused calls above must not
    // have counted.
    EXPECT_EQ(backToSelect, 1);
    CString path;
    // A pointer that is not null and is never followed. It shows that the call itself sets card to
    // null for a design that comes from a file.
    CMExeEmb* card = reinterpret_cast<CMExeEmb*>(1);
    EXPECT_TRUE(dlg.GetSelectedDesign(path, card));
    EXPECT_EQ(card, nullptr);
    // The folder controls show in folder mode only.
    EXPECT_TRUE(dlg.GetDlgItem(7010)->IsWindowVisible());
    EXPECT_FALSE(dlg.GetDlgItem(4205)->IsWindowVisible());
}

// The first type, all designs, lists a design of a further format beside the others.
TEST_F(ImportDialogTest, TheFirstTypeListsTheDesignsOfEveryFormatItReads) {
    // Has to live as long as the dialog is in use: it stands for the further formats' converters,
    // without which b.JEF would not be read.
    const CMachineFormatConverters converters;
    WriteDesign(QDir(m_dir.path()).filePath("a.dst"), 100);
    // Twenty equal stitches in one colour, written by the format's own writer so that the dialog
    // gets a file it can really read.
    machineformat::Design further;
    for (int i = 0; i < 20; ++i)
        further.records.push_back({machineformat::Kind::Stitch, 20, 10});
    further.colors = {RGB(200, 0, 0)};
    const auto jef = machineformat::jef::Write(further, {});
    ASSERT_TRUE(jef);
    QFile file(QDir(m_dir.path()).filePath("b.JEF"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(jef->data()), qint64(jef->size()));
    // Closed before the dialog opens, since bytes still in the buffer of QFile would be missing
    // from what the dialog reads.
    file.close();
    // Built by hand because Open sets the DST type, index 2, which would not show the type at
    // index 0 that is tested here.
    m_dialog = std::make_unique<CImportDlg>(nullptr, CImportDlg::Seams{}, 1);
    m_dialog->m_strFolder = Folder();
    m_dialog->m_nFilterIndex = 0;
    ASSERT_TRUE(m_dialog->Create());
    m_dialog->ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
    EXPECT_EQ(Labels(*m_dialog), (std::vector<CString>{"a.dst", "b.JEF"}));
}

TEST_F(ImportDialogTest, ADragCarriesTheSelectedDesignsExtent) {
    WriteDesign(QDir(m_dir.path()).filePath("a.dst"), 100);
    CImportDlg& dlg = Open(1);
    ASSERT_EQ(dlg.m_List.GetItemCount(), 1);
    std::vector<QByteArray> carried;
    // Takes the place of the real drag, which would wait for a mouse. It copies the bytes of each
    // format offered and reports a completed copy.
    SetDragRunner([&](QMimeData* data, Qt::DropActions allowed) {
        EXPECT_EQ(allowed, Qt::CopyAction);
        for (const QString& format : data->formats())
            carried.push_back(data->data(format));
        return Qt::CopyAction;
    });
    dlg.OnBeginDrag(); // nothing selected: no drag
    EXPECT_TRUE(carried.empty());
    dlg.m_List.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    dlg.OnBeginDrag();
    // The runner refers to the local vector, so it must not stay installed after the test.
    SetDragRunner(nullptr);
    const CRect& extent = dlg.ItemAt(0)->extent;
    // The extent as it is carried: left, top, right and bottom in a row, four LONGs of four bytes,
    // 16 in all.
    const LONG values[4] = {extent.left, extent.top, extent.right, extent.bottom};
    const QByteArray expected(reinterpret_cast<const char*>(values), 16);
    // Without a real extent the bytes looked for could be plain zeros, which other data might
    // match by chance.
    EXPECT_NE(extent.Width(), 0);
    // Looks through the data of all formats, so the test does not depend on the name of the one
    // that holds the extent.
    EXPECT_NE(std::find(carried.begin(), carried.end(), expected), carried.end());
}

TEST_F(ImportDialogTest, TheCardIsReadOnceAndItsEmptyEntriesAreLeftOut) {
    int reads = 0;
    CImportDlg::Seams seams;
    seams.readCard = [&](std::vector<std::unique_ptr<CMExeEmb>>& designs) {
        ++reads;
        // The same form as EmptyEntry(1) in ImportRulesTest.cpp, with zeros in the four free
        // bytes. The single colour agrees with the one colour block, which the check for an empty
        // entry requires.
        auto empty = std::make_unique<CMExeEmb>();
        empty->SetSewData(0, {0xF0, 0, 0, 0, 0, 0xE0, 0x01, 0xB0, 0x01, 0x14, 0x00, 0xFF});
        empty->SetColorData(0, {5});
        designs.push_back(std::move(empty));
        return 24;
    };
    CImportDlg& dlg = Open(1, seams);
    // 4203 is the card's mode button. The handler is called directly and reads through the seam,
    // so no card writer is needed.
    dlg.OnModeButton(4203);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(dlg.m_List.GetItemCount(), 0);
    dlg.OnModeButton(4203); // already on the card: not read again
    EXPECT_EQ(reads, 1);
    // On the card neither the library's category box nor the folder controls have a use, so both
    // are hidden.
    EXPECT_FALSE(dlg.GetDlgItem(4205)->IsWindowVisible());
    EXPECT_FALSE(dlg.GetDlgItem(7010)->IsWindowVisible());
    // The list is empty, so there is nothing to select and Import stays off.
    EXPECT_FALSE(ImportEnabled(dlg));
}

TEST_F(ImportDialogTest, LibraryCategoriesAreNamedAndAMissingStoredOneTakesTheFirst) {
    QDir root(m_dir.path());
    ASSERT_TRUE(root.mkpath("Design Library/animals"));
    ASSERT_TRUE(root.mkpath("Design Library/My Designs"));
    WriteDesign(root.filePath("Design Library/My Designs/own.dst"), 100);
    // Opened without setting m_strCategory, so that the dialog has to choose a category itself.
    CImportDlg& dlg = Open(0);
    auto* categories = static_cast<CComboBox*>(dlg.GetDlgItem(4205));
    std::vector<CString> texts;
    for (int i = 0; i < categories->GetCount(); ++i) {
        CString text;
        categories->GetLBText(i, text);
        texts.push_back(text);
    }
    // Sorted for the comparison only, as the order in the box is not part of this check. The star
    // sorts before letters, which puts *My Designs first.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<CString>{"*My Designs", "Animals"}));
    CString first;
    categories->GetLBText(0, first);
    EXPECT_EQ(dlg.m_strCategory, first);
    // Found by its text, because its place in the box is left open above.
    const int mine = categories->FindStringExact(-1, "*My Designs");
    categories->SetCurSel(mine);
    // SetCurSel does not notify the dialog, as a choice by the user would, so the handler is
    // called by hand.
    dlg.OnCategoryChanged();
    EXPECT_EQ(dlg.m_strCategory, "*My Designs");
    // The display name carries a star for a folder that is no known category; the star has to go
    // before the name is used as a path.
    EXPECT_EQ(dlg.CategoryFolder(), "My Designs");
    EXPECT_EQ(Labels(dlg), std::vector<CString>{""}); // listed without a label
    CString path;
    CMExeEmb* card = nullptr;
    dlg.m_List.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // The entry has no label, so the path must come from the stored file name rather than from the
    // list's text.
    ASSERT_TRUE(dlg.GetSelectedDesign(path, card));
    EXPECT_EQ(path, Folder("Design Library/My Designs/own.dst"));
    // A known category shown by its display name is its folder's.
    dlg.m_strCategory = "animals";
    EXPECT_EQ(dlg.CategoryFolder(), "Animals");
}

TEST_F(ImportDialogTest, TheInstallationsLibraryHoldsDesignsInTwoCategories) {
    // Uses the library named at build time instead of the temporary one, so Open, which sets the
    // latter, is not used.
    m_dialog = std::make_unique<CImportDlg>(nullptr, CImportDlg::Seams{}, 0);
    m_dialog->m_strLibraryFolder = HOOPDESK_DESIGN_LIBRARY;
    ASSERT_TRUE(m_dialog->Create());
    auto* categories = static_cast<CComboBox*>(m_dialog->GetDlgItem(4205));
    ASSERT_EQ(categories->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        categories->SetCurSel(i);
        m_dialog->OnCategoryChanged();
        // Either name is accepted for each entry, which leaves the order in the box open.
        EXPECT_TRUE(m_dialog->m_strCategory == "Animals" || m_dialog->m_strCategory == "Flowers 1") << m_dialog->m_strCategory.GetString();
        EXPECT_EQ(m_dialog->m_List.GetItemCount(), 2) << m_dialog->m_strCategory.GetString();
    }
}

TEST_F(ImportDialogTest, ThousandsOfDesignsShareThreeImageListsAndScrollingBackAttachesTheFirst) {
    // Names run from d0000.dst to d2499.dst. The zeros in front keep text order and number order
    // alike, and the sides vary from 10 to 29.
    for (int i = 0; i < 2500; ++i)
        WriteDesign(QDir(m_dir.path()).filePath(QString("d%1.dst").arg(i, 4, 10, QChar('0'))), 10 + i % 20);
    CImportDlg& dlg = Open(1);
    ASSERT_EQ(dlg.m_List.GetItemCount(), 2500);
    const auto& links = dlg.m_Thumbs.Chain().Links();
    // Each list holds at most 1000 pictures and starts 900 items after the one before. The 100
    // shared items are drawn into both lists, so the picture counts add up to 2700 for 2500
    // designs.
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].first, 0);
    EXPECT_EQ(links[0].last, 999);
    EXPECT_EQ(links[1].first, 900);
    EXPECT_EQ(links[1].last, 1899);
    EXPECT_EQ(links[2].first, 1800);
    EXPECT_EQ(dlg.m_Thumbs.List(0)->GetImageCount(), 1000);
    EXPECT_EQ(dlg.m_Thumbs.List(1)->GetImageCount(), 1000);
    // Items 1800 to 2499 make 700 pictures.
    EXPECT_EQ(dlg.m_Thumbs.List(2)->GetImageCount(), 700);
    // Filled to the end the last list was attached; the list's first paint, on showing, shows
    // the top: the first list.
    dlg.UpdateVisibleImageList();
    EXPECT_EQ(dlg.m_List.GetImageList(LVSIL_NORMAL), dlg.m_Thumbs.List(0));
    // With the last item in view the first visible one lies past 1800, where the third list takes
    // over.
    dlg.m_List.EnsureVisible(2499, FALSE);
    UiTest::ProcessEvents();
    dlg.UpdateVisibleImageList();
    EXPECT_EQ(dlg.m_List.GetImageList(LVSIL_NORMAL), dlg.m_Thumbs.List(2));
    // Going back must find the earlier list again, not only move on to later ones.
    dlg.m_List.EnsureVisible(0, FALSE);
    UiTest::ProcessEvents();
    dlg.UpdateVisibleImageList();
    EXPECT_EQ(dlg.m_List.GetImageList(LVSIL_NORMAL), dlg.m_Thumbs.List(0));
}

TEST_F(ImportDialogTest, TipsMinimumSizeFocusAndAShortenedFolder) {
    m_dialog = std::make_unique<CImportDlg>(nullptr, CImportDlg::Seams{}, 1);
    // Three long folder names make the path too wide for its field; the short last one is what has
    // to stay readable.
    QDir(m_dir.path()).mkpath("a-folder-with-a-long-name/and-another-long-one/and-a-third-rather-long-one/last");
    m_dialog->m_strFolder = Folder("a-folder-with-a-long-name/and-another-long-one/and-a-third-rather-long-one/last");
    ASSERT_TRUE(m_dialog->Create());
    m_dialog->ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
    CImportDlg& dlg = *m_dialog;

    for (int id : {7010, 4201, 4202, 4203}) {
        char text[80] = {};
        // With TTF_IDISHWND a tool is known by its window handle, so uId holds the button's handle
        // and hwnd its parent. The tip's text is the string whose id equals the control's.
        TOOLINFO info{};
        info.cbSize = sizeof info;
        info.uFlags = TTF_IDISHWND;
        info.hwnd = dlg.GetSafeHwnd();
        info.uId = reinterpret_cast<UINT_PTR>(dlg.GetDlgItem(id)->GetSafeHwnd());
        info.lpszText = text;
        dlg.m_ToolTip.SendMessage(TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(CString(text), AfxLoadString(UINT(id))) << id;
    }
    // The mode buttons say the same beside their pictures, each whole within its button.
    for (int id : {4201, 4202, 4203}) {
        auto* button = static_cast<CButton*>(dlg.GetDlgItem(id));
        CString caption;
        button->GetWindowText(caption);
        EXPECT_EQ(caption, AfxLoadString(UINT(id))) << id;
        CClientDC dc(button);
        // Text is measured in the font selected into the context, so the button's own is selected
        // first; the old one goes back before the context is released.
        CFont* old = dc.SelectObject(button->GetFont());
        const CSize text = dc.GetTextExtent(caption);
        dc.SelectObject(old);
        CRect client;
        button->GetClientRect(&client);
        EXPECT_LT(text.cx + 16 + 8, client.Width()) << id;
    }

    // Starts at zero, so the sizes compared below can only come from the dialog's answer.
    MINMAXINFO info{};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_GT(dlg.m_nMinWidth, 0);
    EXPECT_EQ(info.ptMinTrackSize.x, dlg.m_nMinWidth);
    EXPECT_EQ(info.ptMinTrackSize.y, dlg.m_nMinHeight);
    // The window layer holds the window to it.
    dlg.MoveWindow(0, 0, 50, 50);
    CRect outer;
    dlg.GetWindowRect(&outer);
    EXPECT_GE(outer.Width(), dlg.m_nMinWidth);
    EXPECT_GE(outer.Height(), dlg.m_nMinHeight);

    // Moves the focus off the list first, or the check after activation would hold without
    // anything having happened.
    dlg.GetDlgItem(IDCANCEL)->SetFocus();
    dlg.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(CWnd::GetFocus(), &dlg.m_List);

    CString shown;
    dlg.GetDlgItemText(4206, shown);
    // Only the text on screen is shortened, while m_strFolder keeps the full path that files are
    // read from.
    EXPECT_NE(shown, dlg.m_strFolder);
    EXPECT_NE(shown.Find("..."), -1) << shown;
    EXPECT_EQ(shown.Right(5), "/last");
}

} // namespace

namespace {

// The list tells the dialog after each paint: scrolling and repainting attaches the image list
// that covers the first visible item without anyone else asking.
TEST_F(ImportDialogTest, EachPaintOfTheListAttachesTheVisibleImageList) {
    for (int i = 0; i < 2500; ++i)
        WriteDesign(QDir(m_dir.path()).filePath(QString("p%1.dst").arg(i, 4, 10, QChar('0'))), 10 + i % 20);
    CImportDlg& dlg = Open(1);
    ASSERT_EQ(dlg.m_Thumbs.Chain().Links().size(), 3u);
    // A forced paint in place of the call to UpdateVisibleImageList in the test above: what is
    // checked here is that painting alone leads to it.
    dlg.m_List.Invalidate();
    dlg.m_List.UpdateWindow();
    UiTest::ProcessEvents();
    EXPECT_EQ(dlg.m_nFirstVisible, 0);
    EXPECT_EQ(dlg.m_List.GetImageList(LVSIL_NORMAL), dlg.m_Thumbs.List(0));
    dlg.m_List.EnsureVisible(2499, FALSE);
    dlg.m_List.Invalidate();
    dlg.m_List.UpdateWindow();
    UiTest::ProcessEvents();
    // A first visible item past 1800 belongs to the third list, whose range starts there.
    EXPECT_GT(dlg.m_nFirstVisible, 1800);
    EXPECT_EQ(dlg.m_List.GetImageList(LVSIL_NORMAL), dlg.m_Thumbs.List(2));
}

} // namespace
