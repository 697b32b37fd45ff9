// The write panel below the folder tree and the design list: a destination (the link program, the
// card writer, each removable drive and each machine mounted as a drive or simulated), a hoop, the
// designs put on the panel (deep copies, shown in its own list and thumbnail grid), and the write
// button that hands them to the destination: into the link folders and "FileList.txt" for the
// link program (which is then started), through the card writer, or as PES files into a drive's
// root under names of their own.
#pragma once

#include "browser/list/ListRules.h"
#include "browser/thumbs/ThumbView.h"

#include "editor/model/io/drives/MachineDrives.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/os/programs/StartProgram.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCmdUI;
class CColData;
class CCardSession;
class CDesignListView;

// What the panel reads of the world (tests and sessions give their own).
struct WritePanelSources {
    std::function<CMountedDrives()> drives = [] { return CMountedDrives::Current(); };
    CString simulatorFolder = MachineSimulatorFolderOfEnvironment();
    std::function<CString()> installFolder;
    std::function<StartOutcome(const std::string& folder, const std::string& file, const std::vector<std::string>& args)> start;
    std::function<std::unique_ptr<CCardSession>()> makeCardSession;
    BOOL partnerBrand = FALSE;
    const CColData* colData = nullptr;
    std::function<int()> unit; // 1 millimetres, 0 inches
};

// One destination row: its text, its kind (0 link program, 1 card writer, 2 machine, 3 drive) and
// for a drive its root.
struct WriteDestination {
    CString text;
    int kind = 0;
    CString root;
};

class CWriteDlg : public CDialog, public IWritePanel {
public:
    enum { IDD = 177 };
    CWriteDlg();
    ~CWriteDlg() override;
    BOOL Create(UINT templateId, CWnd* frame) override;

    WritePanelSources m_Sources;
    CDesignListView* m_pListView = nullptr;
    // Bit 2 of "Style": the list and grid are shown.
    BOOL m_bExpanded = TRUE;
    BYTE m_bLinkDestination = FALSE;
    int m_nDestinationKind = 0;
    std::function<void()> m_Resized;
    // Why Add to the write panel or Remove from the write panel is not offered now, or "".
    CString Refusal(UINT command) const;
    // The tip of a greyed Add, Remove or Write button: why it is greyed.
    CString ButtonTip(UINT button) const;

    // IWritePanel.
    int PanelHeight() const override { return GetPanelHeight(); }
    BOOL IsExpanded() const override { return m_bExpanded; }
    int DestinationKind() const override { return m_nDestinationKind; }
    CString DestinationRow() const override;
    UINT Button182State() const override;
    BOOL HasLinkDestination() const override { return m_bLinkDestination; }
    BOOL CheckPesDesign(const DesignListItem& item) const override;
    void EnableSendToLinkButton(BOOL enable) override;
    void RefreshDestinations() override;

    int GetPanelHeight() const;
    void SetExpanded(BOOL expanded);
    void RefreshHoopList();
    void EnableRemoveButton(BOOL enable);
    void UpdateWriteButton();
    static BOOL CheckColorLimit(const DesignListItem& item);
    // The index of the smallest standard hoop that holds the design; -1 for none.
    static int WriteLevelOf(const DesignListItem& item);
    // The destinations there are now, in the list's order.
    std::vector<WriteDestination> ScanDestinations();
    static int KindOfRow(const CString& row);
    // Takes the list's selection as copies.
    void OnSendToLink();
    void OnRemove();
    // Writes the panel's designs to the destination; the number written. The written designs
    // leave the panel; the others stay, each with its reason, and one summary names them.
    int WriteToDestination();
    // What the last write's summary said (empty when every design was written).
    const CString& LastSummary() const { return m_strLastSummary; }
    BOOL StartHoopcast();
    int ItemCount() const { return m_List.GetItemCount(); }
    DesignListItem* Item(int i) const { return reinterpret_cast<DesignListItem*>(m_List.GetItemData(i)); }
    CListCtrl& List() { return m_List; }
    CThumbView* Thumbs() const { return m_pThumbs.get(); }
    const std::vector<WriteDestination>& Destinations() const { return m_Destinations; }
    void ChooseDestination(int index);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSendToLinkCommand();
    afx_msg void OnUpdateSendToLink(CCmdUI* ui);
    afx_msg void OnRemoveCommand();
    afx_msg void OnUpdateRemove(CCmdUI* ui);
    afx_msg void OnStartLink();
    afx_msg void OnUpdateStartLink(CCmdUI* ui);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The greyed buttons' tips; each is set again when its button changes.
    CToolTipCtrl m_ButtonTips;
    void SetButtonTip(UINT button, BOOL enabled);
    // Each design's outcome of a write: written, or why not.
    struct Outcome {
        bool written = false;
        CString reason;
    };
    std::vector<Outcome> WriteToLink(const std::vector<DesignListItem*>& items);
    // Through the card writer: every design's machine blocks on one card, the capacity checked
    // first; what the writer or the card answers otherwise is said.
    std::vector<Outcome> WriteToCard(const std::vector<DesignListItem*>& items);
    // As new files of the drive's root, never over a file that is there (a design of the same
    // name that the link program placed meanwhile keeps its file; ours takes the next name).
    std::vector<Outcome> WriteToDrive(const std::vector<DesignListItem*>& items, const CString& root);
    // A copy of the design on the panel; a design that is there already has its row selected.
    void AddCopy(const DesignListItem& item);
    int RowOf(const DesignListItem& item) const;
    void DeleteAll();
    void Layout();

    class CPanelDrop;
    std::unique_ptr<CPanelDrop> m_pDrop;
    CComboBox m_Destination;
    CComboBox m_Hoops;
    CListCtrl m_List;
    std::unique_ptr<CThumbView> m_pThumbs;
    std::vector<WriteDestination> m_Destinations;
    BOOL m_bWriting = FALSE;
    int m_nHoop = 0;
    CString m_strLastSummary;
    // The write's one answer (no machine, the card's) was shown for all its designs.
    bool m_bToldAll = false;
};
