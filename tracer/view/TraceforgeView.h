// CTraceforgeView: the tracing program's one view. It shows what the stage holds (the picture,
// the line image, the figures on the design page, the stitch preview), maps, zooms and scrolls,
// and routes the mouse and keys to the current tool: in the line-image stage the pens and erasers
// drawn along a digital line, the zoom tools, the hand and the trace-region rectangle.
#pragma once

#include "tracer/dialogs/ImageAdjustRules.h"

#include "tracer/common/drawing/SheetDrawing.h"

#include "platform/gdi/objects/Pen.h"
#include "platform/framework/CmdUI.h"
#include "platform/ui/docview/ScrollView.h"
#include "platform/ui/windows/Menu.h"

#include "tracer/engine/SewAttrRecord.h"
#include "tracer/engine/model/Items.h"

#include "charts/EmbThreadColArray.h"

#include "stitch/model/Sew.h"

#include <functional>
#include <memory>
#include <vector>

class CForgeContext;
class CTraceforgeDoc;
class IStitchPreview;
class CDesignStitches;
class CBitmap;
class CDC;
class CSettingDlg;
class CStpAttrDlg;
class COthc;
struct TraceViewInfo;

class CTraceforgeView : public CScrollView {
    DECLARE_DYNCREATE(CTraceforgeView)
public:
    static constexpr int kMinZoom = 30;
    static constexpr int kMaxImageZoom = 5000;

    CTraceforgeView();
    ~CTraceforgeView() override;

    CTraceforgeDoc* GetDocument() const;
    CForgeContext* Context() const;

    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;

    void InvalidateView(int erase);
    void InvalidateViewRect(const RECT* deviceRect);
    void SetStage(int stage);
    void EnterFigureOrSewingStage(int target);

    // ---- zoom ----
    void FitImageToClient(int width, int height);
    void FitLineImage();
    void ZoomToImageRect(const CRect& rect);
    void ZoomOutImage(const CPoint* point);
    void ZoomInImageAt(CPoint point);
    void ZoomToModelRect(double margin, BOOL centre, BOOL beep, CRect rect);
    void ZoomOutModel(const CPoint* point);
    void ZoomInModelAt(CPoint point);
    void FitSheet();
    int Zoom() const { return m_geometry.zoom; }
    const CRect& ImageRect() const { return m_rcImage; }
    const ViewGeometry& Geometry() const { return m_geometry; }

    // The line-image tool and its brush (index 0-4 pens, 8-12 erasers); the previous code.
    int SelectLineImageTool(int index, int code);
    // The line image made from the picture's colours (palette indexes of the reduced picture,
    // given as a packed DIB); the stage it shows (2 a preview, 3 for good).
    bool MakeLineImage(HGLOBAL reduced, const int* selected, int count, int borders, int stage);
    // The picture's copy while the line-image stages have it reduced or gone: a PNG only this user
    // reads, in the user's private runtime folder.
    CString BackupPath() const;
    // Before the dialog runs: it may be replaced by the sessions, which answer it.
    std::function<void(class CCtImgDlg&)> m_onAdjustDialog;
    // The stage's palette selected into the frame's client DC and realised (as a background
    // palette when another window changed the system's); the view repaints when entries changed.
    // changer null: nothing. The number of entries that changed.
    UINT RealizeColours(CWnd* changer = nullptr);
    // The image adjustment dialog while it is open.
    class CCtImgDlg* m_pAdjust = nullptr;
    // The parameters of the last line conversion (a preview with the same ones converts nothing).
    ImageAdjustRules::Conversion m_lastConversion;
    // The stage 7 painter of the program; none yet.
    void SetStitchPreview(IStitchPreview* preview) { m_pPreview = preview; }

