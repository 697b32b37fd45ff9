/*
 * Runs one window through the tracing stages and keeps its zoom, scroll position and image
 * rectangle in step. The stage lives in the document's context: OnUpdate turns document hints into
 * SetStage calls, and OnDraw, the mouse handlers and the command handlers branch on the stored
 * value. Stage 1 shows the picture, 2 and 3 the line image, 5 and 6 the figures, 7 the stitch
 * preview or the simulator. A mouse point goes from device to logical by adding the scroll
 * position, then to image pixels or model units by multiplying by 1000 and dividing by the zoom,
 * so zoom 1000 is one to one. Painting writes the geometry back as well, so the tools work with
 * the values of the last fit, zoom or paint.
 */
#include "tracer/view/TraceforgeView.h"

#include "tracer/view/EngineRun.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/view/Dda.h"
#include "tracer/view/StitchPreview.h"

#include "editor/ui/dialogs/options/RealSimuOptDialog.h"
#include "tracer/dialogs/ConvertObjectDlg.h"
#include "tracer/dialogs/DesignPageCommand.h"
#include "tracer/dialogs/GridDlg.h"
#include "tracer/dialogs/ImageAdjustDlg.h"
#include "tracer/dialogs/SheetSizeDlg.h"

#include "platform/core/base/UnitConversions.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/PictureColours.h"
#include "platform/os/talk/RuntimeFolder.h"

#include <unistd.h>

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The framework creates the view from its class at run time, so the constructor takes no arguments
// and the document is reached later through m_pDocument.
IMPLEMENT_DYNCREATE(CTraceforgeView, CScrollView)

BEGIN_MESSAGE_MAP(CTraceforgeView, CScrollView)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(ForgeIds::VmNewLineImage, &CTraceforgeView::OnNewLineImage)
    ON_MESSAGE(ForgeIds::VmPictureOpened, &CTraceforgeView::OnPictureOpened)
    ON_MESSAGE(ForgeIds::VmPastePicture, &CTraceforgeView::OnPastePicture)
    ON_MESSAGE(ForgeIds::VmScanPicture, &CTraceforgeView::OnScanPicture)
    ON_MESSAGE(ForgeIds::VmExtent, &CTraceforgeView::OnExtent)
    ON_MESSAGE(ForgeIds::VmPreviewConversion, &CTraceforgeView::OnPreviewConversion)
    ON_MESSAGE(ForgeIds::VmRealizePalette, &CTraceforgeView::OnRealizePalette)
    ON_MESSAGE(CCtImgDlg::kTakePicture, &CTraceforgeView::OnTakeAdjustedPicture)
    ON_MESSAGE(CCtImgDlg::kRestorePicture, &CTraceforgeView::OnRestorePicture)
    ON_MESSAGE(CCtImgDlg::kForgetConversion, &CTraceforgeView::OnForgetConversion)
    ON_MESSAGE(ForgeIds::VmWriteBlock, &CTraceforgeView::OnWriteBlock)
    ON_COMMAND(ForgeIds::CmdGridDialog, &CTraceforgeView::OnGridDialog)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdGridDialog, &CTraceforgeView::OnUpdateGridDialog)
    ON_COMMAND(ForgeIds::CmdShowGrid, &CTraceforgeView::OnShowGrid)
    ON_COMMAND(ForgeIds::CmdWithAxes, &CTraceforgeView::OnWithAxes)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdShowGrid, &CTraceforgeView::OnUpdateShowGrid)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdWithAxes, &CTraceforgeView::OnUpdateWithAxes)
    ON_COMMAND(ForgeIds::CmdDesignPage, &CTraceforgeView::OnDesignPage)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdDesignPage, &CTraceforgeView::OnUpdateDesignPage)
    ON_COMMAND(ForgeIds::CmdToLineImage, &CTraceforgeView::OnToLineImage)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdToLineImage, &CTraceforgeView::OnUpdateToLineImage)
    ON_COMMAND(ForgeIds::CmdToSewAttr, &CTraceforgeView::OnTraceFigures)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdToSewAttr, &CTraceforgeView::OnUpdateTraceFigures)
    ON_COMMAND(ForgeIds::CmdToFigure, &CTraceforgeView::OnToSewAttributes)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdToFigure, &CTraceforgeView::OnUpdateToSewAttributes)
    ON_COMMAND(ForgeIds::CmdStitchPreview, &CTraceforgeView::OnStitchPreview)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdStitchPreview, &CTraceforgeView::OnUpdateStitchPreview)
    ON_WM_TIMER()
    ON_COMMAND(ForgeIds::CmdSewingOrder, &CTraceforgeView::OnSewingOrder)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdSewingOrder, &CTraceforgeView::OnUpdateSewingOrder)
    ON_COMMAND(ForgeIds::CmdRealistic, &CTraceforgeView::OnRealistic)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdRealistic, &CTraceforgeView::OnUpdateRealistic)
    ON_COMMAND(ForgeIds::CmdSend, &CTraceforgeView::OnSendToEditor)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdSend, &CTraceforgeView::OnUpdateSendToEditor)
    ON_COMMAND(ForgeIds::CmdAttrSetting, &CTraceforgeView::OnAttrSetting)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdAttrSetting, &CTraceforgeView::OnUpdateAttrSetting)
    ON_MESSAGE(ForgeIds::VmSettingPages, &CTraceforgeView::OnSettingPages)
    ON_MESSAGE(ForgeIds::VmOpenSetting, &CTraceforgeView::OnOpenSetting)
    ON_MESSAGE(ForgeIds::VmLoadSetting, &CTraceforgeView::OnLoadSetting)
    ON_COMMAND(ForgeIds::CmdFitLineImage, &CTraceforgeView::OnFitLineImage)
    ON_COMMAND(ForgeIds::CmdSimulator, &CTraceforgeView::OnSimulator)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdSimulator, &CTraceforgeView::OnUpdateSimulator)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdFitLineImage, &CTraceforgeView::OnUpdateFitLineImage)
    ON_MESSAGE(ForgeIds::VmToolChosen, &CTraceforgeView::OnToolChosen)
    ON_MESSAGE(ForgeIds::VmCloseStamp, &CTraceforgeView::OnCloseStampWindow)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SETFOCUS()
    ON_COMMAND(ID_EDIT_UNDO, &CTraceforgeView::OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CTraceforgeView::OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CTraceforgeView::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CTraceforgeView::OnUpdateEditRedo)
    ON_COMMAND(ID_EDIT_CUT, &CTraceforgeView::OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CTraceforgeView::OnUpdateEditCut)
    ON_COMMAND(ForgeIds::CmdDelete, &CTraceforgeView::OnEditDelete)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdDelete, &CTraceforgeView::OnUpdateEditDelete)
    ON_COMMAND(ForgeIds::EditGridSize, &CTraceforgeView::OnGridSize)
    ON_COMMAND(ForgeIds::CmdToPicture, &CTraceforgeView::OnBackToPicture)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdToPicture, &CTraceforgeView::OnUpdateBackToPicture)
    ON_COMMAND(ForgeIds::CmdRealisticOptions, &CTraceforgeView::OnRealisticOptions)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdRealisticOptions, &CTraceforgeView::OnUpdateRealisticOptions)
    ON_MESSAGE(ForgeIds::VmCloseRealisticOptions, &CTraceforgeView::OnCloseRealisticOptions)
    ON_COMMAND(ForgeIds::CmdImportOutlines, &CTraceforgeView::OnImportOutlines)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdImportOutlines, &CTraceforgeView::OnUpdateImportOutlines)
    ON_COMMAND(ForgeIds::CmdSelectAll, &CTraceforgeView::OnSelectAll)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdSelectAll, &CTraceforgeView::OnUpdateSelectAll)
    ON_COMMAND_RANGE(ID_EDIT_COPY, ID_EDIT_COPY, &CTraceforgeView::OnFrameCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CTraceforgeView::OnUpdateFrameCommand)
    ON_COMMAND_RANGE(ForgeIds::CmdDuplicate, ForgeIds::CmdDuplicate, &CTraceforgeView::OnFrameCommand)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdDuplicate, &CTraceforgeView::OnUpdateFrameCommand)
    ON_COMMAND_RANGE(ForgeIds::CmdMirrorTopBottom, ForgeIds::CmdMirrorTopBottom, &CTraceforgeView::OnFrameCommand)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdMirrorTopBottom, &CTraceforgeView::OnUpdateFrameCommand)
    ON_COMMAND_RANGE(ForgeIds::CmdMirrorLeftRight, ForgeIds::CmdMirrorLeftRight, &CTraceforgeView::OnFrameCommand)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdMirrorLeftRight, &CTraceforgeView::OnUpdateFrameCommand)
    ON_COMMAND(ID_EDIT_PASTE, &CTraceforgeView::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CTraceforgeView::OnUpdateEditPaste)
    ON_COMMAND(ForgeIds::CmdSplitAtNode, &CTraceforgeView::OnSplitAtNode)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdSplitAtNode, &CTraceforgeView::OnUpdateSplitAtNode)
    ON_COMMAND(ForgeIds::CmdRepaint, &CTraceforgeView::OnRepaint)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdRepaint, &CTraceforgeView::OnUpdateRepaint)
    ON_COMMAND(ForgeIds::CmdTransformMenu, &CTraceforgeView::OnTransformMenu)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdTransformMenu, &CTraceforgeView::OnUpdateTransformMenu)
    ON_COMMAND(ForgeIds::CmdScaleDialog, &CTraceforgeView::OnScaleDialog)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdScaleDialog, &CTraceforgeView::OnUpdateTransformMenu)
    ON_COMMAND(ForgeIds::CmdRotateDialog, &CTraceforgeView::OnRotateDialog)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdRotateDialog, &CTraceforgeView::OnUpdateTransformMenu)
    ON_UPDATE_COMMAND_UI(ForgeIds::EditGridSize, &CTraceforgeView::OnUpdateWithAxes)
    ON_COMMAND(ForgeIds::CmdUnderlayPlace, &CTraceforgeView::OnPlaceUnderlay)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdUnderlayPlace, &CTraceforgeView::OnUpdatePlaceUnderlay)
    ON_COMMAND_RANGE(ForgeIds::CmdUnderlayFirst, ForgeIds::CmdUnderlayLast, &CTraceforgeView::OnUnderlayLevel)
    ON_UPDATE_COMMAND_UI_RANGE(ForgeIds::CmdUnderlayFirst, ForgeIds::CmdUnderlayLast, &CTraceforgeView::OnUpdateUnderlay)
    ON_COMMAND(ForgeIds::CmdUnderlayNext, &CTraceforgeView::OnNextUnderlayLevel)
    ON_UPDATE_COMMAND_UI(ForgeIds::CmdUnderlayNext, &CTraceforgeView::OnUpdateUnderlay)
    ON_COMMAND(ForgeIds::SliderUnderlay, &CTraceforgeView::OnUnderlaySlider)
    ON_UPDATE_COMMAND_UI(ForgeIds::SliderUnderlay, &CTraceforgeView::OnUpdateUnderlay)
    ON_COMMAND_RANGE(ForgeIds::CmdUnitMm, ForgeIds::CmdUnitInch, &CTraceforgeView::OnUnit)
    ON_UPDATE_COMMAND_UI_RANGE(ForgeIds::CmdUnitMm, ForgeIds::CmdUnitInch, &CTraceforgeView::OnUpdateUnit)
END_MESSAGE_MAP()

