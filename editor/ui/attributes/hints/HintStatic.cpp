#include "editor/ui/attributes/hints/HintStatic.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/messages/MessageMap.h"

IMPLEMENT_DYNAMIC(CHintStatic, CStatic)

BEGIN_MESSAGE_MAP(CHintStatic, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CHintStatic::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (!m_pFigure || m_pFigure->ops.empty()) {
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        return;
    }
    // The routines that leave the background to the window (the run pitch alone) stand on white.
    if (m_pFigure->ops.front().kind != HintOp::Fill)
        dc.FillSolidRect(&client, RGB(255, 255, 255));
    PaintHintFigure(&dc, *m_pFigure, client.Width(), client.Height(), m_pFont);
}

BOOL CHintStatic::OnEraseBkgnd(CDC*) {
    // The paint covers the whole window.
    return TRUE;
}
