// CMontageView: the part chooser: every part of one kind drawn in a cell of a scrollable grid,
// alone or inside the whole face; OK takes the current cell's part.
#pragma once

#include "editor/ui/controls/MultiCell.h"
#include "editor/ui/dialogs/montage/MontageObj.h"
#include "editor/ui/dialogs/montage/PtDialogs.h"

class CMontageView : public CDialogHelp {
public:
    enum { IDD = 1303 };
    static constexpr UINT kCells = 1362, kWholeFace = 1352;

    CMontageView(IPartsHost* host, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void SetupGrid();
    CMultiCell& Cells() { return m_cells; }

    CMontageObj m_obj;
    int m_kind = 0;

    void OnWholeFace();
    void OnCellChosen();
    void OnCellDoubleClick();

protected:
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    BOOL& WholeFace();

    CMultiCell m_cells;
    CMontageObj m_cellObj;
    BOOL m_bOwnWholeFace = TRUE;
};
