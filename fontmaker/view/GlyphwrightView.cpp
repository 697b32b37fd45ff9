/*
 * Paints the current letter with its template picture, grid, guide lines and selection, and turns
 * mouse, key and ribbon input into changes of that state. The mapping set in OnPrepareDC from the
 * zoom extents and the scroll position serves painting and hit tests alike, so after a change of
 * zoom ScrollToCenter has to run to refit the scroll bars. Mouse input goes to the tool named by
 * the program's shared values, which gets the view as an argument. Commands change state first and
 * then invalidate without erasing, and the next paint rebuilds the picture from that state.
 */
#include "fontmaker/view/GlyphwrightView.h"

#include "fontmaker/parts/GlyphIds.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/tools/PunchTool.h"
#include "fontmaker/rules/ViewRules.h"

#include "shared/controls/MyRibbonSlider.h"
#include "shared/controls/TemplateDialog.h"
#include "shared/letters/FntObj.h"
#include "shared/letters/FntPunch.h"
#include "shared/letters/OneLetter.h"

#include "geometry/EMath.h"
#include "geometry/FPoint.h"
#include "makerlibs/snapline/Snapline.h"

#include "platform/framework/Keys.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/windows/FrameWnd.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

IMPLEMENT_DYNCREATE(CGlyphwrightView, CScrollView)

using namespace GlyphIds;

// Range entries pass the command id to one handler, which may take the first id of the range away
// from it, so the ids of a range must stay consecutive. Cut and the duplicate command share the
// update handler of Copy, so a change to that handler's condition changes the state of three
// commands.
BEGIN_MESSAGE_MAP(CGlyphwrightView, CScrollView)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CONTEXTMENU()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_COMMAND(CmdShowGrid, &CGlyphwrightView::OnShowGrid)
    ON_UPDATE_COMMAND_UI(CmdShowGrid, &CGlyphwrightView::OnUpdateShowGrid)
    ON_COMMAND(CmdGridAxes, &CGlyphwrightView::OnShowGridAxes)
    ON_UPDATE_COMMAND_UI(CmdGridAxes, &CGlyphwrightView::OnUpdateShowGridAxes)
    ON_COMMAND(CmdSnapGrid, &CGlyphwrightView::OnSnapGrid)
    ON_UPDATE_COMMAND_UI(CmdSnapGrid, &CGlyphwrightView::OnUpdateSnapGrid)
    ON_COMMAND(ComboGridInterval, &CGlyphwrightView::OnGridInterval)
    ON_UPDATE_COMMAND_UI(ComboGridInterval, &CGlyphwrightView::OnUpdateGridInterval)
    ON_COMMAND(CmdLoadTemplate, &CGlyphwrightView::OnLoadTemplateImage)
    ON_UPDATE_COMMAND_UI(CmdLoadTemplate, &CGlyphwrightView::OnUpdateNotPunching)
    ON_UPDATE_COMMAND_UI(MenuTemplate, &CGlyphwrightView::OnUpdateNotPunching)
    ON_COMMAND(CmdAdjustTemplate, &CGlyphwrightView::OnAdjustTemplateImage)
    ON_UPDATE_COMMAND_UI(CmdAdjustTemplate, &CGlyphwrightView::OnUpdateAdjustTemplateImage)
    ON_COMMAND(CmdCycleTemplate, &CGlyphwrightView::OnCycleTemplateDisplay)
    ON_UPDATE_COMMAND_UI(CmdCycleTemplate, &CGlyphwrightView::OnUpdateTemplateDisplay)
    ON_COMMAND_RANGE(CmdTemplateMode0, CmdTemplateMode4, &CGlyphwrightView::OnTemplateDisplay)
    ON_UPDATE_COMMAND_UI_RANGE(CmdTemplateMode0, CmdTemplateMode4, &CGlyphwrightView::OnUpdateTemplateDisplay)
    ON_COMMAND(SliderTemplate, &CGlyphwrightView::OnTemplateSlider)
    ON_UPDATE_COMMAND_UI(SliderTemplate, &CGlyphwrightView::OnUpdateTemplateDisplay)
    ON_COMMAND(CmdSolid, &CGlyphwrightView::OnSolidDisplay)
    ON_UPDATE_COMMAND_UI(CmdSolid, &CGlyphwrightView::OnUpdateSolidDisplay)
    ON_COMMAND(CmdZoomPage, &CGlyphwrightView::OnZoomPage)
    ON_UPDATE_COMMAND_UI(CmdZoomPage, &CGlyphwrightView::OnUpdateAlways)
    ON_COMMAND(CmdZoomSelection, &CGlyphwrightView::OnZoomSelection)
    ON_UPDATE_COMMAND_UI(CmdZoomSelection, &CGlyphwrightView::OnUpdateZoomSelection)
    ON_COMMAND(CmdSelectAll, &CGlyphwrightView::OnSelectAll)
    ON_UPDATE_COMMAND_UI(CmdSelectAll, &CGlyphwrightView::OnUpdateSelectAll)
    ON_COMMAND(CmdSelectNext, &CGlyphwrightView::OnSelectNextObject)
    ON_COMMAND(CmdSelectPrev, &CGlyphwrightView::OnSelectPrevObject)
    ON_UPDATE_COMMAND_UI(CmdSelectNext, &CGlyphwrightView::OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(CmdSelectPrev, &CGlyphwrightView::OnUpdateAlways)
    ON_COMMAND(CmdTemplateFont, &CGlyphwrightView::OnChooseTemplateFont)
    ON_UPDATE_COMMAND_UI(CmdTemplateFont, &CGlyphwrightView::OnUpdateNotPunching)
    ON_COMMAND(CmdConvertTrueType, &CGlyphwrightView::OnConvertTrueTypeLetter)
    ON_UPDATE_COMMAND_UI(CmdConvertTrueType, &CGlyphwrightView::OnUpdateConvertTrueTypeLetter)
    ON_COMMAND(CmdSewingOrder, &CGlyphwrightView::OnSewingOrder)
    ON_UPDATE_COMMAND_UI(CmdSewingOrder, &CGlyphwrightView::OnUpdateSewingOrder)
    ON_WM_TIMER()
    ON_COMMAND(ID_EDIT_COPY, &CGlyphwrightView::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CGlyphwrightView::OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_CUT, &CGlyphwrightView::OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CGlyphwrightView::OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CGlyphwrightView::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CGlyphwrightView::OnUpdateEditPaste)
    ON_COMMAND(32774, &CGlyphwrightView::OnEditDuplicate)
    ON_UPDATE_COMMAND_UI(32774, &CGlyphwrightView::OnUpdateEditCopy)
    ON_COMMAND(32810, &CGlyphwrightView::OnEditDelete)
    ON_UPDATE_COMMAND_UI(32810, &CGlyphwrightView::OnUpdateEditDelete)
    ON_COMMAND(ID_EDIT_UNDO, &CGlyphwrightView::OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CGlyphwrightView::OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CGlyphwrightView::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CGlyphwrightView::OnUpdateEditRedo)
    ON_COMMAND_RANGE(32780, 32784, &CGlyphwrightView::OnPointConversion)
    ON_UPDATE_COMMAND_UI_RANGE(32780, 32784, &CGlyphwrightView::OnUpdatePointConversion)
    ON_COMMAND(32785, &CGlyphwrightView::OnDeletePoints)
    ON_UPDATE_COMMAND_UI(32785, &CGlyphwrightView::OnUpdateDeletePoints)
    ON_UPDATE_COMMAND_UI(2066, &CGlyphwrightView::OnUpdateDeletePoints)
    ON_COMMAND_RANGE(32813, 32814, &CGlyphwrightView::OnFlip)
    ON_UPDATE_COMMAND_UI_RANGE(32813, 32814, &CGlyphwrightView::OnUpdateFlip)
    ON_UPDATE_COMMAND_UI(2085, &CGlyphwrightView::OnUpdateFlip)
    ON_COMMAND_RANGE(32815, 32820, &CGlyphwrightView::OnAlign)
    ON_UPDATE_COMMAND_UI_RANGE(32815, 32820, &CGlyphwrightView::OnUpdateAlign)
    ON_UPDATE_COMMAND_UI(2065, &CGlyphwrightView::OnUpdateAlign)
END_MESSAGE_MAP()

namespace {

// The view as the letters' services: the view while it lives, the view as the application.
class CViewLetterServices final : public ILetterServices {
public:
    explicit CViewLetterServices(CGlyphwrightView* view) : m_pView(view) {}
    // Both getters hand out the same view through different base classes. The conversion may
    // adjust the address, so the two results must not be cast into one another by force.
    ILetterView* ViewIfAny() const override { return m_pView; }
    ILetterApplication* ApplicationIfAny() const override { return m_pView; }

private:
    CGlyphwrightView* m_pView;
};

// The null test sits here and in WriteInt, so a view without a program starts from the defaults
// and stores nothing.
int ProfileInt(IGlyphProgram* program, const char* key, int fallback) {
    return program ? program->ProfileInt(SysenvSection, key, fallback) : fallback;
}

void WriteInt(IGlyphProgram* program, const char* key, int value) {
    if (program)
        program->StoreProfileInt(SysenvSection, key, value);
}

} // namespace

// The services object is made while the view is still under construction. That works because its
// constructor just stores the pointer and calls nothing on the view.
CGlyphwrightView::CGlyphwrightView(IGlyphProgram* program)
    : m_pProgram(program), m_pServices(std::make_shared<CViewLetterServices>(this)) {
    // The stored index goes through ValidGridIndex because the profile may hold a number that fits
    // no grid interval, and the grid functions take m_nGridIndex as it is.
    m_nGridIndex = GlyphView::ValidGridIndex(ProfileInt(m_pProgram, "GridInterval", 1));
    m_bShowGrid = ProfileInt(m_pProgram, "ShowGrid", 0) != 0;
    m_bGridAxes = ProfileInt(m_pProgram, "ShowGridAxes", 0) != 0;
    m_bSnapGrid = ProfileInt(m_pProgram, "SnapGrid", 0) != 0;
    m_bSolid = ProfileInt(m_pProgram, "IsSolid", 0) != 0;
}

// The settings are written once, when the view goes, under the same keys and in the same form as
// the constructor reads them. The program must therefore outlive the view. With several views
// open, the one destroyed last decides what is kept.
CGlyphwrightView::~CGlyphwrightView() {
    WriteInt(m_pProgram, "GridInterval", m_nGridIndex);
    WriteInt(m_pProgram, "ShowGrid", m_bShowGrid ? 1 : 0);
    WriteInt(m_pProgram, "ShowGridAxes", m_bGridAxes ? 1 : 0);
    WriteInt(m_pProgram, "SnapGrid", m_bSnapGrid ? 1 : 0);
    WriteInt(m_pProgram, "IsSolid", m_bSolid ? 1 : 0);
}

// The cast gives null without a document and also for a document of another class, so callers have
// to test the result before use.
CGlyphwrightDoc* CGlyphwrightView::GetDocument() const {
    return dynamic_cast<CGlyphwrightDoc*>(m_pDocument);
}

// Null when the view has no parent frame or when that frame does not offer the interface; callers
// skip their frame update in that case.
IGlyphFrame* CGlyphwrightView::Frame() const {
    return dynamic_cast<IGlyphFrame*>(GetParentFrame());
}

FontMakerValues& CGlyphwrightView::Values() const {
    static thread_local FontMakerValues none;
    return m_pProgram ? m_pProgram->Values() : none;
}

int CGlyphwrightView::GetLanguageID() const {
    return Values().languageId;
}

CColData* CGlyphwrightView::GetColData() {
    return m_pProgram ? &m_pProgram->ColorData() : nullptr;
}

BOOL CGlyphwrightView::PreCreateWindow(CREATESTRUCT& cs) {
    return CScrollView::PreCreateWindow(cs);
}

// TRUE marks the message as handled, so a press of the middle button is dropped here before it is
// dispatched to a window.
BOOL CGlyphwrightView::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_MBUTTONDOWN)
        return TRUE;
    return CScrollView::PreTranslateMessage(msg);
}

