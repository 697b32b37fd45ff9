/*
 * Paints one frame of the strip and turns mouse input on it into calls on the strip, which changes
 * the selection and order, and on the pane, which holds the selected entries. Both are looked up
 * through the window parents at each call, so a frame without them does nothing. Selection, hover
 * and the drag request are kept as flags here; the flags choose the border, and the strip reads
 * the drag request when the frame forwards it a mouse move. The move commands rebuild the strip
 * and destroy the frame, so nothing of it may be used after them.
 */
#include "editor/ui/print/sewingorder/FilmSubWnd.h"

#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/ui/print/sewingorder/FilmDialog.h"
#include "editor/ui/print/sewingorder/FilmWindow.h"
#include "charts/ColData.h"
#include "stitch/model/Sew.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/resources/Resources.h"
#include "platform/gdi/dc/ClientDC.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CFilmSubWnd, CView)

BEGIN_MESSAGE_MAP(CFilmSubWnd, CView)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEACTIVATE()
    ON_COMMAND_RANGE(1932, 1944, &CFilmSubWnd::OnFrameCommand)
END_MESSAGE_MAP()

namespace {


// One pen draws the left and top edges, the other the right and bottom, in a single path from the
// bottom left corner. Right and bottom lie outside a rectangle, hence the minus one. PS_DOT needs
// a pen width of 1, and the old pen goes back before the local pens are destroyed.
void DrawDottedRect(CDC* dc, const CRect& r, COLORREF topLeft, COLORREF bottomRight) {
    CPen first(PS_DOT, 1, topLeft);
    CPen second(PS_DOT, 1, bottomRight);
    CPen* old = dc->SelectObject(&first);
    dc->MoveTo(r.left, r.bottom - 1);
    dc->LineTo(r.left, r.top);
    dc->LineTo(r.right - 1, r.top);
    dc->SelectObject(&second);
    dc->LineTo(r.right - 1, r.bottom - 1);
    dc->LineTo(r.left, r.bottom - 1);
    dc->SelectObject(old);
}

} // namespace

// For a path the outline record is part 1, for a text any odd part. The entry must also be marked
// as not sewn, so a sewn part with the same number is still shown by its stitches.
BOOL CFilmSubWnd::IsOutlineEntry(const SewOrderData& entry) {
    if (!entry.noSewnPart || !entry.element)
        return FALSE;
    CEmbObj* object = entry.element->m_pObject;
    const int part = entry.element->m_nPart;
    return (dynamic_cast<CEmbPath*>(object) && part == 1) || (dynamic_cast<CEmbText*>(object) && part % 2 == 1);
}

CFilmSubWnd::CFilmSubWnd() = default;

CFilmSubWnd::~CFilmSubWnd() {
    // The entries are the strip's.
    m_Entries.clear();
}

CFilmWindow* CFilmSubWnd::Strip() const {
    return dynamic_cast<CFilmWindow*>(GetParent());
}

// Null until the frame sits in a strip inside a pane, so callers test the result before use.
CFilmDialog* CFilmSubWnd::Pane() const {
    CFilmWindow* strip = Strip();
    return strip ? dynamic_cast<CFilmDialog*>(strip->GetParent()) : nullptr;
}

static std::vector<const SewOrderData*> BorrowedEntries(const std::vector<SewOrderData*>& entries) {
    return std::vector<const SewOrderData*>(entries.begin(), entries.end());
}

// Does nothing on a selected frame, so its entries are not handed to the pane twice. Callers that
// select several frames pass notify as FALSE and report once after their loop. With repaintWhole
// FALSE just the border ring is repainted and the thumbnail stays as it is.
void CFilmSubWnd::Select(BOOL repaintWhole, BOOL notify) {
    if (m_bSelected)
        return;
    m_bSelected = TRUE;
    m_nState = StateSelected;
    if (GetSafeHwnd()) {
        if (repaintWhole)
            Invalidate(TRUE);
        else
            InvalidateBorder();
        UpdateWindow();
    }
    CFilmDialog* pane = Pane();
    if (!pane)
        return;
    pane->SelectEntries(BorrowedEntries(m_Entries));
    if (notify) {
        pane->OnEntrySelectionChanged();
        pane->Host().OnSelectionChanged();
    }
}

