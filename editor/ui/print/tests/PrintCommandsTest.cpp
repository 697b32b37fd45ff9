// The view's print and preview commands over a real design: the selection put aside and handed
// back (also as its top-most group, and not over a newer selection), the preview started with the
// editor's preview view and ended by its close or print buttons, the print options dialog opened
// again when a preview it started closes without printing, message 61705 when no preview can
// start, and a print job on the PDF file printer that writes its pages.
#include "editor/ui/print/EmbedPreviewView.h"
#include "editor/ui/print/tests/PrintUiTestSupport.h"
#include "editor/ui/view/tests/EditStepFixture.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/printing/PreviewView.h"
#include "platform/ui/printing/PrintDialog.h"
#include "platform/ui/testing/UiTest.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using printuitest::CPrintTestApp;
using printuitest::ScopedSettingsFolder;
using printuitest::WhenTitledShows;

// A class the framework can make that is no preview view.
class CNotAPreview : public CObject {
    DECLARE_DYNCREATE(CNotAPreview)
};
IMPLEMENT_DYNCREATE(CNotAPreview, CObject)

// The recording seam with the program's preview view and the printer turn recorded.
class CPrintCommandsFrame : public CRecordingViewFrame {
public:
    // Starts as the real preview view. A test may swap in another class before it calls
    // OnFilePrintPreview, which is how a preview that cannot start is staged.
    const CRuntimeClass* previewClass = RUNTIME_CLASS(CEmbedPreviewView);
    int printImageType = 0;
    const CRuntimeClass* GetPreviewViewClass() override { return previewClass; }
    // Only leaves its name in calls, which Called searches later.
    void AdjustPrintOrientation() override { calls.push_back("AdjustPrintOrientation"); }
    CPrintSettings GetPrintSettings() override {
        CPrintSettings settings;
        settings.nType = printType;
        settings.nImageType = printImageType;
        return settings;
    }
};

// What an update handler said of enabling.
struct EnableProbe : CCmdUI {
    // Starts at -1 so that a handler which never calls Enable is noticed: -1 is not FALSE, so the
    // probe counts as enabled and fails where disabling is expected.
    BOOL enabled = -1;
    void Enable(BOOL on) override { enabled = on; }
};

// Builds a DEVNAMES block: the header, then three null-terminated strings end to end, each found
// by its offset from the block's start. With an empty output the strings start at H, H + 4 and H +
// 13, where H is the header size, and the block is H + 14 bytes long. It comes back unlocked and
// is not freed here.
HGLOBAL PdfNames(const std::string& output) {
    const char driver[] = "PDF", device[] = "PDF file";
    // The terminators count: sizeof includes them for the two arrays, and the output needs the +
    // 1. That way the copies below bring their own ending zeros.
    const size_t a = sizeof driver, b = sizeof device, c = output.size() + 1;
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVNAMES) + a + b + c);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    auto* names = reinterpret_cast<DEVNAMES*>(bytes);
    names->wDriverOffset = WORD(sizeof(DEVNAMES));
    names->wDeviceOffset = WORD(sizeof(DEVNAMES) + a);
    names->wOutputOffset = WORD(sizeof(DEVNAMES) + a + b);
    std::memcpy(bytes + names->wDriverOffset, driver, a);
    std::memcpy(bytes + names->wDeviceOffset, device, b);
    std::memcpy(bytes + names->wOutputOffset, output.c_str(), c);
    GlobalUnlock(block);
    return block;
}

// Describes the paper for the same printer: one copy of an upright A4 page at 150 dots per inch.
// The device name matches the one in PdfNames.
HGLOBAL PdfMode() {
    DEVMODE mode{};
    std::strcpy(mode.dmDeviceName, "PDF file");
    mode.dmSize = WORD(sizeof(DEVMODE));
    // A DEVMODE member counts only if its flag is set here, so a new setting below needs its flag
    // as well.
    mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY | DM_COPIES;
    mode.dmPaperSize = DMPAPER_A4;
    mode.dmOrientation = DMORIENT_PORTRAIT;
    mode.dmPrintQuality = 150;
    mode.dmCopies = 1;
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODE));
    std::memcpy(GlobalLock(block), &mode, sizeof mode);
    GlobalUnlock(block);
    return block;
}

