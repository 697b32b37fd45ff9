/*
 * Opens the property dialog for the selected design and decides when the command is offered. The
 * command handler, its enabling and the refusal text all go through Chosen, so they can't disagree
 * about which design counts. Focus is asked through callbacks that may be unset: the panel is
 * tried first, then the list.
 */
#include "browser/properties/PropertyCommands.h"

#include "browser/ids/VaultIds.h"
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

// Yields a design only when exactly one row is selected; otherwise null, with the reason in
// refusal if the caller passed a pointer.
DesignListItem* CPropertyCommands::Chosen(UINT* refusal) const {
    UINT why = 0;
    DesignListItem* item = nullptr;
    auto one = [&why](UINT count) {
        if (count != 1)
            why = count == 0 ? VaultIds::ChooseDesignFirst : VaultIds::ChooseJustOneDesign;
        return count == 1;
    };
    // An unset panel callback or a null panel falls through to the list's test.
    if (m_PanelFocused && m_PanelFocused() && m_pPanel) {
        if (one(m_pPanel->List().GetSelectedCount()))
            item = m_pPanel->Item(m_pPanel->List().GetNextItem(-1, LVNI_SELECTED));
    } else if (!m_ListFocused || !m_ListFocused()) {
        why = VaultIds::ClickListFirst;
    } else if (one(m_List.List().GetSelectedCount())) {
        item = m_List.Row(m_List.List().GetNextItem(-1, LVNI_SELECTED));
        // A stitch count of -1 marks a design not read yet; PEN rows are let through even with it.
        if (item && item->m_nStitchCount == -1 && item->m_strExt.CompareNoCase("PEN") != 0) {
            item = nullptr;
            why = VaultIds::DesignNotReadYet;
        }
    }
    if (refusal)
        *refusal = item ? 0 : why;
    return item;
}

UINT CPropertyCommands::Refusal(UINT command) const {
    UINT why = 0;
    if (command == PropertiesCommand)
        Chosen(&why);
    return why;
}

void CPropertyCommands::OnProperties() {
    DesignListItem* item = Chosen();
    if (!item)
        return;
    // The focused window may be destroyed while the modal dialog runs, hence the IsWindow test
    // before focus returns to it.
    const HWND focus = ::GetFocus();
    CDesPropDlg dialog(item, m_pColData, m_Metric ? m_Metric() : TRUE, m_bJapanese, &m_Frame);
    dialog.DoModal();
    if (focus && ::IsWindow(focus))
        ::SetFocus(focus);
}

void CPropertyCommands::OnUpdateProperties(CCmdUI* ui) {
    ui->Enable(Chosen() != nullptr);
}
