// CImagePrintPosSetup: the dialog in which the user drags the background image (and, on the image
// page with the design box, the design's outline with it) to where it prints on the paper. The
// offsets are design units (0.1 mm) from the paper centre before and after the dialog, canvas
// pixels while it is open.
#pragma once

#include "editor/ui/print/ImageLayoutCanvas.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/dialogs/Dialog.h"

class CHoopdeskView;

class CImagePrintPosSetup : public CDialog {
public:
    enum { IDD = 1801 };
    static constexpr int IDC_CANVAS = 1802;

    // The view draws the design's outline; without one the outline is a plain box.
    explicit CImagePrintPosSetup(CWnd* parent = nullptr, CHoopdeskView* view = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_nPaperWidth = 2100;
    int m_nPaperHeight = 2970;
    HGLOBAL m_hImageDIB = nullptr; // borrowed from the caller
    CRect m_rcImage{0, 0, 0, 0};
    CRect m_rcDesign{0, 0, 0, 0};
    BOOL m_bShowDesign = FALSE;
    // A move or release before any press in the dialog measures from the dialog's origin.
    CPoint m_ptDown{0, 0};
    CPoint m_ptLast{0, 0};
    CRect m_rcCanvas{0, 0, 0, 0};
    CRect m_rcSquare{0, 0, 0, 0};
    CRect m_rcPaperPx{0, 0, 0, 0};
    CRect m_rcImagePx{0, 0, 0, 0};
    CRect m_rcDesignPx{0, 0, 0, 0};

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The rectangle the user moves (the image, with the design's outline when it is shown), at
    // the offset in pixels.
    CRect DragFrameAt(CPoint offset) const;
    void InvertDragFrame(CPoint offset);
    // The offset in pixels that the drag from the last press to the point gives.
    CPoint DragOffset(CPoint point) const;
    // The offset a drag to the point gives is less than half the canvas from the paper centre.
    BOOL IsWithinCanvas(CPoint point) const;
    int Side() const { return m_rcSquare.Width(); }

    CHoopdeskView* m_pView;
    BOOL m_bDragging = FALSE;
    CImageLayoutCanvas m_Canvas;
};
