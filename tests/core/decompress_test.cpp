// The compressed block format: hand-made blocks, refusals of damaged blocks, and
// round trips through the packer's compressor.
#include <korvex/formats/compression.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Block = std::vector<unsigned char>;

// A block with the given header sizes (compressed size: header + body when -1).
Block MakeBlock(unsigned size, unsigned char keyCode, const Block& body, long long compressedSize = -1)
{
    const unsigned total = compressedSize < 0 ? unsigned(9 + body.size()) : unsigned(compressedSize);
    // Built in room reserved for all of it: g++ 12 at -O3 takes an insert that grows a
    // nine-byte list for a write past its end and refuses to compile.
    Block block;
    block.reserve(9 + body.size());
    for (const unsigned field : {size, total})
        for (int shift = 0; shift < 32; shift += 8) block.push_back((unsigned char)(field >> shift));
    block.push_back(keyCode);
    block.insert(block.end(), body.begin(), body.end());
    return block;
}

TEST(Decompress, DistanceOneLengthTenRepeatsThePreviousByte)
{
    // 'a', then key 0xFF with code (10 - 4) << 3 and distance byte 0 (distance 1).
    const Block block = MakeBlock(11, 0xFF, {'a', 0xFF, 6 << 3, 0});
    EXPECT_EQ(Decompress(block.data(), block.size(), nullptr, 0), 11);
    Block out(11);
    ASSERT_EQ(Decompress(block.data(), block.size(), out.data(), out.size()), 11);
    EXPECT_EQ(out, Block(11, 'a'));
}

TEST(Decompress, EscapesExtendedLengthsAndLongDistances)
{
    // Key code 0x10: "\x10\x10" is a literal 0x10. Code bytes above the key code are
    // one more than their value. Length 40 = 36 + 4: e = (36 & 31) << 3 | 4 (extended)
    // | 1 (two distance bytes) = 0x25, stored as 0x26, extension 36 >> 5 = 1.
    Block body = {'x', 0x10, 0x10, 'y'};
    const Block tail = {0x10, 0x26, 1, 2, 0};
    body.insert(body.end(), tail.begin(), tail.end());
    const Block block = MakeBlock(43, 0x10, body);
    Block out(43);
    ASSERT_EQ(Decompress(block.data(), block.size(), out.data(), out.size()), 43);
    EXPECT_EQ(out[1], 0x10);
    for (size_t i = 3; i < 43; ++i) EXPECT_EQ(out[i], out[i - 3]) << i;
}

struct BadBlock {
    const char* what;
    Block block;
    size_t capacity;
};

TEST(Decompress, DamagedBlocksAreRefused)
{
    const BadBlock cases[] = {
        {"shorter than the header", {1, 0, 0}, 1},
        {"distance before the output", MakeBlock(6, 0xFF, {'a', 0xFF, 0, 5}), 6},
        {"match past the stated size", MakeBlock(5, 0xFF, {'a', 0xFF, 6 << 3, 0}), 5},
        {"distance code 3", MakeBlock(5, 0xFF, {'a', 0xFF, 3, 0, 0, 0, 0}), 5},
        {"key code as the last byte", MakeBlock(2, 0xFF, {'a', 0xFF}), 2},
        {"extension byte missing", MakeBlock(40, 0xFF, {'a', 0xFF, 4}), 40},
        {"distance bytes missing", MakeBlock(9, 0xFF, {'a', 0xFF, 1, 0}), 9},
        {"less output than stated", MakeBlock(3, 0xFF, {'a', 'b'}), 3},
        {"literals past the stated size", MakeBlock(1, 0xFF, {'a', 'b'}), 1},
        {"compressed size beyond the input", MakeBlock(1, 0xFF, {'a'}, 100), 1},
        {"compressed size inside the header", MakeBlock(0, 0xFF, {}, 4), 0},
        {"capacity unlike the stated size", MakeBlock(1, 0xFF, {'a'}), 2},
        {"stated size beyond INT_MAX", MakeBlock(0x80000000u, 0xFF, {'a'}), 1},
    };
    for (const BadBlock& c : cases) {
        Block out(c.capacity + 1, 0xAB);
        EXPECT_EQ(Decompress(c.block.data(), c.block.size(), out.data(), c.capacity), -1) << c.what;
        EXPECT_EQ(out[c.capacity], 0xAB) << c.what;
    }
}

TEST(Compressor, RoundTripsMixedData)
{
    std::vector<Block> inputs = {{}, {0}, Block(100000, 7)};
    Block mixed(300000);
    unsigned state = 1;
    for (size_t i = 0; i < mixed.size(); ++i) {
        state = state * 1103515245u + 12345u;
        mixed[i] = (i / 1000) % 2 ? (unsigned char)(state >> 24) : (unsigned char)"every byte value 0123"[i % 21];
    }
    inputs.push_back(mixed);
    Block allValues(256 * 40);
    for (size_t i = 0; i < allValues.size(); ++i) allValues[i] = (unsigned char)(i * 7 + i / 256);
    inputs.push_back(allValues);
    for (const Block& input : inputs) {
        const Block packed = CompressBlock(input.data(), input.size());
        Block back(input.size());
        EXPECT_EQ(Decompress(packed.data(), packed.size(), back.data(), back.size()), int(input.size()));
        EXPECT_EQ(back, input);
    }
    EXPECT_LT(CompressBlock(inputs[2].data(), inputs[2].size()).size(), 200u);
}

} // namespace
