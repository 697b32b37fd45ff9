// CTextConnectionPoint: the connection point type of texts, one of three radio buttons; the line
// root holds the line variant, the region root the region variant. A click on another type
// applies at once.
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"

class CTextConnectionPoint : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CTextConnectionPoint)
public:
    enum { IDD = 7080 };
    static constexpr int IDC_TYPE0 = 7081, IDC_TYPE1 = 7082, IDC_TYPE2 = 7083;

    CTextConnectionPoint(CWnd* parent, BOOL regionVariant);

    BOOL OnInitDialog() override;
    int HintId() const override { return m_bRegionVariant ? 97 : 31; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetValue(int type, int* defined);
    int GetValue() const;
    void OnTypeClicked(int type);

    int* m_pDefined = nullptr;
    BOOL m_bRegionVariant;
    // Starts at "none chosen": the first value shown always counts as a change.
    int m_nShownType = -1;

protected:
    SewAttrField Field() const {
        return m_bRegionVariant ? SewAttrField::RegionConnectionPointType
                                : SewAttrField::LineConnectionPointType;
    }
    afx_msg void OnType0() { OnTypeClicked(0); }
    afx_msg void OnType1() { OnTypeClicked(1); }
    afx_msg void OnType2() { OnTypeClicked(2); }
    afx_msg void EnableControls(BOOL enable);
    DECLARE_MESSAGE_MAP()
};
