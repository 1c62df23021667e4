// A canonical-Huffman DEFLATE decoder in the manner of Mark Adler's puff: decoding tables are
// counts per code length plus symbols in code order, read one bit at a time. Slower than a
// table-driven inflater, and plenty for tile layers of a few kilobytes.
#include "engine/data/Inflate.h"

#include <array>

namespace engine {

namespace {

// Unpacks zlib- or gzip-wrapped DEFLATE data into a byte vector of limited size. Inflate picks the
// wrapper; InflateZlib or InflateGzip checks the header, runs an Inflater over a BitReader, then
// uses the reader's position to find the trailing checksum and compares it with the output.
// Inflater decodes block by block and copies matches out of the output vector itself, so that
// vector must start empty and keep all earlier bytes. A failure returns false with a message in
// error.
constexpr int kMaxBits = 15;
constexpr int kMaxLitLen = 286;
constexpr int kMaxDist = 30;
// Two more symbols than a dynamic block may use. The fixed code needs them to fill its code space,
// and Codes rejects them if they turn up.
constexpr int kFixedLitLen = 288;

// Canonical order is by code length, then by symbol, so the counts are enough to rebuild the
// codes. Lengths 2, 1, 2 for symbols 0, 1, 2 give symbol = 1, 0, 2 with codes 0, 10, 11. count[0]
// is the number of symbols without a code.
struct Huffman {
    std::array<short, kMaxBits + 1> count{};  // codes of each length
    std::array<short, kFixedLitLen> symbol{};  // symbols in canonical order
};

// Hands out bits from the lowest of each byte upwards. A byte is loaded only when needed, so fewer
// than 8 bits are left over between calls and Position() is just past the last byte touched.
class BitReader {
public:
    BitReader(const std::uint8_t* data, size_t size) : data_(data), size_(size) {}

    // False once the input runs out; the caller gives up at once.
    bool Bits(int need, unsigned& value) {
        // Unread bits sit at the bottom and new bytes go above them. With 3 bits held and 5
        // needed, one byte makes 11, of which 6 stay. A need of 0 reads nothing and yields 0,
        // which symbols without extra bits rely on.
        unsigned v = bitBuf_;
        while (bitCount_ < need) {
            if (pos_ >= size_) {
                exhausted_ = true;
                return false;
            }
            v |= static_cast<unsigned>(data_[pos_++]) << bitCount_;
            bitCount_ += 8;
        }
        bitBuf_ = v >> need;
        bitCount_ -= need;
        value = v & ((1u << need) - 1u);
        return true;
    }
    // Fewer than 8 bits are held at this point, so only the rest of the current byte is dropped.
    void AlignToByte() {
        bitBuf_ = 0;
        bitCount_ = 0;
    }
    // Bypasses the bit buffer, so AlignToByte must come first or the held bits would be read out
    // of order.
    bool Byte(std::uint8_t& b) {
        if (pos_ >= size_) {
            exhausted_ = true;
            return false;
        }
        b = data_[pos_++];
        return true;
    }
    size_t Position() const { return pos_; }
    bool Exhausted() const { return exhausted_; }

private:
    // Stays set once input has run out, so that Fail can still name that cause further up.
    bool exhausted_ = false;
    const std::uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    unsigned bitBuf_ = 0;
    int bitCount_ = 0;
};

// Builds the decoding table from code lengths; false for an over-subscribed set of lengths. An
// incomplete set is allowed only where DEFLATE allows it (a single distance code), which the
// decoder handles by failing on the missing codes.
bool Build(Huffman& h, const short* lengths, int n, bool& complete) {
    h.count.fill(0);
    // Each length indexes count, so it must lie in 0 to kMaxBits.
    for (int i = 0; i < n; ++i) ++h.count[static_cast<size_t>(lengths[i])];
    complete = true;
    // A block of literals alone may have no distance codes at all. Decode returns -1 on such a
    // table.
    if (h.count[0] == n) return true;  // no codes: complete but unusable
    // left is the number of codes still free at the current length. Lengths 1, 2, 2 take it from 1
    // to 1 to 0, a complete set; three codes of length 1 give 2 - 3 = -1 and are refused.
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
        left <<= 1;
        left -= h.count[static_cast<size_t>(len)];
        if (left < 0) return false;
    }
    complete = left == 0;
    // offs[len] is where the symbols of that length start in symbol. Filling in ascending symbol
    // order below keeps ties in canonical order.
    std::array<short, kMaxBits + 1> offs{};
    for (int len = 1; len < kMaxBits; ++len)
        offs[static_cast<size_t>(len + 1)] = static_cast<short>(offs[static_cast<size_t>(len)] + h.count[static_cast<size_t>(len)]);
    for (int i = 0; i < n; ++i)
        if (lengths[i] != 0) h.symbol[static_cast<size_t>(offs[static_cast<size_t>(lengths[i])]++)] = static_cast<short>(i);
    return true;
}

// The next symbol, or -1 at the end of input or on a code the table lacks.
int Decode(BitReader& in, const Huffman& h) {
    // first is the lowest code of the current length and index its place in symbol. With lengths
    // 2, 1, 2 and bits 1, 1: at length 1, code 1 is past the only code; at length 2, code is 3,
    // first is 2 and index is 1, so the result is symbol[2] = 2.
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
        unsigned bit = 0;
        if (!in.Bits(1, bit)) return -1;
        // Huffman codes arrive highest bit first, unlike the numbers Bits returns, so they are
        // built one bit at a time.
        code |= static_cast<int>(bit);
        const int count = h.count[static_cast<size_t>(len)];
        if (code - count < first) return h.symbol[static_cast<size_t>(index + (code - first))];
        index += count;
        first += count;
        first <<= 1;
        code <<= 1;
    }
    return -1;
}