void CFilmSubWnd::Deselect(BOOL notify) {
    if (!m_bSelected)
        return;
    m_bSelected = FALSE;
    m_nState = StateNormal;
    CFilmDialog* pane = Pane();
    if (GetSafeHwnd()) {
        InvalidateBorder();
        // While the pane refreshes, the border is left to the next ordinary paint instead of being
        // drawn at once for each frame.
        if (!pane || !pane->IsRefreshing())
            UpdateWindow();
    }
    if (!pane)
        return;
    pane->DeselectEntries(BorrowedEntries(m_Entries));
    if (notify) {
        pane->OnEntrySelectionChanged();
        pane->Host().OnSelectionChanged();
    }
}

int CFilmSubWnd::GetFrameColor() const {
    for (const SewOrderData* entry : m_Entries)
        if (EntryHasStitches(*entry) && entry->threadColour != -1)
            return entry->threadColour;
    return -1;
}

CSewOrderElement* CFilmSubWnd::FindOutlineEntry() const {
    for (const SewOrderData* entry : m_Entries)
        if (IsOutlineEntry(*entry))
            return entry->element;
    return nullptr;
}

// ---- painting

void CFilmSubWnd::OnDraw(CDC*) {}

// E design units are mapped to v pixels on both axes, where E is the design side that fills the
// thumbnail; centring assumes a square thumbnail. For a thumbnail from (2,2) to (42,42) and a
// design of 400 by 200 at the origin, E is 400, V 40 and v 38. The window origin becomes
// (-21,-121): 21 units stand for the 2 pixel offset and 100 centre the shorter side.
void CFilmSubWnd::SetThumbnailMapping(CDC* dc, const CRect& thumb, const CRect& design) {
    const int l = thumb.left, t = thumb.top, r = thumb.right, b = thumb.bottom;
    const int L = design.left, T = design.top, R = design.right, B = design.bottom;
    int E = 0, V = 0;
    if ((r - l) * (B - T) < (R - L) * (b - t)) {
        E = R - L;
        V = r - l;
    } else {
        E = B - T;
        V = b - t;
    }
    const int v = V - 2 > 0 ? V - 2 : 1;
    const int x = L - (E - (R - L)) / 2 - l * E / v;
    const int y = T - (E - (B - T)) / 2 - t * E / v;
    // An empty design rectangle gives E as 0, which is no usable window extent. The divisions
    // above are by v, which is at least 1.
    if (E == 0)
        E = 1;
    dc->SetMapMode(MM_ISOTROPIC);
    // In MM_ISOTROPIC the window extent has to be set before the viewport extent, because the
    // viewport is adjusted to the window's proportions.
    dc->SetWindowExt(E, E);
    dc->SetViewportExt(v, v);
    dc->SetWindowOrg(x, y);
}

// Draws in client pixels, so it has to run before a thumbnail mapping is set on the DC. A normal
// frame gets one ring in the face colour; hot and selected ones get a second ring one pixel
// further in. Outline frames use dotted rings in the same colours.
void CFilmSubWnd::DrawBorder(CDC* dc, int state) {
    CRect r;
    GetClientRect(&r);
    COLORREF outerTL = ::GetSysColor(COLOR_3DFACE), outerBR = outerTL, innerTL = 0, innerBR = 0;
    bool inner = false;
    if (state == StateHot) {
        outerTL = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        outerBR = ::GetSysColor(COLOR_WINDOWFRAME);
        innerTL = ::GetSysColor(COLOR_3DFACE);
        innerBR = ::GetSysColor(COLOR_BTNSHADOW);
        inner = true;
    } else if (state == StateSelected) {
        outerTL = outerBR = RGB(0, 0, 255);
        innerTL = innerBR = RGB(255, 255, 255);
        inner = true;
    }
    const BOOL outline = HasOutlineEntry();
    if (outline)
        DrawDottedRect(dc, r, outerTL, outerBR);
    else
        dc->Draw3dRect(&r, outerTL, outerBR);
    if (!inner)
        return;
    r.DeflateRect(1, 1);
    if (outline)
        DrawDottedRect(dc, r, innerTL, innerBR);
    else
        dc->Draw3dRect(&r, innerTL, innerBR);
}

