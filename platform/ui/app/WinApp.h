// CWinApp: the program's one application object. The program defines a global object of its own
// class derived from it, and its main function calls AfxWinMain: the object starts the program
// (InitInstance), runs the message loop with idle processing (Run, OnIdle) and ends it
// (ExitInstance). It holds the main window, the command line, the document manager with the
// recent-file list, and the profile: per-user values in the settings store under the registry key
// the program sets.
#pragma once

#include "platform/core/collections/List.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/core/strings/String.h"
#include "platform/ui/messages/CmdTarget.h"
#include "platform/ui/windows/Styles.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class CDC;
class CPrintDialog;
struct PRINTDLG;
class CWnd;
class CDocument;
class CDocTemplate;
class CDocManager;
class CRecentFileList;
class SettingsStore;

// The command line as the framework reads it: a file to open, or the shell commands.
class CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };
    ~CCommandLineInfo() override = default;
    // One argument; flags without their sign. The first non-empty argument that is no flag is the
    // file to open.
    virtual void ParseParam(const char* param, BOOL isFlag, BOOL isLast);

    int m_nShellCommand = FileNew;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // There is one application object; it becomes what AfxGetApp answers.
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    // The application's name (the title of message boxes and the profile's name), the program's
    // file name without its folder, the profile name and the registry key.
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    HINSTANCE m_hInstance = nullptr;
    // The command line after the program's name, arguments separated by blanks.
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    // Owned by the application (deleted with it), as the framework does.
    CDocManager* m_pDocManager = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    UINT m_nNumPreviewPages = 0;

    virtual BOOL InitInstance();
    // The resource library that InitInstance opens first, by the name it opens it with: read
    // (its library loaded, its texts parsed) beside the connection to the window system, so that
    // the start finds it loaded and the splash comes sooner. None by default.
    virtual CString ResourceLibraryToReadAhead() const { return CString(); }
    // Returns the program's exit code.
    virtual int ExitInstance();
    // The message loop; returns ExitInstance's code when the loop ends.
    virtual int Run();
    // Called while nothing else is to do: count 0 after each burst of messages, then 1, 2, ...
    // while it answers TRUE. Count 0 updates the main window's command elements.
    virtual BOOL OnIdle(LONG count);
    // Offers a message to the windows before it is dispatched (see CWnd::PreTranslateMessage).
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Handles the waiting messages, or waits for one; FALSE when the program is to end.
    virtual BOOL PumpMessage();
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
    // The program's message box (AfxMessageBox): modal, with the application's name as caption.
    virtual int DoMessageBox(LPCTSTR prompt, UINT type, UINT helpId);

    // The arguments of the command line (without the program's name), in the code page.
    const std::vector<CString>& GetArguments() const { return m_args; }
    // Hands each argument to info.ParseParam. A flag begins with '-', or with '/' when no further
    // '/' nor a '.' follows (a path is a file, not a flag).
    void ParseCommandLine(CCommandLineInfo& info);
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    // Replaces the application's name (kept by the object).
    void SetAppName(LPCTSTR name);

    // ---- registry key and profile ----
    // The profile moves to the settings store of the key (its parts separated by backslashes),
    // under the application's name.
    void SetRegistryKey(LPCTSTR key);
    void SetRegistryKey(UINT keyStringId);
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    // A null value deletes the entry; a null entry deletes the whole section.
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    // The recent-file list ("Recent File List", "File1" ...) and "Settings" "PreviewPages".
    void LoadStdProfileSettings(UINT maxRecentFiles = 4);
    void SaveStdProfileSettings();

    // ---- documents ----
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR path);
    virtual void AddToRecentFileList(LPCTSTR path);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);
    // Asks for a file name (the open or save-as file dialog); FALSE when the user cancels.
    BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                          CDocTemplate* docTemplate);
    void HideApplication();

    // ---- the printer (printing/AppPrinter.cpp) ----
    // The printer of the program's jobs: its device mode and device names blocks, owned by the
    // application; null until a printer is first needed, then the default printer's.
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    // Runs the print (or setup) dialog on the application's printer; the printer and its
    // settings chosen there stay the application's. The dialog's result.
    virtual INT_PTR DoPrintDialog(CPrintDialog* dialog);
    // The application's printer into the dialog's record (blocks, not copies); FALSE when there
    // is no printer.
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pd);
    // Makes sure there is a printer: the default one when there is none yet, the printer chosen
    // before is gone, or forceDefaults asks for it.
    void UpdatePrinterSelection(BOOL forceDefaults);
    // Another printer: the application takes the blocks over (freeing its own unless told not).
    void SelectPrinter(HGLOBAL devNames, HGLOBAL devMode, BOOL freeOld = TRUE);
    // A context of the application's printer; FALSE when there is none.
    BOOL CreatePrinterDC(CDC& dc);
    // The print setup command: the setup dialog on the application's printer.
    afx_msg void OnFilePrintSetup();

    // ---- resources ----
    HICON LoadIcon(UINT id) const;
    HICON LoadStandardIcon(LPCTSTR name) const;
    HCURSOR LoadCursor(UINT id) const;
    HCURSOR LoadStandardCursor(LPCTSTR name) const;

    // ---- the framework's standard commands ----
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg BOOL OnOpenRecentFile(UINT id);
    afx_msg void OnAppExit();

    // For the window layer: the command line of the process.
    void SetCommandLine(int argc, char** argv);
    // For the window layer: the idle processing due now (count 0 after activity); runs the
    // modal loop's idle work instead while a modal loop runs.
    void IdleTick();
    bool IdleMore() const { return m_idleMore; }
    // For the window layer: whether an internal fault of this text is reported for the first time
    // in this run of the program (HandlerFaults.h).
    bool FirstReportOf(const CString& fault) { return m_reportedFaults.insert(std::string(fault.GetString())).second; }

    // The settings written from now on reach the file together when the program ends
    // (ExitInstance), as the main window goes; once.
    void HoldSettingsForTheEnd();

    DECLARE_MESSAGE_MAP()

protected:
    SettingsStore* Settings();
    // The recent-file list written into the settings at once.
    void StoreRecentFileList();

private:
    CString m_appName;
    CString m_exeName;
    CString m_profileName;
    CString m_registryKey;
    std::string m_cmdLine;
    std::vector<CString> m_args;
    std::unique_ptr<SettingsStore> m_settings;
    bool m_bSettingsHeld = false;
    LONG m_idleCount = 0;
    bool m_idleMore = false;
    int m_exitCode = 0;
    std::set<std::string> m_reportedFaults;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
// Sets the application object up for the process (command line, the window layer's hooks); the
// window system's application object must exist.
BOOL AfxWinInit(int argc, char** argv);
// The program's main function: the window system's application object, then the program's
// application object's InitInstance, Run (when InitInstance answered TRUE) and ExitInstance.
int AfxWinMain(int argc, char** argv);
// Readies a hidden top-level window for its first showing while nothing waits on it (behind a
// splash): the window system's window is made and its picture sized, and every window inside is
// painted once into a picture no one sees, so that the pictures the windows keep of themselves,
// the fonts' glyphs and the look's pictures are there. Its showing then puts it on the screen and
// mostly copies. Nothing for a window that is shown, empty, or not a top-level window.
void AfxPrepareFirstShow(CWnd* window);
