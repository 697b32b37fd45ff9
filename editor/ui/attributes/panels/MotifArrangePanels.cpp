/*
 * Runs the child panels that turn and space a motif's copies, with the tables that give them
 * captions, pictures, hints and limits. A panel holds no field of its own: it asks the parent
 * motif panel's variant row, on each call, which motif and attribute it stands for. Values arrive
 * through PushValue, which hands them to SetValue together with a pointer to the owner's defined
 * flag; the panel keeps that pointer and writes 1 through it when the user edits. PullValue reads
 * the controls back. Both refuse a field that is not the panel's own.
 */
#include "editor/ui/attributes/panels/MotifArrangePanels.h"

#include "editor/ui/attributes/panels/PatternPanels.h"

#include "editor/ui/attributes/pane/TabSewAttr.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"
#include "editor/ui/controls/ButtonImages.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <string>

namespace MotifArrangePanels {

namespace {

using MK = Kind;

// The last two columns are the hint and the line motif's hint, which differ only for motif 0. The
// Arrange rows hold 0 there because HintOf answers for that kind before it reads the table. There
// is no Offset row for direction 1 with motif 0, so callers of RowOf must be ready for null.
const TextRow kArrangeTexts[] = {
    {MK::Arrange, 0, -1, 5006, {7126, 7127, 7128}, 0, 0},
    {MK::Arrange, 1, -1, 5007, {7129, 7130, 7131}, 0, 0},
    {MK::Offset, 0, 0, 5091, {7161}, 94, 10},
    {MK::Offset, 0, 1, 5092, {7160}, 51, 51},
    {MK::Offset, 0, 2, 5092, {7160}, 58, 58},
    {MK::Offset, 1, 1, 5093, {7162}, 52, 52},
    {MK::Offset, 1, 2, 5093, {7162}, 59, 59},
    {MK::Interval, 0, 0, 5073, {7149}, 95, 11},
    {MK::Interval, 0, 1, 5074, {7149}, 53, 53},
    {MK::Interval, 0, 2, 5074, {7149}, 60, 60},
    {MK::Interval, 1, 1, 5075, {7150}, 54, 54},
    {MK::Interval, 1, 2, 5075, {7150}, 61, 61},
};

// Limits are whole numbers counted in the last decimal shown: 1000 with 1 decimal is 100.0, 394
// with 2 decimals is 3.94. Index 0 is millimetres and 1 is inches, the order SpacingRangeOf relies
// on.
const SpacingRange kSpacingRanges[2] = {
    {-1000, 1000, 1, 841},
    {-394, 394, 2, 842},
};

} // namespace

std::span<const TextRow> Rows() {
    return kArrangeTexts;
}

const TextRow* RowOf(Kind kind, int direction, int motif) {
    // The first match wins, and a row whose motif is negative fits any motif. Interval, direction
    // 1, motif 2 gives the row with caption 5075. The pointer leads into the static table, so it
    // stays valid and must not be freed.
    for (const TextRow& row : kArrangeTexts)
        if (row.kind == kind && row.direction == direction && (row.motif < 0 || row.motif == motif))
            return &row;
    return nullptr;
}

// Gives -1 when the table has no row. An offset along the line with motif 0 gives 10 without the
// region flag and 94 with it.
int HintOf(Kind kind, int direction, int motif, BOOL region) {
    if (kind == Kind::Arrange)
        // The arrangement's hint is the motif's, whatever the direction.
        return motif == 1 ? 50 : motif == 2 ? 57 : region ? 93 : 8;
    const TextRow* row = RowOf(kind, direction, motif);
    if (!row)
        return -1;
    return motif == 0 && !region ? row->lineHint : row->hint;
}

// The stem carries no unit; RestoreDefault adds the suffix. The region flag matters only for a
// shape's motif 0, and the monogram flag only for text.
const char* DefaultStem(Kind kind, int target, BOOL monogram, int motif, BOOL region, int direction) {
    const bool interval = kind == Kind::Interval;
    // Needed before the switch: interval is false for this kind too, so the arrangement would
    // otherwise receive an offset's stem.
    if (kind == Kind::Arrange)
        return nullptr;
    switch (target) {
    case SewAttrTargetShape:
        if (motif == 0) {
            if (direction != 0)
                return nullptr;
            if (region)
                return interval ? "PathRegionStipplingMotifInterval" : "PathRegionStipplingMotifOffset";
            return interval ? "PathLineMotifInterval" : "PathLineMotifOffset";
        }
        if (motif == 1)
            return direction == 0 ? (interval ? "PathRegionMotif1HInterval" : "PathRegionMotif1HOffset")
                                  : (interval ? "PathRegionMotif1VInterval" : "PathRegionMotif1VOffset");
        if (motif == 2)
            return direction == 0 ? (interval ? "PathRegionMotif2HInterval" : "PathRegionMotif2HOffset")
                                  : (interval ? "PathRegionMotif2VInterval" : "PathRegionMotif2VOffset");
        return nullptr;
    // The motif number is not looked at here: text gets the line motif's stem for whatever number
    // is passed, and only along the line.
    case SewAttrTargetText:
        if (direction != 0)
            return nullptr;
        if (monogram)
            return interval ? "MonogramLineMotifInterval" : "MonogramLineMotifOffset";
        return interval ? "TextLineMotifInterval" : "TextLineMotifOffset";
    // Only motifs 1 and 2 have stems here; motif 0 falls through to null.
    case SewAttrTargetPunch:
        if (motif == 1)
            return direction == 0 ? (interval ? "PunchBlockMotif1HInterval" : "PunchBlockMotif1HOffset")
                                  : (interval ? "PunchBlockMotif1VInterval" : "PunchBlockMotif1VOffset");
        if (motif == 2)
            return direction == 0 ? (interval ? "PunchBlockMotif2HInterval" : "PunchBlockMotif2HOffset")
                                  : (interval ? "PunchBlockMotif2VInterval" : "PunchBlockMotif2VOffset");
        return nullptr;
    default:
        return nullptr;
    }
}

const SpacingRange& SpacingRangeOf(bool inch) {
    return kSpacingRanges[inch ? 1 : 0];
}

} // namespace MotifArrangePanels

