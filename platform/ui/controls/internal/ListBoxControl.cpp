// List boxes: texts with item data, single or multiple selection, owner-drawn or not.
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/controls/internal/ControlText.h"
#include "platform/ui/controls/internal/ItemControls.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QListWidget>

using ItemControls::DataRole;
using ItemControls::OwnerDraw;

namespace {

// Runs list boxes on a QListWidget. CreateListBox turns the style bits into widget modes and
// connects the widget's signals to owner notifications; ListBox answers the LB_ messages against
// the same widget, fetched from state.widget on each call. The widget is the store: an item's text
// is the widget item's text and its data sits under DataRole, so there is no second copy to keep
// in step. Sorting, searching, heights and the owner's news of deletions go through ItemControls.
// Changes of selection by the program raise settingText while they run, and the selection signal
// checks it before notifying.
constexpr ItemControls::BoxStyles kListStyles{ODT_LISTBOX, LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE, LBS_SORT,
                                              LBS_HASSTRINGS};

OwnerDraw ListOwnerDrawOf(DWORD style) {
    return ItemControls::OwnerDrawOf(kListStyles, style);
}

// Decides which family of selection messages applies: without either bit LB_SETSEL, LB_GETSELCOUNT
// and LB_GETSELITEMS answer LB_ERR, and LB_GETCURSEL reports the selected row instead of the
// focused one.
bool Multiple(const WindowState& state) {
    return (state.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

} // namespace

QWidget* ControlProcs::CreateListBox(WindowState& state, QWidget* parent) {
    // The signal handlers below capture this handle, not the state, and look the state up when
    // they run; a window that is gone by then is simply not found.
    const HWND hwnd = state.hwnd;
    auto* list = new QListWidget(parent);
    // The first matching bit wins: LBS_NOSEL over the rest, and extended over multiple when both
    // are set.
    if (state.style & LBS_NOSEL)
        list->setSelectionMode(QAbstractItemView::NoSelection);
    else if (state.style & LBS_EXTENDEDSEL)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (state.style & LBS_MULTIPLESEL)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFocusPolicy((state.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    list->setVerticalScrollBarPolicy((state.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy((state.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setMouseTracking(true);
    const OwnerDraw draw = ListOwnerDrawOf(state.style);
    if (draw != OwnerDraw::None)
        list->setItemDelegate(new ItemControls::OwnerDrawDelegate(hwnd, ODT_LISTBOX, draw, list));
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [hwnd] {
        WindowState* s = WindowTable::Find(hwnd);
        // The program's own selections are not the user's choice.
        if (s && !s->settingText && (s->style & LBS_NOTIFY))
            ControlProcs::Notify(*s, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [hwnd] {
        WindowState* s = WindowTable::Find(hwnd);
        if (s && (s->style & LBS_NOTIFY))
            ControlProcs::Notify(*s, LBN_DBLCLK);
    });
    return list;
}

LRESULT ControlProcs::ListBox(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    auto* list = qobject_cast<QListWidget*>(state.widget.data());
    if (!list) {
        handled = false;
        return 0;
    }
    const int count = list->count();
    // The row is narrowed to int first, so a WPARAM holding -1 fails the lower bound instead of
    // passing as a huge number.
    const auto valid = [&](WPARAM row) { return int(row) >= 0 && int(row) < count; };
    const auto text = [&](int row) { return ControlText::FromWidget(list->item(row)->text(), false); };
    // Selections by the program do not notify.
    struct Quiet {
        WindowState& s;
        // A counter and not a flag, so that nested guards work; the destructor lowers it on
        // whichever return leaves the block. The widget signals selection changes during the call,
        // so the guard must exist before the change is made.
        explicit Quiet(WindowState& st) : s(st) { ++s.settingText; }
        ~Quiet() { --s.settingText; }
    };
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        const QString item = ControlText::ToWidget(reinterpret_cast<LPCTSTR>(lParam), false);
        // LB_INSERTSTRING takes the place it is given even in a sorted box: with 3 items, -1 and
        // 10 both become 3 (the end), while -2 stays negative and is refused below. LB_ADDSTRING
        // appends unless the box sorts.
        int row = count;
        if (message == LB_INSERTSTRING)
            row = int(wParam) == -1 ? count : std::min(int(wParam), count);
        else if (ItemControls::Sorted(kListStyles, state.style))
            row = ItemControls::SortedRow(list->model(), item);
        if (row < 0)
            return LB_ERR;
        Quiet quiet(state);
        auto* entry = new QListWidgetItem(item);
        entry->setData(DataRole, QVariant::fromValue<qulonglong>(0));
        list->insertItem(row, entry);
        return row;
    }
    case LB_DELETESTRING: {
        if (!valid(wParam))
            return LB_ERR;
        // The owner is told first, while the row and its data can still be read from the model.
        ItemControls::DeleteItems(kListStyles, state, list->model(), int(wParam), int(wParam));
        Quiet quiet(state);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete list->takeItem(int(wParam));
        return list->count();
    }
    case LB_RESETCONTENT: {
        // In an empty box this is the range 0 to -1, which holds no row.
        ItemControls::DeleteItems(kListStyles, state, list->model(), 0, count - 1);
        Quiet quiet(state);
        list->clear();
        return 0;
    }
    case LB_GETCOUNT:
        return count;
    case LB_GETCURSEL:
        // With multiple selection the answer is the row with the focus, selected or not. With
        // single selection the focus may rest on an unselected row, so the selection itself is
        // asked.
        if (Multiple(state))
            return list->currentRow();
        return list->selectedItems().isEmpty() ? LB_ERR : list->row(list->selectedItems().front());
    case LB_SETCURSEL: {
        Quiet quiet(state);
        // A row out of range, -1 included, clears the selection and still answers LB_ERR.
        if (!valid(wParam)) {
            list->clearSelection();
            list->setCurrentRow(-1);
            return LB_ERR;
        }
        list->setCurrentRow(int(wParam), QItemSelectionModel::ClearAndSelect);
        return int(wParam);
    }
    case LB_GETSEL:
        return valid(wParam) ? (list->item(int(wParam))->isSelected() ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
        if (!Multiple(state))
            return LB_ERR;
        Quiet quiet(state);
        // Here the row comes in lParam and wParam says whether to select; -1 addresses the whole
        // list.
        if (int(lParam) == -1) {
            for (int row = 0; row < count; ++row)
                list->item(row)->setSelected(wParam != 0);
            return 0;
        }
        if (int(lParam) < 0 || int(lParam) >= count)
            return LB_ERR;
        list->item(int(lParam))->setSelected(wParam != 0);
        return 0;
    }
    case LB_GETSELCOUNT:
        return Multiple(state) ? int(list->selectedItems().size()) : LB_ERR;
    case LB_GETSELITEMS: {
        if (!Multiple(state) || !lParam)
            return LB_ERR;
        int* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        // Stops at the room the caller gave: with rows 1, 3 and 4 selected and wParam 2, it writes
        // 1 and 3 and answers 2.
        for (int row = 0; row < count && n < int(wParam); ++row)
            if (list->item(row)->isSelected())
                out[n++] = row;
        return n;
    }
    case LB_GETTEXT:
        // The size passed is that of the text with its terminator, not of the caller's buffer,
        // which must have been sized by LB_GETTEXTLEN plus one.
        return valid(wParam) ? ControlText::CopyOut(text(int(wParam)), reinterpret_cast<char*>(lParam),
                                                    text(int(wParam)).GetLength() + 1)
                             : LB_ERR;
    case LB_GETTEXTLEN:
        return valid(wParam) ? text(int(wParam)).GetLength() : LB_ERR;
    case LB_GETITEMDATA:
        return valid(wParam) ? LRESULT(list->item(int(wParam))->data(DataRole).toULongLong()) : LB_ERR;
    case LB_SETITEMDATA:
        if (!valid(wParam))
            return LB_ERR;
        list->item(int(wParam))->setData(DataRole, QVariant::fromValue<qulonglong>(qulonglong(lParam)));
        return 0;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return ItemControls::FindString(list->model(), int(wParam),
                                        ControlText::ToWidget(reinterpret_cast<LPCTSTR>(lParam), false),
                                        message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        const int row = ItemControls::FindString(list->model(), int(wParam),
                                                 ControlText::ToWidget(reinterpret_cast<LPCTSTR>(lParam), false), false);
        if (row < 0)
            return LB_ERR;
        Quiet quiet(state);
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        return row;
    }
    case LB_GETTOPINDEX: {
        // One pixel inside the corner of the viewport; a list with nothing there answers row 0.
        const QModelIndex top = list->indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : 0;
    }
    case LB_SETTOPINDEX:
        if (!valid(wParam))
            return LB_ERR;
        list->scrollToItem(list->item(int(wParam)), QAbstractItemView::PositionAtTop);
        return 0;
    case LB_GETITEMRECT: {
        if (!valid(wParam) || !lParam)
            return LB_ERR;
        // The item's rectangle is relative to the viewport and is moved into the widget's
        // coordinates. RECT's right and bottom lie one past the last pixel, hence left plus width
        // and not QRect::right().
        QRect r = list->visualItemRect(list->item(int(wParam)));
        r.translate(list->viewport()->mapTo(list, QPoint(0, 0)));
        *reinterpret_cast<RECT*>(lParam) = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return 0;
    }
    case LB_SETITEMHEIGHT:
        return ItemControls::SetItemHeight(list, state.hwnd, ODT_LISTBOX, int(wParam), int(lParam)) ? 0
                                                                                                    : LB_ERR;
    case LB_GETITEMHEIGHT:
        return ItemControls::ItemHeight(list, list, int(wParam));
    case LB_ITEMFROMPOINT: {
        const QPoint at = list->viewport()->mapFrom(list, QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        const QModelIndex index = list->indexAt(at);
        const bool outside = !index.isValid();
        // Off the items the last row is answered with 1 in the high word: in a list of 5, a point
        // below the items gives row 4 and 1. An empty list gives row 0 and 1.
        const int row = outside ? std::max(0, count - 1) : index.row();
        return MAKELRESULT(WORD(row), WORD(outside ? 1 : 0));
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        handled = false;
        return 0;
    }
}
