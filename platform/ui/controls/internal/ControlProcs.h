// The message procedures of the controls and of the dialog class: what a control does with its
// own messages (BM_SETCHECK, EM_SETSEL, ...) and with the common ones it treats its own way.
// Each returns with handled false for messages it leaves to the common default. Internal.
#pragma once

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/UiTypes.h"

#include <QtGlobal>
#include <vector>

struct WindowState;
class QWidget;

namespace ControlProcs {

// The widget of a new control, set up for its styles and wired to notify its parent.
QWidget* CreateWidget(WindowState& state, QWidget* parent);
LRESULT Run(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

LRESULT Button(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT Static(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT Edit(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT ComboBox(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT ListBox(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT ScrollBar(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT Slider(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT Spin(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT Progress(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT Tab(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT ListView(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT TreeView(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT ToolTip(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
LRESULT DateTime(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

QWidget* CreateButton(WindowState& state, QWidget* parent);
QWidget* CreateStatic(WindowState& state, QWidget* parent);
QWidget* CreateEdit(WindowState& state, QWidget* parent);
QWidget* CreateComboBox(WindowState& state, QWidget* parent);
QWidget* CreateListBox(WindowState& state, QWidget* parent);
QWidget* CreateSlider(WindowState& state, QWidget* parent);
QWidget* CreateSpin(WindowState& state, QWidget* parent);
QWidget* CreateProgress(WindowState& state, QWidget* parent);
QWidget* CreateTab(WindowState& state, QWidget* parent);
QWidget* CreateListView(WindowState& state, QWidget* parent);
QWidget* CreateTreeView(WindowState& state, QWidget* parent);
QWidget* CreateToolTip(WindowState& state, QWidget* parent);
QWidget* CreateDateTime(WindowState& state, QWidget* parent);

// After an up-down control's window exists: its automatic buddy.
void SpinCreated(WindowState& state);
// How far one step of an up-down control moves when an arrow has been held heldMs.
int SpinIncrement(const std::vector<UDACCEL>& accels, qint64 heldMs);

// The height a combo box's widget takes when the program asks for height (which counts its
// dropped list too).
int ComboBoxHeight(WindowState& state, int requested);

// The dialog class's own handling (default button, Enter and Escape, background, closing).
LRESULT Dialog(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

// Sends the control's parent WM_COMMAND with the notification code.
void Notify(WindowState& state, UINT code);
// Sends the control's parent WM_NOTIFY with the record (its header filled in here).
LRESULT NotifyRecord(WindowState& state, NMHDR& header, UINT code);

} // namespace ControlProcs
