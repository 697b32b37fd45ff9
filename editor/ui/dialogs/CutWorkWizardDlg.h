// CCutWorkWizardDlg: the cutwork wizard (layout 9371). It only collects the five steps of a
// cutwork (pre-run, cutwork lines, post-run, net fill, satin edge) with the net fill's pattern,
// interval and direction and the satin's width and density; the view's cutwork command stores
// them in the profile and builds. Lengths are in the dialog's unit.
//
// The direction dial lives in a library above this one: the opener supplies it through the dial
// hooks, and without them the dialog works without a dial.
#pragma once

#include "editor/ui/attributes/ribbon/NetFillComboBox.h"
#include "shared/controls/GreyedTips.h"
#include "editor/ui/dialogs/internal/WizardLengths.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/dialogs/Dialog.h"

#include <array>
#include <functional>
#include <memory>

class CDataExchange;
class CScrollBar;
struct NMHDR;

class CCutWorkWizardDlg : public CDialog {
public:
    enum { IDD = 9371 };
    static constexpr UINT IDC_PICTURE_FIRST = 9372; // 9372 to 9376
    static constexpr UINT IDC_PRERUN_ON = 9377, IDC_PRERUN_OFF = 9378, IDC_CUTWORK_ON = 9379, IDC_CUTWORK_OFF = 9380,
                          IDC_POSTRUN_ON = 9381, IDC_POSTRUN_OFF = 9382, IDC_NETFILL_ON = 9383,
                          IDC_NETFILL_OFF = 9384, IDC_SATIN_ON = 9385, IDC_SATIN_OFF = 9386;
    static constexpr UINT IDC_PATTERN_LABEL = 9387, IDC_NETFILL_LABEL1 = 9388, IDC_NETFILL_LABEL2 = 9389,
                          IDC_SATIN_LABEL1 = 9390, IDC_SATIN_LABEL2 = 9391, IDC_PATTERN = 9392;
    static constexpr UINT IDC_INTERVAL_SPIN = 9393, IDC_DIRECTION_SPIN = 9394, IDC_WIDTH_SPIN = 9395,
                          IDC_DENSITY_SPIN = 9396;
    static constexpr UINT IDC_INTERVAL = 9397, IDC_DIRECTION = 9398, IDC_WIDTH = 9399, IDC_DENSITY = 9400;
    static constexpr UINT IDC_INTERVAL_MM = 9401, IDC_INTERVAL_INCH = 9402, IDC_DIAL_PLACE = 9403,
                          IDC_WIDTH_MM = 9404, IDC_WIDTH_INCH = 9405, IDC_DENSITY_MM = 9406,
                          IDC_DENSITY_INCH = 9407;
    static constexpr UINT IDC_DIAL = 7039, IDC_DEFAULT = 243, IDC_CANCEL = 2;
    static constexpr UINT WM_DIAL_TURNED = 0x3400;
    static constexpr UINT IDB_SIZE = 710, IDB_PRERUN = 9408, IDB_CUTWORK = 9409, IDB_NO_CUTWORK = 9410,
                          IDB_POSTRUN = 9411, IDB_NET_FIRST = 9412, IDB_SATIN_ALONE = 9415, IDB_SATIN_NET_FIRST = 9416;

    static const wizardlen::Range kInterval, kWidth, kDensity;

    explicit CCutWorkWizardDlg(CWnd* parent = nullptr);
    ~CCutWorkWizardDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Everything as on a start without stored values.
    void ApplyDefaults();
    // The bitmap a picture (0 to 4) shows now and whether it is greyed.
    void PictureOf(int index, UINT& bitmap, BOOL& greyed) const;
    // A typed direction in 0 to 359: a negative v becomes 360 - (|v| mod 360), then mod 360.
    static int NormaliseDirection(int degrees);

    // Set by the opener.
    int m_nUnit = 0;
    // The profile, section "Hoopdesk"; the application's when not set.
    std::function<int(LPCTSTR key, int defaultValue)> m_readProfileInt;
    std::function<CString(LPCTSTR key)> m_readProfileString;
    // The direction dial: made as a child of the dialog with the given rectangle and id, its
    // angle set and read in degrees. Unset: no dial.
    std::function<std::unique_ptr<CWnd>(CWnd* parent, const CRect& rect, UINT id)> m_createDial;
    std::function<void(CWnd* dial, int degrees)> m_setDialAngle;
    std::function<int(CWnd* dial)> m_getDialAngle;

    int m_bPreRun = TRUE;
    int m_bCutwork = TRUE;
    int m_bPostRun = TRUE;
    int m_bNetFill = TRUE;
    int m_bSatin = TRUE;
    float m_fNetInterval = 3.0f;
    int m_nNetDirection = 0;
    float m_fSatinWidth = 4.0f;
    float m_fSatinDensity = 6.5f;
    int m_nNetFillPattern = 0;
    int m_nPreRunRadio = 0;
    int m_nCutworkRadio = 0;
    int m_nPostRunRadio = 0;
    int m_nNetFillRadio = 0;
    int m_nSatinRadio = 0;
    int m_bIntervalTyped = FALSE;
    int m_bDirectionTyped = FALSE;
    int m_bWidthTyped = FALSE;
    int m_bDensityTyped = FALSE;

    CNetFillComboBox* PatternBox() { return m_pPatternBox.get(); }
    CWnd* Dial() const { return m_pDial.get(); }
    // Each greyed setting's tip says which step turns it on.
    CGreyedTips m_Greyed;

protected:
    afx_msg void OnStepClicked(UINT id);
    afx_msg void OnPatternChanged();
    afx_msg void OnIntervalSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnDirectionSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnWidthSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnDensitySpin(NMHDR* header, LRESULT* result);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnIntervalLeft();
    afx_msg void OnWidthLeft();
    afx_msg void OnDensityLeft();
    afx_msg void OnDirectionChanged();
    afx_msg LRESULT OnDialTurned(WPARAM, LPARAM);
    afx_msg void OnDefault();
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int ProfileInt(LPCTSTR key, int defaultValue) const;
    CString ProfileString(LPCTSTR key) const;
    void ReadStoredValues();
    void UpdateControls();
    void SyncLengthSpin(UINT fieldId, const wizardlen::Range& range, int& typed, NMHDR* header, LRESULT* result);
    void LeaveLength(UINT fieldId, float& value, const wizardlen::Range& range);
    // Greyed, the control's tip says why (whyId, 0: none).
    void EnableControl(UINT id, BOOL enable, UINT whyId = 0);
    void ShowControl(UINT id, BOOL show);
    void SetPicture(int index);

    std::unique_ptr<CNetFillComboBox> m_pPatternBox;
    std::unique_ptr<CWnd> m_pDial;
    // Set while a left field is being checked: the range message takes the focus too.
    BOOL m_bLeaving = FALSE;
    BOOL m_bSettingPattern = FALSE;
    std::array<CBitmap, 5> m_pictures;
    std::array<UINT, 5> m_pictureIds{};
};
