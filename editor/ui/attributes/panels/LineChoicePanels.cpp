#include "editor/ui/attributes/panels/LineChoicePanels.h"

#include "editor/ui/controls/ButtonImages.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

namespace LineChoicePanels {

namespace {

using K = LineChoiceRow::Kind;
using F = SewAttrField;

const LineChoiceRow kRows[] = {
    {"CLineUndersew", K::Check, 9150, {9153}, {1, 0}, {}, F::LineUndersew, 0, false, {}},
    {"CLineStartEnd 0", K::Radios, 7151, {7152, 7153}, {0, 1}, {}, F::LineMotifStartEnd, 12, true, {}},
    {"CLineStartEnd 1", K::Radios, 7151, {7152, 7153}, {0, 1}, {}, F::LineStemStartEnd, 26, true, {}},
    {"CLineStartEnd 2", K::Radios, 7151, {7152, 7153}, {0, 1}, {}, F::LineCandleStartEnd, 30, true, {}},
    {"CLineStemType",
     K::PictureButtons,
     7154,
     {7155, 7156},
     {1, 0},
     {},
     F::LineStemType,
     25,
     true,
     {7157, 7158}},
    {"CLineCandleDensity",
     K::List,
     7159,
     {7019},
     {0, 1, 2},
     {5087, 5088, 5089},
     F::LineCandleDensity,
     27,
     true,
     {}},
    {"CLineCutRest", K::Check, 7163, {7164}, {0, 1}, {}, F::LineCutRestType, 32, false, {}},
    {"CLineCutNeedle", K::Radios, 7166, {7167, 7168}, {0, 1}, {}, F::LineCutNeedle, 33, true, {}},
};

} // namespace

std::span<const LineChoiceRow> Rows() {
    return kRows;
}

} // namespace LineChoicePanels

using LineChoiceKind = LineChoiceRow::Kind;

IMPLEMENT_DYNAMIC(CLineChoicePanel, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CLineChoicePanel, CAttrBaseDialog)
ON_CONTROL_RANGE(BN_CLICKED, 7100, 9999, &CLineChoicePanel::OnButton)
ON_CBN_SELCHANGE(CLineChoicePanel::IDC_LIST, &CLineChoicePanel::OnListChange)
ON_WM_ENABLE()
END_MESSAGE_MAP()

CLineChoicePanel::CLineChoicePanel(const LineChoiceRow& row, CWnd* parent)
    : CAttrBaseDialog(FALSE, row.templateId, parent), m_Row(row) {
    CreatePanel();
}

BOOL CLineChoicePanel::OnInitDialog() {
    CAttrBaseDialog::OnInitDialog();
    switch (m_Row.kind) {
    case LineChoiceKind::Check:
        SetItemFont(m_Row.controls[0], TRUE, 0);
        break;
    case LineChoiceKind::List:
        SetItemFont(IDC_CAPTION, TRUE, 0);
        if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LIST))) {
            for (UINT item : m_Row.items) {
                CString text;
                text.LoadString(item);
                list->AddString(text);
            }
        }
        break;
    case LineChoiceKind::PictureButtons:
        SetItemFont(IDC_CAPTION, TRUE, 0);
        for (int i = 0; i < 2; ++i)
            if (CWnd* button = GetDlgItem(m_Row.controls[i]))
                button->SendMessage(BM_SETIMAGE, IMAGE_ICON,
                                    reinterpret_cast<LPARAM>(
                                        ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(m_Row.icons[i]))));
        if (CWnd* first = GetDlgItem(m_Row.controls[0]))
            first->EnableWindow(TRUE);
        break;
    case LineChoiceKind::Radios:
        SetItemFont(IDC_CAPTION, TRUE, 0);
        break;
    }
    return TRUE;
}

void CLineChoicePanel::ShowInControls(int value) {
    switch (m_Row.kind) {
    case LineChoiceKind::Check:
        CheckDlgButton(m_Row.controls[0], value == m_Row.values[0] ? BST_CHECKED : BST_UNCHECKED);
        break;
    case LineChoiceKind::Radios:
    case LineChoiceKind::PictureButtons:
        for (int i = 0; i < 2; ++i)
            CheckDlgButton(m_Row.controls[i], value == m_Row.values[i] ? BST_CHECKED : BST_UNCHECKED);
        break;
    case LineChoiceKind::List:
        if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LIST)))
            list->SetCurSel(value >= 0 && value <= 2 ? value : -1);
        break;
    }
}

