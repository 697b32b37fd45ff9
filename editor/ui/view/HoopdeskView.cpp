// The editing view's state, lifecycle, window and settings: construction from the profile, the
// grid settings, the mask shapes of the image wizards, and the display-mode and grid commands.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/document/HoopdeskDoc.h"

#include "platform/gdi/dc/DC.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/WndClass.h"

#include <cmath>
#include <utility>

// Sets up the editing view and runs its display-mode and grid commands. Both constructors read the
// saved settings through m_pFrame and build the mask outlines, all before a window exists; window
// creation then adds the background brush and the drop target. Commands arrive through the message
// map, change a member, store it in the profile and ask for a repaint by setting m_bRedraw and
// invalidating the view. The matching update handlers grey out or check the same commands from the
// same members.
IMPLEMENT_DYNCREATE(CHoopdeskView, CScrollView)

// clang-format off
BEGIN_MESSAGE_MAP(CHoopdeskView, CScrollView)
    // Lifecycle and settings
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_MBUTTONDOWN()
    ON_COMMAND_RANGE(8400, 8402, &CHoopdeskView::OnDisplayMode)
    ON_UPDATE_COMMAND_UI_RANGE(8400, 8402, &CHoopdeskView::OnUpdateDisplayMode)
    ON_COMMAND(ID_FILE_PRINT, &CHoopdeskView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CHoopdeskView::OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CHoopdeskView::OnUpdateFilePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CHoopdeskView::OnUpdateFilePrint)
    ON_COMMAND(470, &CHoopdeskView::OnRealisticViewOptions)
    ON_UPDATE_COMMAND_UI(470, &CHoopdeskView::OnUpdateRealisticViewOptions)
    ON_COMMAND(8403, &CHoopdeskView::OnThreadCutMarks)
    ON_UPDATE_COMMAND_UI(8403, &CHoopdeskView::OnUpdateThreadCutMarks)
    ON_COMMAND(8405, &CHoopdeskView::OnShowGrid)
    ON_UPDATE_COMMAND_UI(8405, &CHoopdeskView::OnUpdateShowGrid)
    ON_COMMAND(8406, &CHoopdeskView::OnGridInterval)
    ON_COMMAND(8407, &CHoopdeskView::OnShowGridAxes)
    ON_COMMAND(8408, &CHoopdeskView::OnSnapGrid)
    ON_UPDATE_COMMAND_UI_RANGE(8406, 8408, &CHoopdeskView::OnUpdateGridCommands)
    // View commands
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CHoopdeskView::OnSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CHoopdeskView::OnUpdateSelectAll)
    ON_COMMAND(32841, &CHoopdeskView::OnSelectNext)
    ON_COMMAND(32842, &CHoopdeskView::OnSelectPrevious)
    ON_COMMAND(32852, &CHoopdeskView::OnUnitMillimetre)
    ON_COMMAND(32853, &CHoopdeskView::OnUnitInch)
    ON_COMMAND(32768, &CHoopdeskView::OnToggleSewingOrderPane)
    ON_UPDATE_COMMAND_UI(32768, &CHoopdeskView::OnUpdateSewingOrderPane)
    ON_COMMAND(32824, &CHoopdeskView::OnDesignProperty)
    ON_UPDATE_COMMAND_UI(32824, &CHoopdeskView::OnUpdateViewIdle)
    ON_COMMAND(8965, &CHoopdeskView::RunNameDrop)
    ON_UPDATE_COMMAND_UI(8965, &CHoopdeskView::OnUpdateNameDrop)
    ON_COMMAND(715, &CHoopdeskView::OnAppliqueWizard)
    ON_UPDATE_COMMAND_UI(715, &CHoopdeskView::OnUpdateAppliqueWizard)
    ON_COMMAND(8951, &CHoopdeskView::OnFloralLine)
    ON_UPDATE_COMMAND_UI(8951, &CHoopdeskView::OnUpdateFloralLine)
    ON_COMMAND(9422, &CHoopdeskView::OnCutworkWizard)
    ON_UPDATE_COMMAND_UI(9422, &CHoopdeskView::OnUpdateCutworkWizard)
    // Coordinates, zoom and scrolling
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_WINDOWPOSCHANGING()
    // Mouse input and tool switching
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_CONTEXTMENU()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    // Selection and invalidation
    ON_COMMAND(8205, &CHoopdeskView::InvalidateAll)
    // Drawing
    ON_MESSAGE(CHoopdeskView::kMsgShowPostedMessage, &CHoopdeskView::OnShowPostedMessage)
    // Timers and highlight
    ON_WM_TIMER()
    // Keyboard
    // Outline union and division
    ON_COMMAND(32811, &CHoopdeskView::OnUnionOutlines)
    ON_COMMAND(32810, &CHoopdeskView::OnDivideOutlines)
    ON_UPDATE_COMMAND_UI_RANGE(32810, 32811, &CHoopdeskView::OnUpdateUniteOrDivide)
    ON_COMMAND(32807, &CHoopdeskView::OnMakeHoles)
    ON_UPDATE_COMMAND_UI(32807, &CHoopdeskView::OnUpdateMakeHoles)
    ON_COMMAND(32809, &CHoopdeskView::OnReleaseHoles)
    ON_UPDATE_COMMAND_UI(32809, &CHoopdeskView::OnUpdateReleaseHoles)
    ON_UPDATE_COMMAND_UI(8308, &CHoopdeskView::OnUpdateHoles)
    // Background image
    ON_COMMAND(5200, &CHoopdeskView::OnImportImage)
    ON_UPDATE_COMMAND_UI(5200, &CHoopdeskView::OnUpdateImageIdle)
    ON_COMMAND(5201, &CHoopdeskView::OnAcquireImage)
    ON_UPDATE_COMMAND_UI(5201, &CHoopdeskView::OnUpdateImageIdle)
    ON_COMMAND(5202, &CHoopdeskView::OnMontageImage)
    ON_UPDATE_COMMAND_UI(5202, &CHoopdeskView::OnUpdateImageIdle)
    ON_COMMAND(5203, &CHoopdeskView::OnPasteImage)
    ON_UPDATE_COMMAND_UI(5203, &CHoopdeskView::OnUpdatePasteImage)
    ON_COMMAND(5204, &CHoopdeskView::OnExportImage)
    ON_UPDATE_COMMAND_UI(5204, &CHoopdeskView::OnUpdateImagePresent)
    ON_COMMAND(5206, &CHoopdeskView::OnSelectScanSource)
    ON_UPDATE_COMMAND_UI(5206, &CHoopdeskView::OnUpdateImageIdle)
    ON_COMMAND(5225, &CHoopdeskView::OnDisplayModeSlider)
    ON_UPDATE_COMMAND_UI(5225, &CHoopdeskView::OnUpdateImageShown)
    ON_UPDATE_COMMAND_UI(8968, &CHoopdeskView::OnUpdateImageIdle)
    ON_UPDATE_COMMAND_UI(8969, &CHoopdeskView::OnUpdateImagePresent)
    ON_COMMAND(5205, &CHoopdeskView::OnCopyImage)
    ON_UPDATE_COMMAND_UI(5205, &CHoopdeskView::OnUpdateImagePresent)
    ON_COMMAND(5207, &CHoopdeskView::OnSelectImage)
    ON_UPDATE_COMMAND_UI(5207, &CHoopdeskView::OnUpdateImagePresent)
    ON_COMMAND(5209, &CHoopdeskView::OnCycleDisplayMode)
    ON_UPDATE_COMMAND_UI(5209, &CHoopdeskView::OnUpdateImageShown)
    ON_COMMAND_RANGE(5220, 5224, &CHoopdeskView::OnImageDisplayMode)
    ON_UPDATE_COMMAND_UI_RANGE(5220, 5224, &CHoopdeskView::OnUpdateImageShown)
    ON_COMMAND_RANGE(5226, 5227, &CHoopdeskView::OnRotateImage)
    ON_UPDATE_COMMAND_UI_RANGE(5226, 5227, &CHoopdeskView::OnUpdateImageShown)
    // Picture to embroidery
    ON_COMMAND(5208, &CHoopdeskView::OnImageToStitch)
    ON_UPDATE_COMMAND_UI(5208, &CHoopdeskView::OnUpdateImageIdle)
    ON_COMMAND_RANGE(8411, 8424, &CHoopdeskView::OnImageToStitchCommand)
    ON_UPDATE_COMMAND_UI_RANGE(8411, 8424, &CHoopdeskView::OnUpdateImageIdle)
    ON_COMMAND(8410, &CHoopdeskView::OnDeleteImage)
    ON_UPDATE_COMMAND_UI(8410, &CHoopdeskView::OnUpdateImageShown)
