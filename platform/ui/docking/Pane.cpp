/*
 * Passes creation on to CBasePane, without a caption, and raises the base class's layout size to
 * the pane's minimum.
 */
#include "platform/ui/docking/Pane.h"

#include "platform/ui/messages/MessageMap.h"

IMPLEMENT_DYNAMIC(CPane, CBasePane)

BOOL CPane::m_bHandleMinSize = FALSE;

CPane::CPane() = default;

CPane::~CPane() = default;

BOOL CPane::Create(LPCTSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id, DWORD controlBarStyle,
                   CCreateContext* context) {
    return CreateEx(0, className, style, rect, parent, id, controlBarStyle, context);
}

BOOL CPane::CreateEx(DWORD exStyle, LPCTSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                     DWORD controlBarStyle, CCreateContext* context) {
    return CBasePane::CreateEx(exStyle, className, nullptr, style, rect, parent, id, controlBarStyle, context);
}

// Width and height are raised separately, whatever m_bHandleMinSize says: a base size of 200 by 20
// with a minimum of 50 by 30 gives 200 by 30.
CSize CPane::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    CSize size = CBasePane::CalcFixedLayout(stretch, horizontal);
    size.cx = std::max(size.cx, m_sizeMin.cx);
    size.cy = std::max(size.cy, m_sizeMin.cy);
    return size;
}
