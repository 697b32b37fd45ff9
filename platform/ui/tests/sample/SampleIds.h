// The numbers of the sample program's resources and commands (its resource library sampleres).
#pragma once

#include "platform/core/base/Types.h"

constexpr UINT IDR_SKETCH = 128;            // document strings, icon, accelerators
constexpr UINT IDR_SKETCH_MENU = 129;       // the view's context menu
constexpr UINT IDD_PEN = 130;               // the modeless pen dialog
constexpr UINT IDD_SKETCH_BAR = 131;        // the bar of command buttons
constexpr UINT IDD_SKETCH_SIZE = 132;       // the modal size dialog

constexpr UINT IDC_PEN_WIDTH = 1001;
constexpr UINT IDC_PEN_SPIN = 1002;
constexpr UINT IDC_PEN_GRID = 1003;
constexpr UINT IDC_PEN_COLOUR = 1004;
constexpr UINT IDC_SIZE_WIDTH = 1011;
constexpr UINT IDC_SIZE_HEIGHT = 1012;

constexpr UINT ID_SKETCH_CLEAR = 32771;
constexpr UINT ID_SKETCH_SIZE = 32772;
constexpr UINT ID_VIEW_GRID = 32773;
constexpr UINT ID_INDICATOR_STITCHES = 1100;

constexpr UINT IDS_STITCH_COUNT = 1101;
constexpr UINT IDS_NOT_SAVED = 1102;
