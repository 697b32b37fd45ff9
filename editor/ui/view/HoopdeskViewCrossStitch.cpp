// Cross stitch: the picture's working area segmented and laid out as a grid of cells in the
// conversion dialog, edited cell by cell in the cell editor (with Back between the two), then
// sewn as crosses and running lines into one stitch object in one undo step.
#include "editor/ui/view/HoopdeskView.h"

#include "charts/ColData.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/image/cross/APunchCrossConvDlg.h"
#include "editor/ui/image/cross/APunchCrossEditDlg.h"
#include "editor/ui/image/cross/CrossSegmentation.h"
#include "editor/ui/image/cross/CrossStitchSew.h"
#include "editor/ui/image/photo/PhotoHost.h"
#include "editor/ui/image/photo/PhotoThreads.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/attrrules/colours/ChartNames.h"
#include "editor/model/services/DesignServices.h"
#include "editor/ui/parts/ViewFrame.h"
#include "stitch/model/Sew.h"

#include "geometry/EMath.h"
#include "photolines/bitmap/BitmapEx.h"
#include "platform/ui/app/Cursors.h"

#include <memory>
#include <vector>

namespace {

constexpr int kProgressBuilding = 11;

} // namespace

// Scales the working area, held in picture pixels, into the rectangle where the picture is placed
// in the design. A 200-pixel-wide picture placed from x 100 to 500 with a working area from 50 to
// 150 gives 200 to 400. An empty working area stands for the whole picture.
CRect CHoopdeskView::CrossStitchDesignRect(int pictureWidth, int pictureHeight) const {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    m_Image.GetPlacedBounds(x0, y0, x1, y1);
    CRect work = m_ImageArea.work;
    if (work.IsRectEmpty())
        work = CRect(0, 0, pictureWidth, pictureHeight);
    const double W = double(x1) - x0, H = double(y1) - y0;
    // The lower limit of 1 keeps the divisions below from dividing by zero when a picture has no
    // size.
    const double pw = std::max(1, pictureWidth), ph = std::max(1, pictureHeight);
    const auto at = [](double value) { return CEMath::round(float(value)); };
    return CRect(at(x0 + work.left * W / pw), at(y0 + work.top * H / ph), at(x0 + work.right * W / pw),
                 at(y0 + work.bottom * H / ph));
}

