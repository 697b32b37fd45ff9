// What the design document asks of the editor around it: the application's profile, the default
// machine, the editing view, the tools and the main frame. The frame installs its implementation
// in the document once the document template has made it; tests, benchmarks and fuzz targets use
// CWindowlessDocServices, which keeps its profile in memory and has no view, tool or frame.
#pragma once

#include "editor/model/services/SewOrderElement.h"
#include "editor/model/services/DesignServices.h"
#include "editor/model/services/UserHoopInfo.h"

#include "geometry/AffineTrans.h"

#include "platform/core/strings/Numbers.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/base/Point.h"
#include "platform/core/base/Types.h"
#include "platform/core/base/Rect.h"
#include "platform/core/collections/TypedLists.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/core/strings/String.h"
#include "platform/framework/Ids.h"
#include "platform/framework/MessageBoxTypes.h"
#include "platform/framework/UiTypes.h"

#include <climits>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CardWriteDocument;
class IClipboardAccess;
class IHandOffChannel;
class CardWriteSession;
class CDocTemplate;
class CDocument;
class CEmbObj;
class CEmbOne;
class CMExeEmb;
class CSew;

// How the design's stitches are drawn: the screen's or the print settings of the program.
struct CStitchDrawOptions {
    int bShowFeeds = 0;
    int bShowPoints = 0;
    int bGrey = 0;
    int bRealistic = 0;
    float fThreadWidth = 0.0f;
    int nContrast = 0;
    int nBrightness = 0;
    int nCutworkMode = 0;
};

// The numeric size dialog's answer: percentages, or the old and new sizes (any one unit), its
// keep-proportions check box and its second check box (keep the stitch density).
struct CNumericSizeAnswer {
    BOOL percentMode = TRUE;
    float widthPercent = 100.0f;
    float heightPercent = 100.0f;
    float oldWidth = 0.0f;
    float oldHeight = 0.0f;
    float newWidth = 0.0f;
    float newHeight = 0.0f;
    BOOL keepProportions = FALSE;
    BOOL keepDensity = FALSE;
};

// The design settings sheet's two pages: the design page (custom sizes and overlap in the unit
// shown, millimetres or inches) and the output page.
struct CDesignSettingsValues {
    int unit = 0; // 0 millimetres, 1 inches
    int custom = 0;
    int sheetId = 0;
    UserHoopInfo userHoop;
    int rotate = 0;
    float width = 0.0f;
    float height = 0.0f;
    int partialHoopId = 0;
    float overlap = 0.0f;
    int bkColor = 0;
    int pgColor = 0;
    int maskType = 1;
    BOOL optimizeHoopChange = FALSE;
    float minimumThreadCut = 1.0f;
};

// The offset dialog's values (the dialog checks its own ranges before OK).
struct COffsetDialogValues {
    CPoint position;
    int direction = 0; // 0 outward, 1 inward
    int unit = 0;      // 1 inch, else millimetres
    double distance = 5.0;
    int count = 1;
    int mode = 0;
};

class IHoopdeskDocServices {
public:
    virtual ~IHoopdeskDocServices() = default;

