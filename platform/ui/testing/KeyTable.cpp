#include "platform/ui/testing/KeyTable.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/ribbon/KeyboardManager.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"

#include <algorithm>

namespace UiTest {

namespace {

ACCEL AccelOf(const KeyStroke& key, UINT command) {
    BYTE flags = FVIRTKEY;
    if (key.modifiers & MK_CONTROL)
        flags |= FCONTROL;
    if (key.modifiers & MK_SHIFT)
        flags |= FSHIFT;
    if (key.modifiers & kAlt)
        flags |= FALT;
    return ACCEL{flags, WORD(key.key), WORD(command)};
}

} // namespace

std::string KeyName(const KeyStroke& key) {
    return CKeyboardManager::KeyText(AccelOf(key, 0)).GetString();
}

std::vector<std::pair<KeyStroke, UINT>> FrameKeys(const CFrameWnd& frame) {
    std::vector<std::pair<KeyStroke, UINT>> keys;
    for (const ACCEL& entry : CKeyboardManager::GetAccelerators(const_cast<CFrameWnd*>(&frame))) {
        KeyStroke key{entry.key, 0};
        if (entry.fVirt & FCONTROL)
            key.modifiers |= MK_CONTROL;
        if (entry.fVirt & FSHIFT)
            key.modifiers |= MK_SHIFT;
        if (entry.fVirt & FALT)
            key.modifiers |= kAlt;
        keys.emplace_back(key, entry.cmd);
    }
    return keys;
}

void PressKeyTable(ProgramSession& session, const CFrameWnd& frame, const std::vector<KeyRow>& rows) {
    const std::vector<std::pair<KeyStroke, UINT>> table = FrameKeys(frame);
    session.Step("the rows are the frame's table", [&] {
        for (const std::pair<KeyStroke, UINT>& entry : table) {
            const bool covered = std::any_of(rows.begin(), rows.end(), [&](const KeyRow& row) {
                return row.key == entry.first && row.command == entry.second;
            });
            session.Check(covered, "the table gives " + KeyName(entry.first) + " to " + std::to_string(entry.second) +
                                       ", which no row presses");
        }
        for (const KeyRow& row : rows) {
            const bool held = std::any_of(table.begin(), table.end(), [&](const std::pair<KeyStroke, UINT>& entry) {
                return entry.first == row.key && entry.second == row.command;
            });
            session.Check(held, "the table does not give " + KeyName(row.key) + " to " + std::to_string(row.command));
        }
    });
    for (const KeyRow& row : rows) {
        const std::string name = KeyName(row.key) + " (" + std::to_string(row.command) + ")";
        if (row.prepare)
            session.Step("ready for " + name, row.prepare);
        session.Step("press " + name, [&] {
            if (row.dialog)
                session.OnNextDialog(row.dialog);
            session.KeyToFocus(row.key.key, row.key.modifiers);
        });
        if (row.check)
            session.Step("what " + name + " did", row.check);
    }
}

} // namespace UiTest
