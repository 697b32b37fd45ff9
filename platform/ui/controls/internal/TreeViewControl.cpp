// Tree views: items with texts, images, data, check boxes and expansion; each item's handle
// names it until it is deleted.
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/controls/internal/ControlText.h"
#include "platform/ui/windows/internal/DefaultProc.h"
#include "platform/ui/controls/internal/ImageLists.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <unordered_set>

namespace {

constexpr int TreeParamRole = Qt::UserRole + 1;
constexpr int TreeImageRole = Qt::UserRole + 2;
constexpr int TreeSelectedImageRole = Qt::UserRole + 3;

struct TreeExtra : WindowState::Extra {
    QTreeWidget* tree = nullptr;
    std::unordered_set<const void*> items; // the live items: a stale handle finds nothing
    HIMAGELIST images = nullptr;
    UINT action = TVC_UNKNOWN; // how the selection is changing
    int quiet = 0;             // the program expands: no expansion notifications
    QTreeWidgetItem* drop = nullptr; // the drop target's highlight
};

TreeExtra* TreeExtraOf(WindowState& state) {
    return static_cast<TreeExtra*>(state.extra.get());
}

QTreeWidgetItem* Item(TreeExtra& extra, HTREEITEM handle) {
    return extra.items.count(handle) ? reinterpret_cast<QTreeWidgetItem*>(handle) : nullptr;
}

HTREEITEM Handle(QTreeWidgetItem* item) {
    return reinterpret_cast<HTREEITEM>(item);
}

// The drop target is drawn in the colours of the selection, which the item keeps as it was.
void ShowDropTarget(TreeExtra& extra, QTreeWidgetItem* item) {
    if (item == extra.drop)
        return;
    if (extra.drop) {
        extra.drop->setData(0, Qt::BackgroundRole, QVariant());
        extra.drop->setData(0, Qt::ForegroundRole, QVariant());
    }
    extra.drop = item;
    if (item) {
        const QPalette& palette = extra.tree->palette();
        item->setData(0, Qt::BackgroundRole, palette.brush(QPalette::Active, QPalette::Highlight));
        item->setData(0, Qt::ForegroundRole, palette.brush(QPalette::Active, QPalette::HighlightedText));
    }
}

void Fill(TVITEM& out, QTreeWidgetItem* item, HTREEITEM handle) {
    out.hItem = handle;
    out.lParam = item ? LPARAM(item->data(0, TreeParamRole).toLongLong()) : 0;
    out.state = item && item->isSelected() ? TVIS_SELECTED : 0;
    if (item && item->isExpanded())
        out.state |= TVIS_EXPANDED;
}

LRESULT NotifyTree(WindowState& state, UINT code, UINT action, QTreeWidgetItem* before, QTreeWidgetItem* now) {
    NMTREEVIEW record{};
    record.action = action;
    Fill(record.itemOld, before, Handle(before));
    Fill(record.itemNew, now, Handle(now));
    return ControlProcs::NotifyRecord(state, record.hdr, code);
}

void Forget(TreeExtra& extra, WindowState& state, QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i)
        Forget(extra, state, item->child(i));
    // The owner hears of each item that goes, while its data is still there.
    NMTREEVIEW record{};
    Fill(record.itemOld, item, Handle(item));
    ControlProcs::NotifyRecord(state, record.hdr, TVN_DELETEITEM);
    if (extra.drop == item)
        extra.drop = nullptr;
    extra.items.erase(item);
}

void ShowImage(TreeExtra& extra, QTreeWidgetItem* item) {
    const int image = item->isSelected() ? item->data(0, TreeSelectedImageRole).toInt() : item->data(0, TreeImageRole).toInt();
    item->setIcon(0, ImageLists::Icon(extra.images, image));
}

