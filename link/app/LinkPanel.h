// The link program's window contents: the queue of the link folders with each design's state, a
// line on what the program waits for, the machines found, and the buttons Send now, Send to...
// (the Distributor's designs while several machines are ready), Remove and Close. A child dialog
// of the main window (layout 200), stretched with it.
#pragma once

#include "link/station/LinkStation.h"

#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <array>
#include <string>
#include <vector>

class CLinkPanel : public CDialog {
public:
    explicit CLinkPanel(CLinkStation& station);

    BOOL Create(CWnd* parent);
    // Shows the station's rows and machines (the lists are rebuilt only when what they show
    // changed; the selection stays on the same designs).
    void Refresh();
    // Shows the text in the line below the queue instead of the station's.
    void ShowPrompt(const CString& text);

    CListCtrl& QueueList() { return m_Queue; }
    CListCtrl& MachineList() { return m_Machines; }
    // The rows the queue list shows, in its order.
    const std::vector<CQueueRow>& ShownRows() const { return m_ShownRows; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;
    // A button's tip: what it does, or, while it is disabled, why.
    CString ButtonTip(UINT id) const;
    // Enter and Escape do not end the panel.
    void OnOK() override {}
    void OnCancel() override {}

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSendNow();
    afx_msg void OnSendTo();
    afx_msg void OnRemove();
    afx_msg void OnCloseButton();
    afx_msg void OnQueueChanged(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnToolTipNotify(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    struct CAnchor {
        UINT id;
        bool moveX, moveY, growX, growY;
        CRect rect; // at the layout's size
    };
    std::vector<CQueueRow> SelectedRows() const;
    bool HasDistributorSelection() const;
    void UpdateButtons();
    void PlaceTips();
    void FitStateColumn();

    CLinkStation& m_Station;
    CListCtrl m_Queue;
    CListCtrl m_Machines;
    CToolTipCtrl m_Tips;
    std::vector<CAnchor> m_Anchors;
    CSize m_LayoutSize;
    std::vector<CQueueRow> m_ShownRows;
    std::vector<std::array<CString, 4>> m_ShownTexts;
    std::vector<std::array<CString, 3>> m_ShownMachines;
    CString m_strPrompt;
    int m_nStateWidth = 0;
};
