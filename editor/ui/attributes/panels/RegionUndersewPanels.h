// The underlay sewn below a region: a use box, the underlay type's picture buttons and a density
// list. Shapes choose between two types; texts and punched objects between five, whose third and
// fourth buttons stand for 3 and 2, and for them the density applies only to types above 0. One
// table row per panel. A cleared defined flag shows nothing chosen; a choice notifies the pane at
// once, and only when it changes what is shown.
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"

#include <span>

struct UndersewRow {
    const char* name;
    UINT templateId;
    int buttons[5]; // 0 where the panel has none
    int values[5];  // what each button stands for
    UINT icons[5];
    int hint;
    SewAttrField typeField;
    // Texts and punched objects: the density follows the type (none for type 0), and no checked
    // button reads -1 (shapes read 1).
    bool densityByType;
};

namespace RegionUndersewPanels {
enum Index { Shape, Punch };
std::span<const UndersewRow> Rows();
inline constexpr UINT kDensityItems[3] = {9167, 9168, 9169};
} // namespace RegionUndersewPanels

class CUndersewPanel : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CUndersewPanel)
public:
    static constexpr int IDC_USE = 9153, IDC_DENSITY = 7019;

    CUndersewPanel(const UndersewRow& row, CWnd* parent);

    BOOL OnInitDialog() override;
    void ApplyDisplayMode() override;
    void RecalcLayout() override;
    int HintId() const override { return m_Row.hint; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetUse(BOOL use, int* defined);
    BOOL GetUse() const;
    void SetType(int value, int* defined);
    int GetType() const;
    void SetDensity(int value, int* defined);
    int GetDensity() const;
    int ButtonCount() const;
    const UndersewRow& TableRow() const { return m_Row; }

    int* m_pUseDefined = nullptr;
    int* m_pTypeDefined = nullptr;
    int* m_pDensityDefined = nullptr;
    int m_nLastType = -1;
    int m_nLastDensity = -1;

protected:
    afx_msg void OnUseClicked();
    afx_msg void OnTypeButton(UINT id);
    afx_msg void OnDensityChange();
    DECLARE_MESSAGE_MAP()

    void EnableTypeButtons(BOOL enable);
    void EnableDensity(BOOL enable);

    const UndersewRow& m_Row;
};

class CRegionUndersew : public CUndersewPanel {
public:
    enum { IDD = 9151 };
    explicit CRegionUndersew(CWnd* parent);
};

class CPunchUndersew : public CUndersewPanel {
public:
    enum { IDD = 9152 };
    explicit CPunchUndersew(CWnd* parent);
};
