// A program's key table pressed in a session: each key of the main frame's table, with the state
// its command needs brought about by the user's steps first, pressed into the window that has the
// focus and its effect checked. The rows must be the frame's table, key for key: a key added to a
// program's resources without its row is a failure, and so is a row whose key the table lacks or
// gives another command.
#pragma once

#include "platform/ui/testing/ProgramSession.h"

#include <functional>
#include <string>
#include <vector>

class CFrameWnd;
class CWnd;

namespace UiTest {

// A key as the session presses it: a virtual key and MK_SHIFT, MK_CONTROL, kAlt.
struct KeyStroke {
    UINT key = 0;
    UINT modifiers = 0;
    bool operator==(const KeyStroke&) const = default;
};

// "Ctrl+Z", "Shift+Del", "F1": a key in the words of the key tables.
std::string KeyName(const KeyStroke& key);

// The keys of the frame's table (as the user may have changed them) and their commands.
std::vector<std::pair<KeyStroke, UINT>> FrameKeys(const CFrameWnd& frame);

struct KeyRow {
    KeyRow(KeyStroke key_, UINT command_, std::function<void()> prepare_, std::function<void()> check_,
           std::function<void(CWnd&)> dialog_ = {})
        : key(key_), command(command_), prepare(std::move(prepare_)), check(std::move(check_)),
          dialog(std::move(dialog_)) {}

    KeyStroke key;
    UINT command = 0;
    // The user's steps that bring the state the command needs (a selection, an edit to undo, a
    // message box's answer).
    std::function<void()> prepare;
    // The key's effect, checked after the press (Check, Fail).
    std::function<void()> check;
    // When the command opens a dialog: what the user does in it (OnNextDialog, set in the press).
    std::function<void(CWnd& dialog)> dialog;
};

// First the rows against the frame's table, then for each row: prepare, the key pressed into
// the focus window (a step of its own), check.
void PressKeyTable(ProgramSession& session, const CFrameWnd& frame, const std::vector<KeyRow>& rows);

} // namespace UiTest