    // ---- what the reference window shows of the figure stages (model units) ----
    // The design page, and the figures' union (false when there are none).
    CRect SheetModelRect() const;
    bool FigureBounds(CRect& bounds) const;
    // The page and the figures into a context already mapped onto model units.
    void DrawReferencePage(CDC* dc, const CRect& area);
    void DrawReferenceDesign(CDC* dc);
    // The picture the figures come from (else the line image), its size in pixels and drawn
    // into the rectangle.
    CSize ReferencePictureSize() const;
    void DrawReferencePicture(CDC* dc, const CRect& target);
    // The client point in model units; the visible extent; a zoom to the extent around a point.
    CPoint DeviceToModel(CPoint device) const;
    CSize VisibleModelSize() const;
    void ZoomToModelExtent(CSize extent, CPoint centre);
    // Told after every invalidation, scroll and zoom (the frame's reference window).
    std::function<void()> m_onViewChanged;
    // The client size of the last size change.
    CSize m_sizeClient{0, 0};

    // The design's stitches, built for the last stage and the editor.
    CDesignStitches* Stitches();
    // Traces the line image, or the region of it (image pixels), into figures after the
    // conversion dialog; the dialog's result.
    int TraceLineImageRegion(const CRect* region);

    // ---- the attribute setting window ----
    CSettingDlg* SettingWindow() const { return m_pSetting.get(); }
    // What the window's attribute page reads through while it is loaded; null when cleared.
    LineAttrRecord* m_pLineAttr = nullptr;
    SewAttrRecord* m_pRegionAttr = nullptr;
    void CloseSettingWindow();

    // ---- the stitch simulator (command 128) ----
    // The simulator's window while it runs modally over the last stage; null otherwise.
    class CTraceSimulatorDlg* SimulatorWindow() const { return m_pSimulator; }
    // The stitch preview's mapping: stitch tenths onto the scrolled client.
    void PrepareStitchDC(CDC* dc) const;
    // One stitch list per run of one thread colour.
    static std::vector<CSew> SplitByColour(const CSew& design);

