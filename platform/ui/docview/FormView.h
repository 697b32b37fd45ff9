// CFormView: a scroll view whose contents are the controls of a dialog layout, with the
// keyboard of a dialog and data exchange.
#pragma once

#include "platform/ui/docview/ScrollView.h"

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    void OnDraw(CDC* dc) override;
    // UpdateData(FALSE) on the first update.
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    explicit CFormView(UINT templateId);
    ~CFormView() override;

    UINT m_nIDHelp;
    LPCTSTR m_lpszTemplateName;
    BOOL m_bInitialized = FALSE;

    DECLARE_MESSAGE_MAP()
};
