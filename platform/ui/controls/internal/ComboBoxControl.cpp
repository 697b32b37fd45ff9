// Combo boxes: drop lists and drop-down boxes with item data, owner-drawn or not.
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/controls/internal/ControlText.h"
#include "platform/ui/controls/internal/ItemControls.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStylePainter>

using ItemControls::DataRole;
using ItemControls::OwnerDraw;

namespace {

// Tells the parent when the list drops down and closes up.
class ComboWidget : public QComboBox {
public:
    // Keeps the handle and not the WindowState pointer, so each popup call looks the record up
    // afresh and gets null once the table has no entry for it.
    ComboWidget(HWND hwnd, QWidget* parent) : QComboBox(parent), m_hwnd(hwnd) {}

    // The parent hears CBN_DROPDOWN before the base class opens the list, so a handler that fills
    // the box on this notification has its items in place when the list shows.
    void showPopup() override {
        if (WindowState* s = WindowTable::Find(m_hwnd))
            ControlProcs::Notify(*s, CBN_DROPDOWN);
        QComboBox::showPopup();
    }
    // The reverse order of showPopup: the list is closed first, and the parent is told afterwards.
    void hidePopup() override {
        QComboBox::hidePopup();
        if (WindowState* s = WindowTable::Find(m_hwnd))
            ControlProcs::Notify(*s, CBN_CLOSEUP);
    }

private:
    HWND m_hwnd;
};

// The edge above and below the selection field of a closed combo box.
constexpr int kComboFieldEdge = 3;

// The style bits that tell the shared ItemControls helpers how to read a combo box's state.style.
// The entries are positional, so their order has to match the members of BoxStyles.
constexpr ItemControls::BoxStyles kComboStyles{ODT_COMBOBOX, CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE, CBS_SORT,
                                               CBS_HASSTRINGS};

OwnerDraw OwnerDrawOf(DWORD style) {
    return ItemControls::OwnerDrawOf(kComboStyles, style);
}

// Adds one item and returns the row it landed on. A row from 0 to count is used as it stands; any
// other row, such as the -1 of CB_ADDSTRING, lets the style choose the place.
int Insert(WindowState& state, QComboBox* box, int row, LPCTSTR text) {
    // An owner-drawn box that keeps no strings takes the parameter as the item's data word.
    const bool dataOnly = OwnerDrawOf(state.style) != OwnerDraw::None && !(state.style & CBS_HASSTRINGS);
    const QString item = dataOnly ? QString() : ControlText::ToWidget(text, false);
    // Sorting applies only when no usable row was given. An explicit row in a CBS_SORT box is kept
    // even if it breaks the order.
    if (row < 0 || row > box->count())
        row = ItemControls::Sorted(kComboStyles, state.style) ? ItemControls::SortedRow(box->model(), item)
                                                              : box->count();
    // Silences the box's own signals during the insertion, which can change the current index when
    // the list was empty. The model's signals still reach the view.
    const QSignalBlocker block(box);
    box->insertItem(row, item);
    // An item with a string starts with data 0, which CB_GETITEMDATA returns until CB_SETITEMDATA
    // changes it.
    const qulonglong data = dataOnly ? qulonglong(reinterpret_cast<ULONG_PTR>(text)) : 0;
    box->setItemData(row, QVariant::fromValue<qulonglong>(data), DataRole);
    return row;
}

// An owner-drawn box's closed field: its frame by the style, its item by the owner.
bool PaintOwnerDrawn(HWND hwnd, QPaintEvent*) {
    // Installed as the paint hook by CreateComboBox. It returns false, with nothing painted, when
    // the window has no combo box or the box has no owner-draw delegate.
    WindowState* state = WindowTable::Find(hwnd);
    auto* box = state ? qobject_cast<QComboBox*>(state->widget.data()) : nullptr;
    auto* delegate = box ? dynamic_cast<ItemControls::OwnerDrawDelegate*>(box->itemDelegate()) : nullptr;
    if (!delegate)
        return false;
    QStylePainter painter(box);
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // An editable box shows its text in the line edit, a child widget over the field, so the frame
    // is all there is to paint here.
    if (box->isEditable())
        return true;
    // The style works out the field from the same option used for the frame, so the owner's
    // drawing stays clear of the border and the arrow.
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // ODS_COMBOBOXEDIT lets the owner tell the closed field from a row of the dropped list, as
    // both are drawn through the same delegate.
    UINT itemState = ODS_COMBOBOXEDIT;
    if (box->hasFocus())
        itemState |= ODS_SELECTED | ODS_FOCUS;
    if (!box->isEnabled())
        itemState |= ODS_DISABLED;
    // With nothing selected the row is -1. The delegate is still called, with item data 0.
    const int row = box->currentIndex();
    delegate->DrawItem(&painter, field, row, row >= 0 ? DWORD_PTR(box->itemData(row, DataRole).toULongLong()) : 0,
                       itemState);
    return true;
}

} // namespace

