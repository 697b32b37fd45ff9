// The stitch-to-block command: the selected stitch-data objects read back into punched objects
// that take their places, after the dialog that says how loosely the stitches may be read.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/ui/dialogs/STBParamDlg.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/objects/stitchdata/StitchBlockConverter.h"

#include "makerlibs/blockconv/Blockconv.h"
#include "stitch/model/Sew.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Ids.h"

#include <memory>
#include <vector>

BOOL CStitchBlockConverter::ConvertSelection(CHoopdeskView& view) {
    // Cleared before the dialog opens, so flags of an earlier run are gone even when the user
    // cancels.
    m_StampFlags.clear();
    CSTBParamDlg dialog(&view);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    SStitchToBlockParams params;
    params.nMode = 1;
    // The dialog's values do not map one to one: p2 is fixed at 1.0, so the second dialog value
    // goes to p3 and each later one moves up by one as well.
    params.p1 = dialog.m_dParam1;
    params.p2 = 1.0;
    params.p3 = dialog.m_dParam2;
    params.p4 = dialog.m_dParam3;
    params.p5 = dialog.m_dParam4;
    params.p6 = dialog.m_dParam5;
    return ConvertSelection(view, params);
}

BOOL CStitchBlockConverter::ConvertSelection(CHoopdeskView& view, const SStitchToBlockParams& params) {
    CHoopdeskDoc* document = view.GetHoopdeskDoc();
    if (!document || view.m_SelectList.IsEmpty())
        return FALSE;
    std::vector<CEmbObj*> selected;
    {
        CWaitCursor wait;
        // Built objects stay ours until the design holds them: every way out frees the rest.
        std::vector<std::vector<std::unique_ptr<CEmbPunch>>> built;
        // All or nothing: one object that is not stitch data, or one failed conversion, returns
        // before anything is replaced.
        for (POSITION pos = view.m_SelectList.GetHeadPosition(); pos;) {
            auto* object = static_cast<CEmbObj*>(view.m_SelectList.GetNext(pos));
            auto* stitches = dynamic_cast<CEmbOne*>(object);
            if (!stitches)
                return FALSE;
            selected.push_back(object);
            built.emplace_back();
            if (!ConvertObject(*stitches, params, &built.back()))
                return FALSE;
        }
        // Full size from the start, because pointers keeps the addresses of the elements and a
        // growing vector would move them. Entry i belongs to selected object i.
        std::vector<CObList> lists(built.size());
        CPtrArray pointers;
        for (size_t i = 0; i < built.size(); ++i) {
            for (const auto& punch : built[i])
                lists[i].AddTail(punch.get());
            pointers.Add(&lists[i]);
        }
        view.ReplaceWithBlocks(pointers);
        // Only objects found in the design are released to it; the rest are freed when built goes
        // out of scope at the end of the block.
        for (auto& objects : built)
            for (auto& punch : objects)
                if (document->m_ObjList.Find(punch.get()))
                    (void)punch.release();
        view.InvalidateViewRect(TRUE, nullptr);
        if (view.GetSafeHwnd())
            view.UpdateWindow();
    }
    view.Frame().OnSelectionChanged();
    // The old objects are only looked up by address, not read. One that is still in the design
    // makes the result FALSE although others may have been replaced.
    for (CEmbObj* object : selected)
        if (document->m_ObjList.Find(object))
            return FALSE;
    return TRUE;
}
