/*
 * Translates Qt key and mouse input into virtual-key codes, key data, code page bytes and flags,
 * and remembers the last input reported to it. Digits, letters and function keys are computed from
 * their Qt codes; the other keys come from two tables. The Note functions write the remembered
 * buttons, modifiers and keys, and the key state functions read them, so input has to be noted
 * before a message handler asks for the state.
 */
#include "platform/ui/windows/internal/Input.h"

#include "platform/core/strings/CodePage.h"
#include "platform/ui/messages/Keys.h"

#include <QGuiApplication>

#include <bitset>

namespace {

// One row of the key tables. Several Qt keys may share a virtual key, as a symbol and its shifted
// form do; the extended flag ends up in bit 24 of the key data.
struct KeyEntry {
    int qtKey;
    UINT vk;
    bool extended;
};

// Keys whose virtual-key code is not their character code. The shifted symbols of a US layout
// map to the key that types them.
const KeyEntry kKeys[] = {
    {Qt::Key_Escape, VK_ESCAPE, false},     {Qt::Key_Tab, VK_TAB, false},
    {Qt::Key_Backtab, VK_TAB, false},       {Qt::Key_Backspace, VK_BACK, false},
    {Qt::Key_Return, VK_RETURN, false},     {Qt::Key_Enter, VK_RETURN, true},
    {Qt::Key_Insert, VK_INSERT, true},      {Qt::Key_Delete, VK_DELETE, true},
    {Qt::Key_Pause, VK_PAUSE, false},       {Qt::Key_Print, VK_SNAPSHOT, true},
    {Qt::Key_Clear, VK_CLEAR, false},       {Qt::Key_Home, VK_HOME, true},
    {Qt::Key_End, VK_END, true},            {Qt::Key_Left, VK_LEFT, true},
    {Qt::Key_Up, VK_UP, true},              {Qt::Key_Right, VK_RIGHT, true},
    {Qt::Key_Down, VK_DOWN, true},          {Qt::Key_PageUp, VK_PRIOR, true},
    {Qt::Key_PageDown, VK_NEXT, true},      {Qt::Key_Shift, VK_SHIFT, false},
    {Qt::Key_Control, VK_CONTROL, false},   {Qt::Key_Meta, VK_LWIN, true},
    {Qt::Key_Alt, VK_MENU, false},          {Qt::Key_AltGr, VK_RMENU, true},
    {Qt::Key_CapsLock, VK_CAPITAL, false},  {Qt::Key_NumLock, VK_NUMLOCK, true},
    {Qt::Key_ScrollLock, VK_SCROLL, false}, {Qt::Key_Menu, VK_APPS, true},
    {Qt::Key_Help, VK_HELP, false},         {Qt::Key_Space, VK_SPACE, false},
    {Qt::Key_Semicolon, VK_OEM_1, false},   {Qt::Key_Colon, VK_OEM_1, false},
    {Qt::Key_Equal, VK_OEM_PLUS, false},    {Qt::Key_Plus, VK_OEM_PLUS, false},
    {Qt::Key_Comma, VK_OEM_COMMA, false},   {Qt::Key_Less, VK_OEM_COMMA, false},
    {Qt::Key_Minus, VK_OEM_MINUS, false},   {Qt::Key_Underscore, VK_OEM_MINUS, false},
    {Qt::Key_Period, VK_OEM_PERIOD, false}, {Qt::Key_Greater, VK_OEM_PERIOD, false},
    {Qt::Key_Slash, VK_OEM_2, false},       {Qt::Key_Question, VK_OEM_2, false},
    {Qt::Key_QuoteLeft, VK_OEM_3, false},   {Qt::Key_AsciiTilde, VK_OEM_3, false},
    {Qt::Key_BracketLeft, VK_OEM_4, false}, {Qt::Key_BraceLeft, VK_OEM_4, false},
    {Qt::Key_Backslash, VK_OEM_5, false},   {Qt::Key_Bar, VK_OEM_5, false},
    {Qt::Key_BracketRight, VK_OEM_6, false},{Qt::Key_BraceRight, VK_OEM_6, false},
    {Qt::Key_Apostrophe, VK_OEM_7, false},  {Qt::Key_QuoteDbl, VK_OEM_7, false},
    {Qt::Key_Exclam, '1', false},           {Qt::Key_At, '2', false},
    {Qt::Key_NumberSign, '3', false},       {Qt::Key_Dollar, '4', false},
    {Qt::Key_Percent, '5', false},          {Qt::Key_AsciiCircum, '6', false},
    {Qt::Key_Ampersand, '7', false},        {Qt::Key_Asterisk, '8', false},
    {Qt::Key_ParenLeft, '9', false},        {Qt::Key_ParenRight, '0', false},
};

// Keys of the number pad.
const KeyEntry kKeypad[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY, false}, {Qt::Key_Plus, VK_ADD, false},
    {Qt::Key_Minus, VK_SUBTRACT, false},    {Qt::Key_Period, VK_DECIMAL, false},
    {Qt::Key_Comma, VK_DECIMAL, false},     {Qt::Key_Slash, VK_DIVIDE, true},
    {Qt::Key_Enter, VK_RETURN, true},
};

