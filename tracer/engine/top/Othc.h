// COthc: the top layer of the tracing engine's model (CGeocore <- CTrnw <- CFohcore <- CObjhst <-
// COthc). It answers the mouse and key events that the tracing view hands it in the figure and
// sewing-attribute stages and draws the design with its feedback: pen lines and traced lines
// entering the network, selection and hit testing, transforms of the selection, point editing,
// undo and redo with the sewing order, and the drawing.
//
// Coordinates: the view hands points in pixels and its zoom in thousandths; model = view x 1000 /
// zoom (integer division) and view = model x zoom / 1000. A zoom below 1 is refused by every
// operation, which then does nothing and gives its no-result answer.
#pragma once

#include "tracer/engine/PageGeometry.h"
#include "tracer/engine/TraceProgram.h"
#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/file/text/Od2ff.h"
#include "tracer/engine/file/text/Platbl.h"
#include "tracer/engine/image/LineTracer.h"
#include "tracer/engine/model/Objhst.h"
#include "tracer/engine/top/MarchAnts.h"

#include "charts/EmbThreadColArray.h"
#include "stitch/patterns/TilePat.h"

#include "platform/core/base/Rect.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Pen.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CDC;
struct RegionItem;

// The interaction state, read by the tracing view.
enum HitState : int {
    HIT_NONE = 0,
    HIT_HANDLE_1 = 1,
    HIT_HANDLE_8 = 8,
    HIT_SELECTION = 9,
    HIT_POINTS = 10,
    HIT_SEGMENT = 11,
    HIT_POINT_MISS = 12,
    HIT_VIEW_PICK = 13,
    HIT_ROTATE = 14,
};

enum DisplayMode : int { DISPLAY_ATTRIBUTES = 0, DISPLAY_FIGURE = 1, DISPLAY_SEW_ORDER = 2 };

// The arrow keys of the nudges.
enum NudgeKey : UINT { KEY_LEFT = 0x25, KEY_UP = 0x26, KEY_RIGHT = 0x27, KEY_DOWN = 0x28 };

// What the engine needs of the tracing view: its zoom in thousandths and its clip rectangle in
// view pixels.
struct TraceViewInfo {
    int zoom = 1000;
    CRect clip{0, 0, 0, 0};
};

// One entry of the sewing-order window's list; the engine reads only the object.
struct TraceSewOrderData {
    TraceItem* object = nullptr;
};

class COthc : public CObjhst {
public:
    static constexpr int kPenBlock = 64;
    static constexpr int kPenMaxPoints = 2001;
    static constexpr UINT kAllHandles = 511;

    COthc(ITraceProgram& program, CPageGeometry& page, CTraceProgress& progress);
    ~COthc() override;

    // ---- State, resets and queries ----

    void ResetViewState();
    void ReleaseWorkImages();
    void ClearDesign();
    void ResetAttributeTarget();
    void ResetStamp();

    int HasSewnItems(bool withColour);
    int CountSewnItems();
    int HasLineItems();
    int HasUnselectedItems();
    void SelectAll(const TraceViewInfo& view, CDC* dc);
    TraceItem* GetCurrentObject(int* entry);
    int IsEntrySelected(int entry);
    static int PointDiffers(const POINT& point, int x, int y) { return point.x != x || point.y != y ? 1 : 0; }
    int GetLineBoundRect(RECT* out);
    RECT* GetDesignBoundRect(RECT* out);
    bool IsTracingView(CDC* dc) const { return dc && m_program.IsTracingView(dc); }
    // Whether an item counts as sewn: an area with a region kind and a colour, a line with a line
    // kind and a colour.
    static bool IsSewn(const TraceItem* item);

    static void InvalidateModelRect(const RECT& rect, int zoom, RECT* out, int margin);
    int RefreshSelectionState();
    void AfterPointEdit(int kind);
    void ExtendBySelection(RECT* rect);
    void SelectCurrentObject();
    void PickCurrentLine();
    void ShowSelectionSize(bool frameOnly);
    void ShowSizeText(float widthMm, float heightMm);
    UINT ComputeHandleMask();

