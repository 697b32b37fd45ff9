// The children of a motif pattern panel that place the motif's copies: how each copy is turned
// (CMotifArrange: three picture buttons, horizontal or vertical), the offset of the motif rows
// (CMotifOffset) and the interval between the copies (CMotifInterval), along the line or across.
// They take the motif number and the attributes from their motif panel's variant row; captions,
// pictures and hints are a table by panel, direction and motif.
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"

#include "editor/ui/controls/StaticOwnerDrawIcon.h"

#include <span>

struct MotifVariantRow;

namespace MotifArrangePanels {

enum class Kind { Arrange, Offset, Interval };

struct TextRow {
    Kind kind;
    int direction;    // 0 horizontal (along the line), 1 vertical
    int motif;        // 0 a line or the stippling motif, 1 and 2 the region motifs; -1 any
    UINT caption;
    UINT icons[3];    // the arrangement's buttons, or the illustration
    int hint, lineHint; // lineHint: a line motif's (motif 0 without the region flag)
};
std::span<const TextRow> Rows();
// The row of a panel; null when the table has none (a vertical offset of a line motif).
const TextRow* RowOf(Kind kind, int direction, int motif);
int HintOf(Kind kind, int direction, int motif, BOOL region);

// The stored-set stem the default button reads: by target class, the motif number, the region
// flag and the direction; null where there is none.
const char* DefaultStem(Kind kind, int target, BOOL monogram, int motif, BOOL region, int direction);

struct SpacingRange {
    int min, max, decimals;
    UINT unit;
};
// Offsets and intervals: -100.0 to 100.0 mm, -3.94 to 3.94 in.
const SpacingRange& SpacingRangeOf(bool inch);

} // namespace MotifArrangePanels

class CMotifArrange : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CMotifArrange)
public:
    enum { IDD = 7018 };
    static constexpr int IDC_FIRST = 7123;

    CMotifArrange(BOOL region, int direction, CWnd* parent);

    BOOL OnInitDialog() override;
    void ApplyDisplayMode() override;
    int HintId() const override;
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetValue(int value, int* defined);
    int GetValue() const;
    int Motif() const;
    SewAttrField Field() const;

    int m_nDirection;
    int* m_pDefined = nullptr;
    int m_nLast = -1;
    BOOL m_bRegion;

protected:
    afx_msg void OnButton(UINT id);
    DECLARE_MESSAGE_MAP()
};

// The offset and the interval: one layout and behaviour.
class CMotifSpacing : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CMotifSpacing)
public:
    static constexpr int IDC_ICON = 4144;

    CMotifSpacing(MotifArrangePanels::Kind kind, BOOL region, int direction, UINT templateId, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void ApplyUnit() override;
    int HintId() const override;
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetValue(float value, int* defined);
    float GetValue() const { return m_edit.GetValue(); }
    void RestoreDefault();
    int Motif() const;
    SewAttrField Field() const;

    CFloatEdit m_edit;
    CFloatSpinButtonCtrl m_spin;
    CStaticOwnerDrawIcon m_icon;
    MotifArrangePanels::Kind m_Kind;
    int m_nDirection;
    int* m_pDefined = nullptr;
    BOOL m_bRegion;

protected:
    afx_msg void OnEditChange();
    afx_msg void OnEditSetFocus();
    afx_msg void OnDefaultButton() { RestoreDefault(); }
    DECLARE_MESSAGE_MAP()
};

class CMotifOffset : public CMotifSpacing {
public:
    enum { IDD = 4198 };
    CMotifOffset(BOOL region, int direction, CWnd* parent);
};

class CMotifInterval : public CMotifSpacing {
public:
    enum { IDD = 4143 };
    CMotifInterval(BOOL region, int direction, CWnd* parent);
};
