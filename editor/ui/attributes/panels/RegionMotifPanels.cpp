#include "editor/ui/attributes/panels/RegionMotifPanels.h"

#include "editor/ui/attributes/panels/PatternPanels.h"
#include "editor/ui/attributes/panels/RegionDirectionPanels.h"
#include "editor/ui/attributes/panels/RegionNumPanels.h"
#include "editor/ui/attributes/panels/SewAttrRoots.h"

#include "editor/ui/attributes/pane/TabSewAttr.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

// ---- CRegionMotif ----

IMPLEMENT_DYNAMIC(CRegionMotif, CAttrSewFoldBase)

BEGIN_MESSAGE_MAP(CRegionMotif, CAttrSewFoldBase)
ON_CBN_SELCHANGE(CRegionMotif::IDC_USE_LIST, &CRegionMotif::OnSelChange)
ON_CBN_DROPDOWN(CRegionMotif::IDC_USE_LIST, &CRegionMotif::OnListFocus)
ON_CBN_CLOSEUP(CRegionMotif::IDC_USE_LIST, &CRegionMotif::OnListFocus)
ON_CBN_SETFOCUS(CRegionMotif::IDC_USE_LIST, &CRegionMotif::OnListFocus)
END_MESSAGE_MAP()

CRegionMotif::CRegionMotif(CWnd* parent, BOOL path) : CAttrSewFoldBase(TRUE, IDD, parent), m_bPath(path) {
    CreatePanel();
}

BOOL CRegionMotif::OnInitDialog() {
    CAttrSewFoldBase::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 0);
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_USE_LIST)))
        for (UINT item : kUseItems) {
            CString text;
            text.LoadString(item);
            list->AddString(text);
        }
    CRect own;
    GetWindowRect(&own);
    int y = own.Height();
    SIZE extent{own.Width(), y};
    const auto add = [&](auto* child) {
        AddChildPanel(child, &y, &extent);
        child->ShowWindow(SW_SHOW);
        return child;
    };
    m_pMotif1 = add(new CMotifPatternBase(TRUE, 1, this));
    m_pMotif1->SetCaption(5015);
    m_pMotif2 = add(new CMotifPatternBase(TRUE, 2, this));
    m_pMotif2->SetCaption(5016);
    m_pDirection = add(new CRegionPatternDirection(1, this));
    ShowItem(m_pDirection, m_bPath);
    m_pRowOffset = add(new CRegionMotifRowOffset(this));
    m_pRunPitch = add(new CRegionMotifRunPitch(this));
    SetWindowPos(nullptr, 0, 0, extent.cx, extent.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CRegionMotif::ApplyDisplayMode() {
    const BOOL expert = ExpertMode() != 0;
    ShowItem(GetDlgItem(IDC_USE_LIST), expert);
    ShowItem(m_pMotif2, expert);
    ShowItem(m_pDirection, expert && m_bPath);
    ShowItem(m_pRowOffset, expert);
    ShowItem(m_pRunPitch, expert);
    UpdateMotifFolds(m_nLastIndex);
    CAttrSewFoldBase::ApplyDisplayMode();
}

void CRegionMotif::RecalcLayout() {
    if (!GetSafeHwnd() || !m_pMotif1)
        return;
    CRect r;
    m_pMotif1->GetWindowRect(&r);
    ScreenToClient(&r);
    int y = r.bottom;
    if (ExpertMode() == 1) {
        for (CAttrBaseDialog* panel : std::initializer_list<CAttrBaseDialog*>{
                 m_pMotif2, m_bPath ? static_cast<CAttrBaseDialog*>(m_pDirection) : nullptr,
                 static_cast<CAttrBaseDialog*>(m_pRowOffset), static_cast<CAttrBaseDialog*>(m_pRunPitch)}) {
            if (!panel)
                continue;
            CRect p;
            panel->GetWindowRect(&p);
            panel->SetWindowPos(nullptr, 5, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            y += p.Height();
        }
    }
    CRect own;
    GetWindowRect(&own);
    SetWindowPos(nullptr, 0, 0, own.Width(), y, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (auto* parent = dynamic_cast<CAttrBaseDialog*>(GetParent()))
        parent->RecalcLayout();
}

int CRegionMotif::SelectedIndex() const {
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_USE_LIST));
    return list ? list->GetCurSel() : -1;
}

void CRegionMotif::SetUseMotifs(BOOL use1, BOOL use2, int* defined1, int* defined2) {
    if (defined1 && defined2) {
        m_pUse1Defined = defined1;
        m_pUse2Defined = defined2;
    }
    int index = use1 && use2 ? 2 : use1 ? 0 : use2 ? 1 : -1;
    if ((m_pUse1Defined && *m_pUse1Defined == 0) || (m_pUse2Defined && *m_pUse2Defined == 0))
        index = -1;
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_USE_LIST)))
        list->SetCurSel(index);
    m_nLastIndex = index;
    UpdateMotifFolds(index);
}

BOOL CRegionMotif::GetUseMotif1() const {
    const int index = SelectedIndex();
    return index == 0 || index == 2;
}

BOOL CRegionMotif::GetUseMotif2() const {
    const int index = SelectedIndex();
    return index == 1 || index == 2;
}

void CRegionMotif::SetMotif1Pattern(const CTilePat& pattern, int* defined) {
    m_pMotif1->SetPattern(pattern, defined);
}

void CRegionMotif::SetMotif2Pattern(const CTilePat& pattern, int* defined) {
    m_pMotif2->SetPattern(pattern, defined);
}

void CRegionMotif::SetDirection(int degrees, int* defined) {
    if (m_bPath)
        m_pDirection->SetAngle(degrees, defined);
}