    // ---- Lines entering the network ----

    // Traced pixels (y from the bottom row) to model points with reduction; bounds receives
    // their box. Null on failure.
    std::unique_ptr<ItemPoints> ConvertTracedPoints(CFRect& bounds, const std::vector<CPoint>& traced);
    std::unique_ptr<ItemPoints> ConvertTracedContour(CFRect& bounds, const std::vector<CPoint>& traced);
    LineItem* CreateLineFromTrace(const std::vector<CPoint>& traced, LineItem* neighbour, BYTE kind, bool closed);
    int AddTracedLoop(const std::vector<CPoint>& contour);
    LineItem* BuildTracedBranches(const TraceNode& node, LineItem* parent);
    int AddTracedTree(const TraceNode& root);
    void MergeThroughJunctions(LineItem* head, BYTE side);
    void DeleteMergedLine(LineItem* line);
    static void WidenRect(const CFRect& src, CFRect& dst, float width);
    // The defaults of a new line: the colour nearest to the one kept for new lines, a run line.
    void SetNewLineDefaults(LineItem* line);

    int AddPenPoint(int x, int y, bool first);
    int RemovePenPoint(CDC* dc, POINT* newLast, int mouseX, int mouseY);
    int FinishPenLine(const TraceViewInfo& view);
    void MoveRubber(CDC* dc, int x, int y);
    int GetPenCount() const { return int(m_penPoints.size() / 2); }
    bool HasPenBuffer() const { return m_bPenBuffer; }
    CFPoint GetPenPoint(int i) const { return CFPoint(m_penPoints[size_t(2 * i)], m_penPoints[size_t(2 * i + 1)]); }

    // ---- Areas from the line network ----

    // Rebuilds the region map and the areas; with keepAttributes every area is traced again at
    // its seed and keeps its attributes, stamps and hole states. 0 when the map cannot be made.
    int RebuildRegions(bool keepAttributes);
    int CreateRegionMap();
    void DrawRegionMap();
    // Model to half-resolution map coordinates -> 200; callers double the result.
    int ModelToMap(int* x, int* y) const;
    int IsInsideFreeRegion(int x, int y);
    int IsolateRegion(int x, int y);
    uint8_t* RegionToByteBuffer(int* stride, int* rows, float* zero, int* firstRow);
    static void GrowRegion(uint8_t* buffer, int stride, int rows);
    AreaItem* BuildAreaAt(int x, int y);
    AreaItem* CreateAreaFromContours(const RegionItem* contours);
    void FillRegionInMap(int x, int y);
    // The scanline seed fill on a 1-bit buffer (most significant bit first): clears every white
    // pixel connected to the seed through white 4-neighbours, within rect (bounds inclusive).
    static void SeedFillClear(int x, int row, uint8_t* bits, const RECT& rect, int stride,
                              RECT* touched = nullptr);
    // In the frame (left and top inclusive), inside the outline, and not in an open hole.
    static int AreaHoldsPoint(const AreaItem* area, int x, int y);
    static int FindAreaContaining(int x, const std::vector<AreaItem*>& list, int y);
    static int ToggleHoleAt(AreaItem* area, int x, int y);
    static void CopyHoleStates(const AreaItem* oldArea, AreaItem* newArea);
    void FreeTraceBuffer();
    // Frees the map, the isolated region and the tracing buffer.
    void ReleaseRegionMap();
    CBitmap* GetRegionMap() const { return m_bmRegionMap.get(); }
    COLORREF GetMapWhite() const { return m_crMapWhite; }
    COLORREF GetMapBlack() const { return m_crMapBlack; }

    // ---- Sewing attributes and colours ----

