// CAppliqueWizardDlg: the applique wizard (layout 716). It only collects the options of the three
// steps of an applique (material piece line, tack-down, cover) and the hole option; the view's
// applique command stores them in the profile and builds. Lengths are in the dialog's unit.
#pragma once

#include "shared/controls/GreyedTips.h"
#include "editor/ui/dialogs/internal/WizardLengths.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/dialogs/Dialog.h"

#include <array>
#include <functional>

class CDataExchange;
class CScrollBar;
struct NMHDR;

class CAppliqueWizardDlg : public CDialog {
public:
    enum { IDD = 716 };
    static constexpr UINT IDC_WIDTH = 717, IDC_WIDTH_SPIN = 718, IDC_WIDTH_UNIT = 719;
    static constexpr UINT IDC_PIECE_ON = 720, IDC_PIECE_OFF = 721;
    static constexpr UINT IDC_TACKDOWN_LABEL = 722, IDC_TACKDOWN_ON = 723, IDC_TACKDOWN_OFF = 724;
    static constexpr UINT IDC_TACKDOWN_KIND = 725, IDC_COVER_KIND = 726;
    static constexpr UINT IDC_COVER_LABEL_SATIN = 727, IDC_COVER_LABEL_STITCH = 728;
    static constexpr UINT IDC_DENSITY_LABEL = 729, IDC_DENSITY = 730, IDC_DENSITY_SPIN = 731, IDC_DENSITY_UNIT = 732;
    static constexpr UINT IDC_INTERVAL_LABEL = 733, IDC_INTERVAL = 734, IDC_INTERVAL_SPIN = 735,
                          IDC_INTERVAL_UNIT = 736;
    static constexpr UINT IDC_PITCH_LABEL = 737, IDC_PITCH = 738, IDC_PITCH_SPIN = 739, IDC_PITCH_UNIT = 740;
    static constexpr UINT IDC_PICTURE_FIRST = 741; // 741 to 744
    static constexpr UINT IDC_PIECE_KIND0 = 750, IDC_PIECE_KIND1 = 751;
    static constexpr UINT IDC_HOLE = 855, IDC_DEFAULT = 243;
    static constexpr UINT IDS_KIND_FIRST = 811, IDS_KIND_SECOND = 7074, IDS_KIND_THIRD = 7075;
    static constexpr UINT IDS_INCH = 842, IDS_LINES_PER_INCH = 854;
    static constexpr UINT IDB_PIECE = 710, IDB_PIECE_KIND1 = 711, IDB_FABRIC = 712, IDB_TACKDOWN0 = 713,
                          IDB_COVER0 = 714, IDB_KIND1 = 745, IDB_KIND2 = 746;

    static const wizardlen::Range kWidth, kDensity, kInterval, kPitch;
    // Why a control is greyed, in its tip.
    static constexpr UINT kSatinOnly = 9831, kTackDownOff = 9832, kMultiNeedleOnly = 9833,
                          kNoPieceLine = 9834;

    explicit CAppliqueWizardDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The four cover values of the unit's defaults.
    void SetCoverDefaults();
    // Everything as on a start without stored values.
    void ApplyDefaults();
    // The bitmap a picture (0 to 3) shows now and whether it is greyed.
    void PictureOf(int index, UINT& bitmap, BOOL& greyed) const;

    // Set by the opener.
    int m_nUnit = 0;
    // Whether the active design page is a hoop of the multi-needle family: only there a piece
    // kind is offered.
    BOOL m_bMultiNeedleHoop = FALSE;
    BOOL m_bHoleAllowed = FALSE;
    // The profile, section "Hoopdesk"; the application's when not set.
    std::function<int(LPCTSTR key, int defaultValue)> m_readProfileInt;
    std::function<CString(LPCTSTR key)> m_readProfileString;

    int m_bPiece = TRUE;
    int m_bTackDown = TRUE;
    int m_nPieceKind = 0;
    int m_nPieceRadio = 0;
    int m_nTackDownRadio = 0;
    int m_nPieceKindRadio = 0;
    int m_nTackDownKind = 2;
    int m_nCoverKind = 0;
    float m_fCoverWidth = 3.0f;
    float m_fCoverDensity = 4.5f;
    float m_fCoverInterval = 5.0f;
    float m_fCoverPitch = 2.0f;
    int m_bHole = FALSE;
    int m_bWidthTyped = FALSE;
    int m_bDensityTyped = FALSE;
    int m_bIntervalTyped = FALSE;
    int m_bPitchTyped = FALSE;
    // Each greyed control's tip says why, and what to choose instead.
    CGreyedTips m_Greyed;

protected:
    afx_msg void OnPieceClicked();
    afx_msg void OnTackDownClicked();
    afx_msg void OnPieceKindClicked();
    afx_msg void OnTackDownKindChanged();
    afx_msg void OnCoverKindChanged();
    afx_msg void OnHoleClicked();
    afx_msg void OnDefault();
    afx_msg void OnWidthSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnDensitySpin(NMHDR* header, LRESULT* result);
    afx_msg void OnIntervalSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnPitchSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int ProfileInt(LPCTSTR key, int defaultValue) const;
    CString ProfileString(LPCTSTR key) const;
    void ReadStoredValues();
    void SelectKinds();
    void UpdateControls();
    void SyncSpin(UINT fieldId, const wizardlen::Range& range, int& typed, NMHDR* header, LRESULT* result);
    void ShowControl(UINT id, BOOL show);
    // Greys the control or frees it; greyed, its tip says whyId (0: no tip).
    void EnableControl(UINT id, BOOL enable, UINT whyId);
    void SetPicture(int index);

    std::array<CBitmap, 4> m_pictures;
    std::array<UINT, 4> m_pictureIds{};
};
