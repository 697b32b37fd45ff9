// CSketchThresholdDlg (layout 1195): the placement page for the one-colour photo stitches, with a
// slider that lightens the picture so that only its darker parts and its edges remain. The
// lightened copy goes to the holder; the working picture itself is not changed here.
#pragma once

#include "editor/ui/image/mask/SketchConfMaskDlg.h"

#include "platform/ui/controls/SliderCtrl.h"

class CSketchThresholdDlg : public CSketchConfMaskDlg {
public:
    enum { IDD = 1195 };
    static constexpr UINT kSlider = 1196;

    explicit CSketchThresholdDlg(CWnd* parent = nullptr);

    int m_nLevel = 0;
    // The inverted Laplace edges of the working picture.
    CBitmapEx* m_pEdges = nullptr;

    // 255 - level x 255 / 20.
    static int ThresholdOf(int level) { return 255 - level * 255 / 20; }
    // A copy of the working picture lightened at the level, loaded into the holder.
    BOOL ApplyThreshold();
    BOOL OnInitDialog() override;
    // The slider read as the user moves it.
    void SliderMoved();

protected:
    void LoadPicture() override;
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

private:
    CSliderCtrl m_Slider;
};