    // The region tool's click; baseDrag tells the view to track the centre marker.
    int ApplyAttributesAt(const TraceViewInfo& view, RECT* redraw, bool& changed, bool& current, bool& baseDrag,
                          int x, int y);
    int ApplyLineAttrsToTreeAt(const TraceViewInfo& view, RECT* redraw, bool& changed, bool& current, int x, int y);
    int ApplyLineAttrsAt(const TraceViewInfo& view, RECT* redraw, bool& changed, bool& current, int x, int y);
    int ApplyCurrentAttributes(bool newArea, int* entry, TraceItem* object, int mode, const TraceViewInfo& view,
                               RECT* redraw);
    int NewAreaWithAttributes(AreaItem* area, int* entry, const TraceViewInfo& view, RECT* redraw);
    int IsCurrentAreaAt(const TraceViewInfo& view, int x, int y);
    // 1 below 1000 points over the area and its open holes; else message 2256 and 0.
    int CheckAreaComplexity(const AreaItem* area);
    int HitBasePointMarker(const TraceViewInfo& view, int x, int y);
    int MoveBasePoint(RECT* redraw, const TraceViewInfo& view, int x, int y);
    int PickAttributesAt(const TraceViewInfo& view, bool lineTree, RECT* redraw, bool& changed, bool& current,
                         LineSewRecord* lineSew, SewAttrRecord* sewAttr, int* lineColour, int* regionColour, int x,
                         int y);
    TraceItem* ObjectAt(int entry, int zoom, int x, int y);
    // 1 or 0 by whether the object's kind is set, 2 when the matching out-record is missing.
    static int ReadAttributes(LineSewRecord* lineSew, SewAttrRecord* sewAttr, const TraceItem* object,
                              int* lineColour, int* regionColour);
    // x, y in model units.
    int HoleDialogAt(const TraceViewInfo& view, RECT* redraw, int x, int y);
    void DrawHoleOutlines(const AreaItem* area, CDC* dc, int scale);
    void DrawBaseMarker(CDC* dc, const TraceViewInfo& view);

    // ---- Stamps in areas ----

    int StampClick(const TraceViewInfo& view, RECT* redraw, bool& changed, bool& current, int x, int y);
    void StampPress(const TraceViewInfo& view, RECT* redraw, bool& changed, bool& current, int x, int y);
    // The hit value for the cursor.
    int StampMove(CDC* dc, const TraceViewInfo& view, bool centre, int x, int y);
    int StampRelease(const TraceViewInfo& view, RECT* redraw, bool& changed, bool centre, int x, int y);
    // 0, a handle 1..8, 9 inside the stamp or 14 the rotate handle; mx, my in model units.
    int StampHitTest(int zoom, int mx, int my);
    // A copy of the topmost stamp of the area holding the point and its index; a default stamp
    // and -1 when none.
    static CStampInfo FindStampAt(const AreaItem* area, const CPoint& point, int* index);
    int AddStamp(AreaItem* area, const CStampInfo& stamp);
    int ChangeStamp(AreaItem* area, int index, const CStampInfo& stamp);
    bool RemoveCurrentStamp(const TraceViewInfo& view, RECT* redraw);
    int SetStampPattern(const CTilePat& pattern, int width, int height, int angle);
    void SetStampTemplate(const CTilePat& pattern, int width, int height, int angle);
    void DrawStampHandles(CDC* dc, int zoom);
    void DrawStampFrame(int zoom, CDC* dc);
    void DrawAreaStamps(const AreaItem* area, CDC* dc, int zoom);
    // The resize, move and turn of a stamp by its handle (14 turns), in the stamp's own frame;
    // corners, when given, receive the new corners; mag1000 is the magnification the stamp's
    // corners are measured at.
    static void StampFrameRule(CStampInfo& stamp, int handle, int mx, int my, bool centre, CPoint corners[4],
                               int mag1000 = 0);
    const CStampInfo& GetCurStamp() const { return m_curStamp; }
    int GetCurStampIndex() const { return m_nCurStamp; }
    int GetStampDrag() const { return m_nStampDrag; }
    const CStampInfo& GetStampTemplate() const { return m_stampTemplate; }

