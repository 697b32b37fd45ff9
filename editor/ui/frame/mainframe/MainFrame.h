// CMainFrame: the editor's one top-level window. It holds the ribbon, the ribbon status bar, the
// rulers and the docking panes around the editing view, the frame mode of the tool commands and
// the frame's share of the editor's state, and routes the ribbon's commands (its message map has
// one entry per message or command it handles; see MainFrameMap.cpp).
#pragma once

#include "editor/ui/parts/EditorApplication.h"
#include "editor/ui/parts/EditorParts.h"
#include "editor/ui/frame/PaneLook.h"
#include "editor/ui/frame/mainframe/ContextRules.h"
#include "editor/ui/frame/reference/EditorReferenceHost.h"
#include "editor/ui/frame/media/MediaRules.h"
#include "editor/model/services/FrameIds.h"

#include "editor/ui/io/ImportDlg.h"

#include "platform/gdi/objects/Palette.h"
#include "platform/ui/docking/PaneDialog.h"
#include "platform/ui/ribbon/RibbonApplicationButton.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"
#include "platform/ui/ribbon/ToolBarImages.h"
#include "platform/ui/windows/FrameWndEx.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class CRealSimuOptDialog;
class CReferenceWindow;
class CSplashDlg;
class CWaitDlg;
class CMFCRibbonComboBox;
class CMFCRibbonGallery;

