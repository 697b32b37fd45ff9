// CPreviewDlg: one design shown large in a modal window (layout 403); the design browser opens it
// for the selected design, and its OK button means the user took that design.
#pragma once

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/ui/io/PreviewArea.h"

#include "platform/ui/dialogs/Dialog.h"

class CColData;

class CPreviewDlg : public CDialog {
public:
    enum { IDD = 403 };

    explicit CPreviewDlg(CWnd* parent = nullptr);

    CMorvSew m_Design;
    CString m_strOkText;
    BOOL m_bNoPreview = FALSE;
    // The thread colours the stitches are drawn in; the caller's, may be null.
    CColData* m_pColData = nullptr;

    BOOL OnInitDialog() override;
    // What the area shows; also what it paints with.
    void DrawPreview(CDC* dc, const CRect& client);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    DECLARE_MESSAGE_MAP()

    CPreviewArea m_Area;
};
