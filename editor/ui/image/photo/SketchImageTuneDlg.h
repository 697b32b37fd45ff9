// CSketchImageTuneDlg (layout 1163): the picture the wizards work on, sharpened and toned before
// the area is chosen. The adjusted picture is left in the imaging holder, where the caller takes
// it; ApplyTune also runs without the dialog. The values are the caller's: copied in before and
// out after.
#pragma once

#include "shared/controls/GreyedTips.h"
#include "editor/ui/image/controls/PreviewArea.h"

#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

class CBitmapEx;
class CImagingControl;

class CSketchImageTuneDlg : public CDialog {
public:
    enum { IDD = 1163 };
    static constexpr UINT kPreview = 1156, kSharpness = 1164, kTone1 = 1165, kTone2 = 1194;

    explicit CSketchImageTuneDlg(CWnd* parent = nullptr);

    // The source copied, sharpened by (5 - sharpness) x 2 when sharpness is above 0, loaded into
    // the holder and toned there: brightness (tone 1 - 5) x 100, contrast tone 2 x 200 - 1000.
    // FALSE, and the holder's picture as it was, when the copy or the load fails.
    BOOL ApplyTune();

    int m_nWidth = 0;
    int m_nHeight = 0;
    CBitmapEx* m_pSource = nullptr;
    CImagingControl* m_pControl = nullptr;
    int m_nSharpness = 0;
    int m_nTone1 = 5;
    int m_nTone2 = 5;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The preview's zoom in thousandths.
    int GetZoom() const { return m_nZoom; }
    // OK stays greyed, its tip saying so, until a slider tunes the picture.
    CGreyedTips m_Greyed;
    static constexpr UINT kUnchanged = 9814;

protected:
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

private:
    void CheckSliders();
    void PaintPreview(CDC* dc, const CRect& client);

    int m_nZoom = 1000;
    CSliderCtrl m_Sliders[3];
    CWizardPreviewArea m_Preview;
};
