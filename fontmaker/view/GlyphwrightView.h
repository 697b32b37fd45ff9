// CGlyphwrightView: the font maker's one view: the current letter on its square page in letter
// units, behind it the template picture, the grid and the guide lines, in front the letter's
// figures and the selection's handles. It owns the zoom extents and scrolling, the template
// picture, the view settings of "Sysenv", the selection, and the tools it hands the mouse to.
#pragma once

#include "fontmaker/commands/LetterEdits.h"
#include "fontmaker/commands/LetterSelection.h"
#include "fontmaker/model/FontMakerHost.h"
#include "fontmaker/parts/GlyphParts.h"
#include "fontmaker/tools/EmbTool.h"
#include "fontmaker/tools/ToolView.h"
#include "fontmaker/view/TemplateDisplay.h"

#include "shared/image/EmbImage.h"
#include "shared/letters/LetterServices.h"
#include "shared/letters/TTFontList.h"

#include "platform/framework/CmdUI.h"
#include "platform/ui/docview/ScrollView.h"

#include <memory>
#include <vector>

class CColData;
class CFPoints;
class CSnakes;
class CFntObj;
class CGlyphwrightDoc;

class CGlyphwrightView : public CScrollView, public ILetterView, public ILetterApplication, public glyph::IToolView {
    DECLARE_DYNCREATE(CGlyphwrightView)
public:
    // The application's values and settings come from the program it is given (none: the
    // defaults, nothing kept).
    explicit CGlyphwrightView(IGlyphProgram* program = nullptr);
    ~CGlyphwrightView() override;

    CGlyphwrightDoc* GetDocument() const override;
    CWnd& Window() override { return *this; }
    IGlyphFrame* Frame() const override;
    IGlyphProgram* Program() const { return m_pProgram; }
    FontMakerValues& Values() const override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // ---- ILetterView and ILetterApplication.
    void LogicalToDevicePoint(CPoint& point) const override;
    void DeviceToLogicalPoint(CPoint& point) const override;
    void GetViewZoom(int& horizontal, int& vertical) const override;
    int GetMinimumZoom() const override { return m_nMinExtent; }
    bool IsSolidDisplay() const override { return m_bSolid != 0; }
    int GetLanguageID() const override;
    CColData* GetColData() override;
    LetterDrawing GetLetterDrawing() const override { return LetterDrawing::FigureColours; }
    // The services the document's letters are given.
    CLetterServicesPtr LetterServices() const override { return m_pServices; }

    // ---- The mapping.
    void UpdateScrollSizes();
    void ScrollToCenter(CPoint letter) override;
    void LogicalToDeviceRect(CRect& rect) const override;
    void DeviceToLogicalRect(CPoint& a, CPoint& b) const override;
    CPoint ClientCentreInLetter() const override;
    int ZoomX() const override { return m_nZoomX; }
    int ZoomY() const override { return m_nZoomY; }
    void SetZoom(int x, int y) override { m_nZoomX = x, m_nZoomY = y; }
    int MinExtent() const override { return m_nMinExtent; }

    // ---- Grid and template.
    int GridIndex() const override { return m_nGridIndex; }
    BOOL ShowGrid() const { return m_bShowGrid; }
    BOOL GridAsLines() const { return m_bGridAxes; }
    BOOL SnapGrid() const override { return m_bSnapGrid; }
    void SetGridSettings(BOOL show, BOOL lines, BOOL snap, int index);
    CPoint SnapPointToGrid(CPoint letter) const;
    CEmbImage& TemplateImage() override { return m_Image; }
    int TemplateMode() const { return m_Image.GetDisplayMode(); }
    void SetTemplateMode(int mode);
    // The picture file loaded and centred on the page; FALSE when it cannot be read.
    BOOL LoadTemplatePicture(const CString& path);
    void ResetTemplate();
    BOOL IsPictureAdjusted() override { return m_Image.IsShown(); }
    // The edge snapper over the template picture's pixels: made while the punch tool is current
    // and the picture can be copied for it, else none.
    CSnakes* EdgeSnapper() const override { return m_pSnakes.get(); }
    void LoadImageIntoEdgeSnapper();
    void DesignToImagePoint(CPoint& point) const override;
    void DesignToImagePoints(CArray<CPoint, CPoint>& points) const override;
    void ImageToDesignPoint(CPoint& point) const override;
    void ImageToDesignFPoints(CFPoints& points) const override;

    // ---- The TrueType template: a face's glyph behind the letter, and its conversion.
    // The installed faces, filled once at start-up.
    void LoadTrueTypeFontList();
    CTTFontList& TrueTypeFonts() { return m_FontList; }
    BOOL IsTrueTypeTemplate() const { return m_bTrueTypeTemplate; }
    const CString& TemplateFace() const { return m_strTemplateFace; }
    int TemplateStyle() const { return m_nTemplateStyle; }
    // The face chosen as the template (the picture and the edge snapper dropped).
    void SetTrueTypeTemplate(const CString& face, int style);
    // The template as the font file keeps it (no face: not a TrueType template).
    void RestoreTrueTypeTemplate(BOOL trueType, const CString& face, int style);
    void DrawTrueTypeTemplate(CDC* dc);

