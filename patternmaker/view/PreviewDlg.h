// CPreviewDlg: the modeless window that shows the pattern repeating: 5 x 5 tiles with their areas
// and lines in fill mode, a row of motifs one after the other in motif mode. Its drawing area is
// always 5 tiles and 14 pixels wide; its rectangle is kept in "PreviewRect".
#pragma once

#include "shared/controls/TemplateDialog.h"

#include "platform/ui/dialogs/Dialog.h"

class CFillsmithDoc;
class CFillsmithView;

class CPreviewDlg : public CDialog {
public:
    explicit CPreviewDlg(CFillsmithView* view);
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

    void RecalcLayout(bool resizeWindow);
    // The sizes from a client height, as a drag of the top or bottom edge gives them.
    void SizeFromHeight(int height);
    int TileSize() const { return m_nTileSize; }
    int AreaSize() const { return m_nAreaSize; }
    // The edge the user drags, numbered as the window manager numbers it (2 right).
    void SetSizingEdge(int edge) { m_nSizingEdge = edge; }
    // The pattern's tiles of the size, 10 pixels in from the area's corner, as many as fit.
    static void DrawFillTiles(CDC* dc, const CFillsmithDoc& doc, int tileSize, const CRect& area);
    // The lines of one tile at (x0, y0); the motif's advance (its last x less its first).
    static int DrawLines(CDC* dc, const CFillsmithDoc& doc, int tileSize, int x0, int y0);

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    // The edge the user drags, and the rectangle's other side made to fit the tiles.
    afx_msg void OnSizing(UINT edge, LPRECT rect);
    afx_msg void OnDestroy();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    int Mode() const;
    void PaintArea(CDC* dc, const CRect& client);
    void DrawFillTiles(CDC* dc, const CRect& area);
    void DrawMotifRow(CDC* dc, const CRect& area);
    int DrawLines(CDC* dc, int x0, int y0);

    CFillsmithView* m_pView;
    int m_nMinWidth = 10;
    int m_nMinHeightMotif = 10;
    int m_nMinHeightFill = 10;
    int m_nTileSize = 32;
    int m_nAreaSize = 174;
    int m_nSizingEdge = 2;
    // Child 801, which the tiles are painted into.
    makerframe::CTemplatePreviewArea m_area;
};
