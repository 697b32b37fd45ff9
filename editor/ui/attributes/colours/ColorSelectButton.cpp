/*
 * Implements a colour button, the pop-up palette it opens and the grid of cells inside that
 * palette. The current colour lives in the cells, and the button reads it from there whenever it
 * paints or is asked. A press on the button opens the palette while the button keeps the mouse, so
 * one drag can pick a colour; a release outside hands the mouse to the pop-up for further presses.
 * A pick closes the pop-up and posts a command to the button's parent, whose data exchange then
 * fetches the colour. The custom colours are one array shared by all the palettes.
 */
#include "editor/ui/attributes/colours/ColorSelectButton.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/commondialogs/ColorDialog.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/WndClass.h"

#include <algorithm>

namespace {

// Not owned: the array set here must live until another one or null is set. Null selects the
// palette's own array.
std::array<COLORREF, 16>* g_pPaletteCustomColors = nullptr;

// Built at the first call and kept until the program ends, so edits made through the returned
// reference last. It starts as sixteen whites.
std::array<COLORREF, 16>& PaletteOwnCustomColors() {
    static std::array<COLORREF, 16> colors = [] {
        std::array<COLORREF, 16> white;
        white.fill(RGB(255, 255, 255));
        return white;
    }();
    return colors;
}

constexpr UINT kPaletteGridId = 101;
constexpr UINT kPaletteButtonId = 102;
// Travels in the high word of WM_COMMAND; a parent maps it with a control range of code 1, as
// CColorDlgMon does.
constexpr UINT kPaletteNotifyCode = 1;

} // namespace

void SetPaletteCustomColors(std::array<COLORREF, 16>* colors) {
    g_pPaletteCustomColors = colors;
}

std::array<COLORREF, 16>& PaletteCustomColors() {
    return g_pPaletteCustomColors ? *g_pPaletteCustomColors : PaletteOwnCustomColors();
}

// ---- the cells ----

BEGIN_MESSAGE_MAP(CPaletteCell, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CPaletteCell::SelectCell(int index) {
    // Clamped to the values; the palette never scrolls.
    m_Colors.SetCurSel(index);
    // The selection can be set before the window exists; only the repaint needs one.
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

// Takes screen coordinates, because the calls come from two other windows, the button and the
// pop-up, each with client coordinates of its own.
void CPaletteCell::TrackPointer(UINT, POINT screenPoint) {
    if (!GetSafeHwnd())
        return;
    CPoint point = screenPoint;
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    const CRect inclusive(client.left, client.top, client.right - 1, client.bottom - 1);
    const int index = PaletteCellAt(point, CRect(0, 0, inclusive.right + 1, inclusive.bottom + 1), kPaletteColumns,
                                     std::max(1, m_nRows), 0);
    // A place past the last colour keeps the present selection. Skipping the current cell spares a
    // repaint for every small move of the mouse.
    if (index >= 0 && index != m_Colors.GetCurIndex() && index < m_Colors.GetColorCount())
        SelectCell(index);
}

void CPaletteCell::OnPaint() {
    CPaintDC dc(this);
    for (int i = 0; i < m_Colors.GetColorCount(); ++i) {
        // Cells fill row by row: the remainder is the column and the quotient the row, so cell
        // kPaletteColumns is the first of the second row.
        CRect cell((i % kPaletteColumns) * kPaletteCellSize, (i / kPaletteColumns) * kPaletteCellSize, 0, 0);
        cell.right = cell.left + kPaletteCellSize;
        cell.bottom = cell.top + kPaletteCellSize;
        dc.FillSolidRect(&cell, m_Colors.GetColor(i));
        dc.DrawEdge(&cell, i == m_Colors.GetCurIndex() ? EDGE_ETCHED : EDGE_SUNKEN, BF_RECT);
    }
}

// ---- the pop-up ----

BEGIN_MESSAGE_MAP(CColorPalette, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_BN_CLICKED(kPaletteButtonId, &CColorPalette::OnMoreColors)
END_MESSAGE_MAP()

CColorPalette::CColorPalette() : m_pCells(std::make_unique<CPaletteCell>()) {}

CColorPalette::~CColorPalette() = default;

// The class name passed in is ignored in favour of one registered here. CS_SAVEBITS lets the
// system keep the screen under the pop-up and put it back when the pop-up hides.
BOOL CColorPalette::Create(DWORD exStyle, LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                           UINT id, LPVOID param) {
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_SAVEBITS,
                                      ::LoadCursor(nullptr, IDC_ARROW));
    return CreateEx(exStyle, cls, windowName, style, rect, parent, id, param);
}

int CColorPalette::OnCreate(LPCREATESTRUCT create) {
    if (CWnd::OnCreate(create) == -1)
        return -1;
    // The row count and the 1 by 1 sizes below are provisional; DropDown sets the real ones at
    // each opening.
    m_pCells->m_nRows = 9;
    m_pCells->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 1, 1), this, kPaletteGridId);
    m_pMoreButton = std::make_unique<CPaletteBtn>();
    m_pMoreButton->Create(AfxLoadString(1386), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 1, 1), this,
                          kPaletteButtonId);
    return 0;
}

