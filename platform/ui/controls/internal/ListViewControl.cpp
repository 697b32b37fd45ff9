// List views: rows of items with sub-items (report), or icons; image lists, item data, selection
// states, notifications and custom drawing.
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/controls/internal/ControlText.h"
#include "platform/ui/windows/internal/DefaultProc.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/controls/internal/ImageLists.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

constexpr int ImageRole = Qt::UserRole + 1;
constexpr int ParamRole = Qt::UserRole + 2;

struct ListExtra : WindowState::Extra {
    QStandardItemModel* model = nullptr;
    QAbstractItemView* view = nullptr;
    HIMAGELIST images[3] = {nullptr, nullptr, nullptr};
    DWORD exStyle = 0;
    LRESULT prepaint = CDRF_DODEFAULT; // the owner's answer to this paint's CDDS_PREPAINT
    // The owner's colours for the row being painted.
    int paintedRow = -1;
    LRESULT rowAnswer = CDRF_DODEFAULT;
    COLORREF rowText = CLR_DEFAULT;
    COLORREF rowTextBk = CLR_DEFAULT;
};

ListExtra* ListExtraOf(WindowState& state) {
    return static_cast<ListExtra*>(state.extra.get());
}

bool Report(const WindowState& state) {
    return (state.style & LVS_TYPEMASK) == LVS_REPORT;
}

HIMAGELIST ShownImages(WindowState& state) {
    ListExtra* extra = ListExtraOf(state);
    return (state.style & LVS_TYPEMASK) == LVS_ICON ? extra->images[LVSIL_NORMAL] : extra->images[LVSIL_SMALL];
}

UINT ItemState(ListExtra& extra, int row) {
    UINT bits = 0;
    const QModelIndex index = extra.model->index(row, 0);
    if (extra.view->selectionModel()->isSelected(index))
        bits |= LVIS_SELECTED;
    if (extra.view->currentIndex().row() == row && extra.view->currentIndex().isValid())
        bits |= LVIS_FOCUSED;
    return bits;
}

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

// Colours and drawing of items by the owner (NM_CUSTOMDRAW).
class CustomDrawDelegate : public QStyledItemDelegate {
public:
    CustomDrawDelegate(HWND hwnd, QObject* parent) : QStyledItemDelegate(parent), m_hwnd(hwnd) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        WindowState* state = WindowTable::Find(m_hwnd);
        ListExtra* extra = state ? ListExtraOf(*state) : nullptr;
        if (!extra || !(extra->prepaint & CDRF_NOTIFYITEMDRAW)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const int row = index.row(), column = index.column();
        QImage canvas(option.rect.size(), QImage::Format_RGB32);
        canvas.fill(option.palette.color(QPalette::Base));
        HDC dc = CreateImageDC(&canvas);
        const auto ask = [&](DWORD stage, int subItem) {
            NMLVCUSTOMDRAW draw{};
            draw.nmcd.dwDrawStage = stage;
            draw.nmcd.hdc = dc;
            draw.nmcd.rc = RECT{0, 0, option.rect.width(), option.rect.height()};
            draw.nmcd.dwItemSpec = DWORD_PTR(row);
            draw.nmcd.uItemState = ((option.state & QStyle::State_Selected) ? CDIS_SELECTED : 0) |
                                   ((option.state & QStyle::State_HasFocus) ? CDIS_FOCUS : 0);
            draw.nmcd.lItemlParam = LPARAM(extra->model->index(row, 0).data(ParamRole).toLongLong());
            draw.clrText = CLR_DEFAULT;
            draw.clrTextBk = CLR_DEFAULT;
            draw.iSubItem = subItem;
            const LRESULT answer = ControlProcs::NotifyRecord(*state, draw.nmcd.hdr, NM_CUSTOMDRAW);
            return std::make_tuple(answer, draw.clrText, draw.clrTextBk);
        };
        LRESULT answer;
        COLORREF text, back;
        if (column == 0 || extra->paintedRow != row) {
            std::tie(answer, text, back) = ask(CDDS_ITEMPREPAINT, 0);
            extra->paintedRow = row;
            extra->rowAnswer = answer;
            extra->rowText = text;
            extra->rowTextBk = back;
        }
        std::tie(answer, text, back) = std::make_tuple(extra->rowAnswer, extra->rowText, extra->rowTextBk);
        if (column > 0 && (extra->rowAnswer & CDRF_NOTIFYSUBITEMDRAW))
            std::tie(answer, text, back) = ask(CDDS_ITEMPREPAINT | CDDS_SUBITEM, column);
        DeleteDC(dc);
        if (answer & CDRF_SKIPDEFAULT) {
            painter->drawImage(option.rect.topLeft(), canvas);
            return;
        }
        QStyleOptionViewItem colored = option;
        if (text != CLR_DEFAULT) {
            colored.palette.setColor(QPalette::Text, ToQColor(text));
            colored.palette.setColor(QPalette::HighlightedText, ToQColor(text));
        }
        if (back != CLR_DEFAULT && back != CLR_NONE && !(option.state & QStyle::State_Selected))
            painter->fillRect(option.rect, ToQColor(back));
        QStyledItemDelegate::paint(painter, colored, index);
    }

private:
    HWND m_hwnd;
};

