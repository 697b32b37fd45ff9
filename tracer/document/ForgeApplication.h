// IForgeApplication: what the tracing program's windows ask of its application object: the
// profile, the program's folders, the prompt for an outline design file to import and the
// realistic preview's values. The application implements it and hands it to the context it
// owns; the view and the frame reach it there, never through a cast of the application object.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

class IForgeApplication {
public:
    virtual ~IForgeApplication() = default;

    // The program's profile by section and entry.
    virtual int ProfileInt(LPCTSTR section, LPCTSTR entry, int fallback) = 0;
    virtual CString ProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR fallback) = 0;
    virtual void StoreProfileInt(LPCTSTR section, LPCTSTR entry, int value) = 0;
    virtual void StoreProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) = 0;

    // The installation folder, and the user's documents folder (with the product's own folder
    // in it when asked); FALSE when it is not known.
    virtual BOOL GetInstallFolder(CString& folder) const = 0;
    virtual BOOL GetDocumentsFolder(CString& folder, BOOL withProductFolder) const = 0;
    // The open dialog for the figures of an outline design file added to the design.
    virtual BOOL PromptImportFile(CString& path) = 0;

    // The realistic preview's line width, contrast and brightness.
    virtual void GetRealisticValues(int& lineWidth, int& contrast, int& brightness) const = 0;
    virtual void SetRealisticValues(int lineWidth, int contrast, int brightness) = 0;
};
