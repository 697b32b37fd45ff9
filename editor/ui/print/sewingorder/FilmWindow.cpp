/*
 * Owns the sewing-order records and stacks one child frame per group of them in a scrolling
 * column, painting numbers, markers and group buttons beside it. SetEntries takes the records and
 * BuildFrames then makes their frames, which borrow raw pointers, so frames are destroyed before
 * their records. Frame positions are kept in strip coordinates and converted by StripToClient for
 * painting, hit tests and dragging. A reordering permutes the frames, puts the records in that
 * order, has the pane preview it, rebuilds the frames with their selection and lastly has the pane
 * commit it. Painting also records the button rectangles that later clicks are tested against.
 */
#include "editor/ui/print/sewingorder/FilmWindow.h"

#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/print/sewingorder/FrameGrouping.h"
#include "editor/model/print/sewingorder/FrameOrder.h"
#include "editor/ui/print/sewingorder/FilmDialog.h"
#include "editor/ui/print/sewingorder/FilmSubWnd.h"
#include "stitch/model/Sew.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"

#include <algorithm>
#include <map>

IMPLEMENT_DYNCREATE(CFilmWindow, CScrollView)

BEGIN_MESSAGE_MAP(CFilmWindow, CScrollView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_MOUSEACTIVATE()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

// The same id is used to start, stop and recognise the timer that scrolls the strip during a band
// selection or a drag.
constexpr UINT_PTR kScrollTimer = 2;
// Bitmap pixels of this colour are left out when a marker is drawn.
constexpr COLORREF kMarkerKey = RGB(0, 255, 255);


// An entry that may stand for its frame in the selection.
BOOL Qualifies(const SewOrderData& entry) {
    // Records with neither stitches nor an outline do not carry a selection over a rebuild.
    return EntryHasStitches(entry) || CFilmSubWnd::IsOutlineEntry(entry);
}

} // namespace

CFilmWindow::CFilmWindow() = default;

CFilmWindow::~CFilmWindow() {
    // The frames go first because they hold plain pointers to the records.
    DestroyFrames();
    DeleteAllEntries();
}

CFilmDialog* CFilmWindow::Pane() const {
    return dynamic_cast<CFilmDialog*>(GetParent());
}

std::vector<const SewOrderData*> CFilmWindow::Borrowed(const CFilmSubWnd& frame) {
    return std::vector<const SewOrderData*>(frame.m_Entries.begin(), frame.m_Entries.end());
}

// ---- entries and frames

void CFilmWindow::SetEntries(SewOrderEntries entries) {
    // The old frames, and the pane's selection with them, must be gone before their records are
    // replaced. No new frames appear until BuildFrames is called.
    DestroyFrames();
    m_Entries = std::move(entries.records);
    m_rcDesign = entries.extent;
}

// The pane and the frames drop their pointers before the records are freed. The frames themselves
// stay, without entries.
void CFilmWindow::DeleteAllEntries() {
    if (CFilmDialog* pane = Pane())
        pane->ClearSelectedEntries();
    for (auto& frame : m_Frames)
        frame->m_Entries.clear();
    m_Entries.clear();
}

CFilmSubWnd* CFilmWindow::Frame(int index) const {
    return index >= 0 && index < int(m_Frames.size()) ? m_Frames[size_t(index)].get() : nullptr;
}

int CFilmWindow::IndexOf(const CFilmSubWnd* frame) const {
    for (size_t i = 0; i < m_Frames.size(); ++i)
        if (m_Frames[i].get() == frame)
            return int(i);
    return -1;
}

// The pane's selection is emptied first. Buttons are cleared along with the frames because they
// keep plain pointers to them.
void CFilmWindow::DestroyFrames() {
    if (CFilmDialog* pane = Pane())
        pane->ClearSelectedEntries();
    for (auto& frame : m_Frames) {
        if (frame->GetSafeHwnd()) {
            // A hovered frame holds the capture and has to give it back before its window is
            // destroyed.
            if (CWnd::GetCapture() == frame.get())
                ::ReleaseCapture();
            frame->DestroyWindow();
        }
    }
    m_Frames.clear();
    m_Buttons.clear();
    m_Labels.clear();
}

// Makes the frames from the records in their present order. The grouping returns lists of indices
// into m_Entries, each of which becomes one frame.
void CFilmWindow::BuildFrames() {
    DestroyFrames();
    CFilmDialog* pane = Pane();
    const BOOL groups = pane && pane->IsColorGroups();
    // Grouping can merge or split frames, so an old frame index no longer names the same frame.
    if (groups)
        m_nAnchor = -1;
    // The height starts again at the top margin, and each added frame extends it by kStep.
    m_nStripHeight = kTop;
    UpdateScrollSizes();
    if (GetSafeHwnd())
        Invalidate(TRUE);
    std::vector<FilmGroupingEntry> grouping;
    grouping.reserve(m_Entries.size());
    for (const auto& entry : m_Entries)
        grouping.push_back(GroupingEntryOf(*entry));
    for (const std::vector<int>& frame : GroupFilmFrames(grouping, groups != FALSE)) {
        std::vector<SewOrderData*> entries;
        entries.reserve(frame.size());
        for (int index : frame)
            entries.push_back(m_Entries[size_t(index)].get());
        AddFrame(entries);
    }
}

