// What the framework's windowless classes (command targets, command updates, documents) ask of
// the window layer: the wait cursor, the elements that show a command (menu items, controls), a
// document's views, frames and template, the user's answers (message boxes, the name of a file to
// save) and the program's recent files. The window layer installs its side once, when it is
// loaded. Until then, and in a program without windows, the windowless side answers: no views, no
// frames, no template, nothing shown, a message answered as nobody can answer it (OK for a
// notice, No for a question, Cancel where there is no No) and no file name chosen.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/framework/UiTypes.h"

class CCmdUI;
class CDocTemplate;
class CDocument;
class CFrameWnd;
class CObject;
class CView;
struct AFX_CMDHANDLERINFO;

class CFrameworkWindowSide {
public:
    virtual ~CFrameworkWindowSide() = default;

    // The wait cursor; the calls nest.
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}

    // A command update on its element (ui.m_pMenu's item or the control ui.m_pOther).
    virtual void EnableElement(CCmdUI& /*ui*/, BOOL /*on*/) {}
    virtual void CheckElement(CCmdUI& /*ui*/, int /*check*/) {}
    virtual void SetElementText(CCmdUI& /*ui*/, LPCTSTR /*text*/) {}

    // A document's views: the view's document set (null: the view no longer has one), an update
    // of the view, the frame it sits in, whether it is shown, and its window (or its frame's)
    // destroyed.
    virtual void SetViewDocument(CView* /*view*/, CDocument* /*document*/) {}
    virtual void UpdateView(CView* /*view*/, CView* /*sender*/, LPARAM /*hint*/, CObject* /*hintObject*/) {}
    virtual CFrameWnd* GetViewFrame(CView* /*view*/) { return nullptr; }
    virtual BOOL IsViewShown(CView* /*view*/) { return FALSE; }
    virtual void DestroyView(CView* /*view*/) {}
    virtual void DestroyFrame(CFrameWnd* /*frame*/) {}
    // The frame's number among the frames of its document (-1 when it is the only one), and its
    // title updated.
    virtual void NumberFrame(CFrameWnd* /*frame*/, int /*number*/) {}

    // A document's template: the document gone, a command routed to the template, and the
    // template's file extension (".ext"; FALSE when there is none).
    virtual void RemoveDocument(CDocTemplate* /*docTemplate*/, CDocument* /*document*/) {}
    virtual BOOL RouteCommand(CDocTemplate* /*docTemplate*/, UINT /*nID*/, int /*nCode*/, void* /*pExtra*/,
                              AFX_CMDHANDLERINFO* /*pHandlerInfo*/) {
        return FALSE;
    }
    virtual BOOL GetFilterExtension(CDocTemplate* /*docTemplate*/, CString& /*extension*/) { return FALSE; }

    // The application's recent-file list, its message box (the button chosen: IDOK, IDYES, ...)
    // and its file name prompt (TRUE with the chosen path in name).
    virtual void AddToRecentFileList(LPCTSTR /*path*/) {}
    virtual int MessageBox(LPCTSTR text, UINT type, UINT helpId);
    virtual BOOL PromptFileName(CString& /*name*/, UINT /*titleId*/, BOOL /*replace*/, CDocTemplate* /*docTemplate*/) {
        return FALSE;
    }
    // The string of the id with %1 replaced by the argument; empty when there is no such string.
    virtual CString FormatString1(UINT id, LPCTSTR argument);
    // The same with %1 and %2.
    virtual CString FormatString2(UINT id, LPCTSTR first, LPCTSTR second);
};

// The window layer's side once it is installed, else the windowless one.
CFrameworkWindowSide& AfxGetWindowSide();
// For the window layer, when it is loaded: its side (borrowed; it lives as long as the program).
void AfxSetWindowSide(CFrameworkWindowSide* side);

// The framework's wait cursor for one scope.
class CFrameworkWait {
public:
    CFrameworkWait() { AfxGetWindowSide().BeginWaitCursor(); }
    ~CFrameworkWait() { AfxGetWindowSide().EndWaitCursor(); }
    CFrameworkWait(const CFrameworkWait&) = delete;
    CFrameworkWait& operator=(const CFrameworkWait&) = delete;
};
