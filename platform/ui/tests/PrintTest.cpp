// Printing through the view: a job to the PDF file printer page by page (its pages read back from
// the file), the print dialog's page range, the setup dialog with a program's template, and the
// print preview from opening to printing and closing.
#include "platform/ui/tests/DialogTestSupport.h"
#include "platform/ui/tests/TestSupport.h"

#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/docking/DockablePane.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/printing/PreviewDC.h"
#include "platform/ui/printing/PreviewView.h"
#include "platform/ui/printing/PrintDialog.h"
#include "platform/ui/printing/PrintInfo.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/DialogBar.h"
#include "platform/ui/windows/FrameWndEx.h"
#include "platform/ui/windows/StatusBar.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <vector>

namespace print_test {

using dialog_test::DialogResources;
using dialog_test::OnceShown;

// ---- a work sheet of a few pages ----

class SheetDoc : public CDocument {
    // SetUp hands this class to the document template as a RUNTIME_CLASS, and the template makes
    // the document from it, so the class has to stay dynamically creatable.
    DECLARE_DYNCREATE(SheetDoc)
};
IMPLEMENT_DYNCREATE(SheetDoc, CDocument)

struct PrintedPage {
    UINT page;
    // In the units of the mapping mode that OnPrepareDC sets, not in device dots: an upright A4
    // page reads (0, 0, 2100, -2970).
    CRect rectDraw;
    bool preview;        // the job said it was a preview
    bool previewContext; // the context was the preview's
};

// Each page frames its printable area; in tenths of a millimetre, y up, so that the area says
// the paper's size.
class SheetView : public CView {
    DECLARE_DYNCREATE(SheetView)
public:
    // OnPreparePrinting reads this at the start of a job, so a test that wants another count sets
    // it before it sends the print command.
    UINT m_pages = 3;
    BOOL m_refuse = FALSE;
    std::vector<PrintedPage> m_printed;
    int m_begun = 0;
    int m_ended = 0;
    int m_previewsEnded = 0;
    // Called from inside OnPrint, while the job is still running. A callback can therefore look at
    // the status dialog and press its Cancel button between two pages.
    std::function<void(UINT page)> m_onPage; // after a page is printed

