// The pattern panels: the tile or motif a programmable fill or a motif stitch repeats, shown as a
// preview that opens the pattern browser, with the size it is sewn at (width and height with a
// linked-size box in expert mode, one slider for both in beginner mode).
// - CPatternBase: that fold group, the base of the programmable fill's panel as well;
// - CMotifPatternBase: a motif with its arrangement, offset, interval and pitch panels below, in
//   four variants (line motif, stippling motif, region motifs 1 and 2), one table row each;
// - CRegionStipplingMotif: the stippling motif behind its use box;
// - CSewAttrStatic: the preview, which passes the hint on as the mouse moves over it.
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"
#include "editor/ui/attributes/panels/PatternDrawing.h"

#include "editor/ui/controls/StaticOwnerDrawIcon.h"
#include "stitch/patterns/TilePat.h"

#include "editor/ui/controls/PaintedStatic.h"

#include <functional>
#include <span>
#include <vector>

class CSewAttrSet;
class CMotifArrange;
class CMotifOffset;
class CMotifInterval;
class CLineRunPitch;
class CRegionStepPitch;

// What a motif variant differs in: where it sits, its hints, its children and its attributes.
struct MotifVariantRow {
    const char* name;
    BOOL region;
    int motif; // 0 a line or the stippling motif, 1 and 2 the region motifs
    int hint, sizeHint;
    bool vertical;  // vertical offset and interval panels (the region motifs)
    int pitchUse;   // the run pitch's (line) or step pitch's (region) use; -1 none
    SewAttrField pattern, width, height, hArrange, vArrange, offset, vOffset, interval, vInterval;
};

namespace PatternPanels {
enum Variant { LineMotif, StipplingMotif, RegionMotif1, RegionMotif2 };
std::span<const MotifVariantRow> Variants();
const MotifVariantRow& VariantOf(BOOL region, int motif);

struct SizeRange {
    int min, max, decimals;
};
// The motif's sewn size: 2.0 to 100.0 mm, 0.08 to 3.94 in.
SizeRange MotifSizeRange(bool inch);
// A pattern's natural size shown: its size value in hundredths of a millimetre, in mm or inches.
float NaturalSize(int sizeValue, bool inch);
// After every motif browse: the size into the line motif's, region motif 1's, punched motif 1's,
// texts' and monograms' width and height fields, tenths of a millimetre and hundredths of an inch
// rounded half up (motif 2 and the stippling motif keep theirs).
void StoreMotifSizeDefaults(CSewAttrSet& set, int sizeValue);
// The size label: "w x h unit" with the width's decimals, or "--- x --- unit" while either size
// is mixed.
CString SizeLabel(float width, float height, int decimals, const CString& unit, bool defined);
} // namespace PatternPanels

