// The numeric inputs of the sewing-attribute panels: CEdit2 lets only a signed decimal number be
// typed and tells the pane, when it loses the focus, whether to apply a pending edit at once or to
// drop it; CFloatEdit holds one float with a range and a fixed number of decimals (empty text
// while the selection has no common value); CFloatSpinButtonCtrl steps its CFloatEdit buddy by
// one unit of the last decimal. The text-attribute pane and the image wizards use CEdit2 as a
// plain number filter, without a notify window.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/SpinButtonCtrl.h"

#include <functional>

class CDataExchange;

class CEdit2 : public CEdit {
    DECLARE_DYNAMIC(CEdit2)
public:
    // The pane's private messages.
    static constexpr UINT WM_APPLY_NOW = 13325;
    static constexpr UINT WM_DISCARD_PENDING = 13360;

    CEdit2() = default;
    ~CEdit2() override = default;

    // Set by the owner right after the control is bound.
    CWnd* m_pNotifyWnd = nullptr;
    CWnd* m_pIgnoreWnd = nullptr;
    BOOL m_bKeyDown = FALSE;
    CString m_strLastValid;

    // Whether the character may reach the text, judged against the last valid text with the
    // selection [start, end) taken out.
    static bool AcceptsChar(UINT ch, const CString& lastValid, int start, int end);
    // Whether a text the program set (or the mouse pasted) is a number in the making.
    static bool IsValidSetText(const CString& text);

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnUpdate();
    afx_msg void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()
};

class CFloatEdit : public CEdit2 {
    DECLARE_DYNAMIC(CFloatEdit)
public:
    CFloatEdit() = default;
    ~CFloatEdit() override = default;

    // The range in units of the last decimal (10..100 with 1 decimal: 1.0 to 10.0); shows nothing.
    void SetFormat(int nMin, int nMax, int nDecimals);
    // Defined: shown; undefined: kept as the spin's starting point, the text emptied.
    void SetValue(float fValue, BOOL bDefined);
    void SetText(float fValue);
    // The shown text is the value: atof of it, 0 when empty.
    float GetValue() const;
    // The value clamped into the range and shown again; never fails.
    void DoDataExchange(CDataExchange* dx) override;

    // The fixed-point text of a value with n decimals.
    static CString Format(float value, int decimals);

    float m_fValue = 0.0f;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nDecimals = 0;
};

class CFloatSpinButtonCtrl : public CSpinButtonCtrl {
    DECLARE_DYNAMIC(CFloatSpinButtonCtrl)
public:
    CFloatSpinButtonCtrl() = default;
    ~CFloatSpinButtonCtrl() override = default;

    BOOL m_bWrap = FALSE;
    // Runs before every step (the E/V run count makes the shown count odd first).
    std::function<void()> m_OnBeforeStep;

    // One step of delta from the buddy's value: the position the buddy then shows, within
    // lower..upper (wrapped round with wrap).
    static int StepPosition(float value, float scale, int lower, int upper, int delta, BOOL wrap);

protected:
    afx_msg BOOL OnDeltaPos(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
