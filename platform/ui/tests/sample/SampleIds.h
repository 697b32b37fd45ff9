// The numbers of the sample program's resources and commands (its resource library sampleres).
#pragma once

#include "platform/core/base/Types.h"

constexpr UINT IDR_SKETCH = 128;            // document strings, icon, accelerators
constexpr UINT IDR_SKETCH_MENU = 129;       // the view's context menu
constexpr UINT IDD_PEN = 130;               // the modeless pen dialog
constexpr UINT IDD_SKETCH_BAR = 131;        // the bar of command buttons
constexpr UINT IDD_SKETCH_SIZE = 132;       // the modal size dialog
constexpr UINT IDD_PEN_PANE = 135;          // the pen pane of the ribbon frame
constexpr UINT IDB_SAMPLE_SMALL = 140;      // the ribbon's small pictures, 16 x 16
constexpr UINT IDB_SAMPLE_LARGE = 141;      // its large pictures, 32 x 32
constexpr UINT IDB_SAMPLE_PENS = 142;       // the pen gallery's items, 32 x 32
constexpr UINT IDB_SAMPLE_APP = 143;        // the application button

constexpr UINT IDC_PEN_WIDTH = 1001;
constexpr UINT IDC_PEN_SPIN = 1002;
constexpr UINT IDC_PEN_GRID = 1003;
constexpr UINT IDC_PEN_COLOUR = 1004;
constexpr UINT IDC_SIZE_WIDTH = 1011;
constexpr UINT IDC_SIZE_HEIGHT = 1012;
constexpr UINT IDC_PANE_WIDTH = 1021;
constexpr UINT IDC_PANE_SPIN = 1022;

constexpr UINT ID_SKETCH_CLEAR = 32771;
constexpr UINT ID_SKETCH_SIZE = 32772;
constexpr UINT ID_VIEW_GRID = 32773;
constexpr UINT ID_PEN_GALLERY = 32780;
constexpr UINT ID_VIEW_POINTS_PANE = 32781;
constexpr UINT ID_VIEW_PEN_PANE = 32782;
constexpr UINT ID_VIEW_MESSAGES_PANE = 32783;
constexpr UINT ID_LOOK_BLUE = 32784;
constexpr UINT ID_LOOK_BLACK = 32785;
constexpr UINT ID_INDICATOR_STITCHES = 1100;
constexpr UINT ID_INDICATOR_PEN = 1103;
// The ribbon frame's contextual category (shown while the sketch has stitches) and its panes.
constexpr UINT ID_CONTEXT_STITCHES = 1200;
constexpr UINT ID_POINTS_PANE = 1301;
constexpr UINT ID_PEN_PANE = 1302;
constexpr UINT ID_MESSAGES_PANE = 1303;

constexpr UINT IDS_STITCH_COUNT = 1101;
constexpr UINT IDS_NOT_SAVED = 1102;
constexpr UINT IDS_PEN_WIDTH = 1104;
constexpr UINT IDS_POINTS_PANE = 1105;
constexpr UINT IDS_PEN_PANE = 1106;
constexpr UINT IDS_MESSAGES_PANE = 1107;
constexpr UINT IDS_STITCHES_CHANGED = 1108;
