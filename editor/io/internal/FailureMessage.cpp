/*
 * Shows one fixed message, chosen by number, in a message box.
 */
#include "editor/io/internal/FailureMessage.h"

#include "platform/ui/dialogs/MessageBox.h"

namespace IoMessages {
void ShowCodingFailed() { AfxMessageBox(kCodingFailed); }
} // namespace IoMessages
