// Windows that take drops. The widget of a window with a registered COleDropTarget, or with the
// accept-files style, takes the desktop's drag events: they reach the target's callbacks, or a
// list of files becomes WM_DROPFILES. Drags that this program starts itself are known here, so
// that their drop reports its exact effect back. Internal.
#pragma once

#include "platform/ui/dragdrop/DropEffect.h"
#include "platform/ui/windows/UiTypes.h"

#include <Qt>

#include <functional>

class COleDropTarget;
class QMimeData;

namespace DropSites {

// Sets (or with null clears) the window's target; false when the window does not exist, or
// another target holds it.
bool SetTarget(HWND window, COleDropTarget* target);
COleDropTarget* TargetOf(HWND window);
// The window's style or target changed: its widget takes drops while either asks for them.
void Update(HWND window);

// The framework's scrolling of a window while something is dragged near its edges: a line
// towards the edge the point lies within 11 pixels of, once the point has stayed there 50 ms,
// then every 50 ms. DROPEFFECT_SCROLL with the effect the keys ask for while it scrolls, else
// DROPEFFECT_NONE.
DROPEFFECT ScrollNearEdge(HWND window, DWORD keyState, CPoint point);

// A drag this program runs (COleDataSource::DoDragDrop): the data it offers, and what the drop
// on one of its windows chose.
struct OutgoingDrag {
    const QMimeData* data = nullptr;
    DROPEFFECT allowed = DROPEFFECT_NONE;
    bool dropped = false;
    DROPEFFECT effect = DROPEFFECT_NONE;
};
// Runs the drag of the data (by default the desktop's drag); the action the drop reported.
using DragRunner = std::function<Qt::DropAction(QMimeData* data, Qt::DropActions allowed)>;
void SetDragRunner(DragRunner runner);
DROPEFFECT RunDrag(QMimeData* data, DROPEFFECT allowed);

DROPEFFECT EffectsOf(Qt::DropActions actions);
Qt::DropActions ActionsOf(DROPEFFECT effects);
// The effect the target answered, made one the source allows: copy and move stand in for each
// other (then link), anything else is no drop.
DROPEFFECT Allowed(DROPEFFECT effect, DROPEFFECT allowed);

} // namespace DropSites
