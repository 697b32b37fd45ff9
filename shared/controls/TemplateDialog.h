// The maker programs' open dialog of the template picture: a title, the filters of two strings,
// and a child layout with the preview of the picture chosen (fitted and centred, or the failure
// text) and the preview switch under it; each program gives its own ids. The caller sets the
// folder, the switch and the filter index and reads them back.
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
    bool HasPreviewPicture() const { return m_hPreview != nullptr; }
    bool IsPicturePresent() const { return m_bPicture; }

protected:
    void OnFileNameChange() override;
    void OnFolderChange() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPreviewCheck();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void DrawPreview(CDC* dc, const CRect& area);
    void FreePreview();

    TemplateDialogResources m_Resources;
    CString m_strTitle;
    CString m_strLastPath;
    bool m_bPicture = false;
    HGLOBAL m_hPreview = nullptr;
    CTemplatePreviewArea m_area;
};

} // namespace makerframe