// Display mode 1 draws the entries' stitches as one sequence; otherwise each entry's object draws
// its own part. Without fit to part the design bounds set the scale, so the frames show their
// parts in place within the whole design.
void CFilmSubWnd::DrawStitchThumbnail(CDC* dc, const CRect& thumb) {
    CFilmWindow* strip = Strip();
    CFilmDialog* pane = Pane();
    if (!strip || !pane)
        return;
    CSew stitches;
    for (const SewOrderData* entry : m_Entries)
        if (entry->stitches)
            stitches.Append(*entry->stitches);
    CRect design = strip->DesignBounds();
    CRect own(0, 0, 0, 0);
    stitches.GetMinRect(&own, TRUE);
    if (pane->IsFitToPart())
        design = own;
    if (pane->IsViewInDisplayMode1()) {
        SetThumbnailMapping(dc, thumb, design);
        stitches.Draw(dc, FALSE, FALSE, FALSE, const_cast<CColData*>(pane->Host().GetColData()), FALSE, 1.0f, 0, 0, FALSE, 0);
        return;
    }
    for (const SewOrderData* entry : m_Entries) {
        if (!entry->element || !entry->element->m_pObject)
            continue;
        CEmbObj* object = entry->element->m_pObject;
        const int part = entry->element->m_nPart;
        if (auto* path = dynamic_cast<CEmbPath*>(object)) {
            CRect rect = pane->IsFitToPart() ? own : strip->DesignBounds();
            // The shape can reach beyond its stitches, so its rectangle is added to keep it inside
            // the thumbnail. The exception is an unsewn part under fit to part, which is scaled by
            // the stitches alone.
            if (!pane->IsFitToPart() || path->IsPartSewn(part))
                rect.UnionRect(rect, *path->GetShapeRect());
            // Set anew for every entry, since the united rectangle differs from path to path
            // within one frame.
            SetThumbnailMapping(dc, thumb, rect);
            path->DrawPart(dc, part, TRUE, FALSE);
        } else {
            SetThumbnailMapping(dc, thumb, design);
            object->Draw(dc, part, TRUE);
        }
    }
}

// Draws just the first outline entry, the same one that made the frame an outline frame. A letter
// run is drawn as a whole, other texts letter by letter.
void CFilmSubWnd::DrawOutlineThumbnail(CDC* dc, const CRect& thumb) {
    CFilmWindow* strip = Strip();
    CFilmDialog* pane = Pane();
    CSewOrderElement* element = FindOutlineEntry();
    if (!strip || !pane || !element || !element->m_pObject)
        return;
    CEmbObj* object = element->m_pObject;
    const BOOL fit = pane->IsFitToPart();
    if (auto* path = dynamic_cast<CEmbPath*>(object)) {
        SetThumbnailMapping(dc, thumb, fit ? *path->GetShapeRect() : strip->DesignBounds());
        path->DrawOutline(dc);
    } else if (auto* text = dynamic_cast<CEmbText*>(object)) {
        if (text->IsLetterRun()) {
            SetThumbnailMapping(dc, thumb, fit ? *text->GetShapeRect() : strip->DesignBounds());
            text->DrawOutline(dc);
        } else {
            CRect rect = strip->DesignBounds();
            // Two part numbers belong to each letter, so part 5 is the outline of letter 2. If
            // there is no such letter, the design bounds stay in use.
            if (fit)
                if (CLetter* letter = text->GetLetter(element->m_nPart / 2))
                    rect = letter->GetBoundRect();
            SetThumbnailMapping(dc, thumb, rect);
            text->DrawPartOutline(dc, element->m_nPart);
        }
    }
}

