#include "editor/ui/document/MyDocManager.h"
#include "editor/model/services/DialogFolders.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/document/NativeFileRules.h"

#include "platform/core/files/SystemPath.h"
#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

IMPLEMENT_DYNAMIC(CMyDocManager, CDocManager)

namespace {

// The part of a path behind its last separator, and the part before it.
int LastSeparator(const CString& path) { return std::max(path.ReverseFind('\\'), path.ReverseFind('/')); }

bool IsFolder(const CString& path) {
    if (path.IsEmpty())
        return false;
    try {
        std::error_code error;
        return std::filesystem::is_directory(ToSystemPath(path), error);
    } catch (const CException&) {
        return false;
    }
}

CString CurrentFolder() {
    char buffer[4096];
    if (!::getcwd(buffer, sizeof(buffer)))
        return CString();
    try {
        return FromSystemPath(buffer);
    } catch (const CException&) {
        return CString();
    }
}

} // namespace

CMyDocManager::~CMyDocManager() = default;

INT_PTR CMyDocManager::RunSaveDialog(CFileDialog& dialog) { return dialog.DoModal(); }

CHoopdeskDoc* CMyDocManager::ActiveDocument() const {
    POSITION pos = GetFirstDocTemplatePosition();
    CDocTemplate* docTemplate = pos ? GetNextDocTemplate(pos) : nullptr;
    if (!docTemplate)
        return nullptr;
    POSITION docPos = docTemplate->GetFirstDocPosition();
    return docPos ? dynamic_cast<CHoopdeskDoc*>(docTemplate->GetNextDoc(docPos)) : nullptr;
}

BOOL CMyDocManager::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL, CDocTemplate*) {
    CHoopdeskDoc* doc = ActiveDocument();
    IHoopdeskDocServices* services = doc ? &doc->DocServices() : nullptr;
    const auto load = [&](UINT id) { return services ? services->LoadResourceString(id) : AfxLoadString(id); };

    // The process's folder stays where it is: the dialog gives it back when it closes.
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | flags,
                       nullptr, nullptr, 0, FALSE);
    const CString title = AfxLoadString(titleId);
    const CString extension = load(IDS_EXTENSION);

    std::vector<int> offered{90};
    if (doc) {
        const BOOL japanese = doc->GetDesignServices().pApplication &&
                              doc->GetDesignServices().Application().GetLanguageID() ==
                                  IDesignApplication::LanguageJapanese;
        offered = NativeFile::OfferedSaveVersions(doc->m_WrkSheet, doc->HasCutworkLines() || doc->HasNetFillRegions(),
                                                  japanese);
    }
    std::string filter;
    std::vector<int> listed;
    for (int version : offered) {
        const CString name = load(IDS_EXTENSION + UINT(version));
        if (name.IsEmpty() || extension.IsEmpty())
            continue;
        filter += std::string(name.GetString()) + '\0' + "*" + extension.GetString() + '\0';
        listed.push_back(version);
    }
    filter += '\0';
    const CString defaultExtension = extension.GetLength() > 1 ? extension.Mid(1) : extension;
    dialog.m_ofn.lpstrFilter = filter.c_str();
    dialog.m_ofn.nFilterIndex = 1;
    dialog.m_ofn.lpstrDefExt = defaultExtension.GetString();
    dialog.m_ofn.lpstrTitle = title.GetString();

    CString saveDirectory;
    if (services) {
        saveDirectory = services->GetProfileString(CHoopdeskDoc::kSection, "SaveDirectory", "");
        if (saveDirectory.IsEmpty())
            saveDirectory = services->GetDocumentsFolder();
    }
    // A folder that is gone opens the dialog in the program's folder of the user's documents.
    if (!IsFolder(saveDirectory))
        saveDirectory = services ? dialogfolders::StartFolder(CString(), services->GetDocumentsFolder()) : CurrentFolder();
    if (doc)
        doc->m_strSaveDirectory = saveDirectory;
    dialog.m_ofn.lpstrInitialDir = saveDirectory.GetString();

    std::vector<char> buffer(kMaxPath, '\0');
    const CString shortName = fileName.Mid(LastSeparator(fileName) + 1);
    std::copy_n(shortName.GetString(), std::min(shortName.GetLength(), kMaxPath - 1), buffer.begin());
    dialog.m_ofn.lpstrFile = buffer.data();
    dialog.m_ofn.nMaxFile = DWORD(buffer.size());

    if (RunSaveDialog(dialog) != IDOK)
        return FALSE;
    buffer.back() = '\0';
    CString name(buffer.data());
    const auto tooLong = [&] {
        if (services)
            services->ShowMessageBox(IDS_TOO_LONG_NAME, MB_OK | MB_ICONEXCLAMATION);
        else
            AfxMessageBox(IDS_TOO_LONG_NAME, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    };
    if (name.GetLength() > kMaxPath - 1)
        return tooLong();
    if (name.GetLength() < extension.GetLength() || name.Right(extension.GetLength()).CompareNoCase(extension) != 0) {
        if (name.GetLength() > 255)
            return tooLong();
        name += extension;
    }

    BOOL result = TRUE;
    const DWORD index = dialog.m_ofn.nFilterIndex;
    const int version = index >= 1 && index <= listed.size() ? listed[index - 1] : 90;
    if (version >= 90) {
        if (doc)
            doc->m_nSaveVersion = version;
    } else {
        const int answer = services ? services->ShowMessageBox(IDS_ASK_OLD_VERSION, MB_OKCANCEL | MB_ICONEXCLAMATION)
                                    : AfxMessageBox(IDS_ASK_OLD_VERSION, MB_OKCANCEL | MB_ICONEXCLAMATION);
        if (answer == IDOK) {
            if (doc)
                doc->m_nSaveVersion = version;
        } else {
            result = FALSE;
        }
    }
    // The folder is remembered also when the user cancelled the question.
    const int cut = LastSeparator(name);
    const CString folder = cut >= 0 ? name.Left(cut) : CString();
    if (doc && folder != doc->m_strSaveDirectory) {
        doc->m_strSaveDirectory = folder;
        services->WriteProfileString(CHoopdeskDoc::kSection, "SaveDirectory", folder);
    }
    if (result)
        fileName = name;
    return result;
}

void CMyDocManager::OnFileNew() {
    if (CHoopdeskDoc* doc = ActiveDocument())
        doc->DocServices().ClearSewingOrderSelection();
    POSITION pos = GetFirstDocTemplatePosition();
    CDocTemplate* docTemplate = pos ? GetNextDocTemplate(pos) : nullptr;
    if (!docTemplate) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    m_bNewDocumentCreated = docTemplate->OpenDocumentFile(nullptr, FALSE) != nullptr ? 1 : 0;
}
