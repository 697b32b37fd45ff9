/*
 * Moves the page settings between the program's state and the design page dialog.
 * FillDesignPageDialog loads the dialog before it is shown, and StoreDesignPageChoice puts an
 * accepted choice back and hands it to the profile writer. The sheet holds custom sizes in
 * millimetres while the dialog uses the user's unit, so each direction converts when inches are in
 * use.
 */
#include "tracer/dialogs/DesignPageCommand.h"

#include "tracer/common/PageSizes.h"
#include "tracer/common/TraceProgramValues.h"
#include "tracer/dialogs/SheetSizeDlg.h"
#include "tracer/engine/PageGeometry.h"

#include "platform/core/base/UnitConversions.h"

#include <algorithm>

void FillDesignPageDialog(CSsizdlg& d, const CPageGeometry& sheet, const CTraceProgramValues& values) {
    const bool inch = values.IsInch();
    d.turned = sheet.GetSheetRotate90();
    d.width = sheet.GetSheetWidth();
    d.height = sheet.GetSheetHeight();
    d.backColour = values.backColorIndex;
    d.pageColour = values.pageColorIndex;
    d.customWidth = inch ? float(Units::MmToInches(sheet.GetCustomWidth())) : sheet.GetCustomWidth();
    d.customHeight = inch ? float(Units::MmToInches(sheet.GetCustomHeight())) : sheet.GetCustomHeight();
    d.custom = sheet.GetCustomSheet();
    d.multi = values.multiSheet;
}

// Meant for an accepted dialog: it applies the values without looking at how the dialog ended.
bool StoreDesignPageChoice(const CSsizdlg& d, CPageGeometry& sheet, CTraceProgramValues& values,
                           const std::function<void(const char* key, const CString& value)>& writeProfile) {
    values.backColorIndex = d.backColour;
    values.pageColorIndex = d.pageColour;
    sheet.SetCustomSheet(d.custom);
    values.multiSheet = d.multi;
    if (d.width != sheet.GetSheetWidth() || d.height != sheet.GetSheetHeight()) {
        int w = d.width, h = d.height;
        // Checked against the newly chosen list; a size that is not in it becomes 100 x 100.
        if (!TracePages::IsValid(w, h, d.multi != 0))
            w = h = 100;
        sheet.SetSheetSettings(w, h, nullptr, nullptr, 0.0f);
    }
    if (d.turned != sheet.GetSheetRotate90())
        sheet.SetSheetRotate90(d.turned);
    if (d.custom) {
        float w = d.customWidth, h = d.customHeight;
        if (values.IsInch()) {
            // Converted sides are raised to at least 100 mm: 3 inches is 76.2 mm and becomes 100.
            w = std::max(float(Units::InchesToMm(double(w))), 100.0f);
            h = std::max(float(Units::InchesToMm(double(h))), 100.0f);
        }
        if (w != sheet.GetCustomWidth() || h != sheet.GetCustomHeight())
            sheet.SetViewTransform(nullptr, nullptr, w, h, 0.0f);
    }
    // An empty writer skips the saving. Otherwise the keys are written whether or not their values
    // changed.
    if (writeProfile) {
        CString text;
        auto number = [&](const char* key, int v) {
            text.Format("%d", v);
            writeProfile(key, text);
        };
        auto pair = [&](const char* key, int a, int b) {
            text.Format("%04d %04d", a, b);
            writeProfile(key, text);
        };
        number("IsMultiSheet", values.multiSheet);
        // Taken from the sheet and not the dialog, so a replaced size is saved as "0100 0100".
        pair("sheetsize", sheet.GetSheetWidth(), sheet.GetSheetHeight());
        number("IsSheetRot90", sheet.GetSheetRotate90());
        number("IsCustomSheet", sheet.GetCustomSheet());
        pair("CustomSheetSize", int(sheet.GetCustomWidth()), int(sheet.GetCustomHeight()));
        number("backcolorIndex", values.backColorIndex);
        number("pagecolorIndex", values.pageColorIndex);
    }
    // True in design stages 5 and 6, whether or not anything changed.
    return values.designStage == 5 || values.designStage == 6;
}
