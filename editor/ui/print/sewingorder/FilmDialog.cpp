/*
 * Runs the pane that lists the design's sewing order in a strip and lets the user reorder,
 * recolour, lock and thread-cut the selected parts. The strip's records point at nodes of the
 * document's sewing order and m_Selection points at those records, so EntriesLive tests whether
 * the nodes still exist and drops the selection when they do not. A reorder is first previewed by
 * lending the host m_PreviewOrder as an override; the commit turns it into one pushed step and
 * takes the override back. RefreshSelectionState condenses the selection into flags, which the
 * toolbars' update handlers copy. Document, view and profile are reached through m_pHost.
 */
#include "editor/ui/print/sewingorder/FilmDialog.h"

#include "charts/ColData.h"
#include "editor/ui/attributes/colours/PaneBackground.h"
#include "editor/model/commands/Age.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/print/sewingorder/OrderSteps.h"
#include "editor/model/print/sewingorder/PartChanges.h"
#include "editor/ui/print/sewingorder/FilmSubWnd.h"
#include "editor/ui/print/sewingorder/FilmWindow.h"
#include "stitch/model/Sew.h"

#include "platform/core/base/RectText.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/framework/Messages.h"
#include "platform/resources/ResourceStrings.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/tooltips/PromptAndTip.h"
#include "platform/ui/windows/WidthOnlySizing.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <unordered_set>

// The frame passed in is ignored: button states are asked of the owner, which OnCreate sets to the
// pane, because the update handlers live there.
void CFilmDialogToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL disableIfNoHandler) {
    UpdateButtons(GetOwner(), disableIfNoHandler);
}

// The toolbars send their commands to the pane and not to the frame, so a new button needs both
// its command and its update handler entered here.
BEGIN_MESSAGE_MAP(CFilmDialog, CDockablePane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_GETMINMAXINFO()
    ON_WM_NCHITTEST()
    ON_WM_ACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_COMMAND(FilmIds::MoveFirst, &CFilmDialog::OnMoveToFirst)
    ON_COMMAND(FilmIds::MoveUp, &CFilmDialog::OnMoveUp)
    ON_COMMAND(FilmIds::MoveDown, &CFilmDialog::OnMoveDown)
    ON_COMMAND(FilmIds::MoveLast, &CFilmDialog::OnMoveToLast)
    ON_COMMAND(FilmIds::ShowColorPane, &CFilmDialog::OnShowColorPane)
    ON_COMMAND(FilmIds::FitToPart, &CFilmDialog::OnFitToPart)
    ON_COMMAND(FilmIds::GroupByColor, &CFilmDialog::OnGroupByColor)
    ON_COMMAND(FilmIds::SelectInView, &CFilmDialog::OnSelectInView)
    ON_COMMAND(FilmIds::SelectAll, &CFilmDialog::OnSelectAll)
    ON_COMMAND(FilmIds::ToggleLock, &CFilmDialog::OnToggleLock)
    ON_COMMAND(FilmIds::ThreadCut, &CFilmDialog::OnThreadCut)
    ON_COMMAND(IDCANCEL, &CFilmDialog::OnCancel)
    ON_UPDATE_COMMAND_UI(FilmIds::MoveFirst, &CFilmDialog::OnUpdateMoveToFirst)
    ON_UPDATE_COMMAND_UI(FilmIds::MoveUp, &CFilmDialog::OnUpdateMoveUp)
    ON_UPDATE_COMMAND_UI(FilmIds::MoveDown, &CFilmDialog::OnUpdateMoveDown)
    ON_UPDATE_COMMAND_UI(FilmIds::MoveLast, &CFilmDialog::OnUpdateMoveToLast)
    ON_UPDATE_COMMAND_UI(FilmIds::ShowColorPane, &CFilmDialog::OnUpdateShowColorPane)
    ON_UPDATE_COMMAND_UI(FilmIds::FitToPart, &CFilmDialog::OnUpdateFitToPart)
    ON_UPDATE_COMMAND_UI(FilmIds::GroupByColor, &CFilmDialog::OnUpdateGroupByColor)
    ON_UPDATE_COMMAND_UI(FilmIds::SelectInView, &CFilmDialog::OnUpdateSelectInView)
    ON_UPDATE_COMMAND_UI(FilmIds::ToggleLock, &CFilmDialog::OnUpdateToggleLock)
    ON_UPDATE_COMMAND_UI(FilmIds::ThreadCut, &CFilmDialog::OnUpdateThreadCut)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, &CFilmDialog::OnToolTipNotify)
END_MESSAGE_MAP()

namespace {

// The stored number is a sum of 1 for fit to part and 2 for colour groups, so 3 means both.
// OnDestroy writes it and InitializePane reads it back, so the two must agree on the bits.
constexpr LPCTSTR kButtonState = "FilmDialogButtonState";
constexpr LPCTSTR kRect = "FilmDialogRect";



// A step that was never pushed: its commands are the list's to delete.
void DiscardStep(std::unique_ptr<CAge>& step) {
    if (!step)
        return;
    // Each command is taken off the list before it is deleted, so the list never holds a pointer
    // to a deleted command when it is itself freed.
    while (!step->IsEmpty())
        delete step->RemoveHead();
    step.reset();
}

// Gives null both for a null entry and for an entry without an element, so callers test the result
// instead of the entry.
CEmbObj* ObjectOf(const SewOrderData* entry) {
    return entry && entry->element ? entry->element->m_pObject : nullptr;
}

} // namespace

CFilmDialog::CFilmDialog(std::unique_ptr<IFilmHost> host) : m_pHost(std::move(host)) {
    SetMinSize(CSize(140, 100));
    CPane::m_bHandleMinSize = TRUE;
}

// The host may still hold the address of m_PreviewOrder, a member of this pane, so the override is
// withdrawn before the members are destroyed. Preview steps that were not committed are deleted
// with their commands.
CFilmDialog::~CFilmDialog() {
    m_Selection.clear();
    DiscardStep(m_pPreviewSteps);
    if (m_pHost)
        m_pHost->SetOrderOverride(nullptr);
}