namespace {

// Codes 1 to 5 draw with the left button and erase with the right; codes 9 to 13 erase with
// either. Press, Release and OnMouseMove all sort tools with these two tests, so a new brush code
// must fall inside one of the ranges or be given its own branch.
bool IsPen(int tool) { return tool >= 1 && tool <= 5; }
bool IsEraser(int tool) { return tool >= 9 && tool <= 13; }

// Puts the corners of a drag in order whichever way it went: (50,10) and (20,40) give left 20, top
// 10, right 50, bottom 40. The focus rectangle is taken away by drawing it a second time, so both
// drawings must get the same rectangle from the same two points.
CRect Ordered(CPoint a, CPoint b) {
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

} // namespace

CTraceforgeView::CTraceforgeView() {
    // One logical unit stands for five model units until the first fit replaces this value; it
    // also keeps the divisions by zoom away from zero.
    m_geometry.zoom = 200;
}

// Windows that were opened from the view are closed here, while the members they were opened with
// still exist. The context is looked up through the document and may be absent, and the frame's
// callback may not have been set, so both are tested.
CTraceforgeView::~CTraceforgeView() {
    CloseSettingWindow();
    if (CForgeContext* c = Context())
        if (c->Frame().clearReferencePanes)
            c->Frame().clearReferencePanes();
    CloseStampWindow(false);
    // The handle is tested because the options object can outlive its window; a window that is
    // already gone must not be destroyed again.
    if (m_pOptions && m_pOptions->GetSafeHwnd())
        m_pOptions->DestroyWindow();
}

// Gives null when the view has no document or one of another class, so callers test the result
// before they use it.
CTraceforgeDoc* CTraceforgeView::GetDocument() const {
    return dynamic_cast<CTraceforgeDoc*>(m_pDocument);
}

// The context is part of the document and is handed out by address: it is null exactly when the
// document is, and the pointer must not be kept longer than the document.
CForgeContext* CTraceforgeView::Context() const {
    CTraceforgeDoc* doc = GetDocument();
    return doc ? &doc->Context() : nullptr;
}

// Without a context these three give 0. Stage 0 matches no branch in OnDraw and none of the stage
// tests in the mouse handlers, so a view without a document draws nothing over its background.
int CTraceforgeView::Stage() const { return Context() ? Context()->Values().designStage : 0; }
int CTraceforgeView::Tool() const { return Context() ? Context()->Values().toolCode : 0; }
int CTraceforgeView::Busy() const { return Context() ? Context()->Values().busyState : 0; }

BOOL CTraceforgeView::PreTranslateMessage(MSG* msg) {
    // The middle button has no part in this view.
    if (msg->message == WM_MBUTTONDOWN)
        return TRUE;
    // Escape leaves the stitch preview, plain or realistic.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && Stage() == 7) {
        if (m_bRealistic)
            OnRealistic();
        else
            OnStitchPreview();
        // The key is used up here, before it is dispatched, so OnKeyDown does not see an Escape
        // that has just left the preview.
        return TRUE;
    }
    return CScrollView::PreTranslateMessage(msg);
}

void CTraceforgeView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CScrollView::OnPrepareDC(dc, info);
    // A null region drops whatever clip region was selected into the DC, so drawing set up through
    // this method is not cut off by a leftover one.
    dc->SelectClipRgn(nullptr);
}

CSize CTraceforgeView::ClientSize() const {
    CRect client;
    GetClientRect(&client);
    return client.Size();
}

// Adds the scroll position and nothing else: device (100,50) with the view scrolled to (300,200)
// gives (400,250). The result is still in zoomed units; dividing by the zoom is a separate step.
CPoint CTraceforgeView::ToLogical(CPoint device) const {
    return device + GetDeviceScrollPosition();
}

// The inverse of ToLogical for rectangles. m_rcChanged and the brush rectangles are kept in
// logical units and must pass through here before InvalidateViewRect, or a scrolled view would
// repaint the wrong place.
CRect CTraceforgeView::ToDevice(const CRect& logical) const {
    CRect r = logical;
    r.OffsetRect(-GetDeviceScrollPosition());
    return r;
}

// A size of (0,0) stands for "no line image", whether the document or the bits are lacking.
// Callers test cx and then fall back to the sheet or do nothing.
CSize CTraceforgeView::LineImageSize() const {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc)
        return CSize(0, 0);
    CPoint size;
    if (!doc->Holder().GetLineImageBits(size))
        return CSize(0, 0);
    return CSize(size.x, size.y);
}

// The picture flag has to be set as well as a size being available, so a holder whose flag is
// cleared counts as having no picture. As with the line image, (0,0) is the answer for "none".
CSize CTraceforgeView::PictureSize() const {
    CTraceforgeDoc* doc = GetDocument();
    CPoint size;
    if (!doc || !(doc->Holder().m_nImageFlags & CXprpImage::kHasPicture) || !doc->Holder().GetImageSize(size))
        return CSize(0, 0);
    return CSize(size.x, size.y);
}

// The extent is in quarter millimetres, as the divisions by 4 in the drawing code show, so the
// fallback of 400 by 400 used without a context is a sheet of 100 by 100 mm.
CSize CTraceforgeView::SheetExtent() const {
    CPoint extent(400, 400);
    if (CForgeContext* c = Context())
        c->Page().GetSheetExtent(&extent);
    return CSize(extent.x, extent.y);
}

// Repaints the whole client area and then tells the listener, if one is set, that the view has
// changed. Code that changes what is shown should come through here or InvalidateViewRect, since a
// plain Invalidate would leave the listener behind.
void CTraceforgeView::InvalidateView(int erase) {
    Invalidate(erase);
    if (m_onViewChanged)
        m_onViewChanged();
}

void CTraceforgeView::InvalidateViewRect(const RECT* deviceRect) {
    InvalidateRect(deviceRect, TRUE);
    if (m_onViewChanged)
        m_onViewChanged();
}

// ---- the reference window's picture ----

namespace {

// The page's width and height in millimetres as the figure stages draw it.
CSize SheetMillimetres(CPageGeometry& g) {
    // The cast cuts to whole quarter millimetres and the integer division then cuts to whole
    // millimetres: a width of 100.9 becomes 403 and then 100. DrawFigureStage computes the page in
    // the same way, and the two must agree or the reference page and the main page would differ in
    // size.
    if (g.GetCustomSheet())
        return CSize(int(g.GetCustomWidth() * 4) / 4, int(g.GetCustomHeight() * 4) / 4);
    CPoint extent;
    g.GetSheetExtent(&extent);
    return CSize(extent.x / 4, extent.y / 4);
}

} // namespace

CRect CTraceforgeView::SheetModelRect() const {
    CForgeContext* c = Context();
    if (!c)
        return CRect(0, 0, 0, 0);
    // At zoom 1000 a logical unit equals a model unit, so the rectangle laid out for that zoom is
    // already in model units.
    const CSize page = SheetMillimetres(c->Page());
    return SheetRectAtZoom(1000, page.cx, page.cy);
}

bool CTraceforgeView::FigureBounds(CRect& bounds) const {
    CTraceforgeDoc* doc = GetDocument();
    // A false result means there is no document or no line bounds, and the rectangle must then not
    // be used.
    return doc && doc->Engine().GetLineBoundRect(&bounds);
}

void CTraceforgeView::DrawReferencePage(CDC* dc, const CRect& area) {
    CForgeContext* c = Context();
    if (!c)
        return;
    const CSize page = SheetMillimetres(c->Page());
    CSheetPainter painter(c->Values(), c->Colours());
    painter.FillViewBackground(dc, area);
    // A geometry made for this one drawing, with its scroll left at its default, so the view's own
    // zoom and scroll in m_geometry stay untouched while another window's DC is painted.
    ViewGeometry whole;
    whole.visible = area;
    whole.zoom = 1000;
    painter.DrawSheetPage(dc, whole, page.cx, page.cy);
}

void CTraceforgeView::DrawReferenceDesign(CDC* dc) {
    CTraceforgeDoc* doc = GetDocument();
    CForgeContext* c = Context();
    if (!doc || !c)
        return;
    // The thread palette can be absent, and then nothing is selected and nothing needs putting
    // back. When there is one, the previous palette is selected again before returning, as the DC
    // belongs to the caller.
    CPalette* palette = c->Colours().GetThreadPalette();
    CPalette* old = palette ? dc->SelectPalette(palette, FALSE) : nullptr;
    // While the sewing-order window runs the engine keeps its mode and its work lists.
    if (doc->Engine().GetDisplayMode() != DISPLAY_SEW_ORDER)
        doc->Engine().SetDisplayMode(Stage() == 5 ? DISPLAY_FIGURE : DISPLAY_ATTRIBUTES);
    // One model unit a logical unit: the window's mapping does the scaling.
    TraceViewInfo info;
    info.zoom = 1000;
    info.clip = CRect(0, 0, CPageGeometry::kModelSize, CPageGeometry::kModelSize);
    doc->Engine().DrawDesign(dc, info, false);
    if (old)
        dc->SelectPalette(old, FALSE);
}

// Prefers the picture and falls back to the line image, the same order DrawReferencePicture
// follows, so a target shaped from this size suits what will be painted into it. (0,0) means there
// is neither.
CSize CTraceforgeView::ReferencePictureSize() const {
    const CSize picture = PictureSize();
    if (picture.cx > 0 && picture.cy > 0)
        return picture;
    CTraceforgeDoc* doc = GetDocument();
    return doc && (doc->Holder().m_nImageFlags & CXprpImage::kHasLineImage) ? LineImageSize() : CSize(0, 0);
}

void CTraceforgeView::DrawReferencePicture(CDC* dc, const CRect& target) {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || target.IsRectEmpty())
        return;
    const CSize picture = PictureSize();
    if (picture.cx > 0 && picture.cy > 0) {
        CRect source(0, 0, picture.cx, picture.cy);
        CRect dest = target;
        doc->Holder().m_image.PaintDIB(dc->GetSafeHdc(), &dest, &source, SRCCOPY, COLORONCOLOR);
        return;
    }
    const CSize size = ReferencePictureSize();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // The line image at the zoom that fits it, from the rectangle's corner.
    const int saved = dc->SaveDC();
    // PaintLineImage gets a rectangle that starts at 0,0, so the origin is moved to put the image
    // in the target's corner; RestoreDC undoes the move for the caller.
    dc->SetViewportOrg(target.left, target.top);
    const float rect[4] = {0.0f, 0.0f, float(size.cx), float(size.cy)};
    // The zoom comes from the width alone: a target 360 wide for an image of 720 pixels gives 500.
    // A very narrow target would round to 0, so 1 is the least.
    doc->Holder().PaintLineImage(CXprpImage::kShowLineImage, rect, dc->GetSafeHdc(), nullptr,
                                 std::max(1, int(std::int64_t(target.Width()) * 1000 / size.cx)));
    dc->RestoreDC(saved);
}

// With zoom 200 and the view scrolled to 300, device x 100 is logical 400 and model 2000. The
// product is taken in 64 bits because a logical coordinate times 1000 can pass the range of an
// int, and a zoom of at least 1 keeps the division valid.
CPoint CTraceforgeView::DeviceToModel(CPoint device) const {
    const int zoom = std::max(m_geometry.zoom, 1);
    const CPoint logical = ToLogical(device);
    return CPoint(int(std::int64_t(logical.x) * 1000 / zoom), int(std::int64_t(logical.y) * 1000 / zoom));
}

// The client area measured in model units: 800 pixels at zoom 200 show 4000 units. The scroll
// position plays no part, since this is a size.
CSize CTraceforgeView::VisibleModelSize() const {
    const int zoom = std::max(m_geometry.zoom, 1);
    const CSize client = ClientSize();
    return CSize(int(std::int64_t(client.cx) * 1000 / zoom), int(std::int64_t(client.cy) * 1000 / zoom));
}

void CTraceforgeView::ZoomToModelExtent(CSize extent, CPoint centre) {
    // The right and bottom edges are the left and top plus the full extent, not the centre plus
    // half, so an odd extent keeps its size: extent 5 round centre 10 runs from 8 to 13.
    const CRect rect(centre.x - extent.cx / 2, centre.y - extent.cy / 2, centre.x - extent.cx / 2 + extent.cx,
                     centre.y - extent.cy / 2 + extent.cy);
    ZoomToModelRect(0.0, FALSE, FALSE, rect);
}

// ---- stages ----

