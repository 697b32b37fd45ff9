// CImage2StitchDlg (layout 1910): the choice of the picture-to-embroidery kind: auto punch, the
// two photo stitches with their variants, the tracing program or cross stitch, each with two
// pictures and a few words. The sub-choices made in a group are remembered while the dialog lives.
#pragma once

#include "shared/controls/GreyedTips.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/dialogs/Dialog.h"

class CImage2StitchDlg : public CDialog {
public:
    enum { IDD = 1910 };
    static constexpr UINT kAutoPunch = 1911, kPhoto1 = 1912, kPhoto2 = 1913, kTracing = 1914, kCross = 1915;
    static constexpr UINT kPicture1 = 1923, kPicture2 = 1924, kExplanation = 1925;

    explicit CImage2StitchDlg(CWnd* parent = nullptr);

    int m_nType = 0;
    int m_nLastPhoto1 = 4;
    int m_nLastCross = 10;
    int m_bPhoto2OneColour = 0;

    BOOL OnInitDialog() override;
    // A radio button clicked (its command), as the user does.
    void Choose(UINT radio);
    // The pictures and the text the current kind shows.
    UINT Bitmap1() const { return m_nBitmap1; }
    UINT Bitmap2() const { return m_nBitmap2; }
    UINT TextId() const { return m_nText; }

    // The group radio, pictures and text of a kind (the table of the dialog).
    struct Row {
        UINT group, bitmap1, bitmap2, text;
    };
    static Row RowOf(int type);

    // A greyed sub-choice's tip names the kind it belongs to.
    CGreyedTips m_Greyed;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Refresh();

    CBitmap m_Picture1, m_Picture2;
    UINT m_nBitmap1 = 0, m_nBitmap2 = 0, m_nText = 0;
    // Set while the radios are checked from the kinds: those checks are no clicks.
    bool m_bRefreshing = false;
};
