// The editing view as the application, the main frame and the panes reach it: the tool setters,
// the selection and design questions of the tool commands, the zoom, and the selection as the
// contextual ribbon and the frame's commands ask about it and edit it. The editing view
// (editor/ui/view) implements both interfaces; the frame and the panes hold them.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/framework/UiTypes.h"

#include <vector>

class CAffineTrans;
class CEmbOne;
class CSew;

// ---- the editing view ----
class IEditingView {
public:
    virtual ~IEditingView() = default;

    // The tool setters, each making its tool current (tool ids in brackets).
    virtual void SetToolSelect() = 0;          // 0
    virtual void SetToolPointEdit() = 0;       // 1
    virtual void SetToolEntryExit() = 0;       // 3
    virtual void SetToolZoomIn() = 0;          // 4
    virtual void SetToolZoomOut() = 0;         // 5
    virtual void SetToolText() = 0;            // 6
    virtual void SetToolSmallText() = 0;       // 7
    virtual void SetToolMonogram() = 0;        // 8
    virtual void SetToolRect() = 0;            // 9
    virtual void SetToolCircle() = 0;          // 10
    virtual void SetToolSpecialShape() = 0;    // 11
    virtual void SetToolCurve() = 0;           // 12
    virtual void SetToolPunch() = 0;           // 13
    virtual void SetToolRuler() = 0;           // 14
    virtual void SetToolSplit() = 0;           // 15
    virtual void SetToolStampSet() = 0;        // 16
    virtual void SetToolStampEdit() = 0;       // 17
    virtual void SetToolLayoutCopy(int copyKind) = 0; // 18
    virtual void SetToolPan() = 0;             // 19
    // Resets the view's editing state after the frame switched tools.
    virtual void OnToolChanged() = 0;
    virtual void SkipNextHighlightTick() = 0;

    // ---- selection and design, as the tool commands test them ----
    virtual int GetSelectionCount() const = 0;
    // Exactly one object is selected and it is a stitch-data object.
    virtual BOOL IsSingleStitchObjectSelected() const = 0;
    // The design holds a stitch-data object / an object that can carry stamps.
    virtual BOOL DesignHasStitchObject() const = 0;
    virtual BOOL DesignHasStampableObject() const = 0;
    virtual int GetDesignObjectCount() const = 0;
    // Adds the design's last object to the selection (as the point-edit target when edit is set).
    virtual void AddLastObjectToSelection(BOOL edit) = 0;
    virtual BOOL CanScaleSelection() const = 0;
    virtual void SelectLinkedObjects(BOOL select) = 0;
    virtual void DrawSelectionOutline(BOOL draw) = 0;
    virtual void SetSplitMode(BOOL split) = 0;
    virtual BOOL IsSplitMode() const = 0;
    // The text-edit or monogram-edit input dialog is open.
    virtual BOOL IsTextInputOpen() const = 0;
    // The part-highlight timer (timer 1) runs; stopping it clears the view's flag too.
    virtual BOOL IsHighlightTimerRunning() const = 0;
    virtual void StopHighlightTimer() = 0;
    virtual void InvalidateViewRect(BOOL referenceWindow, const RECT* rect) = 0;

    // ---- what the application's commands do to the view ----
    virtual void LoadGridSettings() = 0;
    // The current stamp back to none, the stamp index to -1, timer 2 stopped.
    virtual void ResetStamp() = 0;
    virtual int GetDisplayMode() const = 0;
    virtual void SetDisplayMode(int mode) = 0;
    virtual void MarkPictureStale() = 0;
    virtual void ShowSewingOrderStrip(int showState) = 0;
    virtual void UpdateSewingOrderWindow(BOOL keep, BOOL second) = 0;
    virtual void RefreshThreadColorTab() = 0;
    virtual void ResetUsableThreadFlags() = 0;
    virtual void SetFitSize(CSize size) = 0;
    virtual void ScrollToCenter(CPoint designPoint) = 0;
    virtual void ImageToStitch(int wizardType) = 0;
    virtual void NewFromTemplate() = 0;
    // 0 millimetres, else inches.
    virtual int GetUnit() const = 0;

