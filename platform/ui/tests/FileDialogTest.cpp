// The file dialog driven by clicks and keys in a folder of the test's own: the program's part
// beside the list and its handlers, types, folders, patterns, the overwrite question, several
// files at once, and names the program's code page cannot hold.
#include "platform/ui/tests/DialogTestSupport.h"
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/docview/DocManager.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"

#include <QDir>
#include <QFile>

namespace file_dialog_test {

using dialog_test::DialogResources;
using dialog_test::OnceShown;

// The first two are dialog templates in the test module's resources; kPreviewArea is a control
// that the first test looks up inside the default one.
enum { kPreviewTemplate = 210, kBelowTemplate = 211, kPreviewArea = 2101 };

// Pairs of description and pattern split by bars, closed by a double bar. Types count from 1, so
// choosing "Stitch files" makes nFilterIndex 2.
const char* const kFilter = "Designs (*.pes)|*.pes|Stitch files (*.dst)|*.DST|All files (*.*)|*.*||";

// A program's open dialog with a preview beside the list, which records what it is told.
class PreviewDialog : public CFileDialog {
public:
    // The template is set in m_ofn after the base constructor has run and before DoModal, which is
    // when the record is used. The null file name means that nothing is proposed unless a test
    // fills lpstrFile itself.
    PreviewDialog(HINSTANCE module, BOOL open, DWORD flags, UINT templateId = kPreviewTemplate)
        : CFileDialog(open, "pes", nullptr, flags, kFilter) {
        // Without this flag lpTemplateName is ignored, and the dialog would show no program's
        // part.
        m_ofn.Flags |= OFN_ENABLETEMPLATE;
        m_ofn.hInstance = module;
        m_ofn.lpTemplateName = MAKEINTRESOURCE(templateId);
    }
    // This object's window is only the program's part, a child of the dialog that holds the list
    // and the buttons. That is why the Open button is renamed through GetParent().
    BOOL OnInitDialog() override {
        CFileDialog::OnInitDialog();
        ++initialised;
        GetParent()->SetDlgItemText(IDOK, "Load");
        return TRUE;
    }
    // The three handlers ask the dialog for its state at the moment of the call, so the lists also
    // prove that the state is already up to date when a handler runs.
    void OnFileNameChange() override { paths.push_back(GetPathName()); }
    void OnFolderChange() override { folders.push_back(GetFolderPath()); }
    void OnTypeChange() override { types.push_back(int(m_ofn.nFilterIndex)); }

    int initialised = 0;
    std::vector<CString> paths, folders;
    std::vector<int> types;
};

class FileDialogTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes the test fail without running its body, so no dialog opens on a
    // folder that is only half filled.
    void SetUp() override {
        ASSERT_TRUE(m_resources.Loaded());
        ASSERT_TRUE(m_dir.isValid());
        // Accepting a dialog can move the whole process into the folder it showed, so the starting
        // folder is kept to be restored.
        m_before = QDir::currentPath();
        QDir root(m_dir.path());
        // Must come before the loop: opening "sub/d.pes" for writing creates the file but not its
        // folder.
        ASSERT_TRUE(root.mkpath("sub"));
        for (const char* name : {"a.pes", "b.pes", "c.DST", "sub/d.pes", "notes.txt"})
            Touch(name);
    }
    // Runs before m_dir is destroyed, so the process has left the temporary folder by the time
    // that folder is removed.
    void TearDown() override { QDir::setCurrent(m_before); }

