// The print options dialog on the editor's template: the kind offered first, the options that
// follow the kind and the size, the action buttons, the window rectangle kept in the profile, and
// the image offsets handed to the position dialog (negated on the mirrored page).
#include "editor/ui/print/EmbPrintDialog.h"
#include "editor/ui/print/tests/PrintUiTestSupport.h"
#include "editor/ui/view/tests/EditStepFixture.h"

#include "platform/imaging/ImagingControl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using printuitest::CPrintTestApp;
using printuitest::ScopedSettingsFolder;
using printuitest::WhenTitledShows;

// The dialog with the design's stitch bounds, the paper and the position dialog given by the test.
class CTestPrintDialog : public CEmbPrintDialog {
public:
    using CEmbPrintDialog::CEmbPrintDialog;
    // An empty rectangle stands for a design without stitches, so a test that needs stitches has
    // to set one before it runs the dialog.
    CRect designRect{0, 0, 0, 0};
    INT_PTR positionResult = IDCANCEL;
    // The "In" values record what the print dialog handed over, and the "Out" values are what the
    // position dialog gives back when it is confirmed.
    int positionInX = 0, positionInY = 0, positionOutX = 0, positionOutY = 0;

protected:
    CRect GetDesignRect() override { return designRect; }
    CSize GetPrinterPaperSize() override { return CSize(210, 297); }
    // The offsets are passed by reference. They are written only for IDOK, so a cancelled position
    // dialog leaves the caller's numbers as they were.
    INT_PTR RunImagePositionDialog(int& offsetX, int& offsetY) override {
        positionInX = offsetX;
        positionInY = offsetY;
        if (positionResult == IDOK) {
            offsetX = positionOutX;
            offsetY = positionOutY;
        }
        return positionResult;
    }
};

class EmbPrintDialogTest : public EditStepFixture {
protected:
    // Declared before the application object, so it is constructed first and destroyed last: the
    // settings folder outlives the application that is used with it.
    ScopedSettingsFolder settings;
    CPrintTestApp printApp;

    void TearDown() override {
        // Handles the events still waiting from the closed dialog before the base fixture takes
        // down the view.
        UiTest::ProcessEvents();
        EditStepFixture::TearDown();
    }
    void GivePicture() {
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 255));
        // The control that holds the picture must exist before SetPicture can be called on it.
        view->m_Image.EnsureControl();
        ASSERT_EQ(view->m_Image.GetControl()->SetPicture(picture, 100, 100), CImagingControl::kOk);
        ASSERT_FALSE(view->m_Image.IsEmpty());
    }
    // Runs the dialog as the application does; the action runs once it shows.
    INT_PTR Run(CTestPrintDialog& dialog, std::function<void(CWnd*)> action) {
        // This flag makes the print dialog take its layout from the template named in the two
        // fields that follow, here the editor's own.
        dialog.m_pd.Flags |= PD_ENABLESETUPTEMPLATE;
        dialog.m_pd.hInstance = AfxGetResourceHandle();
        dialog.m_pd.lpSetupTemplateName = MAKEINTRESOURCE(CEmbPrintDialog::IDD);
        // DoPrintDialog is modal and returns only after the dialog has closed, so the action must
        // be registered beforehand. For the same reason each action has to end by closing the
        // dialog.
        WhenTitledShows shown("Print Options", std::move(action));
        return printApp.DoPrintDialog(&dialog);
    }
    static void Click(CWnd* dialog, int id) {
        CWnd* control = dialog->GetDlgItem(id);
        ASSERT_NE(control, nullptr) << id;
        // Sends the dialog the notification that a real click would cause. It goes past the button
        // itself, so it does not depend on the button being enabled.
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(control->m_hWnd));
    }
    // A control that does not exist counts as disabled, so a wrong id cannot pass for a live
    // option.
    static bool Enabled(CWnd* dialog, int id) {
        CWnd* control = dialog->GetDlgItem(id);
        return control && control->IsWindowEnabled();
    }
};

