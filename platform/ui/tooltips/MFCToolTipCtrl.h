// CMFCToolTipCtrl: the feature pack's tooltip. It keeps its tools as CToolTipCtrl does and
// paints its own tip: an icon (GetIconSize, OnDrawIcon), the tool's text as a bold label and a
// description below it, in the colours of its parameters or of the look. It shows the tip when
// the reflected TTN_SHOW reaches it (OnShow), so a derived class can see the tip coming and
// choose its icon first, and hides it on TTN_POP.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/tooltips/TooltipManager.h"

#include <memory>

class CDC;

class CMFCToolTipCtrl : public CToolTipCtrl {
    DECLARE_DYNCREATE(CMFCToolTipCtrl)
public:
    explicit CMFCToolTipCtrl(CMFCToolTipInfo* params = nullptr);
    ~CMFCToolTipCtrl() override;

    // Null: the defaults. The parameters are copied.
    void SetParams(CMFCToolTipInfo* params);
    const CMFCToolTipInfo& GetParams() const { return m_Params; }
    // The text shown below the label of the next tips.
    void SetDescription(const CString& description);
    CString GetDescription() const { return m_strDescription; }
    // Where the next tip shows (screen coordinates); (-1, -1) below the mouse.
    void SetLocation(CPoint screenPoint) { m_ptLocation = screenPoint; }
    // Tips at least this wide (0: as wide as their text).
    void SetFixedWidth(int width) { m_nFixedWidth = width; }

    // The tip window while a tip is shown, else null; its label is the tool's text.
    CWnd* GetTipWindow() const;
    BOOL IsTipShown() const;
    CString GetLabel() const { return m_strLabel; }

    // The size of the icon at the tip's left; 0 x 0 for none.
    virtual CSize GetIconSize();
    // Draws the icon into its rectangle; FALSE when there is none.
    virtual BOOL OnDrawIcon(CDC* dc, CRect rectImage);
    virtual void OnFillBackground(CDC* dc, CRect rect, COLORREF& textColor, COLORREF& lineColor);
    virtual void OnDrawBorder(CDC* dc, CRect rect, COLORREF lineColor);
    // Draws (or only measures) the label and the description; answers their size.
    virtual CSize OnDrawLabel(CDC* dc, CRect rect, BOOL calcOnly);
    virtual CSize OnDrawDescription(CDC* dc, CRect rect, BOOL calcOnly);
    virtual void OnDrawSeparator(CDC* dc, int x1, int x2, int y);

    // For the tip window: paints the whole tip.
    void PaintTip(CDC* dc, CRect client);

protected:
    afx_msg void OnShow(NMHDR* header, LRESULT* result);
    afx_msg void OnPop(NMHDR* header, LRESULT* result);
    afx_msg void OnDestroy();

    CMFCToolTipInfo m_Params;
    CString m_strDescription;
    CString m_strLabel;
    CPoint m_ptLocation{-1, -1};
    int m_nFixedWidth = 0;

    DECLARE_MESSAGE_MAP()

private:
    CSize Measure(CDC* dc);
    std::unique_ptr<CWnd> m_tip;
    CSize m_sizeIcon;
    CSize m_sizeLabel;
    CSize m_sizeDescription;
};