    // ---- The application's profile.
    virtual int GetProfileInt(LPCTSTR section, LPCTSTR key, int defaultValue) = 0;
    virtual CString GetProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue) = 0;
    virtual void WriteProfileInt(LPCTSTR section, LPCTSTR key, int value) = 0;
    virtual void WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value) = 0;
    // The kind of the default machine registered at installation (1: the multi-needle machines),
    // from the machine-wide settings file beside the programs.
    virtual int GetDefaultMachineKind() = 0;
    // The installation's folder (read-only data beside the programs) and the user's data folder,
    // which hold the attribute-set files in their "Settings" folders; empty when there is none.
    virtual CString GetInstallFolder() = 0;
    virtual CString GetUserDataFolder() = 0;
    // The program's folder under the user's documents, where designs are saved at first; empty
    // when there is none.
    virtual CString GetDocumentsFolder() = 0;
    // A string of the editor's resource library; empty when it has none.
    virtual CString LoadResourceString(UINT id) = 0;

    // ---- Long work that touches neither the design nor its windows (a design file read into a
    // design of its own): done when this returns. The frame does it on a thread of its own and
    // lets its window answer meanwhile (the ribbon's tabs shown, every other input and command
    // held off); without windows it is simply done.
    virtual void RunAside(const std::function<void()>& work) { work(); }

    // ---- Whether a drawing operation is unfinished: opening a design waits for it.
    virtual BOOL IsPunchDrawing() = 0;
    virtual BOOL IsCurveDrawing() = 0;
    virtual BOOL IsLayoutCopyDragging() = 0;
    virtual BOOL IsSplitMode() = 0;

    // ---- Emptying the design.
    // Every view: selection cleared, split mode off, background image removed, edge snapping
    // deleted.
    virtual void ResetViewsForEmptyDesign() = 0;
    // The main frame's marker of an unfinished curve or punch drawing, when there is a frame.
    virtual void ClearUnfinishedDrawingMarker() = 0;
    // The application's position at which the background image is printed, back to 0.
    virtual void ResetPrintImagePosition() = 0;

    // ---- After a design was read.
    virtual void OnSelectionChanged() = 0;
    virtual void BackToSelect() = 0;
    // The colour database took in threads it did not hold.
    virtual void BuildThreadPalette() = 0;

    // ---- The editing view and the main frame as the design's stitch data reads them.
    // The view's display mode: 1 stitches, 2 realistic, other values outlines.
    virtual int GetViewDisplayMode() = 0;
    // The view's system unit: 0 millimetres, 1 inches.
    virtual int GetViewSystemUnit() = 0;
    // The selected objects, and those the view keeps while print preview runs; never null.
    virtual const CObList& GetViewSelection() = 0;
    virtual const CObList& GetPreviewSelection() = 0;
    // The stitch-data object whose stitch points the view edits, null when none; the object
    // whose edit points are edited (the point-edit target), null when none; the colour parts
    // picked in the view (a stitch-data object of one part has none picked).
    virtual CEmbOne* GetStitchEditObject() = 0;
    virtual CEmbObj* GetPointEditTarget() = 0;
    virtual const CSewOrderList& GetSelectedStitchParts() = 0;
    // Whether the design property dialog has the view show one hooping of a multi-position
    // hoop, or one hoop part; whether the view runs print preview.
    virtual BOOL IsViewShowingHooping() = 0;
    virtual BOOL IsViewShowingHoopPart() = 0;
    virtual BOOL IsPrintPreview() = 0;
    // The view's own ordering list, null while it has none.
    virtual const CSewOrderList* GetViewOrderList() = 0;
    // The frame of the selected objects, and the frame of all of the design's objects.
    virtual void GetSelectionFrameRect(CRect* rect) = 0;
    virtual void GetAllObjectsFrameRect(CRect* rect) = 0;
    virtual void SetUpStitchSimulation(int mode) = 0;
    // The view's stitch clip: the object's stitches inside the rectangle, cut at its edges with
    // the allowance; FALSE when none lie inside. May throw; the caller cleans up.
    virtual BOOL ClipStitchesToRect(CEmbOne* object, const CRect& rect, int allowance, CSew* out) = 0;
    // The screen's or, when printing, the print settings of the stitch drawing.
    virtual CStitchDrawOptions GetStitchDrawOptions(BOOL printing) = 0;
    // The main frame's progress: its kind (7 the hoop-part split), then the messages 5121 begin,
    // 5122 range (0, maximum), 5123 position and 5124 end.
    static constexpr int ProgressHoopParts = 7;
    static constexpr UINT ProgressBegin = 5121;
    static constexpr UINT ProgressRange = 5122;
    static constexpr UINT ProgressPosition = 5123;
    static constexpr UINT ProgressEnd = 5124;
    virtual void SetProgressKind(int kind) = 0;
    virtual void SendProgressMessage(UINT message, int wParam, int lParam) = 0;

    // ---- The TrueType font command.
    // The selection's common font: 0 nothing selected (font untouched), 1 texts, 2 monograms
    // (the first selected object is one).
    virtual int GetSelectionFont(LOGFONT* font) = 0;
    virtual int GetCurrentTool() = 0;
    static constexpr int ToolText = 6;
    // The TrueType font dialog on the record with the flags; TRUE on OK, the record then holds
    // the choice.
    virtual BOOL ChooseTrueTypeFont(LOGFONT* font, DWORD flags) = 0;
    // The main frame's update after a font was chosen.
    virtual void ApplyTrueTypeFont(const LOGFONT& font) = 0;

    // ---- Saving and reading designs: what the save, the machine data and the native design
    // file ask of the user, the editing view and the application.
    // A message box showing one of the editor's messages, or a text the caller made of one (a
    // formatted message), with the MB_ buttons and icon of type; the button chosen (IDOK, IDYES,
    // IDNO, ...).
    virtual int ShowMessageBox(UINT messageId, UINT type) = 0;
    virtual int ShowMessageText(const CString& text, UINT type, UINT helpId) = 0;
    // A notice with a check box "do not show this again", owned by the window (the main window
    // when null); the user's tick is kept in the settings under valueName, and from then on the
    // notice is not shown and defaultResult is the answer.
    virtual int ShowMessageCheck(HWND owner, const CString& text, const CString& caption, UINT type,
                                 int defaultResult, LPCTSTR valueName) = 0;
    // The wait cursor; the calls nest.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Shows the user the object that keeps the design from being sewn: the view's selection becomes
    // the object (or its top-most group), the status bar shows the text, the view is repainted,
    // the frame told that the selection changed and the select tool made current.
    virtual void SelectOffendingObject(CEmbObj* object, const CString& statusText) = 0;
    // The active view's grid: show grid, show axes, snap to grid, interval. Without a view nothing
    // is read (FALSE) and nothing set.
    virtual BOOL GetGridSettings(int* show, int* axes, int* snap, int* interval) = 0;
    virtual void SetGridSettings(int show, int axes, int snap, int interval) = 0;
    // The active view's background picture: its path, placement and display mode as held, set
    // without loading; LoadPictureFile loads a picture file (placement reset, path kept): 0 when
    // loaded, 1 when not. Without a view there is no picture: empty path, identity, mode 4.
    virtual CString GetPicturePath() = 0;
    virtual void SetPicturePath(const CString& path) = 0;
    virtual CAffineTrans GetPictureTransform() = 0;
    virtual void SetPictureTransform(const CAffineTrans& trans) = 0;
    virtual int GetPictureDisplayMode() = 0;
    virtual void SetPictureDisplayMode(int mode) = 0;
    virtual int LoadPictureFile(const CString& path) = 0;
    // After a design was read: the ribbon's picture display control follows the picture's mode and
    // the view's image outline goes back to its default.
    virtual void OnPictureRead() = 0;
    // Whether a background picture that came from no file may be dropped by a save (the view asks
    // the user): FALSE stops the save.
    virtual BOOL QuerySaveBackgroundImage() = 0;
    // The application's flags its callers read: a design file was refused (a new empty design
    // follows), the machine data of a save for machines failed.
    virtual void SetOpenFailed() = 0;
    virtual void SetMachineDataFailed() = 0;
    // The save's file dialog (the application's DoPromptFileName, that is the document manager's):
    // TRUE with the chosen path in name.
    virtual BOOL PromptFileName(CString& name, UINT titleId, DWORD flags, BOOL openDialog,
                                CDocTemplate* docTemplate) = 0;
    // The sewing-order window's selection cleared.
    virtual void ClearSewingOrderSelection() = 0;
    // The card in the writer checked for one machine stitch block (the card session's capacity
    // check, in the edition's language); the card result code, 6 when the design does not fit.
    virtual int CheckCardCapacity(const CMExeEmb& block, BOOL japanese) = 0;
    // The framework's report of a file that could not be read or written (its message for the
    // exception's cause, else the prompt given), for the document.
    virtual void ReportSaveLoadException(CDocument& document, LPCTSTR path, const CException* e, BOOL saving,
                                         UINT defaultPromptId) = 0;

    // ---- The document's commands.
    // The active editing view as the design's objects see it; null when there is none (the
    // commands that need it then do nothing).
    virtual IDesignView* GetDesignView() { return nullptr; }
    // The main frame's stitch simulation stopped (keeping its play list with keep), and a text in
    // its status bar's information pane.
    virtual void StopStitchSimulation(BOOL /*keep*/) {}
    virtual void SetStatusText(const CString& /*text*/) {}

    // ---- Vector clip art.
    // The clip-art open dialog with its picture preview, opening in the folder, with the title
    // and the filter (each "|" ending a part); *preview is the preview check box, in and out.
    // TRUE with the chosen file in *path; FALSE when cancelled (or when there is no dialog).
    virtual BOOL PromptVectorImageFile(const CString& /*folder*/, const CString& /*title*/, const CString& /*filter*/,
                                       BOOL* /*preview*/, CString* /*path*/) {
        return FALSE;
    }
    // The main frame's progress kind of the clip-art import.
    static constexpr int ProgressClipArt = 13;
    // ---- Imports and exports.
    // The export dialog, opened in the folder with the format of the filter index: TRUE with the
    // chosen path and filter index when confirmed. Without a dialog nothing is exported.
    virtual BOOL PromptExportFileName(const CString& /*folder*/, CString& /*path*/, int& /*filterIndex*/) {
        return FALSE;
    }
    // Which size of a stitch block file with several is taken (available: 1 sizes 0 and 2, 2 all
    // three): the option last chosen, 0 to 2, whatever closed the dialog. Without a dialog the
    // first.
    virtual int ChooseStitchBlockSize(int /*available*/) { return 0; }
    // ---- Designs handed over by the tracing program.
    // The import size dialog over the design's size (tenths of a millimetre) and the area it is to
    // fit: TRUE on OK with the chosen size and the quarter-turn choice (1 turned); FALSE when it
    // was cancelled or there is no dialog.
    virtual BOOL RunImportSizeDialog(int /*width*/, int /*height*/, const CRect& /*area*/, int* /*chosenWidth*/,
                                     int* /*chosenHeight*/, int* /*turned*/) {
        return FALSE;
    }
    // ---- The document's edit commands: the dialogs they open (answered by script without a
    // window; FALSE is Cancel) and what they ask of the main frame.
    virtual BOOL RunNumericSizeDialog(CNumericSizeAnswer& /*answer*/) { return FALSE; }
    // The angle in whole degrees, 0 to 359, counted against the view's rotation.
    virtual BOOL RunNumericRotateDialog(int& /*angle*/) { return FALSE; }
    virtual BOOL RunDesignSettingsSheet(const CString& /*caption*/, CDesignSettingsValues& /*values*/) {
        return FALSE;
    }
    // The fit-text dialog on the four settings (alignment, vertical position, orientation, reverse);
    // editing marks it as editing an existing fit.
    virtual BOOL RunFitTextDialog(std::array<int, 4>& /*settings*/, BOOL /*editing*/) { return FALSE; }
    virtual BOOL RunOffsetDialog(COffsetDialogValues& /*values*/) { return FALSE; }
    // The decorative pattern browser: the chosen file and its aspect-ratio option.
    virtual BOOL RunDecorativePatternDialog(CString& /*path*/, BOOL& /*keepAspect*/) { return FALSE; }
    // The main window's top-left corner in screen pixels.
    virtual CPoint GetMainWindowOrigin() { return CPoint(); }
    // Our object format on the clipboard (only asked, never read).
    virtual BOOL HasDesignClipboardData() { return FALSE; }
    virtual void UpdateRibbonContext() {}
    // The view's picture drawn again whole: what it showed was drawn while an object's stitches
    // were still being made.
    virtual void RedrawViewWhenStitchesMade() {}
    virtual void RefreshPanes(int /*a*/, int /*b*/, int /*c*/, int /*d*/) {}
    // The text attribute pane shown with the focus on a control of its monogram (or text) panel.
    virtual void ShowTextAttrPane(BOOL /*monogram*/, int /*control*/) {}
    // The stitch-to-block conversion of the selected stitch-data objects.
    virtual void ConvertStitchesToBlocks() {}
    // A command the document passes on to the main frame.
    virtual void SendFrameCommand(UINT /*id*/) {}
    virtual void Beep() {}

    // ---- Writing the design to a card.
    // A tool drag holds the mouse capture of the editing view.
    virtual BOOL IsToolDragging() { return FALSE; }
    virtual void RepaintMainWindow() {}
    // A message sent (not posted) to the main frame.
    virtual void SendFrameMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}
    // A card session over the program's card writer; null when there is none to reach.
    virtual std::unique_ptr<CardWriteSession> MakeCardWriteSession();
    // The write-to-card command over the design (its questions, the part selection, the writing
    // with progress and its report); TRUE when the card was written. FALSE without a window side.
    virtual BOOL RunWriteToCard(CardWriteDocument& /*document*/) { return FALSE; }

    // ---- Designs from the suite's other programs: the channel to the tracing program; null
    // without a window side (the user is told that the program is not reached).
    virtual IHandOffChannel* GetHandOffChannel() { return nullptr; }

    // ---- The clipboard; null without a window side. A text input holding the keyboard focus
    // takes the delete key from the design.
    virtual IClipboardAccess* GetClipboard() { return nullptr; }
    virtual BOOL IsTextInputFocused() { return FALSE; }
    // The hoop part selection over the parts' machine stitch blocks: states holds one byte per
    // cell of the grid (1 a part, 0 none); on OK the chosen parts are 2. FALSE for Cancel (and
    // without a dialog).
    virtual BOOL RunSelectPartsDialog(int /*columns*/, int /*rows*/, CSize /*hoopSize*/, int /*overlapTenths*/,
                                      const std::vector<std::unique_ptr<CMExeEmb>>& /*parts*/,
                                      std::vector<BYTE>& /*states*/) {
        return FALSE;
    }

