// The editing view's print loop for work sheets: the job's pages and printer, the printed-part
// selector around the job, and the page maps that tell the painters what a page shows.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/print/worksheet/HoopPartRect.h"
#include "editor/model/print/worksheet/SheetFacts.h"
#include "editor/model/print/worksheet/WorkSheetPages.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/printing/PrintDialog.h"
#include "platform/ui/printing/PrintInfo.h"

namespace {

// Shown when the stitch build fails without naming an object; the next id is for a failure that
// names one.
constexpr UINT kMsgNoStitches = 654;
constexpr UINT kMsgObjectOutside = 664;

// Actual-size printing of the 160 x 260 mm page needs the paper turned the page's way; a new
// printer context is made for the turned paper. FALSE when that context cannot be made.
BOOL PrintTurnPaperForTallHoop(CPrintInfo* info, const CWrkSheet& sheet) {
    CPrintDialog* dialog = info->m_pPD;
    // Without a device mode block there is nothing to turn. That is no failure, so the job goes on
    // with the paper as it is.
    if (!dialog || !dialog->m_pd.hDevMode)
        return TRUE;
    // The block passes through the printer's hands: read only what it really holds.
    if (GlobalSize(dialog->m_pd.hDevMode) < sizeof(DEVMODE))
        return TRUE;
    auto* mode = static_cast<DEVMODE*>(GlobalLock(dialog->m_pd.hDevMode));
    if (!mode)
        return TRUE;
    bool turned = false;
    // The orientation field holds a usable value only when the block's field mask says so.
    if (mode->dmFields & DM_ORIENTATION) {
        const CSize size = sheet.GetSheetSize();
        // Both sizes are matched exactly: a 160 x 260 sheet on landscape paper turns to portrait,
        // a 260 x 160 sheet on portrait paper turns to landscape. Any other size, or paper that
        // already fits, leaves the block unchanged.
        if (size == CSize(160, 260) && mode->dmOrientation == DMORIENT_LANDSCAPE) {
            mode->dmOrientation = DMORIENT_PORTRAIT;
            turned = true;
        } else if (size == CSize(260, 160) && mode->dmOrientation == DMORIENT_PORTRAIT) {
            mode->dmOrientation = DMORIENT_LANDSCAPE;
            turned = true;
        }
    }
    GlobalUnlock(dialog->m_pd.hDevMode);
    if (!turned)
        return TRUE;
    // A device context keeps the orientation it was created with, so the old one has to go. The
    // handle is cleared before the new context is requested, so a failure cannot leave the dialog
    // holding a deleted one.
    if (dialog->m_pd.hDC)
        DeleteDC(dialog->m_pd.hDC);
    dialog->m_pd.hDC = nullptr;
    return dialog->CreatePrinterDC() != nullptr;
}

} // namespace

// Type 0 is the work sheet with its counted pages; the other types print a single page. Returning
// FALSE cancels the job, and the stitch build is tried before any printer dialog appears.
BOOL CHoopdeskView::OnPreparePrinting(CPrintInfo* info) {
    CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!doc || !info)
        return FALSE;
    const CPrintSettings settings = GetPrintSettings();
    // An image page alone needs no stitches: a design that cannot be divided still prints it.
    if (settings.nType == 0 || settings.nImageType == 1) {
        CEmbObj* failed = nullptr;
        if (!doc->BuildHoopStitchData(&failed)) {
            // With no object to blame, a message is all the user gets. Otherwise the failing
            // object becomes the sole selection, so the user sees what has to be moved or changed.
            if (!failed) {
                Frame().ShowMessage(kMsgNoStitches);
                return FALSE;
            }
            Frame().ShowMessage(kMsgObjectOutside);
            ClearSelection();
            AddToSelection(failed, FALSE);
            Frame().SetStatusText(doc->UpdateStatusText());
            InvalidateView();
            Frame().OnSelectionChanged();
            Frame().BackToSelect();
            return FALSE;
        }
    }
    BOOL result = FALSE;
    if (settings.nType != 0) {
        info->SetMaxPage(1);
        result = DoPreparePrinting(info);
    } else {
        info->SetMinPage(1);
        info->SetMaxPage(UINT(CountWorkSheetPages()));
        result = DoPreparePrinting(info);
        // Read after DoPreparePrinting so that it sees the final range; a one-page sheet then
        // previews as a single page.
        if (info->GetMaxPage() == 1)
            info->m_nNumPreviewPages = 1;
        // This runs after a successful preparation because it needs the device mode of the chosen
        // printer. Its answer replaces the result, so a context that cannot be made cancels the
        // job.
        if (result && settings.bActualSize && doc->m_WrkSheet.IsHoop2())
            result = PrintTurnPaperForTallHoop(info, doc->m_WrkSheet);
    }
    // A job started from the print options dialog goes back to it unless it really prints.
    if (!info->m_bPreview) {
        if (result) {
            // The request is cleared on both paths, so one request reopens the dialog at most
            // once. A preview leaves it untouched.
            Frame().SetReopenPrintSetup(FALSE);
        } else if (Frame().GetReopenPrintSetup()) {
            Frame().SetReopenPrintSetup(FALSE);
            Frame().PostPrintSetupCommand();
        }
    }
    return result;
}

