/*
 * Runs the print dialog of the editor: the user picks a design or image page, sets its options and
 * leaves through print or preview. The choices live in members; the handlers change one and then
 * call UpdateControls, which sets the checks and greying again from those members. On an image
 * page UpdateImagePreview also keeps a DIB of the view's picture, which DrawPreview paints
 * together with the paper. The rectangles build on each other: the frame gives the square, and the
 * square's width is the scale for paper, picture and offsets. UpdateImagePreview has to run before
 * UpdateControls, because an empty m_rcImage greys the print and preview buttons.
 */
#include "editor/ui/print/EmbPrintDialog.h"

#include "editor/ui/controls/ButtonImages.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/document/WrkSheet.h"
#include "editor/ui/print/ImagePrintLayout.h"
#include "editor/ui/print/ImagePrintPosSetup.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/core/base/RectText.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// The two box buttons share OnBoxChoice, and the printer, paper and orientation controls of the
// common dialog share OnPrinterChanged, since each of them can change the paper rectangle.
BEGIN_MESSAGE_MAP(CEmbPrintDialog, CPrintDialog)
    ON_BN_CLICKED(IDC_ACTUAL_SIZE, &CEmbPrintDialog::OnActualSize)
    ON_BN_CLICKED(IDC_REDUCED, &CEmbPrintDialog::OnReduced)
    ON_BN_CLICKED(IDC_WITH_IMAGE, &CEmbPrintDialog::OnWithImage)
    ON_BN_CLICKED(IDC_DESIGN_BOX, &CEmbPrintDialog::OnDesignBox)
    ON_BN_CLICKED(IDC_AXES, &CEmbPrintDialog::OnBoxChoice)
    ON_BN_CLICKED(IDC_MARK, &CEmbPrintDialog::OnBoxChoice)
    ON_BN_CLICKED(IDC_TEMPLATE_GRID, &CEmbPrintDialog::OnTemplateGrid)
    ON_BN_CLICKED(IDC_PART_BORDERS, &CEmbPrintDialog::OnPartBorders)
    ON_BN_CLICKED(IDC_TWO_PAGES, &CEmbPrintDialog::OnTwoPages)
    ON_BN_CLICKED(IDC_NORMAL, &CEmbPrintDialog::OnNormal)
    ON_BN_CLICKED(IDC_REALISTIC, &CEmbPrintDialog::OnRealistic)
    ON_BN_CLICKED(IDC_KIND_DESIGN, &CEmbPrintDialog::OnKindDesign)
    ON_BN_CLICKED(IDC_KIND_IMAGE, &CEmbPrintDialog::OnKindImage)
    ON_BN_CLICKED(IDC_IMAGE_ALONE, &CEmbPrintDialog::OnImageAlone)
    ON_BN_CLICKED(IDC_IMAGE_WITH_BOX, &CEmbPrintDialog::OnImageWithBox)
    ON_BN_CLICKED(IDC_MIRROR, &CEmbPrintDialog::OnMirror)
    ON_BN_CLICKED(IDC_REALISTIC_SETTINGS, &CEmbPrintDialog::OnRealisticPrintSettings)
    ON_BN_CLICKED(IDC_IMAGE_POSITION, &CEmbPrintDialog::OnImagePrintPosition)
    ON_BN_CLICKED(rad1, &CEmbPrintDialog::OnPrinterChanged)
    ON_BN_CLICKED(rad2, &CEmbPrintDialog::OnPrinterChanged)
    ON_BN_CLICKED(psh2, &CEmbPrintDialog::OnPrinterChanged)
    ON_CBN_SELCHANGE(cmb1, &CEmbPrintDialog::OnPrinterChanged)
    ON_CBN_SELCHANGE(cmb2, &CEmbPrintDialog::OnPrinterChanged)
    ON_BN_CLICKED(IDC_PRINT, &CEmbPrintDialog::OnPrintButton)
    ON_BN_CLICKED(IDC_PREVIEW, &CEmbPrintDialog::OnPreviewButton)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_MESSAGE(kPlaceWindowMessage, &CEmbPrintDialog::OnPlaceWindow)
END_MESSAGE_MAP()

CEmbPrintDialog::CEmbPrintDialog(CHoopdeskView* view)
    : CPrintDialog(TRUE, PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE, nullptr), m_pView(view) {}