// ---- mapping ----

void CGlyphwrightView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    // The base goes first because it sets up the scroll offset and a map mode of its own. Called
    // later, it would overwrite the isotropic mode set below.
    CScrollView::OnPrepareDC(dc, info);
    // The isotropic mode keeps one scale for both axes by shrinking one viewport extent, and it
    // needs the window extent set before the viewport extent. With extents of 4500 x 4500 in a
    // client of 800 x 600 the viewport becomes 600 x 600, so a pixel covers 7.5 letter units.
    dc->SetMapMode(MM_ISOTROPIC);
    if (!dc->IsPrinting()) {
        CRect client;
        GetClientRect(&client);
        dc->SetWindowExt(m_nZoomX, m_nZoomY);
        // A minimized window has an empty client area; the lower limit of 1 keeps the extents from
        // becoming zero.
        dc->SetViewportExt(std::max(1, client.Width()), std::max(1, client.Height()));
        dc->SetWindowOrg(GlyphView::kWorldOrigin, GlyphView::kWorldOrigin);
    }
    // From here on OnSize may recentre. The flag is also set by the point conversions below, as
    // they prepare a context through this method.
    m_bMapped = TRUE;
}

// A fresh client context is prepared for each call, so the result follows the zoom and scroll
// position of that moment. Device points kept across a scroll or zoom are stale and must be
// converted again. The casts are needed because OnPrepareDC is not const.
void CGlyphwrightView::LogicalToDevicePoint(CPoint& point) const {
    CClientDC dc(const_cast<CGlyphwrightView*>(this));
    const_cast<CGlyphwrightView*>(this)->OnPrepareDC(&dc);
    dc.LPtoDP(&point);
}

void CGlyphwrightView::DeviceToLogicalPoint(CPoint& point) const {
    CClientDC dc(const_cast<CGlyphwrightView*>(this));
    const_cast<CGlyphwrightView*>(this)->OnPrepareDC(&dc);
    dc.DPtoLP(&point);
}

// The two corners are mapped apart and the result is normalized, so a rectangle with swapped sides
// comes out usable for PtInRect and InvalidateRect.
void CGlyphwrightView::LogicalToDeviceRect(CRect& rect) const {
    CPoint a = rect.TopLeft(), b = rect.BottomRight();
    LogicalToDevicePoint(a);
    LogicalToDevicePoint(b);
    rect = CRect(a, b);
    rect.NormalizeRect();
}

// Unlike LogicalToDeviceRect this leaves the corners in the order they were given. Callers that
// need a proper rectangle normalize it themselves.
void CGlyphwrightView::DeviceToLogicalRect(CPoint& a, CPoint& b) const {
    DeviceToLogicalPoint(a);
    DeviceToLogicalPoint(b);
}

// The extents count the letter units shown, so a smaller extent means a larger zoom. An extent of
// 900 gives 4500 * 100 / 900 = 500 percent. Fractions are cut off, and an extent of zero or less
// reads as 100.
void CGlyphwrightView::GetViewZoom(int& horizontal, int& vertical) const {
    // Percent of the whole world shown: 100 at 4500 units.
    horizontal = m_nZoomX > 0 ? GlyphView::kWorld * 100 / m_nZoomX : 100;
    vertical = m_nZoomY > 0 ? GlyphView::kWorld * 100 / m_nZoomY : 100;
}

