// The bases of every panel of the sewing-attribute pane. A panel is a small modeless child dialog
// that edits one attribute (or groups such panels under a fold button):
// - CAttrBaseDialog: colours, the tie to the pane (change notification, Enter, hint), fonts,
//   button icons, width propagation, and the dimension arrows of the drawings;
// - CAttrNumSetBase: the numeric panel of layout 7002: caption, float edit with spin and unit in
//   expert mode, slider with value label and two end pictures in beginner mode;
// - CAttrSewFoldBase: a group with a fold button that owns its child panels;
// - CAttrSewRootBase: the line and region roots, which stack their visible children.
// Values reach a panel by the pane's attribute (PushValue/PullValue): each panel answers for the
// attributes it shows, so the roots route without a table of their own.
#pragma once

#include "editor/ui/attributes/panels/FloatEdit.h"
#include "editor/ui/attributes/panels/FoldButton.h"
#include "editor/ui/attributes/panels/SewAttrDisplay.h"
#include "editor/model/attrrules/sewing/SewAttrFields.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>
#include <utility>
#include <vector>

class CDC;
class CTabSewAttr;
class CTilePat;

// The dimension arrows of the panels' drawings, head size 4; grey in the system's dark shadow.
void DrawHorzArrow(CDC* dc, int x1, int y1, int x2, int y2, BOOL grey);
void DrawVertArrow(CDC* dc, int x1, int y1, int x2, int y2, BOOL grey);

class CAttrBaseDialog : public CDialog {
    DECLARE_DYNAMIC(CAttrBaseDialog)
public:
    // Control ids every panel layout shares.
    static constexpr int IDC_CAPTION = 7003, IDC_DEFAULT = 243, IDC_FOLD = 7009, IDC_BROWSE = 7010;
    static constexpr int IDC_EDIT = 4001, IDC_SPIN = 4002, IDC_UNIT = 7004, IDC_SLIDER = 7005,
                         IDC_VALUE = 7006, IDC_END_LEFT = 7103, IDC_END_RIGHT = 7104;
    static constexpr COLORREF kLineColour = RGB(255, 255, 192);
    static constexpr COLORREF kRegionColour = RGB(255, 220, 220);
    static constexpr UINT kDefaultIcon = 7000, kBrowseIcon = 1978;

    CAttrBaseDialog(BOOL regionPanel, UINT templateId, CWnd* parent);
    ~CAttrBaseDialog() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Enter applies the pane's pending change at once and goes no further.
    BOOL PreTranslateMessage(MSG* msg) override;

    // The panel operations, in their order.
    virtual void ApplyDisplayMode() {}
    virtual void ApplyUnit() {}
    virtual void RecalcLayout() {}
    virtual void SetPanelWidth(CRect screenRect);
    virtual void ShowEdit(int) {}
    virtual void ShowSlider(int) {}
    // Makes the panel's hint the pane's.
    virtual void SelectHint();
    // The hint the panel shows; -1 none.
    virtual int HintId() const { return -1; }

    // The attribute's value into the panel with the pane's defined flag; FALSE when the panel
    // does not show that attribute. A group asks its children.
    virtual BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined);
    virtual BOOL PullValue(SewAttrField field, SewAttrPanelValue& value);
    // The same for the tile and motif patterns.
    virtual BOOL PushPattern(SewAttrField field, const CTilePat& pattern, int* defined);
    virtual BOOL PullPattern(SewAttrField field, CTilePat& pattern);

    void NotifyChange(BOOL delayed);
    void RepaintPane();
    void UpdateHint();
    static void ShowItem(CWnd* wnd, BOOL show);
    // The window and every window inside it, at any depth.
    static void EnableTree(CWnd* wnd, BOOL enable);
    CTabSewAttr* FindTabSewAttr() const;
    // The unit and mode of the pane's panels (both clear for a panel outside a pane).
    BOOL InchUnit() const;
    BOOL ExpertMode() const;
    void SetItemFont(int id, BOOL bold, BYTE underline);
    void SetItemText(int id, UINT stringId);
    void SetDefaultButtonIcon(int id);
    void SetBrowseButtonIcon(int id);
    // The right edge of the panel's visible contents in reference's client coordinates.
    virtual int GetContentRight(CWnd* reference);
    // Greys the control or frees it; greyed, its tip says why (whyId) instead of what it is.
    void EnableWithWhy(CWnd& control, BOOL enable, UINT whyId);
    // The cause the greyed control's tip shows; 0 when it has none or is live.
    UINT GreyedWhy(const CWnd& control) const;

    COLORREF m_TextColour = 0;
    COLORREF m_BackColour;
    CBrush m_BackBrush;
    BOOL m_bVisible = 1;
    CButton m_DefaultButton;
    CButton m_BrowseButton;
    CTabSewAttr* m_pPane = nullptr;

protected:
    // Creates the panel's window from its layout; the most derived constructor calls it.
    BOOL CreatePanel();

    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlType);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    // The tip of a control is the string of its id; controls 0 to 2 have none.
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    UINT m_nTemplateId;
    CWnd* m_pParent;
    CFont m_Font;
    CToolTipCtrl m_ToolTips;
    UINT GreyedWhyOf(HWND control) const;
    // The causes of greyed controls, and the text of the tip last given.
    std::vector<std::pair<HWND, UINT>> m_GreyedWhy;
    CString m_strTip;
};

