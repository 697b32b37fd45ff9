// CNumSetSize: the size-by-number dialog (layout 1650). It shows the selection's width and height
// in the display unit and as percentages, keeps every value inside limits that follow from the
// selection (the proportional set or the free set), previews the scaling through the host and
// takes the preview back before it closes. The caller scales for real with ScaleFactors.
#pragma once

#include "shared/controls/GreyedTips.h"
#include "editor/ui/dialogs/NumericDialogHost.h"

#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

class CScrollBar;
struct NMHDR;

class CNumSetSize : public CDialog {
public:
    enum { IDD = 1650 };
    static constexpr UINT ApplyId = 1651;
    static constexpr UINT ProportionalId = 1652;
    static constexpr UINT PercentModeId = 1655;
    static constexpr UINT SizeModeId = 1656;
    static constexpr UINT WidthPercentEditId = 1657;
    static constexpr UINT WidthEditId = 1658;
    static constexpr UINT HeightPercentEditId = 1659;
    static constexpr UINT HeightEditId = 1660;
    static constexpr UINT WidthPercentSpinId = 1661;
    static constexpr UINT HeightPercentSpinId = 1662;
    static constexpr UINT WidthSpinId = 1663;
    static constexpr UINT HeightSpinId = 1664;
    static constexpr UINT PercentLabel1Id = 1665;
    static constexpr UINT UnitLabelId = 1666;
    static constexpr UINT PercentLabel2Id = 1667;
    static constexpr UINT SizeLabelId = 1668;
    static constexpr UINT PatternId = 1730;

    // One set of limits: sizes in the display unit, percents whole.
    struct Limits {
        float minWidth = 0.0f, maxWidth = 0.0f, minHeight = 0.0f, maxHeight = 0.0f;
        int minWidthPercent = 100, maxWidthPercent = 100, minHeightPercent = 100, maxHeightPercent = 100;
    };

    // Sizes and limits come from the host's selection at construction.
    explicit CNumSetSize(CWnd* parent = nullptr, INumericDialogHost* host = nullptr);
    ~CNumSetSize() override;

    BOOL OnInitDialog() override;
    // The scale factors of the present values, as Apply and the caller form them.
    void ScaleFactors(float* sx, float* sy) const;

    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    int m_nWidthPercent = 100;
    int m_nHeightPercent = 100;
    BOOL m_bProportional = FALSE;
    BOOL m_bPattern = FALSE;
    BOOL m_bPercentMode = FALSE;
    float m_fInitialWidth = 0.0f;
    float m_fInitialHeight = 0.0f;
    // The strings of the unit label, millimetres then inches, from the program's resources.
    UINT m_nUnitTextIds[2] = {841, 842};
    Limits m_Active;
    Limits m_Proportional;
    Limits m_Free;
    BOOL m_bRunning[4] = {FALSE, FALSE, FALSE, FALSE};
    // Which field the others follow: width, height, width percent, height percent.
    BOOL m_bEdited[4] = {FALSE, FALSE, FALSE, FALSE};
    float m_fPreviewSx = 1.0f;
    float m_fPreviewSy = 1.0f;
    BOOL m_bPreviewPattern = FALSE;
    int m_nUnit = 0;
    // TRUE while the host keeps commands of a preview.
    BOOL m_bPreviewShown = FALSE;
    // Each greyed control's tip says why.
    CGreyedTips m_Greyed;

    // The field from which the others are recalculated, then clamp-and-show.
    void Recalculate();
    void ClampAndShow();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnProportional();
    afx_msg void OnPattern();
    afx_msg void OnPercentMode();
    afx_msg void OnSizeMode();
    afx_msg void OnWidthChange();
    afx_msg void OnHeightChange();
    afx_msg void OnWidthPercentChange();
    afx_msg void OnHeightPercentChange();
    afx_msg void OnEditKillFocus();
    afx_msg void OnWidthSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnHeightSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnWidthPercentSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnHeightPercentSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnApply();
    DECLARE_MESSAGE_MAP()

private:
    void ComputeLimits();
    void SetUpSpins();
    void MarkEdited(int field);
    void SizeSpinDelta(int field, UINT editId, NMHDR* header, LRESULT* result);
    void PercentSpinDelta(int field, UINT editId, int minimum, int maximum, LRESULT* result);
    void TakeBackPreview();
    // Greyed, the control's tip says why (whyId, 0: none).
    void EnableItem(UINT id, BOOL enable, UINT whyId = 0);
    // Why the height percentage is greyed, when it is.
    UINT HeightPercentWhy() const;

    INumericDialogHost* m_pHost;
    INumericDialogHost m_NoHost;
    CSpinButtonCtrl m_Spins[4];
};
