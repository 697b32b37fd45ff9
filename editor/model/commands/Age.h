// CAge: one undo step, the commands of one edit in the order in which they ran. The list never
// deletes what it points to: the undo store deletes the commands of a step it discards, and an
// edit that ends with an empty step deletes the step alone. Some dialogs use it as a plain list
// of commands or objects too.
#pragma once

#include "platform/core/collections/TypedLists.h"

class CAge : public CObList {};