void CFilmSubWnd::OnPaint() {
    // Constructed before the early return because it validates the update region; without it a
    // locked pane would get WM_PAINT again and again. The background is filled in that case too,
    // which leaves the frame blank.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CFilmDialog* pane = Pane();
    dc.FillSolidRect(&client, pane ? pane->PageColor() : RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    if (!pane || pane->IsOrderWindowLocked())
        return;
    DrawBorder(&dc, m_nState);
    // The thumbnail code changes the mapping and the clip region; restoring the saved state undoes
    // both in one step.
    const int saved = dc.SaveDC();
    CRect thumb(client.left + 2, client.top + 2, client.right - 1, client.bottom - 1);
    dc.IntersectClipRect(&thumb);
    if (HasOutlineEntry())
        DrawOutlineThumbnail(&dc, thumb);
    else
        DrawStitchThumbnail(&dc, thumb);
    dc.RestoreDC(saved);
}

void CFilmSubWnd::InvalidateBorder() {
    if (!GetSafeHwnd())
        return;
    CRect r;
    GetClientRect(&r);
    // The outer rectangle runs one way and the inner one the other, in a single closed polygon.
    // The line joining them is passed twice and encloses nothing, and ALTERNATE filling leaves the
    // inside out, so the region is a ring two pixels wide, as wide as both border rings.
    const POINT ring[10] = {{r.left, r.top},          {r.right, r.top},          {r.right, r.bottom},
                            {r.left, r.bottom},       {r.left, r.top},           {r.left + 2, r.top + 2},
                            {r.left + 2, r.bottom - 2}, {r.right - 2, r.bottom - 2}, {r.right - 2, r.top + 2},
                            {r.left + 2, r.top + 2}};
    CRgn region;
    if (region.CreatePolygonRgn(ring, 10, ALTERNATE))
        InvalidateRgn(&region, TRUE);
    else
        Invalidate(TRUE);
}

// ---- the mouse

int CFilmSubWnd::OnMouseActivate(CWnd*, UINT, UINT) {
    return MA_ACTIVATE;
}

// A plain press on a selected frame keeps the selection as it is, so that several selected frames
// can be dragged together. Ctrl wins when Shift is down too.
void CFilmSubWnd::OnLButtonDown(UINT flags, CPoint point) {
    CFilmDialog* pane = Pane();
    CFilmWindow* strip = Strip();
    if (!pane || !strip || pane->IsOrderWindowLocked())
        return;
    pane->SetFocus();
    m_ptPress = point;
    m_bPressed = TRUE;
    if (flags & MK_CONTROL)
        strip->ToggleFrame(this);
    else if (flags & MK_SHIFT)
        strip->SelectRange(this);
    else if (!m_bSelected)
        strip->SelectOnly(this);
}

void CFilmSubWnd::OnLButtonUp(UINT, CPoint) {
    CFilmDialog* pane = Pane();
    if (!pane || pane->IsOrderWindowLocked())
        return;
    m_bPressed = FALSE;
    pane->RefreshSelectionState();
}

void CFilmSubWnd::OnMouseMove(UINT flags, CPoint point) {
    CFilmDialog* pane = Pane();
    CFilmWindow* strip = Strip();
    if (!pane || !strip || pane->IsOrderWindowLocked())
        return;
    // The exact comparison means that a move with Ctrl, Shift or another button held starts no
    // drag.
    if (flags == MK_LBUTTON && m_bPressed) {
        // The distance is the sum of both axes: 6 across and 4 down is 10 and still a click, 6 and
        // 5 starts the drag.
        if (std::abs(point.x - m_ptPress.x) + std::abs(point.y - m_ptPress.y) > 10) {
            // The hover capture must be given up before the strip is called, because the strip
            // takes the capture for itself when the drag begins.
            if (m_bHovering) {
                m_bHovering = FALSE;
                ::ReleaseCapture();
            }
            BeginDrag();
            // Sent, not posted, so the strip finds the drag request at once. The point is (0,0),
            // which is corrected by the next real move the strip receives.
            strip->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, 0);
            UpdateWindow();
            m_ptPress = CPoint(0, 0);
        }
        return;
    }
    if (!m_bHovering) {
        // With the capture held, moves outside the frame still arrive here, which is how the end
        // of the hover is noticed below.
        SetCapture();
        m_bHovering = TRUE;
        BeginHover();
        return;
    }
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
        m_bHovering = FALSE;
        ::ReleaseCapture();
        EndHover();
    }
}