void CTraceforgeView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    const int stage = Stage();
    // The first fit depends on the stage the document is already in. A picture or line image
    // without a size is fitted as a square of 720, and the stages not named here fit the sheet as
    // an image.
    if (stage >= 1 && stage <= 3) {
        const CSize picture = stage == 1 ? PictureSize() : LineImageSize();
        FitImageToClient(picture.cx > 0 ? picture.cx : 720, picture.cy > 0 ? picture.cy : 720);
    } else if (stage >= 5 && stage <= 7) {
        CRect lines;
        // Figures are shown with a margin round their bounds. A design without lines has no bounds
        // to zoom to, so the whole sheet is shown instead.
        if (GetDocument() && GetDocument()->Engine().GetLineBoundRect(&lines))
            ZoomToModelRect(0.1, FALSE, TRUE, lines);
        else
            FitSheet();
    } else {
        const CSize extent = SheetExtent();
        FitImageToClient(extent.cx, extent.cy);
    }
}

// Hints that change the stage end in a full repaint, as does an unknown hint. The changed line
// image and the imported figures return early because they have already invalidated what they
// need.
void CTraceforgeView::OnUpdate(CView*, LPARAM hint, CObject*) {
    switch (int(hint)) {
    case ForgeIds::HintPicture:
        SetStage(1);
        break;
    case ForgeIds::HintLineImage:
        SetStage(3);
        break;
    case ForgeIds::HintLineImageChanged: {
        // m_rcChanged is the area covered by the stroke in logical units. One unit more on each
        // side covers the rounding at the brush's edge, and the rest of the image is left alone,
        // which keeps drawing on a large image quick.
        CRect grown = m_rcChanged;
        grown.InflateRect(1, 1);
        const CRect device = ToDevice(grown);
        InvalidateViewRect(&device);
        return;
    }
    case ForgeIds::HintFigures:
        EnterFigureOrSewingStage(5);
        break;
    case ForgeIds::HintFiguresWithAttributes:
        EnterFigureOrSewingStage(6);
        break;
    case ForgeIds::HintFiguresImported:
        FitSheet();
        return;
    default:
        break;
    }
    InvalidateView(1);
}

// Target 5 sets the stage and is done; target 6 first has the engine rebuild its regions. The
// document is tested once at the top, and the context taken further down hangs on that same
// document.
void CTraceforgeView::EnterFigureOrSewingStage(int target) {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc)
        return;
    m_bTraceRectVisible = 0;
    CRect lines;
    // Stage 6 has nothing to work on without lines, so an empty design is shown in stage 5.
    if (target == 6 && !doc->Engine().GetLineBoundRect(&lines))
        target = 5;
    const int stage = Stage();
    // Coming from a picture or line-image stage, the holder's picture is let go; moving between
    // stages 5, 6 and 7 leaves the holder alone.
    if (stage < 5 || stage > 7)
        doc->Holder().ClearImage();
    if (target == 5) {
        if (stage != 5)
            SetStage(5);
        return;
    }
    CForgeContext* c = Context();
    int built = 0;
    {
        // The wait cursor and the engine run end with this block, so both are finished before
        // SetStage sends its message to the frame.
        CWaitCursor wait;
        CEngineRun run(c->Values(), c->Progress(), GetParentFrame(), ForgeIds::StepAreas);
        // A fault midway leaves the figures in their stage, the work map freed.
        run.Run(
            [&] { built = doc->Engine().RebuildRegions(false); },
            [doc] {
                doc->Engine().ReleaseRegionMap();
                doc->Engine().ResetViewState();
            });
    }
    // A result of 0, which is also what a fault leaves, keeps the stage as it was. When the view
    // is already in stage 6, SetStage is skipped and the zoom is not reset by its FitSheet; the
    // caller still repaints.
    if (built && Stage() != 6)
        SetStage(6);
}

// The one place that moves to a stage with everything that goes with it: ribbon, windows, file
// extension, fit and repaint. MakeLineImage's preview is the exception and stores stage 2
// directly. Without a document nothing happens.
void CTraceforgeView::SetStage(int stage) {
    CForgeContext* c = Context();
    CTraceforgeDoc* doc = GetDocument();
    if (!c || !doc)
        return;
    if (c->Frame().setRibbonStage)
        c->Frame().setRibbonStage(stage);
    // The setting and stamp windows may stay open in stages 6 and 7; moving to a lower stage
    // closes them while the old stage value is still in place.
    if (stage < 6) {
        CloseSettingWindow();
        CloseStampWindow(false);
    }
    // Stored before FmStageChanged is sent: SendMessage returns after the frame has handled the
    // message, so whatever asks for the stage meanwhile must find the new one.
    c->Values().designStage = stage;
    // The underlay is placed only in the figure stage it was traced into: every stage set ends it
    // (the trace and an empty design among them).
    m_bUnderlayPlacing = 0;
    CWnd* frame = GetParentFrame();
    switch (stage) {
    case 1: {
        c->Colours().DeleteThreadPalette();
        doc->SetExtensionForStage(1);
        CSize size = PictureSize();
        if (size.cx <= 0)
            size = SheetExtent();
        // The fit has to come before the scroll sizes below, because FitImageToClient sets scroll
        // sizes of its own that would otherwise win.
        FitImageToClient(size.cx, size.cy);
        // The picture stage does not scroll: the picture is fitted into the window.
        SetScrollSizes(MM_TEXT, CSize(1, 1));
        if (frame)
            frame->SendMessage(ForgeIds::FmStageChanged, 0, 0);
        break;
    }
    case 3: {
        doc->SetExtensionForStage(3);
        CSize size = LineImageSize();
        if (size.cx <= 0)
            size = SheetExtent();
        FitImageToClient(size.cx, size.cy);
        if (frame)
            frame->SendMessage(ForgeIds::FmStageChanged, 0, 0);
        break;
    }
    case 5:
    case 6:
        // Both figure stages pass 5, so the document's extension does not change when moving
        // between figures and sewing attributes.
        doc->SetExtensionForStage(5);
        if (frame)
            frame->SendMessage(ForgeIds::FmStageChanged, 0, 0);
        // The fit follows the frame's message, so it measures the client area as the frame leaves
        // it after handling the new stage.
        FitSheet();
        break;
    case 2:
    case 4:
        c->Colours().DeleteThreadPalette();
        break;
    default:
        break;
    }
    if (c->Frame().updateRibbon)
        c->Frame().updateRibbon();
    InvalidateView(1);
}

// Sets the tool code, and the brush size when the index belongs to a brush: 0 to 4 for the pens
// and 8 to 12 for the erasers both run through 1, 2, 4, 8, 16. Index 3 gives 8 and index 10 gives
// 4; other indexes keep the brush. The previous code is returned so that the caller can go back to
// it.
int CTraceforgeView::SelectLineImageTool(int index, int code) {
    CForgeContext* c = Context();
    if (!c)
        return 0;
    CTraceProgramValues& v = c->Values();
    const int previous = v.toolCode;
    static constexpr int sizes[] = {1, 2, 4, 8, 16};
    if (index >= 0 && index <= 4)
        v.brushWidth = v.brushHeight = sizes[index];
    else if (index >= 8 && index <= 12)
        v.brushWidth = v.brushHeight = sizes[index - 8];
    v.toolCode = code;
    return previous;
}

// ---- image-stage zoom ----

void CTraceforgeView::FitImageToClient(int w, int h) {
    if (w <= 0 || h <= 0)
        return;
    // Tries the full client width first and the full height if that is too tall. In a client of
    // 800 by 600, an image of 1440 by 720 becomes 800 by 400 at zoom 555, while 720 by 1440 would
    // be 1600 tall and becomes 300 by 600 at zoom 416. The zoom is worked out from the already
    // rounded size, so it errs downwards and the image stays inside the client.
    const CSize client = ClientSize();
    int fittedW = client.cx;
    int fittedH = int(std::int64_t(h) * client.cx / w);
    int zoom = fittedH * 1000 / h;
    if (fittedH > client.cy) {
        fittedH = client.cy;
        fittedW = int(std::int64_t(w) * client.cy / h);
        zoom = fittedW * 1000 / w;
    }
    // A client area without size would give zoom 0 and empty scroll sizes; the floor of 1 keeps
    // later divisions by the zoom valid.
    m_geometry.zoom = std::max(zoom, 1);
    m_rcImage = CRect(0, 0, fittedW, fittedH);
    SetScrollSizes(MM_TEXT, CSize(std::max(fittedW, 1), std::max(fittedH, 1)), CSize(64, 64), CSize(8, 8));
    ScrollToPosition(CPoint(0, 0));
}

void CTraceforgeView::FitLineImage() {
    // Without scroll bars first: the fit is to the whole client area.
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    const CSize size = LineImageSize();
    if (size.cx > 0 && size.cy > 0) {
        FitImageToClient(size.cx, size.cy);
        // A small image would be blown up past the limit by the plain fit. The capped size is
        // written as five times the pixels, so this factor has to be changed together with
        // kMaxImageZoom.
        if (m_geometry.zoom > kMaxImageZoom) {
            m_geometry.zoom = kMaxImageZoom;
            m_rcImage = CRect(0, 0, size.cx * 5, size.cy * 5);
            SetScrollSizes(MM_TEXT, m_rcImage.Size(), CSize(64, 64), CSize(8, 8));
        }
    }
    ScrollToPosition(CPoint(0, 0));
    InvalidateView(1);
}

// Takes the wanted top left corner in image pixels and sets the scroll range, position and image
// rectangle for the zoom already stored, so m_geometry.zoom must be set before the call. An empty
// image size is replaced by the sheet's extent.
void CTraceforgeView::SetImageScrollSizes(CPoint origin, CSize image) {
    const int z = m_geometry.zoom;
    if (image.cx <= 0 || image.cy <= 0)
        image = SheetExtent();
    const CSize client = ClientSize();
    const CSize total(std::max(1, int(std::int64_t(z) * image.cx / 1000)), std::max(1, int(std::int64_t(z) * image.cy / 1000)));
    SetScrollSizes(MM_TEXT, total, CSize(client.cx / 2 + 1, client.cy / 2 + 1),
                   CSize(client.cx / 16 + 1, client.cy / 16 + 1));
    // The origin is scaled to logical units and held inside the range. For an image 720 wide at
    // zoom 2000 the total is 1440; in a client of 800, origin 500 scales to 1000 and is held at
    // 640. An image smaller than the client gets position 0.
    CPoint position(int(std::int64_t(origin.x) * z / 1000), int(std::int64_t(origin.y) * z / 1000));
    position.x = std::clamp(position.x, 0, std::max(0, total.cx - client.cx));
    position.y = std::clamp(position.y, 0, std::max(0, total.cy - client.cy));
    ScrollToPosition(position);
    // The image rectangle is cut at the right and bottom edge of what the window shows. The brush
    // code tests its dabs against this rectangle until DrawLineImageStage sets it to the full
    // zoomed image again.
    const CSize shown(std::min(total.cx, client.cx + position.x), std::min(total.cy, client.cy + position.y));
    m_rcImage = CRect(0, 0, total.cx, total.cy);
    m_rcImage.IntersectRect(m_rcImage, CRect(CPoint(0, 0), shown));
}

// The rectangle is in image pixels. At the greatest zoom a further request just beeps, so the view
// does not shift either.
void CTraceforgeView::ZoomToImageRect(const CRect& rect) {
    if (m_geometry.zoom >= kMaxImageZoom) {
        Context()->Beep();
        return;
    }
    const CSize client = ClientSize();
    // Five percent of room is left round the rectangle, and the added 1 allows one without width
    // or height. A rectangle of 400 by 200 in a client of 800 by 600 gives 800000 / 421 = 1900
    // across and 2843 down; the smaller, 1900, shows it whole if it lies within the zoom limits.
    const double zx = std::min(client.cx * 1000.0 / (1.05 * rect.Width() + 1), double(kMaxImageZoom));
    const double zy = std::min(client.cy * 1000.0 / (1.05 * rect.Height() + 1), double(kMaxImageZoom));
    m_geometry.zoom = std::clamp(int(std::min(zx, zy)), kMinZoom, kMaxImageZoom);
    const int z = m_geometry.zoom;
    const CPoint centre = rect.CenterPoint();
    // The client width times 500 over the zoom is half the client in image pixels, 210 for 800 at
    // zoom 1900, so this is the corner that puts the rectangle's centre in the middle. Negative
    // corners become 0.
    CPoint origin(centre.x - client.cx * 500 / z, centre.y - client.cy * 500 / z);
    origin.x = std::max(origin.x, 0);
    origin.y = std::max(origin.y, 0);
    SetImageScrollSizes(origin, LineImageSize());
    InvalidateView(1);
}

