/*
 * Filters what can be typed into a numeric field and converts between its text and a float. Typed
 * characters are checked before they enter the text; EN_UPDATE then checks the text as a whole and
 * either records it in m_strLastValid or puts the last good text back. CFloatEdit adds rounding
 * and clamping on top, and the spin button reads its buddy's text, steps it in units of the last
 * decimal and writes it back. Leaving a field sends at most a message to the notify window; the
 * edit applies nothing itself.
 */
#include "editor/ui/attributes/panels/FloatEdit.h"

#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"

#include <cctype>
#include <cstdlib>

namespace {

// A digit as the character filter sees it: alphanumeric but not alphabetic.
bool IsEditDigit(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return std::isalnum(c) && !std::isalpha(c);
}

} // namespace

// ---- CEdit2 ----

IMPLEMENT_DYNAMIC(CEdit2, CEdit)

BEGIN_MESSAGE_MAP(CEdit2, CEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_CONTROL_REFLECT(EN_UPDATE, &CEdit2::OnUpdate)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

bool CEdit2::AcceptsChar(UINT ch, const CString& lastValid, int start, int end) {
    CString reference = lastValid;
    // With "1.5" and its dot selected (1 to 2) the reference becomes "15", so a new dot may
    // replace the old one. Both ends are capped at the reference's length.
    if (start != end && start >= 0) {
        const int length = reference.GetLength();
        const int from = start < length ? start : length;
        const int to = end < length ? end : length;
        reference = reference.Left(from) + reference.Mid(to);
    }
    if (ch == 8)
        return true;
    // Refused before the narrowing to char, which would turn 0x12E into a dot.
    if (ch > 0xFF)
        return false;
    const char c = char(ch);
    if (IsEditDigit(c))
        return true;
    if (c == '.')
        return reference.Find('.') < 0;
    // A minus passes here wherever the caret stands; OnUpdate puts the old text back when it isn't
    // in first place.
    if (c == '-')
        return reference.Find('-') < 0;
    return false;
}

bool CEdit2::IsValidSetText(const CString& text) {
    int dots = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '.')
            ++dots;
        // "1.2.3" fails at its second dot, where the count is 2. Unfinished texts such as "-" or
        // "." pass.
        const bool passes = IsEditDigit(c) || (c == '.' && dots == 1) || (c == '-' && i == 0);
        if (!passes)
            return false;
    }
    return true;
}

void CEdit2::OnChar(UINT ch, UINT repeat, UINT flags) {
    int start = 0, end = 0;
    GetSel(start, end);
    // Discarded characters never reach the default processing, the clipboard's control
    // characters included.
    if (AcceptsChar(ch, m_strLastValid, start, end))
        CEdit::OnChar(ch, repeat, flags);
}

void CEdit2::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // Stays set until OnKeyUp, so the update raised by the typed character in between takes the
    // shorter check in OnUpdate.
    m_bKeyDown = TRUE;
    CEdit::OnKeyDown(key, repeat, flags);
}

void CEdit2::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    m_bKeyDown = FALSE;
    CEdit::OnKeyUp(key, repeat, flags);
}

void CEdit2::OnUpdate() {
    CString text;
    GetWindowText(text);
    if (text.IsEmpty()) {
        m_strLastValid.Empty();
        return;
    }
    // Typed characters have been through AcceptsChar, so only a misplaced minus is looked for:
    // "1-2" is refused, "-12" passes.
    const bool valid = m_bKeyDown ? text.Find('-', 1) < 0 : IsValidSetText(text);
    if (valid) {
        m_strLastValid = text;
        return;
    }
    // The restored text raises this notification again, and passes.
    const CString restored = m_strLastValid;
    // Set from a copy, because the nested OnUpdate assigns m_strLastValid while this call is still
    // running.
    SetWindowText(restored);
    SetSel(restored.GetLength(), restored.GetLength());
}

// Focus leaving the notify window's tree, or going to no window at all, discards the pending edit;
// moving to another edit inside the tree applies it. Other controls inside the tree, and the
// ignored window, cause no message.
void CEdit2::OnKillFocus(CWnd* newWnd) {
    CEdit::OnKillFocus(newWnd);
    if (!m_pNotifyWnd || !m_pNotifyWnd->GetSafeHwnd())
        return;
    if (m_pIgnoreWnd && newWnd && newWnd->GetSafeHwnd() == m_pIgnoreWnd->GetSafeHwnd())
        return;
    bool inside = false;
    for (CWnd* w = newWnd; w && w->GetSafeHwnd(); w = w->GetParent())
        if (w->GetSafeHwnd() == m_pNotifyWnd->GetSafeHwnd()) {
            inside = true;
            break;
        }
    if (!inside) {
        m_pNotifyWnd->SendMessage(WM_DISCARD_PENDING, 0, 0);
        return;
    }
    // The runtime class is known only for a window with a permanent C++ object. newWnd can't be
    // null here, since the walk above found the notify window from it.
    CWnd* permanent = CWnd::FromHandlePermanent(newWnd->GetSafeHwnd());
    if (permanent && permanent->IsKindOf(RUNTIME_CLASS(CEdit)))
        m_pNotifyWnd->SendMessage(WM_APPLY_NOW, 0, 0);
}

