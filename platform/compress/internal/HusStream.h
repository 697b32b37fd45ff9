// What the expander and the compressor of HUS blocks share: the symbol numbers and limits of the
// stream, its bits (most significant first), and its canonical prefix codes.
#pragma once

#include "platform/core/base/Types.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <cstdint>
#include <span>
#include <vector>

namespace HusBlock::detail {

// Character symbols: 0-255 bytes, 256-509 matches of 3 to 256 bytes, 510 the end.
constexpr int kFirstMatch = 256;
constexpr int kEndSymbol = 510;
constexpr int kCharSymbols = 511;
constexpr int kMatchBias = 253; // length = symbol - kMatchBias
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 256;

// Code-length symbols: 0 skips one entry, 1 skips 3-18, 2 skips 20-531, c >= 3 is length c - 2.
constexpr int kCodeLengthSymbols = 19;
constexpr int kSkipOne = 0;
constexpr int kSkipShort = 1;
constexpr int kSkipLong = 2;
constexpr int kShortSkipBase = 3;
constexpr int kShortSkipBits = 4;
constexpr int kLongSkipBase = 20;
constexpr int kLongSkipBits = 9;
constexpr int kLengthBias = 2;
// Entries 0-2 of the code-length table are always written; the two bits after them skip up to
// three entries from 3 on.
constexpr int kLeadingCodeLengths = 3;

// Distance symbols: d gives the offset 0 (d = 0) or 2^(d-1) plus d - 1 bits; the copy starts
// offset + 1 bytes back.
constexpr int kDistanceSymbols = 32;

constexpr int kMaxCodeLength = 16;
constexpr int kMaxSmallNumber = 16;
constexpr int kMaxBlockSymbols = 65535;

// Field widths of the block header.
constexpr int kBlockCountBits = 16;
constexpr int kCodeLengthCountBits = 5;
constexpr int kCharCountBits = 9;
constexpr int kDistanceCountBits = 5;
constexpr int kSmallNumberBits = 3;
constexpr int kSkipCountBits = 2;

// Reads bits of a byte span; past its end it reads zero bits and counts them, so the caller can
// tell a stream that ran out from one that ended.
class BitReader {
public:
    explicit BitReader(std::span<const BYTE> data) : m_data(data) {}

    // The next n (0-32) bits as a number, first bit highest, without taking them.
    uint32_t Peek(int n) {
        Fill();
        return n == 0 ? 0 : uint32_t(m_window >> (64 - n));
    }
    // Takes n bits; only after a Peek of at least n.
    void Skip(int n) {
        m_window <<= n;
        m_bits -= n;
    }
    uint32_t Bits(int n) {
        const uint32_t v = Peek(n);
        Skip(n);
        return v;
    }
    // Whether more bits were taken than the data holds.
    bool Overrun() const { return uint64_t(m_next) * 8 - uint64_t(m_bits) > uint64_t(m_data.size()) * 8; }

    // At least 56 bits in the window after it, and never more than 63, which RefillFast needs.
    void Fill() {
        if (m_bits >= 56)
            return;
        if (m_next + 8 <= m_data.size()) {
            RefillFast();
            return;
        }
        while (m_bits < 56) {
            const BYTE b = m_next < m_data.size() ? m_data[m_next] : 0;
            ++m_next;
            m_window |= uint64_t(b) << (56 - m_bits);
            m_bits += 8;
        }
    }

    // Whether RefillFast may run: eight bytes are there to load.
    bool CanRefillFast() const { return m_next + 8 <= m_data.size(); }
    // At least 56 bits in the window, without a branch: the whole bytes that fit are taken; the
    // bits of a byte cut at the bottom are the same bits its own later load puts there.
    void RefillFast() {
        uint64_t word;
        std::memcpy(&word, m_data.data() + m_next, sizeof word);
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
        m_window |= word >> m_bits;
        m_next += size_t((63 - m_bits) >> 3);
        m_bits |= 56;
    }
    // The next n (1-32) bits, when a fill left at least n.
    uint32_t PeekFilled(int n) const { return uint32_t(m_window >> (64 - n)); }

private:
    std::span<const BYTE> m_data;
    size_t m_next = 0;     // bytes moved into the window, the ones past the end included
    uint64_t m_window = 0; // the next bits, first at the top
    int m_bits = 0;
};

class BitWriter {
public:
    explicit BitWriter(std::vector<BYTE>& out) : m_out(&out) {}

