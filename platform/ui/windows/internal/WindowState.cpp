/*
 * Keeps the windows behind the HWND numbers and works out each window's client area and backing
 * picture. The table shares ownership of a state through shared_ptr, while ordered, widgets and
 * the result of Find are plain pointers that last only as long as the state. Register and Remove
 * change windows and ordered together; the widget map is kept separately through MapWidget and
 * UnmapWidget. Code that sends a message has to look the handle up again afterwards, or hold the
 * state with Keep.
 */
#include "platform/ui/windows/internal/WindowState.h"

#include "platform/ui/dialogs/internal/DialogState.h"

#include <QScrollBar>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <map>

#include <unordered_map>

void WindowState::LaterDeleter::operator()(QTimer* timer) const {
    if (timer) {
        // Deleting a QTimer inside its own timeout would pull it from under the running signal;
        // stop keeps it from firing again before the event loop deletes it.
        timer->stop();
        timer->deleteLater();
    }
}

// Defined here because the unique_ptr to DialogState needs the complete type to destroy it.
WindowState::WindowState() = default;
WindowState::~WindowState() = default;

QRect WindowState::ClientRect() const {
    if (!widget)
        return QRect();
    QRect r = widget->rect();
    // isVisibleTo counts a bar that will show along with the window, so the size is right while
    // the window is still hidden.
    if (scrollBars[1] && scrollBars[1]->isVisibleTo(widget))
        r.setRight(r.right() - scrollBars[1]->width());
    if (scrollBars[0] && scrollBars[0]->isVisibleTo(widget))
        r.setBottom(r.bottom() - scrollBars[0]->height());
    if (r.width() < 0)
        r.setWidth(0);
    if (r.height() < 0)
        r.setHeight(0);
    return r;
}

QImage& WindowState::Backing() {
    const QSize size = ClientRect().size().expandedTo(QSize(1, 1));
    // The picture must not be replaced while contexts draw on it, so a size change waits until
    // dcsOut is 0; only a null picture is made regardless.
    if (backing.size() != size && (dcsOut == 0 || backing.isNull())) {
        QImage next(size, QImage::Format_RGB32);
        next.fill(Qt::white);
        // Growing from 100 to 120 wide keeps the old pixels at the left and leaves 20 white
        // columns.
        if (!backing.isNull()) {
            QPainter copy(&next);
            copy.drawImage(0, 0, backing);
        }
        backing = std::move(next);
    }
    return backing;
}

namespace {

// Handles are numbers, never reused while the process runs, so a stale one finds nothing.
struct Table {
    std::unordered_map<std::uintptr_t, std::shared_ptr<WindowState>> windows;
    // The same windows by handle, which is their creation order: the walks over all windows
    // (a destroy looks for the windows its window owns) need no sort each time.
    std::map<std::uintptr_t, WindowState*> ordered;
    std::unordered_map<const QObject*, WindowState*> widgets;
    std::uintptr_t next = 0x10010;
};

Table& TheTable() {
    static Table table;
    return table;
}

} // namespace

bool IsLayerContainer(const QObject* object) {
    return object && object->property(kLayerContainer).toBool();
}

namespace WindowTable {

HWND Register(const std::shared_ptr<WindowState>& state) {
    Table& t = TheTable();
    const std::uintptr_t id = t.next;
    t.next += 4;
    t.windows.emplace(id, state);
    t.ordered.emplace(id, state.get());
    state->hwnd = reinterpret_cast<HWND>(id);
    return state->hwnd;
}

void Remove(HWND handle) {
    Table& t = TheTable();
    t.windows.erase(reinterpret_cast<std::uintptr_t>(handle));
    t.ordered.erase(reinterpret_cast<std::uintptr_t>(handle));
}

WindowState* Find(HWND handle) {
    if (!handle)
        return nullptr;
    Table& t = TheTable();
    auto it = t.windows.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == t.windows.end() ? nullptr : it->second.get();
}

std::shared_ptr<WindowState> Keep(HWND handle) {
    Table& t = TheTable();
    auto it = t.windows.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == t.windows.end() ? nullptr : it->second;
}

void MapWidget(QWidget* widget, WindowState* state) {
    TheTable().widgets[widget] = state;
}

void UnmapWidget(QWidget* widget) {
    TheTable().widgets.erase(widget);
}

WindowState* OfWidgetExactly(const QObject* object) {
    Table& t = TheTable();
    auto it = t.widgets.find(object);
    return it == t.widgets.end() ? nullptr : it->second;
}

WindowState* OfWidget(const QObject* object) {
    Table& t = TheTable();
    for (const QObject* o = object; o; o = o->parent()) {
        // The map is asked before the top-level test below, so a mapped top-level window finds
        // itself.
        auto it = t.widgets.find(o);
        if (it != t.widgets.end())
            return it->second;
        // A separate top-level window (a combo box's drop list) is not part of its parent.
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow() && !IsLayerContainer(o))
            return nullptr;
    }
    return nullptr;
}

QWidget* TopWindowOf(QWidget* widget) {
    QWidget* top = widget ? widget->window() : nullptr;
    // A floating container is a window of its own, so the climb goes on from its parent.
    while (top && IsLayerContainer(top) && top->parentWidget())
        top = top->parentWidget()->window();
    return top;
}

std::vector<WindowState*> All() {
    const Table& t = TheTable();
    std::vector<WindowState*> result;
    result.reserve(t.ordered.size());
    for (const auto& [id, state] : t.ordered)
        result.push_back(state);
    return result;
}

std::vector<HWND> OwnedBy(HWND owner) {
    std::vector<HWND> owned;
    // Without this, a null owner would match every window that has none.
    if (!owner)
        return owned;
    for (const auto& [id, state] : TheTable().ordered)
        if (state->owner == owner)
            owned.push_back(state->hwnd);
    return owned;
}

} // namespace WindowTable