    // The ASSERT leaves only this helper, not the calling test, though the test is still marked as
    // failed. The file is closed when it goes out of scope.
    void Touch(const QString& name) {
        QFile file(QDir(m_dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // Builds a full path with forward slashes, the form in which the tests expect the dialog to
    // report its paths.
    CString Path(const char* name) const {
        return CString(QDir(m_dir.path()).filePath(name).toUtf8().constData());
    }
    CString Folder() const { return CString(m_dir.path().toUtf8().constData()); }

    // Gives the window that holds the list, name box and buttons. It is null when the dialog has
    // no window, so a test can still ask after a Return that may have closed it.
    static CWnd* Host(CFileDialog& dialog) { return dialog.m_hWnd ? dialog.GetParent() : nullptr; }
    // Needs an open dialog, as Host is not checked for null here.
    static CListCtrl* List(CFileDialog& dialog) {
        return static_cast<CListCtrl*>(Host(dialog)->GetDlgItem(lst1));
    }
    // Copies the first column's texts in display order, so the result can still be compared after
    // the dialog has closed.
    static std::vector<CString> Rows(CFileDialog& dialog) {
        std::vector<CString> rows;
        CListCtrl* list = List(dialog);
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows.push_back(list->GetItemText(i, 0));
        return rows;
    }
    // The comparison is exact, case included; a name that is not listed gives -1.
    static int Row(CFileDialog& dialog, const char* name) {
        const std::vector<CString> rows = Rows(dialog);
        const auto it = std::find(rows.begin(), rows.end(), CString(name));
        return it == rows.end() ? -1 : int(it - rows.begin());
    }
    // A point in the list's own coordinates, 4 pixels inside the label and halfway down the row: a
    // label starting at x = 20 is hit at x = 24. The name must be listed, since its row index is
    // used unchecked.
    static CPoint RowPoint(CFileDialog& dialog, const char* name) {
        CRect r;
        List(dialog)->GetItemRect(Row(dialog, name), &r, LVIR_LABEL);
        return CPoint(r.left + 4, r.CenterPoint().y);
    }
    // The events are processed before returning so that the name box and the handlers have caught
    // up with the new selection. MK_CONTROL in keys adds the row to the selection.
    static void ClickRow(CFileDialog& dialog, const char* name, UINT keys = 0) {
        UiTest::Click(List(dialog), RowPoint(dialog, name), UiTest::Button::Left, keys);
        UiTest::ProcessEvents();
    }
    static CString NameBox(CFileDialog& dialog) {
        CString text;
        Host(dialog)->GetDlgItemText(cmb13, text);
        return text;
    }
    // Empties the box first, so that what was there does not mix with the typed text, then presses
    // Return. That Return may end the dialog, so the box is not touched afterwards.
    static void TypeName(CFileDialog& dialog, const char* text) {
        CWnd* box = Host(dialog)->GetDlgItem(cmb13);
        box->SetWindowText("");
        box->SetFocus();
        UiTest::Type(box, text);
        UiTest::Key(box, VK_RETURN);
        UiTest::ProcessEvents();
    }

    DialogResources m_resources;
    // Each test gets a fixture of its own and so a fresh folder; files that one test adds are not
    // seen by another.
    QTemporaryDir m_dir;
    QString m_before;
};

// DoModal does not return until the dialog closes, so the steps run from inside it through
// OnceShown. They store what they see in locals, and the checks follow once the dialog has gone.
TEST_F(FileDialogTest, TheProgramsPartSitsBesideTheListAndHearsSelectionFolderAndType) {
    UiTest::MessageBoxes boxes;
    PreviewDialog dialog(m_resources.Module(), TRUE, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    // The record keeps only a pointer to this text, so the string has to outlive DoModal.
    const std::string folder = m_dir.path().toStdString();
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    CString openText;
    CRect listRect, previewRect;
    std::vector<CString> firstRows, subRows, dstRows, patternRows;
    CString boxAfterClick;
    bool stayedOnMissing = false, readOnlyHidden = false;
    OnceShown shown([&] { return Host(dialog); },
                    [&] {
                        CWnd* host = Host(dialog);
                        host->GetDlgItemText(IDOK, openText);
                        readOnlyHidden = !host->GetDlgItem(chx1)->IsWindowVisible();
                        // Both rectangles are in screen coordinates, so their edges can be
                        // compared although the windows have different parents.
                        List(dialog)->GetWindowRect(&listRect);
                        dialog.GetDlgItem(kPreviewArea)->GetWindowRect(&previewRect);
                        firstRows = Rows(dialog);
                        // A click on a file names it.
                        ClickRow(dialog, "b.pes");
                        boxAfterClick = NameBox(dialog);
                        // A double click opens a folder; Backspace goes back up.
                        UiTest::DoubleClick(List(dialog), RowPoint(dialog, "sub"));
                        UiTest::ProcessEvents();
                        subRows = Rows(dialog);
                        UiTest::Key(List(dialog), VK_BACK);
                        UiTest::ProcessEvents();
                        // The second type, chosen with the keyboard.
                        CWnd* types = host->GetDlgItem(cmb1);
                        types->SetFocus();
                        // One step down from the first type selects the second, which is the
                        // single 2 expected in dialog.types.
                        UiTest::Key(types, VK_DOWN);
                        UiTest::ProcessEvents();
                        dstRows = Rows(dialog);
                        // A pattern typed as the name lists what it matches and closes nothing.
                        TypeName(dialog, "*.txt");
                        patternRows = Rows(dialog);
                        // A file that is not there is refused with a message.
                        TypeName(dialog, "missing.dst");
                        // Read before the next name is typed, because that one is accepted and
                        // takes the host window away.
                        stayedOnMissing = host->IsWindowVisible() != FALSE;
                        TypeName(dialog, "c.DST");
                    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.initialised, 1);
    EXPECT_EQ(openText, CString("Load"));
    EXPECT_TRUE(readOnlyHidden);
    EXPECT_GE(previewRect.left, listRect.right);
    // Folders come first and are listed whatever the type; c.DST and notes.txt are left out by
    // *.pes.
    EXPECT_EQ(firstRows, (std::vector<CString>{"sub", "a.pes", "b.pes"}));
    EXPECT_EQ(boxAfterClick, CString("b.pes"));
    ASSERT_FALSE(dialog.paths.empty());
    EXPECT_NE(std::find(dialog.paths.begin(), dialog.paths.end(), Path("b.pes")), dialog.paths.end());
    EXPECT_EQ(subRows, (std::vector<CString>{"d.pes"}));
    // The opening counts as a change too: the start folder, then "sub" by double click, then back
    // up with Backspace.
    EXPECT_EQ(dialog.folders, (std::vector<CString>{Folder(), Path("sub"), Folder()}));
    EXPECT_EQ(dialog.types, (std::vector<int>{2}));
    // Patterns match without regard to case.
    EXPECT_EQ(dstRows, (std::vector<CString>{"sub", "c.DST"}));
    EXPECT_EQ(patternRows, (std::vector<CString>{"sub", "notes.txt"}));
    EXPECT_TRUE(stayedOnMissing);
    // One message in all: neither the typed pattern nor the accepted name brought up another.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], CString("missing.dst\nFile not found.\nCheck the file name and try again."));
    EXPECT_EQ(dialog.GetPathName(), Path("c.DST"));
    EXPECT_EQ(dialog.GetFileName(), CString("c.DST"));
    // The default extension "pes" is not added to a name that already has one.
    EXPECT_EQ(dialog.GetFileExt(), CString("DST"));
    // The typed *.txt pattern changed the rows but not the chosen type.
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
    // The offset is where the name begins in the path: the folder's length plus one separator. For
    // a folder of 6 characters the name starts at 7.
    EXPECT_EQ(dialog.m_ofn.nFileOffset, WORD(Folder().GetLength() + 1));
    // The process works in the folder the dialog showed.
    EXPECT_EQ(QDir::currentPath(), m_dir.path());
}

TEST_F(FileDialogTest, SavingOverAFileAsksFirstAndTheDefaultExtensionIsAdded) {
    PreviewDialog dialog(m_resources.Module(), FALSE, OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, kBelowTemplate);
    const std::string start = QDir(m_dir.path()).filePath("b.pes").toStdString();
    // Written into the dialog's own buffer before DoModal. No initial folder is set in this test,
    // so the path alone decides where the dialog starts.
    std::strcpy(dialog.m_ofn.lpstrFile, start.c_str());
    CString proposed;
    bool stayedAfterNo = false;
    std::vector<CString> asked;
    CRect partRect, hostClient;
    OnceShown shown([&] { return Host(dialog); },
                    [&] {
                        proposed = NameBox(dialog);
                        dialog.GetWindowRect(&partRect);
                        // Moves the part's rectangle from screen to host coordinates, so that its
                        // bottom can be compared with the client area's.
                        Host(dialog)->ScreenToClient(&partRect);
                        Host(dialog)->GetClientRect(&hostClient);
                        {
                            // The inner block ends the "No" answers before the "Yes" ones begin;
                            // the texts are copied out first because they go with the object.
                            UiTest::MessageBoxes no(IDNO);
                            TypeName(dialog, "a");
                            stayedAfterNo = Host(dialog) && Host(dialog)->IsWindowVisible();
                            asked = no.Texts();
                        }
                        UiTest::MessageBoxes yes(IDYES);
                        // The refused name is still in the box, so Return alone brings the
                        // question up again, and this time it is answered with Yes.
                        UiTest::Key(Host(dialog)->GetDlgItem(cmb13), VK_RETURN);
                    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The proposed path gave the folder and the name.
    EXPECT_EQ(proposed, CString("b.pes"));
    // Without a place named for them, the dialog's controls sit above the program's part.
    EXPECT_GT(partRect.top, 0);
    EXPECT_EQ(partRect.bottom, hostClient.bottom);
    EXPECT_TRUE(stayedAfterNo);
    ASSERT_EQ(asked.size(), 1u);
    // Only "a" was typed: the extension is added before the check for an existing file, otherwise
    // a.pes would not have been noticed.
    EXPECT_EQ(asked[0], CString("a.pes already exists.\nDo you want to replace it?"));
    EXPECT_EQ(dialog.GetPathName(), Path("a.pes"));
    EXPECT_EQ(CString(dialog.m_ofn.lpstrFile), Path("a.pes"));
    // OFN_NOCHANGEDIR gives the process its folder back.
    EXPECT_EQ(QDir::currentPath(), m_before);
}

TEST_F(FileDialogTest, ASaveIntoAFolderThatIsNotThereIsRefusedWhileTheDialogIsOpen) {
    // The programs' own save dialogs give no folder flag; the dialog checks the folder all the same.
    for (const DWORD flags : {DWORD(OFN_OVERWRITEPROMPT), DWORD(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST),
                              DWORD(OFN_EXPLORER | OFN_HIDEREADONLY)}) {
        // Puts the flags of the current round into any failure message, as the three rounds share
        // the same checks.
        SCOPED_TRACE(flags);
        CFileDialog dialog(FALSE, "pes", nullptr, flags, kFilter);
        const std::string folder = m_dir.path().toStdString();
        // Set in every round, because an accepted dialog may have left the process in another
        // folder.
        dialog.m_ofn.lpstrInitialDir = folder.c_str();
        bool stayed = false;
        std::vector<CString> told;
        OnceShown shown([&] { return Host(dialog); },
                        [&] {
                            {
                                UiTest::MessageBoxes boxes;
                                // A relative name is taken from the folder on show, which is why
                                // the message gives the full path.
                                TypeName(dialog, "gone/new.pes");
                                stayed = Host(dialog) && Host(dialog)->IsWindowVisible();
                                told = boxes.Texts();
                            }
                            // "sub" exists and holds no new.pes, so this name is accepted without
                            // a question and lets DoModal return.
                            TypeName(dialog, "sub/new.pes");
                        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(stayed);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0],
                  Path("gone/new.pes") + "\nThe folder was not found.\nCheck the path and try again.");
        EXPECT_EQ(dialog.GetPathName(), Path("sub/new.pes"));
        // The refusal must not create the folder either.
        EXPECT_FALSE(QDir(m_dir.path()).exists("gone"));
    }
}

TEST_F(FileDialogTest, SeveralFilesChosenWithControlClick) {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, kFilter);
    const std::string folder = m_dir.path().toStdString();
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    CString box;
    OnceShown shown([&] { return Host(dialog); },
                    [&] {
                        ClickRow(dialog, "a.pes");
                        // A plain click would replace the selection; with Control held, b.pes
                        // joins a.pes.
                        ClickRow(dialog, "b.pes", MK_CONTROL);
                        box = NameBox(dialog);
                        UiTest::Key(List(dialog), VK_RETURN);
                    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(box, CString("\"a.pes\" \"b.pes\""));
    std::vector<CString> chosen;
    // GetNextPathName moves pos on and sets it to null after the last name, which ends the loop.
    for (POSITION pos = dialog.GetStartPosition(); pos;)
        chosen.push_back(dialog.GetNextPathName(pos));
    EXPECT_EQ(chosen, (std::vector<CString>{Path("a.pes"), Path("b.pes")}));
    // The record holds the folder and the names, each ended by a NUL, then one more.
    const std::string expected = folder + std::string("\0a.pes\0b.pes\0\0", 15);
    // The length is given because the record has NULs inside: read as a plain C string it would
    // stop after the folder.
    EXPECT_EQ(std::string(dialog.m_ofn.lpstrFile, expected.size()), expected);
}

TEST_F(FileDialogTest, ANameTheCodePageCannotHoldIsRefusedNotChanged) {
    // U+2713 has no place in the Western code page; the dialog shows it, but will not hand it on.
    Touch(QString::fromUtf8("tick\u2713.pes"));
    UiTest::MessageBoxes boxes;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
    const std::string folder = m_dir.path().toStdString();
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    bool stayed = false;
    OnceShown shown([&] { return Host(dialog); },
                    [&] {
                        // The list's text reaches the test in the code page, where the tick turns
                        // into a question mark, so the row is looked up under that name.
                        ClickRow(dialog, "tick?.pes");
                        UiTest::Key(List(dialog), VK_RETURN);
                        stayed = Host(dialog) && Host(dialog)->IsWindowVisible();
                        // The refusal leaves the dialog open, so Escape is needed for DoModal to
                        // return.
                        UiTest::Key(List(dialog), VK_ESCAPE);
                    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    // A result of 0 means that the message starts with this text; the wording after it is left
    // free.
    EXPECT_EQ(boxes.Texts()[0].Find("tick?.pes\nThis program cannot use the name"), 0);
    EXPECT_EQ(dialog.GetStartPosition(), nullptr);
}

TEST_F(FileDialogTest, AChoiceLongerThanTheProgramsBufferIsRefused) {
    UiTest::MessageBoxes boxes;
    // "a.pes" with its NUL takes 6 bytes and would fit; it is the full path, folder included, that
    // does not.
    char small[8] = "";
    CFileDialog dialog(TRUE, nullptr, nullptr, 0, kFilter);
    const std::string folder = m_dir.path().toStdString();
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    // Replaces the dialog's own buffer. The array must live until DoModal has returned, and
    // nMaxFile has to give its size.
    dialog.m_ofn.lpstrFile = small;
    dialog.m_ofn.nMaxFile = sizeof small;
    bool stayed = false;
    OnceShown shown([&] { return Host(dialog); },
                    [&] {
                        TypeName(dialog, "a.pes");
                        stayed = Host(dialog) && Host(dialog)->IsWindowVisible();
                        Host(dialog)->SendMessage(WM_COMMAND, IDCANCEL);
                    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    // A refused choice leaves the buffer as it was, with no shortened path in it.
    EXPECT_STREQ(small, "");
}

TEST_F(FileDialogTest, ANameTheProgramWritesAndItsOpenCommandTakeThatFile) {
    // As a program's browse button does: a path into the name box, then the dialog's Open.
    PreviewDialog dialog(m_resources.Module(), TRUE, OFN_FILEMUSTEXIST);
    const std::string folder = m_dir.path().toStdString();
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    OnceShown shown([&] { return Host(dialog); }, [&] {
        // Selects a different file first, so that the test shows the written name winning over the
        // selected row.
        ClickRow(dialog, "a.pes");
        dialog.SetControlText(edt1, Path("b.pes"));
        // Open belongs to the host dialog, so the command goes to the parent and not to the
        // program's part.
        dialog.GetParent()->SendMessage(WM_COMMAND, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), Path("b.pes"));
}

TEST_F(FileDialogTest, TheFrameworksOwnPromptForANameIsThisDialog) {
    // Save As from the document goes through the same dialog, starting where the document is.
    CDocManager manager;
    // Used both ways: it gives the starting path and receives the chosen one.
    CString name = Path("b.pes");
    CString title;
    // The manager creates the dialog itself, so there is no object to pass to Host; the active
    // window is taken instead, and its controls are looked up directly.
    OnceShown shown([] { return CWnd::GetActiveWindow(); },
                    [&] {
                        CWnd* dialog = CWnd::GetActiveWindow();
                        dialog->GetWindowText(title);
                        CWnd* box = dialog->GetDlgItem(cmb13);
                        box->SetWindowText("");
                        UiTest::Type(box, "new.pes");
                        UiTest::Key(box, VK_RETURN);
                    });
    // FALSE asks for a save dialog instead of an open one, and the null means that no single
    // document template limits the types.
    ASSERT_TRUE(manager.DoPromptFileName(name, AFX_IDS_SAVEFILE, 0, FALSE, nullptr));
    EXPECT_EQ(title, CString("Save As"));
    // Only "new.pes" was typed, so the folder comes from the path passed in.
    EXPECT_EQ(name, Path("new.pes"));
}

} // namespace file_dialog_test
