#include "editor/ui/attributes/panels/TextConnectionPoint.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

IMPLEMENT_DYNAMIC(CTextConnectionPoint, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CTextConnectionPoint, CAttrBaseDialog)
ON_BN_CLICKED(CTextConnectionPoint::IDC_TYPE0, &CTextConnectionPoint::OnType0)
ON_BN_CLICKED(CTextConnectionPoint::IDC_TYPE1, &CTextConnectionPoint::OnType1)
ON_BN_CLICKED(CTextConnectionPoint::IDC_TYPE2, &CTextConnectionPoint::OnType2)
ON_WM_ENABLE()
END_MESSAGE_MAP()

CTextConnectionPoint::CTextConnectionPoint(CWnd* parent, BOOL regionVariant)
    : CAttrBaseDialog(regionVariant, IDD, parent), m_bRegionVariant(regionVariant) {
    CreatePanel();
}

BOOL CTextConnectionPoint::OnInitDialog() {
    CAttrBaseDialog::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 0);
    return TRUE;
}

void CTextConnectionPoint::SetValue(int type, int* defined) {
    if (defined) {
        m_pDefined = defined;
        if (*defined == 0)
            type = -1;
    }
    const int ids[] = {IDC_TYPE0, IDC_TYPE1, IDC_TYPE2};
    for (int i = 0; i < 3; ++i)
        if (GetDlgItem(ids[i]))
            CheckDlgButton(ids[i], type == i ? BST_CHECKED : BST_UNCHECKED);
    if (type != m_nShownType) {
        NotifyChange(FALSE);
        m_nShownType = type;
    } else {
        RepaintPane();
    }
}

int CTextConnectionPoint::GetValue() const {
    const int ids[] = {IDC_TYPE0, IDC_TYPE1, IDC_TYPE2};
    int found = -1, count = 0;
    for (int i = 0; i < 3; ++i)
        if (GetDlgItem(ids[i]) && IsDlgButtonChecked(ids[i])) {
            found = i;
            ++count;
        }
    return count == 1 ? found : -1;
}

void CTextConnectionPoint::OnTypeClicked(int type) {
    if (m_pDefined)
        *m_pDefined = 1;
    SelectHint();
    SetValue(type, nullptr);
}

void CTextConnectionPoint::EnableControls(BOOL enable) {
    for (int id : {IDC_CAPTION, IDC_TYPE0, IDC_TYPE1, IDC_TYPE2})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(enable);
}

BOOL CTextConnectionPoint::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (field != Field())
        return FALSE;
    SetValue(value.number, defined);
    return TRUE;
}

BOOL CTextConnectionPoint::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field != Field())
        return FALSE;
    value.number = GetValue();
    value.measure = float(value.number);
    return TRUE;
}