void CColorPalette::RebuildColors() {
    m_pCells->Colors().RebuildColors(PaletteCustomColors());
}

// Lays out the palette for its owner and notes the state to return to, but does not show it: the
// caller shows the window afterwards. The colours are rebuilt first because the row count, and
// with it the size, depends on them. This also brings in custom colours edited since the last
// opening.
void CColorPalette::DropDown(CColorSelectButton* owner) {
    m_pOwner = owner;
    RebuildColors();
    const int rows = m_pCells->Colors().Rows();
    CRect ownerRect;
    owner->GetClientRect(&ownerRect);
    owner->ClientToScreen(&ownerRect);
    m_pCells->m_nRows = rows;
    // A button of type 1 offers only the grid.
    const bool more = owner->GetButtonType() != 1;
    const PalettePlacement placement =
        PlacePalette(ownerRect, CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)), rows,
                     ::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME), more);
    // SWP_NOACTIVATE leaves the focus with the button.
    SetWindowPos(nullptr, placement.popup.left, placement.popup.top, placement.popup.Width(), placement.popup.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    m_pCells->MoveWindow(&placement.grid, FALSE);
    if (m_pMoreButton) {
        m_pMoreButton->ShowWindow(more ? SW_SHOW : SW_HIDE);
        if (more) {
            m_pMoreButton->MoveWindow(&placement.button, FALSE);
            if (CWnd* dialog = owner->GetParent())
                m_pMoreButton->SetFont(dialog->GetFont());
        }
    }
    // The index is what a cancelled or missed choice goes back to; the colour is what the colour
    // dialog starts from.
    m_nOpening = m_pCells->Colors().GetCurIndex();
    m_crOpening = m_pCells->Colors().GetColor(m_nOpening);
    m_bPicked = FALSE;
    m_bShown = TRUE;
}

void CColorPalette::DrawColorBox(CDC* dc, const RECT& rect, COLORREF color) {
    // FillSolidRect leaves the context's colours as they were.
    const COLORREF old = dc->GetBkColor();
    dc->FillSolidRect(&rect, color);
    dc->SetBkColor(old);
}

void CColorPalette::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_3DFACE));
    dc.DrawEdge(&client, EDGE_RAISED, BF_RECT);
}

// Reached over the whole screen while the pop-up holds the mouse.
void CColorPalette::OnMouseMove(UINT flags, CPoint point) {
    ClientToScreen(&point);
    m_pCells->TrackPointer(flags, point);
}

// The point is in the pop-up's client coordinates, so the button's screen rectangle is converted
// to match. A hidden button is never hit.
BOOL CColorPalette::OnMoreButton(CPoint point) const {
    if (!m_pMoreButton || !m_pMoreButton->GetSafeHwnd() || !m_pMoreButton->IsWindowVisible())
        return FALSE;
    CRect more;
    m_pMoreButton->GetWindowRect(&more);
    ScreenToClient(&more);
    return more.PtInRect(point);
}

