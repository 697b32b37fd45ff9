#include "editor/ui/attributes/panels/RegionProgFillPanels.h"

#include "geometry/Units.h"

#include "editor/ui/attributes/panels/RegionDetailPanels.h"
#include "editor/ui/attributes/panels/RegionDirectionPanels.h"
#include "editor/ui/attributes/panels/RegionNumPanels.h"
#include "editor/ui/attributes/panels/SmallChoicePanels.h"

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

namespace RegionProgFillPanels {

int TileSizeValue(const CTilePat& pattern) {
    return pattern.GetSize() > 0 ? int(pattern.m_wSize) : int(CTilePat::DefaultSize);
}

float DefaultTileSize(const CTilePat& pattern, bool inch) {
    if (pattern.GetSize() <= 0)
        return inch ? 0.3f : 7.5f;
    const double mm = double(pattern.m_wSize) / 100.0;
    return float(Units::MmToUnit(mm, inch));
}

void StoreTileSizeDefaults(CSewAttrSet& set, int sizeValue) {
    const int metric = int(double(sizeValue) / 10.0 + 0.5);
    const int inch = Units::RoundHalfUp(Units::MmToInches(sizeValue));
    static const char* const kMetricKeys[] = {"PathRegionTileWidth10_mm",  "PathRegionTileHeight10_mm",
                                              "PunchBlockTileWidth10_mm",  "PunchBlockTileHeight10_mm",
                                              "TextRegionTileWidth10_mm",  "TextRegionTileHeight10_mm"};
    static const char* const kInchKeys[] = {"PathRegionTileWidth100_inch", "PathRegionTileHeight100_inch",
                                            "PunchBlockTileWidth100_inch", "PunchBlockTileHeight100_inch",
                                            "TextRegionTileWidth100_inch", "TextRegionTileHeight100_inch"};
    for (const char* key : kMetricKeys)
        if (const AttrSetKey* k = FindAttrSetKey(key))
            set.SetNumber(*k, metric);
    for (const char* key : kInchKeys)
        if (const AttrSetKey* k = FindAttrSetKey(key))
            set.SetNumber(*k, inch);
}

const char* OffsetKey(int target, int monogram, bool column) {
    switch (target) {
    case SewAttrTargetShape:
        return column ? "PathRegionTileColumnOffset" : "PathRegionTileRowOffset";
    case SewAttrTargetText:
        if (monogram)
            return column ? "MonogramRegionTileColumnOffset" : "MonogramRegionTileRowOffset";
        return column ? "TextRegionTileColumnOffset" : "TextRegionTileRowOffset";
    case SewAttrTargetPunch:
        return column ? "PunchBlockTileColumnOffset" : "PunchBlockTileRowOffset";
    default:
        return nullptr;
    }
}

} // namespace RegionProgFillPanels

IMPLEMENT_DYNAMIC(CRegionProgFillOffset, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CRegionProgFillOffset, CAttrBaseDialog)
ON_BN_CLICKED(CRegionProgFillOffset::IDC_ROWS, &CRegionProgFillOffset::OnRowsClicked)
ON_BN_CLICKED(CRegionProgFillOffset::IDC_COLUMNS, &CRegionProgFillOffset::OnColumnsClicked)
ON_BN_CLICKED(CAttrBaseDialog::IDC_DEFAULT, &CRegionProgFillOffset::OnDefaultButton)
ON_EN_CHANGE(CAttrBaseDialog::IDC_EDIT, &CRegionProgFillOffset::OnOffsetChange)
ON_EN_SETFOCUS(CAttrBaseDialog::IDC_EDIT, &CRegionProgFillOffset::OnOffsetSetFocus)
END_MESSAGE_MAP()

CRegionProgFillOffset::CRegionProgFillOffset(CWnd* parent) : CAttrBaseDialog(TRUE, IDD, parent) {
    CreatePanel();
}

BOOL CRegionProgFillOffset::OnInitDialog() {
    CAttrBaseDialog::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 0);
    SetDefaultButtonIcon(IDC_DEFAULT);
    m_spinOffset.SetRange32(0, 99);
    m_editOffset.m_pNotifyWnd = m_pPane;
    m_editOffset.m_pIgnoreWnd = nullptr;
    return TRUE;
}

