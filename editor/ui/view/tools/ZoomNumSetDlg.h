// CZoomNumSetDlg: the zoom as a percentage, 5 to 2000 (layout 2727). The frame puts the current
// percentage in, runs the dialog and turns the entered one into zoom extents.
#pragma once

#include "platform/ui/dialogs/Dialog.h"

class CZoomNumSetDlg : public CDialog {
public:
    enum { IDD = 2727 };
    static constexpr int kMinPercent = 5;
    static constexpr int kMaxPercent = 2000;

    explicit CZoomNumSetDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    int m_nPercent = 100;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