namespace {

// The motif panel a child belongs to; the line motif's row when it stands alone.
const MotifVariantRow& ParentVariant(const CWnd* child, BOOL region) {
    // The region flag counts only in the fallback. Under a motif panel the parent's row decides,
    // even if the flag passed in differs.
    if (auto* motif = dynamic_cast<CMotifPatternBase*>(child->GetParent()))
        return motif->TableRow();
    return PatternPanels::VariantOf(region, 0);
}

} // namespace

// ---- the arrangement ----

IMPLEMENT_DYNAMIC(CMotifArrange, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CMotifArrange, CAttrBaseDialog)
ON_CONTROL_RANGE(BN_CLICKED, 7123, 7125, &CMotifArrange::OnButton)
END_MESSAGE_MAP()

CMotifArrange::CMotifArrange(BOOL region, int direction, CWnd* parent)
    : CAttrBaseDialog(region, IDD, parent), m_nDirection(direction), m_bRegion(region) {
    // Direction and region flag are already set at this point, which matters because OnInitDialog
    // reads both to choose its row.
    CreatePanel();
}

int CMotifArrange::Motif() const {
    return ParentVariant(this, m_bRegion).motif;
}

SewAttrField CMotifArrange::Field() const {
    const MotifVariantRow& row = ParentVariant(this, m_bRegion);
    return m_nDirection == 0 ? row.hArrange : row.vArrange;
}

int CMotifArrange::HintId() const {
    return MotifArrangePanels::HintOf(MotifArrangePanels::Kind::Arrange, m_nDirection, Motif(), m_bRegion);
}

BOOL CMotifArrange::OnInitDialog() {
    CAttrBaseDialog::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 0);
    // Button i shows icons[i] and stands for value i, so the order of icons in the table is the
    // order of the stored values. A control that is not a button is skipped.
    if (const auto* row = MotifArrangePanels::RowOf(MotifArrangePanels::Kind::Arrange, m_nDirection, Motif())) {
        SetItemText(IDC_CAPTION, row->caption);
        for (int i = 0; i < 3; ++i)
            if (auto* button = dynamic_cast<CButton*>(GetDlgItem(IDC_FIRST + i)))
                SetButtonIcon(button, row->icons[i]);
    }
    return TRUE;
}

