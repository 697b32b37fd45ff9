// CFilmDialog: the sewing-order pane. A docking pane with two toolbars over the strip of frames
// (CFilmWindow) that shows the design's sewing order; it keeps the records selected in the strip
// and acts on exactly those parts: moves them in the order, locks them, sets their thread cut,
// recolours them and hands them to the view. Its two display modes (fit to part, colour groups)
// are kept in the profile ("FilmDialogButtonState", section "Hoopdesk").
#pragma once

#include "editor/ui/parts/PartInterfaces.h"
#include "editor/model/print/sewingorder/PartChanges.h"
#include "editor/model/print/sewingorder/SelectedParts.h"
#include "editor/ui/print/sewingorder/FilmHost.h"
#include "editor/model/services/SewOrderElement.h"

#include "platform/ui/docking/DockablePane.h"
#include "platform/ui/toolbars/MFCToolBar.h"

#include <memory>
#include <vector>

class CAge;
class CCmdUI;
class CFilmWindow;

namespace FilmIds {
constexpr UINT Pane = 1930;
constexpr UINT Strip = 1931;
constexpr UINT MoveFirst = 1932, MoveUp = 1933, MoveDown = 1934, MoveLast = 1935, ShowColorPane = 1936;
constexpr UINT FitToPart = 1937, GroupByColor = 1938, SelectInView = 1942, SelectAll = 1943, ToggleLock = 1944;
constexpr UINT ThreadCut = 1948;
constexpr UINT FrameMenu = 1941;
constexpr UINT ToolBar1 = 9185, ToolBar2 = 9190, ToolBar1Id = 0xE800;
constexpr UINT LockText = 9170, UnlockText = 9171;
constexpr UINT LockMarker = 9172, LockMixedMarker = 9187, CutMarker = 9191, CutMixedMarker = 9192;
constexpr UINT CutworkMarker = 9197;
} // namespace FilmIds

// The pane's toolbars follow the pane's update handlers, not the frame's.
class CFilmDialogToolBar : public CMFCToolBar {
public:
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
};

class CFilmDialog : public CDockablePane, public ISewingOrderWindow {
public:
    explicit CFilmDialog(std::unique_ptr<IFilmHost> host);
    ~CFilmDialog() override;

    IFilmHost& Host() { return *m_pHost; }
    CFilmWindow* Strip() const { return m_pStrip.get(); }
    CFilmDialogToolBar& ToolBar(int which) { return which == 1 ? m_wndToolBar1 : m_wndToolBar2; }

    // ---- ISewingOrderWindow
    void InitializePane() override;
    void UpdateVisibility() override;
    int GetSelectedPartMask(BOOL all) override;
    void DeselectAll(BOOL notify) override;
    void SelectObjectsInView() override { OnSelectInView(); }
    BOOL GetCommonSewKind(BOOL region, int& kind) const override;
    BOOL GetCommonColor(int& color) const override;
    void Rebuild(BOOL keep) override;
    void GetSelectedParts(CSewOrderList& parts) const override;
    BOOL GetSelectedObjectsRect(CRect& rect) const override;
    void RepaintFrames() override;
    BOOL HasSelectedLinePart() const override;
    void GetSelectedColors(std::vector<int>& ids) const override;
    BOOL ApplyColor(int id) override;
    void AfterColorEdit(int id) override;
    void AppendKindCommands(SewOrderKindOperation operation, int kind, CObList& step) override;
    BOOL GetCommonTextFont(int& fontId, LOGFONT& face) const override;
    int FindChartForSelection() const override;
    void InvalidateSelectedParts() override;
    void StartSelectedPartHighlight() override;
    void SetColorButtonSwatch(COLORREF color) override;
    void UpdateThreadCutGlyph(BOOL blank) override;
    void ShowStrip(int showState) override;

