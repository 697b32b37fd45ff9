/*
 * Connects the sewing-order pane to the rest of the program in two directions. CFrameFilmHost lets
 * the pane reach the active view, its document, the frame and the profile, while
 * CFilmSewAttrSelection lets sewing-attribute code read and change the parts selected in that
 * pane. Neither class has data members: the frame, view and pane are looked up again on each use,
 * and a failed lookup gives a neutral answer or does nothing. Changes to the design travel as a
 * CAge step, which is filled first and then handed over to the view or the undo manager.
 */
#include "editor/ui/frame/program/SewingOrderParts.h"

#include "editor/model/attrrules/sewing/SewAttrSelection.h"
#include "editor/model/commands/Age.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/print/sewingorder/SelectedAttrs.h"
#include "editor/model/print/sewingorder/SelectedParts.h"
#include "editor/model/commands/UndoManager.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/frame/program/SimulatorPaneParts.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/ui/print/sewingorder/FilmDialog.h"
#include "editor/ui/print/simulator/StitchSimulatorDlg.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/framework/Messages.h"
#include "platform/ui/docking/PaneDialog.h"

namespace {

// The command that ends a stamp mode.
constexpr UINT kEndStampMode = 32914;

class CFrameFilmHost : public IFilmHost {
public:
    CHoopdeskDoc* Document() override {
        CHoopdeskView* view = View();
        return view ? view->GetHoopdeskDoc() : nullptr;
    }
    BOOL IsBusy() override {
        CHoopdeskView* view = View();
        return view && view->IsDrawingInProgress();
    }
    BOOL HasMainWindow() override { return Frame() != nullptr; }
    int GetDisplayMode() override {
        CHoopdeskView* view = View();
        // Mode 1 is the answer when there is no view to ask.
        return view ? view->GetDisplayMode() : 1;
    }
    BOOL IsDrawingInProgress() override {
        CHoopdeskView* view = View();
        return view && view->IsDrawingInProgress();
    }
    // True while the simulator is active or the view has a text input open. FrameSimulatorPane
    // gives null until the pane's window exists, so a simulator that was never opened does not
    // count.
    BOOL ExcludesStrip() override {
        CHoopdeskView* view = View();
        CStitchSimulatorDlg* simulator = FrameSimulatorPane();
        return (simulator && simulator->IsActive()) || (view && view->IsTextInputOpen());
    }
    void ClearViewSelection() override {
        CHoopdeskView* view = View();
        if (!view)
            return;
        view->ClearSelection();
        // SendMessage returns after the command has been handled, so the stamp mode is dealt with
        // before the view is invalidated below.
        if (CMainFrame* frame = Frame())
            frame->SendMessage(WM_COMMAND, kEndStampMode);
        view->InvalidateViewRect(FALSE, nullptr);
    }
    // Adds to whatever is selected already, so a caller that wants to replace the selection runs
    // ClearViewSelection first. Linked objects are brought in by one call after the loop, when all
    // the given objects are in the selection.
    void AddToViewSelection(const std::vector<CEmbObj*>& objects) override {
        CHoopdeskView* view = View();
        if (!view)
            return;
        for (CEmbObj* object : objects)
            view->AddToSelection(object, FALSE);
        view->SelectLinkedObjects(TRUE);
    }
    void FinishViewSelection() override {
        // The tool change needs just the frame, so it happens even when the active view is not an
        // editing view.
        if (CMainFrame* frame = Frame())
            frame->OnBackToSelect();
        CHoopdeskView* view = View();
        if (!view)
            return;
        // Groups are completed before the frame is told of the change at the end, so the frame's
        // reaction sees the whole selection and not a part of a group.
        view->ExpandSelectionToGroups();
        view->SetFocus();
        view->InvalidateViewRect(FALSE, nullptr);
        if (CMainFrame* frame = Frame())
            frame->OnSelectionChanged();
    }
    void StartPartHighlight(const std::vector<const CObject*>& items) override {
        if (CHoopdeskView* view = View())
            view->StartPartHighlight(ListOf(items));
    }
    void InvalidateHighlightedParts(const std::vector<const CObject*>& items) override {
        if (CHoopdeskView* view = View())
            view->InvalidateHighlightedParts(ListOf(items));
    }
    BOOL IsHighlightTimerRunning() override {
        CHoopdeskView* view = View();
        return view && view->IsHighlightTimerRunning();
    }
    BOOL StartHighlightTimer(int interval) override {
        CHoopdeskView* view = View();
        // The timer id is 1, and SetTimer hands back that id on success, so any other result
        // counts as failure. A view without a window is turned away before a timer is asked for.
        if (!view || !view->GetSafeHwnd() || view->SetTimer(1, UINT(interval)) != 1)
            return FALSE;
        // The first highlight is drawn at once instead of after the first interval. The flag is
        // set on this success path alone, so a failed start leaves it unchanged.
        view->DrawPartHighlight();
        view->m_bHighlightTimer = TRUE;
        return TRUE;
    }
    void StopHighlightTimer() override {
        if (CHoopdeskView* view = View())
            view->StopHighlightTimer();
    }
    int GetHighlightInterval() override {
        CHoopdeskView* view = View();
        // Without a view the interval is 1000, which is one second in the milliseconds that
        // SetTimer takes.
        return view ? view->GetHighlightInterval() : 1000;
    }
    void InvalidateView(BOOL referenceWindow) override {
        if (CHoopdeskView* view = View())
            view->InvalidateViewRect(referenceWindow, nullptr);
    }
    void InvalidateDesignRects(const std::vector<CRect>& rects) override {
        CHoopdeskView* view = View();
        if (!view)
            return;
        // Each rectangle is taken by value because LogicalToDeviceRect converts it in place; the
        // caller's list keeps its design coordinates.
        for (CRect rect : rects) {
            view->LogicalToDeviceRect(rect);
            view->InvalidateViewRect(TRUE, &rect);
        }
        view->MarkPictureStale();
    }
    // The view stores the bare pointer and takes no ownership. The list must therefore stay alive
    // until this is called again with another list or with null, which also turns the override
    // flag off.
    void SetOrderOverride(CSewOrderList* order) override {
        if (CHoopdeskView* view = View()) {
            view->m_bUseFilmOrder = order != nullptr;
            view->m_pFilmOrderList = order;
        }
    }
    void OptimizeEntryExitPoints(CAge& step) override {
        if (CHoopdeskView* view = View())
            view->OptimizeEntryExitPoints(&step);
    }
    // Takes ownership of the step. A null or empty step, or a missing view or document, ends the
    // call with nothing recorded and the step destroyed. With rebuild the view's own PushEditStep
    // does the work; without it the step goes straight to the document's undo manager.
    void PushStep(std::unique_ptr<CAge> step, BOOL optimise, BOOL rebuild) override {
        CHoopdeskView* view = View();
        CHoopdeskDoc* document = view ? view->GetHoopdeskDoc() : nullptr;
        if (!view || !document || !step || step->IsEmpty())
            return;
        if (rebuild) {
            view->PushEditStep(std::move(step), optimise, FALSE, TRUE);
        } else {
            // The window already shows the step's result: no rebuild.
            if (optimise)
                view->OptimizeEntryExitPoints(step.get());
            // Optimising and clearing the marks both need the step, so they come before the
            // std::move below, after which the pointer is empty.
            CUndoManager::ClearMovedMarks(*step);
            document->m_UndoManager.PushAction(std::move(step), *document, TRUE, TRUE);
        }
        // Both branches end here: the stored picture is marked stale before the repaint is
        // requested, so the paint does not rely on the old picture.
        view->MarkPictureStale();
        view->InvalidateViewRect(FALSE, nullptr);
    }
    void FocusView() override {
        if (CHoopdeskView* view = View())
            view->SetFocus();
    }
    // The frame's ribbon and rulers, and the colour and sewing-attribute panes, follow the parts.
    void OnSelectionChanged() override {
        CMainFrame* frame = Frame();
        if (!frame)
            return;
        frame->OnSelectionChanged();
        frame->RefreshPanes(3, TRUE, TRUE);
    }
    void SetStatusText(const CString& text) override {
        if (CMainFrame* frame = Frame())
            frame->SetStatusText(text.GetString());
    }
    void ShowColorPane() override {
        CMainFrame* frame = Frame();
        CPaneDialog* pane = frame ? frame->GetColorPane() : nullptr;
        if (!pane || !pane->GetSafeHwnd())
            return;
        pane->ShowPane(TRUE, FALSE, TRUE);
        pane->SetFocus();
    }
    // The pointer refers to the application's own data, so the caller must not delete it. It is
    // null when there is no application object.
    const CColData* GetColData() override {
        CHoopdeskApp* app = App();
        return app ? &app->GetColData() : nullptr;
    }
    // The default serves twice: for a key that is absent from the profile and for a missing
    // application object.
    int GetProfileInt(LPCTSTR key, int defaultValue) override {
        CWinApp* app = AfxGetApp();
        return app ? int(app->GetProfileInt("Hoopdesk", key, defaultValue)) : defaultValue;
    }
    void WriteProfileInt(LPCTSTR key, int value) override {
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileInt("Hoopdesk", key, value);
    }
    void WriteProfileString(LPCTSTR key, const CString& value) override {
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileString("Hoopdesk", key, value);
    }

private:
    // CObList holds non-const pointers, hence the const_cast. The list borrows the objects and
    // keeps the order of the vector.
    static CObList ListOf(const std::vector<const CObject*>& items) {
        CObList list;
        for (const CObject* item : items)
            list.AddTail(const_cast<CObject*>(item));
        return list;
    }
    static CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
    static CHoopdeskApp* App() { return dynamic_cast<CHoopdeskApp*>(AfxGetApp()); }
    static CHoopdeskView* View() {
        CMainFrame* frame = Frame();
        return frame ? dynamic_cast<CHoopdeskView*>(frame->GetActiveView()) : nullptr;
    }
};

// The sewing-attribute pane's seam onto the parts selected in the sewing-order pane: it reads and
// writes the objects of the selected records that are present and sewn, a text letter by letter.
class CFilmSewAttrSelection : public ISewAttrSelection {
public:
    // One usable record is enough. A selection whose records all fail Taken counts as no
    // selection.
    BOOL HasSelection() override {
        for (const SewOrderData* entry : Records())
            if (Taken(*entry))
                return TRUE;
        return FALSE;
    }
    void GetSelectedObjects(std::vector<SewAttrObjectKinds>&) override {}
    BOOL IsLayoutCopyShown() override { return FALSE; }
    int GetSelectedPartMask() override {
        CFilmDialog* pane = FrameSewingOrderPane();
        return pane ? pane->GetSelectedPartMask(FALSE) : 0;
    }
    // The pane's flag has the opposite sense to this one, so line is negated: a query with line
    // TRUE reaches the pane as FALSE. A null kind gives FALSE before the pane is asked.
    BOOL GetCommonSewKind(BOOL line, int* kind) override {
        CFilmDialog* pane = FrameSewingOrderPane();
        return pane && kind ? pane->GetCommonSewKind(!line, *kind) : FALSE;
    }
    // From the selection's tail, as the view reads its own.
    BOOL GetSelectionPathRegionColor(int* color) override {
        bool first = true;
        const SewOrderSelection records = Records();
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            auto* path = Taken(**it) ? dynamic_cast<CEmbPath*>((*it)->element->m_pObject) : nullptr;
            if (!path)
                continue;
            const int colour = int(path->GetRegionColor());
            if (first && color)
                *color = colour;
            else if (color && *color != colour)
                return FALSE;
            first = false;
        }
        return TRUE;
    }
    void GetSelectionPathSewAttrs(SewAttrPathCommon& common) override {
        bool first = true;
        const SewOrderSelection records = Records();
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (auto* path = Taken(**it) ? dynamic_cast<CEmbPath*>((*it)->element->m_pObject) : nullptr) {
                AddToCommon(common, path->GetAttributes(), first);
                // Cleared only after a path was really added. Records of other kinds passed on the
                // way do not use up the flag, so the first path still starts the common values.
                // The punch and text versions below work the same way.
                first = false;
            }
    }
    void GetSelectionPunchSewAttrs(SewAttrPunchCommon& common) override {
        bool first = true;
        const SewOrderSelection records = Records();
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (auto* punch = Taken(**it) ? dynamic_cast<CEmbPunch*>((*it)->element->m_pObject) : nullptr) {
                AddToCommon(common, punch->GetAttributes(), first);
                first = false;
            }
    }
    void GetSelectionTextSewAttrs(SewAttrTextCommon& common) override {
        bool first = true;
        const SewOrderSelection records = Records();
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (auto* text = Taken(**it) ? dynamic_cast<CEmbText*>((*it)->element->m_pObject) : nullptr) {
                // A record stands for one part of a text, so just the letter it belongs to is
                // added and not the whole text.
                CHoopdeskView::AddLettersToCommon(*text, LetterOf(**it), common, first);
                first = false;
            }
    }
    BOOL HasDirectionPointLimitOutline() override { return HasRegionPointLimitOutline(Records()); }
    void ApplySewAttrsToPaths(const SewAttrPathPairs& pairs) override {
        // The lambda only fills the step; Apply supplies the document's object list and the
        // selected records, and pushes the step afterwards.
        Apply([&](CHoopdeskView&, CAge& step, CObList& objects, const SewOrderSelection& records) {
            AppendPathSewAttrCommands(records, pairs, step, objects);
        });
    }
    void ApplySewAttrsToPunch(const SewAttrPunchPairs& pairs) override {
        Apply([&](CHoopdeskView&, CAge& step, CObList& objects, const SewOrderSelection& records) {
            AppendPunchSewAttrCommands(records, pairs, step, objects);
        });
    }
    void ApplySewAttrsToTexts(const SewAttrTextPairs& pairs) override {
        // Each usable text record yields a command for its own letter, and they all go into the
        // same step. Several selected letters of one text are therefore undone together.
        Apply([&](CHoopdeskView& view, CAge& step, CObList&, const SewOrderSelection& records) {
            for (const SewOrderData* entry : records)
                if (auto* text = Taken(*entry) ? dynamic_cast<CEmbText*>(entry->element->m_pObject) : nullptr)
                    view.RunEditCommand(step, CHoopdeskView::MakeLettersSewAttrCommand(text, LetterOf(*entry), pairs));
        });
    }
    CRect GetSelectionDeviceRect() override { return CRect(0, 0, 0, 0); }
    void AfterApply() override {
        if (CFilmDialog* pane = FrameSewingOrderPane()) {
            pane->InvalidateSelectedParts();
            pane->RepaintFrames();
        }
    }

private:
    // The pane's selection is used only while EntriesLive holds; otherwise an empty selection is
    // returned, so the callers' loops simply do not run.
    static SewOrderSelection Records() {
        CFilmDialog* pane = FrameSewingOrderPane();
        return pane && pane->EntriesLive() ? pane->Selection() : SewOrderSelection();
    }
    // The tests run from left to right, so the element is known to be non-null before its object
    // and presence are read. The callers' casts of m_pObject depend on this check having passed.
    static bool Taken(const SewOrderData& entry) {
        return entry.element && entry.element->m_pObject && entry.element->IsPresent();
    }
    static CDWordArray LetterOf(const SewOrderData& entry) {
        CDWordArray letters;
        // Two successive part numbers share a letter, and integer division gives its index: parts
        // 4 and 5 both yield letter 2, and parts 0 and 1 yield letter 0.
        letters.Add(DWORD(entry.element->m_nPart / 2));
        return letters;
    }
    // One step over the selected records in their order, each command done at once.
    template <class Build> static void Apply(Build build) {
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        auto* view = frame ? dynamic_cast<CHoopdeskView*>(frame->GetActiveView()) : nullptr;
        CHoopdeskDoc* document = view ? view->GetHoopdeskDoc() : nullptr;
        if (!document)
            return;
        auto step = std::make_unique<CAge>();
        // The records are fetched once, and this temporary lives until build returns, so the
        // reference passed to the lambda stays valid throughout.
        build(*view, *step, document->m_ObjList, Records());
        // The step is pushed after build has finished, so one undo takes back the change to all
        // the records.
        view->PushEditStep(std::move(step), TRUE, FALSE, TRUE);
    }
};

} // namespace

// The object has no state and finds the pane on each call, so it may be made before the pane
// exists and kept after it has gone.
std::shared_ptr<ISewAttrSelection> MakeSewingOrderSewAttrSelection() {
    return std::make_shared<CFilmSewAttrSelection>();
}

// The pane receives the host through a unique_ptr and so becomes its owner.
std::unique_ptr<CDockablePane> MakeProgramSewingOrderPane() {
    return std::make_unique<CFilmDialog>(std::make_unique<CFrameFilmHost>());
}

// The handle test matters because the pane object can exist without a window; callers then get
// null and treat it as no pane.
CFilmDialog* FrameSewingOrderPane() {
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CDockablePane* pane = frame ? frame->GetSewingOrderWindow() : nullptr;
    return pane && pane->GetSafeHwnd() ? dynamic_cast<CFilmDialog*>(pane) : nullptr;
}
