/*
 * Lets a box's parent window measure and paint the items of a Qt view through the owner-draw
 * messages, and gives the boxes their item heights, sorted insertion and text search. Layout runs
 * from sizeHint to HeightOf, which asks the parent by WM_MEASUREITEM only while no height is
 * known, and keeps the answer in the model for variable items or in the delegate for fixed ones.
 * SetItemHeight writes to the same two places, so a height that was set takes the place of a
 * measured one. Painting runs from paint to DrawItem, where the parent draws into an image that is
 * then copied to the view.
 */
#include "platform/ui/controls/internal/ItemControls.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QPainter>

namespace ItemControls {

namespace {

// The parent is found through the widgets, not the stored styles. Null when the control is no
// longer in the table or its widget has no parent; the callers then do without the parent's
// answer.
WindowState* OwnerOf(HWND control) {
    WindowState* state = WindowTable::Find(control);
    QWidget* parent = state && state->widget ? state->widget->parentWidget() : nullptr;
    return parent ? WindowTable::OfWidget(parent) : nullptr;
}

} // namespace

OwnerDrawDelegate::OwnerDrawDelegate(HWND control, UINT controlType, OwnerDraw kind, QObject* parent,
                                     QAbstractItemDelegate* inner)
    : QStyledItemDelegate(parent), m_control(control), m_type(controlType), m_kind(kind), m_inner(inner) {}

int OwnerDrawDelegate::Measure(int row, DWORD_PTR data) const {
    WindowState* state = WindowTable::Find(m_control);
    WindowState* owner = OwnerOf(m_control);
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = m_type;
    measure.CtlID = state ? state->id : 0;
    measure.itemID = UINT(row);
    // Filled in before the call, so a parent that leaves the height alone, or a missing parent,
    // gives the font's height plus 2: 18 for a font 16 high.
    measure.itemHeight = UINT(QFontMetrics(state && state->widget ? state->widget->font() : QApplication::font()).height() + 2);
    measure.itemData = data;
    if (owner)
        Dispatch::Call(*owner, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    // A parent that answers zero still gets a row one pixel high.
    return int(std::max<UINT>(measure.itemHeight, 1));
}

// A negative result means that no height is known, and the callers then keep their own default.
int OwnerDrawDelegate::HeightOf(const QModelIndex& index) const {
    if (m_kind == OwnerDraw::Variable) {
        if (!index.isValid())
            return -1;
        QVariant height = index.data(HeightRole);
        if (!height.isValid()) {
            const int measured = Measure(index.row(), DWORD_PTR(index.data(DataRole).toULongLong()));
            // The index gives only a const model, but the height belongs with its row, so that it
            // moves and goes with the item and the parent is not asked again at each layout.
            const_cast<QAbstractItemModel*>(index.model())->setData(index, measured, HeightRole);
            height = measured;
        }
        return height.toInt();
    }
    // Fixed items are measured once, as the box is first asked about them.
    if (m_kind == OwnerDraw::Fixed && fixedHeight < 0)
        const_cast<OwnerDrawDelegate*>(this)->fixedHeight = Measure(0, 0);
    return fixedHeight;
}

// The width stays that of the inner or the standard delegate; only the height is replaced, and
// only when one is known.
QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = m_inner ? m_inner->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
    const int height = HeightOf(index);
    if (height >= 0)
        size.setHeight(height);
    return size;
}

void OwnerDrawDelegate::DrawItem(QPainter* painter, const QRect& rect, int row, DWORD_PTR data, UINT itemState) const {
    WindowState* state = WindowTable::Find(m_control);
    WindowState* owner = OwnerOf(m_control);
    if (!state || !owner || rect.isEmpty())
        return;
    // The parent draws in coordinates that start at 0,0, not at the row's place. A row 120 by 18
    // at y 40 gets the rectangle 0,0,120,18, and the finished image is put at y 40. The fill gives
    // a defined background to whatever the parent leaves unpainted.
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(QApplication::palette().color(QPalette::Base));
    HDC dc = CreateImageDC(&image);
    DRAWITEMSTRUCT item{};
    item.CtlType = m_type;
    item.CtlID = state->id;
    item.itemID = UINT(row);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = itemState;
    item.hwndItem = m_control;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, rect.width(), rect.height()};
    item.itemData = data;
    Dispatch::Call(*owner, WM_DRAWITEM, state->id, reinterpret_cast<LPARAM>(&item));
    // The device context draws on the image, so it is ended before the image is copied to the
    // view.
    DeleteDC(dc);
    painter->drawImage(rect.topLeft(), image);
}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // This kind is the delegate that SetItemHeight puts in front of another: it changes heights
    // and leaves the drawing to the inner one.
    if (m_kind == OwnerDraw::None) {
        if (m_inner)
            m_inner->paint(painter, option, index);
        else
            QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    UINT itemState = 0;
    if (option.state & QStyle::State_Selected)
        itemState |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus)
        itemState |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled))
        itemState |= ODS_DISABLED;
    DrawItem(painter, option.rect, index.row(), DWORD_PTR(index.data(DataRole).toULongLong()), itemState);
}

