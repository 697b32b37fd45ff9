// The editor's ribbon as data: the five fixed categories and the six contextual ones, panel by
// panel and element by element, with their string ids, image indices, key tips and notes. The
// builder (RibbonBuilder.cpp) makes the elements from these rows through one factory per kind.
#pragma once

#include "platform/core/base/Types.h"

#include <cstddef>
#include <span>

enum class ERibbonKind {
    Panel,          // starts a panel: label is its name
    Button,
    MenuButton,     // a click anywhere opens its menu
    SplitButton,    // the main part runs the command, the arrow opens the menu
    MenuLabel,
    UnlistedButton, // not offered to the quick-access toolbar
    Gallery,
    SelectGallery,  // the select-tool gallery recipe
    TextGallery,    // the text-tool gallery recipe
    ButtonGroup,
    CheckBox,
    ComboBox,
    LengthEdit,
    Slider,
    ThreadButton,
    SewKindCombo,
    FontCombo,
    SeparatorLine,
    ColumnBreak,
};

// An item-grid group of a gallery.
struct CGalleryGroup {
    UINT name;
    UINT bitmap;
};

struct CGalleryNotes {
    CGalleryGroup groups[2];
    int groupCount;
    bool clickOpensGrid;
    int perRow;
    int selected; // -1: none selected
    std::span<const UINT> tips;
    bool menuNotResizable;
};

struct CRibbonRow {
    ERibbonKind kind;
    int depth;       // 0: an element of the panel; 1: a sub-item of the last element
    UINT command;    // 0: none
    UINT label;      // string id; 0: no label
    int small = -1;
    int large = -1;
    const char* keys = nullptr;
    const char* menuKeys = nullptr;
    bool keysInText = false;  // no label: the text is a line feed and the keys
    bool description = false; // the description is always shown
    bool labelColon = false;  // the label is the string followed by ":"
    // Panels: vertically centred columns, justified columns, a launch button.
    bool centerVert = false;
    bool justify = false;
    UINT launch = 0;
    const char* launchKeys = nullptr;
    // Widths, combo list types and edit or slider ranges.
    int width = 0;
    int listType = 0;
    int min = 0;
    int max = 0;
    int value = 0;
    bool editBox = false;
    bool listNotResizable = false;
    std::span<const UINT> items{};  // fixed combo items (string ids)
    UINT groupImages = 0;           // a button group's own 32 x 16 strip
    const CGalleryNotes* gallery = nullptr;
};

struct CRibbonCategoryDef {
    UINT name;
    UINT smallStrip;
    UINT largeStrip;
    UINT contextId;    // 0: a fixed category
    UINT contextCaption;
    int color;         // the platform's context colour
    std::span<const CRibbonRow> rows;
};

struct CHiddenCommand {
    UINT command;
    UINT label;
    int small;
};

namespace RibbonTables {

std::span<const CRibbonCategoryDef> Categories();
std::span<const CHiddenCommand> HiddenCommandsOfCategory1();
// The default quick-access commands, in order.
std::span<const UINT> QuickAccessCommands();
// The commands whose tooltips show a picture, and the picture's bitmap.
UINT TooltipBitmap(UINT command);

// The application menu.
constexpr UINT AppMenuName = 32;
constexpr UINT AppMenuSmallStrip = 15;
constexpr UINT AppMenuLargeStrip = 14;
constexpr UINT AppButtonBitmap = 12;
constexpr UINT PanelImagesBitmap = 13;
constexpr UINT TabMenuButtonLabel = 8505;
constexpr UINT TabMenu1 = 8158;
constexpr UINT TabMenu2 = 8160;

// The item bitmaps of the galleries and the images each category strip must hold (for the
// resource check).
std::span<const UINT> GalleryBitmaps();

} // namespace RibbonTables