void CColorPalette::OnLButtonDown(UINT, CPoint point) {
    CRect client;
    GetClientRect(&client);
    // With the mouse captured, presses elsewhere on the screen arrive here as well; they dismiss
    // the palette.
    if (!client.PtInRect(point)) {
        Cancel();
        return;
    }
    // The palette holds the mouse: a press on the more-colours button is the button's, which
    // the pop-up's capture would keep from it. The selection at opening comes back.
    if (OnMoreButton(point)) {
        m_pCells->SelectCell(m_nOpening);
        m_bMorePressed = TRUE;
        // The button gets no press of its own, so its pressed look is set by hand and taken back
        // on release.
        m_pMoreButton->SetState(TRUE);
    }
}

void CColorPalette::OnLButtonUp(UINT, CPoint point) {
    if (m_bMorePressed) {
        // Released on the button, it is clicked; released off it, the pop-up stays open and
        // keeps the mouse.
        m_bMorePressed = FALSE;
        m_pMoreButton->SetState(FALSE);
        if (OnMoreButton(point))
            OnMoreColors();
        return;
    }
    ClientToScreen(&point);
    ReleaseAt(point);
}

// Ends both a drag that began on the owner button and a click in the open pop-up. On the grid the
// colour is picked; on the border the pop-up closes without a pick.
void CColorPalette::ReleaseAt(CPoint screenPoint) {
    CRect grid, popup;
    m_pCells->GetWindowRect(&grid);
    GetWindowRect(&popup);
    if (grid.PtInRect(screenPoint)) {
        // Tracks once more so that the selection fits the point of release even if no move was
        // reported there. Over an empty place the last tracked colour stands.
        m_pCells->TrackPointer(0, screenPoint);
        m_bPicked = TRUE;
    } else {
        m_pCells->SelectCell(m_nOpening);
    }
    // A release outside the pop-up leaves it open: the user may press again.
    if (popup.PtInRect(screenPoint))
        Close(m_bPicked);
}

void CColorPalette::Cancel() {
    m_pCells->SelectCell(m_nOpening);
    Close(FALSE);
}

// Does not touch the selection, so a caller that abandons a choice restores it beforehand, as
// Cancel does. The owner is told only of a pick.
void CColorPalette::Close(BOOL picked) {
    if (GetCapture() == this)
        ReleaseCapture();
    ShowWindow(SW_HIDE);
    m_bShown = FALSE;
    if (picked && m_pOwner) {
        m_pOwner->Invalidate(FALSE);
        m_pOwner->NotifyParent();
    }
}

void CColorPalette::OnMoreColors() {
    // The pop-up goes first: it must neither hold the mouse nor cover the modal dialog.
    Close(FALSE);
    if (!m_pOwner || !m_pOwner->ChooseColor)
        return;
    COLORREF color = m_crOpening;
    if (!m_pOwner->ChooseColor(color))
        return;
    // The dialog may have changed the custom colours, so they are read again before the chosen
    // colour is added and selected.
    RebuildColors();
    m_pCells->SelectCell(m_pCells->AddColor(color));
    m_pOwner->Invalidate(FALSE);
    m_pOwner->NotifyParent();
}

// ---- the button ----

