// The interfaces by which the editor's frame and application reach the parts that other folders
// build: the design document's defaults, the editing tools, the docking panes, the sewing-order
// window, the simulator, the stamp dialog, the print settings dialog, the hand-off of designs,
// their output and the reference design; and the ribbon's colour button and font combo. Each part
// implements its interface besides its framework base (CTabColor : CPaneDialog, IColorPane; ...).
// They lie below the frame and the panes, so that a pane implements its interface, and a pane's
// host reaches the tools and the document, without including the frame; the frame's table of
// parts (editor/ui/parts/EditorParts.h) stands on them.
#pragma once

// The editing view's two interfaces (IEditingView, IEditingSelection) lie below the frame, with
// the view that implements them.
#include "editor/model/services/EditingView.h"
#include "editor/model/services/SewOrderElement.h"
// The print settings the application keeps and the print settings dialog edits.
#include "editor/model/print/sewingorder/PartChanges.h"
#include "editor/model/print/worksheet/PrintSettings.h"

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/windows/UiTypes.h"

#include <vector>

class CDC;

// A face-montage panel registered with the application; the application owns it.
class IFacePanel {
public:
    virtual ~IFacePanel() = default;
    // A montage panel saves its colours at exit; the other face panels keep nothing.
    virtual BOOL IsMontagePanel() const = 0;
    virtual void SaveSettings() = 0;
};

class CMExeEmb;
class CView;

// The document's defaults for new objects that the ribbon shows and changes, as
// one value: the document hands out copies and takes changed ones back.
struct CSewDefaults {
    BOOL lineSew = TRUE;
    int lineKind = 1;
    int lineColor = 0;
    BOOL regionSew = TRUE;
    int regionKind = 0;
    int regionColor = 0;
    int punchKind = 0;
    int punchColor = 0;
    BOOL textLineSew = FALSE;
    BOOL textRegionSew = TRUE;
    BOOL monogramLineSew = FALSE;
    BOOL monogramRegionSew = TRUE;
    // Texts, small texts and monograms: font ids (-1 a TrueType face), sizes in 0.1 mm, kinds.
    int textFont = 0;
    int smallTextFont = 300;
    int monogramFont = 400;
    int textSize = 100;
    int smallTextSize = 50;
    int monogramSize = 200;
    int textLineKind = 1;
    int monogramLineKind = 1;
    int textRegionKind = 0;
    int monogramRegionKind = 0;
    // The corner radius of new rectangles, 0.1 mm.
    int cornerRadius = 0;
    // Thread colour ids of the parts of new objects.
    int regionColor2 = 0;
    int textLineColor = 0;
    int textRegionColor = 0;
    int smallTextRegionColor = 0;
    int monogramLineColor = 0;
    int monogramRegionColor = 0;
    // A new outline region is graded with a second colour when both are on.
    BOOL regionGradation = FALSE;
    BOOL regionUseColor2 = FALSE;
};


// The ribbon's thread colour button: one swatch, or two for a graded region.
class IThreadColorButton {
public:
    virtual ~IThreadColorButton() = default;
    virtual void SetColor(COLORREF color) = 0;
    virtual void SetColors(COLORREF first, COLORREF second) = 0;

protected:
    IThreadColorButton() = default;
    IThreadColorButton(const IThreadColorButton&) = default;
    IThreadColorButton& operator=(const IThreadColorButton&) = default;
};

// The ribbon's font combo, as the frame reaches it.
class IFontCombo {
public:
    virtual ~IFontCombo() = default;
    // 0 text fonts, 1 small-text fonts, 2 monogram fonts.
    virtual void SetFontKind(int kind) = 0;
    virtual int GetFontKind() const = 0;
    // Shows the item of the font (-1: none).
    virtual void SelectFontId(int font) = 0;
    // The chosen item's font; FALSE when no item is chosen.
    virtual BOOL GetChosenFontId(int& font) const = 0;
    // The face of the chosen TrueType item (font -1); FALSE when the chosen item is no face.
    virtual BOOL GetTrueTypeLogFont(LOGFONT& font) const = 0;
    // Shows the item of the face (a vertical face its horizontal one); nothing when not listed.
    virtual void SelectTrueTypeFace(const LOGFONT& /*face*/) {}
    // After a choice in the text or monogram list: the chosen item heads the kind's recent list.
    virtual void RememberChoice() {}

protected:
    IFontCombo() = default;
    IFontCombo(const IFontCombo&) = default;
    IFontCombo& operator=(const IFontCombo&) = default;
};

