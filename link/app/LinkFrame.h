// The link program's main window (class "HoopcastClass", the others find it by it): its panel,
// the station it polls every second, at each mount event, when another start asks it to rescan
// and when a send ends; its keys (castres' table 128) give the panel's commands; closing waits
// for the copy that runs (cancelled: nothing of it stays on the machine) and keeps the window's
// place.
#pragma once

#include "link/app/LinkPanel.h"
#include "link/station/LinkStation.h"

#include "platform/ui/windows/FrameWnd.h"

#include <memory>

constexpr const char* HoopcastClassName = "HoopcastClass";
// Where the settings keep the window's place.
constexpr const char* HoopcastSettingsSection = "Sysenv";
constexpr const char* HoopcastPlaceEntry = "WindowRect";
// Posted by a second start of the program: poll now.
extern const UINT WM_HOOPCAST_RESCAN;

class CLinkFrame : public CFrameWnd {
public:
    explicit CLinkFrame(CStationConfig config);
    ~CLinkFrame() override;

    // The window at its stored place (or the default one), with the program's caption.
    BOOL CreateMainWindow(const CString& caption, const CRect& place);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The panel's buttons are the window's commands too: a key of the window's table (Delete for
    // Remove) gives them as a click does.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CLinkStation& Station() { return *m_pStation; }
    CLinkPanel& Panel() { return *m_pPanel; }
    // Polls and shows the result.
    void PollNow();
    // How often another start asked this one to rescan.
    int RescanCount() const { return m_nRescans; }

    // The place of a window as the settings keep it (written by RectText::Format); FALSE for a
    // text that is no such place.
    static BOOL ParsePlace(const CString& text, CRect& place);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnClose();
    afx_msg BOOL OnDeviceChange(UINT event, DWORD_PTR data);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg LRESULT OnRescan(WPARAM, LPARAM);
    afx_msg LRESULT OnSendEnded(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CStationConfig m_Config;
    std::unique_ptr<CLinkStation> m_pStation;
    std::unique_ptr<CLinkPanel> m_pPanel;
    int m_nRescans = 0;
};
