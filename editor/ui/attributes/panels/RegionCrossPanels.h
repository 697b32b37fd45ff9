// The cross stitch panels: the size of one cross, entered as a length or as a count of crosses per
// inch (the two kept in step), and how many times each cross is sewn. The size panel looks like a
// numeric panel but carries a second entry mode, so it stands on the panel base directly.
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"

#include "editor/ui/controls/StaticOwnerDrawIcon.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/SpinButtonCtrl.h"

#include <span>

namespace RegionCrossPanels {

// The size's range and unit in one unit system.
struct SizeRange {
    int min, max, decimals;
    UINT unitString;
};
const SizeRange& SizeRangeOf(bool inch);

// The counts per inch of a 5.0 mm and of a 1.5 mm cross.
int CountMin();
int CountMax();
// Crosses per inch for a size shown in the unit; 0 when the size gives none (0 or less).
int CountFromSize(float size, bool inch);
// The size of a count, held to the unit's size range; only for a count within CountMin..CountMax.
float SizeFromCount(int count, bool inch);

// The times a cross is sewn by list item: 2, 4 and 6, with the strings of the items.
struct TimesItem {
    int times;
    UINT stringId;
};
std::span<const TimesItem> TimesItems();
// The item of a times value, -1 for any other value; the times of an item, -1 for none.
int TimesIndex(int times);
int TimesOfIndex(int index);

} // namespace RegionCrossPanels

class CRegionCrossSize : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CRegionCrossSize)
public:
    enum { IDD = 7029 };
    static constexpr int IDC_COUNT = 7030, IDC_COUNT_SPIN = 7031, IDC_COUNT_LABEL = 7032,
                         IDC_SIZE_MODE = 7033, IDC_COUNT_MODE = 7034;
    static constexpr UINT kSmallIcon = 7107, kLargeIcon = 7108;

    explicit CRegionCrossSize(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void ApplyDisplayMode() override;
    void ApplyUnit() override;
    void RecalcLayout() override;
    void ShowEdit(int nCmdShow) override;
    void ShowSlider(int nCmdShow) override;
    int HintId() const override { return 69; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetSize(float size, int* defined);
    float GetSize() const { return m_editSize.GetValue(); }
    void UpdateCountFromSize();
    void SyncSlider(float size);
    void UpdateValueLabel();
    void RestoreDefault();

    CButton m_radioSize;
    CButton m_radioCount;
    CFloatEdit m_editSize;
    CFloatSpinButtonCtrl m_spinSize;
    CEdit2 m_editCount;
    CSpinButtonCtrl m_spinCount;
    CSliderCtrl m_slider;
    CStaticOwnerDrawIcon m_EndIcons[2];
    int* m_pDefined = nullptr;
    CRect m_DefaultButtonRect;
    int m_nCount = 0;
    int m_nCountMin = 5;
    int m_nCountMax = 17;
    BOOL m_bSizeMode = TRUE;

protected:
    void EnableSizeControls(BOOL enable);
    void EnableCountControls(BOOL enable);
    void WriteCount(const CString& text);

    afx_msg void OnSizeModeClicked();
    afx_msg void OnCountModeClicked();
    afx_msg void OnSizeChange();
    afx_msg void OnCountChange();
    afx_msg void OnEditSetFocus();
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnPaint();
    afx_msg void OnDefaultButton() { RestoreDefault(); }
    DECLARE_MESSAGE_MAP()

    // Set while the panel writes the count itself, so that the count's own change handler does
    // not write the size back rounded.
    bool m_bWritingCount = false;
};

class CRegionCrossTimes : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CRegionCrossTimes)
public:
    enum { IDD = 7035 };
    static constexpr int IDC_LIST = 7019;

    explicit CRegionCrossTimes(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    int HintId() const override { return 70; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetTimes(int times, int* defined);
    int GetTimes() const;

    CComboBox m_combo;
    int* m_pDefined = nullptr;
    int m_nLastIndex = -1;

protected:
    afx_msg void OnSelChange();
    afx_msg void OnListHint();
    DECLARE_MESSAGE_MAP()
};
