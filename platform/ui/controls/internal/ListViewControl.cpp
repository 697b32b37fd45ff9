// List views: rows of items with sub-items (report), or icons; image lists, item data, selection
// states, notifications and custom drawing.
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/controls/InPlaceEdit.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/controls/internal/ControlText.h"
#include "platform/ui/windows/internal/DefaultProc.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/controls/internal/ImageLists.h"
#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// Runs list views as a Qt view over a QStandardItemModel, both held in a ListExtra that hangs on
// the window's state. CreateListView builds the pair, ListView answers the messages by reading and
// changing them, and a new view type swaps the view while the model stays. Column 0 of a row
// carries its picture index and item data under the two roles here. Signal handlers, event
// filters, the delegate and the edit timer keep the window handle and look the state up when they
// run, since a notification lets the owner run code that may end the window.
constexpr int ImageRole = Qt::UserRole + 1;
constexpr int ParamRole = Qt::UserRole + 2;

// A column inserted without a width, while no header gives it one.
constexpr int kListDefaultColumnWidth = 100;

// The list view's own part of the window state, made by CreateListView and owned by state.extra.
// Besides the model and the view it holds what must last between events: the owner's answers
// during a paint, the mouse press that may become a drag or an edit, and the label edit itself.
struct ListExtra : WindowState::Extra {
    // The items outlive the view: a change of the view type makes a new view over the same model.
    QStandardItemModel* model = nullptr;
    // MakeListView puts a new view here when the type changes, so a pointer taken before
    // ListStylesChanged points to the old one afterwards.
    QAbstractItemView* view = nullptr;
    // Drawing, icon choice and geometry go by this and not by the style bits, so they fit the view
    // that exists even while the style has already changed.
    DWORD type = LVS_ICON; // the view type the view was made for
    // Kept so that ListStylesChanged can silence the old view before the new one takes over its
    // selection.
    QMetaObject::Connection selectionWatch;
    // Indexed by the LVSIL_ kind, 0 to 2. The handles are stored and given back, and are not
    // destroyed here.
    HIMAGELIST images[3] = {nullptr, nullptr, nullptr};
    DWORD exStyle = 0;
    // The column widths while the view has no header to keep them (the icon and list views).
    std::vector<int> widths;
    // The distance between the icons of the icon view; empty: the view's own.
    QSize iconSpacing;
    // The icons run down the left edge in columns instead of across the top in rows.
    bool alignLeft = false;
    LRESULT prepaint = CDRF_DODEFAULT; // the owner's answer to this paint's CDDS_PREPAINT
    // The owner's colours for the row being painted.
    int paintedRow = -1;
    LRESULT rowAnswer = CDRF_DODEFAULT;
    COLORREF rowText = CLR_DEFAULT;
    COLORREF rowTextBk = CLR_DEFAULT;
    // What the owner drew on the whole row being painted, and where the row lies in the view.
    QImage rowCanvas;
    QRect rowRect;
    // The left button's press on an item: a move this far from it begins a drag (LVN_BEGINDRAG);
    // a release without one on the item that was already the only one selected edits its label.
    int pressRow = -1;
    // In client coordinates, the same as the mouse messages that are compared with it.
    QPoint pressAt;
    bool pressOnSole = false;
    bool dragBegun = false;
    // The timer is a child of the view it was made for, so it goes with that view; QPointer then
    // turns null and the next click makes a new one.
    QPointer<QTimer> editTimer;
    // The box of the label being edited, and its row.
    std::unique_ptr<CInPlaceEdit> labelEdit;
    int editRow = -1;
    // The timer belongs to the view and not to this object, so it is stopped here instead of being
    // left to run on without the state.
    ~ListExtra() override {
        if (editTimer)
            editTimer->stop();
    }
};

// A press that moved this far in either direction is a drag, as the system's drag rectangle.
constexpr int kListDragDistance = 4;

// The cast is unchecked, so this may be called for list view windows alone. The result is null
// when no extra has been stored.
ListExtra* ListExtraOf(WindowState& state) {
    return static_cast<ListExtra*>(state.extra.get());
}

bool Report(const ListExtra& extra) {
    return extra.type == LVS_REPORT;
}

// The large pictures belong to the icon view; the report, list and small icon views share the
// small ones.
HIMAGELIST ShownImages(WindowState& state) {
    ListExtra* extra = ListExtraOf(state);
    return extra->type == LVS_ICON ? extra->images[LVSIL_NORMAL] : extra->images[LVSIL_SMALL];
}

// Builds the LVIS_ bits from the view's selection model, which is the one place they are kept.
// Selection works by whole rows, so column 0 speaks for the row. The check for a valid current
// index keeps row -1 from matching when nothing has the focus.
UINT ItemState(ListExtra& extra, int row) {
    UINT bits = 0;
    const QModelIndex index = extra.model->index(row, 0);
    if (extra.view->selectionModel()->isSelected(index))
        bits |= LVIS_SELECTED;
    if (extra.view->currentIndex().row() == row && extra.view->currentIndex().isValid())
        bits |= LVIS_FOCUSED;
    return bits;
}

// Fills the record shared by the LVN_ and NM_ notifications sent from here and returns the owner's
// answer. The item's data is added when the row exists; for row -1, as with a column click or a
// click beside the items, lParam stays 0. The owner may change the list meanwhile, so callers must
// check rows again afterwards.
LRESULT NotifyItem(WindowState& state, UINT code, int row, UINT oldState, UINT newState, UINT changed,
                   POINT at = POINT{0, 0}, int column = 0) {
    ListExtra* extra = ListExtraOf(state);
    NMLISTVIEW record{};
    record.iItem = row;
    record.iSubItem = column;
    record.uOldState = oldState;
    record.uNewState = newState;
    record.uChanged = changed;
    record.ptAction = at;
    if (row >= 0 && row < extra->model->rowCount())
        record.lParam = LPARAM(extra->model->index(row, 0).data(ParamRole).toLongLong());
    return ControlProcs::NotifyRecord(state, record.hdr, code);
}

