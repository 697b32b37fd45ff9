// CSTBParamDlg: the looseness of the stitch-to-block reading (layout 1700), one slider (1711) of
// five steps from strict to loose. The second to fifth values follow the slider; the first is
// the caller's and stays as it was.
#pragma once

#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

class CScrollBar;

class CSTBParamDlg : public CDialog {
public:
    enum { IDD = 1700 };
    static constexpr UINT SliderId = 1711;
    static constexpr int SliderMin = 1;
    static constexpr int SliderMax = 5;
    static constexpr int SliderStart = 3;

    explicit CSTBParamDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // The factor of a slider position: 0.1, 0.5, 1.0, 2.0, 3.0 for 1 to 5, 0.0 for any other.
    static double FactorOfPosition(int position);

    double m_dParam1 = 1.0;
    double m_dParam2 = 1.0;
    double m_dParam3 = 1.0;
    double m_dParam4 = 1.0;
    double m_dParam5 = 1.0;

protected:
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

private:
    CSliderCtrl m_Slider;
};
