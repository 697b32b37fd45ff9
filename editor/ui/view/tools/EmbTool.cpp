// The base of the mouse tools, the registry of the twenty tools, and grid snapping.
#include "editor/ui/view/tools/EmbTool.h"
#include "editor/ui/view/tools/ToolFactory.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/view/tools/ToolView.h"

#include "geometry/EMath.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/os/time/Clock.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/UiTypes.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>

// ---- the base tool ----

CEmbTool::CEmbTool(CToolRegistry& registry, int toolId)
    : m_Registry(registry), m_nToolId(toolId), m_FeedbackPen(PS_DOT, 1, RGB(0, 0, 0)), m_dwTick(GetTickCount()) {
    // Runs while only the base part of the tool exists, so Register must not rely on anything a
    // derived tool overrides.
    m_Registry.Register(this);
}

// Uses the registry reference, so the registry has to outlive the tools registered with it.
CEmbTool::~CEmbTool() {
    m_Registry.Unregister(this);
}

void CEmbTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    if (view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().SetCapture();
    m_nButtonFlags = flags;
    m_ptStart = point;
    m_ptLast = point;
    IViewFrame& frame = view->Frame();
    // The result is kept so that the button release resumes only a simulation that this press
    // paused.
    if (frame.HasSimulator())
        m_bSimulatorWasPlaying = frame.PauseStitchSimulation();
}

void CEmbTool::OnLButtonDblClk(IToolView*, UINT, CPoint) {
    ReleaseCapture();
}

void CEmbTool::OnLButtonUp(IToolView* view, UINT, CPoint) {
    ReleaseCapture();
    if (m_bSimulatorWasPlaying) {
        view->Frame().ResumeStitchSimulation();
        // Cleared so that a second release without a new press does not resume the simulation
        // again.
        m_bSimulatorWasPlaying = FALSE;
    }
}

void CEmbTool::OnMouseMove(IToolView*, UINT, CPoint point) {
    m_ptLast = point;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CEmbTool::OnRButtonDown(IToolView*, UINT, CPoint) {}

void CEmbTool::OnRButtonUp(IToolView*, UINT, CPoint) {}

void CEmbTool::OnContextMenu(IToolView*, CWnd*, CPoint) {}

void CEmbTool::ResetToSelectTool() {
    m_Registry.m_nCurrentTool = TOOL_SELECT;
}

CEmbTool* CEmbTool::FindTool(const CToolRegistry& registry, int toolId) {
    return registry.Find(toolId);
}

// The offset is added in device pixels, before the mapping to design units. The result is the
// snapped point back in device pixels; designPoint, which may be null, receives it in design
// units.
CPoint CEmbTool::SnapToGrid(IToolView* view, CPoint point, CPoint offset, CPoint* designPoint) {
    CRect page;
    if (const CHoopdeskDoc* document = view->GetHoopdeskDoc())
        page = document->m_WrkSheet.GetSheetRect();
    CPoint p(point.x + offset.x, point.y + offset.y);
    view->MapDeviceToLogical(p);
    CPoint snapped = SnapDesignPoint(p, page, view->GetGridInterval());
    if (designPoint)
        *designPoint = snapped;
    // Converts snapped in place, so the design copy has to be taken before this call.
    view->LogicalToDevicePoint(snapped);
    return snapped;
}

CPoint CEmbTool::SnapDesignPoint(CPoint design, const CRect& page, int interval) {
    // Keeps the divisor at least 1 when the interval is zero or negative.
    const int g = std::max(1, interval);
    // The grid runs through the page centre, not its corner.
    const int cx = (page.left + page.right) / 2;
    const int cy = (page.top + page.bottom) / 2;
    // Float division keeps the fraction for rounding. With a page from 0 to 1000, cx is 500; at
    // interval 50, x = 630 gives 130 / 50 = 2.6, rounds to 3 and snaps to 650.
    const float qx = float(design.x - cx) / float(g);
    const float qy = float(design.y - cy) / float(g);
    return CPoint(g * CEMath::round(qx) + cx, g * CEMath::round(qy) + cy);
}

namespace {

// With a black pen this raster mode inverts the pixels beneath, so drawing the same points again
// with the same pen restores them. Callers erase by repeating the call, and need the unchanged
// points for that.
void DrawToolXorPolyline(IToolView* view, const std::vector<CPoint>& points, CPen& pen) {
    if (points.size() < 2 || !view->ViewWindow().GetSafeHwnd())
        return;
    CClientDC dc(&view->ViewWindow());
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.Polyline(points.data(), int(points.size()));
    // The pen must leave the context before its owner destroys it; the solid pen lives only as
    // long as its caller.
    dc.SelectObject(oldPen);
    dc.SetROP2(oldRop);
}

} // namespace

void CEmbTool::DrawXorPolyline(IToolView* view, const std::vector<CPoint>& points) {
    DrawToolXorPolyline(view, points, m_FeedbackPen);
}

void CEmbTool::DrawXorSolidPolyline(IToolView* view, const std::vector<CPoint>& points) {
    CPen solid(PS_SOLID, 0, RGB(0, 0, 0));
    DrawToolXorPolyline(view, points, solid);
}

void CEmbTool::RefreshMouseMove(IToolView* view) {
    if (!view || !view->ViewWindow().GetSafeHwnd())
        return;
    CPoint point;
    GetCursorPos(&point);
    view->ViewWindow().ScreenToClient(&point);
    // SendMessage runs the move handler before returning, with no buttons or keys reported as
    // down. The WORD casts keep the low 16 bits, so x = -5 travels as 0xFFFB and reads back as -5
    // when taken as a signed short.
    view->ViewWindow().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(WORD(point.x), WORD(point.y)));
}

