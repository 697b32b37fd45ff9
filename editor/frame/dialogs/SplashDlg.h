// The splash window that the frame shows at its first activation, and the About box: both draw
// the version texts over the program's picture (bitmap 2161).
#pragma once

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/MFCLinkCtrl.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/messages/Ids.h"

class CSplashDlg : public CDialog {
public:
    enum { IDD = 2242 };
    static constexpr UINT TimerId = 6254;
    static constexpr UINT CloseAfterMs = 3000;
    static constexpr UINT PictureId = 2161;

    explicit CSplashDlg(CWnd* parent);
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;

    CString m_strProductVersion;
    CString m_strProgramVersion;
    int m_bStandardBrand = 1;
    int m_bJapanese = 0;
    UINT_PTR m_nTimerId = TimerId;

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

    CBitmap m_Picture;
};

class CAboutDlg : public CDialog {
public:
    enum { IDD = 100 };
    CAboutDlg();
    BOOL OnInitDialog() override;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CMFCLinkCtrl m_Link;
    CFont m_Font;
    CBitmap m_Picture;
    CSize m_sizePicture;
};

// The font of the version texts: the Japanese face and character set, else Arial.
void MakeVersionFont(CFont& font, int height, BOOL japanese);
