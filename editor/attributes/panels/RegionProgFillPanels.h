// The programmable fill's parts that stand on their own: the tile offset panel (rows or columns
// shifted, by how many percent) and the rules of the tile's natural size (the default size button,
// and the stored set's twelve tile-size fields written after every browse).
#pragma once

#include "editor/attributes/panels/AttrPanelBase.h"

#include "editor/frame/ribbon/RibbonTooltip.h"
#include "stitch/patterns/TilePat.h"

class CSewAttrSet;

namespace RegionProgFillPanels {

// The natural size of a tile in hundredths of a millimetre: its size value, 750 without pieces.
int TileSizeValue(const CTilePat& pattern);
// The default width and height shown: millimetres, or inches.
float DefaultTileSize(const CTilePat& pattern, bool inch);
// The size into the tile width and height fields of shapes, punched objects and texts (not
// monograms): tenths of a millimetre and hundredths of an inch, each rounded half up.
void StoreTileSizeDefaults(CSewAttrSet& set, int sizeValue);
// The stored offset the default button shows: the row field unless only the columns are chosen;
// null for a target without tiles.
const char* OffsetKey(int target, int monogram, bool column);

} // namespace RegionProgFillPanels

class CRegionProgFillOffset : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CRegionProgFillOffset)
public:
    enum { IDD = 7041 };
    static constexpr int IDC_ROWS = 4022, IDC_COLUMNS = 4023;

    explicit CRegionProgFillOffset(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    int HintId() const override { return 44; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetOffsetDirection(int direction, int* defined);
    int GetOffsetDirection() const;
    void SetRowOffset(int offset, int* defined);
    void SetColumnOffset(int offset, int* defined);
    void ShowOffset(int offset);
    void RestoreDefault();

    CEdit2 m_editOffset;
    CRotateSpinButtonCtrl m_spinOffset;
    int m_nOffset = 0;
    int* m_pDirDefined = nullptr;
    int* m_pRowDefined = nullptr;
    int* m_pColumnDefined = nullptr;
    int m_nLastDir = -1;

protected:
    bool BothOffsetsDefined() const;
    void OnDirectionClicked(int direction);
    afx_msg void OnRowsClicked() { OnDirectionClicked(0); }
    afx_msg void OnColumnsClicked() { OnDirectionClicked(1); }
    afx_msg void OnOffsetChange();
    afx_msg void OnOffsetSetFocus();
    afx_msg void OnDefaultButton() { RestoreDefault(); }
    DECLARE_MESSAGE_MAP()

    bool m_bShowing = false;
};