QWidget* ControlProcs::CreateComboBox(WindowState& state, QWidget* parent) {
    const HWND hwnd = state.hwnd;
    auto* box = new ComboWidget(hwnd, parent);
    // The two low bits hold one of three values, simple 1, drop-down 2 and drop list 3, so they
    // are compared whole. Testing the drop-down bit alone would also match a drop list.
    const DWORD type = state.style & 0x3;
    box->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    // Stops Qt from adding typed text to the list when Enter is pressed; items come from the
    // program's messages.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFocusPolicy((state.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // Lets the widget receive mouse moves while no button is down.
    box->setMouseTracking(true);
    const OwnerDraw draw = OwnerDrawOf(state.style);
    if (draw != OwnerDraw::None) {
        // PaintOwnerDrawn finds the delegate through the box's itemDelegate, so replacing it later
        // would turn the hook's painting off.
        box->setItemDelegate(new ItemControls::OwnerDrawDelegate(hwnd, ODT_COMBOBOX, draw, box));
        state.paintHook = [hwnd](QPaintEvent* event) { return PaintOwnerDrawn(hwnd, event); };
    }
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so CB_SETCURSEL
    // sends the parent nothing.
    QObject::connect(box, QOverload<int>::of(&QComboBox::activated), box, [hwnd] {
        if (WindowState* s = WindowTable::Find(hwnd)) {
            ControlProcs::Notify(*s, CBN_SELCHANGE);
            // The parent's handler for CBN_SELCHANGE runs inside Notify and may destroy the
            // control, so the record is looked up again before the second notification.
            if ((s = WindowTable::Find(hwnd)))
                ControlProcs::Notify(*s, CBN_SELENDOK);
        }
    });
    // A line edit exists only after setEditable(true), so this has to come after that call; a drop
    // list has none and skips the block.
    if (QLineEdit* edit = box->lineEdit()) {
        // textEdited fires for typing and not for setText, so WM_SETTEXT does not come back to the
        // parent as an edit. The second lookup guards against a handler that destroys the control.
        QObject::connect(edit, &QLineEdit::textEdited, box, [hwnd] {
            if (WindowState* s = WindowTable::Find(hwnd)) {
                ControlProcs::Notify(*s, CBN_EDITUPDATE);
                if ((s = WindowTable::Find(hwnd)))
                    ControlProcs::Notify(*s, CBN_EDITCHANGE);
            }
        });
    }
    return box;
}

int ControlProcs::ComboBoxHeight(WindowState& state, int requested) {
    // The height a program gives a combo box takes in its dropped list; the box itself keeps the
    // height of its field.
    auto* box = qobject_cast<QComboBox*>(state.widget.data());
    if (!box)
        return requested;
    // Any height beyond the field is turned into visible rows. With a field of 24, a font height
    // of 18 and 124 requested, (124 - 24) / (18 + 2) gives 5 rows and the box itself gets 24. A
    // request below the field height is returned unchanged and leaves the row limit alone.
    const int field = box->sizeHint().height();
    if (requested > field) {
        const int rows = std::max(1, (requested - field) / std::max(1, box->fontMetrics().height() + 2));
        box->setMaxVisibleItems(std::max(rows, 1));
    }
    return std::min(requested, field);
}

