// CAPunchCrossEditDlg (layout 1603): the cross stitch cell editor, the wizard's second step. It
// shows the converted grid enlarged, over a faded copy of the picture if asked, and lets the user
// paint and clear cells (cell tool) and the lines along cell edges and diagonals (line tool), pick
// a colour from the grid or add one from the thread charts, and choose the passes of crosses and
// lines. The grid is the dialog's own; the driver fills it before each run and reads it after.
#pragma once

#include "editor/ui/image/controls/PreviewArea.h"
#include "editor/ui/image/controls/StaticColInfo.h"
#include "editor/ui/image/cross/CrossStitchGrid.h"

#include "geometry/FPoint.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/controls/MFCButton.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>

class CColData;
class CDC;
class CPalette;
struct NMHDR;

class CAPunchCrossEditDlg : public CDialog {
public:
    enum { IDD = 1603 };
    static constexpr UINT kArea = 1156, kZoom = 1234, kVScroll = 1232, kHScroll = 1233, kCellTool = 1608,
                          kLineTool = 1609, kPick = 1610, kColour = 1172, kThread = 1199, kCrossPasses = 385,
                          kLinePasses = 1599, kShowImage = 1604, kShowFrame = 1216, kBack = 1182;
    static constexpr UINT kCellCursor = 1611, kLineCursor = 1612, kPickCursor = 1613;

    explicit CAPunchCrossEditDlg(CWnd* parent = nullptr);
    ~CAPunchCrossEditDlg() override;

    // The grid: geometry, cells, the four line arrays and the colour list (thread ids).
    CrossStitchGrid m_Grid;
    int m_bBack = 0;
    int m_bShowImage = 0;
    CRect m_rcImage;
    int m_nCrossPasses = 2;
    int m_nLinePasses = 2;
    int m_bShowFrame = 0;
    double m_dZoom = 1.0;
    int m_nTool = 0;
    int m_nCurColor = -1;
    int m_nLastNodeX = -1, m_nLastNodeY = -1;
    int m_bPickColor = 0;
    int m_nCursorId = 0;
    HGLOBAL m_hImageDib = nullptr;

    // What the editing view lends: the colour database, the faded copy of its picture (display
    // mode 3; null when it has none), the frame outline's colour and shape, the ribbon title.
    CColData* m_pColData = nullptr;
    int m_nLanguage = 0;
    CPalette* m_pPalette = nullptr;
    std::function<HGLOBAL()> fadedPicture;
    COLORREF m_crFrame = RGB(255, 255, 255);
    const CFPoints* m_pFrameShape = nullptr;
    std::function<void(const CString&)> setRibbonTitle;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Zoom of the track bar at this moment: 1.0 at position 10, 5.5 at position 1.
    double Zoom() const;
    static double ZoomOfPosition(int position) { return 6.0 - 0.5 * position; }
    static int GetLineWidth(int p, double zoom) { return p < 5 ? 0 : zoom * p >= 8.0 ? 1 : 0; }
    // The drawing area: the client rectangle of 1156 shrunk by one pixel.
    CRect Area() const;
    CRect GetGridRect(const CRect& area, int& p) const;
    CRect PictureRect(const CRect& grid, int p) const;
    void DrawGrid(CDC* dc, const CRect& area);
    void DrawCell(CDC* dc, const CRect& grid, int p, int x, int y);
    void InvalidateGrid();
    void UpdateToolButtons();
    void UpdateCursorId();
    void LoadFadedImage();
    void SelectColor(UINT threadId);

    // The tools and hit tests on grid-relative points (u, v) in logical units, p the cell pixels.
    // dc, when given, shows each change at once.
    void ApplyToolAt(double u, double v, int p, int paint, UINT flags, CDC* dc, const CRect& grid);
    WORD* HitTestAt(double u, double v, int p, int mode, int fallback, int& column, int& row);
    // The same from a point of the area (client coordinates of 1156).
    void ApplyTool(const CRect& area, CPoint point, int paint, UINT flags);
    WORD* HitTest(CPoint point, const CRect& grid, int p, int mode, int fallback, int& column, int& row);
    int HitColor(CPoint point);

    // The message handlers, reachable for the tests as the dialog's messages call them.
    void OnButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point) { OnButtonDown(flags, point); }
    afx_msg void OnRButtonDown(UINT flags, CPoint point) { OnButtonDown(flags, point); }
    void OnButtonUp(UINT flags, CPoint point, int paint);
    afx_msg void OnLButtonUp(UINT flags, CPoint point) { OnButtonUp(flags, point, 1); }
    afx_msg void OnRButtonUp(UINT flags, CPoint point) { OnButtonUp(flags, point, 0); }
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnCellTool();
    afx_msg void OnLineTool();
    afx_msg void OnPickColor() { m_bPickColor = 1; }
    afx_msg void OnColorList();
    afx_msg void OnShowImage();
    afx_msg void OnShowFrame();
    afx_msg void OnCrossPassesChange();
    afx_msg void OnLinePassesChange();
    afx_msg void OnBack();
    afx_msg BOOL OnToolTipNotify(UINT id, NMHDR* header, LRESULT* result);
    BOOL PreTranslateMessage(MSG* msg) override;

    // The colour list dialog's run (the program's opens CColourListDlg; tests answer it).
    std::function<BOOL(UINT& thread)> chooseThread;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void SetViewTransform(CDC* dc, const CRect& area) const;
    void ScrollBarMoved(CScrollBar& bar, UINT code, UINT position);
    void DrawCross(CDC* dc, const CRect& grid, int p, int x, int y, int width);
    void DrawLines(CDC* dc, const CRect& grid, int p, int x, int y, int width, bool cellToo);
    COLORREF ThreadColour(WORD index) const;
    CPoint ToArea(CPoint dialogPoint);
    bool InArea(CPoint areaPoint) const;

    CWizardPreviewArea m_AreaWnd;
    CSliderCtrl m_Slider;
    CScrollBar m_VScroll, m_HScroll;
    CMFCButton m_CellButton, m_LineButton, m_PickButton;
    CStaticColInfo m_ColorInfo;
    CToolTipCtrl m_ToolTips;
};
