// HUS block compressor: what it writes expands back, stays within the form's limits, and makes
// stitch bytes smaller; damaged copies of its streams fail cleanly.
#include "platform/compress/HusBlock.h"
#include "platform/compress/internal/HusStream.h"

#include <gtest/gtest.h>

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

} // namespace
