#include "platform/compress/HusBlock.h"
#include "platform/compress/internal/HusStream.h"

#include <algorithm>
#include <cstring>
#include <memory>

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

// A fast step of a stream: its symbols, and the most output bytes they write. A refill leaves
// at least 56 bits, and a literal of a short code takes at most kFastBits of them: five such
// literals leave the kFastBits that the fifth needs. Longer codes go through OtherSymbol, which
// fills the window again.
constexpr size_t kFastStepSymbols = 5;
constexpr size_t kFastStepBytes = kFastStepSymbols * size_t(kMaxMatch);

// Copies a match of `length` bytes starting `back` bytes before `to`, which may overlap what it
// writes: then it repeats the last `back` bytes, and what is written already holds the repeat
// twice as long for the next step.
void CopyMatch(BYTE* to, size_t back, size_t length) {
    const BYTE* from = to - back;
    if (back >= length) {
        std::memcpy(to, from, length);
        return;
    }
    if (back == 1) {
        std::memset(to, *from, length);
        return;
    }
    while (length > 0) {
        const size_t n = std::min(size_t(to - from), length);
        std::memcpy(to, from, n);
        to += n;
        length -= n;
    }
}

constexpr size_t kFirstRoomPerStreamByte = 4;

// The output of a stream, grown as bytes arrive and never past the expected size.
class Output {
public:
    // The first room is what a stream of that many bytes usually expands to at least, so that
    // stitch data is not copied as it grows; memory still follows the bytes the stream holds.
    Output(size_t expected, size_t streamBytes) : m_expected(expected) {
        m_store.resize(std::min(expected, std::max(size_t(1) << 16, kFirstRoomPerStreamByte * streamBytes)));
    }

    bool Full() const { return m_size == m_expected; }
    void Literal(BYTE b) {
        if (m_size == m_store.size()) [[unlikely]]
            Reserve(1);
        m_store[m_size++] = b;
    }
    // False for a copy from before the start; a copy past the expected size is cut there.
    bool Copy(uint64_t back, size_t length) {
        if (back > m_size)
            return false;
        length = std::min(length, m_expected - m_size);
        if (m_size + length > m_store.size())
            Reserve(length);
        CopyMatch(m_store.data() + m_size, size_t(back), length);
        m_size += length;
        return true;
    }

    // Room for a fast step, the memory grown for it when the expected size leaves that much.
    bool MakeFastRoom() {
        if (m_expected - m_size <= kFastStepBytes)
            return false;
        if (m_store.size() - m_size <= kFastStepBytes)
            Reserve(kFastStepBytes + 1);
        return true;
    }
    bool HasFastRoom() const {
        return m_expected - m_size > kFastStepBytes && m_store.size() - m_size > kFastStepBytes;
    }
    // Where the fast steps write, and the end they start no step at or past.
    BYTE* Begin() { return m_store.data(); }
    BYTE* Position() { return m_store.data() + m_size; }
    BYTE* FastLimit() {
        return m_store.data() + std::min(m_store.size(), m_expected) - kFastStepBytes;
    }
    void SetPosition(BYTE* at) { m_size = size_t(at - m_store.data()); }

    std::vector<BYTE> Take() {
        m_store.resize(m_size);
        return std::move(m_store);
    }

private:
    void Reserve(size_t more) {
        const size_t grown = std::max({m_size + more, m_store.size() * 2, size_t(1) << 16});
        m_store.resize(std::min(grown, m_expected));
    }

    std::vector<BYTE> m_store;
    size_t m_expected;
    size_t m_size = 0;
};

// One stream being expanded.
struct Lane {
    enum class State { Header, Symbols, Done, Damaged };

    Lane(std::span<const BYTE> stream, size_t expected) : in(stream), out(expected, stream.size()) {
        if (out.Full())
            state = State::Done;
    }

    bool Active() const { return state == State::Header || state == State::Symbols; }
    bool FastReady() {
        return state == State::Symbols && left >= int(kFastStepSymbols) && !chars.IsConstant() &&
               in.CanRefillFast() && out.MakeFastRoom();
    }

