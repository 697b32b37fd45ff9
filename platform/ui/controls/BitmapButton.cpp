/*
 * Keeps up to four bitmaps and paints the one that fits the button's state. Creating a window and
 * attaching to an existing one both force the owner-draw type, so WM_DRAWITEM comes back through
 * CButton::OnChildNotify to DrawItem. Bitmaps may be loaded before or after the window exists, but
 * sizing needs both the window and the up bitmap.
 */
#include "platform/ui/controls/BitmapButton.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

namespace {

// Loads a bitmap into the slot, which lets go of its previous one first; an empty name leaves
// the slot empty.
bool LoadSlot(CBitmap& slot, LPCTSTR name) {
    // Emptied before the name is looked at, so a failed load also leaves the slot empty.
    slot.DeleteObject();
    // IS_INTRESOURCE goes first because an id packed into a pointer must not be dereferenced.
    if (!name || (!IS_INTRESOURCE(name) && !*name))
        return false;
    if (IS_INTRESOURCE(name))
        return slot.LoadBitmap(UINT(reinterpret_cast<UINT_PTR>(name))) != FALSE;
    return slot.LoadBitmap(name) != FALSE;
}

LPCTSTR IdName(UINT id) {
    return id ? MAKEINTRESOURCE(id) : nullptr;
}

} // namespace

BOOL CBitmapButton::LoadBitmaps(UINT upId, UINT downId, UINT focusId, UINT disabledId) {
    return LoadBitmaps(IdName(upId), IdName(downId), IdName(focusId), IdName(disabledId));
}

BOOL CBitmapButton::LoadBitmaps(LPCTSTR up, LPCTSTR down, LPCTSTR focus, LPCTSTR disabled) {
    // Only this result is reported; DrawItem covers an empty slot among the others with the up
    // bitmap.
    const bool loaded = LoadSlot(m_bitmap, up);
    LoadSlot(m_bitmapSel, down);
    LoadSlot(m_bitmapFocus, focus);
    LoadSlot(m_bitmapDisabled, disabled);
    if (m_hWnd)
        Invalidate();
    return loaded ? TRUE : FALSE;
}

void CBitmapButton::SizeToContent() {
    BITMAP size{};
    if (!m_hWnd || !m_bitmap.m_hObject || !m_bitmap.GetBitmap(&size))
        return;
    SetWindowPos(nullptr, 0, 0, size.bmWidth, size.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CBitmapButton::PreCreateWindow(CREATESTRUCT& cs) {
    // The type is a number in the low bits, not a set of flags, so it is cleared first:
    // BS_GROUPBOX (7) merged with BS_OWNERDRAW (0xB) would give 0xF.
    cs.style = LONG((DWORD(cs.style) & ~BS_TYPEMASK) | BS_OWNERDRAW);
    return CButton::PreCreateWindow(cs);
}

void CBitmapButton::PreSubclassWindow() {
    const DWORD style = GetStyle();
    if ((style & BS_TYPEMASK) != BS_OWNERDRAW)
        SetButtonStyle((style & 0xFFFF & ~BS_TYPEMASK) | BS_OWNERDRAW, FALSE);
    CButton::PreSubclassWindow();
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc || !m_bitmap.m_hObject)
        return;
    // The state's own bitmap, else the up one.
    CBitmap* bitmap = &m_bitmap;
    // Pressed is tested before focused, since a button being clicked usually has the focus too.
    if ((item->itemState & ODS_SELECTED) && m_bitmapSel.m_hObject)
        bitmap = &m_bitmapSel;
    else if ((item->itemState & ODS_FOCUS) && m_bitmapFocus.m_hObject)
        bitmap = &m_bitmapFocus;
    else if ((item->itemState & ODS_DISABLED) && m_bitmapDisabled.m_hObject)
        bitmap = &m_bitmapDisabled;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(bitmap);
    const CRect rect(item->rcItem);
    dc->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory DC before that is destroyed, because GDI cannot delete a
    // bitmap or select it elsewhere while a DC holds it.
    memory.SelectObject(old);
}
