// CSelectPartsDlg (layout 148): the hoop parts of a divided design that go onto the card. It shows
// the whole design with the grid of parts over it; a click selects or deselects a part, and a bar
// shows how much of the card the selection fills. OK is possible only while the selection is not
// empty and fits the card.
//
// The caller fills the cells (1 a part, 0 none; index row x columns + column), the grid, the hoop
// size in millimetres, the overlap in tenths of a millimetre and the parts (one machine stitch
// block per part, in the order of the cells that hold one) before DoModal; after OK the chosen
// parts' cells are 2.
#pragma once

#include "editor/model/io/cards/CardSession.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "shared/controls/GreyedTips.h"
#include "editor/ui/dialogs/internal/ClickThroughArea.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>
#include <memory>
#include <vector>

class CColData;
class CDC;
class CMExeEmb;
class CPalette;

class CSelectPartsDlg : public CDialog {
public:
    enum { IDD = 148 };
    static constexpr UINT PictureId = 152, LetterFrameId = 153, ReferenceId = 159, CapacityBarId = 1962;
    static constexpr UINT OkTextId = 7102;
    static constexpr UINT kNothingChosen = 9816, kOverTheCard = 9817;
    static constexpr BYTE NoPart = 0, Part = 1, ChosenPart = 2;

    // The card in the writer checked for the parts, with the card kind the hoop asks for: the
    // card result (24 fits, 6 too large), the card's size and the bytes the parts would use.
    using CapacityCheck = std::function<int(const CardDesigns& parts, int& cardSize, int& usedSize, int cardKind)>;

    // The colour database (borrowed, may be null) gives the threads; the palette (borrowed, may be
    // null) the grid's colour.
    CSelectPartsDlg(CWnd* parent, CColData* colData, CapacityCheck check, CPalette* palette = nullptr);
    ~CSelectPartsDlg() override;

    // The card kind of a hoop size in millimetres: 100 x 100 is 0, 130 x 180 1, 160 x 260 2,
    // 180 x 300 3, any other 4.
    static int CardKindForHoop(int widthMm, int heightMm);

    // The parts' stitches, each at its place in the grid, for the picture.
    void BuildPicture();
    // The capacity of the chosen parts: TRUE with their share of the card in ratio (0 for none);
    // FALSE when they do not fit (m_over set, ratio 1) or the card answered otherwise (ratio 0).
    BOOL CheckSelection(float& ratio);
    // A click in the dialog's client area: the cell under it selected or deselected.
    void OnCellClick(CPoint point);
    // The cell under a point of the dialog's client area; FALSE off the grid or before the
    // picture has been laid out.
    BOOL CellAt(CPoint point, int& column, int& row) const;
    // The selection or deselection of a cell, its capacity check and the OK button.
    void ToggleCell(int column, int row);

    std::vector<BYTE> m_cellState;
    int m_columns = 0;
    int m_rows = 0;
    int m_hoopWidth = 0;
    int m_hoopHeight = 0;
    int m_overlap = 0;
    float m_ratio = 0.0f;
    const std::vector<std::unique_ptr<CMExeEmb>>* m_parts = nullptr;
    CMorvSew m_sew;
    BOOL m_over = FALSE;
    // The clicks of a Japanese system land 2 pixels further up and left.
    BOOL m_bJapaneseSystem = FALSE;

    // The picture's layout, in its logical units (the design) and device pixels.
    struct Layout {
        int left = 0, top = 0, right = 0, bottom = 0;
        int windowExtent = 1, viewportExtent = 1;
        CRect grid;      // device pixels
        CSize cell;      // device pixels
    };
    Layout PictureLayout(const CRect& client) const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    // The picture, its letters and the bar paint themselves (each a preview area) from the state
    // below; a click on them comes here.
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

public:
    // The greyed OK's tip says what to click.
    CGreyedTips m_Greyed;

private:
    void PaintBar(CDC* dc, const CRect& client);
    void PaintLetters(CDC* dc, const CRect& client);
    void PaintPicture(CDC* dc, const CRect& client);
    void FreeCache();
    void RepaintNow();
    // The cell pitch and the whole grid's size in design units.
    int PitchX() const { return (m_hoopWidth * 10 - 100) - m_overlap; }
    int PitchY() const { return (m_hoopHeight * 10 - 100) - m_overlap; }

    CColData* m_pColData = nullptr;
    CapacityCheck m_Check;
    CPalette* m_pPalette = nullptr;
    CClickThroughArea m_Picture;
    CClickThroughArea m_LetterFrame;
    CClickThroughArea m_Bar;
    // The picture cache: the design drawn once into a bitmap of the picture's size.
    CBitmap m_CacheBitmap;
    std::unique_ptr<CDC> m_pCacheDC;
    CBitmap* m_pOldCacheBitmap = nullptr;
    BOOL m_bCacheDirty = TRUE;
    // Kept by the last paint of the picture, for the mouse.
    CSize m_cellSize;
    CRect m_gridRect;
    BOOL m_bLaidOut = FALSE;
};
