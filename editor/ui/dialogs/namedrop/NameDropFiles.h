// The name drop's file rules: the extension rule of chosen paths, the numbered names of the
// designs written out, and the name lists as CSV text (one line per row, one quoted field per
// text, in the program's code page).
#pragma once

#include "platform/core/strings/String.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace namedrop {

constexpr int kMaxNames = 500;
// The largest name list read: far above 500 rows of names, as bounded as the other text files.
constexpr std::size_t kMaxCsvBytes = std::size_t(8) << 20;

// A name as the grid and the editor show it (the program's code page), and back.
CString CellText(const std::u16string& name);
std::u16string NameOf(const CString& text);

// Checks and completes a path for ".csv" (csv) or ".pes": a path longer than 259 characters
// fails; an ending extension (any case) is taken off; what is left may hold 255 (".csv") or 254
// (".pes") characters; then the extension is appended. Applying it twice changes nothing more.
BOOL NormalizeExtension(BOOL csv, CString& path);

// The base without the ".pes" (in any case) that ends its file name, then row + 1 with at least
// three digits, then ".pes": ("Party.pes", 0) gives "Party001.pes"; a ".pes" inside a folder's
// name stays.
CString MakeNumberedName(const CString& base, int row);

// The folder part of a path, up to and including its last separator ('/' or '\', found as
// CString::ReverseFind finds them, never inside a double-byte character); empty when there is none.
CString FolderOf(const CString& path);

// Rows 0 .. rows - 1 of the columns (one name list per text; a list shorter than rows gives empty
// names): each name in double quotes with its quotes doubled, fields separated by commas, lines
// ending in CR LF. Names that the code page cannot write take '?' for the character.
std::string WriteNameCsv(const std::vector<std::vector<std::u16string>>& columns, int rows);

// The rows of CSV text for texts columns: a quoted field ends at a quote followed by a comma or
// by the line's end, two quotes inside stand for one; another field runs to the next comma;
// missing fields are empty names, extra fields are ignored; an empty line is a row of empty
// names. At most kMaxNames rows are taken; overflow tells whether the text held more. A quote
// that closes a field but is followed by something else is kept, and a field whose closing
// quote is missing runs to the end of its line: a damaged line never disturbs the others.
struct NameCsvRows {
    std::vector<std::vector<std::u16string>> rows; // rows[r][k]: text k's name in row r
    bool overflow = false;
};
NameCsvRows ReadNameCsv(std::string_view bytes, int columns);

} // namespace namedrop
