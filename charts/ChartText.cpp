/*
 * Splits a chart file's text into lines and the lines into decoded fields, and encodes a field for
 * writing. Encoding and decoding share one table of escapes, so the two directions stay in step.
 */
#include "charts/ChartText.h"

#include "charts/ThreadCol.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ChartText {

namespace {

// Characters that would break the line or field structure, and their codes after a '%'.
constexpr std::array<std::pair<char, std::string_view>, 4> Escapes = {{
    {',', "2C"}, {'%', "25"}, {'\r', "0D"}, {'\n', "0A"},
}};

// Folds the case of the first argument alone, so the second must be upper case. The size test
// comes first and keeps the two subscripts in range.
bool SameHex(std::string_view a, std::string_view b) {
    auto upper = [](char c) { return c >= 'a' && c <= 'f' ? char(c - 32) : c; };
    return a.size() == b.size() && upper(a[0]) == b[0] && upper(a[1]) == b[1];
}

CString Decode(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        // Both digits must be there. In "a%2Cb" the escape becomes a comma and reading goes on at
        // 'b'; an unknown code such as "%41" or a lone '%' is kept as it stands. Decoded text
        // isn't looked at again, so "%252C" gives "%2C".
        if (field[i] == '%' && i + 2 < field.size()) {
            const std::string_view code = field.substr(i + 1, 2);
            auto it = std::find_if(Escapes.begin(), Escapes.end(), [&](const auto& e) { return SameHex(code, e.second); });
            if (it != Escapes.end()) {
                out += it->first;
                i += 2;
                continue;
            }
        }
        out += field[i];
    }
    return CString(std::move(out));
}

} // namespace

bool CLineReader::Next(std::string_view& line) {
    if (m_pos >= m_text.size())
        return false;
    size_t end = m_text.find('\n', m_pos);
    if (end == std::string_view::npos)
        end = m_text.size();
    line = m_text.substr(m_pos, end - m_pos);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Stepping past the LF means that a text ending in one yields no extra empty line.
    m_pos = end + 1;
    return true;
}

// Splits before decoding, so an encoded comma can't act as a separator. An empty line gives one
// empty field, and a comma at the end adds an empty one.
CFields::CFields(std::string_view line) {
    size_t start = 0;
    for (;;) {
        size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            m_fields.push_back(Decode(line.substr(start)));
            return;
        }
        m_fields.push_back(Decode(line.substr(start, comma - start)));
        start = comma + 1;
    }
}

int CFields::Number(size_t i) const { return LeadingDecimal(Text(i)); }

CString Encode(const CString& text) {
    std::string out;
    for (char c : text.Std()) {
        auto it = std::find_if(Escapes.begin(), Escapes.end(), [c](const auto& e) { return e.first == c; });
        if (it == Escapes.end()) {
            out += c;
        } else {
            out += '%';
            out += it->second;
        }
    }
    return CString(std::move(out));
}

} // namespace ChartText