void CRegionProgFillOffset::DoDataExchange(CDataExchange* dx) {
    CAttrBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDIT, m_editOffset);
    DDX_Control(dx, IDC_SPIN, m_spinOffset);
    if (dx->m_bSaveAndValidate && BothOffsetsDefined() && IsWindowEnabled() && IsWindowVisible())
        m_nOffset = m_nOffset < 0 ? 0 : m_nOffset > 99 ? 99 : m_nOffset;
}

bool CRegionProgFillOffset::BothOffsetsDefined() const {
    return m_pRowDefined && m_pColumnDefined && *m_pRowDefined && *m_pColumnDefined;
}

void CRegionProgFillOffset::SetOffsetDirection(int direction, int* defined) {
    if (defined) {
        m_pDirDefined = defined;
        if (*defined == 0) {
            CheckDlgButton(IDC_ROWS, BST_UNCHECKED);
            CheckDlgButton(IDC_COLUMNS, BST_UNCHECKED);
            m_nLastDir = -1;
            return;
        }
    }
    CheckDlgButton(IDC_ROWS, direction == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_COLUMNS, direction == 1 ? BST_CHECKED : BST_UNCHECKED);
    if (direction != m_nLastDir) {
        NotifyChange(FALSE);
        m_nLastDir = direction;
    } else {
        RepaintPane();
    }
}

int CRegionProgFillOffset::GetOffsetDirection() const {
    if (!GetSafeHwnd())
        return -1;
    const bool rows = IsDlgButtonChecked(IDC_ROWS) != 0, columns = IsDlgButtonChecked(IDC_COLUMNS) != 0;
    return rows && !columns ? 0 : columns && !rows ? 1 : -1;
}

void CRegionProgFillOffset::ShowOffset(int offset) {
    m_nOffset = offset;
    CString text;
    if (BothOffsetsDefined())
        text.Format("%d", offset);
    // The edit's own change would define both offsets, also when the text empties for a mixed one.
    m_bShowing = true;
    m_editOffset.SetWindowText(text);
    m_bShowing = false;
}

void CRegionProgFillOffset::SetRowOffset(int offset, int* defined) {
    if (defined && *defined == 0) {
        // Detached while the text empties, so that the edit's change does not define it.
        m_pRowDefined = nullptr;
        ShowOffset(offset);
        m_pRowDefined = defined;
        return;
    }
    if (defined)
        m_pRowDefined = defined;
    ShowOffset(offset);
}

void CRegionProgFillOffset::SetColumnOffset(int offset, int* defined) {
    if (defined && *defined == 0) {
        m_pColumnDefined = nullptr;
        ShowOffset(offset);
        m_pColumnDefined = defined;
        return;
    }
    if (defined)
        m_pColumnDefined = defined;
    ShowOffset(offset);
}

void CRegionProgFillOffset::OnDirectionClicked(int direction) {
    if (m_pDirDefined)
        *m_pDirDefined = 1;
    SelectHint();
    SetOffsetDirection(direction, nullptr);
}

void CRegionProgFillOffset::OnOffsetChange() {
    if (m_bShowing)
        return;
    if (m_pRowDefined && m_pColumnDefined) {
        *m_pRowDefined = 1;
        *m_pColumnDefined = 1;
    }
    CString text;
    m_editOffset.GetWindowText(text);
    m_nOffset = LeadingInt(text.Std());
    SelectHint();
    NotifyChange(TRUE);
}

void CRegionProgFillOffset::OnOffsetSetFocus() {
    SelectHint();
    RepaintPane();
}

void CRegionProgFillOffset::RestoreDefault() {
    CTabSewAttr* pane = m_pPane;
    if (!pane)
        return;
    const bool column = IsDlgButtonChecked(IDC_COLUMNS) && !IsDlgButtonChecked(IDC_ROWS);
    const CSewAttrPaneCore& core = pane->Core();
    const char* key = RegionProgFillPanels::OffsetKey(core.Target, core.MonogramTarget, column);
    if (!key)
        return;
    if (m_pRowDefined && m_pColumnDefined) {
        *m_pRowDefined = 1;
        *m_pColumnDefined = 1;
    }
    ShowOffset(core.SewAttrSet.GetNumber(key));
    SelectHint();
    NotifyChange(TRUE);
}

