// The removable drives and the machines that mount as drives in the ribbon's output lists, the
// design written to a drive's root, and the design queued in a link folder for the link program.
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "editor/ui/parts/EditorApplication.h"
#include "editor/ui/frame/media/MediaRules.h"
#include "editor/model/io/linkfolders/LinkFolders.h"
#include "editor/model/io/drives/MachineDrives.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/NewFile.h"
#include "platform/core/files/SystemPath.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonButton.h"

#include <sys/stat.h>

#include <cerrno>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr UINT kMediaMenuButton = 8967;
constexpr UINT kMediaList = 8295;
constexpr UINT kMachineList = 8296;
constexpr UINT kNoMediaTip = 1278;
constexpr UINT kNoMachineTip = 1279;
constexpr UINT kSendToLink = 8298;
constexpr UINT kNoLinkMachineTip = 1280;
constexpr UINT_PTR kRescanTimer = 1;
constexpr UINT kRescanDelay = 5000;
// Events below this carry no arrival or removal (7: the device nodes changed).
constexpr UINT kFirstScanEvent = 30000;
constexpr UINT kTimerScanEvent = 32000;

// The simulated machines' folders below the private simulator folder: "E/" to "N/".
constexpr int kSimulatedMachineSlots = 10;

CMFCRibbonButton* MediaButtonIn(CMFCRibbonBaseElement* menu, UINT id) {
    return menu ? dynamic_cast<CMFCRibbonButton*>(menu->FindByID(id)) : nullptr;
}

BOOL RemoveFileIfThere(const CString& path) {
    return std::remove(path.GetString()) == 0;
}

// A folder the design could not go into, with the system's words for why.
void TellFolderFailure(UINT message, const CString& folder, int error) {
    CString text;
    AfxFormatString2(text, message, folder, std::strerror(error > 0 ? error : EINVAL));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION, message);
}

void TellNoNameLeft(const CString& folder) {
    CString text;
    AfxFormatString1(text, 9712, folder);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION, 9712);
}

// A machine's folder below the link root, private to the user; an existing one is no error.
void CreateLinkFolder(const CString& folder) {
    CString path = folder;
    path.TrimRight('/');
    ::mkdir(path.GetString(), 0700);
}

// The letter of a simulated machine's root ("<base>/E/").
TCHAR SimulatedLetterOf(const CString& root) {
    const int length = root.GetLength();
    return length >= 2 ? root[length - 2] : TCHAR('E');
}

// The folder whose "E/" to "N/" hold the simulated machines.
CString SimulatorBase(const CString& folder) {
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == '/')
        return folder;
    return folder + "/";
}

} // namespace

IDesignOutput* CMainFrame::DesignOutput() const {
    CDocument* document = const_cast<CMainFrame*>(this)->GetActiveDocument();
    if (IEditorApplication* app = App())
        return app->DesignOutputOf(document);
    return dynamic_cast<IDesignOutput*>(document);
}

void CMainFrame::StartRescanTimer() {
    if (m_bRescanTimer)
        return;
    m_bRescanTimer = 1;
    SetTimer(kRescanTimer, kRescanDelay);
}