// Indexed by symbol - 257. Symbol 266 is entry 9: base 13 and one extra bit, so a length of 13 or
// 14.
constexpr std::array<short, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<short, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance symbol 10 has base 33 and four extra bits, covering 33 to 48; the next base is 49.
constexpr std::array<unsigned short, 30> kDistBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                      33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                      1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<short, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                              6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class Inflater {
public:
    Inflater(BitReader& in, size_t maxOutput, std::vector<std::uint8_t>& out) : in_(in), max_(maxOutput), out_(out) {}

    // The blocks share out_, so a match may reach back into an earlier block.
    bool Run(std::string& error) {
        unsigned last = 0;
        do {
            unsigned type = 0;
            if (!in_.Bits(1, last) || !in_.Bits(2, type)) return Fail(error, "the compressed data ends early");
            bool ok = false;
            if (type == 0) ok = Stored(error);
            else if (type == 1) ok = Fixed(error);
            else if (type == 2) ok = Dynamic(error);
            else return Fail(error, "the compressed data has a block of an unknown type");
            if (!ok) return false;
        } while (!last);
        return true;
    }

private:
    // Whatever went wrong, running out of input is the cause to name.
    bool Fail(std::string& error, const char* why) const {
        error = in_.Exhausted() ? "the compressed data ends early" : why;
        return false;
    }

    // The limit is tested before each byte, so output of exactly max_ bytes passes and a small
    // input cannot grow the vector beyond it.
    bool Put(std::uint8_t b, std::string& error) {
        if (out_.size() >= max_) return Fail(error, "the compressed data expands beyond what it should hold");
        out_.push_back(b);
        return true;
    }

    bool Stored(std::string& error) {
        // A stored block's length starts on a byte boundary; the bits left after the block type
        // are padding.
        in_.AlignToByte();
        std::uint8_t b[4];
        for (std::uint8_t& x : b)
            if (!in_.Byte(x)) return Fail(error, "the compressed data ends early");
        const unsigned len = b[0] | (static_cast<unsigned>(b[1]) << 8);
        const unsigned nlen = b[2] | (static_cast<unsigned>(b[3]) << 8);
        // The length is followed by its complement: 5 is stored as 05 00 FA FF. A length of 0 is
        // valid and adds nothing.
        if (len != (~nlen & 0xFFFFu)) return Fail(error, "the compressed data has a damaged stored block");
        for (unsigned i = 0; i < len; ++i) {
            std::uint8_t x = 0;
            if (!in_.Byte(x)) return Fail(error, "the compressed data ends early");
            if (!Put(x, error)) return false;
        }
        return true;
    }

    bool Codes(const Huffman& lencode, const Huffman& distcode, std::string& error) {
        for (;;) {
            // Below 256 the symbol is a literal byte, 256 ends the block, and higher ones start a
            // match: length, extra bits, distance, extra bits, in that order.
            int symbol = Decode(in_, lencode);
            if (symbol < 0) return Fail(error, "the compressed data is damaged or ends early");
            if (symbol < 256) {
                if (!Put(static_cast<std::uint8_t>(symbol), error)) return false;
                continue;
            }
            if (symbol == 256) return true;
            symbol -= 257;
            // Only the fixed code can produce these, as symbols 286 and 287; a dynamic block is
            // held to 286 symbols.
            if (symbol >= 29) return Fail(error, "the compressed data holds an invalid length");
            unsigned extra = 0;
            if (!in_.Bits(kLengthExtra[static_cast<size_t>(symbol)], extra)) return Fail(error, "the compressed data ends early");
            const size_t len = static_cast<size_t>(kLengthBase[static_cast<size_t>(symbol)]) + extra;
            const int dsym = Decode(in_, distcode);
            if (dsym < 0 || dsym >= kMaxDist) return Fail(error, "the compressed data holds an invalid distance");
            if (!in_.Bits(kDistExtra[static_cast<size_t>(dsym)], extra)) return Fail(error, "the compressed data ends early");
            const size_t dist = static_cast<size_t>(kDistBase[static_cast<size_t>(dsym)]) + extra;
            if (dist > out_.size()) return Fail(error, "the compressed data refers back before its start");
            // Copied byte by byte because a match may overlap its own output: with "ab" written,
            // distance 2 and length 4 give "ababab". The source moves along as out_ grows.
            for (size_t i = 0; i < len; ++i)
                if (!Put(out_[out_.size() - dist], error)) return false;
        }
    }

    bool Fixed(std::string& error) {
        // Built once, on the first fixed block, and shared by later calls.
        static const std::pair<Huffman, Huffman> tables = [] {
            std::array<short, kFixedLitLen> lengths{};
            int s = 0;
            // 152 codes of 8 bits, 112 of 9 and 24 of 7 fill the code space exactly.
            for (; s < 144; ++s) lengths[static_cast<size_t>(s)] = 8;
            for (; s < 256; ++s) lengths[static_cast<size_t>(s)] = 9;
            for (; s < 280; ++s) lengths[static_cast<size_t>(s)] = 7;
            for (; s < kFixedLitLen; ++s) lengths[static_cast<size_t>(s)] = 8;
            std::pair<Huffman, Huffman> t;
            bool complete = false;
            Build(t.first, lengths.data(), kFixedLitLen, complete);
            std::array<short, kMaxDist> dist{};
            dist.fill(5);
            // Thirty 5-bit codes leave two of the 32 patterns unused, so the set is incomplete by
            // design and the flag is not read; Decode returns -1 for those two.
            Build(t.second, dist.data(), kMaxDist, complete);
            return t;
        }();
        return Codes(tables.first, tables.second, error);
    }

    bool Dynamic(std::string& error) {
        unsigned nlen = 0, ndist = 0, ncode = 0;
        if (!in_.Bits(5, nlen) || !in_.Bits(5, ndist) || !in_.Bits(4, ncode)) return Fail(error, "the compressed data ends early");
        nlen += 257;
        ndist += 1;
        ncode += 4;
        // The raw fields can reach 288 and 32, so this test also keeps the writes to lengths
        // within the array.
        if (nlen > kMaxLitLen || ndist > kMaxDist) return Fail(error, "the compressed data has too many codes");
        // The code-length code's own lengths arrive in this order; those beyond ncode are not sent
        // and stay 0.
        static constexpr std::array<short, 19> kOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        std::array<short, kMaxLitLen + kMaxDist> lengths{};
        for (unsigned i = 0; i < ncode; ++i) {
            unsigned v = 0;
            if (!in_.Bits(3, v)) return Fail(error, "the compressed data ends early");
            lengths[static_cast<size_t>(kOrder[i])] = static_cast<short>(v);
        }
        Huffman lencode, distcode;
        bool complete = false;
        // Unlike the two codes built below, this one must be complete even if it has a single
        // symbol. Once it is built, lengths is free to be overwritten by the real table.
        if (!Build(lencode, lengths.data(), 19, complete) || !complete)
            return Fail(error, "the compressed data has an invalid code table");
        // Literal and distance lengths form one run, so a repeat may cross from the first table
        // into the second. The body moves index itself.
        for (unsigned index = 0; index < nlen + ndist;) {
            const int symbol = Decode(in_, lencode);
            if (symbol < 0) return Fail(error, "the compressed data has an invalid code table");
            if (symbol < 16) {
                lengths[index++] = static_cast<short>(symbol);
                continue;
            }
            // Symbol 16 repeats the previous length 3 to 6 times; 17 writes 3 to 10 zeros and 18
            // writes 11 to 138, so len stays 0 for both.
            short len = 0;
            unsigned repeat = 0;
            if (symbol == 16) {
                if (index == 0) return Fail(error, "the compressed data has an invalid code table");
                len = lengths[index - 1];
                if (!in_.Bits(2, repeat)) return Fail(error, "the compressed data ends early");
                repeat += 3;
            } else if (symbol == 17) {
                if (!in_.Bits(3, repeat)) return Fail(error, "the compressed data ends early");
                repeat += 3;
            } else {
                if (!in_.Bits(7, repeat)) return Fail(error, "the compressed data ends early");
                repeat += 11;
            }
            // Tested before writing, so that a repeat cannot run past the announced lengths.
            if (index + repeat > nlen + ndist) return Fail(error, "the compressed data has an invalid code table");
            while (repeat--) lengths[index++] = len;
        }
        // Without a code for 256, Codes could leave its loop only by failing.
        if (lengths[256] == 0) return Fail(error, "the compressed data has no end-of-block code");
        // nlen - count[0] is the number of symbols that have a code; an incomplete set passes only
        // when that is 1.
        if (!Build(lencode, lengths.data(), static_cast<int>(nlen), complete) || (!complete && nlen - lencode.count[0] != 1))
            return Fail(error, "the compressed data has an invalid code table");
        // The distance lengths follow directly after the nlen literal and length ones.
        if (!Build(distcode, lengths.data() + nlen, static_cast<int>(ndist), complete) ||
            (!complete && ndist - distcode.count[0] != 1))
            return Fail(error, "the compressed data has an invalid code table");
        return Codes(lencode, distcode, error);
    }

    BitReader& in_;
    size_t max_;
    std::vector<std::uint8_t>& out_;
};

