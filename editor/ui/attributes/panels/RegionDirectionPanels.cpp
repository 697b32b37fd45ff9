/*
 * Edits an angle through an edit with a spin and a dial that follow each other, and passes it to
 * and from the sewing pane. The pane pushes a value together with a pointer to a flag, where 0
 * means that the selection holds different values; the panel keeps the pointer and sets the flag
 * to 1 once the user gives a value. Writing the edit's text raises its change handler at once, so
 * the order of flag, text and dial updates matters throughout. The fill direction adds a choice of
 * two types on top, and the angle can be edited only for type 0.
 */
#include "editor/ui/attributes/panels/RegionDirectionPanels.h"

#include "editor/ui/attributes/pane/TabSewAttr.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"

#include "platform/core/strings/Numbers.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <cstdlib>

namespace RegionDirectionPanels {

namespace {

using F = SewAttrField;

// The rows stand in the order of the Index enumerators, which are used as plain subscripts. The
// four keys of a row are in the order shape, text, monogram, punched object, the slots that
// RestoreDefault computes.
const RegionDirectionRow kDirectionRows[] = {
    {"CRegionDirection",
     7024,
     F::RegionDirectionAngle,
     0,
     38,
     true,
     {"PathRegionDirectionAngle", "PathRegionDirectionAngle", "PathRegionDirectionAngle",
      "PathRegionDirectionAngle"}},
    {"CRegionNetFillDirection",
     7179,
     F::RegionNetFillDirection,
     0,
     100,
     true,
     {"PathRegionNetFillDirection", "PathRegionNetFillDirection", "PathRegionNetFillDirection",
      "PathRegionNetFillDirection"}},
    {"CRegionPatternDirection 0",
     7040,
     F::RegionTileDirection,
     1,
     45,
     false,
     {"PathRegionTileDirection", "TextRegionTileDir", "MonogramRegionTileDir", "PunchBlockTileDir"}},
    {"CRegionPatternDirection 1",
     7040,
     F::RegionMotifDirection,
     1,
     63,
     false,
     {"PathRegionMotifDirection", "PathRegionMotifDirection", "PathRegionMotifDirection",
      "PathRegionMotifDirection"}},
    {"CRegionPipingDirection",
     7147,
     F::RegionPipingDirection,
     2,
     86,
     true,
     {"PathRegionPipingDirection", "PathRegionPipingDirection", "PathRegionPipingDirection",
      "PathRegionPipingDirection"}},
};

} // namespace

std::span<const RegionDirectionRow> Rows() {
    return kDirectionRows;
}

// C++ gives the remainder the sign of the dividend, so a negative angle needs one more turn: -30
// stays -30 and becomes 330, while 725 becomes 5 and 360 becomes 0.
int NormalAngle(int degrees) {
    int angle = degrees % 360;
    if (angle < 0)
        angle += 360;
    return angle < 0 ? 0 : angle > 359 ? 359 : angle;
}

} // namespace RegionDirectionPanels

// ---- the family ----

IMPLEMENT_DYNAMIC(CRegionDirectionBase, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CRegionDirectionBase, CAttrBaseDialog)
ON_EN_CHANGE(CAttrBaseDialog::IDC_EDIT, &CRegionDirectionBase::OnAngleChange)
ON_EN_SETFOCUS(CAttrBaseDialog::IDC_EDIT, &CRegionDirectionBase::OnAngleSetFocus)
ON_MESSAGE(CDegreeControl::WM_ANGLE_CHANGED, &CRegionDirectionBase::OnDialChanged)
ON_BN_CLICKED(CAttrBaseDialog::IDC_DEFAULT, &CRegionDirectionBase::OnDefaultButton)
END_MESSAGE_MAP()

CRegionDirectionBase::CRegionDirectionBase(const RegionDirectionRow& row, CWnd* parent)
    : CAttrBaseDialog(TRUE, row.templateId, parent), m_Row(row) {}

BOOL CRegionDirectionBase::OnInitDialog() {
    CAttrBaseDialog::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 0);
    SetDefaultButtonIcon(IDC_DEFAULT);
    if (CWnd* place = GetDlgItem(IDC_DIAL_PLACE)) {
        CRect r;
        place->GetWindowRect(&r);
        ScreenToClient(&r);
        // The dial is made square on the shorter side, keeping the left top corner: a place of 60
        // by 40 gives a dial of 40 by 40.
        if (r.Width() >= r.Height())
            r.right = r.left + r.Height();
        else
            r.bottom = r.top + r.Width();
        m_dial.m_nStyle = m_Row.dialStyle;
        m_dial.Create(nullptr, "DegreeControl", WS_CHILD | WS_VISIBLE, r, this, IDC_DIAL);
    }
    m_spinAngle.SetRange32(0, 359);
    m_editAngle.m_pNotifyWnd = m_pPane;
    m_editAngle.m_pIgnoreWnd = nullptr;
    return TRUE;
}

