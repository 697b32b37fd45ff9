// The design browser's application object: one running copy (a second start brings the first
// forward and ends), the resource library vaultres, the edition by its web address, the settings
// of the edition's key under "Designvault", the thread colour database, and the main window.
// The embedding and automation switches start no window and end at once with success.
#pragma once

#include "browser/frame/MainFrame.h"
#include "browser/catalogues/CatalogueHost.h"
#include "browser/print/PrintSettings.h"

#include "charts/ColData.h"
#include "shared/appinfo/Editions.h"

#include "platform/ui/app/WinApp.h"

#include <functional>
#include <memory>

class CDesignvaultApp : public CWinApp, public IVaultPrintHost, public ICatalogueHost {
public:
    CDesignvaultApp();
    ~CDesignvaultApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    CString ResourceLibraryToReadAhead() const override;

    // What the frame is made with; tests and sessions may replace the sources first.
    FrameParts& Parts() { return m_Parts; }
    CMainFrame* Frame() const;
    BOOL IsJapaneseEdition() const { return m_bJapaneseEdition; }
    BOOL IsPartnerEdition() const { return m_bPartnerEdition; }
    const CEdition& Edition() const { return *m_pEdition; }
    BOOL FoundAnotherInstance() const { return m_bAnotherInstance; }
    // The embedding or automation switch was given: nothing was started.
    BOOL IsAutomationStart() const { return m_bAutomationStart; }
    CColData& ColorData() { return m_colData; }

    // The installation folder: the product file's "TargetDir" (a trailing "/" dropped), else the
    // program's folder.
    BOOL GetTargetDir(CString& folder) const;
    // The product file's "DefaultMachine", 0 when missing or no number.
    DWORD GetDefaultMachine() const;
    // The user's documents folder, with the edition's product folder when asked.
    BOOL GetDocumentsFolder(CString& folder, BOOL withProductFolder) const;
    // Where the product file is looked for (tests: a folder of their own).
    CString m_strProductFolder;

    // Printing and the catalogues (AppPrinting.cpp).
    VaultPrintSettings& PrintSettings() override { return m_Print; }
    void ShowWritePanel(int show) override;
    CString ProductLanguage() const override;
    CString CatalogueFolder() const override;
    CString SaveFolder() const override;
    CColData* DrawingColorData() override { return &m_colData; }
    // The print setup command: the print layout dialog, then print or preview when asked.
    afx_msg void OnPrintSetup();

protected:
    afx_msg void OnAppAbout();
    afx_msg void OnOpenHelpTarget();
    afx_msg void OnOpenManual();
    DECLARE_MESSAGE_MAP()

private:
    BOOL ReloadResourceLibrary();

    CColData m_colData;
    FrameParts m_Parts;
    HINSTANCE m_hResourceModule = nullptr;
    BOOL m_bJapaneseEdition = FALSE;
    BOOL m_bPartnerEdition = FALSE;
    BOOL m_bClassRegistered = FALSE;
    BOOL m_bAnotherInstance = FALSE;
    BOOL m_bAutomationStart = FALSE;
    BOOL m_bPartsSet = FALSE;
    const CEdition* m_pEdition;
    VaultPrintSettings m_Print;
};