END_MESSAGE_MAP()
// clang-format on

// ---- the frame seam's defaults: the window layer's application, beeps and message boxes ----

void IViewFrame::Beep() {
    MessageBeep(0);
}

void IViewFrame::ShowMessage(UINT stringID) {
    AfxMessageBox(stringID, MB_OK);
}

// ---- construction ----

CHoopdeskView::CHoopdeskView() : m_pTools(std::make_unique<CToolRegistry>()) {
    ReadProfileSettings();
}

// The frame is stored in the initialiser list because the body already reads the profile through
// it.
CHoopdeskView::CHoopdeskView(IViewFrame& frame) : m_pFrame(&frame), m_pTools(std::make_unique<CToolRegistry>()) {
    ReadProfileSettings();
}

void CHoopdeskView::ReadProfileSettings() {
    m_nDisplayMode = m_pFrame->GetProfileInt(kSection, "SV_MODE", 1);
    // Any non-zero stored number counts as on, so the member holds exactly TRUE or FALSE.
    m_bShowThreadCuts = m_pFrame->GetProfileInt(kSection, "DTC_MODE", 0) ? TRUE : FALSE;
    // Read before the grid settings, since LoadGridSettings passes the unit on when it shows the
    // interval.
    m_SysUnit.m_nUnit = m_pFrame->GetProfileInt(kSection, "SystemUnit", 0);
    LoadGridSettings();
    // A missing picture only means the off-screen context keeps no bitmap of its own to put back.
    m_NullBitmap.LoadBitmap(1537);
    m_Image.SetDisplayMode(CEmbImage::kHidden);
    ResetImageOutline();
    BuildMaskShapes();
}

