// Making windows from dialog layouts: a dialog's own window and its controls, or the controls of
// a layout inside a window that exists already (a form view, a bar). Each control gets an object
// of its class (a CButton for a button, ...), owned by the layer until the program binds one of
// its own (DDX_Control, SubclassDlgItem). Internal.
#pragma once

#include "platform/resources/ResourceSource.h"
#include "platform/ui/windows/UiTypes.h"

struct WindowState;
class CWnd;

namespace DialogBuilder {

// The layout of the id in the resource modules; null when there is none.
const Res::Dialog* Find(UINT templateId);
// Makes the dialog window for the object: a popup owned by owner, or a child of it when the
// layout has the child style; its controls; then WM_INITDIALOG. False when the layout is
// missing or a window cannot be made (WM_INITDIALOG is not sent then).
bool CreateDialog(CWnd* dialog, const Res::Dialog& layout, CWnd* owner);
// Sets the window's dialog font and units and makes the layout's controls inside it.
bool CreateControls(CWnd* window, const Res::Dialog& layout);
// Dialog units to pixels with the window's units.
RECT MapDialogRect(const WindowState& state, RECT units);
// Dialog units to pixels with the units of the layout's own font.
RECT MapLayoutRect(const Res::Dialog& layout, RECT units);
// The size in pixels that the layout's window will have (its own font's units).
SIZE PixelSize(const Res::Dialog& layout);
// Runs the window as a modal dialog made from the layout (a popup whatever the layout says):
// the owner (the parent's top-level window, else the main window) takes no input meanwhile, the
// loop runs until EndDialog, and the window is destroyed afterwards. The result EndDialog was
// given; -1 when the window could not be made.
INT_PTR RunModal(CWnd* dialog, const Res::Dialog& layout, CWnd* parent);

} // namespace DialogBuilder
