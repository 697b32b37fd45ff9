/*
 * Passes a toolbar's window messages on to one ButtonStrip, which holds the buttons, the hot and
 * pressed indices and the tooltip. The strip keeps neither the CBRS_ bits nor the orientation, so
 * the handlers hand over what it needs from m_dwStyle. Painting and hit testing thus work with the
 * same orientation. At idle the owner serves as the command target, and the bar repaints only when
 * a button's style has changed.
 */
#include "platform/ui/toolbars/ToolBar.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/toolbars/internal/ToolTips.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/internal/WindowClasses.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CToolBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CToolBar::CToolBar() = default;

CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
    return CreateEx(parent, TBSTYLE_FLAT, style, CRect(0, 0, 0, 0), id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, CRect borders, UINT id) {
    if (!parent)
        return FALSE;
    // Only these bits are kept, because m_dwStyle later gives the orientation and tells the strip
    // about tooltips and fly-by prompts. Window bits such as WS_VISIBLE go to the window instead.
    m_dwStyle = style & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_GRIPPER |
                         CBRS_SIZE_DYNAMIC | CBRS_SIZE_FIXED | CBRS_HIDE_INPLACE | CBRS_FLOAT_MULTI);
    // A style without an edge makes a top bar, and so a horizontal one.
    if (!(m_dwStyle & CBRS_ALIGN_ANY))
        m_dwStyle |= CBRS_ALIGN_TOP;
    m_strip.borders = borders;
    const DWORD windowStyle = WS_CHILD | WS_CLIPSIBLINGS | (style & WS_VISIBLE);
    if (!CWnd::CreateEx(0, WindowClasses::kControlBar, nullptr, windowStyle, CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    // The owner receives the clicked commands and is the command target at idle, so changing it
    // redirects both.
    SetOwner(parent);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
    if (!m_strip.Load(resourceId))
        return FALSE;
    Invalidate();
    return TRUE;
}

BOOL CToolBar::LoadToolBar(LPCTSTR resourceName) {
    // Only a name made from an integer is accepted: MAKEINTRESOURCE(128) loads resource 128, while
    // a pointer to real text returns FALSE.
    if (!resourceName || !IS_INTRESOURCE(resourceName))
        return FALSE;
    return LoadToolBar(UINT(reinterpret_cast<UINT_PTR>(resourceName)));
}

BOOL CToolBar::LoadBitmap(UINT bitmapId) {
    if (!m_strip.LoadImages(bitmapId))
        return FALSE;
    Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
    if (count < 0)
        return FALSE;
    // The strip takes null ids as an empty list, so SetButtons(nullptr, 5) removes the buttons and
    // still returns TRUE.
    m_strip.SetButtons(ids, count);
    Invalidate();
    return TRUE;
}

void CToolBar::SetSizes(SIZE button, SIZE image) {
    m_strip.buttonSize = CSize(button.cx, button.cy);
    m_strip.imageSize = CSize(image.cx, image.cy);
    Invalidate();
}

UINT CToolBar::GetItemID(int index) const {
    // An index out of range gives 0, which is also the id of a separator made by SetButtons.
    return index >= 0 && index < GetCount() ? m_strip.buttons[size_t(index)].id : 0;
}

void CToolBar::GetItemRect(int index, LPRECT rect) const {
    *rect = m_strip.ItemRect(index, Horizontal());
}

UINT CToolBar::GetButtonStyle(int index) const {
    return index >= 0 && index < GetCount() ? m_strip.buttons[size_t(index)].style : 0;
}

void CToolBar::SetButtonStyle(int index, UINT style) {
    if (index < 0 || index >= GetCount())
        return;
    // Replaces the whole style word, state bits included. To keep TBBS_CHECKED or TBBS_DISABLED, a
    // caller has to merge them in from GetButtonStyle.
    m_strip.buttons[size_t(index)].style = style;
    Invalidate();
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const {
    id = GetItemID(index);
    style = GetButtonStyle(index);
    image = index >= 0 && index < GetCount() ? m_strip.buttons[size_t(index)].image : -1;
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image) {
    if (index < 0 || index >= GetCount())
        return;
    m_strip.buttons[size_t(index)] = ButtonStrip::Button{id, style, image};
    Invalidate();
}

CString CToolBar::GetButtonTip(int index) const {
    return ToolBarTips::TipOf(GetItemID(index));
}

bool CToolBar::Horizontal() const {
    return (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) == 0;
}

CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    CSize size = m_strip.Size(horizontal != FALSE);
    // Stretching replaces the length and leaves the thickness. Three default buttons of 23 by 22
    // without borders give 69 by 22 in a horizontal bar, and 32767 by 22 when stretched.
    if (stretch) {
        if (horizontal)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    UpdateButtons(target, disableIfNoHandler);
}

void CToolBar::UpdateButtons(CCmdTarget* target, BOOL disableIfNoHandler) {
    if (target && m_strip.Update(target, disableIfNoHandler))
        Invalidate();
}

void CToolBar::OnPaint() {
    m_strip.PaintBar(this, Horizontal());
}

BOOL CToolBar::OnEraseBkgnd(CDC*) {
    // Painting fills the whole client area with the face colour, so erasing it first would only
    // cause flicker.
    return TRUE;
}

void CToolBar::OnLButtonDown(UINT, CPoint point) {
    m_strip.MouseDown(this, point, m_dwStyle, Horizontal());
}

void CToolBar::OnLButtonUp(UINT, CPoint point) {
    m_strip.MouseUp(this, point, Horizontal(), GetOwner());
}

void CToolBar::OnMouseMove(UINT, CPoint point) {
    m_strip.MouseMove(this, point, m_dwStyle, Horizontal());
}

void CToolBar::OnMouseLeave() {
    m_strip.SetHot(this, -1, m_dwStyle, Horizontal());
}

void CToolBar::OnTimer(UINT_PTR id) {
    if (id == ToolBarTips::kLeaveTimer)
        m_strip.LeaveCheck(this, m_dwStyle, Horizontal());
    else
        CControlBar::OnTimer(id);
}

LRESULT CToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!IsWindowVisible())
        return 0;
    CWnd* owner = GetOwner();
    // A frame goes through the virtual OnUpdateCmdUI, so an override in a derived bar takes part;
    // another owner, such as a dialog, goes straight to UpdateButtons. wParam carries the
    // disable-if-no-handler flag.
    if (auto* frame = dynamic_cast<CFrameWnd*>(owner))
        OnUpdateCmdUI(frame, BOOL(wParam));
    else if (owner)
        UpdateButtons(owner, BOOL(wParam));
    return 0;
}

void CToolBar::OnDestroy() {
    m_strip.tip.Drop();
    CControlBar::OnDestroy();
}

BOOL CToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The strip comes first and gets the owner, because an owner that is no frame may supply the
    // tip's text.
    if (m_strip.AnswerTip(GetOwner(), lParam))
        return TRUE;
    return CControlBar::OnNotify(wParam, lParam, result);
}
