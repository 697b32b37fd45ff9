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

// Grows the bytes to hold at least `needed`, never past `expected`; the new start.
BYTE* GrowExpandedBytes(std::vector<BYTE>& bytes, size_t needed, size_t expected) {
    const size_t grown = std::max({needed, bytes.size() * 2, size_t(1) << 16});
    bytes.resize(std::min(grown, expected));
    return bytes.data();
}

// The output, grown as bytes arrive and never past the expected size. The bytes live outside it
// and only their growing sees them, so the position can stay in a register.
class Output {
public:
    Output(std::vector<BYTE>& store, size_t expected) : m_store(store), m_expected(expected) {}

    bool Full() const { return m_size == m_expected; }
    void Literal(BYTE b) {
        if (m_size == m_room) [[unlikely]]
            Reserve(1);
        m_data[m_size++] = b;
    }
    // False for a copy from before the start; a copy past the expected size is cut there.
    bool Copy(uint64_t back, size_t length) {
        if (back > m_size)
            return false;
        length = std::min(length, m_expected - m_size);
        if (m_size + length > m_room)
            Reserve(length);
        BYTE* to = m_data + m_size;
        const BYTE* from = to - back;
        m_size += length;
        if (back >= length) {
            std::memcpy(to, from, length);
            return true;
        }
        // The copy overlaps what it writes: it repeats the last `back` bytes, and what is
        // written already holds the repeat twice as long for the next step.
        while (length > 0) {
            const size_t n = std::min(size_t(to - from), length);
            std::memcpy(to, from, n);
            to += n;
            length -= n;
        }
        return true;
    }
    std::vector<BYTE> Take() {
        m_store.resize(m_size);
        return std::move(m_store);
    }

private:
    void Reserve(size_t more) {
        m_data = GrowExpandedBytes(m_store, m_size + more, m_expected);
        m_room = m_store.size();
    }

    std::vector<BYTE>& m_store;
    size_t m_expected;
    BYTE* m_data = nullptr;
    size_t m_size = 0, m_room = 0;
};

std::optional<std::vector<BYTE>> ExpandedUnlessOverrun(bool overrun, Output& out) {
    if (overrun)
        return std::nullopt;
    return out.Take();
}

} // namespace

std::optional<std::vector<BYTE>> Expand(std::span<const BYTE> stream, size_t expectedSize) {
    std::vector<BYTE> bytes;
    Output out(bytes, expectedSize);
    if (out.Full())
        return out.Take();
    BitReader in(stream);
    PrefixDecoder codeLengths, chars, distances;
    for (;;) {
        const int count = int(in.Bits(kBlockCountBits));
        if (!ReadCodeLengthTable(in, codeLengths) || !ReadCharTable(in, codeLengths, chars) ||
            !ReadDistanceTable(in, distances) || in.Overrun())
            return std::nullopt;
        // Past the end the reader gives zero bits and the bits taken only grow, so an overrun
        // is checked once where the block or the stream ends: the result is the same as checking
        // every symbol, and a block holds at most kMaxBlockSymbols of them.
        // The block's symbols read through a copy of the reader that nothing else sees, so it
        // stays in registers.
        BitReader bits = in;
        for (int i = 0; i < count; ++i) {
            const int s = chars.Decode(bits);
            if (s < 0)
                return std::nullopt;
            if (s < kFirstMatch) {
                out.Literal(BYTE(s));
            } else if (s == kEndSymbol) {
                return ExpandedUnlessOverrun(bits.Overrun(), out);
            } else {
                const int d = distances.Decode(bits);
                if (d < 0)
                    return std::nullopt;
                const uint64_t offset = d == 0 ? 0 : (uint64_t(1) << (d - 1)) + bits.Bits(d - 1);
                if (!out.Copy(offset + 1, size_t(s - kMatchBias)))
                    return std::nullopt;
            }
            if (out.Full())
                return ExpandedUnlessOverrun(bits.Overrun(), out);
        }
        in = bits;
        if (in.Overrun())
            return std::nullopt;
    }
}

} // namespace HusBlock
