// The handlers of other topics that the document's message map names. Each is a one-line stand-in
// until its topic lands; a topic deletes its lines here as it implements them.
#include "editor/document/HoopdeskDoc.h"

#include "platform/ui/messages/CmdUI.h"

// clang-format off
void CHoopdeskDoc::OnWriteToCard() {}
void CHoopdeskDoc::OnUpdateWriteToCard(CCmdUI* cmdUI) { cmdUI->Enable(FALSE); }
// clang-format on
