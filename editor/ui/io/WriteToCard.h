// CWriteToCardCommand: the editor's write-to-card command and its update handler. The design is
// turned into machine stitch blocks, one per hoop part, checked against the card in the writer
// (with the part selection when a divided design does not fit) and written with progress. What
// belongs to the document, its views and the frame comes through CardWriteDocument, and the card
// session through CardWriteSession, so that the command runs without either in tests.
#pragma once

#include "editor/model/io/cards/CardWrite.h"

#include "charts/MExeEmb.h"

#include <memory>
#include <vector>

class CCmdUI;

class CWriteToCardCommand {
public:
    static constexpr UINT CommandId = 32779;
    static constexpr int CardMachineDataMode = 100;

    explicit CWriteToCardCommand(CardWriteDocument& document) : m_document(document) {}

    void OnWriteToCard();
    void OnUpdateWriteToCard(CCmdUI* cmdUI) const;
    BOOL CanWriteToCard() const;
    // The chosen parts' blocks replace designs; FALSE when the user cancels.
    BOOL SelectPartsForCard(const std::vector<WORD>& partIndexes, CardDesigns& designs,
                            const std::vector<std::unique_ptr<CMExeEmb>>& blocks);
    // Clears the card-written flag, runs the command and gives the flag.
    BOOL WriteToCardWithResult();

    BOOL m_bCardWritten = FALSE;

private:
    CardWriteDocument& m_document;
};