void Apply(TreeExtra& extra, QTreeWidgetItem* item, const TVITEM& in) {
    if (in.mask & TVIF_TEXT)
        item->setText(0, in.pszText == LPSTR_TEXTCALLBACK() ? QString() : ControlText::ToWidget(in.pszText, false));
    if (in.mask & TVIF_PARAM)
        item->setData(0, TreeParamRole, QVariant::fromValue<qlonglong>(in.lParam));
    if (in.mask & TVIF_IMAGE)
        item->setData(0, TreeImageRole, in.iImage);
    if (in.mask & TVIF_SELECTEDIMAGE)
        item->setData(0, TreeSelectedImageRole, in.iSelectedImage);
    if (in.mask & TVIF_CHILDREN)
        item->setChildIndicatorPolicy(in.cChildren ? QTreeWidgetItem::ShowIndicator
                                                   : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    if (in.mask & TVIF_STATE) {
        if (in.stateMask & TVIS_EXPANDED) {
            ++extra.quiet;
            item->setExpanded(in.state & TVIS_EXPANDED);
            --extra.quiet;
        }
        if (in.stateMask & TVIS_SELECTED)
            item->setSelected(in.state & TVIS_SELECTED);
        if (in.stateMask & TVIS_DROPHILITED) {
            if (in.state & TVIS_DROPHILITED)
                ShowDropTarget(extra, item);
            else if (extra.drop == item)
                ShowDropTarget(extra, nullptr);
        }
        // The state image: 1 unchecked, 2 checked.
        if (in.stateMask & TVIS_STATEIMAGEMASK) {
            const UINT image = (in.state & TVIS_STATEIMAGEMASK) >> 12;
            if (image == 0)
                item->setData(0, Qt::CheckStateRole, QVariant());
            else
                item->setCheckState(0, image == 2 ? Qt::Checked : Qt::Unchecked);
        }
    }
    if (in.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE))
        ShowImage(extra, item);
}

} // namespace

QWidget* ControlProcs::CreateTreeView(WindowState& state, QWidget* parent) {
    const HWND hwnd = state.hwnd;
    auto extra = std::make_unique<TreeExtra>();
    auto* tree = new QTreeWidget(parent);
    tree->setColumnCount(1);
    tree->header()->hide();
    tree->setRootIsDecorated(state.style & (TVS_LINESATROOT | TVS_HASBUTTONS));
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setFocusPolicy((state.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    tree->setMouseTracking(true);
    extra->tree = tree;
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                     [hwnd](QTreeWidgetItem* now, QTreeWidgetItem* before) {
                         WindowState* s = WindowTable::Find(hwnd);
                         TreeExtra* e = s ? TreeExtraOf(*s) : nullptr;
                         if (!e)
                             return;
                         if (before && e->items.count(before))
                             ShowImage(*e, before);
                         if (now)
                             ShowImage(*e, now);
                         NotifyTree(*s, TVN_SELCHANGED, e->action, before && e->items.count(before) ? before : nullptr,
                                    now);
                     });
    const auto expansion = [hwnd](QTreeWidgetItem* item) {
        WindowState* s = WindowTable::Find(hwnd);
        TreeExtra* e = s ? TreeExtraOf(*s) : nullptr;
        if (!e || e->quiet)
            return;
        const UINT action = item->isExpanded() ? TVE_EXPAND : TVE_COLLAPSE;
        NotifyTree(*s, TVN_ITEMEXPANDING, action, nullptr, item);
        if ((s = WindowTable::Find(hwnd)))
            NotifyTree(*s, TVN_ITEMEXPANDED, action, nullptr, item);
    };
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree, expansion);
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, expansion);
    state.extra = std::move(extra);
    return tree;
}