protected:
    IHoopdeskDocServices() = default;
    IHoopdeskDocServices(const IHoopdeskDocServices&) = default;
    IHoopdeskDocServices& operator=(const IHoopdeskDocServices&) = default;
};

// A document that takes the editor's services from the template that makes it, before it is
// first emptied: the editor's own (borrowed; they outlive the document) and the services of its
// design, which it completes with itself as the document.
class IServicedDocument {
public:
    virtual ~IServicedDocument() = default;
    virtual void InstallServices(IHoopdeskDocServices& services, const CDesignServices& design) = 0;

protected:
    IServicedDocument() = default;
    IServicedDocument(const IServicedDocument&) = default;
    IServicedDocument& operator=(const IServicedDocument&) = default;
};

// No window: the profile is a map the caller may fill, nothing is being drawn, and every call to
// the frame is only counted.
class CWindowlessDocServices : public IHoopdeskDocServices {
public:
    IHandOffChannel* GetHandOffChannel() override { return m_pHandOffChannel; }
    IClipboardAccess* GetClipboard() override { return m_pClipboard; }
    BOOL IsTextInputFocused() override { return m_bTextInputFocused; }
    // The channel and the clipboard a test gives, none by default.
    IHandOffChannel* m_pHandOffChannel = nullptr;
    IClipboardAccess* m_pClipboard = nullptr;
    BOOL m_bTextInputFocused = FALSE;