    void OnDraw(CDC*) override {}
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override {
        CView::OnPrepareDC(dc, info);
        // The context is asked, so painting on the screen keeps its own mapping mode. The
        // preview's context counts as printing too, which is why a previewed page reports the same
        // rectangle as a printed one.
        if (dc->IsPrinting())
            dc->SetMapMode(MM_LOMETRIC);
    }

protected:
    BOOL OnPreparePrinting(CPrintInfo* info) override {
        // Refusing here skips DoPreparePrinting, so the job never begins: after a refused preview
        // m_begun and m_ended are both still 0.
        if (m_refuse)
            return FALSE;
        // The page count must be known before DoPreparePrinting, which may show the print dialog.
        // With 4 pages that dialog refuses a range ending at 5 and names 1 and 4 as the limits.
        info->SetMaxPage(m_pages);
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++m_begun; }
    void OnPrint(CDC* dc, CPrintInfo* info) override {
        // The page is noted before it is drawn and before m_onPage runs, so a page during which
        // the user cancels still counts: a cancel on page 2 leaves {1, 2}.
        m_printed.push_back({info->m_nCurPage, info->m_rectDraw, info->m_bPreview != FALSE,
                             dc->IsKindOf(RUNTIME_CLASS(CPreviewDC)) != FALSE});
        // The width is in logical units, here tenths of a millimetre, so the frame is drawn half a
        // millimetre thick.
        CPen pen(PS_SOLID, 5, RGB(0, 0, 0));
        CPen* old = dc->SelectObject(&pen);
        dc->Rectangle(&info->m_rectDraw);
        // The pen is a local that is destroyed at the end of this method, so the context has to
        // get its old pen back first.
        dc->SelectObject(old);
        if (m_onPage)
            m_onPage(info->m_nCurPage);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++m_ended; }
    void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* view) override {
        ++m_previewsEnded;
        // The count is only an addition; the base still has to do its own work for the end of a
        // preview.
        CView::OnEndPrintPreview(dc, info, point, view);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(SheetView, CView)
BEGIN_MESSAGE_MAP(SheetView, CView)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// A frame with a bar of buttons and a status bar.
class SheetFrame : public CFrameWnd {
    DECLARE_DYNCREATE(SheetFrame)
public:
    CDialogBar m_bar;
    CStatusBar m_status;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        // The base goes first and its failure ends the creation at once, so the bars are made only
        // in a frame that was itself created.
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        // A single pane, index 0. The preview test reads its page text, such as "Pages 1-2", from
        // there.
        static const UINT indicators[] = {ID_SEPARATOR};
        // The order matters: the short circuit asks for indicators only once the status bar
        // exists. If one of the three steps fails, -1 makes the creation of the whole frame fail.
        if (!m_bar.Create(this, IDD_SKETCH_BAR, CBRS_TOP, AFX_IDW_DIALOGBAR) || !m_status.Create(this) ||
            !m_status.SetIndicators(indicators, 1))
            return -1;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(SheetFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(SheetFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// ---- the PDF file ----

struct PageBox {
    double width;
    double height;
};

// The page boxes of a PDF file, in points, in the order of the file.
std::vector<PageBox> MediaBoxes(const QString& path) {
    QFile file(path);
    std::vector<PageBox> boxes;
    // A file that is missing or cannot be opened gives an empty list, the same as a file without
    // page boxes. Tests use this to show that nothing was printed.
    if (!file.open(QIODevice::ReadOnly))
        return boxes;
    // Latin-1 turns each byte into exactly one character, so the binary streams in the file cannot
    // upset the decoding of the text around them.
    const QString pdf = QString::fromLatin1(file.readAll());
    // Finds boxes written as plain text with four literal numbers. A box inside a compressed
    // object stream, or one given by reference, would not be found.
    QRegularExpression box("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]");
    for (auto it = box.globalMatch(pdf); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The four numbers are two corners, left, bottom, right and top, so the size is a
        // difference: [0 0 595 842] gives 595 by 842.
        boxes.push_back({m.captured(3).toDouble() - m.captured(1).toDouble(),
                         m.captured(4).toDouble() - m.captured(2).toDouble()});
    }
    return boxes;
}

// Device names as a program makes them: the three strings after the offsets.
HGLOBAL MakeDeviceNames(const char* driver, const char* device, const char* output) {
    // Each length includes the terminating zero, so the copies below also end their strings. "PDF"
    // takes 4 bytes, "PDF file" 9, and an empty output name 1.
    const size_t a = std::strlen(driver) + 1, b = std::strlen(device) + 1, c = std::strlen(output) + 1;
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVNAMES) + a + b + c);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    auto* names = reinterpret_cast<DEVNAMES*>(bytes);
    // Offsets count from the start of the block. With "PDF" and "PDF file" the driver stands right
    // behind the structure, the device 4 bytes further on and the output 13 bytes further on.
    names->wDriverOffset = WORD(sizeof(DEVNAMES));
    names->wDeviceOffset = WORD(sizeof(DEVNAMES) + a);
    names->wOutputOffset = WORD(sizeof(DEVNAMES) + a + b);
    std::memcpy(bytes + names->wDriverOffset, driver, a);
    std::memcpy(bytes + names->wDeviceOffset, device, b);
    std::memcpy(bytes + names->wOutputOffset, output, c);
    GlobalUnlock(block);
    // The block leaves here unlocked and belongs to the caller, who either passes it to
    // SelectPrinter or frees it with GlobalFree.
    return block;
}

HGLOBAL MakeDeviceMode(short paper, short orientation, short dpi) {
    DEVMODE mode{};
    std::strcpy(mode.dmDeviceName, "PDF file");
    mode.dmSize = WORD(sizeof(DEVMODE));
    // Only the members named here count as set. The others stay zero and are not flagged, so a new
    // member needs its flag as well as its value.
    mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY | DM_COPIES;
    mode.dmPaperSize = paper;
    mode.dmOrientation = orientation;
    // A positive print quality is a resolution in dots per inch; the named qualities such as draft
    // or high are negative values.
    mode.dmPrintQuality = dpi;
    mode.dmCopies = 1;
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODE));
    std::memcpy(GlobalLock(block), &mode, sizeof mode);
    GlobalUnlock(block);
    return block;
}

DEVMODE ModeOf(HGLOBAL block) {
    DEVMODE mode{};
    // A null handle cannot be locked and leaves the result all zero. Otherwise a whole DEVMODE is
    // copied, so the block must be at least that large, and the copy keeps its values when a
    // dialog changes the block later.
    if (const void* bytes = GlobalLock(block)) {
        std::memcpy(&mode, bytes, sizeof mode);
        GlobalUnlock(block);
    }
    return mode;
}

// The active window once it is the one of the title (a modal dialog made inside a command).
CWnd* ActiveTitled(const char* title) {
    // Null means "not yet" as well as "another window": the tests give this function to OnceShown
    // as the condition to wait for, then call it again inside the action to get the dialog.
    CWnd* window = CWnd::GetActiveWindow();
    if (!window)
        return nullptr;
    CString text;
    window->GetWindowText(text);
    return text == title ? window : nullptr;
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object comes first, since the template, the frame and the printer choice
        // are all reached through it.
        m_app = std::make_unique<CWinApp>("PrintTest");
        m_library = LoadLibrary("sampleres");
        // This must happen before OnFileNew, because the template's resources and the frame's
        // dialog bar are looked up in the sample library by their IDs.
        AfxSetResourceHandle(m_library);
        m_app->AddDocTemplate(new CSingleDocTemplate(IDR_SKETCH, RUNTIME_CLASS(SheetDoc),
                                                     RUNTIME_CLASS(SheetFrame), RUNTIME_CLASS(SheetView)));
        // Makes the document, the frame and the view from the template, after which m_pMainWnd is
        // the new frame. The casts below rely on the runtime classes registered just above.
        m_app->OnFileNew();
        m_frame = static_cast<SheetFrame*>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        m_view = static_cast<SheetView*>(m_frame->GetActiveView());
        ASSERT_NE(m_view, nullptr);
        UiTest::ProcessEvents();
    }
    void TearDown() override {
        // The main window is null when SetUp stopped early. The order after this matters too:
        // windows go first, then the application, and the library last, while nothing needs its
        // resources any more.
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        UiTest::ProcessEvents();
        m_app.reset();
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_library);
    }
    QString File(const char* name) const { return QDir(m_dir.path()).filePath(name); }
    // The application prints on the PDF file printer into the file (asked for when empty).
    void ChoosePdfPrinter(const QString& file, short paper = DMPAPER_A4,
                          short orientation = DMORIENT_PORTRAIT) {
        // The resolution is fixed at 300 dots per inch, which the pixel counts expected of the
        // printer context depend on. An empty path becomes an empty output name, and the printer
        // then asks for its file.
        m_app->SelectPrinter(MakeDeviceNames("PDF", "PDF file", file.toLocal8Bit().constData()),
                             MakeDeviceMode(paper, orientation, 300));
    }
    std::vector<UINT> PagesPrinted() const {
        std::vector<UINT> pages;
        for (const PrintedPage& p : m_view->m_printed)
            pages.push_back(p.page);
        return pages;
    }

    ScopedSettingsFolder m_settings;
    // Removes the folder and the PDF files in it when the fixture is destroyed, so each test
    // starts with an empty folder.
    QTemporaryDir m_dir;
    std::unique_ptr<CWinApp> m_app;
    HINSTANCE m_library = nullptr;
    SheetFrame* m_frame = nullptr;
    SheetView* m_view = nullptr;
};

