#include "editor/ui/attributes/panels/SewAttrRoots.h"

#include "editor/ui/attributes/panels/PatternPanels.h"
#include "editor/ui/attributes/panels/RegionDirectionPanels.h"
#include "editor/ui/attributes/panels/RegionMotifPanels.h"
#include "editor/ui/attributes/panels/RegionNumPanels.h"
#include "editor/ui/attributes/panels/RegionProgFillPanels.h"
#include "editor/ui/attributes/panels/SewAttrDisplay.h"
#include "editor/ui/attributes/panels/SmallChoicePanels.h"

#include "platform/ui/windows/Styles.h"

namespace {

// The root holds its header until its panels are built; they are stacked below it.
void TakeHeaderHeight(CAttrSewRootBase& root) {
    CRect own;
    root.GetWindowRect(&own);
    root.m_nHeaderHeight = own.Height();
}

} // namespace

// ---- the line root ----

IMPLEMENT_DYNAMIC(CLineSewRoot, CAttrSewRootBase)

CLineSewRoot::CLineSewRoot(CWnd* parent) : CAttrSewRootBase(FALSE, IDD, parent, SewAttrArrangement::kLinePanelCount) {
    CreatePanel();
}

BOOL CLineSewRoot::OnInitDialog() {
    CAttrSewRootBase::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 1);
    TakeHeaderHeight(*this);
    return TRUE;
}

CAttrBaseDialog* CLineSewRoot::MakePanel(int number) {
    return CreateLinePanel(number, this);
}

void CLineSewRoot::SetLineKind(int code) {
    m_nPaneCode = code;
    ArrangeForKind();
    RecalcLayout();
}

void CLineSewRoot::ArrangeForKind() {
    ShowNumberedPanels(SewAttrArrangement::LinePanels(m_nPaneCode, ExpertMode() != 0));
    if (m_nPaneCode >= 10 && m_nPaneCode <= SewAttrArrangement::kLastLineCode && ExpertMode())
        EnableConnectionPoint(!m_AllowsConnectionPoint || m_AllowsConnectionPoint());
}

void CLineSewRoot::EnableConnectionPoint(BOOL enable) {
    if (CAttrBaseDialog* panel = BuiltPanel(SewAttrArrangement::kLineConnectionPoint))
        panel->EnableWindow(enable);
}

// ---- the region root ----

IMPLEMENT_DYNAMIC(CRegionSewRoot, CAttrSewRootBase)

CRegionSewRoot::CRegionSewRoot(CWnd* parent) : CAttrSewRootBase(TRUE, IDD, parent, SewAttrArrangement::kRegionPanelCount) {
    CreatePanel();
}

BOOL CRegionSewRoot::OnInitDialog() {
    CAttrSewRootBase::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 1);
    TakeHeaderHeight(*this);
    return TRUE;
}

CAttrBaseDialog* CRegionSewRoot::MakePanel(int number) {
    return CreateRegionPanel(number, this);
}

void CRegionSewRoot::SetRegionKind(int code) {
    m_nPaneCode = code;
    ArrangeForKind();
    RecalcLayout();
    UpdateFillEnabling();
}

void CRegionSewRoot::ArrangeForKind() {
    ShowNumberedPanels(SewAttrArrangement::RegionPanels(m_nPaneCode, ExpertMode() != 0));
    auto* fillDensity = dynamic_cast<CRegionDensity*>(BuiltPanel(3));
    auto* pipingDensity = dynamic_cast<CRegionDensity*>(BuiltPanel(25));
    if (fillDensity && m_nPaneCode >= 1 && m_nPaneCode <= 3)
        fillDensity->SetGradationAvailable(TRUE);
    if (fillDensity && m_nPaneCode >= 15 && m_nPaneCode <= 17)
        fillDensity->SetGradationAvailable(FALSE);
    // The piping density's ranges differ between shapes and punched objects.
    if (pipingDensity && (m_nPaneCode == 4 || m_nPaneCode == 18)) {
        pipingDensity->SetUse(m_nPaneCode == 4 ? 6 : 5);
        pipingDensity->ApplyUnit();
        if (m_nPaneCode == 4)
            pipingDensity->SetGradationAvailable(FALSE);
    }
    // The piping's motif replaces its density, pitch and frequency while it is used; the motif
    // opens with its box as the selection set it.
    if (m_nPaneCode == 4 || m_nPaneCode == 18)
        if (auto* piping = dynamic_cast<CRegionPipingMotif*>(BuiltPanel(31)))
            piping->EnableMotif(piping->GetUseMotif());
    if (m_nPaneCode == 5 || m_nPaneCode == 19)
        if (auto* motif = dynamic_cast<CRegionMotif*>(BuiltPanel(15))) {
            motif->SetPathMode(m_nPaneCode == 5);
            motif->ApplyDisplayMode();
        }
    if (m_nPaneCode == 10)
        if (auto* stippling = dynamic_cast<CRegionStipplingMotif*>(BuiltPanel(30)))
            stippling->EnableMotif(stippling->GetUseMotif());
    if (m_nPaneCode >= 12 && m_nPaneCode <= 14 && ExpertMode())
        EnableConnectionPoint(!m_AllowsConnectionPoint || m_AllowsConnectionPoint());
}

void CRegionSewRoot::ApplyDisplayMode() {
    CAttrSewRootBase::ApplyDisplayMode();
    UpdateFillEnabling();
}

