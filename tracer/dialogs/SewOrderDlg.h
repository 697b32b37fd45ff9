// CFilmDialogTF: the sewing-order window of the traced design (dialog 310). A strip of frames,
// one per colour group (colour tab) or per area and line chain of one group (part tab); frames
// are picked with the mouse and moved with the four buttons; OK hands the order to the engine,
// Cancel leaves the design as it was.
#pragma once

#include "tracer/sewingorder/SewOrderModel.h"

#include "platform/ui/controls/TabCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>

class COthc;

class CFilmStripTF : public CWnd {
public:
    explicit CFilmStripTF(CSewOrderModel& model) : m_model(model) {}
    // The frame under a client point, or -1.
    int FrameAt(CPoint point) const;
    std::function<COLORREF(int colour)> colourOf;
    std::function<void()> selectionChanged;
    int m_nScroll = 0;
    void UpdateScroll();

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

private:
    CSewOrderModel& m_model;
};

class CFilmDialogTF : public CDialog {
public:
    enum { IDD = 310 };
    static constexpr UINT kTab = 311, kFront = 312, kForward = 313, kBackward = 314, kBack = 315, kZoom = 316,
                          kColourStrip = 322, kPartStrip = 323;
    static constexpr UINT kColourTabText = 324, kPartTabText = 325;

    CFilmDialogTF(COthc& engine, CWnd* parent);

    CSewOrderModel& Model() { return m_model; }
    CFilmStripTF& Strip() { return m_strip; }
    CTabCtrl& Tabs() { return m_tabs; }
    // The thread colour of a colour index, for the frames.
    std::function<COLORREF(int colour)> colourOf;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // The tab switch as the tab control reports it: the part tab needs one selected colour frame.
    void SwitchTab(int tab);
    void UpdateButtons();

protected:
    afx_msg void OnFront();
    afx_msg void OnForward();
    afx_msg void OnBackward();
    afx_msg void OnBack();
    afx_msg void OnTabChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void Moved();

    COthc& m_engine;
    CSewOrderModel m_model;
    CTabCtrl m_tabs;
    CFilmStripTF m_strip{m_model};
};