OwnerDraw OwnerDrawOf(const BoxStyles& kind, DWORD style) {
    // Variable is tested first, so a style with both bits counts as variable.
    if (style & kind.ownerDrawVariable)
        return OwnerDraw::Variable;
    if (style & kind.ownerDrawFixed)
        return OwnerDraw::Fixed;
    return OwnerDraw::None;
}

// Owner-drawn items without strings have no text to compare, so the sort style has no effect on
// them.
bool Sorted(const BoxStyles& kind, DWORD style) {
    return (style & kind.sort) && (OwnerDrawOf(kind, style) == OwnerDraw::None || (style & kind.hasStrings));
}

// Reads each item's data from the model, so it has to be called while the rows are still there.
// Both ends are included, and a last before first sends nothing.
void DeleteItems(const BoxStyles& kind, WindowState& state, const QAbstractItemModel* model, int first, int last) {
    if (OwnerDrawOf(kind, state.style) == OwnerDraw::None)
        return;
    QWidget* parent = state.widget->parentWidget();
    WindowState* owner = parent ? WindowTable::OfWidget(parent) : nullptr;
    for (int row = first; row <= last && owner; ++row) {
        DELETEITEMSTRUCT item{kind.controlType, state.id, UINT(row), state.hwnd,
                              ULONG_PTR(model->index(row, 0).data(DataRole).toULongLong())};
        Dispatch::Call(*owner, WM_DELETEITEM, state.id, reinterpret_cast<LPARAM>(&item));
    }
}

int ItemHeight(const QAbstractItemView* view, const QWidget* box, int row) {
    if (const auto* keeper = dynamic_cast<const OwnerDrawDelegate*>(view ? view->itemDelegate() : nullptr)) {
        const QAbstractItemModel* model = view->model();
        // A row outside the model becomes an invalid index: variable items then fall back to the
        // font's height, while a fixed height is answered regardless of the row.
        const QModelIndex index =
            model && row >= 0 && row < model->rowCount() ? model->index(row, 0) : QModelIndex();
        const int height = keeper->HeightOf(index);
        if (height >= 0)
            return height;
    }
    return box->fontMetrics().height() + 2;
}

bool SetItemHeight(QAbstractItemView* view, HWND control, UINT controlType, int row, int height) {
    // Only heights from 1 to 255 are taken; anything else changes nothing.
    if (!view || height <= 0 || height > 255)
        return false;
    auto* keeper = dynamic_cast<OwnerDrawDelegate*>(view->itemDelegate());
    if (!keeper) {
        // The view's own delegate keeps drawing; the keeper answers the height in front of it.
        keeper = new OwnerDrawDelegate(control, controlType, OwnerDraw::None, view, view->itemDelegate());
        // The view does not delete the delegate it had, so the inner pointer stays usable.
        view->setItemDelegate(keeper);
    }
    // Variable items need an existing row to hold the height. Otherwise the row is ignored and the
    // one height applies to the whole box.
    if (keeper->Kind() == OwnerDraw::Variable) {
        QAbstractItemModel* model = view->model();
        if (!model || row < 0 || row >= model->rowCount())
            return false;
        model->setData(model->index(row, 0), height, HeightRole);
    } else {
        keeper->fixedHeight = height;
    }
    // The view has laid out its rows with the old size hints, so it must lay them out again before
    // it repaints.
    view->doItemsLayout();
    view->viewport()->update();
    return true;
}

// A binary search for the place to insert, which needs rows already sorted without regard to case.
// Equal texts go before the new one: for "B" among "a", "b", "b", "c" the range 0 to 4 narrows to
// 3, behind both. An empty model gives 0.
int SortedRow(const QAbstractItemModel* model, const QString& text) {
    int low = 0, high = model->rowCount();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (QString::compare(model->index(mid, 0).data().toString(), text, Qt::CaseInsensitive) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

int FindString(const QAbstractItemModel* model, int start, const QString& text, bool exact) {
    const int count = model->rowCount();
    if (count == 0)
        return -1;
    // The search begins after start and wraps round, so start itself comes last: with 5 rows and
    // start 3 the order is 4, 0, 1, 2, 3. A start outside the rows, such as -1, begins at row 0.
    const int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int step = 0; step < count; ++step) {
        const int row = (first + step) % count;
        const QString item = model->index(row, 0).data().toString();
        // An empty text is a prefix of every item, so without exact the first row looked at
        // matches.
        const bool match = exact ? QString::compare(item, text, Qt::CaseInsensitive) == 0
                                 : item.startsWith(text, Qt::CaseInsensitive);
        if (match)
            return row;
    }
    return -1;
}

} // namespace ItemControls