CEmbPrintDialog::~CEmbPrintDialog() {
    FreeImage();
}

// The handle is cleared after the release, so repeated calls are harmless; UpdateImagePreview and
// the destructor rely on that.
void CEmbPrintDialog::FreeImage() {
    if (m_hImageDIB)
        GlobalFree(m_hImageDIB);
    m_hImageDIB = nullptr;
}

// Without a view or document the result is an empty rectangle at the origin.
CRect CEmbPrintDialog::GetDesignRect() {
    CHoopdeskDoc* doc = m_pView ? m_pView->GetHoopdeskDoc() : nullptr;
    return doc ? doc->GetDesignStitchRect() : CRect(0, 0, 0, 0);
}

BOOL CEmbPrintDialog::HasImage() const {
    return m_pView && !m_pView->m_Image.IsEmpty();
}

BOOL CEmbPrintDialog::OnInitDialog() {
    CPrintDialog::OnInitDialog();
    if (m_AxesButton.SubclassDlgItem(IDC_AXES, this))
        SetButtonBitmap(&m_AxesButton, kAxesBitmap);
    if (m_MarkButton.SubclassDlgItem(IDC_MARK, this))
        SetButtonBitmap(&m_MarkButton, kMarkBitmap);
    if (m_Preview.SubclassDlgItem(IDC_PREVIEW_FRAME, this)) {
        m_Preview.GetClientRect(&m_rcFrame);
        // The preview control paints through this callback, which uses the dialog's members, so
        // the rectangles and the DIB must be kept current for whenever a paint arrives.
        m_Preview.m_Paint = [this](CDC* dc) { DrawPreview(dc); };
    }
    // Must come before UpdateImagePreview and UpdatePaperRect, which both take their scale from
    // the width of this square.
    m_rcSquare = ImageLayoutSquare(m_rcFrame);
    m_rcDesign = GetDesignRect();

    // Only a kind that has something to print is offered first.
    if (m_nPrintType == 1 && !HasImage())
        m_nPrintType = 0;
    else if (m_nPrintType == 0 && !HasStitches() && HasImage())
        m_nPrintType = 1;
    // The image page with the design box needs stitches; without them the choice falls back to the
    // image alone, so that the page can still be printed.
    if (m_nPrintType == 1 && !HasStitches())
        m_nImageType = 0;

    if (m_nPrintType == 1) {
        UpdateImagePreview();
    } else {
        FreeImage();
        m_rcImage.SetRectEmpty();
        m_rcImagePreview.SetRectEmpty();
    }
    UpdatePaperRect();
    UpdateControls();
    // Posted rather than called, so the stored position is applied only after initialisation has
    // returned and messages are dispatched again.
    PostMessage(kPlaceWindowMessage, 0, 0);
    return TRUE;
}

LRESULT CEmbPrintDialog::OnPlaceWindow(WPARAM, LPARAM) {
    PlaceFromProfile();
    return 0;
}

void CEmbPrintDialog::PlaceFromProfile() {
    CWinApp* app = AfxGetApp();
    const CString stored = app ? app->GetProfileString(kSection, kRectKey, "") : CString();
    // Any text but the empty one places the dialog; a shorter one reads as zeros where it ends.
    const std::optional<CRect> read = RectText::Parse(stored, RectText::Layout::LeadingNumbers);
    if (!read) {
        CenterWindow();
        return;
    }
    CRect rect = *read;
    // Puts the edges in order, so that the comparisons with the work area and the size test below
    // work on a true left, top, right and bottom.
    rect.NormalizeRect();
    CRect work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // The right and bottom edges are corrected first and the left and top last, so a rectangle
    // larger than the work area ends with its top left corner visible. With a work area 1920 wide,
    // a stored rectangle from 1700 to 2200 moves by -280 and lies from 1420 to 1920.
    if (rect.right > work.right)
        rect.OffsetRect(work.right - rect.right, 0);
    if (rect.bottom > work.bottom)
        rect.OffsetRect(0, work.bottom - rect.bottom);
    if (rect.left < work.left)
        rect.OffsetRect(work.left - rect.left, 0);
    if (rect.top < work.top)
        rect.OffsetRect(0, work.top - rect.top);
    // The shifts above keep the size, so this still compares the stored size. On a mismatch the
    // current rectangle is used and the dialog stays where it is.
    CRect current;
    GetWindowRect(&current);
    // A rectangle of another size than the dialog's was stored by another layout: not used.
    if (rect.Width() != current.Width() || rect.Height() != current.Height())
        rect = current;
    MoveWindow(&rect, TRUE);
}

