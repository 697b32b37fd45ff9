// The design list's print preview view: closing it shows the write panel again, its Print
// button closes it and starts the print command, and closed without printing after the print
// layout dialog started it, it opens that dialog again.
#pragma once

#include "platform/ui/printing/PreviewView.h"

class IVaultPrintHost;

class CMyPreviewView : public CPreviewViewEx {
    DECLARE_DYNCREATE(CMyPreviewView)
public:
    CMyPreviewView() = default;
    ~CMyPreviewView() override;

    BOOL m_bPrintRequested = FALSE;

protected:
    // Takes the application's printing parts from the print view that asked for the preview: the
    // view may be gone before this one is.
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPreviewClose();
    afx_msg void OnPreviewPrint();
    afx_msg void OnUpdatePreviewPrint(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    IVaultPrintHost* m_pHost = nullptr;
};
