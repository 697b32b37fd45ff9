// The printing part of the window layer's own resources: the layouts of its dialogs and bar and
// its texts. Internal.
#pragma once

#include "platform/core/base/Types.h"

namespace PrintResources {

// Layouts.
constexpr UINT kPrintLayout = 0x7F20;
constexpr UINT kSetupLayout = 0x7F21;
constexpr UINT kStatusLayout = 0x7F22;
// The preview bar used when the program's id names neither a bar layout nor a toolbar.
constexpr UINT kPreviewBarLayout = 0x7F23;

// The controls of the printing status dialog.
constexpr int kStatusDocument = 0x7F30;
constexpr int kStatusPrinter = 0x7F31;
constexpr int kStatusPage = 0x7F32;

// Texts.
constexpr UINT kPageOne = 0xF420;      // the status bar in the preview: one page (%1)
constexpr UINT kPageTwo = 0xF421;      // two pages (%1, %2)
constexpr UINT kPrintingPage = 0xF422; // the status dialog: the page being printed (%1)
constexpr UINT kPageRange = 0xF423;    // the print dialog: a page outside the document's (%1, %2)
constexpr UINT kToFileTitle = 0xF424;  // the title of the file dialog of the PDF file printer
constexpr UINT kToFileFilter = 0xF425;
constexpr UINT kOnePage = 0xF426;  // the preview's page button while two pages show
constexpr UINT kTwoPages = 0xF427; // while one shows

} // namespace PrintResources
