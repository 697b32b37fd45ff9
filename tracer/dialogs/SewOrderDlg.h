// CFilmDialogTF: the sewing-order window of the traced design (dialog 310). Two tabs, each with a
// strip of frames (SewOrderStrip.h): one per colour group (colour tab) or per area and line chain
// of the one selected colour group (part tab). Frames are picked with the mouse and the band,
// dragged to another place or moved with the four buttons; OK hands the order to the engine,
// Cancel leaves the design as it was. The dialog resizes in width only and keeps its width and
// its zoom switch in the profile.
#pragma once

#include "tracer/sewingorder/SewOrderModel.h"

#include "platform/ui/controls/TabCtrl.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>
#include <vector>

class COthc;
class CFilmWindowTF;
struct TraceItem;

class CFilmDialogTF : public CDialog {
public:
    enum { IDD = 310 };
    static constexpr UINT kTab = 311, kFront = 312, kForward = 313, kBackward = 314, kBack = 315, kZoom = 316,
                          kColourStrip = 322, kPartStrip = 323;
    static constexpr UINT kColourTabText = 324, kPartTabText = 325;
    static constexpr UINT kFrontIcon = 317, kForwardIcon = 318, kBackwardIcon = 319, kBackIcon = 320, kZoomIcon = 321;

    CFilmDialogTF(COthc& engine, CWnd* parent);
    ~CFilmDialogTF() override;

    CSewOrderModel& Model() { return m_model; }
    CTabCtrl& Tabs() { return m_tabs; }
    // The strip of the tab shown (null when the strips could not be made).
    CFilmWindowTF* Strip() const;
    CFilmWindowTF* ColourStrip() const { return m_pColourStrip; }
    CFilmWindowTF* PartStrip() const { return m_pPartStrip; }

    // What the program gives: thread colours by index, the page colour (an indexed colour of
    // the default palette), and who redraws the outline of the engine's selection after the
    // chosen frames changed it (the view).
    std::function<COLORREF(int colour)> colourOf;
    COLORREF pageColour = RGB(255, 255, 255);
    std::function<void()> selectionChanged;
    // The status bar's prompt of a control under the mouse.
    std::function<void(const CString& prompt)> statusText;

    // For the frames.
    COLORREF ColourOf(int colour) const { return colourOf ? colourOf(colour) : RGB(0, 0, 0); }
    COLORREF PageColour() const { return pageColour; }
    const CRect& DesignBounds() const { return m_rcDesign; }
    BOOL IsZoomed() const { return m_bZoom; }
    int TextHeight() const { return m_nTextHeight; }
    // The size the layout needs (the narrowest and the only height).
    CSize InitialSize() const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The tab switch as the tab control reports it: the part tab needs one selected colour frame.
    void SwitchTab(int tab);
    void UpdateButtons();
    // The strips' reports.
    void OnStripSelectionChanged();
    void OnStripMoved();


    afx_msg void OnFront();
    afx_msg void OnForward();
    afx_msg void OnBackward();
    afx_msg void OnBack();
    afx_msg void OnZoom();

protected:
    afx_msg void OnTabChange(NMHDR* header, LRESULT* result);
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg BOOL OnToolTipNotify(UINT id, NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnRestoreWidth(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void Moved();
    void LayOut(int width);
    void ShowStrip(BOOL colour);
    CSize FramedSize(CSize client) const;
    static constexpr UINT kMsgRestoreWidth = WM_APP + 310;

    COthc& m_engine;
    CSewOrderModel m_model;
    CTabCtrl m_tabs;
    CToolTipCtrl m_tips;
    CFilmWindowTF* m_pColourStrip = nullptr; // children that delete themselves with their windows
    CFilmWindowTF* m_pPartStrip = nullptr;
    CRect m_rcDesign{0, 0, 0, 0};
    int m_nTextHeight = 16;
    CSize m_sizeInitialClient{0, 0};
    int m_nTabMargin = 8;
    int m_nTabHeight = 0;
    BOOL m_bZoom = FALSE;
};
