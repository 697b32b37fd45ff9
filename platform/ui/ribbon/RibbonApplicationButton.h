// The application button at the left end of the tab row and the application menu it drops down:
// the main panel (CMFCRibbonMainPanel) of the main category, with a column of commands, the
// application's recent files beside them and buttons along the bottom.
#pragma once

#include "platform/ui/ribbon/RibbonButton.h"
#include "platform/ui/ribbon/RibbonButtonsGroup.h"
#include "platform/ui/ribbon/RibbonPanel.h"
#include "platform/ui/ribbon/ToolBarImages.h"

class CMFCRibbonApplicationButton : public CMFCRibbonButton {
    DECLARE_DYNCREATE(CMFCRibbonApplicationButton)
public:
    CMFCRibbonApplicationButton();
    explicit CMFCRibbonApplicationButton(UINT bitmapId);
    ~CMFCRibbonApplicationButton() override;

    // The picture on the button: a bitmap of the resource library.
    void SetImage(UINT bitmapId);
    void SetImage(HBITMAP bitmap);
    CMFCToolBarImages& GetImage() { return m_Image; }

    CSize GetRegularSize(CDC* dc) override;
    void OnDraw(CDC* dc) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint) override {}
    void OnLButtonDblClk(CPoint) override {}
    BOOL OnKey(BOOL menu) override;
    BOOL HasMenu() const override { return TRUE; }
    void OnShowPopupMenu() override;
    void OnUpdateCmdUI(CMFCRibbonCmdUI*, CFrameWnd*, BOOL) override {}
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    int AddToListBox(CMFCRibbonCommandsListBox*, BOOL) override { return -1; }

protected:
    CMFCToolBarImages m_Image;
};

// A button along the bottom of the application menu.
class CMFCRibbonMainPanelButton : public CMFCRibbonButton {
    DECLARE_DYNCREATE(CMFCRibbonMainPanelButton)
public:
    CMFCRibbonMainPanelButton() = default;
    CMFCRibbonMainPanelButton(UINT id, LPCTSTR text, int image = -1);

    CSize GetRegularSize(CDC* dc) override;
    CSize GetIntermediateSize(CDC* dc) override { return GetRegularSize(dc); }
    void OnDraw(CDC* dc) override;
};

// The list of the application's recent files in the application menu: its label and one row
// per file (commands ID_FILE_MRU_FILE1 ...), filled when the menu opens.
class CMFCRibbonRecentFilesList : public CMFCRibbonButtonsGroup {
    DECLARE_DYNCREATE(CMFCRibbonRecentFilesList)
public:
    CMFCRibbonRecentFilesList() = default;
    CMFCRibbonRecentFilesList(LPCTSTR label, int width);
    int GetWidth() const { return m_nWidth; }
    // Rows for the files of the application's recent-file list.
    void FillList();

    CSize GetRegularSize(CDC* dc) override;
    void SetRect(const CRect& rect) override;
    void OnDraw(CDC* dc) override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    int AddToListBox(CMFCRibbonCommandsListBox*, BOOL) override { return -1; }

protected:
    int m_nWidth = 300;
};

class CMFCRibbonMainPanel : public CMFCRibbonPanel {
    DECLARE_DYNCREATE(CMFCRibbonMainPanel)
public:
    CMFCRibbonMainPanel();
    ~CMFCRibbonMainPanel() override;

    // The recent files stand at the right of the commands, width pixels wide.
    void AddRecentFilesList(LPCTSTR label, int width = 300, BOOL showPins = FALSE);
    // A button along the bottom (owned by the panel).
    void AddToBottom(CMFCRibbonMainPanelButton* button);
    int GetBottomCount() const { return int(m_bottom.size()); }
    CMFCRibbonMainPanelButton* GetBottomButton(int index) const;
    CMFCRibbonRecentFilesList* GetRecentFilesList() const { return m_pRecentFiles.get(); }

    CMFCRibbonBaseElement* HitTest(CPoint point, BOOL checkPanelCaption = FALSE) override;
    void CopyFrom(CMFCRibbonPanel& source) override;
    void OnDraw(CDC* dc) override;
    // The size of the menu and the places of its parts, from its top-left corner.
    CSize LayoutMenu(CDC* dc, CPoint origin);
    // The elements shown in the menu, its bottom buttons and recent files included.
    void GetMenuElements(CMFCRibbonElementArray& elements);

protected:
    std::unique_ptr<CMFCRibbonRecentFilesList> m_pRecentFiles;
    std::vector<std::unique_ptr<CMFCRibbonMainPanelButton>> m_bottom;
    CRect m_rectCommands;
};
