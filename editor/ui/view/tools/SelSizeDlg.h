// CSelSizeDlg: which of up to three stitch-data variants of an imported design is taken (layout
// 404). The caller says which exist and may preset the choice; the last clicked radio is the
// choice, also after Cancel.
#pragma once

#include "platform/ui/dialogs/Dialog.h"

class CSelSizeDlg : public CDialog {
public:
    enum { IDD = 404 };

    explicit CSelSizeDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnVariant0();
    void OnVariant1();
    void OnVariant2();

    // 0 only variant 0; 1 variants 0 and 2; 2 all three.
    int m_nAvailable = 0;
    // 0, 1 or 2.
    int m_nChoice = 0;

protected:
    DECLARE_MESSAGE_MAP()
};
