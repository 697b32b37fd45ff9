// COpenTemplateDialog: the open dialog of the template picture (title 192, the filters of strings
// 193 and 194), started in the caller's folder with its preview option and filter index.
#pragma once

#include "platform/ui/commondialogs/FileDialog.h"

class COpenTemplateDialog : public CFileDialog {
public:
    explicit COpenTemplateDialog(CWnd* parent);
    INT_PTR DoModal() override;

    CString m_strFolder;
    int m_bPreview = 1;
    int m_nFilterIndex = 1;

private:
    CString m_strTitle;
    CString m_strFilter;
};
