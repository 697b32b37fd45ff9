// Texts laid along outlines: fitting a text to an outline, changing how texts on paths sit on
// them, releasing them, and reading the settings back for the settings dialog. Each edit is one
// undo step.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/NameDropCmds.h"
#include "editor/model/commands/TextFormCmds.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/objects/path/EmbPath.h"

#include <memory>

void CHoopdeskView::FitTextToPath(int alignment, int verticalPosition, int orientation, int reverse) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    // The whole selection is walked: the text and the outline later in sewing order win.
    CEmbNText* text = nullptr;
    CEmbPath* path = nullptr;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        CObject* object = m_SelectList.GetNext(pos);
        if (auto* asText = dynamic_cast<CEmbNText*>(object))
            text = asText;
        else if (auto* asPath = dynamic_cast<CEmbPath*>(object))
            path = asPath;
    }
    if (!text || !path)
        return;
    auto step = std::make_unique<CAge>();
    // A name field that keeps its layout lets go of it first, or the fit would fight the frame.
    if (text->GetFrameMode() && text->IsFrame())
        RunEditCommand(*step, new CNameDropMaintain(text, 0, text->GetFrameVPlacement(), text->GetFrameHPlacement()));
    RunEditCommand(*step, new CFitTextToPathCmd(text, path, alignment, verticalPosition, orientation, reverse,
                                                document->m_ObjList));
    PushEditStep(std::move(step));
}

void CHoopdeskView::FitTextToPathAttr(int alignment, int verticalPosition, int orientation, int reverse) {
    auto step = std::make_unique<CAge>();
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* text = dynamic_cast<CEmbAText*>(m_SelectList.GetNext(pos));
        if (!text)
            continue;
        // The place along the path only means something for the alignment it was set under.
        const float offset = text->GetHAlign() == alignment ? text->GetOffset() : 0.0f;
        RunEditCommand(*step,
                       new CFitTextToPathAttrCmd(text, alignment, verticalPosition, orientation, reverse, offset));
    }
    PushEditStep(std::move(step));
}

void CHoopdeskView::ReleaseTextFromPath() {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    auto step = std::make_unique<CAge>();
    // The commands change the selection list as they swap the texts in: collect first.
    CObList texts;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        if (auto* text = dynamic_cast<CEmbAText*>(m_SelectList.GetNext(pos)))
            texts.AddTail(text);
    for (POSITION pos = texts.GetHeadPosition(); pos;)
        RunEditCommand(*step,
                       new CReleaseTextFromPathCmd(static_cast<CEmbAText*>(texts.GetNext(pos)), document->m_ObjList));
    PushEditStep(std::move(step));
}

void CHoopdeskView::GetPathTextFitAttributes(int* alignment, int* verticalPosition, int* orientation,
                                             int* reverse) const {
    for (POSITION pos = m_SelectList.GetTailPosition(); pos;) {
        const auto* text = dynamic_cast<const CEmbAText*>(m_SelectList.GetPrev(pos));
        if (!text)
            continue;
        if (alignment)
            *alignment = text->GetHAlign();
        if (verticalPosition)
            *verticalPosition = text->GetVAlign();
        if (orientation)
            *orientation = text->GetOrientation();
        if (reverse)
            *reverse = text->IsReverse();
        return;
    }
}
