#include "shared/controls/MakerStylePage.h"

#include "platform/framework/Styles.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/resources/Resources.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonCustomizePropertyPage.h"
#include "platform/ui/sheets/MFCPropertySheet.h"
#include "platform/ui/windows/FrameWnd.h"

#include <algorithm>

namespace makerframe {

COptionPageStyle::COptionPageStyle(const StyleTable& table, StyleHost host)
    : CMFCPropertyPage(table.templateId), m_Table(table), m_Host(std::move(host)) {}

const StyleEntry& COptionPageStyle::EntryOf(int position) const {
    return position >= 0 && position < 4 ? m_Table.entries[size_t(position)] : m_Table.entries[size_t(m_Table.fallbackEntry)];
}

int COptionPageStyle::PositionOf(int look) const {
    for (int i = 0; i < 4; ++i)
        if (m_Table.entries[size_t(i)].look == look)
            return i;
    return 4;
}

BOOL COptionPageStyle::OnInitDialog() {
    CMFCPropertyPage::OnInitDialog();
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(int(m_Table.comboId)))) {
        for (const StyleEntry& entry : m_Table.entries)
            combo->AddString(AfxLoadString(entry.text));
        // Another look selects nothing.
        combo->SetCurSel(m_Host.currentLook ? PositionOf(m_Host.currentLook()) : 4);
    }
    m_bRibbonShown = !m_Host.ribbonShown || m_Host.ribbonShown() ? 1 : 0;
    CheckDlgButton(int(m_Table.ribbonCheckId), m_bRibbonShown ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL COptionPageStyle::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == m_Table.ribbonCheckId && HIWORD(wParam) == BN_CLICKED) {
        m_bRibbonShown = m_bRibbonShown ? 0 : 1;
        return TRUE;
    }
    return CMFCPropertyPage::OnCommand(wParam, lParam);
}

void COptionPageStyle::OnOK() {
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(int(m_Table.comboId)));
    const StyleEntry& entry = EntryOf(combo ? combo->GetCurSel() : -1);
    {
        CWaitCursor wait;
        if (m_Host.applyLook)
            m_Host.applyLook(entry.look, entry.style);
    }
    if (m_Host.showRibbon)
        m_Host.showRibbon(m_bRibbonShown != 0);
    CMFCPropertyPage::OnOK();
}

void RunOptionsSheet(CFrameWnd& frame, CMFCRibbonBar& ribbon, std::initializer_list<UINT> popular,
                     const OptionsSheetTexts& texts, const StyleTable& table, StyleHost host) {
    CMFCRibbonCustomizePropertyPage customize(&ribbon);
    CList<UINT, UINT> popularIds;
    for (UINT id : popular)
        popularIds.AddTail(id);
    customize.AddCustomCategory(AfxLoadString(texts.popularCategory), popularIds);
    CList<UINT, UINT> hidden;
    ribbon.GetItemIDsList(hidden, TRUE);
    customize.AddCustomCategory(AfxLoadString(texts.hiddenCategory), hidden);
    COptionPageStyle style(table, std::move(host));
    CMFCPropertySheet sheet(AfxLoadString(texts.title), &frame, 0);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&customize);
    sheet.AddPage(&style);
    int width = 125;
    {
        CClientDC dc(&frame);
        width = std::max(width, int(dc.GetTextExtent(AfxLoadString(texts.widestEntry)).cx));
    }
    sheet.SetLook(CMFCPropertySheet::PropSheetLook_List, width);
    sheet.DoModal();
}

} // namespace makerframe
