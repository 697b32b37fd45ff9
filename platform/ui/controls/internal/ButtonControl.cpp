// Buttons: push buttons, check boxes, radio buttons and group boxes.
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/controls/internal/ControlText.h"
#include "platform/ui/windows/internal/DefaultProc.h"
#include "platform/ui/windows/internal/Icons.h"
#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The type is a number in the low bits of the style, not a set of flags, so it is compared with
// ==. Reading it anew on each use lets BM_SETSTYLE take effect on widgets already made.
DWORD TypeOf(const WindowState& state) {
    return state.style & BS_TYPEMASK;
}

bool IsAuto(DWORD type) {
    return type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

// The radio buttons of a group (from one with WS_GROUP to the next) check one another out.
void CheckOutGroup(WindowState& state) {
    QWidget* parent = state.widget ? state.widget->parentWidget() : nullptr;
    WindowState* owner = parent ? WindowTable::OfWidget(parent) : nullptr;
    if (!owner)
        return;
    const std::vector<WindowState*> siblings = Lifecycle::Children(*owner);
    auto it = std::find(siblings.begin(), siblings.end(), &state);
    if (it == siblings.end())
        return;
    auto first = it;
    // Walks back to the button that opens the group, or to the first child. With children A
    // (WS_GROUP), B, C and D (WS_GROUP), a click on C gives first = A and last = D, so A and B are
    // checked out and D is untouched.
    while (first != siblings.begin() && !((*first)->style & WS_GROUP))
        --first;
    auto last = it + 1;
    while (last != siblings.end() && !((*last)->style & WS_GROUP))
        ++last;
    for (auto s = first; s != last; ++s) {
        // Manual radio buttons and other controls inside the group are skipped; their state is
        // left to the program.
        if (*s == &state || (*s)->cls.kind != WindowKind::Button || TypeOf(**s) != BS_AUTORADIOBUTTON)
            continue;
        if (auto* radio = qobject_cast<QAbstractButton*>((*s)->widget.data())) {
            const QSignalBlocker block(radio);
            radio->setChecked(false);
        }
    }
}

// A check box that toggles only when it is an automatic one.
class CheckWidget : public QCheckBox {
public:
    CheckWidget(WindowState* state, QWidget* parent) : QCheckBox(parent), m_state(state) {}

protected:
    // Qt calls this on a click before it emits clicked, so the parent hears of the click after the
    // toggle. A manual check box keeps its state until a BM_SETCHECK, but the click is still
    // reported.
    void nextCheckState() override {
        if (IsAuto(TypeOf(*m_state)))
            QCheckBox::nextCheckState();
    }
    // The whole window takes the click, not only the box and its text: a wide check box's empty
    // part is still the check box.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    WindowState* m_state;
};

// A check box or radio button with the push-like style: a push button that stays down while it
// is checked, toggled (or, as a radio button, chosen in its group) as its type says. A picture
// may cover the whole face, and the face's pressed look with it, so a checked one is framed in
// the highlight colour too.
class PushLikeWidget : public QPushButton {
public:
    PushLikeWidget(WindowState* state, QWidget* parent) : QPushButton(parent), m_state(state) {
        setCheckable(true);
        // Otherwise Qt would make the button its dialog's default by itself when it gets the
        // focus.
        setAutoDefault(false);
    }

protected:
    void nextCheckState() override {
        const DWORD type = TypeOf(*m_state);
        if (type == BS_AUTORADIOBUTTON) {
            setChecked(true);
            CheckOutGroup(*m_state);
        } else if (type != BS_RADIOBUTTON && IsAuto(type)) {
            // A push button has two states, so an automatic three-state type toggles between
            // checked and unchecked here.
            QPushButton::nextCheckState();
        }
    }
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        if (!isChecked())
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide straddles its line, so the inset of 1 keeps the frame inside: on a face 80
        // wide the lines run at 1 and 79 and the ink reaches from 0 to 80.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    WindowState* m_state;
};

class RadioWidget : public QRadioButton {
public:
    RadioWidget(WindowState* state, QWidget* parent) : QRadioButton(parent), m_state(state) {
        // Qt's own exclusion would join all radio buttons of one parent, whatever their WS_GROUP,
        // and would refuse to uncheck the checked one, which CheckOutGroup needs to do.
        setAutoExclusive(false);
    }

protected:
    void nextCheckState() override {
        if (TypeOf(*m_state) != BS_AUTORADIOBUTTON)
            return;
        setChecked(true);
        CheckOutGroup(*m_state);
    }
    // The whole window takes the click, as for a check box; a push-like or owner-drawn radio is
    // all face anyway.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    WindowState* m_state;
};

// Turns an image handle into an icon at the picture's own size. With no picture the result is a
// null icon and size is left as it was.
QIcon IconOfImage(UINT type, HANDLE image, QSize* size) {
    QImage picture;
    if (type == IMAGE_ICON || type == IMAGE_CURSOR)
        picture = Icons::ToImage(static_cast<HICON>(image));
    else if (CBitmap* bitmap = image ? CBitmap::FromHandle(static_cast<HBITMAP>(image)) : nullptr)
        if (QImage* pixels = BitmapImage(*bitmap))
            picture = *pixels;
    if (picture.isNull())
        return QIcon();
    *size = picture.size();
    return QIcon(QPixmap::fromImage(picture));
}

} // namespace

