// CHfildlg: the hole-fill dialog (layout 403). It shows one filled area of the outline design
// with the areas inside it; a click on an inner area fills it with the outer area's colour, or
// empties it again. The engine makes the working copy, runs the dialog and applies the copy.
#pragma once

#include "tracer/dialogs/ImageAdjustDlg.h"

#include "platform/ui/dialogs/Dialog.h"

struct AreaItem;
class COthc;

class CHfildlg : public CDialog {
public:
    enum { IDD = 403 };
    static constexpr int kPreview = 158, kHScroll = 157, kVScroll = 156;

    CHfildlg(COthc& model, AreaItem& region, int zoom, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    // A click at a point of the preview's client area.
    void ClickAt(CPoint point);

    COthc& m_model;
    AreaItem& m_region;
    int m_nZoom;
    int m_bChanged = 0;
    CRect m_rcRegion{0, 0, 0, 0};
    CRect m_rcInner{0, 0, 0, 0};
    CRect m_rcDraw{0, 0, 0, 0};
    int m_nScrollOff = 0;
    CPoint m_scroll{0, 0};

protected:
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

private:
    void Paint(CDC* dc, const CRect& client);
    void Scroll(bool horizontal, UINT code, UINT pos);

    CAdjustArea m_preview;
};
