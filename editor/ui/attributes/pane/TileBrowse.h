// CTileBrowse: the resizable dialog (layout 228) in which the user picks the pattern a
// programmable fill (".vfp", kind 0) or a motif stitch (".vmp", kind 1) repeats. It lists the
// readable pattern files of one folder as a scrolling grid of thumbnails with their names, lets
// the user change the folder, and on OK hands the chosen pattern with its size value back. The
// folder and the window's rectangle are remembered in the profile.
//
// A pattern that matches no listed one selects the first, and OK returns the cell shown selected.
// The drawing area paints its cells itself, from its first show.
#pragma once

#include "editor/ui/attributes/pane/BrowseGrid.h"
#include "editor/ui/controls/PaintedStatic.h"
#include "editor/model/attrrules/sewing/SewAttrPaneParts.h"

#include "stitch/patterns/TilePat.h"

#include "platform/core/collections/TypedArrays.h"
#include "platform/ui/controls/MFCButton.h"

#include <functional>

class CTileBrowse : public CBrowseGridDialog {
public:
    enum { IDD = 228 };
    static constexpr UINT IDC_AREA = 223;
    static constexpr UINT IDC_SCROLL = 224;
    static constexpr UINT IDC_FOLDER_TEXT = 4206;
    static constexpr UINT IDC_FOLDER = 7010;
    static constexpr UINT IDI_FOLDER = 1978;
    static constexpr UINT IDS_NO_FILL_PATTERNS = 309;
    static constexpr UINT IDS_NO_MOTIF_PATTERNS = 5069;
    static constexpr int kCellWidth = 80;
    // The drawing area's size when the dialog opens, which is also its smallest.
    static constexpr int kAreaWidth = 344;
    static constexpr int kAreaHeight = 224;
    // The folder the shell's network place stands for: never listed as a folder of files.
    static constexpr const char* kNetworkFolder = "*selected mynetwork";

    // tracing: the tracing program's profile section and folder key.
    CTileBrowse(int kind, CWnd* parent, ISewAttrPaneHost& host, BOOL tracing = FALSE);
    ~CTileBrowse() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The folder dialog: TRUE with the chosen folder (empty when it has no path of the file
    // system), FALSE when the user cancelled. Tests replace it.
    std::function<BOOL(CString& folder)> m_PickFolder;

    CString m_strFolder;
    CTilePat m_tilePat;
    CWnd* m_pParent;
    int m_nKind;
    CStringArray m_names;
    CTilePatArray m_patterns;
    CWordArray m_sizes;
    CSize m_sizeMin;
    CMFCButton m_btnFolder;

    // ---- the steps, reachable for the tests ----
    void ShowFolder();
    void ListPatternFiles();
    void LoadPatterns();
    void ArrangeControls(int cx, int cy);
    CString DefaultFolder();

protected:
    int EntryCount() const override { return int(m_patterns.GetSize()); }
    int GridCellWidth() const override { return kCellWidth; }
    bool IsCallersEntry(int entry) const override { return m_patterns[entry] == m_tilePat; }
    void DrawCell(CDC* dc, int x, int y, int entry) override;
    // Scrolling stops at the line count less 2.
    int LastTopLine() const override { return m_nLineCount - 2; }

    void RepaintGrid() override;

    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnBrowseFolder();
    DECLARE_MESSAGE_MAP()

private:
    void MeasureGrowth();
    void PlaceFromProfile();
    // The folder, or the current folder when it does not exist.
    void CheckFolder();
    void DrawThumbnail(CDC* dc, CRect box, const CTilePat& pattern, bool selected);
    void DrawLabel(CDC* dc, CRect box, const CString& name, bool selected);
    void PaintArea(CDC* dc);

    ISewAttrPaneHost& m_Host;
    const char* m_pSection;
    const char* m_pFolderKey;
    CPaintedStatic m_area;
};
