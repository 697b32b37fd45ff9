// The source form of a resource library, read when a program loads the library: a damaged file
// gives errors, and every entry read keeps to its limits (ids, nesting of menus, boxes) and
// reads again the same when written back.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/ResourceText.h"

#include "fuzz/layouts/ResourceSourceLayout.h"

#include "platform/resources/ResourceSource.h"

#include <algorithm>
#include <cstdint>

namespace {

using ResourceSourceLayout::File;

// The levels of the menu, its own items the first; at most 16 are read.
size_t Depth(const std::vector<Res::MenuItem>& items) {
    size_t deeper = 0;
    for (const Res::MenuItem& item : items)
        if (item.flags & 0x0010) // a popup
            deeper = std::max(deeper, Depth(item.items));
    return deeper + 1;
}

template <class Table> void CheckIds(const Table& table) {
    for (const auto& entry : table)
        FUZZ_CHECK(entry.first <= 0xFFFF);
}

void CheckLimits(const Res::Library& library) {
    CheckIds(library.strings);
    CheckIds(library.icons);
    CheckIds(library.bitmaps);
    CheckIds(library.cursors);
    CheckIds(library.accelerators);
    CheckIds(library.menus);
    CheckIds(library.dialogs);
    CheckIds(library.toolbars);
    for (const auto& [id, bar] : library.toolbars) {
        FUZZ_CHECK(bar.cx >= 1 && bar.cx <= 256 && bar.cy >= 1 && bar.cy <= 256);
        for (UINT command : bar.items)
            FUZZ_CHECK(command <= 0xFFFF);
    }
    for (const auto* table : {&library.icons, &library.bitmaps, &library.cursors})
        for (const auto& [id, picture] : *table)
            FUZZ_CHECK(!picture.path.empty() && picture.path.front() != '/' &&
                       picture.path.find("..") == std::string::npos);
    for (const auto& [id, cursor] : library.cursors)
        FUZZ_CHECK(cursor.hotX >= 0 && cursor.hotX <= 255 && cursor.hotY >= 0 && cursor.hotY <= 255);
    for (const auto& [id, items] : library.menus)
        FUZZ_CHECK(Depth(items) <= 16);
    for (const auto& [id, dialog] : library.dialogs) {
        FUZZ_CHECK(dialog.cx >= 0 && dialog.cy >= 0 && dialog.cx <= 32767 && dialog.cy <= 32767);
        for (const Res::DialogItem& item : dialog.items) {
            FUZZ_CHECK(item.id <= 0xFFFF && !item.className.empty());
            FUZZ_CHECK(item.cx >= 0 && item.cy >= 0 && item.x >= -32768 && item.x <= 32767);
        }
    }
}

} // namespace

int FuzzResourceSource(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const File file = input.Choice<File>(ResourceSourceLayout::kFileCount);
    const std::string_view text = input.RestText();
    Res::Library library;
    std::vector<std::string> errors;
    if (file == File::Strings)
        Res::ParseStrings(text, "strings.txt", library, errors);
    else
        Res::ParseResources(text, "res.txt", library, errors);
    FUZZ_CHECK(errors.size() <= 101);
    for (const std::string& error : errors)
        FUZZ_CHECK(error.rfind(file == File::Strings ? "strings.txt:" : "res.txt:", 0) == 0);
    CheckLimits(library);

    // What was read, written back, reads again the same and without a fault.
    Res::Library again;
    errors.clear();
    if (file == File::Strings)
        Res::ParseStrings(ResourceText::Strings(library), "strings.txt", again, errors);
    else
        Res::ParseResources(ResourceText::Resources(library), "res.txt", again, errors);
    FUZZ_CHECK(errors.empty());
    FUZZ_CHECK(again == library);
    return 0;
}
