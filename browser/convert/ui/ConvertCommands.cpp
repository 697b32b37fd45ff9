/*
 * Converts the designs selected in the list to another format, and edits the DST jump settings.
 * OnConvert fills the output dialog from the profile, stores the choices and hands them to
 * ConvertSelection. That works in passes: it plans the designs and asks its questions, encodes the
 * plan into memory, then writes the results in list order. The passes share one index: selected,
 * plan, results and done at i belong to the same design, so no pass may drop or reorder entries.
 * The DST dialog reaches the run through the profile, where its export value is read.
 */
#include "browser/convert/ui/ConvertCommands.h"

#include "browser/list/ui/DesignListView.h"
#include "browser/tree/LeftView.h"

#include "editor/ui/io/ProgressDlg.h"

#include "platform/framework/Ids.h"
#include "platform/core/files/AtomicFile.h"
#include "platform/core/files/SystemPath.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/commondialogs/FolderBrowser.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Wnd.h"

#include <cstring>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* Section = "Sysenv";
constexpr UINT ConvertCommand = 32777;
constexpr UINT DstSettingsCommand = 32792;
constexpr UINT FormatCombo = 1061;
// BesideRadio and FolderRadio are the two ends of the id range given to CheckRadioButton, which
// clears the buttons between them, so other controls must stay out of that range.
constexpr UINT BesideRadio = 1065;
constexpr UINT FolderRadio = 1066;
constexpr UINT FolderEdit = 1067;
constexpr UINT BrowseButton = 1068;
constexpr UINT ConvertProgressTitle = 3124;
constexpr UINT MoreText = 3135;
constexpr UINT ConvertedLine = 3136;
constexpr UINT NotConvertedTitle = 3137;
constexpr UINT CancelledReason = 3160;
constexpr UINT RunEndedReason = 3162;
constexpr UINT OwnFoldersText = 3163;

// A path that cannot be read counts as no directory; a symbolic link to a directory counts as one,
// because stat follows links.
bool IsDirectory(const CString& path) {
    struct stat info {};
    return ::stat(ToSystemPath(path.GetString()).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int BrowseCallback(HWND window, UINT message, LPARAM, LPARAM data) {
    // The browser window exists only from this message on, so the start folder is selected here.
    // TRUE says that data is a path text and not an item list.
    if (message == BFFM_INITIALIZED && data)
        ::SendMessage(window, BFFM_SETSELECTION, TRUE, data);
    return 0;
}

// The keyboard focus given back where it was once a dialog has closed.
class CConvertFocusKept {
public:
    CConvertFocusKept() : m_hFocus(::GetFocus()) {}
    ~CConvertFocusKept() {
        // The window that had the focus may have been destroyed or hidden while the dialog was
        // open.
        if (m_hFocus && ::IsWindow(m_hFocus) && ::IsWindowVisible(m_hFocus))
            ::SetFocus(m_hFocus);
    }
    CConvertFocusKept(const CConvertFocusKept&) = delete;
    CConvertFocusKept& operator=(const CConvertFocusKept&) = delete;

private:
    HWND m_hFocus;
};

// The framework's texts take the name as %1, ours as %s.
CString Formatted(UINT id, const CString& text) {
    const CString pattern = AfxLoadString(id);
    CString out;
    // The pattern itself decides: "Create %1?" goes through AfxFormatString1, which loads the text
    // again by its id, and "Create %s?" through Format.
    if (pattern.Find("%1") >= 0)
        AfxFormatString1(out, id, text);
    else
        out.Format(pattern.GetString(), text.GetString());
    return out;
}

} // namespace

// The output dialog.

CConvertDlg::CConvertDlg(CWnd* parent) : CDialog(IDD, parent) {
    // Any stored value but 0 becomes 1, since DDX_Radio takes folderType as the index of the
    // button in its group.
    folderType = AfxGetApp()->GetProfileInt(Section, "ConvertOutputFolderType", 0) != 0 ? 1 : 0;
    format = AfxGetApp()->GetProfileInt(Section, "ConvertOutputFormatType", 0);
    // A stored index outside the format table would select nothing in the combo box, so it falls
    // back to the first format.
    if (format < 0 || format >= Convert::FormatCount)
        format = 0;
}

BOOL CConvertDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_Formats and checks the radio button.
    // Filling the combo box and UpdateFolderControls both depend on that.
    CDialog::OnInitDialog();
    for (const char* text : Convert::Formats)
        m_Formats.AddString(text);
    m_Formats.SetCurSel(format);
    format = m_Formats.GetCurSel();
    m_Formats.GetLBText(format, formatText);
    UpdateFolderControls();
    return TRUE;
}

void CConvertDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, FormatCombo, m_Formats);
    DDX_Radio(dx, BesideRadio, folderType);
    DDX_Text(dx, FolderEdit, folder);
}

void CConvertDlg::UpdateFolderControls() {
    // The state is read from the buttons, so the same method serves the start of the dialog and a
    // click. The edit and the browse button are usable only for output into a chosen folder.
    folderType = IsDlgButtonChecked(BesideRadio) ? 0 : 1;
    GetDlgItem(FolderEdit)->EnableWindow(folderType == 1);
    GetDlgItem(BrowseButton)->EnableWindow(folderType == 1);
}

void CConvertDlg::Browse() {
    // The typed text is fetched first so that browsing starts there. info.lParam points into the
    // buffer of folder, which therefore must not change before SHBrowseForFolder has returned.
    GetDlgItemText(FolderEdit, folder);
    BROWSEINFO info;
    info.hwndOwner = GetSafeHwnd();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = &BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(folder.GetString());
    if (PIDLIST_ABSOLUTE item = SHBrowseForFolder(&info)) {
        char path[MAX_PATH] = {};
        if (SHGetPathFromIDList(item, path))
            folder = path;
        // The item list belongs to the caller and has to be freed, also when it has no file system
        // path. On Cancel there is no list, and the edit keeps its text.
        ILFree(item);
        SetDlgItemText(FolderEdit, folder);
    }
}

BOOL CConvertDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id == BesideRadio || id == FolderRadio) {
        // The button has to be checked before UpdateFolderControls, which reads the check state
        // back.
        CheckRadioButton(BesideRadio, FolderRadio, int(id));
        UpdateFolderControls();
        return TRUE;
    }
    if (id == BrowseButton) {
        Browse();
        return TRUE;
    }
    if (id == FormatCombo && HIWORD(wParam) == CBN_SELCHANGE) {
        format = m_Formats.GetCurSel();
        // GetCurSel gives -1 when no row is selected; formatText then keeps its last value.
        if (format >= 0)
            m_Formats.GetLBText(format, formatText);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// With folderType 0 the folder is not looked at. Otherwise the dialog closes only when the folder
// exists or has just been created; a refused question or a failed mkdir leaves it open for another
// try.
void CConvertDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    format = m_Formats.GetCurSel();
    if (format >= 0)
        m_Formats.GetLBText(format, formatText);
    if (folderType == 0 || IsDirectory(folder)) {
        EndDialog(IDOK);
        return;
    }
    if (AfxMessageBox(Formatted(644, folder), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // Only the last level is created: for "/a/b/c" with "/a/b" missing, mkdir fails and message
    // 645 follows. The umask reduces the mode 0777.
    if (::mkdir(ToSystemPath(folder.GetString()).c_str(), 0777) == 0) {
        EndDialog(IDOK);
        return;
    }
    AfxMessageBox(Formatted(645, folder), MB_OK | MB_ICONEXCLAMATION);
}

// The DST settings.

CDSTSetDlg::CDSTSetDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDSTSetDlg::OnInitDialog() {
    // The values are loaded before the base call, because that call copies them into the edits.
    // The spin controls can be used only after it, when DoDataExchange has attached them.
    importJumps = int(AfxGetApp()->GetProfileInt(Section, "ImportDSTJumpTrim", 3));
    exportJumps = int(AfxGetApp()->GetProfileInt(Section, "ExportDSTJumpTrim", 3));
    CDialog::OnInitDialog();
    // The range is set before the position, since a spin control keeps its position within the
    // range it has at that time.
    m_ImportSpin.SetRange(1, 8);
    m_ExportSpin.SetRange(1, 8);
    m_ImportSpin.SetPos(importJumps);
    m_ExportSpin.SetPos(exportJumps);
    return TRUE;
}

void CDSTSetDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 32794, m_ImportSpin);
    DDX_Control(dx, 32796, m_ExportSpin);
    DDX_Text(dx, 32793, importJumps);
    // Each range check directly follows the transfer of its own edit, so that a value outside 1 to
    // 8 puts the focus back into that edit and makes UpdateData fail in OnOK.
    DDV_MinMaxInt(dx, importJumps, 1, 8);
    DDX_Text(dx, 32795, exportJumps);
    DDV_MinMaxInt(dx, exportJumps, 1, 8);
}

void CDSTSetDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // EndDialog only asks the modal loop to end; the object and its members stay valid for the
    // lines below.
    EndDialog(IDOK);
    CWinApp* app = AfxGetApp();
    // The comparison with the stored value spares a needless reread of the list: 3 left at 3 does
    // nothing, 3 changed to 5 stores 5 and then calls m_ImportChanged(5).
    if (importJumps != int(app->GetProfileInt(Section, "ImportDSTJumpTrim", 3))) {
        app->WriteProfileInt(Section, "ImportDSTJumpTrim", importJumps);
        if (m_ImportChanged)
            m_ImportChanged(importJumps);
    }
    // Nobody is told of a new export value, because ConvertSelection reads it from the profile at
    // the start of its encoding.
    if (exportJumps != int(app->GetProfileInt(Section, "ExportDSTJumpTrim", 3)))
        app->WriteProfileInt(Section, "ExportDSTJumpTrim", exportJumps);
}

// The commands.

BEGIN_MESSAGE_MAP(CConvertCommands, CCmdTarget)
    ON_COMMAND(ConvertCommand, &CConvertCommands::OnConvert)
    ON_UPDATE_COMMAND_UI(ConvertCommand, &CConvertCommands::OnUpdateConvert)
    ON_COMMAND(DstSettingsCommand, &CConvertCommands::OnDstSettings)
END_MESSAGE_MAP()

CConvertCommands::CConvertCommands(CWnd& frame, CLeftView& tree, CDesignListView& list)
    : m_Frame(frame), m_Tree(tree), m_List(list) {}

void CConvertCommands::OnUpdateConvert(CCmdUI* ui) {
    // The selection is collected last, after the cheaper tests have passed. Without an
    // m_ListFocused callback the command stays disabled.
    ui->Enable(m_Tree.IsFolderMode() && m_ListFocused && m_ListFocused() && Convert::CanConvert(m_List.CollectSelectedItems()));
}

void CConvertCommands::OnConvert() {
    if (m_List.CollectSelectedItems().empty())
        return;
    // Declared before the dialog and so destroyed after it: the focus goes back once the dialog is
    // gone and the run has ended.
    CConvertFocusKept focus;
    CWinApp* app = AfxGetApp();
    CConvertDlg dialog(&m_Frame);
    CString stored = app->GetProfileString(Section, "ConvDirectory", "");
    // With nothing stored yet, the documents folder is written at once and stays stored even if
    // the dialog is cancelled.
    if (stored.IsEmpty()) {
        stored = m_DocumentsFolder ? m_DocumentsFolder() : CString();
        app->WriteProfileString(Section, "ConvDirectory", stored);
    }
    // A stored folder that is not there starts at the documents folder, not at the working folder
    // the program happens to have.
    dialog.folder = IsDirectory(stored) || !m_SaveFolder ? stored : m_SaveFolder();
    if (dialog.DoModal() != IDOK)
        return;
    app->WriteProfileInt(Section, "ConvertOutputFolderType", dialog.folderType);
    app->WriteProfileInt(Section, "ConvertOutputFormatType", dialog.format);
    // The folder is stored only when output goes into it. A start folder from m_SaveFolder differs
    // from stored, so accepting it replaces the stored one.
    if (dialog.folderType != 0 && dialog.folder != stored)
        app->WriteProfileString(Section, "ConvDirectory", dialog.folder);
    ConvertSelection(dialog.folderType, dialog.folder, dialog.formatText);
}

