// A resource library written back in its source form, for the seeds and for the check that what
// was read reads again the same. The form is the plainest one that says everything: controls as
// custom controls with their class and style numbers, keys by number.
#pragma once

#include "platform/framework/Styles.h"
#include "platform/resources/ResourceSource.h"
#include "platform/ui/resources/Resources.h"

#include <cstdio>
#include <string>
#include <vector>

namespace ResourceText {

// The quotes and backslashes inside the text are escaped, and a line break, tab or carriage return
// becomes a two-character escape, so an entry stays on one line whatever its text holds. For
// example, the three characters a, quote, newline come out as "a\"\n" with the outer quotes. Other
// bytes pass through unchanged, and an empty text gives just the two quotes.
inline std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += c;
            break;
        default:
            out += c;
        }
    }
    return out + '"';
}

// The longest result, 0xFFFFFFFF, takes 11 bytes with its terminator, so the buffer holds any
// DWORD. Zero gives 0x0.
inline std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", unsigned(value));
    return text;
}

// Resources() leaves the string table out, so a caller that wants the whole library needs both
// texts.
inline std::string Strings(const Res::Library& library) {
    std::string out;
    for (const auto& [id, text] : library.strings)
        out += std::to_string(id) + ' ' + Quoted(text) + '\n';
    return out;
}

// Appends to out and calls itself for each popup, one depth further in. Resources() starts at
// depth 1, so top-level items are indented by two spaces and the items of a popup among them by
// four.
inline void MenuItems(const std::vector<Res::MenuItem>& items, std::string& out, int depth) {
    constexpr UINT kGrayed = 0x0001, kChecked = 0x0008, kPopup = 0x0010, kSeparator = 0x0800;
    const std::string indent(size_t(depth) * 2, ' ');
    for (const Res::MenuItem& item : items) {
        // Tested first, because a separator is written without id, text or state.
        if (item.flags & kSeparator) {
            out += indent + "separator\n";
            continue;
        }
        // A popup is written with its text alone; its id does not appear.
        out += indent + ((item.flags & kPopup) ? "popup " + Quoted(item.text)
                                               : "item " + std::to_string(item.id) + ' ' + Quoted(item.text));
        if (item.flags & kGrayed)
            out += " grayed";
        if (item.flags & kChecked)
            out += " checked";
        out += '\n';
        // The popup's own line, state words included, has to be finished before its items follow;
        // the end at the same indent closes it.
        if (item.flags & kPopup) {
            MenuItems(item.items, out, depth + 1);
            out += indent + "end\n";
        }
    }
}

// Numbered pictures come out in ascending id within each kind, as their maps are ordered. An empty
// library gives an empty text.
inline std::string Resources(const Res::Library& library) {
    std::string out;
    const struct {
        const char* kind;
        // A reference, so the library's map is not copied and its address can identify the table
        // below.
        const std::map<UINT, Res::Picture>& table;
    } pictures[] = {{"icon", library.icons}, {"bitmap", library.bitmaps}, {"cursor", library.cursors}};
    for (const auto& p : pictures) {
        for (const auto& [id, picture] : p.table) {
            out += std::string(p.kind) + ' ' + std::to_string(id) + ' ' + Quoted(picture.path);
            // Only cursors carry a hot spot, and comparing addresses picks out their table.
            if (&p.table == &library.cursors)
                out += ' ' + std::to_string(picture.hotX) + ' ' + std::to_string(picture.hotY);
            out += '\n';
        }
    }
    // These share the bitmap keyword with the numbered ones; the bare name stands where the number
    // would.
    for (const auto& [name, picture] : library.namedBitmaps)
        out += "bitmap " + name + ' ' + Quoted(picture.path) + '\n';
    for (const auto& [id, table] : library.accelerators) {
        out += "accelerators " + std::to_string(id) + '\n';
        for (const Res::Accelerator& a : table) {
            out += "  " + std::to_string(a.command) + ' ';
            // The modifiers have a fixed order, so equal flags give equal text: control and shift
            // with key 0x53 give Ctrl+Shift+VK=0x53.
            if (a.flags & FCONTROL)
                out += "Ctrl+";
            if (a.flags & FSHIFT)
                out += "Shift+";
            if (a.flags & FALT)
                out += "Alt+";
            out += "VK=" + Hex(a.key) + '\n';
        }
        out += "end\n";
    }
    for (const auto& [id, items] : library.menus) {
        out += "menu " + std::to_string(id) + '\n';
        MenuItems(items, out, 1);
        out += "end\n";
    }
    for (const auto& [id, dialog] : library.dialogs) {
        out += "dialog " + std::to_string(id) + ' ' + std::to_string(dialog.x) + ' ' +
               std::to_string(dialog.y) + ' ' + std::to_string(dialog.cx) + ' ' + std::to_string(dialog.cy) +
               ' ' + Quoted(dialog.caption) + '\n';
        out += "  style style=" + Hex(dialog.style) + " exstyle=" + Hex(dialog.exStyle) + '\n';
        // Without a positive point size there is no font line, and the face name is not written
        // either.
        if (dialog.pointSize > 0)
            out += "  font " + std::to_string(dialog.pointSize) + ' ' + Quoted(dialog.face) + '\n';
        for (const Res::DialogItem& item : dialog.items) {
            out += "  custom " + std::to_string(item.id) + ' ' + Quoted(item.text) + ' ' +
                   std::to_string(item.x) + ' ' + std::to_string(item.y) + ' ' + std::to_string(item.cx) +
                   ' ' + std::to_string(item.cy) + " class=" + item.className + " style=" + Hex(item.style) +
                   " exstyle=" + Hex(item.exStyle);
            // The full style number is already on the line; this word follows from its clear
            // WS_VISIBLE bit.
            if (!(item.style & WS_VISIBLE))
                out += " hidden";
            out += '\n';
        }
        out += "end\n";
    }
    for (const auto& [id, bar] : library.toolbars) {
        out += "toolbar " + std::to_string(id) + ' ' + std::to_string(bar.cx) + ' ' + std::to_string(bar.cy) + '\n';
        // Command 0 marks a separator: items 5, 0, 6 become button 5, separator, button 6.
        for (UINT command : bar.items)
            out += command ? "  button " + std::to_string(command) + '\n' : std::string("  separator\n");
        out += "end\n";
    }
    return out;
}

} // namespace ResourceText
