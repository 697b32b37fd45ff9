// CMFCRibbonEdit: an edit box on the ribbon, with a label and optionally spin buttons. The box is
// a real edit window (CMFCRibbonRichEditCtrl), made when the element is first shown and placed
// over the element's command rectangle after each layout; Return in it sends the element's
// command, Escape puts the text back. A class of its own may make its own edit and spin windows
// (CreateEdit, CreateSpinButton).
#pragma once

#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/ribbon/RibbonButton.h"

class CSpinButtonCtrl;
class CMFCRibbonEdit;

class CMFCRibbonRichEditCtrl : public CRichEditCtrl {
    DECLARE_DYNAMIC(CMFCRibbonRichEditCtrl)
public:
    explicit CMFCRibbonRichEditCtrl(CMFCRibbonEdit& edit);
    ~CMFCRibbonRichEditCtrl() override;
    CMFCRibbonEdit& GetOwnerRibbonEdit() const { return m_edit; }
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg void OnKillFocus(CWnd* newWindow);
    DECLARE_MESSAGE_MAP()

    CMFCRibbonEdit& m_edit;
    CString m_strOldText;
};

class CMFCRibbonEdit : public CMFCRibbonButton {
    DECLARE_DYNCREATE(CMFCRibbonEdit)
public:
    CMFCRibbonEdit();
    CMFCRibbonEdit(UINT id, int width, LPCTSTR label = nullptr, int image = -1);
    ~CMFCRibbonEdit() override;

    virtual CString GetEditText() const { return m_strEdit; }
    virtual void SetEditText(CString text);
    // Spin buttons beside the box, stepping its number between the limits.
    void EnableSpinButtons(int min, int max);
    BOOL HasSpinButtons() const { return m_bHasSpinButtons; }
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    // ES_LEFT, ES_CENTER or ES_RIGHT.
    void SetTextAlign(int align);
    int GetTextAlign() const { return m_nAlign; }
    int GetWidth(BOOL floating = FALSE) const { return floating ? m_nWidthFloaty : m_nWidth; }
    void SetWidth(int width, BOOL floating = FALSE);
    CMFCRibbonRichEditCtrl* GetEditWindow() const { return m_pWndEdit; }
    CSpinButtonCtrl* GetSpinWindow() const { return m_pWndSpin; }

    // Makes the edit window (the element keeps and finally destroys it); null on failure.
    virtual CMFCRibbonRichEditCtrl* CreateEdit(CWnd* parent, DWORD editStyle);
    // Makes the spin window beside the edit window; FALSE without spin buttons or on failure.
    virtual BOOL CreateSpinButton(CMFCRibbonRichEditCtrl* edit, CWnd* parent);
    // The edit window's text changed (typed by the user).
    virtual void OnEditChanged();
    // Return in the edit window: takes its text and sends the command.
    virtual void OnEnter();
    // Destroys the edit and spin windows.
    void DestroyCtrl();

    // ---- CMFCRibbonBaseElement ----
    BOOL HasLargeMode() const override { return FALSE; }
    BOOL HasCompactMode() const override { return FALSE; }
    CSize GetRegularSize(CDC* dc) override;
    CSize GetIntermediateSize(CDC* dc) override { return GetRegularSize(dc); }
    CSize GetCompactSize(CDC* dc) override { return GetRegularSize(dc); }
    void OnAfterChangeRect(CDC* dc) override;
    void OnShow(BOOL show) override;
    void OnDraw(CDC* dc) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint) override {}
    BOOL OnKey(BOOL menu) override;
    void OnHighlight(BOOL highlight) override;
    BOOL NotifyControlCommand(BOOL accelerator, int notifyCode, WPARAM wParam, LPARAM lParam) override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    void SetParentMenu(CMFCRibbonPanelMenuBar* menu) override;

protected:
    // The label with its picture at the left of the element, and the box at its right.
    void DrawLabelAndImage(CDC* dc);
    int LabelWidth(CDC* dc);

    int m_nWidth = 0;
    int m_nWidthFloaty = 0;
    int m_nMin = 0;
    int m_nMax = 0;
    BOOL m_bHasSpinButtons = FALSE;
    CString m_strEdit;
    int m_nAlign = 0; // ES_LEFT
    int m_nLabelImageWidth = 0;
    CMFCRibbonRichEditCtrl* m_pWndEdit = nullptr;
    CSpinButtonCtrl* m_pWndSpin = nullptr;
    BOOL m_bSettingText = FALSE;
};
