// The frame's side of the design document's services (IHoopdeskDocServices): the application's
// profile, folders, strings and default machine, the tools' drawing state and the main frame. And
// the editor's document template, which hands each document it makes these services and those
// of its design before the document is first emptied.
#pragma once

#include "editor/model/document/DocumentServices.h"
#include "editor/model/document/DocumentView.h"
#include "editor/ui/document/WindowClipboard.h"
#include "editor/ui/document/WindowHandOffChannel.h"

#include "platform/ui/docview/DocTemplate.h"

class CHoopdeskApp;

class CFrameDocServices : public IHoopdeskDocServices {
public:
    explicit CFrameDocServices(CHoopdeskApp& app) : m_app(app) {}

    IDesignView* GetDesignView() override;
    // The document's commands: the fit-text dialog over the main frame (the numeric ones below).
    BOOL RunFitTextDialog(std::array<int, 4>& settings, BOOL editing) override;
    CPoint GetMainWindowOrigin() override;
    void UpdateRibbonContext() override;
    void RedrawViewWhenStitchesMade() override;
    void RefreshPanes(int mask, int first, int second, int fourth) override;
    void ShowTextAttrPane(BOOL monogram, int control) override;
    void Beep() override;
    void StopStitchSimulation(BOOL keep) override;
    // Called directly, never sent back as a command: the command came through the document.
    void SendFrameCommand(UINT id) override;
    void SetStatusText(const CString& text) override;
    // The design objects' format on the clipboard, as this or another editor copied them.
    BOOL HasDesignClipboardData() override;
    // The stitch-to-block conversion of the editing view's selection, through the parts.
    void ConvertStitchesToBlocks() override;
    // The export file dialog (DocumentHostDialogs.cpp).
    BOOL PromptExportFileName(const CString& folder, CString& path, int& filterIndex) override;
    // The decorative pattern dialog over the installation's design library.
    BOOL RunDecorativePatternDialog(CString& path, BOOL& keepAspect) override;
    // The design settings sheet over the active design's page, whose user hoops it may replace.
    BOOL RunDesignSettingsSheet(const CString& caption, CDesignSettingsValues& values) override;
    int ChooseStitchBlockSize(int available) override;
    // The numeric size, rotate and offset dialogs through the application's parts
    // (DocumentHostNumeric.cpp); Cancel without them.
    BOOL RunNumericSizeDialog(CNumericSizeAnswer& answer) override;
    BOOL RunNumericRotateDialog(int& angle) override;
    BOOL RunOffsetDialog(COffsetDialogValues& values) override;
    // The import size dialog (layout 540) in the view's unit.
    BOOL RunImportSizeDialog(int width, int height, const CRect& area, int* chosenWidth, int* chosenHeight,
                             int* turned) override;

