// The picture tune: neutral values leave the picture, sharpness 1 sharpens with strength 8, a
// picture that cannot be copied leaves the holder's picture as it was, and OK waits for a tune.
#include "editor/ui/image/photo/SketchImageTuneDlg.h"

#include "photolines/bitmap/BitmapEx.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"

#include <gtest/gtest.h>

namespace {

// A 24-bit picture with an edge, so that sharpening shows.
void EdgePicture(CBitmapEx& picture) {
    picture.AllocTrueBMP(32, 24, 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            const BYTE v = BYTE(x < 16 ? 60 + x : 180 + y);
            picture.SetColorDot(x, y, RGBQUAD{v, v, v, 0});
        }
}

// The tune dialog over the edge picture, its result shown in a control of its own.
struct TuneOfEdges {
    TuneOfEdges() {
        EdgePicture(source);
        tune.m_pSource = &source;
        tune.m_pControl = &control;
    }
    CBitmapEx source;
    CImagingControl control;
    CSketchImageTuneDlg tune;
};

QImage HolderPicture(const CImagingControl& control) {
    return control.Picture().convertToFormat(QImage::Format_RGB32);
}

QImage Loaded(CBitmapEx& picture) {
    CImagingControl control;
    HGLOBAL dib = picture.CopyDIB();
    EXPECT_EQ(control.SetDIB(dib), CImagingControl::kOk);
    GlobalFree(dib);
    return HolderPicture(control);
}

TEST(SketchImageTune, NeutralValuesLeaveThePictureAndSharpnessOneSharpensWithStrengthEight) {
    TuneOfEdges edges;
    CSketchImageTuneDlg& tune = edges.tune;
    CImagingControl& control = edges.control;
    CBitmapEx& source = edges.source;
    ASSERT_TRUE(tune.ApplyTune());
    EXPECT_EQ(HolderPicture(control), Loaded(source));

    tune.m_nSharpness = 1;
    ASSERT_TRUE(tune.ApplyTune());
    CBitmapEx sharpened;
    sharpened.CopyHandle(source);
    sharpened.ConvToUnSharp(8);
    EXPECT_EQ(HolderPicture(control), Loaded(sharpened));
    EXPECT_NE(HolderPicture(control), Loaded(source));
    // The source itself is never changed.
    CBitmapEx again;
    EdgePicture(again);
    EXPECT_EQ(Loaded(source), Loaded(again));
}

TEST(SketchImageTune, TheToneValuesBrightenAndSpread) {
    TuneOfEdges edges;
    CSketchImageTuneDlg& tune = edges.tune;
    CImagingControl& control = edges.control;
    tune.m_nTone1 = 7; // brightness +200
    ASSERT_TRUE(tune.ApplyTune());
    EXPECT_EQ(qRed(HolderPicture(control).pixel(0, 0)), 99); // 60 + 195 x 0.2
}

TEST(SketchImageTune, APictureThatCannotBeCopiedKeepsTheHoldersPicture) {
    TuneOfEdges edges;
    CSketchImageTuneDlg& tune = edges.tune;
    CImagingControl& control = edges.control;
    ASSERT_TRUE(tune.ApplyTune());
    const QImage before = HolderPicture(control);
    CBitmapEx empty;
    tune.m_pSource = &empty;
    tune.m_nTone1 = 10;
    EXPECT_FALSE(tune.ApplyTune());
    EXPECT_EQ(HolderPicture(control), before);
}

// OK greyed on opening says the picture is as it was; each slider moved frees it and its tip goes.
TEST(SketchImageTune, TheGreyedOkSaysThePictureIsAsItWasUntilASliderMoves) {
    HINSTANCE library = LoadLibrary("deskres.dll");
    ASSERT_NE(library, nullptr);
    AfxSetResourceHandle(library);
    for (UINT id :
         {CSketchImageTuneDlg::kSharpness, CSketchImageTuneDlg::kTone1, CSketchImageTuneDlg::kTone2}) {
        TuneOfEdges edges;
        CSketchImageTuneDlg& tune = edges.tune;
        tune.m_nWidth = 32, tune.m_nHeight = 24;
        ASSERT_TRUE(tune.Create(CSketchImageTuneDlg::IDD, nullptr));
        CWnd* ok = tune.GetDlgItem(IDOK);
        EXPECT_FALSE(ok->IsWindowEnabled()) << "slider " << id;
        EXPECT_EQ(tune.m_Greyed.Why(ok), CSketchImageTuneDlg::kUnchanged) << "slider " << id;
        auto* slider = static_cast<CSliderCtrl*>(tune.GetDlgItem(int(id)));
        slider->SetPos(slider->GetPos() + 1);
        tune.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, slider->GetPos()),
                         LPARAM(slider->GetSafeHwnd()));
        EXPECT_TRUE(ok->IsWindowEnabled()) << "slider " << id;
        EXPECT_EQ(tune.m_Greyed.Why(ok), 0u) << "slider " << id;
        tune.DestroyWindow();
    }
    AfxSetResourceHandle(AfxGetInstanceHandle());
}

} // namespace