    // ---- The sewing-order dialog: while it is open the view draws its order and marches an
    // outline around the figures of its selected frames.
    void SetHighlightedObjects(const std::vector<CFntObj*>& figures);
    const std::vector<std::vector<CPoint>>& HighlightOutlines() const { return m_HighlightOutlines; }
    int HighlightCounter() const { return m_nHighlightCounter; }
    void StepHighlight(CDC* dc);
    // One tick of the marching outline: each step red or white by its run.
    static void DrawHighlightStep(CDC* dc, const std::vector<std::vector<CPoint>>& outlines, int counter);
    BOOL IsSewingOrderMode() const { return m_bSewingOrderMode; }

    // ---- Tools and selection.
    glyph::CEmbTool* CurrentTool() const;
    glyph::CToolRegistry& Tools() { return m_Tools; }
    void OnToolChanged();
    // The selection: emptied (an adjusted picture let go, the point-edit target dropped).
    void ClearSelection() override;
    const std::vector<CFntObj*>& Selection() const override { return m_Sel.Figures(); }
    CLetterSelection& SelectionState() override { return m_Sel; }
    // In the letter's order; makeTarget also makes it the point-edit target.
    void AddToSelection(CFntObj* figure, bool makeTarget = false) override;
    void RemoveFromSelection(CFntObj* figure) override;
    void SelectObjectsInRect(CRect device) override;
    CRect GetSelectionBoundRect() override;
    CRect GetSelectionShapeRect() override;
    // The selection's area in client pixels with room for its handles; FALSE when it has none.
    BOOL GetSelectionInvalidRect(CRect& device) override;
    void InvalidateSelection(bool alsoPreview) override;

    // ---- Edit points of the point-edit target.
    CFntPunch* PointEditTarget() const override { return m_Sel.Target(); }
    void SelectPoint(int index, bool resetCursor) override { m_Sel.SelectPoint(index, resetCursor); }
    void SelectPoints(const CDWordArray& indices) { m_Sel.SelectPoints(indices); }
    BOOL IsPointSelected(int index) const override { return m_Sel.IsPointSelected(index); }
    BOOL FindSelectedPoint(int index, int& position) const { return m_Sel.FindSelectedPoint(index, position); }
    void ClearSelectedPoints() override { m_Sel.ClearPoints(); }
    void GetSelectedPoints(CDWordArray& out) const;
    const CDWordArray& SelectedPoints() const override { return m_Sel.Points(); }
    int InvalidateEditedPoints() override;
    void InvalidateControlPoint(int index);

    // ---- Edit operations: each change of the letter is one undo step.
    void AddNewObject(std::unique_ptr<CFntObj> figure) override;
    // The new figures, selected in this order by the caller, added as one step.
    void AddSelectionAsNew(std::vector<std::unique_ptr<CFntObj>> figures);
    void DeleteSelection();
    void MoveSelectionBy(int dx, int dy, BOOL merge) override;
    void CopySelectionBy(int dx, int dy) override;
    void MoveGuideLine(int x, int y, int grip) override;
    void ScaleSelection(int cx, int cy, float sx, float sy) override;
    void RotateSelection(int cx, int cy, float angle) override;
    void AlignSelection(int mode);
    // The letter's figures in the order of the sewing-order list.
    void ApplySewingOrder();
    std::vector<CFntObj*>& SewingOrderList() { return m_SewingOrder; }
    void AddPoint(std::vector<int> indices, const CAddPunchPointCmd::Group& rail1, const CAddPunchPointCmd::Group& rail2) override;
    void MoveSelectedPoints(int dx, int dy, BOOL merge) override;
    void MoveControlPoint(const CAnchorPoint& anchor, int whichRecord) override;
    void DeleteSelectedPoints();
    void ToStraightLine();
    void ToCurve();
    void ToSmoothPoint();
    void ToSymmetryPoint();
    void ToCuspPoint();
    BOOL CanConvertSelectedPoints(int kind) const;
    // The sizing drag's factors and fixed point (handle code of the select tool's drag).
    void GetScaleFactors(float& sx, CPoint& fixed, float& sy, BOOL centre, int anchorX, int anchorY, int left, int top,
                         int right, int bottom, int handle) override;
    CPoint GetRotationAngle(float& angle, BOOL snap, int x, int y, int handle) override;

    // ---- The arrow keys.
    void MoveSelectionByKey(UINT key, BOOL repeat);
    void MoveSelectedPointsByKey(UINT key, BOOL repeat);
    void StepSelectedPoint(UINT key);
    void ExtendPointRange(UINT key);
    void InvalidateWithPreview() override;
    // What lies under a client point for the select tool: 0 none, 1 inside (move), 2 to 9 the
    // handles from top-left clockwise to left, 10 the rotation handle.
    int HitTestHandles(CPoint device) override;
    // 11 and 12 the letter's left and right limits, 13 to 15 the guide lines, 0 none.
    int HitTestGuideGrips(CPoint device) const override;
    // The pointer over a handle or grip code; copy while Ctrl is held over the selection.
    HCURSOR GetHandleCursor(bool copy, int code) const override;