// Greys or enables a control and hands over the string that explains the greying. Callers pass the
// string whether or not the control ends up enabled.
void CEmbPrintDialog::Enable(int id, BOOL enable, UINT whyId) {
    m_Greyed.Enable(GetDlgItem(id), enable, whyId);
}

// Greying a control does not reset its setting: m_bDivide2Pages stays set when the user picks the
// reduced size, and the box then shows checked but grey.
void CEmbPrintDialog::UpdateControls() {
    if (!GetSafeHwnd())
        return;
    const BOOL design = m_nPrintType == 0;
    const BOOL imagePage = m_nPrintType == 1;
    const BOOL image = HasImage();
    const BOOL stitches = HasStitches();
    const CHoopdeskDoc* doc = m_pView ? m_pView->GetHoopdeskDoc() : nullptr;
    // An empty sheet stands in when there is no document, so the hoop queries below need no null
    // checks. It must live as long as the reference to it.
    CWrkSheet noSheet;
    const CWrkSheet& sheet = doc ? doc->m_WrkSheet : noSheet;
    int custom = 0, sheetId = 0, rotate = 0, partial = 0, back = 0, page = 0;
    UserHoopInfo hoop{};
    CSize size;
    float overlap = 0.0f;
    // Of the values filled in here, only custom takes part in the rules below.
    sheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &back, &page);
    const BOOL hoop19 = sheet.IsHoop19();

    // CheckRadioButton clears every button whose id lies between the first two arguments, so the
    // ids of each pair must enclose no other button. Setting checks from code sends no click
    // notification, so the handlers are not entered again.
    CheckRadioButton(IDC_KIND_DESIGN, IDC_KIND_IMAGE, design ? IDC_KIND_DESIGN : IDC_KIND_IMAGE);
    CheckRadioButton(IDC_ACTUAL_SIZE, IDC_REDUCED, m_bActualSize ? IDC_ACTUAL_SIZE : IDC_REDUCED);
    CheckDlgButton(IDC_WITH_IMAGE, m_bImage ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DESIGN_BOX, m_bAreaBoxAxes ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TEMPLATE_GRID, m_bTemplateGrid ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PART_BORDERS, m_bPartialAreaLine ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TWO_PAGES, m_bDivide2Pages ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MIRROR, m_bFlipImage ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(IDC_IMAGE_ALONE, IDC_IMAGE_WITH_BOX, m_nImageType == 0 ? IDC_IMAGE_ALONE : IDC_IMAGE_WITH_BOX);
    CheckRadioButton(IDC_NORMAL, IDC_REALISTIC, m_bReal ? IDC_REALISTIC : IDC_NORMAL);
    // These two are set one by one from m_bSnowman: 0 checks the axes button and 1 the mark
    // button.
    CheckDlgButton(IDC_AXES, m_bSnowman == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MARK, m_bSnowman == 1 ? BST_CHECKED : BST_UNCHECKED);

    // The grid rule lists the hoops that lack a grid, while the two-page rule lists the hoops that
    // have it. A hoop named in neither list therefore gets the grid but not the division into two
    // pages.
    const BOOL gridHoop = !sheet.IsAnyUserHoop() && !sheet.IsHoop8() && !sheet.IsHoop9() && !sheet.IsHoop10() &&
                          !hoop19 && !sheet.IsHoop20() && !sheet.IsHoop22() && !sheet.IsHoop23() &&
                          !sheet.IsHoop24() && !sheet.IsHoop27();
    const BOOL twoPageHoop = sheet.IsHoop4() || sheet.IsHoop6() || sheet.IsHoop7() || sheet.IsHoop18() || hoop19 ||
                             sheet.IsHoop20() || sheet.IsHoop21() || sheet.IsHoop25();
    // Each greyed control's tip names the first cause that holds, in the order of its rule.
    const UINT notDesign = 9740, notImagePage = 9741;
    Enable(IDC_ACTUAL_SIZE, design, notDesign);
    Enable(IDC_REDUCED, design, notDesign);
    Enable(IDC_WITH_IMAGE, design && image, !design ? notDesign : 9742);
    Enable(IDC_TEMPLATE_GRID, design && gridHoop, !design ? notDesign : 9743);
    Enable(IDC_DESIGN_BOX, design && m_bActualSize && !hoop19,
           !design          ? notDesign
           : !m_bActualSize ? 9744
                            : 9745);
    Enable(IDC_PART_BORDERS, design && (custom || hoop19), !design ? notDesign : 9746);
    Enable(IDC_TWO_PAGES, design && m_bActualSize && twoPageHoop,
           !design          ? notDesign
           : !m_bActualSize ? 9747
                            : 9748);
    // The labels follow the radio buttons but pass 0 instead of a reason string.
    for (int id : {int(IDC_NORMAL), int(IDC_REALISTIC), int(IDC_DESIGN_LABEL1), int(IDC_DESIGN_LABEL2),
                   int(IDC_DESIGN_LABEL3)})
        Enable(id, design, id == IDC_NORMAL || id == IDC_REALISTIC ? notDesign : 0);
    Enable(IDC_REALISTIC_SETTINGS, design && m_bReal, !design ? notDesign : 9749);
    for (int id : {int(IDC_IMAGE_LABEL), int(IDC_IMAGE_ALONE), int(IDC_IMAGE_POSITION)})
        Enable(id, imagePage, id == IDC_IMAGE_LABEL ? 0 : notImagePage);
    Enable(IDC_IMAGE_WITH_BOX, imagePage && stitches, !imagePage ? notImagePage : 9750);
    Enable(IDC_MIRROR, imagePage && m_nImageType == 0, !imagePage ? notImagePage : 9751);
    // The design kind stays available when there are neither stitches nor an image, so one kind
    // can still be chosen. It is greyed only when an image exists and stitches do not.
    Enable(IDC_KIND_DESIGN, stitches || !image, 9752);
    Enable(IDC_KIND_DESIGN_LABEL, stitches || !image, 9752);
    Enable(IDC_KIND_IMAGE, image, 9753);
    Enable(IDC_KIND_IMAGE_LABEL, image, 9753);
    // m_rcImage is filled only after the picture was copied successfully, so a failed copy also
    // blocks printing of an image page, with reason 9755.
    const BOOL printable = (design && stitches) || (imagePage && !m_rcImage.IsRectEmpty() &&
                                                    (m_nImageType == 0 || (m_nImageType == 1 && stitches)));
    const UINT unprintable = design ? 9754 : m_rcImage.IsRectEmpty() ? 9755 : 9756;
    Enable(IDC_PRINT, printable, unprintable);
    Enable(IDC_PREVIEW, printable, unprintable);
    const BOOL boxChoice = m_bActualSize && design && !hoop19 && m_bAreaBoxAxes;
    // The size is tested before the page kind here, so an image page with the reduced size gives
    // 9744, not 9740.
    const UINT noBoxChoice = !m_bActualSize ? 9744 : !design ? notDesign : hoop19 ? 9745 : 9757;
    Enable(IDC_AXES, boxChoice, noBoxChoice);
    Enable(IDC_MARK, boxChoice, noBoxChoice);
}

