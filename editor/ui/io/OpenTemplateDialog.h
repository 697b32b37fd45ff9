// COpenTemplateDialog: the programs' template picture dialog with the editor's layout (1900), its
// texts and its own reading of a picture: the platform's image reader (a picture too large to hold
// read reduced; vector clip art drawn as the outlines its import makes), the copy kept no longer
// than 4096 pixels (512 for a picture of 15 or 16 bits a pixel) and no narrower than 64 (where that
// keeps it within that), drawn as the editor's other previews draw, the switch placed as theirs.
#pragma once

#include "shared/controls/TemplateDialog.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/images/Image.h"

class COpenTemplateDialog : public makerframe::COpenTemplateDialog {
public:
    enum { IDD = 1900 };

    COpenTemplateDialog();

    // Reads the picture at path, fitted by FitPictureSize; the picture is set only when Loaded.
    static PreviewLoad LoadPicture(const CString& path, CImage& picture);

    CString m_strFilter; // a caller's own filter pairs, kept while the dialog runs
    CImage m_Picture;
    int m_nLoads = 0;

protected:
    void OnFolderChange() override;
    PreviewLoad LoadPreview(const CString& path) override;
    void DrawPreviewPicture(CDC* dc, const CRect& area) override;
    void DrawFailure(CDC* dc, const CRect& area) override;
    void PlaceSwitch() override;
};
