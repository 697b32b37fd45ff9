// The link program's application object: one instance (a second start brings the first forward
// and asks it to rescan, then ends), the resource library castres, the edition it decides and so
// the edition's link folders, the settings of the edition's key under "Hoopcast", and the main
// window.
#pragma once

#include "link/app/LinkFrame.h"

#include "editor/model/io/drives/MachineDrives.h"
#include "shared/appinfo/Editions.h"

#include "platform/ui/app/WinApp.h"

#include <functional>

class CHoopcastApp : public CWinApp {
public:
    CHoopcastApp();
    ~CHoopcastApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The volume list the window polls (tests give their own); before InitInstance.
    void SetDriveSource(std::function<CMountedDrives()> drives) { m_Drives = std::move(drives); }
    // What a test puts into the station's work before InitInstance: its clocks, the faults of a
    // machine's drive, the refusal of threads.
    void SetStationHooks(std::function<void(CStationConfig&)> hooks) { m_StationHooks = std::move(hooks); }

    CLinkFrame* Frame() const;
    BOOL IsPartnerBrand() const { return m_bPartnerBrand; }
    const CEdition& Edition() const { return *m_pEdition; }
    const CString& LinkRoot() const { return m_strLinkRoot; }
    // Whether this start found another one running (and ended).
    BOOL FoundAnotherInstance() const { return m_bAnotherInstance; }

private:
    BOOL LoadResourceLibrary();

    HINSTANCE m_hResourceLibrary = nullptr;
    BOOL m_bClassRegistered = FALSE;
    BOOL m_bPartnerBrand = FALSE;
    BOOL m_bAnotherInstance = FALSE;
    const CEdition* m_pEdition;
    CString m_strLinkRoot;
    std::function<CMountedDrives()> m_Drives;
    std::function<void(CStationConfig&)> m_StationHooks;
};
