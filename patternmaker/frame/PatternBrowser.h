// CBrowseDlg: the pattern browser: every pattern file of one folder as a thumbnail with its name,
// in rows of 80 x 100 cells that fill the dialog's width; a double click or OK picks one. Files are
// read only through the bounded pattern reader, and the name handed back is one of the scan's own.
// DrawThumbnail also draws the open dialog's preview.
#pragma once

#include "stitch/patterns/TilePat.h"

#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/dialogs/Dialog.h"

#include "shared/controls/TemplateDialog.h"
#include "shared/makerframe/MakerProgram.h"

#include <functional>
#include <vector>

// The thumbnail area: painted by the dialog, its clicks handed to the dialog.
class CBrowseArea : public makerframe::CTemplatePreviewArea {
protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CBrowseDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 147;
    static constexpr int kArea = 210;
    static constexpr int kScrollBar = 211;
    static constexpr int kCellWidth = 80;
    static constexpr int kCellHeight = 100;

    struct OneLine {
        int height = 0;
        int count = 0;
    };

    // The placement is kept in the settings of the program given (none: not kept).
    CBrowseDlg(const CString& name, int mode, CWnd* parent, IMakerProgram* program = nullptr);
    friend class CBrowseArea;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // ---- What the dialog is made of, each on its own.
    // The pattern files of the folder for the mode (1 both, 2 fill, 3 motif), sorted without
    // regard to case.
    static std::vector<CString> ScanFolder(const CString& folder, int mode);
    // Rows of cells for an area of the width: a first row that stays empty when a cell does not fit.
    static std::vector<OneLine> LayoutRows(int patterns, int width, int* totalHeight);
    // The label shortened with "..." until it fits the width the measure gives.
    static CString ShortenLabel(CString text, int width, const std::function<int(const CString&)>& measure);
    static void DrawThumbnail(CDC* dc, const CTilePat& pattern, const CRect& box, BOOL selected, BOOL motif);

    CString m_strName;
    int m_nMode;
    IMakerProgram* m_pProgram;
    CString m_strFolder;
    std::vector<CString> m_names;
    std::vector<CTilePat> m_patterns;
    std::vector<OneLine> m_rows;
    int m_nFirstRow = 0;
    int m_nSelection = 0;
    bool m_bScrollShown = false;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    void LoadPatterns();
    void Relayout();
    void PaintArea(CDC* dc, const CRect& client);
    bool HitTest(CPoint point);
    void ScrollToRow(int row);

    CSize m_minSize;
    CBrowseArea m_area;
    CScrollBar m_scroll;
};
