/*
 * Manages the tabs of a SysTabControl32 window by TCM_ messages. The text forms of InsertItem
 * build a TCITEM and hand it to the struct form, which sends it. Tabs are addressed by zero-based
 * index, so inserting or deleting one shifts the indexes after it.
 */
#include "platform/ui/controls/TabCtrl.h"

#include "platform/ui/controls/ImageList.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("SysTabControl32", nullptr, style, rect, parent, id);
}
LONG CTabCtrl::InsertItem(int index, LPCTSTR text) {
    // The mask names the text alone, so the -1 in the image field is not read. The cast is there
    // because the struct's text pointer is not const.
    TCITEM item{TCIF_TEXT, 0, 0, const_cast<LPSTR>(text), 0, -1, 0};
    return InsertItem(index, &item);
}
LONG CTabCtrl::InsertItem(int index, LPCTSTR text, int image) {
    TCITEM item{TCIF_TEXT | TCIF_IMAGE, 0, 0, const_cast<LPSTR>(text), 0, image, 0};
    return InsertItem(index, &item);
}
LONG CTabCtrl::InsertItem(int index, TCITEM* item) {
    return LONG(SendMessage(TCM_INSERTITEM, WPARAM(index), reinterpret_cast<LPARAM>(item)));
}
BOOL CTabCtrl::DeleteItem(int index) {
    return BOOL(SendMessage(TCM_DELETEITEM, WPARAM(index)));
}
BOOL CTabCtrl::DeleteAllItems() {
    return BOOL(SendMessage(TCM_DELETEALLITEMS));
}
int CTabCtrl::GetItemCount() const {
    return int(SendMessage(TCM_GETITEMCOUNT));
}
int CTabCtrl::GetCurSel() const {
    return int(SendMessage(TCM_GETCURSEL));
}
int CTabCtrl::SetCurSel(int index) {
    // Returns the tab selected before, or -1 when there was none.
    return int(SendMessage(TCM_SETCURSEL, WPARAM(index)));
}
BOOL CTabCtrl::GetItem(int index, TCITEM* item) const {
    return BOOL(SendMessage(TCM_GETITEM, WPARAM(index), reinterpret_cast<LPARAM>(item)));
}
BOOL CTabCtrl::SetItem(int index, TCITEM* item) {
    return BOOL(SendMessage(TCM_SETITEM, WPARAM(index), reinterpret_cast<LPARAM>(item)));
}
BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const {
    return BOOL(SendMessage(TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(rect)));
}
void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) {
    // rect is both input and output: the control rewrites it in place.
    SendMessage(TCM_ADJUSTRECT, WPARAM(larger), reinterpret_cast<LPARAM>(rect));
}
CImageList* CTabCtrl::SetImageList(CImageList* images) {
    // A null list sends a null handle, which takes the images off; the result wraps the list set
    // before.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->m_hImageList : nullptr))));
}
CImageList* CTabCtrl::GetImageList() const {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST)));
}
