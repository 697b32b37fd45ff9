/*
 * Turns QScrollBar signals into WM_HSCROLL and WM_VSCROLL messages and shows the stored
 * ScrollBarState on the widgets. User input goes through Wire and SendScroll to a message handler;
 * Sync then copies the state back, so a bar whose handler changed nothing returns to its old
 * place. SB_HORZ and SB_VERT double as indexes into bars and scrollBars, while a control's SB_CTL
 * uses bars[0]. A handler may destroy its window, so the signal code holds the HWND and looks the
 * state up again after sending.
 */
#include "platform/ui/windows/internal/ScrollBars.h"

#include "platform/ui/windows/Styles.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/WindowState.h"
#include "platform/ui/windows/internal/WndWidget.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

bool IsVertical(const WindowState& state, int bar) {
    if (bar == SB_CTL)
        return (state.style & SBS_VERT) != 0;
    return bar == SB_VERT;
}

// Where the scroll messages of a bar go: the window itself, or a control's parent.
void SendScroll(WindowState& state, int bar, UINT code, int pos) {
    const UINT message = IsVertical(state, bar) ? WM_VSCROLL : WM_HSCROLL;
    // The message has only 16 bits for the position, so 70000 arrives as 4464; a handler reads the
    // full value through Get with SIF_TRACKPOS.
    const WPARAM wParam = MAKEWPARAM(WORD(code), WORD(short(pos)));
    if (bar == SB_CTL) {
        // OfWidget climbs to the nearest mapped window, and without one nothing is sent. The
        // control's handle goes in lParam, which is 0 for a window's own bar.
        if (QWidget* parent = state.widget ? state.widget->parentWidget() : nullptr)
            if (WindowState* owner = WindowTable::OfWidget(parent))
                Dispatch::Call(*owner, message, wParam, reinterpret_cast<LPARAM>(state.hwnd));
    } else {
        Dispatch::Call(state, message, wParam, 0);
    }
}

QScrollBar* Widget(WindowState& state, int bar) {
    if (bar == SB_CTL)
        return qobject_cast<QScrollBar*>(state.widget.data());
    return bar == SB_HORZ || bar == SB_VERT ? state.scrollBars[bar] : nullptr;
}

// Shows the framework's state on the widget.
void Sync(WindowState& state, int bar) {
    QScrollBar* widget = Widget(state, bar);
    ScrollBarState* s = ScrollBars::Find(state, bar);
    if (!widget || !s)
        return;
    // setValue emits sliderMoved while the thumb is held, which would come back as another
    // SB_THUMBTRACK; the blocker stops that loop.
    const QSignalBlocker block(widget);
    const int limit = ScrollBars::Limit(*s);
    // The range goes in before the value, because Qt bounds the value to the range it has at that
    // moment.
    widget->setRange(s->min, std::max(s->min, limit));
    widget->setPageStep(std::max<int>(int(s->page), 1));
    widget->setSingleStep(1);
    widget->setValue(s->pos);
    // A bar with nowhere to go is greyed even when enabled: range 0 to 99 with page 100 gives
    // limit 0, equal to min.
    widget->setEnabled(s->enabled && limit > s->min);
}

// Ends a scroll once the mouse lets go of the bar.
class ReleaseWatch : public QObject {
public:
    ReleaseWatch(WindowState* state, int bar, QObject* parent) : QObject(parent), m_hwnd(state->hwnd), m_bar(bar) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            WindowState* state = WindowTable::Find(m_hwnd);
            if (state) {
                const UINT message = IsVertical(*state, m_bar) ? WM_VSCROLL : WM_HSCROLL;
                HWND to = m_hwnd;
                LPARAM from = 0;
                if (m_bar == SB_CTL) {
                    WindowState* owner = state->widget && state->widget->parentWidget()
                                             ? WindowTable::OfWidget(state->widget->parentWidget())
                                             : nullptr;
                    to = owner ? owner->hwnd : nullptr;
                    from = reinterpret_cast<LPARAM>(m_hwnd);
                }
                // The filter runs before the widget handles the release and emits sliderReleased.
                // Posting lets SB_THUMBPOSITION go out before SB_ENDSCROLL.
                if (to)
                    Dispatch::Post(to, message, MAKEWPARAM(SB_ENDSCROLL, 0), from);
            }
        }
        return false;
    }