    BitReader in;
    Output out;
    PrefixDecoder codeLengths, chars, distances;
    int left = 0; // symbols left in the block
    State state = State::Header;
};

// A block header, or a symbol checked at every step, or the end of a block.
void SlowStep(Lane& lane) {
    BitReader& in = lane.in;
    if (lane.state == Lane::State::Header) {
        lane.left = int(in.Bits(kBlockCountBits));
        const bool read = ReadCodeLengthTable(in, lane.codeLengths) &&
                          ReadCharTable(in, lane.codeLengths, lane.chars) &&
                          ReadDistanceTable(in, lane.distances) && !in.Overrun();
        lane.state = read ? Lane::State::Symbols : Lane::State::Damaged;
        return;
    }
    // Past the end the reader gives zero bits and the bits taken only grow, so an overrun is
    // checked once where the block or the stream ends: the result is the same as checking every
    // symbol, and a block holds at most kMaxBlockSymbols of them.
    if (lane.left == 0) {
        lane.state = in.Overrun() ? Lane::State::Damaged : Lane::State::Header;
        return;
    }
    --lane.left;
    Output& out = lane.out;
    const int s = lane.chars.Decode(in);
    if (s < 0) {
        lane.state = Lane::State::Damaged;
        return;
    }
    if (s < kFirstMatch) {
        out.Literal(BYTE(s));
    } else if (s == kEndSymbol) {
        lane.state = Lane::State::Done;
        return;
    } else {
        const int d = lane.distances.Decode(in);
        const uint64_t offset = d <= 0 ? 0 : (uint64_t(1) << (d - 1)) + in.Bits(d - 1);
        if (d < 0 || !out.Copy(offset + 1, size_t(s - kMatchBias))) {
            lane.state = Lane::State::Damaged;
            return;
        }
    }
    if (out.Full())
        lane.state = Lane::State::Done;
}

// A symbol of a fast step other than a literal of a short code, read from the lane's own
// reader and written at its position: false when the stream ends or is damaged there. Kept out
// of the fast steps' loop, whose readers would otherwise leave their registers.
[[gnu::noinline]] bool OtherSymbol(Lane& lane, uint16_t entry) {
    BitReader& in = lane.in;
    in.Fill();
    int s;
    if (entry != 0) {
        in.Skip(entry & PrefixDecoder::kLengthMask);
        s = entry >> PrefixDecoder::kLengthShift;
    } else {
        const uint32_t found = lane.chars.DecodeLong(in.PeekFilled(kMaxCodeLength));
        if (found == 0) {
            lane.state = Lane::State::Damaged;
            return false;
        }
        in.Skip(int(found & 0xFF));
        s = int(found >> 8);
    }
    BYTE* at = lane.out.Position();
    if (s < kFirstMatch) {
        *at = BYTE(s);
        lane.out.SetPosition(at + 1);
        in.Fill();
        return true;
    }
    if (s == kEndSymbol) {
        lane.state = Lane::State::Done;
        return false;
    }
    const int d = lane.distances.Decode(in);
    const uint64_t offset = d <= 0 ? 0 : (uint64_t(1) << (d - 1)) + in.Bits(d - 1);
    if (d < 0 || offset >= uint64_t(at - lane.out.Begin())) {
        lane.state = Lane::State::Damaged;
        return false;
    }
    const size_t length = size_t(s - kMatchBias);
    CopyMatch(at, size_t(offset + 1), length);
    lane.out.SetPosition(at + length);
    in.Fill();
    return true;
}

// One symbol of a fast step. Always inline: the reader and position it takes must stay in the
// caller's registers.
[[gnu::always_inline]] inline bool FastSymbol(Lane& lane, BitReader& in, BYTE*& at) {
    const uint16_t e = lane.chars.FastEntry(in.PeekFilled(kMaxCodeLength));
    // A literal of a short code: length 1-15, symbol below kFirstMatch.
    if (unsigned(e) - 1u < unsigned(kFirstMatch << PrefixDecoder::kLengthShift) - 1u) [[likely]] {
        in.Skip(e & PrefixDecoder::kLengthMask);
        *at++ = BYTE(e >> PrefixDecoder::kLengthShift);
        return true;
    }
    lane.in = in;
    lane.out.SetPosition(at);
    const bool goesOn = OtherSymbol(lane, e);
    in = lane.in;
    at = lane.out.Position();
    return goesOn;
}

