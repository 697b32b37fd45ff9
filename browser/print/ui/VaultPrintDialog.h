// CVaultPrintDialog: the design browser's print layout dialog: the print setup dialog (printer,
// paper, orientation) with the program's part (template 145): four picture radios of the
// layouts, the thread text choice with its icon, and Print and Preview buttons that close it
// and tell the caller to start the job. The layout pictures follow the paper's orientation.
#pragma once

#include "browser/dialogs/LayoutRadio.h"

#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/printing/PrintDialog.h"
#include "shared/controls/GreyedTips.h"

#include <array>

class CVaultPrintDialog : public CPrintDialog {
public:
    enum { IDD = 145 };
    enum : int {
        IDC_LAYOUT0 = 5071,
        IDC_LAYOUT3 = 5074,
        IDC_PRINT = 5079,
        IDC_PREVIEW = 5080,
        IDC_NAMES = 5081,
        IDC_NUMBERS = 5082,
        IDC_NAME_ICON = 5083,
        IDC_PORTRAIT = 1056,
        IDC_LANDSCAPE = 1057,
    };
    static constexpr UINT kNamesIcon = 204;
    static constexpr UINT kNumbersIcon = 205;

    CVaultPrintDialog();
    ~CVaultPrintDialog() override;

    BOOL OnInitDialog() override;

    int m_nLayout = 1;
    int m_nPrintName = 1;
    int m_nAction = 0; // 1 print, 2 preview
    // Whether print and preview may start (the list has designs, shows folders, the focus is not
    // on the write panel's grid); set by the caller.
    BOOL m_bCanPrint = TRUE;
    std::array<CLayoutRadio, 4> m_Radios;
    // The layout pictures' tips, and why the thread text or Print and Preview are greyed.
    CToolTipCtrl m_Tips;
    CGreyedTips m_Greyed{m_Tips};

protected:
    afx_msg void OnLayout(UINT id);
    afx_msg void OnNames();
    afx_msg void OnNumbers();
    afx_msg void OnPortrait();
    afx_msg void OnLandscape();
    afx_msg void OnPrintButton();
    afx_msg void OnPreviewButton();
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowNameIcon();
    void SetThreadTextEnabled(BOOL enabled);
    void SetAllPortrait(int portrait);
    HICON m_hNamesIcon = nullptr;
    HICON m_hNumbersIcon = nullptr;
};