void CMotifArrange::ApplyDisplayMode() {
    ShowItem(this, ExpertMode());
}

// A null flag pointer means the one kept earlier stays in force, as when a button is clicked. A
// flag of 0 turns the value into -1, which leaves all three buttons unchecked.
void CMotifArrange::SetValue(int value, int* defined) {
    if (defined) {
        m_pDefined = defined;
        if (*defined == 0)
            value = -1;
    }
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(IDC_FIRST + i, value == i ? BST_CHECKED : BST_UNCHECKED);
    // A change is announced only when the value differs from the last one shown; the same value
    // again just repaints. Since m_nLast starts at -1, a first push of an undefined value
    // announces nothing.
    if (value != m_nLast) {
        NotifyChange(FALSE);
        m_nLast = value;
    } else {
        RepaintPane();
    }
}

// Gives -1 when no button is checked, the state SetValue leaves for an undefined value.
int CMotifArrange::GetValue() const {
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(IDC_FIRST + i))
            return i;
    return -1;
}

// The flag is set before SetValue, so whoever hears the change already finds the value defined.
// Button 7124 gives 7124 - 7123 = 1.
void CMotifArrange::OnButton(UINT id) {
    if (m_pDefined)
        *m_pDefined = 1;
    SelectHint();
    SetValue(int(id) - IDC_FIRST, nullptr);
}

BOOL CMotifArrange::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (field != Field())
        return FALSE;
    SetValue(value.number, defined);
    return TRUE;
}

BOOL CMotifArrange::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field != Field())
        return FALSE;
    value.number = GetValue();
    value.measure = float(value.number);
    value.isNumber = true;
    return TRUE;
}

// ---- the offset and the interval ----

IMPLEMENT_DYNAMIC(CMotifSpacing, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CMotifSpacing, CAttrBaseDialog)
ON_EN_CHANGE(CAttrBaseDialog::IDC_EDIT, &CMotifSpacing::OnEditChange)
ON_EN_SETFOCUS(CAttrBaseDialog::IDC_EDIT, &CMotifSpacing::OnEditSetFocus)
ON_BN_CLICKED(CAttrBaseDialog::IDC_DEFAULT, &CMotifSpacing::OnDefaultButton)
END_MESSAGE_MAP()

CMotifSpacing::CMotifSpacing(MotifArrangePanels::Kind kind, BOOL region, int direction, UINT templateId,
                             CWnd* parent)
    : CAttrBaseDialog(region, templateId, parent), m_Kind(kind), m_nDirection(direction), m_bRegion(region) {}

int CMotifSpacing::Motif() const {
    return ParentVariant(this, m_bRegion).motif;
}

// Any direction other than 0 selects the vertical attribute.
SewAttrField CMotifSpacing::Field() const {
    const MotifVariantRow& row = ParentVariant(this, m_bRegion);
    if (m_Kind == MotifArrangePanels::Kind::Offset)
        return m_nDirection == 0 ? row.offset : row.vOffset;
    return m_nDirection == 0 ? row.interval : row.vInterval;
}

int CMotifSpacing::HintId() const {
    return MotifArrangePanels::HintOf(m_Kind, m_nDirection, Motif(), m_bRegion);
}

BOOL CMotifSpacing::OnInitDialog() {
    CAttrBaseDialog::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 0);
    SetDefaultButtonIcon(IDC_DEFAULT);
    // Cut to the edit's row, as much below it as above.
    CRect own, edit;
    GetWindowRect(&own);
    m_edit.GetWindowRect(&edit);
    // With the panel's top at 100 and the edit from 104 to 124, the margin is 4 and the new height
    // 124 - 100 + 4 = 28.
    const int margin = edit.top - own.top;
    SetWindowPos(nullptr, 0, 0, own.Width(), edit.bottom - own.top + margin,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (const auto* row = MotifArrangePanels::RowOf(m_Kind, m_nDirection, Motif())) {
        SetItemText(IDC_CAPTION, row->caption);
        m_icon.SetIcon(AfxGetResourceHandle(), WORD(row->icons[0]));
    }
    m_spin.m_bWrap = FALSE;
    m_edit.m_pNotifyWnd = m_pPane;
    m_edit.m_pIgnoreWnd = nullptr;
    ApplyUnit();
    return TRUE;
}

