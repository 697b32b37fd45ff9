// The text form of the chart files: lines of comma-separated fields. A comma, a percent sign or a
// line break inside a field is written as %2C, %25, %0D or %0A, so a user's text can never shift
// the fields after it; a reader decodes only those four, and files without them read as before.
#pragma once

#include "platform/core/strings/String.h"

#include <string_view>
#include <vector>

namespace ChartText {

// Walks the lines of a text; a CR before the LF is dropped.
class CLineReader {
public:
    explicit CLineReader(std::string_view text) : m_text(text) {}
    // FALSE when the text is used up.
    bool Next(std::string_view& line);

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

// The decoded fields of a line. Reading a field past the end gives an empty text, as a line that
// uses fewer fields leaves the rest empty.
class CFields {
public:
    explicit CFields(std::string_view line);
    CString Text(size_t i) const { return i < m_fields.size() ? m_fields[i] : CString(); }
    int Number(size_t i) const;

private:
    std::vector<CString> m_fields;
};

// A field's text as it is written.
CString Encode(const CString& text);

} // namespace ChartText