// Deletes the brush made by PreCreateWindow; a view that never made one has a null handle here and
// skips the call.
CHoopdeskView::~CHoopdeskView() {
    if (m_hBackBrush)
        ::DeleteObject(m_hBackBrush);
    ReleaseOffscreenPicture();
    FreePrintBitmapCache(-1);
}

// Null when the view has no document or one of another type, so callers must test it.
CHoopdeskDoc* CHoopdeskView::GetHoopdeskDoc() const {
    return dynamic_cast<CHoopdeskDoc*>(GetDocument());
}

// ---- window ----

BOOL CHoopdeskView::PreCreateWindow(CREATESTRUCT& cs) {
    // A class name already chosen by the caller is left alone, and then neither the brush nor the
    // extended style is set here.
    if (!cs.lpszClass) {
        // The brush is kept in the member, so a second call reuses it instead of leaking the
        // first.
        if (!m_hBackBrush)
            m_hBackBrush = ::CreateSolidBrush(RGB(255, 255, 255));
        // CS_DBLCLKS is what makes Windows send double-click messages; without it the
        // WM_LBUTTONDBLCLK entry of the message map would never fire.
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, m_hBackBrush, nullptr);
        cs.dwExStyle |= WS_EX_ACCEPTFILES;
    }
    return CScrollView::PreCreateWindow(cs);
}