// Reducing at each byte keeps both sums below 65521, so b fits the upper half. The single byte 97
// gives a = b = 98, or 0x00620062; empty data gives 1.
std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

// table[n] is the effect of shifting byte n through eight single-bit rounds, so the main loop
// takes a whole byte per step. The register is inverted at the start and the end; empty data gives
// 0.
std::uint32_t Crc32(const std::vector<std::uint8_t>& data) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t byte : data) c = table[(c ^ byte) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool ReadBigEndian32(const std::vector<std::uint8_t>& in, size_t at, std::uint32_t& v) {
    if (at + 4 > in.size()) return false;
    v = (static_cast<std::uint32_t>(in[at]) << 24) | (static_cast<std::uint32_t>(in[at + 1]) << 16) |
        (static_cast<std::uint32_t>(in[at + 2]) << 8) | in[at + 3];
    return true;
}

bool ReadLittleEndian32(const std::vector<std::uint8_t>& in, size_t at, std::uint32_t& v) {
    if (at + 4 > in.size()) return false;
    v = in[at] | (static_cast<std::uint32_t>(in[at + 1]) << 8) | (static_cast<std::uint32_t>(in[at + 2]) << 16) |
        (static_cast<std::uint32_t>(in[at + 3]) << 24);
    return true;
}

bool InflateZlib(const std::vector<std::uint8_t>& in, size_t maxOutput, std::vector<std::uint8_t>& out, std::string& error) {
    // The low four bits name the method, 8 for DEFLATE, and the high four the window size, at most
    // 7. The two bytes read as one big-endian number must divide by 31: 0x789C is 30876 = 31 *
    // 996.
    if (in.size() < 2 || (in[0] & 0x0Fu) != 8 || (in[0] >> 4) > 7 || ((in[0] << 8) | in[1]) % 31 != 0) {
        error = "the data is not zlib-compressed";
        return false;
    }
    if (in[1] & 0x20u) {
        error = "the zlib data needs a preset dictionary";
        return false;
    }
    BitReader bits(in.data() + 2, in.size() - 2);
    if (!Inflater(bits, maxOutput, out).Run(error)) return false;
    std::uint32_t check = 0;
    // Position counts from after the two header bytes. Unused bits in the last data byte are
    // skipped, since the checksum starts at a whole byte.
    if (!ReadBigEndian32(in, 2 + bits.Position(), check)) {
        error = "the zlib data ends before its checksum";
        return false;
    }
    if (check != Adler32(out)) {
        error = "the zlib data fails its checksum";
        return false;
    }
    return true;
}

bool InflateGzip(const std::vector<std::uint8_t>& in, size_t maxOutput, std::vector<std::uint8_t>& out, std::string& error) {
    // 18 bytes are the fixed 10-byte header plus the 8-byte trailer of CRC and size.
    if (in.size() < 18 || in[0] != 0x1F || in[1] != 0x8B || in[2] != 8) {
        error = "the data is not gzip-compressed";
        return false;
    }
    const std::uint8_t flags = in[3];
    size_t at = 10;
    auto ends = [&] {
        error = "the gzip header ends early";
        return false;
    };
    if (flags & 0x04u) {  // extra field
        if (at + 2 > in.size()) return ends();
        // The field starts with its own little-endian length. at may land past the end; the scans
        // below test it before reading, and the check after them rejects it.
        at += 2 + (in[at] | (static_cast<size_t>(in[at + 1]) << 8));
    }
    // The name comes before the comment in the header, so the flags must be tried in this order.
    for (const std::uint8_t zeroEnded : {std::uint8_t{0x08}, std::uint8_t{0x10}}) {  // name, comment
        if (!(flags & zeroEnded)) continue;
        while (at < in.size() && in[at] != 0) ++at;
        ++at;
    }
    if (flags & 0x02u) at += 2;  // header CRC
    if (at >= in.size()) return ends();
    BitReader bits(in.data() + at, in.size() - at);
    if (!Inflater(bits, maxOutput, out).Run(error)) return false;
    std::uint32_t crc = 0, size = 0;
    const size_t tail = at + bits.Position();
    if (!ReadLittleEndian32(in, tail, crc) || !ReadLittleEndian32(in, tail + 4, size)) {
        error = "the gzip data ends before its checksum";
        return false;
    }
    // The trailer holds the size modulo 2^32, hence the cast before comparing.
    if (crc != Crc32(out) || size != static_cast<std::uint32_t>(out.size())) {
        error = "the gzip data fails its checksum";
        return false;
    }
    return true;
}

}  // namespace

bool Inflate(const std::vector<std::uint8_t>& in, Compression wrapper, size_t maxOutput, std::vector<std::uint8_t>& out,
             std::string& error) {
    // Bytes left from the caller would count towards maxOutput, be reachable by match distances
    // and enter the checksum.
    out.clear();
    const bool ok = wrapper == Compression::Zlib ? InflateZlib(in, maxOutput, out, error) : InflateGzip(in, maxOutput, out, error);
    // A late failure, such as a wrong checksum, has already filled out, so the partial output is
    // dropped here.
    if (!ok) out.clear();
    return ok;
}

}  // namespace engine
