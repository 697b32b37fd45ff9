/*
 * Lays out a grid of child panes and lets the user drag the bars between them. CreateStatic makes
 * the grid window, then CreateView fills one cell at a time; a cell's row and column are encoded
 * in its pane's window id, so no pane pointers are stored. The row and column tracks are the
 * shared state: the setters, CreateView and dragging change ideal sizes, and RecalcLayout turns
 * these into current sizes through Share and moves the panes. Hit testing reads the current sizes,
 * so it matches the last layout.
 */
#include "platform/ui/splitter/SplitterWnd.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/docking/internal/PaneLook.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/FrameWnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

// A grid of 16 x 16 panes at most: the ids of the panes are counted in sixteens.
constexpr int kMaxTracks = 16;

} // namespace

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd() = default;

// The tracks are set up before CreateEx because messages sent during creation, such as WM_SIZE,
// already reach RecalcLayout. The window starts with an empty rectangle and gets its real size
// later. A second call on an existing window returns FALSE and leaves its tracks alone.
BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id) {
    if (!parent || rows < 1 || columns < 1 || rows > kMaxTracks || columns > kMaxTracks || m_hWnd)
        return FALSE;
    m_rows.assign(size_t(rows), Track{});
    m_columns.assign(size_t(columns), Track{});
    return CreateEx(0, nullptr, nullptr, (style | WS_CHILD) & ~WS_BORDER, CRect(0, 0, 0, 0), parent, id);
}

// Fails for a cell outside the grid or one that already has a pane. An ideal of 0 counts as not
// yet given, so a later pane in the same column or row doesn't change a size set earlier. The
// ideals are stored before the window is created and stay even if that creation fails.
BOOL CSplitterWnd::CreateView(int row, int column, const CRuntimeClass* viewClass, SIZE initialSize,
                              CCreateContext* context) {
    if (row < 0 || column < 0 || row >= GetRowCount() || column >= GetColumnCount() || !viewClass ||
        GetPane(row, column))
        return FALSE;
    CObject* object = viewClass->CreateObject();
    auto* pane = dynamic_cast<CWnd*>(object);
    if (!pane) {
        delete object;
        return FALSE;
    }
    // The first size given for a column or a row is its ideal size.
    Track& c = m_columns[size_t(column)];
    Track& r = m_rows[size_t(row)];
    if (c.ideal == 0)
        c.ideal = std::max(int(initialSize.cx), 0);
    if (r.ideal == 0)
        r.ideal = std::max(int(initialSize.cy), 0);
    // A view that cannot be made deletes itself.
    if (!pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, initialSize.cx, initialSize.cy),
                      this, UINT(IdFromRowCol(row, column)), context))
        return FALSE;
    // The first view of the frame becomes its active view.
    if (auto* view = dynamic_cast<CView*>(pane))
        if (CFrameWnd* frame = GetParentFrame(); frame && !frame->GetActiveView())
            frame->SetActiveView(view, FALSE);
    // The initial size was only provisional; this fits the new pane to its cell.
    RecalcLayout();
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const {
    if (row < 0 || column < 0 || row >= GetRowCount() || column >= GetColumnCount())
        return nullptr;
    return GetDlgItem(IdFromRowCol(row, column));
}

// Ids run row by row in steps of 16, whatever the real column count: row 1, column 2 gives
// AFX_IDW_PANE_FIRST + 18. GetPane finds panes by this id, so changing a pane's id detaches it
// from its cell.
int CSplitterWnd::IdFromRowCol(int row, int column) const {
    return int(AFX_IDW_PANE_FIRST) + row * kMaxTracks + column;
}

// Matches only the panes themselves, not windows inside them. On FALSE, row and column keep their
// old values; either pointer may be null.
BOOL CSplitterWnd::IsChildPane(CWnd* window, int* row, int* column) const {
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c)
            if (window && GetPane(r, c) == window) {
                if (row)
                    *row = r;
                if (column)
                    *column = c;
                return TRUE;
            }
    return FALSE;
}

// Negative sizes become 0. The panes don't move until the next RecalcLayout.
void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum) {
    if (column < 0 || column >= GetColumnCount())
        return;
    m_columns[size_t(column)].ideal = std::max(ideal, 0);
    m_columns[size_t(column)].minimum = std::max(minimum, 0);
}

