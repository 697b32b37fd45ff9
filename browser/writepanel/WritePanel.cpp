/*
 * Drives the panel on which designs are gathered and then written out. Designs come in through
 * OnSendToLink, whether by button, menu command or drop, and each becomes a copy owned by one row
 * of m_List, a hidden list that keeps the rows and the selection while the thumbnail grid shows
 * them. ScanDestinations builds the destination rows, and the chosen row's kind decides which
 * designs the browser's list may send and which of WriteToLink, WriteToCard or WriteToDrive runs.
 * Those three return one outcome per design in row order; WriteToDestination then drops the
 * written rows, keeps the others with their reasons and sums up.
 */
#include "browser/writepanel/WritePanel.h"

#include "browser/ids/VaultIds.h"
#include "browser/convert/ConvertDesigns.h"
#include "browser/files/DesignListBlock.h"
#include "browser/formats/PesInfoReader.h"
#include "browser/list/ListRules.h"
#include "browser/list/ui/DesignListView.h"

#include "geometry/Units.h"

#include "editor/model/io/cards/CardSession.h"
#include "editor/model/io/linkfolders/LinkFolders.h"
#include "editor/model/io/linkfolders/LinkTargets.h"
#include "editor/ui/io/CardMessage.h"

#include "platform/core/files/AtomicFile.h"
#include "platform/core/files/NewFile.h"
#include "platform/core/files/SystemPath.h"
#include "platform/os/programs/StartProgram.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dragdrop/OleDataObject.h"
#include "platform/ui/dragdrop/OleDropTarget.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <sys/stat.h>

