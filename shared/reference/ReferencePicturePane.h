// CReferencePicturePane: the reference window's second pane (ReferenceWindow.h), shown behind its
// own tab when the host offers it: the picture the design is made from, fitted into the pane and
// kept as a picture of its own until the pane is cleared or resized.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/docview/View.h"

class IReferenceHost;

class CReferencePicturePane : public CView {
    DECLARE_DYNCREATE(CReferencePicturePane)
public:
    ~CReferencePicturePane() override;

    // Makes the picture now from the host (the paint makes it while there is none).
    void BuildPicture();
    // Frees the picture and its flag: the next paint asks the host again.
    void ClearPicture();
    BOOL HasPicture() const { return m_bHasPicture; }
    // Where the picture lies in the pane (pixels), empty without one.
    const CRect& GetPictureRect() const { return m_rcPicture; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* dc) override;

protected:
    CReferencePicturePane();

    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    IReferenceHost* Host() const;

    CBitmap m_Picture;
    BOOL m_bHasPicture = FALSE;
    CRect m_rcPicture{0, 0, 0, 0};
};