// A frame is placed kStep below the last one. Without a strip window the frame gets its rectangle
// and entries but no window of its own.
void CFilmWindow::AddFrame(const std::vector<SewOrderData*>& entries) {
    GrowStrip();
    CRect rect(kLeft, kTop, kLeft + kFrameSize, kTop + kFrameSize);
    if (!m_Frames.empty()) {
        rect = m_Frames.back()->m_rcFrame;
        rect.OffsetRect(0, kStep);
    }
    auto frame = std::make_unique<CFilmSubWnd>();
    frame->m_rcFrame = rect;
    frame->m_Entries = entries;
    if (GetSafeHwnd()) {
        CRect client = StripToClient(rect);
        // On a strip taller than the scroll range, far frames are created just outside the visible
        // part. With a client height of 400, a frame at 5000 is put at 500 and one at -3000 at
        // -200. Its strip rectangle keeps the true place, from which painting moves it in later.
        if (m_nStripHeight > kMaxScroll && (client.top < -100 || client.bottom > m_nClientHeight + 100))
            client.OffsetRect(0, (client.top < -100 ? -200 : m_nClientHeight + 100) - client.top);
        frame->Create(nullptr, "SubWnd", WS_CHILD | WS_VISIBLE, client, this, UINT(m_Frames.size()));
    }
    m_Frames.push_back(std::move(frame));
}

void CFilmWindow::GrowStrip() {
    m_nStripHeight += kStep;
    UpdateScrollSizes();
}

// The scroll range stops at kMaxScroll, and for a taller strip a factor turns scroll positions
// into pixels. For example, with a height of 60400, a maximum of 30400 and a page of 400, the
// factor is 60000 / 30000 = 2, so position 15000 stands for pixel 30000 and the last position
// shows the last page.
void CFilmWindow::UpdateScrollSizes() {
    if (!GetSafeHwnd())
        return;
    SetScrollSizes(MM_TEXT, CSize(kFrameSize, std::min(m_nStripHeight, kMaxScroll)), CSize(kFrameSize, 5 * kFrameSize),
                   CSize(kFrameSize, kFrameSize / 2));
    m_dScrollScale = 1.0;
    if (m_nStripHeight > kMaxScroll) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        int page = m_nClientHeight, maximum = kMaxScroll;
        if (GetScrollInfo(SB_VERT, &info, SIF_ALL)) {
            page = int(info.nPage);
            maximum = info.nMax;
        }
        // With no room to scroll the factor stays 1, which also avoids dividing by zero.
        if (maximum - page > 0)
            m_dScrollScale = double(m_nStripHeight - page) / double(maximum - page);
    }
}

// Conversions between strip and client coordinates go through this offset; the raw scroll position
// is not a pixel count on a strip taller than kMaxScroll.
int CFilmWindow::PixelScrollOffset() const {
    if (!GetSafeHwnd())
        return 0;
    const int position = GetScrollPosition().y;
    return m_nStripHeight > kMaxScroll ? int(position * m_dScrollScale) : position;
}

CRect CFilmWindow::StripToClient(const CRect& strip) const {
    CRect client = strip;
    client.OffsetRect(0, -PixelScrollOffset());
    return client;
}

void CFilmWindow::RepaintFrames() {
    for (auto& frame : m_Frames)
        if (frame->GetSafeHwnd()) {
            frame->Invalidate(TRUE);
            frame->UpdateWindow();
        }
}

BOOL CFilmWindow::IsFrameOutline(const CFilmSubWnd& frame) const {
    return frame.HasOutlineEntry();
}

// A null list closes every group. Otherwise the grouping works on copies, element i standing for
// record i, and the resulting open flags are written back to the records.
void CFilmWindow::UpdateColorGroupStates(const std::vector<const SewOrderData*>* selected) {
    if (!selected) {
        for (auto& entry : m_Entries)
            entry->groupOpen = FALSE;
        return;
    }
    std::vector<FilmGroupingEntry> grouping;
    std::set<int> chosen;
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        grouping.push_back(GroupingEntryOf(*m_Entries[i]));
        if (std::find(selected->begin(), selected->end(), m_Entries[i].get()) != selected->end())
            chosen.insert(int(i));
    }
    UpdateColourGroups(grouping, chosen);
    for (size_t i = 0; i < m_Entries.size(); ++i)
        m_Entries[i]->groupOpen = grouping[i].groupOpen ? TRUE : FALSE;
}

