// HUS block compressor: what it writes expands back, stays within the form's limits, and makes
// stitch bytes smaller; damaged copies of its streams fail cleanly.
#include "platform/compress/HusBlock.h"
#include "platform/compress/internal/HusStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using Bytes = std::vector<BYTE>;

Bytes Random(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    Bytes out(n);
    for (BYTE& b : out)
        b = BYTE(random());
    return out;
}

// Stitch records as the three blocks hold them: commands, mostly stitches; x and y, rows of a
// fill with a little wobble.
Bytes StitchBytes(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    Bytes out(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t record = i / 3;
        switch (i % 3) {
        case 0:
            out[i] = record % 400 == 399 ? 0x81 : 0x80;
            break;
        case 1:
            out[i] = BYTE((record / 25) % 2 ? 40 : -40);
            break;
        default:
            out[i] = BYTE(int(random() % 5) - 2);
            break;
        }
    }
    return out;
}

Bytes Repetitive(size_t n) {
    Bytes out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = BYTE("stitch jump trim "[i % 17]);
    return out;
}

TEST(HusCompress, RoundTripsAtBlockAndSizeBoundaries) {
    for (size_t size : {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(200000)}) {
        for (int kind = 0; kind < 3; ++kind) {
            const Bytes data = kind == 0   ? Random(size, unsigned(size))
                               : kind == 1 ? Repetitive(size)
                                           : StitchBytes(size, 3);
            const Bytes stream = HusBlock::Compress(data);
            // The end symbol stops expansion however much more was expected.
            EXPECT_EQ(HusBlock::Expand(stream, size + 1000), data) << size << " kind " << kind;
            EXPECT_EQ(HusBlock::Expand(stream, size), data) << size << " kind " << kind;
            if (kind == 0) {
                EXPECT_LE(stream.size(), size + size / 200 + 16) << size;
            } else if (size >= 65535) {
                EXPECT_LT(stream.size(), size / 5) << size << " kind " << kind;
            }
        }
    }
}

// A random walk's steps in x as a writer's stream holds them: short moves kept within a hoop,
// so that the steps at its edge repeat (0 or the rest to the edge) and the others barely do.
Bytes WalkSteps(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> step(-60, 60);
    Bytes out(n);
    int at = 0;
    for (BYTE& b : out) {
        const int next = std::clamp(at + step(random), -430, 430);
        b = BYTE(next - at);
        at = next;
    }
    return out;
}

Bytes Joined(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The parse passes over bytes that do not repeat with ever longer steps: whatever it skips,
// every stream comes back byte for byte, one that repeats after a long stretch of noise is
// still found to, and the streams compressed together are each the one compressed alone.
TEST(HusCompress, StreamsThatRepeatRarelyOrLateComeBack) {
    const Bytes noise = Random(100000, 21), fill = StitchBytes(100000, 22), text = Repetitive(50000);
    // Noise with a copy of one of its 4-byte pieces every `gap` bytes: matches just often enough
    // and not quite often enough to keep the search at every byte.
    const auto sparse = [&](size_t gap) {
        Bytes out = Random(120000, unsigned(gap));
        for (size_t i = gap; i + 4 <= out.size(); i += gap)
            std::copy_n(out.begin() + ptrdiff_t(i % 977), 4, out.begin() + ptrdiff_t(i));
        return out;
    };
    // A block of noise repeated at the window's reach and one byte past it.
    const auto period = [](size_t n) {
        const Bytes block = Random(n, unsigned(n));
        return Joined({block, block, block});
    };
    Bytes lateRepeat = Random(70000, 23);
    lateRepeat.insert(lateRepeat.end(), lateRepeat.begin(), lateRepeat.begin() + 3);
    struct Case {
        const char* name;
        Bytes data;
    };
    const Case cases[] = {
        {"a random walk", WalkSteps(200000, 24)},
        {"noise, then fill rows", Joined({noise, fill})},
        {"fill rows, noise, fill rows", Joined({fill, noise, fill})},
        {"noise, then a text that repeats", Joined({noise, text})},
        {"a match every 16 bytes", sparse(16)},
        {"a match every 40 bytes", sparse(40)},
        {"a match every 400 bytes", sparse(400)},
        {"noise repeated at 4096 bytes", period(4096)},
        {"noise repeated at 4097 bytes", period(4097)},
        {"noise ending in its first three bytes", lateRepeat},
        {"one byte", Bytes(150000, 0x80)},
        {"noise", Random(300000, 25)},
    };
    std::vector<std::span<const BYTE>> inputs;
    std::vector<Bytes> alone;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes stream = HusBlock::Compress(c.data);
        EXPECT_EQ(HusBlock::Expand(stream, c.data.size()), c.data);
        EXPECT_EQ(HusBlock::Expand(stream, c.data.size() + 1000), c.data);
        EXPECT_LE(stream.size(), c.data.size() + c.data.size() / 200 + 16);
        inputs.emplace_back(c.data);
        alone.push_back(stream);
    }
    EXPECT_EQ(HusBlock::CompressEach(inputs), alone);

    // The parse that skipped through the noise takes the repeats after it again, soon: as bytes,
    // the text would take more than three bits each.
    EXPECT_LT(alone[3].size(), HusBlock::Compress(noise).size() + text.size() / 20);
    // The walk's steps still take fewer bits than eight a byte.
    EXPECT_LT(alone[0].size(), cases[0].data.size() * 9 / 10);
}

