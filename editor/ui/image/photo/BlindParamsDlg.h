// The parameter dialogs of the line hatch: CBlindColParamsDlg (layout 1168, four threads) and
// CBlindMonoParamsDlg (1169, one thread). They compute with the wizard's hatch engine and show
// its lines; the refresh button is enabled exactly while the preview is stale, and OK computes
// only then. The fields are the wizard's, copied in and out; values are in display units
// (lines per inch and inches when the inch flag is set).
#pragma once

#include "editor/ui/attributes/panels/DegreeControl.h"
#include "shared/controls/GreyedTips.h"
#include "editor/ui/image/controls/PreviewArea.h"
#include "editor/ui/image/controls/StaticColInfo.h"
#include "editor/ui/image/photo/HatchParams.h"
#include "editor/ui/image/photo/PhotoHost.h"

#include "makerlibs/hatchtone/Hatchtone.h"
#include "photolines/bitmap/BitmapEx.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>

class CColData;
struct NMHDR;

class CBlindParamsBase : public CDialog {
public:
    static constexpr UINT kDensity = 1179, kDensitySpin = 1184, kLength = 1203, kLengthSpin = 1202, kAngle = 1678,
                          kAngleSpin = 1679, kDialFrame = 1677, kDial = 7039, kOutline = 1216, kTone1 = 1165,
                          kTone2 = 1194, kPreview = 1156, kPickThread = 1199, kRefresh = 1682, kBack = 1182,
                          kDensityUnit = 1207, kLengthUnit = 1171;
    static constexpr int kBackResult = 1182;

    CBlindParamsBase(UINT templateId, int colour, CWnd* parent);

    float m_fDensity = 4.5f, m_fLength = 2.0f;
    int m_nAngle = 0;
    int m_bOutline = 0;
    int m_nWindowX = 0, m_nWindowY = 0, m_nWindowWidth = 0, m_nWindowHeight = 0;
    int m_bInch = 0;
    CColData* m_pColData = nullptr;
    int m_nTone1 = 5, m_nTone2 = 5;
    CHatchtone* m_pEngine = nullptr;
    HatchParams* m_pParams = nullptr;
    const CRect* m_pWorkRect = nullptr;
    CBitmapEx* m_pMask = nullptr;
    CBitmapEx* m_pSource = nullptr;
    int m_nPlacedWidth = 0, m_nPlacedHeight = 0;
    const PhotoStitch::Host* m_pHost = nullptr;
    // The thread chooser; the program's opens the thread colour list (tests answer it).
    std::function<BOOL(UINT& thread)> chooseThread;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    void RefreshPreview();
    BOOL IsUpToDate() const { return m_bUpToDate; }
    // The greyed controls' tips: why each is greyed and what to do.
    CGreyedTips m_Greyed;
    static constexpr UINT kPreviewShown = 9827, kNoSlot = 9829, kEmptyChart = 9830;
    int m_nHatchRuns = 0;
    CDegreeControl& Dial() { return m_Dial; }

protected:
    afx_msg void OnValueChange();
    afx_msg void OnValueKillFocus();
    afx_msg void OnAngleUpdate();
    afx_msg void OnSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg LRESULT OnDegreeChanged(WPARAM, LPARAM);
    afx_msg void OnRefresh() { RefreshPreview(); }
    afx_msg void OnOutline();
    afx_msg void OnBack();
    afx_msg void OnPickButton() { OnPickThread(); }
    DECLARE_MESSAGE_MAP()

    void MarkChanged();
    void ClampAndShowValues();
    void SetSpinRanges();
    void WriteRecord();
    void RunHatch();
    void RecordWindow();
    void DrawLines(CDC* dc, const CRect& client);
    virtual void ColourStep() {}
    virtual void ColourStart() {}
    virtual void OnPickThread() = 0;
    virtual void DrawGroups(CDC* dc, const RotateLines& lines, double scale, int dx, int dy) = 0;
    virtual void InitColours() = 0;

    int m_bColour;
    CBitmapEx m_Working;
    BOOL m_bUpToDate = FALSE;
    float m_fMinDensity = 2.5f, m_fMaxDensity = 5.0f, m_fMinLength = 1.2f, m_fMaxLength = 5.0f;
    int m_nDensityFactor = 10, m_nLengthFactor = 10;
    BOOL m_bDensitySpin = FALSE, m_bLengthSpin = FALSE, m_bAngleSpin = FALSE;
    CDegreeControl m_Dial;
    CSliderCtrl m_Sliders[2];
    CSpinButtonCtrl m_Spins[3];
    CWizardPreviewArea m_Preview;
};

class CBlindColParamsDlg : public CBlindParamsBase {
public:
    enum { IDD = 1168 };
    static constexpr UINT kChart = 1200, kMode = 1201, kSwatches = 1383;
    explicit CBlindColParamsDlg(CWnd* parent = nullptr);

    int m_nColorMode = 0; // -1 by hand, 0 from the picture, 1 CMYK, 2 RGBK, 3 CRYK, 4 BMYK
    int m_nChart = 0;
    int m_bHatchRecompute = 0;
    const RGBQUAD* m_pColorTable = nullptr;
    int m_nThreadTotal = 0;

    void ApplyColorMode();
    void PickColorsFromPicture();
    void SelectSwatchAt(CPoint dialogPoint);
    int GetSelectedSlot() const { return m_nSlot; }
    // True when the chart holds no thread to choose from (told once).
    bool ChartIsEmpty() const;

protected:
    afx_msg void OnChartChanged();
    afx_msg void OnModeChanged();
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
    void ColourStep() override { ApplyColorMode(); }
    void ColourStart() override;
    void OnPickThread() override;
    void DrawGroups(CDC* dc, const RotateLines& lines, double scale, int dx, int dy) override;
    void InitColours() override;

private:
    void PaintSwatches(CDC* dc, const CRect& client);
    void UpdateOk();
    int m_nSlot = -1;
    bool m_bToldEmpty = false;
    CComboBox m_ChartCombo, m_ModeCombo;
    CWizardPreviewArea m_Swatches;
};

class CBlindMonoParamsDlg : public CBlindParamsBase {
public:
    enum { IDD = 1169 };
    static constexpr UINT kThread = 1172;
    explicit CBlindMonoParamsDlg(CWnd* parent = nullptr);

    UINT m_nThread = 103;
    int m_bDarkestFirst = 0;

    void PickDarkestThread();

protected:
    void OnPickThread() override;
    void DrawGroups(CDC* dc, const RotateLines& lines, double scale, int dx, int dy) override;
    void InitColours() override;

private:
    CStaticColInfo m_Label;
};