CPoint CGlyphwrightView::ClientCentreInLetter() const {
    CRect client;
    GetClientRect(&client);
    CPoint a = client.TopLeft(), b = client.BottomRight();
    DeviceToLogicalRect(a, b);
    return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// The scroll area is a square measured in pixels, hence MM_TEXT, with half the client as a page
// step and a tenth as a line step. Its side depends on the client size and on both zoom extents,
// so this must run again after a change to any of them.
void CGlyphwrightView::UpdateScrollSizes() {
    CRect client;
    GetClientRect(&client);
    const int a = GlyphView::ScrollTotal(client.Width(), client.Height(), m_nZoomX, m_nZoomY);
    SetScrollSizes(MM_TEXT, CSize(a, a), CSize(std::max(1, client.Width() / 2), std::max(1, client.Height() / 2)),
                   CSize(std::max(1, client.Width() / 10), std::max(1, client.Height() / 10)));
}

void CGlyphwrightView::OnInitialUpdate() {
    // The extents come before the rest because UpdateScrollSizes computes from them, and a context
    // prepared during the base call maps with them.
    m_nZoomX = m_nZoomY = GlyphView::kWorld;
    UpdateScrollSizes();
    CScrollView::OnInitialUpdate();
}

// Takes a point in letter units and scrolls until it lies in the middle of the client area, as far
// as the scroll range allows. Zoom commands set the extents and then call this, which refits the
// scroll bars and repaints.
void CGlyphwrightView::ScrollToCenter(CPoint p) {
    // Setting the sizes can show or hide a scroll bar, and that changes the client area the sizes
    // were computed from. The second pass computes them again from the client area that results.
    for (int pass = 0; pass < 2; ++pass)
        UpdateScrollSizes();
    CClientDC dc(this);
    dc.SetWindowOrg(0, 0);
    OnPrepareDC(&dc);
    CRect client;
    GetClientRect(&client);
    CPoint a = client.TopLeft(), b = client.BottomRight();
    // The client in letter units without the scroll offset.
    CClientDC plain(this);
    plain.SetMapMode(MM_ISOTROPIC);
    plain.SetWindowExt(m_nZoomX, m_nZoomY);
    plain.SetViewportExt(std::max(1, client.Width()), std::max(1, client.Height()));
    plain.DPtoLP(&a);
    plain.DPtoLP(&b);
    // The width and height of the client in letter units. A size needs no origin, so the context
    // without the scroll offset serves for it.
    const int w = b.x - a.x, h = b.y - a.y;
    // The extents are read back because the isotropic mode has shrunk one of them. In a client of
    // 1000 x 760 with zoom extents of 950, the viewport is 760 x 760, a scale of 0.8 pixels per
    // unit.
    const CSize viewport = plain.GetViewportExt();
    const CSize window = plain.GetWindowExt();
    auto scale = [](int v, int num, int den) { return den ? int(std::lround(double(v) * num / den)) : 0; };
    // The left edge wanted is p.x less half the visible width, and 1800 makes it count from the
    // start of the scroll area instead of the page. With the extents above, w is 1250, so p.x =
    // 450 gives 450 - 625 + 1800 = 1625 units, or 1300 pixels. An axis that shows the whole world
    // has nothing to scroll and stays at 0.
    int sx = m_nZoomX >= GlyphView::kWorld ? 0 : scale(p.x - w / 2 + 1800, viewport.cx, window.cx);
    int sy = m_nZoomY >= GlyphView::kWorld ? 0 : scale(p.y - h / 2 + 1800, viewport.cy, window.cy);
    sx = std::max(sx, 0);
    sy = std::max(sy, 0);
    const CSize total = GetTotalSize();
    // The position is held between 0 and the last pixel of the scroll area, so a point near the
    // edge of the world ends up off centre. An empty total gives 0.
    ScrollToPosition(CPoint(std::min<int>(std::max<int>(total.cx - 1, 0), sx), std::min<int>(std::max<int>(total.cy - 1, 0), sy)));
    Invalidate(FALSE);
    InvalidatePreview();
}

void CGlyphwrightView::OnSize(UINT type, int cx, int cy) {
    CScrollView::OnSize(type, cx, cy);
    // Size messages that come before the first mapping, as during creation, go no further than the
    // base class. Later ones refit the scroll sizes through ScrollToCenter.
    if (m_bMapped)
        ScrollToCenter(m_ptSavedCentre);
}

// OnDraw fills the whole client area itself. Letting the system erase first would show as flicker.
BOOL CGlyphwrightView::OnEraseBkgnd(CDC*) {
    return TRUE;
}

// ---- drawing ----

void CGlyphwrightView::OnDraw(CDC* dc) {
    // Printing is not drawn here; OnPrepareDC likewise sets no extents for a printer context.
    if (dc->IsPrinting())
        return;
    CGlyphwrightDoc* doc = GetDocument();
    COneLetter* letter = doc ? doc->GetCurrentLetter() : nullptr;
    const CRect page(0, 0, GlyphView::kPageSize, GlyphView::kPageSize);
    CRect client;
    GetClientRect(&client);
    // The visible area is found by mapping the client corners back to letter units, so the grey
    // fill follows zoom and scroll. It is one unit larger on each side, since rounding in the
    // mapping could leave an unpainted line at the edge.
    CPoint a = client.TopLeft(), b = client.BottomRight();
    dc->DPtoLP(&a);
    dc->DPtoLP(&b);
    CRect area(a, b);
    area.NormalizeRect();
    area.InflateRect(1, 1);
    // From here the order of the steps is the stacking order: background, page, letter band,
    // template, grid, guides, page border, figures, handles, tool feedback. Moving a step changes
    // what covers what.
    dc->FillSolidRect(&area, RGB(192, 192, 192));
    dc->FillSolidRect(&page, RGB(255, 255, 255));
    if (letter && !m_bTrueTypeTemplate) {
        CRect band(letter->m_Left, GlyphView::kTopLine, letter->m_Right, GlyphView::kBaseLine);
        band.NormalizeRect();
        dc->FillSolidRect(&band, RGB(245, 245, 245));
    }
    if (m_bTrueTypeTemplate)
        DrawTrueTypeTemplate(dc);
    else
        m_Display.Paint(dc, m_Image);
    if (m_bShowGrid)
        DrawGrid(dc);
    if (letter)
        DrawGuideLines(dc);
    CPen black(PS_SOLID, 0, RGB(0, 0, 0));
    // The old pen is kept and selected again below, because the local pen is deleted on return and
    // must not be selected in a context by then.
    CPen* old = dc->SelectObject(&black);
    dc->MoveTo(0, 0);
    dc->LineTo(900, 0);
    dc->LineTo(900, 900);
    dc->LineTo(0, 900);
    dc->LineTo(0, 0);
    dc->SelectObject(old);
    // While the sewing-order dialog is open its list replaces the letter's own, so the picture
    // shows the order being tried before the letter takes it over. Later figures cover earlier
    // ones in either case.
    if (m_bSewingOrderMode)
        for (CFntObj* figure : m_SewingOrder)
            figure->Draw(dc, 0);
    else if (letter)
        for (const auto& figure : letter->GetFigures())
            figure->Draw(dc, 0);
    const int tool = Values().currentToolId;
    // A figure under point editing shows its points in place of the selection handles, whichever
    // tool is current.
    if (CFntPunch* target = m_Sel.Target()) {
        // The markers go in pixels: the paint context maps the anchors, the plain client context
        // draws them as they come out (prepared, it would map them a second time).
        CClientDC client(this);
        target->DrawPoints(dc, &client, m_Sel.Points());
    } else if (tool == glyph::kToolSelect || tool == glyph::kToolZoomIn || tool == glyph::kToolZoomOut || tool == glyph::kToolPan) {
        DrawSelectionHandles(dc);
    }
    // With a punch in progress another tool can be current, such as zoom. The feedback is then
    // asked of that current tool, not of the punch tool.
    if (glyph::CEmbTool* current = CurrentTool(); current && (tool == glyph::kToolPunch || Values().punchInProgress))
        current->DrawFeedback(*this, dc);
}

// Draws whole lines when the axes are switched on, otherwise a small cross at each crossing. The
// pen width of 0 gives a line one pixel wide at whatever zoom.
void CGlyphwrightView::DrawGrid(CDC* dc) {
    CPen pen(PS_SOLID, 0, RGB(192, 192, 192));
    CPen* old = dc->SelectObject(&pen);
    const std::vector<int> xs = GlyphView::GridXs(m_nGridIndex);
    const std::vector<int> ys = GlyphView::GridYs(m_nGridIndex);
    if (m_bGridAxes) {
        for (int x : xs) {
            dc->MoveTo(x, 0);
            dc->LineTo(x, 900);
        }
        for (int y : ys) {
            dc->MoveTo(0, y);
            dc->LineTo(900, y);
        }
    } else {
        // Two device points one pixel apart, mapped back, tell how many letter units a pixel
        // covers. This becomes the arm length, so the crosses keep about the same size on the
        // screen. At 7.5 units per pixel the arm is 7 or 8 units; zoomed in so far that a pixel
        // covers less than one unit, it is 1.
        CPoint pixel[2] = {CPoint(0, 0), CPoint(1, 1)};
        dc->DPtoLP(pixel, 2);
        const int px = std::max(1, int(std::abs(pixel[1].x - pixel[0].x)));
        const int py = std::max(1, int(std::abs(pixel[1].y - pixel[0].y)));
        for (int x : xs)
            for (int y : ys) {
                dc->MoveTo(x - px, y);
                dc->LineTo(x + px, y);
                dc->MoveTo(x, y - py);
                dc->LineTo(x, y + py);
            }
    }
    dc->SelectObject(old);
}

// Requires a document with a current letter. OnDraw tests for the letter before it calls, and this
// method does not test again.
void CGlyphwrightView::DrawGuideLines(CDC* dc) {
    CGlyphwrightDoc* doc = GetDocument();
    COneLetter* letter = doc->GetCurrentLetter();
    CPen red(PS_SOLID, 0, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 0, RGB(0, 0, 255));
    CPen black(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&red);
    for (int x : {letter->m_Left, letter->m_Right}) {
        dc->MoveTo(x, 0);
        dc->LineTo(x, 900);
    }
    dc->SelectObject(&blue);
    for (int i = 0; i < 3; ++i) {
        dc->MoveTo(0, doc->GetGuide(i));
        dc->LineTo(900, doc->GetGuide(i));
    }
    dc->SelectObject(&black);
    for (int y : {GlyphView::kBaseLine, GlyphView::kTopLine}) {
        dc->MoveTo(0, y);
        dc->LineTo(900, y);
    }
    dc->SelectObject(&red);
    dc->MoveTo(letter->m_Left, 300);
    dc->LineTo(letter->m_Right, 300);
    dc->LineTo(letter->m_Right, 600);
    dc->LineTo(letter->m_Left, 600);
    dc->LineTo(letter->m_Left, 300);
    dc->SelectObject(old);
    // The grips, in pixels on a client context.
    CClientDC client(this);
    CBrush redBrush(RGB(255, 0, 0)), blueBrush(RGB(0, 0, 255));
    CPen* oldPen = client.SelectObject(&red);
    CBrush* oldBrush = client.SelectObject(&redBrush);
    for (int x : {letter->m_Left, letter->m_Right}) {
        CPoint p(x, 900);
        dc->LPtoDP(&p);
        // The triangle hangs below the page edge, 16 pixels wide and 8 high, starting 1 pixel
        // down. HitTestGuideGrips repeats these offsets as a box, so the two have to change
        // together.
        const POINT tri[3] = {{p.x, p.y + 1}, {p.x - 8, p.y + 9}, {p.x + 8, p.y + 9}};
        client.Polygon(tri, 3);
    }
    client.SelectObject(&blue);
    client.SelectObject(&blueBrush);
    for (int i = 0; i < 3; ++i) {
        CPoint p(900, doc->GetGuide(i));
        dc->LPtoDP(&p);
        const POINT tri[3] = {{p.x + 1, p.y}, {p.x + 9, p.y - 8}, {p.x + 9, p.y + 8}};
        client.Polygon(tri, 3);
    }
    // The client context drops the local pens and brushes before they are deleted on return.
    client.SelectObject(oldPen);
    client.SelectObject(oldBrush);
}

// A selected template picture takes precedence over the figures. For figures the result is the
// union of their bounds; the first one sets the rectangle, since starting the union from 0,0 would
// pull that corner in. Nothing selected gives a null rectangle, which callers test with
// IsRectNull.
CRect CGlyphwrightView::GetSelectionBoundRect() {
    if (m_Image.IsShown())
        return m_Image.GetPlacedRect();
    CRect r(0, 0, 0, 0);
    bool first = true;
    for (CFntObj* f : m_Sel.Figures()) {
        const CRect b = *f->GetBoundRect();
        if (first)
            r = b, first = false;
        else
            r = CRect(std::min(r.left, b.left), std::min(r.top, b.top), std::max(r.right, b.right),
                      std::max(r.bottom, b.bottom));
    }
    return r;
}

// Joins the shapes as GetSelectionBoundRect joins the bounds. The handles use both: this one to
// decide whether the selection is flat, the other to place them.
CRect CGlyphwrightView::GetSelectionShapeRect() {
    if (m_Image.IsShown())
        return m_Image.GetPlacedRect();
    CRect r(0, 0, 0, 0);
    bool first = true;
    for (CFntObj* f : m_Sel.Figures()) {
        const CRect b = *f->GetShapeRect();
        if (first)
            r = b, first = false;
        else
            r = CRect(std::min(r.left, b.left), std::min(r.top, b.top), std::max(r.right, b.right),
                      std::max(r.bottom, b.bottom));
    }
    return r;
}

void CGlyphwrightView::DrawSelectionHandles(CDC* dc) {
    const bool adjusted = m_Image.IsShown() != 0;
    if (m_Sel.IsEmpty() && !adjusted)
        return;
    const CRect f = GetSelectionBoundRect();
    const CRect s = GetSelectionShapeRect();
    // A selection less than 9 units high or wide has no room for eight handles. It gets two at the
    // ends of its longer direction, and one more in the middle when it is small both ways.
    const bool flatY = std::abs(s.Height()) < 9, flatX = std::abs(s.Width()) < 9;
    const int mx = (f.left + f.right) / 2, my = (f.top + f.bottom) / 2;
    std::vector<CPoint> points;
    if (flatY) {
        points = {{f.left, my}, {f.right, my}};
        if (flatX)
            points.push_back({mx, my});
    } else if (flatX) {
        points = {{mx, f.top}, {mx, f.bottom}};
    } else {
        points = {{f.left, f.top}, {mx, f.top}, {f.right, f.top}, {f.right, my},
                  {f.right, f.bottom}, {mx, f.bottom}, {f.left, f.bottom}, {f.left, my}};
    }
    CClientDC client(this);
    // The points are mapped one by one and drawn in pixels, so the handles stay the same size at
    // any zoom. The white square under the black one leaves a rim of 1 pixel that shows up on dark
    // figures.
    for (CPoint p : points) {
        dc->LPtoDP(&p);
        client.FillSolidRect(p.x - 5, p.y - 5, 10, 10, RGB(255, 255, 255));
        client.FillSolidRect(p.x - 4, p.y - 4, 8, 8, RGB(0, 0, 0));
    }
    if (adjusted) {
        CPen red(PS_SOLID, 0, RGB(255, 0, 0));
        CPen* old = dc->SelectObject(&red);
        dc->MoveTo(f.left, f.top);
        dc->LineTo(f.right, f.top);
        dc->LineTo(f.right, f.bottom);
        dc->LineTo(f.left, f.bottom);
        dc->LineTo(f.left, f.top);
        dc->SelectObject(old);
    } else {
        // The round mark stands 15 pixels above the top middle and reaches to 20 pixels above.
        // HitTestHandles looks for it at the same distance, and GetSelectionInvalidRect adds 20
        // pixels so that a repaint covers it.
        CPoint r(mx, f.top);
        dc->LPtoDP(&r);
        r.y -= 15;
        CBrush fill(RGB(255, 0, 0));
        CPen white(PS_SOLID, 1, RGB(255, 255, 255));
        CPen* oldPen = client.SelectObject(&white);
        CBrush* oldBrush = client.SelectObject(&fill);
        client.Ellipse(r.x - 5, r.y - 5, r.x + 5, r.y + 5);
        client.SelectObject(oldPen);
        client.SelectObject(oldBrush);
    }
}

// Takes a device point and returns what lies there: 2 to 9 for the handles clockwise from the top
// left, 10 for the round mark above, 1 for the body, 0 for nothing. GetHandleCursor reads the same
// codes. Handles are tried before the body because they overlap it.
int CGlyphwrightView::HitTestHandles(CPoint q) {
    const bool adjusted = m_Image.IsShown() != 0 && !m_Image.IsEmpty();
    if (m_Sel.IsEmpty() && !adjusted)
        return 0;
    CRect f = GetSelectionBoundRect();
    const CRect s = GetSelectionShapeRect();
    const bool flatY = std::abs(s.Height()) < 9, flatX = std::abs(s.Width()) < 9;
    // The flatness test above needs letter units, while the handle squares are measured in pixels,
    // so the bounds are converted after it.
    LogicalToDeviceRect(f);
    const int mx = (f.left + f.right) / 2, my = (f.top + f.bottom) / 2;
    struct Handle {
        CPoint at;
        int code;
    };
    // The table keeps eight places for a flat selection too and changes their codes. With a height
    // under 9 units, both left corners return 9 as the left handle does, both right corners return
    // 5, and the middle places return 1, so the thin body can still be caught there.
    const Handle handles[] = {
        {{f.left, f.top}, flatX ? 3 : flatY ? 9 : 2},     {{mx, f.top}, flatY ? 1 : 3},
        {{f.right, f.top}, flatX ? 3 : flatY ? 5 : 4},    {{f.right, my}, flatX ? 1 : 5},
        {{f.right, f.bottom}, flatX ? 7 : flatY ? 5 : 6}, {{mx, f.bottom}, flatY ? 1 : 7},
        {{f.left, f.bottom}, flatX ? 7 : flatY ? 9 : 8},  {{f.left, my}, flatX ? 1 : 9},
    };
    for (const Handle& h : handles) {
        // A flat selection's top-left is the left handle, or the middle one when it is a point.
        const int code = &h == &handles[0] && flatY && flatX ? 1 : h.code;
        // The first match wins, so the order of the table decides where squares overlap. PtInRect
        // leaves out the right and bottom edge, which makes the target the 8 x 8 black square
        // without its white rim.
        if (CRect(h.at.x - 4, h.at.y - 4, h.at.x + 4, h.at.y + 4).PtInRect(q))
            return code;
    }
    if (!adjusted && CRect(mx - 4, f.top - 19, mx + 4, f.top - 11).PtInRect(q))
        return 10;
    // A picture is caught anywhere in its rectangle, whereas figures are asked one by one with the
    // point in letter units, so the gaps between them return 0.
    if (adjusted)
        return f.PtInRect(q) ? 1 : 0;
    CPoint letter = q;
    DeviceToLogicalPoint(letter);
    for (CFntObj* figure : m_Sel.Figures())
        if (figure->HitTest(letter))
            return 1;
    return 0;
}

// Returns 11 and 12 for the letter's left and right margin grips and 13 to 15 for the three
// guides, continuing the codes of HitTestHandles. The whole box around a triangle counts as a hit,
// not just its painted area.
int CGlyphwrightView::HitTestGuideGrips(CPoint q) const {
    CGlyphwrightDoc* doc = GetDocument();
    const COneLetter* letter = doc ? doc->GetCurrentLetter() : nullptr;
    if (!doc || !letter)
        return 0;
    for (int code : {11, 12}) {
        CPoint p(code == 11 ? letter->m_Left : letter->m_Right, GlyphView::kPageSize);
        LogicalToDevicePoint(p);
        if (CRect(p.x - 8, p.y + 1, p.x + 8, p.y + 9).PtInRect(q))
            return code;
    }
    for (int i = 0; i < 3; ++i) {
        CPoint p(GlyphView::kPageSize, doc->GetGuide(i));
        LogicalToDevicePoint(p);
        if (CRect(p.x + 1, p.y - 8, p.x + 9, p.y + 8).PtInRect(q))
            return 13 + i;
    }
    return 0;
}

// The copy flag changes the pointer for code 1 alone. Without a program the result is null, so
// callers cannot take a cursor for granted.
HCURSOR CGlyphwrightView::GetHandleCursor(bool copy, int code) const {
    const IGlyphProgram* app = m_pProgram;
    if (!app)
        return nullptr;
    // The resource library's own pointers; the arrow where one is missing.
    auto resource = [app](UINT id) {
        HCURSOR cursor = app->ResourceCursor(id);
        return cursor ? cursor : app->StandardCursor(IDC_ARROW);
    };
    switch (code) {
    case 1: return resource(copy ? 1023 : 183);
    case 2: case 6: return app->StandardCursor(IDC_SIZENWSE);
    case 3: case 7: case 13: case 14: case 15: return app->StandardCursor(IDC_SIZENS);
    case 4: case 8: return app->StandardCursor(IDC_SIZENESW);
    case 5: case 9: case 11: case 12: return app->StandardCursor(IDC_SIZEWE);
    case 10: return resource(181);
    default: return app->StandardCursor(IDC_ARROW);
    }
}

void CGlyphwrightView::InvalidatePreview() {
    if (auto* frame = Frame())
        frame->InvalidatePreview();
}

void CGlyphwrightView::InvalidateWithPreview() {
    Invalidate(FALSE);
    InvalidatePreview();
}

// ---- tools and the mouse ----

glyph::CEmbTool* CGlyphwrightView::CurrentTool() const {
    return m_Tools.FindTool(Values().currentToolId);
}

// The focus is taken first, so that key messages reach this view after a click in it.
void CGlyphwrightView::OnLButtonDown(UINT flags, CPoint point) {
    SetFocus();
    if (glyph::CEmbTool* tool = CurrentTool())
        tool->OnLButtonDown(*this, flags, point);
}

void CGlyphwrightView::OnLButtonUp(UINT flags, CPoint point) {
    if (glyph::CEmbTool* tool = CurrentTool())
        tool->OnLButtonUp(*this, flags, point);
}

void CGlyphwrightView::OnLButtonDblClk(UINT flags, CPoint point) {
    if (glyph::CEmbTool* tool = CurrentTool())
        tool->OnLButtonDblClk(*this, flags, point);
}

void CGlyphwrightView::OnRButtonDown(UINT flags, CPoint point) {
    if (glyph::CEmbTool* tool = CurrentTool())
        tool->OnRButtonDown(*this, flags, point);
}

void CGlyphwrightView::OnMouseMove(UINT flags, CPoint point) {
    if (glyph::CEmbTool* tool = CurrentTool())
        tool->OnMouseMove(*this, flags, point);
    else
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

BOOL CGlyphwrightView::OnMouseWheel(UINT flags, short delta, CPoint screen) {
    CPoint point = screen;
    ScreenToClient(&point);
    // A wheel turn during a drag is swallowed, since scrolling or zooming would shift the mapping
    // under the tool's stored points.
    if (flags & MK_LBUTTON)
        return TRUE;
    if ((flags & MK_CONTROL) && delta != 0) {
        // Zooming in is refused when both extents have reached the minimum, zooming out when both
        // show the whole world. While one axis still has room the zoom goes ahead.
        const bool zoomIn = delta > 0;
        if (zoomIn && m_nZoomX <= m_nMinExtent && m_nZoomY <= m_nMinExtent) {
            MessageBeep(MB_OK);
            return TRUE;
        }
        if (!zoomIn && m_nZoomX >= GlyphView::kWorld && m_nZoomY >= GlyphView::kWorld) {
            MessageBeep(MB_OK);
            return TRUE;
        }
        // The wheel borrows the zoom tool and gives it a full click at the pointer, without making
        // it the current tool. Press and release are sent as a pair so that no half-finished click
        // stays behind.
        if (glyph::CEmbTool* tool = m_Tools.FindTool(zoomIn ? glyph::kToolZoomIn : glyph::kToolZoomOut)) {
            tool->OnLButtonDown(*this, flags, point);
            tool->OnLButtonUp(*this, flags, point);
        }
        // The pointer is moved to the middle of the client area, so a further turn of the wheel
        // clicks there unless the mouse is moved in between.
        CRect client;
        GetClientRect(&client);
        CPoint centre = client.CenterPoint();
        ClientToScreen(&centre);
        ::SetCursorPos(centre.x, centre.y);
        return TRUE;
    }
    // The scroll distance is halved: a usual notch of 120 reaches the base class as 60. A delta of
    // 1 or -1 becomes 0 and is dropped.
    const short d = short(delta / 2);
    if (d == 0)
        return TRUE;
    // This must come before the base call, which moves the pixels already on the screen.
    ErasePunchFeedback();
    return CScrollView::OnMouseWheel(flags, d, screen);
}

void CGlyphwrightView::ErasePunchFeedback() {
    // The punch tool's exclusive-or feedback would be scrolled along with the picture.
    if (Values().currentToolId == glyph::kToolPunch)
        if (auto* punch = dynamic_cast<glyph::CPunchTool*>(m_Tools.FindTool(glyph::kToolPunch)))
            punch->EraseFeedback(*this);
}

// The feedback is taken off before the base class shifts the picture; erased afterwards, it would
// be looked for in the wrong place. OnVScroll keeps the same order.
void CGlyphwrightView::OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar) {
    ErasePunchFeedback();
    CScrollView::OnHScroll(code, pos, scrollBar);
}

void CGlyphwrightView::OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar) {
    ErasePunchFeedback();
    CScrollView::OnVScroll(code, pos, scrollBar);
}

