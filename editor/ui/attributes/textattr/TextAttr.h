// CTextAttr: the text attribute form, a child dialog (layout 4158) inside the text attribute view.
// It shows the letters' shifts and angle, the texts' spacings, direction, alignment, deformation
// and name-field settings; CTextAttrFormCore decides what is shown and applied, this window moves
// the values between the core and its controls and turns the controls' notifications into edits.
#pragma once

#include "editor/ui/attributes/panels/DegreeControl.h"
#include "editor/ui/attributes/panels/FloatEdit.h"
#include "editor/model/attrrules/text/TextAttrFormCore.h"
#include "shared/controls/GreyedTips.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <array>
#include <functional>
#include <vector>

class CBrush;

struct TextAttrEnvironment {
    // The shared pane brush of the side panes; null: the dialog's own background.
    std::function<CBrush*()> paneBrush;
    // Asked once the Alt key is pressed in the form (the tab repaints for the keyboard cues).
    std::function<void()> altPressed;
};

class CTextAttr : public CDialog, public ITextAttrWindow {
    DECLARE_DYNAMIC(CTextAttr)
public:
    enum { IDD = 4158 };
    static constexpr UINT IDC_SPACING = 166, IDC_SHIFT_X = 154, IDC_SHIFT_Y = 156, IDC_LINE_SPACING = 170,
                          IDC_ANGLE = 158;
    static constexpr UINT IDC_DIAL = 7039, IDC_DIAL_PLACE = 1677;
    static constexpr UINT IDC_HORIZONTAL = 2605, IDC_VERTICAL = 2606;
    static constexpr UINT IDC_ALIGN_LEFT = 175, IDC_ALIGN_CENTER = 176, IDC_ALIGN_RIGHT = 178;
    static constexpr UINT IDC_DEFORMED = 4166, IDC_NAME_FIELD = 9350, IDC_NAME_DROP = 9351,
                          IDC_MAINTAIN = 9352;
    static constexpr UINT IDC_FIELD_TOP = 9355, IDC_FIELD_MIDDLE = 9354, IDC_FIELD_BOTTOM = 9353;
    static constexpr UINT IDS_MM = 841, IDS_INCH = 842;
    // The kind buttons in the order the form holds them (the order saving reads them in).
    static const std::array<UINT, 26> kKindButtons;
    // The button of each kind 0..25.
    static UINT KindButton(int kind);
    static int ButtonKind(UINT id);

    // Creates the window as a child of parent (the attribute view).
    CTextAttr(ITextAttrHost& host, CWnd* parent, TextAttrEnvironment environment = {});
    ~CTextAttr() override;

    CTextAttrFormCore& Core() { return m_Core; }
    BOOL UpdateFromSelection() { return m_Core.UpdateFromSelection(); }
    BOOL ApplyValues() { return m_Core.ApplyValues(); }
    void ApplyUnit();
    BOOL ExchangeControls(BOOL save) { return Exchange(save != FALSE); }
    // The icons the form loaded from the resource library (the tests count them).
    size_t LoadedIconCount() const { return m_Icons.size(); }
    // Why a greyed control is greyed, in its tip: a monogram keeps its letters' layout.
    static constexpr UINT kMonogramKeepsLayout = 9874;
    // The tip over the greyed control, 0 when none.
    UINT WhyGreyed(UINT id) const { return m_Greyed.Why(GetSafeHwnd() ? GetDlgItem(int(id)) : nullptr); }

    // ---- ITextAttrWindow ----
    void StartTimer(uintptr_t id, unsigned milliseconds) override;
    void StopTimer(uintptr_t id) override;
    bool Exchange(bool save) override;
    void EnableGroups(const TextAttrRules::Enabling& enabling, bool nameDropButton) override;
    void SetDial(int angle) override;
    void Invalidate() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // The handlers, reachable for the tests as the controls would call them.
    void OnEditChanged(UINT id);
    void OnSpinDelta(UINT id, NMHDR* header, LRESULT* result);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnReset(UINT id);
    void OnDirection(UINT id);
    void OnAlignment(UINT id);
    void OnKind(UINT id);
    void OnFieldVAlign(UINT id);
    void OnDeformed();
    void OnNameField();
    void OnMaintain();
    void OnNameDrop();
    void OnTimer(UINT_PTR id);
    LRESULT OnDialTurned(WPARAM, LPARAM);
    LRESULT OnApplyNow(WPARAM, LPARAM);
    LRESULT OnDiscardPending(WPARAM, LPARAM);

    // One numeric box (its edit, spin and reset button), public for the table that lists them.
    struct Box;

    // The current choice of each radio group: a button id, 0 for none.
    UINT m_nDirectionChoice = 0, m_nAlignChoice = 0, m_nKindChoice = 0, m_nFieldVChoice = 0,
         m_nFieldHChoice = 0;

protected:
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    DECLARE_MESSAGE_MAP()

private:
    const Box* FindBox(UINT editId, UINT spinId) const;
    void WriteBox(const Box& box);
    void ReadBox(const Box& box);
    bool BoxDefined(const Box& box) const;
    int* BoxFlag(const Box& box);
    void SetUnitTexts();
    void SetSpinRanges();
    void CheckOnly(std::initializer_list<UINT> group, UINT chosen);
    void ShowChoice(std::initializer_list<UINT> group, UINT chosen) { CheckOnly(group, chosen); }
    BOOL IsChecked(UINT id) const;
    // Greys the controls or frees them; greyed, they say why (m_nGreyedWhy, 0: no tip).
    void EnableIds(std::initializer_list<UINT> ids, bool enable);
    // A radio-like button: FALSE when the click changes nothing.
    bool TakesClick(UINT id, UINT currentChoice);

    ITextAttrHost& m_Host;
    CTextAttrFormCore m_Core;
    TextAttrEnvironment m_Env;
    // The buttons that carry the application's icons: alignment, direction, the five resets.
    std::array<CButton, 10> m_AppIconButtons;
    std::array<CEdit2, 5> m_Edits;
    std::array<CSpinButtonCtrl, 5> m_Spins;
    CDegreeControl m_Dial;
    std::vector<HICON> m_Icons;
    CGreyedTips m_Greyed;
    UINT m_nGreyedWhy = 0;
};