private:
    HWND m_hwnd;
    int m_bar;
};

void Wire(WindowState& state, QScrollBar* widget, int bar) {
    widget->setTracking(false);
    widget->installEventFilter(new ReleaseWatch(&state, bar, widget));
    const HWND hwnd = state.hwnd;
    QObject::connect(widget, &QAbstractSlider::actionTriggered, widget, [hwnd, bar, widget](int action) {
        WindowState* s = WindowTable::Find(hwnd);
        if (!s)
            return;
        UINT code;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        default:
            return; // the thumb: sliderMoved and sliderReleased
        }
        // The window moves the bar itself; until it does, the bar stays.
        widget->setSliderPosition(widget->value());
        SendScroll(*s, bar, code, 0);
        if ((s = WindowTable::Find(hwnd)))
            Sync(*s, bar);
    });
    QObject::connect(widget, &QAbstractSlider::sliderMoved, widget, [hwnd, bar](int pos) {
        if (WindowState* s = WindowTable::Find(hwnd)) {
            if (ScrollBarState* st = ScrollBars::Find(*s, bar))
                st->trackPos = pos;
            SendScroll(*s, bar, SB_THUMBTRACK, pos);
        }
    });
    QObject::connect(widget, &QAbstractSlider::sliderReleased, widget, [hwnd, bar] {
        WindowState* s = WindowTable::Find(hwnd);
        if (!s)
            return;
        ScrollBarState* st = ScrollBars::Find(*s, bar);
        SendScroll(*s, bar, SB_THUMBPOSITION, st ? st->trackPos : 0);
        if ((s = WindowTable::Find(hwnd)))
            Sync(*s, bar);
    });
}

// Creates a window's bar on first need and returns the same one afterwards, or null for a control.
// The bar starts hidden until Layout shows it, and state.widget owns it as its Qt parent.
QScrollBar* EnsureWindowBar(WindowState& state, int bar) {
    if (state.scrollBars[bar] || !state.widget || state.IsControl())
        return state.scrollBars[bar];
    auto* widget = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, state.widget);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->hide();
    state.scrollBars[bar] = widget;
    Wire(state, widget, bar);
    if (!state.sizeBox) {
        state.sizeBox = new QWidget(state.widget);
        state.sizeBox->setAutoFillBackground(true);
        state.sizeBox->hide();
    }
    Sync(state, bar);
    return widget;
}

} // namespace

