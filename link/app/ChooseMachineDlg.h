// The machine for the Distributor's designs that the user selected, among the ready machines.
#pragma once

#include "link/station/LinkMachines.h"

#include "platform/ui/controls/ListBox.h"
#include "platform/ui/dialogs/Dialog.h"

#include <vector>

class CChooseMachineDlg : public CDialog {
public:
    CChooseMachineDlg(std::vector<CLinkMachine> readyMachines, int designCount, CWnd* parent);

    // After OK: the root of the machine chosen.
    const CString& ChosenRoot() const { return m_strChosenRoot; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    afx_msg void OnDoubleClickMachine();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CLinkMachine> m_Machines;
    int m_nDesignCount;
    CListBox m_List;
    CString m_strChosenRoot;
};
