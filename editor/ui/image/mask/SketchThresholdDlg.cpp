/*
 * Shows the picture at a slider-chosen threshold. A move stores the level in m_nLevel, then a
 * fresh copy of m_pPicture is converted with m_pEdges and handed to m_pControl, so successive
 * levels never build up. LoadPicture ends with the same step, which keeps the level across a
 * reload.
 */
#include "editor/ui/image/mask/SketchThresholdDlg.h"

#include "photolines/bitmap/BitmapEx.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"

BEGIN_MESSAGE_MAP(CSketchThresholdDlg, CSketchConfMaskDlg)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CSketchThresholdDlg::CSketchThresholdDlg(CWnd* parent) : CSketchConfMaskDlg(parent, IDD) {}

BOOL CSketchThresholdDlg::ApplyThreshold() {
    if (!m_pPicture || !m_pControl || !m_pEdges)
        return FALSE;
    CWaitCursor wait;
    CBitmapEx copy;
    copy.CopyHandle(*m_pPicture);
    // Level 7 gives 255 - 1785 / 20 = 166, since integer division drops the fraction.
    copy.ConvToWhiteLap(*m_pEdges, ThresholdOf(m_nLevel));
    HGLOBAL dib = copy.CopyDIB();
    const bool loaded = dib && m_pControl->SetDIB(dib) == CImagingControl::kOk;
    // The block is freed whether or not SetDIB succeeded.
    if (dib)
        GlobalFree(dib);
    return loaded;
}

void CSketchThresholdDlg::LoadPicture() {
    CSketchConfMaskDlg::LoadPicture();
    ApplyThreshold();
}

BOOL CSketchThresholdDlg::OnInitDialog() {
    CSketchConfMaskDlg::OnInitDialog();
    m_Slider.SubclassDlgItem(kSlider, this);
    // The ends match ThresholdOf's divisor: 0 gives 255, 20 gives 0.
    m_Slider.SetRange(0, 20);
    m_Slider.SetPos(m_nLevel);
    return TRUE;
}

void CSketchThresholdDlg::SliderMoved() {
    if (!m_Slider.GetSafeHwnd())
        return;
    const int level = m_Slider.GetPos();
    // Scroll messages that leave the position unchanged, such as the end of a drag, skip the
    // conversion.
    if (level == m_nLevel)
        return;
    m_nLevel = level;
    ApplyThreshold();
    m_Preview.Invalidate(FALSE);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
}

void CSketchThresholdDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    if (bar && bar->GetSafeHwnd() == m_Slider.GetSafeHwnd())
        SliderMoved();
    CDialog::OnHScroll(code, position, bar);
}
