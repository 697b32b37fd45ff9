// The application and the main frame as the frame's own parts reach them: the main frame, its
// ribbon, rulers and reference window read the program's values and parts through
// IEditorApplication, which the application object implements, and the reference window shows
// its status through IEditorFrame, which the main frame implements. Neither part includes the
// other's header, so the application, the main frame and the parts below them stand in layers.
#pragma once

#include "editor/ui/parts/EditorParts.h"

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"
#include "platform/ui/app/WinApp.h"

#include <memory>

class CColData;
class CDocument;
class CFrameWnd;
class CSplashDlg;
class CWinAppEx;

class IEditorApplication {
public:
    virtual ~IEditorApplication() = default;

    // The framework's side of the same object: the profile and the main window.
    virtual CWinAppEx& WinApp() = 0;

    // ---- the program's parts and its active design ----
    virtual const CEditorParts& GetParts() const = 0;
    virtual IEditorTools& GetTools() const = 0;
    // The editor-idle rule of the commands (no text input, curve or layout copy in progress, ...).
    virtual BOOL IsEditorIdle() const = 0;
    // While work of the design's runs on a thread of its own.
    virtual BOOL IsWorkingAside() const = 0;
    // The active editing view and document; null while they are the plain ones.
    virtual IEditingView* GetEditingView() const = 0;
    virtual IEditorDocument* GetEditorDocument() const = 0;
    // A document as the frame reaches it; null for a document of another kind.
    virtual IEditorDocument* EditorDocumentOf(CDocument* document) const = 0;
    virtual IReferenceDesign* ReferenceDesignOf(CDocument* document) const = 0;
    virtual IDesignHandOff* HandOffOf(CDocument* document) const = 0;
    virtual IDesignOutput* DesignOutputOf(CDocument* document) const = 0;

    // ---- the program's values ----
    virtual const CColData& GetColData() const = 0;
    virtual float GetCalibration() const = 0;
    virtual BOOL GetInstallFolder(CString& out) const = 0;
    virtual BOOL GetDocumentsFolder(CString& out, BOOL productFolder) const = 0;
    virtual BOOL LoadResourceLibrary() = 0;
    virtual int LanguageId() const = 0;
    virtual BOOL IsPartnerBrand() const = 0;
    // Whether this is the first editor running (the frame's placement depends on it).
    virtual BOOL IsFirstEditorInstance() const = 0;
    // Whether the frame pauses on the splash at its first showing, and the splash the start
    // already shows (null when none).
    virtual BOOL ShowsSplash() const = 0;
    virtual std::unique_ptr<CSplashDlg> TakeStartSplash() = 0;
    // A machine's data read again: the last failure is forgotten.
    virtual void ClearMachineDataFailed() = 0;
    // The realistic stitch view's line width, contrast and brightness, as the options dialog left them.
    virtual void SetRealisticStitchSettings(int lineWidth, int contrast, int brightness) = 0;

    // ---- commands the frame hands on ----
    virtual void OnTopWizard() = 0;
};

// The application object as the frame's parts reach it (null outside the editor).
inline IEditorApplication* GetEditorApplication() {
    return dynamic_cast<IEditorApplication*>(AfxGetApp());
}

class IEditorFrame {
public:
    virtual ~IEditorFrame() = default;
    virtual CFrameWnd& FrameWindow() = 0;
    virtual void SetStatusText(LPCTSTR text) = 0;
};
