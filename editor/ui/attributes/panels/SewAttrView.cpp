/*
 * Records the last value pushed for an attribute and offers it to the line root, then to the
 * region root, whose panels may not be built yet. A pull starts from the recorded value and lets a
 * built panel overwrite it. When a root builds a panel, its callback replays the record into that
 * panel in push order. Feather and gradation patterns bypass the roots' own dispatch and go
 * straight to parts inside region panels 18 and 3. The roots exist from CreateRoots until
 * OnDestroy, so the code checks them for null before use.
 */
#include "editor/ui/attributes/panels/SewAttrView.h"

#include "editor/ui/attributes/panels/RegionFeatherPanels.h"

#include "editor/ui/attributes/panels/RegionNumPanels.h"
#include "editor/ui/attributes/pane/TabSewAttr.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CSewAttrView, CFormView)

BEGIN_MESSAGE_MAP(CSewAttrView, CFormView)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_MOUSEACTIVATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSewAttrView::CSewAttrView(CWnd* parent) : CFormView(IDD) {
    // Climbs from the parent until a window's permanent object is a CTabSewAttr. Under a plain
    // test window none is found, m_pPane stays null, and later uses fall back to defaults.
    for (CWnd* w = parent; w && w->GetSafeHwnd() && !m_pPane; w = w->GetParent())
        m_pPane = dynamic_cast<CTabSewAttr*>(CWnd::FromHandlePermanent(w->GetSafeHwnd()));
    Create(nullptr, "SewAttrView", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 100, 100), parent, IDD);
    CreateRoots();
}

CSewAttrView::~CSewAttrView() = default;

// WM_DESTROY reaches the parent before its children are destroyed, so the roots' windows still
// exist when the roots are deleted here. The pointers are cleared afterwards so that a late call
// finds null rather than a deleted root.
void CSewAttrView::OnDestroy() {
    // The roots go with the view's window; the pane must not reach a view that is going.
    if (m_pPane && m_pPane->Core().View == this)
        m_pPane->SetView(nullptr);
    delete m_pLineRoot;
    delete m_pRegionRoot;
    m_pLineRoot = nullptr;
    m_pRegionRoot = nullptr;
    CFormView::OnDestroy();
}

