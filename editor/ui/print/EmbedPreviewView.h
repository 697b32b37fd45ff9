// CEmbedPreviewView: the editor's print preview view. Its Print button prints through the main
// window's print command; closed without printing after the print options dialog started it, it
// opens that dialog again.
#pragma once

#include "platform/ui/printing/PreviewView.h"

class CEmbedPreviewView : public CPreviewViewEx {
    DECLARE_DYNCREATE(CEmbedPreviewView)
public:
    CEmbedPreviewView() = default;
    ~CEmbedPreviewView() override;
    CEmbedPreviewView(const CEmbedPreviewView&) = delete;
    CEmbedPreviewView& operator=(const CEmbedPreviewView&) = delete;

    // Set when the preview is closed by its own Print button.
    BOOL m_bPrintingFollows = FALSE;

protected:
    afx_msg void OnPreviewPrint();
    DECLARE_MESSAGE_MAP()
};
