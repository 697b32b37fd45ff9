#include "platform/ui/commondialogs/CommonDialog.h"

#include "platform/ui/messages/MessageMap.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

BEGIN_MESSAGE_MAP(CCommonDialog, CDialog)
END_MESSAGE_MAP()

CCommonDialog::CCommonDialog(CWnd* parent) {
    m_pParentWnd = parent;
}
