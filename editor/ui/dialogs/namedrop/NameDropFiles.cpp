#include "editor/ui/dialogs/namedrop/NameDropFiles.h"

#include "platform/core/strings/CodePage.h"

#include <algorithm>
#include <cctype>

namespace namedrop {

CString CellText(const std::u16string& name) {
    return CString(CodePage::FromUtf16Lossy(name).c_str());
}

std::u16string NameOf(const CString& text) {
    return CodePage::ToUtf16Lossy(std::string_view(text.GetString(), size_t(text.GetLength())));
}

BOOL NormalizeExtension(BOOL csv, CString& path) {
    if (path.GetLength() > 259)
        return FALSE;
    const CString extension = csv ? ".csv" : ".pes";
    std::string text = path.GetString();
    if (text.size() >= 4) {
        std::string tail = text.substr(text.size() - 4);
        for (char& c : tail)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (tail == extension.GetString())
            text.resize(text.size() - 4);
    }
    if (text.size() > (csv ? 255u : 254u))
        return FALSE;
    path = CString(text.c_str()) + extension;
    return TRUE;
}

CString MakeNumberedName(const CString& base, int row) {
    // Only the file name's own extension goes: a folder called "old.pes.d" stays a folder.
    const int nameStart = FolderOf(base).GetLength();
    CString text = base;
    if (text.GetLength() - nameStart >= 4 && text.Right(4).CompareNoCase(".pes") == 0)
        text = text.Left(text.GetLength() - 4);
    CString name;
    name.Format("%s%03d.pes", text.GetString(), row + 1);
    return name;
}

CString FolderOf(const CString& path) {
    // Split where the code page says a separator stands: the trail byte of a double-byte
    // character may be 0x5C.
    const int at = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return at < 0 ? CString() : path.Left(at + 1);
}

std::string WriteNameCsv(const std::vector<std::vector<std::u16string>>& columns, int rows) {
    std::string out;
    for (int r = 0; r < rows; ++r) {
        for (size_t k = 0; k < columns.size(); ++k) {
            if (k > 0)
                out += ',';
            const std::vector<std::u16string>& names = columns[k];
            const std::string bytes =
                size_t(r) < names.size() ? CodePage::FromUtf16Lossy(names[size_t(r)]) : std::string();
            out += '"';
            for (const char c : bytes) {
                if (c == '"')
                    out += '"';
                out += c;
            }
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}

namespace {

// One field from pos of the line; pos ends after the comma that ended it, or at the line's end.
std::string NameCsvField(std::string_view line, size_t& pos) {
    std::string field;
    auto copyChar = [&](size_t& at) {
        // A two-byte character is copied whole, so its second byte is never read as a delimiter.
        if (CodePage::IsLeadByte(BYTE(line[at])) && at + 1 < line.size())
            field += line[at++];
        field += line[at++];
    };
    if (pos < line.size() && line[pos] == '"') {
        ++pos;
        while (pos < line.size()) {
            if (line[pos] != '"') {
                copyChar(pos);
                continue;
            }
            if (pos + 1 == line.size()) {
                pos = line.size();
                return field;
            }
            if (line[pos + 1] == ',') {
                pos += 2;
                return field;
            }
            if (line[pos + 1] == '"') {
                field += '"';
                pos += 2;
                continue;
            }
            // A quote that closes the field but is not followed by a comma is kept, and the
            // field runs on unquoted to the next comma.
            field += '"';
            ++pos;
            while (pos < line.size() && line[pos] != ',')
                copyChar(pos);
            if (pos < line.size())
                ++pos;
            return field;
        }
        return field;
    }
    while (pos < line.size() && line[pos] != ',')
        copyChar(pos);
    if (pos < line.size())
        ++pos;
    return field;
}

} // namespace

NameCsvRows ReadNameCsv(std::string_view bytes, int columns) {
    NameCsvRows result;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        start = next;
        if (int(result.rows.size()) >= kMaxNames) {
            result.overflow = true;
            break;
        }
        std::vector<std::u16string> row(size_t(std::max(columns, 0)));
        size_t pos = 0;
        for (int k = 0; k < columns && pos < line.size(); ++k)
            row[size_t(k)] = CodePage::ToUtf16Lossy(NameCsvField(line, pos));
        result.rows.push_back(std::move(row));
    }
    return result;
}

} // namespace namedrop
