// CFileDialog: the open and save dialog. It lists a folder's sub-folders and the files of the
// chosen type (the filter: "description|patterns|...|" in the constructor, or pairs ended by NULs
// in m_ofn.lpstrFilter, patterns split by ';'), with the folder and its parents above and the
// name and types below (controls 1137, 1120, 1148, 1136, 1 and 2). With OFN_ENABLETEMPLATE the
// program's layout (m_ofn.hInstance, m_ofn.lpTemplateName) becomes a child of the dialog: the
// dialog's own controls take the place of its control 1119 when it has one, else they sit above
// it. This object is that child window (an empty one without a template): GetParent() is the
// dialog with the standard controls, and the dialog tells it what happens through the virtuals
// below (WM_NOTIFY with CDN_... codes). While the dialog runs the process's current folder is the
// folder it shows (given back afterwards with OFN_NOCHANGEDIR).
#pragma once

#include "platform/core/collections/List.h"
#include "platform/framework/FileDialogFlags.h"
#include "platform/ui/commondialogs/CommonDialog.h"

#include <string>
#include <vector>

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr; // the module of the template; null: the usual search
    LPCTSTR lpstrFilter = nullptr; // "description\0patterns\0...\0\0"
    LPTSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;     // 1-based; follows the user's choice while the dialog runs
    LPTSTR lpstrFile = nullptr; // in: the proposed name (with a folder: where to start)
    DWORD nMaxFile = 0;         // out: the path, or "folder\0name\0name\0\0" for several
    LPTSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCTSTR lpstrDefExt = nullptr; // added to a name without an extension
    LPARAM lCustData = 0;
    LPCTSTR lpTemplateName = nullptr;
};
using LPOPENFILENAME = OPENFILENAME*;

// What the dialog tells the program's part (WM_NOTIFY with an OFNOTIFY).
constexpr UINT CDN_FIRST = 0u - 601u;
constexpr UINT CDN_INITDONE = CDN_FIRST - 0;
constexpr UINT CDN_SELCHANGE = CDN_FIRST - 1;
constexpr UINT CDN_FOLDERCHANGE = CDN_FIRST - 2;
constexpr UINT CDN_HELP = CDN_FIRST - 4;
constexpr UINT CDN_FILEOK = CDN_FIRST - 5; // non-zero keeps the dialog open
constexpr UINT CDN_TYPECHANGE = CDN_FIRST - 6;

struct OFNOTIFY {
    NMHDR hdr;
    OPENFILENAME* lpOFN;
    LPTSTR pszFile;
};
using LPOFNOTIFY = OFNOTIFY*;

// What the program's part may ask the dialog (sent to GetParent()).
constexpr UINT CDM_GETSPEC = 0x0400 + 100;       // the name box's text into lParam (wParam bytes)
constexpr UINT CDM_GETFILEPATH = 0x0400 + 101;   // the current path; the length it needs
constexpr UINT CDM_GETFOLDERPATH = 0x0400 + 102; // the folder shown
constexpr UINT CDM_SETCONTROLTEXT = 0x0400 + 104;
constexpr UINT CDM_HIDECONTROL = 0x0400 + 105;
constexpr UINT CDM_SETDEFEXT = 0x0400 + 106;

namespace FileDialogInternal {
class Host;
}

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // filter: "description|patterns|...|" (| becomes the NUL of m_ofn.lpstrFilter); vistaStyle
    // is kept and means nothing here, there being one kind of dialog.
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                         CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);
    ~CFileDialog() override;

    // IDOK with the choice in m_ofn.lpstrFile (and GetPathName, GetStartPosition...), else
    // IDCANCEL (also when the program's template is missing).
    INT_PTR DoModal() override;
    OPENFILENAME& GetOFN() { return m_ofn; }

    // While the dialog runs: what the user has chosen or typed so far; afterwards: the choice.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const;
    // Each chosen path in turn (one or, with OFN_ALLOWMULTISELECT, several).
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    // While the dialog runs: a standard control's text (edt1 names the name box too), hiding
    // one, and the extension added to names without one.
    void SetControlText(int id, LPCTSTR text);
    void HideControl(int id);
    void SetDefExt(LPCTSTR extension);

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Passed on to the dialog: OK takes the name (or opens the folder) as the Open button does.
    void OnOK() override;
    void OnCancel() override;

    OPENFILENAME m_ofn;
    BOOL m_bOpenFileDialog;
    BOOL m_bVistaStyle;

protected:
    // After the program's part and the dialog exist.
    virtual void OnInitDone();
    // The selection in the list or the typed name changed.
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    virtual void OnTypeChange();
    // Before the dialog closes with OK (m_ofn.lpstrFile holds the choice): TRUE keeps it open.
    virtual BOOL OnFileNameOK();
    // While the dialog runs: the dialog's own question before an existing file is replaced, for
    // a program that writes another name than the one chosen (IDYES, IDNO).
    int AskReplace(const CString& path);
    // While the dialog runs: the type shown becomes the 1-based filter index, as if chosen.
    void ChooseType(int filterIndex);

    DECLARE_MESSAGE_MAP()

private:
    friend class FileDialogInternal::Host;
    std::string m_filter; // the constructor's filter with NULs
    CString m_defaultExt;
    std::vector<char> m_fileBuffer; // m_ofn.lpstrFile unless the program gives its own
    std::vector<CString> m_chosen;  // the paths of the last OK
    FileDialogInternal::Host* m_host = nullptr;
};

// The dialogs on a record of their own: TRUE with the choice in it.
BOOL GetOpenFileName(LPOPENFILENAME ofn);
BOOL GetSaveFileName(LPOPENFILENAME ofn);