// ---- the design document (CDocumentAdapter over the document) ----
class IEditorDocument {
public:
    virtual ~IEditorDocument() = default;
    virtual void InvalidateStitchData() = 0;
    virtual void ResetDesignProperties() = 0;
    virtual void UpdateStatusText(CString& out) = 0;
    // The display mode a view in the realistic display falls back to for a new design.
    virtual int GetDisplayMode() const = 0;
    // The page rectangle in design units.
    virtual CRect GetPageRect() const = 0;
    // The TrueType faces of new texts and monograms (null: back to no face), and the small
    // texts' face back to none.
    virtual void SetTextLogFont(const LOGFONT* font) = 0;
    virtual void SetMonogramLogFont(const LOGFONT* font) = 0;
    virtual void ResetSmallTextLogFont() = 0;
    // The page's size in millimetres (width x height) and whether it is the 160 x 260 mm hoop,
    // which actual-size printing turns to fit the paper.
    virtual CSize GetSheetSize() const = 0;
    virtual BOOL IsHoop2() const = 0;
    // The page's hoop belongs to the multi-needle machines (cutwork lines are offered then).
    virtual BOOL IsMultiNeedleHoop() const = 0;
    // The defaults of new objects. The document keeps them in its own members: these are copies,
    // and a change reaches the document only through SetSewDefaults.
    virtual CSewDefaults GetSewDefaults() const = 0;
    virtual void SetSewDefaults(const CSewDefaults& defaults) = 0;

protected:
    IEditorDocument() = default;
    IEditorDocument(const IEditorDocument&) = default;
    IEditorDocument& operator=(const IEditorDocument&) = default;
};

// ---- the editing tools and their program-wide state ----
class IEditorTools {
public:
    virtual ~IEditorTools() = default;
    virtual int GetCurrentTool() const = 0;
    // The in-progress flags of the editor-idle rule and the tool updates.
    virtual BOOL IsPunchDrawing() const = 0;
    virtual BOOL IsCurveDrawing() const = 0;
    virtual BOOL IsSplitRunning() const = 0;
    virtual BOOL IsLayoutCopyRunning() const = 0;
    // The curve tool draws open curves (TRUE) or closed ones.
    virtual BOOL GetCurveOpen() const = 0;
    virtual void SetCurveOpen(BOOL open) = 0;
    // The kinds and modes the frame hands to the tools.
    virtual void SetRectKind(int kind) = 0;
    virtual int GetRectKind() const = 0;
    virtual void SetCircleKind(int kind) = 0;
    // The circle tool's kind (1: arcs).
    virtual int GetCircleKind() const = 0;
    virtual void SetCurveMode(int mode) = 0;
    virtual void SetPunchMode(int mode) = 0;
    virtual void SetSpecialShape(int shape) = 0;
    virtual void SetLayoutCopyKind(int kind) = 0;
    // The layout copy tool's kind: two 2-bit fields, the upper (0, 4, 8) and the lower (0, 1, 2).
    virtual int GetLayoutCopyKind() const = 0;
    virtual void SetLayoutCopyValue(int value) = 0;

protected:
    IEditorTools() = default;
    IEditorTools(const IEditorTools&) = default;
    IEditorTools& operator=(const IEditorTools&) = default;
};

// The tools of a frame without an editing view (the frame's own tests): nothing is ever in
// progress, and the kinds are kept.
class CNoEditorTools : public IEditorTools {
public:
    int GetCurrentTool() const override { return 0; }
    BOOL IsPunchDrawing() const override { return FALSE; }
    BOOL IsCurveDrawing() const override { return FALSE; }
    BOOL IsSplitRunning() const override { return FALSE; }
    BOOL IsLayoutCopyRunning() const override { return FALSE; }
    BOOL GetCurveOpen() const override { return m_bCurveOpen; }
    void SetCurveOpen(BOOL open) override { m_bCurveOpen = open; }
    void SetRectKind(int kind) override { m_nRectKind = kind; }
    int GetRectKind() const override { return m_nRectKind; }
    void SetCircleKind(int kind) override { m_nCircleKind = kind; }
    int GetCircleKind() const override { return m_nCircleKind; }
    void SetCurveMode(int) override {}
    void SetPunchMode(int) override {}
    void SetSpecialShape(int) override {}
    void SetLayoutCopyKind(int kind) override { m_nLayoutCopyKind = kind; }
    int GetLayoutCopyKind() const override { return m_nLayoutCopyKind; }
    void SetLayoutCopyValue(int) override {}

private:
    BOOL m_bCurveOpen = FALSE;
    int m_nCircleKind = 0;
    int m_nRectKind = 0;
    int m_nLayoutCopyKind = 0;
};

