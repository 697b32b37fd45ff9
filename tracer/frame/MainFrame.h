// CMainFrame: the tracing program's main window: the ribbon with one category per group of
// stages, the status bar with its information pane and progress bar, the look, the window
// placement kept in the profile, the tool commands, the stage-6 sewing switches, the start of the
// pattern maker and of the editor, and the four messages of the hand-off with the editor.
#pragma once

#include "tracer/frame/ForgeReferenceHost.h"
#include "tracer/frame/FrameRules.h"
#include "tracer/frame/HandOffRules.h"

#include "shared/makerframe/WindowPlacement.h"

#include "platform/framework/CmdUI.h"
#include "platform/ui/ribbon/RibbonApplicationButton.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"
#include "platform/ui/ribbon/ToolBarImages.h"
#include "platform/ui/windows/FrameWndEx.h"

#include <array>
#include <memory>
#include <functional>
#include <string>
#include <cstdint>
#include <vector>

class CForgeContext;
class CReferenceWindow;
class CSplashDlg;
class CMFCRibbonCategory;
class CMFCRibbonProgressBar;
class CTraceforgeView;

class CMainFrame : public CFrameWndEx {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void ActivateFrame(int cmdShow = -1) override;
    // The frame stays hidden from its first activation, while the splash is up, until the start
    // shows it here with its stored placement's state, and updates it.
    void ShowFirstTime();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // In the stitch preview the commands it disables say to leave it first.
    void GetMessageString(UINT id, CString& message) const override;

    void SetRibbonStage(int stage);
    void SetStatusPaneText(const char* text);
    CString StatusPaneText() const;
    // The editor brought forward, or started and given its time to make a window; FALSE when it
    // could not be started (the user was told).
    BOOL ActivateHoopdesk(BOOL withImport);
    // Brings the editor forward or starts it, then asks it to take the design.
    void SendDesignToEditor();
    CTraceforgeView* View() const;
    CSplashDlg* Splash() const { return m_pSplash.get(); }
    // The reference window over the figure stages; null while closed.
    CReferenceWindow* ReferenceWindow() const { return m_pReference.get(); }
    CMFCRibbonBar& Ribbon() { return m_wndRibbonBar; }
    CMFCRibbonStatusBar& StatusBar() { return m_wndStatusBar; }
    // Which categories show now (by the order of the table: picture, line image, figures,
    // figure view, sewing attributes, sewing view).
    std::vector<bool> VisibleCategories() const;
    // The frame's messages that the closed libraries send: {message, wParam, lParam}.
    std::function<LRESULT(const UINT* record)> FrameMessageCallback();

    // The hand-off state.
    HWND m_hPartnerWnd = nullptr;
    int m_nDesignWidth = 0;
    int m_nDesignHeight = 0;
    // The editor's wait after a start (tests shorten it).
    int m_nEditorWaitMs = 3000;
    // How the send command reaches the editor.
    HandOffRules::EditorReach m_editorReach;
    int m_nToolItem = 0;
    FrameRules::AttrTarget m_attrTarget;
    FrameRules::SewSwitch m_lineSew{1, 1};
    FrameRules::SewSwitch m_regionSew{2, 2};
    // The kinds the stitch-kind combos showed last.
    int m_nComboLineKind = 1;
    int m_nComboRegionKind = 2;
    // The thread colour indexes (colour id - 1) of lines and areas.
    int m_nLineColor = 0;
    int m_nAreaColor = 0;

