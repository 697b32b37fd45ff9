// What the editing view reaches of the main frame, its panes and windows and of the application:
// the zoom display, the status bar, the sewing-order window, the stitch simulator, the reference
// window, the rulers, the ribbon's grid interval edit, the stamp dialog, the realistic-view
// options dialog, the text input dialogs, the progress display, the profile, beeps and message
// boxes. The frame installs its implementation in the view; until it does (and for any call its
// side does not answer) the defaults below do nothing, so a missing window is harmless: the view
// does nothing with a window that does not exist.
#pragma once

#include "editor/model/print/sewingorder/PartChanges.h"
#include "editor/model/print/worksheet/PrintSettings.h"
#include "editor/model/services/SewOrderElement.h"

#include "geometry/Points.h"
#include "stitch/model/Sew.h"

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/core/strings/String.h"

#include <vector>

class CDC;
class CMExeEmb;
class CObList;
class CPalette;
class CWnd;
struct CRuntimeClass;

class IViewFrame {
public:
    IViewFrame() = default;
    virtual ~IViewFrame() = default;
    IViewFrame(const IViewFrame&) = default;
    IViewFrame& operator=(const IViewFrame&) = default;

    // ---- The application's profile ("Hoopdesk" section) and its integer settings store. Without
    // a frame nothing is stored and every read gives its default.
    virtual int GetProfileInt(LPCTSTR /*section*/, LPCTSTR /*key*/, int defaultValue) { return defaultValue; }
    virtual void WriteProfileInt(LPCTSTR /*section*/, LPCTSTR /*key*/, int /*value*/) {}
    // The realistic-view values of the application (line width, contrast, brightness) and the
    // print settings the view's printer mapping reads.
    virtual void GetRealisticValues(int& lineWidth, int& contrast, int& brightness) {
        lineWidth = 5;
        contrast = 5;
        brightness = 5;
    }
    virtual int GetPrintType() { return 0; }
    virtual int GetPrintActualSize() { return 1; }
    virtual int GetPrintImage() { return 0; }

    // ---- Beeps and message boxes: the platform's, through these so that a frame can answer.
    virtual void Beep();
    // A message box with an OK button showing one of the editor's strings.
    virtual void ShowMessage(UINT stringID);
    // Posts a message box of one of the editor's strings, shown after the current message (a
    // paint) is handled.
    virtual void PostMessageBox(UINT stringID) { ShowMessage(stringID); }
    // One message box showing two of the editor's strings, one after the other.
    virtual void ShowMessages(UINT first, UINT second);

    // ---- The main frame.
    // The program's main window, which owns the view's popup menus and the picture wizards'
    // dialogs; null without a frame.
    virtual CWnd* GetMainWindow() { return nullptr; }
    // The frame's mode (EFrameMode: 2 zoom, 10 stamp, 14 pan among others).
    static constexpr int ModeZoom = 2;
    static constexpr int ModeStamp = 10;
    static constexpr int ModePan = 14;
    virtual int GetFrameMode() { return 0; }
    // Refreshes the zoom display from the view's extent; the zoom in percent.
    virtual int RefreshZoomDisplay(BOOL /*show*/) { return 0; }
    // Writes the text into the status bar's information pane.
    virtual void SetStatusText(const CString& /*text*/) {}
    // The sewing-order window, the contextual ribbon, the rulers and the status bar after an edit
    // or a selection change.
    virtual void OnSelectionChanged() {}
    virtual void UpdateRibbonContext() {}
    // The colour (1), sewing-attribute (2) and text-attribute (4) panes.
    virtual void RefreshPanes(int /*mask*/) {}
    virtual void SetUnit(int /*unit*/) {}
    virtual void RefreshAfterDocumentChange() {}
    // Back to the select tool group's current mode (the frame's command 32900).
    virtual void BackToSelect() {}
    // ---- The curve tool: whether new outlines are open lines (the curve gallery's choice), the
    // gallery showing the mode, the kind of the last new object, and the import dialog's controls
    // while an outline is drawn.
    virtual BOOL GetCurveOpen() { return FALSE; }
    virtual void ShowCurveMode(int /*mode*/, BOOL /*open*/) {}
    virtual void SetNewObjectKind(int /*kind*/) {}
    virtual void ShowPunchMode(int /*mode*/) {}
    virtual void EnableImportControls(BOOL /*enable*/) {}