// ---- creation

int CFilmDialog::OnCreate(LPCREATESTRUCT cs) {
    if (CDockablePane::OnCreate(cs) == -1)
        return -1;
    const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE;
    const struct {
        CFilmDialogToolBar& bar;
        UINT id;
        UINT resource;
    } bars[] = {{m_wndToolBar1, FilmIds::ToolBar1Id, FilmIds::ToolBar1}, {m_wndToolBar2, FilmIds::ToolBar2, FilmIds::ToolBar2}};
    for (const auto& b : bars) {
        // The final TRUE loads the bar's images locked, so the bar has an image list of its own
        // that RecolorToolBar can replace without touching the other bars. If either bar fails,
        // the whole pane fails to be created.
        if (!b.bar.Create(this, style, b.id) || !b.bar.LoadToolBar(b.resource, 0, 0, TRUE))
            return -1;
        b.bar.SetPaneStyle((b.bar.GetPaneStyle() | CBRS_TOOLTIPS | CBRS_FLYBY) &
                           ~(CBRS_GRIPPER | CBRS_BORDER_ANY | CBRS_SIZE_DYNAMIC));
        // Owner and routing belong together: the owner receives the commands and answers
        // OnUpdateCmdUI, and routing through the frame is switched off so that the frame does not
        // take them first.
        b.bar.SetOwner(this);
        b.bar.SetRouteCommandsViaFrame(FALSE);
    }
    CRect client;
    GetClientRect(&client);
    // The height of the first bar serves for both, and the second is placed directly below it.
    // OnSize and GetStripRect repeat this layout, so a change here has to be made there too.
    const int height = m_wndToolBar1.CalcFixedLayout(FALSE, TRUE).cy;
    m_wndToolBar1.MoveWindow(0, 0, client.Width(), height);
    m_wndToolBar2.MoveWindow(0, height, client.Width(), height);
    // The pane goes on without its strip.
    CreateStrip();
    return 0;
}

// The window is held locally until Create succeeds. On failure it is freed and m_pStrip stays
// null, which is why the other methods test m_pStrip before they use it.
BOOL CFilmDialog::CreateStrip() {
    auto strip = std::unique_ptr<CFilmWindow>(static_cast<CFilmWindow*>(RUNTIME_CLASS(CFilmWindow)->CreateObject()));
    if (!strip || !strip->Create(nullptr, "FilmWindow", WS_CHILD | WS_VISIBLE, GetStripRect(), this, FilmIds::Strip))
        return FALSE;
    m_pStrip = std::move(strip);
    return TRUE;
}

// Places the strip below both bars, wide enough for the number column, 120 pixels and the scroll
// bar measure, but no wider than the client area less 2. With a 400 by 300 client, bars 24 high, a
// number width of 20 and a scroll measure of 17, the result is left 1, top 49, right 158, bottom
// 295. Negative sizes become 0, so a tiny pane gives an empty rectangle and not an inverted one.
CRect CFilmDialog::GetStripRect() {
    CRect client;
    GetClientRect(&client);
    const int t = m_wndToolBar1.GetSafeHwnd() ? m_wndToolBar1.CalcFixedLayout(FALSE, TRUE).cy : 0;
    const int width = std::min(client.Width() - 2, m_nNumberWidth + 120 + ::GetSystemMetrics(SM_CYHSCROLL));
    const int height = client.Height() - (2 * t + 1) - 5;
    return CRect(1, 2 * t + 1, 1 + std::max(width, 0), 2 * t + 1 + std::max(height, 0));
}

// Call once, after creation: the saved buttons are restored by running their toggle commands, so a
// second call would switch them back. The strip is moved last because its width depends on the
// number width measured here.
void CFilmDialog::InitializePane() {
    CWnd* parent = GetParent();
    CClientDC dc(parent ? parent : this);
    CFont* old = nullptr;
    if (CFont* font = (parent ? parent : this)->GetFont())
        old = dc.SelectObject(font);
    // DT_CALCRECT only measures, nothing is drawn. The font must be the one the parent uses, or
    // the column would not suit its text; the previous font goes back into the device context
    // before that is released.
    CRect measure(0, 0, 0, 0);
    dc.DrawText("100", &measure, DT_CALCRECT | DT_SINGLELINE);
    m_nNumberWidth = measure.Width();
    if (old)
        dc.SelectObject(old);
    // The pane waits docked until the View tab's command shows it.
    ShowPane(FALSE, FALSE, FALSE);
    if (m_pStrip)
        m_pStrip->DeleteAllEntries();
    // The pane has just been hidden, so this normally empties the strip and marks the rebuild as
    // pending; ShowPane does the real work later.
    BuildSewOrderList();
    FollowHoop();
    const int state = m_pHost->GetProfileInt(kButtonState, 0);
    if (state & 1)
        OnFitToPart();
    if (state & 2)
        OnGroupByColor();
    if (m_pStrip) {
        const CRect strip = GetStripRect();
        m_pStrip->MoveWindow(&strip, TRUE);
    }
}

// A hidden pane keeps no records: it makes the design's stitches only once it shows them.
BOOL CFilmDialog::DeferWhileHidden() {
    // TRUE tells the caller to stop, since the pane is hidden and has been emptied. The caller
    // must have checked m_pStrip, which is used here without a test.
    if (IsVisible())
        return FALSE;
    m_bPendingRebuild = TRUE;
    // The selection goes before the strip's records do, because it holds plain pointers to them.
    m_Selection.clear();
    m_pHost->SetOrderOverride(nullptr);
    DiscardStep(m_pPreviewSteps);
    m_bPreviewed = FALSE;
    m_pStrip->DeleteAllEntries();
    m_pStrip->SetEntries(SewOrderEntries{});
    m_pStrip->BuildFrames();
    // With no records left nothing can point at a vanished node, so the strip counts as current
    // again.
    m_bStale = FALSE;
    return TRUE;
}

