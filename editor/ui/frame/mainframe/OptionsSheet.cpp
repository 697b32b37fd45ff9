// The options sheet: the ribbon's customisation page and the editor's option pages, as a list
// of pages at the sheet's left, for the options command and the ribbon's customise request.
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "editor/ui/parts/EditorApplication.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonCustomizePropertyPage.h"
#include "platform/ui/sheets/MFCPropertySheet.h"
#include "platform/ui/sheets/PropertyPage.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

constexpr UINT kSheetTitle = 8503;
constexpr UINT kFirstCategoryName = 8687;
constexpr UINT kHiddenCategoryName = 8688;
constexpr UINT kListWidthText = 8689;

} // namespace

const std::vector<UINT>& CMainFrame::OptionsFirstCategory() {
    static const std::vector<UINT> ids = {8964,  ID_FILE_NEW,  ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT_PREVIEW,
                                          ID_FILE_PRINT_SETUP, ID_EDIT_UNDO, ID_EDIT_REDO, 32902, 8400,
                                          8401,  8402,         471,          32769};
    return ids;
}

BOOL CMainFrame::CanShowOptionsNow() const {
    if (const_cast<CMainFrame*>(this)->IsPrintPreview())
        return FALSE;
    IEditingView* view = View();
    const IEditorTools& tools = Tools();
    return !tools.IsPunchDrawing() && !tools.IsCurveDrawing() && !tools.IsLayoutCopyRunning() &&
           !(view && (view->IsSplitMode() || view->IsTextInputOpen()));
}

void CMainFrame::ShowOptions(int page) {
    StopStitchSimulation(TRUE);
    CMFCRibbonCustomizePropertyPage customize(&m_wndRibbonBar);
    CList<UINT, UINT> first;
    for (UINT id : OptionsFirstCategory())
        first.AddTail(id);
    customize.AddCustomCategory(AfxLoadString(kFirstCategoryName), first);
    CList<UINT, UINT> hidden;
    m_wndRibbonBar.GetItemIDsList(hidden, TRUE);
    customize.AddCustomCategory(AfxLoadString(kHiddenCategoryName), hidden);
    std::vector<std::unique_ptr<CPropertyPage>> pages;
    if (IEditorApplication* app = App(); app && app->GetParts().makeOptionPages)
        pages = app->GetParts().makeOptionPages();
    CMFCPropertySheet sheet(AfxLoadString(kSheetTitle), this, UINT(page));
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&customize);
    for (auto& option : pages)
        if (option)
            sheet.AddPage(option.get());
    int width = 125;
    {
        CClientDC dc(this);
        CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        width = std::max(width, int(dc.GetTextExtent(AfxLoadString(kListWidthText)).cx));
        if (old)
            dc.SelectObject(old);
    }
    sheet.SetLook(CMFCPropertySheet::PropSheetLook_List, width);
    auto* simulator = dynamic_cast<ISimulatorPane*>(m_pSimulator.get());
    if (simulator && m_pSimulator->GetSafeHwnd())
        simulator->EnablePlayControls(FALSE);
    sheet.DoModal();
    if (simulator && m_pSimulator && m_pSimulator->GetSafeHwnd())
        simulator->EnablePlayControls(TRUE);
    // The pages applied their own settings; the sheet and pages go whatever its result.
}

void CMainFrame::OnOptions() {
    ShowOptions(0);
}

void CMainFrame::OnUpdateOptions(CCmdUI* cmdUI) {
    IEditorApplication* app = App();
    cmdUI->Enable(app && app->IsEditorIdle());
}

LRESULT CMainFrame::OnRibbonCustomize(WPARAM, LPARAM) {
    if (CanShowOptionsNow())
        ShowOptions(0);
    return 1;
}