// Halves the zoom about a point in logical units; null means the middle of the view.
void CTraceforgeView::ZoomOutImage(const CPoint* point) {
    if (m_geometry.zoom <= kMinZoom) {
        Context()->Beep();
        return;
    }
    const CSize client = ClientSize();
    const CPoint centre = point ? *point : GetDeviceScrollPosition() + CPoint(client.cx / 2, client.cy / 2);
    const int old = m_geometry.zoom;
    m_geometry.zoom = std::max(old / 2, kMinZoom);
    // The point in image pixels stays in the middle.
    const CPoint image(int(std::int64_t(centre.x) * 1000 / old), int(std::int64_t(centre.y) * 1000 / old));
    // At zoom 2000 the point 1000 is pixel 500; after halving to 1000, a client 800 wide shows 400
    // pixels each side, so the corner is pixel 100.
    CPoint origin(image.x - client.cx * 500 / m_geometry.zoom, image.y - client.cy * 500 / m_geometry.zoom);
    origin.x = std::max(origin.x, 0);
    origin.y = std::max(origin.y, 0);
    SetImageScrollSizes(origin, LineImageSize());
    InvalidateView(1);
}

void CTraceforgeView::ZoomInImageAt(CPoint point) {
    const CSize client = ClientSize();
    const int z = m_geometry.zoom;
    // A box half as wide and half as high as the client, round the point, is zoomed to fill the
    // window, which nearly doubles the zoom. From 1000 with a client of 800 by 600 the result is
    // 1892 and not 2000, because ZoomToImageRect adds its margin.
    CRect half(point.x - client.cx / 4, point.y - client.cy / 4, point.x + client.cx / 4, point.y + client.cy / 4);
    const CRect image(half.left * 1000 / z, half.top * 1000 / z, half.right * 1000 / z + 1, half.bottom * 1000 / z + 1);
    ZoomToImageRect(image);
}

// ---- model-stage zoom ----

void CTraceforgeView::StoreEngineView() {
    CForgeContext* c = Context();
    CTraceforgeDoc* doc = GetDocument();
    if (!c || !doc)
        return;
    // The engine and the page geometry keep their own record of the sheet and scroll position.
    // This reads the live position, so it must follow the scrolling in SetModelScrollSizes; called
    // earlier it would store where the view used to be.
    const CPoint scroll = GetDeviceScrollPosition();
    CPageGeometry& g = c->Page();
    if (g.GetCustomSheet())
        g.SetViewTransform(&scroll, &doc->Engine(), g.GetCustomWidth(), g.GetCustomHeight(), 0.0f);
    else
        g.SetSheetSettings(g.GetSheetWidth(), g.GetSheetHeight(), &scroll, &doc->Engine(), 0.0f);
}

void CTraceforgeView::SetModelScrollSizes(BOOL centre) {
    const int z = m_geometry.zoom;
    const CSize client = ClientSize();
    const int total = int(std::int64_t(CPageGeometry::kModelSize) * z / 1000);
    // The wanted position is copied before the scroll sizes change, because a paint in
    // DrawFigureStage overwrites m_geometry.scroll with the live position.
    const CPoint stored = m_geometry.scroll;
    SetScrollSizes(MM_TEXT, CSize(total, total), CSize(client.cx / 2 + 1, client.cy / 2 + 1),
                   CSize(client.cx / 16 + 1, client.cy / 16 + 1));
    // The whole model square is the scroll range. The position is either its middle or the stored
    // one, and is then held inside the range, so callers may store a negative or too large
    // position and rely on this step.
    CPoint position = centre ? CPoint((total - client.cx) / 2, (total - client.cy) / 2) : stored;
    position.x = std::clamp(position.x, 0, std::max(0, total - client.cx));
    position.y = std::clamp(position.y, 0, std::max(0, total - client.cy));
    ScrollToPosition(position);
    m_geometry.scroll = position;
    if (m_onViewChanged)
        m_onViewChanged();
}

// Picks the largest zoom at which the whole rectangle, in model units, fits the client, and
// centres on it. With beep set, a request made at the limit that would stay there beeps and leaves
// the view where it is; otherwise the view still recentres.
void CTraceforgeView::ZoomToModelRect(double margin, BOOL centre, BOOL beep, CRect rect) {
    if (margin > 0.0 && margin < 1.0) {
        // The margin is a share of the longer side, half of it on each edge: 0.1 on a rectangle of
        // 1000 by 400 adds 50 units all round. Values outside 0 to 1 add nothing.
        const int grow = int(std::lround(margin * std::max(rect.Width(), rect.Height()) * 0.5));
        rect.InflateRect(grow, grow);
    }
    const int maximum = CPageGeometry::GetSystemZoomLimit();
    const CSize client = ClientSize();
    // The added 1 allows an empty rectangle. One of 1000 by 500 in a client of 800 by 600 gives
    // 799 across and 1197 down, so 799 is taken if the maximum permits it.
    int z = std::min({int(std::int64_t(client.cx) * 1000 / (rect.Width() + 1)),
                      int(std::int64_t(client.cy) * 1000 / (rect.Height() + 1)), maximum});
    z = std::max(z, kMinZoom);
    if (z == maximum && m_geometry.zoom == maximum && beep) {
        Context()->Beep();
        return;
    }
    m_geometry.zoom = z;
    const CPoint middle = rect.CenterPoint();
    const int range = int(std::int64_t(z) * CPageGeometry::kModelSize / 1000);
    CPoint position(int(std::int64_t(z) * middle.x / 1000) - client.cx / 2,
                    int(std::int64_t(z) * middle.y / 1000) - client.cy / 2);
    position.x = std::clamp(position.x, 0, std::max(0, range - client.cx));
    position.y = std::clamp(position.y, 0, std::max(0, range - client.cy));
    // SetModelScrollSizes takes its position from here, so this must be stored before the call,
    // and StoreEngineView must come after it.
    m_geometry.scroll = position;
    SetModelScrollSizes(centre && false);
    StoreEngineView();
    InvalidateView(1);
}

void CTraceforgeView::FitSheet() {
    CForgeContext* c = Context();
    if (!c)
        return;
    // The two getters fill their arguments in different orders: height, width, x, y for a custom
    // sheet, and width, x, y, height for a standard one. Swapping or unifying the calls would turn
    // or misplace the sheet.
    int x = 0, y = 0, w = 0, h = 0;
    if (c->Page().GetCustomSheet())
        c->Page().GetSheetRectInModel(&h, &w, &x, &y);
    else
        c->Page().GetStandardSheetRectInModel(&w, &x, &y, &h);
    ZoomToModelRect(0.02, TRUE, TRUE, CRect(x, y, x + w, y + h));
}

void CTraceforgeView::ZoomOutModel(const CPoint* point) {
    if (m_geometry.zoom <= kMinZoom) {
        Context()->Beep();
        return;
    }
    const CSize client = ClientSize();
    const CPoint centre = point ? *point : GetDeviceScrollPosition() + CPoint(client.cx / 2, client.cy / 2);
    m_geometry.zoom = std::max(m_geometry.zoom / 2, kMinZoom);
    // Halving the zoom halves the logical coordinates: a point at 1000 moves to 500, and in a
    // client 800 wide the view starts at 100 to keep it in the middle. A negative result is
    // brought back to 0 by SetModelScrollSizes.
    m_geometry.scroll = CPoint(centre.x / 2 - client.cx / 2, centre.y / 2 - client.cy / 2);
    SetModelScrollSizes(FALSE);
    StoreEngineView();
    InvalidateView(1);
}

void CTraceforgeView::ZoomInModelAt(CPoint point) {
    const CSize client = ClientSize();
    const int z = m_geometry.zoom;
    // As in ZoomInImageAt, half the client round the point is made to fill the window. No margin
    // is added here, so the zoom comes out closer to double.
    const CRect half(point.x - client.cx / 4, point.y - client.cy / 4, point.x + client.cx / 4, point.y + client.cy / 4);
    ZoomToModelRect(0.0, FALSE, TRUE,
                    CRect(half.left * 1000 / z, half.top * 1000 / z, half.right * 1000 / z + 1, half.bottom * 1000 / z + 1));
}

// ---- drawing ----

BOOL CTraceforgeView::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    CBrush brush(RGB(160, 160, 160));
    dc->FillRect(&client, &brush);
    // Reports the background as done, so it is not erased a second time. The grey stays visible
    // wherever the stage's drawing does not reach.
    return TRUE;
}

void CTraceforgeView::OnDraw(CDC* dc) {
    const int stage = Stage();
    if (stage == 1)
        DrawImageStage(dc);
    else if (stage == 2 || stage == 3)
        DrawLineImageStage(dc);
    else if (stage == 5 || stage == 6)
        DrawFigureStage(dc, stage == 5);
    else if (stage == 7 && m_pSimulator)
        DrawSimulatorStage(dc);
    else if (stage == 7) {
        // The simulator comes before this branch; without it, a preview object paints if there is
        // one, and the plain stitch drawing is the last choice.
        CRect client;
        GetClientRect(&client);
        if (m_pPreview)
            m_pPreview->Paint(*this, dc, client);
        else
            DrawStitchStage(dc);
    }
}

void CTraceforgeView::DrawImageStage(CDC* dc) {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc)
        return;
    const CSize picture = PictureSize();
    if (picture.cx <= 0 || picture.cy <= 0)
        return;
    // The fit is worked out again at each paint, so the picture follows the window's size without
    // a stored zoom. The rectangle and zoom written at the end are results of this, not input to
    // it.
    const CSize client = ClientSize();
    int w = client.cx;
    int h = int(std::int64_t(picture.cy) * w / picture.cx);
    if (h > client.cy) {
        h = client.cy;
        w = int(std::int64_t(picture.cx) * h / picture.cy);
    }
    // A picture is shown at no more than five times its size. One of 100 by 50 in a client of 800
    // by 600 would fit as 800 by 400, but is drawn as 500 by 250, which stores zoom 5000.
    if (w > picture.cx * 5 || h > picture.cy * 5) {
        w = picture.cx * 5;
        h = picture.cy * 5;
    }
    CRect dest(0, 0, w, h);
    CRect source(0, 0, picture.cx, picture.cy);
    doc->Holder().m_image.PaintDIB(dc->GetSafeHdc(), &dest, &source, SRCCOPY, COLORONCOLOR);
    m_rcImage = dest;
    CRect frame = dest;
    frame.InflateRect(1, 1);
    dc->FrameRect(&frame, CBrush::FromHandle(HBRUSH(::GetStockObject(GRAY_BRUSH))));
    m_geometry.zoom = w * 1000 / picture.cx;
}