// ---- the docking panes ----
class IColorPane {
public:
    virtual ~IColorPane() = default;
    virtual void InitializePane() = 0;
    virtual void UpdateFromSelection() = 0;
    virtual void ReloadChartList() = 0;
    // The colour the user picks goes to the line (TRUE) or to the region.
    virtual void SetColorTarget(BOOL line) = 0;
};

class ISewAttrPane {
public:
    virtual ~ISewAttrPane() = default;
    virtual void Initialize() = 0;
    virtual void UpdateFromSelection(BOOL first, BOOL second) = 0;
    virtual void OnUnitChanged() = 0;
};

class ITextAttrPane {
public:
    virtual ~ITextAttrPane() = default;
    virtual void CreateChildren() = 0;
    virtual void UpdateForTool() = 0;
    virtual void ApplyTextAttr() = 0;
    // The edit of the monogram (TRUE) or the text input dialog takes the focus.
    virtual void FocusInputEdit(BOOL /*monogram*/) {}
};

class ISewingOrderWindow {
public:
    virtual ~ISewingOrderWindow() = default;
    virtual void InitializePane() = 0;
    virtual void UpdateVisibility() = 0;
    virtual int GetSelectedPartMask(BOOL all) = 0;
    // Clears the selection of every frame (CFilmWindow::DeselectAll).
    virtual void DeselectAll(BOOL notify) = 0;
    // Hands the selected frames to the view as an object selection.
    virtual void SelectObjectsInView() = 0;
    // The selected parts' common line (region FALSE) or region kind; FALSE when they differ.
    virtual BOOL GetCommonSewKind(BOOL region, int& kind) const = 0;
    // The selected parts' common thread colour; FALSE when they differ.
    virtual BOOL GetCommonColor(int& color) const = 0;

    // The frames made anew from the design (keep: open groups, selection and scroll kept).
    virtual void Rebuild(BOOL keep) = 0;
    // The (object, part, cut) elements of the selected entries, in selection order.
    virtual void GetSelectedParts(CSewOrderList& parts) const = 0;
    // The union of the selected entries' objects' bound rectangles; FALSE for none.
    virtual BOOL GetSelectedObjectsRect(CRect& rect) const = 0;
    virtual void RepaintFrames() = 0;
    // A selected part is the cutwork line of an outline.
    virtual BOOL HasSelectedLinePart() const = 0;
    // The distinct thread colours of the selected sewn parts, in selection order.
    virtual void GetSelectedColors(std::vector<int>& ids) const = 0;
    // The thread colour on exactly the selected parts, one undo step; FALSE when none took it.
    virtual BOOL ApplyColor(int id) = 0;
    // After a colour edit: the parts repainted, the colour in the swatch and kept as current.
    virtual void AfterColorEdit(int id) = 0;
    // The ribbon's sew type on exactly the selected parts: one command per part it accepts (a
    // text's per letter), done at once and appended to the caller's step.
    virtual void AppendKindCommands(SewOrderKindOperation operation, int kind, CObList& step) = 0;
    // The selected letters' common font (id -1: a TrueType face in the LOGFONT).
    virtual BOOL GetCommonTextFont(int& fontId, LOGFONT& face) const = 0;
    // The chart that holds every colour of the selected stitches; -1 when none does.
    virtual int FindChartForSelection() const = 0;
    virtual void InvalidateSelectedParts() = 0;
    virtual void StartSelectedPartHighlight() = 0;
    virtual void SetColorButtonSwatch(COLORREF color) = 0;
    // The design page's hoop: blank on a single-needle hoop.
    virtual void UpdateThreadCutGlyph(BOOL blank) = 0;
    // Shows or hides the strip of frames (a window show state).
    virtual void ShowStrip(int showState) = 0;
};

class ISimulatorPane {
public:
    virtual ~ISimulatorPane() = default;
    virtual void StopSimulation(BOOL keep, BOOL final) = 0;
    virtual BOOL PausePlayback() = 0;
    virtual void ResumePlayback() = 0;
    // Switches the playing controls off while a modal window of the frame is open.
    virtual void EnablePlayControls(BOOL enable) = 0;
    // The design range the simulator shows; FALSE when its window shows none.
    virtual BOOL GetSimulatedRange(CRect& range) const = 0;
};