// The current part goes back to -1 both here and in OnEndPrinting, so a part chosen for one page
// does not outlast the job.
void CHoopdeskView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    if (CHoopdeskDoc* doc = GetHoopdeskDoc())
        doc->m_nCurrentPart = -1;
    // No page image of an earlier job is reused.
    m_nPrintBitmap1 = -1;
    m_nPrintBitmap2 = -1;
    CScrollView::OnBeginPrinting(dc, info);
}

void CHoopdeskView::OnEndPrinting(CDC* dc, CPrintInfo* info) {
    if (CHoopdeskDoc* doc = GetHoopdeskDoc())
        doc->m_nCurrentPart = -1;
    // The cached images go first, then both markers return to -1, so neither refers to an image
    // that has been freed.
    FreePrintBitmapCache(-1);
    m_nPrintBitmap1 = -1;
    m_nPrintBitmap2 = -1;
    CScrollView::OnEndPrinting(dc, info);
}

// ---- pages ----

int CHoopdeskView::CountWorkSheetPages() {
    CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!doc)
        return 1;
    const CPrintSettings settings = GetPrintSettings();
    const CWorkSheetPages pages = CWorkSheetPages::OfDocument(*doc, settings.bActualSize);
    const CWrkSheet& sheet = doc->m_WrkSheet;
    // Multi-position hoops are counted by position; the colour cap and the two-page setting play
    // no part in their count.
    if (sheet.IsMultiPositionHoop())
        return pages.CountPositionPages();
    const int cap = CWorkSheetPages::ColorCapOfSizeClass(sheet.GetHoopSizeClass());
    const int entry = CWorkSheetPages::HoopEntryOf(sheet);
    // Halving needs both settings and, below, a hoop entry that permits it. Part hoops and
    // standard hoops ask different tests for that.
    const BOOL halves = settings.bActualSize && settings.bDivide2Pages;
    if (CSheetFacts::Of(sheet).custom || sheet.IsHoop19())
        return pages.CountHoopPartPages(cap, halves && CWorkSheetPages::IsHalvedPartHoop(entry));
    return pages.CountStandardPages(cap, halves && CWorkSheetPages::IsHalvedStandardHoop(entry));
}

int CHoopdeskView::GetHoopPartForPage(int page, BOOL* legend, BOOL* firstLegend, BOOL* firstHalf) {
    const CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!doc)
        return 0;
    const CPrintSettings settings = GetPrintSettings();
    // GetHoopPartRule receives the cap and the divided flag by address and can replace these
    // starting values; both then steer the mapping from page to part.
    int cap = 63;
    BOOL divided = FALSE;
    CWorkSheetPages::GetHoopPartRule(CWorkSheetPages::HoopEntryOf(doc->m_WrkSheet), settings.bDivide2Pages, &cap,
                                     &divided);
    return CWorkSheetPages::OfDocument(*doc, settings.bActualSize)
        .GetHoopPartForPage(page, cap, divided, legend, firstLegend, firstHalf);
}

int CHoopdeskView::GetHoopPositionForPage(int page, BOOL* legend, BOOL* firstLegend) {
    const CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!doc)
        return 0;
    return CWorkSheetPages::OfDocument(*doc, GetPrintSettings().bActualSize)
        .GetHoopPositionForPage(page, legend, firstLegend);
}

// The divided flag and the cap come from the caller here, whereas GetHoopPartForPage looks them up
// itself. Pass the values that apply to the current hoop.
int CHoopdeskView::GetPartLegendFirstColor(int page, BOOL divided, int cap) {
    const CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!doc)
        return 0;
    return CWorkSheetPages::OfDocument(*doc, GetPrintSettings().bActualSize)
        .GetPartLegendFirstColor(page, divided, cap);
}

int CHoopdeskView::GetPositionLegendFirstColor(int page) {
    const CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!doc)
        return 0;
    return CWorkSheetPages::OfDocument(*doc, GetPrintSettings().bActualSize).GetPositionLegendFirstColor(page);
}

// There is no neutral rectangle to hand back, so a view without a document throws instead of
// leaving the output unset. The call below needs its leading scope operator, because this member
// hides the free function of the same name.
void CHoopdeskView::GetHoopPartRect(int part, CRect* rect) const {
    const CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!doc)
        AfxThrowInvalidArgException();
    *rect = ::GetHoopPartRect(*doc, part);
}
