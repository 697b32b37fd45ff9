// What combo boxes and list boxes share: item data kept with each item, items drawn and measured
// by the owner (WM_DRAWITEM, WM_MEASUREITEM), sorted insertion and the searches by text. Internal.
#pragma once

#include "platform/ui/windows/UiTypes.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QStyledItemDelegate>

struct WindowState;

namespace ItemControls {

constexpr int DataRole = Qt::UserRole + 1;   // the item's data (DWORD_PTR)
constexpr int HeightRole = Qt::UserRole + 2; // a variable item's measured height

enum class OwnerDraw { None, Fixed, Variable };

// The style bits by which a kind of box asks for owner-drawn items and sorting.
struct BoxStyles {
    UINT controlType; // ODT_COMBOBOX, ODT_LISTBOX
    DWORD ownerDrawFixed;
    DWORD ownerDrawVariable;
    DWORD sort;
    DWORD hasStrings;
};

OwnerDraw OwnerDrawOf(const BoxStyles& kind, DWORD style);
// Owner-drawn items without strings have no text to sort by.
bool Sorted(const BoxStyles& kind, DWORD style);
// The owner of an owner-drawn box learns of each item from first to last that goes.
void DeleteItems(const BoxStyles& kind, WindowState& state, const QAbstractItemModel* model, int first, int last);

// Has the owner draw and measure each item of a list. Over items that the widget draws itself
// (kind None) it keeps the height the program set and leaves the drawing to the box's own
// delegate.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(HWND control, UINT controlType, OwnerDraw kind, QObject* parent,
                      QAbstractItemDelegate* inner = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The height of fixed items (and of every item the widget draws); -1 until measured or set.
    int fixedHeight = -1;
    // Draws one item (row -1: the selection field of a closed combo box) into the painter's rect.
    void DrawItem(QPainter* painter, const QRect& rect, int row, DWORD_PTR data, UINT itemState) const;
    // The height of the item: its own for variable items, else the fixed one; what the owner
    // answers to WM_MEASUREITEM until the program sets one. -1: the widget's own.
    int HeightOf(const QModelIndex& index) const;
    OwnerDraw Kind() const { return m_kind; }

private:
    int Measure(int row, DWORD_PTR data) const;

    HWND m_control;
    UINT m_type;
    OwnerDraw m_kind;
    QAbstractItemDelegate* m_inner;
};

// The height of the box's items (the item of row for variable ones): the owner's or the
// program's once known, else the font's.
int ItemHeight(const QAbstractItemView* view, const QWidget* box, int row);
// Sets the height of the items (of row alone for variable ones), 1 to 255 pixels; over items the
// widget draws, a height keeper is put in front of the view's delegate. False for a height or
// row out of range.
bool SetItemHeight(QAbstractItemView* view, HWND control, UINT controlType, int row, int height);

// Where an item goes in a sorted list (case ignored, as the system's lists compare).
int SortedRow(const QAbstractItemModel* model, const QString& text);
// The first item after start (-1: from the first) that begins with the text, or equals it with
// exact; the search wraps around. -1 when none.
int FindString(const QAbstractItemModel* model, int start, const QString& text, bool exact);

} // namespace ItemControls
