/*
 * Drives the two underlay panels from one class whose ids, values, icons and type field come from
 * a table row. The pane's values enter through PushValue, which hands them to SetUse, SetType or
 * SetDensity, and leave through PullValue, which reads the controls back. The setters keep the
 * pane's defined pointers, so that a later click can mark the value as defined through them. The
 * last type and density shown are remembered to tell a real change, which notifies the pane, from
 * a repeat, which only repaints it.
 */
#include "editor/ui/attributes/panels/RegionUndersewPanels.h"

#include "editor/ui/controls/ButtonImages.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

namespace RegionUndersewPanels {

namespace {

// Rows stand in the order of the Index enum, since the constructors pick them by it. Within a row,
// buttons, values and icons run in parallel, and button ids must stay within the message map's
// range of 9154 to 9158 for their clicks to arrive.
const UndersewRow kUndersewRows[] = {
    {"CRegionUndersew", 9151, {9154, 9155}, {0, 1}, {9165, 9166}, 34, SewAttrField::RegionUndersewType, false},
    {"CPunchUndersew",
     9152,
     {9154, 9155, 9156, 9157, 9158},
     {0, 1, 3, 2, 4},
     {9160, 9161, 9162, 9163, 9164},
     35,
     SewAttrField::BlockUndersewType,
     true},
};

} // namespace

std::span<const UndersewRow> Rows() {
    return kUndersewRows;
}

} // namespace RegionUndersewPanels

IMPLEMENT_DYNAMIC(CUndersewPanel, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CUndersewPanel, CAttrBaseDialog)
ON_BN_CLICKED(CUndersewPanel::IDC_USE, &CUndersewPanel::OnUseClicked)
ON_CONTROL_RANGE(BN_CLICKED, 9154, 9158, &CUndersewPanel::OnTypeButton)
ON_CBN_SELCHANGE(CUndersewPanel::IDC_DENSITY, &CUndersewPanel::OnDensityChange)
END_MESSAGE_MAP()

CUndersewPanel::CUndersewPanel(const UndersewRow& row, CWnd* parent)
    : CAttrBaseDialog(TRUE, row.templateId, parent), m_Row(row) {}

// Counts the nonzero ids, and callers then walk indexes 0 to the count minus 1, so used entries
// must fill the front of the array. The first row names two buttons, the language zeroes the other
// three, and the result is 2.
int CUndersewPanel::ButtonCount() const {
    int n = 0;
    for (int id : m_Row.buttons)
        if (id)
            ++n;
    return n;
}

BOOL CUndersewPanel::OnInitDialog() {
    CAttrBaseDialog::OnInitDialog();
    SetItemFont(IDC_USE, TRUE, 0);
    SetItemFont(IDC_CAPTION, TRUE, 0);
    for (int i = 0; i < ButtonCount(); ++i)
        if (auto* button = dynamic_cast<CButton*>(GetDlgItem(m_Row.buttons[i])))
            SetButtonIcon(button, m_Row.icons[i]);
    // The list position is itself the density value that SetDensity and GetDensity exchange, so
    // the entries must keep the order of kDensityItems.
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DENSITY)))
        for (UINT item : RegionUndersewPanels::kDensityItems) {
            CString text;
            text.LoadString(item);
            list->AddString(text);
        }
    return TRUE;
}

void CUndersewPanel::EnableTypeButtons(BOOL enable) {
    for (int i = 0; i < ButtonCount(); ++i)
        if (CWnd* button = GetDlgItem(m_Row.buttons[i]))
            button->EnableWindow(enable);
}

void CUndersewPanel::EnableDensity(BOOL enable) {
    for (int id : {int(IDC_DENSITY), int(IDC_CAPTION)})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(enable);
}

// A null flag keeps the pointer given earlier, which is read again here and written on a click, so
// the int must outlive its use by the panel. Unlike the other two setters, this one does not
// notify the pane.
void CUndersewPanel::SetUse(BOOL use, int* defined) {
    if (defined)
        m_pUseDefined = defined;
    // With use 1 and a flag of 0 the box stays clear and every choice is disabled, just as for use
    // 0.
    const BOOL checked = use && (!m_pUseDefined || *m_pUseDefined);
    CheckDlgButton(IDC_USE, checked ? BST_CHECKED : BST_UNCHECKED);
    EnableTypeButtons(checked);
    EnableDensity(checked && (!m_Row.densityByType || GetType() > 0));
}

BOOL CUndersewPanel::GetUse() const {
    return IsDlgButtonChecked(IDC_USE) == BST_CHECKED;
}

void CUndersewPanel::SetType(int value, int* defined) {
    if (defined) {
        m_pTypeDefined = defined;
        if (*defined == 0)
            value = -1;
    }
    // Pushing 3 to the punched row matches values[2] and checks button 9156 alone; -1 matches no
    // entry and so clears them all.
    for (int i = 0; i < ButtonCount(); ++i)
        CheckDlgButton(m_Row.buttons[i], m_Row.values[i] == value ? BST_CHECKED : BST_UNCHECKED);
    if (m_Row.densityByType)
        EnableDensity(GetUse() && value != 0);
    // CheckDlgButton sends no click message, so the change has to be announced from here. The old
    // type is replaced only after NotifyChange returns.
    if (value != m_nLastType) {
        NotifyChange(FALSE);
        m_nLastType = value;
    } else {
        RepaintPane();
    }
}

