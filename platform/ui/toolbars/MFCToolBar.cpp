/*
 * Puts a ButtonStrip into a dockable pane. Mouse, timer, paint and tooltip messages are passed on
 * to m_strip together with the bar's style and direction, while the bar itself decides which
 * window gets a command. Default sizes live in variables shared by all bars and are copied into
 * each strip, and the pictures are reloaded after a resource has loaded successfully.
 */
#include "platform/ui/toolbars/MFCToolBar.h"

#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/toolbars/internal/ToolTips.h"
#include "platform/ui/windows/FrameWnd.h"

IMPLEMENT_DYNCREATE(CMFCToolBar, CPane)

BEGIN_MESSAGE_MAP(CMFCToolBar, CPane)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The sizes of the toolbars made from now on, as the program set them.
CSize g_buttonSize(23, 22);
CSize g_imageSize(16, 15);
CSize g_menuButtonSize(23, 22);
CSize g_menuImageSize(16, 15);

} // namespace

CMFCToolBar::CMFCToolBar() {
    m_strip.buttonSize = g_buttonSize;
    m_strip.imageSize = g_imageSize;
    // The strip holds the address of m_images, so pictures that are refilled through
    // GetLockedImages need not be handed over again.
    m_strip.pictures = &m_images;
    m_strip.tipKind = AFX_TOOLTIP_TYPE_TOOLBAR;
}

CMFCToolBar::~CMFCToolBar() = default;

void CMFCToolBar::SetSizes(SIZE button, SIZE image) {
    g_buttonSize = CSize(button.cx, button.cy);
    g_imageSize = CSize(image.cx, image.cy);
}

void CMFCToolBar::SetMenuSizes(SIZE button, SIZE image) {
    g_menuButtonSize = CSize(button.cx, button.cy);
    g_menuImageSize = CSize(image.cx, image.cy);
}

CSize CMFCToolBar::GetDefaultButtonSize() {
    return g_buttonSize;
}

CSize CMFCToolBar::GetDefaultImageSize() {
    return g_imageSize;
}

BOOL CMFCToolBar::Create(CWnd* parent, DWORD style, UINT id) {
    return CreateEx(parent, TBSTYLE_FLAT, style, CRect(1, 1, 1, 1), id);
}

BOOL CMFCToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, CRect borders, UINT id) {
    // Taken again here because a bar is often a member of its frame and constructed before the
    // program calls SetSizes.
    m_strip.buttonSize = g_buttonSize;
    m_strip.imageSize = g_imageSize;
    m_strip.borders = borders;
    // A style without an edge counts as top, so the bar starts out horizontal.
    if (!(style & CBRS_ALIGN_ANY))
        style |= CBRS_ALIGN_TOP;
    return CPane::CreateEx(0, nullptr, style, CRect(0, 0, 0, 0), parent, id, AFX_DEFAULT_PANE_STYLE);
}

BOOL CMFCToolBar::LoadToolBar(UINT resourceId, UINT, UINT, BOOL locked, UINT, UINT, UINT) {
    // The button size the program set holds as long as the images fit in it.
    m_strip.buttonSize = g_buttonSize;
    // On failure the lock state and the pictures stay as they were.
    if (!m_strip.Load(resourceId))
        return FALSE;
    m_locked = locked;
    LoadPictures(resourceId);
    Invalidate();
    return TRUE;
}

BOOL CMFCToolBar::LoadBitmap(UINT resourceId, UINT, UINT, BOOL locked, UINT, UINT) {
    if (!m_strip.LoadImages(resourceId))
        return FALSE;
    m_locked = locked;
    LoadPictures(resourceId);
    Invalidate();
    return TRUE;
}

void CMFCToolBar::LoadPictures(UINT bitmapId) {
    m_images.Clear();
    // The size has to be set before Load, because the bitmap is cut into pictures of that size.
    m_images.SetImageSize(m_strip.imageSize);
    m_images.Load(bitmapId);
}

