// The line stitch's choice panels: the undersew and cut-rest check boxes, the start/end and
// cut-needle radio pairs, the stem type's two picture buttons and the candlewicking density list.
// Each is one table row: layout, controls and the values they stand for, attribute and hint. A
// mixed selection shows nothing chosen and reads -1 (the check boxes read their state).
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"

#include <span>

struct LineChoiceRow {
    enum class Kind { Check, Radios, PictureButtons, List };
    const char* name;
    Kind kind;
    UINT templateId;
    int controls[3]; // the buttons, or the list; 0 where there is none
    int values[3];   // what each button stands for; a check box: its value when checked, then clear
    UINT items[3];   // the list's item strings
    SewAttrField field;
    int hint;
    bool detectsChange; // notifies only when the shown value changes
    UINT icons[2];      // the picture buttons' icons
};

namespace LineChoicePanels {
enum Index {
    Undersew,
    MotifStartEnd,
    StemStartEnd,
    CandleStartEnd,
    StemType,
    CandleDensity,
    CutRest,
    CutNeedle
};
std::span<const LineChoiceRow> Rows();
} // namespace LineChoicePanels

class CLineChoicePanel : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CLineChoicePanel)
public:
    static constexpr int IDC_LIST = 7019;

    CLineChoicePanel(const LineChoiceRow& row, CWnd* parent);

    BOOL OnInitDialog() override;
    int HintId() const override { return m_Row.hint; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetValue(int value, int* defined);
    int GetValue() const;
    const LineChoiceRow& TableRow() const { return m_Row; }

    int* m_pDefined = nullptr;
    int m_nShown = -1;

protected:
    afx_msg void OnButton(UINT id);
    afx_msg void OnListChange();
    afx_msg void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()

private:
    void ShowInControls(int value);

    const LineChoiceRow& m_Row;
};

class CLineUndersew : public CLineChoicePanel {
public:
    explicit CLineUndersew(CWnd* parent);
};
class CLineStartEnd : public CLineChoicePanel {
public:
    // 0 the motif line's, 1 the stem stitch's, 2 candlewicking's.
    CLineStartEnd(CWnd* parent, int variant);
};
class CLineStemType : public CLineChoicePanel {
public:
    explicit CLineStemType(CWnd* parent);
};
class CLineCandleDensity : public CLineChoicePanel {
public:
    explicit CLineCandleDensity(CWnd* parent);
};
class CLineCutRest : public CLineChoicePanel {
public:
    explicit CLineCutRest(CWnd* parent);
};
class CLineCutNeedle : public CLineChoicePanel {
public:
    explicit CLineCutNeedle(CWnd* parent);
};