BEGIN_MESSAGE_MAP(CColorSelectButton, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CColorSelectButton::CColorSelectButton() {
    // The default way to ask for a colour. It can be replaced, and with an empty function the
    // more-colours button just closes the palette. The colour is written only when the dialog ends
    // with OK, while custom colours are edited directly in the shared array.
    ChooseColor = [this](COLORREF& color) {
        CColorDialog dialog(color, CC_FULLOPEN | CC_RGBINIT, this);
        dialog.m_cc.lpCustColors = PaletteCustomColors().data();
        if (dialog.DoModal() != IDOK)
            return FALSE;
        color = dialog.GetColor();
        return TRUE;
    };
}

CColorSelectButton::~CColorSelectButton() = default;

BOOL CColorSelectButton::CreateFromControl(CWnd* parent, UINT id) {
    CWnd* control = parent ? parent->GetDlgItem(int(id)) : nullptr;
    if (!control)
        return TRUE;
    const DWORD style = control->GetStyle();
    DWORD exStyle = control->GetExStyle();
    // The low four bits of a button's style are its kind. They must be read before CreateEx, which
    // runs OnCreate, where the kind decides the pop-up's style.
    m_dwType = style & 0x0F;
    CRect rect;
    control->GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    if (m_dwType != 3)
        exStyle |= WS_EX_CLIENTEDGE;
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
    CreateEx(exStyle, cls, "", style, rect, parent, id, nullptr);
    // Puts the new window right behind the old control, which keeps its place in the tab order.
    // This needs the old control to exist still, so it is destroyed last.
    SetWindowPos(control, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    control->DestroyWindow();
    return TRUE;
}

int CColorSelectButton::OnCreate(LPCREATESTRUCT create) {
    if (CWnd::OnCreate(create) == -1)
        return -1;
    // Created hidden and without size, once for the life of the button.
    m_Palette.Create(m_dwType == 3 ? WS_EX_TOPMOST : 0, nullptr, "color", WS_POPUP, CRect(0, 0, 0, 0), this, 0,
                     nullptr);
    for (COLORREF color : PaletteStandardColors())
        m_Palette.Cells().AddColor(color);
    m_Palette.RebuildColors();
    return 0;
}

int CColorSelectButton::GetButtonType() const {
    return int(m_dwType);
}

int CColorSelectButton::GetColorCount() const {
    // The cells are reached only through a non-const accessor; the cast changes nothing in the
    // button.
    return const_cast<CColorSelectButton*>(this)->m_Palette.Cells().GetColorCount();
}

int CColorSelectButton::AddColor(COLORREF color) {
    return m_Palette.Cells().AddColor(color);
}

int CColorSelectButton::GetCurSel() const {
    return const_cast<CColorSelectButton*>(this)->m_Palette.Cells().Colors().GetCurSel();
}

// Does not notify the parent, so the data exchange can load a colour without setting off a change.
void CColorSelectButton::SetCurSel(int index) {
    m_Palette.Cells().SelectCell(index);
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

COLORREF CColorSelectButton::GetColor(int index) const {
    return const_cast<CColorSelectButton*>(this)->m_Palette.Cells().Colors().GetColor(index);
}

void CColorSelectButton::NotifyParent() {
    // Posted and not sent, so the parent acts only after the present mouse or key handler has
    // returned. For control 1379 with code 1 the first parameter is 65536 + 1379 = 66915.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kPaletteNotifyCode), LPARAM(GetSafeHwnd()));
}

CRect CColorSelectButton::ArrowRect() const {
    CRect client;
    GetClientRect(&client);
    // The arrow part is as wide as a system scroll bar.
    client.left = client.right - ::GetSystemMetrics(SM_CXVSCROLL);
    return client;
}

void CColorSelectButton::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const CRect arrow = ArrowRect();
    dc.FillSolidRect(&arrow, ::GetSysColor(COLOR_3DFACE));
    dc.DrawEdge(const_cast<CRect*>(&arrow), m_bArrowPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // The drop-down arrow, grey while disabled.
    const int cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2;
    const COLORREF ink = IsWindowEnabled() ? RGB(0, 0, 0) : ::GetSysColor(COLOR_GRAYTEXT);
    // Four rows one pixel high, each two pixels narrower than the one above: 7, 5, 3 and 1 wide,
    // which makes a triangle pointing down.
    for (int i = 0; i < 4; ++i) {
        const CRect line(cx - 3 + i, cy - 1 + i, cx + 4 - i, cy + i);
        dc.FillSolidRect(&line, ink);
    }
    CRect part(client.left, client.top, arrow.left, client.bottom);
    // Type 3 is a split button: its colour part has an edge and a pressed state of its own.
    if (m_dwType == 3) {
        dc.FillSolidRect(&part, ::GetSysColor(COLOR_3DFACE));
        dc.DrawEdge(&part, m_bColorPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        part.DeflateRect(2, 2);
    }
    part.DeflateRect(1, 1);
    // Without a selection, or while disabled, the part is left without a colour box.
    if (IsWindowEnabled() && GetCurSel() >= 0)
        m_Palette.DrawColorBox(&dc, part, GetColor(GetCurSel()));
    part.DeflateRect(1, 1);
    if (GetFocus() == this)
        dc.DrawFocusRect(&part);
}

void CColorSelectButton::OnLButtonDown(UINT, CPoint point) {
    SetFocus();
    const bool onArrow = ArrowRect().PtInRect(point) != FALSE;
    // Only the colour part of a type 3 button does not open the palette; released there, it
    // reports the current colour again.
    if (onArrow || m_dwType != 3) {
        m_Palette.DropDown(this);
        m_Palette.ShowWindow(SW_SHOWNA);
        m_bArrowPressed = onArrow;
    } else {
        m_bColorPressed = m_bColorTracking = TRUE;
    }
    Invalidate(FALSE);
    // Comes after the palette is shown, so that the button still gets the moves and the release
    // when the pointer is over the pop-up.
    SetCapture();
}

void CColorSelectButton::OnMouseMove(UINT flags, CPoint point) {
    if (m_Palette.IsShown()) {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_Palette.Cells().TrackPointer(flags, screen);
        const BOOL onArrow = ArrowRect().PtInRect(point);
        if (onArrow != m_bArrowPressed) {
            m_bArrowPressed = onArrow;
            Invalidate(FALSE);
        }
    }
    // Tracking lasts for the whole press, while the pressed look follows the pointer in and out of
    // the colour part.
    if (m_bColorTracking) {
        CRect part;
        GetClientRect(&part);
        part.right = ArrowRect().left;
        const BOOL inside = part.PtInRect(point);
        if (inside != m_bColorPressed) {
            m_bColorPressed = inside;
            Invalidate(FALSE);
        }
    }
}

void CColorSelectButton::OnLButtonUp(UINT, CPoint point) {
    if (m_Palette.IsShown()) {
        CPoint screen = point;
        ClientToScreen(&screen);
        CRect popup;
        m_Palette.GetWindowRect(&popup);
        if (popup.PtInRect(screen)) {
            // The button lets go of its own capture here, since Close releases only the pop-up's.
            if (GetCapture() == this)
                ReleaseCapture();
            m_Palette.ReleaseAt(screen);
        } else {
            // Released outside: the palette stays open and takes the mouse.
            if (GetCapture() == this)
                ReleaseCapture();
            m_Palette.SetCapture();
        }
    } else if (GetCapture() == this) {
        ReleaseCapture();
    }
    m_bArrowPressed = FALSE;
    // Still set only if the pointer was last seen inside the colour part, so sliding off before
    // the release cancels the click.
    if (m_bColorPressed) {
        NotifyParent();
        m_bColorPressed = FALSE;
    }
    m_bColorTracking = FALSE;
    Invalidate(FALSE);
}

void CColorSelectButton::OnKey(UINT key) {
    const int current = GetCurSel();
    const int index = PaletteKeyIndex(key, current, GetColorCount());
    Invalidate(FALSE);
    // A key that leaves the index as it was sends no notification.
    if (index != current) {
        SetCurSel(index);
        NotifyParent();
    }
}

void CColorSelectButton::OnKeyDown(UINT key, UINT, UINT) {
    OnKey(key);
}

UINT CColorSelectButton::OnGetDlgCode() {
    // Asks the dialog for the arrow keys, which it would otherwise use to move between controls.
    return DLGC_WANTARROWS;
}

void CColorSelectButton::OnSetFocus(CWnd*) {
    Invalidate(FALSE);
}

void CColorSelectButton::OnKillFocus(CWnd*) {
    Invalidate(FALSE);
}

void DDX_ColorSelect(CDataExchange* dx, int id, COLORREF& value) {
    if (!dx || !dx->m_pDlgWnd)
        return;
    auto* button = dynamic_cast<CColorSelectButton*>(CWnd::FromHandle(dx->PrepareCtrl(id)));
    if (!button)
        return;
    if (dx->m_bSaveAndValidate) {
        // With nothing selected the caller's value stays as it was.
        if (button->GetCurSel() >= 0)
            value = button->GetColor(button->GetCurSel());
        return;
    }
    // A colour the palette lacks is added and made current.
    button->SetCurSel(button->AddColor(value));
}
