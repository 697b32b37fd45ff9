// The programmable fill's panels: CRegionProgFill, the tile pattern panel with the tile direction,
// the tile offset (rows or columns shifted, by how many percent) and the base sewing under the
// pattern (a use box over the fill's turning type, step pitch and frequency) below it; and the
// rules of the tile's natural size (the default size button, and the stored set's twelve
// tile-size fields written after every browse).
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"
#include "editor/ui/attributes/panels/PatternPanels.h"

#include "editor/ui/controls/RotateSpinButtonCtrl.h"
#include "stitch/patterns/TilePat.h"

class CSewAttrSet;
class CRegionPatternDirection;
class CRegionTurningType;
class CRegionStepPitch;
class CRegionFrequency;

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

class CRegionProgFillBaseSew : public CAttrSewFoldBase {
    DECLARE_DYNAMIC(CRegionProgFillBaseSew)
public:
    enum { IDD = 7062 };
    static constexpr int IDC_USE = 7038;
    explicit CRegionProgFillBaseSew(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    int HintId() const override { return 46; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetUseBaseSew(BOOL use, int* defined);
    BOOL GetUseBaseSew() const;
    void SetTurningAllowed(BOOL allowed);
    void SetTurningType(int value, int* defined);
    void SetFrequency(int value, int* defined);
    // The panel and each window inside it.
    static void EnablePanel(CWnd* panel, BOOL enable);

    CButton m_checkUse;
    CRegionTurningType* m_pTurningType = nullptr;
    CRegionStepPitch* m_pStepPitch = nullptr;
    CRegionFrequency* m_pFrequency = nullptr;
    int* m_pUseDefined = nullptr;
    BOOL m_bTurningAllowed = FALSE;

protected:
    afx_msg void OnUseClicked();
    DECLARE_MESSAGE_MAP()

    void EnableChildren();
};

class CRegionProgFill : public CPatternBase {
    DECLARE_DYNAMIC(CRegionProgFill)
public:
    enum { IDD = 7027 };
    explicit CRegionProgFill(CWnd* parent);

    BOOL OnInitDialog() override;
    void ApplyDisplayMode() override;
    void ApplyUnit() override;
    int HintId() const override { return 42; }
    void SelectSizeHint() override;

    void SetTileDirection(int degrees, int* defined);
    void SetOffsetDirection(int direction, int* defined);
    void SetRowOffset(int offset, int* defined);
    void SetColumnOffset(int offset, int* defined);
    void SetUseBaseSew(BOOL use, int* defined);
    void SetBaseSewTurningType(int value, int* defined);
    void SetBaseSewPitch(float value, int* defined);
    void SetBaseSewFrequency(int value, int* defined);
    void RestoreDefault();
    void OnBrowse();

    CRegionPatternDirection* m_pTileDirection = nullptr;
    CRegionProgFillOffset* m_pOffset = nullptr;
    CRegionProgFillBaseSew* m_pBaseSew = nullptr;

protected:
    afx_msg void OnDefaultButton() { RestoreDefault(); }
    afx_msg void OnBrowseClicked() { OnBrowse(); }
    DECLARE_MESSAGE_MAP()
};
