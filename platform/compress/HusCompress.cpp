#include "platform/compress/HusBlock.h"
#include "platform/compress/internal/HusStream.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <future>
#include <system_error>
#include <utility>

namespace HusBlock {

using namespace detail;

namespace {

// Matches reach this far back. Stitch bytes repeat over short spans (a fill's rows, a satin's
// pairs); a window of a few rows takes nearly all there is to take and keeps the search short.
constexpr size_t kWindow = size_t(1) << 12;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 16;
// A match this long is taken without looking one byte further for a longer one.
constexpr size_t kGoodMatch = 32;
// A 3-byte match further back costs more bits than its three bytes as they are.
constexpr size_t kFarShortMatch = 1024;
// After n searches in a row that found nothing the parse moves on n >> kSkipStrength bytes at a
// time (at least one): a stream that does not repeat is passed through at little cost.
constexpr int kSkipStrength = 4;

// A symbol and, for a match, the bytes back of its copy (0 for other symbols), in 32 bits: a
// block of them stays small enough to keep in the cache.
class Token {
public:
    Token(int symbol, uint32_t back) : m_bits(uint32_t(symbol) | back << kSymbolBits) {}
    int Symbol() const { return int(m_bits & ((1u << kSymbolBits) - 1)); }
    uint32_t Back() const { return m_bits >> kSymbolBits; }

private:
    static constexpr int kSymbolBits = 9;
    static_assert(kCharSymbols <= 1 << kSymbolBits && kWindow < size_t(1) << (32 - kSymbolBits));
    uint32_t m_bits;
};

struct Match {
    size_t length = 0;
    size_t back = 0;
};

int DistanceSymbol(uint32_t back) {
    const uint32_t offset = back - 1;
    return offset == 0 ? 0 : int(std::bit_width(offset));
}

// Finds earlier occurrences of the bytes at a position through chains of positions that share
// the hash of their first three bytes. Positions are kept as Index: 32 bits halve the head
// table, whose look-ups miss the cache at every byte, for all data below 2 GiB.
template <class Index>
class MatchFinder {
public:
    explicit MatchFinder(std::span<const BYTE> data)
        : m_data(data), m_hashable(data.size() >= kMinMatch ? data.size() - kMinMatch + 1 : 0),
          m_head(size_t(1) << kHashBits, -1), m_previous(kWindow, -1) {
        for (size_t pos = 0; pos < kPrefetchAhead && pos < m_hashable; ++pos)
            m_hashes[pos] = uint16_t(Hash(pos));
    }

    // Every position is inserted once, in order: the head entry of a position a little further
    // on is fetched now, so that its look-up, a cache miss at nearly every byte, has arrived by
    // the time the position is searched. Its hash is kept until then.
    void Insert(size_t pos) {
        if (pos + kPrefetchAhead < m_hashable) {
            const uint32_t ahead = Hash(pos + kPrefetchAhead);
            m_hashes[(pos + kPrefetchAhead) % kHashRing] = uint16_t(ahead);
            __builtin_prefetch(&m_head[ahead]);
        }
        if (pos >= m_hashable)
            return;
        const uint32_t h = m_hashes[pos % kHashRing];
        m_previous[pos % kWindow] = m_head[h];
        m_head[h] = Index(pos);
    }

    // The search at a position and its insert, which follows it with nothing between: the
    // head entry is fetched once for both.
    Match FindAndInsert(size_t pos) {
        if (pos + kMinMatch > m_data.size()) {
            Insert(pos);
            return {};
        }
        if (pos + kPrefetchAhead < m_hashable) {
            const uint32_t ahead = Hash(pos + kPrefetchAhead);
            m_hashes[(pos + kPrefetchAhead) % kHashRing] = uint16_t(ahead);
            __builtin_prefetch(&m_head[ahead]);
        }
        const uint32_t h = m_hashes[pos % kHashRing];
        const Index head = m_head[h];
        // The common case of data that does not repeat: no earlier position in the window.
        const bool none = head < 0 || pos - size_t(head) > kWindow;
        const Match found = none ? Match{} : Search(pos, head);
        m_previous[pos % kWindow] = head;
        m_head[h] = Index(pos);
        return found;
    }

