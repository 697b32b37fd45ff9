// CDocManager: the application's document templates, and the commands that create and open
// documents through them.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/core/collections/TypedLists.h"
#include "platform/ui/windows/UiTypes.h"

class CDocTemplate;
class CDocument;

class CDocManager : public CObject {
    DECLARE_DYNAMIC(CDocManager)
public:
    CDocManager() = default;
    // Deletes the templates it holds.
    ~CDocManager() override;

    virtual void AddDocTemplate(CDocTemplate* docTemplate);
    virtual POSITION GetFirstDocTemplatePosition() const;
    virtual CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual int GetDocumentCount();
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);
    // The file dialog; FALSE when the user cancels.
    virtual BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                                  CDocTemplate* docTemplate);
    // Opens the path in the template that takes it (the first one); an open document of the same
    // path is activated instead.
    virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL addToRecentFiles = TRUE);
    virtual void OnFileNew();
    virtual void OnFileOpen();

protected:
    CPtrList m_templateList;
};