BOOL CMFCToolBar::SetButtons(const UINT* ids, int count) {
    if (count < 0)
        return FALSE;
    m_strip.SetButtons(ids, count);
    Invalidate();
    return TRUE;
}

UINT CMFCToolBar::GetItemID(int index) const {
    // An index out of range gives 0, which is also the id MFC uses for separators.
    return index >= 0 && index < GetCount() ? m_strip.buttons[size_t(index)].id : 0;
}

void CMFCToolBar::GetItemRect(int index, LPRECT rect) const {
    *rect = m_strip.ItemRect(index, Horizontal());
}

UINT CMFCToolBar::GetButtonStyle(int index) const {
    return index >= 0 && index < GetCount() ? m_strip.buttons[size_t(index)].style : 0;
}

void CMFCToolBar::SetButtonStyle(int index, UINT style) {
    if (index < 0 || index >= GetCount())
        return;
    // Replaces the whole style. To change one bit, start from GetButtonStyle, or the others are
    // lost.
    m_strip.buttons[size_t(index)].style = style;
    Invalidate();
}

CString CMFCToolBar::GetButtonTip(int index) const {
    return ToolBarTips::TipOf(GetItemID(index));
}

bool CMFCToolBar::Horizontal() const {
    // Tests for the side edges only, so a bar with no edge bits at all counts as horizontal.
    return (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) == 0;
}

CWnd* CMFCToolBar::CommandReceiver() const {
    CWnd* owner = GetOwner();
    // The owner gets the command if routing through the frame is off or the owner is a frame
    // already. Otherwise the top-level frame gets it, and the owner again if there is no such
    // frame.
    if (!m_routeViaFrame || dynamic_cast<CFrameWnd*>(owner))
        return owner;
    CFrameWnd* frame = GetTopLevelFrame();
    return frame ? static_cast<CWnd*>(frame) : owner;
}

CSize CMFCToolBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    CSize size = m_strip.Size(horizontal != FALSE);
    if (stretch) {
        if (horizontal)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

void CMFCToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    UpdateButtons(target, disableIfNoHandler);
}

void CMFCToolBar::UpdateButtons(CCmdTarget* target, BOOL disableIfNoHandler) {
    // Repaints only when the strip reports a change, so repeated updates with the same result cost
    // no painting.
    if (target && m_strip.Update(target, disableIfNoHandler))
        Invalidate();
}

void CMFCToolBar::DoPaint(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    m_strip.Paint(dc, client, Horizontal(), m_strip.hot, m_strip.pressed);
}

void CMFCToolBar::OnLButtonDown(UINT, CPoint point) {
    m_strip.MouseDown(this, point, m_dwStyle, Horizontal());
}

void CMFCToolBar::OnLButtonUp(UINT, CPoint point) {
    // The receiver is worked out at each release, so a change of owner or routing takes effect
    // with the next click.
    m_strip.MouseUp(this, point, Horizontal(), CommandReceiver());
}

void CMFCToolBar::OnMouseMove(UINT, CPoint point) {
    m_strip.MouseMove(this, point, m_dwStyle, Horizontal());
}

void CMFCToolBar::OnTimer(UINT_PTR id) {
    if (id == ToolBarTips::kLeaveTimer)
        m_strip.LeaveCheck(this, m_dwStyle, Horizontal());
    else
        CPane::OnTimer(id);
}

void CMFCToolBar::OnDestroy() {
    // The tooltip is dropped while the bar's window still exists, before the base class handles
    // the destruction.
    m_strip.tip.Drop();
    CPane::OnDestroy();
}

BOOL CMFCToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The strip gets the first look at a notification; whatever it does not answer as a tooltip
    // request goes on to CPane.
    if (m_strip.AnswerTip(GetOwner(), lParam))
        return TRUE;
    return CPane::OnNotify(wParam, lParam, result);
}