// Colours and drawing of items by the owner (NM_CUSTOMDRAW). The owner hears of each row once a
// paint, before its first cell, with the whole row to draw on; in the report view also of each of
// its cells when it asks to, and after a cell is painted when it asks to.
class CustomDrawDelegate : public QStyledItemDelegate {
public:
    CustomDrawDelegate(HWND hwnd, QObject* parent) : QStyledItemDelegate(parent), m_hwnd(hwnd) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        PaintCell(painter, option, index);
        // Grid lines: each cell of a report ruled off at its right and bottom edges.
        WindowState* state = WindowTable::Find(m_hwnd);
        ListExtra* extra = state ? ListExtraOf(*state) : nullptr;
        if (extra && extra->type == LVS_REPORT && (extra->exStyle & LVS_EX_GRIDLINES)) {
            const QRect& cell = option.rect;
            // The pen is put back afterwards, because the view goes on to paint other cells with
            // the same painter.
            painter->save();
            painter->setPen(ToQColor(GetSysColor(COLOR_3DLIGHT)));
            // QRect's right and bottom are the last pixels inside the cell, so the lines fall
            // within it and the neighbour's painting does not cover them.
            painter->drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
            painter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
            painter->restore();
        }
    }

    // Paints one cell in up to three steps: ask about the row when it is new, ask about the cell
    // if the owner wanted that, then draw with the colours that came back. An answer of
    // CDRF_SKIPDEFAULT at either question ends it with the owner's picture.
    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        WindowState* state = WindowTable::Find(m_hwnd);
        ListExtra* extra = state ? ListExtraOf(*state) : nullptr;
        // Without CDRF_NOTIFYITEMDRAW in the answer PaintWatch stored for this paint, the owner is
        // not asked about items and Qt draws the cell as usual.
        if (!extra || !(extra->prepaint & CDRF_NOTIFYITEMDRAW)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const int row = index.row(), column = index.column();
        const bool report = extra->type == LVS_REPORT;
        // The owner draws on the picture; answers and colours come back.
        const auto ask = [&](QImage& canvas, DWORD stage, int subItem) {
            // The device context draws into the picture and not on the widget, so it must be
            // deleted before the picture is used; that is done right after the owner answers.
            HDC dc = CreateImageDC(&canvas);
            // The owner draws in the list's own font, as on the list itself.
            if (CDC* owner = CDC::FromHandle(dc)) {
                if (state->font)
                    owner->SelectObject(CFont::FromHandle(state->font));
                else
                    owner->SelectStockObject(DEFAULT_GUI_FONT);
            }
            NMLVCUSTOMDRAW draw{};
            draw.nmcd.dwDrawStage = stage;
            draw.nmcd.hdc = dc;
            // The rectangle starts at 0, 0 because it describes the picture, not the item's place
            // in the list.
            draw.nmcd.rc = RECT{0, 0, canvas.width(), canvas.height()};
            draw.nmcd.dwItemSpec = DWORD_PTR(row);
            draw.nmcd.uItemState = ((option.state & QStyle::State_Selected) ? CDIS_SELECTED : 0) |
                                   ((option.state & QStyle::State_HasFocus) ? CDIS_FOCUS : 0);
            draw.nmcd.lItemlParam = LPARAM(extra->model->index(row, 0).data(ParamRole).toLongLong());
            // CLR_DEFAULT goes in as the sign for no change, so a colour the owner leaves alone is
            // recognised later and the palette's own is used.
            draw.clrText = CLR_DEFAULT;
            draw.clrTextBk = CLR_DEFAULT;
            draw.iSubItem = subItem;
            const LRESULT answer = ControlProcs::NotifyRecord(*state, draw.nmcd.hdr, NM_CUSTOMDRAW);
            DeleteDC(dc);
            return std::make_tuple(answer, draw.clrText, draw.clrTextBk);
        };
        // Column 0 starts a row, but a partial repaint may leave that cell out. If cells 1 and 2
        // of row 3 are painted, cell 1 finds another row stored and asks, and cell 2 finds row 3
        // and reuses the answer. PaintWatch sets the stored row to -1 so that the next paint asks
        // anew.
        if (column == 0 || extra->paintedRow != row) {
            QRect rowRect = option.rect;
            // The picture spans the cells of the whole row, not just the one being painted, since
            // the owner draws the row in one go and later cells take their part from it.
            if (report)
                for (int c = 0; c < extra->model->columnCount(); ++c)
                    rowRect |= extra->view->visualRect(index.siblingAtColumn(c));
            extra->rowCanvas = QImage(rowRect.size(), QImage::Format_RGB32);
            extra->rowCanvas.fill(option.palette.color(QPalette::Base));
            extra->rowRect = rowRect;
            std::tie(extra->rowAnswer, extra->rowText, extra->rowTextBk) =
                ask(extra->rowCanvas, CDDS_ITEMPREPAINT, 0);
            extra->paintedRow = row;
        }
        if (extra->rowAnswer & CDRF_SKIPDEFAULT) {
            // Copies this cell's part of the row picture: with the row at 0, 40 and the cell at
            // 100, 40, the part starts at 100, 0 in the picture.
            painter->drawImage(option.rect.topLeft(), extra->rowCanvas,
                               option.rect.translated(-extra->rowRect.topLeft()));
            return;
        }
        // The row's answer and colours hold for the cell too, unless the owner asked for cells and
        // replaces them below.
        auto [answer, text, back] = std::make_tuple(extra->rowAnswer, extra->rowText, extra->rowTextBk);
        const bool cellAsked = report && (extra->rowAnswer & CDRF_NOTIFYSUBITEMDRAW);
        if (cellAsked) {
            QImage canvas(option.rect.size(), QImage::Format_RGB32);
            // The picture is opaque, so it starts with the list's base colour; parts the owner
            // leaves untouched then look like an empty cell.
            canvas.fill(option.palette.color(QPalette::Base));
            std::tie(answer, text, back) = ask(canvas, CDDS_ITEMPREPAINT | CDDS_SUBITEM, column);
            if (answer & CDRF_SKIPDEFAULT) {
                painter->drawImage(option.rect.topLeft(), canvas);
                return;
            }
        }
        QStyleOptionViewItem colored = option;
        // Both palette roles are set, so the owner's text colour shows on a selected item as well
        // as on a plain one.
        if (text != CLR_DEFAULT) {
            colored.palette.setColor(QPalette::Text, ToQColor(text));
            colored.palette.setColor(QPalette::HighlightedText, ToQColor(text));
        }
        // A selected item keeps its highlight instead of the owner's background. CLR_NONE, like
        // CLR_DEFAULT, fills nothing.
        if (back != CLR_DEFAULT && back != CLR_NONE && !(option.state & QStyle::State_Selected))
            painter->fillRect(option.rect, ToQColor(back));
        QStyledItemDelegate::paint(painter, colored, index);
        // What the owner draws after the cell (or the item of a view without cells) goes over it.
        if ((answer & CDRF_NOTIFYPOSTPAINT) && (cellAsked || !report)) {
            // This picture needs an alpha channel: it starts transparent, so the cell just painted
            // shows through wherever the owner draws nothing.
            QImage over(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
            over.fill(Qt::transparent);
            ask(over, cellAsked ? CDDS_ITEMPOSTPAINT | CDDS_SUBITEM : CDDS_ITEMPOSTPAINT,
                cellAsked ? column : 0);
            painter->drawImage(option.rect.topLeft(), over);
        }
    }

    // A row is at least as high as the small pictures the list is given, whether its items show
    // one or not: a list sets its rows' height so.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        WindowState* state = WindowTable::Find(m_hwnd);
        ListExtra* extra = state ? ListExtraOf(*state) : nullptr;
        // The icon view is left out because it shows the large pictures. Elsewhere a text row of
        // 14 pixels with pictures of 16 becomes 16, and a taller text keeps its own height.
        if (extra && extra->type != LVS_ICON) {
            const QSize images = ImageLists::ImageSize(extra->images[LVSIL_SMALL]);
            if (images.isValid())
                size.setHeight(std::max(size.height(), images.height()));
        }
        return size;
    }

protected:
    // The cells' texts are aligned as their column's heading is, but for the first column's, which
    // always start at the left.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* model = qobject_cast<const QStandardItemModel*>(index.model());
        // Column 0 gets no heading here and so keeps the default alignment, as does a column
        // without a heading item.
        const QStandardItem* heading =
            model && index.column() > 0 ? model->horizontalHeaderItem(index.column()) : nullptr;
        if (heading)
            option->displayAlignment =
                (heading->textAlignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    }

