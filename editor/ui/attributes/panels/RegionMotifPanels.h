// The motif region kind: CRegionMotif, a group with a list of the motifs used (motif 1, motif 2
// or both), the two motif pattern panels, the motif direction (shapes only), the row offset and
// the run pitch; and CRegionPipingMotif, piping sewn as a motif, a use box over a CRegionMotif of
// its own. The list folds the motif panels it does not use.
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"

class CMotifPatternBase;
class CRegionPatternDirection;
class CRegionMotifRowOffset;
class CRegionMotifRunPitch;
class CTilePat;

class CRegionMotif : public CAttrSewFoldBase {
    DECLARE_DYNAMIC(CRegionMotif)
public:
    enum { IDD = 7021 };
    static constexpr int IDC_USE_LIST = 7019;
    static constexpr UINT kUseItems[3] = {5042, 5043, 5044};

    // path: shapes (the direction panel shows); punched objects and the piping's motif not.
    CRegionMotif(CWnd* parent, BOOL path);

    BOOL OnInitDialog() override;
    void ApplyDisplayMode() override;
    void RecalcLayout() override;
    int HintId() const override { return 47; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetUseMotifs(BOOL use1, BOOL use2, int* defined1, int* defined2);
    BOOL GetUseMotif1() const;
    BOOL GetUseMotif2() const;
    void SetMotif1Pattern(const CTilePat& pattern, int* defined);
    void SetMotif2Pattern(const CTilePat& pattern, int* defined);
    void SetDirection(int degrees, int* defined);
    void SetRunPitch(float value, int* defined);
    void UpdateMotifFolds(int index);
    // The root switches between shapes and punched objects before it lays the group out again.
    void SetPathMode(BOOL path) { m_bPath = path; }

    CMotifPatternBase* m_pMotif1 = nullptr;
    CMotifPatternBase* m_pMotif2 = nullptr;
    CRegionPatternDirection* m_pDirection = nullptr;
    CRegionMotifRowOffset* m_pRowOffset = nullptr;
    CRegionMotifRunPitch* m_pRunPitch = nullptr;
    BOOL m_bPath;
    int* m_pUse1Defined = nullptr;
    int* m_pUse2Defined = nullptr;
    int m_nLastIndex = -1;

protected:
    afx_msg void OnSelChange();
    afx_msg void OnListFocus();
    DECLARE_MESSAGE_MAP()

    int SelectedIndex() const;
    // The first use pushed waits for the second: the list shows both at once.
    int m_nPushedUse1 = 0;
    int* m_pPushedUse1Defined = nullptr;
};

class CRegionPipingMotif : public CAttrSewFoldBase {
    DECLARE_DYNAMIC(CRegionPipingMotif)
public:
    enum { IDD = 7148 };
    static constexpr int IDC_USE = 7038;
    explicit CRegionPipingMotif(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void RecalcLayout() override;
    int HintId() const override { return 47; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetUseMotif(BOOL use, int* defined);
    BOOL GetUseMotif() const;
    void EnableMotif(BOOL use);

    CButton m_checkUse;
    CRegionMotif* m_pMotif = nullptr;
    int* m_pUseDefined = nullptr;

protected:
    afx_msg void OnUseClicked();
    DECLARE_MESSAGE_MAP()
};