void CFilmSubWnd::BeginDrag() {
    m_bPressed = FALSE;
    // A frame that a Ctrl press has just deselected makes no request, so the strip starts no drag
    // from it.
    if (m_bSelected)
        m_bDragRequested = TRUE;
    InvalidateBorder();
}

void CFilmSubWnd::BeginHover() {
    m_bPressed = FALSE;
    m_nState = m_bSelected ? StateSelected : StateHot;
    InvalidateBorder();
}

void CFilmSubWnd::EndHover() {
    m_bPressed = FALSE;
    m_bDragRequested = FALSE;
    m_nState = m_bSelected ? StateSelected : StateNormal;
    InvalidateBorder();
}

void CFilmSubWnd::OnRButtonDown(UINT, CPoint) {
    if (CFilmDialog* pane = Pane())
        pane->SetFocus();
}

void CFilmSubWnd::OnRButtonUp(UINT, CPoint point) {
    CFilmDialog* pane = Pane();
    CFilmWindow* strip = Strip();
    if (!pane || !strip || pane->IsOrderWindowLocked())
        return;
    // An unselected frame is selected alone so that the menu acts on what was clicked; a click on
    // a selected one keeps the whole selection.
    if (!m_bSelected)
        strip->SelectOnly(this);
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowContextMenu(screen);
}

void CFilmSubWnd::OnLButtonDblClk(UINT, CPoint) {
    CFilmDialog* pane = Pane();
    if (!pane || pane->IsOrderWindowLocked())
        return;
    // One locked part in the selection is enough to stop the double click, while the menu greys
    // the same command only if all are locked.
    if (!pane->IsAnySelectedLocked())
        pane->OnSelectInView();
}

void CFilmSubWnd::ShowContextMenu(CPoint screen) {
    CFilmDialog* pane = Pane();
    if (!pane)
        return;
    CMenu menu;
    if (!menu.LoadMenu(FilmIds::FrameMenu))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    const UINT grey = MF_BYCOMMAND | MF_GRAYED;
    const UINT on = MF_BYCOMMAND | MF_ENABLED;
    popup->EnableMenuItem(FilmIds::MoveFirst, pane->CanMoveFirst() ? on : grey);
    popup->EnableMenuItem(FilmIds::MoveUp, pane->CanMoveFirst() ? on : grey);
    popup->EnableMenuItem(FilmIds::MoveDown, pane->CanMoveDown() ? on : grey);
    popup->EnableMenuItem(FilmIds::MoveLast, pane->CanMoveDown() ? on : grey);
    const BOOL locked = pane->AreAllSelectedLocked();
    popup->EnableMenuItem(FilmIds::SelectInView, locked ? grey : on);
    // Replaced by position, so the lock command has to stay the eighth item of the popup,
    // separators included. Its text follows the lock state and the command id stays the same.
    popup->ModifyMenu(7, MF_BYPOSITION | MF_STRING, FilmIds::ToggleLock,
                      AfxLoadString(locked ? FilmIds::UnlockText : FilmIds::LockText).GetString());
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
    menu.DestroyMenu();
}

// The message map sends the whole range 1932 to 1944 here, including ids such as 1937 that this
// menu code does not handle; those fall through to the default and are ignored.
void CFilmSubWnd::OnFrameCommand(UINT id) {
    CFilmDialog* pane = Pane();
    CFilmWindow* strip = Strip();
    if (!pane || !strip)
        return;
    switch (id) {
    case FilmIds::ToggleLock:
        pane->OnToggleLock();
        break;
    case FilmIds::MoveFirst:
    case FilmIds::MoveUp:
    case FilmIds::MoveDown:
    case FilmIds::MoveLast:
        // The move rebuilds the frames: this one is gone once the pane's command returns.
        pane->SendMessage(WM_COMMAND, id);
        break;
    case FilmIds::SelectInView:
        pane->OnSelectInView();
        strip->RepaintFrames();
        break;
    case FilmIds::SelectAll:
        pane->OnSelectAll();
        break;
    default:
        break;
    }
}