namespace {

// The ids up to PanelList belong to controls of the dialog template, and PanelThumbs goes to the
// grid created in OnInitDialog. From LinkText on they are message texts, loaded by AfxLoadString
// or handed to a message call.
constexpr UINT DestinationCombo = 206;
constexpr UINT HoopCombo = 207;
constexpr UINT ExpandButton = 183;
constexpr UINT WriteButton = 182;
constexpr UINT SendButton = 185;
constexpr UINT RemoveButton = 187;
constexpr UINT PanelList = 189;
constexpr UINT PanelThumbs = 190;
constexpr UINT LinkText = 800;
constexpr UINT CardText = 801;
constexpr UINT MachineText = 802;
constexpr UINT NoMachine = 803;
constexpr UINT Written = 804;
constexpr UINT WriteFailed = 805;
constexpr UINT LinkNotStarted = 32798;
constexpr UINT NotWrittenTitle = 3134;
constexpr UINT PanelMoreText = 3135;
constexpr UINT ListNotWritten = 3164;
constexpr UINT NoFreeName = 3165;
constexpr UINT ReasonColumn = 3166;
// The top row's height and the list area's, in pixels.
constexpr int TopRowHeight = 30;
constexpr int ListAreaHeight = 0;

// The order of this table is shared: the hoop combo's rows, m_nHoop and the result of WriteLevelOf
// are all indexes into it, so a new entry in the middle shifts what they mean.
struct HoopClass {
    int width, height; // mm
};
constexpr HoopClass HoopClasses[] = {{100, 100}, {130, 180}, {160, 260}, {180, 300}, {300, 200}};

// False for a missing path as well as for a file; stat follows symbolic links, so a link to a
// folder counts as a folder.
bool IsFolderThere(const CString& path) {
    struct stat info {};
    return ::stat(ToSystemPath(path.GetString()).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Only the last extension is replaced: "rose.dst" gives "rose.PES", "a.b.pes" gives "a.b.PES", and
// "rose" without a dot just gains the ending.
CString PesName(const CString& fileName) {
    const int dot = fileName.ReverseFind('.');
    return (dot >= 0 ? fileName.Left(dot) : fileName) + ".PES";
}

// One design's PES bytes: the file itself for a PES, else the browser's PES writer.
Convert::Encoded PesBytes(const DesignListItem& item, const CString& target, const CColData* colData) {
    Convert::Planned planned;
    planned.item = &item;
    planned.target = target;
    planned.format = "PES";
    planned.action = item.m_strExt.CompareNoCase("PES") == 0 ? Convert::Action::Copy : Convert::Action::Write;
    Convert::EncodeSettings settings;
    settings.colData = colData;
    return Convert::Encode(planned, settings);
}

// The card write's progress to the frame's wait dialog.
void ForwardWriteProgress(void* context, int percent) {
    // The context is the frame WriteToCard passes along, which is null when the panel has no
    // parent. SendMessage returns after the frame has handled the percentage, so the writer waits
    // for each step.
    auto* frame = static_cast<CWnd*>(context);
    if (frame && frame->GetSafeHwnd())
        frame->SendMessage(VaultIds::WaitProgressMessage, WPARAM(percent));
}

} // namespace

// The menu and accelerator commands are routed here; the panel's own buttons and combos are taken
// earlier, by control id, in OnCommand.
BEGIN_MESSAGE_MAP(CWriteDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_COMMAND(32790, &CWriteDlg::OnSendToLinkCommand)
    ON_UPDATE_COMMAND_UI(32790, &CWriteDlg::OnUpdateSendToLink)
    ON_COMMAND(32789, &CWriteDlg::OnRemoveCommand)
    ON_UPDATE_COMMAND_UI(32789, &CWriteDlg::OnUpdateRemove)
    ON_COMMAND(32797, &CWriteDlg::OnStartLink)
    ON_UPDATE_COMMAND_UI(32797, &CWriteDlg::OnUpdateStartLink)
END_MESSAGE_MAP()

void CWriteDlg::OnSendToLinkCommand() {
    OnSendToLink();
}

// An empty answer means there is no reason to give: the command is available, it is not one of the
// two known here, or no list view is attached. The checks run from the broadest cause to the
// narrowest, so the first one that applies is told.
CString CWriteDlg::Refusal(UINT command) const {
    if (command == 32789)
        return m_List.GetSafeHwnd() && m_List.GetSelectedCount() > 0 ? CString()
                                                                      : AfxLoadString(VaultIds::ChoosePanelDesignsFirst);
    if (command != 32790 || !m_pListView || (m_bExpanded && m_pListView->CanSendSelection()))
        return CString();
    if (!m_bExpanded)
        return AfxLoadString(VaultIds::OpenWritePanelFirst);
    const std::vector<const DesignListItem*> chosen = m_pListView->CollectSelectedItems();
    if (chosen.empty())
        return AfxLoadString(VaultIds::ChooseDesignsFirst);
    // Names the first chosen design that the rules turn down; further ones are not mentioned until
    // that one is out of the selection.
    for (const DesignListItem* item : chosen)
        if (!ListRules::CanSendDesign(*item, DestinationKind(), Button182State(), this)) {
            CString text;
            text.Format(AfxLoadString(VaultIds::NotForDestination).GetString(), item->m_strFileName.GetString());
            return text;
        }
    // Reached when each chosen design passes the rules by itself although CanSendSelection refused
    // the selection.
    return AfxLoadString(VaultIds::ListShowsDestination);
}

void CWriteDlg::OnUpdateSendToLink(CCmdUI* ui) {
    ui->Enable(m_bExpanded && m_pListView && m_pListView->CanSendSelection());
}

void CWriteDlg::OnRemoveCommand() {
    OnRemove();
}

void CWriteDlg::OnUpdateRemove(CCmdUI* ui) {
    ui->Enable(m_List.GetSafeHwnd() && m_List.GetSelectedCount() > 0);
}

void CWriteDlg::OnStartLink() {
    StartHoopcast();
}

// Follows the flag ScanDestinations last set, so the command changes state with a refresh of the
// destinations, not the moment a folder or machine appears.
void CWriteDlg::OnUpdateStartLink(CCmdUI* ui) {
    ui->Enable(m_bLinkDestination);
}

CWriteDlg::CWriteDlg() = default;

// Designs dragged from the browser's list or grid onto the panel's grid join the panel, while
// all of them are read and none is a PHC; the drop reports nothing done, so the source's list
// stays as it is.
class CWriteDlg::CPanelDrop : public COleDropTarget {
public:
    explicit CPanelDrop(CWriteDlg& panel) : m_Panel(panel) {}
    DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override {
        return OnDragOver(window, data, keyState, point);
    }
    // Asked again on each move, so the cursor follows the list view's m_bWritePanelDrop flag as it
    // is at that moment.
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override {
        return Takes(data) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    // The dropped data itself is never read. Its format merely shows that the drag came from the
    // browser, and the designs are taken from the list view's selection by OnSendToLink.
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) override {
        if (Takes(data))
            m_Panel.OnSendToLink();
        return FALSE;
    }

private:
    // Either of the two formats is enough, but the list view must also have raised
    // m_bWritePanelDrop.
    BOOL Takes(COleDataObject* data) const {
        if (!data || !m_Panel.m_pListView || !m_Panel.m_pListView->m_bWritePanelDrop)
            return FALSE;
        return data->IsDataAvailable(CLIPFORMAT(RegisterClipboardFormat(DesignListFormatName))) ||
               data->IsDataAvailable(CLIPFORMAT(RegisterClipboardFormat(DesignCardFormatName)));
    }
    CWriteDlg& m_Panel;
};

// OnDestroy normally frees the copies. This covers a panel whose list window still exists here,
// because the rows hold the only pointers to them.
CWriteDlg::~CWriteDlg() {
    if (m_List.GetSafeHwnd())
        DeleteAll();
}

BOOL CWriteDlg::Create(UINT templateId, CWnd* frame) {
    return CDialog::Create(templateId, frame);
}

// m_Sources is read from here on (colours, units, drives), so the owner has to fill it before
// calling Create. The combos and the list are subclassed first because the grid and both refreshes
// work on them.
BOOL CWriteDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Destination.SubclassDlgItem(DestinationCombo, this);
    m_Hoops.SubclassDlgItem(HoopCombo, this);
    m_List.SubclassDlgItem(PanelList, this);
    m_List.InsertColumn(0, AfxLoadString(500), LVCFMT_LEFT, 150);
    m_List.InsertColumn(1, AfxLoadString(ReasonColumn), LVCFMT_LEFT, 300);
    m_pThumbs = std::make_unique<CThumbView>(m_List, m_Sources.colData);
    m_pThumbs->Create(this, PanelThumbs);
    m_pThumbs->SetThumbSize(FALSE);
    m_pThumbs->m_SelectionChanged = [this] { EnableRemoveButton(m_List.GetSelectedCount() > 0); };
    m_pDrop = std::make_unique<CPanelDrop>(*this);
    m_pDrop->Register(m_pThumbs.get());
    // The hidden list goes on holding the rows, their item pointers and the selection, which Add,
    // Remove and Write work on.
    m_List.ShowWindow(SW_HIDE);
    RefreshHoopList();
    RefreshDestinations();
    // The tools start with empty texts, which SetButtonTip fills in. It does nothing without a
    // tooltip window, so this has to come before the Enable calls below that set the first tips.
    if (m_ButtonTips.Create(this)) {
        for (UINT id : {SendButton, RemoveButton, WriteButton})
            if (CWnd* button = GetDlgItem(int(id)))
                m_ButtonTips.AddTool(button, "");
        m_ButtonTips.Activate(TRUE);
    }
    EnableSendToLinkButton(FALSE);
    EnableRemoveButton(FALSE);
    UpdateWriteButton();
    Layout();
    return TRUE;
}

// WM_DESTROY reaches a parent window before its children are destroyed, so the list can still give
// up its item pointers here; later they would be lost and the copies leaked.
void CWriteDlg::OnDestroy() {
    if (m_pDrop)
        m_pDrop->Revoke();
    DeleteAll();
    CDialog::OnDestroy();
}

// The pointers are collected first and freed only after the rows are gone, so no row points to a
// freed design while the list or the grid might read it.
void CWriteDlg::DeleteAll() {
    std::vector<DesignListItem*> items;
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        items.push_back(Item(i));
    m_List.DeleteAllItems();
    for (DesignListItem* item : items)
        FreeDesignListItem(item);
    if (m_pThumbs && m_pThumbs->GetSafeHwnd())
        m_pThumbs->UpdateItemCount();
    UpdateWriteButton();
}

// Collapsed the panel is 30 + 10 = 40 pixels high; expanded it adds 2 + 5 + 0 + 5 + 200 + 5 and
// comes to 257.
int CWriteDlg::GetPanelHeight() const {
    int height = TopRowHeight + 10;
    if (m_bExpanded)
        height += 2 + 5 + ListAreaHeight + 5 + 200 + 5;
    return height;
}

// m_Resized is called last, so an owner that asks GetPanelHeight from it gets the height of the
// new state.
void CWriteDlg::SetExpanded(BOOL expanded) {
    m_bExpanded = expanded;
    Layout();
    if (m_Resized)
        m_Resized();
}

void CWriteDlg::Layout() {
    // WM_SIZE can arrive while the dialog is being created, before there is a grid to place.
    if (!m_pThumbs || !m_pThumbs->GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The top edge, 30 + 10 + 7 = 47, leaves the same gap of 2 + 5 below the top row that
    // GetPanelHeight counts. The hidden list is given the same rectangle as the grid.
    const CRect area(5, TopRowHeight + 10 + 7, client.right - 5, client.bottom - 5);
    m_pThumbs->ShowWindow(m_bExpanded ? SW_SHOW : SW_HIDE);
    if (m_bExpanded && area.Height() > 0) {
        m_pThumbs->MoveWindow(&area);
        m_List.MoveWindow(&area);
    }
}

void CWriteDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    Layout();
}

// Empty before the combo exists or while nothing is chosen. RefreshDestinations uses this text to
// find the row again after refilling the combo.
CString CWriteDlg::DestinationRow() const {
    const int row = m_Destination.GetSafeHwnd() ? m_Destination.GetCurSel() : -1;
    if (row < 0)
        return CString();
    CString text;
    m_Destination.GetLBText(row, text);
    return text;
}

UINT CWriteDlg::Button182State() const {
    // Pushed while a write runs: no selection may go to a card or a drive then.
    return m_bWriting ? BST_PUSHED : 0;
}

// The first text found decides, in this order; a row with none of the three is a plain drive.
// ChooseDestination takes the kind from here, so the row texts ScanDestinations builds must keep
// containing these strings.
int CWriteDlg::KindOfRow(const CString& row) {
    if (row.Find(AfxLoadString(LinkText).GetString()) >= 0)
        return 0;
    if (row.Find(AfxLoadString(CardText).GetString()) >= 0)
        return 1;
    if (row.Find(AfxLoadString(MachineText).GetString()) >= 0)
        return 2;
    return 3;
}

// More than a query: each scan may create the link folders and sets m_bLinkDestination anew. The
// card row is added without any condition, so the result is never empty and row 0 can always be
// chosen.
std::vector<WriteDestination> CWriteDlg::ScanDestinations() {
    std::vector<WriteDestination> rows;
    m_bLinkDestination = FALSE;
    const CMountedDrives drives = m_Sources.drives ? m_Sources.drives() : CMountedDrives();
    // The link program: its folder made or found, or a machine connected.
    CreateLinkFolders(m_Sources.partnerBrand);
    const CString link = GetLinkFolder(m_Sources.partnerBrand);
    CStringArray machines;
    FindLinkMachineDrive(drives, machines, m_Sources.partnerBrand);
    if ((!link.IsEmpty() && IsFolderThere(link)) || machines.GetSize() > 0) {
        m_bLinkDestination = TRUE;
        rows.push_back({AfxLoadString(LinkText), 0, CString()});
    }
    rows.push_back({AfxLoadString(CardText), 1, CString()});
    const CString machineText = AfxLoadString(MachineText);
    // Both machine states give a row of kind 2, removable and USB drives one of kind 3, and other
    // kinds of drive are left out. A root "/media/A/" with the label "STICK" is shown as
    // "[/media/A/] STICK"; without a label the root stands in its place.
    for (const VolumeInfo& volume : drives.Volumes()) {
        const CString root = DriveRootOf(volume);
        const int kind = GetDriveKind(drives, root);
        const CString label(volume.label.empty() ? root.GetString() : volume.label.c_str());
        if (kind == DRIVE_KIND_MACHINE || kind == DRIVE_KIND_MACHINE_READY)
            rows.push_back({"[" + root + "] " + label + " " + machineText, 2, root});
        else if (kind == DRIVE_KIND_REMOVABLE || kind == DRIVE_KIND_USB)
            rows.push_back({"[" + root + "] " + label, 3, root});
    }
    // Simulated machines, named by their letters.
    if (!m_Sources.simulatorFolder.IsEmpty()) {
        CString base = m_Sources.simulatorFolder;
        if (base.Right(1) != "/")
            base += "/";
        CStringArray roots;
        ListSimulatedMachineDrives(SimulatedMachineSlots, base, roots);
        for (INT_PTR i = 0; i < roots.GetSize(); ++i) {
            // The letter is the last but one character, as the root ends with a slash: "/sim/P/"
            // has 7 characters, so position 5 gives "P".
            const CString letter = roots[i].Mid(roots[i].GetLength() - 2, 1);
            rows.push_back({"[" + roots[i] + "] " + letter + " " + machineText, 2, roots[i]});
        }
    }
    return rows;
}

// The choice is carried over by text, not by index, since rows above it may have come or gone. If
// the text is no longer there, row 0 is chosen.
void CWriteDlg::RefreshDestinations() {
    const CString kept = DestinationRow();
    m_Destinations = ScanDestinations();
    if (!m_Destination.GetSafeHwnd())
        return;
    m_Destination.ResetContent();
    int select = 0;
    // The combo gets its rows in the order of m_Destinations, so a combo index is also an index
    // into that vector; WriteToDestination relies on this to find the root.
    for (std::size_t i = 0; i < m_Destinations.size(); ++i) {
        m_Destination.AddString(m_Destinations[i].text);
        if (m_Destinations[i].text == kept)
            select = int(i);
    }
    ChooseDestination(select);
}

// An index out of range changes nothing, including the -1 a combo reports for no selection.
// SetCurSel sends no CBN_SELCHANGE, so OnCommand does not call back into this.
void CWriteDlg::ChooseDestination(int index) {
    if (index < 0 || index >= int(m_Destinations.size()))
        return;
    if (m_Destination.GetSafeHwnd())
        m_Destination.SetCurSel(index);
    // The new kind is stored before the list refreshes, so DestinationKind already answers with
    // it. Going from one plain drive to another (3 to 3) leaves the listing alone.
    const int before = m_nDestinationKind;
    m_nDestinationKind = KindOfRow(m_Destinations[std::size_t(index)].text);
    // The list takes or drops designs by the destination.
    if (m_pListView && before != m_nDestinationKind)
        m_pListView->RefreshListing(FALSE);
    // Asked even when the kind stayed the same, because RefreshDestinations comes through here too
    // and the button has to match the current selection.
    if (m_pListView)
        EnableSendToLinkButton(m_pListView->CanSendSelection());
}

void CWriteDlg::RefreshHoopList() {
    if (!m_Hoops.GetSafeHwnd())
        return;
    // Read before ResetContent, which clears the selection. The rows come back in the same order,
    // so after a change of units the index still means the same hoop; on the first fill m_nHoop is
    // used.
    const int kept = m_Hoops.GetCurSel();
    m_Hoops.ResetContent();
    // Without a unit source the sizes are shown in millimetres.
    const BOOL metric = !m_Sources.unit || m_Sources.unit() != 0;
    for (const HoopClass& hoop : HoopClasses) {
        // Units takes tenths of a millimetre, hence the factor of 10: 100 mm becomes 1000 tenths
        // and is shown as 3.94 in.
        CString text;
        if (metric)
            text.Format("%d x %d mm", hoop.width, hoop.height);
        else
            text.Format("%3.2f x %3.2f in", Units::TenthsToInches(hoop.width * 10), Units::TenthsToInches(hoop.height * 10));
        m_Hoops.AddString(text);
    }
    m_Hoops.SetCurSel(kept >= 0 ? kept : m_nHoop);
    m_nHoop = m_Hoops.GetCurSel();
}

// The caller answers for the selection only; the panel adds its own condition, so a collapsed
// panel keeps the button grey whatever is passed.
void CWriteDlg::EnableSendToLinkButton(BOOL enable) {
    if (CWnd* button = GetSafeHwnd() ? GetDlgItem(SendButton) : nullptr) {
        button->EnableWindow(enable && m_bExpanded);
        SetButtonTip(SendButton, enable && m_bExpanded);
    }
}

void CWriteDlg::EnableRemoveButton(BOOL enable) {
    if (CWnd* button = GetSafeHwnd() ? GetDlgItem(RemoveButton) : nullptr) {
        button->EnableWindow(enable);
        SetButtonTip(RemoveButton, enable);
    }
}

// Write is offered while the panel holds designs to write.
void CWriteDlg::UpdateWriteButton() {
    if (CWnd* button = GetSafeHwnd() ? GetDlgItem(WriteButton) : nullptr) {
        const BOOL enable = m_List.GetSafeHwnd() && m_List.GetItemCount() > 0;
        button->EnableWindow(enable);
        SetButtonTip(WriteButton, enable);
    }
}

// Meant for a greyed button: the Write answer, for one, is given without looking at whether the
// panel has designs.
CString CWriteDlg::ButtonTip(UINT button) const {
    if (button == WriteButton)
        return AfxLoadString(VaultIds::NothingToWrite);
    if (button == RemoveButton)
        return Refusal(32789);
    // Add takes the designs chosen in the list, while the list has the focus.
    const CString why = Refusal(32790);
    return why.IsEmpty() ? AfxLoadString(VaultIds::ClickListFirst) : why;
}

// An enabled button gets an empty text and so shows no tip. The reason is worked out now and not
// when the tip appears, so callers must have brought the list and the flags up to date first.
void CWriteDlg::SetButtonTip(UINT id, BOOL enabled) {
    CWnd* button = m_ButtonTips.GetSafeHwnd() ? GetDlgItem(int(id)) : nullptr;
    if (button)
        m_ButtonTips.UpdateTipText(enabled ? CString() : ButtonTip(id), button);
}

// Takes the largest count among the machine blocks, not their sum: blocks of 60 and 90 colours
// count as 90. Up to 127 passes and 128 does not; a design with neither PES information nor
// stitches counts 0 and passes.
BOOL CWriteDlg::CheckColorLimit(const DesignListItem& item) {
    int colours = 0;
    if (item.m_pPesInfo) {
        for (int i = 0; i < item.m_pPesInfo->MachineBlockCount(); ++i)
            colours = std::max(colours, item.m_pPesInfo->m_MachineBlocks[i].GetColorCount());
    } else if (item.m_pSew) {
        colours = item.m_pSew->m_Sew.GetColorCount();
    }
    return colours < 128;
}

// Other formats pass, since PesBytes writes them anew as PES.
BOOL CWriteDlg::CheckPesDesign(const DesignListItem& item) const {
    if (item.m_strExt.CompareNoCase("PES") != 0)
        return TRUE;
    // A PES of one hoop whose hoop fits the hoop chosen in the panel.
    if (!item.m_pPesInfo || item.m_pPesInfo->m_nLayoutKind != 0)
        return FALSE;
    // The row is clamped into the table, so no selection (-1) is treated as the first hoop.
    const int row = m_nHoop < 0 ? 0 : std::min(m_nHoop, int(std::size(HoopClasses)) - 1);
    const HoopClass& hoop = HoopClasses[row];
    // Width is held against width and height against height, without turning: with 130 x 180
    // chosen, a 100 x 100 hoop fits and a 180 x 130 one does not.
    return item.m_pPesInfo->m_sizeHoop.cx <= hoop.width && item.m_pPesInfo->m_sizeHoop.cy <= hoop.height;
}

// ListRules picks the hoop class for the design's size, and this looks for exactly that pair in
// the table: 130 x 180 gives 1. A class that is not in the table gives -1.
int CWriteDlg::WriteLevelOf(const DesignListItem& item) {
    const CSize hoop = ListRules::HoopClassForSize(item.m_nWidth, item.m_nHeight);
    for (int i = 0; i < int(std::size(HoopClasses)); ++i)
        if (HoopClasses[i].width == hoop.cx && HoopClasses[i].height == hoop.cy)
            return i;
    return -1;
}

// Comparing m_pPesInfo works for card designs because AddCopy's copies share that object with
// their source. Returns -1 when the design is not on the panel.
int CWriteDlg::RowOf(const DesignListItem& item) const {
    for (int i = 0; i < m_List.GetItemCount(); ++i) {
        const DesignListItem* row = Item(i);
        // A file by its path; a card's design (no folder) by the block it was read from.
        if (!item.m_strFolder.IsEmpty() ? row->FullPath() == item.FullPath()
                                        : row->m_strFolder.IsEmpty() && row->m_pPesInfo == item.m_pPesInfo)
            return i;
    }
    return -1;
}

// The row owns the new item through its item data, so whoever deletes the row must also call
// FreeDesignListItem. The grid is not told here; OnSendToLink updates it once after the whole
// selection.
void CWriteDlg::AddCopy(const DesignListItem& source) {
    if (const int row = RowOf(source); row >= 0) {
        m_List.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        return;
    }
    // The copy shares the design's stitches, information and picture, which nothing changes.
    auto* item = new DesignListItem(source);
    // A reason left on the source must not show up as this panel's own, so the copy starts without
    // one.
    item->m_strWriteReason.Empty();
    item->m_nWriteLevel = WriteLevelOf(*item);
    const int row = m_List.InsertItem(m_List.GetItemCount(), item->m_strFileName);
    m_List.SetItemData(row, DWORD_PTR(item));
}

void CWriteDlg::OnSendToLink() {
    // The button, the menu command and the drop all end up here, so the selection is checked again
    // whatever the caller looked at.
    if (!m_pListView || !m_pListView->CanSendSelection())
        return;
    // With the old selection cleared, the rows selected afterwards are those AddCopy found to be
    // on the panel already.
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        m_List.SetItemState(i, 0, LVIS_SELECTED);
    for (const DesignListItem* item : m_pListView->CollectSelectedItems())
        AddCopy(*item);
    if (m_pThumbs) {
        m_pThumbs->UpdateItemCount();
        m_pThumbs->Invalidate(FALSE);
    }
    // The rows of designs that were on the panel already are selected: they may be removed.
    EnableRemoveButton(m_List.GetSelectedCount() > 0);
    UpdateWriteButton();
}

// Goes from the last row up, so a deletion does not shift rows still to be visited. The pointer is
// fetched before its row goes and freed after.
void CWriteDlg::OnRemove() {
    for (int i = m_List.GetItemCount() - 1; i >= 0; --i)
        if (m_List.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) {
            DesignListItem* item = Item(i);
            m_List.DeleteItem(i);
            FreeDesignListItem(item);
        }
    if (m_pThumbs)
        m_pThumbs->UpdateItemCount();
    EnableRemoveButton(FALSE);
    UpdateWriteButton();
}

// m_Sources.start, when set, replaces the real start of the program; without an installFolder
// source the folder is empty.
BOOL CWriteDlg::StartHoopcast() {
    const CString folder = m_Sources.installFolder ? m_Sources.installFolder() : CString();
    const StartOutcome outcome = m_Sources.start ? m_Sources.start(folder.Std(), "Hoopcast", {})
                                                 : StartProgramWithCause(folder.Std(), "Hoopcast", {});
    // Results below 32 are failures and are shown with their cause; 32 and above count as started.
    if (outcome.result < 32) {
        TellStartFailure(LinkNotStarted, MB_OK | MB_ICONEXCLAMATION, folder.Std(), "Hoopcast", outcome);
        return FALSE;
    }
    return TRUE;
}

// Works in two passes: first each design's file is put into a link folder, then each folder's list
// gets its new names in one go. A design counts as written only when both have succeeded.
std::vector<CWriteDlg::Outcome> CWriteDlg::WriteToLink(const std::vector<DesignListItem*>& items) {
    std::vector<Outcome> outcomes(items.size());
    const CString linkRoot = GetLinkFolder(m_Sources.partnerBrand);
    const CMountedDrives drives = m_Sources.drives ? m_Sources.drives() : CMountedDrives();
    const CString target = ChooseLinkTargetFolder(linkRoot, m_Sources.simulatorFolder, drives, m_Sources.partnerBrand);
    if (target.IsEmpty()) {
        AfxMessageBox(NoMachine, MB_OK | MB_ICONEXCLAMATION);
        for (Outcome& outcome : outcomes)
            outcome.reason = AfxLoadString(NoMachine);
        // The box above has given the one answer for all designs, so WriteToDestination leaves out
        // its own.
        m_bToldAll = true;
        return outcomes;
    }
    // Each folder's lock is held from the choice of a name until the list names it.
    std::map<std::string, std::unique_ptr<CFileListLock>> locks;
    std::map<std::string, std::vector<std::pair<std::size_t, CString>>> names; // folder: (item, name)
    // Counts what is in the folder at the time of the call, so designs placed earlier in this same
    // loop are included.
    const auto countOf = [&](const CString& folder) {
        CStringArray files;
        ListDesignFiles(folder, "*.PE?", files);
        return int(files.GetSize());
    };
    // Once set, the remaining designs are not tried and take over this reason. Lacking a folder or
    // its lock sets it; a failed name, conversion or file write concerns that one design and the
    // loop goes on.
    CString stopped;
    for (std::size_t i = 0; i < items.size(); ++i) {
        DesignListItem* item = items[i];
        if (!stopped.IsEmpty()) {
            outcomes[i].reason = stopped;
            continue;
        }
        item->m_nWriteLevel = WriteLevelOf(*item);
        ::mkdir(ToSystemPath(target.Left(target.GetLength() - 1).GetString()).c_str(), 0700);
        // Chosen anew for each design, as the number of designs in a folder grows during the loop.
        const CSendTarget chosen = ChooseSendFolder(target, linkRoot, countOf);
        if (chosen.folder.IsEmpty()) {
            AfxMessageBox(chosen.message, MB_OK | MB_ICONEXCLAMATION);
            stopped = outcomes[i].reason = AfxLoadString(chosen.message);
            continue;
        }
        // The map gives an empty pointer on the first visit to a folder, and the lock is made
        // then; later designs for the same folder use the one already held.
        auto& lock = locks[chosen.folder.Std()];
        if (!lock)
            lock = std::make_unique<CFileListLock>(chosen.folder);
        if (!lock->IsHeld()) {
            stopped = outcomes[i].reason = AfxLoadString(ListNotWritten);
            continue;
        }
        // The name is checked against the files in the folder, so a second "rose" of this batch
        // gets another name once the first one is there.
        const CString name = MakeUniqueFileName(PesName(item->m_strFileName), chosen.folder);
        if (name.IsEmpty()) {
            outcomes[i].reason = AfxLoadString(NoFreeName);
            continue;
        }
        const Convert::Encoded bytes = PesBytes(*item, chosen.folder + name, m_Sources.colData);
        if (bytes.failure != 0) {
            outcomes[i].reason = Convert::ReasonText(bytes);
            continue;
        }
        if (const int error =
                WriteFileAtomically(ToSystemPath((chosen.folder + name).GetString()), bytes.bytes.data(), bytes.bytes.size())) {
            outcomes[i].reason = std::strerror(error);
            continue;
        }
        // The final name is kept with the item's index because it can differ from the design's
        // own, and the list must carry the name of the file.
        names[chosen.folder.Std()].emplace_back(i, name);
    }
    for (auto& [folder, list] : names) {
        CStringArray lines;
        for (const auto& [index, name] : list)
            lines.Add(name);
        // Always finds an existing lock: a folder gets into names only after its lock was made and
        // found held.
        auto& lock = locks[folder];
        const bool listed = AppendToFileList(CString(folder.c_str()), lines, *lock) != FALSE;
        for (const auto& [index, name] : list) {
            if (listed) {
                outcomes[index].written = true;
            } else {
                // A design the list does not name would never be sent: take it back.
                ::unlink(ToSystemPath((CString(folder.c_str()) + name).GetString()).c_str());
                outcomes[index].reason = AfxLoadString(ListNotWritten);
            }
        }
    }
    // The locks are let go before the link program starts, so that the lists are free by then.
    locks.clear();
    // One written design is enough, and the program is started once for the whole batch. If the
    // start fails, the designs still count as written.
    if (std::any_of(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.written; }))
        StartHoopcast();
    return outcomes;
}

// Serves plain drives and machines alike. Each design stands for itself, so a failure does not
// keep the later ones from being written.
std::vector<CWriteDlg::Outcome> CWriteDlg::WriteToDrive(const std::vector<DesignListItem*>& items, const CString& root) {
    std::vector<Outcome> outcomes(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        DesignListItem* item = items[i];
        const CString wanted = PesName(item->m_strFileName);
        const Convert::Encoded bytes = PesBytes(*item, root + wanted, m_Sources.colData);
        if (bytes.failure != 0) {
            outcomes[i].reason = Convert::ReasonText(bytes);
            continue;
        }
        std::string placed;
        // The lambda looks into the root afresh each time it is asked, so a name taken in the
        // meantime is passed over. It returns an empty string when there is no free name; EEXIST
        // is reported to the user as that case.
        const int error = WriteNewFile(ToSystemPath(root.GetString()), bytes.bytes.data(), bytes.bytes.size(),
                                       [&](int) {
                                           const CString name = MakeUniqueFileName(wanted, root);
                                           return name.IsEmpty() ? std::string() : ToSystemPath(name.GetString());
                                       },
                                       placed);
        if (error == EEXIST)
            outcomes[i].reason = AfxLoadString(NoFreeName);
        else if (error != 0)
            outcomes[i].reason = std::strerror(error);
        else
            outcomes[i].written = true;
    }
    return outcomes;
}

std::vector<CWriteDlg::Outcome> CWriteDlg::WriteToCard(const std::vector<DesignListItem*>& items) {
    std::vector<Outcome> outcomes(items.size());
    // The card takes all of them or none: one answer, for every design.
    const auto allFailed = [this, &outcomes](UINT message) {
        for (Outcome& outcome : outcomes)
            outcome.reason = AfxLoadString(message);
        m_bToldAll = true;
        return outcomes;
    };
    std::unique_ptr<CCardSession> session = m_Sources.makeCardSession ? m_Sources.makeCardSession() : nullptr;
    if (!session) {
        AfxMessageBox(CardResultMessageId(CardResult::NoWriter, 0), MB_OK | MB_ICONEXCLAMATION);
        return allFailed(CardResultMessageId(CardResult::NoWriter, 0));
    }
    session->Init(FALSE, CardProgramInfo{std::string(), false, std::string()});
    // The card takes machine blocks: a PES design's own, any other design's as the PES writer
    // makes them of its stitches (read back from the PES it writes).
    std::vector<std::unique_ptr<CMExeEmb>> blocks;
    for (const DesignListItem* item : items) {
        // A PES without machine blocks takes the longer way below. One design can give several
        // blocks, so the card's answer cannot be split up by design.
        if (item->m_strExt.CompareNoCase("PES") == 0 && item->m_pPesInfo && item->m_pPesInfo->MachineBlockCount() > 0) {
            for (const CMExeEmb& block : item->m_pPesInfo->m_MachineBlocks)
                blocks.push_back(std::make_unique<CMExeEmb>(block));
            continue;
        }
        const Convert::Encoded bytes = PesBytes(*item, PesName(item->m_strFileName), m_Sources.colData);
        PesDesignInfo info;
        // One design that cannot be converted or read back ends the whole write before the card is
        // touched, and all designs get the text naming it.
        if (bytes.failure != 0 || !PesInfo::Read(bytes.bytes.data(), bytes.bytes.size(), info)) {
            CString text;
            text.Format(AfxLoadString(WriteFailed).GetString(), item->m_strFileName.GetString());
            if (bytes.failure != 0)
                text += " (" + Convert::ReasonText(bytes) + ")";
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            for (Outcome& outcome : outcomes)
                outcome.reason = text;
            m_bToldAll = true;
            return outcomes;
        }
        for (const CMExeEmb& block : info.m_MachineBlocks)
            blocks.push_back(std::make_unique<CMExeEmb>(block));
    }
    // These are plain pointers into blocks, which owns the copies and has to live until WriteCard
    // has returned.
    CardDesigns designs;
    for (const auto& block : blocks)
        designs.push_back(block.get());
    int imageSize = 0, usedSize = 0;
    // Runs before the wait dialog opens; a set that does not fit goes straight to the common
    // failure branch below and WriteCard is not called.
    int result = session->CheckCardCapacity(designs, imageSize, usedSize, nullptr);
    if (result == CardResult::Success) {
        // The frame's wait dialog shows the write's progress.
        CWnd* frame = GetParent();
        if (frame)
            frame->SendMessage(VaultIds::ShowWaitDialogMessage);
        result = session->WriteCard(designs, &ForwardWriteProgress, frame, nullptr);
        if (frame)
            frame->SendMessage(VaultIds::HideWaitDialogMessage);
    }
    if (result != CardResult::Success) {
        AfxMessageBox(CardResultMessageId(result, 0), MB_OK | MB_ICONEXCLAMATION);
        return allFailed(CardResultMessageId(result, 0));
    }
    for (Outcome& outcome : outcomes)
        outcome.written = true;
    return outcomes;
}

// Returns 0 without a message when the panel is empty or no valid destination is chosen.
int CWriteDlg::WriteToDestination() {
    m_strLastSummary.Empty();
    std::vector<DesignListItem*> items;
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        items.push_back(Item(i));
    if (items.empty())
        return 0;
    const int row = m_Destination.GetSafeHwnd() ? m_Destination.GetCurSel() : -1;
    if (row < 0 || row >= int(m_Destinations.size()))
        return 0;
    // A copy, so that refreshing the destinations during the write cannot change the root being
    // written to.
    const WriteDestination destination = m_Destinations[std::size_t(row)];
    std::vector<Outcome> outcomes;
    m_bToldAll = false;
    {
        // The block ends the wait cursor and the writing state before any summary box opens. While
        // m_bWriting is set, Button182State reports the button as pushed.
        CWaitCursor wait;
        m_bWriting = TRUE;
        switch (m_nDestinationKind) {
        case 0:
            outcomes = WriteToLink(items);
            break;
        case 1:
            outcomes = WriteToCard(items);
            break;
        // Machines (2) and plain drives (3) both get files in their root.
        default:
            outcomes = WriteToDrive(items, destination.root);
            break;
        }
        m_bWriting = FALSE;
    }
    // The written designs leave the panel; the others stay with their reason.
    int written = 0;
    std::vector<const DesignListItem*> failed;
    // Item i is still row i only while the rows below it are the ones removed, hence from the end
    // up. Inserting at the front of failed brings the names back into the panel's order.
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        const Outcome& outcome = outcomes[std::size_t(i)];
        if (outcome.written) {
            ++written;
            m_List.DeleteItem(i);
            FreeDesignListItem(items[std::size_t(i)]);
        } else {
            items[std::size_t(i)]->m_strWriteReason = outcome.reason;
            m_List.SetItemText(i, 1, outcome.reason);
            failed.insert(failed.begin(), items[std::size_t(i)]);
        }
    }
    if (m_pThumbs) {
        m_pThumbs->UpdateItemCount();
        m_pThumbs->Invalidate(FALSE);
    }
    EnableRemoveButton(m_List.GetSelectedCount() > 0);
    UpdateWriteButton();
    // The frame gets a pointer to the local text, which holds good because SendMessage returns
    // before text goes out of scope.
    if (written > 0) {
        CString text;
        text.Format(AfxLoadString(Written).GetString(), written);
        if (CWnd* frame = GetParent())
            frame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
    // One summary for all that were not written, each named with its reason, unless the one
    // answer of the destination (no machine, the card's) said it already for all of them.
    const bool said = m_bToldAll;
    if (!failed.empty()) {
        CString text;
        text.Format(AfxLoadString(NotWrittenTitle).GetString(), int(failed.size()), int(items.size()));
        // With 18 failures, 15 are listed by name and the last line counts the remaining 3, which
        // keeps the box to a readable height.
        constexpr std::size_t Shown = 15;
        for (std::size_t i = 0; i < failed.size() && i < Shown; ++i)
            text += "\n" + failed[i]->m_strFileName + ": " + failed[i]->m_strWriteReason;
        if (failed.size() > Shown) {
            CString more;
            more.Format(AfxLoadString(PanelMoreText).GetString(), int(failed.size() - Shown));
            text += "\n" + more;
        }
        // Kept even when the box is left out, so LastSummary tells of the failures in either case.
        m_strLastSummary = text;
        if (!said)
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    return written;
}

// The low word of wParam is the control id and the high word the notification code. The combos act
// on a changed selection and swallow their other notifications; ids not listed go on to CDialog
// and so to the message map.
BOOL CWriteDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case DestinationCombo:
        if (code == CBN_SELCHANGE)
            ChooseDestination(m_Destination.GetCurSel());
        return TRUE;
    case HoopCombo:
        if (code == CBN_SELCHANGE) {
            // CheckPesDesign measures a PES against m_nHoop, so the new hoop is stored before the
            // list is asked whether its selection may be sent.
            m_nHoop = m_Hoops.GetCurSel();
            if (m_pListView)
                EnableSendToLinkButton(m_pListView->CanSendSelection());
        }
        return TRUE;
    case SendButton:
        OnSendToLink();
        return TRUE;
    case RemoveButton:
        OnRemove();
        return TRUE;
    case WriteButton:
        WriteToDestination();
        return TRUE;
    case ExpandButton:
        SetExpanded(!m_bExpanded);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}
