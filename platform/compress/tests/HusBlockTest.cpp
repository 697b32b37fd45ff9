// The compressed blocks of HUS files: hand-built streams for each rule of the form, damaged
// streams, and compressor round trips.
#include "platform/compress/HusBlock.h"
#include "platform/compress/internal/HusStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>

namespace {

using Bytes = std::vector<BYTE>;

// Writes a stream bit by bit, most significant first.
class Stream {
public:
    Stream& Put(uint32_t value, int n) {
        for (int i = n - 1; i >= 0; --i)
            m_bits.push_back((value >> i) & 1);
        return *this;
    }
    // A code given as text, e.g. "110".
    Stream& Code(const char* bits) {
        for (const char* p = bits; *p; ++p)
            m_bits.push_back(*p == '1');
        return *this;
    }
    Stream& Small(int m) {
        if (m < 7)
            return Put(uint32_t(m), 3);
        Put(7, 3);
        for (int i = 7; i < m; ++i)
            Put(1, 1);
        return Put(0, 1);
    }
    // Block header fields with a constant table.
    Stream& ConstantCodeLengths(int symbol = 0) { return Put(0, 5).Put(uint32_t(symbol), 5); }
    Stream& ConstantChars(int symbol) { return Put(0, 9).Put(uint32_t(symbol), 9); }
    Stream& ConstantDistances(int symbol = 0) { return Put(0, 5).Put(uint32_t(symbol), 5); }
    size_t Size() const { return m_bits.size(); }
    Bytes Data() const {
        Bytes out((m_bits.size() + 7) / 8, 0);
        for (size_t i = 0; i < m_bits.size(); ++i)
            if (m_bits[i])
                out[i / 8] |= BYTE(0x80 >> (i % 8));
        return out;
    }

private:
    std::vector<bool> m_bits;
};

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

std::optional<Bytes> Expand(const Stream& s, size_t expected) {
    return HusBlock::Expand(s.Data(), expected);
}

// The literals-only form: code-length symbols 2 (the long skip), 10 and 11 (lengths 8 and 9);
// bytes 0-254 take 8 bits and are coded as themselves, 255 and the end 9 bits.
Stream& LiteralTables(Stream& s) {
    // Code lengths of symbols 0-11: 0, 0, 2, then a skip of three (3-5), then 0, 0, 0, 0, 1, 2.
    // Codes: 10 -> 0, 2 -> 10, 11 -> 11.
    s.Put(12, 5).Small(0).Small(0).Small(2).Put(3, 2);
    s.Small(0).Small(0).Small(0).Small(0).Small(1).Small(2);
    s.Put(511, 9);
    for (int b = 0; b < 255; ++b)
        s.Code("0");
    s.Code("11").Code("10").Put(234, 9).Code("11"); // 255: 9 bits, skip 256-509, 510: 9 bits
    return s.ConstantDistances();
}

TEST(HusExpand, ConstantTablesReadNoBitsAndStopAtTheExpectedSize) {
    Stream s;
    s.Put(5, 16).ConstantCodeLengths().ConstantChars('A').ConstantDistances();
    const size_t header = s.Size();
    EXPECT_EQ(Expand(s, 5), Text("AAAAA"));
    EXPECT_EQ(Expand(s, 3), Text("AAA"));
    EXPECT_EQ(header, 54u);
    // Two more would need the next block, which the data does not hold.
    EXPECT_FALSE(Expand(s, 7).has_value());
    // A stream of only the end symbol.
    Stream end;
    end.Put(1, 16).ConstantCodeLengths().ConstantChars(510).ConstantDistances();
    EXPECT_EQ(Expand(end, 100), Bytes{});
    // Nothing expected: nothing is read, not even a damaged stream.
    EXPECT_EQ(HusBlock::Expand(Bytes{0xFF}, 0), Bytes{});
}

TEST(HusExpand, LiteralTableOfTheSimplestWriter) {
    Stream s;
    s.Put(5, 16);
    LiteralTables(s);
    s.Put('H', 8).Put('U', 8).Put('S', 8).Code("111111110").Code("111111111");
    s.Put(0xA5, 8).Put(0x5A, 8); // padding after the end is not read
    Bytes expected = Text("HUS");
    expected.push_back(255);
    EXPECT_EQ(Expand(s, 1000), expected);
    EXPECT_EQ(Expand(s, 2), Text("HU"));
}

// Block 1 codes 'A', 'C', 'G', a match of 6 and the end with lengths 2, 2, 2, 3, 3; its character
// table uses all three skips and its code-length table the skip at entry 3. Block 2 codes a match
// of 47 and the end, with a constant distance.
Stream TwoBlocks() {
    Stream s;
    s.Put(6, 16);
    // Code lengths 0: 3, 1: 3, 2: 2, (3 skipped), 4: 2, 5: 2. Codes: 2 -> 00, 4 -> 01, 5 -> 10,
    // 0 -> 110, 1 -> 111.
    s.Put(6, 5).Small(3).Small(3).Small(2).Put(1, 2).Small(2).Small(2);
    s.Put(511, 9);
    s.Code("00").Put(45, 9);  // skip 0-64
    s.Code("01");             // 'A' (65): length 2
    s.Code("110");            // skip 66
    s.Code("01");             // 'C' (67)
    s.Code("111").Put(0, 4);  // skip 68-70
    s.Code("01");             // 'G' (71)
    s.Code("00").Put(167, 9); // skip 72-258
    s.Code("10");             // 259, a match of 6: length 3
    s.Code("00").Put(230, 9); // skip 260-509
    s.Code("10");             // 510: length 3
    // Distance lengths 1, 0, 1: d 0 -> 0, d 2 -> 1.
    s.Put(3, 5).Small(1).Small(0).Small(1);
    // Character codes: A 00, C 01, G 10, 259 110, 510 111.
    s.Code("00").Code("01").Code("10");
    s.Code("110").Code("1").Put(0, 1); // match of 6, d 2 with offset 2: 3 back, over itself
    s.Code("00");
    s.Code("110").Code("0"); // match of 6, d 0: 1 back
    // Block 2: symbols 300 (a match of 47) and 510, one bit each; distance constant 1: 2 back.
    s.Put(2, 16);
    s.Put(4, 5).Small(0).Small(0).Small(1).Put(0, 2).Small(1); // 2 -> 0, 3 -> 1
    s.Put(511, 9).Code("0").Put(280, 9).Code("1").Code("0").Put(189, 9).Code("1");
    s.ConstantDistances(1);
    s.Code("0").Code("1");
    return s;
}

TEST(HusExpand, MatchesOverlapAndASecondBlockFollows) {
    const std::string first = "ACGACGACG" + std::string(7, 'A');
    const std::string all = first + std::string(47, 'A');
    EXPECT_EQ(Expand(TwoBlocks(), 1000), Text(all));
    // A match past the expected size is cut there.
    EXPECT_EQ(Expand(TwoBlocks(), 12), Text(all.substr(0, 12)));
    EXPECT_EQ(Expand(TwoBlocks(), first.size()), Text(first));
}

TEST(HusExpand, CodeLengthsOf16AreRead) {
    // Code-length symbols 0-18 all 5 bits long: symbol c is coded as c.
    Stream s;
    s.Put(4, 16).Put(19, 5).Small(5).Small(5).Small(5).Put(0, 2);
    for (int c = 3; c < 19; ++c)
        s.Small(5);
    // Characters 'a' to 'o' take lengths 1 to 15, the match of 3 (256) and the end 16 each.
    s.Put(511, 9);
    s.Put(2, 5).Put('a' - 20, 9);
    for (int len = 1; len <= 15; ++len)
        s.Put(uint32_t(len + 2), 5);
    s.Put(2, 5).Put(256 - 'p' - 20, 9);
    s.Put(18, 5);
    s.Put(2, 5).Put(510 - 257 - 20, 9);
    s.Put(18, 5);
    // One distance symbol, of the largest length a small number gives.
    s.Put(1, 5).Small(16);
    // 'a', 'o', the match of 3 one byte back, the end.
    s.Code("0").Code("111111111111110").Code("1111111111111110").Code("0000000000000000");
    s.Code("1111111111111111");
    EXPECT_EQ(Expand(s, 100), Text("aoooo"));
}

TEST(HusExpand, DamagedStreamsAreRefused) {
    struct Case {
        const char* what;
        Stream stream;
    };
    std::vector<Case> cases;
    auto add = [&](const char* what, Stream s) { cases.push_back({what, s}); };
    {
        // Code-length symbol 3 alone, 1 bit: three characters of length 1 are one too many.
        Stream s;
        s.Put(3, 16).Put(4, 5).Small(0).Small(0).Small(0).Put(0, 2).Small(1);
        s.Put(3, 9).Code("0").Code("0").Code("0");
        add("character lengths promising more codes than there are", s);
    }
    {
        // Code-length symbols 2 -> 0, 3 -> 1: a skip of 20 in a table of 10.
        Stream s;
        s.Put(3, 16).Put(4, 5).Small(0).Small(0).Small(1).Put(0, 2).Small(1);
        s.Put(10, 9).Code("0").Put(0, 9);
        add("character skip beyond the count", s);
    }
    {
        Stream s;
        s.Put(2, 16).ConstantCodeLengths().Put(0, 9).Put(300, 9).ConstantDistances(0);
        add("match before the start", s);
    }
    {
        Stream s;
        s.Put(1, 16).Put(20, 5);
        add("code-length count beyond 19", s);
    }
    {
        Stream s;
        s.Put(1, 16).ConstantCodeLengths(19);
        add("constant code-length symbol beyond 18", s);
    }
    {
        Stream s;
        s.Put(1, 16).ConstantCodeLengths().ConstantChars(511);
        add("constant character symbol beyond 510", s);
    }
    {
        Stream s;
        s.Put(1, 16).Put(4, 5).Small(1).Small(1).Small(0).Put(1, 2);
        add("skip at entry 3 reaching the count", s);
    }
    {
        Stream s;
        s.Put(1, 16).Put(2, 5).Small(1).Put(7, 3).Put(0x3FF, 10).Put(0, 1);
        add("small number beyond 16", s);
    }
    {
        Stream s;
        s.Put(1, 16).Put(3, 5).Small(1).Small(1).Small(1);
        add("more codes than there are", s);
    }
    {
        Stream s = TwoBlocks();
        const Bytes data = s.Data();
        Stream cut;
        for (size_t i = 0; i + 1 < data.size(); ++i)
            cut.Put(data[i], 8);
        add("data that ends early", cut);
    }
    for (const Case& c : cases)
        EXPECT_FALSE(Expand(c.stream, 1000).has_value()) << c.what;
}

// A code that no symbol has, read as a character.
TEST(HusExpand, FreeCodeIsDamage) {
    Stream s;
    s.Put(3, 16);
    // Code lengths: 2 -> 1 bit, 3 -> 2 bits, 4 -> 2 bits (codes 0, 10, 11).
    s.Put(5, 5).Small(0).Small(0).Small(1).Put(0, 2).Small(2).Small(2);
    s.Put(511, 9);
    s.Code("0").Put(45, 9);  // skip 0-64
    s.Code("10");            // 'A': length 1
    s.Code("0").Put(424, 9); // skip 66-509
    s.Code("11");            // 510: length 2
    s.ConstantDistances();
    // Codes: 'A' 0, 510 10; 11 is free.
    Stream good = s, bad = s;
    good.Code("0").Code("0").Code("10");
    bad.Code("0").Code("11");
    EXPECT_EQ(Expand(good, 10), Text("AA"));
    EXPECT_FALSE(Expand(bad, 10).has_value());
}

} // namespace