void CRegionMotif::SetRunPitch(float value, int* defined) {
    m_pRunPitch->SetValue(value, defined);
}

void CRegionMotif::UpdateMotifFolds(int index) {
    // Not while the pane applies a change: the folds follow the user's choice, not the commit.
    if (m_pPane && m_pPane->Core().Applying)
        return;
    if (!m_pMotif1 || !m_pMotif2)
        return;
    switch (index) {
    case 0:
        m_pMotif1->SetFolded(FALSE);
        m_pMotif2->SetFolded(TRUE);
        break;
    case 1:
        m_pMotif1->SetFolded(TRUE);
        m_pMotif2->SetFolded(FALSE);
        break;
    case 2:
        m_pMotif1->SetFolded(FALSE);
        m_pMotif2->SetFolded(FALSE);
        break;
    default:
        break;
    }
    if (!ExpertMode())
        m_pMotif1->SetFolded(FALSE);
}

void CRegionMotif::OnSelChange() {
    SelectHint();
    const int index = SelectedIndex();
    if (index == m_nLastIndex) {
        RepaintPane();
    } else {
        if (m_pUse1Defined)
            *m_pUse1Defined = 1;
        if (m_pUse2Defined)
            *m_pUse2Defined = 1;
        NotifyChange(FALSE);
        m_nLastIndex = index;
    }
    UpdateMotifFolds(index);
}

void CRegionMotif::OnListFocus() {
    SelectHint();
    RepaintPane();
}

BOOL CRegionMotif::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    switch (field) {
    case SewAttrField::RegionMotif1Use:
        m_nPushedUse1 = value.number;
        m_pPushedUse1Defined = defined;
        return TRUE;
    case SewAttrField::RegionMotif2Use:
        SetUseMotifs(m_nPushedUse1 != 0, value.number != 0, m_pPushedUse1Defined, defined);
        return TRUE;
    case SewAttrField::RegionMotifDirection:
        SetDirection(value.number, defined);
        return TRUE;
    default:
        return CAttrSewFoldBase::PushValue(field, value, defined);
    }
}

BOOL CRegionMotif::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    switch (field) {
    case SewAttrField::RegionMotif1Use:
        value.number = GetUseMotif1();
        break;
    case SewAttrField::RegionMotif2Use:
        value.number = GetUseMotif2();
        break;
    default:
        return CAttrSewFoldBase::PullValue(field, value);
    }
    value.measure = float(value.number);
    value.isNumber = true;
    return TRUE;
}

// ---- CRegionPipingMotif ----

IMPLEMENT_DYNAMIC(CRegionPipingMotif, CAttrSewFoldBase)

BEGIN_MESSAGE_MAP(CRegionPipingMotif, CAttrSewFoldBase)
ON_BN_CLICKED(CRegionPipingMotif::IDC_USE, &CRegionPipingMotif::OnUseClicked)
END_MESSAGE_MAP()

CRegionPipingMotif::CRegionPipingMotif(CWnd* parent) : CAttrSewFoldBase(TRUE, IDD, parent) {
    CreatePanel();
}

BOOL CRegionPipingMotif::OnInitDialog() {
    CAttrSewFoldBase::OnInitDialog();
    SetItemFont(IDC_USE, TRUE, 0);
    CRect own;
    GetWindowRect(&own);
    int y = own.Height();
    SIZE extent{own.Width(), y};
    m_pMotif = new CRegionMotif(this, FALSE);
    AddChildPanel(m_pMotif, &y, &extent);
    m_pMotif->ShowWindow(SW_SHOW);
    SetWindowPos(nullptr, 0, 0, extent.cx, extent.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EnableTree(m_pMotif, GetUseMotif());
    return TRUE;
}

void CRegionPipingMotif::DoDataExchange(CDataExchange* dx) {
    CAttrSewFoldBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_USE, m_checkUse);
}

void CRegionPipingMotif::RecalcLayout() {
    FitToChild(m_pMotif);
}

void CRegionPipingMotif::SetUseMotif(BOOL use, int* defined) {
    if (defined)
        m_pUseDefined = defined;
    m_checkUse.SetCheck(use && (!m_pUseDefined || *m_pUseDefined) ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CRegionPipingMotif::GetUseMotif() const {
    return m_checkUse.GetSafeHwnd() && m_checkUse.GetCheck() == BST_CHECKED;
}

void CRegionPipingMotif::EnableMotif(BOOL use) {
    if (auto* root = dynamic_cast<CRegionSewRoot*>(GetParent()))
        root->EnableFillParameterPanels(!use);
    EnableTree(m_pMotif, use);
    if (use && m_pMotif) {
        m_pMotif->m_pMotif1->UpdateLinkedHeight();
        m_pMotif->m_pMotif2->UpdateLinkedHeight();
    }
}

void CRegionPipingMotif::OnUseClicked() {
    EnableMotif(GetUseMotif());
    m_pMotif->m_pMotif1->DrawPreview();
    m_pMotif->m_pMotif2->DrawPreview();
    if (m_pUseDefined)
        *m_pUseDefined = 1;
    NotifyChange(FALSE);
}

BOOL CRegionPipingMotif::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (field != SewAttrField::RegionPipingUseMotif)
        return CAttrSewFoldBase::PushValue(field, value, defined);
    SetUseMotif(value.number != 0, defined);
    return TRUE;
}

BOOL CRegionPipingMotif::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field != SewAttrField::RegionPipingUseMotif)
        return CAttrSewFoldBase::PullValue(field, value);
    value.number = GetUseMotif();
    value.measure = float(value.number);
    value.isNumber = true;
    return TRUE;
}
