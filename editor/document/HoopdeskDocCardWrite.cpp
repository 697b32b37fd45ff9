// The document's write-to-card command: the command itself works over the document's face for
// cards, which this file hands it.
#include "editor/document/HoopdeskDoc.h"

#include "editor/document/DocumentCardWrite.h"

#include "platform/framework/CmdUI.h"

void CHoopdeskDoc::OnWriteToCard() {
    CDocumentCardWrite face(*this);
    CWriteToCardCommand command(face);
    command.OnWriteToCard();
    if (command.m_bCardWritten)
        m_bCardWritten = 1;
}

void CHoopdeskDoc::OnUpdateWriteToCard(CCmdUI* cmdUI) {
    CDocumentCardWrite face(*this);
    CWriteToCardCommand(face).OnUpdateWriteToCard(cmdUI);
}

BOOL CHoopdeskDoc::WriteToCardWithResult() {
    m_bCardWritten = 0;
    OnWriteToCard();
    return m_bCardWritten ? TRUE : FALSE;
}