class CSewAttrStatic : public CPaintedStatic {
    DECLARE_DYNAMIC(CSewAttrStatic)
public:
    CSewAttrStatic() = default;
    ~CSewAttrStatic() override = default;

protected:
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CPatternBase : public CAttrSewFoldBase {
    DECLARE_DYNAMIC(CPatternBase)
public:
    static constexpr int IDC_PREVIEW = 7011, IDC_HEIGHT = 7012, IDC_HEIGHT_SPIN = 7013, IDC_HEIGHT_UNIT = 7014,
                         IDC_WIDTH = 7015, IDC_WIDTH_SPIN = 7016, IDC_WIDTH_UNIT = 7017, IDC_LINKED = 9352;
    static constexpr UINT kSliderLeftIcon = 7109, kSliderRightIcon = 7110;

    // The attributes the panel shows: its pattern, width and height.
    struct Fields {
        SewAttrField pattern, width, height;
    };

    CPatternBase(BOOL region, UINT templateId, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void ApplyDisplayMode() override;
    void RecalcLayout() override;
    void ShowEdit(int nCmdShow) override;
    void ShowSlider(int nCmdShow) override;
    virtual void SelectSizeHint() {}
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;
    BOOL PushPattern(SewAttrField field, const CTilePat& pattern, int* defined) override;
    BOOL PullPattern(SewAttrField field, CTilePat& pattern) override;

    void SetPattern(const CTilePat& pattern, int* defined);
    const CTilePat& GetPattern() const { return m_pattern; }
    void SetPatternWidth(float value, int* defined);
    void SetPatternHeight(float value, int* defined);
    float GetPatternWidth() const { return m_fWidth; }
    float GetPatternHeight() const { return m_fHeight; }
    void SetSizeRange(int min, int max, int decimals);
    void UpdateLinkedHeight();
    // Repaints the preview at once; the preview's paint draws the pattern (PaintPreview).
    void DrawPreview();
    void PaintPreview(CDC* dc);
    void BrowsePattern(int mode);
    void ShowPatternControls(int nCmdShow);
    void SyncSlider();
    void UpdateSizeLabel();
    void DrawSliderIcons();
    void DrawSizeArrows(CDC* dc);
    BOOL IsLinked() const;

    // The pattern browser: it gets the pattern and the mode (0 fill patterns, 1 motifs) and
    // answers IDOK with the one chosen. The tile browser of the pane unless another is given.
    using BrowseRunner = std::function<INT_PTR(CWnd* owner, CTilePat& pattern, int mode)>;
    BrowseRunner m_RunBrowser;

    CFloatEdit m_editWidth, m_editHeight;
    CFloatSpinButtonCtrl m_spinWidth, m_spinHeight;
    CSewAttrStatic m_preview;
    CSliderCtrl m_slider;
    CStaticOwnerDrawIcon m_iconLeft, m_iconRight;
    CTilePat m_pattern;
    BOOL m_bRegion;
    float m_fWidth = 0.0f, m_fHeight = 0.0f;
    int* m_pPatternDefined = nullptr;
    int* m_pWidthDefined = nullptr;
    int* m_pHeightDefined = nullptr;
    CButton m_checkLinked;
    Fields m_Fields{};
    bool m_bHasFields = false;
    // Area pieces drawn by the last preview (for the tests: none for a pattern of lines).
    int m_nAreasDrawn = 0;

protected:
    afx_msg void OnWidthChange();
    afx_msg void OnHeightChange();
    afx_msg void OnSizeSetFocus();
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnPaint();
    afx_msg void OnLinkSizeClicked();
    DECLARE_MESSAGE_MAP()

    void ShowSize(CFloatEdit& edit, float value, int*& kept, int* defined);
    void MoveDefaultButton(int x, int y);
};

class CMotifPatternBase : public CPatternBase {
    DECLARE_DYNAMIC(CMotifPatternBase)
public:
    enum { IDD = 7008 };
    CMotifPatternBase(BOOL region, int motif, CWnd* parent);

    BOOL OnInitDialog() override;
    void ApplyUnit() override;
    int HintId() const override { return m_Row.hint; }
    void SelectSizeHint() override;

    void SetCaption(UINT stringId);
    void SetHArrange(int value, int* defined);
    void SetVArrange(int value, int* defined);
    void SetRunPitch(float value, int* defined);
    float GetRunPitch() const;
    void SetFolded(BOOL folded);
    void RestoreDefault();
    void OnBrowse();
    const MotifVariantRow& TableRow() const { return m_Row; }

    int m_nMotif;
    CMotifArrange* m_pHArrange = nullptr;
    CMotifArrange* m_pVArrange = nullptr;
    CMotifOffset* m_pOffset = nullptr;
    CMotifOffset* m_pVOffset = nullptr;
    CMotifInterval* m_pInterval = nullptr;
    CMotifInterval* m_pVInterval = nullptr;
    CLineRunPitch* m_pRunPitch = nullptr;
    CRegionStepPitch* m_pStepPitch = nullptr;

protected:
    afx_msg void OnDefaultButton() { RestoreDefault(); }
    afx_msg void OnBrowseClicked() { OnBrowse(); }
    DECLARE_MESSAGE_MAP()

    const MotifVariantRow& m_Row;
};

class CRegionStipplingMotif : public CAttrSewFoldBase {
    DECLARE_DYNAMIC(CRegionStipplingMotif)
public:
    enum { IDD = 7148 };
    static constexpr int IDC_USE = 7038;
    explicit CRegionStipplingMotif(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void RecalcLayout() override;
    int HintId() const override { return 90; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetUseMotif(BOOL use, int* defined);
    BOOL GetUseMotif() const;
    void EnableMotif(BOOL use);

    CButton m_checkUse;
    CMotifPatternBase* m_pMotifPattern = nullptr;
    int* m_pUseDefined = nullptr;

protected:
    afx_msg void OnUseMotifClicked();
    DECLARE_MESSAGE_MAP()
};
