/*
 * Runs the design property dialogs, for a whole design or for a divided one, over the current
 * editing view. Both entry points need a view with a document and return quietly without them. The
 * dialog reaches the view through a small link object that lives on the stack for as long as the
 * modal dialog runs.
 */
#include "editor/ui/frame/program/ViewDesignProperty.h"

#include "editor/ui/dialogs/DesignPropertyDlg.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/windows/Wnd.h"

namespace {

// The editing view as the dialogs see it.
class CViewDesignPropertyLink : public IDesignPropertyView {
public:
    explicit CViewDesignPropertyLink(CHoopdeskView& view) : m_View(view) {}

    int GetSelectedCount() const override { return m_View.GetSelectionCount(); }
    int GetUnit() const override { return m_View.GetUnit(); }
    // The first two arguments choose which marks to change and show is the value they get. A kind
    // that is not chosen keeps its present state.
    void SetPositionMarks(BOOL customPage, BOOL multiPosition, BOOL show) override {
        if (customPage)
            m_View.m_bShowPartialHoops = show;
        if (multiPosition)
            m_View.m_bShowHoopPositions = show;
    }
    void MarkPictureStale() override { m_View.MarkPictureStale(); }
    void RepaintNow() override {
        m_View.MarkPictureStale();
        m_View.InvalidateViewRect(FALSE, nullptr);
        // UpdateWindow paints at once instead of waiting for the message loop, so the change shows
        // while the dialog is still open. It needs the invalidation above to have something to
        // paint.
        if (m_View.GetSafeHwnd())
            m_View.UpdateWindow();
    }

private:
    CHoopdeskView& m_View;
};

CHoopdeskView* ViewDesignPropertyView() {
    auto* app = dynamic_cast<CHoopdeskApp*>(AfxGetApp());
    return app ? dynamic_cast<CHoopdeskView*>(app->GetEditingView()) : nullptr;
}

} // namespace

void RunViewDesignPropertyDialog() {
    CHoopdeskView* view = ViewDesignPropertyView();
    CHoopdeskDoc* document = view ? view->GetHoopdeskDoc() : nullptr;
    if (!document)
        return;
    // Declared before the dialog and so destroyed after it, which keeps the pointer given to the
    // dialog valid.
    CViewDesignPropertyLink link(*view);
    CDesignPropertyDlg dialog(document, &link, AfxGetMainWnd());
    dialog.DoModal();
}

void RunViewDividedDesignDialog(int firstPart, int partCount) {
    CHoopdeskView* view = ViewDesignPropertyView();
    CHoopdeskDoc* document = view ? view->GetHoopdeskDoc() : nullptr;
    if (!document)
        return;
    CViewDesignPropertyLink link(*view);
    CDesignPropertyDlg2 dialog(document, &link, AfxGetMainWnd());
    // The dialog counts positions from 1: firstPart 1 is position 1 here and index 0 in the
    // document.
    dialog.m_nPositionCount = partCount;
    dialog.m_nCurrentPosition = firstPart;
    // The document's position index is 0-based and shared with the view, which marks it.
    document->m_nCurrentPart = firstPart - 1;
    dialog.DoModal();
}