    int GetProfileInt(LPCTSTR section, LPCTSTR key, int defaultValue) override;
    CString GetProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue) override;
    void WriteProfileInt(LPCTSTR section, LPCTSTR key, int value) override;
    void WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value) override;
    int GetDefaultMachineKind() override;
    CString GetInstallFolder() override;
    CString GetUserDataFolder() override;
    CString GetDocumentsFolder() override;
    CString LoadResourceString(UINT id) override;
    // The work on a thread of its own while the window answers (DocumentHostAside.cpp).
    void RunAside(const std::function<void()>& work) override;
    BOOL IsPunchDrawing() override;
    BOOL IsCurveDrawing() override;
    BOOL IsLayoutCopyDragging() override;
    BOOL IsSplitMode() override;
    void ResetViewsForEmptyDesign() override;
    void ClearUnfinishedDrawingMarker() override;
    void ResetPrintImagePosition() override;
    void OnSelectionChanged() override;
    void BackToSelect() override;
    void BuildThreadPalette() override;
    // The selection's TrueType face from the editing view (nothing selected without one); the
    // TrueType font dialog over the main window.
    int GetSelectionFont(LOGFONT* font) override;
    int GetCurrentTool() override;
    BOOL ChooseTrueTypeFont(LOGFONT* font, DWORD flags) override;
    // The main frame's font update with the face the document took.
    void ApplyTrueTypeFont(const LOGFONT& font) override;

    // What the stitch data reads of the editing view the design is shown in (IDocumentView); a
    // frame without one shows stitches in millimetres with nothing selected or edited.
    int GetViewDisplayMode() override;
    int GetViewSystemUnit() override;
    const CObList& GetViewSelection() override;
    const CObList& GetPreviewSelection() override;
    CEmbOne* GetStitchEditObject() override;
    CEmbObj* GetPointEditTarget() override;
    const CSewOrderList& GetSelectedStitchParts() override;
    BOOL IsViewShowingHooping() override;
    BOOL IsViewShowingHoopPart() override;
    BOOL IsPrintPreview() override;
    const CSewOrderList* GetViewOrderList() override;
    void GetSelectionFrameRect(CRect* rect) override;
    void GetAllObjectsFrameRect(CRect* rect) override;
    void SetUpStitchSimulation(int mode) override;
    BOOL ClipStitchesToRect(CEmbOne* object, const CRect& rect, int allowance, CSew* out) override;
    CStitchDrawOptions GetStitchDrawOptions(BOOL printing) override;
    void SetProgressKind(int kind) override;
    void SendProgressMessage(UINT message, int wParam, int lParam) override;

    // Saving and reading designs: the grid and the offending object's selection belong to the
    // editing view.
    int ShowMessageBox(UINT messageId, UINT type) override;
    int ShowMessageText(const CString& text, UINT type, UINT helpId) override;
    int ShowMessageCheck(HWND owner, const CString& text, const CString& caption, UINT type, int defaultResult,
                         LPCTSTR valueName) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void SelectOffendingObject(CEmbObj* object, const CString& statusText) override;
    BOOL GetGridSettings(int* show, int* axes, int* snap, int* interval) override;
    void SetGridSettings(int show, int axes, int snap, int interval) override;
    // The editing view's background picture (DocumentHostPicture.cpp); without a view none.
    CString GetPicturePath() override;
    void SetPicturePath(const CString& path) override;
    CAffineTrans GetPictureTransform() override;
    void SetPictureTransform(const CAffineTrans& trans) override;
    int GetPictureDisplayMode() override;
    void SetPictureDisplayMode(int mode) override;
    int LoadPictureFile(const CString& path) override;
    void OnPictureRead() override;
    BOOL QuerySaveBackgroundImage() override;
    void SetOpenFailed() override;
    void SetMachineDataFailed() override;
    BOOL PromptFileName(CString& name, UINT titleId, DWORD flags, BOOL openDialog, CDocTemplate* docTemplate) override;
    void ClearSewingOrderSelection() override;
    int CheckCardCapacity(const CMExeEmb& block, BOOL japanese) override;
    void ReportSaveLoadException(CDocument& document, LPCTSTR path, const CException* e, BOOL saving,
                                 UINT defaultPromptId) override;
    // Vector clip art: the picture open dialog with its preview.
    BOOL PromptVectorImageFile(const CString& folder, const CString& title, const CString& filter, BOOL* preview,
                               CString* path) override;
    // Writing to a card (DocumentHostCards.cpp): a tool drag is the editing view holding the
    // mouse; the part selection dialog over the main window; the card session over the
    // application's card writer (none without one).
    BOOL IsToolDragging() override;
    void RepaintMainWindow() override;
    void SendFrameMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::unique_ptr<CardWriteSession> MakeCardWriteSession() override;
    BOOL RunWriteToCard(CardWriteDocument& document) override;
    IHandOffChannel* GetHandOffChannel() override { return &m_HandOff; }
    IClipboardAccess* GetClipboard() override { return &m_Clipboard; }
    BOOL IsTextInputFocused() override;
    BOOL RunSelectPartsDialog(int columns, int rows, CSize hoopSize, int overlapTenths,
                              const std::vector<std::unique_ptr<CMExeEmb>>& parts, std::vector<BYTE>& states) override;

private:
    // The editing view the design is shown in: the frame's active view, or while print preview
    // has the frame, the editing view among the document's views; null without one.
    IDocumentView* ShownView() const;

    CHoopdeskApp& m_app;
    CWindowHandOffChannel m_HandOff;
    CWindowClipboard m_Clipboard;
    CObList m_NoSelection;
    CSewOrderList m_NoParts;
    int m_nWaitDepth = 0;
};

class CEditorDocTemplate : public CSingleDocTemplate {
public:
    CEditorDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                       const CRuntimeClass* viewClass, CHoopdeskApp& app);
    CDocument* CreateNewDocument() override;

private:
    CHoopdeskApp& m_app;
};
