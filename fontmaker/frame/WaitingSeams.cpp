/*
 * Pairs command ids with a text naming what each one waits for, in a constant table that callers
 * can list whole or search by command.
 */
#include "fontmaker/frame/WaitingSeams.h"

#include "fontmaker/app/GlyphIds.h"

#include <array>

namespace GlyphWaitingSeams {

namespace {

using namespace GlyphIds;

// The size is written out: a seventh row will not compile until it is raised, and a removed row
// would leave an entry with command 0 and a null text.
constexpr std::array<CWaitingCommand, 6> kTable{{
    // Letters from TrueType faces and the letter dialogs.
    {CmdTemplateFont, "CGlyphwrightView::OnChooseTemplateFont"},
    {CmdConvertTrueType, "CGlyphwrightView::OnConvertTrueTypeLetter"},
    {CmdBrowseLetters, "CGlyphwrightDoc::OnBrowseLetters (the letter browser)"},
    {CmdLetterSet, "CGlyphwrightDoc::OnEditLetterSet (the character map dialog)"},
    {CmdLetterPopup, "CSelLetterDlg (the letter popup)"},
    // Punching letters by hand: the sewing-order dialog.
    {CmdSewingOrder, "CGlyphwrightView::OnSewingOrder"},
}};

} // namespace

std::span<const CWaitingCommand> Table() {
    return kTable;
}

const CWaitingCommand* ForCommand(UINT command) {
    for (const CWaitingCommand& waiting : kTable)
        if (waiting.command == command)
            return &waiting;
    // Null means the command is not in the table, so callers must test before using the result.
    return nullptr;
}

} // namespace GlyphWaitingSeams
