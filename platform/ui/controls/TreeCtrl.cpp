/*
 * Works a SysTreeView32 window through TVM_ messages, with items named by the handles that
 * InsertItem returns. An item's text, data, images and state pass through GetItem and SetItem,
 * with a TVITEM whose mask tells the control which fields count. Walking the tree passes through
 * GetNextItem with a TVGN_ code. Nothing is cached here, and a handle is good until its item is
 * deleted.
 */
#include "platform/ui/controls/TreeCtrl.h"

#include "platform/ui/controls/ImageList.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("SysTreeView32", nullptr, style, rect, parent, id);
}
HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* insert) {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(insert)));
}
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPSTR>(text);
    return InsertItem(&insert);
}
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    // Without both image bits in the mask the two indexes below would be ignored.
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPSTR>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return InsertItem(&insert);
}
BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
    return BOOL(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CTreeCtrl::DeleteAllItems() {
    return DeleteItem(TVI_ROOT());
}
CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    // GetItem does not tell how long the text is, so the buffer grows fourfold until the text
    // fits: 256, 1024, 4096, up to 1048576.
    for (int size = 256;; size *= 4) {
        std::vector<char> buffer(size_t(size), '\0');
        TVITEM in{};
        in.mask = TVIF_TEXT;
        in.hItem = item;
        in.pszText = buffer.data();
        in.cchTextMax = size;
        if (!GetItem(&in))
            return CString();
        const CString text(buffer.data());
        // A text that fills the buffer may have been cut: 255 characters in 256 bytes lead to
        // another round with 1024. At 1 << 20 the loop stops growing and returns what it has.
        if (text.GetLength() < size - 1 || size >= (1 << 20))
            return text;
    }
}
BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text) {
    TVITEM in{};
    in.mask = TVIF_TEXT;
    in.hItem = item;
    in.pszText = const_cast<LPSTR>(text);
    return SetItem(&in);
}
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    TVITEM in{};
    in.mask = TVIF_PARAM;
    in.hItem = item;
    // 0 also stands for a failed read, so it can't be told from stored data of 0.
    return GetItem(&in) ? DWORD_PTR(in.lParam) : 0;
}
BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    TVITEM in{};
    in.mask = TVIF_PARAM;
    in.hItem = item;
    in.lParam = LPARAM(data);
    return SetItem(&in);
}
BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
    TVITEM in{};
    in.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    in.hItem = item;
    // On failure both outputs keep what the caller had in them.
    if (!GetItem(&in))
        return FALSE;
    image = in.iImage;
    selectedImage = in.iSelectedImage;
    return TRUE;
}
BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
    TVITEM in{};
    in.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    in.hItem = item;
    in.iImage = image;
    in.iSelectedImage = selectedImage;
    return SetItem(&in);
}
UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
    TVITEM in{};
    in.mask = TVIF_STATE;
    in.hItem = item;
    in.stateMask = mask;
    return GetItem(&in) ? in.state : 0;
}
BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
    TVITEM in{};
    in.mask = TVIF_STATE;
    in.hItem = item;
    in.state = state;
    // Bits outside mask keep their value, so one flag can change without reading the state first.
    in.stateMask = mask;
    return SetItem(&in);
}
BOOL CTreeCtrl::GetItem(TVITEM* item) const {
    return BOOL(SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CTreeCtrl::SetItem(TVITEM* item) {
    return BOOL(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
}
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
    return GetNextItem(item, TVGN_CHILD);
}
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
    return GetNextItem(item, TVGN_NEXT);
}
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const {
    return GetNextItem(item, TVGN_PREVIOUS);
}
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
    return GetNextItem(item, TVGN_PARENT);
}
HTREEITEM CTreeCtrl::GetRootItem() const {
    return GetNextItem(nullptr, TVGN_ROOT);
}
HTREEITEM CTreeCtrl::GetSelectedItem() const {
    return GetNextItem(nullptr, TVGN_CARET);
}
BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
    return BOOL(SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)));
}
BOOL CTreeCtrl::SelectDropTarget(HTREEITEM item) {
    return BOOL(SendMessage(TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(item)));
}
HTREEITEM CTreeCtrl::GetDropHilightItem() const {
    return GetNextItem(nullptr, TVGN_DROPHILITE);
}
BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
    return BOOL(SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)));
}
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    TVITEM in{};
    in.mask = TVIF_CHILDREN;
    in.hItem = item;
    // cChildren is the flag behind the expand button, which a program can set before it inserts
    // children, so this may be TRUE while GetChildItem still returns null.
    return GetItem(&in) && in.cChildren != 0;
}
UINT CTreeCtrl::GetCount() const {
    return UINT(SendMessage(TVM_GETCOUNT));
}
BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) {
    return BOOL(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item)));
}
HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
    TVHITTESTINFO info{};
    info.pt = point;
    const auto item = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags)
        *flags = info.flags;
    return item;
}
BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
    if (!rect)
        return FALSE;
    // TVM_GETITEMRECT takes its item in the same buffer it fills: the handle goes into the first
    // bytes of rect, and the control then overwrites it with the rectangle.
    std::memcpy(rect, &item, sizeof item);
    // FALSE means the item is not visible, for instance under a collapsed parent; rect then holds
    // no usable rectangle.
    return BOOL(SendMessage(TVM_GETITEMRECT, WPARAM(textOnly), reinterpret_cast<LPARAM>(rect)));
}
BOOL CTreeCtrl::SetCheck(HTREEITEM item, BOOL check) {
    // The check mark is a state image number kept in bits 12 to 15: 1 is the empty box and 2 the
    // ticked one, so the state is 0x1000 or 0x2000.
    return SetItemState(item, (check ? 2u : 1u) << 12, TVIS_STATEIMAGEMASK);
}
BOOL CTreeCtrl::GetCheck(HTREEITEM item) const {
    // 0x2000 >> 12 is 2, less 1 gives 1, so TRUE. An item without a state image gives 0 - 1, which
    // wraps in UINT to a huge value and so counts as unchecked.
    return ((GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}
BOOL CTreeCtrl::SortChildren(HTREEITEM item) {
    return BOOL(SendMessage(TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(item)));
}
CImageList* CTreeCtrl::SetImageList(CImageList* images, int kind) {
    // A null list removes the images of that kind; the result wraps the list set for it before.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(
        TVM_SETIMAGELIST, WPARAM(kind), reinterpret_cast<LPARAM>(images ? images->m_hImageList : nullptr))));
}
CImageList* CTreeCtrl::GetImageList(UINT kind) const {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, kind)));
}
