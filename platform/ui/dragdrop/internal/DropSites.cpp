/*
 * Turns Qt's drag events on a window's widget into calls on its COleDropTarget, or into
 * WM_DROPFILES for a window that accepts files. A DropSite, a child of the widget, filters the
 * events: the enter picks the mode, moves refresh the effect, and a leave or drop ends it.
 * SetTarget and Update decide whether a window has a site. RunDrag runs the program's own drags
 * and publishes them in g_outgoing, so that a drop on one of its own windows can report its exact
 * effect back.
 */
#include "platform/ui/dragdrop/internal/DropSites.h"

#include "platform/ui/dragdrop/FileDrops.h"
#include "platform/ui/dragdrop/OleDataObject.h"
#include "platform/ui/dragdrop/OleDropTarget.h"
#include "platform/ui/dragdrop/internal/DataObjects.h"
#include "platform/ui/dragdrop/internal/FileList.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/internal/Input.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

constexpr int kScrollInset = 11;     // pixels from an edge where a drag scrolls the window
constexpr int kScrollDelayMs = 50;   // the point stays there this long first
constexpr int kScrollIntervalMs = 50;
const char kDropSiteName[] = "dropSite";

// Points to a local of RunDrag, so it is valid only while that call runs.
DropSites::OutgoingDrag* g_outgoing = nullptr; // the drag this program runs now, if any

DropSites::DragRunner& Runner() {
    static DropSites::DragRunner runner;
    return runner;
}

// The drag events of one window's widget.
class DropSite : public QObject {
public:
    // The widget owns the site. Its earlier acceptDrops setting is kept so that Retire can put it
    // back.
    DropSite(QWidget* widget, HWND window) : QObject(widget), m_window(window), m_widget(widget) {
        setObjectName(QLatin1String(kDropSiteName));
        m_acceptedBefore = widget->acceptDrops();
        widget->installEventFilter(this);
        widget->setAcceptDrops(true);
        m_scrollTimer.setInterval(kScrollIntervalMs);
        QObject::connect(&m_scrollTimer, &QTimer::timeout, this, [this] { ScrollStep(); });
    }

    // Deletion is put off because a callback may revoke the target while one of this object's own
    // handlers is still running. Clearing m_target makes the checks after that callback fail.
    void Retire() {
        m_target = nullptr;
        if (m_widget) {
            m_widget->removeEventFilter(this);
            m_widget->setAcceptDrops(m_acceptedBefore);
        }
        m_scrollTimer.stop();
        deleteLater();
    }

    // Not owned. A callback may revoke it at any moment, so handlers test it again after calling
    // out.
    COleDropTarget* m_target = nullptr;
    // Scrolling near an edge: since when the point is there, and when the window last scrolled.
    QElapsedTimer m_edgeSince;
    QElapsedTimer m_lastScroll;

protected:
    // Returning true keeps the drag events from the widget's own handling; other events pass
    // through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_widget)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
            Enter(static_cast<QDragEnterEvent*>(event));
            return true;
        case QEvent::DragMove:
            Move(static_cast<QDragMoveEvent*>(event));
            return true;
        case QEvent::DragLeave:
            Leave();
            return true;
        case QEvent::Drop:
            Drop(static_cast<QDropEvent*>(event));
            return true;
        default:
            return false;
        }
    }

