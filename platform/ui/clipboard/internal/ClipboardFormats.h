// Registered clipboard formats: the process's numbers for names, and the one rule that turns a
// name into the type that carries the format between programs. Internal.
#pragma once

#include "platform/core/strings/String.h"

#include <QString>

#include <optional>

namespace ClipboardFormats {

constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;
constexpr int kLongestName = 255;

// The number of the name (the same for the same name in any case); 0 for an empty or too long
// name, or when every number is taken.
UINT Register(const CString& name);
// The name a registered format was registered with; none for any other number.
std::optional<CString> Name(UINT format);

// The type of our own that carries the registered format's data between programs. Names compare
// without case, so the type is made from the name in small letters, its UTF-8 bytes outside
// [a-z0-9.-] written as %XX: "Hoopdesk Version 9.2" travels as
// "application/x-embroidery-suite-hoopdesk%20version%209.2".
QString MimeTypeOf(const CString& name);
// The format a type of ours stands for, registered here when it was not yet (another program of
// the suite offers it); 0 for any other type.
UINT FormatOfMimeType(const QString& mimeType);

} // namespace ClipboardFormats
