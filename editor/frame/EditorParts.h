// The parts of the editor that the application object and the main frame reach but that other
// subsystems build: the editing view, the design document, the editing tools, the docking panes,
// the rulers, the stamp dialog and the ribbon's own element classes. Each is reached through the
// calls its Part names, declared here as a small interface that the part's class implements
// besides its framework base (CHoopdeskView : CScrollView, IEditingView; CTabColor : CPaneDialog,
// IColorPane; ...).
//
// Which parts exist is one table, CEditorParts, that the program fills (program/LandedParts.cpp)
// and hands to the application. A part that is missing leaves its place empty: no pane, a plain
// document and a view of an empty page, a ribbon element of the platform's base class; the
// commands that need it are disabled by their update handlers, and the editor runs meanwhile.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <functional>
#include <memory>

class CBasePane;
class CDocManager;
class CDockablePane;
class IFontServices;
class CMFCRibbonBaseElement;
class CPaneDialog;
struct CRuntimeClass;
class CWnd;

// ---- the editing view (subsystem 12) ----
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

protected:
    IEditingView() = default;
    IEditingView(const IEditingView&) = default;
    IEditingView& operator=(const IEditingView&) = default;
};

// ---- the design document (subsystem 9) ----
class IEditorDocument {
public:
    virtual ~IEditorDocument() = default;
    virtual void InvalidateStitchData() = 0;
    virtual void ResetDesignProperties() = 0;
    virtual void UpdateStatusText(CString& out) = 0;
    virtual int GetDisplayMode() const = 0;
    // The page rectangle in design units.
    virtual CRect GetPageRect() const = 0;
    // The TrueType font indexes of new text and monograms (-1: none chosen) and their faces.
    virtual int GetTextFontIndex() const = 0;
    virtual int GetMonogramFontIndex() const = 0;
    virtual void SetTextLogFont(const LOGFONT* font) = 0;
    virtual void SetMonogramLogFont(const LOGFONT* font) = 0;

protected:
    IEditorDocument() = default;
    IEditorDocument(const IEditorDocument&) = default;
    IEditorDocument& operator=(const IEditorDocument&) = default;
};

// ---- the editing tools (subsystem 13) and their program-wide state ----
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
    virtual void SetCircleKind(int kind) = 0;
    virtual void SetCurveMode(int mode) = 0;
    virtual void SetPunchMode(int mode) = 0;
    virtual void SetSpecialShape(int shape) = 0;
    virtual void SetLayoutCopyKind(int kind) = 0;
    virtual void SetLayoutCopyValue(int value) = 0;

protected:
    IEditorTools() = default;
    IEditorTools(const IEditorTools&) = default;
    IEditorTools& operator=(const IEditorTools&) = default;
};

// The tools while the tools have not landed: nothing is ever in progress, and the kinds are kept.
class CNoEditorTools : public IEditorTools {
public:
    int GetCurrentTool() const override { return 0; }
    BOOL IsPunchDrawing() const override { return FALSE; }
    BOOL IsCurveDrawing() const override { return FALSE; }
    BOOL IsSplitRunning() const override { return FALSE; }
    BOOL IsLayoutCopyRunning() const override { return FALSE; }
    BOOL GetCurveOpen() const override { return m_bCurveOpen; }
    void SetCurveOpen(BOOL open) override { m_bCurveOpen = open; }
    void SetRectKind(int) override {}
    void SetCircleKind(int) override {}
    void SetCurveMode(int) override {}
    void SetPunchMode(int) override {}
    void SetSpecialShape(int) override {}
    void SetLayoutCopyKind(int) override {}
    void SetLayoutCopyValue(int) override {}

private:
    BOOL m_bCurveOpen = FALSE;
};

// ---- the docking panes (subsystems 15, 17, 19) ----
class IColorPane {
public:
    virtual ~IColorPane() = default;
    virtual void InitializePane() = 0;
    virtual void UpdateFromSelection() = 0;
    virtual void ReloadChartList() = 0;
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
};

class ISimulatorPane {
public:
    virtual ~ISimulatorPane() = default;
    virtual void StopSimulation(BOOL keep, BOOL final) = 0;
    virtual BOOL PausePlayback() = 0;
    virtual void ResumePlayback() = 0;
};

// The modeless stamp dialog (subsystem 13): made by its factory, destroyed through Destroy.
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

// ---- the table of parts ----
struct CEditorParts {
    // The document template's classes; null: the plain document and the page view.
    const CRuntimeClass* pDocClass = nullptr;
    const CRuntimeClass* pViewClass = nullptr;
    // The document manager; empty: CShellDocManager.
    std::function<CDocManager*()> makeDocManager;
    // The tools; null: CNoEditorTools.
    IEditorTools* pTools = nullptr;

    // The panes, made before the frame creates their windows; empty: no pane. Each object
    // implements the interface of its kind above.
    std::function<std::unique_ptr<CPaneDialog>()> makeColorPane;
    std::function<std::unique_ptr<CPaneDialog>()> makeSewAttrPane;
    std::function<std::unique_ptr<CPaneDialog>()> makeTextAttrPane;
    std::function<std::unique_ptr<CDockablePane>()> makeSewingOrderWindow;
    std::function<std::unique_ptr<CPaneDialog>()> makeSimulatorPane;
    // The rulers, made and created by the factory as the frame's children (horizontal: id
    // 59402 at the top; vertical: 59399 at the left); null when they could not be made.
    std::function<std::unique_ptr<CBasePane>(CWnd* frame, BOOL horizontal, UINT id)> makeRuler;
    // The stamp dialog in its mode (0 placing, 1 editing), a modeless child of parent.
    std::function<IStampDialog*(int mode, CWnd* parent)> makeStampDialog;
    // The font services (editor/lettering/FontServices.h) over the catalogue of the
    // installation's fonts and the user's, made at start-up step 25 before any document from the
    // installation folder and the user data folder; empty or null: no fonts.
    std::function<std::unique_ptr<IFontServices>(const CString& installFolder, const CString& userDataFolder)>
        makeFontServices;

    // The ribbon's element kinds whose classes come from other subsystems; empty: the plain
    // element of the base class (CMFCRibbonEdit, CMFCRibbonComboBox, CMFCRibbonSlider,
    // CMFCRibbonButton).
    // A length edit in tenths of a millimetre, spinning from min to max, holding value.
    std::function<CMFCRibbonBaseElement*(UINT id, int width, LPCTSTR label, int min, int max, int value)> makeLengthEdit;
    std::function<CMFCRibbonBaseElement*(UINT id, int listType, int width)> makeSewKindCombo;
    // A slider with zoom buttons, its range, page size and position.
    std::function<CMFCRibbonBaseElement*(UINT id, int width, int min, int max, int page, int pos)> makeSlider;
    std::function<CMFCRibbonBaseElement*(UINT id, LPCTSTR text, int smallImage, int largeImage)> makeThreadButton;
    std::function<CMFCRibbonBaseElement*(UINT id, int width)> makeFontCombo;
};

// A face-montage panel registered with the application (subsystem 22); the application owns it.
class IFacePanel {
public:
    virtual ~IFacePanel() = default;
    // A montage panel saves its colours at exit; the other face panels keep nothing.
    virtual BOOL IsMontagePanel() const = 0;
    virtual void SaveSettings() = 0;
};
