#include "editor/ui/attributes/panels/FoldButton.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/windows/Styles.h"

IMPLEMENT_DYNAMIC(CFoldButton, CButton)

void CFoldButton::Triangle(const RECT& client, BOOL folded, POINT corners[3]) {
    RECT r = client;
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width > height)
        r.right = r.left + height;
    else
        r.bottom = r.top + width;
    if (folded) {
        corners[0] = {r.left, r.bottom};
        corners[1] = {r.left, r.top};
        corners[2] = {r.right, (r.top + r.bottom) / 2};
    } else {
        corners[0] = {r.left, r.top};
        corners[1] = {r.right, r.top};
        corners[2] = {(r.left + r.right) / 2, r.bottom};
    }
}

void CFoldButton::Toggle() {
    m_bFolded = !m_bFolded;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CFoldButton::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item)
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    CRect client;
    GetClientRect(&client);
    POINT corners[3];
    Triangle(client, m_bFolded, corners);
    CBrush cyan(RGB(0, 255, 255));
    CBrush* old = dc->SelectObject(&cyan);
    dc->Polygon(corners, 3);
    dc->SelectObject(old);
}