void CFilmDialog::ShowPane(BOOL show, BOOL delay, BOOL activate) {
    // The base class runs first, since IsVisible can only report the pane as shown afterwards. If
    // it is still not visible, for example because the showing is delayed, the rebuild stays
    // pending.
    CDockablePane::ShowPane(show, delay, activate);
    if (show && m_bPendingRebuild && m_pStrip && IsVisible()) {
        m_bPendingRebuild = FALSE;
        // Nothing is kept: the selection and the records were already dropped when the rebuild was
        // deferred.
        Rebuild(FALSE);
    }
}

// Fills the strip from scratch and, unlike Rebuild, restores neither selection nor scroll position
// nor open groups. Without a document the strip is left empty.
void CFilmDialog::BuildSewOrderList() {
    if (!m_pStrip || DeferWhileHidden())
        return;
    m_Selection.clear();
    m_bPreviewed = FALSE;
    DiscardStep(m_pPreviewSteps);
    m_pHost->SetOrderOverride(nullptr);
    CHoopdeskDoc* document = m_pHost->Document();
    if (!document) {
        m_bStale = FALSE;
        m_pStrip->SetEntries(SewOrderEntries{});
        m_pStrip->BuildFrames();
        return;
    }
    m_pStrip->SetEntries(BuildSewOrderEntries(*document));
    m_bStale = FALSE;
    m_pStrip->BuildFrames();
}

// Replaces all records with new ones. With keep set, the selection, the scroll position and the
// open groups are carried over by object and part number, because pointers to the old records are
// worthless afterwards.
void CFilmDialog::Rebuild(BOOL keep) {
    if (!m_pStrip || DeferWhileHidden())
        return;
    m_bPendingRebuild = FALSE;
    // Stays raised while the old records are gone and the selection is not yet restored; it is
    // lowered before RefreshSelectionState works on the finished state.
    m_bRefreshGuard = TRUE;
    CPoint scroll(0, 0);
    std::vector<FilmSelectionKey> keys;
    std::set<FilmSelectionKey> open;
    // Stale records give nothing to keep.
    if (keep && EntriesLive()) {
        // Must run before DeselectAll and DeleteAllEntries, which take away what is being saved.
        // If the records are stale, keys stays empty and scroll stays at the origin.
        m_pStrip->SaveSelection(scroll, keys);
        for (const auto& entry : m_pStrip->Entries())
            if (entry->groupOpen && entry->element)
                open.emplace(entry->element->m_pObject, entry->element->m_nPart);
    }
    m_pStrip->DeselectAll(FALSE);
    m_pStrip->DeleteAllEntries();
    CHoopdeskDoc* document = m_pHost->Document();
    SewOrderEntries entries = document ? BuildSewOrderEntries(*document) : SewOrderEntries{};
    // A new record whose object and part number match a formerly open one is opened again. This
    // happens before SetEntries and BuildFrames, so the frames are built with the groups already
    // open.
    for (auto& entry : entries.records)
        if (entry->element && open.count({entry->element->m_pObject, entry->element->m_nPart}))
            entry->groupOpen = TRUE;
    // A preview describes the order of the old records, so it is dropped with them; the cleared
    // flag makes CommitNewOrder do nothing until the next preview.
    m_bPreviewed = FALSE;
    DiscardStep(m_pPreviewSteps);
    m_pHost->SetOrderOverride(nullptr);
    m_pStrip->SetEntries(std::move(entries));
    m_bStale = FALSE;
    m_pStrip->BuildFrames();
    // The selection can only be restored once SetEntries and BuildFrames have supplied the new
    // records and frames.
    if (keep)
        m_pStrip->RestoreSelection(std::move(keys), scroll);
    m_bRefreshGuard = FALSE;
    FollowHoop();
    RefreshSelectionState();
    if (!m_Selection.empty())
        StartSelectedPartHighlight();
    m_pStrip->Invalidate(TRUE);
}

void CFilmDialog::OnSize(UINT type, int cx, int cy) {
    CDockablePane::OnSize(type, cx, cy);
    // The bars and the strip are tested for a window because size messages can arrive while the
    // pane is still being created, before these exist.
    if (m_wndToolBar1.GetSafeHwnd()) {
        const int height = m_wndToolBar1.CalcFixedLayout(FALSE, TRUE).cy;
        m_wndToolBar1.MoveWindow(0, 0, cx, height);
        m_wndToolBar2.MoveWindow(0, height, cx, height);
    }
    if (m_pStrip && m_pStrip->GetSafeHwnd()) {
        const CRect strip = GetStripRect();
        m_pStrip->MoveWindow(&strip, TRUE);
    }
}

void CFilmDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    CDockablePane::OnGetMinMaxInfo(info);
    info->ptMinTrackSize = info->ptMinTrackSize;
    // A positive minimum height is also made the maximum, so dragging the border can change only
    // the width.
    if (info->ptMinTrackSize.y > 0)
        info->ptMaxTrackSize.y = info->ptMinTrackSize.y;
}

// The position is read and saved while the window still exists. Then the selection is cleared
// before the strip, which holds the records it points to, is destroyed and freed, and the base
// class comes last.
void CFilmDialog::OnDestroy() {
    CRect rect;
    GetWindowRect(&rect);
    m_pHost->WriteProfileString(kRect, RectText::Format(rect));
    m_pHost->WriteProfileInt(kButtonState, (m_bFitToPart ? 1 : 0) + (m_bColorGroups ? 2 : 0));
    m_Selection.clear();
    if (m_pStrip && m_pStrip->GetSafeHwnd())
        m_pStrip->DestroyWindow();
    m_pStrip.reset();
    CDockablePane::OnDestroy();
}

LRESULT CFilmDialog::OnNcHitTest(CPoint point) {
    return WidthOnlyHitTest(CDockablePane::OnNcHitTest(point));
}

