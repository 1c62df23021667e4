// Our inflater against Debian's zlib: whatever zlib compresses, at any level and in either
// wrapper, decodes to the same bytes; damaged, cut or oversized streams are refused in words.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/data/Inflate.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// zlib's own deflate: windowBits 15 gives the zlib wrapper, 15 + 16 the gzip one.
Bytes Compress(const Bytes& in, int level, bool gzip, int strategy = Z_DEFAULT_STRATEGY) {
    // Zeroed so that the allocator fields are null, which tells zlib to use its own allocator.
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, gzip ? 31 : 15, 8, strategy), Z_OK);
    // deflateBound is the worst case for this stream, so a single Z_FINISH call has room to end
    // with Z_STREAM_END.
    Bytes out(deflateBound(&z, in.size()) + 64);
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Tile layers are mostly zeros with a few small ids; random text and noise stress the other codes.
std::vector<Bytes> Inputs() {
    // A fixed seed gives the same inputs on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::vector<Bytes> inputs = {{}, {42}};
    Bytes tiles(256 * 256 * 4, 0);
    // Steps over 4-byte cells and touches only the first byte of each: about one cell in five gets
    // an id from 1 to 3.
    for (size_t i = 0; i < tiles.size(); i += 4)
        if (rng() % 5 == 0) tiles[i] = static_cast<std::uint8_t>(1 + rng() % 3);
    inputs.push_back(tiles);
    // More than the 65535 bytes a stored block can hold, so level 0 has to split it over several
    // blocks.
    Bytes noise(70000);
    for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
    inputs.push_back(noise);
    Bytes words;
    const std::string some[] = {"tower ", "hero ", "padlock ", "key ", "\n"};
    // The size is checked between words, so the text may run a few bytes past 100000.
    while (words.size() < 100000)
        for (const char c : some[rng() % 5]) words.push_back(static_cast<std::uint8_t>(c));
    inputs.push_back(words);
    return inputs;
}

// Five inputs, four levels, four strategies and two wrappers make 160 round trips. Level 0 gives
// stored blocks, Z_FIXED the fixed Huffman codes, Z_HUFFMAN_ONLY literals without matches and
// Z_RLE matches at distance one, so each kind of block is decoded.
TEST(InflateTest, DecodesWhatZlibCompressesAtEveryLevelInBothWrappers) {
    for (const Bytes& input : Inputs())
        for (const int level : {0, 1, 6, 9})
            for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE})
                for (const bool gzip : {false, true}) {
                    SCOPED_TRACE("size " + std::to_string(input.size()) + " level " + std::to_string(level) + " strategy " +
                                 std::to_string(strategy) + (gzip ? " gzip" : " zlib"));
                    const Bytes packed = Compress(input, level, gzip, strategy);
                    Bytes out;
                    std::string error;
                    // The cap is exactly the size of the input: output that just fills it must
                    // pass, even a cap of 0 for the empty input.
                    ASSERT_TRUE(engine::Inflate(packed, gzip ? engine::Compression::Gzip : engine::Compression::Zlib,
                                                input.size(), out, error))
                        << error;
                    EXPECT_EQ(out, input);
                }
}

TEST(InflateTest, DamagedCutAndOversizedStreamsAreRefusedInWords) {
    Bytes tiles(4096, 0);
    for (size_t i = 0; i < tiles.size(); i += 12) tiles[i] = 1;
    const Bytes zlibbed = Compress(tiles, 9, false), gzipped = Compress(tiles, 9, true);
    // Here max caps the decoded size in bytes, and expected is a piece of the error text, not the
    // whole of it.
    struct Case {
        const char* what;
        Bytes data;
        engine::Compression wrapper;
        size_t max;
        const char* expected;
    };
    Bytes flipped = zlibbed;
    flipped[flipped.size() - 1] ^= 1;  // the Adler-32 checksum
    Bytes gzipFlipped = gzipped;
    // The gzip trailer is 8 bytes, the CRC-32 and then the length, so the sixth byte from the end
    // is the third of the CRC.
    gzipFlipped[gzipped.size() - 6] ^= 0x40;  // the CRC-32
    Bytes badBlock = zlibbed;
    // Bytes 0 and 1 are the zlib header. In byte 2, bit 0 marks the last block and bits 1 and 2
    // hold its type, so setting both makes it 3.
    badBlock[2] |= 0x06;  // block type 3, which does not exist
    // Each stream is good up to the fault it is named for. The last two rows are stopped by the
    // cap: 4096 bytes against 4095, and 50 MiB of zeros against 256 KiB.
    const Case cases[] = {
        {"empty", {}, engine::Compression::Zlib, 1 << 20, "not zlib"},
        {"gzip read as zlib", gzipped, engine::Compression::Zlib, 1 << 20, "not zlib"},
        {"zlib read as gzip", zlibbed, engine::Compression::Gzip, 1 << 20, "not gzip"},
        {"cut in half", Bytes(zlibbed.begin(), zlibbed.begin() + zlibbed.size() / 2), engine::Compression::Zlib, 1 << 20,
         "ends"},
        {"no checksum", Bytes(zlibbed.begin(), zlibbed.end() - 4), engine::Compression::Zlib, 1 << 20, "checksum"},
        {"wrong checksum", flipped, engine::Compression::Zlib, 1 << 20, "checksum"},
        {"wrong crc", gzipFlipped, engine::Compression::Gzip, 1 << 20, "checksum"},
        {"unknown block type", badBlock, engine::Compression::Zlib, 1 << 20, "unknown type"},
        {"expands past the cap", zlibbed, engine::Compression::Zlib, tiles.size() - 1, "expands beyond"},
        {"zip bomb", Compress(Bytes(50u << 20, 0), 9, false), engine::Compression::Zlib, 1 << 18, "expands beyond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with bytes in it, so the check for empty below proves that a refusal clears the
        // output and leaves neither old nor partial data.
        Bytes out{1, 2, 3};
        std::string error;
        EXPECT_FALSE(engine::Inflate(c.data, c.wrapper, c.max, out, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
