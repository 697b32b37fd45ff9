// CHoopdeskApp: the editor's one application object. It starts and stops the editor in a fixed
// order, holds the program-wide state that many windows read (the edition, the resource library,
// the thread colour database, the print settings, the shared icons, the chart image lists) and
// answers the program-wide commands: new, open, the start-up wizard, the manuals, the web pages,
// the update check and the About box.
#pragma once

#include "editor/ui/controls/ButtonImages.h"
#include "editor/ui/dialogs/montage/EmbedFont.h"
#include "editor/ui/dialogs/montage/PartsHost.h"
#include "editor/ui/frame/ribbon/ResourceIds.h"
#include "editor/ui/parts/EditorApplication.h"
#include "editor/ui/parts/EditorParts.h"
#include "shared/appinfo/Editions.h"
#include "editor/ui/parts/ThreadColourSource.h"
#include "editor/model/services/PrintSetupReopen.h"

#include "charts/ColData.h"
#include "platform/core/strings/String.h"
#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/messages/CmdUI.h"

#include <array>
#include <memory>
#include <vector>

class CDocument;
struct CardProgramInfo;
class CDocumentAdapter;
class CFrameDocServices;
class CFrameObjectHost;
class IHoopdeskDocServices;
class CImageList;
class CUpdateCheck;
class CSplashDlg;
class IDesignApplication;
class IFontServices;
class IManifestSource;
class SettingsStore;

// Posted to the main window at the end of the start-up: the frame answers with the wizard.
constexpr UINT WM_TOPWIZARD = 13361;
// The application's commands (the framework's standard ones come from Ids.h).
constexpr UINT ID_EDIT_USER_CHART = 375;
constexpr UINT ID_TOP_WIZARD = 8964;
constexpr UINT ID_OPEN_MANUAL = 32774;
constexpr UINT ID_OPEN_MANUAL_CW = 32775;
constexpr UINT ID_CHECK_FOR_UPDATES = 32781;
constexpr UINT ID_OPEN_WEB_PAGE_1682 = 32845;
constexpr UINT ID_OPEN_WEB_PAGE_1683 = 32846;

