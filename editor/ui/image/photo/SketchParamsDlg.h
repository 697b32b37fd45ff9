// The parameter dialogs of the first kind of photo stitch: CSketchMonoParamsDlg (layout 1167, one
// thread) and CSketchParamsDlg (1166, threads chosen from a chart). Both show the lines the
// wizard's generator lays with the current values; every change marks what must be computed
// again (dirty bits: 1 resample, 2 directions, 4 tone values, 8 colours), and the refresh
// button, enabled exactly while the preview is stale, recomputes only that. On OK the generator
// holds the lines of the final values. The fields are the wizard's, copied in and out.
#pragma once

#include "editor/ui/attributes/colours/ThreadListCtrl.h"
#include "shared/controls/GreyedTips.h"
#include "editor/ui/image/controls/PreviewArea.h"
#include "editor/ui/image/controls/StaticColInfo.h"
#include "editor/ui/image/photo/PhotoHost.h"

#include "photolines/bitmap/BitmapEx.h"
#include "photolines/lines/RotateLine.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <memory>
#include <vector>

class CColData;
class CPhotoWizard;
struct NMHDR;

class CSketchParamsBase : public CDialog {
public:
    static constexpr UINT kPitch = 1180, kPitchSpin = 1185, kUnit = 1171, kSample1 = 1173, kSample2 = 1174,
                          kQuality = 1204, kJumps = 1205, kScale = 1157, kTone1 = 1165, kTone2 = 1194,
                          kOutline = 1216, kPreview = 1156, kRefresh = 1682, kCandidates = 1685, kBack = 1182,
                          kThreads = 1172;
    static constexpr int kBackResult = 1182;
    enum : int { kResample = 1, kDirections = 2, kTone = 4, kColours = 8 };

    CSketchParamsBase(UINT templateId, int colourDialog, CWnd* parent);
    ~CSketchParamsBase() override;

    // The fields the wizard fills.
    float m_fPitch = 3.0f;
    int m_bInch = 0;
    int m_nSampling = 0; // 0: 1173, 1: 1174
    int m_nLineMode = 0;
    int m_nScalePos = 2;
    int m_nTone1 = 5, m_nTone2 = 5;
    int m_bOutline = 0;
    std::vector<int> m_UseFlags; // N entries
    int m_nWindowX = 0, m_nWindowY = 0, m_nWindowWidth = 0, m_nWindowHeight = 0;
    CColData* m_pColData = nullptr;
    CRotateLine* m_pGenerator = nullptr;
    RotateLineParam* m_pParam = nullptr;
    CBitmapEx* m_pSource = nullptr;
    CBitmapEx* m_pMask = nullptr;
    CRect* m_pWorkRect = nullptr;
    RGBQUAD* m_pColorTable = nullptr;
    int m_nThreadTotal = 0;
    const PhotoStitch::Host* m_pHost = nullptr;
    CPhotoWizard* m_pWizard = nullptr;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    // The steps as the controls call them, reachable for the tests.
    void ComputePreview();
    void RefreshPreview();
    void ShowCandidates();
    int GetDirtyBits() const { return m_nDirty; }
    BOOL IsPreviewValid() const { return m_bPreviewValid; }
    BOOL AreCandidatesStale() const { return m_bCandidatesStale; }
    // The greyed controls' tips: why each is greyed and what to do.
    CGreyedTips m_Greyed;
    static constexpr UINT kPreviewShown = 9827;
    // How often each step ran, for the tests of what a refresh recomputes.
    int m_nResampleRuns = 0, m_nDirectionRuns = 0, m_nColourRuns = 0, m_nToneRuns = 0;
    CBitmapEx& TunedPicture() { return m_Tuned; }
    // The picture the preview shows.
    virtual CBitmapEx* PreviewPicture() { return m_pGenerator ? m_pGenerator->GetRLINEpbmp() : nullptr; }

protected:
    afx_msg void OnPitchChange();
    afx_msg void OnPitchKillFocus();
    afx_msg void OnSampling();
    afx_msg void OnLineMode();
    afx_msg void OnRefresh();
    afx_msg void OnCandidatesButton();
    afx_msg void OnBack();
    afx_msg void OnPitchSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

