// Making windows from dialog layouts: a dialog's own window and its controls, or the controls of
// a layout inside a window that exists already (a form view, a bar). Each control gets an object
// of its class (a CButton for a button, ...), owned by the layer until the program binds one of
// its own (DDX_Control, SubclassDlgItem). Internal.
#pragma once

#include "platform/ui/windows/UiTypes.h"
#include "platform/ui/resources/internal/ResourceSource.h"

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

} // namespace DialogBuilder
