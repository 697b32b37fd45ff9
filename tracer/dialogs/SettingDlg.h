// CSettingDlg: the attribute setting window of the sewing-attribute stage (dialog 7200), modeless
// and owned by the view: a tab control with the thread colour page (tab 0) and the sewing
// attribute page (tab 1, the suite's sewing-attribute pane in its tracing form, which reads and
// writes through the host the view gives it). Closing it tells the view (0x4425 with 0), which
// destroys and forgets it.
#pragma once

#include "editor/ui/attributes/colours/TraceforgeTabColor.h"
#include "editor/ui/attributes/pane/TabSewAttr.h"

#include "platform/ui/controls/Static.h"
#include "platform/ui/controls/TabCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <memory>

class CSettingDlg : public CDialog {
public:
    enum { IDD = 7200 };
    static constexpr UINT kTab = 7201, kAttrPage = 7204;
    static constexpr UINT kColourTabText = 7202, kAttrTabText = 7203;
    static constexpr UINT kPagesMessage = 0x4425;

    static constexpr UINT kApplyNowMessage = 0x4413;

    CSettingDlg(Traceforge::ITraceColorOwner& colours, CWnd* view, std::unique_ptr<ISewAttrPaneHost> attrHost);
    ~CSettingDlg() override;

    // Creates the modeless window over the view.
    BOOL Create();
    // The colour page shows the owner's current colour again.
    void SetColour();
    // Refreshes the pages (the attribute page reads its values again); with noColour the colour
    // page shows no colour selected.
    void RefreshPages(BOOL noColour);
    // The attribute page applies the edit it holds back (0x4413).
    void ApplyPendingEdit();
    // The attribute page's units follow the program's.
    void OnUnitChanged();
    // Tab 0 (thread colours) when colours is set, else tab 1 (sewing attributes).
    void ShowPage(BOOL colours);
    int CurrentPage() const { return m_nPage; }
    Traceforge::CTabColor& ColourPage() { return m_colour; }
    CTabCtrl& Tabs() { return m_tabs; }
    // The sewing-attribute page; null until the window exists.
    CTabSewAttr* AttrPage() { return m_pAttr.get(); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnTabChange(NMHDR* header, LRESULT* result);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void Tell(WPARAM what);

    CWnd* m_pView;
    CTabCtrl m_tabs;
    Traceforge::CTabColor m_colour;
    CStatic m_attrPage;
    std::unique_ptr<ISewAttrPaneHost> m_pAttrHost;
    std::unique_ptr<CTabSewAttr> m_pAttr;
    int m_nPage = 1;
};
