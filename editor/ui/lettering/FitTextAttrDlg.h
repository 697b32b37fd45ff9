// CFitTextAttrDlg: how a text is fitted to a path: horizontal alignment, vertical alignment and
// orientation, each a list of pictures, and the reverse flag. The caller sets the members before
// the dialog runs and reads the first four after OK; when it edits a text already on a path it
// sets m_nDisableOK, and OK stays off until the user changes something.
#pragma once

#include "shared/controls/BmpComboBox.h"

#include "platform/ui/dialogs/Dialog.h"

class CFitTextAttrDlg : public CDialog {
public:
    enum { IDD = 151 };
    static constexpr UINT IDC_REVERSE = 177;
    static constexpr UINT IDC_HALIGN = 179;
    static constexpr UINT IDC_VALIGN = 180;
    static constexpr UINT IDC_ORIENTATION = 182;

    explicit CFitTextAttrDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    // The values of the text on a path: 0 start, 1 centre, 2 end, 3 scaled, 4 spaced; 0 on the
    // path, 1 centred, 2 hanging; 0 leaned, 1 upright.
    int m_nHAlign = 1;
    int m_nVAlign = 0;
    int m_nOrientation = 0;
    int m_bReverse = 0;
    int m_nDisableOK = 0;

    CBmpComboBox m_HAlignList;
    CBmpComboBox m_VAlignList;
    CBmpComboBox m_OrientationList;

    // The pictures of the three lists, in the order of their values.
    static const char* const kHAlignBitmaps[5];
    static const char* const kVAlignBitmaps[3];
    static const char* const kOrientationBitmaps[2];

protected:
    afx_msg void OnSelChangeHAlign();
    afx_msg void OnSelChangeVAlign();
    afx_msg void OnSelChangeOrientation();
    afx_msg void OnReverse();
    DECLARE_MESSAGE_MAP()

private:
    void EnableOK();
};
