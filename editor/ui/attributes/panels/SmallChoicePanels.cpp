/*
 * Runs several small panels from one table, where a row supplies the controls, the values they
 * stand for, the icons and the hints. A pushed value and a click on a picture button both end in
 * SetValue, which checks the matching button and notifies the pane if the value changed; a pull
 * reads the choice back from the buttons themselves. A row with a single control is a check box
 * and takes a shorter path through most methods. Derived classes pick their row, create the
 * window, and add rules for the first route and the E/V pictures.
 */
#include "editor/ui/attributes/panels/SmallChoicePanels.h"

#include "editor/ui/attributes/panels/LineEV.h"
#include "editor/ui/attributes/panels/SewAttrRoots.h"
#include "editor/ui/attributes/pane/TabSewAttr.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

namespace SmallChoicePanels {

namespace {

using SF = SewAttrField;

// Rows stand in the order of SmallChoicePanels::Index, because SmallRow picks them by position.
// Control ids must lie within 7038 to 7143, the range the message map handles. Values need not
// follow button order: in the turning type row, 7046 stands for 1 and 7047 for 0.
const SmallChoiceRow kSmallRows[] = {
    {"CHalfStitchBase line", 7048, FALSE, {7038}, {1}, {}, {}, 13, 13, 13, SF::LineHalfStitch},
    {"CHalfStitchBase region", 7048, TRUE, {7038}, {1}, {}, {}, 82, 82, 82, SF::RegionHalfStitch},
    {"CSharpCornerType", 7078, FALSE, {7140, 7141}, {0, 1}, {7142, 7143}, {}, 14, 14, 14, SF::LineSharpCornerType},
    {"CRunningRouteType",
     7049,
     TRUE,
     {7115, 7116, 7117},
     {0, 1, 2},
     {7118, 7119, 7120},
     {},
     -1,
     -1,
     81,
     SF::RegionRunningRouteType},
    {"CEVArrange", 7136, FALSE, {7137, 7138}, {0, 1}, {7132, 7133}, {7134, 7135}, 18, 21, 18, SF::LineEVArrange},
    {"CRegionTurningType", 7045, TRUE, {7046, 7047}, {1, 0}, {7121, 7122}, {}, 80, 80, 80, SF::RegionFillTurningType},
};

} // namespace

std::span<const SmallChoiceRow> Rows() {
    return kSmallRows;
}

} // namespace SmallChoicePanels

IMPLEMENT_DYNAMIC(CSmallChoicePanel, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CSmallChoicePanel, CAttrBaseDialog)
ON_CONTROL_RANGE(BN_CLICKED, 7038, 7143, &CSmallChoicePanel::OnButton)
ON_WM_ENABLE()
END_MESSAGE_MAP()

CSmallChoicePanel::CSmallChoicePanel(const SmallChoiceRow& row, CWnd* parent)
    : CAttrBaseDialog(row.region, row.templateId, parent), m_Row(row) {}

// Counts the non-zero ids, and callers then use indexes 0 to count - 1, so a row must fill its
// controls from the front without gaps.
int CSmallChoicePanel::ButtonCount() const {
    int n = 0;
    for (int id : m_Row.controls)
        if (id)
            ++n;
    return n;
}

BOOL CSmallChoicePanel::OnInitDialog() {
    CAttrBaseDialog::OnInitDialog();
    if (IsCheckBox()) {
        SetItemFont(m_Row.controls[0], TRUE, 0);
    } else {
        SetItemFont(IDC_CAPTION, TRUE, 0);
        SetButtonIcons(m_Row.icons);
    }
    return TRUE;
}

// The array needs an entry for each button; otherIcons has two, enough for the E/V row. An icon id
// of 0 leaves the button's picture alone. LoadIcon returns shared icons, so nothing is destroyed
// here.
void CSmallChoicePanel::SetButtonIcons(const UINT* icons) {
    for (int i = 0; i < ButtonCount(); ++i)
        if (CWnd* button = GetDlgItem(m_Row.controls[i]); button && icons[i])
            button->SendMessage(BM_SETIMAGE, IMAGE_ICON,
                                reinterpret_cast<LPARAM>(::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(icons[i]))));
}

void CSmallChoicePanel::SelectHint() {
    // A panel without a hover hint leaves the pane's hint as it is.
    if (HintId() >= 0)
        CAttrBaseDialog::SelectHint();
}

