// The source form of a resource library, as it is kept in resources/<library>/: string tables
// (strings.txt: one "<id> "text"" per line) and the other resources (*.txt: icons, bitmaps and
// cursors by picture file, accelerator tables, menus, dialog layouts and toolbars), all addressed
// by number. Texts are UTF-8. Plain C++, so that the build can check a library before it is made.
#pragma once

#include "platform/core/base/Types.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Res {

struct Picture {
    std::string path; // relative to the library's folder
    int hotX = 0;     // cursors
    int hotY = 0;

    bool operator==(const Picture&) const = default;
};

struct Accelerator {
    BYTE flags = 0; // FVIRTKEY, FSHIFT, FCONTROL, FALT
    WORD key = 0;   // a virtual-key code
    WORD command = 0;

    bool operator==(const Accelerator&) const = default;
};

struct MenuItem {
    std::string text;
    UINT id = 0;
    UINT flags = 0; // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED
    std::vector<MenuItem> items;

    bool operator==(const MenuItem&) const = default;
};

struct DialogItem {
    std::string className; // the window class of the control
    UINT id = 0;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    DWORD style = 0;
    DWORD exStyle = 0;

    bool operator==(const DialogItem&) const = default;
};

struct Dialog {
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::string caption;
    DWORD style = 0;
    DWORD exStyle = 0;
    int pointSize = 0; // 0: the default dialog font
    std::string face;
    std::vector<DialogItem> items;

    bool operator==(const Dialog&) const = default;
};

// The buttons of a toolbar, whose images are the bitmap of the same id, one button's width
// after another: "toolbar <id> <width> <height>", then "button <command>" and "separator"
// lines, then "end".
struct ToolBar {
    int cx = 16, cy = 15; // one image
    std::vector<UINT> items; // the commands; 0 is a separator

    bool operator==(const ToolBar&) const = default;
};

struct Library {
    std::map<UINT, std::string> strings;
    std::map<UINT, Picture> icons;
    std::map<UINT, Picture> bitmaps;
    // Bitmaps addressed by name ("bitmap NAME_BMP "file.png""), for the controls that load
    // their pictures by resource name.
    std::map<std::string, Picture> namedBitmaps;
    std::map<UINT, Picture> cursors;
    std::map<UINT, std::vector<Accelerator>> accelerators;
    std::map<UINT, std::vector<MenuItem>> menus;
    std::map<UINT, Dialog> dialogs;
    std::map<UINT, ToolBar> toolbars;

    bool operator==(const Library&) const = default;
};

// Each error reads "<file>:<line>: <what>". Parsing goes on after an error, so that one pass
// reports them all (the first 100 of a file); entries of a line with an error are left out, and
// so is a popup that nests a menu deeper than 16 levels.
// A key in the text form of the accelerator entries ("Ctrl+Shift+S", "F5", "Del", "Alt+VK=0x70"),
// and that form of a key (which ParseKey reads back).
std::optional<Accelerator> ParseKey(const std::string& keys);
std::string KeyText(const Accelerator& key);

// The keys of a whole library: within a table a key gives one command, and a menu item whose
// label names a key after a tab ("&Copy\tCtrl+C") has that key in a table for its command. Each
// fault is one error ("menu 128: ...", "accelerators 128: ...").
void CheckKeys(const Library& library, std::vector<std::string>& errors);

void ParseStrings(std::string_view text, const std::string& file, Library& out, std::vector<std::string>& errors);
void ParseResources(std::string_view text, const std::string& file, Library& out, std::vector<std::string>& errors);

} // namespace Res
