// What views and frames do with drops by default.
#include "platform/ui/app/WinApp.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/dragdrop/FileDrops.h"
#include "platform/ui/windows/FrameWnd.h"

#include <vector>

DROPEFFECT CView::OnDragEnter(COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

DROPEFFECT CView::OnDragOver(COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

void CView::OnDragLeave() {}

BOOL CView::OnDrop(COleDataObject*, DROPEFFECT, CPoint) {
    return FALSE;
}

DROPEFFECT CView::OnDropEx(COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) {
    return DROPEFFECT(-1);
}

DROPEFFECT CView::OnDragScroll(DWORD, CPoint) {
    return DROPEFFECT_SCROLL;
}

void CFrameWnd::OnDropFiles(HDROP drop) {
    SetActiveWindow();
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    CWinApp* app = AfxGetApp();
    for (UINT i = 0; i < count && app; ++i) {
        // The whole path, however long: a path cut to a fixed buffer could name another file.
        std::vector<char> path(size_t(DragQueryFile(drop, i, nullptr, 0)) + 1);
        DragQueryFile(drop, i, path.data(), UINT(path.size()));
        app->OpenDocumentFile(path.data());
    }
    DragFinish(drop);
}
