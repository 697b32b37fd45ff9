// Colours, rectangles and lists of integers kept as texts in the profile ("%d,%d,%d" and
// "%d,%d,%d,%d"). The profile is outside input: every number is read with the bounded
// conversion (taken to the nearer limit of an int), and a field that holds no number gives the
// default.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <cstddef>
#include <string_view>

class IPartsHost;

// Skips `skip` comma-separated fields of text, then reads up to `count` integers into values (an
// empty field and one without digits give 0, as do the values the text does not supply). Returns
// the position just after the comma that ended the last field read, or the text's end.
size_t ParseCommaInts(std::string_view text, int* values, int skip, int count);
// As ParseCommaInts from the start, but FALSE when a field read is neither empty nor a number.
BOOL ParseCommaIntsStrict(std::string_view text, int* values, int count);

// red + 256 green + 65536 blue of the first three fields (not clamped); the default when the
// value is empty, missing or malformed.
COLORREF ReadProfileColor(IPartsHost& host, LPCTSTR section, LPCTSTR key, COLORREF defaultValue);
void WriteProfileColor(IPartsHost& host, LPCTSTR section, LPCTSTR key, COLORREF color);
// FALSE, and the rectangle unchanged, when the value is empty, missing or malformed.
BOOL ReadProfileRect(IPartsHost& host, LPCTSTR section, LPCTSTR key, RECT& rect);
BOOL WriteProfileRect(IPartsHost& host, LPCTSTR section, LPCTSTR key, const RECT& rect);