class CHoopdeskApp : public CWinAppEx,
                     public IButtonIcons,
                     public IPrintSetupReopen,
                     public IThreadColourSource,
                     public IPartsHost,
                     public IEditorApplication {
    DECLARE_DYNAMIC(CHoopdeskApp)
public:
    // The editor's parts (program/EditorAssembly.cpp assembles them).
    explicit CHoopdeskApp(CEditorParts parts = CEditorParts());
    ~CHoopdeskApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    CString ResourceLibraryToReadAhead() const override { return m_strResourceLibraryName; }
    // The native design file as the document; a machine's stitch file (PEC, DST, EXP, PCS, PHC,
    // HUS and the converters' formats) as a new untitled design that holds its stitches.
    CDocument* OpenDocumentFile(LPCTSTR path) override;
    static BOOL IsStitchFilePath(const CString& path);

    // ---- start-up services ----
    BOOL LoadResourceLibrary() override;
    // The installation: the "TargetDir" of the edition's product key in the product file beside
    // the programs (machine-wide and read only; a path from the user's settings is never used),
    // else the running program's folder.
    BOOL GetInstallFolder(CString& out) const override;
    // Where the product file is looked for (tests and sessions: a folder of their own).
    CString m_strProductFolder;
    // The user's documents folder, with the edition's folder below it when productFolder is set.
    BOOL GetDocumentsFolder(CString& out, BOOL productFolder) const override;
    // The user's own data folder of the edition (thread charts, attribute sets, link folders);
    // made private when missing. FALSE when it cannot be made.
    BOOL GetUserDataFolder(CString& out) const;
    // Who writes a card: the edition's product family and the program's version.
    CardProgramInfo GetCardProgramInfo() const;
    // "Software\" + the edition's registry key.
    CString GetRegistryPath() const;
    // Reads the version texts from kanri.dat beside the program (VersionTexts.h).
    static void ReadSplashTexts(CString key);
    int ReadDefaultMachine() const;
    // The installed version "major.minor.patch" of the edition; empty when unknown.
    CString ReadProductVersion() const;

    // ---- application services ----
    // The editor-idle rule: the active view is the editing view, no text input is open, no
    // curve, punch outline or layout copy is in progress, and the view is not in split mode.
    BOOL IsEditorIdle() const override;
    // While work of the design's runs on a thread of its own (a design file read whole before it
    // replaces the design): the frame gives no command and the window takes no input but the
    // ribbon's (CFrameDocServices::RunAside).
    BOOL IsWorkingAside() const override { return m_nWorkingAside > 0; }
    int m_nWorkingAside = 0;
    // The active editing view and document; null while they are the plain ones. The design
    // document is answered by the application's adapter over it.
    IEditingView* GetEditingView() const override;
    IEditorDocument* GetEditorDocument() const override;
    // The document as the frame reaches it: the adapter over the design document, or a document
    // that answers the interface itself; null for any other.
    IEditorDocument* EditorDocumentOf(CDocument* document) const override;
    IReferenceDesign* ReferenceDesignOf(CDocument* document) const override;
    IDesignHandOff* HandOffOf(CDocument* document) const override;
    // The design as the frame writes it to a drive or a link folder.
    IDesignOutput* DesignOutputOf(CDocument* document) const override;
    IEditorTools& GetTools() const override { return *m_pTools; }
    const CEditorParts& GetParts() const override { return m_Parts; }
    const CColData& GetColData() const override { return m_ColData; }
    void ShowWholePage();
    float LoadCalibration();
    float GetCalibration() const override { return m_fCalibration; }
    // The physical page of the current printer in millimetres; 210 x 297 without a printer.
    CSize GetPrinterPaperSize();
    // Turns the printer so that actual-size printing of the 160 x 260 mm page fits the paper.
    void AdjustPrintOrientation();
    CPrintSettings GetPrintSettings() const;
    void SetPrintSettings(const CPrintSettings& settings);
    // m_bPrintChosen, cleared.
    BOOL TakeReopenPrintSetup() override;
    int LoadTrimSetting();
    int GetTrimSetting() const { return m_nTrimSetting; }
    // The face-montage panels; the application owns them.
    void AddPanel(IFacePanel* panel) override;
    void RemovePanel(IFacePanel* panel);
    void ReleasePanels();
    int GetPanelCount() const { return int(m_Panels.size()); }
    // What the face montage reaches of the program: its panels, profile section "face", its face
    // fonts (installed at start-up from the installation's "face" folder), its switches and the
    // design's background colour.
    int LanguageId() const override { return m_nLanguage; }
    IFacePanel* FindPanel(const std::function<bool(IFacePanel&)>& match) override;
    CString ReadProfileText(LPCTSTR section, LPCTSTR key) override;
    int ReadProfileNumber(LPCTSTR section, LPCTSTR key, int defaultValue) override;
    void WriteProfileText(LPCTSTR section, LPCTSTR key, LPCTSTR value) override;
    const CFaceFonts& FaceFonts() const override { return m_FaceFonts; }
    CMontageSettings& MontageSettings() override { return m_MontageSettings; }
    int BackgroundColorIndex() override;
    // The services through which the design objects reach the application and its frame.
    IDesignApplication& GetObjectHost();
    // The attribute panels' colour dialogs: the object host's colour database and language, the
    // main frame's thread palette.
    CColData* GetThreadColourData() override;
    CPalette* GetThreadColourPalette() override;
    int GetThreadColourLanguage() override;
    // The services through which the design document reaches the application and its frame.
    IHoopdeskDocServices& GetDocServices();
    // The font services made at start-up, which the designs are handed beside the object host;
    // null before start-up step 25 or when the program has no font library.
    IFontServices* GetFontServices() const { return m_pFonts.get(); }
    // The running or finished update check (null before the first).
    CUpdateCheck* GetUpdateCheck() const { return m_pUpdateCheck.get(); }
    // Where the update check fetches its manifest (tests give a fake); null: the network.
    void SetManifestSource(IManifestSource* source) { m_pManifestSource = source; }
    // The resource library's name (tests name a missing one).
    void SetResourceLibraryName(LPCTSTR name) { m_strResourceLibraryName = name; }
    const CEdition& GetEdition() const { return *m_pEdition; }
    HICON GetSharedIcon(int index) const;
    // The shared icon of a resource id, for the dialogs' buttons; null for any other id.
    HICON GetButtonIcon(UINT iconId) const override;
    // Whether the last New made a design (FALSE when the user cancelled its save prompt).
    BOOL IsNewDesignCreated() const;
    static constexpr int kSharedIconCount = EditorResources::kSharedIconCount;

    // ---- members read by other Parts ----
    int m_bClassRegistered = 0;
    CString m_strOpenDirectory;
    CString m_strRegistryKey;
    float m_fCalibration = 1.0f;
    int m_nTrimSetting = 1;
    int m_bFirstEditorInstance = 1;
    HINSTANCE m_hResourceLibrary = nullptr;
    int m_bLoadFailedEmptied = 0;
    int m_bPrintChosen = 0;
    int m_bPrintActualSize = 1;
    int m_bPrintAreaBoxAxes = 0;
    int m_bPrintSnowman = 0;
    int m_bPrintTemplateGrid = 0;
    int m_bPrintPartialAreaLine = 0;
    int m_bPrintDivide2Pages = 1;
    int m_bPrintReal = 0;
    int m_bPrintImage = 0;
    int m_nPrintType = 0;
    int m_nPrintImageType = 0;
    int m_nPrintImagePosX = 0;
    int m_nPrintImagePosY = 0;
    int m_bPrintFlipImage = 1;
    int m_nRPLineWidth = 5;
    int m_nRPContrast = 5;
    int m_nRPBrightness = 5;
    int m_nRSLineWidth = 5;
    int m_nRSContrast = 5;
    int m_nRSBrightness = 5;
    int m_nThreadColorDialogArrangement = 1;
    int m_bCheckUpdatesAtStart = 0;
    std::vector<std::unique_ptr<CImageList>> m_phSysChartImageLists;
    int m_bPartnerBrand = 0;
    int m_nLanguage = Editions::LanguageEnglish;
    CColData m_ColData;
    std::array<HICON, kSharedIconCount> m_hIcons{};
    BYTE m_bMachineDataFailed = 0;
    int m_bResetLayoutAtExit = 0;
    // The splash pauses the first showing of the frame (benchmarks and tests leave it out).
    BOOL m_bShowSplash = TRUE;
    // The splash shown as soon as the start can show it, its pause running while the fonts, the
    // charts and the frame are made; the frame takes it over at its first activation.
    std::unique_ptr<CSplashDlg> TakeStartSplash() override;
    std::array<COLORREF, 16> m_crCustomColors{};
    std::unique_ptr<CSplashDlg> m_pStartSplash;

    // ---- commands ----
    afx_msg void OnAppAbout();
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFilePrintSetup();
    afx_msg void OnEditUserChart();
    // Virtual, so that a test can see the wizard asked for without showing it.
    afx_msg void OnTopWizard() override;
    afx_msg void OnOpenManual();
    afx_msg void OnOpenManualCW();
    afx_msg void OnCheckForUpdates();
    afx_msg void OnOpenWebPage1682();
    afx_msg void OnOpenWebPage1683();
    afx_msg void OnUpdateIdleCommand(CCmdUI* cmdUI);
    afx_msg void OnUpdateRecentFile(CCmdUI* cmdUI);
    afx_msg void OnUpdateOpenManualCW(CCmdUI* cmdUI);
    // The user chart editor waits for its dialog.
    afx_msg void OnUpdateNotLanded(CCmdUI* cmdUI);
    afx_msg void OnUpdateEditUserChart(CCmdUI* cmdUI);

    // ---- what the frame reads of the members above ----
    CWinAppEx& WinApp() override { return *this; }
    BOOL IsPartnerBrand() const override { return m_bPartnerBrand; }
    BOOL IsFirstEditorInstance() const override { return m_bFirstEditorInstance; }
    BOOL ShowsSplash() const override { return m_bShowSplash; }
    void ClearMachineDataFailed() override { m_bMachineDataFailed = 0; }
    void SetRealisticStitchSettings(int lineWidth, int contrast, int brightness) override {
        m_nRSLineWidth = lineWidth;
        m_nRSContrast = contrast;
        m_nRSBrightness = brightness;
    }

    // The start-up check, started once the frame shows (its result speaks only when newer).
    void StartUpdateCheckAtStart();

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Shows a message of the resource library (a built-in text when it is missing).
    void ShowMessage(UINT stringId, UINT type = 0);
    void OpenInstalledDocument(const char* relativePath);
    void OpenWebPage(UINT stringId);
    void LoadIconTable();
    void DestroyIconTable();
    void ResetLayoutSections();
    // The frame's stitch simulator stop, keeping its play list.
    void StopSimulation();
    // The view's state after a new or failed design (steps of OnFileNew and OpenDocumentFile).
    void ResetAfterNewDesign(BOOL showWholePage, BOOL designKept = FALSE);
    // After New: the stitch file imported into the new design, which is named after it.
    CDocument* OpenStitchFile(const CString& path);
    void ShowDocumentStatus();
    // The adapter over the document when it is the design document, else null.
    CDocumentAdapter* AdapterOver(CDocument* document) const;

    CEditorParts m_Parts;
    CNoEditorTools m_NoTools;
    IEditorTools* m_pTools = nullptr;
    const CEdition* m_pEdition = nullptr;
    CString m_strResourceLibraryName = "deskres.dll";
    std::vector<std::unique_ptr<IFacePanel>> m_Panels;
    CFaceFonts m_FaceFonts;
    CMontageSettings m_MontageSettings;
    std::unique_ptr<CFrameObjectHost> m_pObjectHost;
    std::unique_ptr<CFrameDocServices> m_pDocServices;
    // Rebound to whichever design document is asked for: there is one at a time.
    mutable std::unique_ptr<CDocumentAdapter> m_pDocAdapter;
    std::unique_ptr<IFontServices> m_pFonts;
    std::unique_ptr<CUpdateCheck> m_pUpdateCheck;
    IManifestSource* m_pManifestSource = nullptr;
    std::unique_ptr<IManifestSource> m_pOwnManifestSource;
};

// The application object (null outside the editor).
CHoopdeskApp* GetHoopdeskApp();