    // ---- The ribbon's grid interval edits (element 8406): shown metric or not, with a value in
    // tenths of a millimetre; GetGridIntervalEdit FALSE when the ribbon holds no such edit.
    virtual void ShowGridInterval(int /*interval*/, BOOL /*metric*/) {}
    virtual BOOL GetGridIntervalEdit(int& /*interval*/) { return FALSE; }

    // ---- The realistic-view options dialog.
    virtual BOOL HasRealisticOptions() { return FALSE; }
    virtual void OpenRealisticOptions(int /*lineWidth*/, int /*contrast*/, int /*brightness*/) {}
    virtual void CloseRealisticOptions() {}

    // ---- The stitch simulator pane.
    // Its window exists / it is the active pane.
    virtual BOOL HasSimulator() { return FALSE; }
    virtual BOOL IsSimulatorActive() { return FALSE; }
    virtual void StopStitchSimulation(BOOL /*keep*/) {}
    // Pauses a playing simulation; whether it was playing.
    virtual BOOL PauseStitchSimulation() { return FALSE; }
    virtual void ResumeStitchSimulation() {}
    // While it is the active pane, it paints the simulated stitches into the view's picture, and
    // the stitch it has reached onto the screen after the picture.
    virtual void DrawSimulationIntoView(CDC* /*dc*/) {}
    virtual void DrawSimulationOverlay(CDC* /*dc*/) {}
    // A key while the simulator is the active pane is the simulator's own.
    virtual void HandleSimulatorKey(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
    // While an arrow key moves something the simulator does not rebuild its play list.
    virtual void SetSimulatorBusy(BOOL /*busy*/) {}

    // ---- The sewing-order window.
    virtual BOOL HasSewingOrderWindow() { return FALSE; }
    // Deselects its frames (with notification when notify is set).
    virtual void DeselectSewingOrderFrames(BOOL /*notify*/) {}
    // Clears its selection, stops the view's timer 1, redraws and focuses the view.
    virtual void ClearSewingOrderSelection() {}
    // It shows or hides itself as drawing goes on.
    virtual void UpdateSewingOrderVisibility() {}
    // Rebuilds its frames (keeping their state and the scroll position when asked).
    virtual void RebuildSewingOrderWindow(BOOL /*keep*/) {}
    // Appends the parts of its selected frames, in their order.
    virtual void GetSewingOrderSelection(CSewOrderList& /*parts*/) {}
    // Shows or hides its strip of frames (a window show state).
    virtual void ShowSewingOrderStrip(int /*showState*/) {}
    // Appends to the step the sew-type commands of its selected parts, done at once.
    virtual void AppendSewingOrderKindCommands(SewOrderKindOperation /*operation*/, int /*kind*/, CObList& /*step*/) {}

    // ---- The thread-colour tab updates its apply button.
    virtual void UpdateThreadColorApplyButton() {}
    // Which of its frames are selected (a mask; 0 none), their frame in design units, and a
    // redraw of its frames.
    virtual int GetSewingOrderSelectedPartMask(BOOL /*all*/) { return 0; }
    virtual BOOL GetSewingOrderSelectedPartsRect(CRect& /*rect*/) { return FALSE; }
    virtual void RedrawSewingOrderFrames() {}

    // ---- The text and monogram input dialogs draw their live preview onto the view's paint.
    virtual void DrawTextInputPreview(CDC* /*dc*/) {}

    // ---- The reference window and the rulers.
    virtual void UpdateReferenceVisibleArea() {}
    virtual void RedrawReferenceDesign() {}
    virtual void RedrawRulers(BOOL /*horizontal*/, BOOL /*vertical*/) {}
    // Moves cursor mark slot (0 or 1) of both rulers to the device position; -1 removes it.
    virtual void UpdateRulerCursor(int /*x*/, int /*y*/, int /*slot*/) {}

    // ---- The text attribute pane: shown and activated, and its input dialogs given an insertion
    // point (design units) with the focus in their text field. Kind 1 text, 2 small text;
    // placement is the document's flag for new texts.
    virtual void ShowTextAttrPane() {}
    virtual void StartTextInput(CPoint /*designPoint*/, int /*kind*/, BOOL /*placement*/) {}
    virtual void StartMonogramInput(CPoint /*designPoint*/) {}

    // ---- The context menus: the first popup of the menu with the items at the positions taken
    // out in turn, tracked at the screen point. FALSE leaves it to the view (the resource menu).
    virtual BOOL TrackContextMenu(UINT /*menuId*/, const std::vector<UINT>& /*removedPositions*/, CPoint /*screen*/) {
        return FALSE;
    }

    // ---- The stamp dialog.
    // Closes it when its data is valid; FALSE when it stays open.
    virtual BOOL CloseStampDialog() { return TRUE; }
    virtual void RefreshStampDialog() {}

    // ---- The progress display: its task code, then the messages 5121 begin, 5122 range, 5123
    // position, 5124 end sent to the frame window.
    virtual void SetProgressKind(int /*kind*/) {}
    virtual void SendProgressMessage(UINT /*message*/, int /*wParam*/, int /*lParam*/) {}
    // A text in the status bar's information element (a dialog's tool title, say).
    virtual void SetRibbonTitle(const CString& /*text*/) {}

    // ---- The view's commands: panes, the frame window, the dialogs of other subsystems.
    // A message box of one of the editor's strings with OK and Cancel (exclamation icon); TRUE
    // for OK. Without a frame nothing is asked and the answer is Cancel.
    virtual BOOL AskOkCancel(UINT /*stringID*/) { return FALSE; }
    virtual BOOL IsSewingOrderPaneVisible() { return FALSE; }
    // Shows or hides the sewing-order pane and lays the frame out again.
    virtual void ShowSewingOrderPane(BOOL /*show*/) {}
    // FALSE when the stamp dialog is open and refuses its current input.
    virtual BOOL ValidateStampDialog() { return TRUE; }
    // The design property dialog and the divided-design dialog over the document's hoop parts
    // (the first part index and the part count), modal.
    virtual void RunDesignPropertyDialog() {}
    virtual void RunDividedDesignDialog(int /*firstPart*/, int /*partCount*/) {}
    // The name drop list dialog, modal.
    virtual void RunNameDropListDialog() {}
    // The frame window minimised around the template dialogs; whether it was maximised, and its
    // restoration (maximised or normal).
    virtual BOOL MinimizeFrame() { return FALSE; }
    virtual void RestoreFrame(BOOL /*maximized*/) {}
    // The three template dialogs, each modal, with their results (IDOK, 1182 back, 9274 keep the
    // design in the last, anything else cancel). The selection dialog gets the display unit and
    // returns the template path and four values that the text dialog receives.
    virtual int RunTemplateSelectDialog(int /*unit*/, CString& /*path*/, int* /*values*/) { return 2; }
    virtual int RunTemplateTextDialog(const CString& /*path*/, const int* /*values*/) { return 2; }
    virtual int RunTemplateOutputDialog(const CString& /*path*/) { return 2; }
    // Opens the template file as the document through the framework's open; FALSE when it
    // cannot be opened.
    virtual BOOL OpenTemplateDocument(const CString& /*path*/) { return FALSE; }
    // The application's new empty design.
    virtual void NewEmptyDesign() {}

    // ---- What the view hands the stitch simulator.
    // Set while an arrow key is held: the simulation is not prepared meanwhile.
    virtual BOOL IsSimulatorBusy() { return FALSE; }
    // Frees the play list and forgets the objects and rectangle.
    virtual void ResetSimulator() {}
    virtual void SetSimulatorFlags(BOOL /*byParts*/, BOOL /*hasData*/) {}
    virtual void SetSimulatorObjects(const CObList& /*objects*/) {}
    // The play list, one stitch list per run of one thread colour, and for each stitch list of
    // the design (or of its parts) the index of its first entry.
    virtual void SetSimulatorPlayList(const std::vector<CSew>& /*playList*/, const std::vector<int>& /*partStarts*/) {}
    virtual void SetSimulatorRect(const CRect& /*rect*/) {}
    virtual void PrepareSimulator(int /*displayMode*/) {}

    // ---- Applique and floral line
    // Text values of the profile; without a frame nothing is stored.
    virtual void WriteProfileString(LPCTSTR /*section*/, LPCTSTR /*key*/, LPCTSTR /*value*/) {}
    // The applique wizard, modal: given the unit (0 mm, 1 inch), whether the outline has holes
    // and the cover defaults of the unit, it answers TRUE on OK with the values chosen. Without
    // a frame it is cancelled.
    struct AppliqueWizardValues {
        int unit = 0;
        BOOL hasHoles = FALSE;
        int piece = 1, pieceKind = 0, tackDown = 1, tackDownKind = 0, coverKind = 0, hole = 0;
        double width = 3.0, density = 4.5, interval = 5.0, pitch = 2.0;
    };
    virtual BOOL RunAppliqueWizard(AppliqueWizardValues& /*values*/) { return FALSE; }
    // The floral line dialog, modal, over the outline's points with the two colours; TRUE on OK
    // with its result polyline.
    // The cutwork wizard, modal, given the unit; TRUE on OK with the values chosen.
    struct CutworkWizardValues {
        int unit = 0;
        int preRun = 1, cutwork = 1, postRun = 1, netFill = 0, satin = 1, netFillPattern = 0, netDirection = 0;
        double netInterval = 3.0, satinWidth = 3.0, satinDensity = 4.5;
    };
    virtual BOOL RunCutworkWizard(CutworkWizardValues& /*values*/) { return FALSE; }
    virtual BOOL RunFloralLineDialog(COLORREF /*outlineColor*/, COLORREF /*floralColor*/, const CPoints& /*outline*/,
                                     CPoints& /*result*/) {
        return FALSE;
    }
    // ---- Drops onto the view.
    // The import dialog exists and is the active window.
    virtual BOOL IsImportDialogActive() { return FALSE; }
    // The import dialog's first selected design: a file's path, or a card design that the dialog
    // keeps (path empty). FALSE without a selection or a dialog.
    virtual BOOL GetImportDialogDesign(CString& /*path*/, CMExeEmb*& /*cardDesign*/) { return FALSE; }
    // The application's open of a design file, with its own messages.
    virtual void OpenDocumentFile(const CString& /*path*/) {}
    // ---- Background image
    // Every ribbon slider of the picture's display mode shows the position (4 - mode).
    virtual void SetImageModeSlider(int /*position*/) {}
    // The first such slider's position; -1 when the ribbon holds none.
    virtual int GetImageModeSlider() { return -1; }
    // Text values of the profile; without a frame every read gives its default.
    virtual CString GetProfileString(LPCTSTR /*section*/, LPCTSTR /*key*/, LPCTSTR defaultValue) {
        return CString(defaultValue);
    }
    // The installation's folder and the product's folder under the user's documents; empty when
    // there is no application to ask.
    virtual CString GetInstallFolder() { return CString(); }
    virtual CString GetDocumentsFolder() { return CString(); }
    // A message box of one of the editor's strings with Yes, No and Cancel: IDYES, IDNO or
    // IDCANCEL. Without a frame nothing is asked and the answer is Cancel.
    virtual int AskYesNoCancel(UINT /*stringID*/) { return 2; }
    // The picture open dialog with its preview, opening in the folder: TRUE on OK with the path
    // chosen, the folder it ended in, the preview switch and the file-type index (1-based).
    struct ImageOpenValues {
        CString folder;
        BOOL preview = TRUE;
        int filterIndex = 1;
        CString path;
    };
    virtual BOOL RunImageOpenDialog(ImageOpenValues& /*values*/) { return FALSE; }
    // The picture save dialog (filter 5214: 1 BMP, 2 JPEG; title 5213; asks before replacing a
    // file), opening in the folder: TRUE on OK with the path as typed and the file-type index.
    struct ImageSaveValues {
        CString folder;
        int filterIndex = 1;
        CString path;
    };
    virtual BOOL RunImageSaveDialog(ImageSaveValues& /*values*/) { return FALSE; }
    // The face montage's picture as a packed DIB in a global block that the caller frees; null
    // when the user made none (and where there is no montage).
    virtual HGLOBAL RunFaceMontage() { return nullptr; }
    // Tells the user plainly that the part behind the seam ("Class::member") is not available yet,
    // as the table of waiting seams says; FALSE when the seam waits for nothing.
    virtual BOOL ShowWaitingMessage(const char* /*seam*/) { return FALSE; }

    // ---- Work-sheet printing
    // The application's print settings; without a frame the three answers above and defaults.
    virtual CPrintSettings GetPrintSettings() {
        CPrintSettings settings;
        settings.nType = GetPrintType();
        settings.bActualSize = GetPrintActualSize();
        settings.bImage = GetPrintImage();
        return settings;
    }
    // The application's flag that the job was started from the print options dialog.
    virtual BOOL GetReopenPrintSetup() { return FALSE; }
    virtual void SetReopenPrintSetup(BOOL /*reopen*/) {}
    // Posts the print options command (ID_FILE_PRINT_SETUP) to the main window.
    virtual void PostPrintSetupCommand() {}
    // The main frame's thread palette; null when there is none.
    virtual CPalette* GetThreadPalette() { return nullptr; }

    // ---- The print and preview commands: the application turns its printer for actual-size
    // printing of the tall hoop; the program's preview view class (null: the window layer's).
    virtual void AdjustPrintOrientation() {}
    virtual const CRuntimeClass* GetPreviewViewClass() { return nullptr; }
};