// ---- printing ----

TEST_F(PrintTest, ADirectJobWritesEveryPageOnThePaperOfTheDeviceMode) {
    // A4 is 210 x 297 mm, 595.3 x 841.9 points; A5 148 x 210 mm.
    const struct {
        short paper;
        short orientation;
        // For A5 landscape the sides are swapped, 210 mm wide and 148 mm high, hence 2100 by 1480.
        // The bottom is negative because y grows upwards from the top of the page.
        CRect rectDraw; // tenths of a millimetre, y up
        // In points, 72 to the inch: 148 mm / 25.4 * 72 is 419.5, and 210 mm gives 595.3.
        PageBox box;
    } cases[] = {
        {DMPAPER_A4, DMORIENT_PORTRAIT, CRect(0, 0, 2100, -2970), {595.3, 841.9}},
        {DMPAPER_A5, DMORIENT_LANDSCAPE, CRect(0, 0, 2100, -1480), {595.3, 419.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        // The view lives through both cases and appends to this list. m_begun and m_ended are not
        // cleared, so they stand at 2 after the loop.
        m_view->m_printed.clear();
        const QString pdf = File(c.paper == DMPAPER_A4 ? "a4.pdf" : "a5.pdf");
        ChoosePdfPrinter(pdf, c.paper, c.orientation);
        // The message is sent, not posted, and the job runs to its end inside the call, so pages
        // and file can be checked on the next line.
        m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);

        ASSERT_EQ(PagesPrinted(), (std::vector<UINT>{1, 2, 3}));
        for (const PrintedPage& p : m_view->m_printed) {
            EXPECT_EQ(p.rectDraw, c.rectDraw);
            EXPECT_FALSE(p.preview);
            EXPECT_FALSE(p.previewContext);
        }
        const std::vector<PageBox> boxes = MediaBoxes(pdf);
        ASSERT_EQ(boxes.size(), 3u);
        for (const PageBox& box : boxes) {
            // One point of tolerance, since the file may hold rounded sizes.
            EXPECT_NEAR(box.width, c.box.width, 1.0);
            EXPECT_NEAR(box.height, c.box.height, 1.0);
        }
    }
    EXPECT_EQ(m_view->m_begun, 2);
    EXPECT_EQ(m_view->m_ended, 2);
    // The job is over: the frame takes input again and no status dialog is left.
    EXPECT_TRUE(m_frame->IsWindowEnabled());
    EXPECT_EQ(::FindWindow(nullptr, "Printing"), nullptr);
}

TEST_F(PrintTest, CancelInTheStatusDialogEndsTheJobAfterThePageAndWritesNoFile) {
    UiTest::MessageBoxes boxes;
    const QString pdf = File("cancelled.pdf");
    ChoosePdfPrinter(pdf);
    // More pages than will be printed, so that a job which ignored the cancel would show up as
    // pages 3 to 10.
    m_view->m_pages = 10;
    CString document, printer;
    m_view->m_onPage = [&](UINT page) {
        CWnd* status = CWnd::FromHandle(::FindWindow(nullptr, "Printing"));
        // A fatal assertion leaves only this callback, not the test, so the rest of the job would
        // still go on.
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(status->IsWindowVisible());
        // While the job runs the frame is disabled and the status dialog takes the input; the last
        // check of the test sees the frame enabled again.
        EXPECT_FALSE(m_frame->IsWindowEnabled());
        status->GetDlgItemText(0x7F30, document);
        status->GetDlgItemText(0x7F31, printer);
        // The click comes while page 2 is being printed. That page is finished, page 3 is never
        // started, and OnEndPrinting is still called once.
        if (page == 2)
            UiTest::Click(status->GetDlgItem(IDCANCEL), CPoint(3, 3));
    };
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(PagesPrinted(), (std::vector<UINT>{1, 2}));
    EXPECT_EQ(document, m_view->GetDocument()->GetTitle());
    EXPECT_EQ(printer, CString("PDF file"));
    EXPECT_FALSE(QFile::exists(pdf));
    // Stronger than the check before it: no partial file under another name may be left in the
    // folder either.
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    // The user ended the job: nothing to tell.
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(m_view->m_ended, 1);
    EXPECT_TRUE(m_frame->IsWindowEnabled());
}

TEST_F(PrintTest, AFileThatCannotBeWrittenIsReported) {
    UiTest::MessageBoxes boxes;
    // The temporary folder exists but the folders below it do not, so the output file cannot be
    // created.
    ChoosePdfPrinter(File("no/such/folder/sheet.pdf"));
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], CString("The document could not be printed."));
    // Compares the two counts instead of expecting a number: whether the failure comes before or
    // after the job begins, each begin must have its end.
    EXPECT_EQ(m_view->m_begun, m_view->m_ended);
    EXPECT_TRUE(m_frame->IsWindowEnabled());
}

