/*
 * Runs a maker program's start and end and serves its windows' settings, cursors and icons.
 * StartMaker keeps a fixed order because later steps use earlier ones: the library supplies the
 * language and brand strings, those choose the edition, and the edition gives the settings key. A
 * start may stop at several points, so ExitInstance undoes only what the class flag and the module
 * handle show was done.
 */
#include "shared/makerframe/app/MakerApp.h"

#include "shared/appinfo/InstallFolders.h"
#include "shared/appinfo/VersionTexts.h"

#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/windows/WndClass.h"

// Only a reference to names is kept, so the caller's MakerNames must outlive the application.
CMakerApp::CMakerApp(const MakerNames& names) : CWinAppEx(), m_names(names), m_pEdition(&Editions::Choose(0, FALSE)) {
    SetAppName(names.programName);
}

CMakerApp::~CMakerApp() = default;

CString CMakerApp::ResourceLibraryToReadAhead() const {
    return m_names.resourceLibrary;
}

BOOL CMakerApp::LoadResourceLibrary() {
    // A language string that already loads means the resources are within reach: no library is
    // loaded, m_hResourceModule stays null and ExitInstance has nothing to free.
    if (!AfxLoadString(m_names.languageString).IsEmpty())
        return TRUE;
    m_hResourceModule = LoadLibrary(m_names.resourceLibrary);
    if (!m_hResourceModule)
        return FALSE;
    AfxSetResourceHandle(m_hResourceModule);
    return TRUE;
}

BOOL CMakerApp::StartMaker(bool resourcesRequired) {
    if (!ClaimProgramInstance(m_names.className)) {
        // Tells this ending apart from the other FALSE returns, through FoundAnotherInstance.
        m_bAnotherInstance = TRUE;
        return FALSE;
    }
    if (!LoadResourceLibrary() && resourcesRequired)
        return FALSE;
    const int language = Editions::LanguageOf(AfxLoadString(m_names.languageString));
    // An unknown language, 0, is given to the windows as English, but the edition below is chosen
    // with the 0 itself.
    m_nLanguage = language ? language : Editions::LanguageEnglish;
    // A missing brand string loads as empty, which is not the standard brand, so a start without
    // that string counts as partner.
    m_bPartner = AfxLoadString(m_names.brandString) != Editions::StandardBrand;
    m_pEdition = &Editions::Choose(language, m_bPartner);
    VersionTexts::Read(InstallFolders::ProgramFolder() + "/kanri.dat", m_names.versionKey, g_strProductVersion,
                       g_strProgramVersion);
    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = ::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(m_names.programIcon), nullptr),
                          MAKEINTRESOURCE(m_names.programIcon));
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = m_names.className;
    if (!AfxRegisterClass(&wc))
        return FALSE;
    m_bClassRegistered = TRUE;
    if (!CWinAppEx::InitInstance())
        return FALSE;
    if (!AfxLoadString(m_names.appTitle).IsEmpty())
        SetAppName(AfxLoadString(m_names.appTitle));
    SetRegistryKey(m_pEdition->registryKey);
    SetRegistryBase(m_names.programName);
    return TRUE;
}

int CMakerApp::ExitInstance() {
    if (m_bClassRegistered) {
        ::UnregisterClass(m_names.className, AfxGetInstanceHandle());
        m_bClassRegistered = FALSE;
    }
    const int code = CWinAppEx::ExitInstance();
    if (m_hResourceModule) {
        // Lookups go back to the program's own module before the library is unloaded, and only
        // after the base class has ended, so that no resource search meets a freed handle.
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_hResourceModule);
        m_hResourceModule = nullptr;
    }
    return code;
}

BOOL CMakerApp::GetInstallFolder(CString& folder) const {
    return InstallFolders::TargetFolder(m_strProductFolder, m_pEdition->productKey, folder);
}

int CMakerApp::ProfileInt(LPCTSTR section, LPCTSTR entry, int fallback) {
    return int(GetProfileInt(section, entry, fallback));
}

void CMakerApp::StoreProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    WriteProfileInt(section, entry, value);
}

CString CMakerApp::ProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR fallback) {
    return GetProfileString(section, entry, fallback);
}

void CMakerApp::StoreProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    WriteProfileString(section, entry, value);
}

HCURSOR CMakerApp::ResourceCursor(UINT id) const {
    return LoadCursor(id);
}

HCURSOR CMakerApp::StandardCursor(LPCTSTR name) const {
    return LoadStandardCursor(name);
}

HICON CMakerApp::ResourceIcon(UINT id) const {
    return LoadIcon(id);
}
