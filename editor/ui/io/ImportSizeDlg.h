// CImportSizeDlg: at what size, and whether turned by a quarter turn, a design handed over by the
// tracing program is placed (layout 540). The caller sets the design's width and height (tenths
// of a mm), the target area of the design page and the unit; on IDOK width and height hold the
// chosen percentage of them and turned is 1 for the turned design.
#pragma once

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

class CImportSizeDlg : public CDialog {
public:
    enum { IDD = 540 };

    explicit CImportSizeDlg(CWnd* parent = nullptr);

    // The largest percentage (25 to 400) at which the design fits the area, upright or turned;
    // the ratios, each rounded to single precision, go to the pointers when given.
    static int MaxPercent(int width, int height, const CRect& area, BOOL turned, float* widthRatio = nullptr,
                          float* heightRatio = nullptr);
    // The size text for a percentage: width before height, or height first when turned.
    static CString SizeText(int width, int height, int percent, BOOL turned, BOOL inches);

    int m_nPercent = 100;
    int m_nWidth = 1000;
    int m_nHeight = 1000;
    int m_nTurned = 0;
    int m_nMaxPercent = 400;
    // Set by the caller: the first position of a multi-position hoop, else the design page.
    CRect m_rcArea{0, 0, 1000, 1000};
    // Set by the caller: the editing view shows inches.
    BOOL m_bInches = FALSE;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAsIs();
    void OnTurned();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void ChangeOrientation(int turned);
    void ShowSize();

    CSpinButtonCtrl m_Spin;
    CBitmap m_Pictures[2];
};