    // The figures' stitches are painted by the preview (the main frame owns it).
    void InvalidatePreview();

protected:
    // Before any scroll: the punch tool's exclusive-or feedback off the screen once.
    void ErasePunchFeedback();

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnContextMenu(CWnd* window, CPoint screen);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);

    afx_msg void OnShowGrid();
    afx_msg void OnUpdateShowGrid(CCmdUI* ui);
    afx_msg void OnShowGridAxes();
    afx_msg void OnUpdateShowGridAxes(CCmdUI* ui);
    afx_msg void OnSnapGrid();
    afx_msg void OnUpdateSnapGrid(CCmdUI* ui);
    afx_msg void OnGridInterval();
    afx_msg void OnUpdateGridInterval(CCmdUI* ui);
    afx_msg void OnLoadTemplateImage();
    afx_msg void OnUpdateNotPunching(CCmdUI* ui);
    afx_msg void OnAdjustTemplateImage();
    afx_msg void OnUpdateAdjustTemplateImage(CCmdUI* ui);
    afx_msg void OnCycleTemplateDisplay();
    afx_msg void OnTemplateDisplay(UINT id);
    afx_msg void OnTemplateSlider();
    afx_msg void OnUpdateTemplateDisplay(CCmdUI* ui);
    afx_msg void OnSolidDisplay();
    afx_msg void OnUpdateSolidDisplay(CCmdUI* ui);
    afx_msg void OnZoomPage();
    afx_msg void OnZoomSelection();
    afx_msg void OnUpdateZoomSelection(CCmdUI* ui);
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateSelectAll(CCmdUI* ui);
    afx_msg void OnSelectNextObject();
    afx_msg void OnSelectPrevObject();
    afx_msg void OnUpdateAlways(CCmdUI* ui);
    afx_msg void OnChooseTemplateFont();
    afx_msg void OnConvertTrueTypeLetter();
    afx_msg void OnUpdateConvertTrueTypeLetter(CCmdUI* ui);
    afx_msg void OnSewingOrder();
    afx_msg void OnUpdateSewingOrder(CCmdUI* ui);
    afx_msg void OnTimer(UINT_PTR id);
    // The letter's edit commands (ViewDocCommands.cpp).
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg void OnEditDuplicate();
    afx_msg void OnEditDelete();
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateEditCopy(CCmdUI* ui);
    afx_msg void OnUpdateEditPaste(CCmdUI* ui);
    afx_msg void OnUpdateEditDelete(CCmdUI* ui);
    afx_msg void OnUpdateEditUndo(CCmdUI* ui);
    afx_msg void OnUpdateEditRedo(CCmdUI* ui);
    afx_msg void OnPointConversion(UINT id);
    afx_msg void OnUpdatePointConversion(CCmdUI* ui);
    afx_msg void OnDeletePoints();
    afx_msg void OnUpdateDeletePoints(CCmdUI* ui);
    afx_msg void OnFlip(UINT id);
    afx_msg void OnUpdateFlip(CCmdUI* ui);
    afx_msg void OnAlign(UINT id);
    afx_msg void OnUpdateAlign(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    void DrawGrid(CDC* dc);
    void DrawGuideLines(CDC* dc);
    void DrawSelectionHandles(CDC* dc);
    void SyncTemplateSlider();
    void StepSelection(bool forward);
    void MarkModified();

    IGlyphProgram* m_pProgram;
    glyph::CToolRegistry m_Tools;
    CLetterEdits Edits();
    UINT ClipboardFormat();
    bool IsSelectToolWithSelection() const;
    bool CanPaste();
    void RepaintSelectionArea();
    void UndoOrRedo(bool undo);
    void InvalidatePointMarker(int index);

    CLetterSelection m_Sel;
    std::vector<CFntObj*> m_SewingOrder;
    int m_nZoomX = 4500;
    int m_nZoomY = 4500;
    int m_nMinExtent = 100;
    CEmbImage m_Image;
    CTemplateDisplay m_Display;
    CPoint m_ptSavedCentre{450, 450};
    BOOL m_bMapped = FALSE;
    int m_nGridIndex = 1;
    BOOL m_bSnapGrid = FALSE;
    BOOL m_bShowGrid = FALSE;
    BOOL m_bGridAxes = FALSE;
    BOOL m_bSolid = FALSE;
    CLetterServicesPtr m_pServices;
    CTTFontList m_FontList{CTTFontList::Source::Empty};
    CString m_strTemplateFace;
    int m_nTemplateStyle = 0;
    BOOL m_bTrueTypeTemplate = FALSE;
    BOOL m_bSewingOrderMode = FALSE;
    std::vector<CFntObj*> m_Highlighted;
    std::vector<std::vector<CPoint>> m_HighlightOutlines;
    int m_nHighlightCounter = 0;
    std::unique_ptr<CSnakes> m_pSnakes;
    UINT m_nClipboardFormat = 0;
    CSize m_SnakesImageSize{0, 0};
};
