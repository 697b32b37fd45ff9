// The About box the suite's programs show the same way, each with its own resources: the
// program's picture with the product version over or under it by the edition, the program's
// label and version below, two notices in a smaller face, the link to the maker and OK.
#pragma once

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/MFCLinkCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

struct AboutResources {
    UINT templateId;
    UINT pictureId;
    UINT linkControlId;
    UINT linkString;
    UINT versionBefore; // drawn before the product version
    UINT programLabel;  // the line above the program version
    UINT noticeFirst;
    UINT noticeSecond;
    UINT versionAfter = 0;          // drawn after the product version (0: nothing)
    bool linkSizedToContent = false; // the link shrinks to its text once placed
};

class CProgramAboutDlg : public CDialog {
public:
    CProgramAboutDlg(const AboutResources& resources, BOOL japanese, BOOL partner, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    AboutResources m_Resources;
    BOOL m_bJapanese;
    BOOL m_bPartner;
    CMFCLinkCtrl m_Link;
    CFont m_Font;
    CBitmap m_Picture;
    CSize m_sizePicture;
};