BOOL CRegionProgFillOffset::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    switch (field) {
    case SewAttrField::RegionTileOffsetDir:
        SetOffsetDirection(value.number, defined);
        return TRUE;
    case SewAttrField::RegionTileRowOffset:
        SetRowOffset(value.number, defined);
        return TRUE;
    case SewAttrField::RegionTileColumnOffset:
        SetColumnOffset(value.number, defined);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CRegionProgFillOffset::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    switch (field) {
    case SewAttrField::RegionTileOffsetDir:
        value.number = GetOffsetDirection();
        break;
    case SewAttrField::RegionTileRowOffset:
    case SewAttrField::RegionTileColumnOffset:
        // One offset for both.
        value.number = m_nOffset;
        break;
    default:
        return FALSE;
    }
    value.measure = float(value.number);
    value.isNumber = true;
    return TRUE;
}

// ---- the base sewing ----

IMPLEMENT_DYNAMIC(CRegionProgFillBaseSew, CAttrSewFoldBase)

BEGIN_MESSAGE_MAP(CRegionProgFillBaseSew, CAttrSewFoldBase)
ON_BN_CLICKED(CRegionProgFillBaseSew::IDC_USE, &CRegionProgFillBaseSew::OnUseClicked)
END_MESSAGE_MAP()

CRegionProgFillBaseSew::CRegionProgFillBaseSew(CWnd* parent) : CAttrSewFoldBase(TRUE, IDD, parent) {
    CreatePanel();
}

BOOL CRegionProgFillBaseSew::OnInitDialog() {
    CAttrSewFoldBase::OnInitDialog();
    SetItemFont(IDC_USE, TRUE, 0);
    CRect own;
    GetWindowRect(&own);
    int y = own.Height();
    SIZE extent{own.Width(), y};
    const auto add = [&](auto* child) {
        AddChildPanel(child, &y, &extent);
        child->ShowWindow(SW_SHOW);
        return child;
    };
    m_pTurningType = add(new CRegionTurningType(this));
    m_pStepPitch = add(new CRegionStepPitch(0, this));
    m_pFrequency = add(new CRegionFrequency(0, this));
    SetWindowPos(nullptr, 0, 0, extent.cx, extent.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EnableChildren();
    return TRUE;
}

void CRegionProgFillBaseSew::DoDataExchange(CDataExchange* dx) {
    CAttrSewFoldBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_USE, m_checkUse);
}

void CRegionProgFillBaseSew::EnablePanel(CWnd* panel, BOOL enable) {
    if (!panel || !panel->GetSafeHwnd())
        return;
    for (CWnd* child = panel->GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT))
        child->EnableWindow(enable);
    panel->EnableWindow(enable);
}

void CRegionProgFillBaseSew::EnableChildren() {
    const BOOL use = GetUseBaseSew();
    EnablePanel(m_pTurningType, use && m_bTurningAllowed);
    EnablePanel(m_pStepPitch, use);
    EnablePanel(m_pFrequency, use);
}

void CRegionProgFillBaseSew::SetUseBaseSew(BOOL use, int* defined) {
    if (defined)
        m_pUseDefined = defined;
    m_checkUse.SetCheck(use && (!m_pUseDefined || *m_pUseDefined) ? BST_CHECKED : BST_UNCHECKED);
    EnableChildren();
}

BOOL CRegionProgFillBaseSew::GetUseBaseSew() const {
    return m_checkUse.GetSafeHwnd() && m_checkUse.GetCheck() == BST_CHECKED;
}

void CRegionProgFillBaseSew::SetTurningAllowed(BOOL allowed) {
    m_bTurningAllowed = allowed;
    if (allowed && GetUseBaseSew())
        EnablePanel(m_pTurningType, TRUE);
}

void CRegionProgFillBaseSew::SetTurningType(int value, int* defined) {
    m_pTurningType->SetValue(value, defined);
}

void CRegionProgFillBaseSew::SetFrequency(int value, int* defined) {
    m_pFrequency->SetIntValue(value, defined);
}

void CRegionProgFillBaseSew::OnUseClicked() {
    EnableChildren();
    if (m_pUseDefined)
        *m_pUseDefined = 1;
    NotifyChange(FALSE);
}

BOOL CRegionProgFillBaseSew::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (field != SewAttrField::RegionTileBaseSew)
        return CAttrSewFoldBase::PushValue(field, value, defined);
    SetUseBaseSew(value.number != 0, defined);
    return TRUE;
}

BOOL CRegionProgFillBaseSew::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field != SewAttrField::RegionTileBaseSew)
        return CAttrSewFoldBase::PullValue(field, value);
    value.number = GetUseBaseSew();
    value.measure = float(value.number);
    value.isNumber = true;
    return TRUE;
}

// ---- the programmable fill ----

IMPLEMENT_DYNAMIC(CRegionProgFill, CPatternBase)