// Rebuilds the DIB and both image rectangles together. When there is nothing to show or the copy
// fails, the handle is null and both rectangles are empty, which DrawPreview and UpdateControls
// test.
void CEmbPrintDialog::UpdateImagePreview() {
    if (m_nPrintType == 0 || !HasImage()) {
        FreeImage();
        m_rcImage.SetRectEmpty();
        m_rcImagePreview.SetRectEmpty();
        return;
    }
    FreeImage();
    // This is the view's own picture, not a copy, so the mirroring below changes it for a moment
    // and the kept transform must be put back.
    CEmbImage& image = m_pView->m_Image;
    const CAffineTrans kept = image.GetTransform();
    if (IsMirroredPage()) {
        const CRect placed = image.GetPlacedRect();
        const CPoint centre = placed.CenterPoint();
        // Scaling x by -1 about the centre flips the picture in place: with edges at 100 and 300
        // the centre is 200, and a point at 100 goes to 300.
        image.ScaleAbout(float(centre.x), float(centre.y), -1.0f, 1.0f);
    }
    HGLOBAL dib = nullptr;
    const int failed = image.CopyToDIB(&dib, 1);
    // Restored before the result is tested, so that the failure path also leaves the view's
    // picture as it was.
    image.SetTransform(kept);
    if (failed != 0 || !dib) {
        // A copy that reports failure may still have delivered a block; it is released here
        // because m_hImageDIB never receives it.
        if (dib)
            GlobalFree(dib);
        m_rcImage.SetRectEmpty();
        m_rcImagePreview.SetRectEmpty();
        return;
    }
    // From here the dialog owns the block, and FreeImage releases it.
    m_hImageDIB = dib;
    m_rcImage = image.GetPlacedRect();
    const int side = m_rcSquare.Width();
    m_rcImagePreview = ImageLayoutCentred(m_rcFrame, ImageLayoutPixels(side, m_rcImage.Width()),
                                          ImageLayoutPixels(side, m_rcImage.Height()));
}