// Returning -1 makes the window's creation fail, so a view that cannot register as a drop target
// does not open. Registration comes after the base call because it needs the finished window.
int CHoopdeskView::OnCreate(LPCREATESTRUCT cs) {
    if (CScrollView::OnCreate(cs) == -1)
        return -1;
    if (!m_DropTarget.Register(this))
        return -1;
    return 0;
}

void CHoopdeskView::OnInitialUpdate() {
    // The extent, the scroll sizes and the zoom display are settled before the base class runs its
    // initial update, so whatever that triggers already finds them.
    m_sizeViewExt = CSize(kViewSpan, kViewSpan);
    UpdateScrollSizes();
    m_pFrame->RefreshZoomDisplay(TRUE);
    CScrollView::OnInitialUpdate();
}

// TRUE tells Windows that the background is done, which avoids a flash of the white brush before
// each paint.
BOOL CHoopdeskView::OnEraseBkgnd(CDC*) {
    // The paint covers the whole client area.
    return TRUE;
}

// Left empty on purpose of effect: the message ends here and does not reach the base class.
void CHoopdeskView::OnMButtonDown(UINT, CPoint) {}

// Distance from the window's outer edge to its client area, on the left or at the top. With the
// window's left edge at screen x 100 and client x 0 at screen x 108 the result is 8. It is never
// negative, and it is 0 while there is no window.
int CHoopdeskView::GetClientInset(BOOL horizontal) const {
    if (!GetSafeHwnd())
        return 0;
    CRect window;
    GetWindowRect(&window);
    CPoint client(0, 0);
    ClientToScreen(&client);
    const int inset = horizontal ? client.x - window.left : client.y - window.top;
    return inset < 0 ? -inset : inset;
}

// ---- grid settings ----

void CHoopdeskView::LoadGridSettings() {
    m_nGridInterval = m_pFrame->GetProfileInt(kSection, "GridInterval", 25);
    // A stored 0 or negative interval is raised to 1, so the grid read from the profile has a
    // positive step.
    if (m_nGridInterval < 1)
        m_nGridInterval = 1;
    m_bShowGrid = m_pFrame->GetProfileInt(kSection, "ShowGrid", 0) ? TRUE : FALSE;
    m_bShowGridAxes = m_pFrame->GetProfileInt(kSection, "ShowGridAxes", 0) ? TRUE : FALSE;
    m_bSnapGrid = m_pFrame->GetProfileInt(kSection, "SnapGrid", 0) ? TRUE : FALSE;
    // The second argument is true when the unit is 0.
    m_pFrame->ShowGridInterval(m_nGridInterval, m_SysUnit.m_nUnit == 0);
}

// The common end of the grid commands: stores all four settings, marks the design as changed and
// asks for a repaint. Callers change the members first, since this reads its values from them.
void CHoopdeskView::ApplyGridSettings() {
    m_pFrame->WriteProfileInt(kSection, "GridInterval", m_nGridInterval);
    m_pFrame->WriteProfileInt(kSection, "ShowGrid", m_bShowGrid ? 1 : 0);
    m_pFrame->WriteProfileInt(kSection, "ShowGridAxes", m_bShowGridAxes ? 1 : 0);
    m_pFrame->WriteProfileInt(kSection, "SnapGrid", m_bSnapGrid ? 1 : 0);
    // The grid is saved with the design.
    if (CDocument* document = GetDocument())
        document->SetModifiedFlag(TRUE);
    // Set before the invalidation, so the paint that follows finds the flag already raised.
    m_bRedraw = TRUE;
    InvalidateViewRect(FALSE, nullptr);
}

// Changes the members and the frame's interval display, nothing more. Unlike ApplyGridSettings it
// leaves the profile, the document's modified flag and the picture alone, so a caller that needs a
// repaint must ask for it.
void CHoopdeskView::SetGridSettings(BOOL showGrid, BOOL showGridAxes, BOOL snapGrid, int interval) {
    m_bShowGrid = showGrid;
    m_bShowGridAxes = showGridAxes;
    m_bSnapGrid = snapGrid;
    m_nGridInterval = interval;
    m_pFrame->ShowGridInterval(m_nGridInterval, m_SysUnit.m_nUnit == 0);
}