TEST(HusCompress, EveryByteValueAndLongRunsComeBack) {
    Bytes data;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            data.insert(data.end(), size_t(b % 7 == 0 ? 300 : 1), BYTE(b));
    EXPECT_EQ(HusBlock::Expand(HusBlock::Compress(data), data.size()), data);
}

TEST(HusCompress, CodeLengthsStayWithin16BitsForSkewedCounts) {
    // Counts like these make a plain code tree 30 deep.
    std::vector<uint32_t> counts(40, 0);
    uint32_t a = 1, b = 1;
    for (size_t s = 0; s < 31; ++s) {
        counts[s] = a;
        const uint32_t next = a + b;
        a = b;
        b = next;
    }
    const std::vector<uint8_t> lengths = HusBlock::detail::BuildLengths(counts, 16);
    double kraft = 0;
    for (size_t s = 0; s < counts.size(); ++s) {
        EXPECT_EQ(lengths[s] == 0, counts[s] == 0) << s;
        EXPECT_LE(lengths[s], 16) << s;
        if (lengths[s])
            kraft += 1.0 / double(1u << lengths[s]);
    }
    EXPECT_DOUBLE_EQ(kraft, 1.0);

    // The same skew in data: the stream still expands.
    Bytes data;
    std::mt19937 random(9);
    for (size_t s = 0; s < 20; ++s)
        data.insert(data.end(), counts[s], BYTE(s * 13));
    std::shuffle(data.begin(), data.end(), random);
    EXPECT_EQ(HusBlock::Expand(HusBlock::Compress(data), data.size()), data);
}

TEST(HusCompress, DamagedStreamsFailOrGiveAtMostTheExpectedBytes) {
    const Bytes data = StitchBytes(3000, 5);
    const Bytes stream = HusBlock::Compress(data);
    // A cut stream gives no byte that was not in its bits.
    for (size_t n = 0; n < stream.size(); ++n) {
        const auto out = HusBlock::Expand(std::span(stream.data(), n), data.size());
        if (out) {
            ASSERT_LE(out->size(), data.size()) << n;
            EXPECT_TRUE(std::equal(out->begin(), out->end(), data.begin())) << n;
        }
    }
    for (size_t bit = 0; bit < stream.size() * 8; ++bit) {
        Bytes flipped = stream;
        flipped[bit / 8] ^= BYTE(0x80 >> (bit % 8));
        const auto out = HusBlock::Expand(flipped, data.size());
        if (out) {
            EXPECT_LE(out->size(), data.size()) << bit;
        }
    }
}

// Streams expanded together, taking turns, give what each gives alone: long and short ones,
// ones that end early, cut, damaged or expected shorter, and none expected at all.
TEST(HusExpand, StreamsTogetherGiveWhatEachGivesAlone) {
    const Bytes walk = StitchBytes(300000, 8), random = Random(150000, 4), runs = Repetitive(70000);
    const Bytes walkStream = HusBlock::Compress(walk), randomStream = HusBlock::Compress(random),
                runStream = HusBlock::Compress(runs);
    Bytes flipped = randomStream;
    flipped[flipped.size() / 2] ^= 0x10;
    const std::vector<HusBlock::ExpandJob> jobs = {
        {walkStream, walk.size()},
        {randomStream, random.size() + 10},
        {runStream, 1000},
        {std::span(walkStream).first(walkStream.size() / 3), walk.size()},
        {flipped, random.size()},
        {runStream, 0},
        {randomStream, random.size() / 2 + 7},
    };
    std::vector<std::optional<Bytes>> alone;
    for (const HusBlock::ExpandJob& job : jobs)
        alone.push_back(HusBlock::Expand(job.stream, job.expectedSize));
    EXPECT_EQ(alone[0], walk);
    EXPECT_EQ(alone[1], random);
    EXPECT_EQ(alone[2], Bytes(runs.begin(), runs.begin() + 1000));
    EXPECT_FALSE(alone[3].has_value());
    EXPECT_EQ(alone[5], Bytes{});
    EXPECT_EQ(alone[6], Bytes(random.begin(), random.begin() + ptrdiff_t(random.size() / 2 + 7)));
    // Every pairing of the streams in turn: the first two, the first three, all.
    for (size_t count : {size_t(2), size_t(3), jobs.size()}) {
        const auto together = HusBlock::ExpandEach(std::span(jobs).first(count));
        ASSERT_EQ(together.size(), count);
        for (size_t j = 0; j < count; ++j)
            EXPECT_EQ(together[j], alone[j]) << count << " streams, stream " << j;
    }
    EXPECT_TRUE(HusBlock::ExpandEach({}).empty());
}

} // namespace