void CTraceforgeView::DrawLineImageStage(CDC* dc) {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || !(doc->Holder().m_nImageFlags & CXprpImage::kHasLineImage))
        return;
    const CSize size = LineImageSize();
    if (size.cx <= 0)
        return;
    const float rect[4] = {0.0f, 0.0f, float(size.cx), float(size.cy)};
    // Only what the paint shows: zoomed in, that is a small part of the image.
    CRect clip;
    // If the clip box cannot be had, null is passed instead of an unfilled rectangle.
    const bool clipped = dc->GetClipBox(&clip) != ERROR;
    doc->Holder().PaintLineImage(CXprpImage::kShowLineImage, rect, dc->GetSafeHdc(), clipped ? &clip : nullptr,
                                 m_geometry.zoom);
    // From here on the rectangle covers the full zoomed image, replacing the one cut to the window
    // by SetImageScrollSizes.
    m_rcImage = CRect(0, 0, int(std::int64_t(m_geometry.zoom) * size.cx / 1000),
                      int(std::int64_t(m_geometry.zoom) * size.cy / 1000));
    CRect frame = m_rcImage;
    frame.InflateRect(1, 1);
    dc->FrameRect(&frame, CBrush::FromHandle(HBRUSH(::GetStockObject(GRAY_BRUSH))));
    // The band is combined with the pixels already there by XOR, so it has to be drawn after the
    // image and its frame.
    DrawTraceRectFeedback(dc);
}

void CTraceforgeView::DrawFigureStage(CDC* dc, bool underlay, bool design) {
    CTraceforgeDoc* doc = GetDocument();
    CForgeContext* c = Context();
    if (!doc || !c)
        return;
    CRect client;
    GetClientRect(&client);
    // The live scroll position is taken over at each paint and handed on to the page geometry and
    // the engine below, so the drawing follows the scroll bars even when they moved without
    // passing through the zoom methods.
    m_geometry.scroll = GetDeviceScrollPosition();
    m_geometry.visible = client;
    m_geometry.visible.OffsetRect(m_geometry.scroll);
    CPageGeometry& g = c->Page();
    int width, height;
    if (g.GetCustomSheet()) {
        g.SetViewTransform(&m_geometry.scroll, &doc->Engine(), g.GetCustomWidth(), g.GetCustomHeight(), 0.0f);
        width = int(g.GetCustomWidth() * 4) / 4;
        height = int(g.GetCustomHeight() * 4) / 4;
    } else {
        g.SetSheetSettings(g.GetSheetWidth(), g.GetSheetHeight(), &m_geometry.scroll, &doc->Engine(), 0.0f);
        CPoint extent;
        g.GetSheetExtent(&extent);
        width = extent.x / 4;
        height = extent.y / 4;
    }
    CSheetPainter painter(c->Values(), c->Colours());
    painter.FillViewBackground(dc, m_geometry.visible);
    painter.DrawSheetPage(dc, m_geometry, width, height);
    // The order of drawing decides what covers what: the underlay lies on the page but beneath the
    // grid and the figures. The result is kept because a requested underlay may not be drawn, and
    // then the selection's frame must still be shown.
    const bool underlayDrawn = underlay && DrawUnderlay(dc);
    painter.DrawSheetGrid(dc, c->Values().gridSize, m_geometry, Stage(), c->Values().showGrid, width, height);
    // With design false just the background, sheet, underlay and grid are painted; neither the
    // palette nor the engine's display mode is touched.
    if (!design)
        return;
    CPalette* palette = c->Colours().GetThreadPalette();
    CPalette* old = palette ? dc->SelectPalette(palette, FALSE) : nullptr;
    // While the sewing-order window runs the engine keeps its mode and its work lists.
    if (doc->Engine().GetDisplayMode() != DISPLAY_SEW_ORDER)
        doc->Engine().SetDisplayMode(Stage() == 5 ? DISPLAY_FIGURE : DISPLAY_ATTRIBUTES);
    TraceViewInfo info;
    info.zoom = m_geometry.zoom;
    info.clip = m_geometry.visible;
    // While it is placed, the underlay's frame takes the place of the selection's.
    doc->Engine().DrawDesign(dc, info, underlayDrawn && m_bUnderlayPlacing);
    DrawTraceRectFeedback(dc);
    if (old)
        dc->SelectPalette(old, FALSE);
}

void CTraceforgeView::DrawBand(CDC* dc, const CRect& rect) {
    // The pen is made on first use and kept, since a drag draws the band at each move. Release
    // deletes it when the drag ends, and the next band makes it again.
    if (!m_dottedPen.GetSafeHandle())
        m_dottedPen.CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&m_dottedPen);
    // With XOR, drawing the same rectangle again takes it away. OnMouseMove depends on this, so
    // the old band must be redrawn with exactly the points it was first drawn with.
    const int oldMode = dc->SetROP2(R2_XORPEN);
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.top);
    dc->LineTo(rect.right, rect.bottom);
    dc->LineTo(rect.left, rect.bottom);
    dc->LineTo(rect.left, rect.top);
    dc->SetROP2(oldMode);
    dc->SelectObject(oldPen);
}

// Release sets the flag for a finished trace rectangle. While it is 1, m_ptPress and m_ptLast hold
// the rectangle's corners in logical units, so a repaint can bring the band back.
void CTraceforgeView::DrawTraceRectFeedback(CDC* dc) {
    if (m_bTraceRectVisible == 1)
        DrawBand(dc, CRect(m_ptPress, m_ptLast));
}

void CTraceforgeView::OnSize(UINT type, int cx, int cy) {
    // Over the model space (the page and its figures) the point in the middle of the view stays
    // there, so a page that was centred is centred again.
    const CSize before = m_sizeClient;
    const CPoint scroll = GetScrollPosition();
    CScrollView::OnSize(type, cx, cy);
    if (cx > 0 && cy > 0)
        m_sizeClient = CSize(cx, cy);
    if (Stage() >= 5 && before.cx > 0 && before.cy > 0 && (before.cx != cx || before.cy != cy) && cx > 0 && cy > 0) {
        // A view 800 wide scrolled to 100 has its middle at 500; at a width of 600 it must scroll
        // to 200 to keep that point there. The result is held inside the scroll range.
        const CPoint middle(scroll.x + before.cx / 2, scroll.y + before.cy / 2);
        CPoint to(middle.x - cx / 2, middle.y - cy / 2);
        const CSize total = GetTotalSize();
        to.x = std::clamp(to.x, 0, std::max(0, int(total.cx) - cx));
        to.y = std::clamp(to.y, 0, std::max(0, int(total.cy) - cy));
        if (to != GetScrollPosition())
            ScrollToPosition(to);
    }
    if (m_onViewChanged)
        m_onViewChanged();
}

// ---- the line-image tools ----

CRect CTraceforgeView::BrushScreenRect(CPoint p) const {
    CForgeContext* c = Context();
    const int z = m_geometry.zoom;
    const int bw = c ? c->Values().brushWidth : 1;
    const int bh = c ? c->Values().brushHeight : 1;
    // Both edges are scaled from whole pixels, not the width on its own, so neighbouring dabs meet
    // without a gap: at zoom 1500 pixel 1 covers 1 to 3 and pixel 2 covers 3 to 4. Zoomed far out
    // a dab can shrink to nothing; at zoom 200 pixel 1 covers 0 to 0 and is widened to 0 to 1, so
    // that it still has an area to repaint.
    CRect r(int(std::int64_t(p.x) * z / 1000), int(std::int64_t(p.y) * z / 1000),
            int(std::int64_t(p.x + bw) * z / 1000), int(std::int64_t(p.y + bh) * z / 1000));
    if (r.right == r.left)
        ++r.right;
    if (r.bottom == r.top)
        ++r.bottom;
    return r;
}

void CTraceforgeView::PaintBrush(CPoint p) {
    CTraceforgeDoc* doc = GetDocument();
    CForgeContext* c = Context();
    // The pixel given is the brush's top left corner, not its middle, the same convention as
    // BrushScreenRect. The document and context are used untested, so this may be called just from
    // a stroke, which needs stage 3 and therefore both of them.
    RECT brush{p.x, p.y, p.x + c->Values().brushWidth, p.y + c->Values().brushHeight};
    FillRectInLineImage(doc->Holder().CurrentSlot(), brush, m_nInk);
}

// Mode 0 draws and mode 1 erases. The first dab is painted at once, so a click without a move
// leaves a mark.
void CTraceforgeView::StartStroke(int mode) {
    if (mode == 1)
        ShowEraseCursor();
    const int z = m_geometry.zoom;
    const CPoint pixel(int(std::int64_t(m_ptPress.x) * 1000 / z), int(std::int64_t(m_ptPress.y) * 1000 / z));
    const CRect screen = BrushScreenRect(pixel);
    CRect common;
    // A press outside the image starts nothing: no mouse capture, no pushed image and no modified
    // mark. Without the capture, OnMouseMove ignores the moves that follow and Release stops at
    // its capture test.
    if (!common.IntersectRect(screen, m_rcImage)) {
        m_ptLast = m_ptPress;
        return;
    }
    m_bBusyCursor = 1;
    SetCapture();
    m_nInk = mode == 0 ? 1 : 0;
    CTraceforgeDoc* doc = GetDocument();
    // Pushed once for the whole stroke and before the first dab; after PaintBrush the pushed image
    // would already contain part of the stroke.
    doc->Holder().PushLineImage();
    PaintBrush(pixel);
    // The changed area starts afresh with each stroke, and ContinueStroke grows it. It stays in
    // logical units until it is invalidated.
    m_rcChanged = screen;
    CRect grown = screen;
    grown.InflateRect(1, 1);
    const CRect device = ToDevice(grown);
    InvalidateViewRect(&device);
    m_ptLast = m_ptPress;
    doc->SetStageModified(3, 1);
    doc->SetModifiedFlag(TRUE);
}

void CTraceforgeView::ContinueStroke(UINT flags, CPoint point) {
    if (point == m_ptLast)
        return;
    // With Shift the stroke keeps to the row or column of an anchor, set at the press or where
    // Shift was first seen. The longer distance wins: anchor (100,100) and point (140,110) give
    // (140,100).
    if (flags & MK_SHIFT) {
        if (!m_bConstrain) {
            m_bConstrain = 1;
            m_ptAnchor = point;
        }
        if (std::abs(m_ptAnchor.y - point.y) < std::abs(m_ptAnchor.x - point.x))
            point.y = m_ptAnchor.y;
        else
            point.x = m_ptAnchor.x;
        // When the stroke changes between row and column it is sent through the anchor first. With
        // the last point at (140,100), a constrained point of (100,130) differs in both directions
        // and is replaced by (100,100), so a corner is drawn and not a slanted line.
        if (point.x != m_ptLast.x && point.y != m_ptLast.y)
            point = m_ptAnchor;
    } else {
        m_bConstrain = 0;
    }
    const int z = m_geometry.zoom;
    const CPoint from(int(std::int64_t(m_ptLast.x) * 1000 / z), int(std::int64_t(m_ptLast.y) * 1000 / z));
    const CPoint to(int(std::int64_t(point.x) * 1000 / z), int(std::int64_t(point.y) * 1000 / z));
    // Mouse moves arrive with gaps, so the pixels between the last point and this one are stepped
    // through one by one. The loop works in image pixels, so a stroke has no holes at whatever
    // zoom it was drawn.
    CDda dda;
    CPoint current;
    dda.Init(from, to, current);
    while (dda.Step(current)) {
        const CRect screen = BrushScreenRect(current);
        CRect common;
        // The line is left at its first dab outside the image, yet m_ptLast still moves on to the
        // pointer, so the next move starts from where the mouse is.
        if (!common.IntersectRect(screen, m_rcImage))
            break;
        PaintBrush(current);
        m_rcChanged.UnionRect(m_rcChanged, screen);
        CRect grown = screen;
        grown.InflateRect(1, 1);
        const CRect device = ToDevice(grown);
        InvalidateViewRect(&device);
    }
    m_ptLast = point;
}

