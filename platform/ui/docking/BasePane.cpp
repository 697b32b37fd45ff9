/*
 * Ties a bar's window to its frame's layout: creation under a frame that has a docking manager
 * registers the pane, and the end of the window or of the object takes it out. Showing, bar layout
 * and the search for the frame ask for a manager first; without one the pane acts as a plain
 * control bar. The edge lives in m_dwStyle, which the alignment, orientation and docked queries
 * read through GetCurrentAlignment.
 */
#include "platform/ui/docking/BasePane.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/docking/DockingManager.h"
#include "platform/ui/docking/internal/DockingLayout.h"
#include "platform/ui/docking/internal/PaneLook.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/FrameWndEx.h"
#include "platform/ui/windows/internal/WindowClasses.h"

IMPLEMENT_DYNAMIC(CBasePane, CControlBar)

BEGIN_MESSAGE_MAP(CBasePane, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SIZEPARENT, &CBasePane::OnSizeParent)
END_MESSAGE_MAP()

CBasePane::CBasePane() = default;

CBasePane::~CBasePane() {
    // A pane object that goes before its window leaves no stale entry in its frame's layout.
    if (m_hWnd)
        DockingLayout::PaneDestroyed(this);
}

BOOL CBasePane::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                         CWnd* parent, UINT id, DWORD controlBarStyle, CCreateContext* context) {
    if (!parent || m_hWnd)
        return FALSE;
    // CBRS_ALL splits the style: the low 16 bits and 0x00400000 stay here, while WS_VISIBLE
    // (0x10000000) goes on to the window. Set before the window exists, so handlers that run
    // during creation already see the edge.
    m_dwStyle = style & CBRS_ALL;
    m_dwControlBarStyle = controlBarStyle;
    const CRect r(rect);
    // A reversed rectangle counts as empty: left 50 and right 20 give -30, kept as 0.
    m_sizeDefault = CSize(std::max(r.Width(), 0), std::max(r.Height(), 0));
    const DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS;
    if (!CWnd::CreateEx(exStyle, className ? className : WindowClasses::kControlBar, windowName, windowStyle, r,
                        parent, id, context))
        return FALSE;
    if (auto* frame = dynamic_cast<CFrameWndEx*>(parent); frame && frame->GetDockingManager())
        DockingLayout::PaneCreated(*frame->GetDockingManager(), this);
    return TRUE;
}

void CBasePane::ShowPane(BOOL show, BOOL delay, BOOL activate) {
    if (CDockingManager* manager = DockingLayout::ManagerOf(this)) {
        DockingLayout::ShowPane(*manager, this, show, delay, activate);
        return;
    }
    // Shown without activation, so the view keeps the focus; activate has no effect on this path.
    ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (CFrameWnd* frame = GetDockSiteFrameWnd()) {
        if (delay)
            frame->DelayRecalcLayout();
        else
            frame->RecalcLayout();
    }
}

// Reads the pane's own style bit, not its parents': a pane in a hidden frame still counts as
// visible.
BOOL CBasePane::IsVisible() const {
    return (GetStyle() & WS_VISIBLE) != 0;
}

void CBasePane::EnableDocking(DWORD alignment) {
    m_dwEnabledAlignment = alignment & CBRS_ALIGN_ANY;
}

DWORD CBasePane::GetCurrentAlignment() const {
    return m_dwStyle & CBRS_ALIGN_ANY;
}

BOOL CBasePane::IsHorizontal() const {
    return (GetCurrentAlignment() & CBRS_ORIENT_HORZ) != 0;
}

BOOL CBasePane::IsDocked() const {
    return GetCurrentAlignment() != 0;
}

BOOL CBasePane::CanAcceptPane(const CBasePane*) const {
    return FALSE;
}

BOOL CBasePane::CanBeDocked(CBasePane* target) const {
    return target != nullptr && target != this;
}

CString CBasePane::StateSection(LPCTSTR kind, LPCTSTR profileName, UINT id) const {
    CString section;
    if (profileName && *profileName) {
        section = profileName;
        section += '\\';
    }
    // Kind "BasePane", profile "Views" and id 120 give "Views\BasePane-120". Loading must use the
    // same profile name and id as saving to reach the same section.
    section.AppendFormat("%s-%u", kind, id == UINT(-1) ? UINT(GetDlgCtrlID()) : id);
    return section;
}

BOOL CBasePane::LoadState(LPCTSTR profileName, int, UINT id) {
    auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
    if (!app)
        return FALSE;
    const CString section = StateSection("BasePane", profileName, id);
    // The default -1 is neither stored value, so a missing entry returns FALSE and the pane's
    // visibility is left alone.
    const int visible = app->GetSectionInt(section, "IsVisible", -1);
    if (visible != 0 && visible != 1)
        return FALSE;
    DockingLayout::NoteStoredVisibility(this, visible == 1);
    return TRUE;
}

BOOL CBasePane::SaveState(LPCTSTR profileName, int, UINT id) {
    auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
    if (!app)
        return FALSE;
    return app->WriteSectionInt(StateSection("BasePane", profileName, id), "IsVisible", IsVisible() ? 1 : 0);
}

CFrameWnd* CBasePane::GetDockSiteFrameWnd() const {
    if (CDockingManager* manager = DockingLayout::ManagerOf(this))
        return manager->GetDockSiteFrameWnd();
    return GetParentFrame();
}

void CBasePane::DoPaint(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    CBrush face(PaneLook::Colours().face);
    dc->FillRect(&client, &face);
}

BOOL CBasePane::PreTranslateFrameMessage(MSG*) {
    return FALSE;
}

CSize CBasePane::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    return CControlBar::CalcFixedLayout(stretch, horizontal);
}

void CBasePane::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

// CPaintDC validates the update region even if a DoPaint override draws nothing; otherwise
// WM_PAINT would keep coming.
void CBasePane::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}

void CBasePane::OnDestroy() {
    DockingLayout::PaneDestroyed(this);
    CControlBar::OnDestroy();
}

BOOL CBasePane::OnEraseBkgnd(CDC*) {
    // DoPaint paints the whole face.
    return TRUE;
}

// Returning 0 without touching the rectangle in lParam means a managed pane takes no space in the
// plain bar layout and is not placed twice.
LRESULT CBasePane::OnSizeParent(WPARAM wParam, LPARAM lParam) {
    if (DockingLayout::ManagerOf(this))
        return 0;
    return CControlBar::OnSizeParent(wParam, lParam);
}