// The number pad's table goes first because the same Qt key differs there: plus is VK_ADD on the
// pad and VK_OEM_PLUS elsewhere. A pad key missing from it, such as Home, falls through to the
// general table.
const KeyEntry* Lookup(const QKeyEvent* event) {
    const int key = event->key();
    if (event->modifiers() & Qt::KeypadModifier)
        for (const KeyEntry& entry : kKeypad)
            if (entry.qtKey == key)
                return &entry;
    for (const KeyEntry& entry : kKeys)
        if (entry.qtKey == key)
            return &entry;
    return nullptr;
}

// Indexed by virtual-key code. Buttons and modifiers are kept apart below, and KeyState answers
// for Shift, Control, Alt and the three mouse buttons from those instead.
std::bitset<256> g_keysDown;
Qt::MouseButtons g_buttons;
Qt::KeyboardModifiers g_modifiers;

} // namespace

namespace Input {

UINT VirtualKey(const QKeyEvent* event) {
    const int key = event->key();
    // Has to come before the plain digits, which would otherwise claim the pad's: 7 on the pad is
    // VK_NUMPAD7, not '7'.
    if ((event->modifiers() & Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9)
        return VK_NUMPAD0 + UINT(key - Qt::Key_0);
    // Qt's codes for these keys are the ASCII digits and capital letters, which are also their
    // virtual-key codes.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return UINT(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + UINT(key - Qt::Key_F1);
    if (const KeyEntry* entry = Lookup(event))
        return entry->vk;
    return 0;
}

// Releasing the separate Left arrow with Alt held sets bits 0, 24, 29, 30 and 31, which gives
// 0xE1000001. The scan code bits stay 0.
LPARAM KeyData(const QKeyEvent* event, bool up) {
    DWORD data = 1; // repeat count
    const KeyEntry* entry = Lookup(event);
    // Arrows, Home, Delete and the like are extended on their own block but not on the number pad.
    // The pad's Enter and divide are the exceptions and keep the bit.
    if (entry && entry->extended && !(event->modifiers() & Qt::KeypadModifier && entry->vk != VK_RETURN &&
                                      entry->vk != VK_DIVIDE))
        data |= 1u << 24;
    if (event->modifiers() & Qt::AltModifier)
        data |= 1u << 29;
    // Bit 30 tells that the key was already down before this message, which holds for a release
    // and for a repeat.
    if (up || event->isAutoRepeat())
        data |= 1u << 30;
    if (up)
        data |= 1u << 31;
    return LPARAM(data);
}

bool IsSystemKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    if (event->key() == Qt::Key_F10)
        return true;
    // Alt together with Control stays an ordinary key, since that is how AltGr arrives on Windows
    // when it types a character.
    return (m & Qt::AltModifier) && !(m & Qt::ControlModifier);
}

std::string Characters(const QKeyEvent* event) {
    QString text = event->text();
    const Qt::KeyboardModifiers m = event->modifiers();
    // Control with a letter types the letter's control character, whatever the platform reports.
    if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier) && event->key() >= Qt::Key_A &&
        event->key() <= Qt::Key_Z)
        text = QString(QChar(char16_t(event->key() - Qt::Key_A + 1)));
    // Each UTF-16 unit is converted separately, so one that fails to convert is left out without
    // losing the others. Units below 0x80, control characters included, are copied as they are.
    std::string bytes;
    for (QChar c : text) {
        if (c.unicode() == 0x7F || c.isNull())
            continue; // Delete types nothing
        const std::u16string one(1, char16_t(c.unicode()));
        if (c.unicode() < 0x80) {
            bytes += char(c.unicode());
        } else if (auto converted = CodePage::FromUtf16(one)) {
            bytes += *converted;
        }
    }
    return bytes;
}

