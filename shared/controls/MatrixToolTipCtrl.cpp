#include "shared/controls/MatrixToolTipCtrl.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/messages/MessageMap.h"

BEGIN_MESSAGE_MAP(CMatrixToolTipCtrl, CToolTipCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CMatrixToolTipCtrl::~CMatrixToolTipCtrl() = default;

void CMatrixToolTipCtrl::SetMatrixFont(LOGFONT lf) {
    lf.lfHeight = 500;
    lf.lfWidth = 0;
    m_Font.DeleteObject();
    m_Font.CreatePointFontIndirect(&lf);
    if (GetSafeHwnd()) {
        SetFont(&m_Font, TRUE);
        Update();
    }
}

std::variant<char, WCHAR> CMatrixToolTipCtrl::CharOfCode(UINT code, BYTE charSet) {
    if (charSet == SYMBOL_CHARSET)
        return char(BYTE(code & 0xFF));
    return WCHAR(code & 0xFFFF);
}

BOOL CMatrixToolTipCtrl::OnEraseBkgnd(CDC*) {
    // The paint fills the whole tip.
    return TRUE;
}

void CMatrixToolTipCtrl::OnPaint() {
    CPaintDC dc(this);
    const UINT code = m_pOwnerDlg ? m_pOwnerDlg->GetMatrixCharAtCursor() : 0;
    CFont* font = GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    LOGFONT face{};
    if (font)
        font->GetLogFont(&face);
    const std::variant<char, WCHAR> ch = CharOfCode(code, face.lfCharSet);
    constexpr UINT kFormat = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX;
    const auto draw = [&](CRect& rect, UINT format) {
        if (const char* narrow = std::get_if<char>(&ch))
            dc.DrawText(narrow, 1, &rect, format);
        else
            dc.DrawText(&std::get<WCHAR>(ch), 1, &rect, format);
    };
    CRect client;
    GetClientRect(&client);
    CRect rect = client;
    draw(rect, kFormat | DT_CALCRECT);
    rect.UnionRect(CRect(rect), client);
    dc.FillSolidRect(&rect, GetTipBkColor());
    dc.SetBkMode(TRANSPARENT);
    draw(rect, kFormat);
    if (old)
        dc.SelectObject(old);
}
