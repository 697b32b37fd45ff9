/*
 * Looks up command ids in a fixed table that pairs each with a text naming the handler it waits
 * for; ForCommand gives one entry, Table a view of them all.
 */
#include "patternmaker/frame/WaitingSeams.h"

#include "patternmaker/app/SmithIds.h"

#include "platform/framework/Ids.h"

#include <array>

namespace SmithWaitingSeams {

namespace {

using namespace SmithIds;

// The size must match the rows: with one row fewer, the last entry would have command 0 and a null
// text.
constexpr std::array<CWaitingCommand, 12> kTable{{
    {ID_EDIT_COPY, "CFillsmithView::OnEditCopy (the pattern clipboard)"},
    {ID_EDIT_CUT, "CFillsmithView::OnEditCut (the pattern clipboard)"},
    {ID_EDIT_PASTE, "CFillsmithView::OnEditPaste (the pattern clipboard)"},
    {CmdDuplicate, "CFillsmithView::OnDuplicate"},
    {CmdMirrorTopBottom, "CFillsmithView::OnMirrorTopBottom"},
    {CmdMirrorLeftRight, "CFillsmithView::OnMirrorLeftRight"},
    {CmdOpenTemplate, "CFillsmithView::OnOpenTemplate (the template picture)"},
    {CmdNextTemplateLevel, "CFillsmithView::OnNextTemplateLevel"},
    {CmdTemplateLevel0, "CFillsmithView::OnTemplateLevel"},
    {CmdTemplateLevel0 + 1, "CFillsmithView::OnTemplateLevel"},
    {CmdTemplateLevel0 + 2, "CFillsmithView::OnTemplateLevel"},
    {SliderTemplate, "CFillsmithView::OnTemplateSlider"},
}};

} // namespace

std::span<const CWaitingCommand> Table() {
    return kTable;
}

// Returns nullptr for a command that is not in the table; an entry found lives as long as the
// program.
const CWaitingCommand* ForCommand(UINT command) {
    for (const CWaitingCommand& waiting : kTable)
        if (waiting.command == command)
            return &waiting;
    return nullptr;
}

} // namespace SmithWaitingSeams