TEST_F(PrintTest, ThePdfFilePrinterAsksForItsFileAndACancelPrintsNothing) {
    ChoosePdfPrinter(QString());
    // Cancel has to come first. Neither m_printed nor the file is cleared between the rounds, so
    // the 0 expected after a cancel holds only while nothing has been printed yet.
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        CString title;
        // Set up before the command is sent, because SendMessage does not return while the modal
        // dialog is open; the action has to run from within it.
        OnceShown shown([] { return ActiveTitled("Print to File"); },
                        [&] {
                            CWnd* dialog = ActiveTitled("Print to File");
                            dialog->GetWindowText(title);
                            if (cancel) {
                                dialog->SendMessage(WM_COMMAND, IDCANCEL);
                                return;
                            }
                            CWnd* box = dialog->GetDlgItem(cmb13);
                            // The field is emptied first, so that the typed path does not get
                            // added to a name the dialog may have suggested.
                            box->SetWindowText("");
                            UiTest::Type(box, File("asked.pdf").toLocal8Bit().constData());
                            UiTest::Key(box, VK_RETURN);
                        });
        m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        EXPECT_EQ(title, CString("Print to File"));
        EXPECT_EQ(m_view->m_printed.size(), cancel ? 0u : 3u);
        EXPECT_EQ(MediaBoxes(File("asked.pdf")).size(), cancel ? 0u : 3u);
    }
}

TEST_F(PrintTest, ThePrintDialogsPageRangeChoosesThePagesAndRefusesOnesOutsideTheDocument) {
    UiTest::MessageBoxes boxes;
    const QString pdf = File("range.pdf");
    ChoosePdfPrinter(pdf);
    m_view->m_pages = 4;
    bool allChecked = false;
    CString printer;
    OnceShown shown([] { return ActiveTitled("Print"); },
                    [&] {
                        CWnd* dialog = ActiveTitled("Print");
                        // Read before the range button is clicked, since that click takes the
                        // check mark away from this one.
                        allChecked = dialog->IsDlgButtonChecked(rad1) == BST_CHECKED;
                        dialog->GetDlgItemText(cmb4, printer);
                        // Page 5 is not there: the dialog says so and stays.
                        UiTest::Click(dialog->GetDlgItem(rad3), CPoint(3, 3));
                        dialog->SetDlgItemText(edt1, "2");
                        dialog->SetDlgItemText(edt2, "5");
                        // The range 2 to 5 passes the last page, 4, so this click brings the
                        // message and leaves the dialog open. Only the end is then corrected, and
                        // the second click accepts 2 to 3.
                        UiTest::Click(dialog->GetDlgItem(IDOK), CPoint(3, 3));
                        dialog->SetDlgItemText(edt2, "3");
                        UiTest::Click(dialog->GetDlgItem(IDOK), CPoint(3, 3));
                    });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_TRUE(allChecked);
    EXPECT_EQ(printer, CString("PDF file"));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], CString("Enter a page number between 1 and 4."));
    EXPECT_EQ(PagesPrinted(), (std::vector<UINT>{2, 3}));
    EXPECT_EQ(MediaBoxes(pdf).size(), 2u);
}

// ---- the setup dialog with the program's template ----

// The editor's kind of setup dialog: the template adds a check box, and the program follows the
// orientation as the dialog's own handling leaves it.
class SheetSetupDialog : public CPrintDialog {
public:
    SheetSetupDialog() : CPrintDialog(TRUE, PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE) {}
    BOOL m_grid = FALSE;
    std::vector<short> m_orientationsSeen;