LRESULT ControlProcs::TreeView(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    TreeExtra* extra = TreeExtraOf(state);
    if (!extra) {
        handled = false;
        return 0;
    }
    QTreeWidget* tree = extra->tree;
    switch (message) {
    case TVM_INSERTITEM: {
        const auto* insert = reinterpret_cast<const TVINSERTSTRUCT*>(lParam);
        if (!insert)
            return 0;
        QTreeWidgetItem* parent = insert->hParent == TVI_ROOT() || !insert->hParent
                                      ? tree->invisibleRootItem()
                                      : Item(*extra, insert->hParent);
        if (!parent)
            return 0;
        auto* item = new QTreeWidgetItem;
        item->setData(0, TreeParamRole, QVariant::fromValue<qlonglong>(0));
        item->setData(0, TreeImageRole, 0);
        item->setData(0, TreeSelectedImageRole, 0);
        if (state.style & TVS_CHECKBOXES)
            item->setCheckState(0, Qt::Unchecked);
        Apply(*extra, item, insert->item);
        int at = parent->childCount();
        if (insert->hInsertAfter == TVI_FIRST()) {
            at = 0;
        } else if (insert->hInsertAfter == TVI_SORT()) {
            at = 0;
            while (at < parent->childCount() &&
                   QString::compare(parent->child(at)->text(0), item->text(0), Qt::CaseInsensitive) <= 0)
                ++at;
        } else if (QTreeWidgetItem* after = Item(*extra, insert->hInsertAfter); after && after->parent() ==
                                                                                              (parent == tree->invisibleRootItem() ? nullptr : parent)) {
            at = parent->indexOfChild(after) + 1;
        }
        parent->insertChild(at, item);
        extra->items.insert(item);
        return reinterpret_cast<LRESULT>(Handle(item));
    }
    case TVM_DELETEITEM: {
        const auto handle = reinterpret_cast<HTREEITEM>(lParam);
        if (handle == TVI_ROOT() || !handle) {
            for (int i = tree->topLevelItemCount() - 1; i >= 0; --i)
                Forget(*extra, state, tree->topLevelItem(i));
            tree->clear();
            return TRUE;
        }
        QTreeWidgetItem* item = Item(*extra, handle);
        if (!item)
            return FALSE;
        Forget(*extra, state, item);
        delete item;
        return TRUE;
    }
    case TVM_EXPAND: {
        QTreeWidgetItem* item = Item(*extra, reinterpret_cast<HTREEITEM>(lParam));
        if (!item)
            return FALSE;
        ++extra->quiet;
        const UINT code = UINT(wParam) & 0x3;
        item->setExpanded(code == TVE_EXPAND ? true : code == TVE_COLLAPSE ? false : !item->isExpanded());
        --extra->quiet;
        return TRUE;
    }
    case TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return FALSE;
        HTREEITEM handle = nullptr;
        std::memcpy(&handle, rect, sizeof handle);
        QTreeWidgetItem* item = Item(*extra, handle);
        if (!item)
            return FALSE;
        QRect r = tree->visualItemRect(item);
        if (!wParam)
            r.setLeft(0), r.setRight(tree->viewport()->width() - 1);
        r.translate(tree->viewport()->mapTo(tree, QPoint(0, 0)));
        *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return !r.isEmpty();
    }
    case TVM_GETCOUNT:
        return LRESULT(extra->items.size());
    case TVM_SETIMAGELIST: {
        const HIMAGELIST old = extra->images;
        if (wParam == TVSIL_NORMAL) {
            extra->images = reinterpret_cast<HIMAGELIST>(lParam);
            const QSize size = ImageLists::ImageSize(extra->images);
            if (size.isValid())
                tree->setIconSize(size);
            for (const void* live : extra->items)
                ShowImage(*extra, static_cast<QTreeWidgetItem*>(const_cast<void*>(live)));
        }
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETIMAGELIST:
        return wParam == TVSIL_NORMAL ? reinterpret_cast<LRESULT>(extra->images) : 0;
    case TVM_GETNEXTITEM: {
        QTreeWidgetItem* item = Item(*extra, reinterpret_cast<HTREEITEM>(lParam));
        QTreeWidgetItem* result = nullptr;
        switch (UINT(wParam)) {
        case TVGN_ROOT:
            result = tree->topLevelItem(0);
            break;
        case TVGN_CARET:
            result = tree->currentItem();
            break;
        case TVGN_DROPHILITE:
            result = extra->drop;
            break;
        case TVGN_CHILD:
            result = item ? item->child(0) : (lParam == 0 || reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT()
                                                   ? tree->topLevelItem(0)
                                                   : nullptr);
            break;
        case TVGN_PARENT:
            result = item ? item->parent() : nullptr;
            break;
        case TVGN_NEXT:
        case TVGN_PREVIOUS:
            if (item) {
                QTreeWidgetItem* parent = item->parent() ? item->parent() : tree->invisibleRootItem();
                const int at = parent->indexOfChild(item) + (UINT(wParam) == TVGN_NEXT ? 1 : -1);
                result = at >= 0 && at < parent->childCount() ? parent->child(at) : nullptr;
            }
            break;
        default:
            break;
        }
        return reinterpret_cast<LRESULT>(result ? Handle(result) : nullptr);
    }
    case TVM_SELECTITEM: {
        QTreeWidgetItem* item = Item(*extra, reinterpret_cast<HTREEITEM>(lParam));
        if (wParam == TVGN_DROPHILITE) {
            // Null takes the highlight away.
            if (!item && lParam)
                return FALSE;
            ShowDropTarget(*extra, item);
            return TRUE;
        }
        if (wParam != TVGN_CARET)
            return item != nullptr;
        extra->action = TVC_UNKNOWN;
        tree->setCurrentItem(item);
        return TRUE;
    }
    case TVM_GETITEM:
    case TVM_SETITEM: {
        auto* in = reinterpret_cast<TVITEM*>(lParam);
        QTreeWidgetItem* item = in ? Item(*extra, in->hItem) : nullptr;
        if (!item)
            return FALSE;
        if (message == TVM_SETITEM) {
            Apply(*extra, item, *in);
            return TRUE;
        }
        if ((in->mask & TVIF_TEXT) && in->pszText)
            ControlText::CopyOut(ControlText::FromWidget(item->text(0), false), in->pszText, in->cchTextMax);
        if (in->mask & TVIF_PARAM)
            in->lParam = LPARAM(item->data(0, TreeParamRole).toLongLong());
        if (in->mask & TVIF_IMAGE)
            in->iImage = item->data(0, TreeImageRole).toInt();
        if (in->mask & TVIF_SELECTEDIMAGE)
            in->iSelectedImage = item->data(0, TreeSelectedImageRole).toInt();
        if (in->mask & TVIF_CHILDREN)
            in->cChildren = item->childCount() > 0 ||
                            item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
        if (in->mask & TVIF_STATE) {
            UINT bits = 0;
            if (item->isSelected() || tree->currentItem() == item)
                bits |= TVIS_SELECTED;
            if (item->isExpanded())
                bits |= TVIS_EXPANDED;
            if (item == extra->drop)
                bits |= TVIS_DROPHILITED;
            const QVariant check = item->data(0, Qt::CheckStateRole);
            if (check.isValid())
                bits |= (check.toInt() == Qt::Checked ? 2u : 1u) << 12;
            in->state = bits & in->stateMask;
        }
        return TRUE;
    }
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!info)
            return 0;
        QTreeWidgetItem* item = tree->itemAt(tree->viewport()->mapFrom(tree, QPoint(info->pt.x, info->pt.y)));
        info->hItem = item ? Handle(item) : nullptr;
        info->flags = item ? TVHT_ONITEM : TVHT_NOWHERE;
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_ENSUREVISIBLE:
        if (QTreeWidgetItem* item = Item(*extra, reinterpret_cast<HTREEITEM>(lParam))) {
            tree->scrollToItem(item);
            return TRUE;
        }
        return FALSE;
    case TVM_SORTCHILDREN: {
        QTreeWidgetItem* item = reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT() || !lParam
                                    ? tree->invisibleRootItem()
                                    : Item(*extra, reinterpret_cast<HTREEITEM>(lParam));
        if (!item)
            return FALSE;
        item->sortChildren(0, Qt::AscendingOrder);
        return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
        extra->action = TVC_BYMOUSE;
        DefaultProc::DeliverEvent(state, message, wParam, lParam);
        if ((extra = TreeExtraOf(state)))
            extra->action = TVC_UNKNOWN;
        if (message != WM_LBUTTONDOWN) {
            NMHDR header{};
            ControlProcs::NotifyRecord(state, header, message == WM_LBUTTONUP    ? NM_CLICK
                                                      : message == WM_LBUTTONDBLCLK ? NM_DBLCLK
                                                                                    : NM_RCLICK);
        }
        return 0;
    }
    case WM_KEYDOWN:
        extra->action = TVC_BYKEYBOARD;
        DefaultProc::DeliverEvent(state, message, wParam, lParam);
        if ((extra = TreeExtraOf(state)))
            extra->action = TVC_UNKNOWN;
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        handled = false;
        return 0;
    }
}
