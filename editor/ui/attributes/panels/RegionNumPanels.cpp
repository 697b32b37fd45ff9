#include "editor/ui/attributes/panels/RegionNumPanels.h"

#include "editor/ui/attributes/panels/GradPatDlg.h"
#include "editor/ui/parts/ThreadColourSource.h"
#include "editor/model/services/DesignServices.h"

#include "editor/ui/attributes/pane/TabSewAttr.h"

#include "geometry/EMath.h"
#include "geometry/Units.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

namespace {
// The gradation button's tip while the gradation is off.
constexpr UINT kGradationWhy = 9797;
} // namespace

namespace RegionNumPanels {

namespace {

using Ends = SewAttrNumRow::Ends;
using Stored = SewAttrNumRow::Stored;
using F = SewAttrField;
using K = RegionNumKind;

constexpr UINT kMm = 841, kInch = 842, kLinesMm = 853, kLinesInch = 854, kFrequencyUnit = 847;

// kind, field, stored keys (shape, text, monogram, punch), caption, mm range and unit, inch range
// and unit, hints, slider ends, stored form, count range set once, step, odd only, Japanese
// fields, wrap.
const SewAttrNumRow kRows[] = {
    {int(K::Density0),
     F::RegionDensity,
     {"PathRegionDensity", "PathRegionDensity", "PathRegionDensity", "PunchBlockDensity"},
     292,
     1,
     70,
     1,
     kLinesMm,
     3,
     178,
     0,
     kLinesInch,
     36,
     -1,
     Ends::Icons,
     7105,
     7106,
     Stored::Density,
     false,
     0,
     false,
     true,
     false},
    {int(K::Density1),
     F::RegionDensity,
     {"TextRegionDensity", "TextRegionDensity", "MonogramRegionDensity", "TextRegionDensity"},
     292,
     1,
     70,
     1,
     kLinesMm,
     3,
     178,
     0,
     kLinesInch,
     36,
     -1,
     Ends::Icons,
     7105,
     7106,
     Stored::Density,
     false,
     0,
     false,
     true,
     false},
    {int(K::Density2),
     F::RegionCCircleDensity,
     {"PathRegionCCircleDensity", "PathRegionCCircleDensity", "PathRegionCCircleDensity",
      "PathRegionCCircleDensity"},
     292,
     2,
     70,
     1,
     kLinesMm,
     5,
     178,
     0,
     kLinesInch,
     71,
     -1,
     Ends::Icons,
     7105,
     7106,
     Stored::Density,
     false,
     0,
     false,
     false,
     false},
    {int(K::Density3),
     F::RegionRadialDensity,
     {"PathRegionRadialDensity", "PathRegionRadialDensity", "PathRegionRadialDensity",
      "PathRegionRadialDensity"},
     292,
     2,
     70,
     1,
     kLinesMm,
     5,
     178,
     0,
     kLinesInch,
     73,
     -1,
     Ends::Icons,
     7105,
     7106,
     Stored::Density,
     false,
     0,
     false,
     false,
     false},
    {int(K::Density4),
     F::RegionSpiralDensity,
     {"PathRegionSpiralDensity", "PathRegionSpiralDensity", "PathRegionSpiralDensity",
      "PathRegionSpiralDensity"},
     292,
     2,
     70,
     1,
     kLinesMm,
     5,
     178,
     0,
     kLinesInch,
     75,
     -1,
     Ends::Icons,
     7105,
     7106,
     Stored::Density,
     false,
     0,
     false,
     false,
     false},
    {int(K::Density5),
     F::RegionPipingDensity,
     {"PunchBlockPipingDensity", "PunchBlockPipingDensity", "PunchBlockPipingDensity",
      "PunchBlockPipingDensity"},
     292,
     1,
     70,
     1,
     kLinesMm,
     3,
     178,
     0,
     kLinesInch,
     77,
     -1,
     Ends::Icons,
     7105,
     7106,
     Stored::Density,
     false,
     0,
     false,
     false,
     false},
    {int(K::Density6),
     F::RegionPipingDensity,
     {"PathRegionPipingDensity", "PathRegionPipingDensity", "PathRegionPipingDensity",
      "PathRegionPipingDensity"},
     292,
     1,
     50,
     1,
     kLinesMm,
     3,
     127,
     0,
     kLinesInch,
     87,
     -1,
     Ends::Icons,
     7105,
     7106,
     Stored::Density,
     false,
     0,
     false,
     false,
     false},
    {int(K::Frequency0),
     F::RegionFillFrequency,
     {"PathRegionFillFrequency", "TextRegionFillFrequency", "MonogramRegionFillFrequency",
      "PunchBlockFillFrequency"},
     297,
     0,
     99,
     0,
     kFrequencyUnit,
     0,
     99,
     0,
     kFrequencyUnit,
     41,
     -1,
     Ends::None,
     0,
     0,
     Stored::Plain,
     true,
     1,
     false,
     false,
     true},
    {int(K::Frequency1),
     F::RegionPipingFrequency,
     {"PathRegionPipingFrequency", "PathRegionPipingFrequency", "PathRegionPipingFrequency",
      "PunchBlockPipingFrequency"},
     297,
     0,
     99,
     0,
     kFrequencyUnit,
     0,
     99,
     0,
     kFrequencyUnit,
     88,
     -1,
     Ends::None,
     0,
     0,
     Stored::Plain,
     true,
     1,
     false,
     false,
     true},
    {int(K::MotifRowOffset),
     F::RegionMotifRowOffset,
     {"PathRegionMotifRowOffset", nullptr, nullptr, "PunchBlockMotifRowOffset"},
     303,
     0,
     1000,
     1,
     kMm,
     0,
     394,
     2,
     kInch,
     62,
     -1,
     Ends::None,
     0,
     0,
     Stored::Length,
     false,
     0,
     false,
     false,
     false},
    {int(K::MotifRunPitch),
     F::RegionMotifRunPitch,
     {"PathRegionMotifRunPitch", nullptr, nullptr, "PunchBlockMotifRunPitch"},
     293,
     10,
     100,
     1,
     kMm,
     4,
     39,
     2,
     kInch,
     64,
     -1,
     Ends::None,
     0,
     0,
     Stored::Length,
     false,
     0,
     false,
     false,
     false},
    {int(K::NetFillInterval),
     F::RegionNetFillInterval,
     {"PathRegionNetFillInterval", "PathRegionNetFillInterval", "PathRegionNetFillInterval",
      "PathRegionNetFillInterval"},
     7173,
     20,
     100,
     1,
     kMm,
     8,
     39,
     2,
     kInch,
     99,
     -1,
     Ends::Icons,
     7178,
     7177,
     Stored::Length,
     false,
     0,
     false,
     false,
     false},
    {int(K::PullComp),
     F::RegionPullCompensation,
     {"PathRegionPullCompensation", "TextRegionPullCompensation", "MonogramRegionPullCompensation",
      "PunchBlockPullCompensation"},
     5010,
     0,
     20,
     1,
     kMm,
     0,
     8,
     2,
     kInch,
     39,
     -1,
     Ends::None,
     0,
     0,
     Stored::Length,
     false,
     0,
     false,
     false,
     false},
};

} // namespace

RegionNumKind DensityKindOfUse(int use) {
    return use >= 0 && use <= 6 ? RegionNumKind(int(RegionNumKind::Density0) + use) : RegionNumKind::Density0;
}

std::span<const SewAttrNumRow> Rows() {
    return kRows;
}

const SewAttrNumRow& Row(RegionNumKind kind) {
    return kRows[size_t(kind)];
}

} // namespace RegionNumPanels