// Reopen is TRUE after a move, where the groups' open states are worked out again from the
// selection. It is FALSE after a click on a group button, so that the states the click has just
// set are kept.
void CFilmWindow::RebuildKeepingSelection(BOOL reopen) {
    CFilmDialog* pane = Pane();
    // 1. The entries in the frames' order.
    std::map<const SewOrderData*, size_t> at;
    // The lookup is filled before any record is moved. Moving a unique_ptr leaves the record at
    // its address, so these keys and the frames' pointers stay valid.
    for (size_t i = 0; i < m_Entries.size(); ++i)
        at[m_Entries[i].get()] = i;
    std::vector<std::unique_ptr<SewOrderData>> ordered;
    ordered.reserve(m_Entries.size());
    // A slot already emptied by a move is passed over, so a record is taken just once.
    for (auto& frame : m_Frames)
        for (SewOrderData* entry : frame->m_Entries)
            if (auto it = at.find(entry); it != at.end() && m_Entries[it->second])
                ordered.push_back(std::move(m_Entries[it->second]));
    // Records that no frame holds follow at the end; otherwise they would be freed with the old
    // list.
    for (auto& rest : m_Entries)
        if (rest)
            ordered.push_back(std::move(rest));
    m_Entries = std::move(ordered);
    // Called once the records are in the frames' order and before the frames are rebuilt.
    if (pane)
        pane->PreviewNewOrder();
    // 2. What was selected, and the anchor, by entry.
    std::vector<const SewOrderData*> selected;
    // The anchor is remembered by record because its frame index can change in the rebuild.
    const SewOrderData* anchorEntry = nullptr;
    for (size_t i = 0; i < m_Frames.size(); ++i) {
        if (!m_Frames[i]->IsFrameSelected())
            continue;
        for (const SewOrderData* entry : m_Frames[i]->m_Entries)
            if (Qualifies(*entry)) {
                selected.push_back(entry);
                if (int(i) == m_nAnchor)
                    anchorEntry = entry;
            }
    }
    const int oldAnchor = m_nAnchor;
    // 3. The frames anew at the same scroll position.
    const CPoint scroll = GetSafeHwnd() ? GetScrollPosition() : CPoint(0, 0);
    if (reopen)
        UpdateColorGroupStates(&selected);
    // This destroys the frames and clears the pane's selection, so everything needed afterwards
    // has been copied above. The records themselves survive.
    BuildFrames();
    if (GetSafeHwnd() && m_nStripHeight > m_nClientHeight)
        ScrollToPosition(scroll);
    // 4. The frames of the selected entries selected again.
    m_nAnchor = pane && pane->IsColorGroups() ? -1 : oldAnchor;
    for (size_t i = 0; i < m_Frames.size(); ++i) {
        CFilmSubWnd& frame = *m_Frames[i];
        for (const SewOrderData* entry : frame.m_Entries) {
            if (std::find(selected.begin(), selected.end(), entry) == selected.end())
                continue;
            // Silent, since the pane and the host are told once at the end. A second selected
            // record in the same frame changes nothing.
            frame.Select(TRUE, FALSE);
            // The anchor gets the index of the frame that now holds its record: if the frame moved
            // from 4 to 1, the anchor becomes 1.
            if (entry == anchorEntry)
                m_nAnchor = int(i);
        }
    }
    // The rebuild can leave fewer frames, and an anchor past the last one is dropped.
    if (m_nAnchor >= int(m_Frames.size()))
        m_nAnchor = -1;
    // 5. Reported.
    if (pane) {
        pane->OnEntrySelectionChanged();
        pane->Host().OnSelectionChanged();
    }
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

// ---- selection

void CFilmWindow::SelectOnly(CFilmSubWnd* frame) {
    // Silent, because the selection that follows reports the change.
    DeselectAll(FALSE);
    SetAnchor(frame);
    frame->Select(FALSE, TRUE);
}

void CFilmWindow::ToggleFrame(CFilmSubWnd* frame) {
    // The anchor moves to the clicked frame even if the click deselects it, and a later Shift
    // click starts from there.
    SetAnchor(frame);
    if (frame->IsFrameSelected())
        frame->Deselect(TRUE);
    else
        frame->Select(FALSE, TRUE);
}

// Selects from the anchor to the clicked frame in either direction: with anchor 5 and a click on 2
// it takes 5, 4, 3 and 2. The anchor stays, so another Shift click spans from the same frame. The
// frame must belong to this strip, as the loop ends only at its index.
void CFilmWindow::SelectRange(CFilmSubWnd* frame) {
    DeselectAll(TRUE);
    const int clicked = IndexOf(frame);
    // Without a usable anchor the clicked frame is selected alone and becomes the anchor.
    if (m_nAnchor < 0 || m_nAnchor >= FrameCount()) {
        SetAnchor(frame);
        frame->Select(FALSE, TRUE);
        return;
    }
    const int step = clicked < m_nAnchor ? -1 : 1;
    for (int i = m_nAnchor;; i += step) {
        m_Frames[size_t(i)]->Select(FALSE, FALSE);
        if (i == clicked)
            break;
    }
    if (CFilmDialog* pane = Pane()) {
        pane->OnEntrySelectionChanged();
        pane->Host().OnSelectionChanged();
    }
}

void CFilmWindow::DeselectAll(BOOL notify) {
    BOOL any = FALSE;
    for (auto& frame : m_Frames) {
        any = any || frame->IsFrameSelected();
        frame->Deselect(FALSE);
    }
    CFilmDialog* pane = Pane();
    if (!pane)
        return;
    // The frames have already taken their entries out; this empties whatever else the pane still
    // holds.
    pane->ClearSelectedEntries();
    if (notify) {
        pane->OnEntrySelectionChanged();
        // The host hears of it only if some frame was really selected.
        if (any)
            pane->Host().OnSelectionChanged();
    }
}

void CFilmWindow::SelectAll() {
    for (auto& frame : m_Frames)
        frame->Select(FALSE, FALSE);
    if (CFilmDialog* pane = Pane()) {
        pane->OnEntrySelectionChanged();
        pane->Host().OnSelectionChanged();
    }
}

// The order functions permute these slots. Each slot keeps the frame's old index, so the permuted
// column reads as the new order.
static std::vector<FilmFrameSlot> Column(const std::vector<std::unique_ptr<CFilmSubWnd>>& frames) {
    std::vector<FilmFrameSlot> column;
    for (size_t i = 0; i < frames.size(); ++i)
        column.push_back({int(i), frames[i]->IsFrameSelected() != FALSE});
    return column;
}

BOOL CFilmWindow::CanMoveSelectionUp() const {
    // The member function hides the free one of the same name, hence the leading colons.
    return ::CanMoveSelectionUp(Column(m_Frames)) ? TRUE : FALSE;
}

BOOL CFilmWindow::CanMoveSelectionDown() const {
    return ::CanMoveSelectionDown(Column(m_Frames)) ? TRUE : FALSE;
}

// Keys name the object and the part instead of the record, so they can be matched after the
// records have been replaced. They are appended to whatever the list already holds.
void CFilmWindow::SaveSelection(CPoint& scroll, std::vector<FilmSelectionKey>& keys) const {
    for (const auto& frame : m_Frames)
        if (frame->IsFrameSelected())
            for (const SewOrderData* entry : frame->m_Entries)
                if (entry->element)
                    keys.emplace_back(entry->element->m_pObject, entry->element->m_nPart);
    scroll = GetSafeHwnd() ? GetScrollPosition() : CPoint(0, 0);
}

// Each key is used up by its first match, and the search stops when none are left. The pane gets
// the entries but no change is reported, which is left to the caller.
void CFilmWindow::RestoreSelection(std::vector<FilmSelectionKey> keys, CPoint scroll) {
    if (GetSafeHwnd() && m_nStripHeight > m_nClientHeight)
        ScrollToPosition(scroll);
    for (auto& frame : m_Frames) {
        if (keys.empty())
            break;
        for (const SewOrderData* entry : frame->m_Entries) {
            if (!entry->element)
                continue;
            const FilmSelectionKey key(entry->element->m_pObject, entry->element->m_nPart);
            if (auto it = std::find(keys.begin(), keys.end(), key); it != keys.end()) {
                keys.erase(it);
                frame->Select(TRUE, FALSE);
            }
        }
    }
}

// ---- reordering

void CFilmWindow::ApplyFrameOrder(std::vector<int> order) {
    // The order must hold every old index exactly once: a frame left out would be destroyed with
    // the old list, and a repeated index would give a null frame. {1, 0, 2} swaps the first two
    // frames.
    std::vector<std::unique_ptr<CFilmSubWnd>> frames;
    frames.reserve(order.size());
    for (int index : order)
        frames.push_back(std::move(m_Frames[size_t(index)]));
    m_Frames = std::move(frames);
    // Takes the record order from the permuted frames and previews it; the commit has to come
    // afterwards. The frames moved above are replaced by new ones in this call.
    RebuildKeepingSelection(TRUE);
    if (CFilmDialog* pane = Pane())
        pane->CommitNewOrder();
}

// The selected frames go behind the frame with index dropAfter; -1 puts them before the first.
void CFilmWindow::MoveSelectedFrames(int dropAfter) {
    std::vector<FilmFrameSlot> column = Column(m_Frames);
    ::MoveSelectedFrames(column, dropAfter, m_nAnchor);
    std::vector<int> order;
    for (const FilmFrameSlot& slot : column)
        order.push_back(slot.frame);
    // The position belonged to the old order, so the next drag must find its own.
    m_bDropValid = FALSE;
    ApplyFrameOrder(order);
}

void CFilmWindow::MoveSelectionToFirst() {
    MoveSelectedFrames(-1);
}

void CFilmWindow::MoveSelectionToLast() {
    MoveSelectedFrames(FrameCount() - 1);
}

void CFilmWindow::MoveSelectionUp() {
    std::vector<FilmFrameSlot> column = Column(m_Frames);
    ::MoveSelectionUp(column, m_nAnchor);
    std::vector<int> order;
    for (const FilmFrameSlot& slot : column)
        order.push_back(slot.frame);
    ApplyFrameOrder(order);
}

void CFilmWindow::MoveSelectionDown() {
    std::vector<FilmFrameSlot> column = Column(m_Frames);
    ::MoveSelectionDown(column, m_nAnchor);
    std::vector<int> order;
    for (const FilmFrameSlot& slot : column)
        order.push_back(slot.frame);
    ApplyFrameOrder(order);
}

// ---- window

void CFilmWindow::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    // Gives the scroll view a mapping mode and a minimal size to begin with; the true height comes
    // from UpdateScrollSizes.
    SetScrollSizes(MM_TEXT, CSize(1, 1));
}

