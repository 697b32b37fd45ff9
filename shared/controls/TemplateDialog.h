// The programs' open dialog of a template picture: a title, the filters of two strings, and a child
// layout with the preview of the picture chosen (fitted and centred, or the failure text) and the
// preview switch under it; each program gives its own ids. The caller sets the folder, the switch
// and the filter index and reads them back. A program with its own picture reader and preview
// look (the editor's) supplies the reading, the drawing and the switch's place.
#pragma once

#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/windows/Wnd.h"

#include <functional>

namespace makerframe {

struct TemplateDialogResources {
    UINT templateId;
    int previewId;
    int previewCheckId;
    UINT title;
    UINT filterFirst;
    UINT filterSecond;
    UINT failure; // drawn when the picture cannot be shown
    int hiddenId = 0; // a control of the layout hidden at the start (0: none)
};

class CTemplatePreviewArea : public CWnd {
public:
    std::function<void(CDC*, const CRect&)> m_Paint;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
};

class COpenTemplateDialog : public CFileDialog {
public:
    COpenTemplateDialog(const TemplateDialogResources& resources, CWnd* parent);
    ~COpenTemplateDialog() override;
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    CString m_strFolder;
    int m_bPreview = 1;
    int m_nFilterIndex = 1;
    // What the preview shows: a picture, or the failure text.
    bool HasPreviewPicture() const { return m_bLoaded; }
    bool IsPicturePresent() const { return m_bPicture; }
    void SetTitle(const CString& title) { m_strTitle = title; }

    // What reading a file for the preview gave: no picture (nothing shown), a picture that cannot
    // be shown (the failure text), or the picture.
    enum class PreviewLoad { NotRecognised, Failed, Loaded };
    void OnPreviewCheck();

protected:
    void OnFileNameChange() override;
    void OnFolderChange() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Reads the file at path for the preview; by default through the imaging control, fitted.
    virtual PreviewLoad LoadPreview(const CString& path);
    // The longest side the preview of the file is brought to: 512 for a picture of 15 or 16 bits
    // a pixel (as the file's header states its depth), else the dialog's largest side.
    virtual int PreviewLimit(const CString& path);

public:
    // The preview limit for a picture of the file's depth (0 when its header says none).
    static int LimitForDepth(int fileBits, int largest) { return fileBits == 15 || fileBits == 16 ? 512 : largest; }
    // The bits a pixel as the picture file's header states them; 0 for a file that is no picture
    // or cannot be read.
    static int FileDepth(const CString& path);
    // The largest side of a preview (4096; a program may keep its previews smaller).
    int m_nLargestSide = 4096;

protected:
    // Draws a loaded preview into the area, already filled with the face colour.
    virtual void DrawPreviewPicture(CDC* dc, const CRect& area);
    // Draws the failure text into the area.
    virtual void DrawFailure(CDC* dc, const CRect& area);
    // Puts the preview switch under the preview area.
    virtual void PlaceSwitch();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    const TemplateDialogResources& Resources() const { return m_Resources; }

private:
    void DrawPreview(CDC* dc, const CRect& area);
    void FreePreview();

    TemplateDialogResources m_Resources;
    CString m_strTitle;
    CString m_strLastPath;
    bool m_bPicture = false;
    bool m_bLoaded = false;
    HGLOBAL m_hPreview = nullptr;
    CTemplatePreviewArea m_area;
};

} // namespace makerframe
