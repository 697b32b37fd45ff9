// The numbers of the editing view's twenty mouse tools, as the view, the frame and the text
// input dialogs name the current one.
#pragma once

enum EToolId {
    TOOL_SELECT = 0,
    TOOL_POINT_EDIT = 1,
    TOOL_POINT_EDIT_FROM_SELECT = 2,
    TOOL_ENTRY_EXIT = 3,
    TOOL_ZOOM_IN = 4,
    TOOL_ZOOM_OUT = 5,
    TOOL_TEXT = 6,
    TOOL_SMALL_TEXT = 7,
    TOOL_MONOGRAM = 8,
    TOOL_RECT = 9,
    TOOL_CIRCLE = 10,
    TOOL_SPECIAL_SHAPE = 11,
    TOOL_CURVE = 12,
    TOOL_PUNCH = 13,
    TOOL_RULER = 14,
    TOOL_SPLIT = 15,
    TOOL_STAMP_SET = 16,
    TOOL_STAMP_EDIT = 17,
    TOOL_LAYOUT_COPY = 18,
    TOOL_PAN = 19,
};
