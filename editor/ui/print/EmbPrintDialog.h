// CEmbPrintDialog: the editor's print options dialog: the print setup dialog (printer, paper,
// orientation) with the program's part (template 1540) holding every work-sheet and image-page
// option, a small preview of the paper with the background image, and two action buttons, Print
// and Preview, that close it and tell the caller to start the job. The caller copies the settings
// in and out; the dialog itself stores only its window rectangle ("PrintSetupDlgRect") and, through
// its own button, the realistic-print values.
#pragma once

#include "shared/controls/GreyedTips.h"
#include "editor/ui/print/ImageLayoutCanvas.h"

#include "platform/core/base/Rect.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/printing/PrintDialog.h"

class CHoopdeskView;

class CEmbPrintDialog : public CPrintDialog {
public:
    enum { IDD = 1540 };
    // The program's controls of template 1540.
    enum : int {
        IDC_KIND_DESIGN = 1803,
        IDC_KIND_IMAGE = 1804,
        IDC_KIND_DESIGN_LABEL = 1814,
        IDC_KIND_IMAGE_LABEL = 1815,
        IDC_ACTUAL_SIZE = 707,
        IDC_REDUCED = 708,
        IDC_WITH_IMAGE = 1749,
        IDC_DESIGN_BOX = 1641,
        IDC_AXES = 1816,
        IDC_MARK = 1817,
        IDC_TEMPLATE_GRID = 1642,
        IDC_PART_BORDERS = 1649,
        IDC_TWO_PAGES = 1699,
        IDC_NORMAL = 1645,
        IDC_REALISTIC = 1646,
        IDC_REALISTIC_SETTINGS = 1647,
        IDC_DESIGN_LABEL1 = 1810,
        IDC_DESIGN_LABEL2 = 1811,
        IDC_DESIGN_LABEL3 = 1926,
        IDC_IMAGE_LABEL = 1812,
        IDC_IMAGE_ALONE = 1805,
        IDC_IMAGE_WITH_BOX = 1806,
        IDC_MIRROR = 1807,
        IDC_IMAGE_POSITION = 1809,
        IDC_PREVIEW_FRAME = 1156,
        IDC_PRINT = 1813,
        IDC_PREVIEW = 1808,
    };
    static constexpr UINT kAxesBitmap = 1818;
    static constexpr UINT kMarkBitmap = 1819;
    static constexpr const char* kSection = "Hoopdesk";
    static constexpr const char* kRectKey = "PrintSetupDlgRect";

    // A print setup dialog without parent; the view (may be null) gives the design, its page
    // and its background image.
    explicit CEmbPrintDialog(CHoopdeskView* view);
    ~CEmbPrintDialog() override;
    CEmbPrintDialog(const CEmbPrintDialog&) = delete;
    CEmbPrintDialog& operator=(const CEmbPrintDialog&) = delete;

    BOOL OnInitDialog() override;

    void UpdateControls();
    void UpdateImagePreview();
    void UpdatePaperRect();

    // The settings, as the application keeps them.
    int m_nPrintType = 0;
    int m_bActualSize = 1;
    int m_bAreaBoxAxes = 0;
    int m_bSnowman = 0;
    int m_bTemplateGrid = 0;
    int m_bReal = 0;
    int m_bPartialAreaLine = 0;
    int m_bDivide2Pages = 1;
    int m_bImage = 0;
    int m_nImageType = 0;
    int m_bFlipImage = 0;
    int m_nImageOffsetX = 0;
    int m_nImageOffsetY = 0;
    // 1 the Print button closed the dialog, 2 the Preview button, 0 neither.
    int m_nAction = 0;
    // The background image for the preview (owned), its placed rectangle and the design's
    // stitch bounds (empty: no stitches), in design units.
    HGLOBAL m_hImageDIB = nullptr;
    CRect m_rcImage{0, 0, 0, 0};
    CRect m_rcDesign{0, 0, 0, 0};
    // The preview frame, its square, the paper and the image in preview pixels.
    CRect m_rcFrame{0, 0, 0, 0};
    CRect m_rcSquare{0, 0, 0, 0};
    CRect m_rcPaper{0, 0, 0, 0};
    CRect m_rcImagePreview{0, 0, 0, 0};
    // Each greyed option's tip says why.
    CGreyedTips m_Greyed;
    // The printer's paper, 0.1 mm.
    int m_nPaperWidth = 2100;
    int m_nPaperHeight = 2970;

protected:
    // The bounding rectangle of the design's stitches (empty: none), design units.
    virtual CRect GetDesignRect();
    // The paper of the application's printer in millimetres (210 x 297 without one).
    virtual CSize GetPrinterPaperSize() { return CSize(210, 297); }
    // The realistic-print values edited in their own dialog and stored at once; nothing without
    // that dialog.
    virtual void EditRealisticPrintValues() {}
    // The image print position dialog, modal; IDOK with the offsets it gives back.
    virtual INT_PTR RunImagePositionDialog(int& offsetX, int& offsetY);

    afx_msg void OnActualSize();
    afx_msg void OnReduced();
    afx_msg void OnWithImage();
    afx_msg void OnDesignBox();
    afx_msg void OnBoxChoice();
    afx_msg void OnTemplateGrid();
    afx_msg void OnPartBorders();
    afx_msg void OnTwoPages();
    afx_msg void OnNormal();
    afx_msg void OnRealistic();
    afx_msg void OnKindDesign();
    afx_msg void OnKindImage();
    afx_msg void OnImageAlone();
    afx_msg void OnImageWithBox();
    afx_msg void OnMirror();
    afx_msg void OnRealisticPrintSettings();
    afx_msg void OnImagePrintPosition();
    afx_msg void OnPrinterChanged();
    afx_msg void OnPrintButton();
    afx_msg void OnPreviewButton();
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnPlaceWindow(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    BOOL HasImage() const;
    BOOL HasStitches() const { return !m_rcDesign.IsRectEmpty(); }
    // The x offset as the picture is seen: mirrored on the image page alone with mirroring.
    BOOL IsMirroredPage() const { return m_nImageType == 0 && m_bFlipImage; }
    // The image rebuilt, the controls and the preview refreshed.
    void ImageChoiceChanged();
    // Greyed, the control's tip says why (whyId, 0: none).
    void Enable(int id, BOOL enable, UINT whyId = 0);
    void FreeImage();
    void PlaceFromProfile();
    // Posted by OnInitDialog: the window is placed once it shows, when its frame is known and the
    // stored rectangle (written from the shown window) can be compared with it.
    static constexpr UINT kPlaceWindowMessage = 0x8000 + 0x1540;

    // The preview: the paper, the image at its offset and the design box; plain without an image.
    void DrawPreview(CDC* dc);

    CHoopdeskView* m_pView;
    CImageLayoutCanvas m_Preview;
    // The two choices inside the design box, with their pictures.
    CButton m_AxesButton;
    CButton m_MarkButton;
};
