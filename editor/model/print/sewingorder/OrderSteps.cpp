/*
 * Builds the strip's own edits by running each command on the document's lists first and then
 * handing it to an undo step. A reorder goes through three calls in turn: PreviewOrder collects
 * the elements, BuildOrderChangeStep applies them, and RebindEntries points the records at the
 * document's list again.
 */
#include "editor/model/print/sewingorder/OrderSteps.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/EditDocument.h"
#include "editor/model/commands/SewOrderCmds.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"

std::unique_ptr<CAge> BuildThreadCutStep(const SewOrderSelection& selection, BOOL cut, IEditDocument& document) {
    auto step = std::make_unique<CAge>();
    for (const SewOrderData* record : selection) {
        const CSewOrderElement* element = record->element;
        // The command is given no wanted value, only the object and part, so parts already marked
        // as `cut` asks must be skipped here. Both sides are reduced to true or false first, as a
        // nonzero BOOL need not be 1.
        if (!element || !element->IsPresent() || (element->m_bThreadCut != 0) == (cut != FALSE))
            continue;
        auto command = std::make_unique<CChangeThreadCutCmd>(element->m_pObject, element->m_nPart);
        command->DoOnLists(document);
        step->AddTail(command.release());
    }
    if (step->IsEmpty())
        return nullptr;
    return step;
}

CSewOrderList PreviewOrder(const std::vector<std::unique_ptr<SewOrderData>>& records) {
    CSewOrderList order;
    for (const auto& record : records) {
        if (!record->element)
            continue;
        order.AddTail(*record->element);
        auto* text = dynamic_cast<CEmbText*>(record->element->m_pObject);
        if (text && !dynamic_cast<CEmbSText*>(text))
            text->InvalidateConnectedStitches();
    }
    return order;
}

std::unique_ptr<CAge> BuildOrderChangeStep(const CSewOrderList& preview, IEditDocument& document) {
    auto command = std::make_unique<CSewOrderChangeCmd>(preview, document.GetSewOrderList());
    command->DoOnLists(document);
    auto step = std::make_unique<CAge>();
    step->AddTail(command.release());
    return step;
}

void RebindEntries(CSewOrderList& order, const std::vector<std::unique_ptr<SewOrderData>>& records) {
    POSITION pos = order.GetHeadPosition();
    for (const auto& record : records) {
        // Records and list are walked in step, so they must be in the same order; the walk stops
        // when the list runs out.
        if (!pos)
            break;
        record->element = &order.GetNext(pos);
    }
}
