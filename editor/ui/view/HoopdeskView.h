// CHoopdeskView: the one editing view of the editor's main window. A scroll view on the design
// document that paints the design page through an off-screen picture, maps design units to
// pixels, scrolls and zooms, hands every mouse message to the current tool, owns the selection
// and the point-edit state, and carries the edit operations that the tools, the frame and the
// panes call. It reaches the frame only through IViewFrame, which the frame installs.
#pragma once

#include "editor/model/attrrules/sewing/SewAttrSelection.h"
#include "editor/model/attrrules/text/TextAttrFormCore.h"
#include "editor/model/document/DocumentView.h"
#include "editor/model/document/StitchDataTypes.h"
#include "editor/model/document/WrkSheet.h"
#include "shared/image/EmbImage.h"
#include "editor/model/image/ImageWizardArea.h"
#include "editor/model/image/ImageWizardSettings.h"
#include "editor/ui/image/photo/HatchParams.h"
#include "photolines/lines/RotateLine.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/print/worksheet/PrintPage.h"
#include "editor/model/services/DesignServices.h"
#include "editor/model/services/EditingView.h"
#include "editor/model/services/SewOrderElement.h"
#include "editor/model/services/TextInputView.h"
#include "editor/ui/view/HoopdeskViewDocCommands.h"
#include "editor/ui/parts/ViewFrame.h"
#include "editor/ui/view/tools/EmbTool.h"
#include "editor/ui/view/tools/ToolView.h"

#include "geometry/AnchorPoints.h"
#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"
#include "stitch/patterns/StampInfo.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/collections/Array.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/collections/TypedLists.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/docview/ScrollView.h"
#include "platform/ui/dragdrop/OleDropTarget.h"

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>
#include <utility>

class CAge;
class CBitmapEx;
class CImagingControl;
class CCmdUI;
class CColData;
class CDC;
class CEditCmd;
class CEditMonogramDlg;
class CEditTextDlg;
class CEmbObj;
class CEmbPath;
class CEmbMText;
class CEmbPath;
class CEmbOne;
class CEmbText;
class CGroupObject;
class CHoopdeskDoc;
class CPhotoWizard;
class CPreviewView;
class CSnakes;
struct CPrintInfo;
struct tagQXRegion;
struct RegionRecord;

// The display unit of lengths: 0 millimetres, otherwise inch.
struct CSysUnit {
    int m_nUnit = 0;
    BOOL IsMetric() const { return m_nUnit == 0; }
};

