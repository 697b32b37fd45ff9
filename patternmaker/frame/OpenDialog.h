// COFileDialog: the pattern maker's open dialog: the file dialog with a preview of the chosen
// pattern (read by the bounded pattern reader, once per file) and a button that opens the pattern
// browser over the folder it shows; the browser's choice is opened at once.
#pragma once

#include "stitch/patterns/TilePat.h"

#include "shared/controls/TemplateDialog.h"
#include "shared/makerframe/MakerProgram.h"

#include "platform/ui/commondialogs/FileDialog.h"

class COFileDialog : public CFileDialog {
public:
    static constexpr UINT kTemplate = 102;
    static constexpr int kPreview = 600;
    static constexpr int kPreviewCheck = 601;
    static constexpr int kBrowse = 205;

    // The browser it opens keeps its placement in the settings of the program given.
    COFileDialog(CWnd* parent, IMakerProgram* program);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int m_bPreview = 1;
    // What the preview shows.
    bool PreviewValid() const { return m_bValid; }
    const CString& PreviewMessage() const { return m_strMessage; }
    int ReadCount() const { return m_nReads; }

protected:
    void OnFileNameChange() override;
    void OnFolderChange() override;
    void OnTypeChange() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void OnBrowse();

    IMakerProgram* m_pProgram;
    void DrawPreview(CDC* dc, const CRect& area);

    CString m_strFilter;
    bool m_bValid = false;
    CString m_strLastPath;
    CTilePat m_pattern;
    CString m_strMessage;
    bool m_bMotif = false;
    int m_nReads = 0;
    makerframe::CTemplatePreviewArea m_area;
};
