// CPane: the bar of the feature pack: a pane with a size of its own (its default size from the
// rectangle it is made with, a minimum size), laid out by its frame at its edge through
// CalcFixedLayout. Toolbars, the ribbon, status bars and rulers are panes; CDockablePane adds
// docking, floating and tabs.
#pragma once

#include "platform/ui/docking/BasePane.h"

class CPane : public CBasePane {
    DECLARE_DYNAMIC(CPane)
public:
    CPane();
    ~CPane() override;

    // The pane's window (see CBasePane::CreateEx); rect gives its default size.
    virtual BOOL Create(LPCTSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        DWORD controlBarStyle = AFX_DEFAULT_PANE_STYLE, CCreateContext* context = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                          DWORD controlBarStyle = AFX_DEFAULT_PANE_STYLE, CCreateContext* context = nullptr);
    using CBasePane::CreateEx;

    // The smallest size the layout and the user give the pane (while m_bHandleMinSize is set,
    // docking panes keep it too).
    void SetMinSize(const CSize& size) { m_sizeMin = size; }
    void GetMinSize(CSize& size) const { size = m_sizeMin; }
    CSize GetMinSize() const { return m_sizeMin; }
    // The size the pane was made with, or last given by its frame.
    CSize GetDefaultSize() const { return m_sizeDefault; }

    // The default size; stretched to the whole edge along its length when stretch is set.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

    // Docking panes respect their minimum size (the program turns it on).
    static BOOL m_bHandleMinSize;

protected:
    CSize m_sizeMin;
};
