// CTabColor: the thread colour tab, a docking pane of the main frame made from dialog layout
// 4155. It shows the colour targets of the selection or the current tool (CColorTabModel decides
// them), the chart combo with its threads, four special entries, the picked thread's names and
// swatch, and the design's own colours; a pick is applied through the model.
#pragma once

#include "editor/ui/attributes/colours/ThreadListCtrl.h"
#include "editor/model/attrrules/colours/ColorTabModel.h"
#include "shared/controls/GreyedTips.h"
#include "editor/ui/controls/PaintedStatic.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/MFCButton.h"
#include "platform/ui/docking/PaneDialog.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CBrush;
class CCmdUI;
class CColData;
class CImageList;

// What the tab takes from the program besides its host.
struct ColorTabEnvironment {
    std::function<CColData*()> colData;
    std::function<int()> languageId;
    // The application's swatch list of a system chart, or null (the list then draws its own).
    std::function<CImageList*(int chart)> systemChartImages;
    std::function<COLORREF()> paneBackColor;
    std::function<CBrush*()> paneBrush;
};

class CTabColor : public CPaneDialog {
    DECLARE_DYNAMIC(CTabColor)
public:
    enum { IDD = 4155 };
    static constexpr UINT IDC_CHART_COMBO = 1400, IDC_CODE = 1402, IDC_CHART_NAME = 1403, IDC_THREAD_NAME = 436;
    static constexpr UINT IDC_THREAD_LIST = 1425, IDC_DESIGN_COLORS = 1465, IDC_SWATCH = 196;
    static constexpr UINT IDC_LINE = 4162, IDC_REGION = 4163, IDC_SECOND = 4164, IDC_DETAIL = 4165;
    static constexpr UINT IDC_SEPARATOR = 2633;
    static constexpr UINT IDS_TO_DETAIL = 4191, IDS_TO_SWATCHES = 4192;
    // Why the chart, the special colours and the detail toggle are greyed.
    static constexpr UINT IDS_NOTHING_TAKES_A_THREAD = 9863;
    static constexpr int kJapanese = 1041;

    CTabColor(std::unique_ptr<IColorTabHost> host, ColorTabEnvironment environment);
    ~CTabColor() override;

    // Once, after the frame created and docked the tabs.
    void Initialize();
    BOOL UpdateFromSelection();
    void SetColorTarget(BOOL line);
    void ReloadChartList();
    void RefreshDesignColors();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL CanAcceptPane(const CBasePane* pane) const override;
    BOOL CanBeDocked(CBasePane* target) const override;

    // The handlers, reachable for the tests as the controls would call them.
    void OnChartChanged();
    void OnToggleDetail();
    void OnSpecialButton(UINT id);
    void OnTargetButton(UINT id);
    void OnThreadRowSelected(int row);
    void OnDesignColorSelected(int row);

    CColorTabModel& Model() { return m_Model; }
    CThreadListCtrl& ThreadList() { return m_ThreadList; }
    CThreadListCtrl3& DesignColorList() { return m_DesignList; }
    const std::vector<WORD>& DesignColorIds() const { return m_DesignIds; }
    COLORREF GetSwatchColor() const { return m_crSwatch; }
    int GetPressedSpecial() const { return m_nPressedSpecial; }
    BOOL IsTabDisabled() const { return m_bDisabled; }
    int ComboIndexToChart(int index) const;
    int ChartToComboIndex(int chart) const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    afx_msg void OnUpdateButtons(CCmdUI* cmdUI);
    afx_msg void OnThreadListChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnDesignListChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateTargetButtons();
    BOOL EnableControls(BOOL forceDisable);
    void ShowTargetColor();
    void FillChartThreads();
    BOOL FillDesignColors(BOOL enable);
    void SelectSpecialColor(const ColorSpecialEntry& entry, BOOL apply);
    void ClearSpecialSelection();
    void FillChartCombo();
    // The thread's chart (current, user, then system charts) and its texts; chart -1 with the
    // extra colour's texts when it is in none.
    int FindThreadInCharts(int id, CString& chartName, CString& code, CString& name, COLORREF& color);
    void SelectChart(int chart, BOOL forceFill);
    void ShowTexts(const CString& chartName, const CString& code, const CString& name);
    void PaintSwatch();
    void PaintSwatchControl(CDC* dc);
    void DrawSwatch(CDC* dc, const CRect& rect);
    void SetText(UINT id, const CString& text);
    CString LoadText(UINT id) const;
    BOOL IsJapanese() const;
    CColData* Db() const;

    std::unique_ptr<IColorTabHost> m_pHost;
    ColorTabEnvironment m_Env;
    CColorTabModel m_Model;
    CThreadListCtrl m_ThreadList;
    CThreadListCtrl3 m_DesignList;
    std::vector<WORD> m_DesignIds;
    std::array<CMFCButton, 4> m_SpecialButtons;
    std::array<CButton, 3> m_TargetButtons;
    CGreyedTips m_Greyed;
    CComboBox m_ChartCombo;
    // Control 196: the swatch, drawn in the control's own paint so that it stays when the
    // control is drawn again.
    CPaintedStatic m_Swatch;
    COLORREF m_crSwatch = RGB(255, 255, 255);
    BOOL m_bDetail = FALSE;
    int m_nPressedSpecial = 0;
    BOOL m_bReloading = FALSE;
    // Non-zero while the pane fills its lists: their selection changes are not the user's picks.
    int m_nFilling = 0;
    struct FillingScope {
        explicit FillingScope(int& depth) : m_depth(depth) { ++m_depth; }
        ~FillingScope() { --m_depth; }
        FillingScope(const FillingScope&) = delete;
        FillingScope& operator=(const FillingScope&) = delete;
        int& m_depth;
    };
    BOOL m_bDisabled = FALSE;
    BOOL m_bFirstLayout = TRUE;
    BOOL m_bBound = FALSE;
    CRect m_rectInitial;
};