    // The exchange copies the check box into m_grid when the dialog is accepted. After Cancel no
    // data is saved and m_grid keeps its FALSE, although the box was clicked.
    void DoDataExchange(CDataExchange* dx) override { DDX_Check(dx, 1642, m_grid); }

protected:
    afx_msg void OnOrientation() {
        // The dialog's own handling has to run first, because it writes the new orientation into
        // the device mode. Read before this call, the mode would still hold the old one.
        Default();
        m_orientationsSeen.push_back(ModeOf(AfxGetApp()->m_hDevMode).dmOrientation);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SheetSetupDialog, CPrintDialog)
    ON_BN_CLICKED(1056, &SheetSetupDialog::OnOrientation)
    ON_BN_CLICKED(1057, &SheetSetupDialog::OnOrientation)
END_MESSAGE_MAP()

TEST_F(PrintTest, ASetupTemplateKeepsTheProgramsCheckBoxAndTheOrientationGoesIntoTheDeviceMode) {
    DialogResources resources;
    // Both rounds choose the printer anew and so start from A4 portrait. OK comes last because the
    // checks after the loop need its result, A5 landscape, still in place.
    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        ChoosePdfPrinter(File("setup.pdf"));
        SheetSetupDialog dialog;
        // Module, template name and the flag below belong together: the flag makes the dialog use
        // the template, and the other two say where to find it.
        dialog.m_pd.hInstance = resources.Module();
        dialog.m_pd.lpSetupTemplateName = MAKEINTRESOURCE(1540);
        dialog.m_pd.Flags |= PD_ENABLESETUPTEMPLATE;
        CString title;
        bool portraitAtStart = false;
        short paperWhileOpen = 0;
        OnceShown shown([] { return ActiveTitled("Work Sheet"); },
                        [&] {
                            CWnd* w = ActiveTitled("Work Sheet");
                            w->GetWindowText(title);
                            portraitAtStart = w->IsDlgButtonChecked(1056) == BST_CHECKED;
                            UiTest::Click(w->GetDlgItem(1642), CPoint(3, 3));
                            UiTest::Click(w->GetDlgItem(1057), CPoint(3, 3));
                            // A5 from the paper list, as the user picks it.
                            auto* papers = static_cast<CComboBox*>(w->GetDlgItem(1137));
                            for (int i = 0; i < papers->GetCount(); ++i) {
                                CString name;
                                papers->GetLBText(i, name);
                                if (name == "A5")
                                    papers->SetCurSel(i);
                            }
                            // SetCurSel does not notify the parent, so the message that a user's
                            // choice would cause is sent by hand. Without it the dialog would not
                            // learn of A5.
                            w->SendMessage(WM_COMMAND, MAKEWPARAM(1137, CBN_SELCHANGE),
                                           reinterpret_cast<LPARAM>(papers->m_hWnd));
                            // Read while the dialog is still open: the choice reaches the
                            // application's device mode at once, which is why Cancel has something
                            // to put back.
                            paperWhileOpen = ModeOf(m_app->m_hDevMode).dmPaperSize;
                            UiTest::Click(w->GetDlgItem(answer), CPoint(3, 3));
                        });
        ASSERT_EQ(m_app->DoPrintDialog(&dialog), answer);
        EXPECT_EQ(title, CString("Work Sheet"));
        EXPECT_TRUE(portraitAtStart);
        EXPECT_EQ(dialog.m_orientationsSeen, (std::vector<short>{DMORIENT_LANDSCAPE}));
        EXPECT_EQ(paperWhileOpen, DMPAPER_A5);
        EXPECT_EQ(dialog.m_grid, answer == IDOK ? TRUE : FALSE);
        // OK keeps what the user chose; Cancel gives the device mode back as it was.
        const DEVMODE mode = ModeOf(m_app->m_hDevMode);
        EXPECT_EQ(mode.dmOrientation, answer == IDOK ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
        EXPECT_EQ(mode.dmPaperSize, answer == IDOK ? DMPAPER_A5 : DMPAPER_A4);
        EXPECT_EQ(dialog.GetDeviceName(), CString("PDF file"));
        EXPECT_EQ(dialog.GetPortName(), CString(File("setup.pdf").toLocal8Bit().constData()));
        ASSERT_NE(dialog.GetDevMode(), nullptr);
        EXPECT_EQ(dialog.GetDevMode()->dmOrientation, mode.dmOrientation);
    }
    // The printer context of the choice: A5 landscape at 300 dots per inch.
    CDC dc;
    ASSERT_TRUE(m_app->CreatePrinterDC(dc));
    // 210 mm / 25.4 * 300 is 2480 dots across, and 148 mm gives 1748 down, so the whole sheet is
    // printable with no margin taken off.
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 2480);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 1748);
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 210);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
}