// Puts the recording frame and the test application around the base fixture's view, window and
// document, and undoes this in TearDown before the base goes.
class PrintCommandsTest : public EditStepFixture {
protected:
    // Declared before printApp so that the settings folder is redirected before the application is
    // constructed, and put back only after it is destroyed.
    ScopedSettingsFolder settings;
    CPrintTestApp printApp;
    CPrintCommandsFrame printFrame;
    QTemporaryDir dir;

    void SetUp() override {
        // The base comes first because the lines below use its view and window.
        EditStepFixture::SetUp();
        view->SetViewFrame(&printFrame);
        printApp.m_pMainWnd = window;
        printApp.SelectPrinter(PdfNames(""), PdfMode());
        window->SetActiveView(view);
    }
    void TearDown() override {
        // A test that stopped at a failed ASSERT can leave its preview open. It is closed here
        // while the frame and the application are still attached, and the queued events are run
        // before either is detached.
        if (window && window->IsPrintPreview())
            window->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
        UiTest::ProcessEvents();
        printApp.m_pMainWnd = nullptr;
        // printFrame is destroyed before the base fixture's own members, so the view must not keep
        // pointing at it.
        view->SetViewFrame(&frame);
        EditStepFixture::TearDown();
    }
    // Keeps the order of the list, so comparing with it checks the order of selection as well as
    // the members.
    std::vector<CEmbObj*> Selected() const {
        std::vector<CEmbObj*> list;
        for (POSITION pos = view->m_SelectList.GetHeadPosition(); pos;)
            list.push_back(static_cast<CEmbObj*>(view->m_SelectList.GetNext(pos)));
        return list;
    }
    std::vector<DWORD> Points() const {
        std::vector<DWORD> points;
        for (INT_PTR i = 0; i < view->m_SelectPointArray.GetSize(); ++i)
            points.push_back(view->m_SelectPointArray[i]);
        return points;
    }
    // Matches a whole entry, argument included, as in "StopStitchSimulation keep". It says nothing
    // of how often or in what order calls came.
    bool Called(const std::string& call) const {
        return std::find(printFrame.calls.begin(), printFrame.calls.end(), call) != printFrame.calls.end();
    }
    // Two stitch objects selected, the second in point editing with three points selected.
    void SelectTwoWithPoints(CEmbObj*& first, CEmbObj*& second) {
        first = Stitches(0, 0);
        second = Stitches(500, 0, kRed);
        view->AddToSelection(first, FALSE);
        view->AddToSelection(second, FALSE);
        // Set before the points are selected, since they belong to this object.
        view->m_pEditObj = second;
        // Picked as 3, 1, 2, while ExpectTwoWithPoints wants 1, 2, 3: the points are compared in
        // ascending order, not in the order of picking.
        for (int point : {3, 1, 2})
            view->SelectPoint(point, TRUE);
    }
    // The end state shared by the tests that start with SelectTwoWithPoints: both objects in their
    // old order, the edited object, its points, and the printing flag off.
    void ExpectTwoWithPoints(CEmbObj* first, CEmbObj* second) {
        EXPECT_EQ(Selected(), (std::vector<CEmbObj*>{first, second}));
        EXPECT_EQ(view->m_pEditObj, second);
        EXPECT_EQ(Points(), (std::vector<DWORD>{1, 2, 3}));
        EXPECT_FALSE(view->m_bPrinting);
    }
};

TEST_F(PrintCommandsTest, SelectionPutAsideComesBackAsItWas) {
    CEmbObj *first = nullptr, *second = nullptr;
    SelectTwoWithPoints(first, second);
    view->SaveSelectionForPrinting();
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(view->m_pEditObj, nullptr);
    EXPECT_TRUE(Points().empty());
    EXPECT_TRUE(view->m_bPrinting);
    EXPECT_EQ(view->m_nPrintBitmap1, -1);
    view->RestoreSelectionAfterPrinting();
    ExpectTwoWithPoints(first, second);
    // Restoring also empties the list of what was put aside, so nothing old is left for the next
    // print.
    EXPECT_TRUE(view->m_PrintSelectList.IsEmpty());
}