namespace ScrollBars {

ScrollBarState* Find(WindowState& state, int bar) {
    if (bar == SB_CTL)
        return state.cls.kind == WindowKind::ScrollBar ? &state.bars[0] : nullptr;
    if (bar == SB_HORZ || bar == SB_VERT)
        return state.IsControl() ? nullptr : &state.bars[bar];
    return nullptr;
}

int Limit(const ScrollBarState& bar) {
    // The range includes max, and a full page must still fit at the end: 0 to 99 with page 10
    // gives 99 - 9 = 90. Page 0 or 1 gives max itself.
    return bar.max - std::max(int(bar.page) - 1, 0);
}

int Set(WindowState& state, int bar, const SCROLLINFO& info, bool redraw) {
    ScrollBarState* s = Find(state, bar);
    if (!s)
        return 0;
    (void)redraw;
    // Range, page and position are taken in this order, since the page is cut to the new range and
    // the position to both.
    if (info.fMask & SIF_RANGE) {
        s->min = info.nMin;
        s->max = info.nMax;
    }
    if (info.fMask & SIF_PAGE) {
        const int span = std::max(s->max - s->min + 1, 0);
        s->page = std::min<UINT>(info.nPage, UINT(span));
    }
    if (info.fMask & SIF_POS)
        s->pos = info.nPos;
    // Runs also when only the range or page changed: position 95 drops to 90 once the page is 10
    // in 0 to 99. The inner max keeps the upper bound from falling below min, as std::clamp
    // requires.
    s->pos = std::clamp(s->pos, s->min, std::max(s->min, Limit(*s)));
    if (bar != SB_CTL && (info.fMask & (SIF_RANGE | SIF_PAGE))) {
        const bool needed = Limit(*s) > s->min;
        if (needed)
            Show(state, bar, true);
        else if (info.fMask & SIF_DISABLENOSCROLL)
            Enable(state, bar, false);
        else
            Show(state, bar, false);
    }
    if (bar != SB_CTL)
        EnsureWindowBar(state, bar);
    Sync(state, bar);
    return s->pos;
}

void Get(WindowState& state, int bar, SCROLLINFO& info) {
    ScrollBarState* s = Find(state, bar);
    if (!s)
        return;
    if (info.fMask & SIF_RANGE) {
        info.nMin = s->min;
        info.nMax = s->max;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = s->page;
    if (info.fMask & SIF_POS)
        info.nPos = s->pos;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = s->trackPos;
}

void Show(WindowState& state, int bar, bool show) {
    if (bar == SB_BOTH) {
        Show(state, SB_HORZ, show);
        Show(state, SB_VERT, show);
        return;
    }
    if (bar == SB_CTL) {
        if (state.widget)
            state.widget->setVisible(show);
        return;
    }
    ScrollBarState* s = Find(state, bar);
    if (!s)
        return;
    const DWORD flag = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    // A bar already marked shown still goes on when its widget does not exist yet, so that it gets
    // made.
    if (s->shown == show && (state.scrollBars[bar] || !show))
        return;
    // Stored before the resize below, so a WM_SIZE handler that calls Set again finds the new
    // state and Show returns early instead of recursing.
    s->shown = show;
    state.style = show ? (state.style | flag) : (state.style & ~flag);
    if (show)
        EnsureWindowBar(state, bar);
    // A bar takes room from the client area though the widget keeps its size, so a created window
    // goes through WindowResized, which also sends WM_SIZE.
    if (state.widget && state.created) {
        const QSize size = state.widget->size();
        WindowResized(state, size);
    } else {
        Layout(state);
    }
}

void Enable(WindowState& state, int bar, bool enable) {
    if (bar == SB_BOTH) {
        Enable(state, SB_HORZ, enable);
        Enable(state, SB_VERT, enable);
        return;
    }
    if (ScrollBarState* s = Find(state, bar)) {
        s->enabled = enable;
        Sync(state, bar);
    }
}

void Layout(WindowState& state) {
    if (!state.widget || state.IsControl())
        return;
    QScrollBar* h = state.scrollBars[SB_HORZ];
    QScrollBar* v = state.scrollBars[SB_VERT];
    const bool showH = h && state.bars[SB_HORZ].shown;
    const bool showV = v && state.bars[SB_VERT].shown;
    const QRect all = state.widget->rect();
    const int extent = state.widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (h) {
        // With both bars in a 200 by 100 widget and extent 16, the horizontal one is 184 wide at y
        // 84, the vertical one 84 high at x 184, and the sizeBox fills the 16 by 16 corner.
        h->setGeometry(0, all.height() - extent, all.width() - (showV ? extent : 0), extent);
        h->setVisible(showH);
        if (showH)
            h->raise();
    }
    if (v) {
        v->setGeometry(all.width() - extent, 0, extent, all.height() - (showH ? extent : 0));
        v->setVisible(showV);
        if (showV)
            v->raise();
    }
    if (state.sizeBox) {
        state.sizeBox->setGeometry(all.width() - extent, all.height() - extent, extent, extent);
        state.sizeBox->setVisible(showH && showV);
        if (showH && showV)
            state.sizeBox->raise();
    }
}

// Leaves state.widget unset; Sync finds a control's bar through it, so the state shows only once
// the caller has stored the result there.
QScrollBar* CreateControl(WindowState& state, QWidget* parent) {
    auto* widget = new QScrollBar((state.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    Wire(state, widget, SB_CTL);
    return widget;
}

} // namespace ScrollBars
