/*
 * Moves values between a dialog's controls and its members, in the direction m_bSaveAndValidate
 * gives: true reads the controls, false fills them. An exchange function first prepares its
 * control through the CDataExchange, which remembers it as the last one. The range and length
 * checks take no control id and report on that remembered control, so a check belongs directly
 * after the exchange of the same value. A refusal shows its message first and then throws through
 * Fail, so the calls after it do not run, while members stored earlier in the pass keep their new
 * values.
 */
#include "platform/ui/dialogs/DataExchange.h"

#include "platform/core/strings/Numbers.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/controls/internal/ItemBoxes.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

void AfxThrowUserException() {
    throw CUserException();
}

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

// When no control is found the null handle is remembered too, so a failure does not put the focus
// on the control of an earlier exchange. The edit flag is cleared here for the same reason: a
// check box prepared after an edit must not be sent EM_SETSEL.
HWND CDataExchange::PrepareCtrl(int id) {
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    m_idLastControl = control ? control->m_hWnd : nullptr;
    m_bEditLastControl = FALSE;
    return m_idLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    const HWND control = PrepareCtrl(id);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail() {
    // The throw below happens with or without a control, since callers rely on Fail not returning.
    if (CWnd* control = CWnd::FromHandle(m_idLastControl)) {
        control->SetFocus();
        if (m_bEditLastControl)
            control->SendMessage(EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace {

// The control's text; empty when the id names none.
CString TextOf(HWND control) {
    CString text;
    if (CWnd* wnd = CWnd::FromHandle(control))
        wnd->GetWindowText(text);
    return text;
}

// Sets the text only when it differs, so that an unchanged field is not redrawn nor notified.
void SetTextOf(HWND control, const CString& text) {
    CWnd* wnd = CWnd::FromHandle(control);
    if (wnd && TextOf(control) != text)
        wnd->SetWindowText(text);
}

// Must not return: the callers store the parsed value on the next line and count on a bad one
// never getting there.
[[noreturn]] void Refuse(CDataExchange* dx, UINT promptId) {
    AfxMessageBox(promptId, MB_ICONEXCLAMATION);
    dx->Fail();
}

// A number with blanks around it and nothing else; convert reads it as the strto functions do.
template <class T, class Convert> bool ParseNumber(const CString& text, T& value, Convert convert) {
    const char* s = text.GetString();
    while (*s == ' ' || *s == '\t')
        ++s;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would make a good number look out of range.
    errno = 0;
    value = convert(s, &end);
    // With end still at s no digit was read, as for an empty or blank text. ERANGE refuses a
    // number too large for the type, such as 1e999.
    if (end == s || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    // Anything left after the trailing blanks refuses the text: "12 " passes, "12 mm" does not.
    return *end == '\0';
}

// Leaves value untouched when the text is refused. The leading :: and the limits select the
// general parser from Numbers.h, not this two-argument function.
bool ParseInteger(const CString& text, long long& value) {
    const std::optional<long long> parsed = ::ParseInteger(text.Std(), LLONG_MIN, LLONG_MAX);
    if (parsed)
        value = *parsed;
    return parsed.has_value();
}

bool ParseReal(const CString& text, double& value) {
    // strtod also accepts "inf" and "nan" without an error, so the finite test is what keeps them
    // out of the members.
    return ParseNumber(text, value, [](const char* s, char** end) { return std::strtod(s, end); }) &&
           std::isfinite(value);
}

CString IntegerText(long long value) {
    CString text;
    text.Format("%lld", value);
    return text;
}

CString RealText(double value, int digits) {
    CString text;
    text.Format("%.*g", digits, value);
    return text;
}

// Works in long long, which holds the limits of int, UINT, short and BYTE alike, and compares
// before narrowing. For a BYTE field the text "300" parses to 300, exceeds 255 and is refused;
// cast first, it would have become 44 and passed. The member keeps its old value on a refusal.
template <class T>
void TextInteger(CDataExchange* dx, int id, T& value, long long low, long long high, UINT promptId) {
    const HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseInteger(TextOf(control), parsed) || parsed < low || parsed > high)
            Refuse(dx, promptId);
        value = T(parsed);
    } else {
        SetTextOf(control, IntegerText(static_cast<long long>(value)));
    }
}

template <class T> void TextReal(CDataExchange* dx, int id, T& value, int digits) {
    const HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        double parsed = 0;
        // The magnitude is compared as a double before the cast: 1e39 is a valid double but beyond
        // the largest float, so a float field refuses it. For a double member the finite test has
        // already settled the matter.
        if (!ParseReal(TextOf(control), parsed) || std::fabs(parsed) > double(std::numeric_limits<T>::max()))
            Refuse(dx, AFX_IDP_PARSE_REAL);
        value = T(parsed);
    } else {
        SetTextOf(control, RealText(double(value), digits));
    }
}

// Shows the two limits in the prompt, then fails on the last prepared control. The exchange before
// the check has already stored the value, so the member holds the out-of-range number after the
// throw.
void RangeFailed(CDataExchange* dx, UINT promptId, const CString& low, const CString& high) {
    CString prompt;
    AfxFormatString2(prompt, promptId, low, high);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, promptId);
    dx->Fail();
}

// Both limits are allowed values. Nothing is checked while the controls are being filled, so a
// member that starts out of range is shown without a message.
template <class T> void IntegerRange(CDataExchange* dx, T value, T low, T high) {
    if (dx->m_bSaveAndValidate && (value < low || value > high))
        RangeFailed(dx, AFX_IDP_PARSE_INT_RANGE, IntegerText(static_cast<long long>(low)),
                    IntegerText(static_cast<long long>(high)));
}

template <class T> void RealRange(CDataExchange* dx, T value, T low, T high, int digits) {
    // Written as a negated "inside" test so that a NaN, for which both comparisons are false, is
    // refused; the form used for integers would let it through.
    if (dx->m_bSaveAndValidate && !(value >= low && value <= high))
        RangeFailed(dx, AFX_IDP_PARSE_REAL_RANGE, RealText(double(low), digits),
                    RealText(double(high), digits));
}

// The control of an exchange that only sends it messages; null when the dialog has none by the
// id, and the exchange leaves the member as it is.
CWnd* ControlOf(CDataExchange* dx, int id) {
    return CWnd::FromHandle(dx->PrepareCtrl(id));
}

// A value the control answers to one message and takes as the wParam of another.
void ExchangeByMessages(CDataExchange* dx, int id, int& value, UINT getMessage, UINT setMessage) {
    CWnd* control = ControlOf(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        value = int(control->SendMessage(getMessage));
    else
        control->SendMessage(setMessage, WPARAM(value));
}

} // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    const HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = TextOf(control);
    else
        SetTextOf(control, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    TextInteger(dx, id, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}

// The limits travel as long long, so 4294967295 is still accepted here.
void DDX_Text(CDataExchange* dx, int id, UINT& value) {
    TextInteger(dx, id, value, 0, UINT_MAX, AFX_IDP_PARSE_UINT);
}

void DDX_Text(CDataExchange* dx, int id, long& value) {
    // long keeps the 32 bits of the programs' original platform.
    TextInteger(dx, id, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* dx, int id, short& value) {
    TextInteger(dx, id, value, SHRT_MIN, SHRT_MAX, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* dx, int id, BYTE& value) {
    TextInteger(dx, id, value, 0, 255, AFX_IDP_PARSE_BYTE);
}

void DDX_Text(CDataExchange* dx, int id, float& value) {
    // The digit count keeps the float's rounding noise out of the field: 0.1f widened to double is
    // about 0.10000000149, which six significant digits show as 0.1.
    TextReal(dx, id, value, FLT_DIG);
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
    TextReal(dx, id, value, DBL_DIG);
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    // A three-state box yields 2 for its undetermined state, so value is not simply a truth value.
    ExchangeByMessages(dx, id, value, BM_GETCHECK, BM_SETCHECK);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
    CWnd* first = ControlOf(dx, id);
    if (!first)
        return;
    // Set before the walk, so it stays -1 when no button of the group is checked.
    if (dx->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (CWnd* button = first; button; button = button->GetWindow(GW_HWNDNEXT), ++index) {
        // The group ends before the next sibling that carries WS_GROUP. The first button normally
        // carries the style itself, so it is exempt; otherwise the walk would end at once.
        if (button != first && (button->GetStyle() & WS_GROUP))
            break;
        if (!(button->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON))
            continue;
        if (dx->m_bSaveAndValidate) {
            if (button->SendMessage(BM_GETCHECK) != 0)
                value = index;
        } else {
            // Each radio button met gets a state, checked or not, so an earlier choice is cleared;
            // a value of -1 unchecks them all.
            button->SendMessage(BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED);
        }
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    ExchangeByMessages(dx, id, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
    CWnd* control = ControlOf(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate) {
        control->GetWindowText(value);
        return;
    }
    // CB_SELECTSTRING matches the beginning of an item, so "Red" may select "Reddish". Without a
    // match the text goes into the combo's own text field.
    if (control->SendMessage(CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR)
        control->SetWindowText(value);
}

void DDX_CBStringExact(CDataExchange* dx, int id, CString& value) {
    CWnd* control = ControlOf(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate) {
        control->GetWindowText(value);
        return;
    }
    // Looks for an item equal to the whole text, unlike DDX_CBString. The search only answers an
    // index, so the selection is a second message.
    const LRESULT found =
        control->SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString()));
    if (found == CB_ERR)
        control->SetWindowText(value);
    else
        control->SendMessage(CB_SETCURSEL, WPARAM(found));
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
    ExchangeByMessages(dx, id, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_LBString(CDataExchange* dx, int id, CString& value) {
    CWnd* control = ControlOf(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate) {
        // No selection gives an empty text.
        const int index = int(control->SendMessage(LB_GETCURSEL));
        ItemBoxes::ItemText(*control, LB_GETTEXTLEN, LB_GETTEXT, index, value);
        return;
    }
    // A list box has no text field to fall back on, so a value it does not contain clears the
    // selection.
    if (control->SendMessage(LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString())) == LB_ERR)
        control->SendMessage(LB_SETCURSEL, WPARAM(-1));
}

void DDX_Slider(CDataExchange* dx, int id, int& value) {
    CWnd* control = ControlOf(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        value = int(control->SendMessage(TBM_GETPOS));
    else
        control->SendMessage(TBM_SETPOS, TRUE, value);
}

void DDX_Scroll(CDataExchange* dx, int id, int& value) {
    CWnd* control = ControlOf(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        value = control->GetScrollPos(SB_CTL);
    else
        control->SetScrollPos(SB_CTL, value, TRUE);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // The exchange runs again at every UpdateData, in both directions; a member already bound to a
    // window must not be subclassed a second time.
    if (control.m_hWnd)
        return;
    const HWND handle = dx->PrepareCtrl(id);
    if (handle)
        control.SubclassWindow(handle);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minVal, int maxVal) {
    IntegerRange(dx, value, minVal, maxVal);
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minVal, UINT maxVal) {
    IntegerRange(dx, value, minVal, maxVal);
}

void DDV_MinMaxLong(CDataExchange* dx, long value, long minVal, long maxVal) {
    IntegerRange(dx, value, minVal, maxVal);
}

void DDV_MinMaxShort(CDataExchange* dx, short value, short minVal, short maxVal) {
    IntegerRange(dx, value, minVal, maxVal);
}

void DDV_MinMaxByte(CDataExchange* dx, BYTE value, BYTE minVal, BYTE maxVal) {
    IntegerRange(dx, value, minVal, maxVal);
}

void DDV_MinMaxFloat(CDataExchange* dx, const float& value, float minVal, float maxVal) {
    RealRange(dx, value, minVal, maxVal, FLT_DIG);
}

void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minVal, double maxVal) {
    RealRange(dx, value, minVal, maxVal, DBL_DIG);
}

// Has a part in both directions: while filling it limits what the user can type, while saving it
// checks the length. It prepares no control of its own, so it must directly follow the DDX_Text of
// the same value. A text of exactly maxChars passes.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
    CWnd* control = CWnd::FromHandle(dx->m_idLastControl);
    if (!dx->m_bSaveAndValidate) {
        if (control)
            control->SendMessage(EM_LIMITTEXT, WPARAM(maxChars));
        return;
    }
    if (value.GetLength() <= maxChars)
        return;
    CString count, prompt;
    count.Format("%d", maxChars);
    AfxFormatString1(prompt, AFX_IDP_PARSE_STRING_SIZE, count);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
    dx->Fail();
}