// The factor of ten brings the paper into the unit of m_rcImage, as both are scaled by
// ImageLayoutPixels with the same side: a width of 210 becomes 2100.
void CEmbPrintDialog::UpdatePaperRect() {
    const CSize paper = GetPrinterPaperSize();
    m_nPaperWidth = int(paper.cx) * 10;
    m_nPaperHeight = int(paper.cy) * 10;
    const int side = m_rcSquare.Width();
    m_rcPaper = ImageLayoutCentred(m_rcFrame, ImageLayoutPixels(side, m_nPaperWidth),
                                   ImageLayoutPixels(side, m_nPaperHeight));
}

void CEmbPrintDialog::ImageChoiceChanged() {
    UpdateImagePreview();
    UpdateControls();
    if (GetSafeHwnd()) {
        // Only marks the dialog; UpdateWindow then sends the paint at once, and OnPaint passes it
        // on to the preview control.
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CEmbPrintDialog::OnActualSize() {
    m_bActualSize = 1;
    UpdateControls();
}

void CEmbPrintDialog::OnReduced() {
    m_bActualSize = 0;
    UpdateControls();
}

void CEmbPrintDialog::OnWithImage() {
    m_bImage = !m_bImage;
    UpdateControls();
}

// Also decides whether the axes and mark buttons can be used, which UpdateControls works out
// again.
void CEmbPrintDialog::OnDesignBox() {
    m_bAreaBoxAxes = !m_bAreaBoxAxes;
    UpdateControls();
}

void CEmbPrintDialog::OnBoxChoice() {
    // Both buttons arrive here, so the choice is read from the mark button, which must already
    // have its new check state. If that control is missing, the old choice stays.
    if (CWnd* mark = GetDlgItem(IDC_MARK))
        m_bSnowman = mark->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    UpdateControls();
}

void CEmbPrintDialog::OnTemplateGrid() {
    m_bTemplateGrid = !m_bTemplateGrid;
    UpdateControls();
}

void CEmbPrintDialog::OnPartBorders() {
    m_bPartialAreaLine = !m_bPartialAreaLine;
    UpdateControls();
}

void CEmbPrintDialog::OnTwoPages() {
    m_bDivide2Pages = !m_bDivide2Pages;
    UpdateControls();
}

void CEmbPrintDialog::OnNormal() {
    m_bReal = 0;
    UpdateControls();
}

void CEmbPrintDialog::OnRealistic() {
    m_bReal = 1;
    UpdateControls();
}

// The switch to the design page releases the DIB, so the preview becomes a plain filled rectangle.
void CEmbPrintDialog::OnKindDesign() {
    m_nPrintType = 0;
    ImageChoiceChanged();
}

void CEmbPrintDialog::OnKindImage() {
    m_nPrintType = 1;
    ImageChoiceChanged();
}

void CEmbPrintDialog::OnImageAlone() {
    m_nImageType = 0;
    ImageChoiceChanged();
}

void CEmbPrintDialog::OnImageWithBox() {
    m_nImageType = 1;
    ImageChoiceChanged();
}

// The flip is part of the DIB's pixels, so the DIB has to be made again, not just redrawn.
void CEmbPrintDialog::OnMirror() {
    m_bFlipImage = !m_bFlipImage;
    ImageChoiceChanged();
}

void CEmbPrintDialog::OnRealisticPrintSettings() {
    EditRealisticPrintValues();
}

// The offsets are both input and output and change only on OK. The position dialog works with the
// same DIB handle, which stays in m_hImageDIB, so the DIB must not be rebuilt while the dialog is
// open.
INT_PTR CEmbPrintDialog::RunImagePositionDialog(int& offsetX, int& offsetY) {
    CImagePrintPosSetup dialog(this, m_pView);
    dialog.m_nOffsetX = offsetX;
    dialog.m_nOffsetY = offsetY;
    dialog.m_nPaperWidth = m_nPaperWidth;
    dialog.m_nPaperHeight = m_nPaperHeight;
    dialog.m_hImageDIB = m_hImageDIB;
    dialog.m_rcImage = m_rcImage;
    dialog.m_rcDesign = m_rcDesign;
    dialog.m_bShowDesign = m_nImageType == 1 && HasStitches();
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK) {
        offsetX = dialog.m_nOffsetX;
        offsetY = dialog.m_nOffsetY;
    }
    return result;
}

void CEmbPrintDialog::OnImagePrintPosition() {
    // The mirrored page is seen mirrored in the position dialog.
    const int sign = IsMirroredPage() ? -1 : 1;
    // The sign is applied on the way in and again on the way out, so the stored offset always
    // belongs to the unmirrored page. A stored 50 is shown as -50; moved to -80, it is stored as
    // 80.
    int offsetX = sign * m_nImageOffsetX;
    int offsetY = m_nImageOffsetY;
    if (RunImagePositionDialog(offsetX, offsetY) != IDOK)
        return;
    m_nImageOffsetX = sign * offsetX;
    m_nImageOffsetY = offsetY;
    Invalidate(FALSE);
    UpdateWindow();
}

void CEmbPrintDialog::OnPrinterChanged() {
    // The common dialog handles the change first; the paper size read next would otherwise still
    // be that of the former choice.
    Default();
    UpdatePaperRect();
    UpdateControls();
    Invalidate(FALSE);
    UpdateWindow();
}

void CEmbPrintDialog::OnPrintButton() {
    // Both buttons end the dialog through OnOK, so m_nAction, set before it, is what tells print
    // (1) from preview (2).
    m_nAction = 1;
    OnOK();
}

void CEmbPrintDialog::OnPreviewButton() {
    m_nAction = 2;
    OnOK();
}

void CEmbPrintDialog::OnPaint() {
    // Must be constructed even though nothing is drawn with it: it validates the update region,
    // and without that WM_PAINT would keep coming.
    CPaintDC paint(this);
    if (m_Preview.GetSafeHwnd())
        m_Preview.Invalidate(TRUE);
}

void CEmbPrintDialog::DrawPreview(CDC* dc) {
    if (m_hImageDIB && !m_rcImagePreview.IsRectEmpty()) {
        const int side = m_rcSquare.Width();
        int ox = ImageLayoutPixels(side, m_nImageOffsetX);
        const int oy = ImageLayoutPixels(side, m_nImageOffsetY);
        // The DIB is already flipped, so the horizontal offset is turned as well; the vertical one
        // is unaffected.
        if (IsMirroredPage())
            ox = -ox;
        const BOOL withDesign = m_nImageType == 1 && HasStitches();
        DrawImagePrintLayout(dc, m_pView, m_rcFrame, m_rcSquare, m_rcPaper, m_rcImagePreview, m_rcImage, m_rcDesign,
                             ox, oy, m_hImageDIB, FALSE, withDesign);
        return;
    }
    // Without a DIB the frame is filled with the dialog's face colour and no outline. The old
    // objects are selected back before the brush is destroyed at the end of the function.
    CBrush face(GetSysColor(COLOR_3DFACE));
    CGdiObject* oldBrush = dc->SelectObject(&face);
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    dc->Rectangle(&m_rcFrame);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CEmbPrintDialog::OnDestroy() {
    // A button whose subclassing did not succeed has no window and is skipped.
    for (CButton* button : {&m_AxesButton, &m_MarkButton})
        if (button->GetSafeHwnd())
            ClearButtonBitmap(button);
    CRect rect;
    // Stored before the base class handles the message, while the window still exists, and on
    // every way of closing. PlaceFromProfile reads it back under the same key.
    GetWindowRect(&rect);
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(kSection, kRectKey, RectText::Format(rect));
    CPrintDialog::OnDestroy();
}