    // ---- Selection and hit testing ----

    int PressSelect(CDC* dc, const TraceViewInfo& view, bool ctrl, int mode, bool handlesOnly, int x, int y);
    int PressSelectAlt(CDC* dc, const TraceViewInfo& view, bool keep, bool handlesOnly, int x, int y);
    // The handle under the pointer for the cursor; with the underlay flag the underlay's frame
    // answers (its scale handles, 9 inside it; it has no turn handle).
    int HitTestForCursor(const TraceViewInfo& view, bool underlay, int x, int y);
    int HitTestHandles(int size, int offset, int mx, int my);
    int HitTestFrame(int size, int mx, int my);
    void SelectEntryAt(int entry, bool keepOthers);
    void DeselectEntryAt(int entry);
    bool RubberBandSelect(const RECT& box, CDC* dc, const TraceViewInfo& view, bool addOnly);
    bool ComputeSelectionBounds(CFRect& out);
    static void LayoutHandles(const RECT& rect, RECT* handles, int size);
    static LineItem* HitLine(int zoom, LineItem* line, bool exact, int x, int y);
    static int HitLinePoints(const LineItem* line, int zoom, int x, int y);
    int IsObjectInBox(int entry, const RECT& box);
    static int ExtentMeetsRect(const TraceItem* object, const RECT& rect);

    // ---- Transforms of the selection ----

    // The XOR feedback of the drag that the last press started (phase 0 start, 1 drag, 2 end);
    // with the underlay flag the frame is the underlay's, drawn by DrawUnderlayFrame, so there
    // is no selection feedback to take away first.
    void TrackTransform(int phase, CDC* dc, const TraceViewInfo& view, bool centre, int x, int y, bool underlay);
    int EndDrag(const TraceViewInfo& view, RECT* redraw, bool centre, bool copy, int x, int y);
    int ScaleSelection(const TraceViewInfo& view, float sx, float sy, RECT* redraw, bool useRect, const CFRect& rect);
    int RotateSelection(const TraceViewInfo& view, int degrees, RECT* redraw, bool useRect, const CFRect& rect);
    // The live forms of the two, with no history step: each preview starts again from the
    // geometry the first one found, so a preview of 1, 1 or of 0 degrees leaves the figures as
    // they were, byte for byte; the take-back puts that geometry back and forgets it.
    int PreviewScaleSelection(const TraceViewInfo& view, float sx, float sy, RECT* redraw, const CFRect& rect);
    int PreviewRotateSelection(const TraceViewInfo& view, int degrees, RECT* redraw, const CFRect& rect);
    void TakeBackTransformPreview(const TraceViewInfo& view, RECT* redraw);
    bool HasTransformPreview() const { return !m_previewCopy.empty(); }
    bool NudgeSelection(const TraceViewInfo& view, RECT* redraw, UINT key, int mode);
    bool MirrorSelection(const TraceViewInfo& view, RECT* redraw, bool horizontal);
    bool DeleteSelection(const TraceViewInfo& view, RECT* redraw);
    int DuplicateSelectionBy(const TraceViewInfo& view, RECT* redraw);
    int PasteObjects(const TraceViewInfo& view, RECT* redraw);
    void LiveFrame(const TraceViewInfo& view, CFRect* out, bool centre);
    static int KeepDistance(POINT& point, float ax, float ay, int e, bool centre);

    // ---- The frame of the traced image under the design (underlay placement) ----

    static constexpr UINT kUnderlayHandles = 255;
    // The underlay's rectangle (model units) becomes the frame the select tool edits: the
    // selection's marks and the view state go, and the frame has its eight scale handles.
    void BeginUnderlayFrame(const CFRect& rect);
    // The frame after the drag that TrackTransform followed, moved or scaled (never below 326
    // units a side), as left, top, right, bottom; the mode returns to 0.
    void GetUnderlayRect(const TraceViewInfo& view, float out[4], bool centre);
    // The underlay's frame: a red outline with the handles inverted on it.
    void DrawUnderlayFrame(CDC* dc, const TraceViewInfo& view);
    // The frame in mode 9 or, with the flag, the underlay's frame; the edited line's bounds in
    // mode 10. 1 with a rectangle, else 0.
    int GetSelectionBounds(CFRect& out, bool underlay);

