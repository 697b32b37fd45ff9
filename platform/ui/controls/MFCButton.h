// CMFCButton: the framework's picture button. It draws itself (face, border, picture and text)
// in one of four border styles, optionally over its parent's background, with a picture for the
// normal, hot, disabled and checked states. It keeps a check state of its own, whatever kind of
// button its template made: a check box kind toggles it when clicked, a radio kind checks itself
// and clears the other radio kinds of its group, and any kind takes SetCheck (the programs use
// checked push buttons for radio-like choices). It can repeat its click while held and show a
// tooltip. Derived classes draw on top in DrawItem or replace a step through the OnDraw...
// virtuals.
#pragma once

#include "platform/ui/controls/Button.h"

#include <memory>

class CToolTipCtrl;
class QImage;

class CMFCButton : public CButton {
    DECLARE_DYNCREATE(CMFCButton)
public:
    enum FlatStyle { BUTTONSTYLE_3D, BUTTONSTYLE_FLAT, BUTTONSTYLE_SEMIFLAT, BUTTONSTYLE_NOBORDERS };
    enum AlignStyle { ALIGN_LEFT, ALIGN_RIGHT, ALIGN_CENTER };

    CMFCButton();
    ~CMFCButton() override;

    // ---- looks; a change shows at the next redraw ----
    int m_nFlatStyle = BUTTONSTYLE_3D;
    // Drawn over the parent's background instead of a face of its own.
    BOOL m_bTransparent = FALSE;
    BOOL m_bDrawFocus = TRUE;
    // The picture right of the text, or above it, instead of left of it.
    BOOL m_bRightImage = FALSE;
    BOOL m_bTopImage = FALSE;
    // Where the picture and text sit in the button.
    int m_nAlignStyle = ALIGN_CENTER;
    // A disabled button without a disabled picture shows its picture in grey.
    BOOL m_bGrayDisabled = TRUE;

    // The pictures: normal, hot (under the mouse) and disabled; each null handle means none. With
    // autoDestroy the button owns the handles and frees them when it ends or they are replaced.
    void SetImage(HICON icon, BOOL autoDestroy = TRUE, HICON hot = nullptr, HICON disabled = nullptr,
                  BOOL alphaBlend = FALSE);
    void SetImage(HBITMAP bitmap, BOOL autoDestroy = TRUE, HBITMAP hot = nullptr, BOOL map3dColors = TRUE,
                  HBITMAP disabled = nullptr);
    // Bitmaps of the resource library (0: none).
    void SetImage(UINT bitmapId, UINT hotBitmapId = 0, UINT disabledBitmapId = 0);
    // The pictures shown while the button is checked.
    void SetCheckedImage(HICON icon, BOOL autoDestroy = TRUE, HICON hot = nullptr, HICON disabled = nullptr,
                         BOOL alphaBlend = FALSE);
    void SetCheckedImage(HBITMAP bitmap, BOOL autoDestroy = TRUE, HBITMAP hot = nullptr, BOOL map3dColors = TRUE,
                         HBITMAP disabled = nullptr);
    void SetCheckedImage(UINT bitmapId, UINT hotBitmapId = 0, UINT disabledBitmapId = 0);

    void SetFaceColor(COLORREF color, BOOL redraw = TRUE);
    COLORREF GetFaceColor() const { return m_clrFace; }
    void SetTextColor(COLORREF color) { m_clrRegular = color; }
    void SetTextHotColor(COLORREF color) { m_clrHover = color; }
    void SetMouseCursor(HCURSOR cursor) { m_hCursor = cursor; }
    void SetMouseCursorHand();

    // The tooltip over the button; empty text removes it.
    void SetTooltip(LPCTSTR text);
    CToolTipCtrl& GetToolTipCtrl();
    // Held down, the button clicks again every delay milliseconds; 0 ends it.
    void SetAutorepeatMode(int delay = 500);
    BOOL IsAutorepeatCommandMode() const { return m_nAutoRepeatTimeDelay > 0; }

    BOOL IsChecked() const { return m_bChecked; }
    BOOL IsPressed() const;
    BOOL IsHighlighted() const;
    BOOL IsCheckBox() const { return m_bCheckButton; }
    BOOL IsRadioButton() const { return m_bRadioButton; }

    // The size that shows picture and text whole; the window takes it unless calcOnly.
    virtual CSize SizeToContent(BOOL calcOnly = FALSE);

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;

protected:
    // The steps of DrawItem, in this order. state holds the ODS_ bits.
    virtual void OnDrawParentBackground(CDC* dc, CRect rect);
    virtual void OnFillBackground(CDC* dc, const CRect& client);
    virtual void OnDrawBorder(CDC* dc, CRect& client, UINT state);
    virtual void OnDraw(CDC* dc, const CRect& rect, UINT state);
    virtual void OnDrawText(CDC* dc, const CRect& rect, const CString& text, UINT format, UINT state);
    virtual void OnDrawFocusRect(CDC* dc, const CRect& client);
    virtual CSize GetImageSize() const;

    afx_msg LRESULT OnSetCheck(WPARAM check, LPARAM);
    afx_msg LRESULT OnGetCheck(WPARAM, LPARAM);
    afx_msg BOOL OnClicked();
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnDestroy();
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

    BOOL m_bChecked = FALSE;
    BOOL m_bCheckButton = FALSE;
    BOOL m_bRadioButton = FALSE;
    BOOL m_bAutoCheck = FALSE;
    COLORREF m_clrFace = CLR_DEFAULT;
    COLORREF m_clrRegular = CLR_DEFAULT;
    COLORREF m_clrHover = CLR_DEFAULT;
    HCURSOR m_hCursor = nullptr;
    int m_nAutoRepeatTimeDelay = 0;

private:
    struct Pictures;
    // The button's own kind of behaviour, from the type its template or creation gave it.
    void TakeType(DWORD style);
    // What was set before the window existed, given to it.
    void ApplyToWindow();
    void ApplyAutoRepeat();
    // The picture for the state, or null.
    const QImage* PictureFor(UINT state) const;
    void UncheckRadioButtonsInGroup();

    std::unique_ptr<Pictures> m_pictures;
    // Made by the tooltip manager (the application's tooltip class for buttons).
    CToolTipCtrl* m_pToolTip = nullptr;
    // What GetToolTipCtrl gives while the button has no window, so no tooltip yet.
    std::unique_ptr<CToolTipCtrl> m_noToolTip;
    CString m_strPendingTip;
};
