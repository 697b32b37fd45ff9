// Painting windows: each window keeps a picture of its client area, which WM_PAINT (through
// CPaintDC) and client contexts draw on and the widget shows. Invalidation collects the area
// that waits for WM_PAINT. Internal.
#pragma once

#include <QPaintEvent>
#include <QRegion>

struct WindowState;

namespace Painting {

// Makes the window contexts (CClientDC, CWindowDC, CPaintDC) of this layer's windows.
void InstallProvider();

void Invalidate(WindowState& state, const QRegion& region, bool erase);
void Validate(WindowState& state, const QRegion& region);
// WM_PAINT for the invalid area now.
void UpdateNow(WindowState& state);
// The paint event of a window the program paints: WM_PAINT for what is invalid, then the
// picture onto the widget.
void PaintWindow(WindowState& state, QPaintEvent* event);
// The paint event of a control: the program's own painting (a WM_PAINT handler, owner drawing)
// or the colours its parent chooses (WM_CTLCOLOR...); false leaves the painting to the widget.
bool PaintControl(WindowState& state, QPaintEvent* event);
// The control paints itself into its picture (its default WM_PAINT).
void RenderNative(WindowState& state, const QRegion& region);
// The client area changed size: what it uncovers (all of it for classes that redraw on
// resizing) waits for WM_PAINT.
void ClientResized(WindowState& state, QSize before, QSize after);
void Scroll(WindowState& state, int dx, int dy, const QRect* scrollRect, const QRect* clipRect);

} // namespace Painting
