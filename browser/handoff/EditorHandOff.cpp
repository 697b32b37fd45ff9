/*
 * Passes the one selected design to the editor by either of two routes. Opening starts the editor
 * program with the design's path as its argument. Importing needs a running editor window, so one
 * is found, or started and waited for, and the path is then sent to it as a message. Both commands
 * are enabled by the same refusal test that supplies the reason for their being greyed.
 */
#include "browser/handoff/EditorHandOff.h"

#include "browser/ids/VaultIds.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/tree/LeftView.h"

#include "shared/shell/WaitDlg.h"

#include "platform/os/programs/StartProgram.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/windows/Wnd.h"

#include <chrono>
#include <thread>

namespace {

constexpr UINT OpenCommand = 32783;
constexpr UINT ImportCommand = 32784;
constexpr UINT CannotStart = 641;
constexpr UINT NoEditor = 642;

// The editor's start, or its message with the file and the cause in place of %1.
bool StartOrSay(const EditorLink& link, const std::string& folder, const std::vector<std::string>& arguments) {
    const StartOutcome outcome = link.start ? link.start(folder, EditorProgramName, arguments) : StartOutcome();
    if (outcome.result >= 32)
        return true;
    TellStartFailure(CannotStart, MB_OK | MB_ICONEXCLAMATION, folder, EditorProgramName, outcome);
    return false;
}

// Null for no selection and for several alike, so callers need only one test before they act.
const DesignListItem* SingleSelected(const CDesignListView& list) {
    const std::vector<const DesignListItem*> selected = list.CollectSelectedItems();
    return selected.size() == 1 ? selected.front() : nullptr;
}

} // namespace

EditorLink SystemEditorLink(std::function<CString()> installFolder) {
    EditorLink link;
    // The window is matched by its class alone; the null title accepts whatever caption the editor
    // shows.
    link.findEditor = [] { return FindWindow(EditorClassName, nullptr); };
    link.start = &StartProgramWithCause;
    link.installFolder = std::move(installFolder);
    return link;
}

BEGIN_MESSAGE_MAP(CEditorHandOff, CCmdTarget)
    ON_COMMAND(OpenCommand, &CEditorHandOff::OnOpen)
    ON_UPDATE_COMMAND_UI(OpenCommand, &CEditorHandOff::OnUpdateOpen)
    ON_COMMAND(ImportCommand, &CEditorHandOff::OnImport)
    ON_UPDATE_COMMAND_UI(ImportCommand, &CEditorHandOff::OnUpdateImport)
END_MESSAGE_MAP()

CEditorHandOff::CEditorHandOff(CLeftView& tree, CDesignListView& list, EditorLink link)
    : m_Tree(tree), m_List(list), m_Link(std::move(link)) {}

HWND CEditorHandOff::FindOrStartHoopdesk() {
    // Looked up afresh on each call, because a handle kept from an earlier import may belong to an
    // editor that has since been closed.
    m_hWndHoopdesk = m_Link.findEditor ? m_Link.findEditor() : nullptr;
    if (m_hWndHoopdesk)
        return m_hWndHoopdesk;
    const CString folder = m_Link.installFolder ? m_Link.installFolder() : CString();
    // The editor gets only the import switch here; the design's path follows by message once there
    // is a window to receive it.
    if (!StartOrSay(m_Link, folder.Std(), {EditorImportSwitch}))
        return nullptr;
    // The new editor's window, while this window keeps being painted.
    CWaitCursor wait;
    // A steady clock keeps the wait's length right even if the system time is changed meanwhile.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_Link.waitMilliseconds);
    // Each pass serves waiting messages, looks again and sleeps 20 ms if nothing came, so the
    // default 3000 ms allows at most about 150 looks. Running out of time leaves the handle null.
    while (!m_hWndHoopdesk && std::chrono::steady_clock::now() < until) {
        PumpDialogMessages(nullptr);
        m_hWndHoopdesk = m_Link.findEditor ? m_Link.findEditor() : nullptr;
        if (!m_hWndHoopdesk)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_hWndHoopdesk;
}

void CEditorHandOff::SendSelectedToHoopdesk() {
    const DesignListItem* item = SingleSelected(m_List);
    if (!item)
        return;
    if (!FindOrStartHoopdesk()) {
        AfxMessageBox(NoEditor, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::string path = item->FullPath().Std();
    // The editor imports while this program waits (serving its own windows meanwhile); one that
    // does not answer in the talk's time has not taken the design, which the user hears.
    DWORD_PTR result = 0;
    // The message number comes from registering its name, which gives every program using that
    // name the same number. The extra byte carries the terminating NUL: "/d/a.dst" has 8
    // characters and travels as 9 bytes.
    if (!SendMessageWithDataTimeout(m_hWndHoopdesk, RegisterWindowMessage("WM_USER_HD_DV_IMPORTFILE"), path.c_str(),
                                    path.size() + 1, 0, kProgramReplyTimeout, &result))
        AfxMessageBox(NoEditor, MB_OK | MB_ICONEXCLAMATION);
}

void CEditorHandOff::OpenSelectedInHoopdesk() {
    const DesignListItem* item = SingleSelected(m_List);
    if (!item)
        return;
    const CString folder = m_Link.installFolder ? m_Link.installFolder() : CString();
    StartOrSay(m_Link, folder.Std(), {item->FullPath().Std()});
}

void CEditorHandOff::OnOpen() {
    OpenSelectedInHoopdesk();
}

void CEditorHandOff::OnUpdateOpen(CCmdUI* ui) {
    ui->Enable(Refusal(OpenCommand) == 0);
}

// The tests run from the general to the particular and the first that fails names the reason. With
// two designs chosen the answer is ChooseJustOneDesign whatever their types; with one DST, Open
// gives OnlyPesOpens while Import gives 0.
UINT CEditorHandOff::Refusal(UINT command) const {
    if (command != OpenCommand && command != ImportCommand)
        return 0;
    if (!m_Tree.IsFolderMode())
        return VaultIds::CardDesignsNotFiles;
    // Import alone depends on the focus, and an unset m_ListFocused counts as not focused.
    if (command == ImportCommand && !(m_ListFocused && m_ListFocused()))
        return VaultIds::ClickListFirst;
    const std::size_t chosen = m_List.CollectSelectedItems().size();
    if (chosen != 1)
        return chosen == 0 ? VaultIds::ChooseDesignFirst : VaultIds::ChooseJustOneDesign;
    // Cannot be null here, since the count was just found to be 1.
    const DesignListItem* item = SingleSelected(m_List);
    if (command == OpenCommand)
        return item->m_strExt.CompareNoCase("PES") == 0 ? 0 : VaultIds::OnlyPesOpens;
    return item->m_strExt.CompareNoCase("PEN") != 0 ? 0 : VaultIds::PenNotForEditor;
}

void CEditorHandOff::OnImport() {
    SendSelectedToHoopdesk();
}

void CEditorHandOff::OnUpdateImport(CCmdUI* ui) {
    ui->Enable(Refusal(ImportCommand) == 0);
}
