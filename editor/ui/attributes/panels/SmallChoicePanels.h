// The small choice panels: half stitches on or off (for lines and for regions), the zigzag's
// sharp-corner handling, the running route of a region, the E and V stitches' arrangement, and
// the turning type of a region's fill blocks (its first button stands for 1).
// Each is one table row: layout, buttons with the values they stand for and their pictures,
// attribute and hints. A button panel notifies the pane only when the shown value changes; a
// cleared defined flag shows nothing chosen and reads -1.
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"

#include <span>

struct SmallChoiceRow {
    const char* name;
    UINT templateId;
    BOOL region;        // drawn on the region panels' background
    int controls[3];    // a check box, or the picture buttons; 0 where none
    int values[3];      // what each picture button stands for
    UINT icons[3];      // the buttons' pictures (the E/V arrangement: for an E stitch)
    UINT otherIcons[2]; // the E/V arrangement's pictures for a V stitch
    int hint;           // -1: hovering leaves the hint, a click shows clickHint
    int otherHint;      // the E/V arrangement's hint for a V stitch
    int clickHint;
    SewAttrField field;
};

namespace SmallChoicePanels {
enum Index { LineHalfStitch, RegionHalfStitch, SharpCorner, RunningRoute, EVArrange, TurningType };
std::span<const SmallChoiceRow> Rows();
} // namespace SmallChoicePanels

class CSmallChoicePanel : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CSmallChoicePanel)
public:
    CSmallChoicePanel(const SmallChoiceRow& row, CWnd* parent);

    BOOL OnInitDialog() override;
    int HintId() const override { return m_Row.hint; }
    void SelectHint() override;
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    int ButtonCount() const;
    bool IsCheckBox() const { return ButtonCount() == 1; }
    // Button panels: the value's button checked; a notice when it differs from the last shown.
    // The half-stitch box: checked for a non-zero value with the flag set, no notice.
    void SetValue(int value, int* defined);
    // The first checked button's value, -1 when none; the box: checked or not.
    int GetValue() const;
    const SmallChoiceRow& TableRow() const { return m_Row; }

    int* m_pDefined = nullptr;
    int m_nLast = -1;

protected:
    afx_msg void OnButton(UINT id);
    afx_msg void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()

    // After the controls followed the enable state.
    virtual void AfterEnable(BOOL) {}
    virtual void AfterSetValue() {}
    void SetButtonIcons(const UINT* icons);

    const SmallChoiceRow& m_Row;
};

class CHalfStitchBase : public CSmallChoicePanel {
public:
    CHalfStitchBase(BOOL region, CWnd* parent);
    BOOL m_bRegion;
};

class CSharpCornerType : public CSmallChoicePanel {
public:
    explicit CSharpCornerType(CWnd* parent);
};

class CRunningRouteType : public CSmallChoicePanel {
public:
    explicit CRunningRouteType(CWnd* parent);
    BOOL OnInitDialog() override;
    // The first route offered or not; taken away while chosen, the second is chosen (notified).
    void EnableFirstChoice(BOOL enable);

protected:
    void AfterEnable(BOOL enable) override;
};

class CRegionTurningType : public CSmallChoicePanel {
public:
    explicit CRegionTurningType(CWnd* parent);
};

class CEVArrange : public CSmallChoicePanel {
public:
    // kind: the parent's E/V kind when the parent is no E/V group (1 V, else E).
    explicit CEVArrange(CWnd* parent, int kind = 0);
    int HintId() const override;
    // 1 for a V stitch, else E: the parent group's kind.
    int ParentKind() const;
    void RefreshIcons();

protected:
    void AfterSetValue() override { RefreshIcons(); }

private:
    int m_nFallbackKind;
};
