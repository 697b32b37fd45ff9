// CMainFrame: the font maker's main window: the ribbon (application button, the Home and View
// categories, the look menu on the tab row, the quick access toolbar), the status bar, the window
// placement kept in "Sysenv", the splash while it is built, the tool commands, the stitch
// preview window, the letter popup and the looks.
#pragma once

#include "fontmaker/parts/GlyphParts.h"

#include "shared/makerframe/WindowPlacement.h"

#include "platform/framework/CmdUI.h"
#include "platform/ui/ribbon/RibbonApplicationButton.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"
#include "platform/ui/ribbon/ToolBarImages.h"
#include "platform/ui/windows/FrameWndEx.h"

#include <memory>

class CGlyphwrightView;
class CMFCRibbonBaseElement;
class CPreviewWindow;
class CSelLetterDlg;
class CSplashDlg;
namespace makerframe {
struct StyleTable;
}

class CMainFrame : public CFrameWndEx, public IGlyphFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    // The values and settings of the program it is given (none: the defaults, nothing kept).
    explicit CMainFrame(IGlyphProgram* program = nullptr);
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void ActivateFrame(int cmdShow = -1) override;
    // The frame stays hidden from its first activation, while the splash is up, until the start
    // shows it here with its stored placement's state, and updates it; a stitch preview left open
    // at the last close opens then.
    void ShowFirstTime();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CGlyphwrightView* View() const;
    CMFCRibbonBar& Ribbon() { return m_wndRibbonBar; }
    CSplashDlg* Splash() const { return m_pSplash.get(); }
    CPreviewWindow* Preview() const { return m_pPreview.get(); }
    CSelLetterDlg* LetterPopup() const { return m_pLetterPopup.get(); }
    int ToolMode() const { return m_nToolMode; }
    UINT Look() const { return m_nLook; }
    IGlyphProgram* Program() const { return m_pProgram; }
    // The Japanese edition (the letter dialogs' font and texts).
    bool Japanese() const;
    void InvalidatePreview() override;
    void SetTemplateSlider(int position) override;
    int GridIntervalEntry() const override;
    void SetGridIntervalEntry(int index) override;
    void SetRibbonLetter(WORD code);
    CString RibbonLetterText() const;
    void RefreshToolGalleries();
    // The status bar's text (a tooltip's first part, the idle prompt).
    void SetStatusInfo(const CString& text) override;
    void ShowGalleryItemImage(UINT id, int item, int first, int outside) override;
    // The tool shown as active and the view told (the tool commands, select-all).
    void SelectToolMode(int mode, int toolId);
    // The style page's table: the four colour styles, their looks and style numbers.
    static const makerframe::StyleTable& StyleTable();
    // The idle prompt in the status bar, its pane emptied.
    void SetStatusInfo() override;
    // What the status bar's information pane shows.
    CString StatusInfo() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnApplicationLook(UINT id);
    afx_msg void OnUpdateApplicationLook(CCmdUI* ui);
    afx_msg void OnToolCommand(UINT id);
    afx_msg void OnUpdateToolCommand(CCmdUI* ui);
    afx_msg void OnPreview();
    afx_msg void OnUpdatePreview(CCmdUI* ui);
    afx_msg LRESULT OnClosePreview(WPARAM, LPARAM);
    afx_msg void OnLetterPopup();
    afx_msg LRESULT OnCloseLetterPopup(WPARAM, LPARAM);
    afx_msg LRESULT OnLetterPicked(WPARAM, LPARAM);
    afx_msg void OnUpdateNotPunching(CCmdUI* ui);
    afx_msg void OnUpdateSave(CCmdUI* ui);
    afx_msg void OnCustomise();
    // The ribbon's own customisation request (its quick access menu) opens the same sheet.
    afx_msg LRESULT OnRibbonCustomize(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEditLetterSet();
    afx_msg void OnBrowseLetters();
    afx_msg void OnPreviousLetter();
    afx_msg void OnUpdatePreviousLetter(CCmdUI* ui);
    afx_msg void OnNextLetter();
    afx_msg void OnUpdateNextLetter(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    void BuildRibbon();
    CMFCRibbonBaseElement* MakeLetterControl();

    IGlyphProgram* m_pProgram;
    CMFCRibbonBar m_wndRibbonBar;
    CMFCRibbonApplicationButton m_MainButton;
    CMFCToolBarImages m_PanelImages;
    CMFCRibbonStatusBar m_wndStatusBar;
    BOOL m_bFirstActivation = TRUE;
    // Between the first activation and the start's showing: activations keep the frame hidden.
    MakerPlacement::CHeldShowing m_Showing;
    // A stitch preview left open at the last close, opened at the start's showing.
    BOOL m_bPreviewAtShow = FALSE;
    // A close asked while the frame first comes up (the splash pause handles messages) waits
    // until it is up, so that nothing goes on with a frame already gone.
    BOOL m_bComingUp = FALSE;
    BOOL m_bCloseWaiting = FALSE;
    int m_nToolMode = 0;
    UINT m_nLook;
    std::unique_ptr<CSplashDlg> m_pSplash;
    std::unique_ptr<CPreviewWindow> m_pPreview;
    std::unique_ptr<CSelLetterDlg> m_pLetterPopup;
    // When the popup closed because a press on the letter control took its activation (0: not so).
    DWORD m_dwLetterClosedByPress = 0;
};
