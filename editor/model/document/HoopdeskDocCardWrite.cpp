// The document's write-to-card command: the command itself, with its messages and dialogs, is the
// window side's; the document hands its face for cards to it through its services.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/document/DocumentCardWrite.h"

#include "platform/framework/CmdUI.h"

void CHoopdeskDoc::OnWriteToCard() {
    CDocumentCardWrite face(*this);
    if (DocServices().RunWriteToCard(face))
        m_bCardWritten = 1;
}

void CHoopdeskDoc::OnUpdateWriteToCard(CCmdUI* cmdUI) {
    CDocumentCardWrite face(*this);
    cmdUI->Enable(CanWriteToCard(face));
}

BOOL CHoopdeskDoc::WriteToCardWithResult() {
    m_bCardWritten = 0;
    OnWriteToCard();
    return m_bCardWritten ? TRUE : FALSE;
}