class CMainFrame : public CFrameWndEx, public IEditorFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The commands of the subsystems still to come (WaitingSeams.h) are answered here before any
    // routing: enabled while the editor is idle, and their message when given.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // The title "name[:n] - application" (the application alone without a name).
    void UpdateFrameTitleForDocument(LPCTSTR name);
    // What is left of the splash's pause, before the application shows the frame it built
    // meanwhile.
    void FinishSplashPause();
    BOOL LoadFrame(UINT resourceId, DWORD defaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    void ActivateFrame(int cmdShow = -1) override;

    // The application's start-up calls it once the frame, the document and the view exist.
    void InitializePanes();
    // The reference window, when the last session ended with it shown: once the frame shows.
    void ShowStoredReferenceWindow();

    // ---- services for other parts ----
    void SetStatusText(LPCTSTR text) override;
    CFrameWnd& FrameWindow() override { return *this; }
    void OnSelectionChanged();
    void ClearSewingOrderSelection();
    void RefreshRulers();
    void SetUnit(int unit);
    // The rulers' cursor marks at a client point of the editing view.
    void UpdateRulerCursor(CPoint point, int index);
    void RefreshUnitControls();
    // The zoom percentage (-1 before the frame is made, without the pane or the editing view);
    // with update it shows in the pane and on the slider.
    int UpdateZoomDisplay(BOOL update);

    // ---- the contextual ribbon (ContextRibbon.cpp) ----
    BOOL UpdateRibbonContext(BOOL unused);
    void ShowContextCategory(UINT context, BOOL activate);
    void UpdateLineSewControls(BOOL off);
    void UpdateRegionSewControls(BOOL off);
    void UpdateRegionSewControlsFromSelection(BOOL off) { UpdateRegionSewControls(off); }
    void UpdatePunchSewControls(BOOL off);
    BOOL UpdateOpenCloseCombo();
    void UpdateStitchColorButton();
    // ---- the other programs (ProgramCommands.cpp) ----
    // Starts the program of a command (32794-32798) from the installation folder; a failure is
    // told with the program's message. The start's result (below 32: failed).
    int StartInstalledProgram(UINT command);
    void StartLinkProgram();
    // The folder a design for the link program goes to (with its trailing "/"); empty without a
    // machine.
    CString TransferToLinkFolder();
    // The design saved under the name (a unique one when taken) into the link folder of the
    // connected machines, named in its file list, and the link program started; the full-folder
    // messages are shown. TRUE when it was queued.
    BOOL SendDesignToLink(IDesignOutput& design, const CString& fileName);
    // The link program's machines presented as folders while it runs: their folders are made
    // under the link folder; TRUE when there is one.
    BOOL FindSimulatedLinkMachines();
    const std::function<CMountedDrives()>& GetDriveSource() const { return m_driveSource; }
    // Where the drive scan finds the mounted volumes (the kernel's tables unless a test gives its
    // own) and the private folder of simulated machines (empty: none).
    void SetDriveSource(std::function<CMountedDrives()> source) { m_driveSource = std::move(source); }
    void SetSimulatorFolder(const CString& folder) { m_strSimulatorFolder = folder; }
    // The drives of a scan: those mounted (or the drive source's) and the simulator folder's.
    CMountedDrives ScannedDrives() const;
    // The folder the other programs of the suite are started from (the editor's own unless a test
    // gives one without them).
    void SetProgramFolder(const CString& folder) { m_strInstallFolder = folder; }
    const CDriveTable& GetDriveTable() const { return m_DriveTable; }
    BOOL IsMediaPresent() const { return m_bMediaPresent; }
    BOOL IsMachinePresent() const { return m_bMachinePresent; }
    BOOL IsLinkMachinePresent() const { return m_bLinkMachinePresent; }
    BOOL IsRescanTimerRunning() const { return m_bRescanTimer; }

    // ---- the options sheet (OptionsSheet.cpp) ----
    // Builds, shows and frees the sheet, opened on the page.
    void ShowOptions(int page);
    // The commands of the customisation page's first category, in order.
    static const std::vector<UINT>& OptionsFirstCategory();
    // Nothing is being drawn, copied or typed, and the view is no print preview.
    BOOL CanShowOptionsNow() const;

    // ---- progress (FrameMessages.cpp) ----
    // The kind of the next progress run: it picks the labels.
    void SetProgressKind(int kind) { m_nProgressKind = kind; }
    // The text in the status bar's information element.
    void SetRibbonTitle(const CString& text) { ShowProgressLabel(text); }
    int GetProgressKind() const { return m_nProgressKind; }
    CWaitDlg* GetWaitDialog() const { return m_pWaitDialog.get(); }

    // ---- thread colours (ColorButtons.cpp) ----
    void SetLineColor(int color);
    void SetRegionColor(int color);
    void SetRegionColor2(int color);
    void SetTextLineColor(int color);
    void SetTextRegionColor(int color);
    void SetSmallTextRegionColor(int color);
    void SetMonogramLineColor(int color);
    void SetMonogramRegionColor(int color);
    void SetPunchColor(int color);
    void SetStitchColor(int color);
    // Repaints the buttons of the id with the part's colour; color carries the last one found.
    BOOL UpdateColorButtons(UINT id, int& color, EColorPart part);
    // A colour chosen in the colour pane: 0 line, 1 region, 2 second region colour.
    void ApplyThreadColor(int part, int color);
    // The text category's controls (TextControls.cpp).
    void UpdateTextFontControls();
    void UpdateSmallTextFontControls();
    void UpdateMonogramFontControls();
    BOOL UpdateTextRegionSewControls(BOOL off);
    BOOL UpdateTextLineSewControls(BOOL off);
    void FillTextSizeList();
    void FillCornerRadiusList();
    // The font chosen in the font combo goes to the defaults and the selection; a given face
    // (the document's font command) is the document's already.
    void ApplyFontChoice(const LOGFONT* font = nullptr);
    float GetTextSize() const { return m_fTextSize; }
    float GetCornerRadius() const { return m_fCornerRadius; }
    BOOL IsSizeListValid() const { return m_bSizeList; }
    static int PunchKindFromComboIndex(int index);
    // Which object class and which parts the attribute controls stand for.
    struct CContextFlags {
        BOOL punch = FALSE;
        BOOL shapeLine = FALSE;
        BOOL shapeRegion = FALSE;
        BOOL textLine = FALSE;
        BOOL textRegion = FALSE;
        BOOL text = FALSE;
        BOOL monogramLine = FALSE;
        BOOL monogramRegion = FALSE;
        BOOL monogram = FALSE;
    };
    const CContextFlags& GetContextFlags() const { return m_Flags; }
    int GetTextSubKind() const { return m_nTextSubKind; }
    BOOL IsLineControlsApply() const { return m_bLineControlsApply; }
    BOOL IsRegionControlsApply() const { return m_bRegionControlsApply; }
    BOOL IsLineColorDisabled() const { return m_bLineColorDisabled; }
    BOOL IsRegionColorDisabled() const { return m_bRegionColorDisabled; }
    BOOL GetOpenFlag() const { return m_bOpenFlag; }
    // The line and region sewing states of the selection or the defaults, as the switches show.
    int LineSewingState() const;
    int RegionSewingState() const;
    BOOL BuildThreadPalette();
    BOOL CreateThreadPalette();
    BOOL RedrawFrame(LPCRECT rect, CRgn* region, UINT flags);
    CPalette& GetThreadPalette() { return m_ThreadPalette; }
    // The stitch-data colour button (8952): the document takes the command and hands it here.
    void ShowStitchColorPane();

    // ---- frame services for the panes and the simulator ----
    void StopStitchSimulation(BOOL keep);
    BOOL PauseStitchSimulation();
    void ResumeStitchSimulation();
    void RefreshSewingOrderDialog();
    void RefreshPanes(int mask, BOOL first = FALSE, BOOL second = FALSE);
    void ShowTextAttrPane();

    // ---- ribbon ----
    void InitializeRibbon();
    void SelectGalleryItem(UINT command, int item);
    void SelectPunchGalleryItem(int item);
    void SelectCurveGalleryItem(int item, BOOL secondGroup);
    // The picture a ribbon tooltip shows for the command, or null.
    CMFCToolBarImages* GetTooltipImages(UINT command);
    void ResetToolGalleries();
    CMFCRibbonBar& GetRibbonBar() { return m_wndRibbonBar; }
    CMFCRibbonStatusBar& GetStatusBar() { return m_wndStatusBar; }
    // The two gallery recipes that most categories share.
    void SetupSelectToolGallery(CMFCRibbonGallery* gallery);
    void SetupTextToolGallery(CMFCRibbonGallery* gallery);

    // ---- stamp dialog ----
    void ShowStampDialog(int mode);
    BOOL CloseStampDialog();
    IStampDialog* GetStampDialog() const { return m_pStampDialog; }

    // ---- state ----
    int GetFrameMode() const { return m_nFrameMode; }
    // The kind of object the last drawing tool created (6 curve outline, 7 punched object, 0 none):
    // the select command brings that object's contextual category back to the front.
    int GetNewObjectKind() const { return m_nNewObjectKind; }
    void SetNewObjectKind(int kind) { m_nNewObjectKind = kind; }
    // The ribbon's display-mode sliders of the background picture (5225, ImageSlider.cpp): every
    // one shows the position; the first one's position, -1 when the ribbon holds none.
    void SetImageModeSlider(int position);
    int GetImageModeSlider();
    UINT GetCurrentContextCategory() const { return m_nCurrentContext; }
    void SetCurrentContextCategory(UINT context) { m_nCurrentContext = context; }
    BOOL IsCreated() const { return m_bCreated; }
    // The panes (null in a frame whose parts have none: the frame's own tests).
    CPaneDialog* GetColorPane() const { return m_pColorPane.get(); }
    CImportDlg* GetImportDialog() const { return m_pImportDlg.get(); }
    // The reference window while it is open, else null; the editing view tells it of changes.
    CReferenceWindow* GetReferenceWindow() const { return m_pReferenceWnd.get(); }
    CPaneDialog* GetSewAttrPane() const { return m_pSewAttrPane.get(); }
    CPaneDialog* GetTextAttrPane() const { return m_pTextAttrPane.get(); }
    CDockablePane* GetSewingOrderWindow() const { return m_pSewingOrder.get(); }
    CPaneDialog* GetSimulatorPane() const { return m_pSimulator.get(); }
    CBasePane* GetRuler(BOOL horizontal) const { return horizontal ? m_pHorzRuler.get() : m_pVertRuler.get(); }

    // The application look (the visual style command of the last choice), process-wide.
    static UINT s_nAppLook;

    // ---- handlers (public for the tests that drive them as the ribbon would) ----
    afx_msg void OnApplicationLook(UINT id);
    afx_msg void OnUpdateApplicationLook(CCmdUI* cmdUI);
    afx_msg UINT OnPowerBroadcast(UINT event, LPARAM data);
    afx_msg void OnBackToSelect();
    afx_msg void OnEscapeTool();
    afx_msg void OnSelectTool();
    afx_msg void OnZoomTool();
    afx_msg void OnPanTool();
    afx_msg void OnTextTool();
    afx_msg void OnShapeTool();
    afx_msg void OnSpecialShapeTool();
    afx_msg void OnCurveTool();
    afx_msg void OnCurveMode(UINT id);
    afx_msg void OnPunchTool();
    afx_msg void OnPunchMode(UINT id);
    afx_msg void OnRulerTool();
    afx_msg void OnSplitTool();
    afx_msg void OnStampTool();
    afx_msg void OnLayoutCopyTool();
    afx_msg void OnLayoutCopyPlain();
    afx_msg void OnUpdateToolCommands(CCmdUI* cmdUI);
    afx_msg void OnUpdateCurveMode(CCmdUI* cmdUI);
    afx_msg void OnUpdatePunchMode(CCmdUI* cmdUI);
    afx_msg LRESULT OnCloseStampDialog(WPARAM, LPARAM);
    afx_msg LRESULT OnCloseRealViewOptions(WPARAM, LPARAM);
    afx_msg LRESULT OnTopWizardMessage(WPARAM, LPARAM);
    afx_msg void OnZoom(UINT id);
    afx_msg void OnZoomSlider();
    afx_msg void OnZoomPercent();
    afx_msg void OnUpdateZoom(CCmdUI* cmdUI);
    afx_msg void OnUpdateZoomSelection(CCmdUI* cmdUI);
    afx_msg void OnUpdateZoomControls(CCmdUI* cmdUI);
    afx_msg void OnLineKindCombo();
    afx_msg void OnRegionKindCombo();
    afx_msg void OnPunchKindCombo();
    afx_msg void OnOpenCloseCombo();
    afx_msg void OnUpdateLineKindCombo(CCmdUI* cmdUI);
    afx_msg void OnUpdateRegionKindCombo(CCmdUI* cmdUI);
    afx_msg void OnUpdatePunchKindCombo(CCmdUI* cmdUI);
    afx_msg void OnUpdateOpenCloseCombo(CCmdUI* cmdUI);
    afx_msg void OnToggleLineSew();
    afx_msg void OnToggleRegionSew();
    afx_msg void OnUpdateToggleLineSew(CCmdUI* cmdUI);
    afx_msg void OnUpdateToggleRegionSew(CCmdUI* cmdUI);
    afx_msg void OnLineColorButton();
    afx_msg void OnRegionColorButton();
    afx_msg void OnUpdateLineColorButton(CCmdUI* cmdUI);
    afx_msg void OnUpdateRegionColorButton(CCmdUI* cmdUI);
    afx_msg void OnStartSibling(UINT command);
    afx_msg void OnUpdateStartSibling(CCmdUI* cmdUI);
    afx_msg void OnStartLinkProgram();
    afx_msg void OnUpdateStartLinkProgram(CCmdUI* cmdUI);
    afx_msg void OnOptions();
    afx_msg void OnUpdateOptions(CCmdUI* cmdUI);
    afx_msg LRESULT OnRibbonCustomize(WPARAM, LPARAM);
    afx_msg LRESULT OnTraceforgeToHoopdesk(WPARAM, LPARAM);
    // wParam: a block with the path's bytes.
    afx_msg LRESULT OnDesignvaultImportFile(WPARAM block, LPARAM);
    // wParam: the sender's window; lParam: width in the low word, height in the high word.
    afx_msg LRESULT OnSetSize(WPARAM sender, LPARAM size);
    // wParam: a block with the design's bytes.
    afx_msg LRESULT OnSetHandle(WPARAM block, LPARAM);
    // wParam 1: the work may be stopped, and the status bar shows Cancel beside the progress.
    afx_msg LRESULT OnProgressBegin(WPARAM cancellable, LPARAM);
    afx_msg LRESULT OnProgressRange(WPARAM minimum, LPARAM maximum);
    // The answer is 1 once the user asked a work that may be stopped to stop, else 0.
    afx_msg LRESULT OnProgressStep(WPARAM position, LPARAM);
    afx_msg void OnProgressCancel();
    // While work that may be stopped waits: what the user does to the Cancel button and the
    // Escape key is heard; all else the user does and the repaints wait for the end.
    void HearProgressCancel();
    afx_msg LRESULT OnProgressEnd(WPARAM repaintNow, LPARAM);
    afx_msg LRESULT OnShowWaitDialog(WPARAM, LPARAM);
    afx_msg LRESULT OnHideWaitDialog(WPARAM, LPARAM);
    afx_msg LRESULT OnWaitDialogStep(WPARAM position, LPARAM);
    afx_msg LRESULT OnCloseImportDialog(WPARAM, LPARAM);
    afx_msg LRESULT OnCloseReferenceWindow(WPARAM, LPARAM);
    // Opens the reference window, or has it closed when it is open.
    afx_msg void ToggleReferenceWindow();
    // The realistic view settings beside the realistic view: one modeless dialog of the frame's,
    // made by the view's command and closed by its Cancel or a change of the display mode.
    BOOL HasRealisticOptions() const { return m_pRealisticOptions != nullptr; }
    CRealSimuOptDialog* RealisticOptions() const { return m_pRealisticOptions.get(); }
    void OpenRealisticOptions(int lineWidth, int contrast, int brightness);
    void CloseRealisticOptions();
    afx_msg void OnUpdateToggleReferenceWindow(CCmdUI* cmdUI);
    // ---- removable drives and the link folders (MediaCommands.cpp) ----
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg BOOL OnDeviceChange(UINT event, DWORD_PTR data);
    afx_msg void OnSaveToMedia(UINT id);
    afx_msg void OnUpdateSaveToMedia(CCmdUI* cmdUI);
    afx_msg void OnUpdateMediaList(CCmdUI* cmdUI);
    afx_msg void OnSendToLink();
    afx_msg void OnUpdateSendToLink(CCmdUI* cmdUI);
    afx_msg void OnLayoutCopyKind(UINT id);
    afx_msg void OnLayoutCopyValue();
    afx_msg void OnUpdateLayoutCopy(CCmdUI* cmdUI);
    afx_msg void OnFontCombo();
    afx_msg void OnTextRegionKindCombo();
    afx_msg void OnTextLineKindCombo();
    afx_msg void OnTextSizeCombo();
    afx_msg void OnCornerRadiusCombo();
    afx_msg void OnUpdateFontCombo(CCmdUI* cmdUI);
    afx_msg void OnUpdateTextRegionKindCombo(CCmdUI* cmdUI);
    afx_msg void OnUpdateTextLineKindCombo(CCmdUI* cmdUI);
    afx_msg void OnUpdateTextSizeCombo(CCmdUI* cmdUI);
    afx_msg void OnUpdateCornerRadiusCombo(CCmdUI* cmdUI);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();
    afx_msg void OnUpdateFilePrint(CCmdUI* cmdUI);
    afx_msg void OnUpdateFilePrintPreview(CCmdUI* cmdUI);
    afx_msg void OnUpdatePrintMenu(CCmdUI* cmdUI);
    // Showing and hiding the panes and the rulers; disabled for a pane the frame does not have.
    afx_msg void OnShowSimulatorPane();
    afx_msg void OnUpdateShowSimulatorPane(CCmdUI* cmdUI);
    afx_msg void OnShowSewAttrPane();
    afx_msg void OnUpdateShowSewAttrPane(CCmdUI* cmdUI);
    afx_msg void OnShowColorPane();
    afx_msg void OnUpdateShowColorPane(CCmdUI* cmdUI);
    afx_msg void OnShowTextAttrPane();
    afx_msg void OnUpdateShowTextAttrPane(CCmdUI* cmdUI);
    afx_msg void OnShowRulers();
    afx_msg void OnUpdateShowRulers(CCmdUI* cmdUI);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    // The handlers that belong to the frame commands, the contextual ribbon, the zoom, the
    // options, the other programs and the removable drives: until those land, a command does
    // nothing, its update disables it, and a message is answered with 0.
    // The modeless import dialog (8213: open or close it; 8214-8216: open it on a page).
    afx_msg void ToggleImportDialog();
    afx_msg void OnImportDialogPage(UINT id);
    afx_msg void OnUpdateImportDialog(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

private:
    friend class CMainFrameTestAccess;
    IEditorApplication* App() const;
    IEditingView* View() const;
    IEditorTools& Tools() const;
    CImportDlg::Seams MakeImportSeams();
    void OpenImportDialog(int page);
    // Ribbon construction (RibbonBuilder.cpp).
    void BuildApplicationMenu();
    void BuildCategories();
    void BuildQuickAccessAndTabs();
    // Panes (MainFrame.cpp).
    BOOL CreatePanes();
    void ApplyStoredPlacement();
    void ShowSplash();
    void ClearOtherGalleries(UINT except);
    void TogglePane(CBasePane* pane);
    void UpdatePaneCommand(CCmdUI* cmdUI, CBasePane* pane);
    // Zoom (ZoomCommands.cpp): the rectangle zoom to selection shows; the view at a percentage.
    CRect ZoomSelectionRect() const;
    void ZoomToPercentage(double percentage);
    // The contextual ribbon (ContextRibbon.cpp).
    IEditingSelection* Selection() const;
    IEditorDocument* EditorDocument() const;
    // The document's defaults (nothing without a document), and one of them changed there.
    std::optional<CSewDefaults> Defaults() const;
    void SetDefault(int CSewDefaults::*field, int value);
    ISewingOrderWindow* SewingOrder() const;
    BOOL PartsSelected() const;
    std::vector<CMFCRibbonComboBox*> CombosOf(UINT id);
    void ApplyContextChoice(const ContextRules::CChoice& choice);
    void ApplyContextControls(unsigned controls);
    void ShowProgressLabel(const CString& text);
    IDesignHandOff* HandOff() const;
    IDesignOutput* DesignOutput() const;
    // Media (MediaCommands.cpp): the scan's lists and the save of the design to a path.
    void StartRescanTimer();
    BOOL DesignCanGoOut() const;
    BOOL MayImportNow() const;
    // Thread colours (ColorButtons.cpp).
    COLORREF SwatchOf(int color) const;
    std::vector<IThreadColorButton*> ColorButtons(UINT id);
    void PaintSwatches(UINT id, int color);
    static int DefaultColorOf(const CSewDefaults& defaults, EColorPart part);
    // The text controls (TextControls.cpp).
    std::vector<IFontCombo*> FontCombos();
    BOOL IsInches() const;
    void FontControls(int subKind);
    int SmallTextFontForSize();
    CString EntryTextOf(UINT id);
    void SetSewKindListType(CMFCRibbonComboBox* combo, int listType);
    int CurveGalleryItem();
    int ChosenItem(UINT id);
    void InvalidateAroundEdit(const CRect& before);
    void EnableSewKindCombo(CCmdUI* cmdUI, BOOL enable);
    ContextRules::CSewInput SewInput(BOOL region) const;
    void ShowColorPaneFor(BOOL line);

    BOOL m_bCreated = FALSE;
    CString m_strTitleCopy;
    std::unique_ptr<CPaneDialog> m_pColorPane;
    std::unique_ptr<CPaneDialog> m_pSewAttrPane;
    std::unique_ptr<CPaneDialog> m_pTextAttrPane;
    std::unique_ptr<CDockablePane> m_pSewingOrder;
    BOOL m_bFirstActivation = TRUE;
    int m_nPlacementShow = SW_SHOWNORMAL;
    int m_nLayoutCopyValue = 5;
    CPalette m_ThreadPalette;
    CString m_strInstallFolder;
    std::unique_ptr<CBasePane> m_pHorzRuler;
    std::unique_ptr<CBasePane> m_pVertRuler;
    std::unique_ptr<CPaneDialog> m_pSimulator;
    std::unique_ptr<CImportDlg> m_pImportDlg;
    CEditorReferenceHost m_referenceHost{*this};
    std::unique_ptr<CReferenceWindow> m_pReferenceWnd;
    std::unique_ptr<CRealSimuOptDialog> m_pRealisticOptions;
    int m_nNewObjectKind = 0;
    CMFCRibbonStatusBar m_wndStatusBar;
    CMFCRibbonBar m_wndRibbonBar{TRUE};
    CMFCRibbonApplicationButton m_MainButton;
    CMFCToolBarImages m_PanelImages;
    UINT m_nCurrentContext = 0;
    int m_nTextSubKind = 0;
    int m_nProgressKind = 0;
    BOOL m_bProgressCancellable = FALSE;
    BOOL m_bProgressCancelled = FALSE;
    // The input held back while work that may be stopped runs (a QObject filter).
    std::shared_ptr<QObject> m_pProgressInput;
    BOOL m_bLinkMachinePresent = FALSE;
    BOOL m_bMediaPresent = FALSE;
    BOOL m_bMachinePresent = FALSE;
    BYTE m_bRescanTimer = 0;
    CDriveTable m_DriveTable;
    std::function<CMountedDrives()> m_driveSource;
    CString m_strSimulatorFolder;
    std::unique_ptr<CWaitDlg> m_pWaitDialog;
    float m_fTextSize = 0.0f;
    float m_fCornerRadius = 0.0f;
    BOOL m_bSizeList = FALSE;
    BOOL m_bSizeExchange = FALSE;
    BOOL m_bRadiusExchange = FALSE;
    BOOL m_bLineControlsApply = FALSE;
    BOOL m_bRegionControlsApply = FALSE;
    BOOL m_bOpenFlag = FALSE;
    BOOL m_bLineColorDisabled = FALSE;
    BOOL m_bRegionColorDisabled = FALSE;
    CContextFlags m_Flags;
    CMFCRibbonStatusBarPane* m_pZoomPercentPane = nullptr;
    int m_nFrameMode = FrameModeSelect;
    std::map<UINT, std::unique_ptr<CMFCToolBarImages>> m_TooltipImages;
    IStampDialog* m_pStampDialog = nullptr;
    std::unique_ptr<CSplashDlg> m_pSplash;
};

// Brings the window to the front although another program is active.
void ForceForegroundWindow(CWnd* window);

// The progress callback a generator gets with the main frame as its window (the stippling
// library's form): sends the record {message, wParam, lParam} to the frame and answers its
// result. 0, with nothing sent, unless the window is the main frame while it exists, the record
// is given and the call comes on the frame's own thread.
std::intptr_t FrameProgressCallback(void* window, std::uint32_t* record);

// The progress indicator's labels (string ids, 0: none) by progress kind and its "%2d%%" text.
namespace FrameProgress {
UINT BeginLabel(int kind);
UINT StepLabel(int kind);
CString StepText(int position, int minimum, int maximum);
} // namespace FrameProgress

// The layout copy kind after a kind command (8956-8961) set one of its two fields.
int LayoutCopyKindAfter(int kind, UINT id);

// The main frame of the application, or null.
CMainFrame* GetMainFrame();
