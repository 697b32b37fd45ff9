// CMainFrame: the pattern maker's main window: the ribbon (application button, the drawing and
// display categories, the look menu on the tab row, the quick access toolbar), the status bar with
// the information pane 2604 and the mode pane 2605, the window placement, the edit mode and grid
// restored at the first showing, the tool, grid and mode commands, the looks and the options sheet.
#pragma once

#include "patternmaker/parts/SmithParts.h"

#include "shared/makerframe/WindowPlacement.h"

#include "platform/framework/CmdUI.h"
#include "platform/ui/ribbon/RibbonApplicationButton.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"
#include "platform/ui/ribbon/ToolBarImages.h"
#include "platform/ui/windows/FrameWndEx.h"

#include <memory>

class CFillsmithView;
class CSplashDlg;
namespace makerframe {
struct StyleTable;
}

class CMainFrame : public CFrameWndEx, public IFillsmithFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    // The settings of the program it is given (none: the defaults, nothing kept).
    explicit CMainFrame(IFillsmithProgram* program = nullptr);
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void ActivateFrame(int cmdShow = -1) override;
    // The frame stays hidden from its first activation, while the splash is up, until the start
    // shows it here with its stored placement's state, and updates it.
    void ShowFirstTime();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CFillsmithView* View() const;
    CMFCRibbonBar& Ribbon() { return m_wndRibbonBar; }
    CMFCRibbonStatusBar& StatusBar() { return m_wndStatusBar; }
    CSplashDlg* Splash() const { return m_pSplash.get(); }
    UINT Look() const { return m_nLook; }

    // The edit mode switched without a new document: the view, "EditMode", the mode text, the tool.
    void SetFillMode();
    void SetMotifMode();
    void SelectGridComboEntry(int level);
    void SetModeText(const CString& text);
    CString ModeText() const;
    void SetStatusInfo(const CString& text) override;
    // Every template slider of the ribbon at the position (4 - level).
    void SetTemplateSlider(int position) override;
    static const makerframe::StyleTable& StyleTable();

    afx_msg void OnSelectTool();
    afx_msg void OnPointEditTool();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnApplicationLook(UINT id);
    afx_msg void OnUpdateApplicationLook(CCmdUI* ui);
    afx_msg void OnToolCommand(UINT id);
    afx_msg void OnUpdateToolCommand(CCmdUI* ui);
    afx_msg void OnGridLevel(UINT id);
    afx_msg void OnGridCombo();
    afx_msg void OnUpdateNotDrawing(CCmdUI* ui);
    // The pattern's Save: only a changed pattern, and not while a line is being drawn.
    afx_msg void OnUpdateSave(CCmdUI* ui);
    afx_msg void OnNewFillPattern();
    afx_msg void OnNewMotif();
    afx_msg void OnToolsOptions();
    DECLARE_MESSAGE_MAP()

private:
    void InitializeRibbon();
    void SetMode(int mode);
    bool LineInProgress() const;

    IFillsmithProgram* m_pProgram;
    CMFCRibbonStatusBar m_wndStatusBar;
    BOOL m_bFirstActivation = TRUE;
    // Between the first activation and the start's showing: activations keep the frame hidden.
    MakerPlacement::CHeldShowing m_Showing;
    // A close asked while the frame first comes up (the splash pause handles messages) waits
    // until it is up, so that nothing goes on with a frame already gone.
    BOOL m_bComingUp = FALSE;
    BOOL m_bCloseWaiting = FALSE;
    CMFCRibbonBar m_wndRibbonBar;
    CMFCRibbonApplicationButton m_MainButton;
    CMFCToolBarImages m_PanelImages;
    UINT m_nLook;
    std::unique_ptr<CSplashDlg> m_pSplash;
};