private:
    enum class Mode { None, Target, Files };

    CWnd* Window() const { return CWnd::FromHandle(m_window); }
    bool Alive() const { return ::IsWindow(m_window) && m_widget; }

    static DWORD KeyState(const QDropEvent* event) {
        DWORD keys = Input::MouseFlags(event->buttons(), event->modifiers());
        if (event->modifiers() & Qt::AltModifier)
            keys |= MK_ALT;
        return keys;
    }

    // The event's position is relative to the widget. Going through the screen gives the window's
    // own client coordinates, whatever offset its client area has.
    CPoint ClientPoint(const QDropEvent* event) const {
        const QPoint global = m_widget->mapToGlobal(event->position().toPoint());
        CPoint point(global.x(), global.y());
        if (CWnd* window = Window())
            window->ScreenToClient(&point);
        return point;
    }

    // The drag is this program's own when the event carries the very mime object that RunDrag was
    // given.
    bool Ours(const QDropEvent* event) const { return g_outgoing && g_outgoing->data == event->mimeData(); }

    // For an own drag the effects given to RunDrag count, not the actions Qt reports.
    DROPEFFECT AllowedOf(const QDropEvent* event) const {
        return Ours(event) ? g_outgoing->allowed : DropSites::EffectsOf(event->possibleActions());
    }

    bool AcceptsFiles() const {
        const WindowState* state = StateOf(m_window);
        return state && (state->exStyle & WS_EX_ACCEPTFILES);
    }

    // Reduces an effect to the single action Qt expects. DROPEFFECT_COPY | DROPEFFECT_MOVE becomes
    // a copy, and the event is ignored when the source does not offer the chosen action.
    static void Answer(QDropEvent* event, DROPEFFECT effect) {
        const Qt::DropAction action = Qt::DropAction(int(DropSites::ActionsOf(effect & ~DROPEFFECT_SCROLL)) &
                                                     (Qt::CopyAction | Qt::MoveAction | Qt::LinkAction));
        // One action: copy before move before link, as the flags are checked.
        Qt::DropAction one = Qt::IgnoreAction;
        for (Qt::DropAction a : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction})
            if (action & a) {
                one = a;
                break;
            }
        if (one == Qt::IgnoreAction || !(event->possibleActions() & one)) {
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
        } else {
            event->setDropAction(one);
            event->accept();
        }
    }

    // The mode chosen here holds until the drag leaves or drops. A target goes before
    // WM_DROPFILES, so a window with both never gets the message while its target is set.
    void Enter(QDragEnterEvent* event) {
        m_data = std::make_unique<COleDataObject>();
        DataObjectAccess::Attach(*m_data, event->mimeData());
        m_hasLast = false;
        m_mode = Mode::None;
        if (m_target) {
            m_mode = Mode::Target;
            // Recording the point and keys here means that a first move that repeats them keeps
            // OnDragEnter's answer and does not call the target.
            m_lastPoint = ClientPoint(event);
            m_lastKeys = KeyState(event);
            m_hasLast = true;
            m_allowed = AllowedOf(event);
            m_effect = DropSites::Allowed(m_target->OnDragEnter(Window(), m_data.get(), m_lastKeys, m_lastPoint),
                                          m_allowed);
            Answer(event, m_effect);
            // The window stays the drag's target even while it takes nothing: an enter left
            // unaccepted would pass the drag on to the windows around it. The move that follows
            // says no.
            event->accept();
        } else if (AcceptsFiles() && HasFiles(event->mimeData())) {
            m_mode = Mode::Files;
            Answer(event, DROPEFFECT_COPY);
        } else {
            event->ignore();
        }
    }

    static bool HasFiles(const QMimeData* data) {
        // The raw list is measured before it is parsed into URLs, so an oversized one is turned
        // away early.
        if (!data || !data->hasUrls() || data->data(QStringLiteral("text/uri-list")).size() > qsizetype(kMaxForeignBlock))
            return false;
        return !FileList::FromUrls(data->urls()).empty();
    }

    // OnDragScroll first; when the window does not scroll, OnDragOver.
    DROPEFFECT Over(CPoint point, DWORD keys, DROPEFFECT allowed) {
        if (!m_target || !Alive())
            return DROPEFFECT_NONE;
        const DROPEFFECT scroll = m_target->OnDragScroll(Window(), keys, point);
        if (scroll & DROPEFFECT_SCROLL) {
            // The timer repeats the question while the mouse rests near an edge and no moves
            // arrive. Starting it again on each move would keep putting off its next tick.
            if (!m_scrollTimer.isActive())
                m_scrollTimer.start();
            return DROPEFFECT_SCROLL | DropSites::Allowed(scroll & ~DROPEFFECT_SCROLL, allowed);
        }
        m_scrollTimer.stop();
        // OnDragScroll may have revoked the target or closed the window.
        if (!m_target || !Alive())
            return DROPEFFECT_NONE;
        return DropSites::Allowed(m_target->OnDragOver(Window(), m_data.get(), keys, point), allowed);
    }

    void Move(QDragMoveEvent* event) {
        if (m_mode == Mode::Files) {
            Answer(event, DROPEFFECT_COPY);
            return;
        }
        if (m_mode != Mode::Target || !m_target) {
            event->ignore();
            return;
        }
        const CPoint point = ClientPoint(event);
        const DWORD keys = KeyState(event);
        // Kept in a member because ScrollStep has no event to read it from.
        m_allowed = AllowedOf(event);
        // The window system repeats a move after the enter and after nothing changed; the
        // target hears of the drag once per change.
        if (!m_hasLast || point != m_lastPoint || keys != m_lastKeys) {
            m_lastPoint = point;
            m_lastKeys = keys;
            m_hasLast = true;
            m_effect = Over(point, keys, m_allowed);
        }
        Answer(event, m_effect);
    }

    // A tick has no event to answer, so the new effect is only stored, and the next move or the
    // drop uses it.
    void ScrollStep() {
        if (m_mode != Mode::Target || !m_hasLast) {
            m_scrollTimer.stop();
            return;
        }
        m_effect = Over(m_lastPoint, m_lastKeys, m_allowed);
    }

    void Leave() {
        m_scrollTimer.stop();
        const Mode mode = m_mode;
        // Cleared before the callback, so that nothing run from inside it takes the drag to be
        // still over the window.
        m_mode = Mode::None;
        if (mode == Mode::Target && m_target && Alive())
            m_target->OnDragLeave(Window());
        if (m_data)
            m_data->Release();
    }

    void Drop(QDropEvent* event) {
        m_scrollTimer.stop();
        const Mode mode = m_mode;
        m_mode = Mode::None;
        if (mode == Mode::Files) {
            DropFiles(event);
            return;
        }
        if (mode != Mode::Target || !m_target || !Alive()) {
            event->ignore();
            return;
        }
        const CPoint point = ClientPoint(event);
        const DWORD keys = KeyState(event);
        const DROPEFFECT allowed = AllowedOf(event);
        // The last answer serves for the drop if neither point nor keys changed. An answer with
        // DROPEFFECT_SCROLL came from scrolling, so OnDragOver has to be asked for the real
        // effect.
        DROPEFFECT effect = m_effect & ~DROPEFFECT_SCROLL;
        if (!m_hasLast || point != m_lastPoint || keys != m_lastKeys || (m_effect & DROPEFFECT_SCROLL))
            effect = DropSites::Allowed(m_target->OnDragOver(Window(), m_data.get(), keys, point), allowed);
        DROPEFFECT result = DROPEFFECT_NONE;
        if (effect == DROPEFFECT_NONE) {
            // Let go where nothing may be dropped: the target hears that the drag left.
            if (m_target && Alive())
                m_target->OnDragLeave(Window());
        } else if (m_target && Alive()) {
            const DROPEFFECT ex = m_target->OnDropEx(Window(), m_data.get(), effect, allowed, point);
            // (DROPEFFECT)-1 has all bits set, so it must be recognised before Allowed could take
            // it for a mix of effects. OnDrop then says only yes or no, and yes means the effect
            // settled above.
            if (ex != DROPEFFECT(-1))
                result = DropSites::Allowed(ex, allowed);
            else if (m_target && Alive())
                result = m_target->OnDrop(Window(), m_data.get(), effect, point) ? effect : DROPEFFECT_NONE;
        }
        // A target that kept the pointer finds nothing offered from here on.
        if (m_data)
            m_data->Release();
        if (Ours(event)) {
            // RunDrag returns this recorded effect in place of the action Qt reports.
            g_outgoing->dropped = true;
            g_outgoing->effect = result;
            Answer(event, result);
        } else if (result == DROPEFFECT_MOVE && (event->possibleActions() & Qt::CopyAction)) {
            // Another program's source deletes what it hears was moved; the programs never take
            // the dragged thing away, so it hears of a copy.
            Answer(event, DROPEFFECT_COPY);
        } else {
            Answer(event, result);
        }
    }

    void DropFiles(QDropEvent* event) {
        FileList::Files files;
        if (event->mimeData() && HasFiles(event->mimeData()))
            files.paths = FileList::FromUrls(event->mimeData()->urls());
        files.point = POINT{ClientPoint(event).x, ClientPoint(event).y};
        HGLOBAL block = files.paths.empty() ? nullptr : FileList::MakeBlock(files);
        // The message is posted, so the drag can end before the window works on the files. Once
        // posted, the block belongs to the handler, which frees it with DragFinish; if posting
        // fails it is freed here.
        if (!block || !::PostMessage(m_window, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0)) {
            GlobalFree(block);
            event->ignore();
            return;
        }
        if (Ours(event)) {
            g_outgoing->dropped = true;
            g_outgoing->effect = DROPEFFECT_COPY;
        }
        Answer(event, DROPEFFECT_COPY);
    }

    HWND m_window;
    QPointer<QWidget> m_widget;
    bool m_acceptedBefore = false;
    Mode m_mode = Mode::None;
    std::unique_ptr<COleDataObject> m_data;
    CPoint m_lastPoint;
    DWORD m_lastKeys = 0;
    bool m_hasLast = false;
    // The latest answer, already cut to the allowed effects; it may also carry DROPEFFECT_SCROLL.
    DROPEFFECT m_effect = DROPEFFECT_NONE;
    DROPEFFECT m_allowed = DROPEFFECT_NONE;
    QTimer m_scrollTimer;
};