TEST_F(PrintCommandsTest, AGroupedObjectComesBackAsItsGroupAndANewerSelectionStays) {
    CEmbObj* member = Stitches(0, 0);
    CEmbObj* partner = Stitches(300, 0);
    CEmbObj* loose = Stitches(600, 0);
    Group({member, partner});
    // Only one member is selected, yet the restored selection holds its partner too, because the
    // object comes back as its whole group.
    view->AddToSelection(member, FALSE);
    view->SaveSelectionForPrinting();
    view->RestoreSelectionAfterPrinting();
    EXPECT_EQ(Selected(), (std::vector<CEmbObj*>{member, partner}));

    view->ClearSelection();
    view->AddToSelection(member, FALSE);
    view->SaveSelectionForPrinting();
    // Selected while the member is still put aside. Restoring must then leave this selection
    // alone, but still drop the saved list and end the printing state.
    view->AddToSelection(loose, FALSE);
    view->RestoreSelectionAfterPrinting();
    EXPECT_EQ(Selected(), (std::vector<CEmbObj*>{loose}));
    EXPECT_TRUE(view->m_PrintSelectList.IsEmpty());
    EXPECT_FALSE(view->m_bPrinting);
}

TEST_F(PrintCommandsTest, PreviewHoldsTheSelectionAsideUntilItsCloseButton) {
    CEmbObj *first = nullptr, *second = nullptr;
    SelectTwoWithPoints(first, second);
    view->OnFilePrintPreview();
    ASSERT_TRUE(window->IsPrintPreview());
    EXPECT_TRUE(window->GetActiveView() && window->GetActiveView()->IsKindOf(RUNTIME_CLASS(CEmbedPreviewView)));
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(view->m_bPrinting);
    EXPECT_TRUE(Called("ClearSewingOrderSelection"));
    EXPECT_TRUE(Called("StopStitchSimulation keep"));
    EXPECT_TRUE(Called("AdjustPrintOrientation"));
    window->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    UiTest::ProcessEvents();
    EXPECT_FALSE(window->IsPrintPreview());
    ExpectTwoWithPoints(first, second);
    // No message was shown, unlike when a preview fails to start.
    EXPECT_TRUE(printFrame.messages.empty());
}

TEST_F(PrintCommandsTest, ClosingAPreviewOfThePrintOptionsOpensThemAgain) {
    Stitches(0, 0);
    for (BOOL fromOptions : {TRUE, FALSE}) {
        // The application outlives both rounds, so the counter is reset. With the note set,
        // closing sends one print options command; without it, none. In both rounds the note is
        // clear afterwards.
        printApp.m_nSetupCommands = 0;
        printApp.m_bReopen = fromOptions;
        view->OnFilePrintPreview();
        ASSERT_TRUE(window->IsPrintPreview());
        window->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
        UiTest::ProcessEvents();
        EXPECT_EQ(printApp.m_nSetupCommands, fromOptions ? 1 : 0) << fromOptions;
        EXPECT_FALSE(printApp.m_bReopen);
    }
}

