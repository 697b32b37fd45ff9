// The region panels that edit an angle in whole degrees with a dial: the fill direction (with
// its direction type), the net fill direction, the pattern direction (of the programmable fill's
// tile or of the region motif) and the piping direction. One layout and behaviour: an integer
// edit with a spin that goes round 0 to 359, the dial, the caption, the default button, and in
// beginner mode a label with the angle and its unit. A table row says what each differs in.
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"
#include "editor/ui/attributes/panels/DegreeControl.h"

#include "editor/ui/controls/RotateSpinButtonCtrl.h"

#include <span>

struct RegionDirectionRow {
    const char* name;
    UINT templateId;
    SewAttrField field;
    int dialStyle;
    int hint;
    bool label; // a beginner-mode value label
    // The stored angle for shapes, texts, monograms and punched objects.
    const char* keys[4];
};

namespace RegionDirectionPanels {
enum Index { Fill, NetFill, TileDirection, MotifDirection, Piping };
std::span<const RegionDirectionRow> Rows();
// An angle as validation leaves it: the remainder of 360, made positive.
int NormalAngle(int degrees);
} // namespace RegionDirectionPanels

class CRegionDirectionBase : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CRegionDirectionBase)
public:
    static constexpr int IDC_DIAL_PLACE = 1677, IDC_DIAL = 7039;
    static constexpr UINT IDS_DEGREES = 845;

    CRegionDirectionBase(const RegionDirectionRow& row, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void ApplyDisplayMode() override;
    void ShowEdit(int nCmdShow) override;
    void ShowSlider(int nCmdShow) override;
    int HintId() const override { return m_Row.hint; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetAngle(int degrees, int* defined);
    int GetAngle() const { return m_nAngle; }
    void RestoreDefault();
    const RegionDirectionRow& TableRow() const { return m_Row; }

    CEdit2 m_editAngle;
    CRotateSpinButtonCtrl m_spinAngle;
    CDegreeControl m_dial;
    int m_nAngle = 0;
    int* m_pAngleDefined = nullptr;

protected:
    void ShowAngle(int degrees);
    void WriteLabel(bool defined);
    // Whether the beginner label shows now (the fill direction's only for type 0).
    virtual bool LabelShown() const { return m_Row.label; }

    afx_msg void OnAngleChange();
    afx_msg void OnAngleSetFocus();
    afx_msg LRESULT OnDialChanged(WPARAM, LPARAM);
    afx_msg void OnDefaultButton() { RestoreDefault(); }
    DECLARE_MESSAGE_MAP()

    const RegionDirectionRow& m_Row;
};

class CRegionDirection : public CRegionDirectionBase {
    DECLARE_DYNAMIC(CRegionDirection)
public:
    static constexpr int IDC_TYPE0 = 7025, IDC_TYPE1 = 7026;
    explicit CRegionDirection(CWnd* parent);

    int HintId() const override { return GetDirectionType() == 0 ? 38 : 37; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetDirectionType(int type, int* defined);
    int GetDirectionType() const;
    void EnableAngleControls(BOOL enable);

    int* m_pTypeDefined = nullptr;
    int m_nLastType = -1;

protected:
    bool LabelShown() const override { return GetDirectionType() == 0; }
    afx_msg void OnType0Clicked() { OnTypeClicked(0); }
    afx_msg void OnType1Clicked() { OnTypeClicked(1); }
    void OnTypeClicked(int type);
    DECLARE_MESSAGE_MAP()
};

class CRegionNetFillDirection : public CRegionDirectionBase {
public:
    explicit CRegionNetFillDirection(CWnd* parent);
};

class CRegionPatternDirection : public CRegionDirectionBase {
public:
    // 0 the programmable fill's tile direction, 1 the region motif's direction.
    CRegionPatternDirection(int use, CWnd* parent);
    // Always the edit and the dial, in both modes.
    void ApplyDisplayMode() override {}
    int m_nUse;
};

class CRegionPipingDirection : public CRegionDirectionBase {
public:
    explicit CRegionPipingDirection(CWnd* parent);
};
