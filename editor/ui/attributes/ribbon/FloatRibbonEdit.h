// CFloatRibbonEdit: a ribbon edit with spin buttons for a length that the program holds in tenths
// of a millimetre and shows in millimetres (one decimal) or inches (three decimals). Its spin
// steps one tenth of a millimetre per click in either unit. The value read back is always within
// the spin range, whatever the user typed.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/controls/MFCSpinButtonCtrl.h"
#include "platform/ui/ribbon/RibbonEdit.h"

class CFloatRibbonEdit;

// The text of a length and a length read from a text.
namespace FloatEditText {
// "%.1f" millimetres or "%.3f" inches of a value in tenths of a millimetre.
CString Format(int value, BOOL metric);
// The nearest tenth of a millimetre; text that is no number reads as 0.
int Parse(const CString& text, BOOL metric);
} // namespace FloatEditText

class CFloatRibbonSpinButtonCtrl : public CMFCSpinButtonCtrl {
public:
    explicit CFloatRibbonSpinButtonCtrl(CFloatRibbonEdit* edit) : m_pEdit(edit) {}
    void OnDraw(CDC* dc) override;

    BOOL m_bQuickAccessMode = FALSE;
    CFloatRibbonEdit* m_pEdit = nullptr;
    // A spin step moved the position and GetValue has not taken it yet.
    BOOL m_bChanged = FALSE;

protected:
    afx_msg void OnDeltaPos(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};

class CFloatRibbonEdit : public CMFCRibbonEdit {
    DECLARE_DYNCREATE(CFloatRibbonEdit)
public:
    CFloatRibbonEdit();
    CFloatRibbonEdit(UINT id, int width, LPCTSTR label = nullptr, int image = -1);
    ~CFloatRibbonEdit() override;

    // The value in tenths of a millimetre; limited to the range once the spin exists.
    void SetValue(int value);
    // The spin's step when one is waiting, else the typed text; always within the range.
    int GetValue();
    void SetMetric(BOOL metric);
    BOOL IsMetric() const { return m_bMetric; }
    // Shows the spin position in the current unit.
    void UpdateText();

    CMFCRibbonRichEditCtrl* CreateEdit(CWnd* parent, DWORD editStyle) override;
    BOOL CreateSpinButton(CMFCRibbonRichEditCtrl* edit, CWnd* parent) override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;

private:
    int Limited(int value) const;
    void ShowText(const CString& text);
    void DestroySpin();

    int m_nValue = 0;
    BOOL m_bMetric = FALSE;
    CFloatRibbonSpinButtonCtrl* m_pSpin = nullptr;
};