TEST_F(PrintTest, ThePrintSetupCommandEditsTheApplicationsPrinterInTheLayersOwnLayout) {
    ChoosePdfPrinter(File("own.pdf"), DMPAPER_LETTER);
    std::vector<CString> printers;
    CString paper;
    OnceShown shown([] { return ActiveTitled("Print Setup"); },
                    [&] {
                        CWnd* w = ActiveTitled("Print Setup");
                        auto* names = static_cast<CComboBox*>(w->GetDlgItem(cmb1));
                        for (int i = 0; i < names->GetCount(); ++i) {
                            CString name;
                            names->GetLBText(i, name);
                            printers.push_back(name);
                        }
                        w->GetDlgItemText(cmb2, paper);
                        UiTest::Click(w->GetDlgItem(rad2), CPoint(3, 3));
                        UiTest::Click(w->GetDlgItem(IDOK), CPoint(3, 3));
                    });
    m_app->OnFilePrintSetup();
    // The PDF file printer comes first, whatever the print service has.
    ASSERT_FALSE(printers.empty());
    EXPECT_EQ(printers[0], CString("PDF file"));
    // Position 0 means that the text starts with "Letter"; whatever follows the name, such as a
    // size, is left open.
    EXPECT_EQ(paper.Find("Letter"), 0) << paper.GetString();
    EXPECT_EQ(ModeOf(m_app->m_hDevMode).dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(ModeOf(m_app->m_hDevMode).dmPaperSize, DMPAPER_LETTER);
}

TEST_F(PrintTest, WithoutAPrinterTheApplicationTakesTheDefaultOne) {
    EXPECT_EQ(m_app->m_hDevNames, nullptr);
    PRINTDLG pd;
    ASSERT_TRUE(m_app->GetPrinterDeviceDefaults(&pd));
    // The same handles, not copies: the application has taken the default printer as its own, and
    // the caller gets to see its blocks without owning them.
    EXPECT_EQ(pd.hDevNames, m_app->m_hDevNames);
    EXPECT_EQ(pd.hDevMode, m_app->m_hDevMode);
    CPrintDialog dialog(TRUE);
    dialog.m_pd.hDevNames = pd.hDevNames;
    dialog.m_pd.hDevMode = pd.hDevMode;
    EXPECT_FALSE(dialog.GetDeviceName().IsEmpty());
    EXPECT_EQ(dialog.GetCopies(), 1);
    // Names that leave their block are not read.
    HGLOBAL broken = MakeDeviceNames("PDF", "PDF file", "");
    // Offset 32767 lies far beyond this small block, so following it would read foreign memory.
    // The dialog has to answer with an empty name instead.
    static_cast<DEVNAMES*>(GlobalLock(broken))->wDeviceOffset = 0x7FFF;
    GlobalUnlock(broken);
    dialog.m_pd.hDevNames = broken;
    EXPECT_TRUE(dialog.GetDeviceName().IsEmpty());
    GlobalFree(broken);
}

// ---- the preview ----

CPreviewView* PreviewOf(CFrameWnd* frame) {
    CView* view = frame->GetActiveView();
    // Null for an ordinary view, so the result also tells whether the frame is showing a preview
    // at the moment.
    return view && view->IsKindOf(RUNTIME_CLASS(CPreviewView)) ? static_cast<CPreviewView*>(view) : nullptr;
}

TEST_F(PrintTest, ThePreviewShowsTheProfilesPagesTurnsThemPrintsAndGivesTheFrameBack) {
    // The profile entry must be there before LoadStdProfileSettings reads it, and both must come
    // before the preview opens with that number of pages.
    m_app->WriteProfileInt("Settings", "PreviewPages", 2);
    m_app->LoadStdProfileSettings();
    const QString pdf = File("preview.pdf");
    ChoosePdfPrinter(pdf);

    m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    UiTest::ProcessEvents();
    CPreviewView* preview = PreviewOf(m_frame);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(m_frame->IsPrintPreview());
    // The preview takes over the ID of the frame's main pane, so that the frame lays it out in the
    // view's place. The view has the ID back once the preview is closed.
    EXPECT_EQ(preview->GetDlgCtrlID(), int(AFX_IDW_PANE_FIRST));
    EXPECT_FALSE(m_view->IsWindowVisible());
    EXPECT_FALSE(m_frame->m_bar.IsWindowVisible());
    EXPECT_TRUE(m_frame->m_status.IsWindowVisible());
    EXPECT_EQ(preview->GetPagesShown(), 2u);
    // The preview is a job of its own that stays open as long as it is shown; its end is counted
    // only when it closes.
    EXPECT_EQ(m_view->m_begun, 1);
    // The pages were drawn through the preview's context, with the printer's area.
    ASSERT_EQ(PagesPrinted(), (std::vector<UINT>{1, 2}));
    EXPECT_TRUE(m_view->m_printed[0].preview);
    EXPECT_TRUE(m_view->m_printed[0].previewContext);
    EXPECT_EQ(m_view->m_printed[0].rectDraw, CRect(0, 0, 2100, -2970));
    EXPECT_EQ(m_frame->m_status.GetPaneText(0), CString("Pages 1-2"));
    // White pages on the grey of the window, the gap between them at the middle.
    CRect area;
    preview->GetClientRect(&area);
    // With two pages side by side the middle of the window falls into the gap between them, and 30
    // pixels to either side already lie on paper.
    EXPECT_EQ(UiTest::Pixel(preview, area.Width() / 2, area.Height() / 2), GetSysColor(COLOR_APPWORKSPACE));
    EXPECT_EQ(UiTest::Pixel(preview, area.Width() / 2 - 30, area.Height() / 2), RGB(255, 255, 255));
    EXPECT_EQ(UiTest::Pixel(preview, area.Width() / 2 + 30, area.Height() / 2), RGB(255, 255, 255));
    CControlBar* bar = preview->GetToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsWindowVisible());

    // Next page: pages 2 and 3, the last, so there is no next one.
    m_view->m_printed.clear();
    // One click moves on by one page, not by the two that are shown: pages 1 and 2 become 2 and 3,
    // so the current page is 2.
    UiTest::Click(bar->GetDlgItem(AFX_ID_PREVIEW_NEXT), CPoint(3, 3));
    UiTest::ProcessEvents();
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    EXPECT_EQ(PagesPrinted(), (std::vector<UINT>{2, 3}));
    EXPECT_FALSE(bar->GetDlgItem(AFX_ID_PREVIEW_NEXT)->IsWindowEnabled());
    EXPECT_TRUE(bar->GetDlgItem(AFX_ID_PREVIEW_PREV)->IsWindowEnabled());

    // Print from the bar: the preview closes and the print command asks for the printer.
    m_view->m_printed.clear();
    OnceShown shown([] { return ActiveTitled("Print"); },
                    [&] { UiTest::Click(ActiveTitled("Print")->GetDlgItem(IDOK), CPoint(3, 3)); });
    // The dialog opens inside this click, so OnceShown had to be ready beforehand. The preview
    // closes here as well; preview and bar must not be used from this point on.
    UiTest::Click(bar->GetDlgItem(AFX_ID_PREVIEW_PRINT), CPoint(3, 3));
    UiTest::ProcessEvents();
    EXPECT_EQ(PagesPrinted(), (std::vector<UINT>{1, 2, 3}));
    EXPECT_EQ(MediaBoxes(pdf).size(), 3u);
    EXPECT_EQ(m_view->m_previewsEnded, 1);
    EXPECT_EQ(m_view->m_ended, 2); // the preview's job, then the printed one

    // The frame has its view and bars back.
    EXPECT_FALSE(m_frame->IsPrintPreview());
    EXPECT_EQ(m_frame->GetActiveView(), m_view);
    EXPECT_TRUE(m_view->IsWindowVisible());
    EXPECT_EQ(m_view->GetDlgCtrlID(), int(AFX_IDW_PANE_FIRST));
    EXPECT_TRUE(m_frame->m_bar.IsWindowVisible());
    EXPECT_EQ(m_frame->GetDlgItem(int(AFX_IDW_PREVIEW_BAR)), nullptr);
    CRect client, view;
    m_frame->GetClientRect(&client);
    m_view->GetWindowRect(&view);
    // Both rectangles arrive in screen coordinates and are brought into the frame's client area,
    // so that the view's top can be compared with the bar's bottom edge.
    m_frame->ScreenToClient(&view);
    CRect barRect;
    m_frame->m_bar.GetWindowRect(&barRect);
    m_frame->ScreenToClient(&barRect);
    EXPECT_EQ(view.top, barRect.bottom);
    EXPECT_EQ(view.Width(), client.Width());
}

