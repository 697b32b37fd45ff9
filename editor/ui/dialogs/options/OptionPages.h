// The editor's option pages after the ribbon's customisation page: DST jumps, trim setting,
// unit, screen calibration and look. Each reads its values when it is made and applies them in
// OnOK, which the sheet calls only for pages that were shown. The tracing program shows the unit
// and look pages in their tracing form (ids of its own, no message button, the look stored by the
// page).
#pragma once

#include "shared/controls/GreyedTips.h"
#include "editor/ui/dialogs/options/OptionHost.h"

#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/sheets/MFCPropertyPage.h"

#include <memory>
#include <vector>

class CPropertyPage;

class COptionPageUnit : public CMFCPropertyPage {
public:
    enum { IDD = 8070, IDD_TRACING = 8090 };
    COptionPageUnit(IOptionHost& host, bool tracing = false);
    BOOL OnInitDialog() override;
    void OnOK() override;
    UINT MillimetreId() const { return m_bTracing ? 3851 : 8071; }
    UINT InchId() const { return m_bTracing ? 3852 : 8072; }
    int m_nUnit = 0;

private:
    IOptionHost& m_Host;
    bool m_bTracing;
};

class COptionPageStyle : public CMFCPropertyPage {
public:
    enum { IDD = 8073, IDD_TRACING = 8091 };
    COptionPageStyle(IOptionHost& host, bool tracing = false);
    BOOL OnInitDialog() override;
    void OnOK() override;
    UINT ListId() const { return m_bTracing ? 3854 : 8074; }
    UINT StatusBarId() const { return m_bTracing ? 3403 : 8075; }
    static constexpr UINT MessageButtonId = 8093;
    // The look of a list position (no selection, -1, gives the last).
    int LookOf(int position) const;
    int m_nStatusBar = 1;

protected:
    afx_msg void OnStatusBar();
    afx_msg void OnMessageButton();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    IOptionHost& m_Host;
    bool m_bTracing;
};

class COptionPageDST : public CMFCPropertyPage {
public:
    enum { IDD = 8076 };
    static constexpr UINT ImportId = 8077, ImportSpinId = 8078, ExportId = 8079, ExportSpinId = 8080;
    explicit COptionPageDST(IOptionHost& host);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    int m_nImport = 3;
    int m_nExport = 3;

private:
    IOptionHost& m_Host;
    CSpinButtonCtrl m_ImportSpin;
    CSpinButtonCtrl m_ExportSpin;
};

class COptionPageCalibration : public CMFCPropertyPage {
public:
    enum { IDD = 8081 };
    static constexpr UINT LengthId = 8082, SpinId = 8083;
    explicit COptionPageCalibration(IOptionHost& host);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // The pixels that 100 mm take by the display's report; 0 for a display without a size.
    static int BarLength(int horizontalPixels, int horizontalMillimetres);
    int m_bRunning = 0;
    float m_fLength = 100.0f;

protected:
    afx_msg void OnSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    IOptionHost& m_Host;
    CSpinButtonCtrl m_Spin;
};

class COptionTrimSetting : public CMFCPropertyPage {
public:
    enum { IDD = 8084 };
    static constexpr UINT TrimId = 8085;
    explicit COptionTrimSetting(IOptionHost& host);
    BOOL OnInitDialog() override;
    void OnOK() override;
    int m_nTrim = 1;
    // The greyed box's tip says why: the design's hoop has one needle.
    CGreyedTips m_Greyed;

protected:
    afx_msg void OnTrim();
    DECLARE_MESSAGE_MAP()

private:
    IOptionHost& m_Host;
};

// The five pages in the sheet's order: DST jumps, trim setting, unit, screen calibration, look;
// each keeps the host while it lives.
std::vector<std::unique_ptr<CPropertyPage>> MakeOptionPages(std::shared_ptr<IOptionHost> host);