void CSmallChoicePanel::SetValue(int value, int* defined) {
    // A null pointer means keep the flag already known, which is how a click sets a value without
    // losing it.
    if (defined)
        m_pDefined = defined;
    if (IsCheckBox()) {
        const bool shown = value != 0 && (!m_pDefined || *m_pDefined);
        CheckDlgButton(m_Row.controls[0], shown ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    // No row uses -1, so this unchecks all the buttons. A sharp corner value of 1 with its flag at
    // 0 shows neither button, and GetValue then returns -1.
    if (defined && *defined == 0)
        value = -1;
    for (int i = 0; i < ButtonCount(); ++i)
        CheckDlgButton(m_Row.controls[i], value == m_Row.values[i] ? BST_CHECKED : BST_UNCHECKED);
    // m_nLast starts at -1, so a first push of a mixed value only repaints and is not reported as
    // a change.
    if (value != m_nLast) {
        NotifyChange(FALSE);
        m_nLast = value;
    } else {
        RepaintPane();
    }
    AfterSetValue();
}

int CSmallChoicePanel::GetValue() const {
    // The box has no third state: a mixed value is shown unchecked and reads 0, not -1.
    if (IsCheckBox())
        return IsDlgButtonChecked(m_Row.controls[0]) ? 1 : 0;
    for (int i = 0; i < ButtonCount(); ++i)
        if (IsDlgButtonChecked(m_Row.controls[i]))
            return m_Row.values[i];
    return -1;
}

void CSmallChoicePanel::OnButton(UINT id) {
    int index = -1;
    for (int i = 0; i < ButtonCount(); ++i)
        if (m_Row.controls[i] == int(id))
            index = i;
    // The handled id range is wider than one row, so ids that are not this panel's buttons are
    // dropped.
    if (index < 0)
        return;
    // A click settles a mixed value. The flag is set before the notice goes out, so the pane finds
    // the attribute defined.
    if (m_pDefined)
        *m_pDefined = 1;
    // SelectHint does nothing for a row whose hint is -1, so the click hint is written to the pane
    // directly; for the running route this is 81.
    if (m_Row.hint < 0) {
        if (m_pPane)
            m_pPane->Core().HintId = m_Row.clickHint;
    } else {
        SelectHint();
    }
    // The box is only reported, on each click. A picture button goes through SetValue, so clicking
    // the one already chosen repaints without a notice.
    if (IsCheckBox())
        NotifyChange(FALSE);
    else
        SetValue(m_Row.values[index], nullptr);
}

// Disabling a dialog does not grey its controls, so the state is passed on to them. AfterEnable
// comes last so that a derived panel can take a button back.
void CSmallChoicePanel::OnEnable(BOOL enable) {
    if (!IsCheckBox())
        if (CWnd* caption = GetDlgItem(IDC_CAPTION))
            caption->EnableWindow(enable);
    for (int i = 0; i < ButtonCount(); ++i)
        if (CWnd* control = GetDlgItem(m_Row.controls[i]))
            control->EnableWindow(enable);
    AfterEnable(enable);
}

BOOL CSmallChoicePanel::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    // FALSE lets the caller go on to look for the panel that does show the attribute.
    if (field != m_Row.field)
        return FALSE;
    SetValue(value.number, defined);
    return TRUE;
}

BOOL CSmallChoicePanel::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field != m_Row.field)
        return FALSE;
    value.number = GetValue();
    value.measure = float(value.number);
    return TRUE;
}

namespace {

const SmallChoiceRow& SmallRow(int index) {
    return SmallChoicePanels::Rows()[size_t(index)];
}

} // namespace

CHalfStitchBase::CHalfStitchBase(BOOL region, CWnd* parent)
    : CSmallChoicePanel(SmallRow(region ? SmallChoicePanels::RegionHalfStitch : SmallChoicePanels::LineHalfStitch),
                        parent),
      m_bRegion(region) {
    CreatePanel();
}

CSharpCornerType::CSharpCornerType(CWnd* parent) : CSmallChoicePanel(SmallRow(SmallChoicePanels::SharpCorner), parent) {
    CreatePanel();
    if (CWnd* first = GetDlgItem(m_Row.controls[0]))
        first->EnableWindow(TRUE);
}

CRunningRouteType::CRunningRouteType(CWnd* parent)
    : CSmallChoicePanel(SmallRow(SmallChoicePanels::RunningRoute), parent) {
    // Called from the derived constructor because virtual calls made while the base is being
    // constructed would not reach this class's OnInitDialog.
    CreatePanel();
}

BOOL CRunningRouteType::OnInitDialog() {
    CSmallChoicePanel::OnInitDialog();
    EnableFirstChoice(TRUE);
    return TRUE;
}

void CRunningRouteType::EnableFirstChoice(BOOL enable) {
    CWnd* first = GetDlgItem(m_Row.controls[0]);
    if (!first)
        return;
    first->EnableWindow(enable);
    // A disabled button must not remain the choice. With route 0 chosen, 7115 is greyed, 7116 is
    // checked, and the pane is notified as the value goes from 0 to 1. Enabling the first route
    // again does not bring the old choice back.
    if (!enable && IsDlgButtonChecked(m_Row.controls[0]))
        SetValue(1, m_pDefined);
}

void CRunningRouteType::AfterEnable(BOOL enable) {
    if (!enable)
        return;
    // OnEnable has just enabled all the buttons, so the root's rule for the first route is applied
    // again. Under any other parent the button stays enabled.
    auto* root = dynamic_cast<CRegionSewRoot*>(GetParent());
    if (root && !root->IsFirstRouteChoiceAllowed())
        if (CWnd* first = GetDlgItem(m_Row.controls[0]))
            first->EnableWindow(FALSE);
}

CRegionTurningType::CRegionTurningType(CWnd* parent)
    : CSmallChoicePanel(SmallRow(SmallChoicePanels::TurningType), parent) {
    CreatePanel();
}

CEVArrange::CEVArrange(CWnd* parent, int kind)
    : CSmallChoicePanel(SmallRow(SmallChoicePanels::EVArrange), parent), m_nFallbackKind(kind) {
    CreatePanel();
    // The base OnInitDialog sets the E pictures, so a V stitch needs its own put in place here.
    RefreshIcons();
}

// Asks the parent group on each call instead of keeping the kind, so hints and pictures follow a
// change of it. Any kind other than 1 counts as E.
int CEVArrange::ParentKind() const {
    if (auto* group = dynamic_cast<CLineEV*>(GetParent()))
        return group->GetKind() == 1 ? 1 : 0;
    return m_nFallbackKind == 1 ? 1 : 0;
}

int CEVArrange::HintId() const {
    return ParentKind() == 1 ? m_Row.otherHint : m_Row.hint;
}

void CEVArrange::RefreshIcons() {
    SetButtonIcons(ParentKind() == 1 ? m_Row.otherIcons : m_Row.icons);
}