// Arrows act on the selected picture first, then on figures or points. Without a selection they
// fall through to the select tool like other keys.
void CGlyphwrightView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    CScrollView::OnKeyDown(key, repeat, flags);
    const bool arrow = key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
    const bool picture = m_Image.IsShown() && !m_Image.IsEmpty();
    const int tool = Values().currentToolId;
    if (arrow && (!m_Sel.IsEmpty() || picture)) {
        // Bit 0x4000 is the previous key state, so it is set for the repeats of a key kept down
        // and clear for the first press.
        const BOOL held = (flags & 0x4000) != 0;
        // The picture moves by one letter unit per key message, and a repeat count above one is
        // not multiplied in.
        if (picture) {
            const float dx = key == VK_LEFT ? -1.0f : key == VK_RIGHT ? 1.0f : 0.0f;
            const float dy = key == VK_UP ? -1.0f : key == VK_DOWN ? 1.0f : 0.0f;
            m_Image.Translate(dx, dy);
            InvalidateWithPreview();
        } else if (tool != glyph::kToolPointEdit && !m_Sel.HasPoints()) {
            MoveSelectionByKey(key, held);
        } else {
            // Plain arrows move the selected points, Shift extends the range and Ctrl steps to
            // another point. Ctrl and Shift together do nothing, yet the key still counts as used.
            const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
            if (!ctrl && !shift)
                MoveSelectedPointsByKey(key, held);
            else if (shift && !ctrl)
                ExtendPointRange(key);
            else if (ctrl && !shift)
                StepSelectedPoint(key);
        }
        return;
    }
    // The letters are virtual key codes, so they match with and without Shift. These keys end here
    // even when the punch tool is not current, so the select tool does not see them.
    const bool punchKey = key == VK_BACK || key == VK_RETURN || key == 'B' || key == 'C' || key == 'V' || key == 'X' || key == 'Z';
    if (punchKey) {
        if (tool == glyph::kToolPunch)
            if (glyph::CEmbTool* current = CurrentTool())
                current->OnKeyDown(*this, key, flags);
        return;
    }
    if (tool == glyph::kToolSelect)
        if (glyph::CEmbTool* current = CurrentTool())
            current->OnKeyDown(*this, key, flags);
}