private:
    HWND m_hwnd;
};

// Asks the owner how this paint goes, before the view paints.
class PaintWatch : public QObject {
public:
    PaintWatch(HWND hwnd, QObject* parent) : QObject(parent), m_hwnd(hwnd) {}
    // Installed on the viewport, where the paint events arrive. It runs before the view paints, so
    // CustomDrawDelegate finds the answer ready in prepaint; it returns false so that the view
    // still paints.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        if (WindowState* state = WindowTable::Find(m_hwnd)) {
            ListExtra* extra = ListExtraOf(*state);
            NMCUSTOMDRAW draw{};
            draw.dwDrawStage = CDDS_PREPAINT;
            extra->prepaint = ControlProcs::NotifyRecord(*state, draw.hdr, NM_CUSTOMDRAW);
            // Forgets the row of the last paint; without this, a repaint beginning in the middle
            // of that same row would reuse old answers and an old picture.
            extra->paintedRow = -1;
        }
        return false;
    }

private:
    HWND m_hwnd;
};

// Sets one cell's text, making what is missing: a column beyond the last widens the model, and a
// cell without an item gets one that cannot be edited in place. The row must exist already.
void SetText(ListExtra& extra, int row, int column, LPCTSTR text) {
    if (column >= extra.model->columnCount())
        extra.model->setColumnCount(column + 1);
    QStandardItem* item = extra.model->item(row, column);
    if (!item) {
        item = new QStandardItem;
        item->setEditable(false);
        extra.model->setItem(row, column, item);
    }
    // A text the owner would supply on demand is stored as an empty string.
    item->setText(text == LPSTR_TEXTCALLBACK() ? QString() : ControlText::ToWidget(text, false));
}

void SetImage(WindowState& state, int row, int image) {
    ListExtra* extra = ListExtraOf(state);
    QStandardItem* item = extra->model->item(row, 0);
    if (!item)
        return;
    // The index is kept beside the icon made from it, so that RefreshListImages can make the icon
    // again when the image list or the view type changes.
    item->setData(image, ImageRole);
    item->setData(ImageLists::Icon(ShownImages(state), image), Qt::DecorationRole);
}