TEST_F(PrintTest, ThePreviewClosesByItsButtonOrWithTheFrameAndKeepsItsPageCount) {
    ChoosePdfPrinter(File("closed.pdf"));
    // The button's round goes first: it raises the page count from 1 to 2, and the frame's round
    // expects to open with the 2 that the application has kept.
    for (bool byFrame : {false, true}) {
        SCOPED_TRACE(byFrame);
        m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        UiTest::ProcessEvents();
        CPreviewView* preview = PreviewOf(m_frame);
        ASSERT_NE(preview, nullptr);
        CControlBar* bar = preview->GetToolBar();
        if (!byFrame) {
            // One page at first (no count in the profile); the button shows two.
            EXPECT_EQ(preview->GetPagesShown(), 1u);
            UiTest::Click(bar->GetDlgItem(AFX_ID_PREVIEW_NUMPAGE), CPoint(3, 3));
            EXPECT_EQ(preview->GetPagesShown(), 2u);
            EXPECT_EQ(m_app->m_nNumPreviewPages, 2u);
            UiTest::Click(bar->GetDlgItem(AFX_ID_PREVIEW_ZOOMIN), CPoint(3, 3));
            EXPECT_EQ(preview->GetZoomState(), 1);
            UiTest::Click(bar->GetDlgItem(AFX_ID_PREVIEW_CLOSE), CPoint(3, 3));
        } else {
            EXPECT_EQ(preview->GetPagesShown(), 2u);
            // During a preview the frame's close message ends only the preview; the frame itself
            // must still exist afterwards.
            m_frame->SendMessage(WM_CLOSE);
        }
        UiTest::ProcessEvents();
        EXPECT_TRUE(::IsWindow(m_frame->m_hWnd));
        EXPECT_FALSE(m_frame->IsPrintPreview());
        EXPECT_EQ(m_frame->GetActiveView(), m_view);
        EXPECT_TRUE(m_view->IsWindowVisible());
        EXPECT_TRUE(m_frame->m_bar.IsWindowVisible());
    }
    EXPECT_EQ(m_view->m_previewsEnded, 2);
    EXPECT_EQ(m_view->m_begun, m_view->m_ended);
    EXPECT_TRUE(MediaBoxes(File("closed.pdf")).empty());
    m_app->SaveStdProfileSettings();
    EXPECT_EQ(m_app->GetProfileInt("Settings", "PreviewPages", 0), 2u);
}

TEST_F(PrintTest, AViewThatRefusesThePreviewGetsItsFrameBackAtOnce) {
    ChoosePdfPrinter(File("refused.pdf"));
    m_view->m_refuse = TRUE;
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    UiTest::ProcessEvents();
    EXPECT_FALSE(m_frame->IsPrintPreview());
    EXPECT_EQ(m_frame->GetActiveView(), m_view);
    EXPECT_TRUE(m_view->IsWindowVisible());
    // The end of the preview is reported even though no job began, since that is the way the frame
    // gets its view back.
    EXPECT_EQ(m_view->m_previewsEnded, 1);
    EXPECT_EQ(m_view->m_begun, 0);
    EXPECT_EQ(m_view->m_ended, 0);
}

