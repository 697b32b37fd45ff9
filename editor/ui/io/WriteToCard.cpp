/*
 * Writes the document's design to a machine card, from the user's confirmation to the closing
 * message. The document builds one data block per part, a session checks that the blocks fit, and
 * on a custom page that does not fit the user may choose fewer parts. The session then writes
 * while progress goes to the frame's wait dialog. The blocks own the data throughout, and the
 * design list only points into them.
 */
#include "editor/ui/io/WriteToCard.h"

#include "editor/ui/io/CardMessage.h"
#include "editor/model/services/FrameIds.h"

#include "geometry/EMath.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Ids.h"

#include <algorithm>

namespace {

constexpr UINT WriteCardAskString = 653;
constexpr UINT WriteCardEmptyString = 654;
constexpr UINT WriteCardDoneString = 651;
constexpr int WriteCardSelectedPart = 2;

void SendCardProgress(void* context, int percent) {
    // The context has to be the CardWriteDocument pointer that OnWriteToCard gives to WriteCard,
    // as the cast cannot check it.
    static_cast<CardWriteDocument*>(context)->SendFrameMessage(FrameIds::MsgWaitDialogStep, WPARAM(percent));
}

} // namespace

BOOL CWriteToCardCommand::CanWriteToCard() const { return ::CanWriteToCard(m_document); }

void CWriteToCardCommand::OnUpdateWriteToCard(CCmdUI* cmdUI) const { cmdUI->Enable(CanWriteToCard()); }

BOOL CWriteToCardCommand::WriteToCardWithResult() {
    // OnWriteToCard returns nothing and leaves early on cancel or failure, so the flag is cleared
    // first and becomes TRUE only after a successful write.
    m_bCardWritten = FALSE;
    OnWriteToCard();
    return m_bCardWritten;
}

void CWriteToCardCommand::OnWriteToCard() {
    m_document.StopSimulation();
    if (AfxMessageBox(WriteCardAskString, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    m_document.RepaintMainWindow();

    std::vector<std::unique_ptr<CMExeEmb>> blocks;
    std::vector<WORD> partIndexes;
    if (!m_document.BuildMachineData(CardMachineDataMode, blocks, partIndexes))
        return;
    // One missing block or one without colours stops the whole write. any_of is false for an empty
    // list, hence the separate test for that below.
    const bool colourless = std::any_of(blocks.begin(), blocks.end(),
                                        [](const auto& block) { return !block || block->GetColorCount() == 0; });
    if (blocks.empty() || colourless) {
        AfxMessageBox(WriteCardEmptyString, MB_ICONEXCLAMATION);
        return;
    }
    CardDesigns designs;
    for (const auto& block : blocks)
        designs.push_back(block.get());

    std::unique_ptr<CardWriteSession> session = m_document.MakeSession();
    if (!session) {
        // No writer can be reached in this program: said as the session would say it.
        ShowCardResultMessage(CardResult::NoWriter, 0, FALSE);
        return;
    }
    session->Init(m_document.IsJapanese());
    // Repeats the capacity check for as long as the user answers Retry; success or a choice of
    // parts leads on to writing, and any other answer ends the command.
    for (;;) {
        int result = 0;
        {
            CWaitCursor wait;
            result = session->CheckCardCapacity(designs);
        }
        if (result == CardResult::Success)
            break;
        // On TRUE the list has been narrowed to the chosen parts, still pointing into blocks.
        if (result == CardResult::DoesNotFit && m_document.IsCustomPage()) {
            if (!SelectPartsForCard(partIndexes, designs, blocks))
                return;
            break;
        }
        if (ShowCardResultMessage(result, 0, TRUE) != IDRETRY)
            return;
    }

    m_document.SendFrameMessage(FrameIds::MsgShowWaitDialog, 0);
    int result = 0;
    {
        CWaitCursor wait;
        result = session->WriteCard(designs, &SendCardProgress, &m_document);
    }
    // Hidden before the result is examined, so the wait dialog is gone on success and failure
    // alike when the message box appears.
    m_document.SendFrameMessage(FrameIds::MsgHideWaitDialog, 0);
    if (result != CardResult::Success) {
        ShowCardResultMessage(result, 0, FALSE);
        return;
    }
    AfxMessageBox(WriteCardDoneString, MB_ICONINFORMATION);
    m_bCardWritten = TRUE;
}

BOOL CWriteToCardCommand::SelectPartsForCard(const std::vector<WORD>& partIndexes, CardDesigns& designs,
                                             const std::vector<std::unique_ptr<CMExeEmb>>& blocks) {
    const CardPartGrid grid = m_document.GetPartGrid();
    // The overlap is passed in whole tenths of a millimetre: 1.5 mm becomes 15.
    const int overlapTenths = CEMath::round(grid.overlapMm * 10.0);
    // One state for each cell of the grid: 0 for no data, 1 for a part with data, 2 once chosen.
    // With 3 columns, 2 rows and partIndexes {0, 4} the states start as 1, 0, 0, 0, 1, 0; indexes
    // beyond the grid are ignored.
    std::vector<BYTE> states(std::size_t(std::max(0, grid.columns * grid.rows)), 0);
    for (WORD part : partIndexes)
        if (part < states.size())
            states[part] = 1;
    if (!m_document.SelectParts(grid, overlapTenths, blocks, states))
        return FALSE;
    designs.clear();
    // partIndexes and blocks run in parallel, so in that example a 2 in state 4 selects blocks[1].
    // Designs keep the order of the blocks.
    for (std::size_t i = 0; i < partIndexes.size() && i < blocks.size(); ++i)
        if (partIndexes[i] < states.size() && states[partIndexes[i]] == WriteCardSelectedPart)
            designs.push_back(blocks[i].get());
    // A choice of no part is no choice: nothing is written over the card.
    return designs.empty() ? FALSE : TRUE;
}
