// The feathered edges of punched satins and fills: a fold group with one panel per edge (top,
// bottom), each with its use box, a preview of the edge's feather pattern that opens the feather
// browser, and the longest feather as a length with its spin and default button.
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"

#include "editor/ui/controls/PaintedStatic.h"
#include "stitch/patterns/FeatherPat.h"

#include <functional>
#include <span>

namespace RegionFeatherPanels {

// What the two edges differ in.
struct EdgeRow {
    BOOL top;
    int hint;       // the panel's
    int lengthHint; // the length edit's
    UINT useText;   // the use box's string
    SewAttrField use, pattern, maxLength;
    const char* mmKey;   // the stored longest feather, tenths of a millimetre
    const char* inchKey; // and hundredths of an inch
};
std::span<const EdgeRow> Rows();
const EdgeRow& RowOf(BOOL top);

struct LengthRange {
    int min, max, decimals;
    UINT unitString;
};
const LengthRange& MaxLengthRange(bool inch);

// One line of the preview for value index i of a pattern, in the preview's client coordinates
// (right and bottom already one in from the edge, top 0): enabled it reaches value percent in
// from the edge it stands on (the bottom for the top edge), disabled it is full height.
struct PreviewLine {
    int x, y0, y1;
};
PreviewLine PreviewLineOf(int index, int value, BOOL top, BOOL enabled, int topY, int bottom);

} // namespace RegionFeatherPanels

class CRegionFeatherTB : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CRegionFeatherTB)
public:
    enum { IDD = 7037 };
    static constexpr int IDC_USE = 7038, IDC_PREVIEW = 7011;
    static constexpr int kPreviewWidth = 96;

    CRegionFeatherTB(BOOL top, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void ApplyUnit() override;
    int HintId() const override { return m_Row.hint; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetUseFeather(BOOL use, int* defined);
    BOOL GetUseFeather() const;
    void SetPattern(const CFeatherPat& pattern, int* defined);
    const CFeatherPat& GetPattern() const { return m_pattern; }
    void SetMaxLength(float length, int* defined);
    float GetMaxLength() const { return m_editMaxLen.GetValue(); }
    // Draws the preview again at once; its own paint draws the pattern (PaintPatternPreview).
    void DrawPatternPreview();
    void PaintPatternPreview(CDC* dc);
    void EnableFeatherControls(BOOL enable);
    void OnBrowse();
    void RestoreDefault();

    // The feather browser: it gets a copy of the pattern and the edge, and answers IDOK when the
    // user chose one. The feather pattern browser unless another is given.
    using BrowseRunner = std::function<INT_PTR(CWnd* owner, CFeatherPat& pattern, BOOL top)>;
    BrowseRunner m_RunBrowser;

    CButton m_checkUse;
    CFloatEdit m_editMaxLen;
    CFloatSpinButtonCtrl m_spinMaxLen;
    CPaintedStatic m_preview;
    BOOL m_bTop;
    CFeatherPat m_pattern;
    int* m_pUseDefined = nullptr;
    int* m_pPatternDefined = nullptr;
    int* m_pMaxLenDefined = nullptr;

protected:
    afx_msg void OnUseClicked();
    afx_msg void OnBrowseClicked() { OnBrowse(); }
    afx_msg void OnDefaultButton() { RestoreDefault(); }
    afx_msg void OnMaxLengthChange();
    afx_msg void OnMaxLengthSetFocus();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    const RegionFeatherPanels::EdgeRow& m_Row;
};

class CRegionFeather : public CAttrSewFoldBase {
    DECLARE_DYNAMIC(CRegionFeather)
public:
    enum { IDD = 7036 };
    explicit CRegionFeather(CWnd* parent);

    BOOL OnInitDialog() override;
    void RecalcLayout() override;

    void SetUseTopFeather(BOOL use, int* defined) { m_pTop->SetUseFeather(use, defined); }
    void SetUseBottomFeather(BOOL use, int* defined) { m_pBottom->SetUseFeather(use, defined); }
    void SetTopPattern(const CFeatherPat* pattern, int* defined);
    void SetBottomPattern(const CFeatherPat* pattern, int* defined);
    void SetTopMaxLength(float length, int* defined) { m_pTop->SetMaxLength(length, defined); }
    void SetBottomMaxLength(float length, int* defined) { m_pBottom->SetMaxLength(length, defined); }
    // The browser both edges open.
    void SetBrowseRunner(const CRegionFeatherTB::BrowseRunner& runner);

    CRegionFeatherTB* m_pTop = nullptr;
    CRegionFeatherTB* m_pBottom = nullptr;
    int m_nFullHeight = 0;
};
