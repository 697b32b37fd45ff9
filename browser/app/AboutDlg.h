// The design browser's About box (dialog 100): its picture (bitmap 172) with the program's
// version over it, the program line, the product version and the copyright below, the edition's
// web address as a link and the OK button at the bottom right.
#pragma once

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/MFCLinkCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

class CAboutDlg : public CDialog {
public:
    enum { IDD = 100 };
    CAboutDlg(CWnd* parent, BOOL japanese, BOOL partner);
    BOOL OnInitDialog() override;

    // The texts' rectangles for a picture of w × h: the program's version, the program line and
    // the product version; the copyright lies 7 pixels below the product version as drawn.
    static CRect VersionRect(int w, int h, BOOL partner);
    static CRect ProgramLineRect(int w, int h);
    static CRect ProductVersionRect(int w, int h);
    // Where each drawn text ended at the last paint: version, program line, product version,
    // copyright.
    int m_nDrawnBottom[4] = {0, 0, 0, 0};

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnFitAgain(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // The window to the picture's width and 150 pixels more than its height, centred, and OK and
    // the link placed at its bottom. Done again once shown: only then is the frame that the
    // window system adds known.
    void FitToPicture();

    CMFCLinkCtrl m_Link;
    CFont m_Font;
    CBitmap m_Picture;
    CSize m_sizePicture;
    BOOL m_bJapanese;
    BOOL m_bPartner;
};
