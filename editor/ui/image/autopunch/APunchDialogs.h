// The auto punch wizard's windows: the settings dialog (layout 1222) with the noise and
// sensitivity sliders, the colour count and Apply, holding the picture sheet over its placeholder
// 1224; the sheet's segmentation page (1227), where regions and lines are marked and the thinning
// starts, and its reference page (1225); and the thinning dialog (9250), where the regions to
// thin are chosen. All of them drive and draw the one engine of the run.
#pragma once

#include "shared/controls/GreyedTips.h"
#include "editor/ui/image/controls/APunchColorList.h"
#include "editor/ui/image/controls/PreviewArea.h"

#include "platform/core/collections/TypedArrays.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/sheets/PropertyPage.h"
#include "platform/ui/sheets/PropertySheet.h"

class CFullAuto;
class CSegmentor;
class CAPunchSetupAPunchDlg;

namespace AutoPunch {

// The engine's raster fitted into a frame rectangle (the frame's client less one pixel).
CRect FitRaster(const CRect& area, CSize raster);
// A frame point (client coordinates) as a picture pixel, rows counted from the bottom.
CPoint FrameToPixel(CPoint point, double zoom, int hPos, int vPos, const CRect& fitted, CSize picture);
// The marker colour of the thinned lines: white, or the first step down that no region has.
COLORREF MarkerColour(const std::vector<COLORREF>& regionColours);

// The zoom slider and the two scroll bars of a page: position 10 shows 1:1, position 1 ten times.
class CZoomedFrame {
public:
    CWizardPreviewArea m_Frame;
    CSliderCtrl m_Zoom;
    CScrollBar m_VScroll, m_HScroll;
    double m_fZoom = 1.0;

    void SetUp(CWnd* page, UINT frame, UINT zoom, UINT vertical, UINT horizontal);
    // The area the picture is drawn in: the frame's client less one pixel.
    CRect Area() const;
    void OnZoom();
    // A scroll message of one bar; true when its position changed.
    bool OnScroll(CScrollBar* bar, UINT code, UINT position);
    void BeginPaint(CDC* dc, const CRect& area) const;
    // A click of the page (page client coordinates) as a picture pixel; false outside the area.
    bool PagePointToPixel(CWnd* page, CPoint point, const CSegmentor& engine, CPoint* pixel) const;
    void Redraw(int grow, bool erase);
};

} // namespace AutoPunch

class CAPunchSegImageDlg : public CPropertyPage {
    DECLARE_DYNCREATE(CAPunchSegImageDlg)
public:
    enum { IDD = 1227 };
    static constexpr UINT kFrame = 1226, kVScroll = 1232, kHScroll = 1233, kZoom = 1234, kRegionList = 1241,
                          kLineList = 9251, kThinning = 9253, kChart = 1230, kFrameOutline = 1216;
    CAPunchSegImageDlg();

    CSegmentor* m_pEngine = nullptr;
    CAPunchSetupAPunchDlg* m_pSetup = nullptr;
    CAPunchColorList m_RegionList, m_LineList;
    AutoPunch::CZoomedFrame m_View;
    CFont m_Font;

    BOOL OnInitDialog() override;
    // The thinning button's work once the thinning dialog said OK (the tests call it).
    void RunThinning();
    // A click on the picture at a page point.
    void ClickPicture(CPoint pagePoint);
    void PaintFrame(CDC* dc, const CRect& client);

protected:
    void Arrange();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg LRESULT OnColorListToggled(WPARAM index, LPARAM list);
    afx_msg void OnThinning();
    afx_msg void OnFrameOutline();
    afx_msg void OnChartChange();
    DECLARE_MESSAGE_MAP()
};

class CAPunchOriImageDlg : public CPropertyPage {
    DECLARE_DYNCREATE(CAPunchOriImageDlg)
public:
    enum { IDD = 1225 };
    static constexpr UINT kFrame = 1228;
    CAPunchOriImageDlg();

    CSegmentor* m_pEngine = nullptr;
    BOOL OnInitDialog() override;

private:
    CWizardPreviewArea m_Frame;
    CFont m_Font;
};

class CAPunchImageSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CAPunchImageSheet)
public:
    CAPunchImageSheet();
    ~CAPunchImageSheet() override;
    void SetEngine(CSegmentor* engine);

    CAPunchSegImageDlg* m_pSegPage;
    CAPunchOriImageDlg* m_pOriPage;
};

class CAPunchSetupAPunchDlg : public CDialog {
public:
    enum { IDD = 1222 };
    static constexpr UINT kNoise = 1239, kSensitivity = 1235, kCount = 1236, kCountSpin = 1237, kApply = 1231,
                          kBack = 1223, kPlaceholder = 1224;
    explicit CAPunchSetupAPunchDlg(CWnd* parent = nullptr);
    ~CAPunchSetupAPunchDlg() override;

    CFullAuto* m_pAnalysis = nullptr;
    CSegmentor* m_pEngine = nullptr;
    UINT m_nColorCount = 10;
    int m_bBack = 0;
    int m_nChartIndex = 0;
    CStringArray m_ChartNames;
    int m_nShowBack = 1;
    int m_nNoiseLevel = 1;
    int m_nSensitivity = 65;
    int m_nFrameOutline = 0;
    int m_bFirstPaint = 1;
    UINT m_nAppliedCount = 10;

    CAPunchImageSheet* Sheet() { return m_pSheet; }
    CSliderCtrl& NoiseSlider() { return m_Noise; }
    CSliderCtrl& SensitivitySlider() { return m_Sens; }

    BOOL OnInitDialog() override;
    // The first analysis (run on the first paint).
    void RunFirstAnalysis();
    void RefreshLists(bool markBackground);
    void ChangeChart(int index);
    void ToggleFrameOutline();
    void UpdateApply();
    void OnApply();
    // A greyed Apply says in its tip that the picture shows these settings.
    CGreyedTips m_Greyed;
    static constexpr UINT kApplied = 9823;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnBack();
    afx_msg void OnPaint();
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnCountChange();
    DECLARE_MESSAGE_MAP()

private:
    void KeepSliders();
    void Segment(int progressKind, bool noise, bool thinning);

    CAPunchImageSheet* m_pSheet = nullptr;
    CSliderCtrl m_Noise, m_Sens;
    CSpinButtonCtrl m_Spin;
};

class CAPunchThinningDlg : public CDialog {
public:
    enum { IDD = 9250 };
    explicit CAPunchThinningDlg(CWnd* parent = nullptr);

    CSegmentor* m_pEngine = nullptr;
    int m_nColors = 10;
    CAPunchColorList m_List;
    AutoPunch::CZoomedFrame m_View;

    BOOL OnInitDialog() override;
    void ClickPicture(CPoint pagePoint);
    // A greyed OK says in its tip what to click.
    CGreyedTips m_Greyed;
    static constexpr UINT kNothingThinned = 9824;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg LRESULT OnColorListToggled(WPARAM index, LPARAM list);
    DECLARE_MESSAGE_MAP()
};