void CHoopdeskView::GetGridSettings(BOOL& showGrid, BOOL& showGridAxes, BOOL& snapGrid, int& interval) const {
    showGrid = m_bShowGrid;
    showGridAxes = m_bShowGridAxes;
    snapGrid = m_bSnapGrid;
    interval = m_nGridInterval;
}

// ---- mask shapes ----

namespace {

// Replaces the shape's earlier points. The order given is the order in which the outline is
// walked, so neighbours in the list are neighbours on the edge.
void SetMaskShape(CFPoints& shape, const std::vector<std::pair<int, int>>& points) {
    shape.RemoveAll();
    for (const auto& [x, y] : points)
        shape.Add(CFPoint(float(x), float(y)));
}

// Halves go towards positive infinity, for negative values as well: 2.5 gives 3, -0.5 gives 0 and
// -1.5 gives -1, where std::round would give -2. The circle in BuildMaskShapes relies on this at
// its edges.
int MaskRoundHalfUp(double value) {
    return int(std::floor(value + 0.5));
}

constexpr double kMaskPi = 3.14159265358979323846;

// A square whose corners are cut by inward quarter circles of radius 219, ten points a corner.
std::vector<std::pair<int, int>> MaskConcaveSquare() {
    std::vector<std::pair<int, int>> points;
    constexpr int r = 219;
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of the arc are included, 0 to 90 degrees in steps of 10. Each arc is centred
        // on a corner of the box, and its last point is joined by a straight side to the next
        // arc's first: (219,0) to (780,0) along the top.
        for (int k = 0; k <= 9; ++k) {
            const double a = k * 10.0 * kMaskPi / 180.0;
            const int s = MaskRoundHalfUp(r * std::sin(a));
            const int c = MaskRoundHalfUp(r * std::cos(a));
            // Sine and cosine change places from corner to corner so that all four arcs are walked
            // in one direction round the box; with the same pairing everywhere the outline would
            // cross itself.
            switch (corner) {
            case 0: points.emplace_back(s, c); break;             // (0,219) to (219,0)
            case 1: points.emplace_back(999 - c, s); break;       // (780,0) to (999,219)
            case 2: points.emplace_back(999 - s, 999 - c); break; // (999,780) to (780,999)
            default: points.emplace_back(c, 999 - s); break;      // (219,999) to (0,780)
            }
        }
    }
    return points;
}

// The classic heart curve sampled at 79 points, fitted into the box with its tip at the bottom.
std::vector<std::pair<int, int>> MaskHeart() {
    constexpr int count = 79;
    std::vector<double> xs(count), ys(count);
    // Start values far outside the curve, so the first sample replaces all four.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (int k = 0; k < count; ++k) {
        // Dividing by count and not count - 1 keeps the last sample short of a full turn, so the
        // first point is not repeated.
        const double t = 2.0 * kMaskPi * k / count;
        const double st = std::sin(t);
        xs[size_t(k)] = 16.0 * st * st * st;
        // Negated because y grows downwards in the shapes. At k = 0 the sum is 13 - 5 - 2 - 1 = 5,
        // so y is -5, the notch between the two arches.
        ys[size_t(k)] = -(13.0 * std::cos(t) - 5.0 * std::cos(2 * t) - 2.0 * std::cos(3 * t) - std::cos(4 * t));
        minX = std::min(minX, xs[size_t(k)]);
        maxX = std::max(maxX, xs[size_t(k)]);
        minY = std::min(minY, ys[size_t(k)]);
        maxY = std::max(maxY, ys[size_t(k)]);
    }
    std::vector<std::pair<int, int>> points;
    // A second pass is needed because the extremes are known only after all samples. Each axis is
    // scaled by itself, so minX lands on 0 and maxX on 999, likewise for y; the heart fills the
    // box at the price of a slight change in its proportions.
    for (int k = 0; k < count; ++k)
        points.emplace_back(MaskRoundHalfUp((xs[size_t(k)] - minX) * 999.0 / (maxX - minX)),
                            MaskRoundHalfUp((ys[size_t(k)] - minY) * 999.0 / (maxY - minY)));
    return points;
}