int CUndersewPanel::GetType() const {
    if (!m_Row.densityByType)
        return IsDlgButtonChecked(m_Row.buttons[0]) ? m_Row.values[0] : m_Row.values[1];
    for (int i = 0; i < ButtonCount(); ++i)
        if (IsDlgButtonChecked(m_Row.buttons[i]))
            return m_Row.values[i];
    return -1;
}

void CUndersewPanel::SetDensity(int value, int* defined) {
    if (defined) {
        m_pDensityDefined = defined;
        if (*defined == 0)
            value = -1;
    }
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DENSITY));
    if (!list)
        return;
    // Values outside 0 to 2 become -1, which clears the selection. The position is then read back,
    // so the comparison uses what the list really shows.
    list->SetCurSel(value >= 0 && value <= 2 ? value : -1);
    const int selection = list->GetCurSel();
    if (selection != m_nLastDensity) {
        NotifyChange(FALSE);
        m_nLastDensity = selection;
    } else {
        RepaintPane();
    }
}

int CUndersewPanel::GetDensity() const {
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DENSITY));
    const int selection = list ? list->GetCurSel() : -1;
    return selection >= 0 && selection <= 2 ? selection : -1;
}

void CUndersewPanel::OnUseClicked() {
    if (m_pUseDefined)
        *m_pUseDefined = 1;
    // A click opens every choice; the punched objects' type rule applies again at the next type.
    const BOOL checked = GetUse();
    EnableTypeButtons(checked);
    EnableDensity(checked);
    SelectHint();
    NotifyChange(FALSE);
}

void CUndersewPanel::OnTypeButton(UINT id) {
    for (int i = 0; i < ButtonCount(); ++i)
        if (m_Row.buttons[i] == int(id)) {
            // The flag is set before SetType, because that call may notify the pane. Passing null
            // there keeps the stored pointer and skips the test for a mixed selection. Ids that
            // the row does not name fall through without effect.
            if (m_pTypeDefined)
                *m_pTypeDefined = 1;
            SelectHint();
            SetType(m_Row.values[i], nullptr);
            return;
        }
}

void CUndersewPanel::OnDensityChange() {
    SelectHint();
    const int selection = GetDensity();
    // While a mixed selection is shown the last density is -1, so picking any entry counts as a
    // change and marks the density as defined.
    if (selection != m_nLastDensity) {
        if (m_pDensityDefined)
            *m_pDensityDefined = 1;
        NotifyChange(FALSE);
        m_nLastDensity = selection;
    } else {
        RepaintPane();
    }
}

void CUndersewPanel::ApplyDisplayMode() {
    // Beginners see only the use box; showing leaves each control's enabling as it was.
    const int show = ExpertMode() ? SW_SHOW : SW_HIDE;
    for (int i = 0; i < ButtonCount(); ++i)
        if (CWnd* button = GetDlgItem(m_Row.buttons[i]))
            button->ShowWindow(show);
    for (int id : {int(IDC_DENSITY), int(IDC_CAPTION)})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(show);
    RecalcLayout();
}

void CUndersewPanel::RecalcLayout() {
    if (!GetSafeHwnd())
        return;
    // The lowest visible control sets the height, so this must follow the mode that
    // ApplyDisplayMode applied. With its bottom at 80 in client coordinates, the panel becomes 86
    // high for experts and 85 for beginners. The parent then lays itself out again around the new
    // height.
    CWnd* last = GetDlgItem(ExpertMode() ? int(IDC_DENSITY) : int(IDC_USE));
    if (!last)
        return;
    CRect r, own;
    last->GetWindowRect(&r);
    ScreenToClient(&r);
    GetWindowRect(&own);
    const int height = r.bottom + (ExpertMode() ? 6 : 5);
    SetWindowPos(nullptr, 0, 0, own.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (auto* parent = dynamic_cast<CAttrBaseDialog*>(GetParent()))
        parent->RecalcLayout();
}

BOOL CUndersewPanel::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (field == SewAttrField::RegionUndersew)
        SetUse(value.number != 0, defined);
    else if (field == m_Row.typeField)
        SetType(value.number, defined);
    else if (field == SewAttrField::RegionUndersewDens)
        SetDensity(value.number, defined);
    else
        return FALSE;
    return TRUE;
}

BOOL CUndersewPanel::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field == SewAttrField::RegionUndersew)
        value.number = GetUse();
    else if (field == m_Row.typeField)
        value.number = GetType();
    else if (field == SewAttrField::RegionUndersewDens)
        value.number = GetDensity();
    else
        return FALSE;
    // Both members carry the value, so a reader of either one gets the same answer.
    value.measure = float(value.number);
    value.isNumber = true;
    return TRUE;
}

CRegionUndersew::CRegionUndersew(CWnd* parent)
    : CUndersewPanel(RegionUndersewPanels::Rows()[RegionUndersewPanels::Shape], parent) {
    // The window is created here, after the base constructor has bound m_Row, because OnInitDialog
    // reads the row.
    CreatePanel();
}

CPunchUndersew::CPunchUndersew(CWnd* parent)
    : CUndersewPanel(RegionUndersewPanels::Rows()[RegionUndersewPanels::Punch], parent) {
    CreatePanel();
}
