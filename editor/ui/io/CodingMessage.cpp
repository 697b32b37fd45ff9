/*
 * Shows the message of a coding status, where message id 0 means that there is nothing to show.
 */
#include "editor/ui/io/CodingMessage.h"

#include "platform/ui/dialogs/MessageBox.h"

BOOL ShowCodingMessage(CodingStatus status) {
    const UINT message = CodingStatusMessage(status);
    if (message == 0)
        return FALSE;
    AfxMessageBox(message);
    return TRUE;
}