    // 1 while the realistic preview replaces the plain one.
    int m_bRealistic = 0;
    // The realistic preview's options window beside it; null while closed.
    class CRealSimuOptDialog* RealisticOptionsWindow() const { return m_pOptions.get(); }
    // Before the options run modally: the sessions answer them.
    std::function<void(class CRealSimuOptDialog&)> m_onRealisticOptions;
    int m_bTraceRectVisible = 0;
    int m_nUnderlayLevel = 32845;
    // The program's copy of the underlay slider's position (0 off to 4 darkest).
    int m_nSliderPosition = 0;
    // Where the traced image lies under the figures (model units), kept by the trace and moved
    // by its placement.
    CFRect m_rcUnderlay = MakeFrame(0.0f, 0.0f, 0.0f, 0.0f);
    // The underlay's level, the ribbon sliders following it; the view repaints.
    void SetUnderlayLevel(int level);
    // The unit (0 millimetres, 1 inches) with the setting window following it; false when it did
    // not change or the program is busy.
    bool ChangeUnit(int unit);
    // The unit items checked by the unit: the current one checked, the other not (the ribbon's,
    // or those of the menu).
    void ApplyUnitChecks(CMenu* menu = nullptr);
    // The device rectangle the last cut repainted.
    CRect m_rcLastCutRepaint{0, 0, 0, 0};

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg LRESULT OnNewLineImage(WPARAM, LPARAM);
    afx_msg LRESULT OnPictureOpened(WPARAM, LPARAM);
    afx_msg LRESULT OnPastePicture(WPARAM, LPARAM);
    afx_msg LRESULT OnScanPicture(WPARAM, LPARAM);
    afx_msg LRESULT OnExtent(WPARAM, LPARAM);
    afx_msg LRESULT OnPreviewConversion(WPARAM, LPARAM);
    afx_msg LRESULT OnRealizePalette(WPARAM, LPARAM);
    afx_msg LRESULT OnTakeAdjustedPicture(WPARAM, LPARAM);
    afx_msg LRESULT OnRestorePicture(WPARAM, LPARAM);
    afx_msg LRESULT OnForgetConversion(WPARAM, LPARAM);
    afx_msg LRESULT OnWriteBlock(WPARAM, LPARAM);
    afx_msg void OnGridDialog();
    afx_msg void OnUpdateGridDialog(CCmdUI* ui);
    afx_msg void OnShowGrid();
    afx_msg void OnWithAxes();
    afx_msg void OnUpdateShowGrid(CCmdUI* ui);
    afx_msg void OnUpdateWithAxes(CCmdUI* ui);
    afx_msg void OnDesignPage();
    afx_msg void OnUpdateDesignPage(CCmdUI* ui);
    afx_msg void OnToLineImage();
    afx_msg void OnUpdateToLineImage(CCmdUI* ui);
    afx_msg void OnBackToPicture();
    afx_msg void OnUpdateBackToPicture(CCmdUI* ui);
    afx_msg void OnTraceFigures();
    afx_msg void OnUpdateTraceFigures(CCmdUI* ui);
    afx_msg void OnToSewAttributes();
    afx_msg void OnUpdateToSewAttributes(CCmdUI* ui);
    afx_msg void OnStitchPreview();
    afx_msg void OnUpdateStitchPreview(CCmdUI* ui);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSewingOrder();
    afx_msg void OnUpdateSewingOrder(CCmdUI* ui);
    afx_msg void OnRealistic();
    afx_msg void OnUpdateRealistic(CCmdUI* ui);
    afx_msg void OnRealisticOptions();
    afx_msg void OnUpdateRealisticOptions(CCmdUI* ui);
    afx_msg LRESULT OnCloseRealisticOptions(WPARAM keep, LPARAM);
    afx_msg void OnSendToEditor();
    afx_msg void OnUpdateSendToEditor(CCmdUI* ui);
    afx_msg void OnAttrSetting();
    afx_msg void OnUpdateAttrSetting(CCmdUI* ui);
    afx_msg LRESULT OnSettingPages(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOpenSetting(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLoadSetting(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSimulator();
    afx_msg void OnUpdateSimulator(CCmdUI* ui);
    afx_msg void OnFitLineImage();
    afx_msg void OnUpdateFitLineImage(CCmdUI* ui);
    // The figure tools of stages 5 to 7: the frame's choice, the double click, the keys, the focus.
    afx_msg LRESULT OnToolChosen(WPARAM tool, LPARAM);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnEditUndo();
    afx_msg void OnUpdateEditUndo(CCmdUI* ui);
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateEditRedo(CCmdUI* ui);
    afx_msg void OnEditCut();
    afx_msg void OnUpdateEditCut(CCmdUI* ui);
    afx_msg void OnEditDelete();
    afx_msg void OnUpdateEditDelete(CCmdUI* ui);
    afx_msg void OnImportOutlines();
    afx_msg void OnUpdateImportOutlines(CCmdUI* ui);
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateSelectAll(CCmdUI* ui);
    // Copy, duplicate and the two mirrors of the framed figures.
    afx_msg void OnFrameCommand(UINT id);
    afx_msg void OnUpdateFrameCommand(CCmdUI* ui);
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditPaste(CCmdUI* ui);
    afx_msg void OnSplitAtNode();
    afx_msg void OnUpdateSplitAtNode(CCmdUI* ui);
    afx_msg void OnRepaint();
    afx_msg void OnUpdateRepaint(CCmdUI* ui);
    // The scale and rotate menu button (3407): no action of its own.
    afx_msg void OnTransformMenu() {}
    afx_msg void OnUpdateTransformMenu(CCmdUI* ui);
    afx_msg void OnScaleDialog();
    afx_msg void OnRotateDialog();
    afx_msg void OnUnderlayLevel(UINT id);
    afx_msg void OnNextUnderlayLevel();
    afx_msg void OnUnderlaySlider();
    afx_msg void OnUpdateUnderlay(CCmdUI* ui);
    afx_msg void OnPlaceUnderlay();
    afx_msg void OnUpdatePlaceUnderlay(CCmdUI* ui);
    afx_msg void OnUnit(UINT id);
    afx_msg void OnUpdateUnit(CCmdUI* ui);
    afx_msg void OnGridSize();
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    DECLARE_MESSAGE_MAP()

private:
    friend class CForgeNumericHost;
    void Press(int mode, UINT flags, CPoint point);
    void Release(int mode, CPoint point);
    void StartStroke(int mode);
    void ContinueStroke(UINT flags, CPoint point);
    CRect BrushScreenRect(CPoint imagePixel) const;
    void PaintBrush(CPoint imagePixel);
    CPoint ToLogical(CPoint device) const;
    CRect ToDevice(const CRect& logical) const;
    CSize ClientSize() const;
    CSize LineImageSize() const;
    CSize PictureSize() const;
    CSize SheetExtent() const;
    void SetImageScrollSizes(CPoint origin, CSize image);
    void SetModelScrollSizes(BOOL centre);
    void StoreEngineView();
    void DrawImageStage(CDC* dc);
    void DrawLineImageStage(CDC* dc);
    void DrawFigureStage(CDC* dc, bool underlay, bool design = true);
    void DrawStitchStage(CDC* dc);
    bool HasSewnDesign();
    // The preview's stitches made under the progress window (nothing when they are cached).
    void BuildPreviewStitches();
    TraceViewInfo EngineView() const;
    // The marching outline of the current area or line: timer 2 steps it every 100 ms.
    void StartAntsTimer();
    void StopAntsTimer();
    // The selection changed: the old outline repainted away, the new one marching.
    void RestartAntsTimer();
    void DrawTraceRectFeedback(CDC* dc);
    void DrawBand(CDC* dc, const CRect& rect);
    void ShowToolCursor(bool pressed);
    void ShowEraseCursor();
    int Stage() const;
    int Tool() const;
    int Busy() const;

    ViewGeometry m_geometry;
    CRect m_rcImage{0, 0, 0, 0};
    CRect m_rcChanged{0, 0, 0, 0};
    CPoint m_ptPress{0, 0};
    CPoint m_ptLast{0, 0};
    CPoint m_ptAnchor{0, 0};
    int m_bConstrain = 0;
    int m_bLeftDown = 0;
    int m_bRightDown = 0;
    int m_nSavedTool = 0;
    int m_nInk = 0;
    int m_bBusyCursor = 0;
    bool m_bBand = false;
    CPoint m_ptScrollAtPress{0, 0};
    CPen m_dottedPen;
    IStitchPreview* m_pPreview = nullptr;
    std::unique_ptr<CDesignStitches> m_pStitches;
    COthc* m_pStitchEngine = nullptr;
    // The threads of the block being written for the editor; empty between writes.
    CEmbThreadColArray m_handOffColours;
    // The left-top corner of the extent last answered to the editor.
    CPoint m_ptExtentCorner{0, 0};
    bool m_bAntsTimer = false;
    // Creates the setting window over copies of the current attributes, the line part enabled
    // for the line tools and the region part for the region tool.
    bool CreateSettingWindow();
    void PointAttributesAtCopies();
    // A tool window of the view moved to where it first stands (CommandRules::ToolWindowPlace).
    void PlaceToolWindow(CWnd& window);
    class CSettingColourOwner;
    class CSettingAttrHost;
    std::unique_ptr<CSettingColourOwner> m_pSettingOwner;
    std::unique_ptr<CSettingDlg> m_pSetting;
    LineAttrRecord m_settingLine;
    SewAttrRecord m_settingRegion;
    BOOL m_bSettingLinePart = FALSE;
    BOOL m_bSettingRegionPart = FALSE;

    // ---- the figure tools (stages 5 to 7) ----
public:
    // 1 while a polyline is being drawn (the program is busy with 2 meanwhile).
    int PolylineActive() const { return m_bPolylineActive; }
    // The operation the last press started (a handle code or the engine's answer).
    int Operation() const { return m_nOperation; }
    // 1 after any edit of the figures.
    int m_bDesignModified = 0;
    // 1 while tool 21 places the frame of the traced image under the design.
    int m_bUnderlayPlacing = 0;
    // Before the context menu opens: the sessions read it, and may answer it.
    std::function<void(CMenu& menu)> m_onContextMenu;

private:
    bool InFigureStage() const;
    bool FigurePress(UINT flags, CPoint device);
    bool FigureMove(UINT flags, CPoint device);
    bool FigureRelease(UINT flags, CPoint device);
    bool FigureRightPress(UINT flags, CPoint device);
    bool FigureRightRelease(UINT flags, CPoint device);
    bool FigureCursor();
    void FigureKey(UINT key, UINT flags, bool down);
    void NudgeFigures(UINT key, int phase);
    void PickAttributesAt(UINT flags, CPoint point);
    void StartPolylineMode();
    void EndPolyline();
    // The points drawn become a line object, which the next tool takes up.
    void FinishPolyline();
    void EndStampMode();
    void FiguresModified(int lines);
    void RedrawChangedRect(const RECT& logical);
    void PrepareFigureDC(CDC& dc);
    void ShowNodeMessage();
    void ShowFigureCursor();
    CPoint OnAxis(CPoint point) const;
    int m_nOperation = 0;
    int m_nHoverHandle = 0;
    int m_bButtonPressed = 0;
    int m_bPolylineActive = 0;
    int m_bPointerLeft = 0;
    int m_bDoubleClicked = 0;
    int m_bDirectionDrag = 0;
    int m_bOverCurrentArea = 0;
    int m_bShiftFlag = 0;
    int m_bFigureCapture = 0;
    UINT m_nHeldArrowKey = 0;
    // The simulator's window, its host and the back buffer it draws into.
    class CSimulatorHost;
    class CTraceSimulatorDlg* m_pSimulator = nullptr;
    std::unique_ptr<CDC> m_pBackDC;
    std::unique_ptr<CBitmap> m_pBackBitmap;
    CBitmap* m_pBackOld = nullptr;
    // The trace's dialog, kept from a region pick to the trace of the dragged rectangle.
    std::unique_ptr<class CCvObjDlg> m_pConvert;
    bool CreateBackBuffer();
    void FreeBackBuffer();
    void DrawSimulatorStage(CDC* dc);
    // ---- the editing and settings commands ----
    bool StepHistory(bool back);
    bool CanStepHistory(bool back) const;
    bool CanCopyFigures() const;
    bool CanDelete() const;
    bool CanSplitAtNode() const;
    // Going back from the figures: Yes, No or Cancel to their discarding (Yes without asking
    // when nothing was edited); the windows on them closed and the design cleared, emptied too.
    int AskDiscardFigures();
    void DiscardFigures(bool empty);
    void BackToLineImage();
    // The picture back from its backup, which goes; false when it could not be read or taken.
    bool RestorePictureFromBackup();
    bool HasFigures() const;
    bool UnderlayAvailable() const;
    bool CanPlaceUnderlay() const;
    // Whether the traced image was drawn under the figures.
    bool DrawUnderlay(CDC* dc);
    // Placement ends: the frame goes with the next paint.
    void EndUnderlayPlacing();
public:
    // The traced image placed under the figures it gave (their bounds in model units).
    void PlaceUnderlay(const CRect& lines);
private:

    // ---- the stamp attribute window of tools 36 and 37 ----
public:
    CStpAttrDlg* StampWindow() const { return m_pStampDlg; }
    // Tells the window the unit changed.
    void StampWindowUnit();

private:
    // Opens the window for the tool (0 placing, 1 editing) or switches it to that mode.
    void OpenStampWindow(int mode);
    // Closes it; with save its data are taken first, and a refusal keeps it open (false).
    bool CloseStampWindow(bool save);
    void RefreshStampWindow();
    // Its controls are off while the stitch preview shows.
    void EnableStampWindow(BOOL enable);
    afx_msg LRESULT OnCloseStampWindow(WPARAM, LPARAM);
    CStpAttrDlg* m_pStampDlg = nullptr;
    std::unique_ptr<class CRealSimuOptDialog> m_pOptions;
    // The options dialog over the program's three realistic values.
    void PrepareRealisticOptions(CRealSimuOptDialog& dialog);
};
