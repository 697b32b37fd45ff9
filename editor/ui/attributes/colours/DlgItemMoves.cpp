/*
 * Finds a dialog's control by id and moves it or reports its rectangle; a null dialog or missing
 * control is passed over.
 */
#include "editor/ui/attributes/colours/DlgItemMoves.h"

#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

void MoveDlgItem(CWnd* dialog, int id, int x, int y) {
    CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
    if (!item)
        return;
    // Invalidated before the move, so that the control repaints in full at its new place.
    item->Invalidate(TRUE);
    item->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MoveDlgItemRect(CWnd* dialog, int id, const RECT& rect) {
    CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
    if (!item)
        return;
    item->Invalidate(TRUE);
    item->MoveWindow(&rect, TRUE);
}

CRect DlgItemRect(CWnd* dialog, int id) {
    CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
    CRect rect;
    if (!item)
        return rect;
    item->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates.
    dialog->ScreenToClient(&rect);
    return rect;
}
