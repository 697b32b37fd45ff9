// CView: a window that shows its document. It paints through OnDraw with a context prepared by
// OnPrepareDC, becomes its frame's active view when clicked, and receives commands before its
// document does.
#pragma once

#include "platform/ui/dragdrop/DropEffect.h"
#include "platform/ui/windows/Wnd.h"

class CDocument;
class COleDataObject;
class CPrintInfo;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CDocument* GetDocument() const { return m_pDocument; }
    virtual BOOL IsSelected(const CObject* object) const;

    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    // After the view is made, before the frame shows: OnUpdate with no hint.
    virtual void OnInitialUpdate();
    // The document changed: by default the whole view is repainted.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
    virtual void OnActivateFrame(UINT state, CFrameWnd* frame);

    // What is dragged over the view once a COleDropTarget is registered for it (the target's
    // callbacks pass here). By default nothing is taken; OnDropEx answers (DROPEFFECT)-1 so
    // that OnDrop is called, and OnDragScroll answers DROPEFFECT_SCROLL for the framework's
    // scrolling near the edges.
    virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);
    virtual DROPEFFECT OnDropEx(COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList, CPoint point);
    virtual DROPEFFECT OnDragScroll(DWORD keyState, CPoint point);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // A view deletes itself when its window is gone.
    void PostNcDestroy() override;
    // The view, then its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    CView();
    ~CView() override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    CDocument* m_pDocument = nullptr;
    friend class CDocument;

    DECLARE_MESSAGE_MAP()
};