void CMotifSpacing::DoDataExchange(CDataExchange* dx) {
    CAttrBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDIT, m_edit);
    DDX_Control(dx, IDC_SPIN, m_spin);
    DDX_Control(dx, IDC_ICON, m_icon);
    // The edit is checked only on saving, and only while the value is defined and the panel is in
    // use, so the emptied edit of a mixed value does not block the save.
    if (dx->m_bSaveAndValidate && m_pDefined && *m_pDefined && IsWindowEnabled() && IsWindowVisible())
        if (!m_edit.UpdateData(TRUE))
            dx->Fail();
}

// Sets format, limits and unit label but converts no value. The spin is skipped until it has a
// window.
void CMotifSpacing::ApplyUnit() {
    const MotifArrangePanels::SpacingRange& range = MotifArrangePanels::SpacingRangeOf(InchUnit() != 0);
    m_edit.SetFormat(range.min, range.max, range.decimals);
    if (m_spin.GetSafeHwnd())
        m_spin.SetRange(short(range.min), short(range.max));
    SetItemText(IDC_UNIT, range.unit);
}

void CMotifSpacing::SetValue(float value, int* defined) {
    if (defined && *defined == 0) {
        // Detached while the text empties, so that the change does not define the mixed value.
        m_pDefined = nullptr;
        m_edit.SetValue(value, FALSE);
        m_pDefined = defined;
        return;
    }
    // The new flag is kept before the text changes, so that OnEditChange marks this one and not
    // the flag of an earlier push.
    if (defined)
        m_pDefined = defined;
    m_edit.SetValue(value, TRUE);
}

void CMotifSpacing::OnEditChange() {
    if (m_pDefined)
        *m_pDefined = 1;
    SelectHint();
    NotifyChange(TRUE);
}

void CMotifSpacing::OnEditSetFocus() {
    SelectHint();
    RepaintPane();
}

// A line motif's offset on a shape reads "PathLineMotifOffset10_mm" or
// "PathLineMotifOffset100_inch"; a stored 25 becomes 2.5 mm or 0.25 in. With no stem or no such
// key the value stays as it is, and the edit still takes the focus.
void CMotifSpacing::RestoreDefault() {
    if (CTabSewAttr* pane = m_pPane) {
        const CSewAttrPaneCore& core = pane->Core();
        if (const char* stem = MotifArrangePanels::DefaultStem(m_Kind, core.Target, core.MonogramTarget, Motif(),
                                                               m_bRegion, m_nDirection)) {
            const std::string key = std::string(stem) + (InchUnit() ? "100_inch" : "10_mm");
            if (const AttrSetKey* found = FindAttrSetKey(key)) {
                const int stored = core.SewAttrSet.GetNumber(*found);
                SetValue(float(stored / (InchUnit() ? 100.0 : 10.0)), nullptr);
            }
        }
    }
    m_edit.SetFocus();
}

BOOL CMotifSpacing::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (field != Field())
        return FALSE;
    SetValue(value.AsFloat(), defined);
    return TRUE;
}

BOOL CMotifSpacing::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field != Field())
        return FALSE;
    value.measure = GetValue();
    // The whole number drops the fraction towards zero, so 2.5 gives 2 and -0.7 gives 0; the exact
    // value is in measure. Unlike the arrangement, isNumber is left as the caller had it.
    value.number = int(value.measure);
    return TRUE;
}

CMotifOffset::CMotifOffset(BOOL region, int direction, CWnd* parent)
    : CMotifSpacing(MotifArrangePanels::Kind::Offset, region, direction, IDD, parent) {
    // Created here and not in the shared base, which leaves this step to each derived constructor.
    // The base has by then stored the kind, direction and region flag that OnInitDialog uses.
    CreatePanel();
}

CMotifInterval::CMotifInterval(BOOL region, int direction, CWnd* parent)
    : CMotifSpacing(MotifArrangePanels::Kind::Interval, region, direction, IDD, parent) {
    CreatePanel();
}
