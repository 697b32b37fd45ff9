#include "editor/ui/controls/StaticOwnerDrawIcon.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/images/IconDrawing.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

IMPLEMENT_DYNAMIC(CStaticOwnerDrawIcon, CStatic)

CStaticOwnerDrawIcon::~CStaticOwnerDrawIcon() {
    if (m_hIcon)
        DestroyIcon(m_hIcon);
}

void CStaticOwnerDrawIcon::SetIcon(HINSTANCE hInst, WORD nIconID) {
    if (m_hIcon)
        DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
    m_nIconWidth = m_nIconHeight = 0;
    m_hIcon = ::LoadIcon(hInst, MAKEINTRESOURCE(nIconID));
    ICONINFO info{};
    if (m_hIcon && GetIconInfo(m_hIcon, &info)) {
        BITMAP colour{};
        if (info.hbmColor && ::GetObject(info.hbmColor, int(sizeof colour), &colour)) {
            m_nIconWidth = colour.bmWidth;
            m_nIconHeight = colour.bmHeight;
        }
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
    }
    // The panels set their icons while they paint: the static shows the new one at its next.
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CStaticOwnerDrawIcon::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    // The type replaces the template's: or-ed into another type it would make a different one.
    ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW);
}

void CStaticOwnerDrawIcon::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!m_hIcon || !item)
        return;
    const CRect rect(item->rcItem);
    const int x = rect.left + (rect.Width() - m_nIconWidth) / 2;
    const int y = rect.top + (rect.Height() - m_nIconHeight) / 2;
    const BOOL disabled = !IsWindowEnabled() && (item->itemState & ODS_DISABLED);
    DrawState(item->hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(m_hIcon), 0, x, y, m_nIconWidth,
              m_nIconHeight, DST_ICON | (disabled ? DSS_DISABLED : DSS_NORMAL));
}