// Four round lobes on the axes, 60 points around the centre.
std::vector<std::pair<int, int>> MaskFourLobes() {
    std::vector<std::pair<int, int>> points;
    for (int k = 0; k < 60; ++k) {
        const double a = k * 6.0 * kMaskPi / 180.0;
        // The radius swings between 499.5 on the axes, where the cosine is 1, and 499.5 * 0.4 =
        // 199.8 on the diagonals, where it is -1. A lobe's tip therefore just reaches the box:
        // 499.5 + 499.5 = 999 on the right, and 0 on the left.
        const double r = 499.5 * (0.7 + 0.3 * std::cos(4.0 * a));
        points.emplace_back(MaskRoundHalfUp(499.5 + r * std::cos(a)), MaskRoundHalfUp(499.5 + r * std::sin(a)));
    }
    return points;
}

} // namespace

// Fills the table of ready-made outlines, each drawn in a box from 0 to 999 with y growing
// downwards. The slot number identifies the shape, so reordering the slots changes what a stored
// or passed number selects. Slot 15 is the highest one filled, so the table needs at least 16
// entries.
void CHoopdeskView::BuildMaskShapes() {
    m_nMaskShapes = kMaskShapeCount;
    // Slots 0 and 1 get no points below, so they stay empty after this.
    for (CFPoints& shape : m_MaskShapes)
        shape.RemoveAll();
    // A diamond through the middles of the box's sides.
    SetMaskShape(m_MaskShapes[2], {{500, 0}, {0, 500}, {500, 999}, {999, 500}});
    std::vector<std::pair<int, int>> circle;
    for (int k = 0; k < 36; ++k) {
        const double a = k * 10.0 * kMaskPi / 180.0;
        // The centre 499 with radius 499.5 still spans the whole box thanks to the rounding: the
        // right edge is 998.5, which becomes 999, and the left edge is -0.5, which becomes 0.
        circle.emplace_back(MaskRoundHalfUp(499 + 499.5 * std::cos(a)), MaskRoundHalfUp(499 + 499.5 * std::sin(a)));
    }
    SetMaskShape(m_MaskShapes[3], circle);
    // The halves run through the circle's points from 18 (left) to 0 (right): upwards for the
    // upper half (points 18..27 then 0 on the y-down screen are 180..270 and 360 degrees).
    std::vector<std::pair<int, int>> upper;
    // Point 36 is point 0 again, hence the remainder; it brings the arc to the right edge, 19
    // points in all.
    for (int k = 18; k <= 36; ++k)
        upper.push_back(circle[size_t(k % 36)]);
    // The two bottom corners complete the outline, which is round above the middle and square
    // below it.
    upper.emplace_back(999, 999);
    upper.emplace_back(0, 999);
    SetMaskShape(m_MaskShapes[4], upper);
    std::vector<std::pair<int, int>> lower;
    // Counting down leads from the left through point 9, the lowest at y 999, to the right. The
    // top corners added afterwards make this the counterpart of slot 4, square above and round
    // below.
    for (int k = 18; k >= 0; --k)
        lower.push_back(circle[size_t(k)]);
    lower.emplace_back(999, 0);
    lower.emplace_back(0, 0);
    SetMaskShape(m_MaskShapes[5], lower);
    // An octagon: 293 is cut off each corner, leaving straight sides of 706 - 293 = 413, nearly
    // the length of the slanted ones, 293 times the root of 2, about 414.
    SetMaskShape(m_MaskShapes[6], {{293, 999}, {0, 706}, {0, 293}, {293, 0}, {706, 0}, {999, 293}, {999, 706}, {706, 999}});
    SetMaskShape(m_MaskShapes[7], MaskConcaveSquare());
    // A hexagon with its points at left and right; slot 9 is the same figure with its points at
    // top and bottom.
    SetMaskShape(m_MaskShapes[8], {{999, 500}, {749, 0}, {250, 0}, {0, 500}, {250, 999}, {749, 999}});
    SetMaskShape(m_MaskShapes[9], {{999, 250}, {499, 0}, {0, 250}, {0, 749}, {499, 999}, {999, 749}});
    SetMaskShape(m_MaskShapes[10], {{999, 382}, {499, 0}, {0, 382}, {191, 999}, {808, 999}});
    SetMaskShape(m_MaskShapes[11], MaskHeart());
    // A five-pointed star with inner and outer corners in turn. Its outer corners are the five
    // points of the pentagon in slot 10.
    SetMaskShape(m_MaskShapes[12], {{785, 650}, {999, 382}, {676, 297}, {499, 0}, {323, 297},
                                    {0, 382}, {214, 650}, {191, 999}, {499, 868}, {808, 999}});
    SetMaskShape(m_MaskShapes[13], MaskFourLobes());
    // The triangle with its tip at the top; slot 15 is the same one upside down.
    SetMaskShape(m_MaskShapes[14], {{499, 0}, {0, 999}, {999, 999}});
    SetMaskShape(m_MaskShapes[15], {{499, 999}, {0, 0}, {999, 0}});
}

