// Drags over windows, delivered as the window system delivers them: the window under the point
// (or the nearest one above it that takes drops) gets the enter, the moves and the drop; moving
// to another window leaves the first. The data is what another program (or this one) drags.
#pragma once

#include "platform/ui/dragdrop/DropEffect.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/UiTypes.h"

#include <QMimeData>
#include <QPointer>
#include <QWidget>

class CWnd;

namespace UiTest {

class Drag {
public:
    // The data stays the caller's and must live while the drag does.
    explicit Drag(const QMimeData* data,
                  Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    // A drag still over a window leaves it.
    ~Drag();
    Drag(const Drag&) = delete;
    Drag& operator=(const Drag&) = delete;

    // Moves to a point of the window's client area with the keys held (MK_LBUTTON, MK_RBUTTON,
    // MK_SHIFT, MK_CONTROL, MK_ALT); the action the window there shows, IgnoreAction when it
    // refuses or takes no drops.
    Qt::DropAction MoveTo(CWnd* window, CPoint point, UINT keys = MK_LBUTTON);
    // Leaves the window the drag is over.
    void Leave();
    // Moves there and lets go: the action the drop reported, IgnoreAction when it was refused.
    Qt::DropAction DropAt(CWnd* window, CPoint point, UINT keys = MK_LBUTTON);

private:
    QWidget* SiteAt(CWnd* window, CPoint point, QPoint& local) const;

    const QMimeData* m_data;
    Qt::DropActions m_allowed;
    QPointer<QWidget> m_over;
    bool m_accepted = false;
    Qt::DropAction m_action = Qt::IgnoreAction;
};

} // namespace UiTest
