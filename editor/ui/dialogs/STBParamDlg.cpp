/*
 * Maps a five-step slider to a factor and copies that factor into four of the five parameters
 * whenever the slider scrolls; OnInitDialog sets up the slider without touching them.
 */
#include "editor/ui/dialogs/STBParamDlg.h"

#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Wnd.h"

BEGIN_MESSAGE_MAP(CSTBParamDlg, CDialog)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CSTBParamDlg::CSTBParamDlg(CWnd* parent) : CDialog(IDD, parent) {}

double CSTBParamDlg::FactorOfPosition(int position) {
    switch (position) {
    case 1:
        return 0.1;
    case 2:
        return 0.5;
    case 3:
        return 1.0;
    case 4:
        return 2.0;
    case 5:
        return 3.0;
    default:
        return 0.0;
    }
}

BOOL CSTBParamDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The slider's start says nothing of the values: they stay 1.0 until it is moved.
    if (m_Slider.SubclassDlgItem(SliderId, this)) {
        m_Slider.SetRange(SliderMin, SliderMax);
        m_Slider.SetLineSize(1);
        m_Slider.SetPageSize(1);
        m_Slider.SetPos(SliderStart);
    }
    return TRUE;
}

void CSTBParamDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    if (m_Slider.GetSafeHwnd()) {
        // The slider itself is asked, since the message's position is meaningful just for thumb
        // movements. Moving from 3 to 4 sets the four values to 2.0.
        const double factor = FactorOfPosition(m_Slider.GetPos());
        m_dParam2 = m_dParam3 = m_dParam4 = m_dParam5 = factor;
    }
    CDialog::OnHScroll(code, position, bar);
}