// Changes just the bits named in mask, to their value in state. With mask LVIS_SELECTED |
// LVIS_FOCUSED and state LVIS_FOCUSED, the row is deselected and given the focus. The selection
// signal stays connected, so the owner hears of selections made this way too.
void SetState(ListExtra& extra, int row, UINT state, UINT mask) {
    const QModelIndex index = extra.model->index(row, 0);
    if (mask & LVIS_SELECTED) {
        // A list of single selection lets the selected item go when another is selected.
        const bool single = extra.view->selectionMode() == QAbstractItemView::SingleSelection;
        const QItemSelectionModel::SelectionFlags select =
            single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select;
        extra.view->selectionModel()->select(
            index, ((state & LVIS_SELECTED) ? select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    }
    // NoUpdate moves the focus without touching the selection, which the step above has already
    // settled.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
        extra.view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

// Applies the parts of an LVITEM named in its mask; inserting and setting items both come through
// here. Sub-items take a text and nothing else: picture, data and state belong to the row and are
// kept in column 0.
void ApplyItem(WindowState& state, int row, const LVITEM& item) {
    ListExtra* extra = ListExtraOf(state);
    if (item.mask & LVIF_TEXT)
        SetText(*extra, row, item.iSubItem, item.pszText);
    if (item.iSubItem != 0)
        return;
    if (item.mask & LVIF_IMAGE)
        SetImage(state, row, item.iImage);
    if (item.mask & LVIF_PARAM)
        if (QStandardItem* first = extra->model->item(row, 0))
            first->setData(QVariant::fromValue<qlonglong>(item.lParam), ParamRole);
    if (item.mask & LVIF_STATE)
        SetState(*extra, row, item.state, item.stateMask);
}

QRect ItemRect(WindowState& state, int row, int code) {
    ListExtra* extra = ListExtraOf(state);
    QRect rect = extra->view->visualRect(extra->model->index(row, 0));
    // In a report, LVIR_BOUNDS covers the cells of the whole row; other codes, and views without
    // columns, get the rectangle of the first cell.
    if (Report(*extra) && code == LVIR_BOUNDS)
        for (int column = 1; column < extra->model->columnCount(); ++column)
            rect |= extra->view->visualRect(extra->model->index(row, column));
    // The view answers relative to its viewport, which lies below the header and inside the frame;
    // callers need the window's client coordinates.
    return rect.translated(extra->view->viewport()->mapTo(state.widget, QPoint(0, 0)));
}

// The reverse of ItemRect: takes a client point into the viewport and gives the row there, or -1.
// The column is set to 0 when no item is hit.
int HitRow(WindowState& state, QPoint clientPoint, int* column = nullptr) {
    ListExtra* extra = ListExtraOf(state);
    const QModelIndex index = extra->view->indexAt(extra->view->viewport()->mapFrom(state.widget, clientPoint));
    if (column)
        *column = index.isValid() ? index.column() : 0;
    return index.isValid() ? index.row() : -1;
}

// Column widths: the report view's header keeps them; the other views keep them here.
int ListColumnWidth(const ListExtra& extra, int column) {
    // The kind of widget decides, not the style: a tree has a header that holds the widths. A
    // column unknown to the stored widths answers 0.
    if (auto* tree = qobject_cast<QTreeView*>(extra.view))
        return tree->columnWidth(column);
    return column >= 0 && column < int(extra.widths.size()) ? extra.widths[size_t(column)] : 0;
}

void SetListColumnWidth(ListExtra& extra, int column, int width) {
    if (auto* tree = qobject_cast<QTreeView*>(extra.view))
        tree->setColumnWidth(column, width);
    else if (column >= 0 && column < int(extra.widths.size()))
        extra.widths[size_t(column)] = width;
}

// The picture each item shows is the one of the list the view type shows.
void RefreshListImages(WindowState& state) {
    ListExtra* extra = ListExtraOf(state);
    const QSize size = ImageLists::ImageSize(ShownImages(state));
    if (size.isValid())
        extra->view->setIconSize(size);
    // The icons are built from the stored indexes, so this must run after the image list or the
    // view type has been changed, not before.
    for (int row = 0; row < extra->model->rowCount(); ++row)
        SetImage(state, row, extra->model->index(row, 0).data(ImageRole).toInt());
}

void ApplyIconSpacing(ListExtra& extra) {
    auto* list = qobject_cast<QListView*>(extra.view);
    // Qt takes an empty grid size as no grid, so an unset spacing gives the view its natural
    // layout.
    if (list && extra.type == LVS_ICON)
        list->setGridSize(extra.iconSpacing);
    if (list && (extra.type == LVS_ICON || extra.type == LVS_SMALLICON))
        list->setFlow(extra.alignLeft ? QListView::TopToBottom : QListView::LeftToRight);
}

// The column whose divider lies under the point of the header (the one left of it), or -1; where
// the header itself starts a resize.
int HeaderDividerAt(const QHeaderView& header, int position) {
    // With a grip of 4 and a section from 100 to 180, position 102 belongs to the divider on the
    // left and gives the previous visible column, 178 gives this column, and 140 gives -1.
    const int visual = header.visualIndexAt(position);
    if (visual < 0)
        return -1;
    const int logical = header.logicalIndex(visual);
    const int start = header.sectionViewportPosition(logical);
    const int grip = header.style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, &header);
    bool atLeft = position < start + grip;
    bool atRight = position > start + header.sectionSize(logical) - grip;
    // In a right-to-left header a section's own divider is at its left edge, so the two sides
    // change places.
    if (header.isRightToLeft())
        std::swap(atLeft, atRight);
    if (atLeft) {
        // Walks back in visual order, since columns may have been moved, and passes over hidden
        // ones, which show no divider. Left of the first visible column there is nothing to
        // resize.
        for (int before = visual - 1; before >= 0; --before)
            if (!header.isSectionHidden(header.logicalIndex(before)))
                return header.logicalIndex(before);
        return -1;
    }
    return atRight ? logical : -1;
}

// Asks the owner before a column's divider is dragged (HDN_BEGINTRACK); an answer TRUE keeps the
// column as wide as it is.
class DividerWatch : public QObject {
public:
    DividerWatch(HWND hwnd, QHeaderView* header) : QObject(header), m_hwnd(hwnd), m_header(header) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // The press is where the header would start the resize, so this is the moment to ask.
        // Presses off a divider, with another button or on a column of fixed width go on to the
        // header without a question.
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int column = HeaderDividerAt(*m_header, mouse->position().toPoint().x());
        WindowState* state = WindowTable::Find(m_hwnd);
        if (column < 0 || !state || mouse->button() != Qt::LeftButton ||
            m_header->sectionResizeMode(column) != QHeaderView::Interactive)
            return false;
        HDITEM item{};
        item.mask = HDI_WIDTH;
        item.cxy = m_header->sectionSize(column);
        NMHEADER note{};
        note.iItem = column;
        note.pitem = &item;
        // Returning true swallows the press and the header never begins its resize; with false it
        // handles the press as usual.
        return ControlProcs::NotifyRecord(*state, note.hdr, HDN_BEGINTRACK) != FALSE;
    }

private:
    HWND m_hwnd;
    QHeaderView* m_header;
};

// What the styles other than the view type decide, on a view of any type.
void ApplyListStyles(const WindowState& state, ListExtra& extra) {
    // Run by MakeListView for a new view and by ListStylesChanged when the type stays, so it sets
    // both sides of each choice instead of assuming a fresh view.
    QAbstractItemView* view = extra.view;
    view->setSelectionMode((state.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                         : QAbstractItemView::ExtendedSelection);
    view->setFocusPolicy((state.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        tree->header()->setVisible(!(state.style & LVS_NOCOLUMNHEADER));
        tree->header()->setSectionsClickable(!(state.style & LVS_NOSORTHEADER));
    }
}

// A heading's alignment from a column's format (LVCFMT_, the same as the heading's HDF_).
Qt::Alignment HeadingAlignment(int format) {
    return format == LVCFMT_RIGHT ? Qt::AlignRight : format == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
}

// A view of the type the styles ask for, over the control's model: a tree with a header for the
// report view, a list of icons or of small icons otherwise.
QAbstractItemView* MakeListView(WindowState& state, ListExtra& extra, QWidget* parent) {
    // Builds the view and records it in extra, but leaves the selection unwatched and the widget
    // not yet installed; CreateListView and ListStylesChanged do that, in the order each needs.
    // The lambda and the helpers get the handle, because the state may be gone when they run.
    const HWND hwnd = state.hwnd;
    const DWORD type = state.style & LVS_TYPEMASK;
    QAbstractItemView* view = nullptr;
    if (type == LVS_REPORT) {
        auto* tree = new QTreeView(parent);
        tree->setRootIsDecorated(false);
        tree->setItemsExpandable(false);
        // Qt then measures one row and uses its height for the rest, which spares it asking the
        // delegate about each row of a long list.
        tree->setUniformRowHeights(true);
        tree->setAllColumnsShowFocus(true);
        tree->header()->setStretchLastSection(false);
        // A click on a column's header asks the owner to sort by it.
        QObject::connect(tree->header(), &QHeaderView::sectionClicked, tree, [hwnd](int column) {
            if (WindowState* st = WindowTable::Find(hwnd))
                NotifyItem(*st, LVN_COLUMNCLICK, -1, 0, 0, 0, POINT{0, 0}, column);
        });
        // Mouse presses on a header reach its viewport, so the filter has to sit there and not on
        // the header itself.
        tree->header()->viewport()->installEventFilter(new DividerWatch(hwnd, tree->header()));
        view = tree;
    } else {
        auto* list = new QListView(parent);
        list->setViewMode(type == LVS_ICON ? QListView::IconMode : QListView::ListMode);
        list->setFlow(type == LVS_LIST ? QListView::TopToBottom : QListView::LeftToRight);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        list->setMovement(QListView::Static);
        view = list;
    }
    extra.view = view;
    extra.type = type;
    view->setModel(extra.model);
    // The model becomes the new view's child. When the type changes this takes it away from the
    // old view, whose deletion would otherwise destroy the items.
    extra.model->setParent(view);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A press on a selected item keeps the selection until the release, so that a multiple
    // selection can be dragged; the drag itself is the owner's (LVN_BEGINDRAG, long before the
    // view's own distance).
    view->setDragEnabled(true);
    view->setItemDelegate(new CustomDrawDelegate(hwnd, view));
    view->viewport()->installEventFilter(new PaintWatch(hwnd, view));
    // Mouse moves are reported without a pressed button too.
    view->setMouseTracking(true);
    ApplyListStyles(state, extra);
    ApplyIconSpacing(extra);
    return view;
}

// Changes of selection are told to the owner (LVN_ITEMCHANGED).
QMetaObject::Connection WatchListSelection(HWND hwnd, QAbstractItemView* view) {
    return QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                            [hwnd](const QItemSelection& selected, const QItemSelection& deselected) {
                                // The selection lists cells, and a selected row of a report
                                // contributes one per column; counting column 0 alone gives one
                                // notification per row.
                                const auto rows = [](const QItemSelection& s) {
                                    std::vector<int> out;
                                    for (const QModelIndex& i : s.indexes())
                                        if (i.column() == 0)
                                            out.push_back(i.row());
                                    return out;
                                };
                                // Rows that lost the selection are told before those that gained
                                // it. The state is looked up for each row, as the owner may
                                // destroy the window while handling the one before.
                                for (int row : rows(deselected))
                                    if (WindowState* st = WindowTable::Find(hwnd))
                                        NotifyItem(*st, LVN_ITEMCHANGED, row, LVIS_SELECTED, 0, LVIF_STATE);
                                for (int row : rows(selected))
                                    if (WindowState* st = WindowTable::Find(hwnd))
                                        NotifyItem(*st, LVN_ITEMCHANGED, row, 0, LVIS_SELECTED, LVIF_STATE);
                            });
}

// The styles changed: a new view type gets a new view over the same items, with their selection,
// focus and column widths, in the old view's place. The change itself tells the owner nothing.
void ListStylesChanged(WindowState& state) {
    ListExtra* extra = ListExtraOf(state);
    QAbstractItemView* old = extra->view;
    // The old type comes from extra, which still describes the existing view. If it fits the new
    // style, the view stays and just its settings are renewed.
    if ((state.style & LVS_TYPEMASK) == extra->type) {
        ApplyListStyles(state, *extra);
        return;
    }
    // The widths must be read while the old tree is at hand. Coming from a view without a header
    // there is nothing to read: widths already holds them.
    if (auto* tree = qobject_cast<QTreeView*>(old)) {
        extra->widths.assign(size_t(extra->model->columnCount()), 0);
        for (int column = 0; column < extra->model->columnCount(); ++column)
            extra->widths[size_t(column)] = tree->columnWidth(column);
    }
    // These indexes belong to the model, not the view, so they remain good for the new view's
    // selection model.
    const QModelIndexList selected = old->selectionModel()->selectedRows();
    const QModelIndex current = old->selectionModel()->currentIndex();
    // The old view stays until the window system is done with it (its handler may be running):
    // what it sees of the items from now on is no news for the owner.
    QObject::disconnect(extra->selectionWatch);
    QAbstractItemView* view = MakeListView(state, *extra, old->parentWidget());
    QItemSelection selection;
    for (const QModelIndex& row : selected)
        selection.select(row, row);
    // The new view is not watched yet, so restoring its selection sends the owner nothing; the
    // watch is connected after the focus is back as well.
    view->selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (current.isValid())
        view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    extra->selectionWatch = WatchListSelection(state.hwnd, view);
    // Columns may have come or gone since the widths were stored, so the loop stops at the shorter
    // of the two counts.
    if (auto* tree = qobject_cast<QTreeView*>(view))
        for (int column = 0; column < std::min(int(extra->widths.size()), extra->model->columnCount());
             ++column)
            tree->setColumnWidth(column, extra->widths[size_t(column)]);
    // Going between the icon view and the others changes which image list is shown, so the icons
    // have to be made again.
    RefreshListImages(state);
    // Comes last, when the new view has its items, selection and pictures.
    Lifecycle::ReplaceWidget(state, view);
}

// Label editing: an edit box over the item's label; the owner hears LVN_ENDLABELEDIT with the
// text typed (null when cancelled) and keeps the text by answering TRUE.
void LabelEditEnded(HWND list, int row, const CString* text) {
    WindowState* state = WindowTable::Find(list);
    ListExtra* extra = state ? ListExtraOf(*state) : nullptr;
    if (!extra)
        return;
    // Cleared before the owner is asked, so that the edit counts as over while the notification
    // runs. The row may have been deleted during the edit; then nothing is sent.
    extra->editRow = -1;
    if (row < 0 || row >= extra->model->rowCount())
        return;
    extra->view->setFocus(Qt::OtherFocusReason);
    NMLVDISPINFO info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = row;
    // A null text tells the owner of a cancelled edit. Otherwise the pointer is good for the
    // length of the notification, since the string belongs to the caller.
    info.item.pszText = text ? const_cast<LPSTR>(text->GetString()) : nullptr;
    info.item.cchTextMax = text ? text->GetLength() + 1 : 0;
    info.item.lParam = LPARAM(extra->model->index(row, 0).data(ParamRole).toLongLong());
    const LRESULT keep = ControlProcs::NotifyRecord(*state, info.hdr, LVN_ENDLABELEDIT);
    // The owner's handler may have destroyed the window or removed rows, so both are checked again
    // before the text is stored.
    if (text && keep)
        if (WindowState* after = WindowTable::Find(list); after && row < ListExtraOf(*after)->model->rowCount())
            SetText(*ListExtraOf(*after), row, 0, text->GetString());
}

// Starts editing a row's label and returns the edit box, or null if the style forbids it, the row
// is out of range, the owner refuses or the box cannot be opened. Both LVM_EDITLABEL and the
// delayed second click come here.
HWND BeginLabelEdit(WindowState& state, int row) {
    ListExtra* extra = ListExtraOf(state);
    const HWND list = state.hwnd;
    if (!(state.style & LVS_EDITLABELS) || row < 0 || row >= extra->model->rowCount())
        return nullptr;
    // A pending delayed click would otherwise open the editor a second time.
    if (extra->editTimer)
        extra->editTimer->stop();
    // An edit still open is finished first. That runs LabelEditEnded and the owner's handler, so
    // the state is fetched anew afterwards.
    if (extra->labelEdit && extra->labelEdit->IsOpen())
        extra->labelEdit->End(true);
    WindowState* again = WindowTable::Find(list);
    if (!again)
        return nullptr;
    extra = ListExtraOf(*again);
    const CString text = ControlText::FromWidget(extra->model->index(row, 0).data().toString(), false);
    NMLVDISPINFO info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = row;
    info.item.pszText = const_cast<LPSTR>(text.GetString());
    info.item.lParam = LPARAM(extra->model->index(row, 0).data(ParamRole).toLongLong());
    // An answer other than FALSE forbids the edit.
    if (ControlProcs::NotifyRecord(*again, info.hdr, LVN_BEGINLABELEDIT) != FALSE)
        return nullptr;
    if (!(again = WindowTable::Find(list)))
        return nullptr;
    extra = ListExtraOf(*again);
    // The label is scrolled into view before its rectangle is taken, because scrolling moves it.
    extra->view->scrollTo(extra->model->index(row, 0));
    QRect place = ItemRect(*again, row, LVIR_LABEL);
    // At least a line of text and its frame, over the middle of the row.
    const int height = std::max(place.height(), extra->view->fontMetrics().height() + 6);
    place.adjust(0, -(height - place.height()) / 2, 0, 0);
    place.setHeight(height);
    const RECT rect{place.left(), place.top(), place.left() + std::max(place.width(), 60), place.top() + place.height()};
    if (!extra->labelEdit)
        extra->labelEdit = std::make_unique<CInPlaceEdit>();
    // Set before the box opens and taken back if opening fails.
    extra->editRow = row;
    if (!extra->labelEdit->Open(CWnd::FromHandle(list), rect, text,
                                [list, row](const CString* typed) { LabelEditEnded(list, row, typed); })) {
        extra->editRow = -1;
        return nullptr;
    }
    return extra->labelEdit->m_hWnd;
}

} // namespace

// Makes the model with its one initial column, then the view over it. The state takes over the
// extra last, once model, view and selection watch are in place.
QWidget* ControlProcs::CreateListView(WindowState& state, QWidget* parent) {
    auto extra = std::make_unique<ListExtra>();
    extra->model = new QStandardItemModel(0, 1);
    extra->widths.assign(1, kListDefaultColumnWidth);
    QAbstractItemView* view = MakeListView(state, *extra, parent);
    extra->selectionWatch = WatchListSelection(state.hwnd, view);
    state.extra = std::move(extra);
    return view;
}

LRESULT ControlProcs::ListView(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    ListExtra* extra = ListExtraOf(state);
    // Messages that arrive before CreateListView has stored the extra are left to the default
    // handling.
    if (!extra) {
        handled = false;
        return 0;
    }
    QStandardItemModel* model = extra->model;
    QAbstractItemView* view = extra->view;
    const int count = model->rowCount();
    // As int, a WPARAM of -1 is negative and fails; so does each row from count upwards.
    const auto valid = [&](WPARAM row) { return int(row) >= 0 && int(row) < count; };
    switch (message) {
    case LVM_INSERTITEM: {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (!item || item->iSubItem != 0)
            return -1;
        int row = std::clamp(item->iItem, 0, count);
        // A sorted list ignores the place asked for and looks for the first row that must come
        // after the new text. Equal texts keep the order of insertion: "B" put into a, b, b, c
        // goes to row 3. An item without text counts as an empty string.
        if (state.style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
            const QString text = (item->mask & LVIF_TEXT) ? ControlText::ToWidget(item->pszText, false) : QString();
            const bool ascending = state.style & LVS_SORTASCENDING;
            row = 0;
            while (row < count) {
                const int c = QString::compare(model->index(row, 0).data().toString(), text, Qt::CaseInsensitive);
                if (ascending ? c > 0 : c < 0)
                    break;
                ++row;
            }
        }
        QList<QStandardItem*> cells;
        // The row gets a cell for each existing column at once, so later reads and writes of
        // sub-items find one.
        for (int column = 0; column < std::max(1, model->columnCount()); ++column) {
            auto* cell = new QStandardItem;
            cell->setEditable(false);
            cells.append(cell);
        }
        if (extra->exStyle & LVS_EX_CHECKBOXES) {
            cells.front()->setCheckable(true);
            cells.front()->setCheckState(Qt::Unchecked);
        }
        // Item data starts at 0 and the picture at -1, so both roles are there even if the
        // caller's mask names neither.
        cells.front()->setData(QVariant::fromValue<qlonglong>(0), ParamRole);
        cells.front()->setData(-1, ImageRole);
        model->insertRow(row, cells);
        // The row has to be in the model by now, because ApplyItem works on it through the model
        // and the selection.
        ApplyItem(state, row, *item);
        return row;
    }
    case LVM_SETITEM: {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (!item || !valid(WPARAM(item->iItem)))
            return FALSE;
        ApplyItem(state, item->iItem, *item);
        return TRUE;
    }
    case LVM_GETITEM: {
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        if (!item || !valid(WPARAM(item->iItem)))
            return FALSE;
        const QModelIndex index = model->index(item->iItem, item->iSubItem);
        if ((item->mask & LVIF_TEXT) && item->pszText)
            ControlText::CopyOut(ControlText::FromWidget(index.data().toString(), false), item->pszText, item->cchTextMax);
        // Picture, data and state are read from column 0 whichever sub-item was asked for; just
        // the text comes from the sub-item's own cell.
        const QModelIndex first = model->index(item->iItem, 0);
        if (item->mask & LVIF_IMAGE)
            item->iImage = first.data(ImageRole).toInt();
        if (item->mask & LVIF_PARAM)
            item->lParam = LPARAM(first.data(ParamRole).toLongLong());
        if (item->mask & LVIF_STATE)
            item->state = ItemState(*extra, item->iItem) & item->stateMask;
        return TRUE;
    }
    case LVM_SETITEMTEXT: {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (!item || !valid(wParam))
            return FALSE;
        SetText(*extra, int(wParam), item->iSubItem, item->pszText);
        return TRUE;
    }
    case LVM_GETITEMTEXT: {
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        if (!item || !valid(wParam) || !item->pszText)
            return 0;
        const QModelIndex index = model->index(int(wParam), item->iSubItem);
        return ControlText::CopyOut(ControlText::FromWidget(index.data().toString(), false), item->pszText,
                                    item->cchTextMax);
    }
    case LVM_SETITEMSTATE: {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (!item)
            return FALSE;
        // Row -1 addresses the whole list, so it must be caught before the range check, which
        // would refuse it.
        if (int(wParam) == -1) {
            for (int row = 0; row < count; ++row)
                SetState(*extra, row, item->state, item->stateMask);
            return TRUE;
        }
        if (!valid(wParam))
            return FALSE;
        SetState(*extra, int(wParam), item->state, item->stateMask);
        return TRUE;
    }
    case LVM_GETITEMSTATE:
        return valid(wParam) ? LRESULT(ItemState(*extra, int(wParam)) & UINT(lParam)) : 0;
    case LVM_DELETEITEM:
        if (!valid(wParam))
            return FALSE;
        // Sent while the row still exists, so that the record can carry the item's data and the
        // owner can release what it stands for.
        NotifyItem(state, LVN_DELETEITEM, int(wParam), 0, 0, 0);
        // The owner may have removed rows in its handler, so the row is checked against the
        // model's present count and not the one taken at the start.
        if (ListExtra* still = ListExtraOf(state); still && int(wParam) < still->model->rowCount())
            still->model->removeRow(int(wParam));
        return TRUE;
    case LVM_DELETEALLITEMS: {
        // The owner may take the whole clearing at once; otherwise it hears of each item.
        if (!NotifyItem(state, LVN_DELETEALLITEMS, -1, 0, 0, 0))
            for (int row = 0; row < count; ++row)
                NotifyItem(state, LVN_DELETEITEM, row, 0, 0, 0);
        // The rows go after the notifications, which read their item data; the count is taken
        // afresh here.
        model->removeRows(0, model->rowCount());
        return TRUE;
    }
    case LVM_GETITEMCOUNT:
        return count;
    case LVM_GETNEXTITEM: {
        const UINT flags = UINT(lParam);
        // The search begins after the given row, and -1 begins at the first: with rows 2 and 5
        // selected, -1 gives 2, 2 gives 5 and 5 gives -1. A row must meet both conditions when
        // both flags are given.
        for (int row = int(wParam) < 0 ? 0 : int(wParam) + 1; row < count; ++row) {
            const UINT bits = ItemState(*extra, row);
            if ((flags & LVNI_SELECTED) && !(bits & LVIS_SELECTED))
                continue;
            if ((flags & LVNI_FOCUSED) && !(bits & LVIS_FOCUSED))
                continue;
            return row;
        }
        return -1;
    }
    case LVM_GETSELECTEDCOUNT:
        return view->selectionModel()->selectedRows().size();
    case LVM_ENSUREVISIBLE:
        if (valid(wParam))
            view->scrollTo(model->index(int(wParam), 0));
        return valid(wParam);
    case LVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || !valid(wParam))
            return FALSE;
        // On entry rect->left carries the LVIR_ code of the part wanted, so it is read before the
        // rectangle is overwritten.
        const QRect r = ItemRect(state, int(wParam), rect->left);
        *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return TRUE;
    }
    case LVM_HITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        int column = 0;
        // On a miss the row is -1 and the sub-item 0, and the flags then say LVHT_NOWHERE.
        info->iItem = HitRow(state, QPoint(info->pt.x, info->pt.y), &column);
        info->iSubItem = column;
        info->flags = info->iItem >= 0 ? LVHT_ONITEM : LVHT_NOWHERE;
        return info->iItem;
    }
    case LVM_INSERTCOLUMN: {
        const auto* column = reinterpret_cast<const LVCOLUMN*>(lParam);
        if (!column)
            return -1;
        // The first column exists from the start; it takes the first heading.
        int at = std::clamp(int(wParam), 0, model->columnCount());
        // A model with one column and no heading has had no column inserted yet. The first
        // insertion names that column instead of adding a second one, whatever index was asked
        // for.
        const bool first = model->columnCount() == 1 && !model->horizontalHeaderItem(0);
        if (first)
            at = 0;
        else
            model->insertColumn(at);
        auto* header = new QStandardItem((column->mask & LVCF_TEXT) ? ControlText::ToWidget(column->pszText, false)
                                                                     : QString());
        if (column->mask & LVCF_FMT)
            header->setTextAlignment(HeadingAlignment(column->fmt));
        model->setHorizontalHeaderItem(at, header);
        if (!qobject_cast<QTreeView*>(view)) {
            const int width = (column->mask & LVCF_WIDTH) ? column->cx : kListDefaultColumnWidth;
            // Without a header the stored widths must shift as the columns do: with widths 100 and
            // 50, a column of 80 at place 1 gives 100, 80, 50. The place is capped at the end in
            // case fewer widths than columns are stored.
            const size_t place = std::min(size_t(at), extra->widths.size());
            if (first && !extra->widths.empty())
                extra->widths.front() = width;
            else
                extra->widths.insert(extra->widths.begin() + std::ptrdiff_t(place), width);
        } else if (column->mask & LVCF_WIDTH) {
            SetListColumnWidth(*extra, at, column->cx);
        }
        return at;
    }
    case LVM_DELETECOLUMN:
        if (int(wParam) < 0 || int(wParam) >= model->columnCount())
            return FALSE;
        model->removeColumn(int(wParam));
        // Takes the width out together with its column, so that the later ones still match theirs;
        // in a report the header does this by itself.
        if (!qobject_cast<QTreeView*>(view) && wParam < extra->widths.size())
            extra->widths.erase(extra->widths.begin() + std::ptrdiff_t(wParam));
        return TRUE;
    case LVM_SETCOLUMNWIDTH: {
        if (extra->type == LVS_LIST)
            return FALSE;
        auto* tree = qobject_cast<QTreeView*>(view);
        // Negative widths ask for a fit to the contents, which needs a tree to measure them; the
        // icon views refuse.
        if (int(lParam) < 0) {
            if (!tree)
                return FALSE;
            tree->resizeColumnToContents(int(wParam));
        } else {
            SetListColumnWidth(*extra, int(wParam), int(lParam));
        }
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
        if (extra->type == LVS_LIST)
            return view->viewport()->width();
        return ListColumnWidth(*extra, int(wParam));
    case LVM_GETCOLUMN:
    case LVM_SETCOLUMN: {
        auto* column = reinterpret_cast<LVCOLUMN*>(lParam);
        QStandardItem* header = model->horizontalHeaderItem(int(wParam));
        // A column that has no heading yet, such as the initial one before the first insertion,
        // counts as missing here.
        if (!column || !header)
            return FALSE;
        if (message == LVM_SETCOLUMN) {
            if (column->mask & LVCF_TEXT)
                header->setText(ControlText::ToWidget(column->pszText, false));
            if (column->mask & LVCF_WIDTH)
                SetListColumnWidth(*extra, int(wParam), column->cx);
        } else {
            if ((column->mask & LVCF_TEXT) && column->pszText)
                ControlText::CopyOut(ControlText::FromWidget(header->text(), false), column->pszText, column->cchTextMax);
            if (column->mask & LVCF_WIDTH)
                column->cx = ListColumnWidth(*extra, int(wParam));
        }
        return TRUE;
    }
    case HDM_GETITEMCOUNT:
        return model->columnCount();
    case HDM_GETITEM:
    case HDM_SETITEM: {
        // The header has no window of its own here: its messages come to the list and work on the
        // same model headings and widths as the column messages.
        auto* item = reinterpret_cast<HDITEM*>(lParam);
        QStandardItem* heading = model->horizontalHeaderItem(int(wParam));
        if (!item || !heading)
            return FALSE;
        QHeaderView* header = nullptr;
        if (auto* tree = qobject_cast<QTreeView*>(view))
            header = tree->header();
        const int column = int(wParam);
        // The view shows one arrow at most, over the column the rows are sorted by. Qt's
        // ascending order draws it pointing down, the other way from the headings' own.
        const bool arrowHere = header && header->isSortIndicatorShown() && header->sortIndicatorSection() == column;
        if (message == HDM_SETITEM) {
            if (item->mask & HDI_TEXT)
                heading->setText(ControlText::ToWidget(item->pszText, false));
            if (item->mask & HDI_WIDTH)
                SetListColumnWidth(*extra, column, item->cxy);
            if (item->mask & HDI_FORMAT) {
                heading->setTextAlignment(HeadingAlignment(item->fmt & HDF_JUSTIFYMASK));
                // An up arrow is set as descending order, and reading maps it back, so the owner
                // gets the bit it stored. With neither bit, the arrow is hidden if it stands over
                // this column; one over another column stays.
                if (header && (item->fmt & (HDF_SORTUP | HDF_SORTDOWN))) {
                    header->setSortIndicator(column, (item->fmt & HDF_SORTUP) ? Qt::DescendingOrder : Qt::AscendingOrder);
                    header->setSortIndicatorShown(true);
                } else if (arrowHere) {
                    header->setSortIndicatorShown(false);
                }
            }
        } else {
            if ((item->mask & HDI_TEXT) && item->pszText)
                ControlText::CopyOut(ControlText::FromWidget(heading->text(), false), item->pszText, item->cchTextMax);
            if (item->mask & HDI_WIDTH)
                item->cxy = ListColumnWidth(*extra, column);
            if (item->mask & HDI_FORMAT) {
                const Qt::Alignment align = heading->textAlignment() & Qt::AlignHorizontal_Mask;
                item->fmt = align == Qt::AlignRight ? HDF_RIGHT : align == Qt::AlignHCenter ? HDF_CENTER : HDF_LEFT;
                if (arrowHere)
                    item->fmt |= header->sortIndicatorOrder() == Qt::DescendingOrder ? HDF_SORTUP : HDF_SORTDOWN;
            }
        }
        return TRUE;
    }
    case LVM_SETIMAGELIST: {
        const int kind = int(wParam);
        if (kind < 0 || kind > 2)
            return 0;
        // The previous list goes back to the caller, who can then dispose of it; the items' icons
        // are rebuilt from the new one at once.
        const HIMAGELIST old = extra->images[kind];
        extra->images[kind] = reinterpret_cast<HIMAGELIST>(lParam);
        RefreshListImages(state);
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_ARRANGE:
        // The icons keep the alignment an arrangement gave them, as the style bit would.
        if (wParam == LVA_ALIGNLEFT || wParam == LVA_ALIGNTOP)
            extra->alignLeft = wParam == LVA_ALIGNLEFT;
        ApplyIconSpacing(*extra);
        return TRUE;
    case LVM_SETICONSPACING: {
        // -1 for either gives the view its own spacing back.
        const QSize old = extra->iconSpacing;
        // The halves are read as signed, so 0xFFFF becomes -1 and asks for the default.
        const int cx = short(LOWORD(lParam)), cy = short(HIWORD(lParam));
        extra->iconSpacing = cx < 0 || cy < 0 ? QSize() : QSize(cx, cy);
        ApplyIconSpacing(*extra);
        // An unset spacing is a QSize of -1 by -1 and is answered as 0 and 0; one of 75 by 60
        // comes back as 75 in the low word and 60 in the high.
        return LRESULT(MAKELONG(WORD(std::max(old.width(), 0)), WORD(std::max(old.height(), 0))));
    }
    case LVM_GETIMAGELIST:
        return int(wParam) >= 0 && int(wParam) <= 2 ? reinterpret_cast<LRESULT>(extra->images[wParam]) : 0;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = extra->exStyle;
        // A mask of 0 means that the whole style is replaced. Otherwise just the masked bits
        // change: old 0x21 with mask 0x20 and value 0 leaves 0x01.
        const DWORD mask = wParam ? DWORD(wParam) : 0xFFFFFFFFu;
        extra->exStyle = (old & ~mask) | (DWORD(lParam) & mask);
        // The items are touched when the check box bit really changed, so setting another bit
        // leaves the existing check marks alone.
        if ((extra->exStyle ^ old) & LVS_EX_CHECKBOXES)
            for (int row = 0; row < count; ++row)
                if (QStandardItem* item = model->item(row, 0)) {
                    item->setCheckable(extra->exStyle & LVS_EX_CHECKBOXES);
                    if (item->isCheckable())
                        item->setCheckState(Qt::Unchecked);
                }
        return LRESULT(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return LRESULT(extra->exStyle);
    case LVM_SETBKCOLOR:
    case LVM_SETTEXTCOLOR:
    case LVM_SETTEXTBKCOLOR: {
        QPalette palette = view->palette();
        const QColor colour = ToQColor(COLORREF(lParam));
        if (message == LVM_SETTEXTCOLOR)
            palette.setColor(QPalette::Text, colour);
        else if (COLORREF(lParam) != CLR_NONE)
            palette.setColor(QPalette::Base, colour);
        view->setPalette(palette);
        return TRUE;
    }
    case LVM_GETBKCOLOR:
        return LRESULT(FromQColor(view->palette().color(QPalette::Base)));
    case LVM_REDRAWITEMS:
        // Repaints the whole visible part; the range of rows in the message is not used.
        view->viewport()->update();
        return TRUE;
    case LVM_GETTOPINDEX: {
        const QModelIndex top = view->indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : 0;
    }
    case WM_LBUTTONDOWN: {
        int column = 0;
        const int row = HitRow(state, QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), &column);
        // What the press finds before the view's own handling selects.
        const bool sole = row >= 0 && column == 0 && !(wParam & (MK_CONTROL | MK_SHIFT)) &&
                          view->hasFocus() && view->selectionModel()->selectedRows().size() == 1 &&
                          (ItemState(*extra, row) & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED);
        // A new press calls off an edit still waiting from the click before.
        if (extra->editTimer)
            extra->editTimer->stop();
        DefaultProc::DeliverEvent(state, message, wParam, lParam);
        // The press is recorded after delivery, and the extra is fetched again because the
        // selection change may have run the owner's code.
        if (ListExtra* still = ListExtraOf(state)) {
            still->pressRow = row;
            still->pressAt = QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            still->pressOnSole = sole;
            still->dragBegun = false;
        }
        return 0;
    }
    case WM_MOUSEMOVE: {
        const QPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (extra->dragBegun)
            return 0; // the drag has the mouse: the view draws no band meanwhile
        if ((wParam & MK_LBUTTON) && extra->pressRow >= 0 &&
            (std::abs(at.x() - extra->pressAt.x()) >= kListDragDistance ||
             std::abs(at.y() - extra->pressAt.y()) >= kListDragDistance)) {
            // With a press at 10, 10, a move to 13, 12 is still a click and one to 14, 10 begins
            // the drag. The owner is given the place of the press, not the present one.
            const int row = extra->pressRow;
            const POINT from{extra->pressAt.x(), extra->pressAt.y()};
            // Both fields are set before the owner is told: its handler may run for long or
            // receive more moves, and those must not begin a second drag.
            extra->pressRow = -1;
            extra->dragBegun = true;
            NotifyItem(state, LVN_BEGINDRAG, row, 0, 0, 0, from);
            return 0;
        }
        handled = false;
        return 0;
    }
    case LVM_EDITLABEL:
        // A negative row ends the edit in progress instead of beginning one.
        if (int(wParam) < 0) {
            if (extra->labelEdit)
                extra->labelEdit->End(true);
            return 0;
        }
        return reinterpret_cast<LRESULT>(BeginLabelEdit(state, int(wParam)));
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(extra->labelEdit && extra->labelEdit->IsOpen() ? extra->labelEdit->m_hWnd : nullptr);
    case WM_LBUTTONUP:
        if (extra->dragBegun) {
            // The release that ended a drag is no click: the selection stays as it was dragged.
            extra->dragBegun = false;
            extra->pressRow = -1;
            return 0;
        }
        if (extra->pressOnSole && (state.style & LVS_EDITLABELS) &&
            HitRow(state, QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) == extra->pressRow) {
            // A second click on the only selected item edits its label, unless it becomes a
            // double click.
            const HWND list = state.hwnd;
            const int row = extra->pressRow;
            if (!extra->editTimer) {
                extra->editTimer = new QTimer(view);
                extra->editTimer->setSingleShot(true);
            }
            // Drops the handler of an earlier click, which holds that click's row; otherwise one
            // timeout would run both.
            QObject::disconnect(extra->editTimer, nullptr, nullptr, nullptr);
            // By the time this runs the window may be gone or the selection moved, so both are
            // looked at again before the edit opens.
            QObject::connect(extra->editTimer, &QTimer::timeout, extra->editTimer, [list, row] {
                if (WindowState* s = WindowTable::Find(list))
                    if (ItemState(*ListExtraOf(*s), row) & LVIS_SELECTED)
                        BeginLabelEdit(*s, row);
            });
            // Waits for as long as a second click could still make a double click;
            // WM_LBUTTONDBLCLK stops the timer.
            extra->editTimer->start(QApplication::doubleClickInterval());
        }
        // The press is over whether or not it led to an edit, so later moves cannot begin a drag
        // from it.
        extra->pressRow = -1;
        extra->pressOnSole = false;
        // The release goes on as an ordinary click, with message still telling the three kinds
        // apart below.
        [[fallthrough]];
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
        if (message == WM_LBUTTONDBLCLK && extra->editTimer)
            extra->editTimer->stop();
        // The view handles the event first, so the owner finds the selection already updated when
        // it hears of the click.
        DefaultProc::DeliverEvent(state, message, wParam, lParam);
        int column = 0;
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int row = HitRow(state, QPoint(at.x, at.y), &column);
        // A click that hits no item is told as well, with row -1.
        const UINT code = message == WM_LBUTTONUP ? NM_CLICK : message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_RCLICK;
        NotifyItem(state, code, row, 0, 0, 0, at, column);
        return 0;
    }
    case WM_KEYDOWN: {
        NMLVKEYDOWN key{};
        key.wVKey = WORD(wParam);
        ControlProcs::NotifyRecord(state, key.hdr, LVN_KEYDOWN);
        // The owner is told of the key first; then the default handling still gets it, so that the
        // view moves its selection.
        handled = false;
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_STYLECHANGED:
        // Changes of the extended window style arrive by the same message and do not concern the
        // view.
        if (int(wParam) == GWL_STYLE)
            ListStylesChanged(state);
        return 0;
    default:
        handled = false;
        return 0;
    }
}