BEGIN_MESSAGE_MAP(CRegionProgFill, CPatternBase)
ON_BN_CLICKED(CAttrBaseDialog::IDC_DEFAULT, &CRegionProgFill::OnDefaultButton)
ON_BN_CLICKED(CAttrBaseDialog::IDC_BROWSE, &CRegionProgFill::OnBrowseClicked)
ON_STN_CLICKED(CPatternBase::IDC_PREVIEW, &CRegionProgFill::OnBrowseClicked)
END_MESSAGE_MAP()

CRegionProgFill::CRegionProgFill(CWnd* parent) : CPatternBase(TRUE, IDD, parent) {
    m_Fields = {SewAttrField::RegionTilePat, SewAttrField::RegionTileWidth, SewAttrField::RegionTileHeight};
    m_bHasFields = true;
    m_pattern.m_wSize = 750;
    CreatePanel();
}

BOOL CRegionProgFill::OnInitDialog() {
    CPatternBase::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 1);
    CRect own;
    GetWindowRect(&own);
    int y = own.Height();
    SIZE extent{own.Width(), y};
    const auto add = [&](auto* child) {
        AddChildPanel(child, &y, &extent);
        child->ShowWindow(SW_SHOW);
        return child;
    };
    m_pTileDirection = add(new CRegionPatternDirection(0, this));
    m_pOffset = add(new CRegionProgFillOffset(this));
    m_pBaseSew = add(new CRegionProgFillBaseSew(this));
    SetWindowPos(nullptr, 0, 0, extent.cx, extent.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyUnit();
    return TRUE;
}

void CRegionProgFill::ApplyDisplayMode() {
    // Beginners keep the base sewing only.
    ShowItem(m_pTileDirection, ExpertMode());
    ShowItem(m_pOffset, ExpertMode());
    CPatternBase::ApplyDisplayMode();
}

void CRegionProgFill::ApplyUnit() {
    if (InchUnit())
        SetSizeRange(20, 39, 2);
    else
        SetSizeRange(50, 100, 1);
    const UINT unit = InchUnit() ? 842 : 841;
    SetItemText(IDC_WIDTH_UNIT, unit);
    SetItemText(IDC_HEIGHT_UNIT, unit);
    CPatternBase::ApplyUnit();
}

void CRegionProgFill::SelectSizeHint() {
    if (m_pPane)
        m_pPane->Core().HintId = 43;
}

void CRegionProgFill::SetTileDirection(int degrees, int* defined) {
    m_pTileDirection->SetAngle(degrees, defined);
}

void CRegionProgFill::SetOffsetDirection(int direction, int* defined) {
    m_pOffset->SetOffsetDirection(direction, defined);
}

void CRegionProgFill::SetRowOffset(int offset, int* defined) {
    m_pOffset->SetRowOffset(offset, defined);
}

void CRegionProgFill::SetColumnOffset(int offset, int* defined) {
    m_pOffset->SetColumnOffset(offset, defined);
}

void CRegionProgFill::SetUseBaseSew(BOOL use, int* defined) {
    m_pBaseSew->SetUseBaseSew(use, defined);
}

void CRegionProgFill::SetBaseSewTurningType(int value, int* defined) {
    m_pBaseSew->SetTurningType(value, defined);
}

void CRegionProgFill::SetBaseSewPitch(float value, int* defined) {
    m_pBaseSew->m_pStepPitch->SetValue(value, defined);
}

void CRegionProgFill::SetBaseSewFrequency(int value, int* defined) {
    m_pBaseSew->SetFrequency(value, defined);
}

void CRegionProgFill::RestoreDefault() {
    CTabSewAttr* pane = m_pPane;
    if (pane) {
        const int target = pane->Core().Target;
        if (target == SewAttrTargetShape || target == SewAttrTargetText || target == SewAttrTargetPunch) {
            const float size = RegionProgFillPanels::DefaultTileSize(m_pattern, InchUnit() != 0);
            SetPatternWidth(size, nullptr);
            SetPatternHeight(size, nullptr);
        }
    }
    SelectSizeHint();
    NotifyChange(TRUE);
}

void CRegionProgFill::OnBrowse() {
    BrowsePattern(0);
    // Whatever the browser's answer, the stored tile size follows the pattern held.
    if (m_pPane)
        RegionProgFillPanels::StoreTileSizeDefaults(m_pPane->Core().SewAttrSet,
                                                    RegionProgFillPanels::TileSizeValue(m_pattern));
}