int CFilmWindow::OnCreate(LPCREATESTRUCT cs) {
    if (CScrollView::OnCreate(cs) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    // Stored before the scroll sizes are set, because it serves there as the page size if the
    // scroll bar cannot be queried.
    m_nClientHeight = client.Height();
    UpdateScrollSizes();
    return 0;
}

void CFilmWindow::OnSize(UINT type, int cx, int cy) {
    CScrollView::OnSize(type, cx, cy);
    m_nClientHeight = cy;
    ShowScrollBar(SB_HORZ, FALSE);
}

void CFilmWindow::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    CFilmDialog* pane = Pane();
    if (pane && pane->IsOrderWindowLocked())
        return;
    m_nPrevScroll = GetScrollPosition().y;
    CScrollView::OnVScroll(code, pos, bar);
    // The whole strip is repainted because painting also moves the frame windows to their new
    // places. On a strip with a scroll factor their shift differs from the change in scroll
    // position.
    Invalidate(TRUE);
}

BOOL CFilmWindow::OnMouseWheel(UINT flags, short delta, CPoint point) {
    CFilmDialog* pane = Pane();
    // TRUE counts the wheel as handled, so a locked strip swallows it.
    if (pane && pane->IsOrderWindowLocked())
        return TRUE;
    const BOOL done = DoMouseWheel(flags, delta, point);
    Invalidate(TRUE);
    return done;
}