BOOL CMainFrame::OnDeviceChange(UINT event, DWORD_PTR) {
    if (event < kFirstScanEvent)
        return TRUE;
    CMFCRibbonBaseElement* menu = m_wndRibbonBar.FindByID(kMediaMenuButton, TRUE);
    if (menu && menu->IsDroppedDown())
        menu->ClosePopupMenu();
    CMFCRibbonButton* mediaList = MediaButtonIn(menu, kMediaList);
    CMFCRibbonButton* machineList = MediaButtonIn(menu, kMachineList);
    if (!menu || !mediaList || !machineList)
        return TRUE;

    m_bMediaPresent = FALSE;
    m_bMachinePresent = FALSE;
    m_bLinkMachinePresent = FALSE;
    mediaList->RemoveAllSubItems();
    machineList->RemoveAllSubItems();

    IEditorApplication* app = App();
    const BOOL partner = app ? app->IsPartnerBrand() : FALSE;
    CreateLinkFolders(partner);
    const CString linkRoot = GetLinkFolder(partner);
    const CMountedDrives drives = ScannedDrives();
    m_DriveTable.Assign(drives, partner);
    for (const CDriveSlot& slot : m_DriveTable.Slots()) {
        switch (slot.kind) {
        case DRIVE_KIND_REMOVABLE:
        case DRIVE_KIND_USB:
            mediaList->AddSubItem(new CMFCRibbonButton(slot.command, slot.caption.GetString()));
            m_bMediaPresent = TRUE;
            break;
        case DRIVE_KIND_MACHINE:
            machineList->AddSubItem(new CMFCRibbonButton(slot.command, slot.caption.GetString()));
            m_bMachinePresent = TRUE;
            StartRescanTimer();
            break;
        case DRIVE_KIND_MACHINE_READY: {
            const CString id = ReadM2PFile(slot.root);
            // A machine whose name cannot name a folder gets none, but counts as present.
            if (!linkRoot.IsEmpty() && !id.IsEmpty())
                CreateLinkFolder(linkRoot + id + "/");
            m_bLinkMachinePresent = TRUE;
            StartRescanTimer();
            break;
        }
        default:
            break;
        }
    }
    if (!m_bLinkMachinePresent && FindSimulatedLinkMachines())
        m_bLinkMachinePresent = TRUE;
    const CString none = AfxLoadString(1277);
    if (!m_bMediaPresent)
        mediaList->AddSubItem(new CMFCRibbonButton(NoDriveCommand, none.GetString()));
    if (!m_bMachinePresent)
        machineList->AddSubItem(new CMFCRibbonButton(NoDriveCommand, none.GetString()));
    // A list greyed for want of a drive says so in its tip.
    mediaList->SetToolTipText(m_bMediaPresent ? nullptr : AfxLoadString(kNoMediaTip).GetString());
    machineList->SetToolTipText(m_bMachinePresent ? nullptr : AfxLoadString(kNoMachineTip).GetString());
    if (CMFCRibbonButton* link = MediaButtonIn(menu, kSendToLink))
        link->SetToolTipText(m_bLinkMachinePresent ? nullptr : AfxLoadString(kNoLinkMachineTip).GetString());
    return TRUE;
}

CMountedDrives CMainFrame::ScannedDrives() const {
    return WithSimulatedVolumes(m_driveSource ? m_driveSource() : CMountedDrives::Current(), m_strSimulatorFolder);
}

BOOL CMainFrame::FindSimulatedLinkMachines() {
    if (!IsLinkProgramRunning(m_strSimulatorFolder))
        return FALSE;
    IEditorApplication* app = App();
    const BOOL partner = app ? app->IsPartnerBrand() : FALSE;
    const CString linkRoot = GetLinkFolder(partner);
    CStringArray roots;
    if (IsMachineDrive(kSimulatedMachineSlots, SimulatorBase(m_strSimulatorFolder), roots, partner) <= 0)
        return FALSE;
    for (INT_PTR i = 0; i < roots.GetSize(); ++i)
        if (!linkRoot.IsEmpty())
            CreateLinkFolder(linkRoot + SimulatedMachineFolderName(SimulatedLetterOf(roots[i])) + "/");
    return TRUE;
}

void CMainFrame::OnTimer(UINT_PTR id) {
    OnDeviceChange(kTimerScanEvent, 0);
    m_bRescanTimer = 0;
    KillTimer(id);
    CFrameWndEx::OnTimer(id);
}

BOOL CMainFrame::DesignCanGoOut() const {
    IEditorApplication* app = App();
    IEditingView* view = View();
    return view && app && app->IsEditorIdle() && view->GetDesignObjectCount() > 0;
}

void CMainFrame::OnUpdateSaveToMedia(CCmdUI* cmdUI) {
    const CDriveSlot* slot = m_DriveTable.SlotOf(cmdUI->m_nID);
    cmdUI->Enable(slot && IsMediaKind(slot->kind) && DesignCanGoOut());
}

void CMainFrame::OnUpdateMediaList(CCmdUI* cmdUI) {
    const BOOL present = cmdUI->m_nID == kMediaList ? m_bMediaPresent : m_bMachinePresent;
    cmdUI->Enable(present && DesignCanGoOut());
}

