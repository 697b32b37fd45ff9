// CCtImgDlg: the picture stage's image adjustment dialog (layout 102). It filters the picture and
// reduces its colours, shows the result zoomable and scrollable, and lets the user pick up to five
// of its palette colours by clicking into it; with them (and, with check box 8060, the borders
// between colour areas) the view makes the line image: a preview while the dialog stays open, and
// for good after OK.
#pragma once

#include "tracer/dialogs/ImageAdjustRules.h"

#include "photolines/bitmap/BitmapEx.h"

#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/windows/Wnd.h"

#include <QImage>

#include <array>
#include <functional>

// A control of the dialog that it paints and whose clicks it takes.
class CAdjustArea : public CWnd {
public:
    std::function<void(CDC*, const CRect&)> m_Paint;
    std::function<void(CPoint)> m_Click;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

class CCtImgDlg : public CDialog {
public:
    enum { IDD = 102 };
    static constexpr int kFrame = 109, kHScroll = 118, kVScroll = 120, kZoomSlider = 175;
    static constexpr int kColourSlider = 8058, kFilterSlider = 8059, kBorders = 8060, kPreview = 3;
    static constexpr int kFields[5] = {111, 113, 115, 129, 141};
    static constexpr int kChecks[5] = {131, 134, 136, 138, 140};

    CCtImgDlg(const QImage& source, CWnd* parent);
    ~CCtImgDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The messages the dialog sends to the view that opened it.
    static constexpr UINT kTakePicture = 0x441C;     // posted, wParam 2: the adjusted picture is the document's
    static constexpr UINT kRestorePicture = 0x441D;  // sent: the picture back from its backup; 0 failed
    static constexpr UINT kForgetConversion = 0x441E; // sent: the next preview converts anew
    static constexpr UINT VmRealizePalette = 0x4400;  // sent on activation: the view's palette
    // What the preview message's lParam points at.
    struct ApplyRecord {
        const int* selected;
        int traceBorders;
        int colourStep;
        int filterLevel;
    };
    // The view that gets the messages, and the preview message (wParam the number of colours,
    // lParam an ApplyRecord): the view makes the line image of the working picture now (stage 2).
    CWnd* m_pView = nullptr;
    UINT m_nApplyMessage = 0x4402;
    // The unreduced picture anew (the view, after restoring it from its backup).
    void SetSource(const QImage& source) { m_source = source; }
    const QImage& Source() const { return m_source; }

    // The working picture: 8 bits, the source filtered and reduced.
    const QImage& Working() const { return m_working; }
    int m_nFilterLevel = 0;
    int m_nColourStep = 18;
    int m_nTraceBorders = 0;
    int m_nSelected = 0;
    std::array<int, 5> m_selected{-1, -1, -1, -1, -1};
    ImageAdjustRules::Candidates m_candidates;
    int m_nZoom = 1000;
    ImageAdjustRules::ZoomSetup m_zoomSetup;
    // The number of colours of the last reduction (0: the picture's own).
    int m_nReducedTo = 0;

    // A pick at a point of the frame's client area.
    void PickAt(CPoint framePoint);
    void ApplyImageOperations();

protected:
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnCheck(UINT id);
    afx_msg void OnBorders();
    afx_msg void OnPreviewButton();
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateSelection();
    void UpdateScrollBars();
    void PaintPicture(CDC* dc, const CRect& client);
    void PaintField(int field, CDC* dc, const CRect& client);
    void RebuildBitmap();
    CSize FrameSize() const;

    QImage m_source;
    QImage m_working;
    CBitmapEx m_bitmap;
    CAdjustArea m_frame;
    CAdjustArea m_fieldAreas[5];
    CPoint m_scroll{0, 0};
    // 1 from OnInitDialog to the first activation, which only clears it.
    int m_nActivated = 0;
};
