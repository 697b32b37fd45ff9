// CMyDocManager: the font maker's document manager. Its Save As dialog offers the two font file
// types (strings 266 and 265), opens in the user's MyFont folder, names the file through the font
// name rule (message 267 for a name too long) and asks before the older type (message 264) is
// written, for that one save. Its File New tells whether it gave a document.
#pragma once

#include "platform/ui/docview/DocManager.h"

class CGlyphwrightApp;

class CMyDocManager : public CDocManager {
public:
    // The filters of the two file types, the current one first.
    static constexpr UINT kCurrentType = 266;
    static constexpr UINT kOlderType = 265;
    static constexpr UINT kAskOlderType = 264;
    static constexpr UINT kNameTooLong = 267;

    explicit CMyDocManager(CGlyphwrightApp& app) : m_app(app) {}

    BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                          CDocTemplate* docTemplate) override;
    void OnFileNew() override;
    BOOL NewSucceeded() const { return m_bNewSucceeded; }

private:
    CGlyphwrightApp& m_app;
    BOOL m_bNewSucceeded = TRUE;
};