// Picks the widget by button type; a check box or radio type with BS_PUSHLIKE becomes a
// PushLikeWidget. The widgets given &state read its style at every click, so state must outlive
// them.
QWidget* ControlProcs::CreateButton(WindowState& state, QWidget* parent) {
    const DWORD type = TypeOf(state);
    const HWND hwnd = state.hwnd;
    QAbstractButton* button = nullptr;
    switch (type) {
    case BS_GROUPBOX: {
        auto* group = new QGroupBox(parent);
        // A group box is only a frame: the mouse goes to what lies beneath.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        group->setTitle(ControlText::ToWidget(state.text, false));
        return group;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        if (state.style & BS_PUSHLIKE) {
            button = new PushLikeWidget(&state, parent);
        } else {
            auto* check = new CheckWidget(&state, parent);
            check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
            button = check;
        }
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        if (state.style & BS_PUSHLIKE)
            button = new PushLikeWidget(&state, parent);
        else
            button = new RadioWidget(&state, parent);
        break;
    default: {
        auto* push = new QPushButton(parent);
        push->setAutoDefault(false);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        button = push;
        break;
    }
    }
    button->setText(ControlText::ToWidget(state.text, false));
    // Without WS_TABSTOP a click still gives the focus, but Tab passes the button by.
    button->setFocusPolicy((state.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    button->setMouseTracking(true);
    // The handler keeps the window handle, not the state, and looks it up at each click, so a
    // click for a window that has left the table is dropped. setChecked does not emit clicked, so
    // checks made by the program send no BN_CLICKED.
    QObject::connect(button, &QAbstractButton::clicked, button, [hwnd] {
        if (WindowState* s = WindowTable::Find(hwnd))
            ControlProcs::Notify(*s, BN_CLICKED);
    });
    return button;
}

// Answers the messages sent to a button window. handled starts true and turns false in the default
// case, which tells the caller that nothing was done here. For a group box button is null, and for
// the other types group is null, so the cases test before use.
LRESULT ControlProcs::Button(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    auto* button = qobject_cast<QAbstractButton*>(state.widget.data());
    auto* group = qobject_cast<QGroupBox*>(state.widget.data());
    const DWORD type = TypeOf(state);
    switch (message) {
    case BM_GETCHECK:
        // isChecked is also true for a partly checked box, so that state is tested first.
        if (auto* check = qobject_cast<QCheckBox*>(button))
            return check->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                               : check->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        if (auto* check = qobject_cast<QCheckBox*>(button)) {
            const QSignalBlocker block(check);
            check->setCheckState(wParam == BST_INDETERMINATE ? Qt::PartiallyChecked
                                 : wParam                    ? Qt::Checked
                                                             : Qt::Unchecked);
        } else if (button && button->isCheckable()) {
            const QSignalBlocker block(button);
            // A push-like button has no third look: BST_INDETERMINATE shows as checked.
            button->setChecked(wParam != 0);
        }
        return 0;
    case BM_GETSTATE: {
        // The check state forms the low bits and flags are added to it: checked 1, pushed 4 and
        // focus 8 make 13.
        LRESULT result = LRESULT(ControlProcs::Button(state, BM_GETCHECK, 0, 0, handled));
        if (button && button->isDown())
            result |= BST_PUSHED;
        if (state.widget && state.widget->hasFocus())
            result |= BST_FOCUS;
        return result;
    }
    case BM_SETSTATE:
        if (button)
            button->setDown(wParam != 0);
        return 0;
    case BM_CLICK:
        if (button && button->isEnabled())
            button->click();
        return 0;
    case BM_SETSTYLE:
        // The low word with the BS_ bits is replaced and the high word with the WS_ bits stays:
        // 0x50010000 with wParam 1 becomes 0x50010001.
        state.style = (state.style & ~0xFFFFu) | DWORD(wParam & 0xFFFF);
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setDefault(TypeOf(state) == BS_DEFPUSHBUTTON);
        if (lParam && state.widget)
            state.widget->update();
        return 0;
    case BM_SETIMAGE: {
        // Bitmaps have one slot, icons and cursors share the other, so setting a bitmap does not
        // forget the icon's handle. The old handle of the slot goes back to the caller and is not
        // deleted here.
        const int slot = wParam == IMAGE_BITMAP ? 0 : 1;
        HANDLE old = state.images[slot];
        state.images[slot] = reinterpret_cast<HANDLE>(lParam);
        if (button) {
            QSize size;
            const QIcon icon = IconOfImage(UINT(wParam), state.images[slot], &size);
            button->setIcon(icon);
            if (!icon.isNull())
                button->setIconSize(size);
            // A picture button shows its picture in place of its text.
            if (state.style & (BS_ICON | BS_BITMAP))
                button->setText(icon.isNull() ? ControlText::ToWidget(state.text, false) : QString());
        }
        return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(state.images[wParam == IMAGE_BITMAP ? 0 : 1]);
    // The text is stored even while a picture hides it, so BM_SETIMAGE can show it again once the
    // picture goes. A null pointer counts as an empty text.
    case WM_SETTEXT:
        state.text = reinterpret_cast<LPCTSTR>(lParam) ? reinterpret_cast<LPCTSTR>(lParam) : "";
        if (group)
            group->setTitle(ControlText::ToWidget(state.text, false));
        else if (button && !((state.style & (BS_ICON | BS_BITMAP)) && !button->icon().isNull()))
            button->setText(ControlText::ToWidget(state.text, false));
        return TRUE;
    case WM_GETTEXT:
        // The stored text is returned, not the widget's, which has been through ToWidget and may
        // be blank behind a picture.
        return ControlText::CopyOut(state.text, reinterpret_cast<char*>(lParam), int(wParam));
    case WM_GETTEXTLENGTH:
        return state.text.GetLength();
    case WM_GETDLGCODE:
        // Tells a dialog how to treat the button: the DEFPUSHBUTTON and UNDEFPUSHBUTTON codes mark
        // those that can hold or take over the default role.
        switch (type) {
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
        }
    case WM_LBUTTONDBLCLK:
        // The event is delivered before the parent hears of the double click; without BS_NOTIFY,
        // types outside the test below report none.
        DefaultProc::DeliverEvent(state, message, wParam, lParam);
        if ((state.style & BS_NOTIFY) || type == BS_OWNERDRAW || type == BS_RADIOBUTTON ||
            type == BS_AUTORADIOBUTTON)
            Notify(state, BN_DOUBLECLICKED);
        return 0;
    default:
        handled = false;
        return 0;
    }
}
