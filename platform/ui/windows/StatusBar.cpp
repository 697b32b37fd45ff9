/*
 * Draws a row of panes and keeps their texts, styles and widths in m_panes, which every other step
 * reads. SetIndicators fills that list and must run before a text or state can be set, since pane
 * indexes are checked against it. During a command update each pane with a non-zero id is offered
 * to the target through PaneCmdUI, which writes the answer back with SetPaneInfo or SetPaneText.
 * Those invalidate the bar, and OnPaint asks GetItemRect for the current place of each pane.
 */
#include "platform/ui/windows/StatusBar.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/internal/WindowClasses.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, &CStatusBar::OnSetText)
END_MESSAGE_MAP()

namespace {

constexpr int kGap = 2;
// Added to an indicator's measured text width; OnPaint takes half of it, 3 pixels, off each side.
constexpr int kMargin = 6;

// An indicator pane shows its command's state: the text, or nothing while disabled.
class PaneCmdUI : public CCmdUI {
public:
    CStatusBar* bar = nullptr;
    // The style is compared first because SetPaneInfo repaints the whole bar, and updates that
    // change nothing should not. For an index out of range GetPaneInfo leaves the zeros set here,
    // and SetPaneInfo then does nothing.
    void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        UINT id = 0, style = 0;
        int width = 0;
        bar->GetPaneInfo(int(m_nIndex), id, style, width);
        const UINT now = on ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED);
        if (now != style)
            bar->SetPaneInfo(int(m_nIndex), id, now, width);
    }
    void SetCheck(int check) override {
        UINT id = 0, style = 0;
        int width = 0;
        bar->GetPaneInfo(int(m_nIndex), id, style, width);
        const UINT now = check ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT);
        if (now != style)
            bar->SetPaneInfo(int(m_nIndex), id, now, width);
    }
    // Changes the text only: the pane keeps the width measured in SetIndicators, however long the
    // new text is.
    void SetText(LPCTSTR text) override { bar->SetPaneText(int(m_nIndex), text); }
};

} // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    m_dwStyle = style & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY);
    // Without any alignment or border bit the bar docks at the bottom.
    if (!m_dwStyle)
        m_dwStyle = CBRS_BOTTOM;
    if (!CreateEx(0, WindowClasses::kControlBar, nullptr, WS_CHILD | (style & WS_VISIBLE) | WS_CLIPSIBLINGS,
                  CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    SetOwner(parent);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    m_panes.clear();
    CClientDC dc(this);
    // Widths are measured in the same font that OnPaint selects, or the texts would not fit their
    // panes.
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    for (int i = 0; i < count; ++i) {
        Pane pane;
        pane.id = ids ? ids[i] : 0;
        // The message pane has neither text nor width of its own; GetItemRect works out its width.
        // A null ids array makes every pane of this kind.
        if (pane.id == 0) {
            pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
        } else {
            pane.text = AfxLoadString(pane.id);
            pane.width = dc.GetTextExtent(pane.text).cx + kMargin;
        }
        m_panes.push_back(pane);
    }
    dc.SelectObject(old);
    Invalidate();
    return TRUE;
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update) {
    if (index < 0 || index >= GetCount())
        return FALSE;
    const CString value(text ? text : "");
    // An equal text answers TRUE without repainting, so repeated updates with the same text cost
    // no drawing.
    if (m_panes[size_t(index)].text == value)
        return TRUE;
    m_panes[size_t(index)].text = value;
    if (update) {
        CRect r;
        GetItemRect(index, &r);
        InvalidateRect(&r);
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[size_t(index)].text : CString();
}

int CStatusBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[size_t(i)].id == id)
            return i;
    // With duplicate ids the first pane wins; -1 means none.
    return -1;
}

// 0 stands both for a bad index and for a message pane, so check the index first where the
// difference matters.
UINT CStatusBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[size_t(index)].id : 0;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
    CRect client;
    GetClientRect(&client);
    *rect = CRect();
    if (index < 0 || index >= GetCount())
        return;
    // Fixed panes from the right edge; the stretching pane takes what is left.
    int right = client.right - kGap;
    // Room needed by the fixed panes not yet passed, each with its gap. For a client width of 400
    // and panes stretch, 50, 30 it starts at 84, so the first pane gets 398 - 2 - 84 = 312 pixels
    // and the others start at 316 and 368, the last ending at 398.
    int fixed = 0;
    for (const Pane& pane : m_panes)
        if (!(pane.style & SBPS_STRETCH))
            fixed += pane.width + kGap;
    int left = client.left + kGap;
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& pane = m_panes[size_t(i)];
        int width = pane.width;
        // When the bar is too narrow the width stops at 0 instead of going negative. A second
        // stretching pane also gets 0, as the first has used the room.
        if (pane.style & SBPS_STRETCH)
            width = std::max(0, right - left - fixed);
        if (i == index) {
            *rect = CRect(left, client.top + kGap, left + width, client.bottom - 1);
            return;
        }
        left += width + kGap;
        // A passed pane no longer needs reserving, so a stretching pane further right leaves room
        // only for those after it.
        if (!(pane.style & SBPS_STRETCH))
            fixed -= pane.width + kGap;
    }
}

// Replaces id, style and width but keeps the text. The whole bar is repainted because a new width
// or stretch style can move the other panes.
void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    if (index < 0 || index >= GetCount())
        return;
    Pane& pane = m_panes[size_t(index)];
    pane.id = id;
    pane.style = style;
    pane.width = width;
    Invalidate();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
    // The outputs stay untouched for a bad index, so callers initialise them.
    if (index < 0 || index >= GetCount())
        return;
    const Pane& pane = m_panes[size_t(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL) {
    CClientDC dc(nullptr);
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    // Asks for more width than a frame normally has, and a height of the text plus 8 pixels: a 13
    // pixel font gives 21.
    return CSize(32767, metrics.tmHeight + 2 * kGap + 4);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    PaneCmdUI state;
    state.bar = this;
    state.m_nIndexMax = UINT(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].id;
        // The message pane has no command, so it is skipped; otherwise disableIfNoHandler could
        // blank it.
        if (state.m_nID)
            state.DoUpdate(target, disableIfNoHandler);
    }
}

void CStatusBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_3DFACE));
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& pane = m_panes[size_t(i)];
        CRect r;
        GetItemRect(i, &r);
        if (!(pane.style & SBPS_NOBORDERS))
            dc.Draw3dRect(&r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
        // Tested after the border is drawn: a disabled pane keeps its frame and loses only its
        // text.
        if (pane.style & SBPS_DISABLED)
            continue;
        CRect text = r;
        text.DeflateRect(kMargin / 2, 0);
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        dc.DrawText(pane.text, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    }
    dc.SelectObject(old);
}

void CStatusBar::OnSize(UINT type, int cx, int cy) {
    CControlBar::OnSize(type, cx, cy);
    // A new width resizes the stretching pane and shifts those after it, so repainting the
    // uncovered strip would not do.
    Invalidate();
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM text) {
    const int index = CommandToIndex(0);
    if (index >= 0)
        SetPaneText(index, reinterpret_cast<LPCTSTR>(text));
    // The default handling still runs, whether or not there is a message pane.
    return Default();
}