int CFilmWindow::OnMouseActivate(CWnd*, UINT, UINT) {
    return MA_ACTIVATE;
}

void CFilmWindow::OnDraw(CDC*) {}

// ---- painting

void CFilmWindow::DrawMarkerBitmap(CDC* dc, UINT id, int place, const CRect& near) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(id))
        return;
    BITMAP info{};
    bitmap.GetBitmap(&info);
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    int x = near.right - 41;
    int y = near.top + (near.Height() - info.bmHeight) / 2;
    if (place == kBottomOfBox) {
        y = near.bottom - info.bmHeight - 4;
    } else if (place == kLeftOfFrame) {
        x = near.left - info.bmWidth - 2;
    }
    dc->TransparentBlt(x, y, info.bmWidth, info.bmHeight, &memory, 0, 0, info.bmWidth, info.bmHeight, kMarkerKey);
    // The bitmap has to be out of the memory DC before both are destroyed.
    memory.SelectObject(old);
}

void CFilmWindow::OnPaint() {
    // Made before the checks so that the update region is validated even when nothing is drawn.
    CPaintDC dc(this);
    CFilmDialog* pane = Pane();
    if (!pane || !pane->Host().HasMainWindow() || pane->IsOrderWindowLocked())
        return;
    DrawDecorations(&dc);
}