class CAttrNumSetBase : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CAttrNumSetBase)
public:
    enum { IDD = 7002 };
    CAttrNumSetBase(BOOL regionPanel, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void ApplyDisplayMode() override;
    void ShowEdit(int nCmdShow) override;
    void ShowSlider(int nCmdShow) override;
    // The slider-end pictures, in beginner mode.
    virtual void DrawIcons(CDC*) {}
    // The default button: the stored set's value back.
    virtual void RestoreDefault() {}

    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetCaption(UINT stringId);
    void SetRange(int min, int max, int decimals);
    void SetValue(float value, int* defined);
    void SetIntValue(int value, int* defined) { SetValue(float(value), defined); }
    float GetValue() const { return m_Edit.GetValue(); }
    void EnableSpinWrap() { m_Spin.m_bWrap = TRUE; }
    void SyncSlider(float value);
    void UpdateValueLabel();
    static double PowInt(double x, int n);
    // The attribute the panel shows (set by the concrete panel).
    void BindField(SewAttrField field) {
        m_Field = field;
        m_bHasField = true;
    }

    CFloatEdit m_Edit;
    CFloatSpinButtonCtrl m_Spin;
    CSliderCtrl m_Slider;
    int* m_pDefined = nullptr;
    RECT m_DefaultButtonRect{};
    int m_nTopMargin = 0;

protected:
    afx_msg void OnEditChange();
    afx_msg void OnEditSetFocus();
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnPaint();
    afx_msg void OnDefaultButton() { RestoreDefault(); }
    DECLARE_MESSAGE_MAP()

    SewAttrField m_Field = SewAttrField::LineZigzagWidth;
    bool m_bHasField = false;
};

class CAttrSewFoldBase : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CAttrSewFoldBase)
public:
    CAttrSewFoldBase(BOOL regionPanel, UINT templateId, CWnd* parent);
    ~CAttrSewFoldBase() override;

    void DoDataExchange(CDataExchange* dx) override;
    void ApplyDisplayMode() override;
    void ApplyUnit() override;
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;
    BOOL PushPattern(SewAttrField field, const CTilePat& pattern, int* defined) override;
    BOOL PullPattern(SewAttrField field, CTilePat& pattern) override;
    int GetContentRight(CWnd* reference) override;

    // Places the child at (5, *y), below the ones before, and takes it into the group.
    void AddChildPanel(CAttrBaseDialog* child, int* y, SIZE* extent);
    void HideAllChildren();
    void ShowChild(CAttrBaseDialog* child);
    // A group of one use box over one child: its height follows the child's bottom, and the
    // panel above it lays itself out again.
    void FitToChild(CWnd* child);
    const std::vector<CAttrBaseDialog*>& Children() const { return m_Children; }
    BOOL IsFolded() const { return m_FoldButton.m_bFolded; }

    CFoldButton m_FoldButton;

protected:
    afx_msg void OnFold();
    DECLARE_MESSAGE_MAP()

    std::vector<CAttrBaseDialog*> m_Children;
};

class CAttrSewRootBase : public CAttrSewFoldBase {
    DECLARE_DYNAMIC(CAttrSewRootBase)
public:
    // A root of panelCount numbered panels builds each the first time it is shown or asked for
    // (MakePanel); a root of none stacks what it is given (AddChildPanel).
    CAttrSewRootBase(BOOL regionPanel, UINT templateId, CWnd* parent, int panelCount = 0);

    void ApplyDisplayMode() override;
    void ApplyUnit() override;
    void SetPanelWidth(CRect screenRect) override;
    void RecalcLayout() override;
    virtual void ArrangeForKind() {}

    // Panel n of the creation order (1-based), built now if it was not yet; null for a panel
    // whose class is not there.
    CAttrBaseDialog* Panel(int number) const;
    // The same without building: null while no one has needed the panel.
    CAttrBaseDialog* BuiltPanel(int number) const;
    // Builds the panels not built yet (hidden), for reading values back as the panels give them.
    void BuildAllPanels();
    // While panels are being built and shown (their paints read values mid-way).
    bool IsBuilding() const { return m_nBuilding > 0; }

    // Given each panel as it is built, after it took the root's width, mode and unit, so that it
    // shows the values set before it was there.
    std::function<void(int number, CAttrBaseDialog* panel)> m_OnPanelBuilt;
    int m_nHeaderHeight = 0;

protected:
    virtual CAttrBaseDialog* MakePanel(int) { return nullptr; }
    // Hides the root and its panels, then shows the root with the listed ones, building those
    // not built; an empty list leaves the root hidden.
    void ShowNumberedPanels(const std::vector<int>& shown);

private:
    CAttrBaseDialog* BuildPanel(int number);

    std::vector<CAttrBaseDialog*> m_Panels;
    std::vector<char> m_Tried;
    CRect m_WidthRect;
    bool m_bWidthSet = false, m_bModeApplied = false, m_bUnitApplied = false;
    int m_nBuilding = 0;
};