    // ---- Point editing ----

    int PressPoints(const TraceViewInfo& view, bool toggle, int x, int y);
    int PressPointsAlt(const TraceViewInfo& view, bool toggle, int x, int y);
    int HitPickedLine(int zoom, bool toggle, int mx, int my);
    void PickLine(LineItem* line, int entry);
    int BoxPoints(const TraceViewInfo& view, const RECT& box, bool toggle);
    int SelectPointsInBox(int mx0, int my0, int mx1, int my1);
    static CPSelIndex PointsInBox(const std::vector<CPoint>& points, const RECT& box, int count);
    static int FindPointNear(int size, const std::vector<CPoint>& points, int x, int y, int count);
    void BeginPointDrag(int zoom);
    void FreePointDragArrays();
    void DrawPointDrag(CDC* dc, const TraceViewInfo& view, int phase, bool snap, int x, int y);
    bool FindSnapTarget(const TraceViewInfo& view, int x, int y);
    int EndPointDrag(const TraceViewInfo& view, RECT* redraw, bool snap, int x, int y);
    static float ModelCoordinateForPixel(int zoom, float model, float pixel);
    int NudgePoints(const TraceViewInfo& view, RECT* redraw, UINT key, int mode);
    bool SplitAtPoint(const TraceViewInfo& view, RECT* redraw);

    // ---- Undo, redo and sewing order ----

    int Undo(RECT* redraw, const TraceViewInfo& view);
    int Redo(RECT* redraw, const TraceViewInfo& view);
    void BeginSewOrder();
    int BuildSewOrderLists(CObjlst** areas, CObjlst** lines);
    void ApplySewOrder(const std::vector<TraceSewOrderData*>& order);
    void EndSewOrder(int dialogResult);

    // ---- Drawing ----

    // The lines and areas with the stage's feedback; with the underlay flag the underlay's frame
    // is drawn in place of the selection's.
    void DrawDesign(CDC* dc, const TraceViewInfo& view, bool underlayFrame);
    void DrawObjectTree(CDC* dc, TraceItem* object, const TraceViewInfo& view);
    // states: each item's state in the current step as its first live entry there holds it, found
    // once for a whole design's lines; without it the entry is looked for.
    void DrawLine(CDC* dc, LineItem* line, int zoom, const std::unordered_map<const TraceItem*, int>* states = nullptr);
    void DrawArea(CDC* dc, AreaItem* area, const TraceViewInfo& view);
    void DrawAreaWithHoles(const TraceViewInfo& view, CDC* dc, AreaItem* area,
                           const std::vector<std::vector<CPoint>>& polygons);
    void DrawAreaPolygon(CDC* dc, AreaItem* area, const std::vector<CPoint>& polygon);
    static void DrawPolyline(int count, const CPoint* points, CDC* dc, bool markers, bool backStroke);
    void DrawSelectionFeedback(CDC* dc, const TraceViewInfo& view, int zoom);

    // ---- The marching outline of the sewing-attribute stage ----

    // Collects the outlines of the selection at the zoom and hands them to the marching outline:
    // with selectionMode 0 the current object, else the objects of selection in order. An area
    // gives its outline and its open holes; a line itself (singleLine, or mode 2: a selection of
    // the sewing-order window) or every line of its colour run.
    void BuildSelectionAnts(CDC* dc, int zoom, const std::vector<TraceItem*>& selection, int selectionMode,
                            bool singleLine = false);
    // The same over the engine's own selection list and mode.
    void BuildSelectionAnts(CDC* dc, int zoom);
    CMarchAnts& GetAnts() { return m_ants; }
    // The selection the marching outline follows while its mode is not 0: the objects in order,
    // mode 2 when the sewing-order window chose them. Mode 0 empties the list.
    void SetSelectionList(const std::vector<TraceItem*>& objects, int mode);
    const std::vector<TraceItem*>& GetSelectionList() const { return m_selectionList; }
    int GetSelectionMode() const { return m_nSelectionMode; }

