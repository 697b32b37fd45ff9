// The design settings sheet: the size page (layout 105: the hoop, user hoop or custom page, the
// family, the turn, the two colours and a preview) and the output page (layout 2720: the mask
// kind, the hoop-change optimisation and the shortest thread cut). The pages edit their members;
// the document's command fills them before and reads them after OK.
#pragma once

#include "editor/model/document/DocumentServices.h"
#include "editor/ui/attributes/colours/ColorComboBox.h"
#include "shared/controls/GreyedTips.h"
#include "editor/ui/controls/SeparatorComboBox.h"
#include "editor/ui/controls/TransBmp.h"
#include "editor/ui/dialogs/page/PagePreview.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/sheets/MFCPropertyPage.h"

#include <memory>
#include <string>
#include <vector>

class CWrkSheet;
class CSheetOutPutDlg;
class CSheetSizeDlg;

// The preview area (control 242): it draws the size page's choice on every paint of its own.
class CPagePreviewArea : public CWnd {
public:
    explicit CPagePreviewArea(const CSheetSizeDlg& page) : m_Page(page) {}

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    const CSheetSizeDlg& m_Page;
};

class CSheetSizeDlg : public CMFCPropertyPage {
public:
    enum { IDD = 105 };
    static constexpr UINT PageColorId = 239, BackColorId = 241, HoopListId = 1643, PartialListId = 262,
                          HoopPageId = 250, CustomPageId = 251, FamilyAId = 1173, FamilyBId = 1174, RotateId = 1745,
                          UserHoopsId = 1746, DefaultsId = 243, WidthId = 252, WidthSpinId = 253, WidthUnitId = 254,
                          HeightId = 255, HeightSpinId = 256, HeightUnitId = 257, PreviewId = 242;
    // The controls of the custom-page group.
    static constexpr UINT kCustomGroup[] = {258, 252, 253, 254, 259, 255, 256, 257, 261};

    // page: the document's design page, whose user hoops the lists show and the user hoop dialog
    // replaces; userHoopFile: where that dialog writes them.
    CSheetSizeDlg(CWrkSheet* page, std::string userHoopFile);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // The settings, as the opener gives and takes them.
    int m_nUnit = 0;
    int m_nLanguage = 0;
    int m_nCustom = 0;
    float m_fCustomWidth = 200.0f;
    float m_fCustomHeight = 200.0f;
    int m_nSheetId = 0;
    UserHoopInfo m_UserHoop;
    int m_nPartialHoopId = 0;
    float m_fOverlap = 10.0f;
    int m_nColor1 = 7;
    int m_nColor2 = 19;
    int m_nRotate = 0;
    CSheetOutPutDlg* m_pOutputPage = nullptr;
    int m_nFamilyA = 1;

    // The family of the current settings (TRUE for A).
    BOOL DetermineFamily() const;
    BOOL IsRotatable() const;
    CPagePreviewSettings PreviewSettings() const;
    CSeparatorComboBox m_HoopList;
    CTransparentButton m_FamilyButtons[2];
    CComboBox m_PartialList;
    CColorComboBox m_PageColors;
    CColorComboBox m_BackColors;
    // Each greyed control's tip says why, and what to choose instead.
    CGreyedTips m_Greyed;

protected:
    afx_msg void OnHoopChange();
    afx_msg void OnPartialChange();
    afx_msg void OnPageColor();
    afx_msg void OnBackColor();
    afx_msg void OnRotate();
    afx_msg void OnHoopPage();
    afx_msg void OnCustomPage();
    afx_msg void OnFamilyA();
    afx_msg void OnFamilyB();
    afx_msg void OnDefaults();
    afx_msg void OnUserHoops();
    afx_msg void OnSizeKillFocus();
    afx_msg void OnSizeChange();
    afx_msg void OnWidthSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnHeightSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

    void FillHoopList(BOOL familyA, bool partial);
    void SelectSheetHoop();
    void AddExtraHoopLine();
    void EnableCustomGroup(BOOL custom);
    void UpdateOutputPage();
    void EnableOK();
    void Repaint();
    // The rotate box follows the sheet: only a sheet that can turn offers it.
    void EnableRotateBox();
    // After another sheet was chosen: the rotate box, the output page, OK and the preview.
    void ShowChosenSheet();
    int HoopAtIndex(int position) const;
    int FindHoopIndex(int entry) const;
    int PartialAtIndex(int position) const;
    void SpinDelta(CSpinButtonCtrl& spin, UINT editId, int which, LRESULT* result);
    CString HoopText(const UserHoopInfo& hoop) const;

    CWrkSheet* m_pPage = nullptr;
    std::string m_strUserHoopFile;
    CSpinButtonCtrl m_WidthSpin;
    CSpinButtonCtrl m_HeightSpin;
    CPagePreviewArea m_Preview{*this};
    int m_nSpinning = 0;
    std::unique_ptr<UserHoopInfo> m_pExtraHoop;
    // The user hoop records behind the list's lines after the table's entries.
    std::vector<UserHoopInfo> m_ListHoops;
    int m_bEscape = 0;
};

class CSheetOutPutDlg : public CMFCPropertyPage {
public:
    enum { IDD = 2720 };
    static constexpr UINT Mask0Id = 667, Mask1Id = 668, OptimizeId = 2721, LengthId = 2722, LengthSpinId = 2723,
                          LengthUnitId = 2724;

    CSheetOutPutDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void SetMaskEnabled(BOOL enabled);
    void SetOptimizeEnabled(BOOL enabled);
    void SetFamily(BOOL familyA);

    int m_nUnit = 0;
    float m_fMinimumThreadCut = 10.0f;
    int m_nMaskType = 0;
    int m_nOptimizeHoopChange = 0;
    int m_bMaskEnabled = 0;
    int m_bOptimizeEnabled = 0;
    int m_bStarted = 0;
    int m_bFamilyA = 0;
    // Each greyed control's tip says why, and what to choose on the design page instead.
    CGreyedTips m_Greyed;
    // The tips of the sheet's OK, which the design page greys until something changes.
    CGreyedTips* m_pOkTips = nullptr;

protected:
    afx_msg void OnMask0();
    afx_msg void OnMask1();
    afx_msg void OnOptimize();
    afx_msg void OnLengthChange();
    afx_msg void OnSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

    void EnableOK();
    CSpinButtonCtrl m_Spin;
    int m_bSpinning = 0;
};

// The two pages on one sheet, run modally with the caption over the values; TRUE on OK with the
// values taken back. The user hoop dialog it opens writes userHoopFile and the page's list.
BOOL RunDesignPageSheet(CWnd* parent, const CString& caption, CDesignSettingsValues& values, CWrkSheet* page,
                        const std::string& userHoopFile, int language);