void CGlyphwrightView::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    CScrollView::OnKeyUp(key, repeat, flags);
    if (Values().currentToolId == glyph::kToolSelect)
        if (glyph::CEmbTool* current = CurrentTool())
            current->OnKeyUp(*this, key, flags);
}

void CGlyphwrightView::OnContextMenu(CWnd* window, CPoint screen) {
    if (glyph::CEmbTool* current = CurrentTool())
        current->OnContextMenu(*this, window, screen);
}

// Expects the new tool id to be in the shared values already. Selecting keeps the figures and ends
// point editing, point editing needs exactly one selected punch figure, and other tools start with
// an empty selection.
void CGlyphwrightView::OnToolChanged() {
    const int tool = Values().currentToolId;
    if (tool == glyph::kToolSelect) {
        m_Sel.DropTarget();
    } else if (tool == glyph::kToolPointEdit) {
        // The cast gives null for a figure that has no editable points, which is handled like a
        // wrong number of figures: the selection is cleared.
        auto* only = m_Sel.Figures().size() == 1 ? dynamic_cast<CFntPunch*>(m_Sel.Figures().front()) : nullptr;
        if (only)
            m_Sel.SetTarget(only);
        else
            ClearSelection();
    } else {
        ClearSelection();
    }
    // The edge snapper holds its own copy of the template picture, so it is loaded on entering the
    // punch tool and freed with other tools.
    if (tool == glyph::kToolPunch)
        LoadImageIntoEdgeSnapper();
    else
        m_pSnakes.reset();
    Invalidate(FALSE);
}

