/*
 * Starts and ends the program and answers the About, help and manual commands. InitInstance works
 * in a fixed order: it turns away automation starts and second copies, loads the resource library,
 * picks the edition by a string from it, sets the edition's settings key, opens the colour
 * database and then builds the frame from m_Parts. Later steps rely on earlier ones, above all on
 * m_pEdition and the resource handle. A failed class registration, colour database or frame ends
 * the start with FALSE. ExitInstance undoes the class registration and the library load by the
 * members that record them.
 */
#include "browser/app/DesignvaultApp.h"

#include "browser/app/AboutDlg.h"
#include "browser/ids/VaultIds.h"

#include "editor/model/io/cards/CardSession.h"
#include "editor/model/io/cards/UsbCardWriter.h"

#include "shared/appinfo/AppText.h"
#include "shared/appinfo/InstallFolders.h"
#include "shared/appinfo/VersionTexts.h"
#include "shared/shell/HelpDocuments.h"

#include "platform/core/strings/Numbers.h"
#include "platform/ui/app/Cursors.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/os/SettingsStore.h"
#include "platform/os/time/Clock.h"
#include "platform/os/usb/UsbTransport.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/windows/WndClass.h"

#include <cstdlib>

namespace {

constexpr const char* ProgramName = "Designvault";
constexpr const char* ResourceLibraryName = "vaultres";

// Strips any run of leading dashes and slashes, then compares without regard to case, so
// "-Embedding", "/automation" and a bare "Embedding" all match. The empty test comes first because
// an argument may consist of dashes alone.
bool IsAutomationSwitch(const CString& argument) {
    CString a = argument;
    while (!a.IsEmpty() && (a[0] == '-' || a[0] == '/'))
        a = a.Mid(1);
    return a.CompareNoCase("Embedding") == 0 || a.CompareNoCase("Automation") == 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CDesignvaultApp, CWinApp)
    ON_COMMAND(VaultIds::About, &CDesignvaultApp::OnAppAbout)
    ON_COMMAND(VaultIds::HelpTargetCommand, &CDesignvaultApp::OnOpenHelpTarget)
    ON_COMMAND(VaultIds::Manual, &CDesignvaultApp::OnOpenManual)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CDesignvaultApp::OnPrintSetup)
END_MESSAGE_MAP()

CDesignvaultApp::CDesignvaultApp() : CWinApp(ProgramName), m_pEdition(&Editions::Choose(0, FALSE)) {}

CDesignvaultApp::~CDesignvaultApp() = default;

CString CDesignvaultApp::ResourceLibraryToReadAhead() const {
    return ResourceLibraryName;
}

