// CMyDocManager: the editor's document manager. Its file dialog always saves, and offers exactly
// the versions of the native design file that can hold the design on its page; the version the
// user picks becomes the document's save version. It also tells the application whether the
// last New made a document.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/docview/DocManager.h"

class CFileDialog;
class CHoopdeskDoc;

// What the application asks of its document manager after New: whether a design was made (not
// when the user cancelled the save prompt of the design before).
class INewDesignReport {
public:
    virtual ~INewDesignReport() = default;
    virtual BOOL IsNewDesignCreated() const = 0;

protected:
    INewDesignReport() = default;
    INewDesignReport(const INewDesignReport&) = default;
    INewDesignReport& operator=(const INewDesignReport&) = default;
};

class CMyDocManager : public CDocManager, public INewDesignReport {
    DECLARE_DYNAMIC(CMyDocManager)
public:
    static constexpr UINT IDS_EXTENSION = 22000;
    // The file type of version n is string IDS_EXTENSION + n (22010 for "0001").
    static constexpr UINT IDS_TOO_LONG_NAME = 8849;
    static constexpr UINT IDS_ASK_OLD_VERSION = 8848;
    static constexpr int kMaxPath = 260;

    CMyDocManager() = default;
    ~CMyDocManager() override;

    // The save dialog in the save folder, with the versions the page allows; TRUE with the chosen
    // path (the extension added when the name lacks it) and the document's save version set.
    BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                          CDocTemplate* docTemplate) override;
    // A new empty design through the first template; the flag tells whether it was made.
    void OnFileNew() override;
    BOOL IsNewDesignCreated() const override { return m_bNewDocumentCreated; }

    int m_bNewDocumentCreated = 1;

protected:
    // Runs the dialog: IDOK with the choice in it. Tests answer in its place.
    virtual INT_PTR RunSaveDialog(CFileDialog& dialog);
    // The document being saved: the one document of the first template, null when there is none.
    virtual CHoopdeskDoc* ActiveDocument() const;
};