    // ---- what the strip and the frames ask
    BOOL IsOrderWindowLocked();
    BOOL EntriesLive();
    void ShowPane(BOOL show, BOOL delay, BOOL activate) override;
    BOOL IsViewInDisplayMode1() { return m_pHost->GetDisplayMode() == 1; }
    BOOL IsFitToPart() const { return m_bFitToPart; }
    BOOL IsColorGroups() const { return m_bColorGroups; }
    BOOL IsRefreshing() const { return m_bRefreshGuard; }
    BOOL IsMultiNeedleHoop();
    COLORREF PageColor();
    int NumberWidth() const { return m_nNumberWidth; }
    const SewOrderSelection& Selection() const { return m_Selection; }
    void SelectEntries(const std::vector<const SewOrderData*>& frame);
    void DeselectEntries(const std::vector<const SewOrderData*>& frame);
    void ClearSelectedEntries() { m_Selection.clear(); }
    void OnEntrySelectionChanged();
    void RefreshSelectionState();
    BOOL AreAllSelectedLocked() const;
    BOOL IsAnySelectedLocked() const;
    BOOL CanMoveFirst() const { return m_bCanMoveFirst; }
    BOOL CanMoveDown() const { return m_bCanMoveDown; }
    // The strip's new frame order: the view previews it, then it becomes one undo step with the
    // entry and exit points the preview moved.
    void PreviewNewOrder();
    void CommitNewOrder();
    const CSewOrderList& PreviewList() const { return m_PreviewOrder; }
    COLORREF SwatchColor() const { return m_crSwatch; }
    int CurrentColor() const { return m_nCurrentColor; }

    // ---- commands, public for the frames that forward their menu's commands
    afx_msg void OnMoveToFirst();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnMoveToLast();
    afx_msg void OnShowColorPane();
    afx_msg void OnFitToPart();
    afx_msg void OnGroupByColor();
    afx_msg void OnSelectInView();
    afx_msg void OnSelectAll();
    afx_msg void OnToggleLock();
    afx_msg void OnThreadCut();
    afx_msg void OnCancel();
    afx_msg void OnUpdateMoveToFirst(CCmdUI* cmdUI);
    afx_msg void OnUpdateMoveUp(CCmdUI* cmdUI);
    afx_msg void OnUpdateMoveDown(CCmdUI* cmdUI);
    afx_msg void OnUpdateMoveToLast(CCmdUI* cmdUI);
    afx_msg void OnUpdateShowColorPane(CCmdUI* cmdUI);
    afx_msg void OnUpdateFitToPart(CCmdUI* cmdUI);
    afx_msg void OnUpdateGroupByColor(CCmdUI* cmdUI);
    afx_msg void OnUpdateSelectInView(CCmdUI* cmdUI);
    afx_msg void OnUpdateToggleLock(CCmdUI* cmdUI);
    afx_msg void OnUpdateThreadCut(CCmdUI* cmdUI);
    afx_msg BOOL OnToolTipNotify(UINT id, NMHDR* header, LRESULT* result);

    CRect GetStripRect();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateStrip();
    void BuildSewOrderList();
    void FollowHoop();
    BOOL DeferWhileHidden();
    void RecolorToolBar(CFilmDialogToolBar& bar, UINT bitmap, const CRect& area, COLORREF color, BOOL paint);

    std::unique_ptr<IFilmHost> m_pHost;
    BOOL m_bFitToPart = FALSE;
    BOOL m_bColorGroups = FALSE;
    BOOL m_bAllLocked = FALSE;
    BOOL m_bAllCut = TRUE;
    BOOL m_bCanMoveFirst = FALSE, m_bCanMoveUp = FALSE, m_bCanMoveDown = FALSE, m_bCanMoveLast = FALSE;
    BOOL m_bFitEnabled = TRUE, m_bGroupEnabled = TRUE;
    BOOL m_bHasSelection = FALSE;
    BOOL m_bHasSewnSelection = FALSE;
    BOOL m_bColorEnabled = TRUE, m_bLockEnabled = TRUE;
    BOOL m_bRefreshGuard = FALSE;
    int m_nNumberWidth = 20;
    int m_nCurrentColor = -1;
    COLORREF m_crSwatch = RGB(255, 255, 255);
    CFilmDialogToolBar m_wndToolBar1;
    CFilmDialogToolBar m_wndToolBar2;
    std::unique_ptr<CFilmWindow> m_pStrip;
    SewOrderSelection m_Selection;
    CSewOrderList m_PreviewOrder;
    // The entry and exit points the last preview moved, done already; the commit's step.
    std::unique_ptr<CAge> m_pPreviewSteps;
    BOOL m_bPreviewed = FALSE;
    BOOL m_bStale = FALSE;
    BOOL m_bPendingRebuild = FALSE;
    int m_nCutGlyph = -1; // 1 blank, 0 shown, -1 not drawn yet
};