    Match Find(size_t pos) const {
        if (pos + kMinMatch > m_data.size())
            return {};
        return Search(pos, m_head[m_hashes[pos % kHashRing]]);
    }

    // A search at a position out of the insert order, with its hash worked out here: for the
    // positions a parse that skips ahead looks at. A miss is inserted for later searches.
    Match Probe(size_t pos) {
        if (pos + kMinMatch > m_data.size())
            return {};
        const uint32_t h = Hash(pos);
        const Index head = m_head[h];
        if (head >= 0 && pos - size_t(head) <= kWindow) {
            const Match found = Search(pos, head);
            if (found.length > 0)
                return found;
        }
        m_previous[pos % kWindow] = head;
        m_head[h] = Index(pos);
        return {};
    }

    // The positions [from, to) that a match copies. Within a run of one byte (a copy from one
    // byte back) every position has the same bytes and so the same chain: its last few serve
    // as well as all.
    void InsertCopied(size_t from, size_t to, size_t back) {
        if (back == 1 && to - from > 2 * kPrefetchAhead) {
            from = to - kPrefetchAhead;
            Resume(from);
        }
        for (size_t p = from; p < to; ++p)
            Insert(p);
    }

    // Back to inserting every position in order from pos on, after probes that skipped some.
    void Resume(size_t pos) {
        for (size_t p = pos; p < pos + kPrefetchAhead && p < m_hashable; ++p) {
            const uint32_t h = Hash(p);
            m_hashes[p % kHashRing] = uint16_t(h);
            __builtin_prefetch(&m_head[h]);
        }
    }

private:
    static constexpr size_t kPrefetchAhead = 16;
    // Hashes from the position searched to the one fetched ahead.
    static constexpr size_t kHashRing = 32;
    static_assert(kHashRing > kPrefetchAhead + 1);

    // The chain from the candidate on.
    Match Search(size_t pos, int64_t candidate) const {
        Match best;
        const size_t limit = std::min(m_data.size() - pos, size_t(kMaxMatch));
        const BYTE* here = m_data.data() + pos;
        for (int chain = 0; chain < kMaxChain && candidate >= 0; ++chain) {
            const size_t c = size_t(candidate);
            if (pos - c > kWindow)
                break;
            const BYTE* there = m_data.data() + c;
            if (there[best.length] == here[best.length] || best.length == 0) {
                size_t n = 0;
                while (n < limit && there[n] == here[n])
                    ++n;
                if (n > best.length) {
                    best = {n, pos - c};
                    if (n == limit)
                        break;
                }
            }
            const int64_t next = m_previous[c % kWindow];
            // A slot reused by a later position ends the chain.
            if (next >= candidate)
                break;
            candidate = next;
        }
        if (best.length < size_t(kMinMatch) ||
            (best.length == size_t(kMinMatch) && best.back > kFarShortMatch))
            return {};
        return best;
    }