void CTraceforgeView::Press(int mode, UINT flags, CPoint device) {
    if (Stage() != 3 || Busy() != BUSY_IDLE)
        return;
    // A button pressed while the other one is held is ignored, so a stroke cannot change from
    // drawing to erasing halfway.
    if ((mode == 0 && m_bRightDown) || (mode == 1 && m_bLeftDown))
        return;
    const CPoint point = ToLogical(device);
    m_ptPress = m_ptLast = point;
    m_bConstrain = 0;
    if (flags & MK_SHIFT) {
        m_bConstrain = 1;
        m_ptAnchor = point;
    }
    m_geometry.scroll = GetDeviceScrollPosition();
    const int tool = Tool();
    if (IsPen(tool)) {
        StartStroke(mode);
    } else if (IsEraser(tool)) {
        // An eraser passes mode 1 whichever button was pressed; a pen passes the button's own
        // mode.
        StartStroke(1);
    } else if (tool == 6) {
        // The left button just starts here: whether it was a click or a band is decided in Release
        // from the distance moved. Tool 8 below acts at once with the two directions the other way
        // round.
        if (mode == 0) {
            SetCapture();
            m_bBand = false;
        } else {
            ZoomOutImage(&point);
        }
    } else if (tool == 8) {
        if (mode == 0)
            ZoomOutImage(&point);
        else
            ZoomInImageAt(point);
    } else if (tool == 14) {
        SetCapture();
        m_ptPress = m_ptLast = point;
    } else if (tool == 26) {
        m_bBusyCursor = 1;
        m_ptScrollAtPress = GetDeviceScrollPosition();
        // Kept in device units, unlike for the other tools. The drag scrolls the view, which would
        // shift the logical position of a mouse that has not moved.
        m_ptPress = device;
        SetCapture();
    }
    if (mode == 0)
        m_bLeftDown = 1;
    else
        m_bRightDown = 1;
}

void CTraceforgeView::Release(int mode, CPoint device) {
    // The button's mark is cleared before the capture is tested, because a press that took no
    // capture, such as one outside the image, has set it too and would otherwise block the other
    // button from then on.
    if (mode == 0)
        m_bLeftDown = 0;
    else
        m_bRightDown = 0;
    if (CWnd::GetCapture() != this)
        return;
    m_bConstrain = 0;
    ReleaseCapture();
    if (Busy() != BUSY_IDLE)
        return;
    const int tool = Tool();
    const CPoint point = ToLogical(device);
    if (tool == 14) {
        m_dottedPen.DeleteObject();
        m_bTraceRectVisible = 1;
        if (m_ptPress == m_ptLast) {
            // A click without a rectangle gives the previous tool back, with its brush.
            m_bTraceRectVisible = 0;
            // The saved code less one is the index SelectLineImageTool expects: code 10 gives
            // index 9 and so a brush of 2. Codes above 13 have no brush and are stored directly.
            if (m_nSavedTool >= 1 && m_nSavedTool <= 13)
                SelectLineImageTool(m_nSavedTool - 1, m_nSavedTool);
            else
                Context()->Values().toolCode = m_nSavedTool;
            InvalidateView(1);
        } else {
            // The dragged rectangle in line-image pixels is traced.
            const int z = std::max(1, m_geometry.zoom);
            CRect region(int(std::int64_t(m_ptPress.x) * 1000 / z), int(std::int64_t(m_ptPress.y) * 1000 / z),
                         int(std::int64_t(m_ptLast.x) * 1000 / z), int(std::int64_t(m_ptLast.y) * 1000 / z));
            // The drag may have gone up or to the left, so the corners are put in order before the
            // region is traced.
            region.NormalizeRect();
            TraceLineImageRegion(&region);
        }
    } else if (tool == 6 && mode == 0) {
        // The last focus rectangle is still on the screen; drawing it again removes it before the
        // zoom repaints the view.
        if (m_bBand) {
            CClientDC dc(this);
            OnPrepareDC(&dc);
            dc.DrawFocusRect(Ordered(m_ptPress, m_ptLast));
            m_bBand = false;
        }
        const int z = m_geometry.zoom;
        // More than 7 units in either direction counts as a band and is zoomed to; a smaller move
        // is taken as a click with an unsteady hand and zooms in at the point.
        if (std::abs(point.x - m_ptPress.x) > 7 || std::abs(point.y - m_ptPress.y) > 7) {
            CRect band = Ordered(m_ptPress, point);
            // The far edge of a rectangle is exclusive, so it is moved out by one to include the
            // point where the button was released.
            ++band.right;
            ++band.bottom;
            ZoomToImageRect(CRect(band.left * 1000 / z, band.top * 1000 / z, band.right * 1000 / z, band.bottom * 1000 / z));
        } else {
            ZoomInImageAt(point);
        }
    } else if (IsPen(tool) || IsEraser(tool)) {
        m_bBusyCursor = 0;
        // The stroke has been repainted dab by dab; this hint makes each view of the document
        // repaint its own changed rectangle once more as a whole.
        if (CTraceforgeDoc* doc = GetDocument())
            doc->UpdateAllViews(nullptr, ForgeIds::HintLineImageChanged);
        ShowToolCursor(false);
    } else if (tool == 26) {
        m_bBusyCursor = 0;
    }
}

bool CTraceforgeView::InFigureStage() const {
    return Stage() >= 5 && Stage() <= 7;
}

void CTraceforgeView::OnLButtonDown(UINT flags, CPoint point) {
    // The view takes the keyboard focus on a click, so that keys pressed after it reach OnKeyDown
    // and Escape reaches the preview.
    SetFocus();
    if (Stage() == 3)
        Press(0, flags, point);
    else if (InFigureStage() && FigurePress(flags, point))
        return;
    else
        CScrollView::OnLButtonDown(flags, point);
}

void CTraceforgeView::OnLButtonUp(UINT flags, CPoint point) {
    if (Stage() == 3)
        Release(0, point);
    else if (InFigureStage() && FigureRelease(flags, point))
        return;
    else
        CScrollView::OnLButtonUp(flags, point);
}

void CTraceforgeView::OnRButtonDown(UINT flags, CPoint point) {
    if (Stage() == 3)
        Press(1, flags, point);
    else if (InFigureStage() && FigureRightPress(flags, point))
        return;
    else
        CScrollView::OnRButtonDown(flags, point);
}

void CTraceforgeView::OnRButtonUp(UINT flags, CPoint point) {
    if (Stage() == 3)
        Release(1, point);
    else if (InFigureStage() && FigureRightRelease(flags, point))
        return;
    else
        CScrollView::OnRButtonUp(flags, point);
}

void CTraceforgeView::OnMouseMove(UINT flags, CPoint device) {
    // The figure stages see moves with no button held, while the line-image tools below go on just
    // while this view has the mouse capture taken in Press.
    if (InFigureStage() && FigureMove(flags, device))
        return;
    if (Stage() != 3 || CWnd::GetCapture() != this || Busy() != BUSY_IDLE)
        return;
    const CPoint point = ToLogical(device);
    const int tool = Tool();
    if (tool == 26) {
        if (flags & MK_LBUTTON) {
            const CSize image = LineImageSize().cx > 0 ? LineImageSize() : SheetExtent();
            const CSize client = ClientSize();
            const int z = m_geometry.zoom;
            // The position is worked out from where the drag began, not from the last move, so
            // rounding does not add up: pressed at 300 and now at 250, the view scrolls 50 further
            // than at the press. It is then held inside the zoomed image.
            CPoint position = m_ptScrollAtPress + (m_ptPress - device);
            position.x = std::clamp(position.x, 0, std::max(0, int(std::int64_t(z) * image.cx / 1000) - client.cx));
            position.y = std::clamp(position.y, 0, std::max(0, int(std::int64_t(z) * image.cy / 1000) - client.cy));
            ScrollToPosition(position);
            InvalidateView(1);
        }
        return;
    }
    if (point == m_ptLast)
        return;
    if (tool == 14) {
        if (point != m_ptPress) {
            CClientDC dc(this);
            OnPrepareDC(&dc);
            // When the last point equals the press point no band has been drawn yet, and drawing
            // one to erase it would leave a stray mark.
            if (m_ptLast != m_ptPress)
                DrawBand(&dc, CRect(m_ptPress, m_ptLast));
            DrawBand(&dc, CRect(m_ptPress, point));
            m_ptLast = point;
        }
    } else if (tool == 6) {
        if (flags & MK_LBUTTON) {
            CClientDC dc(this);
            OnPrepareDC(&dc);
            // The flag says whether a focus rectangle is on the screen, so the first move draws
            // without erasing. Both drawings use DrawFocusRect, which takes its own rectangle away
            // when repeated.
            if (m_bBand)
                dc.DrawFocusRect(Ordered(m_ptPress, m_ptLast));
            dc.DrawFocusRect(Ordered(m_ptPress, point));
            m_bBand = true;
            m_ptLast = point;
        }
    } else if (IsPen(tool) || IsEraser(tool)) {
        ContinueStroke(flags, point);
    }
}

BOOL CTraceforgeView::OnMouseWheel(UINT flags, short delta, CPoint point) {
    // The wheel is ignored during a left drag, because zooming or scrolling would move the image
    // under the points the drag has stored.
    if (flags & MK_LBUTTON)
        return TRUE;
    if (!(flags & MK_CONTROL)) {
        // Scrolling goes at half the wheel's step: a notch of 120 is passed on as 60.
        const BOOL scrolled = CScrollView::OnMouseWheel(flags, short(delta / 2), point);
        if (m_onViewChanged)
            m_onViewChanged();
        return scrolled;
    }
    CPoint client = point;
    // The wheel reports its point in screen coordinates, unlike the button messages, so it is
    // brought into the client area before the scroll position is added.
    ScreenToClient(&client);
    const CPoint logical = ToLogical(client);
    m_ptPress = m_ptLast = logical;
    const int stage = Stage();
    if (stage == 3) {
        if (delta <= 0)
            ZoomOutImage(&logical);
        else
            ZoomInImageAt(logical);
    } else if (stage >= 5 && stage <= 7) {
        if (delta <= 0)
            ZoomOutModel(&logical);
        else
            ZoomInModelAt(logical);
    }
    return TRUE;
}

void CTraceforgeView::ShowToolCursor(bool pressed) {
    // The flag is set by a stroke and by tool 26 at the press, and cleared in Release, which then
    // calls this again for a pen or eraser to bring its cursor back.
    if (m_bBusyCursor) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        return;
    }
    // Tool codes without a cursor of their own keep this one. If the resource cannot be loaded the
    // system's cross is used, so the pointer does not vanish.
    int id = 114;
    switch (Tool()) {
    case 1: id = 110; break;
    case 2: id = 112; break;
    case 4: id = 116; break;
    case 5: id = 117; break;
    case 6: id = 168; break;
    case 8: id = 169; break;
    case 9: case 10: case 11: case 12: case 13: id = 209; break;
    case 14: id = 119; break;
    case 26: id = pressed ? 301 : 300; break;
    default: break;
    }
    HCURSOR cursor = ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(id), nullptr), MAKEINTRESOURCE(id));
    ::SetCursor(cursor ? cursor : ::LoadCursor(nullptr, IDC_CROSS));
}

// Used at the start of an erasing stroke, so a pen erasing with the right button looks different
// from one drawing. While the mouse is captured no cursor messages are sent, so this cursor stays
// until Release sets the tool's own again.
void CTraceforgeView::ShowEraseCursor() {
    int id = 206;
    switch (Tool()) {
    case 1: id = 204; break;
    case 2: id = 205; break;
    case 4: id = 207; break;
    case 5: id = 208; break;
    case 9: case 10: case 11: case 12: case 13: id = 209; break;
    default: break;
    }
    HCURSOR cursor = ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(id), nullptr), MAKEINTRESOURCE(id));
    ::SetCursor(cursor ? cursor : ::LoadCursor(nullptr, IDC_CROSS));
}

BOOL CTraceforgeView::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    // Just the client area gets the tool cursor; over the scroll bars and borders the base class
    // chooses. TRUE says the cursor is set and ends the handling.
    if (Stage() == 3 && hitTest == HTCLIENT) {
        ShowToolCursor(message == WM_LBUTTONDOWN);
        return TRUE;
    }
    if (InFigureStage() && hitTest == HTCLIENT && FigureCursor())
        return TRUE;
    return CScrollView::OnSetCursor(window, hitTest, message);
}

// ---- private messages ----

