/*
 * Shows the ready machines in a list with the first one selected, and on OK or a double click
 * keeps the chosen machine's root for the caller.
 */
#include "link/app/ChooseMachineDlg.h"

#include "link/app/HoopcastIds.h"

#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

BEGIN_MESSAGE_MAP(CChooseMachineDlg, CDialog)
    ON_LBN_DBLCLK(HoopcastIds::ChooseMachineList, &CChooseMachineDlg::OnDoubleClickMachine)
END_MESSAGE_MAP()

CChooseMachineDlg::CChooseMachineDlg(std::vector<CLinkMachine> readyMachines, int designCount, CWnd* parent)
    : CDialog(HoopcastIds::ChooseMachineDialog, parent), m_Machines(std::move(readyMachines)),
      m_nDesignCount(designCount) {}

void CChooseMachineDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, HoopcastIds::ChooseMachineList, m_List);
}

BOOL CChooseMachineDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CString count;
    count.Format("%d", m_nDesignCount);
    CString prompt;
    AfxFormatString1(prompt, HoopcastIds::ChooseMachinePrompt, count.GetString());
    SetDlgItemText(HoopcastIds::ChooseMachineText, prompt);
    // Lines are added in the order of m_Machines because OnOK uses the selected position as an
    // index into it. A list that sorted its lines would return the wrong root.
    for (const CLinkMachine& machine : m_Machines) {
        CString line = machine.name.IsEmpty() ? machine.root : machine.name + "  (" + machine.root + ")";
        m_List.AddString(line);
    }
    if (!m_Machines.empty())
        m_List.SetCurSel(0);
    return TRUE;
}

void CChooseMachineDlg::OnOK() {
    const int chosen = m_List.GetCurSel();
    // With no selection the index is negative, and the dialog stays open because the base OnOK is
    // not reached.
    if (chosen < 0 || chosen >= int(m_Machines.size()))
        return;
    m_strChosenRoot = m_Machines[std::size_t(chosen)].root;
    CDialog::OnOK();
}

void CChooseMachineDlg::OnDoubleClickMachine() {
    OnOK();
}
