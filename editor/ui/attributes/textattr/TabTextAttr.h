// The text attribute tab: a docking pane of the main frame (layout 4157) beside the thread colour
// and sewing attribute tabs. It stacks the text or monogram input dialog (the one that fits the
// tool and the selection) over CTextAttrView, a scrolling view that holds the text attribute
// form, passes the frame's refreshes and unit changes on and lays them out. Without an input
// host (SetTextInputHost) it shows the form alone.
#pragma once

#include "editor/ui/attributes/textattr/TextAttr.h"
#include "editor/ui/parts/PartInterfaces.h"
#include "editor/ui/text/input/EditMonogramDlg.h"
#include "editor/ui/text/input/EditTextDlg.h"

#include "platform/ui/docking/PaneDialog.h"
#include "platform/ui/docview/FormView.h"

#include <memory>

class CBrush;

class CTextAttrView : public CFormView {
    DECLARE_DYNAMIC(CTextAttrView)
public:
    enum { IDD = 4197 };
    // Creates the view window in the tab, then the form in it.
    CTextAttrView(CWnd* tab, ITextAttrHost& host, TextAttrEnvironment environment);
    ~CTextAttrView() override;

    CTextAttr* GetForm() const { return m_pForm.get(); }

protected:
    void PostNcDestroy() override {}
    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    void CreateForm(ITextAttrHost& host, TextAttrEnvironment environment);

    std::unique_ptr<CTextAttr> m_pForm;
    std::function<CBrush*()> m_PaneBrush;
};

class CTabTextAttr : public CPaneDialog, public ITextAttrPane {
    DECLARE_DYNAMIC(CTabTextAttr)
public:
    enum { IDD = 4157 };
    static constexpr int kJapanese = 1041;

    // languageId: the application's language (1041 widens the tab).
    CTabTextAttr(std::unique_ptr<ITextAttrHost> host, TextAttrEnvironment environment, int languageId,
                 std::function<COLORREF()> paneBackColor = {});
    ~CTabTextAttr() override;

    // ---- ITextAttrPane ----
    void CreateChildren() override;
    void UpdateForTool() override;
    void ApplyTextAttr() override { ApplyUnit(); }
    void FocusInputEdit(BOOL monogram) override;
    void ApplyUnit();
    void RecalcLayout(int cx, int cy);

    BOOL CanAcceptPane(const CBasePane* pane) const override;
    BOOL CanBeDocked(CBasePane* target) const override;

    CTextAttrView* GetView() const { return m_pView; }
    CTextAttr* GetForm() const { return m_pView ? m_pView->GetForm() : nullptr; }
    // The Alt key's first press repaints the whole tab once.
    void RepaintOnce();
    BOOL HasRepaintedOnce() const { return m_bRepaintedOnce; }
    CSize GetScaledMinSize() const { return m_MinSize; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<ITextAttrHost> m_pHost;
    TextAttrEnvironment m_Env;
    std::function<COLORREF()> m_PaneBackColor;
    BOOL m_bJapanese = FALSE;
    CRect m_rectInitial;
    // Owned by its window: a view deletes itself as the framework's views do.
    CTextAttrView* m_pView = nullptr;
    std::unique_ptr<CTextAttrView> m_pViewHolder;
    BOOL m_bRepaintedOnce = FALSE;
    CSize m_MinSize;

public:
    // ---- The input dialogs: made by CreateChildren when the tab has an input host.
    void SetTextInputHost(std::unique_ptr<ITextInputHost> host) { m_pInputHost = std::move(host); }
    CEditTextDlg* GetTextDialog() const { return m_pTextDlg.get(); }
    CEditMonogramDlg* GetMonogramDialog() const { return m_pMonogramDlg.get(); }
    BOOL IsTextDialogShown() const { return m_bTextDlgShown; }
    // The text tools' click (kind 1 text, 2 small text; placement the document's flag of new
    // texts) and the monogram tool's, in design units.
    void StartTextInput(CPoint designPoint, int kind, BOOL placement);
    void StartMonogramInput(CPoint designPoint);
    // The preview of the dialog whose input phase runs, on the view's paint.
    void DrawInputPreview(CDC* dc);

private:
    // The settings of new texts as the form keeps them.
    NewTextSettings InputSettings() const;
    void ShowInputDialog(BOOL text);
    std::unique_ptr<ITextInputHost> m_pInputHost;
    std::unique_ptr<CEditTextDlg> m_pTextDlg;
    std::unique_ptr<CEditMonogramDlg> m_pMonogramDlg;
    BOOL m_bTextDlgShown = TRUE;
};