// Gives the size from the last layout, not the ideal; both results are 0 for a column out of
// range.
void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const {
    current = minimum = 0;
    if (column < 0 || column >= GetColumnCount())
        return;
    current = m_columns[size_t(column)].current;
    minimum = m_columns[size_t(column)].minimum;
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum) {
    if (row < 0 || row >= GetRowCount())
        return;
    m_rows[size_t(row)].ideal = std::max(ideal, 0);
    m_rows[size_t(row)].minimum = std::max(minimum, 0);
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const {
    current = minimum = 0;
    if (row < 0 || row >= GetRowCount())
        return;
    current = m_rows[size_t(row)].current;
    minimum = m_rows[size_t(row)].minimum;
}

// Works from first to last, holding back the minimums of the tracks still to come. With length
// 312, ideals 100, 250 and 0, and minimums 20, 30 and 40, two bars leave 300: the first gets 100,
// the second is cut from 250 to 160, and the last gets 40.
void CSplitterWnd::Share(std::vector<Track>& tracks, int length) {
    if (tracks.empty())
        return;
    const int n = int(tracks.size());
    int room = std::max(length - (n - 1) * kBarWidth, 0);
    // What the tracks after each one need at least.
    std::vector<int> after(size_t(n) + 1, 0);
    for (int i = n - 1; i >= 0; --i)
        after[size_t(i)] = after[size_t(i) + 1] + tracks[size_t(i)].minimum;
    for (int i = 0; i < n - 1; ++i) {
        Track& t = tracks[size_t(i)];
        const int most = std::max(room - after[size_t(i) + 1], 0);
        // The lower bound is capped at most because std::clamp requires low <= high; when space is
        // short, a track drops below its minimum instead.
        t.current = std::clamp(t.ideal, std::min(t.minimum, most), most);
        room -= t.current;
    }
    tracks.back().current = std::max(room, 0);
}

// A cell without a pane still takes up its space. Panes already in place are not moved again.
void CSplitterWnd::RecalcLayout() {
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    Share(m_columns, client.Width());
    Share(m_rows, client.Height());
    int top = 0;
    for (int r = 0; r < GetRowCount(); ++r) {
        int left = 0;
        for (int c = 0; c < GetColumnCount(); ++c) {
            const Track& column = m_columns[size_t(c)];
            if (CWnd* pane = GetPane(r, c)) {
                const CRect place(left, top, left + column.current, top + m_rows[size_t(r)].current);
                CRect now;
                pane->GetWindowRect(&now);
                // GetWindowRect gives screen coordinates, while place is in client coordinates.
                ScreenToClient(&now);
                if (now != place)
                    pane->MoveWindow(&place);
            }
            left += column.current + kBarWidth;
        }
        top += m_rows[size_t(r)].current + kBarWidth;
    }
    Invalidate();
}

// Columns are tested first, so a column bar wins where two bars cross. Row bars are negative: -1
// is the bar below row 0, -2 the one below row 1. kMaxTracks can mean none because a column bar's
// index is at most 14.
int CSplitterWnd::BarAt(CPoint point) const {
    int left = 0;
    for (int c = 0; c + 1 < GetColumnCount(); ++c) {
        left += m_columns[size_t(c)].current;
        if (point.x >= left && point.x < left + kBarWidth)
            return c;
        left += kBarWidth;
    }
    int top = 0;
    for (int r = 0; r + 1 < GetRowCount(); ++r) {
        top += m_rows[size_t(r)].current;
        if (point.y >= top && point.y < top + kBarWidth)
            return -1 - r;
        top += kBarWidth;
    }
    return kMaxTracks; // none
}

void CSplitterWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

void CSplitterWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CBrush face(PaneLook::Colours().face);
    dc.FillRect(&client, &face);
}

// OnPaint fills the whole client area, so erasing first would only add flicker.
BOOL CSplitterWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point) {
    const int bar = BarAt(point);
    if (bar == kMaxTracks)
        return;
    m_dragBar = bar;
    m_dragging = true;
    m_dragFrom = point;
    m_dragStart = bar >= 0 ? m_columns[size_t(bar)].current : m_rows[size_t(-1 - bar)].current;
    SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point) {
    if (!m_dragging)
        return;
    // The bar follows the mouse: the track before it gets that size as its ideal.
    Track& t = m_dragBar >= 0 ? m_columns[size_t(m_dragBar)] : m_rows[size_t(-1 - m_dragBar)];
    const int moved = m_dragBar >= 0 ? point.x - m_dragFrom.x : point.y - m_dragFrom.y;
    // Measured from the press point, so rounding or skipped moves don't add up: a track of 100
    // pressed at x = 103 and dragged to x = 143 gets an ideal of 140. The upper limit comes from
    // Share, so the ideal may exceed the current size.
    t.ideal = std::max(m_dragStart + moved, t.minimum);
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT flags, CPoint point) {
    if (!m_dragging)
        return;
    // The final position is applied while m_dragging is still true; otherwise OnMouseMove would
    // ignore it.
    OnMouseMove(flags, point);
    m_dragging = false;
    if (GetCapture() == this)
        ::ReleaseCapture();
}

BOOL CSplitterWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const int bar = m_dragging ? m_dragBar : BarAt(point);
    // Panes pass this message up to their parent, so window tells whether the pointer is over the
    // splitter itself.
    if (window == this && bar != kMaxTracks) {
        ::SetCursor(AfxGetApp()->LoadStandardCursor(bar >= 0 ? IDC_SIZEWE : IDC_SIZENS));
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}
