/*
 * Carries the attribute pane's values to the selected outlines and punched objects. TakenObject
 * filters the records for the functions here by presence and class, so a mixed selection is
 * allowed and unsuitable records are passed over. The Append functions run each command before
 * adding it to the caller's step.
 */
#include "editor/model/print/sewingorder/SelectedAttrs.h"

#include "editor/model/commands/AttributeCmds.h"
#include "editor/model/commands/SewAttrCmds.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"

#include <memory>

namespace {

// Null stands for an absent part as well as for an object of another class, so callers need only
// one test.
template <class Object> Object* TakenObject(const SewOrderData& record) {
    if (!record.element || !record.element->m_pObject || !record.element->IsPresent())
        return nullptr;
    return dynamic_cast<Object*>(record.element->m_pObject);
}

void RunAttrCommand(std::unique_ptr<CEditCmd> command, CObList& step, CObList& objects) {
    command->Do(objects);
    step.AddTail(command.release());
}

} // namespace

BOOL HasRegionPointLimitOutline(const SewOrderSelection& selection) {
    for (const SewOrderData* record : selection) {
        auto* path = TakenObject<CEmbPath>(*record);
        // The kind test relies on the numeric order of the region kinds, with REGION_PROG the last
        // one covered. An outline of 1999 points passes, one of 2000 is reported.
        if (path && path->GetRegionKind() <= REGION_PROG && path->GetRegionDirectionType() == 0 &&
            path->GetDoughnutOutlinePointCount() >= 2000)
            return TRUE;
    }
    return FALSE;
}

void AppendPathSewAttrCommands(const SewOrderSelection& selection, const SewAttrPathPairs& pairs, CObList& step,
                               CObList& objects) {
    for (const SewOrderData* record : selection)
        if (auto* path = TakenObject<CEmbPath>(*record)) {
            if (pairs.applyRegionColor)
                RunAttrCommand(std::make_unique<CRegionColorCmd>(path, pairs.regionColor), step, objects);
            // The values go along with their apply flags, and the command is added even if no flag
            // is set.
            RunAttrCommand(std::make_unique<CSewAttrCmd>(path, pairs.values, pairs.apply), step, objects);
        }
}

void AppendPunchSewAttrCommands(const SewOrderSelection& selection, const SewAttrPunchPairs& pairs, CObList& step,
                                CObList& objects) {
    for (const SewOrderData* record : selection)
        if (auto* punch = TakenObject<CEmbPunch>(*record))
            RunAttrCommand(std::make_unique<CPunchAttrCmd>(punch, pairs.values, pairs.apply), step, objects);
}
