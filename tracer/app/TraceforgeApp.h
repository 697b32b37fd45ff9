// CTraceforgeApp: the tracing program's application object. One running copy (a second start
// brings the first forward and ends), the resource library forgeres, the edition by its strings
// 3700 and 3701, the settings under the edition's key and "Traceforge", the thread colour
// database, the single-document template over the document, frame and view, the file of the
// command line, and the application's commands (new, open, the picture commands, manual, exit).
#pragma once

#include "tracer/document/ForgeApplication.h"
#include "tracer/document/ForgeContext.h"

#include "charts/ColData.h"
#include "editor/ui/controls/ButtonImages.h"
#include "shared/appinfo/Editions.h"

#include "platform/framework/CmdUI.h"
#include "platform/ui/app/WinAppEx.h"

#include <array>
#include <memory>
#include <vector>

class CMainFrame;
class CTraceforgeDoc;
class CTraceforgeView;

class CImageList;

class CTraceforgeApp : public CWinAppEx, public IForgeHost, public IForgeApplication, public IButtonIcons {
public:
    CTraceforgeApp();
    ~CTraceforgeApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    CString ResourceLibraryToReadAhead() const override;
    CDocument* OpenDocumentFile(LPCTSTR path) override;

    CForgeContext* ForgeContext() override { return m_pContext.get(); }
    CMainFrame* Frame() const;
    CTraceforgeView* View() const;
    CTraceforgeDoc* Document() const;
    CColData& ColorData() { return m_colData; }
    BOOL FoundAnotherInstance() const { return m_bAnotherInstance; }
    int Language() const { return m_nLanguage; }
    // The splash while the frame first shows (the scripted sessions start without it).
    BOOL m_bShowSplash = TRUE;
    const CEdition& Edition() const { return *m_pEdition; }

    // The icons of the attribute panels' buttons, by their ids in this order.
    static constexpr std::array<UINT, 22> kButtonIconIds = {7001, 7000, 7128, 7127, 7126, 7131, 7130, 7129,
                                                             7119, 7118, 7120, 551,  552,  317,  320,  319,
                                                             318,  7121, 7122, 7143, 7142, 321};
    HICON GetButtonIcon(UINT iconId) const override;
    // The button of a dialog gets the icon of its own id when that is one of the 22.
    void SetButtonIconById(CButton* button) const;
    // One image list of thread swatches for each system chart (23 x 23), null for another index.
    CImageList* ChartImageList(int chart) const;

    // ---- IForgeApplication ----
    int ProfileInt(LPCTSTR section, LPCTSTR entry, int fallback) override;
    CString ProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR fallback) override;
    void StoreProfileInt(LPCTSTR section, LPCTSTR entry, int value) override;
    void StoreProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) override;
    BOOL GetInstallFolder(CString& folder) const override;
    BOOL GetDocumentsFolder(CString& folder, BOOL withProductFolder) const override;
    // The same dialog as PromptOpenFile for the figures of an outline design file added to the
    // design, from its own folder ("ImportDirectory") with its own preview switch
    // ("IFDlgPreview").
    BOOL PromptImportFile(CString& path) override;
    void GetRealisticValues(int& lineWidth, int& contrast, int& brightness) const override {
        lineWidth = m_nRSLineWidth;
        contrast = m_nRSContrast;
        brightness = m_nRSBrightness;
    }
    void SetRealisticValues(int lineWidth, int contrast, int brightness) override {
        m_nRSLineWidth = lineWidth;
        m_nRSContrast = contrast;
        m_nRSBrightness = brightness;
    }

    int GetDefaultMachine() const;
    // The program's open dialog of the kind (1 File Open, 3 the picture commands, 4 the wizard).
    BOOL PromptOpenFile(CString& path, int kind);
    // Where the product file is looked for (tests: a folder of their own).
    CString m_strProductFolder;
    int m_nCurrentChart = 0;
    // The realistic preview's line width, contrast and brightness.
    int RealisticLineWidth() const { return m_nRSLineWidth; }
    int RealisticContrast() const { return m_nRSContrast; }
    int RealisticBrightness() const { return m_nRSBrightness; }

protected:
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnUpdateIdle(CCmdUI* ui);
    afx_msg void OnWizard();
    afx_msg void OnNewLineImage();
    afx_msg void OnOpenPicture();
    afx_msg void OnPastePicture();
    afx_msg void OnUpdatePastePicture(CCmdUI* ui);
    afx_msg void OnCopyPicture();
    afx_msg void OnUpdateCopyPicture(CCmdUI* ui);
    afx_msg void OnSelectScanner();
    afx_msg void OnScan();
    afx_msg void OnUpdateScanner(CCmdUI* ui);
    afx_msg void OnManual();
    afx_msg void OnLink();
    afx_msg void OnAbout();
    afx_msg void OnExit();
    afx_msg void OnUpdateExit(CCmdUI* ui);
    afx_msg void OnUpdateNotBusy(CCmdUI* ui);
    // The start-up wizard that a start without arguments posts (the start-up benchmark leaves it
    // out, as after a start with the wizard turned off).
    virtual void RunStartWizard();
    DECLARE_MESSAGE_MAP()

private:
    BOOL PromptFile(CString& path, int kind, LPCTSTR folderKey, LPCTSTR previewKey);
    BOOL LoadResourceLibrary();
    int Busy() const;
    int Stage() const;
    void PostToView(UINT message);
    void RunPictureWizard();

    CColData m_colData;
    std::unique_ptr<CForgeContext> m_pContext;
    HINSTANCE m_hResourceModule = nullptr;
    BOOL m_bClassRegistered = FALSE;
    BOOL m_bAnotherInstance = FALSE;
    int m_nLanguage = 0;
    BOOL m_bPartner = FALSE;
    const CEdition* m_pEdition;
    CString m_strOpenDirectory;
    int m_nRSLineWidth = 5, m_nRSContrast = 5, m_nRSBrightness = 5;
    std::array<HICON, 22> m_hButtonIcons{};
    std::vector<std::unique_ptr<CImageList>> m_chartImageLists;
};
