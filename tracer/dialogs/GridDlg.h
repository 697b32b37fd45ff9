// CSGrsetDlg: the grid dialog of the figure stage (layout 107): the grid shown, the axes shown and
// the grid spacing in millimetres (1 to 25.4) or inches (0.04 to 1).
#pragma once

#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

class CSGrsetDlg : public CDialog {
public:
    enum { IDD = 107 };
    static constexpr int kEdit = 132, kSpin = 170, kUnit = 121, kShowGrid = 173, kWithAxes = 174;

    explicit CSGrsetDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The spacing in the dialog's unit as millimetres: inches x 25.4 kept within 1 .. 25.4; a
    // millimetre value when positive, else the previous one.
    static float ToMillimetres(float value, bool inch, float previous);

    float m_fGridSize = 5.0f;
    int m_bInch = 0;
    int m_bShowGrid = 0;
    int m_bWithAxes = 0;

protected:
    afx_msg void OnShowGrid();
    afx_msg void OnWithAxes();
    afx_msg void OnEditChange();
    afx_msg void OnSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

private:
    void ShowValue();
    CSpinButtonCtrl m_spin;
};
