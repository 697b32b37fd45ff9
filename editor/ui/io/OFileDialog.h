// COFileDialog: the editor's Open dialog for native design files and the machines' stitch files,
// with a panel of ours (layout 1536) beside the list: a preview of the selected design, a check
// box that switches it, and a button that opens the design browser with thumbnails. The caller
// sets the preview switch and the starting folder, runs it and reads both back.
#pragma once

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/ui/io/PreviewArea.h"

#include "platform/ui/commondialogs/FileDialog.h"

#include <functional>
#include <vector>

class CColData;

class COFileDialog : public CFileDialog {
public:
    enum { IDD = 1536 };

    COFileDialog();

    // The design browser, when the program has one: given the open-button text, the folder (with
    // its trailing separator), the path selected now and the names of the type's files in ascending
    // order ignoring case; returns the chosen path, empty when the user cancelled.
    using BrowseDesigns = std::function<CString(const CString& okText, const CString& folder, const CString& selected,
                                                const std::vector<CString>& names)>;

    BOOL m_bPreview = TRUE;
    CString m_strTitle;
    CString m_strOpenText;
    BrowseDesigns m_Browse;
    // Thread colours of the preview; the caller's, may be null.
    CColData* m_pColData = nullptr;

    BOOL m_bPreviewValid = FALSE;
    CMorvSew m_PreviewDesign;
    CString m_strLastPath;
    BOOL m_bReadOk = FALSE;
    // The preview's colours are thread ids already (the stitch files' reader gives them so).
    BOOL m_bThreadColors = FALSE;
    CString m_strMessage;
    // How many files the preview has read.
    int m_nReads = 0;

    BOOL OnInitDialog() override;
    // The pattern list of the file type at a 0-based index of a filter given with NULs; empty
    // when there is none.
    static CString PatternsOfType(const char* filter, int index);
    // The names of folder's files matching any of the patterns (";" between them), ascending
    // ignoring case.
    static std::vector<CString> SortedMatches(const CString& folder, const CString& patterns);
    void DrawPreview(CDC* dc, const CRect& client);
    void OnBrowse();
    void OnPreviewSwitch();

protected:
    void OnFileNameChange() override;
    void OnFolderChange() override;
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    void ReadPreview(const CString& path);

    CPreviewArea m_Area;
};

// Puts the check box centred below the preview area, 5 pixels down, and the button (when given)
// 5 pixels below the check box at its left edge; sizes and stacking stay.
void PlaceBelowPreview(CWnd* panel, int areaId, int checkId, int buttonId);