// ---- display-mode, realistic-view, thread-cut and grid commands ----

BOOL CHoopdeskView::IsDisplayChangeAllowed() const {
    // Text input, punching, curve drawing, split mode and an active layout copy each block the
    // change. The update handlers use the answer to grey out the display-mode and grid commands
    // while such work is under way.
    const CToolRegistry& tools = *m_pTools;
    return !IsTextInputOpen() && !tools.m_bPunching && !tools.m_bCurveDrawing && !m_bSplitMode &&
           !tools.m_bLayoutCopyActive;
}

void CHoopdeskView::OnDisplayMode(UINT id) {
    // Commands 8400 to 8402 stand for modes 0 to 2, so 8401 gives 1. The range is tested as well,
    // so an id from outside it changes nothing.
    const int mode = int(id) - 8400;
    if (mode < 0 || mode > 2)
        return;
    // The realistic options belong to mode 2, so a change to another mode closes them.
    if (mode != 2)
        m_pFrame->CloseRealisticOptions();
    // Mode 0 has its stitch data built first, ahead of the repaint requested below.
    if (mode == 0)
        if (CHoopdeskDoc* document = GetHoopdeskDoc())
            document->BuildDisplayStitchData();
    m_nDisplayMode = mode;
    m_pFrame->ClearSewingOrderSelection();
    m_pFrame->StopStitchSimulation(TRUE);
    m_bRedraw = TRUE;
    InvalidateViewRect(FALSE, nullptr);
    // Gives the keyboard back to the view after the command; a view without a window has nothing
    // to focus.
    if (GetSafeHwnd())
        SetFocus();
    m_pFrame->WriteProfileInt(kSection, "SV_MODE", m_nDisplayMode);
    // The reference window draws the objects whatever the view's display: its picture stays.
    if (m_pFrame->HasSewingOrderWindow()) {
        ResetPartHighlight(TRUE);
        m_pFrame->RebuildSewingOrderWindow(FALSE);
    }
}

void CHoopdeskView::OnUpdateDisplayMode(CCmdUI* cmdUI) {
    cmdUI->Enable(IsDisplayChangeAllowed());
    cmdUI->SetCheck(m_nDisplayMode == int(cmdUI->m_nID) - 8400 ? 1 : 0);
}