    // Where a run of codes goes, for a loop that keeps it in registers: at most 32 bits a Put,
    // the bits not yet a whole byte at the bottom of acc (what lies above them is spent). Every
    // Put stores eight bytes, of which it keeps the whole ones: no branch per code, and acc
    // waits on nothing but the code before.
    struct Cursor {
        BYTE* at;
        uint64_t acc;
        int bits; // 0-7

        // The low n (0-32) bits of value, highest first.
        void Put(uint32_t value, int n) {
            const uint64_t v = value & ((uint64_t(1) << n) - 1);
            acc = acc << n | v;
            bits += n;
            uint64_t word = acc << 1 << (63 - bits);
            if constexpr (std::endian::native == std::endian::little)
                word = __builtin_bswap64(word);
            std::memcpy(at, &word, sizeof word);
            at += bits >> 3;
            bits &= 7;
        }
    };
    // A cursor with room for what `bytes` whole bytes of codes take; End hands it back.
    Cursor Begin(size_t bytes) {
        if (m_size + bytes + 8 > m_out->size())
            m_out->resize(std::max({2 * m_out->size(), m_size + bytes + 8, m_out->capacity()}));
        return {m_out->data() + m_size, m_acc, m_bits};
    }
    void End(const Cursor& c) {
        m_size = size_t(c.at - m_out->data());
        m_acc = c.acc;
        m_bits = c.bits;
    }

    void Put(uint32_t value, int n) {
        Cursor c = Begin(4);
        c.Put(value, n);
        End(c);
    }
    // Pads the last byte with zero bits; the store ends there.
    void Flush() {
        m_size += m_bits > 0 ? 1 : 0;
        m_acc = 0;
        m_bits = 0;
        m_out->resize(m_size);
    }

private:
    std::vector<BYTE>* m_out;
    size_t m_size = 0; // whole bytes put
    uint64_t m_acc = 0;
    int m_bits = 0;
};

// A canonical prefix code for reading: given by code lengths or a constant symbol.
class PrefixDecoder {
public:
    // Every decode gives the symbol and reads no bits.
    void SetConstant(int symbol) { m_constant = symbol; }
    // Lengths 0-16 of symbols 0 to lengths.size() - 1 (at most 512). False when they promise more
    // codes than there are; codes left free are allowed, and reading one is damage.
    bool SetLengths(std::span<const uint8_t> lengths);
    // The next symbol, -1 for a code that no symbol has.
    int Decode(BitReader& in) const {
        if (m_constant >= 0)
            return m_constant;
        const uint32_t v = in.Peek(kMaxCodeLength);
        const uint16_t e = m_fast[v >> (kMaxCodeLength - kFastBits)];
        if (e & kLengthMask) {
            in.Skip(e & kLengthMask);
            return e >> kLengthShift;
        }
        const uint32_t found = DecodeLong(v);
        if (found == 0)
            return -1;
        in.Skip(int(found & 0xFF));
        return int(found >> 8);
    }

    bool IsConstant() const { return m_constant >= 0; }

    // The parts of Decode for a loop that keeps its reader in registers, given the next
    // kMaxCodeLength bits v of a table that is not constant. FastEntry: symbol << 6 | length
    // for a code of at most kFastBits, 0 for a longer code or none; the length in the low six
    // bits is a shift count as it is, with no mask to take it out first.
    static constexpr int kFastBits = 10;
    static constexpr uint16_t kLengthMask = 0x3F;
    static constexpr int kLengthShift = 6;
    uint16_t FastEntry(uint32_t v) const { return m_fast[v >> (kMaxCodeLength - kFastBits)]; }
    // The code longer than kFastBits at the top of v as symbol << 8 | length, 0 for none.
    uint32_t DecodeLong(uint32_t v) const;

private:

    int m_constant = -1;
    // By the next kFastBits bits: symbol << 6 | length for codes that short, 0 otherwise.
    std::array<uint16_t, 1 << kFastBits> m_fast{};
    std::array<uint16_t, kMaxCodeLength + 1> m_count{};
    std::array<uint16_t, 512> m_sorted{}; // symbols in code order
};

// Code lengths of at most maxLength for the counts, shortest for the most frequent; symbols of
// count 0 get length 0. A single used symbol gets length 1.
std::vector<uint8_t> BuildLengths(std::span<const uint32_t> counts, int maxLength);

// The canonical codes of the lengths (0 for unused symbols).
std::vector<uint16_t> CanonicalCodes(std::span<const uint8_t> lengths);

} // namespace HusBlock::detail
