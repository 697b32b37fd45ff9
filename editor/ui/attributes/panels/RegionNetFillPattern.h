// The net fill's pattern: one of three nets, chosen with three picture buttons.
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"

#include "platform/ui/controls/MFCButton.h"

#include <span>

namespace RegionNetFillPattern {
// The buttons by pattern value, with the pictures they show.
struct Choice {
    int pattern;
    int buttonId;
    UINT bitmapId;
};
std::span<const Choice> Choices();
} // namespace RegionNetFillPattern

class CRegionNetFillPattern : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CRegionNetFillPattern)
public:
    enum { IDD = 7169 };
    explicit CRegionNetFillPattern(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    int HintId() const override { return 98; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetPattern(int pattern, int* defined);
    int GetPattern() const;

    CMFCButton m_Buttons[3];
    int* m_pDefined = nullptr;
    int m_nLastPattern = -1;

protected:
    void OnPatternClicked(int pattern);
    afx_msg void OnPattern0Clicked() { OnPatternClicked(0); }
    afx_msg void OnPattern1Clicked() { OnPatternClicked(1); }
    afx_msg void OnPattern2Clicked() { OnPatternClicked(2); }
    DECLARE_MESSAGE_MAP()
};
