/*
 * Shows the rows of a list control as a scrolling grid of pictures with their names. The list
 * stays the one store of rows and selection: the grid reads both from it and writes selection
 * changes back, keeping for itself the scroll offset, the focus cell, the anchor and the state of
 * a press. Mouse and key handlers change these and invalidate; the next paint makes the pictures
 * it lacks and draws everything from the current state. A cell's place is worked out anew from
 * client width and scroll offset whenever needed, so no layout has to be kept up to date.
 */
#include "browser/thumbs/ThumbView.h"

#include "browser/ids/VaultIds.h"
#include "browser/formats/DesignReading.h"

#include "shared/appinfo/AppText.h"

#include "platform/core/threads/Parallel.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {
// Height in pixels of the name under a picture. The write reason takes two such lines (36 pixels),
// and the name's edit field is this plus 4, so 22.
constexpr int NameLine = 18;
}

BEGIN_MESSAGE_MAP(CThumbView, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CThumbView::CThumbView(CListCtrl& list, const CColData* colData) : m_List(list), m_pColData(colData) {}

// The window starts hidden and with a placeholder size; the caller must move it into place and
// show it.
BOOL CThumbView::Create(CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, "ThumbView", WS_CHILD | WS_VSCROLL, CRect(0, 0, 10, 10), parent, id);
}

