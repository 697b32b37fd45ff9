// CTabSewAttr: the sewing-attribute pane, a docking pane of the main frame made from dialog layout
// 4156. It holds the pane's model (CSewAttrPaneCore) and gives it a window: the apply timer, the
// private messages (apply now, drop the pending edit), the beginner/expert and hint buttons, the
// hint area, the set dialog's button, the layout, tooltips and control colours. The attribute view
// with its panels is handed in by the attribute panels (SetView); until then the pane shows no
// panels and its buttons follow the panel groups all the same.
#pragma once

#include "editor/ui/attributes/hints/HintFigure.h"
#include "editor/ui/attributes/hints/HintStatic.h"
#include "editor/model/attrrules/sewing/SewAttrPaneCore.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/docking/PaneDialog.h"

#include <functional>
#include <memory>

class CCmdUI;

class CTabSewAttr : public CPaneDialog, private ISewAttrPaneWindow {
    DECLARE_DYNAMIC(CTabSewAttr)
public:
    enum { IDD = 4156 };
    static constexpr UINT IDC_HINT_AREA = 4005;
    static constexpr UINT IDC_SETS_BITMAP = 4006;
    static constexpr UINT IDC_HINT_BUTTON = 4007;
    static constexpr UINT IDC_BEGINNER_BUTTON = 4008;
    static constexpr UINT IDC_SETS_BUTTON = 4009;
    static constexpr UINT IDS_SHOW_HINT = 5040, IDS_HIDE_HINT = 5041;
    static constexpr UINT IDS_TO_BEGINNER = 7043, IDS_TO_EXPERT = 7044;
    static constexpr int kGap = 5;

    explicit CTabSewAttr(std::unique_ptr<ISewAttrPaneHost> host,
                         SewAttrPaneVariant variant = SewAttrPaneVariant::Editor());
    ~CTabSewAttr() override;

    // Once, after the window exists: values, profile, buttons, panels, the stored set, layout.
    BOOL Initialize();
    void UpdateFromSelection(BOOL reloadDefaults, BOOL clearDirty) {
        m_Core.UpdateFromSelection(reloadDefaults, clearDirty);
    }
    void OnUnitChanged() { m_Core.OnUnitChanged(); }
    // The attribute view, owned by whoever made it; null: no panels.
    void SetView(ISewAttrPanels* view) { m_Core.View = view; }
    CSewAttrPaneCore& Core() { return m_Core; }

    // The set dialog's run; tests replace it. It gets the dialog's name on entry and answers the
    // dialog's result with the name it leaves.
    using SetDialogRunner = std::function<INT_PTR(CSewAttrPaneCore& core, CWnd* owner, CString& name)>;
    void SetSetDialogRunner(SetDialogRunner runner) { m_RunSetDialog = std::move(runner); }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Joins the colour pane and the text attribute pane in one tab group.
    BOOL CanAcceptPane(const CBasePane* pane) const override;

    // The handlers, reachable for the frame and the tests.
    void OnToggleHint();
    void OnToggleBeginner();
    void OnLoadSaveSet();

    // Paints the hint window: the caption and illustration of the hint id in force, from the
    // values the panels hold; nothing while the hint is hidden or the pane pushes values.
    void DrawHint();
    // The last hint figure painted and how many were painted (for the tests).
    const HintFigure& LastHintFigure() const { return m_LastHint; }
    int HintsPainted() const { return m_nHintsPainted; }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg void OnUpdateButtons(CCmdUI* cmdUI);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // ISewAttrPaneWindow
    UINT_PTR StartTimer(UINT_PTR id, UINT milliseconds) override { return SetTimer(id, milliseconds); }
    void StopTimer(UINT_PTR id) override { KillTimer(id); }
    void RepaintNow() override;
    void InvalidatePane() override { Invalidate(TRUE); }
    BOOL HasFocusInside() override;

    void SetButtonText(UINT control, UINT stringId);
    // The view's height: down to 5 pixels above the hint area, or above the buttons when the
    // hint is hidden.
    void SizeView(int width);

    std::unique_ptr<ISewAttrPaneHost> m_pHost;
    CSewAttrPaneCore m_Core;
    SetDialogRunner m_RunSetDialog;
    CButton m_btnBeginner;
    CButton m_btnHint;
    CHintStatic m_stcHint;
    CButton m_btnSets;
    CBitmap m_SetsBitmap;
    CToolTipCtrl m_ToolTips;
    CRect m_rectInitial;
    bool m_bDataBound = false;
    HintFigure m_LastHint;
    int m_nHintsPainted = 0;
    bool m_bTracingHints = false;
    bool m_bDrawingHint = false;
};