// Besides drawing, this pass moves the frame windows and renews the buttons, labels and cut marker
// count. The pane must exist. In colour groups, a red frame, an open group of three blue ones and
// a green frame are labelled 1, 2-1, 2-2, 2-3 and 3.
void CFilmWindow::DrawDecorations(CDC* dc) {
    CFilmDialog* pane = Pane();
    m_Buttons.clear();
    m_Labels.assign(m_Frames.size(), CString());
    m_nCutMarkers = 0;
    const BOOL groups = pane->IsColorGroups();
    const BOOL multiNeedle = pane->IsMultiNeedleHoop();
    CFont* font = pane->GetFont();
    int number = 1, sub = 1, previous = -1;
    BOOL open = FALSE;
    dc->SetBkMode(TRANSPARENT);
    CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(WHITE_BRUSH));
    for (size_t index = 0; index < m_Frames.size(); ++index) {
        CFilmSubWnd& frame = *m_Frames[index];
        CRect r = StripToClient(frame.m_rcFrame);
        const int colour = frame.GetFrameColor();
        if (number == 1 && sub == 1)
            previous = colour;
        // Frames follow the scroll position; far ones are parked outside the visible range.
        CRect place = r;
        if (m_nStripHeight > kMaxScroll) {
            if (place.top < -100)
                place.OffsetRect(0, -200 - place.top);
            else if (place.bottom > m_nClientHeight + 100)
                place.OffsetRect(0, m_nClientHeight + 100 - place.top);
        }
        if (frame.GetSafeHwnd()) {
            CRect now;
            frame.GetWindowRect(&now);
            ScreenToClient(&now);
            // Moved only if the place differs, which spares needless repaints of the frames.
            if (now != place)
                frame.MoveWindow(&place, TRUE);
        }
        BOOL anyLocked = FALSE, anyUnlocked = FALSE;
        for (const SewOrderData* entry : frame.m_Entries)
            if (entry->element && entry->element->m_pObject) {
                if (entry->element->m_pObject->IsLocked())
                    anyLocked = TRUE;
            }
        const CRect box = GetBoxRect(r);
        if (IsFrameOutline(frame)) {
            if (anyLocked && Visible(box)) {
                dc->FillSolidRect(&box, RGB(224, 224, 224));
                DrawMarkerBitmap(dc, FilmIds::LockMarker, kCentreInBox, box);
            }
            // An outline frame takes no number and has no button. Since -1 differs from any thread
            // colour, it also ends an open group, and the next coloured frame gets a new number.
            previous = -1;
            continue;
        }
        // Inside an open group the number was held back; it advances here when the colour changes,
        // and the sub-number starts again at 1.
        if (open && previous != colour) {
            ++number;
            sub = 1;
        }
        CString label;
        label.Format("%d", number);
        ++number;
        CRect labelRect(r.right, r.top, r.right + pane->NumberWidth(), r.bottom);
        open = FALSE;
        CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
        // Counting stops at 2, as it only matters whether several sewn entries share the frame,
        // which makes it a closed group.
        int sewn = 0;
        if (frame.m_Entries.size() > 1)
            for (const SewOrderData* entry : frame.m_Entries) {
                if (sewn >= 2)
                    break;
                const CEmbObj* object = entry->element ? entry->element->m_pObject : nullptr;
                const auto* text = dynamic_cast<const CEmbText*>(object);
                // Of a letter run only parts 0 and 1 can count, so its further letters do not turn
                // the frame into a closed group.
                if (text && text->IsLetterRun() && entry->element->m_nPart >= 2)
                    continue;
                if (EntryHasStitches(*entry))
                    ++sewn;
            }
        BOOL anyCut = FALSE, anyUncut = FALSE, anyCutwork = FALSE;
        // Collected again, this time only from elements that are present, together with the
        // unlocked ones that make a mixed state.
        anyLocked = FALSE;
        for (const SewOrderData* entry : frame.m_Entries) {
            CSewOrderElement* element = entry->element;
            if (!element || !element->IsPresent())
                continue;
            if (element->m_pObject->IsLocked())
                anyLocked = TRUE;
            else
                anyUnlocked = TRUE;
            if (element->m_bThreadCut) {
                element->m_bThreadCut = 1;
                anyCut = TRUE;
            } else {
                anyUncut = TRUE;
            }
            if (element->m_pObject->IsCutLine() && element->m_nPart == 1)
                anyCutwork = TRUE;
        }
        // The lock's grey fill covers the whole box, so it has to come before the thread cut
        // marker in the same box. The cut marker needs a multi-needle hoop and gives way to the
        // cutwork marker.
        const auto markers = [&](BOOL mixedLock) {
            if (anyLocked && Visible(box)) {
                dc->FillSolidRect(&box, RGB(224, 224, 224));
                DrawMarkerBitmap(dc, mixedLock ? FilmIds::LockMixedMarker : FilmIds::LockMarker, kCentreInBox, box);
            }
            if (anyCut && multiNeedle && !anyCutwork && Visible(box)) {
                DrawMarkerBitmap(dc, anyUncut ? FilmIds::CutMixedMarker : FilmIds::CutMarker, kBottomOfBox, box);
                ++m_nCutMarkers;
            }
            if (anyCutwork && Visible(r))
                DrawMarkerBitmap(dc, FilmIds::CutworkMarker, kLeftOfFrame, r);
        };
        // The horizontal stroke alone is a minus for an open group; the vertical one makes it a
        // plus for a closed group.
        const auto drawButton = [&](const CRect& button, BOOL closed) {
            if (!Visible(button))
                return;
            dc->Rectangle(&button);
            const int middleY = (button.top + button.bottom) / 2;
            dc->MoveTo(button.left + 2, middleY);
            dc->LineTo(button.right - 2, middleY);
            if (closed) {
                const int middleX = (button.left + button.right) / 2;
                dc->MoveTo(middleX, button.top + 2);
                dc->LineTo(middleX, button.bottom - 2);
            }
        };
        const auto drawLabel = [&](const CString& text) {
            // Stored before the visibility test, so frames scrolled out of sight have their label
            // too.
            m_Labels[index] = text;
            if (!Visible(labelRect))
                return;
            CRect fit = labelRect;
            // This call only measures and shrinks the rectangle to the text; the next one draws
            // inside it.
            dc->DrawText(text, &fit, DT_CALCRECT | DT_SINGLELINE | DT_CENTER);
            dc->DrawText(text, &fit, DT_SINGLELINE | DT_CENTER);
        };
        if (sewn < 2) {
            markers(FALSE);
            if (groups)
                for (const SewOrderData* entry : frame.m_Entries)
                    if (entry->groupOpen)
                        open = TRUE;
            if (open) {
                if (sub == 1) {
                    const CRect button = GetButtonRect(r);
                    drawButton(button, FALSE);
                    // The first frame of an open group brings the button and the following ones
                    // join it, so one click closes them all. The 0 is the open state that a click
                    // sets.
                    m_Buttons.push_back({button, {&frame}, 0});
                } else if (!m_Buttons.empty()) {
                    m_Buttons.back().frames.push_back(&frame);
                }
                CString withSub;
                withSub.Format("%s-%d", label.GetString(), sub);
                label = withSub;
                ++sub;
                // Takes back the step made above, so that the next frame of the group shows the
                // same number with a higher sub-number.
                --number;
            }
            drawLabel(label);
        } else {
            markers(anyUnlocked);
            drawLabel(label);
            const CRect button = GetButtonRect(r);
            drawButton(button, TRUE);
            // Here a click sets the open state to 1 and splits the closed group into its frames.
            m_Buttons.push_back({button, {&frame}, 1});
        }
        if (oldFont)
            dc->SelectObject(oldFont);
        previous = colour;
    }
    dc->SelectObject(oldBrush);
}

// ---- band selection and dragging

void CFilmWindow::StartTimer() {
    // Asked for on every move of a drag; the flag keeps the running timer from being restarted.
    if (!m_bTimer && GetSafeHwnd()) {
        SetTimer(kScrollTimer, 100);
        m_bTimer = TRUE;
    }
}

void CFilmWindow::StopTimer() {
    if (m_bTimer && GetSafeHwnd())
        KillTimer(kScrollTimer);
    m_bTimer = FALSE;
}

// A focus rectangle is drawn by inverting, so drawing the same rectangle again removes it.
// m_rcBand therefore has to keep what was last drawn. It is normalised because the pointer may be
// above or left of the start.
void CFilmWindow::DrawBand(CDC* dc) {
    m_rcBand = CRect(m_ptBandStart, m_ptPointer);
    m_rcBand.NormalizeRect();
    dc->DrawFocusRect(&m_rcBand);
}