// The cell size changes with the flag, so an old pixel offset would point at other rows; the grid
// goes back to the top.
void CThumbView::SetThumbSize(BOOL large) {
    m_bLarge = large;
    m_nScroll = 0;
    UpdateScroll();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

int CThumbView::Columns() const {
    CRect client;
    GetClientRect(&client);
    return ColumnsFor(client.Width(), CellWidth());
}

// The row's item data holds a plain pointer, so whoever fills the list must keep the items alive
// as long as their rows are there. The index must be that of an existing row.
DesignListItem* CThumbView::Item(int index) const {
    return reinterpret_cast<DesignListItem*>(m_List.GetItemData(index));
}

// In client coordinates: cells run left to right, then down, and the scroll offset is taken off,
// so a cell above the visible part has a negative top. In three columns, index 4 is column 1, row
// 1.
CRect CThumbView::CellRect(int index) const {
    const int columns = Columns();
    const int x = (index % columns) * CellWidth();
    const int y = (index / columns) * CellHeight() - m_nScroll;
    return CRect(x, y, x + CellWidth(), y + CellHeight());
}

int CThumbView::ItemAt(CPoint point) const {
    const int columns = Columns();
    // Points left of or above the grid are refused before dividing, because integer division
    // rounds towards zero and would put them in column or row 0. The strip right of the last full
    // column belongs to no cell.
    if (point.x < 0 || point.x >= columns * CellWidth() || point.y + m_nScroll < 0)
        return -1;
    const int index = ((point.y + m_nScroll) / CellHeight()) * columns + point.x / CellWidth();
    return index < m_List.GetItemCount() ? index : -1;
}

// To be called after rows were added or removed: painting reads the list afresh, but the offset
// may now lie beyond the end and the scroll range must follow the new count.
void CThumbView::UpdateItemCount() {
    UpdateScroll();
    if (GetSafeHwnd() && IsWindowVisible())
        Invalidate(FALSE);
}

// Handlers may set any offset and call this afterwards; it alone brings the offset back into range
// and tells the scroll bar.
void CThumbView::UpdateScroll() {
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const int total = RowsFor(m_List.GetItemCount(), Columns()) * CellHeight();
    const int maxScroll = std::max(0, total - client.Height());
    m_nScroll = std::clamp(m_nScroll, 0, maxScroll);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // A scroll bar's highest position is nMax - nPage + 1. With 1000 pixels of rows in a height of
    // 400 that is 999 - 400 + 1 = 600, the same as maxScroll.
    info.nMax = std::max(0, total - 1);
    info.nPage = UINT(std::max(0, int(client.Height())));
    info.nPos = m_nScroll;
    SetScrollInfo(SB_VERT, &info, TRUE);
}

void CThumbView::RenderVisible() {
    CRect client;
    GetClientRect(&client);
    std::vector<DesignListItem*> missing;
    const int count = m_List.GetItemCount();
    const int columns = Columns();
    const int first = std::max(0, (m_nScroll / CellHeight()) * columns);
    // The extra row covers one only partly in sight at the bottom. A client three cells high, at
    // offset 0 with three columns, gives cells 0 to 11.
    const int last = std::min(count, ((m_nScroll + int(client.Height())) / CellHeight() + 1) * columns);
    for (int i = first; i < last; ++i)
        if (DesignListItem* item = Item(i); item && !item->m_pThumbnail)
            missing.push_back(item);
    // Letting pictures go happens only further down, so it is done only in a pass that also made
    // new ones.
    if (missing.empty())
        return;
    const CString notice = AfxLoadString(VaultIds::NoStitchesText);
    // Sized before the workers start, so that each writes its own element and the vector never
    // moves under them.
    std::vector<QImage> pictures(missing.size());
    // Every worker is joined before anything else touches the rows.
    Parallel::ForEach(missing.size(),
                      [&](std::size_t i) { pictures[i] = RenderDesignPicture(*missing[i], m_pColData, notice); });
    for (std::size_t i = 0; i < missing.size(); ++i)
        missing[i]->m_pThumbnail = std::make_shared<const QImage>(std::move(pictures[i]));
    m_nRendered += int(missing.size());
    // The pictures of rows a page or more away from sight go again (a folder of thousands would
    // otherwise keep hundreds of kilobytes a row); they are made the same when they come back.
    // Only those of designs with stitches: of the others (a PEN's picture, a notice) the print and
    // the catalogue take the picture itself.
    const int page = last - first;
    // With cells 0 to 11 in sight a page is 12, so rows up to 23 keep their pictures. The margin
    // lets a short scroll back and forth reuse them. The reset gives up only this row's share;
    // another holder of the picture keeps it alive.
    for (int i = 0; i < count; ++i) {
        if (i >= first - page && i < last + page)
            continue;
        DesignListItem* item = Item(i);
        if (item && item->m_pThumbnail && item->m_pSew && item->m_pSew->m_Sew.GetSize() > 0 &&
            item->m_strExt.CompareNoCase("PEN") != 0)
            item->m_pThumbnail.reset();
    }
}

// Draws the whole client area into an image, which the paint handler then copies to the window.
// The missing pictures come first, since the loop below just draws what each item already has.
QImage CThumbView::PaintImage() {
    RenderVisible();
    CRect client;
    GetClientRect(&client);
    // At least one pixel each way: Qt makes a null image of a zero size, and a painter cannot draw
    // on that.
    QImage image(std::max(1, int(client.Width())), std::max(1, int(client.Height())), QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    QPainter painter(&image);
    // The 300-pixel pictures are scaled down smoothly, so that their thin lines stay whole.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int count = m_List.GetItemCount();
    for (int i = 0; i < count; ++i) {
        const CRect cell = CellRect(i);
        if (cell.bottom < 0 || cell.top > client.bottom)
            continue;
        // The picture's box is square, taken from the cell's width with a margin of 4; the rest of
        // the cell's height is left for the name.
        const QRect box(cell.left + 4, cell.top + 4, cell.Width() - 8, cell.Width() - 8);
        if (IsSelected(i))
            painter.fillRect(QRect(cell.left + 1, cell.top + 1, cell.Width() - 2, cell.Height() - 2), QColor(51, 153, 255));
        if (DesignListItem* item = Item(i)) {
            if (item->m_pThumbnail)
                painter.drawImage(box, *item->m_pThumbnail);
            painter.setPen(IsSelected(i) ? Qt::white : Qt::black);
            // A name too long for the cell ends in an ellipsis.
            const QRect name(cell.left + 2, cell.top + cell.Width(), cell.Width() - 4, NameLine);
            painter.drawText(name, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                             painter.fontMetrics().elidedText(AppText::ToQt(item->m_strFileName), Qt::ElideRight,
                                                              name.width()));
            // The write panel's copy that a write left on it: why, over the picture's foot.
            if (!item->m_strWriteReason.IsEmpty()) {
                const QRect why(box.left(), box.bottom() - 2 * NameLine, box.width(), 2 * NameLine);
                painter.fillRect(why, QColor(255, 255, 224));
                painter.setPen(QColor(192, 0, 0));
                painter.drawText(why.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                                 AppText::ToQt(item->m_strWriteReason));
            }
        }
        painter.setPen(QColor(160, 160, 160));
        painter.drawRect(box.adjusted(-1, -1, 0, 0));
    }
    // The cell the keys move from, while the grid has the keys.
    if (m_nFocus >= 0 && m_nFocus < count && ::GetFocus() == GetSafeHwnd()) {
        // Qt's drawRect covers one pixel more than the given width and height, so 3 is taken off
        // here to end on the same pixels as the selection fill, which takes off 2.
        const CRect cell = CellRect(m_nFocus);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(QRect(cell.left + 1, cell.top + 1, cell.Width() - 3, cell.Height() - 3));
    }
    if (m_bBand) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(QRect(QPoint(m_rcBand.left, m_rcBand.top), QPoint(m_rcBand.right, m_rcBand.bottom)).normalized());
    }
    return image;
}

// Opens the edit field over the cell's name. For an index outside the list it returns FALSE and
// the callback is dropped without being called.
BOOL CThumbView::EditName(int index, const CString& text, std::function<void(const CString* text)> ended) {
    if (index < 0 || index >= m_List.GetItemCount())
        return FALSE;
    // The cell in sight first.
    CRect client;
    GetClientRect(&client);
    CRect cell = CellRect(index);
    if (cell.top < 0 || cell.bottom > client.bottom) {
        m_nScroll += cell.top < 0 ? cell.top : cell.bottom - client.bottom;
        UpdateScroll();
        Invalidate(FALSE);
        // Asked again because the offset may have been clamped to something other than what was
        // added.
        cell = CellRect(index);
    }
    const CRect line(cell.left + 2, cell.top + cell.Width() - 2, cell.right - 2, cell.top + cell.Width() + NameLine + 2);
    return m_NameEdit.Open(this, line, text, std::move(ended));
}

void CThumbView::OnPaint() {
    CPaintDC dc(this);
    const QImage image = PaintImage();
    CBitmap bitmap;
    bitmap.Attach(CreateBitmapFromImage(image));
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    dc.BitBlt(0, 0, image.width(), image.height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must be out of the device context before it is destroyed, as GDI does not delete
    // a selected one.
    memory.SelectObject(old);
}

// Painting covers the whole client area, so erasing first would only flicker.
BOOL CThumbView::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CThumbView::OnSize(UINT, int, int) {
    UpdateScroll();
}

bool CThumbView::IsSelected(int index) const {
    return (m_List.GetItemState(index, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

void CThumbView::SetSelected(int index, bool selected) {
    m_List.SetItemState(index, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

// An index no row has, such as -1, clears the whole selection.
void CThumbView::SelectOnly(int index) {
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        SetSelected(i, i == index);
}

void CThumbView::SelectRectangle(int from, int to) {
    // The grid rectangle between the anchor's cell and this one.
    const int columns = Columns();
    // The two cells may be any opposite corners. From 4 to 6 in three columns: columns 0 to 1 and
    // rows 1 to 2, so cells 3, 4 and 6 are selected and the others cleared.
    const int c0 = std::min(from % columns, to % columns), c1 = std::max(from % columns, to % columns);
    const int r0 = std::min(from / columns, to / columns), r1 = std::max(from / columns, to / columns);
    for (int i = 0; i < m_List.GetItemCount(); ++i) {
        const int c = i % columns, r = i / columns;
        SetSelected(i, c >= c0 && c <= c1 && r >= r0 && r <= r1);
    }
}

void CThumbView::OnLButtonDown(UINT flags, CPoint point) {
    SetFocus();
    // With the mouse captured, moves and the release still arrive when the pointer leaves the
    // window during a band.
    SetCapture();
    m_ptPress = point;
    m_bPressed = true;
    m_bDragging = false;
    const int index = ItemAt(point);
    m_nPressedItem = index;
    m_bPressedWasSelected = index >= 0 && IsSelected(index);
    if (index >= 0)
        m_nFocus = index;
    if (index < 0) {
        // A band from here; Ctrl keeps what was selected.
        m_bBand = true;
        m_rcBand = CRect(point, point);
        // One mark a row of what was selected before the band; the band's moves add to it and fall
        // back on it.
        m_BandBase.assign(std::size_t(m_List.GetItemCount()), 0);
        if (flags & MK_CONTROL)
            for (int i = 0; i < m_List.GetItemCount(); ++i)
                m_BandBase[std::size_t(i)] = IsSelected(i) ? 1 : 0;
        else
            SelectOnly(-1);
    } else if (flags & MK_SHIFT) {
        // The anchor stays where it is, so further Shift clicks span from the same cell. A plain
        // press on a selected cell matches none of these branches and leaves the selection whole,
        // so that several designs can be dragged together.
        SelectRectangle(m_nAnchor >= 0 ? m_nAnchor : index, index);
    } else if (flags & MK_CONTROL) {
        SetSelected(index, !IsSelected(index));
        m_nAnchor = index;
    } else if (!m_bPressedWasSelected) {
        SelectOnly(index);
        m_nAnchor = index;
    }
    if (m_SelectionChanged)
        m_SelectionChanged();
    Invalidate(FALSE);
}

void CThumbView::OnMouseMove(UINT, CPoint point) {
    if (!m_bPressed)
        return;
    if (m_bBand) {
        m_rcBand = CRect(m_ptPress, point);
        // A band pulled up or left has its corners swapped, and an unordered rectangle would
        // intersect nothing.
        m_rcBand.NormalizeRect();
        for (int i = 0; i < m_List.GetItemCount(); ++i) {
            CRect cell = CellRect(i), overlap;
            const bool inside = overlap.IntersectRect(cell, m_rcBand) != FALSE;
            // Decided afresh for each row at each move, so a cell the band has left returns to its
            // state before the press. The change callback waits for the release.
            SetSelected(i, inside || m_BandBase[std::size_t(i)]);
        }
        Invalidate(FALSE);
        return;
    }
    // Either axis alone must reach the threshold: 3 pixels across do not start a drag, 3 across
    // and 4 up do.
    if (!m_bDragging && m_nPressedItem >= 0 &&
        (std::abs(point.x - m_ptPress.x) >= ThumbDragThreshold || std::abs(point.y - m_ptPress.y) >= ThumbDragThreshold)) {
        m_bDragging = true;
        if (m_BeginDrag && m_List.GetSelectedCount() > 0) {
            // The drag has the mouse until it ends: the press is over then.
            ReleaseCapture();
            m_BeginDrag();
            m_bPressed = false;
            m_bDragging = false;
            Invalidate(FALSE);
        }
    }
}

void CThumbView::OnLButtonUp(UINT flags, CPoint) {
    // After a drag the press is already over, so a late release does nothing here.
    if (!m_bPressed)
        return;
    ReleaseCapture();
    m_bPressed = false;
    // A plain click on a selected cell that did not drag keeps the selection.
    if (!m_bBand && !m_bDragging && m_nPressedItem >= 0 && m_bPressedWasSelected && !(flags & (MK_CONTROL | MK_SHIFT)))
        m_nAnchor = m_nPressedItem;
    m_bBand = false;
    if (m_SelectionChanged)
        m_SelectionChanged();
    Invalidate(FALSE);
}

void CThumbView::OnLButtonDblClk(UINT, CPoint point) {
    const int index = ItemAt(point);
    if (index >= 0 && m_Open)
        m_Open(index);
}

void CThumbView::OnRButtonUp(UINT, CPoint point) {
    // A right click takes the focus as a left one does: the menu's commands act on what is
    // selected here. On an unselected cell it selects that cell alone first.
    SetFocus();
    const int index = ItemAt(point);
    if (index >= 0 && !IsSelected(index)) {
        SelectOnly(index);
        m_nAnchor = index;
        Invalidate(FALSE);
    }
    // The menu opens on empty space too, with the selection left as it was.
    if (m_ContextMenu)
        m_ContextMenu();
}

void CThumbView::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    CRect client;
    GetClientRect(&client);
    switch (code) {
    case SB_LINEUP: m_nScroll -= CellHeight() / 4; break;
    case SB_LINEDOWN: m_nScroll += CellHeight() / 4; break;
    case SB_PAGEUP: m_nScroll -= int(client.Height()); break;
    case SB_PAGEDOWN: m_nScroll += int(client.Height()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: m_nScroll = int(pos); break;
    case SB_TOP: m_nScroll = 0; break;
    // Deliberately past the end by up to the client's height; the clamp below brings it to the
    // last position.
    case SB_BOTTOM: m_nScroll = RowsFor(m_List.GetItemCount(), Columns()) * CellHeight(); break;
    default: break;
    }
    UpdateScroll();
    Invalidate(FALSE);
}

BOOL CThumbView::OnMouseWheel(UINT, short delta, CPoint) {
    // A usual wheel notch of 120 moves half a cell, and a positive delta goes up.
    m_nScroll -= delta * CellHeight() / 240;
    UpdateScroll();
    Invalidate(FALSE);
    return TRUE;
}


// Only moves the offset; the caller has to repaint.
void CThumbView::ScrollToCell(int index) {
    if (index < 0 || index >= m_List.GetItemCount())
        return;
    CRect client;
    GetClientRect(&client);
    const CRect cell = CellRect(index);
    // In a client lower than a cell, aligning the bottom would push the top out of sight, so the
    // smaller of the two distances is taken and the cell's top stays visible.
    if (cell.top < 0)
        m_nScroll += cell.top;
    else if (cell.bottom > client.bottom)
        m_nScroll += std::min(cell.top, cell.bottom - int(client.bottom));
    UpdateScroll();
}

void CThumbView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    const int count = m_List.GetItemCount();
    // With no rows the targets below would come out as -1, so the key goes to the base class.
    if (count == 0) {
        CWnd::OnKeyDown(key, repeat, flags);
        return;
    }
    const int columns = Columns();
    CRect client;
    GetClientRect(&client);
    const int pageRows = std::max(1, int(client.Height()) / CellHeight());
    int focus = m_nFocus;
    // Without a valid focus cell the key moves from the first selected one, else from cell 0.
    if (focus < 0 || focus >= count) {
        focus = 0;
        for (int i = 0; i < count; ++i)
            if (IsSelected(i)) {
                focus = i;
                break;
            }
    }
    // A step down past the last full row ends on the last cell.
    const auto down = [&](int rows) {
        // With seven cells in three columns, down from 4 would be 7, which does not exist; row 1
        // lies above the last row, so it goes to 6. From 6, already in the last row, it stays.
        const int to = focus + rows * columns;
        if (to < count)
            return to;
        return focus / columns < (count - 1) / columns ? count - 1 : focus;
    };
    int target = focus;
    switch (key) {
    case VK_LEFT: target = std::max(0, focus - 1); break;
    case VK_RIGHT: target = std::min(count - 1, focus + 1); break;
    case VK_UP: target = focus >= columns ? focus - columns : focus; break;
    case VK_DOWN: target = down(1); break;
    // Stops in the top row of the same column: from 4 with three columns and three rows a page,
    // the larger of 1 and -5 gives 1.
    case VK_PRIOR: target = std::max(focus % columns, focus - pageRows * columns); break;
    case VK_NEXT: target = down(pageRows); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_RETURN:
        m_nFocus = focus;
        if (m_Open)
            m_Open(focus);
        return;
    default:
        CWnd::OnKeyDown(key, repeat, flags);
        return;
    }
    // Shift selects from the anchor, which stays put, to the target. Ctrl alone moves just the
    // focus cell, leaving selection and anchor as they are.
    if (::GetKeyState(VK_SHIFT) < 0) {
        if (m_nAnchor < 0 || m_nAnchor >= count)
            m_nAnchor = focus;
        SelectRectangle(m_nAnchor, target);
    } else if (::GetKeyState(VK_CONTROL) >= 0) {
        SelectOnly(target);
        m_nAnchor = target;
    }
    m_nFocus = target;
    ScrollToCell(target);
    if (m_SelectionChanged)
        m_SelectionChanged();
    Invalidate(FALSE);
}

// The dotted frame round the focus cell depends on who has the keys, so gaining or losing them
// needs a repaint.
void CThumbView::OnSetFocus(CWnd*) {
    Invalidate(FALSE);
}

void CThumbView::OnKillFocus(CWnd*) {
    Invalidate(FALSE);
}