TEST_F(EmbPrintDialogTest, OpensWithAKindThatHasSomethingToPrint) {
    struct Case {
        const char* name;
        bool stitches, image;
        int kind, imageType;
        // The kind is 0 for the design page and 1 for the image page; image type 1 adds the design
        // box. A choice that cannot be printed is replaced as the dialog opens: kind 0 becomes 1
        // when there is only an image, and type 1 becomes 0 when there are no stitches for the
        // box.
        int kindAfter, imageTypeAfter;
        bool imageKindEnabled, boxTypeEnabled;
    };
    const Case cases[] = {
        {"image without stitches", false, true, 0, 0, 1, 0, true, false},
        {"stitches without image", true, false, 1, 0, 0, 0, false, false},
        {"image page with box but no stitches", false, true, 1, 1, 1, 0, true, false},
        {"image page with box and stitches", true, true, 1, 1, 1, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is shared by the cases, so the picture of the one before must go first.
        view->m_Image.Clear();
        if (c.image)
            GivePicture();
        CTestPrintDialog dialog(view);
        if (c.stitches)
            dialog.designRect = CRect(100, 100, 400, 300);
        dialog.m_nPrintType = c.kind;
        dialog.m_nImageType = c.imageType;
        // The controls exist only while the dialog runs. Their states are copied into locals here
        // and compared after it has closed.
        bool imageKind = false, boxType = false, printable = false;
        Run(dialog, [&](CWnd* shown) {
            imageKind = Enabled(shown, CEmbPrintDialog::IDC_KIND_IMAGE);
            boxType = Enabled(shown, CEmbPrintDialog::IDC_IMAGE_WITH_BOX);
            printable = Enabled(shown, CEmbPrintDialog::IDC_PRINT);
            shown->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(dialog.m_nPrintType, c.kindAfter);
        EXPECT_EQ(dialog.m_nImageType, c.imageTypeAfter);
        EXPECT_EQ(imageKind, c.imageKindEnabled);
        EXPECT_EQ(boxType, c.boxTypeEnabled);
        EXPECT_TRUE(printable);
        // The image page has the picture to print.
        EXPECT_EQ(!dialog.m_rcImage.IsRectEmpty(), c.kindAfter == 1);
    }
}

// Each greyed option names its cause in its tip; a live one has none.
TEST_F(EmbPrintDialogTest, EachGreyedOptionSaysWhyInItsTip) {
    using D = CEmbPrintDialog;
    struct Case {
        const char* state;
        bool stitches, image;
        int kind;
        // These controls are clicked in this order before the tips are read, so a case can
        // describe a state that is reached only through the dialog.
        std::vector<int> clicks;
        // Pairs a control with the id of its reason string; 0 means that the control is live.
        std::vector<std::pair<int, UINT>> tips;
    };
    // One control can be grey for different causes. The axes give 9757 at first, 9744 once the
    // reduced size is chosen, and 0 after the design box is clicked. Each case lists only the
    // controls that matter to it.
    const Case cases[] = {
        {"stitches, no image",
         true,
         false,
         0,
         {},
         {{D::IDC_PRINT, 0},
          {D::IDC_ACTUAL_SIZE, 0},
          {D::IDC_WITH_IMAGE, 9742},
          {D::IDC_KIND_IMAGE, 9753},
          {D::IDC_KIND_IMAGE_LABEL, 9753},
          {D::IDC_IMAGE_ALONE, 9741},
          {D::IDC_IMAGE_POSITION, 9741},
          {D::IDC_MIRROR, 9741},
          {D::IDC_REALISTIC_SETTINGS, 9749},
          {D::IDC_AXES, 9757},
          {D::IDC_MARK, 9757},
          {D::IDC_PART_BORDERS, 9746},
          {D::IDC_DESIGN_BOX, 0}}},
        {"reduced",
         true,
         false,
         0,
         {D::IDC_REDUCED},
         {{D::IDC_DESIGN_BOX, 9744}, {D::IDC_TWO_PAGES, 9747}, {D::IDC_AXES, 9744}}},
        {"realistic, with a box",
         true,
         false,
         0,
         {D::IDC_REALISTIC, D::IDC_DESIGN_BOX},
         {{D::IDC_REALISTIC_SETTINGS, 0}, {D::IDC_AXES, 0}}},
        {"an image without stitches",
         false,
         true,
         1,
         {},
         {{D::IDC_PRINT, 0},
          {D::IDC_KIND_DESIGN, 9752},
          {D::IDC_KIND_DESIGN_LABEL, 9752},
          {D::IDC_ACTUAL_SIZE, 9740},
          {D::IDC_NORMAL, 9740},
          {D::IDC_WITH_IMAGE, 9740},
          {D::IDC_IMAGE_WITH_BOX, 9750},
          {D::IDC_MIRROR, 0}}},
        {"an image with a design box",
         true,
         true,
         1,
         {D::IDC_IMAGE_WITH_BOX},
         {{D::IDC_PRINT, 0}, {D::IDC_MIRROR, 9751}, {D::IDC_KIND_DESIGN, 0}}},
        {"nothing", false, false, 0, {}, {{D::IDC_PRINT, 9754}, {D::IDC_PREVIEW, 9754}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        view->m_Image.Clear();
        if (c.image)
            GivePicture();
        CTestPrintDialog dialog(view);
        if (c.stitches)
            dialog.designRect = CRect(100, 100, 400, 300);
        dialog.m_nPrintType = c.kind;
        Run(dialog, [&](CWnd* shown) {
            for (const int id : c.clicks)
                Click(shown, id);
            // The reasons are looked up by the control's window, so this has to happen before the
            // dialog is cancelled.
            for (const auto& [id, why] : c.tips) {
                EXPECT_EQ(Enabled(shown, id), why == 0) << id;
                EXPECT_EQ(dialog.m_Greyed.Why(shown->GetDlgItem(id)), why) << id;
            }
            shown->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
    }
}

TEST_F(EmbPrintDialogTest, ReducedSizeDisablesTheBoxOptionsButKeepsThem) {
    CTestPrintDialog dialog(view);
    dialog.designRect = CRect(100, 100, 400, 300);
    dialog.m_bAreaBoxAxes = 1;
    dialog.m_bSnowman = 1;
    // Each flag starts as the opposite of what is expected, so the test also fails if the action
    // never runs.
    bool before = false, reduced = true, markReduced = true, after = false;
    Run(dialog, [&](CWnd* shown) {
        before = Enabled(shown, CEmbPrintDialog::IDC_DESIGN_BOX) && Enabled(shown, CEmbPrintDialog::IDC_MARK);
        Click(shown, CEmbPrintDialog::IDC_REDUCED);
        reduced = Enabled(shown, CEmbPrintDialog::IDC_DESIGN_BOX);
        // With "or", one live control is enough to make this true; the expected false proves that
        // both are grey.
        markReduced = Enabled(shown, CEmbPrintDialog::IDC_MARK) || Enabled(shown, CEmbPrintDialog::IDC_TWO_PAGES);
        Click(shown, CEmbPrintDialog::IDC_ACTUAL_SIZE);
        // Coming back to the actual size must make both options live and also find the mark still
        // checked: greying may not clear a choice.
        after = Enabled(shown, CEmbPrintDialog::IDC_DESIGN_BOX) && Enabled(shown, CEmbPrintDialog::IDC_MARK) &&
                shown->IsDlgButtonChecked(CEmbPrintDialog::IDC_MARK) == BST_CHECKED;
        shown->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(before);
    EXPECT_FALSE(reduced);
    EXPECT_FALSE(markReduced);
    EXPECT_TRUE(after);
    EXPECT_EQ(dialog.m_bAreaBoxAxes, 1);
    EXPECT_EQ(dialog.m_bSnowman, 1);
    EXPECT_EQ(dialog.m_bActualSize, 1);
}

TEST_F(EmbPrintDialogTest, TheActionButtonsCloseWithOkAndSayWhatToStart) {
    struct Case {
        int button;
        // 1 starts printing, 2 the preview, and 0 only accepts the options.
        int action;
    };
    const Case cases[] = {{CEmbPrintDialog::IDC_PRINT, 1}, {CEmbPrintDialog::IDC_PREVIEW, 2}, {IDOK, 0}};
    for (const Case& c : cases) {
        CTestPrintDialog dialog(view);
        dialog.designRect = CRect(100, 100, 400, 300);
        const INT_PTR result = Run(dialog, [&](CWnd* shown) {
            // OK is sent as a plain command, without looking up a button with that id. The other
            // two go through Click.
            if (c.button == IDOK)
                shown->SendMessage(WM_COMMAND, IDOK, 0);
            else
                Click(shown, c.button);
        });
        EXPECT_EQ(result, IDOK) << c.button;
        // The dialog returns IDOK in all three cases, so its caller can tell them apart only by
        // m_nAction.
        EXPECT_EQ(dialog.m_nAction, c.action) << c.button;
    }
}

TEST_F(EmbPrintDialogTest, TheWindowRectangleIsKeptAndBroughtBackInsideTheWorkArea) {
    CRect shownAt;
    {
        // The inner block destroys the dialog before the profile is read, and the rectangle it had
        // on the screen becomes the reference for both cases.
        CTestPrintDialog dialog(view);
        Run(dialog, [&](CWnd* shown) {
            shown->GetWindowRect(&shownAt);
            shown->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
    }
    // The value is written even though the dialog was cancelled: left, top, right and bottom, each
    // padded to at least four digits.
    CString stored = AfxGetApp()->GetProfileString("Hoopdesk", "PrintSetupDlgRect", "");
    CString expected;
    expected.Format("%04d %04d %04d %04d", int(shownAt.left), int(shownAt.top), int(shownAt.right),
                    int(shownAt.bottom));
    EXPECT_EQ(stored, expected);

    CRect work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    struct Case {
        const char* name;
        CRect stored;
        // True when the stored size equals the dialog's own, so that the stored place is used
        // after being moved inside the work area.
        bool kept;
    };
    const int w = shownAt.Width(), h = shownAt.Height();
    // The first rectangle has the right size but hangs over the right and bottom edges. Writing w
    // - w / 2 keeps an odd width exact: 401 splits into 200 and 201. The second is 40 wider than
    // the dialog, so its place is not taken over.
    const Case cases[] = {
        {"past the right and bottom", CRect(work.right - w / 2, work.bottom - h / 3, work.right + w - w / 2,
                                           work.bottom + h - h / 3), true},
        {"another size", CRect(work.left + 10, work.top + 10, work.left + 10 + w + 40, work.top + 10 + h), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString text;
        text.Format("%04d %04d %04d %04d", int(c.stored.left), int(c.stored.top), int(c.stored.right),
                    int(c.stored.bottom));
        AfxGetApp()->WriteProfileString("Hoopdesk", "PrintSetupDlgRect", text);
        CTestPrintDialog dialog(view);
        CRect placed;
        Run(dialog, [&](CWnd* shown) {
            // Lets the placement finish before the rectangle is measured.
            UiTest::ProcessEvents();
            shown->GetWindowRect(&placed);
            shown->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(placed.Size(), shownAt.Size());
        if (c.kept) {
            // The dialog is moved only as far as needed: its right and bottom edges end up on
            // those of the work area, and its size stays the same.
            EXPECT_EQ(placed.right, work.right);
            EXPECT_EQ(placed.bottom, work.bottom);
        } else {
            EXPECT_NE(placed.TopLeft(), c.stored.TopLeft());
        }
    }
}

TEST_F(EmbPrintDialogTest, TheMirroredPageHandsThePositionDialogTheOffsetNegated) {
    GivePicture();
    struct Case {
        int imageType, mirror;
        INT_PTR result;
        int in, given, out;
    };
    // In and out as the dialog keeps them; "given" is what the position dialog sees and
    // returns (-200 when it is confirmed).
    const Case cases[] = {
        {0, 1, IDOK, 120, -120, 200},
        {0, 0, IDOK, 120, 120, -200},
        {0, 1, IDCANCEL, 120, -120, 120},
        {1, 1, IDOK, 120, 120, -200},
    };
    // On the mirrored page 120 is shown as -120, and the confirmed -200 is negated again and kept
    // as 200. Cancelling brings back the 120. In the last case the page has a design box, where
    // mirroring does not apply, so both numbers pass unchanged.
    for (const Case& c : cases) {
        CTestPrintDialog dialog(view);
        dialog.designRect = CRect(100, 100, 400, 300);
        // The position button is live only for the image page, so the kind has to be set before
        // the dialog opens.
        dialog.m_nPrintType = 1;
        dialog.m_nImageType = c.imageType;
        dialog.m_bFlipImage = c.mirror;
        dialog.m_nImageOffsetX = c.in;
        dialog.m_nImageOffsetY = 30;
        dialog.positionResult = c.result;
        dialog.positionOutX = -200;
        dialog.positionOutY = 70;
        bool positionEnabled = false;
        Run(dialog, [&](CWnd* shown) {
            positionEnabled = Enabled(shown, CEmbPrintDialog::IDC_IMAGE_POSITION);
            Click(shown, CEmbPrintDialog::IDC_IMAGE_POSITION);
            // The print dialog itself is cancelled, yet the new offsets remain: they are taken
            // over when the position dialog is confirmed.
            shown->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_TRUE(positionEnabled);
        EXPECT_EQ(dialog.positionInX, c.given) << c.imageType << c.mirror << c.result;
        // Mirroring turns only the horizontal direction, so the vertical offset is handed over as
        // 30 in each case.
        EXPECT_EQ(dialog.positionInY, 30);
        EXPECT_EQ(dialog.m_nImageOffsetX, c.out) << c.imageType << c.mirror << c.result;
        EXPECT_EQ(dialog.m_nImageOffsetY, c.result == IDOK ? 70 : 30);
    }
}

} // namespace
