// The start-up wizard that the suite's programs show at a start, each from its own resources
// (layout 9254, its pictures and texts), and its picture-skinned base dialog: a borderless dialog whose whole
// background is a picture, with the picture's pure red see-through (the window's mask where the
// window system can shape windows; a plain dialog where it cannot), dragged by any point. The
// wizard offers four picture buttons (new design, open, picture to embroidery, new from a
// template), the recent files and a check box that keeps it on for later starts.
#pragma once

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/MFCButton.h"
#include "platform/core/strings/String.h"
#include "platform/ui/dialogs/Dialog.h"
#include "shared/controls/GreyedTips.h"

#include <vector>

class CRecentFileList;
class QImage;

class CSkinDialog : public CDialog {
public:
    CSkinDialog(UINT templateId, CWnd* parent);
    ~CSkinDialog() override;

    // Loads the picture (the previous one is dropped); FALSE only when its size cannot be read.
    BOOL SetSkinBitmap(UINT id, HINSTANCE module);
    BOOL OnInitDialog() override;
    // Whether this window system can shape windows by a mask.
    static BOOL CanShapeWindows();
    // The mask of a picture: every pixel that is not pure red RGB(255, 0, 0).
    static std::vector<CRect> OpaqueRows(const QImage& picture);

    HBITMAP m_hSkin = nullptr;
    int m_nSkinWidth = 0;
    int m_nSkinHeight = 0;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    DECLARE_MESSAGE_MAP()

    CBitmap m_Skin;

private:
    void ApplySkinMask();
    // The client size the window's mask was made for.
    CSize m_MaskedSize;
};

class CTopWizardDlg : public CSkinDialog {
public:
    enum { IDD = 9254 };
    enum { ChoiceNone, ChoiceNew, ChoiceOpen, ChoicePicture, ChoiceTemplate, ChoiceRecent };

    explicit CTopWizardDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    int m_nChoice = ChoiceNone;
    CRecentFileList* m_pRecentFiles = nullptr;
    int m_nRecentIndex = -1;
    BOOL m_bJapanese = FALSE;
    // The profile section of "ShowTopWizard", the program's own.
    CString m_strSection = "Hoopdesk";
    // The program's own texts over the greyed Open: no file chosen in the list, and a list
    // without files (0: no tip).
    UINT m_nOpenNoChoiceTip = 0;
    UINT m_nOpenNoFilesTip = 0;
    // The text over Open now, 0 when none.
    UINT GetOpenTip() const;

    // The geometry of the set-up, for the tests: the first picture button's rectangle.
    CRect GetButtonRect(int index) const;

protected:
    afx_msg void OnChoice(UINT id);
    afx_msg void OnListSelChange();
    afx_msg void OnOpenRecent();
    afx_msg void OnDestroy();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    DECLARE_MESSAGE_MAP()

    void WriteShowSetting();
    // Greys Open or frees it, greyed saying why.
    void EnableOpen(BOOL enable);

    CMFCButton m_Buttons[4];
    CListBox m_List;
    CFont m_TitleFont;
    CGreyedTips m_Greyed;
};