// DropSite has no meta-object of its own, so the search goes by name alone, and no other direct
// child of the widget may use that name. Looking at direct children only keeps a child window's
// site from being taken for this one's.
DropSite* SiteOf(HWND window) {
    QWidget* widget = WidgetOf(window);
    return widget ? widget->findChild<DropSite*>(QLatin1String(kDropSiteName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

} // namespace

namespace DropSites {

bool SetTarget(HWND window, COleDropTarget* target) {
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    DropSite* site = SiteOf(window);
    if (target) {
        // Setting the same target again succeeds; a different one is refused until the first is
        // removed.
        if (site && site->m_target && site->m_target != target)
            return false;
        if (!site)
            site = new DropSite(widget, window);
        site->m_target = target;
        return true;
    }
    if (site)
        site->m_target = nullptr;
    // The site stays if the window still accepts files, and Update retires it otherwise.
    Update(window);
    return true;
}

COleDropTarget* TargetOf(HWND window) {
    DropSite* site = SiteOf(window);
    return site ? site->m_target : nullptr;
}

// Makes the site match what the window wants, so it has to run after WS_EX_ACCEPTFILES changes.
// Repeated calls change nothing.
void Update(HWND window) {
    WindowState* state = StateOf(window);
    if (!state || !state->widget)
        return;
    DropSite* site = SiteOf(window);
    const bool wanted = (site && site->m_target) || (state->exStyle & WS_EX_ACCEPTFILES);
    if (wanted && !site)
        new DropSite(state->widget, window);
    else if (!wanted && site)
        site->Retire();
}

// Scrolls the window by a line when the point is near an edge. It is reached from inside
// DropSite::Over through OnDragScroll, and its answer decides whether the site's timer keeps
// running.
DROPEFFECT ScrollNearEdge(HWND handle, DWORD keyState, CPoint point) {
    CWnd* window = CWnd::FromHandle(handle);
    DropSite* site = SiteOf(handle);
    WindowState* state = StateOf(handle);
    if (!window || !site || !state)
        return DROPEFFECT_NONE;
    CRect client;
    window->GetClientRect(&client);
    CRect inner = client;
    // A client area of 200 by 100 leaves an inner rectangle from (11, 11) to (189, 89). A point at
    // y = 5 asks for a line up, y = 89 for a line down, and (50, 50) for nothing.
    inner.DeflateRect(kScrollInset, kScrollInset);
    UINT vertical = UINT(-1), horizontal = UINT(-1);
    if (client.PtInRect(point) && !inner.PtInRect(point)) {
        auto canMove = [&](int bar, bool forward) {
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
            if (!state->bars[bar].shown || !window->GetScrollInfo(bar, &info, SIF_ALL))
                return false;
            // The last position that still shows a full page: with nMax 99 and nPage 10 it is 99 -
            // 9 = 90. A page of 0 takes nothing off, which leaves 99.
            const int last = info.nMax - std::max(int(info.nPage) - 1, 0);
            return forward ? info.nPos < last : info.nPos > info.nMin;
        };
        if (point.y < inner.top && canMove(SB_VERT, false))
            vertical = SB_LINEUP;
        else if (point.y >= inner.bottom && canMove(SB_VERT, true))
            vertical = SB_LINEDOWN;
        if (point.x < inner.left && canMove(SB_HORZ, false))
            horizontal = SB_LINELEFT;
        else if (point.x >= inner.right && canMove(SB_HORZ, true))
            horizontal = SB_LINERIGHT;
    }
    if (vertical == UINT(-1) && horizontal == UINT(-1)) {
        // Leaving the edge resets the clock, so coming back waits the full delay again.
        site->m_edgeSince.invalidate();
        return DROPEFFECT_NONE;
    }
    // The first call at an edge only starts the clock, yet still answers with DROPEFFECT_SCROLL.
    // That starts the site's timer, whose ticks do the scrolling once the delay is over.
    if (!site->m_edgeSince.isValid())
        site->m_edgeSince.start();
    if (site->m_edgeSince.elapsed() >= kScrollDelayMs &&
        (!site->m_lastScroll.isValid() || site->m_lastScroll.elapsed() >= kScrollIntervalMs)) {
        // Noted before the messages go out, and the site is not touched after them, because a
        // handler may destroy the window and the site with it. The same risk is behind the
        // IsWindow test before the second message.
        site->m_lastScroll.start();
        if (vertical != UINT(-1))
            window->SendMessage(WM_VSCROLL, MAKEWPARAM(WORD(vertical), 0), 0);
        if (horizontal != UINT(-1) && ::IsWindow(handle))
            window->SendMessage(WM_HSCROLL, MAKEWPARAM(WORD(horizontal), 0), 0);
    }
    return DROPEFFECT_SCROLL | ((keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
}

void SetDragRunner(DragRunner runner) {
    Runner() = std::move(runner);
}

DROPEFFECT RunDrag(QMimeData* data, DROPEFFECT allowed) {
    OutgoingDrag drag;
    drag.data = data;
    drag.allowed = allowed;
    // A drag may start while another runs, so the outer one is remembered and put back on each way
    // out.
    OutgoingDrag* outer = g_outgoing;
    g_outgoing = &drag;
    const Qt::DropActions actions = ActionsOf(allowed);
    Qt::DropAction result = Qt::IgnoreAction;
    if (Runner()) {
        result = Runner()(data, actions);
        // The runner only borrows the data and must not delete it.
        delete data;
    } else {
        // QDrag needs a source object, so the search widens from the focus widget to the active
        // window and then to any top-level widget.
        QWidget* source = QApplication::focusWidget();
        if (!source)
            source = QApplication::activeWindow();
        if (!source && !QApplication::topLevelWidgets().isEmpty())
            source = QApplication::topLevelWidgets().first();
        if (!source) {
            // No QDrag has taken the data over yet, so it is deleted here.
            g_outgoing = outer;
            delete data;
            return DROPEFFECT_NONE;
        }
        // The drag deletes itself and the data once it is over.
        auto* qdrag = new QDrag(source);
        qdrag->setMimeData(data);
        result = qdrag->exec(actions, (allowed & DROPEFFECT_COPY) ? Qt::CopyAction : Qt::MoveAction);
    }
    g_outgoing = outer;
    // An effect recorded by one of the program's own windows goes before Qt's action, which is
    // used for drops elsewhere.
    if (drag.dropped)
        return drag.effect;
    return Allowed(EffectsOf(result), allowed);
}

DROPEFFECT EffectsOf(Qt::DropActions actions) {
    DROPEFFECT effects = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction)
        effects |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction)
        effects |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effects |= DROPEFFECT_LINK;
    return effects;
}

// The reverse of EffectsOf. DROPEFFECT_SCROLL has no Qt action and is lost.
Qt::DropActions ActionsOf(DROPEFFECT effects) {
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return actions;
}

// Cuts an effect to the allowed ones, keeping DROPEFFECT_SCROLL if at least one fits: copy and
// move with only move allowed gives move. A lone copy or move that is not allowed is swapped for
// the other, then for link, so a copy with move and link allowed becomes a move. A link with only
// copy allowed gives DROPEFFECT_NONE.
DROPEFFECT Allowed(DROPEFFECT effect, DROPEFFECT allowed) {
    if (effect == DROPEFFECT_NONE || (effect & allowed))
        return effect & (allowed | DROPEFFECT_SCROLL);
    switch (effect) {
    case DROPEFFECT_COPY:
        return (allowed & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : (allowed & DROPEFFECT_LINK);
    case DROPEFFECT_MOVE:
        return (allowed & DROPEFFECT_COPY) ? DROPEFFECT_COPY : (allowed & DROPEFFECT_LINK);
    default:
        return DROPEFFECT_NONE;
    }
}

} // namespace DropSites