    // ---- State the view reads ----

    int GetHitState() const { return m_nHitState; }
    void SetHitState(int state) { m_nHitState = state; }
    int GetDisplayMode() const { return m_nDisplayMode; }
    void SetDisplayMode(int mode) { m_nDisplayMode = mode; }
    const CFRect& GetSelectionRect() const { return m_rcSel; }
    UINT GetHandleMask() const { return m_nHandleMask; }
    const RECT& GetHandleRect(int i) const { return m_rcHandle[size_t(i)]; }
    LineItem* GetPickedLine() const { return m_pPickedLine; }
    CPSelIndex& GetSelectedPoints() { return m_selPoints; }
    int GetCurEntry() const { return m_nCurEntry; }
    void SetCurEntry(int entry) { m_nCurEntry = entry; }
    TraceItem* GetCurObject() const { return m_pCurObj; }
    TraceItem* GetCurLine() const { return m_pCurLine; }
    float GetScaleX() const { return m_fScaleX; }
    float GetScaleY() const { return m_fScaleY; }
    float GetDragX() const { return m_fDragX; }
    float GetDragY() const { return m_fDragY; }
    const RECT& GetTrackRect() const { return m_rcTrack; }
    double GetTrackAngle() const { return m_dAngle; }
    int GetStampTool() const { return m_bStampTool; }
    CObjlst& GetAreaList() { return m_areaList; }
    CObjlst& GetLineList() { return m_lineList; }

    // ---- The outline design file ----

    // The thread id minus 1 of the colour table's entry; -1 stays -1, any other index outside
    // the table raises the invalid-argument exception.
    int GetColorIdAt(int index) const;

    // The file object, the format number chosen for the next save, the version of the last file
    // read, the link table of a read, and the tile, motif and colour tables a write or a read
    // builds (the records' indexes refer to them; empty between file operations).
    COd2ff m_file;
    int m_nFileFormat = 18;
    int m_nFileVersion = 90000;
    CPlatbl m_links;
    CTilePatArray m_tilePats;
    CTilePatArray m_motifPats;
    CEmbThreadColArray m_colors;

private:
    // The region follower of the areas reports where the engine's long steps do.
    CTraceProgress& m_progress;

    static bool ZoomRefused(int zoom) { return zoom < 1; }
    CObjlst& Step() { return CurrentStep(); }
    // The first deleted-or-not test of the current step's entry.
    bool EntryVisible(int i) { return i >= 0 && i < Step().GetCount() && !Step().Entry(i).IsDeleted(); }
    void ClearMarks();
    bool SnapClosedAt(LineItem* line, int end) const;
    void FinishEdit(const RECT& changed, int zoom, RECT* redraw, int margin, bool geometric);
    std::vector<CPoint> JoinedPolyline(LineItem* line, int end, int zoom);
    void DrawPenBuffer(CDC* dc);
    void DrawRubber(CDC* dc);
    int BuildWorkLists();
    void ChooseStampArea(AreaItem* area, int entry, bool& current);
    void DropCurrent(bool& changed, bool& current, RECT* redraw, const TraceViewInfo& view);
    int ApplyLineAttrs(const TraceViewInfo& view, RECT* redraw, bool& changed, bool& current, int x, int y, int mode);
    // The page in model units and its extent at 4 units a millimetre; false for a page side
    // above 1000 mm.
    bool PageRect(int& left, int& top, int& width, int& height, CPoint& extent) const;
    static bool MapBits(CBitmap& bitmap, std::vector<uint8_t>& bits, int& stride, int& width, int& height);
    AreaItem* MakeContourArea(const RegionItem& contour);