void CHoopdeskView::OnRealisticViewOptions() {
    // The simulation stops even if no options window is opened below, for instance because one is
    // already open.
    m_pFrame->StopStitchSimulation(TRUE);
    int lineWidth = 0, contrast = 0, brightness = 0;
    m_pFrame->GetRealisticValues(lineWidth, contrast, brightness);
    // The settings go beside the realistic picture only: the command is offered in that mode.
    if (m_nDisplayMode == 2 && !m_pFrame->HasRealisticOptions())
        m_pFrame->OpenRealisticOptions(lineWidth, contrast, brightness);
}

void CHoopdeskView::OnUpdateRealisticViewOptions(CCmdUI* cmdUI) {
    cmdUI->Enable(m_nDisplayMode == 2 && !m_pFrame->HasRealisticOptions());
}

// Also switches the view to mode 1 from whatever mode it was in, by running command 8401, which
// closes the realistic options and asks for the repaint. The flag is flipped first so that this
// repaint already uses the new value.
void CHoopdeskView::OnThreadCutMarks() {
    m_bShowThreadCuts = !m_bShowThreadCuts;
    OnDisplayMode(8401);
    m_pFrame->WriteProfileInt(kSection, "DTC_MODE", m_bShowThreadCuts ? 1 : 0);
}

// Offered for a document whose work sheet has a multi-needle hoop; without a document the first
// test fails and the sheet is not touched. The check mark shows the flag even while the command is
// greyed out.
void CHoopdeskView::OnUpdateThreadCutMarks(CCmdUI* cmdUI) {
    const CHoopdeskDoc* document = GetHoopdeskDoc();
    cmdUI->Enable(document && document->m_WrkSheet.IsMultiNeedleHoop());
    cmdUI->SetCheck(m_bShowThreadCuts ? 1 : 0);
}

// Like the axes and snap toggles below, this marks the design as modified through
// ApplyGridSettings, although no stitch changes.
void CHoopdeskView::OnShowGrid() {
    m_bShowGrid = !m_bShowGrid;
    ApplyGridSettings();
}

void CHoopdeskView::OnShowGridAxes() {
    m_bShowGridAxes = !m_bShowGridAxes;
    ApplyGridSettings();
}

void CHoopdeskView::OnSnapGrid() {
    m_bSnapGrid = !m_bSnapGrid;
    ApplyGridSettings();
}

void CHoopdeskView::OnGridInterval() {
    int interval = 0;
    // The interval is compared only once the frame has delivered one. An unchanged value ends here
    // too, so confirming the same number neither marks the design as modified nor repaints it.
    if (!m_pFrame->GetGridIntervalEdit(interval) || interval == m_nGridInterval)
        return;
    m_nGridInterval = interval;
    ApplyGridSettings();
}

void CHoopdeskView::OnUpdateShowGrid(CCmdUI* cmdUI) {
    cmdUI->Enable(IsDisplayChangeAllowed());
    cmdUI->SetCheck(m_bShowGrid ? 1 : 0);
}

// Serves commands 8406 to 8408. The interval has no check mark, the axes need the grid itself to
// be visible, and the default branch is 8408, the snap, which can be switched while the grid is
// hidden.
void CHoopdeskView::OnUpdateGridCommands(CCmdUI* cmdUI) {
    const BOOL allowed = IsDisplayChangeAllowed();
    switch (cmdUI->m_nID) {
    case 8406: cmdUI->Enable(allowed); break;
    case 8407:
        cmdUI->Enable(allowed && m_bShowGrid);
        cmdUI->SetCheck(m_bShowGridAxes ? 1 : 0);
        break;
    default:
        cmdUI->Enable(allowed);
        cmdUI->SetCheck(m_bSnapGrid ? 1 : 0);
        break;
    }
}

// Stores the mode and nothing else: unlike OnDisplayMode it builds no stitch data, writes no
// profile entry and asks for no repaint, so these are left to the caller.
void CHoopdeskView::SetDisplayMode(int mode) {
    m_nDisplayMode = mode;
}
