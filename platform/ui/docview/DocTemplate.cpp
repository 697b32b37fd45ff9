/*
 * Builds the document, frame and view that make up a document's windows, from runtime classes and
 * one resource id. The base class creates the objects and asks or closes all documents through a
 * virtual walk over them; the single-document class narrows that walk to one pointer. Opening runs
 * in a fixed order: get or create the document, create its frame, fill the document, then run the
 * frame's initial update. Document and template point at each other, and AddDocument and
 * RemoveDocument keep the two pointers in step.
 */
#include "platform/ui/docview/DocTemplate.h"

#include "platform/ui/docview/Document.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/app/WinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {}

CDocTemplate::~CDocTemplate() = default;

// Loads the strings once; later calls return at once while the text is non-empty. GetDocString
// does not load them itself, so until this has run every index yields FALSE.
void CDocTemplate::LoadTemplate() {
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings = AfxLoadString(m_nIDResource);
}

// Walks index newlines forward and takes the text up to the next one. With "Main\nReport\n\nAll",
// index 1 skips the newline at 4 and takes the six characters from 5, "Report"; index 2 is empty
// and gives FALSE, just like a field that does not exist.
BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
    text.Empty();
    int start = 0;
    for (int i = 0; i < int(index); ++i) {
        start = m_strDocStrings.Find('\n', start);
        if (start < 0)
            return FALSE;
        ++start;
    }
    const int end = m_strDocStrings.Find('\n', start);
    text = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !text.IsEmpty();
}

// Sets only the back pointer. A derived template must also store the document, and call this
// version as well.
void CDocTemplate::AddDocument(CDocument* document) {
    document->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* document) {
    document->m_pDocTemplate = nullptr;
}

// Tries the strongest answer first: an open document with the same path, then the extension, then
// foreign. With ".rpt" as filterExt, "C:\q1.RPT" is native and "C:\q1.txt" foreign. Paths are
// compared as text without case, so two spellings of one file count as different files.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR path, CDocument*& match) {
    match = nullptr;
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* document = GetNextDoc(pos);
        if (document->GetPathName().CompareNoCase(path) == 0) {
            match = document;
            return yesAlreadyOpen;
        }
    }
    CString extension;
    if (GetDocString(extension, filterExt)) {
        const CString name(path);
        if (name.GetLength() >= extension.GetLength() &&
            name.Right(extension.GetLength()).CompareNoCase(extension) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

// The new document is already registered through the virtual AddDocument when it is returned, so
// callers must not add it again. An object of another class is deleted and null returned.
CDocument* CDocTemplate::CreateNewDocument() {
    CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* document = dynamic_cast<CDocument*>(object);
    if (!document) {
        delete object;
        return nullptr;
    }
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other) {
    // The context lives on the stack and is valid only during LoadFrame; a frame or view must copy
    // what it wants to keep from it.
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = document;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    // A frame that cannot be made deletes itself.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible) {
    frame->InitialUpdateFrame(document, makeVisible);
}

// Stops at the first document that refuses; those before it have already been asked and perhaps
// saved.
BOOL CDocTemplate::SaveAllModified() {
    for (POSITION pos = GetFirstDocPosition(); pos;)
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // GetNextDoc moves the position on before OnCloseDocument runs, so the loop does not touch a
    // document after it has been closed.
    for (POSITION pos = GetFirstDocPosition(); pos;)
        GetNextDoc(pos)->OnCloseDocument();
}

// Drops the recent-files flag and forwards to the two-argument form. A derived class whose
// two-argument form calls this one must override this one too, or the two call each other without
// end.
CDocument* CDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL, BOOL makeVisible) {
    return OpenDocumentFile(path, makeVisible);
}

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                                       const CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    // A document left at the end goes with its template.
    if (m_pOnlyDoc) {
        // Both links are cut before the delete, so the document's destructor finds no template to
        // call back into while this one is being destroyed. A document that still has views is
        // left alive, since they refer to it.
        CDocument* document = m_pOnlyDoc;
        m_pOnlyDoc = nullptr;
        document->m_pDocTemplate = nullptr;
        if (document->m_viewList.IsEmpty())
            delete document;
    }
}

// The position is only a non-null mark meaning "there is a document"; it is not an address and
// must not be dereferenced.
POSITION CSingleDocTemplate::GetFirstDocPosition() const {
    return m_pOnlyDoc ? reinterpret_cast<POSITION>(UINT_PTR(1)) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& pos) const {
    CDocument* document = pos ? m_pOnlyDoc : nullptr;
    pos = nullptr;
    return document;
}

// Replaces the pointer without looking at the old one; OpenDocumentFile therefore creates a
// document only when m_pOnlyDoc is null.
void CSingleDocTemplate::AddDocument(CDocument* document) {
    CDocTemplate::AddDocument(document);
    m_pOnlyDoc = document;
}

void CSingleDocTemplate::RemoveDocument(CDocument* document) {
    CDocTemplate::RemoveDocument(document);
    if (m_pOnlyDoc == document)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible) {
    return OpenDocumentFile(path, TRUE, makeVisible);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL addToRecentFiles, BOOL makeVisible) {
    CDocument* document = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    bool created = false;
    if (document) {
        // The one document is reused: a modified one is offered for saving first.
        if (!document->SaveModified())
            return nullptr;
        // Null when the main window is not a frame; the initial update at the end is then skipped.
        frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    } else {
        document = CreateNewDocument();
        if (!document) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            return nullptr;
        }
        created = true;
        frame = CreateNewFrame(document, nullptr);
        if (!frame) {
            // Failed frame creation can already have destroyed the document. Only the pointer
            // value is compared here, and the delete runs only if the template still holds it.
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            if (m_pOnlyDoc == document)
                delete document;
            return nullptr;
        }
    }
    if (!path) {
        // The title is set before OnNewDocument, so an override can still replace it.
        SetDefaultTitle(document);
        if (!makeVisible)
            document->m_bEmbedded = TRUE;
        if (!document->OnNewDocument()) {
            if (created)
                frame->DestroyWindow(); // the document goes with it
            return nullptr;
        }
    } else {
        // The flag is cleared so that after a failed load it tells whether the document was
        // touched. Still clear: the old contents stand and the old flag is put back. Set: the
        // contents are gone and a new document is started. Either way the caller gets null,
        // because the file was not opened.
        const BOOL wasModified = document->IsModified();
        document->SetModifiedFlag(FALSE);
        if (!document->OnOpenDocument(path)) {
            // The user has been told what failed.
            if (created) {
                frame->DestroyWindow();
            } else if (!document->IsModified()) {
                document->SetModifiedFlag(wasModified);
            } else {
                // The document was emptied on the way: it becomes a new one.
                SetDefaultTitle(document);
                if (!document->OnNewDocument())
                    return nullptr;
            }
            return nullptr;
        }
        // The path is taken over only after a successful load, so a failed one leaves the old path
        // and the recent files alone.
        document->SetPathName(path, addToRecentFiles);
    }
    // The first frame becomes the main window before its initial update, so handlers run by that
    // update can already find it, as can the next call that reuses the document.
    CWinApp* app = AfxGetApp();
    if (created && app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    if (frame)
        InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* document) {
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = AfxLoadString(AFX_IDS_UNTITLED);
    document->SetTitle(title);
}
