// CAPunchCrossConvDlg (layout 1602): the cross stitch wizard's first step. It segments the
// picture's working area into a number of colours, maps them to a chart's threads, lays the cell
// grid over the area and shows it in a zoomable preview, where clicks switch areas of cells off
// and on and the colour list crosses colours out. OK exports the grid for the cell editor. The
// dialog object lives for the whole wizard run, so that Back from the editor finds it as it was.
#pragma once

#include "editor/ui/attributes/panels/FloatEdit.h"
#include "shared/controls/GreyedTips.h"
#include "editor/ui/image/controls/APunchColorList.h"
#include "editor/ui/image/controls/PreviewArea.h"
#include "editor/ui/image/cross/CrossStitchGrid.h"

#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>
#include <vector>

class CColData;
class CDC;
struct NMHDR;

// What the dialog asks of the segmentation: the driver answers it with the wizard's engine.
class ICrossSegmentation {
public:
    virtual ~ICrossSegmentation() = default;
    // The engine's thread colours from the chart at the list position.
    virtual void LoadChartColors(int chartPosition) = 0;
    // A new segmentation into the number of colours.
    virtual void Segment(int colours) = 0;
    // The segmented colours, each replaced by its nearest thread of the list kind; markBackground
    // first marks the background of a picture without a mask.
    virtual std::vector<COLORREF> SegmentedColors(int listKind, bool markBackground) = 0;
    // The foreground and background regions in design units.
    virtual void Regions(std::vector<CrossRegion>& foreground, std::vector<CrossRegion>& background) = 0;
    virtual bool HasMask() const = 0;
    // The thread id nearest to a colour in the chart at the list position.
    virtual DWORD NearestThread(int chartPosition, COLORREF colour) = 0;
};

class CAPunchCrossConvDlg : public CDialog {
public:
    enum { IDD = 1602 };
    static constexpr UINT kChart = 383, kColorCount = 384, kCellSize = 386, kCellSpin = 387, kCountSpin = 388,
                          kUnit = 389, kPreview = 1156, kBack = 1182, kApply = 1231, kVScroll = 1232,
                          kHScroll = 1233, kZoom = 1234, kColorList = 1241;
    static constexpr UINT_PTR kCellSizeTimer = 56;
    // A typed cell size waits for the timer; OK takes it at once.
    bool m_bCellSizePending = false;
    static constexpr UINT kCellSizeWait = 1500;
    static constexpr UINT kInchLabel = 842;
    static constexpr int kProgressConversion = 10;

    explicit CAPunchCrossConvDlg(CWnd* parent = nullptr);

    CRect m_rcWork;
    int m_bInch = 0;
    int m_nCellSize = 25;
    int m_nColorCount = 8;
    CStringArray m_astrCharts;
    int m_nChart = 0;
    int m_nWizardType = 8;
    ICrossSegmentation* m_pEngine = nullptr;
    int m_bFirstPaint = 1;
    int m_bBack = 0;
    int m_bBackAllowed = 1;
    float m_fCellSize = 2.5f;
    int m_nLastChart = 0, m_nLastColorCount = 8, m_nLastCellSize = 25;
    double m_dZoom = 1.0;
    // The conversion form (its colour list mirrors the list box's colours and crossed flags) and,
    // after OK, the hand-over cells and thread ids.
    CCrossConvForm m_Form;
    CWordArray m_awCells;
    CDWordArray m_adwColorIds;
    std::vector<CrossRegion> m_regions, m_bgRegions;
    // A greyed Apply says in its tip that the picture shows the number of colours asked.
    CGreyedTips m_Greyed;
    static constexpr UINT kCountShown = 9835;
    // Segmentations run, for the tests of what Apply recomputes.
    int m_nSegmentations = 0;
    std::function<void(int kind)> setProgressKind;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    static double ZoomOfPosition(int position) { return 4.0 - 0.3 * position; }
    // The cell size in design units of a shown size.
    static int CellSizeOf(float shown, int inch);

    void UpdateConversion(int step);
    void BuildCellGrid();
    void LoadChartColors();
    void LoadSegmentedColors(int markBackground);
    void RefillColorList();
    // The preview area, the grid in it and its cell pixels.
    CRect PreviewArea() const;
    CRect PreviewGrid(const CRect& area, int& p) const;
    void PaintPreview(CDC* dc, const CRect& area);

    afx_msg void OnApply();
    afx_msg void OnBack();
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnDeltaposCellSizeSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnDeltaposColorCountSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnSelchangeChart();
    afx_msg void OnChangeColorCount();
    afx_msg void OnChangeCellSize();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnColorToggled(WPARAM index, LPARAM list);

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ScrollBarMoved(CScrollBar& bar, UINT code, UINT position);
    void InvalidatePreview();

    BOOL m_bSettingCellText = FALSE;
    CWizardPreviewArea m_PreviewWnd;
    CSliderCtrl m_slider;
    CScrollBar m_vScroll, m_hScroll;
    CAPunchColorList m_colorList;
    CEdit2 m_editColorCount, m_editCellSize;
};
