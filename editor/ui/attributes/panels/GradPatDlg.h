// CGradPatDlg: the modal dialog (layout 1560) in which the user edits a density gradation: the
// nine steps of its pattern on vertical sliders held to 5 to 95 percent, eight presets, the
// first colour and, when blended, the second, on thread spool buttons, and a graph of the
// division lines the gradation gives at the region's density. The density gradation panel opens
// it and takes the five values back after OK.
#pragma once

#include "editor/ui/controls/PaintedStatic.h"
#include "editor/ui/controls/TwoColorSlider.h"
#include "editor/ui/dialogs/CustButton.h"
#include "stitch/patterns/GradPat.h"

#include "platform/ui/controls/MFCButton.h"
#include "platform/ui/dialogs/Dialog.h"

#include <array>
#include <functional>

class CColData;
class CPalette;

namespace GradPatRules {
inline constexpr int kLowest = 5, kHighest = 95;
// A step's percentage as the dialog shows and stores it after a slider move.
inline int Limited(int percent) {
    return percent < kLowest ? kLowest : percent > kHighest ? kHighest : percent;
}
} // namespace GradPatRules

class CGradPatDlg : public CDialog {
public:
    enum { IDD = 1560 };
    static constexpr UINT IDC_FIRST_SLIDER = 1561, IDC_FIRST_PRESET = 1570, IDC_COLOR1 = 1578, IDC_COLOR2 = 1579,
                          IDC_GRAPH = 1580, IDC_USE_COLOR2 = 1581, IDB_FIRST_PRESET = 1582, IDC_FIRST_VALUE = 1590;
    static constexpr UINT kNoColor = 0xFFFFFFFFu;

    // db: the thread colours (the default colours are its current chart's nearest to blue and
    // red); palette: the thread palette the graph is drawn with, if any.
    CGradPatDlg(CWnd* parent, CColData* db, CPalette* palette = nullptr, int languageId = 0);
    ~CGradPatDlg() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void UpdateControls();
    // The graph in the graph control's paint context (with the thread palette, if any).
    void DrawGraph(CDC* dc);
    // The lines of the graph in a control of that client rectangle: the first colour's, and the
    // second's when it is used.
    void GraphLines(const CRect& client, CArray<float, float>* first, CArray<float, float>* second) const;

    CGradPat m_gradPat;
    UINT m_nColor1 = 0;
    UINT m_nColor2 = 0;
    int m_bUseColor2 = 0;
    int m_nDensity = 50;
    std::array<CMFCButton, 8> m_presetButtons;
    std::array<CTwoColorSliderCtrl, 9> m_sliders;
    CCustButton m_colorButton1, m_colorButton2;
    CPaintedStatic m_graph;

    // The thread colour list: it gets the id shown and answers IDOK with the id chosen. The
    // colour list dialog unless another is given.
    using ColourRunner = std::function<INT_PTR(CWnd* owner, UINT& colorId)>;
    ColourRunner m_RunColourList;

    // The handlers, reachable for the tests as the controls would call them.
    void OnPreset(UINT id);
    void OnUseColor2();
    void OnColor1() { ChooseColour(m_nColor1); }
    void OnColor2() { ChooseColour(m_nColor2); }

protected:
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

    void ChooseColour(UINT& colorId);
    COLORREF RgbOf(UINT colorId) const;
    void EnableOk();
    void RedrawNow();

    CColData* m_pDb;
    CPalette* m_pPalette;
    int m_nLanguage;
};
