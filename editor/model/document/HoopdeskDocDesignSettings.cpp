// The design settings command: the design page and the three output settings in one sheet. The
// page change is an undo step; the output settings go to the document and the profile at once.
#include "editor/model/document/HoopdeskDoc.h"

#include "geometry/Units.h"

#include "editor/model/document/DocumentCommandView.h"

#include "geometry/EMath.h"

#include <algorithm>

// Turns the figures typed into the design settings sheet back into document units and applies
// them. The command fills the sheet with values converted to the view's unit and, on OK, converts
// them back by the same unit. The page goes to the command view as one change, while the output
// settings are stored in the document and the profile directly.
int CHoopdeskDoc::CustomSideFromEntry(float entered, int unit) {
    // In inches the side is cut to whole millimetres and kept at 100 or more: 4 inches, 101.6 mm,
    // gives 101, and 3 inches, 76.2 mm, gives 100.
    if (unit == 1)
        return std::max(Units::Truncate(Units::InchesToMm(entered)), 100);
    // The 0.1 catches a float just under a whole number: 129.99998 gives 130, while 129.5 still
    // gives 129. No lower limit applies here.
    return int(double(entered) + 0.1);
}

float CHoopdeskDoc::OverlapFromEntry(float entered, int unit) {
    // An entry of 0.25 inches is 6.35 mm and becomes 10; a millimetre entry is returned as it is.
    if (unit == 1)
        return std::max(float(Units::InchesToMm(entered)), 10.0f);
    return entered;
}

int CHoopdeskDoc::ThreadCutFromEntry(float entered, int unit) {
    // Rounds instead of cutting off: 0.08 inches is 20.32 tenths of a millimetre and gives 20.
    return Units::RoundHalfAway(Units::UnitToTenths(entered, unit == 1));
}

void CHoopdeskDoc::OnDesignSettings() {
    IDesignView* view = m_pServices->GetDesignView();
    m_pServices->StopStitchSimulation(TRUE);
    m_pServices->ClearSewingOrderSelection();

    CDesignSettingsValues values;
    // Any view unit other than 1 is treated as millimetres.
    values.unit = m_pServices->GetViewSystemUnit() == 1 ? 1 : 0;
    CSize size;
    m_WrkSheet.GetSheet(&values.custom, &values.sheetId, &values.userHoop, &values.rotate, &size,
                        &values.partialHoopId, &values.overlap, &values.bkColor, &values.pgColor);
    // Kept before the conversion below overwrites it, so that a page that is not custom gets its
    // overlap back exactly.
    const float pageOverlap = values.overlap;
    const bool inches = values.unit == 1;
    values.width = float(Units::MmToUnit(size.cx, inches));
    values.height = float(Units::MmToUnit(size.cy, inches));
    values.overlap = float(Units::MmToUnit(values.overlap, inches));
    values.maskType = m_nMaskType;
    values.optimizeHoopChange = m_nOptimizeHoopChange == 1;
    values.minimumThreadCut = float(Units::TenthsToUnit(m_nMinimumThreadCutLength, inches));

    // Fixed before the sheet runs, so the answers are converted back by the unit they were shown
    // in.
    const int unit = values.unit;
    if (m_pServices->RunDesignSettingsSheet(m_pServices->LoadResourceString(IDS_DESIGN_SETTINGS_CAPTION), values)) {
        CDesignPageChange page;
        page.custom = values.custom;
        page.sheetId = values.sheetId;
        page.userHoop = values.userHoop;
        page.rotate = values.rotate;
        page.partialHoopId = values.partialHoopId;
        page.bkColor = values.bkColor;
        page.pgColor = values.pgColor;
        if (values.custom) {
            page.width = CustomSideFromEntry(values.width, unit);
            page.height = CustomSideFromEntry(values.height, unit);
            page.overlap = OverlapFromEntry(values.overlap, unit);
        } else {
            // Not a custom page: the sizes go back as the page gave them.
            page.width = size.cx;
            page.height = size.cy;
            page.overlap = pageOverlap;
        }
        // Without a command view the page stays as it is, but the output settings below are still
        // stored.
        if (IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr)
            edits->ChangeDesignPage(page);

        m_nMaskType = values.maskType;
        m_pServices->WriteProfileInt(kSection, "MaskType", m_nMaskType);
        m_nOptimizeHoopChange = values.optimizeHoopChange ? 1 : 0;
        m_pServices->WriteProfileInt(kSection, "OptimizeHoopChange", m_nOptimizeHoopChange);
        m_nMinimumThreadCutLength = ThreadCutFromEntry(values.minimumThreadCut, unit);
        m_pServices->WriteProfileInt(kSection, "MinimumThreadCutLength", m_nMinimumThreadCutLength);

        SetModifiedFlag(TRUE);
        InvalidateStitchData();
        if (view)
            view->MarkPictureStale();
        m_pServices->UpdateRibbonContext();
    }
    // Also runs after Cancel.
    if (view)
        view->InvalidateViewRect(TRUE, nullptr);
}
