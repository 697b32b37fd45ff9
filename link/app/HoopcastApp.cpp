#include "link/app/HoopcastApp.h"

#include "link/app/HoopcastIds.h"

#include "editor/model/io/linkfolders/LinkFolders.h"

#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/windows/WndClass.h"

namespace {

constexpr const char* ProgramName = "Hoopcast";
constexpr const char* ResourceLibraryName = "castres";
// What a start without the resource library says: its own texts are not there to say it.
constexpr const char* NoResourceLibraryText =
    "Hoopcast cannot start: its resource library (castres) is missing or damaged. Please reinstall the program.";
const CRect DefaultPlace(80, 80, 900, 640);

} // namespace

CHoopcastApp::CHoopcastApp() : CWinApp(ProgramName), m_pEdition(&Editions::Choose(0, FALSE)) {}

CHoopcastApp::~CHoopcastApp() = default;

CLinkFrame* CHoopcastApp::Frame() const {
    return dynamic_cast<CLinkFrame*>(m_pMainWnd);
}

BOOL CHoopcastApp::LoadResourceLibrary() {
    m_hResourceLibrary = LoadLibrary(ResourceLibraryName);
    if (!m_hResourceLibrary)
        return FALSE;
    AfxSetResourceHandle(m_hResourceLibrary);
    return TRUE;
}

BOOL CHoopcastApp::InitInstance() {
    // One link program: the editor starts it after every design it queues, and the running one
    // is brought forward and looks at its folders at once.
    if (!ClaimProgramInstance(HoopcastClassName)) {
        m_bAnotherInstance = TRUE;
        if (HWND other = ::FindWindow(HoopcastClassName, nullptr))
            ::PostMessage(other, WM_HOOPCAST_RESCAN, 0, 0);
        return FALSE;
    }
    if (!LoadResourceLibrary()) {
        AfxMessageBox(NoResourceLibraryText, MB_ICONSTOP);
        return FALSE;
    }
    // The edition, as the editor decides its own, and with it the link folders and the key.
    m_bPartnerBrand = Editions::IsPartnerBrand(AfxLoadString(HoopcastIds::EditionBrand));
    m_pEdition = &Editions::Choose(Editions::LanguageOf(AfxLoadString(HoopcastIds::EditionLanguage)), m_bPartnerBrand);
    // The settings keep the program's own name, whatever castres calls it on screen.
    SetRegistryKey(m_pEdition->registryKey);
    SetAppName(AfxLoadString(HoopcastIds::ProgramName));
    CreateLinkFolders(m_bPartnerBrand);
    m_strLinkRoot = GetLinkFolder(m_bPartnerBrand);
    if (m_strLinkRoot.IsEmpty()) {
        AfxMessageBox(HoopcastIds::NoLinkFolders, MB_ICONSTOP);
        return FALSE;
    }

    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = ::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(HoopcastIds::ProgramIcon), nullptr),
                          MAKEINTRESOURCE(HoopcastIds::ProgramIcon));
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = HoopcastClassName;
    if (!AfxRegisterClass(&wc))
        return FALSE;
    m_bClassRegistered = TRUE;

    CStationConfig config;
    config.linkRoot = m_strLinkRoot;
    config.simulatorFolder = MachineSimulatorFolderOfEnvironment();
    if (m_Drives)
        config.drives = m_Drives;
    if (m_StationHooks)
        m_StationHooks(config);
    CRect place = DefaultPlace;
    if (!CLinkFrame::ParsePlace(GetProfileString(HoopcastSettingsSection, HoopcastPlaceEntry, ""), place))
        place = DefaultPlace;
    auto* frame = new CLinkFrame(config);
    m_pMainWnd = frame;
    if (!frame->CreateMainWindow(AfxLoadString(HoopcastIds::ProgramName), place)) {
        m_pMainWnd = nullptr;
        return FALSE;
    }
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
    return TRUE;
}

int CHoopcastApp::ExitInstance() {
    const int code = CWinApp::ExitInstance();
    if (m_bClassRegistered) {
        ::UnregisterClass(HoopcastClassName, AfxGetInstanceHandle());
        m_bClassRegistered = FALSE;
    }
    if (m_hResourceLibrary) {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_hResourceLibrary);
        m_hResourceLibrary = nullptr;
    }
    return code;
}
