// The About box (layout 100): the program's picture with the product's version over it, and
// below it what the program is, its own version, the rights notice and the web address as a link.
#pragma once

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/MFCLinkCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

class CForgeAboutDlg : public CDialog {
public:
    enum { IDD = 100 };
    static constexpr int kLink = 676, kPicture = 2250;
    explicit CForgeAboutDlg(CWnd* parent) : CDialog(IDD, parent) {}
    BOOL OnInitDialog() override;

    // Where the texts go for a picture of w x h: the product version (by brand), the description,
    // the program's version; the notice follows the version's text.
    static CRect ProductVersionRect(int w, int h, bool partner);
    static CRect DescriptionRect(int w, int h) { return CRect(13, h + 10, w - 10, h + 25); }
    static CRect ProgramVersionRect(int w, int h) { return CRect(13, h + 30, w - 20, h + 45); }
    CSize PictureSize() const { return m_sizePicture; }

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CMFCLinkCtrl m_Link;
    CFont m_Font;
    CBitmap m_Picture;
    CSize m_sizePicture{0, 0};
};
