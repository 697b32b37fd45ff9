#include "editor/ui/controls/PaintedStatic.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"

IMPLEMENT_DYNAMIC(CPaintedStatic, CStatic)

BEGIN_MESSAGE_MAP(CPaintedStatic, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CPaintedStatic::OnPaint() {
    CPaintDC dc(this);
    if (m_Paint)
        m_Paint(&dc);
}
