// The editor's splash window (the suite's, with the editor's resources) that the frame shows at its
// first activation, and the About box: both draw the version texts over the program's picture
// (bitmap 2161).
#pragma once

#include "shared/shell/SplashDlg.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/MFCLinkCtrl.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/messages/Ids.h"

// The editor's splash window: template 2242, picture 2161 in control 2243, the texts 2253 and 2254
// around the product version.
inline constexpr SplashResources EditorSplash{2242, 2161, 2243, 2253, 2254};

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