    int GetProfileInt(LPCTSTR section, LPCTSTR key, int defaultValue) override {
        auto it = m_Profile.find(Key(section, key));
        return it == m_Profile.end() ? defaultValue : int(ParseInteger(it->second, INT_MIN, INT_MAX).value_or(defaultValue));
    }
    CString GetProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue) override {
        auto it = m_Profile.find(Key(section, key));
        if (it != m_Profile.end())
            return CString(it->second.c_str());
        return CString(defaultValue ? defaultValue : "");
    }
    void WriteProfileInt(LPCTSTR section, LPCTSTR key, int value) override {
        m_Profile[Key(section, key)] = std::to_string(value);
    }
    void WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value) override {
        m_Profile[Key(section, key)] = value ? value : "";
    }
    int GetDefaultMachineKind() override { return m_nDefaultMachineKind; }
    CString GetInstallFolder() override { return m_strInstallFolder; }
    CString GetUserDataFolder() override { return m_strUserDataFolder; }
    CString GetDocumentsFolder() override { return m_strDocumentsFolder; }
    CString LoadResourceString(UINT id) override {
        auto it = m_Strings.find(id);
        return it == m_Strings.end() ? CString() : CString(it->second.c_str());
    }

    BOOL IsPunchDrawing() override { return m_bPunchDrawing; }
    BOOL IsCurveDrawing() override { return m_bCurveDrawing; }
    BOOL IsLayoutCopyDragging() override { return m_bLayoutCopyDragging; }
    BOOL IsSplitMode() override { return m_bSplitMode; }

    void ResetViewsForEmptyDesign() override { ++m_nViewResets; }
    void ClearUnfinishedDrawingMarker() override { ++m_nMarkerClears; }
    void ResetPrintImagePosition() override { ++m_nPrintPositionResets; }
    void OnSelectionChanged() override { ++m_nSelectionChanges; }
    void BackToSelect() override { ++m_nBackToSelects; }
    void BuildThreadPalette() override { ++m_nPaletteBuilds; }
    int GetSelectionFont(LOGFONT* font) override {
        if (m_nSelectionFontKind)
            *font = m_SelectionFont;
        return m_nSelectionFontKind;
    }
    int GetCurrentTool() override { return m_nCurrentTool; }
    // No dialog: the offered record is kept, and the answer is the preset choice.
    BOOL ChooseTrueTypeFont(LOGFONT* font, DWORD flags) override {
        m_OfferedFont = *font;
        m_nDialogFlags = flags;
        if (!m_bChooseFont)
            return FALSE;
        *font = m_ChosenFont;
        return TRUE;
    }
    void ApplyTrueTypeFont(const LOGFONT& font) override {
        m_AppliedFont = font;
        ++m_nFontsApplied;
    }

    // No user: every message is recorded, and answered by the script (by message id, else the
    // default answer: OK for a notice, No for a question).
    int ShowMessageBox(UINT messageId, UINT type) override { return Answer(messageId, type, CString()); }
    int ShowMessageText(const CString& text, UINT type, UINT helpId) override { return Answer(helpId, type, text); }
    int ShowMessageCheck(HWND, const CString& text, const CString&, UINT type, int defaultResult,
                         LPCTSTR valueName) override {
        const std::string key = valueName ? valueName : "";
        if (m_Suppressed.count(key))
            return defaultResult;
        m_Messages.push_back({0, type, text});
        if (m_bTickDontShowAgain)
            m_Suppressed.insert(key);
        return defaultResult;
    }
    void BeginWaitCursor() override { ++m_nWaitDepth, ++m_nWaitCursors; }
    void EndWaitCursor() override {
        if (m_nWaitDepth > 0)
            --m_nWaitDepth;
    }
    void SelectOffendingObject(CEmbObj* object, const CString& statusText) override {
        m_pOffendingObject = object;
        m_strStatusText = statusText;
    }
    // The pretend view's grid and picture, which the test may set and read.
    BOOL GetGridSettings(int* show, int* axes, int* snap, int* interval) override {
        *show = m_Grid[0], *axes = m_Grid[1], *snap = m_Grid[2], *interval = m_Grid[3];
        return TRUE;
    }
    void SetGridSettings(int show, int axes, int snap, int interval) override {
        m_Grid = {show, axes, snap, interval};
        ++m_nGridSets;
    }
    CString GetPicturePath() override { return m_strPicturePath; }
    void SetPicturePath(const CString& path) override { m_strPicturePath = path; }
    CAffineTrans GetPictureTransform() override { return m_PictureTrans; }
    void SetPictureTransform(const CAffineTrans& trans) override { m_PictureTrans = trans; }
    int GetPictureDisplayMode() override { return m_nPictureMode; }
    void SetPictureDisplayMode(int mode) override { m_nPictureMode = mode; }
    int LoadPictureFile(const CString& path) override {
        m_LoadedPictures.push_back(std::string(path.GetString()));
        if (m_bPictureLoadFails)
            return 1;
        m_strPicturePath = path;
        m_PictureTrans = CAffineTrans();
        return 0;
    }
    void OnPictureRead() override { ++m_nPictureReads; }
    BOOL QuerySaveBackgroundImage() override { return m_bDropPicture; }
    void SetOpenFailed() override { ++m_nOpenFailures; }
    void SetMachineDataFailed() override { ++m_nMachineDataFailures; }
    BOOL PromptFileName(CString& name, UINT titleId, DWORD flags, BOOL, CDocTemplate*) override {
        m_Prompts.push_back({titleId, flags, std::string(name.GetString())});
        if (m_strPromptAnswer.IsEmpty())
            return FALSE;
        name = m_strPromptAnswer;
        return TRUE;
    }
    void ClearSewingOrderSelection() override { ++m_nSewingOrderClears; }
    int CheckCardCapacity(const CMExeEmb&, BOOL) override {
        ++m_nCardChecks;
        return m_nCardCapacityResult;
    }
    IDesignView* GetDesignView() override { return m_pDesignView; }
    // The document's edit commands: the dialogs answer the script below, and every frame call is
    // recorded.
    BOOL RunNumericSizeDialog(CNumericSizeAnswer& answer) override {
        ++m_nDialogRuns;
        if (m_bDialogOK)
            answer = m_SizeAnswer;
        return m_bDialogOK;
    }
    BOOL RunNumericRotateDialog(int& angle) override {
        ++m_nDialogRuns;
        if (m_bDialogOK)
            angle = m_nRotateAnswer;
        return m_bDialogOK;
    }
    BOOL RunDesignSettingsSheet(const CString& caption, CDesignSettingsValues& values) override {
        ++m_nDialogRuns;
        m_strSheetCaption = caption;
        m_SettingsShown = values;
        if (m_bDialogOK)
            values = m_SettingsAnswer;
        return m_bDialogOK;
    }
    BOOL RunFitTextDialog(std::array<int, 4>& settings, BOOL editing) override {
        ++m_nDialogRuns;
        m_FitTextShown = settings;
        m_bFitTextEditing = editing;
        if (m_bDialogOK)
            settings = m_FitTextAnswer;
        return m_bDialogOK;
    }
    BOOL RunOffsetDialog(COffsetDialogValues& values) override {
        ++m_nDialogRuns;
        m_OffsetShown = values;
        if (m_bDialogOK)
            values = m_OffsetAnswer;
        return m_bDialogOK;
    }
    BOOL RunDecorativePatternDialog(CString& path, BOOL& keepAspect) override {
        ++m_nDialogRuns;
        if (m_bDialogOK)
            path = m_strPatternAnswer, keepAspect = m_bPatternAspect;
        return m_bDialogOK;
    }
    BOOL HasDesignClipboardData() override { return m_bClipboardHasDesign; }
    void UpdateRibbonContext() override { ++m_nRibbonUpdates; }
    void RefreshPanes(int, int, int, int) override { ++m_nPaneRefreshes; }
    void ShowTextAttrPane(BOOL monogram, int control) override { m_TextPaneFocus = {monogram, control}; }
    void ConvertStitchesToBlocks() override { ++m_nBlockConversions; }
    void SendFrameCommand(UINT id) override { m_FrameCommands.push_back(id); }
    void Beep() override { ++m_nBeeps; }
    void StopStitchSimulation(BOOL keep) override { m_SimulationStops.push_back(keep); }
    void SetStatusText(const CString& text) override { m_strFrameStatusText = text; }
    // The export dialog and the size choice answered by the script, the offers recorded.
    BOOL PromptExportFileName(const CString& folder, CString& path, int& filterIndex) override {
        m_ExportPrompts.push_back({std::string(folder.GetString()), filterIndex});
        if (m_strExportAnswer.IsEmpty())
            return FALSE;
        path = m_strExportAnswer;
        filterIndex = m_nExportFilterAnswer;
        return TRUE;
    }
    int ChooseStitchBlockSize(int available) override {
        m_SizeChoices.push_back(available);
        return m_nSizeChoiceAnswer;
    }
    // The import size dialog answered by script: the offered sizes recorded, the chosen size the
    // offered one at m_nImportSizePercent (the dialog's arithmetic), OK while
    // m_bImportSizeOK is set.
    BOOL RunImportSizeDialog(int width, int height, const CRect&, int* chosenWidth, int* chosenHeight,
                             int* turned) override {
        m_ImportSizeOffers.emplace_back(width, height);
        if (!m_bImportSizeOK)
            return FALSE;
        *chosenWidth = int(m_nImportSizePercent * width / 100.0);
        *chosenHeight = int(m_nImportSizePercent * height / 100.0);
        *turned = m_nImportSizeTurned;
        return TRUE;
    }
    void ReportSaveLoadException(CDocument&, LPCTSTR path, const CException* e, BOOL saving,
                                 UINT defaultPromptId) override {
        const auto* archive = dynamic_cast<const CArchiveException*>(e);
        const auto* file = dynamic_cast<const CFileException*>(e);
        m_Reports.push_back({std::string(path ? path : ""), archive ? archive->m_cause : -1,
                             file ? file->m_cause : -1, saving, defaultPromptId, e ? e->what() : "",
                             file ? file->m_lOsError : -1});
    }

    struct Message {
        UINT id;
        UINT type;
        CString text;
    };
    struct Report {
        std::string path;
        int archiveCause; // -1: no archive exception
        int fileCause;    // -1: no file exception
        BOOL saving;
        UINT defaultPromptId;
        std::string what;
        LONG fileError; // the system's error number of the file exception, -1 when none
    };
    struct Prompt {
        UINT titleId;
        DWORD flags;
        std::string name;
    };
    std::vector<UINT> MessageIds() const {
        std::vector<UINT> ids;
        for (const Message& m : m_Messages)
            ids.push_back(m.id);
        return ids;
    }

    // No view: outlines in millimetres, nothing selected or edited, no clip (every tile of a
    // hoop-part split stays empty), and the progress goes nowhere.
    int GetViewDisplayMode() override { return m_nDisplayMode; }
    int GetViewSystemUnit() override { return m_nSystemUnit; }
    const CObList& GetViewSelection() override { return m_Selection; }
    const CObList& GetPreviewSelection() override { return m_PreviewSelection; }
    CEmbOne* GetStitchEditObject() override { return nullptr; }
    CEmbObj* GetPointEditTarget() override { return nullptr; }
    const CSewOrderList& GetSelectedStitchParts() override { return m_SelectedParts; }
    BOOL IsViewShowingHooping() override { return FALSE; }
    BOOL IsViewShowingHoopPart() override { return FALSE; }
    BOOL IsPrintPreview() override { return FALSE; }
    const CSewOrderList* GetViewOrderList() override { return nullptr; }
    void GetSelectionFrameRect(CRect* rect) override { rect->SetRectEmpty(); }
    void GetAllObjectsFrameRect(CRect* rect) override { rect->SetRectEmpty(); }
    void SetUpStitchSimulation(int) override {}
    BOOL ClipStitchesToRect(CEmbOne*, const CRect&, int, CSew*) override { return FALSE; }
    CStitchDrawOptions GetStitchDrawOptions(BOOL) override { return CStitchDrawOptions(); }
    void SetProgressKind(int) override {}
    void SendProgressMessage(UINT, int, int) override {}

    static std::pair<std::string, std::string> Key(LPCTSTR section, LPCTSTR key) {
        return {section ? section : "", key ? key : ""};
    }

    std::map<std::pair<std::string, std::string>, std::string> m_Profile;
    int m_nDefaultMachineKind = 0;
    CString m_strInstallFolder;
    CString m_strUserDataFolder;
    CString m_strDocumentsFolder;
    std::map<UINT, std::string> m_Strings;
    BOOL m_bPunchDrawing = FALSE;
    BOOL m_bCurveDrawing = FALSE;
    BOOL m_bLayoutCopyDragging = FALSE;
    BOOL m_bSplitMode = FALSE;
    int m_nViewResets = 0;
    int m_nMarkerClears = 0;
    int m_nPrintPositionResets = 0;
    int m_nSelectionChanges = 0;
    int m_nBackToSelects = 0;
    int m_nPaletteBuilds = 0;
    int m_nSelectionFontKind = 0;
    LOGFONT m_SelectionFont{};
    int m_nCurrentTool = 0;
    BOOL m_bChooseFont = FALSE;
    LOGFONT m_ChosenFont{};
    LOGFONT m_OfferedFont{};
    DWORD m_nDialogFlags = 0;
    LOGFONT m_AppliedFont{};
    int m_nFontsApplied = 0;
    int m_nDisplayMode = 0;
    int m_nSystemUnit = 0;
    CObList m_Selection;
    CObList m_PreviewSelection;
    CSewOrderList m_SelectedParts;

    std::map<UINT, int> m_Answers; // by message id
    std::vector<Message> m_Messages;
    std::set<std::string> m_Suppressed;
    BOOL m_bTickDontShowAgain = FALSE;
    int m_nWaitDepth = 0;
    int m_nWaitCursors = 0;
    CEmbObj* m_pOffendingObject = nullptr;
    CString m_strStatusText;
    std::array<int, 4> m_Grid{0, 0, 0, 25};
    int m_nGridSets = 0;
    CString m_strPicturePath;
    CAffineTrans m_PictureTrans;
    int m_nPictureMode = 4;
    std::vector<std::string> m_LoadedPictures;
    BOOL m_bPictureLoadFails = FALSE;
    int m_nPictureReads = 0;
    BOOL m_bDropPicture = TRUE;
    int m_nOpenFailures = 0;
    int m_nMachineDataFailures = 0;
    CString m_strPromptAnswer;
    std::vector<Prompt> m_Prompts;
    int m_nSewingOrderClears = 0;
    std::vector<Report> m_Reports;
    int m_nCardCapacityResult = 24;
    int m_nCardChecks = 0;
    // The view a test puts under the document's commands (borrowed).
    IDesignView* m_pDesignView = nullptr;
    std::vector<BOOL> m_SimulationStops;
    CString m_strFrameStatusText;
    // Imports and exports: an empty answer cancels the export dialog.
    struct ExportPrompt {
        std::string folder;
        int filterIndex;
    };
    std::vector<ExportPrompt> m_ExportPrompts;
    CString m_strExportAnswer;
    int m_nExportFilterAnswer = 1;
    std::vector<int> m_SizeChoices;
    int m_nSizeChoiceAnswer = 0;

    // Vector clip art: the dialog is answered by the script (an empty answer cancels), and each
    // offer (folder, title, filter, preview) is recorded.
    BOOL PromptVectorImageFile(const CString& folder, const CString& title, const CString& filter, BOOL* preview,
                               CString* path) override {
        m_VectorImagePrompts.push_back({std::string(folder.GetString()), std::string(title.GetString()),
                                        std::string(filter.GetString()), *preview});
        if (m_strVectorImageAnswer.IsEmpty())
            return FALSE;
        *preview = m_bVectorImagePreviewAnswer;
        *path = m_strVectorImageAnswer;
        return TRUE;
    }
    struct VectorImagePrompt {
        std::string folder;
        std::string title;
        std::string filter;
        BOOL preview;
    };
    std::vector<VectorImagePrompt> m_VectorImagePrompts;
    CString m_strVectorImageAnswer;
    BOOL m_bVectorImagePreviewAnswer = TRUE;
    BOOL m_bImportSizeOK = TRUE;
    int m_nImportSizePercent = 100;
    int m_nImportSizeTurned = 0;
    std::vector<std::pair<int, int>> m_ImportSizeOffers;
    // The document's edit commands.
    BOOL m_bDialogOK = FALSE;
    int m_nDialogRuns = 0;
    CNumericSizeAnswer m_SizeAnswer;
    int m_nRotateAnswer = 0;
    CString m_strSheetCaption;
    CDesignSettingsValues m_SettingsShown;
    CDesignSettingsValues m_SettingsAnswer;
    std::array<int, 4> m_FitTextShown{};
    std::array<int, 4> m_FitTextAnswer{};
    BOOL m_bFitTextEditing = FALSE;
    COffsetDialogValues m_OffsetShown;
    COffsetDialogValues m_OffsetAnswer;
    CString m_strPatternAnswer;
    BOOL m_bPatternAspect = FALSE;
    BOOL m_bClipboardHasDesign = FALSE;
    int m_nRibbonUpdates = 0;
    int m_nPaneRefreshes = 0;
    std::pair<BOOL, int> m_TextPaneFocus{FALSE, 0};
    int m_nBlockConversions = 0;
    std::vector<UINT> m_FrameCommands;
    int m_nBeeps = 0;

    // Writing to a card: the tool drag as the test sets it; the frame's messages and repaints
    // recorded; the part selection answered by the script (the cells of m_ChosenParts marked 2
    // on OK), its offers recorded.
    BOOL IsToolDragging() override { return m_bToolDragging; }
    void RepaintMainWindow() override { ++m_nMainWindowRepaints; }
    void SendFrameMessage(UINT message, WPARAM wParam, LPARAM) override { m_FrameMessages.emplace_back(message, wParam); }
    BOOL RunSelectPartsDialog(int columns, int rows, CSize hoopSize, int overlapTenths,
                              const std::vector<std::unique_ptr<CMExeEmb>>& parts, std::vector<BYTE>& states) override {
        m_PartOffers.push_back({columns, rows, hoopSize, overlapTenths, int(parts.size()), states});
        if (!m_bSelectPartsOK)
            return FALSE;
        for (int cell : m_ChosenParts)
            if (cell >= 0 && std::size_t(cell) < states.size() && states[std::size_t(cell)] != 0)
                states[std::size_t(cell)] = 2;
        return TRUE;
    }
    struct PartOffer {
        int columns;
        int rows;
        CSize hoopSize;
        int overlapTenths;
        int parts;
        std::vector<BYTE> states;
    };
    BOOL m_bToolDragging = FALSE;
    int m_nMainWindowRepaints = 0;
    std::vector<std::pair<UINT, WPARAM>> m_FrameMessages;
    BOOL m_bSelectPartsOK = FALSE;
    std::vector<int> m_ChosenParts;
    std::vector<PartOffer> m_PartOffers;

private:
    int Answer(UINT id, UINT type, const CString& text) {
        m_Messages.push_back({id, type, text});
        const auto it = m_Answers.find(id);
        if (it != m_Answers.end())
            return it->second;
        switch (type & MB_TYPEMASK) {
        case MB_YESNO:
        case MB_YESNOCANCEL:
            return IDNO;
        case MB_OKCANCEL:
            return IDCANCEL;
        default:
            return IDOK;
        }
    }
};