// ---- CFloatEdit ----

IMPLEMENT_DYNAMIC(CFloatEdit, CEdit2)

CString CFloatEdit::Format(float value, int decimals) {
    CString format;
    // 2 decimals give the format "%.2f".
    format.Format("%%.%df", decimals);
    CString text;
    text.Format(format.GetString(), double(value));
    return text;
}

void CFloatEdit::SetFormat(int nMin, int nMax, int nDecimals) {
    m_nMin = nMin;
    m_nMax = nMax;
    m_nDecimals = nDecimals;
}

void CFloatEdit::SetValue(float fValue, BOOL bDefined) {
    if (bDefined) {
        SetText(fValue);
        return;
    }
    m_fValue = fValue;
    if (GetSafeHwnd())
        SetWindowText("");
}

void CFloatEdit::SetText(float fValue) {
    const CString formatted = Format(fValue, m_nDecimals);
    const float shown = float(std::atof(formatted.GetString()));
    CString current;
    if (GetSafeHwnd())
        GetWindowText(current);
    // Skipping the write also spares the update notification it would raise. 1.26 with 1 decimal
    // is kept as 1.3, so setting 1.3 next ends here.
    if (current == formatted && m_fValue == shown)
        return;
    // The value as rounded for display, so that a second set of it changes nothing.
    m_fValue = shown;
    if (GetSafeHwnd())
        SetWindowText(formatted);
}

float CFloatEdit::GetValue() const {
    CString text;
    if (GetSafeHwnd())
        GetWindowText(text);
    return float(std::atof(text.GetString()));
}

// Does the same for loading and saving. With 10..100 and 1 decimal, a typed 0.4 becomes 1.0; an
// empty text counts as 0 and is clamped likewise.
void CFloatEdit::DoDataExchange(CDataExchange* dx) {
    dx->m_pDlgWnd = GetParent();
    dx->m_idLastControl = GetSafeHwnd();
    dx->m_bEditLastControl = TRUE;
    float value = GetValue();
    int scale = 1;
    for (int i = 0; i < m_nDecimals; ++i)
        scale *= 10;
    const float low = float(m_nMin) / float(scale);
    const float high = float(m_nMax) / float(scale);
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    SetText(value);
}

// ---- CFloatSpinButtonCtrl ----

IMPLEMENT_DYNAMIC(CFloatSpinButtonCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CFloatSpinButtonCtrl, CSpinButtonCtrl)
ON_NOTIFY_REFLECT_EX(UDN_DELTAPOS, &CFloatSpinButtonCtrl::OnDeltaPos)
END_MESSAGE_MAP()

int CFloatSpinButtonCtrl::StepPosition(float value, float scale, int lower, int upper, int delta, BOOL wrap) {
    const float scaled = value * scale;
    // Rounds half away from zero, as a product just under a whole number would lose a unit by
    // truncation.
    int position = int(scaled >= 0 ? scaled + 0.5f : scaled - 0.5f);
    // Clamped before the step too, so a value outside the range steps from the nearest limit: 4 in
    // 10..100 goes to 10, then to 11.
    if (position < lower)
        position = lower;
    if (position > upper)
        position = upper;
    position += delta;
    if (wrap) {
        // Exact for ranges from 0, as the frequency panel's 0..99.
        if (position < lower)
            position = position + upper + 1;
        else if (position > upper)
            position = position - (upper + 1);
    } else {
        if (position < lower)
            position = lower;
        if (position > upper)
            position = upper;
    }
    return position;
}

BOOL CFloatSpinButtonCtrl::OnDeltaPos(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
    *result = 0;
    // Runs before the text is read, so a change it makes to the buddy enters this step.
    if (m_OnBeforeStep)
        m_OnBeforeStep();
    auto* buddy = dynamic_cast<CFloatEdit*>(GetBuddy());
    if (!buddy)
        return TRUE;
    float scale = 1.0f;
    for (int i = 0; i < buddy->m_nDecimals; ++i)
        scale *= 10.0f;
    CString text;
    buddy->GetWindowText(text);
    const float value = text.IsEmpty() ? buddy->m_fValue : float(std::atof(text.GetString()));
    int lower = 0, upper = 0;
    GetRange32(lower, upper);
    const int position = StepPosition(value, scale, lower, upper, change->iDelta, m_bWrap);
    SetPos32(position);
    buddy->SetValue(float(position) / scale, TRUE);
    return TRUE;
}