struct APElement;
class CAPunchSetupAPunchDlg;
class CHoopdeskView : public CScrollView,
                      public IEditingView,
                      public IEditingSelection,
                      public IToolView,
                      public IPageView,
                      public IDocumentView,
                      public ITextInputView {
    DECLARE_DYNCREATE(CHoopdeskView)
public:
    // The view of the document template: the frame installs its seam afterwards (SetViewFrame).
    CHoopdeskView();
    // A view whose profile reads and frame calls go to the seam from the start (tests).
    explicit CHoopdeskView(IViewFrame& frame);
    ~CHoopdeskView() override;
    CHoopdeskView(const CHoopdeskView&) = delete;
    CHoopdeskView& operator=(const CHoopdeskView&) = delete;

    static constexpr const char* kSection = "Hoopdesk";
    // The top-left corner of the fixed square of design space the view shows (IToolView::kViewSpan).
    static constexpr int kViewOrigin = -5000;
    static constexpr int kMaskShapeCount = 16;

    // ---- The frame seam and the tools
    void SetViewFrame(IViewFrame* frame) { m_pFrame = frame ? frame : &m_NoFrame; }
    IViewFrame& Frame() const override { return *m_pFrame; }
    CScrollView& ViewWindow() override { return *this; }
    // ---- What the tools read and set of the view's state (IToolView)
    BOOL IsSnappingToGrid() const override { return m_bSnapGrid; }
    int GetGridInterval() const override { return m_nGridInterval; }
    CSewOrderList& SelectedStitchParts() override { return m_SelectPartList; }
    CDWordArray& SelectedPointIndexes() override { return m_SelectPointArray; }
    int GetEntryExitMarker() const override { return m_nEntryExitMarker; }
    void SetEntryExitMarker(int marker) override { m_nEntryExitMarker = marker; }
    const CStampInfo& GetCurrentStamp() const override { return m_CurStamp; }
    int GetCurrentStampIndex() const override { return m_nCurStamp; }
    BOOL IsBackgroundImageShown() const override { return m_Image.IsShown(); }
    CSnakes* GetEdgeSnapper() const override { return m_pSnakes; }
    CToolRegistry& Tools() const { return *m_pTools; }
    CHoopdeskDoc* GetHoopdeskDoc() const override;

    // ---- What the document's services read of the view (IDocumentView)
    const CObList& GetViewSelection() const override { return m_SelectList; }
    const CObList& GetPreviewSelection() const override { return m_PrintSelectList; }
    CEmbOne* GetStitchEditObject() const override;
    CEmbObj* GetPointEditTarget() const override { return m_pEditObj; }
    const CSewOrderList& GetSelectedStitchParts() const override { return m_SelectPartList; }
    BOOL IsShowingHooping() const override { return m_bShowHoopPositions; }
    BOOL IsShowingHoopPart() const override { return m_bShowPartialHoops; }
    BOOL IsPrintPreview() const override { return m_bPrinting && m_bPrintPreviewPage; }
    const CSewOrderList* GetViewOrderList() const override { return m_bUseFilmOrder ? m_pFilmOrderList : nullptr; }
    CStitchDrawOptions GetStitchDrawOptions(BOOL printing) const override;
    int GetSelectionFont(LOGFONT* font) const override;

    // ---- Lifecycle and settings
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    int GetClientInset(BOOL horizontal) const;
    void LoadGridSettings() override;
    void ApplyGridSettings();
    void SetGridSettings(BOOL showGrid, BOOL showGridAxes, BOOL snapGrid, int interval) override;
    void GetGridSettings(BOOL& showGrid, BOOL& showGridAxes, BOOL& snapGrid, int& interval) const override;
    void BuildMaskShapes();
    int GetDisplayMode() const override { return m_nDisplayMode; }
    void SetDisplayMode(int mode) override;
    int GetUnit() const override { return m_SysUnit.m_nUnit; }
    // The display-mode, realistic-view, thread-cut and grid commands with their updates.
    void OnDisplayMode(UINT id);
    void OnUpdateDisplayMode(CCmdUI* cmdUI);
    void OnRealisticViewOptions();
    void OnUpdateRealisticViewOptions(CCmdUI* cmdUI);
    void OnThreadCutMarks();
    void OnUpdateThreadCutMarks(CCmdUI* cmdUI);
    void OnShowGrid();
    void OnUpdateShowGrid(CCmdUI* cmdUI);
    void OnGridInterval();
    void OnShowGridAxes();
    void OnSnapGrid();
    void OnUpdateGridCommands(CCmdUI* cmdUI);
    // No punched outline or curve being drawn, no text input open, split mode off, no layout copy.
    BOOL IsDisplayChangeAllowed() const;

    // ---- Coordinates, zoom and scrolling
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void UpdateScrollSizes();
    void ScrollToCenter(CDC* dc, const CPoint& designPoint);
    void ScrollToCenter(CPoint designPoint) override;
    void LogicalToDeviceRect(CRect& rect) const override;
    void LogicalToDevicePoint(CPoint& point) const override;
    void DeviceToLogicalRect(CRect& rect) const override;
    // Both seams name the reverse conversion: in place (IDesignView) and by value (IEditingView);
    // an lvalue argument is ambiguous between them, so call MapDeviceToLogical for that.
    void DeviceToLogicalPoint(CPoint& point) const override;
    CPoint DeviceToLogicalPoint(CPoint device) const override;
    void MapDeviceToLogical(CPoint& point) const override;
    void DesignToImagePoint(CPoint& point) const override;
    void DesignToImagePoints(CArray<CPoint, CPoint>& points) const override;
    void ImageToDesignPoint(CPoint& point) const override;
    void ImageToDesignFPoints(CArray<CFPoint, CFPoint>& points) const override;
    int GetMinimumZoom() const override;
    CSize GetFitSize() const override { return m_sizeViewExt; }
    void SetFitSize(CSize size) override { m_sizeViewExt = size; }
    void GetViewZoom(int& horizontal, int& vertical) const override;
    CRect GetClientRectInDesign() const override;
    // The scale of the printed design for the page being printed.
    float ComputePrintScale(const CPrintInfo* info) const;

    // ---- Mouse input and tool switching
    void SetToolSelect() override;
    void SetToolPointEdit() override;
    void SetToolPointEditFromSelect() override;
    void SetToolEntryExit() override;
    void SetToolZoomIn() override;
    void SetToolZoomOut() override;
    void SetToolText() override;
    void SetToolSmallText() override;
    void SetToolMonogram() override;
    void SetToolRect() override;
    void SetToolCircle() override;
    void SetToolSpecialShape() override;
    void SetToolCurve() override;
    void SetToolPunch() override;
    void SetToolRuler() override;
    void SetToolSplit() override;
    void SetToolStampSet() override;
    void SetToolStampEdit() override;
    void SetToolLayoutCopy(int copyKind) override;
    void SetToolLayoutCopy() { SetToolLayoutCopy(0); }
    void SetToolPan() override;
    void OnToolChanged() override;
    BOOL IsDrawingInProgress() const;
    void ReleaseEdgeSnapper();
    BOOL IsLayoutCopyActive() const { return m_pTools->m_bLayoutCopyActive; }

    // ---- Selection and invalidation
    BOOL IsSelected(CEmbObj* object) const override;
    // Into the selection in document order; nothing for null, selected or unselectable objects.
    void AddToSelection(CEmbObj* object, BOOL pointEdit) override;
    // Only into an empty selection, in the array's order.
    void AddObjectsToSelection(const CObArray& objects) override;
    // The select tool's click: the one object, and the part when the object has several.
    void SelectSingleObject(const CSewOrderElement& element) override;
    BOOL IsPartSelected(const CSewOrderElement& element) const;
    void ClearSelectedParts() override;
    // Takes the linked partner (path text and path) out with the object.
    void RemoveFromSelection(CEmbObj* object) override;
    void ClearSelection() override;
    // Both seams name it (BOOL select, int mode: one signature).
    void SelectLinkedObjects(BOOL any) override;
    void ReplaceSelectedObject(CEmbObj* old, CEmbObj* replacement);
    // A selected object is in a group that no selected group holds, at any depth.
    BOOL SelectionSplitsGroup() const override;
    // The select tool's rubber band, in device pixels.
    void SelectObjectsInRect(CRect rect) override;
    // The object alone with its linked partners, or the outermost group it belongs to.
    void SelectObjectOrGroup(CEmbObj* object) override;
    BOOL IsInSewingOrderSelection(CEmbObj* object) const;
    void ClearSewingOrderSelection();
    CObList& GetSelection() override { return m_SelectList; }
    CObList& GetSelectedGroups() override { return m_SelectGroupList; }
    // The point-edit target's selected points, kept ascending.
    void SelectPoint(int index, BOOL clearCurrent) override;
    void SelectPoints(const CDWordArray& indexes, BOOL clearCurrent) override;
    BOOL IsPointSelected(int index) const override;
    BOOL FindSelectedPoint(int index, INT_PTR& position) const override;
    void GetSelectedPoints(CDWordArray& indexes) const override;
    void ClearSelectedPoints() override;
    void GetSelectedStitchPointsRect(CRect& rect);
    // Outside display mode 0 the whole client area; never erased.
    void InvalidateViewRect(BOOL referenceWindow, const RECT* rect) override;
    void InvalidateAll() override;
    void InvalidateObject(CEmbObj* object) override;
    // FALSE, rect untouched, when the selection frame is empty.
    BOOL GetSelectionDeviceRect(CRect& rect) override;
    CRect GetSelectionDeviceRect() const override;
    void InvalidateSelection(BOOL referenceWindow) override;
    // The frame's and the panes' call: with the reference window.
    void InvalidateSelection() override;
    void InvalidateStamp() override;
    void InvalidatePoint(int index);
    void InvalidateEditedPoints(BOOL unite) override;
    // The handles' margin: 4 pixels, at least 5 design units, in pixels.
    CSize GetHandleMargin() const;
    void UpdateSewingOrderWindow(BOOL keep, BOOL second) override;
    void ResetPartHighlight(BOOL useFilmOrder);
    void RefreshThreadColorTab() override;
    void SetSplitMode(BOOL split) override;
    // The stamp tools' edits of the first selected object's stamps, each one undo step.
    void SetStampOnSelection(const CStampInfo& stamp) override;
    void DeleteCurrentStamp();
    void ChangeCurrentStamp(const CStampInfo& wanted) override;
    void MoveCurrentStamp(int dx, int dy, BOOL merge) override;
    void ChangeCurrentStampParams(int dx, int dy, int dWidth, int dHeight, int dAngle) override;

    // ---- Selection queries
    // Object kinds; the stamp tools answer FALSE where the table of the ribbon says so.
    BOOL SelectionIsAllStitchObjects() const;
    BOOL SelectionIsAllPaths() const override;
    BOOL SelectionIsAllClosedPaths() const override;
    BOOL SelectionSupportsRegionColor2() const;
    BOOL SelectionIsAllPunch() const override;
    BOOL SelectionHasLineKind(int kind) const;
    // These three are TRUE for an empty selection.
    BOOL SelectionHasRegionKind(int kind) const;
    BOOL SelectionHasAnyRegionKind(int kind1, int kind2, int kind3) const;
    BOOL SelectionHasPunchKind(int kind) const;
    // Texts, or in letter mode (a text as the point-edit target) its selected letters.
    BOOL SelectionTextHasLineKind(int kind) const;
    BOOL SelectionTextHasRegionKind(int kind) const;
    BOOL SelectionTextLineSewOn() const;
    BOOL SelectionTextRegionSewOn() const;
    BOOL SelectionIsAllText() const;
    BOOL SelectionIsAllPlainText() const override;
    BOOL SelectionIsAllNonMonogramText() const;
    BOOL SelectionIsAllMonogram() const override;
    BOOL SelectionIsAllPathOrShapeText() const override;
    // Every letter concerned is TrueType or of the built-in and monogram fonts that stitch alike.
    BOOL SelectionUsesStandardFonts() const override;
    BOOL SelectionIsAllConvertibleText() const;
    BOOL SelectionIsAllNText() const;
    BOOL SelectionTextsHaveSewnLetters() const;
    BOOL SelectionHasNoSpecialText() const;
    BOOL SelectionHasPathTextFit4() const;
    BOOL SelectionHasPathTextFit3() const;
    // One object selected with the select tool.
    BOOL SelectionIsOneTextWithoutEnvelope() const override;
    BOOL SelectionIsOneShapeText() const override;
    BOOL SelectionIsOneMonogram() const override;
    BOOL CanFitTextToPath() const;
    BOOL CanFitNTextToPath() const;
    // Every selected object a deformed text of one kind, which kind takes.
    BOOL GetSelectionDeformKind(int& kind) const;
    BOOL SelectionIsOneGroup() const;
    BOOL SelectionInOneGroup(CEmbObj* object) const override;
    // An outline in a doughnut counts as the doughnut's root, a text on a path as its path's.
    BOOL SelectionHasOneAlignUnit() const;
    void GetAlignUnitRect(CRect& rect, CEmbObj* object) const;
    BOOL SelectionUsesOneTrueTypeFont() const;
    BOOL SelectionEdgeHasLineSew() const;
    // The codes of the one selected text's letters, monogram letters mapped back.
    void GetSelectedTextLetters(CWordArray& codes) const;
    // Part kind 0 regions, 1 lines: the texts concerned can sew them as one.
    BOOL SelectionTextPartsContiguous(int partKind) const;
    BOOL SelectionHasEnvelopeText() const override;
    BOOL SelectionHasFramedModeText() const;
    BOOL SelectionHasLineStarts() const;
    BOOL SelectionHasCutLine() const override;
    BOOL SelectionIsAllValidClosedPaths() const;
    // The chart that holds every colour of the selection's region (part 0) or line (1): the
    // current chart, then the user charts, then the system charts; -1 when none does.
    int FindChartForSelectionColors(int part) const;
    int FindChartForSelectionColors(const CColData& colors, int part) const;
    BOOL ChartHoldsSelectionColors(const CColData& colors, int chart, int part) const;
    // The object's group frame while the mouse is over it; null takes the highlight away.
    void InvalidateGroupFrame(CEmbObj* object) override;
    // The select tool's edits of deformed texts and texts on paths, one undo step each.
    void SetSelectionDeformRate(float rate) override;
    void SetSelectionDeformArcRotation(float angle) override;
    void MoveTextAlongPath(float change) override;

    // ---- Common attributes and attribute sets
    // Getters of outline, punched and stitch-data objects: the common value of the selected
    // objects of the class, read from the last in sewing order; FALSE at the first that differs
    // (the value then the later one's). Other classes are passed over; with none of the class
    // the answer is TRUE and the value untouched.
    BOOL GetSelectionPathLineSew(BOOL& on) const override;
    BOOL GetSelectionPathLineKind(int& kind) const override;
    BOOL GetSelectionPathLineColor(int& color) const;
    BOOL GetSelectionPathRegionSew(BOOL& on) const override;
    BOOL GetSelectionPathRegionKind(int& kind) const override;
    BOOL GetSelectionPathRegionColor(int& color) const;
    // Gradation with the second colour; FALSE at once when the first outline met cannot take a
    // second colour (region kinds other than satin, fill and programmable fill).
    BOOL GetSelectionPathRegionTwoColor(BOOL& twoColors) const override;
    BOOL GetSelectionPathRegionColor2(int& color) const override;
    BOOL GetSelectionPunchKind(int& kind) const override;
    BOOL GetSelectionPunchColor(int& color) const;
    // The parts picked in a stitch-data object, else every part of the selected ones.
    BOOL GetSelectionStitchColor(int& color) const;
    // Setters, each one undo step over the selected objects of the class; the kinds go to the
    // parts selected in the sewing-order window instead when it has any.
    void SetSelectionLineSew(BOOL on) override;
    void SetSelectionLineKind(int kind) override;
    void SetSelectionLineColor(int color);
    void SetSelectionRegionSew(BOOL on) override;
    void SetSelectionRegionKind(int kind) override;
    void SetSelectionRegionColor(int color);
    void SetSelectionRegionColor2(int color);
    void SetSelectionPunchKind(int kind) override;
    void SetSelectionPunchColor(int color);
    void SetSelectionStitchColor(int color);
    // The point-edit target's circle shape; angles that break its doughnut beep and empty the
    // selected points.
    void SetCircleShape(int kind, float start, float end) override;
    // Texts (every text class), monograms and small texts (small texts and texts on paths made
    // from one). In letter mode the selected letters of the point-edit target stand for the
    // selection. Getters: FALSE for an empty selection, another class, or letters that differ.
    void SetSelectionTextLineColor(int color);
    void SetSelectionMonogramLineColor(int color);
    void SetSelectionTextRegionColor(int color);
    void SetSelectionSmallTextColor(int color);
    void SetSelectionMonogramRegionColor(int color);
    void SetSelectionTextLineSew(BOOL on);
    void SetSelectionMonogramLineSew(BOOL on);
    void SetSelectionTextRegionSew(BOOL on);
    void SetSelectionMonogramRegionSew(BOOL on);
    void SetSelectionTextRegionKind(int kind);
    void SetSelectionMonogramRegionKind(int kind);
    void SetSelectionTextLineKind(int kind);
    // Font id -1 takes the face. A TrueType change shows its progress over twice the letters
    // and stops after the command whose glyph could not be made.
    void SetSelectionTextFont(int font, const LOGFONT* face);
    void SetSelectionSmallTextFont(int font, const LOGFONT* face);
    void SetSelectionMonogramFont(int font, const LOGFONT* face);
    // Design units; a monogram is scaled about its base point instead.
    void SetSelectionLetterHeight(int height);
    BOOL GetSelectionTextRegionColor(int& color) const;
    BOOL GetSelectionPathTextRegionColor(int& color) const;
    BOOL GetSelectionMonogramRegionColor(int& color) const;
    BOOL GetSelectionTextLineColor(int& color) const;
    BOOL GetSelectionMonogramLineColor(int& color) const;
    BOOL GetSelectionTextRegionKind(int& kind) const;
    BOOL GetSelectionMonogramRegionKind(int& kind) const;
    BOOL GetSelectionTextLineKind(int& kind) const;
    BOOL GetSelectionMonogramLineKind(int& kind) const;
    BOOL GetSelectionTextLineSew(BOOL& on) const;
    BOOL GetSelectionMonogramLineSew(BOOL& on) const;
    BOOL GetSelectionTextRegionSew(BOOL& on) const;
    BOOL GetSelectionMonogramRegionSew(BOOL& on) const;
    BOOL GetSelectionTextHeight(int& height) const;
    // The face receives each object's face in turn.
    BOOL GetSelectionTextFont(int& font, LOGFONT& face) const;
    BOOL GetSelectionSmallTextFont(int& font, LOGFONT& face) const;
    BOOL GetSelectionMonogramFont(int& font, LOGFONT& face) const;
    // The small-text font box: the smallest id, mixed when the ids straddle the fonts 303, 304
    // and 311 and the others.
    BOOL GetSelectionSmallTextFontId(int& font, BOOL& mixed) const;
    BOOL GetSewOrderSelectionSmallTextFontId(int& font, BOOL& mixed) const;
    // The ribbon's and the colour buttons' forms of the above.
    BOOL GetSelectionTextSew(BOOL monogram, BOOL region, BOOL& on) const override;
    void SetSelectionTextSew(BOOL monogram, BOOL region, BOOL on) override;
    BOOL GetSelectionTextFont(BOOL monogram, int& font, LOGFONT& face) const override;
    BOOL GetSelectionSmallTextFont(int& font) const override;
    BOOL GetSelectionTextKind(BOOL monogram, BOOL region, int& kind) const override;
    BOOL GetSelectionTextSize(int& size) const override;
    void SetSelectionTextKind(BOOL monogram, BOOL region, int kind) override;
    // Font kind 0 texts, 1 small texts, 2 monograms; a TrueType font takes the document's face.
    void SetSelectionFont(int fontKind, int font) override;
    void SetSelectionTextSize(int size) override;
    BOOL GetSelectionColor(EColorPart part, int& color) const override;
    void GetSelectionColors(EColorPart part, std::vector<int>& colors) const override;
    void SetSelectionColor(EColorPart part, int color, BOOL second) override;
    // The whole sewing-attribute sets of the sewing-attribute pane: one undo step with one
    // attribute command per selected object of the class (the selected letters in letter mode);
    // the readers mark a value defined when every selected object of the class agrees.
    void ApplySewAttrsToPaths(const SewAttrPathPairs& pairs);
    void ApplySewAttrsToPunch(const SewAttrPunchPairs& pairs);
    void ApplySewAttrsToTexts(const SewAttrTextPairs& pairs);
    void GetSelectionPathSewAttrs(SewAttrPathCommon& common) const;
    void GetSelectionPunchSewAttrs(SewAttrPunchCommon& common) const;
    void GetSelectionTextSewAttrs(SewAttrTextCommon& common) const;
    // The pane's seam onto this view.
    ISewAttrSelection& GetSewAttrSelection();
    // The sewing-order window's letters: one text's listed letters joined to what the selection
    // has in common (first: the first letter read), and one command giving them the pane's values.
    static void AddLettersToCommon(const CEmbText& text, const CDWordArray& letters, SewAttrTextCommon& common,
                                   bool first);
    static CEditCmd* MakeLettersSewAttrCommand(CEmbText* text, const CDWordArray& letters, const SewAttrTextPairs& pairs);

    // ---- Text operations
    // The dialogs' new letters for every selected text (each text its own copies), or for the
    // monogram.
    void EditTextContents(const CLetterList& letters, const CLineStarts& lineStarts) override;
    void EditMonogramContents(CEmbMText* monogram, CLetterList letters, const CLineStarts& lineStarts) override;
    // The text attribute pane's layout, deformation and name-drop values, one step; a turn of the
    // letters turns their tile fills along. The reader answers FALSE when it read no text.
    void ApplyTextAttrs(const TextAttrApplication& values);
    BOOL GetSelectionTextAttrs(TextAttrReading& values) const;
    // The point-edit tool's letter drags on the selected letters of the target.
    void AddLetterShiftY(float distance) override;
    void AddLetterShiftX(float distance) override;
    void AddLetterAngle(float delta) override;
    void AddLetterHeight(float delta) override;
    // The height handle of deformed texts, design units.
    void SetSelectionTextHeight(float height) override;

    // ---- Drawing
    void OnDraw(CDC* dc) override;
    void MarkPictureStale() override { m_bRedraw = TRUE; }
    // A message box of one of the editor's strings, posted by a paint to be shown after it.
    static constexpr UINT kMsgShowPostedMessage = WM_APP + 43;
    LRESULT OnShowPostedMessage(WPARAM stringID, LPARAM);
    void NoteOffscreenFailure();
    // A new off-screen picture of the size in place of the old one; FALSE, the old one kept,
    // when it cannot be made.
    BOOL MakeOffscreenPicture(CDC* dc, int width, int height);
    // The bitmap of a new off-screen picture, compatible with the paint's context.
    virtual BOOL CreateOffscreenBitmap(CBitmap& bitmap, CDC* dc, int width, int height);
    void DrawBackgroundImage(CDC* dc);
    void DrawGrid(CDC* target);
    // Where the grid is drawn: every step-th interval from the first line (design units), so
    // that a line runs through the page centre and no two lines are closer than 5 pixels.
    struct CGridLayout {
        int step = 1;
        CPoint first;
        int columns = 0;
        int rows = 0;
    };
    CGridLayout GetGridLayout() const;
    // The printed area box with its centre cross, or the hoop mark (design units).
    void DrawHoopOutline(CDC* dc, CRect area, BOOL hoopMark);
    // The bitmap with its top-left corner at the device point, its transparent colour unpainted.
    static void DrawControlPoints(CDC* target, CBitmap* bitmap, int x, int y, COLORREF transparent);
    // Whether the paint shows the thread-cut marks; the marks are ListThreadCutMarks'.
    BOOL ShowsThreadCutMarks(CDC* dc) const;
    void DrawThreadCutMarks(CDC* dc);
    // The page layers of the picture: page and hoop, image, grid, hoop frames.
    void DrawPageLayers(CDC* target);
    // The mapping the off-screen picture was drawn with; not valid when the picture is not the
    // design's (none yet, the simulation's).
    struct CPictureMapping {
        BOOL valid = FALSE;
        CPoint windowOrg, viewportOrg;
        CSize windowExt, viewportExt;
    };
    static CPictureMapping PictureMappingOf(CDC* dc);
    // After a scroll of the picture's zoom: the picture moved by the scroll and what came into
    // sight drawn, clipped to it. FALSE when the picture cannot be moved (another zoom, another
    // size, a scroll by the whole window) and is to be drawn whole.
    BOOL ShiftOffscreenPicture(const CRect& client);
    // The outlines of the selection shown while it is moved, scaled, rotated or copied.
    void DrawMovedSelectionOutline(int dx, int dy) override;
    void DrawRotatedSelectionOutline(float angle, int cx, int cy) override;
    void DrawScaledSelectionOutline(float sx, float sy, int cx, int cy) override;
    void DrawTransformedSelectionOutline(int dx, int dy, int cx, int cy, float angle, float sx, float sy) override;
    void DrawNameDropFrames(CDC* dc, const CObList& texts, BOOL flag);
    void ConvertOutlinesToDevice(std::vector<CPolylineBufI>& outlines) const;

    // ---- Selection frame and handles
    // Design rectangles of the selection: (0, 0, 0, 0) for none, the image's when it is the
    // selection.
    CRect GetSelectionOutlineRect() const override;
    CRect GetSelectionFrameRect() const override;
    CRect GetSelectionRotationRect() const;
    BOOL GetTextFrameRect(CEmbObj* object, CRect* rect) override;
    BOOL GetTextEnvelopeRect(CEmbObj* object, CRect* rect);
    CRect GetAllObjectsBoundRect() const override;
    int GetSelectionMaxLineWidth() const override;
    // With all: every selected object is a stitch-data object (TRUE for none); else any is.
    BOOL SelectionHasStitchObjects(BOOL all) const;
    BOOL SelectionHasStitchObjects() const override;
    BOOL CanScaleSelection() const override;
    // Handle codes (SelectionHandle): 0 none, 1 move, 2 to 9 the corners and sides clockwise
    // from the top-left, 10 the rotation handle.
    int HitTestHandles(CPoint devicePoint) override;
    // The cursor of a code: a resource id of the editor, a system cursor's id, 0 for none.
    UINT GetHandleCursorId(int code, BOOL ctrl) const;
    HCURSOR GetHandleCursor(int code, BOOL ctrl) const override;
    int HitTestStampHandles(CPoint devicePoint) override;
    UINT GetStampHandleCursorId(int code) const;
    HCURSOR GetStampHandleCursor(int code) const override;
    // Painted after the design, on the screen only.
    void DrawHandle(CDC* dc, CDC* clientDC, int x, int y, int style);
    void DrawRotationHandle(CDC* dc, CDC* clientDC, int x, int y);
    void DrawSelectionHandles(CDC* dc);
    void DrawDeformTextHandles(CDC* dc);
    void DrawStampHandles(CDC* dc, CDC* clientDC);
    void DrawGroupFrames(CDC* dc);
    void DrawSelectedStitchPartsFrame(CDC* dc);
    void DrawPointEditMarkers(CDC* dc);
    // The outermost groups of the highlighted object and of the selected objects, each once.
    std::vector<CGroupObject*> GetFramedGroups() const;
    // The stitches of the stitch-data parts selected in the sewing-order window; FALSE for none.
    BOOL GetSelectedStitchPartsRect(CRect& rect) const;
    void ShowSizeInStatusBar(const CRect& designRect) override;
    void ShowAngleInStatusBar(float angle) override;
    void ShowDistanceInStatusBar(int x1, int y1, int x2, int y2) override;

    // ---- Timers and highlight
    void OnTimer(UINT_PTR id);
    void StepHighlightAnimation(int dash, BOOL reverse, int timerId);
    void DrawPartHighlight();
    int GetHighlightInterval() const;
    void StartPartHighlight(const CObList& items);
    void InvalidateHighlightedParts(const CObList& items);
    // The frame of a highlighted item (a CSew part, a design object or a letter), design units.
    CRect GetHighlightFrameRect(CObject* item) const;
    void InvalidateHighlightFrame(CObject* item);
    // Whether pixel index of a frame is red (else white) at the phase, in runs of dash pixels.
    static BOOL IsAntRed(int index, int phase, int dash, BOOL reverse);
    static void RasterizePolyline(std::vector<CPoint>& pixels, const CPoint* points, int count);
    static void RasterizeSegment(std::vector<CPoint>& pixels, CPoint from, CPoint to);

    // ---- Edit steps
    // Every edit that builds its own step ends here: an empty step is dropped; otherwise the
    // entry and exit optimisation runs on it (unless optimise is FALSE) and the undo store takes
    // it, the first part of a gesture with gestureStart. TRUE when the step was pushed. With
    // keepFrames the sewing-order window keeps its open frames and scroll position.
    BOOL PushEditStep(std::unique_ptr<CAge> step, BOOL optimise = TRUE, BOOL gestureStart = FALSE,
                      BOOL keepFrames = FALSE);
    // Applies the command to the document as its class does and appends it to the step.
    void RunEditCommand(CAge& step, CEditCmd* command);
    // With the design's option on, pairs consecutive present parts of one colour (one of them an
    // outline) and moves their exit and entry together; commands go into the step, or are
    // applied and discarded with no step (a previewed order).
    void OptimizeEntryExitPoints(CAge* step) override;
    void OptimizeEntryExitPointsNow();
    static BOOL CanOptimizeBetween(CEmbObj* first, int firstPart, CEmbObj* second, int secondPart);
    void AddNewObject(CEmbObj* object) override;
    // The selection's objects and the selected groups as new, with an optional complete new
    // sewing order; one step.
    void AddNewObjects(const CSewOrderList* newOrder) override;
    void AppendNewObjectCommands(CAge& step, const CSewOrderList* newOrder) override;
    // Deletes the selected objects (the selected groups dissolved first); with no step as its
    // own step. The selection list is the caller's to clear.
    void DeleteObjects(CAge* step) override;
    // Ungroups the groups the selected objects belong to, deletes the objects and regroups what
    // is left of each group.
    void AppendDeleteSelectionCommands(CAge& step);

    // ---- Point-edit commands
    // Each is one step on the point-edit target; a refused edit beeps and empties the selected
    // points. A move with merge extends the newest step instead (a nudge repeating while the key
    // is held).
    void MoveSelectedPoints(int dx, int dy, BOOL merge) override;
    void MovePunchPoints(int dx, int dy, BOOL merge) override;
    void MoveStitchPoints(int dx, int dy, BOOL merge) override;
    void DeleteSelectedPoints();
    void DeleteSelectedPunchPoints();
    void DeleteSelectedStitchPoints();
    void AddPoint(const CAnchorPoint& anchor, const CAnchorPoint& previous, const CAnchorPoint& next, int index) override;
    void AddPunchPoint(const CDWordArray& indexes, const std::array<CAnchorPoint, 3>* first,
                       const std::array<CAnchorPoint, 3>* second) override;
    void AddStitchPoint(const CPoint& point, int index) override;
    void InsertFeedSegment(const CPoint& point, int index) override;
    void ToStraightLine();
    void ToCurvedLine();
    void ToSmoothPoint();
    void ToSymmetryPoint();
    void ToCuspPoint();
    void ToStraightPunchLine();
    void ToCurvedPunchLine();
    void ToSmoothPunchPoint();
    void ToSymmetryPunchPoint();
    void ToCuspPunchPoint();
    void MoveControlPoint(const CAnchorPoint& anchor) override;
    // handleSide 1 the first control point, 0 the second.
    void MovePunchControlPoint(const CAnchorPoint& anchor, int handleSide) override;
    // which: 0 line entry, 1 line exit, 2 region entry, 3 region exit.
    void SetEntryExitPosition(int which, int segment, float parameter) override;
    void MoveSewAttrBasePoint(int x, int y) override;
    // kind: 1 straight, 2 curve, 6 smooth, 7 symmetric, 8 cusp.
    BOOL CanConvertSelectedPoints(int kind);
    static BOOL IsPointConvertible(int kind, int flags);

    // ---- Move, align, scale and rotate
    // Each edit is one undo step over the selection in sewing order; an empty step is dropped.
    void MoveSelectionBy(int dx, int dy) override;
    // With merge the offset joins the step that the same gesture's first part pushed; without
    // such a step the move is a step of its own.
    void MoveSelectionByDrag(int dx, int dy, BOOL merge);
    // A copy of the selection offset by the drag (the document's duplicate).
    void CopySelectionBy(int dx, int dy) override;
    // Modes: 0 left, 1 horizontal centre, 2 right, 3 top, 4 vertical centre, 5 bottom.
    void AlignSelection(int mode);
    void GroupSelection(CGroupObject* group, CObList* members, CObList* subGroups);
    // The top-level groups of the list are dissolved and leave it.
    void UngroupSelection(CObList* groups);
    // The factors and fixed point of a handle drag to the normalised rectangle; a frame extent of
    // 0 gives the factor 1.0.
    void GetDragScale(int handle, int px, int py, int l, int t, int r, int b, CPoint& fixed, float& sx, float& sy,
                      BOOL fromCentre) override;
    // About the frame's centre. A factor of 0 or one that is not finite is refused with a beep.
    BOOL ScaleSelection(float sx, float sy, BOOL keepDensity);
    BOOL SelectionAllowsSizeFitting() const;
    void ScaleSelectionToRect(int l, int t, int r, int b, int ax, int ay, float sx, float sy, int handle,
                              BOOL keepDensity) override;
    // The numeric size dialog's preview: the commands run and go to the caller's list, no step.
    BOOL SetSelectionSize(float sx, float sy, CObList* commands, BOOL keepDensity);
    void GetHandleAnchor(int handle, int px, int py, CPoint& centre, float& angle, BOOL snap) override;
    void RotateSelection(int cx, int cy, float angle) override;
    BOOL RotateSelectionNoUndo(int cx, int cy, float angle);
    void OpenCloseSelection(BOOL open);
    void SetSelectionRoundRectRadius(int radius);
    // FALSE, radius -1, when the rectangles differ or none is selected.
    BOOL GetSelectionRoundRectRadius(int& radius) const;

    // ---- Keyboard
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    // repeat: the key's auto-repeat (it was already down).
    void NudgeSelection(UINT key, BOOL repeat);
    void NudgeImage(UINT key);
    void NudgeStamp(UINT key, BOOL repeat);
    void NudgePoints(UINT key, BOOL repeat);
    void StepPointSelection(UINT key);
    void ExtendPointSelection(UINT key);
    void JumpInColorBlock(BOOL toStart);
    void JumpToObjectEnd(BOOL toStart);
    // The grid lines pass through the page centre.
    CPoint SnapPointToGrid(CPoint point) const;
    // The arrow step of objects and outline points (stitch points with stitchPoints).
    int GetNudgeStep(BOOL stitchPoints) const;
    // Whether a nudge joins the newest step: only a repeat of the key whose own first press
    // pushed that step, while it is the newest.
    BOOL NudgeMerge(UINT key, BOOL repeat) const;
    // After a nudge: a press that pushed a step lets its repeats join it.
    void NudgeMoved(UINT key, BOOL merged, const CAge* newestBefore);
    // One byte per edit point while Shift extends the point selection: 0 not selected, 1 selected
    // before, 2 the anchor, 3 added forwards, 4 added backwards.
    CByteArray m_PointMarkArray;
    // The arrow key held down and the step its first press pushed; 0 and null when none.
    UINT m_nNudgeKey = 0;
    const CAge* m_pNudgeStep = nullptr;

    // ---- View commands
    // Every selectable object and every group, in the design's order.
    void OnSelectAll();
    void OnUpdateSelectAll(CCmdUI* cmdUI);
    // By the tool: the next (previous) item of the design's top-level order, colour block of the
    // point-edit target, or stamp of the stamp tool's object, wrapping at the ends.
    void OnSelectNext();
    void OnSelectPrevious();
    // Every group whose members are all selected becomes selected as its top-most group.
    void ExpandSelectionToGroups();
    // 0 millimetre, 1 inch; nothing changes while the stamp dialog refuses its input.
    void SetSystemUnit(int unit);
    void OnUnitMillimetre() { SetSystemUnit(0); }
    void OnUnitInch() { SetSystemUnit(1); }
    void OnToggleSewingOrderPane();
    void OnUpdateSewingOrderPane(CCmdUI* cmdUI);
    void OnDesignProperty();
    // Enabled while no drawing, text input, split mode or layout copy is going on.
    void OnUpdateViewIdle(CCmdUI* cmdUI);
    void RunNameDrop();
    void OnUpdateNameDrop(CCmdUI* cmdUI);
    // Hands the simulator its play list, objects and flags; explicit from its play button. FALSE
    // when the stitches cannot be made.
    BOOL SetUpStitchSimulation(BOOL explicitCall) override;
    // One play-list entry per run of one thread colour of each stitch list, and for each list
    // the index of its first entry.
    static void SplitSewsByColor(std::vector<CSew>& list, std::vector<int>& partStarts, const CSewArray& sews);
    BOOL AreTwoOrMoreSelected(const CObList& list) const;
    // The first item of the selection's top-level order.
    CEmbObj* GetFirstSelectedInOrder() const;
    // Each top-level group stands for by its member first in the reference list, every object
    // without a group for itself; merged in the reference list's order.
    static void BuildTopLevelOrder(const CObList& reference, const CObList& groups, CObList& out);
    static void InsertInListOrder(CObList& out, CObject* item, const CObList& reference);
    static BOOL IsBeforeInList(const CObject* a, const CObject* b, const CObList& reference);

    // ---- Text on a path
    // Each one undo step: the text (the last ordinary text selected) fitted to the last selected
    // outline; the fit of every selected text on a path; every selected text released.
    void FitTextToPath(int alignment, int verticalPosition, int orientation, int reverse);
    void FitTextToPathAttr(int alignment, int verticalPosition, int orientation, int reverse) override;
    void ReleaseTextFromPath();
    // The settings of the selected text on a path last in sewing order; nothing written without.
    void GetPathTextFitAttributes(int* alignment, int* verticalPosition, int* orientation, int* reverse) const;

    // ---- The pending operations of the other topics (HoopdeskViewPending.cpp)
    void SkipNextHighlightTick() override;
    int GetSelectionCount() const override;
    BOOL IsSingleStitchObjectSelected() const override;
    BOOL DesignHasStitchObject() const override;
    BOOL DesignHasStampableObject() const override;
    int GetDesignObjectCount() const override;
    void AddLastObjectToSelection(BOOL edit) override;
    void DrawSelectionOutline(BOOL draw) override;
    BOOL IsSplitMode() const override { return m_bSplitMode; }
    BOOL IsTextInputOpen() const override { return m_pEditTextDlg || m_pEditMonogramDlg; }
    BOOL IsHighlightTimerRunning() const override { return m_bHighlightTimer; }
    void StopHighlightTimer() override;
    void ResetStamp() override;
    void ShowSewingOrderStrip(int showState) override;
    void ResetUsableThreadFlags() override;
    void ImageToStitch(int wizardType) override;
    void NewFromTemplate() override;
    CRect GetSelectedPartsRect() const override;
    BOOL CanOpenCloseSelection() const override;
    BOOL SelectionIsAllRects() const override;
    BOOL SelectionIsAllCircles() const override;
    BOOL GetSelectionOpenState(int& state) const override;
    void SetSelectionOpen(BOOL open) override;
    BOOL RemoveInvalidRegions(BOOL stopAtFirst) override;
    void SetFocusToView() override;
    BOOL GetSelectionCornerRadius(int& radius) const override;
    void SetSelectionCornerRadius(int radius) override;
    void InvalidateView() override;
    void DrawMarkBitmap(UINT bitmapID, int x, int y) override;
    CEmbObj* GetFirstSelected() const override;
    CEmbObj* GetStampEditTarget() const override;
    void SetCurrentStamp(const CStampInfo& stamp, int index) override;
    void StopStampAnimation() override;
    void StartStampAnimation() override;
    void ClearHighlightedObject() override { m_pHotGroupObj = nullptr; }
    void RefreshStampDialog() override;
    std::unique_ptr<CDC> GetClientDC() override;
    void ResetOutlineToSelection() override;
    void LoadImageIntoEdgeSnapper();
    void ReleaseOffscreenPicture();
    void RefreshSewingOrderWindow();
    BOOL IsBackgroundImageSelected() const;
    void MoveBackgroundImage(float dx, float dy) override;
    void ScaleBackgroundImage(float fixedX, float fixedY, float sx, float sy) override;

    // ---- Stitch point rectangle (HoopdeskViewStitchRect.cpp)
    // The box in design units of the selected stitch points of a stitch-object target; empty
    // for any other target or no selected point.
    void GetSelectedStitchRect(CRect& rect) override;
    // ---- Layout copy (HoopdeskViewLayoutCopy.cpp)
    // The ribbon's copy kind and gap handed to this view's layout copy tool, which redraws a ring
    // it shows at once.
    void SetLayoutCopyKind(BYTE kind);
    void SetLayoutCopyValue(int value);
    // The centre of the union of the selected objects' bound rectangles (design units, halves
    // truncated toward zero); the origin for an empty selection.
    CPoint GetSelectionBoundCenter() const override;
    // ---- Stitch to blocks (HoopdeskViewStitchBlocks.cpp; the replacement is ReplaceWithBlocks)

    // ---- Applique
    // Command 715: the applique wizard over the one selected closed outline, one undo step.
    void OnAppliqueWizard();
    void OnUpdateAppliqueWizard(CCmdUI* cmdUI);
    // The wizard's values in design units (tenths of a millimetre; density lines per 10 mm).
    void MakeApplique(int piece, int pieceKind, int tackDown, int tackDownKind, int coverKind, int width,
                      int density, int interval, int pitch, int hole);
    // The lines of the applique of the outline alone, and of the outline with each of its holes;
    // each records the step and returns the new group, every new line appended to newObjects.
    CGroupObject* MakeAppliqueForOutline(CEmbPath* object, CObList& newObjects, int piece, int pieceKind,
                                         int tackDown, int tackDownKind, int coverKind, int width, int density,
                                         int interval, int pitch, int referencePart, int tackDownOffset,
                                         int tackDownWidth, int positionOffset, int materialOffset);
    CGroupObject* MakeAppliqueWithHoles(CEmbPath* object, CObList& newObjects, int piece, int pieceKind,
                                        int tackDown, int tackDownKind, int coverKind, int width, int density,
                                        int interval, int pitch, int referencePart, int tackDownOffset,
                                        int tackDownWidth, int positionOffset, int materialOffset,
                                        int holeTackDownOffset, int holePositionOffset, int holeMaterialOffset);
    // Nine (apply flag, value) pairs: line zigzag width, zigzag density, sharp corner type, run
    // pitch, E/V, E/V interval, E/V stroke, E/V pitch, E/V arrange; then the apply flags of the
    // cut rest type and the cut needle (value 0). The undersew and run-time values of every
    // applique line always go along.
    static void SetAppliqueLineAttributes(CEmbPath* object, const std::array<int, 20>& values);
    // The closed polyline moved by the signed distance (tenths of a millimetre; positive into
    // the enclosed area whatever the outline's direction). FALSE, the points unchanged, when no
    // offset of at least three points without self-crossing remains.
    static BOOL OffsetOutline(CPolylineBufI& points, int distance);

    // ---- Floral line and fitted lines
    // Command 8951: the floral line dialog over the selected outline, its result a new line.
    void OnFloralLine();
    void OnUpdateFloralLine(CCmdUI* cmdUI);
    // Bezier anchors fitted to the points, appended; FALSE when no fit of two anchors comes out.
    static BOOL FitBezierToPoints(const CPoint* points, int count, CAnchorPoints& anchors);
    // A new line through the anchors (running stitch or zigzag) added to the step; nothing under
    // 2 mm of polyline length.
    void CreateLineFromAnchors(CAnchorPoints& anchors, CAge& step, BOOL running);
    static void SmoothEndAnchors(CAnchorPoints& anchors);
    // The zigzag outline of an image wizard's mask shape (thousandths of the crop area; the crop
    // rectangle itself without one) over the placed image, added to the step.
    struct ImageMaskRecord {
        CRect placed;      // the placed rectangle of the background image, design units
        CRect crop;        // the crop rectangle, image pixels
        int width = 0;     // the processed image's pixel width and height
        int height = 0;
        const CFPoints* maskShape = nullptr;
    };
    void AddImageMaskOutline(const ImageMaskRecord& image, CAge& step);

    // ---- Cutwork
    // Command 9422: the cutwork wizard over the selected closed outlines, one undo step.
    void OnCutworkWizard();
    void OnUpdateCutworkWizard(CCmdUI* cmdUI);
    // The distances (tenths of a millimetre, positive inwards from the working outline) of a
    // satin width W (20 when the satin is off): k = (W - 8) / 2 and the lines' offsets from it.
    struct CutworkDistances {
        float k = 0, cut = 0, preRun = 0, postRun = 0, zigzag = 0, stem = 0, stemWidth = 0, netFill = 0, satin = 4;
        int width = 20;
    };
    static CutworkDistances GetCutworkDistances(int satin, int satinWidth);
    void MakeCutwork(int preRun, int cutwork, int postRun, int netFill, int satin, int netFillPattern,
                     int netInterval, int netDirection, int satinWidth, int satinDensity);
    // The source's outline closed in and out by 0.7 mm, with the source's line and region
    // switches and colours; the caller owns it. FALSE when either offset gives nothing.
    BOOL MakeCutworkBaseOutline(CEmbPath* source, std::unique_ptr<CEmbPath>& working);
    // Each makes its line from the working outline at the distance, inserts it next to the
    // predecessor's line part into the step, and answers it; FALSE when the offset gives nothing.
    BOOL MakeCutworkCutLine(int cutwork, int satin, float distance, CEmbPath* working, CEmbObj* predecessor,
                            CEmbPath*& line, BOOL& shifted, CAge& step);
    BOOL MakeCutworkRunLine(float distance, CEmbPath* working, CEmbObj* predecessor, BOOL before, CEmbPath*& line,
                            CAge& step);
    BOOL MakeCutworkZigzagLine(float distance, CEmbPath* working, CEmbObj* predecessor, CEmbPath*& line, CAge& step);
    BOOL MakeCutworkStemLine(float distance, float stemWidth, CEmbPath* working, CEmbObj* predecessor,
                             CEmbPath*& line, CAge& step);
    BOOL MakeCutworkNetFill(float distance, int pattern, int interval, int direction, CEmbPath* working,
                            CEmbObj* predecessor, CEmbPath*& object, CAge& step);
    BOOL MakeCutworkSatinLine(float distance, int width, int density, CEmbPath* working, CEmbObj* predecessor,
                              CEmbPath*& line, CAge& step);
    // Fifteen (apply flag, value) pairs: run pitch, run time, zigzag width, zigzag density, sharp
    // corner type, stem width, stem space, stem angle, stem type, stem start and end, cut rest
    // type, cut needle, net fill pattern, net fill interval, net fill direction. No undersewing,
    // no half stitch and running route 2 always go along.
    static void SetCutworkLineAttributes(CEmbPath* object, const std::array<int, 30>& values);
    void InsertCutworkObject(CEmbObj* object, CEmbObj* predecessor, int predecessorPart, int threadCut,
                             BOOL before, CAge& step);
    // The design page settings as one undo step, with the cutwork lines turned for a hoop that
    // cannot sew them.
    struct DesignPageSettings {
        int custom = 0, sheetId = 0;
        UserHoopInfo userHoop{};
        int rotate = 0, customWidth = 0, customHeight = 0, partialHoopId = 0;
        float overlap = 0.0f;
        int bkColor = 0, pgColor = 0;
    };
    void ChangeDesignPage(const DesignPageSettings& settings);
    // ---- Clipboard: what the document's delete asks of the view (HoopdeskViewClipboard.cpp)
    BOOL RemoveShownBackgroundImage() override;
    void DeleteEditedStamp() override;
    // Turns every cutwork line into a running-stitch line when the page's hoop cannot sew
    // cutwork: directly (paste, import) or through commands appended to the list (a page
    // change). FALSE, without a message, when there is nothing to turn.
    BOOL ConvertCutLinesForHoop(BOOL direct, CAge* commands) override;

    // ---- Members, in the order the view keeps them.
    CObList m_SelectList;
    CObList m_SelectGroupList;
    CDWordArray m_SelectPointArray;
    CEmbObj* m_pHotGroupObj = nullptr;
    CSewOrderList m_SelectPartList;
    CSize m_sizeViewExt{1500, 1500};
    CSysUnit m_SysUnit;
    CEmbImage m_Image;
    CSnakes* m_pSnakes = nullptr; // made by LoadImageIntoEdgeSnapper from the background picture
    CSize m_sizeSnakesImage;
    BOOL m_bImageChanged = FALSE;
    BOOL m_bRedraw = FALSE;
    CEditTextDlg* m_pEditTextDlg = nullptr;
    CEditMonogramDlg* m_pEditMonogramDlg = nullptr;
    CSewOrderList* m_pFilmOrderList = nullptr;
    CStampInfo m_CurStamp;
    int m_nCurStamp = -1;
    COleDropTarget m_DropTarget;
    BOOL m_bPrintImagePass = FALSE;
    CRect m_rcDragFeedback{0, 0, 0, 0};
    BOOL m_bHighlightTimer = FALSE;
    BOOL m_bShowHoopPositions = FALSE;
    BOOL m_bShowPartialHoops = FALSE;
    BOOL m_bNewFromTemplate = FALSE;
    int m_nDisplayMode = 1;
    CPoint m_ptCenter{0, 0};
    CSize m_szClient{0, 0};
    int m_nGridInterval = 25;
    BOOL m_bSnapGrid = FALSE;
    BOOL m_bShowGrid = FALSE;
    BOOL m_bShowGridAxes = FALSE;
    CEmbObj* m_pEditObj = nullptr;
    BOOL m_bUseFilmOrder = FALSE;
    CObList m_HighlightList;
    // Kept aside while printing or previewing: the selection, the point-edit target, the points.
    CObList m_PrintSelectList;
    CEmbObj* m_pPrintEditObj = nullptr;
    CDWordArray m_PrintSelectPointArray;
    BOOL m_bShowThreadCuts = FALSE;
    float m_fPrintScale = 1.0f;
    BOOL m_bQuickPaint = FALSE;
    BOOL m_bPageChanged = FALSE;
    BOOL m_bSplitMode = FALSE;
    HBRUSH m_hBackBrush = nullptr;
    CDC* m_pMemDC = nullptr;
    // The off-screen picture could not be made and the message about it is posted: it is posted
    // once until a picture is made again.
    BOOL m_bOffscreenFailureNoted = FALSE;
    CBitmap m_MemBitmap;
    CBitmap m_NullBitmap;
    CPictureMapping m_PictureMapping;
    // Printing in progress, and the design bitmaps of printing.
    BOOL m_bPrinting = FALSE;
    CDC* m_pPrintDC1 = nullptr;
    CDC* m_pPrintDC2 = nullptr;
    CBitmap m_PrintBitmap1;
    CBitmap m_PrintBitmap2;
    int m_nPrintBitmap1 = -1;
    int m_nPrintBitmap2 = -1;
    int m_nCurPoint = -1;
    BOOL m_bEntryExit = FALSE;
    CFPoints m_MaskShapes[kMaskShapeCount];
    int m_nMaskShapes = 0;
    int m_nNewObjSewDefault = 2;
    int m_nNewObjSewDefault2 = 0;
    // The outlines drawn while the selection is moved, scaled or copied.
    // Base outlines in device pixels and the outlines on the screen, of the ordinary objects and
    // of the name fields (laid out again when scaled).
    std::vector<CPolylineBufI> m_SelOutlinesBase;
    std::vector<CPolylineBufI> m_SelOutlines;
    std::vector<CPolylineBufI> m_SelFramedOutlinesBase;
    std::vector<CPolylineBufI> m_SelFramedOutlines;
    int m_nAnimSkip = 0;
    int m_nAnimPhase = 0;
    // Polygons animated as marching ants (device points for timer 1, design points for timer 2).
    std::vector<std::vector<CPoint>> m_OutlineList;

    // ---- Replacing objects in place
    // Each is one undo step: the new objects take the old ones' places in the sewing order and
    // in their groups. A text (or other selected object) that receives no new object stays.
    // newObjects: the new objects of all selected texts, text after text in selection order and
    // letter after letter; counts: how many of them each letter has, in the same order.
    void ReplaceSelectionWith(CObList& newObjects, const CWordArray& counts);
    void ConvertTextToOutlines();
    // lists: one CObList* of new objects per selected object, in selection order.
    void ReplaceWithBlocks(const CPtrArray& lists);
    void SplitStitchObjectsByPart();

    // ---- Fasten stitches
    // The sewn parts of the selected outlines, texts and punched objects become stitch-data
    // objects with tie-in and tie-off stitches, one per linked unit, as one undo step.
    void AddFastenStitches();
    // The same object, one top-most group, one doughnut, an outline and its fitted text, or a
    // text on a path and its path.
    static BOOL AreObjectsLinked(CEmbObj* first, CEmbObj* second);

    // ---- Holes
    // TRUE when the selected outlines can form a doughnut; outer is set to the outer outline's
    // place in the selection when one was found (null otherwise).
    BOOL CanMakeDoughnut(POSITION& outer);
    void MakeDoughnut(POSITION outer);
    void ReleaseDoughnut();
    BOOL SelectionHasDoughnut() const;

    // ---- Outline union and division
    void OnUnionOutlines();
    void OnDivideOutlines();
    void OnMakeHoles();
    void OnReleaseHoles();
    void OnUpdateUniteOrDivide(CCmdUI* cmdUI);
    void OnUpdateMakeHoles(CCmdUI* cmdUI);
    void OnUpdateReleaseHoles(CCmdUI* cmdUI);
    void OnUpdateHoles(CCmdUI* cmdUI);
    // The steps of the two commands. Records own their regions; ReleaseRegionRecords frees them.
    void CollectUnionTargets(std::vector<RegionRecord*>& records);
    void CollectDivisionTargets(std::vector<CEmbPath*>& targets);
    void UniteRegions(std::vector<RegionRecord*>& records, CObList& sources, BOOL& invalid);
    void CommitUnion(std::vector<RegionRecord*>& records, const CObList& sources, BOOL invalid);
    void CommitDivision(std::vector<RegionRecord*>& records, BOOL invalid);
    void CreateObjectsFromRegion(const tagQXRegion& region, CEmbPath* source, CAge& step, CObList& newObjects);
    void RemoveRegionSources(const CObList& sources, CAge& step);
    // ---- Entry and exit points
    // The marker under the entry and exit tool's last press: 0 line entry, 1 line exit, 2 region
    // entry, 3 region exit, 4 none.
    int m_nEntryExitMarker = 4;

    // ---- Splitting stitch-data objects (HoopdeskViewSplit.cpp)
    // The first selected stitch-data object replaced, as one step, by its stitches outside the
    // closed polygon (design units, at least three corners) and those inside it; the inside
    // piece comes last and is selected. FALSE, with nothing changed, when a side stays empty.
    BOOL SplitStitchObject(const CPoints& polygon) override;
    // The object's stitches inside the rectangle, cut at its edges with the tolerance, into out;
    // FALSE when none lie inside.
    BOOL ClipStitchesToRect(CEmbOne* object, const CRect& rect, int tolerance, CSew* out) override;

    // ---- Drag and drop onto the view (HoopdeskViewDrop.cpp)
    // Files of the desktop (copy with Ctrl imports each, move opens the first design or loads the
    // first picture), the design browser's lists, and a design dragged out of the import dialog,
    // placed at the drop point.
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) override;
    DROPEFFECT OnDragScroll(DWORD keyState, CPoint point) override;
    BOOL IsImportDialogDrag(COleDataObject* data);
    // TRUE when the file was handled and the rest of the list is skipped.
    BOOL ProcessDroppedFile(const CString& path, DROPEFFECT effect);
    // 0 a native design, 1 a picture, 2 neither (or not an existing regular file).
    int ClassifyDroppedFile(const CString& path);
    void ImportDroppedFile(const CString& path);
    BOOL LoadDroppedImage(const CString& path);
    // FALSE when the user cancels the question about saving the present background image.
    BOOL QuerySaveBackgroundImage();
    // The last cursor point of an import-dialog drag, device pixels.
    CPoint m_ptLastDrag{0, 0};
    // ---- The document's commands (HoopdeskViewDocCommands.cpp)
    IDocumentCommandView* GetDocumentCommandView() override;
    CHoopdeskViewDocCommands m_DocCommands{*this};
    // ---- Background image (HoopdeskViewImage.cpp)
    // The picture becomes the selection: the objects' selection is cleared, the frame goes back
    // to the select tool and the view is redrawn.
    void SelectBackgroundImage();
    // The image commands of the menus and the ribbon.
    void OnSelectImage() { SelectBackgroundImage(); }
    void OnCycleDisplayMode();
    void OnImageDisplayMode(UINT id);
    void OnRotateImage(UINT id);
    void OnDeleteImage();
    void OnCopyImage();
    // The display mode 0 to 4; a change marks the document modified.
    void SetImageDisplayMode(int mode);
    void SyncDisplayModeSlider();
    // Enabled when a picture is present and no drawing or text input is under way.
    void OnUpdateImagePresent(CCmdUI* cmdUI);
    // Enabled while a picture is present and no text input dialog is open.
    void OnUpdateImageShown(CCmdUI* cmdUI);
    // The edge snapper this view made from the picture (LoadImageIntoEdgeSnapper); m_pSnakes
    // points at it while it lives.
    struct CSnakesDeleter {
        void operator()(CSnakes* snakes) const;
    };
    std::unique_ptr<CSnakes, CSnakesDeleter> m_pOwnedSnakes;

    // ---- Work-sheet printing (HoopdeskViewPrinting.cpp: the print loop and the page maps;
    // HoopdeskViewPrintPages.cpp: the page painters; the page parts are editor/model/print/worksheet's)
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    CPrintSettings GetPrintSettings() const { return m_pFrame->GetPrintSettings(); }
    // The page count of a design work sheet over the document's hoop stitch data.
    int CountWorkSheetPages();
    // The page maps: the part (position) a page shows and its first legend colour; 0 beyond the
    // last part, the flags untouched.
    int GetHoopPartForPage(int page, BOOL* legend, BOOL* firstLegend, BOOL* firstHalf);
    int GetHoopPositionForPage(int page, BOOL* legend, BOOL* firstLegend);
    int GetPartLegendFirstColor(int page, BOOL divided, int cap);
    int GetPositionLegendFirstColor(int page);
    // The partial-hoop rectangle of a hoop part; the invalid-argument exception for none.
    void GetHoopPartRect(int part, CRect* rect) const;
    // The page as the work-sheet painters see it.
    CPrintPage MakePrintPage(CDC* dc, CPrintInfo* info);
    void PrintStandardPage(CDC* dc, CPrintInfo* info);
    void PrintHoopPositionPage(CDC* dc, CPrintInfo* info);
    void PrintHoopPartPage(CDC* dc, CPrintInfo* info);
    void PrintImagePage(CDC* dc, CPrintInfo* info);
    // Sets the print scale of a reduced drawing of one hoop; the previous scale.
    float SetFitPrintScale();
    void PrintDesignBox(CDC* dc, int part, BOOL imagePage);
    void PrintPageCaption(CDC* dc, CPrintInfo* info, BOOL halfPage);
    // The design of the page as a realistic image, rendered once per page and parity.
    void PrintRealisticDesign(CDC* dc, CPrintInfo* info, const CRect* rect);
    // Frees slot 1 (odd pages) for 1, slot 0 (even pages) for 0, both for -1.
    void FreePrintBitmapCache(int slot);
    void PrintColorLegend(CDC* dc, CPrintInfo* info, BOOL positionPages, BOOL withInfo, BOOL twoDesignPages);
    void PrintTotalDesignSize(CDC* dc, CPrintInfo* info);
    void PrintPartLocator(CDC* dc, CPrintInfo* info);
    void PrintTemplateGrid(CDC* dc, CPrintInfo* info, int position);
    void PrintPartialAreaLines(CDC* dc, CPrintInfo* info);
    void PrintPositionDiagram(CDC* dc, int position);
    void PrintHalfMarker(CDC* dc, CPrintInfo* info, const RECT* rect, int width, int height, BOOL firstHalf);
    // Set from the print information on every realistic drawing: the preview renders at 150 dpi.
    BOOL m_bPrintPreviewPage = FALSE;
    // ---- Background image in and out (HoopdeskViewImageFiles.cpp)
    // The pictures-in commands: a file (5200), the scanner (5201), the face montage (5202) and
    // the clipboard (5203); the export (5204) and the scanner's source (5206).
    void OnImportImage();
    void OnAcquireImage();
    void OnMontageImage();
    void OnPasteImage();
    void OnExportImage();
    void OnSelectScanSource();
    // The ribbon's display-mode slider (5225) moved.
    void OnDisplayModeSlider();
    // Enabled when the view is idle; the paste also needs a picture on the clipboard.
    void OnUpdateImageIdle(CCmdUI* cmdUI);
    void OnUpdatePasteImage(CCmdUI* cmdUI);
    // The export dialog: 1 saved, 2 cancelled, 4 failed (with its message).
    int SaveBackgroundImageAs();
    // The free outline, working rectangle and mask kind of the wizards back to the whole picture.
    void ResetImageOutline();
    void ResetImageWizardSettings();
    // A picture just taken in: centred on the page, shown, selected, with the wizards' outline
    // and settings reset and the document modified; the edge snapper is rebuilt when asked and
    // a drawing tool that snaps is current.
    void AcceptNewBackgroundImage(BOOL loadSnapper);
    // The steps after a pictures-in command failed to take its picture (message 0: none).
    void RefuseNewBackgroundImage(UINT message);
    // The background picture as the design file stores it.
    CString GetPicturePath() const override { return m_Image.GetPath(); }
    void SetPicturePath(const CString& path) override { m_Image.SetPath(path); }
    void GetPictureTransform(CAffineTrans& trans) const override { trans = m_Image.GetTransform(); }
    void SetPictureTransform(const CAffineTrans& trans) override { m_Image.SetTransform(trans); }
    int GetPictureDisplayMode() const override { return m_Image.GetDisplayMode(); }
    void SetPictureDisplayMode(int mode) override { m_Image.SetDisplayMode(mode); }
    int LoadPictureFile(const CString& path) override;
    void OnPictureRead() override;
    BOOL QuerySavePicture() override { return QuerySaveBackgroundImage(); }
    void ClearBackgroundImage() override;
    // The wizards' area of the picture: the mask kind (0 rectangle), the working rectangle in
    // pixels with its reference size, the user's rectangle kept while the free outline is used,
    // and the free outline in thousandths of the picture and of its own box.
    ImageWizard::Area m_ImageArea;
    CImageWizardSettings m_ImageWizard;

    // ---- Picture to embroidery (HoopdeskViewImageWizard.cpp)
    // Command 5208 asks for the kind; 8411 to 8424 name it (8412, 8417 and 8420 ask).
    void OnImageToStitch();
    void OnImageToStitchCommand(UINT id);
    // The chooser preset from the profile; 1 OK (the kind written back), 2 cancelled.
    int ChooseImageToStitchType(int& type);
    // The working picture from the background picture, converted for the kind, with the tune
    // values and the threshold applied when asked.
    void PrepareWizardPicture(CBitmapEx& picture, int type, BOOL tune, BOOL threshold);
    void RescaleAreaRects(int width, int height);
    // The wizard pages' position and size (x, y, width, height; width 0: none yet).
    struct WizardWindow {
        int x = 0, y = 0, width = 0, height = 0;
    };
    int RunAreaStep(CBitmapEx& picture, int& maskUsed, WizardWindow& window, int placedWidth, int placedHeight, int type,
                    int showBack);
    int RunThresholdStep(CBitmapEx& picture, CSize& sizeMM, WizardWindow& window);
    int RunPlacementStep(CBitmapEx& picture, CSize& sizeMM, WizardWindow& window, int& flag);
    // The dispatch to the kind's driver: 1 done, 2 cancelled or failed, 1182 back one step.
    int RunImageToStitch(CBitmapEx& picture, CBitmapEx& mask, int type, int widthMM, int heightMM, int maskUsed,
                         WizardWindow& window);
    void BuildAreaMask(CBitmapEx& mask, int kind);
    const CFPoints* GetPhotoOutlineShape() const;
    COLORREF GetDesignBackgroundRGB() const;
    // Finds or starts the tracing program and hands it the picture through the clipboard.
    BOOL StartTraceforgeForImage();
    // The background picture as the wizards work on it (turned and mirrored as placed, made smaller
    // only); the caller's handle, null when there is none.
    HGLOBAL GetWizardPictureDIB();
    // An outline along the picture's frame shape (or the working rectangle) added to the step.
    void AddImageFrameOutline(CBitmapEx* picture, CAge* step);
    // The drivers: -1 Back from their first page, 0 cancelled or failed, else done.
    int RunAutoPunchWizard(CBitmapEx& picture, CBitmapEx& mask, int showBack);
    // Auto punch's records as design objects in the step: a region's outline objects (its holes
    // joined to it), a centre line's zig-zag lines.
    void AddRegionObjects(const APElement& record, CAge& step, UINT thread, CObList& objects);
    void AddThinLineObjects(const APElement& record, CAge& step, UINT thread, CObList& objects);
    // What the auto punch analysis needs of the program; the sessions may answer its dialog.
    std::function<int(CAPunchSetupAPunchDlg&)> m_AutoPunchSettingsRunner;
    // The size the last auto punch run analysed its picture at.
    int m_nAutoPunchWorkWidth = 0, m_nAutoPunchWorkHeight = 0;
    int RunToneplotWizard(CBitmapEx& picture, CBitmapEx& mask, int type, int widthMM, int heightMM, int maskUsed,
                          WizardWindow& window, int showBack);
    int RunCrossStitchWizard(CBitmapEx& picture, CBitmapEx& mask, int type, int showBack);
    // The wizards' working rectangle of the picture in design units, as the cross stitch grid is laid on it.
    CRect CrossStitchDesignRect(int pictureWidth, int pictureHeight) const;
    // The design page in design units, as the wizards take it.
    CRect WizardPageRect() const;
    // The holder the wizard pages draw from, made for a run and freed after it.
    std::unique_ptr<CImagingControl> m_pWizardControl;
    CBitmapEx* m_pWizardPicture = nullptr;
    CRect m_rcWizardPage{0, 0, 0, 0};
    CRect m_rcWizardPlaced{0, 0, 0, 0};
    // The kind the last run handed to its driver (-1: none yet).
    int m_nLastDispatchedType = -1;
    // One flag per thread of all charts of the colour database, and one more (set).
    std::vector<int> m_UsableThreadFlags;
    // The photo stitch records: the lines along the tones (its flags are m_UsableThreadFlags) and
    // the line hatch. Set back with every new picture.
    RotateLineParam m_RotateLineParam;
    HatchParams m_HatchParams;
    // The wizard of a photo stitch run while it runs, for the session tests.
    CPhotoWizard* m_pPhotoWizard = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnMButtonDown(UINT flags, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    void OnWindowPosChanging(WINDOWPOS* pos);
    void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnContextMenu(CWnd* window, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void ReadProfileSettings();
    // The sewing-order pre-step of the button-down handlers.
    void ClearSewingOrderBeforeClick();
    // The redraw rules of the tool setters: always "stamp", "stitch" when asked.
    void LeaveTool(BOOL stitchRule);
    // The punch, curve and split tools (and the layout copy tool for the scroll bars) erase
    // their feedback before the picture moves.
    void EraseToolFeedbackBeforeScroll(BOOL withLayoutCopy);
    void ScrollBarMessage(int bar, UINT code, UINT pos, CScrollBar* scrollBar);
    BOOL IsCircleFigureInProgress() const;

    IViewFrame m_NoFrame;
    IViewFrame* m_pFrame = &m_NoFrame;
    std::unique_ptr<CToolRegistry> m_pTools;
    BOOL m_bScrollSizesSet = FALSE;
    BOOL m_bInFrameRecompute = FALSE;
    // While the rubber band runs: every object's place in the document list, and whether the
    // selection holds every linked partner of what it holds.
    struct SelectionBand {
        std::unordered_map<CEmbObj*, INT_PTR> order;
        BOOL linked = FALSE;
    };
    SelectionBand* m_pSelectionBand = nullptr;
    void MarkSelectionCacheStale();
    void InsertInDocumentOrder(CEmbObj* object);
    // The document's design services with this view as theirs.
    CDesignServices ViewDesignServices();
    // Pushes a stamp edit; an empty one is deleted.
    void PushStampStep(std::unique_ptr<CAge> step);
    BOOL IsStampToolCurrent() const;
    // The point-edit target when it is a text (letter mode), else null.
    CEmbText* GetLetterModeText() const;
    template <class LetterTest, class ObjectTest> BOOL QueryTexts(LetterTest letterTest, ObjectTest objectTest) const;
    BOOL SelectionHasPathTextFit(int alignment) const;
    CEmbObj* GetOnlySelectedWithSelectTool() const;
    template <class Make> void EditEachSelected(Make make);
    BOOL IsSelectionRotatable() const;
    // Whether the selection may be scaled, and whether it holds stitch-data objects.
    BOOL CanScaleStitchSelection(BOOL& stitch) const;
    CString UnitString() const;
    // The view commands' steps: select next or previous by the tool, the selected object that
    // fits no hoop part selected alone and shown.
    void SelectAdjacent(BOOL next);
    void SelectAdjacentObject(BOOL next);
    void SelectAdjacentColorBlock(BOOL next);
    void SelectOutsideObject(CEmbObj* object);
    void ShowWholeDesignPage();
    // The text and monogram font setters: the progress of a TrueType change and its stop.
    void SetTrueTypeFontOf(int font, const LOGFONT* face, BOOL monogramsOnly);
    std::shared_ptr<ISewAttrSelection> m_pSewAttrSelection;

public:
    // ---- Print commands and the selection around printing (HoopdeskViewPrintCommands.cpp)
    // The print command: the selection is put aside, the framework's print dialog and print loop
    // run, and the selection comes back whether the job printed or not.
    void OnFilePrint();
    // The preview command: the selection is put aside until the preview ends; message 61705 when
    // the preview cannot start.
    void OnFilePrintPreview();
    // Print and preview: something to print and the view idle.
    void OnUpdateFilePrint(CCmdUI* cmdUI);
    void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* preview) override;
    // The selection, the point-edit target and its selected points kept aside (the selection is
    // cleared), and given back afterwards unless something was selected meanwhile.
    void SaveSelectionForPrinting();
    void RestoreSelectionAfterPrinting();
    // ---- Text and monogram input: the input dialog whose input phase runs, whose preview the
    // view draws (through its frame); none while no input runs.
    void SetActiveTextDialog(CEditTextDlg* dialog) override { m_pEditTextDlg = dialog; }
    void SetActiveMonogramDialog(CEditMonogramDlg* dialog) override { m_pEditMonogramDlg = dialog; }
    CEditTextDlg* GetActiveTextDialog() const override { return m_pEditTextDlg; }
    CEditMonogramDlg* GetActiveMonogramDialog() const override { return m_pEditMonogramDlg; }
    // The input dialogs' tool number (ITextInputView).
    int GetCurrentToolId() const override { return m_pTools->m_nCurrentTool; }
    void SetCurrentToolId(int tool) override { m_pTools->m_nCurrentTool = tool; }
};
