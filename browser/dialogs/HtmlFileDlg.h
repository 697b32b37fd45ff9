// CHtmlFileDlg: the HTML catalogue's save dialog: the file dialog with the program's part
// (template 162): the catalogue's title (edit 1079) and its layout (picture radios 5071 to 5073),
// lined up with the dialog's own file-type box and file-name label.
#pragma once

#include "browser/dialogs/LayoutRadio.h"

#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/controls/ToolTipCtrl.h"

#include <array>

class CHtmlFileDlg : public CFileDialog {
public:
    enum { IDD = 162 };
    enum : int {
        IDC_TITLE = 1079,
        IDC_LAYOUT0 = 5071,
        IDC_LAYOUT2 = 5073,
        IDC_TITLE_LABEL = 5077,
        IDC_LAYOUT_LABEL = 5078,
        IDC_TYPES = 1136,
        IDC_NAME_LABEL = 1090,
    };

    CHtmlFileDlg(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                 CWnd* parent);

    CString title;
    int layout = 1;
    std::array<CLayoutRadio2, 3> layoutRadios;
    // The layout pictures' tips: how many designs a row holds.
    CToolTipCtrl layoutTips;

    // Lines the title up with the file-type box again.
    void AlignTitle();

protected:
    void OnInitDone() override;
    BOOL OnFileNameOK() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTitleKillFocus();
    afx_msg void OnLayout(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    // The rectangle of a control of the dialog around this part, in this part's coordinates.
    BOOL OwnerControlRect(int id, CRect& rect) const;
    BOOL m_bAligned = FALSE;
};
