// The design list's print preview view: closing it shows the write panel again, its Print
// button closes it and starts the print command, and closed without printing after the print
// layout dialog started it, it opens that dialog again.
#pragma once

#include "platform/ui/printing/PreviewView.h"

class CMyPreviewView : public CPreviewViewEx {
    DECLARE_DYNCREATE(CMyPreviewView)
public:
    CMyPreviewView() = default;
    ~CMyPreviewView() override;

    BOOL m_bPrintRequested = FALSE;

protected:
    afx_msg void OnPreviewClose();
    afx_msg void OnPreviewPrint();
    afx_msg void OnUpdatePreviewPrint(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()
};
