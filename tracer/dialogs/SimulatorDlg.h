// CTraceSimulatorDlg: the stitch simulator over the stitch preview, a modal window (dialog 122)
// holding the suite's simulator row (CStitchSimulatorDlg, layout 1684) that plays the design's
// colour blocks into the view through the host it is given. It opens at the main frame's
// left-top corner, 20 pixels in, and closes with its close box or Escape.
#pragma once

#include "editor/ui/print/simulator/StitchSimulatorDlg.h"

#include "platform/ui/dialogs/Dialog.h"

#include <memory>

class CTraceSimulatorDlg : public CDialog {
public:
    enum { IDD = 122 };
    static constexpr UINT kPaneId = 1683;

    CTraceSimulatorDlg(std::unique_ptr<ISimulatorHost> host, CWnd* owner);
    ~CTraceSimulatorDlg() override;

    // The simulator row; its play list, speed and step are set before the run and read after.
    CStitchSimulatorDlg& Simulator() { return *m_pSimulator; }

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}

protected:
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CStitchSimulatorDlg> m_pSimulator;
};