    // ---- zoom ----
    // The visible extent in design units (tenths of a millimetre), as SetFitSize set it.
    virtual CSize GetFitSize() const = 0;
    virtual CPoint DeviceToLogicalPoint(CPoint device) const = 0;
    // The parts selected in the sewing-order window, else the selected objects; all 0: none.
    virtual CRect GetSelectedPartsRect() const = 0;
    // The smallest visible extent the view offers.
    virtual int GetMinimumZoom() const = 0;
    // The cursor of a handle code (0 arrow, 1 move, 2 to 9 the sizing cursors of the corner and
    // side handles, 10 rotate), with ctrl as when the Ctrl key is held.
    virtual HCURSOR GetHandleCursor(int code, BOOL ctrl) const = 0;
    // The hoop division's clip: the object's stitches inside the rectangle, cut at its edges
    // with the tolerance; FALSE when none lie inside (and from a view that cannot clip).
    virtual BOOL ClipStitchesToRect(CEmbOne* /*object*/, const CRect& /*rect*/, int /*tolerance*/, CSew* /*out*/) {
        return FALSE;
    }

    // ---- the background picture as the document reads, writes and empties it ----
    // A view without a picture answers an empty path, leaves the placement alone, shows mode 4
    // (hidden) and loads nothing (1); the question about an unsaved picture lets the save go on.
    virtual CString GetPicturePath() const { return CString(); }
    virtual void SetPicturePath(const CString& /*path*/) {}
    virtual void GetPictureTransform(CAffineTrans& /*trans*/) const {}
    virtual void SetPictureTransform(const CAffineTrans& /*trans*/) {}
    virtual int GetPictureDisplayMode() const { return 4; }
    virtual void SetPictureDisplayMode(int /*mode*/) {}
    // Loads a picture file (placement reset, path kept): 0 loaded, 1 not.
    virtual int LoadPictureFile(const CString& /*path*/) { return 1; }
    // After a design was read: the display slider follows the mode, the wizards' outline resets.
    virtual void OnPictureRead() {}
    // Asks about a picture that came from no file before it is dropped: FALSE stops the caller.
    virtual BOOL QuerySavePicture() { return TRUE; }
    // The design was emptied: the picture goes, with its selection and edge snapping.
    virtual void ClearBackgroundImage() {}

protected:
    IEditingView() = default;
    IEditingView(const IEditingView&) = default;
    IEditingView& operator=(const IEditingView&) = default;
};

// The parts whose thread colour the ribbon's colour buttons show.
enum class EColorPart { Line, Region, Punch, TextRegion, SmallTextRegion, MonogramRegion, TextLine, MonogramLine, Stitch };