void CFilmDialog::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CDockablePane::OnActivate(state, other, minimized);
    if (state == WA_INACTIVE || !m_pHost->HasMainWindow())
        return;
    // The order of the tests matters: the timer is started only if no drawing is under way and
    // none is running, and the view is repainted only if the start succeeded.
    if (!m_pHost->IsDrawingInProgress() && !m_pHost->IsHighlightTimerRunning() && m_pHost->StartHighlightTimer(1000))
        m_pHost->InvalidateView(FALSE);
}

BOOL CFilmDialog::OnEraseBkgnd(CDC* dc) {
    return FillPaneBackground(this, dc, ::GetSysColor(COLOR_BTNFACE));
}

HBRUSH CFilmDialog::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    if ((kind == CTLCOLOR_BTN || kind == CTLCOLOR_STATIC) && window) {
        // The buffer is zeroed and one byte longer than the length passed, so the name is
        // terminated even if GetClassName fails.
        char name[256] = {};
        ::GetClassName(window->GetSafeHwnd(), name, 255);
        // A label gets the pane's background painted first, because the hollow brush returned
        // below erases nothing and old text would show through. The brush is a stock object, so
        // nobody has to delete it.
        if (std::strcmp(name, "Static") == 0)
            FillPaneBackground(window, dc, ::GetSysColor(COLOR_BTNFACE));
        if (std::strcmp(name, "Static") == 0 || std::strcmp(name, "Button") == 0) {
            dc->SetBkMode(TRANSPARENT);
            return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
        }
    }
    return CDockablePane::OnCtlColor(dc, window, kind);
}

BOOL CFilmDialog::OnToolTipNotify(UINT, NMHDR* header, LRESULT* result) {
    if (!header)
        return FALSE;
    auto* info = reinterpret_cast<NMTTDISPINFO*>(header);
    const UINT id = UINT(header->idFrom);
    // Ids 0 to 2, among them IDOK (1) and IDCANCEL (2), get no text from here; FALSE lets the
    // notification go on to other handlers.
    if (id <= 2)
        return FALSE;
    // One string resource supplies both texts: the tip goes to the tooltip and the prompt to the
    // status bar.
    const PromptAndTip text = SplitPromptAndTip(AfxLoadString(id));
    SetToolTipText(*info, text.tip);
    m_pHost->SetStatusText(text.prompt);
    if (result)
        *result = 0;
    return TRUE;
}

// ---- selection

BOOL CFilmDialog::IsOrderWindowLocked() {
    // Stale records lock the order at once, since a move would work on nodes that are gone.
    // Otherwise it is locked only while a main window exists and the host is busy.
    if (!EntriesLive())
        return TRUE;
    return m_pHost->HasMainWindow() && m_pHost->IsBusy();
}

// The records point into the design's sewing order; a design emptied or read anew, or an order
// replaced by undo, leaves them pointing at nodes that are gone until the view rebuilds the
// strip. Until then nothing follows them: the selection is dropped and the strip paints nothing.
BOOL CFilmDialog::EntriesLive() {
    // Once set, the flag answers without another search until a rebuild or an emptied strip clears
    // it.
    if (m_bStale)
        return FALSE;
    if (!m_pStrip || m_pStrip->Entries().empty())
        return TRUE;
    CHoopdeskDoc* document = m_pHost->Document();
    // Gathers the addresses of the nodes now in the order, so each record needs one lookup and not
    // a walk through the list. Only addresses are compared; an element is not dereferenced, as it
    // may be gone. Without a document the set is empty and a record with an element counts as
    // stale.
    std::unordered_set<const CSewOrderElement*> nodes;
    if (document) {
        // Bound by reference on purpose: a copy of the list would have nodes at other addresses
        // and every record would look stale.
        const CSewOrderList& order = document->GetSewOrderList();
        nodes.reserve(size_t(order.GetCount()));
        for (POSITION pos = order.GetHeadPosition(); pos;)
            nodes.insert(&order.GetNext(pos));
    }
    for (const auto& entry : m_pStrip->Entries())
        if (entry->element && !nodes.count(entry->element)) {
            m_bStale = TRUE;
            m_Selection.clear();
            return FALSE;
        }
    return TRUE;
}

BOOL CFilmDialog::IsMultiNeedleHoop() {
    CHoopdeskDoc* document = m_pHost->Document();
    return document && document->m_WrkSheet.IsMultiNeedleHoop();
}

// Only the last value GetSheet fills in is used; the other variables are there because the call
// needs them. Without a document page keeps its initial 19. The result is a palette index cut to
// 16 bits, not an RGB value.
COLORREF CFilmDialog::PageColor() {
    CHoopdeskDoc* document = m_pHost->Document();
    int custom = 0, sheet = 0, rotate = 0, partial = 0, back = 0, page = 19;
    UserHoopInfo hoop{};
    CSize size;
    float overlap = 0.0f;
    if (document)
        document->m_WrkSheet.GetSheet(&custom, &sheet, &hoop, &rotate, &size, &partial, &overlap, &back, &page);
    return PALETTEINDEX(WORD(page & 0xFFFF));
}

void CFilmDialog::SelectEntries(const std::vector<const SewOrderData*>& frame) {
    ::SelectEntries(m_Selection, frame);
}

void CFilmDialog::DeselectEntries(const std::vector<const SewOrderData*>& frame) {
    ::DeselectEntries(m_Selection, frame);
}

// Goes through the strip when there is one, passing on whether to notify; without a strip only the
// selection itself is left to clear.
void CFilmDialog::DeselectAll(BOOL notify) {
    if (m_pStrip)
        m_pStrip->DeselectAll(notify);
    else
        m_Selection.clear();
}