// A feature-pack frame: its docking pane makes way for the preview and comes back after it.
class PanedSheetFrame : public CFrameWndEx {
    DECLARE_DYNCREATE(PanedSheetFrame)
public:
    CDockablePane m_pane;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWndEx::OnCreate(cs) == -1)
            return -1;
        // The frame has to allow docking before the pane is docked, and the pane needs its own
        // permission too, which here is for the left side only.
        EnableDocking(CBRS_ALIGN_ANY);
        if (!m_pane.Create("Order", this, CRect(0, 0, 140, 300), TRUE, 4321,
                           WS_CHILD | WS_VISIBLE | CBRS_LEFT, AFX_CBRS_REGULAR_TABS,
                           AFX_DEFAULT_DOCKING_PANE_STYLE))
            return -1;
        m_pane.EnableDocking(CBRS_ALIGN_LEFT);
        DockPane(&m_pane);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(PanedSheetFrame, CFrameWndEx)
BEGIN_MESSAGE_MAP(PanedSheetFrame, CFrameWndEx)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(PrintPreviewPanesTest, ADockingPaneHidesDuringThePreviewAndComesBack) {
    ScopedSettingsFolder settings;
    QTemporaryDir dir;
    CWinAppEx app;
    app.m_pszAppName = "PanedPrint";
    HINSTANCE library = LoadLibrary("sampleres");
    AfxSetResourceHandle(library);
    app.AddDocTemplate(new CSingleDocTemplate(IDR_SKETCH, RUNTIME_CLASS(SheetDoc),
                                              RUNTIME_CLASS(PanedSheetFrame), RUNTIME_CLASS(SheetView)));
    app.OnFileNew();
    auto* frame = static_cast<PanedSheetFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(20, 20, 800, 600);
    frame->ShowWindow(SW_SHOW);
    CView* view = frame->GetActiveView();
    app.SelectPrinter(
        MakeDeviceNames("PDF", "PDF file", QDir(dir.path()).filePath("p.pdf").toLocal8Bit().constData()),
        MakeDeviceMode(DMPAPER_A4, DMORIENT_PORTRAIT, 300));
    UiTest::ProcessEvents();
    // Makes sure the pane really was visible, otherwise finding it hidden during the preview would
    // prove nothing.
    ASSERT_TRUE(frame->m_pane.IsVisible());

    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    UiTest::ProcessEvents();
    CPreviewView* preview = PreviewOf(frame);
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(frame->m_pane.IsVisible());
    CRect client, shown;
    frame->GetClientRect(&client);
    preview->GetWindowRect(&shown);
    frame->ScreenToClient(&shown);
    // The pane had its place at the left, so a preview reaching from 0 to the client's right edge
    // shows that its space was given up and not just left blank.
    EXPECT_EQ(shown.left, 0);
    EXPECT_EQ(shown.right, client.right);

    frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    UiTest::ProcessEvents();
    EXPECT_FALSE(frame->IsPrintPreview());
    EXPECT_TRUE(frame->m_pane.IsVisible());
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_TRUE(view->IsWindowVisible());

    // The same order as in the fixture's TearDown: the frame goes while the application and the
    // library are still there.
    frame->DestroyWindow();
    UiTest::ProcessEvents();
    AfxSetResourceHandle(AfxGetInstanceHandle());
    FreeLibrary(library);
}

// ---- the sample ----

TEST_F(SketchTest, TheSamplePrintsItsSketchAndPreviewsItFromItsBar) {
    UiTest::MessageBoxes boxes;
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath("sketch.pdf");
    m_app->SelectPrinter(MakeDeviceNames("PDF", "PDF file", pdf.toLocal8Bit().constData()),
                         MakeDeviceMode(DMPAPER_A4, DMORIENT_PORTRAIT, 300));
    m_doc->AddPoint(CPoint(10, 10));
    m_doc->AddPoint(CPoint(300, 200));
    UiTest::ProcessEvents();
    // Taken after the pending events are handled, so that repaints caused by the two new points
    // are not counted as printing.
    const int paints = m_view->m_paints;
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    // One page: the sketch's length is not known, so the view prints the first.
    EXPECT_EQ(m_view->m_paints, paints + 1);
    EXPECT_EQ(MediaBoxes(pdf).size(), 1u);
    // The text after the check is evaluated only when the check fails, and then the list has a
    // first entry to show.
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front().GetString();

    UiTest::Click(m_frame->m_commandBar.GetDlgItem(ID_FILE_PRINT_PREVIEW), CPoint(3, 3));
    UiTest::ProcessEvents();
    ASSERT_TRUE(m_frame->IsPrintPreview());
    CPreviewView* preview = PreviewOf(m_frame);
    ASSERT_NE(preview, nullptr);
    // Page 2 turns out not to exist: the preview stays on page 1, with no next page.
    m_frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    UiTest::ProcessEvents();
    UiTest::ProcessEvents();
    // The sketch sets no last page, so a second page can be ruled out only by trying it; the
    // preview then returns to page 1 and disables the button.
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    EXPECT_FALSE(preview->GetToolBar()->GetDlgItem(AFX_ID_PREVIEW_NEXT)->IsWindowEnabled());
    m_frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    UiTest::ProcessEvents();
    EXPECT_FALSE(m_frame->IsPrintPreview());
    EXPECT_EQ(m_frame->GetActiveView(), m_view);
    EXPECT_TRUE(m_frame->m_commandBar.IsWindowVisible());
}

} // namespace print_test