void CLineChoicePanel::SetValue(int value, int* defined) {
    if (defined) {
        m_pDefined = defined;
        if (*defined == 0)
            value = -1;
    }
    ShowInControls(value);
    if (!m_Row.detectsChange)
        return;
    if (value != m_nShown) {
        NotifyChange(FALSE);
        m_nShown = value;
    } else {
        RepaintPane();
    }
}

int CLineChoicePanel::GetValue() const {
    switch (m_Row.kind) {
    case LineChoiceKind::Check:
        return IsDlgButtonChecked(m_Row.controls[0]) ? m_Row.values[0] : m_Row.values[1];
    case LineChoiceKind::Radios:
    case LineChoiceKind::PictureButtons: {
        int found = -1, count = 0;
        for (int i = 0; i < 2; ++i)
            if (IsDlgButtonChecked(m_Row.controls[i])) {
                found = m_Row.values[i];
                ++count;
            }
        return count == 1 ? found : -1;
    }
    case LineChoiceKind::List:
        if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LIST))) {
            const int selection = list->GetCurSel();
            return selection >= 0 && selection <= 2 ? selection : -1;
        }
        return -1;
    }
    return -1;
}

void CLineChoicePanel::OnButton(UINT id) {
    int index = -1;
    for (int i = 0; i < 3; ++i)
        if (m_Row.controls[i] == int(id))
            index = i;
    if (index < 0)
        return;
    if (m_pDefined)
        *m_pDefined = 1;
    SelectHint();
    if (m_Row.kind == LineChoiceKind::Check)
        NotifyChange(FALSE);
    else
        SetValue(m_Row.values[index], nullptr);
}

void CLineChoicePanel::OnListChange() {
    SelectHint();
    const int selection = GetValue();
    if (selection != m_nShown) {
        if (m_pDefined)
            *m_pDefined = 1;
        NotifyChange(FALSE);
        m_nShown = selection;
    } else {
        RepaintPane();
    }
}

void CLineChoicePanel::OnEnable(BOOL enable) {
    if (m_Row.kind == LineChoiceKind::Check) {
        if (CWnd* box = GetDlgItem(m_Row.controls[0]))
            box->EnableWindow(enable);
        return;
    }
    if (CWnd* caption = GetDlgItem(IDC_CAPTION))
        caption->EnableWindow(enable);
    for (int id : m_Row.controls)
        if (id)
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(enable);
}

BOOL CLineChoicePanel::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (field != m_Row.field)
        return FALSE;
    SetValue(value.number, defined);
    return TRUE;
}

BOOL CLineChoicePanel::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field != m_Row.field)
        return FALSE;
    value.number = GetValue();
    value.measure = float(value.number);
    return TRUE;
}

namespace {

const LineChoiceRow& ChoiceRow(int index) {
    return LineChoicePanels::Rows()[size_t(index)];
}

} // namespace

CLineUndersew::CLineUndersew(CWnd* parent)
    : CLineChoicePanel(ChoiceRow(LineChoicePanels::Undersew), parent) {}
CLineStartEnd::CLineStartEnd(CWnd* parent, int variant)
    : CLineChoicePanel(
          ChoiceRow(LineChoicePanels::MotifStartEnd + (variant >= 0 && variant <= 2 ? variant : 0)), parent) {
}
CLineStemType::CLineStemType(CWnd* parent)
    : CLineChoicePanel(ChoiceRow(LineChoicePanels::StemType), parent) {}
CLineCandleDensity::CLineCandleDensity(CWnd* parent)
    : CLineChoicePanel(ChoiceRow(LineChoicePanels::CandleDensity), parent) {}
CLineCutRest::CLineCutRest(CWnd* parent) : CLineChoicePanel(ChoiceRow(LineChoicePanels::CutRest), parent) {}
CLineCutNeedle::CLineCutNeedle(CWnd* parent)
    : CLineChoicePanel(ChoiceRow(LineChoicePanels::CutNeedle), parent) {}