// Repaints the four one-pixel edges instead of inverting them again, which works even after the
// picture under the band has been scrolled.
void CFilmWindow::EraseBand() {
    const CRect b = m_rcBand;
    for (const CRect& edge : {CRect(b.left, b.top, b.right, b.top + 1), CRect(b.left, b.bottom - 1, b.right, b.bottom),
                              CRect(b.left, b.top, b.left + 1, b.bottom), CRect(b.right - 1, b.top, b.right, b.bottom)})
        InvalidateRect(&edge, TRUE);
    UpdateWindow();
}

// Only the vertical centre counts: a frame from 100 to 140 is taken when the band covers 120,
// wherever the band lies across. The lowest frame in the band ends as the anchor. With keep,
// frames outside stay selected. Nothing is reported here; the button release does that.
void CFilmWindow::SelectFramesInBand(BOOL keep) {
    for (size_t i = 0; i < m_Frames.size(); ++i) {
        CFilmSubWnd& frame = *m_Frames[i];
        const CRect r = StripToClient(frame.m_rcFrame);
        const int centre = (r.top + r.bottom) / 2;
        if (centre >= m_rcBand.top && centre < m_rcBand.bottom) {
            m_nAnchor = int(i);
            frame.Select(FALSE, FALSE);
        } else if (!keep) {
            frame.Deselect(FALSE);
        }
    }
}

void CFilmWindow::PickUpDraggedFrames() {
    // If the selection can go neither up nor down, a drag would have no effect and is not started.
    if (!CanMoveSelectionUp() && !CanMoveSelectionDown())
        return;
    for (auto& frame : m_Frames)
        if (frame->m_bDragRequested) {
            m_rcDrag = frame->m_rcFrame;
            m_bDragging = TRUE;
            frame->m_bDragRequested = FALSE;
        }
}

void CFilmWindow::CollectSelectedFrameRects() {
    m_DragRects.clear();
    for (auto& frame : m_Frames)
        if (frame->IsFrameSelected())
            m_DragRects.push_back(frame->m_rcFrame);
}

// Everything is drawn in inverting modes, so a second call with unchanged positions erases the
// first. The dragged rectangles are in strip coordinates, but m_nMarkerY is already in client
// coordinates.
void CFilmWindow::DrawDragFeedback(CDC* dc) {
    const int oldMix = dc->SetROP2(R2_NOT);
    for (const CRect& rect : m_DragRects) {
        const CRect client = StripToClient(rect);
        dc->DrawFocusRect(&client);
    }
    dc->SetROP2(R2_NOTXORPEN);
    LOGBRUSH brush{BS_SOLID, RGB(255, 0, 0), 0};
    CPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 3, &brush);
    CPen* oldPen = dc->SelectObject(&pen);
    const int x0 = kLeft, w = kFrameSize, y = m_nMarkerY;
    dc->MoveTo(x0 - 3, y - 3);
    dc->LineTo(x0 - 3, y + 4);
    dc->MoveTo(x0 - 1, y);
    dc->LineTo(x0 + w + 1, y);
    dc->MoveTo(x0 + w + 2, y - 3);
    dc->LineTo(x0 + w + 2, y + 4);
    dc->SelectObject(oldPen);
    dc->SetROP2(oldMix);
}

// The marker's rectangle is larger than its strokes to cover the 3 pixel pen and the end bars.
void CFilmWindow::EraseDragFeedback() {
    CRect marker(kLeft - 6, m_nMarkerY - 5, kLeft + kFrameSize + 5, m_nMarkerY + 6);
    InvalidateRect(&marker, TRUE);
    for (const CRect& rect : m_DragRects) {
        const CRect b = StripToClient(rect);
        for (const CRect& edge : {CRect(b.left, b.top, b.right, b.top + 1), CRect(b.left, b.bottom - 1, b.right, b.bottom),
                                  CRect(b.left, b.top, b.left + 1, b.bottom), CRect(b.right - 1, b.top, b.right, b.bottom)})
            InvalidateRect(&edge, TRUE);
    }
    UpdateWindow();
}

// The frames are passed in client coordinates to match y, so the marker position comes back in
// client coordinates as well.
void CFilmWindow::FindDropPosition(int y) {
    std::vector<FilmFrameExtent> extents;
    extents.reserve(m_Frames.size());
    for (auto& frame : m_Frames) {
        const CRect r = StripToClient(frame->m_rcFrame);
        extents.push_back({r.top, r.bottom});
    }
    const FilmDropPosition drop = ::FindDropPosition(extents, y);
    m_nDropAfter = drop.dropAfter;
    m_nMarkerY = drop.markerY;
    m_bDropValid = TRUE;
}

void CFilmWindow::TrackDrag(CPoint point) {
    {
        CClientDC dc(this);
        if (m_bScrolled) {
            m_bScrolled = FALSE;
        } else {
            // Removes the feedback at its old place, so it has to come before the marker and the
            // rectangles change below.
            DrawDragFeedback(&dc);
        }
    }
    if (m_bScrolled)
        EraseDragFeedback();
    FindDropPosition(point.y);
    const CRect client = StripToClient(m_rcDrag);
    // The shift that brings the dragged frame's centre under the pointer: with the pointer at
    // (60,300) and the centre at (50,280) it is (10,20). Strip and client coordinates differ only
    // by an offset, so the same shift fits the stored strip rectangles.
    const CSize offset(point.x - client.CenterPoint().x, point.y - client.CenterPoint().y);
    m_rcDrag.OffsetRect(offset);
    for (CRect& rect : m_DragRects)
        rect.OffsetRect(offset);
    CClientDC dc(this);
    DrawDragFeedback(&dc);
}

