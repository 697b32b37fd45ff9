// The window system's input as the framework's messages: virtual-key codes, key data, key and
// button flags, the characters of a key in the code page. Internal.
#pragma once

#include "platform/ui/windows/UiTypes.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <string>

namespace Input {

// The virtual-key code of a key; 0 for a key without one.
UINT VirtualKey(const QKeyEvent* event);
// The key data of a key message: repeat count, extended-key bit, context and transition bits.
LPARAM KeyData(const QKeyEvent* event, bool up);
// Whether the key comes as WM_SYSKEYDOWN/UP (Alt without Control, or F10).
bool IsSystemKey(const QKeyEvent* event);
// The characters the key types, as bytes of the code page (control characters included; Delete
// and keys that type nothing give none).
std::string Characters(const QKeyEvent* event);
// MK_ flags of the buttons and modifiers.
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// The Qt key that types a character the framework's way (Backspace for 8, Return for 13 ...),
// Qt::Key_unknown for printable ones.
int KeyForCharacter(BYTE ch);

// The pressed state of keys and buttons as the last input left it.
void NoteModifiers(Qt::KeyboardModifiers modifiers);
void NoteButtons(Qt::MouseButtons buttons);
void NoteKey(UINT virtualKey, bool down);
SHORT KeyState(int virtualKey);

} // namespace Input
