#include "platform/compress/HusBlock.h"
#include "platform/compress/internal/HusStream.h"

#include <algorithm>
#include <cstring>

namespace HusBlock {

using namespace detail;

namespace {

// A small number: 3 bits, and when they are 7 one more for every 1 bit before a 0 bit. -1 beyond
// the largest allowed.
int ReadSmallNumber(BitReader& in) {
    int m = int(in.Bits(kSmallNumberBits));
    if (m == 7) {
        while (in.Bits(1) == 1)
            if (++m > kMaxSmallNumber)
                return -1;
    }
    return m;
}

bool ReadCodeLengthTable(BitReader& in, PrefixDecoder& table) {
    const int count = int(in.Bits(kCodeLengthCountBits));
    if (count == 0) {
        const int symbol = int(in.Bits(kCodeLengthCountBits));
        if (symbol >= kCodeLengthSymbols)
            return false;
        table.SetConstant(symbol);
        return true;
    }
    if (count > kCodeLengthSymbols)
        return false;
    std::array<uint8_t, kCodeLengthSymbols> lengths{};
    int i = 0;
    while (i < count) {
        if (i == kLeadingCodeLengths) {
            i += int(in.Bits(kSkipCountBits));
            if (i >= count)
                return false;
        }
        const int len = ReadSmallNumber(in);
        if (len < 0)
            return false;
        lengths[size_t(i++)] = uint8_t(len);
    }
    return table.SetLengths(std::span(lengths.data(), size_t(count)));
}

bool ReadCharTable(BitReader& in, const PrefixDecoder& codeLengths, PrefixDecoder& table) {
    const int count = int(in.Bits(kCharCountBits));
    if (count == 0) {
        const int symbol = int(in.Bits(kCharCountBits));
        if (symbol >= kCharSymbols)
            return false;
        table.SetConstant(symbol);
        return true;
    }
    std::array<uint8_t, kCharSymbols> lengths{};
    int i = 0;
    while (i < count) {
        const int c = codeLengths.Decode(in);
        int skip = 0;
        switch (c) {
        case -1:
            return false;
        case kSkipOne:
            skip = 1;
            break;
        case kSkipShort:
            skip = kShortSkipBase + int(in.Bits(kShortSkipBits));
            break;
        case kSkipLong:
            skip = kLongSkipBase + int(in.Bits(kLongSkipBits));
            break;
        default:
            lengths[size_t(i++)] = uint8_t(c - kLengthBias);
            continue;
        }
        if (i + skip > count)
            return false;
        i += skip;
        if (in.Overrun())
            return false;
    }
    return table.SetLengths(std::span(lengths.data(), size_t(count)));
}

bool ReadDistanceTable(BitReader& in, PrefixDecoder& table) {
    const int count = int(in.Bits(kDistanceCountBits));
    if (count == 0) {
        table.SetConstant(int(in.Bits(kDistanceCountBits)));
        return true;
    }
    std::array<uint8_t, kDistanceSymbols> lengths{};
    for (int i = 0; i < count; ++i) {
        const int len = ReadSmallNumber(in);
        if (len < 0)
            return false;
        lengths[size_t(i)] = uint8_t(len);
    }
    return table.SetLengths(std::span(lengths.data(), size_t(count)));
}

// The output, grown as bytes arrive and never past the expected size.
class Output {
public:
    explicit Output(size_t expected) : m_expected(expected) {}

    bool Full() const { return m_size == m_expected; }
    void Literal(BYTE b) {
        Reserve(1);
        m_bytes[m_size++] = b;
    }
    // False for a copy from before the start; a copy past the expected size is cut there.
    bool Copy(uint64_t back, size_t length) {
        if (back > m_size)
            return false;
        length = std::min(length, m_expected - m_size);
        Reserve(length);
        BYTE* to = m_bytes.data() + m_size;
        const BYTE* from = to - back;
        if (back >= length) {
            std::memcpy(to, from, length);
        } else {
            // The copy overlaps what it writes: byte by byte repeats the last `back` bytes.
            for (size_t i = 0; i < length; ++i)
                to[i] = from[i];
        }
        m_size += length;
        return true;
    }
    std::vector<BYTE> Take() {
        m_bytes.resize(m_size);
        return std::move(m_bytes);
    }

private:
    void Reserve(size_t more) {
        if (m_size + more <= m_bytes.size())
            return;
        const size_t grown = std::max({m_size + more, m_bytes.size() * 2, size_t(1) << 16});
        m_bytes.resize(std::min(grown, m_expected));
    }

    size_t m_expected;
    size_t m_size = 0;
    std::vector<BYTE> m_bytes;
};

} // namespace

std::optional<std::vector<BYTE>> Expand(std::span<const BYTE> stream, size_t expectedSize) {
    Output out(expectedSize);
    if (out.Full())
        return out.Take();
    BitReader in(stream);
    PrefixDecoder codeLengths, chars, distances;
    for (;;) {
        const int count = int(in.Bits(kBlockCountBits));
        if (!ReadCodeLengthTable(in, codeLengths) || !ReadCharTable(in, codeLengths, chars) ||
            !ReadDistanceTable(in, distances) || in.Overrun())
            return std::nullopt;
        for (int i = 0; i < count; ++i) {
            const int s = chars.Decode(in);
            if (s < 0 || in.Overrun())
                return std::nullopt;
            if (s < kFirstMatch) {
                out.Literal(BYTE(s));
            } else if (s == kEndSymbol) {
                return out.Take();
            } else {
                const int d = distances.Decode(in);
                if (d < 0)
                    return std::nullopt;
                const uint64_t offset = d == 0 ? 0 : (uint64_t(1) << (d - 1)) + in.Bits(d - 1);
                if (in.Overrun() || !out.Copy(offset + 1, size_t(s - kMatchBias)))
                    return std::nullopt;
            }
            if (out.Full())
                return out.Take();
        }
    }
}

} // namespace HusBlock