LRESULT CTraceforgeView::OnNewLineImage(WPARAM, LPARAM) {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || Busy() != BUSY_IDLE)
        return 0;
    // The document can refuse to be reset, and then the present design stays. Past this point the
    // old contents are gone, so a blank image that cannot be made leaves a reset document and an
    // answer of 0.
    if (!doc->ResetDocument())
        return 0;
    if (!doc->Holder().NewBlankLineImage()) {
        AfxMessageBox(ForgeIds::MsgNoMemory, MB_ICONSTOP);
        return 0;
    }
    doc->UpdateAllViews(nullptr, ForgeIds::HintLineImage);
    return 1;
}

LRESULT CTraceforgeView::OnPictureOpened(WPARAM, LPARAM) {
    // A new picture goes on to its image adjustment.
    CTraceforgeDoc* doc = GetDocument();
    if (doc && Stage() == 1 && (doc->Holder().m_nImageFlags & CXprpImage::kHasPicture))
        OnToLineImage();
    return 0;
}

LRESULT CTraceforgeView::OnPastePicture(WPARAM, LPARAM) {
    CTraceforgeDoc* doc = GetDocument();
    return doc && doc->ImportPicture(FALSE) ? 1 : 0;
}

LRESULT CTraceforgeView::OnScanPicture(WPARAM, LPARAM) {
    CTraceforgeDoc* doc = GetDocument();
    return doc && doc->ImportPicture(TRUE) ? 1 : 0;
}

void CTraceforgeView::OnFitLineImage() {
    FitLineImage();
}

void CTraceforgeView::OnUpdateFitLineImage(CCmdUI* ui) {
    ui->Enable(Stage() == 3 && Busy() == BUSY_IDLE);
}

// ---- the picture into a line image ----

CString CTraceforgeView::BackupPath() const {
    const auto folder = TalkRuntimeFolder();
    if (!folder)
        return CString();
    CString path;
    // The process id in the name keeps programs running side by side from overwriting each other's
    // backup in the shared folder. Without a folder the path is empty.
    path.Format("%s/%d-%s", folder->c_str(), int(::getpid()), AfxLoadString(ForgeIds::BackupName).GetString());
    return path;
}

// Turns the picked colours of a picture into a line image. A null handle means the holder's
// present picture is used; a given one is pasted in first, and the caller still frees it. Stage 2
// is the preview beneath the dialog, other values go on to stage 3.
bool CTraceforgeView::MakeLineImage(HGLOBAL reduced, const int* selected, int count, int borders, int stage) {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || (reduced && doc->Holder().PasteDIB(reduced, 0) != 0))
        return false;
    if (!(doc->Holder().m_nImageFlags & CXprpImage::kHasPicture))
        return false;
    uint32_t picked[CXprpImage::kMaxPicked] = {};
    // The count comes from a message or a dialog, so it is held to the array's size before the
    // loop; each entry keeps just its low byte.
    count = std::clamp(count, 0, int(CXprpImage::kMaxPicked));
    for (int i = 0; i < count; ++i)
        picked[i] = uint32_t(selected[i]) & 0xFFu;
    // Stays 0 if the step is broken off before it returns, so a fault and a refused conversion are
    // told apart from success in the same way. The second function frees what the step had built.
    int made = 0;
    {
        CForgeContext* run = Context();
        CEngineRun step(run->Values(), run->Progress(), GetParentFrame(), ForgeIds::StepLineImage);
        step.Run([&] { made = doc->Holder().MakeLineImageFromColors(count, picked, borders); },
                 [doc] { doc->Holder().FreeLineImages(); });
    }
    if (!made)
        return false;
    CForgeContext* c = Context();
    if (stage == 2) {
        if (c->Frame().setRibbonStage)
            c->Frame().setRibbonStage(2);
        // The preview stores the stage itself because SetStage does not fit the image in stage 2.
        // UpdateWindow paints at once, so the result shows behind the dialog without waiting for
        // the next paint message.
        c->Values().designStage = 2;
        const CSize size = LineImageSize();
        FitImageToClient(size.cx, size.cy);
        InvalidateView(1);
        UpdateWindow();
    } else {
        SetStage(3);
    }
    return true;
}

LRESULT CTraceforgeView::OnPreviewConversion(WPARAM wParam, LPARAM lParam) {
    const auto* record = reinterpret_cast<const CCtImgDlg::ApplyRecord*>(lParam);
    const int n = std::min(int(wParam), int(CXprpImage::kMaxPicked));
    if (!record || (n > 0 && !record->selected))
        return 0;
    // The same colours and settings as the last successful conversion leave the line image as it
    // is. The record is stored after MakeLineImage succeeds, so a failed conversion can be asked
    // for again with the same values.
    if (m_lastConversion.Same(n, record->selected, record->traceBorders, record->colourStep, record->filterLevel))
        return 0;
    // The holder's picture is the dialog's adjusted one (message 0x441C).
    if (!MakeLineImage(nullptr, record->selected, n, record->traceBorders, 2))
        return 0;
    m_lastConversion.Take(n, record->selected, record->traceBorders, record->colourStep, record->filterLevel);
    return 1;
}

LRESULT CTraceforgeView::OnTakeAdjustedPicture(WPARAM wParam, LPARAM) {
    CTraceforgeDoc* doc = GetDocument();
    // m_pAdjust is set just while the adjustment dialog runs, so the message has no effect at
    // other times.
    if (!doc || !m_pAdjust || wParam != 2)
        return 0;
    HGLOBAL dib = PictureColours::PackedDib(m_pAdjust->Working());
    if (!dib)
        return 0;
    const int pasted = doc->Holder().PasteDIB(dib, 0);
    // The packed copy belongs to this method and is freed before the result is tested, so a failed
    // paste does not leak it.
    GlobalFree(dib);
    if (pasted != 0)
        return 0;
    doc->Holder().m_nImageFlags |= CXprpImage::kHasPicture;
    InvalidateView(1);
    return 1;
}

LRESULT CTraceforgeView::OnRestorePicture(WPARAM, LPARAM) {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc)
        return 0;
    // The backup is read but not dropped, so the picture can be restored again later in the same
    // dialog.
    HGLOBAL back = doc->m_bHasBackup ? doc->ReadPictureBackup(doc->m_strBackupPath) : nullptr;
    const bool restored = back && doc->Holder().PasteDIB(back, 1) == 0;
    if (restored && m_pAdjust) {
        // The dialog's description of the picture, anew from the holder.
        CImagingControl control;
        if (control.SetDIB(back) == CImagingControl::kOk)
            m_pAdjust->SetSource(control.Picture());
    }
    // Freed after both uses: the holder pastes from this memory and the imaging control then reads
    // it again for the dialog.
    if (back)
        GlobalFree(back);
    if (!restored) {
        AfxMessageBox(ForgeIds::MsgNoPicture, MB_ICONSTOP);
        doc->m_nPictureModified = 0;
    }
    InvalidateView(1);
    return restored ? 1 : 0;
}

UINT CTraceforgeView::RealizeColours(CWnd* changer) {
    CTraceforgeDoc* doc = GetDocument();
    CForgeContext* c = Context();
    CWnd* frame = GetParentFrame();
    if (!changer || !doc || !c || !frame)
        return 0;
    CPalette* palette = nullptr;
    // The palette follows what the stage shows: the picture's own or else the thread colours, the
    // line image's, or the thread colours for figures. With none to realise the answer is 0.
    switch (Stage()) {
    case 1:
        palette = doc->Holder().m_image.GetImagePalette();
        if (!palette)
            palette = c->Colours().GetThreadPalette();
        break;
    case 2:
    case 3:
        if (doc->Holder().CurrentSlot().HasLineImage())
            palette = doc->Holder().CurrentSlot().GetImagePalette();
        break;
    case 5:
    case 6:
    case 7:
        palette = c->Colours().GetThreadPalette();
        break;
    default:
        break;
    }
    if (!palette)
        return 0;
    CClientDC dc(frame);
    // If another window caused the change, the palette is realised as a background one, so the
    // view takes the nearest colours instead of claiming entries back and setting off another
    // round of changes.
    CPalette* old = dc.SelectPalette(palette, changer != this);
    const UINT changed = dc.RealizePalette();
    if (old)
        dc.SelectPalette(old, TRUE);
    // A result above 0 means entries were mapped anew, and what is on the screen has the old
    // mapping, so the view is repainted.
    if (changed)
        InvalidateView(0);
    return changed;
}

LRESULT CTraceforgeView::OnRealizePalette(WPARAM wParam, LPARAM) {
    HWND changer = reinterpret_cast<HWND>(wParam);
    // RealizeColours compares the changer with this pointer, so the view's own handle is turned
    // into this directly and not looked up.
    return LRESULT(RealizeColours(changer ? (changer == m_hWnd ? static_cast<CWnd*>(this) : CWnd::FromHandle(changer)) : nullptr));
}

LRESULT CTraceforgeView::OnForgetConversion(WPARAM, LPARAM) {
    m_lastConversion.Forget();
    return 0;
}

void CTraceforgeView::OnToLineImage() {
    CTraceforgeDoc* doc = GetDocument();
    // The same command works both ways: from the figures, with a line image still held, it goes
    // back to that image; from the picture it opens the adjustment dialog below.
    if (doc && !m_bRealistic && Busy() == BUSY_IDLE && Stage() == 5 &&
        (doc->Holder().m_nImageFlags & CXprpImage::kHasLineImage)) {
        BackToLineImage();
        return;
    }
    if (Stage() == 6)
        StopAntsTimer();
    if (!doc || Busy() != BUSY_IDLE || Stage() != 1 || !(doc->Holder().m_nImageFlags & CXprpImage::kHasPicture))
        return;
    // The picture as it is now: the dialog works on a copy, and the backup brings it back.
    HGLOBAL copy = doc->Holder().m_image.CopyDIB();
    CImagingControl control;
    const bool taken = copy && control.SetDIB(copy) == CImagingControl::kOk;
    if (copy)
        GlobalFree(copy);
    if (!taken)
        return;
    // Written before the dialog opens, because each preview pastes the adjusted picture into the
    // holder and would overwrite the original.
    doc->m_strBackupPath = BackupPath();
    doc->m_bHasBackup = doc->WritePictureBackup(doc->m_strBackupPath);
    m_lastConversion = ImageAdjustRules::Conversion{};
    m_lastConversion.colourStep = doc->m_nColourStep;
    m_lastConversion.filterLevel = doc->m_nFilterLevel;
    CCtImgDlg dialog(control.Picture(), GetParentFrame());
    dialog.m_pView = this;
    dialog.m_nApplyMessage = ForgeIds::VmPreviewConversion;
    dialog.m_nFilterLevel = doc->m_nFilterLevel;
    dialog.m_nColourStep = doc->m_nColourStep;
    // The dialog lives on this stack frame, so the pointer is valid for the modal loop alone and
    // is cleared as soon as DoModal returns.
    m_pAdjust = &dialog;
    if (m_onAdjustDialog)
        m_onAdjustDialog(dialog);
    const INT_PTR answer = dialog.DoModal();
    m_pAdjust = nullptr;
    // The filter level and colour step are kept on Cancel as well, so the dialog opens with them
    // next time.
    doc->m_nFilterLevel = dialog.m_nFilterLevel;
    doc->m_nColourStep = dialog.m_nColourStep;
    if (answer == IDOK) {
        // If the last preview was made with exactly the chosen colours and settings, its line
        // image is used as it stands. Otherwise it is made again from the dialog's working
        // picture; the flag test covers an image freed since the preview.
        bool made = m_lastConversion.Same(dialog.m_nSelected, dialog.m_selected.data(), dialog.m_nTraceBorders,
                                          dialog.m_nColourStep, dialog.m_nFilterLevel) &&
                    (doc->Holder().m_nImageFlags & CXprpImage::kHasLineImage);
        if (!made) {
            HGLOBAL reduced = PictureColours::PackedDib(dialog.Working());
            made = MakeLineImage(reduced, dialog.m_selected.data(), dialog.m_nSelected, dialog.m_nTraceBorders, 3);
            if (reduced)
                GlobalFree(reduced);
        }
        if (made) {
            m_lastConversion.Take(dialog.m_nSelected, dialog.m_selected.data(), dialog.m_nTraceBorders,
                                  dialog.m_nColourStep, dialog.m_nFilterLevel);
            SetStage(3);
            doc->SetStageModified(3, 1);
            doc->SetModifiedFlag(TRUE);
            // The picture lives on in its backup while the line image is edited.
            if (doc->m_bHasBackup)
                doc->Holder().ClearImage();
            RealizeColours(this);
            InvalidateView(1);
            FitLineImage();
            return;
        }
    }
    // Cancelled (or nothing made): the picture as it was, from its backup, which goes.
    doc->Holder().FreeLineImages();
    // The flag is cleared along with the images, since the drawing and the update handlers go by
    // the flag and would otherwise take the line image to be present.
    doc->Holder().m_nImageFlags &= ~CXprpImage::kHasLineImage;
    SetStage(1);
    if (doc->m_bHasBackup) {
        HGLOBAL back = doc->ReadPictureBackup(doc->m_strBackupPath);
        const bool restored = back && doc->Holder().PasteDIB(back, 1) == 0;
        if (back)
            GlobalFree(back);
        doc->DropPictureBackup();
        if (!restored) {
            doc->Holder().ClearImage();
            AfxMessageBox(ForgeIds::MsgNoPicture, MB_ICONSTOP);
            doc->m_nPictureModified = 0;
        }
    }
    RealizeColours(this);
    InvalidateView(1);
}

