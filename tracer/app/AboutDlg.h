// The About box (layout 100): the product's and the program's version texts and the web address.
#pragma once

#include "platform/ui/dialogs/Dialog.h"

class CForgeAboutDlg : public CDialog {
public:
    enum { IDD = 100 };
    static constexpr int kText = 2254, kLink = 676;
    explicit CForgeAboutDlg(CWnd* parent) : CDialog(IDD, parent) {}
    BOOL OnInitDialog() override;
    // What the box says, for the tests.
    static CString Text();
};
