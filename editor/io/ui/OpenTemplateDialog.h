// COpenTemplateDialog: the Open dialog for pictures, with a panel of ours (layout 1900) that
// previews the selected picture scaled to fit and a check box that switches the preview. The
// picture is read with the platform's image reader and kept as a copy no longer than 4096 pixels
// and no narrower than 64 (where that keeps it within 4096).
#pragma once

#include "editor/io/ui/PreviewArea.h"

#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/images/Image.h"

#include <memory>

class COpenTemplateDialog : public CFileDialog {
public:
    enum { IDD = 1900 };

    COpenTemplateDialog();

    // What reading a picture file gave.
    enum class PictureLoad { NotRecognised, Failed, Loaded };
    // Reads the picture at path, fitted by FitPictureSize; the picture is set only when Loaded.
    static PictureLoad LoadPicture(const CString& path, CImage& picture);

    BOOL m_bPreview = TRUE;
    CString m_strFolder;
    CString m_strTitle;
    CString m_strFilter;
    BOOL m_bReadable = FALSE;
    CString m_strLastPath;
    CImage m_Picture;
    int m_nLoads = 0;

    BOOL OnInitDialog() override;
    void DrawPreview(CDC* dc, const CRect& client);
    void OnPreviewSwitch();

protected:
    void OnFileNameChange() override;
    void OnFolderChange() override;
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CPreviewArea m_Area;
};