// Returns 1 once the build step has run, -1 when Back was chosen in the conversion dialog so that
// the caller can step back, and 0 on cancel or when the document, the colour data or the picture
// is missing.
int CHoopdeskView::RunCrossStitchWizard(CBitmapEx& picture, CBitmapEx& mask, int type, int showBack) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    IDesignApplication* application = document ? document->GetDesignServices().pApplication : nullptr;
    CColData* colours = application ? application->GetColData() : nullptr;
    if (!document || !colours || picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
        return 0;
    const int pw = picture.GetWidth(), ph = picture.GetHeight();
    const CRect design = CrossStitchDesignRect(pw, ph);
    CImageWizardSettings& settings = m_ImageWizard;

    CCrossStitchEngine engine(*colours);
    engine.setProgressKind = [this](int kind) { m_pFrame->SetProgressKind(kind); };
    engine.sendProgress = [this](UINT message, int wParam, int lParam) {
        m_pFrame->SendProgressMessage(message, wParam, lParam);
    };
    CAPunchCrossConvDlg conversion(this);
    conversion.m_rcWork = design;
    conversion.m_bInch = GetUnit() != 0;
    conversion.m_nCellSize = settings.m_nCrossCellSize;
    conversion.m_nColorCount = 8;
    // Charts past the system ones go into the list first, so a list position is not a chart index.
    // With 10 system charts of 12, charts 10 and 11 take positions 0 and 1, and chart 0 takes
    // position 2. ComboIndexOfChart and ChartOfComboIndex translate between the two and must
    // follow this order.
    const int systemCharts = colours->GetSysChartNum();
    for (int c = systemCharts; c < colours->GetChartNum(); ++c)
        conversion.m_astrCharts.Add(colours->GetChartName(c));
    for (int c = 0; c < systemCharts; ++c) {
        CString name = colours->GetChartName(c);
        if (application->GetLanguageID() == 1041)
            LocalizeMakerChartName(name);
        conversion.m_astrCharts.Add(name);
    }
    conversion.m_nChart = PhotoStitch::ComboIndexOfChart(*colours, settings.m_nChartIndex);
    conversion.m_nWizardType = type;
    conversion.m_bBackAllowed = showBack;
    conversion.m_pEngine = &engine;
    conversion.setProgressKind = [this](int kind) { m_pFrame->SetProgressKind(kind); };

    CAPunchCrossEditDlg editor(this);
    editor.m_rcImage = design;
    editor.m_bShowImage = 0;
    editor.m_nCrossPasses = settings.m_nCrossPasses;
    editor.m_nLinePasses = settings.m_nLinePasses;
    editor.m_bShowFrame = settings.m_bFrameOutline;
    editor.m_pColData = colours;
    editor.m_nLanguage = application->GetLanguageID();
    editor.m_pPalette = m_pFrame->GetThreadPalette();
    editor.m_crFrame = GetDesignBackgroundRGB();
    editor.m_pFrameShape = GetPhotoOutlineShape();
    editor.setRibbonTitle = [this](const CString& title) { m_pFrame->SetRibbonTitle(title); };
    // The display mode belongs to the view's own image, so it is switched just while the DIB is
    // made and then put back. An empty image gives null.
    editor.fadedPicture = [this]() -> HGLOBAL {
        if (m_Image.IsEmpty())
            return nullptr;
        const int mode = m_Image.GetDisplayMode();
        m_Image.SetDisplayMode(3);
        CRect source;
        HGLOBAL dib = m_Image.MakeDisplayDIB(source);
        m_Image.SetDisplayMode(mode);
        return dib;
    };

    // Segmentation input is prepared on the first pass alone. Back from the editor reopens the
    // conversion dialog on the same engine without resampling the picture again.
    bool prepare = true;
    for (;;) {
        // The conversion step.
        if (prepare) {
            prepare = false;
            const int w = m_ImageArea.work.IsRectEmpty() ? pw : m_ImageArea.work.Width();
            const int h = m_ImageArea.work.IsRectEmpty() ? ph : m_ImageArea.work.Height();
            const CRect work = m_ImageArea.work.IsRectEmpty() ? CRect(0, 0, pw, ph) : m_ImageArea.work;
            std::vector<int> maskInts;
            const bool masked = mask.GetDIB() != nullptr && mask.GetWidth() > 0 && w > 0 && h > 0;
            if (masked) {
                // The mask is brought to the same w by h as the resampled picture, so that one
                // entry answers for one pixel. Entries run row by row: with w = 10, pixel (3, 2)
                // is entry 23. Dark mask pixels, red below 128, become -1 and the others 0.
                CBitmapEx sized;
                sized.ResamplingImage(mask, w, h, CRect(0, 0, 0, 0), nullptr, nullptr);
                maskInts.assign(size_t(w) * size_t(h), 0);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        maskInts[size_t(y) * size_t(w) + size_t(x)] = sized.GetColorDot(x, y).rgbRed < 128 ? -1 : 0;
            }
            CBitmapEx resampled;
            // Top and bottom are mirrored because this call counts rows from the opposite edge to
            // the working area. In a picture 300 high, an area from 40 to 100 is passed as 200 to
            // 260.
            resampled.ResamplingImage(picture, w, h, CRect(work.left, ph - work.bottom, work.right, ph - work.top),
                                      masked ? &mask : nullptr, nullptr);
            engine.Prepare(resampled, masked ? &maskInts : nullptr, design);
        }
        m_pFrame->SetProgressKind(CAPunchCrossConvDlg::kProgressConversion);
        conversion.m_bBack = 0;
        const INT_PTR converted = conversion.DoModal();
        // The chart and cell size are stored before the result is looked at, so they are
        // remembered after Cancel or Back too. A chart out of range or without threads falls back
        // to chart 0.
        int chart = PhotoStitch::ChartOfComboIndex(*colours, conversion.m_nChart);
        if (chart < 0 || chart >= colours->GetChartNum() || colours->GetThreadNum(chart) <= 0)
            chart = 0;
        settings.m_nChartIndex = chart;
        settings.m_nCrossCellSize = conversion.m_nCellSize;
        // Back also closes the dialog with IDCANCEL; m_bBack is what tells it from a real cancel,
        // which is why it is cleared before DoModal.
        if (converted == IDCANCEL)
            return conversion.m_bBack ? -1 : 0;

        // The editor step, with the conversion's cells and no lines.
        editor.m_bBack = 0;
        CrossStitchGrid& grid = editor.m_Grid;
        grid.cellSize = conversion.m_nCellSize;
        grid.columns = conversion.m_Form.m_Grid.columns;
        grid.rows = conversion.m_Form.m_Grid.rows;
        grid.originX = conversion.m_Form.m_Grid.originX;
        grid.originY = conversion.m_Form.m_Grid.originY;
        grid.cells.Copy(conversion.m_awCells);
        // Forces the cell array to the grid's own size, so that columns times rows can be indexed
        // whatever length was copied.
        grid.cells.SetSize(grid.columns * grid.rows);
        // The editor object outlives the loop, so lines drawn before a Back would otherwise stay
        // on top of the newly converted cells.
        grid.ClearLines();
        grid.colours.Copy(conversion.m_adwColorIds);
        const INT_PTR edited = editor.DoModal();
        // Saved ahead of the cancel test, so the pass counts and the frame choice survive Back and
        // Cancel.
        settings.m_nCrossPasses = editor.m_nCrossPasses;
        settings.m_nLinePasses = editor.m_nLinePasses;
        settings.m_bFrameOutline = editor.m_bShowFrame;
        if (edited == IDCANCEL) {
            if (editor.m_bBack)
                continue;
            return 0;
        }
        break;
    }

    // The build step: crosses of every colour, then lines.
    CWaitCursor wait;
    m_pFrame->SetProgressKind(kProgressBuilding);
    m_pFrame->SendProgressMessage(PhotoStitch::kProgressBegin, 0, 0);
    m_pFrame->SendProgressMessage(PhotoStitch::kProgressRange, 0, 100);
    m_pFrame->SendProgressMessage(PhotoStitch::kProgressSetPos, 0, 0);
    const CrossStitchGrid& grid = editor.m_Grid;
    CSew sew;
    CCrossCellSew cells(editor.m_nCrossPasses, grid.cellSize, grid.columns, grid.rows, grid.originX, grid.originY,
                        grid.cells, grid.colours);
    cells.Build();
    // Crosses are appended first and the lines after them, so the lines are sewn over the crosses.
    sew.Append(cells);
    CCrossLineSew lines(editor.m_nLinePasses, grid.cellSize, grid.columns, grid.rows, grid.originX, grid.originY,
                        grid.vertical, grid.horizontal, grid.backslash, grid.slash, grid.colours);
    lines.Build();
    sew.Append(lines);
    m_pFrame->SendProgressMessage(PhotoStitch::kProgressEnd, 1, 0);
    ClearSelection();
    // A grid that yields no stitches adds no object and no undo step, though the selection is
    // already cleared and the wizard still reports 1.
    if (sew.GetStitchCount() > 0) {
        CRect box;
        sew.GetMinRect(&box, 1);
        CMask extents;
        extents.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        auto* object = new CEmbOne(document->GetDesignServices(), sew, extents, 1);
        AddToSelection(object, FALSE);
        // The stitch object and the optional frame outline share this step, so one undo removes
        // both.
        auto step = std::make_unique<CAge>();
        RunEditCommand(*step, new CNewCmd(object));
        if (settings.m_bFrameOutline)
            AddImageFrameOutline(&picture, step.get());
        PushEditStep(std::move(step), TRUE);
        m_pFrame->BackToSelect();
    }
    InvalidateAll();
    m_pFrame->RedrawReferenceDesign();
    m_pFrame->OnSelectionChanged();
    return 1;
}