void CFilmDialog::OnEntrySelectionChanged() {
    // Selecting in the strip ends the selection in the view, so the two do not compete. An empty
    // strip selection leaves the view's alone, but the highlight list is still handed over, empty.
    if (!m_Selection.empty())
        m_pHost->ClearViewSelection();
    m_pHost->StartPartHighlight(SelectionHighlightList(m_Selection));
    RefreshSelectionState();
}

void CFilmDialog::StartSelectedPartHighlight() {
    m_pHost->StartPartHighlight(SelectionHighlightList(m_Selection));
}

// Entries without stitches are skipped. The pointers passed on still belong to the records, so the
// list is good only for this call.
void CFilmDialog::InvalidateSelectedParts() {
    std::vector<const CObject*> items;
    for (const SewOrderData* entry : m_Selection)
        if (entry->stitches)
            items.push_back(entry->stitches.get());
    m_pHost->InvalidateHighlightedParts(items);
}

// Hides the strip and switches off its buttons while the host excludes it or a drawing is in
// progress. Otherwise it enables them and lets RefreshSelectionState work out the move flags again
// from the selection.
void CFilmDialog::UpdateVisibility() {
    if (!m_pStrip || !m_pStrip->GetSafeHwnd())
        return;
    if (m_pHost->ExcludesStrip() || m_pHost->IsDrawingInProgress()) {
        m_bCanMoveFirst = m_bCanMoveUp = m_bCanMoveDown = m_bCanMoveLast = FALSE;
        m_bFitEnabled = m_bGroupEnabled = m_bLockEnabled = FALSE;
        if (m_pHost->IsHighlightTimerRunning())
            m_pHost->StopHighlightTimer();
        m_pStrip->ShowWindow(SW_HIDE);
        return;
    }
    m_bColorEnabled = m_bFitEnabled = m_bGroupEnabled = m_bLockEnabled = TRUE;
    RefreshSelectionState();
    m_pStrip->ShowWindow(SW_SHOW);
}

// An empty selection counts as all locked, and so do entries without an object.
// OnUpdateSelectInView relies on this to grey its button when nothing is selected.
BOOL CFilmDialog::AreAllSelectedLocked() const {
    for (const SewOrderData* entry : m_Selection)
        if (CEmbObj* object = ObjectOf(entry); object && !object->IsLocked())
            return FALSE;
    return TRUE;
}

BOOL CFilmDialog::IsAnySelectedLocked() const {
    for (const SewOrderData* entry : m_Selection)
        if (CEmbObj* object = ObjectOf(entry); object && object->IsLocked())
            return TRUE;
    return FALSE;
}

// Call after a change to the selection, or to the locks, cuts or colours of what is selected: the
// update handlers show only the flags set here. It also starts the highlight timer for a
// selection, stops it for none, and repaints the colour swatch.
void CFilmDialog::RefreshSelectionState() {
    if (m_pStrip) {
        m_bCanMoveFirst = m_bCanMoveUp = m_pStrip->CanMoveSelectionUp();
        m_bCanMoveDown = m_bCanMoveLast = m_pStrip->CanMoveSelectionDown();
    }
    m_bHasSelection = m_bHasSewnSelection = ::GetSelectedPartMask(m_Selection, TRUE) != 0;
    // These starting values are the result for an empty selection: not locked, but cut. The first
    // differs from AreAllSelectedLocked, which gives TRUE there.
    BOOL allLocked = FALSE, allCut = TRUE;
    std::vector<UINT> colours;
    if (m_Selection.empty()) {
        if (m_pHost->IsHighlightTimerRunning())
            m_pHost->StopHighlightTimer();
    } else {
        allLocked = TRUE;
        for (const SewOrderData* entry : m_Selection) {
            // Two different colours already prove a mixed selection, so collecting stops at two.
            // Parts coloured 5, 5 and 9 give 5 and 9, hence m_nCurrentColor -1 and a white swatch;
            // parts coloured 5 and 5 give 5 and its own swatch.
            if (EntryHasStitches(*entry) && colours.size() < 2) {
                const UINT colour = ObjectOf(entry)->GetPartColor(entry->element->m_nPart);
                if (std::find(colours.begin(), colours.end(), colour) == colours.end())
                    colours.push_back(colour);
            }
            if (CEmbObj* object = ObjectOf(entry); object && !object->IsLocked())
                allLocked = FALSE;
            if (entry->element && !entry->element->m_bThreadCut)
                allCut = FALSE;
        }
        if (!m_pHost->IsHighlightTimerRunning() && !m_pHost->IsDrawingInProgress() &&
            m_pHost->StartHighlightTimer(m_pHost->GetHighlightInterval()))
            m_pHost->InvalidateView(FALSE);
    }
    COLORREF swatch = RGB(255, 255, 255);
    if (colours.empty()) {
        // Entries may be selected of which none has stitches; the flag set from the part mask
        // above is then withdrawn, which disables the colour and thread-cut buttons.
        m_bHasSewnSelection = FALSE;
    } else if (colours.size() == 1) {
        m_nCurrentColor = int(colours.front());
        if (const CColData* data = m_pHost->GetColData())
            swatch = data->GetRGBValue(colours.front());
    } else {
        m_nCurrentColor = -1;
    }
    SetColorButtonSwatch(swatch);
    m_bAllLocked = allLocked;
    m_bAllCut = allCut;
    // Makes the toolbars ask for their button states now instead of at the next idle time. The
    // flags above must therefore be final at this point.
    if (GetSafeHwnd())
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

// ---- the toolbars' pictures

void CFilmDialog::RecolorToolBar(CFilmDialogToolBar& bar, UINT bitmapId, const CRect& area, COLORREF color, BOOL paint) {
    // The picture is loaded from the resource afresh on each call, so an earlier swatch or blanked
    // glyph leaves no trace. A failure before the image list is cleared leaves the bar's present
    // picture in place.
    CBitmap bitmap;
    if (!bar.GetSafeHwnd() || !bitmap.LoadBitmap(bitmapId))
        return;
    BITMAP info{};
    // The code below steps through 4 bytes a pixel, so a bitmap of another depth is left alone.
    if (!bitmap.GetBitmap(&info) || info.bmBitsPixel != 32)
        return;
    std::vector<BYTE> bits(size_t(info.bmWidthBytes) * size_t(info.bmHeight));
    if (bitmap.GetBitmapBits(DWORD(bits.size()), bits.data()) != bits.size())
        return;
    // Colour channels are premultiplied by alpha where the bitmap carries one; a bitmap without
    // (every alpha byte 0) is opaque, its light grey the bar's transparent key.
    bool alpha = false;
    for (size_t i = 3; i < bits.size() && !alpha; i += 4)
        alpha = bits[i] != 0;
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x) {
            // Rows are bmWidthBytes apart and pixels 4 bytes. In a bitmap 96 pixels wide, with
            // rows of 384 bytes, pixel x 3, y 2 starts at byte 2 * 384 + 3 * 4 = 780.
            BYTE* pixel = bits.data() + size_t(y) * size_t(info.bmWidthBytes) + size_t(x) * 4;
            if (paint && area.PtInRect(CPoint(x, y))) {
                // The bytes lie in the order blue, green, red, alpha. Alpha is not changed, so the
                // painted area keeps the transparency of the picture.
                pixel[0] = GetBValue(color);
                pixel[1] = GetGValue(color);
                pixel[2] = GetRValue(color);
            }
            // Runs after the painting so that the new colour is premultiplied too: a channel of
            // 200 with alpha 128 becomes 200 * 128 / 255 = 100.
            if (alpha)
                for (int c = 0; c < 3; ++c)
                    pixel[c] = BYTE(pixel[c] * pixel[3] / 255);
        }
    bitmap.SetBitmapBits(DWORD(bits.size()), bits.data());
    CMFCToolBarImages* images = bar.GetLockedImages();
    if (!images)
        return;
    // The old images are cleared first, otherwise the new strip would be appended behind them and
    // the buttons would go on showing the old pictures.
    images->Clear();
    images->AddImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    bar.Invalidate(TRUE);
}