TEST_F(PrintCommandsTest, ThePreviewsPrintButtonPrintsThroughTheMainWindowAndLeavesTheNoteToThePrintJob) {
    CEmbObj* object = Stitches(0, 0);
    view->AddToSelection(object, FALSE);
    printApp.m_bReopen = TRUE;
    view->OnFilePrintPreview();
    ASSERT_TRUE(window->IsPrintPreview());
    bool printDialogShown = false, asideMeanwhile = false;
    // Armed before the button is pressed: the print dialog runs its own modal loop, and the timer
    // inside this object is what answers it from there. Cancelling ends the job without printing.
    WhenTitledShows cancel("Print", [&](CWnd* dialog) {
        printDialogShown = true;
        // Read while the dialog is up, to show that the selection stays aside from the preview
        // into the print job.
        asideMeanwhile = view->m_SelectList.IsEmpty() && view->m_bPrinting;
        dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    window->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PRINT, 0);
    UiTest::ProcessEvents();
    EXPECT_FALSE(window->IsPrintPreview());
    EXPECT_TRUE(printDialogShown);
    EXPECT_TRUE(asideMeanwhile);
    EXPECT_EQ(view->m_SelectList.GetCount(), 1);
    // Either the command has already run (1 + 0) or the note is still waiting (0 + 1). A sum of 0
    // would mean the note was lost, and 2 that it was used and kept.
    EXPECT_FALSE(view->m_bPrinting);
    // The preview did not take the note: the print job it handed over decides.
    EXPECT_EQ(printApp.m_nSetupCommands + (printApp.m_bReopen ? 1 : 0), 1);
}

TEST_F(PrintCommandsTest, APreviewThatCannotStartSaysSoAndGivesTheSelectionBack) {
    CEmbObj *first = nullptr, *second = nullptr;
    SelectTwoWithPoints(first, second);
    // The framework can create this class, but the result is no preview view, so the start fails
    // and the selection has to come back without any close button.
    printFrame.previewClass = RUNTIME_CLASS(CNotAPreview);
    view->OnFilePrintPreview();
    EXPECT_FALSE(window->IsPrintPreview());
    EXPECT_EQ(printFrame.messages, (std::vector<UINT>{AFX_IDP_COMMAND_FAILURE}));
    ExpectTwoWithPoints(first, second);
}

TEST_F(PrintCommandsTest, UpdateNeedsSomethingToPrintAndAnIdleView) {
    struct Case {
        bool objects, image;
        int kind, imageKind;
        bool enabled;
    };
    // Kind 0 needs objects; an image alone is not enough. Kind 1 with image kind 0 needs the
    // image, and objects alone are not enough. Kind 1 with image kind 1 refuses the image alone
    // and accepts it together with objects.
    const Case cases[] = {
        {false, false, 0, 0, false}, {true, false, 0, 0, true},  {true, false, 1, 0, false},
        {false, true, 1, 0, true},   {false, true, 1, 1, false}, {true, true, 1, 1, true},
        {false, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Objects and image from the previous row are removed, so a row has just what it names.
        doc->DeleteContents();
        view->m_Image.Clear();
        if (c.objects)
            Stitches(0, 0);
        if (c.image) {
            QImage picture(20, 10, QImage::Format_RGB32);
            picture.fill(qRgb(0, 0, 255));
            view->m_Image.EnsureControl();
            ASSERT_EQ(view->m_Image.GetControl()->SetPicture(picture, 100, 100), CImagingControl::kOk);
        }
        printFrame.printType = c.kind;
        printFrame.printImageType = c.imageKind;
        for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
            EnableProbe probe;
            probe.m_nID = id;
            view->OnUpdateFilePrint(&probe);
            EXPECT_EQ(probe.enabled != FALSE, c.enabled) << c.objects << c.image << c.kind << c.imageKind << " " << id;
        }
    }
    // A drawing under way disables both.
    Stitches(0, 0);
    // An object with kind 0 meets the need of the second row, so the split mode is what disables
    // the command here.
    printFrame.printType = 0;
    view->m_bSplitMode = TRUE;
    EnableProbe probe;
    view->OnUpdateFilePrint(&probe);
    EXPECT_FALSE(probe.enabled);
    view->m_bSplitMode = FALSE;
}

TEST_F(PrintCommandsTest, PrintCommandWritesThePagesAndGivesTheSelectionBack) {
    CEmbObj *first = nullptr, *second = nullptr;
    SelectTwoWithPoints(first, second);
    const std::string pdf = dir.filePath("sheet.pdf").toStdString();
    // Replaces the printer from SetUp, whose output name was empty, with one that names the file
    // to write.
    printApp.SelectPrinter(PdfNames(pdf), PdfMode());
    // Any part other than -1 would do: the check at the end wants printing to leave -1 here.
    doc->m_nCurrentPart = 2;
    bool selectionAsideMeanwhile = false;
    // The framework's print dialog: pages 1 to 2.
    WhenTitledShows answer("Print", [&](CWnd* dialog) {
        selectionAsideMeanwhile = Selected().empty() && view->m_bPrinting;
        // Chooses the page range button, so that the two page numbers set next apply.
        dialog->CheckRadioButton(rad1, rad3, rad3);
        dialog->SetDlgItemText(0x0480, "1"); // edt1, the first page
        dialog->SetDlgItemText(edt2, "2");
        dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    // Returns after the dialog has been answered and the job has ended, so the file can be read
    // straight away.
    view->OnFilePrint();
    EXPECT_TRUE(selectionAsideMeanwhile);
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The character after "/Page" keeps the page tree's "/Type /Pages" from being counted; a
    // newline, a return or a space may stand there.
    EXPECT_GE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    ExpectTwoWithPoints(first, second);
    EXPECT_EQ(doc->m_nCurrentPart, -1);
    EXPECT_TRUE(Called("StopStitchSimulation keep"));
    EXPECT_TRUE(Called("AdjustPrintOrientation"));
    EXPECT_TRUE(Called("OnSelectionChanged"));
}

} // namespace
