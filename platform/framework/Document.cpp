/*
 * Keeps a document's path, title and views together, loads and saves its file, and reports
 * failures to the user. Opening and saving both take a file from GetFile, run it through a
 * CArchive and hand it to ReleaseFile, which closes or aborts it. The file commands lead through
 * SaveModified and DoSave to OnSaveDocument. The view list decides the lifetime: when it empties
 * while m_bAutoDelete is set, OnChangedViewList calls OnCloseDocument, which deletes the object.
 * Windows, frames and message boxes are reached through AfxGetWindowSide().
 */
#include "platform/framework/Document.h"

#include "platform/core/archive/Archive.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Ids.h"
#include "platform/framework/MessageBoxTypes.h"
#include "platform/framework/WindowSide.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

// The framework's message for a file error, by its cause.
UINT FilePrompt(int cause, BOOL saving) {
    switch (cause) {
    case CFileException::fileNotFound:
    case CFileException::badPath:
        return AFX_IDP_FAILED_INVALID_PATH;
    case CFileException::diskFull:
        return AFX_IDP_FAILED_DISK_FULL;
    case CFileException::accessDenied:
    case CFileException::sharingViolation:
    case CFileException::lockViolation:
        return saving ? AFX_IDP_FAILED_ACCESS_WRITE : AFX_IDP_FAILED_ACCESS_READ;
    case CFileException::badSeek:
    case CFileException::hardIO:
    case CFileException::genericException:
    case CFileException::tooManyOpenFiles:
    case CFileException::directoryFull:
    case CFileException::endOfFile:
        return saving ? AFX_IDP_FAILED_IO_ERROR_WRITE : AFX_IDP_FAILED_IO_ERROR_READ;
    case CFileException::invalidFile:
        return AFX_IDP_FAILED_INVALID_FORMAT;
    default:
        // 0 makes ReportSaveLoadException fall back on the default prompt its caller gave.
        return 0;
    }
}

UINT ArchivePrompt(int cause) {
    switch (cause) {
    case CArchiveException::endOfFile:
    case CArchiveException::badIndex:
    case CArchiveException::badClass:
    case CArchiveException::badSchema:
    case CArchiveException::genericException:
        return AFX_IDP_FAILED_INVALID_FORMAT;
    default:
        return 0;
    }
}

// Whether the prompt's own words are the system's cause; the others (a device error, a path
// not found for a name too long) would hide it.
bool PromptSaysTheCause(UINT promptId, LONG osError) {
    switch (promptId) {
    case AFX_IDP_FAILED_DISK_FULL:
        return osError == ENOSPC;
    case AFX_IDP_FAILED_ACCESS_READ:
    case AFX_IDP_FAILED_ACCESS_WRITE:
        return osError == EACCES || osError == EPERM;
    case AFX_IDP_FAILED_INVALID_PATH:
        return osError == ENOENT;
    case AFX_IDP_FAILED_IS_FOLDER:
        return true;
    default:
        return false;
    }
}

CString FileNameOf(const CString& path) {
    // ReverseFind gives -1 for a separator that is absent, so the larger result is the last
    // separator of either kind: "a\b/c.txt" gives "c.txt", and a bare name comes back whole.
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

} // namespace

CDocument::CDocument() = default;

// Views are taken off the list directly, not through RemoveView: that would reach
// OnChangedViewList, which with m_bAutoDelete set could delete the object a second time.
CDocument::~CDocument() {
    // The views outlive no document.
    while (!m_viewList.IsEmpty())
        AfxGetWindowSide().SetViewDocument(static_cast<CView*>(m_viewList.RemoveHead()), nullptr);
    if (m_pDocTemplate)
        AfxGetWindowSide().RemoveDocument(m_pDocTemplate, this);
}

void CDocument::SetTitle(LPCTSTR title) {
    m_strTitle = title ? title : "";
    UpdateFrameCounts();
}

// The title is always derived from the path here, so a title set earlier is replaced by the file's
// name.
void CDocument::SetPathName(LPCTSTR path, BOOL addToRecentFiles) {
    m_strPathName = path ? path : "";
    SetTitle(FileNameOf(m_strPathName));
    if (addToRecentFiles)
        AfxGetWindowSide().AddToRecentFileList(m_strPathName);
}

