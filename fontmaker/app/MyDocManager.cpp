/*
 * Runs the file dialog for the font document and opens new documents from the first document
 * template. DoPromptFileName prepares the title, the proposed name and the starting folder, shows
 * the dialog, then puts the answer through the name rule and the question about the older type.
 * The path goes back through fileName and the format goes into the document for the save that
 * follows. A FALSE return leaves both as they were.
 */
#include "fontmaker/app/MyDocManager.h"

#include "fontmaker/app/GlyphwrightApp.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/model/LetterRules.h"

#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"

#include <filesystem>
#include <unistd.h>

BOOL CMyDocManager::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                                     CDocTemplate*) {
    CGlyphwrightApp* app = &m_app;
    CGlyphwrightDoc* doc = app ? app->Document() : nullptr;
    // The two types, their "|" separators as the dialog's.
    const CString filter = AfxLoadString(kCurrentType) + AfxLoadString(kOlderType);
    CFileDialog dialog(openFileDialog, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | flags, filter,
                       app ? app->m_pMainWnd : nullptr);
    const CString title = AfxLoadString(titleId);
    if (!title.IsEmpty())
        dialog.GetOFN().lpstrTitle = title;
    dialog.GetOFN().nFilterIndex = 1;
    // The proposed name without its folder.
    CString proposed = fileName;
    // ReverseFind gives -1 for a missing separator, so the larger result is the last of either
    // kind, and -1 keeps the whole name.
    const int slash = std::max(proposed.ReverseFind('/'), proposed.ReverseFind('\\'));
    if (slash >= 0)
        proposed = proposed.Mid(slash + 1);
    // The dialog writes the chosen path into this buffer, so it must outlive DoModal and have room
    // to spare: at least 4096 characters, however short the proposed name.
    std::string nameBuffer(proposed.GetString());
    nameBuffer.resize(std::max<size_t>(nameBuffer.size() + 1, 4096), '\0');
    dialog.GetOFN().lpstrFile = nameBuffer.data();
    dialog.GetOFN().nMaxFile = DWORD(nameBuffer.size());
    // The MyFont folder, else the working folder.
    CString folder = app ? app->MyFontFolder() : CString();
    if (folder.IsEmpty()) {
        char here[4096];
        folder = ::getcwd(here, sizeof(here)) ? CString(here) : CString(".");
    }
    // Set before the dialog runs, so the document keeps this folder even after a cancel.
    if (doc)
        doc->SetFontFolder(folder);
    dialog.GetOFN().lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    CString path = dialog.GetPathName();
    if (!fontrules::NormalizeFontFileName(path)) {
        AfxMessageBox(kNameTooLong, MB_ICONEXCLAMATION);
        return FALSE;
    }
    int format = fontfile::kUserFormat80;
    // Filter indexes start at 1, so 2 is the older type.
    if (dialog.GetOFN().nFilterIndex == 2) {
        if (AfxMessageBox(kAskOlderType, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return FALSE;
        format = fontfile::kUserFormat10;
    }
    if (doc)
        doc->SetSaveFormat(format);
    fileName = path;
    return TRUE;
}

void CMyDocManager::OnFileNew() {
    POSITION pos = GetFirstDocTemplatePosition();
    CDocTemplate* docTemplate = pos ? GetNextDocTemplate(pos) : nullptr;
    if (!docTemplate) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    // The frame's first activation keeps it hidden: the start shows the main window itself.
    m_bNewSucceeded = docTemplate->OpenDocumentFile(nullptr) != nullptr;
}
