// The file types a design dialog offers: of a resource's list ("description|patterns|...||") the
// patterns of formats that go through a converter stay only while that format's converter is
// linked in, and a type left without patterns goes with them; so the lists offer what can be read
// or written, and grow by themselves as converters are registered. A description that ends in its
// patterns in brackets names those kept.
#pragma once

#include "platform/core/strings/String.h"

#include <vector>

// The offered list in the same form. origin, when given, gets the 1-based index in the full list
// of each offered type, in order.
CString OfferedFileTypes(const CString& filter, std::vector<int>* origin = nullptr);