CMainFrame* CDesignvaultApp::Frame() const {
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

BOOL CDesignvaultApp::ReloadResourceLibrary() {
    // A string that can be loaded shows that the resources are already reachable. The library is
    // then not loaded again, which matters because ExitInstance frees a single handle.
    if (!AfxLoadString(VaultIds::ResourcesPresent).IsEmpty())
        return TRUE;
    m_hResourceModule = LoadLibrary(ResourceLibraryName);
    if (!m_hResourceModule)
        return FALSE;
    AfxSetResourceHandle(m_hResourceModule);
    return TRUE;
}

BOOL CDesignvaultApp::GetTargetDir(CString& folder) const {
    return InstallFolders::TargetFolder(m_strProductFolder, m_pEdition->productKey, folder);
}

DWORD CDesignvaultApp::GetDefaultMachine() const {
    return InstallFolders::DefaultMachine(m_strProductFolder.IsEmpty() ? InstallFolders::ProgramFolder() : m_strProductFolder,
                                          m_pEdition->productKey);
}

BOOL CDesignvaultApp::GetDocumentsFolder(CString& folder, BOOL withProductFolder) const {
    return InstallFolders::EditionDocumentsFolder(m_pEdition->folderName, withProductFolder, folder);
}

BOOL CDesignvaultApp::InitInstance() {
    // Checked before the instance is claimed, so an automation start neither takes the claim nor
    // brings a running copy forward.
    for (const CString& argument : GetArguments())
        if (IsAutomationSwitch(argument)) {
            // Nothing registers here: such a start ends at once, successfully.
            m_bAutomationStart = TRUE;
            return FALSE;
        }
    // The claim and the window class share one name, which is how the running copy's window is
    // found below.
    if (!ClaimProgramInstance(VaultClassName)) {
        m_bAnotherInstance = TRUE;
        // The other copy may hold the claim without having a window yet; this start then ends
        // without bringing anything forward.
        if (HWND other = ::FindWindow(VaultClassName, nullptr)) {
            if (::IsIconic(other))
                ::ShowWindow(other, SW_RESTORE);
            ::SetForegroundWindow(other);
        }
        return FALSE;
    }
    // Has to come before the edition is chosen, because the edition's address and the program's
    // title are strings looked up through the resource handle.
    ReloadResourceLibrary();
    m_pEdition = &Editions::ChooseByAddress(AfxLoadString(VaultIds::EditionAddress), m_bJapaneseEdition, m_bPartnerEdition);
    if (m_bJapaneseEdition && !AfxLoadString(VaultIds::ProgramTitle).IsEmpty())
        SetAppName(AfxLoadString(VaultIds::ProgramTitle));
    // The settings key depends on the edition, and it must be set before the first GetProfileInt
    // below.
    SetRegistryKey(m_pEdition->registryKey);
    VersionTexts::Read(InstallFolders::ProgramFolder() + "/kanri.dat", "DV:", g_strProductVersion, g_strProgramVersion);

    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = ::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(VaultIds::ProgramIcon), nullptr),
                          MAKEINTRESOURCE(VaultIds::ProgramIcon));
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // Windows takes a system colour as its index plus one here, so that index 0 differs from a
    // null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = VaultClassName;
    if (!AfxRegisterClass(&wc))
        return FALSE;
    // Lets ExitInstance unregister the class only when this start registered it.
    m_bClassRegistered = TRUE;

    CString target;
    GetTargetDir(target);
    int status = 0;
    if (!m_colData.InitColorDB(target + "/color", status)) {
        AfxMessageBox(status == 1 ? VaultIds::NoColourDatabase : VaultIds::ColourDatabaseDamaged, MB_ICONSTOP);
        return FALSE;
    }
    CStringArray& names = m_colData.GetColorNames();
    names.RemoveAll();
    // The range is inclusive and gives 99 names. An id without text still adds an empty entry, so
    // position i stays the string FirstColourName + i.
    for (UINT id = VaultIds::FirstColourName; id <= VaultIds::FirstColourName + 98; ++id)
        names.Add(AfxLoadString(id));

    // m_Parts has to be complete before the frame is constructed from it. The pointers and lambdas
    // refer to this object, so it must outlive their use.
    m_Parts.colData = &m_colData;
    m_Parts.printHost = this;
    m_Parts.catalogueHost = this;
    m_Parts.partnerEdition = m_bPartnerEdition;
    m_Parts.japaneseEdition = m_bJapaneseEdition;
    m_Parts.reloadResources = [this] { ReloadResourceLibrary(); };
    m_Parts.installFolder = [this] {
        CString folder;
        GetTargetDir(folder);
        return folder;
    };
    // Sources put in through Parts() beforehand are kept. Only the defaults get their documents
    // folder here, while showHidden below is set in both cases.
    if (!m_Parts.tree.mounts) {
        m_Parts.tree = SystemTreeSources();
        GetDocumentsFolder(m_Parts.tree.documents, TRUE);
    }
    m_Parts.tree.showHidden = GetProfileInt(VaultSection, "ShowHidden", 0) != 0;
    if (!m_Parts.makeCardSession) {
        // The writer on the machine's bus under the ids of this program's settings ("CardWriter");
        // the bus lives as long as the sessions made over it.
        std::shared_ptr<IUsbBus> bus(MakeLibUsbBus());
        // The lambda shares ownership of the bus, but a session gets only the bare pointer. This
        // function, or a copy of it, must therefore stay alive while its sessions do. The settings
        // store is built at each call, and null names become empty strings.
        m_Parts.makeCardSession = [this, bus]() -> std::unique_ptr<CCardSession> {
            const char* profile = m_pszProfileName ? m_pszProfileName : m_pszExeName;
            const SettingsStore settings(AppText::ToQt(m_pszRegistryKey ? m_pszRegistryKey : "").toStdString(),
                                         AppText::ToQt(profile ? profile : "").toStdString());
            return std::make_unique<CCardSession>(
                CardWriterSetup{bus.get(), CardWriterIdsFromSettings(settings, "CardWriter"), &SystemClock(), nullptr});
        };
    }

    auto* frame = new CMainFrame(m_Parts);
    // Set before LoadFrame, so that Frame() already answers while the window is being created. It
    // is cleared again on failure.
    m_pMainWnd = frame;
    if (!frame->LoadFrame(VaultIds::MainMenu, WS_OVERLAPPEDWINDOW)) {
        m_pMainWnd = nullptr;
        return FALSE;
    }
    frame->SetWindowText(AfxLoadString(VaultIds::ProgramTitle).IsEmpty() ? CString(ProgramName)
                                                                         : AfxLoadString(VaultIds::ProgramTitle));
    // The frame was built while the splash was up; what is left of its pause comes now. A close
    // that came meanwhile ends the start.
    if (CSplashDlg* splash = frame->Splash()) {
        frame->PlaceFirst();
        splash->FinishPause(frame);
    }
    // Compares pointer values only. The frame is not touched after the pause until it is known to
    // be still the main window.
    if (m_pMainWnd != frame)
        return FALSE;
    frame->ActivateFirst();
    frame->UpdateWindow();
    // The same keys that OnPrintSetup writes; both settings are 1 until the user has stored a
    // choice.
    m_Print.layout = GetProfileInt(VaultSection, "PrintLayout", 1);
    m_Print.printName = GetProfileInt(VaultSection, "PrintName", 1);
    return TRUE;
}

int CDesignvaultApp::ExitInstance() {
    // The base class's result is kept and returned after the cleanup below.
    const int code = CWinApp::ExitInstance();
    if (m_bClassRegistered) {
        ::UnregisterClass(VaultClassName, AfxGetInstanceHandle());
        m_bClassRegistered = FALSE;
    }
    if (m_hResourceModule) {
        // Resource lookups go back to the program's own module first, so that none can reach the
        // library once it is freed.
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_hResourceModule);
        m_hResourceModule = nullptr;
    }
    return code;
}

void CDesignvaultApp::OnAppAbout() {
    CAboutDlg about(m_pMainWnd, m_bJapaneseEdition, m_bPartnerEdition);
    about.DoModal();
}

void CDesignvaultApp::OnOpenHelpTarget() {
    OpenHelpPage(AfxLoadString(VaultIds::HelpTarget), VaultIds::MsgHelpFailed);
}

void CDesignvaultApp::OnOpenManual() {
    CString target;
    GetTargetDir(target);
    OpenHelpManual(target + "/Manual/InstructionManual.pdf", VaultIds::MsgManualMissing, VaultIds::MsgManualNoProgram);
}
