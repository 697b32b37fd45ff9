// CPtObjProperty: the sheet in which the user composes a face: the montage page and the colour
// page on the left, the live preview of the face on the right, in which parts are dragged and a
// double click opens the part chooser. On OK it renders the 390 x 390 face picture.
#pragma once

#include "editor/ui/attributes/colours/ColorDlgMon.h"
#include "editor/ui/dialogs/montage/MontageDlg.h"
#include "editor/ui/dialogs/montage/PtDialogs.h"

#include "platform/core/memory/GlobalMemory.h"

class CPtObjProperty : public CPtPropertySheet {
public:
    static constexpr int kPictureSize = 390;

    CPtObjProperty(UINT captionId, IPartsHost* host, CWnd* parent = nullptr);
    ~CPtObjProperty() override;

    // Runs the sheet for the object (options bit 2: with the colour page); IDOK renders the face.
    INT_PTR Run(CPtObj& obj, int options);
    CMontageObj& WorkingFace() { return m_montagePage.m_obj; }
    CMontageDlg& MontagePage() { return m_montagePage; }
    CColorDlgMon& ColourPage() { return m_colourPage; }
    // The rendered picture, which the caller then owns (null before OK).
    HGLOBAL TakeFacePicture();

    void TakePageColours(CPtObj& obj, int options);
    void OnColoursChanged();
    void RedrawPreview();
    // The part kind under a point of the sheet's client area, with its rectangle in preview
    // coordinates; -1 outside the preview or over no part.
    int HitTest(CPoint point, CRect& rect);
    // Where a drag of the kind may go with these keys (MK_SHIFT, MK_CONTROL).
    static void ConstrainDrag(int kind, UINT keys, CPoint start, CPoint& point);
    CRect PreviewRect() const { return m_previewRect; }
    // The packed DIB of the working face drawn at 390 x 390 on the background.
    HGLOBAL RenderFacePicture();

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void DrawDragRect();

    CColorDlgMon m_colourPage;
    CMontageDlg m_montagePage;
    HGLOBAL m_hFaceDib = nullptr;
    CRect m_previewRect;
    int m_dragKind = -1;
    CPoint m_dragStart;
    CRect m_dragRect;
    int m_nOptions = 0;
};
