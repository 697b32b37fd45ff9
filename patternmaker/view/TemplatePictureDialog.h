// The pattern maker's template picture dialog: the makers' one with this program's layout 104,
// its preview 600 and switch 601, strings 1030 to 1032 and 700, and previews brought down to 1024
// pixels, or to 512 for a BMP of 15 or 16 bits per pixel.
#pragma once

#include "shared/controls/TemplateDialog.h"

class CSmithTemplateDialog : public makerframe::COpenTemplateDialog {
public:
    static constexpr makerframe::TemplateDialogResources kResources{104, 600, 601, 1030, 1031, 1032, 700};
    explicit CSmithTemplateDialog(CWnd* parent) : COpenTemplateDialog(kResources, parent) { m_nLargestSide = 1024; }

    // The preview's limit for a picture of the file's bit depth (0: not a BMP).
    static int LimitForDepth(int fileBits) { return COpenTemplateDialog::LimitForDepth(fileBits, 1024); }
    // The bits per pixel a BMP file's header gives, as the imaging layer reads it; 0 for any other file.
    static int BmpFileDepth(const CString& path);

protected:
    int PreviewLimit(const CString& path) override { return LimitForDepth(BmpFileDepth(path)); }
};