// ---- the density with its gradation part ----

CRegionDensity::CRegionDensity(int use, CWnd* parent)
    : CRegionNumPanelOf(RegionNumPanels::DensityKindOfUse(use), parent), m_nUse(use) {
    MeasureBase();
    if (use != 0 || !GetSafeHwnd())
        return;
    m_pGradation = new CRegionDensGradation(this);
    if (!m_pGradation->GetSafeHwnd()) {
        delete m_pGradation;
        m_pGradation = nullptr;
        return;
    }
    CRect sub;
    m_pGradation->GetWindowRect(&sub);
    m_pGradation->SetWindowPos(nullptr, 0, m_nBaseHeight, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(nullptr, 0, 0, m_nWidth, m_nBaseHeight + sub.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateGradationVisibility();
}

CRegionDensity::~CRegionDensity() {
    delete m_pGradation;
}

void CRegionDensity::MeasureBase() {
    if (!GetSafeHwnd())
        return;
    CRect own, edit;
    GetWindowRect(&own);
    ScreenToClient(&own);
    m_Edit.GetWindowRect(&edit);
    ScreenToClient(&edit);
    m_nWidth = own.Width();
    m_nBaseHeight =
        ExpertMode() || !m_Slider.GetSafeHwnd() ? edit.bottom + m_nTopMargin - own.top : own.Height();
}

void CRegionDensity::SetGradationAvailable(BOOL available) {
    m_bGradationAvailable = available;
    UpdateGradationVisibility();
}

void CRegionDensity::EnableGradation(BOOL enable) {
    if (m_nUse == 0 && ExpertMode() && m_pGradation)
        m_pGradation->EnableGradation(enable);
}

void CRegionDensity::UpdateGradationVisibility() {
    if (m_nUse != 0 || !m_pGradation)
        return;
    const BOOL shown = ExpertMode() && m_bGradationAvailable;
    ShowItem(m_pGradation, shown);
    CRect sub;
    m_pGradation->GetWindowRect(&sub);
    SetWindowPos(nullptr, 0, 0, m_nWidth, m_nBaseHeight + (shown ? sub.Height() : 0),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CRegionDensity::ApplyDisplayMode() {
    CRegionNumPanelOf::ApplyDisplayMode();
    CRect own;
    GetWindowRect(&own);
    m_nWidth = own.Width();
    m_nBaseHeight = own.Height();
    if (m_pGradation)
        m_pGradation->SetWindowPos(nullptr, 0, m_nBaseHeight, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateGradationVisibility();
}

BOOL CRegionDensity::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (m_pGradation && m_pGradation->PushValue(field, value, defined))
        return TRUE;
    return CRegionNumPanelOf::PushValue(field, value, defined);
}

BOOL CRegionDensity::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (m_pGradation && m_pGradation->PullValue(field, value))
        return TRUE;
    return CRegionNumPanelOf::PullValue(field, value);
}

IMPLEMENT_DYNAMIC(CRegionDensGradation, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CRegionDensGradation, CAttrBaseDialog)
ON_BN_CLICKED(CRegionDensGradation::IDC_USE, &CRegionDensGradation::OnUse)
ON_BN_CLICKED(CRegionDensGradation::IDC_EDIT_GRADATION, &CRegionDensGradation::OnEdit)
END_MESSAGE_MAP()

CRegionDensGradation::CRegionDensGradation(CWnd* parent) : CAttrBaseDialog(TRUE, IDD, parent) {
    // The gradation dialog with the program's thread colours and palette; tests give their own.
    m_RunDialog = [](CWnd* owner, DialogValues& values) -> INT_PTR {
        auto* colours = dynamic_cast<IThreadColourSource*>(AfxGetApp());
        CGradPatDlg dialog(owner, colours ? colours->GetThreadColourData() : nullptr,
                           colours ? colours->GetThreadColourPalette() : nullptr,
                           colours ? colours->GetThreadColourLanguage() : 0);
        dialog.m_gradPat = values.pattern;
        dialog.m_nColor1 = UINT(values.color1);
        dialog.m_nColor2 = UINT(values.color2);
        dialog.m_bUseColor2 = values.useColor2;
        dialog.m_nDensity = values.densityPerCm;
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK) {
            values.pattern = dialog.m_gradPat;
            values.color1 = int(dialog.m_nColor1);
            values.color2 = int(dialog.m_nColor2);
            values.useColor2 = dialog.m_bUseColor2;
        }
        return result;
    };
    CreatePanel();
}

int CRegionDensGradation::DensityPerCm(float shown, BOOL inch) {
    return inch ? CEMath::round(Units::PerInchToPerCmSingle(shown)) : int(shown * 10.0f);
}

void CRegionDensGradation::SetUseGradation(BOOL use, int* defined) {
    if (defined)
        m_pUseDefined = defined;
    const bool mixed = m_pUseDefined && *m_pUseDefined == 0;
    CheckDlgButton(IDC_USE, !mixed && use ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* button = GetDlgItem(IDC_EDIT_GRADATION))
        EnableWithWhy(*button, mixed || use, kGradationWhy);
}

void CRegionDensGradation::SetGradPat(const CGradPat& pattern, int* defined) {
    m_gradPat = pattern;
    if (defined)
        m_pPatDefined = defined;
}

void CRegionDensGradation::SetColor1(int color, int* defined) {
    m_nColor1 = color;
    if (defined)
        m_pColor1Defined = defined;
}

void CRegionDensGradation::SetColor2(int color, int* defined) {
    m_nColor2 = color;
    if (defined)
        m_pColor2Defined = defined;
}

void CRegionDensGradation::SetUseColor2(BOOL use, int* defined) {
    m_bUseColor2 = use;
    if (defined)
        m_pUseColor2Defined = defined;
}

BOOL CRegionDensGradation::GetUseGradation() const {
    return IsDlgButtonChecked(IDC_USE) == BST_CHECKED;
}

void CRegionDensGradation::EnableGradation(BOOL enable) {
    if (CWnd* box = GetDlgItem(IDC_USE))
        box->EnableWindow(enable);
    if (CWnd* button = GetDlgItem(IDC_EDIT_GRADATION))
        EnableWithWhy(*button, enable && GetUseGradation(), enable ? kGradationWhy : 0);
}

void CRegionDensGradation::RefreshAfterChange() {
    NotifyChange(FALSE);
    // The colour pane and the ribbon's region controls show the gradation's colours.
    if (m_pPane)
        m_pPane->Core().Host().UpdateRegionSewControlsFromSelection(FALSE);
}

void CRegionDensGradation::OnUseClicked() {
    if (m_pUseDefined)
        *m_pUseDefined = 1;
    if (CWnd* button = GetDlgItem(IDC_EDIT_GRADATION))
        EnableWithWhy(*button, GetUseGradation(), kGradationWhy);
    RefreshAfterChange();
}

void CRegionDensGradation::OnEditGradation() {
    if (!m_RunDialog)
        return;
    DialogValues values;
    values.pattern = m_gradPat;
    if (auto* density = dynamic_cast<CAttrNumSetBase*>(GetParent()))
        values.densityPerCm = DensityPerCm(density->GetValue(), InchUnit());
    values.color1 = m_nColor1;
    values.color2 = m_nColor2;
    values.useColor2 = m_bUseColor2;
    if (m_RunDialog(this, values) != IDOK)
        return;
    const auto set = [](const int* flag) { return !flag || *flag != 0; };
    const bool allDefined =
        set(m_pPatDefined) && set(m_pColor1Defined) && set(m_pColor2Defined) && set(m_pUseColor2Defined);
    if (!(values.pattern != m_gradPat) && values.color1 == m_nColor1 && values.color2 == m_nColor2 &&
        values.useColor2 == m_bUseColor2 && allDefined)
        return;
    for (int* flag : {m_pPatDefined, m_pColor1Defined, m_pColor2Defined, m_pUseColor2Defined})
        if (flag)
            *flag = 1;
    m_gradPat = values.pattern;
    m_nColor1 = values.color1;
    m_nColor2 = values.color2;
    m_bUseColor2 = values.useColor2;
    RefreshAfterChange();
    if (m_pPane)
        m_pPane->Invalidate(TRUE);
}

BOOL CRegionDensGradation::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    switch (field) {
    case SewAttrField::RegionGradation:
        SetUseGradation(value.number, defined);
        return TRUE;
    case SewAttrField::RegionColor:
        SetColor1(value.number, defined);
        return TRUE;
    case SewAttrField::RegionColor2:
        SetColor2(value.number, defined);
        return TRUE;
    case SewAttrField::RegionUseColor2:
        SetUseColor2(value.number, defined);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CRegionDensGradation::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    switch (field) {
    case SewAttrField::RegionGradation:
        value.number = GetUseGradation();
        return TRUE;
    case SewAttrField::RegionColor:
        value.number = m_nColor1;
        return TRUE;
    case SewAttrField::RegionColor2:
        value.number = m_nColor2;
        return TRUE;
    case SewAttrField::RegionUseColor2:
        value.number = m_bUseColor2;
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- the frequency ----

void CRegionDensity::SetUse(int use) {
    if (use < 0 || use > 6)
        return;
    m_nUse = use;
    SetRow(RegionNumPanels::Row(RegionNumPanels::DensityKindOfUse(use)));
}

CRegionFrequency::CRegionFrequency(int use, CWnd* parent)
    : CRegionNumPanel(use == 1 ? RegionNumKind::Frequency1 : RegionNumKind::Frequency0, parent), m_nUse(use) {
}