// Asks the owner how this paint goes, before the view paints.
class PaintWatch : public QObject {
public:
    PaintWatch(HWND hwnd, QObject* parent) : QObject(parent), m_hwnd(hwnd) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        if (WindowState* state = WindowTable::Find(m_hwnd)) {
            ListExtra* extra = ListExtraOf(*state);
            NMCUSTOMDRAW draw{};
            draw.dwDrawStage = CDDS_PREPAINT;
            extra->prepaint = ControlProcs::NotifyRecord(*state, draw.hdr, NM_CUSTOMDRAW);
            extra->paintedRow = -1;
        }
        return false;
    }

private:
    HWND m_hwnd;
};

void SetText(ListExtra& extra, int row, int column, LPCTSTR text) {
    if (column >= extra.model->columnCount())
        extra.model->setColumnCount(column + 1);
    QStandardItem* item = extra.model->item(row, column);
    if (!item) {
        item = new QStandardItem;
        item->setEditable(false);
        extra.model->setItem(row, column, item);
    }
    item->setText(text == LPSTR_TEXTCALLBACK() ? QString() : ControlText::ToWidget(text, false));
}

void SetImage(WindowState& state, int row, int image) {
    ListExtra* extra = ListExtraOf(state);
    QStandardItem* item = extra->model->item(row, 0);
    if (!item)
        return;
    item->setData(image, ImageRole);
    item->setData(ImageLists::Icon(ShownImages(state), image), Qt::DecorationRole);
}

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
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
        extra.view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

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
    if (Report(state) && code == LVIR_BOUNDS)
        for (int column = 1; column < extra->model->columnCount(); ++column)
            rect |= extra->view->visualRect(extra->model->index(row, column));
    return rect.translated(extra->view->viewport()->mapTo(state.widget, QPoint(0, 0)));
}

int HitRow(WindowState& state, QPoint clientPoint, int* column = nullptr) {
    ListExtra* extra = ListExtraOf(state);
    const QModelIndex index = extra->view->indexAt(extra->view->viewport()->mapFrom(state.widget, clientPoint));
    if (column)
        *column = index.isValid() ? index.column() : 0;
    return index.isValid() ? index.row() : -1;
}

} // namespace

