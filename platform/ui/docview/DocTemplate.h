// Document templates: which document, frame and view classes make up a document's windows, and
// the document strings of its resource id ("window title\ndocument name\n...").
// CSingleDocTemplate keeps one document at a time, reusing it for each new or opened file.
#pragma once

#include "platform/core/collections/List.h"
#include "platform/core/strings/String.h"
#include "platform/ui/messages/CmdTarget.h"

class CDocument;
class CFrameWnd;

// Abstract base: a derived template decides how documents are stored by supplying the walk, and
// the base methods work through it alone.
class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The values are the field positions in m_strDocStrings, so their order must match the order
    // of the resource string.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    // Runs from weakest to strongest, so answers of several templates can be compared with < and
    // >. MatchDocType here returns only the last three.
    enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative,
                      yesAlreadyOpen };

    ~CDocTemplate() override;

    virtual BOOL GetDocString(CString& text, DocStringIndex index) const;
    virtual void LoadTemplate();
    // Start of the walk, null when there are no documents. GetNextDoc returns the document at the
    // position and moves it on, to null after the last.
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& pos) const = 0;
    virtual void AddDocument(CDocument* document);
    virtual void RemoveDocument(CDocument* document);
    virtual Confidence MatchDocType(LPCTSTR path, CDocument*& match);
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);
    // Null path: a new document.
    virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) = 0;
    virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL addToRecentFiles, BOOL makeVisible);
    virtual void SetDefaultTitle(CDocument* document) = 0;

    // One id serves both the document strings and the frame's resources in LoadFrame.
    UINT m_nIDResource;
    // The class pointers are not owned. A null document or frame class makes the matching create
    // method return null.
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    // Empty until LoadTemplate has run.
    CString m_strDocStrings;

protected:
    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                       const CRuntimeClass* viewClass);
    ~CSingleDocTemplate() override;

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& pos) const override;
    void AddDocument(CDocument* document) override;
    void RemoveDocument(CDocument* document) override;
    using CDocTemplate::OpenDocumentFile;
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) override;
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL addToRecentFiles, BOOL makeVisible) override;
    void SetDefaultTitle(CDocument* document) override;

protected:
    // The current document or null; the destructor deletes it if no views are left. AddDocument
    // and RemoveDocument keep it up to date.
    CDocument* m_pOnlyDoc = nullptr;
};