void CSewAttrView::CreateRoots() {
    m_pLineRoot = new CLineSewRoot(this);
    m_pLineRoot->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect line;
    m_pLineRoot->GetWindowRect(&line);
    m_pRegionRoot = new CRegionSewRoot(this);
    m_pRegionRoot->SetWindowPos(nullptr, 0, line.Height(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The callbacks can be connected after both roots are constructed because the view's
    // constructor runs this before anything has been pushed, so there is nothing to replay
    // earlier.
    m_pLineRoot->m_OnPanelBuilt = [this](int, CAttrBaseDialog* panel) { ReplayInto(panel); };
    m_pRegionRoot->m_OnPanelBuilt = [this](int, CAttrBaseDialog* panel) { ReplayInto(panel); };
    CRect region;
    m_pRegionRoot->GetWindowRect(&region);
    SetScrollSizes(MM_TEXT, CSize(std::max(line.Width(), region.Width()), line.Height() + region.Height()));
    UpdateLayout();
}

void CSewAttrView::SetConnectionPointQuery(std::function<BOOL(int regionFlag)> query) {
    // Each root gets its own copy of the query, with its region flag fixed at 0 or 1. An empty
    // query answers TRUE, and without roots the query is dropped.
    if (m_pLineRoot)
        m_pLineRoot->m_AllowsConnectionPoint = [query] { return query ? query(0) : TRUE; };
    if (m_pRegionRoot)
        m_pRegionRoot->m_AllowsConnectionPoint = [query] { return query ? query(1) : TRUE; };
}

void CSewAttrView::UpdateLayout() {
    if (!m_pLineRoot || !m_pRegionRoot)
        return;
    int totalHeight = 0, lineWidth = 0, regionWidth = 0;
    const CPoint scroll = CScrollView::GetScrollPosition();
    int lineBottom = 0;
    // The enabled state, not visibility, decides whether a root takes up room. A disabled root
    // adds neither height nor width.
    const BOOL lineShown = m_pLineRoot->IsWindowEnabled();
    if (lineShown) {
        CRect r;
        m_pLineRoot->GetWindowRect(&r);
        ScreenToClient(&r);
        totalHeight += r.Height();
        // The left edge of r is in client coordinates and moves with horizontal scrolling.
        // Subtracting it turns the right edge of the content into a width.
        lineWidth = m_pLineRoot->GetContentRight(this) - r.left;
        lineBottom = r.bottom;
    }
    if (m_pRegionRoot->IsWindowEnabled()) {
        // The line root's bottom is already shifted by the scroll position, while a region root
        // standing alone must be shifted here. Scrolled down by 40 with a line root 300 high, the
        // region starts at 260; with the line root disabled, it starts at -40.
        const int y = lineShown ? lineBottom : -scroll.y;
        m_pRegionRoot->SetWindowPos(nullptr, -scroll.x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect r;
        m_pRegionRoot->GetWindowRect(&r);
        ScreenToClient(&r);
        totalHeight += r.Height();
        regionWidth = m_pRegionRoot->GetContentRight(this) - r.left;
    }
    CRect client;
    GetClientRect(&client);
    SetScrollSizes(MM_TEXT, CSize(std::max(lineWidth, regionWidth), totalHeight), client.Size(),
                   CSize(client.Width() / 10, client.Height() / 10));
    // The sizes may have shown or hidden a scroll bar, which changes the client area: the panels
    // take the width that is left.
    GetClientRect(&client);
    CRect screen = client;
    ClientToScreen(&screen);
    m_pLineRoot->SetPanelWidth(screen);
    m_pRegionRoot->SetPanelWidth(screen);
}

void CSewAttrView::SetExpertMode(BOOL expert) {
    // The mode is stored in the pane before the roots are told, so that whatever they read from it
    // is already new. The layout comes last because it measures the roots as they stand after the
    // change.
    if (m_pPane)
        m_pPane->Core().Display.expert = expert;
    if (m_pLineRoot)
        m_pLineRoot->ApplyDisplayMode();
    if (m_pRegionRoot)
        m_pRegionRoot->ApplyDisplayMode();
    UpdateLayout();
}

void CSewAttrView::SetInchUnit(BOOL inch) {
    if (m_pPane)
        m_pPane->Core().Display.inchUnit = inch;
    if (m_pLineRoot)
        m_pLineRoot->ApplyUnit();
    if (m_pRegionRoot)
        m_pRegionRoot->ApplyUnit();
}

void CSewAttrView::OnSize(UINT type, int cx, int cy) {
    CFormView::OnSize(type, cx, cy);
    // Creating the window can send WM_SIZE before CreateRoots has run; there is nothing to lay out
    // then.
    if (m_pLineRoot || m_pRegionRoot)
        UpdateLayout();
}

BOOL CSewAttrView::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client,
                      m_pPane ? m_pPane->Core().Host().GetPaneBackColor() : GetSysColor(COLOR_3DFACE));
    // TRUE tells Windows that the background is done. The whole client area was filled above, so
    // the base class is not asked to erase.
    return TRUE;
}

// Calls CWnd's handler directly because CView's version is the one that activates the view.
int CSewAttrView::OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message) {
    // A click on a panel must not make this the frame's active view.
    return CWnd::OnMouseActivate(topWindow, hitTest, message);
}