// The symbols of a fast step, with room for their bytes and the bits for them in the window:
// no check per symbol but whether it is a literal. False when the stream ends or is damaged.
[[gnu::always_inline]] inline bool FastStep(Lane& lane, BitReader& in, BYTE*& at) {
    in.RefillFast();
    static_assert(kFastStepSymbols == 5 && 56 - 4 * PrefixDecoder::kFastBits >= PrefixDecoder::kFastBits);
    return FastSymbol(lane, in, at) && FastSymbol(lane, in, at) && FastSymbol(lane, in, at) &&
           FastSymbol(lane, in, at) && FastSymbol(lane, in, at);
}

// Fast steps of one stream, or of two taking turns, while every stream can take one. The
// readers and output positions are copies that nothing else sees, so they stay in registers.
void RunFast(Lane& a) {
    BitReader in = a.in;
    BYTE* at = a.out.Position();
    BYTE* const limit = a.out.FastLimit();
    int left = a.left;
    while (left >= int(kFastStepSymbols) && at < limit && in.CanRefillFast()) {
        left -= int(kFastStepSymbols);
        if (!FastStep(a, in, at))
            break;
    }
    a.in = in;
    a.out.SetPosition(at);
    a.left = left;
}

void RunFast(Lane& a, Lane& b) {
    BitReader inA = a.in, inB = b.in;
    BYTE *atA = a.out.Position(), *atB = b.out.Position();
    BYTE *const limitA = a.out.FastLimit(), *const limitB = b.out.FastLimit();
    int leftA = a.left, leftB = b.left;
    while (leftA >= int(kFastStepSymbols) && leftB >= int(kFastStepSymbols) && atA < limitA &&
           atB < limitB && inA.CanRefillFast() && inB.CanRefillFast()) {
        leftA -= int(kFastStepSymbols);
        leftB -= int(kFastStepSymbols);
        const bool goesOnA = FastStep(a, inA, atA);
        const bool goesOnB = FastStep(b, inB, atB);
        if (!(goesOnA && goesOnB))
            break;
    }
    a.in = inA;
    b.in = inB;
    a.out.SetPosition(atA);
    b.out.SetPosition(atB);
    a.left = leftA;
    b.left = leftB;
}

std::optional<std::vector<BYTE>> Result(Lane& lane) {
    if (lane.state != Lane::State::Done || lane.in.Overrun())
        return std::nullopt;
    return lane.out.Take();
}

} // namespace

std::vector<std::optional<std::vector<BYTE>>> ExpandEach(std::span<const ExpandJob> jobs) {
    std::vector<std::unique_ptr<Lane>> lanes;
    lanes.reserve(jobs.size());
    for (const ExpandJob& job : jobs)
        lanes.push_back(std::make_unique<Lane>(job.stream, job.expectedSize));
    for (;;) {
        Lane* ready[2] = {};
        size_t readyCount = 0;
        bool active = false;
        for (const auto& lane : lanes) {
            // A stream that cannot take a fast step takes checked ones until it can or ends.
            while (lane->Active() && !lane->FastReady())
                SlowStep(*lane);
            if (lane->Active()) {
                active = true;
                if (readyCount < 2)
                    ready[readyCount++] = lane.get();
            }
        }
        if (!active)
            break;
        if (readyCount == 2)
            RunFast(*ready[0], *ready[1]);
        else
            RunFast(*ready[0]);
    }
    std::vector<std::optional<std::vector<BYTE>>> results;
    results.reserve(lanes.size());
    for (const auto& lane : lanes)
        results.push_back(Result(*lane));
    return results;
}

std::optional<std::vector<BYTE>> Expand(std::span<const BYTE> stream, size_t expectedSize) {
    const ExpandJob job{stream, expectedSize};
    return std::move(ExpandEach(std::span(&job, 1)).front());
}

} // namespace HusBlock
