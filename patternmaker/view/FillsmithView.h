// CFillsmithView: the pattern maker's one view: the tile of 1024 units with a margin of 88 in a
// square of 1200 that fills the smaller side of the window, the grid, the motif baseline, the pattern's areas and lines and the current tool's feedback. It owns
// the selection and the tools, and every change of the pattern goes through its edit operations,
// each one undo step.
#pragma once

#include "patternmaker/model/PatternElements.h"
#include "patternmaker/parts/SmithParts.h"
#include "patternmaker/tools/PatternTools.h"
#include "patternmaker/tools/ToolView.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/framework/CmdUI.h"
#include "platform/ui/docview/ScrollView.h"

#include <memory>
#include <vector>

class CFillsmithDoc;

class CFillsmithView : public CScrollView, public fillsmith::IToolView {
    DECLARE_DYNCREATE(CFillsmithView)
public:
    static constexpr int kWindowExtent = 1200;
    static constexpr int kOrigin = -88;

    // The settings of the program it is given (none: the defaults, nothing kept).
    explicit CFillsmithView(IFillsmithProgram* program = nullptr);
    ~CFillsmithView() override;

    CFillsmithDoc* GetDocument() const override;
    CWnd& Window() override { return *this; }
    IFillsmithProgram* Program() const { return m_pProgram; }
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
    CObList& Selection() override { return m_selection; }
    CRect GetSelectionRect() const override;
    void AddToSelection(CLine* line) override;
    void ClearSelection() override;
    void RemoveFromSelection(CLine* line) override;
    void SelectInRect(const CRect& device) override;
    void InvalidateTile(const CRect& tile);
    // The selection's rectangle with the margin of its handles and the rotate handle.
    void InvalidateSelection() override;
    // The handle under a device point (codes of selectgeometry).
    int HitTestHandles(CPoint device) override;
    float RotateAngleShown() const override { return m_fRotateAngle; }
    void SetRotateAngle(float angle) override { m_fRotateAngle = angle; }
    // The angle about the selection's centre the point gives, kept only while the rotated lines
    // stay on the tile (otherwise the last angle that fitted).
    float ComputeRotateAngle(CPoint tile, bool shift) override;
    void ShowRotateAngle(float angle) override;
    void ShowIdleStatus() override;
    void ShowPrompt(UINT text) override;
    void ShowRefusal(UINT why) override;

    // ---- Edit operations (one undo step each).
    void AddNewLine(CLine* line) override;
    // The selected lines, not yet in the document, added to it (paste, duplicate, Ctrl-drag).
    void AddSelectionAsNew();
    void CopySelectionBy(int dx, int dy) override;
    void ScaleSelection(CFPoint centre, double sx, double sy, BOOL reverse) override;
    void RotateSelection(float angle, int cx, int cy) override;
    void AddPoint(CLine* line, int index, CPoint point) override;
    void DeletePoints(CLine* line, const CWordArray& indices) override;
    void MoveSelection(bool merge, int dx, int dy) override;
    void DeleteSelection() override;
    void DeleteLine(CLine* line) override;
    void MovePoints(CLine* line, const CWordArray& indices, int dx, int dy, BOOL firstFollows, BOOL lastFollows,
                    bool merge = false) override;
    bool MakeArea(int kind, CPoint tile) override;
    void ResetArea(CArea* area, int kind, CPoint tile) override;
    void ClearArea(CArea* area) override;
    void Changed();

    // ---- Preview window.
    void TogglePreview();
    void RefreshPreview();
    CWnd* Preview() const;

    // ---- Template picture (levels 0 to 3 ever lighter, 4 hidden).
    bool HasTemplate() const { return m_hTemplateDib != nullptr; }
    bool TemplateShown() const { return m_bTemplateShown; }
    int TemplateLevel() const { return m_nTemplateLevel; }
    // A regular file read through the imaging layer; false (and no picture) when it cannot be.
    bool LoadTemplatePicture(const CString& path);
    void SetTemplateLevel(int level);
    // The picture switched off for a new pattern, kept.
    void HideTemplate();
    // The clipboard format of the pattern lines.
    UINT PatternFormat() const { return m_cfPattern; }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg void OnCopy();
    afx_msg void OnCut();
    afx_msg void OnUpdateCopy(CCmdUI* ui);
    afx_msg void OnPaste();
    afx_msg void OnUpdatePaste(CCmdUI* ui);
    afx_msg void OnDuplicate();
    afx_msg void OnUpdateDuplicate(CCmdUI* ui);
    afx_msg void OnMirrorTopBottom();
    afx_msg void OnMirrorLeftRight();
    afx_msg void OnUpdateMirror(CCmdUI* ui);
    afx_msg void OnOpenTemplate();
    afx_msg void OnUpdateOpenTemplate(CCmdUI* ui);
    afx_msg void OnNextTemplateLevel();
    afx_msg void OnTemplateLevel(UINT id);
    afx_msg void OnTemplateSlider();
    afx_msg void OnUpdateTemplateLoaded(CCmdUI* ui);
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
    void DrawTemplate(CDC* dc);
    void FreeTemplate();
    void Mirror(double sx, double sy);

    IFillsmithProgram* m_pProgram;
    int m_nEditMode = 0;
    int m_nCurrentTool = 2;
    CObList m_selection;
    std::vector<std::unique_ptr<fillsmith::CTool>> m_tools;
    std::unique_ptr<CWnd> m_pPreview;
    float m_fRotateAngle = 0;
    HGLOBAL m_hTemplateDib = nullptr;
    bool m_bTemplateShown = false;
    bool m_bPromptShown = false;
    int m_nTemplateLevel = 4;
    UINT m_cfPattern = 0;
};