// Callers pass the buttons held after the event, so a released button is not among the flags. Alt
// and the extra mouse buttons add nothing.
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

int KeyForCharacter(BYTE ch) {
    switch (ch) {
    case 8:
        return Qt::Key_Backspace;
    case 9:
        return Qt::Key_Tab;
    case 13:
        return Qt::Key_Return;
    case 27:
        return Qt::Key_Escape;
    default:
        if (ch >= 1 && ch <= 26)
            return Qt::Key_A + (ch - 1);
        return Qt::Key_unknown;
    }
}

void NoteModifiers(Qt::KeyboardModifiers modifiers) {
    g_modifiers = modifiers;
}

void NoteButtons(Qt::MouseButtons buttons) {
    g_buttons = buttons;
}

void NoteKey(UINT virtualKey, bool down) {
    // The bitset does not check its index, so larger codes are dropped here.
    if (virtualKey < 256)
        g_keysDown[virtualKey] = down;
}

SHORT KeyState(int vk) {
    bool down = false;
    switch (vk) {
    case VK_LBUTTON:
        down = g_buttons & Qt::LeftButton;
        break;
    case VK_RBUTTON:
        down = g_buttons & Qt::RightButton;
        break;
    case VK_MBUTTON:
        down = g_buttons & Qt::MiddleButton;
        break;
    // Qt's modifiers do not tell left from right, so both sides answer alike.
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        down = g_modifiers & Qt::ShiftModifier;
        break;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        down = g_modifiers & Qt::ControlModifier;
        break;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
        down = g_modifiers & Qt::AltModifier;
        break;
    default:
        // The code is signed and comes from the caller, so the range is tested before indexing;
        // codes outside it count as up.
        down = vk >= 0 && vk < 256 && g_keysDown[size_t(vk)];
        break;
    }
    // A pressed key sets the high bit, which makes the SHORT negative.
    return down ? SHORT(0x8000) : SHORT(0);
}

} // namespace Input

SHORT GetKeyState(int virtualKey) {
    return Input::KeyState(virtualKey);
}

// Shift, Control and Alt are asked of Qt at the moment of the call, so a change not yet handled as
// an event can show. Other codes, the left and right variants included, get the remembered state.
SHORT GetAsyncKeyState(int virtualKey) {
    if (virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU) {
        const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
        const bool down = virtualKey == VK_SHIFT     ? bool(m & Qt::ShiftModifier)
                          : virtualKey == VK_CONTROL ? bool(m & Qt::ControlModifier)
                                                     : bool(m & Qt::AltModifier);
        return down ? SHORT(0x8000) : SHORT(0);
    }
    return Input::KeyState(virtualKey);
}