// ---- the view's selection as the contextual ribbon and the frame commands ask about it ----
// (the editing view implements it besides IEditingView)
class IEditingSelection {
public:
    virtual ~IEditingSelection() = default;
    // What the selected objects are.
    virtual BOOL SelectionIsAllMonogram() const = 0;
    virtual BOOL SelectionIsAllPathOrShapeText() const = 0;
    virtual BOOL SelectionIsAllPlainText() const = 0;
    virtual BOOL SelectionIsAllPunch() const = 0;
    virtual BOOL CanOpenCloseSelection() const = 0;
    virtual BOOL SelectionIsAllRects() const = 0;
    virtual BOOL SelectionIsAllCircles() const = 0;
    virtual BOOL SelectionIsAllClosedPaths() const = 0;
    virtual BOOL SelectionIsAllPaths() const = 0;
    virtual BOOL SelectionHasStitchObjects() const = 0;
    virtual BOOL SelectionHasCutLine() const = 0;
    // The selection's common values; FALSE when they differ.
    virtual BOOL GetSelectionPathLineKind(int& kind) const = 0;
    virtual BOOL GetSelectionPathLineSew(BOOL& on) const = 0;
    virtual BOOL GetSelectionPathRegionKind(int& kind) const = 0;
    virtual BOOL GetSelectionPathRegionSew(BOOL& on) const = 0;
    virtual BOOL GetSelectionPunchKind(int& kind) const = 0;
    // The texts' (monogram FALSE) or monograms' line or region sewing.
    virtual BOOL GetSelectionTextSew(BOOL monogram, BOOL region, BOOL& on) const = 0;
    // The selected lines' common open state: 1 open, 0 closed, -1 mixed; FALSE when the
    // selection holds no line that has one.
    virtual BOOL GetSelectionOpenState(int& state) const = 0;
    // The edits, each one undo step.
    virtual void SetSelectionLineKind(int kind) = 0;
    virtual void SetSelectionRegionKind(int kind) = 0;
    virtual void SetSelectionPunchKind(int kind) = 0;
    virtual void SetSelectionOpen(BOOL open) = 0;
    virtual void SetSelectionLineSew(BOOL on) = 0;
    virtual void SetSelectionRegionSew(BOOL on) = 0;
    virtual void SetSelectionTextSew(BOOL monogram, BOOL region, BOOL on) = 0;
    // Every selected line drops a region that became invalid; with stopAtFirst the walk ends at
    // the first line whose region sewing this switched off. TRUE when one was switched off.
    virtual BOOL RemoveInvalidRegions(BOOL stopAtFirst) = 0;
    virtual CRect GetSelectionDeviceRect() const = 0;
    virtual void InvalidateSelection() = 0;
    virtual void SetFocusToView() = 0;
    // ---- texts and rectangles ----
    virtual BOOL SelectionUsesStandardFonts() const = 0;
    virtual BOOL SelectionHasEnvelopeText() const = 0;
    // The texts' (monogram FALSE) or monograms' common font, line (region FALSE) or region kind.
    // The selection's common text or monogram font; face: its TrueType face when the font is -1.
    virtual BOOL GetSelectionTextFont(BOOL monogram, int& font, LOGFONT& face) const = 0;
    virtual BOOL GetSelectionSmallTextFont(int& font) const = 0;
    virtual BOOL GetSelectionTextKind(BOOL monogram, BOOL region, int& kind) const = 0;
    // Sizes and radii in 0.1 mm.
    virtual BOOL GetSelectionTextSize(int& size) const = 0;
    virtual BOOL GetSelectionCornerRadius(int& radius) const = 0;
    virtual void SetSelectionTextKind(BOOL monogram, BOOL region, int kind) = 0;
    // The font of the selected texts (0), small texts (1) or monograms (2).
    virtual void SetSelectionFont(int fontKind, int font) = 0;
    virtual void SetSelectionTextSize(int size) = 0;
    virtual void SetSelectionCornerRadius(int radius) = 0;
    // ---- thread colours ----
    // The selection's common colour of a part; FALSE when they differ.
    virtual BOOL GetSelectionColor(EColorPart part, int& color) const = 0;
    // The part's distinct colours over the selection, in order; the common one alone when the
    // selection knows no more.
    virtual void GetSelectionColors(EColorPart part, std::vector<int>& colors) const {
        colors.clear();
        int common = -1;
        if (GetSelectionColor(part, common))
            colors.push_back(common);
    }
    // Whether the selected outlines share the use of a second region colour (FALSE: they
    // differ), and their common second colour.
    virtual BOOL GetSelectionPathRegionTwoColor(BOOL& twoColors) const = 0;
    virtual BOOL GetSelectionPathRegionColor2(int& color) const = 0;
    // Sets a part's colour of the selected objects (one undo step); Region with second TRUE the
    // second region colour.
    virtual void SetSelectionColor(EColorPart part, int color, BOOL second) = 0;

protected:
    IEditingSelection() = default;
    IEditingSelection(const IEditingSelection&) = default;
    IEditingSelection& operator=(const IEditingSelection&) = default;
};
