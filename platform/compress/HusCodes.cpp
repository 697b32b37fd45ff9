// Canonical prefix codes of HUS blocks: among codes of one length a lower symbol has the lower
// code, and all shorter codes come first.
#include "platform/compress/internal/HusStream.h"

#include <algorithm>
#include <queue>

namespace HusBlock::detail {

bool PrefixDecoder::SetLengths(std::span<const uint8_t> lengths) {
    m_constant = -1;
    m_count.fill(0);
    m_fast.fill(0);
    if (lengths.size() > m_sorted.size())
        return false;
    for (uint8_t len : lengths) {
        if (len > kMaxCodeLength)
            return false;
        ++m_count[len];
    }
    m_count[0] = 0;
    int left = 1;
    for (int len = 1; len <= kMaxCodeLength; ++len) {
        left = (left << 1) - m_count[len];
        if (left < 0)
            return false;
    }
    std::array<uint16_t, kMaxCodeLength + 2> offset{};
    for (int len = 1; len <= kMaxCodeLength; ++len)
        offset[len + 1] = uint16_t(offset[len] + m_count[len]);
    std::array<uint32_t, kMaxCodeLength + 1> next{};
    uint32_t code = 0;
    for (int len = 1; len <= kMaxCodeLength; ++len) {
        code = (code + m_count[len - 1]) << 1;
        next[len] = code;
    }
    for (size_t s = 0; s < lengths.size(); ++s) {
        const int len = lengths[s];
        if (len == 0)
            continue;
        m_sorted[offset[len]++] = uint16_t(s);
        const uint32_t c = next[len]++;
        if (len <= kFastBits) {
            const uint32_t first = c << (kFastBits - len), span = 1u << (kFastBits - len);
            std::fill_n(m_fast.begin() + first, span, uint16_t(s << kLengthShift | len));
        }
    }
    return true;
}

uint32_t PrefixDecoder::DecodeLong(uint32_t v) const {
    uint32_t first = 0; // the first code of the current length
    int index = 0;      // where that length's symbols start in m_sorted
    for (int len = 1; len <= kMaxCodeLength; ++len) {
        const uint32_t code = v >> (kMaxCodeLength - len);
        const uint32_t count = m_count[len];
        if (code < first + count)
            return uint32_t(m_sorted[size_t(index) + (code - first)]) << 8 | uint32_t(len);
        index += int(count);
        first = (first + count) << 1;
    }
    return 0;
}

namespace {

// Depths of the leaves of a code tree built from the weights (all above 0, at least two).
std::vector<int> TreeDepths(const std::vector<uint64_t>& weights) {
    const size_t leaves = weights.size();
    std::vector<int> parent(2 * leaves - 1, -1);
    using Node = std::pair<uint64_t, int>;
    std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
    for (size_t i = 0; i < leaves; ++i)
        queue.push({weights[i], int(i)});
    int nextNode = int(leaves);
    while (queue.size() > 1) {
        const Node a = queue.top();
        queue.pop();
        const Node b = queue.top();
        queue.pop();
        parent[size_t(a.second)] = parent[size_t(b.second)] = nextNode;
        queue.push({a.first + b.first, nextNode++});
    }
    // Parents are made after their children, so depths fill from the root down.
    std::vector<int> depth(parent.size(), 0);
    for (int n = int(parent.size()) - 2; n >= 0; --n)
        depth[size_t(n)] = depth[size_t(parent[size_t(n)])] + 1;
    depth.resize(leaves);
    return depth;
}

} // namespace

std::vector<uint8_t> BuildLengths(std::span<const uint32_t> counts, int maxLength) {
    std::vector<uint8_t> lengths(counts.size(), 0);
    std::vector<int> used;
    std::vector<uint64_t> weights;
    for (size_t s = 0; s < counts.size(); ++s)
        if (counts[s] > 0) {
            used.push_back(int(s));
            weights.push_back(counts[s]);
        }
    if (used.size() == 1)
        lengths[size_t(used[0])] = 1;
    if (used.size() < 2)
        return lengths;
    // Too deep a tree comes from very uneven counts; halving them evens it out.
    for (;;) {
        const std::vector<int> depth = TreeDepths(weights);
        if (*std::max_element(depth.begin(), depth.end()) <= maxLength) {
            for (size_t i = 0; i < used.size(); ++i)
                lengths[size_t(used[i])] = uint8_t(depth[i]);
            return lengths;
        }
        for (uint64_t& w : weights)
            w = (w + 1) / 2;
    }
}

std::vector<uint16_t> CanonicalCodes(std::span<const uint8_t> lengths) {
    std::array<uint32_t, kMaxCodeLength + 1> count{}, next{};
    for (uint8_t len : lengths)
        ++count[len];
    count[0] = 0;
    uint32_t code = 0;
    for (int len = 1; len <= kMaxCodeLength; ++len) {
        code = (code + count[len - 1]) << 1;
        next[len] = code;
    }
    std::vector<uint16_t> codes(lengths.size(), 0);
    for (size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] > 0)
            codes[s] = uint16_t(next[lengths[s]]++);
    return codes;
}

} // namespace HusBlock::detail
