// CMFCLinkCtrl: the framework's link button (the About boxes' address). It shows its text in the
// link colour, underlined under the mouse (always with m_bAlwaysUnderlineText), with the hand
// cursor, and a click opens its address (SetURL; the text when none is set) with the desktop's
// program for it. The parent hears BN_CLICKED as from any button.
#pragma once

#include "platform/ui/controls/MFCButton.h"

class CMFCLinkCtrl : public CMFCButton {
    DECLARE_DYNCREATE(CMFCLinkCtrl)
public:
    CMFCLinkCtrl();
    ~CMFCLinkCtrl() override = default;

    void SetURL(LPCTSTR url) { m_strURL = url ? url : ""; }
    const CString& GetURL() const { return m_strURL; }
    // Put before the address when it is opened ("mailto:", ...).
    void SetURLPrefix(LPCTSTR prefix) { m_strPrefix = prefix ? prefix : ""; }

    // The window becomes the size of its text (and the focus frame around it), keeping its
    // top-left corner, or its centre on the axes asked for. Returns the size.
    virtual CSize SizeToContent(BOOL vCenter = FALSE, BOOL hCenter = FALSE);

    BOOL m_bMultilineText = FALSE;
    BOOL m_bAlwaysUnderlineText = FALSE;
    // Clicks only go to the parent; the address is not opened.
    BOOL m_bDefaultClickProcess = FALSE;
    BOOL m_bVisited = FALSE;

protected:
    void OnDrawBorder(CDC* dc, CRect& client, UINT state) override;
    void OnDraw(CDC* dc, const CRect& rect, UINT state) override;
    void OnDrawFocusRect(CDC* dc, const CRect& client) override;

    afx_msg BOOL OnLinkClicked();
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    CString m_strURL;
    CString m_strPrefix;

private:
    UINT TextFormat() const;
};