void CGlyphwrightView::LoadImageIntoEdgeSnapper() {
    if (m_Image.IsEmpty())
        return;
    // The old snapper and its size go together before the new copy is made, so a failure below
    // cannot leave a snapper that belongs to a former picture.
    m_pSnakes.reset();
    m_SnakesImageSize = CSize(0, 0);
    std::vector<unsigned char> bits;
    CSize size;
    if (m_Image.CopyToSnapperPicture(bits, size) != 0)
        return;
    // A copy the snapper refuses leaves none: the edge mode then places points straight.
    auto snakes = std::make_unique<CSnakes>();
    if (!snakes->LoadBmpData(bits.data(), size.cx, size.cy, bits.size()))
        return;
    // The size is stored once the load has worked. The conversions between design and image points
    // scale by it, so it must describe the very copy the snapper holds.
    m_SnakesImageSize = size;
    m_pSnakes = std::move(snakes);
}

void CGlyphwrightView::DesignToImagePoint(CPoint& point) const {
    m_Image.DesignToPixels(m_SnakesImageSize, point);
}

void CGlyphwrightView::DesignToImagePoints(CArray<CPoint, CPoint>& points) const {
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        DesignToImagePoint(points[i]);
}

void CGlyphwrightView::ImageToDesignPoint(CPoint& point) const {
    m_Image.PixelsToDesign(m_SnakesImageSize, point);
}

void CGlyphwrightView::ImageToDesignFPoints(CFPoints& points) const {
    m_Image.PixelsToDesign(m_SnakesImageSize, points);
}

// Clears figures, picture and point target, which are three separate states. A repaint is
// requested for the latter two; when just figures were selected the caller has to invalidate, as
// OnSelectAll and OnToolChanged do.
void CGlyphwrightView::ClearSelection() {
    m_Sel.ClearFigures();
    if (m_Image.IsShown()) {
        m_Image.SetSelected(0);
        Invalidate(FALSE);
    }
    if (m_Sel.Target()) {
        m_Sel.DropTarget();
        Invalidate(FALSE);
    }
}

void CGlyphwrightView::AddToSelection(CFntObj* figure, bool makeTarget) {
    CGlyphwrightDoc* doc = GetDocument();
    COneLetter* letter = doc ? doc->GetCurrentLetter() : nullptr;
    m_Sel.Add(letter ? &letter->GetFigures() : nullptr, figure, makeTarget);
}

void CGlyphwrightView::RemoveFromSelection(CFntObj* figure) {
    m_Sel.Remove(figure);
}

// Adds to the selection without clearing it first, so a caller that wants a fresh selection clears
// it beforehand. The corners are normalized because a band can be pulled in any direction.
void CGlyphwrightView::SelectObjectsInRect(CRect device) {
    CPoint a = device.TopLeft(), b = device.BottomRight();
    DeviceToLogicalRect(a, b);
    CRect r(a, b);
    r.NormalizeRect();
    CGlyphwrightDoc* doc = GetDocument();
    COneLetter* letter = doc ? doc->GetCurrentLetter() : nullptr;
    if (!letter)
        return;
    for (const auto& f : letter->GetFigures())
        if (f->IntersectsRect(r))
            AddToSelection(f.get(), false);
}

// Gives the device rectangle to repaint, including handles and the round mark. It returns FALSE
// and leaves out untouched when nothing is selected.
BOOL CGlyphwrightView::GetSelectionInvalidRect(CRect& out) {
    CRect b = GetSelectionBoundRect();
    if (b.IsRectNull())
        return FALSE;
    LogicalToDeviceRect(b);
    // The margin is 4 pixels or 5 letter units, whichever is larger, plus 20 pixels. At 2 pixels
    // per unit, 4 pixels are 2 units, raised to 5 units or 10 pixels, so the margin is 30. At 7.5
    // units per pixel the 4 pixels stay and the margin is 24.
    CPoint p0(0, 0), p1(4, 4);
    DeviceToLogicalRect(p0, p1);
    CRect unit(p0, p1);
    unit.NormalizeRect();
    if (unit.Width() < 5 || unit.Height() < 5)
        unit = CRect(unit.left, unit.top, unit.left + 5, unit.top + 5);
    LogicalToDeviceRect(unit);
    b.InflateRect(unit.Width() + 20, unit.Height() + 20);
    b.NormalizeRect();
    out = b;
    return TRUE;
}

