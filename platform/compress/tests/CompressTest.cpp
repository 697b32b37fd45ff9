/*
 * Checks Compress::Pack and Compress::Unpack against each other through the public header alone.
 * Valid containers must give back the same bytes, while changed ones, or ones above the caller's
 * limit, must give an empty optional. The inputs are computed, so each run tests the same data.
 */
#include "platform/compress/Compress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::vector<BYTE> BytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<BYTE> SampleText() {
    std::string text = "3\r\n";
    for (int i = 0; i < 500; ++i)
        text += "thread " + std::to_string(i) + "," + std::to_string(i * 7 % 256) + ",\r\n";
    return BytesOf(text);
}

} // namespace

TEST(CompressTest, RoundTripKeepsEveryByte) {
    std::vector<BYTE> binary(70000);
    // The product is cut to its bits 13 to 20, so i = 0 gives 0 and i = 1 gives 187.
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = BYTE((i * 2654435761u) >> 13);
    for (const std::vector<BYTE>& data : {std::vector<BYTE>{}, BytesOf("x"), SampleText(), binary}) {
        const std::vector<BYTE> packed = Compress::Pack(data);
        ASSERT_EQ(std::string(packed.begin(), packed.begin() + 4), "CPZ1");
        const auto unpacked = Compress::Unpack(packed);
        // Stops before the dereference below when nothing came back; the printed size tells which
        // input failed.
        ASSERT_TRUE(unpacked.has_value()) << data.size();
        EXPECT_EQ(*unpacked, data);
    }
    EXPECT_LT(Compress::Pack(SampleText()).size(), SampleText().size() / 3);
}

TEST(CompressTest, DamagedContainersAreRefused) {
    const std::vector<BYTE> good = Compress::Pack(SampleText());
    // Each change works on its own copy of good, so the damage of one case never reaches the next.
    auto with = [&](auto change) {
        std::vector<BYTE> p = good;
        change(p);
        return p;
    };
    const struct {
        const char* what;
        std::vector<BYTE> packed;
    } cases[] = {
        {"empty", {}},
        {"header only", std::vector<BYTE>(good.begin(), good.begin() + 8)},
        {"wrong magic", with([](auto& p) { p[0] = 'X'; })},
        {"truncated stream", std::vector<BYTE>(good.begin(), good.end() - 10)},
        {"flipped byte", with([](auto& p) { p[p.size() / 2] ^= 0x40; })},
        {"declared size too small", with([](auto& p) { p[4] = BYTE(p[4] - 1); })},
        {"declared size too large", with([](auto& p) { p[4] = BYTE(p[4] + 1); })},
        {"bytes after the stream", with([](auto& p) { p.push_back(0); })},
        {"size beyond any ratio", with([](auto& p) { p[7] = 0x7F; })},
    };
    // No limit of the caller's: the container alone must give the lie away.
    for (const auto& c : cases)
        EXPECT_FALSE(Compress::Unpack(c.packed, SIZE_MAX).has_value()) << c.what;
}

// The limit is inclusive: 9999 refuses these 10000 bytes, and exactly 10000 lets them through.
TEST(CompressTest, ExpansionLimitIsHonoured) {
    const std::vector<BYTE> data(10000, 'a');
    const std::vector<BYTE> packed = Compress::Pack(data);
    EXPECT_FALSE(Compress::Unpack(packed, data.size() - 1).has_value());
    EXPECT_TRUE(Compress::Unpack(packed, data.size()).has_value());
}