void CFilmWindow::OnLButtonDown(UINT, CPoint point) {
    CFilmDialog* pane = Pane();
    if (!pane || pane->IsOrderWindowLocked())
        return;
    // Tested against the rectangles of the last paint; a press outside all of them begins a band
    // selection.
    for (const OpenCloseButton& button : m_Buttons) {
        if (!button.rect.PtInRect(point))
            continue;
        for (CFilmSubWnd* frame : button.frames)
            for (SewOrderData* entry : frame->m_Entries)
                entry->groupOpen = button.stateToSet ? TRUE : FALSE;
        RebuildKeepingSelection(FALSE);
        // The rebuild has emptied m_Buttons, so the loop must not go on and the button reference
        // is no longer valid.
        return;
    }
    StartTimer();
    m_ptBandStart = m_ptPointer = point;
    m_bBanding = TRUE;
    // Keeps the moves coming when the pointer leaves the strip, which the timer needs for
    // scrolling.
    SetCapture();
    CClientDC dc(this);
    DrawBand(&dc);
}

void CFilmWindow::OnMouseMove(UINT flags, CPoint point) {
    CFilmDialog* pane = Pane();
    if (!pane || pane->IsOrderWindowLocked())
        return;
    if (m_bBanding) {
        // After scrolling, the old band is no longer where it was drawn, so its edges are
        // repainted; otherwise inverting it once more is enough.
        if (m_bScrolled) {
            m_bScrolled = FALSE;
            EraseBand();
        } else {
            CClientDC dc(this);
            dc.DrawFocusRect(&m_rcBand);
        }
        m_ptPointer = point;
        m_rcBand = CRect(m_ptBandStart, m_ptPointer);
        m_rcBand.NormalizeRect();
        SelectFramesInBand((flags & (MK_CONTROL | MK_SHIFT)) ? TRUE : FALSE);
        CClientDC dc(this);
        // Drawn after the selection has changed, because selecting a frame can repaint parts of
        // the window at once.
        DrawBand(&dc);
        return;
    }
    if (!(flags & MK_LBUTTON))
        return;
    m_ptPointer = point;
    // Looks for the request a frame sets just before it sends its move here.
    if (!m_bDragging)
        PickUpDraggedFrames();
    if (!m_bDragging)
        return;
    StartTimer();
    // The first move only sets up the drag: it takes the capture, collects the outlines and draws
    // the feedback once, so that the following moves have something to erase.
    if (m_bFirstDragMove) {
        SetCapture();
        CollectSelectedFrameRects();
        FindDropPosition(point.y);
        CClientDC dc(this);
        DrawDragFeedback(&dc);
        m_bFirstDragMove = FALSE;
        return;
    }
    TrackDrag(point);
}

void CFilmWindow::OnLButtonUp(UINT flags, CPoint point) {
    CFilmDialog* pane = Pane();
    if (!pane || pane->IsOrderWindowLocked())
        return;
    if (m_bBanding) {
        StopTimer();
        m_bBanding = FALSE;
        ::ReleaseCapture();
        // Has to run while m_rcBand still holds the band as drawn; the final band is worked out
        // after it.
        EraseBand();
        m_ptPointer = point;
        m_rcBand = CRect(m_ptBandStart, m_ptPointer);
        m_rcBand.NormalizeRect();
        SelectFramesInBand((flags & (MK_CONTROL | MK_SHIFT)) ? TRUE : FALSE);
    } else if (m_bDragging) {
        StopTimer();
        m_bDragging = FALSE;
        m_bFirstDragMove = TRUE;
        m_DragRects.clear();
        if (!m_bDropValid)
            FindDropPosition(point.y);
        ::ReleaseCapture();
        // Rebuilds the frames and commits the new order. The drag state is reset beforehand, and
        // no frame pointer from before is valid afterwards.
        MoveSelectedFrames(m_nDropAfter);
        Invalidate(TRUE);
    }
    // The one report for a whole band selection, whose frames were selected silently.
    pane->OnEntrySelectionChanged();
    pane->Host().OnSelectionChanged();
    pane->RefreshSelectionState();
}

void CFilmWindow::OnTimer(UINT_PTR id) {
    if (id != kScrollTimer)
        return;
    CFilmDialog* pane = Pane();
    if (!pane || pane->IsOrderWindowLocked() || (!m_bBanding && !m_bDragging))
        return;
    CRect client;
    GetClientRect(&client);
    // Compared with the offset after the scroll message, which is sent and so finished on return.
    // The difference is the real shift in pixels, and 0 at the end of the strip.
    const int before = PixelScrollOffset();
    if (m_ptPointer.y > client.bottom)
        SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    else if (m_ptPointer.y < 0 && GetScrollPosition().y > 0)
        SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    else
        return;
    const int d = PixelScrollOffset() - before;
    if (d == 0)
        return;
    // Tells the next mouse move that the feedback on screen has shifted and cannot be erased by
    // inverting it in place.
    m_bScrolled = TRUE;
    if (m_bBanding)
        m_ptBandStart.y -= d;
    else
        m_nMarkerY -= d;
}