// The modeless stamp dialog: made by its factory, destroyed through Destroy.
class IStampDialog {
public:
    virtual ~IStampDialog() = default;
    virtual void SetMode(int mode) = 0;
    virtual BOOL ValidateData(BOOL force, BOOL second) = 0;
    virtual void SetUnit(int unit) = 0;
    virtual void UpdateFromView() = 0;
    // Destroys the dialog's window and deletes the object.
    virtual void Destroy() = 0;
};

// ---- the print settings dialog ----

// The print settings dialog, a print setup dialog with the program's part (template 1540).
class IPrintSettingsDialog {
public:
    virtual ~IPrintSettingsDialog() = default;
    virtual void SetSettings(const CPrintSettings& settings) = 0;
    virtual CPrintSettings GetSettings() const = 0;
    // How the dialog was left: 1 through its print button, 2 through its preview button, else 0.
    virtual int GetAction() const = 0;

protected:
    IPrintSettingsDialog() = default;
    IPrintSettingsDialog(const IPrintSettingsDialog&) = default;
    IPrintSettingsDialog& operator=(const IPrintSettingsDialog&) = default;
};

// ---- designs handed over by the other programs (the document implements it) ----
class IDesignHandOff {
public:
    virtual ~IDesignHandOff() = default;
    // The tracing program handed over a design: the document asks it for the size and the data.
    virtual void OnImportFromTraceforge() = 0;
    // The window of the program whose replies the import waits for; null when it waits for none.
    virtual HWND GetAwaitedSender() const = 0;
    virtual void SetSharedMemorySize(int width, int height) = 0;
    // The design's bytes as the reply brought them; the document checks them against the size.
    virtual void SetSharedMemoryData(const BYTE* bytes, size_t size) = 0;
    // A design file the design browser or the import dialog hands over; TRUE when the design
    // gained its stitches (a failure has been told to the user).
    virtual BOOL ImportFileFromPath(LPCTSTR path) = 0;
    // A machine's stitch file read into the new, empty design as its own: as any design read, it
    // is not modified and has nothing to undo. TRUE as ImportFileFromPath.
    virtual BOOL ReadStitchFileAsDesign(LPCTSTR path) = 0;
    // A design read from the card; the import dialog keeps it.
    virtual void ImportCardDesign(CMExeEmb* design) = 0;

protected:
    IDesignHandOff() = default;
    IDesignHandOff(const IDesignHandOff&) = default;
    IDesignHandOff& operator=(const IDesignHandOff&) = default;
};

// ---- writing the design to a drive or a link folder (the frame's document adapter implements it) ----
class IDesignOutput {
public:
    virtual ~IDesignOutput() = default;
    // The title the design's file is named by.
    virtual CString GetDesignTitle() const = 0;
    // Writes the design as a native design file to path without changing the document's own path
    // and title: through a temporary file in path's folder, renamed over path only when complete;
    // a failure removes only that temporary file, so whatever path held stays as it was.
    virtual BOOL SaveCopyAs(LPCTSTR path) = 0;
    // What refuses a send to the link program: cutwork lines, a custom page, hoops 12, 13 and 19.
    virtual BOOL HasCutworkLines() const = 0;
    virtual BOOL IsCustomPage() const = 0;
    virtual BOOL IsLinkRefusedHoop() const = 0;

protected:
    IDesignOutput() = default;
    IDesignOutput(const IDesignOutput&) = default;
    IDesignOutput& operator=(const IDesignOutput&) = default;
};

// ---- the design as the reference window shows it (CDocumentAdapter over the document) ----
class IReferenceDesign {
public:
    virtual ~IReferenceDesign() = default;
    // The union of the bound rectangles of the design's objects; FALSE when it has none.
    virtual BOOL GetObjectsBoundRect(CRect& bounds) const = 0;
    // The design page rectangle in design units.
    virtual CRect GetPageRect() const = 0;
    // The colours of the page's background and of its hoop (the page keeps them as palette
    // indexes; these are the colours they stand for).
    virtual COLORREF GetPageBackColor() const = 0;
    virtual COLORREF GetHoopColor() const = 0;
    // The page draws its hoop into dc for a window whose client area shows the rectangle (design
    // units).
    virtual void DrawHoop(CDC* dc, const CRect& windowArea) = 0;
    // The stitches of all objects into dc as editingView shows them; objects TRUE: each object
    // draws its own (the reference window's way).
    virtual void DrawStitches(CDC* dc, CView* editingView, BOOL objects) = 0;

protected:
    IReferenceDesign() = default;
    IReferenceDesign(const IReferenceDesign&) = default;
    IReferenceDesign& operator=(const IReferenceDesign&) = default;
};