// Enabled under the same two conditions the command accepts: a picture in stage 1, or a line image
// still held in stage 5 outside the realistic view.
void CTraceforgeView::OnUpdateToLineImage(CCmdUI* ui) {
    CTraceforgeDoc* doc = GetDocument();
    const uint32_t flags = doc ? doc->Holder().m_nImageFlags : 0;
    ui->Enable(doc && Busy() == BUSY_IDLE &&
               ((Stage() == 1 && (flags & CXprpImage::kHasPicture)) ||
                (Stage() == 5 && !m_bRealistic && (flags & CXprpImage::kHasLineImage))));
}

// ---- back to the line image and to the picture ----

int CTraceforgeView::AskDiscardFigures() {
    CTraceforgeDoc* doc = GetDocument();
    // Yes is answered without a question unless figures exist and both the document's and the
    // view's marks say they were modified. The caller gets three answers: Yes empties the figures,
    // No clears just the engine's design, Cancel stops the command.
    if (!doc || !doc->m_nFiguresModified || !HasFigures() || !m_bDesignModified)
        return IDYES;
    return AfxMessageBox(ForgeIds::MsgDiscardFigures, MB_YESNOCANCEL | MB_ICONQUESTION);
}

void CTraceforgeView::DiscardFigures(bool empty) {
    CTraceforgeDoc* doc = GetDocument();
    // The setting and stamp windows are closed before the design is cleared, so neither stays open
    // over figures that are gone.
    CloseSettingWindow();
    CloseStampWindow(false);
    doc->Engine().ClearDesign();
    // After No the document's figures and both modified marks stay as they are; Yes clears them as
    // well, so a later check finds nothing to ask about.
    if (!empty)
        return;
    doc->ClearFigures();
    doc->m_nFiguresModified = 0;
    m_bDesignModified = 0;
}

void CTraceforgeView::BackToLineImage() {
    const int answer = AskDiscardFigures();
    if (answer == IDCANCEL)
        return;
    DiscardFigures(answer == IDYES);
    SetStage(3);
    RealizeColours(this);
    m_nUnderlayLevel = 32845;
    FitLineImage();
}

bool CTraceforgeView::RestorePictureFromBackup() {
    CTraceforgeDoc* doc = GetDocument();
    HGLOBAL back = doc->m_bHasBackup ? doc->ReadPictureBackup(doc->m_strBackupPath) : nullptr;
    const bool restored = back && doc->Holder().PasteDIB(back, 1) == 0;
    if (back)
        GlobalFree(back);
    // The backup goes whether or not it could be read, so one call is the only chance: a false
    // result means there is no picture to come back to. The flag is set after a successful paste,
    // because PictureSize and the update handler go by it.
    doc->DropPictureBackup();
    if (restored)
        doc->Holder().m_nImageFlags |= CXprpImage::kHasPicture;
    return restored;
}

void CTraceforgeView::OnBackToPicture() {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || m_bRealistic || Busy() != BUSY_IDLE)
        return;
    const int stage = Stage();
    if (stage == 3) {
        if (!(doc->Holder().m_nImageFlags & CXprpImage::kHasPicture) && !doc->m_bHasBackup)
            return;
        if (doc->m_nLineImageModified && AfxMessageBox(ForgeIds::MsgDiscardLineImage, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return;
        // A failed restore returns here with the line image untouched and the stage still 3.
        // Without a backup the picture is still in the holder and nothing has to be read.
        if (doc->m_bHasBackup && !RestorePictureFromBackup()) {
            AfxMessageBox(ForgeIds::MsgNoPicture, MB_ICONSTOP);
            doc->m_nPictureModified = 0;
            return;
        }
        doc->m_nLineImageModified = 0;
        // The stage changes before the line images are freed, so a repaint in between finds stage
        // 1 and does not reach for a line image that is going away.
        SetStage(1);
        doc->Holder().FreeLineImages();
        doc->Holder().ResetLineImageRing(1);
        InvalidateView(1);
        return;
    }
    if (stage != 5 && stage != 6)
        return;
    StopAntsTimer();
    if (!doc->m_bHasBackup)
        return;
    // Unlike BackToLineImage, the question is put even when the figures are unmodified. Cancel, or
    // a refusal while saving the line image, leaves all as it was, so both are asked before
    // anything is discarded.
    const int answer = AfxMessageBox(ForgeIds::MsgDiscardFigures, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL || !doc->ConfirmLineImageSave())
        return;
    DiscardFigures(answer == IDYES);
    if (!RestorePictureFromBackup()) {
        AfxMessageBox(ForgeIds::MsgNoPicture, MB_ICONSTOP);
        doc->m_nPictureModified = 0;
        // After No the document still has its figures, so the stage stays. After Yes they are
        // gone, and the view goes on to an empty stage 1.
        if (answer == IDNO)
            return;
    }
    // With the figures emptied, the document no longer stands for the file it came from and takes
    // the untitled name. FALSE keeps that name off the recent files list.
    if (answer == IDYES)
        doc->SetPathName(AfxLoadString(ForgeIds::UntitledName), FALSE);
    SetStage(1);
    InvalidateView(1);
}

void CTraceforgeView::OnUpdateBackToPicture(CCmdUI* ui) {
    CTraceforgeDoc* doc = GetDocument();
    const int stage = Stage();
    // Follows the command's own conditions: stage 3 is content with a picture in the holder or a
    // backup, while stages 5 and 6 need the backup.
    ui->Enable(doc && !m_bRealistic && Busy() == BUSY_IDLE &&
               ((stage == 3 && ((doc->Holder().m_nImageFlags & CXprpImage::kHasPicture) || doc->m_bHasBackup)) ||
                ((stage == 5 || stage == 6) && doc->m_bHasBackup)));
}

// ---- the design page ----

void CTraceforgeView::OnDesignPage() {
    CForgeContext* c = Context();
    CTraceforgeDoc* doc = GetDocument();
    if (!c || !doc || Busy() != BUSY_IDLE)
        return;
    CSsizdlg dialog(Stage(), c->Values().IsInch(), GetParentFrame());
    FillDesignPageDialog(dialog, c->Page(), c->Values());
    if (dialog.DoModal() != IDOK)
        return;
    // The choice is written to the page, the shared values and, through the function passed in,
    // the profile. Just a real change marks the document as modified, but the sheet is fitted
    // again after each OK.
    const bool changed = StoreDesignPageChoice(dialog, c->Page(), c->Values(),
                                               [c](const char* key, const CString& value) { c->WriteProfileString(key, value); });
    if (changed) {
        doc->SetStageModified(Stage(), 1);
        doc->SetModifiedFlag(TRUE);
    }
    FitSheet();
}

void CTraceforgeView::OnUpdateDesignPage(CCmdUI* ui) {
    ui->Enable(Busy() == BUSY_IDLE && (Stage() == 5 || Stage() == 6));
}

// ---- the grid ----

void CTraceforgeView::OnShowGrid() {
    CForgeContext* c = Context();
    if (!c || Busy() != BUSY_IDLE || Stage() != 5)
        return;
    // The value is set to exactly 0 or 1, whatever nonzero value it had, and goes to the profile
    // so that the choice outlasts the session.
    c->Values().showGrid = c->Values().showGrid ? 0 : 1;
    InvalidateView(1);
    c->WriteProfileInt("showgrid", c->Values().showGrid);
}

void CTraceforgeView::OnWithAxes() {
    CForgeContext* c = Context();
    // The axes belong to the grid, so they can be switched just while it is shown; the update
    // handler greys the command by the same rule.
    if (!c || Busy() != BUSY_IDLE || Stage() != 5 || !c->Values().showGrid)
        return;
    c->Values().withAxes = c->Values().withAxes ? 0 : 1;
    InvalidateView(1);
    c->WriteProfileInt("withaxes", c->Values().withAxes);
}

void CTraceforgeView::OnUpdateShowGrid(CCmdUI* ui) {
    CForgeContext* c = Context();
    ui->Enable(c && Busy() == BUSY_IDLE && Stage() == 5);
    ui->SetCheck(c && c->Values().showGrid);
}

void CTraceforgeView::OnUpdateWithAxes(CCmdUI* ui) {
    CForgeContext* c = Context();
    ui->Enable(c && Busy() == BUSY_IDLE && Stage() == 5 && c->Values().showGrid);
    // The grid size edit shares the enabling, not the check.
    if (ui->m_nID == ForgeIds::CmdWithAxes)
        ui->SetCheck(c && c->Values().withAxes);
}

void CTraceforgeView::OnGridDialog() {
    CForgeContext* c = Context();
    if (!c || Busy() != BUSY_IDLE || Stage() != 5)
        return;
    CTraceProgramValues& v = c->Values();
    CSGrsetDlg dialog(GetParentFrame());
    dialog.m_bShowGrid = v.showGrid;
    dialog.m_bWithAxes = v.withAxes;
    dialog.m_bInch = v.IsInch() ? 1 : 0;
    // The grid size is kept in millimetres whatever unit is shown. It is converted to inches for
    // the dialog and back on OK, using the unit the dialog holds at that moment.
    dialog.m_fGridSize = v.IsInch() ? Units::MmToInchesSingle(v.gridSize) : v.gridSize;
    if (dialog.DoModal() != IDOK)
        return;
    v.showGrid = dialog.m_bShowGrid;
    v.withAxes = dialog.m_bWithAxes;
    v.gridSize = CSGrsetDlg::ToMillimetres(dialog.m_fGridSize, dialog.m_bInch != 0, v.gridSize);
    InvalidateView(1);
    c->WriteProfileInt("showgrid", v.showGrid);
    c->WriteProfileInt("withaxes", v.withAxes);
    // Stored as a whole number of hundredths of a millimetre, with the half added for rounding:
    // 2.54 is written as 254.
    c->WriteProfileInt("gridsize", int(v.gridSize * 100.0f + 0.5f));
    // The ribbon's grid size shows what the dialog set.
    if (c->Frame().showGridSize)
        c->Frame().showGridSize(v.GridSizeTenths(), v.IsInch() ? FALSE : TRUE);
}

void CTraceforgeView::OnUpdateGridDialog(CCmdUI* ui) {
    // The same test as the dialog command's own, so the menu does not offer a dialog that would
    // refuse to open.
    ui->Enable(Busy() == BUSY_IDLE && Stage() == 5);
}
