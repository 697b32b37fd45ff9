// CDocument: the data of one document and its bond with its views and files. Opening and saving
// go through the document's Serialize on an archive over the file; a save writes a new file and
// puts it in place only when it is complete. The document keeps its path, title and modified
// flag, and tells its views of changes (UpdateAllViews). It has no windows of its own: its views,
// frames and template, and what it asks the user, are the window layer's (WindowSide.h), so a
// program without windows holds documents too.
#pragma once

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"
#include "platform/core/strings/String.h"
#include "platform/core/collections/TypedLists.h"
#include "platform/framework/CmdTarget.h"

#include <functional>

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR title);
    const CString& GetPathName() const { return m_strPathName; }
    // The path, and the title after its file name; addToRecentFiles puts it on the recent-file
    // list.
    virtual void SetPathName(LPCTSTR path, BOOL addToRecentFiles = TRUE);
    virtual void ClearPathName();
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& pos) const;
    // Every view but the sender gets OnUpdate.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
    virtual void OnChangedViewList();

    virtual void DeleteContents() {}
    // Empties the document: DeleteContents, the modified flag cleared.
    virtual BOOL OnNewDocument();
    // Empties the document and reads the file through Serialize; a failure is reported to the
    // user and answers FALSE (the document is left empty).
    virtual BOOL OnOpenDocument(LPCTSTR path);
    // Writes the document through Serialize; a failure is reported and answers FALSE, the
    // previous file kept.
    virtual BOOL OnSaveDocument(LPCTSTR path);
    // Destroys the document's frames (their views with them) and, when it deletes itself,
    // the document.
    virtual void OnCloseDocument();
    // Tells the user why a file could not be read or written: the message of the exception's
    // cause, or the prompt given (with %1 the path).
    virtual void ReportSaveLoadException(LPCTSTR path, const CException* e, BOOL saving, UINT defaultPromptId);
    virtual CFile* GetFile(LPCTSTR path, UINT flags, CFileException* error);
    virtual void ReleaseFile(CFile* file, BOOL abort);

    // How a document's file is written by SaveThroughArchive.
    struct ArchiveSave {
        std::function<void(CArchive&)> write; // stores the document; Serialize when empty
        int bufferSize = 4096;
        std::function<void(bool)> wait;  // begins (true) and ends (false) the wait; the framework's cursor when empty
        std::function<void()> onFailure; // after the new file was dropped, before the report
    };
    // The one save of a document's file, under every OnSaveDocument: the file opened for
    // creating, the document written through an archive, the new file taking the old one's place
    // only once complete. On any failure the new file is dropped, the old one stays as it was and
    // the failure is reported (ReportSaveException). TRUE when saved; the modified flag is the
    // caller's.
    BOOL SaveThroughArchive(LPCTSTR path, const ArchiveSave& save);
    // Reports the exception being handled as a failed save of path: a framework exception as
    // ReportSaveLoadException gives it, a failed allocation as one of memory, anything else as a
    // general archive failure.
    void ReportSaveException(LPCTSTR path);

    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    // Asks whether to save a modified document: TRUE to go on (saved or not), FALSE to cancel.
    virtual BOOL SaveModified();
    virtual void PreCloseFrame(CFrameWnd* frame);
    // Saves to the path, or to a name the user chooses when the path is null; with replace the
    // name becomes the document's path.
    virtual BOOL DoSave(LPCTSTR path, BOOL replace = TRUE);
    virtual BOOL DoFileSave();
    // The file extension of the document's template (".ext"); FALSE without a template or one.
    BOOL GetFilterExtension(CString& extension) const;
    virtual void UpdateFrameCounts();

    // A document passes commands it does not handle on to its template.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    CPtrList m_viewList;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

protected:
    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

    DECLARE_MESSAGE_MAP()
};