// Unlike SetPathName this does not renumber the frames. With the path empty, the next DoFileSave
// asks for a name.
void CDocument::ClearPathName() {
    m_strPathName.Empty();
    m_strTitle.Empty();
}

void CDocument::AddView(CView* view) {
    m_viewList.AddTail(view);
    AfxGetWindowSide().SetViewDocument(view, this);
    OnChangedViewList();
}

// May delete this document: when the last view goes and m_bAutoDelete is set, OnChangedViewList
// ends in OnCloseDocument. Callers must not touch the document afterwards unless they know it
// stays.
void CDocument::RemoveView(CView* view) {
    if (POSITION pos = m_viewList.Find(view))
        m_viewList.RemoveAt(pos);
    AfxGetWindowSide().SetViewDocument(view, nullptr);
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const {
    return m_viewList.GetHeadPosition();
}

// Advances pos, which becomes null after the last view; pos must not be null on entry. The cast
// relies on the list holding nothing but the CView pointers that AddView put there.
CView* CDocument::GetNextView(POSITION& pos) const {
    return static_cast<CView*>(m_viewList.GetNext(pos));
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        // pos has moved on before the view is called, so that view may leave the list during its
        // own update.
        CView* view = GetNextView(pos);
        if (view != sender)
            AfxGetWindowSide().UpdateView(view, sender, hint, hintObject);
    }
}

