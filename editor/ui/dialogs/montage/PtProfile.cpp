/*
 * Converts between the host's profile texts and integers, colours or rectangles. One field reader
 * serves both parsers: the lenient one takes a bad field as 0, the strict one also reports it. The
 * colour and rectangle readers use the strict form, so one malformed field rejects the whole
 * value.
 */
#include "editor/ui/dialogs/montage/PtProfile.h"

#include "editor/ui/dialogs/montage/PartsHost.h"

#include "platform/core/strings/Numbers.h"

#include <climits>
#include <cstdint>

namespace {

// An empty field counts as blank too, so "1,,3" is well formed and gives 1, 0, 3.
bool IsBlank(std::string_view field) {
    for (char c : field)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

// Reads the fields; malformed counts the fields that were neither blank nor a number.
size_t ReadFields(std::string_view text, int* values, int skip, int count, int* malformed) {
    // With "5,6,7", skip 1 and count 1, pos goes from 0 to 2, the field "6" is read, and 4 is
    // returned.
    size_t pos = 0;
    for (int i = 0; i < skip && pos < text.size(); ++i) {
        const size_t comma = text.find(',', pos);
        pos = comma == std::string_view::npos ? text.size() : comma + 1;
    }
    int read = 0;
    for (; read < count && pos < text.size(); ++read) {
        const size_t comma = text.find(',', pos);
        const size_t end = comma == std::string_view::npos ? text.size() : comma;
        const std::string_view field = text.substr(pos, end - pos);
        values[read] = LeadingIntWithin(field, INT_MIN, INT_MAX, 0);
        // No number at all: LeadingIntWithin hands back its noDigits value, here outside 0..1.
        if (malformed && !IsBlank(field) && LeadingIntWithin(field, 0, 1, 2) == 2)
            ++*malformed;
        pos = comma == std::string_view::npos ? text.size() : comma + 1;
    }
    // Fields the text lacks become 0 without counting as malformed: "10,20" read for three gives
    // 10, 20, 0 and passes the strict parser.
    for (int i = read; i < count; ++i)
        values[i] = 0;
    return pos;
}

} // namespace

size_t ParseCommaInts(std::string_view text, int* values, int skip, int count) {
    return ReadFields(text, values, skip, count, nullptr);
}

// The values are written even when the result is FALSE, so callers parse into a local array and
// look at the result first.
BOOL ParseCommaIntsStrict(std::string_view text, int* values, int count) {
    int malformed = 0;
    ReadFields(text, values, 0, count, &malformed);
    return malformed == 0;
}

COLORREF ReadProfileColor(IPartsHost& host, LPCTSTR section, LPCTSTR key, COLORREF defaultValue) {
    const CString text = host.ReadProfileText(section, key);
    // This test must come before parsing: an empty text would pass the strict parser as three
    // zeros and turn the default into black.
    if (text.IsEmpty())
        return defaultValue;
    int rgb[3];
    if (!ParseCommaIntsStrict(std::string_view(text.GetString(), size_t(text.GetLength())), rgb, 3))
        return defaultValue;
    // Each field may be any int, so the sum is formed in 64 bits and then cut to the low 32.
    // "300,0,0" gives 0x12C, which is red 44 and green 1.
    const int64_t value = int64_t(rgb[0]) + 256 * int64_t(rgb[1]) + 65536 * int64_t(rgb[2]);
    return COLORREF(uint32_t(uint64_t(value)));
}

void WriteProfileColor(IPartsHost& host, LPCTSTR section, LPCTSTR key, COLORREF color) {
    CString text;
    // The top byte of the colour is dropped; 0xC8DCFF is written as "255,220,200".
    text.Format("%d,%d,%d", int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    host.WriteProfileText(section, key, text);
}

BOOL ReadProfileRect(IPartsHost& host, LPCTSTR section, LPCTSTR key, RECT& rect) {
    const CString text = host.ReadProfileText(section, key);
    if (text.IsEmpty())
        return FALSE;
    int v[4];
    if (!ParseCommaIntsStrict(std::string_view(text.GetString(), size_t(text.GetLength())), v, 4))
        return FALSE;
    // Assigned only after all four fields have passed. The edges are taken as they stand, so right
    // may be less than left.
    rect = RECT{v[0], v[1], v[2], v[3]};
    return TRUE;
}

BOOL WriteProfileRect(IPartsHost& host, LPCTSTR section, LPCTSTR key, const RECT& rect) {
    CString text;
    text.Format("%d,%d,%d,%d", int(rect.left), int(rect.top), int(rect.right), int(rect.bottom));
    host.WriteProfileText(section, key, text);
    return TRUE;
}
