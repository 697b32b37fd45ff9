// The select tool's small edits of texts: the rate and the turn of deformed texts and the place
// of texts along their paths, each one undo step.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/commands/TextFormCmds.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"

#include <memory>

// make answers each selected object, head to tail, with a new command or with null to pass it
// over. The commands share one step, which is pushed once after the walk even when no object gave
// a command.
template <class Make> void CHoopdeskView::EditEachSelected(Make make) {
    auto step = std::make_unique<CAge>();
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        if (CEditCmd* command = make(static_cast<CEmbObj*>(m_SelectList.GetNext(pos))))
            RunEditCommand(*step, command);
    PushEditStep(std::move(step));
}

void CHoopdeskView::SetSelectionDeformRate(float rate) {
    EditEachSelected([rate](CEmbObj* object) -> CEditCmd* {
        // Texts that are not deformed fail the cast and are left as they are, so the selection may
        // be mixed.
        auto* text = dynamic_cast<CEmbDText*>(object);
        return text ? new CDeformRateCmd(text, rate) : nullptr;
    });
}

void CHoopdeskView::SetSelectionDeformArcRotation(float angle) {
    EditEachSelected([angle](CEmbObj* object) -> CEditCmd* {
        auto* text = dynamic_cast<CEmbDText*>(object);
        return text ? new CDeformArcRotateCmd(text, angle) : nullptr;
    });
}

void CHoopdeskView::MoveTextAlongPath(float change) {
    EditEachSelected([change](CEmbObj* object) -> CEditCmd* {
        // Only CEmbAText objects get a command here; the same change goes to each of them.
        auto* text = dynamic_cast<CEmbAText*>(object);
        return text ? new CMoveOnPathCmd(text, change) : nullptr;
    });
}
