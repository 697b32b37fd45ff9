/*
 * Remembers the program's current cursor and applies it to the widget set through CursorTarget,
 * with Icons turning handles into Qt cursors. SetCursor records the handle even when there is no
 * target, so GetCursor can answer either way. The wait cursor takes another path: a nesting count
 * over Qt's application-wide override cursor, which leaves the recorded one alone.
 */
#include "platform/ui/app/Cursors.h"

#include "platform/resources/ResourceModules.h"
#include "platform/ui/windows/internal/CursorTarget.h"
#include "platform/ui/windows/internal/Icons.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// A QPointer becomes null when its widget is destroyed, so a target that has gone is simply
// skipped.
QPointer<QWidget> g_target;
HCURSOR g_current = nullptr;
int g_waiting = 0;
int g_shown = 0;

} // namespace

namespace CursorTarget {
void Set(QWidget* widget) {
    g_target = widget;
}
QWidget* Get() {
    return g_target;
}
} // namespace CursorTarget

HCURSOR LoadCursor(HINSTANCE module, LPCTSTR name) {
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const UINT id = UINT(reinterpret_cast<UINT_PTR>(name));
    if (!module)
        return Icons::StandardCursor(id);
    QPoint hot;
    const QImage image = ResourceModules::Picture(ResourceModules::PictureKind::Cursor, id, module, &hot);
    if (image.isNull())
        return nullptr;
    // One shared handle per cursor of a module, as the window system keeps them.
    static std::map<std::pair<HINSTANCE, UINT>, HCURSOR> loaded;
    auto& handle = loaded[{module, id}];
    // The map can still hold a handle that Icons no longer knows; the picture is then registered
    // again under a new one.
    if (!handle || !Icons::Find(handle)) {
        Icons::Data data;
        data.image = image;
        data.hotSpot = hot;
        data.cursor = true;
        data.shared = true;
        handle = Icons::Register(data);
    }
    return handle;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = g_current;
    g_current = cursor;
    if (QWidget* target = g_target)
        target->setCursor(Icons::ToQCursor(cursor));
    return previous;
}

HCURSOR GetCursor() {
    return g_current;
}

int ShowCursor(BOOL show) {
    g_shown += show ? 1 : -1;
    if (QWidget* target = g_target)
        if (g_shown < 0)
            target->setCursor(Qt::BlankCursor);
    return g_shown;
}

BOOL DestroyCursor(HCURSOR cursor) {
    return Icons::Destroy(cursor) ? TRUE : FALSE;
}

void AfxBeginWaitCursor() {
    if (g_waiting++ == 0 && qApp)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void AfxEndWaitCursor() {
    // Qt stacks override cursors, so two nested waits set one and restore one, at the step from 1
    // to 0. An end without a begin leaves the count at 0.
    if (g_waiting > 0 && --g_waiting == 0 && qApp)
        QApplication::restoreOverrideCursor();
}

CWaitCursor::CWaitCursor() {
    AfxBeginWaitCursor();
}

CWaitCursor::~CWaitCursor() {
    AfxEndWaitCursor();
}

void CWaitCursor::Restore() {}