// The design page's hoop decides the thread-cut glyph; it is drawn again only when that changes.
void CFilmDialog::FollowHoop() {
    const int blank = IsMultiNeedleHoop() ? 0 : 1;
    if (blank != m_nCutGlyph)
        UpdateThreadCutGlyph(blank);
}

void CFilmDialog::SetColorButtonSwatch(COLORREF color) {
    m_crSwatch = color;
    // PtInRect leaves out the right and bottom edges, so the swatch is x 68 to 75 and y 4 to 11, 8
    // by 8 pixels. The numbers are tied to the layout of the toolbar bitmap.
    RecolorToolBar(m_wndToolBar1, FilmIds::ToolBar1, CRect(68, 4, 76, 12), color, TRUE);
}

void CFilmDialog::UpdateThreadCutGlyph(BOOL blank) {
    // Remembered so that FollowHoop redraws only on a change. With blank set the glyph's area, x
    // 48 to 63 and y 2 to 14, is painted white; without it the reloaded bitmap brings the glyph
    // back.
    m_nCutGlyph = blank ? 1 : 0;
    RecolorToolBar(m_wndToolBar2, FilmIds::ToolBar2, CRect(48, 2, 64, 15), RGB(255, 255, 255), blank);
}

// ---- queries

int CFilmDialog::GetSelectedPartMask(BOOL all) {
    // EntriesLive runs first because it empties the selection when records are stale; the query
    // then sees no selection instead of following dead nodes. The const queries below cast const
    // away for the same call, as it can change m_bStale and m_Selection.
    const_cast<CFilmDialog*>(this)->EntriesLive();
    return ::GetSelectedPartMask(m_Selection, all);
}

BOOL CFilmDialog::GetCommonSewKind(BOOL region, int& kind) const {
    const_cast<CFilmDialog*>(this)->EntriesLive();
    return ::GetCommonSewKind(m_Selection, kind, region ? FALSE : TRUE);
}

BOOL CFilmDialog::GetCommonColor(int& color) const {
    const_cast<CFilmDialog*>(this)->EntriesLive();
    return ::GetCommonColor(m_Selection, color);
}

BOOL CFilmDialog::GetCommonTextFont(int& fontId, LOGFONT& face) const {
    const_cast<CFilmDialog*>(this)->EntriesLive();
    return ::GetCommonTextFont(m_Selection, fontId, face);
}

BOOL CFilmDialog::HasSelectedLinePart() const {
    const_cast<CFilmDialog*>(this)->EntriesLive();
    return ::HasSelectedLinePart(m_Selection);
}

int CFilmDialog::FindChartForSelection() const {
    const_cast<CFilmDialog*>(this)->EntriesLive();
    const CColData* data = m_pHost->GetColData();
    // Gives -1 when the host has no colour table to search.
    return data ? ::FindChartForSelection(m_Selection, *data) : -1;
}

BOOL CFilmDialog::GetSelectedObjectsRect(CRect& rect) const {
    const_cast<CFilmDialog*>(this)->EntriesLive();
    // FALSE leaves rect untouched, so the caller must look at the result before using it.
    if (m_Selection.empty())
        return FALSE;
    rect = ::GetSelectedObjectsRect(m_Selection);
    return TRUE;
}

// Appends to the caller's list without emptying it and skips entries that have no element.
void CFilmDialog::GetSelectedParts(CSewOrderList& parts) const {
    const_cast<CFilmDialog*>(this)->EntriesLive();
    for (const SewOrderData* entry : m_Selection)
        if (entry->element)
            parts.AddTail(*entry->element);
}