    int m_nIterCursor = 0;
    std::unique_ptr<CBitmap> m_bmRegionMap; // all lines black on white, the outside cleared
    std::vector<uint8_t> m_traceBuf;        // byte-per-pixel copy of the isolated region
    COLORREF m_crMapWhite = 0, m_crMapBlack = 0;
    // The map's bits as last written, and the isolated region's pixels (bits of the map's layout)
    // with the rows its fill touched.
    std::vector<uint8_t> m_mapBits, m_regionBits;
    int m_nMapStride = 0, m_nMapWidth = 0, m_nMapHeight = 0;
    int m_nRegionTop = 0, m_nRegionBottom = -1;
    // The geometry of every item a transform preview touches, as it was before the first one.
    struct PreviewGeometry {
        TraceItem* item;
        ItemPoints points;
        bool hasPoints;
        float scaleX, scaleY;
        CFRect frame, extent;
        CPoint seed;
    };
    std::vector<PreviewGeometry> m_previewCopy;
    int PreviewTransform(const TraceViewInfo& view, EditRecord& record, RECT* redraw, const CFRect& rect);
    void RestorePreviewGeometry(RECT& changed);
    CFRect m_rcSel = MakeFrame(0, 0, 0, 0);
    RECT m_rcHandle[8]{};
    POINT m_ptDown{0, 0};
    LineItem* m_pPickedLine = nullptr;
    CPSelIndex m_selPoints;
    int m_bSnapShown = 0;
    POINT m_ptSnap{0, 0};
    int m_nHitState = HIT_NONE;
    float m_fScaleX = 1.0f, m_fScaleY = 1.0f;
    float m_fDragX = 0.0f, m_fDragY = 0.0f;
    UINT m_nHandleMask = 0;
    RECT m_rcTrack{0, 0, 0, 0};
    double m_dAngle = 0.0;
    POINT m_ptRubber[2]{};
    int m_nDragCount = 0;
    // The pen buffer: x, y pairs in view pixels.
    bool m_bPenBuffer = false;
    int m_nPenCapacity = 0;
    std::vector<float> m_penPoints;
    // Point-drag work arrays: the picked line at scale 1000, its view points and their copy, the
    // view polylines of the lines joined at its start and end.
    std::vector<CPoint> m_dragModel, m_dragView, m_dragViewCopy, m_dragStart, m_dragEnd;
    CPSelIndex m_dragDrawn; // the indexes the drawn feedback marked
    bool m_bDragShown = false;
    int m_bRubberShown = 0;
    int m_nDisplayMode = DISPLAY_ATTRIBUTES;
    CObjlst m_areaList, m_lineList;
    TraceItem* m_pCurObj = nullptr;
    int m_nCurEntry = -1;
    TraceItem* m_pCurLine = nullptr;
    int m_bStampTool = 0;
    int m_nCurStamp = -1;
    // The pen of the lines being drawn and what it was made for.
    struct PenKey {
        int kind = 0; // 1 figure, 2 sewn, 3 unsewn
        int width = 0;
        COLORREF colour = 0;
        int miter = 0; // 1 limit 1.7610478, 2 limit 1000
        bool operator==(const PenKey&) const = default;
    };
    std::unique_ptr<CPen> m_drawPen;
    PenKey m_drawPenKey;
    CStampInfo m_stampTemplate; // what a click places
    CStampInfo m_curStamp;      // the stamp being edited
    int m_nStampDrag = 0;       // 0 idle, 1 pressed on a stamp, 2 moving, 3 dragging a handle
    CPoint m_ptStampCorner[4];
    POINT m_ptStampLast{0, 0};
    uint32_t m_nStampTick = 0;
    CMarchAnts m_ants;
    std::vector<TraceItem*> m_selectionList;
    int m_nSelectionMode = 0;
};
