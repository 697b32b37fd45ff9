// CPhotoWizard: the photo stitch wizard of one run. It holds the line generator, the hatch
// engine and the table of thread colours, prepares the generator's feature image, opens the
// parameter dialog of the kind (1 one colour, 2 to 4 colours, 5 one-colour hatch, 6 four-colour
// hatch), and turns the lines of an accepted dialog into stitch segments.
//
// It is a hidden static window only so that its dialogs can ask it for the generator's colour
// order (WM_PHOTOWIZARD_GETCOLORINDEX). The settings it is given are the editing view's, copied
// in before the run and out after it.
#pragma once

#include "editor/ui/image/photo/HatchParams.h"
#include "editor/ui/image/photo/PhotoHost.h"

#include "makerlibs/hatchtone/Hatchtone.h"
#include "photolines/lines/RotateLine.h"
#include "platform/ui/controls/Static.h"

#include <vector>

class CColData;
class CSew;

class CPhotoWizard : public CStatic {
public:
    static constexpr UINT WM_PHOTOWIZARD_GETCOLORINDEX = 0x3412;
    static constexpr int kBackResult = 1182;
    // Hatch lines are always sewn at 3.0 mm.
    static constexpr int kHatchPitch = 30;

    CPhotoWizard(CColData* colours, int inch, COLORREF background, const PhotoStitch::Host* host = nullptr);
    ~CPhotoWizard() override;

    // 1 done, -1 back, 0 cancelled (or no feature image).
    int RunRotateLineWizard(CBitmapEx& picture, CBitmapEx& mask, RotateLineParam* param, int width, int height,
                            int type, CSew& sew);
    int RunHatchWizard(CBitmapEx& picture, CBitmapEx& mask, HatchParams* param, int width, int height, int type,
                       CSew& sew);
    int PrepareFeatureImage(CRect& rect, RotateLineParam* param);
    void ConnectRotateLines(RotateLineParam* param);
    // The lines (the generator's for types 1 to 4, the engine's for 5 and 6) as stitches,
    // pitch in tenths of a millimetre, placed at the working rectangle of the placed picture.
    void MakeSewFromLines(CBitmapEx& picture, int type, CSew& sew, int width, int height, int pitch,
                          const HatchParams* hatch);
    void MakeSewFromLines(const RotateLines& lines, CBitmapEx& picture, int type, CSew& sew, int width, int height,
                          int pitch, const HatchParams* hatch);
    void FillDimmedColors(RGBQUAD* table);

    int RunColorParamsDlg(CBitmapEx& picture, CBitmapEx& mask, RotateLineParam* param);
    int RunMonoParamsDlg(CBitmapEx& picture, CBitmapEx& mask, RotateLineParam* param);
    int RunHatchColorDlg(CBitmapEx& picture, CBitmapEx& mask, HatchParams* param, int width, int height);
    int RunHatchMonoDlg(CBitmapEx& picture, CBitmapEx& mask, HatchParams* param, int width, int height);

    // The table index at position i of the generator's colour order; N past it.
    int ColorIndexAt(int position);
    // The same asked through the wizard's window, as the dialogs ask it (directly while it has none).
    int AskColorIndex(int position) {
        return GetSafeHwnd() ? int(SendMessage(WM_PHOTOWIZARD_GETCOLORINDEX, WPARAM(position), 0)) : ColorIndexAt(position);
    }

    CRotateLine& Generator() { return m_Generator; }
    CHatchtone& Hatch() { return m_Hatch; }
    RGBQUAD* ColorTable() { return m_ColorTable.data(); }
    int ThreadTotal() const { return m_nThreads; }

    // The settings copied in and out by the driver.
    CRect m_rcWork;
    int m_nTone1 = 5, m_nTone2 = 5;
    int m_bOutline = 0;
    int m_nColorCount = 10;
    int m_bDarkestFirst = 1;
    int m_bHatchRecompute = 1;
    int m_bAutoColorsFirst = 1;
    int m_nScalePosition = 2;
    int m_nLineMode = 0;
    int m_nHatchColorMode = 0;
    UINT m_nSingleThread = 103;
    int m_nChart = 0;
    // The parameter dialog's screen rectangle; width 0: not placed yet.
    int m_nWindowX = 0, m_nWindowY = 0, m_nWindowWidth = 0, m_nWindowHeight = 0;
    int m_bInch = 0;
    // The view's usable flags (N + 1 entries), lent for the colour dialog's copy.
    int* m_pUsableFlags = nullptr;

    // What the session tests follow: the result of the last dialog.
    int GetLastDialogResult() const { return m_nLastDialog; }

protected:
    afx_msg LRESULT OnGetColorIndex(WPARAM position, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    template <class Dialog>
    void FillSketchDialog(Dialog& dialog, CBitmapEx& picture, CBitmapEx& mask, RotateLineParam* param);
    template <class Dialog>
    void TakeSketchDialog(Dialog& dialog, RotateLineParam* param);
    template <class Dialog>
    void FillHatchDialog(Dialog& dialog, CBitmapEx& picture, CBitmapEx& mask, HatchParams* param, int width,
                         int height);
    template <class Dialog>
    void TakeHatchDialog(Dialog& dialog, HatchParams* param);

    CColData* m_pColData;
    const PhotoStitch::Host* m_pHost;
    PhotoStitch::CFrameProgressSink m_Progress;
    CRotateLine m_Generator;
    CHatchtone m_Hatch;
    std::vector<RGBQUAD> m_ColorTable;
    int m_nThreads = 0;
    int m_nLastDialog = 0;
};