int CConvertCommands::ConvertSelection(int folderType, const CString& folder, const CString& format) {
    // These are pointers to items, not copies. The names needed for the report are copied into
    // missed before RefreshListing, and nothing after that call reads an item.
    const std::vector<const DesignListItem*> selected = m_List.CollectSelectedItems();
    const CString shown = m_Tree.GetCurrentPath();
    CWinApp* app = AfxGetApp();
    // First the questions, in list order.
    Convert::Questions questions;
    questions.askYesNo = [](UINT message, const CString& target) {
        // No is the default button, so pressing Enter does not agree to the question.
        return AfxMessageBox(Formatted(message, target), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
    };
    questions.show = [](UINT message, const CString& target) {
        // Messages 728 and 729 are shown as they stand, without the target put in.
        AfxMessageBox(message == 728 || message == 729 ? AfxLoadString(message) : Formatted(message, target), MB_OK);
    };
    questions.exists = [](const CString& path) { return ::access(ToSystemPath(path.GetString()).c_str(), F_OK) == 0; };
    // This is also true for a path that does not exist, since access fails there too; exists tells
    // the two cases apart.
    questions.readOnly = [](const CString& path) { return ::access(ToSystemPath(path.GetString()).c_str(), W_OK) != 0; };
    std::vector<Convert::Planned> plan;
    for (const DesignListItem* item : selected) {
        const CString target = Convert::WithTrailingSlash(folderType == 0 ? item->m_strFolder : folder);
        Convert::Planned planned;
        const BOOL goOn = Convert::PlanDesign(*item, target, format, m_List.m_Read.converterReady, questions, planned);
        // The design that stopped the planning is not added, but those before it are still
        // converted. With 10 selected and a stop at the fourth, plan holds 3 and the other 7 are
        // reported at the end.
        if (!goOn)
            break;
        plan.push_back(planned);
    }
    // Then the files, on all cores, under a progress window with Cancel.
    const HWND focus = ::GetFocus();
    // The frame takes no input during the run, so no second command can be started from it. The
    // focus was read beforehand to be put back later.
    m_Frame.EnableWindow(FALSE);
    Convert::EncodeSettings settings;
    settings.colData = m_List.m_Read.colData;
    settings.dstJumpTrim = app->GetProfileInt(Section, "ExportDSTJumpTrim", 3);
    std::unique_ptr<CProgressDlg> progress;
    // Up to 3 planned designs run without a window and so without Cancel; the fourth brings it. If
    // the window cannot be created, the pointer is cleared, and the run goes on without it.
    if (plan.size() > 3) {
        progress = std::make_unique<CProgressDlg>(ConvertProgressTitle);
        if (progress->Create(&m_Frame))
            progress->SetRange(0, int(plan.size()));
        else
            progress.reset();
    }
    // Atomic, because the callback sets it while the encoding runs on several threads.
    std::atomic<bool> cancel{false};
    std::vector<Convert::Encoded> results;
    std::vector<char> done;
    {
        CWaitCursor wait;
        Convert::EncodeAll(plan, settings, results, done, cancel, [&](int count) {
            if (!progress)
                return;
            progress->SetPos(count);
            if (progress->m_bCancel)
                cancel = true;
        });
    }
    if (progress)
        progress->DestroyWindow();
    // The frame is enabled before SetFocus, since a disabled window cannot take the focus.
    m_Frame.EnableWindow(TRUE);
    if (focus && ::IsWindow(focus))
        ::SetFocus(focus);
    // Each file into its place, in list order. A design that could not be made is passed over with
    // its reason; a failure of the target (gone, read-only, full) ends the run, and the designs
    // after it are listed as not written.
    int written = 0;
    int total = 0;
    bool refresh = false;
    std::vector<std::pair<CString, CString>> missed; // name, reason
    const CString runEnded = AfxLoadString(RunEndedReason);
    bool ended = false;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        // Entries with nothing to do count neither in total nor as missed.
        if (plan[i].action == Convert::Action::Nothing)
            continue;
        ++total;
        const CString& name = plan[i].item->m_strFileName;
        if (ended) {
            missed.emplace_back(name, runEnded);
            continue;
        }
        // This test comes before results is read: a design not finished before Cancel has no
        // result to look at.
        if (!done[i]) {
            missed.emplace_back(name, AfxLoadString(CancelledReason));
            continue;
        }
        const Convert::Encoded& result = results[i];
        if (result.failure != 0) {
            missed.emplace_back(name, Convert::ReasonText(result));
            continue;
        }
        const int error =
            WriteFileAtomically(ToSystemPath(plan[i].target.GetString()), result.bytes.data(), result.bytes.size());
        if (error != 0) {
            // The text is copied at once, because a later strerror call may overwrite its buffer.
            missed.emplace_back(name, CString(std::strerror(error)));
            if (Convert::IsTargetFailure(error))
                ended = true;
            continue;
        }
        ++written;
        // The folder is cut from the target with its slash: "/d/out/a.jef" gives "/d/out/". One
        // file written into the shown folder is enough for a refresh, done once after the loop.
        const CString targetFolder = plan[i].target.Left(plan[i].target.ReverseFind('/') + 1);
        refresh = refresh || targetFolder.CompareNoCase(shown.GetString()) == 0;
    }
    // Designs after a stop in the planning (729) were never planned.
    for (std::size_t i = plan.size(); i < selected.size(); ++i) {
        ++total;
        missed.emplace_back(selected[i]->m_strFileName, runEnded);
    }
    if (refresh)
        m_List.RefreshListing(FALSE);
    if (total > 0) {
        // The end of the run: how many, in which format and where; then each one left out.
        CString where = folderType != 0 ? Convert::WithTrailingSlash(folder) : CString();
        if (folderType == 0) {
            // Targets "/a/x.jef" and "/a/y.jef" give "/a/"; a further one in "/b/" replaces it
            // with the general text, and the search ends.
            for (const Convert::Planned& planned : plan) {
                if (planned.action == Convert::Action::Nothing)
                    continue;
                const CString each = planned.target.Left(planned.target.ReverseFind('/') + 1);
                if (where.IsEmpty())
                    where = each;
                else if (where != each) {
                    where = AfxLoadString(OwnFoldersText);
                    break;
                }
            }
        }
        // The closing slash is dropped for display, but the root "/" stays as it is.
        if (where.GetLength() > 1 && where.Right(1) == "/")
            where = where.Left(where.GetLength() - 1);
        CString line;
        // The resource text must take its values in this order: two numbers, then two strings.
        line.Format(AfxLoadString(ConvertedLine).GetString(), written, total, format.GetString(), where.GetString());
        m_strLastStatus = line;
        // SendMessage returns only after the message is handled, so the pointer into line stays
        // valid for the receiver.
        m_Frame.SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(line.GetString()));
        if (!missed.empty()) {
            CString text;
            text.Format(AfxLoadString(NotConvertedTitle).GetString(), int(missed.size()), total);
            // This limits the height of the message box: 20 missed designs give 15 lines and a
            // last one that counts 5 more.
            constexpr std::size_t Shown = 15;
            for (std::size_t m = 0; m < missed.size() && m < Shown; ++m)
                text += "\n" + missed[m].first + ": " + missed[m].second;
            if (missed.size() > Shown) {
                CString more;
                more.Format(AfxLoadString(MoreText).GetString(), int(missed.size() - Shown));
                text += "\n" + more;
            }
            m_strLastSummary = text;
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            // Sent again so that the result is what the status bar shows after the box has closed.
            m_Frame.SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(line.GetString()));
        }
    }
    return written;
}

void CConvertCommands::OnDstSettings() {
    CConvertFocusKept focus;
    CDSTSetDlg dialog(&m_Frame);
    // Called from the dialog's OnOK after the profile is written. The new trim has to be in m_Read
    // before the refresh, which reads the designs with it. Capturing this is fine because the
    // dialog ends within this method.
    dialog.m_ImportChanged = [this](int jumps) {
        m_List.m_Read.dstJumpTrim = jumps;
        m_List.RefreshListing(TRUE);
    };
    dialog.DoModal();
}