QWidget* ControlProcs::CreateListView(WindowState& state, QWidget* parent) {
    const HWND hwnd = state.hwnd;
    auto extra = std::make_unique<ListExtra>();
    QAbstractItemView* view = nullptr;
    const DWORD type = state.style & LVS_TYPEMASK;
    if (type == LVS_REPORT) {
        auto* tree = new QTreeView(parent);
        tree->setRootIsDecorated(false);
        tree->setItemsExpandable(false);
        tree->setUniformRowHeights(true);
        tree->setAllColumnsShowFocus(true);
        tree->header()->setVisible(!(state.style & LVS_NOCOLUMNHEADER));
        tree->header()->setSectionsClickable(!(state.style & LVS_NOSORTHEADER));
        tree->header()->setStretchLastSection(false);
        // A click on a column's header asks the owner to sort by it.
        QObject::connect(tree->header(), &QHeaderView::sectionClicked, tree, [hwnd](int column) {
            if (WindowState* st = WindowTable::Find(hwnd))
                NotifyItem(*st, LVN_COLUMNCLICK, -1, 0, 0, 0, POINT{0, 0}, column);
        });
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
    extra->model = new QStandardItemModel(0, 1, view);
    extra->view = view;
    view->setModel(extra->model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode((state.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                         : QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy((state.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    view->setItemDelegate(new CustomDrawDelegate(hwnd, view));
    view->viewport()->installEventFilter(new PaintWatch(hwnd, view));
    view->setMouseTracking(true);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                     [hwnd](const QItemSelection& selected, const QItemSelection& deselected) {
                         const auto rows = [](const QItemSelection& s) {
                             std::vector<int> out;
                             for (const QModelIndex& i : s.indexes())
                                 if (i.column() == 0)
                                     out.push_back(i.row());
                             return out;
                         };
                         for (int row : rows(deselected))
                             if (WindowState* st = WindowTable::Find(hwnd))
                                 NotifyItem(*st, LVN_ITEMCHANGED, row, LVIS_SELECTED, 0, LVIF_STATE);
                         for (int row : rows(selected))
                             if (WindowState* st = WindowTable::Find(hwnd))
                                 NotifyItem(*st, LVN_ITEMCHANGED, row, 0, LVIS_SELECTED, LVIF_STATE);
                     });
    state.extra = std::move(extra);
    return view;
}

LRESULT ControlProcs::ListView(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    ListExtra* extra = ListExtraOf(state);
    if (!extra) {
        handled = false;
        return 0;
    }
    QStandardItemModel* model = extra->model;
    QAbstractItemView* view = extra->view;
    const int count = model->rowCount();
    const auto valid = [&](WPARAM row) { return int(row) >= 0 && int(row) < count; };
    switch (message) {
    case LVM_INSERTITEM: {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (!item || item->iSubItem != 0)
            return -1;
        int row = std::clamp(item->iItem, 0, count);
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
        for (int column = 0; column < std::max(1, model->columnCount()); ++column) {
            auto* cell = new QStandardItem;
            cell->setEditable(false);
            cells.append(cell);
        }
        if (extra->exStyle & LVS_EX_CHECKBOXES) {
            cells.front()->setCheckable(true);
            cells.front()->setCheckState(Qt::Unchecked);
        }
        cells.front()->setData(QVariant::fromValue<qlonglong>(0), ParamRole);
        cells.front()->setData(-1, ImageRole);
        model->insertRow(row, cells);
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
        NotifyItem(state, LVN_DELETEITEM, int(wParam), 0, 0, 0);
        if (ListExtra* still = ListExtraOf(state); still && int(wParam) < still->model->rowCount())
            still->model->removeRow(int(wParam));
        return TRUE;
    case LVM_DELETEALLITEMS: {
        // The owner may take the whole clearing at once; otherwise it hears of each item.
        if (!NotifyItem(state, LVN_DELETEALLITEMS, -1, 0, 0, 0))
            for (int row = 0; row < count; ++row)
                NotifyItem(state, LVN_DELETEITEM, row, 0, 0, 0);
        model->removeRows(0, model->rowCount());
        return TRUE;
    }
    case LVM_GETITEMCOUNT:
        return count;
    case LVM_GETNEXTITEM: {
        const UINT flags = UINT(lParam);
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
        const QRect r = ItemRect(state, int(wParam), rect->left);
        *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return TRUE;
    }
    case LVM_HITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        int column = 0;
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
        const bool first = model->columnCount() == 1 && !model->horizontalHeaderItem(0);
        if (first)
            at = 0;
        else
            model->insertColumn(at);
        auto* header = new QStandardItem((column->mask & LVCF_TEXT) ? ControlText::ToWidget(column->pszText, false)
                                                                     : QString());
        if (column->mask & LVCF_FMT)
            header->setTextAlignment(column->fmt == LVCFMT_RIGHT    ? Qt::AlignRight
                                     : column->fmt == LVCFMT_CENTER ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft);
        model->setHorizontalHeaderItem(at, header);
        if (auto* tree = qobject_cast<QTreeView*>(view); tree && (column->mask & LVCF_WIDTH))
            tree->setColumnWidth(at, column->cx);
        return at;
    }
    case LVM_DELETECOLUMN:
        if (int(wParam) < 0 || int(wParam) >= model->columnCount())
            return FALSE;
        model->removeColumn(int(wParam));
        return TRUE;
    case LVM_SETCOLUMNWIDTH: {
        auto* tree = qobject_cast<QTreeView*>(view);
        if (!tree)
            return FALSE;
        if (int(lParam) < 0)
            tree->resizeColumnToContents(int(wParam));
        else
            tree->setColumnWidth(int(wParam), int(lParam));
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
        if (auto* tree = qobject_cast<QTreeView*>(view))
            return tree->columnWidth(int(wParam));
        return view->viewport()->width();
    case LVM_GETCOLUMN:
    case LVM_SETCOLUMN: {
        auto* column = reinterpret_cast<LVCOLUMN*>(lParam);
        QStandardItem* header = model->horizontalHeaderItem(int(wParam));
        if (!column || !header)
            return FALSE;
        auto* tree = qobject_cast<QTreeView*>(view);
        if (message == LVM_SETCOLUMN) {
            if (column->mask & LVCF_TEXT)
                header->setText(ControlText::ToWidget(column->pszText, false));
            if ((column->mask & LVCF_WIDTH) && tree)
                tree->setColumnWidth(int(wParam), column->cx);
        } else {
            if ((column->mask & LVCF_TEXT) && column->pszText)
                ControlText::CopyOut(ControlText::FromWidget(header->text(), false), column->pszText, column->cchTextMax);
            if ((column->mask & LVCF_WIDTH) && tree)
                column->cx = tree->columnWidth(int(wParam));
        }
        return TRUE;
    }
    case LVM_SETIMAGELIST: {
        const int kind = int(wParam);
        if (kind < 0 || kind > 2)
            return 0;
        const HIMAGELIST old = extra->images[kind];
        extra->images[kind] = reinterpret_cast<HIMAGELIST>(lParam);
        const QSize size = ImageLists::ImageSize(ShownImages(state));
        if (size.isValid())
            view->setIconSize(size);
        for (int row = 0; row < count; ++row)
            SetImage(state, row, model->index(row, 0).data(ImageRole).toInt());
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
        return int(wParam) >= 0 && int(wParam) <= 2 ? reinterpret_cast<LRESULT>(extra->images[wParam]) : 0;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = extra->exStyle;
        const DWORD mask = wParam ? DWORD(wParam) : 0xFFFFFFFFu;
        extra->exStyle = (old & ~mask) | (DWORD(lParam) & mask);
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
        view->viewport()->update();
        return TRUE;
    case LVM_GETTOPINDEX: {
        const QModelIndex top = view->indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : 0;
    }
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
        DefaultProc::DeliverEvent(state, message, wParam, lParam);
        int column = 0;
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int row = HitRow(state, QPoint(at.x, at.y), &column);
        const UINT code = message == WM_LBUTTONUP ? NM_CLICK : message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_RCLICK;
        NotifyItem(state, code, row, 0, 0, 0, at, column);
        return 0;
    }
    case WM_KEYDOWN: {
        NMLVKEYDOWN key{};
        key.wVKey = WORD(wParam);
        ControlProcs::NotifyRecord(state, key.hdr, LVN_KEYDOWN);
        handled = false;
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        handled = false;
        return 0;
    }
}