// Answers the messages listed in the switch. The default branch, or a window without a combo box
// widget, sets handled to false so that Run can go on with the message.
LRESULT ControlProcs::ComboBox(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    auto* box = qobject_cast<QComboBox*>(state.widget.data());
    if (!box) {
        handled = false;
        return 0;
    }
    // Taken before the message acts, so a case that changes the list has to ask the box again for
    // the new count.
    const int count = box->count();
    const auto text = [&](int row) { return ControlText::FromWidget(box->itemText(row), false); };
    switch (message) {
    case CB_ADDSTRING:
        return Insert(state, box, -1, reinterpret_cast<LPCTSTR>(lParam));
    case CB_INSERTSTRING:
        // The end is passed as count and not as -1, because -1 would make Insert sort the item in.
        // In a box of 4 items both -1 and 9 become row 4.
        return Insert(state, box, int(wParam) == -1 ? count : std::min(int(wParam), count),
                      reinterpret_cast<LPCTSTR>(lParam));
    case CB_DELETESTRING: {
        const int row = int(wParam);
        if (row < 0 || row >= count)
            return CB_ERR;
        // Runs while the row still exists, since the helper works from the model's rows; after
        // removeItem the row number would mean another item.
        ItemControls::DeleteItems(kComboStyles, state, box->model(), row, row);
        const QSignalBlocker block(box);
        box->removeItem(row);
        return box->count();
    }
    case CB_RESETCONTENT: {
        ItemControls::DeleteItems(kComboStyles, state, box->model(), 0, count - 1);
        const QSignalBlocker block(box);
        box->clear();
        // Clearing the items does not stand for clearing typed text, so the edit field is emptied
        // explicitly.
        if (QLineEdit* edit = box->lineEdit())
            edit->clear();
        return CB_OKAY;
    }
    case CB_GETCOUNT:
        return count;
    case CB_GETCURSEL:
        return box->currentIndex();
    case CB_SETCURSEL: {
        const int row = int(wParam);
        const QSignalBlocker block(box);
        // A row outside the list, including a deliberate -1, clears the selection and any edit
        // text, and still returns CB_ERR.
        if (row < 0 || row >= count) {
            box->setCurrentIndex(-1);
            if (QLineEdit* edit = box->lineEdit())
                edit->clear();
            return CB_ERR;
        }
        box->setCurrentIndex(row);
        return row;
    }
    case CB_GETLBTEXT:
        if (int(wParam) < 0 || int(wParam) >= count || !lParam)
            return CB_ERR;
        // The caller's buffer holds the text: it asked for the length first.
        return ControlText::CopyOut(text(int(wParam)), reinterpret_cast<char*>(lParam), text(int(wParam)).GetLength() + 1);
    case CB_GETLBTEXTLEN:
        return (int(wParam) < 0 || int(wParam) >= count) ? CB_ERR : text(int(wParam)).GetLength();
    case CB_GETITEMDATA:
        return (int(wParam) < 0 || int(wParam) >= count) ? CB_ERR
                                                           : LRESULT(box->itemData(int(wParam), DataRole).toULongLong());
    case CB_SETITEMDATA:
        if (int(wParam) < 0 || int(wParam) >= count)
            return CB_ERR;
        box->setItemData(int(wParam), QVariant::fromValue<qulonglong>(qulonglong(lParam)), DataRole);
        return CB_OKAY;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        // The two searches share everything but the last argument, which asks for an exact match.
        return ItemControls::FindString(box->model(), int(wParam),
                                        ControlText::ToWidget(reinterpret_cast<LPCTSTR>(lParam), false),
                                        message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        const int row = ItemControls::FindString(box->model(), int(wParam),
                                                 ControlText::ToWidget(reinterpret_cast<LPCTSTR>(lParam), false), false);
        // Without a match the current selection stays as it was.
        if (row < 0)
            return CB_ERR;
        const QSignalBlocker block(box);
        box->setCurrentIndex(row);
        return row;
    }
    // Both calls are virtual and reach ComboWidget, so opening the list by message notifies the
    // parent as a click does.
    case CB_SHOWDROPDOWN:
        if (wParam)
            box->showPopup();
        else
            box->hidePopup();
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return box->view() && box->view()->isVisible();
    case CB_SETITEMHEIGHT:
        if (int(wParam) == -1) {
            // The selection field: the box is as high as the field and its edges.
            if (int(lParam) <= 0 || int(lParam) > 255)
                return CB_ERR;
            // The inverse of CB_GETITEMHEIGHT for row -1: a height of 20 fixes the box at 26, and
            // 26 - 6 reads back as 20.
            box->setFixedHeight(int(lParam) + 2 * kComboFieldEdge);
            return CB_OKAY;
        }
        return ItemControls::SetItemHeight(box->view(), state.hwnd, ODT_COMBOBOX, int(wParam), int(lParam))
                   ? CB_OKAY
                   : CB_ERR;
    case CB_GETITEMHEIGHT:
        if (int(wParam) == -1)
            return std::max(1, box->height() - 2 * kComboFieldEdge);
        return ItemControls::ItemHeight(box->view(), box, int(wParam));
    case CB_LIMITTEXT:
        // A limit of 0 means the largest one, 32767. The comparison is made in WPARAM before the
        // cast to int, so a huge value cannot turn negative.
        if (QLineEdit* edit = box->lineEdit())
            edit->setMaxLength(wParam ? int(std::min<WPARAM>(wParam, 32767)) : 32767);
        return TRUE;
    case CB_GETEDITSEL: {
        QLineEdit* edit = box->lineEdit();
        if (!edit)
            return CB_ERR;
        // Qt reports a selection start of -1 when nothing is selected, so the cursor position
        // serves as both ends.
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = DWORD(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = DWORD(end);
        return MAKELRESULT(WORD(start), WORD(end));
    }
    case CB_SETEDITSEL: {
        QLineEdit* edit = box->lineEdit();
        if (!edit)
            return CB_ERR;
        // The halves are read as signed 16-bit values so that 0xFFFF becomes -1. A start of -1
        // removes the selection, and an end of -1 means the end of the text: start 2, end -1 in 10
        // characters selects 8 from position 2.
        const int start = short(LOWORD(DWORD_PTR(lParam))), end = short(HIWORD(DWORD_PTR(lParam)));
        const int length = int(edit->text().size());
        if (start < 0)
            edit->deselect();
        else
            edit->setSelection(start, (end < 0 ? length : std::min(end, length)) - start);
        return TRUE;
    }
    case CB_SETDROPPEDWIDTH:
        if (box->view())
            box->view()->setMinimumWidth(int(wParam));
        return int(wParam);
    case CB_GETDROPPEDWIDTH:
        // The minimum width alone may be below the box's own, so the larger of the two is
        // reported: 300 set on a box 120 wide gives 300, and 80 gives 120.
        return box->view() ? std::max(box->view()->minimumWidth(), box->width()) : box->width();
    case WM_SETTEXT:
        if (QLineEdit* edit = box->lineEdit()) {
            edit->setText(ControlText::ToWidget(reinterpret_cast<LPCTSTR>(lParam), false));
            return TRUE;
        }
        return CB_ERR;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        // An editable box reports what its field holds, which need not match an item. A drop list
        // reports the selected item, or an empty text when none is selected.
        const CString current = box->lineEdit() ? ControlText::FromWidget(box->lineEdit()->text(), false)
                                : box->currentIndex() >= 0 ? text(box->currentIndex())
                                                           : CString();
        if (message == WM_GETTEXTLENGTH)
            return current.GetLength();
        return ControlText::CopyOut(current, reinterpret_cast<char*>(lParam), int(wParam));
    }
    case WM_GETDLGCODE:
        // Asks the dialog code to leave characters and arrow keys to the box; the selection flag
        // is added only where there is an edit field.
        return DLGC_WANTCHARS | DLGC_WANTARROWS | (box->isEditable() ? DLGC_HASSETSEL : 0);
    default:
        handled = false;
        return 0;
    }
}