    void MakeStale();
    void Mark(int bits, bool candidates);
    void ClampAndShow();
    void WriteParams();
    void PaintPreview(CDC* dc, const CRect& client);
    void RecordWindow();
    virtual void InitThreads() {}
    virtual void BeforeRefresh() {}
    virtual void AfterCompute() {}
    virtual void OnVScrollCount(int /*position*/) {}
    virtual RGBQUAD CandidateColour() const { return RGBQUAD{0, 0, 0, 0}; }
    virtual void TakeCandidateTones() {}

    int m_bColour;
    int m_nDirty;
    BOOL m_bPreviewValid = FALSE;
    BOOL m_bCandidatesStale = TRUE;
    BOOL m_bPitchSpinActive = FALSE;
    float m_fMinPitch = 2.0f, m_fMaxPitch = 10.0f;
    CBitmapEx m_Tuned;
    std::unique_ptr<double[]> m_pDirections;
    std::unique_ptr<int[]> m_pStrengths;
    double* m_pCandidateDirections = nullptr;
    int* m_pCandidateStrengths = nullptr;
    CBitmapEx m_Candidates[6];
    CSliderCtrl m_Sliders[3];
    CSpinButtonCtrl m_PitchSpin;
    CWizardPreviewArea m_Preview;
};

class CSketchMonoParamsDlg : public CSketchParamsBase {
public:
    enum { IDD = 1167 };
    static constexpr UINT kPickThread = 1206;
    explicit CSketchMonoParamsDlg(CWnd* parent = nullptr);

    UINT m_nThread = 103;
    int m_bDarkestFirst = 0;
    // The thread chooser; the program's opens the thread colour list (tests answer it).
    std::function<BOOL(UINT& thread)> chooseThread;

    void PickThread();
    void PickDarkestThread();
    CBitmapEx* PreviewPicture() override { return &m_PreviewPicture; }

protected:
    afx_msg void OnPickThread() { PickThread(); }
    DECLARE_MESSAGE_MAP()
    void InitThreads() override;
    void AfterCompute() override;
    RGBQUAD CandidateColour() const override;

private:
    CStaticColInfo m_Label;
    CBitmapEx m_PreviewPicture;
};

class CSketchParamsDlg : public CSketchParamsBase {
public:
    enum { IDD = 1166 };
    static constexpr UINT kSewBackground = 1175, kAutoColour = 1681, kCount = 1181, kCountSpin = 1186,
                          kChart = 1200, kEditList = 1183;
    static constexpr UINT kListByHand = 9825, kAutomaticOnly = 9826, kNoThreads = 9828;
    explicit CSketchParamsDlg(CWnd* parent = nullptr);

    int m_bSewBackground = 0;
    int m_bAutoColor = 1;
    int m_nColorCount = 10;
    int m_nChart = 0;
    int m_bAutoColorsFirst = 0;

    void DoDataExchange(CDataExchange* dx) override;
    void ChooseColors(CBitmapEx& picture, std::vector<int>& flags, bool fillList);
    void FillThreadList();
    void EditThreadList();
    int GetListCount() const { return m_nListRows; }

protected:
    afx_msg void OnCountChange();
    afx_msg void OnCountKillFocus();
    afx_msg void OnSewBackground();
    afx_msg void OnAutoColour();
    afx_msg void OnChartChanged();
    afx_msg void OnEditList() { EditThreadList(); }
    afx_msg void OnCountSpinDelta(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
    void InitThreads() override;
    void BeforeRefresh() override;
    void OnVScrollCount(int position) override;

private:
    void EnableAutoControls();
    CThreadListCtrl2 m_List;
    CComboBox m_ChartCombo;
    CSpinButtonCtrl m_CountSpin;
    BOOL m_bCountSpinActive = FALSE;
    bool m_bToldEmpty = false;
    int m_nListRows = 0;

    friend class CSketchCandidatesDlg;
};
