// The controls of a position in a range: trackbars (sliders), up-down (spin) controls and
// progress bars.
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/controls/internal/ControlText.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/windows/internal/Text.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QSlider>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// Goes by way of the Qt parent widget, so the answer is null for a control with no widget, for a
// top-level one, and for a parent widget that has no entry in the window table. Callers take null
// to mean that nobody is there to be told.
WindowState* ParentOf(const WindowState& state) {
    QWidget* parent = state.widget ? state.widget->parentWidget() : nullptr;
    return parent ? WindowTable::OfWidget(parent) : nullptr;
}

// ---- trackbars ----

void SliderScroll(HWND hwnd, UINT code, int pos) {
    // The window is looked up by handle on each call, because the Qt signals that lead here hold
    // only the handle. If the slider's window is gone, nothing is sent.
    WindowState* state = WindowTable::Find(hwnd);
    WindowState* parent = state ? ParentOf(*state) : nullptr;
    if (!parent)
        return;
    // The orientation picks the message, and the handle in lParam lets the parent tell this
    // control's scrolling from that of its other controls. The high word holds only 16 bits of the
    // position.
    const UINT message = (state->style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    Dispatch::NoteActivity();
    Dispatch::Call(*parent, message, MAKEWPARAM(WORD(code), WORD(short(pos))), reinterpret_cast<LPARAM>(hwnd));
}

// ---- up-down controls ----

struct SpinExtra : WindowState::Extra {
    int lower = 100; // the control's own default range runs from 100 down to 0
    int upper = 0;
    int pos = 0;
    int base = 10;
    HWND buddy = nullptr;
    // The event filter is a child of the spin widget and may be deleted along with it. The
    // QPointer then turns null, so a later SetBuddy doesn't delete it twice.
    QPointer<QObject> buddyWatch;
    // Steps by one however long an arrow is held, until the program gives accelerations.
    std::vector<UDACCEL> accels{UDACCEL{0, 1}};
};

// Creates the extra on first use. The cast is unchecked, so call this only with the state of an
// up-down control; another control's extra would be read as a SpinExtra.
SpinExtra& SpinOf(WindowState& state) {
    if (!state.extra)
        state.extra = std::make_unique<SpinExtra>();
    return static_cast<SpinExtra&>(*state.extra);
}

QString PositionText(const WindowState& state, int pos, int base) {
    // Hexadecimal returns before the grouping, so it never gets commas. The prefix is added after
    // upper-casing and keeps its small x: 255 gives 0xFF.
    if (base == 16)
        return QStringLiteral("0x") + QString::number(pos, 16).toUpper();
    QString text = QString::number(pos);
    if (!(state.style & UDS_NOTHOUSANDS)) {
        // The sign is set aside while grouping; otherwise -123 would come out as "-,123".
        const bool negative = pos < 0;
        QString digits = negative ? text.mid(1) : text;
        // Works from the right so that the places still to come don't shift: 1234567 gets a comma
        // at 4, then at 1, and becomes 1,234,567.
        for (int i = int(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(i, QLatin1Char(','));
        text = negative ? QLatin1Char('-') + digits : digits;
    }
    return text;
}

void ShowInBuddy(WindowState& state) {
    SpinExtra& spin = SpinOf(state);
    // Without UDS_SETBUDDYINT the buddy's text belongs to the program and is neither written here
    // nor read in ReadBuddy.
    if (!(state.style & UDS_SETBUDDYINT))
        return;
    if (CWnd* buddy = CWnd::FromHandle(spin.buddy))
        buddy->SetWindowText(FromQString(PositionText(state, spin.pos, spin.base)));
}

// The buddy's text, read as the position when it is a number.
bool ReadBuddy(WindowState& state) {
    SpinExtra& spin = SpinOf(state);
    CWnd* buddy = CWnd::FromHandle(spin.buddy);
    // With no buddy to read, the stored position is the true one, so this counts as success. False
    // is kept for text that isn't a number.
    if (!buddy || !(state.style & UDS_SETBUDDYINT))
        return true;
    CString text;
    buddy->GetWindowText(text);
    QString digits = ToQString(text).trimmed();
    // Undoes the grouping done by PositionText, since toInt would reject the commas. In base 16,
    // toInt accepts the 0x prefix itself.
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const int value = spin.base == 16 ? digits.toInt(&ok, 16) : digits.toInt(&ok, 10);
    // Empty or unreadable text leaves the last good position in place.
    if (!ok)
        return false;
    spin.pos = value;
    return true;
}

// One step up (+1) or down (-1): the parent may refuse it; the position keeps within the range
// (or wraps round); the buddy shows it; the parent hears of it as scrolling.
void Step(HWND hwnd, int direction, qint64 heldMs = 0) {
    WindowState* state = WindowTable::Find(hwnd);
    if (!state)
        return;
    SpinExtra& spin = SpinOf(*state);
    // The user may have typed since the last step, so the step starts from what the buddy shows.
    // If that isn't a number, it starts from the stored position.
    ReadBuddy(*state);
    // "Up" moves towards the upper end of the range, wherever that lies.
    const int increment = ControlProcs::SpinIncrement(spin.accels, heldMs);
    NMUPDOWN change{};
    change.iPos = spin.pos;
    // With the default range of 100 down to 0, a step up from 50 gives iDelta -1 and leads to 49,
    // nearer the upper end 0.
    change.iDelta = spin.lower <= spin.upper ? direction * increment : -direction * increment;
    if (ControlProcs::NotifyRecord(*state, change.hdr, UDN_DELTAPOS) != 0)
        return;
    // The parent's handler ran during the notification and may have destroyed the control, so the
    // pointer from before the call isn't relied on.
    if (!(state = WindowTable::Find(hwnd)))
        return;
    const int low = std::min(spin.lower, spin.upper), high = std::max(spin.lower, spin.upper);
    // iDelta is read back from the record, so a handler that changed it decides the size of the
    // step. The sum is taken in long long, as two ints could overflow before the range check.
    long long next = 0LL + spin.pos + change.iDelta;
    if (next < low)
        next = (state->style & UDS_WRAP) ? high : low;
    else if (next > high)
        next = (state->style & UDS_WRAP) ? low : high;
    spin.pos = int(next);
    // The buddy is updated before the parent hears of the step, so a handler that reads the buddy
    // finds the new number.
    ShowInBuddy(*state);
    if (WindowState* parent = ParentOf(*state)) {
        const UINT message = (state->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        Dispatch::Call(*parent, message, MAKEWPARAM(SB_THUMBPOSITION, WORD(short(spin.pos))),
                       reinterpret_cast<LPARAM>(hwnd));
    }
}

// Two arrow buttons; held down, they repeat.
class SpinWidget : public QWidget {
public:
    SpinWidget(HWND hwnd, QWidget* parent) : QWidget(parent), m_hwnd(hwnd) {
        m_repeat.setSingleShot(false);
        QObject::connect(&m_repeat, &QTimer::timeout, this, [this] {
            // The first timeout comes 400 ms after the press, as set in mousePressEvent; from then
            // on the interval is 50 ms. The time held goes to Step, which picks the acceleration
            // from it.
            m_repeat.setInterval(50);
            Step(m_hwnd, m_direction, m_held.elapsed());
        });
        // Clicking an arrow leaves the focus where it was, for instance in the buddy being edited.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    bool Horizontal() const {
        WindowState* state = WindowTable::Find(m_hwnd);
        return state && (state->style & UDS_HORZ);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const bool horizontal = Horizontal();
        for (int half = 0; half < 2; ++half) {
            QStyleOption option;
            option.initFrom(this);
            option.rect = horizontal ? QRect(half * width() / 2, 0, width() / 2, height())
                                     : QRect(0, half * height() / 2, width(), height() / 2);
            // Left is down and right is up; top is up and bottom is down. mousePressEvent maps the
            // halves in the same way, and the two must agree or the wrong button would look
            // pressed.
            const int direction = horizontal ? (half == 0 ? -1 : 1) : (half == 0 ? 1 : -1);
            // m_direction keeps its value after release, so the running timer is what tells
            // whether a button is held now.
            option.state |= (m_direction == direction && m_repeat.isActive()) ? QStyle::State_Sunken : QStyle::State_Raised;
            style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
            const QStyle::PrimitiveElement arrow =
                horizontal ? (half == 0 ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight)
                           : (half == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown);
            style()->drawPrimitive(arrow, &option, &painter, this);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint at = event->position().toPoint();
        m_direction = Horizontal() ? (at.x() < width() / 2 ? -1 : 1) : (at.y() < height() / 2 ? 1 : -1);
        // Set anew on every press, because the last hold may have left the interval at 50 ms.
        m_repeat.setInterval(400);
        m_repeat.start();
        m_held.start();
        update();
        // The first step is taken at once, with a held time of 0. It comes last because it runs
        // the parent's handlers, which then find the timer and the clock already started.
        Step(m_hwnd, m_direction);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        // Only a press of the left button starts the timer, so a release without one sends no
        // SB_ENDSCROLL.
        if (!m_repeat.isActive())
            return;
        m_repeat.stop();
        update();
        if (WindowState* state = WindowTable::Find(m_hwnd))
            if (WindowState* parent = ParentOf(*state))
                Dispatch::Call(*parent, (state->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                               MAKEWPARAM(SB_ENDSCROLL, WORD(short(SpinOf(*state).pos))), reinterpret_cast<LPARAM>(m_hwnd));
    }

private:
    HWND m_hwnd;
    QTimer m_repeat;
    QElapsedTimer m_held;
    int m_direction = 0;
};

// The buddy's arrow keys step the control (UDS_ARROWKEYS).
class BuddyKeys : public QObject {
public:
    explicit BuddyKeys(HWND spin) : m_spin(spin) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        // Keys pass no held time, so a repeating key steps by what the acceleration list gives for
        // 0 ms.
        Step(m_spin, key == Qt::Key_Up ? 1 : -1);
        // The key is swallowed here and the buddy never sees it, so Up and Down don't also act in
        // the buddy itself.
        return true;
    }

private:
    HWND m_spin;
};

// Replaces the buddy and returns the former one. A null or unknown handle still detaches the old
// buddy; only the key filter and the alignment are left out.
HWND SetBuddy(WindowState& state, HWND buddy) {
    SpinExtra& spin = SpinOf(state);
    const HWND old = spin.buddy;
    // Deleting a filter object also removes it from the widget it watched, so the old buddy's
    // arrow keys stop stepping this control.
    delete spin.buddyWatch;
    spin.buddyWatch = nullptr;
    spin.buddy = buddy;
    WindowState* buddyState = WindowTable::Find(buddy);
    if (!buddyState || !buddyState->widget)
        return old;
    if (state.style & UDS_ARROWKEYS) {
        spin.buddyWatch = new BuddyKeys(state.hwnd);
        // Owned by the spin widget, so the buddy's keys are no longer caught once the control's
        // widget is gone.
        spin.buddyWatch->setParent(state.widget);
        buddyState->widget->installEventFilter(spin.buddyWatch);
    }
    // Aligned to a side of the buddy, which gives up that much of its width.
    if (state.style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
        // Both geometries are in parent coordinates, so the arithmetic holds only if the control
        // and its buddy share a parent.
        QRect b = buddyState->widget->geometry();
        const int width = state.widget->width();
        if (state.style & UDS_ALIGNRIGHT) {
            b.setWidth(std::max(b.width() - width, 1));
            // QRect's right() is the last column inside, hence the + 1. A buddy at 10 and 100 wide
            // with a control 16 wide shrinks to 84, ends at 93, and the control starts at 94.
            state.widget->setGeometry(b.right() + 1, b.top(), width, b.height());
        } else {
            state.widget->setGeometry(b.left(), b.top(), width, b.height());
            // setLeft keeps the right edge where it is, so the buddy becomes narrower instead of
            // moving.
            b.setLeft(b.left() + width);
        }
        buddyState->widget->setGeometry(b);
    }
    return old;
}

// ---- progress bars ----

struct ProgressExtra : WindowState::Extra {
    int step = 10;
};

} // namespace

QWidget* ControlProcs::CreateSlider(WindowState& state, QWidget* parent) {
    const HWND hwnd = state.hwnd;
    auto* slider = new QSlider((state.style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    // A vertical trackbar has its minimum at the top.
    slider->setInvertedAppearance(state.style & TBS_VERT);
    // Goes together with the inverted appearance: keys and wheel turn round as well, so they agree
    // with a minimum at the top.
    slider->setInvertedControls(state.style & TBS_VERT);
    slider->setRange(0, 100);
    slider->setPageStep(20);
    slider->setSingleStep(1);
    // The tests run in order of precedence: TBS_NOTICKS wins over TBS_BOTH, and that over TBS_TOP.
    // Ticks below are what remains.
    if (state.style & TBS_NOTICKS)
        slider->setTickPosition(QSlider::NoTicks);
    else if (state.style & TBS_BOTH)
        slider->setTickPosition(QSlider::TicksBothSides);
    else if (state.style & TBS_TOP)
        slider->setTickPosition(QSlider::TicksAbove);
    else
        slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval((state.style & TBS_AUTOTICKS) ? 1 : 0);
    slider->setFocusPolicy((state.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    slider->setMouseTracking(true);
    // The trackbar moves itself, then tells its parent; the thumb ends with TB_THUMBPOSITION and
    // every move with TB_ENDTRACK.
    QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [hwnd, slider](int action) {
        UINT code;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            code = TB_LINEDOWN;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            code = TB_LINEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = TB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = TB_PAGEUP;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = TB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = TB_BOTTOM;
            break;
        // A drag arrives here as SliderMove and is left out, since sliderMoved reports it below;
        // handling it here too would tell the parent twice.
        default:
            return;
        }
        {
            const QSignalBlocker block(slider);
            // Qt raises actionTriggered when the slider position has moved but value() has not.
            // After a page step of 20 from 40, the position is 60 and the value still 40. Bringing
            // the value up first lets a parent that asks with TBM_GETPOS get 60.
            slider->setValue(slider->sliderPosition());
        }
        SliderScroll(hwnd, code, slider->value());
        SliderScroll(hwnd, TB_ENDTRACK, slider->value());
    });
    QObject::connect(slider, &QAbstractSlider::sliderMoved, slider, [hwnd](int pos) { SliderScroll(hwnd, TB_THUMBTRACK, pos); });
    QObject::connect(slider, &QAbstractSlider::sliderReleased, slider, [hwnd, slider] {
        SliderScroll(hwnd, TB_THUMBPOSITION, slider->value());
        SliderScroll(hwnd, TB_ENDTRACK, slider->value());
    });
    return slider;
}

// Answers the trackbar messages straight from the QSlider, which holds all the state. With handled
// set to false, the result 0 means nothing and the message is still to be dealt with.
LRESULT ControlProcs::Slider(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    auto* slider = qobject_cast<QSlider*>(state.widget.data());
    if (!slider) {
        handled = false;
        return 0;
    }
    // Changes made by message must not come back as scrolling: setting the value during a drag
    // would otherwise emit sliderMoved and send the parent TB_THUMBTRACK.
    const QSignalBlocker block(slider);
    switch (message) {
    case TBM_GETPOS:
        return slider->value();
    case TBM_SETPOS:
        // QSlider itself bounds the value to its range, so no clamp is needed here.
        slider->setValue(int(lParam));
        return 0;
    case TBM_SETRANGE:
        // The minimum is in the low word and the maximum in the high word. Both go through short
        // so that negative ends survive: 0xFFF6 is read as -10.
        slider->setRange(short(LOWORD(DWORD_PTR(lParam))), short(HIWORD(DWORD_PTR(lParam))));
        return 0;
    case TBM_SETRANGEMIN:
        slider->setMinimum(int(lParam));
        return 0;
    case TBM_SETRANGEMAX:
        slider->setMaximum(int(lParam));
        return 0;
    case TBM_GETRANGEMIN:
        return slider->minimum();
    case TBM_GETRANGEMAX:
        return slider->maximum();
    case TBM_SETTICFREQ:
        slider->setTickInterval(int(wParam));
        return 0;
    case TBM_SETTIC:
        // Ticks come at a regular interval only.
        return TRUE;
    case TBM_CLEARTICS:
        slider->setTickInterval(0);
        return 0;
    case TBM_SETPAGESIZE: {
        const int old = slider->pageStep();
        slider->setPageStep(int(lParam));
        return old;
    }
    case TBM_GETPAGESIZE:
        return slider->pageStep();
    case TBM_SETLINESIZE: {
        const int old = slider->singleStep();
        slider->setSingleStep(int(lParam));
        return old;
    }
    case TBM_GETLINESIZE:
        return slider->singleStep();
    case WM_GETDLGCODE:
        // Tells a dialog to leave the arrow keys to the trackbar instead of moving the focus with
        // them.
        return DLGC_WANTARROWS;
    default:
        handled = false;
        return 0;
    }
}

int ControlProcs::SpinIncrement(const std::vector<UDACCEL>& accels, qint64 heldMs) {
    // The last entry whose time has come counts; the list is meant in rising order of seconds.
    UINT increment = accels.empty() ? 1 : accels.front().nInc;
    // With entries of 0 s by 1, 2 s by 5 and 5 s by 20, a hold of 2400 ms gives 5. The loop
    // doesn't stop at the first match, so in an unsorted list the last matching entry wins.
    for (const UDACCEL& accel : accels)
        if (qint64(accel.nSec) * 1000 <= heldMs)
            increment = accel.nInc;
    // An increment of 0 in the program's list would leave the arrows dead, so at least 1 is used.
    // The upper bound keeps the conversion to int in range.
    return int(std::clamp<UINT>(increment, 1, UD_MAXVAL));
}

QWidget* ControlProcs::CreateSpin(WindowState& state, QWidget* parent) {
    auto* spin = new SpinWidget(state.hwnd, parent);
    SpinOf(state);
    return spin;
}

// Needs the control to be among its parent's children already, as the buddy is found by its place
// just before it. A first child has none before it and stays without a buddy.
void ControlProcs::SpinCreated(WindowState& state) {
    // The window made just before, in the same parent, is the buddy of an automatic one.
    if (!(state.style & UDS_AUTOBUDDY))
        return;
    WindowState* parent = ParentOf(state);
    if (!parent)
        return;
    const std::vector<WindowState*> siblings = Lifecycle::Children(*parent);
    auto it = std::find(siblings.begin(), siblings.end(), &state);
    if (it != siblings.end() && it != siblings.begin()) {
        SetBuddy(state, (*(it - 1))->hwnd);
        // With UDS_SETBUDDYINT, this replaces the buddy's text with the position at once.
        ShowInBuddy(state);
    }
}

LRESULT ControlProcs::Spin(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    SpinExtra& spin = SpinOf(state);
    // std::clamp needs its bounds in rising order, and the range may run downwards, so the ends
    // are sorted first.
    const auto clamp = [&](int pos) {
        return std::clamp(pos, std::min(spin.lower, spin.upper), std::max(spin.lower, spin.upper));
    };
    switch (message) {
    case UDM_SETRANGE:
        // The upper end is in the low word here, whereas UDM_SETRANGE32 passes the lower end
        // first, in wParam.
        spin.upper = short(LOWORD(DWORD_PTR(lParam)));
        spin.lower = short(HIWORD(DWORD_PTR(lParam)));
        spin.pos = clamp(spin.pos);
        return 0;
    case UDM_GETRANGE:
        return MAKELRESULT(WORD(short(spin.upper)), WORD(short(spin.lower)));
    case UDM_SETRANGE32:
        spin.lower = int(wParam);
        spin.upper = int(lParam);
        spin.pos = clamp(spin.pos);
        return 0;
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = spin.lower;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = spin.upper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        const int old = spin.pos;
        // The short form carries a signed 16-bit position, so a low word of 0xFFFF means -1; the
        // 32-bit form takes lParam whole.
        spin.pos = clamp(message == UDM_SETPOS ? short(LOWORD(DWORD_PTR(lParam))) : int(lParam));
        ShowInBuddy(state);
        return old;
    }
    case UDM_GETPOS: {
        const bool ok = ReadBuddy(state);
        // The high word is an error flag: 1 says the buddy's text was no number and the low word
        // holds the last known position.
        return MAKELRESULT(WORD(short(spin.pos)), WORD(ok ? 0 : 1));
    }
    case UDM_GETPOS32: {
        const bool ok = ReadBuddy(state);
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = ok ? FALSE : TRUE;
        return spin.pos;
    }
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(SetBuddy(state, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(spin.buddy);
    case UDM_SETBASE: {
        // Only 10 and 16 are accepted. The return of 0 marks a refusal, as the old base is never
        // 0.
        if (wParam != 10 && wParam != 16)
            return 0;
        const int old = spin.base;
        spin.base = int(wParam);
        // The buddy is rewritten in the new notation, because ReadBuddy parses its text in the new
        // base from now on.
        ShowInBuddy(state);
        return old;
    }
    case UDM_GETBASE:
        return spin.base;
    case UDM_SETACCEL: {
        const auto* given = reinterpret_cast<const UDACCEL*>(lParam);
        if (!given || wParam == 0)
            return FALSE;
        // The entries are copied, so the caller's array need not outlive the call. As empty lists
        // are refused above, the control always has at least one entry.
        spin.accels.assign(given, given + wParam);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* out = reinterpret_cast<UDACCEL*>(lParam);
        if (out)
            std::copy_n(spin.accels.begin(), std::min<size_t>(wParam, spin.accels.size()), out);
        // Returns the number of entries held, not the number copied, so a caller can pass a null
        // pointer to learn how large an array it needs.
        return LRESULT(spin.accels.size());
    }
    default:
        handled = false;
        return 0;
    }
}

QWidget* ControlProcs::CreateProgress(WindowState& state, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    bar->setOrientation((state.style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    // A range of 0 to 0 is how QProgressBar is told to show a busy indicator with no position,
    // which serves as the marquee.
    bar->setRange(0, (state.style & PBS_MARQUEE) ? 0 : 100);
    bar->setValue(0);
    state.extra = std::make_unique<ProgressExtra>();
    return bar;
}

LRESULT ControlProcs::Progress(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    auto* bar = qobject_cast<QProgressBar*>(state.widget.data());
    auto* extra = static_cast<ProgressExtra*>(state.extra.get());
    if (!bar || !extra) {
        handled = false;
        return 0;
    }
    // Taken before any change, since the position messages return the former position.
    const int old = bar->value();
    switch (message) {
    case PBM_SETRANGE: {
        const LRESULT previous = MAKELRESULT(WORD(bar->minimum()), WORD(bar->maximum()));
        // The words are taken as unsigned here, unlike the trackbar's: 0xFFFF is a maximum of
        // 65535.
        bar->setRange(LOWORD(DWORD_PTR(lParam)), HIWORD(DWORD_PTR(lParam)));
        return previous;
    }
    case PBM_SETRANGE32: {
        const LRESULT previous = MAKELRESULT(WORD(bar->minimum()), WORD(bar->maximum()));
        bar->setRange(int(wParam), int(lParam));
        return previous;
    }
    case PBM_GETRANGE:
        if (lParam) {
            auto* range = reinterpret_cast<PBRANGE*>(lParam);
            range->iLow = bar->minimum();
            range->iHigh = bar->maximum();
        }
        return wParam ? bar->minimum() : bar->maximum();
    case PBM_SETPOS:
        // QProgressBar ignores a value outside its range instead of limiting it, so without the
        // clamp the bar would stay where it was.
        bar->setValue(std::clamp(int(wParam), bar->minimum(), bar->maximum()));
        return old;
    case PBM_GETPOS:
        return old;
    case PBM_DELTAPOS:
        // wParam is read as a signed int, so a negative amount moves the bar back.
        bar->setValue(std::clamp(old + int(wParam), bar->minimum(), bar->maximum()));
        return old;
    case PBM_SETSTEP: {
        const int previous = extra->step;
        extra->step = int(wParam);
        return previous;
    }
    case PBM_STEPIT: {
        // Past the end, the bar starts again from the beginning.
        int next = old + extra->step;
        if (next > bar->maximum())
            next = bar->minimum() + (next - bar->maximum()) - 1;
        // Catches what the wrap doesn't: a negative step stops at the minimum, and a remainder
        // longer than the range stops at the maximum.
        bar->setValue(std::clamp(next, bar->minimum(), bar->maximum()));
        return old;
    }
    case PBM_SETBARCOLOR: {
        QPalette palette = bar->palette();
        // The palette's Highlight colour stands for the bar colour, so the former one is read from
        // there before it is replaced.
        const COLORREF previous = FromQColor(palette.color(QPalette::Highlight));
        palette.setColor(QPalette::Highlight, ToQColor(COLORREF(lParam)));
        bar->setPalette(palette);
        return LRESULT(previous);
    }
    default:
        handled = false;
        return 0;
    }
}