    // The combined sewing controls of stage 6 (3808 kind, 3809 colour) follow the target.
    void UpdateAttributeControls();
    // The colour page's choice for the current target; the current target's colour id and
    // whether it is the line's (FALSE, id -1, when no target's sewing is on).
    void SetAttributeColor(int colourId);
    BOOL GetAttributeColor(int& colourId, BOOL& isLine) const;
    int m_nProgressKind = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnClose();
    afx_msg LRESULT OnSetMessageString(WPARAM id, LPARAM text);
    afx_msg void OnDestroy();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnApplicationLook(UINT id);
    afx_msg void OnUpdateApplicationLook(CCmdUI* ui);
    afx_msg void OnTool(UINT id);
    afx_msg void OnUpdateTool(CCmdUI* ui);
    afx_msg void OnGallery(UINT id);
    afx_msg void OnUpdateGallery(CCmdUI* ui);
    afx_msg void OnPan();
    afx_msg void OnUpdatePan(CCmdUI* ui);
    afx_msg void OnPatternMaker();
    afx_msg void OnEditor();
    afx_msg void OnUpdateProgramStart(CCmdUI* ui);
    afx_msg BOOL OnWaitingCommand(UINT id);
    afx_msg void OnUpdateWaitingCommand(CCmdUI* ui);
    afx_msg void OnReference();
    afx_msg void OnUpdateReference(CCmdUI* ui);
    afx_msg LRESULT OnCloseReference(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOptions();
    afx_msg LRESULT OnRibbonCustomize(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* focusWindow);
    afx_msg void OnUpdateOptions(CCmdUI* ui);
    afx_msg void OnSewToggle();
    afx_msg void OnUpdateSewToggle(CCmdUI* ui);
    afx_msg void OnSewKind();
    afx_msg void OnSewColour();
    afx_msg void OnUpdateSewKindOrColour(CCmdUI* ui);
    afx_msg void OnColourChoice(UINT id);
    afx_msg void OnLineSewSwitch();
    afx_msg void OnRegionSewSwitch();
    afx_msg void OnUpdateSewSwitch(CCmdUI* ui);
    afx_msg LRESULT OnStageChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDefaultAttributesChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStartWizard(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgressBegin(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgressRange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgressPos(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgressEnd(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetSize(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetHandle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDelSharedMem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShareImage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTakeSharedPicture(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CForgeContext* Context() const;
    void BuildRibbon();
    void InstallHooks();
    CMFCRibbonCategory* AddStageCategory(UINT name, UINT small, UINT large);
    CMFCRibbonProgressBar* Progress() const;
    void RecalcStatus();
    // Switches the target's sewing (2 regions, 1 lines) to the kind, as the stage-6 controls do.
    void ApplySewKind(int target, int kind);
    void ShowKindInCombos();
    int ReadStoredColour(const char* key, COLORREF nearest) const;
    void WriteStoredColour(const char* key, int index) const;
    void OpenReference();
    void CloseReference();

    CMFCRibbonBar m_wndRibbonBar;
    CMFCRibbonApplicationButton m_MainButton;
    CMFCToolBarImages m_PanelImages;
    CMFCRibbonStatusBar m_wndStatusBar;
    std::array<CMFCRibbonCategory*, 6> m_categories{};
    UINT m_nLook;

public:
    UINT Look() const { return m_nLook; }
    void SetLook(UINT look) { OnApplicationLook(look); }
    // The grid size edits (3805), in tenths of a millimetre shown in the unit: the value within
    // their range; what the first one holds (FALSE without one).
    void ShowGridSize(int tenths, BOOL metric);
    void ShowGridUnit(BOOL metric);
    BOOL GetGridSizeEdit(int& tenths);

private:
    BOOL m_bFirstActivation = TRUE;
    // Between the first activation and the start's showing: activations keep the frame hidden.
    MakerPlacement::CHeldShowing m_Showing;
    std::unique_ptr<CSplashDlg> m_pSplash;
    CForgeReferenceHost m_referenceHost{*this};
    std::unique_ptr<CReferenceWindow> m_pReference;
    int m_nProgressLo = 0;
    int m_nProgressHi = 100;
    // The block of the last GETHANDLE, kept until DELSHAREDMEM or the next GETHANDLE.
    std::vector<unsigned char> m_sharedBlock;
    bool m_bHasSharedBlock = false;
    // The picture the editor handed over, until the event loop takes it in.
    std::vector<std::uint8_t> m_sharedPicture;
    bool m_bSharedPicture = false;
};
