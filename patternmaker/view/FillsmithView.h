// CFillsmithView: the pattern maker's one view: the tile of 1024 units with a margin of 88 in a
// square of 1200 that fills the smaller side of the window, the grid, the motif baseline, the pattern's areas and lines and the current tool's feedback. It owns
// the selection and the tools, and every change of the pattern goes through its edit operations,
// each one undo step.
#pragma once

#include "patternmaker/model/PatternElements.h"
#include "patternmaker/tools/PatternTools.h"

#include "platform/framework/CmdUI.h"
#include "platform/ui/docview/ScrollView.h"

#include <memory>
#include <vector>

class CFillsmithDoc;

class CFillsmithView : public CScrollView, public IPatternViewMap {
    DECLARE_DYNCREATE(CFillsmithView)
public:
    static constexpr int kWindowExtent = 1200;
    static constexpr int kOrigin = -88;

    CFillsmithView();
    ~CFillsmithView() override;

    CFillsmithDoc* GetDocument() const;
    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;

    // ---- IPatternViewMap.
    CPoint TileToDevice(CPoint p) const override;
    CPoint DeviceToTile(CPoint p) const override;
    bool IsSelected(const CLine* line) const override;
    bool IsHighlighted(const CLine* line) const override;
    int EditMode() const override { return m_nEditMode; }
    void SetEditMode(int mode) { m_nEditMode = mode; }

    // ---- Tools.
    fillsmith::CTool* CurrentTool();
    fillsmith::CTool* Tool(int id);
    fillsmith::CLineTool& LineTool();
    bool LineInProgress();
    void ChangeTool(int id);
    // A new or opened pattern: the current tool starts over on it.
    void RestartTool();
    int CurrentToolId() const { return m_nCurrentTool; }

    // ---- Selection.
    CObList& Selection() { return m_selection; }
    CRect GetSelectionRect() const;
    void AddToSelection(CLine* line);
    void ClearSelection();
    void SelectInRect(const CRect& device);
    void InvalidateTile(const CRect& tile);

    // ---- Edit operations (one undo step each).
    void AddNewLine(CLine* line);
    void MoveSelection(bool merge, int dx, int dy);
    void DeleteSelection();
    void DeleteLine(CLine* line);
    void MovePoints(CLine* line, const CWordArray& indices, int dx, int dy, BOOL firstFollows, BOOL lastFollows);
    bool MakeArea(int kind, CPoint tile);
    void ResetArea(CArea* area, int kind, CPoint tile);
    void ClearArea(CArea* area);
    void Changed();

    // ---- Preview window.
    void TogglePreview();
    void RefreshPreview();
    CWnd* Preview() const;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnUndo();
    afx_msg void OnUpdateUndo(CCmdUI* ui);
    afx_msg void OnRedo();
    afx_msg void OnUpdateRedo(CCmdUI* ui);
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateSelectAll(CCmdUI* ui);
    afx_msg void OnDeleteCmd();
    afx_msg void OnUpdateDelete(CCmdUI* ui);
    afx_msg void OnPreview();
    afx_msg void OnUpdatePreview(CCmdUI* ui);
    afx_msg LRESULT OnPreviewClosed(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateScrollSizes();
    void DrawGrid(CDC* dc);
    void DrawBaseline(CDC* dc);
    void ReselectAfterReplay(const CObList& lines);

    int m_nEditMode = 0;
    int m_nCurrentTool = 2;
    CObList m_selection;
    std::vector<std::unique_ptr<fillsmith::CTool>> m_tools;
    std::unique_ptr<CWnd> m_pPreview;
};
