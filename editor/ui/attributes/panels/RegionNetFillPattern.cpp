#include "editor/ui/attributes/panels/RegionNetFillPattern.h"

#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

namespace RegionNetFillPattern {

namespace {

const Choice kNetFillChoices[] = {{0, 7170, 7174}, {1, 7171, 7175}, {2, 7172, 7176}};

} // namespace

std::span<const Choice> Choices() {
    return kNetFillChoices;
}

} // namespace RegionNetFillPattern

IMPLEMENT_DYNAMIC(CRegionNetFillPattern, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CRegionNetFillPattern, CAttrBaseDialog)
ON_BN_CLICKED(7170, &CRegionNetFillPattern::OnPattern0Clicked)
ON_BN_CLICKED(7171, &CRegionNetFillPattern::OnPattern1Clicked)
ON_BN_CLICKED(7172, &CRegionNetFillPattern::OnPattern2Clicked)
END_MESSAGE_MAP()

CRegionNetFillPattern::CRegionNetFillPattern(CWnd* parent) : CAttrBaseDialog(TRUE, IDD, parent) {
    CreatePanel();
}

BOOL CRegionNetFillPattern::OnInitDialog() {
    CAttrBaseDialog::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 0);
    for (const RegionNetFillPattern::Choice& choice : RegionNetFillPattern::Choices())
        m_Buttons[choice.pattern].SetImage(choice.bitmapId);
    m_Buttons[0].EnableWindow(TRUE);
    return TRUE;
}

void CRegionNetFillPattern::DoDataExchange(CDataExchange* dx) {
    CAttrBaseDialog::DoDataExchange(dx);
    for (const RegionNetFillPattern::Choice& choice : RegionNetFillPattern::Choices())
        DDX_Control(dx, choice.buttonId, m_Buttons[choice.pattern]);
}

void CRegionNetFillPattern::SetPattern(int pattern, int* defined) {
    if (defined) {
        m_pDefined = defined;
        if (*defined == 0)
            pattern = -1;
    }
    for (const RegionNetFillPattern::Choice& choice : RegionNetFillPattern::Choices())
        m_Buttons[choice.pattern].SetCheck(choice.pattern == pattern ? BST_CHECKED : BST_UNCHECKED);
    if (pattern != m_nLastPattern) {
        NotifyChange(FALSE);
        m_nLastPattern = pattern;
    } else {
        RepaintPane();
    }
}

int CRegionNetFillPattern::GetPattern() const {
    for (const RegionNetFillPattern::Choice& choice : RegionNetFillPattern::Choices())
        if (m_Buttons[choice.pattern].GetSafeHwnd() && m_Buttons[choice.pattern].GetCheck() == BST_CHECKED)
            return choice.pattern;
    return -1;
}

void CRegionNetFillPattern::OnPatternClicked(int pattern) {
    if (m_pDefined)
        *m_pDefined = 1;
    SelectHint();
    SetPattern(pattern, nullptr);
}

BOOL CRegionNetFillPattern::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (field != SewAttrField::RegionNetFillPattern)
        return FALSE;
    SetPattern(value.number, defined);
    return TRUE;
}

BOOL CRegionNetFillPattern::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field != SewAttrField::RegionNetFillPattern)
        return FALSE;
    value.number = GetPattern();
    value.measure = float(value.number);
    value.isNumber = true;
    return TRUE;
}
