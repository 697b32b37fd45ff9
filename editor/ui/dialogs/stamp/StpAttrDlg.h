// CStpAttrDlg: the modeless stamp dialog (layout 4149) that goes with the two stamp tools. Its
// state and steps are CStpAttrDlgCore's; the window binds the controls to them, paints the pattern
// list and the preview, and keeps its folder and place in the settings.
#pragma once

#include "shared/controls/GreyedTips.h"
#include "editor/ui/dialogs/stamp/StpAttrDlgCore.h"
#include "editor/ui/parts/PartInterfaces.h"

#include "platform/ui/dialogs/Dialog.h"

#include <functional>
#include <memory>

class CDegreeControl;

class CStpAttrDlg : public CDialog, public IStampDialog {
public:
    enum { IDD = 4149 };
    // Posted to the parent after Close: the frame then destroys the dialog.
    static constexpr UINT WM_CLOSE_STAMP_DIALOG = 13320;

    // The settings the dialog keeps ("StampDirectory", "StampDlgPos" in section "Hoopdesk").
    struct Settings {
        std::function<CString(LPCTSTR key)> get;
        std::function<void(LPCTSTR key, const CString& value)> set;
        CString installFolder;
        // The edition's user data folder, where the pattern maker keeps its patterns.
        CString userDataFolder;
        // The program's own resources: the layout, the browse icon, the two unit texts, the
        // text of a folder without patterns, and what the parent is sent after Close.
        UINT dialogId = IDD;
        UINT browseIcon = 1978;
        UINT millimetresText = 841;
        UINT inchesText = 842;
        UINT noPatternsText = 309;
        UINT closeMessage = WM_CLOSE_STAMP_DIALOG;
        // The controls that differ between the programs' layouts, what the dial sends when it
        // is turned, and the largest width and height (design units).
        UINT angleEdit = 1678;
        UINT angleSpin = 1679;
        UINT dialPlace = 1677;
        UINT applyButton = 150;
        UINT patternList = 223;
        UINT patternScroll = 224;
        UINT dialMessage = 13312;
        int maxSize = StampDlgRules::kMaxSizeUnits;
        // The tips of greyed fields and Apply (0: none): a folder without patterns, no stamp
        // selected to edit, nothing changed to apply.
        UINT noPatternsTip = 9820;
        UINT noStampTip = 9821;
        UINT unchangedTip = 9822;
    };

    // The dialog keeps the host.
    CStpAttrDlg(int mode, std::unique_ptr<IStampDialogHost> host, CWnd* parent, Settings settings);
    ~CStpAttrDlg() override;

    // Makes the window.
    BOOL CreateDialogWindow();

    // IStampDialog
    void SetMode(int mode) override;
    BOOL ValidateData(BOOL force, BOOL save) override;
    void SetUnit(int unit) override;
    void UpdateFromView() override;
    void Destroy() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;
    // The controls whose ids are the program's: the angle field and spin, Apply, the dial.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The folder browser; FALSE when cancelled. Tests put their own in.
    std::function<BOOL(CString& folder)> m_PickFolder;

    CStpAttrDlgCore& Core() { return m_Core; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnWidthChange();
    afx_msg void OnHeightChange();
    afx_msg void OnWidthSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnHeightSpin(NMHDR* header, LRESULT* result);
    void OnApply();
    afx_msg void OnBrowseFolder();
    void OnDialTurned();
    DECLARE_MESSAGE_MAP()

private:
    void LoadControls();
    void UpdateControls();
    void EnableApply();
    void ShowFolderPath();
    void LayoutList();
    void ReadFolder(const CString& folder);
    void EditChanged(int id);
    void Spin(int id, NMHDR* header, LRESULT* result);
    void PlaceFromSettings();
    void DrawCell(CDC* dc, int index, int x, int y);
    void DrawPreview(CDC* dc);
    // The control of a field the core names (its width, height or angle id).
    UINT FieldControl(int field) const;

    std::unique_ptr<IStampDialogHost> m_pHost;
    CStpAttrDlgCore m_Core;
    CWnd* m_pParent;
    Settings m_Settings;
    std::unique_ptr<CDegreeControl> m_pDial;
    BOOL m_bLoading = FALSE;

public:
    // Each greyed field and a greyed Apply say why in their tips.
    CGreyedTips m_Greyed;
};