void CGlyphwrightView::InvalidateSelection(bool alsoPreview) {
    CRect r;
    if (GetSelectionInvalidRect(r)) {
        if (m_bSnapGrid) {
            CPoint a = r.TopLeft(), b = r.BottomRight();
            DeviceToLogicalRect(a, b);
            // With snapping on, the area grows by half a grid interval on each side. The interval
            // is in letter units, so the rectangle is converted, enlarged and converted back.
            const int half = GlyphView::GridSpacing(m_nGridIndex) / 2;
            CRect l(a, b);
            l.NormalizeRect();
            l.InflateRect(half, half);
            LogicalToDeviceRect(l);
            r = l;
        }
        InvalidateRect(&r, FALSE);
    }
    if (alsoPreview)
        InvalidatePreview();
}

// Appends to the array and does not empty it, so a caller that reuses one must clear it first.
void CGlyphwrightView::GetSelectedPoints(CDWordArray& out) const {
    if (!m_Sel.Target())
        return;
    out.Append(m_Sel.Points());
}

void CGlyphwrightView::InvalidatePointMarker(int index) {
    CFntPunch* target = m_Sel.Target();
    // The index is checked against the current point count because it may date from before points
    // were deleted.
    if (!target || index < 0 || index >= target->GetPointCount())
        return;
    CPoint p;
    target->GetPointPos(index, p);
    LogicalToDevicePoint(p);
    CRect r(p.x - 10, p.y - 10, p.x + 10, p.y + 10);
    InvalidateRect(&r, FALSE);
}

// Repaints the markers of the selected points and returns how many there are, 0 without a target.
// An area of 20 x 20 pixels per marker is invalidated, not the curve between the points.
int CGlyphwrightView::InvalidateEditedPoints() {
    CFntPunch* target = m_Sel.Target();
    if (!target || !m_Sel.HasPoints())
        return 0;
    const CDWordArray& points = m_Sel.Points();
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        InvalidatePointMarker(int(points[i]));
    // With a single selected point the control handles are repainted too, each one just when its
    // flag says that it exists. Control points are stored in the figure's own coordinates, so they
    // pass through ObjectToDesign before they are mapped to the screen.
    if (points.GetSize() == 1 && int(points[0]) < target->GetPointCount()) {
        CAnchorPoint anchor;
        target->GetAnchorPoint(int(points[0]), anchor);
        for (const auto& [flag, control] : {std::pair{CAnchorPoint::FlagCtrl1, anchor.m_ctrl1}, std::pair{CAnchorPoint::FlagCtrl2, anchor.m_ctrl2}}) {
            if (!(anchor.m_nFlags & flag))
                continue;
            CPoint c(control.x, control.y);
            target->ObjectToDesign(c);
            LogicalToDevicePoint(c);
            CRect r(c.x - 10, c.y - 10, c.x + 10, c.y + 10);
            InvalidateRect(&r, FALSE);
        }
    }
    return int(points.GetSize());
}

void CGlyphwrightView::InvalidateControlPoint(int index) {
    InvalidatePointMarker(index);
}

// ---- grid ----

void CGlyphwrightView::SetGridSettings(BOOL show, BOOL lines, BOOL snap, int index) {
    m_bShowGrid = show;
    m_bGridAxes = lines;
    m_bSnapGrid = snap;
    // The index comes from outside, so it is validated before the frame and the drawing use it.
    m_nGridIndex = GlyphView::ValidGridIndex(index);
    if (auto* frame = Frame())
        frame->SetGridIntervalEntry(m_nGridIndex);
    Invalidate(FALSE);
}

CPoint CGlyphwrightView::SnapPointToGrid(CPoint letter) const {
    return GlyphView::SnapToGrid(letter, m_nGridIndex);
}

void CGlyphwrightView::MarkModified() {
    if (CGlyphwrightDoc* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
}

void CGlyphwrightView::OnShowGrid() {
    m_bShowGrid = !m_bShowGrid;
    MarkModified();
    Invalidate(FALSE);
}

void CGlyphwrightView::OnUpdateShowGrid(CCmdUI* ui) {
    ui->SetCheck(m_bShowGrid);
}

void CGlyphwrightView::OnShowGridAxes() {
    m_bGridAxes = !m_bGridAxes;
    MarkModified();
    Invalidate(FALSE);
}

void CGlyphwrightView::OnUpdateShowGridAxes(CCmdUI* ui) {
    ui->Enable(m_bShowGrid);
    ui->SetCheck(m_bGridAxes);
}

// No repaint is needed, since snapping changes how points are placed and not what is drawn.
void CGlyphwrightView::OnSnapGrid() {
    m_bSnapGrid = !m_bSnapGrid;
    MarkModified();
}

void CGlyphwrightView::OnUpdateSnapGrid(CCmdUI* ui) {
    ui->SetCheck(m_bSnapGrid);
}

void CGlyphwrightView::OnGridInterval() {
    auto* frame = Frame();
    // The frame's entry counts as -1 without a frame. Out-of-range entries are ignored, and
    // choosing the present interval again does not mark the document as modified.
    const int index = frame ? frame->GridIntervalEntry() : -1;
    if (index >= 0 && index <= 2 && index != m_nGridIndex) {
        m_nGridIndex = index;
        MarkModified();
        Invalidate(FALSE);
    }
}

void CGlyphwrightView::OnUpdateGridInterval(CCmdUI* ui) {
    ui->Enable(m_bShowGrid || m_bSnapGrid);
    // An entry below zero means that nothing is chosen in the box, so the present interval is
    // filled in. An existing choice is left alone, because this runs on each update of the ribbon.
    if (auto* frame = Frame(); frame && frame->GridIntervalEntry() < 0)
        frame->SetGridIntervalEntry(m_nGridIndex);
}

// ---- template ----

void CGlyphwrightView::SetTemplateMode(int mode) {
    m_Image.SetDisplayMode(mode);
    SyncTemplateSlider();
    Invalidate(FALSE);
}

// The slider runs against the mode numbers: mode 0 stands at position 4 and mode 4 at position 0.
// OnTemplateSlider turns it back the same way, so position 3 gives mode 1.
void CGlyphwrightView::SyncTemplateSlider() {
    if (auto* frame = Frame())
        frame->SetTemplateSlider(4 - m_Image.GetDisplayMode());
}

void CGlyphwrightView::ResetTemplate() {
    m_Image.Reset();
    m_strTemplateFace.Empty();
    m_nTemplateStyle = 0;
    m_bTrueTypeTemplate = FALSE;
    // The display paints from the picture, so it has to be told of each change, here and in
    // LoadTemplatePicture.
    m_Display.PictureChanged();
    SyncTemplateSlider();
    Invalidate(FALSE);
}

BOOL CGlyphwrightView::LoadTemplatePicture(const CString& path) {
    std::error_code error;
    // Only a regular file is read as a picture.
    if (!std::filesystem::is_regular_file(path.GetString(), error))
        return FALSE;
    const int loaded = m_Image.LoadFile(path);
    // This comes before the result is looked at, so the display is also told after a failed load,
    // which may have changed the picture.
    m_Display.PictureChanged();
    if (loaded != 0)
        return FALSE;
    // Just a successful load ends the TrueType template; after a failure the flag keeps its value.
    m_bTrueTypeTemplate = FALSE;
    const CRect r = m_Image.GetPlacedRect();
    // The picture is moved by the distance from its centre to the page centre at 450, 450. One
    // placed at 0, 0 to 600, 300 has its centre at 300, 150 and moves by 150 and 300.
    m_Image.Translate(450.0f - float(r.left + r.right) / 2.0f, 450.0f - float(r.top + r.bottom) / 2.0f);
    // A newly loaded picture would stay invisible in hidden mode, so that mode is left; other
    // modes are kept.
    if (m_Image.GetDisplayMode() == CEmbImage::kHidden)
        m_Image.SetDisplayMode(0);
    SyncTemplateSlider();
    Invalidate(FALSE);
    return TRUE;
}

void CGlyphwrightView::OnLoadTemplateImage() {
    // The ribbon greys the command out during a punch, but the message can arrive by another way,
    // so the handler tests again.
    if (Values().punchInProgress)
        return;
    IGlyphProgram* app = m_pProgram;
    if (!app)
        return;
    CString folder = app->ProfileString(Section, "ImageInputDirectory", "");
    // The default folder is stored at once and so remains even if the dialog is cancelled. The
    // other settings are written after OK.
    if (folder.IsEmpty()) {
        CString documents;
        app->GetDocumentsFolder(documents);
        folder = documents + (Values().languageId == FontMakerValues::kLanguageJapanese
                                  ? "/サンプル/Glyphwright/テンプレート"
                                  : "/Sample/Glyphwright/Font Template");
        app->StoreProfileString(Section, "ImageInputDirectory", folder);
    }
    std::error_code error;
    CString start = folder;
    // A stored folder may have been removed since. The dialog then opens in the current directory,
    // while the stored value stays until another folder is picked.
    if (!std::filesystem::is_directory(start.GetString(), error))
        start = CString(std::filesystem::current_path(error).string().c_str());
    static constexpr makerframe::TemplateDialogResources kTemplateDialog{191, 189, 190, 192, 193, 194, 195};
    makerframe::COpenTemplateDialog dialog(kTemplateDialog, this);
    dialog.m_strFolder = start;
    dialog.m_bPreview = app->ProfileInt(Section, "ImageInputPreview", 1);
    dialog.m_nFilterIndex = app->ProfileInt(Section, "ImageInputFilterIndex", 1);
    if (dialog.DoModal() != IDOK)
        return;
    LoadTemplatePicture(dialog.GetPathName());
    const CString finalFolder = dialog.GetFolderPath();
    if (!finalFolder.IsEmpty() && finalFolder != folder)
        app->StoreProfileString(Section, "ImageInputDirectory", finalFolder);
    app->StoreProfileInt(Section, "ImageInputPreview", dialog.m_bPreview);
    app->StoreProfileInt(Section, "ImageInputFilterIndex", dialog.m_nFilterIndex);
    // The order matters: ClearSelection also deselects the picture, so the picture is selected
    // after it. The select command is sent last and is finished when SendMessage returns;
    // switching to the select tool drops the point target but not the picture.
    ClearSelection();
    m_Image.SetSelected(1);
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_COMMAND, CmdSelect);
    Invalidate(FALSE);
}