int CRegionSewRoot::PullPanelFor(SewAttrField field, int paneCode, int target) {
    const bool progFill = paneCode == 3 || paneCode == 14 || paneCode == 17;
    // The motif values live in the region motif panel and in the piping's own; the direction
    // only in the former.
    if (field >= SewAttrField::RegionMotif1Use && field <= SewAttrField::RegionMotifRunPitch)
        return (paneCode == 4 || paneCode == 18) && field != SewAttrField::RegionMotifDirection ? 31 : 15;
    switch (field) {
    case SewAttrField::RegionDensity:
        // Texts keep their density in the panel of use 1.
        return paneCode >= 12 && paneCode <= 14 ? 4 : 3;
    case SewAttrField::RegionFillPitch:
        return progFill ? 14 : 10;
    case SewAttrField::RegionFillFrequency:
        return progFill ? 14 : 11;
    case SewAttrField::RegionFillTurningType:
        return progFill ? 14 : 7;
    case SewAttrField::RegionUndersew:
    case SewAttrField::RegionUndersewDens:
        return target == SewAttrTargetText || target == SewAttrTargetPunch ? 2 : 1;
    default:
        return 0;
    }
}

BOOL CRegionSewRoot::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (const int number = PullPanelFor(field, m_nPaneCode, m_nPullTarget)) {
        // One not built yet holds what was pushed, which the view answers.
        CAttrBaseDialog* panel = BuiltPanel(number);
        return panel && panel->PullValue(field, value);
    }
    return CAttrSewRootBase::PullValue(field, value);
}

BOOL CRegionSewRoot::PullPattern(SewAttrField field, CTilePat& pattern) {
    if (const int number = PullPanelFor(field, m_nPaneCode, m_nPullTarget)) {
        // One not built yet holds what was pushed, which the view answers.
        CAttrBaseDialog* panel = BuiltPanel(number);
        return panel && panel->PullPattern(field, pattern);
    }
    return CAttrSewRootBase::PullPattern(field, pattern);
}

CRegionMotif* CRegionSewRoot::GetPipingInnerMotif() const {
    auto* piping = dynamic_cast<CRegionPipingMotif*>(BuiltPanel(31));
    return piping ? piping->m_pMotif : nullptr;
}

void CRegionSewRoot::EnableConnectionPoint(BOOL enable) {
    if (CAttrBaseDialog* panel = BuiltPanel(SewAttrArrangement::kRegionConnectionPoint))
        panel->EnableWindow(enable);
}

// The rules act on the panels there are.
void CRegionSewRoot::UpdateFillEnabling() {
    auto* progFill = dynamic_cast<CRegionProgFill*>(BuiltPanel(14));
    CRegionProgFillBaseSew* baseSew = progFill ? progFill->m_pBaseSew : nullptr;
    if (baseSew && (m_nPaneCode == 14 || m_nPaneCode == 17))
        baseSew->SetTurningAllowed(TRUE);
    if (m_nPaneCode < 1 || m_nPaneCode > 3)
        return;
    auto* direction = dynamic_cast<CRegionDirection*>(BuiltPanel(5));
    auto* density = dynamic_cast<CRegionDensity*>(BuiltPanel(3));
    const int type = direction ? direction->GetDirectionType() : -1;
    if (density)
        density->EnableGradation(type == 0);
    // The turning type and the running route belong to the first direction type, half stitches
    // to the second; a mixed selection has none of them.
    if (CAttrBaseDialog* turning = BuiltPanel(7))
        turning->EnableWindow(type == 0);
    if (CAttrBaseDialog* route = BuiltPanel(9))
        route->EnableWindow(type == 0);
    if (CAttrBaseDialog* half = BuiltPanel(8))
        half->EnableWindow(type == 1);
    if (baseSew)
        baseSew->SetTurningAllowed(type == 0);
}

void CRegionSewRoot::OnGradationChanged() {
    if (m_nPaneCode < 1 || m_nPaneCode > 3)
        return;
    auto* route = dynamic_cast<CRunningRouteType*>(BuiltPanel(9));
    auto* density = dynamic_cast<CRegionDensity*>(BuiltPanel(3));
    CRegionDensGradation* gradation = density ? density->Gradation() : nullptr;
    // The first route is offered exactly while the gradation box is clear.
    if (route && gradation)
        route->EnableFirstChoice(!gradation->GetUseGradation());
}

BOOL CRegionSewRoot::IsFirstRouteChoiceAllowed() const {
    auto* density = dynamic_cast<CRegionDensity*>(BuiltPanel(3));
    CRegionDensGradation* gradation = density ? density->Gradation() : nullptr;
    if (!gradation)
        return TRUE;
    if (gradation->GetUseGradation())
        return FALSE;
    return gradation->IsUseGradationDefined() != 0;
}

void CRegionSewRoot::EnableFillParameterPanels(BOOL enable) {
    // Stippling: its step pitch (#28); every other code: the piping density, pitch and frequency.
    const std::vector<int> panels = m_nPaneCode == 10 ? std::vector<int>{28} : std::vector<int>{25, 26, 27};
    for (int n : panels)
        if (CAttrBaseDialog* panel = BuiltPanel(n)) {
            panel->EnableWindow(enable);
            for (CWnd* child = panel->GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT))
                child->EnableWindow(enable);
        }
}