void CRegionDirectionBase::DoDataExchange(CDataExchange* dx) {
    CAttrBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDIT, m_editAngle);
    DDX_Control(dx, IDC_SPIN, m_spinAngle);
    // Only a defined angle is brought into 0 to 359, and only while the panel is enabled and
    // visible. A mixed angle is left as it is.
    if (dx->m_bSaveAndValidate && m_pAngleDefined && *m_pAngleDefined && IsWindowEnabled() &&
        IsWindowVisible())
        m_nAngle = RegionDirectionPanels::NormalAngle(m_nAngle);
}

void CRegionDirectionBase::WriteLabel(bool defined) {
    if (!m_Row.label || !GetDlgItem(IDC_VALUE))
        return;
    CString unit;
    unit.LoadString(IDS_DEGREES);
    CString label;
    if (defined)
        label.Format("%d %s", m_nAngle, unit.GetString());
    else
        label.Format("--- %s", unit.GetString());
    SetDlgItemText(IDC_VALUE, label);
}

// Without a flag, or with a flag of 0, the edit is emptied instead of showing the number. Callers
// that want the number seen must therefore set the flag before they call this.
void CRegionDirectionBase::ShowAngle(int degrees) {
    m_nAngle = degrees;
    const bool defined = m_pAngleDefined && *m_pAngleDefined;
    CString text;
    if (defined)
        text.Format("%d", degrees);
    // The edit reports this text at once, also when it is the one it held.
    m_editAngle.SetWindowText(text);
    WriteLabel(defined);
}

// A null flag pointer keeps the one from an earlier call.
void CRegionDirectionBase::SetAngle(int degrees, int* defined) {
    if (defined && *defined == 0) {
        // The pointer is taken away while the text is written, because OnAngleChange would
        // otherwise set the flag to 1 and a mixed angle would pass as defined. The dial is not set
        // from here on this path.
        m_pAngleDefined = nullptr;
        ShowAngle(degrees);
        m_pAngleDefined = defined;
        WriteLabel(false);
        return;
    }
    if (defined)
        m_pAngleDefined = defined;
    ShowAngle(degrees);
    m_dial.SetAngle(m_nAngle);
}

void CRegionDirectionBase::OnAngleChange() {
    if (m_pAngleDefined)
        *m_pAngleDefined = 1;
    // While the dial is reporting, the text was written by OnDialChanged, which sets the hint and
    // notifies the pane itself. Going on would set the dial again and notify twice.
    if (m_dial.m_bNotifying)
        return;
    CString text;
    m_editAngle.GetWindowText(text);
    // The typed number is taken as it is, so 400 is held as 400 until a saving data exchange turns
    // it into 40.
    m_nAngle = LeadingInt(text.Std());
    m_dial.SetAngle(m_nAngle);
    WriteLabel(true);
    SelectHint();
    NotifyChange(TRUE);
}

void CRegionDirectionBase::OnAngleSetFocus() {
    SelectHint();
    RepaintPane();
}

LRESULT CRegionDirectionBase::OnDialChanged(WPARAM, LPARAM) {
    // The dial defines a mixed angle: the flag is set first, so that the edit shows the angle the
    // pane will apply.
    if (m_pAngleDefined)
        *m_pAngleDefined = 1;
    ShowAngle(m_dial.GetAngle());
    m_editAngle.SetFocus();
    SelectHint();
    NotifyChange(TRUE);
    return 0;
}

// The flag is set first so that ShowAngle writes the number and does not clear the edit.
void CRegionDirectionBase::RestoreDefault() {
    if (m_pAngleDefined)
        *m_pAngleDefined = 1;
    if (CTabSewAttr* pane = m_pPane) {
        const CSewAttrPaneCore& core = pane->Core();
        // A text target splits by MonogramTarget, so the tile direction reads TextRegionTileDir
        // from slot 1 or MonogramRegionTileDir from slot 2. Any other target gives -1, and the
        // present angle then stays.
        const int slot = core.Target == SewAttrTargetShape   ? 0
                         : core.Target == SewAttrTargetText  ? (core.MonogramTarget ? 2 : 1)
                         : core.Target == SewAttrTargetPunch ? 3
                                                             : -1;
        const AttrSetKey* key = slot >= 0 && m_Row.keys[slot] ? FindAttrSetKey(m_Row.keys[slot]) : nullptr;
        if (key)
            ShowAngle(core.SewAttrSet.GetNumber(*key));
    }
    m_dial.SetAngle(m_nAngle);
}

void CRegionDirectionBase::ShowEdit(int nCmdShow) {
    for (int id : {IDC_EDIT, IDC_SPIN, IDC_UNIT})
        ShowItem(GetDlgItem(id), nCmdShow != SW_HIDE);
}

// There is no slider in this family; the value label takes its place in beginner mode. LabelShown
// is virtual, so a derived panel can hold the label back.
void CRegionDirectionBase::ShowSlider(int nCmdShow) {
    ShowItem(GetDlgItem(IDC_VALUE), nCmdShow != SW_HIDE && LabelShown());
}

void CRegionDirectionBase::ApplyDisplayMode() {
    if (ExpertMode()) {
        ShowEdit(SW_SHOW);
        ShowSlider(SW_HIDE);
        return;
    }
    // The label is brought up to date before it is shown. With no flag yet, its text is left
    // alone.
    if (m_pAngleDefined)
        WriteLabel(*m_pAngleDefined != 0);
    ShowEdit(SW_HIDE);
    ShowSlider(SW_SHOW);
}

