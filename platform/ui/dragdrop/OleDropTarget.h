// COleDropTarget: makes a window take drops. Once registered, whatever is dragged over the window
// (from this program or another) reaches the callbacks below with the key state (MK_ flags and
// MK_ALT), the point in the window's client coordinates and the effects; the answer of the
// latest OnDragEnter, OnDragScroll or OnDragOver is what the cursor shows and what OnDrop gets.
// By default each callback passes to the window's view (CView::OnDragEnter, ...) when the window
// is a view, and refuses otherwise.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/ui/dragdrop/DropEffect.h"
#include "platform/ui/dragdrop/OleDataObject.h"
#include "platform/ui/messages/CmdTarget.h"

class CWnd;

class COleDropTarget : public CCmdTarget {
public:
    COleDropTarget() = default;
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // FALSE when the window does not exist or already has a target.
    BOOL Register(CWnd* window);
    virtual void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
    // TRUE when the data was taken.
    virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point);
    // The drop's effect; (DROPEFFECT)-1 to have OnDrop called instead (the default).
    virtual DROPEFFECT OnDropEx(CWnd* window, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    virtual void OnDragLeave(CWnd* window);
    // Called before OnDragOver; an answer with DROPEFFECT_SCROLL means the window scrolled and
    // stands for OnDragOver's. By default a view decides (CView::OnDragScroll) and, when it asks
    // for it, the window scrolls by a line while the point lies within 11 pixels of an edge that
    // a scroll bar can move past.
    virtual DROPEFFECT OnDragScroll(CWnd* window, DWORD keyState, CPoint point);

protected:
    HWND m_hWnd = nullptr;
};