// ---- the registry ----

namespace {

// A tool whose own behaviour lands with its tool: the base behaviour until then.
class CPlainTool : public CEmbTool {
public:
    using CEmbTool::CEmbTool;
};

} // namespace

CToolRegistry::CToolRegistry() {
    // The registration order the tools always had: FindTool walks it from the head.
    static constexpr int kOrder[] = {TOOL_CIRCLE,      TOOL_CURVE,     TOOL_ENTRY_EXIT,
                                     TOOL_RECT,        TOOL_POINT_EDIT, TOOL_POINT_EDIT_FROM_SELECT,
                                     TOOL_SELECT,      TOOL_TEXT,       TOOL_SMALL_TEXT,
                                     TOOL_MONOGRAM,    TOOL_ZOOM_IN,    TOOL_ZOOM_OUT,
                                     TOOL_PUNCH,       TOOL_RULER,      TOOL_SPLIT,
                                     TOOL_STAMP_SET,   TOOL_STAMP_EDIT, TOOL_SPECIAL_SHAPE,
                                     TOOL_LAYOUT_COPY, TOOL_PAN};
    for (int id : kOrder) {
        std::unique_ptr<CEmbTool> tool = MakeOwnTool(*this, id);
        // Where MakeOwnTool yields null, a plain tool takes the number, so each id in the list
        // gets an owned tool.
        m_Owned.push_back(tool ? std::move(tool) : std::make_unique<CPlainTool>(*this, id));
    }
}

// Empties m_Owned in the body, while m_Tools is still alive, because each tool's destructor calls
// Unregister.
CToolRegistry::~CToolRegistry() {
    // In reverse order of construction, as they were built.
    while (!m_Owned.empty())
        m_Owned.pop_back();
}

// A pointer that is not listed changes nothing, which TakeInPlace relies on when it deletes a
// replaced tool.
void CToolRegistry::Unregister(CEmbTool* tool) {
    m_Tools.erase(std::remove(m_Tools.begin(), m_Tools.end(), tool), m_Tools.end());
}

// Call it with a non-null tool directly after building it, before another registers, since the
// tail entry is dropped unchecked. For example, A, B, A2 becomes A2, B when A2 replaces A.
void CToolRegistry::TakeInPlace(std::unique_ptr<CEmbTool> tool) {
    CEmbTool* made = tool.get();
    // The new tool registered itself at the tail; it moves to the place of the old one.
    m_Tools.pop_back();
    const auto old = std::find_if(m_Owned.begin(), m_Owned.end(), [&](const std::unique_ptr<CEmbTool>& t) {
        return t->GetToolId() == made->GetToolId();
    });
    // With no owned tool of that number, the new one goes back to the tail and is simply added.
    if (old == m_Owned.end()) {
        m_Tools.push_back(made);
        m_Owned.push_back(std::move(tool));
        return;
    }
    // Searches by pointer, not number, and relies on the owned tool still being listed.
    const auto place = std::find(m_Tools.begin(), m_Tools.end(), old->get());
    *place = made;
    // The old tool unregisters itself on deletion; it is no longer listed.
    std::unique_ptr<CEmbTool> gone = std::move(*old);
    *old = std::move(tool);
    // Deleted last, once both lists hold the new tool, so the old destructor meets a consistent
    // registry.
    gone.reset();
}

// The earliest registered tool wins if two share a number.
CEmbTool* CToolRegistry::Find(int toolId) const {
    for (CEmbTool* tool : m_Tools)
        if (tool->GetToolId() == toolId)
            return tool;
    return nullptr;
}

void CEmbTool::TrackContextMenu(IToolView* view, UINT menuId, const std::vector<UINT>& removedPositions,
                                CPoint screen) {
    // The frame gets the first chance; the plain popup below is used only when it returns false.
    if (view->Frame().TrackContextMenu(menuId, removedPositions, screen))
        return;
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        // Each removal moves the later items up, so positions should come highest first: to drop
        // items 2 and 4, pass 4, then 2, as the reverse order would remove item 5 instead of 4.
        for (UINT position : removedPositions)
            popup->RemoveMenu(position, MF_BYPOSITION);
        // The owner window receives the chosen command; the view's window stands in when there is
        // no main window.
        CWnd* owner = view->Frame().GetMainWindow();
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, owner ? owner : &view->ViewWindow());
    }
    menu.DestroyMenu();
}