BOOL CRegionDirectionBase::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (field != m_Row.field)
        return FALSE;
    SetAngle(value.number, defined);
    return TRUE;
}

BOOL CRegionDirectionBase::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field != m_Row.field)
        return FALSE;
    value.number = m_nAngle;
    value.measure = float(m_nAngle);
    return TRUE;
}

// ---- the fill direction with its type ----

namespace {

const RegionDirectionRow& DirectionRow(int index) {
    return RegionDirectionPanels::Rows()[size_t(index)];
}

} // namespace

IMPLEMENT_DYNAMIC(CRegionDirection, CRegionDirectionBase)

BEGIN_MESSAGE_MAP(CRegionDirection, CRegionDirectionBase)
ON_BN_CLICKED(CRegionDirection::IDC_TYPE0, &CRegionDirection::OnType0Clicked)
ON_BN_CLICKED(CRegionDirection::IDC_TYPE1, &CRegionDirection::OnType1Clicked)
END_MESSAGE_MAP()

CRegionDirection::CRegionDirection(CWnd* parent)
    : CRegionDirectionBase(DirectionRow(RegionDirectionPanels::Fill), parent) {
    CreatePanel();
}

// Only one checked button counts as a type. Neither checked, as after a mixed push, gives -1, and
// so does a panel without a window; HintId and LabelShown then treat it as not type 0.
int CRegionDirection::GetDirectionType() const {
    if (!GetSafeHwnd())
        return -1;
    const bool first = IsDlgButtonChecked(IDC_TYPE0) != 0, second = IsDlgButtonChecked(IDC_TYPE1) != 0;
    return first && !second ? 0 : second && !first ? 1 : -1;
}

void CRegionDirection::EnableAngleControls(BOOL enable) {
    if (m_dial.GetSafeHwnd())
        m_dial.EnableWindow(enable);
    for (int id : {IDC_EDIT, IDC_SPIN, IDC_UNIT, IDC_DEFAULT})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(enable);
    // In expert mode the label stays hidden whatever the type, so only beginner mode touches it
    // here.
    if (!ExpertMode())
        ShowItem(GetDlgItem(IDC_VALUE), enable);
}

// Checking buttons by CheckDlgButton sends no click message, so this does not come back through
// OnTypeClicked.
void CRegionDirection::SetDirectionType(int type, int* defined) {
    if (defined) {
        m_pTypeDefined = defined;
        if (*defined == 0) {
            CheckDlgButton(IDC_TYPE0, BST_UNCHECKED);
            CheckDlgButton(IDC_TYPE1, BST_UNCHECKED);
            EnableAngleControls(FALSE);
            // No real type equals -1, so the next type set after a mixed state counts as a change
            // and notifies the pane. Setting the same type once more only repaints.
            m_nLastType = -1;
            return;
        }
    }
    CheckDlgButton(IDC_TYPE0, type == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TYPE1, type == 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableAngleControls(type == 0);
    if (type != m_nLastType) {
        NotifyChange(FALSE);
        m_nLastType = type;
    } else {
        RepaintPane();
    }
}

// The flag becomes 1 before SetDirectionType notifies the pane. The null argument keeps the stored
// flag pointer and skips the mixed branch.
void CRegionDirection::OnTypeClicked(int type) {
    if (m_pTypeDefined)
        *m_pTypeDefined = 1;
    if (m_pPane)
        m_pPane->Core().HintId = 37;
    SetDirectionType(type, nullptr);
}

BOOL CRegionDirection::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (field == SewAttrField::RegionDirectionType) {
        SetDirectionType(value.number, defined);
        return TRUE;
    }
    return CRegionDirectionBase::PushValue(field, value, defined);
}

BOOL CRegionDirection::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field == SewAttrField::RegionDirectionType) {
        value.number = GetDirectionType();
        value.measure = float(value.number);
        return TRUE;
    }
    return CRegionDirectionBase::PullValue(field, value);
}

// ---- the others ----

CRegionNetFillDirection::CRegionNetFillDirection(CWnd* parent)
    : CRegionDirectionBase(DirectionRow(RegionDirectionPanels::NetFill), parent) {
    // The panel is created in the derived constructor because virtual calls made during the base
    // constructor would not reach the derived class.
    CreatePanel();
}

// Any use other than 1 takes the tile row, while m_nUse keeps the number as given. Both rows share
// one dialog template.
CRegionPatternDirection::CRegionPatternDirection(int use, CWnd* parent)
    : CRegionDirectionBase(DirectionRow(use == 1 ? RegionDirectionPanels::MotifDirection
                                                 : RegionDirectionPanels::TileDirection),
                           parent),
      m_nUse(use) {
    CreatePanel();
}

CRegionPipingDirection::CRegionPipingDirection(CWnd* parent)
    : CRegionDirectionBase(DirectionRow(RegionDirectionPanels::Piping), parent) {
    CreatePanel();
}
