#include "shared/controls/MyRibbonSlider.h"

IMPLEMENT_DYNCREATE(CMyMFCRibbonSlider, CMFCRibbonSlider)

int CMyMFCRibbonSlider::s_nRememberedPos = 0;

void CMyMFCRibbonSlider::SetPosAndRemember(int pos, BOOL redraw) {
    SetPos(pos, redraw);
    s_nRememberedPos = GetPos();
}

int CMyMFCRibbonSlider::RestoreRememberedPos() {
    m_nPos = s_nRememberedPos;
    return m_nPos;
}

void CMyMFCRibbonSlider::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonSlider::CopyFrom(source);
    if (const auto* slider = dynamic_cast<const CMFCRibbonSlider*>(&source))
        m_nPageSize = slider->GetPageSize();
}

BOOL CMyMFCRibbonSlider::OnAutoRepeat() {
    if (m_bIsDisabled)
        return FALSE;
    if (m_nPressed == nZoomIn)
        SetPosAndRemember(m_nPos + m_nPageSize, TRUE);
    else if (m_nPressed == nZoomOut)
        SetPosAndRemember(m_nPos - m_nPageSize, TRUE);
    NotifyCommand();
    return TRUE;
}

void CMyMFCRibbonSlider::OnLButtonUp(CPoint point) {
    if (m_bIsDisabled || m_nPressed != m_nHighlighted)
        return;
    if (m_nPressed == nZoomIn)
        SetPosAndRemember(m_nPos + m_nPageSize, TRUE);
    else if (m_nPressed == nZoomOut)
        SetPosAndRemember(m_nPos - m_nPageSize, TRUE);
    else
        SetPosAndRemember(GetPosFromPoint(point.x), TRUE);
    NotifyCommand();
}

void CMyMFCRibbonSlider::OnMouseMove(CPoint point) {
    if (m_bIsDisabled)
        return;
    const int hit = GetHitTest(point);
    if (hit != m_nHighlighted) {
        m_nHighlighted = hit;
        Redraw();
    }
    if (m_nPressed == nThumb) {
        const int pos = GetPosFromPoint(point.x);
        if (pos != m_nPos) {
            SetPosAndRemember(pos, TRUE);
            NotifyCommand();
        }
    }
}
