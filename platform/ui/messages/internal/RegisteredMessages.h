// The numbers of the messages registered by name (RegisterWindowMessage), and the way back from
// a number to its name, by which a registered message travels to another program. Internal.
#pragma once

#include "platform/core/strings/String.h"

namespace RegisteredMessages {
// The number of the name, registered on first use; 0 for no name.
UINT Register(LPCTSTR name);
// The number of a name registered already; 0 when this program never registered it.
UINT Find(const CString& name);
// The name (case folded) of a registered number; empty when the number is none.
CString NameOf(UINT number);
} // namespace RegisteredMessages