void CSewAttrView::RedrawNow() {
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Only the vertical position is set; the horizontal one is read back and kept.
void CSewAttrView::SetScrollPosition(int position) {
    ScrollToPosition(CPoint(CScrollView::GetScrollPosition().x, position));
}

// ---- values ----

void CSewAttrView::Record(SewAttrField field, int* defined) {
    m_Defined[size_t(field)] = defined;
    m_PushOrder[size_t(field)] = ++m_nPushes;
}

void CSewAttrView::BuildAllPanels() {
    // Set before building so that a read arriving in the middle of it cannot start a second full
    // build through BuildForMixed.
    m_bAllBuilt = true;
    if (m_pLineRoot)
        m_pLineRoot->BuildAllPanels();
    if (m_pRegionRoot)
        m_pRegionRoot->BuildAllPanels();
}

void CSewAttrView::ReplayInto(CAttrBaseDialog* panel) {
    // The values arrive as they did when pushed: no panel reports them as the user's change.
    int* pushing = m_pPane ? &m_pPane->Core().Pushing : nullptr;
    // A panel can be built while the pane is already pushing, so the earlier state is saved and
    // restored at the end instead of being reset to 0.
    const int wasPushing = pushing ? *pushing : 0;
    if (pushing)
        *pushing = 1;
    std::vector<SewAttrField> fields;
    for (size_t i = 0; i < kSewAttrFieldCount; ++i)
        if (m_PushOrder[i])
            fields.push_back(SewAttrField(i));
    std::sort(fields.begin(), fields.end(),
              [this](SewAttrField a, SewAttrField b) { return m_PushOrder[size_t(a)] < m_PushOrder[size_t(b)]; });
    // The new panel is already among the built ones: the feather edges and the gradation are
    // found as a push finds them, and set only when they belong to it.
    for (SewAttrField field : fields) {
        // Which store holds the attribute decides how it is delivered: tile pattern, feather
        // pattern, gradation, or else a plain value. The pointer is the one from the last push, so
        // the panel sees the flag as it is now.
        int* defined = m_Defined[size_t(field)];
        if (const auto tile = m_TilePats.find(field); tile != m_TilePats.end())
            panel->PushPattern(field, tile->second, defined);
        else if (const auto pattern = m_FeatherPats.find(field); pattern != m_FeatherPats.end()) {
            // A non-null edge means that the region root exists, so BuiltPanel needs no further
            // check. The comparison keeps the replay for another panel from setting the edges
            // again.
            if (CRegionFeatherTB* edge = FeatherEdge(field); edge && panel == m_pRegionRoot->BuiltPanel(18))
                edge->SetPattern(pattern->second, defined);
        } else if (field == SewAttrField::RegionGradationPat) {
            if (CRegionDensGradation* part = GradationPart(); part && panel == m_pRegionRoot->BuiltPanel(3))
                part->SetGradPat(m_GradPat, defined);
        } else
            panel->PushValue(field, m_Pushed[size_t(field)], defined);
    }
    if (pushing)
        *pushing = wasPushing;
}

void CSewAttrView::Push(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    // Stored before any panel is asked, so the value survives when no panel takes it. An attribute
    // the line root accepts is not offered to the region root.
    m_Pushed[size_t(field)] = value;
    Record(field, defined);
    if (m_pLineRoot && m_pLineRoot->PushValue(field, value, defined))
        return;
    if (m_pRegionRoot)
        m_pRegionRoot->PushValue(field, value, defined);
}

bool CSewAttrView::BuildForMixed(SewAttrField field) {
    // Only an attribute whose flag exists and is 0 counts as mixed. True means that panels were
    // just built and the caller should ask again; since m_bAllBuilt is then set, the next call
    // returns false and the loops in Pull and PullTilePat end after a second round at most.
    const int* defined = m_Defined[size_t(field)];
    if (!defined || *defined || m_bAllBuilt)
        return false;
    // A paint while a kind's panels are being built reads what was pushed; the kind's own
    // panels answer once they are there.
    if ((m_pLineRoot && m_pLineRoot->IsBuilding()) || (m_pRegionRoot && m_pRegionRoot->IsBuilding()))
        return false;
    BuildAllPanels();
    return true;
}

SewAttrPanelValue CSewAttrView::Pull(SewAttrField field) {
    for (;;) {
        // Copied afresh in each round, since a panel may fill only some members and the rest keep
        // what was pushed.
        SewAttrPanelValue value = m_Pushed[size_t(field)];
        if (m_pLineRoot && m_pLineRoot->PullValue(field, value))
            return value;
        if (m_pRegionRoot && m_pRegionRoot->PullValue(field, value))
            return value;
        if (!BuildForMixed(field))
            return value;
    }
}

void CSewAttrView::PushMeasure(SewAttrField field, float display, int* defined) {
    SewAttrPanelValue value;
    value.measure = display;
    Push(field, value, defined);
}

void CSewAttrView::PushNumber(SewAttrField field, int number, int* defined) {
    SewAttrPanelValue value;
    value.number = number;
    // The number is stored as a measure too, so PullMeasure also works for it: 3 reads back as 3.0
    // even before a panel shows it.
    value.measure = float(number);
    value.isNumber = true;
    Push(field, value, defined);
}

void CSewAttrView::PushMotifUses(int use1, int* defined1, int use2, int* defined2) {
    PushNumber(SewAttrField::RegionMotif1Use, use1, defined1);
    PushNumber(SewAttrField::RegionMotif2Use, use2, defined2);
}

void CSewAttrView::PushTilePat(SewAttrField field, const CTilePat& pattern, int* defined) {
    m_TilePats[field] = pattern;
    Record(field, defined);
    if (m_pLineRoot && m_pLineRoot->PushPattern(field, pattern, defined))
        return;
    if (m_pRegionRoot)
        m_pRegionRoot->PushPattern(field, pattern, defined);
}

void CSewAttrView::PushFeatherPat(SewAttrField field, const CFeatherPat& pattern, int* defined) {
    // Kept even when the edge exists, because PullFeatherPat falls back to it and ReplayInto needs
    // it once panel 18 is built.
    m_FeatherPats[field] = pattern;
    Record(field, defined);
    if (CRegionFeatherTB* edge = FeatherEdge(field))
        edge->SetPattern(pattern, defined);
}

CRegionFeatherTB* CSewAttrView::FeatherEdge(SewAttrField field) const {
    auto* group = m_pRegionRoot ? dynamic_cast<CRegionFeather*>(m_pRegionRoot->BuiltPanel(18)) : nullptr;
    if (!group)
        return nullptr;
    return field == SewAttrField::BlockFeatherTopPat   ? group->m_pTop
           : field == SewAttrField::BlockFeatherBotPat ? group->m_pBottom
                                                       : nullptr;
}

void CSewAttrView::PushGradPat(const CGradPat& gradation, int* defined) {
    m_GradPat = gradation;
    Record(SewAttrField::RegionGradationPat, defined);
    if (CRegionDensGradation* part = GradationPart())
        part->SetGradPat(gradation, defined);
}

CRegionDensGradation* CSewAttrView::GradationPart() const {
    // The cast yields null for a missing panel as well as for one of another class, so callers
    // have a single case to test.
    auto* density = m_pRegionRoot ? dynamic_cast<CRegionDensity*>(m_pRegionRoot->BuiltPanel(3)) : nullptr;
    return density ? density->Gradation() : nullptr;
}

void CSewAttrView::SetLineKind(int lineCode) {
    if (m_pLineRoot)
        m_pLineRoot->SetLineKind(lineCode);
}

void CSewAttrView::SetRegionKind(int regionCode) {
    if (m_pRegionRoot)
        m_pRegionRoot->SetRegionKind(regionCode);
}

float CSewAttrView::PullMeasure(SewAttrField field) {
    return Pull(field).measure;
}

int CSewAttrView::PullNumber(SewAttrField field, int target) {
    // Must be set before Pull, because the region root uses the target to choose between two
    // panels that show the same attribute. It stays set until the next PullNumber.
    if (m_pRegionRoot)
        m_pRegionRoot->m_nPullTarget = target;
    return Pull(field).number;
}

CTilePat CSewAttrView::PullTilePat(SewAttrField field) {
    for (;;) {
        // Looking up an attribute never pushed adds a default pattern to the map. The replay does
        // not send it, since its push order is still 0.
        CTilePat pattern = m_TilePats[field];
        if (m_pLineRoot && m_pLineRoot->PullPattern(field, pattern))
            return pattern;
        if (m_pRegionRoot && m_pRegionRoot->PullPattern(field, pattern))
            return pattern;
        if (!BuildForMixed(field))
            return pattern;
    }
}

CFeatherPat CSewAttrView::PullFeatherPat(SewAttrField field) {
    // Building is tried only when the edge is missing, and happens only for a mixed value. The
    // edge is then looked up again, and the pushed pattern answers if it is still absent.
    if (!FeatherEdge(field))
        BuildForMixed(field);
    if (CRegionFeatherTB* edge = FeatherEdge(field))
        return edge->GetPattern();
    return m_FeatherPats[field];
}

CGradPat CSewAttrView::PullGradPat() {
    if (!GradationPart())
        BuildForMixed(SewAttrField::RegionGradationPat);
    if (CRegionDensGradation* part = GradationPart())
        return part->GetGradPat();
    return m_GradPat;
}

BOOL CSewAttrView::ExchangeData() {
    // The line root goes first, and if its exchange fails the region root is not asked. A missing
    // root counts as success.
    if (m_pLineRoot && !m_pLineRoot->UpdateData(TRUE))
        return FALSE;
    return !m_pRegionRoot || m_pRegionRoot->UpdateData(TRUE);
}

void CSewAttrView::UpdateFillEnabling() {
    if (m_pRegionRoot)
        m_pRegionRoot->UpdateFillEnabling();
}

void CSewAttrView::OnGradationChanged() {
    if (m_pRegionRoot)
        m_pRegionRoot->OnGradationChanged();
}

void CSewAttrView::SetDirectionType(int type) {
    // Updates the stored number without going through Record, so the attribute keeps its flag
    // pointer and its place in the replay order, while a panel built later still gets the new
    // type.
    m_Pushed[size_t(SewAttrField::RegionDirectionType)].number = type;
    SewAttrPanelValue value = m_Pushed[size_t(SewAttrField::RegionDirectionType)];
    // The type set back, its defined flag untouched.
    if (m_pRegionRoot)
        m_pRegionRoot->PushValue(SewAttrField::RegionDirectionType, value, nullptr);
}