void CGlyphwrightView::OnUpdateNotPunching(CCmdUI* ui) {
    ui->Enable(!Values().punchInProgress);
}

void CGlyphwrightView::OnAdjustTemplateImage() {
    ClearSelection();
    m_Image.SetSelected(1);
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_COMMAND, CmdSelect);
    Invalidate(FALSE);
}

void CGlyphwrightView::OnUpdateAdjustTemplateImage(CCmdUI* ui) {
    ui->Enable(!m_Image.IsEmpty() && !Values().punchInProgress);
}

void CGlyphwrightView::OnCycleTemplateDisplay() {
    // The five modes go round: after mode 4, (4 + 1) % 5 gives mode 0.
    SetTemplateMode((m_Image.GetDisplayMode() + 1) % 5);
}

void CGlyphwrightView::OnTemplateDisplay(UINT id) {
    // The mode is the distance from the first id, which relies on the five command ids being
    // consecutive and in mode order.
    SetTemplateMode(int(id - CmdTemplateMode0));
}

void CGlyphwrightView::OnTemplateSlider() {
    const int p = CMyMFCRibbonSlider::RememberedPos();
    if (p < 0 || p > 4)
        return;
    const int before = m_Image.GetDisplayMode();
    m_Image.SetDisplayMode(4 - p);
    if (before != CEmbImage::kHidden)
        MarkModified();
    SyncTemplateSlider();
    Invalidate(FALSE);
}

void CGlyphwrightView::OnUpdateTemplateDisplay(CCmdUI* ui) {
    ui->Enable(!m_Image.IsEmpty() || m_bTrueTypeTemplate);
}

// Unlike the grid commands this leaves the document's modified flag alone.
void CGlyphwrightView::OnSolidDisplay() {
    m_bSolid = !m_bSolid;
    Invalidate(FALSE);
}

void CGlyphwrightView::OnUpdateSolidDisplay(CCmdUI* ui) {
    ui->Enable(!Values().punchInProgress);
    ui->SetCheck(m_bSolid);
}

// ---- zoom and selection ----

void CGlyphwrightView::OnZoomPage() {
    m_nZoomX = GlyphView::kPageSize + 50;
    m_nZoomY = GlyphView::kPageSize + 50;
    ScrollToCenter(CPoint(450, 450));
}

void CGlyphwrightView::OnZoomSelection() {
    const CRect b = GetSelectionBoundRect();
    if (b.IsRectNull())
        return;
    // A selection 300 units wide gives an extent of 350. One narrower than the minimum gets the
    // minimum itself, which keeps a flat or tiny selection from zooming in without limit.
    m_nZoomX = b.Width() < m_nMinExtent ? m_nMinExtent : b.Width() + 50;
    m_nZoomY = b.Height() < m_nMinExtent ? m_nMinExtent : b.Height() + 50;
    ScrollToCenter(CPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
}

void CGlyphwrightView::OnUpdateZoomSelection(CCmdUI* ui) {
    ui->Enable(!m_Sel.IsEmpty());
}

void CGlyphwrightView::OnUpdateAlways(CCmdUI* ui) {
    ui->Enable(TRUE);
}

void CGlyphwrightView::OnSelectAll() {
    // The tool is switched first, because a change of tool can alter the selection. The figures
    // are added once the select tool is current.
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_COMMAND, CmdSelect);
    ClearSelection();
    if (CGlyphwrightDoc* doc = GetDocument(); doc && doc->GetCurrentLetter())
        for (const auto& f : doc->GetCurrentLetter()->GetFigures())
            m_Sel.Add(&doc->GetCurrentLetter()->GetFigures(), f.get(), false);
    Invalidate(FALSE);
}

void CGlyphwrightView::OnUpdateSelectAll(CCmdUI* ui) {
    CGlyphwrightDoc* doc = GetDocument();
    const size_t n = doc && doc->GetCurrentLetter() ? doc->GetCurrentLetter()->GetFigures().size() : 0;
    // Disabled once the whole letter is selected, since there is nothing to add. A letter without
    // figures keeps the command enabled.
    ui->Enable(!Values().punchInProgress && (n == 0 || m_Sel.Figures().size() != n));
}

// Moves the selection to the next or previous figure in the letter's order, going round at the
// ends. From no selection it starts with the first figure, or with the last one when going
// backward. It works in the select tool alone and not while the picture is selected.
void CGlyphwrightView::StepSelection(bool forward) {
    if (Values().currentToolId != glyph::kToolSelect || m_Image.IsShown())
        return;
    CGlyphwrightDoc* doc = GetDocument();
    COneLetter* letter = doc ? doc->GetCurrentLetter() : nullptr;
    if (!letter || letter->GetFigures().empty())
        return;
    const auto& figures = letter->GetFigures();
    if (m_Sel.IsEmpty()) {
        m_Sel.Add(&figures, forward ? figures.front().get() : figures.back().get(), false);
        Invalidate(FALSE);
        return;
    }
    if (figures.size() < 2)
        return;
    // When several figures are selected the step just reduces them to one: the first going
    // forward, the last going backward. The next step moves on from there.
    CFntObj* s = forward ? m_Sel.Figures().front() : m_Sel.Figures().back();
    CFntObj* next = s;
    if (m_Sel.Figures().size() == 1) {
        const auto at = std::find_if(figures.begin(), figures.end(), [s](const auto& f) { return f.get() == s; });
        const size_t i = size_t(at - figures.begin());
        // With three figures, forward from index 2 gives 3 % 3 = 0, and backward from index 0
        // gives (0 + 3 - 1) % 3 = 2. The size is added before the subtraction because the index is
        // unsigned and would wrap below zero.
        next = forward ? figures[(i + 1) % figures.size()].get() : figures[(i + figures.size() - 1) % figures.size()].get();
    }
    m_Sel.Clear();
    m_Sel.Add(&figures, next, false);
    Invalidate(FALSE);
}

void CGlyphwrightView::OnSelectNextObject() {
    StepSelection(true);
}

void CGlyphwrightView::OnSelectPrevObject() {
    StepSelection(false);
}