void CDocument::OnChangedViewList() {
    // A document without views has no more reason to be.
    if (m_viewList.IsEmpty() && m_bAutoDelete) {
        OnCloseDocument();
        // The object may be deleted by now, so no member may be used after the call.
        return;
    }
    UpdateFrameCounts();
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// On success the caller owns the file and must give it to ReleaseFile. On failure the CFile is
// freed, null is returned and error holds the cause.
CFile* CDocument::GetFile(LPCTSTR path, UINT flags, CFileException* error) {
    auto file = std::make_unique<CFile>();
    if (!file->Open(path, flags, error))
        return nullptr;
    return file.release();
}

void CDocument::ReleaseFile(CFile* file, BOOL abort) {
    if (!file)
        return;
    // Ownership is taken before closing, so the CFile is freed even when Close throws.
    std::unique_ptr<CFile> owned(file);
    if (abort)
        owned->Abort();
    else
        owned->Close();
}

BOOL CDocument::OnOpenDocument(LPCTSTR path) {
    CFileException error;
    CFile* file = GetFile(path, CFile::modeRead | CFile::shareDenyWrite, &error);
    if (!file) {
        ReportSaveLoadException(path, &error, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    // The old contents go only after the file has opened; a path that cannot be opened leaves the
    // document as it was.
    DeleteContents();
    SetModifiedFlag(); // modified while it is read
    try {
        CFrameworkWait wait;
        {
            // The inner block destroys the archive before the file it refers to is released.
            CArchive archive(file, CArchive::load | CArchive::bNoFlushOnDelete);
            archive.m_pDocument = this;
            // An empty file skips Serialize, which would find nothing to read, and opens as the
            // empty document DeleteContents left.
            if (file->GetLength() != 0)
                Serialize(archive);
            archive.Close();
        }
        // ReleaseFile takes the file whether or not its close fails: no second release below.
        ReleaseFile(std::exchange(file, nullptr), FALSE);
    } catch (const CException& e) {
        // file is null here if the closing itself threw, and ReleaseFile then does nothing. What
        // was read so far is dropped, so no half-loaded document remains.
        ReleaseFile(file, TRUE);
        DeleteContents();
        ReportSaveLoadException(path, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    } catch (const std::bad_alloc&) {
        ReleaseFile(file, TRUE);
        DeleteContents();
        // Wrapped in a framework exception because ReportSaveLoadException picks its prompt by
        // exception type.
        const CMemoryException memory;
        ReportSaveLoadException(path, &memory, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR path) {
    if (!SaveThroughArchive(path, {}))
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Saves with the caller's write function or, when that is empty, with Serialize. The modified flag
// is left to the caller. If the file cannot be opened, neither save.wait nor save.onFailure is
// called.
BOOL CDocument::SaveThroughArchive(LPCTSTR path, const ArchiveSave& save) {
    CFileException error;
    CFile* file = GetFile(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &error);
    if (!file) {
        ReportSaveLoadException(path, &error, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }
    // Each wait(true) needs one wait(false), on the success path and on the failure path, since
    // wait cursor calls nest.
    const auto wait = [&](bool begin) {
        if (save.wait)
            save.wait(begin);
        else if (begin)
            AfxGetWindowSide().BeginWaitCursor();
        else
            AfxGetWindowSide().EndWaitCursor();
    };
    wait(true);
    try {
        {
            CArchive archive(file, CArchive::store | CArchive::bNoFlushOnDelete, save.bufferSize);
            archive.m_pDocument = this;
            try {
                if (save.write)
                    save.write(archive);
                else
                    Serialize(archive);
                archive.Close();
            } catch (...) {
                // The archive is aborted while its file is still open, so its destructor has no
                // unfinished data to write. The rethrow carries the same exception to the outer
                // handler, which drops the file.
                archive.Abort();
                throw;
            }
        }
        // The new file takes the old one's place only now that it is complete. ReleaseFile takes
        // the file whether or not that fails: no second release below.
        ReleaseFile(std::exchange(file, nullptr), FALSE);
    } catch (...) {
        // The new file is dropped: the previous one stays as it was.
        ReleaseFile(file, TRUE);
        if (save.onFailure)
            save.onFailure();
        // The wait ends before the message box appears, so the user does not answer it under a
        // wait cursor.
        wait(false);
        ReportSaveException(path);
        return FALSE;
    }
    wait(false);
    return TRUE;
}

// Call this only from within a catch block: the bare throw raises the current exception again to
// sort it by type, and with none in flight it would end the program.
void CDocument::ReportSaveException(LPCTSTR path) {
    try {
        throw;
    } catch (const CException& e) {
        ReportSaveLoadException(path, &e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    } catch (const std::bad_alloc&) {
        const CMemoryException memory;
        ReportSaveLoadException(path, &memory, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    } catch (...) {
        const CArchiveException failed(CArchiveException::genericException);
        ReportSaveLoadException(path, &failed, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    }
}

void CDocument::ReportSaveLoadException(LPCTSTR path, const CException* e, BOOL saving, UINT defaultPromptId) {
    if (dynamic_cast<const CUserException*>(e))
        return; // the user has been told already
    UINT promptId = 0;
    // EISDIR is tested before the cause, as no cause in FilePrompt leads to the folder prompt.
    if (const auto* file = dynamic_cast<const CFileException*>(e))
        promptId = file->m_lOsError == EISDIR ? AFX_IDP_FAILED_IS_FOLDER : FilePrompt(file->m_cause, saving);
    else if (const auto* archive = dynamic_cast<const CArchiveException*>(e))
        promptId = ArchivePrompt(archive->m_cause);
    else if (dynamic_cast<const CMemoryException*>(e))
        promptId = AFX_IDP_FAILED_MEMORY_ALLOC;
    if (!promptId)
        promptId = defaultPromptId;
    const auto* file = dynamic_cast<const CFileException*>(e);
    // A diskFull error with ENOSPC keeps its own prompt, which already says why. A hardIO error
    // with EIO is not covered by its prompt, so the text from strerror is shown instead.
    if (file && file->m_lOsError > 0 && !PromptSaysTheCause(promptId, file->m_lOsError)) {
        const UINT because = saving ? AFX_IDP_FAILED_WRITE_BECAUSE : AFX_IDP_FAILED_READ_BECAUSE;
        const CString text =
            AfxGetWindowSide().FormatString2(because, path ? path : "", std::strerror(int(file->m_lOsError)));
        // An empty text means that the longer message is not to be had; the plain prompt below is
        // used then.
        if (!text.IsEmpty()) {
            AfxGetWindowSide().MessageBox(text, MB_ICONEXCLAMATION, because);
            return;
        }
    }
    CString prompt = AfxGetWindowSide().FormatString1(promptId, path ? path : "");
    if (prompt.IsEmpty() && e)
        prompt = e->what();
    AfxGetWindowSide().MessageBox(prompt, MB_ICONEXCLAMATION, promptId);
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame) {
    // Other frames still show the document: closing this one loses nothing.
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* view = GetNextView(pos);
        if (CFrameWnd* other = AfxGetWindowSide().GetViewFrame(view); other && other != frame)
            return TRUE;
    }
    // Reached only when no view has a different frame, so this may be the last chance to save.
    return SaveModified();
}

// TRUE means the caller may go on and drop the document: nothing was changed, the save succeeded,
// or the user chose not to save. A cancelled file prompt or a failed save after Yes gives FALSE,
// so the changes are not lost.
BOOL CDocument::SaveModified() {
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : FileNameOf(m_strPathName);
    if (name.IsEmpty())
        name = AfxGetWindowSide().FormatString1(AFX_IDS_UNTITLED, "");
    const CString prompt = AfxGetWindowSide().FormatString1(AFX_IDP_ASK_TO_SAVE, name);
    switch (AfxGetWindowSide().MessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

// A null or empty path asks the user for a name, starting from the current path. With replace set
// the document takes the new name; without it the path and title stay as they are.
BOOL CDocument::DoSave(LPCTSTR path, BOOL replace) {
    CString name(path ? path : "");
    if (name.IsEmpty()) {
        name = m_strPathName;
        if (replace && name.IsEmpty()) {
            name = m_strTitle;
            CString extension;
            // With the extension ".dat" the title "Plan" is offered as "Plan.dat", while "Plan.v2"
            // already has a dot and is left alone.
            if (GetFilterExtension(extension) && name.Find('.') < 0)
                name += extension;
        }
        if (!AfxGetWindowSide().PromptFileName(name, replace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY, replace,
                                               m_pDocTemplate))
            return FALSE;
    }
    // A save that fails leaves what was there: the file of that name is never removed.
    if (!OnSaveDocument(name))
        return FALSE;
    // Only after the save has succeeded, so a failure keeps the old path and title.
    if (replace)
        SetPathName(name);
    return TRUE;
}

BOOL CDocument::GetFilterExtension(CString& extension) const {
    return m_pDocTemplate && AfxGetWindowSide().GetFilterExtension(m_pDocTemplate, extension);
}

BOOL CDocument::DoFileSave() {
    // Null for a document never saved makes DoSave ask for the name.
    return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
}

void CDocument::OnCloseDocument() {
    // Destroying the frames takes the views away; the document must not go with the last one.
    const BOOL autoDelete = m_bAutoDelete;
    // Without this, the last view's RemoveView would enter OnCloseDocument again through
    // OnChangedViewList and delete the object inside this loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        CView* view = static_cast<CView*>(m_viewList.GetHead());
        const INT_PTR before = m_viewList.GetCount();
        if (CFrameWnd* frame = AfxGetWindowSide().GetViewFrame(view)) {
            PreCloseFrame(frame);
            AfxGetWindowSide().DestroyFrame(frame);
        } else {
            AfxGetWindowSide().DestroyView(view);
        }
        // Each round must shorten the list. If destroying the window removed no view, the head is
        // dropped by hand, or the loop would never end.
        if (m_viewList.GetCount() == before)
            m_viewList.RemoveHead(); // a view whose window was gone already
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // With the flag set the object is gone on return, so callers must not use it again.
    if (m_bAutoDelete)
        delete this;
}

// Numbers the distinct frames that show the document, in the order of the view list. Two frames
// get 1 and 2; a single frame gets -1. A frame with several views counts once, and views not shown
// are passed over.
void CDocument::UpdateFrameCounts() {
    std::vector<CFrameWnd*> frames;
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* view = GetNextView(pos);
        if (!AfxGetWindowSide().IsViewShown(view))
            continue;
        if (CFrameWnd* frame = AfxGetWindowSide().GetViewFrame(view))
            if (std::find(frames.begin(), frames.end(), frame) == frames.end())
                frames.push_back(frame);
    }
    const int count = int(frames.size());
    for (int i = 0; i < count; ++i)
        AfxGetWindowSide().NumberFrame(frames[size_t(i)], count > 1 ? i + 1 : -1);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The document's own maps come first; the template is asked only about what they do not handle
    // or decline.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && AfxGetWindowSide().RouteCommand(m_pDocTemplate, nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileClose() {
    if (!SaveModified())
        return;
    // Must stay the last step, as it may delete this document.
    OnCloseDocument();
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    // The null path brings up the file prompt even when the document already has a path.
    DoSave(nullptr);
}
