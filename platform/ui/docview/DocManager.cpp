/*
 * Keeps the list of document templates and carries out the file commands through them. Opening a
 * file asks the templates how well they match the path and lets the best one open it, unless the
 * document is open already. Counting, saving and closing walk the same list and leave the work on
 * the documents to each template. Templates join through AddDocTemplate and belong to the manager
 * from then on.
 */
#include "platform/ui/docview/DocManager.h"

#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/commondialogs/internal/CommonDialogs.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/app/WinApp.h"

IMPLEMENT_DYNAMIC(CDocManager, CObject)

CDocManager::~CDocManager() {
    // Each template is deleted here, so it must have been created with new, added only once and
    // not deleted elsewhere.
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
}

void CDocManager::AddDocTemplate(CDocTemplate* docTemplate) {
    if (!docTemplate)
        return;
    // The template loads its resources before it joins the list, so the searches below don't meet
    // one that is unprepared.
    docTemplate->LoadTemplate();
    m_templateList.AddTail(docTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const {
    return m_templateList.GetHeadPosition();
}

// Returns the template at pos and moves pos on; pos becomes null after the last one, which ends
// the loops here.
CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const {
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

int CDocManager::GetDocumentCount() {
    int count = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* t = GetNextDocTemplate(pos);
        for (POSITION d = t->GetFirstDocPosition(); d; t->GetNextDoc(d))
            ++count;
    }
    return count;
}

// Stops at the first template that answers no, for instance because the user cancelled; the
// templates after it are not asked.
BOOL CDocManager::SaveAllModified() {
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL endSession) {
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
        GetNextDocTemplate(pos)->CloseAllDocuments(endSession);
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                                   CDocTemplate* docTemplate) {
    // The types of the given template, or of every template, then all files; the default
    // extension is the given template's.
    std::string filter;
    CString defaultExt;
    const auto addType = [&](CDocTemplate* t) {
        CString name, extension;
        // A template without a filter name or extension adds no type to the dialog.
        if (!t->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty() ||
            !t->GetDocString(extension, CDocTemplate::filterExt) || extension.IsEmpty())
            return;
        // Only the first of several extensions is used: ".htm;.html" becomes ".htm", which gives
        // the pattern "*.htm" and the default extension "htm".
        const int more = extension.Find(';');
        if (more >= 0)
            extension = extension.Left(more);
        if (docTemplate && defaultExt.IsEmpty())
            defaultExt = extension.Mid(extension.Find('.') + 1);
        filter += name.Std() + '\0' + "*" + extension.Std() + '\0';
    };
    if (docTemplate) {
        addType(docTemplate);
    } else {
        for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
            addType(GetNextDocTemplate(pos));
    }
    // The filter is a run of name and pattern pairs, each string ended by a null character; the
    // extra null at the end closes the list.
    filter += AfxLoadString(CommonDialogs::kAllFiles).Std() + '\0' + "*.*" + '\0' + '\0';
    const DWORD mustExist = openFileDialog ? OFN_FILEMUSTEXIST : OFN_PATHMUSTEXIST;
    CFileDialog dialog(openFileDialog, defaultExt.IsEmpty() ? nullptr : defaultExt.GetString(), fileName,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | mustExist | flags);
    // The dialog is given pointers into filter and title, so both must stay alive and unchanged
    // until DoModal returns.
    dialog.m_ofn.lpstrFilter = filter.c_str();
    const CString title = AfxLoadString(titleId);
    dialog.m_ofn.lpstrTitle = title.IsEmpty() ? nullptr : title.GetString();
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The caller's name is replaced only on OK; after a cancel it is as it was.
    fileName = dialog.GetPathName();
    return TRUE;
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR path, BOOL addToRecentFiles) {
    if (!path || !*path)
        return nullptr;
    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocument* open = nullptr;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* t = GetNextDocTemplate(pos);
        CDocument* match = nullptr;
        const CDocTemplate::Confidence confidence = t->MatchDocType(path, match);
        // Strictly greater, so of equally good templates the one added first wins, and one that
        // answers noAttempt is never chosen.
        if (confidence > bestMatch) {
            bestMatch = confidence;
            best = t;
            open = match;
        }
        // No answer can beat an open document, so the rest are not asked.
        if (confidence == CDocTemplate::yesAlreadyOpen)
            break;
    }
    if (bestMatch == CDocTemplate::yesAlreadyOpen && open) {
        // The document is open already: its frame comes to the front.
        POSITION pos = open->GetFirstViewPosition();
        // A document without a view has no frame to activate and is simply returned.
        if (CView* view = pos ? open->GetNextView(pos) : nullptr)
            if (CFrameWnd* frame = view->GetParentFrame())
                frame->ActivateFrame();
        return open;
    }
    if (!best) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return best->OpenDocumentFile(path, addToRecentFiles, TRUE);
}

// Uses the first template in the list; the missing path is what asks it for a new document.
void CDocManager::OnFileNew() {
    POSITION pos = GetFirstDocTemplatePosition();
    CDocTemplate* t = pos ? GetNextDocTemplate(pos) : nullptr;
    if (!t) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    t->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen() {
    CString name;
    if (!DoPromptFileName(name, AFX_IDS_OPENFILE, 0, TRUE, nullptr))
        return;
    // Goes through the application's OpenDocumentFile and not straight to the one above, so that
    // the application takes part in the opening.
    if (CWinApp* app = AfxGetApp())
        app->OpenDocumentFile(name);
}
