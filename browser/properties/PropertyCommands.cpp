#include "browser/properties/PropertyCommands.h"

#include "browser/list/ui/DesignListView.h"
#include "browser/properties/DesPropDlg.h"
#include "browser/writepanel/WritePanel.h"

#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"

namespace {
constexpr UINT PropertiesCommand = 32774;
}

BEGIN_MESSAGE_MAP(CPropertyCommands, CCmdTarget)
    ON_COMMAND(PropertiesCommand, &CPropertyCommands::OnProperties)
    ON_UPDATE_COMMAND_UI(PropertiesCommand, &CPropertyCommands::OnUpdateProperties)
END_MESSAGE_MAP()

CPropertyCommands::CPropertyCommands(CWnd& frame, CDesignListView& list, const CColData* colData)
    : m_Frame(frame), m_List(list), m_pColData(colData) {}

DesignListItem* CPropertyCommands::Chosen() const {
    if (m_PanelFocused && m_PanelFocused() && m_pPanel) {
        if (m_pPanel->List().GetSelectedCount() != 1)
            return nullptr;
        return m_pPanel->Item(m_pPanel->List().GetNextItem(-1, LVNI_SELECTED));
    }
    if (!m_ListFocused || !m_ListFocused() || m_List.List().GetSelectedCount() != 1)
        return nullptr;
    DesignListItem* item = m_List.Row(m_List.List().GetNextItem(-1, LVNI_SELECTED));
    if (!item || (item->m_nStitchCount == -1 && item->m_strExt.CompareNoCase("PEN") != 0))
        return nullptr;
    return item;
}

void CPropertyCommands::OnProperties() {
    DesignListItem* item = Chosen();
    if (!item)
        return;
    const HWND focus = ::GetFocus();
    CDesPropDlg dialog(item, m_pColData, m_Metric ? m_Metric() : TRUE, m_bJapanese, &m_Frame);
    dialog.DoModal();
    if (focus && ::IsWindow(focus))
        ::SetFocus(focus);
}

void CPropertyCommands::OnUpdateProperties(CCmdUI* ui) {
    ui->Enable(Chosen() != nullptr);
}