    uint32_t Hash(size_t pos) const {
        uint32_t v;
        if (pos + 4 <= m_data.size()) {
            // One load of four bytes, the fourth shifted out.
            std::memcpy(&v, m_data.data() + pos, sizeof v);
            if constexpr (std::endian::native == std::endian::little)
                v = __builtin_bswap32(v);
            v >>= 8;
        } else {
            v = uint32_t(m_data[pos]) << 16 | uint32_t(m_data[pos + 1]) << 8 | m_data[pos + 2];
        }
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    std::span<const BYTE> m_data;
    size_t m_hashable; // positions with kMinMatch bytes
    std::vector<Index> m_head;
    std::vector<Index> m_previous;
    static_assert(kHashBits <= 16);
    std::array<uint16_t, kHashRing> m_hashes{};
};

void PutSmallNumber(BitWriter& out, int m) {
    if (m < 7) {
        out.Put(uint32_t(m), kSmallNumberBits);
        return;
    }
    out.Put(7, kSmallNumberBits);
    for (int i = 7; i < m; ++i)
        out.Put(1, 1);
    out.Put(0, 1);
}

// One entry of the character table as the code-length table codes it.
struct LengthItem {
    int symbol;
    uint32_t extra;
    int extraBits;
};

std::vector<LengthItem> CodeCharLengths(std::span<const uint8_t> lengths) {
    std::vector<LengthItem> items;
    size_t i = 0;
    while (i < lengths.size()) {
        if (lengths[i] != 0) {
            items.push_back({lengths[i] + kLengthBias, 0, 0});
            ++i;
            continue;
        }
        size_t run = 0;
        while (i + run < lengths.size() && lengths[i + run] == 0)
            ++run;
        i += run;
        while (run > 0) {
            const size_t longest = kLongSkipBase + (size_t(1) << kLongSkipBits) - 1;
            const size_t shortest = kShortSkipBase + (size_t(1) << kShortSkipBits) - 1;
            if (run >= size_t(kLongSkipBase)) {
                const size_t n = std::min(run, longest);
                items.push_back({kSkipLong, uint32_t(n - kLongSkipBase), kLongSkipBits});
                run -= n;
            } else if (run >= size_t(kShortSkipBase)) {
                const size_t n = std::min(run, shortest);
                items.push_back({kSkipShort, uint32_t(n - kShortSkipBase), kShortSkipBits});
                run -= n;
            } else {
                items.push_back({kSkipOne, 0, 0});
                --run;
            }
        }
    }
    return items;
}

// The entries up to the last used one.
size_t UsedCount(std::span<const uint8_t> lengths) {
    size_t n = lengths.size();
    while (n > 0 && lengths[n - 1] == 0)
        --n;
    return n;
}

// A symbol when the counts use at most one, else -1.
int OnlySymbol(std::span<const uint32_t> counts) {
    int only = 0, used = 0;
    for (size_t s = 0; s < counts.size(); ++s)
        if (counts[s] > 0) {
            only = int(s);
            ++used;
        }
    return used <= 1 ? only : -1;
}

void PutCodeLengthTable(BitWriter& out, std::span<const uint8_t> lengths) {
    const size_t count = UsedCount(lengths);
    out.Put(uint32_t(count), kCodeLengthCountBits);
    size_t i = 0;
    while (i < count) {
        if (i == size_t(kLeadingCodeLengths)) {
            // The entry count - 1 is used, so the skip stops short of it.
            size_t k = 0;
            while (k < 3 && lengths[i + k] == 0)
                ++k;
            out.Put(uint32_t(k), kSkipCountBits);
            i += k;
        }
        PutSmallNumber(out, lengths[i++]);
    }
}

void WriteBlock(BitWriter& out, std::span<const Token> tokens) {
    std::array<uint32_t, kCharSymbols> charCounts{};
    std::array<uint32_t, kDistanceSymbols> distanceCounts{};
    {
        // Four counts a symbol, summed after: runs of one symbol then do not wait on the
        // increment before.
        std::array<std::array<uint32_t, kCharSymbols>, 4> partial{};
        // Matches are counted in the same pass: stitch data is mostly literals.
        const auto count = [&](size_t k, Token t) {
            ++partial[k][size_t(t.Symbol())];
            if (t.Back() > 0)
                ++distanceCounts[size_t(DistanceSymbol(t.Back()))];
        };
        const size_t n = tokens.size();
        size_t i = 0;
        for (; i + 4 <= n; i += 4)
            for (size_t k = 0; k < 4; ++k)
                count(k, tokens[i + k]);
        for (; i < n; ++i)
            count(0, tokens[i]);
        for (size_t s = 0; s < size_t(kCharSymbols); ++s)
            charCounts[s] = partial[0][s] + partial[1][s] + partial[2][s] + partial[3][s];
    }
    out.Put(uint32_t(tokens.size()), kBlockCountBits);

    const int onlyChar = OnlySymbol(charCounts);
    std::vector<uint8_t> charLengths;
    if (onlyChar >= 0) {
        // Nothing to code the character lengths with: any constant serves.
        out.Put(0, kCodeLengthCountBits);
        out.Put(0, kCodeLengthCountBits);
        out.Put(0, kCharCountBits);
        out.Put(uint32_t(onlyChar), kCharCountBits);
    } else {
        charLengths = BuildLengths(charCounts, kMaxCodeLength);
        const size_t charCount = UsedCount(charLengths);
        const std::vector<LengthItem> items = CodeCharLengths(std::span(charLengths.data(), charCount));
        std::array<uint32_t, kCodeLengthSymbols> itemCounts{};
        for (const LengthItem& item : items)
            ++itemCounts[size_t(item.symbol)];
        const int onlyItem = OnlySymbol(itemCounts);
        std::vector<uint8_t> itemLengths;
        std::vector<uint16_t> itemCodes;
        if (onlyItem >= 0) {
            out.Put(0, kCodeLengthCountBits);
            out.Put(uint32_t(onlyItem), kCodeLengthCountBits);
            itemLengths.assign(kCodeLengthSymbols, 0);
            itemCodes.assign(kCodeLengthSymbols, 0);
        } else {
            itemLengths = BuildLengths(itemCounts, kMaxSmallNumber);
            itemCodes = CanonicalCodes(itemLengths);
            PutCodeLengthTable(out, itemLengths);
        }
        out.Put(uint32_t(charCount), kCharCountBits);
        for (const LengthItem& item : items) {
            out.Put(itemCodes[size_t(item.symbol)], itemLengths[size_t(item.symbol)]);
            out.Put(item.extra, item.extraBits);
        }
    }

    const int onlyDistance = OnlySymbol(distanceCounts);
    std::vector<uint8_t> distanceLengths;
    if (onlyDistance >= 0) {
        out.Put(0, kDistanceCountBits);
        out.Put(uint32_t(onlyDistance), kDistanceCountBits);
        distanceLengths.assign(kDistanceSymbols, 0);
    } else {
        distanceLengths = BuildLengths(distanceCounts, kMaxSmallNumber);
        const size_t count = UsedCount(distanceLengths);
        out.Put(uint32_t(count), kDistanceCountBits);
        for (size_t d = 0; d < count; ++d)
            PutSmallNumber(out, distanceLengths[d]);
    }

    const std::vector<uint16_t> charCodes =
        charLengths.empty() ? std::vector<uint16_t>(kCharSymbols, 0) : CanonicalCodes(charLengths);
    if (charLengths.empty())
        charLengths.assign(kCharSymbols, 0);
    const std::vector<uint16_t> distanceCodes = CanonicalCodes(distanceLengths);
    // Room for the codes as the counts and lengths give them.
    uint64_t bits = 0;
    for (size_t s = 0; s < size_t(kCharSymbols); ++s)
        bits += uint64_t(charCounts[s]) * charLengths[s];
    for (size_t d = 0; d < size_t(kDistanceSymbols); ++d)
        bits += uint64_t(distanceCounts[d]) * (distanceLengths[d] + (d > 1 ? d - 1 : 0));
    BitWriter::Cursor to = out.Begin(size_t(bits / 8) + 8);
    for (const Token& t : tokens) {
        const uint32_t back = t.Back();
        to.Put(charCodes[size_t(t.Symbol())], charLengths[size_t(t.Symbol())]);
        if (back == 0)
            continue;
        const int d = DistanceSymbol(back);
        to.Put(distanceCodes[size_t(d)], distanceLengths[size_t(d)]);
        if (d > 1)
            to.Put((back - 1) - (uint32_t(1) << (d - 1)), d - 1);
    }
    out.End(to);
}

template <class Index>
std::vector<BYTE> CompressAs(std::span<const BYTE> data) {
    std::vector<BYTE> stream;
    stream.reserve(data.size() / 2 + 64);
    BitWriter out(stream);
    // The block's tokens, counted apart from the list so that adding one is a store.
    std::vector<Token> block(kMaxBlockSymbols, Token(0, 0));
    size_t blockSize = 0;
    auto emit = [&](Token t) {
        block[blockSize++] = t;
        if (blockSize == size_t(kMaxBlockSymbols)) {
            WriteBlock(out, block);
            blockSize = 0;
        }
    };

    MatchFinder<Index> finder(data);
    Match pending; // found at pos while looking one byte ahead
    bool havePending = false;
    size_t pos = 0;
    // Searches in a row that found nothing. Stitch bytes that do not repeat (a random walk's
    // steps) are searched ever more sparsely, as fast LZ compressors do, the bytes between taken
    // as they are; a match brings back the search at every byte.
    size_t misses = 0;
    while (pos < data.size()) {
        if (const size_t step = misses >> kSkipStrength; step > 1 && !havePending) {
            if (finder.Probe(pos).length == 0) {
                const size_t end = std::min(pos + step, data.size());
                for (; pos < end; ++pos)
                    emit(Token(data[pos], 0));
                ++misses;
                continue;
            }
            misses = 0;
            finder.Resume(pos);
        }
        Match m;
        if (havePending) {
            m = pending;
            finder.Insert(pos);
        } else {
            m = finder.FindAndInsert(pos);
        }
        havePending = false;
        if (m.length > 0 && m.length < kGoodMatch && pos + 1 < data.size()) {
            // A longer match one byte on is worth a byte as it is.
            pending = finder.Find(pos + 1);
            if (pending.length > m.length) {
                havePending = true;
                emit(Token(data[pos], 0));
                ++pos;
                continue;
            }
        }
        if (m.length == 0) {
            emit(Token(data[pos], 0));
            ++pos;
            ++misses;
            continue;
        }
        misses = 0;
        emit(Token(int(kMatchBias + m.length), uint32_t(m.back)));
        finder.InsertCopied(pos + 1, pos + m.length, m.back);
        pos += m.length;
    }
    emit(Token(kEndSymbol, 0));
    if (blockSize > 0)
        WriteBlock(out, std::span(block).first(blockSize));
    out.Flush();
    return stream;
}

} // namespace

std::vector<BYTE> Compress(std::span<const BYTE> data) {
    if (data.size() < size_t(INT32_MAX))
        return CompressAs<int32_t>(data);
    return CompressAs<int64_t>(data);
}

std::vector<std::vector<BYTE>> CompressEach(std::span<const std::span<const BYTE>> data) {
    // Below this a thread costs more than it saves.
    constexpr size_t kWorthAThread = size_t(1) << 15;
    std::vector<std::vector<BYTE>> streams(data.size());
    std::vector<std::pair<size_t, std::future<std::vector<BYTE>>>> running;
    for (size_t i = 1; i < data.size(); ++i) {
        if (data[i].size() < kWorthAThread)
            continue;
        try {
            running.emplace_back(i, std::async(std::launch::async, [stream = data[i]] { return Compress(stream); }));
        } catch (const std::system_error&) {
            // No thread to be had: this one is compressed here with the rest.
        }
    }
    for (size_t i = 0; i < data.size(); ++i)
        if (std::none_of(running.begin(), running.end(), [i](const auto& r) { return r.first == i; }))
            streams[i] = Compress(data[i]);
    for (auto& [i, result] : running)
        streams[i] = result.get();
    return streams;
}

} // namespace HusBlock