void CFilmDialog::GetSelectedColors(std::vector<int>& ids) const {
    const_cast<CFilmDialog*>(this)->EntriesLive();
    for (const SewOrderData* entry : m_Selection) {
        if (!entry->element || !entry->element->IsPresent())
            continue;
        const int id = int(entry->element->m_pObject->GetPartColor(entry->element->m_nPart));
        // Adds an id only if the list lacks it, counting what the caller already had in it: a list
        // holding 7 and parts coloured 3, 7 and 3 give 7, 3.
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
}

void CFilmDialog::ShowStrip(int showState) {
    if (m_pStrip && m_pStrip->GetSafeHwnd())
        m_pStrip->ShowWindow(showState);
}

void CFilmDialog::RepaintFrames() {
    if (m_pStrip)
        m_pStrip->RepaintFrames();
}

// ---- edits

BOOL CFilmDialog::ApplyColor(int id) {
    // Returns FALSE, with the document unchanged by this method, if there is no document, the id
    // is negative, nothing selected can take a colour or no step results. Otherwise the stitch
    // data is invalidated before the step is pushed, and the step passes to the host.
    const_cast<CFilmDialog*>(this)->EntriesLive();
    CHoopdeskDoc* document = m_pHost->Document();
    if (!document || id < 0)
        return FALSE;
    const int mask = ::GetSelectedPartMask(m_Selection, FALSE);
    if (mask == 0)
        return FALSE;
    std::unique_ptr<CAge> step = BuildColourStep(m_Selection, ColourOperationForMask(mask), UINT(id), document->m_ObjList);
    if (!step)
        return FALSE;
    document->SetModifiedFlag(TRUE);
    document->InvalidateStitchData();
    m_pHost->PushStep(std::move(step), TRUE, TRUE);
    return TRUE;
}

// Only adds commands to the caller's list; pushing them is left to the caller. Nothing is added
// without a document or with stale records.
void CFilmDialog::AppendKindCommands(SewOrderKindOperation operation, int kind, CObList& step) {
    CHoopdeskDoc* document = m_pHost->Document();
    if (!document || !EntriesLive())
        return;
    ::AppendKindCommands(m_Selection, operation, kind, step, document->m_ObjList);
}

// A negative id leaves the swatch as it is, while m_nCurrentColor takes the value in either case.
void CFilmDialog::AfterColorEdit(int id) {
    InvalidateSelectedParts();
    if (const CColData* data = m_pHost->GetColData(); data && id >= 0)
        SetColorButtonSwatch(data->GetRGBValue(UINT(id)));
    m_nCurrentColor = id;
    RepaintFrames();
}

void CFilmDialog::PreviewNewOrder() {
    if (!m_pStrip)
        return;
    // The order is kept in a member because the host is given its address and holds it until the
    // override is set back to null. A local list would be gone on return.
    m_PreviewOrder = PreviewOrder(m_pStrip->Entries());
    m_pHost->SetOrderOverride(&m_PreviewOrder);
    // The points the optimisation moves for the new order are kept for the commit's step.
    if (!m_pPreviewSteps)
        m_pPreviewSteps = std::make_unique<CAge>();
    // Comes after the override is set, so that the points are optimised for the previewed order.
    // Repeated previews add to the same step until a commit or a rebuild takes it.
    m_pHost->OptimizeEntryExitPoints(*m_pPreviewSteps);
    m_bPreviewed = TRUE;
    std::vector<CRect> rects;
    // In display mode 1 the whole view is redrawn; otherwise only the rectangles around the
    // stitches of the selected entries are.
    if (m_pHost->GetDisplayMode() == 1) {
        m_pHost->InvalidateView(TRUE);
    } else {
        for (const SewOrderData* entry : m_Selection)
            if (entry->stitches) {
                CRect rect;
                entry->stitches->GetMinRect(&rect, TRUE);
                rects.push_back(rect);
            }
        m_pHost->InvalidateDesignRects(rects);
    }
}

void CFilmDialog::CommitNewOrder() {
    CHoopdeskDoc* document = m_pHost->Document();
    // A commit without a preview since the last rebuild has no order to take.
    if (!document || !m_bPreviewed || !m_pStrip)
        return;
    // Taking the step leaves m_pPreviewSteps null, so the next preview starts a new one and these
    // commands cannot be discarded here as well.
    std::unique_ptr<CAge> step = std::move(m_pPreviewSteps);
    if (!step)
        step = std::make_unique<CAge>();
    std::unique_ptr<CAge> change = BuildOrderChangeStep(m_PreviewOrder, *document);
    // The order change is appended after the point moves, so both go to the host as one step. Each
    // command leaves one list before it enters the other, which keeps a single owner for it.
    while (!change->IsEmpty())
        step->AddTail(change->RemoveHead());
    // Ties the strip's records to the document's sewing order again. Otherwise EntriesLive could
    // find records whose nodes are not in that list and drop the selection.
    RebindEntries(document->GetSewOrderList(), m_pStrip->Entries());
    m_bPreviewed = FALSE;
    m_pHost->SetOrderOverride(nullptr);
    document->SetModifiedFlag(TRUE);
    m_pHost->PushStep(std::move(step), FALSE, FALSE);
}

// ---- commands

void CFilmDialog::OnMoveToFirst() {
    // This and the three other moves follow one pattern: the strip moves the selection, then the
    // refresh works out which moves are still possible from the new place.
    if (m_pStrip)
        m_pStrip->MoveSelectionToFirst();
    RefreshSelectionState();
}

void CFilmDialog::OnMoveUp() {
    if (m_pStrip)
        m_pStrip->MoveSelectionUp();
    RefreshSelectionState();
}

void CFilmDialog::OnMoveDown() {
    if (m_pStrip)
        m_pStrip->MoveSelectionDown();
    RefreshSelectionState();
}

void CFilmDialog::OnMoveToLast() {
    if (m_pStrip)
        m_pStrip->MoveSelectionToLast();
    RefreshSelectionState();
}

void CFilmDialog::OnShowColorPane() {
    m_pHost->ShowColorPane();
}

void CFilmDialog::OnFitToPart() {
    m_bFitToPart = !m_bFitToPart;
    // Only the drawing changes with this switch, so a repaint is enough; grouping by colour has to
    // rebuild the strip.
    RepaintFrames();
}

void CFilmDialog::OnGroupByColor() {
    m_bColorGroups = !m_bColorGroups;
    if (m_pStrip) {
        m_pStrip->UpdateColorGroupStates(nullptr);
        m_pStrip->RebuildKeepingSelection(FALSE);
    }
    RefreshSelectionState();
}

void CFilmDialog::OnSelectInView() {
    const_cast<CFilmDialog*>(this)->EntriesLive();
    std::vector<CEmbObj*> objects;
    for (const SewOrderData* entry : m_Selection) {
        CEmbObj* object = ObjectOf(entry);
        // Takes objects of entries that have stitches or are outlines. An object with several
        // selected parts is listed once for each of them.
        if (object && (EntryHasStitches(*entry) || CFilmSubWnd::IsOutlineEntry(*entry)))
            objects.push_back(object);
    }
    m_pHost->AddToViewSelection(objects);
    // The objects were collected and handed over before this, since clearing the strip's selection
    // takes away the entries they came from. FinishViewSelection closes the exchange.
    if (m_pStrip)
        m_pStrip->DeselectAll(FALSE);
    m_pHost->FinishViewSelection();
}

void CFilmDialog::OnSelectAll() {
    if (m_pStrip)
        m_pStrip->SelectAll();
}

void CFilmDialog::OnToggleLock() {
    const_cast<CFilmDialog*>(this)->EntriesLive();
    // Fixed before the loop so that the selection ends up uniform: with one of three parts locked,
    // m_bAllLocked is FALSE and all three are locked; the next click unlocks them.
    const BOOL lock = !m_bAllLocked;
    for (const SewOrderData* entry : m_Selection) {
        CEmbObj* object = ObjectOf(entry);
        if (!object)
            continue;
        // The group is tested before the object's type, so a path or text inside a group is locked
        // through its root group and not on its own. A text without a path falls through to the
        // last branch.
        if (CGroupObject* group = object->GetGroup()) {
            if (CGroupObject* root = group->GetRootGroup())
                root->SetLocked(lock);
        } else if (auto* path = dynamic_cast<CEmbPath*>(object)) {
            path->SetLocked(lock);
        } else if (auto* text = dynamic_cast<CEmbAText*>(object); text && text->GetPath()) {
            text->GetPath()->SetLocked(lock);
        } else {
            object->SetMarker(lock);
        }
    }
    if (CHoopdeskDoc* document = m_pHost->Document())
        document->SetModifiedFlag(TRUE);
    RefreshSelectionState();
    if (m_pStrip)
        m_pStrip->Invalidate(TRUE);
}

void CFilmDialog::OnThreadCut() {
    const_cast<CFilmDialog*>(this)->EntriesLive();
    CHoopdeskDoc* document = m_pHost->Document();
    if (!document)
        return;
    // The check button's new value: the opposite of its shown state.
    const BOOL cut = !m_bAllCut;
    // No step comes back when there is nothing to change, and then nothing is pushed. A pushed
    // step belongs to the host.
    if (std::unique_ptr<CAge> step = BuildThreadCutStep(m_Selection, cut, *document))
        m_pHost->PushStep(std::move(step), TRUE, TRUE);
    document->SetModifiedFlag(TRUE);
    RefreshSelectionState();
    if (m_pStrip)
        m_pStrip->Invalidate(TRUE);
    m_pHost->InvalidateView(FALSE);
}

// The empty handler ends IDCANCEL here, so the command does not close the pane.
void CFilmDialog::OnCancel() {}

// ---- update handlers: they copy what RefreshSelectionState and UpdateVisibility set

void CFilmDialog::OnUpdateMoveToFirst(CCmdUI* cmdUI) {
    cmdUI->Enable(m_bCanMoveFirst);
}
void CFilmDialog::OnUpdateMoveUp(CCmdUI* cmdUI) {
    cmdUI->Enable(m_bCanMoveUp);
}
void CFilmDialog::OnUpdateMoveDown(CCmdUI* cmdUI) {
    cmdUI->Enable(m_bCanMoveDown);
}
void CFilmDialog::OnUpdateMoveToLast(CCmdUI* cmdUI) {
    cmdUI->Enable(m_bCanMoveLast);
}
void CFilmDialog::OnUpdateShowColorPane(CCmdUI* cmdUI) {
    cmdUI->Enable(m_bHasSewnSelection && m_bColorEnabled);
}
void CFilmDialog::OnUpdateFitToPart(CCmdUI* cmdUI) {
    cmdUI->Enable(m_bFitEnabled);
    cmdUI->SetCheck(m_bFitToPart ? 1 : 0);
}
void CFilmDialog::OnUpdateGroupByColor(CCmdUI* cmdUI) {
    cmdUI->Enable(m_bGroupEnabled);
    cmdUI->SetCheck(m_bColorGroups ? 1 : 0);
}
void CFilmDialog::OnUpdateSelectInView(CCmdUI* cmdUI) {
    // Greyed when all selected objects are locked, and also with nothing selected, since
    // AreAllSelectedLocked gives TRUE for an empty selection.
    cmdUI->Enable(!AreAllSelectedLocked());
}
void CFilmDialog::OnUpdateToggleLock(CCmdUI* cmdUI) {
    cmdUI->Enable(m_bHasSelection && m_bLockEnabled);
    cmdUI->SetCheck(m_bAllLocked ? 1 : 0);
}
void CFilmDialog::OnUpdateThreadCut(CCmdUI* cmdUI) {
    const BOOL enabled = IsMultiNeedleHoop() && !HasSelectedLinePart() && m_bHasSewnSelection;
    cmdUI->Enable(enabled);
    // The check depends on the button being enabled because m_bAllCut is TRUE for an empty
    // selection, which would otherwise show a pressed button with nothing selected.
    cmdUI->SetCheck(enabled && m_bAllCut ? 1 : 0);
}
