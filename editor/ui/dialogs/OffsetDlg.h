// COffsetDlg: the offset outline dialog (layout 2800) over one selected outline: distance, count,
// side and option. Apply previews the outlines through the host; OK and Cancel take the preview
// back before closing, and the caller makes the outlines for real as one undo step.
#pragma once

#include "shared/controls/GreyedTips.h"
#include "editor/ui/dialogs/NumEdit.h"
#include "editor/ui/dialogs/NumericDialogHost.h"

#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

struct NMHDR;

class COffsetDlg : public CDialog {
public:
    enum { IDD = 2800 };
    static constexpr UINT ApplyId = 2801;
    static constexpr UINT DistanceEditId = 2802;
    static constexpr UINT CountEditId = 2803;
    static constexpr UINT CountSpinId = 2804;
    static constexpr UINT DistanceSpinId = 2805;
    static constexpr UINT OptionId = 2806;
    static constexpr UINT FirstSideId = 2807;
    static constexpr UINT SecondSideId = 2808;
    static constexpr UINT UnitLabelId = 2809;
    static constexpr int CountMin = 1;
    static constexpr int CountMax = 50;

    explicit COffsetDlg(CWnd* parent = nullptr, INumericDialogHost* host = nullptr);
    ~COffsetDlg() override;

    BOOL OnInitDialog() override;
    // The distance as the unit shows it: "%3.1f" in millimetres, "%2.2f" in inches.
    CString FormatDistance(double distance) const;

    CNumEdit m_DistanceEdit;
    CNumEdit m_CountEdit;
    double m_dDistance = 5.0;
    int m_nUnit = 0;
    BOOL m_bPreviewShown = FALSE;
    BYTE m_bPreviewMade = 0;
    double m_dMinDistance = 0.1;
    double m_dMaxDistance = 100.0;
    double m_dResetDistance = 5.0;
    CPoint m_ptPosition{0, 0};
    int m_nSide = 0;
    int m_nCount = 1;
    int m_nOption = 0;
    // A greyed Apply's tip says why.
    CGreyedTips m_Greyed;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnApply();
    afx_msg void OnDistanceSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnChanged();
    DECLARE_MESSAGE_MAP()

private:
    // The exchange from the controls; on failure the stored values come back into the fields
    // that are out of range.
    BOOL ExchangeOrRestore();
    void TakeBackPreview();

    INumericDialogHost* m_pHost;
    INumericDialogHost m_NoHost;
    CSpinButtonCtrl m_DistanceSpin;
    CSpinButtonCtrl m_CountSpin;
};