void CMainFrame::OnSaveToMedia(UINT id) {
    StopStitchSimulation(TRUE);
    if (IEditorApplication* app = App())
        app->ClearMachineDataFailed();
    if (id == NoDriveCommand)
        return;
    const CDriveSlot* slot = m_DriveTable.SlotOf(id);
    IDesignOutput* output = DesignOutput();
    if (!slot || !IsMediaKind(slot->kind) || !output)
        return;
    const CString folder = slot->root;
    CString name = MediaFileName(output->GetDesignTitle());
    BOOL overwrite = FALSE;
    if (FileExistsInFolder(name, folder.Left(folder.GetLength() - 1))) {
        IEditorApplication* app = App();
        int choice = -1;
        const BOOL confirmed = app && app->GetParts().askExistingFile && app->GetParts().askExistingFile(this, name, choice);
        switch (ExistingFileAction(confirmed, choice)) {
        case EExistingFileAction::Overwrite:
            overwrite = TRUE;
            break;
        case EExistingFileAction::NewName:
            name = MakeUniqueFileName(name, folder);
            // No free name: nothing is written.
            if (name.IsEmpty()) {
                TellNoNameLeft(folder);
                return;
            }
            break;
        case EExistingFileAction::Stop:
            return;
        }
    }
    // The document's save goes through a temporary file, so a failure leaves the drive as it was
    // and there is nothing of ours to delete. The overwrite the user chose replaces the file; a
    // new design never does: another program (the link program placing a design of the same
    // name) may have put one there since the name was chosen, and ours then takes the next name.
    if (overwrite) {
        if (output->SaveCopyAs((folder + name).GetString()))
            AfxMessageBox(9325, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::string placed;
    int error = 0;
    try {
        error = SaveNewFile(
            ToSystemPath(folder.GetString()),
            [output](const std::string& path) { return output->SaveCopyAs(FromSystemPath(path).GetString()) ? 0 : EIO; },
            [&](int attempt) {
                const CString next = attempt == 0 ? name : MakeUniqueFileName(name, folder);
                return next.IsEmpty() ? std::string() : ToSystemPath(next.GetString());
            },
            placed);
    } catch (const CFileException&) {
        error = EINVAL;
    }
    if (error == 0)
        AfxMessageBox(9325, MB_OK | MB_ICONINFORMATION);
}

CString CMainFrame::TransferToLinkFolder() {
    IEditorApplication* app = App();
    const BOOL partner = app ? app->IsPartnerBrand() : FALSE;
    const CMountedDrives drives =
        IsLinkProgramRunning(m_strSimulatorFolder) ? CMountedDrives() : (m_driveSource ? m_driveSource() : CMountedDrives::Current());
    return ChooseLinkTargetFolder(GetLinkFolder(partner), m_strSimulatorFolder, drives, partner);
}

void CMainFrame::OnUpdateSendToLink(CCmdUI* cmdUI) {
    IDesignOutput* output = DesignOutput();
    cmdUI->Enable(m_bLinkMachinePresent && DesignCanGoOut() && output && !output->IsCustomPage() &&
                  !output->IsLinkRefusedHoop() && !output->HasCutworkLines());
}

void CMainFrame::OnSendToLink() {
    StopStitchSimulation(TRUE);
    IDesignOutput* output = DesignOutput();
    if (output)
        SendDesignToLink(*output, MediaFileName(output->GetDesignTitle()));
}

BOOL CMainFrame::SendDesignToLink(IDesignOutput& design, const CString& fileName) {
    IDesignOutput* output = &design;
    const CString target = TransferToLinkFolder();
    if (target.IsEmpty())
        return FALSE;
    IEditorApplication* app = App();
    const CString linkRoot = GetLinkFolder(app ? app->IsPartnerBrand() : FALSE);
    const CSendTarget chosen = ChooseSendFolder(target, linkRoot, [](const CString& folder) {
        CStringArray files;
        ListDesignFiles(folder, "*.PE?", files);
        return static_cast<int>(files.GetSize());
    });
    if (chosen.folder.IsEmpty()) {
        AfxMessageBox(chosen.message, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The lock keeps the link program and the design browser from taking the same name or
    // rewriting the list until our line is in it.
    CFileListLock lock(chosen.folder);
    if (!lock.IsHeld()) {
        TellFolderFailure(9710, chosen.folder, lock.Error());
        return FALSE;
    }
    CString name = fileName;
    if (FileExistsInFolder(name, chosen.folder.Left(chosen.folder.GetLength() - 1))) {
        name = MakeUniqueFileName(name, chosen.folder);
        if (name.IsEmpty()) {
            TellNoNameLeft(chosen.folder);
            return FALSE;
        }
    }
    const CString path = chosen.folder + name;
    if (!output->SaveCopyAs(path.GetString()))
        return FALSE;
    CStringArray names;
    names.Add(name);
    int error = 0;
    if (!AppendToFileList(chosen.folder, names, lock, &error)) {
        // A design the list does not name would never be sent: take it back and say so.
        RemoveFileIfThere(path);
        if (error > 0)
            TellFolderFailure(9711, chosen.folder, error);
        else
            AfxMessageBox(9361, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    StartLinkProgram();
    return TRUE;
}
