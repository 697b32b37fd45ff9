#include "platform/ui/docking/internal/LayoutRecord.h"

#include <algorithm>
#include <charconv>

namespace LayoutRecord {

namespace {

constexpr int kVersion = 1;
// More panes than any frame has: a longer list is not ours.
constexpr size_t kMaxPanes = 256;
constexpr int kMaxOrder = 999;
constexpr int kMaxExtent = 32767;
constexpr int kMaxCoordinate = 32767;

// The decimal numbers of the text, separated by single spaces; nothing when it is not that.
std::optional<std::vector<long long>> Numbers(std::string_view text, size_t most) {
    std::vector<long long> numbers;
    size_t at = 0;
    while (at <= text.size()) {
        if (numbers.size() == most)
            return std::nullopt;
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        // from_chars alone would take "+5" no, but "-" alone, "--5" and leading zeros are ours to refuse.
        if (word.empty() || word.size() > 7 || (word.size() > 1 && word[0] == '0') || word == "-" ||
            (word[0] == '-' && word.size() > 1 && word[1] == '0'))
            return std::nullopt;
        long long value = 0;
        const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (ec != std::errc() || ptr != word.data() + word.size())
            return std::nullopt;
        numbers.push_back(value);
        at = end + 1;
    }
    return numbers;
}

bool IsEdge(long long edge) {
    return edge == 0x1000 || edge == 0x2000 || edge == 0x4000 || edge == 0x8000;
}

bool InRange(long long value, long long low, long long high) {
    return value >= low && value <= high;
}

} // namespace

std::string Format(const Place& p) {
    std::string text;
    for (long long value : {(long long)p.where, (long long)p.edge, (long long)p.order, (long long)p.extent,
                            (long long)p.left, (long long)p.top, (long long)p.right, (long long)p.bottom,
                            (long long)p.group, (long long)p.tab, (long long)(p.front ? 1 : 0)}) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(value);
    }
    return text;
}

std::optional<Place> Parse(std::string_view text) {
    const auto n = Numbers(text, 11);
    if (!n || n->size() != 11)
        return std::nullopt;
    const std::vector<long long>& v = *n;
    if (!InRange(v[0], 0, 3) || !InRange(v[2], 0, kMaxOrder) || !InRange(v[3], 0, kMaxExtent) ||
        !InRange(v[8], 0, 0xFFFF) || !InRange(v[9], 0, kMaxOrder) || !InRange(v[10], 0, 1))
        return std::nullopt;
    for (size_t i = 4; i < 8; ++i)
        if (!InRange(v[i], -kMaxCoordinate, kMaxCoordinate))
            return std::nullopt;
    Place p;
    p.where = Where(v[0]);
    // A pane at an edge names it; one that floats or was never placed may keep its last edge.
    if (!(IsEdge(v[1]) || (v[1] == 0 && (p.where == Where::Floating || p.where == Where::Unplaced))))
        return std::nullopt;
    if (v[6] < v[4] || v[7] < v[5])
        return std::nullopt;
    p.edge = DWORD(v[1]);
    p.order = int(v[2]);
    p.extent = int(v[3]);
    p.left = int(v[4]);
    p.top = int(v[5]);
    p.right = int(v[6]);
    p.bottom = int(v[7]);
    p.group = UINT(v[8]);
    p.tab = int(v[9]);
    p.front = v[10] == 1;
    return p;
}

std::string FormatPanes(const std::vector<UINT>& ids) {
    std::string text = std::to_string(kVersion);
    for (UINT id : ids)
        text += ' ' + std::to_string(id);
    return text;
}

std::optional<std::vector<UINT>> ParsePanes(std::string_view text) {
    const auto n = Numbers(text, kMaxPanes + 1);
    if (!n || n->empty() || n->front() != kVersion)
        return std::nullopt;
    std::vector<UINT> ids;
    for (size_t i = 1; i < n->size(); ++i) {
        const long long id = (*n)[i];
        if (!InRange(id, 1, 0xFFFF) || std::find(ids.begin(), ids.end(), UINT(id)) != ids.end())
            return std::nullopt;
        ids.push_back(UINT(id));
    }
    return ids;
}

} // namespace LayoutRecord
